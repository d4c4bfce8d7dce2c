/*
 * Tests the documents view plug-in's descriptor and view against a fake plug-in context, searcher
 * provider and navigator. init registers the navigator and the provider as services before it
 * builds the descriptor, and it makes a fresh window for each test. Each test opens a view, whose
 * page is parented to that window. It drives the view through the contexts the fake searcher
 * reports and through the view's own search, suggestion and filter calls. It then checks which
 * changes reach the navigator as URLs and which run in place on the searcher. cleanup tears the
 * fixtures down in a fixed order, window first and context last.
 */
#include "model/searcherprovider.h"
#include "plugins/vaj.ui.DocumentView/documentsview/documentviewdescriptor.h"
#include "plugins/vaj.ui.DocumentView/documentsview/documentviewimpl.h"
#include "plugins/vaj.ui.DocumentView/documentsview/homewidget.h"
#include "plugins/vaj.ui.DocumentView/documentsview/searchdocumentswidget.h"
#include "search/urlcodec.h"
#include "tests/support/ui/fakenavigator.h"
#include "tests/support/ui/fakeplugincontext.h"
#include "tests/support/ui/fakesearcher.h"
#include "tests/support/ui/fakesearcherprovider.h"
#include "vaj/ui/contributions.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using vaj::search::QueryContextData;
using vaj::search::QueryContextParameter;
using vaj::ui::DocumentViewImpl;

namespace {

// Builds a query context parameter of the given type, carrying the id and name; both filters and
// suggestions take this form in these tests.
QueryContextParameter parameter(const QString& type, quint64 id, const QString& name)
{
    QueryContextParameter p(type);
    p.setId(id);
    p.setName(name);
    return p;
}

// How many connections a signal of object has (QObject::receivers is protected).
struct ReceiverCount : QObject
{
    static int of(QObject* object, const char* signal)
    {
        // The cast only opens up the protected call, and the signal must be given in SIGNAL()
        // form.
        return static_cast<ReceiverCount*>(object)->receivers(signal);
    }
};

} // namespace

class tst_DocumentView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void urlMakesViewSearcherAndPreparingPage();
    void descriptorRegistersOnceOnFirstProvider();
    void refillFromSearcherDoesNotNavigate();
    void filterChangesNavigateOnceEach();
    void suggestion_data();
    void suggestion();
    void typedSearchDoesNotNavigateAndClearsSelection();
    void searchFromRecentDocumentsSearchesEverything();
    void progressBarWiredOnce();
    void ghostOpacity_data();
    void ghostOpacity();
    void withoutSearcherNothingHappens();

private:
    // A view made by the descriptor with its page built for url.
    DocumentViewImpl* openView(const QUrl& url = QUrl(QStringLiteral("/documents")));
    // The provider's most recently made searcher, reached through a weak reference. It is null
    // once no one holds that searcher any more, and the raw pointer returned does not keep it
    // alive.
    test::FakeSearcher* searcher() const { return provider->last.toStrongRef().get(); }
    // The searcher reports a context (as after reading a URL) and finishes with count documents.
    void reportContext(const QueryContextData& data, int count = 3);

    // Shared because the descriptor is constructed with it; the other fixtures each have a single
    // owner.
    QSharedPointer<test::FakePluginContext> context;
    std::unique_ptr<test::FakeSearcherProvider> provider;
    std::unique_ptr<test::FakeNavigator> navigator;
    std::unique_ptr<vaj::ui::DocumentViewDescriptor> descriptor;
    // Parent of every page that openView builds.
    std::unique_ptr<QWidget> window;
    std::unique_ptr<DocumentViewImpl> view;
};

void tst_DocumentView::init()
{
    // QSignalSpy needs this metatype to record the model pointer that availableViewQAIM carries.
    qRegisterMetaType<QAbstractItemModel*>();
    context = QSharedPointer<test::FakePluginContext>::create();
    provider = std::make_unique<test::FakeSearcherProvider>();
    navigator = std::make_unique<test::FakeNavigator>();
    // The navigator and the provider are registered before the descriptor exists, since the
    // descriptor offers its view service only when it sees a provider.
    context->registerService("vaj.ui.Navigator", navigator.get());
    context->registerService("vaj.model.SearcherProvider", provider.get());
    descriptor = std::make_unique<vaj::ui::DocumentViewDescriptor>(context);
    window = std::make_unique<QWidget>();
}

void tst_DocumentView::cleanup()
{
    // The window goes first and takes the page widgets it parents with it, before the view that
    // built them is destroyed; the context, which the others were handed, goes last.
    window.reset();
    view.reset();
    descriptor.reset();
    provider.reset();
    navigator.reset();
    context.reset();
}

DocumentViewImpl* tst_DocumentView::openView(const QUrl& url)
{
    // If the made view is not a DocumentViewImpl, view is left empty and no page is built.
    vaj::ui::View* made = descriptor->createView();
    view.reset(dynamic_cast<DocumentViewImpl*>(made));
    if (!view)
        return nullptr;
    view->createWidget(window.get(), url);
    return view.get();
}

void tst_DocumentView::reportContext(const QueryContextData& data, int count)
{
    // The data arrives as the searcher's context, as if after reading a URL, together with count
    // documents.
    searcher()->finishSearch(test::FakeSearcher::items(count), data);
}

void tst_DocumentView::urlMakesViewSearcherAndPreparingPage()
{
    // The spy is set up before createView because the view's model is announced during creation.
    QSignalSpy models(descriptor.get(), &vaj::ui::DocumentViewDescriptor::availableViewQAIM);
    vaj::ui::View* made = descriptor->createView();
    view.reset(dynamic_cast<DocumentViewImpl*>(made));
    QVERIFY(view);
    // Creating the view asks the provider for exactly one searcher, named "documents view", and
    // announces the view's result model once.
    QCOMPARE(provider->names, QStringList { "documents view" });
    QCOMPARE(models.count(), 1);
    QCOMPARE(models.at(0).at(0).value<QAbstractItemModel*>(), view->tableModel()->viewModel());

    // The window's cast ids reach every interface of the view.
    QObject* object = made->asQObject();
    // qt_metacast returns null for an interface the object lacks, and the failure message names
    // that id.
    for (const char* id : { "vaj.ui.CustomView", "vaj.ui.InPlaceNavigationUrlHandler", "vaj.ui.SearchHandler",
             "vaj.ui.ProgressProvider", "vaj.ui.SuggestionHandler" })
        QVERIFY2(object->qt_metacast(id), id);

    // Building the page reads the URL: sortBy goes to the searcher as one applied query, and
    // nothing reaches the navigator. The page stays on its preparing page until a search finishes.
    QWidget* page = view->createWidget(
        window.get(), QUrl(QStringLiteral("/documents?sortBy=lastChanged&referrer=%2Fx")));
    auto* home = qobject_cast<vaj::ui::HomeWidget*>(page);
    QVERIFY(home);
    QCOMPARE(page->parentWidget(), window.get());
    QCOMPARE(home->currentIndex(), int(vaj::ui::HomeWidget::PreparingPage));
    QCOMPARE(searcher()->appliedQueries.size(), 1);
    QCOMPARE(searcher()->appliedQueries.at(0).queryItemValue("sortBy"), QString("lastChanged"));
    // Still a single announcement, so building the page does not announce the model again.
    QCOMPARE(models.count(), 1);
    QVERIFY(navigator->urls.isEmpty());
    QCOMPARE(view->title(), QString("Documents"));

    // The same URL again searches again, in place.
    view->handleUrl(QUrl(QStringLiteral("/documents?sortBy=lastChanged")));
    QCOMPARE(searcher()->appliedQueries.size(), 2);
}

void tst_DocumentView::descriptorRegistersOnceOnFirstProvider()
{
    // The descriptor found the provider when it was constructed and registered itself as the only
    // view service.
    QCOMPARE(context->services(vaj::ui::ViewServiceId), QList<QObject*> { descriptor.get() });
    test::FakeSearcherProvider later;
    // A second provider changes nothing in the registry, but it supplies the searchers of the
    // views made after it.
    context->registerService("vaj.model.SearcherProvider", &later);
    QCOMPARE(context->services(vaj::ui::ViewServiceId).size(), 1);
    // The later provider makes the searchers of later views.
    descriptor->createView()->asQObject()->deleteLater();
    QCOMPARE(later.names.size(), 1);

    // Without a provider the route is not offered.
    test::FakePluginContext bare;
    // The stack-allocated context is wrapped with a deleter that does nothing, so the shared
    // pointer never deletes it.
    vaj::ui::DocumentViewDescriptor lonely(QSharedPointer<test::FakePluginContext>(&bare, [](auto*) {}));
    QVERIFY(bare.services(vaj::ui::ViewServiceId).isEmpty());
    QTest::qWait(0);
}

void tst_DocumentView::refillFromSearcherDoesNotNavigate()
{
    openView();
    QSignalSpy texts(view.get(), &DocumentViewImpl::searchText);
    QueryContextData data;
    data.query = QStringLiteral("tax");
    data.parameters = { parameter(QueryContextParameter::typeCompany(), 12, "ACME") };
    // A context reported by the searcher refills the page without counting as a user change.
    // Nothing is navigated, searchText is emitted once with the query, the company becomes one
    // filter row and the search page is shown.
    reportContext(data);

    QVERIFY(navigator->urls.isEmpty());
    QCOMPARE(texts.count(), 1);
    QCOMPARE(texts.at(0).at(0).toString(), QString("tax"));
    QCOMPARE(view->queryContext()->rowCount(), 1);
    QCOMPARE(view->page()->currentIndex(), int(vaj::ui::HomeWidget::SearchPage));
}

void tst_DocumentView::filterChangesNavigateOnceEach()
{
    openView();
    QueryContextData data;
    data.query = QStringLiteral("tax");
    reportContext(data);

    // Each filter change is one navigation, to a URL rebuilt from the whole context in this order:
    // query, sortBy, sortDirection, then the filters (here company=12).
    view->queryContext()->append(parameter(QueryContextParameter::typeCompany(), 12, "ACME"));
    QCOMPARE(navigator->urls.size(), 1);
    QCOMPARE(navigator->urls.at(0).toString(),
        QString("/documents?query=tax&sortBy=bestMatchQuery&sortDirection=ASC&company=12"));

    // Removing the filter navigates again, this time without it.
    QVERIFY(view->queryContext()->removeRows(0, 1));
    QCOMPARE(navigator->urls.size(), 2);
    QCOMPARE(navigator->urls.at(1).toString(),
        QString("/documents?query=tax&sortBy=bestMatchQuery&sortDirection=ASC"));
}

void tst_DocumentView::suggestion_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<bool>("control");
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<QStringList>("texts");

    // %1 sits before sortBy and is filled with a query item; %2 follows the label filter. The old
    // query text "old" appears in none of these URLs.
    const QString base = QStringLiteral("/documents?%1sortBy=bestMatchQuery&sortDirection=ASC&label=5%2");
    const auto company = [](const QString& name) {
        return QVariant::fromValue(parameter(QueryContextParameter::typeCompany(), 12, name));
    };
    // A null suggestion does nothing: there is no navigation and no search text.
    QTest::newRow("null") << QVariant() << false << QStringList() << QStringList();
    // A plain string navigates once with the query emptied and the label kept, and the search box
    // is cleared.
    QTest::newRow("not a parameter") << QVariant(QStringLiteral("tax")) << false
                                     << QStringList { base.arg(QString(), QString()) } << QStringList { "" };
    // A parameter joins the filters, after the label.
    QTest::newRow("parameter") << company("ACME") << false
                               << QStringList { base.arg(QString(), "&company=12") } << QStringList { "" };
    // With Control held, the parameter's name becomes the query text instead of a filter.
    QTest::newRow("parameter with Control")
        << company("ACME") << true << QStringList { base.arg("query=ACME&", QString()) }
        << QStringList { "ACME" };
    // With Control held and an empty name, neither a query nor a filter is added.
    QTest::newRow("Control and empty name")
        << company(QString()) << true << QStringList { base.arg(QString(), QString()) } << QStringList { "" };
}

void tst_DocumentView::suggestion()
{
    QFETCH(QVariant, data);
    QFETCH(bool, control);
    QFETCH(QStringList, urls);
    QFETCH(QStringList, texts);

    openView();
    QueryContextData start;
    start.query = QStringLiteral("old");
    start.parameters = { parameter(QueryContextParameter::typeLabel(), 5, "Work") };
    // The spy starts after the refill, so the refill's own searchText is not counted.
    reportContext(start);
    QSignalSpy searchTexts(view.get(), &DocumentViewImpl::searchText);

    view->activateSuggestion(data, control);

    QStringList navigated;
    for (const QUrl& url : qAsConst(navigator->urls))
        navigated.append(url.toString());
    QCOMPARE(navigated, urls);
    QStringList shown;
    for (const auto& arguments : qAsConst(searchTexts))
        shown.append(arguments.at(0).toString());
    QCOMPARE(shown, texts);
}

void tst_DocumentView::typedSearchDoesNotNavigateAndClearsSelection()
{
    openView();
    reportContext(QueryContextData());
    // Row 1 is selected in whichever list the search page currently shows, so the test can see the
    // search clear it.
    QAbstractItemView* list = view->page()->searchWidget()->currentView();
    QVERIFY(list);
    list->selectionModel()->select(list->model()->index(1, 0), QItemSelectionModel::Select);
    QCOMPARE(view->page()->selectedIndexes().size(), 1);

    // A typed search in an ordinary list runs in place on the searcher, does not navigate and
    // drops the selection.
    view->search(QStringLiteral("invoice"));
    QCOMPARE(searcher()->queryTexts, QStringList { "invoice" });
    QVERIFY(navigator->urls.isEmpty());
    QVERIFY(view->page()->selectedIndexes().isEmpty());

    // Suggestion requests pass straight to the searcher, and the view hands out the searcher's own
    // suggestion model.
    view->requestSuggestions(QStringLiteral("inv"));
    QCOMPARE(searcher()->suggestionRequests, QStringList { "inv" });
    QCOMPARE(view->suggestionsModel(), searcher()->suggestionsModel());
}

void tst_DocumentView::searchFromRecentDocumentsSearchesEverything()
{
    openView();
    QueryContextData recent;
    // LastChanged with direction 0 is the context of the recent documents list.
    recent.sortBy = vaj::search::LastChanged;
    recent.sortDirection = 0;
    reportContext(recent);
    // Here typed text does not search in place; it navigates instead.
    view->search(QStringLiteral("invoice"));
    // The heading and the list of the recent documents give way to a search by best match.
    QVERIFY(searcher()->queryTexts.isEmpty());
    QCOMPARE(navigator->urls.size(), 1);
    const QUrlQuery query(navigator->urls.first());
    QCOMPARE(query.queryItemValue(QStringLiteral("query")), QStringLiteral("invoice"));
    QVERIFY(query.queryItemValue(QStringLiteral("sortBy")) != QStringLiteral("lastChanged"));
    QCOMPARE(
        view->page()->findChild<QLabel*>(QStringLiteral("sort"))->text(), qtTrId("SortBy/BestMatchQuery"));

    // Emptying the box keeps the list as it is.
    navigator->urls.clear();
    reportContext(recent);
    // An empty text runs in place on the searcher and navigates nowhere.
    view->search(QString());
    QCOMPARE(searcher()->queryTexts, QStringList { QString() });
    QVERIFY(navigator->urls.isEmpty());
}

void tst_DocumentView::progressBarWiredOnce()
{
    QProgressBar bar;
    vaj::ui::View* made = descriptor->createView();
    view.reset(dynamic_cast<DocumentViewImpl*>(made));
    // The bar is set once before the page exists and twice after, yet each progress signal of the
    // page ends up with exactly one receiver.
    view->setProgressBar(&bar);
    view->createWidget(window.get(), QUrl(QStringLiteral("/documents")));
    view->setProgressBar(&bar);
    view->setProgressBar(&bar);
    QObject* page = view->page();
    QCOMPARE(ReceiverCount::of(page, SIGNAL(progressRangeSet(int, int))), 1);
    QCOMPARE(ReceiverCount::of(page, SIGNAL(progressValueSet(int))), 1);

    // Search progress reaches the bar once the result page shows.
    reportContext(QueryContextData());
    // A result of three items leaves the bar at maximum 2 and value 2.
    QCOMPARE(bar.maximum(), 2);
    QCOMPARE(bar.value(), 2);
}

void tst_DocumentView::ghostOpacity_data()
{
    // stored is what the roaming settings hold under the opacity key; opacity is what the page
    // ends up using.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<float>("opacity");
    // A missing value, a non-number, a value above 1 and zero all fall back to 0.3. Of the values
    // tried, only those above 0 and up to 1 are taken.
    QTest::newRow("absent") << QVariant() << 0.3f;
    QTest::newRow("0.5") << QVariant("0.5") << 0.5f;
    QTest::newRow("not a number") << QVariant("abc") << 0.3f;
    QTest::newRow("above 1") << QVariant("7") << 0.3f;
    QTest::newRow("zero") << QVariant("0") << 0.3f;
    QTest::newRow("1") << QVariant("1") << 1.0f;
}

void tst_DocumentView::ghostOpacity()
{
    QFETCH(QVariant, stored);
    QFETCH(float, opacity);
    // The value is written and synced before the view is opened, so the page built next can read
    // it.
    if (stored.isValid()) {
        const auto settings = context->roamingSettings();
        settings->setValue("documentView/ghostDocument/opacity", stored);
        settings->sync();
    }
    openView();
    QCOMPARE(view->page()->ghostDocumentOpacity(), opacity);
}

void tst_DocumentView::withoutSearcherNothingHappens()
{
    // With the provider stopping, the view gets no searcher, as its null suggestion model shows;
    // the view and its page are still built.
    provider->stopping = true;
    openView();
    QVERIFY(view);
    QVERIFY(view->page());
    // Search and suggestion requests then have no visible effect.
    view->search(QStringLiteral("x"));
    view->requestSuggestions(QStringLiteral("x"));
    QVERIFY(!view->suggestionsModel());
    // A context change still navigates: the page works without search results.
    view->queryContext()->setQueryText(QStringLiteral("x"));
    QCOMPARE(navigator->urls.size(), 1);
}

QTEST_MAIN(tst_DocumentView)
#include "tst_documentview.moc"
