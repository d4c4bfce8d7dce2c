#pragma once

#include "vaj/core/logging/logger.h"
#include "vaj/core/plugincontext.h"
#include "vaj/ui/navigator.h"
#include "vaj/ui/traycontextmenu.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

namespace vaj::ui {

class MainWindow;
class SidebarWidgetController;

// Owns the life of the main window: opens it at start once the first-run welcome is done, puts
// "Open" into tray menus and sends the window to URLs for other plug-ins. User-interface thread.
class ContextMenu : public QObject, public TrayContextMenu, public Navigator
{
    Q_OBJECT
    Q_INTERFACES(vaj::ui::TrayContextMenu vaj::ui::Navigator)
public:
    // arguments: the command line, where "/Minimized" keeps the window from opening by itself.
    ContextMenu(const core::PluginContextPtr& context, QObject* parent,
        const QStringList& arguments = QCoreApplication::arguments());
    ~ContextMenu() override;

    void populate(QWidget* menu) override;
    void navigateTo(const QUrl& url) override;
    void navigateBack() override;

    MainWindow* mainWindow() const { return m_mainWindow; }

Q_SIGNALS:
    void navigated(const QUrl& url) override;

public Q_SLOTS:
    void selected();
    void bindWelcomeExperience(const char* id, QObject* service);
    void onWelcomeDone();
    void mainWindowDestroyed();

private Q_SLOTS:
    // Without a welcome wizard by now, none will come to open the window.
    void onPluginsLoaded();

private:
    void createMainWindow();
    bool startedMinimized() const;

    QPointer<MainWindow> m_mainWindow;
    QPointer<SidebarWidgetController> m_sidebarController;
    core::logging::LoggerPtr m_logger;
    core::PluginContextPtr m_context;
    QStringList m_arguments;
    bool m_welcomeBound = false;
};

} // namespace vaj::ui
