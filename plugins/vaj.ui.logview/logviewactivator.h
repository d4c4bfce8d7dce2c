#pragma once

#include "vaj/core/pluginactivator.h"

#include <QObject>

// Registers the page "/logs" and its entry "Logs" in the window's developer menu.
class LogViewActivator : public QObject, public vaj::core::PluginActivator
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "vaj.ui.logview" FILE "logview.json")
    Q_INTERFACES(vaj::core::PluginActivator)
public:
    void activate(const vaj::core::PluginContextPtr& context) override;
    void deactivate() override { }
};
