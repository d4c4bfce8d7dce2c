#include "plugins/vaj.core.datasource/dbconnectionproviderimpl.h"

#include "plugins/vaj.core.datasource/connectionqueries.h"
#include "plugins/vaj.core.datasource/dbmigrationsystem.h"
#include "plugins/vaj.core.datasource/fatal.h"
#include "plugins/vaj.core.datasource/migrations.h"
#include "plugins/vaj.core.datasource/sqlitedriver.h"
#include "plugins/vaj.core.datasource/walcheckpointer.h"
#include "util/db/util/helper.h"
#include "util/db/util/transaction.h"
#include "vaj/core/logging/logstream.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QThread>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace vaj {

namespace queries = vaj::datasource::queries;

namespace {

// One level of the database lock, held until the last copy of a handle goes.
class DbLockHolder
{
public:
    DbLockHolder(std::recursive_mutex& lock, const char* callerTag, QSharedPointer<QElapsedTimer> holdTimer,
        vaj::core::logging::LoggerPtr logger)
        : m_lock(lock)
        , m_callerTag(callerTag)
        , m_holdTimer(std::move(holdTimer))
        , m_logger(std::move(logger))
    {
    }
    ~DbLockHolder()
    {
        m_lock.unlock();
        VAJ_LOG(m_logger, Trace) << QStringLiteral("Db (%1) was exclusively locked %2 msec")
                                        .arg(QLatin1String(m_callerTag ? m_callerTag : ""))
                                        .arg(m_holdTimer->elapsed());
    }

private:
    std::recursive_mutex& m_lock;
    const char* m_callerTag;
    QSharedPointer<QElapsedTimer> m_holdTimer;
    vaj::core::logging::LoggerPtr m_logger;
};

// The busy time-out that every statement gets once the connection is set up.
constexpr int busyTimeoutMs = 100;

} // namespace

// SQLite's busy handler during the set-up: waits up to startupBusyWaitMs for each lock and says
// once in the log that it waits, since a start held up for seconds must not look like a hang.
struct DbConnectionProviderImpl::StartupWait
{
    vaj::core::logging::LoggerPtr logger;
    QString path;
    QElapsedTimer waited;
    bool told = false;

    static int handler(void* context, int attempts)
    {
        auto* wait = static_cast<StartupWait*>(context);
        if (attempts == 0)
            wait->waited.start();
        const qint64 elapsed = wait->waited.elapsed();
        if (elapsed >= startupBusyWaitMs)
            return 0;
        if (!wait->told && elapsed >= busyTimeoutMs) {
            wait->told = true;
            VAJ_LOG(wait->logger, Warn)
                << QStringLiteral("The database %1 is in use by another program: waiting up to %2 s for it")
                       .arg(wait->path)
                       .arg(startupBusyWaitMs / 1000);
        }
        sqlite3_sleep(attempts < 10 ? 1 : 10);
        return 1;
    }
};

// The schema update and the emptying of the work tables are part of the start: another program
// that writes the database just then (a backup, a tool) must not end the start with "database is
// locked" after the 100 ms that later statements wait.
class DbConnectionProviderImpl::SetUpWrites
{
public:
    SetUpWrites(QSqlDatabase& db, StartupWait* wait)
        : m_native(wait && db.isOpen() ? helper::sqliteHandle(db) : nullptr)
    {
        if (!m_native)
            return;
        wait->told = false;
        sqlite3_busy_handler(m_native, &StartupWait::handler, wait);
    }
    ~SetUpWrites()
    {
        if (m_native)
            sqlite3_busy_timeout(m_native, busyTimeoutMs);
    }
    SetUpWrites(const SetUpWrites&) = delete;
    SetUpWrites& operator=(const SetUpWrites&) = delete;

private:
    sqlite3* m_native;
};

DbConnectionProviderImpl::DbConnectionProviderImpl(const QString& mainDatabasePath,
    const QString& provisionedDatabasePath, vaj::core::logging::LoggerPtr logger,
    const QString& connectionName)
    : m_mainDatabasePath(mainDatabasePath)
    , m_provisionedDatabasePath(provisionedDatabasePath)
    , m_logger(std::move(logger))
    , m_connectionName(connectionName)
{
}

DbConnectionProviderImpl::~DbConnectionProviderImpl()
{
    if (!m_db.isValid())
        return;
    m_lock.lock();
    dropConnection();
    m_lock.unlock();
}

QSharedPointer<QSqlDatabase> DbConnectionProviderImpl::connection(const char* callerTag)
{
    QElapsedTimer waitTimer;
    waitTimer.start();
    auto holdTimer = QSharedPointer<QElapsedTimer>::create();
    const QLatin1String tag(callerTag ? callerTag : "");
    VAJ_LOG(m_logger, Trace) << QStringLiteral("%1 tries to obtain the DB lock").arg(tag);

    m_lock.lock();
    auto holder = QSharedPointer<DbLockHolder>::create(m_lock, callerTag, holdTimer, m_logger);
    VAJ_LOG(m_logger, Trace)
        << QStringLiteral("Wait for lock took %1 msec by %2").arg(waitTimer.elapsed()).arg(tag);
    holdTimer->start();

    if (!ensureConnection())
        return {};
    // The deleter drops the value first, then the lock level; it clears the holder itself so a
    // weak pointer keeping the deleter alive cannot keep the lock. A mutex is released by the
    // thread that locked it, so the last copy must go on the thread that took the handle.
    QThread* const owner = QThread::currentThread();
    return QSharedPointer<QSqlDatabase>(new QSqlDatabase(m_db), [holder, owner](QSqlDatabase* db) mutable {
        Q_ASSERT_X(QThread::currentThread() == owner, "dbconnectionproviderimpl.cpp",
            "a database handle must be released on the thread that obtained it");
        Q_UNUSED(owner)
        delete db;
        holder.reset();
    });
}

bool DbConnectionProviderImpl::ensureConnection()
{
    if (m_db.isValid() && m_db.isOpen())
        return true;
    // A connection somebody closed would reopen without the attachment and pragmas: start afresh.
    dropConnection();

    QSqlDatabase db
        = QSqlDatabase::addDatabase(QLatin1String(vaj::datasource::sqliteDriverName), m_connectionName);
    const bool initialised = initConnection(db);
    // From now on statements wait the short time again (the connection keeps its handler).
    if (sqlite3* native = db.isOpen() ? helper::sqliteHandle(db) : nullptr)
        sqlite3_busy_timeout(native, busyTimeoutMs);
    if (initialised) {
        m_db = db;
        m_lastError.clear();
        startCheckpoints();
        return true;
    }
    VAJ_LOG(m_logger, Error) << "Cannot init db connection";
    VAJ_LOG(m_logger, Error) << QStringLiteral(
        "db.databaseName: %1; db.connectionName: %2; db.driverName: %3")
                                    .arg(db.databaseName(), db.connectionName(), db.driverName());
    if (m_lastError.isEmpty())
        m_lastError = QStringLiteral("Cannot init db connection");
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
    return false;
}

void DbConnectionProviderImpl::startCheckpoints()
{
    if (!queries::isWriteAheadLogged(m_db))
        return;
    auto checkpointer = std::make_unique<datasource::WalCheckpointer>(QFile::encodeName(m_mainDatabasePath));
    if (!checkpointer->isOpen()) {
        VAJ_LOG(m_logger, Warn) << "Cannot open a second connection for checkpoints: they run in the commits";
        return;
    }
    checkpointer->attach(helper::sqliteHandle(m_db));
    m_checkpointer = std::move(checkpointer);
}

void DbConnectionProviderImpl::dropConnection()
{
    if (m_checkpointer) {
        // Gone before the connection closes, so the last close can still remove the log.
        m_checkpointer->release(m_db.isValid() && m_db.isOpen() ? helper::sqliteHandle(m_db) : nullptr);
        m_checkpointer.reset();
    }
    if (!m_db.isValid() && !QSqlDatabase::contains(m_connectionName))
        return;
    if (m_db.isValid())
        emit connectionAboutToBeDropped();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool DbConnectionProviderImpl::initConnection(QSqlDatabase& db)
{
    if (!db.isValid()) {
        m_lastError = QStringLiteral("The SQLite driver %1 is not available")
                          .arg(QLatin1String(vaj::datasource::sqliteDriverName));
        VAJ_LOG(m_logger, Error) << "DB is not valid";
        return false;
    }
    if (!openMainDatabase(db)) {
        VAJ_LOG(m_logger, Error) << "Cannot open main db";
        return false;
    }
    if (!attachProvisioned(db)) {
        VAJ_LOG(m_logger, Error) << "Cannot attach db";
        return false;
    }
    if (!configurePragmas(db)) {
        VAJ_LOG(m_logger, Error) << "Cannot configure via pragma";
        return false;
    }
    return true;
}

bool DbConnectionProviderImpl::checkWritable()
{
    // Checked before SQLite opens anything: a read-only database would fail every write, and
    // SQLite would leave its -wal and -shm files behind read-only, so that the next start fails
    // even after the user mended the mode.
    if (m_mainDatabasePath == QLatin1String(":memory:"))
        return true;
    const QFileInfo file(m_mainDatabasePath);
    const QByteArray folder = QFile::encodeName(file.absolutePath());
    const QByteArray path = QFile::encodeName(file.absoluteFilePath());
    QString problem;
    if (::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        problem
            = QStringLiteral("The folder of the database %1 is not writable").arg(file.absoluteFilePath());
    else if (file.exists() && ::faccessat(AT_FDCWD, path.constData(), R_OK | W_OK, AT_EACCESS) != 0)
        problem = QStringLiteral("The database %1 is not writable").arg(file.absoluteFilePath());
    if (problem.isEmpty())
        return true;
    m_lastError = problem;
    VAJ_LOG(m_logger, Error) << problem;
    return false;
}

bool DbConnectionProviderImpl::openMainDatabase(QSqlDatabase& db)
{
    if (!checkWritable())
        return false;
    db.setDatabaseName(m_mainDatabasePath);
    // No shared cache: it is a process-wide switch and gains nothing with one connection.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=100"));
    if (!db.open()) {
        m_lastError = QStringLiteral("Cannot open the database %1: %2")
                          .arg(m_mainDatabasePath, db.lastError().text());
        VAJ_LOG(m_logger, Error) << QStringLiteral("Cannot open main db, msg: %1").arg(db.lastError().text());
        return false;
    }
    // Another program may hold the database a while (reading a large write-ahead log a crash left):
    // the set-up waits for it longer than statements later do.
    if (sqlite3* native = helper::sqliteHandle(db)) {
        if (!m_startupWait)
            m_startupWait = std::make_unique<StartupWait>();
        m_startupWait->logger = m_logger;
        m_startupWait->path = m_mainDatabasePath;
        m_startupWait->told = false;
        sqlite3_busy_handler(native, &StartupWait::handler, m_startupWait.get());
    }
    // The collation and case functions must exist before anything reads the schema.
    if (const auto configured = vaj::datasource::configureOpenedConnection(db); !configured) {
        const QString& error = configured.errorString();
        m_lastError = QStringLiteral("Cannot configure the database %1: %2").arg(m_mainDatabasePath, error);
        VAJ_LOG(m_logger, Error) << QStringLiteral("Cannot open main db, msg: %1").arg(error);
        db.close();
        return false;
    }
    // SQLite opens lazily: read the main database before the ATTACH does, so that garbage, a
    // truncated file or a read-only one is reported with its own name.
    if (const auto probed = queries::probeMainDatabase(db); !probed) {
        m_lastError
            = QStringLiteral("Cannot open the database %1: %2").arg(m_mainDatabasePath, probed.errorString());
        VAJ_LOG(m_logger, Error) << m_lastError;
        db.close();
        return false;
    }
    return true;
}

bool DbConnectionProviderImpl::attachProvisioned(QSqlDatabase& db)
{
    const auto attached = queries::attachProvisioned(db, m_provisionedDatabasePath);
    if (attached)
        return true;
    m_lastError = QStringLiteral("Error while attaching the database %1, %2")
                      .arg(m_provisionedDatabasePath, attached.errorString());
    VAJ_LOG(m_logger, Error) << m_lastError;
    return false;
}

bool DbConnectionProviderImpl::configurePragmas(QSqlDatabase& db)
{
    if (const auto configured = queries::configureConnection(db); !configured) {
        m_lastError
            = QStringLiteral("Error while configuring the db via pragma %1").arg(configured.errorString());
        VAJ_LOG(m_logger, Error) << m_lastError;
        return false;
    }
    // With any other journal than the write-ahead log keep synchronous FULL.
    if (!enableWriteAheadLog(db))
        return true;
    if (const auto relaxed = queries::relaxSynchronousForWriteAheadLog(db); !relaxed) {
        VAJ_LOG(m_logger, Warn)
            << QStringLiteral("Cannot set main.synchronous: %1").arg(relaxed.errorString());
    }
    return true;
}

bool DbConnectionProviderImpl::enableWriteAheadLog(QSqlDatabase& db)
{
    const auto mode = queries::requestWriteAheadLog(db);
    const bool accepted = mode && *mode == QLatin1String("wal");
    if (!accepted) {
        VAJ_LOG(m_logger, Warn) << QStringLiteral("Cannot set main.journal_mode (current mode '%1'): %2")
                                       .arg(mode ? *mode : QString(), mode.errorString());
    }
    return accepted;
}

bool DbConnectionProviderImpl::runMigrations(QSqlDatabase& db)
{
    return runMigrations(db, vaj::datasource::standardMigrations());
}

bool DbConnectionProviderImpl::runMigrations(
    QSqlDatabase& db, const QList<QSharedPointer<vaj::util::DbMigration>>& steps)
{
    const SetUpWrites wait(db, m_startupWait.get());
    vaj::util::DbMigrationSystem system(db);
    for (const auto& step : steps)
        system.addMigration(step);

    const int version = system.storedVersion();
    if (version > 0 && version < system.migrationCount() && !backUpBeforeUpgrade(db, version))
        return false;

    vaj::helper::Transaction transaction(db);
    if (!transaction.isActive())
        return failMigrations(
            QStringLiteral("Cannot begin the schema update: %1").arg(transaction.lastError().text()));
    if (!system.applyMigrationsIfNeeded())
        return failMigrations(system.lastError());
    if (!transaction.commit())
        return failMigrations(transaction.lastError().text());
    return true;
}

bool DbConnectionProviderImpl::backUpBeforeUpgrade(QSqlDatabase& db, int version)
{
    const QString backup = backupPath();
    const QString temporary = backup + QStringLiteral(".tmp");
    QFile::remove(temporary);
    if (const auto copied = queries::backUpInto(db, temporary); !copied) {
        QFile::remove(temporary);
        return failMigrations(
            QStringLiteral("Cannot back up the database before updating its schema from version %1: %2")
                .arg(version)
                .arg(copied.errorString()));
    }
    // rename() replaces the previous backup in one step: there is always one complete backup.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(backup).constData()) != 0) {
        QFile::remove(temporary);
        return failMigrations(QStringLiteral("Cannot store the database backup %1").arg(backup));
    }
    VAJ_LOG(m_logger, Info)
        << QStringLiteral("Backed up the database at schema version %1 to %2").arg(version).arg(backup);
    return true;
}

bool DbConnectionProviderImpl::failMigrations(const QString& message)
{
    m_lastError = message;
    VAJ_LOG(m_logger, Error) << message;
    vaj::datasource::fatal(message, -1);
    return false;
}

bool DbConnectionProviderImpl::clearSearchWorkTables(QSqlDatabase& db)
{
    const SetUpWrites wait(db, m_startupWait.get());
    const auto cleared = queries::clearSearchWorkTables(db);
    if (!cleared) {
        VAJ_LOG(m_logger, Warn)
            << QStringLiteral("Cannot empty the search work tables: %1").arg(cleared.errorString());
    }
    return bool(cleared);
}

} // namespace vaj
