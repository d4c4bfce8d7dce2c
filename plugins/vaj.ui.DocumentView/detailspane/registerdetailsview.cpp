#include "registerdetailsview.h"

#include "detailsviewimpl.h"

namespace vaj::ui {

DetailsViewImpl* registerDetailsView(const vaj::core::PluginContextPtr& context, QObject* plugin, QObject* descriptor)
{
    auto* detailsView = new DetailsViewImpl(context, plugin);
    if (descriptor)
        QObject::connect(descriptor, SIGNAL(availableViewQAIM(QAbstractItemModel*)), detailsView,
            SLOT(onViewQAIM_Available(QAbstractItemModel*)));
    context->registerService("vaj.ui.DetailView", detailsView);
    return detailsView;
}

} // namespace vaj::ui
