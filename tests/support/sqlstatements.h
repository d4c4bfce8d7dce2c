#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

namespace test {

// A connection to the SQLite file that fails at once, without waiting, when another connection
// holds the lock a statement needs: tests of busy databases need no time-out.
inline QSqlDatabase openWithoutBusyWait(const QString& connectionName, const QString& path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    db.open();
    return db;
}

// Runs one statement; a failure is shown as a warning with the statement.
inline bool exec(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    qWarning("%s: %s", qUtf8Printable(sql), qUtf8Printable(query.lastError().text()));
    return false;
}

// The first value of the first row, or "<error: …>".
inline QVariant single(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next())
        return QStringLiteral("<error: %1>").arg(query.lastError().text());
    return query.value(0);
}

// Every row as its values joined by "|" (NULL as "NULL"), or one "<error: …>" line.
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

} // namespace test
