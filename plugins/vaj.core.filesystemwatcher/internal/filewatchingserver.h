#pragma once

#include "platform/inotify/recursiveinotify.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace vaj::fswatch {
class QImprovedFileSystemWatcher;
}

namespace vaj::fswatch::internal {

// Changes on their way from the server thread to the owner's thread. The server appends and
// signals an eventfd, which a socket notifier in the owner's thread watches; the owner then takes
// everything at once. The server thread touches no Qt object on the way.
// The mailbox is bounded: once more changes wait than the limit allows, the root with the most
// waiting changes loses them all and gets one overflow instead, as the system's own queue does, so
// its receiver rescans it; later changes of that root are dropped until the owner takes the
// overflow, since the rescan that follows sees them on disk.
struct EventMailbox
{
    static constexpr int defaultLimit = 10000;

    EventMailbox();
    ~EventMailbox();
    EventMailbox(const EventMailbox&) = delete;
    EventMailbox& operator=(const EventMailbox&) = delete;

    void put(platform::FsEvent event);
    std::vector<platform::FsEvent> take();
    // At least 1; applies to the changes put from then on.
    void setLimit(int changes);

    int wakeFd = -1; // readable while changes wait

private:
    // Drops what waits for root and leaves one overflow for it in its place.
    void overflow(const QString& root);

    std::mutex mutex; // guards everything below
    std::vector<platform::FsEvent> events;
    QHash<QString, int> waiting; // changes (no overflows) waiting per root
    int waitingTotal = 0;
    QSet<QString> overflowed; // roots with an overflow waiting
    int limit = defaultLimit;
    bool wakePending = false;
};

// The thread of one running QImprovedFileSystemWatcher. It owns one inotify descriptor for all
// directories of its watcher, waits on it and on an eventfd that carries requests, and leaves the
// changes in a mailbox, whose content the owner emits as signals on its own thread in the order
// read. Requests are handled in the order they were made.
// All members are called on the owner's thread.
class FileWatchingServer
{
public:
    // Starts the thread; null when no descriptor or thread could be had.
    static FileWatchingServer* createServer(QImprovedFileSystemWatcher* owner);
    // Terminates first when that was not done.
    ~FileWatchingServer();
    FileWatchingServer(const FileWatchingServer&) = delete;
    FileWatchingServer& operator=(const FileWatchingServer&) = delete;

    // Where the thread leaves the changes it read for the owner.
    std::shared_ptr<EventMailbox> mailbox() const;

    void addDirectory(const QString& path);
    void removeDirectory(const QString& path);
    // Ends the thread, waiting at most waitMs. Idempotent. When the thread does not end in time it
    // is left to end on its own: it reports nothing more and frees its state itself. Returns
    // whether the thread ended in time.
    bool terminate(int waitMs = 5000);

    // Stops or resumes reading the descriptor (tests let the system's queue overflow with it);
    // returns once the thread has taken the request.
    void setReadingPaused(bool paused);
    // Blocks until the thread has read every change the system reported before this call into the
    // mailbox and no rename half waits for its partner, at most waitMs; returns whether it has.
    bool waitForEventsRead(int waitMs);
    // Blocks until the thread has handled every request made so far (directories added are then
    // watched), at most waitMs; returns whether it has.
    bool waitForRequests(int waitMs);

private:
    struct State;
    FileWatchingServer(std::shared_ptr<State> state, std::thread thread);
    static void threadMain(std::shared_ptr<State> state);

    std::shared_ptr<State> d;
    std::thread m_thread;
    bool m_terminated = false;
    bool m_ended = false;
};

} // namespace vaj::fswatch::internal
