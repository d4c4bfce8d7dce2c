#pragma once

#include "util/result/result.h"

#include <QSqlDatabase>
#include <QString>

// The statements of the connection provider and the schema's version table: the data source's
// own SQL, apart from the migration steps (migrations.cpp and sql/).
namespace vaj::datasource::queries {

// Read by the checkpoint connection through the C interface too.
inline constexpr char readJournalModeSql[] = "PRAGMA main.journal_mode";

// SQLite opens lazily: reading the schema reports garbage, a truncated or a read-only file.
util::Result<> probeMainDatabase(QSqlDatabase& db);
util::Result<> attachProvisioned(QSqlDatabase& db, const QString& provisionedPath);
util::Result<> configureConnection(QSqlDatabase& db);
// The journal mode the database then has (lower case), or the reason it could not be read.
util::Result<QString> requestWriteAheadLog(QSqlDatabase& db);
util::Result<> relaxSynchronousForWriteAheadLog(QSqlDatabase& db);
bool isWriteAheadLogged(QSqlDatabase& db);
util::Result<> backUpInto(QSqlDatabase& db, const QString& path);
// Empties the search's work tables in one transaction.
util::Result<> clearSearchWorkTables(QSqlDatabase& db);

// The version table: one row per applied migration step.
bool hasVersionTable(QSqlDatabase& db);
bool createVersionTable(QSqlDatabase& db);
int countVersionRows(QSqlDatabase& db); // -1 on failure
bool insertVersion(QSqlDatabase& db, const QString& comment, qint64 createdAtMs);

// Opens the file read-only and looks for the shipped company table.
bool fileHasCompaniesTable(const QString& file);

} // namespace vaj::datasource::queries
