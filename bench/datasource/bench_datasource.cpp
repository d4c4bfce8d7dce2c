// Measures how long the datasource plug-in takes from loading to registering the connection
// provider when the database is already up to date (the normal start). Prints the times and
// exits with 1 when the median misses the goal.

#include "vaj/host/pluginsystem.h"
#include "vaj/host/serviceregistry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

namespace {

constexpr int runs = 20;
constexpr double goalMs = 50.0;

double startOnce()
{
    vaj::PluginSystem system;
    QElapsedTimer timer;
    double registeredAfter = -1;
    QObject::connect(system.registry().data(), &vaj::detail::ServiceRegistry::serviceRegistered,
        [&](const char* id, QObject*) {
            if (qstrcmp(id, "vaj.model.DbConnectionProvider") == 0)
                registeredAfter = timer.nsecsElapsed() / 1e6;
        });
    timer.start();
    system.loadPlugin(QStringLiteral(VAJ_OUTPUT_DIR "/plugins/vaj.core.datasource"));
    return registeredAfter;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("vaj"));
    QCoreApplication::setApplicationName(QStringLiteral("vaj"));
    QTextStream out(stdout);

    const double first = startOnce(); // creates the database: all steps run
    if (first < 0) {
        out << "the provider was not registered\n";
        return 1;
    }
    QList<double> times;
    for (int i = 0; i < runs; ++i)
        times << startOnce();
    std::sort(times.begin(), times.end());
    const double median = times.at(times.size() / 2);
    out << QStringLiteral("first start (creates and migrates): %1 ms\n").arg(first, 0, 'f', 2);
    out << QStringLiteral(
        "up-to-date database, %1 starts: min %2 ms, median %3 ms, max %4 ms (goal: median below %5 ms)\n")
               .arg(runs)
               .arg(times.first(), 0, 'f', 2)
               .arg(median, 0, 'f', 2)
               .arg(times.last(), 0, 'f', 2)
               .arg(goalMs);
    return median < goalMs ? 0 : 1;
}
