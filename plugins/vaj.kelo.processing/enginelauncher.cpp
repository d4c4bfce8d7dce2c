// Starts the analysis engine so that it never outlives the application that started it:
//   dizez-launcher <parent process id> <nice increment> <engine>
// It asks the kernel for SIGKILL when its parent ends, gives up when the parent has ended already,
// lowers its priority and replaces itself with the engine (one process, one process id).
// Plain system calls only, no libraries to load: the gap between the start and the request to
// the kernel stays short, and the check of the parent covers it.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/prctl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: dizez-launcher <parent process id> <nice increment> <engine>\n");
        return 2;
    }
    char* end = nullptr;
    const long parent = std::strtol(argv[1], &end, 10);
    if (*end != '\0' || parent <= 0)
        return 2;
    const long increment = std::strtol(argv[2], &end, 10);
    if (*end != '\0' || increment < 0 || increment > 40)
        return 2;
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) {
        std::perror("dizez-launcher: prctl");
        return 1;
    }
    // The parent may have ended before the request took effect.
    if (::getppid() != pid_t(parent))
        return 1;
    // A failure leaves the engine at the application's priority.
    errno = 0;
    const int niced = ::nice(int(increment));
    (void)niced;
    char* const engineArguments[] = { argv[3], nullptr };
    ::execv(argv[3], engineArguments);
    std::fprintf(stderr, "dizez-launcher: cannot start %s: %s\n", argv[3], std::strerror(errno));
    return 127;
}
