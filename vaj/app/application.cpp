/*
 * Runs the vaj desktop application from start to end. The constructor names the application, then
 * sets up logging, crash reporting and signal handling. run() claims the single instance and
 * applies the command line, translations, an optional reset, certificates, the update check, log
 * clean-up and fonts, in that order. It then registers the host's services, loads the plug-ins and
 * enters the event loop. The destructor removes the plug-ins before the services they were given.
 * fatal() and a plug-in stop that overruns its deadline both end the process with _exit, which
 * skips all destructors.
 */
#include "vaj/app/application.h"

#include "platform/crash/crashreporter.h"
#include "platform/folders/privatefolder.h"
#include "platform/logging/log.h"
#include "platform/notifications/notificationsimpl.h"
#include "platform/signals/quitsignals.h"
#include "platform/singleinstance/singleinstance.h"
#include "vaj/app/appurl.h"
#include "vaj/app/commandline.h"
#include "vaj/app/crashreporting.h"
#include "vaj/app/dialogs.h"
#include "vaj/app/hostsettings.h"
#include "vaj/app/logfilesservice.h"
#include "vaj/app/maintenance.h"
#include "vaj/app/stopwatchdog.h"
#include "vaj/app/trustedcertificates.h"
#include "vaj/app/updatecheck.h"
#include "vaj/app/versioninfo.h"
#include "vaj/core/services.h"
#include "vaj/core/stopdeadline.h"
#include "vaj/host/catalogue.h"
#include "vaj/host/pluginsystem.h"
#include "vaj/host/roamingsettings.h"
#include "vaj/host/serviceregistry.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTranslator>
#include <cstdio>
#include <sys/utsname.h>
#include <unistd.h>

namespace vaj::internal {

namespace {

// The same id names the single-instance claim and is published as the application's "appId"
// property.
const QString appId = QStringLiteral("vajApp");
// An optional logging configuration beside the executable replaces the built-in one.
const QString loggingPropertiesFile = QStringLiteral("logging.properties");

log::Logger* appLogger()
{
    // The logger is looked up once, on first use, and then kept for the whole run.
    static log::Logger* const logger = log::logger(QStringLiteral("app"));
    return logger;
}

bool isEnglish(const QLocale& locale)
{
    // The C locale also counts as English, so in both cases no Qt catalogue is loaded.
    return locale.language() == QLocale::English || locale.language() == QLocale::C;
}

} // namespace

QString userAgent()
{
    // Zeroed first, so that if uname fails, kernel and machine stay empty and the string still
    // forms, as in "vaj/1.2 ( Linux ; ) Qt/5.15.2".
    struct utsname system = {};
    QString kernel, machine;
    if (::uname(&system) == 0) {
        kernel = QString::fromLocal8Bit(system.release);
        machine = QString::fromLocal8Bit(system.machine);
    }
    return QStringLiteral("%1/%2 (Linux %3; %4) Qt/%5")
        .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion(), kernel, machine,
            QString::fromLatin1(qVersion()));
}

QString farewellText(qint64 elapsedMsecs)
{
    return QStringLiteral("Thank you for using vaj %1 msecs!").arg(elapsedMsecs);
}

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
    , m_startTime(QDateTime::currentMSecsSinceEpoch())
{
    // The names are set first, because the folder, logging and crash set-up below work out their
    // paths from them.
    const VersionInfo version;
    setOrganizationName(version.string(QStringLiteral("CompanyName")));
    setApplicationName(version.string(QStringLiteral("ProductName")));
    setApplicationVersion(version.string(QStringLiteral("ProductVersion")));
    platform::makeApplicationFoldersPrivate();
    configureLogging();
    installCrashReporter();
    catchQuitSignals();
    // Connected before the plug-in system's own stop, so the count covers it.
    connect(this, &QCoreApplication::aboutToQuit, this, [] { StopWatchdog::arm(core::stopDeadlineMs); });
}

Application::~Application()
{
    // The plug-ins stop (if aboutToQuit has not stopped them) before the services the host gave them.
    delete m_pluginSystem;
    delete m_notifications;
    // An update check still waiting ends while the application can still wind its network down.
    qDeleteAll(findChildren<UpdateCheck*>(QString(), Qt::FindDirectChildrenOnly));
    // Undoes the handler registered in run(), since this object is about to go.
    QDesktopServices::unsetUrlHandler(QStringLiteral("app"));
    appLogger()->info(farewellText(QDateTime::currentMSecsSinceEpoch() - m_startTime));
    log::flush();
}

void Application::configureLogging()
{
    const QString properties = applicationDirPath() + QLatin1Char('/') + loggingPropertiesFile;
    // A missing file, or one that fails to configure, falls back to the default set-up with its
    // logs in the app-data "logs" folder. That is the same folder removeOldLogs clears.
    if (!QFileInfo::exists(properties) || !log::configure(properties))
        log::configureDefault(
            QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/logs"));
    log::installQtMessageHandler();
}

void Application::installCrashReporter()
{
    installCrashReporting();
    // Each file appender reports when it opens a new log file, so the crash reporter always
    // attaches the current one.
    for (log::FileAppender* appender : log::fileAppenders())
        connect(appender, &log::FileAppender::fileChanged, this, &Application::onLogFileNameChanged);
}

void Application::onLogFileNameChanged(const QString& file)
{
    platform::CrashReporter::addFile(file);
}

void Application::trustConfiguredCertificates()
{
    const QString file = internal::caCertificatesFile();
    // An empty name means no extra certificate file is configured, and nothing is logged.
    if (file.isEmpty())
        return;
    const auto added = internal::addTrustedCertificates(file);
    // The result carries either the number of certificates added or an error text.
    if (!added)
        appLogger()->error(added.errorString());
    else
        appLogger()->info(QStringLiteral("Trusting %1 further certificates from %2").arg(*added).arg(file));
}

void Application::removeOldLogs()
{
    internal::removeOldLogs(
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/logs"),
        QDateTime::currentDateTime());
}

void Application::catchQuitSignals()
{
    auto* quitSignals = new platform::QuitSignals(this);
    // If the handler could not be installed, the application still runs, but an external
    // termination signal ends it without an orderly quit.
    if (!quitSignals->isActive()) {
        appLogger()->warn(QStringLiteral("Could not catch the termination signals"));
        return;
    }
    connect(quitSignals, &platform::QuitSignals::received, this, [this](int signalNumber) {
        appLogger()->info(QStringLiteral("Received signal %1, quitting").arg(signalNumber));
        // Before the event loop runs, quit() would be lost; run() picks the request up.
        m_quitRequested = true;
        quit();
    });
}

int Application::run()
{
    setProperty("appId", appId);
    int exitCode = 0;
    // Runs before any other start-up step, so a second start changes no settings, data or logs. It
    // only returns with the exit code.
    if (!claimSingleInstance(&exitCode))
        return exitCode;

    setProperty("User-Agent", userAgent());
    appLogger()->info(QStringLiteral("Starting %1").arg(property("User-Agent").toString()));
    QDesktopServices::setUrlHandler(QStringLiteral("app"), this, "appProtocolHandler");
    // The command line goes before translations, because /locale sets the default locale that the
    // catalogues are chosen by. Translations in turn go before offerReset, whose dialog uses
    // qtTrId.
    applyCommandLine();
    installTranslations();
    offerReset();
    trustConfiguredCertificates();
    requestUpdateInfo(applicationVersion(), false);
    removeOldLogs();
    loadFonts();

    m_pluginSystem = new PluginSystem(this);
    m_notifications = new status::NotificationsImpl;
    // The services are registered before loadPlugins, so plug-ins can find them as they start.
    m_pluginSystem->registry()->registerService(core::serviceId<core::Notifications>(), m_notifications);
    m_pluginSystem->registry()->registerService(
        core::serviceId<core::logging::LogFiles>(), new LogFilesService(this));
    m_pluginSystem->loadPlugins(applicationDirPath() + QStringLiteral("/plugins"));
    // A signal received during start-up set this flag. The queued quit is delivered as soon as
    // exec() runs its loop.
    if (m_quitRequested)
        QMetaObject::invokeMethod(this, &QCoreApplication::quit, Qt::QueuedConnection);
    const int result = exec();
    // stoppedInTime reports whether the plug-ins finished stopping within their deadline. Ordinary
    // destruction would then delete what busy plug-in work may still use, so the process is cut
    // short once the log and stdio are flushed.
    if (m_pluginSystem && !m_pluginSystem->stoppedInTime()) {
        // Work past the deadline may still use what a normal end would destroy.
        appLogger()->warn(QStringLiteral("Ending without the rest of the stop, as plug-ins are still busy"));
        log::flush();
        std::fflush(nullptr);
        ::_exit(core::abandonedStopExitCode);
    }
    return result;
}

bool Application::claimSingleInstance(int* exitCode)
{
    m_singleInstance = new platform::SingleInstance(appId, this);
    // A failed claim is logged and start-up continues as if this were the only instance. Only a
    // confirmed second instance stops here.
    switch (m_singleInstance->claim(platform::SingleInstance::defaultFolder())) {
    case platform::SingleInstance::Role::Secondary:
        appLogger()->info(QStringLiteral("Another version is already running"));
        *exitCode = 0;
        return false;
    case platform::SingleInstance::Role::Failed:
        appLogger()->error(QStringLiteral("Could not check for another running instance: %1")
                               .arg(m_singleInstance->errorString()));
        return true;
    case platform::SingleInstance::Role::Primary:
        break;
    }
    connect(m_singleInstance, &platform::SingleInstance::requestReceived, this,
        [] { appLogger()->info(QStringLiteral("Activation requested by another start")); });
    // Other code reaches the instance through this property of the application object.
    setProperty("singleInstance", QVariant::fromValue<QObject*>(m_singleInstance));
    return true;
}

void Application::applyCommandLine()
{
    const QStringList args = arguments();
    bool present = false;

    // A null value with present set means "/locale" was given without a name. Only a non-null
    // value changes the default locale.
    const QString locale = firstOptionValue(args, QStringLiteral("/locale"), &present);
    if (!locale.isNull()) {
        const QLocale chosen(locale);
        appLogger()->info(QStringLiteral("Setting locale to %1").arg(chosen.name()));
        QLocale::setDefault(chosen);
    } else if (present) {
        appLogger()->warn(QStringLiteral("Ignoring /locale without a locale name"));
    }

    const QString resetWhat = firstOptionValue(args, QStringLiteral("/reset"), &present);
    // "/reset db" clears only the database. "/reset" with any other value, or none, resets all
    // settings and data.
    if (present)
        reset(resetWhat == QLatin1String("db"));

    // The arguments always hold at least the program name, so constLast is defined. A trailing
    // /setting has no value to parse.
    if (args.constLast() == QLatin1String("/setting"))
        appLogger()->warn(QStringLiteral("Ignoring /setting without a value"));
    // Every "/setting" occurrence is applied in turn, so several overrides may be given.
    for (const QString& value : allOptionValues(args, QStringLiteral("/setting")))
        applySettingOverrides(value);
}

void Application::applySettingOverrides(const QString& value)
{
    QString unmatched;
    // Text that matches no override is collected in unmatched and reported once, after the parts
    // that did match are written.
    const QList<SettingOverride> overrides = parseSettingOverrides(value, &unmatched);
    for (const SettingOverride& o : overrides) {
        appLogger()->debug(QStringLiteral("Overriding setting %1/%2=%3").arg(o.plugin, o.key, o.value));
        const QSharedPointer<QSettings> settings = detail::openRoamingSettings(o.plugin);
        settings->setValue(o.key, o.value);
        // Syncing at once makes status() report a write failure for this very setting.
        settings->sync();
        if (settings->status() != QSettings::NoError)
            appLogger()->error(QStringLiteral("Could not write setting %1/%2 to %3")
                                   .arg(o.plugin, o.key, settings->fileName()));
    }
    if (!unmatched.isEmpty())
        appLogger()->warn(QStringLiteral("Ignored part of /setting %1: %2").arg(value, unmatched));
}

void Application::reset(bool databaseOnly)
{
    if (databaseOnly) {
        appLogger()->info(QStringLiteral("Resetting the database"));
        // A database-only reset has no error path here, so it never shows a dialog.
        resetDatabase(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
        return;
    }
    appLogger()->info(QStringLiteral("Resetting all settings and data"));
    const auto reset = resetAll(applicationResetTarget());
    if (reset)
        return;
    appLogger()->error(QStringLiteral("Reset failed: %1").arg(reset.errorString()));
    // The failure is always logged, but a dialog appears only where dialogs can be shown.
    if (canShowDialogs())
        QMessageBox::critical(
            activeWindow(), qtTrId("ResetErrorTitle"), qtTrId("ResetErrorText"), QMessageBox::Ok);
}

void Application::installTranslations()
{
    auto* translator = new QTranslator(this);
    // Either the app catalogue for the current locale loads, or the English one does, as the error
    // text says. A translator that loads neither is freed rather than installed empty.
    if (detail::loadCatalogue(*translator, QStringLiteral(":/app"), QStringLiteral("app"))) {
        installTranslator(translator);
    } else {
        appLogger()->error(
            QStringLiteral("Could not load app translations for %1 or English").arg(QLocale().name()));
        delete translator;
    }
    installQtTranslations();
}

void Application::installQtTranslations()
{
    const QLocale locale;
    if (isEnglish(locale))
        return;
    auto* translator = new QTranslator(this);
    // Qt's own catalogues live in Qt's translations folder, not in the working folder.
    if (translator->load(QStringLiteral("qtbase_") + locale.name(),
            QLibraryInfo::location(QLibraryInfo::TranslationsPath), QStringLiteral("_"),
            QStringLiteral(".qm"))) {
        installTranslator(translator);
    } else {
        appLogger()->error(QStringLiteral("Could not Qt translations for %1").arg(locale.name()));
        delete translator;
    }
}

void Application::offerReset()
{
    const Qt::KeyboardModifiers held = queryKeyboardModifiers();
    // Both Ctrl and Shift must be held during start-up for the reset prompt to appear.
    if (!(held & Qt::ControlModifier) || !(held & Qt::ShiftModifier))
        return;
    // The default button is none, so Enter alone does not confirm this destructive reset.
    const auto answer = QMessageBox::question(nullptr, qtTrId("ConfirmResetTitle"),
        qtTrId("ConfirmResetText"), QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer == QMessageBox::Yes)
        reset(false);
}

void Application::loadFonts()
{
    const QDir fonts(applicationDirPath() + QStringLiteral("/fonts"));
    if (!fonts.exists())
        return;
    // The folder also holds the fonts' licence texts.
    const QStringList fontFiles { QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.ttc") };
    // Only font files are taken. They load in case-insensitive name order, so the same files
    // always get the same order of ids.
    const QFileInfoList files
        = fonts.entryInfoList(fontFiles, QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        const int id = QFontDatabase::addApplicationFont(file.absoluteFilePath());
        if (id == -1)
            appLogger()->error(QStringLiteral("Could not load font %1").arg(file.fileName()));
        else
            appLogger()->trace(QStringLiteral("Loaded font %1 with id %2").arg(file.fileName()).arg(id));
    }
}

void Application::updateCheck(bool alwaysFeedback)
{
    // Unlike the check made at start-up, this one can report feedback even when nothing new is
    // found.
    requestUpdateInfo(applicationVersion(), alwaysFeedback);
}

void Application::crash() { }

// Logs the reason, shows it when possible, writes a crash report for a non-zero code, and ends the
// process at once with that code. Neither destructors nor aboutToQuit run.
void Application::fatal(const QString& message, int exitCode)
{
    if (message.isEmpty())
        appLogger()->info(QStringLiteral("Ending at once with exit code %1").arg(exitCode));
    else
        appLogger()->error(QStringLiteral("Ending at once with exit code %1: %2").arg(exitCode).arg(message));
    // Nothing runs after _exit, so the reason must be on disk before the box waits for the user.
    log::flush();
    if (!message.isEmpty() && canShowDialogs())
        QMessageBox::critical(activeWindow(), applicationName(), message, QMessageBox::Ok);
    // A zero exit code counts as an ordinary end and writes no crash report.
    if (exitCode != 0)
        platform::CrashReporter::writeReport(QStringLiteral("fatal"), exitCode);
    // Flushes the C stdio buffers, which _exit would otherwise discard.
    std::fflush(nullptr);
    ::_exit(exitCode);
}

void Application::fatal(const QString& message)
{
    // Ends with exit code -1, so a message-only call always writes a crash report.
    fatal(message, -1);
}

bool Application::appProtocolHandler(const QUrl& url)
{
    // A link may come from any rich text; only these two commands are offered to links.
    static const QByteArrayList callable = { QByteArrayLiteral("updateCheck"), QByteArrayLiteral("crash") };
    // invokeAppUrl is given the list of methods a link may call, so any other method named in a
    // URL is not offered.
    return invokeAppUrl(this, url, callable);
}

} // namespace vaj::internal
