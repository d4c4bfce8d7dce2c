#include "util/db/util/transaction.h"

#include "util/db/util/helper.h"
#include "util/db/util/statementcache.h"

#include <QSqlQuery>
#include <QVariant>
#include <sqlite3.h>

namespace vaj::helper {

Transaction::Transaction(QSqlDatabase& db, Mode mode)
    : m_db(db)
{
    m_active = exec(mode == Mode::Immediate ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
}

Transaction::~Transaction()
{
    // A failed COMMIT may have ended the transaction already (SQLite rolls back on some errors);
    // a ROLLBACK then would only report an error, so check first.
    if (m_active && connectionInTransaction())
        exec(QStringLiteral("ROLLBACK"));
}

bool Transaction::commit(bool ok)
{
    if (!ok || !m_active)
        return false;
    if (exec(QStringLiteral("COMMIT")))
        m_active = false;
    return !m_active;
}

bool Transaction::exec(const QString& statement)
{
    // Writes run one transaction each, so BEGIN and COMMIT are worth keeping prepared where the
    // connection's owner keeps a statement cache.
    if (const QSharedPointer<QSqlQuery> prepared = StatementCache::sharedPrepared(m_db, statement)) {
        const bool ok = prepared->exec();
        m_lastError = ok ? QSqlError() : prepared->lastError();
        return ok;
    }
    QSqlQuery query(m_db);
    const bool ok = query.exec(statement);
    m_lastError = ok ? QSqlError() : query.lastError();
    return ok;
}

bool Transaction::connectionInTransaction() const
{
    if (sqlite3* native = sqliteHandle(m_db))
        return sqlite3_get_autocommit(native) == 0;
    return true; // cannot tell: roll back as the guard began it
}

} // namespace vaj::helper
