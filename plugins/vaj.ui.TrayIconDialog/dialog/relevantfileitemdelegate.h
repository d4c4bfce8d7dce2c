#pragma once

#include <QCache>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace vaj::ui::internal {

// One row of the tray search window's result list: the thumbnail in a white box, the name, the
// file type on a coloured badge and a line of two details (Qt::UserRole + 12 to + 14).
// User-interface thread only.
class RelevantFileItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int TypeRole = Qt::UserRole + 12;
    static constexpr int FirstDetailRole = Qt::UserRole + 13;
    static constexpr int SecondDetailRole = Qt::UserRole + 14;
    static constexpr int ThumbnailSide = 50;

    explicit RelevantFileItemDelegate(QObject* parent = nullptr);

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The badge colour of a file type (lower-case extension); invalid for a type without one.
    static QColor badgeColor(const QString& type);
    // What stands on the badge for a type text.
    static QString typeText(const QString& type);

private:
    QPixmap scaledThumbnail(const QModelIndex& index) const;
    // Measuring a text shapes it as drawing does; rows are painted again and again, with few
    // distinct dates and sizes.
    int textWidth(const QPainter* painter, const QString& text) const;

    // Converting and scaling a picture costs more than drawing the whole row: kept by document id
    // and the image's cache key, so a changed picture of the same document is scaled again.
    mutable QCache<QPair<quint64, qint64>, QPixmap> m_thumbnails;
    mutable QHash<QString, int> m_widths; // in m_widthsFont
    mutable QFont m_widthsFont;
};

} // namespace vaj::ui::internal
