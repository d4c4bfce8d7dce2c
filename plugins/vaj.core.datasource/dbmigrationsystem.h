#pragma once

#include "plugins/vaj.core.datasource/dbmigration.h"

#include <QList>
#include <QSharedPointer>
#include <QSqlDatabase>
#include <QString>

namespace vaj::util {

// Brings a database to the newest schema. The schema version is the number of rows of [Version];
// each applied step adds one. Made for one run; the caller owns the transaction.
class DbMigrationSystem
{
public:
    explicit DbMigrationSystem(QSqlDatabase db);

    void addMigration(QSharedPointer<DbMigration> migration);
    int migrationCount() const { return m_migrations.size(); }

    // Applies the missing steps. A database newer than the last known step is refused: an older
    // build must not write a schema it does not know. On false, lastError() says why.
    bool applyMigrationsIfNeeded();
    // The version; creates [Version] (version 0) when missing. -1 on an error.
    int currentVersion();
    // The version without creating anything: 0 when [Version] is missing, -1 on an error.
    int storedVersion();
    bool insertVersion(const DbMigration& migration);

    QString lastError() const { return m_lastError; }

private:
    bool fail(const QString& message);
    int countVersionRows();

    QList<QSharedPointer<DbMigration>> m_migrations;
    QSqlDatabase m_db;
    QString m_lastError;
};

} // namespace vaj::util
