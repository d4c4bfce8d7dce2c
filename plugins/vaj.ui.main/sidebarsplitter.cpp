/*
 * A splitter whose handle beside the sidebar draws an arrow level with the selected item of a
 * tracked view. createHandle keeps that handle and trackView follows the view's selection model.
 * Each selection change recomputes the marker rectangle and repaints the handle; an invalid
 * rectangle means no arrow is drawn.
 */
#include "sidebarsplitter.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPainterPath>

namespace vaj::ui {

namespace {
// The sidebar tree's top padding in its style sheet: the items start this far down.
constexpr int SidebarTopPadding = 25;
const QColor MarkerColour(0x12, 0x68, 0xa7);
} // namespace

SidebarSplitterHandle::SidebarSplitterHandle(Qt::Orientation orientation, QSplitter* parent)
    : QSplitterHandle(orientation, parent)
{
    setMinimumWidth(10);
    // The plain arrow cursor replaces the resize cursor that QSplitterHandle shows by default.
    setCursor(Qt::ArrowCursor);
}

void SidebarSplitterHandle::paintEvent(QPaintEvent* event)
{
    QSplitterHandle::paintEvent(event);
    if (!m_marker.isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(MarkerColour);
    painter.setBrush(MarkerColour);
    const qreal top = m_marker.top();
    const qreal bottom = m_marker.bottom();
    // A triangle 3 pixels inside the marker's top and bottom, with its tip at the handle's right
    // edge: for top 25 and bottom 45 the corners are (0,28), (width,35) and (0,42).
    const QPointF corners[3]
        = { QPointF(0, top + 3), QPointF(width(), top + 3 + (bottom - top - 6) / 2), QPointF(0, bottom - 3) };
    painter.drawPolygon(corners, 3);
}

SidebarSplitter::SidebarSplitter(QWidget* parent)
    : QSplitter(parent)
{
}

QSplitterHandle* SidebarSplitter::createHandle()
{
    // Made while the sidebar is the only widget: the handle between it and the main area.
    if (count() == 1) {
        m_handle = new SidebarSplitterHandle(orientation(), this);
        return m_handle;
    }
    return QSplitter::createHandle();
}

void SidebarSplitter::trackView(QAbstractItemView* view)
{
    if (view != m_view) {
        disconnect(m_selectionConnection);
        m_view = view;
    }
    if (!view)
        return;
    // A connection is made only when none is held, so calling again for the same view does not add
    // a second one; the marker is then brought up to date at once.
    if (!m_selectionConnection && view->selectionModel())
        m_selectionConnection = connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SidebarSplitter::updateMarker);
    updateMarker();
}

void SidebarSplitter::updateMarker()
{
    if (!m_handle)
        return;
    QRect marker;
    if (m_view && m_view->selectionModel()) {
        const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
        if (!selected.isEmpty()) {
            marker = m_view->visualRect(selected.first());
            marker.translate(marker.left(), SidebarTopPadding);
        }
    }
    m_handle->setMarker(marker);
    m_handle->update();
}

} // namespace vaj::ui
