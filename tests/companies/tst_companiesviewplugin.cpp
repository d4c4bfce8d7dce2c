// The built plug-in library, loaded and activated as the host does it.
#include "tests/support/ui/fakeplugincontext.h"
#include "vaj/core/pluginactivator.h"
#include "vaj/ui/contributions.h"
#include "vaj/ui/modelview.h"
#include "vaj/ui/sidebarcontribution.h"
#include "vaj/ui/viewdescriptor.h"

#include <QAction>
#include <QPluginLoader>
#include <QTest>
#include <QTranslator>

// The tests share one plug-in instance: initTestCase loads and activates it once, every test slot
// reads what it registered in m_context, and cleanupTestCase tears it down.
class tst_CompaniesViewPlugin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void activationRegistersContributions();
    void descriptorMakesOneViewPerCall();
    void catalogues();

private:
    // Keeps the library loaded for the whole run; its instance() is the root object, and deleting
    // that object is how cleanupTestCase releases it.
    QPluginLoader m_loader;
    QTranslator m_english;
    // The context handed to activate; the test slots look up the plug-in's registered services
    // through it by service id.
    QSharedPointer<test::FakePluginContext> m_context;
    // The root object seen through the activator interface; it has no separate owner and goes with
    // delete m_loader.instance().
    vaj::core::PluginActivator* m_activator = nullptr;
};

void tst_CompaniesViewPlugin::initTestCase()
{
    m_loader.setFileName(
        QStringLiteral(VAJ_OUTPUT_DIR "/plugins/vaj.ui.CompaniesView/vaj.ui.CompaniesView.so"));
    QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
    QCOMPARE(m_loader.metaData().value("IID").toString(), QString("vaj.ui.CompanyView"));
    QObject* root = m_loader.instance();
    QVERIFY(root);
    // A second instance() call must return the same object, so the loader keeps one root and
    // activation happens on exactly that object.
    QCOMPARE(m_loader.instance(), root);
    m_activator = qobject_cast<vaj::core::PluginActivator*>(root);
    QVERIFY(m_activator);
    // The English catalogue is installed before activate, so any text the plug-in translates
    // during activation already finds it.
    QVERIFY(m_english.load(QStringLiteral(":/vaj.ui.CompaniesView/plugin_en.qm")));
    QCoreApplication::installTranslator(&m_english);
    m_context = QSharedPointer<test::FakePluginContext>::create(QStringLiteral("vaj.ui.CompaniesView"));
    m_activator->activate(m_context);
}

void tst_CompaniesViewPlugin::cleanupTestCase()
{
    // The order is deactivate, then delete the root, then drop the context, so the plug-in never
    // outlives the context it registered in.
    m_activator->deactivate();
    // As the host: the root object goes before the context.
    delete m_loader.instance();
    m_context.reset();
    // The translator is a member, so it must be removed from the application before the test
    // object is destroyed.
    QCoreApplication::removeTranslator(&m_english);
}

void tst_CompaniesViewPlugin::activationRegistersContributions()
{
    const QList<QObject*> sidebar = m_context->services("vaj.ui.SideBarContribution");
    QCOMPARE(sidebar.size(), 1);
    auto* entry = qobject_cast<vaj::ui::SideBarContribution*>(sidebar.at(0));
    QVERIFY(entry);
    QCOMPARE(entry->order(), qint16(20));
    QCOMPARE(entry->url(), QUrl("/companies"));
    QCOMPARE(entry->text(), QString("Companies"));
    QVERIFY(entry->tooltip().isEmpty());
    QVERIFY(entry->children().isEmpty());
    QVERIFY(!entry->icon().pixmap(24).isNull());
    // The Selected mode must give a different image from the normal mode, so the icon carries a
    // distinct selected look.
    QVERIFY(entry->icon().pixmap(24).toImage() != entry->icon().pixmap(24, QIcon::Selected).toImage());

    const QList<QObject*> menu = m_context->services(vaj::ui::MenuEntryServiceId);
    QCOMPARE(menu.size(), 1);
    auto* action = qobject_cast<QAction*>(menu.at(0));
    QVERIFY(action);
    QCOMPARE(action->text(), QString("Companies"));
    // location and href are read by name, as dynamic properties set on the action.
    QCOMPARE(action->property("location").toString(), QString("menu:vaj.ui.main.view"));
    QCOMPARE(action->property("href").toString(), QString("/companies"));

    const QList<QObject*> views = m_context->services(vaj::ui::ViewServiceId);
    QCOMPARE(views.size(), 1);
    QVERIFY(qobject_cast<vaj::ui::ViewDescriptor*>(views.at(0)));
    const QMetaObject* meta = views.at(0)->metaObject();
    // The descriptor's "route" class info must match the side bar url and the menu href, all three
    // being "/companies".
    QCOMPARE(QString(meta->classInfo(meta->indexOfClassInfo("route")).value()), QString("/companies"));
}

void tst_CompaniesViewPlugin::descriptorMakesOneViewPerCall()
{
    auto* descriptor
        = qobject_cast<vaj::ui::ViewDescriptor*>(m_context->services(vaj::ui::ViewServiceId).value(0));
    QVERIFY(descriptor);
    vaj::ui::View* first = descriptor->createView();
    vaj::ui::View* second = descriptor->createView();
    // Each createView call returns a new view, never the one from the previous call.
    QVERIFY(first && second && first != second);
    auto* model = qobject_cast<vaj::ui::ModelView*>(first->asQObject());
    QVERIFY(model);
    QCOMPARE(first->title(), QString("Companies"));
    // The two views must not share a model object.
    QVERIFY(model->model() != qobject_cast<vaj::ui::ModelView*>(second->asQObject())->model());
    // As the main window releases a replaced view.
    delete first->asQObject();
    delete second->asQObject();
}

void tst_CompaniesViewPlugin::catalogues()
{
    // Every catalogue must load; the language code is the failure message.
    for (const char* language : { "en", "de", "sq" }) {
        QTranslator translator;
        QVERIFY2(translator.load(
                     QStringLiteral(":/vaj.ui.CompaniesView/plugin_%1.qm").arg(QLatin1String(language))),
            language);
    }
    QTranslator albanian;
    QVERIFY(albanian.load(QStringLiteral(":/vaj.ui.CompaniesView/plugin_sq.qm")));
    QCOMPARE(albanian.translate(nullptr, "Companies"), QString::fromUtf8("Kompanitë"));
    // QTranslator::translate returns an empty string for a source text it does not hold, so
    // "website" must be absent from the Albanian catalogue.
    QVERIFY(albanian.translate(nullptr, "website").isEmpty());
}

QTEST_MAIN(tst_CompaniesViewPlugin)
#include "tst_companiesviewplugin.moc"
