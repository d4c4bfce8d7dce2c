/*
 * Builds and runs the SQL that fills and empties [DocumentSearchResult], whose rows pair a
 * document id with a query id, a step number and a context text. Each filter step writes step n of
 * a query id, and for n > 0 keeps only documents that step n - 1 of the same id holds, through
 * stepCondition bound with n - 1 and the query id. Writing statements go through run(), which
 * takes a prepared statement from a cache keyed by SQL text, so equal texts are prepared once per
 * instance. A folder step needs three calls in order: insertRootFolderRows, then
 * insertDocumentsInFolders, then deleteFolderRows. Removal either deletes steps of one query or
 * the rows of whole queries, emptying the table when nothing else remains.
 */
#include "search/searchqueries.h"

#include "search/searchqueriesparts.h"
#include "util/db/util/helper.h"
#include "util/db/util/statement.h"

#include <QSqlQuery>
#include <algorithm>
#include <vector>

// The search's filter steps (by a document property, a tag or a folder), the statements of one
// instance and the removal of steps and results. The other statements of the search are beside
// this file: the words' steps (searchquerieswords.cpp, searchqueriesonepass.cpp), the document
// list (searchqueriesdocuments.cpp) and the context lists (searchqueriescontexts.cpp).
namespace vaj::search {

using namespace vaj::search::queryparts;
using vaj::helper::Statement;
using vaj::util::failure;

namespace {

// Each select appended to this must yield the document id followed by three placeholders, so every
// values list starts with queryId, n and context in that order.
const QString insertRows
    = QStringLiteral("insert into [DocumentSearchResult]([documentId], [queryId], [step], [context]) ");

// Documents of a type as users are shown it (bound to one value): "unprocessed" is stored for
// documents the analysis has still to take and for those it could not type, which are shown as
// "unknown".
QString shownTypeCondition(const QString& type)
{
    // coalesce counts a NULL status as 0, so a document with no status is still waiting and shown
    // as "unprocessed".
    if (type == QLatin1String("unprocessed"))
        return QStringLiteral("([document].[type] = ? and coalesce([document].[keloKitStatus], 0) = 0)");
    // Every branch has exactly one placeholder, so callers bind the shown type once whichever
    // branch is taken.
    if (type == QLatin1String("unknown")) {
        return QStringLiteral("([document].[type] = ? or ([document].[type] = 'unprocessed' and "
                              "coalesce([document].[keloKitStatus], 0) <> 0))");
    }
    return QStringLiteral("[document].[type] = ?");
}

} // namespace

SearchQueries::SearchQueries(QSqlDatabase& db)
    : m_db(db)
{
}

SearchQueries::~SearchQueries() = default;

// The Statement lives behind a shared_ptr, so the returned reference stays valid when later
// inserts grow and rehash the hash.
Statement& SearchQueries::statement(const QString& sql)
{
    auto known = m_statements.find(sql);
    if (known == m_statements.end())
        known = m_statements.insert(sql, std::make_shared<Statement>(m_db, sql));
    return *known.value();
}

// On failure the error is passed on and neither rowsInserted nor *affected changes.
Result<> SearchQueries::run(
    const QString& context, const QString& sql, const QVariantList& values, bool countRows, int* affected)
{
    const Result<int> rows = statement(sql).rowsAffected(context, values);
    if (!rows)
        return failure(rows.errorString(), rows.errorCode());
    if (countRows)
        m_rowsInserted += *rows;
    if (affected)
        *affected = *rows;
    return {};
}

// With n = 2 the bindings run queryId, 2, context, value, then 1 and queryId for stepCondition,
// matching the order of the placeholders in the text.
Result<> SearchQueries::insertByDocumentProperty(
    qint64 queryId, int n, const QString& context, DocumentColumn column, const QVariant& value)
{
    QString sql = insertRows
        + QStringLiteral("select distinct [document].[id], ?, ?, ? from [UntrashedDocuments][document]");
    // The join may match a document more than once, which the distinct in the select collapses.
    if (n > 0)
        sql += QStringLiteral(
            " inner join [DocumentSearchResult][dsr] on ([dsr].[documentId] = [document].[id])");
    // Flags compare with the stored value directly, while types go through the shown-type mapping
    // above.
    sql += column == DocumentColumn::Flag ? QStringLiteral(" where [document].[flag] = ?")
                                          : QStringLiteral(" where ") + shownTypeCondition(value.toString());
    QVariantList values { queryId, n, context, value };
    if (n > 0) {
        sql += QStringLiteral(" and ") + stepCondition;
        values << n - 1 << queryId;
    }
    return run(QStringLiteral("Cannot find the documents by their %1").arg(context), sql, values);
}

// Bindings follow the placeholders: queryId, n, context, then the tag id (only when id is
// non-zero), the kind's type values, and finally n - 1 and queryId when n > 0.
Result<> SearchQueries::insertByTag(
    qint64 queryId, int n, const QString& context, vaj::model::TagType type, quint64 id)
{
    const TagKind* kind = tagKind(type);
    if (!kind)
        return failure(QStringLiteral("Not a kind of tag: %1").arg(int(type)));
    // The bindings joined to the kind's rows [k]: for labels the tags themselves, of their type.
    const QString boundRows = QStringLiteral(" inner join [%1][k] on (%2 = [dt].[tagId])")
                                  .arg(QLatin1String(kind->model().table), kind->tagColumn());
    QString sql = insertRows;
    QVariantList values { queryId, n, context };
    // For n > 0 the documents come from the result table itself, and stepCondition at the end
    // narrows them to step n - 1.
    if (id != 0) {
        sql += n > 0
            ? QStringLiteral("select distinct [dt].[documentId], ?, ?, ? from [DocumentSearchResult][dsr] "
                             "inner join [DocumentsTags][dt] on ([dt].[documentId] = [dsr].[documentId])")
            : QStringLiteral("select distinct [document].[id], ?, ?, ? from [UntrashedDocuments][document] "
                             "inner join [DocumentsTags][dt] on ([dt].[documentId] = [document].[id])");
        sql += boundRows + QStringLiteral(" where [k].[%1] = ?").arg(QLatin1String(kind->model().idColumn))
            + kind->typeCondition();
        values << qint64(id) << kind->typeValues();
    } else {
        // With id 0 the step keeps documents bound to no tag of this kind, so a document bound
        // only to tags of other kinds is still kept.
        sql += n > 0
            ? QStringLiteral("select distinct [dsr].[documentId], ?, ?, ? from [DocumentSearchResult][dsr] "
                             "where [dsr].[documentId]")
            : QStringLiteral("select distinct [document].[id], ?, ?, ? from ") + untrashedDocumentKeys
                + QStringLiteral(" where ") + untrashedCondition + QStringLiteral(" and [document].[id]");
        // "where true" gives kind->typeCondition() the same clause to extend as it has after the
        // id comparison in the branch above.
        sql += QStringLiteral(" not in (select [dt].[documentId] from [DocumentsTags][dt]") + boundRows
            + QStringLiteral(" where true") + kind->typeCondition() + QStringLiteral(")");
        values << kind->typeValues();
    }
    if (n > 0) {
        sql += QStringLiteral(" and ") + stepCondition;
        values << n - 1 << queryId;
    }
    return run(QStringLiteral("Cannot find the documents by their %1").arg(context), sql, values);
}

// No distinct here, unlike the other steps, and the context text is fixed.
Result<> SearchQueries::insertWithoutTags(qint64 queryId, int n)
{
    QString sql = insertRows
        + QStringLiteral("select [document].[id], ?, ?, ? from [DocumentsWithoutTags][document]");
    QVariantList values { queryId, n, QStringLiteral("documents without tags") };
    if (n > 0) {
        sql += QStringLiteral(
                   " inner join [DocumentSearchResult][dsr] on ([dsr].[documentId] = [document].[id]) "
                   "where ")
            + stepCondition;
        values << n - 1 << queryId;
    }
    return run(QStringLiteral("Cannot find the documents without tags"), sql, values);
}

// The trigger that adds the sub-folders fires only for this context.
static const QString folderContext = QStringLiteral("storageLocation");

// The folder's own id goes into [documentId], flagged with [forRecursiveTrigger] = 1, and the
// context has to be folderContext or the trigger does not add the sub-folders.
Result<> SearchQueries::insertRootFolderRows(qint64 targetId, int n, quint64 folderId)
{
    return run(QStringLiteral("Cannot add the folders below folder %1").arg(folderId),
        QStringLiteral("insert into [DocumentSearchResult]([documentId], [queryId], [step], [context], "
                       "[forRecursiveTrigger]) values (?, ?, ?, ?, ?)"),
        { qint64(folderId), targetId, n, folderContext, 1 });
}

// untrashedByFolder takes values by reference and may append to it, so targetId for the subquery
// is added only after it returns.
Result<> SearchQueries::insertDocumentsInFolders(
    qint64 targetId, int n, const QString& context, qint64 previousId)
{
    QVariantList values { targetId, n, context };
    QString sql = untrashedByFolder(
        insertRows + QStringLiteral("select [document].[id], ?, ?, ? from "), n, previousId, values);
    sql += QStringLiteral("[document].[folderId] in (select [documentId] from [DocumentSearchResult] where "
                          "[forRecursiveTrigger] and [queryId] = ?)");
    values << targetId;
    // Among the writes here, only this one passes countRows, so only documents found in folders
    // add to rowsInserted.
    return run(QStringLiteral("Cannot find the documents in the folders"), sql, values, true);
}

// Removes the folder rows that insertRootFolderRows and its trigger wrote for targetId, leaving
// the document rows of the step.
Result<> SearchQueries::deleteFolderRows(qint64 targetId)
{
    return run(QStringLiteral("Cannot remove the rows of the folders"),
        QStringLiteral("delete from [DocumentSearchResult] where [forRecursiveTrigger] and [queryId] = ?"),
        { targetId });
}

Result<> SearchQueries::deleteStep(qint64 queryId, int step)
{
    return run(QStringLiteral("Cannot remove step %1").arg(step),
        QStringLiteral("delete from [DocumentSearchResult] where [queryId] = ? and [step] = ?"),
        { queryId, step });
}

// With step 3, rows of steps 0 to 2 of queryId go, and so would any later steps.
Result<> SearchQueries::keepOnlyStep(qint64 queryId, int step)
{
    return run(QStringLiteral("Cannot keep only step %1").arg(step),
        QStringLiteral("delete from [DocumentSearchResult] where [queryId] = ? and [step] != ?"),
        { queryId, step });
}

// Runs an uncached statement, since this text is not used often enough to keep prepared.
Result<> SearchQueries::deleteAllSearchResults()
{
    return Statement(m_db, QStringLiteral("delete from [DocumentSearchResult]"))
        .run(QStringLiteral("Cannot empty the search results"));
}

Result<> SearchQueries::deleteSearchResults(const QSet<qint64>& queryIds)
{
    // This return also ensures that deleteRowsOf, which reads the first and last id, never sees an
    // empty set.
    if (queryIds.isEmpty())
        return {};
    // The look for other rows and the delete as one: a savepoint works inside a search's
    // transaction and alone.
    const QString context = QStringLiteral("Cannot remove the search results");
    const Result<> opened = Statement(m_db, QStringLiteral("savepoint [deleteSearchResults]")).run(context);
    if (!opened)
        return opened;
    const Result<> deleted = deleteRowsOf(queryIds);
    const Result<> ended = Statement(m_db,
        deleted ? QStringLiteral("release [deleteSearchResults]")
                : QStringLiteral("rollback to [deleteSearchResults]"))
                               .run(context);
    // After a rollback to the savepoint it still has to be released to leave the savepoint stack.
    // That release's own result is ignored, so the delete's error is what the caller gets.
    if (!deleted) {
        Statement(m_db, QStringLiteral("release [deleteSearchResults]")).run(context);
        return deleted;
    }
    return ended;
}

Result<> SearchQueries::deleteRowsOf(const QSet<qint64>& queryIds)
{
    // Sorting lets the gaps between ids be found between neighbours. For {3, 4, 7} the checks are
    // queryId < 3, 4 < queryId < 7 and queryId > 7 (3 and 4 are adjacent), bound as 3, 4, 7, 7.
    std::vector<qint64> ids(queryIds.begin(), queryIds.end());
    std::sort(ids.begin(), ids.end());
    // Whether the table holds rows of other ids: one look into the index by query id below, between
    // and above the ids.
    QStringList ranges { QStringLiteral(
        "exists (select 1 from [DocumentSearchResult] where [queryId] < ?)") };
    QVariantList bounds { ids.front() };
    for (size_t i = 0; i + 1 < ids.size(); ++i) {
        if (ids[i + 1] > ids[i] + 1) {
            ranges << QStringLiteral(
                "exists (select 1 from [DocumentSearchResult] where [queryId] > ? and [queryId] < ?)");
            bounds << ids[i] << ids[i + 1];
        }
    }
    ranges << QStringLiteral("exists (select 1 from [DocumentSearchResult] where [queryId] > ?)");
    bounds << ids.back();
    const QString context = QStringLiteral("Cannot remove the search results");
    const auto others = Statement(m_db, QStringLiteral("select ") + ranges.join(QStringLiteral(" or ")))
                            .value(context, bounds);
    if (!others)
        return failure(others.errorString(), others.errorCode());
    // The ORed exists checks return one row holding 0 or 1, and a missing value also counts as no
    // other rows.
    if (!others->value_or(QVariant()).toBool()) {
        // Only rows of these ids: emptied as a whole, SQLite frees the table's pages instead of
        // removing every row and its index entries one by one (a large result has a hundred
        // thousand).
        return Statement(m_db, QStringLiteral("delete from [DocumentSearchResult]")).run(context);
    }
    // For three ids "?," is repeated to "?,?,?," and the chop leaves "?,?,?", one placeholder per
    // sorted id.
    QString marks = QStringLiteral("?,").repeated(int(ids.size()));
    marks.chop(1);
    QVariantList values;
    for (qint64 id : ids)
        values << id;
    return Statement(
        m_db, QStringLiteral("delete from [DocumentSearchResult] where [queryId] in (%1)").arg(marks))
        .run(context, values);
}

} // namespace vaj::search
