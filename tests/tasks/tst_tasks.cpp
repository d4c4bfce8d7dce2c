/*
 * Exercises Task and CancellationTokenSource from the outside by running small bodies and then
 * checking state(), wait() and shared atomics. A continuation attached with then is expected to
 * run only when its task ends as Completed, and to run at once if the task has already ended.
 * wait() must also cover continuations that are still running, and wait(ms) must give up and
 * return false while the task is busy. Tasks chained with continueWith on one token must run one
 * at a time, and a chain that is cancelled midway must still end, so that waiting on its last task
 * returns.
 */
#include "platform/tasks/tasks.h"

#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

using vaj::tasks::CancellationTokenSource;
using vaj::tasks::Task;

class tst_Tasks : public QObject
{
    Q_OBJECT
private slots:
    void continuationRunsOnlyAfterNormalCompletion();
    void waitIncludesContinuations();
    void boundedWaitGivesUpOnARunningTask();
    void chainNeverOverlapsAndCancelledChainEnds();
};

void tst_Tasks::continuationRunsOnlyAfterNormalCompletion()
{
    // Each continuation adds a different power of ten, so the sum shows which ones ran: 1 from
    // done, 10 from interrupted, 100 from failed and 1000 from the late attach.
    std::atomic<int> continued { 0 };
    Task done = Task::run([](const auto&) {});
    done.then([&] { continued += 1; });
    done.wait();
    QCOMPARE(done.state(), Task::State::Completed);

    // Cancelled at an interruption point while running.
    CancellationTokenSource source;
    std::atomic<bool> started { false };
    Task interrupted = Task::run(
        [&](const vaj::tasks::CancellationToken& token) {
            started = true;
            while (true) {
                // This is the only way the body can leave its endless loop. The test expects a
                // throw here after cancel to end the task as Canceled, not Failed.
                token.throwIfCanceled();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        },
        source.token());
    interrupted.then([&] { continued += 10; });
    // Polls until the body is running, so the cancel below reaches a running task rather than one
    // that has not started yet.
    QTRY_VERIFY(started);
    source.cancel();
    interrupted.wait();
    QCOMPARE(interrupted.state(), Task::State::Canceled);

    // Cancelled before it started: the work never runs.
    CancellationTokenSource early;
    early.cancel();
    std::atomic<bool> ran { false };
    Task skipped = Task::run([&](const auto&) { ran = true; }, early.token());
    skipped.wait();
    QVERIFY(!ran);
    QCOMPARE(skipped.state(), Task::State::Canceled);

    // Any thrown value, even a plain int, must leave the task Failed.
    Task failed = Task::run([](const auto&) { throw 1; });
    failed.then([&] { continued += 100; });
    failed.wait();
    QCOMPARE(failed.state(), Task::State::Failed);
    // 1 means only done's continuation ran; the 10 from the cancelled task and the 100 from the
    // failed one are absent.
    QCOMPARE(continued.load(), 1);

    // Attached after the end: runs at once.
    done.then([&] { continued += 1000; });
    // This is checked with no wait, so then must have run the body before it returned: 1 + 1000 =
    // 1001.
    QCOMPARE(continued.load(), 1001);
}

void tst_Tasks::waitIncludesContinuations()
{
    std::atomic<bool> continuationEnded { false };
    // The body takes 20 ms and the continuation 50 ms. A wait that returned when the body ended
    // would see continuationEnded still false.
    Task task = Task::run([](const auto&) { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
    task.then([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        continuationEnded = true;
    });
    task.wait();
    QVERIFY(continuationEnded);
    QVERIFY(task.isFinished());
}

void tst_Tasks::boundedWaitGivesUpOnARunningTask()
{
    QSemaphore letGo;
    Task blocked = Task::run([&](const auto&) { letGo.acquire(); });
    // The body is blocked on the semaphore, so waiting 50 ms must run out and return false.
    QVERIFY(!blocked.wait(50));
    QVERIFY(!blocked.isFinished());
    letGo.release();
    // The long bound only guards against a hang. The release above lets acquire return, so the
    // task must finish as Completed.
    QVERIFY(blocked.wait(30000));
    QCOMPARE(blocked.state(), Task::State::Completed);
}

void tst_Tasks::chainNeverOverlapsAndCancelledChainEnds()
{
    std::atomic<int> running { 0 };
    std::atomic<int> maxRunning { 0 };
    std::atomic<int> count { 0 };
    CancellationTokenSource source;
    // The chain starts from a default-constructed Task, and the test expects continueWith on it to
    // run the first link.
    Task chain;
    for (int i = 0; i < 8; ++i) {
        chain = chain.continueWith(
            [&](const auto&) {
                // running counts the links inside their bodies right now, and maxRunning keeps the
                // highest count seen. A peak of 1 shows the eight links never overlapped.
                const int now = ++running;
                maxRunning = qMax(maxRunning.load(), now);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                ++count;
                --running;
            },
            source.token());
    }
    chain.wait();
    QCOMPARE(count.load(), 8);
    QCOMPARE(maxRunning.load(), 1);

    // A cancelled chain still ends: waiting for its last task returns.
    std::atomic<bool> release { false };
    // The body spins on release and ignores the token, so the cancel below arrives while it runs.
    // The throwIfCanceled after the loop then ends it as Canceled.
    Task blocker = chain.continueWith(
        [&](const vaj::tasks::CancellationToken& token) {
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            token.throwIfCanceled();
        },
        source.token());
    std::atomic<bool> lastRan { false };
    Task last = blocker.continueWith([&](const auto&) { lastRan = true; }, source.token());
    // The cancel comes before the release, so blocker checks a token that is already cancelled.
    // last must then be skipped, yet still finish so that wait returns.
    source.cancel();
    release = true;
    last.wait();
    QVERIFY(!lastRan);
    QCOMPARE(blocker.state(), Task::State::Canceled);
}

QTEST_GUILESS_MAIN(tst_Tasks)
#include "tst_tasks.moc"
