/*
 * Lets tests read back the app's log file. configureDefault points logging at logsDir and sets the
 * root logger to Trace, and file() is the first file appender's path. mark() records the file's
 * current size, so that lines(), find() and has() see only what was written after that point.
 */
#pragma once

#include "platform/logging/log.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

// The layout the log view parses.
inline const QRegularExpression& logLineExpression()
{
    // Built once per process. Its groups are the timestamp, the bracketed number, the logger, the
    // level and the text, matched without regard to case.
    static const QRegularExpression re(
        QStringLiteral(
            R"(^(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3}) - \[(\d+)\]\[(\w+) - (\w+)\] - (.+)$)"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Points the facility at "<data>/logs" and reads back what was written after mark().
class LogCapture
{
public:
    static QString logsDir()
    {
        return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
            + QStringLiteral("/logs");
    }
    static void configureDefault()
    {
        vaj::log::configureDefault(logsDir());
        vaj::log::setLevel(QStringLiteral("root"), vaj::log::Level::Trace);
    }
    static QString file()
    {
        const auto appenders = vaj::log::fileAppenders();
        // With no file appender the path is empty, so mark() stores 0 and lines() fails to open
        // and returns nothing.
        return appenders.isEmpty() ? QString() : appenders.first()->file();
    }

    // If the file does not exist yet the size is 0, so everything written later counts.
    void mark() { m_offset = QFileInfo(file()).size(); }

    QStringList lines() const
    {
        QFile f(file());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        f.seek(m_offset);
        // Empty parts are skipped, which drops the piece after the final newline.
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Lines ending in "[<logger> - <LEVEL>] - <text>".
    QStringList find(const QString& logger, const QString& level, const QString& text) const
    {
        // A suffix match on the whole message: find("net", "INFO", "done") matches "...][net -
        // INFO] - done" but not "... - done twice".
        const QString tail = QStringLiteral("][%1 - %2] - %3").arg(logger, level, text);
        QStringList found;
        for (const QString& line : lines()) {
            if (line.endsWith(tail))
                found.append(line);
        }
        return found;
    }
    bool has(const QString& logger, const QString& level, const QString& text) const
    {
        return !find(logger, level, text).isEmpty();
    }

private:
    qint64 m_offset = 0;
};
