/*
 * Tests the Statement wrapper against a real SQLite file. Each test gets an empty table t on
 * connection "a" and runs statements through Statement, sometimes through a shared StatementCache.
 * The tests check how values are stored, the kinds of result Statement returns, and the text and
 * code of failures. A second connection "b" on the same file holds locks, which makes busy
 * failures and leftover read locks visible. cleanup removes both connection names after every
 * test.
 */
#include "tests/support/sqlstatements.h"
#include "util/db/util/statement.h"
#include "util/db/util/statementcache.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>

using vaj::helper::Statement;
using vaj::helper::StatementCache;

class tst_Statement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void resultsOfEachKind();
    void failuresCarryContextAndCode_data();
    void failuresCarryContextAndCode();
    void busyIsTold();
    void noReadLockLeftBehind();

private:
    QSqlDatabase open(const QString& name);

    // One temporary folder serves every test; init deletes the database file inside it, so each
    // test starts from a fresh schema.
    QTemporaryDir m_dir;
    QSqlDatabase m_db;
};

QSqlDatabase tst_Statement::open(const QString& name)
{
    return test::openWithoutBusyWait(name, m_dir.filePath(QStringLiteral("t.sqlite")));
}

void tst_Statement::init()
{
    // Removing the file before opening gives each test an empty table whose ids start again at 1.
    QFile::remove(m_dir.filePath(QStringLiteral("t.sqlite")));
    m_db = open(QStringLiteral("a"));
    QVERIFY(test::exec(m_db, QStringLiteral("create table t(id integer primary key, v, name text unique)")));
}

void tst_Statement::cleanup()
{
    // The handle is closed and dropped before removeDatabase, which expects no QSqlDatabase still
    // to refer to the connection.
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("a"));
    QSqlDatabase::removeDatabase(QStringLiteral("b"));
}

void tst_Statement::valuesRoundTrip_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("storedType");
    QTest::addColumn<QVariant>("readBack");

    // An invalid QVariant and a null QString must both be stored as SQL NULL, while the empty
    // string below must stay a zero-length text value.
    QTest::newRow("invalid is NULL") << QVariant() << "null" << QVariant();
    QTest::newRow("null text is NULL") << QVariant(QString()) << "null" << QVariant();
    QTest::newRow("empty text stays text")
        << QVariant(QStringLiteral("")) << "text" << QVariant(QStringLiteral(""));
    QTest::newRow("int64 max") << QVariant(std::numeric_limits<qint64>::max()) << "integer"
                               << QVariant(std::numeric_limits<qint64>::max());
    QTest::newRow("int64 min") << QVariant(std::numeric_limits<qint64>::min()) << "integer"
                               << QVariant(std::numeric_limits<qint64>::min());
    // Qt's driver would bind an unsigned 64-bit value as text.
    QTest::newRow("unsigned id as integer")
        << QVariant(qulonglong(1) << 40) << "integer" << QVariant(qint64(1) << 40);
    // The explicit length of 4 keeps the bytes after the leading zero, which would otherwise end
    // the array at once.
    const QByteArray blob("\0\x01\xff"
                          "x",
        4);
    QTest::newRow("blob with zero bytes") << QVariant(blob) << "blob" << QVariant(blob);
    // U+1F600 is a surrogate pair in QString and four bytes in UTF-8, so the round trip checks
    // that neither form is split.
    QTest::newRow("text beyond the BMP")
        << QVariant(QStringLiteral("a\U0001F600b")) << "text" << QVariant(QStringLiteral("a\U0001F600b"));
}

void tst_Statement::valuesRoundTrip()
{
    QFETCH(QVariant, value);
    QFETCH(QString, storedType);
    QFETCH(QVariant, readBack);

    const auto id = Statement(m_db, QStringLiteral("insert into t(v) values(?)"))
                        .insertedId(QStringLiteral("insert"), { value });
    QVERIFY2(id, qPrintable(id.errorString()));
    // typeof() reports how SQLite actually stored the bound value, apart from how Statement reads
    // it back.
    QCOMPARE(test::single(m_db, QStringLiteral("select typeof(v) from t where id=%1").arg(*id)).toString(),
        storedType);
    const auto read = Statement(m_db, QStringLiteral("select v from t where id=?"))
                          .value(QStringLiteral("read"), { *id });
    // The outer check is the query's success; has_value then says that a row was found.
    QVERIFY(read);
    QVERIFY(read->has_value());
    // For NULL only null-ness is compared, since the variant read back for a NULL need not have
    // the expected type.
    QCOMPARE(read->value().isNull(), readBack.isNull());
    if (!readBack.isNull())
        QCOMPARE(read->value(), readBack);
}

void tst_Statement::resultsOfEachKind()
{
    StatementCache cache(m_db);
    // The second call must run the same cached statement with new values.
    Statement insert(m_db, QStringLiteral("insert into t(v, name) values(?, ?)"), &cache);
    // One statement runs again with other values.
    QVERIFY(insert.run(QStringLiteral("insert"), { 1, QStringLiteral("a") }));
    const auto second = insert.insertedId(QStringLiteral("insert"), { 2, QStringLiteral("b") });
    QVERIFY(second);
    QCOMPARE(*second, qint64(2));

    Statement update(m_db, QStringLiteral("update t set v=v+10 where v>=?"));
    // Both rows match v>=1 (v is 1 and 2), giving 2; afterwards v is 11 and 12, so v>=100 matches
    // none and gives 0.
    QCOMPARE(*update.rowsAffected(QStringLiteral("update"), { 1 }), 2);
    QCOMPARE(*update.rowsAffected(QStringLiteral("update"), { 100 }), 0);

    Statement select(m_db, QStringLiteral("select v from t where name=?"), &cache);
    // No row is a success with an empty optional, unlike a row whose column is NULL, which holds a
    // null value.
    const auto none = select.value(QStringLiteral("select"), { QStringLiteral("nobody") });
    QVERIFY(none);
    QVERIFY(!none->has_value());
    QVERIFY(
        Statement(m_db, QStringLiteral("update t set v=NULL where name='a'")).run(QStringLiteral("clear")));
    const auto null = select.value(QStringLiteral("select"), { QStringLiteral("a") });
    QVERIFY(null && null->has_value() && null->value().isNull());

    QStringList rows;
    const auto read = Statement(m_db, QStringLiteral("select name, v from t where id>? order by id desc"))
                          .forEachRow(QStringLiteral("rows"), { 0 }, [&rows](const QSqlQuery& row) {
                              rows << row.value(0).toString() + row.value(1).toString();
                          });
    QVERIFY(read);
    // Rows come by id descending: id 2 is "b" with v 12, giving "b12"; id 1 is "a" with v NULL,
    // whose empty string leaves "a".
    QCOMPARE(rows, QStringList({ QStringLiteral("b12"), QStringLiteral("a") }));
}

void tst_Statement::failuresCarryContextAndCode_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("primaryCode");

    // The missing table fails at prepare with primary code 1; the second row collides with id 1
    // inserted below, a constraint failure with code 19.
    QTest::newRow("does not prepare") << "select nothing from nowhere" << QVariantList() << 1;
    QTest::newRow("constraint") << "insert into t(id) values(?)" << QVariantList({ 1 }) << 19;
}

void tst_Statement::failuresCarryContextAndCode()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(int, primaryCode);

    QVERIFY(test::exec(m_db, QStringLiteral("insert into t(id) values(1)")));
    // Each case runs once without a cache and once with a new cache, which the QScopedPointer
    // deletes at the end of that pass; a null pointer is simply not deleted.
    for (StatementCache* cache : { static_cast<StatementCache*>(nullptr), new StatementCache(m_db) }) {
        QScopedPointer<StatementCache> owned(cache);
        const auto result = Statement(m_db, sql, cache).run(QStringLiteral("Cannot do it"), values);
        QVERIFY(!result);
        QVERIFY2(result.errorString().startsWith(QStringLiteral("Cannot do it: ")),
            qPrintable(result.errorString()));
        QVERIFY(result.errorString().size() > QStringLiteral("Cannot do it: ").size());
        // The mask keeps SQLite's primary result code in the low byte and drops the extended bits.
        QCOMPARE(result.errorCode() & 0xff, primaryCode);
        QVERIFY(!vaj::helper::isBusyFailure(result));
    }
}

void tst_Statement::busyIsTold()
{
    QSqlDatabase other = open(QStringLiteral("b"));
    // BEGIN IMMEDIATE takes the write lock on "b", so the write from "a" below must fail as busy.
    QVERIFY(test::exec(other, QStringLiteral("BEGIN IMMEDIATE")));

    const auto write = Statement(m_db, QStringLiteral("insert into t(v) values(?)"))
                           .rowsAffected(QStringLiteral("write"), { 1 });
    QVERIFY(!write);
    QVERIFY2(vaj::helper::isBusyFailure(write), qPrintable(write.errorString()));
    QVERIFY(write.errorString().startsWith(QStringLiteral("write: ")));

    // After the lock is released the same insert succeeds, showing that the failure came from the
    // lock alone.
    QVERIFY(test::exec(other, QStringLiteral("ROLLBACK")));
    QVERIFY(
        Statement(m_db, QStringLiteral("insert into t(v) values(?)")).run(QStringLiteral("write"), { 1 }));
    other.close();
}

// A select whose rows were not all read must not keep its read lock, or every writer of another
// connection stays busy until the statement goes.
void tst_Statement::noReadLockLeftBehind()
{
    QVERIFY(test::exec(m_db, QStringLiteral("insert into t(v) values(1), (2), (3)")));
    Statement select(m_db, QStringLiteral("select v from t order by id"));
    // value() reads only the first of three rows while the statement object stays alive.
    QVERIFY(select.value(QStringLiteral("first")));

    QSqlDatabase other = open(QStringLiteral("b"));
    // An exclusive lock needs every other connection to have dropped its read lock, so this fails
    // if the partial read still holds one.
    QVERIFY(test::exec(other, QStringLiteral("BEGIN EXCLUSIVE")));
    QVERIFY(test::exec(other, QStringLiteral("COMMIT")));
    other.close();
}

QTEST_GUILESS_MAIN(tst_Statement)
#include "tst_statement.moc"
