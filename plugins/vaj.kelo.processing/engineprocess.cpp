#include "engineprocess.h"

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace vaj::kelo {

EngineProcess::EngineProcess()
    : m_parentPid(::getpid())
{
}

// Runs in the child between fork and exec: async-signal-safe calls only.
void EngineProcess::setupChildProcess()
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have died before the request took effect.
    if (::getppid() != m_parentPid)
        ::_exit(1);
    // Plain system calls; a failure leaves the engine at the application's priority.
    const int niced = ::nice(niceIncrement);
    Q_UNUSED(niced)
}

} // namespace vaj::kelo
