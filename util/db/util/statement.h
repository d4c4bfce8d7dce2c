#pragma once

#include "util/result/result.h"

#include <QSharedPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace vaj::helper {

class StatementCache;

// Whether the code of a failed statement's result is SQLite's busy or locked: the only failures
// worth retrying.
bool isBusyCode(int code);
template <typename T> bool isBusyFailure(const util::Result<T>& result)
{
    return !result && isBusyCode(result.errorCode());
}

// One SQL statement with positional values: prepared once (from the cache when one is given) and
// run as often as wanted, each time with its own values. A failure comes back as
// "<context>: <driver error>" with the driver's native code (SQLite's result code), so callers can
// tell busy from other failures. Nothing is logged here (but for the cache, which reports a text
// it cannot prepare); the caller says what a failure means.
// Values are converted as the helper binds them (dbValue). After each call the statement holds no
// read position, so it never keeps the database locked between calls.
// A statement taken from the cache stays out of it while this object lives, so a nested statement
// of the same text gets a fresh one. Use only on the connection's own thread, while holding the
// connection.
class Statement
{
public:
    Statement(const QSqlDatabase& db, const QString& sql, StatementCache* cache = nullptr);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    util::Result<> run(const QString& context, const QVariantList& values = {});
    // The rows a writing statement changed.
    util::Result<int> rowsAffected(const QString& context, const QVariantList& values = {});
    // The row id an INSERT gave its new row.
    util::Result<qint64> insertedId(const QString& context, const QVariantList& values = {});
    // The first column of the first row: empty when there is no row, a null QVariant for NULL.
    util::Result<std::optional<QVariant>> value(const QString& context, const QVariantList& values = {});
    // Hands every row, in order, to readRow (read its columns with query.value(i)).
    util::Result<> forEachRow(const QString& context, const QVariantList& values,
        const std::function<void(const QSqlQuery& row)>& readRow);
    util::Result<> forEachRow(
        const QString& context, const std::function<void(const QSqlQuery& row)>& readRow)
    {
        return forEachRow(context, {}, readRow);
    }

    const QString& text() const { return m_sql; }

private:
    util::Result<> exec(const QString& context, const QVariantList& values);
    // exec, then the value read makes of the executed statement.
    template <typename T, typename Read>
    util::Result<T> execThen(const QString& context, const QVariantList& values, Read read);
    util::Failure failed(const QString& context, const QSqlError& error) const;

    QSqlDatabase m_db;
    QString m_sql;
    StatementCache* m_cache;
    QSharedPointer<QSqlQuery> m_query;
};

} // namespace vaj::helper
