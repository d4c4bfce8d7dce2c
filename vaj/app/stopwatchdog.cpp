#include "vaj/app/stopwatchdog.h"

#include "platform/logging/log.h"
#include "vaj/core/stopdeadline.h"
#include "vaj/host/pluginsystem.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace vaj::internal {

namespace {

std::atomic<bool> programEnd { false };

void writeError(const char* text)
{
    const ssize_t written = ::write(STDERR_FILENO, text, std::strlen(text));
    static_cast<void>(written);
}

// The log may be torn down or held by the thread that hangs: it gets a short while on a thread of
// its own, and the process ends whether or not the line made it.
void logAbandoned(const char* unstopped)
{
    // Static: the writer may outlive this call by the moment before the process ends.
    static std::atomic<bool> logged { false };
    std::thread([unstopped] {
        log::rootLogger()->error(
            QStringLiteral("The stop passed its deadline of %1 ms; ending now, abandoning "
                           "the plug-ins still stopping: %2")
                .arg(core::stopDeadlineMs)
                .arg(*unstopped ? QString::fromUtf8(unstopped) : QStringLiteral("none")));
        log::flush();
        logged = true;
    }).detach();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (!logged && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

} // namespace

void StopWatchdog::arm(int deadlineMs)
{
    static std::atomic<bool> armed { false };
    if (armed.exchange(true))
        return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    // Detached and never joined: the normal end of the process ends it too. Standard error gets
    // the plain system call first, as the logging may hang or be gone by then.
    std::thread([deadline] {
        std::this_thread::sleep_until(deadline);
#ifdef __SANITIZE_ADDRESS__
        if (programEnd)
            return;
#endif
        const char* unstopped = PluginSystem::unstoppedPlugins();
        writeError("vaj: the stop passed its deadline; ending now, abandoning the plug-ins still stopping: ");
        writeError(*unstopped ? unstopped : "none");
        writeError("\n");
        logAbandoned(unstopped);
        ::_exit(core::abandonedStopExitCode);
    }).detach();
}

void StopWatchdog::programEnded()
{
    programEnd = true;
}

} // namespace vaj::internal
