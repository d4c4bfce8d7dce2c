#pragma once

#include "model/dbconnectionprovider.h"
#include "plugins/vaj.core.datasource/dbmigration.h"
#include "vaj/core/logging/logger.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <mutex>

namespace vaj::datasource {
class WalCheckpointer;
}

namespace vaj {

// Owns the one connection of the process and hands out copies of it under one recursive lock.
// The connection is opened once and kept as a value: Qt refuses QSqlDatabase::database(name) on
// any thread but the opening one, while copies of the opened value work on every thread.
class DbConnectionProviderImpl : public QObject, public vaj::model::DbConnectionProvider
{
    Q_OBJECT
    Q_INTERFACES(vaj::model::DbConnectionProvider)
public:
    static constexpr char defaultConnectionName[] = "vaj";
    // How long the set-up of the connection waits for a database that another program holds (a
    // reader of a large write-ahead log left by a crash); later statements wait 100 ms.
    static constexpr int startupBusyWaitMs = 30000;

    // Opens nothing yet. connectionName lets tests keep several databases in one process.
    DbConnectionProviderImpl(const QString& mainDatabasePath, const QString& provisionedDatabasePath,
        vaj::core::logging::LoggerPtr logger,
        const QString& connectionName = QLatin1String(defaultConnectionName));
    ~DbConnectionProviderImpl() override;

    QSharedPointer<QSqlDatabase> connection(const char* callerTag) override;

    // Backs the database up when it is older than the newest schema, then applies the missing
    // steps in one transaction. On failure the host's fatal is called and false returned. Like the
    // set-up, it waits up to startupBusyWaitMs for a database another program writes.
    bool runMigrations(QSqlDatabase& db);
    bool runMigrations(QSqlDatabase& db, const QList<QSharedPointer<vaj::util::DbMigration>>& steps);
    // Empties the search's work tables: rows a crash left behind would collide with new query ids.
    // Waits as runMigrations does.
    bool clearSearchWorkTables(QSqlDatabase& db);

    QString mainDatabasePath() const { return m_mainDatabasePath; }
    QString provisionedDatabasePath() const { return m_provisionedDatabasePath; }
    QString connectionName() const { return m_connectionName; }
    // The backup taken before an upgrade (one is kept).
    QString backupPath() const { return m_mainDatabasePath + QStringLiteral(".bak"); }
    // Why the last set-up or migration run failed.
    QString lastError() const { return m_lastError; }

Q_SIGNALS:
    // The open connection is about to be removed (at destruction, or to set it up afresh after
    // somebody closed it). Sent under the database lock on the dropping thread: connect directly
    // and release every statement kept on the connection, or Qt reports it as still in use.
    void connectionAboutToBeDropped();

protected:
    virtual bool attachProvisioned(QSqlDatabase& db);
    virtual bool configurePragmas(QSqlDatabase& db);

private:
    bool ensureConnection();
    bool initConnection(QSqlDatabase& db);
    bool checkWritable();
    bool openMainDatabase(QSqlDatabase& db);
    bool enableWriteAheadLog(QSqlDatabase& db);
    bool backUpBeforeUpgrade(QSqlDatabase& db, int version);
    void dropConnection();
    // Hands the checkpoints of a connection that logs ahead to a thread of their own.
    void startCheckpoints();
    bool failMigrations(const QString& message);

    QString m_mainDatabasePath;
    QString m_provisionedDatabasePath;
    vaj::core::logging::LoggerPtr m_logger;
    std::recursive_mutex m_lock;
    QString m_connectionName;
    QSqlDatabase m_db; // the one opened value; handles are copies of it
    std::unique_ptr<vaj::datasource::WalCheckpointer> m_checkpointer; // while m_db logs ahead
    QString m_lastError;
    // While the connection is set up, SQLite waits this long for a database another program holds.
    struct StartupWait;
    std::unique_ptr<StartupWait> m_startupWait;
    // The same long wait for the set-up's writes after the connection is open.
    class SetUpWrites;
};

} // namespace vaj

namespace vaj::model {
using DbConnectionProviderImpl = vaj::DbConnectionProviderImpl;
}
