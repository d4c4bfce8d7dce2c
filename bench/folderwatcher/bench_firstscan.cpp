// The first scan of a tree of small Markdown notes (a kind the engine reads) with the analysis
// engine running beside it, against the same scan without the engine, in runs taking turns. Each
// run prints the time until every file is a document, the longest pause in which no document was
// added, and the ratio to the run without the engine just before it; the end gives the min, median
// and max of each, the longest pause and the load average.
//   bench_firstscan [runs (10)] [files (20000)]
// The trees are made under $VAJ_BENCH_DIR, else the current folder (extended attributes must work).
#include "internal/alternatedatastreamidentificationstrategy.h"
#include "keloresultprocessorthread.h"
#include "model/document.h"
#include "model/domainmodel.h"
#include "platform/notifications/notificationsimpl.h"
#include "plugins/vaj.core.blobstorage/blobstorageimpl.h"
#include "plugins/vaj.core.datasource/databasesetup.h"
#include "plugins/vaj.core.domainModel/domainmodelimpl.h"
#include "plugins/vaj.core.filesystemwatcher/vajfolderwatcher.h"
#include "plugins/vaj.kelo.extractor.null/nullcontentextractor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>
#include <QVector>
#include <algorithm>
#include <functional>
#include <memory>

using namespace vaj;

namespace {

QTextStream out(stdout);
const QString engineFile = QStringLiteral(VAJ_OUTPUT_DIR "/plugins/vaj.kelo.processing/dizez");
constexpr int filesPerFolder = 200;

void makeTree(const QString& root, int files)
{
    static const char* const cities[] = { "Berlin", "Hamburg", "München", "Köln", "Leipzig" };
    for (int i = 0; i < files; ++i) {
        const QString dir = QStringLiteral("%1/d%2").arg(root).arg(i / filesPerFolder);
        if (i % filesPerFolder == 0)
            QDir().mkpath(dir);
        QFile file(QStringLiteral("%1/note-%2.md").arg(dir).arg(i));
        file.open(QIODevice::WriteOnly);
        file.write(QStringLiteral(
            "Rechnung Nr. %1\nSehr geehrte Damen und Herren, anbei erhalten Sie die Rechnung der "
            "Muster Handel GmbH aus %2 über %3 Euro. Bitte überweisen Sie den Betrag innerhalb von "
            "14 Tagen.\n")
                       .arg(i)
                       .arg(QString::fromUtf8(cities[i % 5]))
                       .arg(100 + i)
                       .toUtf8());
    }
}

bool waitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

struct Run
{
    bool done = false;
    double seconds = 0;
    double longestPause = 0; // seconds without a new document, from the start until the last
    int analysed = 0; // results stored while the scan ran
};

Run firstScan(const QString& base, int files, bool withEngine)
{
    Run run;
    QTemporaryDir work(base + "/vaj-firstscan-XXXXXX");
    if (!work.isValid())
        return run;
    const QString root = work.path() + "/tree";
    makeTree(root, files);
    QDir().mkpath(work.path() + "/db");
    auto setup = datasource::openDatabase(work.path() + "/db", "bench");
    if (!setup) {
        out << "cannot open the database: " << setup.errorString() << "\n";
        return run;
    }
    model::DomainModelImpl model { core::logging::LoggerPtr() };
    model.setDbConnectionProvider(setup.value().data());
    kelo::NullContentExtractor extractor;
    QMetaObject::invokeMethod(&model, "onDocumentTextExtractorRegistered",
        Q_ARG(const char*, "vaj.kelo.DocumentTextExtractor"), Q_ARG(QObject*, &extractor));
    data::BlobStorageImpl blobs({}, work.path() + "/blobs");
    status::NotificationsImpl notifications;
    QSharedPointer<fswatch::internal::AlternateDataStreamIdentificationStrategy> identity(
        new fswatch::internal::AlternateDataStreamIdentificationStrategy(QUuid::createUuid()));

    std::unique_ptr<kelo::KeloResultProcessorThread> engine;
    if (withEngine) {
        engine = std::make_unique<kelo::KeloResultProcessorThread>();
        engine->setEngineFile(QFileInfo(engineFile));
        engine->setSocketFolder(work.path() + "/socket");
        engine->setNotifications(&notifications);
        engine->setBlobStorage(&blobs);
        engine->setConnectionProvider(setup.value().data());
        engine->setDomainModel(&model);
    }
    int created = 0;
    int analysed = 0;
    QElapsedTimer timer;
    qint64 lastNs = 0;
    qint64 longestNs = 0;
    QObject::connect(&model, &model::DomainModelImpl::documentCreated, [&] {
        ++created;
        const qint64 now = timer.nsecsElapsed();
        longestNs = qMax(longestNs, now - lastNs);
        lastNs = now;
    });
    QObject::connect(&model, &model::DomainModelImpl::documentUpdated, [&] { ++analysed; });
    {
        model::FolderPtr folder(new model::Folder(QFileInfo(root)));
        fswatch::VajFolderWatcher watcher(folder, &model, identity, {}, {}, false);
        timer.start();
        watcher.activate();
        run.done = waitFor([&] { return created >= files; }, 600000);
        run.seconds = lastNs / 1e9;
        run.longestPause = longestNs / 1e9;
        run.analysed = analysed;
    }
    engine.reset();
    model.shutdown();
    return run;
}

QString seconds(double value)
{
    return QString::number(value, 'f', 3) + " s";
}

// Min, median and max of the runs.
QString spread(QVector<double> values, const char* unit)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    const double median = n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
    const auto text = [unit](double value) { return QString::number(value, 'f', 3) + unit; };
    return QStringLiteral("min %1, median %2, max %3")
        .arg(text(values.first()), text(median), text(values.last()));
}

// The machine is shared: every figure goes with the load it was measured under.
QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    model::registerMetaTypes();
    // The driver's progress texts, as the plug-in context would install them.
    QTranslator catalogue;
    if (catalogue.load(QStringLiteral(KELO_CATALOGUE)))
        QCoreApplication::installTranslator(&catalogue);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 10;
    const int files = argc > 2 ? qMax(1, atoi(argv[2])) : 20000;
    const QString base = qEnvironmentVariableIsSet("VAJ_BENCH_DIR") ? qEnvironmentVariable("VAJ_BENCH_DIR")
                                                                    : QDir::currentPath();
    if (!QFileInfo(engineFile).isExecutable()) {
        out << "no engine at " << engineFile << "\n";
        return 1;
    }
    out << "first scan of " << files << " files, " << runs << " runs with the engine and " << runs
        << " without, taking turns\n";
    out.flush();
    double worstPause = 0;
    bool allDone = true;
    QVector<double> aloneTimes;
    QVector<double> besideTimes;
    QVector<double> ratios;
    out << "load average at the start " << loadAverage() << "\n";
    for (int r = 1; r <= runs; ++r) {
        const Run alone = firstScan(base, files, false);
        const Run beside = firstScan(base, files, true);
        allDone = allDone && alone.done && beside.done;
        const double ratio = alone.seconds > 0 ? beside.seconds / alone.seconds : 0;
        aloneTimes.append(alone.seconds);
        besideTimes.append(beside.seconds);
        ratios.append(ratio);
        worstPause = qMax(worstPause, beside.longestPause);
        out << "run " << r << ": without the engine " << seconds(alone.seconds) << " (longest pause "
            << seconds(alone.longestPause) << "), with the engine " << seconds(beside.seconds)
            << (beside.done ? "" : " DID NOT FINISH") << " (longest pause " << seconds(beside.longestPause)
            << ", " << beside.analysed << " results stored meanwhile), ratio "
            << QString::number(ratio, 'f', 2) << ", load " << loadAverage() << "\n";
        out.flush();
    }
    out << "without the engine " << spread(aloneTimes, " s") << "\n"
        << "with the engine    " << spread(besideTimes, " s") << "\n"
        << "ratio              " << spread(ratios, "") << " (goal: at most 1.5 in every run)\n"
        << "longest pause with the engine " << seconds(worstPause) << " (goal at most 2 s)"
        << (allDone ? "" : ", SOME RUNS DID NOT FINISH") << "\n"
        << "load average at the end " << loadAverage() << "\n";
    return allDone ? 0 : 1;
}
