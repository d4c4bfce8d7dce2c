/*
 * Builds the up-sync processors from two tables: a create processor for each tag kind with a
 * missing-name message, then an add and a remove edge processor for each model kind whose edges
 * are synced.
 */
#include "kindeventprocessors.h"

#include "createeventprocessors.h"
#include "graphcommandprocessors.h"
#include "tagkindfacts.h"

namespace vaj::network::sync {

QList<QObject*> createKindEventProcessors(const SyncDependencies& dependencies, QObject* parent)
{
    QList<QObject*> processors;
    for (const TagKindFacts& kind : tagKindFacts()) {
        if (kind.missingNameMessage)
            processors << new CreateEventProcessor(kind, dependencies, parent);
    }
    for (const model::ModelKind& kind : model::modelKinds()) {
        if (kind.edgesSynced)
            processors << new EdgeAddEventProcessor(kind, dependencies, parent)
                       << new EdgeRemoveEventProcessor(kind, dependencies, parent);
    }
    return processors;
}

} // namespace vaj::network::sync
