#pragma once

#include "itemlistmodel.h"
#include "possibledocumentproperty.h"

#include <QByteArray>
#include <QPointer>
#include <QRunnable>
#include <QThreadPool>
#include <atomic>

namespace vaj::ui {

using PossiblePropertyListModel = ItemListModel<vaj::search::IPossibleDocumentProperty>;

// One search result sorted off the user-interface thread, with the order key of each item: its
// collation key followed by its place of arrival, so that comparing keys bytewise gives the shown
// order and equal texts keep the order in which they arrived.
struct SortedPossibleProperties
{
    vaj::search::PossibleDocumentPropertyPtrs items;
    QList<QByteArray> keys;
};

// The possible tags of the current add-tag search: the sorted union of the result lists that
// arrived for it so far. Each list is sorted once, on a pool of the model's own, and merged into
// the shown one; results of an earlier search never show.
class DocumentPropertyModel : public PossiblePropertyListModel
{
    Q_OBJECT

public:
    DocumentPropertyModel();
    // Stops a running sort at its next step: never waits for a whole sort.
    ~DocumentPropertyModel() override;

    QVariant data(const QModelIndex& index, int role) const override;

    // A new search: empties the list at once; sorts of earlier results no longer show.
    void startNewSet();
    // One search's result: sorted in the background and merged with the results of this search
    // shown so far. An empty list changes nothing.
    void addItems(const vaj::search::PossibleDocumentPropertyPtrs& list);

public slots:
    void onItemsSorted(qulonglong setId, vaj::ui::SortedPossibleProperties sorted);

private:
    quint64 setId = 0;
    // Lists received for the current search: the place of arrival of the next one.
    quint32 arrivals = 0;
    // The order keys of items, row by row.
    QList<QByteArray> keys;
    // Raised when the sorts under way are no longer wanted.
    QSharedPointer<std::atomic<bool>> cancelled;
    QThreadPool sortPool;
};

// Sorts one received list by display text and hands it back to the model, queued. Gives up
// without delivering anything as soon as cancelled is raised.
class SortPossiblePropertiesTask : public QRunnable
{
public:
    SortPossiblePropertiesTask(quint64 setId, quint32 arrival,
        vaj::search::PossibleDocumentPropertyPtrs items, DocumentPropertyModel* model,
        QSharedPointer<std::atomic<bool>> cancelled);
    void run() override;

private:
    quint64 setId;
    quint32 arrival;
    vaj::search::PossibleDocumentPropertyPtrs items;
    QPointer<DocumentPropertyModel> model;
    QSharedPointer<std::atomic<bool>> cancelled;
};

} // namespace vaj::ui

Q_DECLARE_METATYPE(vaj::ui::SortedPossibleProperties)
