#include "modelaggregateprocessor.h"

#include "vaj/core/logging/logstream.h"

namespace vaj::network::sync {

ModelAggregateProcessor::ModelAggregateProcessor(QObject* parent)
    : AbstractAggregateProcessor(parent)
{
}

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
    if (syncInfo && syncInfo->deleted() && createsOverDeletedLink())
        syncInfo.reset();
    if (!syncInfo) {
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
    return domainModel()->saveSyncInfo(*syncInfo);
}

} // namespace vaj::network::sync
