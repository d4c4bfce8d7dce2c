#pragma once

#include "itemlistmodel.h"
#include "possibledocumentproperty.h"

#include <QPointer>
#include <QRunnable>
#include <QThreadPool>

namespace vaj::ui {

using PossiblePropertyListModel = ItemListModel<vaj::search::IPossibleDocumentProperty>;

// The possible tags of the current add-tag search: the sorted union of the result lists that
// arrived for it so far. Sorting runs on a pool of the model's own; only the newest sort shows.
class DocumentPropertyModel : public PossiblePropertyListModel
{
    Q_OBJECT

public:
    DocumentPropertyModel();
    ~DocumentPropertyModel() override;

    QVariant data(const QModelIndex& index, int role) const override;

    // A new search: empties the list at once; sorts of earlier results no longer show.
    void startNewSet();
    // One search's result: merged with the earlier results of this search and sorted in the
    // background. An empty list changes nothing.
    void addItems(const vaj::search::PossibleDocumentPropertyPtrs& list);

public slots:
    void onItemsSorted(qulonglong setId, vaj::search::PossibleDocumentPropertyPtrs items);

private:
    quint64 setId = 0;
    vaj::search::PossibleDocumentPropertyPtrs pendingItems;
    QThreadPool sortPool;
};

// Sorts a copy of the received tags by display text and hands it back to the model, queued.
class SortPossiblePropertiesTask : public QRunnable
{
public:
    SortPossiblePropertiesTask(
        quint64 setId, vaj::search::PossibleDocumentPropertyPtrs items, DocumentPropertyModel* model);
    void run() override;

private:
    quint64 setId;
    vaj::search::PossibleDocumentPropertyPtrs items;
    QPointer<DocumentPropertyModel> model;
};

} // namespace vaj::ui
