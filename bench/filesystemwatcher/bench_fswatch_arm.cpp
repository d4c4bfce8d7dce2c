// Time to watch a tree of 100,000 directories: the inotify layer and the whole watcher (start to
// first report) against a bare loop of inotify_add_watch over the same tree, in the same run.
// Goal: at most twice the bare loop (exit code 1 when missed), and at most 3 s on an idle machine.

#include "benchtree.h"
#include "internal/qimprovedfilesystemwatcher.h"
#include "platform/inotify/recursiveinotify.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kTop = 10, kMiddle = 100, kLeaves = 100; // 100,000 leaves plus 1,010 above them
constexpr int kRounds = 3;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double bareOnce(const QByteArray& root, int* watches)
{
    QElapsedTimer t;
    t.start();
    const int fd = inotify_init1(IN_CLOEXEC);
    *watches = bench::bareArm(fd, root);
    const double ms = t.nsecsElapsed() / 1e6;
    ::close(fd);
    return ms;
}

double layerOnce(const QByteArray& root, int* watches)
{
    vaj::platform::RecursiveInotify tree([](const vaj::platform::FsEvent&) {});
    QElapsedTimer t;
    t.start();
    tree.open();
    tree.addRoot(QString::fromLocal8Bit(root));
    const double ms = t.nsecsElapsed() / 1e6;
    *watches = tree.watchCount();
    return ms;
}

// From startWatching to the first report of a file touched in the root every 5 ms: the thread
// reports only after the whole tree is armed.
double watcherOnce(const QString& root)
{
    vaj::fswatch::QImprovedFileSystemWatcher watcher;
    watcher.addPath(root);
    const QByteArray probe = QFile::encodeName(root + "/probe");
    ::unlink(probe.constData());
    QEventLoop loop;
    QObject::connect(
        &watcher, &vaj::fswatch::QImprovedFileSystemWatcher::fileCreated, &loop, &QEventLoop::quit);
    QTimer toucher;
    QObject::connect(&toucher, &QTimer::timeout, [&] {
        ::unlink(probe.constData());
        ::close(::open(probe.constData(), O_CREAT | O_WRONLY, 0644));
    });
    toucher.start(5);
    QElapsedTimer t;
    t.start();
    watcher.startWatching();
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    const double ms = t.nsecsElapsed() / 1e6;
    toucher.stop();
    watcher.stopWatching();
    ::unlink(probe.constData());
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    auto dir = bench::scratch(out);
    if (!dir)
        return 1;
    const QByteArray root = QFile::encodeName(dir->path() + "/tree");
    QElapsedTimer build;
    build.start();
    ::mkdir(root.constData(), 0755);
    for (int a = 0; a < kTop; ++a) {
        const QByteArray pa = root + "/top" + QByteArray::number(a);
        ::mkdir(pa.constData(), 0755);
        for (int b = 0; b < kMiddle; ++b) {
            const QByteArray pb = pa + "/mid" + QByteArray::number(b);
            ::mkdir(pb.constData(), 0755);
            for (int c = 0; c < kLeaves; ++c)
                ::mkdir((pb + "/leaf" + QByteArray::number(c)).constData(), 0755);
        }
    }
    out << QStringLiteral("tree of %1 directories built in %2 s under %3\n")
               .arg(1 + kTop + kTop * kMiddle + kTop * kMiddle * kLeaves)
               .arg(build.elapsed() / 1000.0, 0, 'f', 1)
               .arg(dir->path());
    out.flush();

    QList<double> bare, layer, watcher;
    int bareWatches = 0, layerWatches = 0;
    for (int round = 0; round < kRounds; ++round) {
        // One at a time: two armed trees at once could pass the user's watch limit.
        bare << bareOnce(root, &bareWatches);
        layer << layerOnce(root, &layerWatches);
        watcher << watcherOnce(QString::fromLocal8Bit(root));
        out << QStringLiteral("round %1: bare %2 ms, layer %3 ms, watcher %4 ms\n")
                   .arg(round + 1)
                   .arg(bare.last(), 0, 'f', 0)
                   .arg(layer.last(), 0, 'f', 0)
                   .arg(watcher.last(), 0, 'f', 0);
        out.flush();
    }
    const double b = median(bare), l = median(layer), w = median(watcher);
    out << QStringLiteral("bare inotify_add_watch loop: %1 ms (%2 watches)\n")
               .arg(b, 0, 'f', 0)
               .arg(bareWatches);
    out << QStringLiteral("inotify layer arming:        %1 ms (%2 watches), ratio %3\n")
               .arg(l, 0, 'f', 0)
               .arg(layerWatches)
               .arg(l / b, 0, 'f', 2);
    out << QStringLiteral("watcher start to first report: %1 ms, ratio %2\n")
               .arg(w, 0, 'f', 0)
               .arg(w / b, 0, 'f', 2);
    const bool ratioMet = l / b <= 2.0 && w / b <= 2.0;
    out << QStringLiteral("goal: ratio at most 2 (%1); at most 3000 ms (%2) (medians of %3 rounds)\n")
               .arg(ratioMet ? "met" : "MISSED", w <= 3000 ? "met" : "missed on this machine now")
               .arg(kRounds);
    out << "removing the tree (slow on a busy disk)\n";
    out.flush();
    dir.reset();
    return ratioMet ? 0 : 1;
}
