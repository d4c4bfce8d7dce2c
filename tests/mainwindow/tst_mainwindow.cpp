/*
 * Checks MainWindow against a real service registry and plug-in context, with the fake view
 * descriptors from fakeviews.h registered under the view service id. makeWindow builds a window
 * and installs close hooks that read m_tray, m_control and m_answer at call time and count their
 * calls in m_asked and m_quits. init clears the roaming settings and resets these fields, so every
 * test and data row starts alike. Descriptors and actions are parented to m_owner. cleanup deletes
 * the window and those children, flushes deferred deletes, then drops the context before the
 * registry.
 */
#include "fakeviews.h"
#include "plugins/vaj.ui.main/mainwindow.h"
#include "plugins/vaj.ui.main/sidebarsplitter.h"
#include "vaj/debug/developermenuprovider.h"
#include "vaj/host/plugincontextimpl.h"
#include "vaj/host/serviceregistry.h"
#include "vaj/ui/contributions.h"

#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTreeWidget>
#include <QUrlQuery>

using vaj::ui::MainWindow;

// Receives "app:" URLs as the host's handler would.
class AppUrlHandler : public QObject
{
    Q_OBJECT
public:
    // Every URL passed to handle, in the order received.
    QList<QUrl> urls;
public Q_SLOTS:
    // Has to stay a slot, because QDesktopServices::setUrlHandler calls it by the name given
    // there.
    void handle(const QUrl& url) { urls.append(url); }
};

class tst_MainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void routeMatching_data();
    void routeMatching();
    void firstMatchingDescriptorWins();
    void history_data();
    void history();
    void referrer_data();
    void referrer();
    void failedNavigationsLeaveNoTrace();
    void appUrlsGoToTheDesktopServices();
    void inPlaceHandling();
    void viewsAreReleasedButSelfDescribingOnesKept();
    void aWindowDestroyedUnclosedReleasesItsView();
    void backAndForwardFromAnyWidget();
    void startPageWaitsForItsDescriptor();
    void startPageComesBeforeAQueuedRequest();

    void firstStartIsCentredAtEightyPercent();
    void sidebarHandlePointsAtTheSelectedEntry();
    void stateAndSplitterSurviveTheNextStart();
    void maximisedOnAMissingScreenLandsOnAnAvailableOne();
    void sidebarVisibilityIsKept();
    void searchBoxSelectsAllOnFocusWhenSet_data();
    void searchBoxSelectsAllOnFocusWhenSet();
    void menuPlacement_data();
    void menuPlacement();
    void menuEntryWithHrefNavigates();
    void developerMenu();
    void closePolicy_data();
    void closePolicy();
    void errorViewEscapesAndNeverRunsAppUrls();

private:
    MainWindow* makeWindow();
    // Parents the descriptor to m_owner so cleanup deletes it, then registers it. A window that
    // already exists also sees descriptors registered after it.
    template <class D> D* addDescriptor()
    {
        auto* descriptor = new D;
        descriptor->setParent(&m_owner);
        m_context->registerService(vaj::ui::ViewServiceId, descriptor);
        return descriptor;
    }
    // The context's default roaming settings, the store the window reads its state from and writes
    // it back to.
    QSharedPointer<QSettings> settings() { return m_context->roamingSettings(); }
    // Hands an object registered by the test to m_owner so that cleanup frees it.
    QObject* addOwned(QObject* object)
    {
        object->setParent(&m_owner);
        return object;
    }

    QObject m_root;
    QObject m_owner;
    QSharedPointer<vaj::detail::ServiceRegistry> m_registry;
    QSharedPointer<vaj::detail::PluginContextImpl> m_context;
    // Turns null once the window deletes itself after a close; tests use this to tell whether a
    // close went through.
    QPointer<MainWindow> m_window;

    // Close hooks of the window, recorded.
    bool m_tray = true;
    bool m_control = false;
    // What askExitOrBackground answers: a CloseAnswer and whether to remember it.
    MainWindow::CloseQuestionResult m_answer;
    // How often the window asked the exit-or-background question.
    int m_asked = 0;
    // How often the window called quitApplication; the hook only counts, so nothing really quits.
    int m_quits = 0;
};

void tst_MainWindow::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("vajtest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_mainwindow"));
}

void tst_MainWindow::init()
{
    m_registry.reset(new vaj::detail::ServiceRegistry);
    m_context.reset(new vaj::detail::PluginContextImpl(
        m_registry, &m_root, QStringLiteral("/opt/vaj/plugins/vaj.ui.main")));
    auto s = settings();
    s->clear();
    s->sync();
    m_tray = true;
    m_control = false;
    // Resets the answer so that a row expecting no question is not shaped by an earlier row's
    // answer.
    m_answer = {};
    m_asked = 0;
    m_quits = 0;
}

void tst_MainWindow::cleanup()
{
    delete m_window;
    // Frees descriptors, actions and fakes given to m_owner while the registry still exists.
    qDeleteAll(m_owner.children());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_context.reset();
    m_registry.reset();
}

MainWindow* tst_MainWindow::makeWindow()
{
    m_window = new MainWindow(m_context);
    MainWindow::CloseHooks hooks;
    // The lambdas read the fields when called, so a test may change m_tray, m_control or m_answer
    // after makeWindow.
    hooks.trayAvailable = [this] { return m_tray; };
    hooks.controlHeld = [this] { return m_control; };
    hooks.askExitOrBackground = [this] {
        ++m_asked;
        return m_answer;
    };
    hooks.quitApplication = [this] { ++m_quits; };
    m_window->setCloseHooks(hooks);
    return m_window;
}

// A route matches a URL whose text equals it or continues with '?' or '/' right after it, compared
// case-sensitively. "/documents" matches "/documents/7" but not "/documentsx", and "about:" does
// not match "about:version" because 'v' follows. An empty route therefore matches "/x" and "?a=1"
// but not "x", and an empty, invalid URL matches nothing.
void tst_MainWindow::routeMatching_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("matches");
    QTest::newRow("same text") << "/documents"
                               << "/documents" << true;
    QTest::newRow("then a query") << "/documents"
                                  << "/documents?sortBy=lastChanged" << true;
    QTest::newRow("then a slash") << "/documents"
                                  << "/documents/7" << true;
    QTest::newRow("then a letter") << "/documents"
                                   << "/documentsx" << false;
    QTest::newRow("case counts") << "/Documents"
                                 << "/documents" << false;
    QTest::newRow("shorter url") << "/documents"
                                 << "/doc" << false;
    QTest::newRow("about:") << "about:"
                            << "about:" << true;
    QTest::newRow("about: is no prefix of about:version") << "about:"
                                                          << "about:version" << false;
    QTest::newRow("about:about") << "about:about"
                                 << "about:about" << true;
    QTest::newRow("empty route, path") << ""
                                       << "/x" << true;
    QTest::newRow("empty route, query") << ""
                                        << "?a=1" << true;
    QTest::newRow("empty route, letter") << ""
                                         << "x" << false;
    QTest::newRow("invalid url") << ""
                                 << "" << false;
}

void tst_MainWindow::routeMatching()
{
    QFETCH(QString, route);
    QFETCH(QString, url);
    QFETCH(bool, matches);
    QCOMPARE(MainWindow::routeMatches(route, QUrl(url)), matches);
}

// Only the descriptor whose route matches builds the view. Both document descriptors claim
// /documents, and only the one registered first is ever asked. A registered object that is not a
// descriptor is passed over.
void tst_MainWindow::firstMatchingDescriptorWins()
{
    m_context->registerService(vaj::ui::ViewServiceId, addOwned(new fake::NotADescriptor));
    auto* about = addDescriptor<fake::AboutDescriptor>();
    auto* aboutAbout = addDescriptor<fake::AboutAboutDescriptor>();
    auto* documents = addDescriptor<fake::DocumentsDescriptor>();
    auto* second = addDescriptor<fake::SecondDocumentsDescriptor>();
    MainWindow* window = makeWindow();
    QVERIFY(window->navigateTo(QUrl("about:about")));
    QCOMPARE(aboutAbout->created, 1);
    QVERIFY(window->navigateTo(QUrl("about:")));
    QCOMPARE(about->created, 1);
    QVERIFY(window->navigateTo(QUrl("/documents")));
    QCOMPARE(documents->created, 1);
    QCOMPARE(second->created, 0);
    // routeOf reads a descriptor's route; an object without a route gives an empty string.
    QCOMPARE(MainWindow::routeOf(second), QStringLiteral("/documents"));
    QCOMPARE(MainWindow::routeOf(&m_root), QString());
}

// Steps: "go:<path>", "back", "forward", "break" (every later view build fails), "mend".
void tst_MainWindow::history_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<int>("index");
    QTest::newRow("empty") << QStringList {} << QStringList {} << -1;
    QTest::newRow("push") << QStringList { "go:/documents/a", "go:/documents/b", "go:/documents/c" }
                          << QStringList { "a", "b", "c" } << 2;
    QTest::newRow("back") << QStringList { "go:/documents/a", "go:/documents/b", "back" }
                          << QStringList { "a", "b" } << 0;
    QTest::newRow("back, forward") << QStringList { "go:/documents/a", "go:/documents/b", "back", "forward" }
                                   << QStringList { "a", "b" } << 1;
    QTest::newRow("back at the first entry")
        << QStringList { "go:/documents/a", "back", "back" } << QStringList { "a" } << 0;
    QTest::newRow("forward at the last entry")
        << QStringList { "go:/documents/a", "go:/documents/b", "forward" } << QStringList { "a", "b" } << 1;
    // Traced: a, b, c gives index 2; two backs give index 0 at a; going to d drops b and c,
    // leaving [a, d] with index 1.
    QTest::newRow("a new page drops the pages ahead") << QStringList { "go:/documents/a", "go:/documents/b",
        "go:/documents/c", "back", "back", "go:/documents/d" }
                                                      << QStringList { "a", "d" } << 1;
    // Navigating to the entry already shown adds nothing, and as the next row shows, it also
    // leaves the entries after it in place.
    QTest::newRow("the current page again is no new entry")
        << QStringList { "go:/documents/a", "go:/documents/a" } << QStringList { "a" } << 0;
    QTest::newRow("the current page again keeps the pages ahead")
        << QStringList { "go:/documents/a", "go:/documents/b", "back", "go:/documents/a" }
        << QStringList { "a", "b" } << 0;
    // After "break" every later build fails, so b is never recorded and the index stays on a.
    QTest::newRow("a failed page is no entry")
        << QStringList { "go:/documents/a", "break", "go:/documents/b" } << QStringList { "a" } << 0;
    QTest::newRow("a failed back keeps the index")
        << QStringList { "go:/documents/a", "go:/documents/b", "break", "back" } << QStringList { "a", "b" }
        << 1;
    // a, b, back puts the index at 0. The broken forward leaves it at 0, and after "mend" the
    // forward reaches 1.
    QTest::newRow("a failed forward keeps the index")
        << QStringList { "go:/documents/a", "go:/documents/b", "back", "break", "forward", "mend", "forward" }
        << QStringList { "a", "b" } << 1;
}

void tst_MainWindow::history()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, history);
    QFETCH(int, index);
    auto* documents = addDescriptor<fake::DocumentsDescriptor>();
    MainWindow* window = makeWindow();
    // The navigation calls' return values are not checked here; only the final history and index
    // are compared.
    for (const QString& step : steps) {
        if (step.startsWith("go:"))
            window->navigateTo(QUrl(step.mid(3)));
        else if (step == "back")
            window->navigateBack();
        else if (step == "forward")
            window->navigateForward();
        else
            documents->noPage = step == "break";
    }
    QStringList shown;
    for (const QUrl& url : window->history())
        shown << url.path().section('/', -1);
    QCOMPARE(shown, history);
    QCOMPARE(window->historyIndex(), index);
    // The view check runs only when there is a current entry and the last step left builds
    // working.
    if (index >= 0 && !documents->noPage) {
        // The index points at the page shown. (Back and forward add a second, empty referrer
        // item to what the view gets, as the empty one is no URL to keep.)
        QCOMPARE(documents->lastView->pageUrls.last().path(), window->history().at(index).path());
    }
}

// Rules the rows trace. A URL without a referrer item gets one from the window's "referrer"
// property, or gets an empty item after its other items when the property is unset. A URL that
// carries a referrer stores it into the property. Sidebar activation makes the activated URL
// itself the referrer, and an action's href clears it.
void tst_MainWindow::referrer_data()
{
    QTest::addColumn<QString>("how"); // "navigate", "sidebar" or "action"
    QTest::addColumn<QString>("before"); // window property before, empty: unset
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("used"); // the URL as finally used
    QTest::addColumn<QString>("after"); // window property after, empty: unset
    QTest::newRow("none anywhere: an empty item after the others")
        << "navigate"
        << ""
        << "/documents?sortBy=lastChanged"
        << "/documents?sortBy=lastChanged&referrer="
        << "";
    QTest::newRow("an item is taken into the property") << "navigate"
                                                        << ""
                                                        << "/documents?referrer=/companies"
                                                        << "/documents?referrer=/companies"
                                                        << "/companies";
    QTest::newRow("the property fills the item") << "navigate"
                                                 << "/companies"
                                                 << "/documents"
                                                 << "/documents?referrer=/companies"
                                                 << "/companies";
    // The property's URL goes in as a single item value, so its '=', '&' and '%' are
    // percent-encoded: "a=1&q=100%25" becomes "a%3D1%26q%3D100%2525".
    QTest::newRow("the property's own query stays one item")
        << "navigate"
        << "/documents?a=1&q=100%25"
        << "/documents"
        << "/documents?referrer=/documents?a%3D1%26q%3D100%2525"
        << "/documents?a=1&q=100%25";
    QTest::newRow("the sidebar entry becomes the referrer")
        << "sidebar"
        << ""
        << "/documents?sortBy=name"
        << "/documents?sortBy=name&referrer=/documents?sortBy%3Dname"
        << "/documents?sortBy=name";
    QTest::newRow("an action clears the referrer") << "action"
                                                   << "/companies"
                                                   << "/documents"
                                                   << "/documents?referrer="
                                                   << "";
}

void tst_MainWindow::referrer()
{
    QFETCH(QString, how);
    QFETCH(QString, before);
    QFETCH(QString, url);
    QFETCH(QString, used);
    QFETCH(QString, after);
    addDescriptor<fake::DocumentsDescriptor>();
    MainWindow* window = makeWindow();
    if (!before.isEmpty())
        window->setProperty("referrer", QUrl(before));
    QSignalSpy navigated(window, &MainWindow::navigated);
    if (how == "sidebar") {
        window->onSidebarUrlActivated(QUrl(url));
    } else if (how == "action") {
        QAction action;
        action.setProperty("href", url);
        // The window reaches the href only through this connection; triggering the action on its
        // own would not navigate.
        connect(&action, &QAction::triggered, window, &MainWindow::onActionTriggered);
        action.trigger();
    } else {
        QVERIFY(window->navigateTo(QUrl(url)));
    }
    // Exactly one navigated signal is expected, and its URL, referrer item included, is the one
    // stored in history.
    QCOMPARE(navigated.count(), 1);
    QCOMPARE(navigated.at(0).at(0).toUrl().toString(), used);
    QCOMPARE(window->history(), QList<QUrl> { navigated.at(0).at(0).toUrl() });
    QCOMPARE(window->property("referrer").toUrl(), after.isEmpty() ? QUrl() : QUrl(after));
}

// Four ways to fail: an invalid URL, a URL no descriptor serves, a descriptor returning no view,
// and a view with no page. None of them may emit navigated or touch history, whose index stays at
// -1.
void tst_MainWindow::failedNavigationsLeaveNoTrace()
{
    auto* documents = addDescriptor<fake::DocumentsDescriptor>();
    // Registered after the documents descriptor, so a non-descriptor is among the objects searched
    // for the unserved URL.
    m_context->registerService(vaj::ui::ViewServiceId, addOwned(new fake::NotADescriptor));
    MainWindow* window = makeWindow();
    QSignalSpy navigated(window, &MainWindow::navigated);
    QVERIFY(!window->navigateTo(QUrl()));
    QVERIFY(!window->navigateTo(QUrl("/nothing/serves/this")));
    documents->nullView = true;
    QVERIFY(!window->navigateTo(QUrl("/documents")));
    documents->nullView = false;
    documents->noPage = true;
    QVERIFY(!window->navigateTo(QUrl("/documents")));
    QCOMPARE(navigated.count(), 0);
    QVERIFY(window->history().isEmpty());
    QCOMPARE(window->historyIndex(), -1);
}

// An app: URL goes to the desktop services handler and counts as success, yet it is no navigation.
// No signal is emitted, the single history entry stays, and the referrer taken from the first URL
// is kept.
void tst_MainWindow::appUrlsGoToTheDesktopServices()
{
    addDescriptor<fake::DocumentsDescriptor>();
    AppUrlHandler handler;
    QDesktopServices::setUrlHandler("app", &handler, "handle");
    MainWindow* window = makeWindow();
    QVERIFY(window->navigateTo(QUrl("/documents?referrer=/companies")));
    QSignalSpy navigated(window, &MainWindow::navigated);
    QVERIFY(window->navigateTo(QUrl("app:updateCheck?alwaysFeedback=true")));
    // Unset before the checks, so a failing comparison does not leave the handler installed for
    // later tests.
    QDesktopServices::unsetUrlHandler("app");
    QCOMPARE(handler.urls, QList<QUrl> { QUrl("app:updateCheck?alwaysFeedback=true") });
    QCOMPARE(navigated.count(), 0);
    QCOMPARE(window->history().size(), 1);
    QCOMPARE(window->property("referrer").toUrl(), QUrl("/companies"));
}

// While the current view comes from an in-place descriptor, a second URL for it goes to that
// view's handler, with the empty referrer item added, instead of building a new view. The page
// stays, but history still gains an entry.
void tst_MainWindow::inPlaceHandling()
{
    auto* documents = addDescriptor<fake::DocumentsDescriptor>();
    auto* companies = addDescriptor<fake::CompaniesDescriptor>();
    documents->inPlace = true;
    MainWindow* window = makeWindow();
    QVERIFY(window->navigateTo(QUrl("/documents?query=a")));
    QWidget* page = window->currentPage();
    QVERIFY(window->navigateTo(QUrl("/documents?query=b")));
    QCOMPARE(documents->created, 1);
    auto* view = qobject_cast<fake::InPlaceView*>(documents->lastView.data());
    QCOMPARE(view->handled, QList<QUrl> { QUrl("/documents?query=b&referrer=") });
    QCOMPARE(window->currentPage(), page);
    QCOMPARE(window->history().size(), 2);
    // Another descriptor in between: the next documents URL builds a new view.
    QVERIFY(window->navigateTo(QUrl("/companies")));
    QVERIFY(window->navigateTo(QUrl("/documents?query=c")));
    QCOMPARE(companies->created, 1);
    // Two document builds in all, because the companies view in between ended the in-place run.
    QCOMPARE(documents->created, 2);
}

// Navigating away releases the previous view and its page through deleteLater, hence the flush
// before checking. A SelfDescribingView is its own descriptor and view, so it is shown directly.
// It must outlive the window and stay registered exactly once.
void tst_MainWindow::viewsAreReleasedButSelfDescribingOnesKept()
{
    auto* documents = addDescriptor<fake::DocumentsDescriptor>();
    auto* account = addDescriptor<fake::SelfDescribingView>();
    MainWindow* window = makeWindow();
    QVERIFY(window->navigateTo(QUrl("/documents")));
    QPointer<fake::View> first = documents->lastView;
    QPointer<QWidget> firstPage = window->currentPage();
    QVERIFY(window->navigateTo(QUrl("/account")));
    QCOMPARE(window->currentView(), account);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QVERIFY(firstPage.isNull());
    QVERIFY(window->navigateTo(QUrl("/documents")));
    // With onClose set to exit on the window itself, close goes through without asking or
    // quitting, as closePolicy's property row shows, and the window then deletes itself.
    window->setProperty("onClose", "exit");
    QVERIFY(window->navigateTo(QUrl("/account")));
    QVERIFY(window->close());
    QTRY_VERIFY(m_window.isNull());
    QVERIFY(!QPointer<QObject>(account).isNull());
    QCOMPARE(m_registry->services(vaj::ui::ViewServiceId).count(account), 1);
}

// Deleting a window without closing it must still hand its current view to deferred deletion.
void tst_MainWindow::aWindowDestroyedUnclosedReleasesItsView()
{
    auto* documents = addDescriptor<fake::DocumentsDescriptor>();
    MainWindow* window = makeWindow();
    QVERIFY(window->navigateTo(QUrl("/documents")));
    QPointer<fake::View> view = documents->lastView;
    delete window;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(view.isNull());
}

// Alt+Left and Alt+Right go back and forward from a widget inside a child dialog. The mouse back
// and forward buttons do so even on a widget unrelated to the window.
void tst_MainWindow::backAndForwardFromAnyWidget()
{
    addDescriptor<fake::DocumentsDescriptor>();
    MainWindow* window = makeWindow();
    window->navigateTo(QUrl("/documents/a"));
    window->navigateTo(QUrl("/documents/b"));
    QDialog dialog(window);
    QLineEdit* edit = new QLineEdit(&dialog);
    QTest::keyClick(edit, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(window->historyIndex(), 0);
    QTest::keyClick(edit, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(window->historyIndex(), 1);
    QWidget unrelated;
    QTest::mousePress(&unrelated, Qt::XButton1);
    QCOMPARE(window->historyIndex(), 0);
    QTest::mousePress(&unrelated, Qt::XButton2);
    QCOMPARE(window->historyIndex(), 1);
    // Plain arrows stay with the widget.
    edit->setText("ab");
    edit->setCursorPosition(2);
    // Left without Alt moves the cursor from 2 to 1 and leaves the history index at 1.
    QTest::keyClick(edit, Qt::Key_Left);
    QCOMPARE(edit->cursorPosition(), 1);
    QCOMPARE(window->historyIndex(), 1);
}

// The start URL is opened only once a descriptor serves it. Registering one later schedules the
// navigation through the event loop, so the view is not built inside registerService but shortly
// after.
void tst_MainWindow::startPageWaitsForItsDescriptor()
{
    addDescriptor<fake::CompaniesDescriptor>();
    MainWindow* window = makeWindow();
    QCOMPARE(window->startUrl(), QUrl("/documents?sortBy=lastChanged"));
    QCoreApplication::processEvents();
    QVERIFY(window->history().isEmpty());
    auto* documents = addDescriptor<fake::DocumentsDescriptor>();
    // Queued: nothing happens inside the registration.
    QCOMPARE(documents->created, 0);
    QTRY_COMPARE(documents->created, 1);
    // The start page also gets the empty referrer item appended.
    QCOMPARE(window->history(), QList<QUrl> { QUrl("/documents?sortBy=lastChanged&referrer=") });
    QCOMPARE(window->historyIndex(), 0);
}

// Even when a request is queued right after construction, the start page is navigated first. Index
// 0 holds /documents, and the requested /documents/7 follows at index 1.
void tst_MainWindow::startPageComesBeforeAQueuedRequest()
{
    addDescriptor<fake::DocumentsDescriptor>();
    MainWindow* window = makeWindow();
    // As the navigator asks a window it has just made.
    QMetaObject::invokeMethod(window, "navigateTo", Qt::QueuedConnection, Q_ARG(QUrl, QUrl("/documents/7")));
    QVERIFY(window->history().isEmpty());
    QTRY_COMPARE(window->history().size(), 2);
    QCOMPARE(window->history().at(0).path(), QStringLiteral("/documents"));
    QCOMPARE(window->history().at(1).path(), QStringLiteral("/documents/7"));
    QCOMPARE(window->historyIndex(), 1);
}

// Needs a test platform whose primary screen is 800 by 600. Eighty percent of that is 640 by 480,
// and centring gives ((800 - 640) / 2, (600 - 480) / 2) = (80, 60). On a first start the sidebar
// shows and the details pane stays hidden.
void tst_MainWindow::firstStartIsCentredAtEightyPercent()
{
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 800, 600));
    MainWindow* window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->size(), QSize(640, 480));
    QCOMPARE(window->pos(), QPoint(80, 60));
    QVERIFY(window->sidebarTree()->isVisible());
    QCOMPARE(window->windowTitle(), QCoreApplication::applicationName());
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    // The window's own bar sits in the header, above the logo row.
    QMenuBar* bar = window->headerMenuBar();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->parentWidget()->objectName(), QStringLiteral("headerContainer"));
    QVERIFY(!window->findChild<QWidget*>("details")->isVisible());
}

// The splitter's sidebar handle carries a marker beside the selected sidebar entry; with nothing
// selected, the marker is an invalid rectangle.
void tst_MainWindow::sidebarHandlePointsAtTheSelectedEntry()
{
    addDescriptor<fake::DocumentsDescriptor>();
    MainWindow* window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTreeWidget* tree = window->sidebarTree();
    auto* documents = new QTreeWidgetItem(tree, QStringList { "Documents" });
    auto* companies = new QTreeWidgetItem(tree, QStringList { "Companies" });
    auto* handle = window->findChild<vaj::ui::SidebarSplitter*>("splitter")->sidebarHandle();
    QVERIFY(handle);
    QCOMPARE(handle->cursor().shape(), Qt::ArrowCursor);
    window->onSidebarUrlActivated(QUrl("/documents"));
    QVERIFY(!handle->marker().isValid()); // nothing selected yet
    tree->setCurrentItem(companies);
    QRect expected = tree->visualItemRect(companies);
    // The expected marker is the item's rectangle moved right by its own left edge and down by 25.
    expected.translate(expected.left(), 25);
    QCOMPARE(handle->marker(), expected);
    tree->setCurrentItem(documents);
    // Documents sits above Companies, so selecting it moves the marker up.
    QVERIFY(handle->marker().top() < expected.top());
}

// Closing with RunInBackground, not remembered, asks once and closes the window. The window's
// state goes into the roaming settings, and the next window restores the same geometry and
// splitter state.
void tst_MainWindow::stateAndSplitterSurviveTheNextStart()
{
    MainWindow* window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->setGeometry(30, 40, 700, 500);
    auto* splitter = window->findChild<QSplitter*>("splitter");
    // Shows the details pane so the splitter holds three visible panes whose sizes get saved.
    window->findChild<QWidget*>("details")->show();
    splitter->setSizes({ 225, 140, 335 });
    const QByteArray splitterState = splitter->saveState();
    m_answer = { MainWindow::CloseAnswer::RunInBackground, false };
    QVERIFY(window->close());
    QCOMPARE(m_asked, 1);
    QTRY_VERIFY(m_window.isNull());

    auto s = settings();
    QCOMPARE(s->value("isMaximized").toBool(), false);
    // The geometry of the screen the window was on is stored as well; here that is the single 800
    // by 600 screen.
    QCOMPARE(s->value("screenGeometry").toRect(), QRect(0, 0, 800, 600));
    QCOMPARE(s->value("splitterState").toByteArray(), splitterState);

    window = makeWindow();
    QCOMPARE(window->geometry(), QRect(30, 40, 700, 500));
    QCOMPARE(window->findChild<QSplitter*>("splitter")->saveState(), splitterState);
}

// The stored screen lies at x = 3000, which the 800 by 600 test screen does not cover. The
// maximised window is therefore placed at (0, 0) and ends up on the primary screen.
void tst_MainWindow::maximisedOnAMissingScreenLandsOnAnAvailableOne()
{
    auto s = settings();
    s->setValue("isMaximized", true);
    s->setValue("screenGeometry", QRect(3000, 100, 1920, 1080));
    s->sync();
    MainWindow* window = makeWindow();
    QVERIFY(window->windowState().testFlag(Qt::WindowMaximized));
    QCOMPARE(window->pos(), QPoint(0, 0));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(QGuiApplication::primaryScreen()->geometry().intersects(window->frameGeometry()));
}

// The window reads sidebar/visible at start. The View menu's checkable action shows that value and
// flips it, and the new value is written back to the settings.
void tst_MainWindow::sidebarVisibilityIsKept()
{
    auto s = settings();
    s->setValue("sidebar/visible", false);
    s->sync();
    MainWindow* window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QAction* toggle = nullptr;
    // The last checkable action in the View menu is taken as the sidebar toggle.
    for (QAction* action : window->findChild<QMenu*>(vaj::ui::ViewMenuName)->actions())
        if (action->isCheckable())
            toggle = action;
    QVERIFY(toggle);
    QVERIFY(!toggle->isChecked());
    QVERIFY(!window->sidebarTree()->isVisible());
    toggle->trigger();
    QVERIFY(window->sidebarTree()->isVisible());
    // Syncs before reading so that the value the window wrote is seen.
    s->sync();
    QCOMPARE(s->value("sidebar/visible").toBool(), true);
}

// Select-all on focus happens only when the setting is true; unset and false both leave no
// selection.
void tst_MainWindow::searchBoxSelectsAllOnFocusWhenSet_data()
{
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<QString>("selected");
    QTest::newRow("unset") << QVariant() << "";
    QTest::newRow("false") << QVariant(false) << "";
    QTest::newRow("true") << QVariant(true) << "find me";
}

void tst_MainWindow::searchBoxSelectsAllOnFocusWhenSet()
{
    QFETCH(QVariant, setting);
    QFETCH(QString, selected);
    // An invalid QVariant means the key is left out rather than stored.
    if (setting.isValid()) {
        auto s = settings();
        s->setValue("searchQuery/selectText/onFocus", setting);
        s->sync();
    }
    MainWindow* window = makeWindow();
    auto* edit = window->findChild<QLineEdit*>("searchQueryEdit");
    edit->setText("find me");
    edit->deselect();
    // The focus-in event is sent directly, so no shown window or real focus is needed.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(edit, &focusIn);
    QCOMPARE(edit->selectedText(), selected);
}

// Contributed entries come first in the named menu. In File and View the window's own items follow
// after a separator. Help holds only contributed entries. An unknown menu id yields no menu, so
// the entries stay unplaced.
void tst_MainWindow::menuPlacement_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("texts"); // the menu's action texts, separators as "-"
    QTest::newRow("file") << "vaj.ui.main.file" << QStringList { "one", "two", "-", "Close", "Exit" };
    QTest::newRow("view") << "vaj.ui.main.view" << QStringList { "one", "two", "-", "Sidebar" };
    QTest::newRow("help") << "vaj.ui.main.help" << QStringList { "one", "two" };
    QTest::newRow("unknown menu") << "vaj.ui.main.nothing" << QStringList {};
}

void tst_MainWindow::menuPlacement()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, texts);
    // One entry before the window exists, one after: both arrive, in registration order.
    auto entry = [&](const QString& text) {
        auto* action = new QAction(text, &m_owner);
        action->setProperty("location", "menu:" + menu);
        m_context->registerService(vaj::ui::MenuEntryServiceId, action);
        return action;
    };
    QAction* one = entry("one");
    MainWindow* window = makeWindow();
    QAction* two = entry("two");
    // Not an action, and not a menu location: both ignored.
    auto* notAnAction = new QObject(&m_owner);
    notAnAction->setProperty("location", "menu:" + menu);
    m_context->registerService(vaj::ui::MenuEntryServiceId, notAnAction);
    auto* wrongScheme = new QAction("wrong", &m_owner);
    wrongScheme->setProperty("location", "view:" + menu);
    m_context->registerService(vaj::ui::MenuEntryServiceId, wrongScheme);

    QStringList shown;
    // Looked up by object name, so each menu's object name must be its location id.
    if (auto* target = window->headerMenuBar()->findChild<QMenu*>(menu)) {
        for (QAction* action : target->actions())
            shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    QCOMPARE(shown, texts);
    // A placed entry is added to a menu widget, so associatedWidgets is empty only when the row
    // expects no menu.
    QCOMPARE(one->associatedWidgets().isEmpty(), texts.isEmpty());
    QCOMPARE(two->associatedWidgets().isEmpty(), texts.isEmpty());
    QVERIFY(wrongScheme->associatedWidgets().isEmpty());
}

// A menu entry with an href navigates on trigger, and its location may be a QUrl as well as a
// string. As with other actions, the referrer property is cleared, which leaves an empty referrer
// item.
void tst_MainWindow::menuEntryWithHrefNavigates()
{
    auto* documents = addDescriptor<fake::DocumentsDescriptor>();
    MainWindow* window = makeWindow();
    window->setProperty("referrer", QUrl("/companies"));
    auto* action = new QAction("Documents", &m_owner);
    action->setProperty("location", QUrl("menu:vaj.ui.main.help"));
    action->setProperty("href", "/documents/x");
    m_context->registerService(vaj::ui::MenuEntryServiceId, action);
    action->trigger();
    QCOMPARE(documents->created, 1);
    QCOMPARE(window->history(), QList<QUrl> { QUrl("/documents/x?referrer=") });
}

// A developer menu provider found through its interface: it names a submenu and supplies the
// actions to put in it.
class DeveloperTools : public QObject, public vaj::debug::DeveloperMenuProvider
{
    Q_OBJECT
    Q_INTERFACES(vaj::debug::DeveloperMenuProvider)
public:
    QString getName() override { return QStringLiteral("Sync"); }
    QSet<QAction*> getActions() override { return { &reset }; }
    // The action the provider hands out; it lives exactly as long as the provider object.
    QAction reset { QStringLiteral("Reset") };
};

// The Development menu appears only once a provider or debug action exists, and it sits before
// Help. Its first action is a submenu titled with the provider's name and holding the provider's
// actions. The debug action follows and, since it has an href, navigates.
void tst_MainWindow::developerMenu()
{
    addDescriptor<fake::DocumentsDescriptor>();
    MainWindow* window = makeWindow();
    QVERIFY(!window->headerMenuBar()->findChild<QMenu*>(vaj::ui::DeveloperMenuName));
    // The window takes up providers and actions registered after it as well as before it.
    DeveloperTools tools;
    m_context->registerService("vaj.debug.DeveloperMenuProvider", &tools);
    QAction debug("Open documents");
    debug.setProperty("href", "/documents/debug");
    m_context->registerService(vaj::ui::DebugActionServiceId, &debug);

    QStringList bar;
    for (QAction* action : window->headerMenuBar()->actions())
        bar << action->text();
    QCOMPARE(bar, (QStringList { "vaj", "View", "Development", "Help" }));
    auto* developer = window->headerMenuBar()->findChild<QMenu*>(vaj::ui::DeveloperMenuName);
    QCOMPARE(developer->actions().size(), 2);
    QCOMPARE(developer->actions().at(0)->menu()->title(), QStringLiteral("Sync"));
    QCOMPARE(developer->actions().at(0)->menu()->actions(), QList<QAction*> { &tools.reset });
    debug.trigger();
    QCOMPARE(window->history().size(), 1);

    // Deletes the window while the registrations stay; m_window turns null, and the next window is
    // built against the same registry.
    delete window; // a window made later finds them registered
    MainWindow* second = makeWindow();
    auto* again = second->headerMenuBar()->findChild<QMenu*>(vaj::ui::DeveloperMenuName);
    QVERIFY(again);
    QCOMPARE(again->actions().size(), 2);
}

// Rules the rows trace. With a tray and no stored choice, closing asks: Exit quits,
// RunInBackground closes only the window, and Cancel keeps it. With always set, the first two are
// stored as "exit" or "tray", but Cancel never is. A stored choice is obeyed without asking unless
// Control is held. File → Close and the onClose property close without asking or quitting. Without
// a tray, closing quits at once whatever is stored, and Control is ignored.
void tst_MainWindow::closePolicy_data()
{
    QTest::addColumn<QString>("how"); // "close", "menu" (File → Close) or "property" ("onClose" = "exit")
    QTest::addColumn<bool>("tray");
    QTest::addColumn<bool>("control");
    QTest::addColumn<QString>("onClose"); // the setting before
    QTest::addColumn<int>("answer"); // the question's answer, when asked
    QTest::addColumn<bool>("always");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("quit");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("stored"); // the setting after

    const int exit = int(MainWindow::CloseAnswer::Exit);
    const int background = int(MainWindow::CloseAnswer::RunInBackground);
    const int cancel = int(MainWindow::CloseAnswer::Cancel);
    QTest::newRow("unset asks, exit")
        << "close" << true << false << "" << exit << false << true << true << true << "";
    QTest::newRow("unset asks, exit always")
        << "close" << true << false << "" << exit << true << true << true << true << "exit";
    QTest::newRow("unset asks, background always")
        << "close" << true << false << "" << background << true << true << false << true << "tray";
    QTest::newRow("unset asks, cancel")
        << "close" << true << false << "" << cancel << true << true << false << false << "";
    // Quitting does not close the window by itself: with the quit hook only counting, the window
    // is still there afterwards.
    QTest::newRow("exit quits, window stays")
        << "close" << true << false << "exit" << cancel << false << false << true << false << "exit";
    QTest::newRow("tray closes only")
        << "close" << true << false << "tray" << cancel << false << false << false << true << "tray";
    QTest::newRow("control asks despite exit")
        << "close" << true << true << "exit" << background << false << true << false << true << "exit";
    QTest::newRow("control asks despite tray")
        << "close" << true << true << "tray" << cancel << false << true << false << false << "tray";
    QTest::newRow("file close never asks")
        << "menu" << true << true << "exit" << cancel << false << false << false << true << "exit";
    QTest::newRow("onClose property never asks")
        << "property" << true << false << "" << cancel << false << false << false << true << "";
    QTest::newRow("no tray: closing exits")
        << "close" << false << false << "" << cancel << false << false << true << false << "";
    QTest::newRow("no tray: tray setting not obeyed")
        << "close" << false << true << "tray" << cancel << false << false << true << false << "tray";
}

void tst_MainWindow::closePolicy()
{
    QFETCH(QString, how);
    QFETCH(bool, tray);
    QFETCH(bool, control);
    QFETCH(QString, onClose);
    QFETCH(int, answer);
    QFETCH(bool, always);
    QFETCH(bool, asked);
    QFETCH(bool, quit);
    QFETCH(bool, closed);
    QFETCH(QString, stored);
    if (!onClose.isEmpty()) {
        auto s = settings();
        s->setValue("onClose", onClose);
        s->sync();
    }
    m_tray = tray;
    m_control = control;
    // The hook returns this pair whenever the window asks.
    m_answer = { MainWindow::CloseAnswer(answer), always };
    MainWindow* window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (how == "menu") {
        // The File menu's Close action, found by its object name.
        window->findChild<QAction*>("file.close")->trigger();
    } else {
        if (how == "property")
            window->setProperty("onClose", "exit");
        window->close();
    }
    QCOMPARE(m_asked, asked ? 1 : 0);
    QCOMPARE(m_quits, quit ? 1 : 0);
    // A closed window deletes itself through deferred deletion, so the queue is flushed before
    // checking.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_window.isNull(), closed);
    auto s = settings();
    s->sync();
    QCOMPARE(s->value("onClose").toString(), stored);
    // The state is saved whatever the answer.
    QVERIFY(s->contains("geometry"));
}

// The message is HTML-escaped before the <br>, and the label gets the error class for style
// sheets. Activating its link never reaches the app: handler, even when the link text is app:quit.
void tst_MainWindow::errorViewEscapesAndNeverRunsAppUrls()
{
    addDescriptor<fake::DocumentsDescriptor>();
    AppUrlHandler handler;
    QDesktopServices::setUrlHandler("app", &handler, "handle");
    MainWindow* window = makeWindow();
    window->displayErrorView("<b>bad</b> & worse", QUrl("app:quit"));
    auto* label = qobject_cast<QLabel*>(window->currentPage());
    QVERIFY(label);
    QVERIFY(label->text().startsWith("&lt;b&gt;bad&lt;/b&gt; &amp; worse<br>"));
    QCOMPARE(label->property("class").toString(), QStringLiteral("error"));
    emit label->linkActivated("app:quit");
    QDesktopServices::unsetUrlHandler("app");
    QVERIFY(handler.urls.isEmpty());

    // With no message a default text is shown, and the URL placed in the link's href is escaped so
    // its quote cannot close the attribute.
    window->displayErrorView(QString(), QUrl("/documents?a=\"><script>"));
    label = qobject_cast<QLabel*>(window->currentPage());
    QVERIFY(label->text().startsWith("Could not load view<br><a href=\""));
    QVERIFY(!label->text().contains("\"><script>"));
    // Even with an empty link text, activating leaves one history entry, and only the /documents
    // URL given above can produce it.
    emit label->linkActivated(QString());
    QCOMPARE(window->history().size(), 1);
}

// Runs every slot above as its own test function, with data rows wherever a matching _data slot
// exists.
QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
