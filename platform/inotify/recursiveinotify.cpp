/*
 * Watches whole directory trees through one inotify descriptor and reports changes to a sink as
 * FsEvents, once for every root that contains them. Each watched directory is a Dir in m_dirs
 * keyed by watch descriptor and holding only its own name, parent and children, so a rename
 * relinks one node and pathOf() rebuilds full paths from the chain. readEvents() drains the
 * descriptor into handle(), which pairs the two halves of renames through m_pending, watches new
 * subtrees with watch() and armTree(), and drops subtrees that are removed or moved out. The owner
 * calls open() and addRoot(), then readEvents() whenever the descriptor is readable and
 * flushExpiredMoves() after pendingTimeout() milliseconds.
 */
#include "platform/inotify/recursiveinotify.h"

#include <QFile>
#include <QVarLengthArray>
#include <algorithm>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vaj::platform {

namespace {

// Attribute changes tell only when an item turns readable (writing an identity mark is one too,
// and must not read as a change).
constexpr quint32 kMask = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO
    | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_EXCL_UNLINK | IN_ONLYDIR;

// Files known unreadable are remembered up to this many, to report them once they turn readable.
constexpr std::size_t kMaxUnreadable = 100000;

// Both halves of a rename are queued by the same system call, so a half still alone once the
// queue has been drained gets only this long to find its partner.
constexpr qint64 kPairWindowMs = 20;

// Reads per readEvents() call, so that a flood of events cannot starve the caller's other work.
constexpr int kMaxReadsPerCall = 16;

// Avoids a double slash under "/": join("/", "etc") is "/etc", and join("/home", "u") is
// "/home/u".
QByteArray join(const QByteArray& dir, const QByteArray& name)
{
    if (dir.endsWith('/'))
        return dir + name;
    QByteArray result;
    result.reserve(dir.size() + 1 + name.size());
    result.append(dir).append('/').append(name);
    return result;
}

// The prefix must end at a component boundary: "/a/bc" is not within "/a/b", "/a/b/c" is, and
// every absolute path is within "/".
bool within(const QByteArray& path, const QByteArray& top)
{
    if (!path.startsWith(top))
        return false;
    return path.size() == top.size() || top.endsWith('/') || path.at(top.size()) == '/';
}

// A waiting move of "/r/d" conflicts with an event at "/r/d/f" and with one at "/r".
bool related(const QByteArray& a, const QByteArray& b)
{
    return within(a, b) || within(b, a);
}

QString decoded(const QByteArray& path)
{
    return QFile::decodeName(path);
}

// Directories need both read and search rights to be listed. With flags 0, faccessat checks with
// the real user and group IDs.
bool mayRead(int dirFd, const char* path, bool isDir)
{
    return ::faccessat(dirFd, path, isDir ? R_OK | X_OK : R_OK, 0) == 0;
}

} // namespace

RecursiveInotify::RecursiveInotify(Sink sink)
    : m_sink(std::move(sink))
{
    m_clock.start();
}

RecursiveInotify::~RecursiveInotify()
{
    close();
}

bool RecursiveInotify::open()
{
    // A second call keeps the descriptor that is already open.
    if (m_fd >= 0)
        return true;
    // Non-blocking, so readEvents() stops reading as soon as the queue is empty.
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    return m_fd >= 0;
}

bool RecursiveInotify::addRoot(const QString& root)
{
    Root r;
    r.given = root;
    QString normal = root;
    // A trailing slash is dropped except from "/" itself, so "/home/u/" watches "/home/u"; given
    // keeps the caller's spelling for removeRoot() and for event.root.
    if (normal.size() > 1 && normal.endsWith(QLatin1Char('/')))
        normal.chop(1);
    r.path = QFile::encodeName(normal);
    // Refuses relative paths, and any root before open() succeeds.
    if (m_fd < 0 || r.path.isEmpty() || !r.path.startsWith('/'))
        return false;
    // -2 stands for ENOSPC, the inotify watch limit; it is reported for this root, which is then
    // not added.
    const int wd = watch(r.path, -1, r.path, true);
    if (wd == -2)
        emitOverflow(r, FsEvent::WatchLimit);
    if (wd < 0)
        return false;
    r.wd = wd;
    m_roots.append(r);
    // The existing contents are not news, so nothing is reported; the root's index is passed so
    // that running out of watches is reported against this root.
    armTree(wd, r.path, false, m_roots.size() - 1);
    return true;
}

void RecursiveInotify::removeRoot(const QString& root)
{
    // Compares the given spelling exactly and removes every root with it; watches that no
    // remaining root covers are then dropped.
    const int before = m_roots.size();
    for (int i = m_roots.size() - 1; i >= 0; --i) {
        if (m_roots.at(i).given == root)
            m_roots.removeAt(i);
    }
    if (m_roots.size() != before)
        dropUncovered();
}

void RecursiveInotify::close()
{
    // Closing the descriptor drops every watch at once, much faster than removing them one by one.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    // Roots are forgotten too, so reuse needs open() and addRoot() again.
    m_dirs.clear();
    m_roots.clear();
    m_pending.clear();
    m_unreadable.clear();
}

void RecursiveInotify::readEvents()
{
    // Aligned so that records can be read in place as inotify_event.
    alignas(inotify_event) char buffer[64 * 1024];
    // Repeated modifications of one path are merged only within one call.
    m_lastModified.clear();
    for (int reads = 0; reads < kMaxReadsPerCall; ++reads) {
        if (m_cancel && m_cancel->load(std::memory_order_relaxed))
            return;
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        // With the descriptor non-blocking, an empty queue ends the loop with a negative result.
        if (n <= 0)
            break;
        for (ssize_t offset = 0; offset < n;) {
            const auto* ev = reinterpret_cast<const inotify_event*>(buffer + offset);
            // The name is padded with zero bytes; QByteArray stops at the first one.
            const QByteArray name = ev->len ? QByteArray(ev->name) : QByteArray();
            handle(ev->wd, ev->mask, ev->cookie, name);
            // Each record is the fixed header followed by len bytes of name.
            offset += ssize_t(sizeof(inotify_event) + ev->len);
        }
    }
}

int RecursiveInotify::pendingTimeout() const
{
    if (m_pending.isEmpty())
        return -1;
    // Halves are appended in arrival order, so the first expires first: since 100 and now 110 give
    // 10 ms; -1 means no timer is needed.
    return int(qMax<qint64>(0, m_pending.first().since + kPairWindowMs - m_clock.elapsed()));
}

void RecursiveInotify::flushExpiredMoves()
{
    const qint64 now = m_clock.elapsed();
    while (!m_pending.isEmpty() && m_pending.first().since + kPairWindowMs <= now)
        giveUp(m_pending.takeFirst());
}

void RecursiveInotify::handle(int wd, quint32 mask, quint32 cookie, const QByteArray& name)
{
    if (mask & IN_Q_OVERFLOW) {
        // Whatever was lost may include new directories and renames: walk the trees again so the
        // watches and their paths are right before the receivers rescan.
        while (!m_pending.isEmpty())
            giveUp(m_pending.takeFirst());
        resync();
        // Iterates a copy, so a receiver that changes the roots does not disturb the loop.
        const auto roots = m_roots;
        for (const Root& root : roots)
            emitOverflow(root, FsEvent::QueueOverflow);
        return;
    }
    auto it = m_dirs.find(wd);
    // Events queued before a watch was dropped are ignored.
    if (it == m_dirs.end())
        return;
    bool isRootDir = false;
    // A watched directory can be a root of its own and also sit inside another root.
    for (const Root& root : qAsConst(m_roots))
        isRootDir = isRootDir || root.wd == wd;
    if (mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
        // A sub-directory's own removal or move is handled through its parent's events.
        if (isRootDir)
            rootGone(wd);
        else if (mask & IN_IGNORED)
            dropSubtree(wd, false);
        return;
    }
    // Nameless events concern the watched directory itself, and only the self events above are
    // used.
    if (name.isEmpty())
        return;
    const QByteArray path = join(pathOf(wd), name);
    const bool isDir = mask & IN_ISDIR;
    if (mask & IN_ATTRIB) {
        attributesChanged(wd, name, path, isDir);
        return;
    }

    // Giving up a waiting rename half may drop this very directory (moved out of the tree).
    if (!m_pending.isEmpty() && !(mask & IN_MOVED_TO)) {
        flushConflicting(path);
        if (m_dirs.find(wd) == m_dirs.end())
            return;
    }
    // Waits in m_pending for its partner; the old path no longer exists, so it leaves the
    // unreadable set.
    if (mask & IN_MOVED_FROM) {
        m_unreadable.erase(path);
        m_pending.append(PendingMove { cookie, wd, name, path, isDir, m_clock.elapsed() });
        return;
    }
    if (mask & IN_MOVED_TO) {
        int index = -1;
        // Both halves of one rename carry the same cookie.
        for (int i = 0; i < m_pending.size() && index < 0; ++i) {
            if (m_pending.at(i).cookie == cookie)
                index = i;
        }
        if (index >= 0) {
            const PendingMove from = m_pending.takeAt(index);
            // A moved file keeps its permissions, so an unreadable one is remembered at its new
            // path.
            if (!from.isDir && !mayRead(AT_FDCWD, path.constData(), false))
                noteUnreadable(path);
            flushConflicting(path);
            if (m_dirs.find(wd) == m_dirs.end())
                return;
            // inotify keeps a directory's watch across a rename, so the node is relinked under its
            // new parent and name and its whole subtree's paths follow without new watches. With
            // no node (never watched), the directory is watched and walked now.
            if (from.isDir) {
                const int moved = childNamed(from.wd, from.name);
                if (moved >= 0) {
                    unlink(moved);
                    link(moved, wd, name);
                } else {
                    const int added = watch(path, wd, name, false);
                    if (added >= 0)
                        armTree(added, path, false, -1);
                }
            }
            emitMove(from.path, path);
            return;
        }
        // A MOVED_TO without a partner came from outside the watched trees and is reported as
        // newly created.
        flushConflicting(path);
        if (m_dirs.find(wd) != m_dirs.end())
            appeared(wd, name, path, isDir);
        return;
    }
    if (mask & IN_CREATE) {
        appeared(wd, name, path, isDir);
    } else if (mask & IN_DELETE) {
        m_unreadable.erase(path);
        emitAt(FsEvent::Deleted, path);
        // The kernel drops the watch of a deleted directory itself, so the subtree's watches are
        // not removed here.
        if (isDir) {
            const int gone = childNamed(wd, name);
            if (gone >= 0)
                dropSubtree(gone, false);
        }
    } else if ((mask & (IN_MODIFY | IN_CLOSE_WRITE)) && !isDir) {
        // A write followed by its close gives one Modified for the path.
        if (path != m_lastModified) {
            emitAt(FsEvent::Modified, path);
            m_lastModified = path;
        }
    }
}

void RecursiveInotify::attributesChanged(int wd, const QByteArray& name, const QByteArray& path, bool isDir)
{
    // A directory that could not be watched, or a file that could not be read, is reported once it
    // turns readable, as if it had just appeared.
    if (isDir) {
        // A directory without a node was never watched; once it can be listed, it is reported and
        // walked as new.
        if (childNamed(wd, name) < 0 && mayRead(AT_FDCWD, path.constData(), true))
            appeared(wd, name, path, true);
        return;
    }
    const bool readable = mayRead(AT_FDCWD, path.constData(), false);
    const auto known = m_unreadable.find(path);
    // Unknown and unreadable: remembered. Known and now readable: reported as created. Any other
    // attribute change is not reported.
    if (known == m_unreadable.end()) {
        if (!readable)
            noteUnreadable(path);
    } else if (readable) {
        m_unreadable.erase(known);
        emitAt(FsEvent::Created, path);
    }
}

void RecursiveInotify::noteUnreadable(const QByteArray& path)
{
    // Beyond the limit, files are not remembered and so are not reported when they turn readable.
    if (m_unreadable.size() < kMaxUnreadable)
        m_unreadable.insert(path);
}

void RecursiveInotify::appeared(int parent, const QByteArray& name, const QByteArray& path, bool isDir)
{
    emitAt(FsEvent::Created, path);
    if (!isDir) {
        if (!mayRead(AT_FDCWD, path.constData(), false))
            noteUnreadable(path);
        return;
    }
    // Watch first, then list: whatever was written into it before the watch existed is found
    // by the listing, whatever comes after by the watch.
    const int added = watch(path, parent, name, false);
    // emitAt turns Overflow into a WatchLimit event for each root containing the path.
    if (added == -2)
        emitAt(FsEvent::Overflow, path);
    else if (added >= 0)
        armTree(added, path, true, -1);
}

int RecursiveInotify::watch(const QByteArray& path, int parent, const QByteArray& name, bool isRoot)
{
    // A root may itself be a symbolic link the user chose; links below it are never followed.
    const quint32 mask = kMask | (isRoot ? 0 : IN_DONT_FOLLOW);
    const int wd = inotify_add_watch(m_fd, path.constData(), mask);
    // ENOSPC is the watch limit; other errors, such as a missing or unreadable directory, give -1.
    if (wd < 0)
        return errno == ENOSPC ? -2 : -1;
    // Adding a watch on a directory this descriptor already watches returns its existing
    // descriptor, so the node exists and is only marked as seen in this generation.
    auto it = m_dirs.find(wd);
    if (it == m_dirs.end()) {
        Dir dir;
        // A root node carries its full path as its name and has parent -1, where pathOf() stops.
        dir.name = isRoot ? path : name;
        dir.seen = m_generation;
        m_dirs.emplace(wd, std::move(dir));
        if (!isRoot)
            link(wd, parent, name);
        return wd;
    }
    it->second.seen = m_generation;
    if (!isRoot && (it->second.parent != parent || it->second.name != name)) {
        // The same directory under another path: a rename whose events were lost. Never link a
        // directory below itself (possible only through bind mounts).
        for (int up = parent; up >= 0;) {
            if (up == wd)
                return -1;
            const auto p = m_dirs.find(up);
            up = p == m_dirs.end() ? -1 : p->second.parent;
        }
        unlink(wd);
        link(wd, parent, name);
    }
    return wd;
}

// Walks depth-first with an explicit stack, so deep trees cannot exhaust the call stack. report
// emits Created for every entry, for a directory that appeared with content. limitRoot names the
// root to blame when watches run out; -1 blames every root containing the entry. Returns false
// when cancelled or out of watches.
bool RecursiveInotify::armTree(int wd, const QByteArray& path, bool report, int limitRoot)
{
    struct Item
    {
        int wd;
        QByteArray path;
    };
    std::vector<Item> stack;
    stack.push_back({ wd, path });
    while (!stack.empty()) {
        if (m_cancel && m_cancel->load(std::memory_order_relaxed))
            return false;
        const Item item = std::move(stack.back());
        stack.pop_back();
        DIR* dir = opendir(item.path.constData());
        if (!dir)
            continue;
        while (const dirent* entry = readdir(dir)) {
            const char* n = entry->d_name;
            if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
                continue;
            const QByteArray name(n);
            const QByteArray child = join(item.path, name);
            bool isDir = entry->d_type == DT_DIR;
            // Some file systems leave d_type unknown; lstat then decides without following links.
            if (entry->d_type == DT_UNKNOWN) {
                struct stat st;
                isDir = lstat(child.constData(), &st) == 0 && S_ISDIR(st.st_mode);
            }
            if (report)
                emitAt(FsEvent::Created, child);
            if (!isDir) {
                // Checking relative to the open folder avoids resolving the full path again.
                if (!mayRead(dirfd(dir), n, false))
                    noteUnreadable(child);
                continue;
            }
            const int added = watch(child, item.wd, name, false);
            if (added == -2) {
                // The walk stops at the first refusal; watches already added stay.
                closedir(dir);
                if (limitRoot >= 0 && limitRoot < m_roots.size())
                    emitOverflow(m_roots.at(limitRoot), FsEvent::WatchLimit);
                else
                    emitAt(FsEvent::Overflow, child);
                return false;
            }
            if (added >= 0)
                stack.push_back({ added, child });
        }
        closedir(dir);
    }
    return true;
}

void RecursiveInotify::resync()
{
    // Each watch reached in this pass gets the new generation, and the nodes left with an older
    // one are stale: directories removed or moved out while events were lost.
    ++m_generation;
    for (int i = 0; i < m_roots.size(); ++i) {
        const QByteArray path = m_roots.at(i).path;
        const int wd = watch(path, -1, path, true);
        if (wd < 0)
            continue;
        m_roots[i].wd = wd;
        if (!armTree(wd, path, false, i))
            return; // cancelled or out of watches: keep what exists, the receivers rescan anyway
    }
    std::vector<int> stale;
    for (const auto& entry : m_dirs) {
        if (entry.second.seen != m_generation)
            stale.push_back(entry.first);
    }
    // All stale nodes leave their parents' child lists before any is erased.
    for (int wd : stale)
        unlink(wd);
    for (int wd : stale) {
        inotify_rm_watch(m_fd, wd);
        m_dirs.erase(wd);
    }
}

// Collects names from wd up to a node without a parent, a root whose name is its full path, then
// joins them from the top: "/r", "a", "b" give "/r/a/b". Up to 16 levels need no heap allocation.
QByteArray RecursiveInotify::pathOf(int wd) const
{
    QVarLengthArray<const QByteArray*, 16> names;
    for (int up = wd; up >= 0;) {
        const auto it = m_dirs.find(up);
        if (it == m_dirs.end())
            break;
        names.append(&it->second.name);
        up = it->second.parent;
    }
    QByteArray path;
    for (int i = names.size() - 1; i >= 0; --i)
        path = path.isEmpty() ? *names[i] : join(path, *names[i]);
    return path;
}

int RecursiveInotify::childNamed(int parent, const QByteArray& name) const
{
    const auto it = m_dirs.find(parent);
    if (it == m_dirs.end())
        return -1;
    for (int child : it->second.children) {
        const auto c = m_dirs.find(child);
        if (c != m_dirs.end() && c->second.name == name)
            return child;
    }
    return -1;
}

void RecursiveInotify::link(int wd, int parent, const QByteArray& name)
{
    // operator[] creates the node if needed; a node whose parent is unknown becomes a top node
    // with parent -1.
    auto& dir = m_dirs[wd];
    dir.name = name;
    dir.parent = parent;
    const auto p = m_dirs.find(parent);
    if (p != m_dirs.end())
        p->second.children.append(wd);
    else
        dir.parent = -1;
}

void RecursiveInotify::unlink(int wd)
{
    const auto it = m_dirs.find(wd);
    if (it == m_dirs.end() || it->second.parent < 0)
        return;
    const auto p = m_dirs.find(it->second.parent);
    if (p != m_dirs.end())
        p->second.children.removeOne(wd);
    it->second.parent = -1;
}

// Collects top and its descendants. A root found below top is detached and named by its full path,
// so its paths stay right. removeWatches is false when the kernel has already removed the watches.
void RecursiveInotify::dropSubtree(int top, bool removeWatches)
{
    if (m_dirs.find(top) == m_dirs.end())
        return;
    std::vector<int> drop;
    std::vector<int> stack { top };
    while (!stack.empty()) {
        const int wd = stack.back();
        stack.pop_back();
        bool otherRoot = false;
        for (const Root& root : qAsConst(m_roots))
            otherRoot = otherRoot || (root.wd == wd && wd != top);
        if (otherRoot) {
            // A root added on its own below this one keeps its watches, under its full path.
            const QByteArray full = pathOf(wd);
            unlink(wd);
            // pathOf() needs the parent chain, so the full path is taken before unlink.
            m_dirs[wd].name = full;
            continue;
        }
        drop.push_back(wd);
        for (int child : m_dirs[wd].children)
            stack.push_back(child);
    }
    unlink(top);
    for (int wd : drop) {
        if (removeWatches)
            inotify_rm_watch(m_fd, wd);
        m_dirs.erase(wd);
    }
    // Waiting rename halves whose directory node is gone are dropped without a report.
    for (int i = m_pending.size() - 1; i >= 0; --i) {
        if (m_dirs.find(m_pending.at(i).wd) == m_dirs.end())
            m_pending.removeAt(i);
    }
}

// Walks the parent chain until a root's descriptor or a top node is reached.
bool RecursiveInotify::isCovered(int wd) const
{
    for (int up = wd; up >= 0;) {
        for (const Root& root : m_roots) {
            if (root.wd == up)
                return true;
        }
        const auto it = m_dirs.find(up);
        up = it == m_dirs.end() ? -1 : it->second.parent;
    }
    return false;
}

void RecursiveInotify::dropUncovered()
{
    std::vector<int> drop;
    for (const auto& entry : m_dirs) {
        if (!isCovered(entry.first))
            drop.push_back(entry.first);
    }
    for (int wd : drop) {
        // Children that stay are roots of their own: they keep their full path.
        for (int child : m_dirs[wd].children) {
            if (isCovered(child)) {
                m_dirs[child].name = pathOf(child);
                m_dirs[child].parent = -1;
            }
        }
    }
    for (int wd : drop) {
        inotify_rm_watch(m_fd, wd);
        m_dirs.erase(wd);
    }
    // Erased descriptors are removed from the child lists of the nodes that stay.
    for (auto& entry : m_dirs) {
        auto& children = entry.second.children;
        children.erase(std::remove_if(children.begin(), children.end(),
                           [this](int c) { return m_dirs.find(c) == m_dirs.end(); }),
            children.end());
    }
    for (int i = m_pending.size() - 1; i >= 0; --i) {
        if (m_dirs.find(m_pending.at(i).wd) == m_dirs.end())
            m_pending.removeAt(i);
    }
}

void RecursiveInotify::flushConflicting(const QByteArray& path)
{
    for (int i = 0; i < m_pending.size();) {
        if (related(m_pending.at(i).path, path))
            giveUp(m_pending.takeAt(i));
        else
            ++i;
    }
}

void RecursiveInotify::giveUp(const PendingMove& move)
{
    // Moved out of every watched tree: gone as far as the receivers are concerned, and nothing
    // inside it may be reported any more.
    emitAt(FsEvent::Deleted, move.path);
    if (move.isDir) {
        const int gone = childNamed(move.wd, move.name);
        // The directory still exists elsewhere and the kernel keeps watching it, so its watches
        // are removed here.
        if (gone >= 0)
            dropSubtree(gone, true);
    }
}

// Every root with this descriptor goes, since one directory may have been added under several
// spellings; each is reported as gone after its tree is dropped.
void RecursiveInotify::rootGone(int wd)
{
    QList<Root> gone;
    for (int i = m_roots.size() - 1; i >= 0; --i) {
        if (m_roots.at(i).wd == wd)
            gone.prepend(m_roots.takeAt(i));
    }
    dropUncovered();
    for (const Root& root : qAsConst(gone))
        emitOverflow(root, FsEvent::RootGone);
}

void RecursiveInotify::emitAt(FsEvent::Type type, const QByteArray& path)
{
    // Any other event ends a run of merged modifications.
    if (type != FsEvent::Modified)
        m_lastModified.clear();
    // One event per containing root, so nested roots each receive it.
    for (const Root& root : qAsConst(m_roots)) {
        if (!within(path, root.path))
            continue;
        if (type == FsEvent::Overflow) {
            emitOverflow(root, FsEvent::WatchLimit);
            continue;
        }
        FsEvent event;
        event.type = type;
        event.path = decoded(path);
        event.root = root.given;
        m_sink(event);
    }
}

// A move across a root's edge is split: with root "/r/in", "/r/in/a" moved to "/r/b" gives Deleted
// "/r/in/a" to that root and, to a root "/r", Moved.
void RecursiveInotify::emitMove(const QByteArray& from, const QByteArray& to)
{
    m_lastModified.clear();
    for (const Root& root : qAsConst(m_roots)) {
        const bool a = within(from, root.path);
        const bool b = within(to, root.path);
        FsEvent event;
        if (a && b) {
            event.type = FsEvent::Moved;
            event.path = decoded(from);
            event.newPath = decoded(to);
        } else if (a || b) {
            event.type = a ? FsEvent::Deleted : FsEvent::Created;
            event.path = decoded(a ? from : to);
        } else {
            continue;
        }
        event.root = root.given;
        m_sink(event);
    }
}

void RecursiveInotify::emitOverflow(const Root& root, FsEvent::Reason reason)
{
    FsEvent event;
    event.type = FsEvent::Overflow;
    // Overflow events name the root as given, so receivers rescan that root.
    event.path = root.given;
    event.reason = reason;
    event.root = root.given;
    m_sink(event);
}

} // namespace vaj::platform
