#pragma once

#include <QSqlDatabase>
#include <QSqlError>

namespace vaj::helper {

// Guard of one transaction on a connection the caller holds. It rolls back only a transaction
// it began itself: when BEGIN fails (for example because another transaction is already open on
// the connection) the guard stays inactive and leaves that transaction alone.
class Transaction
{
public:
    // Immediate (BEGIN IMMEDIATE) takes the write lock at once, so a busy database fails at the
    // start and never half-way through the work; Deferred (BEGIN) is for transactions that only read.
    enum class Mode { Immediate, Deferred };

    explicit Transaction(QSqlDatabase& db, Mode mode = Mode::Immediate);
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
    bool m_active = false;
    QSqlError m_lastError;
};

} // namespace vaj::helper
