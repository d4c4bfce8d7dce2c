#pragma once

#include <QProcess>
#include <sys/types.h>

namespace vaj::kelo {

// The engine's process: the child asks the kernel for SIGKILL when the thread that started it
// ends, so the engine never outlives the application, even one that dies without cleaning up.
class EngineProcess : public QProcess
{
    Q_OBJECT
public:
    EngineProcess();

protected:
    void setupChildProcess() override;

private:
    pid_t m_parentPid;
};

} // namespace vaj::kelo
