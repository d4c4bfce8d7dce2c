// Our engine on a tree of real documents: every file of a kind it reads (copied into a temporary
// folder that both programs are given), one document in flight as the driver keeps it, against
// Recoll's full-text indexer ("recollindex -z", a reference only; vaj does not use it) on the same
// copy. The two run alternately, several rounds; the benchmark prints each one's minimum, median
// and maximum, the ratio of the medians, the load of the machine around each run, and which files
// each read. Then the two hostile files: 20 MB of NUL bytes, and a 3 MB PDF of 20,000 pages
// sharing one content stream, each with its outcome, time and the engine's peak memory (goal
// under 300 MB).
//
//   bench_analysis_tree [folder] [--rounds N] [--recoll-timeout SECONDS] [--engine FILE]
//
// The folder is /usr/share/doc by default; 3 rounds; the engine is the one built beside the
// benchmark unless another is given (an older build, to compare); Recoll is given 600 s a run (package
// recollcmd; without pdftotext from poppler-utils it indexes PDFs by their names only, which the
// benchmark reports from Recoll's own list of missing helpers).
#include "bareengineserver.h"
#include "tests/analysis/analysisfixtures.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QMap>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>
#include <algorithm>

namespace {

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

QString load()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

struct Figures
{
    QVector<double> seconds;
    double median() const
    {
        QVector<double> sorted = seconds;
        std::sort(sorted.begin(), sorted.end());
        const int n = int(sorted.size());
        return n % 2 ? sorted.at(n / 2) : (sorted.at(n / 2 - 1) + sorted.at(n / 2)) / 2;
    }
    QString summary() const
    {
        const auto [least, most] = std::minmax_element(seconds.begin(), seconds.end());
        return QStringLiteral("min %1 s, median %2 s, max %3 s (%4 runs)")
            .arg(*least, 0, 'f', 2)
            .arg(median(), 0, 'f', 2)
            .arg(*most, 0, 'f', 2)
            .arg(seconds.size());
    }
};

// Counts of the files by their extension: "pdf 12, txt 40".
QString byKind(const QStringList& paths)
{
    QMap<QString, int> counts;
    for (const QString& path : paths)
        ++counts[QFileInfo(path).suffix().toLower()];
    QStringList parts;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        parts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    return parts.join(QStringLiteral(", "));
}

void printSome(QTextStream& out, const QString& title, const QStringList& paths, const QString& tree)
{
    if (paths.isEmpty())
        return;
    out << "  " << title << " (" << paths.size() << "; " << byKind(paths) << "):\n";
    for (const QString& path : paths.mid(0, 10))
        out << "    " << QDir(tree).relativeFilePath(path) << "\n";
    if (paths.size() > 10)
        out << "    …\n";
}

class Recoll
{
public:
    Recoll(QString tree, QString configFolder)
        : m_tree(std::move(tree))
        , m_config(std::move(configFolder))
        , m_program(QStandardPaths::findExecutable(QStringLiteral("recollindex")))
    {
        QDir().mkpath(m_config);
        testing::writeFile(m_config + QStringLiteral("/recoll.conf"),
            "topdirs = " + QFile::encodeName(m_tree) + "\nloglevel = 1\n");
    }
    bool installed() const { return !m_program.isEmpty(); }

    // Seconds to index the tree from nothing; a negative number when it failed or took too long.
    double index(int timeoutSeconds, QString* note) const
    {
        QProcess recoll;
        // Its helpers' complaints (a missing pdftotext) would break the benchmark's lines.
        recoll.setStandardOutputFile(QProcess::nullDevice());
        recoll.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer timer;
        timer.start();
        recoll.start(m_program, { QStringLiteral("-c"), m_config, QStringLiteral("-z") });
        if (!recoll.waitForFinished(timeoutSeconds * 1000)) {
            recoll.kill();
            recoll.waitForFinished();
            *note = QStringLiteral("recollindex did not finish within %1 s here").arg(timeoutSeconds);
            return -1;
        }
        if (recoll.exitStatus() != QProcess::NormalExit || recoll.exitCode() != 0) {
            *note = QStringLiteral("recollindex failed (exit code %1)").arg(recoll.exitCode());
            return -1;
        }
        return timer.nsecsElapsed() / 1e9;
    }

    // The files of the tree in Recoll's index, as its query tool lists them.
    QStringList indexedFiles() const
    {
        QProcess query;
        query.start(QStandardPaths::findExecutable(QStringLiteral("recollq")),
            { QStringLiteral("-c"), m_config, QStringLiteral("-b"), QStringLiteral("-n"),
                QStringLiteral("1000000"), QStringLiteral("dir:") + m_tree });
        if (!query.waitForFinished(120000))
            return {};
        QStringList files;
        for (const QByteArray& line : query.readAllStandardOutput().split('\n')) {
            const QString path = QUrl(QString::fromUtf8(line.trimmed())).toLocalFile();
            if (!path.isEmpty() && !files.contains(path))
                files << path;
        }
        return files;
    }

    // The helper programs Recoll found missing, with the kinds of files they would have read.
    QString missingHelpers() const
    {
        QFile file(m_config + QStringLiteral("/missing"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
    }

private:
    QString m_tree;
    QString m_config;
    QString m_program;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QStringList args = app.arguments().mid(1);
    int rounds = 3;
    int recollTimeout = 600;
    for (const auto& [option, value] : { std::make_pair(QStringLiteral("--rounds"), &rounds),
             std::make_pair(QStringLiteral("--recoll-timeout"), &recollTimeout) }) {
        const int at = int(args.indexOf(option));
        if (at >= 0) {
            *value = qMax(1, args.value(at + 1).toInt());
            args.erase(args.begin() + at, args.begin() + qMin(int(args.size()), at + 2));
        }
    }
    QString engineFile = QStringLiteral(VAJ_OUTPUT_DIR "/plugins/vaj.kelo.processing/dizez");
    const int engineAt = int(args.indexOf(QStringLiteral("--engine")));
    if (engineAt >= 0 && engineAt + 1 < args.size()) {
        engineFile = QFileInfo(args.at(engineAt + 1)).absoluteFilePath();
        args.erase(args.begin() + engineAt, args.begin() + engineAt + 2);
    }
    const QString folder = QFileInfo(args.value(0, QStringLiteral("/usr/share/doc"))).absoluteFilePath();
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
    out << "engine: " << engineFile << "\n";
    out << "tree: " << folder << ", copied to one folder both read: " << paths.size() << " documents, "
        << bytes / (1024 * 1024) << " MB (" << byKind(paths) << ")\n";
    out << "load average before: " << load() << "\n";
    out.flush();

    Recoll recoll(tree, work.filePath("recoll"));
    if (!recoll.installed())
        out << "Recoll is not installed (package recollcmd): no reference measured\n";
    Figures ours, theirs;
    QString recollNote;
    QStringList failed;
    qint64 peakKiB = 0;
    for (int round = 1; round <= rounds; ++round) {
        bench::BareServer engine(engineFile, paths);
        const qint64 ns = engine.run(work.filePath("socket"), QString());
        if (ns < 0) {
            out << "the engine ended before the last document\n";
            return 1;
        }
        ours.seconds << ns / 1e9;
        failed = engine.failedPaths();
        peakKiB = qMax(peakKiB, engine.peakKiB());
        out << QStringLiteral("round %1: our engine %2 s (%3 succeeded, %4 failed), load %5")
                   .arg(round)
                   .arg(ns / 1e9, 0, 'f', 2)
                   .arg(engine.succeeded())
                   .arg(engine.failed())
                   .arg(load());
        out.flush();
        if (recoll.installed() && recollNote.isEmpty()) {
            const double seconds = recoll.index(recollTimeout, &recollNote);
            if (seconds >= 0) {
                theirs.seconds << seconds;
                out << QStringLiteral("; recollindex -z %1 s, load %2").arg(seconds, 0, 'f', 2).arg(load());
            }
        }
        out << "\n";
        out.flush();
    }
    out << "our engine:     " << ours.summary() << ", peak memory " << peakKiB / 1024 << " MB\n";
    if (!recollNote.isEmpty())
        out << recollNote << "; no ratio\n";
    if (!theirs.seconds.isEmpty() && recollNote.isEmpty()) {
        out << "recollindex -z: " << theirs.summary() << "\n";
        out << QStringLiteral("ratio of the medians, ours/Recoll: %1 (goal at most 1)\n")
                   .arg(ours.median() / theirs.median(), 0, 'f', 2);
    }
    out << "load average after: " << load() << "\n";

    out << "files read:\n";
    out << "  our engine: all " << paths.size() << ", " << paths.size() - failed.size() << " with text\n";
    printSome(out, QStringLiteral("our engine failed on"), failed, tree);
    if (recoll.installed() && recollNote.isEmpty()) {
        const QStringList listed = recoll.indexedFiles();
        const QSet<QString> indexed(listed.begin(), listed.end());
        QStringList notIndexed;
        for (const QString& path : paths) {
            if (!indexed.contains(path))
                notIndexed << path;
        }
        out << "  recollindex: " << paths.size() - notIndexed.size() << " of the documents in its index (and "
            << listed.size() - (paths.size() - notIndexed.size()) << " folders)\n";
        printSome(out, QStringLiteral("not in Recoll's index"), notIndexed, tree);
        const QString missing = recoll.missingHelpers();
        if (!missing.isEmpty())
            out << "  Recoll's missing helpers (these kinds it indexed by name only):\n    "
                << QString(missing).replace(QLatin1Char('\n'), QStringLiteral("\n    ")) << "\n";
    }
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
