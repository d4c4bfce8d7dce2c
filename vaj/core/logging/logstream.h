/*
 * Builds one log message from streamed pieces and hands it to a Logger at a fixed level. VAJ_LOG
 * checks wants() first and constructs a LogStream only when the level is enabled. Its shared
 * Record owns a QString and a QTextStream writing into it. Each operator<< appends and returns the
 * same LogStream, so calls chain. When the last copy dies at the end of the full expression, the
 * Record's destructor flushes and calls the logger method for the level.
 */
#pragma once

#include "vaj/core/logging/logger.h"

#include <QSharedPointer>
#include <QString>
#include <QTextStream>

namespace vaj::core::logging {

// Collects one message and writes it through the logger when the last copy goes.
// Make it only through VAJ_LOG so disabled levels never format their arguments.
class LogStream
{
public:
    LogStream(Logger* logger, LogLevel level)
        : d(new Record(logger, level))
    {
    }

    LogStream& operator<<(const char* text)
    {
        // char text is decoded in the system's local 8-bit encoding.
        d->stream << QString::fromLocal8Bit(text);
        return *this;
    }
    LogStream& operator<<(const QString& text)
    {
        d->stream << text;
        return *this;
    }
    LogStream& operator<<(qint64 value)
    {
        d->stream << value;
        return *this;
    }
    LogStream& operator<<(quint64 value)
    {
        d->stream << value;
        return *this;
    }
    LogStream& operator<<(int value)
    {
        d->stream << value;
        return *this;
    }
    LogStream& operator<<(unsigned value)
    {
        d->stream << value;
        return *this;
    }

private:
    struct Record
    {
        Record(Logger* l, LogLevel lv)
            : stream(&text, QIODevice::WriteOnly)
            , level(lv)
            , logger(l)
        {
        }
        ~Record()
        {
            // QTextStream buffers its output, so without this flush the last pieces could be
            // missing from text.
            stream.flush();
            switch (level) {
            case Trace:
                logger->trace(text);
                break;
            case Debug:
                logger->debug(text);
                break;
            case Info:
                logger->info(text);
                break;
            case Warn:
                logger->warn(text);
                break;
            case Error:
                logger->error(text);
                break;
            }
        }
        QString text;
        QTextStream stream;
        LogLevel level;
        Logger* logger;
    };
    QSharedPointer<Record> d;
};

inline bool wants(const LoggerPtr& logger, LogLevel level)
{
    // A null logger disables every level. Levels rise from Trace 0 to Error 4, so an effective
    // level of Info (2) lets Info, Warn (3) and Error (4) through.
    return logger && logger->level() <= level;
}

} // namespace vaj::core::logging

// VAJ_LOG(logger, Warn) << "text " << value; the stream expression is skipped when disabled.
#define VAJ_LOG(loggerPtr, lvl)                                                                              \
    if (!::vaj::core::logging::wants((loggerPtr), ::vaj::core::logging::lvl)) {                              \
    } else                                                                                                   \
        ::vaj::core::logging::LogStream((loggerPtr).data(), ::vaj::core::logging::lvl)
