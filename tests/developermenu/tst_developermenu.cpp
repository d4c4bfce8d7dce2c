/*
 * Checks that the main window's header menu bar carries a developer menu only when the developer
 * plugins are loaded. With the two plugins loaded, it expects "Development" just before "Help", a
 * DB-Console submenu with "Show", and a "Logs" action that opens the "/logs" page. In builds with
 * VAJ_DISABLE_DEVELOPER_PLUGINS, main appends a /DisablePlugin argument naming both plugins, and
 * the test expects no menu at all.
 */
#include "plugins/vaj.ui.main/mainwindow.h"
#include "vaj/host/plugincontextimpl.h"
#include "vaj/host/pluginsystem.h"
#include "vaj/ui/contributions.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>
#include <vector>

class tst_DeveloperMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void menuFollowsTheLoadedPlugins();
};

void tst_DeveloperMenu::menuFollowsTheLoadedPlugins()
{
    vaj::PluginSystem plugins;
    for (const char* name : { "vaj.db.console", "vaj.ui.logview" })
        plugins.loadPlugin(QStringLiteral(VAJ_OUTPUT_DIR "/plugins/") + QLatin1String(name));
    QObject root;
    auto context = QSharedPointer<vaj::detail::PluginContextImpl>::create(
        plugins.registry(), &root, QStringLiteral(VAJ_OUTPUT_DIR "/plugins/vaj.ui.main"));
    // Deleted by hand at the end, so the window goes before context, root and plugins, which are
    // destroyed in reverse order of declaration.
    QPointer<vaj::ui::MainWindow> window = new vaj::ui::MainWindow(context);
    auto* developer = window->headerMenuBar()->findChild<QMenu*>(vaj::ui::DeveloperMenuName);
#ifdef VAJ_DISABLE_DEVELOPER_PLUGINS
    QVERIFY(!developer);
#else
    QVERIFY(developer);
    QStringList bar;
    for (QAction* action : window->headerMenuBar()->actions())
        bar << action->text();
    // Only the last two titles are compared, so menus ahead of them don't matter: ["File",
    // "Development", "Help"] gives ["Development", "Help"].
    QCOMPARE(bar.mid(bar.size() - 2), (QStringList { "Development", "Help" }));
    QStringList entries;
    QAction* logs = nullptr;
    // Submenu entries are flattened as "title > text". A plain action is taken as the Logs entry;
    // with several plain actions, logs would hold the last one.
    for (QAction* action : developer->actions()) {
        if (QMenu* sub = action->menu()) {
            for (QAction* inner : sub->actions())
                entries << sub->title() + " > " + inner->text();
        } else {
            entries << action->text();
            logs = action;
        }
    }
    QCOMPARE(entries, (QStringList { "DB-Console > Show", "Logs" }));
    logs->trigger();
    QCOMPARE(window->history().value(0).path(), QStringLiteral("/logs"));
    QVERIFY(window->currentPage());
#endif
    delete window.data();
}

int main(int argc, char** argv)
{
    // A copy of argv, so arguments can be appended without touching argv. QApplication keeps
    // references to argc and argv, so appArgc and appArgs must outlive app, which they do here in
    // main.
    std::vector<char*> appArgs(argv, argv + argc);
#ifdef VAJ_DISABLE_DEVELOPER_PLUGINS
    char option[] = "/DisablePlugin";
    char list[] = "vaj.db.console,vaj.ui.logview";
    appArgs.push_back(option);
    appArgs.push_back(list);
#endif
    int appArgc = int(appArgs.size());
    // The terminating nullptr is pushed after appArgc is taken, so argc counts only real arguments
    // while argv stays null-terminated.
    appArgs.push_back(nullptr);
    QApplication app(appArgc, appArgs.data());
    QCoreApplication::setApplicationName(QStringLiteral("tst_developermenu"));
    tst_DeveloperMenu test;
    // qExec gets the untouched argc and argv, so the appended /DisablePlugin arguments reach only
    // QApplication and not QTest's option parsing.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_developermenu.moc"
