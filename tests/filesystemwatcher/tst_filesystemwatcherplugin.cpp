// The folder-watcher plug-in's activator beside the real database and domain-model plug-ins: it
// starts once all plug-ins are loaded and a domain model is there, and stops everything it ran.
#include "model/document.h"
#include "model/domainmodel.h"
#include "model/folder.h"
#include "model/parameters.h"
#include "plugins/vaj.core.filesystemwatcher/plugin.h"
#include "plugins/vaj.core.filesystemwatcher/storagelocationfactory.h"
#include "vaj/core/storagelocation.h"
#include "vaj/host/plugincontextimpl.h"
#include "vaj/host/pluginsystem.h"
#include "vaj/host/serviceregistry.h"

#include <QPointer>
#include <QStandardPaths>
#include <QtTest>

using namespace vaj;

namespace {

const QString pluginsDir = QStringLiteral(VAJ_OUTPUT_DIR "/plugins/");

QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(data);
}

// The plug-in under test with a context of its own on the host's registry.
struct Started
{
    explicit Started(PluginSystem& system)
        : context(QSharedPointer<detail::PluginContextImpl>::create(
            system.registry(), &plugin, pluginsDir + "vaj.core.filesystemwatcher"))
    {
        plugin.activate(context);
    }
    ~Started() { plugin.deactivate(); }

    Plugin plugin;
    QSharedPointer<detail::PluginContextImpl> context;
};

QList<QObject*> watchedFolderFactories(PluginSystem& system)
{
    QList<QObject*> found;
    for (QObject* factory : system.registry()->services("vaj.core.StorageLocationFactory")) {
        if (factory->property("id").toString() == "WatchedFolder")
            found << factory;
    }
    return found;
}

} // namespace

class tst_FileSystemWatcherPlugin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void domainModelBeforePluginsLoaded();
    void domainModelAfterPluginsLoaded();
    void deactivateStopsEveryWatcher();
};

void tst_FileSystemWatcherPlugin::init()
{
    // Only ever empty the folders of the home CTest gives this test, never a user's own.
    QVERIFY2(QDir::homePath().contains("/test-home/"), qPrintable(QDir::homePath()));
    QDir(dataFolder()).removeRecursively();
    QVERIFY(QDir().mkpath(QDir::homePath() + "/Documents"));
    QVERIFY(QDir().mkpath(QDir::homePath() + "/Downloads"));
}

void tst_FileSystemWatcherPlugin::domainModelBeforePluginsLoaded()
{
    PluginSystem system;
    for (const char* name : { "vaj.core.datasource", "vaj.core.domainModel", "vaj.kelo.extractor.null" })
        system.loadPlugin(pluginsDir + name);
    QVERIFY(system.registry()->service("vaj.model.DomainModel"));
    Started started(system);
    // Nothing before every plug-in is there.
    QVERIFY(!started.plugin.factory());
    emit started.context->pluginsLoaded();
    auto* factory = started.plugin.factory();
    QVERIFY(factory);
    QCOMPARE(watchedFolderFactories(system), QList<QObject*> { factory });
    // It also tells the user of files that no program took, for the blob storage too.
    QCOMPARE(system.registry()->services("vaj.core.OpenFailureReporter"), QList<QObject*> { factory });
    QCOMPARE(factory->thread(), &started.plugin.workerThread());
    QVERIFY(started.plugin.workerThread().isRunning());
    // The extractor's list reached the factory, and its watchers are offered from the worker.
    QVERIFY(factory->nameFilters()->contains("*.pdf"));
    QTRY_COMPARE(system.registry()->services("vaj.core.StorageLocation").size(), 2);

    emit started.context->pluginsLoaded();
    QCOMPARE(started.plugin.factory(), factory);
    QCOMPARE(watchedFolderFactories(system).size(), 1);

    started.plugin.deactivate();
    QVERIFY(!started.plugin.factory());
    QVERIFY(started.plugin.workerThread().isFinished());
    QVERIFY(watchedFolderFactories(system).isEmpty());
    QVERIFY(system.registry()->services("vaj.core.OpenFailureReporter").isEmpty());
    QVERIFY(system.registry()->services("vaj.core.StorageLocation").isEmpty());
    system.aboutToQuit();
}

void tst_FileSystemWatcherPlugin::domainModelAfterPluginsLoaded()
{
    PluginSystem system;
    Started started(system);
    emit started.context->pluginsLoaded();
    QVERIFY(!started.plugin.factory());
    QVERIFY(!started.plugin.workerThread().isRunning());
    system.loadPlugin(pluginsDir + "vaj.core.datasource");
    system.loadPlugin(pluginsDir + "vaj.core.domainModel");
    QTRY_VERIFY(started.plugin.factory());
    QCOMPARE(watchedFolderFactories(system).size(), 1);
    QTRY_COMPARE(system.registry()->services("vaj.core.StorageLocation").size(), 2);
    started.plugin.deactivate();
    system.aboutToQuit();
}

void tst_FileSystemWatcherPlugin::deactivateStopsEveryWatcher()
{
    QTemporaryDir tree(QDir::homePath() + "/tree-XXXXXX");
    const QString root = QFileInfo(tree.path()).canonicalFilePath();
    writeFile(root + "/kept.pdf", "first");
    PluginSystem system;
    for (const char* name : { "vaj.core.datasource", "vaj.core.domainModel", "vaj.kelo.extractor.null" })
        system.loadPlugin(pluginsDir + name);
    auto* model = qobject_cast<model::DomainModel*>(system.registry()->service("vaj.model.DomainModel"));
    QVERIFY(model);
    model::Folder folder((QFileInfo(root)));
    QVERIFY(model->addFolder(folder, model::Parameters()));

    Started started(system);
    emit started.context->pluginsLoaded();
    QTRY_VERIFY(model->getDocumentByFullPath(root + "/kept.pdf"));
    QList<QPointer<QObject>> locations;
    for (QObject* location : system.registry()->services("vaj.core.StorageLocation"))
        locations << location;
    QCOMPARE(locations.size(), 3);
    QCOMPARE(qobject_cast<core::StorageLocation*>(locations.first())->status(),
        int(core::StorageLocation::Active));

    // Work under way when the plug-in stops: a new file and a debounced change.
    writeFile(root + "/kept.pdf", "second");
    writeFile(root + "/late.pdf", "late");
    started.plugin.deactivate();
    QVERIFY(started.plugin.workerThread().isFinished());
    for (const QPointer<QObject>& location : qAsConst(locations))
        QVERIFY(!location);

    // Nothing of the plug-in writes any more.
    const auto before = model->getDocumentsInFolder(folder.id(), true);
    writeFile(root + "/kept.pdf", "third");
    writeFile(root + "/after.pdf", "after");
    // The watchers are gone with their timers; a task they left behind would end by now.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
    QCoreApplication::processEvents();
    const auto after = model->getDocumentsInFolder(folder.id(), true);
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        QCOMPARE(after.at(i)->hash(), before.at(i)->hash());
        QCOMPARE(after.at(i)->fileSize(), before.at(i)->fileSize());
    }
    QVERIFY(!model->getDocumentByFullPath(root + "/after.pdf"));
    system.aboutToQuit();
}

QTEST_MAIN(tst_FileSystemWatcherPlugin)
#include "tst_filesystemwatcherplugin.moc"
