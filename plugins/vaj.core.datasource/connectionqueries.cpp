#include "plugins/vaj.core.datasource/connectionqueries.h"

#include "util/db/util/helper.h"
#include "util/db/util/statement.h"
#include "util/db/util/transaction.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QVariant>
#include <sqlite3.h>

namespace vaj::datasource::queries {

using helper::Statement;
using util::failure;

// File names are bound values throughout: they never become SQL text.

util::Result<> probeMainDatabase(QSqlDatabase& db)
{
    const auto read = Statement(db, QStringLiteral("SELECT count(*) FROM [main].[sqlite_master]"))
                          .value(QStringLiteral("Cannot read the schema"));
    if (!read)
        return failure(read.errorString(), read.errorCode());
    sqlite3* native = vaj::helper::sqliteHandle(db);
    if (native && sqlite3_db_readonly(native, "main") == 1)
        return failure(QStringLiteral("opened read-only"));
    return {};
}

util::Result<> attachProvisioned(QSqlDatabase& db, const QString& provisionedPath)
{
    return Statement(db, QStringLiteral("ATTACH ? AS provisioned"))
        .run(QStringLiteral("ATTACH"), { provisionedPath });
}

util::Result<> configureConnection(QSqlDatabase& db)
{
    static const char* const pragmas[] = {
        "PRAGMA foreign_keys = ON",
        "PRAGMA recursive_triggers = ON",
        // Statement journals of the search's many INSERT ... SELECT steps inside one transaction:
        // in memory they cost nothing, as temporary files each one costs a create and a delete.
        "PRAGMA temp_store = MEMORY",
        // Searches and result lists read many pages; mapped, they cost no read call each.
        "PRAGMA mmap_size = 268435456",
        // The pages past the mapping that a search reads again and again (the indexes it checks
        // found documents in, the trigram lists, the work table) stay cached: 64 MB, taken only as
        // they are read. A larger mapping instead costs a first search more: a page fault per
        // page is dearer than reading it. The cache also holds what a write changes, so renaming
        // a folder of 10,000 documents (some 12 MB of rows and index entries) spills nothing.
        "PRAGMA cache_size = -65536",
    };
    for (const char* pragma : pragmas) {
        const QString text = QString::fromLatin1(pragma);
        if (const auto set = Statement(db, text).run(text); !set)
            return set;
    }
    return {};
}

util::Result<QString> requestWriteAheadLog(QSqlDatabase& db)
{
    const QString text = QStringLiteral("PRAGMA main.journal_mode = WAL");
    const auto mode = Statement(db, text).value(text);
    if (!mode)
        return failure(mode.errorString(), mode.errorCode());
    if (!mode->has_value())
        return failure(text + QStringLiteral(": no journal mode returned"));
    return mode->value().toString().toLower();
}

util::Result<> relaxSynchronousForWriteAheadLog(QSqlDatabase& db)
{
    // Under write-ahead logging NORMAL cannot corrupt the database (a power cut may only undo
    // the last commits) and spares a sync on every commit.
    const QString text = QStringLiteral("PRAGMA main.synchronous = NORMAL");
    return Statement(db, text).run(text);
}

bool isWriteAheadLogged(QSqlDatabase& db)
{
    const QString text = QLatin1String(readJournalModeSql);
    const auto mode = Statement(db, text).value(text);
    return mode && mode->has_value()
        && mode->value().toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
}

util::Result<> backUpInto(QSqlDatabase& db, const QString& path)
{
    return Statement(db, QStringLiteral("VACUUM main INTO ?")).run(QStringLiteral("VACUUM INTO"), { path });
}

util::Result<> clearSearchWorkTables(QSqlDatabase& db)
{
    vaj::helper::Transaction transaction(db);
    util::Result<> cleared;
    for (const char* table : { "DocumentSearchResult", "RootFolderFinder" }) {
        if (!transaction.isActive() || !cleared)
            break;
        cleared = Statement(db, QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(table)))
                      .run(QStringLiteral("Cannot empty %1").arg(QLatin1String(table)));
    }
    if (!transaction.commit(transaction.isActive() && cleared)) {
        if (!cleared)
            return cleared;
        const QSqlError& error = transaction.lastError();
        return failure(error.text(), error.nativeErrorCode().toInt());
    }
    return {};
}

bool hasVersionTable(QSqlDatabase& db)
{
    const auto tables = Statement(
        db, QStringLiteral("select count(*) from [sqlite_master] where [type]='table' and [name]='Version'"))
                            .value(QStringLiteral("Cannot look for the version table"));
    return tables && tables->has_value() && tables->value().toInt() > 0;
}

bool createVersionTable(QSqlDatabase& db)
{
    return bool(Statement(db,
        QStringLiteral("create table [Version](  [id]        INTEGER PRIMARY KEY AUTOINCREMENT,  "
                       "[comment]   TEXT,  [createdAt] INTEGER NOT NULL)"))
                    .run(QStringLiteral("Cannot create the version table")));
}

int countVersionRows(QSqlDatabase& db)
{
    const auto rows
        = Statement(db, QStringLiteral("select count(*) as [version] from [Version] order by [id] ASC"))
              .value(QStringLiteral("Cannot count the versions"));
    if (!rows)
        return -1;
    return rows->has_value() ? rows->value().toInt() : 0;
}

bool insertVersion(QSqlDatabase& db, const QString& comment, qint64 createdAtMs)
{
    return bool(Statement(db, QStringLiteral("insert into [Version] ([comment], [createdAt])values(?, ?)"))
                    .run(QStringLiteral("Cannot record the version"), { comment, createdAtMs }));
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
