#pragma once

#include "model/documentonrecord.h"
#include "search/querycontext.h"
#include "util/result/result.h"

#include <QList>
#include <QSharedDataPointer>
#include <QSqlDatabase>
#include <functional>

namespace vaj::search {

using vaj::util::Result;

enum SearchMode { Idle = 0, NewQuery = 1, Refresh = 2 };

// One search as a searcher asks for it. Implicitly shared.
class SearchRequest
{
public:
    explicit SearchRequest(qint64 queryId);
    // contextLists: whether the search also reads the filter lists of its documents (types, flags,
    // tags, storage locations); without them it gives the documents alone.
    SearchRequest(
        qint64 queryId, const QueryContextData& queryContextData, SearchMode mode, bool contextLists = true);
    SearchRequest(const SearchRequest& other);
    SearchRequest& operator=(const SearchRequest& other);
    ~SearchRequest();

    qint64 queryId() const;
    // The second id, under which the free-text steps write their rows.
    qint64 textQueryId() const;
    const QueryContextData& queryContextData() const;
    SearchMode mode() const;
    bool contextLists() const;

private:
    class Data;
    QSharedDataPointer<Data> d;
};

// One found document.
struct FoundItemInfo
{
    qint64 score = 0;
    bool ghost = false;
    vaj::model::DocumentOnRecord record;
};

using ContextGetter
    = std::function<Result<>(QSqlDatabase&, QList<QueryContextParameter>& out, const QString& filter)>;
using DocumentQuery = std::function<Result<>(QSqlDatabase&, QList<FoundItemInfo>& out)>;
// The documents at positions [first, first + count) of the same list (count -1: to the end); more:
// whether documents follow them. Only a list read along the name index stops early; any other is
// read whole (more false), as reading a part of it costs as much.
using DocumentPagesQuery
    = std::function<Result<>(QSqlDatabase&, int first, int count, QList<FoundItemInfo>& out, bool& more)>;

// The context-list queries over one set of documents; an empty callable is skipped.
struct ContextGetters
{
    ContextGetter documentTypes;
    ContextGetter flags;
    ContextGetter labels;
    ContextGetter companies;
    ContextGetter locations;
    ContextGetter persons;
    ContextGetter projects;
    ContextGetter storageLocations;
    // The set the queries read, for statements of their own over it (the suggestions): the rows
    // of documentSet in [DocumentSearchResult], or every untrashed document (-1). Known only for
    // the queries a search builds; applied: the parameters they leave out.
    bool documentSetKnown = false;
    qint64 documentSet = -1;
    QList<QueryContextParameter> applied;
};

// What one search produced; the callables read the rows the search left in the database.
struct SearchResult
{
    SearchResult();
    explicit SearchResult(const SearchRequest& request);

    SearchRequest request;
    bool failed = false;
    DocumentQuery documentQuery;
    DocumentPagesQuery documentPages;
    // foundItems is the first page of the list: the rest is read by documentPages from there on,
    // while the rows of the search are kept.
    bool morePages = false;
    ContextGetters contextGetters;
    ContextGetters parameterGetters;
    bool canceled = false;
    QList<FoundItemInfo> foundItems;
    QList<QueryContextParameter> persons;
    QList<QueryContextParameter> documentTypes;
    QList<QueryContextParameter> companies;
    QList<QueryContextParameter> documentFlags;
    QList<QueryContextParameter> labels;
    QList<QueryContextParameter> locations;
    QList<QueryContextParameter> storageLocations;
};

} // namespace vaj::search

Q_DECLARE_METATYPE(vaj::search::FoundItemInfo)
Q_DECLARE_METATYPE(vaj::search::SearchResult)
