// Writes the image of the engine's gazetteer, built from the installed data, to the file named by
// its argument: run by the build, so that the engine reads its places at start instead of building them.
#include "gazetteer.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s IMAGE\n", argv[0]);
        return 2;
    }
    if (!vaj::dizez::Gazetteer::fromInstalledData().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
