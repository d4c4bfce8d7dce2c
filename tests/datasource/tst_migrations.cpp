/*
 * Checks the migration system and the start-up that wraps it: openDatabase on a temporary data
 * folder must bring a new or older database to the full list of steps in expectedDescriptions,
 * back it up before changing it, attach and if needed replace the provisioned companies file, and
 * report failures through the fatal path that FatalRecordingApp records. makeFixture builds a
 * database at an earlier version by running only the first steps of standardMigrations through a
 * provider of its own, so upgrade tests start from a real older schema. DoubleCountingMigration
 * and FailingMigration stand in for single steps to drive the failure branches of runMigrations.
 * The file's own main creates the recording application before the tests run.
 */
#include "plugins/vaj.core.datasource/databasesetup.h"
#include "plugins/vaj.core.datasource/dbmigrationsystem.h"
#include "plugins/vaj.core.datasource/migrations.h"
#include "plugins/vaj.core.datasource/sqlitedriver.h"
#include "schemadump.h"
#include "testsupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using test::column;
using test::exec;
using test::single;

namespace {

// One entry per migration step, in order: the [Version] comments of a migrated database must equal
// this list, its size is the current version, and entry i describes step i + 1 (so at(11) is step
// 12).
const QStringList expectedDescriptions = {
    "Set up first database infrastructure",
    "Set up enhanced tag types like companies, people and locations",
    "Add string flags values to perform search",
    "Add DocumentSearchResult table to store document IDs to simplify query building of context",
    "Use a single SyncInfo table for all models",
    "Add [step] and [context] columns to [DocumentSearchResult]",
    "Add [forRecursiveTrigger] for [DocumentSearchResult] and trigger [selectFoldersChildren] which selects "
    "all folder "
    "children into [DocumentSearchResult]",
    "Add a table for signed sync UUIDs",
    "Add index [queryId], [documentId], [step] to [DocumentSearchResult]",
    "Correctly set the document duplicate value to 0 instead of NULL",
    "Add project/workspace support to the database",
    "Add the lastTouched column to the Documents table to indicate when a document was last used",
    "Add views for not deleted folders, view for storage locations and index for parentId. Update triggers.",
    "Add an index on DocumentData(key, value) to provider faster lookups",
    "Add [DocumentsWithoutTags] view to select documents without any tag.",
    "Adds an index on Documents(folderId) for getQueryForDocumentsInFolder",
    "Make sure every location has a valid/name",
    "Make sure that Documents.hash is stored as text instead of binary",
    "Create a table to store aggregate UUIDs which should be refreshed on next sync",
    "Adds translated values for document types and flags which are used by search",
    "Adds [score] field into the table [DocumentSearchResult], so the search can utilise scores",
    "Adds an index on Documents(keloKitStatus) for finding the documents still to be analysed",
    "Adds a trigram index of the upper-cased document texts the free-text search matches, kept by triggers, "
    "and an "
    "index of tag bindings by tag",
    "Adds an index of the provisioned companies in the order of their shown names",
    "Adds indexes of the upper-cased names and contact data of the provisioned companies",
    "Adds indexes of the untrashed documents by id (with the columns of the result list) and by folder, so "
    "that the "
    "search checks and lists a document without reading its row",
    "Adds an index of only the untrashed documents' ids, so that the search checks a found document in a few "
    "pages, "
    "and makes the index of tag bindings by tag hold their documents",
    "Adds an index of the untrashed documents' folders, types and flags by id, so that the filter lists of a "
    "search "
    "result read no document row",
    "Adds an index of the provisioned companies by their aggregate ids in lower case without braces",
    "Adds an index of the history events not yet sent, so that the sync finds the next one without reading "
    "the "
    "sent ones",
    "Adds the sync's graph positions and the signed ids kept with unsent history events, so that they are "
    "written in the same transaction as the events they belong to",
    "Drops the index of the search results by query id alone: the index by query id, document and step "
    "answers the same, and a search writes and removes up to every document's row in one index less",
    "Adds an index of the documents by content hash, so that a finished download or upload finds its "
    "documents without reading every row",
};

// A step that applies but records a second [Version] row, so the version read back is off.
class DoubleCountingMigration : public vaj::util::DbMigration
{
public:
    // Writes an extra [Version] row: run from version 16 as step 17, its own row plus the one the
    // run records make 18, which wrongVersionAfterStepEndsThroughFatal expects in the message.
    bool apply(QSqlDatabase& db) override
    {
        return test::exec(db, QStringLiteral("insert into [Version]([comment],[createdAt]) values ('x', 1)"));
    }
    QString description() const override { return QStringLiteral("counts twice"); }
};

// A step that always fails, standing in for a step that breaks on a user's database.
class FailingMigration : public vaj::util::DbMigration
{
public:
    explicit FailingMigration(QString description)
        : m_description(std::move(description))
    {
    }
    bool apply(QSqlDatabase& db) override
    {
        // Creates [Half] and then reports failure in any case, so a test can check that what the
        // failing step wrote was rolled back.
        return test::exec(db, QStringLiteral("create table [Half]([x])")) && false;
    }
    QString description() const override { return m_description; }

private:
    QString m_description;
};

} // namespace

class tst_Migrations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void freshDatabase();
    void databaseFileIsTheUsersAlone();
    void schemaMatches();
    void triggersAndViews();
    void upToDateDatabaseIsLeftAlone();
    void workTablesEmptiedAtStart();
    void upgradeFromVersion9();
    void upgradeFromVersion16();
    void failingStepKeepsVersion();
    void newerDatabaseRefused();
    void wrongVersionAfterStepEndsThroughFatal();
    void failedBackupEndsThroughFatal();
    void provisionedWithoutCompaniesReplaced();
    void provisionedContactsFoldedAndKept();
    void applySqlFile_data();
    void applySqlFile();

private:
    // A database at the given version, built by running the first steps only.
    void makeFixture(int version, const std::function<void(QSqlDatabase&)>& fill = {});
    // Goes through the full start-up with connection name "test" on the current data folder.
    vaj::datasource::DatabaseSetup open();
    QString folder() const { return m_dir->path(); }

    // Created anew in init; its path holds a blank and a quote.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_Migrations::initTestCase()
{
    // Registered once for the whole run, since every test opens the database through the custom
    // driver.
    QVERIFY(vaj::datasource::registerSqliteDriver());
    // The shipped provisioned file must exist; the start copies it when the folder's own copy is
    // missing or unusable.
    QVERIFY(QFile::exists(vaj::datasource::builtProvisionedDatabase()));
}

void tst_Migrations::init()
{
    // A quote and a blank in the data folder: its file names reach ATTACH and VACUUM INTO.
    m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vaj it's-XXXXXX"));
    // The recorder is a single instance for the whole run, so messages from the previous test are
    // dropped here.
    test::FatalRecordingApp::instance()->clear();
}

void tst_Migrations::cleanup()
{
    m_dir.reset();
}

vaj::datasource::DatabaseSetup tst_Migrations::open()
{
    return vaj::datasource::openDatabase(folder(), QStringLiteral("test"));
}

void tst_Migrations::makeFixture(int version, const std::function<void(QSqlDatabase&)>& fill)
{
    // An empty logger and its own connection name; the provider is destroyed when makeFixture
    // returns, so open() later finds no connection left behind.
    vaj::DbConnectionProviderImpl provider(QDir(folder()).filePath("vaj.sqlite"),
        QDir(folder()).filePath("provisioned.sqlite"), {}, QStringLiteral("fixture"));
    auto db = provider.connection("fixture");
    QVERIFY(db);
    // mid(0, version) keeps only the first steps, e.g. 9 steps for a version-9 fixture.
    QVERIFY(provider.runMigrations(*db, vaj::datasource::standardMigrations().mid(0, version)));
    // Each step leaves one [Version] row, so the row count equals the version.
    QCOMPARE(single(*db, "select count(*) from [Version]").toInt(), version);
    // The callback fills the older schema with data the later steps must convert.
    if (fill)
        fill(*db);
}

void tst_Migrations::databaseFileIsTheUsersAlone()
{
    // Returns only the permission bits, or -1 when stat fails.
    const auto fileMode = [](const QString& path) {
        struct stat info = {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
    };
    const QString file = QDir(folder()).filePath("vaj.sqlite");
    // 022 would normally give 0644, so 0600 can only come from the start-up tightening the mode.
    const mode_t saved = ::umask(022); // the usual umask would give 0644
    QVERIFY(bool(open()));
    QCOMPARE(fileMode(file), 0600);
    // One made wider before (copied in by hand, an older start) is tightened at the next start.
    ::chmod(QFile::encodeName(file).constData(), 0644);
    QVERIFY(bool(open()));
    ::umask(saved);
    QCOMPARE(fileMode(file), 0600);
}

void tst_Migrations::freshDatabase()
{
    const auto setup = open();
    QVERIFY2(bool(setup), qPrintable(setup.errorString()));
    QVERIFY(test::FatalRecordingApp::instance()->messages.isEmpty());
    auto db = setup.value()->connection("test");
    QVERIFY(db);

    QCOMPARE(column(*db, "select [comment] from [Version] order by [id]"), expectedDescriptions);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // [createdAt] holds milliseconds since the epoch; the latest step must be from this run,
    // within 60 s.
    QVERIFY(qAbs(single(*db, "select max([createdAt]) from [Version]").toLongLong() - now) < 60000);
    QCOMPARE(single(*db, "PRAGMA journal_mode").toString(), QStringLiteral("wal"));
    QCOMPARE(single(*db, "PRAGMA foreign_keys").toInt(), 1);
    QCOMPARE(single(*db, "PRAGMA recursive_triggers").toInt(), 1);
    // A first start has no older database, so no backup file is written.
    QVERIFY(!QFile::exists(setup.value()->backupPath())); // nothing to back up on a first start

    // The provisioned directory is attached.
    QVERIFY(single(*db, "select count(*) from [provisioned].[Companies]").toInt() > 0);
    // Every provisioned aggregate id is already lower case and without braces.
    QCOMPARE(single(*db,
                 "select count(*) from [provisioned].[Companies] where [aggregateId] <> lower([aggregateId]) "
                 "or [aggregateId] like '{%'")
                 .toInt(),
        0);

    // Locale functions are there before the schema is used.
    QCOMPARE(single(*db, QString::fromUtf8("select upper('ä')")).toString(), QString::fromUtf8("Ä"));
    QVERIFY(exec(
        *db, QString::fromUtf8("insert into [Tags]([name]) values ('Z'),('b'),('File10'),('Ä'),('File2')")));
    // The order mixes case-folding ('b' before 'File2'), numeric digits ('File2' before 'File10')
    // and the umlaut placed before 'b'.
    QCOMPARE(column(*db, "select [name] from [Tags] order by [name]"),
        QStringList({ QString::fromUtf8("Ä"), "b", "File2", "File10", "Z" }));
    QCOMPARE(single(*db, "select count(*) from [Tags] where [name] = 'a'").toInt(),
        1); // through the TagName index

    // Translations: 32 flag rows first, then 82 type rows.
    QCOMPARE(single(*db, "select count(*) from [Translations]").toInt(), 114);
    QCOMPARE(
        single(*db, "select count(*) from [Translations] where [key] like 'document.flag/%'").toInt(), 32);
    // The highest flag rowid equals the flag count, so the 32 flag rows took rowids 1 to 32 before
    // any type row.
    QCOMPARE(
        single(*db, "select max(rowid) from [Translations] where [key] like 'document.flag/%'").toInt(), 32);
    QCOMPARE(single(*db,
                 "select count(*) from [Translations] where [key] like 'document.type/%' and [customValue] "
                 "is null "
                 "and [language] in ('en','de')")
                 .toInt(),
        82);
    QCOMPARE(
        single(*db,
            "select [value] from [Translations] where cast([customValue] as integer) = 3 and [language]='de'")
            .toString(),
        QString::fromUtf8("Grün"));
    // [customValue] of a flag is stored as text, not as a number.
    QCOMPARE(single(*db,
                 "select typeof([customValue]) from [Translations] where [key]='document.flag/red' and "
                 "[language]='es'")
                 .toString(),
        QStringLiteral("text"));
    QCOMPARE(
        single(*db, "select [value] from [Translations] where [key]='document.type/tac' and [language]='de'")
            .toString(),
        QStringLiteral("AGB"));
    // No table, view or index named DocumentFlagValue remains in the migrated schema.
    QCOMPARE(single(*db, "select count(*) from sqlite_master where name='DocumentFlagValue'").toInt(), 0);
}

void tst_Migrations::schemaMatches()
{
    const auto setup = open();
    QVERIFY2(bool(setup), qPrintable(setup.errorString()));
    auto db = setup.value()->connection("test");
    // The expected dump lives in the source tree, one schema line per line, empty lines ignored.
    QFile expectedFile(QStringLiteral(VAJ_SOURCE_DIR "/tests/datasource/schema.txt"));
    QVERIFY(expectedFile.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList expected
        = QString::fromUtf8(expectedFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList actual = test::schemaDump(*db);
    // Compared line by line first, so a mismatch shows the first differing line rather than only a
    // size difference.
    for (int i = 0; i < qMin(expected.size(), actual.size()); ++i)
        QCOMPARE(actual.at(i), expected.at(i));
    QCOMPARE(actual.size(), expected.size());
}

void tst_Migrations::triggersAndViews()
{
    const auto setup = open();
    QVERIFY2(bool(setup), qPrintable(setup.errorString()));
    auto db = setup.value()->connection("test");
    // 1 -> 2 -> 3 -> 5, 1 -> 4 (deleted) -> 6
    QVERIFY(exec(*db,
        "insert into [Folders]([id],[parentId],[name],[fullPath],[deleted]) values "
        "(1,NULL,'r','/r',0),(2,1,'a','/r/a',0),(3,2,'b','/r/a/b',0),(5,3,'c','/r/a/b/c',0),"
        "(4,1,'d','/r/d',1),(6,4,'e','/r/d/e',0)"));
    // With the flag set and context storageLocation, folder 1's untrashed descendants 2, 3 and 5
    // are added; 4 is deleted and 6 lies under it.
    QVERIFY(exec(*db,
        "insert into [DocumentSearchResult]([queryId],[documentId],[step],[context],[forRecursiveTrigger]) "
        "values (7, 1, 2, 'storageLocation', 1)"));
    QCOMPARE(column(*db,
                 "select [documentId],[queryId],[step],[context] from [DocumentSearchResult] order by "
                 "[documentId]"),
        QStringList({ "1|7|2|storageLocation", "2|7|2|storageLocation", "3|7|2|storageLocation",
            "5|7|2|storageLocation" }));
    // Without the flag, or with another context, nothing is expanded.
    QVERIFY(exec(*db,
        "insert into [DocumentSearchResult]([queryId],[documentId],[context],[forRecursiveTrigger]) values "
        "(8, 1, 'storageLocation', 0), (9, 1, 'other', 1)"));
    // The flagless row and the other-context row stay single: two rows, no expansion.
    QCOMPARE(single(*db, "select count(*) from [DocumentSearchResult] where [queryId] in (8, 9)").toInt(), 2);

    // Inserting folder 5 adds its ancestors 3, 2 and 1, the root with a NULL parent.
    QVERIFY(
        exec(*db, "insert into [RootFolderFinder]([folderId],[parentFolderId],[queryId]) values (5, 3, 9)"));
    QCOMPARE(column(*db,
                 "select [folderId],[parentFolderId],[queryId] from [RootFolderFinder] order by [folderId]"),
        QStringList({ "1|NULL|9", "2|1|9", "3|2|9", "5|3|9" }));
    // Folder 6's parent 4 is deleted, so only the inserted row remains.
    QVERIFY(
        exec(*db, "insert into [RootFolderFinder]([folderId],[parentFolderId],[queryId]) values (6, 4, 10)"));
    QCOMPARE(single(*db, "select count(*) from [RootFolderFinder] where [queryId]=10").toInt(),
        1); // deleted ancestor stops

    QCOMPARE(column(*db, "select [id] from [UntrashedRootFolders]"), QStringList({ "1" }));
    QVERIFY(exec(
        *db, "insert into [Documents]([id],[name],[fileName]) values (1,'a','a'),(2,'b','b'),(3,'c','c')"));
    // Document 2 is trashed and document 3 deleted; the views below keep 1 as untrashed and only 2
    // as trashed.
    QVERIFY(exec(*db, "update [Documents] set [trashed]=1 where [id]=2"));
    QVERIFY(exec(*db, "update [Documents] set [deletedAt]=5 where [id]=3"));
    QVERIFY(exec(*db, "insert into [Tags]([id],[name]) values (1,'t')"));
    QCOMPARE(column(*db, "select [id] from [UntrashedDocuments]"), QStringList({ "1" }));
    QCOMPARE(column(*db, "select [id] from [TrashedDocuments]"), QStringList({ "2" }));
    // Only document 1 counts as untagged; the trashed and the deleted one are left out of the
    // view.
    QCOMPARE(single(*db, "select count(*) from [DocumentsWithoutTags]").toInt(), 1);
    QVERIFY(exec(*db, "insert into [DocumentsTags]([documentId],[tagId],[addedAt]) values (1,1,0)"));
    QCOMPARE(single(*db, "select count(*) from [DocumentsWithoutTags]").toInt(), 0);
    // A second identical binding is refused.
    QVERIFY(!exec(*db, "insert into [DocumentsTags]([documentId],[tagId],[addedAt]) values (1,1,0)"));
    // Cascades: deleting a document removes its bindings and data.
    QVERIFY(exec(*db, "insert into [DocumentData]([documentId],[key],[value]) values (1,'k','v')"));
    // With foreign keys on, deleting the document also removes its tag binding and its data row.
    QVERIFY(exec(*db, "delete from [Documents] where [id]=1"));
    QCOMPARE(single(*db, "select count(*) from [DocumentsTags]").toInt(), 0);
    QCOMPARE(single(*db, "select count(*) from [DocumentData]").toInt(), 0);
}

void tst_Migrations::upToDateDatabaseIsLeftAlone()
{
    QString createdAt;
    {
        const auto first = open();
        QVERIFY2(bool(first), qPrintable(first.errorString()));
        // The concatenated [createdAt] values change if any step runs again, so equality shows the
        // second start applied nothing.
        createdAt
            = column(*first.value()->connection("test"), "select group_concat([createdAt]) from [Version]")
                  .join("");
    }
    const auto second = open();
    QVERIFY2(bool(second), qPrintable(second.errorString()));
    auto db = second.value()->connection("test");
    QCOMPARE(column(*db, "select group_concat([createdAt]) from [Version]").join(""), createdAt);
    // An up-to-date database is not backed up.
    QVERIFY(!QFile::exists(second.value()->backupPath()));
    QVERIFY(test::FatalRecordingApp::instance()->messages.isEmpty());
}

void tst_Migrations::workTablesEmptiedAtStart()
{
    {
        const auto first = open();
        QVERIFY2(bool(first), qPrintable(first.errorString()));
        auto db = first.value()->connection("test");
        // Rows left behind by a search; the next start must remove them.
        QVERIFY(exec(*db, "insert into [DocumentSearchResult]([queryId],[documentId]) values (1, 1)"));
        QVERIFY(exec(*db, "insert into [RootFolderFinder]([folderId],[queryId]) values (1, 1)"));
    }
    const auto second = open();
    QVERIFY2(bool(second), qPrintable(second.errorString()));
    auto db = second.value()->connection("test");
    QCOMPARE(single(*db, "select count(*) from [DocumentSearchResult]").toInt(), 0);
    QCOMPARE(single(*db, "select count(*) from [RootFolderFinder]").toInt(), 0);
}

void tst_Migrations::upgradeFromVersion9()
{
    // A [duplicate] of NULL, which a later step turns into 0.
    makeFixture(9, [](QSqlDatabase& db) {
        QVERIFY(exec(db,
            "insert into [Documents]([id],[name],[fileName],[fileModified],[duplicate]) values "
            "(1,'a','a',1000,NULL),(2,'b','b',2000,1)"));
    });
    // A stale backup from an earlier update; the test below finds the new backup instead of this
    // text.
    QFile stale(QDir(folder()).filePath("vaj.sqlite.bak"));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("an older backup");
    stale.close();

    const auto setup = open();
    QVERIFY2(bool(setup), qPrintable(setup.errorString()));
    auto db = setup.value()->connection("test");
    QCOMPARE(single(*db, "select count(*) from [Version]").toInt(), expectedDescriptions.size());
    QCOMPARE(column(*db, "select [comment] from [Version] order by [id]"), expectedDescriptions);
    // [duplicate] NULL becomes 0, and [lastAccess] carries the [fileModified] values 1000 and
    // 2000.
    QCOMPARE(column(*db, "select [id],[duplicate],[lastAccess] from [Documents] order by [id]"),
        QStringList({ "1|0|1000", "2|1|2000" }));

    // One backup, of the database as it was before the update.
    QVERIFY(!QFile::exists(setup.value()->backupPath() + ".tmp"));
    QSqlQuery attach(*db);
    // Bound as a parameter, so the quote and blank in the folder name need no escaping.
    QVERIFY(attach.prepare(QStringLiteral("ATTACH ? AS [backup]")));
    attach.addBindValue(setup.value()->backupPath());
    QVERIFY2(attach.exec(), qPrintable(attach.lastError().text()));
    // The backup holds the version-9 state: 9 steps and the NULL duplicate still in place.
    QCOMPARE(single(*db, "select count(*) from [backup].[Version]").toInt(), 9);
    QCOMPARE(single(*db, "select count(*) from [backup].[Documents] where [duplicate] is null").toInt(), 1);
    QVERIFY(exec(*db, "DETACH [backup]"));
}

void tst_Migrations::upgradeFromVersion16()
{
    makeFixture(16, [](QSqlDatabase& db) {
        QVERIFY(exec(db,
            "insert into [Tags]([id],[name],[type]) values "
            "(10,NULL,'loc'),(11,'','loc'),(12,'Kept','loc'),(13,NULL,'loc')"));
        QVERIFY(exec(db,
            "insert into [Locations]([id],[tagId],[city]) values (20,10,'Bonn'),(21,11,'Say "
            "\"Hi\"'),(22,12,'Other'),(23,13,'')"));
        QVERIFY(exec(db,
            "insert into [Documents]([id],[name],[fileName],[hash]) values "
            "(1,'a','a',X'61626364'),(2,'b','b',NULL)"));
        QVERIFY(exec(db, "insert into [SyncInfo]([modelType],[modelId],[aggregateId]) values (1, 1, 'x')"));
    });
    const auto setup = open();
    QVERIFY2(bool(setup), qPrintable(setup.errorString()));
    auto db = setup.value()->connection("test");
    // Names come from the cities, tag 12 keeps 'Kept' despite its city 'Other', and tag 13 gets an
    // empty string.
    QCOMPARE(column(*db, "select [id],[name] from [Tags] order by [id]"),
        QStringList({ "10|Bonn", "11|Say \"Hi\"", "12|Kept", "13|" }));
    const QStringList events = column(
        *db, "select [type],[tagId],[changeData],[synced],[issuer] from [HistoryEvents] order by [tagId]");
    // One update event for each of the three tags that got a name from their location, none for
    // tag 12.
    QCOMPARE(events.size(), 3);
    const QStringList expectedIds
        = { "20", "21", "23" }; // the locations' own ids, as every tag event carries
    const QStringList expectedNames = { "Bonn", "Say \"Hi\"", "" };
    for (int i = 0; i < events.size(); ++i) {
        const QStringList fields = events.at(i).split('|');
        QCOMPARE(fields.at(0), QStringLiteral("location/update"));
        QCOMPARE(fields.at(1), expectedIds.at(i));
        // Parsed as JSON, so the quotes in 'Say "Hi"' must be escaped correctly in the stored
        // text.
        const QJsonDocument change = QJsonDocument::fromJson(fields.at(2).toUtf8());
        QVERIFY(change.isObject());
        QCOMPARE(change.object().value("name").toString(), expectedNames.at(i));
        QCOMPARE(fields.at(3), QStringLiteral("0"));
        QCOMPARE(fields.at(4), QStringLiteral("NULL"));
    }
    QVERIFY(qAbs(single(*db, "select max([timestamp]) from [HistoryEvents]").toLongLong()
                - QDateTime::currentMSecsSinceEpoch())
        < 60000);
    // The blob hash becomes the text 'abcd'; a NULL hash stays NULL.
    QCOMPARE(column(*db, "select typeof([hash]), [hash] from [Documents] order by [id]"),
        QStringList({ "text|abcd", "null|NULL" }));
    QCOMPARE(single(*db, "select [isPublic] from [SyncInfo]").toInt(), 0);
    QVERIFY(exec(*db, "insert into [PublicAggregateQueue]([aggregateId]) values ('x')"));
    QCOMPARE(single(*db, "select count(*) from [Translations]").toInt(), 114);
    // The join yields 1 only when DocumentSearchResult has a [score] column.
    QCOMPARE(single(*db,
                 "select [score] from pragma_table_info('DocumentSearchResult') join (select 1 as [score]) "
                 "where [name]='score'")
                 .toInt(),
        1);
}

void tst_Migrations::failingStepKeepsVersion()
{
    // A user's database where the lastAccess column exists already: the real step 12 fails.
    makeFixture(11, [](QSqlDatabase& db) {
        QVERIFY(exec(db, "ALTER TABLE [Documents] ADD COLUMN [lastAccess] INTEGER"));
    });
    auto* app = test::FatalRecordingApp::instance();
    {
        const auto setup = open();
        QVERIFY(!setup);
        // at(11) is the description of step 12, the one that fails.
        QCOMPARE(setup.errorString(), QStringLiteral("cannot apply revision ") + expectedDescriptions.at(11));
        QCOMPARE(app->messages, QStringList(setup.errorString()));
        // The fatal path was taken once with exit code -1.
        QCOMPARE(app->exitCodes, QList<int>({ -1 }));
    }
    // A failed start leaves no "test" connection registered.
    QVERIFY(!QSqlDatabase::contains("test"));
    // A failing code step in the middle of a longer run: everything of the run is rolled back.
    app->clear();
    {
        vaj::DbConnectionProviderImpl provider(QDir(folder()).filePath("vaj.sqlite"),
            QDir(folder()).filePath("provisioned.sqlite"), {}, QStringLiteral("again"));
        auto db = provider.connection("again");
        // Dropping the column lets steps 12 to 16 pass, so the failure comes only from step 17,
        // replaced below.
        QVERIFY(exec(*db, "ALTER TABLE [Documents] DROP COLUMN [lastAccess]"));
        auto steps = vaj::datasource::standardMigrations();
        // Keeps step 17's description, so the fatal message can be compared with the real one.
        steps[16] = QSharedPointer<FailingMigration>::create(steps.at(16)->description());
        QVERIFY(!provider.runMigrations(*db, steps));
        QCOMPARE(app->messages,
            QStringList(QStringLiteral("cannot apply revision ") + expectedDescriptions.at(16)));
        // Still 11: the rows of steps 12 to 16 were rolled back together with the failing step.
        QCOMPARE(single(*db, "select count(*) from [Version]").toInt(), 11);
        QCOMPARE(single(*db, "select count(*) from pragma_table_info('Documents') where [name]='lastAccess'")
                     .toInt(),
            0);
        // Neither the failing step's table nor a view created earlier in the run remains.
        QCOMPARE(
            single(*db, "select count(*) from sqlite_master where [name] in ('Half', 'UntrashedFolders')")
                .toInt(),
            0);
    }
}

void tst_Migrations::newerDatabaseRefused()
{
    {
        const auto setup = open();
        QVERIFY2(bool(setup), qPrintable(setup.errorString()));
        auto db = setup.value()->connection("test");
        // One [Version] row more than there are known steps.
        QVERIFY(exec(*db, "insert into [Version]([comment],[createdAt]) values ('from a newer build', 1)"));
    }
    const auto setup = open();
    QVERIFY(!setup);
    // The start refuses a database whose version exceeds the steps it knows.
    QVERIFY2(setup.errorString().contains("newer"), qPrintable(setup.errorString()));
    QCOMPARE(test::FatalRecordingApp::instance()->messages, QStringList(setup.errorString()));

    vaj::DbConnectionProviderImpl provider(QDir(folder()).filePath("vaj.sqlite"),
        QDir(folder()).filePath("provisioned.sqlite"), {}, QStringLiteral("check"));
    auto db = provider.connection("check");
    // Refusal changes nothing: the extra row is still there and no backup was taken.
    QCOMPARE(single(*db, "select count(*) from [Version]").toInt(), expectedDescriptions.size() + 1);
    QVERIFY(!QFile::exists(provider.backupPath()));
}

void tst_Migrations::wrongVersionAfterStepEndsThroughFatal()
{
    makeFixture(16);
    auto* app = test::FatalRecordingApp::instance();
    vaj::DbConnectionProviderImpl provider(QDir(folder()).filePath("vaj.sqlite"),
        QDir(folder()).filePath("provisioned.sqlite"), {}, QStringLiteral("wrong"));
    auto db = provider.connection("wrong");
    QVERIFY(db);
    auto steps = vaj::datasource::standardMigrations();
    // Step 17 is replaced by the step that writes a second [Version] row.
    steps[16] = QSharedPointer<DoubleCountingMigration>::create();
    QVERIFY(!provider.runMigrations(*db, steps));
    QCOMPARE(app->messages.size(), 1);
    // Expected 17 after the step, read back 18, so the run ends through the fatal path.
    QVERIFY2(app->messages.first().contains("version is 18"), qPrintable(app->messages.first()));
    QCOMPARE(app->exitCodes, QList<int>({ -1 }));
    // The whole run, the extra row included, was rolled back to 16.
    QCOMPARE(single(*db, "select count(*) from [Version]").toInt(), 16);
}

void tst_Migrations::failedBackupEndsThroughFatal()
{
    makeFixture(16);
    // A folder where the backup's temporary file belongs: VACUUM INTO cannot write it.
    QVERIFY(QDir(folder()).mkpath("vaj.sqlite.bak.tmp/x"));
    const auto setup = open();
    QVERIFY(!setup);
    auto* app = test::FatalRecordingApp::instance();
    QCOMPARE(app->messages, QStringList(setup.errorString()));
    QVERIFY2(setup.errorString().contains("back up"), qPrintable(setup.errorString()));
    QCOMPARE(app->exitCodes, QList<int>({ -1 }));

    vaj::DbConnectionProviderImpl provider(QDir(folder()).filePath("vaj.sqlite"),
        QDir(folder()).filePath("provisioned.sqlite"), {}, QStringLiteral("check"));
    // Without a backup no step runs: the database is still at version 16.
    QCOMPARE(single(*provider.connection("check"), "select count(*) from [Version]").toInt(), 16);
}

// The step after the name order fills the trigram table of folded contact data from the list as
// it is, and its triggers keep it.
void tst_Migrations::provisionedContactsFoldedAndKept()
{
    // makeFixture(i) runs the steps before entry i, so the named step and all after it run in
    // open().
    makeFixture(expectedDescriptions.indexOf(
        "Adds indexes of the upper-cased names and contact data of the provisioned "
        "companies"));
    const auto setup = open();
    QVERIFY2(bool(setup), qPrintable(setup.errorString()));
    auto db = setup.value()->connection("test");
    // Counts companies whose folded contacts differ from phone, fax, email and website upper-cased
    // and joined by newlines, a missing part as ''; "is not" also counts a company with no
    // contacts row.
    const char* mismatches
        = "select count(*) from [provisioned].[Companies] [pc] "
          "left join [provisioned].[CompanyContacts] [f] on ([f].[aggregateId] = [pc].[aggregateId]) "
          "where [f].[contacts] is not upper(coalesce([pc].[phone], '')) || char(10) || "
          "upper(coalesce([pc].[fax], '')) || char(10) || upper(coalesce([pc].[email], '')) || "
          "char(10) || upper(coalesce([pc].[website], ''))";
    const auto contactRows
        = [&db] { return single(*db, "select count(*) from [provisioned].[CompanyContacts]").toInt(); };
    const int companies = single(*db, "select count(*) from [provisioned].[Companies]").toInt();
    QVERIFY(companies > 0);
    QCOMPARE(contactRows(), companies);
    QCOMPARE(single(*db, mismatches).toInt(), 0);

    // The first company gets an email with ü and ß to check the folding.
    QVERIFY(exec(*db,
        QString::fromUtf8("update [provisioned].[Companies] set [email] = 'büro@straße.example' "
                          "where [rowid] = (select min([rowid]) from [provisioned].[Companies])")));
    // One company added and one without fax removed below, so the row count returns to the
    // starting number.
    QVERIFY(exec(*db,
        "insert into [provisioned].[Companies] ([aggregateId], [name], [fax]) values "
        "('20000000-0000-4000-8000-000000000001', 'New', '+49 1')"));
    QVERIFY(exec(*db,
        "delete from [provisioned].[Companies] where [rowid] = "
        "(select max([rowid]) from [provisioned].[Companies] where [fax] is null)"));
    QCOMPARE(contactRows(), companies);
    QCOMPARE(single(*db, mismatches).toInt(), 0);
    // The folded email matches 'BÜRO@STRASSE.', with ß upper-cased to 'SS'.
    QCOMPARE(single(*db,
                 QString::fromUtf8("select count(*) from [provisioned].[CompanyContacts] "
                                   "where [contacts] glob '*BÜRO@STRASSE.*'"))
                 .toInt(),
        1);
}

void tst_Migrations::provisionedWithoutCompaniesReplaced()
{
    const QString provisioned = QDir(folder()).filePath("provisioned.sqlite");
    QFile empty(provisioned);
    // An empty file has no Companies table, so the start replaces it with the shipped copy.
    QVERIFY(empty.open(QIODevice::WriteOnly)); // what an ATTACH of a missing file leaves behind
    empty.close();
    QVERIFY(!vaj::datasource::hasCompaniesTable(provisioned));
    {
        const auto setup = open();
        QVERIFY2(bool(setup), qPrintable(setup.errorString()));
        QVERIFY(single(*setup.value()->connection("test"), "select count(*) from [provisioned].[Companies]")
                    .toInt()
            > 0);
    }
    // The copy is written to a temporary file first, and that file is gone afterwards.
    QVERIFY(!QFile::exists(provisioned + ".tmp"));

    // A usable file stays as it is, even when it differs from the shipped one.
    {
        // Written as the application writes it: its indexes use the collation and upper() of ours.
        QSqlDatabase own = QSqlDatabase::addDatabase("QSQLITE", "own");
        own.setDatabaseName(provisioned);
        QVERIFY(own.open());
        QVERIFY(vaj::datasource::configureOpenedConnection(own));
        QVERIFY(exec(own, "delete from [Companies]"));
        own.close();
    }
    QSqlDatabase::removeDatabase("own");
    // The emptied file still has a Companies table, so the start keeps it and the count stays 0.
    const auto setup = open();
    QVERIFY2(bool(setup), qPrintable(setup.errorString()));
    QCOMPARE(
        single(*setup.value()->connection("test"), "select count(*) from [provisioned].[Companies]").toInt(),
        0);

    // The target folder is created when missing.
    const QString nested = QDir(folder()).filePath("a/b/provisioned.sqlite");
    // The missing folders a/b are created for the copy.
    QVERIFY(
        bool(vaj::datasource::copyProvisionedDatabase(vaj::datasource::builtProvisionedDatabase(), nested)));
    QVERIFY(vaj::datasource::hasCompaniesTable(nested));
    // An empty source path fails and says why.
    const auto missing = vaj::datasource::copyProvisionedDatabase(
        QString(), QDir(folder()).filePath("c/provisioned.sqlite"));
    QVERIFY(!missing);
    QVERIFY(!missing.errorString().isEmpty());
}

void tst_Migrations::applySqlFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("tables");
    // The UTF-8 byte-order mark is skipped, so the first statement parses.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                   "create table a(x);\ncreate table b(x);\n\n")
                                     << ";" << true << QStringList({ "a", "b" });
    // The second statement fails on the existing table, and the third is never run: only a exists.
    QTest::newRow("failure stops the file")
        << QByteArray("create table a(x);\ncreate table a(x);\ncreate table b(x);") << ";" << false
        << QStringList({ "a" });
    // With '%' as separator the semicolons inside the trigger body do not split it; the trigger is
    // not a table, so only a and b are listed.
    QTest::newRow("percent keeps trigger bodies whole") << QByteArray(
        "create table a(x)\n%\ncreate trigger t after insert on a begin insert into b values (1); "
        "insert into b values (2); end\n%\ncreate table b(x)\n%\n")
                                                        << "%" << true << QStringList({ "a", "b" });
}

void tst_Migrations::applySqlFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, separator);
    QFETCH(bool, ok);
    QFETCH(QStringList, tables);
    const QString path = QDir(folder()).filePath("steps.sql");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    {
        // A plain in-memory database with the stock driver, without a provider.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "plain");
        db.setDatabaseName(":memory:");
        QVERIFY(db.open());
        // Only the first character of the separator column is passed.
        QCOMPARE(vaj::util::applySqlFile(db, path, separator.at(0)), ok);
        QCOMPARE(column(db, "select name from sqlite_master where type='table' order by name"), tables);
        // A missing file returns false.
        QVERIFY(!vaj::util::applySqlFile(db, path + ".missing", separator.at(0)));
    }
    QSqlDatabase::removeDatabase("plain");
}

// The recording application must exist before any test, since the fatal path of the start goes
// through it.
int main(int argc, char** argv)
{
    test::FatalRecordingApp app(argc, argv);
    tst_Migrations tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_migrations.moc"
