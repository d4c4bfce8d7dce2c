// Sets crash reporting up as the host does, writes a log line, then crashes the way argv[1] says.
// argv[2], when given, is attached to reports after the set-up.

#include "platform/crash/crashreporter.h"
#include "platform/logging/log.h"
#include "vaj/app/crashreporting.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <csignal>
#include <cstring>
#include <exception>
#include <stdexcept>

extern "C" {

// Exported and never inlined, so the backtrace can be checked for it.
__attribute__((noinline)) void vajCrashChildFault()
{
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}

__attribute__((noinline)) void vajCrashChildThrow()
{
    throw std::runtime_error("out of luck");
}

// Endless on purpose: the stack overflow is the crash under test.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
__attribute__((noinline)) int vajCrashChildRecurse(int depth)
{
    volatile char frame[1024];
    frame[0] = char(depth);
    return vajCrashChildRecurse(depth + 1) + frame[0];
}
#pragma GCC diagnostic pop
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    app.setOrganizationName("vaj");
    app.setApplicationName("vaj");
    app.setApplicationVersion("1.0.0.0 test");
    vaj::log::configureDefault(
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/logs");
    vaj::internal::installCrashReporting();
    if (argc > 2)
        vaj::platform::CrashReporter::addFile(QString::fromLocal8Bit(argv[2]));
    vaj::log::logger("child")->info("about to crash");
    vaj::log::flush();

    const char* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "segv") == 0)
        vajCrashChildFault();
    else if (std::strcmp(mode, "overflow") == 0)
        return vajCrashChildRecurse(0);
    else if (std::strcmp(mode, "terminate") == 0)
        vajCrashChildThrow();
    else if (std::strcmp(mode, "abort") == 0)
        std::raise(SIGABRT); // as abort() does, leaving main's frame in the backtrace
    return 0;
}
