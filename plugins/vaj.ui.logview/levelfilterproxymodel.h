#pragma once

#include <QSet>
#include <QSortFilterProxyModel>
#include <vector>

namespace vaj::ui::logview {

class LogModel;

// Shows the rows whose level is in the shown set and whose cells contain the search text
// (case ignored, any column). Over a LogModel a new search text is looked for in one pass over
// the file's raw bytes, and a row is then judged by its level first and that pass's answer,
// which keeps a change over millions of rows fast; over any other model it reads column 3
// under Qt::UserRole and the display texts of every column.
class LevelFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit LevelFilterProxyModel(QObject* parent = nullptr);

    QSet<int> levels() const { return m_levels; }
    void setLevelShown(int level, bool shown);
    // The fixed search text; empty shows every row the levels allow.
    void setSearchText(const QString& text);
    QString searchText() const { return m_needle; }

    void setSourceModel(QAbstractItemModel* model) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    // A filter change rebuilds the mapping at once instead of removing rows range by range,
    // which would be quadratic over millions of alternating rows.
    void refilter();

    void findMatches();

    QSet<int> m_levels;
    QString m_needle;
    LogModel* m_logModel = nullptr;
    std::vector<bool> m_matches; // per row of the LogModel, for the needle
};

} // namespace vaj::ui::logview
