/*
 * Keeps two caches for one connection: Qt queries keyed by SQL text, each with an in-use flag, and
 * raw SQLite statements keyed by text. A Qt query is lent out as a shared pointer whose deleter
 * finishes it and clears the flag, and while it is lent the same text gets an uncached query. A
 * raw statement leaves its map while taken and returns reset through giveBack. clear finalizes the
 * raw statements and drops the Qt entries.
 */
#include "util/db/util/statementcache.h"

#include "util/db/util/helper.h"

#include <sqlite3.h>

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

StatementCache::~StatementCache()
{
    clear();
}

sqlite3_stmt* StatementCache::take(const QString& sql)
{
    // A kept statement is removed from the map, so a second take of the same text before giveBack
    // prepares a separate one.
    if (sqlite3_stmt* kept = m_native.take(sql))
        return kept;
    sqlite3* handle = sqliteHandle(m_db);
    if (!handle)
        return nullptr;
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(
            handle, text.constData(), text.size(), SQLITE_PREPARE_PERSISTENT, &statement, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

void StatementCache::giveBack(const QString& sql, sqlite3_stmt* statement)
{
    if (!statement)
        return;
    sqlite3_reset(statement);
    // When a nested take of the same text was given back first, the map already holds one, so this
    // copy is finalized and each text keeps at most one.
    if (m_native.contains(sql))
        sqlite3_finalize(statement); // a nested user's copy
    else
        m_native.insert(sql, statement);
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
    // The cached query is lent out, so a fresh one is prepared that is never stored and dies with
    // its last pointer.
    if (entry && entry->inUse)
        return prepareFresh(m_db, sql, report);
    if (!entry) {
        entry = std::make_shared<Entry>(m_db);
        if (!entry->query.prepare(sql)) {
            criticalIf(report, entry->query, QStringLiteral("Could not prepare statement: %1").arg(sql));
            return {};
        }
        // Stored only after prepare succeeds, so a text that fails is tried again on the next
        // request.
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
    // A query still lent out survives this through its deleter's capture and is freed with its
    // last pointer.
    m_entries.clear();
    for (sqlite3_stmt* statement : qAsConst(m_native))
        sqlite3_finalize(statement);
    m_native.clear();
}

QSharedPointer<QSqlQuery> prepareStatement(const QSqlDatabase& db, const QString& sql, StatementCache* cache)
{
    return cache ? cache->prepared(sql) : prepareFresh(db, sql, true);
}

} // namespace vaj::helper
