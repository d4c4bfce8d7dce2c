#pragma once

#include "vaj/core/pluginactivator.h"

#include <QObject>

// Offers the first-run welcome as the service vaj::ui::WelcomeExperience while the user has not
// been through it ("done" in the plug-in's roaming settings); later starts register nothing.
class WelcomeUIActivator : public QObject, public vaj::core::PluginActivator
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "vaj.ui.welcome" FILE "welcome.json")
    Q_INTERFACES(vaj::core::PluginActivator)
public:
    void activate(const vaj::core::PluginContextPtr& context) override;
    void deactivate() override { }
};
