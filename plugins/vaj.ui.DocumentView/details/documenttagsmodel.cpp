/*
 * Mixes the tag sub-models into one composite list that it owns, and shows the result sorted by
 * display text using the locale comparison.
 */
#include "documenttagsmodel.h"

#include "compositelistmodel.h"
#include "util/db/util/helper.h"

namespace vaj::ui {

DocumentTagsModel::DocumentTagsModel(QObject* parent)
    : QSortFilterProxyModel(parent)
    , composite(new CompositeListModel)
{
    setSourceModel(composite);
    setDynamicSortFilter(false);
}

DocumentTagsModel::~DocumentTagsModel()
{
    // Detach before the composite goes, so the proxy never sees a half-destroyed source.
    setSourceModel(nullptr);
    delete composite;
}

void DocumentTagsModel::addModel(QAbstractItemModel* model)
{
    composite->addModel(model);
    // Sorting here makes column 0 the sort column; with dynamic sorting off, later inserts are not
    // placed in order.
    sort(0, Qt::AscendingOrder);
}

bool DocumentTagsModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // A negative result means left comes first; equal names give false both ways.
    return vaj::helper::localeCompare(
               left.data(Qt::DisplayRole).toString(), right.data(Qt::DisplayRole).toString())
        < 0;
}

} // namespace vaj::ui
