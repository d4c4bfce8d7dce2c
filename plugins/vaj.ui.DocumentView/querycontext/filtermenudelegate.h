#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QStyledItemDelegate>

namespace vaj::ui {

// Paints a row of the filter popup: a row picture (plain, strong or light highlight) and the
// row's text. The pictures are built once per row size and shared through the pixmap cache.
class FilterMenuDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit FilterMenuDelegate(QObject* parent = nullptr);

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    enum class Background { Normal, StrongHighlight, LightHighlight };
    // The row picture for a row of the given size, from the pixmap cache or built anew.
    static QPixmap background(Background kind, const QSize& size);

private:
    QFont m_font;
    QFontMetrics m_metrics;
};

} // namespace vaj::ui
