#pragma once

#include <QStyledItemDelegate>

namespace vaj {

// One company of the icon list: its logo (or the company icon) in the middle, its name on one
// line at the bottom across the item's whole width, elided at the right.
class CompaniesViewDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace vaj
