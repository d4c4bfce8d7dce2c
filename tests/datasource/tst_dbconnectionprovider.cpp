/*
 * Tests DbConnectionProviderImpl against real SQLite files in a fresh temporary folder: each test
 * builds a provider over a main file and a provisioned file, asks it for shared handles, and
 * checks the set-up it performs, the lock a handle holds for its thread, and the log lines and
 * lastError text it leaves behind. init registers the driver, except before driverMissing, and
 * writes a provisioned file with two Companies rows. cleanup checks that no connection named "vaj"
 * outlives a test, so every provider must be destroyed inside its test. Worker takes a handle on a
 * second thread and signals through a semaphore, which lets a test see whether the lock blocks it.
 */
#include "plugins/vaj.core.datasource/dbconnectionproviderimpl.h"
#include "plugins/vaj.core.datasource/sqlitedriver.h"
#include "testsupport.h"

#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using test::single;

namespace {

// Counts the set-up steps, to show they run once per connection.
class CountingProvider : public vaj::DbConnectionProviderImpl
{
public:
    using vaj::DbConnectionProviderImpl::DbConnectionProviderImpl;
    // Bumped before the base call on each set-up; setUpRunsOnce expects 1 after four handles from
    // one provider.
    int attaches = 0;
    int pragmas = 0;

protected:
    // Delegates to the base after counting, so the set-up itself is unchanged and only the number
    // of calls is observed.
    bool attachProvisioned(QSqlDatabase& db) override
    {
        ++attaches;
        return vaj::DbConnectionProviderImpl::attachProvisioned(db);
    }
    bool configurePragmas(QSqlDatabase& db) override
    {
        ++pragmas;
        return vaj::DbConnectionProviderImpl::configurePragmas(db);
    }
};

// Takes a handle on its own thread and reports when it has one.
class Worker
{
public:
    // The thread starts at once and captures the provider by reference, so the provider must
    // outlive the Worker; the destructor waits for the thread before either goes away.
    explicit Worker(vaj::model::DbConnectionProvider& provider)
    {
        m_thread.reset(QThread::create([this, &provider] {
            // Blocks while another thread holds the provider's lock; the tag "Worker" is what
            // otherThreadWaitsForTheLock later finds in the log as "by Worker".
            auto db = provider.connection("Worker");
            if (db) {
                // Reading the attached table shows that the handle this thread got is fully set
                // up, not only open.
                QString result = single(*db, QStringLiteral("select count(*) from [provisioned].[Companies]"))
                                     .toString();
                {
                    std::lock_guard<std::mutex> lock(m_resultLock);
                    m_result = std::move(result);
                }
                // Needs a [work] table made by the test beforehand; its result is not checked, and
                // otherThreadWaitsForTheLock counts the row afterwards.
                test::exec(*db, QStringLiteral("insert into [work]([x]) values (1)"));
            }
            // Released whether or not a handle came back, so obtained() only means that
            // connection() returned; the handle itself is dropped just after, when the lambda
            // ends.
            m_obtained.release();
        }));
        m_thread->start();
    }
    ~Worker()
    {
        // Waiting first keeps the thread from touching the semaphore or the result after they are
        // destroyed.
        m_thread->wait();
        std::lock_guard<std::mutex> lock(m_resultLock);
        m_result.clear();
    }
    // A timeout of 0 checks without waiting; a failed try leaves the count untouched for a later
    // call.
    bool obtained(int timeoutMs) { return m_obtained.tryAcquire(1, timeoutMs); }
    QString result() const
    {
        std::lock_guard<std::mutex> lock(m_resultLock);
        return m_result;
    }

private:
    std::unique_ptr<QThread> m_thread;
    // Starts at zero, so tryAcquire succeeds only after the thread's single release.
    QSemaphore m_obtained;
    // A standard lock, which ThreadSanitizer sees; Qt's semaphore only says when.
    mutable std::mutex m_resultLock;
    QString m_result;
};

} // namespace

class tst_DbConnectionProvider : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void driverMissing();
    void init();
    void cleanup();
    void setUpRunsOnce();
    void nestedHandlesOnOneThread();
    void otherThreadWaitsForTheLock();
    void setUpWaitsForADatabaseAnotherProgramHolds();
    void setUpWritesWaitForADatabaseAnotherProgramWrites();
    void weakPointerDoesNotKeepTheLock();
    void quoteInProvisionedPath();
    void failedAttachRemovesConnection();
    void journalModeNotConfirmed();
    void closedConnectionIsSetUpAgain();
    void destructionRemovesConnection();
    void largeWritesReachTheDatabaseFile();
    void openErrorsNameTheMainDatabase_data();
    void openErrorsNameTheMainDatabase();

private:
    void makeProvisioned(const QString& path);
    QString path(const QString& name) const { return m_dir->filePath(name); }

    // Replaced in init and reset in cleanup, which deletes every file a test wrote.
    std::unique_ptr<QTemporaryDir> m_dir;
    QSharedPointer<test::RecordingLogger> m_logger;
};

// Uses the stock QSQLITE driver under its own connection name, so it neither needs the custom
// driver nor meets the provider's "vaj" connection.
void tst_DbConnectionProvider::makeProvisioned(const QString& file)
{
    {
        // The inner block ends the QSqlDatabase copy before removeDatabase, which Qt otherwise
        // reports as a connection still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QVERIFY(test::exec(db, QStringLiteral("create table [Companies]([aggregateId] text, [name] text)")));
        QVERIFY(test::exec(db, QStringLiteral("insert into [Companies] values ('a', 'A'), ('b', 'B')")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("maker"));
}

void tst_DbConnectionProvider::driverMissing()
{
    // Runs first: our driver is not registered yet in this process.
    auto logger = m_logger;
    vaj::DbConnectionProviderImpl provider(path("vaj.sqlite"), path("provisioned.sqlite"), logger);
    // Both calls fail and each logs separately: a failure is not remembered, the set-up is tried
    // again on the next call.
    QVERIFY(!provider.connection("first"));
    QVERIFY(!provider.connection("second"));
    QCOMPARE(logger->matching("ERROR DB is not valid").size(), 2);
    QCOMPARE(logger->matching("ERROR Cannot init db connection").size(), 2);
    QCOMPARE(logger->matching("db.connectionName: vaj; db.driverName: vaj.core.dbdriver.sqlite").size(), 2);
    // The failed set-up leaves no "vaj" connection registered in Qt's list.
    QVERIFY(!QSqlDatabase::contains("vaj"));
    // The lock is free again: another thread gets its answer at once.
    Worker worker(provider);
    // The worker's call returns (with no handle) within the timeout, which shows the failing calls
    // released the lock.
    QVERIFY(worker.obtained(5000));

    // The same provider succeeds once the driver exists, without being rebuilt.
    QVERIFY(vaj::datasource::registerSqliteDriver());
    auto db = provider.connection("third");
    QVERIFY(db);
    QVERIFY(db->isOpen());
}

void tst_DbConnectionProvider::init()
{
    // Qt Test calls init before every test function, so driverMissing is excluded by name and
    // keeps the process free of the driver.
    if (qstrcmp(QTest::currentTestFunction(), "driverMissing") != 0)
        QVERIFY(vaj::datasource::registerSqliteDriver());
    m_dir = std::make_unique<QTemporaryDir>();
    m_logger = QSharedPointer<test::RecordingLogger>::create();
    makeProvisioned(path("provisioned.sqlite"));
}

void tst_DbConnectionProvider::cleanup()
{
    // A provider still alive here would leave its connection behind and fail this check for the
    // test that just ran.
    QVERIFY(!QSqlDatabase::contains("vaj"));
    m_dir.reset();
}

void tst_DbConnectionProvider::setUpRunsOnce()
{
    CountingProvider provider(path("vaj.sqlite"), path("provisioned.sqlite"), m_logger);
    // Each handle is dropped at the end of its iteration, so the loop takes and releases the lock
    // three times.
    for (int i = 0; i < 3; ++i) {
        auto db = provider.connection("setUpRunsOnce");
        QVERIFY(db);
        QCOMPARE(db->connectionName(), QStringLiteral("vaj"));
        QCOMPARE(db->driverName(), QStringLiteral("vaj.core.dbdriver.sqlite"));
    }
    QCOMPARE(provider.attaches, 1);
    QCOMPARE(provider.pragmas, 1);

    auto db = provider.connection("setUpRunsOnce");
    QCOMPARE(single(*db, "PRAGMA journal_mode").toString(), QStringLiteral("wal"));
    QCOMPARE(single(*db, "PRAGMA main.synchronous").toInt(), 1); // NORMAL: safe under WAL
    QCOMPARE(single(*db, "PRAGMA foreign_keys").toInt(), 1);
    QCOMPARE(single(*db, "PRAGMA recursive_triggers").toInt(), 1);
    // Statements wait 100 ms for a lock another program holds; the set-up waits longer, as the
    // tests below show.
    QCOMPARE(single(*db, "PRAGMA busy_timeout").toInt(), 100);
    QCOMPARE(single(*db, "select count(*) from [provisioned].[Companies]").toInt(), 2);
    QCOMPARE(single(*db, QString::fromUtf8("select upper('ä') || lower('Ö')")).toString(),
        QString::fromUtf8("Äö"));
    // Compares digits as numbers: 'File2' sorts before 'File10', whereas a byte comparison would
    // put '1' before '2'.
    QCOMPARE(single(*db, "select 'File2' < 'File10' collate WINLOCALE").toInt(), 1);
    // One log line per call of connection(): three in the loop plus the one above make four.
    QCOMPARE(m_logger->matching("setUpRunsOnce tries to obtain the DB lock").size(), 4);
    QCOMPARE(m_logger->matching("Wait for lock took").size(), 4);
    QCOMPARE(m_logger->matching("Db (setUpRunsOnce) was exclusively locked").size(), 3);
    QVERIFY(m_logger->matching("WARN").isEmpty());
}

// A thread that already holds the lock gets further handles at once; each handle holds one level,
// and the lock is free only when the last is dropped.
void tst_DbConnectionProvider::nestedHandlesOnOneThread()
{
    vaj::DbConnectionProviderImpl provider(path("vaj.sqlite"), path("provisioned.sqlite"), m_logger);
    auto outer = provider.connection("outer");
    QVERIFY(test::exec(*outer, "create table [work]([x])"));
    auto inner = provider.connection("inner"); // passes at once on the holding thread
    QVERIFY(inner);
    // Started while both handles are alive, so its connection() call has to wait.
    Worker worker(provider);
    inner.reset();
    // 200 ms is long enough for a free lock to be taken; the worker still waiting shows the outer
    // level holds.
    QVERIFY(!worker.obtained(200)); // the outer handle still holds one level
    outer.reset();
    QVERIFY(worker.obtained(5000));
}

void tst_DbConnectionProvider::otherThreadWaitsForTheLock()
{
    vaj::DbConnectionProviderImpl provider(path("vaj.sqlite"), path("provisioned.sqlite"), m_logger);
    auto db = provider.connection("ui");
    QVERIFY(test::exec(*db, "create table [work]([x])"));
    // A copy of the shared pointer is the same handle, not a new level, so only dropping both
    // frees the lock.
    auto copy = db; // copies share the one lock level
    {
        Worker worker(provider);
        db.reset();
        // Dropping one of the two copies is not enough: the worker is still blocked after 300 ms.
        QVERIFY(!worker.obtained(300));
        copy.reset();
        QVERIFY(worker.obtained(5000));
        // The worker's count of "2" is the two provisioned rows makeProvisioned wrote.
        QCOMPARE(worker.result(), QStringLiteral("2")); // a working handle, attachment included
    }
    const QStringList waits = m_logger->matching("by Worker");
    QCOMPARE(waits.size(), 1);
    // The sixth space-separated word of the worker's log line is read as the time it waited.
    const int waited = waits.first().section(QLatin1Char(' '), 5, 5).toInt();
    // How long depends on when the worker thread got to run; that it waited at all is the point.
    QVERIFY2(waited > 0, qPrintable(waits.first()));
    // Taken again after the worker is gone; the one row the worker inserted is visible.
    db = provider.connection("ui");
    QCOMPARE(single(*db, "select count(*) from [work]").toInt(), 1);
}

// After a crash another program may read the database for seconds; the start waits for it (and
// says so) instead of giving up after the 100 ms that statements wait.
void tst_DbConnectionProvider::setUpWaitsForADatabaseAnotherProgramHolds()
{
    sqlite3* other = nullptr;
    // A raw sqlite3 connection, outside Qt and the provider, plays the other program.
    QCOMPARE(sqlite3_open(QFile::encodeName(path("vaj.sqlite")).constData(), &other), SQLITE_OK);
    const auto closeOther = qScopeGuard([&] { sqlite3_close(other); });
    // The table is committed before the exclusive transaction begins; the open transaction then
    // blocks every other connection until the rollback.
    QCOMPARE(sqlite3_exec(other, "create table [work]([x]); begin exclusive; insert into [work] values (0)",
                 nullptr, nullptr, nullptr),
        SQLITE_OK);

    vaj::DbConnectionProviderImpl provider(path("vaj.sqlite"), path("provisioned.sqlite"), m_logger);
    {
        Worker worker(provider);
        // Polls the log for up to 20 s until the set-up says it is waiting for the other program.
        QTRY_COMPARE_WITH_TIMEOUT(
            m_logger->matching("is in use by another program: waiting up to 30 s").size(), 1, 20000);
        // A 0 ms try: the worker has not returned while the other program holds the database.
        QVERIFY(!worker.obtained(0));
        QCOMPARE(sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr), SQLITE_OK);
        // Up to 30 s, matching the wait the set-up announces.
        QVERIFY(worker.obtained(30000));
        QCOMPARE(worker.result(), QStringLiteral("2"));
    }
    QVERIFY(m_logger->matching("ERROR").isEmpty());
    // Later statements wait the short time again.
    QCOMPARE(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        auto db = provider.connection("later");
        QVERIFY(db);
        QElapsedTimer timer;
        timer.start();
        // The insert fails on the busy database instead of waiting as the set-up did.
        QVERIFY(!test::exec(*db, "insert into [work] values (2)"));
        // A loose bound below the set-up's 30 s: only a short statement timeout finishes this
        // fast.
        QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
    }
    QCOMPARE(sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr), SQLITE_OK);
}

// Another program may be writing the database as the program starts (a backup, a tool): the
// schema update and the emptying of the work tables wait for it as the set-up does, instead of
// ending the start with "database is locked" after 100 ms.
void tst_DbConnectionProvider::setUpWritesWaitForADatabaseAnotherProgramWrites()
{
    {
        // A first start creates and migrates the database and closes it, so the file is already in
        // WAL mode before the other program opens it.
        vaj::DbConnectionProviderImpl earlier(path("vaj.sqlite"), path("provisioned.sqlite"), m_logger);
        auto db = earlier.connection("earlier start");
        QVERIFY(db);
        QVERIFY(earlier.runMigrations(*db));
    }
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path("vaj.sqlite")).constData(), &other), SQLITE_OK);
    const auto closeOther = qScopeGuard([&] { sqlite3_close(other); });
    // The database logs ahead by now, so the set-up's reads pass and only its writes meet the lock.
    QCOMPARE(sqlite3_exec(other, "begin immediate", nullptr, nullptr, nullptr), SQLITE_OK);

    vaj::DbConnectionProviderImpl provider(path("vaj.sqlite"), path("provisioned.sqlite"), m_logger);
    // -1 while the start runs, then 1 on success or 0 on any failure, read from the test thread.
    std::atomic<int> started { -1 };
    std::unique_ptr<QThread> start(QThread::create([&] {
        auto db = provider.connection("start");
        // The chain stops at the first failing call, so 1 means the handle, the migrations and the
        // emptying of the work tables all succeeded.
        started = db && provider.runMigrations(*db) && provider.clearSearchWorkTables(*db) ? 1 : 0;
    }));
    start->start();
    // Also when a check fails: the start ends once the other program is done.
    const auto endStart = qScopeGuard([&] {
        sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
        start->wait();
    });
    QTRY_COMPARE_WITH_TIMEOUT(
        m_logger->matching("is in use by another program: waiting up to 30 s").size(), 1, 20000);
    // Still -1 while the other program's transaction is open: the start is waiting, not failed.
    QCOMPARE(started.load(), -1);
    QCOMPARE(sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr), SQLITE_OK);
    QVERIFY(start->wait(30000));
    QCOMPARE(started.load(), 1);
    QVERIFY(m_logger->matching("ERROR").isEmpty());
    // Later statements wait the short time again.
    auto db = provider.connection("later");
    // After the start, the connection's busy timeout is back at 100 ms.
    QCOMPARE(single(*db, "PRAGMA busy_timeout").toInt(), 100);
}

void tst_DbConnectionProvider::weakPointerDoesNotKeepTheLock()
{
    vaj::DbConnectionProviderImpl provider(path("vaj.sqlite"), path("provisioned.sqlite"), m_logger);
    QWeakPointer<QSqlDatabase> weak;
    {
        auto db = provider.connection("weak");
        QVERIFY(test::exec(*db, "create table [work]([x])"));
        // A weak pointer does not count as a handle, so the lock is free once the strong one goes
        // out of scope.
        weak = db;
    }
    Worker worker(provider);
    QVERIFY(worker.obtained(5000));
}

void tst_DbConnectionProvider::quoteInProvisionedPath()
{
    // A single quote in the folder name, which the provisioned path passes through on its way to
    // the attach.
    QVERIFY(QDir(m_dir->path()).mkdir("it's here"));
    makeProvisioned(path("it's here/provisioned.sqlite"));
    vaj::DbConnectionProviderImpl provider(
        path("vaj.sqlite"), path("it's here/provisioned.sqlite"), m_logger);
    auto db = provider.connection("quote");
    QVERIFY(db);
    QCOMPARE(single(*db, "select count(*) from [provisioned].[Companies]").toInt(), 2);
}

void tst_DbConnectionProvider::failedAttachRemovesConnection()
{
    // The folder of the provisioned file does not exist, so SQLite cannot create the file and the
    // attach fails.
    vaj::DbConnectionProviderImpl provider(path("vaj.sqlite"), path("missing/folder/p.sqlite"), m_logger);
    QVERIFY(!provider.connection("attach"));
    QCOMPARE(m_logger->matching("ERROR Error while attaching the database").size(), 1);
    QCOMPARE(m_logger->matching("ERROR Cannot attach db").size(), 1);
    QCOMPARE(m_logger->matching("ERROR Cannot init db connection").size(), 1);
    // A failed attach removes the connection as a failed open does, so the next call starts from
    // scratch.
    QVERIFY(!QSqlDatabase::contains("vaj"));
    QVERIFY(provider.lastError().contains("attaching"));
}

void tst_DbConnectionProvider::journalModeNotConfirmed()
{
    // SQLite's in-memory database cannot switch to WAL, so the mode it reports back stays memory.
    vaj::DbConnectionProviderImpl provider(QStringLiteral(":memory:"), path("provisioned.sqlite"), m_logger);
    auto db = provider.connection("memory");
    QVERIFY(db); // handed out in the mode SQLite reports
    QCOMPARE(m_logger->matching("WARN Cannot set main.journal_mode (current mode 'memory')").size(), 1);
    // With WAL not confirmed, synchronous stays at FULL (2) instead of the NORMAL (1) used under
    // WAL.
    QCOMPARE(single(*db, "PRAGMA main.synchronous").toInt(), 2); // FULL stays without WAL
}

void tst_DbConnectionProvider::closedConnectionIsSetUpAgain()
{
    vaj::DbConnectionProviderImpl provider(path("vaj.sqlite"), path("provisioned.sqlite"), m_logger);
    // The temporary handle is dropped at the end of this statement, leaving the connection closed
    // but registered.
    provider.connection("close")->close();
    auto db = provider.connection("again");
    QVERIFY(db && db->isOpen());
    QCOMPARE(single(*db, "select count(*) from [provisioned].[Companies]").toInt(), 2);
    QCOMPARE(single(*db, "PRAGMA foreign_keys").toInt(), 1);
    QCOMPARE(single(*db, QString::fromUtf8("select upper('ü')")).toString(), QString::fromUtf8("Ü"));
}

void tst_DbConnectionProvider::destructionRemovesConnection()
{
    {
        vaj::DbConnectionProviderImpl provider(path("vaj.sqlite"), path("provisioned.sqlite"), m_logger);
        QVERIFY(provider.connection("destroy"));
        // The connection stays registered while the provider lives, even with no handle left.
        QVERIFY(QSqlDatabase::contains("vaj"));
    }
    QVERIFY(!QSqlDatabase::contains("vaj"));
}

void tst_DbConnectionProvider::largeWritesReachTheDatabaseFile()
{
    // Each write logs some 2,000 pages, past the point where the log is copied into the file;
    // also after the connection was closed by somebody and set up again.
    const QString main = path("vaj.sqlite");
    // Generates 2,000 rows of 4,000 zero bytes each, about 8,000,000 bytes per write.
    const QString write
        = QStringLiteral("WITH RECURSIVE [n]([i]) AS (SELECT 1 UNION ALL SELECT [i] + 1 FROM [n] "
                         "WHERE [i] < 2000) INSERT INTO [big] SELECT zeroblob(4000) FROM [n]");
    {
        vaj::DbConnectionProviderImpl provider(main, path("provisioned.sqlite"), m_logger);
        QVERIFY(test::exec(*provider.connection("create"), "CREATE TABLE [big]([x] BLOB)"));
        for (int round = 1; round <= 2; ++round) {
            QVERIFY(test::exec(*provider.connection("write"), write));
            // Polled: round 1 needs at least 8,000,000 bytes in the main file, round 2 at least
            // 16,000,000, so the log must have been copied into it.
            QTRY_VERIFY(QFileInfo(main).size() >= round * 2000 * 4000);
            // Only after round 1, so the second write runs on a connection set up again.
            if (round == 1)
                provider.connection("close")->close();
        }
        // Two rounds of 2,000 rows each give 4,000.
        QCOMPARE(single(*provider.connection("count"), "SELECT count(*) FROM [big]").toInt(), 4000);
    }
    // The last connection to close removes the log.
    QVERIFY(!QFileInfo::exists(main + "-wal"));
}

void tst_DbConnectionProvider::openErrorsNameTheMainDatabase_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("expected");
    // Each row names a damage and the text lastError must contain for it.
    QTest::newRow("garbage") << "garbage"
                             << "Cannot open the database";
    QTest::newRow("truncated") << "truncated"
                               << "Cannot open the database";
    QTest::newRow("read-only file") << "read-only file"
                                    << "The database";
    QTest::newRow("read-only folder") << "read-only folder"
                                      << "The folder of the database";
}

void tst_DbConnectionProvider::openErrorsNameTheMainDatabase()
{
    QFETCH(QString, damage);
    QFETCH(QString, expected);
    const QString main = path("vaj.sqlite");
    // 4,096 bytes of 'x' do not form a SQLite header.
    if (damage == "garbage") {
        QFile file(main);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    } else if (damage == "truncated") {
        // A real database cut to 50 bytes, shorter than SQLite's 100-byte file header.
        QVERIFY(QFile::copy(path("provisioned.sqlite"), main));
        QVERIFY(QFile::resize(main, 50));
    } else {
        {
            // The fourth argument names the connection, so this provider does not clash with the
            // "vaj" one below.
            vaj::DbConnectionProviderImpl maker(main, path("provisioned.sqlite"), m_logger, "maker");
            QVERIFY(maker.connection("make"));
        }
        // Removing the side files leaves the main file alone, so the permissions below decide the
        // outcome.
        QFile::remove(main + "-wal");
        QFile::remove(main + "-shm");
        // 0555 forbids creating files in the folder; 0777 leaves the folder writable and only the
        // file read-only.
        QVERIFY(
            ::chmod(QFile::encodeName(m_dir->path()).constData(), damage == "read-only folder" ? 0555 : 0777)
            == 0);
        QVERIFY(::chmod(QFile::encodeName(main).constData(), 0444) == 0);
        QVERIFY(::chmod(QFile::encodeName(path("provisioned.sqlite")).constData(), 0444) == 0);
    }
    // Modes bind root only through another effective user.
    const bool asRoot = ::geteuid() == 0;
    // Root ignores permission bits, so the read-only cases switch to another effective user.
    if (asRoot && damage.startsWith("read-only"))
        QVERIFY(::seteuid(65534) == 0);
    bool opened = false;
    QString error;
    {
        vaj::DbConnectionProviderImpl provider(main, path("provisioned.sqlite"), m_logger);
        opened = !provider.connection("open").isNull();
        error = provider.lastError();
    }
    if (asRoot && damage.startsWith("read-only"))
        QVERIFY(::seteuid(0) == 0);
    ::chmod(QFile::encodeName(m_dir->path()).constData(), 0700);
    QVERIFY(!opened);
    // The message names the main file and its kind of failure, never the provisioned file.
    QVERIFY2(error.contains(expected) && error.contains(main) && !error.contains("provisioned"),
        qPrintable(error));
    // Nothing SQLite would leave behind read-only.
    QVERIFY(!QFileInfo::exists(main + "-wal"));
    QVERIFY(!QFileInfo::exists(main + "-shm"));
}

QTEST_GUILESS_MAIN(tst_DbConnectionProvider)
#include "tst_dbconnectionprovider.moc"
