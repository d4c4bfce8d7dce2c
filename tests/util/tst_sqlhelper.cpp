// The SQL mapping helper on a current database: statements built from record classes, value
// conventions, row readers, the query builder, LIKE escaping, locale order and transactions.

#include "model/company.h"
#include "model/document.h"
#include "model/folder.h"
#include "model/person.h"
#include "model/syncinfo.h"
#include "model/tag.h"
#include "tests/support/testdatabase.h"
#include "util/db/util/helper.h"
#include "util/db/util/query.h"
#include "util/db/util/statementcache.h"
#include "util/db/util/transaction.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <QtTest>

using namespace vaj;
using namespace vaj::model;

// A record class whose table does not exist.
class Orphan : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("TableName", "NoSuchTable")
    Q_PROPERTY(qulonglong id MEMBER m_id)
    Q_PROPERTY(QString text MEMBER m_text)
public:
    // These two properties give the inserter columns, so it reaches the prepare step and fails
    // there on the missing table.
    qulonglong m_id = 0;
    QString m_text;
};

class tst_SqlHelper : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void inserterStatements();
    void selectStatementOfClass();
    void storedForms();
    void insertAllMatchesSingleInserts_data();
    void insertAllMatchesSingleInserts();
    void readObjectNulls();
    void readObjectColumnNames();
    void readObjectsByPrefix();
    void inserterWithoutPreparedStatement();
    void escapeLikePattern_data();
    void escapeLikePattern();
    void likeMatchesLiterally_data();
    void likeMatchesLiterally();
    void localeOrder();
    void orderByRefusesUnknownColumns_data();
    void orderByRefusesUnknownColumns();
    void limitIsNotNarrowed();
    void queryPreparesOnce();
    void queryReadsAndFailures();
    void statementCacheReuse();
    void busyReportedByQuery();
    void transactionBeginsImmediate();
    void failedBeginLeavesOuterTransaction();
    void transactionCommitFalseRollsBack();
    void inTransactionCommitFailure();
    void transactionSharesConnectionCache();
    void savepointUndoesOnlyItsOwnWork();

private:
    // Each test gets a fresh database from init, and cleanup drops it again.
    std::unique_ptr<TestDatabase> m_db;
};

void tst_SqlHelper::init()
{
    m_db.reset(new TestDatabase);
    QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
}

void tst_SqlHelper::cleanup()
{
    m_db.reset();
}

void tst_SqlHelper::inserterStatements()
{
    // The id column is left out of the column list, and each remaining property gets one
    // placeholder, in declaration order.
    QCOMPARE(helper::BaseObjectInserter(&Person::staticMetaObject).statement(),
        QStringLiteral("INSERT INTO [People] ([tagId], [firstName], [lastName], [middleName], [nickName]) "
                       "VALUES (?, ?, ?, ?, ?)"));
    // Sync records are written by an upsert of their own, never by REPLACE (which would delete
    // another row holding the same aggregate id).
    QCOMPARE(helper::BaseObjectInserter(&SyncInfo::staticMetaObject).statement(),
        QStringLiteral("INSERT INTO [SyncInfo] ([modelType], [modelId], [aggregateId], [aggregatePos], "
                       "[deleted], [isPublic]) "
                       "VALUES (?, ?, ?, ?, ?, ?)"));
    // Only sync records carry the aggregate columns.
    QVERIFY(!helper::BaseObjectInserter(&Company::staticMetaObject)
                 .statement()
                 .contains(QStringLiteral("aggregateId")));
}

void tst_SqlHelper::selectStatementOfClass()
{
    // Each column is aliased to its own name, so readObject can match the result columns back to
    // properties.
    QCOMPARE(helper::selectStatement(Folder::staticMetaObject),
        QStringLiteral(
            "select [id] as [id],[parentId] as [parentId],[name] as [name],[fullPath] as [fullPath],"
            "[deleted] as [deleted] from [Folders]"));
    QCOMPARE(helper::tableName<Folder>(), QStringLiteral("Folders"));
    // A class without a TableName class info has no table.
    QVERIFY(helper::tableName<QObject>().isEmpty());
}

void tst_SqlHelper::storedForms()
{
    Document document;
    document.setName(QStringLiteral("Ärger"));
    document.setFileName(QStringLiteral("x"));
    document.setDocumentDate(QDateTime(QDate(1969, 7, 20), QTime(20, 17, 40), Qt::UTC));
    document.setFlag(Document::red);
    document.setKeloKitStatus(Document::NotApplicable);
    // 1 << 40 is 1099511627776, which is above 32 bits, so the check below shows the id is stored
    // as a full 64-bit integer.
    document.setFolderId(QVariant(qulonglong(1) << 40));
    helper::ObjectInserter<Document> inserter(m_db->db());
    QVERIFY(inserter.insert(document));
    QVERIFY(document.id() > 0);
    const QString row = QStringLiteral(" from Documents where id=%1").arg(document.id());
    QCOMPARE(m_db->value(QStringLiteral("select typeof(documentDate)") + row).toString(),
        QStringLiteral("integer"));
    // 1969-07-20 20:17:40 UTC is 14182940 seconds before the epoch, so the stored -14182940000 is
    // milliseconds since the epoch, negative before 1970.
    QCOMPARE(m_db->value(QStringLiteral("select documentDate") + row).toLongLong(), qint64(-14182940000));
    QCOMPARE(
        m_db->value(QStringLiteral("select typeof(lastAccess)") + row).toString(), QStringLiteral("integer"));
    // Properties left unset, like author and pageCount, are written as NULL rather than as empty
    // text or zero.
    QCOMPARE(m_db->value(QStringLiteral("select typeof(author)") + row).toString(), QStringLiteral("null"));
    QCOMPARE(
        m_db->value(QStringLiteral("select typeof(pageCount)") + row).toString(), QStringLiteral("null"));
    QCOMPARE(
        m_db->value(QStringLiteral("select typeof(deletedAt)") + row).toString(), QStringLiteral("null"));
    // Enumerations are stored as their integer values.
    QCOMPARE(m_db->value(QStringLiteral("select flag") + row).toInt(), 6);
    QCOMPARE(m_db->value(QStringLiteral("select keloKitStatus") + row).toInt(), -1);
    QCOMPARE(
        m_db->value(QStringLiteral("select typeof(folderId)") + row).toString(), QStringLiteral("integer"));
    QCOMPARE(m_db->value(QStringLiteral("select folderId") + row).toLongLong(), qint64(1) << 40);

    SyncInfo info;
    info.setModelType(int(ModelType::Document));
    info.setModelId(document.id());
    info.setAggregateId(QUuid(QStringLiteral("{ABCDEF01-2345-6789-ABCD-EF0123456789}")));
    QVERIFY(helper::ObjectInserter<SyncInfo>(m_db->db()).insertConst(info));
    // The UUID is stored as lower-case text without braces, whatever the form it was parsed from.
    QCOMPARE(m_db->value(QStringLiteral("select aggregateId from SyncInfo")).toString(),
        QStringLiteral("abcdef01-2345-6789-abcd-ef0123456789"));
}

void tst_SqlHelper::insertAllMatchesSingleInserts_data()
{
    QTest::addColumn<bool>("cached");
    QTest::addColumn<int>("readAhead"); // 0 no, 1 as values, 2 as values converted for binding
    QTest::newRow("statements of their own") << false << 0;
    QTest::newRow("kept statements") << true << 0;
    QTest::newRow("kept statements, values read ahead") << true << 1;
    QTest::newRow("kept statements, values converted ahead") << true << 2;
}

// Rows inserted together hold what one-at-a-time inserts store, and each object gets the id of
// its own row, also across the split into several statements (kept ones used twice).
void tst_SqlHelper::insertAllMatchesSingleInserts()
{
    QFETCH(bool, cached);
    QFETCH(int, readAhead);
    const auto make = [](int i) {
        DocumentPtr document(new Document);
        // Texts go to SQLite in UTF-8 or, with a surrogate (paired or not), in UTF-16.
        QString name = QStringLiteral("Ärger %1").arg(i);
        // Every third document, at 1, 4, 7 and so on, gets an emoji and then a lone low surrogate,
        // which forces the UTF-16 path.
        if (i % 3 == 1)
            name += QStringLiteral("\U0001F600") + QChar(0xdc00);
        document->setName(name);
        document->setFileName(QStringLiteral("f%1").arg(i));
        document->setDocumentDate(QDateTime(QDate(1969, 7, 20), QTime(20, 17, 40), Qt::UTC).addDays(i));
        document->setFlag(Document::red);
        // Odd documents get the 64-bit folder id and even ones get no folder, so both the integer
        // and NULL forms run through the batch.
        document->setFolderId(i % 2 ? QVariant(qulonglong(1) << 40) : QVariant());
        return document;
    };
    const DocumentPtr single = make(7);
    // single is made from 7, which gets a surrogate and a folder; plain is made from 8, which gets
    // neither. Rows 7 and 8 of the batch are later compared against these two.
    QVERIFY(helper::ObjectInserter<Document>(m_db->db()).insert(*single));
    const DocumentPtr plain = make(8);
    QVERIFY(helper::ObjectInserter<Document>(m_db->db()).insert(*plain));
    QList<DocumentPtr> documents;
    for (int i = 0; i < 2500; ++i)
        documents.append(make(i));
    helper::StatementCache cache(m_db->db());
    helper::StatementCache* statements = cached ? &cache : nullptr;
    // With cached false the inserter and insertAll get a null cache and prepare their statements
    // themselves.
    helper::ObjectInserter<Document> inserter(m_db->db(), statements);
    const QList<DocumentPtr> first = documents.mid(0, 1100);
    // The first 1100 documents go in one call; the other 1400 go in a second call with the same
    // inserter, so any kept statements are used twice.
    QVERIFY(inserter.insertAll(m_db->db(), statements, first));
    const QList<DocumentPtr> rest = documents.mid(1100);
    // The rows are read even when readAhead is 0, but they are passed on only in modes 1 and 2: as
    // they are, or converted by boundValues for binding.
    const QVector<QVariant> rows = inserter.readRows(rest);
    if (readAhead == 2)
        QVERIFY(inserter.insertAll(m_db->db(), statements, rest, helper::boundValues(rows)));
    else
        QVERIFY(inserter.insertAll(m_db->db(), statements, rest, readAhead ? &rows : nullptr));
    // The samples cover both calls and one pair of neighbours. Each id must be above single's id,
    // which was inserted first, and each id must fetch its own file name, which proves ids were
    // not shifted between objects.
    for (int i : { 0, 7, 1184, 1185, 2499 }) {
        QVERIFY(documents[i]->id() > single->id());
        QCOMPARE(
            m_db->value(QStringLiteral("select fileName from Documents where id=%1").arg(documents[i]->id()))
                .toString(),
            documents[i]->fileName());
    }
    // typeof shows the storage class and hex(name) shows the exact bytes, so a difference in
    // encoding or NULL handling between batch and single inserts would change the string.
    const QString columns = QStringLiteral(
        "select group_concat(typeof(documentDate) || typeof(folderId) || typeof(author) || documentDate || "
        "'/' || ifnull(folderId, '') || flag || hex(name), ';') from Documents where id=%1");
    QCOMPARE(m_db->value(columns.arg(documents[7]->id())), m_db->value(columns.arg(single->id())));
    QCOMPARE(m_db->value(columns.arg(documents[8]->id())), m_db->value(columns.arg(plain->id())));
    // 2500 batch rows plus single and plain make 2502.
    QCOMPARE(m_db->value(QStringLiteral("select count(*) from Documents")).toInt(), 2502);
}

void tst_SqlHelper::readObjectNulls()
{
    QVERIFY(
        m_db->exec(QStringLiteral("insert into Documents (name, fileName, documentDate, folderId, pageCount) "
                                  "values ('n', 'f', NULL, NULL, NULL)")));
    QSqlQuery query(m_db->db());
    QVERIFY(query.exec(helper::selectStatement(Document::staticMetaObject)));
    QVERIFY(query.next());
    Document document;
    // Non-null values are set first, so the checks below prove that NULL columns overwrite them
    // rather than being skipped.
    document.setDocumentDate(QDateTime::currentDateTimeUtc());
    document.setFolderId(5);
    document.setAuthor(QStringLiteral("kept?"));
    helper::readObject(query.record(), document);
    QVERIFY(document.documentDate().isNull());
    // The same rule holds for pageCount: an invalid QVariant, not zero.
    QVERIFY(!document.folderId().isValid()); // NULL is "no folder", not a null string
    QVERIFY(!document.pageCount().isValid());
    // An author column that is present but NULL clears the earlier text to a null string.
    QVERIFY(document.author().isNull());
    QCOMPARE(document.name(), QStringLiteral("n"));

    // A column the record lacks leaves its property alone.
    QSqlQuery partial(m_db->db());
    QVERIFY(partial.exec(QStringLiteral("select name from Documents")));
    QVERIFY(partial.next());
    Document other;
    other.setAuthor(QStringLiteral("kept"));
    helper::readObject(partial.record(), other);
    QCOMPARE(other.author(), QStringLiteral("kept"));
}

void tst_SqlHelper::readObjectColumnNames()
{
    // Names match regardless of case; of two columns with one name the first is read.
    QSqlQuery query(m_db->db());
    // Both NAME and name match the name property, and the earlier one, 'first', wins. Author
    // matches author in a different case.
    QVERIFY(query.exec(QStringLiteral("select 'first' as [NAME], 'second' as [name], 'A' as [Author]")));
    QVERIFY(query.next());
    Document document;
    helper::readObject(query.record(), document);
    QCOMPARE(document.name(), QStringLiteral("first"));
    QCOMPARE(document.author(), QStringLiteral("A"));
}

void tst_SqlHelper::readObjectsByPrefix()
{
    QSqlQuery query(m_db->db());
    QVERIFY(query.exec(QStringLiteral("select 'T' as [tag/name], 'D' as [derived/displayName], 'X' as [tag], "
                                      "'Y' as [derived/unknown], 7 as [derived/id]")));
    QVERIFY(query.next());
    Company company;
    // Columns are split at the slash: tag/ columns fill the company's tag through Tag's
    // meta-object, and derived/ columns fill the company itself.
    QList<helper::ObjectReader> readers { helper::ObjectReader(
                                              QStringLiteral("tag"), company.tag(), Tag::staticMetaObject),
        helper::ObjectReader(QStringLiteral("derived"), company) };
    helper::readObjects(query.record(), readers);
    QCOMPARE(company.tag().name(), QStringLiteral("T"));
    QCOMPARE(company.displayName(), QStringLiteral("D"));
    // derived/id fills the company id. The bare tag column and derived/unknown match no property
    // and are passed over.
    QCOMPARE(company.id(), 7ull);
    // No tag/id column exists, so the tag id stays 0.
    QCOMPARE(company.tag().id(), 0ull);
}

void tst_SqlHelper::inserterWithoutPreparedStatement()
{
    // Preparing fails because NoSuchTable does not exist; the inserter logs this critical message,
    // which the test expects.
    QTest::ignoreMessage(QtCriticalMsg,
        QRegularExpression(QStringLiteral("^Could not prepare statement: INSERT INTO \\[NoSuchTable\\]")));
    helper::ObjectInserter<Orphan> inserter(m_db->db());
    Orphan orphan;
    QVERIFY(!inserter.insert(orphan));
    // A prepare error is not a lock conflict, so wasBusy stays false.
    QVERIFY(!inserter.wasBusy());
}

void tst_SqlHelper::escapeLikePattern_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    // The pattern is wrapped in % on both sides, and each %, _ and backslash in the text gets a
    // backslash before it: 50%_a\b becomes %50\%\_a\\b%.
    QTest::newRow("all specials") << R"(50%_a\b)"
                                  << R"(%50\%\_a\\b%)";
    QTest::newRow("empty") << ""
                           << "%%";
    QTest::newRow("plain") << "abc"
                           << "%abc%";
}

void tst_SqlHelper::escapeLikePattern()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QCOMPARE(helper::escapeLikePattern(text), pattern);
}

void tst_SqlHelper::likeMatchesLiterally_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("found");
    // Each search sits next to a near miss in the inserted names, such as 500 off or axb, that the
    // wildcard would match if it were not escaped; only the literal name may come back.
    QTest::newRow("percent") << "50%" << QStringList { QStringLiteral("50% off") };
    QTest::newRow("underscore") << "a_b" << QStringList { QStringLiteral("a_b") };
    QTest::newRow("backslash") << R"(c\d)" << QStringList { QStringLiteral(R"(c\d)") };
    // mü upper-cases to MÜ, which matches Müller but not Muller, so case is folded while the
    // accent still counts.
    QTest::newRow("non-ASCII, any case") << "mü" << QStringList { QStringLiteral("Müller") };
}

void tst_SqlHelper::likeMatchesLiterally()
{
    QFETCH(QString, search);
    QFETCH(QStringList, found);
    for (const char* name : { "50% off", "500 off", "a_b", "axb", R"(c\d)", "cxd", "Müller", "Muller" })
        QVERIFY(
            m_db->exec(QStringLiteral("insert into Tags (name) values ('%1')").arg(QString::fromUtf8(name))));
    helper::Query query(m_db->db(), QStringLiteral("select name from Tags"));
    query.where(helper::likeCondition(QStringLiteral("Tags"), QStringLiteral("name")));
    // The column is upper-cased by the condition; the caller upper-cases the pattern.
    query.bind(helper::escapeLikePattern(search).toUpper());
    QStringList names;
    // forEachRow calls the lambda once per row. The two strings identify the query and its table.
    QVERIFY(query.forEachRow(QStringLiteral("like"), QStringLiteral("Tags"),
        [&names](const QSqlQuery& row) { names << row.value(0).toString(); }));
    QCOMPARE(names, found);
}

void tst_SqlHelper::localeOrder()
{
    // Digit runs compare as numbers, so file2 comes before file10; the result is -1, 0 or 1.
    QCOMPARE(helper::localeCompare(QStringLiteral("file2"), QStringLiteral("file10")), -1);
    // Case and umlaut are ignored here, so Ärger and arger compare equal.
    QCOMPARE(helper::localeCompare(QStringLiteral("Ärger"), QStringLiteral("arger")), 0);
    const QString a = QStringLiteral("b"), b = QStringLiteral("Ä");
    // This overload takes explicit lengths and raw character pointers; b sorts after Ä, giving 1.
    QCOMPARE(helper::localeCompare(QString(), a.size(), a.constData(), b.size(), b.constData()), 1);

    for (const char* name : { "Zebra", "b", "Ärger", "apfel", "File10", "File2" })
        QVERIFY(
            m_db->exec(QStringLiteral("insert into Tags (name) values ('%1')").arg(QString::fromUtf8(name))));
    QSqlQuery query(m_db->db());
    QVERIFY(query.exec(QStringLiteral("select name from Tags order by name"))); // column collation WINLOCALE
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    // The same collation on the column gives a case- and accent-insensitive order with numeric
    // digits: apfel and Ärger before b, and File2 before File10.
    QCOMPARE(names, (QStringList { "apfel", "Ärger", "b", "File2", "File10", "Zebra" }));
}

void tst_SqlHelper::orderByRefusesUnknownColumns_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("known") << "[Documents].[name]" << true;
    // Anything beyond a bracketed table and column of a known table is refused. The injected,
    // expression, unknown and bare forms all fail.
    QTest::newRow("injected") << "[Documents].[name]; DELETE FROM Documents" << false;
    QTest::newRow("expression") << "[Documents].[name] DESC, (select 1)" << false;
    QTest::newRow("unknown table") << "[Nope].[name]" << false;
    QTest::newRow("unknown column") << "[Documents].[nope]" << false;
    QTest::newRow("bare") << "name" << false;
}

void tst_SqlHelper::orderByRefusesUnknownColumns()
{
    QFETCH(QString, column);
    QFETCH(bool, accepted);
    QVERIFY(
        m_db->exec(QStringLiteral("insert into Documents (name, fileName) values ('b', 'f'), ('a', 'f')")));
    if (!accepted)
        QTest::ignoreMessage(
            QtCriticalMsg, QRegularExpression(QStringLiteral("^Query::orderBy: refused column")));
    helper::Query query(m_db->db(), QStringLiteral("select name from Documents"));
    // With false the two rows come back a then b.
    query.orderBy(column, false);
    QStringList names;
    const auto read = query.forEachRow(QStringLiteral("order"), QStringLiteral("Documents"),
        [&names](const QSqlQuery& row) { names << row.value(0).toString(); });
    // A refused column makes the whole query fail instead of running without the order.
    QCOMPARE(bool(read), accepted);
    // Both rows are still there, so the injected DELETE never ran.
    QCOMPARE(m_db->value(QStringLiteral("select count(*) from Documents")).toInt(), 2);
    if (accepted)
        QCOMPARE(names, (QStringList { QStringLiteral("a"), QStringLiteral("b") }));
}

void tst_SqlHelper::limitIsNotNarrowed()
{
    // The recursive query fills n with 1 to 70001, which is one row more than the limit.
    QVERIFY(m_db->exec(
        QStringLiteral("create temp table n as with recursive c(x) as (select 1 union all select x + 1 "
                       "from c where x < 70001) select x from c")));
    helper::Query query(m_db->db(), QStringLiteral("select x from n where x > ?"));
    query.limit(70000).bind(0); // the count binds after every other value
    // 70000 is above 65535, so a limit cut to 16 bits would return a different count, and a
    // dropped limit would return 70001.
    QCOMPARE(query.count(), 70000);
}

void tst_SqlHelper::queryPreparesOnce()
{
    QVERIFY(m_db->exec(QStringLiteral("insert into Documents (name, fileName) values ('a', 'f')")));
    helper::Query query(m_db->db(), QStringLiteral("select count(*) from Documents where id > ?"));
    query.bind(0);
    QVERIFY(query.exec());
    QVERIFY(query.exec());
    QVERIFY(query.exec());
    // One prepared statement ran three times (separate ones would show a single run each).
    QCOMPARE(m_db->runsOfStatement(QStringLiteral("select count(*) from Documents where id >")), 3);
}

void tst_SqlHelper::queryReadsAndFailures()
{
    QVERIFY(
        m_db->exec(QStringLiteral("insert into Folders (name, fullPath) values ('a', '/a'), ('b', '/b')")));
    helper::Query folders(m_db->db(), helper::selectStatement(Folder::staticMetaObject));
    // list builds one Folder per row through readObject and returns them in a Result.
    const auto read = folders.list<Folder>(QStringLiteral("test"));
    QVERIFY(read);
    const QList<FolderPtr>& list = *read;
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(1)->fullPath(), QStringLiteral("/b"));
    // A NULL parentId reads as an invalid QVariant.
    QVERIFY(!list.at(0)->parentId().isValid());

    const auto none = helper::Query(m_db->db(), QStringLiteral("select id from Folders where id = -1"))
                          .value(QStringLiteral("x"));
    QVERIFY(none);
    // No row gives an empty optional inside a successful Result, so "no row" and "NULL value" stay
    // apart.
    QVERIFY(!none->has_value());
    const auto null = helper::Query(m_db->db(), QStringLiteral("select parentId from Folders where id = 1"))
                          .value(QStringLiteral("x"));
    QVERIFY(null && null->has_value());
    QVERIFY(!null->value().isValid()); // NULL is no value, not a null string

    QTest::ignoreMessage(QtCriticalMsg,
        QRegularExpression(
            QStringLiteral("^Query::getSingleValue: Error for Query::count: .*no such table")));
    // count logs the prepare error and returns 0 instead of failing.
    QCOMPARE(helper::Query(m_db->db(), QStringLiteral("select nonsense from nowhere")).count(), 0);
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^context: .*no such table")));
    const auto failed
        = helper::Query(m_db->db(), QStringLiteral("delete from nowhere")).run(QStringLiteral("context"));
    QVERIFY(!failed);
    // run prefixes its error text with the context it was given, and logs the same text.
    QVERIFY(failed.errorString().startsWith(QStringLiteral("context: ")));
}

void tst_SqlHelper::statementCacheReuse()
{
    helper::StatementCache cache(m_db->db());
    const QString sql = QStringLiteral("select 1");
    QSqlQuery* first = nullptr;
    {
        auto held = cache.prepared(sql);
        first = held.data();
        // A statement is handed out again only after the earlier handle is released; until then a
        // second request gets its own statement.
        auto nested = cache.prepared(sql); // in use: a separate statement
        QVERIFY(nested.data() != first);
    }
    // The handles went out of scope, so the cached statement comes back.
    QCOMPARE(cache.prepared(sql).data(), first);
}

void tst_SqlHelper::busyReportedByQuery()
{
    QSqlDatabase other = m_db->other();
    // The other connection takes the write lock and holds it with a pending insert.
    QVERIFY(TestDatabase::exec(other, QStringLiteral("BEGIN IMMEDIATE")));
    QVERIFY(TestDatabase::exec(other, QStringLiteral("insert into PublicAggregateQueue values ('held')")));
    int calls = 0;
    helper::Query write(
        m_db->db(), QStringLiteral("insert into Tags (name) values (?)"), [&calls] { ++calls; });
    write.bind(QStringLiteral("blocked"));
    const auto blocked = write.exec();
    QVERIFY(!blocked);
    QVERIFY(helper::isBusyFailure(blocked));
    // The busy attempt called the callback exactly once.
    QCOMPARE(calls, 1);
    QVERIFY(TestDatabase::exec(other, QStringLiteral("ROLLBACK")));
    // The same query, with its value still bound, succeeds once the lock is released.
    QVERIFY(write.exec());
}

void tst_SqlHelper::transactionBeginsImmediate()
{
    QSqlDatabase other = m_db->other();
    QVERIFY(TestDatabase::exec(other, QStringLiteral("BEGIN IMMEDIATE")));
    {
        // The write lock is taken at BEGIN, so a busy database shows there, before any work.
        helper::Transaction transaction(m_db->db());
        QVERIFY(!transaction.isActive());
        // Neither of the two test transactions ever becomes active here, so ROLLBACK on the other
        // connection is the only cleanup.
        QVERIFY(helper::isBusy(transaction.lastError()));
    }
    QVERIFY(TestDatabase::exec(other, QStringLiteral("ROLLBACK")));
}

void tst_SqlHelper::failedBeginLeavesOuterTransaction()
{
    QVERIFY(m_db->exec(QStringLiteral("BEGIN")));
    QVERIFY(m_db->exec(QStringLiteral("insert into Tags (name) values ('outer')")));
    {
        helper::Transaction inner(m_db->db());
        // SQLite refuses BEGIN inside an open transaction, so the guard starts inactive with an
        // error.
        QVERIFY(!inner.isActive());
        QVERIFY(inner.lastError().isValid());
    } // must not roll back the outer transaction
    QVERIFY(m_db->exec(QStringLiteral("COMMIT")));
    // Had the inner guard's destructor rolled back, the outer row would be gone and COMMIT would
    // fail.
    QCOMPARE(m_db->value(QStringLiteral("select count(*) from Tags where name='outer'")).toInt(), 1);
}

void tst_SqlHelper::transactionCommitFalseRollsBack()
{
    {
        helper::Transaction transaction(m_db->db());
        QVERIFY(m_db->exec(QStringLiteral("insert into Tags (name) values ('gone')")));
        // commit(false) rolls back and returns false.
        QVERIFY(!transaction.commit(false));
    }
    QCOMPARE(m_db->value(QStringLiteral("select count(*) from Tags")).toInt(), 0);
    // An empty function gives false, and no transaction is begun.
    QVERIFY(!helper::inTransaction(m_db->db(), {}));
}

void tst_SqlHelper::inTransactionCommitFailure()
{
    // A deferred foreign key left broken fails the COMMIT.
    const bool ok = helper::inTransaction(m_db->db(), [](QSqlDatabase& db) {
        // The second insert names document 999, which does not exist, and it is accepted at insert
        // time.
        return TestDatabase::exec(db, QStringLiteral("insert into Tags (name) values ('t')"))
            && TestDatabase::exec(db,
                QStringLiteral("insert into DocumentData (documentId, key, value) values (999, 'k', 'v')"));
    });
    QVERIFY(!ok);
    QCOMPARE(m_db->value(QStringLiteral("select count(*) from Tags")).toInt(), 0);
    // Autocommit back at 1 means no transaction was left open after the failed COMMIT.
    QCOMPARE(sqlite3_get_autocommit(m_db->native()), 1);
}

void tst_SqlHelper::transactionSharesConnectionCache()
{
    helper::StatementCache cache(m_db->db());
    // A failing COMMIT through the kept statement still leaves the rollback to the guard, and
    // the kept statements work for the next transaction.
    {
        // Passing the cache makes BEGIN and COMMIT go through its kept statements.
        helper::Transaction transaction(m_db->db(), helper::Transaction::Mode::Immediate, &cache);
        QVERIFY(transaction.isActive());
        QVERIFY(m_db->exec(
            QStringLiteral("insert into DocumentData (documentId, key, value) values (999, 'k', 'v')")));
        // The deferred key makes COMMIT fail, and the guard's destructor then rolls back.
        QVERIFY(!transaction.commit());
    }
    QCOMPARE(sqlite3_get_autocommit(m_db->native()), 1);
    {
        helper::Transaction transaction(m_db->db(), helper::Transaction::Mode::Immediate, &cache);
        QVERIFY(m_db->exec(QStringLiteral("insert into Tags (name) values ('kept')")));
        QVERIFY(transaction.commit());
    }
    QCOMPARE(m_db->value(QStringLiteral("select count(*) from Tags")).toInt(), 1);
    // BEGIN and COMMIT came from the cache: the same statement objects are handed out again.
    QSqlQuery* begin = cache.prepared(QStringLiteral("BEGIN IMMEDIATE")).data();
    // The BEGIN IMMEDIATE statement is free again after use, so the cache returns the same object.
    QCOMPARE(cache.prepared(QStringLiteral("BEGIN IMMEDIATE")).data(), begin);

    QSqlDatabase other = m_db->other();
    QVERIFY(TestDatabase::exec(other, QStringLiteral("BEGIN IMMEDIATE")));
    {
        helper::Transaction transaction(m_db->db(), helper::Transaction::Mode::Immediate, &cache);
        QVERIFY(!transaction.isActive());
        // Immediate mode through the cache still reports the lock conflict at BEGIN.
        QVERIFY(helper::isBusy(transaction.lastError()));
    }
    QVERIFY(TestDatabase::exec(other, QStringLiteral("ROLLBACK")));
}

void tst_SqlHelper::savepointUndoesOnlyItsOwnWork()
{
    // The savepoints below nest inside this one outer transaction.
    helper::Transaction transaction(m_db->db());
    QVERIFY(m_db->exec(QStringLiteral("insert into Tags (name) values ('outer')")));
    {
        helper::Savepoint step(m_db->db(), "step");
        QVERIFY(step.isActive());
        QVERIFY(m_db->exec(QStringLiteral("insert into Tags (name) values ('undone')")));
        // release(false) rolls back to the savepoint and returns false, undoing only 'undone'.
        QVERIFY(!step.release(false));
    }
    {
        helper::Savepoint step(m_db->db(), "step");
        // Leaving the scope without release rolls this work back too.
        QVERIFY(m_db->exec(QStringLiteral("insert into Tags (name) values ('dropped at scope end')")));
    }
    {
        helper::Savepoint step(m_db->db(), "step");
        QVERIFY(m_db->exec(QStringLiteral("insert into Tags (name) values ('kept')")));
        // release(true) keeps 'kept' in the outer transaction.
        QVERIFY(step.release(true));
    }
    QVERIFY(transaction.commit());
    QCOMPARE(
        m_db->value(QStringLiteral("select group_concat(name, ',') from (select name from Tags order by id)"))
            .toString(),
        QStringLiteral("outer,kept"));
    // The commit closed the transaction; the nested savepoints left nothing open.
    QCOMPARE(sqlite3_get_autocommit(m_db->native()), 1);
}

QTEST_GUILESS_MAIN(tst_SqlHelper)
#include "tst_sqlhelper.moc"
