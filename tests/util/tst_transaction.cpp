/*
 * Checks the Transaction guard on a temporary SQLite file. The guard begins on construction,
 * commit(true) ends it, and anything left uncommitted is rolled back when the guard goes. A
 * deferred foreign key on child makes one commit fail on purpose. A transaction begun by hand
 * shows that a failed begin touches nothing. A second connection "b" shows that the guard takes
 * the write lock at once and reports a busy begin.
 */
#include "tests/support/sqlstatements.h"
#include "util/db/util/transaction.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using vaj::helper::Transaction;

class tst_Transaction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void commitKeepsWork();
    void destructionRollsBack();
    void commitFalseDoesNotCommit();
    void failedBeginLeavesOuterTransactionAlone();
    void failedCommitRollsBack();
    void writeLockTakenAtBegin();
    void busyBeginIsReported();

private:
    QSqlDatabase open(const QString& name);
    // Returns the number of child rows, or -1 when the query fails, so a failure cannot pass for
    // an empty table.
    int rows(QSqlDatabase db);

    QTemporaryDir m_dir;
    QSqlDatabase m_db;
};

QSqlDatabase tst_Transaction::open(const QString& name)
{
    return test::openWithoutBusyWait(name, m_dir.filePath(QStringLiteral("t.sqlite")));
}

int tst_Transaction::rows(QSqlDatabase db)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("select count(*) from child")) && query.next() ? query.value(0).toInt()
                                                                                    : -1;
}

void tst_Transaction::init()
{
    QFile::remove(m_dir.filePath(QStringLiteral("t.sqlite")));
    m_db = open(QStringLiteral("a"));
    QVERIFY(test::exec(m_db, QStringLiteral("PRAGMA foreign_keys = ON")));
    QVERIFY(test::exec(m_db, QStringLiteral("create table parent(id integer primary key)")));
    QVERIFY(test::exec(m_db,
        QStringLiteral("create table child(id integer primary key, parentId integer "
                       "references parent(id) deferrable initially deferred)")));
}

void tst_Transaction::cleanup()
{
    // Only the handle is dropped before removeDatabase; each "b" connection is a local that is
    // already gone by then.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("a"));
    QSqlDatabase::removeDatabase(QStringLiteral("b"));
}

void tst_Transaction::commitKeepsWork()
{
    {
        Transaction transaction(m_db);
        QVERIFY(transaction.isActive());
        QVERIFY(test::exec(m_db, QStringLiteral("insert into child(id) values (1)")));
        QVERIFY(transaction.commit(true));
        QVERIFY(!transaction.isActive());
        QCOMPARE(transaction.lastError().type(), QSqlError::NoError);
    }
    QCOMPARE(rows(m_db), 1);
}

void tst_Transaction::destructionRollsBack()
{
    {
        Transaction transaction(m_db);
        QVERIFY(test::exec(m_db, QStringLiteral("insert into child(id) values (1)")));
    }
    QCOMPARE(rows(m_db), 0);
}

void tst_Transaction::commitFalseDoesNotCommit()
{
    {
        Transaction transaction(m_db);
        QVERIFY(test::exec(m_db, QStringLiteral("insert into child(id) values (1)")));
        // commit(false) commits nothing and leaves the guard active, so its destructor rolls the
        // insert back.
        QVERIFY(!transaction.commit(false));
        QVERIFY(transaction.isActive());
    }
    QCOMPARE(rows(m_db), 0);
}

void tst_Transaction::failedBeginLeavesOuterTransactionAlone()
{
    // SQLite refuses BEGIN inside an open transaction, so the guard below fails to begin.
    QVERIFY(test::exec(m_db, QStringLiteral("BEGIN")));
    QVERIFY(test::exec(m_db, QStringLiteral("insert into child(id) values (1)")));
    {
        Transaction nested(m_db);
        QVERIFY(!nested.isActive());
        QVERIFY(nested.lastError().type() != QSqlError::NoError);
        // Committing a guard that began nothing must not commit the outer transaction either.
        QVERIFY(!nested.commit(true));
    }
    QVERIFY(test::exec(m_db, QStringLiteral("insert into child(id) values (2)")));
    QVERIFY(test::exec(m_db, QStringLiteral("COMMIT")));
    // Both inserts surviving the outer COMMIT show that the failed guard's destructor did not roll
    // back the outer work.
    QCOMPARE(rows(m_db), 2);
}

void tst_Transaction::failedCommitRollsBack()
{
    {
        Transaction transaction(m_db);
        // No parent 99 exists, yet the insert passes because the key is checked only at commit.
        QVERIFY(test::exec(m_db, QStringLiteral("insert into child(id, parentId) values (1, 99)")));
        QVERIFY(!transaction.commit(true)); // deferred foreign key fails at COMMIT
        QVERIFY(transaction.lastError().type() != QSqlError::NoError);
    }
    QCOMPARE(rows(m_db), 0);
    // The connection is usable again: no transaction left open.
    QVERIFY(test::exec(m_db, QStringLiteral("BEGIN")));
    QVERIFY(test::exec(m_db, QStringLiteral("ROLLBACK")));
}

void tst_Transaction::writeLockTakenAtBegin()
{
    QSqlDatabase other = open(QStringLiteral("b"));
    Transaction transaction(m_db);
    QVERIFY(transaction.isActive());
    // The other connection cannot start writing before this guard has written anything.
    QSqlQuery query(other);
    QVERIFY(!query.exec(QStringLiteral("BEGIN IMMEDIATE")));
    // Native code 5 is SQLite's busy result.
    QCOMPARE(query.lastError().nativeErrorCode(), QStringLiteral("5"));
}

void tst_Transaction::busyBeginIsReported()
{
    QSqlDatabase other = open(QStringLiteral("b"));
    // "b" takes the write lock first, so the guard's begin on "a" must fail as busy.
    QVERIFY(test::exec(other, QStringLiteral("BEGIN IMMEDIATE")));
    {
        Transaction transaction(m_db);
        QVERIFY(!transaction.isActive());
        QCOMPARE(transaction.lastError().nativeErrorCode(), QStringLiteral("5"));
    }
    // The other connection's transaction is untouched.
    QVERIFY(test::exec(other, QStringLiteral("insert into child(id) values (7)")));
    QVERIFY(test::exec(other, QStringLiteral("COMMIT")));
    // A count of 1 read through "a" shows that "b" committed its row.
    QCOMPARE(rows(m_db), 1);
}

QTEST_GUILESS_MAIN(tst_Transaction)
#include "tst_transaction.moc"
