#include "plugins/vaj.core.datasource/connectionqueries.h"

#include "util/db/util/helper.h"
#include "util/db/util/transaction.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <sqlite3.h>

namespace vaj::datasource::queries {

using util::failure;

namespace {

// One statement with one bound value: file names never become SQL text.
bool execWith(QSqlQuery& query, const QString& sql, const QVariant& value)
{
    if (!query.prepare(sql))
        return false;
    query.addBindValue(value);
    return query.exec();
}

} // namespace

util::Result<> probeMainDatabase(QSqlDatabase& db)
{
    QSqlQuery probe(db);
    const bool read = probe.exec(QStringLiteral("SELECT count(*) FROM [main].[sqlite_master]"));
    const QString error = probe.lastError().text();
    probe.finish();
    if (!read)
        return failure(error);
    sqlite3* native = vaj::helper::sqliteHandle(db);
    if (native && sqlite3_db_readonly(native, "main") == 1)
        return failure(QStringLiteral("opened read-only"));
    return {};
}

util::Result<> attachProvisioned(QSqlDatabase& db, const QString& provisionedPath)
{
    QSqlQuery query(db);
    if (!execWith(query, QStringLiteral("ATTACH ? AS provisioned"), provisionedPath))
        return failure(query.lastError().text());
    return {};
}

util::Result<> configureConnection(QSqlDatabase& db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA foreign_keys = ON"))
        || !query.exec(QStringLiteral("PRAGMA recursive_triggers = ON"))
        // Statement journals of the search's many INSERT ... SELECT steps inside one transaction:
        // in memory they cost nothing, as temporary files each one costs a create and a delete.
        || !query.exec(QStringLiteral("PRAGMA temp_store = MEMORY"))
        // Searches and result lists read many pages; mapped, they cost no read call each.
        || !query.exec(QStringLiteral("PRAGMA mmap_size = 268435456"))
        // The pages past the mapping that a search reads again and again (the indexes it checks
        // found documents in, the trigram lists, the work table) stay cached: 64 MB, taken only as
        // they are read. A larger mapping instead costs a first search more: a page fault per
        // page is dearer than reading it. The cache also holds what a write changes, so renaming
        // a folder of 10,000 documents (some 12 MB of rows and index entries) spills nothing.
        || !query.exec(QStringLiteral("PRAGMA cache_size = -65536")))
        return failure(query.lastError().text());
    return {};
}

util::Result<QString> requestWriteAheadLog(QSqlDatabase& db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA main.journal_mode = WAL")) || !query.next())
        return failure(query.lastError().text());
    return query.value(QStringLiteral("journal_mode")).toString().toLower();
}

util::Result<> relaxSynchronousForWriteAheadLog(QSqlDatabase& db)
{
    // Under write-ahead logging NORMAL cannot corrupt the database (a power cut may only undo
    // the last commits) and spares a sync on every commit.
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA main.synchronous = NORMAL")))
        return failure(query.lastError().text());
    return {};
}

bool isWriteAheadLogged(QSqlDatabase& db)
{
    QSqlQuery query(db);
    return query.exec(QLatin1String(readJournalModeSql)) && query.next()
        && query.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
}

util::Result<> backUpInto(QSqlDatabase& db, const QString& path)
{
    QSqlQuery query(db);
    if (!execWith(query, QStringLiteral("VACUUM main INTO ?"), path))
        return failure(query.lastError().text());
    return {};
}

util::Result<> clearSearchWorkTables(QSqlDatabase& db)
{
    vaj::helper::Transaction transaction(db);
    QSqlQuery query(db);
    const bool ok = transaction.isActive() && query.exec(QStringLiteral("DELETE FROM [DocumentSearchResult]"))
        && query.exec(QStringLiteral("DELETE FROM [RootFolderFinder]"));
    if (!transaction.commit(ok))
        return failure(ok ? transaction.lastError().text() : query.lastError().text());
    return {};
}

bool hasVersionTable(QSqlDatabase& db)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral(
               "select count(*) from [sqlite_master] where [type]='table' and [name]='Version'"))
        && query.next() && query.value(0).toInt() > 0;
}

bool createVersionTable(QSqlDatabase& db)
{
    QSqlQuery query(db);
    return query.exec(
        QStringLiteral("create table [Version](  [id]        INTEGER PRIMARY KEY AUTOINCREMENT,  "
                       "[comment]   TEXT,  [createdAt] INTEGER NOT NULL)"));
}

int countVersionRows(QSqlDatabase& db)
{
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("select count(*) as [version] from [Version] order by [id] ASC"))
        || !query.exec())
        return -1;
    return query.next() ? query.value(QStringLiteral("version")).toInt() : 0;
}

bool insertVersion(QSqlDatabase& db, const QString& comment, qint64 createdAtMs)
{
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("insert into [Version] ([comment], [createdAt])values(?, ?)")))
        return false;
    query.addBindValue(comment);
    query.addBindValue(createdAtMs);
    return query.exec();
}

bool fileHasCompaniesTable(const QString& file)
{
    if (!QFileInfo(file).isFile())
        return false;
    sqlite3* db = nullptr;
    bool found = false;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "select 1 from sqlite_master where type='table' and name='Companies'", -1,
                &statement, nullptr)
            == SQLITE_OK) {
            found = sqlite3_step(statement) == SQLITE_ROW;
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return found;
}

} // namespace vaj::datasource::queries
