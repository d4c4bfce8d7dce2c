#include "searcherimpl.h"

#include "model/dbconnectionprovider.h"
#include "model/domainmodel.h"
#include "platform/tasks/futurewait.h"
#include "search/documentsearch.h"
#include "search/documentsearcher.h"
#include "search/urlcodec.h"
#include "searcherproviderimpl.h"
#include "vaj/core/logging/logstream.h"

#include <QtConcurrent/QtConcurrentRun>

namespace vaj::model {

using namespace vaj::search;

namespace {

// A list of a hundred thousand records takes tens of milliseconds to free: the list a view showed
// until now is let go on the pool, not on the user-interface thread.
void releaseOffThread(QList<FoundItemInfo>&& items)
{
    if (items.size() < 1000)
        return;
    QtConcurrent::run([items = std::move(items)]() mutable { items.clear(); });
}

} // namespace

SearcherImpl::SearcherImpl(SearcherProviderImpl* provider, core::logging::LoggerPtr logger)
    : m_provider(provider)
    , m_logger(std::move(logger))
{
    registerSearchMetaTypes();
    connect(&m_searchWatcher, &QFutureWatcherBase::finished, this, &SearcherImpl::onSearchFinished);
    connect(&m_queryContextWatcher, &QFutureWatcherBase::finished, this,
        &SearcherImpl::onQueryContextDataParsingFinished);
    if (DomainModel* model = m_provider->domainModel())
        connect(model->object(), &DomainModelSignals::domainModelUpdated, this,
            &SearcherImpl::onDomainModelUpdated);
    connect(&m_suggestionWatcher, &QFutureWatcherBase::finished, this,
        &SearcherImpl::onGettingSuggestionsFinished);
    connect(&m_listRestWatcher, &QFutureWatcherBase::finished, this, &SearcherImpl::onListRestFinished);
}

SearcherImpl::~SearcherImpl()
{
    m_queryContextWatcher.cancel();
    m_queryContextWatcher.waitForFinished();
    // Search and suggestion tasks work on copies and end on their own; a running search that is
    // canceled commits nothing. The rows of the shown result belong to no one once this searcher
    // is gone: opening and closing views must not grow the table.
    m_searchWatcher.cancel();
    m_listRestWatcher.cancel();
    m_suggestionWatcher.cancel();
    if (m_enabled)
        dropStaleRows(-1);
}

void SearcherImpl::applyQuery(const QUrlQuery& query)
{
    if (!m_enabled)
        return;
    // The task gets what it needs by value: a superseded parse never reaches this searcher.
    DomainModel* model = m_provider->domainModel();
    m_queryContextWatcher.setFuture(QtConcurrent::run([query, model] { return fromUrlQuery(query, model); }));
}

void SearcherImpl::onQueryContextDataParsingFinished()
{
    if (!m_enabled || m_queryContextWatcher.isCanceled())
        return;
    const QFuture<QueryContextData> future = m_queryContextWatcher.future();
    if (future.resultCount() == 0)
        return;
    startSearch(future.result());
}

void SearcherImpl::startSearch(const QueryContextData& data)
{
    if (!m_enabled)
        return;
    m_queryContextWatcher.cancel();
    m_suggestionWatcher.cancel();
    m_mode = NewQuery;
    m_dirty = false;
    m_currentQueryContext = data;
    emit queryContextDataReady(data);
    const SearchRequest request(m_provider->nextQueryId(), data, m_mode, m_contextListsWanted);
    emit aboutToApplyQuery();
    if (!m_progressRangeRelay)
        m_progressRangeRelay = connect(&m_searchWatcher, &QFutureWatcherBase::progressRangeChanged, this,
            &SearcherImpl::progressRangeChanged, Qt::UniqueConnection);
    if (!m_progressValueRelay)
        m_progressValueRelay = connect(&m_searchWatcher, &QFutureWatcherBase::progressValueChanged, this,
            &SearcherImpl::progressValueChanged, Qt::UniqueConnection);
    startTask(request, {});
}

void SearcherImpl::startTask(const SearchRequest& request, const QList<FoundItemInfo>& previous)
{
    // A replaced search is canceled, so fast typing leaves no queue of searches behind; so is the
    // reading of the shown list's rest, which the new search would otherwise wait for.
    m_searchWatcher.cancel();
    m_listRestWatcher.cancel();
    m_listRestWanted = false;
    m_startedQueryIds.insert(request.queryId());
    m_searchWatcher.setFuture(
        startDocumentSearcher(request, m_provider->dbConnectionProvider(), previous, m_logger));
}

void SearcherImpl::setQueryText(const QString& text)
{
    if (!m_enabled)
        return;
    m_currentQueryContext.query = text;
    startSearch(m_currentQueryContext);
}

void SearcherImpl::onDomainModelUpdated()
{
    if (!m_enabled || m_mode == NewQuery)
        return;
    if (m_mode == Refresh && m_searchWatcher.isRunning()) {
        // Coalesced: a stream of updates never starves the list; one more refresh follows.
        m_dirty = true;
        return;
    }
    refresh();
}

void SearcherImpl::refresh()
{
    m_mode = Refresh;
    m_dirty = false;
    const SearchRequest request(
        m_provider->nextQueryId(), m_currentQueryContext, Refresh, m_contextListsWanted);
    startTask(request, m_foundItems.items());
}

QAbstractItemModel* SearcherImpl::contextList(QueryContextParameterModel& model)
{
    if (!m_contextListsWanted) {
        m_contextListsWanted = true;
        // A running search still goes without them: its end starts the refresh.
        if (m_enabled && m_mode == Idle && m_contextListsMissing)
            refresh();
    }
    return &model;
}

void SearcherImpl::onSearchFinished()
{
    if (!m_enabled)
        return;
    const QFuture<SearchResult> future = m_searchWatcher.future();
    bool listsAskedMeanwhile = false;
    bool pageShown = false;
    if (future.isCanceled() || future.resultCount() == 0) {
        m_lastResult = SearchResult();
        emit canceled();
    } else {
        const SearchResult r = future.result();
        if (r.canceled) {
            m_lastResult = SearchResult();
            emit canceled();
        } else if (r.failed) {
            m_lastResult = SearchResult();
            emit failed();
        } else {
            m_lastResult = r;
            pageShown = true;
            dropStaleRows(r.request.queryId());
            QList<FoundItemInfo> shown = m_foundItems.items();
            m_foundItems.setItems(r.foundItems);
            releaseOffThread(std::move(shown));
            m_listRestWanted = r.morePages;
            m_contextListsMissing = !r.request.contextLists();
            listsAskedMeanwhile = m_contextListsMissing && m_contextListsWanted;
            if (r.request.contextLists()) {
                m_documentFlags.setParameters(r.documentFlags);
                m_documentTypes.setParameters(r.documentTypes);
                m_persons.setParameters(r.persons);
                m_companies.setParameters(r.companies);
                m_labels.setParameters(r.labels);
                m_locations.setParameters(r.locations);
                m_storageLocations.setParameters(r.storageLocations);
            }
        }
    }
    // Failed and canceled searches end in Idle too, so later updates still refresh the list.
    const bool refreshed = m_mode == Refresh;
    m_mode = Idle;
    endProgress();
    if (pageShown)
        emit firstPageReady();
    // A list shown from its first page has ended only once its rest is in.
    if (m_listRestWanted)
        resumeListRest();
    else
        emit finished();
    if (!m_enabled || m_mode != Idle)
        return;
    if ((refreshed && m_dirty) || listsAskedMeanwhile)
        refresh();
}

void SearcherImpl::resumeListRest()
{
    if (!m_enabled || !m_listRestWanted || m_mode != Idle || m_listRestWatcher.isRunning()
        || m_suggestionWatcher.isRunning())
        return;
    SearchResult shown = m_lastResult;
    shown.foundItems = m_foundItems.items();
    m_listRestWatcher.setFuture(startListRestReader(shown, m_provider->dbConnectionProvider(), m_logger));
}

void SearcherImpl::onListRestFinished()
{
    if (!m_enabled)
        return;
    const QFuture<ListRest> future = m_listRestWatcher.future();
    if (m_listRestWatcher.isCanceled() || future.resultCount() == 0) {
        // Stopped for suggestions, which may have ended first.
        resumeListRest();
        return;
    }
    const ListRest rest = future.result();
    if (rest.yielded) {
        // Read again after the search it gave way to.
        resumeListRest();
        return;
    }
    m_listRestWanted = false;
    if (rest.complete) {
        m_foundItems.appendItems(rest.items);
        emit finished();
        return;
    }
    // A list cut short must not pass as complete: read again, whole.
    VAJ_LOG(m_logger, Warn) << "The rest of the found documents could not be read; searching again";
    if (m_mode == Idle)
        refresh();
}

void SearcherImpl::endProgress()
{
    if (m_progressValueRelay) {
        emit progressValueChanged(0);
        disconnect(m_progressValueRelay);
        m_progressValueRelay = {};
    }
    if (m_progressRangeRelay) {
        disconnect(m_progressRangeRelay);
        m_progressRangeRelay = {};
    }
}

void SearcherImpl::dropStaleRows(qint64 keptQueryId)
{
    QSet<qint64> stale;
    for (qint64 id : qAsConst(m_startedQueryIds)) {
        if (id != keptQueryId)
            stale << id << id + 1;
    }
    m_startedQueryIds = { keptQueryId };
    m_shownQueryId = keptQueryId;
    m_provider->dropSearchResults(stale);
}

QSet<qint64> SearcherImpl::unshownQueryIds() const
{
    QSet<qint64> unshown;
    for (qint64 id : qAsConst(m_startedQueryIds)) {
        if (id != m_shownQueryId)
            unshown << id << id + 1;
    }
    return unshown;
}

void SearcherImpl::requestSuggestions(const QString& text)
{
    m_suggestionWatcher.cancel();
    // Suggestions are awaited while typing: they do not wait behind the rest of a long list.
    m_listRestWatcher.cancel();
    m_suggestionWatcher.setFuture(
        startSuggestionsGetter(m_provider->dbConnectionProvider(), m_lastResult, text));
}

void SearcherImpl::onGettingSuggestionsFinished()
{
    resumeListRest();
    const QFuture<SuggestionsResult> future = m_suggestionWatcher.future();
    if (future.isCanceled() || future.resultCount() == 0)
        return;
    const SuggestionsResult result = future.result();
    if (!result.canceled)
        m_suggestions.setParameters(result.suggestions);
}

void SearcherImpl::shutdown()
{
    m_enabled = false;
    m_searchWatcher.cancel();
    m_listRestWatcher.cancel();
    m_queryContextWatcher.cancel();
    emit canceled();
}

bool SearcherImpl::waitForFinished(const QDeadlineTimer& deadline)
{
    return tasks::waitForFinished(m_searchWatcher.future(), deadline)
        && tasks::waitForFinished(m_listRestWatcher.future(), deadline)
        && tasks::waitForFinished(m_queryContextWatcher.future(), deadline);
}

} // namespace vaj::model
