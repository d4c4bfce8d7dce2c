/*
 * Tests HomeWidget, which switches between a preparing page and a search page that holds a
 * SearchDocumentsWidget. The results come from a DocumentsTableModel fed by a fake searcher. init
 * builds fresh fakes for every test, wires the searcher into the table model and hands the query
 * context and table model to the page; cleanup takes them down page first. The tests drive the
 * page by emitting the searcher's signals and by setting query-context data. They then check which
 * page is shown, which signals the page emits, and which documents stay selected across re-runs,
 * view-mode switches and activation.
 */
#include "plugins/vaj.ui.DocumentView/documents/documentstablemodel.h"
#include "plugins/vaj.ui.DocumentView/documentsview/detailpaneswitcher.h"
#include "plugins/vaj.ui.DocumentView/documentsview/homewidget.h"
#include "plugins/vaj.ui.DocumentView/documentsview/searchdocumentswidget.h"
#include "plugins/vaj.ui.DocumentView/querycontext/querycontext.h"
#include "tests/support/ui/fakedomainmodel.h"
#include "tests/support/ui/fakenavigator.h"
#include "tests/support/ui/fakeplugincontext.h"
#include "tests/support/ui/fakesearcher.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using vaj::ui::HomeWidget;
using vaj::ui::ListViewModeSwitcher;
using vaj::ui::SearchDocumentsWidget;

namespace {

// Reads the document id from Qt::UserRole of column-0 indexes only, so a whole-row selection
// spanning several columns yields its id once. For example, row 1 of a three-column view selected
// as a row gives a single id.
QList<qulonglong> idsOf(const QModelIndexList& indexes)
{
    QList<qulonglong> ids;
    for (const QModelIndex& index : indexes)
        if (index.column() == 0)
            ids.append(index.data(Qt::UserRole).toULongLong());
    return ids;
}

// Builds one searcher result per id, named "Document <id>", so a test can choose the exact ids and
// their order in the result list.
QList<vaj::search::FoundItemInfo> found(const QList<qulonglong>& ids)
{
    QList<vaj::search::FoundItemInfo> items;
    for (const qulonglong id : ids)
        items.append(test::FakeSearcher::item(id, QStringLiteral("Document %1").arg(id)));
    return items;
}

} // namespace

class tst_HomeWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void interfaces();
    void statusPages_data();
    void statusPages();
    void emptyLibraryIsNoFailedSearch();
    void progressDroppedWhilePreparing();
    void detailsPane_data();
    void detailsPane();
    void rerunKeepsSelectedDocument();
    void modeSwitchKeepsSelection();
    void activationOpensDocument();

private:
    // The search widget replaces its view on some mode switches, so list() must be asked again
    // after each switch rather than kept.
    SearchDocumentsWidget* results() const { return page->searchWidget(); }
    QAbstractItemView* list() const { return results()->currentView(); }
    // Selects the whole row and clears any earlier selection, so exactly one document is selected
    // afterwards.
    void select(int row)
    {
        list()->selectionModel()->select(
            list()->model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // Shared fakes; the page and the table model refer to them, and cleanup releases them only
    // after the page is gone.
    QSharedPointer<test::FakePluginContext> context;
    QSharedPointer<test::FakeSearcher> searcher;
    // The page is given raw pointers to the table model and query context, so these must outlive
    // it; cleanup resets the page before them.
    std::unique_ptr<vaj::ui::DocumentsTableModel> tableModel;
    std::unique_ptr<vaj::ui::QueryContext> queryContext;
    std::unique_ptr<HomeWidget> page;
};

void tst_HomeWidget::init()
{
    context = QSharedPointer<test::FakePluginContext>::create();
    searcher = QSharedPointer<test::FakeSearcher>::create();
    tableModel = std::make_unique<vaj::ui::DocumentsTableModel>();
    // The searcher must be set on the table model before the page gets the models, so the page
    // sees a model that already has results flowing in.
    tableModel->setSearcher(searcher);
    queryContext = std::make_unique<vaj::ui::QueryContext>();
    // No parent widget: the unique_ptr alone owns the page.
    page = std::make_unique<HomeWidget>(context, nullptr);
    page->setModels(queryContext.get(), tableModel.get());
}

void tst_HomeWidget::cleanup()
{
    // Reverse order of init: the page goes first, because it still points at the query context and
    // table model.
    page.reset();
    queryContext.reset();
    tableModel.reset();
    searcher.reset();
    context.reset();
}

// The page must be reachable as a SelectionProvider under both interface ids and as a
// ModelProvider whose model is the table model's view model. Before any search, nothing is
// selected.
void tst_HomeWidget::interfaces()
{
    QObject* object = page.get();
    QVERIFY(object->qt_metacast("vaj.ui.SelectionProvider"));
    QVERIFY(object->qt_metacast("vaj::ui::SelectionProvider"));
    auto* models = qobject_cast<vaj::ui::ModelProvider*>(object);
    QVERIFY(models);
    QCOMPARE(models->model(), tableModel->viewModel());
    QVERIFY(page->selectedIndexes().isEmpty());

    // The setter always announces the value, also an unchanged one.
    QSignalSpy opacity(page.get(), &HomeWidget::ghostDocumentOpacityChanged);
    page->setGhostDocumentOpacity(0.4f);
    page->setGhostDocumentOpacity(0.4f);
    QCOMPARE(opacity.count(), 2);
}

void tst_HomeWidget::statusPages_data()
{
    QTest::addColumn<int>("hits");
    QTest::addColumn<int>("finalPage");
    QTest::newRow("no hits") << 0 << int(SearchDocumentsWidget::NoDocumentsPage);
    QTest::newRow("3 hits") << 3 << int(SearchDocumentsWidget::ResultPage);
}

// Runs twice from statusPages_data: with 0 hits the results end on NoDocumentsPage, with 3 hits on
// ResultPage.
void tst_HomeWidget::statusPages()
{
    QFETCH(int, hits);
    QFETCH(int, finalPage);
    // Before any searcher signal, the results widget already shows its searching page.
    page->show();
    QCOMPARE(results()->currentPage(), int(SearchDocumentsWidget::SearchingPage));

    // Preparing hides the search page; the first query-context data brings it back.
    page->onPereparingState();
    QCOMPARE(page->currentIndex(), int(HomeWidget::PreparingPage));
    queryContext->setQueryContextData(vaj::search::QueryContextData());
    QCOMPARE(page->currentIndex(), int(HomeWidget::SearchPage));

    // A new query returns the results to the searching page and hides the query-context bar until
    // results arrive.
    emit searcher->aboutToApplyQuery();
    QCOMPARE(results()->currentPage(), int(SearchDocumentsWidget::SearchingPage));
    QVERIFY(results()->queryContextBar()->isHidden());

    // The first page of a long list is shown at once; its rest does not hold the page back.
    searcher->setFound(test::FakeSearcher::items(hits));
    emit searcher->firstPageReady();
    QCOMPARE(results()->currentPage(), finalPage);
    QVERIFY(!results()->queryContextBar()->isHidden());
    // finished after firstPageReady must not change the page chosen from the first page.
    emit searcher->finished();
    QCOMPARE(results()->currentPage(), finalPage);
}

void tst_HomeWidget::emptyLibraryIsNoFailedSearch()
{
    // The navigator is registered as a service, so link clicks in the message are routed through
    // it and recorded in navigator.urls.
    test::FakeNavigator navigator;
    context->registerService(qobject_interface_iid<vaj::ui::Navigator*>(), &navigator);
    page->show();
    // Empty query-context data: no words were typed.
    queryContext->setQueryContextData(vaj::search::QueryContextData());
    auto* message = page->findChild<QLabel*>(QStringLiteral("noDocuments"));
    QVERIFY(message);
    // Centred at the top of the page, not at its left edge halfway down.
    QCOMPARE(message->alignment(), Qt::AlignHCenter | Qt::AlignTop);

    // Nothing searched and nothing found: the library is empty, and the message says where to
    // add documents.
    searcher->setFound({});
    // An empty query with no results selects the empty-library text, not the no-match text.
    emit searcher->finished();
    QCOMPARE(results()->currentPage(), int(SearchDocumentsWidget::NoDocumentsPage));
    QCOMPARE(message->text(), qtTrId("EmptyLibrary"));
    emit message->linkActivated(QStringLiteral("/storagelocations"));
    QCOMPARE(navigator.urls, QList<QUrl> { QUrl(QStringLiteral("/storagelocations")) });

    // Words that find nothing: that search found nothing.
    vaj::search::QueryContextData typed;
    // With a non-empty query and still no results, the same label switches to the no-match text.
    typed.query = QStringLiteral("zebra");
    queryContext->setQueryContextData(typed);
    emit searcher->finished();
    QCOMPARE(message->text(), QStringLiteral("No documents match your search"));
}

// While the page is preparing, progress from the searcher is swallowed. Once query-context data
// arrives, range and value are passed on unchanged; for example, value 6 is re-emitted as 6.
void tst_HomeWidget::progressDroppedWhilePreparing()
{
    QSignalSpy values(page.get(), &HomeWidget::progressValueSet);
    QSignalSpy ranges(page.get(), &HomeWidget::progressRangeSet);
    page->onPereparingState();
    emit searcher->progressRangeChanged(0, 10);
    emit searcher->progressValueChanged(5);
    QCOMPARE(values.count(), 0);
    QCOMPARE(ranges.count(), 0);

    queryContext->setQueryContextData(vaj::search::QueryContextData());
    emit searcher->progressRangeChanged(0, 10);
    emit searcher->progressValueChanged(6);
    QCOMPARE(ranges.count(), 1);
    QCOMPARE(values.count(), 1);
    QCOMPARE(values.at(0).at(0).toInt(), 6);
}

// Each row lists the steps to run and the exact sequence of page signals expected, recorded as
// "show", "hide", "visible true" or "visible false".
void tst_HomeWidget::detailsPane_data()
{
    // Steps: "select" a document, "deselect" it, "toggle" the switch, "dragged shut" (the main
    // window relays visibilityChanged(false) after a splitter drag).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("auto-show") << QStringList { "select" } << QStringList { "show", "visible true" };
    QTest::newRow("deselection only") << QStringList { "deselect" } << QStringList();
    QTest::newRow("selection while shown")
        << QStringList { "toggle", "select" } << QStringList { "show", "visible true" };
    QTest::newRow("two toggles") << QStringList { "toggle", "toggle" }
                                 << QStringList { "show", "visible true", "hide", "visible false" };
    // The drag's own visibilityChanged(false) is recorded too. The following toggle then hides the
    // pane ("hide", "visible false") rather than showing it again.
    QTest::newRow("toggle after drag") << QStringList { "toggle", "dragged shut",
        "toggle" } << QStringList { "show", "visible true", "visible false", "hide", "visible false" };
}

// Records the page's details-pane signals in order while the steps run, then compares them with
// the expected list. "selection while shown" expects nothing more after the toggle, because
// selecting does not re-announce a pane that is already shown.
void tst_HomeWidget::detailsPane()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    // Three rows exist, so row 0 can be selected.
    searcher->finishSearch(test::FakeSearcher::items(3));

    QStringList seen;
    connect(page.get(), &HomeWidget::showDetailsPanelClicked, this, [&] { seen.append("show"); });
    connect(page.get(), &HomeWidget::hideDetailsPanelClicked, this, [&] { seen.append("hide"); });
    connect(page.get(), &HomeWidget::visibilityChanged, this,
        [&](bool visible) { seen.append(visible ? "visible true" : "visible false"); });
    auto* switcher = page->findChild<vaj::ui::DetailPaneSwitcher*>();
    QVERIFY(switcher);

    for (const QString& step : qAsConst(steps)) {
        if (step == "select") {
            select(0);
        } else if (step == "deselect") {
            // Only a deselection: the selected part of the change is empty.
            const QModelIndex index = list()->model()->index(0, 0);
            emit list()->selectionModel()->selectionChanged(QItemSelection(), QItemSelection(index, index));
        } else if (step == "toggle") {
            switcher->click();
        } else if (step == "dragged shut") {
            emit page->visibilityChanged(false);
        }
    }
    QCOMPARE(seen, expected);
}

// The selected document survives a re-run whose results no longer contain it. It is kept as an
// extra last row (3 rows for results {1, 3}) and stays selected there. When a later run finds it
// again, it is selected at its new row, and the row count equals the result count with no
// duplicate.
void tst_HomeWidget::rerunKeepsSelectedDocument()
{
    searcher->finishSearch(found({ 1, 2, 3 }));
    select(1);
    QCOMPARE(idsOf(page->selectedIndexes()), QList<qulonglong> { 2 });

    // A re-run (after a change of the data) no longer finds document 2: it stays, last and selected.
    searcher->finishSearch(found({ 1, 3 }));
    QAbstractItemModel* model = tableModel->viewModel();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->index(2, 0).data(Qt::UserRole).toULongLong(), 2ull);
    QCOMPARE(idsOf(page->selectedIndexes()), QList<qulonglong> { 2 });
    QCOMPARE(page->selectedIndexes().at(0).row(), 2);

    // Found again at another row: selected there, and not listed twice.
    searcher->finishSearch(found({ 5, 2 }));
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(idsOf(page->selectedIndexes()), QList<qulonglong> { 2 });
    QCOMPARE(page->selectedIndexes().at(0).row(), 1);
}

// A view-mode switch carries the selection of document 2 over to the new view. The selected
// indexes belong to the new view's model, and the page announces the change at least once.
void tst_HomeWidget::modeSwitchKeepsSelection()
{
    searcher->finishSearch(found({ 1, 2, 3 }));
    select(1);
    QSignalSpy changes(page.get(), &HomeWidget::selectionChanged);

    results()->onViewModeSelected(ListViewModeSwitcher::List);
    // List mode shows a table view; only one item view is left under the same parent.
    QVERIFY(qobject_cast<QTableView*>(list()));
    // The list view was replaced, not added.
    QCOMPARE(list()
                 ->parentWidget()
                 ->findChildren<QAbstractItemView*>(QString(), Qt::FindDirectChildrenOnly)
                 .size(),
        1);
    QCOMPARE(idsOf(page->selectedIndexes()), QList<qulonglong> { 2 });
    QCOMPARE(page->selectedIndexes().at(0).model(), list()->model());
    QVERIFY(changes.count() >= 1);

    QAbstractItemView* table = list();
    // Contents mode keeps the very same table view object.
    results()->onViewModeSelected(ListViewModeSwitcher::Contents);
    QCOMPARE(list(), table);

    // Icons mode shows a list view on the table model's view model, with the selection still on
    // document 2.
    results()->onViewModeSelected(ListViewModeSwitcher::Icons);
    QVERIFY(qobject_cast<QListView*>(list()));
    QCOMPARE(list()->model(), tableModel->viewModel());
    QCOMPARE(idsOf(page->selectedIndexes()), QList<qulonglong> { 2 });
}

// Activating a row opens its document only through a registered domain model, and only once per
// successful activation of document 1 here.
void tst_HomeWidget::activationOpensDocument()
{
    searcher->finishSearch(found({ 1, 7 }));
    // Without a domain model nothing happens.
    emit list()->activated(list()->model()->index(0, 0));

    // Registered under the string id that the page looks up, so activations after this line reach
    // it.
    OpeningDomainModel domainModel;
    context->registerService("vaj.model.DomainModel", &domainModel);
    emit list()->activated(list()->model()->index(0, 0));
    QCOMPARE(domainModel.opened, QList<qulonglong> { 1 });

    // Document 7 is a ghost the database no longer holds: nothing is opened.
    emit list()->activated(list()->model()->index(1, 0));
    // A direct call with 0 also leaves the list of opened documents at {1}.
    page->onDocumentActivated(0);
    QCOMPARE(domainModel.opened, QList<qulonglong> { 1 });
}

QTEST_MAIN(tst_HomeWidget)
#include "tst_homewidget.moc"
