/*
 * An interface for views that offer sorting: sortOptions() lists display texts with their keys,
 * and sort() applies one key in the given order.
 */
#pragma once

#include <QMap>
#include <QString>
#include <QVariant>
#include <QtPlugin>

namespace vaj::ui {

class SortableView
{
public:
    virtual ~SortableView() = default;
    // Display text to sort key.
    virtual QMap<QString, QVariant> sortOptions() = 0;
    // order is Qt::AscendingOrder or Qt::DescendingOrder.
    virtual void sort(const QVariant& sortKey, Qt::SortOrder order) = 0;
};

} // namespace vaj::ui

Q_DECLARE_INTERFACE(vaj::ui::SortableView, "vaj.ui.SortableView")
