// The main-window plug-in's activator against a real service registry: what it registers, the
// thumbnail setting, the application-wide filter and the answer to a second start.

#include "plugins/vaj.ui.main/contextmenu.h"
#include "plugins/vaj.ui.main/mainuiactivator.h"
#include "plugins/vaj.ui.main/mainwindow.h"
#include "vaj/host/plugincontextimpl.h"
#include "vaj/host/serviceregistry.h"
#include "vaj/ui/contributions.h"
#include "vaj/ui/customview.h"
#include "vaj/ui/navigator.h"
#include "vaj/ui/sidebarcontribution.h"
#include "vaj/ui/thumbnailservice.h"
#include "vaj/ui/traycontextmenu.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMetaClassInfo>
#include <QPushButton>
#include <QTest>

// Stands in for the host's single-instance layer.
class FakeSingleInstance : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    // Emitted by the tests to stand for a second start of the application. The activator reaches
    // this object through the application's "singleInstance" property, which initTestCase sets.
    void activationRequested();
};

// Each test gets a fresh registry and plug-in context from init and activates a new
// MainUIActivator through activate(). cleanup deactivates and deletes that activator before the
// context and registry are released.
class tst_MainUIActivator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void registersItsServices();
    void thumbnailCacheSize_data();
    void thumbnailCacheSize();
    void linkButtonsUnderlineOnHover_data();
    void linkButtonsUnderlineOnHover();
    void styleClassChangeRepolishes();
    void secondStartShowsTheMainWindow();
    void secondStartRaisesTheActiveWindow();

private:
    // Creates the activator and starts it against the shared context. m_activator is a QPointer,
    // so cleanup and the test that deletes the activator itself can both tell whether it still
    // exists.
    MainUIActivator* activate()
    {
        m_activator = new MainUIActivator;
        m_activator->activate(m_context);
        return m_activator;
    }

    // Passed to the plug-in context as its parent object; as a member it outlives every test in
    // the class.
    QObject m_root;
    QSharedPointer<vaj::detail::ServiceRegistry> m_registry;
    QSharedPointer<vaj::detail::PluginContextImpl> m_context;
    QPointer<MainUIActivator> m_activator;
    // Stored once in initTestCase as an application property, so it has to live as long as the
    // test object.
    FakeSingleInstance m_singleInstance;
};

void tst_MainUIActivator::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("vajtest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_mainuiactivator"));
    // Stored as a QObject pointer property on the application. The two second-start tests rely on
    // the activator reacting to this object's activationRequested signal.
    qApp->setProperty("singleInstance", QVariant::fromValue<QObject*>(&m_singleInstance));
}

void tst_MainUIActivator::init()
{
    m_registry.reset(new vaj::detail::ServiceRegistry);
    m_context.reset(new vaj::detail::PluginContextImpl(
        m_registry, &m_root, QStringLiteral("/opt/vaj/plugins/vaj.ui.main")));
    // Clears the stored roaming settings both for the welcome plug-in and for a null name, so no
    // test sees state left by an earlier one. The second-start test needs the welcome to count as
    // not done.
    for (const char* name : { "vaj.ui.welcome", static_cast<const char*>(nullptr) }) {
        auto settings = m_context->roamingSettings(name);
        settings->clear();
        settings->sync();
    }
}

void tst_MainUIActivator::cleanup()
{
    // Deactivates before deleting so the activator can withdraw what it registered. The QPointer
    // is null when a test has already deleted the activator itself.
    if (m_activator) {
        m_activator->deactivate();
        delete m_activator;
    }
    // Flushes objects queued with deleteLater so they go while the registry and context still
    // exist. The context is dropped before the registry it holds a pointer to.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_context.reset();
    m_registry.reset();
}

void tst_MainUIActivator::registersItsServices()
{
    // The root object is found by the activator id, as the host looks for it.
    QObject* root = activate();
    // qt_metacast with the interface id string answers non-null only if the class declares that
    // interface.
    QVERIFY(root->qt_metacast("vaj.core.PluginActivator"));

    // The activator sets the application palette's link colour, and both the Active and the
    // Disabled group are expected to carry it.
    QCOMPARE(qApp->palette().color(QPalette::Active, QPalette::Link), QColor("#1268a7"));
    QCOMPARE(qApp->palette().color(QPalette::Disabled, QPalette::Link), QColor("#1268a7"));

    QObject* menu = m_context->service("vaj.ui.Navigator");
    QVERIFY(qobject_cast<vaj::ui::Navigator*>(menu));
    // One object is registered under both the navigator id and the tray menu id.
    QCOMPARE(m_context->service("vaj.ui.TrayContextMenu"), menu);
    QVERIFY(qobject_cast<vaj::ui::TrayContextMenu*>(menu));

    QStringList routes;
    QStringList titles;
    // The lists are compared in order, so the order in which the registry returns views is part of
    // what is checked. Every view must be parented to the activator so that it dies with it.
    for (QObject* view : m_context->services(vaj::ui::ViewServiceId)) {
        QCOMPARE(view->parent(), root);
        const QMetaObject* meta = view->metaObject();
        // The route comes from the class info entry named "route" on each view class, not from a
        // property.
        routes << QString::fromLatin1(meta->classInfo(meta->indexOfClassInfo("route")).value());
        titles << qobject_cast<vaj::ui::CustomView*>(view)->title();
    }
    QCOMPARE(routes,
        (QStringList { "about:version", "about:about", "about:", "about:credits", "about:services",
            "about:plugins", "about:licenses", "/storagelocations" }));
    QCOMPARE(titles,
        (QStringList { "About", "List of about URLs", "About", "Credits", "Services", "Plugins", "Licenses",
            "Storage Locations" }));

    QObject* thumbnails = m_context->service("vaj.ui.ThumbnailService");
    QVERIFY(qobject_cast<vaj::ui::ThumbnailService*>(thumbnails));

    QStringList entries;
    for (QObject* entry : m_context->services(vaj::ui::MenuEntryServiceId)) {
        auto* action = qobject_cast<QAction*>(entry);
        QVERIFY(action);
        // The location must be stored as a QString variant; a QUrl with the same text would fail
        // this check.
        QCOMPARE(action->property("location").userType(), int(QMetaType::QString));
        entries << action->text() + " " + action->property("location").toString() + " "
                + action->property("href").toString();
    }
    QCOMPARE(entries,
        (QStringList {
            "Add Documents menu:vaj.ui.main.file /storagelocations", "About menu:vaj.ui.main.help about:" }));

    // Exactly one sidebar contribution is expected, pointing at the storage-locations view
    // registered above.
    const QList<QObject*> sidebar = m_context->services("vaj.ui.SideBarContribution");
    QCOMPARE(sidebar.size(), 1);
    QCOMPARE(qobject_cast<vaj::ui::SideBarContribution*>(sidebar.first())->url(), QUrl("/storagelocations"));

    // The test's XDG folders name no phone handler: no Call Phone.
    QStringList actions;
    // The order of the context actions is fixed and compared as a whole.
    for (QObject* action : m_context->services(vaj::ui::ContextActionServiceId))
        actions << qobject_cast<QAction*>(action)->text();
    QCOMPARE(actions, (QStringList { "Visit Website", "Write Email" }));

    // Everything goes with the activator.
    QPointer<QObject> view = m_context->services(vaj::ui::ViewServiceId).first();
    // Deletes without calling deactivate. The views die with their parent, and the context actions
    // must still leave the registry. m_activator turns null, so cleanup skips it.
    delete m_activator;
    QVERIFY(!view);
    QVERIFY(m_context->services(vaj::ui::ContextActionServiceId).isEmpty());
}

// Rows for MainUIActivator::thumbnailCacheSize. A missing value, text that is not an integer and
// empty text all give 100. A positive integer is taken as it is, and zero or a negative number is
// raised to 1.
void tst_MainUIActivator::thumbnailCacheSize_data()
{
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<int>("size");
    QTest::newRow("missing") << QVariant() << 100;
    QTest::newRow("number") << QVariant("250") << 250;
    QTest::newRow("not a number") << QVariant("many") << 100;
    QTest::newRow("empty") << QVariant("") << 100;
    QTest::newRow("zero") << QVariant("0") << 1;
    QTest::newRow("negative") << QVariant("-4") << 1;
}

void tst_MainUIActivator::thumbnailCacheSize()
{
    QFETCH(QVariant, setting);
    QFETCH(int, size);
    QCOMPARE(MainUIActivator::thumbnailCacheSize(setting), size);
}

// The class property is split into words. The hover underline applies when one word is exactly
// "link", compared case-sensitively with surrounding blanks ignored, and only to enabled buttons.
void tst_MainUIActivator::linkButtonsUnderlineOnHover_data()
{
    QTest::addColumn<QString>("styleClass");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("underlinedOnEnter");
    QTest::newRow("link") << "link" << true << true;
    QTest::newRow("one of several words") << "big link" << true << true;
    QTest::newRow("blanks around") << " link " << true << true;
    QTest::newRow("disabled") << "link" << false << false;
    QTest::newRow("other word") << "links" << true << false;
    QTest::newRow("other case") << "Link" << true << false;
    QTest::newRow("none") << "" << true << false;
}

void tst_MainUIActivator::linkButtonsUnderlineOnHover()
{
    QFETCH(QString, styleClass);
    QFETCH(bool, enabled);
    QFETCH(bool, underlinedOnEnter);
    // Activating installs the application-wide behaviour. The events are sent directly, so the
    // button needs no parent and no show.
    activate();
    QPushButton button;
    button.setProperty("class", styleClass);
    button.setEnabled(enabled);

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&button, &enter);
    QCOMPARE(button.font().underline(), underlinedOnEnter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    // Leaving removes the underline again in every row.
    QVERIFY(!button.font().underline());

    // Only push buttons.
    QLabel label;
    label.setProperty("class", styleClass);
    QApplication::sendEvent(&label, &enter);
    QVERIFY(!label.font().underline());
}

// A dynamic class property has no effect on a style sheet until the widget is repolished. The
// colour checks read the label directly after each setProperty, so the activator must repolish as
// soon as "class" changes.
void tst_MainUIActivator::styleClassChangeRepolishes()
{
    activate();
    QWidget window;
    window.setStyleSheet(QStringLiteral("QLabel[class=\"error\"] { color: #ff0000; }"));
    auto* label = new QLabel(QStringLiteral("text"), &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QColor plain = label->palette().color(QPalette::WindowText);
    QVERIFY(plain != QColor("#ff0000"));

    // Setting an unrelated property to the same value leaves the selector unmatched, since the
    // selector names only class.
    label->setProperty("other", QStringLiteral("error"));
    label->setProperty("class", QStringLiteral("error"));
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor("#ff0000"));
    // Switching away from the matched class must repolish again and bring back the colour read
    // earlier.
    label->setProperty("class", QStringLiteral("title"));
    QCOMPARE(label->palette().color(QPalette::WindowText), plain);

    // Not a widget: nothing to polish, nothing breaks.
    QObject object;
    object.setProperty("class", QStringLiteral("error"));
}

void tst_MainUIActivator::secondStartShowsTheMainWindow()
{
    activate();
    auto* menu = qobject_cast<vaj::ui::ContextMenu*>(m_context->service("vaj.ui.Navigator"));
    // The welcome is not done yet and no window was asked for.
    QVERIFY(!menu->mainWindow());
    QVERIFY(!QApplication::activeWindow());

    // The signal is delivered directly, so its effects show on the next line. With no active
    // window, the activator creates the main window and shows it.
    emit m_singleInstance.activationRequested();
    QVERIFY(menu->mainWindow());
    QVERIFY(menu->mainWindow()->isVisible());
}

void tst_MainUIActivator::secondStartRaisesTheActiveWindow()
{
    activate();
    auto* menu = qobject_cast<vaj::ui::ContextMenu*>(m_context->service("vaj.ui.Navigator"));
    QDialog dialog;
    dialog.show();
    // Makes the dialog the active window, so the second start has a window to bring forward.
    QApplication::setActiveWindow(&dialog);
    QCOMPARE(QApplication::activeWindow(), &dialog);

    emit m_singleInstance.activationRequested();
    // The active window is brought forward; no main window is forced over it.
    QVERIFY(!menu->mainWindow());
    QCOMPARE(QApplication::activeWindow(), &dialog);
}

// QTEST_MAIN creates the application object that the palette, events and windows above need.
QTEST_MAIN(tst_MainUIActivator)
#include "tst_mainuiactivator.moc"
