#pragma once

// A searcher whose results the test hands in. It uses the search library's own list models, so
// views see the very models (and resets) that a real searcher gives them.

#include "model/searcher.h"
#include "search/listmodels.h"
#include "search/searchrecords.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace test {

class FakeSearcher : public QObject, public vaj::model::Searcher
{
    Q_OBJECT
    Q_INTERFACES(vaj::model::Searcher)
public:
    explicit FakeSearcher(QObject* parent = nullptr);

    // One found document as the search would give it; the URL is the document's file.
    static vaj::search::FoundItemInfo item(qulonglong id, const QString& name, qulonglong flag = 0,
        const QUrl& blobUrl = QUrl(), bool ghost = false, const QString& type = QStringLiteral("invoice"),
        int keloKitStatus = 1);
    // count documents with ids first, first + 1, ... named "Document <id>", files under folder.
    static QList<vaj::search::FoundItemInfo> items(
        int count, qulonglong first = 1, const QString& folder = QString());

    // A whole search as the real searcher reports it: queryContextDataReady, aboutToApplyQuery,
    // progress, the reset of the found-documents model, finished.
    void finishSearch(const QList<vaj::search::FoundItemInfo>& found,
        const vaj::search::QueryContextData& context = vaj::search::QueryContextData());
    // Only the reset of the found-documents model.
    void setFound(const QList<vaj::search::FoundItemInfo>& found) { m_found.setItems(found); }
    // The rest of a list shown from its first page.
    void appendFound(const QList<vaj::search::FoundItemInfo>& rest) { m_found.appendItems(rest); }

    void applyQuery(const QUrlQuery& query) override { appliedQueries.append(query); }
    void setQueryText(const QString& text) override { queryTexts.append(text); }
    void requestSuggestions(const QString& text) override { suggestionRequests.append(text); }
    QObject* asQObject() override { return this; }

    QAbstractItemModel* foundItemsModel() override { return &m_found; }
    QAbstractItemModel* documentFlagsModel() override { return &m_documentFlags; }
    QAbstractItemModel* personsModel() override { return &m_persons; }
    QAbstractItemModel* labelsModel() override { return &m_labels; }
    QAbstractItemModel* locationsModel() override { return &m_locations; }
    QAbstractItemModel* documentTypesModel() override { return &m_documentTypes; }
    QAbstractItemModel* storageLocationsModel() override { return &m_storageLocations; }
    QAbstractItemModel* companiesModel() override { return &m_companies; }
    QAbstractItemModel* suggestionsModel() override { return &m_suggestions; }

    // The facet and suggestion models, to fill from the test.
    vaj::search::QueryContextParameterModel& facet(const QString& name);

    QList<QUrlQuery> appliedQueries;
    QStringList queryTexts;
    QStringList suggestionRequests;

Q_SIGNALS:
    void canceled() override;
    void finished() override;
    void firstPageReady() override;
    void failed() override;
    void aboutToApplyQuery() override;
    void progressRangeChanged(int minimum, int maximum) override;
    void progressValueChanged(int progressValue) override;
    void queryContextDataReady(vaj::search::QueryContextData queryContextData) override;

private:
    vaj::model::FoundItemInfosModel m_found;
    vaj::search::QueryContextParameterModel m_documentFlags;
    vaj::search::QueryContextParameterModel m_persons;
    vaj::search::QueryContextParameterModel m_labels;
    vaj::search::QueryContextParameterModel m_locations;
    vaj::search::QueryContextParameterModel m_documentTypes;
    vaj::search::QueryContextParameterModel m_storageLocations;
    vaj::search::QueryContextParameterModel m_companies;
    vaj::search::QueryContextParameterModel m_suggestions;
};

} // namespace test
