/*
 * Configures the platform crash reporter from the application's names, its data folder and the
 * host-configured upload endpoint, then attaches each log appender's current file; a failed
 * install is only logged as a warning.
 */
#include "vaj/app/crashreporting.h"

#include "platform/crash/crashreporter.h"
#include "platform/logging/log.h"
#include "vaj/app/hostsettings.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace vaj::internal {

void installCrashReporting()
{
    platform::CrashReporter::Settings settings;
    settings.reportsFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
        + QStringLiteral("/CrashReports");
    settings.application = QCoreApplication::applicationName();
    settings.version = QCoreApplication::applicationVersion();
    settings.uploadEndpoint = crashUploadEndpoint();
    if (!platform::CrashReporter::install(settings))
        log::logger(QStringLiteral("app"))->warn(QStringLiteral("Could not set up crash reports"));
    // Only the files current at this call are attached here.
    for (const log::FileAppender* appender : log::fileAppenders())
        platform::CrashReporter::addFile(appender->file());
}

} // namespace vaj::internal
