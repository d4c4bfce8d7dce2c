/*
 * Two read-only flat list models, each over one QList. index() stores a pointer to the row's
 * element as the internal pointer, but data() reads by row number from the current list. Owners
 * swap the whole list inside a model reset; the found-items model can also grow at its end with a
 * row insertion. sortByName orders parameters for display, using the helper's locale comparison.
 */
#include "search/listmodels.h"

#include "util/db/util/helper.h"

#include <algorithm>

namespace vaj::model {

FoundItemInfosModel::FoundItemInfosModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

QModelIndex FoundItemInfosModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    // The internal pointer points into m_items as it is now; hasIndex has already confirmed that
    // row is within the list.
    return createIndex(row, column, const_cast<vaj::search::FoundItemInfo*>(&m_items.at(row)));
}

int FoundItemInfosModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: items have no children (item-model testers and tree views rely on it).
    return parent.isValid() ? 0 : m_items.size();
}

QVariant FoundItemInfosModel::data(const QModelIndex& index, int role) const
{
    // The parent is checked too, so an index that claims a parent yields no data.
    if (!hasIndex(index.row(), index.column(), index.parent()))
        return QVariant();
    const vaj::search::FoundItemInfo& item = m_items.at(index.row());
    // The ghost flag belongs to the list entry, not the record; every other role goes to the
    // record.
    if (role == GhostRole)
        return QVariant(item.ghost);
    return item.record.data(role);
}

void FoundItemInfosModel::setItems(const QList<vaj::search::FoundItemInfo>& items)
{
    beginResetModel();
    m_items = items;
    endResetModel();
}

void FoundItemInfosModel::appendItems(const QList<vaj::search::FoundItemInfo>& items)
{
    if (items.isEmpty())
        return;
    // Rows are numbered from the old size. For example, 3 items plus 2 appended gives rows 3 to 4.
    // The empty check above avoids an insertion whose last row comes before its first.
    beginInsertRows(QModelIndex(), m_items.size(), m_items.size() + items.size() - 1);
    m_items.append(items);
    endInsertRows();
}

} // namespace vaj::model

namespace vaj::search {

QueryContextParameterModel::QueryContextParameterModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // Registers the search types, so the QVariant returned for ParameterRole carries a type the
    // meta-type system knows.
    registerSearchMetaTypes();
}

QModelIndex QueryContextParameterModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    return createIndex(row, column, const_cast<QueryContextParameter*>(&m_parameters.at(row)));
}

int QueryContextParameterModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_parameters.size();
}

QVariant QueryContextParameterModel::data(const QModelIndex& index, int role) const
{
    // A stale index (from before a reset) must not read past the list.
    if (!index.isValid() || index.model() != this || index.row() < 0 || index.column() < 0
        || index.row() >= m_parameters.size())
        return QVariant();
    const QueryContextParameter& parameter = m_parameters.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return parameter.displayName();
    case Qt::UserRole:
        // The 64-bit id is returned as qulonglong, because QVariant has no quint64-specific
        // constructor beyond that type.
        return QVariant(qulonglong(parameter.id()));
    case ParameterRole:
        return QVariant::fromValue(parameter);
    default:
        return QVariant();
    }
}

void QueryContextParameterModel::setParameters(const QList<QueryContextParameter>& parameters)
{
    beginResetModel();
    m_parameters = parameters;
    endResetModel();
}

void sortByName(QList<QueryContextParameter>& parameters)
{
    std::stable_sort(parameters.begin(), parameters.end(),
        [](const QueryContextParameter& a, const QueryContextParameter& b) {
            return vaj::helper::localeCompare(a.name(), b.name()) < 0;
        });
}

} // namespace vaj::search
