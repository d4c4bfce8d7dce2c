#include "util/db/util/query.h"

#include "util/db/util/dbutillog.h"
#include "util/db/util/statementcache.h"

#include <QRegularExpression>
#include <QSqlDriver>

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
    m_values << dbValue(value);
    return *this;
}

Query& Query::where(const QString& condition)
{
    m_sql += QStringLiteral(" where ") + condition;
    return *this;
}

// Only "[Table].[column]" of a table or view that has the column: the name goes into the
// statement text, so nothing else may pass.
static bool isKnownColumn(const QSqlDatabase& db, const QString& column)
{
    static const QRegularExpression shape(
        QStringLiteral("^\\[([A-Za-z_][A-Za-z0-9_]*)\\]\\.\\[([A-Za-z_][A-Za-z0-9_]*)\\]$"));
    const QRegularExpressionMatch match = shape.match(column);
    if (!match.hasMatch())
        return false;
    const QString table = match.captured(1);
    const QStringList tables = db.tables(QSql::AllTables);
    if (!tables.contains(table, Qt::CaseInsensitive))
        return false;
    return db.record(table).indexOf(match.captured(2)) >= 0;
}

Query& Query::orderBy(const QString& column, bool descending)
{
    if (!isKnownColumn(m_db, column)) {
        qCCritical(lcDbUtil, "Query::orderBy: refused column %s", column.toUtf8().constData());
        m_invalid = true;
        return *this;
    }
    m_sql += QStringLiteral(" ORDER BY ") + column
        + (descending ? QStringLiteral(" DESC ") : QStringLiteral(" ASC "));
    return *this;
}

Query& Query::limit(qint64 count)
{
    m_limit = QVariant(count);
    return *this;
}

bool Query::ensurePrepared()
{
    if (m_invalid)
        return false;
    const QString text = m_limit.isValid() ? m_sql + QStringLiteral(" LIMIT ?") : m_sql;
    if (m_query && m_preparedSql == text)
        return true;
    m_preparedSql.clear();
    if (m_cache) {
        m_query = m_cache->prepared(text);
    } else {
        m_query.reset(new QSqlQuery(m_db));
        if (!m_query->prepare(text)) {
            criticalIf(true, *m_query, QStringLiteral("cannot prepare select"));
            reportFailure(true);
            m_query.reset();
        }
    }
    if (!m_query)
        return false;
    m_preparedSql = text;
    return true;
}

bool Query::exec()
{
    if (!ensurePrepared())
        return false;
    int position = 0;
    for (const QVariant& value : qAsConst(m_values))
        m_query->bindValue(position++, value);
    if (m_limit.isValid())
        m_query->bindValue(position, m_limit);
    const bool ok = m_query->exec();
    reportFailure(!ok);
    return ok;
}

bool Query::run(const QString& context)
{
    const bool ok = exec();
    if (!ok && m_query)
        criticalIf(true, *m_query, context);
    return ok;
}

bool Query::isBusy() const
{
    return m_query && vaj::helper::isBusy(*m_query);
}

void Query::reportFailure(bool failed)
{
    if (failed && isBusy() && m_onBusy)
        m_onBusy();
}

void Query::done()
{
    if (!m_query)
        return;
    if (m_cache) {
        m_query.reset();
        m_preparedSql.clear();
    } else {
        m_query->finish();
    }
}

int Query::count()
{
    // Counted by the database: stepping through the rows would read and keep every one of them.
    const QString rowsSql = m_limit.isValid() ? m_sql + QStringLiteral(" LIMIT ?") : m_sql;
    Query counting(
        m_db, QStringLiteral("SELECT count(*) FROM (") + rowsSql + QLatin1Char(')'), m_onBusy, m_cache);
    counting.m_values = m_values;
    if (m_limit.isValid())
        counting.m_values << m_limit;
    counting.m_invalid = m_invalid;
    qulonglong rows = 0;
    if (!counting.getSingleValue(rows, QStringLiteral("Query::count")))
        return 0;
    return int(rows);
}

bool Query::getSingleValue(QVariant& out, const QString& context)
{
    const bool ok = exec();
    if (!ok) {
        if (m_query)
            criticalIf(true, *m_query, QStringLiteral("Query::getSingleValue: Error for %1").arg(context));
        return false;
    }
    if (m_query->next()) {
        // The driver reports NULL as a valid null string; callers test for "no value".
        const QVariant value = m_query->value(0);
        out = value.isNull() ? QVariant() : value;
    }
    done();
    return true;
}

namespace {
template <class T, class Convert>
bool singleValue(Query& query, T& out, const QString& context, Convert convert)
{
    QVariant value;
    const bool ok = query.getSingleValue(value, context);
    out = convert(value);
    return ok;
}
} // namespace

bool Query::getSingleValue(quint16& out, const QString& context)
{
    return singleValue(*this, out, context, [](const QVariant& v) { return quint16(v.toUInt()); });
}

bool Query::getSingleValue(uint& out, const QString& context)
{
    return singleValue(*this, out, context, [](const QVariant& v) { return v.toUInt(); });
}

bool Query::getSingleValue(qulonglong& out, const QString& context)
{
    return singleValue(*this, out, context, [](const QVariant& v) { return qulonglong(v.toLongLong()); });
}

bool Query::getSingleValue(qint64& out, const QString& context)
{
    return singleValue(*this, out, context, [](const QVariant& v) { return qint64(v.toLongLong()); });
}

bool Query::getSingleValue(QString& out, const QString& context)
{
    return singleValue(
        *this, out, context, [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); });
}

bool Query::getSingleValue(QUrl& out, const QString& context)
{
    return singleValue(
        *this, out, context, [](const QVariant& v) { return v.isNull() ? QUrl() : QUrl(v.toString()); });
}

bool Query::execForRows(const QString& context, const QString& table)
{
    if (exec())
        return true;
    if (m_query)
        criticalIf(
            true, *m_query, QStringLiteral("Error for '%1', cannot select from %2").arg(context, table));
    return false;
}

QSqlRecord Query::record(const QString& context)
{
    QSqlRecord row;
    if (!execForRows(context, QString()))
        return row;
    if (m_query->next())
        row = m_query->record();
    done();
    return row;
}

} // namespace vaj::helper
