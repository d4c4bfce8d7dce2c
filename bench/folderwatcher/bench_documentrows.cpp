// What each database object costs a new document: 20,000 documents, as the folder watcher's first
// scan makes them, added in batches through the domain model into a database made by the
// datasource's migrations, first with every object, then with one object taken away at a time.
//   bench_documentrows [documents (20000)] [batch (2048)] [runs (3)]
// Prints for each variant the adding thread's processor time for the whole of addDocuments, the
// part spent inside SQLite statements (including COMMIT) and the differences to the full schema; then the
// bare reference: the same number of four-column rows inserted with one prepared statement in one
// transaction. The databases are made under $VAJ_BENCH_DIR or the temporary folder.

#include "model/document.h"
#include "model/parameters.h"
#include "plugins/vaj.core.datasource/databasesetup.h"
#include "plugins/vaj.core.domainModel/domainmodelimpl.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <ctime>
#include <sqlite3.h>

using namespace vaj::model;

namespace {

// Results go to standard output through this stream; main flushes it after the table, before the
// reference inserts start.
QTextStream out(stdout);

// One schema change to measure. The label is also the printed row name, and main left-justifies it
// to 44 characters.
struct Variant
{
    const char* label;
    QStringList sql; // run on the migrated database before the documents are added
    // When false, run sets Parameters::noHistory to 1, so addDocuments is asked to write no
    // history rows.
    bool history = true;
};

// The first entry, "every object", runs no SQL and must stay first: main computes every difference
// against best[0]. Each other entry removes one object, except the last, which removes all twelve
// indexes and the trigger together with history.
QList<Variant> variants()
{
    // A WHERE clause appended to the re-created index, so the replacement stays a partial index
    // over untrashed, non-duplicate, undeleted rows.
    const QString untrashed = QStringLiteral(" WHERE [trashed]=0 AND [duplicate]=0 AND [deletedAt] IS NULL");
    // Returns a one-element list, so an entry that drops a single index can pass it directly as
    // its sql.
    const auto dropIndex
        = [](const char* name) { return QStringList { QStringLiteral("DROP INDEX [%1]").arg(name) }; };
    QList<Variant> list {
        { "every object", {} },
        { "- DocumentAccess (lastAccess)", dropIndex("DocumentAccess") },
        { "- IdxDocumentFolderId", dropIndex("IdxDocumentFolderId") },
        { "- IdxDocumentKeloKitStatus", dropIndex("IdxDocumentKeloKitStatus") },
        { "- UntrashedDocumentFlags", dropIndex("UntrashedDocumentFlags") },
        { "- UntrashedDocumentTypes", dropIndex("UntrashedDocumentTypes") },
        { "- UntrashedDocumentList (wide, by name)", dropIndex("UntrashedDocumentList") },
        { "- UntrashedDocumentIds (wide, by id)", dropIndex("UntrashedDocumentIds") },
        { "- UntrashedDocumentFolders", dropIndex("UntrashedDocumentFolders") },
        { "- UntrashedDocumentKeys", dropIndex("UntrashedDocumentKeys") },
        { "- UntrashedDocumentContexts", dropIndex("UntrashedDocumentContexts") },
        { "- DocumentTextInsert (full-text trigger)",
            { QStringLiteral("DROP TRIGGER [DocumentTextInsert]") } },
        { "full-text index without automerge",
            { QStringLiteral("INSERT INTO [DocumentText]([DocumentText], [rank]) VALUES('automerge', 0)") } },
        { "- WINLOCALE in the name-ordered index",
            { QStringLiteral("DROP INDEX [UntrashedDocumentList]"),
                QStringLiteral(
                    "CREATE INDEX [UntrashedDocumentList] ON [Documents] ([name] COLLATE BINARY, [type], "
                    "[flag], [fileSize], [blobUrl], [lastAccess], [fileCreated], [fileModified])")
                    + untrashed } },
        { "- EventDocumentId (history index)", dropIndex("EventDocumentId") },
        { "- EventTagId (history index)", dropIndex("EventTagId") },
        { "- history rows (noHistory)", {}, false },
    };
    // Collects the same twelve index drops as the single variants, plus the full-text trigger, for
    // the combined variant.
    QStringList everything;
    for (const char* index : { "DocumentAccess", "IdxDocumentFolderId", "IdxDocumentKeloKitStatus",
             "UntrashedDocumentFlags", "UntrashedDocumentTypes", "UntrashedDocumentList",
             "UntrashedDocumentIds", "UntrashedDocumentFolders", "UntrashedDocumentKeys",
             "UntrashedDocumentContexts", "EventDocumentId", "EventTagId" })
        everything += dropIndex(index);
    everything += QStringLiteral("DROP TRIGGER [DocumentTextInsert]");
    list.append({ "- every index and trigger, no history", everything, false });
    return list;
}

// Processor time of the calling thread: the machine is shared, and waiting for it is not cost.
qint64 threadNs()
{
    // clock_gettime with CLOCK_THREAD_CPUTIME_ID counts only this thread's processor time, so time
    // other threads or processes spend running is not charged to the measured run.
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Converts to nanoseconds: tv_sec 2 and tv_nsec 5 give 2000000005.
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Time spent inside the statements of one connection (COMMIT included), as SQLite measures it:
// elapsed time, the statements' trigger programs included.
qint64 statementNs = 0;

// Trace callback for sqlite3_trace_v2. For SQLITE_TRACE_PROFILE, x points to the statement's
// elapsed nanoseconds, which are summed into the global statementNs. Being one global, the sum is
// only meaningful while a single connection is traced.
int profile(unsigned type, void*, void*, void* x)
{
    if (type == SQLITE_TRACE_PROFILE)
        statementNs += *static_cast<const sqlite3_int64*>(x);
    return 0;
}

// Numbering starts at first, so consecutive batches continue one sequence. For example, i=2049
// gives name f49 in folder d40, and names repeat every 50 documents. Sizes cycle through 14, 15
// and 16. Modified times differ by one millisecond per document.
QList<QSharedPointer<Document>> makeDocuments(int count, qulonglong folderId, int first)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<QSharedPointer<Document>> documents;
    documents.reserve(count);
    for (int i = first; i < first + count; ++i) {
        const QString name = QStringLiteral("f%1").arg(i % 50);
        const QString path = QStringLiteral("/tmp/vaj-bench/tree/a/d%1/%2.pdf").arg(i / 50).arg(name);
        auto document = QSharedPointer<Document>::create();
        document->setName(name);
        document->setFileName(name);
        document->setFileExtension(QStringLiteral("pdf"));
        const QDateTime modified = QDateTime::fromMSecsSinceEpoch(1700000000000LL + i, Qt::UTC);
        document->setFileModified(modified);
        document->setFileCreated(modified);
        document->setDocumentDate(modified);
        document->setFileSize(qint64(14 + i % 3));
        document->setSourcePath(path);
        document->setBlobUrl(QUrl::fromLocalFile(path));
        document->setImportDate(now);
        document->setDownloaded(now);
        document->setLastAccess(now);
        document->setFolderId(QVariant(folderId));
        documents.append(document);
    }
    return documents;
}

// A total below zero marks a failed run; main stops with exit code 1 when it sees one.
struct Figures
{
    double total = -1; // s
    double inSql = 0; // s
    int pages = 0; // pages written to the log, the same in every run
};

// Each call uses its own folder db<serial>, so every variant starts from a freshly migrated
// database. The order is: apply the variant's SQL, add one folder, attach the profiler, and zero
// the page counter. Then the documents are built, and only the addDocuments loop is timed.
// Afterwards the page counter is read and tracing is turned off.
Figures run(const Variant& variant, const QString& base, int documents, int batch, int serial)
{
    Figures figures;
    const QString folder = QStringLiteral("%1/db%2").arg(base).arg(serial);
    QDir().mkpath(folder);
    auto setup = vaj::datasource::openDatabase(folder, QStringLiteral("rows%1").arg(serial));
    if (!setup) {
        out << "cannot open the database: " << setup.errorString() << "\n";
        return figures;
    }
    qulonglong folderId = 0;
    {
        const auto db = setup.value()->connection("bench");
        QSqlQuery query(*db);
        // The first failing statement aborts the run and returns total -1. A later statement would
        // otherwise act on a schema that was only partly changed.
        for (const QString& sql : variant.sql) {
            if (!query.exec(sql)) {
                out << sql << ": " << query.lastError().text() << "\n";
                return figures;
            }
        }
        query.exec(QStringLiteral(
            "INSERT INTO [Folders]([name], [fullPath], [deleted]) VALUES('d', '/tmp/vaj-bench', 0)"));
        // All documents point to this folder id, so the folder-id columns and indexes hold a real
        // value.
        folderId = query.lastInsertId().toULongLong();
        // QSqlDriver::handle returns a QVariant holding the sqlite3 pointer; data() gives a
        // pointer to that stored pointer.
        auto* handle = *static_cast<sqlite3* const*>(db->driver()->handle().data());
        sqlite3_trace_v2(handle, SQLITE_TRACE_PROFILE, profile, nullptr);
        int current = 0;
        int highest = 0;
        // The last argument 1 resets the cache-write counter, so the count read later covers only
        // the adding of documents, not the migrations or the variant's SQL.
        sqlite3_db_status(handle, SQLITE_DBSTATUS_CACHE_WRITE, &current, &highest, 1);
    }
    {
        DomainModelImpl model { vaj::core::logging::LoggerPtr() };
        model.setDbConnectionProvider(setup.value().data());
        QList<QList<QSharedPointer<Document>>> batches;
        // The documents are made before the timer starts, so building them is not counted. With
        // 20000 documents and batch 2048, this gives nine batches of 2048 and a last one of 1568.
        for (int first = 0; first < documents; first += batch)
            batches.append(makeDocuments(qMin(batch, documents - first), folderId, first));
        Parameters parameters;
        parameters.noHistory = variant.history ? 0 : 1;
        // Cleared here, just before timing, so the folder insert and the variant's SQL do not
        // count.
        statementNs = 0;
        const qint64 start = threadNs();
        for (auto& list : batches) {
            if (!model.addDocuments(list, parameters)) {
                out << variant.label << ": addDocuments failed\n";
                return figures;
            }
        }
        figures.total = (threadNs() - start) / 1e9;
        figures.inSql = statementNs / 1e9;
        model.shutdown();
    }
    {
        const auto db = setup.value()->connection("bench");
        auto* handle = *static_cast<sqlite3* const*>(db->driver()->handle().data());
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
        int highest = 0;
        // Read with the reset flag 0, so the value is the total of pages written since the reset
        // above.
        sqlite3_db_status(handle, SQLITE_DBSTATUS_CACHE_WRITE, &figures.pages, &highest, 0);
    }
    return figures;
}

// The reference is measured in elapsed time, not thread time. It writes the same path shapes as
// makeDocuments into a four-column table in WAL mode with synchronous NORMAL. Creating the table
// happens before the timer starts.
double bareInserts(const QString& base, int rows)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(base).constData(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE f(id INTEGER PRIMARY KEY, path TEXT, size INTEGER, mtime INTEGER)",
        nullptr, nullptr, nullptr);
    QElapsedTimer timer;
    timer.start();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO f(path, size, mtime) VALUES(?, ?, ?)", -1, &insert, nullptr);
    for (int i = 0; i < rows; ++i) {
        const QByteArray path = "/tmp/vaj-bench/tree/a/d" + QByteArray::number(i / 50) + "/f"
            + QByteArray::number(i % 50) + ".pdf";
        // SQLITE_TRANSIENT makes SQLite copy the text, because path is destroyed at the end of
        // each iteration.
        sqlite3_bind_text(insert, 1, path.constData(), path.size(), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 2, 14);
        sqlite3_bind_int64(insert, 3, 1700000000 + i);
        sqlite3_step(insert);
        // Reset lets the one prepared statement be stepped again with new bindings, without
        // preparing it once per row.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double seconds = timer.nsecsElapsed() / 1e9;
    sqlite3_close(db);
    return seconds;
}

// Seconds become whole milliseconds, right-justified to 6 characters: 0.0123 prints as "    12".
QString ms(double seconds)
{
    return QString::number(seconds * 1000, 'f', 0).rightJustified(6);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int documents = argc > 1 ? atoi(argv[1]) : 20000;
    // Batch size and run count are clamped to at least 1; a batch of 0 would never advance the
    // batching loop in run.
    const int batch = argc > 2 ? qMax(1, atoi(argv[2])) : 2048;
    const int runs = argc > 3 ? qMax(1, atoi(argv[3])) : 3;
    const QString base = qEnvironmentVariableIsSet("VAJ_BENCH_DIR") ? qEnvironmentVariable("VAJ_BENCH_DIR")
                                                                    : QDir::tempPath();
    QTemporaryDir work(base + "/vaj-rows-XXXXXX");
    if (!work.isValid()) {
        out << "no scratch folder under " << base << "\n";
        return 1;
    }
    out << documents << " documents in batches of " << batch << ", best of " << runs
        << " runs; processor time of the adding thread in ms (whole addDocuments / inside SQLite statements "
           "/ "
           "differences to every object), pages written to the log and their difference\n";
    out << "(inside SQLite is elapsed time, which load elsewhere stretches; the pages are the same in every "
           "run)\n";
    // Incremented by every call, including the warm-up round, so no two runs share a database
    // folder.
    int serial = 0;
    // The first databases of a process are slower to fill (the heap still grows, code is cold):
    // one untimed round, so the first variant is not measured on a colder process than the rest.
    const QList<Variant> all = variants();
    for (const Variant& variant : all) {
        if (run(variant, work.path(), documents, batch, serial++).total < 0)
            return 1;
    }
    // Runs go round the variants, so a spell of load elsewhere falls on all of them alike.
    QVector<Figures> best(all.size());
    for (int r = 0; r < runs; ++r) {
        for (int v = 0; v < all.size(); ++v) {
            const Figures f = run(all.at(v), work.path(), documents, batch, serial++);
            if (f.total < 0)
                return 1;
            // Time and in-SQL time are minimised separately, so the two best values can come from
            // different runs. The page count is simply overwritten, since it is the same in every
            // run.
            if (best[v].total < 0 || f.total < best[v].total)
                best[v].total = f.total;
            if (r == 0 || f.inSql < best[v].inSql)
                best[v].inSql = f.inSql;
            best[v].pages = f.pages;
        }
    }
    for (int v = 0; v < all.size(); ++v) {
        // Columns: label, best total, best in-SQL time, both minus the "every object" row, then
        // pages and their difference. The first row's differences are therefore always zero.
        out << QString::fromLatin1(all.at(v).label).leftJustified(44) << ms(best[v].total)
            << ms(best[v].inSql) << "   " << ms(best[v].total - best[0].total)
            << ms(best[v].inSql - best[0].inSql) << QString::number(best[v].pages).rightJustified(9)
            << QString::number(best[v].pages - best[0].pages).rightJustified(7) << "\n";
    }
    out.flush();
    double bare = -1;
    // Each reference run writes a new file bare<r>.db, and the fastest run is kept.
    for (int r = 0; r < runs; ++r) {
        const double b = bareInserts(QStringLiteral("%1/bare%2.db").arg(work.path()).arg(r), documents);
        bare = bare < 0 ? b : std::min(bare, b);
    }
    out << "bare: " << documents << " four-column rows in one prepared transaction: " << ms(bare) << " ms\n";
    return 0;
}
