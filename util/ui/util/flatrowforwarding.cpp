/*
 * Passes a source model's row changes on to a flat model through caller-supplied hooks. Each
 * source signal is connected with the receiver as context, so the connections go when the receiver
 * is destroyed. Insertions and removals keep their row ranges. Moves and layout changes become a
 * full reset.
 */
#include "util/ui/util/flatrowforwarding.h"

#include <QAbstractItemModel>

namespace vaj::ui::util {

QList<QMetaObject::Connection> forwardFlatRows(
    QAbstractItemModel* source, QObject* receiver, const FlatRowHooks& hooks)
{
    QList<QMetaObject::Connection> c;
    c << QObject::connect(source, &QAbstractItemModel::modelAboutToBeReset, receiver, hooks.beginResetModel);
    c << QObject::connect(source, &QAbstractItemModel::modelReset, receiver, hooks.endResetModel);
    // The hooks are captured by copy, so the caller's FlatRowHooks may go out of scope after this
    // call. A parent that is not valid means a top-level row, the only kind a flat model has.
    c << QObject::connect(source, &QAbstractItemModel::rowsAboutToBeInserted, receiver,
        [hooks](const QModelIndex& parent, int first, int last) {
            if (!parent.isValid())
                hooks.beginInsertRows(first, last);
        });
    c << QObject::connect(
        source, &QAbstractItemModel::rowsInserted, receiver, [hooks](const QModelIndex& parent) {
            if (!parent.isValid())
                hooks.endInsertRows();
        });
    c << QObject::connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, receiver,
        [hooks](const QModelIndex& parent, int first, int last) {
            if (!parent.isValid())
                hooks.beginRemoveRows(first, last);
        });
    c << QObject::connect(
        source, &QAbstractItemModel::rowsRemoved, receiver, [hooks](const QModelIndex& parent) {
            if (!parent.isValid())
                hooks.endRemoveRows();
        });
    // A move would need both ranges mapped. A reset tells views the same thing with no mapping at
    // all.
    c << QObject::connect(source, &QAbstractItemModel::rowsAboutToBeMoved, receiver, hooks.beginResetModel);
    c << QObject::connect(source, &QAbstractItemModel::rowsMoved, receiver, hooks.endResetModel);
    c << QObject::connect(
        source, &QAbstractItemModel::layoutAboutToBeChanged, receiver, hooks.beginResetModel);
    c << QObject::connect(source, &QAbstractItemModel::layoutChanged, receiver, hooks.endResetModel);
    // The caller keeps these to disconnect them when it switches to another source.
    return c;
}

} // namespace vaj::ui::util
