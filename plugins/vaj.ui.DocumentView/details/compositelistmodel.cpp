/*
 * Maps a composite row to a sub-model by walking the sub-models in the order they were added,
 * subtracting each one's row count. The same walk gives a sub-model's offset when its data changes
 * are forwarded, so both cost time linear in the number of sub-models.
 */
#include "compositelistmodel.h"

namespace vaj::ui {

CompositeListModel::CompositeListModel() = default;

void CompositeListModel::addModel(QAbstractItemModel* model)
{
    // A new model changes the total row count, so the whole list is reset around the addition.
    beginResetModel();
    models.append(model);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
    connect(model, &QAbstractItemModel::dataChanged, this,
        [this, model](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles) {
            const int offset = offsetOf(model);
            // With sub-models of 3 and 2 rows, a change in row 1 of the second becomes row 4 here.
            emit dataChanged(index(topLeft.row() + offset, topLeft.column()),
                index(bottomRight.row() + offset, bottomRight.column()), roles);
        });
    endResetModel();
}

int CompositeListModel::offsetOf(const QAbstractItemModel* model) const
{
    int offset = 0;
    for (const QAbstractItemModel* each : models) {
        if (each == model)
            break;
        offset += each->rowCount();
    }
    return offset;
}

int CompositeListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    int rows = 0;
    for (const QAbstractItemModel* model : models)
        rows += model->rowCount();
    return rows;
}

QModelIndex CompositeListModel::index(int row, int column, const QModelIndex& parent) const
{
    // hasIndex() checks against rowCount(), the sum of all sub-models' rows.
    return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
}

QVariant CompositeListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return QVariant();
    int row = index.row();
    for (const QAbstractItemModel* model : models) {
        const int rows = model->rowCount();
        if (row < rows)
            return model->data(model->index(row, index.column()), role);
        row -= rows;
    }
    return QVariant();
}

} // namespace vaj::ui
