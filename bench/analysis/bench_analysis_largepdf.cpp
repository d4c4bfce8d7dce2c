// Our engine on one very large PDF (200,000 pages by default, each with its own short content
// stream, made in a temporary folder): its peak memory and time with every processor, against
// the same engine held to one processor (one page reader) in the same run. Goal: the peak at most
// 1.5 times the one-reader peak.
//
//   bench_analysis_largepdf [pages [engine]]
#include "bareengineserver.h"
#include "tests/analysis/analysisfixtures.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

namespace {

struct Run
{
    double seconds = -1;
    qint64 peakMiB = -1;
    bool succeeded = false;
};

Run analyse(const QString& engineFile, const QString& pdf, const QString& socket, bool oneProcessor)
{
    bench::BareServer server(engineFile, { pdf });
    if (oneProcessor)
        server.setLauncher(QStandardPaths::findExecutable(QStringLiteral("taskset")), { "-c", "0" });
    const qint64 ns = server.run(socket, QString());
    return { ns < 0 ? -1 : ns / 1e9, server.peakKiB() / 1024, server.succeeded() == 1 };
}

QString describe(const Run& run)
{
    return run.seconds < 0 ? QStringLiteral("engine ended")
                           : QStringLiteral("%1 in %2 s, peak memory %3 MB")
                                 .arg(run.succeeded ? "Success" : "Failure")
                                 .arg(run.seconds, 0, 'f', 1)
                                 .arg(run.peakMiB);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments().mid(1);
    const int pages = args.value(0, QStringLiteral("200000")).toInt();
    const QString engineFile
        = args.value(1, QStringLiteral(VAJ_OUTPUT_DIR "/plugins/vaj.kelo.processing/dizez"));
    if (pages <= 0 || QStandardPaths::findExecutable(QStringLiteral("taskset")).isEmpty()) {
        out << "usage: bench_analysis_largepdf [pages [engine]] (needs taskset)\n";
        return 1;
    }
    QTemporaryDir work;
    const QString pdf = work.filePath("large.pdf");
    if (!testing::writeFile(pdf, testing::manyPagesPdf(pages, { "One short line of text." }, false)))
        return 1;
    out << QStringLiteral("%1 pages, %2 MB; engine %3; %4 processors\n")
               .arg(pages)
               .arg(QFileInfo(pdf).size() / (1024 * 1024))
               .arg(engineFile)
               .arg(QThread::idealThreadCount());
    out.flush();
    const Run all = analyse(engineFile, pdf, work.filePath("socket"), false);
    out << "every processor: " << describe(all) << "\n";
    out.flush();
    const Run one = analyse(engineFile, pdf, work.filePath("socket"), true);
    out << "one processor:   " << describe(one) << "\n";
    if (all.peakMiB > 0 && one.peakMiB > 0) {
        out << QStringLiteral("peak ratio every/one processor: %1 (goal at most 1.5); time ratio %2\n")
                   .arg(double(all.peakMiB) / one.peakMiB, 0, 'f', 2)
                   .arg(all.seconds / one.seconds, 0, 'f', 2);
    }
    return all.succeeded && one.succeeded ? 0 : 1;
}
