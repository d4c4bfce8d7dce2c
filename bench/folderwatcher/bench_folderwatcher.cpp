// Times the folder watcher on a generated tree of small files and prints each figure with its
// ratio to a bare C walk measured in the same run.
//   bench_folderwatcher [files per folder (50)] [folders (400)] [files copied in at once (50000)]
//                       [changes that may wait for the watcher (0: the monitor's own bound)]
// The tree is made under $VAJ_BENCH_DIR, else the current folder (extended attributes must work).
// $VAJ_BENCH_RESCANS and $VAJ_BENCH_RENAMES repeat the rescan and the folder rename (renamed back
// and forth); $VAJ_BENCH_KEEP keeps the scratch folder and its database. $VAJ_BENCH_NO_INDEXES drops
// every index of the documents and history tables and the full-text trigger before the first scan:
// what the scan costs with the rows alone (searches would then be slow; a floor, not a setting).
// $VAJ_BENCH_LARGE_MB sets the size of the file being hashed while 100 files are created (2048).

#include "internal/alternatedatastreamidentificationstrategy.h"
#include "model/domainmodel.h"
#include "plugins/vaj.core.datasource/databasesetup.h"
#include "plugins/vaj.core.domainModel/domainmodelimpl.h"
#include "plugins/vaj.core.filesystemwatcher/vajfolderwatcher.h"
#include "plugins/vaj.kelo.extractor.null/nullcontentextractor.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <dirent.h>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace {

QTextStream out(stdout);

long peakKb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The peak since the last resetPhasePeak(), from the kernel's high-water mark.
long phasePeakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& row : status.readAll().split('\n')) {
        if (row.startsWith("VmHWM:"))
            return row.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

void resetPhasePeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Every file stat'ed and one row per file inserted with one prepared statement in one transaction.
double bareWalk(const QByteArray& root, const QByteArray& dbPath, int& files)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    sqlite3_open(dbPath.constData(), &db);
    sqlite3_exec(db, "CREATE TABLE f(id INTEGER PRIMARY KEY, path TEXT, size INTEGER, mtime INTEGER)",
        nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO f(path, size, mtime) VALUES(?, ?, ?)", -1, &insert, nullptr);
    std::vector<QByteArray> stack { root };
    files = 0;
    while (!stack.empty()) {
        const QByteArray dir = stack.back();
        stack.pop_back();
        DIR* d = opendir(dir.constData());
        if (!d)
            continue;
        while (const dirent* e = readdir(d)) {
            if (e->d_name[0] == '.')
                continue;
            const QByteArray path = dir + '/' + e->d_name;
            struct stat st
            {
            };
            if (lstat(path.constData(), &st) != 0)
                continue;
            if (S_ISDIR(st.st_mode)) {
                stack.push_back(path);
            } else if (S_ISREG(st.st_mode)) {
                sqlite3_bind_text(insert, 1, path.constData(), path.size(), SQLITE_TRANSIENT);
                sqlite3_bind_int64(insert, 2, st.st_size);
                sqlite3_bind_int64(insert, 3, st.st_mtim.tv_sec);
                sqlite3_step(insert);
                sqlite3_reset(insert);
                ++files;
            }
        }
        closedir(d);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return timer.nsecsElapsed() / 1e9;
}

// Events are handled as they come; done is checked every pollMs (a cheap check may be checked
// often, so the figure is not rounded up to the interval).
bool waitFor(const std::function<bool()>& done, int timeoutMs, int pollMs = 20)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(pollMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Counts the watcher's reports of lost change notifications; drops everything else.
class OverflowCounter : public vaj::core::logging::Logger
{
public:
    int level() const override { return vaj::core::logging::Debug; }
    void trace(const QString&) override { }
    bool isTraceEnabled() const override { return false; }
    void debug(const QString& m) override
    {
        if (m.startsWith(QLatin1String("Event buffer overflow")))
            ++overflows;
    }
    bool isDebugEnabled() const override { return true; }
    void info(const QString&) override { }
    bool isInfoEnabled() const override { return false; }
    void warn(const QString&) override { }
    bool isWarnEnabled() const override { return false; }
    void error(const QString&) override { }
    bool isErrorEnabled() const override { return false; }
    std::atomic<int> overflows { 0 };
};

// Drops every index of [Documents] and [HistoryEvents] and the full-text trigger.
bool dropIndexes(vaj::DbConnectionProviderImpl& provider)
{
    const auto db = provider.connection("bench");
    QSqlQuery query(*db);
    QStringList drops { QStringLiteral("DROP TRIGGER [DocumentTextInsert]") };
    query.exec(
        QStringLiteral("SELECT [name] FROM [sqlite_master] WHERE [type] = 'index' AND [sql] IS NOT NULL"
                       " AND [tbl_name] IN ('Documents', 'HistoryEvents')"));
    while (query.next())
        drops += QStringLiteral("DROP INDEX [%1]").arg(query.value(0).toString());
    for (const QString& sql : drops) {
        if (!query.exec(sql)) {
            out << sql << ": " << query.lastError().text() << "\n";
            return false;
        }
    }
    out << "dropped before the first scan: " << drops.size() - 1 << " indexes and the full-text trigger\n";
    return true;
}

// Whether this process holds the file open (the watcher reading it for its hash).
bool isOpenHere(const QString& path)
{
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == path)
            return true;
    }
    return false;
}

// Seconds until count new files made in folder are documents.
double createFiles(vaj::fswatch::VajFolderWatcher& watcher, const QString& folder, int count)
{
    const int before = watcher.documentCount();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        QFile file(QStringLiteral("%1/n%2.pdf").arg(folder).arg(i));
        file.open(QIODevice::WriteOnly);
        file.write("new text " + QByteArray::number(i));
    }
    const bool done = waitFor([&] { return watcher.documentCount() >= before + count; }, 120000, 5);
    return done ? timer.nsecsElapsed() / 1e9 : -1;
}

// 100 files created alone, then while a large file (sparse, so the disk is not the measure) is
// read for its hash: the time until they are documents, and the ratio of the two.
void filesWhileALargeFileIsHashed(vaj::fswatch::VajFolderWatcher& watcher, const QString& root)
{
    const int count = 100;
    const qint64 largeMb = qEnvironmentVariableIsSet("VAJ_BENCH_LARGE_MB")
        ? qEnvironmentVariableIntValue("VAJ_BENCH_LARGE_MB")
        : 2048;
    for (const char* name : { "alone", "beside" })
        QDir().mkpath(root + "/" + name);
    const QString large = root + "/large.pdf";
    {
        QFile file(large);
        file.open(QIODevice::WriteOnly);
        file.write("small at first");
    }
    waitFor([&] { return watcher.isIdle() && watcher.documentCount() > 0; }, 60000);
    watcher.setUpdateDelay(0);
    const double alone = createFiles(watcher, root + "/alone", count);
    waitFor([&] { return watcher.isIdle(); }, 60000);
    {
        QFile file(large);
        file.open(QIODevice::ReadWrite);
        file.resize(largeMb << 20);
    }
    QElapsedTimer hashing;
    hashing.start();
    const bool reading = waitFor([&] { return isOpenHere(large); }, 60000, 1);
    const double beside = createFiles(watcher, root + "/beside", count);
    const bool stillReading = isOpenHere(large);
    waitFor([&] { return watcher.isIdle(); }, 600000);
    out << count << " files created alone: " << QString::number(alone, 'f', 3) << " s; while a " << largeMb
        << " MB file is hashed: " << QString::number(beside, 'f', 3) << " s"
        << (reading ? "" : " (its hash was never seen running)")
        << (stillReading ? " (its hash still running then)" : " (its hash had ended by then)") << "; ratio "
        << QString::number(alone > 0 ? beside / alone : 0, 'f', 2)
        << " (goal at most 1.5); the large file's update took "
        << QString::number(hashing.nsecsElapsed() / 1e9, 'f', 3) << " s\n";
    out.flush();
    watcher.setUpdateDelay(vaj::fswatch::VajFolderWatcher::defaultUpdateDelayMs);
    QFile::remove(large);
    QDir(root + "/alone").removeRecursively();
    QDir(root + "/beside").removeRecursively();
    waitFor([&] { return watcher.isIdle(); }, 60000);
}

void line(const char* what, double seconds, double reference)
{
    out << what << ": " << QString::number(seconds, 'f', 3) << " s";
    if (reference > 0)
        out << " (ratio to the bare walk " << QString::number(seconds / reference, 'f', 2) << ")";
    out << ", peak memory " << peakKb() / 1024 << " MB\n";
    out.flush();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int perFolder = argc > 1 ? atoi(argv[1]) : 50;
    const int folders = argc > 2 ? atoi(argv[2]) : 400;
    const int copied = argc > 3 ? atoi(argv[3]) : 50000;
    const int pendingLimit = argc > 4 ? atoi(argv[4]) : 0;
    const QString base = qEnvironmentVariableIsSet("VAJ_BENCH_DIR") ? qEnvironmentVariable("VAJ_BENCH_DIR")
                                                                    : QDir::currentPath();
    QTemporaryDir work(base + "/vaj-bench-XXXXXX");
    work.setAutoRemove(!qEnvironmentVariableIsSet("VAJ_BENCH_KEEP"));
    if (!work.isValid()) {
        out << "no scratch folder under " << base << "\n";
        return 1;
    }
    const QString root = work.path() + "/tree";
    // Two halves, so renaming one moves half of the files.
    for (int f = 0; f < folders; ++f) {
        const QString dir = QStringLiteral("%1/%2/d%3").arg(root, f < folders / 2 ? "a" : "b").arg(f);
        QDir().mkpath(dir);
        for (int i = 0; i < perFolder; ++i) {
            QFile file(QStringLiteral("%1/f%2.pdf").arg(dir).arg(i));
            file.open(QIODevice::WriteOnly);
            file.write("small text " + QByteArray::number(i));
        }
    }
    out << "tree: " << folders * perFolder << " files in " << folders << " folders\n";

    int files = 0;
    bareWalk(root.toUtf8(), (work.path() + "/warm.db").toUtf8(), files); // warms the caches
    const double bare = bareWalk(root.toUtf8(), (work.path() + "/bare.db").toUtf8(), files);
    line("bare walk with one insert per file", bare, 0);

    QDir().mkpath(work.path() + "/db");
    auto setup = vaj::datasource::openDatabase(work.path() + "/db", "bench");
    if (!setup) {
        out << "cannot open the database: " << setup.errorString() << "\n";
        return 1;
    }
    if (qEnvironmentVariableIsSet("VAJ_BENCH_NO_INDEXES") && !dropIndexes(*setup.value()))
        return 1;
    vaj::model::DomainModelImpl model { vaj::core::logging::LoggerPtr() };
    model.setDbConnectionProvider(setup.value().data());
    vaj::kelo::NullContentExtractor extractor;
    QMetaObject::invokeMethod(&model, "onDocumentTextExtractorRegistered",
        Q_ARG(const char*, "vaj.kelo.DocumentTextExtractor"), Q_ARG(QObject*, &extractor));
    QSharedPointer<vaj::fswatch::internal::AlternateDataStreamIdentificationStrategy> identity(
        new vaj::fswatch::internal::AlternateDataStreamIdentificationStrategy(QUuid::createUuid()));

    {
        vaj::model::FolderPtr folder(new vaj::model::Folder(QFileInfo(root)));
        auto overflows = QSharedPointer<OverflowCounter>::create();
        vaj::fswatch::VajFolderWatcher watcher(folder, &model, identity, overflows, {}, true);
        watcher.setPendingChangesLimit(pendingLimit);
        const int expected = folders * perFolder;
        QElapsedTimer timer;
        timer.start();
        watcher.activate();
        const bool ok = waitFor(
            [&] {
                return watcher.status() == vaj::core::StorageLocation::Active && watcher.isIdle()
                    && watcher.documentCount() >= expected;
            },
            600000);
        line(ok ? "first scan until every file is a marked document" : "first scan DID NOT FINISH",
            timer.nsecsElapsed() / 1e9, bare);

        const int rescans = qMax(1, qEnvironmentVariableIntValue("VAJ_BENCH_RESCANS"));
        for (int r = 0; r < rescans; ++r) {
            timer.restart();
            watcher.systemBufferOverflow(watcher.path());
            waitFor([&] { return watcher.isIdle(); }, 600000, 1);
            line("rescan without changes", timer.nsecsElapsed() / 1e9, bare);
        }

        QThread::msleep(300); // the monitor arms its watches on its own thread
        timer.restart();
        QDir().rename(root + "/a", root + "/a-renamed");
        const bool renamed
            = waitFor([&] { return model.getFolderByFullPath(root + "/a-renamed") != nullptr; }, 60000, 1);
        line(renamed ? "folder rename reflected" : "folder rename NOT reflected", timer.nsecsElapsed() / 1e9,
            bare);
        out << "files in the renamed folder: " << expected / 2 << "\n";
        for (int r = 0; r < qEnvironmentVariableIntValue("VAJ_BENCH_RENAMES"); ++r) {
            const QString from = root + (r % 2 ? "/a-again" : "/a-renamed");
            const QString to = root + (r % 2 ? "/a-renamed" : "/a-again");
            timer.restart();
            QDir().rename(from, to);
            const bool again = waitFor([&] { return model.getFolderByFullPath(to) != nullptr; }, 60000, 1);
            line(again ? "folder rename reflected" : "folder rename NOT reflected",
                timer.nsecsElapsed() / 1e9, bare);
        }

        filesWhileALargeFileIsHashed(watcher, root);

        // Many files copied in at once, faster than the monitor's queue can hold their events: the
        // overflow must be noticed and the rescan must find every file.
        if (copied > 0) {
            const QString source = work.path() + "/source";
            const int perCopiedFolder = 1000;
            for (int f = 0; f * perCopiedFolder < copied; ++f) {
                const QString dir = QStringLiteral("%1/c%2").arg(source).arg(f);
                QDir().mkpath(dir);
                for (int i = 0; i < perCopiedFolder && f * perCopiedFolder + i < copied; ++i) {
                    QFile file(QStringLiteral("%1/g%2.pdf").arg(dir).arg(i));
                    file.open(QIODevice::WriteOnly);
                    file.write("copied text " + QByteArray::number(i));
                }
            }
            waitFor([&] { return watcher.isIdle(); }, 600000);
            const int before = watcher.documentCount();
            const int startOverflows = overflows->overflows;
            resetPhasePeak();
            const long startKb = phasePeakKb();
            const sqlite3_int64 startSqlite = sqlite3_memory_used();
            sqlite3_memory_highwater(1);
            timer.restart();
            QProcess::execute("cp", { "-r", source, root + "/copied" });
            const bool converged = waitFor(
                [&] { return watcher.isIdle() && watcher.documentCount() >= before + copied; }, 1200000);
            line(
                converged ? "files copied in until every one is a document" : "copied files DID NOT CONVERGE",
                timer.nsecsElapsed() / 1e9, bare);
            out << "peak memory while copying in: " << phasePeakKb() / 1024 << " MB (before "
                << startKb / 1024 << " MB), of which SQLite's own "
                << sqlite3_memory_highwater(0) / (1024 * 1024) << " MB (before "
                << startSqlite / (1024 * 1024) << " MB)\n";
            // None missed, none twice: every copied file carries a mark of its own.
            QSet<quint64> marks;
            int unmarked = 0;
            QDirIterator it(root + "/copied", QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const quint64 id = identity->readId(it.next());
                if (id == 0)
                    ++unmarked;
                else
                    marks.insert(id);
            }
            out << "files copied in: " << copied << ", documents added: " << watcher.documentCount() - before
                << ", distinct marks: " << marks.size() << ", without a mark: " << unmarked
                << ", overflows reported: " << overflows->overflows - startOverflows << "\n";
        }
    }
    model.shutdown();
    return 0;
}
