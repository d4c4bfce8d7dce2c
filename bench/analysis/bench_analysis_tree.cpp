// Our engine on a tree of real documents: every file of a kind it reads (copied into a temporary
// folder that both programs are given), one document in flight
// as the driver keeps it, against Recoll's full-text indexer ("recollindex -z") on the same tree
// in the same run when Recoll is installed (a reference only; vaj does not use it). Then the two
// hostile files: 20 MB of NUL bytes, and a 3 MB PDF of 20,000 pages sharing one content stream,
// each with its outcome, time and the engine's peak memory (goal under 300 MB).
//
//   bench_analysis_tree [folder]      (default /usr/share/doc)
#include "bareengineserver.h"
#include "tests/analysis/analysisfixtures.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const QString engineFile = QStringLiteral(VAJ_OUTPUT_DIR "/plugins/vaj.kelo.processing/dizez");

QStringList documentsUnder(const QString& folder)
{
    static const QStringList kinds { "pdf", "txt", "md", "csv", "html", "htm", "eml", "emlx", "tex",
        "textile", "rtf", "fodt", "fods", "fodp", "fodg" };
    QStringList paths;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (kinds.contains(QFileInfo(path).suffix().toLower()))
            paths << path;
    }
    paths.sort();
    return paths;
}

// Seconds Recoll takes to index the folder from nothing; -1 when it is not installed or fails.
double recollSeconds(const QString& folder, const QString& configFolder, QString* note)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("recollindex"));
    if (program.isEmpty()) {
        *note = QStringLiteral("Recoll is not installed (package recollcmd): no reference measured");
        return -1;
    }
    QDir().mkpath(configFolder);
    testing::writeFile(configFolder + QStringLiteral("/recoll.conf"),
        "topdirs = " + QFile::encodeName(folder) + "\nloglevel = 1\n");
    QProcess recoll;
    recoll.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    recoll.start(program, { QStringLiteral("-c"), configFolder, QStringLiteral("-z") });
    if (!recoll.waitForFinished(-1) || recoll.exitCode() != 0) {
        *note = QStringLiteral("recollindex failed: %1").arg(recoll.errorString());
        return -1;
    }
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QString folder
        = QFileInfo(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/usr/share/doc"))
              .absoluteFilePath();
    QTemporaryDir work;
    // A copy of just the documents, so that both read the same files and nothing else (pictures,
    // compressed files) from the same disk cache.
    const QString tree = work.filePath("tree");
    QStringList paths;
    for (const QString& source : documentsUnder(folder)) {
        const QString copy = tree + QLatin1Char('/') + QDir(folder).relativeFilePath(source);
        QDir().mkpath(QFileInfo(copy).path());
        if (QFile::copy(source, copy))
            paths << copy;
    }
    if (paths.isEmpty()) {
        out << "no documents under " << folder << "\n";
        return 1;
    }
    qint64 bytes = 0;
    for (const QString& path : paths)
        bytes += QFileInfo(path).size();
    out << "tree: " << folder << ", " << paths.size() << " documents, " << bytes / (1024 * 1024) << " MB\n";
    out.flush();

    bench::BareServer engine(engineFile, paths);
    const qint64 ns = engine.run(work.filePath("socket"), QString());
    if (ns < 0) {
        out << "the engine ended before the last document\n";
        return 1;
    }
    const double engineSeconds = ns / 1e9;
    out << QStringLiteral("our engine:  %1 s (%2 succeeded, %3 failed), peak memory %4 MB\n")
               .arg(engineSeconds, 0, 'f', 2)
               .arg(engine.succeeded())
               .arg(engine.failed())
               .arg(engine.peakKiB() / 1024);
    out.flush();
    QString note;
    const double recoll = recollSeconds(tree, work.filePath("recoll"), &note);
    if (recoll < 0)
        out << note << "\n";
    else
        out << QStringLiteral("recollindex -z: %1 s; ratio ours/Recoll %2 (goal at most 1)\n")
                   .arg(recoll, 0, 'f', 2)
                   .arg(engineSeconds / recoll, 0, 'f', 2);
    out.flush();

    // The hostile files.
    const QString zeros = work.filePath("zeros.txt");
    QFile file(zeros);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(20 * 1024 * 1024))
        return 1;
    file.close();
    QStringList lines;
    for (int i = 0; i < 80; ++i)
        lines
            << QStringLiteral("Line %1 of the one content stream that every page of this file shows").arg(i);
    const QString pages = work.filePath("pages.pdf");
    const QByteArray pdf = testing::manyPagesPdf(20000, lines, true);
    testing::writeFile(pages, pdf);
    for (const QString& hostile : { zeros, pages }) {
        bench::BareServer one(engineFile, { hostile });
        const qint64 hostileNs = one.run(work.filePath("socket"), QString());
        out << QStringLiteral("%1 (%2 MB): %3 in %4 s, peak memory %5 MB (goal under 300 MB)\n")
                   .arg(QFileInfo(hostile).fileName())
                   .arg(QFileInfo(hostile).size() / (1024.0 * 1024.0), 0, 'f', 1)
                   .arg(hostileNs < 0        ? QStringLiteral("engine ended")
                           : one.succeeded() ? QStringLiteral("Success")
                                             : QStringLiteral("Failure"))
                   .arg(hostileNs / 1e9, 0, 'f', 2)
                   .arg(one.peakKiB() / 1024);
        out.flush();
    }
    return 0;
}
