#include "search/searchqueries.h"
#include "search/searchqueriesparts.h"
#include "util/db/util/helper.h"
#include "util/db/util/statement.h"

#include <QSqlQuery>

// The steps of the words of a search text, one word at a time: each word's matches through the
// trigram index or LIKE, its tags, flag and type names and folders, and the lists of later words
// read ahead.
namespace vaj::search {

using namespace vaj::search::queryparts;
using vaj::helper::escapeLikePattern;
using vaj::helper::likeCondition;
using vaj::helper::Statement;
using vaj::util::failure;

namespace {

QString likeAny(const QString& table, std::initializer_list<const char*> columns)
{
    QStringList conditions;
    for (const char* column : columns)
        conditions << likeCondition(table, QLatin1String(column));
    return conditions.join(QStringLiteral(" or "));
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

} // namespace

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

} // namespace vaj::search
