#pragma once

#include <QString>

namespace vaj::platform {

// Crash reports written by the crashing process itself. On SIGSEGV, SIGBUS, SIGILL, SIGFPE,
// SIGABRT and std::terminate it writes a folder "<reports>/<UTC time>-<pid>" holding
// "report.txt" (application, version, reason, backtrace) and copies of the attached files, then
// lets the process die by the original signal. The handler runs on an alternate signal stack
// (so a stack overflow of the main thread is reported too) and only makes async-signal-safe
// calls: every path it needs is prepared beforehand. Nothing is sent anywhere; the report tells
// the user where it may be uploaded.
class CrashReporter
{
public:
    struct Settings
    {
        QString reportsFolder;
        QString application;
        QString version;
        QString uploadEndpoint;
    };

    // Once per process; later calls only replace the settings. False when a handler could not
    // be installed (the process then runs without reports).
    static bool install(const Settings& settings);
    static bool isInstalled();
    // Copies path into every later report. Files added earlier stay. Any thread.
    static void addFile(const QString& path);
    // Writes a report now without ending the process (reason: a short text such as "fatal").
    // Returns the report folder, empty when it could not be written.
    static QString writeReport(const QString& reason, int code);

private:
    CrashReporter() = delete;
};

} // namespace vaj::platform
