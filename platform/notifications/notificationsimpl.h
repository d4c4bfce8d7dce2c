#pragma once

#include "platform/notifications/notification.h"
#include "platform/notifications/notifications.h"

#include <QList>
#include <QObject>
#include <mutex>

namespace vaj::status {

// The notifications service: keeps every added notification until it is done and offers the
// oldest running one as current. Lives on the user-interface thread; its members may be called
// from any thread.
class VAJ_NOTIFICATIONS_EXPORT NotificationsImpl : public QObject, public core::Notifications
{
    Q_OBJECT
    Q_INTERFACES(vaj::core::Notifications)
public:
    explicit NotificationsImpl(QObject* parent = nullptr);
    ~NotificationsImpl() override;

    void addNotification(const QSharedPointer<AbstractNotification>& notification) override;
    QSharedPointer<AbstractNotification> currentNotification() override;
    QObject* asQObject() override { return this; }

Q_SIGNALS:
    void changed();

private:
    void remove(const AbstractNotification* notification);

    std::mutex m_mutex;
    QList<QSharedPointer<AbstractNotification>> m_running; // in the order added
};

} // namespace vaj::status
