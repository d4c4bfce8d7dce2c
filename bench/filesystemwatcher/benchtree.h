#pragma once

// Helpers shared by the directory-monitor benchmarks: a scratch folder on disk and a bare
// inotify loop to compare with.

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>
#include <dirent.h>
#include <memory>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <vector>

namespace bench {

// The monitor's mask, so both sides ask the kernel for the same work.
constexpr unsigned kMask = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO
    | IN_DELETE_SELF | IN_MOVE_SELF | IN_EXCL_UNLINK | IN_ONLYDIR | IN_DONT_FOLLOW;

// A scratch folder under $VAJ_BENCH_DIR, else the system's temporary folder, removed when
// dropped; null, with a line on out, when it cannot be made.
inline std::unique_ptr<QTemporaryDir> scratch(QTextStream& out)
{
    const QString base = qEnvironmentVariableIsSet("VAJ_BENCH_DIR") ? qEnvironmentVariable("VAJ_BENCH_DIR")
                                                                    : QDir::tempPath();
    auto dir = std::make_unique<QTemporaryDir>(base + "/vaj-bench-XXXXXX");
    if (dir->isValid())
        return dir;
    out << "no scratch folder under " << base << "\n";
    return nullptr;
}

// Walks the tree with readdir and adds one watch per directory: the least any recursive
// monitor has to do. Returns the number of watches.
inline int bareArm(int fd, const QByteArray& root)
{
    std::vector<QByteArray> stack { root };
    int watches = 0;
    while (!stack.empty()) {
        const QByteArray dir = stack.back();
        stack.pop_back();
        if (inotify_add_watch(fd, dir.constData(), kMask) < 0)
            continue;
        ++watches;
        DIR* d = opendir(dir.constData());
        if (!d)
            continue;
        while (const dirent* e = readdir(d)) {
            if (e->d_type == DT_DIR && e->d_name[0] != '.')
                stack.push_back(dir + '/' + e->d_name);
        }
        closedir(d);
    }
    return watches;
}

} // namespace bench
