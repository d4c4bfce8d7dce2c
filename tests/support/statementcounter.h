#pragma once

#include "util/db/util/helper.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <sqlite3.h>

namespace test {

// Counts the statements a connection runs whose text holds a fragment, while the counter lives.
// The connection's trace is its own: one counter per connection at a time. Needs SQLite linked.
class StatementCounter
{
public:
    StatementCounter(const QSqlDatabase& db, const QByteArray& fragment)
        : m_handle(vaj::helper::sqliteHandle(db))
        , m_fragment(fragment)
    {
        if (m_handle)
            sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &StatementCounter::traced, this);
    }
    ~StatementCounter()
    {
        if (m_handle)
            sqlite3_trace_v2(m_handle, 0, nullptr, nullptr);
    }
    StatementCounter(const StatementCounter&) = delete;
    StatementCounter& operator=(const StatementCounter&) = delete;

    bool isTracing() const { return m_handle != nullptr; }
    int count() const { return m_count; }

private:
    static int traced(unsigned, void* counter, void*, void* sql)
    {
        auto* self = static_cast<StatementCounter*>(counter);
        if (QByteArray(static_cast<const char*>(sql)).contains(self->m_fragment))
            ++self->m_count;
        return 0;
    }

    sqlite3* m_handle;
    QByteArray m_fragment;
    int m_count = 0;
};

} // namespace test
