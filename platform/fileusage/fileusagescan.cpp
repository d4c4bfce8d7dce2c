/*
 * Counts, for each given path, the processes other than this one that hold the file, in one pass
 * over /proc. count() first maps every name under which /proc may show a file (its absolute path,
 * its canonical path, each also with the " (deleted)" suffix) to the index of its path. Then, for
 * each process folder, it clears a flag per path, sets flags from the descriptor links and from
 * the mapping lines, and adds the flags to the counts, so a process that holds a file in several
 * ways counts once. A lock file ".~lock.<name>#" beside a path adds one more.
 */
#include "fileusagescan.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace vaj::util {

namespace {

// Names under which /proc shows a file: its path, and the path marked as deleted when the
// process holds a version that was replaced (an editor's rename-over save) or removed.
void addNames(std::unordered_map<std::string, int>& names, const QString& path, int index)
{
    // encodeName gives the raw bytes the kernel shows, so lookups compare exactly what readlink
    // and maps return. emplace keeps the first index for a name, so when two paths resolve to the
    // same name only the first of them gets counts from /proc.
    const std::string name = QFile::encodeName(path).toStdString();
    names.emplace(name, index);
    names.emplace(name + " (deleted)", index);
}

// Only non-empty, all-digit names are process folders; entries such as "self" fail here.
bool isPid(const char* name)
{
    if (!*name)
        return false;
    for (const char* c = name; *c; ++c) {
        if (*c < '0' || *c > '9')
            return false;
    }
    return true;
}

// The whole of a small /proc file; empty when it cannot be read.
std::string readProcFile(const std::string& path)
{
    // Reads until end of file or error, 64 KiB at a time, since the size of a /proc file cannot be
    // known up front.
    std::string content;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return content;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        content.append(buffer, size_t(n));
    }
    ::close(fd);
    return content;
}

// Each entry of /proc/<pid>/fd is a symbolic link to the opened file; a matching target sets that
// path's flag. A process whose fd folder cannot be opened, such as another user's or one that has
// just exited, adds nothing.
void scanDescriptors(
    const std::string& procDir, const std::unordered_map<std::string, int>& names, std::vector<char>& held)
{
    const std::string fdDir = procDir + "/fd";
    DIR* dir = ::opendir(fdDir.c_str());
    if (!dir)
        return;
    char target[PATH_MAX + 16];
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const std::string link = fdDir + '/' + entry->d_name;
        // readlink adds no terminating zero, so the returned length delimits the target.
        const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
        if (length <= 0)
            continue;
        const auto found = names.find(std::string(target, size_t(length)));
        if (found != names.end())
            held[size_t(found->second)] = 1;
    }
    ::closedir(dir);
}

// A file mapped in several ranges appears on several lines but sets its flag only once. A line
// looks like "7f2a0000-7f2b0000 r--p 00000000 08:01 1234 /home/u/a.pdf", and the text from the
// slash to the line's end is the looked-up name.
void scanMappings(
    const std::string& procDir, const std::unordered_map<std::string, int>& names, std::vector<char>& held)
{
    const std::string maps = readProcFile(procDir + "/maps");
    size_t lineStart = 0;
    while (lineStart < maps.size()) {
        size_t lineEnd = maps.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = maps.size();
        // The path is the last field and the only one that starts with a slash.
        const size_t slash = maps.find('/', lineStart);
        if (slash < lineEnd) {
            const auto found = names.find(maps.substr(slash, lineEnd - slash));
            if (found != names.end())
                held[size_t(found->second)] = 1;
        }
        lineStart = lineEnd + 1;
    }
}

} // namespace

// Example: path "a.txt" in /home/u, a link to /data/a.txt, yields four names, "/home/u/a.txt",
// "/home/u/a.txt (deleted)", "/data/a.txt" and "/data/a.txt (deleted)", all mapping to index 0.
QVector<int> FileUsageScan::count(const QStringList& paths)
{
    QVector<int> counts(paths.size(), 0);
    std::unordered_map<std::string, int> names;
    for (int i = 0; i < paths.size(); ++i) {
        const QFileInfo info(paths.at(i));
        addNames(names, info.absoluteFilePath(), i);
        // canonicalFilePath() is empty when the file does not exist, so then only the absolute
        // path is looked for.
        const QString canonical = info.canonicalFilePath();
        if (!canonical.isEmpty() && canonical != info.absoluteFilePath())
            addNames(names, canonical, i);
    }

    DIR* proc = ::opendir("/proc");
    if (!proc) {
        counts.fill(-1);
        return counts;
    }
    const std::string self = std::to_string(::getpid());
    std::vector<char> held(size_t(paths.size()), 0);
    while (const dirent* entry = ::readdir(proc)) {
        if (!isPid(entry->d_name) || self == entry->d_name)
            continue;
        // Flags are reset per process, so each process adds at most one to each count.
        std::fill(held.begin(), held.end(), 0);
        const std::string procDir = std::string("/proc/") + entry->d_name;
        scanDescriptors(procDir, names, held);
        scanMappings(procDir, names, held);
        for (size_t i = 0; i < held.size(); ++i)
            counts[int(i)] += held[i];
    }
    ::closedir(proc);

    for (int i = 0; i < paths.size(); ++i) {
        const QFileInfo info(paths.at(i));
        // The lock file counts as one holder whether or not its owner's process was seen.
        if (QFileInfo::exists(info.absolutePath() + QStringLiteral("/.~lock.") + info.fileName() + '#'))
            ++counts[i];
    }
    return counts;
}

} // namespace vaj::util
