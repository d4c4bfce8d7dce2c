#pragma once

#include "vaj/core/logging/logger.h"

#include <QCoreApplication>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

namespace test {

// The application object of the tests: it offers the host's fatal slot, but records the call
// instead of ending the process, so the failure path can be checked.
class FatalRecordingApp : public QCoreApplication
{
    Q_OBJECT
public:
    using QCoreApplication::QCoreApplication;
    QStringList messages;
    QList<int> exitCodes;
    static FatalRecordingApp* instance()
    {
        return static_cast<FatalRecordingApp*>(QCoreApplication::instance());
    }
    void clear()
    {
        messages.clear();
        exitCodes.clear();
    }

public Q_SLOTS:
    void fatal(const QString& message, int exitCode)
    {
        messages << message;
        exitCodes << exitCode;
    }
};

// A logger handle that keeps every message with its level.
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
        QMutexLocker locker(&m_mutex);
        return m_lines;
    }
    QStringList matching(const QString& part) const { return lines().filter(part); }
    void clear()
    {
        QMutexLocker locker(&m_mutex);
        m_lines.clear();
    }

private:
    void add(const QString& level, const QString& message)
    {
        QMutexLocker locker(&m_mutex);
        m_lines << level + message;
    }
    mutable QMutex m_mutex;
    QStringList m_lines;
};

inline QVariant single(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next())
        return QStringLiteral("<error: %1>").arg(query.lastError().text());
    return query.value(0);
}

inline QStringList column(const QSqlDatabase& db, const QString& sql)
{
    QStringList values;
    QSqlQuery query(db);
    if (!query.exec(sql))
        return { QStringLiteral("<error: %1>").arg(query.lastError().text()) };
    while (query.next()) {
        QStringList fields;
        for (int i = 0; i < query.record().count(); ++i)
            fields << (query.isNull(i) ? QStringLiteral("NULL") : query.value(i).toString());
        values << fields.join(QLatin1Char('|'));
    }
    return values;
}

inline bool exec(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    qWarning("%s: %s", qUtf8Printable(sql), qUtf8Printable(query.lastError().text()));
    return false;
}

} // namespace test
