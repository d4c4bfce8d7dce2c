#pragma once

#include "model/searcher.h"
#include "search/documentsearcher.h"
#include "search/listmodels.h"
#include "search/searchrecords.h"
#include "search/suggestions.h"
#include "vaj/core/logging/logger.h"

#include <QDeadlineTimer>
#include <QFutureWatcher>
#include <QObject>
#include <QSet>

namespace vaj::model {

class SearcherProviderImpl;

// One consumer's searcher: parses a search URL, runs the search task and publishes its outcome
// in the models; a committed change of the domain model re-runs the query as a refresh. Lives on
// the GUI thread; parsing, searches and suggestions run on the global thread pool.
class SearcherImpl : public QObject, public Searcher
{
    Q_OBJECT
    Q_INTERFACES(vaj::model::Searcher)
public:
    SearcherImpl(SearcherProviderImpl* provider, core::logging::LoggerPtr logger);
    ~SearcherImpl() override;

    void applyQuery(const QUrlQuery& query) override;
    void setQueryText(const QString& text) override;
    void requestSuggestions(const QString& text) override;
    QObject* asQObject() override { return this; }

    QAbstractItemModel* foundItemsModel() override { return &m_foundItems; }
    // The filter lists are read only once one of their models has been asked for: a consumer that
    // shows the documents alone never pays for them. Asked for after a search that went without,
    // they come with a refresh of the current query.
    QAbstractItemModel* documentFlagsModel() override { return contextList(m_documentFlags); }
    QAbstractItemModel* personsModel() override { return contextList(m_persons); }
    QAbstractItemModel* labelsModel() override { return contextList(m_labels); }
    QAbstractItemModel* locationsModel() override { return contextList(m_locations); }
    QAbstractItemModel* documentTypesModel() override { return contextList(m_documentTypes); }
    QAbstractItemModel* storageLocationsModel() override { return contextList(m_storageLocations); }
    QAbstractItemModel* companiesModel() override { return contextList(m_companies); }
    QAbstractItemModel* suggestionsModel() override { return &m_suggestions; }

    void startSearch(const vaj::search::QueryContextData& data);
    // Disables the searcher, cancels its search and parse and emits canceled().
    void shutdown();
    // Blocks until its search and parse tasks have ended.
    bool waitForFinished(const QDeadlineTimer& deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    // Query ids whose rows no list shows: a search that ended just as the program stopped.
    QSet<qint64> unshownQueryIds() const;

    vaj::search::SearchMode mode() const { return m_mode; }

signals:
    void canceled() override;
    void finished() override;
    void firstPageReady() override;
    void failed() override;
    void aboutToApplyQuery() override;
    void progressRangeChanged(int minimum, int maximum) override;
    void progressValueChanged(int progressValue) override;
    void queryContextDataReady(vaj::search::QueryContextData queryContextData) override;

private slots:
    void onQueryContextDataParsingFinished();
    void onDomainModelUpdated();
    void onSearchFinished();
    void onGettingSuggestionsFinished();
    void onListRestFinished();

private:
    void startTask(
        const vaj::search::SearchRequest& request, const QList<vaj::search::FoundItemInfo>& previous);
    void dropStaleRows(qint64 keptQueryId);
    // Starts reading the rest of the shown list unless it, or suggestions, are being read.
    void resumeListRest();
    // Ends the progress of a new query: the reading of a long list's rest shows none.
    void endProgress();
    void refresh();
    QAbstractItemModel* contextList(vaj::search::QueryContextParameterModel& model);

    SearcherProviderImpl* m_provider;
    bool m_enabled = true;
    QFutureWatcher<vaj::search::SearchResult> m_searchWatcher;
    // The rest of a list shown from its first page.
    QFutureWatcher<vaj::search::ListRest> m_listRestWatcher;
    // The shown list lacks its rest. Suggestions go first: their reading stops it, and it starts
    // again after them.
    bool m_listRestWanted = false;
    QFutureWatcher<vaj::search::QueryContextData> m_queryContextWatcher;
    QFutureWatcher<vaj::search::SuggestionsResult> m_suggestionWatcher;
    core::logging::LoggerPtr m_logger;
    vaj::search::QueryContextData m_currentQueryContext;
    vaj::search::SearchResult m_lastResult;
    vaj::search::SearchMode m_mode = vaj::search::Idle;
    // An update arrived while a refresh ran: one more refresh follows it.
    bool m_dirty = false;
    bool m_contextListsWanted = false;
    // The shown result came from a search without the filter lists.
    bool m_contextListsMissing = false;
    QMetaObject::Connection m_progressRangeRelay;
    QMetaObject::Connection m_progressValueRelay;
    // Query ids this searcher started whose rows may still be in the result table.
    QSet<qint64> m_startedQueryIds;
    qint64 m_shownQueryId = -1;
    FoundItemInfosModel m_foundItems;
    vaj::search::QueryContextParameterModel m_documentTypes;
    vaj::search::QueryContextParameterModel m_documentFlags;
    vaj::search::QueryContextParameterModel m_persons;
    vaj::search::QueryContextParameterModel m_companies;
    vaj::search::QueryContextParameterModel m_labels;
    vaj::search::QueryContextParameterModel m_locations;
    vaj::search::QueryContextParameterModel m_storageLocations;
    vaj::search::QueryContextParameterModel m_suggestions;
};

} // namespace vaj::model
