// Stops the real `vaj` (SIGTERM, as a quit) many times while it is busy with a first scan, the
// analysis of new documents and a sync run, each start bringing new files, and prints each stop's
// time, the median, 95th percentile and maximum, and the stops that abandoned a plug-in (exit
// status 3), beside the stops of the same program when idle, measured in the same run.
//   bench_stops [busy stops (default 50)] [files added before each start (default 400)]
// The goal is checked with the machine loaded, e.g. two busy loops per processor.
#include "tests/analysis/analysisfixtures.h"
#include "tests/support/twoprocess/stoppedinstance.h"
#include "tests/support/twoprocess/twoprocessharness.h"
#include "vaj/core/stopdeadline.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

namespace {

constexpr int waitMs = 180000;

QString watchedFolder(const vaj::test::TwoProcessHarness::Instance& instance)
{
    return instance.home + QStringLiteral("/watched");
}

double loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toDouble() : -1;
}

// Waits for the condition, handling the events of the harness meanwhile; whether it came.
template <class Condition> bool waitFor(Condition condition, int timeoutMs = waitMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return true;
}

bool addFiles(const QString& folder, int first, int count, bool analysable)
{
    for (int i = first; i < first + count; ++i) {
        const QString text = QStringLiteral("Invoice %1 from Example Trading GmbH, total 42.00 EUR").arg(i);
        const QByteArray bytes = analysable && i % 8 == 0 ? testing::manyPagesPdf(40, { text }, false)
                                                          : testing::simplePdf({ text });
        if (!testing::writeFile(
                folder + QStringLiteral("/document-%1.pdf").arg(i, 6, 10, QLatin1Char('0')), bytes))
            return false;
    }
    return true;
}

bool registerFolder(vaj::test::TwoProcessHarness::Instance& instance, QString* error)
{
    const QString folder = watchedFolder(instance);
    QSettings host(instance.home + QStringLiteral("/.config/vaj/vaj/vaj.ini"), QSettings::IniFormat);
    // The update check at start asks a closed port on loopback, never a real server.
    host.setValue(QStringLiteral("updateCheck/server"), QStringLiteral("https://127.0.0.1:9"));
    host.sync();
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot make ") + folder;
        return false;
    }
    return vaj::test::addRootFolder(instance.home + QStringLiteral("/.local/share/vaj/vaj"), folder, error);
}

struct Stop
{
    qint64 ms = 0;
    int exitCode = 0;
    bool crashed = false;
};

// SIGTERM, then the time to the process's end.
Stop stop(QProcess& process)
{
    Stop result;
    QElapsedTimer clock;
    clock.start();
    ::kill(pid_t(process.processId()), SIGTERM);
    if (!waitFor([&] { return process.state() == QProcess::NotRunning; })) {
        process.kill();
        process.waitForFinished();
    }
    result.ms = clock.elapsed();
    result.crashed = process.exitStatus() != QProcess::NormalExit;
    result.exitCode = process.exitCode();
    return result;
}

qint64 percentile(std::vector<qint64> values, double p)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5)));
}

void printSummary(const char* label, const std::vector<Stop>& stops)
{
    std::vector<qint64> times;
    int abandoned = 0, crashed = 0;
    for (const Stop& s : stops) {
        times.push_back(s.ms);
        abandoned += !s.crashed && s.exitCode == vaj::core::abandonedStopExitCode;
        crashed += s.crashed;
    }
    std::printf("%-6s stops %3zu  median %6lld ms  p95 %6lld ms  max %6lld ms  abandoned %d  crashed %d\n",
        label, stops.size(), percentile(times, 0.5), percentile(times, 0.95), percentile(times, 1.0),
        abandoned, crashed);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int busyStops = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const int filesPerStart = argc > 2 ? std::max(1, std::atoi(argv[2])) : 400;
    const int idleStops = std::max(3, busyStops / 10);

    vaj::test::TwoProcessHarness harness(QStringLiteral(VAJ_PROGRAM), QStringLiteral(FAKESERVER_PROGRAM), 1);
    harness.setSyncOn(true);
    harness.beforeStart = registerFolder;
    QString error;
    if (!harness.start(&error)) {
        std::fprintf(stderr, "cannot start: %s\n", qPrintable(error));
        return 1;
    }
    const QString folder = watchedFolder(harness.instance(0));
    const QString logs = harness.dataFolder(0) + QStringLiteral("/logs");
    std::printf("load average at start %.1f, %d processors\n", loadAverage(), QThread::idealThreadCount());

    std::vector<Stop> busy, idle;
    int files = 0;
    for (int round = 0; round < busyStops + idleStops; ++round) {
        const bool isIdle = round >= busyStops;
        if (round > 0 && !harness.startInstance(0, &error)) {
            std::fprintf(stderr, "cannot start again: %s\n", qPrintable(error));
            return 1;
        }
        QProcess& process = *harness.instance(0).process;
        const int scansBefore
            = vaj::test::logsText(logs).count(QLatin1String("Scanning directory for changes"));
        // Up and watching, so the stop is the program's own.
        if (!waitFor([&] {
                return vaj::test::logsText(logs).count(QLatin1String("Scanning directory for changes"))
                    > scansBefore;
            })) {
            std::fprintf(stderr, "round %d: no scan started\n", round);
            return 1;
        }
        if (isIdle) {
            // Idle: everything found and analysed, nothing left to send.
            QThread::msleep(3000);
        } else {
            // New files while it runs: scanned, hashed, analysed and sent up while it stops.
            addFiles(folder, files, filesPerStart, true);
            files += filesPerStart;
            const int sends = vaj::test::logsText(logs).count(QLatin1String("Sending document"));
            waitFor(
                [&] { return vaj::test::logsText(logs).count(QLatin1String("Sending document")) > sends; },
                60000);
        }
        const Stop s = stop(process);
        std::printf("%s stop %3d: %6lld ms, exit %s %d, load %.1f\n", isIdle ? "idle" : "busy", round, s.ms,
            s.crashed ? "signal" : "code", s.exitCode, loadAverage());
        std::fflush(stdout);
        (isIdle ? idle : busy).push_back(s);
    }
    printSummary("busy", busy);
    printSummary("idle", idle);
    std::vector<qint64> busyTimes, idleTimes;
    for (const Stop& s : busy)
        busyTimes.push_back(s.ms);
    for (const Stop& s : idle)
        idleTimes.push_back(s.ms);
    std::printf("ratio busy p95 / idle median %.2f; goal: busy p95 <= %d ms, none abandoned\n",
        double(percentile(busyTimes, 0.95)) / double(std::max<qint64>(1, percentile(idleTimes, 0.5))),
        vaj::core::stopDeadlineMs);
    harness.stop();
    return 0;
}
