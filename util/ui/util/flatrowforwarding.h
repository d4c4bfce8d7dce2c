#pragma once

#include "util/ui/util/uiutil_export.h"

#include <QList>
#include <QMetaObject>
#include <functional>

class QAbstractItemModel;
class QObject;

namespace vaj::ui::util {

// What a model built row for row on a flat list does when that list's rows change: the calls of
// its own (protected) begin and end operations, made by the caller's lambdas.
struct FlatRowHooks
{
    std::function<void(int first, int last)> beginInsertRows;
    std::function<void()> endInsertRows;
    std::function<void(int first, int last)> beginRemoveRows;
    std::function<void()> endRemoveRows;
    std::function<void()> beginResetModel;
    std::function<void()> endResetModel;
};

// Connects the source's top-level row insertions and removals to the hooks, and its resets,
// moves and layout changes to a reset (simple, and always right for a flat list). Changes below
// the top level are no rows of a flat model and are not passed on.
VAJ_UIUTIL_EXPORT QList<QMetaObject::Connection> forwardFlatRows(
    QAbstractItemModel* source, QObject* receiver, const FlatRowHooks& hooks);

} // namespace vaj::ui::util
