// Down-sync passes against the fake API server and the real domain model: batches, the stored
// time, the re-read queue, errors that must not lose or loop, the graph step, cancel and the
// user aggregate.
#include "apifixture.h"
#include "model/label.h"
#include "plugins/vaj.network.sync/downsyncrunner.h"
#include "tests/support/domainmodelfixture.h"
#include "tests/support/statementcounter.h"
#include "util/hash/sha512.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <functional>

using namespace vaj::network::sync;
using vaj::test::FakeAggregates;
using Route = vaj::test::FakeAggregates::Route;

namespace {

// Calls `reached` on the runner's thread as it starts on the aggregate after the first `count`.
class AggregateCounter : public test::RecordingLogger
{
public:
    AggregateCounter(int count, std::function<void()> reached)
        : m_count(count)
        , m_reached(std::move(reached))
    {
    }
    void trace(const QString& message) override
    {
        RecordingLogger::trace(message);
        if (message.startsWith(QLatin1String("Processing aggregate: ")) && m_seen++ == m_count)
            m_reached();
    }

private:
    const int m_count;
    int m_seen = 0;
    const std::function<void()> m_reached;
};

} // namespace

class tst_DownSyncRunner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_api.valid(), "the openssl tool makes the test certificates"); }
    void init();
    void cleanup();
    void batchesOfTwoThousandAndTimeStoredAfterTheLast();
    void unreadableDateIsToldOnce();
    void emptyListKeepsTheStoredTime();
    void queuedIdsAreReadOncePerPass();
    void failedBulkRequestLosesNothing();
    void serverClockBehindTheClientsMissesNothing();
    void changeAfterItsReadInAPassIsNotSkipped();
    void graphPositionFollowsTheEvents();
    void edgeThatCameBeforeItsTagIsBoundWhenTheTagArrives_data();
    void edgeThatCameBeforeItsTagIsBoundWhenTheTagArrives();
    void failingGraphKeepsItsPosition_data();
    void failingGraphKeepsItsPosition();
    void cancelEndsThePassAtItsNextReply_data();
    void cancelEndsThePassAtItsNextReply();
    void stopInsideABulkAnswerLosesNothing();
    void userAggregateIsStored();
    void processedQueuedIdsLeaveTheQueueTogether();
    void withoutTheUsersIdsNothingIsAskedFor();
    void failedUserRequestIsNotAnsweredByALaterPass();
    void runnerGoneReleasesItsRequestUnderWay_data();
    void runnerGoneReleasesItsRequestUnderWay();

private:
    // A runner on the fixture's model and user that reaches the server through client.
    void makeRunner(vaj::network::OAuth2Client* client);
    // Runs one pass; "done", "error" or "canceled".
    QString pass();
    QString addLabel(const QString& name)
    {
        return m_api.aggregates->create(m_api.user, "label", { { "label/name", name } });
    }
    int bindingCount() { return m_model->scalar("SELECT count(*) FROM DocumentsTags").toInt(); }
    int labelCount()
    {
        return m_model->scalar("SELECT count(*) FROM Tags WHERE type = 'vaj.data.tags.LabelTag'").toInt();
    }
    QStringList queuedIds();

    ApiFixture m_api;
    std::unique_ptr<testing::ModelFixture> m_model;
    std::unique_ptr<QTemporaryDir> m_dir;
    QSharedPointer<QSettings> m_settings;
    std::unique_ptr<SyncUserImpl> m_user;
    std::unique_ptr<DownSyncRunner> m_runner;
};

void tst_DownSyncRunner::init()
{
    m_api.init();
    m_model = std::make_unique<testing::ModelFixture>();
    QVERIFY(m_model->isOpen());
    m_dir = std::make_unique<QTemporaryDir>();
    m_settings.reset(new QSettings(m_dir->filePath("sync.ini"), QSettings::IniFormat));
    // The signed-in user as the sync service knows it: the graph is the user's.
    m_settings->setValue("user/graphUuid", m_api.aggregates->graphId(m_api.user));
    m_user = std::make_unique<SyncUserImpl>(m_settings);
    makeRunner(m_api.api.get());
}

void tst_DownSyncRunner::makeRunner(vaj::network::OAuth2Client* client)
{
    vaj::network::sync::SyncDependencies dependencies;
    dependencies.dbConnectionProvider = m_model->provider();
    dependencies.domainModel = m_model->model.get();
    dependencies.logger = m_api.log;
    dependencies.oauthClient = client;
    dependencies.syncUser = m_user.get();
    m_runner = std::make_unique<DownSyncRunner>(m_settings, dependencies);
    m_runner->setupProcessors();
}

void tst_DownSyncRunner::cleanup()
{
    m_runner.reset();
    m_user.reset();
    QByteArray message;
    const bool clean = m_api.fake->expectNoRefusals(&message);
    m_api.cleanup();
    m_model.reset();
    QVERIFY2(clean, message.constData());
}

QString tst_DownSyncRunner::pass()
{
    QSignalSpy done(m_runner.get(), &DownSyncRunner::done);
    QSignalSpy error(m_runner.get(), &DownSyncRunner::error);
    QSignalSpy canceled(m_runner.get(), &DownSyncRunner::canceled);
    m_runner->run();
    if (!m_runner->isRunning())
        return "not running";
    if (!QTest::qWaitFor([&] { return done.size() + error.size() + canceled.size() > 0; }, 120000))
        return "no end";
    if (m_runner->isRunning())
        return "still running";
    return done.size() ? "done" : error.size() ? "error" : "canceled";
}

QStringList tst_DownSyncRunner::queuedIds()
{
    QStringList ids;
    auto db = m_model->provider()->connection("test");
    QSqlQuery query("SELECT aggregateId FROM PublicAggregateQueue ORDER BY aggregateId", *db);
    while (query.next())
        ids << query.value(0).toString();
    return ids;
}

void tst_DownSyncRunner::batchesOfTwoThousandAndTimeStoredAfterTheLast()
{
    for (int i = 0; i < 4500 - 1; ++i) // with the user's own aggregate, 4,500 ids
        addLabel(QString("label %1").arg(i));
    // At each list request, whether a time was stored before it; and when the first bulk request,
    // which follows the first list's answer, came.
    QList<bool> storedAtList;
    QDateTime firstBulkAt;
    connect(m_api.aggregates, &FakeAggregates::requestReceived, this, [&](Route route) {
        if (route == Route::List)
            storedAtList << m_settings->contains(DownSyncRunner::LastSyncTimeKey);
        if (route == Route::Bulk && firstBulkAt.isNull())
            firstBulkAt = QDateTime::currentDateTimeUtc();
    });
    const QDateTime started = QDateTime::currentDateTimeUtc();
    QCOMPARE(pass(), QString("done"));

    QList<int> sizes;
    for (const QStringList& ids : m_api.aggregates->bulkRequests())
        sizes << ids.size();
    QCOMPARE(sizes, (QList<int> { 2000, 2000, 500 }));
    QCOMPARE(storedAtList, (QList<bool> { false, false, false, true }));
    QCOMPARE(labelCount(), 4499);
    QCOMPARE(m_settings->value("user/login").toString(), m_api.user);

    // The server's Date of the list that brought them (whole seconds), less the overlap; bounded
    // by the pass's events rather than by how long the pass took.
    const QDateTime listed
        = m_settings->value(DownSyncRunner::LastSyncTimeKey).toDateTime().addMSecs(DownSyncRunner::OverlapMs);
    const QString times = started.toString(Qt::ISODateWithMs) + " / " + listed.toString(Qt::ISODateWithMs)
        + " / " + firstBulkAt.toString(Qt::ISODateWithMs);
    QVERIFY2(listed >= started.addMSecs(-1000) && listed <= firstBulkAt, qPrintable(times));
    // The graph was read whole once.
    QCOMPARE(m_api.aggregates->requestCount(Route::Graph), 1);
}

void tst_DownSyncRunner::unreadableDateIsToldOnce()
{
    m_api.fake->setDateHeader("Thursday 17th of December, noon");
    QCOMPARE(pass(), QString("done"));
    QCOMPARE(pass(), QString("done"));
    // The local clock stands in, and the log names the header once.
    const QDateTime stored = m_settings->value(DownSyncRunner::LastSyncTimeKey).toDateTime();
    const qint64 behind = stored.msecsTo(QDateTime::currentDateTimeUtc());
    QVERIFY2(behind >= DownSyncRunner::OverlapMs && behind < DownSyncRunner::OverlapMs + 60000,
        qPrintable(QString::number(behind)));
    const QStringList told = m_api.log->matching(QStringLiteral("without a valid Date"));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(QLatin1String("\"Thursday 17th of December, noon\"")),
        qPrintable(told.first()));
}

void tst_DownSyncRunner::emptyListKeepsTheStoredTime()
{
    const QDateTime before = QDateTime::currentDateTimeUtc().addDays(1);
    m_settings->setValue(DownSyncRunner::LastSyncTimeKey, before);
    QCOMPARE(pass(), QString("done"));
    QCOMPARE(m_settings->value(DownSyncRunner::LastSyncTimeKey).toDateTime(), before);
    QCOMPARE(m_api.aggregates->listSince(), (QList<qint64> { before.toMSecsSinceEpoch() }));
    QCOMPARE(m_api.aggregates->bulkRequests().size(), 0);
}

void tst_DownSyncRunner::queuedIdsAreReadOncePerPass()
{
    const QString known = addLabel("queued");
    const QString unknownToServer = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString unknownDomain = m_api.aggregates->create(m_api.user, "widget", {});
    const QStringList queued { known, unknownToServer, unknownDomain };
    for (const QString& id : queued)
        QVERIFY(m_model->exec("INSERT INTO PublicAggregateQueue (aggregateId) VALUES (?)", { id }));
    QSignalSpy errors(m_runner.get(), &DownSyncRunner::error);
    // How often each queued id was asked for in bulk since the last call.
    int seen = 0;
    const auto askedSince = [&] {
        QMap<QString, int> asked;
        const QList<QStringList> requests = m_api.aggregates->bulkRequests();
        for (int i = seen; i < requests.size(); ++i) {
            for (const QString& id : requests.at(i))
                asked[id] += queued.contains(id) ? 1 : 0;
        }
        seen = requests.size();
        asked.remove(m_api.aggregates->userAggregateId(m_api.user));
        return asked;
    };
    const QMap<QString, int> once { { known, 1 }, { unknownToServer, 1 }, { unknownDomain, 1 } };

    QCOMPARE(pass(), QString("done"));
    QCOMPARE(errors.size(), 0);
    QCOMPARE(askedSince(), once);
    QVERIFY(m_api.aggregates->requestCount(Route::List) <= 3);
    QCOMPARE(labelCount(), 1);
    // Only what was processed leaves the queue; the rest waits for the next pass.
    QStringList left { unknownToServer, unknownDomain };
    left.sort();
    QCOMPARE(queuedIds(), left);
    QCOMPARE(
        m_api.log->matching(QString("Unknown domain widget for aggregate %1").arg(unknownDomain)).size(), 1);

    QCOMPARE(pass(), QString("done"));
    QCOMPARE(errors.size(), 0);
    QCOMPARE(askedSince().value(unknownToServer), 1);
    QCOMPARE(queuedIds(), left);
    QVERIFY(m_api.aggregates->requestCount(Route::List) <= 6);
}

void tst_DownSyncRunner::failedBulkRequestLosesNothing()
{
    for (int i = 0; i < 4500; ++i)
        addLabel(QString("label %1").arg(i));
    m_api.aggregates->failRequest(Route::Bulk, 1, 503);
    QCOMPARE(pass(), QString("error"));
    QVERIFY(!m_settings->contains(DownSyncRunner::LastSyncTimeKey));
    QVERIFY(labelCount() >= 1999 && labelCount() <= 2000);

    QCOMPARE(pass(), QString("done"));
    QCOMPARE(labelCount(), 4500);
    QVERIFY(m_settings->contains(DownSyncRunner::LastSyncTimeKey));
}

void tst_DownSyncRunner::serverClockBehindTheClientsMissesNothing()
{
    m_api.fake->setClockOffset(-3600 * 1000);
    const QString id = addLabel("before");
    QCOMPARE(pass(), QString("done"));
    QCOMPARE(m_model->scalar("SELECT name FROM Tags WHERE type = 'vaj.data.tags.LabelTag'").toString(),
        QString("before"));

    QVERIFY(m_api.aggregates->setFacts(id, { { "label/name", "after" } }));
    QCOMPARE(pass(), QString("done"));
    QCOMPARE(m_model->scalar("SELECT name FROM Tags WHERE type = 'vaj.data.tags.LabelTag'").toString(),
        QString("after"));
    // Asked since the server's time, not the client's.
    QVERIFY(m_api.aggregates->listSince().at(1) < QDateTime::currentMSecsSinceEpoch() - 3500 * 1000);
}

void tst_DownSyncRunner::changeAfterItsReadInAPassIsNotSkipped()
{
    const QString early = addLabel("early");
    // After the first batch: the label changes, another arrives, and the server's clock jumps
    // ahead, so the list that sees both is dated long after the change.
    int lists = 0;
    connect(m_api.aggregates, &FakeAggregates::requestReceived, this, [&](Route route) {
        if (route != Route::List || ++lists != 2)
            return;
        m_api.aggregates->setFacts(early, { { "label/name", "changed" } });
        addLabel("late");
        m_api.fake->setClockOffset(10 * 60 * 1000);
    });
    QCOMPARE(pass(), QString("done"));
    QCOMPARE(labelCount(), 2);
    disconnect(m_api.aggregates, nullptr, this, nullptr);

    QCOMPARE(pass(), QString("done"));
    QCOMPARE(m_model->scalar("SELECT count(*) FROM Tags WHERE name = 'changed'").toInt(), 1);
}

void tst_DownSyncRunner::graphPositionFollowsTheEvents()
{
    FakeAggregates& fake = *m_api.aggregates;
    const QString hash = vaj::helper::sha512Hex("a");
    const QString document = fake.create(m_api.user, "document",
        { { "document/name", "a" }, { "file/name", "a.pdf" }, { "document/content", hash } });
    const QString label = addLabel("Tax");
    QVERIFY(fake.appendEdgeEvent(m_api.user, "edge/add", document, label));
    const auto position = [this] { return m_settings->value("user/graphPosDown").toLongLong(); };

    QSignalSpy blobs(m_runner.get(), &DownSyncRunner::newDocumentBlob);

    // Position 0: the whole graph, and its "_pos"; the document's file is announced.
    QCOMPARE(pass(), QString("done"));
    QCOMPARE(blobs.size(), 1);
    QCOMPARE(blobs.first().at(1).toString(), hash);
    QCOMPARE(position(), 1);
    QCOMPARE(bindingCount(), 1);
    QCOMPARE(fake.requestCount(Route::GraphEvents), 0);

    // Then the events after it, two of them.
    const QString other = addLabel("Home");
    QVERIFY(fake.appendEdgeEvent(m_api.user, "edge/add", document, other));
    QVERIFY(fake.appendEdgeEvent(m_api.user, "edge/remove", document, label));
    QCOMPARE(pass(), QString("done"));
    QCOMPARE(position(), 3);
    QCOMPARE(bindingCount(), 1);
    QCOMPARE(fake.requestCount(Route::Graph), 1);

    // No events: the position stays.
    QCOMPARE(pass(), QString("done"));
    QCOMPARE(position(), 3);
    QCOMPARE(fake.requestCount(Route::GraphEvents), 2);
}

void tst_DownSyncRunner::edgeThatCameBeforeItsTagIsBoundWhenTheTagArrives_data()
{
    QTest::addColumn<bool>("whole");
    QTest::newRow("in the graph events") << false;
    QTest::newRow("in the whole graph") << true;
}

// Another device adds a tag and binds it after this pass's last list but before its graph read: the edge
// names a tag this device does not hold yet. Once the tag arrives, the binding must follow.
void tst_DownSyncRunner::edgeThatCameBeforeItsTagIsBoundWhenTheTagArrives()
{
    QFETCH(bool, whole);
    FakeAggregates& fake = *m_api.aggregates;
    const QString document = fake.create(m_api.user, "document",
        { { "document/name", "a" }, { "file/name", "a.pdf" },
            { "document/content", vaj::helper::sha512Hex("a") } });
    if (!whole)
        QCOMPARE(pass(), QString("done"));

    bool added = false;
    connect(m_api.aggregates, &FakeAggregates::requestReceived, this, [&](Route route) {
        if (route != Route::Graph && route != Route::GraphEvents)
            return;
        if (!std::exchange(added, true))
            QVERIFY(fake.appendEdgeEvent(m_api.user, "edge/add", document, addLabel("late")));
    });
    QCOMPARE(pass(), QString("done"));
    disconnect(m_api.aggregates, nullptr, this, nullptr);
    QVERIFY(added);
    QCOMPARE(bindingCount(), 0);

    // The next pass brings the tag, and reads the whole graph again to bind it.
    const int graphReads = fake.requestCount(Route::Graph);
    QCOMPARE(pass(), QString("done"));
    QCOMPARE(labelCount(), 1);
    QCOMPARE(bindingCount(), 1);
    QCOMPARE(fake.requestCount(Route::Graph), graphReads + 1);

    // And only once: later passes go on with the events.
    QCOMPARE(pass(), QString("done"));
    QCOMPARE(fake.requestCount(Route::Graph), graphReads + 1);
}

void tst_DownSyncRunner::failingGraphKeepsItsPosition_data()
{
    QTest::addColumn<bool>("whole");
    QTest::newRow("graph aggregate without edges") << true;
    QTest::newRow("event of an unknown type") << false;
}

void tst_DownSyncRunner::failingGraphKeepsItsPosition()
{
    QFETCH(bool, whole);
    FakeAggregates& fake = *m_api.aggregates;
    if (whole) {
        fake.setFacts(fake.graphId(m_api.user), { { "edges", "none" }, { "_pos", 7 } });
    } else {
        m_settings->setValue("user/graphPosDown", 1);
        fake.appendEdgeEvent(m_api.user, "edge/add", addLabel("a"), addLabel("b"));
        fake.appendRawGraphEvent(m_api.user, { { "_event", "edge/bend" } });
    }
    QSignalSpy errors(m_runner.get(), &DownSyncRunner::error);
    QCOMPARE(pass(), QString("error"));
    QCOMPARE(m_settings->value("user/graphPosDown", 0).toLongLong(), whole ? 0 : 1);
    QVERIFY(errors.first().first().toString().startsWith("Unable to process graph"));
}

void tst_DownSyncRunner::cancelEndsThePassAtItsNextReply_data()
{
    QTest::addColumn<Route>("route");
    QTest::newRow("list") << Route::List;
    QTest::newRow("bulk") << Route::Bulk;
}

void tst_DownSyncRunner::cancelEndsThePassAtItsNextReply()
{
    QFETCH(Route, route);
    addLabel("one");
    connect(m_api.aggregates, &FakeAggregates::requestReceived, this, [&](Route received) {
        if (received == route)
            m_runner->cancel();
    });
    QCOMPARE(pass(), QString("canceled"));
    QCOMPARE(m_api.aggregates->requestCount(Route::Bulk), route == Route::Bulk ? 1 : 0);
    QVERIFY(!m_settings->contains(DownSyncRunner::LastSyncTimeKey));

    // The next run clears the request.
    disconnect(m_api.aggregates, nullptr, this, nullptr);
    QCOMPARE(pass(), QString("done"));
    QCOMPARE(labelCount(), 1);
}

// The program stops while a pass writes a whole bulk answer: it ends there, keeps what it wrote,
// and the next pass brings every aggregate, once.
void tst_DownSyncRunner::stopInsideABulkAnswerLosesNothing()
{
    const int labels = FakeAggregates::MaxBulkIds - 1; // with the user's own aggregate, one full answer
    // Some are queued for re-reading too: a queued id leaves the queue only once written.
    QStringList queued;
    for (int i = 0; i < labels; ++i) {
        const QString id = addLabel(QString("label %1").arg(i));
        if (i % 50 == 0) {
            queued << id;
            QVERIFY(m_model->exec("INSERT INTO PublicAggregateQueue (aggregateId) VALUES (?)", { id }));
        }
    }
    m_settings->sync();

    // On a thread of its own, stopped as the sync plug-in stops it, once 20 aggregates are written.
    QThread thread;
    const auto log = QSharedPointer<AggregateCounter>::create(20, [&thread] {
        thread.requestInterruption();
        thread.quit();
    });
    QSharedPointer<QSettings> settings;
    std::unique_ptr<SyncUserImpl> user;
    std::unique_ptr<DownSyncRunner> runner;
    QObject here;
    QStringList ends;
    connect(&thread, &QThread::started, [&] {
        settings.reset(new QSettings(m_settings->fileName(), QSettings::IniFormat));
        user = std::make_unique<SyncUserImpl>(settings);
        SyncDependencies dependencies;
        dependencies.dbConnectionProvider = m_model->provider();
        dependencies.domainModel = m_model->model.get();
        dependencies.logger = log;
        dependencies.oauthClient = m_api.api.get();
        dependencies.syncUser = user.get();
        runner = std::make_unique<DownSyncRunner>(settings, dependencies);
        runner->setupProcessors();
        connect(runner.get(), &DownSyncRunner::done, &here, [&] { ends << "done"; });
        connect(runner.get(), &DownSyncRunner::error, &here, [&] { ends << "error"; });
        connect(runner.get(), &DownSyncRunner::canceled, &here, [&] { ends << "canceled"; });
        runner->run();
    });
    // Whether the pass was still running when the thread ended (set last, on the thread).
    std::atomic<int> runningAtTheEnd { -1 };
    connect(&thread, &QThread::finished, [&] {
        const bool running = runner->isRunning();
        runner.reset();
        user.reset();
        settings.reset();
        runningAtTheEnd = running;
    });
    thread.start();
    QVERIFY(QTest::qWaitFor([&] { return runningAtTheEnd >= 0; }, 120000));
    QVERIFY(thread.wait(120000));
    QCoreApplication::sendPostedEvents(&here);
    // Ended inside the answer, without a signal: the stop ends the thread's event loop.
    QCOMPARE(ends, QStringList());
    QCOMPARE(runningAtTheEnd.load(), 0);
    QCOMPARE(m_api.aggregates->requestCount(Route::Bulk), 1);
    const int written = labelCount();
    QVERIFY2(written >= 20 && written < labels / 2, qPrintable(QString::number(written)));
    // No time stored, and no queued id of an aggregate not written left the queue.
    m_settings->sync();
    QVERIFY(!m_settings->contains(DownSyncRunner::LastSyncTimeKey));
    const auto rowsByAggregate = [this] {
        QMap<QUuid, qulonglong> rows;
        auto db = m_model->provider()->connection("test");
        QSqlQuery query("SELECT aggregateId, modelId FROM SyncInfo", *db);
        while (query.next())
            rows.insert(QUuid(query.value(0).toString()), query.value(1).toULongLong());
        return rows;
    };
    const QMap<QUuid, qulonglong> before = rowsByAggregate();
    QCOMPARE(before.size(), written);
    QStringList stillQueued;
    for (const QString& id : qAsConst(queued)) {
        if (!before.contains(QUuid(id)))
            stillQueued << id;
    }
    stillQueued.sort();
    QCOMPARE(queuedIds(), stillQueued);

    // The next start's pass reads the whole answer again: each aggregate once, those written
    // already on their own rows.
    QCOMPARE(pass(), QString("done"));
    QCOMPARE(labelCount(), labels);
    QCOMPARE(m_model->scalar("SELECT count(DISTINCT name) FROM Tags WHERE type = 'vaj.data.tags.LabelTag'")
                 .toInt(),
        labels);
    const QMap<QUuid, qulonglong> after = rowsByAggregate();
    QCOMPARE(after.size(), labels);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(after.value(it.key()), it.value());
    QCOMPARE(queuedIds(), QStringList());
    QVERIFY(m_settings->contains(DownSyncRunner::LastSyncTimeKey));
    QCOMPARE(m_api.aggregates->listSince().first(), qint64(-1));
    QCOMPARE(m_api.aggregates->listSince().at(1), qint64(-1));
}

void tst_DownSyncRunner::userAggregateIsStored()
{
    m_settings->clear();
    QSignalSpy updated(m_runner.get(), &DownSyncRunner::userAggregateUpdated);
    m_runner->updateUserAggregate();
    QVERIFY(updated.wait(20000));
    QCOMPARE(m_settings->value("user/graphUuid").toString(), m_api.aggregates->graphId(m_api.user));
    QCOMPARE(m_settings->value("user/uuid").toString(), m_api.aggregates->userAggregateId(m_api.user));
    QCOMPARE(m_api.aggregates->requestCount(Route::Identity), 1);
}

void tst_DownSyncRunner::processedQueuedIdsLeaveTheQueueTogether()
{
    QStringList queued;
    for (int i = 0; i < 5; ++i) {
        queued << addLabel(QString("queued %1").arg(i));
        QVERIFY(
            m_model->exec("INSERT INTO PublicAggregateQueue (aggregateId) VALUES (?)", { queued.last() }));
    }
    const auto db = m_model->provider()->connection("test");
    test::StatementCounter deletes(*db, "DELETE FROM [PublicAggregateQueue]");
    QVERIFY(deletes.isTracing());
    QCOMPARE(pass(), QString("done"));
    QCOMPARE(labelCount(), 5);
    QCOMPARE(queuedIds(), QStringList());
    // One statement for the batch, one for the graph read after it.
    QCOMPARE(deletes.count(), 2);
}

void tst_DownSyncRunner::withoutTheUsersIdsNothingIsAskedFor()
{
    // No graph known (and no user aggregate listed to name it): the pass ends with an error
    // instead of asking for the null id.
    m_settings->remove("user/graphUuid");
    m_settings->setValue(DownSyncRunner::LastSyncTimeKey, QDateTime::currentDateTimeUtc().addDays(1));
    QSignalSpy errors(m_runner.get(), &DownSyncRunner::error);
    QCOMPARE(pass(), QString("error"));
    QCOMPARE(errors.first().first().toString(), QString("The signed-in user's tag graph is not known"));
    QCOMPARE(
        m_api.aggregates->requestCount(Route::Graph) + m_api.aggregates->requestCount(Route::Aggregate), 0);

    // An identity reply that names no user ends the request at once.
    errors.clear();
    QSignalSpy updated(m_runner.get(), &DownSyncRunner::userAggregateUpdated);
    m_runner->identityRequestFinished(QJsonDocument(QJsonObject { { "identity", QJsonValue() } }));
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().first().toString().startsWith("The server named no user"));
    QCOMPARE(m_api.aggregates->requestCount(Route::Aggregate), 0);
    QCOMPARE(updated.size(), 0);
}

void tst_DownSyncRunner::failedUserRequestIsNotAnsweredByALaterPass()
{
    QSignalSpy updated(m_runner.get(), &DownSyncRunner::userAggregateUpdated);
    QSignalSpy errors(m_runner.get(), &DownSyncRunner::error);
    m_api.aggregates->failRequest(Route::Identity, 0, 503);
    m_runner->updateUserAggregate();
    QVERIFY(errors.wait(20000));
    // The first pass lists the user aggregate too; nobody asked for it any more.
    QCOMPARE(pass(), QString("done"));
    QCOMPARE(updated.size(), 0);

    m_runner->updateUserAggregate();
    QVERIFY(updated.wait(20000));
    QCOMPARE(m_api.aggregates->requestCount(Route::Identity), 2);
}

void tst_DownSyncRunner::runnerGoneReleasesItsRequestUnderWay_data()
{
    QTest::addColumn<Route>("route");
    QTest::newRow("pass") << Route::List;
    QTest::newRow("user aggregate") << Route::Identity;
}

// The stop ends the sync thread with requests under way: they go with the runner, never left over.
void tst_DownSyncRunner::runnerGoneReleasesItsRequestUnderWay()
{
    QFETCH(Route, route);
    vaj::test::RecordingOAuth2Client recorder(m_api.client.get(), m_api.fake->origin());
    makeRunner(&recorder);
    // Gone while the server holds the request.
    QObject context;
    int liveAtRequest = 0;
    connect(m_api.aggregates, &FakeAggregates::requestReceived, &context, [&](Route at) {
        if (at == route && m_runner) {
            liveAtRequest = recorder.liveReplies();
            m_runner.reset();
        }
    });
    if (route == Route::List)
        m_runner->run();
    else
        m_runner->updateUserAggregate();
    QTRY_VERIFY_WITH_TIMEOUT(!m_runner, 20000);
    QCOMPARE(liveAtRequest, 1);
    QCOMPARE(recorder.liveReplies(), 0);
}

QTEST_GUILESS_MAIN(tst_DownSyncRunner)
#include "tst_downsyncrunner.moc"
