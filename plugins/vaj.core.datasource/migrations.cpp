/*
 * Defines the schema steps written in C++ and the full ordered list of steps. standardMigrations
 * mixes SQL-file steps with these classes, and a step's position in the list is the schema version
 * a database reaches once it has been applied. The C++ steps repair data (names of locations,
 * stored hashes), add a column and a table, and add indexes, a full-text table and triggers to the
 * attached provisioned database. Those provisioned steps first check that the file has a Companies
 * table, and they treat a failure to index as a warning rather than as a failed step.
 */
#include "plugins/vaj.core.datasource/migrations.h"

#include "plugins/vaj.core.datasource/datasourcelog.h"
#include "util/db/util/statement.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

namespace vaj::model {

using helper::Statement;

namespace {

// Runs one statement, using its own text as the error context, logs a failure on the critical
// channel and returns whether it succeeded.
bool execute(QSqlDatabase& db, const QString& statement)
{
    const util::Result<> done = Statement(db, statement).run(statement);
    if (!done) {
        qCCritical(lcDataSource, "%s", qUtf8Printable(done.errorString()));
    }
    return bool(done);
}

} // namespace

bool FixLocationNamesMigration::apply(QSqlDatabase& db)
{
    // One location whose tag has no usable name, with the ids needed to rename the tag and to log
    // the event, and the city that becomes the name.
    struct Unnamed
    {
        qint64 locationId;
        qint64 tagId;
        QString city;
    };
    // Read before any is renamed: the renames change which rows the select finds.
    QList<Unnamed> unnamed;
    const util::Result<> read = Statement(db,
        QStringLiteral("SELECT Locations.id, tagId, city FROM Locations JOIN Tags ON Tags.id=Locations.tagId "
                       "WHERE Tags.name IS NULL or length(Tags.name)=0"))
                                    .forEachRow(QStringLiteral("Cannot read the unnamed locations"),
                                        [&unnamed](const QSqlQuery& row) {
                                            unnamed.append({ row.value(0).toLongLong(),
                                                row.value(1).toLongLong(), row.value(2).toString() });
                                        });
    // Nothing has been written when the read fails, so the step fails without any change.
    if (!read)
        return false;
    // Both statements are built once and then run for each collected location with its own bound
    // values.
    Statement rename(db, QStringLiteral("UPDATE Tags SET name=? WHERE id=?"));
    // The history event names the location by its own row id, as every other tag event does:
    // the synchronisation looks the tag of an event up by that id.
    Statement logEvent(db,
        QStringLiteral("INSERT INTO HistoryEvents(type, timestamp, tagId, changeData) "
                       "VALUES('location/update', strftime('%s', 'now')*1000, ?, ?)"));
    for (const Unnamed& location : qAsConst(unnamed)) {
        // A NULL city becomes an empty name, never a NULL one.
        const QString name = location.city.isNull() ? QString(QLatin1String("")) : location.city;
        // A failure on any location fails the whole step; renames already made stay inside the
        // caller's transaction, which is committed only when every step succeeds.
        if (!rename.run(QStringLiteral("Cannot name a location"), { name, location.tagId }))
            return false;
        // The event records the city as read, not the adjusted name; for example, city "Graz"
        // gives the compact change text {"name":"Graz"}.
        const QJsonObject change { { QStringLiteral("name"), location.city } };
        if (!logEvent.run(QStringLiteral("Cannot log a location's new name"),
                { location.locationId,
                    QString::fromUtf8(QJsonDocument(change).toJson(QJsonDocument::Compact)) }))
            return false;
    }
    return true;
}

// This text is stored in [Version] as the row of this step once it has been applied.
QString FixLocationNamesMigration::description() const
{
    return QStringLiteral("Make sure every location has a valid/name");
}

bool HashAsTextMigration::apply(QSqlDatabase& db)
{
    // CAST reinterprets a stored blob hash as text of the same bytes; rows whose hash is NULL are
    // left untouched.
    return execute(
        db, QStringLiteral("UPDATE [Documents] SET [hash]=CAST([hash] AS TEXT) WHERE [hash] IS NOT NULL"));
}

QString HashAsTextMigration::description() const
{
    return QStringLiteral("Make sure that Documents.hash is stored as text instead of binary");
}

bool PublicAggregateQueueMigration::apply(QSqlDatabase& db)
{
    // The && stops after a failed ALTER, so the queue table is created only once the column
    // exists; existing SyncInfo rows get isPublic 0 from the default.
    return execute(
               db, QStringLiteral("ALTER TABLE SyncInfo ADD COLUMN isPublic INTEGER(1) NOT NULL DEFAULT 0"))
        && execute(db, QStringLiteral("CREATE TABLE PublicAggregateQueue(aggregateId TEXT PRIMARY KEY)"));
}

QString PublicAggregateQueueMigration::description() const
{
    return QStringLiteral("Create a table to store aggregate UUIDs which should be refreshed on next sync");
}

namespace {

// Sets found to whether the attached provisioned file has a Companies table; returns false only
// when the lookup itself fails, and then leaves found untouched.
bool hasProvisionedCompanies(QSqlDatabase& db, bool* found)
{
    const auto table = Statement(db,
        QStringLiteral(
            "SELECT 1 FROM [provisioned].[sqlite_master] WHERE [type] = 'table' AND [name] = 'Companies'"))
                           .value(QStringLiteral("Cannot look for the provisioned companies"));
    // table holds an optional row, which is present only when the provisioned schema lists a table
    // named Companies.
    if (!table)
        return false;
    *found = table->has_value();
    return true;
}

// Only a speed-up: a provisioned file that cannot take it (a read-only replacement) must not
// stop the application from starting. Returns whether the index was made.
bool indexProvisionedCompanies(QSqlDatabase& db, const QString& sql)
{
    const util::Result<> made
        = Statement(db, sql).run(QStringLiteral("Cannot index the provisioned companies"));
    if (!made) {
        qCWarning(lcDataSource, "%s", qUtf8Printable(made.errorString()));
    }
    // Callers may ignore this result: a failure has already been logged as a warning.
    return bool(made);
}

// One index of the provisioned companies, when the file has them.
bool indexProvisionedCompaniesIfThere(QSqlDatabase& db, const QString& sql)
{
    bool found = false;
    if (!hasProvisionedCompanies(db, &found))
        return false;
    // A provisioned file without Companies leaves the step recorded as applied with no index; only
    // a failed lookup fails the step.
    if (found)
        indexProvisionedCompanies(db, sql);
    return true;
}

} // namespace

bool ProvisionedCompanyOrderMigration::apply(QSqlDatabase& db)
{
    // A company without a display name sorts by its name. The WINLOCALE collation must be known to
    // the connection that builds and uses this index; openMainDatabase configures the connection
    // before anything reads the schema.
    return indexProvisionedCompaniesIfThere(db,
        QStringLiteral("CREATE INDEX IF NOT EXISTS [provisioned].[CompanyShownNames] "
                       "ON [Companies] (coalesce([displayName], [name]) COLLATE WINLOCALE)"));
}

QString ProvisionedCompanyOrderMigration::description() const
{
    return QStringLiteral("Adds an index of the provisioned companies in the order of their shown names");
}

bool ProvisionedCompanyFoldedNamesMigration::apply(QSqlDatabase& db)
{
    bool found = false;
    if (!hasProvisionedCompanies(db, &found))
        return false;
    // Without a Companies table the step is still recorded as applied, and the migration system
    // never runs it again.
    if (!found)
        return true;
    // upper() is the connection's Unicode one, as the search's; char(10) keeps a match from
    // running from one field into the next.
    const QString folded = QStringLiteral(
        "upper(coalesce(%1[phone], '')) || char(10) || upper(coalesce(%1[fax], '')) || char(10) || "
        "upper(coalesce(%1[email], '')) || char(10) || upper(coalesce(%1[website], ''))");
    const QString insert = QStringLiteral(
        "INSERT INTO [CompanyContacts]([contacts], [aggregateId]) VALUES (%1, new.[aggregateId]);")
                               .arg(folded.arg(QStringLiteral("new.")));
    // The update trigger runs this before the insert, so a changed aggregate id or contact field
    // leaves no stale entry behind.
    const QString remove
        = QStringLiteral("DELETE FROM [CompanyContacts] WHERE [aggregateId] = old.[aggregateId];");
    // Keyed by aggregate id, not by row id, which a VACUUM of the list may change.
    const QStringList statements = {
        QStringLiteral("CREATE INDEX IF NOT EXISTS [provisioned].[CompanyUpperDisplayNames] ON [Companies] "
                       "(upper([displayName]))"),
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS [provisioned].[CompanyUpperNames] ON [Companies] (upper([name]))"),
        QStringLiteral(
            "CREATE VIRTUAL TABLE IF NOT EXISTS [provisioned].[CompanyContacts] USING fts5([contacts], "
            "[aggregateId] UNINDEXED, tokenize = 'trigram case_sensitive 1', detail = 'none')"),
        QStringLiteral("INSERT INTO [provisioned].[CompanyContacts]([contacts], [aggregateId]) "
                       "SELECT %1, [aggregateId] FROM [provisioned].[Companies]")
            .arg(folded.arg(QString())),
        QStringLiteral(
            "CREATE TRIGGER IF NOT EXISTS [provisioned].[CompanyContactsInsert] AFTER INSERT ON [Companies] "
            "BEGIN %1 END")
            .arg(insert),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS [provisioned].[CompanyContactsUpdate] AFTER UPDATE OF "
                       "[aggregateId], [phone], [fax], [email], [website] ON [Companies] BEGIN %1 %2 END")
            .arg(remove, insert),
        QStringLiteral(
            "CREATE TRIGGER IF NOT EXISTS [provisioned].[CompanyContactsDelete] AFTER DELETE ON [Companies] "
            "BEGIN %1 END")
            .arg(remove),
    };
    // The statements depend on each other in order (the table comes before its fill and its
    // triggers), so the first failure ends the loop and leaves the rest undone, while the step
    // itself still counts as applied. The stored text is upper-cased, so the case-sensitive
    // trigram table matches only search text that is upper-cased in the same way.
    for (const QString& statement : statements) {
        // Only a speed-up, as the name order above: the search goes without it.
        if (!indexProvisionedCompanies(db, statement))
            break;
    }
    return true;
}

QString ProvisionedCompanyFoldedNamesMigration::description() const
{
    return QStringLiteral(
        "Adds indexes of the upper-cased names and contact data of the provisioned companies");
}

// For example, an aggregate id '{AB-12}' is indexed as 'ab-12': trim removes braces at both ends
// and lower folds the case.
bool ProvisionedCompanyAggregateIdsMigration::apply(QSqlDatabase& db)
{
    // The expression is the one the data-access layer and the companies page compare.
    return indexProvisionedCompaniesIfThere(db,
        QStringLiteral("CREATE INDEX IF NOT EXISTS [provisioned].[CompanyAggregateIds] "
                       "ON [Companies] (lower(trim([aggregateId], '{}')))"));
}

QString ProvisionedCompanyAggregateIdsMigration::description() const
{
    return QStringLiteral(
        "Adds an index of the provisioned companies by their aggregate ids in lower case without braces");
}

} // namespace vaj::model

namespace vaj::datasource {

namespace {

// Builds one SQL-file step: the file name is read as Latin-1, the description as UTF-8, and the
// separator defaults to ';'.
QSharedPointer<vaj::util::DbMigration> file(const char* name, const char* description, char separator = ';')
{
    return QSharedPointer<vaj::util::SqlFileMigration>::create(
        QString::fromLatin1(name), QString::fromUtf8(description), QLatin1Char(separator));
}

} // namespace

// The list order is the schema: a database at version n has had the first n entries applied, so
// new steps may only be appended, because inserting or reordering entries would make existing
// databases skip some steps or repeat others. The file numbers are not versions: two files carry
// 007 and C++ steps sit between files. For example, FixLocationNamesMigration is the 17th entry,
// so a database at version 16 runs it next.
QList<QSharedPointer<vaj::util::DbMigration>> standardMigrations()
{
    return {
        file("001-db_setup.sql", "Set up first database infrastructure"),
        file("002-enhanced_tag_types.sql", "Set up enhanced tag types like companies, people and locations"),
        file("003-add-flag-values.sql", "Add string flags values to perform search"),
        file("004-add-document-search-result.sql",
            "Add DocumentSearchResult table to store document IDs to simplify query building of context"),
        file("005-generic-syncinfo.sql", "Use a single SyncInfo table for all models"),
        file("006-alter-document-search-result.sql",
            "Add [step] and [context] columns to [DocumentSearchResult]"),
        file("007-add-recursive-triggers-for-document-search.sql",
            "Add [forRecursiveTrigger] for [DocumentSearchResult] and trigger [selectFoldersChildren] which "
            "selects "
            "all folder children into [DocumentSearchResult]",
            '%'),
        file("007-add_prefetched_uuids.sql", "Add a table for signed sync UUIDs"),
        file("008-add-index-for-document-search.sql",
            "Add index [queryId], [documentId], [step] to [DocumentSearchResult]"),
        file("009-fix-document-duplicate-field.sql",
            "Correctly set the document duplicate value to 0 instead of NULL"),
        file("010-add-projects.sql", "Add project/workspace support to the database"),
        file("011-add-document-touched.sql",
            "Add the lastTouched column to the Documents table to indicate when a document was last used"),
        file("012-add-folders-views-and-index.sql",
            "Add views for not deleted folders, view for storage locations and index for parentId. Update "
            "triggers.",
            '%'),
        file("013-add-documentdata-index.sql",
            "Add an index on DocumentData(key, value) to provider faster lookups"),
        file("014-add-DocumentsWithoutTags-view.sql",
            "Add [DocumentsWithoutTags] view to select documents without any tag."),
        file("015-add-document-folder-index.sql",
            "Adds an index on Documents(folderId) for getQueryForDocumentsInFolder"),
        QSharedPointer<vaj::model::FixLocationNamesMigration>::create(),
        QSharedPointer<vaj::model::HashAsTextMigration>::create(),
        QSharedPointer<vaj::model::PublicAggregateQueueMigration>::create(),
        file("016-add-Translations.sql",
            "Adds translated values for document types and flags which are used by search"),
        file("017-add-DocumentSearchResult.score.sql",
            "Adds [score] field into the table [DocumentSearchResult], so the search can utilise scores"),
        file("018-add-document-kelokitstatus-index.sql",
            "Adds an index on Documents(keloKitStatus) for finding the documents still to be analysed"),
        file("019-add-DocumentText-trigram-index.sql",
            "Adds a trigram index of the upper-cased document texts the free-text search matches, kept by "
            "triggers, and an index of tag bindings by tag",
            '%'),
        QSharedPointer<vaj::model::ProvisionedCompanyOrderMigration>::create(),
        QSharedPointer<vaj::model::ProvisionedCompanyFoldedNamesMigration>::create(),
        file("021-add-untrashed-document-indexes.sql",
            "Adds indexes of the untrashed documents by id (with the columns of the result list) and by "
            "folder, so "
            "that the search checks and lists a document without reading its row",
            '%'),
        file("024-add-untrashed-document-keys-index.sql",
            "Adds an index of only the untrashed documents' ids, so that the search checks a found document "
            "in a "
            "few pages, and makes the index of tag bindings by tag hold their documents",
            '%'),
        file("025-add-untrashed-document-contexts-index.sql",
            "Adds an index of the untrashed documents' folders, types and flags by id, so that the filter "
            "lists of a "
            "search result read no document row"),
        QSharedPointer<vaj::model::ProvisionedCompanyAggregateIdsMigration>::create(),
        file("030-add-unsent-history-events-index.sql",
            "Adds an index of the history events not yet sent, so that the sync finds the next one without "
            "reading the sent ones"),
        file("031-add-sync-progress-tables.sql",
            "Adds the sync's graph positions and the signed ids kept with unsent history events, so that "
            "they are written in the same transaction as the events they belong to"),
        file("032-drop-search-result-query-id-index.sql",
            "Drops the index of the search results by query id alone: the index by query id, document and "
            "step "
            "answers the same, and a search writes and removes up to every document's row in one index less"),
        file("033-add-document-hash-index.sql",
            "Adds an index of the documents by content hash, so that a finished download or upload finds "
            "its documents without reading every row"),
    };
}

} // namespace vaj::datasource
