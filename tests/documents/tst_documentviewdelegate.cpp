// Cells of the icon list rendered into an image and sampled: frame and fill by selection, the
// thumbnail, ghosts faded, the flag mark in its colour and the name under the cell.
#include "plugins/vaj.ui.DocumentView/documents/documentviewdelegate.h"

#include <QApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QStandardItemModel>
#include <QtTest>

using vaj::DocumentViewDelegate;

namespace {

// The cell every render paints into. It matches the 200 x 190 size hint, and its 10-pixel offset
// leaves white around it, so pixels just outside the frame and the name band starting 5 pixels
// below its bottom can be sampled.
const QRect cell(10, 10, 200, 190);
// A colour unlike white and unlike either frame or fill, so a sampled pixel shows whether the
// thumbnail covers it.
const QColor thumbnailColour(QStringLiteral("#204080"));

// One item to paint. The defaults give a named, thumbnailed, unflagged item that is not a ghost,
// and each test changes only the field it checks.
struct Document
{
    QString name = QStringLiteral("Ab");
    bool thumbnail = true;
    int flag = 0;
    bool ghost = false;
};

// Builds a one-row model holding the roles the delegate reads: the name, the picture under
// DecorationRole, the flag under UserRole + 1 and the ghost marker under UserRole + 4. It then
// paints that row into a white 260 x 240 image with the cell as the option rect. The image is
// larger than the cell so the frame's outside and the name drawn below the cell land inside it.
QImage render(const Document& document, bool selected, DocumentViewDelegate& delegate)
{
    QStandardItemModel model;
    auto* item = new QStandardItem(document.name);
    if (document.thumbnail) {
        // At 180 x 170, which is 20 pixels less than the cell each way, a centred picture leaves
        // 10 pixels of fill on every side, as selectionFrame checks.
        QImage picture(180, 170, QImage::Format_ARGB32_Premultiplied);
        picture.fill(thumbnailColour);
        item->setData(picture, Qt::DecorationRole);
    }
    item->setData(qulonglong(7), Qt::UserRole);
    item->setData(qulonglong(document.flag), Qt::UserRole + 1);
    if (document.ghost)
        item->setData(true, Qt::UserRole + 4);
    model.appendRow(item);

    QImage image(260, 240, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = cell;
    // The selected state alone picks the frame colour and the fill that the tests expect.
    option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
    delegate.paint(&painter, option, model.index(0, 0));
    return image;
}

// The colour c painted at opacity a over white.
QColor overWhite(const QColor& c, qreal a)
{
    // Each channel is blended linearly with white. For #204080 at 0.3, red is 32 * 0.3 + 255 * 0.7
    // = 188.1, which rounds to 188.
    const auto mix = [a](int v) { return qRound(v * a + 255 * (1 - a)); };
    return QColor(mix(c.red()), mix(c.green()), mix(c.blue()));
}

// Allows 3 per channel, which takes up small differences such as the rounding in overWhite.
bool near(const QColor& actual, const QColor& expected, int tolerance = 3)
{
    return qAbs(actual.red() - expected.red()) <= tolerance
        && qAbs(actual.green() - expected.green()) <= tolerance
        && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

// Wraps QVERIFY2 so a failure prints the sampled colour and the expected one by name.
#define QVERIFY_COLOUR(actual, expected)                                                                     \
    QVERIFY2(near(actual, expected),                                                                         \
        qPrintable(QStringLiteral("%1 instead of %2").arg((actual).name(), QColor(expected).name())))

// Columns of the name band below the cell that hold dark pixels.
QPair<int, int> nameColumns(const QImage& image)
{
    // The bounds start inverted, so a band with no pixel darker than gray 160 returns right <
    // left. Callers rely on this to test that text was drawn.
    int left = image.width(), right = -1;
    for (int y = cell.bottom() + 5; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 160) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    return { left, right };
}

} // namespace

class tst_DocumentViewDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Emptying the pixmap cache before each test means the lookups in flagMarkInItsColour find
    // only what that test's own renders cached.
    void init() { QPixmapCache::clear(); }
    void sizeHint();
    void selectionFrame_data();
    void selectionFrame();
    void ghostsFaded();
    void flagMarkInItsColour();
    void nameCentredOrBesideTheMark();
    void nameBreaksBetweenWords();
};

void tst_DocumentViewDelegate::sizeHint()
{
    DocumentViewDelegate delegate;
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QString(500, QLatin1Char('x'))));
    // Even a 500-character name leaves the hint at the cell size. The default ghost opacity is
    // 0.3.
    QCOMPARE(delegate.sizeHint(QStyleOptionViewItem(), model.index(0, 0)), QSize(200, 190));
    QCOMPARE(delegate.property("ghostDocumentOpacity").toFloat(), 0.3f);
}

void tst_DocumentViewDelegate::selectionFrame_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("thumbnail");
    QTest::newRow("selected") << true << true;
    QTest::newRow("unselected") << false << true;
    QTest::newRow("no thumbnail") << false << false;
}

void tst_DocumentViewDelegate::selectionFrame()
{
    QFETCH(bool, selected);
    QFETCH(bool, thumbnail);
    DocumentViewDelegate delegate;
    Document document;
    document.thumbnail = thumbnail;
    const QImage image = render(document, selected, delegate);
    const int midY = cell.center().y();
    // The fill expected inside the frame: light blue when selected, else white.
    const QColor background = selected ? QColor(QStringLiteral("#e9f5fc")) : QColor(Qt::white);
    if (selected) {
        // Two pixels of frame on each side, then the fill.
        for (const QPoint& p :
            { QPoint(cell.left(), midY), QPoint(cell.left() + 1, midY), QPoint(cell.right(), midY),
                QPoint(cell.right() - 1, midY), QPoint(cell.center().x(), cell.top() + 1) })
            QVERIFY_COLOUR(image.pixelColor(p), QColor(QStringLiteral("#35a9e5")));
    } else {
        // The unselected frame is checked on the left, right and bottom edges, one pixel wide.
        for (const QPoint& p : { QPoint(cell.left(), midY), QPoint(cell.right(), midY),
                 QPoint(cell.center().x(), cell.bottom()) })
            QVERIFY_COLOUR(image.pixelColor(p), QColor(QStringLiteral("#a6b5c0")));
    }
    // The column just inside the two-pixel frame already shows the fill.
    QVERIFY_COLOUR(image.pixelColor(cell.left() + 2, midY), background);
    QVERIFY_COLOUR(image.pixelColor(cell.left() + 5, cell.top() + 5), background);
    // Outside the cell nothing but the name.
    QVERIFY_COLOUR(image.pixelColor(cell.left() - 2, midY), QColor(Qt::white));
    // The 180 x 170 picture sits centred, unscaled.
    QVERIFY_COLOUR(image.pixelColor(cell.center()), thumbnail ? thumbnailColour : background);
    // The picture's first column is cell.left() + 10, since (200 - 180) / 2 = 10. Column + 9 is
    // still fill, which shows the picture is unscaled.
    QVERIFY_COLOUR(
        image.pixelColor(cell.left() + 10, cell.top() + 10), thumbnail ? thumbnailColour : background);
    QVERIFY_COLOUR(image.pixelColor(cell.left() + 9, cell.top() + 10), background);
}

void tst_DocumentViewDelegate::ghostsFaded()
{
    DocumentViewDelegate delegate;
    Document ghost;
    ghost.ghost = true;
    ghost.flag = 3;
    QImage image = render(ghost, false, delegate);
    // A ghost fades the thumbnail, the frame and the mark (here flag 3) alike, each blended over
    // white at 0.3.
    QVERIFY_COLOUR(image.pixelColor(cell.center()), overWhite(thumbnailColour, 0.3));
    QVERIFY_COLOUR(
        image.pixelColor(cell.left(), cell.center().y()), overWhite(QColor(QStringLiteral("#a6b5c0")), 0.3));
    QVERIFY_COLOUR(image.pixelColor(cell.left() + 1, cell.bottom() + 10),
        overWhite(QColor(QStringLiteral("#188c00")), 0.3));

    // A changed opacity takes effect on the next paint.
    delegate.setProperty("ghostDocumentOpacity", 0.6f);
    image = render(ghost, false, delegate);
    QVERIFY_COLOUR(image.pixelColor(cell.center()), overWhite(thumbnailColour, 0.6));

    ghost.ghost = false;
    image = render(ghost, false, delegate);
    QVERIFY_COLOUR(image.pixelColor(cell.center()), thumbnailColour);
}

void tst_DocumentViewDelegate::flagMarkInItsColour()
{
    DocumentViewDelegate delegate;
    // The mark's pole is pixels 1 and 2 of each of its 14 rows.
    const QPoint pole(cell.left() + 1, cell.bottom() + 5 + 6);
    // Flag 6 appears twice, so the second pass draws a colour already in the cache. Each pole
    // pixel must equal flagColour for its flag.
    for (int flag : { 6, 1, 6, 7 }) {
        Document document;
        document.flag = flag;
        const QImage image = render(document, false, delegate);
        QVERIFY_COLOUR(image.pixelColor(pole), QColor(delegate.flagColour(flag)));
    }
    Document unflagged;
    // With no flag, nothing is drawn at the pole and it stays white.
    QVERIFY_COLOUR(render(unflagged, false, delegate).pixelColor(pole), QColor(Qt::white));
    // The cached mark itself stays as loaded, and each colour is one cached pixmap.
    QPixmap mark;
    // The mark under flagMarkKey keeps its black pixel at (1, 6), so tinting leaves the cached
    // original as loaded. Each tint is cached under its colour name, at the mark's size.
    QVERIFY(QPixmapCache::find(DocumentViewDelegate::flagMarkKey, &mark));
    QCOMPARE(mark.toImage().pixelColor(1, 6), QColor(Qt::black));
    QPixmap red;
    QVERIFY(QPixmapCache::find(QStringLiteral("#c91526"), &red));
    QCOMPARE(red.size(), mark.size());
}

void tst_DocumentViewDelegate::nameCentredOrBesideTheMark()
{
    DocumentViewDelegate delegate;
    Document plain;
    const auto unflagged = nameColumns(render(plain, false, delegate));
    QVERIFY(unflagged.second > unflagged.first);
    // The midpoint of the name's columns is within 2 pixels of the cell's centre.
    QVERIFY(qAbs((unflagged.first + unflagged.second) / 2 - cell.center().x()) <= 2);

    // A short flagged name stays centred over the full width; the mark sits at the left edge.
    Document flagged;
    flagged.flag = 1;
    const QImage flaggedImage = render(flagged, false, delegate);
    QVERIFY_COLOUR(
        flaggedImage.pixelColor(cell.left() + 1, cell.bottom() + 10), QColor(QStringLiteral("#007fdd")));
    // The scan starts at cell.left() + 20, past the mark's columns, so only the name's pixels
    // count. Matching the unflagged left edge shows the mark does not shift the name.
    int left = flaggedImage.width();
    for (int y = cell.bottom() + 5; y < flaggedImage.height(); ++y) {
        for (int x = cell.left() + 20; x < flaggedImage.width(); ++x) {
            if (qGray(flaggedImage.pixel(x, y)) < 160)
                left = qMin(left, x);
        }
    }
    QCOMPARE(left, unflagged.first);
}

void tst_DocumentViewDelegate::nameBreaksBetweenWords()
{
    // A short word and a long one that do not fit one line together: the first line holds the
    // short word alone, rather than it and the start of the long one.
    DocumentViewDelegate delegate;
    const QFontMetrics metrics(QApplication::font());
    const int m = metrics.horizontalAdvance(QLatin1Char('m'));
    Document document;
    // The name is "mm " plus 185 / m copies of m. With m = 10 that adds 18 m's, 180 pixels, so the
    // whole name is wider than the 200-pixel cell, as the next check confirms.
    document.name = QStringLiteral("mm ") + QString(185 / m, QLatin1Char('m'));
    QVERIFY(metrics.horizontalAdvance(document.name) > cell.width());
    const QImage image = render(document, false, delegate);
    int left = image.width(), right = -1;
    // Only the first text line is scanned: one font height below the top of the band.
    for (int y = cell.bottom() + 5; y < cell.bottom() + 5 + metrics.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 160) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    // The first line may be at most the width of "mm" plus 2 pixels, so any part of the long word
    // on it fails.
    QVERIFY2(right >= left && right - left <= metrics.horizontalAdvance(QStringLiteral("mm")) + 2,
        qPrintable(QStringLiteral("first line %1 pixels wide").arg(right - left)));
    // Both lines are drawn: the long word below.
    const auto all = nameColumns(image);
    // The whole band must span at least 185 - 2m pixels (165 with m = 10), which the long word can
    // reach only on a later line.
    QVERIFY(all.second - all.first >= 185 - 2 * m);
}

QTEST_MAIN(tst_DocumentViewDelegate)
#include "tst_documentviewdelegate.moc"
