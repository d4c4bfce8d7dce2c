// The sync plug-in's activator over the host's real registry: whatever order the six services
// come in, one blob downloader and one sync service exist, on the sync thread.
#include "platform/notifications/notificationsimpl.h"
#include "plugins/vaj.network.sync/syncpluginactivator.h"
#include "plugins/vaj.network.sync/syncserviceimpl.h"
#include "tests/support/ui/fakeplugincontext.h"
#include "tests/syncservice/syncfakes.h"
#include "vaj/core/services.h"

#include <QThread>
#include <QtTest>

using namespace synctest;

namespace {

// Sits in the registry under the database connection provider's id; every connection it hands out
// is an empty pointer.
class NullConnectionProvider : public QObject, public vaj::model::DbConnectionProvider
{
    Q_OBJECT
    Q_INTERFACES(vaj::model::DbConnectionProvider)
public:
    // Returns a default-constructed, null QSharedPointer for any name asked.
    QSharedPointer<QSqlDatabase> connection(const char*) override { return {}; }
};

// Sits in the registry under the blob storage id; both store calls report false, and fileInfo and
// remove do nothing.
class NullBlobStorage : public QObject, public vaj::data::BlobStorage
{
    Q_OBJECT
    Q_INTERFACES(vaj::data::BlobStorage)
public:
    QFileInfo fileInfo(const QString&) override { return {}; }
    void remove(const QString&) override { }
    bool storeFile(QFile&, QString&) override { return false; }
    bool storeData(const QByteArray&, QString&) override { return false; }
};

// The six services, each registered once by register_().
struct Services
{
    // The objects are registered by address, so each must stay alive while the context or
    // activator can reach it. In every test Services is declared before the activator, so the
    // activator is destroyed first.
    NullConnectionProvider provider;
    ObjectDomainModel model;
    FakeOAuthClient client;
    FakePubNub pubNub;
    NullBlobStorage storage;
    vaj::status::NotificationsImpl notifications;

    // Registers the one service the name picks. A name it does not know, such as "stray",
    // registers nothing; the caller handles "stray" itself. Calling it twice with the same name
    // registers the same object twice.
    void register_(test::FakePluginContext& context, const QString& name)
    {
        using namespace vaj;
        if (name == QLatin1String("provider"))
            core::registerService<model::DbConnectionProvider>(context, &provider);
        else if (name == QLatin1String("model"))
            core::registerService<model::DomainModel>(context, &model);
        else if (name == QLatin1String("client"))
            core::registerService<network::OAuth2Client>(context, &client);
        else if (name == QLatin1String("pubNub"))
            core::registerService<network::PubNubService>(context, &pubNub);
        else if (name == QLatin1String("storage"))
            core::registerService<data::BlobStorage>(context, &storage);
        else if (name == QLatin1String("notifications"))
            core::registerService<core::Notifications>(context, &notifications);
    }
};

// Runs on the service's thread after everything queued there before (init among it).
template <class F> void onServiceThread(QObject* service, F work)
{
    // BlockingQueuedConnection posts the functor to the thread the service lives on and blocks the
    // caller until it has run. Events are handled in the order they were posted, so earlier calls
    // run first. The caller must not itself be on that thread, or the call deadlocks.
    QMetaObject::invokeMethod(service, work, Qt::BlockingQueuedConnection);
}

} // namespace

// Each slot builds its own context, Services and activator, so no registration leaks from one test
// to the next.
class tst_SyncPluginActivator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void oneDownloaderAndServiceWhateverTheOrder_data();
    void oneDownloaderAndServiceWhateverTheOrder();
    void latePushServiceReachesTheServiceOnItsThread();
    void withoutAccountClientNoThreadStarts();
};

// The two columns are the names registered before activate() and after it. The rows cover all six
// first, all six last, a split across activation, and a foreign object under the client id ahead
// of everything.
void tst_SyncPluginActivator::oneDownloaderAndServiceWhateverTheOrder_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    const QStringList all { "provider", "model", "client", "pubNub", "storage", "notifications" };
    QTest::newRow("before") << all << QStringList();
    QTest::newRow("after") << QStringList() << all;
    QTest::newRow("mixed") << QStringList { "notifications", "client" }
                           << QStringList { "storage", "pubNub", "model", "provider" };
    // "stray" is a bare QObject under the OAuth2Client id that implements no client. With it
    // registered before the real client, the expected counts must still be exactly one.
    QTest::newRow("stray object first") << QStringList { "stray", "provider", "model" }
                                        << QStringList { "client", "storage", "notifications", "pubNub" };
}

void tst_SyncPluginActivator::oneDownloaderAndServiceWhateverTheOrder()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    // A shared pointer, because activate() takes the context that way; the plug-in name is the
    // sync plug-in's own.
    const auto contextPtr
        = QSharedPointer<test::FakePluginContext>::create(QStringLiteral("vaj.network.sync"));
    test::FakePluginContext& context = *contextPtr;
    Services services;
    QObject stray;
    // "stray" goes straight into the context as a plain QObject, bypassing registerService's
    // typing; every other name goes through Services::register_.
    const auto registerAll = [&](const QStringList& names) {
        for (const QString& name : names) {
            if (name == QLatin1String("stray"))
                context.registerService(vaj::core::serviceId<vaj::network::OAuth2Client>(), &stray);
            else
                services.register_(context, name);
        }
    };
    // Activation falls between the two batches. This is what lets each row put a given service
    // before or after the activator starts tracking.
    registerAll(before);
    SyncPluginActivator activator;
    activator.activate(contextPtr);
    registerAll(after);

    // The activator publishes what it creates back into the same context. Exactly one of each is
    // expected, whatever the order of arrival.
    QCOMPARE(context.services(vaj::core::serviceId<vaj::network::sync::BlobDownloader>()).size(), 1);
    QCOMPARE(context.services(vaj::core::serviceId<vaj::network::SyncService>()).size(), 1);
    // A second provider of a tracked id makes nothing new.
    FakeOAuthClient secondClient;
    // At this point all six services are already present, so a second client must not publish a
    // second sync service.
    vaj::core::registerService<vaj::network::OAuth2Client>(context, &secondClient);
    QCOMPARE(context.services(vaj::core::serviceId<vaj::network::SyncService>()).size(), 1);

    QObject* service = activator.syncService();
    QVERIFY(service);
    // Both objects were moved to the sync thread, and the thread is running by the time every
    // dependency is present.
    QVERIFY(activator.syncThread()->isRunning());
    QCOMPARE(service->thread(), activator.syncThread());
    QCOMPARE(activator.blobDownloader()->thread(), activator.syncThread());
    QThread* ranOn = nullptr;
    auto* impl = qobject_cast<SyncServiceImpl*>(service);
    QVERIFY(impl);
    QObject* user = nullptr;
    // This blocks until the lambda has run on the sync thread, so ranOn and user can be read
    // safely afterwards.
    onServiceThread(service, [&] {
        ranOn = QThread::currentThread();
        user = impl->syncUser();
    });
    QCOMPARE(ranOn, activator.syncThread());
    // A non-null sync user shows that init had already run in the thread's queue before this call.
    QVERIFY2(user, "init ran on the sync thread before the next queued call");
    // Read from the test thread only after the blocking call, when nothing on the sync thread is
    // still being set up.
    QCOMPARE(impl->pubNubService(), static_cast<vaj::network::PubNubService*>(&services.pubNub));

    // A QPointer goes null when its object is destroyed. This lets the test check that
    // deactivate() deleted both objects rather than just dropping them.
    QPointer<QObject> watchedService = service;
    QPointer<QObject> watchedDownloader = activator.blobDownloader();
    activator.deactivate();
    // After deactivate(), syncThread() returns null, so the thread object is gone as well.
    QVERIFY(!activator.syncThread());
    QVERIFY(!watchedService);
    QVERIFY(!watchedDownloader);
}

// The push service registers last, after the sync service already exists. It must still be handed
// to the service on the sync thread.
void tst_SyncPluginActivator::latePushServiceReachesTheServiceOnItsThread()
{
    const auto contextPtr
        = QSharedPointer<test::FakePluginContext>::create(QStringLiteral("vaj.network.sync"));
    test::FakePluginContext& context = *contextPtr;
    Services services;
    SyncPluginActivator activator;
    activator.activate(contextPtr);
    // All five are registered but the push service is withheld.
    for (const char* name : { "provider", "model", "client", "storage", "notifications" })
        services.register_(context, QLatin1String(name));
    QObject* service = activator.syncService();
    QVERIFY(service);
    // No push configuration has been asked for while there is no push service.
    QCOMPARE(services.client.configRequestCount(), 0);

    services.register_(context, QStringLiteral("pubNub"));
    // The request is made on the sync thread, so the check is polled while the test's event loop
    // runs.
    QTRY_COMPARE(services.client.configRequestCount(), 1);
    // The fake client records the thread of each configuration request; the first must be the sync
    // thread.
    QCOMPARE(services.client.configRequestThreads.value(0), activator.syncThread());
    vaj::network::PubNubService* handedOver = nullptr;
    auto* impl = qobject_cast<SyncServiceImpl*>(service);
    QVERIFY(impl);
    onServiceThread(service, [&] { handedOver = impl->pubNubService(); });
    QCOMPARE(handedOver, static_cast<vaj::network::PubNubService*>(&services.pubNub));
    activator.deactivate();
}

// Without an OAuth2 client, nothing is created and the thread never starts, though the thread
// object exists.
void tst_SyncPluginActivator::withoutAccountClientNoThreadStarts()
{
    const auto contextPtr
        = QSharedPointer<test::FakePluginContext>::create(QStringLiteral("vaj.network.sync"));
    test::FakePluginContext& context = *contextPtr;
    Services services;
    SyncPluginActivator activator;
    activator.activate(contextPtr);
    // Every service except "client" is registered.
    for (const char* name : { "provider", "model", "pubNub", "storage", "notifications" })
        services.register_(context, QLatin1String(name));
    QVERIFY(!activator.syncService());
    QVERIFY(!activator.blobDownloader());
    // syncThread() is non-null even though no dependency set was complete; it simply has not been
    // started.
    QVERIFY(!activator.syncThread()->isRunning());
    QVERIFY(context.services(vaj::core::serviceId<vaj::network::SyncService>()).isEmpty());
    // Held in a QPointer, because deactivate() is expected to delete the unstarted thread too.
    QPointer<QThread> thread = activator.syncThread();
    activator.deactivate();
    QVERIFY(!thread);
}

// The GUI-less main creates a QCoreApplication, which is enough for the threads and queued calls
// these tests need.
QTEST_GUILESS_MAIN(tst_SyncPluginActivator)
#include "tst_syncpluginactivator.moc"
