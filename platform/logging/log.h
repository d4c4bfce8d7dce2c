#pragma once

// The process's logging facility: named loggers with effective levels, a root logger whose
// file appenders write the log files, and a Qt message handler that routes qDebug and friends
// here. Thread-safe. One line per message:
//   "2026-12-14 08:54:30.123 - [<thread id>][<logger> - <LEVEL>] - <text>"

#include <QList>
#include <QObject>
#include <QString>

namespace vaj::log {

enum class Level { Trace = 0, Debug, Info, Warn, Error, Off };

QString levelName(Level level); // "TRACE" ... "ERROR", "OFF"

class Logger
{
public:
    virtual ~Logger() = default;
    virtual QString name() const = 0;
    // The level set on this logger or inherited from the nearest configured ancestor
    // ("a.b" inherits from "a", everything from the root).
    virtual Level effectiveLevel() const = 0;
    bool isEnabledFor(Level level) const { return level != Level::Off && level >= effectiveLevel(); }
    virtual void log(Level level, const QString& message) = 0;

    void trace(const QString& m) { log(Level::Trace, m); }
    void debug(const QString& m) { log(Level::Debug, m); }
    void info(const QString& m) { log(Level::Info, m); }
    void warn(const QString& m) { log(Level::Warn, m); }
    void error(const QString& m) { log(Level::Error, m); }
};

// A file the root logger writes; announces when it starts writing to another file.
class FileAppender : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QString file() const = 0;
Q_SIGNALS:
    void fileChanged(const QString& file);
};

// One logger per name for the whole process; never null, lives until exit.
Logger* logger(const QString& name);
Logger* rootLogger();

// Reads a properties file (log4j style: "log4j.rootLogger=LEVEL, appender", "log4j.logger.<name>=LEVEL",
// "log4j.appender.<a>=...FileAppender", "log4j.appender.<a>.File=path", "...Append=false").
// Appenders attach to the root logger only. In a File path "%d" stands for the current date
// (the appender moves to a new file each day); a relative path is taken from the properties
// file's folder. Returns false and keeps the current configuration when the file cannot be read.
bool configure(const QString& propertiesFile);
// Built-in default: root at DEBUG, one file appender writing "<logsDir>/vaj_<date>.log".
void configureDefault(const QString& logsDir);
void setLevel(const QString& loggerName, Level level);

QList<FileAppender*> fileAppenders();
// Writes buffered lines to disk; called before the process ends abruptly.
void flush();
// Routes qDebug/qInfo/qWarning/qCritical/qFatal into the logger named by the message category
// ("default" becomes "qt").
void installQtMessageHandler();

} // namespace vaj::log
