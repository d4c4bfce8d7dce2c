#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QRect>
#include <QSplitter>
#include <QSplitterHandle>

class QAbstractItemView;

namespace vaj::ui {

// The handle between the sidebar and the main area: an arrow level with the selected sidebar
// item points at the page.
class SidebarSplitterHandle : public QSplitterHandle
{
    Q_OBJECT
public:
    SidebarSplitterHandle(Qt::Orientation orientation, QSplitter* parent);

    QRect marker() const { return m_marker; }
    void setMarker(const QRect& marker) { m_marker = marker; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect m_marker;
};

class SidebarSplitter : public QSplitter
{
    Q_OBJECT
public:
    explicit SidebarSplitter(QWidget* parent = nullptr);

    // Follows the selection of view with the marker of the sidebar handle.
    void trackView(QAbstractItemView* view);
    SidebarSplitterHandle* sidebarHandle() const { return m_handle; }

protected:
    QSplitterHandle* createHandle() override;

private:
    void updateMarker();

    QPointer<SidebarSplitterHandle> m_handle;
    QPointer<QAbstractItemView> m_view;
    QMetaObject::Connection m_selectionConnection;
};

} // namespace vaj::ui
