#pragma once

#include "testsupport.h"

namespace test {

// A readable dump of the main schema: every table with its columns (declared type, NOT NULL,
// default, key, collation), foreign keys with their actions and deferral, indexes made by
// CREATE INDEX (unique, partial, columns with order and collation), views with their query and
// triggers with their table.
inline QStringList schemaDump(const QSqlDatabase& db)
{
    QStringList dump;
    const QStringList tables = column(db,
        QStringLiteral("select name from sqlite_master where type='table' and name not "
                       "like 'sqlite_%' order by name"));
    for (const QString& table : tables) {
        const QString sql
            = single(db, QStringLiteral("select sql from sqlite_master where name='%1'").arg(table))
                  .toString();
        dump << QStringLiteral("table %1").arg(table);
        QSqlQuery columns(db);
        // table_info fields: 1 name, 2 declared type, 3 NOT NULL flag, 4 default, 5 position in
        // the primary key; the second column of a two-column key gives " PK2".
        columns.exec(QStringLiteral("PRAGMA table_info([%1])").arg(table));
        while (columns.next()) {
            QString line
                = QStringLiteral("  %1 %2").arg(columns.value(1).toString(), columns.value(2).toString());
            if (columns.value(3).toInt())
                line += QStringLiteral(" NOT NULL");
            // isNull tells a column with no default from one whose default is an empty value.
            if (!columns.isNull(4))
                line += QStringLiteral(" DEFAULT ") + columns.value(4).toString();
            if (columns.value(5).toInt())
                line += QStringLiteral(" PK%1").arg(columns.value(5).toInt());
            dump << line;
        }
        QSqlQuery keys(db);
        // foreign_key_list fields: 2 referenced table, 3 own column, 4 referenced column, 6 on
        // delete action, giving for example "  fk a -> T(b) on delete CASCADE".
        keys.exec(QStringLiteral("PRAGMA foreign_key_list([%1])").arg(table));
        while (keys.next()) {
            dump << QStringLiteral("  fk %1 -> %2(%3) on delete %4")
                        .arg(keys.value(3).toString(), keys.value(2).toString(), keys.value(4).toString(),
                            keys.value(6).toString());
        }
        QSqlQuery constraints(db);
        constraints.exec(QStringLiteral("PRAGMA index_list([%1])").arg(table));
        QStringList uniques;
        while (constraints.next()) {
            // Origin "u" marks an index made by a UNIQUE constraint; indexes made by CREATE INDEX
            // are dumped later with the index lines.
            if (constraints.value(3).toString() == QLatin1String("u"))
                uniques << column(db,
                    QStringLiteral("select name from pragma_index_info('%1')")
                        .arg(constraints.value(1).toString()))
                               .join(QStringLiteral(", "));
        }
        // Sorting keeps the unique lines independent of the order index_list returns them in.
        uniques.sort();
        for (const QString& unique : qAsConst(uniques))
            dump << QStringLiteral("  unique (%1)").arg(unique);
        dump << QStringLiteral("  deferred keys %1")
                    .arg(sql.count(QStringLiteral("DEFERRABLE INITIALLY DEFERRED")));
        if (sql.contains(QStringLiteral("AUTOINCREMENT")))
            dump << QStringLiteral("  autoincrement");
        // Only these two tables get a collation line; "?" means neither accepted spelling of the
        // name column was found.
        if (table == QLatin1String("Documents") || table == QLatin1String("Tags"))
            dump << QStringLiteral("  name collation %1")
                        .arg(sql.contains(QStringLiteral("[name] TEXT NOT NULL COLLATE WINLOCALE"))
                                    || sql.contains(QStringLiteral("[name] TEXT COLLATE WINLOCALE"))
                                ? QStringLiteral("WINLOCALE")
                                : QStringLiteral("?"));
    }
    // Indexes made by constraints have no sql, so this selects only those made by CREATE INDEX.
    const QStringList indexes = column(db,
        QStringLiteral("select name, tbl_name from sqlite_master where type='index' and "
                       "sql is not null order by name"));
    for (const QString& entry : indexes) {
        const QString name = entry.section(QLatin1Char('|'), 0, 0);
        const QString table = entry.section(QLatin1Char('|'), 1, 1);
        const QString sql
            = single(db, QStringLiteral("select sql from sqlite_master where name='%1'").arg(name))
                  .toString();
        QStringList keyColumns;
        QSqlQuery info(db);
        info.exec(QStringLiteral("PRAGMA index_xinfo([%1])").arg(name));
        while (info.next()) {
            // index_xinfo field 5 is 0 for auxiliary columns such as the rowid, which are not part
            // of the key.
            if (!info.value(5).toInt())
                continue;
            QString key = info.value(2).toString();
            if (info.value(3).toInt())
                key += QStringLiteral(" DESC");
            // The default BINARY collation is left out; any other is named.
            if (info.value(4).toString() != QLatin1String("BINARY"))
                key += QStringLiteral(" COLLATE ") + info.value(4).toString();
            keyColumns << key;
        }
        // A partial index keeps its WHERE clause from the CREATE text, leading space included,
        // appended after the column list.
        const int where = sql.indexOf(QStringLiteral(" WHERE "), 0, Qt::CaseInsensitive);
        dump << QStringLiteral("index %1%2 on %3(%4)%5")
                    .arg(sql.startsWith(QStringLiteral("CREATE UNIQUE")) ? QStringLiteral("UNIQUE ")
                                                                         : QString(),
                        name, table, keyColumns.join(QStringLiteral(", ")),
                        where < 0 ? QString() : sql.mid(where));
    }
    const QStringList views
        = column(db, QStringLiteral("select name, sql from sqlite_master where type='view' order by name"));
    for (const QString& view : views) {
        // Taking everything after the first '|' keeps a '|' inside the view's query intact.
        const QString sql = view.section(QLatin1Char('|'), 1);
        dump << QStringLiteral("view %1: %2")
                    .arg(view.section(QLatin1Char('|'), 0, 0),
                        sql.mid(sql.indexOf(QStringLiteral(" AS ")) + 4));
    }
    const QStringList triggers = column(
        db, QStringLiteral("select name, tbl_name from sqlite_master where type='trigger' order by name"));
    for (const QString& trigger : triggers)
        dump << QStringLiteral("trigger %1 on %2")
                    .arg(trigger.section(QLatin1Char('|'), 0, 0), trigger.section(QLatin1Char('|'), 1, 1));
    return dump;
}

} // namespace test
