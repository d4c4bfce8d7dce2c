/*
 * Builds the main window from its form and drives navigation. A URL is matched against the routes
 * of the registered view descriptors; the matching descriptor creates a view, and the optional
 * interfaces of that view (search, suggestions, sorting, progress, model or custom page,
 * selection) decide which form controls it uses. Service tracking adds menu entries, developer
 * actions and the start page as those services appear. Visited pages form a back/forward list with
 * an index into it. Geometry, sidebar visibility and the close policy live in the roaming
 * settings, and closing goes through replaceable hooks that choose between quitting, running in
 * the tray and asking.
 */
#include "mainwindow.h"

#include "edithistoryadapter.h"
#include "mainwindowform.h"
#include "owntext.h"
#include "platform/notifications/notifications.h"
#include "progressnotificationwidget.h"
#include "sidebarsplitter.h"
#include "taskbarprogressadapter.h"
#include "vaj/core/services.h"
#include "vaj/debug/developermenuprovider.h"
#include "vaj/ui/contributions.h"
#include "vaj/ui/customview.h"
#include "vaj/ui/detailview.h"
#include "vaj/ui/inplacenavigationurlhandler.h"
#include "vaj/ui/modelprovider.h"
#include "vaj/ui/modelview.h"
#include "vaj/ui/modelviewcustomizer.h"
#include "vaj/ui/progressprovider.h"
#include "vaj/ui/searchhandler.h"
#include "vaj/ui/selectionaware.h"
#include "vaj/ui/selectionprovider.h"
#include "vaj/ui/sortableview.h"
#include "vaj/ui/suggestionhandler.h"
#include "vaj/ui/view.h"
#include "vaj/ui/viewdescriptor.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaClassInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrlQuery>
#include <QVBoxLayout>

// Resources of a static library are registered only when something refers to them.
static void initMainWindowResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, hence this free function outside vaj::ui.
    Q_INIT_RESOURCE(mainwindow);
}

namespace vaj::ui {

namespace {

// The query item and the window property share the name "referrer", and navigateTo copies between
// them in both directions.
const QString ReferrerItem = QStringLiteral("referrer");
const QString ReferrerProperty = QStringLiteral("referrer");
const char HrefProperty[] = "href";
const char ExtensionsName[] = "extensions";
// Passed to saveState and restoreState; saved state with a different number is rejected by
// restoreState.
const int MainWindowStateVersion = 0;
// Dynamic property on the sort combo box that holds the last order used, as the int value of
// Qt::SortOrder.
const char SortOrderProperty[] = "order";

namespace key {
const QString Geometry = QStringLiteral("geometry");
// Geometry of the screen the window was on, used to find that screen again when the window is
// restored maximized.
const QString ScreenGeometry = QStringLiteral("screenGeometry");
const QString IsMaximized = QStringLiteral("isMaximized");
const QString State = QStringLiteral("state");
const QString SplitterState = QStringLiteral("splitterState");
const QString SidebarVisible = QStringLiteral("sidebar/visible");
// Holds "exit" or "tray" once the user has chosen "Always do that"; any other value makes
// closeEvent ask.
const QString OnClose = QStringLiteral("onClose");
const QString SelectTextOnFocus = QStringLiteral("searchQuery/selectText/onFocus");
const QString SelectTextAfterSearch = QStringLiteral("searchQuery/selectText/AfterSearch");
} // namespace key

MainWindow::CloseQuestionResult askExitOrRunInBackground()
{
    QMessageBox box;
    box.setWindowTitle(QCoreApplication::applicationName());
    //% "Exit vaj or continue to run in background?"
    box.setText(qtTrId("exitOrRunInBackground"));
    box.setIcon(QMessageBox::Question);
    //% "Exit"
    QPushButton* exit = box.addButton(qtTrId("Exit"), QMessageBox::DestructiveRole);
    //% "Run in Background"
    QPushButton* background = box.addButton(qtTrId("RunInBackground"), QMessageBox::AcceptRole);
    // Escape and the box's own close button cancel.
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    // Hidden so that only two choices are shown, yet kept in the box so that it can serve as the
    // escape button.
    cancel->hide();
    box.setEscapeButton(cancel);
    // Enter picks Run in Background.
    box.setDefaultButton(background);
    //% "Always do that"
    auto* always = new QCheckBox(qtTrId("AlwaysDoThat"));
    // The box takes ownership of the check box, which stays readable until the box is destroyed at
    // the end of this function.
    box.setCheckBox(always);
    box.exec();
    MainWindow::CloseQuestionResult result;
    // The check is recorded whatever button was pressed; closeEvent reads it only for Exit and Run
    // in Background.
    result.always = always->isChecked();
    if (box.clickedButton() == exit)
        result.answer = MainWindow::CloseAnswer::Exit;
    else if (box.clickedButton() == background)
        result.answer = MainWindow::CloseAnswer::RunInBackground;
    return result;
}

MainWindow::CloseHooks desktopCloseHooks()
{
    MainWindow::CloseHooks hooks;
    // queryKeyboardModifiers asks the system for the keys held right now rather than using the
    // state of the last input event, so a Ctrl held while the title-bar close is clicked is seen.
    hooks.controlHeld
        = [] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier); };
    hooks.trayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
    hooks.askExitOrBackground = askExitOrRunInBackground;
    hooks.quitApplication = [] { QCoreApplication::exit(0); };
    return hooks;
}

// The screen that showed a window whose screen had the given geometry, or the primary one when
// that screen is gone.
QScreen* screenFor(const QRect& storedScreenGeometry)
{
    // An exact geometry match wins. Failing that, a screen that contains the stored top-left
    // corner is taken, as with a monitor whose resolution changed but whose origin did not.
    // Failing that, the primary screen.
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry() == storedScreenGeometry)
            return screen;
    }
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().contains(storedScreenGeometry.topLeft()))
            return screen;
    }
    return QGuiApplication::primaryScreen();
}

} // namespace

MainWindow::MainWindow(const core::PluginContextPtr& context, QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_logger(context->logger(QStringLiteral("MainWindow")))
    , m_settings(context->roamingSettings())
    , m_form(new MainWindowForm)
    , m_closeHooks(desktopCloseHooks())
{
    // Runs before setupUi, so the form's resource icons resolve.
    initMainWindowResources();
    m_taskbarProgress = mainwindow::TaskbarProgressAdapter::create(this);
    setWindowTitle(QCoreApplication::applicationName());
    // An accepted close deletes this window object, so anyone holding a pointer to it must expect
    // it to vanish.
    setAttribute(Qt::WA_DeleteOnClose);
    m_form->setupUi(this);

    //% "Sort By:"
    m_form->sortLabel->setText(qtTrId("SortBy"));
    m_form->viewTitle->hide();
    m_form->viewTools->hide();
    // The sort combo is still empty here, so the container starts hidden; toggleSortControls
    // repeats this test after each build.
    m_form->sortContainer->setVisible(m_form->sort->count() > 0);

    // Exclusive group: exactly one of icon mode or list mode is checked, and a click on either
    // rebuilds the page in onViewModeChanged.
    m_viewModeButtons = new QButtonGroup(this);
    m_viewModeButtons->setExclusive(true);
    m_viewModeButtons->addButton(m_form->viewIconMode);
    m_viewModeButtons->addButton(m_form->viewListMode);

    // Application-wide filter: focus on the search box, children added anywhere, and navigation
    // events all reach eventFilter. This is why the destructor must remove it.
    qApp->installEventFilter(this);

    m_progressWidget
        = std::make_unique<ProgressNotificationWidget>(m_form->processingProgressBar, m_form->logo);
    vaj::core::trackService<vaj::core::Notifications>(
        *m_context, m_progressWidget.get(), &ProgressNotificationWidget::onNotificationsService);

    // Initial pixel widths of sidebar, page and details. Saved splitter state in restore replaces
    // them, and only the details pane keeps its width when the window grows.
    m_form->splitter->setSizes({ 200, 410, 315 });
    m_form->splitter->setStretchFactor(0, 1);
    m_form->splitter->setStretchFactor(1, 1);
    m_form->splitter->setStretchFactor(2, 0);
    m_form->details->hide();

    // Sends true while the details pane still has width after a drag and false once it is dragged
    // shut; buildView forwards this to the selection provider.
    connect(m_form->splitter, &QSplitter::splitterMoved, this,
        [this] { emit detailsPanelChangedByDragging(m_form->details->width() != 0); });
    // Created before the onSearch connection below, so the history adapter's returnPressed slot
    // runs first and records the text before the search acts on it.
    new EditHistoryAdapter(m_form->searchQueryEdit);
    m_form->searchQueryEdit->setFocus(Qt::OtherFocusReason);

    createMenus();
    // "/home" on the command line makes the home page the start page; otherwise the start page is
    // the documents list sorted by last change.
    m_startUrl = QCoreApplication::arguments().contains(QStringLiteral("/home"))
        ? QUrl(QStringLiteral("/home"))
        : QUrl(QStringLiteral("/documents?sortBy=lastChanged"));

    m_completer = new QCompleter(this);
    m_completer->setCompletionRole(Qt::DisplayRole);
    // Unfiltered popup: the completer shows the suggestion model's rows as the handler provides
    // them, without filtering them again by the typed prefix.
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_form->searchQueryEdit->setCompleter(m_completer);

    connect(m_form->searchQueryEdit, &QLineEdit::returnPressed, this, &MainWindow::onSearch);
    connect(m_form->searchQueryEdit, &QLineEdit::textEdited, this, &MainWindow::onQueryTextChanged);
    connect(m_completer, QOverload<const QModelIndex&>::of(&QCompleter::activated), this,
        &MainWindow::onSuggestionActivated);
    connect(m_form->sort, QOverload<int>::of(&QComboBox::activated), this, &MainWindow::onSortActivated);
    connect(m_viewModeButtons, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &MainWindow::onViewModeChanged);

    // onDocumentViewReady is called for each registered view, and the one whose route matches the
    // start URL triggers the first navigation.
    vaj::core::trackService(*m_context, ViewServiceId, this, &MainWindow::onDocumentViewReady);
    vaj::core::trackService(*m_context, MenuEntryServiceId, this, &MainWindow::onMenuServiceEntry);
    // The developer menu appears with the first of these.
    core::trackService<debug::DeveloperMenuProvider>(
        *m_context, this, &MainWindow::onDeveloperMenuProviderRegistered);
    vaj::core::trackService(*m_context, DebugActionServiceId, this, &MainWindow::bindDebugAction);

    // Runs last, after setupUi and the splitter defaults, so any saved state overrides them.
    restore();
}

MainWindow::~MainWindow()
{
    // Children die after this body; the application must stop handing their events to us first.
    qApp->removeEventFilter(this);
    // A window destroyed without being closed still owns its view.
    releaseCurrentView();
}

void MainWindow::setCloseHooks(const CloseHooks& hooks)
{
    // Only hooks that are set replace the current ones, so a caller can override a single hook and
    // keep the desktop defaults for the rest.
    if (hooks.controlHeld)
        m_closeHooks.controlHeld = hooks.controlHeld;
    if (hooks.trayAvailable)
        m_closeHooks.trayAvailable = hooks.trayAvailable;
    if (hooks.askExitOrBackground)
        m_closeHooks.askExitOrBackground = hooks.askExitOrBackground;
    if (hooks.quitApplication)
        m_closeHooks.quitApplication = hooks.quitApplication;
}

QTreeWidget* MainWindow::sidebarTree() const
{
    return m_form->sidebar;
}

QLineEdit* MainWindow::searchBox() const
{
    return m_form->searchQueryEdit;
}

QComboBox* MainWindow::sortBox() const
{
    return m_form->sort;
}

QWidget* MainWindow::sortContainer() const
{
    return m_form->sortContainer;
}

QScrollArea* MainWindow::detailsArea() const
{
    return m_form->details;
}

QAbstractButton* MainWindow::iconModeButton() const
{
    return m_form->viewIconMode;
}

QAbstractButton* MainWindow::listModeButton() const
{
    return m_form->viewListMode;
}

void MainWindow::trace(const QString& message) const
{
    if (m_logger && m_logger->isTraceEnabled())
        m_logger->trace(message);
}

void MainWindow::createMenus()
{
    m_menuBar = new QMenuBar(this);
    // Global menu services would take the bar out of the header.
    m_menuBar->setNativeMenuBar(false);
    // Inserted at the top of the form's vertical layout instead of being set through setMenuBar.
    m_form->verticalLayout_2->insertWidget(0, m_menuBar);

    QMenu* file = m_menuBar->addMenu(QStringLiteral("vaj"));
    file->setObjectName(QString::fromLatin1(FileMenuName));
    // Named separators mark where onMenuServiceEntry inserts plug-in entries, namely before them,
    // so Close and Exit stay at the end of the file menu.
    file->addSeparator()->setObjectName(QString::fromLatin1(ExtensionsName));
    //% "Close"
    QAction* close = file->addAction(qtTrId("Close"));
    close->setObjectName(QStringLiteral("file.close"));
    // Close goes through QWidget::close, so closeEvent sees a QAction as sender and closes without
    // asking.
    connect(close, &QAction::triggered, this, &QWidget::close);
    //% "Exit"
    QAction* exit = file->addAction(qtTrId("Exit"));
    exit->setObjectName(QStringLiteral("file.exit"));
    // Exit skips closeEvent and calls the quit hook directly.
    connect(exit, &QAction::triggered, this, [this] { m_closeHooks.quitApplication(); });

    //% "View"
    QMenu* view = m_menuBar->addMenu(qtTrId("View"));
    view->setObjectName(QString::fromLatin1(ViewMenuName));
    view->addSeparator()->setObjectName(QString::fromLatin1(ExtensionsName));
    //% "Sidebar"
    QAction* sidebar = view->addAction(qtTrId("Sidebar"));
    sidebar->setCheckable(true);
    // Visible when the setting has never been written; each toggle is written back at once.
    const bool sidebarVisible = m_settings->value(key::SidebarVisible, true).toBool();
    sidebar->setChecked(sidebarVisible);
    m_form->sidebar->setVisible(sidebarVisible);
    connect(sidebar, &QAction::toggled, this, [this](bool visible) {
        m_form->sidebar->setVisible(visible);
        m_settings->setValue(key::SidebarVisible, visible);
    });

    //% "Help"
    QMenu* help = m_menuBar->addMenu(qtTrId("Help"));
    help->setObjectName(QString::fromLatin1(HelpMenuName));
}

QMenu* MainWindow::developerMenu()
{
    // Created on first need and inserted before Help when Help exists; later calls find it by its
    // object name.
    if (auto* menu = m_menuBar->findChild<QMenu*>(QString::fromLatin1(DeveloperMenuName)))
        return menu;
    auto* menu = new QMenu(QStringLiteral("Development"), m_menuBar);
    menu->setObjectName(QString::fromLatin1(DeveloperMenuName));
    if (auto* help = m_menuBar->findChild<QMenu*>(QString::fromLatin1(HelpMenuName)))
        m_menuBar->insertMenu(help->menuAction(), menu);
    else
        m_menuBar->addMenu(menu);
    return menu;
}

void MainWindow::onMenuServiceEntry(const char*, QObject* service)
{
    if (!service)
        return;
    const QUrl location = service->property("location").toUrl();
    // Only services whose "location" is a menu: URL become entries. Its path is looked up as the
    // object name of a child widget of the bar; for example, menu:x.help finds a widget named
    // x.help.
    if (!location.isValid() || location.scheme() != QLatin1String("menu"))
        return;
    trace(QStringLiteral("Try to add service as menu entry to ") + location.toString());
    auto* menu = qobject_cast<QMenu*>(m_menuBar->findChild<QWidget*>(location.path(QUrl::FullyDecoded)));
    auto* action = qobject_cast<QAction*>(service);
    if (!menu || !action)
        return;
    // UniqueConnection keeps an action from navigating twice when it also reaches eventFilter
    // through ChildAdded.
    if (action->property(HrefProperty).toUrl().isValid())
        connect(action, &QAction::triggered, this, &MainWindow::onActionTriggered, Qt::UniqueConnection);
    // Inserts the entry just before the menu's extensions separator, or at the end when the menu
    // has none.
    if (auto* extensions = menu->findChild<QAction*>(QString::fromLatin1(ExtensionsName)))
        menu->insertAction(extensions, action);
    else
        menu->addAction(action);
}

void MainWindow::onDeveloperMenuProviderRegistered(const char*, QObject* service)
{
    auto* provider = qobject_cast<debug::DeveloperMenuProvider*>(service);
    if (!provider)
        return;
    QMenu* developer = developerMenu();
    auto* subMenu = new QMenu(provider->getName(), developer);
    // The actions arrive as a set, so their order in the submenu is not fixed.
    const QSet<QAction*> actions = provider->getActions();
    for (QAction* action : actions)
        subMenu->addAction(action);
    developer->addMenu(subMenu);
}

void MainWindow::bindDebugAction(const char*, QObject* service)
{
    auto* action = qobject_cast<QAction*>(service);
    if (!action)
        return;
    developerMenu()->addAction(action);
    if (action->property(HrefProperty).toUrl().isValid())
        connect(action, &QAction::triggered, this, &MainWindow::onActionTriggered, Qt::UniqueConnection);
}

QString MainWindow::routeOf(const QObject* descriptor)
{
    // The route comes from a "route" class-info entry of the descriptor's class; a class without
    // one yields an empty route.
    const QMetaObject* meta = descriptor->metaObject();
    const int index = meta->indexOfClassInfo("route");
    return index < 0 ? QString() : QString::fromUtf8(meta->classInfo(index).value());
}

// Compares against the whole URL text. Route "/documents" matches "/documents", "/documents/12"
// and "/documents?sortBy=lastChanged", but not "/documentsX". An empty route matches any text that
// starts with / or ?.
bool MainWindow::routeMatches(const QString& route, const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString text = url.toString();
    if (!text.startsWith(route))
        return false;
    if (text.size() == route.size())
        return true;
    const QChar next = text.at(route.size());
    return next == QLatin1Char('/') || next == QLatin1Char('?');
}

QObject* MainWindow::descriptorFor(const QUrl& url) const
{
    // The first matching descriptor, in the registry's order, wins.
    const QList<QObject*> candidates = m_context->services(ViewServiceId);
    for (QObject* candidate : candidates) {
        if (qobject_cast<ViewDescriptor*>(candidate) && routeMatches(routeOf(candidate), url))
            return candidate;
    }
    return nullptr;
}

bool MainWindow::navigateTo(const QUrl& requested, bool saveInHistory)
{
    trace(QStringLiteral("Navigating to ") + requested.toString());
    if (!requested.isValid())
        return false;
    // app: URLs are handed to QDesktopServices instead of a view; the return value tells whether
    // they were opened.
    if (requested.scheme() == QLatin1String("app"))
        return QDesktopServices::openUrl(requested);
    QObject* descriptorObject = descriptorFor(requested);
    if (!descriptorObject)
        return false;

    m_form->splitter->trackView(m_form->sidebar);
    // Each navigation starts the progress bar at 0 of 100.
    m_form->progress->setRange(0, 100);
    m_form->progress->setValue(0);

    QUrl url = requested;
    QUrlQuery query(url);
    // A referrer given in the query is remembered on the window. Without one, the remembered
    // referrer is appended, so /documents becomes /documents?referrer=/home after the sidebar went
    // to /home, and /documents?referrer= when none is stored.
    const QUrl referrer(query.queryItemValue(ReferrerItem, QUrl::FullyDecoded), QUrl::TolerantMode);
    if (referrer.isValid()) {
        setProperty(ReferrerProperty.toLatin1().constData(), referrer);
    } else {
        // QUrlQuery encodes the delimiters itself but reads "%xx" as already encoded.
        QString value = property("referrer").toUrl().toString();
        // For example, a stored "a%20b" is added as "a%2520b", which decodes back to "a%20b".
        value.replace(QLatin1Char('%'), QLatin1String("%25"));
        // A null value would drop the "=" and leave a bare "referrer".
        query.addQueryItem(ReferrerItem, value.isNull() ? QLatin1String("") : value);
        url.setQuery(query);
    }

    auto* handler = qobject_cast<InPlaceNavigationUrlHandler*>(m_currentView.data());
    // If the descriptor is the same and the current view handles URLs in place, it is given the
    // new URL and nothing is rebuilt.
    if (descriptorObject == m_currentDescriptor && handler) {
        handler->handleUrl(url);
    } else if (!buildView(descriptorObject, qobject_cast<ViewDescriptor*>(descriptorObject), url)) {
        return false;
    }

    if (saveInHistory) {
        // The same page again is no new step; anything else drops the pages ahead, as browsers do.
        if (m_historyIndex < 0 || m_history.at(m_historyIndex) != url) {
            // With history [A, B, C] at index 0, going to D leaves [A, D] at index 1.
            m_history.erase(m_history.begin() + (m_historyIndex + 1), m_history.end());
            m_history.append(url);
            m_historyIndex = m_history.size() - 1;
        }
    }
    // Emitted with the URL after the referrer is added, and also for in-place navigation.
    emit navigated(url);
    return true;
}

bool MainWindow::buildView(QObject* descriptorObject, ViewDescriptor* descriptor, const QUrl& url)
{
    // Recorded first; the next navigateTo compares against it to choose in-place handling.
    m_currentDescriptor = descriptorObject;
    View* view = descriptor->createView();
    if (!view)
        return false;
    QObject* viewObject = view->asQObject();

    m_form->details->hide();
    // takeWidget gives the old details pane back to the caller, and deleteLater lets its pending
    // events finish before deletion.
    if (QWidget* pane = m_form->details->takeWidget())
        pane->deleteLater();
    m_detailView = nullptr;

    if (m_currentPage) {
        m_currentPage->hide();
        m_currentPage->deleteLater();
    }
    m_currentPage = nullptr;
    m_selectionProvider = nullptr;
    m_selectionProviderObject = nullptr;
    // Cleared here. setSearchQueryText sets it when the new view sends searchText during the
    // build, and at the end it decides whether the search box is cleared.
    m_viewTextSet = false;

    QLineEdit* searchBox = m_form->searchQueryEdit;
    if (auto* searchHandler = qobject_cast<SearchHandler*>(viewObject)) {
        searchBox->setPlaceholderText(searchHandler->placeholderText());
        // A self-describing view outlives its builds; it must not gain a connection per build. The
        // signal is optional: a view without it would leave a warning in the log at every visit.
        QObject* handler = searchHandler->asQObject();
        if (handler->metaObject()->indexOfSignal("searchText(QString)") >= 0)
            connect(handler, SIGNAL(searchText(const QString&)), this,
                SLOT(setSearchQueryText(const QString&)), Qt::UniqueConnection);
    } else {
        //% "Type to search"
        searchBox->setPlaceholderText(mainui::ownText("TypeToSearch"));
    }
    // repaint draws the new placeholder at once rather than at the next update.
    searchBox->repaint();
    searchBox->setFocus(Qt::OtherFocusReason);

    if (auto* progress = qobject_cast<ProgressProvider*>(viewObject))
        progress->setProgressBar(m_form->progress);

    m_suggestionHandler = qobject_cast<SuggestionHandler*>(viewObject);
    m_suggestionHandlerObject = m_suggestionHandler ? viewObject : nullptr;
    // The completer's model follows the view, and it is null for a view without suggestions.
    m_completer->setModel(m_suggestionHandler ? m_suggestionHandler->suggestionsModel() : nullptr);

    // The previous view is released only now, after the new one has been queried; from here on,
    // m_currentView points at the new view.
    releaseCurrentView();
    m_currentView = viewObject;

    // The sort options come from a map, so they are listed in key order, with each value stored as
    // the item's data.
    m_form->sort->clear();
    if (auto* sortable = qobject_cast<SortableView*>(viewObject)) {
        const QMap<QString, QVariant> options = sortable->sortOptions();
        for (auto it = options.cbegin(); it != options.cend(); ++it)
            m_form->sort->addItem(QIcon(), it.key(), it.value());
    }

    if (qobject_cast<ModelView*>(viewObject)) {
        // The button group builds the page; every build starts with icons.
        m_form->viewIconMode->click();
        m_form->viewTools->show();
    } else if (auto* custom = qobject_cast<CustomView*>(viewObject)) {
        m_form->viewTools->hide();
        m_currentPage = custom->createWidget(this, url);
    }
    // For a view that is neither a model view nor a custom view, page stays null and the build
    // returns false after the title and sort controls have been set.
    QWidget* page = m_currentPage;

    m_form->viewTitle->setText(view->title());
    toggleSortControls();

    // SelectionProvider is tested on the page widget, not on the view.
    if (auto* provider = qobject_cast<SelectionProvider*>(page)) {
        m_selectionProvider = provider;
        m_selectionProviderObject = provider->asQObject();
        QObject* source = provider->asQObject();
        // String-based connects with UniqueConnection, because the page is known only as a
        // QObject. The one selectionChanged signal feeds both the details pane and the page's
        // actions.
        connect(source, SIGNAL(selectionChanged(const QItemSelection&, const QItemSelection&)), this,
            SLOT(onDocumentViewSelectionChanged(const QItemSelection&, const QItemSelection&)),
            Qt::UniqueConnection);
        connect(source, SIGNAL(selectionChanged(const QItemSelection&, const QItemSelection&)), this,
            SLOT(onViewSelectionChanged(const QItemSelection&, const QItemSelection&)), Qt::UniqueConnection);
        connect(source, SIGNAL(hideDetailsPanelClicked()), this, SLOT(onHideDetailsPanelClicked()),
            Qt::UniqueConnection);
        connect(source, SIGNAL(showDetailsPanelClicked()), this, SLOT(onShowDetailsPanelClicked()),
            Qt::UniqueConnection);
        // Forwards drag changes of the details pane to the page's visibilityChanged signal.
        connect(this, SIGNAL(detailsPanelChangedByDragging(bool)), source, SIGNAL(visibilityChanged(bool)),
            Qt::UniqueConnection);
        refreshDetails();
    }

    if (!page)
        return false;
    installPage(page);
    m_modelProvider = qobject_cast<ModelProvider*>(page);
    // Text sent by the view through searchText during the build is kept; otherwise the box is
    // emptied.
    if (!m_viewTextSet)
        searchBox->clear();
    return true;
}

void MainWindow::installPage(QWidget* page)
{
    // ActionsContextMenu makes a right-click show the page's actions, which are here every
    // registered context action.
    page->setContextMenuPolicy(Qt::ActionsContextMenu);
    const QList<QObject*> actions = m_context->services(ContextActionServiceId);
    for (QObject* object : actions) {
        if (auto* action = qobject_cast<QAction*>(object))
            page->addAction(action);
    }
    // A model view's page is installed by the mode change and once more by the build.
    if (m_form->gridLayout_5->indexOf(page) < 0)
        m_form->gridLayout_5->addWidget(page);
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    page->show();
}

void MainWindow::refreshDetails()
{
    // Needs a selection provider and a model provider; without them the pane stays as it is.
    if (!m_selectionProvider || !m_selectionProviderObject || !m_modelProvider)
        return;
    QObject* service = m_context->service(vaj::core::serviceId<vaj::ui::DetailView>());
    auto* detailView = qobject_cast<DetailView*>(service);
    if (!detailView)
        return;
    // During a build the old pane is still alive and the service gives no new one; it is asked
    // again at the next refresh, until the area holds a pane.
    if (service != m_detailView || !m_form->details->widget()) {
        if (QWidget* pane = detailView->createWidget(m_form->details)) {
            m_form->details->setWidget(pane);
            m_detailView = service;
        }
    }
    // The pane gets the current selection at each refresh, whether or not it was created anew.
    detailView->setSelection(m_selectionProvider->selectedIndexes());
}

void MainWindow::setSearchQueryText(const QString& text)
{
    m_form->searchQueryEdit->setText(text);
    // Marks the text as set by the view, so buildView does not clear it.
    m_viewTextSet = true;
}

void MainWindow::onQueryTextChanged()
{
    if (auto* handler = qobject_cast<SuggestionHandler*>(m_currentView.data()))
        handler->requestSuggestions(m_form->searchQueryEdit->text());
}

void MainWindow::onSuggestionActivated(const QModelIndex& index)
{
    if (!m_suggestionHandler || !m_suggestionHandlerObject)
        return;
    // Only Ctrl alone counts; Ctrl together with other modifiers does not.
    const bool controlHeld = QGuiApplication::keyboardModifiers() == Qt::ControlModifier;
    m_suggestionHandler->activateSuggestion(index.data(SuggestionHandler::SuggestionDataRole), controlHeld);
}

void MainWindow::onSearch()
{
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (!edit)
        return;
    // The completer takes Return itself while its popup has a current row.
    if (m_completer->popup() && m_completer->popup()->currentIndex().isValid())
        return;
    const QString text = edit->text();
    // Trimmed text is tried as a URL first. Text that is not valid, is an app: URL or matches no
    // route falls back to the current view's search with the untrimmed text.
    const QUrl url(text.trimmed(), QUrl::TolerantMode);
    // Typed or pasted text must never run an application command.
    const bool navigable = url.isValid() && url.scheme() != QLatin1String("app");
    if (!navigable || !navigateTo(url, true)) {
        if (auto* handler = qobject_cast<SearchHandler*>(m_currentView.data()))
            handler->search(text);
    }
    // On by default: the text is selected after each search, so the next typing replaces it.
    if (m_settings->value(key::SelectTextAfterSearch, true).toBool())
        edit->selectAll();
}

void MainWindow::onSortActivated(int index)
{
    auto* sortable = qobject_cast<SortableView*>(m_currentView.data());
    if (!sortable)
        return;
    const int old = m_form->sort->property(SortOrderProperty).toInt();
    // Each activation flips the order. The unset property reads as 0, which is Qt::AscendingOrder,
    // so the first pick sorts descending and the second ascending.
    const Qt::SortOrder order = old == Qt::DescendingOrder ? Qt::AscendingOrder : Qt::DescendingOrder;
    m_form->sort->setProperty(SortOrderProperty, int(order));
    sortable->sort(m_form->sort->itemData(index, Qt::UserRole), order);
}

void MainWindow::toggleSortControls()
{
    m_form->sortContainer->setVisible(m_form->sort->count() > 0);
}

void MainWindow::onViewModeChanged(QAbstractButton* button)
{
    auto* modelView = qobject_cast<ModelView*>(m_currentView.data());
    if (!modelView)
        return;
    // The selection of the old page is carried over to the new one, which is given the same model.
    QItemSelection remembered;
    if (m_currentPage) {
        if (auto* itemView = qobject_cast<QAbstractItemView*>(m_currentPage.data())) {
            if (itemView->selectionModel())
                remembered = itemView->selectionModel()->selection();
        }
        m_currentPage->hide();
        m_currentPage->deleteLater();
    }
    QAbstractItemModel* model = modelView->model();

    QAbstractItemView* itemView = nullptr;
    if (button == m_form->viewIconMode) {
        auto* list = new QListView(this);
        list->setViewMode(QListView::IconMode);
        list->setWrapping(true);
        list->setResizeMode(QListView::Adjust);
        list->verticalScrollBar()->setSingleStep(15);
        list->setWordWrap(true);
        list->setSpacing(10);
        // Sort controls are shown only in icon mode; the table sorts through its own headers.
        m_form->sortContainer->show();
        itemView = list;
    } else {
        auto* table = new QTableView(this);
        table->setSortingEnabled(true);
        table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        table->horizontalHeader()->setDefaultSectionSize(200);
        table->horizontalHeader()->setHighlightSections(false);
        table->horizontalHeader()->setStretchLastSection(true);
        table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
        table->setShowGrid(false);
        // The table allows a single selected row, so only one row of a carried-over selection can
        // remain selected.
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        m_form->sortContainer->hide();
        itemView = table;
    }
    m_currentPage = itemView;
    itemView->setSelectionBehavior(QAbstractItemView::SelectRows);
    itemView->setModel(model);
    if (auto* customizer = qobject_cast<ModelViewCustomizer*>(m_currentView.data()))
        customizer->customize(itemView);
    if (QItemSelectionModel* selection = itemView->selectionModel()) {
        connect(selection, &QItemSelectionModel::selectionChanged, this, &MainWindow::onViewSelectionChanged);
        // Applies the remembered selection to the new page.
        selection->select(remembered, QItemSelectionModel::Select);
    }
    installPage(itemView);
}

void MainWindow::onDocumentViewSelectionChanged(const QItemSelection&, const QItemSelection&)
{
    refreshDetails();
}

void MainWindow::onViewSelectionChanged(const QItemSelection&, const QItemSelection&)
{
    if (!m_currentPage)
        return;
    QModelIndexList rows;
    // The sender is either a page's selection model, which gives the rows of column 0, or a
    // selection provider.
    if (auto* selectionModel = qobject_cast<QItemSelectionModel*>(sender()))
        rows = selectionModel->selectedRows(0);
    else if (auto* provider = qobject_cast<SelectionProvider*>(sender()))
        rows = provider->selectedIndexes();

    const QList<QAction*> actions = m_currentPage->actions();
    for (QAction* action : actions) {
        if (auto* aware = qobject_cast<SelectionAware*>(action)) {
            aware->setSelection(rows);
            continue;
        }
        // Each action states what it needs through dynamic properties: selection.type is a type
        // name to convert to, selection.role is the data role, and selection.count is 1 for
        // single-item actions and negative for actions that never apply.
        const int type = QMetaType::type(action->property("selection.type").toByteArray().constData());
        const int role = action->property("selection.role").toInt();
        const int count = action->property("selection.count").toInt();
        // For example, count 1 with two rows selected gives no values, while count 0 or 2 with two
        // rows gives up to two values.
        const bool applies = count >= 0 && (count == 1 ? rows.size() == 1 : !rows.isEmpty());

        QVariantList values;
        if (applies) {
            for (const QModelIndex& row : rows) {
                // Without a known type, the model index itself is handed over.
                if (type == QMetaType::UnknownType) {
                    values.append(QVariant::fromValue(row));
                    continue;
                }
                QVariant value = row.data(role);
                // Rows whose data is missing or does not convert are skipped, and so are rows that
                // give an invalid URL or an empty string.
                if (!value.isValid() || !value.convert(type))
                    continue;
                if (type == QMetaType::QUrl && !value.toUrl().isValid())
                    continue;
                if (type == QMetaType::QString && value.toString().isEmpty())
                    continue;
                values.append(value);
            }
        }
        // With no values, the action is disabled when selection.empty is "disable" and hidden
        // otherwise.
        if (action->property("selection.empty").toByteArray() == "disable")
            action->setEnabled(!values.isEmpty());
        else
            action->setVisible(!values.isEmpty());
        // Stores the values on the action, for whatever handles its trigger to read.
        action->setProperty("selection.items", values);
    }
}

void MainWindow::onHideDetailsPanelClicked()
{
    m_form->details->hide();
}

void MainWindow::onShowDetailsPanelClicked()
{
    refreshDetails();
    m_form->details->show();
}

void MainWindow::onDocumentItemClicked(const QModelIndex& index)
{
    trace(QStringLiteral("Document item clicked: ") + index.data(Qt::DisplayRole).toString());
}

void MainWindow::releaseCurrentView()
{
    // A self-describing view belongs to the registry, not to us.
    if (m_currentView && !qobject_cast<ViewDescriptor*>(m_currentView.data()))
        m_currentView->deleteLater();
    m_currentView = nullptr;
}

bool MainWindow::navigateToHistoryEntry(int index)
{
    if (index < 0 || index >= m_history.size())
        return false;
    if (!navigateTo(m_history.at(index), false))
        return false;
    // The index moves only after a successful navigation; with saveInHistory false, navigateTo
    // leaves the list untouched.
    m_historyIndex = index;
    return true;
}

void MainWindow::navigateBack()
{
    if (m_historyIndex > 0)
        navigateToHistoryEntry(m_historyIndex - 1);
}

void MainWindow::navigateForward()
{
    // At the newest entry, or with an empty history, nothing happens.
    if (m_historyIndex < m_history.size() - 1)
        navigateToHistoryEntry(m_historyIndex + 1);
}

void MainWindow::onDocumentViewReady(const char*, QObject* service)
{
    if (!qobject_cast<ViewDescriptor*>(service) || !routeMatches(routeOf(service), m_startUrl))
        return;
    // Queued, so the navigation runs after the registration has returned; each matching descriptor
    // queues one.
    QMetaObject::invokeMethod(
        this, [this, url = m_startUrl] { navigateTo(url); }, Qt::QueuedConnection);
}

void MainWindow::onSidebarUrlActivated(const QUrl& url)
{
    m_form->searchQueryEdit->setFocus(Qt::MouseFocusReason);
    trace(QStringLiteral("Navigation from sidebar using ") + url.toString());
    // The sidebar URL becomes the referrer, which navigateTo appends to later URLs that carry
    // none.
    setProperty("referrer", url);
    navigateTo(url, true);
}

void MainWindow::onActionTriggered()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    const QUrl href = action->property(HrefProperty).toUrl();
    if (!href.isValid())
        return;
    // Menu and debug actions clear the referrer, so navigateTo appends an empty referrer item.
    setProperty("referrer", QVariant());
    navigateTo(href, true);
}

void MainWindow::displayErrorView(const QString& message, const QUrl& url)
{
    m_currentView = nullptr;
    const QString text = message.isEmpty() ? QStringLiteral("Could not load view") : message;
    // The message and URL are HTML-escaped because the label shows rich text.
    auto* label = new QLabel(QStringLiteral("%1<br><a href=\"%3\">%2</a>")
                                 .arg(text.toHtmlEscaped(), QStringLiteral("Retry"),
                                     url.toString(QUrl::FullyEncoded).toHtmlEscaped()),
        this);
    label->setTextFormat(Qt::RichText);
    // Setting the property sends a dynamic-property event, which the activator's application
    // filter turns into a re-polish, so "error" styles apply.
    label->setProperty("class", QStringLiteral("error"));
    m_currentPage = label;
    m_form->gridLayout_5->addWidget(label);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Retry goes to the page that failed, never to an application command.
    connect(label, &QLabel::linkActivated, this, [this, url] {
        if (url.scheme() != QLatin1String("app"))
            navigateTo(url, true);
    });
}

void MainWindow::restore()
{
    if (m_settings->value(key::IsMaximized, false).toBool()) {
        // When maximized, the window is first moved onto the remembered screen, so maximizing
        // fills that screen.
        QScreen* screen = screenFor(m_settings->value(key::ScreenGeometry).toRect());
        move(screen->geometry().topLeft());
        setWindowState(windowState() | Qt::WindowMaximized);
    } else if (!restoreGeometry(m_settings->value(key::Geometry).toByteArray())) {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        resize(int(screen.width() * 0.8), int(screen.height() * 0.8));
        move(0, 0);
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen.center());
        move(frame.topLeft());
    }
    // The version number must equal the one passed to saveState, or the toolbar and dock state is
    // not restored.
    restoreState(m_settings->value(key::State).toByteArray(), MainWindowStateVersion);
    m_form->splitter->restoreState(m_settings->value(key::SplitterState).toByteArray());
}

void MainWindow::saveWindowState()
{
    m_settings->setValue(key::Geometry, saveGeometry());
    if (QScreen* shown = screen())
        m_settings->setValue(key::ScreenGeometry, shown->geometry());
    m_settings->setValue(key::IsMaximized, isMaximized());
    m_settings->setValue(key::State, saveState(MainWindowStateVersion));
    m_settings->setValue(key::SplitterState, m_form->splitter->saveState());
    // sync writes the settings out at once instead of later.
    m_settings->sync();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Off by default: focusing the search box selects its text only when the setting is true.
    if (event->type() == QEvent::FocusIn && watched == m_form->searchQueryEdit
        && m_settings->value(key::SelectTextOnFocus, false).toBool()) {
        m_form->searchQueryEdit->selectAll();
    } else if (event->type() == QEvent::ChildAdded) {
        // Every child added anywhere in the application passes through here, so actions with an
        // href are connected to navigation as they appear.
        auto* action = qobject_cast<QAction*>(static_cast<QChildEvent*>(event)->child());
        if (action && action->property(HrefProperty).toUrl().isValid())
            connect(action, &QAction::triggered, this, &MainWindow::onActionTriggered, Qt::UniqueConnection);
    }
    // Events consumed by handleNavigationEvent go no further.
    if (handleNavigationEvent(event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Geometry is saved before any decision, also when the close is then cancelled.
    saveWindowState();

    // File → Close and the shutdown of the application close without asking.
    const bool byAction = qobject_cast<QAction*>(sender()) != nullptr;
    // The window's "onClose" property, not the setting of the same name, marks an application
    // shutdown.
    const bool exiting = property("onClose").toString() == QLatin1String("exit");
    if (!byAction && !exiting) {
        // Without a tray the application could not be reached again in the background.
        if (!m_closeHooks.trayAvailable()) {
            m_closeHooks.quitApplication();
            // The close is ignored, because the quit hook ends the program and the window should
            // not delete itself first.
            event->ignore();
            return;
        }
        const QString policy
            = m_closeHooks.controlHeld() ? QStringLiteral("ask") : m_settings->value(key::OnClose).toString();
        if (policy == QLatin1String("exit")) {
            m_closeHooks.quitApplication();
            event->ignore();
            return;
        }
        // Any value other than "exit" or "tray", including none, makes the window ask.
        if (policy != QLatin1String("tray")) {
            const CloseQuestionResult result = m_closeHooks.askExitOrBackground();
            switch (result.answer) {
            case CloseAnswer::Exit:
                if (result.always)
                    m_settings->setValue(key::OnClose, QStringLiteral("exit"));
                m_closeHooks.quitApplication();
                break;
            case CloseAnswer::RunInBackground:
                if (result.always)
                    m_settings->setValue(key::OnClose, QStringLiteral("tray"));
                // Run in Background goes on to close the window while the application keeps
                // running.
                break;
            case CloseAnswer::Cancel:
                event->ignore();
                return;
            }
        }
    }

    // Accepted close: the view is released, and WA_DeleteOnClose then deletes the window.
    releaseCurrentView();
    QMainWindow::closeEvent(event);
    event->accept();
}

} // namespace vaj::ui
