/*
 * Builds the details pane service as a child of the plug-in object and registers it in the plug-in
 * context as the DetailView service.
 */
#include "registerdetailsview.h"

#include "detailsviewimpl.h"
#include "vaj/core/services.h"
#include "vaj/ui/detailview.h"

namespace vaj::ui {

DetailsViewImpl* createDetailsView(const vaj::core::PluginContextPtr& context, QObject* plugin)
{
    auto* detailsView = new DetailsViewImpl(context, plugin);
    vaj::core::registerService<vaj::ui::DetailView>(*context, detailsView);
    return detailsView;
}

} // namespace vaj::ui
