/*
 * Reads one history-event row with a single prepared query: the lowest id above afterId whose
 * synced column is 0. The row is copied field by field into the caller's HistoryEvent, and *found
 * reports whether there was one.
 */
#include "unsenteventsafter.h"

#include "model/historyevent.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace vaj::network::sync {

namespace {

// A NULL id column becomes 0, the same as an unset document, tag or folder id.
qulonglong idColumn(const QSqlQuery& query, int column)
{
    const QVariant value = query.value(column);
    return value.isNull() ? 0 : value.toULongLong();
}

} // namespace

bool fetchUnsentEventAfter(
    QSqlDatabase& db, qulonglong afterId, model::HistoryEvent* event, bool* found, QString* error)
{
    *found = false;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The comma operator binds afterId and runs exec only after prepare succeeded. Either failure
    // puts the query text and the database error into *error.
    const bool ok = query.prepare(QStringLiteral(
                        "SELECT [id], [type], [timestamp], [documentId], [tagId], [folderId], [changeData], "
                        "[issuer] FROM [HistoryEvents] WHERE [synced]=0 AND [id]>? ORDER BY [id] LIMIT 1"))
        && (query.addBindValue(afterId), query.exec());
    if (!ok) {
        if (error)
            *error = query.lastQuery() + QStringLiteral(" - ") + query.lastError().text();
        return false;
    }
    // No row counts as success, with *found left false and *event untouched.
    if (!query.next())
        return true;
    *found = true;
    event->setId(query.value(0).toULongLong());
    event->setType(query.value(1).toString());
    // The timestamp column holds milliseconds since the epoch and is read back as UTC.
    event->setTimestamp(QDateTime::fromMSecsSinceEpoch(query.value(2).toLongLong(), Qt::UTC));
    event->setDocumentId(idColumn(query, 3));
    event->setTagId(idColumn(query, 4));
    event->setFolderId(idColumn(query, 5));
    event->setChangeData(query.value(6).toString());
    event->setIssuer(query.value(7).toString());
    return true;
}

} // namespace vaj::network::sync
