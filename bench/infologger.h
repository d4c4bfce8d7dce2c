#pragma once

#include "vaj/core/logging/logger.h"

#include <QtGlobal>

// A logger at the level a user runs with: what is below it must cost nothing.
class InfoLogger : public vaj::core::logging::Logger
{
public:
    int level() const override { return vaj::core::logging::Info; }
    void trace(const QString&) override { }
    bool isTraceEnabled() const override { return false; }
    void debug(const QString&) override { }
    bool isDebugEnabled() const override { return false; }
    void info(const QString&) override { }
    bool isInfoEnabled() const override { return true; }
    void warn(const QString&) override { }
    bool isWarnEnabled() const override { return true; }
    void error(const QString& message) override { qCritical("%s", qPrintable(message)); }
    bool isErrorEnabled() const override { return true; }
};
