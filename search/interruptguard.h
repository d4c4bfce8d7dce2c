#pragma once

#include <QSqlDatabase>
#include <functional>

struct sqlite3;

namespace vaj::search {

// While it lives, a statement running on the connection stops (with an "interrupted" error) as
// soon as stop() says so, instead of running to its end: a superseded search or suggestion task
// gives the connection back at once. Install it only while the connection is held; the handler
// is removed at destruction.
class InterruptGuard
{
public:
    InterruptGuard(QSqlDatabase& db, std::function<bool()> stop);
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

private:
    static int check(void* self);

    sqlite3* m_native;
    std::function<bool()> m_stop;
};

} // namespace vaj::search
