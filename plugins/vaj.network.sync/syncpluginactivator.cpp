#include "plugins/vaj.network.sync/syncpluginactivator.h"

#include "plugins/vaj.network.sync/accountui.h"

void SyncPluginActivator::activate(const vaj::core::PluginContextPtr& context)
{
    m_accountUi = new vaj::network::sync::AccountUi(this);
    m_accountUi->activate(context);
}
