/*
 * Runs small SQL statements on the connection held by an operation context: listing a folder's
 * undeleted document ids, finding a document's newest "document/delete" history event and whether
 * it is synced, removing the unsynced ones, and checking the public-aggregate queue. Each public
 * function prepares, binds and executes through the two local helpers, which report any failure
 * through helper::criticalIf and return false. A result reaches its out-parameter or return value
 * only after the statement ran.
 */
#include "localstatements.h"

#include "util/db/util/helper.h"

#include <QSqlQuery>
#include <QVariant>

namespace vaj::model::local {

namespace {

// ctx.busy is only ever set here, never cleared: success and failures that are not busy leave it
// as it was.
bool run(DomainModelImpl::OperationContext& ctx, QSqlQuery& query, const char* context)
{
    if (query.exec())
        return true;
    if (helper::isBusy(query))
        ctx.busy = true;
    helper::criticalIf(true, query, QString::fromLatin1(context));
    return false;
}

bool prepare(QSqlQuery& query, const QString& sql)
{
    if (query.prepare(sql))
        return true;
    helper::criticalIf(true, query, QStringLiteral("Could not prepare statement: %1").arg(sql));
    return false;
}

} // namespace

bool liveDocumentIds(DomainModelImpl::OperationContext& ctx, qulonglong folderId, QList<qulonglong>& ids)
{
    QSqlQuery query(*ctx.db);
    if (!prepare(
            query, "SELECT [id] FROM [Documents] WHERE [folderId] = ? AND [deletedAt] IS NULL ORDER BY [id]"))
        return false;
    // Ids are bound as signed 64-bit values.
    query.addBindValue(qint64(folderId));
    if (!run(ctx, query, "vaj::model::local::liveDocumentIds"))
        return false;
    // ids is appended to, not cleared, so entries the caller put there stay; new ones come in
    // ascending id order.
    while (query.next())
        ids.append(query.value(0).toULongLong());
    return true;
}

DeleteEventState newestDeleteEvent(DomainModelImpl::OperationContext& ctx, qulonglong documentId)
{
    QSqlQuery query(*ctx.db);
    if (!prepare(query,
            "SELECT [synced] FROM [HistoryEvents] WHERE [type] = 'document/delete' AND [documentId] = ? "
            "ORDER BY [timestamp] DESC, [id] DESC LIMIT 1"))
        return DeleteEventState::Failed;
    query.addBindValue(qint64(documentId));
    if (!run(ctx, query, "vaj::model::local::newestDeleteEvent"))
        return DeleteEventState::Failed;
    // No row means the document has no delete event at all, which is told apart from Failed.
    if (!query.next())
        return DeleteEventState::None;
    // The newest is the latest timestamp, with the highest id breaking ties.
    return query.value(0).toBool() ? DeleteEventState::NewestSynced : DeleteEventState::NewestUnsynced;
}

bool removeUnsyncedDeleteEvents(DomainModelImpl::OperationContext& ctx, qulonglong documentId)
{
    QSqlQuery query(*ctx.db);
    if (!prepare(query,
            "DELETE FROM [HistoryEvents] WHERE [type] = 'document/delete' AND [documentId] = ? AND [synced] "
            "= 0"))
        return false;
    query.addBindValue(qint64(documentId));
    return run(ctx, query, "vaj::model::local::removeUnsyncedDeleteEvents");
}

bool isAggregateQueued(DomainModelImpl::OperationContext& ctx, const QUuid& aggregateId, bool& queued)
{
    QSqlQuery query(*ctx.db);
    if (!prepare(query, "SELECT 1 FROM [PublicAggregateQueue] WHERE [aggregateId] = ?"))
        return false;
    query.addBindValue(helper::uuidText(aggregateId));
    if (!run(ctx, query, "vaj::model::local::isAggregateQueued"))
        return false;
    // queued is written only on success; any matching row makes it true.
    queued = query.next();
    return true;
}

} // namespace vaj::model::local
