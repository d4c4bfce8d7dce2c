#pragma once

#include "search/querycontext.h"

#include <QAbstractListModel>

namespace vaj::ui {

// The current search of a documents view. The filters are the rows; the free text and the sort
// order are not rows and travel only in changed(). Every change ends in exactly one changed().
class QueryContext : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit QueryContext(QObject* parent = nullptr);

    QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // False, changing nothing, for a range that is not wholly inside the list.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    // Appends even when an equal parameter is already listed.
    void append(const vaj::search::QueryContextParameter& parameter);
    // Always a model reset, even when the parameters stay the same.
    void setQueryContextData(const vaj::search::QueryContextData& data);
    void setQueryText(const QString& text);
    // Name and best match sort ascending, the others descending.
    void setSortBy(int sortBy);
    const vaj::search::QueryContextData& queryContextData() const;

signals:
    void changed(vaj::search::QueryContextData data);

private:
    vaj::search::QueryContextData m_data;
};

} // namespace vaj::ui
