/*
 * Flow layout that owns its items and wraps them into rows. setGeometry places them and
 * heightForWidth measures them with the same doLayout pass in test-only mode, so the height
 * reported for a width is what placing at that width produces. A negative spacing is taken from
 * the parent widget's style, from the parent layout's spacing or, failing both, from each widget's
 * own style for push-button pairs.
 */
#include "plugins/vaj.ui.DocumentView/querycontext/flowlayout.h"

#include <QWidget>

namespace vaj::ui {

FlowLayout::FlowLayout(QWidget* parent, int margin, int hSpacing, int vSpacing)
    : QLayout(parent)
    , m_hSpace(hSpacing)
    , m_vSpace(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

// Without a parent, smartSpacing gives -1 until the layout is installed somewhere.
FlowLayout::FlowLayout(int margin, int hSpacing, int vSpacing)
    : m_hSpace(hSpacing)
    , m_vSpace(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::~FlowLayout()
{
    // The layout owns its items; takeAt hands ownership back to the caller.
    qDeleteAll(m_items);
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    // An index out of range gives null, which ends QLayout's walks over the items.
    return m_items.value(index, nullptr);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

int FlowLayout::count() const
{
    return m_items.size();
}

int FlowLayout::horizontalSpacing() const
{
    return m_hSpace >= 0 ? m_hSpace : smartSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int FlowLayout::verticalSpacing() const
{
    return m_vSpace >= 0 ? m_vSpace : smartSpacing(QStyle::PM_LayoutVerticalSpacing);
}

// A parent widget gives its style's metric, a parent layout gives its own spacing, and no parent
// gives -1.
int FlowLayout::smartSpacing(QStyle::PixelMetric metric) const
{
    QObject* parentObject = parent();
    if (!parentObject)
        return -1;
    if (parentObject->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(parentObject);
        return widget->style()->pixelMetric(metric, nullptr, widget);
    }
    return static_cast<QLayout*>(parentObject)->spacing();
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    // Grows only sideways; the height follows from heightForWidth.
    return Qt::Horizontal;
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    // Test mode moves nothing, and the zero height of the rectangle is not used.
    return doLayout(QRect(0, 0, width, 0), true);
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

// The largest minimum size of any item plus margins: room for one item per row.
QSize FlowLayout::sizeHint() const
{
    return minimumSize();
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    // The uniform margin; margins that differ count as none.
    const QMargins margins = contentsMargins();
    const bool uniform = margins.left() == margins.top() && margins.left() == margins.right()
        && margins.left() == margins.bottom();
    const int margin = uniform ? margins.left() : 0;
    return size + QSize(2 * margin, 2 * margin);
}

int FlowLayout::doLayout(const QRect& rect, bool testOnly) const
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    const QRect effective = rect.adjusted(+left, +top, -right, -bottom);
    int x = effective.x();
    int y = effective.y();
    int lineHeight = 0;

    for (QLayoutItem* item : m_items) {
        const QWidget* widget = item->widget();
        int spaceX = horizontalSpacing();
        // Only -1 falls back to the style's spacing between two push buttons; an item with no
        // widget gets 0.
        if (spaceX == -1)
            spaceX = widget ? widget->style()->layoutSpacing(
                         QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Horizontal)
                            : 0;
        int spaceY = verticalSpacing();
        if (spaceY == -1)
            spaceY = widget ? widget->style()->layoutSpacing(
                         QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Vertical)
                            : 0;
        const QSize hint = item->sizeHint();
        int nextX = x + hint.width() + spaceX;
        // The item's last column is x + width - 1: an item that ends exactly at the right edge
        // still fits. An item alone on its row stays there even when it is wider than the row.
        if (nextX - spaceX - 1 > effective.right() && lineHeight > 0) {
            x = effective.x();
            y = y + lineHeight + spaceY;
            nextX = x + hint.width() + spaceX;
            lineHeight = 0;
        }
        if (!testOnly)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x = nextX;
        lineHeight = qMax(lineHeight, hint.height());
    }
    // The height counts from rect's top: the top margin, through y, plus the last row and the
    // bottom margin. A top margin of 5, two rows 20 high with spacing 4 and a bottom margin of 5
    // give 29 + 20 + 5 = 54. An empty layout gives the two margins alone.
    return y + lineHeight - rect.y() + bottom;
}

} // namespace vaj::ui
