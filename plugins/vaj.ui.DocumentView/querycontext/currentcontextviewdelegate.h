#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QStyledItemDelegate>

namespace vaj::ui {

// Paints an active filter of the strip as a path element followed by a divider; under the mouse
// it turns red and shows a remove mark after its text.
class CurrentContextViewDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CurrentContextViewDelegate(QObject* parent = nullptr);

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QFont m_font;
    QFontMetrics m_metrics;
};

} // namespace vaj::ui
