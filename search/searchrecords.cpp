/*
 * Keeps each search request's fields in one Data block behind a QSharedDataPointer, so the
 * defaulted copy constructor, assignment and destructor copy only the pointer. The constructors
 * fill the block, and the const getters read it. SearchResult wraps a request together with what
 * the search produced.
 */
#include "search/searchrecords.h"

#include <QSharedData>

namespace vaj::search {

class SearchRequest::Data : public QSharedData
{
public:
    qint64 queryId = 0;
    QueryContextData queryContextData;
    SearchMode mode = NewQuery;
    bool contextLists = true;
};

SearchRequest::SearchRequest(qint64 queryId)
    : d(new Data)
{
    d->queryId = queryId;
}

SearchRequest::SearchRequest(
    qint64 queryId, const QueryContextData& queryContextData, SearchMode mode, bool contextLists)
    : d(new Data)
{
    d->queryId = queryId;
    d->queryContextData = queryContextData;
    d->mode = mode;
    d->contextLists = contextLists;
}

SearchRequest::SearchRequest(const SearchRequest& other) = default;
SearchRequest& SearchRequest::operator=(const SearchRequest& other) = default;
SearchRequest::~SearchRequest() = default;

qint64 SearchRequest::queryId() const
{
    return d->queryId;
}

// The id is derived, not stored: a request with query id 40 gives text query id 41.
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

bool SearchRequest::contextLists() const
{
    return d->contextLists;
}

// The empty result holds a request with query id 0, mode NewQuery and contextLists true.
SearchResult::SearchResult()
    : request(0)
{
}

SearchResult::SearchResult(const SearchRequest& request)
    : request(request)
{
}

} // namespace vaj::search
