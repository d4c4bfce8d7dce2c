// The plug-ins as the host loads them: the domain model appears once the database does, in any
// load order; the null extractor names the accepted file types.
#include "model/document.h"
#include "model/domainmodel.h"
#include "model/searcher.h"
#include "model/searcherprovider.h"
#include "plugins/vaj.kelo.extractor.null/nullcontentextractorplugin.h"
#include "vaj/host/pluginsystem.h"
#include "vaj/host/serviceregistry.h"
#include "vaj/kelo/documenttextextractor.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using namespace vaj;

namespace {

// Loads plug-in libraries from the build output into a PluginSystem and checks what its service
// registry then holds. The domain model and searcher provider services must appear exactly once
// when the data source plug-in is loaded, whatever the load order, and not at all without it. The
// null extractor is checked twice: once as loaded by the host, and once with its activator driven
// directly through a RecordingContext. init empties the app-local data folder before each test
// function so no data carries over, and main sets the organization and application names that
// decide where that folder lies.
const QString datasourcePlugin = QStringLiteral(VAJ_OUTPUT_DIR "/plugins/vaj.core.datasource");
const QString domainModelPlugin = QStringLiteral(VAJ_OUTPUT_DIR "/plugins/vaj.core.domainModel");
const QString extractorPlugin = QStringLiteral(VAJ_OUTPUT_DIR "/plugins/vaj.kelo.extractor.null");

// Just enough of a context for an activator that only registers services.
class RecordingContext : public QObject, public core::PluginContext
{
public:
    // Only registrations are kept, in call order, as id and object pairs.
    void registerService(const char* id, QObject* service) override { registered.append({ id, service }); }
    // Every lookup answers with nothing, so an activator that needed another service would see it
    // as absent.
    QObject* service(const char*) override { return nullptr; }
    QList<QObject*> services(const char*) override { return {}; }
    QObject* asQObject() override { return this; }
    core::logging::LoggerPtr logger(const QString&) override { return {}; }
    QMetaObject::Connection trackService(const char*, QObject*, const char*) override { return {}; }
    QMetaObject::Connection trackServiceCallback(const char*, QObject*, const ServiceCallback&) override
    {
        return {};
    }
    QList<core::Plugin*> plugins() override { return {}; }
    QSharedPointer<QSettings> localSettings(const char*) override { return {}; }
    QSharedPointer<QSettings> roamingSettings(const char*) override { return {}; }
    QFileInfo pluginFile(const QString&) override { return {}; }
    // Holds raw pointers that this class never deletes, so a registered service outlives the
    // context only if something else keeps it.
    QList<QPair<QByteArray, QObject*>> registered;
};

} // namespace

class tst_DomainModelPlugin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void servicesFollowTheDatabase_data();
    void servicesFollowTheDatabase();
    void nothingWithoutDatabase();
    void nullExtractorListsExtensions();
    void nullExtractorStaysAfterDeactivate();
};

void tst_DomainModelPlugin::init()
{
    // Only ever empty the data folder of the home CTest gives this test, never a user's own.
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // section('/', 0, -2) drops the last path segment of the output dir: for an output dir of
    // "/build/out" the data folder must start with "/build/test-home/".
    QVERIFY2(dataFolder.startsWith(QStringLiteral(VAJ_OUTPUT_DIR).section('/', 0, -2) + "/test-home/"),
        qPrintable(dataFolder));
    QDir(dataFolder).removeRecursively();
}

void tst_DomainModelPlugin::servicesFollowTheDatabase_data()
{
    // The data source comes first, last, or between the others; the extractor also moves, ending
    // up last in the third row.
    QTest::addColumn<QStringList>("order");
    QTest::newRow("database first") << QStringList { datasourcePlugin, extractorPlugin, domainModelPlugin };
    QTest::newRow("domain model first")
        << QStringList { domainModelPlugin, extractorPlugin, datasourcePlugin };
    QTest::newRow("extractor last") << QStringList { domainModelPlugin, datasourcePlugin, extractorPlugin };
}

void tst_DomainModelPlugin::servicesFollowTheDatabase()
{
    QFETCH(QStringList, order);
    PluginSystem system;
    for (const QString& plugin : order)
        system.loadPlugin(plugin);
    auto registry = system.registry();
    // Counting the services, rather than just looking one up, also catches a second registration
    // of the same model.
    QCOMPARE(registry->services("vaj.model.DomainModel").size(), 1);
    auto* model = qobject_cast<model::DomainModel*>(registry->service("vaj.model.DomainModel"));
    QVERIFY(model);
    // The upper-case extension must still be accepted.
    QVERIFY(model->isFileTypeSupported(QFileInfo("Report.PDF")));
    model::Document document;
    document.setName("a");
    document.setFileName("a");
    // addDocument gives the document the id that the lookup below uses.
    QVERIFY(model->addDocument(document, model::Parameters()));
    QCOMPARE(model->getDocumentById(document.id())->name(), QString("a"));

    QCOMPARE(registry->services("vaj.model.SearcherProvider").size(), 1);
    auto* searchers = qobject_cast<model::SearcherProvider*>(registry->service("vaj.model.SearcherProvider"));
    QVERIFY(searchers);
    // The running plug-in hands out working searchers, and none after it stopped.
    QSharedPointer<model::Searcher> searcher = searchers->createSearcher("documents view");
    QVERIFY(searcher);
    QSignalSpy finished(searcher->asQObject(), SIGNAL(finished()));
    searcher->setQueryText(QString());
    // The search runs asynchronously; an empty query must finish within 10 s and find the one
    // document added above.
    QVERIFY(finished.wait(10000));
    QCOMPARE(searcher->foundItemsModel()->rowCount(), 1);
    // Its code goes with the plug-in: the searcher must not outlive it.
    searcher.reset();
    // Stops the loaded plug-ins, so the registry can be checked for what they unregistered.
    system.aboutToQuit();
    // The stopped plug-in's provider is gone with it: no one can ask it for a searcher.
    QVERIFY(registry->services("vaj.model.SearcherProvider").isEmpty());
}

void tst_DomainModelPlugin::nothingWithoutDatabase()
{
    PluginSystem system;
    // The domain model plug-in is loaded on its own, with no data source present.
    system.loadPlugin(domainModelPlugin);
    QVERIFY(!system.registry()->service("vaj.model.DomainModel"));
    QVERIFY(!system.registry()->service("vaj.model.SearcherProvider"));
    // The loaded plug-in is stopped before the system goes out of scope, as in every test here.
    system.aboutToQuit();
}

void tst_DomainModelPlugin::nullExtractorListsExtensions()
{
    PluginSystem system;
    system.loadPlugin(extractorPlugin);
    auto* extractor = qobject_cast<kelo::DocumentTextExtractor*>(
        system.registry()->service("vaj.kelo.DocumentTextExtractor"));
    QVERIFY(extractor);
    const QStringList extensions = extractor->supportedExtensions();
    // The size and the entries are checked as given; index 0 and index 31 both read "pages", so
    // the list may hold an entry twice.
    QCOMPARE(extensions.size(), 108);
    QCOMPARE(extensions.at(0), QString("pages"));
    QCOMPARE(extensions.at(31), QString("pages"));
    QCOMPARE(extensions.last(), QString("cbz"));
    // A second call must give an equal list.
    QCOMPARE(extractor->supportedExtensions(), extensions);
    for (const QString& extension : extensions)
        QCOMPARE(extension, extension.toLower());
    // For a real file the null extractor gives a null text, not an empty one.
    QVERIFY(extractor->extractText(model::Document(QFileInfo(VAJ_SOURCE_DIR "/CMakeLists.txt"))).isNull());
    system.aboutToQuit();
}

void tst_DomainModelPlugin::nullExtractorStaysAfterDeactivate()
{
    QSharedPointer<RecordingContext> context(new RecordingContext);
    // The plug-in's activator is driven directly, without a PluginSystem, so RecordingContext sees
    // exactly what it registers.
    NullContentExtractorPlugin plugin;
    plugin.activate(context);
    QCOMPARE(context->registered.size(), 1);
    QCOMPARE(context->registered.first().first, QByteArray("vaj.kelo.DocumentTextExtractor"));
    QPointer<QObject> service = context->registered.first().second;
    // After deactivate, the QPointer shows whether the registered object was destroyed; it must
    // still live and still answer.
    plugin.deactivate();
    QVERIFY(service);
    QCOMPARE(qobject_cast<kelo::DocumentTextExtractor*>(service.data())->supportedExtensions().size(), 108);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Set before qExec, so the writable location that init checks and clears is resolved under
    // these names.
    QCoreApplication::setOrganizationName(QStringLiteral("vaj"));
    QCoreApplication::setApplicationName(QStringLiteral("vaj"));
    tst_DomainModelPlugin tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_domainmodelplugin.moc"
