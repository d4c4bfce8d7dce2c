#include "vaj/app/stopwatchdog.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace vaj::internal {

void StopWatchdog::arm(int deadlineMs)
{
    static std::atomic<bool> armed { false };
    if (armed.exchange(true))
        return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    // Detached and never joined: the normal end of the process ends it too. It writes with the
    // plain system call only, as the logging may be torn down by then.
    std::thread([deadline] {
        std::this_thread::sleep_until(deadline);
        static const char message[]
            = "vaj: the stop passed its deadline; ending now and abandoning what still runs\n";
        const ssize_t written = ::write(STDERR_FILENO, message, sizeof message - 1);
        static_cast<void>(written);
        ::_exit(0);
    }).detach();
}

} // namespace vaj::internal
