#include "kindeventprocessors.h"

#include "createeventprocessors.h"
#include "graphcommandprocessors.h"
#include "tagkindfacts.h"

namespace vaj::network::sync {

QList<QObject*> createKindEventProcessors(QObject* parent)
{
    QList<QObject*> processors;
    for (const TagKindFacts& kind : tagKindFacts()) {
        if (kind.missingNameMessage)
            processors << new CreateEventProcessor(kind, parent);
    }
    for (const model::ModelKind& kind : model::modelKinds()) {
        if (kind.edgesSynced)
            processors << new EdgeAddEventProcessor(kind, parent)
                       << new EdgeRemoveEventProcessor(kind, parent);
    }
    return processors;
}

} // namespace vaj::network::sync
