#pragma once

// A vaj instance's own database changed while it is stopped (or before its first start), as the
// running program would change it. Users link vajdatasource and Qt5::Sql.
#include "plugins/vaj.core.datasource/databasesetup.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

namespace vaj::test {

// The folder at path watched, as connecting it would; false with *error when it cannot be added.
inline bool addRootFolder(const QString& dataFolder, const QString& path, QString* error)
{
    const QString connection = QStringLiteral("stopped-instance-root");
    bool ok = false;
    {
        const auto setup = vaj::datasource::openDatabase(dataFolder, connection);
        if (!setup) {
            *error = setup.errorString();
            return false;
        }
        auto handle = setup.value()->connection("test");
        QSqlQuery insert(*handle);
        ok = insert.prepare(QStringLiteral("INSERT INTO [Folders] ([name], [fullPath]) VALUES (?, ?)"));
        insert.addBindValue(QFileInfo(path).fileName());
        insert.addBindValue(path);
        ok = ok && insert.exec();
        if (!ok)
            *error = insert.lastError().text();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

} // namespace vaj::test
