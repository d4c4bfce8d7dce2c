#pragma once

#include <QFont>
#include <QStyledItemDelegate>

namespace vaj::ui {

// Paints a tag of the details pane: picture box, icon, name and a remove mark at the right edge.
// A release on the mark reports the row; the view still handles the release (selection).
class SelectedItemsDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit SelectedItemsDelegate(QObject* parent = nullptr);

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // The 16 x 16 remove mark of a row, edges included.
    static QRect removeMarkRect(const QRect& rowRect);

signals:
    void removeIndexClicked(const QModelIndex& index);

private:
    QFont m_textFont;
};

} // namespace vaj::ui
