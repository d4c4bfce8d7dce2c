#pragma once

#include <QString>

#include <memory>
#include <thread>

namespace vaj::fswatch {
class QImprovedFileSystemWatcher;
}

namespace vaj::fswatch::internal {

// The thread of one running QImprovedFileSystemWatcher. It owns one inotify descriptor for all
// directories of its watcher, waits on it and on an eventfd that carries requests, and hands every
// change to the owner as a queued signal. Requests are handled in the order they were made.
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

    void addDirectory(const QString& path);
    void removeDirectory(const QString& path);
    // Ends the thread, waiting at most waitMs. Idempotent. When the thread does not end in time it
    // is left to end on its own: it reports nothing more and frees its state itself. Returns
    // whether the thread ended in time.
    bool terminate(int waitMs = 5000);

    // Stops or resumes reading the descriptor (tests let the system's queue overflow with it);
    // returns once the thread has taken the request.
    void setReadingPaused(bool paused);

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
