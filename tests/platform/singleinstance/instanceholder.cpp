// Leaves a holder of the single-instance lock that never answers, as a crash or a stray process
// does, and prints the process id to end afterwards:
//   instanceholder <folder> orphan    claims as vaj does, forks a child that keeps the lock and the
//                                     socket (a child between fork and exec), and is killed
//   instanceholder <folder> listener  a stray process that locks the file and listens on the
//                                     socket path but never accepts
#include "platform/singleinstance/singleinstance.h"

#include <QCoreApplication>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const QByteArray folder = argv[1];
    if (std::strcmp(argv[2], "listener") == 0) {
        const int lock = ::open(folder + "/vajApp.lock", O_RDWR | O_CREAT, 0600);
        if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0)
            return 3;
        const QByteArray path = folder + "/vajApp.socket";
        ::unlink(path.constData());
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(fd, 4) != 0)
            return 4;
        std::printf("%lld\n", static_cast<long long>(::getpid()));
        std::fflush(stdout);
        for (;;)
            ::pause();
    }

    QCoreApplication app(argc, argv);
    vaj::platform::SingleInstance instance(QStringLiteral("vajApp"));
    if (instance.claim(QString::fromLocal8Bit(folder)) != vaj::platform::SingleInstance::Role::Primary)
        return 5;
    const pid_t child = ::fork();
    if (child == 0) {
        for (;;)
            ::pause();
    }
    std::printf("%lld\n", static_cast<long long>(child));
    std::fflush(stdout);
    ::raise(SIGKILL);
    return 6;
}
