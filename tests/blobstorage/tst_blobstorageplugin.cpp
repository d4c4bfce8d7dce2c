// The plug-in as the host loads it: the blob storage is there right after activation with its
// root in the local settings; the location factory follows the domain model.
#include "model/document.h"
#include "model/domainmodel.h"
#include "vaj/core/documentprovider.h"
#include "vaj/core/storagelocation.h"
#include "vaj/core/storagelocationfactory.h"
#include "vaj/data/blobstorage.h"
#include "vaj/host/pluginsystem.h"
#include "vaj/host/serviceregistry.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

using namespace vaj;

namespace {

// Paths of the three built plug-ins, handed to loadPlugin as they stand; the data source and
// domain model plug-ins are loaded only where the location factory is tested.
const QString blobPlugin = QStringLiteral(VAJ_OUTPUT_DIR "/plugins/vaj.core.blobstorage");
const QString datasourcePlugin = QStringLiteral(VAJ_OUTPUT_DIR "/plugins/vaj.core.datasource");
const QString domainModelPlugin = QStringLiteral(VAJ_OUTPUT_DIR "/plugins/vaj.core.domainModel");

// AppLocalDataLocation is built from the organization and application names that main sets to
// "vaj", and lies under the home CTest gives the test, as init checks.
QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

// The ini file holding the blob root under the key "path"; the tests read it after loading and
// write it before loading.
QString settingsFile()
{
    return dataFolder() + "/vaj.core.blobstorage.ini";
}

// A location as the folder watcher makes them: one object answering both interfaces.
class Location : public QObject, public core::StorageLocation, public core::DocumentProvider
{
    Q_OBJECT
    Q_INTERFACES(vaj::core::StorageLocation vaj::core::DocumentProvider)
public:
    // Returns the object itself, so locationsTravelByIdAndVariant can get from an interface
    // pointer back to the same QObject.
    QObject* asQObject() override { return this; }
    // Every member is a fixed answer; Disconnected is the value the last test compares.
    int status() override { return Disconnected; }
    void activate() override { }
    bool repair(const core::RepairPrompts&) override { return true; }
    void disconnect() override { }
    QAction* configureAction() override { return nullptr; }
    QList<model::DocumentPtr> documents() override { return {}; }
    int documentCount() override { return 0; }
};

} // namespace

class tst_BlobStoragePlugin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void registersStorageAtStart();
    void keepsConfiguredRoot();
    void factoryFollowsDomainModel_data();
    void factoryFollowsDomainModel();
    void locationsTravelByIdAndVariant();
};

// Runs before each test function, so each one starts with no settings file and no blobs.
void tst_BlobStoragePlugin::init()
{
    // Only ever empty the data folder of the home CTest gives this test, never a user's own.
    QVERIFY2(dataFolder().startsWith(QStringLiteral(VAJ_OUTPUT_DIR).section('/', 0, -2) + "/test-home/"),
        qPrintable(dataFolder()));
    // Deletes the ini as well, so registersStorageAtStart sees the root the plug-in writes by
    // itself.
    QDir(dataFolder()).removeRecursively();
}

// With only the blob plug-in loaded there is one storage service and no factory, because the
// factory waits for the domain model.
void tst_BlobStoragePlugin::registersStorageAtStart()
{
    PluginSystem system;
    system.loadPlugin(blobPlugin);
    auto registry = system.registry();
    QCOMPARE(registry->services("vaj.data.BlobStorage").size(), 1);
    QVERIFY(registry->services("vaj.core.StorageLocationFactory").isEmpty());
    auto* storage = qobject_cast<data::BlobStorage*>(registry->service("vaj.data.BlobStorage"));
    QVERIFY(storage);

    const QString root = dataFolder() + "/blobs";
    // With no ini present, the plug-in writes its default root, dataFolder() plus "/blobs", and
    // creates that folder.
    QCOMPARE(QSettings(settingsFile(), QSettings::IniFormat).value("path").toString(), root);
    QVERIFY(QFileInfo(root).isDir());
    QString hash;
    QVERIFY(storage->storeData("stored through the service", hash));
    // Blobs are sorted into subfolders named after the first two characters of their hash, e.g. a
    // hash starting "3f" lands in root + "/3f".
    QCOMPARE(storage->fileInfo(hash).absolutePath(), root + '/' + hash.left(2));
    system.aboutToQuit();
}

// A root written before loading is used for new blobs and left as it is in the ini.
void tst_BlobStoragePlugin::keepsConfiguredRoot()
{
    const QString root = dataFolder() + "/elsewhere";
    // The temporary QSettings writes its change when it is destroyed at the end of this statement,
    // before the plug-in reads the file.
    QSettings(settingsFile(), QSettings::IniFormat).setValue("path", root);
    PluginSystem system;
    system.loadPlugin(blobPlugin);
    auto* storage = qobject_cast<data::BlobStorage*>(system.registry()->service("vaj.data.BlobStorage"));
    QVERIFY(storage);
    QString hash;
    QVERIFY(storage->storeData("bytes", hash));
    QVERIFY(storage->fileInfo(hash).absoluteFilePath().startsWith(root + '/'));
    QCOMPARE(QSettings(settingsFile(), QSettings::IniFormat).value("path").toString(), root);
    system.aboutToQuit();
}

// Both load orders must end with the same single factory, whether the storage or the domain model
// comes first.
void tst_BlobStoragePlugin::factoryFollowsDomainModel_data()
{
    QTest::addColumn<QStringList>("order");
    QTest::newRow("blob storage first") << QStringList { blobPlugin, datasourcePlugin, domainModelPlugin };
    QTest::newRow("blob storage last") << QStringList { datasourcePlugin, domainModelPlugin, blobPlugin };
}

void tst_BlobStoragePlugin::factoryFollowsDomainModel()
{
    QFETCH(QStringList, order);
    PluginSystem system;
    for (const QString& plugin : order)
        system.loadPlugin(plugin);
    auto registry = system.registry();
    const QList<QObject*> factories = registry->services("vaj.core.StorageLocationFactory");
    // Exactly one factory in either order, never a duplicate.
    QCOMPARE(factories.size(), 1);
    QObject* object = factories.first();
    auto* factory = qobject_cast<core::StorageLocationFactory*>(object);
    QVERIFY(factory);
    QCOMPARE(object->property("name").toString(), QString("blobstorage"));
    QCOMPARE(object->property("description").toString(), QString("Internal service for downloaded files"));
    // No kind key: consumers looking for a kind that creates locations never pick it.
    QVERIFY(!object->property("id").isValid());
    QString reason = "untouched";
    // Refusing to create must leave the caller's reason string unchanged.
    QVERIFY(!factory->canCreate(reason));
    QCOMPARE(reason, QString("untouched"));
    QVERIFY(!factory->create(nullptr));
    // The factory gets both services as properties once they are registered.
    QCOMPARE(object->property("blobStorage").value<data::BlobStorage*>(),
        qobject_cast<data::BlobStorage*>(registry->service("vaj.data.BlobStorage")));
    auto* model = qobject_cast<model::DomainModel*>(registry->service("vaj.model.DomainModel"));
    QCOMPARE(object->property("domainModel").value<model::DomainModel*>(), model);

    // The domain model asks it: a document of a watched folder is not the blob storage's.
    model::Document inFolder;
    inFolder.setId(1);
    inFolder.setFolderId(7);
    // Document 1 with folder id 7 belongs to a watched folder, so the model finds no factory to
    // open it.
    QVERIFY(!model->openDocument(inFolder));
    system.aboutToQuit();
}

// Needs no plug-ins: checks that one object casts to both interfaces and survives a trip through a
// QVariant.
void tst_BlobStoragePlugin::locationsTravelByIdAndVariant()
{
    Location location;
    QObject* object = &location;
    QCOMPARE(qobject_interface_iid<core::StorageLocation*>(), "vaj.core.StorageLocation");
    QCOMPARE(qobject_interface_iid<core::DocumentProvider*>(), "vaj.core.DocumentProvider");
    auto* asLocation = qobject_cast<core::StorageLocation*>(object);
    QVERIFY(asLocation);
    QVERIFY(qobject_cast<core::DocumentProvider*>(object));
    QCOMPARE(asLocation->status(), int(core::StorageLocation::Disconnected));
    // Tree items of the management view carry locations in variants of the registered type.
    qRegisterMetaType<core::StorageLocation*>("vaj::core::StorageLocation*");
    const QVariant item = QVariant::fromValue(asLocation);
    QCOMPARE(item.typeName(), "vaj::core::StorageLocation*");
    QCOMPARE(item.value<core::StorageLocation*>()->asQObject(), object);
}

// The names must be set before the tests run, since dataFolder() depends on them.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("vaj"));
    QCoreApplication::setApplicationName(QStringLiteral("vaj"));
    tst_BlobStoragePlugin tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_blobstorageplugin.moc"
