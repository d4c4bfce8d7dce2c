/*
 * Shows the current sort order as a clickable title with a drop-down arrow. A left press opens a
 * ModelMenu of the sort options just below the widget. setModel wires the path: a press emits
 * click, onClick runs the menu, and the menu's activated index is forwarded unchanged as
 * selectOrderClause. The title is refreshed from each changed() of the query context.
 */
#include "plugins/vaj.ui.DocumentView/querycontext/sortbywidget.h"

#include "plugins/vaj.ui.DocumentView/querycontext/modelmenu.h"
#include "plugins/vaj.ui.DocumentView/querycontext/querycontext.h"
#include "plugins/vaj.ui.DocumentView/querycontext/querycontextresources.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace vaj::ui {

SortByWidget::SortByWidget(QWidget* parent)
    : QWidget(parent)
{
    // Registers the resources before the arrow pixmap below is loaded from them.
    initQueryContextResources();
    m_menu = new ModelMenu(this);
    auto* layout = new QHBoxLayout(this);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("sort"));
    m_title->setStyleSheet(QStringLiteral("color: #a6b5c0; font: 14pt \"Open Sans Light\";"));
    m_arrow = new QLabel(this);
    m_arrow->setPixmap(QPixmap(QStringLiteral(":/vaj.ui.DocumentView/images/ui_title_dropdown.png")));
    layout->addWidget(m_title);
    layout->addWidget(m_arrow);
    layout->addStretch(1);
    layout->setContentsMargins(19, 10, 0, 10);
}

void SortByWidget::setModel(QAbstractItemModel* sortOptions, QueryContext* queryContext)
{
    m_model = sortOptions;
    if (sortOptions) {
        connect(sortOptions, &QAbstractItemModel::modelReset, this, &SortByWidget::updateVisibility);
        m_menu->setModel(sortOptions);
        connect(m_menu, &ModelMenu::activated, this, &SortByWidget::selectOrderClause);
        // Connected only when there is an options model, so without one a press does nothing.
        connect(this, &SortByWidget::click, this, &SortByWidget::onClick);
    }
    if (queryContext) {
        connect(queryContext, &QueryContext::changed, this, &SortByWidget::onQueryContextChanged);
        // Shows the order already in effect instead of waiting for the next change.
        showSortOrder(queryContext->queryContextData().sortBy);
    }
}

void SortByWidget::updateVisibility()
{
    // Example: a model with one option hides the widget, because there is nothing to switch to.
    setVisible(m_model && m_model->rowCount(QModelIndex()) > 1);
}

void SortByWidget::onClick()
{
    if (!m_model || m_model->rowCount(QModelIndex()) < 2)
        return;
    // The choice arrives through activated(), not through exec's result.
    m_menu->exec(mapToGlobal(QPoint(0, frameGeometry().height())));
}

void SortByWidget::onQueryContextChanged(search::QueryContextData queryContextData)
{
    showSortOrder(queryContextData.sortBy);
}

void SortByWidget::showSortOrder(int sortBy)
{
    m_title->setText(search::sortByDisplayName(static_cast<search::SortBy>(sortBy)));
}

void SortByWidget::mousePressEvent(QMouseEvent* event)
{
    // Other buttons are ignored, and the base press handling is not called.
    if (event->button() == Qt::LeftButton)
        emit click();
}

} // namespace vaj::ui
