#pragma once

#include <QMetaType>
#include <QSharedPointer>
#include <QString>

namespace vaj::core::logging {

enum LogLevel { Trace = 0, Debug = 1, Info = 2, Warn = 3, Error = 4 };

// A named logger handle as plug-ins see it; handles of one name write to one logger.
// Usable from any thread.
class Logger
{
public:
    virtual ~Logger() = default;
    // The effective level as a LogLevel; 0 for levels that have no LogLevel (trace, off).
    virtual int level() const = 0;
    virtual void trace(const QString& message) = 0;
    virtual bool isTraceEnabled() const = 0;
    virtual void debug(const QString& message) = 0;
    virtual bool isDebugEnabled() const = 0;
    virtual void info(const QString& message) = 0;
    virtual bool isInfoEnabled() const = 0;
    virtual void warn(const QString& message) = 0;
    virtual bool isWarnEnabled() const = 0;
    virtual void error(const QString& message) = 0;
    virtual bool isErrorEnabled() const = 0;
};

using LoggerPtr = QSharedPointer<Logger>;

} // namespace vaj::core::logging

// Collaborators receive their logger through a property of this type.
Q_DECLARE_METATYPE(vaj::core::logging::LoggerPtr)
