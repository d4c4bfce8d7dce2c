/*
 * Registers the welcome service only while roaming settings lack "done" = true, the flag
 * WelcomeExperienceImpl writes once the wizard is gone.
 */
#include "welcomeuiactivator.h"

#include "vaj/core/services.h"
#include "welcomeexperienceimpl.h"

#include <QSettings>

void WelcomeUIActivator::activate(const vaj::core::PluginContextPtr& context)
{
    if (context->roamingSettings()->value(QStringLiteral("done"), false).toBool())
        return;
    vaj::core::registerService<vaj::ui::WelcomeExperience>(
        *context, new WelcomeExperienceImpl(context, this));
}
