// The data-access layer on a current database.

#include "model/fileurl.h"
#include "plugins/vaj.core.domainModel/dataaccess/dataaccessimpl.h"
#include "tests/support/recordinglogger.h"
#include "tests/support/testdatabase.h"
#include "util/db/util/helper.h"
#include "util/db/util/statementcache.h"

#include <QRegularExpression>
#include <QtTest>

using namespace vaj;
using namespace vaj::model;

namespace {

// Noon UTC on the given day, shifted by msecs. For example, utc(1969, 7, 20, 123) is 1969-07-20
// 12:00:00.123 UTC.
QDateTime utc(int year, int month, int day, int msecs = 0)
{
    return QDateTime(QDate(year, month, day), QTime(12, 0), Qt::UTC).addMSecs(msecs);
}

} // namespace

// Each test gets a fresh TestDatabase and a recording logger; access() creates a new
// DataAccessImpl over that connection on every call.
class tst_DataAccess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void documentRoundTrip_data();
    void documentRoundTrip();
    void tagKindsRoundTrip();
    void documentDataFromDynamicProperties();
    void busyDatabaseIsReportedAndSticky();
    void updateKeysMustBeStoredProperties_data();
    void updateKeysMustBeStoredProperties();
    void tagKindUpdates();
    void writesToMissingRowsFail();
    void recursiveFolderIsExactSubtree();
    void storedFilesAreThoseOfTheDocuments();
    void rootsEndingInSlash_data();
    void rootsEndingInSlash();
    void folderRenameRewritesSubtreeAndUrls_data();
    void folderRenameRewritesSubtreeAndUrls();
    void documentByFullPathPrefersLiveRow();
    void blobUsageCount();
    void rewireTagMergesBindings();
    void bindingsByTagType();
    void syncInfoUpsert();
    void companyAggregateIdsInOneForm();
    void provisionedCompanies();
    void newestDeleteEvent();
    void statementsPreparedOnce();
    void folderAndBoundTagReads();

private:
    // A new object on every call, so per-object state such as isBusy starts clear. Tests that
    // check that state keep one object in a local.
    DataAccessImpl access() { return DataAccessImpl(&m_db->db(), m_logger); }
    // Returns 0 when the insert fails; otherwise returns the id that addDocument wrote back into
    // the document.
    qulonglong addDocument(
        const QString& name, const QVariant& folderId = QVariant(), const QString& hash = QString());
    qulonglong addFolder(const QString& path, const QVariant& parent = QVariant());

    std::unique_ptr<TestDatabase> m_db;
    QSharedPointer<test::RecordingLogger> m_logger;
};

void tst_DataAccess::init()
{
    m_db.reset(new TestDatabase);
    // Fails the whole test with the database's own error text if it could not be opened.
    QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
    m_logger.reset(new test::RecordingLogger);
}

void tst_DataAccess::cleanup()
{
    m_db.reset();
}

qulonglong tst_DataAccess::addDocument(const QString& name, const QVariant& folderId, const QString& hash)
{
    Document document;
    document.setName(name);
    document.setFileName(name);
    document.setFileExtension(QStringLiteral("pdf"));
    document.setFolderId(folderId);
    document.setHash(hash);
    // addDocument fills in document.id(), which is read only after the call succeeds.
    return access().addDocument(document) ? document.id() : 0;
}

qulonglong tst_DataAccess::addFolder(const QString& path, const QVariant& parent)
{
    Folder folder;
    folder.setFullPath(path);
    // The name is the text after the last slash: "/home/u/Docs" gives "Docs", while "/" and
    // "/mnt/" give an empty name.
    folder.setName(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
    folder.setParentId(parent);
    return access().addFolder(folder) ? folder.id() : 0;
}

void tst_DataAccess::documentRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QVariant>("fileSize");
    QTest::addColumn<QVariant>("folderId");
    QTest::addColumn<bool>("largeIds");
    // Rows cover null values and an empty name, sub-second times before 1970, a date near 1601,
    // 64-bit sizes and ids, and non-ASCII text including a character outside the BMP.
    QTest::newRow("nulls") << QStringLiteral("") << QDateTime() << QVariant() << QVariant() << false;
    QTest::newRow("before 1970") << QStringLiteral("Mondlandung") << utc(1969, 7, 20, 123)
                                 << QVariant(qint64(1)) << QVariant() << false;
    QTest::newRow("far before 1970") << QStringLiteral("old") << utc(1601, 1, 1) << QVariant(qint64(0))
                                     << QVariant() << false;
    // qulonglong(1) << 40 is 1099511627776, which does not fit in 32 bits; the same value is used
    // as a folder id here.
    QTest::newRow("64-bit values") << QStringLiteral("big") << utc(2200, 1, 1) << QVariant(qint64(5000000000))
                                   << QVariant(qulonglong(1) << 40) << true;
    QTest::newRow("non-ASCII") << QStringLiteral("Ärger über Öl – 日本語 😀") << utc(2024, 2, 29)
                               << QVariant(qint64(7)) << QVariant() << false;
}

void tst_DataAccess::documentRoundTrip()
{
    QFETCH(QString, name);
    QFETCH(QDateTime, date);
    QFETCH(QVariant, fileSize);
    QFETCH(QVariant, folderId);
    QFETCH(bool, largeIds);
    // A row with id 2^40 is inserted first, so the next id must be larger than 2^40, and reading
    // it back checks ids above 32 bits.
    if (largeIds)
        QVERIFY(m_db->exec(
            QStringLiteral("insert into Documents (id, name, fileName) values (1099511627776, 's', 's')")));

    Document document;
    document.setName(name);
    document.setFileName(name);
    document.setDocumentDate(date);
    document.setFileCreated(date);
    document.setDeletedAt(date);
    document.setFileSize(fileSize);
    document.setFolderId(folderId);
    document.setFlag(Document::purple);
    document.setKeloKitStatus(Document::Crash);
    // A path with a non-ASCII letter, a blank and '#', which must come back as the same URL.
    document.setBlobUrl(fileUrl(QStringLiteral("/home/ü/a b#c.pdf")));
    document.setTrashed(true);
    QVERIFY(access().addDocument(document));
    if (largeIds)
        QVERIFY(document.id() > (qulonglong(1) << 40));

    const DocumentPtr read = access().getDocumentById(document.id());
    QVERIFY(read);
    const QMetaObject& meta = Document::staticMetaObject;
    // Starts at propertyOffset so only the properties Document declares are compared, not
    // inherited ones such as objectName.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QVariant expected = property.read(&document);
        const QVariant actual = property.read(read.data());
        // Variant properties are compared by validity and integer value, not by the exact variant
        // type read back.
        if (property.userType() == QMetaType::QVariant) {
            QCOMPARE(actual.isValid(), expected.isValid());
            if (expected.isValid())
                QCOMPARE(actual.toLongLong(), expected.toLongLong());
        } else if (property.isEnumType()) {
            QCOMPARE(actual.toInt(), expected.toInt());
        } else {
            // QVERIFY2 names the property that differs.
            QVERIFY2(actual == expected, property.name());
        }
    }
    // A stored date must come back with a UTC time spec, not only as the same instant.
    if (date.isValid())
        QCOMPARE(read->documentDate().timeSpec(), Qt::UTC);

    const DocumentOnRecord view = access().getDocumentOnRecordById(document.id());
    QCOMPARE(view.id(), document.id());
    QCOMPARE(view.name(), name);
    QCOMPARE(view.fileCreated(), date);
    // An unknown id gives an empty view rather than a failure.
    QVERIFY(access().getDocumentOnRecordById(987654).isEmpty());
}

void tst_DataAccess::tagKindsRoundTrip()
{
    Person person;
    person.setName(QStringLiteral("Zoë Ünal"));
    person.setFirstName(QStringLiteral("Zoë"));
    person.setTrashedAt(utc(1960, 1, 1));
    QVERIFY(access().addPerson(person));
    QVERIFY(person.id() > 0);
    // Adding a person also creates its tag row, whose id the person records as tagId.
    QCOMPARE(person.tagId(), person.tag().id());
    const PersonPtr readPerson = access().getPersonById(person.id());
    QVERIFY(readPerson);
    QCOMPARE(readPerson->name(), person.name());
    QCOMPARE(readPerson->firstName(), person.firstName());
    QCOMPARE(readPerson->trashedAt(), person.trashedAt());
    QCOMPARE(readPerson->tag().type(), QString::fromLatin1(Tag::PersonTypeId));

    Location location;
    location.setName(QStringLiteral("Berlin Mitte"));
    location.setCity(QStringLiteral("Berlin"));
    location.setLatitude(52.52);
    QVERIFY(access().addLocation(location));
    // The lookup matches the city "Berlin", not the location's name "Berlin Mitte", as the next
    // check shows.
    const LocationPtr byName = access().getLocationByName(QStringLiteral("Berlin"));
    QVERIFY(byName);
    QCOMPARE(byName->id(), location.id());
    QCOMPARE(byName->latitude().toDouble(), 52.52);
    // A value never set reads back as an invalid variant.
    QVERIFY(!byName->population().isValid());
    QVERIFY(!access().getLocationByName(QStringLiteral("Berlin Mitte")));

    Project project;
    project.setName(QStringLiteral("Umzug"));
    QVERIFY(access().addProject(project));
    ProjectPtr duplicate;
    Project candidate;
    candidate.setName(QStringLiteral("UMZUG"));
    // "UMZUG" finds "Umzug": the duplicate check ignores case. The return value reports that the
    // lookup ran, and the out pointer carries the match.
    QVERIFY(access().findPossibleDuplicate(candidate, duplicate));
    QVERIFY(duplicate);
    QCOMPARE(duplicate->id(), project.id());

    Label label;
    label.setName(QStringLiteral("Dringend"));
    QVERIFY(access().addTag(label.tag()));
    const LabelPtr readLabel = access().getLabelById(label.id());
    QVERIFY(readLabel);
    const Tag& asTag = *readLabel;
    QCOMPARE(asTag.name(), QStringLiteral("Dringend"));
    QCOMPARE(readLabel->property("name").toString(), QStringLiteral("Dringend"));
    // Label lookup is restricted to label tags.
    QVERIFY(!access().getLabelById(person.tagId())); // a person's tag row is no label
    LabelPtr sameLabel;
    Label accented;
    accented.setName(QStringLiteral("DRÍNGEND"));
    QVERIFY(access().findPossibleDuplicate(accented, sameLabel)); // WINLOCALE equality
    QVERIFY(sameLabel);
    LabelPtr none;
    Label other;
    other.setName(QStringLiteral("Anders"));
    // True with a null result: the lookup worked and found no duplicate.
    QVERIFY(access().findPossibleDuplicate(other, none));
    QVERIFY(!none);
}

// Dynamic properties set on a document before it is added are stored as its document data. They
// are read back as strings ("2") by key, and can be changed with setDocumentData.
void tst_DataAccess::documentDataFromDynamicProperties()
{
    Document document;
    document.setName(QStringLiteral("n"));
    document.setFileName(QStringLiteral("n"));
    document.setProperty("document/content-ocr", QStringLiteral("abc"));
    document.setProperty("keloCrashCount", 2);
    QVERIFY(access().addDocument(document));
    bool ok = false;
    QCOMPARE(
        access().getDocumentData(document.id(), QStringLiteral("keloCrashCount"), ok), QStringLiteral("2"));
    QVERIFY(ok);
    // An absent key gives a null string with ok still true, so "no value" is kept apart from a
    // failed read.
    QVERIFY(access().getDocumentData(document.id(), QStringLiteral("missing"), ok).isNull());
    QVERIFY(ok);
    // The "document/content-ocr" value "abc" makes this document findable by
    // getDocumentsByContentHash("abc").
    QCOMPARE(access().getDocumentsByContentHash(QStringLiteral("abc")).size(), 1);
    QVERIFY(access().setDocumentData(document.id(), QStringLiteral("keloCrashCount"), QStringLiteral("3")));
    QCOMPARE(
        access().getDocumentData(document.id(), QStringLiteral("keloCrashCount"), ok), QStringLiteral("3"));
}

// A second connection takes the write lock and holds an uncommitted insert, so writes through this
// connection fail with "database is locked". Each DataAccessImpl that hits that error reports
// isBusy from then on.
void tst_DataAccess::busyDatabaseIsReportedAndSticky()
{
    const qulonglong id = addDocument(QStringLiteral("a"));
    QSqlDatabase other = m_db->other();
    QVERIFY(TestDatabase::exec(other, QStringLiteral("BEGIN IMMEDIATE")));
    QVERIFY(TestDatabase::exec(other, QStringLiteral("insert into PublicAggregateQueue values ('held')")));

    // Declares the critical log the failed write must produce; QTest then suppresses it and fails
    // the test if it never appears.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("database is locked")));
    DataAccessImpl attempt = access();
    Document document;
    document.setName(QStringLiteral("b"));
    document.setFileName(QStringLiteral("b"));
    QVERIFY(!attempt.addDocument(document));
    QVERIFY(attempt.isBusy());
    // Reads still work under WAL; the flag stays.
    QVERIFY(attempt.getDocumentById(id));
    QVERIFY(attempt.isBusy());
    // Prepared statements and query-builder statements report it too.
    DataAccessImpl update = access();
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("database is locked")));
    QVERIFY(!update.updateDocument(id, { { QStringLiteral("name"), QStringLiteral("c") } }));
    QVERIFY(update.isBusy());
    DataAccessImpl touch = access();
    QVERIFY(!touch.touchDocument(id));
    QVERIFY(touch.isBusy());

    QVERIFY(TestDatabase::exec(other, QStringLiteral("ROLLBACK")));
    // A later statement that succeeds must not make the attempt look sound.
    Folder folder;
    folder.setFullPath(QStringLiteral("/x"));
    folder.setName(QStringLiteral("x"));
    // The write succeeds now that the lock is released, yet the earlier failure still marks this
    // object as busy.
    QVERIFY(attempt.addFolder(folder));
    QVERIFY(attempt.isBusy());
    // A fresh attempt is sound again.
    DataAccessImpl next = access();
    QVERIFY(next.addDocument(document));
    QVERIFY(!next.isBusy());
}

void tst_DataAccess::updateKeysMustBeStoredProperties_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("accepted");
    // Only stored Document columns may be update keys. Rejected keys include text meant to close
    // the bracketed column name and write hash, a dynamic data key, a valid name followed by a NUL
    // and more text, and QObject's objectName property.
    QTest::newRow("column") << "name" << true;
    QTest::newRow("injection") << "name] = 'x', [hash" << false;
    QTest::newRow("unknown") << "nope" << false;
    QTest::newRow("dynamic data key") << "keloCrashCount" << false;
    QTest::newRow("column, then text after NUL")
        << QStringLiteral("name%1] = 'x', [hash").arg(QChar(0)) << false;
    QTest::newRow("QObject's own property") << "objectName" << false;
}

void tst_DataAccess::updateKeysMustBeStoredProperties()
{
    QFETCH(QString, key);
    QFETCH(bool, accepted);
    // The hash "h" is the witness: any key that managed to write the hash column would change it.
    const qulonglong id = addDocument(QStringLiteral("a"), QVariant(), QStringLiteral("h"));
    if (!accepted)
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Unknown property")));
    // A rejected key fails the whole update and logs "Unknown property"; "name" alone succeeds.
    QCOMPARE(access().updateDocument(id, { { key, QStringLiteral("new") } }), accepted);
    // In every row, hash must still read "h".
    QCOMPARE(m_db->value(QStringLiteral("select hash from Documents")).toString(), QStringLiteral("h"));

    // The id column and an empty property map are rejected each with its own logged message.
    QTest::ignoreMessage(QtCriticalMsg, "Updating id property not allowed: Documents");
    QVERIFY(!access().updateDocument(id, { { QStringLiteral("id"), 5 } }));
    QTest::ignoreMessage(QtCriticalMsg,
        QRegularExpression(QStringLiteral("^At least one property required to update Documents")));
    QVERIFY(!access().updateDocument(id, {}));
}

void tst_DataAccess::tagKindUpdates()
{
    Person person;
    person.setName(QStringLiteral("Old"));
    QVERIFY(access().addPerson(person));
    // A rename touches the tag row only, and is a whole update.
    QVERIFY(access().updatePerson(person.id(), { { QStringLiteral("name"), QStringLiteral("New") } }));
    QVERIFY(access().updatePerson(person.id(), { { QStringLiteral("nickName"), QStringLiteral("Nick") } }));
    QVERIFY(access().updatePerson(person.id(),
        { { QStringLiteral("lastName"), QStringLiteral("L") },
            { QStringLiteral("trashedAt"), utc(1950, 5, 5) } }));
    const PersonPtr read = access().getPersonById(person.id());
    QCOMPARE(read->name(), QStringLiteral("New"));
    QCOMPARE(read->nickName(), QStringLiteral("Nick"));
    QCOMPARE(read->lastName(), QStringLiteral("L"));
    QCOMPARE(read->trashedAt(), utc(1950, 5, 5));

    Company company;
    company.setDisplayName(QStringLiteral("ACME"));
    QVERIFY(access().addCompany(company));
    // aggregateId is not an updatable Company property; it is set through sync info instead.
    QTest::ignoreMessage(
        QtCriticalMsg, QRegularExpression(QStringLiteral("^Unknown property 'aggregateId'")));
    QVERIFY(
        !access().updateCompany(company.id(), { { QStringLiteral("aggregateId"), QStringLiteral("x") } }));
    // Updating a project id that does not exist fails.
    QVERIFY(!access().updateProject(999, { { QStringLiteral("icon"), QStringLiteral("i") } }));

    Label label;
    QVERIFY(access().addTag(label.tag()));
    // Id 0 never names a label, so the update fails.
    QVERIFY(!access().updateLabel(0, { { QStringLiteral("name"), QStringLiteral("x") } }));
    QVERIFY(access().updateLabel(label.id(), { { QStringLiteral("name"), QStringLiteral("x") } }));
    QCOMPARE(access().getLabelById(label.id())->name(), QStringLiteral("x"));
}

// Each write aimed at id 4242, which does not exist, returns false rather than succeeding with no
// row changed. The same writes on an existing document succeed.
void tst_DataAccess::writesToMissingRowsFail()
{
    const qulonglong folderId = addFolder(QStringLiteral("/f"));
    Document missing;
    missing.setId(4242);
    Folder folder;
    folder.setId(folderId);
    QVERIFY(!access().updateDocument(4242, { { QStringLiteral("name"), QStringLiteral("x") } }));
    QVERIFY(!access().touchDocument(4242));
    QVERIFY(!access().moveDocumentToFolder(missing, folder));
    QVERIFY(!access().updateFolder(4242, { { QStringLiteral("deleted"), true } }));
    QVERIFY(!access().updatePerson(4242, { { QStringLiteral("name"), QStringLiteral("x") } }));

    Document present;
    present.setId(addDocument(QStringLiteral("d")));
    QVERIFY(access().touchDocument(present.id()));
    QVERIFY(access().moveDocumentToFolder(present, folder));
    bool ok = false;
    // ok reports that the check ran; the return value says the document is now in the folder.
    QVERIFY(access().isDocumentInFolder(present, folder, ok));
    QVERIFY(ok);
}

// The folders catch loose subtree matching. "Docs2" shares the text prefix "Docs"; "docs/x"
// differs only in case; "a_b%" holds LIKE wildcards, and "axbYZ" would match '/home/u/a_b%' if
// that path were used as an unescaped pattern.
void tst_DataAccess::recursiveFolderIsExactSubtree()
{
    const qulonglong docs = addFolder(QStringLiteral("/home/u/Docs"));
    const qulonglong sub = addFolder(QStringLiteral("/home/u/Docs/sub"), docs);
    const qulonglong sibling = addFolder(QStringLiteral("/home/u/Docs2"));
    const qulonglong caseVariant = addFolder(QStringLiteral("/home/u/docs/x"));
    const qulonglong wild = addFolder(QStringLiteral("/home/u/a_b%"));
    const qulonglong wildLookalike = addFolder(QStringLiteral("/home/u/axbYZ"));
    addDocument(QStringLiteral("in docs"), docs);
    addDocument(QStringLiteral("in sub"), sub);
    addDocument(QStringLiteral("in sibling"), sibling);
    addDocument(QStringLiteral("in case variant"), caseVariant);
    addDocument(QStringLiteral("in wild"), wild);
    addDocument(QStringLiteral("in lookalike"), wildLookalike);
    // A trashed document in Docs must not be counted or listed.
    const qulonglong trashed = addDocument(QStringLiteral("trashed"), docs);
    QVERIFY(access().updateDocument(trashed, { { QStringLiteral("trashed"), true } }));

    QStringList names;
    for (const DocumentPtr& document : access().getDocumentsInFolder(docs, true))
        names << document->name();
    names.sort();
    QCOMPARE(names, (QStringList { QStringLiteral("in docs"), QStringLiteral("in sub") }));
    // Recursive: the documents in Docs and Docs/sub, so 2. Non-recursive: only the one in Docs.
    QCOMPARE(access().countDocumentsInFolder(docs, true), 2);
    QCOMPARE(access().countDocumentsInFolder(docs, false), 1);
    // The wildcard folder counts only its own document, not the lookalike's.
    QCOMPARE(access().countDocumentsInFolder(wild, true), 1);
    // An unknown folder id gives 0 and an empty list, not an error.
    QCOMPARE(access().countDocumentsInFolder(12345, true), 0);
    QVERIFY(access().getDocumentsInFolder(12345, true).isEmpty());
}

void tst_DataAccess::storedFilesAreThoseOfTheDocuments()
{
    const qulonglong docs = addFolder(QStringLiteral("/home/u/Docs"));
    const qulonglong sub = addFolder(QStringLiteral("/home/u/Docs/sub"), docs);
    const qulonglong sibling = addFolder(QStringLiteral("/home/u/Docs2"));
    const qulonglong plain = addDocument(QStringLiteral("plain"), docs);
    const qulonglong full = addDocument(QStringLiteral("full"), sub);
    // The values test range and encoding: a size of 2^40, a time with milliseconds, and a file URL
    // with a blank and '%'.
    QVERIFY(access().updateDocument(full,
        { { QStringLiteral("fileSize"), qint64(1) << 40 },
            { QStringLiteral("fileModified"), QDateTime::fromMSecsSinceEpoch(1600000000123, Qt::UTC) },
            { QStringLiteral("blobUrl"), fileUrl(QStringLiteral("/home/u/Docs/sub/full 100%.pdf")) } }));
    addDocument(QStringLiteral("elsewhere"), sibling);
    const qulonglong trashed = addDocument(QStringLiteral("trashed"), docs);
    QVERIFY(access().updateDocument(trashed, { { QStringLiteral("trashed"), true } }));

    // Recursive: plain in Docs and full in sub. The Docs2 document and the trashed one are left
    // out.
    const QList<StoredFile> files = access().getStoredFilesInFolder(docs, true);
    QCOMPARE(files.size(), 2);
    // Every StoredFile field must equal the same field on the full document read by id.
    for (const StoredFile& file : files) {
        QVERIFY(file.id == plain || file.id == full);
        const DocumentPtr document = access().getDocumentById(file.id);
        QCOMPARE(QVariant(file.folderId), document->folderId());
        QCOMPARE(file.fileName, document->fileName());
        QCOMPARE(file.fileExtension, document->fileExtension());
        QCOMPARE(file.fileSize, document->fileSize());
        QCOMPARE(file.fileModified, document->fileModified());
        QCOMPARE(file.blobUrl, document->blobUrl().toString());
    }
    const QList<StoredFile> own = access().getStoredFilesInFolder(docs, false);
    QCOMPARE(own.size(), 1);
    QCOMPARE(own.first().id, plain);
    // Fields never set stay invalid or null in the stored-file row.
    QVERIFY(!own.first().fileModified.isValid());
    QVERIFY(own.first().fileSize.isNull());
}

void tst_DataAccess::rootsEndingInSlash_data()
{
    QTest::addColumn<QString>("root");
    QTest::newRow("whole disk") << "/";
    QTest::newRow("stored with a trailing slash") << "/mnt/";
}

void tst_DataAccess::rootsEndingInSlash()
{
    QFETCH(QString, root);
    const qulonglong top = addFolder(root);
    // The child path is built without a second slash: "/a" or "/mnt/a".
    const qulonglong below = addFolder(root + QStringLiteral("a"), top);
    const qulonglong outside = addFolder(QStringLiteral("/mntx"));
    addDocument(QStringLiteral("top"), top);
    addDocument(QStringLiteral("below"), below);
    addDocument(QStringLiteral("outside"), outside);
    // "/" covers top, below and outside (3); "/mnt/" covers only top and below (2).
    const int expected = root == QStringLiteral("/") ? 3 : 2;
    QCOMPARE(access().countDocumentsInFolder(top, true), expected);
    QCOMPARE(access().getDocumentsInFolder(top, true).size(), expected);
    QCOMPARE(access().countDocumentsInFolder(top, false), 1);
    // The file name is "top" with the extension "pdf" (see addDocument).
    const DocumentPtr found = access().getDocumentByFullPath(root + QStringLiteral("top.pdf"));
    QVERIFY(found);
    QCOMPARE(found->name(), QStringLiteral("top"));

    // Renaming such a root rewrites children without doubling the slash: "/mnt/a" becomes
    // "/new/a".
    QVERIFY(access().updateFolder(top, { { QStringLiteral("fullPath"), QStringLiteral("/new/") } }));
    QCOMPARE(access().getFolderById(below)->fullPath(), QStringLiteral("/new/a"));
}

void tst_DataAccess::folderRenameRewritesSubtreeAndUrls_data()
{
    // Run on an ASCII base and on a base with non-ASCII letters, blanks and an emoji, where paths
    // and file URLs are encoded differently.
    QTest::addColumn<QString>("base");
    QTest::newRow("ASCII") << "/d";
    QTest::newRow("non-ASCII, blanks") << "/home/jürgen/Meine Dokumente 😀";
}

void tst_DataAccess::folderRenameRewritesSubtreeAndUrls()
{
    QFETCH(QString, base);
    const qulonglong a = addFolder(base + QStringLiteral("/a"));
    const qulonglong b = addFolder(base + QStringLiteral("/a/b"), a);
    // "/ab" shares the text prefix "/a" but is not inside it, so a rename of "/a" must leave it
    // alone.
    const qulonglong ab = addFolder(base + QStringLiteral("/ab"));
    const auto addFile = [&](const QString& path, qulonglong folder) -> qulonglong {
        Document document;
        document.setName(path);
        document.setFileName(path);
        document.setFolderId(folder);
        document.setBlobUrl(fileUrl(path));
        document.setSourcePath(path);
        return access().addDocument(document) ? document.id() : 0;
    };
    const qulonglong inside = addFile(base + QStringLiteral("/a/b/f.pdf"), b);
    const qulonglong outside = addFile(base + QStringLiteral("/ab.pdf"), ab);

    // A name change without the matching full path is refused and logged.
    QVERIFY(!access().updateFolder(a, { { QStringLiteral("name"), QStringLiteral("x") } }));
    QVERIFY(m_logger->lines().contains(
        QStringLiteral("ERROR Updating the name also necessitates changes to the full path")));

    // Renaming a to x rewrites its own path, the path of b below it, and the blob URL of the
    // document in b. It leaves "/ab", its document's URL, and every sourcePath as they were.
    QVERIFY(access().updateFolder(a,
        { { QStringLiteral("name"), QStringLiteral("x") },
            { QStringLiteral("fullPath"), base + QStringLiteral("/x") } }));
    QCOMPARE(access().getFolderById(a)->fullPath(), base + QStringLiteral("/x"));
    QCOMPARE(access().getFolderById(a)->name(), QStringLiteral("x"));
    QCOMPARE(access().getFolderById(b)->fullPath(), base + QStringLiteral("/x/b"));
    QCOMPARE(access().getFolderById(ab)->fullPath(), base + QStringLiteral("/ab"));
    // Checked both as URL and as local file, so the rewritten URL must also decode to the new
    // path.
    QCOMPARE(access().getBlobUrlByDocumentId(inside), fileUrl(base + QStringLiteral("/x/b/f.pdf")));
    QCOMPARE(access().getBlobUrlByDocumentId(inside).toLocalFile(), base + QStringLiteral("/x/b/f.pdf"));
    QCOMPARE(access().getBlobUrlByDocumentId(outside), fileUrl(base + QStringLiteral("/ab.pdf")));
    QCOMPARE(access().getDocumentById(inside)->sourcePath(), base + QStringLiteral("/a/b/f.pdf"));
    // A rename of a folder that does not exist fails.
    QVERIFY(!access().updateFolder(4242, { { QStringLiteral("fullPath"), QStringLiteral("/y") } }));
}

// The file's full path is folder path, '/', file name, then '.' and the extension when there is
// one. "archive.tar" plus "gz" gives "/dir/archive.tar.gz".
void tst_DataAccess::documentByFullPathPrefersLiveRow()
{
    const qulonglong folder = addFolder(QStringLiteral("/dir"));
    const auto add = [&](bool deleted) -> qulonglong {
        Document document;
        document.setName(QStringLiteral("archive"));
        document.setFileName(QStringLiteral("archive.tar"));
        document.setFileExtension(QStringLiteral("gz"));
        document.setFolderId(folder);
        if (deleted)
            document.setDeletedAt(QDateTime::currentDateTimeUtc());
        return access().addDocument(document) ? document.id() : 0;
    };
    // Deleted rows with the same path are added before and after the live one, so neither
    // insertion order nor id order can pick the right row by chance.
    add(true);
    const qulonglong live = add(false);
    add(true);
    const DocumentPtr found = access().getDocumentByFullPath(QStringLiteral("/dir/archive.tar.gz"));
    QVERIFY(found);
    QCOMPARE(found->id(), live);
    QVERIFY(!access().getDocumentByFullPath(QStringLiteral("/other/archive.tar.gz")));

    // No extension: the path is the file name without a trailing dot.
    Document noSuffix;
    noSuffix.setName(QStringLiteral("README"));
    noSuffix.setFileName(QStringLiteral("README"));
    noSuffix.setFolderId(folder);
    QVERIFY(access().addDocument(noSuffix));
    QVERIFY(access().getDocumentByFullPath(QStringLiteral("/dir/README")));
}

void tst_DataAccess::blobUsageCount()
{
    const qulonglong folder = addFolder(QStringLiteral("/w"));
    addDocument(QStringLiteral("in folder"), folder, QStringLiteral("h"));
    // Inserts 65537 rows with hash "h". 65537 is 2^16 + 1, so a count cut to 16 bits would read 1.
    QVERIFY(m_db->exec(QStringLiteral(
        "with recursive c(x) as (select 1 union all select x + 1 from c where x < 65537) "
        "insert into Documents (name, fileName, hash, trashed) select 'n', 'n', 'h', 0 from c")));
    bool ok = false;
    // ok must be true for a count of 0 too; 0 here means no document uses the hash.
    QCOMPARE(access().getBlobUsageCount(QStringLiteral("h"), &ok), quint64(65537));
    QVERIFY(ok);
    QCOMPARE(access().getBlobUsageCount(QStringLiteral("unused"), &ok), quint64(0));
    QVERIFY(ok);

    // Renaming the table makes the next read fail; ".*" absorbs whatever critical message that
    // logs.
    QVERIFY(m_db->exec(QStringLiteral("alter table Documents rename to Moved")));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(".*")));
    access().getBlobUsageCount(QStringLiteral("h"), &ok);
    QVERIFY(!ok); // a failed read is not "no document uses it"
}

// Rewiring moves every binding of from onto to. A document bound to both keeps a single binding to
// to, so from ends with 0 bindings and to with 2. Rewiring a tag onto itself changes nothing.
void tst_DataAccess::rewireTagMergesBindings()
{
    Label from, to;
    QVERIFY(access().addTag(from.tag()));
    QVERIFY(access().addTag(to.tag()));
    const qulonglong both = addDocument(QStringLiteral("both"));
    const qulonglong onlyFrom = addDocument(QStringLiteral("only from"));
    QVERIFY(access().bindTagToDocument(both, TagType::Label, from.id(), QStringLiteral("t")));
    QVERIFY(access().bindTagToDocument(both, TagType::Label, to.id(), QStringLiteral("t")));
    QVERIFY(access().bindTagToDocument(onlyFrom, TagType::Label, from.id(), QStringLiteral("t")));

    QVERIFY(access().rewireTag(from.id(), to.id()));
    QCOMPARE(m_db->value(QStringLiteral("select count(*) from DocumentsTags where tagId=%1").arg(from.id()))
                 .toInt(),
        0);
    QCOMPARE(
        m_db->value(QStringLiteral("select count(*) from DocumentsTags where tagId=%1").arg(to.id())).toInt(),
        2);
    QVERIFY(access().isTagBoundToDocument(onlyFrom, TagType::Label, to.id()));
    QVERIFY(access().rewireTag(to.id(), to.id()));
    QCOMPARE(m_db->value(QStringLiteral("select count(*) from DocumentsTags")).toInt(), 2);
}

void tst_DataAccess::bindingsByTagType()
{
    Company company;
    company.setDisplayName(QStringLiteral("ACME"));
    QVERIFY(access().addCompany(company));
    const qulonglong document = addDocument(QStringLiteral("d"));
    // TagType::Undefined cannot be bound.
    QVERIFY(!access().bindTagToDocument(document, TagType::Undefined, company.id(), QStringLiteral("t")));
    QVERIFY(access().bindTagToDocument(document, TagType::Company, company.id(), QStringLiteral("ui.user")));
    QVERIFY(access().isTagBoundToDocument(document, TagType::Company, company.id()));
    // getTagIdForDerived maps a derived id to its tag id only for the given kind. The company's
    // tag id asked for as a label gives 0.
    QCOMPARE(access().getTagIdForDerived(TagType::Company, company.id()), company.tagId());
    QCOMPARE(access().getTagIdForDerived(TagType::Label, company.tagId()), 0ull);
    Document holder;
    holder.setId(document);
    QCOMPARE(access().getCompaniesForDocument(holder).size(), 1);
    QVERIFY(access().getLabelsForDocument(holder).isEmpty());

    bool removed = false;
    // The return value reports that the unbind ran; removed says whether a binding was actually
    // there. The second call succeeds with removed false.
    QVERIFY(access().unbindTagFromDocument(document, TagType::Company, company.id(), &removed));
    QVERIFY(removed);
    QVERIFY(access().unbindTagFromDocument(document, TagType::Company, company.id(), &removed));
    QVERIFY(!removed);
    // An unbind for a person id that does not exist fails outright.
    QVERIFY(!access().unbindTagFromDocument(document, TagType::Person, 999, &removed));
}

// Sync info is keyed by model type and id: saving again updates that row. An aggregate id already
// held by another row moves to the row saved last, and the old row is dropped. The aggregate id is
// stored in helper::uuidText form.
void tst_DataAccess::syncInfoUpsert()
{
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    SyncInfo info;
    info.setModelType(int(ModelType::Document));
    info.setModelId(1);
    info.setAggregateId(first);
    QVERIFY(access().saveSyncInfo(info));
    info.setAggregatePos(5);
    QVERIFY(access().saveSyncInfo(info)); // same row: updated
    QCOMPARE(access().getSyncInfoById(ModelType::Document, 1)->aggregatePos(), 5);
    QCOMPARE(
        m_db->value(QStringLiteral("select aggregateId from SyncInfo")).toString(), helper::uuidText(first));

    // Another row's aggregate moves to the row saved last, as an adoption of a provisioned
    // company under another of its names needs.
    SyncInfo clash;
    clash.setModelType(int(ModelType::Document));
    clash.setModelId(2);
    clash.setAggregateId(first);
    QVERIFY(access().saveSyncInfo(clash));
    QVERIFY(!access().getSyncInfoById(ModelType::Document, 1));
    QCOMPARE(access().getSyncInfoByAggregateId(first)->modelId(), 2ull);
    QCOMPARE(m_db->value(QStringLiteral("select count(*) from SyncInfo")).toInt(), 1);

    SyncInfo nullId;
    nullId.setModelType(int(ModelType::Company));
    nullId.setModelId(3);
    // A record without an aggregate id is refused and logged.
    QTest::ignoreMessage(
        QtCriticalMsg, QRegularExpression(QStringLiteral("refused sync record without aggregate id")));
    QVERIFY(!access().saveSyncInfo(nullId));

    clash.setAggregateId(second);
    QVERIFY(access().saveSyncInfo(clash));
    const SyncInfoPtr byAggregate = access().getSyncInfoByAggregateId(second);
    QVERIFY(byAggregate);
    QCOMPARE(byAggregate->modelId(), 2ull);
    QCOMPARE(byAggregate->aggregateId(), second);
    QVERIFY(access().deleteSyncInfo(ModelType::Document, 2));
    QVERIFY(!access().getSyncInfoByAggregateId(second));

    QVERIFY(access().queuePublicAggregate(second));
    QCOMPARE(m_db->value(QStringLiteral("select aggregateId from PublicAggregateQueue")).toString(),
        helper::uuidText(second));
    // Queueing the same aggregate a second time fails.
    QVERIFY(!access().queuePublicAggregate(second));
}

// Company aggregate ids are stored in one form. The braced upper-case "{0A1B…FF}" is saved as
// lower-case without braces, and lookups accept either form.
void tst_DataAccess::companyAggregateIdsInOneForm()
{
    Company company;
    company.setDisplayName(QStringLiteral("Müller GmbH"));
    QVERIFY(access().addCompany(company));
    QVERIFY(access().getCompanyById(company.id())->aggregateId().isEmpty());
    const QString aggregate = QStringLiteral("{0A1B2C3D-0000-4000-8000-0000000000FF}");
    QVERIFY(access().saveSyncInfo(SyncInfo(company, aggregate, true)));
    QCOMPARE(access().getCompanyById(company.id())->aggregateId(),
        QStringLiteral("0a1b2c3d-0000-4000-8000-0000000000ff"));
    QCOMPARE(access().getCompanyIdByAggregateId(aggregate), company.id());
    QCOMPARE(access().getCompanyIdByAggregateId(QStringLiteral("0a1b2c3d-0000-4000-8000-0000000000ff")),
        company.id());
    // Text that is not a UUID finds no company and gives 0.
    QCOMPARE(access().getCompanyIdByAggregateId(QStringLiteral("garbage")), 0ull);
    QCOMPARE(access().getCompanyByName(QStringLiteral("Müller GmbH"))->id(), company.id());
    CompanyPtr duplicate;
    Company candidate;
    candidate.setDisplayName(QStringLiteral("MÜLLER GMBH"));
    QVERIFY(access().findPossibleDuplicate(candidate, duplicate)); // NOCASE folds ASCII only
    QVERIFY(!duplicate);
}

void tst_DataAccess::provisionedCompanies()
{
    QString aggregate;
    // Reads a sample company straight from the provisioned Companies table, to look it up through
    // the data-access layer.
    const QString name
        = m_db->value(QStringLiteral("select name from provisioned.Companies where rowid = 7")).toString();
    const QString id
        = m_db->value(QStringLiteral("select aggregateId from provisioned.Companies where rowid = 7"))
              .toString();
    QVERIFY(!name.isEmpty());
    // The name lookup ignores case here, and returns the aggregate id in helper::uuidText form.
    QVERIFY(access().getProvisionedCompanyAggregateIdByDisplayNameOrName(name.toUpper(), aggregate));
    QCOMPARE(aggregate, helper::uuidText(helper::uuidFromText(id)));
    // A braced upper-case id still finds the company, whose name is its displayName when set and
    // its name otherwise.
    QCOMPARE(access().getProvisionedCompanyNameByAggregateId(
                 QStringLiteral("{") + id.toUpper() + QStringLiteral("}")),
        m_db->value(QStringLiteral(
                        "select coalesce(displayName, name) from provisioned.Companies where rowid = 7"))
            .toString());
    // No match still returns true, but empties the aggregate id.
    QVERIFY(access().getProvisionedCompanyAggregateIdByDisplayNameOrName(
        QStringLiteral("No Such Company"), aggregate));
    QVERIFY(aggregate.isEmpty());
    QVERIFY(access().getProvisionedCompanyNameByAggregateId(QUuid::createUuid().toString()).isNull());
}

// Both delete events for document 1 carry the same timestamp, so which one is "newest" cannot come
// from the time alone. The call removes the newer, unsynced event and returns 1. Called again,
// with only the synced event left, it returns 0. For a document with no delete event it returns 2
// and logs an error.
void tst_DataAccess::newestDeleteEvent()
{
    const QDateTime sameTime = QDateTime::currentDateTimeUtc();
    const auto addEvent = [&](qulonglong document, bool synced) -> qulonglong {
        HistoryEvent event;
        event.setType(QStringLiteral("document/delete"));
        event.setDocumentId(document);
        event.setTimestamp(sameTime);
        event.setSynced(synced);
        return access().addHistoryEvent(event) ? event.id() : 0;
    };
    const qulonglong older = addEvent(1, true);
    const qulonglong newer = addEvent(1, false);
    QCOMPARE(access().removePendingDeleteEvent(1), 1);
    QCOMPARE(
        m_db->value(QStringLiteral("select count(*) from HistoryEvents where id=%1").arg(newer)).toInt(), 0);
    QCOMPARE(
        m_db->value(QStringLiteral("select count(*) from HistoryEvents where id=%1").arg(older)).toInt(), 1);
    QCOMPARE(access().removePendingDeleteEvent(1), 0);

    QCOMPARE(access().removePendingDeleteEvent(77), 2);
    QVERIFY(m_logger->lines().contains(
        QStringLiteral("ERROR Could not find document/delete event for document 77")));
}

void tst_DataAccess::statementsPreparedOnce()
{
    // One statement cache is shared by five DataAccessImpl objects, so each statement is prepared
    // once and run again by later objects.
    helper::StatementCache cache(m_db->db());
    QList<qulonglong> ids;
    for (int i = 0; i < 5; ++i) {
        DataAccessImpl attempt(
            &m_db->db(), m_logger, &cache); // one object per attempt, as the domain model does
        Document document;
        document.setName(QStringLiteral("n"));
        document.setFileName(QStringLiteral("n%1").arg(i));
        document.setHash(QStringLiteral("h"));
        QVERIFY(attempt.addDocument(document));
        QVERIFY(attempt.getDocumentById(document.id()));
        QCOMPARE(attempt.getDocumentsByHash(QStringLiteral("h")).size(), i + 1);
    }
    // The insert also runs the trigger that keeps the text index, which SQLite counts as runs of
    // the same statement: a statement prepared afresh per attempt would show at most two.
    QCOMPARE(m_db->runsOfStatement(QStringLiteral("INSERT INTO [Documents]")), 10);
    // One lookup by id per object: 5 runs of the same prepared statement.
    QCOMPARE(m_db->runsOfStatement(QStringLiteral("from [Documents] where [id] =")), 5);
    QCOMPARE(m_db->runsOfStatement(QStringLiteral("where [Documents].[hash] =")), 5);
}

void tst_DataAccess::folderAndBoundTagReads()
{
    // A deleted root "/old" and a deleted child "gone" must be left out of root and subfolder
    // lists.
    const qulonglong root = addFolder(QStringLiteral("/r"));
    const qulonglong child = addFolder(QStringLiteral("/r/c"), root);
    const qulonglong gone = addFolder(QStringLiteral("/r/gone"), root);
    const qulonglong goneRoot = addFolder(QStringLiteral("/old"));
    QVERIFY(access().updateFolder(gone, { { QStringLiteral("deleted"), true } }));
    QVERIFY(access().updateFolder(goneRoot, { { QStringLiteral("deleted"), true } }));
    const auto ids = [](const QList<FolderPtr>& folders) {
        QList<qulonglong> result;
        for (const FolderPtr& folder : folders)
            result << folder->id();
        return result;
    };
    QCOMPARE(ids(access().getRootFolders()), QList<qulonglong> { root });
    QCOMPARE(ids(access().getSubFolders(root)), QList<qulonglong> { child });
    QCOMPARE(access().getFolderByFullPath(QStringLiteral("/r/c"))->parentId().toULongLong(), root);
    // Full-path lookup is case-sensitive: "/R/c" finds nothing.
    QVERIFY(!access().getFolderByFullPath(QStringLiteral("/R/c")));

    const qulonglong trashed = addDocument(QStringLiteral("t"));
    QVERIFY(access().updateDocument(trashed, { { QStringLiteral("trashed"), true } }));
    // The trashed document is left out, so only the folder-free "t"… is excluded and one document
    // remains.
    QCOMPARE(access().getDocuments().size(), 1);

    Document document;
    document.setId(addDocument(QStringLiteral("d")));
    Person person;
    person.setName(QStringLiteral("P"));
    Location location;
    location.setName(QStringLiteral("L"));
    Project project;
    project.setName(QStringLiteral("J"));
    project.setIcon(QStringLiteral("i"));
    Label label;
    label.setName(QStringLiteral("B"));
    // Each tag kind is bound to one document, so every per-kind read must return only its own
    // kind.
    QVERIFY(access().addPerson(person) && access().addLocation(location) && access().addProject(project)
        && access().addTag(label.tag()));
    QVERIFY(access().bindTagToDocument(document.id(), TagType::Person, person.id(), QString()));
    QVERIFY(access().bindTagToDocument(document.id(), TagType::Location, location.id(), QString()));
    QVERIFY(access().bindTagToDocument(document.id(), TagType::Project, project.id(), QString()));
    QVERIFY(access().bindTagToDocument(document.id(), TagType::Label, label.id(), QString()));
    const QList<PersonPtr> persons = access().getPersonsForDocument(document);
    QCOMPARE(persons.size(), 1);
    QCOMPARE(persons.first()->name(), QStringLiteral("P"));
    // The person read back through the binding keeps the same tag id as when it was added.
    QCOMPARE(persons.first()->tagId(), person.tagId());
    QCOMPARE(access().getLocationsForDocument(document).value(0)->id(), location.id());
    QCOMPARE(access().getProjectsForDocument(document).value(0)->icon(), QStringLiteral("i"));
    const QList<LabelPtr> labels = access().getLabelsForDocument(document); // the label only
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first()->id(), label.id());
    QCOMPARE(access().getProjectById(project.id())->name(), QStringLiteral("J"));
    QCOMPARE(access().getLocationById(location.id())->tag().id(), location.tagId());
    // An id that no project has gives a null pointer.
    QVERIFY(!access().getProjectById(location.id() + 100));
}

QTEST_GUILESS_MAIN(tst_DataAccess)
#include "tst_dataaccess.moc"
