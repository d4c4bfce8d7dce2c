#include "platform/tasks/tasks.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace vaj::tasks {

struct Task::Shared
{
    Work work;
    CancellationToken token;
    std::mutex mutex;
    std::condition_variable ended;
    State state = State::Pending;
    bool finished = false; // state final and continuations run
    std::vector<std::function<void()>> onCompleted;
    std::vector<std::function<void()>> onEnded; // whatever the outcome

    void finish(State result)
    {
        std::vector<std::function<void()>> completed;
        std::vector<std::function<void()>> any;
        {
            std::lock_guard<std::mutex> lock(mutex);
            state = result;
            completed.swap(onCompleted);
            any.swap(onEnded);
            work = nullptr; // release captured objects before anyone is released
        }
        if (result == State::Completed) {
            for (const auto& f : completed)
                f();
        }
        for (const auto& f : any)
            f();
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
        ended.notify_all();
    }

    void execute()
    {
        Work body;
        {
            std::lock_guard<std::mutex> lock(mutex);
            state = State::Running;
            body = work;
        }
        if (token.isCanceled()) {
            finish(State::Canceled);
            return;
        }
        State result = State::Completed;
        try {
            body(token);
        } catch (const OperationCanceled&) {
            result = State::Canceled;
        } catch (...) {
            result = State::Failed;
        }
        body = nullptr;
        finish(result);
    }
};

Task::Task()
    : d(std::make_shared<Shared>())
{
    d->state = State::Completed;
    d->finished = true;
}

Task::Task(std::shared_ptr<Shared> shared)
    : d(std::move(shared))
{
}

namespace {

// Tasks on their way to a pool thread. They pass through this queue, under a standard mutex,
// rather than inside the runnable: Qt's pool hands its runnables over with its own locks, which
// the thread sanitizer cannot see, so everything the task carries would look raced.
struct Handover
{
    std::mutex mutex;
    std::unordered_map<QThreadPool*, std::deque<std::function<void()>>> queues;
};

Handover& handover()
{
    static Handover instance;
    return instance;
}

} // namespace

void Task::launch(const std::shared_ptr<Shared>& shared, QThreadPool* pool)
{
    if (!pool)
        pool = QThreadPool::globalInstance();
    {
        std::lock_guard<std::mutex> lock(handover().mutex);
        handover().queues[pool].push_back([shared] { shared->execute(); });
    }
    // One runnable per task: each takes the oldest task queued for its pool.
    pool->start([pool] {
        std::function<void()> next;
        {
            std::lock_guard<std::mutex> lock(handover().mutex);
            auto& queue = handover().queues[pool];
            if (queue.empty())
                return;
            next = std::move(queue.front());
            queue.pop_front();
        }
        next();
    });
}

Task Task::run(Work work, const CancellationToken& token, QThreadPool* pool)
{
    auto shared = std::make_shared<Shared>();
    shared->work = std::move(work);
    shared->token = token;
    launch(shared, pool);
    return Task(shared);
}

Task Task::prepare(Work work, const CancellationToken& token)
{
    auto shared = std::make_shared<Shared>();
    shared->work = std::move(work);
    shared->token = token;
    return Task(shared);
}

void Task::start(QThreadPool* pool) const
{
    launch(d, pool);
}

Task Task::continueWith(Work work, const CancellationToken& token, QThreadPool* pool) const
{
    auto next = std::make_shared<Shared>();
    next->work = std::move(work);
    next->token = token;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        if (d->state == State::Pending || d->state == State::Running) {
            d->onEnded.push_back([next, pool] { launch(next, pool); });
            return Task(next);
        }
    }
    launch(next, pool);
    return Task(next);
}

void Task::then(std::function<void()> continuation) const
{
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        if (d->state == State::Pending || d->state == State::Running) {
            d->onCompleted.push_back(std::move(continuation));
            return;
        }
        if (d->state != State::Completed)
            return;
    }
    continuation();
}

void Task::wait() const
{
    std::unique_lock<std::mutex> lock(d->mutex);
    d->ended.wait(lock, [this] { return d->finished; });
}

bool Task::wait(int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(d->mutex);
    return d->ended.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return d->finished; });
}

bool Task::isFinished() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->finished;
}

Task::State Task::state() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->state;
}

} // namespace vaj::tasks
