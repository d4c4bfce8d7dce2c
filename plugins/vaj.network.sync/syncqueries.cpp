/*
 * Wraps each SQL statement of the sync engine in a function that binds its values, runs it through
 * Statement and turns a driver error into a Result failure carrying the error's text and code.
 * Up-sync walks HistoryEvents by ascending id, records each event's synced state and ties a signed
 * id to an event before it is posted. Those ids come from the PrefetchedUuids stock, which
 * storeSignedUuids fills and takeOldestFromStock drains oldest first. Only signedUuidForEvent,
 * takeSignedUuid and storeSignedUuids open a Transaction of their own; the other functions open
 * none. Down-sync reads the queue of aggregates to re-read and maps aggregate ids to local rows
 * that still exist.
 */
#include "syncqueries.h"

#include "model/historyevent.h"
#include "util/db/util/helper.h"
#include "util/db/util/statement.h"
#include "util/db/util/transaction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace vaj::network::sync {

using helper::Statement;
using util::failure;
using util::Result;

namespace {

// Reads a nullable id column. SQL NULL becomes 0, so an event with no document, tag or folder
// carries 0 for that id. A stored value is read as an unsigned 64-bit number.
qulonglong idColumn(const QSqlQuery& row, int column)
{
    const QVariant value = row.value(column);
    return value.isNull() ? 0 : value.toULongLong();
}

// Builds a failure from the transaction's last error. The driver's native code is converted with
// toInt, which gives 0 when that code is not a number.
util::Failure transactionFailure(const helper::Transaction& transaction)
{
    const QSqlError& error = transaction.lastError();
    return failure(error.text(), error.nativeErrorCode().toInt());
}

// Both unsent-event queries select the same eight columns in the same order, and readUnsentEvent
// reads them by position 0 to 7. A column added to one query must be added to the other and to
// that reader. ORDER BY id with LIMIT 1 yields the oldest unsent event.
const QString NextUnsentEvent = QStringLiteral(
    "SELECT [id], [type], [timestamp], [documentId], [tagId], [folderId], [changeData], [issuer] "
    "FROM [HistoryEvents] WHERE [synced]=0 ORDER BY [id] LIMIT 1");
// The same read, limited to ids above a bound. With afterId 40 and unsent events 38, 41 and 45, it
// yields 41 and skips 38.
const QString UnsentEventAfter = QStringLiteral(
    "SELECT [id], [type], [timestamp], [documentId], [tagId], [folderId], [changeData], [issuer] "
    "FROM [HistoryEvents] WHERE [synced]=0 AND [id]>? ORDER BY [id] LIMIT 1");

} // namespace

// Up-sync

namespace {

// The first row of an unsent-event read into event; false when it gave none.
Result<bool> readUnsentEvent(
    QSqlDatabase& db, const QString& sql, const QVariantList& values, model::HistoryEvent& event)
{
    // found stays false when the statement yields no row; the caller reads that as nothing left to
    // fetch.
    bool found = false;
    const Result<> read = Statement(db, sql).forEachRow(
        QStringLiteral("Cannot read the next unsent event"), values, [&](const QSqlQuery& row) {
            found = true;
            event.setId(row.value(0).toULongLong());
            event.setType(row.value(1).toString());
            // The timestamp column holds milliseconds since the epoch and is read as UTC.
            event.setTimestamp(QDateTime::fromMSecsSinceEpoch(row.value(2).toLongLong(), Qt::UTC));
            event.setDocumentId(idColumn(row, 3));
            event.setTagId(idColumn(row, 4));
            event.setFolderId(idColumn(row, 5));
            event.setChangeData(row.value(6).toString());
            event.setIssuer(row.value(7).toString());
        });
    // A failed read is rewrapped into the bool-typed result, keeping the driver's text and code.
    if (!read)
        return failure(read.errorString(), read.errorCode());
    return found;
}

} // namespace

Result<bool> fetchNextUnsentEvent(QSqlDatabase& db, model::HistoryEvent& event)
{
    // The query has no placeholder, so the value list is empty.
    return readUnsentEvent(db, NextUnsentEvent, {}, event);
}

Result<bool> fetchUnsentEventAfter(QSqlDatabase& db, qulonglong afterId, model::HistoryEvent& event)
{
    return readUnsentEvent(db, UnsentEventAfter, { afterId }, event);
}

QStringList nextUnsentEventPlan(QSqlDatabase& db)
{
    QStringList lines;
    // EXPLAIN QUERY PLAN is put in front of the very statement fetchNextUnsentEvent runs, so the
    // plan describes that statement. Column 3 of each plan row is the step's detail text.
    const Result<> read = Statement(db, QStringLiteral("EXPLAIN QUERY PLAN ") + NextUnsentEvent)
                              .forEachRow(QStringLiteral("Cannot explain the next unsent event"),
                                  [&lines](const QSqlQuery& row) { lines << row.value(3).toString(); });
    // On failure the result is a one-line list holding the error text, so the caller always gets
    // lines to show.
    if (!read)
        return { read.errorString() };
    return lines;
}

// Any subject other than Document searches the tagId column.
Result<bool> hasEarlierUnsentEvent(
    QSqlDatabase& db, qulonglong beforeId, const QString& type, EventSubject subject, qulonglong subjectId)
{
    // Two fixed statements: the column is chosen by our code, never by outside input.
    const QString sql = subject == EventSubject::Document
        ? QStringLiteral("SELECT 1 FROM [HistoryEvents] WHERE [synced]=0 AND [id]<? AND [type]=? "
                         "AND [documentId]=? LIMIT 1")
        : QStringLiteral("SELECT 1 FROM [HistoryEvents] WHERE [synced]=0 AND [id]<? AND [type]=? "
                         "AND [tagId]=? LIMIT 1");
    // SELECT 1 with LIMIT 1 gives at most one row, so only whether a row came back matters, not
    // its value.
    const auto earlier = Statement(db, sql).value(
        QStringLiteral("Cannot look for an earlier unsent event"), { beforeId, type, subjectId });
    if (!earlier)
        return failure(earlier.errorString(), earlier.errorCode());
    // true when a row came back, meaning an unsent event of that type on that id exists with a
    // smaller id.
    return earlier->has_value();
}

// Adds one to the aggregate's stored position in SyncInfo. Unlike setEventSyncState, it does not
// check how many rows changed, so an unknown aggregate id changes nothing without a failure.
Result<> advanceAggregateOrder(QSqlDatabase& db, const QUuid& aggregateId)
{
    return Statement(
        db, QStringLiteral("UPDATE [SyncInfo] SET [aggregatePos]=[aggregatePos]+1 WHERE [aggregateId]=?"))
        .run(QStringLiteral("Cannot advance the order of aggregate %1").arg(helper::uuidText(aggregateId)),
            { helper::uuidText(aggregateId) });
}

// The state is stored as its integer value (0, 1 or 2). Anything other than exactly one changed
// row fails, and that failure carries only a message, with no driver code.
Result<> setEventSyncState(QSqlDatabase& db, qulonglong eventId, EventSyncState state)
{
    const Result<int> changed
        = Statement(db, QStringLiteral("UPDATE [HistoryEvents] SET [synced]=? WHERE [id]=?"))
              .rowsAffected(
                  QStringLiteral("Cannot mark history event %1").arg(eventId), { int(state), eventId });
    if (!changed)
        return failure(changed.errorString(), changed.errorCode());
    if (*changed != 1)
        return failure(QStringLiteral("No history event %1").arg(eventId));
    return {};
}

// The position is read as a 64-bit integer. A missing (graphId, direction) row gives an empty
// optional rather than 0, so a caller can tell a graph never positioned from one at position 0.
Result<std::optional<qint64>> readGraphPosition(QSqlDatabase& db, const QUuid& graphId, int direction)
{
    const auto position = Statement(
        db, QStringLiteral("SELECT [position] FROM [SyncGraphPositions] WHERE [graphId]=? AND [direction]=?"))
                              .value(QStringLiteral("Cannot read the graph position"),
                                  { helper::uuidText(graphId), direction });
    if (!position)
        return failure(position.errorString(), position.errorCode());
    if (!position->has_value())
        return std::optional<qint64>();
    return std::optional<qint64>(position->value().toLongLong());
}

// INSERT OR REPLACE replaces only a row that conflicts on a unique or primary key. It therefore
// overwrites the stored position only when the table is keyed on graphId and direction.
Result<> writeGraphPosition(QSqlDatabase& db, const QUuid& graphId, int direction, qint64 position)
{
    return Statement(db,
        QStringLiteral("INSERT OR REPLACE INTO [SyncGraphPositions] ([graphId], [direction], [position]) "
                       "VALUES (?, ?, ?)"))
        .run(QStringLiteral("Cannot write the graph position"),
            { helper::uuidText(graphId), direction, position });
}

// Signed ids

namespace {

// The stock's oldest id and its row, read out of the stock.
Result<std::optional<SignedUuid>> takeOldestFromStock(QSqlDatabase& db)
{
    // The stock row's own key, kept so that exactly that row is deleted afterwards.
    qint64 id = 0;
    std::optional<SignedUuid> taken;
    const Result<> read
        = Statement(db,
            QStringLiteral("SELECT [id], [uuid], [signature] FROM [PrefetchedUuids] ORDER BY [id] LIMIT 1"))
              .forEachRow(QStringLiteral("Cannot read the stock of signed ids"), [&](const QSqlQuery& row) {
                  id = row.value(0).toLongLong();
                  taken
                      = SignedUuid { helper::uuidFromText(row.value(1).toString()), row.value(2).toString() };
              });
    if (!read)
        return failure(read.errorString(), read.errorCode());
    // An empty stock returns the empty optional before any delete runs.
    if (!taken)
        return taken;
    // Both callers open a Transaction around this read and this delete, and commit the two
    // together.
    const Result<> removed = Statement(db, QStringLiteral("DELETE FROM [PrefetchedUuids] WHERE [id]=?"))
                                 .run(QStringLiteral("Cannot take a signed id out of the stock"), { id });
    if (!removed)
        return failure(removed.errorString(), removed.errorCode());
    return taken;
}

} // namespace

Result<std::optional<SignedUuid>> keptSignedUuid(QSqlDatabase& db, qulonglong eventId)
{
    std::optional<SignedUuid> kept;
    const Result<> read
        = Statement(
            db, QStringLiteral("SELECT [uuid], [signature] FROM [HistoryEventSignedIds] WHERE [eventId]=?"))
              .forEachRow(QStringLiteral("Cannot read the signed id of history event %1").arg(eventId),
                  { eventId }, [&kept](const QSqlQuery& row) {
                      // If several rows match the event id, only the first one read is kept.
                      if (!kept)
                          kept = SignedUuid { helper::uuidFromText(row.value(0).toString()),
                              row.value(1).toString() };
                  });
    if (!read)
        return failure(read.errorString(), read.errorCode());
    return kept;
}

// The uuid is stored in its uuidText form, the same form unsentCreateWithSignedUuid matches on, so
// both go through that helper.
Result<> keepSignedUuid(QSqlDatabase& db, qulonglong eventId, const SignedUuid& uuid)
{
    return Statement(db,
        QStringLiteral(
            "INSERT INTO [HistoryEventSignedIds] ([eventId], [uuid], [signature]) VALUES (?, ?, ?)"))
        .run(QStringLiteral("Cannot keep the signed id of history event %1").arg(eventId),
            { eventId, helper::uuidText(uuid.uuid), uuid.signature });
}

Result<> forgetSignedUuid(QSqlDatabase& db, qulonglong eventId)
{
    return Statement(db, QStringLiteral("DELETE FROM [HistoryEventSignedIds] WHERE [eventId]=?"))
        .run(QStringLiteral("Cannot forget the signed id of history event %1").arg(eventId), { eventId });
}

Result<std::optional<UnsentCreate>> unsentCreateWithSignedUuid(QSqlDatabase& db, const QUuid& uuid)
{
    std::optional<UnsentCreate> create;
    const Result<> read
        = Statement(db,
            QStringLiteral(
                "SELECT e.[id], e.[type], e.[documentId], e.[tagId] FROM [HistoryEventSignedIds] s "
                "JOIN [HistoryEvents] e ON e.[id]=s.[eventId] WHERE s.[uuid]=? AND e.[synced]=0 "
                "ORDER BY e.[id] LIMIT 1"))
              .forEachRow(
                  QStringLiteral("Cannot look for the create of signed id %1").arg(helper::uuidText(uuid)),
                  { helper::uuidText(uuid) }, [&create](const QSqlQuery& row) {
                      // The join keeps only events still unsent. Ordering by event id picks the
                      // oldest when several events hold the id. A NULL document or tag id comes
                      // back as 0.
                      create = UnsentCreate { row.value(0).toULongLong(), row.value(1).toString(),
                          idColumn(row, 2), idColumn(row, 3) };
                  });
    if (!read)
        return failure(read.errorString(), read.errorCode());
    return create;
}

Result<std::optional<SignedUuid>> signedUuidForEvent(QSqlDatabase& db, qulonglong eventId)
{
    helper::Transaction transaction(db);
    if (!transaction.isActive())
        return transactionFailure(transaction);
    // A kept id is used first, so a repeated post reuses it. A read error is returned unchanged.
    Result<std::optional<SignedUuid>> kept = keptSignedUuid(db, eventId);
    // Returns before commit; up to this point only a read has run.
    if (!kept || kept->has_value())
        return kept;
    Result<std::optional<SignedUuid>> taken = takeOldestFromStock(db);
    // An empty stock returns empty before anything is written.
    if (!taken || !taken->has_value())
        return taken;
    // The taken id is kept with the event before the commit, so the stock delete and the keep are
    // committed together. For example, event 7 with no kept id and stock rows 3 and 4 takes row 3,
    // deletes it, keeps its uuid for event 7, then commits.
    const Result<> keptNow = keepSignedUuid(db, eventId, taken->value());
    if (!keptNow)
        return failure(keptNow.errorString(), keptNow.errorCode());
    if (!transaction.commit())
        return transactionFailure(transaction);
    return taken;
}

// Does the stock half of signedUuidForEvent without tying the id to an event; the id leaves the
// stock once the commit succeeds.
Result<std::optional<SignedUuid>> takeSignedUuid(QSqlDatabase& db)
{
    helper::Transaction transaction(db);
    if (!transaction.isActive())
        return transactionFailure(transaction);
    Result<std::optional<SignedUuid>> taken = takeOldestFromStock(db);
    if (!taken || !taken->has_value())
        return taken;
    if (!transaction.commit())
        return transactionFailure(transaction);
    return taken;
}

Result<> storeSignedUuids(QSqlDatabase& db, const QList<SignedUuid>& uuids)
{
    // An empty list returns success without opening a transaction.
    if (uuids.isEmpty())
        return {};
    helper::Transaction transaction(db);
    if (!transaction.isActive())
        return transactionFailure(transaction);
    // One Statement object serves every row of the list.
    Statement insert(db, QStringLiteral("INSERT INTO [PrefetchedUuids] ([uuid], [signature]) VALUES (?, ?)"));
    for (const SignedUuid& item : uuids) {
        const Result<> stored = insert.run(
            QStringLiteral("Cannot store a signed id"), { helper::uuidText(item.uuid), item.signature });
        // The first failing insert returns before the commit is reached.
        if (!stored)
            return stored;
    }
    if (!transaction.commit())
        return transactionFailure(transaction);
    return {};
}

// Sync service: missing files and the signed-in user.

namespace {

// These origins are left out of file downloads, and a NULL origin counts as local. NOT IN alone
// would drop rows with a NULL origin, because NULL NOT IN (...) is never true in SQL; the explicit
// IS NULL keeps them.
const QString cloudOriginsCondition
    = QStringLiteral("(origin IS NULL OR origin NOT IN ('dropbox', 'gdrive'))");

// Shared reader for two-column (id, text) queries; context becomes the failure message.
Result<QList<BlobOfDocument>> blobsOfDocuments(
    QSqlDatabase& db, const QString& sql, const QVariantList& values, const QString& context)
{
    QList<BlobOfDocument> rows;
    const Result<> read = Statement(db, sql).forEachRow(context, values, [&rows](const QSqlQuery& row) {
        rows.append({ row.value(0).toULongLong(), row.value(1).toString() });
    });
    if (!read)
        return failure(read.errorString(), read.errorCode());
    return rows;
}

} // namespace

Result<QList<BlobOfDocument>> documentsWithoutBlob(QSqlDatabase& db)
{
    // A downloaded value of 0 or NULL both count as not downloaded.
    return blobsOfDocuments(db,
        QStringLiteral("SELECT id, hash FROM Documents WHERE (downloaded=0 OR downloaded IS NULL) AND ")
            + cloudOriginsCondition,
        {}, QStringLiteral("Cannot read the documents without their file"));
}

Result<QList<BlobOfDocument>> contentBlobsNeverRequested(QSqlDatabase& db)
{
    // Picks documents that have an OCR content value but no contentBlobDownloaded entry at all,
    // whether empty or not. The key is bound as a value, and the content value fills the hash
    // field.
    return blobsOfDocuments(db,
        QStringLiteral(
            "SELECT documentId, value FROM DocumentData WHERE key='document/content-ocr' AND NOT EXISTS "
            "(SELECT documentId FROM DocumentData dd2 WHERE dd2.documentId=DocumentData.documentId AND "
            "key=?)"),
        { QStringLiteral("contentBlobDownloaded") },
        QStringLiteral("Cannot read the content blobs never asked for"));
}

bool isDownloadableDocument(QSqlDatabase& db, qulonglong documentId)
{
    const auto origin = Statement(
        db, QStringLiteral("SELECT origin FROM Documents WHERE id=? AND ") + cloudOriginsCondition)
                            .value(QStringLiteral("Cannot read the origin of a document"), { documentId });
    // A failed read counts as not downloadable, the same as a missing document or a cloud origin.
    return origin && origin->has_value();
}

Result<> clearContentBlobRequest(QSqlDatabase& db, qulonglong documentId)
{
    // For example, a mark holding '' is deleted, so the document shows up again in
    // contentBlobsNeverRequested; a mark holding a value is not touched.
    return Statement(db,
        QStringLiteral(
            "DELETE FROM DocumentData WHERE documentId=? AND key=? AND (value='' OR value IS NULL)"))
        .run(QStringLiteral("Cannot clear the content blob request"),
            { documentId, QStringLiteral("contentBlobDownloaded") });
}

Result<> clearSignedUuids(QSqlDatabase& db)
{
    const Result<> stock = Statement(db, QStringLiteral("DELETE FROM PrefetchedUuids"))
                               .run(QStringLiteral("Cannot drop the stock of signed ids"));
    // The stock is dropped first; if that fails, the kept ids are left. The two deletes run
    // without a transaction of their own.
    if (!stock)
        return stock;
    return Statement(db, QStringLiteral("DELETE FROM HistoryEventSignedIds"))
        .run(QStringLiteral("Cannot drop the signed ids kept with events"));
}

} // namespace vaj::network::sync

namespace vaj::network::sync::syncQueries {

using helper::Statement;
using util::failure;
using util::Result;

// Down-sync

Result<QStringList> queuedAggregateIds(QSqlDatabase& db)
{
    // Ids are returned as the stored text, not parsed into QUuid.
    QStringList ids;
    const Result<> read
        = Statement(db, QStringLiteral("SELECT [aggregateId] FROM [PublicAggregateQueue] ORDER BY rowid"))
              .forEachRow(QStringLiteral("Cannot read the queued aggregates"),
                  [&ids](const QSqlQuery& row) { ids << row.value(0).toString(); });
    if (!read)
        return failure(read.errorString(), read.errorCode());
    return ids;
}

Result<> removeQueuedAggregates(QSqlDatabase& db, const QStringList& aggregateIds)
{
    // The ids are bound as one JSON array to a single placeholder, and json_each unpacks it in
    // SQL. Any number of ids therefore needs one statement and no placeholder per id; two ids
    // become a two-element array and two value rows.
    const QString ids = QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(aggregateIds)).toJson(QJsonDocument::Compact));
    return Statement(db,
        QStringLiteral(
            "DELETE FROM [PublicAggregateQueue] WHERE [aggregateId] IN (SELECT [value] FROM json_each(?))"))
        .run(QStringLiteral("Cannot remove the processed aggregates from the queue"), { ids });
}

Result<QHash<QUuid, LocalRow>> linkedRows(QSqlDatabase& db)
{
    using model::ModelType;
    // The six types are bound in this order to the query's six placeholders, each paired with a
    // table: Document with Documents, Label with Tags, then Company, Person, Location and Project
    // with theirs. Reordering either list breaks the pairing.
    QVariantList types;
    for (ModelType type : { ModelType::Document, ModelType::Label, ModelType::Company, ModelType::Person,
             ModelType::Location, ModelType::Project })
        types << int(type);
    QHash<QUuid, LocalRow> rows;
    // Labels are tags; every other tag kind has a table of its own.
    const Result<> read = Statement(db,
        QStringLiteral(
            "SELECT [SyncInfo].[aggregateId], [SyncInfo].[modelType], [SyncInfo].[modelId] FROM [SyncInfo] "
            "WHERE ([modelType] = ? AND EXISTS (SELECT 1 FROM [Documents] WHERE [Documents].[id] = "
            "[modelId])) "
            "OR ([modelType] = ? AND EXISTS (SELECT 1 FROM [Tags] WHERE [Tags].[id] = [modelId])) "
            "OR ([modelType] = ? AND EXISTS (SELECT 1 FROM [Companies] WHERE [Companies].[id] = [modelId])) "
            "OR ([modelType] = ? AND EXISTS (SELECT 1 FROM [People] WHERE [People].[id] = [modelId])) "
            "OR ([modelType] = ? AND EXISTS (SELECT 1 FROM [Locations] WHERE [Locations].[id] = [modelId])) "
            "OR ([modelType] = ? AND EXISTS (SELECT 1 FROM [Projects] WHERE [Projects].[id] = [modelId]))"))
                              .forEachRow(QStringLiteral("Cannot read the rows linked to aggregates"), types,
                                  [&rows](const QSqlQuery& row) {
                                      const QUuid aggregateId = helper::uuidFromText(row.value(0).toString());
                                      // An id that does not parse gives a null QUuid and is
                                      // skipped. If two rows share an aggregate id, QHash::insert
                                      // keeps the later one.
                                      if (!aggregateId.isNull())
                                          rows.insert(aggregateId,
                                              LocalRow { ModelType(row.value(1).toInt()),
                                                  row.value(2).toULongLong() });
                                  });
    if (!read)
        return failure(read.errorString(), read.errorCode());
    return rows;
}

} // namespace vaj::network::sync::syncQueries
