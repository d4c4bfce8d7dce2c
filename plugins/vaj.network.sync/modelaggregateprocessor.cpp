/*
 * Applies one aggregate that came down from the server to the local rows of one model kind.
 * process checks for a domain model and a UUID "_id", then runs applyInWrite inside one write of
 * the domain model and calls committed() only once that write has returned true. applyInWrite
 * finds the local link (sync info) for the id. Without a link it first tries to adopt the row of
 * this device's own unsent create that carries the same signed id, and otherwise creates a row.
 * With a link of the same kind it updates the row, and then it stores the aggregate's position
 * with the link. Subclasses supply the kind and the row creation and update.
 */
#include "modelaggregateprocessor.h"

#include "syncqueries.h"
#include "util/db/util/helper.h"
#include "vaj/core/logging/logstream.h"

namespace vaj::network::sync {

ModelAggregateProcessor::ModelAggregateProcessor(const SyncDependencies& dependencies, QObject* parent)
    : AbstractAggregateProcessor(dependencies, parent)
{
}

// Returns false when there is no domain model, when the id is not a UUID, or when the write as a
// whole failed.
bool ModelAggregateProcessor::process(const QJsonObject& aggregate)
{
    if (!domainModel()) {
        VAJ_LOG(logger(), Error) << "No domain model to apply " << domain() << " aggregates to";
        return false;
    }
    // A null id would link every such aggregate to one row, each overwriting the last.
    const QUuid id = aggregateId(aggregate);
    if (id.isNull()) {
        VAJ_LOG(logger(), Error) << "Refused " << domain() << " aggregate whose \"_id\" is no UUID: "
                                 << aggregate.value(QLatin1String("_id")).toVariant().toString();
        return false;
    }
    // beginAttempt sits inside the lambda rather than before the call, so it runs at the start of
    // every attempt and not just once.
    const bool written = domainModel()->runInOneWrite(
        [&] {
            beginAttempt();
            return applyInWrite(id, aggregate);
        },
        writeParameters());
    if (written)
        committed();
    return written;
}

bool ModelAggregateProcessor::applyInWrite(const QUuid& id, const QJsonObject& aggregate)
{
    model::SyncInfoPtr syncInfo = domainModel()->getSyncInfoByAggregateId(id);
    // A deleted link normally still counts and the aggregate updates its old row. Only when the
    // subclass allows it is the link dropped here, which sends the aggregate down the create path
    // as if it were unknown.
    if (syncInfo && syncInfo->deleted() && createsOverDeletedLink())
        syncInfo.reset();
    // Adoption is only looked for when there is no link, so a row that is already linked is never
    // adopted a second time.
    const Adoption adoption = syncInfo ? Adoption::None : adoptUnsentCreate(id, aggregate, syncInfo);
    if (adoption == Adoption::Failed)
        return false;
    if (adoption == Adoption::Adopted) {
        // The row holds what its create sent, and a later local change still goes up from the
        // change log: its facts are not written over.
    } else if (!syncInfo) {
        // Deleted on the server before this client knew it: nothing to keep.
        if (aggregate.value(QLatin1String("_deleted")).toBool())
            return true;
        qulonglong rowId = 0;
        if (!createRow(aggregate, rowId))
            return false;
        syncInfo = createSyncInfo(modelType(), rowId, aggregate);
    } else if (model::ModelType(syncInfo->modelType()) != modelType()) {
        VAJ_LOG(logger(), Error) << "UUID received as " << domain() << ", but it's a "
                                 << model::modelTypeName(model::ModelType(syncInfo->modelType()))
                                 << " locally!";
        return false;
    } else if (!updateRow(syncInfo->modelId(), aggregate)) {
        return false;
    }
    // The next command about this aggregate continues from its position.
    if (const std::optional<int> position = aggregatePosition(aggregate))
        syncInfo->setAggregatePos(*position);
    // The save's result becomes the lambda's result, so a failed save counts as a failed write
    // just like a refused row.
    return domainModel()->saveSyncInfo(*syncInfo);
}

ModelAggregateProcessor::Adoption ModelAggregateProcessor::adoptUnsentCreate(
    const QUuid& id, const QJsonObject& aggregate, model::SyncInfoPtr& syncInfo)
{
    // With no connection provider there can be no adoption, and None lets the aggregate create a
    // new row. A missing connection or a failed query returns Failed instead, which refuses the
    // aggregate.
    if (!dbConnectionProvider())
        return Adoption::None;
    const model::DbHandle db
        = dbConnectionProvider()->connection("ModelAggregateProcessor::adoptUnsentCreate");
    if (!db) {
        VAJ_LOG(logger(), Error) << "No database connection to look for the create of aggregate "
                                 << helper::uuidText(id);
        return Adoption::Failed;
    }
    const util::Result<std::optional<UnsentCreate>> found = unsentCreateWithSignedUuid(*db, id);
    if (!found) {
        VAJ_LOG(logger(), Error) << found.errorString();
        return Adoption::Failed;
    }
    if (!found->has_value())
        return Adoption::None;
    const UnsentCreate create = found->value();
    // The create must match this kind: for a kind named "Location" the event's type has to be
    // "location/create".
    if (create.type != model::modelTypeName(modelType()).toLower() + QStringLiteral("/create")) {
        VAJ_LOG(logger(), Error) << "Aggregate " << helper::uuidText(id) << " came down as " << domain()
                                 << ", but this device created it with history event "
                                 << quint64(create.eventId) << " of type " << create.type;
        return Adoption::Failed;
    }
    // Only a Document takes the create's documentId; every other kind takes its tagId.
    const qulonglong rowId = modelType() == model::ModelType::Document ? create.documentId : create.tagId;
    if (!adoptedRow(rowId, aggregate))
        return Adoption::Failed;
    // The signed id is forgotten before the event is marked Sent. A failure of either step returns
    // Failed and so fails the enclosing write.
    util::Result<> sent = forgetSignedUuid(*db, create.eventId);
    if (sent)
        sent = setEventSyncState(*db, create.eventId, EventSyncState::Sent);
    if (!sent) {
        VAJ_LOG(logger(), Error) << sent.errorString();
        return Adoption::Failed;
    }
    // Hands the new link back through syncInfo, so applyInWrite records the position and saves it
    // like any other link.
    syncInfo = createSyncInfo(modelType(), rowId, aggregate);
    VAJ_LOG(logger(), Info) << "Aggregate " << helper::uuidText(id) << " is the one history event "
                            << quint64(create.eventId)
                            << " created before its answer was lost: " << model::modelTypeName(modelType())
                            << " " << quint64(rowId) << " takes it, and the create counts as sent";
    return Adoption::Adopted;
}

} // namespace vaj::network::sync
