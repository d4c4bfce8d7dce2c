#pragma once

#include "vaj/core/pluginactivator.h"
#include "vaj/debug/developermenuprovider.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;

namespace vaj::dbconsole {
class Dialog;
}

// Offers the developer sub-menu "DB-Console" with "Show", which opens a console window. Lives
// on the user-interface thread.
class Q_DECL_EXPORT DbConsoleActivator : public QObject,
                                         public vaj::core::PluginActivator,
                                         public vaj::debug::DeveloperMenuProvider
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "vaj.db.console" FILE "dbconsole.json")
    Q_INTERFACES(vaj::core::PluginActivator vaj::debug::DeveloperMenuProvider)
public:
    DbConsoleActivator();
    ~DbConsoleActivator() override;

    void activate(const vaj::core::PluginContextPtr& context) override;
    // Closes the open windows while the connection provider is still there.
    void deactivate() override;
    QString getName() override { return QStringLiteral("DB-Console"); }
    QSet<QAction*> getActions() override;

    // A new console window.
    vaj::dbconsole::Dialog* showConsole();
    QList<vaj::dbconsole::Dialog*> windows() const;

    static DbConsoleActivator* m_instance;

private:
    vaj::core::PluginContextPtr m_context;
    QAction* m_show = nullptr;
    QList<QPointer<vaj::dbconsole::Dialog>> m_windows;
};
