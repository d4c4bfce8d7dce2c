// 10,000 documents added one call each through the domain-model service (one transaction with its
// history row per document), against the same rows written through the SQLite C API with
// statements prepared once and one transaction per document, on the same schema.
#include "bench/durability.h"
#include "model/document.h"
#include "plugins/vaj.core.datasource/databasesetup.h"
#include "plugins/vaj.core.domainModel/domainmodelimpl.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <sqlite3.h>

using namespace vaj::model;

namespace {

// Each sample file is created and then closed, and the writer pauses for 2 ms after every 1,000th
// file (i = 999, 1999, …), which gives 50 bursts.
constexpr int DocumentCount = 10000;
constexpr int BatchSize = 500;

struct Sample
{
    QString name;
    QString path;
    qint64 modified;
    qint64 size;
};

Sample sample(int i, const QString& folder)
{
    // The number is zero-padded to five digits, so i = 42 gives "document-00042" with path
    // folder/document-00042.pdf, a modified time 42,000 ms past the base and size 10,042. Both
    // sides get identical rows for identical indices.
    const QString name = QStringLiteral("document-%1").arg(i, 5, 10, QLatin1Char('0'));
    return { name, folder + '/' + name + ".pdf", 1700000000000LL + i * 1000LL, 10000 + i };
}

// Adds documents [first, last) through the service; the elapsed nanoseconds, or -1 on failure.
qint64 addThroughService(DomainModelImpl& model, const QString& folder, int first, int last)
{
    // The issuer is set once and shared by every call; the raw side writes the same 'bench' issuer
    // into its history rows.
    Parameters parameters;
    parameters.issuer = "bench";
    QElapsedTimer timer;
    timer.start();
    for (int i = first; i < last; ++i) {
        const Sample s = sample(i, folder);
        Document document;
        document.setName(s.name);
        document.setFileName(s.name);
        document.setFileExtension("pdf");
        document.setSourcePath(s.path);
        document.setBlobUrl(QUrl::fromLocalFile(s.path));
        document.setFileModified(QDateTime::fromMSecsSinceEpoch(s.modified, Qt::UTC));
        document.setDocumentDate(document.fileModified());
        document.setFileSize(s.size);
        // The import date is read per document inside the timed loop, as the raw side reads its
        // "now" per row, so both pay for the clock alike.
        document.setImportDate(QDateTime::currentDateTimeUtc());
        if (!model.addDocument(document, parameters)) {
            qCritical("service: document %d failed", i);
            return -1;
        }
    }
    return timer.nsecsElapsed();
}

bool step(sqlite3* db, sqlite3_stmt* statement)
{
    // The statement is reset whatever the result, so the same prepared statement can be stepped
    // again on the next row; bindings survive the reset, which is why addOne rebinds every
    // parameter each time.
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE)
        qCritical("raw: %s", sqlite3_errmsg(db));
    // BEGIN, COMMIT and both INSERTs finish with SQLITE_DONE on success, so that is the only
    // result treated as success.
    return rc == SQLITE_DONE;
}

// The same rows through the C API, statements prepared once.
class RawWriter
{
public:
    explicit RawWriter(sqlite3* db)
        : m_db(db)
    {
        // Fixed columns are written as literals; the ten placeholders are numbered in the order
        // they appear in the VALUES list, which addOne's bind calls follow.
        sqlite3_prepare_v2(db,
            "INSERT INTO [Documents] ([name], [language], [fileName], [fileExtension], [documentDate], "
            "[importDate], "
            "[fileModified], [fileSize], [type], [keloKitStatus], [trashed], [duplicate], [encrypted], "
            "[downloaded], "
            "[blobUrl], [sourcePath], [flag], [lastAccess]) VALUES (?, 'und', ?, 'pdf', ?, ?, ?, ?, "
            "'unprocessed', 0, 0, 0, 0, ?, ?, ?, 0, ?)",
            -1, &m_insertDocument, nullptr);
        sqlite3_prepare_v2(db,
            "INSERT INTO [HistoryEvents] ([type], [timestamp], [documentId], [tagId], [folderId], "
            "[changeData], [synced], [issuer]) "
            "VALUES ('document/create', ?, ?, 0, 0, ?, 0, 'bench')",
            -1, &m_insertEvent, nullptr);
        sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &m_begin, nullptr);
        sqlite3_prepare_v2(db, "COMMIT", -1, &m_commit, nullptr);
    }
    // Finalizing a statement that failed to prepare and stayed null is a no-op in SQLite, so the
    // destructor need not check.
    ~RawWriter()
    {
        for (sqlite3_stmt* statement : { m_insertDocument, m_insertEvent, m_begin, m_commit })
            sqlite3_finalize(statement);
    }
    // Callers must check this before add, because the constructor does not report a failed
    // prepare.
    bool isReady() const { return m_insertDocument && m_insertEvent && m_begin && m_commit; }

    // Returns the nanoseconds for documents [first, last), or -1 as soon as one row fails,
    // matching addThroughService so main can treat both alike.
    qint64 add(const QString& folder, int first, int last)
    {
        QElapsedTimer timer;
        timer.start();
        for (int i = first; i < last; ++i) {
            if (!addOne(sample(i, folder)))
                return -1;
        }
        return timer.nsecsElapsed();
    }

private:
    static QByteArray isoTime(qint64 msecs)
    {
        // The timestamp is returned already wrapped in double quotes, as a JSON string value, with
        // milliseconds kept.
        return '"' + QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC).toString(Qt::ISODateWithMs).toUtf8()
            + '"';
    }

    static QByteArray quoted(const QByteArray& text) { return '"' + text + '"'; }

    // The same "document/create" change data the service records: every property of the row,
    // keys in order, compact.
    static QByteArray createChangeData(qint64 id, const Sample& s, const QByteArray& url, qint64 now)
    {
        const QByteArray name = quoted(s.name.toUtf8());
        QByteArray data;
        data.reserve(1024);
        data += "{\"author\":\"\",\"blobUrl\":" + quoted(url) + ",\"deletedAt\":null,\"description\":\"\"";
        data += ",\"documentDate\":" + isoTime(s.modified) + ",\"downloadFailed\":null,\"downloaded\":null";
        data += ",\"duplicate\":false,\"encrypted\":false,\"fileCreated\":null,\"fileExtension\":\"pdf\"";
        data += ",\"fileModified\":" + isoTime(s.modified) + ",\"fileName\":" + name;
        data += ",\"fileSize\":" + QByteArray::number(s.size) + ",\"flag\":0,\"folderId\":null,\"hash\":\"\"";
        data += ",\"id\":" + QByteArray::number(id) + ",\"importDate\":" + isoTime(now)
            + ",\"keloKitStatus\":0";
        data += ",\"language\":\"und\",\"lastAccess\":" + isoTime(now) + ",\"name\":" + name;
        data += ",\"objectName\":\"\",\"origin\":\"\",\"pageCount\":null,\"sourcePath\":"
            + quoted(s.path.toUtf8());
        data += ",\"trashed\":false,\"type\":\"unprocessed\"}";
        return data;
    }

    // One transaction per document: BEGIN IMMEDIATE, the document row, its history row, COMMIT, as
    // the service does per addDocument call.
    bool addOne(const Sample& s)
    {
        const QByteArray name = s.name.toUtf8();
        const QByteArray path = s.path.toUtf8();
        const QByteArray url = QUrl::fromLocalFile(s.path).toString().toUtf8();
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (!step(m_db, m_begin))
            return false;
        // SQLITE_STATIC is enough here because name, path, url and changeData outlive the step
        // that reads them.
        sqlite3_bind_text(m_insertDocument, 1, name.constData(), name.size(), SQLITE_STATIC);
        sqlite3_bind_text(m_insertDocument, 2, name.constData(), name.size(), SQLITE_STATIC);
        // Dates are bound as integer milliseconds since the epoch, while the change data carries
        // the same instants as ISO text.
        sqlite3_bind_int64(m_insertDocument, 3, s.modified);
        sqlite3_bind_int64(m_insertDocument, 4, now);
        sqlite3_bind_int64(m_insertDocument, 5, s.modified);
        sqlite3_bind_int64(m_insertDocument, 6, s.size);
        sqlite3_bind_int64(m_insertDocument, 7, now);
        sqlite3_bind_text(m_insertDocument, 8, url.constData(), url.size(), SQLITE_STATIC);
        sqlite3_bind_text(m_insertDocument, 9, path.constData(), path.size(), SQLITE_STATIC);
        sqlite3_bind_int64(m_insertDocument, 10, now);
        if (!step(m_db, m_insertDocument))
            return false;
        // The rowid of the document just inserted becomes both the event's documentId and the "id"
        // key in its change data.
        const qint64 id = sqlite3_last_insert_rowid(m_db);
        const QByteArray changeData = createChangeData(id, s, url, now);
        sqlite3_bind_int64(m_insertEvent, 1, now);
        sqlite3_bind_int64(m_insertEvent, 2, id);
        sqlite3_bind_text(m_insertEvent, 3, changeData.constData(), changeData.size(), SQLITE_STATIC);
        // The commit runs only if the history insert succeeded.
        return step(m_db, m_insertEvent) && step(m_db, m_commit);
    }

    sqlite3* m_db;
    sqlite3_stmt* m_insertDocument = nullptr;
    sqlite3_stmt* m_insertEvent = nullptr;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    // Each side gets its own temporary folder and database, so neither side's rows, indexes or
    // files slow the other.
    QTemporaryDir serviceDir;
    QTemporaryDir rawDir;
    auto serviceDb = vaj::datasource::openDatabase(serviceDir.path(), "bench-service");
    auto rawDb = vaj::datasource::openDatabase(rawDir.path(), "bench-raw");
    if (!serviceDb || !rawDb) {
        out << "cannot open the databases: " << serviceDb.errorString() << rawDb.errorString() << "\n";
        return 1;
    }
    // Both sides run in alternating batches, so that disk and machine noise fall on both alike.
    DomainModelImpl model({});
    model.setDbConnectionProvider(serviceDb.value().data());
    QString serviceSettings;
    {
        // The service's handle lives only in this block, long enough to read its settings.
        auto handle = serviceDb.value()->connection("bench");
        serviceSettings = durability(*handle);
    }
    // This handle stays alive through the whole loop because the writer uses the sqlite3 pointer
    // behind it.
    auto rawHandle = rawDb.value()->connection("bench");
    // Both sides run on connections the datasource set up, so they must commit alike.
    const QString rawSettings = durability(*rawHandle);
    out << QStringLiteral("journal/synchronous: service %1, raw %2\n").arg(serviceSettings, rawSettings);
    if (serviceSettings != rawSettings) {
        out << "the two connections differ in their settings\n";
        return 1;
    }
    // With the SQLite driver the handle is a QVariant holding a sqlite3*, so data() points at that
    // pointer and is dereferenced once.
    RawWriter writer(*static_cast<sqlite3**>(rawHandle->driver()->handle().data()));
    if (!writer.isReady()) {
        out << "cannot prepare the raw statements\n";
        return 1;
    }
    qint64 rawNsecs = 0;
    qint64 serviceNsecs = 0;
    // 20 batches of 500, raw first then service within each batch; a failure on either side ends
    // the run with 1.
    for (int first = 0; first < DocumentCount; first += BatchSize) {
        const qint64 rawBatch = writer.add(rawDir.path(), first, first + BatchSize);
        const qint64 serviceBatch = addThroughService(model, serviceDir.path(), first, first + BatchSize);
        if (rawBatch < 0 || serviceBatch < 0)
            return 1;
        rawNsecs += rawBatch;
        serviceNsecs += serviceBatch;
    }
    // Shutdown happens after timing stops, so its cost is not counted.
    model.shutdown();
    // Throughput is documents over summed seconds: 10,000 documents in 2.5e9 ns gives 4,000
    // documents/s.
    const double raw = DocumentCount / (rawNsecs / 1e9);
    const double service = DocumentCount / (serviceNsecs / 1e9);
    out << QStringLiteral("raw C API:      %1 documents/s\n").arg(raw, 0, 'f', 0);
    out << QStringLiteral("domain model:   %1 documents/s\n").arg(service, 0, 'f', 0);
    // The ratio is service over raw, so 0.5 means the service runs at half the raw rate; it prints
    // 0 if the raw rate is 0.
    out << QStringLiteral("ratio:          %1 (goal: at least 0.5)\n")
               .arg(raw > 0 ? service / raw : 0, 0, 'f', 2);
    return 0;
}
