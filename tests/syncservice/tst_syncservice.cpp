// The sync service's runs with scripted runners: what starts a run, the order of its phases,
// extra passes asked for during it, switching off in each phase, the push set-up, a change of
// user, and the back-off after a run that met an outage.
#include "model/label.h"
#include "plugins/vaj.network.sync/syncserviceimpl.h"
#include "plugins/vaj.network.sync/syncuserimpl.h"
#include "tests/support/domainmodelfixture.h"
#include "tests/syncservice/scriptedservice.h"

#include <QSignalSpy>
#include <QtTest>

using namespace synctest;

// Qt Test case in which init() gives each test slot a fresh fixture, a temporary settings file and
// fake client, PubNub and notification objects. Most tests then build the service with start() and
// drive it through the ScriptedService, whose calls list records each pass it starts and whose
// phase names the current one. Each row of a _data slot runs the matching test once.
class tst_SyncService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void firstLoginSwitchesOnAndRuns();
    void localChangeDuringDownPassGoesUpInTheSameRun_data();
    void localChangeDuringDownPassGoesUpInTheSameRun();
    void readTheUpSyncWaitsForRunsToItsEnd();
    void queuedAggregateAddsOneDownPass();
    void disableInEachPhaseEndsIdle_data();
    void disableInEachPhaseEndsIdle();
    void pushMessagesWhileSwitchedOff();
    void pushDuringARunAddsOneDownPass();
    void configurationWithoutSecretIsAskedAgain();
    void unavailableConfigurationIsAskedAgainAfterRetryAfter_data();
    void unavailableConfigurationIsAskedAgainAfterRetryAfter();
    void pushConfigurationIsAskedOnceAtATime();
    void failedPushSetUpIsAskedAgain_data();
    void failedPushSetUpIsAskedAgain();
    void errorEndsTheRunWithNothingPending();
    void retryDelay_data();
    void retryDelay();
    void anotherUserStartsAfresh_data();
    void anotherUserStartsAfresh();
    void outageIsTriedAgainAfterABackOff_data();
    void outageIsTriedAgainAfterABackOff();
    void outageRetryDelay_data();
    void outageRetryDelay();
    void backOffCountsTheOutagesTimeNotItsFailures();
    void anotherTriggerDuringAnOutageLeavesTheTryDue();
    void changesThatCannotGoYetComeAgainAfterABackOff();
    void upSyncOutageStillReadsTheServersChanges_data();
    void upSyncOutageStillReadsTheServersChanges();

private:
    // A service over the fixture's model, started with init().
    void start(bool loggedIn, bool enabled);
    // Stores one label through the domain model, which the service sees as a local change. The
    // name varies with the number of calls recorded so far.
    void addLocalChange();
    // Answers the newest push configuration request with status 200, a subscribe key and a
    // notification secret. pushMessagesWhileSwitchedOff expects the secret to reach PubNub as the
    // 32 raw bytes, not as its base64 text.
    void answerPushConfiguration();

    // Owns the database and model the service syncs. start() passes the service its logger,
    // connection provider and model, so this must outlive the service.
    std::unique_ptr<testing::ModelFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Shared with the service, which keeps a reference of its own. The file sits in m_dir, so each
    // test begins with no stored settings.
    QSharedPointer<QSettings> m_settings;
    std::unique_ptr<FakeOAuthClient> m_client;
    std::unique_ptr<FakePubNub> m_pubNub;
    std::unique_ptr<CountingNotifications> m_notifications;
    // Built only by start(), so a test seeds m_settings and the database before calling it.
    std::unique_ptr<ScriptedService> m_service;
};

void tst_SyncService::init()
{
    m_fixture = std::make_unique<testing::ModelFixture>();
    // A fixture whose database did not open fails the test here, in init(), before its body runs.
    QVERIFY(m_fixture->isOpen());
    m_dir = std::make_unique<QTemporaryDir>();
    // An INI file at an explicit path keeps every value inside the temporary directory rather than
    // in the platform's settings store.
    m_settings.reset(
        new QSettings(m_dir->filePath(QStringLiteral("vaj.network.sync.ini")), QSettings::IniFormat));
    m_client = std::make_unique<FakeOAuthClient>();
    m_pubNub = std::make_unique<FakePubNub>();
    m_notifications = std::make_unique<CountingNotifications>();
}

void tst_SyncService::cleanup()
{
    // The service goes first because it holds the settings and pointers into the fixture's model;
    // releasing either while it lives would leave it with dangling references.
    m_service.reset();
    m_settings.reset();
    m_fixture.reset();
}

void tst_SyncService::start(bool loggedIn, bool enabled)
{
    // Whether the fake client reports a signed-in user at start-up; a later sign-in comes through
    // signIn().
    m_client->loggedInNow = loggedIn;
    // Written before the service is built, so init() finds the switch already set.
    m_settings->setValue(QStringLiteral("enabled"), enabled);
    vaj::network::sync::SyncDependencies dependencies;
    dependencies.logger = m_fixture->logger;
    dependencies.oauthClient = m_client.get();
    dependencies.dbConnectionProvider = m_fixture->provider();
    dependencies.domainModel = m_fixture->model.get();
    dependencies.notifications = m_notifications.get();
    m_service = std::make_unique<ScriptedService>(m_settings, dependencies);
    // PubNub is handed over before init(). Every test expects init() itself to send the first
    // configuration request, so the count is 1 right after start().
    m_service->setPubNubService(m_pubNub.get());
    m_service->init();
}

void tst_SyncService::addLocalChange()
{
    vaj::model::Label label;
    label.setName(QStringLiteral("local %1").arg(m_service->calls.size()));
    QVERIFY(m_fixture->model->addLabel(label, vaj::model::Parameters {}, true));
}

void tst_SyncService::answerPushConfiguration()
{
    QVERIFY(m_client->configRequestCount() > 0);
    // The index count - 1 picks the newest request, which matters after retries, when earlier
    // replies have already been answered or failed.
    m_client->configRequest(m_client->configRequestCount() - 1)
        ->answer(200,
            QJsonDocument(QJsonObject { { QStringLiteral("sub-key"), QStringLiteral("sub-c-1") },
                { QStringLiteral("notification-secret"),
                    QString::fromLatin1(QByteArray(32, 'k').toBase64()) } }));
}

void tst_SyncService::firstLoginSwitchesOnAndRuns()
{
    // Signed out and switched off: the check after addLocalChange proves that a local change
    // starts nothing.
    start(false, false);
    QSignalSpy finished(m_service.get(), &SyncServiceImpl::finished);
    QVERIFY(m_service->calls.isEmpty());
    addLocalChange();
    QVERIFY2(m_service->calls.isEmpty(), "switched off before the first login");

    // Signing in switches sync on and stores the switch. The run it starts completes user, up and
    // down in that order, emits finished once, and shows one notification that is closed once.
    m_client->signIn();
    QVERIFY(m_service->isEnabled());
    QCOMPARE(m_settings->value(QStringLiteral("enabled")).toBool(), true);
    m_service->finishRun();
    QCOMPARE(m_service->calls, (QStringList { "user", "up", "down" }));
    QCOMPARE(finished.count(), 1);
    QVERIFY(!m_service->isRunning());
    QCOMPARE(m_notifications->added.size(), 1);
    QVERIFY(m_notifications->eachDoneOnce());
    QVERIFY(!m_notifications->added.at(0)->message().isEmpty());
}

void tst_SyncService::localChangeDuringDownPassGoesUpInTheSameRun_data()
{
    QTest::addColumn<bool>("graphStep");
    QTest::newRow("pass honours the cancel") << false;
    QTest::newRow("pass in its graph step") << true;
}

void tst_SyncService::localChangeDuringDownPassGoesUpInTheSameRun()
{
    QFETCH(bool, graphStep);
    start(true, true);
    QSignalSpy finished(m_service.get(), &SyncServiceImpl::finished);
    m_service->finishPhase();
    m_service->finishPhase();
    QCOMPARE(m_service->phase, QStringLiteral("down"));
    addLocalChange();
    // The change made in the down pass makes the service cancel that pass and repeat up and down
    // within the same run. Both rows expect the same calls, "cancel" included, and finished only
    // after the second down.
    m_service->finishPhase(graphStep);
    QCOMPARE(finished.count(), 0);
    m_service->finishRun();
    QCOMPARE(m_service->calls, (QStringList { "user", "up", "down", "cancel", "up", "down" }));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(m_notifications->added.size(), 1);
    QVERIFY(m_notifications->eachDoneOnce());
}

void tst_SyncService::readTheUpSyncWaitsForRunsToItsEnd()
{
    start(true, true);
    QSignalSpy finished(m_service.get(), &SyncServiceImpl::finished);
    m_service->finishPhase();
    QCOMPARE(m_service->phase, QStringLiteral("up"));
    // Refused as behind: the read must reach its graph step, a local change or not.
    m_service->phase.clear();
    // Clearing phase first proves that this signal from the up runner is what moves the run to a
    // down pass. The local change made then still gets a second up and down before the single
    // finished.
    Q_EMIT m_service->up->readDownNeeded();
    QCOMPARE(m_service->phase, QStringLiteral("down"));
    addLocalChange();
    m_service->finishRun();
    QCOMPARE(m_service->calls, (QStringList { "user", "up", "down", "up", "down" }));
    QCOMPARE(finished.count(), 1);
}

void tst_SyncService::queuedAggregateAddsOneDownPass()
{
    start(true, true);
    QSignalSpy finished(m_service.get(), &SyncServiceImpl::finished);
    m_service->finishPhase();
    // Both signals arrive during the up pass and add just one down pass after the run's own, not
    // two.
    Q_EMIT m_fixture->model->publicAggregateQueued();
    Q_EMIT m_fixture->model->publicAggregateQueued();
    // It adds no up pass of its own, since the expected calls contain only one "up".
    addLocalChange(); // taken by the up-sync in progress
    m_service->finishRun();
    QCOMPARE(m_service->calls, (QStringList { "user", "up", "down", "down" }));
    QCOMPARE(finished.count(), 1);
    QVERIFY(m_notifications->eachDoneOnce());
}

void tst_SyncService::disableInEachPhaseEndsIdle_data()
{
    QTest::addColumn<int>("phasesBefore");
    QTest::newRow("user aggregate") << 0;
    QTest::newRow("up-sync") << 1;
    QTest::newRow("down-sync") << 2;
}

void tst_SyncService::disableInEachPhaseEndsIdle()
{
    // phasesBefore 0, 1 and 2 switch off while the user, up or down phase is current. In each case
    // disabled fires once, enabled is false in settings at once, and the run still ends with a
    // single finished.
    QFETCH(int, phasesBefore);
    start(true, true);
    QSignalSpy finished(m_service.get(), &SyncServiceImpl::finished);
    QSignalSpy disabled(m_service.get(), &SyncServiceImpl::disabled);
    for (int i = 0; i < phasesBefore; ++i)
        m_service->finishPhase();
    m_service->disable();
    QCOMPARE(disabled.count(), 1);
    QCOMPARE(m_settings->value(QStringLiteral("enabled")).toBool(), false);
    m_service->finishRun();
    QVERIFY(!m_service->isRunning());
    QCOMPARE(finished.count(), 1);
    QVERIFY(m_notifications->eachDoneOnce());
    // Local changes no longer start runs.
    const int calls = m_service->calls.size();
    addLocalChange();
    QCOMPARE(m_service->calls.size(), calls);
}

void tst_SyncService::pushMessagesWhileSwitchedOff()
{
    start(true, false);
    // The push configuration is requested even while sync is switched off.
    QCOMPARE(m_client->configRequestCount(), 1);
    answerPushConfiguration();
    QCOMPARE(m_pubNub->subscribeKey, QByteArray("sub-c-1"));
    QCOMPARE(m_pubNub->cipherKey, QByteArray(32, 'k'));
    QCOMPARE(m_pubNub->channels, QStringList { m_client->id });

    // While switched off, "aggregates/changed" and unknown topics start nothing; only
    // "registration/activated" starts a run, and that run stops after its user phase.
    m_pubNub->push(QStringLiteral("aggregates/changed"));
    QVERIFY(m_service->calls.isEmpty());
    m_pubNub->push(QStringLiteral("something/else"));
    QVERIFY(m_service->calls.isEmpty());
    m_pubNub->push(QStringLiteral("registration/activated"));
    QCOMPARE(m_service->calls, QStringList { "user" });
    m_service->finishRun();

    // enable() starts the second run. Once sync is on, "aggregates/changed" starts the third, so
    // three recorded calls are "user".
    m_service->enable();
    m_service->finishRun();
    m_pubNub->push(QStringLiteral("aggregates/changed"));
    QCOMPARE(m_service->calls.count(QStringLiteral("user")), 3);
}

void tst_SyncService::pushDuringARunAddsOneDownPass()
{
    // A change announced while a run is busy must not be lost until the next trigger.
    start(true, true);
    // Answered first so the pushes below reach the service through the subscribed channel.
    answerPushConfiguration();
    QSignalSpy finished(m_service.get(), &SyncServiceImpl::finished);
    m_service->finishPhase();
    // Both pushes arrive during the up phase and yield one extra down after the run's own.
    m_pubNub->push(QStringLiteral("aggregates/changed"));
    m_pubNub->push(QStringLiteral("aggregates/changed"));
    m_service->finishRun();
    QCOMPARE(m_service->calls, (QStringList { "user", "up", "down", "down" }));
    QCOMPARE(finished.count(), 1);
    QVERIFY(m_notifications->eachDoneOnce());
}

void tst_SyncService::configurationWithoutSecretIsAskedAgain()
{
    start(true, false);
    QCOMPARE(m_client->configRequestCount(), 1);
    // A reply without notification-secret still sets the subscribe key but subscribes to no
    // channel. The next credentialsFetched asks again, bringing the count to 2.
    m_client->configRequest(0)->answer(
        200, QJsonDocument(QJsonObject { { QStringLiteral("sub-key"), QStringLiteral("sub-c-1") } }));
    QCOMPARE(m_pubNub->subscribeKey, QByteArray("sub-c-1"));
    QVERIFY(m_pubNub->channels.isEmpty());
    Q_EMIT m_client->credentialsFetched();
    QCOMPARE(m_client->configRequestCount(), 2);
}

void tst_SyncService::unavailableConfigurationIsAskedAgainAfterRetryAfter_data()
{
    // As our replies report a failed transfer: by the status when the body is JSON, else by the
    // network layer's number.
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("code");
    // Both rows also set status 503 and Retry-After 1 on the reply before failing it.
    QTest::newRow("JSON body") << QStringLiteral("{\"error\":\"unavailable\"}") << 503;
    QTest::newRow("HTML body of a proxy") << QStringLiteral("Response is not a JSON response but text/html")
                                          << int(QNetworkReply::ServiceUnavailableError);
}

void tst_SyncService::unavailableConfigurationIsAskedAgainAfterRetryAfter()
{
    QFETCH(QString, message);
    QFETCH(int, code);
    start(true, false);
    QCOMPARE(m_client->configRequestCount(), 1);
    FakeJsonReply* reply = m_client->configRequest(0);
    reply->headers.insert("retry-after", "1");
    reply->status = 503;
    reply->fail(message, code);
    // Nothing is asked at once. The second request comes after the one-second Retry-After, within
    // the 10 s that QTRY allows, and no set-up warning is logged.
    QCOMPARE(m_client->configRequestCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_client->configRequestCount(), 2, 10000);
    QVERIFY(m_fixture->logger->matching(QStringLiteral("Could not setup PubNub")).isEmpty());

    // Any other failure ends the set-up until the next activation.
    reply = m_client->configRequest(1);
    // A 500 is not retried: one warning ends the set-up.
    reply->status = 500;
    reply->fail(QStringLiteral("Internal Server Error"), int(QNetworkReply::InternalServerError));
    QCOMPARE(m_fixture->logger->matching(QStringLiteral("WARN Could not setup PubNub")).size(), 1);
}

void tst_SyncService::pushConfigurationIsAskedOnceAtATime()
{
    // Start-up, switching on and the fetched credentials each ask for it.
    start(true, true);
    // The request from start() is still open, so this asks nothing more.
    Q_EMIT m_client->credentialsFetched();
    QCOMPARE(m_client->configRequestCount(), 1);

    // Nor while it waits for the server's Retry-After.
    FakeJsonReply* reply = m_client->configRequest(0);
    reply->headers.insert("retry-after", "1");
    reply->fail(QStringLiteral("{\"error\":\"unavailable\"}"), 503);
    // It also asks nothing while the Retry-After wait runs; only the timer sends request 2.
    Q_EMIT m_client->credentialsFetched();
    QCOMPARE(m_client->configRequestCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_client->configRequestCount(), 2, 10000);
    answerPushConfiguration();
    QCOMPARE(m_pubNub->channels, QStringList { m_client->id });
    // Once set up, credentials fetched later ask nothing more: the count stays at 2.
    Q_EMIT m_client->credentialsFetched();
    QCOMPARE(m_client->configRequestCount(), 2);
}

void tst_SyncService::failedPushSetUpIsAskedAgain_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message"); // empty: answered with an empty configuration
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("again");
    QTest::newRow("connection refused")
        << 0 << QStringLiteral("Connection refused") << int(QNetworkReply::ConnectionRefusedError) << true;
    QTest::newRow("time-out") << 0 << QStringLiteral("Request timed out") << int(QNetworkReply::TimeoutError)
                              << true;
    QTest::newRow("server error") << 500 << QStringLiteral("{\"error\":\"internal\"}") << 500 << true;
    QTest::newRow("empty configuration") << 200 << QString() << 0 << true;
    QTest::newRow("refused for good") << 403 << QStringLiteral("{\"error\":\"forbidden\"}") << 403 << false;
}

void tst_SyncService::failedPushSetUpIsAskedAgain()
{
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(int, code);
    QFETCH(bool, again);
    // A 20 ms back-off so that, in rows that retry, the second request comes well within the 10 s
    // of QTRY below.
    m_settings->setValue(QStringLiteral("outageRetryDelayMs"), 20);
    // Switched off: no run comes to ask for it.
    start(true, false);
    // Sync is off, so no run triggers the request asked below; only the service's own wait can
    // bring it.
    QCOMPARE(m_client->configRequestCount(), 1);
    FakeJsonReply* reply = m_client->configRequest(0);
    reply->status = status;
    if (message.isEmpty())
        reply->answer(status, QJsonDocument(QJsonObject {}));
    else
        reply->fail(message, code);
    // Connection refused, time-out, 500 and an empty 200 configuration leave the service waiting
    // to ask again. Only the 403 row gives up, logging one warning and sending no further request.
    QCOMPARE(m_service->isWaitingToAskPushAgain(), again);
    if (!again) {
        QCOMPARE(
            m_fixture->logger->matching(QStringLiteral("WARN Could not setup PubNub notifications")).size(),
            1);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_client->configRequestCount(), 2, 10000);
    answerPushConfiguration();
    QCOMPARE(m_pubNub->channels, QStringList { m_client->id });
    QVERIFY(!m_service->isWaitingToAskPushAgain());
    QCOMPARE(m_fixture->logger->matching(QStringLiteral("INFO Push notifications are set up")).size(), 1);
}

void tst_SyncService::errorEndsTheRunWithNothingPending()
{
    start(true, true);
    answerPushConfiguration();
    QSignalSpy errors(m_service.get(), &SyncServiceImpl::error);
    // The user aggregate could not be read: a user aggregate stored later answers nothing.
    QCOMPARE(m_service->phase, QStringLiteral("user"));
    // An error while the user aggregate is read ends the run at once.
    Q_EMIT m_service->down->error(QStringLiteral("no identity"), -1);
    QVERIFY(!m_service->isRunning());
    // The run has already ended, so the user aggregate reported afterwards starts no up pass:
    // calls stay at "user".
    Q_EMIT m_service->down->userAggregateUpdated();
    QCOMPARE(m_service->calls, QStringList { "user" });

    // A local change during a down pass that then fails is sent by the next run's own up-sync.
    m_service->calls.clear();
    // Clearing calls and phase makes the checks below see only the second run.
    m_service->phase.clear();
    m_service->updateUserAggregate();
    m_service->finishPhase();
    m_service->finishPhase();
    QCOMPARE(m_service->phase, QStringLiteral("down"));
    addLocalChange();
    // Marks the scripted down runner as stopped before it reports, as a failed pass would be.
    m_service->down->running = false;
    Q_EMIT m_service->down->error(QStringLiteral("server gone"), -1);
    QVERIFY(!m_service->isRunning());
    m_service->calls.clear();
    m_service->phase.clear();
    // The next run, started by updateUserAggregate, goes user, up, down with no extra pass. Its
    // own up-sync carries the change left over from the failed run. Two runs failed, so error
    // fired twice.
    m_service->updateUserAggregate();
    m_service->finishRun();
    QCOMPARE(m_service->calls, (QStringList { "user", "up", "down" }));
    QCOMPARE(errors.size(), 2);
    QVERIFY(m_notifications->eachDoneOnce());
}

void tst_SyncService::retryDelay_data()
{
    QTest::addColumn<QString>("retryAfter");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<qint64>("expected");
    const QDateTime date(QDate(2026, 12, 15), QTime(8, 0), Qt::UTC);
    const qint64 fallback = SyncServiceImpl::defaultRetryDelayMs;
    QTest::newRow("empty") << QString() << date << fallback;
    // A number counts seconds: 120 gives 120 × 1000 = 120000 ms.
    QTest::newRow("seconds") << QStringLiteral("120") << date << qint64(120000);
    // An HTTP date two minutes after the response's Date header gives 120000 ms. One two minutes
    // before it, a negative wait, falls back to 30000.
    QTest::newRow("date after Date") << QStringLiteral("Tue, 15 Dec 2026 08:02:00 GMT") << date
                                     << qint64(120000);
    QTest::newRow("date before Date") << QStringLiteral("Tue, 15 Dec 2026 07:58:00 GMT") << date << fallback;
    // A past date with no Date to compare against falls back, as does text that is neither a
    // number nor a date.
    QTest::newRow("past date, no Date")
        << QStringLiteral("Mon, 01 Jan 2001 00:00:00 GMT") << QDateTime() << fallback;
    QTest::newRow("garbage") << QStringLiteral("soon") << date << fallback;
}

void tst_SyncService::retryDelay()
{
    QFETCH(QString, retryAfter);
    QFETCH(QDateTime, date);
    QFETCH(qint64, expected);
    // The third argument is the fallback. Every row passes the class default, so the expectations
    // above rest on the value checked next.
    QCOMPARE(SyncServiceImpl::retryDelay(retryAfter, date, SyncServiceImpl::defaultRetryDelayMs), expected);
    QCOMPARE(SyncServiceImpl::defaultRetryDelayMs, qint64(30000));
}

void tst_SyncService::anotherUserStartsAfresh_data()
{
    QTest::addColumn<QString>("nextUser");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("same user") << QStringLiteral("0b7b6a3e-5c1f-4f43-9b65-1d0e6a3c2b11") << false;
    QTest::newRow("another user") << QStringLiteral("5d2c9f7a-8e41-4c3b-a0f2-77e1b9d4c6a0") << true;
}

void tst_SyncService::anotherUserStartsAfresh()
{
    QFETCH(QString, nextUser);
    QFETCH(bool, cleared);
    const QString firstGraph = QStringLiteral("3f1c2b4d-0a9e-4d7f-8b6c-5e4d3c2b1a09");
    // Seeds the state of a previous user: identity, graph, graph positions kept in settings, a
    // down-sync time, and rows in two database tables.
    m_settings->setValue(QStringLiteral("user/uuid"), QStringLiteral("0b7b6a3e-5c1f-4f43-9b65-1d0e6a3c2b11"));
    m_settings->setValue(QStringLiteral("user/graphUuid"), firstGraph);
    m_settings->setValue(QStringLiteral("user/graphPosUp"), 5);
    m_settings->setValue(QStringLiteral("user/graphPosDown"), 7);
    m_settings->setValue(QStringLiteral("downSync/lastSyncTime"), 1234);
    QVERIFY(m_fixture->exec(
        QStringLiteral("INSERT INTO PrefetchedUuids (uuid, signature) VALUES ('a', 's'), ('b', 's')")));
    QVERIFY(m_fixture->exec(
        QStringLiteral("INSERT INTO HistoryEventSignedIds (eventId, uuid, signature) VALUES (1, 'c', 's')")));
    start(true, true);
    QCOMPARE(m_service->phase, QStringLiteral("user"));
    // What the runner's user processor stores before it reports.
    m_settings->setValue(QStringLiteral("user/uuid"), nextUser);
    // The cleared row changes both user/uuid and user/graphUuid before the user phase ends. The
    // other row keeps both.
    if (cleared)
        m_settings->setValue(
            QStringLiteral("user/graphUuid"), QStringLiteral("9a8b7c6d-5e4f-4a3b-9c2d-1e0f9a8b7c6d"));
    // Ending the user phase is what applies the checks below; the run then moves on to up.
    m_service->finishPhase();
    QCOMPARE(m_service->phase, QStringLiteral("up"));
    // The positions moved into the database, where they belong to the user's graph.
    vaj::network::sync::SyncUserImpl* user = m_service->syncUser();
    // A same-user row keeps positions 5 and 7, the sync time and the table rows. A new user gets
    // positions 0, no lastSyncTime, and empty PrefetchedUuids and HistoryEventSignedIds.
    QVERIFY(user);
    QCOMPARE(user->graphPosition(vaj::network::sync::User::Up), cleared ? 0 : 5);
    QCOMPARE(user->graphPosition(vaj::network::sync::User::Down), cleared ? 0 : 7);
    QCOMPARE(m_settings->contains(QStringLiteral("downSync/lastSyncTime")), !cleared);
    QCOMPARE(
        m_fixture->scalar(QStringLiteral("SELECT count(*) FROM PrefetchedUuids")).toInt(), cleared ? 0 : 2);
    QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM HistoryEventSignedIds")).toInt(),
        cleared ? 0 : 1);
}

void tst_SyncService::outageIsTriedAgainAfterABackOff_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("outage");
    QTest::addColumn<QString>("cause");
    // Columns: the error text and code the down runner reports, whether the service treats it as
    // an outage, and text the waiting warning must contain. The 503, time-out, connection-refused,
    // 204 and 401 rows are outages. The 409, 404 and -1 rows are not.
    QTest::newRow("503 with JSON body")
        << QStringLiteral("{\"error\":\"unavailable\"}") << 503 << true << QStringLiteral("HTTP status 503");
    QTest::newRow("503 with HTML body")
        << QStringLiteral("Response is not a JSON response but text/html")
        << int(QNetworkReply::ServiceUnavailableError) << true << QStringLiteral("network error 403");
    QTest::newRow("time-out") << QStringLiteral("Request timed out") << int(QNetworkReply::TimeoutError)
                              << true << QStringLiteral("network error 4: Request timed out");
    QTest::newRow("connection refused")
        << QStringLiteral("Connection refused") << int(QNetworkReply::ConnectionRefusedError) << true
        << QStringLiteral("network error 1");
    QTest::newRow("no token while signed in")
        << QStringLiteral("Connection refused") << 204 << true << QStringLiteral("Connection refused");
    QTest::newRow("401 after the resend with a new token") << QStringLiteral(
        "{\"error\":\"invalid_token\"}") << 401 << true << QStringLiteral("HTTP status 401");
    QTest::newRow("409 refusal") << QStringLiteral("{\"error\":\"conflict\"}") << 409 << false << QString();
    QTest::newRow("404 without JSON body")
        << QStringLiteral("Not Found") << int(QNetworkReply::ContentNotFoundError) << false << QString();
    QTest::newRow("failure of our own") << QStringLiteral("SQL Error") << -1 << false << QString();
}

void tst_SyncService::outageIsTriedAgainAfterABackOff()
{
    QFETCH(QString, message);
    QFETCH(int, code);
    QFETCH(bool, outage);
    QFETCH(QString, cause);
    m_settings->setValue(QStringLiteral("outageRetryDelayMs"), 20);
    start(true, true);
    answerPushConfiguration();
    QSignalSpy errors(m_service.get(), &SyncServiceImpl::error);
    // In the user phase, before any notification was shown.
    QCOMPARE(m_service->phase, QStringLiteral("user"));
    // Reported in the user phase: the run ends and emits error once, and no progress notification
    // exists yet to close.
    Q_EMIT m_service->down->error(message, code);
    QVERIFY(!m_service->isRunning());
    QCOMPARE(errors.size(), 1);
    const auto log = m_fixture->logger;
    QVERIFY(log->matching(QStringLiteral("Tried to stop progress notification")).isEmpty());
    QCOMPARE(m_service->isWaitingAfterOutage(), outage);
    if (!outage) {
        // A non-outage is logged once at ERROR level with its own message, and nothing waits.
        QCOMPARE(log->matching(QStringLiteral("ERROR ") + message).size(), 1);
        QVERIFY(log->matching(QStringLiteral("Sync is waiting")).isEmpty());
        return;
    }
    // An outage logs no ERROR, only one WARN naming the cause and the 20 ms delay shown as "0.02
    // s".
    QVERIFY(log->matching(QStringLiteral("ERROR")).isEmpty());
    const QStringList waiting = log->matching(QStringLiteral("WARN Sync is waiting for the server"));
    QCOMPARE(waiting.size(), 1);
    QVERIFY2(
        waiting.first().contains(cause) && waiting.first().contains(QLatin1String("again in 0.02 s, at ")),
        qPrintable(waiting.first()));

    // Nothing else happens, and the run comes again by itself.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->calls, (QStringList { "user", "user" }), 10000);
    // Once the 20 ms pass, the service starts a second run on its own. Finishing that run
    // successfully ends the wait.
    QVERIFY(m_service->isRunning());
    m_service->finishRun();
    QVERIFY(!m_service->isWaitingAfterOutage());
    QVERIFY(m_notifications->eachDoneOnce());
}

void tst_SyncService::outageRetryDelay_data()
{
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("outage");
    QTest::addColumn<qint64>("delay");
    const qint64 minute = 60 * 1000;
    // The rows fit max(first, min(outage / 3, 15 min)). A 3 min outage gives 60 s. A 90 s outage
    // gives max(30 s, 30 s). Five hours are capped at 15 min. A first delay of 20 min stays 20
    // min.
    QTest::newRow("outage begins") << 30000LL << 0LL << 30000LL;
    QTest::newRow("short outage: the first delay") << 30000LL << minute << 30000LL;
    QTest::newRow("a third of the outage") << 30000LL << 3 * minute << minute;
    QTest::newRow("90 s outage: 30 s") << 30000LL << 90000LL << 30000LL;
    QTest::newRow("hours: at most 15 minutes") << 30000LL << 5 * 60 * minute << 15 * minute;
    QTest::newRow("first delay above the bound") << 20 * minute << 0LL << 20 * minute;
}

void tst_SyncService::outageRetryDelay()
{
    QFETCH(qint64, first);
    QFETCH(qint64, outage);
    QFETCH(qint64, delay);
    QCOMPARE(SyncServiceImpl::outageRetryDelay(first, outage), delay);
}

void tst_SyncService::backOffCountsTheOutagesTimeNotItsFailures()
{
    // Long enough that only the test starts the runs here.
    m_settings->setValue(QStringLiteral("outageRetryDelayMs"), 300000);
    // The back-off is 300 s, shown below as "again in 300 s".
    start(true, true);
    answerPushConfiguration();
    const auto log = m_fixture->logger;
    m_service->finishPhase();
    // A time-out in the up pass does not end the run on the spot.
    Q_EMIT m_service->up->error(QStringLiteral("Request timed out"), int(QNetworkReply::TimeoutError));
    // The run reads the server's changes before it ends.
    m_service->finishPhase();
    // Only after the down pass ends does the service wait after the outage.
    QVERIFY(m_service->isWaitingAfterOutage());
    QCOMPARE(log->matching(QStringLiteral("WARN Sync is waiting for the server")).size(), 1);
    QVERIFY(log->matching(QStringLiteral("WARN Sync is waiting"))
                .first()
                .contains(QLatin1String("again in 300 s")));

    // A busy other device's pushes and local changes start runs that meet the outage too: the
    // try stays due when it was, and the outage is told once.
    for (int i = 0; i < 6; ++i) {
        // Even rounds add a local change, odd rounds push "aggregates/changed". Each starts a run
        // at once, although a retry is pending.
        if (i % 2)
            m_pubNub->push(QStringLiteral("aggregates/changed"));
        else
            addLocalChange();
        QVERIFY(m_service->isRunning());
        m_service->finishPhase();
        Q_EMIT m_service->up->error(
            QStringLiteral("Connection refused"), int(QNetworkReply::ConnectionRefusedError));
        m_service->finishPhase();
        QVERIFY(m_service->isWaitingAfterOutage());
        // Each repeated failure leaves the pending try no later than the first 300 s. The delay
        // depends on how long the outage lasts, not on how often it failed.
        QVERIFY2(m_service->msUntilRetry() <= 300000, qPrintable(QString::number(m_service->msUntilRetry())));
    }
    QCOMPARE(log->matching(QStringLiteral("WARN Sync is waiting for the server")).size(), 1);
    QVERIFY(m_notifications->eachDoneOnce());

    // The server answers: the outage ends, said once, and the next one starts afresh.
    m_service->updateUserAggregate();
    // The run that succeeds ends the wait and logs one INFO with the outage's length.
    m_service->finishRun();
    QVERIFY(!m_service->isWaitingAfterOutage());
    const QStringList back
        = log->matching(QStringLiteral("INFO Sync reaches the server again, after an outage of "));
    QCOMPARE(back.size(), 1);
    // The next outage is new. It logs a second WARN, again with the full 300 s, and no ERROR.
    m_service->updateUserAggregate();
    m_service->finishPhase();
    Q_EMIT m_service->up->error(QStringLiteral("Request timed out"), int(QNetworkReply::TimeoutError));
    m_service->finishPhase();
    QCOMPARE(log->matching(QStringLiteral("WARN Sync is waiting for the server")).size(), 2);
    QVERIFY(log->matching(QStringLiteral("WARN Sync is waiting"))
                .last()
                .contains(QLatin1String("again in 300 s")));
    QVERIFY(log->matching(QStringLiteral("ERROR")).isEmpty());

    // Switched off, nothing waits.
    m_service->disable();
    // disable() also drops the pending retry.
    QVERIFY(!m_service->isWaitingAfterOutage());
}

void tst_SyncService::anotherTriggerDuringAnOutageLeavesTheTryDue()
{
    m_settings->setValue(QStringLiteral("outageRetryDelayMs"), 300000);
    start(true, true);
    answerPushConfiguration();
    // An outage in the user phase of the first run starts a 300 s wait.
    Q_EMIT m_service->down->error(
        QStringLiteral("Connection refused"), int(QNetworkReply::ConnectionRefusedError));
    QVERIFY(m_service->isWaitingAfterOutage());
    // A local change still starts a run at once, while the pending try stays scheduled.
    addLocalChange();
    QVERIFY(m_service->isRunning());
    QCOMPARE(m_service->calls, (QStringList { "user", "user" }));
    // Should this run meet the outage too, the try is still due.
    QVERIFY(m_service->isWaitingAfterOutage());
    // Only a successful run ends the wait.
    m_service->finishRun();
    QVERIFY(!m_service->isWaitingAfterOutage());
}

void tst_SyncService::changesThatCannotGoYetComeAgainAfterABackOff()
{
    start(true, true);
    answerPushConfiguration();
    QSignalSpy errors(m_service.get(), &SyncServiceImpl::error);
    QSignalSpy finished(m_service.get(), &SyncServiceImpl::finished);
    const auto log = m_fixture->logger;
    // A run whose up pass left an event waiting for its file: a success, with another run due.
    const auto runLeavingAWait = [this] {
        // Finishes the user phase, has the up runner report sendLater, then ends the run. This
        // counts as a success and emits finished, but leaves another run due.
        m_service->finishPhase();
        QCOMPARE(m_service->phase, QStringLiteral("up"));
        Q_EMIT m_service->up->sendLater();
        m_service->finishRun();
    };
    runLeavingAWait();
    QCOMPARE(finished.size(), 1);
    QVERIFY(m_service->isWaitingToSendLater());
    QCOMPARE(
        log->matching(QStringLiteral("INFO Changes that could not go yet are tried again in 2 s")).size(), 1);
    // The first such run waits 2 s. The QTRY allows 20 s to see the next run begin with "user".
    QTRY_COMPARE_WITH_TIMEOUT(m_service->calls, (QStringList { "user", "up", "down", "user" }), 20000);

    // Each further such run waits longer; one that leaves nothing waiting starts over.
    runLeavingAWait();
    // A second such run in a row doubles the wait to 4 s.
    QCOMPARE(log->matching(QStringLiteral("tried again in 4 s")).size(), 1);
    addLocalChange();
    // The local change starts a run at once, so the pending send-later wait is dropped. That run
    // leaves nothing waiting, so the next sendLater begins again at 2 s.
    QVERIFY(!m_service->isWaitingToSendLater());
    m_service->finishRun();
    QVERIFY(!m_service->isWaitingToSendLater());
    m_service->updateUserAggregate();
    runLeavingAWait();
    QCOMPARE(log->matching(QStringLiteral("tried again in 2 s")).size(), 2);
    // Switched off, nothing comes again.
    m_service->disable();
    // disable() drops a pending send-later run. None of these runs emitted error or logged ERROR.
    QVERIFY(!m_service->isWaitingToSendLater());
    QVERIFY(errors.isEmpty());
    QVERIFY(log->matching(QStringLiteral("ERROR")).isEmpty());
    QVERIFY(m_notifications->eachDoneOnce());
}

void tst_SyncService::upSyncOutageStillReadsTheServersChanges_data()
{
    QTest::addColumn<int>("upCode");
    QTest::addColumn<QString>("readFailure");
    QTest::addColumn<int>("readCode");
    QTest::addColumn<bool>("reads");
    // What a file transfer that stalled or failed ends the up pass with.
    const int transfer = int(QNetworkReply::TemporaryNetworkFailureError);
    // Each row ends the up pass with upCode. An empty readFailure means the down pass ends
    // normally; otherwise the down runner fails with readFailure and readCode. reads says whether
    // a down pass follows the up failure.
    QTest::newRow("read goes through") << transfer << QString() << 0 << true;
    QTest::newRow("read meets the outage too") << transfer << QStringLiteral("Connection refused")
                                               << int(QNetworkReply::ConnectionRefusedError) << true;
    QTest::newRow("read fails for good")
        << transfer << QStringLiteral("Unable to process graph events") << -1 << true;
    QTest::newRow("failure of our own: no read") << -1 << QString() << 0 << false;
}

void tst_SyncService::upSyncOutageStillReadsTheServersChanges()
{
    QFETCH(int, upCode);
    QFETCH(QString, readFailure);
    QFETCH(int, readCode);
    QFETCH(bool, reads);
    m_settings->setValue(QStringLiteral("outageRetryDelayMs"), 300000);
    start(true, true);
    answerPushConfiguration();
    QSignalSpy errors(m_service.get(), &SyncServiceImpl::error);
    QSignalSpy finished(m_service.get(), &SyncServiceImpl::finished);
    const auto log = m_fixture->logger;
    m_service->finishPhase();
    Q_EMIT m_service->up->error(QStringLiteral("Could not upload blob"), upCode);
    if (!reads) {
        // A failure of the service's own (-1) in the up pass ends the run with no read and no
        // outage wait.
        QVERIFY(!m_service->isRunning());
        QCOMPARE(m_service->calls, (QStringList { "user", "up" }));
        QVERIFY(!m_service->isWaitingAfterOutage());
        return;
    }
    // Other devices' changes do not wait behind a change that cannot go.
    QCOMPARE(m_service->phase, QStringLiteral("down"));
    // After an outage in the up pass, the run goes on to down without emitting error yet.
    QVERIFY(errors.isEmpty());
    // Nor is the read cut short for an up pass that would meet the outage again.
    addLocalChange();
    // The change made here does not cancel the read: calls stay user, up, down with no "cancel".
    if (readFailure.isEmpty()) {
        m_service->finishPhase();
    } else {
        m_service->down->running = false;
        Q_EMIT m_service->down->error(readFailure, readCode);
    }
    // However the read ends, the run emits error once and never finished. It waits after the
    // outage, logging one WARN.
    QVERIFY(!m_service->isRunning());
    QCOMPARE(m_service->calls, (QStringList { "user", "up", "down" }));
    QCOMPARE(errors.size(), 1);
    QVERIFY(finished.isEmpty());
    // The change that could not go, and the one made meanwhile, go with the try after the back-off.
    QVERIFY(m_service->isWaitingAfterOutage());
    QCOMPARE(log->matching(QStringLiteral("WARN Sync is waiting for the server")).size(), 1);
    // ERROR is logged only for the row whose read fails with its own -1 code.
    QCOMPARE(log->matching(QStringLiteral("ERROR")).size(), readCode == -1 ? 1 : 0);
    QVERIFY(m_notifications->eachDoneOnce());
}

QTEST_GUILESS_MAIN(tst_SyncService)
#include "tst_syncservice.moc"
