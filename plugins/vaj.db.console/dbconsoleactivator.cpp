/*
 * Keeps the console plug-in's instance reachable through a static pointer, registers it as a
 * developer-menu provider on activation, and opens console windows from one shared "Show" action.
 * Windows are held by guarded pointers, so windows that delete themselves drop out, and
 * deactivation deletes whatever is still open.
 */
#include "dbconsoleactivator.h"

#include "dialog.h"
#include "vaj/core/services.h"

#include <QAction>

DbConsoleActivator* DbConsoleActivator::m_instance = nullptr;

DbConsoleActivator::DbConsoleActivator()
{
    m_instance = this;
}

DbConsoleActivator::~DbConsoleActivator()
{
    deactivate();
    // The static pointer is cleared only while it still names this instance, so a newer instance's
    // registration is kept.
    if (m_instance == this)
        m_instance = nullptr;
}

void DbConsoleActivator::activate(const vaj::core::PluginContextPtr& context)
{
    m_context = context;
    vaj::core::registerService<vaj::debug::DeveloperMenuProvider>(*context, this);
}

void DbConsoleActivator::deactivate()
{
    for (const QPointer<vaj::dbconsole::Dialog>& window : qAsConst(m_windows))
        delete window.data();
    m_windows.clear();
}

QSet<QAction*> DbConsoleActivator::getActions()
{
    // One action serves every window's menu.
    if (!m_show) {
        m_show = new QAction(QStringLiteral("Show"), this);
        connect(m_show, &QAction::triggered, this, &DbConsoleActivator::showConsole);
    }
    return { m_show };
}

vaj::dbconsole::Dialog* DbConsoleActivator::showConsole()
{
    if (!m_context)
        return nullptr;
    auto* window = new vaj::dbconsole::Dialog(m_context);
    // Windows delete themselves on close, leaving null guarded pointers; pruning them here keeps
    // the list from growing with every window opened.
    m_windows.removeAll(nullptr);
    m_windows.append(window);
    return window;
}

QList<vaj::dbconsole::Dialog*> DbConsoleActivator::windows() const
{
    QList<vaj::dbconsole::Dialog*> open;
    for (const QPointer<vaj::dbconsole::Dialog>& window : m_windows) {
        if (window)
            open.append(window.data());
    }
    return open;
}
