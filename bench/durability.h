#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// The journal and sync settings the datasource gave a connection, e.g. "wal/1" (1 = NORMAL): a
// benchmark's two sides must commit alike for their ratio to mean anything.
inline QString durability(QSqlDatabase& db)
{
    QSqlQuery query(db);
    QString mode;
    QString sync;
    if (query.exec("PRAGMA main.journal_mode") && query.next())
        mode = query.value(0).toString();
    if (query.exec("PRAGMA main.synchronous") && query.next())
        sync = query.value(0).toString();
    return mode + '/' + sync;
}
