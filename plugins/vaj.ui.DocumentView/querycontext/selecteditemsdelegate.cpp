/*
 * Paints each row of a tag list as a white framed picture box, the row's decoration icon, its
 * display text in a fixed font cut to fit, and a remove mark taken from the pixmap cache. Both
 * painting and editorEvent use removeMarkRect, so the area that reacts to a click is the same area
 * where the mark is drawn.
 */
#include "plugins/vaj.ui.DocumentView/querycontext/selecteditemsdelegate.h"

#include "plugins/vaj.ui.DocumentView/querycontext/querycontextresources.h"

#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace vaj::ui {

namespace {

const QString RemoveImage = QStringLiteral(":/vaj.ui.DocumentView/images/ui_ico_inspector_remove.png");
const QColor BoxLine(QStringLiteral("#e4ebf1"));
const QColor TextColour(QStringLiteral("#385266"));

// Decorations may arrive as a pixmap, an image or an icon. Anything else converts to an empty
// icon, which paints nothing.
QIcon iconOf(const QVariant& decoration)
{
    switch (decoration.userType()) {
    case QMetaType::QPixmap:
        return QIcon(decoration.value<QPixmap>());
    case QMetaType::QImage:
        return QIcon(QPixmap::fromImage(decoration.value<QImage>()));
    default:
        return decoration.value<QIcon>();
    }
}

} // namespace

SelectedItemsDelegate::SelectedItemsDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , m_textFont(QStringLiteral("Open Sans"), 10, QFont::Normal, false)
{
    initQueryContextResources();
}

QRect SelectedItemsDelegate::removeMarkRect(const QRect& rowRect)
{
    // Example: a row from (0,0) with size 200 x 62 has right() 199 and bottom() 61. The mark then
    // covers x 181 to 196 and y 22 to 37.
    return QRect(rowRect.right() - 18, (rowRect.top() + rowRect.bottom()) / 2 - 8, 16, 16);
}

void SelectedItemsDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter->setPen(Qt::NoPen);

    const QIcon icon = iconOf(index.data(Qt::DecorationRole));
    const QString text = index.data(Qt::DisplayRole).toString();
    const QFontMetrics metrics(option.font);
    const QRect inner = option.rect.adjusted(2, 2, -2, -2);

    // The picture box sits at fixed view coordinates, whatever the row's indentation.
    QRect box = inner;
    // Absolute x values rather than offsets from inner, so the box spans x 4 to 58 in every row.
    box.setLeft(4);
    box.setRight(58);
    painter->setPen(QPen(BoxLine, 0));
    painter->drawRect(box);
    painter->fillRect(box, Qt::white);

    icon.paint(painter, inner, Qt::AlignLeft | Qt::AlignVCenter, QIcon::Normal, QIcon::Off);

    // Starts one row height right of the inner left edge (the icon square) plus 6, and 10 px down
    // from the top.
    const QRect textRect(QPoint(inner.left() + inner.height() + 6, inner.top() + 10), inner.bottomRight());
    // 34 px are held back from the width for the remove mark at the right.
    const QString elided = metrics.elidedText(text, Qt::ElideRight, textRect.right() - textRect.left() - 34);
    painter->setPen(TextColour);
    painter->setBrush(TextColour);
    painter->setFont(m_textFont);
    painter->drawText(textRect.translated(0, 11), Qt::AlignLeft, elided);

    painter->drawPixmap(removeMarkRect(option.rect).topLeft(), cachedPixmap(RemoveImage));
    painter->restore();
}

// Every row asks for 50 x 62, whatever its text.
QSize SelectedItemsDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(50, 62);
}

bool SelectedItemsDelegate::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // Only a release counts, and only inside the mark's rectangle.
    if (event->type() == QEvent::MouseButtonRelease
        && removeMarkRect(option.rect).contains(static_cast<QMouseEvent*>(event)->pos()))
        emit removeIndexClicked(index);
    // The view goes on with its own handling, so the row is selected as well.
    return false;
}

} // namespace vaj::ui
