/*
 * Paints one company tile of the icon list: the highlight when selected, the logo at a fixed size
 * centred in the item, and the name elided on one line along the bottom edge.
 */
#include "companiesviewdelegate.h"

#include <QIcon>
#include <QPainter>

namespace vaj {

namespace {

const QSize PictureSize(100, 90);

} // namespace

void CompaniesViewDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // save() and restore() keep the hints and pen set here from carrying over into the next item's
    // painting.
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    if (selected)
        painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
    const QString text = index.data(Qt::DisplayRole).toString();
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    // The picture keeps its size in the middle; the name has the item's whole width.
    QRect picture(QPoint(0, 0), PictureSize);
    picture.moveCenter(option.rect.center());
    icon.paint(painter, picture, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::WindowText));
    const QString elided = painter->fontMetrics().elidedText(text, Qt::ElideRight, option.rect.width());
    painter->drawText(option.rect, Qt::AlignBottom | Qt::AlignHCenter | Qt::TextSingleLine, elided);
    painter->restore();
}

QSize CompaniesViewDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // Fixed for every item: wider than the 100-pixel picture so names get room, and as tall as it.
    return QSize(150, 90);
}

} // namespace vaj
