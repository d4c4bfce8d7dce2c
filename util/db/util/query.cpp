/*
 * Query gathers SQL text and positional values step by step, and every run goes through perform,
 * which keeps one Statement and prepares a new one only when the text has changed. A column
 * refused by orderBy is kept in m_refused and returned as the failure of any later run, so that
 * statement never reaches the database. The reading calls (value, forEachRow) call done when they
 * finish, so a cached statement is released. count wraps the current text in a second Query that
 * shares the values and the refusal.
 */
#include "util/db/util/query.h"

#include "util/db/util/dbutillog.h"

#include <QRegularExpression>

namespace vaj::helper {

Query::Query(const QSqlDatabase& db, const QString& sql, std::function<void()> onBusy, StatementCache* cache)
    : m_db(db)
    , m_sql(sql)
    , m_onBusy(std::move(onBusy))
    , m_cache(cache)
{
}

Query& Query::bind(const QVariant& value)
{
    // Values are kept in the order given and must match the "?" placeholders of the text; values()
    // appends the limit count after all of them.
    m_values << value;
    return *this;
}

Query& Query::where(const QString& condition)
{
    // Each call appends its own " where " keyword, so several conditions must be joined by the
    // caller into one string.
    m_sql += QStringLiteral(" where ") + condition;
    return *this;
}

// Only "[Table].[column]" of a table or view that has the column: the name goes into the
// statement text, so nothing else may pass.
static bool isKnownColumn(const QSqlDatabase& db, const QString& column)
{
    // Both names must be bracketed plain identifiers: "[Track].[title]" matches with captures
    // Track and title, while anything with spaces, quotes or other characters fails.
    static const QRegularExpression shape(
        QStringLiteral("^\\[([A-Za-z_][A-Za-z0-9_]*)\\]\\.\\[([A-Za-z_][A-Za-z0-9_]*)\\]$"));
    const QRegularExpressionMatch match = shape.match(column);
    if (!match.hasMatch())
        return false;
    const QString table = match.captured(1);
    // AllTables includes views, and the table name is compared without regard to case.
    const QStringList tables = db.tables(QSql::AllTables);
    if (!tables.contains(table, Qt::CaseInsensitive))
        return false;
    return db.record(table).indexOf(match.captured(2)) >= 0;
}

Query& Query::orderBy(const QString& column, bool descending)
{
    // On refusal the text is left unchanged, and the stored message makes perform fail later.
    if (!isKnownColumn(m_db, column)) {
        m_refused = QStringLiteral("Query::orderBy: refused column %1").arg(column);
        qCCritical(lcDbUtil, "%s", m_refused.toUtf8().constData());
        return *this;
    }
    m_sql += QStringLiteral(" ORDER BY ") + column
        + (descending ? QStringLiteral(" DESC ") : QStringLiteral(" ASC "));
    return *this;
}

Query& Query::limit(qint64 count)
{
    // The count is kept apart from m_sql, so values bound after limit() still come before it in
    // values().
    m_limit = QVariant(count);
    return *this;
}

QString Query::statementText() const
{
    return m_limit.isValid() ? m_sql + QStringLiteral(" LIMIT ?") : m_sql;
}

QVariantList Query::values() const
{
    QVariantList all = m_values;
    if (m_limit.isValid())
        all << m_limit;
    return all;
}

template <typename T, typename Run> util::Result<T> Query::perform(const QString& context, bool log, Run run)
{
    // A refused query never runs; its refusal was logged when it was built.
    if (!m_refused.isEmpty())
        return util::failure(m_refused);
    const QString text = statementText();
    // Comparing texts matters because a where() or limit() added after a run changes the text, and
    // the old prepared statement would no longer match the values.
    if (!m_statement || m_statement->text() != text)
        m_statement = std::make_unique<Statement>(m_db, text, m_cache);
    util::Result<T> result = run(*m_statement, context, values());
    if (!result) {
        // onBusy is called on a busy failure even when log is false, as it is for exec.
        if (isBusyFailure(result) && m_onBusy)
            m_onBusy();
        if (log)
            qCCritical(lcDbUtil, "%s", result.errorString().toUtf8().constData());
    }
    return result;
}

util::Result<> Query::exec()
{
    return perform<void>(QStringLiteral("Query::exec"), false,
        [](Statement& statement, const QString& context, const QVariantList& values) {
            return statement.run(context, values);
        });
}

util::Result<> Query::run(const QString& context)
{
    return perform<void>(
        context, true, [](Statement& statement, const QString& context, const QVariantList& values) {
            return statement.run(context, values);
        });
}

util::Result<int> Query::rowsAffected(const QString& context)
{
    return perform<int>(
        context, true, [](Statement& statement, const QString& context, const QVariantList& values) {
            return statement.rowsAffected(context, values);
        });
}

void Query::done()
{
    // A cached statement stays out of the cache while its Statement lives.
    if (m_cache)
        m_statement.reset();
}

int Query::count()
{
    // Counted by the database: stepping through the rows would read and keep every one of them.
    Query counting(m_db, QStringLiteral("SELECT count(*) FROM (") + statementText() + QLatin1Char(')'),
        m_onBusy, m_cache);
    counting.m_values = values();
    counting.m_refused = m_refused;
    const util::Result<qulonglong> rows = counting.getSingleValue<qulonglong>(QStringLiteral("Query::count"));
    // Any failure, including a refusal, gives 0.
    return rows ? int(*rows) : 0;
}

util::Result<std::optional<QVariant>> Query::value(const QString& context)
{
    const util::Result<std::optional<QVariant>> found
        = perform<std::optional<QVariant>>(QStringLiteral("Query::getSingleValue: Error for %1").arg(context),
            true, [](Statement& statement, const QString& context, const QVariantList& values) {
                return statement.value(context, values);
            });
    // done runs after the read whether it succeeded or failed.
    done();
    return found;
}

template <> quint16 Query::convertedValue<quint16>(const QVariant& value)
{
    return quint16(value.toUInt());
}

template <> uint Query::convertedValue<uint>(const QVariant& value)
{
    return value.toUInt();
}

template <> qulonglong Query::convertedValue<qulonglong>(const QVariant& value)
{
    // The value is read as signed 64-bit and then taken as unsigned.
    return qulonglong(value.toLongLong());
}

template <> qint64 Query::convertedValue<qint64>(const QVariant& value)
{
    return qint64(value.toLongLong());
}

template <> QString Query::convertedValue<QString>(const QVariant& value)
{
    // A NULL column gives a null QString, not an empty one.
    return value.isNull() ? QString() : value.toString();
}

template <> QUrl Query::convertedValue<QUrl>(const QVariant& value)
{
    return value.isNull() ? QUrl() : QUrl(value.toString());
}

util::Result<> Query::forEachRow(
    const QString& context, const std::function<void(const QSqlQuery& row)>& readRow)
{
    const util::Result<> read = perform<void>(
        context, true, [&readRow](Statement& statement, const QString& context, const QVariantList& values) {
            return statement.forEachRow(context, values, readRow);
        });
    done();
    return read;
}

util::Result<QSqlRecord> Query::record(const QString& context, const QString& table)
{
    QSqlRecord row;
    bool first = true;
    // Every row is still stepped through, but only the first row's record is kept.
    const util::Result<> read = forEachRow(context, table, [&](const QSqlQuery& query) {
        if (first)
            row = query.record();
        first = false;
    });
    // The failure's text and code are passed on, and no rows gives an empty record.
    if (!read)
        return util::failure(read.errorString(), read.errorCode());
    return row;
}

} // namespace vaj::helper
