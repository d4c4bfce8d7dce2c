/*
 * Paints the rows of the filter popup: a background picture chosen from the selection and focus
 * state, then the row's text, elided, in a fixed font. The pictures are kept in the global
 * QPixmapCache under a key made of their kind and row size, so rows of one size share one picture,
 * and buildBackground draws them only on a cache miss. Every row asks for 50 by 63 pixels.
 */
#include "plugins/vaj.ui.DocumentView/querycontext/filtermenudelegate.h"

#include <QPainter>
#include <QPixmapCache>

namespace vaj::ui {

namespace {

const QColor TextColour(QStringLiteral("#788c9a"));

QPixmap buildBackground(FilterMenuDelegate::Background kind, const QSize& size)
{
    const int w = size.width();
    QColor fill(QStringLiteral("#d5e2ef"));
    QColor line(QStringLiteral("#dfe4e8"));
    // Corners far enough outside that only the wanted edges fall inside the picture.
    QRect outline(QPoint(-1, 0), QPoint(w + 8, 61));
    switch (kind) {
    case FilterMenuDelegate::Background::Normal:
        fill = QColor(QStringLiteral("#eaedf0"));
        // Moving the top outside too leaves only the bottom line in a normal row, while the
        // highlights also draw a line along the top.
        outline.setTop(-1);
        break;
    case FilterMenuDelegate::Background::StrongHighlight:
        line = QColor(QStringLiteral("#788c9a"));
        break;
    case FilterMenuDelegate::Background::LightHighlight:
        break;
    }
    QPixmap pixmap(size);
    pixmap.fill(fill);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(line, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(outline);
    return pixmap;
}

} // namespace

FilterMenuDelegate::FilterMenuDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , m_font(QStringLiteral("Open Sans"), 9, QFont::Normal, false)
    , m_metrics(m_font)
{
}

QPixmap FilterMenuDelegate::background(Background kind, const QSize& size)
{
    // The kind's number and the size: a light highlight at 400 by 63 gives ".../2/400x63".
    const QString key = QStringLiteral("vaj.ui.FilterMenuDelegate/%1/%2x%3")
                            .arg(static_cast<int>(kind))
                            .arg(size.width())
                            .arg(size.height());
    QPixmap pixmap;
    // The cache can drop entries at any time, so a miss simply builds the picture again.
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = buildBackground(kind, size);
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

void FilterMenuDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHints(
        QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter->setPen(Qt::NoPen);
    painter->setFont(m_font);

    const QString text = index.data(Qt::DisplayRole).toString();
    // Inset by 2 pixels on every side; the text is elided to this width.
    const QRect inner = option.rect.adjusted(2, 2, -2, -2);

    const bool selected = option.state & QStyle::State_Selected;
    Background kind = Background::Normal;
    // Strong when selected in the active window or when the row has focus; light when selected
    // while the window is inactive.
    if ((selected && (option.state & QStyle::State_Active)) || (option.state & QStyle::State_HasFocus))
        kind = Background::StrongHighlight;
    else if (selected)
        kind = Background::LightHighlight;
    painter->drawPixmap(option.rect.topLeft(), background(kind, option.rect.size()));

    painter->setPen(TextColour);
    painter->setBrush(TextColour);
    painter->drawText(inner.translated(10, 0), Qt::AlignLeft | Qt::AlignVCenter,
        m_metrics.elidedText(text, Qt::ElideRight, inner.width()));
    painter->restore();
}

QSize FilterMenuDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // A fixed size whatever the text. The height of 63 matches the bottom line drawn at y 61.
    return QSize(50, 63);
}

} // namespace vaj::ui
