#include "statementcheck.h"

#include "util/db/util/helper.h"

#include <QSqlError>
#include <QSqlResult>
#include <QVariant>
#include <cstring>
#include <sqlite3.h>

namespace vaj::dbconsole {

namespace {

// Pragmas whose argument names what to read rather than setting a value.
const char* const ReadingPragmas[] = { "table_info", "table_xinfo", "table_list", "index_info", "index_xinfo",
    "index_list", "foreign_key_list", "foreign_key_check", "integrity_check", "quick_check" };

// Filled by authorize during one prepare; a later denied action overwrites the reason of an
// earlier one.
struct Authorization
{
    const char* refusal = nullptr;
};

int authorize(void* context, int action, const char* first, const char* second, const char*, const char*)
{
    auto* authorization = static_cast<Authorization*>(context);
    switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        authorization->refusal = "ATTACH and DETACH";
        break;
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        authorization->refusal = "Transactions";
        break;
    case SQLITE_PRAGMA:
        if (second) {
            bool reading = false;
            for (const char* pragma : ReadingPragmas)
                reading = reading || sqlite3_stricmp(first, pragma) == 0;
            if (!reading)
                authorization->refusal = "PRAGMA statements that set a value";
        }
        break;
    default:
        break;
    }
    // Denied while compiling: some pragmas take effect as they are compiled, before any step.
    return authorization->refusal ? SQLITE_DENY : SQLITE_OK;
}

// The first word of the statement, past blanks and comments, in upper case.
QString firstWord(const char* sql)
{
    const char* p = sql;
    for (;;) {
        // Blanks and comments may alternate, so the loop repeats until neither starts at p.
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f')
            ++p;
        if (p[0] == '-' && p[1] == '-') {
            while (*p && *p != '\n')
                ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            const char* end = std::strstr(p + 2, "*/");
            // An unclosed block comment runs to the end of the text, which leaves an empty word.
            p = end ? end + 2 : p + std::strlen(p);
        } else {
            break;
        }
    }
    const char* start = p;
    while ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z'))
        ++p;
    return QString::fromLatin1(start, int(p - start)).toUpper();
}

sqlite3_stmt* statementOf(const QSqlQuery& query)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    // The type name check returns null for any handle that is not an SQLite statement.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(handle.constData());
}

} // namespace

StatementCheck prepareChecked(QSqlDatabase& db, QSqlQuery& query, const QString& sql)
{
    sqlite3* connection = helper::sqliteHandle(db);
    if (!connection)
        return { StatementCheck::Invalid, QStringLiteral("The database is not SQLite") };
    Authorization authorization;
    // The authorizer sees only the compiling done inside query.prepare.
    sqlite3_set_authorizer(connection, authorize, &authorization);
    const bool prepared = query.prepare(sql);
    // Cleared before any return: the callback points at a stack object, and later statements on
    // the shared connection must not be checked.
    sqlite3_set_authorizer(connection, nullptr, nullptr);
    // Tested before prepared, because a denied action also makes the prepare fail, and the refusal
    // names the cause.
    if (authorization.refusal)
        return { StatementCheck::ChangesConnection, QString::fromLatin1(authorization.refusal) };
    if (!prepared) {
        const QSqlError error = query.lastError();
        return { StatementCheck::Invalid,
            (error.databaseText() + QLatin1Char(' ') + error.driverText()).trimmed() };
    }
    sqlite3_stmt* statement = statementOf(query);
    if (!statement)
        return { StatementCheck::Invalid, QStringLiteral("There is no statement to run") };
    // VACUUM is caught by the first word of the prepared text.
    if (firstWord(sqlite3_sql(statement)) == QLatin1String("VACUUM"))
        return { StatementCheck::ChangesConnection, QStringLiteral("VACUUM") };
    return { sqlite3_stmt_readonly(statement) ? StatementCheck::Read : StatementCheck::Write, QString() };
}

} // namespace vaj::dbconsole
