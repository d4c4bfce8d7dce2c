#pragma once

#include "vaj/core/pluginactivator.h"

#include <QObject>

// Registers the one account client under both of its service ids.
class Activator : public QObject, public vaj::core::PluginActivator
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "vaj.network.oauth" FILE "oauth.json")
    Q_INTERFACES(vaj::core::PluginActivator)
public:
    void activate(const vaj::core::PluginContextPtr& context) override;
    // The client lives until the activator goes.
    void deactivate() override { }
};
