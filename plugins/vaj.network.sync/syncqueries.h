#pragma once

#include "model/modeltypes.h"
#include "util/result/result.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

namespace vaj::model {
class HistoryEvent;
}

namespace vaj::network::sync {

// The sync engine's SQL. Every function works on a connection the caller holds; a failure
// says what could not be done and the driver's error, with its code for busy.

// Up-sync

// What HistoryEvents.synced holds: only Sent counts as sent; an event set aside can never be sent
// and stays in the log.
enum class EventSyncState { Unsent = 0, Sent = 1, SetAside = 2 };

// The oldest unsent event in log order (by id) into event; false when none is left.
util::Result<bool> fetchNextUnsentEvent(QSqlDatabase& db, model::HistoryEvent& event);
// The oldest unsent event logged after afterId: how a run goes on past an event that waits for a
// later run.
util::Result<bool> fetchUnsentEventAfter(QSqlDatabase& db, qulonglong afterId, model::HistoryEvent& event);
// The query plan of that fetch, one line a step (for the benchmark).
QStringList nextUnsentEventPlan(QSqlDatabase& db);

// Which id column names the row an event creates.
enum class EventSubject { Document, Tag };
// Whether an unsent event of that type, logged before beforeId, names that row: an event that
// needs the row's aggregate waits for it.
util::Result<bool> hasEarlierUnsentEvent(
    QSqlDatabase& db, qulonglong beforeId, const QString& type, EventSubject subject, qulonglong subjectId);

// One more command went to that aggregate.
util::Result<> advanceAggregateOrder(QSqlDatabase& db, const QUuid& aggregateId);
// Fails too when there is no such event.
util::Result<> setEventSyncState(QSqlDatabase& db, qulonglong eventId, EventSyncState state);

// Graph positions, per graph aggregate and direction (0 up, 1 down); empty when none is stored.
util::Result<std::optional<qint64>> readGraphPosition(QSqlDatabase& db, const QUuid& graphId, int direction);
util::Result<> writeGraphPosition(QSqlDatabase& db, const QUuid& graphId, int direction, qint64 position);

// Signed ids

struct SignedUuid
{
    QUuid uuid;
    QString signature;
};

// The signed id an unsent event was (or is about to be) posted with; empty when none.
util::Result<std::optional<SignedUuid>> keptSignedUuid(QSqlDatabase& db, qulonglong eventId);
// Keeps the id with the event, so a post repeated after a crash names the same aggregate.
util::Result<> keepSignedUuid(QSqlDatabase& db, qulonglong eventId, const SignedUuid& uuid);
// Once the event is sent its id is no longer needed.
util::Result<> forgetSignedUuid(QSqlDatabase& db, qulonglong eventId);
// The unsent create whose command carries that signed id: its answer was lost, so an aggregate
// that comes down under the id is that create's.
struct UnsentCreate
{
    qulonglong eventId = 0;
    QString type;
    qulonglong documentId = 0;
    qulonglong tagId = 0;
};
util::Result<std::optional<UnsentCreate>> unsentCreateWithSignedUuid(QSqlDatabase& db, const QUuid& uuid);
// The event's kept id, else one out of the stock that is kept with it, in one transaction;
// empty when neither exists.
util::Result<std::optional<SignedUuid>> signedUuidForEvent(QSqlDatabase& db, qulonglong eventId);

// Takes one id out of the stock (read and delete in one transaction); empty when the stock is.
util::Result<std::optional<SignedUuid>> takeSignedUuid(QSqlDatabase& db);
// Adds the ids to the stock in one transaction.
util::Result<> storeSignedUuids(QSqlDatabase& db, const QList<SignedUuid>& uuids);

// Sync service: missing files and the signed-in user.

struct BlobOfDocument
{
    qulonglong documentId = 0;
    QString hash;
};

// Documents whose file never arrived, cloud documents left out.
util::Result<QList<BlobOfDocument>> documentsWithoutBlob(QSqlDatabase& db);
// Content blobs never asked for (no "contentBlobDownloaded" mark).
util::Result<QList<BlobOfDocument>> contentBlobsNeverRequested(QSqlDatabase& db);
// true only when the document exists and is not a cloud document.
bool isDownloadableDocument(QSqlDatabase& db, qulonglong documentId);
// Forgets that the document's content blob was asked for (an empty mark), so the next scan asks
// again; a mark holding the time it arrived stays.
util::Result<> clearContentBlobRequest(QSqlDatabase& db, qulonglong documentId);
// Drops the stock of signed ids and those kept with unsent events, which belong to the user that
// fetched them.
util::Result<> clearSignedUuids(QSqlDatabase& db);

} // namespace vaj::network::sync

// Every statement of the sync engine, with bound values only, grouped by what they serve.
namespace vaj::network::sync::syncQueries {

// Down-sync

// The aggregate ids the domain model queued for re-reading, in row order.
util::Result<QStringList> queuedAggregateIds(QSqlDatabase& db);
// Drops the ids from that queue in one statement.
util::Result<> removeQueuedAggregates(QSqlDatabase& db, const QStringList& aggregateIds);

// The local row an aggregate stands for.
struct LocalRow
{
    model::ModelType type = model::ModelType::None;
    qulonglong id = 0;
};
// Every aggregate linked to a row that still exists (documents and the five tag kinds), read in
// one statement so that a graph of many edges resolves its ends without a query per edge.
util::Result<QHash<QUuid, LocalRow>> linkedRows(QSqlDatabase& db);

} // namespace vaj::network::sync::syncQueries
