#pragma once

#include "domainmodelimpl.h"

#include <QList>
#include <QUuid>

namespace vaj::model::local {

// Statements the write bodies need beyond the data-access layer. Each runs on the attempt's
// connection and marks the attempt busy when the database was busy or locked.

// Ids of the folder's documents that are not deleted, trashed and duplicate ones included.
bool liveDocumentIds(DomainModelImpl::OperationContext& ctx, qulonglong folderId, QList<qulonglong>& ids);

enum class DeleteEventState { None, NewestUnsynced, NewestSynced, Failed };
// Which of the document's "document/delete" events is newest, and whether the server has it.
DeleteEventState newestDeleteEvent(DomainModelImpl::OperationContext& ctx, qulonglong documentId);
// Removes every "document/delete" event of the document not yet sent to the server.
bool removeUnsyncedDeleteEvents(DomainModelImpl::OperationContext& ctx, qulonglong documentId);

// Whether the aggregate already waits in the public-aggregate queue.
bool isAggregateQueued(DomainModelImpl::OperationContext& ctx, const QUuid& aggregateId, bool& queued);

} // namespace vaj::model::local
