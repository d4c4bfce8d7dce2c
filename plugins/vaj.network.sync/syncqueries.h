#pragma once

#include "model/modeltypes.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QUuid>

namespace vaj::model {
class HistoryEvent;
}

namespace vaj::network::sync {

// The sync engine's SQL. Every function works on a connection the caller holds; a failure
// returns false and describes itself in *error (when given).

// Up-sync

// What HistoryEvents.synced holds: only Sent counts as sent; an event set aside can never be sent
// and stays in the log.
enum class EventSyncState { Unsent = 0, Sent = 1, SetAside = 2 };

// The oldest unsent event in log order (by id) into *event; *found false when none is left.
bool fetchNextUnsentEvent(QSqlDatabase& db, model::HistoryEvent* event, bool* found, QString* error);
// The query plan of that fetch, one line a step (for the benchmark).
QStringList nextUnsentEventPlan(QSqlDatabase& db);

// Which id column names the row an event creates.
enum class EventSubject { Document, Tag };
// Whether an unsent event of that type, logged before beforeId, names that row: an event that
// needs the row's aggregate waits for it.
bool hasEarlierUnsentEvent(QSqlDatabase& db, qulonglong beforeId, const QString& type, EventSubject subject,
    qulonglong subjectId, bool* found, QString* error);

// One more command went to that aggregate.
bool advanceAggregateOrder(QSqlDatabase& db, const QUuid& aggregateId, QString* error);
bool setEventSyncState(QSqlDatabase& db, qulonglong eventId, EventSyncState state, QString* error);

// Graph positions, per graph aggregate and direction (0 up, 1 down); *found false when none is
// stored.
bool readGraphPosition(
    QSqlDatabase& db, const QUuid& graphId, int direction, qint64* position, bool* found, QString* error);
bool writeGraphPosition(
    QSqlDatabase& db, const QUuid& graphId, int direction, qint64 position, QString* error);

// Signed ids

struct SignedUuid
{
    QUuid uuid;
    QString signature;
};

// The signed id an unsent event was (or is about to be) posted with; *found false when none.
bool keptSignedUuid(QSqlDatabase& db, qulonglong eventId, SignedUuid* kept, bool* found, QString* error);
// Keeps the id with the event, so a post repeated after a crash names the same aggregate.
bool keepSignedUuid(QSqlDatabase& db, qulonglong eventId, const SignedUuid& uuid, QString* error);
// Once the event is sent its id is no longer needed.
bool forgetSignedUuid(QSqlDatabase& db, qulonglong eventId, QString* error);
// The event's kept id, else one out of the stock that is kept with it, in one transaction;
// *found false when neither exists.
bool signedUuidForEvent(QSqlDatabase& db, qulonglong eventId, SignedUuid* taken, bool* found, QString* error);

// Takes one id out of the stock (read and delete in one transaction); *found false when empty.
bool takeSignedUuid(QSqlDatabase& db, SignedUuid* taken, bool* found, QString* error);
// Adds the ids to the stock in one transaction.
bool storeSignedUuids(QSqlDatabase& db, const QList<SignedUuid>& uuids, QString* error);

// Sync service: missing files and the signed-in user.

struct BlobOfDocument
{
    qulonglong documentId = 0;
    QString hash;
};

// Documents whose file never arrived, cloud documents left out.
bool documentsWithoutBlob(QSqlDatabase& db, QList<BlobOfDocument>* rows, QString* error);
// Content blobs never asked for (no "contentBlobDownloaded" mark).
bool contentBlobsNeverRequested(QSqlDatabase& db, QList<BlobOfDocument>* rows, QString* error);
// true only when the document exists and is not a cloud document.
bool isDownloadableDocument(QSqlDatabase& db, qulonglong documentId);
// Forgets that the document's content blob was asked for (an empty mark), so the next scan asks
// again; a mark holding the time it arrived stays.
bool clearContentBlobRequest(QSqlDatabase& db, qulonglong documentId, QString* error);
// Drops the stock of signed ids and those kept with unsent events, which belong to the user that
// fetched them.
bool clearSignedUuids(QSqlDatabase& db, QString* error);

} // namespace vaj::network::sync

// Every statement of the sync engine, with bound values only, grouped by what they serve.
namespace vaj::network::sync::syncQueries {

// Down-sync

// The aggregate ids the domain model queued for re-reading, in row order; ok is false when the
// table could not be read, with the driver's text in error.
QStringList queuedAggregateIds(QSqlDatabase& db, bool* ok, QString* error);
// Drops the ids from that queue in one statement; false when it failed.
bool removeQueuedAggregates(QSqlDatabase& db, const QStringList& aggregateIds, QString* error);

// The local row an aggregate stands for.
struct LocalRow
{
    model::ModelType type = model::ModelType::None;
    qulonglong id = 0;
};
// Every aggregate linked to a row that still exists (documents and the five tag kinds), read in
// one statement so that a graph of many edges resolves its ends without a query per edge.
QHash<QUuid, LocalRow> linkedRows(QSqlDatabase& db, bool* ok, QString* error);

} // namespace vaj::network::sync::syncQueries
