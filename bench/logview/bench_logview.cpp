// Times the log view on a generated log and prints each figure with its ratio to a bare pass
// over the same file measured in the same run.
//   bench_logview [lines (2000000)]
// The log (about 100 bytes a line, dotted logger names, some non-ASCII text) is written under
// $VAJ_BENCH_DIR, else the temporary folder, and removed afterwards.
// Goals: load at most 3 times a plain read, at most 40 bytes of memory per line, a level toggle
// or a search change over all rows under 300 ms.

#include "plugins/vaj.ui.logview/levelfilterproxymodel.h"
#include "plugins/vaj.ui.logview/logmodel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

using namespace vaj::ui::logview;

namespace {

QTextStream out(stdout);

qint64 heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

void writeLog(const QString& path, int lines)
{
    static const char* const loggers[] = { "app", "vaj.model.DomainModel", "vaj.core.filesystemwatcher",
        "Main Window", "kelo", "vaj.network.sync.UpSyncRunner" };
    static const char* const levels[] = { "TRACE", "DEBUG", "INFO", "WARN", "ERROR" };
    static const char* const texts[] = { "Loaded %1 documents from the watched folder in %2 ms",
        "Slow paint of the result list: %1 rows in %2 ms", "Größe der Datei überschritten: %1 von %2 Bytes",
        "Request %1 answered with status %2 after a retry", "Thumbnail %1 rendered at %2 pixels" };
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    QByteArray chunk;
    for (int i = 0; i < lines; ++i) {
        const int ms = i % 1000;
        const int s = (i / 1000) % 60;
        chunk += QStringLiteral("2026-12-14 08:%1:%2.%3 - [%4][%5 - %6] - %7\n")
                     .arg((i / 60000) % 60, 2, 10, QLatin1Char('0'))
                     .arg(s, 2, 10, QLatin1Char('0'))
                     .arg(ms, 3, 10, QLatin1Char('0'))
                     .arg(1000 + i % 17)
                     .arg(QLatin1String(loggers[i % 6]), QLatin1String(levels[(i * 7) % 5]),
                         QString::fromUtf8(texts[i % 5]).arg(i).arg(i % 977))
                     .toUtf8();
        if (chunk.size() > (4 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
}

// The reference: the file read once through in 1 MiB pieces.
double plainRead(const QString& path, qint64* bytes)
{
    QElapsedTimer timer;
    timer.start();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    std::vector<char> buffer(1 << 20);
    qint64 total = 0;
    unsigned sum = 0;
    for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;) {
        total += n;
        sum += unsigned(buffer[0]);
    }
    ::close(fd);
    *bytes = total + (sum & 0);
    return timer.nsecsElapsed() / 1e6;
}

// A second reference: the file read line by line, as a program reading a log plainly does.
double plainReadLines(const QString& path, qint64* lines)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    char line[4096];
    *lines = 0;
    while (file.readLine(line, sizeof line) > 0)
        ++*lines;
    return timer.nsecsElapsed() / 1e6;
}

// A bare search of the whole file for a word (case as written), read in 4 MiB pieces: the floor
// of any text filter.
double plainSearch(const QString& path, const char* word, int* hits)
{
    QElapsedTimer timer;
    timer.start();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    std::vector<char> buffer(4 << 20);
    *hits = 0;
    for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;) {
        const char* p = buffer.data();
        const char* end = p + n;
        while ((p = static_cast<const char*>(memmem(p, size_t(end - p), word, std::strlen(word))))) {
            ++*hits;
            ++p;
        }
    }
    ::close(fd);
    return timer.nsecsElapsed() / 1e6;
}

// Of every thread: the parse shares a large file among threads.
double processCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

template <class F> double timed(F&& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

void row(const QString& what, double ms, double reference, const QString& goal)
{
    out << qSetFieldWidth(44) << Qt::left << what << qSetFieldWidth(0) << QString::number(ms, 'f', 1)
        << " ms  (" << QString::number(ms / reference, 'f', 2) << "x the reference)  " << goal << "\n";
    out.flush();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int lines = argc > 1 ? QByteArray(argv[1]).toInt() : 2000000;
    const QString base = qEnvironmentVariable("VAJ_BENCH_DIR", QDir::tempPath());
    QTemporaryDir dir(base + QStringLiteral("/bench_logview-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("vaj_2026-12-14.log"));
    writeLog(path, lines);

    qint64 bytes = 0;
    plainRead(path, &bytes); // warm the page cache for both
    const double readCpuStart = processCpuMs();
    const double read = plainRead(path, &bytes);
    const double readCpu = processCpuMs() - readCpuStart;
    out << "log: " << lines << " lines, " << bytes / (1 << 20) << " MiB\n";
    out << qSetFieldWidth(44) << Qt::left << "plain read (reference)" << qSetFieldWidth(0)
        << QString::number(read, 'f', 1) << " ms\n";

    {
        // Processor time too: on a loaded machine the wall-clock figures wait for a core.
        LogFile direct;
        const double cpuStart = processCpuMs();
        const double parse = timed([&] {
            direct.load(
                path, [](qint64) {}, [](qint64) {}, [] { return false; });
        });
        const double parseCpu = processCpuMs() - cpuStart;
        row(QStringLiteral("parse, started on this thread"), parse, read, QString());
        out << qSetFieldWidth(44) << Qt::left << "  processor time (all threads): read, parse"
            << qSetFieldWidth(0) << QString::number(readCpu, 'f', 1) << " ms, "
            << QString::number(parseCpu, 'f', 1) << " ms (" << QString::number(parseCpu / readCpu, 'f', 2)
            << "x)\n";
    }
    qint64 lineCount = 0;
    const double readLines = plainReadLines(path, &lineCount);
    out << qSetFieldWidth(44) << Qt::left << "plain read by lines (second reference)" << qSetFieldWidth(0)
        << QString::number(readLines, 'f', 1) << " ms\n";
    const qint64 heapBefore = heapBytes();
    LogModel model;
    const double load = timed([&] {
        model.load(path).waitForFinished();
        model.publish();
    });
    row(QStringLiteral("load and parse"), load, read, QStringLiteral("goal <= 3x"));
    row(QStringLiteral("load and parse, against reading by lines"), load, readLines,
        QStringLiteral("goal <= 3x"));
    const qint64 modelBytes = heapBytes() - heapBefore;

    LevelFilterProxyModel proxy;
    for (int level = 0; level < 5; ++level)
        proxy.setLevelShown(level, true);
    proxy.setSourceModel(&model);
    proxy.rowCount();
    const qint64 allBytes = heapBytes() - heapBefore;
    out << "rows: " << model.rowCount() << "\n";
    out << "memory per line, model: " << QString::number(double(modelBytes) / model.rowCount(), 'f', 1)
        << " bytes; with the shown table's proxy: "
        << QString::number(double(allBytes) / model.rowCount(), 'f', 1) << " bytes  (goal <= 40)\n";

    int hits = 0;
    const double bareSearch = plainSearch(path, "paint", &hits);
    out << qSetFieldWidth(44) << Qt::left << "bare search of the file (reference)" << qSetFieldWidth(0)
        << QString::number(bareSearch, 'f', 1) << " ms, " << hits << " hits\n";
    const auto shown = [&](const char* what, const std::function<void()>& change) {
        const double ms = timed([&] {
            change();
            proxy.rowCount();
        });
        row(QString::fromUtf8(what) + QStringLiteral(" (%1 rows)").arg(proxy.rowCount()), ms, bareSearch,
            QStringLiteral("goal < 300 ms"));
    };
    shown("level DEBUG off", [&] { proxy.setLevelShown(1, false); });
    shown("level DEBUG on", [&] { proxy.setLevelShown(1, true); });
    shown("search \"paint\"", [&] { proxy.setSearchText(QStringLiteral("paint")); });
    shown("search \"PAINT\" with DEBUG off", [&] {
        proxy.setSearchText(QStringLiteral("PAINT"));
        proxy.setLevelShown(1, false);
    });
    shown("search \"domainmodel\"", [&] { proxy.setSearchText(QStringLiteral("domainmodel")); });
    shown("search cleared", [&] { proxy.setSearchText(QString()); });
    out << "(non-ASCII searches decode every cell; not held to the goal)\n";
    shown("search \"größe\" (non-ASCII)", [&] { proxy.setSearchText(QString::fromUtf8("größe")); });
    return 0;
}
