#pragma once

#include "search/searchqueries.h"
#include "search/searchrecords.h"
#include "vaj/core/logging/logger.h"

#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace vaj::search {

// One search in the database: each filter parameter is one step that writes the documents it
// keeps into [DocumentSearchResult] (restricted to the step before), then each word of the free
// text is one more step that narrows and scores the set. find leaves in the result the queries
// that read the final set. Lives for one call of find, on the thread that holds the connection;
// the caller wraps find in a transaction.
class DocumentSearch
{
public:
    using DocumentsSet = SearchQueries::DocumentsSet;
    static constexpr DocumentsSet AllDocuments = DocumentsSet::AllDocuments;
    static constexpr DocumentsSet FoundDocuments = DocumentsSet::FoundDocuments;

    explicit DocumentSearch(SearchResult& result, vaj::core::logging::LoggerPtr logger = {});

    Result<> find(QSqlDatabase& db);
    Result<> realSearch(QSqlDatabase& db);
    Result<> findByQueryText(QSqlDatabase& db);

    // Filter steps.
    Result<> findByDocumentProperty(QSqlDatabase& db, SearchQueries::DocumentColumn column,
        const QVariant& value, const QString& context);
    // The documents bound to the tag of that kind (none of the kind for id 0).
    Result<> findByTag(QSqlDatabase& db, vaj::model::TagType type, quint64 id, const QString& context);
    Result<> findDocumentsWithoutTags(QSqlDatabase& db);
    // The documents anywhere below the folder with that id.
    Result<> findByStorageLocation(QSqlDatabase& db, quint64 folderId, qint64 targetQueryId,
        qint64 previousQueryId, const QString& context);
    // One word of the text: the documents holding it somewhere, storage-location names included
    // unless the search has a storage-location filter. laterWords: the next words of the text,
    // which narrow the step ahead (see insertWordMatches).
    Result<> findByOneWord(const QString& word, QSqlDatabase& db, qint64 targetQueryId,
        qint64 previousQueryId, const QStringList& laterWords = {});

    // Removes every row of those query ids; a searcher drops the rows of a result it no longer
    // shows with it.
    static Result<> deleteSearchResults(QSqlDatabase& db, const QSet<qint64>& queryIds);
    // Empties the result table (at start-up, when no search can be running).
    static Result<> deleteAllSearchResults(QSqlDatabase& db);

    // Words as the free text is split and folded for matching, each once, in their first order.
    static QStringList words(const QString& text);
    // The word without NUL characters (SQLite ends a bound pattern at the first) and without
    // halves of surrogate pairs that lack their other half (no text holds them, and the trigram
    // index refuses such a phrase).
    static QString withoutInvalidCharacters(const QString& word);

    // Off: no word goes through the trigram index (for comparing results with and without it).
    void setTextIndexEnabled(bool enabled) { m_textIndexEnabled = enabled; }
    // Off: every word has a step of its own, none is matched in the one pass over the documents
    // (for comparing the results of the two).
    void setOnePassEnabled(bool enabled) { m_onePassEnabled = enabled; }

    int stepCount() const { return m_stepCount; }
    int parameterStepCount() const { return m_parameterStepCount; }
    const QString& queryText() const { return m_queryText; }

private:
    using Step = std::function<Result<>(DocumentSearch&, QSqlDatabase&)>;

    SearchQueries& queries(QSqlDatabase& db);
    // One step per word, in their order; previousId and nothingLeft carry on from step to step.
    Result<> findWordByWord(
        QSqlDatabase& db, const QStringList& words, qint64& previousId, bool& nothingLeft);
    qint64 queryId() const { return m_result.request.queryId(); }
    qint64 textQueryId() const { return m_result.request.textQueryId(); }

    SearchResult& m_result;
    QList<Step> m_steps;
    QString m_queryText;
    int m_stepCount = 0;
    int m_parameterStepCount = 0;
    bool m_hasStorageLocationStep = false;
    bool m_textIndexEnabled = true;
    bool m_onePassEnabled = true;
    vaj::core::logging::LoggerPtr m_logger;
    std::unique_ptr<SearchQueries> m_queries;
};

} // namespace vaj::search
