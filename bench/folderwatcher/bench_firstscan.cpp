// The first scan of a tree of small Markdown notes (a kind the engine reads) by the real program,
// from its start to the last document, with the analysis engine analysing and its results stored
// meanwhile, against the same program without the analysis plug-in, in runs taking turns. Documents
// from before that still wait for their analysis start the engine at once. Each run prints the time
// from the start until every file is a document, the time to the first one, the longest pause in
// which no document was added, when the first result was stored and how many were stored during
// the scan. The runs without the engine come before the first run with it and after each, so every
// run with it has one on either side, in the machine's state of that moment; its ratio is to the
// mean of those two (the ratio to each is printed too); one run of each before them all is not
// counted, as the first start reads the program's and the engine's files from disk. The end gives
// the min, median and max of each, the longest pause and the load average.
//   bench_firstscan [runs (10)] [files (20000)] [documents waiting for analysis (2000)]
// VAJ_BENCH_ARRIVING=1: the tree is renamed into its place only once the engine has stored results
// (without the engine, 3 s after the start), and times run from its first document, so that the
// whole scan runs beside the analysis whatever the engine's start takes on a busy machine.
// The trees and homes are made under $VAJ_BENCH_DIR, else the current folder (extended attributes
// must work there); VAJ_BENCH_KEEP=1 keeps them, with the program's log. The program runs on the
// offscreen platform with its main window open. VAJ_BENCH_RECORD=<folder> keeps there, for each
// run, the program's log and, every quarter second, its threads' processor time, their wait for a
// processor and their page faults, with the engine's processor time.
#include "plugins/vaj.core.datasource/databasesetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QUrl>
#include <QVector>
#include <algorithm>
#include <sqlite3.h>
#include <unistd.h>

namespace {

QTextStream out(stdout);
const QString program = QStringLiteral(VAJ_PROGRAM);
constexpr int filesPerFolder = 200;
// How often the database is looked at: fine enough for pauses of a tenth of a second.
constexpr int pollMs = 10;
constexpr qint64 runLimitMs = 600000;
constexpr qint64 arrivalWithoutEngineMs = 3000;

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

// A home as a user's after an earlier start: welcome done, the tree a watched folder not yet
// scanned, no update check that leaves the machine, and documents from before (from another
// device, say) that wait for their analysis, so the engine works from the program's start.
bool prepareHome(
    const QString& home, const QString& root, const QString& waitingFolder, int waiting, QString* error)
{
    QSettings welcome(home + QStringLiteral("/.config/vaj/vaj/vaj.ui.welcome.ini"), QSettings::IniFormat);
    welcome.setValue(QStringLiteral("done"), true);
    welcome.sync();
    QSettings host(home + QStringLiteral("/.config/vaj/vaj/vaj.ini"), QSettings::IniFormat);
    host.setValue(QStringLiteral("updateCheck/server"), QStringLiteral("https://127.0.0.1:9"));
    host.sync();
    makeTree(waitingFolder, waiting);
    const QString connection = QStringLiteral("bench_firstscan-setup");
    bool written = false;
    {
        const auto setup
            = vaj::datasource::openDatabase(home + QStringLiteral("/.local/share/vaj/vaj"), connection);
        if (!setup) {
            *error = setup.errorString();
            return false;
        }
        auto handle = setup.value()->connection("bench_firstscan");
        QSqlQuery query(*handle);
        written = query.exec(QStringLiteral("BEGIN"));
        query.prepare(QStringLiteral("INSERT INTO [Folders] ([name], [fullPath]) VALUES (?, ?)"));
        query.addBindValue(QFileInfo(root).fileName());
        query.addBindValue(root);
        written = written && query.exec();
        query.prepare(QStringLiteral("INSERT INTO [Documents] ([name], [fileName], [fileExtension], "
                                     "[fileSize], [type], [keloKitStatus], "
                                     "[blobUrl]) VALUES (?, ?, 'md', ?, 'unprocessed', 0, ?)"));
        for (int i = 0; written && i < waiting; ++i) {
            const QFileInfo file(
                QStringLiteral("%1/d%2/note-%3.md").arg(waitingFolder).arg(i / filesPerFolder).arg(i));
            query.addBindValue(file.completeBaseName());
            query.addBindValue(file.completeBaseName());
            query.addBindValue(file.size());
            query.addBindValue(QUrl::fromLocalFile(file.absoluteFilePath()).toString());
            written = query.exec();
        }
        if (!written)
            *error = query.lastError().text();
        written = query.exec(written ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK")) && written;
    }
    QSqlDatabase::removeDatabase(connection);
    return written;
}

// Reads the program's database beside it, as another program would.
class DatabaseLook
{
public:
    explicit DatabaseLook(const QString& file)
    {
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr)
            != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~DatabaseLook() { sqlite3_close(m_db); }
    // -1 while the database cannot be read.
    qint64 count(const char* sql)
    {
        if (!m_db)
            return -1;
        sqlite3_stmt* statement = nullptr;
        qint64 value = -1;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            value = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        return value;
    }
    qint64 documents() { return count("SELECT COUNT(*) FROM [Documents] WHERE [folderId] IS NOT NULL"); }
    qint64 analysed() { return count("SELECT COUNT(*) FROM [Documents] WHERE [keloKitStatus] <> 0"); }

private:
    sqlite3* m_db = nullptr;
};

// Processor seconds the process (or one of its threads) used so far (user and system), from /proc;
// -1 when unknown.
double processorSeconds(qint64 pid, qint64 thread = 0, qint64* minorFaults = nullptr)
{
    QFile file(thread ? QStringLiteral("/proc/%1/task/%2/stat").arg(pid).arg(thread)
                      : QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = file.readAll();
    // utime and stime are the 12th and 13th fields after the command's name in parentheses.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    if (minorFaults)
        *minorFaults = fields.at(7).toLongLong();
    return double(fields.at(11).toLongLong() + fields.at(12).toLongLong()) / double(::sysconf(_SC_CLK_TCK));
}

// The program's threads that used the most processor time so far, by name, busiest first.
QString busiestThreads(qint64 pid)
{
    QMap<QString, double> byName;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task) + QStringLiteral("/comm"));
        const double seconds = processorSeconds(pid, task.toLongLong());
        if (seconds > 0 && comm.open(QIODevice::ReadOnly))
            byName[QString::fromUtf8(comm.readAll()).trimmed()] += seconds;
    }
    QVector<QPair<double, QString>> sorted;
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        sorted.append({ it.value(), it.key() });
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList text;
    for (int i = 0; i < qMin(4, int(sorted.size())); ++i)
        text << QStringLiteral("%1 %2 s").arg(sorted.at(i).second).arg(sorted.at(i).first, 0, 'f', 2);
    return text.join(QStringLiteral(", "));
}

// The processor seconds of the program's children: the engine.
double childrenSeconds(qint64 pid)
{
    double total = 0;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(proc.filePath(entry) + QStringLiteral("/stat"));
        if (entry.toLongLong() <= 0 || !stat.open(QIODevice::ReadOnly))
            continue;
        // The parent is the second field after the command's name in parentheses.
        const QByteArray line = stat.readAll();
        if (line.mid(line.lastIndexOf(')') + 2).split(' ').value(1).toLongLong() == pid)
            total += qMax(0.0, processorSeconds(entry.toLongLong()));
    }
    return total;
}

// A line of the record: the time, documents and results so far, the processor seconds of the
// program and of the engine, then each thread as id:name:processor seconds:seconds it waited,
// ready, for a processor:page faults (these cost much on some virtual machines).
QString threadSample(qint64 pid, qint64 ms, qint64 documents, qint64 analysed)
{
    QString line = QStringLiteral("ms %1 docs %2 results %3 cpu %4 engine %5 |")
                       .arg(ms)
                       .arg(documents)
                       .arg(analysed)
                       .arg(processorSeconds(pid), 0, 'f', 2)
                       .arg(childrenSeconds(pid), 0, 'f', 2);
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task) + QStringLiteral("/comm"));
        QFile schedule(tasks.filePath(task) + QStringLiteral("/schedstat"));
        qint64 faults = 0;
        const double seconds = processorSeconds(pid, task.toLongLong(), &faults);
        if (seconds <= 0 || !comm.open(QIODevice::ReadOnly) || !schedule.open(QIODevice::ReadOnly))
            continue;
        const QString name = QString::fromUtf8(comm.readAll()).trimmed().replace(' ', '_').replace(':', '.');
        line += QStringLiteral(" %1:%2:%3:%4:%5")
                    .arg(task, name)
                    .arg(seconds, 0, 'f', 2)
                    .arg(schedule.readAll().split(' ').value(1).toLongLong() / 1e9, 0, 'f', 2)
                    .arg(faults);
    }
    return line + '\n';
}

struct Run
{
    bool done = false;
    double seconds = 0; // from the start to the last document
    double firstSeconds = 0; // from the start to the first document
    double longestPause = 0; // without a new document, from the first to the last
    qint64 analysed = 0; // results stored between the first document and the last
    double firstResultSeconds = -1; // from the start to the first result stored, if one was by then
    double processor = -1; // the program's processor seconds until the last document
    QString threads; // its busiest threads by then
    QString failure;
};

Run firstScan(
    const QString& base, int files, int waiting, bool withEngine, bool arriving, const QString& label)
{
    Run run;
    QTemporaryDir work(base + QStringLiteral("/vaj-firstscan-XXXXXX"));
    if (!work.isValid()) {
        run.failure = QStringLiteral("cannot make a folder in ") + base;
        return run;
    }
    work.setAutoRemove(!qEnvironmentVariableIsSet("VAJ_BENCH_KEEP"));
    const QString root = work.path() + QStringLiteral("/tree");
    const QString home = work.path() + QStringLiteral("/home");
    const QString runtime = work.path() + QStringLiteral("/runtime");
    // An arriving tree is made beside the watched folder's place and renamed there later.
    const QString incoming = work.path() + QStringLiteral("/incoming");
    makeTree(arriving ? incoming : root, files);
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!prepareHome(home, root, work.path() + QStringLiteral("/waiting"), waiting, &run.failure))
        return run;

    QProcess vaj;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    vaj.setProcessEnvironment(environment);
    vaj.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    vaj.setStandardOutputFile(QProcess::nullDevice());
    QStringList arguments;
    if (!withEngine)
        arguments << QStringLiteral("/DisablePlugin") << QStringLiteral("vaj.kelo.processing");
    QElapsedTimer timer;
    timer.start();
    vaj.start(program, arguments);
    if (!vaj.waitForStarted(30000)) {
        run.failure = QStringLiteral("cannot start ") + program;
        return run;
    }
    DatabaseLook look(home + QStringLiteral("/.local/share/vaj/vaj/vaj.sqlite"));
    qint64 seen = 0;
    qint64 firstMs = -1;
    qint64 lastMs = 0;
    qint64 longestMs = 0;
    bool arrived = !arriving;
    const QString recordDir = qEnvironmentVariable("VAJ_BENCH_RECORD");
    QString record;
    qint64 nextSampleMs = 0;
    while (timer.elapsed() < runLimitMs && vaj.state() == QProcess::Running) {
        const qint64 count = look.documents();
        const qint64 now = timer.elapsed();
        if (withEngine && run.firstResultSeconds < 0 && look.analysed() > 0)
            run.firstResultSeconds = now / 1e3;
        // Once the engine stores results (without it, once the program is up), the tree comes.
        if (!arrived && (withEngine ? run.firstResultSeconds >= 0 : now >= arrivalWithoutEngineMs)) {
            if (!QDir().rename(incoming, root)) {
                run.failure = QStringLiteral("cannot rename the tree into place");
                break;
            }
            arrived = true;
        }
        if (count > seen) {
            if (firstMs < 0) {
                firstMs = now;
                run.analysed = -look.analysed();
            } else
                longestMs = qMax(longestMs, now - lastMs);
            lastMs = now;
            seen = count;
        }
        if (!recordDir.isEmpty() && (now >= nextSampleMs || seen >= files)) {
            record += threadSample(vaj.processId(), now, count, look.analysed());
            nextSampleMs = now + 250;
        }
        if (seen >= files) {
            run.processor = processorSeconds(vaj.processId());
            run.threads = busiestThreads(vaj.processId());
            run.analysed += look.analysed();
            run.done = true;
            break;
        }
        QThread::msleep(pollMs);
    }
    if (!run.done && run.failure.isEmpty())
        run.failure = vaj.state() == QProcess::Running ? QStringLiteral("not all documents in time")
                                                       : QStringLiteral("the program ended");
    run.seconds = (arriving ? lastMs - qMax<qint64>(firstMs, 0) : lastMs) / 1e3;
    run.firstSeconds = qMax<qint64>(firstMs, 0) / 1e3;
    run.longestPause = longestMs / 1e3;
    vaj.terminate();
    if (!vaj.waitForFinished(30000)) {
        vaj.kill();
        vaj.waitForFinished(10000);
    }
    if (!recordDir.isEmpty()) {
        QDir().mkpath(recordDir);
        QFile file(QStringLiteral("%1/%2.threads").arg(recordDir, label));
        if (file.open(QIODevice::WriteOnly))
            file.write(record.toUtf8());
        const QDir logs(home + QStringLiteral("/.local/share/vaj/vaj/logs"));
        for (const QString& log : logs.entryList({ QStringLiteral("*.log") }, QDir::Files))
            QFile::copy(logs.filePath(log), QStringLiteral("%1/%2-%3").arg(recordDir, label, log));
    }
    return run;
}

QString seconds(double value)
{
    return QString::number(value, 'f', 3) + QStringLiteral(" s");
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

QString describe(const Run& run)
{
    QString text = seconds(run.seconds)
        + (run.done ? QString() : QStringLiteral(" DID NOT FINISH (") + run.failure + ')');
    text += QStringLiteral(" (first document after %1, longest pause %2")
                .arg(seconds(run.firstSeconds), seconds(run.longestPause));
    if (run.processor >= 0)
        text += QStringLiteral(", the program's processor time ") + seconds(run.processor)
            + QStringLiteral(" (") + run.threads + ')';
    if (run.firstResultSeconds >= 0)
        text += QStringLiteral(", first result stored after ") + seconds(run.firstResultSeconds);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 10;
    const int files = argc > 2 ? qMax(1, atoi(argv[2])) : 20000;
    const int waiting = argc > 3 ? qMax(0, atoi(argv[3])) : 2000;
    const bool arriving = qEnvironmentVariableIsSet("VAJ_BENCH_ARRIVING");
    const QString base = qEnvironmentVariableIsSet("VAJ_BENCH_DIR") ? qEnvironmentVariable("VAJ_BENCH_DIR")
                                                                    : QDir::currentPath();
    if (!QFileInfo(program).isExecutable()) {
        out << "no program at " << program << "\n";
        return 1;
    }
    out << "first scan of " << files << " files by " << program << ", " << runs
        << " runs with the engine and " << runs + 1
        << " without, taking turns: each run with it against the mean of the two beside it\n";
    out << "load average at the start " << loadAverage() << "\n";
    out.flush();
    double worstPause = 0;
    double worstAlonePause = 0;
    bool allDone = true;
    QVector<double> aloneTimes;
    QVector<double> besideTimes;
    QVector<double> ratios;
    int overRatio = 0;
    // Not counted: the first start of each reads the program's and the engine's files from disk.
    const Run warmAlone = firstScan(base, files, waiting, false, arriving, QStringLiteral("warm-alone"));
    const Run warmBeside = firstScan(base, files, waiting, true, arriving, QStringLiteral("warm-engine"));
    out << "warm-up, not counted: without the engine " << seconds(warmAlone.seconds) << ", with it "
        << seconds(warmBeside.seconds) << "\n";
    Run before = firstScan(base, files, waiting, false, arriving, QStringLiteral("00-alone"));
    allDone = before.done;
    aloneTimes.append(before.seconds);
    worstAlonePause = before.longestPause;
    out << "without the engine " << describe(before) << "), load " << loadAverage() << "\n";
    out.flush();
    for (int r = 1; r <= runs; ++r) {
        const QString number = QStringLiteral("%1").arg(r, 2, 10, QLatin1Char('0'));
        const Run beside
            = firstScan(base, files, waiting, true, arriving, number + QStringLiteral("-engine"));
        const Run after = firstScan(base, files, waiting, false, arriving, number + QStringLiteral("-alone"));
        allDone = allDone && beside.done && after.done;
        const double reference = (before.seconds + after.seconds) / 2;
        const double ratio = reference > 0 ? beside.seconds / reference : 0;
        aloneTimes.append(after.seconds);
        besideTimes.append(beside.seconds);
        ratios.append(ratio);
        overRatio += ratio > 1.5 ? 1 : 0;
        worstPause = qMax(worstPause, beside.longestPause);
        worstAlonePause = qMax(worstAlonePause, after.longestPause);
        const auto ratioTo = [&beside](const Run& alone) {
            return QString::number(alone.seconds > 0 ? beside.seconds / alone.seconds : 0, 'f', 2);
        };
        out << "run " << r << ": with the engine " << describe(beside) << ", " << beside.analysed
            << " results stored during the scan), without it after " << describe(after) << "), ratio "
            << QString::number(ratio, 'f', 2) << " to the mean " << seconds(reference)
            << " of the runs beside it (" << ratioTo(before) << " to the one before, " << ratioTo(after)
            << " to the one after), load " << loadAverage() << "\n";
        out.flush();
        before = after;
    }
    out << "without the engine " << spread(aloneTimes, " s") << "\n"
        << "with the engine    " << spread(besideTimes, " s") << "\n"
        << "ratio              " << spread(ratios, "") << " (goal: at most 1.5 in every run; " << overRatio
        << " above)\n"
        << "longest pause with the engine " << seconds(worstPause) << " (goal at most 2 s), without it "
        << seconds(worstAlonePause) << (allDone ? "" : ", SOME RUNS DID NOT FINISH") << "\n"
        << "load average at the end " << loadAverage() << "\n";
    return allDone ? 0 : 1;
}
