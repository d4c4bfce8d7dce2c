/*
 * Creates searchers, keeps guarded pointers to them, and removes rows from the search-result table
 * through DocumentSearch in three ways: all at once, by query-id set on the thread pool, or at
 * once during a stop. Background deletions are kept as futures in m_cleanups, which the destructor
 * and shutdown wait for. shutdown turns m_enabled off first, so createSearcher and
 * dropSearchResults do nothing afterwards. It then stops every searcher, waits for each, waits for
 * the deletions and finally removes the rows no searcher shows.
 */
#include "searcherproviderimpl.h"

#include "model/dbconnectionprovider.h"
#include "platform/tasks/futurewait.h"
#include "search/documentsearch.h"
#include "searcherimpl.h"
#include "vaj/core/logging/logstream.h"

#include <QtConcurrent/QtConcurrentRun>

namespace vaj::model {

SearcherProviderImpl::SearcherProviderImpl(const core::PluginContextPtr& context)
    : m_context(context)
{
}

SearcherProviderImpl::~SearcherProviderImpl()
{
    // Blocks with no deadline until every queued deletion has ended, since those tasks hold the
    // connection provider pointer.
    waitForCleanups();
}

QSharedPointer<Searcher> SearcherProviderImpl::createSearcher(const QString& name)
{
    // After shutdown the caller gets a null pointer.
    if (!m_enabled)
        return {};
    // Without a plug-in context the searcher gets a null logger.
    const core::logging::LoggerPtr logger = m_context
        ? m_context->logger(QStringLiteral("searcher for %1").arg(name))
        : core::logging::LoggerPtr();
    auto* searcher = new SearcherImpl(this, logger);
    // The caller owns the searcher through the returned pointer; the list holds only a QPointer,
    // which becomes null once the searcher is deleted.
    QSharedPointer<SearcherImpl> strong(searcher);
    m_searchers.append(QPointer<SearcherImpl>(searcher));
    connect(searcher, &QObject::destroyed, this, &SearcherProviderImpl::onSearcherDestroyed);
    return strong;
}

void SearcherProviderImpl::onSearcherDestroyed(QObject*)
{
    // Every entry whose QPointer has turned null goes, not just the destroyed object.
    m_searchers.erase(std::remove_if(m_searchers.begin(), m_searchers.end(),
                          [](const QPointer<SearcherImpl>& s) { return s.isNull(); }),
        m_searchers.end());
}

void SearcherProviderImpl::clearSearchResults()
{
    // With no connection provider, or no connection, nothing is cleared and nothing is logged.
    if (!m_dbConnectionProvider)
        return;
    if (const QSharedPointer<QSqlDatabase> handle = m_dbConnectionProvider->connection(Q_FUNC_INFO)) {
        const util::Result<> cleared = search::DocumentSearch::deleteAllSearchResults(*handle);
        if (!cleared && m_context) {
            VAJ_LOG(m_context->logger("vaj.model.SearcherProvider"), Warn)
                << "Cannot clear earlier search results: " << cleared.errorString();
        }
    }
}

void SearcherProviderImpl::dropSearchResults(const QSet<qint64>& queryIds)
{
    // Finished futures are pruned on each call, so the list grows only by deletions still running.
    m_cleanups.erase(std::remove_if(m_cleanups.begin(), m_cleanups.end(),
                         [](const QFuture<void>& f) { return f.isFinished(); }),
        m_cleanups.end());
    DbConnectionProvider* connections = m_dbConnectionProvider;
    // Pruning happens even when nothing new is started.
    if (queryIds.isEmpty() || !connections || !m_enabled)
        return;
    // The task captures the provider pointer and the id set by value and does not touch this
    // object.
    m_cleanups.append(QtConcurrent::run([connections, queryIds] {
        if (const QSharedPointer<QSqlDatabase> handle
            = connections->connection("SearcherProviderImpl::dropSearchResults"))
            search::DocumentSearch::deleteSearchResults(*handle, queryIds);
    }));
}

bool SearcherProviderImpl::waitForCleanups(const QDeadlineTimer& deadline)
{
    // All waits share one deadline; on the first timeout the list is kept, so a later call waits
    // again.
    for (const QFuture<void>& cleanup : qAsConst(m_cleanups)) {
        if (!tasks::waitForFinished(cleanup, deadline))
            return false;
    }
    m_cleanups.clear();
    return true;
}

void SearcherProviderImpl::shutdown(const QDeadlineTimer& deadline)
{
    m_enabled = false;
    // Every searcher is stopped before the first wait, so none starts work while another is waited for.
    for (const QPointer<SearcherImpl>& searcher : qAsConst(m_searchers)) {
        if (searcher)
            searcher->shutdown();
    }
    // Past the deadline, what still runs is abandoned with the whole stop; its rows go at the next start.
    for (const QPointer<SearcherImpl>& searcher : qAsConst(m_searchers)) {
        // The first searcher still running at the deadline ends the stop: no cleanups are awaited
        // and no rows dropped.
        if (searcher && !searcher->waitForFinished(deadline))
            return;
    }
    if (!waitForCleanups(deadline))
        return;
    // Reached only when every searcher and deletion ended in time.
    dropUnshownRowsNow();
}

void SearcherProviderImpl::dropUnshownRowsNow()
{
    // A search may have committed its rows just before it saw the stop; the pool takes no more
    // work now, so they go here rather than wait for the next start.
    QSet<qint64> unshown;
    // Each live searcher adds its started ids other than the shown one, each with its id + 1.
    for (const QPointer<SearcherImpl>& searcher : qAsConst(m_searchers)) {
        if (searcher)
            unshown += searcher->unshownQueryIds();
    }
    // Nothing shown to drop, or no provider, means no connection is asked for.
    if (unshown.isEmpty() || !m_dbConnectionProvider)
        return;
    if (const QSharedPointer<QSqlDatabase> handle = m_dbConnectionProvider->connection(Q_FUNC_INFO)) {
        const util::Result<> dropped = search::DocumentSearch::deleteSearchResults(*handle, unshown);
        if (!dropped && m_context) {
            VAJ_LOG(m_context->logger("vaj.model.SearcherProvider"), Warn)
                << "Cannot drop the rows of stopped searches: " << dropped.errorString();
        }
    }
}

} // namespace vaj::model
