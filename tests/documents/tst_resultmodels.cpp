// The chain from a searcher's found documents to the lists: kept selection, thumbnails on top,
// the table of the list mode, and the searcher's signals.
#include "plugins/vaj.ui.DocumentView/documents/detailsviewtablemodel.h"
#include "plugins/vaj.ui.DocumentView/documents/documentstablemodel.h"
#include "tests/support/ui/fakesearcher.h"
#include "tests/support/ui/fakethumbnailservice.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using test::FakeSearcher;
using vaj::ui::DocumentsTableModel;

namespace {

// Reads the id that each top-level row gives under Qt::UserRole in column 0, top row first, so a
// test can compare the whole order of the list with one expected id list.
QList<qulonglong> ids(QAbstractItemModel* model)
{
    QList<qulonglong> list;
    for (int row = 0; row < model->rowCount(); ++row)
        list << model->index(row, 0).data(Qt::UserRole).toULongLong();
    return list;
}

// What the page's selection preserver does around a new result.
void searchKeeping(DocumentsTableModel& table, FakeSearcher& searcher,
    const QList<vaj::search::FoundItemInfo>& found, const QList<int>& selectedRows)
{
    // The earlier kept documents are forgotten first, so a row stays kept across two results only
    // if it is selected again; the last step of keptRows checks this.
    table.clearKept();
    // The indexes are taken on the view before the new result arrives, so they point into the old
    // rows. keep is called in the order of selectedRows, and that becomes the order of the kept
    // rows: rows 3 then 1 give ids 13 then 11.
    for (int row : selectedRows)
        table.keep(table.viewModel()->index(row, 0));
    // The found rows are replaced first, and only then are the kept documents added behind them; a
    // kept document that the new result already holds is not added again.
    searcher.finishSearch(found);
    table.applyKept();
}

} // namespace

// Each slot builds its own table and fake searcher, so no state carries over between slots.
class tst_ResultModels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutSearcher();
    void sortOptions();
    void forwardsSearcherSignals();
    void keptRows_data();
    void keptRows();
    void keptRowsAreAnnouncedAndPassTheTester();
    void keptRowsEnteringInsideTheReset();
    void keptRowFoundInTheRestOfTheListIsShownOnce();
    void parentsHaveNoRows();
    void tableFollowsItsSource();
    void tableOutlivesItsSource();
};

// A table that never got a searcher shows no rows and hands out null for every filter and
// suggestion model. keep with an invalid index followed by applyKept adds no row.
void tst_ResultModels::withoutSearcher()
{
    DocumentsTableModel table;
    QCOMPARE(table.viewModel()->rowCount(), 0);
    QVERIFY(!table.documentFlagsModel() && !table.personsModel() && !table.labelsModel()
        && !table.locationsModel() && !table.documentTypesModel() && !table.storageLocationsModel()
        && !table.companiesModel() && !table.suggestionsModel());
    table.keep(QModelIndex());
    table.applyKept();
    QCOMPARE(table.viewModel()->rowCount(), 0);
}

void tst_ResultModels::sortOptions()
{
    DocumentsTableModel table;
    QAbstractItemModel* options = table.sortOptionsModel();
    // Six sort options, one for each SortBy value from 0 to 5. Each row carries its own enum value
    // under Qt::UserRole + 3 and that value's display name as text, so the row order follows the
    // enum.
    QCOMPARE(options->rowCount(), 6);
    for (int row = 0; row < 6; ++row) {
        QCOMPARE(options->index(row, 0).data(Qt::UserRole + 3).toInt(), row);
        QCOMPARE(options->index(row, 0).data().toString(),
            vaj::search::sortByDisplayName(vaj::search::SortBy(row)));
    }
}

void tst_ResultModels::forwardsSearcherSignals()
{
    auto searcher = QSharedPointer<FakeSearcher>::create();
    DocumentsTableModel table;
    table.setSearcher(searcher);
    // The table hands out the searcher's own company and suggestion models, the very same
    // pointers, not models of its own.
    QCOMPARE(table.companiesModel(), searcher->companiesModel());
    QCOMPARE(table.suggestionsModel(), searcher->suggestionsModel());
    QSignalSpy about(&table, &DocumentsTableModel::aboutToApplyQuery);
    QSignalSpy finished(&table, &DocumentsTableModel::searchFinished);
    QSignalSpy firstPage(&table, &DocumentsTableModel::firstPageShown);
    QSignalSpy range(&table, &DocumentsTableModel::progressRangeSet);
    QSignalSpy value(&table, &DocumentsTableModel::progressValueSet);
    // A finished search of three items gives one aboutToApplyQuery, one searchFinished and one
    // firstPageShown on the table. It also gives a progress range of 0 to 2 and two progress
    // values, and the view then shows the three rows.
    searcher->finishSearch(FakeSearcher::items(3));
    QCOMPARE(about.count(), 1);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(firstPage.count(), 1);
    QCOMPARE(range.value(0), (QList<QVariant> { 0, 2 }));
    QCOMPARE(value.count(), 2);
    QCOMPARE(table.viewModel()->rowCount(), 3);
    // A failed or canceled search is seen only through finished.
    emit searcher->failed();
    emit searcher->canceled();
    QCOMPARE(finished.count(), 1);
}

// Each row describes two searches. before holds the ids of the first result and selected the rows
// picked in it. after holds the ids of the next result, and expected the ids the view shows once
// the kept rows are applied.
void tst_ResultModels::keptRows_data()
{
    QTest::addColumn<QList<qulonglong>>("before");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QList<qulonglong>>("after");
    QTest::addColumn<QList<qulonglong>>("expected");
    // Rows 3 and 1 selected in that order: kept last, in selection order.
    QTest::newRow("two kept") << QList<qulonglong> { 10, 11, 12, 13 } << QList<int> { 3, 1 }
                              << QList<qulonglong> { 1, 2, 3 } << QList<qulonglong> { 1, 2, 3, 13, 11 };
    // Rows 0 and 1 keep 10 and 11. The next result already holds 11, so only 10 is appended,
    // giving 11, 5, 10.
    QTest::newRow("re-found not doubled") << QList<qulonglong> { 10, 11 } << QList<int> { 0, 1 }
                                          << QList<qulonglong> { 11, 5 } << QList<qulonglong> { 11, 5, 10 };
    // With nothing kept, the view shows exactly the new result.
    QTest::newRow("nothing selected") << QList<qulonglong> { 10, 11 } << QList<int> {}
                                      << QList<qulonglong> { 1 } << QList<qulonglong> { 1 };
    // An empty result still shows the kept document 11, as the only row.
    QTest::newRow("empty result") << QList<qulonglong> { 10, 11 } << QList<int> { 1 } << QList<qulonglong> {}
                                  << QList<qulonglong> { 11 };
}

void tst_ResultModels::keptRows()
{
    QFETCH(QList<qulonglong>, before);
    QFETCH(QList<int>, selected);
    QFETCH(QList<qulonglong>, after);
    QFETCH(QList<qulonglong>, expected);
    // Each id becomes an item named "doc <id>", so a kept row's display text can be checked from
    // its id alone.
    const auto make = [](const QList<qulonglong>& list) {
        QList<vaj::search::FoundItemInfo> items;
        for (qulonglong id : list)
            items << FakeSearcher::item(id, QStringLiteral("doc %1").arg(id), 0, QUrl(), true);
        return items;
    };
    auto searcher = QSharedPointer<FakeSearcher>::create();
    DocumentsTableModel table;
    table.setSearcher(searcher);
    // The first search fills the view that the selected row numbers refer to.
    searcher->finishSearch(make(before));
    searchKeeping(table, *searcher, make(after), selected);
    QAbstractItemModel* view = table.viewModel();
    QCOMPARE(ids(view), expected);
    // Kept rows always follow the found ones, so they start at row after.size(); in "two kept"
    // these are rows 3 and 4, holding 13 and 11.
    for (int row = after.size(); row < view->rowCount(); ++row) {
        // Kept rows are no ghosts, whatever they were, and still give their record.
        QVERIFY(!view->index(row, 0).data(Qt::UserRole + 4).isValid());
        QCOMPARE(view->index(row, 0).data().toString(), QStringLiteral("doc %1").arg(expected.at(row)));
        QVERIFY(view->index(row, 0).data(Qt::UserRole + 18).canConvert<vaj::model::DocumentOnRecord>());
    }
    // A kept row, selected again over the next result, stays kept.
    if (view->rowCount() > after.size()) {
        // Selecting the last kept row and searching for 99 leaves 99 and that one row. Any other
        // row kept before is dropped, because clearKept runs first; "two kept" ends as 99, 11.
        searchKeeping(table, *searcher, make({ 99 }), { view->rowCount() - 1 });
        QCOMPARE(ids(view), (QList<qulonglong> { 99, expected.last() }));
    }
}

// The details proxy is attached before the searcher, and both models are watched by
// QAbstractItemModelTester, which fails the test on any inconsistent signal or index.
void tst_ResultModels::keptRowsAreAnnouncedAndPassTheTester()
{
    auto searcher = QSharedPointer<FakeSearcher>::create();
    DocumentsTableModel table;
    DetailsViewTableModel details;
    details.setSourceModel(table.viewModel());
    table.setSearcher(searcher);
    test::FakeThumbnailService thumbnails;
    table.setThumbnailService(&thumbnails);
    QAbstractItemModelTester resultTester(
        table.viewModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester detailsTester(&details, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(table.viewModel(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(table.viewModel(), &QAbstractItemModel::rowsRemoved);

    // FakeSearcher::items(count, first) gives consecutive ids, here 10 to 13.
    searcher->finishSearch(FakeSearcher::items(4, 10));
    // Rows 0 and 2 keep 10 and 12; with 1, 2 and 3 found, the view has five rows.
    searchKeeping(table, *searcher, FakeSearcher::items(3, 1), { 0, 2 });
    QCOMPARE(table.viewModel()->rowCount(), 5);
    QCOMPARE(details.rowCount(), 5);
    // Only the kept rows arrive as an insertion: one signal spanning first row 3 to last row 4.
    // The found rows replace the old ones without any rowsInserted on the view.
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.value(0).value(1).toInt(), 3);
    QCOMPARE(inserted.value(0).value(2).toInt(), 4);
    // The next result keeps nothing: the kept rows leave as removed rows.
    searchKeeping(table, *searcher, FakeSearcher::items(2, 1), {});
    // Both kept rows leave in a single rowsRemoved, and the proxy drops to the same two rows.
    QCOMPARE(removed.count(), 1);
    QCOMPARE(table.viewModel()->rowCount(), 2);
    QCOMPARE(details.rowCount(), 2);
}

void tst_ResultModels::keptRowFoundInTheRestOfTheListIsShownOnce()
{
    auto searcher = QSharedPointer<FakeSearcher>::create();
    DocumentsTableModel table;
    table.setSearcher(searcher);
    QAbstractItemModelTester tester(
        table.viewModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    searcher->finishSearch(FakeSearcher::items(4, 10));
    // Documents 11 and 13 are kept; the first page of the next list lacks both.
    searchKeeping(table, *searcher, FakeSearcher::items(2, 1), { 1, 3 });
    QCOMPARE(ids(table.viewModel()), (QList<qulonglong> { 1, 2, 11, 13 }));
    // The rest of the list holds 13: it is a found row now, shown once, and 11 stays kept.
    searcher->appendFound(FakeSearcher::items(2, 12));
    QCOMPARE(ids(table.viewModel()), (QList<qulonglong> { 1, 2, 12, 13, 11 }));
}

void tst_ResultModels::keptRowsEnteringInsideTheReset()
{
    // Kept documents handed over while the found rows are being replaced ride on that reset.
    // (A receiver connected to the found rows before the table is, so it runs within their reset.)
    auto searcher = QSharedPointer<FakeSearcher>::create();
    DocumentsTableModel table;
    connect(searcher->foundItemsModel(), &QAbstractItemModel::modelReset, &table,
        [&table] { table.applyKept(); });
    table.setSearcher(searcher);
    searcher->finishSearch(FakeSearcher::items(2, 10));
    // The tester watches only the second replacement, the one that carries a kept row.
    QAbstractItemModelTester tester(
        table.viewModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    table.clearKept();
    // Row 1 of the first result keeps id 11.
    table.keep(table.viewModel()->index(1, 0));
    QSignalSpy reset(table.viewModel(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(table.viewModel(), &QAbstractItemModel::rowsInserted);
    // setFound replaces the found rows without finishSearch. The single reset on the view already
    // holds 1 and the kept 11, and no separate insertion follows.
    searcher->setFound(FakeSearcher::items(1, 1));
    QCOMPARE(reset.count(), 1);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(ids(table.viewModel()), (QList<qulonglong> { 1, 11 }));
}

void tst_ResultModels::parentsHaveNoRows()
{
    auto searcher = QSharedPointer<FakeSearcher>::create();
    DocumentsTableModel table;
    table.setSearcher(searcher);
    searcher->finishSearch(FakeSearcher::items(3));
    QAbstractItemModel* view = table.viewModel();
    // The list is flat. The first row has no rows or columns below it, and index fails for a child
    // row, for row 3 of three, for column 1 of this one-column view and for a negative row.
    const QModelIndex first = view->index(0, 0);
    QCOMPARE(view->rowCount(first), 0);
    QCOMPARE(view->columnCount(first), 0);
    QVERIFY(!view->index(0, 0, first).isValid());
    QVERIFY(!view->index(3, 0).isValid());
    QVERIFY(!view->index(0, 1).isValid());
    QVERIFY(!view->index(-1, 0).isValid());
}

void tst_ResultModels::tableFollowsItsSource()
{
    auto searcher = QSharedPointer<FakeSearcher>::create();
    DocumentsTableModel table;
    table.setSearcher(searcher);
    DetailsViewTableModel details;
    details.setSourceModel(table.viewModel());
    QSignalSpy reset(&details, &QAbstractItemModel::modelReset);
    // One finished search gives the proxy exactly one reset.
    searcher->finishSearch(
        { FakeSearcher::item(7, QStringLiteral("Bill"), 0, QUrl(), false, QStringLiteral("invoice")) });
    QCOMPARE(reset.count(), 1);
    QCOMPARE(details.rowCount(), 1);
    // Two columns: the name and the translated document type. The row's id is still read under
    // Qt::UserRole in the type column, and column 0 gives no icon.
    QCOMPARE(details.columnCount(), 2);
    QCOMPARE(details.index(0, 0).data().toString(), QStringLiteral("Bill"));
    QCOMPARE(details.index(0, 1).data().toString(), qtTrId("document.type/invoice"));
    QCOMPARE(details.index(0, 1).data(Qt::UserRole).toULongLong(), 7ull);
    QVERIFY(!details.index(0, 0).data(Qt::DecorationRole).isValid());
    // Column 2 lies outside the table and gives no data.
    QVERIFY(!details.index(0, 2).data().isValid());
    // Header text follows the section alone: vertical section 1 still gives DocumentType. A
    // section past 1 gives nothing, and so does the tooltip role.
    QCOMPARE(details.headerData(0, Qt::Horizontal).toString(), qtTrId("Name"));
    QCOMPARE(details.headerData(1, Qt::Vertical).toString(), qtTrId("DocumentType"));
    QVERIFY(!details.headerData(2, Qt::Horizontal).isValid());
    QVERIFY(!details.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());

    // "unprocessed" is stored for both: waiting reads "Not yet analyzed", failed "unknown".
    searcher->finishSearch({ FakeSearcher::item(1, "a", 0, QUrl(), false, "unprocessed", 0),
        FakeSearcher::item(2, "b", 0, QUrl(), false, "unprocessed", 2),
        FakeSearcher::item(3, "c", 0, QUrl(), false, "unprocessed", 3),
        FakeSearcher::item(4, "d", 0, QUrl(), false, "unprocessed", -1) });
    QStringList shown;
    for (int row = 0; row < details.rowCount(); ++row)
        shown << details.index(row, 1).data().toString();
    QCOMPARE(shown,
        (QStringList { qtTrId("document.type/unprocessed"), qtTrId("document.type/unknown"),
            qtTrId("document.type/unknown"), qtTrId("document.type/unknown") }));
}

void tst_ResultModels::tableOutlivesItsSource()
{
    // The proxy is declared outside the block, so it outlives the table and searcher made inside
    // it.
    DetailsViewTableModel details;
    {
        auto searcher = QSharedPointer<FakeSearcher>::create();
        DocumentsTableModel table;
        table.setSearcher(searcher);
        searcher->finishSearch(FakeSearcher::items(3));
        details.setSourceModel(table.viewModel());
        QCOMPARE(details.rowCount(), 3);
    }
    // Once its source is destroyed at the end of the block, the proxy shows no rows and index(0,
    // 0) gives no data.
    QCOMPARE(details.rowCount(), 0);
    QVERIFY(!details.data(details.index(0, 0)).isValid());
}

QTEST_MAIN(tst_ResultModels)
#include "tst_resultmodels.moc"
