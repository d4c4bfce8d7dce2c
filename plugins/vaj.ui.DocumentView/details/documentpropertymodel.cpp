#include "documentpropertymodel.h"

#include "taglistmodels.h"

#include "util/db/util/helper.h"

#include <algorithm>

namespace vaj::ui {

using vaj::search::PossibleDocumentPropertyPtrs;

DocumentPropertyModel::DocumentPropertyModel() = default;

DocumentPropertyModel::~DocumentPropertyModel()
{
    sortPool.clear();
    sortPool.waitForDone(-1);
}

QVariant DocumentPropertyModel::data(const QModelIndex& index, int role) const
{
    const auto* item = itemAt(index);
    if (!item)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return item->displayText();
    case Qt::DecorationRole:
        return tagIcon(item->tagType());
    case Qt::UserRole:
        return qulonglong(item->id());
    case TagTypeRole:
        return static_cast<int>(item->tagType());
    case AggregateIdRole:
        return item->tagType() == vaj::model::TagType::Company ? QVariant(item->aggregateId()) : QVariant();
    default:
        return QVariant();
    }
}

void DocumentPropertyModel::startNewSet()
{
    sortPool.clear();
    beginResetModel();
    items.clear();
    pendingItems.clear();
    ++setId;
    endResetModel();
}

void DocumentPropertyModel::addItems(const PossibleDocumentPropertyPtrs& list)
{
    if (list.isEmpty())
        return;
    // At most one sort waits: the one of the newest union.
    sortPool.clear();
    ++setId;
    pendingItems.append(list);
    sortPool.start(new SortPossiblePropertiesTask(setId, pendingItems, this), 0);
}

void DocumentPropertyModel::onItemsSorted(qulonglong sortedSetId, PossibleDocumentPropertyPtrs sorted)
{
    if (sortedSetId != setId)
        return;
    setItems(std::move(sorted));
}

SortPossiblePropertiesTask::SortPossiblePropertiesTask(
    quint64 setId, PossibleDocumentPropertyPtrs items, DocumentPropertyModel* model)
    : setId(setId), items(std::move(items)), model(model)
{
    setAutoDelete(true);
}

void SortPossiblePropertiesTask::run()
{
    // Each text is read once; equal texts keep their arrival order.
    struct Keyed
    {
        QString text;
        int position;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(items.size()));
    for (int i = 0; i < items.size(); ++i)
        keyed.push_back({items.at(i)->displayText(), i});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return vaj::helper::localeCompare(a.text, b.text) < 0;
    });
    PossibleDocumentPropertyPtrs sorted;
    sorted.reserve(items.size());
    for (const Keyed& entry : keyed)
        sorted.append(items.at(entry.position));

    // The model waits for a running sort before it goes, so it cannot vanish during this call.
    if (model)
        QMetaObject::invokeMethod(model.data(), "onItemsSorted", Qt::QueuedConnection, Q_ARG(qulonglong, setId),
            Q_ARG(vaj::search::PossibleDocumentPropertyPtrs, sorted));
}

} // namespace vaj::ui
