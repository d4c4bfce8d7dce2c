/*
 * Keeps a notification's message under the object's lock, counts progress, and registers one event
 * type for posting notifications; signals go out after the lock is released.
 */
#include "platform/notifications/notification.h"

#include <QMutexLocker>

namespace vaj::status {

AbstractNotification::AbstractNotification(QObject* parent)
    : QObject(parent)
{
}

AbstractNotification::~AbstractNotification() = default;

AbstractNotification* AbstractNotification::withMessage(const QString& message)
{
    {
        QMutexLocker lock(&m_mutex);
        // An unchanged message returns without emitting, so repeated calls stay silent.
        if (m_message == message)
            return this;
        m_message = message;
    }
    // Emitted outside the lock so a directly connected receiver may call message() without
    // blocking.
    Q_EMIT messageChanged(message);
    return this;
}

QString AbstractNotification::message() const
{
    QMutexLocker lock(&m_mutex);
    return m_message;
}

bool AbstractNotification::dismiss()
{
    return false;
}

ProgressNotification::ProgressNotification(QObject* parent)
    : AbstractNotification(parent)
{
}

ProgressNotification::~ProgressNotification() = default;

void ProgressNotification::progress()
{
    // Sends the increment's own result, so concurrent calls each report a distinct count.
    const int now = ++value;
    Q_EMIT progressed(now, maxValue);
}

NotificationEvent::NotificationEvent(QSharedPointer<AbstractNotification> notification)
    : QEvent(getType())
    , m_notification(std::move(notification))
{
}

NotificationEvent::~NotificationEvent() = default;

QEvent::Type NotificationEvent::getType()
{
    // Registered on the first call only; every event shares this type.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace vaj::status
