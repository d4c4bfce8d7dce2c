#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QWeakPointer>

class QProgressBar;
class QWidget;

namespace vaj::core {
class Notifications;
}
namespace vaj::status {
class AbstractNotification;
}

namespace vaj::ui {

// Drives the thin progress bar under the header logo from the notifications service's current
// notification, and puts its message into the tool tips of the bar and the logo. Not a widget
// despite its name; owned by the main window. User-interface thread only.
class ProgressNotificationWidget : public QObject
{
    Q_OBJECT
public:
    ProgressNotificationWidget(QProgressBar* bar, QWidget* label);
    ~ProgressNotificationWidget() override;

    // The main window's tracker of the notifications service calls it.
    void onNotificationsService(const char* clazz, QObject* service);

private Q_SLOTS:
    void onNotificationProgressed(int value, int maxValue);
    void onNotificationMessageChanged(QString message);
    void onNotificationsChanged();

private:
    void refresh();

    QPointer<QProgressBar> m_progressBar;
    QPointer<QWidget> m_messageLabel;
    QWeakPointer<status::AbstractNotification> m_currentNotification;
    QMetaObject::Connection m_progressConnection;
    QMetaObject::Connection m_messageConnection;
    core::Notifications* m_notifications = nullptr;
};

} // namespace vaj::ui
