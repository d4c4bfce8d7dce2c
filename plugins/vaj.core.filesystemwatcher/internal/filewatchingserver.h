#pragma once

#include "platform/inotify/recursiveinotify.h"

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
struct EventMailbox
{
    EventMailbox();
    ~EventMailbox();
    EventMailbox(const EventMailbox&) = delete;
    EventMailbox& operator=(const EventMailbox&) = delete;

    void put(platform::FsEvent event);
    std::vector<platform::FsEvent> take();

    int wakeFd = -1; // readable while changes wait
    std::mutex mutex; // guards events and wakePending
    std::vector<platform::FsEvent> events;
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
