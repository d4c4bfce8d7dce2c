#pragma once

#include "search/querycontext.h"
#include "search/searchrecords.h"

#include <QAbstractListModel>

namespace vaj::model {

// The found documents of a search. Read-only; its owner replaces the whole list in one reset, or
// adds the rest of a list after its first page.
class FoundItemInfosModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int GhostRole = Qt::UserRole + 4;

    explicit FoundItemInfosModel(QObject* parent = nullptr);

    QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const QList<vaj::search::FoundItemInfo>& items() const { return m_items; }
    // Replaces the list inside beginResetModel/endResetModel.
    void setItems(const QList<vaj::search::FoundItemInfo>& items);
    // Adds items after the last one (the rest of a list shown from its first page).
    void appendItems(const QList<vaj::search::FoundItemInfo>& items);

private:
    QList<vaj::search::FoundItemInfo> m_items;
};

} // namespace vaj::model

namespace vaj::search {

// Filter parameters for a list (types, flags, persons, ...). Read-only; its owner replaces the
// whole list in one reset.
class QueryContextParameterModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int ParameterRole = Qt::UserRole + 17;

    explicit QueryContextParameterModel(QObject* parent = nullptr);

    QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const QList<QueryContextParameter>& parameters() const { return m_parameters; }
    void setParameters(const QList<QueryContextParameter>& parameters);

private:
    QList<QueryContextParameter> m_parameters;
};

// Stable sort by name as users expect names ordered (case and accents ignored, digit runs as
// numbers); equal names keep their order.
void sortByName(QList<QueryContextParameter>& parameters);

} // namespace vaj::search
