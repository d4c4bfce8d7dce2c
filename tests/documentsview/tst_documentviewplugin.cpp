/*
 * Loads the built plug-in library with QPluginLoader and checks its metadata and its one root
 * object. It installs the plug-in's English catalogue and activates the plug-in once against a
 * fake plug-in context that all the tests share. The tests then read what activation registered in
 * that context: a sidebar entry, two menu actions and a detail view. A view descriptor appears
 * only once a searcher provider is registered. Teardown deactivates the plug-in, deletes the root
 * object, then drops the context and the translator.
 */
#include "model/searcherprovider.h"
#include "search/querycontext.h"
#include "tests/support/ui/fakeplugincontext.h"
#include "tests/support/ui/fakesearcher.h"
#include "tests/support/ui/fakesearcherprovider.h"
#include "vaj/core/pluginactivator.h"
#include "vaj/ui/contributions.h"
#include "vaj/ui/customview.h"
#include "vaj/ui/detailview.h"
#include "vaj/ui/searchhandler.h"
#include "vaj/ui/sidebarcontribution.h"
#include "vaj/ui/viewdescriptor.h"

#include <QAction>
#include <QLabel>
#include <QPluginLoader>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

// The built plug-in library, loaded as the host loads it.
class tst_DocumentViewPlugin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void activationRegistersContributions();
    void viewOfferedOnceWithProvider();
    void catalogues();

private:
    // Holds the loaded library for the whole test case; its instance is the plug-in's root object.
    QPluginLoader loader;
    QTranslator english;
    QSharedPointer<test::FakePluginContext> context;
    // The root object seen through its activator interface; it is owned by the loader and deleted
    // in cleanupTestCase.
    vaj::core::PluginActivator* activator = nullptr;
};

void tst_DocumentViewPlugin::initTestCase()
{
    // VAJ_OUTPUT_DIR is joined to the path by literal concatenation, so it must expand to a string
    // literal.
    loader.setFileName(QStringLiteral(VAJ_OUTPUT_DIR "/plugins/vaj.ui.DocumentView/vaj.ui.DocumentView.so"));
    QVERIFY2(loader.load(), qPrintable(loader.errorString()));
    // The IID and class name in the library's metadata must match the plug-in before its root
    // object is used.
    QCOMPARE(loader.metaData().value("IID").toString(), QString("vaj.ui.DocumentView"));
    QCOMPARE(loader.metaData().value("className").toString(), QString("DocumentViewPlugin"));
    QObject* root = loader.instance();
    QVERIFY(root);
    // instance() hands back the same root object on every call.
    QCOMPARE(loader.instance(), root);
    activator = qobject_cast<vaj::core::PluginActivator*>(root);
    QVERIFY(activator);
    // As the host: the plug-in's own catalogue is installed before it is activated.
    QVERIFY(english.load(QStringLiteral(":/vaj.ui.DocumentView/plugin_en.qm")));
    QCoreApplication::installTranslator(&english);
    // Lets spies record the model pointer that availableViewQAIM carries.
    qRegisterMetaType<QAbstractItemModel*>();
    context = QSharedPointer<test::FakePluginContext>::create();
    // Activated only once, for every test, against the shared fake context.
    activator->activate(context);
}

void tst_DocumentViewPlugin::cleanupTestCase()
{
    activator->deactivate();
    // As the host: the root object goes before the context.
    delete loader.instance();
    context.reset();
    QCoreApplication::removeTranslator(&english);
}

void tst_DocumentViewPlugin::activationRegistersContributions()
{
    // Exactly one sidebar entry: first in order, pointing at /documents, with no tooltip and no
    // children, and an icon that also renders in the selected state at 16 pixels.
    const QList<QObject*> sidebar = context->services("vaj.ui.SideBarContribution");
    QCOMPARE(sidebar.size(), 1);
    auto* entry = qobject_cast<vaj::ui::SideBarContribution*>(sidebar.at(0));
    QVERIFY(entry);
    QCOMPARE(entry->order(), qint16(1));
    QCOMPARE(entry->url(), QUrl("/documents"));
    QVERIFY(entry->tooltip().isEmpty());
    QVERIFY(entry->children().isEmpty());
    QVERIFY(!entry->icon().isNull());
    QVERIFY(!entry->icon().pixmap(16, QIcon::Selected).isNull());

    // Two menu actions, both placed in the main view menu: all documents, then the documents
    // sorted by last change.
    const QList<QObject*> menu = context->services(vaj::ui::MenuEntryServiceId);
    QCOMPARE(menu.size(), 2);
    QStringList hrefs;
    for (QObject* object : menu) {
        QVERIFY(qobject_cast<QAction*>(object));
        QCOMPARE(object->property("location").toString(), QString("menu:vaj.ui.main.view"));
        hrefs.append(object->property("href").toString());
    }
    QCOMPARE(hrefs, (QStringList { "/documents", "/documents?sortBy=lastChanged" }));
    QCOMPARE(qobject_cast<QAction*>(menu.at(0))->text(), QString("All Documents"));

    const QList<QObject*> details = context->services("vaj.ui.DetailView");
    QCOMPARE(details.size(), 1);
    QVERIFY(qobject_cast<vaj::ui::DetailView*>(details.at(0)));

    // No view is offered while no searcher provider is registered.
    QVERIFY(context->services(vaj::ui::ViewServiceId).isEmpty());
    // After deactivate, the fake context still lists both menu actions.
    activator->deactivate();
    QCOMPARE(context->services(vaj::ui::MenuEntryServiceId).size(), 2);
}

void tst_DocumentViewPlugin::viewOfferedOnceWithProvider()
{
    test::FakeSearcherProvider first;
    test::FakeSearcherProvider second;
    // Registering a second provider does not add a second view.
    context->registerService("vaj.model.SearcherProvider", &first);
    context->registerService("vaj.model.SearcherProvider", &second);
    const QList<QObject*> views = context->services(vaj::ui::ViewServiceId);
    QCOMPARE(views.size(), 1);
    QObject* descriptorObject = views.at(0);
    // The route is read from the descriptor's class info, not from a method.
    const int route = descriptorObject->metaObject()->indexOfClassInfo("route");
    QVERIFY(route >= 0);
    QCOMPARE(QString(descriptorObject->metaObject()->classInfo(route).value()), QString("/documents"));

    auto* descriptor = qobject_cast<vaj::ui::ViewDescriptor*>(descriptorObject);
    QVERIFY(descriptor);
    // The string-based SIGNAL form lets the spy work on the descriptor as a plain QObject.
    QSignalSpy models(descriptorObject, SIGNAL(availableViewQAIM(QAbstractItemModel*)));
    std::unique_ptr<QObject> view(descriptor->createView()->asQObject());
    QCOMPARE(models.count(), 1);
    auto* model = models.at(0).at(0).value<QAbstractItemModel*>();
    QVERIFY(model);

    // The details pane was handed the view's result model: its summary counts it.
    auto* detailView = qobject_cast<vaj::ui::DetailView*>(context->service("vaj.ui.DetailView"));
    QScrollArea area;
    area.setWidget(detailView->createWidget(&area));
    // With an empty selection, the summary counts every row of the view's model.
    detailView->setSelection({});
    auto* count = area.widget()->findChild<QLabel*>(QStringLiteral("lblNumberOfDocuments"));
    QVERIFY(count);
    QCOMPARE(count->text(), QStringLiteral("%1 Documents").arg(model->rowCount()));
}

void tst_DocumentViewPlugin::catalogues()
{
    // The German catalogue ships inside the plug-in and carries the type and flag names the
    // search shows.
    QTranslator german;
    // The German catalogue loads from the plug-in's resources; the third catalogue only has to
    // exist.
    QVERIFY(german.load(QStringLiteral(":/vaj.ui.DocumentView/plugin_de.qm")));
    QVERIFY(QFile::exists(QStringLiteral(":/vaj.ui.DocumentView/plugin_sq.qm")));
    QCoreApplication::installTranslator(&german);

    auto* entry = qobject_cast<vaj::ui::SideBarContribution*>(context->service("vaj.ui.SideBarContribution"));
    QCOMPARE(entry->text(), QString("Dokumente"));

    vaj::search::QueryContextParameter type(vaj::search::QueryContextParameter::typeDocumentType());
    type.setName(QStringLiteral("invoice"));
    // Document type and flag names are shown through the installed catalogue.
    QCOMPARE(type.displayName(), QString("Rechnung"));
    vaj::search::QueryContextParameter flag(vaj::search::QueryContextParameter::typeDocumentFlag());
    flag.setName(QStringLiteral("gray"));
    QCOMPARE(flag.displayName(), QString("Grau"));

    test::FakeSearcherProvider provider;
    // A provider is registered here so that a view can be created.
    context->registerService("vaj.model.SearcherProvider", &provider);
    auto* descriptor = qobject_cast<vaj::ui::ViewDescriptor*>(context->service(vaj::ui::ViewServiceId));
    std::unique_ptr<QObject> view(descriptor->createView()->asQObject());
    // The title is translated by source text, which the id-based catalogues do not carry.
    QCOMPARE(qobject_cast<vaj::ui::CustomView*>(view.get())->title(), QString("Documents"));
    // The placeholder text, unlike the title, is translated by the catalogue.
    QCOMPARE(qobject_cast<vaj::ui::SearchHandler*>(view.get())->placeholderText(),
        QString("Dokumente durchsuchen"));
    QCoreApplication::removeTranslator(&german);
}

QTEST_MAIN(tst_DocumentViewPlugin)
#include "tst_documentviewplugin.moc"
