#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace vaj::dbconsole {

// What running a typed statement would do.
struct StatementCheck
{
    enum Kind {
        Invalid, // it does not prepare; reason holds the error
        Read,
        Write, // it changes data
        ChangesConnection, // it changes the connection every holder shares; never run
    };
    Kind kind = Invalid;
    QString reason;
};

// Prepares sql on query, a query on db, whose lock the caller holds, and tells what running it
// would do. Reading and writing are told apart by SQLite itself (sqlite3_stmt_readonly);
// attaching, detaching, transaction control, a PRAGMA given a value and VACUUM are found by
// SQLite's authorizer while it compiles the statement, and by the statement's first word.
StatementCheck prepareChecked(QSqlDatabase& db, QSqlQuery& query, const QString& sql);

} // namespace vaj::dbconsole
