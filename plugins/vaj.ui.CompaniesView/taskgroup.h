#pragma once

#include "platform/tasks/tasks.h"

#include <QDeadlineTimer>
#include <QList>

namespace vaj::ui {

// The background tasks of one plug-in, so that it can wait for them before it goes: a fetch holds
// nothing of the model that started it and may outlive it. User-interface thread only.
class TaskGroup
{
public:
    // False once the group is closed: the caller must not start the task.
    bool accepts() const { return !m_closed; }
    void add(const vaj::tasks::Task& task);
    // Refuses further tasks and waits for every task added, at most until the deadline; whether
    // they all ended.
    bool closeAndWait(const QDeadlineTimer& deadline = QDeadlineTimer(QDeadlineTimer::Forever));

private:
    QList<vaj::tasks::Task> m_tasks;
    bool m_closed = false;
};

} // namespace vaj::ui
