/*
 * Brings a database to the end of its list of steps, using the number of [Version] rows as the
 * index of the next step. applyMigrationsIfNeeded reads that count, refuses a database ahead of
 * the list, then for each missing step applies it, adds its row and re-reads the count to check
 * that it rose by exactly one. The class opens no transaction: the caller's transaction decides
 * what is kept.
 */
#include "plugins/vaj.core.datasource/dbmigrationsystem.h"

#include "plugins/vaj.core.datasource/connectionqueries.h"
#include "plugins/vaj.core.datasource/datasourcelog.h"

#include <QDateTime>

namespace vaj::util {

DbMigrationSystem::DbMigrationSystem(QSqlDatabase db)
    : m_db(db)
{
}

void DbMigrationSystem::addMigration(QSharedPointer<DbMigration> migration)
{
    m_migrations.append(migration);
}

bool DbMigrationSystem::applyMigrationsIfNeeded()
{
    int version = currentVersion();
    if (version < 0)
        return fail(QStringLiteral("cannot get version"));
    // For example, with 30 known steps a database at version 31 is refused here, before any step
    // runs.
    if (version > m_migrations.size()) {
        return fail(QStringLiteral(
            "The database has schema version %1, but this version of the application knows only "
            "versions up to %2. Please install the newer version of the application.")
                        .arg(version)
                        .arg(m_migrations.size()));
    }
    while (version < m_migrations.size()) {
        // Version n means the first n steps are applied, so index n is the next one: from version
        // 3 the fourth step runs and the version becomes 4.
        const QSharedPointer<DbMigration>& step = m_migrations.at(version);
        if (!step->apply(m_db))
            return fail(QStringLiteral("cannot apply revision ") + step->description());
        if (!insertVersion(*step))
            return fail(QStringLiteral("cannot insert version"));
        const int next = currentVersion();
        if (next != version + 1) {
            // Not reported here; kept as the run's error so the caller never leaves the
            // application without a database and without a word.
            m_lastError = QStringLiteral("the schema version is %1 after applying step %2")
                              .arg(next)
                              .arg(version + 1);
            return false;
        }
        version = next;
    }
    return true;
}

int DbMigrationSystem::currentVersion()
{
    if (m_db.tables().contains(QStringLiteral("Version")))
        return countVersionRows();
    // A database without [Version] counts as version 0 once the table has been created; -1 if
    // creating it fails.
    return vaj::datasource::queries::createVersionTable(m_db) ? 0 : -1;
}

int DbMigrationSystem::storedVersion()
{
    return vaj::datasource::queries::hasVersionTable(m_db) ? countVersionRows() : 0;
}

int DbMigrationSystem::countVersionRows()
{
    return vaj::datasource::queries::countVersionRows(m_db);
}

bool DbMigrationSystem::insertVersion(const DbMigration& migration)
{
    return vaj::datasource::queries::insertVersion(
        m_db, migration.description(), QDateTime::currentMSecsSinceEpoch());
}

bool DbMigrationSystem::fail(const QString& message)
{
    m_lastError = message;
    qCCritical(lcDataSource, "%s", qUtf8Printable(message));
    return false;
}

} // namespace vaj::util
