// One down-sync pass from the fake API server on loopback TLS (on a thread of its own): 10,000
// new aggregates of the six kinds, read in bulk batches and applied through the processors and
// the domain model, then a tag graph of 20,000 edges read whole. Prints aggregates per second and
// the graph step's time beside the same rows and sync infos written through the SQLite C API
// (one transaction per aggregate) and the same bindings in one transaction, in the same run.
//   bench_downsyncpass [aggregates (10000)] [edges (20000)]
#include "bench/durability.h"
#include "bench/syncdown/aggregatesamples.h"
#include "plugins/vaj.core.datasource/databasesetup.h"
#include "plugins/vaj.core.domainModel/domainmodelimpl.h"
#include "plugins/vaj.network.oauth/abstractoauth2client.h"
#include "plugins/vaj.network.sync/downsyncrunner.h"
#include "tests/support/fakeserver/fakeaggregates.h"
#include "tests/support/forwardingoauth2client.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <atomic>
#include <memory>

using namespace benchsync;
using vaj::test::FakeAggregates;

namespace {

// The single account on the fake: every aggregate and edge event is created for it, and the pass
// reads its graph id into the settings.
const QString User = QStringLiteral("bench@example.com");

// The fake and its data, made and used on the server thread only.
struct Server
{
    // Checked on the server thread; when it is not valid, the fake is never made and main stops at
    // the null check after the setup call.
    vaj::test::TestCertificates certificates;
    // Created inside the blocking setup call and reset inside another blocking call. Both run on
    // the server thread, so the fake lives and dies there.
    std::unique_ptr<vaj::test::FakeServer> fake;
    // Made on the server thread with the fake passed to its constructor; the pass later reads the
    // user's graph id through it.
    FakeAggregates* aggregates = nullptr;
    // Stays -1 until the fake sees a request on the Graph route. It is written on the server
    // thread and read on the main thread after the pass, hence atomic. The value is wall-clock
    // milliseconds scaled to nanoseconds.
    std::atomic<qint64> graphRequestedNs { -1 };
};

// The bindings the edges stand for, through the C API in one transaction.
qint64 rawBindings(sqlite3* db, const QVector<QPair<qint64, qint64>>& bindings)
{
    // The statement is prepared once and reused for every binding; the tagger column is always the
    // empty string. A failed prepare returns -1 before any timing starts.
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db,
            "INSERT INTO [DocumentsTags] ([documentId], [tagId], [tagger]) VALUES (?, ?, '')", -1, &insert,
            nullptr)
        != SQLITE_OK)
        return -1;
    // The timer covers BEGIN, the inserts and COMMIT, but not the statement's preparation or
    // finalization.
    QElapsedTimer timer;
    timer.start();
    // BEGIN IMMEDIATE takes the write lock before the first insert, so every binding lands in a
    // single transaction.
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const auto& binding : bindings) {
        sqlite3_bind_int64(insert, 1, binding.first);
        sqlite3_bind_int64(insert, 2, binding.second);
        // After the first failure, ok stays false and the && skips every later step and the
        // COMMIT, while the loop still resets the statement.
        ok = ok && sqlite3_step(insert) == SQLITE_DONE;
        // Resetting lets the same prepared statement be stepped again with the next pair of bound
        // ids.
        sqlite3_reset(insert);
    }
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_finalize(insert);
    // Returns nanoseconds on success, or -1 if BEGIN, any insert or COMMIT failed.
    return ok ? timer.nsecsElapsed() : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    // A given count is raised to at least Domains.size(). A non-numeric argument converts to 0 and
    // so becomes Domains.size() too; with no argument the count is 10000.
    const int aggregateCount = argc > 1 ? qMax(Domains.size(), QString(argv[1]).toInt()) : 10000;
    // Taken as given. A non-numeric argument converts to 0, which means no edges.
    const int edgeCount = argc > 2 ? QString(argv[2]).toInt() : 20000;

    QVector<Sample> samples;
    samples.reserve(aggregateCount);
    for (int i = 0; i < aggregateCount; ++i)
        samples.append(sample(i));
    QStringList documents;
    QStringList tags;
    // Document ids go to one list; ids of every other domain are treated as tags.
    for (const Sample& s : qAsConst(samples))
        (s.domain == QLatin1String("document") ? documents : tags) << s.id;
    // Distinct document-tag pairs, spread over all of them.
    QVector<QPair<QString, QString>> edges;
    QVector<QPair<int, int>> edgeIndexes;
    // Both bounds are checked before the body. If either list is empty the product is 0 and the
    // modulo by a size of zero never runs. Indexes are at most documents.size() * tags.size().
    for (int i = 0; edges.size() < edgeCount && i < documents.size() * tags.size(); ++i) {
        const int d = i % documents.size();
        // The tag index shifts once per full pass over the documents. For example, with 3
        // documents and 5 tags, i = 4 gives d = 1 and t = (1 + 4) % 5 = 0.
        const int t = (i / documents.size() + i) % tags.size();
        edges.append({ documents.at(d), tags.at(t) });
        edgeIndexes.append({ d, t });
    }

    // The fake on its own thread, so that serving does not count as the client's work.
    QThread serverThread;
    // The thread must be running before the blocking invocation below; a BlockingQueuedConnection
    // into a thread with no event loop would never return.
    serverThread.start();
    QObject serverContext;
    // Calls queued on this context run on the server thread, so the fake is built, serves and is
    // destroyed there.
    serverContext.moveToThread(&serverThread);
    Server server;
    QMetaObject::invokeMethod(
        &serverContext,
        [&] {
            if (!server.certificates.isValid())
                return;
            server.fake = std::make_unique<vaj::test::FakeServer>(server.certificates);
            server.aggregates = new FakeAggregates(server.fake.get());
            server.aggregates->addUser(User);
            server.fake->setClientAccount(server.fake->defaultClient().id, User, true);
            for (const Sample& s : qAsConst(samples)) {
                // The underscore members are stripped from the facts. The id and domain go to
                // create() as arguments, and the position goes through advancePosition().
                QJsonObject facts = s.aggregate;
                for (const char* member : { "_id", "_domain", "_pos", "_deleted" })
                    facts.remove(QLatin1String(member));
                server.aggregates->create(s.id, User, s.domain, facts);
                server.aggregates->advancePosition(s.id, s.position);
            }
            // Each pair is recorded as an "edge/add" event for the user; the pass reads these as
            // the tag graph.
            for (const auto& edge : qAsConst(edges))
                server.aggregates->appendEdgeEvent(User, QStringLiteral("edge/add"), edge.first, edge.second);
            // The connection is made on the server thread. The first Graph request stamps the time
            // that divides the pass into its aggregate part and its graph part.
            QObject::connect(
                server.aggregates, &FakeAggregates::requestReceived, [&server](FakeAggregates::Route route) {
                    if (route == FakeAggregates::Route::Graph)
                        server.graphRequestedNs = QDateTime::currentMSecsSinceEpoch() * 1000000;
                });
            QObject::connect(server.fake.get(), &vaj::test::FakeServer::refused,
                [](const QString& refusal) { qCritical("refused: %s", qPrintable(refusal)); });
        },
        Qt::BlockingQueuedConnection);
    // The blocking call has returned, so a null fake here means the certificates were not valid.
    if (!server.fake) {
        out << "the openssl tool makes the test certificates\n";
        return 1;
    }

    QTemporaryDir passDir;
    QTemporaryDir rawDir;
    // Each side gets its own temporary directory and database, so neither side's rows are seen by
    // the other.
    auto passDb = vaj::datasource::openDatabase(passDir.path(), "bench-pass");
    auto rawDb = vaj::datasource::openDatabase(rawDir.path(), "bench-raw");
    if (!bool(passDb) || !bool(rawDb)) {
        out << "cannot open the databases: " << passDb.errorString() << rawDb.errorString() << "\n";
        return 1;
    }
    // The handle is scoped so that it is released before the pass opens its own connections; both
    // sides must report the same durability settings.
    QString passSettings;
    {
        auto handle = passDb.value()->connection("bench");
        passSettings = durability(*handle);
    }
    auto rawHandle = rawDb.value()->connection("bench");
    if (passSettings != durability(*rawHandle)) {
        out << "the two connections differ in their settings\n";
        return 1;
    }
    // The QSQLITE driver's handle holds a sqlite3*; it is unwrapped so that the raw side writes
    // through the C API on the same connection.
    sqlite3* rawSqlite = *static_cast<sqlite3**>(rawHandle->driver()->handle().data());

    // The raw reference: the same rows and sync infos, one transaction per aggregate, and the
    // bindings in one.
    RawSide raw(rawSqlite);
    if (!raw.isReady()) {
        out << "cannot prepare the raw statements\n";
        return 1;
    }
    // All samples in one call. A negative result means failure and is checked together with the
    // graph time below.
    const qint64 rawNs = raw.apply(samples, 0, samples.size());
    QVector<QPair<qint64, qint64>> rawBindingRows;
    {
        // The raw side's row ids, in sample order, from its sync infos.
        QHash<QString, qint64> rowIds;
        // Maps each aggregate id to the row id a binding refers to. Model types 1 and 2 use
        // modelId directly; types 3, 4, 5 and 7 use the tagId of the Companies, People, Locations
        // or Projects row. Any other type gives NULL, which is read as 0.
        QSqlQuery rows(*rawHandle);
        rows.exec(
            "SELECT s.aggregateId, CASE s.modelType WHEN 1 THEN s.modelId WHEN 2 THEN s.modelId ELSE "
            "(SELECT tagId FROM Companies WHERE s.modelType = 3 AND id = s.modelId UNION ALL SELECT tagId "
            "FROM "
            "People WHERE s.modelType = 4 AND id = s.modelId UNION ALL SELECT tagId FROM Locations WHERE "
            "s.modelType = 5 AND id = s.modelId UNION ALL SELECT tagId FROM Projects WHERE s.modelType = 7 "
            "AND "
            "id = s.modelId) END FROM SyncInfo s");
        while (rows.next())
            rowIds.insert(rows.value(0).toString(), rows.value(1).toLongLong());
        // An id missing from the hash gives 0, so the bindings keep the edges' order and count.
        for (const auto& edge : qAsConst(edges))
            rawBindingRows.append({ rowIds.value(edge.first), rowIds.value(edge.second) });
    }
    const qint64 rawGraphNs = rawBindings(rawSqlite, rawBindingRows);
    // The raw connection is released before the pass begins.
    rawHandle.reset();
    if (rawNs < 0 || rawGraphNs < 0) {
        out << "the raw side failed\n";
        return 1;
    }

    // The pass.
    const vaj::core::logging::LoggerPtr logger(new InfoLogger);
    vaj::model::DomainModelImpl model(logger);
    model.setDbConnectionProvider(passDb.value().data());
    const auto client = vaj::test::accountClient(
        server.fake->origin(), server.fake->defaultClient().id, server.fake->defaultClient().secret, logger);
    // Sets the process-wide default TLS configuration to the test certificates' client
    // configuration; this has to happen before the pass makes its first request to the fake.
    QSslConfiguration::setDefaultConfiguration(server.certificates.clientConfiguration());
    vaj::test::ForwardingOAuth2Client api(client.get(), server.fake->origin());
    QTemporaryDir settingsDir;
    QSharedPointer<QSettings> settings(new QSettings(settingsDir.filePath("sync.ini"), QSettings::IniFormat));
    // The graph id must be in the settings before the sync user and the runner are built from
    // them.
    settings->setValue("user/graphUuid", server.aggregates->graphId(User));
    vaj::network::sync::SyncUserImpl user(settings);
    vaj::network::sync::SyncDependencies dependencies;
    dependencies.dbConnectionProvider = passDb.value().data();
    dependencies.domainModel = &model;
    dependencies.logger = logger;
    dependencies.oauthClient = &api;
    dependencies.syncUser = &user;
    vaj::network::sync::DownSyncRunner runner(settings, dependencies);
    // The processors are set up before run(); the runner dispatches aggregates to them.
    runner.setupProcessors();
    QString outcome;
    // outcome stays empty until done or error fires; the wait loop below polls it.
    QObject::connect(&runner, &vaj::network::sync::DownSyncRunner::done, [&] { outcome = "done"; });
    QObject::connect(&runner, &vaj::network::sync::DownSyncRunner::error,
        [&](const QString& message) { outcome = "error: " + message; });

    // Taken on the same wall clock as graphRequestedNs on the server thread, so the two can be
    // subtracted.
    const qint64 startNs = QDateTime::currentMSecsSinceEpoch() * 1000000;
    QElapsedTimer timer;
    timer.start();
    runner.run();
    // Waits for at most 100 ms per round, so outcome is checked again at least that often.
    while (outcome.isEmpty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    const qint64 passNs = timer.nsecsElapsed();
    // Example: a pass of 5,000 ms with the graph requested 4,200 ms after the start gives 4,200 ms
    // for the aggregates and 800 ms for the graph step. Both parts have millisecond resolution.
    const qint64 aggregatesNs = server.graphRequestedNs - startNs;
    const qint64 graphNs = passNs - aggregatesNs;

    // The fake is destroyed on the thread that made it, and the main thread waits for that before
    // stopping the thread.
    QMetaObject::invokeMethod(
        &serverContext, [&] { server.fake.reset(); }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    if (outcome != QLatin1String("done")) {
        out << "the pass ended with " << outcome << "\n";
        return 1;
    }
    {
        auto handle = passDb.value()->connection("bench");
        // The pass must leave one sync info per aggregate and one DocumentsTags row per generated
        // edge.
        if (count(*handle, "SyncInfo") != aggregateCount || count(*handle, "DocumentsTags") != edges.size()) {
            out << "the pass did not bring every aggregate and binding\n";
            return 1;
        }
        if (count(*handle, "HistoryEvents") != 0) {
            out << "the pass wrote history rows\n";
            return 1;
        }
    }
    model.shutdown();

    // Example: 10,000 aggregates in 2.5e9 ns gives 4,000 aggregates/s.
    const double rawRate = aggregateCount / (rawNs / 1e9);
    const double passRate = aggregateCount / (aggregatesNs / 1e9);
    out << QStringLiteral("journal/synchronous: %1\n").arg(passSettings);
    out << QStringLiteral("aggregates:     %1 of six kinds; graph of %2 edges\n")
               .arg(aggregateCount)
               .arg(edges.size());
    out << QStringLiteral("raw C API:      %1 aggregates/s; bindings %2 ms\n")
               .arg(rawRate, 0, 'f', 0)
               .arg(rawGraphNs / 1e6, 0, 'f', 1);
    out << QStringLiteral(
        "pass:           %1 aggregates/s (lists, bulk reads over TLS, processors); graph step %2 ms\n")
               .arg(passRate, 0, 'f', 0)
               .arg(graphNs / 1e6, 0, 'f', 1);
    // rawRate / passRate equals the pass time over the raw time. For example, 20,000/s raw against
    // 5,000/s for the pass prints 4.00x. Zero denominators print 0.
    out << QStringLiteral(
        "ratio:          %1x the raw time for the aggregates (goal: within 4x); graph %2x\n")
               .arg(passRate > 0 ? rawRate / passRate : 0, 0, 'f', 2)
               .arg(rawGraphNs > 0 ? double(graphNs) / rawGraphNs : 0, 0, 'f', 2);
    return 0;
}
