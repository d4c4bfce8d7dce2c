#pragma once

#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>

namespace vaj::tasks {

// Thrown by an interruption point of a cancelled task; the task then ends as cancelled.
struct OperationCanceled
{
};

// The reading side of a cancellation: shared by a source and the tasks bound to it.
class CancellationToken
{
public:
    CancellationToken() = default;
    bool isCanceled() const { return m_flag && m_flag->load(); }
    // An interruption point: ends the running task when its token was cancelled.
    void throwIfCanceled() const
    {
        if (isCanceled())
            throw OperationCanceled();
    }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<std::atomic<bool>> flag)
        : m_flag(std::move(flag))
    {
    }
    std::shared_ptr<std::atomic<bool>> m_flag;
};

class CancellationTokenSource
{
public:
    CancellationTokenSource()
        : m_flag(std::make_shared<std::atomic<bool>>(false))
    {
    }
    CancellationToken token() const { return CancellationToken(m_flag); }
    void cancel() { m_flag->store(true); }
    bool isCanceled() const { return m_flag->load(); }

private:
    std::shared_ptr<std::atomic<bool>> m_flag;
};

// A handle on one task. Copies share the task. A task ends Completed (its function returned),
// Canceled (an interruption point threw, or it was cancelled before it started) or Failed (any
// other exception). Continuations attached with then() run in the thread that ends the task,
// before waiters are released, so waiting for a task also waits for its continuations.
class Task
{
public:
    enum class State { Pending, Running, Completed, Canceled, Failed };
    using Work = std::function<void(const CancellationToken&)>;

    // A task that has already completed.
    Task();

    // Starts work on the pool (the global pool when null).
    static Task run(Work work, const CancellationToken& token = {}, QThreadPool* pool = nullptr);

    // A task that starts only with start(), so continuations can be attached before it can end.
    static Task prepare(Work work, const CancellationToken& token = {});
    void start(QThreadPool* pool = nullptr) const;

    // Starts work on the pool once this task has ended, however it ended: a chain of tasks that
    // never overlap.
    Task continueWith(Work work, const CancellationToken& token = {}, QThreadPool* pool = nullptr) const;

    // Runs continuation after this task has completed normally (never after a cancellation or a
    // failure); at once in this thread when it already has.
    void then(std::function<void()> continuation) const;

    // Blocks until the task and its continuations have ended. Must not be called from the task.
    void wait() const;
    // The same, at most timeoutMs; whether the task has ended.
    bool wait(int timeoutMs) const;
    bool isFinished() const;
    State state() const;

    // Same task.
    bool operator==(const Task& other) const { return d == other.d; }
    bool operator!=(const Task& other) const { return d != other.d; }

private:
    struct Shared;
    explicit Task(std::shared_ptr<Shared> shared);
    static void launch(const std::shared_ptr<Shared>& shared, QThreadPool* pool);
    std::shared_ptr<Shared> d;
};

} // namespace vaj::tasks
