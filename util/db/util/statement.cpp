#include "util/db/util/statement.h"

#include "util/db/util/helper.h"
#include "util/db/util/statementcache.h"

#include <QSqlError>

namespace vaj::helper {

bool isBusyCode(int code)
{
    // Extended codes (SQLITE_BUSY_SNAPSHOT and friends) keep the primary code in the low byte.
    return (code & 0xff) == 5 || (code & 0xff) == 6;
}

Statement::Statement(const QSqlDatabase& db, const QString& sql, StatementCache* cache)
    : m_db(db)
    , m_sql(sql)
    , m_cache(cache)
{
}

util::Failure Statement::failed(const QString& context, const QSqlError& error) const
{
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    return util::failure(context + QStringLiteral(": ") + error.text(), numeric ? code : 0);
}

util::Result<> Statement::exec(const QString& context, const QVariantList& values)
{
    if (!m_query) {
        if (m_cache)
            m_query = m_cache->prepared(m_sql);
        if (!m_query) {
            // Uncached, or the cache could not prepare it: prepared here, so its error is at hand.
            QSharedPointer<QSqlQuery> query(new QSqlQuery(m_db));
            query->setForwardOnly(true);
            if (!query->prepare(m_sql))
                return failed(context, query->lastError());
            m_query = query;
        }
    }
    int position = 0;
    for (const QVariant& value : values)
        m_query->bindValue(position++, dbValue(value));
    if (!m_query->exec()) {
        const util::Failure failure = failed(context, m_query->lastError());
        m_query->finish();
        return failure;
    }
    return {};
}

util::Result<> Statement::run(const QString& context, const QVariantList& values)
{
    util::Result<> done = exec(context, values);
    if (done)
        m_query->finish();
    return done;
}

template <typename T, typename Read>
util::Result<T> Statement::execThen(const QString& context, const QVariantList& values, Read read)
{
    const util::Result<> done = exec(context, values);
    if (!done)
        return util::failure(done.errorString(), done.errorCode());
    T value = read(*m_query);
    m_query->finish();
    return value;
}

util::Result<int> Statement::rowsAffected(const QString& context, const QVariantList& values)
{
    return execThen<int>(context, values, [](const QSqlQuery& query) { return query.numRowsAffected(); });
}

util::Result<qint64> Statement::insertedId(const QString& context, const QVariantList& values)
{
    return execThen<qint64>(
        context, values, [](const QSqlQuery& query) { return query.lastInsertId().toLongLong(); });
}

util::Result<std::optional<QVariant>> Statement::value(const QString& context, const QVariantList& values)
{
    return execThen<std::optional<QVariant>>(context, values, [](QSqlQuery& query) {
        std::optional<QVariant> found;
        if (query.next()) {
            // The driver reports NULL as a null value of the column's type; callers test for "no value".
            const QVariant column = query.value(0);
            found = column.isNull() ? QVariant() : column;
        }
        return found;
    });
}

util::Result<> Statement::forEachRow(const QString& context, const QVariantList& values,
    const std::function<void(const QSqlQuery& row)>& readRow)
{
    util::Result<> done = exec(context, values);
    if (!done)
        return done;
    while (m_query->next())
        readRow(*m_query);
    // A step that fails half-way ends the rows like the last one does; only the error tells them apart.
    const QSqlError error = m_query->lastError();
    m_query->finish();
    if (error.isValid())
        return failed(context, error);
    return done;
}

} // namespace vaj::helper
