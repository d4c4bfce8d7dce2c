#pragma once

#include <QDeadlineTimer>
#include <QFuture>
#include <QThread>

namespace vaj::tasks {

// Waits for the future at most until the deadline, as a stop must (QFuture has no timed wait);
// whether it has ended.
template <class T> bool waitForFinished(const QFuture<T>& future, const QDeadlineTimer& deadline)
{
    while (!future.isFinished()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
    return true;
}

} // namespace vaj::tasks
