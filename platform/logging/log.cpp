#include "platform/logging/log.h"

#include "platform/logging/fileappender.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QTextStream>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace vaj::log {

namespace {

const char* const levelNames[] = { "TRACE", "DEBUG", "INFO", "WARN", "ERROR", "OFF" };
constexpr int unset = -1;

class LoggerImpl final : public Logger
{
public:
    explicit LoggerImpl(const QString& name)
        : m_name(name)
    {
    }
    QString name() const override { return m_name; }
    Level effectiveLevel() const override { return Level(m_effective.load(std::memory_order_relaxed)); }
    void log(Level level, const QString& message) override;

    std::atomic<int> own { unset };
    std::atomic<int> m_effective { int(Level::Debug) };

private:
    const QString m_name;
};

// One line of text whatever the message holds: a CR, LF or other control character written as
// is would let a logged value (a setting, a file name) forge a line of its own.
QString escapeControls(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u >= 0x20 && u != 0x7f && !(u >= 0x80 && u < 0xa0) && u != 0x2028 && u != 0x2029) {
            escaped += c;
        } else if (u == '\n') {
            escaped += QLatin1String("\\n");
        } else if (u == '\r') {
            escaped += QLatin1String("\\r");
        } else if (u == '\t') {
            escaped += QLatin1String("\\t");
        } else {
            escaped += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        }
    }
    return escaped;
}

// Everything behind one recursive lock: a Qt warning raised while a line is written may log
// again on the same thread. No signal is sent while it is held.
struct Facility
{
    std::recursive_mutex mutex;
    QHash<QString, LoggerImpl*> loggers; // never freed: handed out for the life of the process
    LoggerImpl* root = nullptr;
    QList<detail::SpdFileAppender*> appenders;
    QtMessageHandler previousQtHandler = nullptr;

    Facility()
    {
        root = new LoggerImpl(QStringLiteral("root"));
        root->own = int(Level::Debug);
        loggers.insert(root->name(), root);
    }

    // "a.b" inherits from "a", then from the root.
    int computeEffective(const QString& name) const
    {
        QString n = name;
        while (!n.isEmpty()) {
            const LoggerImpl* l = loggers.value(n);
            if (l && l->own != unset)
                return l->own;
            const int dot = n.lastIndexOf(QLatin1Char('.'));
            n = dot < 0 ? QString() : n.left(dot);
        }
        return root->own;
    }

    void recomputeLevels()
    {
        for (LoggerImpl* l : qAsConst(loggers))
            l->m_effective = l == root ? root->own.load() : computeEffective(l->name());
    }

    LoggerImpl* get(const QString& name)
    {
        std::lock_guard<std::recursive_mutex> lock(mutex);
        LoggerImpl*& slot = loggers[name];
        if (!slot) {
            slot = new LoggerImpl(name);
            slot->m_effective = computeEffective(name);
        }
        return slot;
    }

    // toStandardError false: the line already went there (Qt's own handler before set-up).
    void write(const QString& loggerName, Level level, const QString& message, bool toStandardError = true)
    {
        const QDateTime now = QDateTime::currentDateTime();
        // The C locale: Qt 5 formats with the system locale, whose digits may not be ASCII.
        const QByteArray line
            = (QLocale::c().toString(now, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QStringLiteral(" - [")
                + QString::number(qint64(::gettid())) + QStringLiteral("][") + escapeControls(loggerName)
                + QStringLiteral(" - ") + levelName(level) + QStringLiteral("] - ") + escapeControls(message))
                  .toUtf8();
        // Errors also go to standard error: without a writable log folder the reason a start
        // failed would otherwise go nowhere.
        if (toStandardError && level >= Level::Error && level != Level::Off) {
            std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
            std::fputc('\n', stderr);
            std::fflush(stderr);
        }
        QList<QPair<detail::SpdFileAppender*, QString>> moved;
        {
            std::lock_guard<std::recursive_mutex> lock(mutex);
            for (detail::SpdFileAppender* a : qAsConst(appenders)) {
                if (a->write(now, line))
                    moved.append({ a, a->file() });
            }
        }
        // Announced after the lock is released: a receiver may log, or wait for a thread that does.
        for (const auto& change : qAsConst(moved))
            Q_EMIT change.first->fileChanged(change.second);
    }

    void apply(int rootLevel, const QHash<QString, int>& levels, QList<detail::SpdFileAppender*> newAppenders)
    {
        QList<detail::SpdFileAppender*> old;
        {
            std::lock_guard<std::recursive_mutex> lock(mutex);
            for (LoggerImpl* l : qAsConst(loggers))
                l->own = unset;
            root->own = rootLevel;
            for (auto it = levels.cbegin(); it != levels.cend(); ++it) {
                LoggerImpl*& slot = loggers[it.key()];
                if (!slot)
                    slot = new LoggerImpl(it.key());
                slot->own = it.value();
            }
            recomputeLevels();
            old = appenders;
            appenders = newAppenders;
        }
        // Others may hold the old appenders (connected to fileChanged): let their thread drop them.
        for (detail::SpdFileAppender* a : qAsConst(old)) {
            a->flush();
            a->deleteLater();
        }
    }
};

Facility& facility()
{
    // Never destroyed, so that code running during static destruction can still log.
    static Facility* instance = new Facility;
    return *instance;
}

void LoggerImpl::log(Level level, const QString& message)
{
    if (isEnabledFor(level))
        facility().write(m_name, level, message);
}

int parseLevel(const QString& text)
{
    const QString t = text.trimmed().toUpper();
    if (t == QLatin1String("ALL"))
        return int(Level::Trace);
    if (t == QLatin1String("FATAL"))
        return int(Level::Error);
    for (int i = 0; i <= int(Level::Off); ++i) {
        if (t == QLatin1String(levelNames[i]))
            return i;
    }
    return unset;
}

// log4j properties: "key=value" or "key: value", "#" and "!" start comments.
QMap<QString, QString> readProperties(QFile& file)
{
    QMap<QString, QString> props;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char('!')))
            continue;
        int sep = line.indexOf(QLatin1Char('='));
        const int colon = line.indexOf(QLatin1Char(':'));
        if (sep < 0 || (colon >= 0 && colon < sep))
            sep = colon;
        if (sep <= 0)
            continue;
        props.insert(line.left(sep).trimmed(), line.mid(sep + 1).trimmed());
    }
    return props;
}

detail::SpdFileAppender* makeAppender(
    const QMap<QString, QString>& props, const QString& name, const QString& baseDir)
{
    const QString prefix = QStringLiteral("log4j.appender.") + name;
    const QString type = props.value(prefix);
    QString file = props.value(prefix + QStringLiteral(".File"));
    if (!type.endsWith(QLatin1String("FileAppender")) || file.isEmpty()) {
        std::fprintf(
            stderr, "vaj: log appender %s is not a file appender with a File; ignored\n", qPrintable(name));
        return nullptr;
    }
    if (QFileInfo(file).isRelative())
        file = baseDir + QLatin1Char('/') + file;
    const bool append = props.value(prefix + QStringLiteral(".Append"), QStringLiteral("true"))
                            .compare(QLatin1String("false"), Qt::CaseInsensitive)
        != 0;
    return new detail::SpdFileAppender(file, append);
}

void qtMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    Facility& f = facility();
    bool configured;
    {
        std::lock_guard<std::recursive_mutex> lock(f.mutex);
        configured = !f.appenders.isEmpty();
    }
    // Until a log file exists, messages keep going where Qt would send them.
    const bool passedOn = !configured && f.previousQtHandler;
    if (passedOn)
        f.previousQtHandler(type, context, message);

    const QString category = QString::fromLatin1(context.category ? context.category : "default");
    LoggerImpl* target = f.get(category == QLatin1String("default") ? QStringLiteral("qt") : category);
    Level level = Level::Debug;
    switch (type) {
    case QtDebugMsg:
        level = Level::Debug;
        break;
    case QtInfoMsg:
        level = Level::Info;
        break;
    case QtWarningMsg:
        level = Level::Warn;
        break;
    case QtCriticalMsg:
    case QtFatalMsg:
        level = Level::Error;
        break;
    }
    if (target->isEnabledFor(level))
        f.write(target->name(), level, message, !passedOn);
    if (type == QtFatalMsg)
        flush(); // Qt aborts right after this handler
}

} // namespace

QString levelName(Level level)
{
    const int i = int(level);
    return i >= 0 && i <= int(Level::Off) ? QString::fromLatin1(levelNames[i]) : QString();
}

Logger* logger(const QString& name)
{
    return facility().get(name);
}

Logger* rootLogger()
{
    return facility().root;
}

bool configure(const QString& propertiesFile)
{
    QFile file(propertiesFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QMap<QString, QString> props = readProperties(file);
    const QString baseDir = QFileInfo(propertiesFile).absolutePath();

    QStringList rootParts
        = props.value(QStringLiteral("log4j.rootLogger"), props.value(QStringLiteral("log4j.rootCategory")))
              .split(QLatin1Char(','));
    int rootLevel = parseLevel(rootParts.takeFirst());
    if (rootLevel == unset)
        rootLevel = int(Level::Debug);

    QList<detail::SpdFileAppender*> appenders;
    for (const QString& name : qAsConst(rootParts)) {
        if (auto* a = makeAppender(props, name.trimmed(), baseDir))
            appenders.append(a);
    }

    QHash<QString, int> levels;
    const QString loggerPrefix = QStringLiteral("log4j.logger.");
    for (auto it = props.cbegin(); it != props.cend(); ++it) {
        if (!it.key().startsWith(loggerPrefix))
            continue;
        // Appenders are attached to the root only; a named logger takes its level from here.
        const int level = parseLevel(it.value().section(QLatin1Char(','), 0, 0));
        if (level != unset)
            levels.insert(it.key().mid(loggerPrefix.size()), level);
    }
    facility().apply(rootLevel, levels, appenders);
    return true;
}

void configureDefault(const QString& logsDir)
{
    facility().apply(int(Level::Debug), {},
        { new detail::SpdFileAppender(logsDir + QStringLiteral("/vaj_%d.log"), true) });
}

void setLevel(const QString& loggerName, Level level)
{
    Facility& f = facility();
    std::lock_guard<std::recursive_mutex> lock(f.mutex);
    LoggerImpl* l = loggerName == f.root->name() ? f.root : f.get(loggerName);
    l->own = int(level);
    f.recomputeLevels();
}

QList<FileAppender*> fileAppenders()
{
    Facility& f = facility();
    std::lock_guard<std::recursive_mutex> lock(f.mutex);
    QList<FileAppender*> result;
    for (auto* a : qAsConst(f.appenders))
        result.append(a);
    return result;
}

void flush()
{
    Facility& f = facility();
    std::lock_guard<std::recursive_mutex> lock(f.mutex);
    for (auto* a : qAsConst(f.appenders))
        a->flush();
}

void installQtMessageHandler()
{
    QtMessageHandler previous = qInstallMessageHandler(qtMessageHandler);
    if (previous != qtMessageHandler)
        facility().previousQtHandler = previous;
}

} // namespace vaj::log
