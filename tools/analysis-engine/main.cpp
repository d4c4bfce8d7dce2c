// The analysis engine. Started by the analysis driver with the socket's path in VAJ_KELO_SOCKET
// and the provisioned database in VAJ_KELO_PROVISIONED; takes no arguments.
#include "analysis.h"
#include "engine.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    vaj::dizez::keepMemoryBetweenTexts();
    const QString socket = qEnvironmentVariable("VAJ_KELO_SOCKET");
    if (socket.isEmpty()) {
        std::fprintf(stderr, "dizez: VAJ_KELO_SOCKET is not set\n");
        return 2;
    }
    vaj::dizez::Engine engine;
    if (!engine.start(socket, qEnvironmentVariable("VAJ_KELO_PROVISIONED"))) {
        std::fprintf(stderr, "dizez: cannot connect to %s\n", qPrintable(socket));
        return 1;
    }
    return app.exec();
}
