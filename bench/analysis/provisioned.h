#pragma once

// The provisioned companies the driver hands our engine: the database a fresh data folder attaches
// beside its own, so that the engine alone does the same work as through the driver.
#include "plugins/vaj.core.datasource/databasesetup.h"

#include <QSqlQuery>
#include <QString>

namespace bench {

// The attached database's file, made in the folder; empty when none is attached, or with *error
// when the database cannot be opened.
inline QString provisionedPath(const QString& folder, QString* error)
{
    auto setup = vaj::datasource::openDatabase(folder);
    if (!setup) {
        *error = setup.errorString();
        return QString();
    }
    const auto db = setup.value()->connection("bench");
    QSqlQuery query(*db);
    query.exec(QStringLiteral("PRAGMA database_list"));
    while (query.next()) {
        if (query.value(1).toString() == QLatin1String("provisioned"))
            return query.value(2).toString();
    }
    return QString();
}

} // namespace bench
