/*
 * Mirrors the notifications service's current notification onto a progress bar and a label's tool
 * tip. Once onNotificationsService hands over the service, each changed() re-reads the current
 * notification into a weak pointer and refresh() rebinds to it. The bar shows only while a
 * notification exists and takes its message as tool tip. It follows progressed() only when the
 * notification is a ProgressNotification. Both widgets are held by guarded pointers, so either may
 * be gone, and each use checks them first.
 */
#include "progressnotificationwidget.h"

#include "platform/notifications/notification.h"
#include "platform/notifications/notifications.h"

#include <QProgressBar>

namespace vaj::ui {

ProgressNotificationWidget::ProgressNotificationWidget(QProgressBar* bar, QWidget* label)
    : m_progressBar(bar)
    , m_messageLabel(label)
{
    // With no notification tracked yet, this hides the bar and clears both tool tips.
    refresh();
}

ProgressNotificationWidget::~ProgressNotificationWidget() = default;

void ProgressNotificationWidget::onNotificationsService(const char*, QObject* service)
{
    if (!service)
        return;
    auto* notifications = qobject_cast<core::Notifications*>(service);
    if (!notifications)
        return;
    m_notifications = notifications;
    // UniqueConnection keeps a second call with the same service from delivering changed() twice.
    connect(notifications->asQObject(), SIGNAL(changed()), this, SLOT(onNotificationsChanged()),
        Qt::UniqueConnection);
    onNotificationsChanged();
}

void ProgressNotificationWidget::onNotificationsChanged()
{
    if (!m_notifications)
        return;
    // Only a weak reference is kept, so the widget never keeps a notification alive; a destroyed
    // one reads as none at the next refresh().
    m_currentNotification = m_notifications->currentNotification().toWeakRef();
    refresh();
}

void ProgressNotificationWidget::refresh()
{
    const QSharedPointer<status::AbstractNotification> notification = m_currentNotification.toStrongRef();
    // Whatever is shown now, the previous notification must no longer move the bar.
    disconnect(m_progressConnection);
    disconnect(m_messageConnection);
    if (!notification) {
        if (m_progressBar) {
            m_progressBar->hide();
            m_progressBar->setToolTip(QString());
        }
        if (m_messageLabel)
            m_messageLabel->setToolTip(QString());
        return;
    }
    const QString message = notification->message();
    if (m_progressBar) {
        if (!m_progressBar->isVisible())
            m_progressBar->show();
        m_progressBar->setToolTip(message);
        if (auto* progress = qobject_cast<status::ProgressNotification*>(notification.data())) {
            // The bar takes the current values before connecting, so it is right even if no
            // progressed() follows.
            m_progressBar->setMaximum(progress->maxValue.load());
            m_progressBar->setValue(progress->value.load());
            m_progressConnection = connect(progress, &status::ProgressNotification::progressed, this,
                &ProgressNotificationWidget::onNotificationProgressed);
        }
    }
    m_messageConnection = connect(notification.data(), &status::AbstractNotification::messageChanged, this,
        &ProgressNotificationWidget::onNotificationMessageChanged);
    if (m_messageLabel)
        m_messageLabel->setToolTip(message);
}

void ProgressNotificationWidget::onNotificationProgressed(int value, int maxValue)
{
    if (!m_progressBar)
        return;
    m_progressBar->setMaximum(maxValue);
    m_progressBar->setValue(value);
}

void ProgressNotificationWidget::onNotificationMessageChanged(QString message)
{
    if (m_progressBar)
        m_progressBar->setToolTip(message);
    if (m_messageLabel)
        m_messageLabel->setToolTip(message);
}

} // namespace vaj::ui
