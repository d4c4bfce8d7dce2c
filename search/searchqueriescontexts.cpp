#include "model/document.h"
#include "platform/locale/collation.h"
#include "search/searchqueries.h"
#include "search/searchqueriesparts.h"
#include "util/db/util/helper.h"
#include "util/db/util/statement.h"

#include <QMetaEnum>
#include <QSqlQuery>
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <vector>

// The context lists of a search's documents: their types, flags, tags of each kind and storage
// locations, each filtered by a typed text.
namespace vaj::search {

using namespace vaj::search::queryparts;
using vaj::helper::escapeLikePattern;
using vaj::helper::likeCondition;
using vaj::helper::Statement;
using vaj::model::TagType;
using vaj::util::failure;

namespace {

// Matches the upper-cased column texts: the pattern is folded by the same Unicode mapping that
// the database's upper() uses, so "ärger" finds "Ärger" and "strasse" finds "Straße".
QString foldedPattern(const QString& text)
{
    return escapeLikePattern(vaj::locale::toUpper(text));
}

quint64 idOf(const QSqlQuery& query, const QString& column)
{
    bool ok = false;
    const quint64 id = query.value(column).toULongLong(&ok);
    return ok ? id : 0;
}

// "inner join" of the found set (queryId not -1) or of all untrashed documents, to [dt].
QString documentSetJoin(qint64 queryId, bool whereFollows)
{
    if (queryId == -1) {
        return QStringLiteral(
                   " inner join [UntrashedDocuments] on ([UntrashedDocuments].[id] = [dt].[documentId])")
            + (whereFollows ? QStringLiteral(" where ") : QString());
    }
    return QStringLiteral(" inner join [DocumentSearchResult] on ([DocumentSearchResult].[documentId] = "
                          "[dt].[documentId]) where [DocumentSearchResult].[queryId] = ?")
        + (whereFollows ? QStringLiteral(" and ") : QString());
}

// Runs a context-list statement and hands each row to reader.
Result<> readParameters(QSqlDatabase& db, const QString& context, const QString& sql,
    const QVariantList& values, const std::function<void(const QSqlQuery& row)>& reader)
{
    return Statement(db, sql).forEachRow(context, values, reader);
}

// A context list whose rows are an id and a name: one parameter of the type per row.
Result<> readNamedParameters(QSqlDatabase& db, const QString& context, const QString& sql,
    const QVariantList& values, const QString& type, const QString& nameColumn,
    QList<QueryContextParameter>& out)
{
    return readParameters(db, context, sql, values, [&](const QSqlQuery& query) {
        QueryContextParameter parameter(type);
        parameter.setId(idOf(query, QStringLiteral("id")));
        parameter.setName(query.value(nameColumn).toString());
        out.append(parameter);
    });
}

// Whether a tag list reads the set tag by tag (each tag is checked for one document of the set: a
// few index lookups, and with a set of many documents the first binding mostly answers) rather
// than reading the bindings of the set's documents (about three each). Tag by tag costs about
// tags / share lookups, the other way about three per document of the set: so it is for all
// documents, for a set of a large share of them, and for tag kinds with few tags. tagCount is a
// statement giving the number of tags (or an estimate from above), and the set is counted only up
// to where the choice is made.
bool valueByValue(QSqlDatabase& db, qint64 queryId, const QString& tagCount, const QVariantList& values = {})
{
    if (queryId == -1 || largeShareOfDocuments(db, queryId))
        return true;
    const QString context = QStringLiteral("Cannot count the tags and the found documents");
    double enough = -1;
    const Result<> sized = Statement(
        db, QStringLiteral("select (select coalesce(max([id]), 0) from [Documents]), (%1)").arg(tagCount))
                               .forEachRow(context, values, [&enough](const QSqlQuery& row) {
                                   enough = std::sqrt(row.value(0).toDouble() * row.value(1).toDouble() / 3);
                               });
    if (!sized || enough < 0)
        return false;
    const auto count = Statement(db,
        QStringLiteral(
            "select count(*) from (select 1 from [DocumentSearchResult] where [queryId] = ? limit ?)"))
                           .value(context, { queryId, qint64(enough) + 1 });
    return count && count->has_value() && count->value().toDouble() > enough;
}

// The highest id of a table: an estimate from above of its number of rows, read in one lookup.
QString highestId(const char* table)
{
    return QStringLiteral("select coalesce(max([id]), 0) from [%1]").arg(QLatin1String(table));
}

// The condition that the document with the id in column belongs to the set, looked up through
// an index: the untrashed documents' index of ids holds the condition of [UntrashedDocuments],
// so no document row, which holds the whole text, is read.
QString inDocumentSet(qint64 queryId, const QString& column)
{
    if (queryId == -1) {
        return QStringLiteral("exists (select 1 from ") + untrashedDocumentsBy("UntrashedDocumentContexts")
            + QStringLiteral(" where ") + untrashedCondition + QStringLiteral(" and [document].[id] = ")
            + column + QStringLiteral(")");
    }
    return QStringLiteral("exists (select 1 from [DocumentSearchResult][dsr] where [dsr].[queryId] = ? and "
                          "[dsr].[documentId] = ")
        + column + QStringLiteral(")");
}

// The condition that the tag in column is bound to a document of the set.
QString boundInDocumentSet(qint64 queryId, const QString& column)
{
    return QStringLiteral("exists (select 1 from [DocumentsTags][dt] where [dt].[tagId] = ") + column
        + QStringLiteral(" and ") + inDocumentSet(queryId, QStringLiteral("[dt].[documentId]"))
        + QStringLiteral(")");
}

// The distinct values of a document column (flag or type) in the set, as [value], before the
// filter and the order. An index per column holds its values of untrashed documents.
QString documentValuesInSet(QSqlDatabase& db, qint64 queryId, const char* column, const char* index)
{
    if (queryId == -1) {
        return QStringLiteral(
            "select distinct [document].[%1] as [value] from [UntrashedDocuments][document]")
            .arg(QLatin1String(column));
    }
    if (largeShareOfDocuments(db, queryId)) {
        // The few values first, then one document of the set for each (IS: a NULL type counts).
        return QStringLiteral(
                   "select [v].[value] as [value] from (select distinct [%1] as [value] from "
                   "[UntrashedDocuments]) [v] where exists (select 1 from %2 where %3 and [document].[%1] "
                   "is [v].[value] and ")
                   .arg(QLatin1String(column), untrashedDocumentsBy(index), untrashedCondition)
            + inDocumentSet(queryId, QStringLiteral("[document].[id]")) + QStringLiteral(")");
    }
    // The set's documents through the small index of their context values by id.
    return QStringLiteral(
        "select distinct [document].[%1] as [value] from [DocumentSearchResult] cross join %2 on "
        "([document].[id] = [DocumentSearchResult].[documentId]) where %3 and "
        "[DocumentSearchResult].[queryId] = ?")
        .arg(QLatin1String(column), untrashedDocumentsBy("UntrashedDocumentContexts"), untrashedCondition);
}

// The distinct values of the column in the set whose translated names hold the filter, in order,
// each row handed to reader.
Result<> readNamedValues(QSqlDatabase& db, qint64 queryId, const NamedColumn& named, const QString& filter,
    const std::function<void(const QSqlQuery& row)>& reader)
{
    QString sql = QStringLiteral("select [value] from (")
        + documentValuesInSet(db, queryId, named.column, named.index) + QStringLiteral(")");
    QVariantList values = queryIdValue(queryId);
    if (!filter.isEmpty()) {
        sql += QStringLiteral(" where [value] in ") + valuesNamed(named, QStringLiteral("tr"));
        values << language() << language() << foldedPattern(filter);
    }
    sql += QStringLiteral(" order by [value]");
    return readParameters(db,
        QStringLiteral("Cannot list the values of [%1]").arg(QLatin1String(named.column)), sql, values,
        reader);
}

// The condition that the tag id in column is one of the shared ids (bound as a JSON array).
QString amongSharedTags(const QString& column)
{
    return column + QStringLiteral(" in (select [value] from json_each(?))");
}

} // namespace

Result<const QString*> SearchQueries::sharedTagIds(QSqlDatabase& db, BoundTags* tags)
{
    if (!tags)
        return nullptr;
    if (!tags->m_read) {
        tags->m_read = true;
        sqlite3* handle = vaj::helper::sqliteHandle(db);
        // Worth it when the set is small against the tags of all kinds together; the same
        // estimate as each list makes for its own kind.
        if (handle && !valueByValue(db, tags->m_queryId, highestId("Tags"))) {
            std::vector<qint64> ids;
            tags->m_error = readIds(handle,
                QStringLiteral("select [dt].[tagId] from [DocumentSearchResult][dsr] cross join "
                               "[DocumentsTags][dt] on ([dt].[documentId] = [dsr].[documentId]) where "
                               "[dsr].[queryId] = ?"),
                tags->m_queryId, ids);
            // Repeated ids are dropped here: sorted once, cheaper than a distinct list in the statement.
            ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
            if (tags->m_error) {
                QString json;
                json.reserve(int(ids.size()) * 7 + 2);
                json += QLatin1Char('[');
                for (size_t i = 0; i < ids.size(); ++i) {
                    if (i > 0)
                        json += QLatin1Char(',');
                    json += QString::number(ids[i]);
                }
                json += QLatin1Char(']');
                tags->m_ids = json;
                tags->m_shared = true;
            }
        }
    }
    if (!tags->m_error)
        return failure(tags->m_error.errorString(), tags->m_error.errorCode());
    return tags->m_shared ? &tags->m_ids : nullptr;
}

Result<> SearchQueries::getTags(
    QSqlDatabase& db, TagType type, qint64 queryId, QList<QueryContextParameter>& out, const QString& filter)
{
    const TagKind* kind = tagKind(type);
    if (!kind)
        return failure(QStringLiteral("Not a kind of tag: %1").arg(int(type)));
    return tagList(db, *kind, queryId, nullptr, out, filter);
}

Result<> SearchQueries::getTags(
    QSqlDatabase& db, TagType type, BoundTags& tags, QList<QueryContextParameter>& out, const QString& filter)
{
    const TagKind* kind = tagKind(type);
    if (!kind)
        return failure(QStringLiteral("Not a kind of tag: %1").arg(int(type)));
    const Result<const QString*> ids = sharedTagIds(db, &tags);
    if (!ids)
        return failure(ids.errorString(), ids.errorCode());
    return tagList(db, *kind, tags.queryId(), *ids, out, filter);
}

Result<> SearchQueries::tagList(QSqlDatabase& db, const TagKind& kind, qint64 queryId, const QString* ids,
    QList<QueryContextParameter>& out, const QString& filter)
{
    QString sql = QStringLiteral("select ") + kind.columns() + QStringLiteral(" from ") + kind.from()
        + QStringLiteral(" where ");
    QVariantList values;
    if (ids) {
        sql += amongSharedTags(kind.tagColumn());
        values << *ids;
    } else if (valueByValue(db, queryId, kind.rowCount(), kind.typeValues())) {
        sql += boundInDocumentSet(queryId, kind.tagColumn());
        values << queryIdValue(queryId);
    } else {
        // The kind's rows bound to the set's documents, read from the set.
        sql += QStringLiteral("[k].[%1] in (select [bound].[%1] from [%2][bound] inner join [DocumentsTags] "
                              "[dt] on ([dt].[tagId] = [bound].[%3])")
                   .arg(QLatin1String(kind.model().idColumn), QLatin1String(kind.model().table),
                       QLatin1String(kind.model().tagIdColumn))
            + documentSetJoin(queryId, false) + QStringLiteral(")");
        values << queryIdValue(queryId);
    }
    sql += kind.typeCondition();
    values << kind.typeValues();
    if (!filter.isEmpty()) {
        sql += QStringLiteral(" and ") + kind.matches();
        for (int i = 0; i < kind.matchedColumns(); ++i)
            values << foldedPattern(filter);
    }
    sql += QStringLiteral(" order by ") + kind.order();
    return readParameters(db, QStringLiteral("Cannot list the %1 tags").arg(kind.parameterType()), sql,
        values, [&](const QSqlQuery& row) { out.append(kind.parameter(row)); });
}

Result<> SearchQueries::getFlags(
    QSqlDatabase& db, qint64 queryId, QList<QueryContextParameter>& out, const QString& filter)
{
    const QMetaEnum flags = QMetaEnum::fromType<vaj::model::Document::Flag>();
    return readNamedValues(db, queryId, flagColumn, filter, [&](const QSqlQuery& query) {
        bool ok = false;
        const qint64 value = query.value(0).toLongLong(&ok);
        if (!ok || value == 0)
            return;
        QueryContextParameter parameter(QueryContextParameter::typeDocumentFlag());
        parameter.setId(quint64(value));
        const char* key = value <= INT_MAX ? flags.valueToKey(int(value)) : nullptr;
        parameter.setName(key ? QString::fromLatin1(key) : QString());
        out.append(parameter);
    });
}

namespace {

// The type values stored for the set's documents, in order, filtered by their names.
Result<> storedDocumentTypes(QSqlDatabase& db, qint64 queryId, const QString& filter, QStringList& out)
{
    return readNamedValues(db, queryId, typeColumn, filter, [&](const QSqlQuery& query) {
        const QVariant type = query.value(0);
        out.append(type.isNull() ? QString(QLatin1String("")) : type.toString());
    });
}

// Whether the set's "unprocessed" documents include ones waiting for the analysis, and ones
// whose analysis ended without a type.
Result<> unprocessedStates(QSqlDatabase& db, qint64 queryId, bool& waiting, bool& ended)
{
    // Each ends at the first document found, however many wait or failed. Statement text of
    // constants only.
    const auto any = [queryId](const char* status) {
        return QStringLiteral(
                   "exists (select 1 from [UntrashedDocuments][document] where [document].[type] = "
                   "'unprocessed' and coalesce([document].[keloKitStatus], 0) %1 0 and ")
                   .arg(QLatin1String(status))
            + inDocumentSet(queryId, QStringLiteral("[document].[id]")) + QStringLiteral(")");
    };
    const QString sql = QStringLiteral("select ") + any("=") + QStringLiteral(", ") + any("<>");
    const QVariantList values = queryIdValue(queryId) + queryIdValue(queryId);
    return readParameters(db, QStringLiteral("Cannot list the states of the unprocessed documents"), sql,
        values, [&](const QSqlQuery& query) {
            waiting = query.value(0).toInt() != 0;
            ended = query.value(1).toInt() != 0;
        });
}

} // namespace

Result<> SearchQueries::getDocumentTypes(
    QSqlDatabase& db, qint64 queryId, QList<QueryContextParameter>& out, const QString& filter)
{
    QStringList types;
    Result<> read = storedDocumentTypes(db, queryId, filter, types);
    if (!read)
        return read;
    // "unprocessed" is stored for waiting and for failed documents; users see the two apart.
    const int unprocessed = types.indexOf(QStringLiteral("unprocessed"));
    if (unprocessed >= 0) {
        bool waiting = false;
        bool ended = false;
        read = unprocessedStates(db, queryId, waiting, ended);
        if (!read)
            return read;
        if (!waiting)
            types.removeAt(unprocessed);
        // "unknown" sorts right before "unprocessed", so the order holds.
        if (ended && !types.contains(QStringLiteral("unknown")))
            types.insert(unprocessed, QStringLiteral("unknown"));
    }
    quint64 position = 0;
    for (const QString& type : qAsConst(types)) {
        QueryContextParameter parameter(QueryContextParameter::typeDocumentType());
        parameter.setName(type);
        parameter.setId(position++);
        out.append(parameter);
    }
    return {};
}

Result<> SearchQueries::getStorageLocations(QSqlDatabase& db, qint64 queryId,
    QList<QueryContextParameter>& out, DocumentsSet set, const QString& filter)
{
    QVariantList values;
    QString sql = QStringLiteral(
        "select [sl].[id] as [id], [sl].[name] as [name] from [UntrashedRootFolders][sl] where ");
    if (!filter.isEmpty()) {
        sql += likeCondition(QStringLiteral("sl"), QStringLiteral("name")) + QStringLiteral(" and ");
        values << foldedPattern(filter);
    }
    const bool found = set == DocumentsSet::FoundDocuments;
    if (!found || largeShareOfDocuments(db, queryId)) {
        // Root folder by root folder, its untrashed folders from the top down until one holds an
        // untrashed document of the set: where most documents count, a few folders answer for a
        // whole tree, where going up from every folder visits them all. The documents of a folder
        // come from the index by folder, each checked in the index of untrashed documents by id.
        // UNION: a cycle of parent links ends the walk instead of repeating it.
        sql += QStringLiteral(
                   "exists (with recursive [below]([id]) as (select [sl].[id] union select [f].[id] from "
                   "[below] cross join [UntrashedFolders][f] on ([f].[parentId] = [below].[id])) select 1 "
                   "from [below] where exists (select 1 from [Documents][inFolder] indexed by "
                   "[IdxDocumentFolderId] cross join ")
            + untrashedDocumentsBy("UntrashedDocumentContexts")
            + QStringLiteral(
                " on ([document].[id] = [inFolder].[id]) where [inFolder].[folderId] = [below].[id] and ")
            + untrashedCondition;
        if (found) {
            sql += QStringLiteral(" and ") + inDocumentSet(queryId, QStringLiteral("[document].[id]"));
            values << queryId;
        }
        sql += QStringLiteral("))");
    } else {
        // The folders of the set's documents, read from the index of their context values by id,
        // then their chains of untrashed parents up to the root folders: each folder is visited
        // once, and nothing is written.
        sql += QStringLiteral("[sl].[id] in (select [id] from [chain] where [parentId] is NULL)");
        sql.prepend(QStringLiteral(
                        "with recursive [chain]([id], [parentId]) as (select [f].[id], [f].[parentId] from "
                        "[UntrashedFolders][f] where [f].[id] in (select distinct [document].[folderId] "
                        "from [DocumentSearchResult][dsr] cross join ")
            + untrashedDocumentsBy("UntrashedDocumentContexts")
            + QStringLiteral(" on ([document].[id] = [dsr].[documentId]) where ") + untrashedCondition
            + QStringLiteral(
                " and [dsr].[queryId] = ? and [document].[folderId] is not NULL) union select "
                "[parent].[id], [parent].[parentId] from [chain] inner join [UntrashedFolders][parent] on "
                "([parent].[id] = [chain].[parentId])) "));
        values.prepend(queryId);
    }
    sql += QStringLiteral(" order by [sl].[name] COLLATE WINLOCALE");
    return readNamedParameters(db, QStringLiteral("Cannot list the storage locations"), sql, values,
        QueryContextParameter::typeStorageLocation(), QStringLiteral("name"), out);
}

} // namespace vaj::search
