#include "platform/taskbar/taskbarprogress.h"

#include <QCryptographicHash>
#include <QDBusMessage>
#include <QVariantMap>

namespace vaj::platform {

namespace {

constexpr char LauncherEntryInterface[] = "com.canonical.Unity.LauncherEntry";

// Docks take the signal from any object path; one derived from the entry keeps it stable and
// always a valid path whatever characters the entry name holds.
QString objectPathFor(const QString& appUri)
{
    const QByteArray digest = QCryptographicHash::hash(appUri.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("/com/canonical/unity/launcherentry/") + QString::fromLatin1(digest);
}

} // namespace

TaskbarProgress::TaskbarProgress(const QString& desktopEntry, const QDBusConnection& bus)
    : m_appUri(QStringLiteral("application://") + desktopEntry)
    , m_objectPath(objectPathFor(m_appUri))
    , m_bus(bus)
{
    m_pendingValue.setSingleShot(true);
    QObject::connect(&m_pendingValue, &QTimer::timeout, [this] { announce(); });
}

void TaskbarProgress::setState(State state)
{
    if (state == m_state && m_sinceAnnounced.isValid())
        return;
    m_state = state;
    announce();
}

void TaskbarProgress::setValue(qint64 completed, qint64 total)
{
    if (completed == m_value && total == m_total)
        return;
    m_value = completed;
    m_total = total;
    announceValue();
}

void TaskbarProgress::announceValue()
{
    if (m_pendingValue.isActive())
        return;
    const qint64 since = m_sinceAnnounced.isValid() ? m_sinceAnnounced.elapsed() : announceIntervalMs;
    if (since >= announceIntervalMs)
        announce();
    else
        m_pendingValue.start(int(announceIntervalMs - since));
}

void TaskbarProgress::announce()
{
    m_pendingValue.stop();
    if (!m_bus.isConnected())
        return;
    // The launcher entry knows no busy state: an indeterminate run shows as a started bar.
    double fraction = 0.0;
    if (m_state == State::Normal && m_total > 0)
        fraction = qBound(0.0, double(m_value) / double(m_total), 1.0);
    const bool visible = m_state != State::NoProgress;
    if (m_sinceAnnounced.isValid() && fraction == m_sentFraction && visible == m_sentVisible)
        return;
    m_sentFraction = fraction;
    m_sentVisible = visible;
    m_sinceAnnounced.start();
    QVariantMap properties;
    properties.insert(QStringLiteral("progress"), fraction);
    properties.insert(QStringLiteral("progress-visible"), visible);
    QDBusMessage signal = QDBusMessage::createSignal(
        m_objectPath, QString::fromLatin1(LauncherEntryInterface), QStringLiteral("Update"));
    signal << m_appUri << properties;
    m_bus.send(signal);
}

} // namespace vaj::platform
