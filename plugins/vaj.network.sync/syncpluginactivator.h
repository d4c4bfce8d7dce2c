#pragma once

#include "vaj/core/pluginactivator.h"

#include <QObject>

namespace vaj::network::sync {
class AccountUi;
}

// The root object of the sync plug-in. Lives on the user-interface thread.
class Q_DECL_EXPORT SyncPluginActivator : public QObject, public vaj::core::PluginActivator
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "vaj.network.sync" FILE "sync.json")
    Q_INTERFACES(vaj::core::PluginActivator)
public:
    void activate(const vaj::core::PluginContextPtr& context) override;
    void deactivate() override { }

private:
    vaj::network::sync::AccountUi* m_accountUi = nullptr;
};
