// Plays vaj killed while it starts the analysis engine:
//   enginestartchild <instance folder> <engine>
// claims the single instance as vaj does, starts the engine as the analysis driver does and is
// killed right after, or inside the start itself where a fork would wait for its parent's word.
// Prints the engine's process id when the start got that far.
#include "engineprocess.h"
#include "platform/singleinstance/singleinstance.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {
bool forked = false;
}

// A plain fork (rather than a clone that the child goes on from by itself) is followed by the
// parent's word to the child; dying in between is the moment that used to leave the child waiting.
extern "C" pid_t fork()
{
    using Fork = pid_t (*)();
    static const auto real = reinterpret_cast<Fork>(::dlsym(RTLD_NEXT, "fork"));
    const pid_t pid = real();
    if (pid > 0)
        forked = true;
    return pid;
}

extern "C" int eventfd_write(int fd, eventfd_t value)
{
    if (forked)
        ::raise(SIGKILL);
    return ::write(fd, &value, sizeof value) == sizeof value ? 0 : -1;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    vaj::platform::SingleInstance instance(QStringLiteral("vajApp"));
    if (instance.claim(QString::fromLocal8Bit(argv[1])) != vaj::platform::SingleInstance::Role::Primary)
        return 3;
    QProcess engine;
    QString error;
    if (!vaj::kelo::engineProcess::prepare(engine, QFileInfo(QString::fromLocal8Bit(argv[2])), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 4;
    }
    engine.start(QIODevice::ReadWrite);
    std::printf("%lld\n", engine.processId());
    std::fflush(stdout);
    ::raise(SIGKILL);
    return 5;
}
