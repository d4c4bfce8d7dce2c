#include "registerdetailsview.h"

#include "detailsviewimpl.h"
#include "vaj/core/services.h"
#include "vaj/ui/detailview.h"

namespace vaj::ui {

DetailsViewImpl* registerDetailsView(
    const vaj::core::PluginContextPtr& context, QObject* plugin, QObject* descriptor)
{
    auto* detailsView = new DetailsViewImpl(context, plugin);
    if (descriptor)
        QObject::connect(descriptor, SIGNAL(availableViewQAIM(QAbstractItemModel*)), detailsView,
            SLOT(onViewQAIM_Available(QAbstractItemModel*)));
    vaj::core::registerService<vaj::ui::DetailView>(*context, detailsView);
    return detailsView;
}

} // namespace vaj::ui
