#pragma once

#include <QMetaType>
#include <QSharedPointer>
#include <QtPlugin>

class QObject;

namespace vaj::status {
class AbstractNotification;
}

namespace vaj::core {

// The service of running notifications. addNotification may be called from any thread;
// asQObject() emits changed() (from the thread that caused the change) when the current
// notification changes, and the reader then asks currentNotification() again.
class Notifications
{
public:
    virtual ~Notifications() = default;
    // Keeps the notification until it emits done().
    virtual void addNotification(const QSharedPointer<status::AbstractNotification>& notification) = 0;
    // The notification to show, or null.
    virtual QSharedPointer<status::AbstractNotification> currentNotification() = 0;
    virtual QObject* asQObject() = 0;
};

} // namespace vaj::core

Q_DECLARE_INTERFACE(vaj::core::Notifications, "vaj.core.Notifications")
Q_DECLARE_METATYPE(vaj::core::Notifications*)
