#include "plugins/vaj.ui.DocumentView/querycontext/selectitemlistview.h"

#include <QMouseEvent>

namespace vaj::ui {

SelectItemListView::SelectItemListView(QWidget* parent)
    : QListView(parent)
{
    // Moves without a pressed button must arrive too; the viewport is the widget that gets them.
    setAttribute(Qt::WA_MouseTracking);
    viewport()->setAttribute(Qt::WA_MouseTracking);
}

void SelectItemListView::mouseMoveEvent(QMouseEvent* event)
{
    if (model()) {
        const QModelIndex index = indexAt(event->pos());
        const bool overText = index.isValid() && model()->data(index, Qt::DisplayRole).isValid();
        setCursor(overText ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    QListView::mouseMoveEvent(event);
}

} // namespace vaj::ui
