/*
 * Runs the inotify reading of one watcher on a thread of its own and hands the changes back
 * through a bounded mailbox. The owner's calls append Requests to the shared State under its
 * mutex, take increasing tickets and wake the thread through an eventfd. threadMain polls that
 * eventfd and the tree's descriptor, handles requests in order and reads events, which the tree's
 * callback passes through deliver into the EventMailbox for the owner to drain with take. The
 * blocking calls wait on State::changed, comparing handled, synced or finished with their ticket.
 * State is held by shared_ptr on both sides, so a detached thread can outlive its server.
 */
#include "internal/filewatchingserver.h"

#include "internal/fswatchlog.h"
#include "internal/qimprovedfilesystemwatcher.h"
#include "platform/inotify/recursiveinotify.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <errno.h>
#include <mutex>
#include <poll.h>
#include <string.h>
#include <sys/eventfd.h>
#include <system_error>
#include <unistd.h>

namespace vaj::fswatch::internal {

using platform::FsEvent;
using platform::RecursiveInotify;

namespace {

// Reads a kernel limit for log messages only. trimmed drops the trailing newline, and "?" stands
// in when the file cannot be read.
QByteArray limitValue(const char* file)
{
    QFile f(QString::fromLatin1(file));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray("?");
}

} // namespace

// wakeFd stays -1 if eventfd fails; createServer checks it and gives up.
EventMailbox::EventMailbox()
    : wakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

EventMailbox::~EventMailbox()
{
    if (wakeFd >= 0)
        ::close(wakeFd);
}

void EventMailbox::put(platform::FsEvent event)
{
    bool wake;
    QString dropped;
    int droppedOver = 0;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The root's rescan, which its waiting overflow starts, sees this change on disk.
        if (overflowed.contains(event.root))
            return;
        if (event.type == FsEvent::Overflow) {
            overflowed.insert(event.root);
            events.push_back(std::move(event));
        } else {
            // Example: with limit 3, A waiting 2 and B waiting 1, a new B change counts B as 2.
            // A's 2 is not greater, so B is the victim and the incoming root wins ties. B's one
            // waiting change is replaced by an overflow, the new change is dropped, and the total
            // falls to 2.
            if (waitingTotal >= limit) {
                // The root with the most waiting changes, counting this one, is the flood.
                QString victim = event.root;
                int most = waiting.value(victim) + 1;
                for (auto it = waiting.cbegin(); it != waiting.cend(); ++it) {
                    if (it.value() > most) {
                        most = it.value();
                        victim = it.key();
                    }
                }
                overflow(victim);
                dropped = victim;
                droppedOver = limit;
            }
            // Checked again because the victim may be this event's own root.
            if (!overflowed.contains(event.root)) {
                ++waiting[event.root];
                ++waitingTotal;
                events.push_back(std::move(event));
            }
        }
        // Only the first put after a take writes the eventfd. Later puts rely on the counter it
        // left nonzero until take reads it.
        wake = !wakePending;
        wakePending = true;
    }
    if (!dropped.isNull())
        qCDebug(lcFsWatch, "More than %d changes waiting: those of %s are dropped, the tree is rescanned",
            droppedOver, qUtf8Printable(dropped));
    const quint64 one = 1;
    // Retried only on EINTR; any other write error is ignored.
    while (wake && ::write(wakeFd, &one, sizeof one) < 0 && errno == EINTR) { }
}

void EventMailbox::overflow(const QString& root)
{
    events.erase(
        std::remove_if(events.begin(), events.end(), [&](const FsEvent& e) { return e.root == root; }),
        events.end());
    // take on an absent root yields 0, so the total stays correct even if the root has nothing
    // counted.
    waitingTotal -= waiting.take(root);
    overflowed.insert(root);
    FsEvent lost;
    lost.type = FsEvent::Overflow;
    lost.path = root;
    lost.root = root;
    lost.reason = FsEvent::QueueOverflow;
    events.push_back(std::move(lost));
}

// Reading the eventfd resets its counter, so the owner's notifier stops firing; on the nonblocking
// descriptor an EAGAIN result is ignored. Clearing overflowed lets those roots queue changes
// again, now that their overflows are handed out.
std::vector<platform::FsEvent> EventMailbox::take()
{
    std::lock_guard<std::mutex> lock(mutex);
    quint64 count;
    (void)!::read(wakeFd, &count, sizeof count);
    wakePending = false;
    waiting.clear();
    waitingTotal = 0;
    overflowed.clear();
    return std::exchange(events, {});
}

void EventMailbox::setLimit(int changes)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Values below 1 become 1. Changes already waiting beyond a lowered limit stay until the next
    // put finds the total over it.
    limit = qMax(1, changes);
}

struct FileWatchingServer::State
{
    enum class Kind { Add, Remove, Terminate, Pause, Resume, Sync };
    struct Request
    {
        Kind kind;
        QString path;
    };

    // The tree calls deliver on the thread that reads it, which is the server thread.
    explicit State(QImprovedFileSystemWatcher* owner)
        : owner(owner)
        , tree([this](const FsEvent& event) { deliver(event); })
    {
    }
    ~State()
    {
        if (wakeFd >= 0)
            ::close(wakeFd);
    }

    // Tickets start at 1 and follow the queue order. The eventfd is written after the lock is
    // released, so the thread can take the request as soon as it wakes.
    quint64 post(Request request)
    {
        quint64 ticket;
        {
            std::lock_guard<std::mutex> lock(mutex);
            requests.push_back(std::move(request));
            ticket = ++queued;
        }
        const quint64 one = 1;
        while (::write(wakeFd, &one, sizeof one) < 0 && errno == EINTR) { }
        return ticket;
    }

    void deliver(const FsEvent& event)
    {
        if (event.type == FsEvent::Overflow) {
            switch (event.reason) {
            case FsEvent::QueueOverflow:
                qCDebug(lcFsWatch, "Event queue overflow (fs.inotify.max_queued_events = %s) for %s",
                    limitValue("/proc/sys/fs/inotify/max_queued_events").constData(),
                    qUtf8Printable(event.path));
                break;
            case FsEvent::WatchLimit:
                qCCritical(lcFsWatch,
                    "Out of inotify watches (fs.inotify.max_user_watches = %s) below %s: changes in "
                    "directories not watched are missed until the limit is raised",
                    limitValue("/proc/sys/fs/inotify/max_user_watches").constData(),
                    qUtf8Printable(event.path));
                break;
            case FsEvent::RootGone:
                qCWarning(
                    lcFsWatch, "Watched directory %s was deleted or moved away", qUtf8Printable(event.path));
                break;
            }
        }
        // Held while posting, so that an owner that gave up waiting for this thread can make sure
        // nothing reaches it any more.
        std::lock_guard<std::mutex> lock(ownerMutex);
        // After a timed-out terminate, owner is null and events are dropped. The mailbox itself
        // stays alive through its shared_ptr.
        if (owner)
            mailbox->put(event);
    }

    std::mutex mutex; // guards requests, queued, handled, synced, finished
    std::condition_variable changed;
    std::deque<Request> requests;
    quint64 queued = 0;
    quint64 handled = 0;
    // Sync requests are answered apart from the others: only once every change the system had
    // queued when they came is read and no rename half waits for its partner.
    quint64 synced = 0; // the ticket of the latest sync request answered
    bool finished = false;
    int wakeFd = -1;
    std::atomic<bool> stopping { false };

    std::mutex ownerMutex;
    QImprovedFileSystemWatcher* owner;
    const std::shared_ptr<EventMailbox> mailbox = std::make_shared<EventMailbox>();

    // Touched by the server thread only once it runs.
    RecursiveInotify tree;
};

FileWatchingServer* FileWatchingServer::createServer(QImprovedFileSystemWatcher* owner)
{
    if (!owner) {
        qCCritical(lcFsWatch, "No owning filesystem watcher given");
        return nullptr;
    }
    // One State is shared by the server object and the thread, each holding its own reference.
    auto state = std::make_shared<State>(owner);
    if (!state->tree.open()) {
        const int e = errno;
        if (e == EMFILE)
            qCCritical(lcFsWatch,
                "Could not create an inotify instance: %s (fs.inotify.max_user_instances = %s)", strerror(e),
                limitValue("/proc/sys/fs/inotify/max_user_instances").constData());
        else
            qCCritical(lcFsWatch, "Could not create an inotify instance: %s", strerror(e));
        return nullptr;
    }
    state->wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // Both eventfds are checked: the mailbox's was created in State's constructor and may have
    // failed there.
    if (state->wakeFd < 0 || state->mailbox->wakeFd < 0) {
        qCCritical(lcFsWatch, "Could not create an eventfd: %s", strerror(errno));
        return nullptr;
    }
    // Lets the tree cut work short once terminate sets stopping.
    state->tree.setCancelFlag(&state->stopping);
    try {
        // The thread receives its own copy of the shared_ptr, which is what lets terminate detach
        // it later.
        std::thread thread(&FileWatchingServer::threadMain, state);
        return new FileWatchingServer(std::move(state), std::move(thread));
    } catch (const std::system_error& e) {
        qCCritical(lcFsWatch, "Could not start a thread: %s", e.what());
        return nullptr;
    }
}

FileWatchingServer::FileWatchingServer(std::shared_ptr<State> state, std::thread thread)
    : d(std::move(state))
    , m_thread(std::move(thread))
{
}

FileWatchingServer::~FileWatchingServer()
{
    terminate();
}

std::shared_ptr<EventMailbox> FileWatchingServer::mailbox() const
{
    return d->mailbox;
}

void FileWatchingServer::addDirectory(const QString& path)
{
    if (!m_terminated)
        d->post({ State::Kind::Add, path });
}

void FileWatchingServer::removeDirectory(const QString& path)
{
    if (!m_terminated)
        d->post({ State::Kind::Remove, path });
}

bool FileWatchingServer::terminate(int waitMs)
{
    // A second call returns the first call's result without waiting again.
    if (m_terminated)
        return m_ended;
    m_terminated = true;
    d->stopping = true; // also cuts short a tree walk or a flood of events in progress
    d->post({ State::Kind::Terminate, QString() });
    {
        std::unique_lock<std::mutex> lock(d->mutex);
        // Waits on finished, which threadMain sets only after the tree is closed.
        m_ended
            = d->changed.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return d->finished; });
    }
    if (m_ended) {
        m_thread.join();
        return true;
    }
    {
        std::lock_guard<std::mutex> lock(d->ownerMutex);
        // Cleared under ownerMutex: once this returns, no deliver running on the thread can still
        // reach the mailbox.
        d->owner = nullptr;
    }
    qCCritical(lcFsWatch, "FileWatchingServer thread did not end within %d ms; it is left to end on its own",
        waitMs);
    m_thread.detach(); // it holds its own reference to the state
    return false;
}

void FileWatchingServer::setReadingPaused(bool paused)
{
    if (m_terminated)
        return;
    // Waits at most 5 s and does not report whether the thread took the request.
    const quint64 ticket = d->post({ paused ? State::Kind::Pause : State::Kind::Resume, QString() });
    std::unique_lock<std::mutex> lock(d->mutex);
    d->changed.wait_for(lock, std::chrono::seconds(5), [&] { return d->handled >= ticket || d->finished; });
}

bool FileWatchingServer::waitForEventsRead(int waitMs)
{
    if (m_terminated)
        return false;
    // synced is raised only by threadMain, and only once no rename half is pending, so this may
    // time out while moves settle.
    const quint64 ticket = d->post({ State::Kind::Sync, QString() });
    std::unique_lock<std::mutex> lock(d->mutex);
    d->changed.wait_for(
        lock, std::chrono::milliseconds(waitMs), [&] { return d->synced >= ticket || d->finished; });
    return d->synced >= ticket;
}

bool FileWatchingServer::waitForRequests(int waitMs)
{
    if (m_terminated)
        return false;
    std::unique_lock<std::mutex> lock(d->mutex);
    // A snapshot of queued: requests posted after this point are not waited for.
    const quint64 ticket = d->queued;
    d->changed.wait_for(
        lock, std::chrono::milliseconds(waitMs), [&] { return d->handled >= ticket || d->finished; });
    return d->handled >= ticket;
}

void FileWatchingServer::threadMain(std::shared_ptr<State> state)
{
    State& s = *state;
    bool paused = false;
    bool running = true;
    quint64 syncWanted = 0;
    quint64 syncDone = 0;
    while (running) {
        // While paused, the inotify descriptor asks for no events and the poll has no timeout, so
        // only a request can wake the thread.
        pollfd fds[2] = { { s.wakeFd, POLLIN, 0 }, { s.tree.fd(), short(paused ? 0 : POLLIN), 0 } };
        const int rc = ::poll(fds, 2, paused ? -1 : s.tree.pendingTimeout());
        if (rc < 0 && errno != EINTR) {
            qCCritical(lcFsWatch, "Waiting for file system events failed: %s", strerror(errno));
            break;
        }
        if (rc > 0 && (fds[0].revents & POLLIN)) {
            quint64 count;
            (void)!::read(s.wakeFd, &count, sizeof count);
            std::deque<State::Request> batch;
            quint64 firstTicket;
            {
                std::lock_guard<std::mutex> lock(s.mutex);
                batch.swap(s.requests);
                // Requests queue in ticket order and each handled one raises handled by one, so
                // the n-th request of the batch carries ticket handled+n, the value post returned
                // for it.
                firstTicket = s.handled + 1;
            }
            quint64 ticket = firstTicket;
            for (const State::Request& request : batch) {
                // The latest Sync ticket wins; earlier syncs in the same batch are answered
                // together with it.
                if (request.kind == State::Kind::Sync)
                    syncWanted = ticket;
                ++ticket;
                switch (request.kind) {
                case State::Kind::Add:
                    if (!s.tree.addRoot(request.path))
                        qCDebug(lcFsWatch, "Could not watch directory %s", qUtf8Printable(request.path));
                    break;
                case State::Kind::Remove:
                    s.tree.removeRoot(request.path);
                    break;
                case State::Kind::Terminate:
                    running = false;
                    break;
                case State::Kind::Pause:
                    paused = true;
                    break;
                case State::Kind::Resume:
                    paused = false;
                    break;
                case State::Kind::Sync:
                    break;
                }
                // Terminate leaves handled unchanged and discards the rest of the batch. Their
                // waiters return through finished instead.
                if (!running)
                    break;
                {
                    std::lock_guard<std::mutex> lock(s.mutex);
                    ++s.handled;
                }
                s.changed.notify_all();
            }
        }
        // stopping is checked too, so the loop ends even before the Terminate request is read.
        if (!running || s.stopping)
            break;
        if (paused)
            continue;
        // A sync reads whatever waits, ready or not when the poll returned.
        if ((rc > 0 && (fds[1].revents & POLLIN)) || syncWanted > syncDone)
            s.tree.readEvents();
        s.tree.flushExpiredMoves();
        // The sync is answered only once no move half waits (pendingTimeout below 0). Otherwise
        // the loop polls again with that timeout and retries after flushExpiredMoves.
        if (syncWanted > syncDone && s.tree.pendingTimeout() < 0) {
            syncDone = syncWanted;
            {
                std::lock_guard<std::mutex> lock(s.mutex);
                s.synced = syncDone;
            }
            s.changed.notify_all();
        }
    }
    // Set after closing the tree and followed by notify_all, so terminate and every waiter return
    // even when the loop ended on a poll error.
    s.tree.close();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.finished = true;
    }
    s.changed.notify_all();
}

} // namespace vaj::fswatch::internal
