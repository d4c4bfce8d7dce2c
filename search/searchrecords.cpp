#include "search/searchrecords.h"

#include <QSharedData>

namespace vaj::search {

class SearchRequest::Data : public QSharedData
{
public:
    qint64 queryId = 0;
    QueryContextData queryContextData;
    SearchMode mode = NewQuery;
};

SearchRequest::SearchRequest(qint64 queryId)
    : d(new Data)
{
    d->queryId = queryId;
}

SearchRequest::SearchRequest(qint64 queryId, const QueryContextData& queryContextData, SearchMode mode)
    : d(new Data)
{
    d->queryId = queryId;
    d->queryContextData = queryContextData;
    d->mode = mode;
}

SearchRequest::SearchRequest(const SearchRequest& other) = default;
SearchRequest& SearchRequest::operator=(const SearchRequest& other) = default;
SearchRequest::~SearchRequest() = default;

qint64 SearchRequest::queryId() const
{
    return d->queryId;
}

qint64 SearchRequest::textQueryId() const
{
    return d->queryId + 1;
}

const QueryContextData& SearchRequest::queryContextData() const
{
    return d->queryContextData;
}

SearchMode SearchRequest::mode() const
{
    return d->mode;
}

SearchResult::SearchResult()
    : request(0)
{
}

SearchResult::SearchResult(const SearchRequest& request)
    : request(request)
{
}

} // namespace vaj::search
