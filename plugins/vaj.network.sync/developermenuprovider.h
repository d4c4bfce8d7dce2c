#pragma once

#include "vaj/core/plugincontext.h"
#include "vaj/debug/developermenuprovider.h"

#include <QObject>
#include <QPointer>

class QAction;

namespace vaj::network {
class OAuth2Client;
namespace internal {
class OAuth2DebugClient;
}
} // namespace vaj::network

namespace vaj::network::sync {

// The "Sync" sub-menu of the Development menu: bare dialogs to log in and register against the
// account server, and a logout that forgets the stored credentials. The actions belong to this
// provider and follow the account client's login state. Lives on the user-interface thread.
class DeveloperMenuProvider : public QObject, public debug::DeveloperMenuProvider
{
    Q_OBJECT
    Q_INTERFACES(vaj::debug::DeveloperMenuProvider)
public:
    DeveloperMenuProvider(const core::PluginContextPtr& context, QObject* parent = nullptr);

    QString getName() override;
    QSet<QAction*> getActions() override;

public Q_SLOTS:
    void onLoginStatusChanged();

private Q_SLOTS:
    void onLoginRequested();
    void onLogoutRequested();
    void onRegisterRequested();

private:
    void bindClient();
    QAction* action(QPointer<QAction>& slot, const QString& text, void (DeveloperMenuProvider::*member)());

    const core::PluginContextPtr m_context;
    OAuth2Client* m_client = nullptr;
    internal::OAuth2DebugClient* m_debugClient = nullptr;
    QPointer<QAction> m_login;
    QPointer<QAction> m_register;
    QPointer<QAction> m_logout;
};

} // namespace vaj::network::sync
