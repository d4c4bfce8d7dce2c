// 1,000 unsent history events (label creates, label bindings, location updates) sent one by one
// by the up-sync runner to the loopback fake API server (on a thread of its own), behind 20,000
// and then 200,000 rows already sent. Prints the fetch's query plan, events per second, the
// client's time per event (the round trip less the fake's processor time) and its ratio between
// the two sizes, and the connections the fake accepted meanwhile. The logger is at the level users
// run with, so no trace text may be built.
//   bench_upsync [events (1000)] [small (20000)] [large (200000)]
#include "bench/infologger.h"
#include "model/syncinfo.h"
#include "plugins/vaj.core.datasource/databasesetup.h"
#include "plugins/vaj.core.domainModel/domainmodelimpl.h"
#include "plugins/vaj.network.oauth/abstractoauth2client.h"
#include "plugins/vaj.network.sync/signeduuidmanager.h"
#include "plugins/vaj.network.sync/syncqueries.h"
#include "plugins/vaj.network.sync/syncuserimpl.h"
#include "plugins/vaj.network.sync/upsyncrunner.h"
#include "tests/support/fakeserver/fakecommands.h"
#include "tests/support/forwardingoauth2client.h"
#include "util/db/util/helper.h"
#include "util/db/util/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QSqlQuery>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <ctime>
#include <memory>

using namespace vaj::model;
using namespace vaj::network::sync;

namespace {

const QString User = QStringLiteral("bench@example.com");

// Reads the calling thread's CPU clock as one nanosecond count, e.g. 1 s and 5 ns give 1000000005;
// the fake side calls it on its own thread, so the same function measures either side depending on
// where it runs.
qint64 threadCpuNs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The fake on its own thread, so its work is not the client's; reached by blocking calls.
class FakeSide
{
public:
    // The thread starts before the first call, because a blocking queued call to an anchor whose
    // thread runs no event loop would never return. The server, aggregates and commands are made
    // inside call, so they are created on the fake's thread.
    explicit FakeSide(const vaj::test::TestCertificates& certificates)
    {
        m_thread.start();
        m_anchor.moveToThread(&m_thread);
        call([&] {
            m_server = new vaj::test::FakeServer(certificates);
            m_aggregates = new vaj::test::FakeAggregates(m_server);
            m_commands = new vaj::test::FakeCommands(m_server, m_aggregates);
            m_aggregates->addUser(User);
            m_server->setClientAccount(m_server->defaultClient().id, User, true);
        });
    }
    // The server is deleted on its own thread while the loop still runs; only then does the thread
    // quit and get joined.
    ~FakeSide()
    {
        call([&] { delete m_server; });
        m_thread.quit();
        m_thread.wait();
    }

    // Runs work on the fake's thread through the anchor and blocks the caller until it has
    // finished, so lambdas may capture the caller's locals by reference. Calling it from the
    // fake's own thread would deadlock, as a blocking queued connection does.
    template <class Work> void call(Work work)
    {
        QMetaObject::invokeMethod(&m_anchor, work, Qt::BlockingQueuedConnection);
    }
    // The fake thread's CPU time; the difference of two reads around a run is the fake's processor
    // time for that run.
    qint64 cpuNs()
    {
        qint64 ns = 0;
        call([&] { ns = threadCpuNs(); });
        return ns;
    }

    // Read on the fake's thread like every other server access here; differences of two reads
    // count the connections accepted in between.
    int connections()
    {
        int count = 0;
        call([&] { count = m_server->connectionCount(); });
        return count;
    }

    // The objects belong to the fake's thread: measure uses aggregates and commands only inside
    // call.
    vaj::test::FakeServer* server() const { return m_server; }
    vaj::test::FakeAggregates* aggregates() const { return m_aggregates; }
    vaj::test::FakeCommands* commands() const { return m_commands; }

private:
    QThread m_thread;
    QObject m_anchor;
    vaj::test::FakeServer* m_server = nullptr;
    vaj::test::FakeAggregates* m_aggregates = nullptr;
    vaj::test::FakeCommands* m_commands = nullptr;
};

// One run's measurements behind a given number of sent rows; the nanosecond fields are totals over
// all events, not per event.
struct Figures
{
    int events = 0;
    qint64 wallNs = 0;
    qint64 clientCpuNs = 0;
    qint64 fakeCpuNs = 0;
    // The same number of bare signed requests to the fake, one at a time: the transport's share.
    qint64 bareWallNs = 0;
    qint64 bareClientCpuNs = 0;
    qint64 bareFakeCpuNs = 0;
    // Connections the fake accepted for the events and for the bare requests (each a handshake).
    int connections = 0;
    int bareConnections = 0;
    QStringList plan;
    bool ok = false;
    QString failure;

    // Total nanoseconds as milliseconds per event, 0 when there were no events: 2,500,000,000 ns
    // over 1000 events give 2.5 ms.
    double perEventMs(qint64 ns) const { return events ? ns / 1e6 / events : 0; }
    // Wall time less the fake's processor time, the client's share including waits on the
    // transport: wall 3 s, fake 1 s, 1000 events give 2 ms.
    double clientMs() const { return perEventMs(wallNs - fakeCpuNs); }
    double bareClientMs() const { return perEventMs(bareWallNs - bareFakeCpuNs); }
};

// Binds the values positionally in list order; false if preparing or executing fails.
bool exec(QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery query(db);
    if (!query.prepare(sql))
        return false;
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec();
}

// sent rows already in the log, as a long-used database holds them.
bool fillSentRows(QSqlDatabase& db, int sent)
{
    // Rows cycle through these six types by i % 6.
    static const QStringList types { "document/create", "document/update", "document/bindLabel",
        "label/create", "location/update", "document/bindCompany" };
    // All rows go in one transaction, so up to 200,000 inserts are committed once.
    vaj::helper::Transaction transaction(db);
    QSqlQuery insert(db);
    if (!insert.prepare("INSERT INTO HistoryEvents (type, timestamp, documentId, tagId, changeData, synced) "
                        "VALUES (?, ?, ?, ?, ?, 1)"))
        return false;
    // Timestamps one second apart, the last a second before now: start is now less sent seconds,
    // row i lies at start + i s. The unsent events, stamped now, thus come after every sent row.
    const qint64 start = QDateTime::currentMSecsSinceEpoch() - qint64(sent) * 1000;
    for (int i = 0; i < sent; ++i) {
        insert.addBindValue(types.at(i % types.size()));
        insert.addBindValue(start + i * 1000);
        // Document ids cycle through 1..5000 and tag ids through 1..300.
        insert.addBindValue(i % 5000 + 1);
        insert.addBindValue(i % 300 + 1);
        insert.addBindValue(QStringLiteral("{\"name\":\"row %1\"}").arg(i));
        if (!insert.exec())
            return false;
    }
    return transaction.commit();
}

// Unsent events from firstTag on: label creates, their bindings and location updates in turn.
bool addUnsentEvents(
    QSqlDatabase& db, int count, qulonglong documentId, qulonglong locationId, qulonglong firstTag)
{
    vaj::helper::Transaction transaction(db);
    const QString insert = QStringLiteral("INSERT INTO HistoryEvents (type, timestamp, documentId, tagId, "
                                          "changeData, synced) VALUES (?, ?, ?, ?, ?, 0)");
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < count; ++i) {
        // Each triple shares one label: i = 0, 1, 2 use firstTag, i = 3, 4, 5 use firstTag + 1.
        // Case 0 creates the label, case 1 binds document documentId to it, and the default case
        // updates the location, whose id goes in the tagId column.
        const qulonglong label = firstTag + qulonglong(i / 3);
        bool ok = false;
        switch (i % 3) {
        case 0:
            ok = exec(db, insert,
                { "label/create", now, 0, qint64(label), QStringLiteral("{\"name\":\"L%1\"}").arg(label) });
            break;
        case 1:
            ok = exec(db, insert, { "document/bindLabel", now, qint64(documentId), qint64(label), "{}" });
            break;
        default:
            ok = exec(db, insert,
                { "location/update", now, 0, qint64(locationId),
                    QStringLiteral("{\"name\":\"Town %1\"}").arg(i) });
        }
        if (!ok)
            return false;
    }
    return transaction.commit();
}

// Builds a fresh database in a temporary folder and a fake on its own thread, fills the sent rows,
// records the fetch's plan, wires the runner, sends three warm-up events unmeasured, then measures
// eventCount events and finally as many bare signed posts. Any failure returns early with failure
// set and ok false.
Figures measure(int sentRows, int eventCount, const vaj::test::TestCertificates& certificates)
{
    Figures figures;
    QTemporaryDir dir;
    auto opened = vaj::datasource::openDatabase(dir.path(), "bench-upsync");
    if (!bool(opened)) {
        figures.failure = opened.errorString();
        return figures;
    }
    DbConnectionProvider* provider = opened.value().data();
    const vaj::core::logging::LoggerPtr logger(new InfoLogger);
    DomainModelImpl model(logger);
    model.setDbConnectionProvider(provider);

    FakeSide fake(certificates);
    const QString documentAggregate = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString locationAggregate = QUuid::createUuid().toString(QUuid::WithoutBraces);
    fake.call([&] {
        fake.aggregates()->create(documentAggregate, User, "document", {});
        fake.aggregates()->create(locationAggregate, User, "location", {});
    });
    // Ties local document 1 and location 1 to the two aggregates just created on the fake, at
    // position 0; the unsent events below use these same ids.
    for (const auto& [type, id, aggregate] : { std::make_tuple(ModelType::Document, 1, documentAggregate),
             std::make_tuple(ModelType::Location, 1, locationAggregate) }) {
        SyncInfo info;
        info.setModelType(int(type));
        info.setModelId(id);
        info.setAggregateId(vaj::helper::uuidFromText(aggregate));
        info.setAggregatePos(0);
        model.saveSyncInfo(info);
    }
    {
        auto db = provider->connection("bench");
        if (!fillSentRows(*db, sentRows)) {
            figures.failure = QStringLiteral("cannot fill the log");
            return figures;
        }
        // Taken after the fill, so the plan is that of the table at its full size.
        figures.plan = nextUnsentEventPlan(*db);
    }

    vaj::AbstractOAuth2Client client;
    client.setLogger(logger);
    client.setOauthServer(fake.server()->origin());
    client.setClientId(fake.server()->defaultClient().id);
    client.setClientSecret(fake.server()->defaultClient().secret);
    vaj::test::ForwardingOAuth2Client api(&client, fake.server()->origin());
    QTemporaryDir settingsDir;
    QSharedPointer<QSettings> settings(new QSettings(settingsDir.filePath("sync.ini"), QSettings::IniFormat));
    settings->setValue("user/graphUuid", fake.aggregates()->graphId(User));
    SyncUserImpl user(settings);
    // As the sync service wires it: the graph positions live in the database.
    user.setDbConnectionProvider(provider);
    vaj::network::sync::SyncDependencies dependencies;
    dependencies.dbConnectionProvider = provider;
    dependencies.domainModel = &model;
    dependencies.logger = logger;
    dependencies.oauthClient = &api;
    dependencies.syncUser = &user;
    SignedUuidManager uuids(dependencies);
    // Signed ids are fetched from the fake a hundred at a time.
    uuids.setPrefetchCount(100);
    dependencies.signedUuidManager = &uuids;
    UpSyncRunner runner(dependencies);

    QString failure;
    bool finished = false;
    // Both done and error end the wait in runAll; error also records its message and code.
    QObject::connect(&runner, &UpSyncRunner::done, [&] { finished = true; });
    QObject::connect(&runner, &UpSyncRunner::error, [&](const QString& message, int code) {
        failure = QStringLiteral("%1 (%2)").arg(message).arg(code);
        finished = true;
    });
    // Resets finished but not failure, so it returns true only if no error has been recorded in
    // any run so far.
    const auto runAll = [&] {
        finished = false;
        runner.run();
        while (!finished)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return failure.isEmpty();
    };

    // The first command also fetches the token and opens the connection: not measured.
    const qulonglong firstTag = 1000;
    {
        auto db = provider->connection("bench");
        // Three events, one triple, on label firstTag: they fetch the token and open the
        // connection.
        addUnsentEvents(*db, 3, 1, 1, firstTag);
    }
    if (!runAll()) {
        figures.failure = failure;
        return figures;
    }
    {
        auto db = provider->connection("bench");
        // Labels start at firstTag + 1, after the warm-up's label, so no label is created twice.
        if (!addUnsentEvents(*db, eventCount, 1, 1, firstTag + 1)) {
            figures.failure = QStringLiteral("cannot add the events");
            return figures;
        }
    }
    // Every starting value is read just before the timed run, so setup and the warm-up stay out of
    // the figures.
    const int connectionsBefore = fake.connections();
    const qint64 fakeBefore = fake.cpuNs();
    const qint64 clientBefore = threadCpuNs();
    QElapsedTimer wall;
    wall.start();
    const bool ok = runAll();
    figures.wallNs = wall.nsecsElapsed();
    figures.clientCpuNs = threadCpuNs() - clientBefore;
    figures.fakeCpuNs = fake.cpuNs() - fakeBefore;
    figures.connections = fake.connections() - connectionsBefore;
    figures.events = eventCount;
    int accepted = 0;
    fake.call([&] { accepted = fake.commands()->acceptedCommands().size(); });
    // Counts as sound only if the fake accepted every command sent, the measured ones plus the
    // three of the warm-up: 1000 events need 1003.
    figures.ok = ok && accepted == eventCount + 3;

    // The reference: bare signed posts of a small JSON body, each waited for before the next.
    const QByteArray bulkBody
        = QJsonDocument(QJsonArray { documentAggregate }).toJson(QJsonDocument::Compact);
    const int bareConnectionsBefore = fake.connections();
    const qint64 bareFakeBefore = fake.cpuNs();
    const qint64 bareClientBefore = threadCpuNs();
    wall.restart();
    // Skipped entirely if the event run failed, leaving the bare figures at zero.
    for (int i = 0; i < eventCount && figures.ok; ++i) {
        bool answered = false;
        QObject* reply = api.post(QStringLiteral("/aggregates/bulk"), bulkBody);
        // The reply is only a QObject here, hence the connection by signature; it deletes itself
        // once finished, and its destruction marks the answer, so each request is waited for
        // before the next one goes out.
        QObject::connect(reply, SIGNAL(finished(QJsonDocument)), reply, SLOT(deleteLater()));
        QObject::connect(reply, &QObject::destroyed, [&] { answered = true; });
        while (!answered)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    figures.bareWallNs = wall.nsecsElapsed();
    figures.bareClientCpuNs = threadCpuNs() - bareClientBefore;
    figures.bareFakeCpuNs = fake.cpuNs() - bareFakeBefore;
    figures.bareConnections = fake.connections() - bareConnectionsBefore;
    if (!ok)
        figures.failure = failure;
    else if (!figures.ok)
        figures.failure
            = QStringLiteral("the fake accepted %1 of %2 commands").arg(accepted).arg(eventCount + 3);
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    // At least 3 events, one full triple; 1000 if no count is given.
    const int events = argc > 1 ? qMax(3, QString(argv[1]).toInt()) : 1000;
    const int small = argc > 2 ? QString(argv[2]).toInt() : 20000;
    const int large = argc > 3 ? QString(argv[3]).toInt() : 200000;
    vaj::test::TestCertificates certificates;
    if (!certificates.isValid()) {
        out << "cannot make the test certificates\n";
        return 1;
    }
    // Every connection that brings no SSL configuration of its own uses the test certificates'
    // client configuration.
    QSslConfiguration::setDefaultConfiguration(certificates.clientConfiguration());

    QList<Figures> all;
    // The small size runs first, so all[0] is the small run and all[1] the large one below.
    for (const int sent : { small, large }) {
        const Figures figures = measure(sent, events, certificates);
        if (!figures.ok) {
            out << "run behind " << sent << " sent rows failed: " << figures.failure << "\n";
            return 1;
        }
        out << "behind " << sent << " sent rows: " << figures.events << " events in "
            << QString::number(figures.wallNs / 1e6, 'f', 1) << " ms, "
            << QString::number(figures.events / (figures.wallNs / 1e9), 'f', 0) << " events/s\n"
            << "  round trip per event " << QString::number(figures.perEventMs(figures.wallNs), 'f', 3)
            << " ms, the fake's time " << QString::number(figures.perEventMs(figures.fakeCpuNs), 'f', 3)
            << " ms, client " << QString::number(figures.clientMs(), 'f', 3)
            << " ms (goal <= 2 ms; client thread CPU "
            << QString::number(figures.perEventMs(figures.clientCpuNs), 'f', 3) << " ms)\n"
            << "  reference, a bare signed request: round trip "
            << QString::number(figures.perEventMs(figures.bareWallNs), 'f', 3) << " ms, client "
            << QString::number(figures.bareClientMs(), 'f', 3) << " ms (thread CPU "
            << QString::number(figures.perEventMs(figures.bareClientCpuNs), 'f', 3)
            << " ms); the runner's own time "
            << QString::number(figures.clientMs() - figures.bareClientMs(), 'f', 3)
            << " ms per event beyond the bare request (goal <= 2 ms), client time "
            << QString::number(figures.clientMs() / figures.bareClientMs(), 'f', 2)
            << " times the bare request's\n"
            << "  connections opened: " << figures.connections << " for the events, "
            << figures.bareConnections << " for the bare requests\n"
            << "  plan of the next-event fetch: " << figures.plan.join(QStringLiteral("; ")) << "\n";
        out.flush();
        all << figures;
    }
    // Client time per event at the large size over the small: 2.4 ms against 2.0 ms gives 1.2.
    const double ratio = all.at(1).clientMs() / all.at(0).clientMs();
    // The same ratio after subtracting each size's bare-request client time, leaving only the
    // runner's own share.
    const double ownRatio = (all.at(1).clientMs() - all.at(1).bareClientMs())
        / (all.at(0).clientMs() - all.at(0).bareClientMs());
    out << "client time per event, " << large << " against " << small << " sent rows: ratio "
        << QString::number(ratio, 'f', 2) << " (goal <= 1.5); the runner's own time: ratio "
        << QString::number(ownRatio, 'f', 2) << "\n";
    return 0;
}
