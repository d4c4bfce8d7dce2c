#pragma once

#include <QProcess>
#include <sys/types.h>

namespace vaj::kelo {

// The engine's process: the child asks the kernel for SIGKILL when the thread that started it
// ends, so the engine never outlives the application, even one that dies without cleaning up.
// It runs at a lower CPU priority than the application: analysis is background work, and on a
// busy machine it would otherwise take the time a first scan needs to add the documents.
class EngineProcess : public QProcess
{
    Q_OBJECT
public:
    // How many levels the engine's nice value lies above the application's (capped at 19).
    static constexpr int niceIncrement = 10;

    EngineProcess();

protected:
    void setupChildProcess() override;

private:
    pid_t m_parentPid;
};

} // namespace vaj::kelo
