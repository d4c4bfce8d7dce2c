#pragma once

#include <QHash>
#include <QSharedPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <memory>

struct sqlite3_stmt;

namespace vaj::helper {

// Prepared statements of one connection, kept across operations so that statements run per
// document are prepared once. A statement handed out is reset (finished) when the last copy of
// its pointer goes; while it is out, a request for the same text gets a fresh, uncached one, so
// nested use never shares a statement. Use only while holding the connection's lock.
class StatementCache
{
public:
    explicit StatementCache(const QSqlDatabase& db);
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // A prepared statement of the text; null when preparing fails (the error is reported).
    QSharedPointer<QSqlQuery> prepared(const QString& sql);
    // A statement of the text prepared by SQLite itself, for texts with so many placeholders that
    // Qt takes long to prepare them: taken out of the cache (or prepared) and handed back reset
    // with giveBack. Null when the connection is not SQLite or preparing fails.
    sqlite3_stmt* take(const QString& sql);
    void giveBack(const QString& sql, sqlite3_stmt* statement);
    const QSqlDatabase& database() const { return m_db; }
    void clear();

private:
    struct Entry;
    QSharedPointer<QSqlQuery> take(const QString& sql, bool report);

    QSqlDatabase m_db;
    QHash<QString, std::shared_ptr<Entry>> m_entries;
    QHash<QString, sqlite3_stmt*> m_native;
};

// A prepared statement of the text: from the cache when one is given, else prepared afresh on
// db. Null when preparing fails (the error is reported with the text).
QSharedPointer<QSqlQuery> prepareStatement(
    const QSqlDatabase& db, const QString& sql, StatementCache* cache = nullptr);

} // namespace vaj::helper
