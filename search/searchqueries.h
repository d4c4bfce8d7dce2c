#pragma once

#include "search/querycontext.h"
#include "search/searchrecords.h"
#include "search/tagkinds.h"
#include "util/result/result.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

namespace vaj::helper {
class Statement;
}

namespace vaj::search {

// Every statement of the document search. Texts are fixed: table and column names come from the
// enumerations below, user text enters only as bound values (LIKE patterns, FTS phrases).
// Nothing here logs; failures come back as a Result with the reason. Runs on the thread that
// holds the connection; statements of one instance are prepared once and reused.
class SearchQueries
{
public:
    enum class DocumentColumn { Type, Flag };
    enum class DocumentsSet { AllDocuments = 0, FoundDocuments = 1 };

    explicit SearchQueries(QSqlDatabase& db);
    ~SearchQueries();
    SearchQueries(const SearchQueries&) = delete;
    SearchQueries& operator=(const SearchQueries&) = delete;

    // Document rows the insert statements wrote since the last reset.
    int rowsInserted() const { return m_rowsInserted; }
    void resetRowsInserted() { m_rowsInserted = 0; }

    // Filter steps: each inserts the documents of its set, restricted to the rows of step n - 1 of
    // the same query id when n > 0, as step n of queryId.
    Result<> insertByDocumentProperty(
        qint64 queryId, int n, const QString& context, DocumentColumn column, const QVariant& value);
    // The documents bound to the tag of that kind with that id; with id 0, those bound to none of
    // the kind.
    Result<> insertByTag(qint64 queryId, int n, const QString& context, vaj::model::TagType type, quint64 id);
    Result<> insertWithoutTags(qint64 queryId, int n);
    // Folder rows (forRecursiveTrigger) of the root folder with that id; the trigger adds its
    // sub-folders.
    Result<> insertRootFolderRows(qint64 targetId, int n, quint64 folderId);
    // The documents inside the folder rows of targetId.
    Result<> insertDocumentsInFolders(qint64 targetId, int n, const QString& context, qint64 previousId);
    Result<> deleteFolderRows(qint64 targetId);
    // One free-text word (upper-cased) as step n of targetId, with its score, and with folders
    // the documents below every root folder whose name contains it (score 0 unless the word also
    // matched them otherwise): one row per document. Documents found through their texts or
    // folders are kept only if they can also hold each of laterWords (words still to come),
    // through their texts, tags, flag or type names or, with folders, a storage location: the
    // final set is the same, the rows between fewer.
    Result<> insertWordMatches(const QString& word, qint64 targetId, int n, qint64 previousId,
        const QStringList& laterWords = {}, bool folders = true);
    // Every word of words (upper-cased, in the order of the text) matched in one pass over the
    // documents of step previousStep of previousId (every untrashed document when previousStep is
    // -1), written as step n of targetId: the documents that hold every word, each with the score
    // one step per word would give it. Each document's texts are read once for all words, where
    // a step per word would fold and scan them once per word: for the words the trigram index
    // cannot look up. Only where canMatchInOnePass.
    Result<> insertAllWordsMatches(
        const QStringList& words, qint64 targetId, int n, int previousStep, qint64 previousId, bool folders);
    // Whether the connection is SQLite's, which the pass reads directly.
    bool canMatchInOnePass() const;
    // Removes the rows of one step of queryId.
    Result<> deleteStep(qint64 queryId, int step);
    // Removes every row of queryId but those of step.
    Result<> keepOnlyStep(qint64 queryId, int step);
    // Removes the rows of those ids; when the table holds no others, it is emptied as a whole.
    Result<> deleteSearchResults(const QSet<qint64>& queryIds);
    Result<> deleteAllSearchResults();

    // Reads from end to end the indexes in which the lists of a found set look its documents up:
    // their tag bindings, their context values and their listed columns. Their pages lie all over
    // the file, and the lists read them one at a time: the first search after a start would wait
    // for the disk page by page, where these reads get each index in one pass, while the user is
    // still typing. Reads on from where the last call stopped, for about budgetMs, and sets done
    // at the end; a database too large to read them in time is not read (done at once). Stops
    // with an error when the connection is interrupted. Without lists, only the index that a search
    // of the documents alone reads (their listed columns, read first) is read; done is set once all
    // are.
    struct ListIndexReading
    {
        int index = 0;
        qint64 after = -1;
        bool done = false;
    };
    static Result<> readListIndexes(
        QSqlDatabase& db, ListIndexReading& reading, int budgetMs, bool lists = true);

    // Whether the database keeps the trigram index of document texts.
    bool hasTextIndex();
    // Words of at least this many characters are looked up through the trigram index.
    static constexpr int textIndexMinimumLength = 3;
    // The distinct words other than except that the index can look up, in their order.
    static QStringList indexedWords(const QStringList& words, const QString& except = QString());
    // Off: every word is matched by LIKE alone (the results are the same either way).
    void setTextIndexEnabled(bool enabled) { m_textIndexAllowed = enabled; }

    // Whether the rows of queryId are more than an eighth of the documents.
    static bool isLargeSet(QSqlDatabase& db, qint64 queryId);

    // Result and context-list queries. queryId -1 reads all untrashed documents.
    static Result<> selectDocuments(QSqlDatabase& db, qint64 queryId, SortBy sortBy, int sortDirection,
        QList<FoundItemInfo>& out, const QString& sourceView);
    // A part of the document list: the documents at positions [first, first + count) (count -1:
    // to the end).
    struct Page
    {
        int first = 0;
        int count = -1;
    };
    // The documents of the page. A large set in name order is read along the name index, which a
    // first page leaves after a few of its pages instead of reading it whole; a large set by best
    // match reads only the groups of equal score the page reaches. *more then tells whether
    // documents follow the page. Any other list is read whole whatever the count (*more false),
    // and a page after the first is refused for it.
    static Result<> selectDocuments(QSqlDatabase& db, qint64 queryId, SortBy sortBy, int sortDirection,
        QList<FoundItemInfo>& out, const QString& sourceView, const Page& page, bool* more);
    static Result<> getDocumentTypes(
        QSqlDatabase& db, qint64 queryId, QList<QueryContextParameter>& out, const QString& filter);
    static Result<> getFlags(
        QSqlDatabase& db, qint64 queryId, QList<QueryContextParameter>& out, const QString& filter);
    // The tags of one kind bound to the documents.
    static Result<> getTags(QSqlDatabase& db, vaj::model::TagType type, qint64 queryId,
        QList<QueryContextParameter>& out, const QString& filter);
    static Result<> getStorageLocations(QSqlDatabase& db, qint64 queryId, QList<QueryContextParameter>& out,
        DocumentsSet set, const QString& filter);

    // The tags bound to the documents of one found set, read in one pass over the set's bindings
    // on first use and shared by the tag lists of one search: each list then only picks its own
    // kind of tag, where on its own it would read all the set's bindings again. A large set (a
    // good share of all documents) is not read: its lists keep checking tag by tag. Used on the
    // thread of the search only.
    class BoundTags
    {
    public:
        explicit BoundTags(qint64 queryId)
            : m_queryId(queryId)
        {
        }
        qint64 queryId() const { return m_queryId; }

    private:
        friend class SearchQueries;
        qint64 m_queryId;
        bool m_read = false;
        bool m_shared = false;
        QString m_ids; // a JSON array
        Result<> m_error;
    };
    // The tag list over the set of tags.queryId(), the same list as the getter above gives.
    static Result<> getTags(QSqlDatabase& db, vaj::model::TagType type, BoundTags& tags,
        QList<QueryContextParameter>& out, const QString& filter);

private:
    // The JSON array of the tag ids when the lists read them (null otherwise).
    static Result<const QString*> sharedTagIds(QSqlDatabase& db, BoundTags* tags);
    // The tag list, reading the shared ids when given, else the set of queryId.
    static Result<> tagList(QSqlDatabase& db, const TagKind& kind, qint64 queryId, const QString* ids,
        QList<QueryContextParameter>& out, const QString& filter);

    // *sql: the condition that column is a document that can hold every one of the words (each
    // word's list holds it); empty when the index cannot tell.
    Result<> laterWordsCondition(const QString& column, const QStringList& laterWords, bool folders,
        QString* sql, QVariantList& values);
    // The tags a word matches, as JSON arrays of ids: by source (tag names, then the name columns
    // of each kind's own table; a tag once per matching row) and all together. Read once per word.
    Result<> matchingTags(const QString& word, QStringList* bySource, QString* all);
    // Lists the documents the word may be found in (its texts through the trigram index, its tags,
    // flag and type names and, with folders, its storage locations) in a temporary table under
    // *list, marking those whose texts hold it and those below a root folder it names: a later
    // word read ahead is then read from the index once per search, and its own step looks the
    // previous rows up in the list. The first list of a search empties the table.
    // A word in too many documents for a list to pay gets *list 0.
    Result<> listWordMatches(const QString& word, bool folders, int* list);
    // The highest document id, read once.
    Result<> documentCount(qint64* count);
    // *few: whether the rows of that step are few enough to look each up in the trigram index.
    Result<> previousRowsFew(qint64 queryId, int step, bool* few);
    // The untrashed folders at and below every untrashed root folder whose name contains the
    // word, as a JSON array of ids; empty when no root folder's name contains it. Read once per
    // word and search.
    Result<> matchingFolders(const QString& word, QString* ids);
    Result<> deleteRowsOf(const QSet<qint64>& queryIds);
    struct WordPlaces;
    // The tags, translated flag and type names and folders where each of the words is found.
    Result<> wordPlaces(const QStringList& words, bool folders, WordPlaces& places);
    // Folder id -> the upper-cased UTF-8 words naming an untrashed root folder at or above it.
    Result<> foldersBelowMatchingRoots(
        const std::vector<QByteArray>& words, QHash<qint64, QVector<int>>& folders);
    // For each upper-cased UTF-8 word: tag id -> the rows of the tag sources naming it that hold it.
    Result<> matchingTagRows(const std::vector<QByteArray>& words, std::vector<QHash<qint64, int>>& rows);
    // The statement of the text, prepared on its first run and kept for the instance's life.
    helper::Statement& statement(const QString& sql);
    // Runs a writing statement; countRows adds the rows it wrote to rowsInserted.
    Result<> run(const QString& context, const QString& sql, const QVariantList& values,
        bool countRows = false, int* affected = nullptr);

    QSqlDatabase& m_db;
    QHash<QString, std::shared_ptr<helper::Statement>> m_statements;
    QHash<QString, QStringList> m_matchingTags;
    QHash<QString, QString> m_matchingFolders;
    QHash<QString, int> m_wordLists;
    qint64 m_documents = -1; // unknown
    int m_rowsInserted = 0;
    int m_textIndex = -1; // unknown
    bool m_textIndexAllowed = true;
};

// The result and context queries as plain functions, the form the search results bind.
inline Result<> selectDocuments(QSqlDatabase& db, qint64 queryId, SortBy sortBy, int sortDirection,
    QList<FoundItemInfo>& out, const QString& sourceView = QString())
{
    return SearchQueries::selectDocuments(db, queryId, sortBy, sortDirection, out, sourceView);
}
inline Result<> getDocumentTypes(
    QSqlDatabase& db, qint64 queryId, QList<QueryContextParameter>& out, const QString& filter)
{
    return SearchQueries::getDocumentTypes(db, queryId, out, filter);
}
inline Result<> getFlags(
    QSqlDatabase& db, qint64 queryId, QList<QueryContextParameter>& out, const QString& filter)
{
    return SearchQueries::getFlags(db, queryId, out, filter);
}
inline Result<> getTags(QSqlDatabase& db, vaj::model::TagType type, qint64 queryId,
    QList<QueryContextParameter>& out, const QString& filter)
{
    return SearchQueries::getTags(db, type, queryId, out, filter);
}
inline Result<> getStorageLocations(QSqlDatabase& db, qint64 queryId, QList<QueryContextParameter>& out,
    SearchQueries::DocumentsSet set, const QString& filter)
{
    return SearchQueries::getStorageLocations(db, queryId, out, set, filter);
}

} // namespace vaj::search
