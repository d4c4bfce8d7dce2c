/*
 * Sets up the account side of the sync plug-in. activate() creates the account view, the forms
 * service and the developer menu provider, and registers each with the plug-in context. It also
 * adds the "My Account" menu action that links to "/account". The view receives the account client
 * only through onOAuth2ClientRegistered, and only from the first client registered.
 */
#include "plugins/vaj.network.sync/accountui.h"

#include "plugins/vaj.network.sync/accountview.h"
#include "plugins/vaj.network.sync/developermenuprovider.h"
#include "plugins/vaj.network.sync/syncformsimpl.h"
#include "vaj/core/services.h"
#include "vaj/network/oauth2client.h"
#include "vaj/ui/contributions.h"

#include <QAction>

namespace vaj::network::sync {

AccountUi::AccountUi(QObject* parent)
    : QObject(parent)
{
}

void AccountUi::activate(const core::PluginContextPtr& context)
{
    // Every object made here is parented to this AccountUi and lives as long as it does.
    m_view = new AccountView(this);
    context->registerService(vaj::ui::ViewServiceId, m_view);
    m_forms = new ui::SyncFormsImpl(context, this);
    core::registerService<ui::SyncForms>(*context, m_forms);
    m_view->setPluginContext(context);
    core::trackService<OAuth2Client>(*context, this, &AccountUi::onOAuth2ClientRegistered);
    m_developerMenu = new DeveloperMenuProvider(context, this);
    core::registerService<debug::DeveloperMenuProvider>(*context, m_developerMenu);

    m_menuEntry = new QAction(qtTrId("My Account"), this);
    // The "location" and "href" properties tell the menu contribution where the action goes and
    // which page it opens.
    m_menuEntry->setProperty("location", QStringLiteral("menu:vaj.ui.main.file"));
    m_menuEntry->setProperty("href", QStringLiteral("/account"));
    context->registerService(vaj::ui::MenuEntryServiceId, m_menuEntry);
}

void AccountUi::onOAuth2ClientRegistered(const char*, QObject* service)
{
    // A service that is not an OAuth2Client is ignored, as is any client after the first one.
    auto* client = qobject_cast<OAuth2Client*>(service);
    // The system has one account client; a second registration changes nothing.
    if (!client || m_clientBound)
        return;
    m_clientBound = true;
    m_view->setOAuth2Client(client);
}

} // namespace vaj::network::sync
