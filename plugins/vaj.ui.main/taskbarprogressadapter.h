#pragma once

#include "platform/taskbar/taskbarprogress.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWeakPointer>

class QWidget;

namespace vaj::status {
class AbstractNotification;
}

namespace vaj::ui::mainwindow {

// Shows the sum of all live progress notifications on the application's taskbar button. It
// learns of each notification from the library's notification event, seen by an event filter on
// the application object. User-interface thread only; a notification may die on its own thread,
// so it is held weakly and read only through a strong reference.
class TaskbarProgressAdapter : public QObject
{
    Q_OBJECT
public:
    // Null when the window can have no taskbar progress.
    static TaskbarProgressAdapter* create(QWidget* window);
    ~TaskbarProgressAdapter() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    const platform::TaskbarProgress& taskbar() const { return m_taskbar; }

private Q_SLOTS:
    void onNotificationDestroyed(QObject* object);
    void onNotificationUpdated();

private:
    explicit TaskbarProgressAdapter(QWidget* window);

    QPointer<QWidget> m_window;
    platform::TaskbarProgress m_taskbar;
    QHash<QObject*, QWeakPointer<status::AbstractNotification>> m_notifications;
};

} // namespace vaj::ui::mainwindow
