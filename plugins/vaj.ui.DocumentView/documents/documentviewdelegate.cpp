#include "plugins/vaj.ui.DocumentView/documents/documentviewdelegate.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QTextLayout>
#include <QtMath>

// Outside any namespace, as Q_INIT_RESOURCE requires: the library is static, so its images are
// registered by hand before first use.
static void initDocumentListResources()
{
    Q_INIT_RESOURCE(documentlists);
}

namespace vaj {

const QString DocumentViewDelegate::flagMarkKey = QStringLiteral("ui_document_flag_icon.png");

namespace {

const QColor textColour(QStringLiteral("#385266"));
const QColor lineColour(QStringLiteral("#a6b5c0"));
const QColor selectionFill(QStringLiteral("#e9f5fc"));
const QColor selectionFrame(QStringLiteral("#35a9e5"));

QPixmap flagMark()
{
    QPixmap mark;
    if (!QPixmapCache::find(DocumentViewDelegate::flagMarkKey, &mark)) {
        mark.load(QStringLiteral(":/vaj.ui.DocumentView/images/ui_document_flag_icon.png"));
        QPixmapCache::insert(DocumentViewDelegate::flagMarkKey, mark);
    }
    return mark;
}

// The mark's shape in the flag's colour. The plain colour pixmap and the tinted mark are each
// made once per colour; the cached mark itself is never painted on.
QPixmap tintedFlagMark(const QString& colour)
{
    const QString tintedKey = DocumentViewDelegate::flagMarkKey + QLatin1Char('@') + colour;
    QPixmap tinted;
    if (QPixmapCache::find(tintedKey, &tinted))
        return tinted;
    const QPixmap mark = flagMark();
    QPixmap fill;
    if (!QPixmapCache::find(colour, &fill) || fill.size() != mark.size()) {
        fill = QPixmap(mark.size());
        fill.fill(QColor(colour));
        QPixmapCache::insert(colour, fill);
    }
    tinted = mark.copy();
    {
        QPainter painter(&tinted);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.drawPixmap(QRect(0, 0, fill.width(), fill.height()), fill);
    }
    QPixmapCache::insert(tintedKey, tinted);
    return tinted;
}

// The thumbnail scaled down to fit the cell (never up), converted once per picture and size.
QPixmap fittedThumbnail(const QImage& image, const QSize& bounds, qulonglong documentId)
{
    const QString key = QLatin1String("vaj.thumb/") + QString::number(documentId) + QLatin1Char('/')
        + QString::number(bounds.width()) + QLatin1Char('x') + QString::number(bounds.height())
        + QLatin1Char('/') + QString::number(image.cacheKey());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    if (image.width() > bounds.width() || image.height() > bounds.height())
        pixmap = QPixmap::fromImage(image.scaled(bounds, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        pixmap = QPixmap::fromImage(image);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

// The name as laid out in its band below the cell, drawn once per name, band and font: laying
// out wrapped text on every paint would cost more than the rest of the cell. Lines break between
// words, and inside a word only where it is wider than the band ("agreeme/nt" reads badly).
void drawName(QPainter* painter, const QRect& band, const QString& name, int elideWidth)
{
    const QFont font = painter->font();
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QString key = QLatin1String("vaj.name/") + font.key() + QLatin1Char('/')
        + QString::number(band.width()) + QLatin1Char('/') + QString::number(elideWidth) + QLatin1Char('/')
        + QString::number(ratio) + QLatin1Char('/') + name;
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        const QFontMetrics metrics(font, painter->device());
        QTextLayout layout(metrics.elidedText(name, Qt::ElideRight, elideWidth), font, painter->device());
        QTextOption option(Qt::AlignHCenter | Qt::AlignTop);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        qreal height = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(band.width());
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
        pixmap = QPixmap((QSizeF(band.width(), qCeil(height)) * ratio).toSize().expandedTo(QSize(1, 1)));
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter textPainter(&pixmap);
        textPainter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        textPainter.setFont(font);
        textPainter.setPen(textColour);
        layout.draw(&textPainter, QPointF(0, 0));
        textPainter.end();
        QPixmapCache::insert(key, pixmap);
    }
    painter->drawPixmap(band.topLeft(), pixmap);
}

} // namespace

DocumentViewDelegate::DocumentViewDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , m_flagColours {
        { 0, QStringLiteral("#000000") },
        { 1, QStringLiteral("#007fdd") },
        { 2, QStringLiteral("#a8a8a8") },
        { 3, QStringLiteral("#188c00") },
        { 4, QStringLiteral("#ff5500") },
        { 5, QStringLiteral("#7b2fd0") },
        { 6, QStringLiteral("#c91526") },
        { 7, QStringLiteral("#fecd00") },
    }
{
    initDocumentListResources();
}

QSize DocumentViewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    return QSize(CellWidth, CellHeight);
}

void DocumentViewDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    option->rect = QRect(option->rect.topLeft(), QSize(CellWidth, CellHeight));
    option->decorationSize = QSize(CellWidth, CellHeight);
    option->viewItemPosition = QStyleOptionViewItem::Middle;
    QStyledItemDelegate::initStyleOption(option, index);
}

void DocumentViewDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect r = option.rect;
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter->setPen(Qt::NoPen);

    const QString name = index.data(Qt::DisplayRole).toString();
    const QVariant decoration = index.data(Qt::DecorationRole);
    const int flag = index.data(Qt::UserRole + 1).toInt();
    const bool ghost = index.data(Qt::UserRole + 4).toBool();

    if (ghost)
        painter->setOpacity(m_ghostDocumentOpacity);

    // The frame lies inside the cell on whole pixels, so it stays crisp with antialiasing on.
    painter->setBrush(Qt::NoBrush);
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(r, selectionFill);
        painter->setPen(QPen(selectionFrame, 2));
        painter->drawRect(QRectF(r).adjusted(1, 1, -1, -1));
    } else {
        painter->setPen(QPen(lineColour, 1));
        painter->drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
    }

    const QImage image = decoration.value<QImage>();
    if (!image.isNull()) {
        const QPixmap pixmap = fittedThumbnail(image, r.size(), index.data(Qt::UserRole).toULongLong());
        const QRect target(
            QPoint(r.left() + (r.width() - pixmap.width()) / 2, r.top() + (r.height() - pixmap.height()) / 2),
            pixmap.size());
        painter->drawPixmap(target, pixmap);
    }

    const QPoint below(r.left(), r.bottom() + 5);
    if (flag <= 0) {
        drawName(painter, QRect(below, QSize(r.width(), 0)), name, r.width() + 30);
    } else {
        const QPixmap mark = tintedFlagMark(m_flagColours.value(flag, m_flagColours.value(0)));
        // A name that fits beside the mark stays centred under the cell; a longer one starts
        // right of the mark.
        const QFontMetrics metrics = painter->fontMetrics();
        if (metrics.horizontalAdvance(name) < r.width() - mark.width())
            drawName(painter, QRect(below, QSize(r.width(), 0)), name, r.width() - 30);
        else
            drawName(painter, QRect(below + QPoint(mark.width(), 0), QSize(r.width() - mark.width() + 5, 0)),
                name, r.width() - 30);
        painter->drawPixmap(below, mark);
    }
    painter->restore();
}

} // namespace vaj
