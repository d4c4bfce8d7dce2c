#include "documentpropertymodel.h"

#include "platform/locale/collation.h"
#include "taglistmodels.h"

#include <QtEndian>
#include <algorithm>
#include <numeric>

namespace vaj::ui {

using vaj::search::PossibleDocumentPropertyPtrs;

namespace {

// Thrown out of a sort that is no longer wanted.
struct SortCancelled
{
};

// The collation key of text, then a zero byte (which no collation key holds), then the place of
// arrival: a shorter key sorts first, as the collation wants, and equal texts by arrival.
QByteArray orderKey(const QString& text, quint32 arrival, quint32 position)
{
    QByteArray key = vaj::locale::sortKey(text);
    const int size = key.size();
    key.resize(size + 9);
    key[size] = '\0';
    qToBigEndian(arrival, key.data() + size + 1);
    qToBigEndian(position, key.data() + size + 5);
    return key;
}

} // namespace

DocumentPropertyModel::DocumentPropertyModel()
    : cancelled(QSharedPointer<std::atomic<bool>>::create(false))
{
    qRegisterMetaType<SortedPossibleProperties>("vaj::ui::SortedPossibleProperties");
}

DocumentPropertyModel::~DocumentPropertyModel()
{
    cancelled->store(true);
    sortPool.clear();
    // A running sort sees the flag within a few comparisons; what it finds then is dropped.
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
    cancelled->store(true);
    cancelled = QSharedPointer<std::atomic<bool>>::create(false);
    beginResetModel();
    items.clear();
    keys.clear();
    arrivals = 0;
    ++setId;
    endResetModel();
}

void DocumentPropertyModel::addItems(const PossibleDocumentPropertyPtrs& list)
{
    if (list.isEmpty())
        return;
    sortPool.start(new SortPossiblePropertiesTask(setId, arrivals++, list, this, cancelled), 0);
}

void DocumentPropertyModel::onItemsSorted(qulonglong sortedSetId, SortedPossibleProperties sorted)
{
    if (sortedSetId != setId || sorted.items.isEmpty())
        return;
    // Both lists are in key order: one pass merges them.
    PossibleDocumentPropertyPtrs mergedItems;
    QList<QByteArray> mergedKeys;
    mergedItems.reserve(items.size() + sorted.items.size());
    mergedKeys.reserve(items.size() + sorted.items.size());
    int shown = 0;
    int added = 0;
    while (shown < items.size() || added < sorted.items.size()) {
        const bool takeShown = added == sorted.items.size()
            || (shown < items.size() && keys.at(shown) < sorted.keys.at(added));
        if (takeShown) {
            mergedItems.append(items.at(shown));
            mergedKeys.append(keys.at(shown++));
        } else {
            mergedItems.append(sorted.items.at(added));
            mergedKeys.append(sorted.keys.at(added++));
        }
    }
    beginResetModel();
    items.swap(mergedItems);
    keys.swap(mergedKeys);
    endResetModel();
}

SortPossiblePropertiesTask::SortPossiblePropertiesTask(quint64 setId, quint32 arrival,
    PossibleDocumentPropertyPtrs items, DocumentPropertyModel* model,
    QSharedPointer<std::atomic<bool>> cancelled)
    : setId(setId)
    , arrival(arrival)
    , items(std::move(items))
    , model(model)
    , cancelled(std::move(cancelled))
{
    setAutoDelete(true);
}

void SortPossiblePropertiesTask::run()
{
    const std::atomic<bool>& stop = *cancelled;
    QList<QByteArray> keys;
    keys.reserve(items.size());
    for (int i = 0; i < items.size(); ++i) {
        if (stop.load(std::memory_order_relaxed))
            return;
        keys.append(orderKey(items.at(i)->displayText(), arrival, quint32(i)));
    }
    std::vector<int> order(size_t(items.size()));
    std::iota(order.begin(), order.end(), 0);
    unsigned comparisons = 0;
    try {
        // Keys are unique (they end in the position), so a plain sort keeps equal texts in order.
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            if ((++comparisons & 1023u) == 0 && stop.load(std::memory_order_relaxed))
                throw SortCancelled();
            return keys.at(a) < keys.at(b);
        });
    } catch (const SortCancelled&) {
        return;
    }
    SortedPossibleProperties sorted;
    sorted.items.reserve(items.size());
    sorted.keys.reserve(items.size());
    for (int i : order) {
        sorted.items.append(items.at(i));
        sorted.keys.append(keys.at(i));
    }
    // The model waits for a running sort before it goes, so it cannot vanish during this call.
    if (model && !stop.load()) {
        DocumentPropertyModel* target = model.data();
        const qulonglong set = setId;
        QMetaObject::invokeMethod(
            target, [target, set, sorted] { target->onItemsSorted(set, sorted); }, Qt::QueuedConnection);
    }
}

} // namespace vaj::ui
