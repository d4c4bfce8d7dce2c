/*
 * Holds the current search as a flat list model: one row per filter parameter, shown by its
 * display name, with the free text and the sort order kept beside the rows. Mutators change the
 * stored data and wrap any row change in the matching begin/end notification, so attached views
 * stay in step. They then hand a copy of the whole data to listeners through changed().
 */
#include "plugins/vaj.ui.DocumentView/querycontext/querycontext.h"

namespace vaj::ui {

QueryContext::QueryContext(QObject* parent)
    : QAbstractListModel(parent)
{
    // changed() crosses queued connections and signal spies by its registered name.
    search::registerSearchMetaTypes();
}

QModelIndex QueryContext::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    // The internal pointer refers to the stored parameter and is good only until the list next
    // changes. data() reads by row instead.
    return createIndex(row, column, const_cast<search::QueryContextParameter*>(&m_data.parameters.at(row)));
}

int QueryContext::rowCount(const QModelIndex& parent) const
{
    // A flat list: items have no children.
    return parent.isValid() ? 0 : m_data.parameters.size();
}

QVariant QueryContext::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    // Only the display role is answered, so decorations and tool tips come out empty.
    return m_data.parameters.at(index.row()).displayName();
}

bool QueryContext::removeRows(int row, int count, const QModelIndex& parent)
{
    // The test is written as row > size - count so that row + count cannot overflow. Example: with
    // 3 rows, (2, 1) passes because 2 > 2 is false, while (2, 2) fails because 2 > 1.
    if (parent.isValid() || row < 0 || count <= 0 || row > m_data.parameters.size() - count)
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_data.parameters.erase(m_data.parameters.begin() + row, m_data.parameters.begin() + row + count);
    endRemoveRows();
    emit changed(m_data);
    return true;
}

void QueryContext::append(const search::QueryContextParameter& parameter)
{
    const int row = m_data.parameters.size();
    beginInsertRows(QModelIndex(), row, row);
    m_data.parameters.append(parameter);
    endInsertRows();
    emit changed(m_data);
}

void QueryContext::setQueryContextData(const search::QueryContextData& data)
{
    // A reset rather than row moves, since the new parameter list may share nothing with the old
    // one.
    beginResetModel();
    m_data = data;
    endResetModel();
    emit changed(m_data);
}

void QueryContext::setQueryText(const QString& text)
{
    // The text is not a row, so no model notification is sent, only changed().
    m_data.query = text;
    emit changed(m_data);
}

void QueryContext::setSortBy(int sortBy)
{
    m_data.sortBy = static_cast<search::SortBy>(sortBy);
    // The direction follows from the key alone, so whatever direction was set before is
    // overwritten.
    m_data.sortDirection = (sortBy == search::Name || sortBy == search::BestMatchQuery) ? 1 : 0;
    emit changed(m_data);
}

const search::QueryContextData& QueryContext::queryContextData() const
{
    return m_data;
}

} // namespace vaj::ui
