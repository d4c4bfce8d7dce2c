#pragma once

#include "syncdependencies.h"

#include <QList>

class QObject;

namespace vaj::network::sync {

// The up-sync processors the kinds table describes, children of parent: one for each kind whose
// new rows are sent from their facts, and one for each binding and unbinding event of a kind whose
// bindings go up as edges.
QList<QObject*> createKindEventProcessors(const SyncDependencies& dependencies, QObject* parent);

} // namespace vaj::network::sync
