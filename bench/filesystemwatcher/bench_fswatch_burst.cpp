// 50,000 files created in bursts of 1,000 across 10 folders while a watcher runs: every file must
// be reported as created or be covered by an overflow report (after which the receiver rescans).
// Prints events per second beside a bare inotify reader's rate for the same bursts, measured in
// the same run. Exits with 1 when a file is neither reported nor covered.

#include "benchtree.h"
#include "internal/qimprovedfilesystemwatcher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QTextStream>
#include <QTimer>
#include <atomic>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kFolders = 10;
constexpr int kBurst = 1000;
constexpr int kFiles = 50000;

// The prefix keeps the two runs apart: the bare reader's "b" files remain in the folders when the
// watcher's "w" files arrive.
void createBursts(const QByteArray& root, const char* prefix)
{
    // Files go round-robin over the folders, so file i lands in folder d(i % 10).
    for (int i = 0; i < kFiles; ++i) {
        const QByteArray path
            = root + "/d" + QByteArray::number(i % kFolders) + '/' + prefix + QByteArray::number(i);
        ::close(::open(path.constData(), O_CREAT | O_WRONLY, 0644));
        // After the sleep the next file starts a new burst.
        if (i % kBurst == kBurst - 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

struct BareResult
{
    // Counts IN_CREATE and IN_CLOSE_WRITE records, so up to two per created file.
    qint64 events = 0;
    bool overflow = false;
    // This is the time of the last record read, not of the loop's end, so the idle tail is
    // excluded from the rate.
    double ms = 0;
};

// A reader that only counts what the kernel hands out, for the same bursts.
BareResult bare(const QByteArray& root)
{
    // The fd is non-blocking so read never waits when poll reports data.
    const int fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    bench::bareArm(fd, root);
    BareResult result;
    std::atomic<bool> done { false };
    QElapsedTimer t;
    t.start();
    std::thread writer([&] {
        createBursts(root, "b");
        done = true;
    });
    // The buffer is aligned for inotify_event because records are read in place by casting.
    alignas(inotify_event) char buffer[64 * 1024];
    int idle = 0;
    while (idle < 5) {
        pollfd p { fd, POLLIN, 0 };
        if (::poll(&p, 1, 20) <= 0) {
            // The idle count rises only after the writer is done, so the loop ends after five
            // empty 20 ms polls (about 100 ms) once writing stops. Before that, any silence resets
            // it.
            idle = done ? idle + 1 : 0;
            continue;
        }
        idle = 0;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // If read returns -1, n is negative and the loop body is skipped.
        for (ssize_t off = 0; off < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + off);
            result.overflow = result.overflow || (e->mask & IN_Q_OVERFLOW);
            if (e->mask & (IN_CREATE | IN_CLOSE_WRITE))
                ++result.events;
            result.ms = t.nsecsElapsed() / 1e6;
            // Each record is the fixed header plus len bytes of name, so this steps to the next
            // record.
            off += ssize_t(sizeof(inotify_event) + e->len);
        }
    }
    writer.join();
    ::close(fd);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    auto dir = bench::scratch(out);
    if (!dir)
        return 1;
    const QString root = dir->path() + "/burst";
    const QByteArray rootBytes = QFile::encodeName(root);
    ::mkdir(rootBytes.constData(), 0755);
    for (int f = 0; f < kFolders; ++f)
        ::mkdir((rootBytes + "/d" + QByteArray::number(f)).constData(), 0755);

    // The reference run finishes before the watcher exists, so the two never compete for the same
    // events.
    const BareResult reference = bare(rootBytes);

    vaj::fswatch::QImprovedFileSystemWatcher watcher;
    QSet<QString> created;
    qint64 events = 0;
    int overflows = 0;
    QElapsedTimer t;
    double lastEventMs = 0;
    // Every signal counts as an event and moves the end time forward.
    auto count = [&] {
        ++events;
        lastEventMs = t.nsecsElapsed() / 1e6;
    };
    QObject::connect(&watcher, &vaj::fswatch::QImprovedFileSystemWatcher::fileCreated, [&](const QString& p) {
        created.insert(p);
        count();
    });
    QObject::connect(&watcher, &vaj::fswatch::QImprovedFileSystemWatcher::fileModified, count);
    QObject::connect(&watcher, &vaj::fswatch::QImprovedFileSystemWatcher::systemBufferOverflow, [&] {
        ++overflows;
        count();
    });
    watcher.addPath(root);
    watcher.startWatching();
    // Let the thread arm the tree before the first burst.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    std::atomic<bool> done { false };
    // The timer starts with the writer, so the watcher's rate covers the same span as the bare
    // reader's.
    t.start();
    std::thread writer([&] {
        createBursts(rootBytes, "w");
        done = true;
    });
    // Until the writer is done and nothing has arrived for half a second.
    while (!done || t.nsecsElapsed() / 1e6 - lastEventMs < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    writer.join();
    watcher.stopWatching();

    int missing = 0;
    for (int i = 0; i < kFiles; ++i) {
        // Expected paths are rebuilt in the same form the watcher is given (root + "/dN/wI"), so
        // they must match the reported strings exactly.
        const QString path = root + "/d" + QString::number(i % kFolders) + "/w" + QString::number(i);
        if (!created.contains(path))
            ++missing;
    }
    // For example, 60,000 events with the last at 1,500 ms gives 40,000 events/s.
    const double rate = events / (lastEventMs / 1000.0);
    const double bareRate = reference.events / (reference.ms / 1000.0);
    out << QStringLiteral("bare inotify reader: %1 events in %2 ms, %3 events/s%4\n")
               .arg(reference.events)
               .arg(reference.ms, 0, 'f', 0)
               .arg(bareRate, 0, 'f', 0)
               .arg(reference.overflow ? QStringLiteral(" (queue overflowed)") : QString());
    out << QStringLiteral("watcher: %1 events in %2 ms, %3 events/s, ratio %4\n")
               .arg(events)
               .arg(lastEventMs, 0, 'f', 0)
               .arg(rate, 0, 'f', 0)
               .arg(rate / bareRate, 0, 'f', 2);
    out << QStringLiteral("files reported created: %1 of %2, overflow reports: %3\n")
               .arg(kFiles - missing)
               .arg(kFiles)
               .arg(overflows);
    // Any overflow report counts as covering every missing file, since the receiver rescans after
    // one.
    const bool covered = missing == 0 || overflows > 0;
    out << (covered ? "every file reported or covered by an overflow report\n"
                    : "FAILED: files neither reported nor covered by an overflow report\n");
    out.flush();
    // The scratch tree is removed before exit.
    dir.reset();
    return covered ? 0 : 1;
}
