#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSharedPointer>

namespace vaj::ui {

// A flat list of shared items; an index carries the raw pointer of its row's item.
template <class T> class ItemListModel : public QAbstractListModel
{
public:
    using ItemPtr = QSharedPointer<T>;
    using Items = QList<ItemPtr>;

    explicit ItemListModel(QObject* parent = nullptr)
        : QAbstractListModel(parent)
    {
    }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override
    {
        if (!hasIndex(row, column, parent))
            return QModelIndex();
        return createIndex(row, column, const_cast<T*>(items.at(row).data()));
    }

    // A list has no children: only the root has rows.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : items.size();
    }

    QVariant data(const QModelIndex& index, int role) const override = 0;

    // Shows a new list, in one model reset.
    void setItems(Items list)
    {
        beginResetModel();
        items.swap(list);
        endResetModel();
    }

    const Items& itemList() const { return items; }

protected:
    // The item of a valid index of this model; null otherwise.
    T* itemAt(const QModelIndex& index) const
    {
        if (!index.isValid() || index.model() != this || index.row() >= items.size())
            return nullptr;
        return items.at(index.row()).data();
    }

    Items items;
};

} // namespace vaj::ui
