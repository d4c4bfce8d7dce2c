/*
 * Turns SIGTERM, SIGINT and SIGHUP into Qt signals by the self-pipe method. The handler writes the
 * signal number as one byte into a socket pair, and a QSocketNotifier on the other end calls
 * readPipe on the event loop. The pipe descriptors and the saved previous actions are file-scope
 * state shared by the handler and the object. The constructor opens the pipe before it installs
 * the handlers, and the destructor restores the handlers before it closes the pipe.
 */
#include "platform/signals/quitsignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

namespace vaj::platform {

namespace {

constexpr int caughtSignals[] = { SIGTERM, SIGINT, SIGHUP };
int pipeFds[2] = { -1, -1 };
// One saved action per caught signal, at the same index, for restoreHandlers to put back.
struct sigaction previousActions[sizeof(caughtSignals) / sizeof(int)];

// Async-signal-safe: one write of one byte, errno preserved.
void onSignal(int signalNumber)
{
    const int savedErrno = errno;
    // The signal numbers caught here fit in one byte; readPipe reads the byte back as unsigned.
    const char byte = static_cast<char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &byte, 1);
    errno = savedErrno;
}

bool openPipe()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeFds) != 0)
        return false;
    // The handler must never block, whatever the reader does.
    ::fcntl(pipeFds[1], F_SETFL, ::fcntl(pipeFds[1], F_GETFL) | O_NONBLOCK);
    ::fcntl(pipeFds[0], F_SETFL, ::fcntl(pipeFds[0], F_GETFL) | O_NONBLOCK);
    return true;
}

void closePipe()
{
    for (int& fd : pipeFds) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

bool installHandlers()
{
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes most system calls that the signal interrupts resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(caughtSignals); ++i) {
        if (::sigaction(caughtSignals[i], &action, &previousActions[i]) != 0)
            return false;
    }
    return true;
}

void restoreHandlers()
{
    for (size_t i = 0; i < std::size(caughtSignals); ++i)
        ::sigaction(caughtSignals[i], &previousActions[i], nullptr);
}

} // namespace

QuitSignals::QuitSignals(QObject* parent)
    : QObject(parent)
{
    Q_ASSERT_X(pipeFds[0] < 0, "quitsignals.cpp", "one QuitSignals per process");
    if (!openPipe())
        return;
    // On failure the handlers are put back before the pipe closes, and m_notifier stays null, so
    // isActive returns false.
    if (!installHandlers()) {
        restoreHandlers();
        closePipe();
        return;
    }
    m_notifier = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::readPipe);
}

QuitSignals::~QuitSignals()
{
    if (!m_notifier)
        return;
    // The handlers go back first, so no handler writes to a descriptor while it is being closed.
    restoreHandlers();
    delete m_notifier;
    closePipe();
}

bool QuitSignals::isActive() const
{
    return m_notifier != nullptr;
}

void QuitSignals::readPipe()
{
    char byte = 0;
    // The read end is non-blocking, so the loop drains every queued byte and stops when none is
    // left; several signals between two wake-ups each emit once.
    while (::read(pipeFds[0], &byte, 1) == 1)
        Q_EMIT received(static_cast<unsigned char>(byte));
}

} // namespace vaj::platform
