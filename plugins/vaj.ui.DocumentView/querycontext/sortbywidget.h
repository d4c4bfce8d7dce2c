#pragma once

#include "search/querycontext.h"

#include <QModelIndex>
#include <QPointer>
#include <QWidget>

class QAbstractItemModel;
class QLabel;

namespace vaj::ui {

class ModelMenu;
class QueryContext;

// The sort control above the result list: the title of the current order and a drop-down arrow;
// a left press opens a menu of the sort options, and the choice leaves as selectOrderClause().
class SortByWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SortByWidget(QWidget* parent = nullptr);

    // Sort options as rows (not owned); the title follows the query context.
    void setModel(QAbstractItemModel* sortOptions, QueryContext* queryContext);

signals:
    // An index of the sort-options model.
    void selectOrderClause(const QModelIndex& index);
    void click();

public slots:
    // Shown while there is more than one option to choose from; runs on model resets only.
    void updateVisibility();

private slots:
    void onClick();
    void onQueryContextChanged(vaj::search::QueryContextData queryContextData);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showSortOrder(int sortBy);

    QPointer<QLabel> m_title;
    QPointer<QLabel> m_arrow;
    QPointer<ModelMenu> m_menu;
    QPointer<QAbstractItemModel> m_model;
};

} // namespace vaj::ui
