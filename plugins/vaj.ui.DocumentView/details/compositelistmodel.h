#pragma once

#include <QAbstractListModel>
#include <QList>

namespace vaj::ui {

// Several list models shown one after the other as one list. A reset of any sub-model is a reset
// of the whole; a data change is passed on for the same rows, shifted to the composite's rows.
class CompositeListModel : public QAbstractListModel
{
public:
    CompositeListModel();

    void addModel(QAbstractItemModel* model);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    // Rows of the sub-models added before model.
    int offsetOf(const QAbstractItemModel* model) const;

    QList<QAbstractItemModel*> models;
};

} // namespace vaj::ui
