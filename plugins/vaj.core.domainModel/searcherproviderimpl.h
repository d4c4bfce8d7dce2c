#pragma once

#include "model/searcherprovider.h"
#include "vaj/core/plugincontext.h"

#include <QAtomicInt>
#include <atomic>
#include <QObject>

namespace vaj::model {

class DbConnectionProvider;
class DomainModel;

// Hands out the searchers of the document search. Until the search itself is built it makes
// none: createSearcher logs a warning and returns null.
class SearcherProviderImpl : public QObject, public SearcherProvider
{
    Q_OBJECT
    Q_INTERFACES(vaj::model::SearcherProvider)
public:
    explicit SearcherProviderImpl(const core::PluginContextPtr& context);

    void setDbConnectionProvider(DbConnectionProvider* provider) { m_dbConnectionProvider = provider; }
    void setDomainModel(DomainModel* model) { m_domainModel = model; }
    DbConnectionProvider* dbConnectionProvider() const { return m_dbConnectionProvider; }
    DomainModel* domainModel() const { return m_domainModel; }
    // 0, 2, 4, ... across all searchers and threads.
    int nextQueryId() { return m_queryIds.fetchAndAddOrdered(2); }

    QSharedPointer<Searcher> createSearcher(const QString& name) override;
    // Makes createSearcher return null from now on.
    void shutdown();
    bool isEnabled() const { return m_enabled.load(); }

private:
    QAtomicInt m_queryIds { 0 };
    DbConnectionProvider* m_dbConnectionProvider = nullptr;
    DomainModel* m_domainModel = nullptr;
    core::PluginContextPtr m_context;
    // Switched off on the user-interface thread, read by whoever creates a searcher.
    std::atomic<bool> m_enabled { true };
};

} // namespace vaj::model
