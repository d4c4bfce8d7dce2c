/*
 * Manages the single main window: it creates the window lazily, restores and raises it, forwards
 * navigation to it, and closes it on destruction. At start-up it shows the window at once if the
 * welcome was already done. Otherwise it waits for a WelcomeExperience service's done() signal,
 * and falls back to pluginsLoaded() when no such service was bound by then. "/Minimized" in the
 * arguments suppresses that first showing. It also puts an "Open" action into a given menu, ahead
 * of that menu's action named "first".
 */
#include "contextmenu.h"

#include "mainwindow.h"
#include "sidebarwidgetcontroller.h"
#include "vaj/core/services.h"
#include "vaj/ui/sidebarcontribution.h"
#include "vaj/ui/welcomeexperience.h"

#include <QAction>
#include <QCoreApplication>
#include <QSettings>
#include <QWidget>

namespace vaj::ui {

ContextMenu::ContextMenu(const core::PluginContextPtr& context, QObject* parent, const QStringList& arguments)
    : QObject(parent)
    , m_logger(context->logger(QStringLiteral("SidebarWidgetController")))
    , m_context(context)
    , m_arguments(arguments)
{
    const bool welcomeDone
        = m_context->roamingSettings("vaj.ui.welcome")->value(QStringLiteral("done"), false).toBool();
    if (welcomeDone) {
        onWelcomeDone();
        return;
    }
    vaj::core::trackService<vaj::ui::WelcomeExperience>(
        *m_context, this, &ContextMenu::bindWelcomeExperience);
    connect(m_context->asQObject(), SIGNAL(pluginsLoaded()), this, SLOT(onPluginsLoaded()));
}

ContextMenu::~ContextMenu()
{
    if (m_mainWindow) {
        // The property is set before close() so that the window's close handling can see it.
        m_mainWindow->setProperty("onClose", QStringLiteral("exit"));
        m_mainWindow->close();
    }
}

bool ContextMenu::startedMinimized() const
{
    return m_arguments.contains(QStringLiteral("/Minimized"), Qt::CaseInsensitive);
}

void ContextMenu::bindWelcomeExperience(const char*, QObject* service)
{
    auto* welcome = qobject_cast<WelcomeExperience*>(service);
    if (!welcome)
        return;
    // This flag is set before show(), so that pluginsLoaded no longer opens the window; the
    // welcome's done() signal does it instead.
    m_welcomeBound = true;
    connect(service, SIGNAL(done()), this, SLOT(onWelcomeDone()));
    welcome->show();
}

void ContextMenu::onPluginsLoaded()
{
    // Disconnecting after the first signal makes this fallback run at most once.
    disconnect(m_context->asQObject(), SIGNAL(pluginsLoaded()), this, SLOT(onPluginsLoaded()));
    if (!m_welcomeBound)
        onWelcomeDone();
}

void ContextMenu::onWelcomeDone()
{
    // Every start path ends here. With "/Minimized" (matched case-insensitively) no window is
    // created until Open is chosen or a navigation arrives.
    if (!startedMinimized())
        selected();
}

void ContextMenu::selected()
{
    if (m_mainWindow) {
        // The compositor may refuse to activate; the window is shown all the same.
        if (m_mainWindow->windowState().testFlag(Qt::WindowMinimized))
            m_mainWindow->setWindowState(
                (m_mainWindow->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        m_mainWindow->raise();
        m_mainWindow->activateWindow();
    } else {
        createMainWindow();
    }
    m_mainWindow->show();
}

void ContextMenu::navigateTo(const QUrl& url)
{
    if (!m_mainWindow)
        createMainWindow();
    MainWindow* window = m_mainWindow;
    // The call is queued to run in a later event-loop pass, after show() below. Because the window
    // is the context object, a window destroyed in between receives no call.
    QMetaObject::invokeMethod(
        window, [window, url] { window->navigateTo(url); }, Qt::QueuedConnection);
    m_mainWindow->show();
}

void ContextMenu::navigateBack()
{
    if (m_mainWindow)
        m_mainWindow->navigateBack();
}

void ContextMenu::mainWindowDestroyed()
{
    // Clearing the pointer makes the next selected() or navigateTo() build a fresh window.
    m_mainWindow = nullptr;
}

void ContextMenu::createMainWindow()
{
    auto* window = new MainWindow(m_context);
    m_mainWindow = window;
    connect(window, &QObject::destroyed, this, &ContextMenu::mainWindowDestroyed);
    connect(window, &MainWindow::navigated, this, &ContextMenu::navigated);

    // The controller is a child of the window, so it is deleted along with it.
    auto* controller = new SidebarWidgetController(window->sidebarTree(), window);
    m_sidebarController = controller;
    // The logger reaches the controller as a dynamic property, not through its constructor.
    controller->setProperty("logger", QVariant::fromValue(m_logger));
    vaj::core::trackService<vaj::ui::SideBarContribution>(
        *m_context, controller, &SidebarWidgetController::onSidebarContributionRegistered);
    connect(controller, &SidebarWidgetController::itemSelected, window, &MainWindow::onSidebarUrlActivated);
    // After every navigation, the sidebar selection follows the page that is shown.
    connect(window, &MainWindow::navigated, controller,
        [controller](const QUrl& url) { controller->selectForPage(url); });
}

void ContextMenu::populate(QWidget* menu)
{
    //% "Open"
    auto* open = new QAction(qtTrId("Open"), menu);
    connect(open, &QAction::triggered, this, &ContextMenu::selected);
    // If the menu has no direct child named "first", insertAction receives null and appends Open
    // at the end.
    QAction* first = menu->findChild<QAction*>(QStringLiteral("first"), Qt::FindDirectChildrenOnly);
    menu->insertAction(first, open);
}

} // namespace vaj::ui
