#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

namespace vaj::helper {

class StatementCache;

// Guard of one transaction on a connection the caller holds. It rolls back only a transaction
// it began itself: when BEGIN fails (for example because another transaction is already open on
// the connection) the guard stays inactive and leaves that transaction alone.
class Transaction
{
public:
    // Immediate (BEGIN IMMEDIATE) takes the write lock at once, so a busy database fails at the
    // start and never half-way through the work; Deferred (BEGIN) is for transactions that only read.
    enum class Mode { Immediate, Deferred };

    // cache: the statement cache the connection's owner keeps for exactly this connection, so
    // that BEGIN and COMMIT are prepared once; without one they are prepared each time.
    explicit Transaction(QSqlDatabase& db, Mode mode = Mode::Immediate, StatementCache* cache = nullptr);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // ok false: returns false at once, the transaction stays open (rolled back at destruction).
    // Otherwise executes COMMIT and returns whether it succeeded.
    bool commit(bool ok = true);
    // Whether the guard began a transaction that is not yet committed.
    bool isActive() const { return m_active; }
    // The error of the last statement the guard executed; no error when it succeeded.
    const QSqlError& lastError() const { return m_lastError; }

private:
    bool exec(const QString& statement);
    bool connectionInTransaction() const;

    QSqlDatabase& m_db;
    StatementCache* m_cache;
    bool m_active = false;
    QSqlError m_lastError;
};

// Guard of one savepoint inside a transaction that somebody else holds: a step that fails
// undoes its own work without ending the outer transaction. Released (kept) by release(true);
// rolled back to and released by release(false) or at destruction.
class Savepoint
{
public:
    // name must be a fixed identifier of the caller, never outside text.
    Savepoint(QSqlDatabase& db, const char* name);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    // Whether SAVEPOINT succeeded; when not, nothing is undone or released later.
    bool isActive() const { return m_active; }
    // ok true keeps the work, false undoes it; returns ok when the savepoint ended cleanly.
    bool release(bool ok);
    const QSqlError& lastError() const { return m_lastError; }

private:
    bool exec(const QString& statement);

    QSqlDatabase& m_db;
    QString m_name;
    bool m_active = false;
    QSqlError m_lastError;
};

} // namespace vaj::helper
