#pragma once

#include <QEvent>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <atomic>
#include <mutex>

#if defined(VAJ_NOTIFICATIONS_LIBRARY)
#define VAJ_NOTIFICATIONS_EXPORT Q_DECL_EXPORT
#else
#define VAJ_NOTIFICATIONS_EXPORT Q_DECL_IMPORT
#endif

namespace vaj::status {

// A notification with a message. Made and changed on a worker thread, read on the user-interface
// thread: the message is guarded, and its signal reaches receivers there by queued connections.
class VAJ_NOTIFICATIONS_EXPORT AbstractNotification : public QObject
{
    Q_OBJECT
public:
    explicit AbstractNotification(QObject* parent = nullptr);
    ~AbstractNotification() override;

    AbstractNotification* withMessage(const QString& message);
    QString message() const;
    // Nothing here can be dismissed by the user.
    virtual bool dismiss();

Q_SIGNALS:
    void messageChanged(const QString& message);

private:
    mutable std::mutex m_mutex;
    QString m_message;
};

// Progress with a measure (maxValue > 0) or without one (maxValue 0). The owner ends it by
// emitting done(). The two counters are read by other threads, hence atomic.
class VAJ_NOTIFICATIONS_EXPORT ProgressNotification : public AbstractNotification
{
    Q_OBJECT
public:
    explicit ProgressNotification(QObject* parent = nullptr);
    ~ProgressNotification() override;

    // Adds one to value and emits progressed().
    void progress();

    std::atomic<int> value { 0 };
    std::atomic<int> maxValue { 0 };

Q_SIGNALS:
    void progressed(int value, int maxValue);
    void done();
};

// Posted to the application object once for every notification added to the service, so an
// event filter there sees each of them.
class VAJ_NOTIFICATIONS_EXPORT NotificationEvent : public QEvent
{
public:
    explicit NotificationEvent(QSharedPointer<AbstractNotification> notification);
    ~NotificationEvent() override;

    static QEvent::Type getType();
    QSharedPointer<AbstractNotification> notification() const { return m_notification; }

private:
    QSharedPointer<AbstractNotification> m_notification;
};

} // namespace vaj::status
