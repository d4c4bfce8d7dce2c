#include "search/searchqueries.h"
#include "search/searchqueriesparts.h"
#include "util/db/util/helper.h"
#include "util/db/util/statement.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <cstring>
#include <vector>

// Every word of a search text matched in one pass over the candidate documents, read straight
// from SQLite.
namespace vaj::search {

using namespace vaj::search::queryparts;
using vaj::helper::escapeLikePattern;
using vaj::helper::Statement;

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

} // namespace vaj::search
