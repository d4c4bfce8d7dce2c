#include "graphcommandprocessors.h"

#include "eventprocessingreplies.h"
#include "model/historyevent.h"
#include "model/syncinfo.h"
#include "util/db/util/helper.h"
#include "vaj/core/logging/logstream.h"

#include <QHash>

namespace vaj::network::sync {

using model::ModelType;

GraphEventProcessor::GraphEventProcessor(QObject* parent)
    : QObject(parent)
{
}

ModelType GraphEventProcessor::modelTypeForEventType(const QString& type)
{
    static const QHash<QString, ModelType> types {
        { QStringLiteral("document/bindCompany"), ModelType::Company },
        { QStringLiteral("document/unbindCompany"), ModelType::Company },
        { QStringLiteral("document/bindLabel"), ModelType::Label },
        { QStringLiteral("document/unbindLabel"), ModelType::Label },
        { QStringLiteral("document/bindPerson"), ModelType::Person },
        { QStringLiteral("document/unbindPerson"), ModelType::Person },
        { QStringLiteral("document/bindLocation"), ModelType::Location },
        { QStringLiteral("document/unbindLocation"), ModelType::Location },
        { QStringLiteral("document/bindProject"), ModelType::Project },
        { QStringLiteral("document/unbindProject"), ModelType::Project },
    };
    return types.value(type, ModelType::None);
}

void GraphEventProcessor::addEdgeEnds(QJsonObject& command, const model::HistoryEvent& event)
{
    if (!m_domainModel)
        return;
    if (const model::SyncInfoPtr document
        = m_domainModel->getSyncInfoById(ModelType::Document, event.documentId()))
        command.insert(QStringLiteral("source"), helper::uuidText(document->aggregateId()));
    else
        VAJ_LOG(m_logger, Error) << "No sync info for document found: " << quint64(event.documentId());
    const ModelType tagType = modelTypeForEventType(event.type());
    if (const model::SyncInfoPtr tag = m_domainModel->getSyncInfoById(tagType, event.tagId()))
        command.insert(QStringLiteral("target"), helper::uuidText(tag->aggregateId()));
    else
        VAJ_LOG(m_logger, Error) << "No sync info for tag " << model::modelTypeName(tagType) << " id "
                                 << quint64(event.tagId());
}

HistoryEventProcessingReply* EdgeAddEventProcessor::process(model::HistoryEvent* event)
{
    QJsonObject command { { QStringLiteral("_command"), QStringLiteral("edge/add") } };
    addEdgeEnds(command, *event);
    return new DummyEventProcessingReply(command, this);
}

HistoryEventProcessingReply* EdgeRemoveEventProcessor::process(model::HistoryEvent* event)
{
    QJsonObject command { { QStringLiteral("_command"), QStringLiteral("edge/remove") } };
    addEdgeEnds(command, *event);
    return new DummyEventProcessingReply(command, this);
}

} // namespace vaj::network::sync
