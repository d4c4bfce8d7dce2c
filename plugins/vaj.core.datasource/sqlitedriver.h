#pragma once

#include "util/result/result.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>

namespace vaj::datasource {

// The Qt SQL driver name of our SQLite driver: Qt's own QSQLITE driver, registered under the name
// the connection provider asks for.
inline constexpr char sqliteDriverName[] = "vaj.core.dbdriver.sqlite";
// The service id that announces the driver can be used.
inline constexpr char sqliteDriverServiceId[] = "vaj.core.SqliteDriver";

// Registers the driver under sqliteDriverName once per process; later calls only report whether
// it is there. Fails with the reason when Qt's SQLite driver plug-in cannot be found.
vaj::util::Result<> registerSqliteDriver();

// What our driver adds on every freshly opened connection, before anything reads the schema:
// the WINLOCALE collation and Unicode upper()/lower(). Fails with the reason.
vaj::util::Result<> configureOpenedConnection(QSqlDatabase& db);

// The object registered as "vaj.core.SqliteDriver"; nobody calls it, its registration is the news.
class SqliteDriverService : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
};

} // namespace vaj::datasource
