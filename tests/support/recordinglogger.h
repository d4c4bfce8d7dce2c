/*
 * A Logger with every level enabled that reports Trace. Each call stores its level prefix and the
 * message in one list under a mutex, so lines(), matching() and clear() can run while other
 * threads log. lines() hands back a copy taken under the lock.
 */
#pragma once

#include "vaj/core/logging/logger.h"

#include <QStringList>
#include <mutex>

namespace test {

// A logger handle that keeps every message with its level ("ERROR <text>"), from any thread.
class RecordingLogger : public vaj::core::logging::Logger
{
public:
    int level() const override { return vaj::core::logging::Trace; }
    void trace(const QString& m) override { add(QStringLiteral("TRACE "), m); }
    bool isTraceEnabled() const override { return true; }
    void debug(const QString& m) override { add(QStringLiteral("DEBUG "), m); }
    bool isDebugEnabled() const override { return true; }
    void info(const QString& m) override { add(QStringLiteral("INFO "), m); }
    bool isInfoEnabled() const override { return true; }
    void warn(const QString& m) override { add(QStringLiteral("WARN "), m); }
    bool isWarnEnabled() const override { return true; }
    void error(const QString& m) override { add(QStringLiteral("ERROR "), m); }
    bool isErrorEnabled() const override { return true; }

    QStringList lines() const
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        return m_lines;
    }
    // A case-sensitive substring filter that includes the prefix, so matching("ERROR ") gives only
    // the errors.
    QStringList matching(const QString& part) const { return lines().filter(part); }
    void clear()
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_lines.clear();
    }

private:
    void add(const QString& level, const QString& message)
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        // The prefix carries its own space: "WARN " plus "x" is stored as "WARN x".
        m_lines << level + message;
    }
    // A standard mutex, which ThreadSanitizer sees, unlike Qt 5's.
    mutable std::mutex m_mutex;
    QStringList m_lines;
};

} // namespace test
