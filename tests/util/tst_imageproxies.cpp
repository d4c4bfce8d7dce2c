// The thumbnail proxy: decorations from the thumbnail service, arrivals from its worker threads
// mapped to the right row, everything else from the source.
#include "tests/support/ui/fakethumbnailservice.h"
#include "util/ui/util/listmodelimageproviderproxy.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

using test::FakeThumbnailService;
using vaj::ui::util::ListModelImageProviderProxy;

namespace {

// Magenta marks a decoration taken from the source model rather than from the thumbnail service.
const QColor sourceDecoration(Qt::magenta);

// Documents with ids first, first + 1, ...; their files are local unless a URL is given.
void fill(QStandardItemModel& model, int count, qulonglong first = 1, const QUrl& url = QUrl())
{
    // Clearing the model resets it, which is how the tests simulate a new result set under the
    // proxy. The id goes in UserRole and the file URL in UserRole + 11.
    model.clear();
    for (int i = 0; i < count; ++i) {
        const qulonglong id = first + qulonglong(i);
        auto* item = new QStandardItem(QStringLiteral("Document %1").arg(id));
        item->setData(id, Qt::UserRole);
        item->setData(url.isEmpty() ? QUrl::fromLocalFile(QStringLiteral("/docs/%1.pdf").arg(id)) : url,
            Qt::UserRole + 11);
        item->setData(sourceDecoration, Qt::DecorationRole);
        model.appendRow(item);
    }
}

QImage decoration(QAbstractItemModel& model, int row)
{
    // Yields a null image when the decoration is not an image, which the tests read as a thumbnail
    // still pending.
    return model.index(row, 0).data(Qt::DecorationRole).value<QImage>();
}

} // namespace

class tst_ImageProxies : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void passesThroughWithoutService();
    void arrivalRepaintsItsRowOnly();
    void otherClientsArrivalChangesNothing();
    void droppedPendingRowsStillFound();
    void arrivalAfterResetFindsTheNewRow();
    void sourceDecorationForNonLocalFiles_data();
    void sourceDecorationForNonLocalFiles();
    void settingServiceRefreshesRows();
    void flatWithRangeChecks();
    void goneSourceOrServiceLeavesNoDanglingRows();
};

void tst_ImageProxies::passesThroughWithoutService()
{
    QStandardItemModel source;
    fill(source, 3);
    ListModelImageProviderProxy proxy;
    proxy.setSourceModel(&source);
    QCOMPARE(proxy.rowCount(), 3);
    QCOMPARE(proxy.index(1, 0).data().toString(), QStringLiteral("Document 2"));
    QCOMPARE(proxy.index(1, 0).data(Qt::DecorationRole).value<QColor>(), sourceDecoration);
    QCOMPARE(proxy.index(2, 0).data(Qt::UserRole).toULongLong(), 3ull);
}

void tst_ImageProxies::arrivalRepaintsItsRowOnly()
{
    QStandardItemModel source;
    fill(source, 5);
    ListModelImageProviderProxy proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(&source);
    FakeThumbnailService service;
    proxy.setThumbnailService(&service);

    // The first ask of row 2 both starts a request for document 3 at 180x170, tagged with the
    // proxy's client id, and gives no picture until it arrives.
    QVERIFY(decoration(proxy, 2).isNull());
    QCOMPARE(service.requests().value(0).path, QStringLiteral("/docs/3.pdf"));
    QCOMPARE(service.requests().value(0).size, QSize(180, 170));
    QCOMPARE(service.requests().value(0).clientId, proxy.clientId());
    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    service.renderPending();
    QTRY_COMPARE(changed.count(), 1);
    // The change covers just row 2, from top-left to bottom-right, and only the decoration role.
    QCOMPARE(changed.value(0).value(0).toModelIndex(), proxy.index(2, 0));
    QCOMPARE(changed.value(0).value(1).toModelIndex(), proxy.index(2, 0));
    QCOMPARE(changed.value(0).value(2).value<QVector<int>>(), QVector<int> { Qt::DecorationRole });
    QCOMPARE(decoration(proxy, 2), FakeThumbnailService::pictureFor(3, QSize(180, 170)));
}

void tst_ImageProxies::otherClientsArrivalChangesNothing()
{
    QStandardItemModel source;
    fill(source, 3);
    ListModelImageProviderProxy proxy;
    proxy.setSourceModel(&source);
    FakeThumbnailService service;
    proxy.setThumbnailService(&service);
    QVERIFY(decoration(proxy, 0).isNull());
    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    // An arrival tagged with a fresh uuid belongs to another client and must not change any row.
    service.emitFromWorker(1, QUuid::createUuid());
    // Its own arrival, sent after the other one, shows that the other one has been handled.
    service.emitFromWorker(2, proxy.clientId());
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(changed.value(0).value(0).toModelIndex().row(), 1);
}

void tst_ImageProxies::droppedPendingRowsStillFound()
{
    QStandardItemModel source;
    // Every one of the 150 rows is asked once, so every document gets a pending request.
    fill(source, 150);
    ListModelImageProviderProxy proxy;
    proxy.setSourceModel(&source);
    FakeThumbnailService service;
    proxy.setThumbnailService(&service);
    for (int row = 0; row < 150; ++row)
        QVERIFY(decoration(proxy, row).isNull());
    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    // Row 0 was dropped from the pending rows long ago, row 149 is still there.
    service.emitFromWorker(1, proxy.clientId());
    service.emitFromWorker(150, proxy.clientId());
    QTRY_COMPARE(changed.count(), 2);
    QCOMPARE(changed.value(0).value(0).toModelIndex().row(), 0);
    QCOMPARE(changed.value(1).value(0).toModelIndex().row(), 149);
}

void tst_ImageProxies::arrivalAfterResetFindsTheNewRow()
{
    QStandardItemModel source;
    // Ids 1 to 10, so document 5 is at row 4.
    fill(source, 10, 1);
    ListModelImageProviderProxy proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(&source);
    FakeThumbnailService service;
    proxy.setThumbnailService(&service);
    QVERIFY(decoration(proxy, 4).isNull());
    service.emitFromWorker(5, proxy.clientId());
    // Lets the queued first arrival be handled before the source is reset.
    QTest::qWait(1);
    // The same document further down after a new result, and rows removed under it.
    fill(source, 10, 0);
    source.removeRows(0, 2);
    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    service.emitFromWorker(5, proxy.clientId());
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(changed.value(0).value(0).toModelIndex().row(), 3);
    // A document no longer listed: nothing.
    service.emitFromWorker(0, proxy.clientId());
    service.emitFromWorker(9, proxy.clientId());
    QTRY_COMPARE(changed.count(), 2);
    QCOMPARE(changed.value(1).value(0).toModelIndex().row(), 7);
}

void tst_ImageProxies::sourceDecorationForNonLocalFiles_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::newRow("https") << QUrl(QStringLiteral("https://example.org/a.pdf"));
    QTest::newRow("resource") << QUrl(QStringLiteral("qrc:/a.png"));
    QTest::newRow("no file") << QUrl(QStringLiteral("about:blank"));
}

void tst_ImageProxies::sourceDecorationForNonLocalFiles()
{
    QFETCH(QUrl, url);
    QStandardItemModel source;
    fill(source, 1, 1, url);
    ListModelImageProviderProxy proxy;
    proxy.setSourceModel(&source);
    FakeThumbnailService service;
    proxy.setThumbnailService(&service);
    // A URL that is not a local file keeps the source decoration and sends no request to the
    // service.
    QCOMPARE(proxy.index(0, 0).data(Qt::DecorationRole).value<QColor>(), sourceDecoration);
    QCOMPARE(service.requestCount(), 0);
}

void tst_ImageProxies::settingServiceRefreshesRows()
{
    QStandardItemModel source;
    ListModelImageProviderProxy proxy;
    proxy.setSourceModel(&source);
    FakeThumbnailService service;
    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    proxy.setThumbnailService(&service);
    // With no rows, setting the service emits no dataChanged.
    QCOMPARE(changed.count(), 0);

    fill(source, 4);
    ListModelImageProviderProxy filled;
    filled.setSourceModel(&source);
    QSignalSpy refreshed(&filled, &QAbstractItemModel::dataChanged);
    filled.setThumbnailService(&service);
    // With four rows, one dataChanged spans rows 0 to 3 for the decoration role, so views drop
    // their cached decorations.
    QCOMPARE(refreshed.count(), 1);
    QCOMPARE(refreshed.value(0).value(0).toModelIndex(), filled.index(0, 0));
    QCOMPARE(refreshed.value(0).value(1).toModelIndex(), filled.index(3, 0));
    QCOMPARE(refreshed.value(0).value(2).value<QVector<int>>(), QVector<int> { Qt::DecorationRole });
}

void tst_ImageProxies::flatWithRangeChecks()
{
    QStandardItemModel source;
    fill(source, 2);
    source.item(0)->appendRow(new QStandardItem(QStringLiteral("child")));
    ListModelImageProviderProxy proxy;
    proxy.setSourceModel(&source);
    const QModelIndex first = proxy.index(0, 0);
    // The proxy is a flat single-column list: children of the source are hidden, and out-of-range
    // rows or columns give invalid indexes.
    QCOMPARE(proxy.rowCount(first), 0);
    QVERIFY(!proxy.index(0, 0, first).isValid());
    QVERIFY(!proxy.index(2, 0).isValid());
    QVERIFY(!proxy.index(0, 1).isValid());
    QVERIFY(!proxy.parent(first).isValid());
    QCOMPARE(proxy.mapToSource(proxy.index(1, 0)), source.index(1, 0));
    QVERIFY(!proxy.mapFromSource(source.index(0, 0, source.index(0, 0))).isValid());
    QVERIFY(!proxy.mapToSource(QModelIndex()).isValid());
}

void tst_ImageProxies::goneSourceOrServiceLeavesNoDanglingRows()
{
    auto source = std::make_unique<QStandardItemModel>();
    fill(*source, 3);
    ListModelImageProviderProxy proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(source.get());
    {
        FakeThumbnailService service;
        proxy.setThumbnailService(&service);
        QVERIFY(decoration(proxy, 0).isNull());
    }
    // With the service destroyed, the proxy falls back to the source decoration instead of
    // touching it.
    QCOMPARE(proxy.index(0, 0).data(Qt::DecorationRole).value<QColor>(), sourceDecoration);
    QSignalSpy reset(&proxy, &QAbstractItemModel::modelReset);
    source.reset();
    // Destroying the source resets the proxy to zero rows, so no row refers to the deleted model.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(proxy.rowCount(), 0);
}

QTEST_MAIN(tst_ImageProxies)
#include "tst_imageproxies.moc"
