/*
 * Tests ContextMenu as the owner of the main window, which is created only on demand. The menu
 * makes the window at start unless "/Minimized" is an argument, and later on selected(),
 * navigateTo() or its Open entry. The welcome tests gate the first window on the "done" roaming
 * setting, a registered WelcomeExperience service and the context's pluginsLoaded signal. init
 * clears the roaming settings so each test starts as a first start, and cleanup deletes the menu
 * and flushes deferred deletions before it drops the context and registry.
 */
#include "fakeviews.h"
#include "plugins/vaj.ui.main/contextmenu.h"
#include "plugins/vaj.ui.main/mainwindow.h"
#include "vaj/host/plugincontextimpl.h"
#include "vaj/host/serviceregistry.h"
#include "vaj/ui/contributions.h"
#include "vaj/ui/sidebarcontribution.h"
#include "vaj/ui/welcomeexperience.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using vaj::ui::ContextMenu;
using vaj::ui::MainWindow;

class Welcome : public QObject, public vaj::ui::WelcomeExperience
{
    Q_OBJECT
    Q_INTERFACES(vaj::ui::WelcomeExperience)
public:
    void show() override { ++shown; }
    QObject* asQObject() override { return this; }
    int shown = 0;
Q_SIGNALS:
    void done();
};

// A single sidebar contribution with no children whose URL, "/documents", matches the documents
// view's route.
class SidebarEntry : public QObject, public vaj::ui::SideBarContribution
{
    Q_OBJECT
    Q_INTERFACES(vaj::ui::SideBarContribution)
public:
    QString text() override { return QStringLiteral("Documents"); }
    qint16 order() override { return 1; }
    QIcon icon() override { return QIcon(); }
    QString tooltip() override { return QString(); }
    QUrl url() override { return QUrl("/documents"); }
    QObject* asQObject() override { return this; }
    QList<vaj::ui::SideBarContribution*> children() override { return {}; }
};

class tst_ContextMenu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void welcomeGate_data();
    void welcomeGate();
    void navigateToBeforeTheWindowExists();
    void navigateBackWithoutAWindowMakesNone();
    void selectedRestoresAMinimisedWindow();
    void populate_data();
    void populate();
    void destructionClosesTheWindowWithoutAsking();
    void sidebarIsWired();

private:
    // Keeps the menu in the guarded m_menu, so cleanup can delete it whether or not a test already
    // has.
    ContextMenu* makeMenu(const QStringList& arguments = {})
    {
        m_menu = new ContextMenu(m_context, nullptr, arguments);
        return m_menu;
    }

    QObject m_root;
    QObject m_owner;
    QSharedPointer<vaj::detail::ServiceRegistry> m_registry;
    QSharedPointer<vaj::detail::PluginContextImpl> m_context;
    // Becomes null once the menu is destroyed, which turns cleanup's delete into a no-op.
    QPointer<ContextMenu> m_menu;
};

void tst_ContextMenu::initTestCase()
{
    // The application identity is fixed once, before init opens any roaming settings.
    QCoreApplication::setOrganizationName(QStringLiteral("vajtest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_contextmenu"));
}

void tst_ContextMenu::init()
{
    m_registry.reset(new vaj::detail::ServiceRegistry);
    m_context.reset(new vaj::detail::PluginContextImpl(
        m_registry, &m_root, QStringLiteral("/opt/vaj/plugins/vaj.ui.main")));
    // Clears both the welcome plugin's settings and the ones opened without a name, which
    // destructionClosesTheWindowWithoutAsking writes to. This keeps "done" and "onClose" from
    // carrying over between tests; sync() makes the cleared state stick.
    for (const char* name : { "vaj.ui.welcome", static_cast<const char*>(nullptr) }) {
        auto settings = m_context->roamingSettings(name);
        settings->clear();
        settings->sync();
    }
}

void tst_ContextMenu::cleanup()
{
    delete m_menu;
    // Objects scheduled for deferred deletion are destroyed here, while the context and registry
    // they may use still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qDeleteAll(m_owner.children());
    m_context.reset();
    m_registry.reset();
}

void tst_ContextMenu::welcomeGate_data()
{
    QTest::addColumn<bool>("done");
    QTest::addColumn<bool>("welcomeService");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("shownAtOnce");
    QTest::addColumn<bool>("wizardShown");
    QTest::addColumn<bool>("shownAtTheEnd");

    const QStringList none;
    const QStringList minimized { "vaj", "/Minimized" };
    const QStringList lower { "vaj", "/minimized" };
    // A start where the welcome is already done shows the window at once. With "/Minimized" no
    // window ever appears.
    QTest::newRow("later start") << true << false << none << true << false << true;
    QTest::newRow("later start, minimised") << true << false << minimized << false << false << false;
    QTest::newRow("first start: window after the wizard") << false << true << none << false << true << true;
    // The lower-case "/minimized" also keeps the window hidden, so the argument is matched without
    // regard to case.
    QTest::newRow("first start, minimised in any case") << false << true << lower << false << true << false;
    // When the welcome is not done and no wizard is registered, the window waits for
    // pluginsLoaded.
    QTest::newRow("no wizard: window once all is loaded") << false << false << none << false << false << true;
    QTest::newRow("no wizard, minimised") << false << false << minimized << false << false << false;
    QTest::newRow("\"/Minimized\" only as a whole argument")
        << true << false << QStringList { "vaj", "/MinimizedX" } << true << false << true;
}

void tst_ContextMenu::welcomeGate()
{
    QFETCH(bool, done);
    QFETCH(bool, welcomeService);
    QFETCH(QStringList, arguments);
    QFETCH(bool, shownAtOnce);
    QFETCH(bool, wizardShown);
    QFETCH(bool, shownAtTheEnd);

    // Written before the menu is built, because the gate is decided from this value in the
    // constructor.
    m_context->roamingSettings("vaj.ui.welcome")->setValue("done", done);
    Welcome* welcome = nullptr;
    if (welcomeService) {
        welcome = new Welcome;
        welcome->setParent(&m_owner);
        // Registered before makeMenu so that the menu can find and show the wizard when it is
        // built.
        m_context->registerService("vaj.ui.WelcomeExperience", welcome);
    }
    ContextMenu* menu = makeMenu(arguments);
    QCOMPARE(menu->mainWindow() && menu->mainWindow()->isVisible(), shownAtOnce);
    QCOMPARE(welcome && welcome->shown == 1, wizardShown);

    // Emitted in every row. When a wizard is present, the window must still not exist until the
    // wizard reports done.
    emit m_context->pluginsLoaded();
    if (welcome) {
        QVERIFY(!menu->mainWindow());
        // Marks the welcome as done before emitting done(), in the order a real wizard would.
        m_context->roamingSettings("vaj.ui.welcome")->setValue("done", true);
        emit welcome->done();
    }
    QCOMPARE(menu->mainWindow() && menu->mainWindow()->isVisible(), shownAtTheEnd);
}

void tst_ContextMenu::navigateToBeforeTheWindowExists()
{
    // Registered in this order; the start page comes from the documents view, as the
    // sortBy=lastChanged entry at the start of the history shows.
    auto* documents = new fake::DocumentsDescriptor;
    documents->setParent(&m_owner);
    m_context->registerService(vaj::ui::ViewServiceId, documents);
    auto* companies = new fake::CompaniesDescriptor;
    companies->setParent(&m_owner);
    m_context->registerService(vaj::ui::ViewServiceId, companies);
    ContextMenu* menu = makeMenu({ "vaj", "/Minimized" });
    QVERIFY(!menu->mainWindow());
    QSignalSpy navigated(menu, &ContextMenu::navigated);

    // Even though the menu was started minimised, a navigation request creates the window and
    // shows it.
    menu->navigateTo(QUrl("/companies?referrer=/companies"));
    QVERIFY(menu->mainWindow());
    QVERIFY(menu->mainWindow()->isVisible());
    // The navigations are queued: nothing is built yet.
    QVERIFY(menu->mainWindow()->history().isEmpty());
    menu->navigateTo(QUrl("/documents?query=a&referrer=/documents"));
    // QTRY is used because the pages are built from the event loop. The three entries are the
    // start page plus the two requests, in the order they were requested.
    QTRY_COMPARE(menu->mainWindow()->history().size(), 3);
    const QList<QUrl> history = menu->mainWindow()->history();
    QVERIFY(MainWindow::routeMatches("/documents", history.at(0)));
    QVERIFY(history.at(0).toString().contains("sortBy=lastChanged"));
    QCOMPARE(history.at(1), QUrl("/companies?referrer=/companies"));
    QCOMPARE(history.at(2), QUrl("/documents?query=a&referrer=/documents"));
    QCOMPARE(navigated.count(), 3);

    // Stepping back moves from the last entry, index 2, to index 1.
    menu->navigateBack();
    QCOMPARE(menu->mainWindow()->historyIndex(), 1);
}

void tst_ContextMenu::navigateBackWithoutAWindowMakesNone()
{
    ContextMenu* menu = makeMenu({ "vaj", "/Minimized" });
    // Unlike navigateTo(), going back creates no window when there is none.
    menu->navigateBack();
    QVERIFY(!menu->mainWindow());
}

void tst_ContextMenu::selectedRestoresAMinimisedWindow()
{
    ContextMenu* menu = makeMenu({ "vaj", "/Minimized" });
    menu->selected();
    QPointer<MainWindow> window = menu->mainWindow();
    QVERIFY(window && window->isVisible());
    // The window is minimised by hand to check that selected() restores the same window instead of
    // making a new one.
    window->setWindowState(Qt::WindowMinimized);
    menu->selected();
    QCOMPARE(menu->mainWindow(), window.data());
    QVERIFY(!window->windowState().testFlag(Qt::WindowMinimized));
    QVERIFY(window->isVisible());

    // A destroyed window is forgotten; the next request makes a new one.
    delete window;
    // The menu tracks its window through a guarded pointer, so a deleted window reads as none.
    QVERIFY(!menu->mainWindow());
    menu->selected();
    QVERIFY(menu->mainWindow());
}

void tst_ContextMenu::populate_data()
{
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("firstInSubMenu");
    QTest::addColumn<QStringList>("entries");

    // "Open" is inserted directly before the top-level action named "first"; without such an
    // action it is appended at the end.
    QTest::newRow("before \"first\"") << true << false << QStringList { "a", "Open", "first", "z", "sub" };
    QTest::newRow("appended") << false << false << QStringList { "a", "z", "sub", "Open" };
    // Only the top-level actions are searched, so an action named "first" inside a sub-menu leaves
    // "Open" at the end.
    QTest::newRow("\"first\" in a sub-menu does not count")
        << false << true << QStringList { "a", "z", "sub", "Open" };
}

void tst_ContextMenu::populate()
{
    QFETCH(bool, first);
    QFETCH(bool, firstInSubMenu);
    QFETCH(QStringList, entries);

    QMenu menu;
    menu.addAction("a");
    if (first)
        menu.addAction("first")->setObjectName("first");
    menu.addAction("z");
    QMenu* sub = menu.addMenu("sub");
    if (firstInSubMenu)
        sub->addAction("first")->setObjectName("first");

    ContextMenu* contextMenu = makeMenu({ "vaj", "/Minimized" });
    contextMenu->populate(&menu);
    QStringList texts;
    for (QAction* action : menu.actions())
        texts.append(action->text());
    QCOMPARE(texts, entries);

    // The positions in entries match menu.actions(), because texts was built from that list and
    // compared equal.
    QAction* open = menu.actions().at(entries.indexOf("Open"));
    open->trigger();
    QVERIFY(contextMenu->mainWindow() && contextMenu->mainWindow()->isVisible());
}

void tst_ContextMenu::destructionClosesTheWindowWithoutAsking()
{
    // With "ask", an ordinary close would put the exit-or-background question, which the hooks
    // below count.
    m_context->roamingSettings()->setValue("onClose", "ask");
    ContextMenu* menu = makeMenu({ "vaj", "/Minimized" });
    menu->selected();
    QPointer<MainWindow> window = menu->mainWindow();
    MainWindow::CloseHooks hooks;
    int asked = 0;
    // A tray that is available and Control not held are the conditions for asking; if asked
    // anyway, the hook answers with a default CloseQuestionResult.
    hooks.trayAvailable = [] { return true; };
    hooks.controlHeld = [] { return false; };
    hooks.askExitOrBackground = [&asked] {
        ++asked;
        return MainWindow::CloseQuestionResult {};
    };
    window->setCloseHooks(hooks);
    // Deleting through m_menu clears the guarded pointer, so cleanup's later delete does nothing.
    delete m_menu;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The window is gone once deferred deletions have run, and the question was never put.
    QVERIFY(window.isNull());
    QCOMPARE(asked, 0);
}

void tst_ContextMenu::sidebarIsWired()
{
    auto* documents = new fake::DocumentsDescriptor;
    documents->setParent(&m_owner);
    m_context->registerService(vaj::ui::ViewServiceId, documents);
    auto* entry = new SidebarEntry;
    entry->setParent(&m_owner);
    m_context->registerService("vaj.ui.SideBarContribution", entry);
    ContextMenu* menu = makeMenu({ "vaj", "/Minimized" });
    menu->selected();
    QTreeWidget* tree = menu->mainWindow()->sidebarTree();
    QCOMPARE(tree->topLevelItemCount(), 1);
    // The start page has no referrer: its path selects the documents entry.
    QTRY_COMPARE(menu->mainWindow()->history().size(), 1);
    QVERIFY(tree->topLevelItem(0)->isSelected());
    // The page shown decides, wherever the navigation came from.
    tree->clearSelection();
    // The referrer points elsewhere, yet the entry is selected because the shown page's path is
    // /documents.
    QVERIFY(menu->mainWindow()->navigateTo(QUrl("/documents?query=x&referrer=/elsewhere")));
    QVERIFY(tree->topLevelItem(0)->isSelected());
    tree->clearSelection();
    emit tree->itemClicked(tree->topLevelItem(0), 0);
    QVERIFY(tree->topLevelItem(0)->isSelected());
    // A click navigates to the entry's URL with its own path as the referrer.
    QCOMPARE(menu->mainWindow()->history().last(), QUrl("/documents?referrer=/documents"));
}

QTEST_MAIN(tst_ContextMenu)
#include "tst_contextmenu.moc"
