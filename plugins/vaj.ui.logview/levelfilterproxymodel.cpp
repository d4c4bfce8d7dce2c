/*
 * Filters and sorts log rows by level and search text. Over a LogModel it keeps one match flag per
 * source row, recomputed only when the text or source model changes, so toggling a level refilters
 * from the cached flags without reading the file.
 */
#include "levelfilterproxymodel.h"

#include "logmodel.h"

namespace vaj::ui::logview {

LevelFilterProxyModel::LevelFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setFilterKeyColumn(-1);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
}

void LevelFilterProxyModel::setSourceModel(QAbstractItemModel* model)
{
    // The flags are computed before the base class takes the model, so its first filtering already
    // sees them; a source that is not a LogModel leaves them empty.
    m_logModel = qobject_cast<LogModel*>(model);
    findMatches();
    QSortFilterProxyModel::setSourceModel(model);
}

void LevelFilterProxyModel::setLevelShown(int level, bool shown)
{
    // Already in the wanted state: skipping the refilter avoids a full rebuild over a large log.
    if (m_levels.contains(level) == shown)
        return;
    if (shown)
        m_levels.insert(level);
    else
        m_levels.remove(level);
    refilter();
}

void LevelFilterProxyModel::setSearchText(const QString& text)
{
    if (text == m_needle)
        return;
    m_needle = text;
    findMatches();
    refilter();
}

void LevelFilterProxyModel::findMatches()
{
    // Empty when there is no needle or no LogModel.
    m_matches
        = m_logModel && !m_needle.isEmpty() ? m_logModel->rowsContaining(m_needle) : std::vector<bool>();
}

void LevelFilterProxyModel::refilter()
{
    invalidate();
}

bool LevelFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_logModel) {
        // With levels {2, 4} and needle "disk", row 7 of level 2 passes only if m_matches[7] is
        // set; a row beyond the vector counts as no match.
        return m_levels.contains(m_logModel->level(sourceRow))
            && (m_needle.isEmpty() || (size_t(sourceRow) < m_matches.size() && m_matches[size_t(sourceRow)]));
    }
    const QAbstractItemModel* source = sourceModel();
    // A row whose level is hidden is rejected before any cell text is read.
    if (!m_levels.contains(source->index(sourceRow, 3, sourceParent).data(Qt::UserRole).toInt()))
        return false;
    if (m_needle.isEmpty())
        return true;
    for (int column = 0; column < source->columnCount(sourceParent); ++column) {
        if (source->index(sourceRow, column, sourceParent)
                .data()
                .toString()
                .contains(m_needle, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool LevelFilterProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Within one column the LogModel's comparison decides; mixed columns fall back to the base
    // class.
    if (m_logModel && left.column() == right.column())
        return m_logModel->compare(left.row(), right.row(), left.column()) < 0;
    return QSortFilterProxyModel::lessThan(left, right);
}

} // namespace vaj::ui::logview
