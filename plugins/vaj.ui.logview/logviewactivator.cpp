/*
 * Activation registers one page object as a view service for "/logs" and a "Logs" action pointing
 * at that route as a debug action.
 */
#include "logviewactivator.h"

#include "logview.h"
#include "vaj/ui/contributions.h"

#include <QAction>

void LogViewActivator::activate(const vaj::core::PluginContextPtr& context)
{
    // Both objects are children of the activator, so they live exactly as long as it does.
    auto* view = new vaj::ui::logview::LogView(context, this);
    context->registerService(vaj::ui::ViewServiceId, view);
    auto* action = new QAction(QStringLiteral("Logs"), this);
    action->setProperty("href", QStringLiteral("/logs"));
    context->registerService(vaj::ui::DebugActionServiceId, action);
}
