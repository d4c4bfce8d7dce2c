#pragma once

#include <QStyledItemDelegate>

namespace vaj {

// One company of the icon list: its logo (or the company icon) filling the item, its name on one
// line at the bottom, elided at the right.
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
