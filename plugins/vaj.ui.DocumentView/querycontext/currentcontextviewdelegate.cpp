/*
 * Paints each entry of the active-filter strip in one fixed light font: the entry's text, a
 * divider picture at its right end and, under the mouse, a remove picture right after the text,
 * with the text turning from grey to red. The font and its metrics are made once per delegate.
 * initStyleOption hands that font to the base class, so the base size hint measures the text in
 * the font that paint uses.
 */
#include "plugins/vaj.ui.DocumentView/querycontext/currentcontextviewdelegate.h"

#include "plugins/vaj.ui.DocumentView/querycontext/querycontextresources.h"

#include <QPainter>

namespace vaj::ui {

namespace {

const QString DividerImage = QStringLiteral(":/vaj.ui.DocumentView/images/ui_pathdivider.png");
const QString RemoveImage = QStringLiteral(":/vaj.ui.DocumentView/images/ui_pathremove.png");
const QColor Grey(QStringLiteral("#a6b5c0"));
const QColor Red(QStringLiteral("#d52121"));

QFont stripFont()
{
    QFont font(QStringLiteral("Open Sans Light"));
    font.setPointSize(50);
    font.setWeight(0);
    font.setItalic(false);
    // The pixel size wins over the point size.
    font.setPixelSize(28);
    return font;
}

} // namespace

CurrentContextViewDelegate::CurrentContextViewDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , m_font(stripFont())
    , m_metrics(m_font)
{
    // The pictures drawn by paint come from these resources, so they are set up before the first
    // paint.
    initQueryContextResources();
}

void CurrentContextViewDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // Set before the base call, which replaces the font when the model gives one for the index.
    option->font = m_font;
    QStyledItemDelegate::initStyleOption(option, index);
}

QSize CurrentContextViewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The base class calls initStyleOption, so the width comes from the strip font.
    return QStyledItemDelegate::sizeHint(option, index);
}

void CurrentContextViewDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHints(
        QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Any transform set on the painter is ignored, so option.rect is used as it stands.
    painter->setWorldMatrixEnabled(false);

    const bool hovered = option.state & QStyle::State_MouseOver;
    const QColor colour = hovered ? Red : Grey;
    painter->setPen(colour);
    painter->setBrush(colour);

    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect rect = option.rect;
    painter->setFont(m_font);
    // Three pixels down, top-left aligned, with no wrapping (flags 0).
    painter->drawText(rect.translated(0, 3), 0, text);

    // The divider stays grey even while the entry is hovered.
    painter->setPen(Grey);
    painter->setBrush(Grey);
    painter->drawPixmap(rect.right() - 15, rect.top() + m_metrics.height() / 2, cachedPixmap(DividerImage));

    if (hovered) {
        painter->setPen(Red);
        painter->setBrush(Red);
        // Starts where the text ends, because the text was drawn from rect.left(): an advance of
        // 120 at left 10 puts the mark at x 130.
        painter->drawPixmap(rect.left() + m_metrics.horizontalAdvance(text),
            rect.top() + m_metrics.height() / 3, cachedPixmap(RemoveImage));
    }
    // Undoes the pen, brush, font, hints and transform setting changed above.
    painter->restore();
}

} // namespace vaj::ui
