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

static QSharedPointer<QSqlQuery> prepareFresh(const QSqlDatabase& db, const QString& sql)
{
    QSharedPointer<QSqlQuery> query(new QSqlQuery(db));
    if (!query->prepare(sql)) {
        criticalIf(true, *query, QStringLiteral("Could not prepare statement: %1").arg(sql));
        return {};
    }
    return query;
}

QSharedPointer<QSqlQuery> StatementCache::prepared(const QString& sql)
{
    std::shared_ptr<Entry> entry = m_entries.value(sql);
    if (entry && entry->inUse)
        return prepareFresh(m_db, sql);
    if (!entry) {
        entry = std::make_shared<Entry>(m_db);
        if (!entry->query.prepare(sql)) {
            criticalIf(true, entry->query, QStringLiteral("Could not prepare statement: %1").arg(sql));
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

} // namespace vaj::helper
