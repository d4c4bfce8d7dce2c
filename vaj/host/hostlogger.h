#pragma once

#include "vaj/core/logging/logger.h"

namespace vaj::log {
class Logger;
}

namespace vaj::detail {

// A plug-in's logger handle: writes through the facility's logger of the same name, so all
// handles of one name share one logger. Adds no lock; the facility is thread-safe.
class HostLogger final : public core::logging::Logger
{
public:
    explicit HostLogger(const QString& name);

    // DEBUG 1 … ERROR 4; TRACE and OFF give 0, so a stream is made and the facility drops it.
    int level() const override;
    void trace(const QString& message) override;
    bool isTraceEnabled() const override;
    void debug(const QString& message) override;
    bool isDebugEnabled() const override;
    void info(const QString& message) override;
    bool isInfoEnabled() const override;
    void warn(const QString& message) override;
    bool isWarnEnabled() const override;
    void error(const QString& message) override;
    bool isErrorEnabled() const override;

private:
    log::Logger* const m_logger;
};

} // namespace vaj::detail
