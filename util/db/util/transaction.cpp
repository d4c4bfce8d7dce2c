#include "util/db/util/transaction.h"

#include "util/db/util/helper.h"
#include "util/db/util/statementcache.h"

#include <QSqlQuery>
#include <QVariant>
#include <sqlite3.h>

namespace vaj::helper {

Transaction::Transaction(QSqlDatabase& db, Mode mode, StatementCache* cache)
    : m_db(db)
    , m_cache(cache)
{
    Q_ASSERT_X(!cache || cache->database().driver() == db.driver(), "transaction.cpp",
        "the statement cache belongs to another connection");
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
    if (m_cache) {
        if (const QSharedPointer<QSqlQuery> prepared = m_cache->prepared(statement)) {
            const bool ok = prepared->exec();
            m_lastError = ok ? QSqlError() : prepared->lastError();
            return ok;
        }
    }
    QSqlQuery query(m_db);
    const bool ok = query.exec(statement);
    m_lastError = ok ? QSqlError() : query.lastError();
    return ok;
}

bool Transaction::connectionInTransaction() const
{
    // Cannot tell without the native handle: roll back as the guard began it.
    return !sqliteHandle(m_db) || hasOpenTransaction(m_db);
}

Savepoint::Savepoint(QSqlDatabase& db, const char* name)
    : m_db(db)
    , m_name(QString::fromLatin1(name))
{
    // The name is a fixed identifier of our code (a literal at each use), never outside input.
    m_active = exec(QStringLiteral("SAVEPOINT [%1]").arg(m_name));
}

Savepoint::~Savepoint()
{
    if (m_active)
        release(false);
}

bool Savepoint::release(bool ok)
{
    if (!m_active)
        return false;
    m_active = false;
    bool clean = true;
    if (!ok)
        clean = exec(QStringLiteral("ROLLBACK TO [%1]").arg(m_name));
    // RELEASE also ends a rolled-back savepoint, which otherwise stays on the stack.
    const bool released = exec(QStringLiteral("RELEASE [%1]").arg(m_name));
    return ok && clean && released;
}

bool Savepoint::exec(const QString& statement)
{
    QSqlQuery query(m_db);
    const bool ok = query.exec(statement);
    if (!ok)
        m_lastError = query.lastError();
    return ok;
}

} // namespace vaj::helper
