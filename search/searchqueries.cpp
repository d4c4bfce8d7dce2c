#include "search/searchqueries.h"

#include "model/document.h"
#include "platform/locale/collation.h"
#include "util/db/util/helper.h"
#include "util/db/util/statement.h"

#include <QElapsedTimer>
#include <QHash>
#include <QLocale>
#include <QMetaEnum>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <numeric>
#include <sqlite3.h>
#include <vector>

namespace vaj::search {

using vaj::helper::escapeLikePattern;
using vaj::helper::likeCondition;
using vaj::helper::Statement;
using vaj::model::TagType;
using vaj::util::failure;

namespace {

const QString insertRows
    = QStringLiteral("insert into [DocumentSearchResult]([documentId], [queryId], [step], [context]) ");
const QString stepCondition = QStringLiteral("[dsr].[step] = ? and [dsr].[queryId] = ?");

// The untrashed documents read through one of the partial indexes of their ids and folders: a
// document is then checked without reading its row, which holds its whole text. The condition is
// that of the view [UntrashedDocuments] and of the indexes.
QString untrashedDocumentsBy(const char* index)
{
    return QStringLiteral("[Documents][document] indexed by [%1]").arg(QLatin1String(index));
}
const QString untrashedCondition = QStringLiteral(
    "[document].[trashed]=0 and [document].[duplicate]=0 and [document].[deletedAt] is null");
// Whether a document is untrashed, or all their ids: the index of their ids alone is a few hundred
// pages where the one with the listed columns is many times that, and a search's first run
// reads it from the disk.
const QString untrashedDocumentKeys = untrashedDocumentsBy("UntrashedDocumentKeys");

// Matches the upper-cased column texts: the pattern is folded by the same Unicode mapping that
// the database's upper() uses, so "ärger" finds "Ärger" and "strasse" finds "Straße".
QString foldedPattern(const QString& text)
{
    return escapeLikePattern(vaj::locale::toUpper(text));
}

QString likeAny(const QString& table, std::initializer_list<const char*> columns)
{
    QStringList conditions;
    for (const char* column : columns)
        conditions << likeCondition(table, QLatin1String(column));
    return conditions.join(QStringLiteral(" or "));
}

// The user's language for translated flag and type names; English when the table has none in it.
QString language()
{
    return QLocale().bcp47Name();
}

QString languageCondition(const QString& alias, const char* family)
{
    return QStringLiteral("[%1].[language]=(case (select count(*) from [Translations] where [language]=? and "
                          "[key] like '%2/%') when 0 then 'en' else ? end)")
        .arg(alias, QLatin1String(family));
}

// A document column whose values users see by translated names: the flag or the type.
struct NamedColumn
{
    const char* column;
    const char* index; // of its values among the untrashed documents
    const char* family; // of its translation keys
    const char* value; // the column's value of a translation of alias %1
};
const NamedColumn flagColumn { "flag", "UntrashedDocumentFlags", "document.flag",
    "cast([%1].[customValue] as integer)" };
const NamedColumn typeColumn { "type", "UntrashedDocumentTypes", "document.type",
    "replace([%1].[key], 'document.type/', '')" };

// The column's values whose translated name holds the bound pattern, as [value].
QString valuesNamed(const NamedColumn& named, const QString& alias)
{
    return QStringLiteral("(select %1 as [value] from [Translations][%2] where [%2].[key] like '%3/%' and ")
               .arg(QString::fromLatin1(named.value).arg(alias), alias, QLatin1String(named.family))
        + languageCondition(alias, named.family) + QStringLiteral(" and ")
        + likeCondition(alias, QStringLiteral("value")) + QStringLiteral(")");
}

QString flagsNamed(const QString& alias)
{
    return valuesNamed(flagColumn, alias);
}

QString typesNamed(const QString& alias)
{
    return valuesNamed(typeColumn, alias);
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

QVariantList queryIdValue(qint64 queryId)
{
    return queryId == -1 ? QVariantList() : QVariantList { queryId };
}

// Documents of a type as users are shown it (bound to one value): "unprocessed" is stored for
// documents the analysis has still to take and for those it could not type, which are shown as
// "unknown".
QString shownTypeCondition(const QString& type)
{
    if (type == QLatin1String("unprocessed"))
        return QStringLiteral("([document].[type] = ? and coalesce([document].[keloKitStatus], 0) = 0)");
    if (type == QLatin1String("unknown")) {
        return QStringLiteral("([document].[type] = ? or ([document].[type] = 'unprocessed' and "
                              "coalesce([document].[keloKitStatus], 0) <> 0))");
    }
    return QStringLiteral("[document].[type] = ?");
}

// An FTS5 phrase that matches the text exactly as it stands.
QString ftsPhrase(const QString& word)
{
    return QStringLiteral("\"%1\"").arg(QString(word).replace(QLatin1Char('"'), QStringLiteral("\"\"")));
}

// Ids of the documents whose translated flag or type name the pattern matches, the two lists joined
// by combine ("union" or "union all"), each through the flag or type index.
QString documentsByFlagOrTypeName(
    const QString& combine, const QString& pattern, const QString& lang, QVariantList& values)
{
    values << lang << lang << pattern << lang << lang << pattern;
    return QStringLiteral("select [byFlag].[id] from ") + flagsNamed(QStringLiteral("docFlagValue"))
        + QStringLiteral(
            " [flagName] cross join [UntrashedDocuments][byFlag] on ([byFlag].[flag] = [flagName].[value]) ")
        + combine + QStringLiteral(" select [byType].[id] from ") + typesNamed(QStringLiteral("docTypeValue"))
        + QStringLiteral(
            " [typeName] cross join [UntrashedDocuments][byType] on ([byType].[type] = [typeName].[value])");
}

// The untrashed documents stored in one of the folders of folderIds (a JSON array of ids).
QString documentsInFolders(const QString& folderIds, QVariantList& values)
{
    values << folderIds;
    return QStringLiteral("select [document].[id] from ") + untrashedDocumentsBy("UntrashedDocumentFolders")
        + QStringLiteral(" where ") + untrashedCondition
        + QStringLiteral(" and [document].[folderId] in (select [value] from json_each(?))");
}

// Ids of the documents a word finds through one of the tags in tagIds (a JSON array of the tags
// and tagged objects it matches) or a translated flag or type name. Trashed documents may be among
// them: the caller checks.
QString tagAndNameMatches(
    const QString& tagIds, const QString& pattern, const QString& lang, QVariantList& values)
{
    QString sql
        = QStringLiteral("select [binding].[documentId] as [id] from json_each(?) [matching] cross join "
                         "[DocumentsTags][binding] on ([binding].[tagId] = [matching].[value])");
    values << tagIds;
    return sql + QStringLiteral(" union all ")
        + documentsByFlagOrTypeName(QStringLiteral("union all"), pattern, lang, values);
}

// "select ... from" the untrashed documents by their folders, in step n after the rows of step
// n - 1 of previousId, up to "where ... and " for the condition on their folder. The documents of
// the (few) folders lead, each checked against the previous rows; led by the previous rows, every
// one of them would be looked up in every folder.
QString untrashedByFolder(const QString& select, int n, qint64 previousId, QVariantList& values)
{
    QString sql = select + untrashedDocumentsBy("UntrashedDocumentFolders");
    if (n > 0)
        sql += QStringLiteral(
            " cross join [DocumentSearchResult][dsr] on ([dsr].[documentId] = [document].[id])");
    sql += QStringLiteral(" where ") + untrashedCondition + QStringLiteral(" and ");
    if (n > 0) {
        sql += stepCondition + QStringLiteral(" and ");
        values << n - 1 << previousId;
    }
    return sql;
}

// A table whose rows name tags beside [Tags].[name]: the name columns of a kind's own table.
struct TagSource
{
    QString table;
    QString tagColumn;
    QStringList columns;
};

// The kinds whose own tables hold names a word may match, in the order of the kinds.
const std::vector<TagSource>& tagSources()
{
    static const std::vector<TagSource> sources = [] {
        std::vector<TagSource> all;
        for (const TagKind& kind : tagKinds()) {
            const QStringList columns = kind.ownNameColumns();
            if (!columns.isEmpty()) {
                all.push_back(
                    { QLatin1String(kind.model().table), QLatin1String(kind.model().tagIdColumn), columns });
            }
        }
        return all;
    }();
    return sources;
}

} // namespace

SearchQueries::SearchQueries(QSqlDatabase& db)
    : m_db(db)
{
}

SearchQueries::~SearchQueries() = default;

Statement& SearchQueries::statement(const QString& sql)
{
    auto known = m_statements.find(sql);
    if (known == m_statements.end())
        known = m_statements.insert(sql, std::make_shared<Statement>(m_db, sql));
    return *known.value();
}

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

Result<> SearchQueries::insertByDocumentProperty(
    qint64 queryId, int n, const QString& context, DocumentColumn column, const QVariant& value)
{
    QString sql = insertRows
        + QStringLiteral("select distinct [document].[id], ?, ?, ? from [UntrashedDocuments][document]");
    if (n > 0)
        sql += QStringLiteral(
            " inner join [DocumentSearchResult][dsr] on ([dsr].[documentId] = [document].[id])");
    sql += column == DocumentColumn::Flag ? QStringLiteral(" where [document].[flag] = ?")
                                          : QStringLiteral(" where ") + shownTypeCondition(value.toString());
    QVariantList values { queryId, n, context, value };
    if (n > 0) {
        sql += QStringLiteral(" and ") + stepCondition;
        values << n - 1 << queryId;
    }
    return run(QStringLiteral("Cannot find the documents by their %1").arg(context), sql, values);
}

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
        sql += n > 0
            ? QStringLiteral("select distinct [dsr].[documentId], ?, ?, ? from [DocumentSearchResult][dsr] "
                             "where [dsr].[documentId]")
            : QStringLiteral("select distinct [document].[id], ?, ?, ? from ") + untrashedDocumentKeys
                + QStringLiteral(" where ") + untrashedCondition + QStringLiteral(" and [document].[id]");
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

Result<> SearchQueries::insertRootFolderRows(qint64 targetId, int n, quint64 folderId)
{
    return run(QStringLiteral("Cannot add the folders below folder %1").arg(folderId),
        QStringLiteral("insert into [DocumentSearchResult]([documentId], [queryId], [step], [context], "
                       "[forRecursiveTrigger]) values (?, ?, ?, ?, ?)"),
        { qint64(folderId), targetId, n, folderContext, 1 });
}

Result<> SearchQueries::laterWordsCondition(
    const QString& column, const QStringList& laterWords, bool folders, QString* sql, QVariantList& values)
{
    sql->clear();
    if (!m_textIndexAllowed || !hasTextIndex())
        return {};
    QStringList listed;
    for (const QString& word : indexedWords(laterWords)) {
        int list = 0;
        const Result<> read = listWordMatches(word, folders, &list);
        if (!read)
            return read;
        if (list == 0)
            continue;
        listed << QStringLiteral(
            "exists (select 1 from temp.[SearchWordMatches][listed] where [listed].[list] = ? "
            "and [listed].[documentId] = %1)")
                      .arg(column);
        values << list;
    }
    *sql = listed.join(QStringLiteral(" and "));
    return {};
}

Result<> SearchQueries::listWordMatches(const QString& word, bool folders, int* list)
{
    auto known = m_wordLists.constFind(word);
    if (known != m_wordLists.constEnd()) {
        *list = known.value();
        return {};
    }
    if (m_wordLists.isEmpty()) {
        // The lists of an earlier search on this connection are of no use any more.
        const QString context = QStringLiteral("Cannot empty the lists of the words");
        Result<> emptied = Statement(m_db,
            QStringLiteral("create temp table if not exists [SearchWordMatches]([list] integer not null, "
                           "[documentId] integer not null, [texts] integer not null, [inFolder] integer "
                           "not null, primary key ([list], [documentId])) without rowid"))
                               .run(context);
        if (emptied)
            emptied = Statement(m_db, QStringLiteral("delete from temp.[SearchWordMatches]")).run(context);
        if (!emptied)
            return emptied;
    }
    const int next = m_wordLists.size() + 1;
    QString tagIds;
    QString folderIds;
    qint64 documents = 0;
    Result<> read = matchingTags(word, nullptr, &tagIds);
    if (read && folders)
        read = matchingFolders(word, &folderIds);
    if (read)
        read = documentCount(&documents);
    if (!read)
        return read;
    const QString context = QStringLiteral("Cannot list the documents of the word %1").arg(word);
    const QString insert = QStringLiteral("insert into temp.[SearchWordMatches]([list], [documentId], "
                                          "[texts], [inFolder]) select ?, [id], ?, ? from (");
    // A word in more than about an eighth of the documents narrows little, and listing it would
    // cost more than its own step reading the index: it is left out (list 0). Never below two
    // documents, so that small databases take both paths.
    const qint64 limit = documents / 8 + 2;
    int texts = 0;
    read = run(context,
        insert
            + QStringLiteral(
                "select [rowid] as [id] from [DocumentText] where [DocumentText] match ? limit ?)"),
        { next, 1, 0, ftsPhrase(word), limit }, false, &texts);
    if (!read)
        return read;
    if (texts >= limit) {
        read
            = run(context, QStringLiteral("delete from temp.[SearchWordMatches] where [list] = ?"), { next });
        if (!read)
            return read;
        m_wordLists.insert(word, 0);
        *list = 0;
        return {};
    }
    if (!folderIds.isEmpty()) {
        QVariantList values { next, 0, 1 };
        const QString sql = insert + documentsInFolders(folderIds, values)
            + QStringLiteral(") where true on conflict ([list], [documentId]) do update set [inFolder] = 1");
        read = run(context, sql, values);
        if (!read)
            return read;
    }
    // The other places the word may be found: they only tell that a document may hold it.
    QVariantList values { next, 0, 0 };
    const QString others = tagAndNameMatches(tagIds, escapeLikePattern(word), language(), values);
    read = run(
        context, QStringLiteral("insert or ignore") + insert.mid(6) + others + QStringLiteral(")"), values);
    if (!read)
        return read;
    m_wordLists.insert(word, next);
    *list = next;
    return {};
}

Result<> SearchQueries::matchingTags(const QString& word, QStringList* bySource, QString* all)
{
    auto known = m_matchingTags.constFind(word);
    if (known == m_matchingTags.constEnd()) {
        const QString pattern = escapeLikePattern(word);
        QVariantList values { pattern };
        QString sql = QStringLiteral("select 0, [tag].[id] from [Tags][tag] where ")
            + likeCondition(QStringLiteral("tag"), QStringLiteral("name"));
        const std::vector<TagSource>& sources = tagSources();
        for (size_t i = 0; i < sources.size(); ++i) {
            QStringList conditions;
            for (const QString& column : sources[i].columns) {
                conditions << likeCondition(QStringLiteral("k"), column);
                values << pattern;
            }
            sql += QStringLiteral(" union all select %1, [k].[%2] from [%3][k] where ")
                       .arg(i + 1)
                       .arg(sources[i].tagColumn, sources[i].table)
                + conditions.join(QStringLiteral(" or "));
        }
        Statement& query = statement(sql);
        const int sourceCount = int(sources.size()) + 1;
        QVector<QStringList> ids(sourceCount);
        const Result<> read
            = query.forEachRow(QStringLiteral("Cannot find the tags of the word %1").arg(word), values,
                [&ids, sourceCount](const QSqlQuery& row) {
                    const int source = row.value(0).toInt();
                    if (source >= 0 && source < sourceCount && !row.value(1).isNull())
                        ids[source] << QString::number(row.value(1).toLongLong());
                });
        if (!read)
            return read;
        QStringList lists;
        QStringList every;
        for (const QStringList& list : qAsConst(ids)) {
            lists << QLatin1Char('[') + list.join(QLatin1Char(',')) + QLatin1Char(']');
            every << list;
        }
        lists << QLatin1Char('[') + every.join(QLatin1Char(',')) + QLatin1Char(']');
        known = m_matchingTags.insert(word, lists);
    }
    if (bySource)
        *bySource = known.value().mid(0, known.value().size() - 1);
    if (all)
        *all = known.value().last();
    return {};
}

Result<> SearchQueries::matchingFolders(const QString& word, QString* ids)
{
    auto known = m_matchingFolders.constFind(word);
    if (known == m_matchingFolders.constEnd()) {
        // The folders the trigger on the folder rows of a search would add below the matching roots.
        Statement& query = statement(QStringLiteral("with recursive [tree]([id]) as (select [root].[id] from "
                                                    "[UntrashedRootFolders][root] where ")
            + likeCondition(QStringLiteral("root"), QStringLiteral("name"))
            + QStringLiteral(" union select [child].[id] from [UntrashedFolders][child] inner join [tree] on "
                             "([child].[parentId] = [tree].[id])) select [id] from [tree]"));
        QStringList list;
        const Result<> read = query.forEachRow(
            QStringLiteral("Cannot find the folders of the word %1").arg(word), { escapeLikePattern(word) },
            [&list](const QSqlQuery& row) { list << QString::number(row.value(0).toLongLong()); });
        if (!read)
            return read;
        known = m_matchingFolders.insert(word,
            list.isEmpty() ? QString() : QLatin1Char('[') + list.join(QLatin1Char(',')) + QLatin1Char(']'));
    }
    *ids = known.value();
    return {};
}

Result<> SearchQueries::insertDocumentsInFolders(
    qint64 targetId, int n, const QString& context, qint64 previousId)
{
    QVariantList values { targetId, n, context };
    QString sql = untrashedByFolder(
        insertRows + QStringLiteral("select [document].[id], ?, ?, ? from "), n, previousId, values);
    sql += QStringLiteral("[document].[folderId] in (select [documentId] from [DocumentSearchResult] where "
                          "[forRecursiveTrigger] and [queryId] = ?)");
    values << targetId;
    return run(QStringLiteral("Cannot find the documents in the folders"), sql, values, true);
}

Result<> SearchQueries::deleteFolderRows(qint64 targetId)
{
    return run(QStringLiteral("Cannot remove the rows of the folders"),
        QStringLiteral("delete from [DocumentSearchResult] where [forRecursiveTrigger] and [queryId] = ?"),
        { targetId });
}

QStringList SearchQueries::indexedWords(const QStringList& words, const QString& except)
{
    QStringList indexed;
    for (const QString& word : words) {
        if (word != except && word.toUcs4().size() >= textIndexMinimumLength && !indexed.contains(word))
            indexed << word;
    }
    return indexed;
}

Result<> SearchQueries::documentCount(qint64* count)
{
    if (m_documents < 0) {
        // The highest id: no scan, and near enough the count for choosing how to read.
        const auto highest = Statement(m_db, QStringLiteral("select coalesce(max([id]), 0) from [Documents]"))
                                 .value(QStringLiteral("Cannot count the documents"));
        if (!highest)
            return failure(highest.errorString(), highest.errorCode());
        m_documents = highest->value_or(QVariant()).toLongLong();
    }
    *count = m_documents;
    return {};
}

Result<> SearchQueries::previousRowsFew(qint64 queryId, int step, bool* few)
{
    qint64 documents = 0;
    const Result<> counted = documentCount(&documents);
    if (!counted)
        return counted;
    // A lookup in the trigram index costs about as much as reading a thousand entries of a word's
    // list: for a word in one document of twenty, its entries of 20,000 documents. Never below
    // two rows, so that small databases take this path as well.
    const qint64 most = documents / 20000 + 2;
    const auto rows
        = statement(QStringLiteral("select count(*) from (select 1 from [DocumentSearchResult] where "
                                   "[queryId] = ? and [step] = ? and not [forRecursiveTrigger] limit ?)"))
              .value(QStringLiteral("Cannot count the rows of the step before"), { queryId, step, most + 1 });
    if (!rows)
        return failure(rows.errorString(), rows.errorCode());
    *few = rows->value_or(QVariant()).toLongLong() <= most;
    return {};
}

bool SearchQueries::hasTextIndex()
{
    if (m_textIndex < 0) {
        const auto tables = Statement(m_db,
            QStringLiteral(
                "select count(*) from [sqlite_master] where [type] = 'table' and [name] = 'DocumentText'"))
                                .value(QStringLiteral("Cannot look for the text index"));
        m_textIndex = tables && tables->value_or(QVariant()).toInt() > 0 ? 1 : 0;
    }
    return m_textIndex == 1;
}

Result<> SearchQueries::insertWordMatches(const QString& word, qint64 targetId, int n, qint64 previousId,
    const QStringList& laterWords, bool folders)
{
    const QString pattern = escapeLikePattern(word);
    const QString lang = language();
    QStringList selects;
    QVariantList values { targetId, n, QStringLiteral("findByQueryText") };

    // The candidates of the step: all untrashed documents for the first, else the previous rows.
    const QString previous = n > 0 ? stepCondition : QString();
    auto addPrevious = [&] {
        if (n > 0)
            values << n - 1 << previousId;
    };
    // "select ... from source [joined to the previous rows] where ", the condition to follow.
    auto documentsFrom = [&](const QString& source, int weight) {
        QString sql = QStringLiteral("select [document].[id] as [documentId], ? as [score] from ") + source;
        values << weight;
        if (n > 0) {
            sql += QStringLiteral(
                       " inner join [DocumentSearchResult][dsr] on ([dsr].[documentId] = [document].[id]) "
                       "where ")
                + previous + QStringLiteral(" and ");
            addPrevious();
        } else {
            sql += QStringLiteral(" where ");
        }
        return sql;
    };

    // 1. The document's own fields, once per document.
    // The trigram index only for words of three or more characters; shorter ones are not in it.
    bool ownFolders = folders; // whether 7. below still has to read the word's folders
    QString folderIds;
    const bool useIndex
        = m_textIndexAllowed && word.toUcs4().size() >= textIndexMinimumLength && hasTextIndex();
    QString fields;
    if (useIndex) {
        // The index holds the same upper() texts of the six columns, one per line, and a trigram
        // phrase is an exact substring match, so for a word of three or more characters (never
        // holding a line break) it answers exactly what the LIKE conditions would, without reading
        // the texts. Its documents lead, in rising ids, each looked up in the previous rows and the
        // untrashed documents: cheaper than first collecting them into a list to test ids against.
        const QStringList later = indexedWords(laterWords, word);
        const int list = m_wordLists.value(word);
        bool fewRows = false;
        if (n > 0 && list == 0 && later.isEmpty()) {
            if (const Result<> counted = previousRowsFew(previousId, n - 1, &fewRows); !counted)
                return counted;
        }
        if (list > 0 && n > 0) {
            // The word was listed when an earlier word looked ahead: the previous rows lead, each
            // looked up in the list, which also tells whether it lies below a root folder the word
            // names (unscored, see 7.).
            fields = QStringLiteral(
                         "select [dsr].[documentId] as [documentId], case when [listed].[texts] then ? end "
                         "as [score] from [DocumentSearchResult][dsr] cross join "
                         "temp.[SearchWordMatches][listed] on ([listed].[list] = ? and [listed].[documentId] "
                         "= [dsr].[documentId]) where ([listed].[texts] or [listed].[inFolder]) and "
                         "exists (select 1 from ")
                + untrashedDocumentsBy("UntrashedDocumentIds") + QStringLiteral(" where ")
                + untrashedCondition + QStringLiteral(" and [document].[id] = [dsr].[documentId])");
            values << 10 << list;
            ownFolders = false;
        } else if (n > 0 && later.isEmpty() && fewRows) {
            // Only a few previous rows are left: each is looked up in the index, where reading the
            // word's whole list would cost more (much more for a common word).
            fields = QStringLiteral(
                         "select [dsr].[documentId] as [documentId], ? as [score] from "
                         "[DocumentSearchResult][dsr] where exists (select 1 from [DocumentText][candidate] "
                         "where [candidate].[DocumentText] match ? and [candidate].[rowid] = "
                         "[dsr].[documentId]) and exists (select 1 from ")
                + untrashedDocumentsBy("UntrashedDocumentIds") + QStringLiteral(" where ")
                + untrashedCondition + QStringLiteral(" and [document].[id] = [dsr].[documentId])");
            values << 10 << ftsPhrase(word);
        } else if (later.isEmpty()) {
            fields = QStringLiteral(
                "select [document].[id] as [documentId], ? as [score] from [DocumentText][candidate]");
            values << 10 << ftsPhrase(word);
            if (n > 0) {
                fields += QStringLiteral(" cross join [DocumentSearchResult][dsr] on ([dsr].[documentId] = "
                                         "[candidate].[rowid])");
            }
            fields += QStringLiteral(" cross join ") + untrashedDocumentsBy("UntrashedDocumentIds")
                + QStringLiteral(" on ([document].[id] = [candidate].[rowid]) where ") + untrashedCondition
                + QStringLiteral(" and [candidate].[DocumentText] match ?");
        } else {
            // Only documents that can still hold every later word are kept, so a common word does not
            // write rows the next words drop again: those whose texts hold them all, and those a later
            // word finds through a tag, a flag or type name or a storage location. The documents
            // below the root folders this word names are checked in the same pass, unscored (see 7.),
            // so each later word's list is read once.
            fields = QStringLiteral(
                "select [candidate].[id] as [documentId], [candidate].[score] as [score] from "
                "(select [rowid] as [id], ? as [score] from [DocumentText] where [DocumentText] "
                "match ?");
            values << 10 << ftsPhrase(word);
            if (folders) {
                if (const Result<> read = matchingFolders(word, &folderIds); !read)
                    return read;
            }
            if (!folderIds.isEmpty()) {
                fields += QStringLiteral(" union all select [id], null from (")
                    + documentsInFolders(folderIds, values) + QStringLiteral(")");
            }
            ownFolders = false;
            fields += QStringLiteral(") [candidate]");
            if (n > 0) {
                fields += QStringLiteral(" cross join [DocumentSearchResult][dsr] on ([dsr].[documentId] = "
                                         "[candidate].[id])");
            }
            // The "+": the ids are not handed to the trigram index as a constraint, which it would
            // answer by one lookup per id.
            QString canHold;
            if (const Result<> read
                = laterWordsCondition(QStringLiteral("+[candidate].[id]"), later, folders, &canHold, values);
                !read)
                return read;
            // The untrashed check as a subquery, not a join: for a join of this many candidates
            // SQLite may first read every document into a Bloom filter.
            fields += QStringLiteral(" where ")
                + (canHold.isEmpty() ? QString() : canHold + QStringLiteral(" and "))
                + QStringLiteral("exists (select 1 from ") + untrashedDocumentsBy("UntrashedDocumentIds")
                + QStringLiteral(" where ") + untrashedCondition
                + QStringLiteral(" and [document].[id] = [candidate].[id])");
        }
        if (n > 0) {
            fields += QStringLiteral(" and ") + previous;
            addPrevious();
        }
    } else {
        fields = documentsFrom(QStringLiteral("[UntrashedDocuments][document]"), 10) + QStringLiteral("(")
            + likeAny(QStringLiteral("document"),
                { "name", "fileName", "fileExtension", "author", "description", "origin" })
            + QStringLiteral(")");
        for (int i = 0; i < 6; ++i)
            values << pattern;
    }
    selects << fields;

    // 2. to 5. Tags and the tagged objects: one row per matching tag. The matching rows of the
    // tag tables are found first (few), then joined to the bindings.
    // The tag ids each source matches are read once per word and search (the word may have been
    // read ahead as a later word).
    QStringList tagLists;
    if (const Result<> read = matchingTags(word, &tagLists, nullptr); !read)
        return read;
    for (const QString& tagIds : qAsConst(tagLists)) {
        // The cross join keeps the few matching tags as the outer loop, so the bindings are reached
        // through their tag index instead of a scan of every document. A tag counts once per
        // matching row of its source.
        QString sql
            = QStringLiteral("select [documentTagMap].[documentId] as [documentId], ? as [score] from "
                             "json_each(?) [matching] cross join [DocumentsTags][documentTagMap] on "
                             "([documentTagMap].[tagId] = [matching].[value])");
        values << 20 << tagIds;
        if (n > 0) {
            // Also a cross join: led by the previous rows, the tag list would be read once per row.
            sql += QStringLiteral(" cross join [DocumentSearchResult][dsr] on ([dsr].[documentId] = "
                                  "[documentTagMap].[documentId]) where ")
                + previous;
            addPrevious();
        } else {
            // A subquery, not a join: for a join SQLite may first read every document into a Bloom
            // filter, which costs far more than looking up the few bound documents.
            sql += QStringLiteral(" where exists (select 1 from ") + untrashedDocumentKeys
                + QStringLiteral(" where ") + untrashedCondition
                + QStringLiteral(" and [document].[id] = [documentTagMap].[documentId])");
        }
        selects << sql;
    }

    // 6. The translated names of the document's flag and type.
    QString names = documentsFrom(untrashedDocumentKeys, 20) + untrashedCondition + QStringLiteral(" and ");
    // One row per document whose flag or type name matches; the two alternatives are looked up
    // through the flag and type indexes rather than by testing every document.
    names += QStringLiteral("[document].[id] in (")
        + documentsByFlagOrTypeName(QStringLiteral("union"), pattern, lang, values) + QStringLiteral(")");
    selects << names;

    // 7. The documents below a root folder whose name holds the word, unscored (null): with score 0
    // unless the word also matched them otherwise, then with the score of those matches alone.
    // Read here rather than in a statement of their own, so the later words' lists are read once.
    if (ownFolders) {
        if (const Result<> read = matchingFolders(word, &folderIds); !read)
            return read;
    }
    if (ownFolders && !folderIds.isEmpty()) {
        QString inFolders = untrashedByFolder(
            QStringLiteral("select [document].[id] as [documentId], null as [score] from "), n, previousId,
            values);
        inFolders += QStringLiteral("[document].[folderId] in (select [value] from json_each(?))");
        values << folderIds;
        // Documents that cannot hold the later words are left out ahead, as for the word's own matches.
        QString canHold;
        if (const Result<> read
            = laterWordsCondition(QStringLiteral("[document].[id]"), laterWords, folders, &canHold, values);
            !read)
            return read;
        selects << (canHold.isEmpty() ? inFolders : inFolders + QStringLiteral(" and ") + canHold);
    }

    // The word's score is the sum of its weights plus the document's score of the step before,
    // added once (not once per matching place); 0 for a document found only through its folder.
    QString sql
        = QStringLiteral("insert into [DocumentSearchResult]([documentId], [queryId], [step], [context], "
                         "[score]) select [word].[documentId], ?, ?, ?, ");
    sql += n > 0 ? QStringLiteral("coalesce([word].[score] + [before].[score], 0)")
                 : QStringLiteral("coalesce([word].[score], 0)");
    sql += QStringLiteral(" from (select [documentId], sum([score]) as [score] from (")
        + selects.join(QStringLiteral(" union all ")) + QStringLiteral(") group by [documentId]) [word]");
    if (n > 0) {
        // Each found document looks up its row of the step before through the (queryId, documentId,
        // step) index.
        sql += QStringLiteral(
            " cross join [DocumentSearchResult][before] on ([before].[documentId] = "
            "[word].[documentId] and [before].[step] = ? and [before].[queryId] = ? and not "
            "[before].[forRecursiveTrigger])");
        values << n - 1 << previousId;
    }
    return run(QStringLiteral("Cannot find the documents of the word %1").arg(word), sql, values, true);
}

Result<> SearchQueries::deleteStep(qint64 queryId, int step)
{
    return run(QStringLiteral("Cannot remove step %1").arg(step),
        QStringLiteral("delete from [DocumentSearchResult] where [queryId] = ? and [step] = ?"),
        { queryId, step });
}

Result<> SearchQueries::keepOnlyStep(qint64 queryId, int step)
{
    return run(QStringLiteral("Cannot keep only step %1").arg(step),
        QStringLiteral("delete from [DocumentSearchResult] where [queryId] = ? and [step] != ?"),
        { queryId, step });
}

Result<> SearchQueries::deleteAllSearchResults()
{
    return Statement(m_db, QStringLiteral("delete from [DocumentSearchResult]"))
        .run(QStringLiteral("Cannot empty the search results"));
}

Result<> SearchQueries::deleteSearchResults(const QSet<qint64>& queryIds)
{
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
    if (!deleted) {
        Statement(m_db, QStringLiteral("release [deleteSearchResults]")).run(context);
        return deleted;
    }
    return ended;
}

Result<> SearchQueries::deleteRowsOf(const QSet<qint64>& queryIds)
{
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
    if (!others->value_or(QVariant()).toBool()) {
        // Only rows of these ids: emptied as a whole, SQLite frees the table's pages instead of
        // removing every row and its index entries one by one (a large result has a hundred
        // thousand).
        return Statement(m_db, QStringLiteral("delete from [DocumentSearchResult]")).run(context);
    }
    QString marks = QStringLiteral("?,").repeated(int(ids.size()));
    marks.chop(1);
    QVariantList values;
    for (qint64 id : ids)
        values << id;
    return Statement(
        m_db, QStringLiteral("delete from [DocumentSearchResult] where [queryId] in (%1)").arg(marks))
        .run(context, values);
}

namespace {

// Whether the rows of queryId are more than an eighth of the documents (counted by the highest
// id, which costs no scan): then a name order is cheaper to read along the name index, and the
// context lists are cheaper to answer value by value. Counting stops past that share.
bool largeShareOfDocuments(QSqlDatabase& db, qint64 queryId)
{
    bool large = false;
    Statement(db,
        QStringLiteral(
            "select (select count(*) from (select 1 from [DocumentSearchResult] where [queryId] = ? "
            "limit (select coalesce(max([id]), 0) from [Documents]) / 8 + 1)), "
            "(select coalesce(max([id]), 0) from [Documents])"))
        .forEachRow(
            QStringLiteral("Cannot count the found documents"), { queryId }, [&large](const QSqlQuery& row) {
                large = row.value(0).toLongLong() * 8 > row.value(1).toLongLong();
            });
    return large;
}

// A failure of a statement run straight on SQLite, as the statements run through Qt report theirs.
vaj::util::Failure sqliteFailure(sqlite3* handle, const QString& context)
{
    return failure(
        context + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(handle)), sqlite3_errcode(handle));
}

// A column as Qt's SQLite driver gives it: integers as qlonglong, texts as QString, NULL as a null
// value.
QVariant columnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
            sqlite3_column_bytes(statement, column)));
    case SQLITE_NULL:
        return QVariant(QVariant::String);
    default:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                sqlite3_column_bytes(statement, column)));
    }
}

// Reads a result list straight from SQLite: a list of a hundred thousand documents spends more
// time in the driver's row cache and record building than in the statement.
struct StatementCloser
{
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using OwnedStatement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// The statement of the text, failing as Qt's driver words it.
Result<> prepareNative(sqlite3* handle, const QString& sql, OwnedStatement& statement)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* prepared = nullptr;
    const int result = sqlite3_prepare_v2(handle, text.constData(), text.size(), &prepared, nullptr);
    statement.reset(prepared);
    if (result != SQLITE_OK)
        return sqliteFailure(handle, QStringLiteral("Unable to execute statement"));
    return {};
}

// The statement with the query id bound as its first value (none for -1), then the others.
Result<> prepareStatement(sqlite3* handle, const QString& sql, qint64 queryId, OwnedStatement& statement,
    const std::vector<qint64>& others = {})
{
    const Result<> prepared = prepareNative(handle, sql, statement);
    if (!prepared)
        return prepared;
    int position = 1;
    if (queryId != -1 && sqlite3_bind_int64(statement.get(), position++, queryId) != SQLITE_OK)
        return sqliteFailure(handle, QStringLiteral("Unable to bind parameters"));
    for (const qint64 value : others) {
        if (sqlite3_bind_int64(statement.get(), position++, value) != SQLITE_OK)
            return sqliteFailure(handle, QStringLiteral("Unable to bind parameters"));
    }
    return {};
}

// The end of a statement's rows: a failure unless the last step ended them.
Result<> stepsEnded(sqlite3* handle, int step)
{
    if (step != SQLITE_DONE)
        return sqliteFailure(handle, QStringLiteral("Unable to fetch row"));
    return {};
}

// The ids of the statement's first column, sorted.
Result<> readIds(sqlite3* handle, const QString& sql, qint64 queryId, std::vector<qint64>& ids)
{
    OwnedStatement statement;
    const Result<> prepared = prepareStatement(handle, sql, queryId, statement);
    if (!prepared)
        return prepared;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW)
        ids.push_back(sqlite3_column_int64(statement.get(), 0));
    std::sort(ids.begin(), ids.end());
    return stepsEnded(handle, step);
}

// With only, rows whose first column (the id) is not in that sorted list are skipped. Of the rows
// kept, the first page.first are passed over and reading stops after page.count; *more tells
// whether rows were left unread.
Result<> readDocuments(sqlite3* handle, const QString& sql, qint64 queryId, bool byScore,
    QList<FoundItemInfo>& out, const std::vector<qint64>* only = nullptr,
    const SearchQueries::Page& page = {}, bool* more = nullptr, const std::vector<qint64>& moreValues = {})
{
    OwnedStatement guard;
    const Result<> prepared = prepareStatement(handle, sql, queryId, guard, moreValues);
    if (!prepared)
        return prepared;
    sqlite3_stmt* statement = guard.get();
    const int columns = sqlite3_column_count(statement);
    QSqlRecord prototype;
    for (int column = 0; column < columns; ++column)
        prototype.append(QSqlField(QString::fromUtf8(sqlite3_column_name(statement, column))));
    const int scoreColumn = byScore ? prototype.indexOf(QStringLiteral("score")) : -1;
    const vaj::model::DocumentOnRecord::Columns layout(prototype);
    // The few document types are read once each and shared by the items that have them.
    QHash<QByteArray, QString> types;
    // One row buffer for all rows: the items keep the values, not the row.
    QVector<QVariant> row(columns);
    QVariant* values = row.data();
    if (only)
        out.reserve(out.size() + qMin(int(only->size()), page.count < 0 ? INT_MAX : page.count));
    int passed = 0;
    int read = 0;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        if (only && !std::binary_search(only->begin(), only->end(), sqlite3_column_int64(statement, 0)))
            continue;
        if (passed < page.first) {
            ++passed;
            continue;
        }
        if (page.count >= 0 && read == page.count) {
            if (more)
                *more = true;
            return {};
        }
        ++read;
        for (int column = 0; column < columns; ++column) {
            if (column == layout.type && sqlite3_column_type(statement, column) == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                const QByteArray key = QByteArray::fromRawData(text, sqlite3_column_bytes(statement, column));
                auto type = types.constFind(key);
                if (type == types.constEnd())
                    type = types.insert(QByteArray(key.constData(), key.size()),
                        QString::fromUtf8(key.constData(), qMax(0, key.size())));
                values[column] = *type;
            } else {
                values[column] = columnValue(statement, column);
            }
        }
        FoundItemInfo item { scoreColumn >= 0 ? sqlite3_column_int64(statement, scoreColumn) : 0, false,
            vaj::model::DocumentOnRecord(row, layout) };
        out.append(item);
    }
    return stepsEnded(handle, step);
}

} // namespace

// Where each word of a text may be found, keyed by what a document holds, so that one look at a
// document answers for all words.
struct SearchQueries::WordPlaces
{
    std::vector<QByteArray> texts; // UTF-8 of the upper-cased words
    std::vector<int> singleBytes; // the byte of a word of one byte, else -1
    QHash<qint64, QVector<QPair<int, int>>> tags; // tag id -> (word, matching rows)
    QHash<qint64, QVector<int>> flags; // flag value -> words its translated name holds
    QHash<QByteArray, QVector<int>> types; // document type -> words its translated name holds
    QHash<qint64, QVector<int>> folders; // folder id -> words naming a root folder at or above it
};

Result<> SearchQueries::matchingTagRows(
    const std::vector<QByteArray>& words, std::vector<QHash<qint64, int>>& rows)
{
    // The rows matchingTags looks through, each folded once and matched against every word
    // (upper() and "like '%word%'" on it): a tag counts once per matching row of each source,
    // as the word's own step counts it.
    rows.assign(words.size(), {});
    sqlite3* handle = vaj::helper::sqliteHandle(m_db);
    // The tag's id, then the name columns of its row, padded with nulls to the widest source.
    const std::vector<TagSource>& sources = tagSources();
    int width = 1;
    for (const TagSource& source : sources)
        width = qMax(width, int(source.columns.size()));
    const auto select = [width](const QString& tagColumn, const QString& table, const QStringList& columns) {
        QStringList values { QStringLiteral("[k].[%1]").arg(tagColumn) };
        for (const QString& column : columns)
            values << QStringLiteral("upper([k].[%1])").arg(column);
        while (values.size() <= width)
            values << QStringLiteral("null");
        return QStringLiteral("select ") + values.join(QStringLiteral(", "))
            + QStringLiteral(" from [%1][k]").arg(table);
    };
    QStringList selects { select(QStringLiteral("id"), QStringLiteral("Tags"), { QStringLiteral("name") }) };
    for (const TagSource& source : sources)
        selects << select(source.tagColumn, source.table, source.columns);
    const QString sql = selects.join(QStringLiteral(" union all "));
    OwnedStatement statement;
    if (const Result<> read = prepareNative(handle, sql, statement); !read)
        return read;
    sqlite3_stmt* prepared = statement.get();
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(prepared)) == SQLITE_ROW) {
        if (sqlite3_column_type(prepared, 0) == SQLITE_NULL)
            continue;
        const qint64 tag = sqlite3_column_int64(prepared, 0);
        for (size_t w = 0; w < words.size(); ++w) {
            const QByteArray& word = words[w];
            for (int column = 1; column <= width; ++column) {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(prepared, column));
                if (text
                    && memmem(text, size_t(sqlite3_column_bytes(prepared, column)), word.constData(),
                           size_t(word.size()))
                        != nullptr) {
                    ++rows[w][tag];
                    break;
                }
            }
        }
    }
    return stepsEnded(handle, step);
}

Result<> SearchQueries::wordPlaces(const QStringList& words, bool folders, WordPlaces& places)
{
    const QString lang = language();
    Statement& names = statement(QStringLiteral("select 0, [flagName].[value] from ")
        + flagsNamed(QStringLiteral("docFlagValue"))
        + QStringLiteral(" [flagName] union all select 1, [typeName].[value] from ")
        + typesNamed(QStringLiteral("docTypeValue")) + QStringLiteral(" [typeName]"));
    for (const QString& word : words) {
        places.texts.push_back(word.toUtf8());
        places.singleBytes.push_back(places.texts.back().size() == 1
                ? int(static_cast<unsigned char>(places.texts.back().at(0)))
                : -1);
    }
    std::vector<QHash<qint64, int>> tagRows;
    if (const Result<> read = matchingTagRows(places.texts, tagRows); !read)
        return read;
    for (int w = 0; w < words.size(); ++w) {
        const QString& word = words.at(w);
        const QHash<qint64, int>& rows = tagRows[size_t(w)];
        for (auto tag = rows.constBegin(); tag != rows.constEnd(); ++tag)
            places.tags[tag.key()].append({ w, tag.value() });
        const QString pattern = escapeLikePattern(word);
        const Result<> read
            = names.forEachRow(QStringLiteral("Cannot find the flags and types of the word %1").arg(word),
                { lang, lang, pattern, lang, lang, pattern }, [&places, w](const QSqlQuery& row) {
                    const QVariant value = row.value(1);
                    if (value.isNull())
                        return;
                    if (row.value(0).toInt() == 0)
                        places.flags[value.toLongLong()].append(w);
                    else
                        places.types[value.toString().toUtf8()].append(w);
                });
        if (!read)
            return read;
    }
    if (!folders)
        return {};
    return foldersBelowMatchingRoots(places.texts, places.folders);
}

Result<> SearchQueries::foldersBelowMatchingRoots(
    const std::vector<QByteArray>& words, QHash<qint64, QVector<int>>& folders)
{
    // The folders matchingFolders finds for each word, from one read of the folder tree: the
    // untrashed root folders whose upper-cased name holds the word, and all below them.
    sqlite3* handle = vaj::helper::sqliteHandle(m_db);
    OwnedStatement statement;
    if (const Result<> read = prepareNative(handle,
            QStringLiteral("select [id], [parentId], upper([name]) from [UntrashedFolders]"), statement);
        !read)
        return read;
    sqlite3_stmt* prepared = statement.get();
    QHash<qint64, QVector<qint64>> children;
    std::vector<std::pair<qint64, QByteArray>> roots;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(prepared)) == SQLITE_ROW) {
        const qint64 id = sqlite3_column_int64(prepared, 0);
        if (sqlite3_column_type(prepared, 1) != SQLITE_NULL) {
            children[sqlite3_column_int64(prepared, 1)].append(id);
        } else if (sqlite3_column_type(prepared, 2) != SQLITE_NULL) {
            const char* name = reinterpret_cast<const char*>(sqlite3_column_text(prepared, 2));
            roots.emplace_back(id, QByteArray(name, sqlite3_column_bytes(prepared, 2)));
        }
    }
    if (const Result<> ended = stepsEnded(handle, step); !ended)
        return ended;
    for (size_t w = 0; w < words.size(); ++w) {
        QSet<qint64> reached;
        QVector<qint64> pending;
        for (const auto& root : roots) {
            if (root.second.contains(words[w]))
                pending.append(root.first);
        }
        while (!pending.isEmpty()) {
            const qint64 folder = pending.takeLast();
            if (reached.contains(folder))
                continue;
            reached.insert(folder);
            folders[folder].append(int(w));
            pending += children.value(folder);
        }
    }
    return {};
}

bool SearchQueries::canMatchInOnePass() const
{
    return vaj::helper::sqliteHandle(m_db) != nullptr;
}

Result<> SearchQueries::insertAllWordsMatches(
    const QStringList& words, qint64 targetId, int n, int previousStep, qint64 previousId, bool folders)
{
    sqlite3* handle = vaj::helper::sqliteHandle(m_db);
    if (!handle || words.isEmpty())
        return {};
    WordPlaces places;
    if (const Result<> read = wordPlaces(words, folders, places); !read)
        return read;
    const int count = words.size();

    // The tag bindings of the documents, of the tags some word matches.
    // (document, tag) pairs in order, looked up by document.
    std::vector<std::pair<qint64, qint64>> bound;
    if (!places.tags.isEmpty()) {
        QByteArray tagIds = "[";
        for (auto tag = places.tags.constBegin(); tag != places.tags.constEnd(); ++tag)
            tagIds += QByteArray::number(tag.key()) + ',';
        tagIds[tagIds.size() - 1] = ']';
        OwnedStatement bindings;
        if (const Result<> prepared = prepareNative(handle,
                QStringLiteral("select [binding].[documentId], [binding].[tagId] from json_each(?) [tag] "
                               "cross join [DocumentsTags][binding] on ([binding].[tagId] = [tag].[value])"),
                bindings);
            !prepared)
            return prepared;
        sqlite3_bind_text(bindings.get(), 1, tagIds.constData(), tagIds.size(), SQLITE_STATIC);
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(bindings.get())) == SQLITE_ROW)
            bound.emplace_back(
                sqlite3_column_int64(bindings.get(), 0), sqlite3_column_int64(bindings.get(), 1));
        if (const Result<> ended = stepsEnded(handle, step); !ended)
            return ended;
        std::sort(bound.begin(), bound.end());
    }

    // The candidates with their texts: the trigram index keeps the upper-cased texts of the six
    // columns, one per line, ready to be searched; without it they are folded here as it folds
    // them. A word never holds a line break, so it is found in the joined text exactly when it is
    // in one of the columns.
    const bool storedTexts = m_textIndexAllowed && hasTextIndex();
    QString sql = QStringLiteral("select [document].[id], [document].[flag], [document].[type], "
                                 "[document].[folderId], ");
    if (storedTexts) {
        sql += QStringLiteral("[text].[c0]");
    } else {
        QStringList columns;
        for (const char* column : { "name", "fileName", "fileExtension", "author", "description", "origin" })
            columns << QStringLiteral("upper(coalesce([document].[%1], ''))").arg(QLatin1String(column));
        sql += columns.join(QStringLiteral(" || char(10) || "));
    }
    const QString documents = storedTexts ? untrashedDocumentsBy("UntrashedDocumentContexts")
                                          : QStringLiteral("[Documents][document]");
    if (previousStep >= 0) {
        sql += QStringLiteral(" from [DocumentSearchResult][dsr] cross join ") + documents
            + QStringLiteral(" on ([document].[id] = [dsr].[documentId])");
    } else {
        sql += QStringLiteral(" from ") + documents;
    }
    if (storedTexts)
        sql += QStringLiteral(" left join [DocumentText_content][text] on ([text].[id] = [document].[id])");
    sql += QStringLiteral(" where ") + untrashedCondition;
    if (previousStep >= 0)
        sql += QStringLiteral(
            " and [dsr].[queryId] = ? and [dsr].[step] = ? and not [dsr].[forRecursiveTrigger]");
    OwnedStatement candidates;
    if (const Result<> prepared = prepareNative(handle, sql, candidates); !prepared)
        return prepared;
    if (previousStep >= 0) {
        sqlite3_bind_int64(candidates.get(), 1, previousId);
        sqlite3_bind_int64(candidates.get(), 2, previousStep);
    }

    // The bytes of the words of one byte: a text is read until it has shown them all.
    bool wanted[256] = {};
    int wantedCount = 0;
    // Up to 64 such bytes, each has a bit: a text is then read without a branch per byte.
    quint64 bitOf[256] = {};
    for (const int byte : places.singleBytes) {
        if (byte >= 0 && !wanted[byte]) {
            wanted[byte] = true;
            if (wantedCount < 64)
                bitOf[byte] = quint64(1) << wantedCount;
            ++wantedCount;
        }
    }
    const bool byBits = wantedCount <= 64;
    const quint64 allBits = wantedCount >= 64 ? ~quint64(0) : (quint64(1) << wantedCount) - 1;
    quint64 bits = 0;
    std::vector<int> tagRows(static_cast<size_t>(count));
    std::vector<char> named(static_cast<size_t>(count));
    std::vector<char> inFolder(static_cast<size_t>(count));
    bool present[256];
    // The kept documents as a JSON array of [id, score] pairs, written by one statement.
    QByteArray kept = "[";
    int keptCount = 0;
    int step = SQLITE_ROW;
    sqlite3_stmt* row = candidates.get();
    while ((step = sqlite3_step(row)) == SQLITE_ROW) {
        const qint64 id = sqlite3_column_int64(row, 0);
        std::fill(tagRows.begin(), tagRows.end(), 0);
        std::fill(named.begin(), named.end(), 0);
        std::fill(inFolder.begin(), inFolder.end(), 0);
        for (auto binding = std::lower_bound(bound.begin(), bound.end(), std::make_pair(id, qint64(0)));
             binding != bound.end() && binding->first == id; ++binding) {
            const auto tag = places.tags.constFind(binding->second);
            if (tag == places.tags.constEnd())
                continue;
            for (const auto& word : tag.value())
                tagRows[size_t(word.first)] += word.second;
        }
        if (sqlite3_column_type(row, 1) != SQLITE_NULL) {
            const auto flag = places.flags.constFind(sqlite3_column_int64(row, 1));
            if (flag != places.flags.constEnd()) {
                for (const int word : flag.value())
                    named[size_t(word)] = 1;
            }
        }
        if (sqlite3_column_type(row, 2) == SQLITE_TEXT) {
            const auto type = places.types.constFind(QByteArray::fromRawData(
                reinterpret_cast<const char*>(sqlite3_column_text(row, 2)), sqlite3_column_bytes(row, 2)));
            if (type != places.types.constEnd()) {
                for (const int word : type.value())
                    named[size_t(word)] = 1;
            }
        }
        if (sqlite3_column_type(row, 3) != SQLITE_NULL) {
            const auto folder = places.folders.constFind(sqlite3_column_int64(row, 3));
            if (folder != places.folders.constEnd()) {
                for (const int word : folder.value())
                    inFolder[size_t(word)] = 1;
            }
        }
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 4));
        const size_t length = text ? size_t(sqlite3_column_bytes(row, 4)) : 0;
        if (wantedCount > 0 && byBits) {
            bits = 0;
            for (size_t i = 0; i < length && bits != allBits;) {
                for (const size_t end = std::min(length, i + 64); i < end; ++i)
                    bits |= bitOf[static_cast<unsigned char>(text[i])];
            }
        } else if (wantedCount > 0) {
            std::fill(std::begin(present), std::end(present), false);
            int seen = 0;
            for (size_t i = 0; i < length && seen < wantedCount; ++i) {
                const auto byte = static_cast<unsigned char>(text[i]);
                if (wanted[byte] && !present[byte]) {
                    present[byte] = true;
                    ++seen;
                }
            }
        }
        // The words one after another, as their steps would run: each adds the sum of its weights;
        // a document found for a word only below a root folder it names starts again from 0.
        qint64 score = 0;
        bool holdsAll = true;
        for (int w = 0; w < count && holdsAll; ++w) {
            const QByteArray& word = places.texts[size_t(w)];
            const int single = places.singleBytes[size_t(w)];
            const bool inTexts = single >= 0
                ? (byBits ? (bits & bitOf[single]) != 0 : present[single])
                : length > 0 && memmem(text, length, word.constData(), size_t(word.size())) != nullptr;
            const int tags = tagRows[size_t(w)];
            if (inTexts || tags > 0 || named[size_t(w)])
                score += (inTexts ? 10 : 0) + 20 * qint64(tags) + (named[size_t(w)] ? 20 : 0);
            else if (inFolder[size_t(w)])
                score = 0;
            else
                holdsAll = false;
        }
        if (!holdsAll)
            continue;
        kept += '[' + QByteArray::number(id) + ',' + QByteArray::number(score) + "],";
        ++keptCount;
    }
    if (const Result<> ended = stepsEnded(handle, step); !ended)
        return ended;
    candidates.reset();
    if (keptCount == 0)
        return {};
    kept[kept.size() - 1] = ']';
    OwnedStatement insert;
    if (const Result<> prepared = prepareNative(handle,
            QStringLiteral("insert into [DocumentSearchResult]([documentId], [queryId], [step], [context], "
                           "[score]) select [row].[value] ->> 0, ?, ?, ?, [row].[value] ->> 1 from "
                           "json_each(?) [row]"),
            insert);
        !prepared)
        return prepared;
    static const QByteArray context = "findByQueryText";
    sqlite3_bind_int64(insert.get(), 1, targetId);
    sqlite3_bind_int64(insert.get(), 2, n);
    sqlite3_bind_text(insert.get(), 3, context.constData(), context.size(), SQLITE_STATIC);
    sqlite3_bind_text(insert.get(), 4, kept.constData(), kept.size(), SQLITE_STATIC);
    if (sqlite3_step(insert.get()) != SQLITE_DONE)
        return sqliteFailure(handle, QStringLiteral("Unable to execute statement"));
    m_rowsInserted += keptCount;
    return {};
}

Result<> SearchQueries::readListIndexes(QSqlDatabase& db, ListIndexReading& reading, int budgetMs, bool lists)
{
    sqlite3* handle = vaj::helper::sqliteHandle(db);
    // Without lists only the first index is read; once it is, there is nothing to do.
    if (reading.done || (!lists && reading.index >= 1))
        return {};
    if (!handle) {
        reading.done = true;
        return {};
    }
    if (reading.index == 0 && reading.after < 0) {
        // Only while the indexes are read in well under a second from a cold disk (some 4,000
        // pages for 100,000 documents): larger ones would still be read when the last key is
        // typed, where a search of a small set reads only a few of their pages.
        constexpr qint64 mostDocuments = 250000;
        constexpr qint64 mostBindings = 1000000;
        bool small = false;
        const Result<> read = Statement(db,
            QStringLiteral(
                "select (select coalesce(max([id]), 0) from [Documents]), (select coalesce(max([id]), 0) "
                "from [DocumentsTags])"))
                                  .forEachRow(QStringLiteral("Cannot count the documents and their tags"),
                                      [&small](const QSqlQuery& row) {
                                          small = row.value(0).toLongLong() <= mostDocuments
                                              && row.value(1).toLongLong() <= mostBindings;
                                      });
        if (!read)
            return read;
        if (!small) {
            reading.done = true;
            return {};
        }
        reading.after = 0;
    }
    // Each in the order of its index, from the document id after which the last call stopped. The
    // listed columns first: every search of a found set reads them, the others only its lists.
    const QStringList statements {
        QStringLiteral("select [document].[id] from ") + untrashedDocumentsBy("UntrashedDocumentIds")
            + QStringLiteral(" where ") + untrashedCondition + QStringLiteral(" and [document].[id] > ?"),
        QStringLiteral(
            "select [documentId] from [DocumentsTags] indexed by [DocumentToTags] where [documentId] > ?"),
        QStringLiteral("select [document].[id] from ") + untrashedDocumentsBy("UntrashedDocumentContexts")
            + QStringLiteral(" where ") + untrashedCondition + QStringLiteral(" and [document].[id] > ?"),
    };
    const int end = lists ? int(statements.size()) : 1;
    QElapsedTimer timer;
    timer.start();
    for (; reading.index < end; ++reading.index, reading.after = 0) {
        OwnedStatement statement;
        const Result<> prepared
            = prepareStatement(handle, statements.at(reading.index), reading.after, statement);
        if (!prepared)
            return prepared;
        int step = SQLITE_ROW;
        for (int rows = 1; (step = sqlite3_step(statement.get())) == SQLITE_ROW; ++rows) {
            reading.after = sqlite3_column_int64(statement.get(), 0);
            if (rows % 256 == 0 && timer.elapsed() >= budgetMs)
                return {};
        }
        if (const Result<> ended = stepsEnded(handle, step); !ended)
            return ended;
    }
    reading.done = reading.index >= statements.size();
    return {};
}

namespace {

// Items [first, end) best score first, equal scores by name in the locale order: the order of
// "order by score desc, name collate WINLOCALE". Each name's collation key is made once, where the
// statement's sort compares the names with the collator over and over (a third of the time of a
// list of thousands of documents).
void sortByScoreAndName(QList<FoundItemInfo>& items, int first)
{
    const int count = items.size() - first;
    if (count < 2)
        return;
    std::vector<QByteArray> keys(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        keys[size_t(i)] = vaj::locale::sortKey(items.at(first + i).record.name());
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const qint64 scoreA = items.at(first + a).score;
        const qint64 scoreB = items.at(first + b).score;
        return scoreA != scoreB ? scoreA > scoreB : keys[size_t(a)] < keys[size_t(b)];
    });
    QList<FoundItemInfo> sorted;
    sorted.reserve(items.size());
    for (int i = 0; i < first; ++i)
        sorted.append(items.at(i));
    for (const int i : order)
        sorted.append(items.at(first + i));
    items.swap(sorted);
}

// The documents of a large scored set at the positions of the page, best score first and equal
// scores by name, without reading and sorting the whole set: the set's scores are read first, and
// only the groups of equal score the page reaches are read. A group of a good share of all
// documents is read along the name index (walkSql) up to the page's end; smaller ones by their ids
// (groupSql, bound to the query id and the lowest and highest score) and sorted by name.
Result<> readLargeSetByScore(sqlite3* handle, const QString& walkSql, const QString& groupSql, qint64 queryId,
    const SearchQueries::Page& page, QList<FoundItemInfo>& out, bool* more)
{
    OwnedStatement statement;
    Result<> error = prepareStatement(handle,
        QStringLiteral("select [documentId], [score], (select coalesce(max([id]), 0) from [Documents]) from "
                       "[DocumentSearchResult] where [queryId] = ? and not [forRecursiveTrigger]"),
        queryId, statement);
    if (!error)
        return error;
    std::vector<std::pair<qint64, qint64>> rows; // (score, id)
    qint64 documents = 0;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        rows.emplace_back(sqlite3_column_int64(statement.get(), 1), sqlite3_column_int64(statement.get(), 0));
        documents = sqlite3_column_int64(statement.get(), 2);
    }
    if (const Result<> ended = stepsEnded(handle, step); !ended)
        return ended;
    statement.reset();
    // Best score first; the ids of a group ascending, as the name walk looks them up.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    const qint64 end = page.count < 0 ? qint64(rows.size()) : qint64(page.first) + page.count;
    // Small groups in a row are read together, by the range of their scores in one pass over the
    // set's rows, and sorted by score and name.
    size_t batchStart = 0;
    qint64 batchBefore = -1; // none open
    const auto flush = [&](size_t batchStop) -> Result<> {
        if (batchBefore < 0)
            return {};
        const qint64 count = qint64(batchStop - batchStart);
        const int from = int(qMax<qint64>(0, page.first - batchBefore));
        const int take = int(qMin(count, end - batchBefore) - from);
        QList<FoundItemInfo> batch;
        const Result<> batchError = readDocuments(handle, groupSql, queryId, true, batch, nullptr, {},
            nullptr, { rows[batchStop - 1].first, rows[batchStart].first });
        batchBefore = -1;
        if (!batchError)
            return batchError;
        sortByScoreAndName(batch, 0);
        out.append(batch.mid(from, take));
        return {};
    };
    qint64 before = 0; // rows of the groups before this one
    size_t start = 0;
    for (; start < rows.size();) {
        size_t stop = start;
        while (stop < rows.size() && rows[stop].first == rows[start].first)
            ++stop;
        const qint64 count = qint64(stop - start);
        if (before >= end)
            break;
        if (before + count > page.first) {
            if (count * 8 > documents) {
                error = flush(start);
                if (!error)
                    return error;
                std::vector<qint64> ids;
                ids.reserve(size_t(count));
                for (size_t i = start; i < stop; ++i)
                    ids.push_back(rows[i].second);
                const int from = int(qMax<qint64>(0, page.first - before));
                const int take = int(qMin(count, end - before) - from);
                QList<FoundItemInfo> group;
                error = readDocuments(
                    handle, walkSql, -1, false, group, &ids, SearchQueries::Page { from, take });
                if (!error)
                    return error;
                for (FoundItemInfo& item : group)
                    item.score = rows[start].first;
                out.append(group);
            } else if (batchBefore < 0) {
                batchStart = start;
                batchBefore = before;
            }
        }
        before += count;
        start = stop;
    }
    error = flush(start);
    if (!error)
        return error;
    if (more)
        *more = end < qint64(rows.size());
    return {};
}

} // namespace

bool SearchQueries::isLargeSet(QSqlDatabase& db, qint64 queryId)
{
    return largeShareOfDocuments(db, queryId);
}

Result<> SearchQueries::selectDocuments(QSqlDatabase& db, qint64 queryId, SortBy sortBy, int sortDirection,
    QList<FoundItemInfo>& out, const QString& sourceView)
{
    return selectDocuments(db, queryId, sortBy, sortDirection, out, sourceView, Page(), nullptr);
}

Result<> SearchQueries::selectDocuments(QSqlDatabase& db, qint64 queryId, SortBy sortBy, int sortDirection,
    QList<FoundItemInfo>& out, const QString& sourceView, const Page& page, bool* more)
{
    if (more)
        *more = false;
    // The view name goes into the text, so only the two views a search reads are accepted.
    const QString view = sourceView.isEmpty() ? QStringLiteral("UntrashedDocuments") : sourceView;
    if (view != QLatin1String("UntrashedDocuments") && view != QLatin1String("DocumentsWithoutTags"))
        return failure(QStringLiteral("Unknown document view"));

    const bool byScore = queryId != -1 && sortBy == BestMatchQuery;
    const QString columns = QStringLiteral(
        "select [document].[id] as [id], [document].[name] as [name], [document].[type] as [type], "
        "[document].[flag] as [flag], [document].[fileSize] as [fileSize], [document].[blobUrl] as "
        "[blobUrl], "
        "[document].[lastAccess] as [lastAccess], [document].[fileCreated] as [fileCreated], "
        "[document].[fileModified] as [fileModified], [document].[keloKitStatus] as [keloKitStatus]");
    QString sql = columns;
    if (byScore)
        sql += QStringLiteral(", [dsr].[score] as [score]");
    const bool untrashed = view == QLatin1String("UntrashedDocuments");
    sqlite3* handle = vaj::helper::sqliteHandle(db);
    bool walkNames = false;
    if (queryId == -1) {
        // Every untrashed document: in name order along the index by name; in any other order from
        // the index by id that holds the listed columns, as the planner may otherwise pick a
        // narrower index and read every document's row with its whole text.
        const bool byName
            = sortBy != DateCreated && sortBy != DateModified && sortBy != Size && sortBy != LastChanged;
        if (untrashed && !byName)
            sql += QStringLiteral(" from ") + untrashedDocumentsBy("UntrashedDocumentIds")
                + QStringLiteral(" where ") + untrashedCondition;
        else
            sql += QStringLiteral(" from [%1][document]").arg(view);
    } else {
        // A large set in name order is read along the index of untrashed documents by name, each
        // checked against the set, instead of being sorted by the locale collation row by row.
        // Other found sets are read from the index by id that holds the listed columns, not from
        // the documents' rows with their whole texts.
        const bool alongNames = sortBy == Name && untrashed && largeShareOfDocuments(db, queryId);
        // Read straight from SQLite, the set is first read into memory and every untrashed document
        // is read along the name index and kept when it is in the set: looking each one up in the
        // set's rows costs more than reading the whole index.
        walkNames = alongNames && handle;
        const bool byId = untrashed && !alongNames;
        if (walkNames) {
            sql += QStringLiteral(" from ") + untrashedDocumentsBy("UntrashedDocumentList")
                + QStringLiteral(" where ") + untrashedCondition;
        } else {
            sql += byId ? QStringLiteral(" from ") + untrashedDocumentsBy("UntrashedDocumentIds")
                        : QStringLiteral(" from [%1][document]").arg(view);
            sql += alongNames ? QStringLiteral(" cross join") : QStringLiteral(" inner join");
            sql += QStringLiteral(
                " [DocumentSearchResult][dsr] on ([dsr].[documentId] = [document].[id]) where ");
            if (byId)
                sql += untrashedCondition + QStringLiteral(" and ");
            sql += QStringLiteral("[dsr].[queryId] = ? and not [dsr].[forRecursiveTrigger]");
        }
        // A large scored set: the groups of equal score a page reaches, the large ones along the
        // name index.
        if (byScore && handle && untrashed && largeShareOfDocuments(db, queryId)) {
            const QString walk = columns + QStringLiteral(" from ")
                + untrashedDocumentsBy("UntrashedDocumentList") + QStringLiteral(" where ")
                + untrashedCondition + QStringLiteral(" order by [document].[name] asc");
            return readLargeSetByScore(handle, walk,
                sql + QStringLiteral(" and [dsr].[score] between ? and ?"), queryId, page, out, more);
        }
    }
    const QString direction = sortDirectionKey(sortDirection);
    switch (sortBy) {
    case DateCreated:
        sql += QStringLiteral(" order by [document].[fileCreated] ") + direction;
        break;
    case DateModified:
        sql += QStringLiteral(" order by [document].[fileModified] ") + direction;
        break;
    case Size:
        sql += QStringLiteral(" order by [document].[fileSize] ") + direction;
        break;
    case LastChanged:
        sql += QStringLiteral(" order by [document].[lastAccess] desc limit 100");
        break;
    case BestMatchQuery:
        if (byScore) {
            // Read straight from SQLite, the list is put in this order afterwards (sortByScoreAndName).
            if (!handle)
                sql += QStringLiteral(
                    " order by [dsr].[score] desc, [document].[name] collate WINLOCALE asc");
            break;
        }
        Q_FALLTHROUGH();
    case Name:
    default:
        sql += QStringLiteral(" order by [document].[name] ") + direction;
        break;
    }
    if (walkNames) {
        std::vector<qint64> found;
        const Result<> read = readIds(handle,
            QStringLiteral("select [documentId] from [DocumentSearchResult] where [queryId] = ? and not "
                           "[forRecursiveTrigger]"),
            queryId, found);
        if (!read)
            return read;
        return readDocuments(handle, sql, -1, false, out, &found, page, more);
    }
    // Any other list is read whole: a page of it costs about as much.
    if (page.first > 0)
        return failure(QStringLiteral("Only a large set in name order is read in pages"));
    if (handle) {
        const int first = out.size();
        const Result<> read = readDocuments(handle, sql, queryId, byScore, out);
        if (byScore && read)
            sortByScoreAndName(out, first);
        return read;
    }
    return Statement(db, sql).forEachRow(
        QStringLiteral("Cannot list the documents"), queryIdValue(queryId), [&](const QSqlQuery& row) {
            const QSqlRecord record = row.record();
            FoundItemInfo item;
            item.record = vaj::model::DocumentOnRecord(record);
            if (byScore) {
                bool ok = false;
                const qint64 score = row.value(record.indexOf(QStringLiteral("score"))).toLongLong(&ok);
                item.score = ok ? score : 0;
            }
            out.append(item);
        });
}

namespace {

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
