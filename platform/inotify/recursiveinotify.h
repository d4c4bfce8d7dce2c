#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QVector>
#include <atomic>
#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace vaj::platform {

// One change below a watched root, with absolute paths.
struct FsEvent
{
    enum Type { Created, Modified, Moved, Deleted, Overflow };
    // Why changes may have been missed (Overflow only).
    enum Reason { QueueOverflow, WatchLimit, RootGone };

    Type type = Created;
    QString path; // Overflow: the root exactly as it was added
    QString newPath; // Moved only
    Reason reason = QueueOverflow;
    QString root; // the watched root the change is reported for, exactly as it was added
};

// Watches whole directory trees with one inotify descriptor and one watch per directory.
// A directory that appears is watched before it is listed, and what the listing finds is reported
// as created, so nothing written before the watch existed is lost (a duplicate report may follow).
// Renames are paired by cookie, also across directories and across reads; a half that finds no
// partner within a short time becomes Deleted or Created. A file or directory that turns readable
// (its mode changed) is reported as created. Symbolic links to directories are not followed. Not thread-safe:
// one thread owns an instance and calls everything on it.
class RecursiveInotify
{
public:
    using Sink = std::function<void(const FsEvent&)>;

    explicit RecursiveInotify(Sink sink);
    ~RecursiveInotify();
    RecursiveInotify(const RecursiveInotify&) = delete;
    RecursiveInotify& operator=(const RecursiveInotify&) = delete;

    // Creates the descriptor (non-blocking); false with errno set when the system refuses.
    bool open();
    int fd() const { return m_fd; }

    // Long tree walks give up once *flag is true.
    void setCancelFlag(const std::atomic<bool>* flag) { m_cancel = flag; }

    // Watches root and every directory below it; reports nothing for what is already there.
    // False when root itself cannot be watched (missing, not a directory, no access).
    bool addRoot(const QString& root);
    // Stops reporting for every root added with this exact text.
    void removeRoot(const QString& root);
    // Stops watching everything and releases the descriptor.
    void close();

    // Reads and reports everything queued on the descriptor without blocking.
    void readEvents();
    // Milliseconds until a waiting rename half must be given up; -1 when none waits.
    int pendingTimeout() const;
    // Reports rename halves that waited their time as Deleted.
    void flushExpiredMoves();

    int watchCount() const { return int(m_dirs.size()); }

private:
    struct Dir
    {
        int parent = -1; // -1 for a root's directory
        QByteArray name; // a root's directory holds its whole path
        QVector<int> children;
        quint32 seen = 0;
    };
    struct Root
    {
        QString given;
        QByteArray path;
        int wd = -1;
    };
    struct PendingMove
    {
        quint32 cookie;
        int wd;
        QByteArray name;
        QByteArray path;
        bool isDir;
        qint64 since;
    };

    void handle(int wd, quint32 mask, quint32 cookie, const QByteArray& name);
    // Reports a new entry; a directory is watched and everything already in it reported.
    void appeared(int parent, const QByteArray& name, const QByteArray& path, bool isDir);
    // A changed mode (or an identity mark written): reported only when the item turned readable.
    void attributesChanged(int wd, const QByteArray& name, const QByteArray& path, bool isDir);
    void noteUnreadable(const QByteArray& path);
    int watch(const QByteArray& path, int parent, const QByteArray& name, bool isRoot);
    bool armTree(int wd, const QByteArray& path, bool report, int limitRoot);
    void resync();
    QByteArray pathOf(int wd) const;
    int childNamed(int parent, const QByteArray& name) const;
    void link(int wd, int parent, const QByteArray& name);
    void unlink(int wd);
    void dropSubtree(int wd, bool removeWatches);
    void dropUncovered();
    bool isCovered(int wd) const;
    void flushConflicting(const QByteArray& path);
    void giveUp(const PendingMove& move);
    void rootGone(int wd);

    void emitAt(FsEvent::Type type, const QByteArray& path);
    void emitMove(const QByteArray& from, const QByteArray& to);
    void emitOverflow(const Root& root, FsEvent::Reason reason);

    Sink m_sink;
    int m_fd = -1;
    const std::atomic<bool>* m_cancel = nullptr;
    std::unordered_map<int, Dir> m_dirs;
    QList<Root> m_roots;
    QList<PendingMove> m_pending;
    QElapsedTimer m_clock;
    quint32 m_generation = 0;
    // The last Modified report of the current read, to fold repeated writes into one report.
    QByteArray m_lastModified;
    // Files seen unreadable, reported as created once their mode lets them be read.
    std::unordered_set<QByteArray> m_unreadable;
};

} // namespace vaj::platform
