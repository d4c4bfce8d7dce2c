#pragma once

#include "model/modeltypes.h"

#include <QHash>
#include <QStringList>
#include <QUuid>

class QSqlDatabase;

// Every statement of the sync engine, with bound values only, grouped by what they serve.
namespace vaj::network::sync::syncQueries {

// Down-sync

// The aggregate ids the domain model queued for re-reading, in row order; ok is false when the
// table could not be read.
QStringList queuedAggregateIds(QSqlDatabase& db, bool* ok);
// Drops one id from that queue; false when the statement failed.
bool removeQueuedAggregate(QSqlDatabase& db, const QString& aggregateId);

// The local row an aggregate stands for.
struct LocalRow
{
    model::ModelType type = model::ModelType::None;
    qulonglong id = 0;
};
// Every aggregate linked to a row that still exists (documents and the five tag kinds), read in
// one statement so that a graph of many edges resolves its ends without a query per edge.
QHash<QUuid, LocalRow> linkedRows(QSqlDatabase& db, bool* ok);

} // namespace vaj::network::sync::syncQueries
