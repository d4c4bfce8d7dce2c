#pragma once

#include "model/searcherprovider.h"
#include "vaj/core/plugincontext.h"

#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <atomic>

namespace vaj::model {

class DbConnectionProvider;
class DomainModel;

class SearcherImpl;

// Hands out the searchers of the document search and stops them all when the plug-in stops.
class SearcherProviderImpl : public QObject, public SearcherProvider
{
    Q_OBJECT
    Q_INTERFACES(vaj::model::SearcherProvider)
public:
    explicit SearcherProviderImpl(const core::PluginContextPtr& context);
    ~SearcherProviderImpl() override;

    void setDbConnectionProvider(DbConnectionProvider* provider) { m_dbConnectionProvider = provider; }
    void setDomainModel(DomainModel* model) { m_domainModel = model; }
    DbConnectionProvider* dbConnectionProvider() const { return m_dbConnectionProvider; }
    DomainModel* domainModel() const { return m_domainModel; }
    // 0, 2, 4, ... across all searchers and threads.
    int nextQueryId() { return m_queryIds.fetchAndAddOrdered(2); }

    QSharedPointer<Searcher> createSearcher(const QString& name) override;
    // Empties the result table: rows of an earlier run belong to no searcher.
    void clearSearchResults();
    // Deletes, on the thread pool, the rows of searches nobody shows any more (a searcher's
    // earlier results, or all of a searcher that goes). Nothing happens once stopped: the next
    // start empties the table.
    void dropSearchResults(const QSet<qint64>& queryIds);
    // Blocks until the deletions started so far have ended.
    bool waitForCleanups(const QDeadlineTimer& deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    // Makes createSearcher return null from now on, shuts every live searcher down and then
    // waits for each of them.
    void shutdown(const QDeadlineTimer& deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    bool isEnabled() const { return m_enabled.load(); }
    int searcherCount() const { return m_searchers.size(); }

private slots:
    void onSearcherDestroyed(QObject* p);

private:
    void dropUnshownRowsNow();
    QAtomicInt m_queryIds { 0 };
    QList<QPointer<SearcherImpl>> m_searchers;
    DbConnectionProvider* m_dbConnectionProvider = nullptr;
    DomainModel* m_domainModel = nullptr;
    core::PluginContextPtr m_context;
    // Switched off on the user-interface thread, read by whoever creates a searcher.
    std::atomic<bool> m_enabled { true };
    QList<QFuture<void>> m_cleanups;
};

} // namespace vaj::model
