/*
 * Adapts a named platform logger to the plug-in Logger interface. The logger is looked up by name
 * once, at construction, and every message and enabled check then passes straight to it, so
 * handles of one name share that logger's level and output.
 */
#include "vaj/host/hostlogger.h"

#include "platform/logging/log.h"

namespace vaj::detail {

HostLogger::HostLogger(const QString& name)
    : m_logger(log::logger(name))
{
}

int HostLogger::level() const
{
    // Maps the platform level onto LogLevel numbers. Trace, and any level without a LogLevel,
    // returns 0 through default, as the interface documents.
    switch (m_logger->effectiveLevel()) {
    case log::Level::Debug:
        return core::logging::Debug;
    case log::Level::Info:
        return core::logging::Info;
    case log::Level::Warn:
        return core::logging::Warn;
    case log::Level::Error:
        return core::logging::Error;
    default:
        return 0;
    }
}

void HostLogger::trace(const QString& message)
{
    m_logger->trace(message);
}
bool HostLogger::isTraceEnabled() const
{
    return m_logger->isEnabledFor(log::Level::Trace);
}
void HostLogger::debug(const QString& message)
{
    m_logger->debug(message);
}
bool HostLogger::isDebugEnabled() const
{
    return m_logger->isEnabledFor(log::Level::Debug);
}
void HostLogger::info(const QString& message)
{
    m_logger->info(message);
}
bool HostLogger::isInfoEnabled() const
{
    return m_logger->isEnabledFor(log::Level::Info);
}
void HostLogger::warn(const QString& message)
{
    m_logger->warn(message);
}
bool HostLogger::isWarnEnabled() const
{
    return m_logger->isEnabledFor(log::Level::Warn);
}
void HostLogger::error(const QString& message)
{
    m_logger->error(message);
}
bool HostLogger::isErrorEnabled() const
{
    return m_logger->isEnabledFor(log::Level::Error);
}

} // namespace vaj::detail
