#pragma once

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QtGlobal>

namespace vaj::platform {

// The progress shown on the application's button in the taskbar or dock. It always keeps the
// last state and value, and, when a D-Bus session bus is there, announces them with the
// launcher-entry "Update" signal that docks listen to. Without a bus or a listening dock nothing
// fails. A change of state is announced at once; values at most every announceIntervalMs, the
// last one always, since work that adds files reports dozens a second and each announcement wakes
// every dock on the bus. Used on one thread, which runs an event loop.
class TaskbarProgress
{
public:
    enum class State { NoProgress, Indeterminate, Normal };
    static constexpr int announceIntervalMs = 250;

    // desktopEntry: the file name of the application's desktop entry ("vaj.desktop").
    explicit TaskbarProgress(
        const QString& desktopEntry, const QDBusConnection& bus = QDBusConnection::sessionBus());

    void setState(State state);
    // Shown only in the Normal state; a total of 0 or less shows nothing measurable.
    void setValue(qint64 completed, qint64 total);

    State state() const { return m_state; }
    qint64 value() const { return m_value; }
    qint64 total() const { return m_total; }
    // The launcher-entry id the signals name: "application://<desktop entry>".
    QString appUri() const { return m_appUri; }

private:
    // Announces the value now, or at the end of the interval since the last announcement.
    void announceValue();
    void announce();

    const QString m_appUri;
    const QString m_objectPath;
    QDBusConnection m_bus;
    State m_state = State::NoProgress;
    qint64 m_value = 0;
    qint64 m_total = 0;
    // What the last announcement said; the same again is not sent.
    double m_sentFraction = -1.0;
    bool m_sentVisible = false;
    QElapsedTimer m_sinceAnnounced;
    QTimer m_pendingValue;
};

} // namespace vaj::platform
