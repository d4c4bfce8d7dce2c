#include "taskgroup.h"

namespace vaj::ui {

void TaskGroup::add(const vaj::tasks::Task& task)
{
    Q_ASSERT(!m_closed);
    // Ended tasks go, so a long session keeps only the few that still run.
    m_tasks.erase(std::remove_if(m_tasks.begin(), m_tasks.end(),
                      [](const vaj::tasks::Task& t) { return t.isFinished(); }),
        m_tasks.end());
    m_tasks.append(task);
}

bool TaskGroup::closeAndWait(const QDeadlineTimer& deadline)
{
    m_closed = true;
    for (const vaj::tasks::Task& task : qAsConst(m_tasks)) {
        if (deadline.isForever())
            task.wait();
        else if (!task.wait(int(qMax<qint64>(0, deadline.remainingTime()))))
            return false;
    }
    m_tasks.clear();
    return true;
}

} // namespace vaj::ui
