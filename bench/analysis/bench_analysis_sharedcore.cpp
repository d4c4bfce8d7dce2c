// Our engine through the real driver on a busy processor: 50 documents of the labelled set analysed
// by the driver (its thread, database and engine launcher, the engine ten nice levels down as the
// application starts it), everything pinned to one processor. First with the processor free (the
// reference), then shared with two busy loops pinned to it too. Prints for each run how many of the
// documents were analysed, the wall time and the engine's processor time, and whether all 50 were
// analysed with the processor shared (the goal).
//
//   bench_analysis_sharedcore [--processor N] [--limit SECONDS]
//
// The busy loops are this program's children, in its scheduling group as the engine is: the engine's
// nice level counts against them, as against any program of the session that keeps a processor busy.
// A run gives up after the limit (300 s by default) and prints what was analysed by then.
#include "driverrun.h"
#include "model/document.h"
#include "plugins/vaj.core.datasource/databasesetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>
#include <algorithm>
#include <memory>
#include <sched.h>
#include <sys/resource.h>

using namespace vaj;

namespace {

constexpr int documentCount = 50;
const QString engineFile = QStringLiteral(VAJ_OUTPUT_DIR "/plugins/vaj.kelo.processing/dizez");

// The first documents of the labelled set in the order of their names' hashes: letters, licences,
// mails, web pages and tables of many languages.
QStringList corpusDocuments(const QString& folder)
{
    const QDir corpus(QStringLiteral(VAJ_SOURCE_DIR "/bench/analysis/corpus"));
    QStringList names = corpus.entryList(QDir::Files, QDir::Name);
    names.removeAll(QStringLiteral("SOURCES.md"));
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return qHash(a, 1) != qHash(b, 1) ? qHash(a, 1) < qHash(b, 1) : a < b;
    });
    QStringList paths;
    for (const QString& name : names.mid(0, documentCount)) {
        const QString path = QDir(folder).filePath(name);
        if (QFile::copy(corpus.filePath(name), path))
            paths << path;
    }
    return paths;
}

struct Counts
{
    int analysed = 0;
    int failed = 0; // failed or crashed
};

Counts countsOf(model::DbConnectionProvider* provider)
{
    const auto db = provider->connection("bench");
    QSqlQuery query(*db);
    Counts counts;
    if (query.exec(
            QStringLiteral("SELECT [keloKitStatus], COUNT(*) FROM [Documents] GROUP BY [keloKitStatus]"))) {
        while (query.next()) {
            const int status = query.value(0).toInt();
            if (status == model::Document::Success)
                counts.analysed += query.value(1).toInt();
            else if (status == model::Document::Failure || status == model::Document::Crash)
                counts.failed += query.value(1).toInt();
        }
    }
    return counts;
}

double childrenProcessorSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Run
{
    Counts counts;
    double wallSeconds = 0;
    double engineSeconds = 0; // processor time of the engines the run started
    bool ok = false;
};

// The documents through the driver on a fresh database, until all are analysed or failed, or the limit.
Run runThroughDriver(const QString& folder, const QStringList& paths, int limitSeconds, QString* error)
{
    Run run;
    auto setup = datasource::openDatabase(folder + QStringLiteral("/data"));
    if (!setup) {
        *error = setup.errorString();
        return run;
    }
    bench::DriverRun driver(setup.value().data(), paths);

    const double processorBefore = childrenProcessorSeconds();
    QElapsedTimer timer; // for the limit
    timer.start();
    const bench::DriverRun::Times times
        = driver.analyse(engineFile, folder + QStringLiteral("/socket"), 20, [&] {
              run.counts = countsOf(setup.value().data());
              return run.counts.analysed + run.counts.failed >= paths.size()
                  || timer.elapsed() >= limitSeconds * 1000LL;
          });
    run.wallSeconds = times.doneNs / 1e9;
    // The engine has ended and been waited for with the thread.
    run.engineSeconds = childrenProcessorSeconds() - processorBefore;
    run.ok = true;
    return run;
}

// Two busy loops on this program's processor (its children inherit its affinity).
std::vector<std::unique_ptr<QProcess>> startBusyLoops()
{
    std::vector<std::unique_ptr<QProcess>> loops;
    for (int i = 0; i < 2; ++i) {
        auto loop = std::make_unique<QProcess>();
        loop->start(
            QStringLiteral("/bin/sh"), { QStringLiteral("-c"), QStringLiteral("while :; do :; done") });
        loop->waitForStarted();
        loops.push_back(std::move(loop));
    }
    return loops;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments().mid(1);
    auto option = [&](const QString& name, const QString& fallback) {
        const int at = int(args.indexOf(name));
        return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : fallback;
    };
    const int limit = std::max(1, option(QStringLiteral("--limit"), QStringLiteral("300")).toInt());
    model::registerMetaTypes();
    QTranslator catalogue;
    if (catalogue.load(QStringLiteral(KELO_CATALOGUE)))
        QCoreApplication::installTranslator(&catalogue);

    // One processor of those this program may use (the last by default), for this thread and every
    // thread and process started from now on: the driver's, the engine, the busy loops.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof(allowed), &allowed);
    int processor = -1;
    for (int i = 0; i < CPU_SETSIZE; ++i) {
        if (CPU_ISSET(i, &allowed))
            processor = i;
    }
    processor = option(QStringLiteral("--processor"), QString::number(processor)).toInt();
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processor, &one);
    if (processor < 0 || sched_setaffinity(0, sizeof(one), &one) != 0) {
        out << "cannot run on processor " << processor << "\n";
        return 1;
    }

    QTemporaryDir dir;
    const QString documents = dir.filePath(QStringLiteral("documents"));
    QDir().mkpath(documents);
    const QStringList paths = corpusDocuments(documents);
    if (paths.size() < documentCount) {
        out << "only " << paths.size() << " documents in the labelled set\n";
        return 1;
    }
    out << QStringLiteral("%1 documents through the driver and the engine, all on processor %2\n")
               .arg(paths.size())
               .arg(processor);
    out.flush();

    auto print = [&](const QString& what, const Run& run) {
        out << QStringLiteral(
            "%1: %2 of %3 analysed, %4 failed, in %5 s, %6 s of the engine's processor time\n")
                   .arg(what)
                   .arg(run.counts.analysed)
                   .arg(paths.size())
                   .arg(run.counts.failed)
                   .arg(run.wallSeconds, 0, 'f', 2)
                   .arg(run.engineSeconds, 0, 'f', 2);
        out.flush();
    };
    QString error;
    const Run free = runThroughDriver(dir.filePath(QStringLiteral("free")), paths, limit, &error);
    if (!free.ok) {
        out << "cannot open the database: " << error << "\n";
        return 1;
    }
    print(QStringLiteral("processor free (reference)"), free);

    Run shared;
    {
        const auto loops = startBusyLoops();
        shared = runThroughDriver(dir.filePath(QStringLiteral("shared")), paths, limit, &error);
        for (const auto& loop : loops) {
            loop->kill();
            loop->waitForFinished();
        }
    }
    if (!shared.ok) {
        out << "cannot open the database: " << error << "\n";
        return 1;
    }
    print(QStringLiteral("shared with two busy loops"), shared);
    out << QStringLiteral("with the processor shared: wall time %1 times the reference's, processor time %2 "
                          "times; all %3 analysed: %4 (goal)\n")
               .arg(shared.wallSeconds / std::max(free.wallSeconds, 1e-9), 0, 'f', 1)
               .arg(shared.engineSeconds / std::max(free.engineSeconds, 1e-9), 0, 'f', 2)
               .arg(paths.size())
               .arg(shared.counts.analysed == paths.size() ? QStringLiteral("yes") : QStringLiteral("no"));
    return shared.counts.analysed == paths.size() ? 0 : 1;
}
