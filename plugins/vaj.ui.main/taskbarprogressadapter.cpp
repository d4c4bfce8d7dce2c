/*
 * Gathers progress notifications into a single value on the taskbar button. An application-wide
 * event filter catches each notification event. It records every new progress notification weakly,
 * keyed by its QObject address. It watches that notification's progressed and destroyed signals,
 * and after each change it sums all live entries again.
 */
#include "taskbarprogressadapter.h"

#include "platform/notifications/notification.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

namespace vaj::ui::mainwindow {

namespace {

// For example, an empty desktop file name and an application named "app" give "app.desktop".
QString desktopEntry()
{
    const QString name = QGuiApplication::desktopFileName();
    return (name.isEmpty() ? QCoreApplication::applicationName() : name) + QStringLiteral(".desktop");
}

} // namespace

TaskbarProgressAdapter* TaskbarProgressAdapter::create(QWidget* window)
{
    // Progress is always kept; whether a dock shows it is the dock's affair.
    return window ? new TaskbarProgressAdapter(window) : nullptr;
}

// Being a child of the window, the adapter is deleted together with the window.
TaskbarProgressAdapter::TaskbarProgressAdapter(QWidget* window)
    : QObject(window)
    , m_window(window)
    , m_taskbar(desktopEntry())
{
    // A filter on the application object sees the events sent to every object in this thread.
    qApp->installEventFilter(this);
}

TaskbarProgressAdapter::~TaskbarProgressAdapter()
{
    qApp->removeEventFilter(this);
}

// Always returns false, so the notification event still reaches its own target.
bool TaskbarProgressAdapter::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != status::NotificationEvent::getType())
        return false;
    const QSharedPointer<status::AbstractNotification> notification
        = static_cast<status::NotificationEvent*>(event)->notification();
    auto* progress = qobject_cast<status::ProgressNotification*>(notification.data());
    // An expired entry is a dead notification whose address came round again.
    if (!progress || !m_notifications.value(progress).isNull())
        return false;
    m_notifications.insert(progress, notification.toWeakRef());
    connect(progress, &QObject::destroyed, this, &TaskbarProgressAdapter::onNotificationDestroyed);
    connect(progress, &status::ProgressNotification::progressed, this,
        &TaskbarProgressAdapter::onNotificationUpdated);
    onNotificationUpdated();
    return false;
}

void TaskbarProgressAdapter::onNotificationDestroyed(QObject* object)
{
    m_notifications.remove(object);
    onNotificationUpdated();
}

void TaskbarProgressAdapter::onNotificationUpdated()
{
    if (!m_window)
        return;
    // Sums of many notifications may pass what 32 bits hold.
    qint64 values = 0;
    qint64 totals = 0;
    int live = 0;
    for (const QWeakPointer<status::AbstractNotification>& weak : qAsConst(m_notifications)) {
        const QSharedPointer<status::AbstractNotification> notification = weak.toStrongRef();
        if (!notification)
            continue; // dying on its own thread; its destroyed signal is on the way
        // The static cast is sound because eventFilter inserts only objects that passed the
        // qobject_cast to ProgressNotification.
        const auto* progress = static_cast<const status::ProgressNotification*>(notification.data());
        values += progress->value.load();
        totals += progress->maxValue.load();
        ++live;
    }
    // For example, notifications at 30/100 and 10/50 show as 40 of 150. Live notifications that
    // all have a maximum of 0 show as indeterminate.
    if (live == 0) {
        m_taskbar.setState(platform::TaskbarProgress::State::NoProgress);
    } else if (totals != 0) {
        m_taskbar.setState(platform::TaskbarProgress::State::Normal);
        m_taskbar.setValue(values, totals);
    } else {
        m_taskbar.setState(platform::TaskbarProgress::State::Indeterminate);
    }
}

} // namespace vaj::ui::mainwindow
