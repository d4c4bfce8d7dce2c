// The result rows of the tray search window, drawn into an image and sampled, and the texts
// the details proxy gives them.
#include "model/documentonrecord.h"
#include "plugins/vaj.ui.TrayIconDialog/dialog/relevantfiledetailsproxy.h"
#include "plugins/vaj.ui.TrayIconDialog/dialog/relevantfileitemdelegate.h"

#include <QApplication>
#include <QLocale>
#include <QPainter>
#include <QSqlField>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTest>

using vaj::ui::internal::RelevantFileItemDelegate;

namespace {

const QColor background(0x00, 0xff, 0x00); // none of the row's colours
// The whole row, with the thumbnail square 68 wide at 2 from the top-left.
const QSize rowSize(368, 72);

struct Row
{
    QString name = QStringLiteral("Invoice");
    QImage image;
    QString type;
    QString first;
    QString second;
    bool selected = false;
};

// Where the delegate puts things, from the painter's font as it sees it.
struct Layout
{
    QFontMetrics fm;
    static constexpr int left = 2, top = 2, side = 68;
    int nameLeft() const { return left + side + 10; }
    // After the name's width come a 5-pixel gap and the badge's 15-pixel start. With an 80-wide
    // name, for example, that is 2 + 68 + 80 + 20 = 170.
    int typeLeft(const QString& name) const { return left + side + fm.horizontalAdvance(name) + 5 + 15; }
    int badgeMiddle() const { return top + 10 + 2 + fm.height() / 2; }
    QPoint dotCentre(const QString& first) const
    {
        return QPoint(left + side + fm.horizontalAdvance(first) + 14 + 2, top + 10 + fm.height() + 13 + 2);
    }
};

QImage render(const Row& row, Layout* layout = nullptr)
{
    QStandardItemModel model(1, 1);
    // Creates the item only if the model has none at (0, 0).
    QStandardItem* item = model.item(0, 0) ? model.item(0, 0) : new QStandardItem;
    model.setItem(0, 0, item);
    item->setData(row.name, Qt::DisplayRole);
    item->setData(row.image, Qt::DecorationRole);
    item->setData(quint64(7), Qt::UserRole);
    item->setData(row.type, RelevantFileItemDelegate::TypeRole);
    item->setData(row.first, RelevantFileItemDelegate::FirstDetailRole);
    item->setData(row.second, RelevantFileItemDelegate::SecondDetailRole);

    QImage image(rowSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    // Takes the painter's own metrics on the image, which can differ from those of the default
    // QFont the callers start with.
    if (layout)
        *layout = Layout { painter.fontMetrics() };
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(0, 0), rowSize);
    option.state = QStyle::State_Enabled | (row.selected ? QStyle::State_Selected : QStyle::State_None);
    RelevantFileItemDelegate delegate;
    // Paints straight into the image, with no view involved.
    delegate.paint(&painter, option, model.index(0, 0));
    return image;
}

QColor at(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

// Antialiased edges blend: near enough to count as that colour.
bool near(const QColor& a, const QColor& b, int tolerance = 24)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Scans the rectangle inclusively, through bottom() and right(), and stops at the first pixel that
// passes the test.
bool anyPixel(const QImage& image, const QRect& area, const std::function<bool(const QColor&)>& test)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixelColor(x, y)))
                return true;
    return false;
}

QImage picture(const QSize& size, const QColor& color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

vaj::model::DocumentOnRecord record(const QString& blobUrl, const QVariant& modified, const QVariant& size)
{
    QSqlRecord fields;
    const auto add = [&fields](const QString& column, QVariant::Type type, const QVariant& value) {
        QSqlField field(column, type);
        field.setValue(value);
        fields.append(field);
    };
    add(QStringLiteral("id"), QVariant::LongLong, qint64(5));
    add(QStringLiteral("name"), QVariant::String, QStringLiteral("Report"));
    add(QStringLiteral("blobUrl"), QVariant::String, blobUrl);
    add(QStringLiteral("fileModified"), QVariant::LongLong, modified);
    add(QStringLiteral("fileSize"), QVariant::LongLong, size);
    return vaj::model::DocumentOnRecord(fields);
}

} // namespace

class tst_RelevantFileDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void thumbnailBox();
    void selection();
    void longNameElidedBeforeThumbnailWidth();
    void dotOnlyWithBothDetails_data();
    void dotOnlyWithBothDetails();
    void typeBadge_data();
    void typeBadge();
    void detailsFromTheDocument_data();
    void detailsFromTheDocument();
};

void tst_RelevantFileDelegate::thumbnailBox()
{
    // Without a picture: the empty white box with its outline, left and top 4 pixels into the square.
    const QImage empty = render(Row {});
    QVERIFY(near(at(empty, 36, 36), Qt::white, 0));
    QVERIFY(near(at(empty, 6, 36), Qt::white, 0));
    // x 5 is the outline's outer pixel, so it must differ clearly from the list's green, while x 3
    // is untouched.
    QVERIFY(!near(at(empty, 5, 36), background, 60)); // the outline's visible half
    QVERIFY(near(at(empty, 3, 36), background, 0));
    // y 68 lies just below the white box.
    QVERIFY(near(at(empty, 36, 68), background, 0));

    // A wide picture is scaled to 50 x 25 and centred in the box.
    Row row;
    row.image = picture(QSize(200, 100), Qt::red);
    const QImage withPicture = render(row);
    QVERIFY(near(at(withPicture, 36, 36), Qt::red, 0));
    // Points near two corners of the 50x25 picture, with the default tolerance for smoothed edges.
    // The samples above, below and to the left lie in the white box outside it.
    QVERIFY(near(at(withPicture, 12, 25), Qt::red));
    QVERIFY(near(at(withPicture, 60, 47), Qt::red));
    QVERIFY(near(at(withPicture, 36, 20), Qt::white, 0));
    QVERIFY(near(at(withPicture, 36, 50), Qt::white, 0));
    QVERIFY(near(at(withPicture, 9, 36), Qt::white, 0));
}

void tst_RelevantFileDelegate::selection()
{
    Row row;
    const QImage plain = render(row);
    // No background of its own: the list's shows through.
    QVERIFY(near(at(plain, 300, 60), background, 0));

    row.selected = true;
    const QImage selected = render(row);
    QVERIFY(near(at(selected, 300, 60), QColor(0xe9, 0xf5, 0xfc), 0));
    // The fill stops 20 pixels short of the row's right end.
    QVERIFY(near(at(selected, 360, 60), background, 0));
    // The outline's outer half, blended with what lies beneath.
    const QColor outline(0x35, 0xa9, 0xe5);
    // The per-channel mean of outline and background, which is what a pen covering half the edge
    // pixel leaves.
    const QColor blend((outline.red() + background.red()) / 2, (outline.green() + background.green()) / 2,
        (outline.blue() + background.blue()) / 2);
    QVERIFY2(near(at(selected, 300, 1), blend, 30), qPrintable(at(selected, 300, 1).name()));
    QVERIFY2(near(at(selected, 1, 40), blend, 30), qPrintable(at(selected, 1, 40).name()));
    QVERIFY(near(at(plain, 300, 1), background, 0));
    // The thumbnail box stays white on the selection.
    QVERIFY(near(at(selected, 36, 36), Qt::white, 0));
}

void tst_RelevantFileDelegate::longNameElidedBeforeThumbnailWidth()
{
    Row row;
    row.name = QString(200, QLatin1Char('W'));
    row.image = picture(QSize(50, 50), Qt::blue);
    // QFontMetrics has no default constructor, so Layout starts from the default font, and render
    // then replaces it with the painter's.
    Layout layout { QFontMetrics(QFont()) };
    const QImage image = render(row, &layout);
    const QColor name(0x78, 0x8c, 0x9a);
    const auto isName = [&](const QColor& c) { return near(c, name, 40); };
    // 366 - 50 = 316.
    const int nameEnd = (368 - 2) - 50; // the name area's right end less the thumbnail's width
    const QRect band(0, 14, 0, layout.fm.height());
    // band has width 0, so the adjusted ranges span 256 to 315 and 317 to 366. Name pixels must
    // appear before 316 and none after it.
    QVERIFY(anyPixel(image, band.adjusted(nameEnd - 60, 0, nameEnd, 0), isName));
    QVERIFY(!anyPixel(image, band.adjusted(nameEnd + 1, 0, 367, 0), isName));
}

void tst_RelevantFileDelegate::dotOnlyWithBothDetails_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("dot");
    QTest::newRow("both") << "12/3/24"
                          << "1.5 MB" << true;
    QTest::newRow("first only") << "12/3/24"
                                << "" << false;
    QTest::newRow("second only") << ""
                                 << "1.5 MB" << false;
}

void tst_RelevantFileDelegate::dotOnlyWithBothDetails()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, dot);
    Row row;
    row.first = first;
    row.second = second;
    Layout layout { QFontMetrics(QFont()) };
    const QImage image = render(row, &layout);
    const QPoint centre = layout.dotCentre(first);
    // The dot is drawn only when both details are present.
    QCOMPARE(near(at(image, centre.x(), centre.y()), QColor(0xac, 0xba, 0xc4), 40), dot);
    // The second text starts 11 pixels after the first one's width.
    if (!second.isEmpty()) {
        const int start = layout.nameLeft() + layout.fm.horizontalAdvance(first) + 11;
        const auto isText = [](const QColor& c) { return !near(c, background, 60); };
        // Text starts at start: the 3 pixels before it stay clear, while the second text's width
        // after it has ink.
        QVERIFY(!anyPixel(image, QRect(start - 3, 24, 3, 44), isText));
        QVERIFY(anyPixel(image, QRect(start, 24, layout.fm.horizontalAdvance(second), 44), isText));
    }
}

void tst_RelevantFileDelegate::typeBadge_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QColor>("badge"); // invalid: no badge
    const QColor grey(0xa6, 0xb5, 0xc0);
    QTest::newRow("pdf") << "pdf" << QColor(0xff, 0x00, 0x00);
    QTest::newRow("docx") << "docx" << QColor(0x00, 0x0e, 0x94);
    QTest::newRow("Powerpoint becomes ppt") << "Powerpoint" << QColor(0xff, 0x4e, 0x00);
    // Only the exact "Powerpoint" is turned into "ppt", and only lower-case known types get a
    // colour; other spellings get grey.
    QTest::newRow("other case of Powerpoint") << "POWERPOINT" << grey;
    QTest::newRow("upper-case extension") << "PDF" << grey;
    QTest::newRow("unknown") << "xyz" << grey;
    QTest::newRow("empty") << "" << QColor();
}

void tst_RelevantFileDelegate::typeBadge()
{
    QFETCH(QString, type);
    QFETCH(QColor, badge);
    Row row;
    row.type = type;
    Layout layout { QFontMetrics(QFont()) };
    const QImage image = render(row, &layout);
    // In the badge's left padding, where no letter falls.
    const int x = layout.typeLeft(row.name) - 2;
    const int y = layout.badgeMiddle();
    if (badge.isValid()) {
        QVERIFY2(near(at(image, x, y), badge, 2), qPrintable(at(image, x, y).name()));
        // The type text stands on it in white.
        const QString shown = RelevantFileItemDelegate::typeText(type);
        QVERIFY(anyPixel(image, QRect(x + 2, y - 5, layout.fm.horizontalAdvance(shown), 10),
            [](const QColor& c) { return near(c, Qt::white, 10); }));
    } else {
        // An empty type must leave no mark anywhere in the strip where a badge would be.
        QVERIFY(!anyPixel(
            image, QRect(x - 2, 10, 80, 20), [](const QColor& c) { return !near(c, background, 0); }));
    }
    QCOMPARE(RelevantFileItemDelegate::typeText(type), type == "Powerpoint" ? QString("ppt") : type);
}

void tst_RelevantFileDelegate::detailsFromTheDocument_data()
{
    QTest::addColumn<QString>("blobUrl");
    QTest::addColumn<QVariant>("modified");
    QTest::addColumn<QVariant>("size");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("hasDate");
    QTest::addColumn<QString>("sizeText");
    // A null LongLong, as a missing database value is.
    const QVariant noValue(QVariant::LongLong);
    const qint64 march = QDateTime(QDate(2024, 3, 12), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch();
    QTest::newRow("folder file") << "file:///home/a/Tax%20Return.2023.PDF" << QVariant(march)
                                 << QVariant(1536000) << "pdf" << true << "1.46 MiB";
    QTest::newRow("blob") << "file:///data/blobs/ab12.docx" << QVariant(march) << QVariant(512) << "docx"
                          << true << "512 bytes";
    QTest::newRow("no extension, no facts")
        << "file:///home/a/README" << noValue << noValue << "" << false << "";
    // With no file and a size of 0, both details are empty.
    QTest::newRow("no file") << "" << noValue << QVariant(0) << "" << false << "";
}

void tst_RelevantFileDelegate::detailsFromTheDocument()
{
    QFETCH(QString, blobUrl);
    QFETCH(QVariant, modified);
    QFETCH(QVariant, size);
    QFETCH(QString, type);
    QFETCH(bool, hasDate);
    QFETCH(QString, sizeText);
    QStandardItemModel source(1, 1);
    const vaj::model::DocumentOnRecord document = record(blobUrl, modified, size);
    auto* item = new QStandardItem;
    // Copies into the item only the roles the proxy reads.
    for (const int role : { int(Qt::DisplayRole), int(Qt::UserRole), Qt::UserRole + 11, Qt::UserRole + 18 })
        item->setData(document.data(role), role);
    source.setItem(0, 0, item);
    vaj::ui::internal::RelevantFileDetailsProxy proxy;
    proxy.setSourceModel(&source);
    const QModelIndex index = proxy.index(0, 0);

    QCOMPARE(index.data(RelevantFileItemDelegate::TypeRole).toString(), type);
    // Built from the local date in the locale's short format, so the check holds in any time zone
    // and locale.
    const QString date = hasDate
        ? QLocale().toString(document.fileModified().toLocalTime().date(), QLocale::ShortFormat)
        : QString();
    QCOMPARE(index.data(RelevantFileItemDelegate::FirstDetailRole).toString(), date);
    QCOMPARE(index.data(RelevantFileItemDelegate::SecondDetailRole).toString(), sizeText);
    QCOMPARE(index.data(Qt::DisplayRole).toString(), QString("Report"));
    QCOMPARE(index.data(Qt::UserRole).toULongLong(), 5ull);
}

QTEST_MAIN(tst_RelevantFileDelegate)
#include "tst_relevantfiledelegate.moc"
