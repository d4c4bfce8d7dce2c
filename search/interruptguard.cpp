#include "search/interruptguard.h"

#include "util/db/util/helper.h"

#include <sqlite3.h>

namespace vaj::search {

namespace {
// Virtual-machine steps between two looks at the stop flag: small against a statement's cost,
// and still well under a millisecond apart.
constexpr int stepsBetweenChecks = 1000;
} // namespace

InterruptGuard::InterruptGuard(QSqlDatabase& db, std::function<bool()> stop)
    : m_native(vaj::helper::sqliteHandle(db))
    , m_stop(std::move(stop))
{
    if (m_native && m_stop)
        sqlite3_progress_handler(m_native, stepsBetweenChecks, &InterruptGuard::check, this);
}

InterruptGuard::~InterruptGuard()
{
    if (m_native && m_stop)
        sqlite3_progress_handler(m_native, 0, nullptr, nullptr);
}

int InterruptGuard::check(void* self)
{
    return static_cast<InterruptGuard*>(self)->m_stop() ? 1 : 0;
}

} // namespace vaj::search
