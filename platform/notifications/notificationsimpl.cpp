#include "platform/notifications/notificationsimpl.h"

#include <QCoreApplication>
#include <mutex>

namespace vaj::status {

NotificationsImpl::NotificationsImpl(QObject* parent)
    : QObject(parent)
{
}

NotificationsImpl::~NotificationsImpl() = default;

void NotificationsImpl::addNotification(const QSharedPointer<AbstractNotification>& notification)
{
    if (!notification)
        return;
    bool becameCurrent = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_running.contains(notification))
            return;
        m_running.append(notification);
        becameCurrent = m_running.size() == 1;
    }
    // Only progress notifications have an end; done() is emitted on the owner's thread, and the
    // removal is guarded, so it runs right there.
    if (auto* progress = qobject_cast<ProgressNotification*>(notification.data())) {
        const AbstractNotification* key = progress;
        connect(
            progress, &ProgressNotification::done, this, [this, key] { remove(key); }, Qt::DirectConnection);
    }
    if (auto* app = QCoreApplication::instance())
        QCoreApplication::postEvent(app, new NotificationEvent(notification));
    if (becameCurrent)
        Q_EMIT changed();
}

QSharedPointer<AbstractNotification> NotificationsImpl::currentNotification()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running.isEmpty() ? nullptr : m_running.first();
}

void NotificationsImpl::remove(const AbstractNotification* notification)
{
    // The last reference may be ours: release it after the lock, outside the owner's signal list.
    QSharedPointer<AbstractNotification> released;
    bool wasCurrent = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (int i = 0; i < m_running.size(); ++i) {
            if (m_running.at(i).data() == notification) {
                wasCurrent = i == 0;
                released = m_running.takeAt(i);
                break;
            }
        }
    }
    if (!released)
        return;
    disconnect(released.data(), nullptr, this, nullptr);
    if (wasCurrent)
        Q_EMIT changed();
}

} // namespace vaj::status
