// The account client's activator registers one client object under both account service ids.
#include "plugins/vaj.network.oauth/activator.h"
#include "vaj/core/services.h"
#include "vaj/host/plugincontextimpl.h"
#include "vaj/host/pluginsystem.h"
#include "vaj/host/serviceregistry.h"
#include "vaj/network/oauth2client.h"

#include <QStandardPaths>
#include <QtTest>

using namespace vaj;

class tst_AccountPlugins : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Test mode points QStandardPaths at test-only directories, so anything the activated plugin
    // writes stays out of the user's real locations.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void registersServices();
};

void tst_AccountPlugins::registersServices()
{
    PluginSystem system;
    Activator oauth;
    // The context ties the activator to the plugin system's registry; the two lookups below only
    // find what activate registers through it.
    auto oauthContext
        = QSharedPointer<detail::PluginContextImpl>::create(system.registry(), &oauth, QString());
    oauth.activate(oauthContext);
    auto* client = core::service<network::OAuth2Client>(*oauthContext);
    auto* debugClient = core::service<network::internal::OAuth2DebugClient>(*oauthContext);
    QVERIFY(client && debugClient);
    // Both ids resolving to the same QObject shows that a single client object serves both
    // services.
    QCOMPARE(client->asQObject(), dynamic_cast<QObject*>(debugClient));
    QCOMPARE(client->loginState(), network::LoggedOut);
    // Deactivating the activator ends the services' registration before the system and context go
    // out of scope.
    oauth.deactivate();
}

QTEST_MAIN(tst_AccountPlugins)
#include "tst_accountplugins.moc"
