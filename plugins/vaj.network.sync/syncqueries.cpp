#include "syncqueries.h"

#include "model/historyevent.h"
#include "util/db/util/helper.h"
#include "util/db/util/transaction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace vaj::network::sync {

namespace {

bool fail(const QSqlQuery& query, QString* error)
{
    if (error)
        *error = query.lastQuery() + QStringLiteral(" - ") + query.lastError().text();
    return false;
}

bool run(QSqlQuery& query, const QString& sql, const QVariantList& values, QString* error)
{
    if (!query.prepare(sql))
        return fail(query, error);
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec() || fail(query, error);
}

qulonglong idColumn(const QSqlQuery& query, int column)
{
    const QVariant value = query.value(column);
    return value.isNull() ? 0 : value.toULongLong();
}

const QString NextUnsentEvent = QStringLiteral(
    "SELECT [id], [type], [timestamp], [documentId], [tagId], [folderId], [changeData], [issuer] "
    "FROM [HistoryEvents] WHERE [synced]=0 ORDER BY [id] LIMIT 1");

} // namespace

// Up-sync

bool fetchNextUnsentEvent(QSqlDatabase& db, model::HistoryEvent* event, bool* found, QString* error)
{
    *found = false;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!run(query, NextUnsentEvent, {}, error))
        return false;
    if (!query.next())
        return true;
    *found = true;
    event->setId(query.value(0).toULongLong());
    event->setType(query.value(1).toString());
    event->setTimestamp(QDateTime::fromMSecsSinceEpoch(query.value(2).toLongLong(), Qt::UTC));
    event->setDocumentId(idColumn(query, 3));
    event->setTagId(idColumn(query, 4));
    event->setFolderId(idColumn(query, 5));
    event->setChangeData(query.value(6).toString());
    event->setIssuer(query.value(7).toString());
    return true;
}

QStringList nextUnsentEventPlan(QSqlDatabase& db)
{
    QStringList lines;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + NextUnsentEvent))
        return { query.lastError().text() };
    while (query.next())
        lines << query.value(3).toString();
    return lines;
}

bool hasEarlierUnsentEvent(QSqlDatabase& db, qulonglong beforeId, const QString& type, EventSubject subject,
    qulonglong subjectId, bool* found, QString* error)
{
    // Two fixed statements: the column is chosen by our code, never by outside input.
    const QString sql = subject == EventSubject::Document
        ? QStringLiteral("SELECT 1 FROM [HistoryEvents] WHERE [synced]=0 AND [id]<? AND [type]=? "
                         "AND [documentId]=? LIMIT 1")
        : QStringLiteral("SELECT 1 FROM [HistoryEvents] WHERE [synced]=0 AND [id]<? AND [type]=? "
                         "AND [tagId]=? LIMIT 1");
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!run(query, sql, { qint64(beforeId), type, qint64(subjectId) }, error))
        return false;
    *found = query.next();
    return true;
}

bool advanceAggregateOrder(QSqlDatabase& db, const QUuid& aggregateId, QString* error)
{
    QSqlQuery query(db);
    return run(query,
        QStringLiteral("UPDATE [SyncInfo] SET [aggregatePos]=[aggregatePos]+1 WHERE [aggregateId]=?"),
        { helper::uuidText(aggregateId) }, error);
}

bool setEventSyncState(QSqlDatabase& db, qulonglong eventId, EventSyncState state, QString* error)
{
    QSqlQuery query(db);
    if (!run(query, QStringLiteral("UPDATE [HistoryEvents] SET [synced]=? WHERE [id]=?"),
            { int(state), qint64(eventId) }, error))
        return false;
    if (query.numRowsAffected() == 1)
        return true;
    if (error)
        *error = QStringLiteral("No history event %1").arg(eventId);
    return false;
}

bool readGraphPosition(
    QSqlDatabase& db, const QUuid& graphId, int direction, qint64* position, bool* found, QString* error)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!run(query,
            QStringLiteral("SELECT [position] FROM [SyncGraphPositions] WHERE [graphId]=? AND [direction]=?"),
            { helper::uuidText(graphId), direction }, error))
        return false;
    *found = query.next();
    *position = *found ? query.value(0).toLongLong() : 0;
    return true;
}

bool writeGraphPosition(
    QSqlDatabase& db, const QUuid& graphId, int direction, qint64 position, QString* error)
{
    QSqlQuery query(db);
    return run(query,
        QStringLiteral("INSERT OR REPLACE INTO [SyncGraphPositions] ([graphId], [direction], [position]) "
                       "VALUES (?, ?, ?)"),
        { helper::uuidText(graphId), direction, position }, error);
}

// Signed ids

bool keptSignedUuid(QSqlDatabase& db, qulonglong eventId, SignedUuid* kept, bool* found, QString* error)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!run(query,
            QStringLiteral("SELECT [uuid], [signature] FROM [HistoryEventSignedIds] WHERE [eventId]=?"),
            { qint64(eventId) }, error))
        return false;
    *found = query.next();
    if (*found)
        *kept = { helper::uuidFromText(query.value(0).toString()), query.value(1).toString() };
    return true;
}

bool keepSignedUuid(QSqlDatabase& db, qulonglong eventId, const SignedUuid& uuid, QString* error)
{
    QSqlQuery query(db);
    return run(query,
        QStringLiteral(
            "INSERT INTO [HistoryEventSignedIds] ([eventId], [uuid], [signature]) VALUES (?, ?, ?)"),
        { qint64(eventId), helper::uuidText(uuid.uuid), uuid.signature }, error);
}

bool forgetSignedUuid(QSqlDatabase& db, qulonglong eventId, QString* error)
{
    QSqlQuery query(db);
    return run(query, QStringLiteral("DELETE FROM [HistoryEventSignedIds] WHERE [eventId]=?"),
        { qint64(eventId) }, error);
}

bool signedUuidForEvent(QSqlDatabase& db, qulonglong eventId, SignedUuid* taken, bool* found, QString* error)
{
    *found = false;
    helper::Transaction transaction(db);
    if (!transaction.isActive()) {
        if (error)
            *error = transaction.lastError().text();
        return false;
    }
    if (!keptSignedUuid(db, eventId, taken, found, error))
        return false;
    if (*found)
        return true;
    QSqlQuery select(db);
    select.setForwardOnly(true);
    if (!run(select,
            QStringLiteral("SELECT [id], [uuid], [signature] FROM [PrefetchedUuids] ORDER BY [id] LIMIT 1"),
            {}, error))
        return false;
    if (!select.next())
        return true;
    const qint64 id = select.value(0).toLongLong();
    const SignedUuid row { helper::uuidFromText(select.value(1).toString()), select.value(2).toString() };
    select.finish();
    QSqlQuery remove(db);
    if (!run(remove, QStringLiteral("DELETE FROM [PrefetchedUuids] WHERE [id]=?"), { id }, error)
        || !keepSignedUuid(db, eventId, row, error))
        return false;
    if (!transaction.commit()) {
        if (error)
            *error = transaction.lastError().text();
        return false;
    }
    *taken = row;
    *found = true;
    return true;
}

bool takeSignedUuid(QSqlDatabase& db, SignedUuid* taken, bool* found, QString* error)
{
    *found = false;
    helper::Transaction transaction(db);
    if (!transaction.isActive()) {
        if (error)
            *error = transaction.lastError().text();
        return false;
    }
    QSqlQuery select(db);
    select.setForwardOnly(true);
    if (!run(select,
            QStringLiteral("SELECT [id], [uuid], [signature] FROM [PrefetchedUuids] ORDER BY [id] LIMIT 1"),
            {}, error))
        return false;
    if (!select.next())
        return true;
    const qint64 id = select.value(0).toLongLong();
    const SignedUuid row { helper::uuidFromText(select.value(1).toString()), select.value(2).toString() };
    select.finish();
    QSqlQuery remove(db);
    if (!run(remove, QStringLiteral("DELETE FROM [PrefetchedUuids] WHERE [id]=?"), { id }, error))
        return false;
    if (!transaction.commit()) {
        if (error)
            *error = transaction.lastError().text();
        return false;
    }
    *taken = row;
    *found = true;
    return true;
}

bool storeSignedUuids(QSqlDatabase& db, const QList<SignedUuid>& uuids, QString* error)
{
    if (uuids.isEmpty())
        return true;
    helper::Transaction transaction(db);
    if (!transaction.isActive()) {
        if (error)
            *error = transaction.lastError().text();
        return false;
    }
    QSqlQuery insert(db);
    if (!insert.prepare(QStringLiteral("INSERT INTO [PrefetchedUuids] ([uuid], [signature]) VALUES (?, ?)")))
        return fail(insert, error);
    for (const SignedUuid& item : uuids) {
        insert.addBindValue(helper::uuidText(item.uuid));
        insert.addBindValue(item.signature);
        if (!insert.exec())
            return fail(insert, error);
    }
    if (!transaction.commit()) {
        if (error)
            *error = transaction.lastError().text();
        return false;
    }
    return true;
}

// Sync service: missing files and the signed-in user.

namespace {

const QString cloudOriginsCondition
    = QStringLiteral("(origin IS NULL OR origin NOT IN ('dropbox', 'gdrive'))");

void readRows(QSqlQuery& query, QList<BlobOfDocument>* rows)
{
    while (query.next())
        rows->append({ query.value(0).toULongLong(), query.value(1).toString() });
}

} // namespace

bool documentsWithoutBlob(QSqlDatabase& db, QList<BlobOfDocument>* rows, QString* error)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!run(query,
            QStringLiteral("SELECT id, hash FROM Documents WHERE (downloaded=0 OR downloaded IS NULL) AND ")
                + cloudOriginsCondition,
            {}, error))
        return false;
    readRows(query, rows);
    return true;
}

bool contentBlobsNeverRequested(QSqlDatabase& db, QList<BlobOfDocument>* rows, QString* error)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!run(query,
            QStringLiteral(
                "SELECT documentId, value FROM DocumentData WHERE key='document/content-ocr' AND NOT EXISTS "
                "(SELECT documentId FROM DocumentData dd2 WHERE dd2.documentId=DocumentData.documentId AND "
                "key=?)"),
            { QStringLiteral("contentBlobDownloaded") }, error))
        return false;
    readRows(query, rows);
    return true;
}

bool isDownloadableDocument(QSqlDatabase& db, qulonglong documentId)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    return run(query, QStringLiteral("SELECT origin FROM Documents WHERE id=? AND ") + cloudOriginsCondition,
               { qint64(documentId) }, nullptr)
        && query.next();
}

bool clearContentBlobRequest(QSqlDatabase& db, qulonglong documentId, QString* error)
{
    QSqlQuery query(db);
    return run(query,
        QStringLiteral(
            "DELETE FROM DocumentData WHERE documentId=? AND key=? AND (value='' OR value IS NULL)"),
        { qint64(documentId), QStringLiteral("contentBlobDownloaded") }, error);
}

bool clearSignedUuids(QSqlDatabase& db, QString* error)
{
    QSqlQuery query(db);
    return run(query, QStringLiteral("DELETE FROM PrefetchedUuids"), {}, error)
        && run(query, QStringLiteral("DELETE FROM HistoryEventSignedIds"), {}, error);
}

} // namespace vaj::network::sync

namespace vaj::network::sync::syncQueries {

// Down-sync

QStringList queuedAggregateIds(QSqlDatabase& db, bool* ok, QString* error)
{
    QStringList ids;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    *ok = run(
        query, QStringLiteral("SELECT [aggregateId] FROM [PublicAggregateQueue] ORDER BY rowid"), {}, error);
    while (*ok && query.next())
        ids << query.value(0).toString();
    return ids;
}

bool removeQueuedAggregates(QSqlDatabase& db, const QStringList& aggregateIds, QString* error)
{
    const QString ids = QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(aggregateIds)).toJson(QJsonDocument::Compact));
    QSqlQuery query(db);
    return run(query,
        QStringLiteral(
            "DELETE FROM [PublicAggregateQueue] WHERE [aggregateId] IN (SELECT [value] FROM json_each(?))"),
        { ids }, error);
}

QHash<QUuid, LocalRow> linkedRows(QSqlDatabase& db, bool* ok, QString* error)
{
    using model::ModelType;
    QVariantList types;
    for (ModelType type : { ModelType::Document, ModelType::Label, ModelType::Company, ModelType::Person,
             ModelType::Location, ModelType::Project })
        types << int(type);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Labels are tags; every other tag kind has a table of its own.
    *ok = run(query,
        QStringLiteral(
            "SELECT [SyncInfo].[aggregateId], [SyncInfo].[modelType], [SyncInfo].[modelId] FROM [SyncInfo] "
            "WHERE ([modelType] = ? AND EXISTS (SELECT 1 FROM [Documents] WHERE [Documents].[id] = "
            "[modelId])) "
            "OR ([modelType] = ? AND EXISTS (SELECT 1 FROM [Tags] WHERE [Tags].[id] = [modelId])) "
            "OR ([modelType] = ? AND EXISTS (SELECT 1 FROM [Companies] WHERE [Companies].[id] = [modelId])) "
            "OR ([modelType] = ? AND EXISTS (SELECT 1 FROM [People] WHERE [People].[id] = [modelId])) "
            "OR ([modelType] = ? AND EXISTS (SELECT 1 FROM [Locations] WHERE [Locations].[id] = [modelId])) "
            "OR ([modelType] = ? AND EXISTS (SELECT 1 FROM [Projects] WHERE [Projects].[id] = [modelId]))"),
        types, error);
    QHash<QUuid, LocalRow> rows;
    while (*ok && query.next()) {
        const QUuid aggregateId = helper::uuidFromText(query.value(0).toString());
        if (!aggregateId.isNull())
            rows.insert(
                aggregateId, LocalRow { ModelType(query.value(1).toInt()), query.value(2).toULongLong() });
    }
    return rows;
}

} // namespace vaj::network::sync::syncQueries
