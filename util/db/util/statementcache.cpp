#include "util/db/util/statementcache.h"

#include "util/db/util/helper.h"


namespace vaj::helper {

struct StatementCache::Entry
{
    explicit Entry(const QSqlDatabase& db)
        : query(db)
    {
    }
    QSqlQuery query;
    bool inUse = false;
};

StatementCache::StatementCache(const QSqlDatabase& db)
    : m_db(db)
{
}

StatementCache::~StatementCache() = default;

static QSharedPointer<QSqlQuery> prepareFresh(const QSqlDatabase& db, const QString& sql, bool report)
{
    QSharedPointer<QSqlQuery> query(new QSqlQuery(db));
    if (!query->prepare(sql)) {
        criticalIf(report, *query, QStringLiteral("Could not prepare statement: %1").arg(sql));
        return {};
    }
    return query;
}

QSharedPointer<QSqlQuery> StatementCache::prepared(const QString& sql)
{
    return take(sql, true);
}

QSharedPointer<QSqlQuery> StatementCache::take(const QString& sql, bool report)
{
    std::shared_ptr<Entry> entry = m_entries.value(sql);
    if (entry && entry->inUse)
        return prepareFresh(m_db, sql, report);
    if (!entry) {
        entry = std::make_shared<Entry>(m_db);
        if (!entry->query.prepare(sql)) {
            criticalIf(report, entry->query, QStringLiteral("Could not prepare statement: %1").arg(sql));
            return {};
        }
        m_entries.insert(sql, entry);
    }
    entry->inUse = true;
    // The deleter keeps the entry alive and resets the statement, so it holds no read lock
    // and no stale bindings between uses.
    return QSharedPointer<QSqlQuery>(&entry->query, [entry](QSqlQuery* query) {
        query->finish();
        entry->inUse = false;
    });
}

void StatementCache::clear()
{
    m_entries.clear();
}

QSharedPointer<QSqlQuery> prepareStatement(const QSqlDatabase& db, const QString& sql, StatementCache* cache)
{
    return cache ? cache->prepared(sql) : prepareFresh(db, sql, true);
}

} // namespace vaj::helper
