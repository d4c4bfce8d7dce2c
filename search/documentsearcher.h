#pragma once

#include "search/searchrecords.h"
#include "vaj/core/logging/logger.h"

#include <QFuture>
#include <QList>
#include <QtConcurrent/qtconcurrentrunbase.h>

namespace vaj::model {
class DbConnectionProvider;
}

namespace vaj::search {

// One search of a searcher, run on the global thread pool. It holds one connection for the whole
// search: the search steps, the document query and the context queries run one after another in
// one transaction, so the lists agree with each other and no pool thread waits for the
// connection. The transaction is committed only for a result the searcher can show; a failed or
// canceled search leaves no rows behind. A Refresh keeps vanished documents as ghost items and
// re-sorts in memory. The task never touches the searcher: it reports through its future.
class DocumentSearcher : public QtConcurrent::RunFunctionTask<SearchResult>
{
public:
    DocumentSearcher(const SearchRequest& request, vaj::model::DbConnectionProvider* provider,
        const QList<FoundItemInfo>& previousItems, const vaj::core::logging::LoggerPtr& logger);
    ~DocumentSearcher() override;

    void runFunctor() override;

private:
    void applyQuery();
    // Reads on in the indexes of the result lists before a search of a found set, until the
    // process has read them once (SearchQueries::readListIndexes; a search without its lists only
    // the one it reads itself); false when the search was canceled meanwhile.
    bool readListIndexes(QSqlDatabase& db);
    void step();

    QList<FoundItemInfo> m_previousItems;
    int m_step = 0;
    vaj::core::logging::LoggerPtr m_logger;
    vaj::model::DbConnectionProvider* m_provider;
};

// A new query's list is read in pages: the search gives its first page, at most this many documents.
constexpr int firstPageSize = 1000;

// The documents of a shown result after its first page (SearchResult::morePages), read on the
// search thread from the rows the result keeps. complete false: canceled or failed.
// yielded: stopped because a search of any searcher was waiting; read again after it.
struct ListRest
{
    bool complete = false;
    bool yielded = false;
    QList<FoundItemInfo> items;
};

class ListRestReader : public QtConcurrent::RunFunctionTask<ListRest>
{
public:
    ListRestReader(const SearchResult& shown, vaj::model::DbConnectionProvider* provider,
        const vaj::core::logging::LoggerPtr& logger);
    void runFunctor() override;

private:
    DocumentPagesQuery m_pages;
    int m_first;
    vaj::core::logging::LoggerPtr m_logger;
    vaj::model::DbConnectionProvider* m_provider;
};

// Reads the rest on the thread of the searches. It gives way to every search: one started meanwhile,
// by any searcher, stops it (yielded).
QFuture<ListRest> startListRestReader(const SearchResult& shown, vaj::model::DbConnectionProvider* provider,
    const vaj::core::logging::LoggerPtr& logger);

QFuture<SearchResult> startDocumentSearcher(const SearchRequest& request,
    vaj::model::DbConnectionProvider* provider, const QList<FoundItemInfo>& previousItems,
    const vaj::core::logging::LoggerPtr& logger);

// Refresh helpers: previous items missing from found come back as ghosts (one entry per id);
// the stable in-memory sort of a result list.
QList<FoundItemInfo> mergeGhostItems(const QList<FoundItemInfo>& previous, const QList<FoundItemInfo>& found);
void sortFoundItems(QList<FoundItemInfo>& items, SortBy sortBy, int sortDirection);

// The storage-location list of a finished search, kept so that suggestions need no query for it:
// keeps the held parameters whose name contains the filter, ignoring case.
ContextGetter storedListGetter(const Result<>& read, const QList<QueryContextParameter>& parameters);

} // namespace vaj::search
