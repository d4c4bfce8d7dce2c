/*
 * Runs the watcher end to end on a real temporary tree: each test starts a
 * QImprovedFileSystemWatcher on a root, performs file operations through run, and compares the
 * signals a Recorder collected, written as lines relative to the root. settle is the
 * synchronisation point: it flushes the watcher, then creates a sentinel file, waits for its
 * report so that everything reported earlier has arrived, and removes the sentinel's lines again.
 * init and cleanup give each test a fresh root with an "out" folder beside it, and m_watcher must
 * be set before a script uses "wait". Several tests pause the server's reading through m_server to
 * pile events up, and one drives the EventMailbox directly.
 */
#include "internal/filewatchingserver.h"
#include "internal/qimprovedfilesystemwatcher.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <limits>
#include <sys/xattr.h>
#include <unistd.h>

using vaj::fswatch::QImprovedFileSystemWatcher;
using vaj::fswatch::internal::EventMailbox;
using vaj::fswatch::internal::FileWatchingServer;
using vaj::platform::FsEvent;

namespace {

// Every signal of a watcher as one line, paths relative to the root, adjacent repeats folded
// (the system may split one write into several reports).
class Recorder : public QObject
{
public:
    // Connects all six signals. Each handler renders its paths through rel, so expected lines can
    // be written relative to the root.
    Recorder(QImprovedFileSystemWatcher* watcher, const QString& root)
        : watcher(watcher)
        , m_root(root)
    {
        connect(watcher, &QImprovedFileSystemWatcher::fileCreated, this,
            [this](const QString& p) { add("created " + rel(p)); });
        connect(watcher, &QImprovedFileSystemWatcher::fileModified, this,
            [this](const QString& p) { add("modified " + rel(p)); });
        connect(watcher, &QImprovedFileSystemWatcher::fileDeleted, this,
            [this](const QString& p) { add("deleted " + rel(p)); });
        connect(watcher, &QImprovedFileSystemWatcher::fileMoved, this,
            [this](const QString& a, const QString& b) { add("moved " + rel(a) + " " + rel(b)); });
        connect(watcher, &QImprovedFileSystemWatcher::systemBufferOverflow, this,
            [this](const QString& p) { add("overflow " + rel(p)); });
        connect(watcher, &QImprovedFileSystemWatcher::rootLost, this,
            [this](const QString& p) { add("lost " + rel(p)); });
    }
    // With root /t/root, the root gives ".", /t/root/d/f.pdf gives "d/f.pdf" and /t/out/k gives
    // "!/t/out/k". The prefix test includes the slash, so a sibling such as /t/rootx is not taken
    // to be below the root.
    QString rel(const QString& path) const
    {
        if (path == m_root)
            return QStringLiteral(".");
        return path.startsWith(m_root + '/') ? path.mid(m_root.size() + 1) : "!" + path;
    }
    // raw keeps every signal, for tests where repeats matter. lines folds only immediate repeats:
    // "modified a" twice in a row becomes one line, but "modified a | modified b | modified a"
    // stays three.
    void add(const QString& line)
    {
        raw.append(line);
        if (lines.isEmpty() || lines.last() != line)
            lines.append(line);
    }
    QImprovedFileSystemWatcher* const watcher;
    QStringList raw;
    QStringList lines;

private:
    QString m_root;
};

// WriteOnly creates or truncates the file, and Append adds to it. A failed open records a failure
// that names the path and returns from this helper only, so the caller carries on.
void writeFile(const QString& path, const QByteArray& data, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile f(path);
    QVERIFY2(f.open(mode), qPrintable(path));
    f.write(data);
}

// Calls rename(2) directly so that each move is a single system rename. A failure is reported with
// both paths.
void renameOrFail(const QString& from, const QString& to)
{
    QVERIFY2(::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0,
        qPrintable(from + " -> " + to));
}

// Linux lists one entry under /proc/self/task for each thread of the process, so this is the live
// thread count.
int threadCount()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// The system's limit on queued inotify events. 16384 is used when the file cannot be opened.
int maxQueuedEvents()
{
    QFile f(QStringLiteral("/proc/sys/fs/inotify/max_queued_events"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toInt() : 16384;
}

} // namespace

// QtTest calls init before each test function and cleanup after it, so every test gets its own
// fresh tree.
class tst_QImprovedFileSystemWatcher : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void operations_data();
    void operations();
    void newDirectoryContentIsNeverLost();
    void renameSplitAcrossTwoReadsIsOneMove();
    void overflowIsReportedOnceAndWatchingGoesOn();
    void mailboxDropsTheBusiestRootPastItsLimit();
    void floodPastThePendingLimitIsOneOverflow();
    void runStateAndPaths();
    void duplicateRootsReportTwice();
    void deletedRootIsReported();
    void serverLeftRunningIsNotFreedUnderIt();

private:
    // Runs a small script of file operations; paths are relative to the root, "out:" ones to a
    // folder beside it.
    void run(const QStringList& script);
    QString abs(const QString& rel) const;
    // Waits until everything the system reported so far has been delivered.
    bool settle(Recorder& recorder);

    // Owns the temporary directory. Resetting it in cleanup deletes the whole tree.
    std::unique_ptr<QTemporaryDir> m_base;
    QString m_root;
    QString m_out;
    // Never reset, so sentinel names stay unique for the whole run.
    int m_sentinels = 0;
    QImprovedFileSystemWatcher* m_watcher = nullptr; // the one "wait" steps wait for
};

// "root" is the watched folder and "out" lies beside it, so a move to an "out:" path leaves the
// watched tree.
void tst_QImprovedFileSystemWatcher::init()
{
    // The test's home lies in the build tree, on disk.
    m_base = std::make_unique<QTemporaryDir>(QDir::homePath() + "/fswatch-XXXXXX");
    QVERIFY(m_base->isValid());
    m_root = m_base->path() + "/root";
    m_out = m_base->path() + "/out";
    QVERIFY(QDir().mkpath(m_root));
    QVERIFY(QDir().mkpath(m_out));
}

// m_watcher is cleared first because it points at a watcher local to the test that just ended.
void tst_QImprovedFileSystemWatcher::cleanup()
{
    m_watcher = nullptr;
    m_base.reset();
}

// "out:d/f" maps to m_out + "/d/f": mid(4) skips the four-character prefix.
QString tst_QImprovedFileSystemWatcher::abs(const QString& rel) const
{
    if (rel.startsWith("out:"))
        return m_out + '/' + rel.mid(4);
    return m_root + '/' + rel;
}

// Words are split on single spaces, so script paths cannot contain spaces. "link l out:t" makes l
// a symbolic link to out:t, and "mark" changes only an extended attribute. A failed step returns
// from run and skips the steps after it.
void tst_QImprovedFileSystemWatcher::run(const QStringList& script)
{
    for (const QString& line : script) {
        const QStringList w = line.split(' ');
        const QString op = w.at(0);
        if (op == "mkdir")
            QVERIFY(QDir().mkpath(abs(w.at(1))));
        else if (op == "write")
            writeFile(abs(w.at(1)), "data");
        else if (op == "append")
            writeFile(abs(w.at(1)), "more", QIODevice::Append);
        else if (op == "mv")
            renameOrFail(abs(w.at(1)), abs(w.at(2)));
        else if (op == "rm")
            QVERIFY(QFile::remove(abs(w.at(1))));
        else if (op == "rmtree")
            QVERIFY(QDir(abs(w.at(1))).removeRecursively());
        else if (op == "mark")
            QCOMPARE(::setxattr(QFile::encodeName(abs(w.at(1))).constData(), "user.vaj_test", "42", 2, 0), 0);
        else if (op == "wait") // lets the watcher catch up before the next step
            QVERIFY(m_watcher && m_watcher->waitForChangesRead());
        else if (op == "link")
            QVERIFY(QFile::link(abs(w.at(2)), abs(w.at(1))));
        else
            QFAIL(qPrintable("unknown operation " + line));
    }
}

// When the watcher is stopped, flush is skipped and only the sentinel wait remains. The sentinel's
// lines are removed from both lists, so callers compare only their own changes.
bool tst_QImprovedFileSystemWatcher::settle(Recorder& recorder)
{
    // Everything read and no rename half waiting for its partner, then a file whose report comes
    // last.
    if (recorder.watcher->isWatching() && !recorder.watcher->flush())
        return false;
    // The counter gives each sentinel a fresh name, so its creation is always reported as a new
    // file.
    const QString name = QStringLiteral("zz-sentinel-%1").arg(++m_sentinels);
    const int fd = ::open(QFile::encodeName(m_root + '/' + name).constData(), O_CREAT | O_WRONLY, 0644);
    ::close(fd);
    // The wait is on raw, up to five seconds, for the sentinel's "modified" line. A timeout
    // returns false, which callers turn into a test failure.
    const bool seen = QTest::qWaitFor([&] { return recorder.raw.contains("modified " + name); }, 5000);
    for (auto* list : { &recorder.raw, &recorder.lines }) {
        list->removeAll("created " + name);
        list->removeAll("modified " + name);
    }
    return seen;
}

// Each row gives setup steps run before the watcher starts, the actions, and the expected lines.
// ordered=false sorts both lists before comparing, for a moved-in tree whose reports come in no
// fixed order.
void tst_QImprovedFileSystemWatcher::operations_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("ordered");

    // A write to a new file is expected as two lines, created and then modified.
    QTest::newRow("create") << QStringList {} << QStringList { "write f.pdf" }
                            << QStringList { "created f.pdf", "modified f.pdf" } << true;
    QTest::newRow("modify") << QStringList { "write f.pdf" } << QStringList { "append f.pdf" }
                            << QStringList { "modified f.pdf" } << true;
    QTest::newRow("rename in place") << QStringList { "write a.pdf" } << QStringList { "mv a.pdf b.pdf" }
                                     << QStringList { "moved a.pdf b.pdf" } << true;
    QTest::newRow("case-only rename") << QStringList { "write a.pdf" } << QStringList { "mv a.pdf A.pdf" }
                                      << QStringList { "moved a.pdf A.pdf" } << true;
    QTest::newRow("move between subfolders") << QStringList { "mkdir s1", "mkdir s2/deep", "write s1/f.pdf" }
                                             << QStringList { "mv s1/f.pdf s2/deep/f.pdf" }
                                             << QStringList { "moved s1/f.pdf s2/deep/f.pdf" } << true;
    QTest::newRow("rename directory, then write inside")
        << QStringList { "mkdir d/sub", "write d/sub/f.pdf" }
        << QStringList { "mv d e", "append e/sub/f.pdf" }
        << QStringList { "moved d e", "modified e/sub/f.pdf" } << true;
    // Once d has left the tree, nothing written inside it is reported.
    QTest::newRow("move directory out, then write inside")
        << QStringList { "mkdir d/sub", "write d/sub/f.pdf" }
        << QStringList { "mv d out:d", "append out:d/sub/f.pdf", "write out:d/g.pdf" }
        << QStringList { "deleted d" } << true;
    QTest::newRow("move out, then a new file takes the name")
        << QStringList { "write d" } << QStringList { "mv d out:d", "write d" }
        << QStringList { "deleted d", "created d", "modified d" } << true;
    // A tree moved in is expected to report a creation for every item inside it.
    QTest::newRow("move directory with files in")
        << QStringList { "mkdir out:d/sub", "write out:d/f.pdf", "write out:d/sub/g.pdf" }
        << QStringList { "mv out:d d" }
        << QStringList { "created d", "created d/f.pdf", "created d/sub", "created d/sub/g.pdf" } << false;
    QTest::newRow("moved-in directory is watched")
        << QStringList { "mkdir out:d/sub" } << QStringList { "mv out:d d", "wait", "write d/sub/g.pdf" }
        << QStringList { "created d", "created d/sub", "created d/sub/g.pdf", "modified d/sub/g.pdf" }
        << true;
    // Changes to extended attributes alone produce no lines.
    QTest::newRow("identity mark is no change")
        << QStringList { "mkdir d", "write d/f.pdf" } << QStringList { "mark d/f.pdf", "mark d" }
        << QStringList {} << true;
    QTest::newRow("delete") << QStringList { "write f.pdf" } << QStringList { "rm f.pdf" }
                            << QStringList { "deleted f.pdf" } << true;
    QTest::newRow("delete directory tree")
        << QStringList { "mkdir d", "write d/f.pdf" } << QStringList { "rmtree d" }
        << QStringList { "deleted d/f.pdf", "deleted d" } << true;
    QTest::newRow("save through a temporary file")
        << QStringList { "write f.pdf" } << QStringList { "write .f.tmp", "mv .f.tmp f.pdf" }
        << QStringList { "created .f.tmp", "modified .f.tmp", "moved .f.tmp f.pdf" } << true;
    // Changes inside the linked target are not reported through the link l.
    QTest::newRow("linked directory is not followed")
        << QStringList { "mkdir out:t", "link l out:t" }
        << QStringList { "write out:t/f.pdf", "mkdir out:t/sub" } << QStringList {} << true;
}

// "before" runs while no watcher exists, so its files are not reported. The first settle checks
// that starting the watcher produced no lines.
void tst_QImprovedFileSystemWatcher::operations()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, expected);
    QFETCH(bool, ordered);

    run(before);
    QImprovedFileSystemWatcher watcher;
    Recorder recorder(&watcher, m_root);
    watcher.addPath(m_root);
    watcher.startWatching();
    QVERIFY(settle(recorder));
    QCOMPARE(recorder.lines, QStringList());

    // Set only now, so a "wait" in the setup steps would fail.
    m_watcher = &watcher;
    run(actions);
    QVERIFY(settle(recorder));
    QStringList got = recorder.lines;
    if (!ordered) {
        got.sort();
        expected.sort();
    }
    // Joined lists make a failure print the whole sequence on both sides.
    QCOMPARE(got.join(" | "), expected.join(" | "));
}

// Twenty new directories, each with an inner subdirectory and ten files, are made at once. Only
// the presence of each "created" line is checked, as a set, so order and the extra "modified"
// lines do not matter.
void tst_QImprovedFileSystemWatcher::newDirectoryContentIsNeverLost()
{
    // Files written into a directory before its watch exists must still be reported.
    QImprovedFileSystemWatcher watcher;
    Recorder recorder(&watcher, m_root);
    watcher.addPath(m_root);
    watcher.startWatching();
    QVERIFY(settle(recorder)); // the watches are armed by the server thread
    QStringList want;
    for (int d = 0; d < 20; ++d) {
        const QString dir = QStringLiteral("n%1/inner").arg(d);
        QVERIFY(QDir().mkpath(abs(dir)));
        for (int f = 0; f < 10; ++f) {
            const QString file = QStringLiteral("%1/f%2").arg(dir).arg(f);
            writeFile(abs(file), "x");
            want << "created " + file;
        }
    }
    QVERIFY(settle(recorder));
    const QSet<QString> got(recorder.lines.begin(), recorder.lines.end());
    for (const QString& line : qAsConst(want))
        QVERIFY2(got.contains(line), qPrintable(line));
    // Losing the new content to an overflow would also break the rule, so no overflow line is
    // allowed.
    QVERIFY(!recorder.lines.join('\n').contains("overflow"));
}

void tst_QImprovedFileSystemWatcher::renameSplitAcrossTwoReadsIsOneMove()
{
    // With names below 16 bytes every event takes 32 bytes, so 2047 creations and the old name
    // fill the server's 64 KiB read exactly and the new name starts the next read.
    QImprovedFileSystemWatcher watcher;
    Recorder recorder(&watcher, m_root);
    watcher.addPath(m_root);
    run({ "write old.pdf" });
    watcher.startWatching();
    QVERIFY(settle(recorder));
    recorder.lines.clear();

    // While reading is paused, all the events wait in the system's queue, so the first read after
    // resuming starts exactly at the first creation.
    watcher.m_server->setReadingPaused(true);
    const QByteArray dir = QFile::encodeName(m_root);
    for (int i = 0; i < 2047; ++i) {
        // Opened read-only: one event (created) each.
        const int fd = ::open((dir + "/c" + QByteArray::number(i)).constData(), O_CREAT | O_RDONLY, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
    run({ "mv old.pdf new.pdf" });
    watcher.m_server->setReadingPaused(false);
    QVERIFY(settle(recorder));
    // Each of the 2047 creations has its own name, so nothing folds: that gives 2047 lines plus
    // the one move, 2048 in all.
    QCOMPARE(recorder.lines.size(), 2048);
    QCOMPARE(recorder.lines.last(), QStringLiteral("moved old.pdf new.pdf"));
}

void tst_QImprovedFileSystemWatcher::overflowIsReportedOnceAndWatchingGoesOn()
{
    QImprovedFileSystemWatcher watcher;
    Recorder recorder(&watcher, m_root);
    // The system's queue overflows here, not the changes waiting for this thread (when this
    // thread is slow to take them, that would report a second overflow).
    watcher.setPendingLimit(std::numeric_limits<int>::max());
    watcher.addPath(m_root + '/'); // reported back exactly as added
    watcher.startWatching();
    QVERIFY(settle(recorder));

    QVERIFY(QDir().mkpath(abs("burst")));
    QVERIFY(settle(recorder));
    watcher.m_server->setReadingPaused(true);
    // Each creation queues two events; make sure more than the queue holds pile up.
    const int files = maxQueuedEvents() / 2 + 500;
    const QByteArray dir = QFile::encodeName(abs("burst"));
    for (int i = 0; i < files; ++i) {
        const int fd = ::open((dir + "/f" + QByteArray::number(i)).constData(), O_CREAT | O_WRONLY, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
    // A directory made while changes are being lost must be watched afterwards all the same.
    QVERIFY(QDir().mkpath(abs("burst/late")));
    watcher.m_server->setReadingPaused(false);

    QSignalSpy overflows(&watcher, &QImprovedFileSystemWatcher::systemBufferOverflow);
    // The second condition covers a signal that was already caught before wait began.
    QVERIFY(overflows.wait(10000) || overflows.count() > 0);
    QVERIFY(settle(recorder));
    // However many events were lost, exactly one overflow is reported, and the settle above
    // delivered everything that was pending.
    QCOMPARE(overflows.count(), 1);
    // The overflow names the root as it was added, trailing slash included.
    QCOMPARE(overflows.at(0).at(0).toString(), m_root + '/');

    // The later write inside burst/late is reported normally, with no second overflow.
    recorder.lines.clear();
    writeFile(abs("burst/late/after.pdf"), "x");
    QVERIFY(settle(recorder));
    QCOMPARE(recorder.lines.join(" | "),
        QStringList({ "created burst/late/after.pdf", "modified burst/late/after.pdf" }).join(" | "));
    QCOMPARE(overflows.count(), 1);
}

// Uses the mailbox alone, with small limits, to check which root loses its events.
void tst_QImprovedFileSystemWatcher::mailboxDropsTheBusiestRootPastItsLimit()
{
    const auto change = [](const QString& root, const QString& name) {
        FsEvent event;
        event.type = FsEvent::Created;
        event.path = root + '/' + name;
        event.root = root;
        return event;
    };
    const auto overflow = [](const QString& root) {
        FsEvent event;
        event.type = FsEvent::Overflow;
        event.path = root;
        event.root = root;
        return event;
    };
    const auto taken = [](EventMailbox& box) {
        QStringList lines;
        for (const FsEvent& event : box.take())
            lines << (event.type == FsEvent::Overflow ? "overflow " : "created ") + event.path;
        return lines.join(" | ");
    };

    EventMailbox box;
    box.setLimit(3);
    box.put(change("/a", "1"));
    box.put(change("/b", "1"));
    box.put(change("/a", "2"));
    // Over the limit: /a has the most waiting, loses them and gets one overflow.
    box.put(change("/a", "3"));
    // Until the overflow is taken, more of /a (its own overflows too) is dropped; /b goes on.
    box.put(change("/a", "4"));
    box.put(overflow("/a"));
    box.put(change("/b", "2"));
    // With a limit of 3, adding /a/3 would make four waiting. /a holds two of the three, so both
    // are dropped, and its overflow waits after /b/1. /a/4 and the extra overflow are dropped,
    // while /b/2 is kept.
    QCOMPARE(taken(box), QString("created /b/1 | overflow /a | created /b/2"));
    box.put(change("/a", "5"));
    // Taking the overflow lifts the drop, so /a/5 is kept again.
    QCOMPARE(taken(box), QString("created /a/5"));

    // The root that floods loses its changes even when another root's change tips the count.
    for (int i = 0; i < 3; ++i)
        box.put(change("/a", QString::number(i)));
    box.put(change("/b", "3"));
    // Three /a changes fill the limit, and /b/3 tips it. /a still loses its changes and gets one
    // overflow, while /b/3 is kept.
    QCOMPARE(taken(box), QString("overflow /a | created /b/3"));
    QCOMPARE(taken(box), QString());
}

// With a pending limit of 100, the 400 creations are more than this thread may hold before it
// returns to its event loop.
void tst_QImprovedFileSystemWatcher::floodPastThePendingLimitIsOneOverflow()
{
    QImprovedFileSystemWatcher watcher;
    Recorder recorder(&watcher, m_root);
    watcher.setPendingLimit(100);
    watcher.addPath(m_root);
    watcher.addPath(m_out);
    QVERIFY(QDir().mkpath(abs("burst")));
    watcher.startWatching();
    QVERIFY(settle(recorder));
    recorder.lines.clear();

    // This thread takes nothing until it returns to its event loop: the changes pile up.
    writeFile(abs("out:kept.pdf"), "x");
    const QByteArray dir = QFile::encodeName(abs("burst"));
    for (int i = 0; i < 400; ++i) {
        const int fd = ::open((dir + "/f" + QByteArray::number(i)).constData(), O_CREAT | O_WRONLY, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
    // This thread runs no event loop while it waits, so the changes stay pending until settle.
    QVERIFY(watcher.waitForChangesRead()); // the server thread reads them meanwhile
    QVERIFY(settle(recorder));
    // The other root's file stays in order ahead of the overflow. Paths under m_out are not below
    // the root, so the Recorder shows them with "!".
    QCOMPARE(recorder.lines.join(" | "),
        QStringList({ "created !" + m_out + "/kept.pdf", "modified !" + m_out + "/kept.pdf", "overflow ." })
            .join(" | "));

    recorder.lines.clear();
    writeFile(abs("burst/after.pdf"), "x");
    QVERIFY(settle(recorder));
    QCOMPARE(recorder.lines.join(" | "),
        QStringList({ "created burst/after.pdf", "modified burst/after.pdf" }).join(" | "));
}

// Checks that start and stop are idempotent, that paths survive a stop, and that a path missing at
// start is watched after a restart.
void tst_QImprovedFileSystemWatcher::runStateAndPaths()
{
    QImprovedFileSystemWatcher watcher;
    Recorder recorder(&watcher, m_root);
    QSignalSpy states(&watcher, &QImprovedFileSystemWatcher::runStateChanged);

    watcher.stopWatching();
    QCOMPARE(states.count(), 0);

    watcher.addPath(m_root); // while stopped: opened at start
    watcher.startWatching();
    watcher.startWatching();
    // Stopping while already stopped, and starting twice, add no signals: one state change, true.
    QCOMPARE(states.count(), 1);
    QCOMPARE(states.at(0).at(0).toBool(), true);
    QVERIFY(watcher.isWatching());

    // Removing a path that was never added leaves watching intact: the write below is still
    // reported.
    watcher.removePath(m_root + "/never-added");
    QVERIFY(settle(recorder));
    run({ "write a.pdf" });
    QVERIFY(settle(recorder));
    QCOMPARE(recorder.lines.join(" | "), QStringList({ "created a.pdf", "modified a.pdf" }).join(" | "));

    watcher.stopWatching();
    watcher.stopWatching();
    QCOMPARE(states.count(), 2);
    QCOMPARE(states.at(1).at(0).toBool(), false);
    recorder.lines.clear();
    run({ "write b.pdf" });
    // Delivers any queued signals, so the empty list shows that the stopped watcher reported
    // nothing.
    QCoreApplication::processEvents();
    QCOMPARE(recorder.lines, QStringList());
    QCOMPARE(watcher.paths(), QStringList { m_root });

    // A path missing at start stays in the list and is watched at the next start.
    watcher.addPath(m_base->path() + "/later");
    watcher.startWatching();
    QVERIFY(QDir().mkpath(m_base->path() + "/later"));
    // The directory was made after the start, so only the stop and start that follow pick it up.
    watcher.stopWatching();
    watcher.startWatching();
    QVERIFY(settle(recorder));
    writeFile(m_base->path() + "/later/c.pdf", "x");
    QVERIFY(settle(recorder));
    QCOMPARE(recorder.lines.join(" | "),
        QStringList(
            { "created !" + m_base->path() + "/later/c.pdf", "modified !" + m_base->path() + "/later/c.pdf" })
            .join(" | "));
}

// Adding the same path twice gives two entries that each report, so raw is used: lines would fold
// the two identical lines into one.
void tst_QImprovedFileSystemWatcher::duplicateRootsReportTwice()
{
    QImprovedFileSystemWatcher watcher;
    Recorder recorder(&watcher, m_root);
    watcher.addPath(m_root);
    watcher.addPath(m_root);
    watcher.startWatching();
    QVERIFY(settle(recorder));
    recorder.raw.clear();
    run({ "mkdir d" });
    QVERIFY(settle(recorder));
    QCOMPARE(recorder.raw.join(" | "), QStringList({ "created d", "created d" }).join(" | "));

    watcher.removePath(m_root); // removes both
    QVERIFY(watcher.paths().isEmpty());
    recorder.raw.clear();
    run({ "write d/f.pdf" });
    // flush is used instead of settle: with no path left, the sentinel would never be reported.
    QVERIFY(watcher.flush());
    QCOMPARE(recorder.raw, QStringList());
}

void tst_QImprovedFileSystemWatcher::deletedRootIsReported()
{
    QImprovedFileSystemWatcher watcher;
    Recorder recorder(&watcher, m_root);
    watcher.addPath(m_root);
    watcher.startWatching();
    QVERIFY(settle(recorder));
    run({ "mkdir d", "write d/f.pdf" });
    QVERIFY(settle(recorder));
    recorder.lines.clear();

    // The test expects "deleted d" somewhere, with "lost ." followed by "overflow ." as the last
    // two lines.
    QVERIFY(QDir(m_root).removeRecursively());
    QVERIFY(QTest::qWaitFor([&] { return recorder.lines.contains("overflow ."); }, 5000));
    QCOMPARE(recorder.lines.mid(recorder.lines.size() - 2), QStringList({ "lost .", "overflow ." }));
    QVERIFY(recorder.lines.contains("deleted d"));

    // Same for a root moved away: afterwards nothing below it is reported under the old path.
    QVERIFY(QDir().mkpath(m_root));
    // The recreated directory is a new one, so a stop and start are needed to watch it.
    watcher.stopWatching();
    watcher.startWatching();
    QVERIFY(settle(recorder));
    recorder.lines.clear();
    renameOrFail(m_root, m_out + "/moved-root");
    QVERIFY(QTest::qWaitFor([&] { return recorder.lines.contains("overflow ."); }, 5000));
    writeFile(m_out + "/moved-root/g.pdf", "x");
    QVERIFY(watcher.flush());
    // Only the two loss lines appear. The file written at the new place is not reported under the
    // old root.
    QCOMPARE(recorder.lines, QStringList({ "lost .", "overflow ." }));
}

// Each round frees the server and then its owner while the server thread may still be running. A
// file is written between the two resets, so a running thread has a change to report toward an
// owner that is about to go.
void tst_QImprovedFileSystemWatcher::serverLeftRunningIsNotFreedUnderIt()
{
    // A stop that gives up waiting must leave the thread its state and keep it from reaching the
    // owner; the sanitizer builds catch a use after free here.
    QLoggingCategory::setFilterRules(QStringLiteral("FilesystemWatcher.critical=false"));
    const int threadsBefore = threadCount();
    for (int i = 0; i < 20; ++i) {
        auto watcher = std::make_unique<QImprovedFileSystemWatcher>();
        std::unique_ptr<FileWatchingServer> server(FileWatchingServer::createServer(watcher.get()));
        QVERIFY(server);
        server->addDirectory(m_root);
        // A zero timeout lets terminate give up at once. A second call must return the same
        // result.
        const bool ended = server->terminate(0);
        QCOMPARE(server->terminate(0), ended); // idempotent
        server.reset();
        writeFile(abs(QStringLiteral("f%1").arg(i)), "x");
        watcher.reset();
    }
    // The threads left to end on their own do so without touching what was freed.
    QTRY_VERIFY_WITH_TIMEOUT(threadCount() <= threadsBefore, 20000);
    QLoggingCategory::setFilterRules(QString());
}

QTEST_GUILESS_MAIN(tst_QImprovedFileSystemWatcher)
#include "tst_qimprovedfilesystemwatcher.moc"
