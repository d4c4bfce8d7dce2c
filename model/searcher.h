#pragma once

#include "search/querycontext.h"

#include <QtPlugin>

class QAbstractItemModel;
class QObject;
class QString;
class QUrlQuery;

namespace vaj::model {

// One consumer's document search: a query runs in the background, its outcome is published
// through the models below and the query re-runs by itself when the data change. Obtained from
// the searcher provider only; all calls on the thread that owns it.
class Searcher
{
public:
    virtual ~Searcher() = default;

    // A search URL's query part.
    virtual void applyQuery(const QUrlQuery& query) = 0;
    // Re-runs the current query with another free text (also when unchanged).
    virtual void setQueryText(const QString& text) = 0;
    // Fills suggestionsModel() for a partly typed text.
    virtual void requestSuggestions(const QString& text) = 0;
    virtual QObject* asQObject() = 0;

    virtual QAbstractItemModel* foundItemsModel() = 0;
    // The filter lists: a searcher reads them only once one of these has been asked for, so ask
    // before the first search to have them with it.
    virtual QAbstractItemModel* documentFlagsModel() = 0;
    virtual QAbstractItemModel* personsModel() = 0;
    virtual QAbstractItemModel* labelsModel() = 0;
    virtual QAbstractItemModel* locationsModel() = 0;
    virtual QAbstractItemModel* documentTypesModel() = 0;
    virtual QAbstractItemModel* storageLocationsModel() = 0;
    virtual QAbstractItemModel* companiesModel() = 0;
    virtual QAbstractItemModel* suggestionsModel() = 0;

    // Signals, implemented by the object's meta-object code; connect them on asQObject().
    virtual void canceled() = 0;
    // The search has ended: after a success the found-items model holds the whole list, a long one
    // included; after a failure or cancellation the models keep what they showed.
    virtual void finished() = 0;
    // A successful search's first page is in the found-items model, before finished(). A long list
    // shows it at once; its rest follows as inserted rows.
    virtual void firstPageReady() = 0;
    virtual void failed() = 0;
    virtual void aboutToApplyQuery() = 0;
    virtual void progressRangeChanged(int minimum, int maximum) = 0;
    virtual void progressValueChanged(int progressValue) = 0;
    virtual void queryContextDataReady(vaj::search::QueryContextData queryContextData) = 0;
};

} // namespace vaj::model

Q_DECLARE_INTERFACE(vaj::model::Searcher, "vaj.model.Searcher")
