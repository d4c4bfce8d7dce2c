#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QUrl>

namespace vaj {
class PluginSystem;
namespace platform {
class SingleInstance;
}
namespace status {
class NotificationsImpl;
}
} // namespace vaj

namespace vaj::internal {

// The host process: names, logging, single instance, command line, translations and fonts,
// then the plug-in system and the event loop.
// Properties read by plug-ins: "appId" (the single-instance id), "User-Agent", and
// "singleInstance" (a QObject* whose signal activationRequested() means a later start asked this
// instance to show itself; a request made before anyone connects is delivered on connecting).
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    // Runs the start sequence and the event loop; returns the process exit code.
    int run();

    // "app:" URLs call these slots by name and take the first slot whose name matches, so the
    // order counts. Only updateCheck and crash may be reached by a link.
public Q_SLOTS:
    // Checks for a newer version; alwaysFeedback also tells the user when there is none.
    void updateCheck(bool alwaysFeedback);
    void crash();
    // Ends the process at once (no deactivation, no exit line), after the logs reach the disk.
    void fatal(const QString& message, int exitCode);
    void fatal(const QString& message);

private Q_SLOTS:
    bool appProtocolHandler(const QUrl& url);
    // A log file appender moved to a new file: later crash reports carry it too.
    void onLogFileNameChanged(const QString& file);

private:
    void configureLogging();
    void installCrashReporter();
    void removeOldLogs();
    void catchQuitSignals();
    bool claimSingleInstance(int* exitCode);
    void applyCommandLine();
    // Before any plug-in loads, so every connection trusts the authorities of "network/caCertificates".
    void trustConfiguredCertificates();
    void applySettingOverrides(const QString& value);
    void installTranslations();
    void installQtTranslations();
    void offerReset();
    void reset(bool databaseOnly);
    void loadFonts();

    qint64 m_startTime = 0;
    QPointer<PluginSystem> m_pluginSystem;
    platform::SingleInstance* m_singleInstance = nullptr;
    // Registered before any plug-in loads and destroyed only after they have stopped.
    status::NotificationsImpl* m_notifications = nullptr;
    bool m_quitRequested = false;
};

// "<application>/<version> (Linux <kernel release>; <machine>) Qt/<Qt version>".
QString userAgent();
// The exit line; milliseconds as 64 bits so a long-running instance reports the true time.
QString farewellText(qint64 elapsedMsecs);

} // namespace vaj::internal
