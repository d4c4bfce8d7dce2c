// The sync service with the real runners against the fake API server: what a run asks the
// server for and in which order, how switching off or a queued aggregate changes it, and how it
// comes back after an outage.
#include "model/document.h"
#include "model/label.h"
#include "plugins/vaj.network.oauth/abstractoauth2client.h"
#include "plugins/vaj.network.oauth/jsonnetworkreplyimpl.h"
#include "plugins/vaj.network.sync/syncserviceimpl.h"
#include "tests/support/domainmodelfixture.h"
#include "tests/support/fakeserver/accountroutes.h"
#include "tests/support/fakeserver/fakeaggregates.h"
#include "tests/support/fakeserver/fakeblobs.h"
#include "tests/support/fakeserver/fakecommands.h"
#include "tests/support/fakeserver/fakedocumentcommands.h"
#include "tests/support/forwardingoauth2client.h"
#include "tests/syncservice/syncfakes.h"
#include "util/network/formencoding.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QtTest>

using namespace synctest;
using Route = vaj::test::FakeAggregates::Route;

namespace {

// The signer with the account client's own sign-out step.
class SigningClient : public vaj::AbstractOAuth2Client
{
public:
    using AbstractOAuth2Client::clearCredentialsAndTokens;
};

} // namespace

// Every slot gets a fresh fake HTTPS server, database fixture, settings file and clients from
// init(). cleanup() tears them down and fails the test if the fake refused any request.
class tst_SyncRun : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once for the whole class: the test certificates and the default SSL configuration
    // outlive every slot.
    void initTestCase();
    void init();
    void cleanup();
    void firstLoginRunsUserUpAndDown();
    void queuedAggregateAddsOneDownPass();
    void disableDuringTheDownPassEndsIdle();
    void localChangeDuringTheDownPassGoesUpInTheSameRun_data();
    void localChangeDuringTheDownPassGoesUpInTheSameRun();
    void changesWaitingThroughACutOffAreSentAfterIt();
    void pushConfigurationBehindAProxysHtml503IsAskedAgain();
    void commandWhoseConnectionIsCutGoesAgainSignedAnew();
    void pushIsSetUpWhenTheServerIsBackAfterAStartOffline();
    void signOutDuringARunEndsItOnceAndStartsNoOther();
    void emptyIdStockWaitsOutTheOutageAndRefills();
    void stalledUploadStillReadsTheServersChangesInTheSameRun();

private:
    // As the account client's logout does: no credentials, no token, and its signals.
    void signOut();
    // Sets the login state the fake client reports, then builds the service with the counting
    // notifications and no push service.
    void start(bool loggedIn);
    // The service over the fixture's database and the client, told of the notifications and the
    // push service when given, and initialised.
    void makeService(vaj::core::Notifications* notifications, vaj::network::PubNubService* pubNub);
    // A push configuration request to the fake, or to where nothing listens while offline.
    vaj::network::JsonNetworkReply* requestPushConfiguration(bool offline);
    // Returns a copy of the routes recorded so far.
    QList<Route> routes() const { return m_routes; }

    // This user is added to the fake aggregates in init(), and the default client is bound to it.
    const QString m_user = QStringLiteral("ann@example.com");
    std::unique_ptr<vaj::test::TestCertificates> m_certificates;
    std::unique_ptr<vaj::test::FakeServer> m_fake;
    // Created in init() with the fake server as argument and not deleted by this class.
    vaj::test::FakeAggregates* m_aggregates = nullptr;
    vaj::test::FakeCommands* m_commands = nullptr;
    // m_api holds a raw pointer to this signer. That is why cleanup() resets m_api before
    // m_signer.
    std::unique_ptr<SigningClient> m_signer;
    std::unique_ptr<vaj::test::ForwardingOAuth2Client> m_api;
    std::unique_ptr<testing::ModelFixture> m_fixture;
    // Shared, because SyncServiceImpl takes its settings as a QSharedPointer. The INI file lies in
    // the fixture's directory.
    QSharedPointer<QSettings> m_settings;
    std::unique_ptr<FakeOAuthClient> m_client;
    std::unique_ptr<CountingNotifications> m_notifications;
    std::unique_ptr<SyncServiceImpl> m_service;
    // Filled by the connection made in init(), in the order the fake aggregates receive requests.
    // Tests count and compare these routes.
    QList<Route> m_routes;
};

void tst_SyncRun::initTestCase()
{
    m_certificates = std::make_unique<vaj::test::TestCertificates>();
    QVERIFY(m_certificates->isValid());
    // Every connection that sets no SSL configuration of its own uses this one. It lets the
    // service's requests and requestPushConfiguration reach the fake's https origin.
    QSslConfiguration::setDefaultConfiguration(m_certificates->clientConfiguration());
}

void tst_SyncRun::init()
{
    m_fake = std::make_unique<vaj::test::FakeServer>(*m_certificates);
    m_aggregates = new vaj::test::FakeAggregates(m_fake.get());
    m_aggregates->addUser(m_user);
    m_commands = new vaj::test::FakeCommands(m_fake.get(), m_aggregates);
    m_fake->setClientAccount(m_fake->defaultClient().id, m_user, true);
    // Records every aggregate route the fake serves. Later connections made by individual tests
    // see the same signal.
    connect(m_aggregates, &vaj::test::FakeAggregates::requestReceived, this,
        [this](Route route) { m_routes << route; });
    m_fixture = std::make_unique<testing::ModelFixture>();
    QVERIFY(m_fixture->isOpen());
    m_signer = std::make_unique<SigningClient>();
    m_signer->setOauthServer(m_fake->origin());
    m_signer->setClientId(m_fake->defaultClient().id);
    m_signer->setClientSecret(m_fake->defaultClient().secret);
    // The service reaches the fake only through m_client->api. That path signs each request with
    // the signer's client id and secret and forwards it to the fake's origin.
    m_api = std::make_unique<vaj::test::ForwardingOAuth2Client>(m_signer.get(), m_fake->origin());
    m_settings.reset(
        new QSettings(m_fixture->dir.filePath(QStringLiteral("vaj.network.sync.ini")), QSettings::IniFormat));
    m_client = std::make_unique<FakeOAuthClient>();
    m_client->api = m_api.get();
    m_notifications = std::make_unique<CountingNotifications>();
    m_routes.clear();
}

void tst_SyncRun::cleanup()
{
    // The service goes first, while the fake, signer and fixture it uses still exist. Refusals are
    // read before the fake is destroyed. The QVERIFY comes last, since it returns early on failure
    // and would otherwise skip the resets.
    m_service.reset();
    QByteArray refusals;
    const bool clean = m_fake->expectNoRefusals(&refusals);
    m_api.reset();
    m_signer.reset();
    m_fake.reset();
    m_fixture.reset();
    QVERIFY2(clean, refusals.constData());
}

void tst_SyncRun::start(bool loggedIn)
{
    // Set before makeService, so the login state is already in place when init() runs.
    m_client->loggedInNow = loggedIn;
    makeService(m_notifications.get(), nullptr);
}

void tst_SyncRun::makeService(vaj::core::Notifications* notifications, vaj::network::PubNubService* pubNub)
{
    vaj::network::sync::SyncDependencies dependencies;
    dependencies.logger = m_fixture->logger;
    dependencies.oauthClient = m_client.get();
    dependencies.dbConnectionProvider = m_fixture->provider();
    dependencies.domainModel = m_fixture->model.get();
    dependencies.notifications = notifications;
    // The push service is set before init(), so init() already finds it.
    m_service = std::make_unique<SyncServiceImpl>(m_settings, dependencies);
    if (pubNub)
        m_service->setPubNubService(pubNub);
    m_service->init();
}

void tst_SyncRun::firstLoginRunsUserUpAndDown()
{
    // The service starts logged out and disabled; signing in is what enables it.
    start(false);
    QSignalSpy finished(m_service.get(), &SyncServiceImpl::finished);
    QSignalSpy failed(m_service.get(), &SyncServiceImpl::error);
    QVERIFY(!m_service->isEnabled());
    m_client->signIn();
    // Read right after signIn(), before any waiting, so the enabled flag is written synchronously.
    QCOMPARE(m_settings->value(QStringLiteral("enabled")).toBool(), true);
    QVERIFY(finished.wait(30000));
    // On failure, the message is the first argument of the first error signal.
    QVERIFY2(failed.isEmpty(), failed.isEmpty() ? "" : qPrintable(failed.at(0).at(0).toString()));
    QVERIFY(!m_routes.isEmpty());
    // The first request a run makes on first login is the identity read; the listing follows
    // later.
    QCOMPARE(m_routes.first(), Route::Identity);
    QVERIFY(m_routes.contains(Route::List));
    // The stored user id is the one the fake assigned to this user's aggregate.
    QCOMPARE(
        m_settings->value(QStringLiteral("user/uuid")).toString(), m_aggregates->userAggregateId(m_user));
    QVERIFY(!m_service->isRunning());
    // One notification was added for the run, and each one added was marked done exactly once.
    QCOMPARE(m_notifications->added.size(), 1);
    QVERIFY(m_notifications->eachDoneOnce());
}

void tst_SyncRun::queuedAggregateAddsOneDownPass()
{
    start(true);
    QSignalSpy finished(m_service.get(), &SyncServiceImpl::finished);
    bool queued = false;
    // This emits only on the first List request, so exactly one extra aggregate is queued during
    // the down pass.
    connect(m_aggregates, &vaj::test::FakeAggregates::requestReceived, this, [&](Route route) {
        if (route == Route::List && !queued) {
            queued = true;
            Q_EMIT m_fixture->model->publicAggregateQueued();
        }
    });
    m_service->enable();
    QVERIFY(finished.wait(30000));
    // Each pass ends in one graph step.
    QCOMPARE(m_routes.count(Route::Graph) + m_routes.count(Route::GraphEvents), 2);
    // The extra down pass stays inside the same run: still a single finished signal.
    QCOMPARE(finished.count(), 1);
    QVERIFY(m_notifications->eachDoneOnce());
}

void tst_SyncRun::disableDuringTheDownPassEndsIdle()
{
    start(true);
    QSignalSpy finished(m_service.get(), &SyncServiceImpl::finished);
    // Disables on the first List request only while still enabled, so disable() is called once.
    connect(m_aggregates, &vaj::test::FakeAggregates::requestReceived, this, [this](Route route) {
        if (route == Route::List && m_service->isEnabled())
            m_service->disable();
    });
    m_service->enable();
    QVERIFY(finished.wait(30000));
    QVERIFY(!m_service->isRunning());
    QCOMPARE(m_notifications->added.size(), 1);
    QVERIFY(m_notifications->eachDoneOnce());
    // Disabling is written to the settings, so the service stays off across restarts.
    QCOMPARE(m_settings->value(QStringLiteral("enabled")).toBool(), false);
}

void tst_SyncRun::localChangeDuringTheDownPassGoesUpInTheSameRun_data()
{
    QTest::addColumn<Route>("during");
    QTest::newRow("listing") << Route::List;
    // A pass in its graph step does not stop for the cancel.
    QTest::newRow("graph step") << Route::Graph;
}

void tst_SyncRun::localChangeDuringTheDownPassGoesUpInTheSameRun()
{
    QFETCH(Route, during);
    start(true);
    QSignalSpy finished(m_service.get(), &SyncServiceImpl::finished);
    QSignalSpy failed(m_service.get(), &SyncServiceImpl::error);
    bool changed = false;
    connect(m_aggregates, &vaj::test::FakeAggregates::requestReceived, this, [&](Route route) {
        if ((route == during || (during == Route::Graph && route == Route::GraphEvents)) && !changed) {
            changed = true;
            vaj::model::Label label;
            label.setName(QStringLiteral("made during the down pass"));
            QVERIFY(m_fixture->model->addLabel(label, vaj::model::Parameters {}, true));
        }
    });
    m_service->enable();
    QVERIFY(finished.wait(30000));
    QVERIFY2(failed.isEmpty(), failed.isEmpty() ? "" : qPrintable(failed.at(0).at(0).toString()));
    QVERIFY(changed);
    QCOMPARE(finished.count(), 1);
    // The label made mid-pass is the only command the server accepts, and it is a label/create.
    QCOMPARE(m_commands->acceptedCommands().size(), 1);
    QCOMPARE(m_commands->acceptedCommands().at(0).value(QStringLiteral("_command")).toString(),
        QStringLiteral("label/create"));
    // No history event is left unsynced after the run.
    QCOMPARE(
        m_fixture->scalar(QStringLiteral("SELECT count(*) FROM HistoryEvents WHERE synced=0")).toInt(), 0);
    QCOMPARE(m_notifications->added.size(), 1);
    QVERIFY(m_notifications->eachDoneOnce());
}

void tst_SyncRun::changesWaitingThroughACutOffAreSentAfterIt()
{
    // A short back-off keeps the retries within the test's timeouts.
    const int firstDelayMs = 200;
    m_settings->setValue(QStringLiteral("outageRetryDelayMs"), firstDelayMs);
    // The fake cuts off the default client, so its requests fail while the flag is set.
    m_fake->setCutOff(m_fake->defaultClient().id, true);
    start(true);
    QSignalSpy failed(m_service.get(), &SyncServiceImpl::error);
    m_service->enable();
    // The first run fails on the cut-off before any local change exists.
    QVERIFY(failed.wait(30000));
    for (int i = 0; i < 3; ++i) {
        vaj::model::Label label;
        label.setName(QStringLiteral("made while cut off %1").arg(i));
        QVERIFY(m_fixture->model->addLabel(label, vaj::model::Parameters {}, true));
    }
    // Each change starts a run that meets the cut-off; then the back-off tries again.
    QTRY_VERIFY_WITH_TIMEOUT(failed.size() >= 3 && m_service->isWaitingAfterOutage(), 30000);
    // Nothing gets through while the cut-off holds.
    QVERIFY(m_commands->acceptedCommands().isEmpty());

    // No further change, no push: the next try sends them all.
    m_fake->setCutOff(m_fake->defaultClient().id, false);
    QTRY_COMPARE_WITH_TIMEOUT(m_commands->acceptedCommands().size(), 3, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_service->isRunning(), 30000);
    QCOMPARE(
        m_fixture->scalar(QStringLiteral("SELECT count(*) FROM HistoryEvents WHERE synced=0")).toInt(), 0);

    const auto log = m_fixture->logger;
    // The outage is logged as a warning, not as an error.
    QVERIFY2(log->matching(QStringLiteral("ERROR")).isEmpty(), qPrintable(log->matching("ERROR").join('\n')));
    // The outage was told once when it began, and once when it ended.
    const QStringList waiting = log->matching(QStringLiteral("WARN Sync is waiting for the server"));
    QCOMPARE(waiting.size(), 1);
    // The warning carries the HTTP status, here 503.
    QVERIFY2(waiting.first().contains(QLatin1String("(HTTP status 503: ")), qPrintable(waiting.first()));
    QCOMPARE(log->matching(QStringLiteral("INFO Sync reaches the server again")).size(), 1);
    QVERIFY(m_notifications->eachDoneOnce());
}

void tst_SyncRun::pushConfigurationBehindAProxysHtml503IsAskedAgain()
{
    // The proxied policy answers the push configuration with Retry-After 1 and an HTML body. This
    // is the case the service must retry rather than give up on.
    auto* account = new vaj::test::FakeAccountRoutes(m_fake.get());
    vaj::test::FakeAccountRoutes::Policy proxied;
    proxied.pushConfigRetryAfter = 1;
    proxied.pushConfigHtml = true;
    account->setPolicy(proxied);
    // Push configuration goes over real HTTP to the fake rather than through the fake client.
    m_client->pushConfigSource = [this] { return requestPushConfiguration(false); };
    FakePubNub pubNub;
    // Null notifications: makeService passes the pointer through as given.
    makeService(nullptr, &pubNub);
    // The first, refused request is seen before the policy is lifted.
    QTRY_COMPARE_WITH_TIMEOUT(m_fake->requestCount("GET", QStringLiteral("/config/pubnub")), 1, 30000);

    // The default policy answers normally from here on.
    account->setPolicy({});
    QTRY_COMPARE_WITH_TIMEOUT(pubNub.channels, QStringList { m_client->id }, 30000);
    // Two requests: the refused one and the one retry. No further retry comes after success.
    QCOMPARE(m_fake->requestCount("GET", QStringLiteral("/config/pubnub")), 2);
    // The subscribe key comes from the second answer.
    QCOMPARE(pubNub.subscribeKey, account->pushSubKey());
    QVERIFY(m_fixture->logger->matching(QStringLiteral("Could not setup PubNub")).isEmpty());
    m_service.reset();
}

void tst_SyncRun::commandWhoseConnectionIsCutGoesAgainSignedAnew()
{
    m_settings->setValue(QStringLiteral("outageRetryDelayMs"), 200);
    // The server applies the create, then cuts the connection before its answer.
    m_commands->loseNextAnswer(QStringLiteral("label/create"), vaj::test::FakeCommands::CutConnection);
    start(true);
    m_service->enable();
    // The first run, with nothing to send, ends before the change is made.
    QTRY_VERIFY_WITH_TIMEOUT(!m_service->isRunning(), 30000);
    vaj::model::Label label;
    label.setName(QStringLiteral("sent once"));
    QVERIFY(m_fixture->model->addLabel(label, vaj::model::Parameters {}, true));
    // The create goes again under a new signature, never its first one again, and the server's
    // answer to the id it holds counts it as sent.
    QTRY_COMPARE_WITH_TIMEOUT(
        m_fixture->scalar(QStringLiteral("SELECT count(*) FROM HistoryEvents WHERE synced=0")).toInt(), 0,
        30000);
    QCOMPARE(m_commands->acceptedCommands().size(), 1);
    // Two commands arrive but only one is accepted: the repeat did not create a second label.
    QCOMPARE(m_commands->receivedCommands().size(), 2);
    const QStringList refusals = m_fake->takeRefusals();
    QCOMPARE(refusals.size(), 1);
    // The single refusal is the server's 409 to the repeated command.
    QVERIFY2(refusals.first().startsWith(QLatin1String("409 POST /command")), qPrintable(refusals.first()));
    QSet<QByteArray> signatures;
    // Across every request signed with a MAC header, no Authorization value appears twice, so the
    // retry carried a fresh signature.
    for (const vaj::test::HttpRequest& sent : m_fake->requests()) {
        const QByteArray authorization = sent.header("Authorization");
        if (!authorization.startsWith("MAC "))
            continue;
        QVERIFY2(!signatures.contains(authorization), sent.head.constData());
        signatures.insert(authorization);
    }
    const auto log = m_fixture->logger;
    QVERIFY2(log->matching(QStringLiteral("ERROR")).isEmpty(), qPrintable(log->matching("ERROR").join('\n')));
}

vaj::network::JsonNetworkReply* tst_SyncRun::requestPushConfiguration(bool offline)
{
    // Port 1 of the loopback: a connection refused, as with no network.
    const QString origin = offline ? QStringLiteral("https://localhost:1") : m_fake->origin();
    QNetworkRequest request(QUrl(origin + QStringLiteral("/config/pubnub")));
    const auto client = m_fake->defaultClient();
    // Basic authorisation with the default client's id and secret, as the push configuration route
    // takes.
    request.setRawHeader("Authorization", vaj::basicAuthorization(client.id, client.secret));
    request.setRawHeader("Accept", "application/json");
    // A new manager per request, deleted once its reply finishes. deleteLater lets the finished
    // signal reach its other receivers first.
    auto* manager = new QNetworkAccessManager;
    QNetworkReply* reply = manager->get(request);
    connect(reply, &QNetworkReply::finished, manager, &QObject::deleteLater);
    return new vaj::JsonNetworkReplyImpl(reply);
}

void tst_SyncRun::pushIsSetUpWhenTheServerIsBackAfterAStartOffline()
{
    m_settings->setValue(QStringLiteral("outageRetryDelayMs"), 200);
    auto* account = new vaj::test::FakeAccountRoutes(m_fake.get());
    // Captured by reference in the lambda below, so flipping it redirects later requests. The
    // lambda is cleared at the end, before this local goes out of scope.
    bool offline = true;
    m_client->pushConfigSource = [this, &offline] { return requestPushConfiguration(offline); };
    // The API is cut off as well, so both the run and the push setup begin in an outage.
    m_fake->setCutOff(m_fake->defaultClient().id, true);
    FakePubNub pubNub;
    m_client->loggedInNow = true;
    // With enabled already stored and the client logged in, init() starts on its own without
    // enable().
    m_settings->setValue(QStringLiteral("enabled"), true);
    makeService(nullptr, &pubNub);
    // Both waits must be armed at once: the run's back-off and the push configuration's retry.
    QTRY_VERIFY_WITH_TIMEOUT(
        m_service->isWaitingAfterOutage() && m_service->isWaitingToAskPushAgain(), 30000);

    // The server is back. No local change, no push, no restart.
    offline = false;
    m_fake->setCutOff(m_fake->defaultClient().id, false);
    QTRY_COMPARE_WITH_TIMEOUT(pubNub.channels, QStringList { m_client->id }, 30000);
    QCOMPARE(pubNub.subscribeKey, account->pushSubKey());
    // The outage ends by itself and no run is left going.
    QTRY_VERIFY_WITH_TIMEOUT(!m_service->isWaitingAfterOutage() && !m_service->isRunning(), 30000);
    QVERIFY(m_fixture->logger->matching(QStringLiteral("ERROR")).isEmpty());
    // The service is destroyed before the push source is cleared, because the source refers to the
    // local offline flag.
    m_service.reset();
    m_client->pushConfigSource = nullptr;
}

void tst_SyncRun::signOut()
{
    // Clears the signer's credentials, so later signed requests have no client id or secret.
    m_signer->clearCredentialsAndTokens();
    m_client->loggedInNow = false;
    Q_EMIT m_client->loginStateChanged(vaj::network::LoggedOut);
    Q_EMIT m_client->loggedOut();
}

void tst_SyncRun::signOutDuringARunEndsItOnceAndStartsNoOther()
{
    start(true);
    QSignalSpy finished(m_service.get(), &SyncServiceImpl::finished);
    QSignalSpy failed(m_service.get(), &SyncServiceImpl::error);
    bool signedOut = false;
    connect(m_aggregates, &vaj::test::FakeAggregates::requestReceived, this, [&](Route route) {
        // Signs out at the first listing, in the middle of the run.
        if (route == Route::List && !signedOut) {
            signedOut = true;
            signOut();
        }
    });
    m_service->enable();
    QTRY_VERIFY_WITH_TIMEOUT(signedOut && !m_service->isRunning(), 30000);

    // Changes made while signed out start no run; they wait for the next sign-in.
    const int identityReads = m_routes.count(Route::Identity);
    for (int i = 0; i < 5; ++i) {
        vaj::model::Label label;
        label.setName(QStringLiteral("made while signed out %1").arg(i));
        QVERIFY(m_fixture->model->addLabel(label, vaj::model::Parameters {}, true));
        // Checked after each change, since each change could otherwise start a run.
        QVERIFY2(!m_service->isRunning(), "a run started while signed out");
    }
    const auto log = m_fixture->logger;
    const QStringList said = log->matching(QStringLiteral("No client credentials set"));
    // The missing-credentials message appears at most once, not once per change.
    QVERIFY2(said.size() <= 1, qPrintable(said.join('\n')));
    QVERIFY2(log->matching(QStringLiteral("ERROR")).isEmpty(), qPrintable(log->matching("ERROR").join('\n')));
    QVERIFY(failed.size() <= 1);

    // The next sign-in takes up what waited.
    m_signer->setClientId(m_fake->defaultClient().id);
    m_signer->setClientSecret(m_fake->defaultClient().secret);
    m_client->signIn();
    // All five labels made while signed out are sent after sign-in.
    QTRY_COMPARE_WITH_TIMEOUT(m_commands->acceptedCommands().size(), 5, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_service->isRunning(), 30000);
    QVERIFY(m_routes.count(Route::Identity) > identityReads);
    QCOMPARE(
        m_fixture->scalar(QStringLiteral("SELECT count(*) FROM HistoryEvents WHERE synced=0")).toInt(), 0);
    QVERIFY(m_notifications->eachDoneOnce());
    QVERIFY(finished.size() >= 1);
}

// The stock of signed ids is empty when the server stops handing them out: the change that needs
// one waits, as in any outage, and goes by itself once the stock refills.
void tst_SyncRun::emptyIdStockWaitsOutTheOutageAndRefills()
{
    m_settings->setValue(QStringLiteral("outageRetryDelayMs"), 200);
    start(true);
    m_service->enable();
    QTRY_VERIFY_WITH_TIMEOUT(!m_service->isRunning(), 30000);
    const QByteArray unavailable(R"({"error":"unavailable","error_description":"down for maintenance"})");
    // Two planned 503 answers for id requests; the third request gets ids, hence idRequests()
    // equals 3.
    m_commands->planIdsAnswer(503, unavailable);
    m_commands->planIdsAnswer(503, unavailable);
    vaj::model::Label label;
    label.setName(QStringLiteral("made while the ids ran out"));
    QVERIFY(m_fixture->model->addLabel(label, vaj::model::Parameters {}, true));

    QTRY_COMPARE_WITH_TIMEOUT(m_commands->acceptedCommands().size(), 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(
        m_fixture->scalar(QStringLiteral("SELECT count(*) FROM HistoryEvents WHERE synced=0")).toInt(), 0,
        30000);
    const auto log = m_fixture->logger;
    // The run that sent it ends the outage.
    QTRY_COMPARE_WITH_TIMEOUT(
        log->matching(QStringLiteral("INFO Sync reaches the server again")).size(), 1, 30000);
    QCOMPARE(m_commands->idRequests(), 3);
    // The refill leaves prefetched ids in the local stock.
    QVERIFY(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM PrefetchedUuids")).toInt() > 0);
    QVERIFY2(log->matching(QStringLiteral("ERROR")).isEmpty(), qPrintable(log->matching("ERROR").join('\n')));
    const QStringList waiting = log->matching(QStringLiteral("WARN Sync is waiting for the server"));
    QCOMPARE(waiting.size(), 1);
    QVERIFY2(waiting.first().contains(QLatin1String("HTTP status 503")), qPrintable(waiting.first()));
}

// The API answers, but the blob server stalls every transfer: the new document cannot go, and
// another device's changes must come down all the same.
void tst_SyncRun::stalledUploadStillReadsTheServersChangesInTheSameRun()
{
    // A stall ends the up pass after a second. The tries after it come soon, so a transfer that a
    // loaded machine holds up for a second is tried again in time.
    m_settings->setValue(QStringLiteral("transferStallLimitMs"), 1000);
    m_settings->setValue(QStringLiteral("outageRetryDelayMs"), 200);
    // Blob routes on the fake, with document commands wired to them; every transfer stalls until
    // told otherwise.
    auto* blobs = new vaj::test::FakeBlobs(m_fake.get());
    vaj::test::addDocumentCommands(m_commands, blobs);
    blobs->setStallTransfers(true);
    // Created on the server, as if by another device; the down pass must bring it into Tags.
    m_aggregates->create(m_user, QStringLiteral("label"),
        { { QStringLiteral("label/name"), QStringLiteral("from the other device") } });
    const QByteArray bytes = "%PDF-1.4 an invoice";
    const QString path = m_fixture->dir.filePath(QStringLiteral("invoice.pdf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    vaj::model::Document document { QFileInfo(path) };
    // The SHA-512 hex of the bytes; the fake blobs are looked up by this hash at the end.
    document.setHash(
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha512).toHex()));
    // Added before the service starts, so the first up pass has an unsent document/create.
    QVERIFY(m_fixture->model->addDocument(document, vaj::model::Parameters()));
    const QString labels = QStringLiteral("SELECT count(*) FROM Tags WHERE name='from the other device'");
    const QString unsentCreates
        = QStringLiteral("SELECT count(*) FROM HistoryEvents WHERE synced=0 AND type='document/create'");

    start(true);
    QSignalSpy failed(m_service.get(), &SyncServiceImpl::error);
    int labelsWhenTheRunEnded = -1;
    bool waitingWhenTheRunEnded = false;
    // Only the first error is captured; -1 marks not yet seen. This is the state when the first
    // run ended.
    connect(m_service.get(), &SyncServiceImpl::error, this, [&] {
        if (labelsWhenTheRunEnded < 0) {
            labelsWhenTheRunEnded = m_fixture->scalar(labels).toInt();
            waitingWhenTheRunEnded = m_service->isWaitingAfterOutage();
        }
    });
    m_service->enable();
    QVERIFY(failed.wait(30000));
    QVERIFY(blobs->stalledUploads() >= 1);
    // The other device's label arrived in the same run, despite the stalled upload.
    QCOMPARE(labelsWhenTheRunEnded, 1);
    // The document stays unsent for the try after the back-off; nothing is set aside.
    QVERIFY(waitingWhenTheRunEnded);
    QCOMPARE(m_fixture->scalar(unsentCreates).toInt(), 1);
    QVERIFY(m_commands->acceptedCommands().isEmpty());

    // The transfers work again: the next try sends the document, and the outage ends.
    blobs->setStallTransfers(false);
    // Sent on a later try after the back-off, with no new change to start it.
    QTRY_COMPARE_WITH_TIMEOUT(m_commands->acceptedCommands().size(), 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_service->isRunning(), 30000);
    QCOMPARE(m_fixture->scalar(unsentCreates).toInt(), 0);
    // The fake holds exactly the file's bytes under its hash.
    QCOMPARE(blobs->content(document.hash()), bytes);
    const auto log = m_fixture->logger;
    QVERIFY2(log->matching(QStringLiteral("ERROR")).isEmpty(), qPrintable(log->matching("ERROR").join('\n')));
    QCOMPARE(log->matching(QStringLiteral("WARN Sync is waiting for the server")).size(), 1);
    QCOMPARE(log->matching(QStringLiteral("INFO Sync reaches the server again")).size(), 1);
}

// Runs the slots with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(tst_SyncRun)
#include "tst_syncrun.moc"
