/*
 * Paints each found-document row: an optional selection frame, a white square box with the row's
 * thumbnail centred in it, and the name with a coloured file-type badge after it. Below them come
 * the two detail texts, separated by a dot when both are present. Type and detail texts come from
 * the delegate's own roles, and the badge colour is looked up by lower-case extension in a table
 * built on first use. Two caches keep repainting cheap: scaled thumbnails keyed by row and image,
 * and text widths for the current painter font.
 */
#include "relevantfileitemdelegate.h"

#include <QHash>
#include <QImage>
#include <QPainter>

namespace vaj::ui::internal {

namespace {

const QColor selectionOutline(0x35, 0xa9, 0xe5);
const QColor selectionFill(0xe9, 0xf5, 0xfc);
const QColor boxOutline(0xa6, 0xb5, 0xc0);
const QColor nameColor(0x78, 0x8c, 0x9a);
const QColor detailColor(0xac, 0xba, 0xc4);
// Types the table lacks still get a badge, so the white type text never stands on white.
const QColor unknownTypeBadge(0xa6, 0xb5, 0xc0);
// At the default row height the inner rectangle is 68 px high, so the box sits (68 - 60) / 2 = 4
// px in from the top and from the left.
const int boxSide = 60;
const int rowHeight = 72;
const int badgePadding = 4;
// Once more widths than this are held, textWidth drops them all and starts again.
const int maxRememberedWidths = 4000;

const QHash<QString, QColor>& badgeColors()
{
    // Built once, on first use, by the lambda. Later calls return the same table.
    static const QHash<QString, QColor> colors = [] {
        const QList<QPair<const char*, QStringList>> table {
            { "#a6b5c0",
                { "bmp", "csv", "eml", "emlx", "gif", "htm", "html", "jpg", "jpeg", "md", "png", "rtf", "tex",
                    "textile", "tiff", "tif", "txt", "xps", "7z", "arj", "chm", "eps", "jp2", "max", "oeb",
                    "ofm", "oop", "opd", "pmd", "tar", "wpd", "zip", "mellel", "rtfd" } },
            { "#000e94", { "doc", "docm", "docx", "dot", "dotx" } },
            { "#f34b00", { "fodp", "odc", "odp", "otp", "gdiagramstyle" } },
            { "#68a400", { "fods", "ods", "ots" } },
            { "#487284", { "fodt", "odt", "oth", "otm", "ott" } },
            { "#0086fc", { "gdoc" } },
            { "#ff332d", { "gdraw" } },
            { "#00a256", { "gsheet" } },
            { "#ffb400", { "gslides" } },
            { "#d99552", { "key" } },
            { "#02b200", { "numbers" } },
            { "#db8b00", { "odg", "otc", "graffle" } },
            { "#202020", { "omm" } },
            { "#26267d", { "pages" } },
            { "#ff0000", { "pdf" } },
            { "#ff4e00", { "pps", "ppsm", "ppsx", "ppt", "pptm", "pptx" } },
            { "#ff4f00", { "sldm", "sldx" } },
            { "#00752e", { "xls", "xlsb", "xlsm", "xlsx", "xlk", "xlw" } },
            { "#007313", { "gstencil", "gtemplate" } },
            { "#6b908c", { "odft" } },
            { "#e49000", { "otg", "oti" } },
            { "#0066ff", { "vrd", "vsd", "vss", "vst", "vsw", "vsx", "vtx", "imd", "vdx" } },
            { "#ffa927", { "ai" } },
            { "#ff9400", { "azw", "kf8" } },
            { "#86df00", { "elfo" } },
            { "#66bd00", { "epub" } },
            { "#f5ae6c", { "ibooks" } },
            { "#e83d9f", { "indd" } },
            { "#1687c7", { "mobi" } },
            { "#0471c5", { "msg" } },
            { "#bc3400", { "odb" } },
            { "#6b908b", { "odf" } },
            { "#ac5ea9", { "rar" } },
        };
        QHash<QString, QColor> byType;
        for (const auto& entry : table)
            for (const QString& type : entry.second)
                byType.insert(type, QColor(QLatin1String(entry.first)));
        return byType;
    }();
    return colors;
}

} // namespace

RelevantFileItemDelegate::RelevantFileItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , m_thumbnails(200)
{
}

QColor RelevantFileItemDelegate::badgeColor(const QString& type)
{
    // Unknown types give an invalid QColor, which paint replaces with the neutral badge.
    return badgeColors().value(type);
}

QString RelevantFileItemDelegate::typeText(const QString& type)
{
    // A type reported as Powerpoint is shown as ppt, and so also gets ppt's badge colour.
    return type == QLatin1String("Powerpoint") ? QStringLiteral("ppt") : type;
}

QSize RelevantFileItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(200, rowHeight);
}

QPixmap RelevantFileItemDelegate::scaledThumbnail(const QModelIndex& index) const
{
    const QImage image = qvariant_cast<QImage>(index.data(Qt::DecorationRole));
    if (image.isNull())
        return QPixmap();
    // The row's UserRole value paired with the image's cache key. A new image for the same row
    // gets a new key, so a stale thumbnail is never reused.
    const QPair<quint64, qint64> key(index.data(Qt::UserRole).toULongLong(), image.cacheKey());
    if (const QPixmap* cached = m_thumbnails.object(key))
        return *cached;
    const QPixmap scaled = QPixmap::fromImage(image).scaled(
        ThumbnailSide, ThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_thumbnails.insert(key, new QPixmap(scaled));
    // The local copy is returned, and the cached one stays owned by the cache.
    return scaled;
}

int RelevantFileItemDelegate::textWidth(const QPainter* painter, const QString& text) const
{
    if (text.isEmpty())
        return 0;
    // Widths depend on the font, so a font change drops every remembered width.
    if (painter->font() != m_widthsFont || m_widths.size() > maxRememberedWidths) {
        m_widths.clear();
        m_widthsFont = painter->font();
    }
    auto found = m_widths.constFind(text);
    if (found == m_widths.cend())
        found = m_widths.insert(text, painter->fontMetrics().horizontalAdvance(text));
    return found.value();
}

void RelevantFileItemDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHints(
        QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter->setPen(Qt::NoPen);

    const QString name = index.data(Qt::DisplayRole).toString();
    const QString type = typeText(index.data(TypeRole).toString());
    const QString firstDetail = index.data(FirstDetailRole).toString();
    const QString secondDetail = index.data(SecondDetailRole).toString();
    const QPixmap thumbnail = scaledThumbnail(index);
    // Zero when there is no thumbnail, so the centring below and the name room keep their full
    // values.
    const int pw = thumbnail.isNull() ? 0 : thumbnail.width();
    const int ph = thumbnail.isNull() ? 0 : thumbnail.height();

    const QRect r = option.rect.adjusted(2, 2, -2, -2);
    // The inner height, 68 px at the default row height, which also serves as the width of the
    // picture square.
    const int s = r.height();
    const QFontMetrics fm = painter->fontMetrics();

    if (option.state & QStyle::State_Selected) {
        // Stops 20 px short of the right edge.
        const QRect selection(r.topLeft(), QSize(r.width() - 20, s));
        painter->setPen(selectionOutline);
        painter->drawRect(selection);
        painter->fillRect(selection, selectionFill);
    }

    const QRect box(r.left() + (s - boxSide) / 2, r.top() + (s - boxSide) / 2, boxSide, boxSide);
    painter->setPen(boxOutline);
    painter->drawRect(box);
    painter->fillRect(box, Qt::white);
    if (!thumbnail.isNull())
        painter->drawPixmap(r.left() + (s - pw) / 2, r.top() + (s - ph) / 2, thumbnail);

    painter->setPen(nameColor);
    painter->setBrush(nameColor);
    const QRect nameArea(QPoint(r.left() + s + 10, r.top() + 10), r.bottomRight());
    const int nameWidth = textWidth(painter, name);
    const int nameRoom = nameArea.width() - pw;
    // Eliding lays the text out again: only for a name that does not fit.
    const QString shownName = nameWidth <= nameRoom ? name : fm.elidedText(name, Qt::ElideRight, nameRoom);
    painter->drawText(nameArea.translated(0, 3), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shownName);

    if (!type.isEmpty()) {
        // Placed after the full measured name width, plus 5 and then another 15 px across and 2 px
        // down.
        const QRect typeArea
            = QRect(QPoint(r.left() + s + nameWidth + 5, r.top() + 10), r.bottomRight()).translated(15, 2);
        const QRect textRect(typeArea.topLeft(), QSize(textWidth(painter, type), fm.height()));
        const QColor badge = badgeColor(type);
        // A plain rectangle: a rounded one is a path to rasterise, for every row painted.
        painter->fillRect(textRect.adjusted(-badgePadding, -1, badgePadding, 1),
            badge.isValid() ? badge : unknownTypeBadge);
        painter->setPen(Qt::white);
        painter->setBrush(Qt::white);
        painter->drawText(typeArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, type);
    }

    painter->setPen(detailColor);
    painter->setBrush(detailColor);
    const QRect detailArea(QPoint(r.left() + s + 10, r.top() + 20), r.bottomRight());
    // An empty first detail draws nothing and measures 0.
    painter->drawText(detailArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, firstDetail);
    const int firstWidth = textWidth(painter, firstDetail);
    if (!firstDetail.isEmpty() && !secondDetail.isEmpty())
        painter->drawEllipse(QRect(r.left() + s + firstWidth + 14, r.top() + 10 + fm.height() + 13, 4, 4));
    // Drawn even when the first detail is empty, and then only 11 px in from the first's start.
    painter->drawText(detailArea.translated(firstWidth + 11, 0),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, secondDetail);

    painter->restore();
}

} // namespace vaj::ui::internal
