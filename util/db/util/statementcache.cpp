#include "util/db/util/statementcache.h"

#include "util/db/util/helper.h"

#include <QMultiHash>
#include <QMutex>
#include <QSqlDriver>

namespace vaj::helper {

namespace {

// The live caches by connection name. A cache is only used for a connection with the same
// driver object, so a closed and reopened connection of the same name never gets statements of
// the old one.
QMutex registryLock;
QMultiHash<QString, StatementCache*>& registry()
{
    static QMultiHash<QString, StatementCache*> caches;
    return caches;
}

} // namespace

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
    QMutexLocker locker(&registryLock);
    registry().insert(m_db.connectionName(), this);
}

StatementCache::~StatementCache()
{
    QMutexLocker locker(&registryLock);
    registry().remove(m_db.connectionName(), this);
}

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

QSharedPointer<QSqlQuery> StatementCache::sharedPrepared(const QSqlDatabase& db, const QString& sql)
{
    const QSqlDriver* driver = db.driver();
    if (!driver)
        return {};
    // Held while preparing, so the cache cannot go away meanwhile; the statement handed out
    // keeps its own entry alive.
    QMutexLocker locker(&registryLock);
    const auto caches = registry().values(db.connectionName());
    for (StatementCache* cache : caches) {
        if (cache->m_db.driver() == driver)
            return cache->take(sql, false);
    }
    return {};
}

} // namespace vaj::helper
