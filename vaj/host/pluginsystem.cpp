#include "vaj/host/pluginsystem.h"

#include "platform/logging/log.h"
#include "vaj/core/pluginactivator.h"
#include "vaj/host/plugincontextimpl.h"
#include "vaj/host/serviceregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QThread>

namespace vaj {

struct PluginSystem::Private
{
    QList<QSharedPointer<QObject>> rootObjects; // activation order
    QList<core::PluginContextPtr> contexts; // same order
    QSharedPointer<detail::ServiceRegistry> registry { new detail::ServiceRegistry };
    // Shared with the contexts, which hand it to plug-ins; touched on the UI thread only.
    QSharedPointer<core::PluginRecords> records { new core::PluginRecords };
    QStringList disabledNames;
    log::Logger* log = log::logger(QStringLiteral("plugin"));
};

PluginSystem::PluginSystem(QObject* parent)
    : QObject(parent)
    , d(new Private)
{
    if (auto* app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, &PluginSystem::aboutToQuit);
        d->disabledNames = disabledPluginNames(app->arguments());
    }
    // Static plug-ins are never disabled.
    for (QObject* instance : QPluginLoader::staticInstances()) {
        if (auto* activator = qobject_cast<core::PluginActivator*>(instance)) {
            addRecord(QStringLiteral("<static>"));
            activate(instance, activator, QStringLiteral("<static>"));
        }
    }
}

PluginSystem::~PluginSystem()
{
    aboutToQuit();
}

QStringList PluginSystem::disabledPluginNames(const QStringList& arguments)
{
    const int at = arguments.indexOf(QStringLiteral("/DisablePlugin"));
    if (at < 0 || at + 1 >= arguments.size())
        return {};
    return arguments.at(at + 1).toLower().split(QLatin1Char(','));
}

QSharedPointer<detail::ServiceRegistry> PluginSystem::registry() const
{
    return d->registry;
}

core::PluginRecords PluginSystem::records() const
{
    return *d->records;
}

core::PluginRecord& PluginSystem::addRecord(const QString& path)
{
    core::PluginRecord record;
    record.name = QDir(path).dirName();
    record.path = path;
    d->records->append(record);
    return d->records->last();
}

void PluginSystem::fail(core::PluginRecord& record, const QString& error)
{
    record.state = core::PluginRecord::State::Failed;
    record.errorString = error;
    d->log->error(error);
}

void PluginSystem::activate(QObject* instance, core::PluginActivator* activator, const QString& path)
{
    // The record of this plug-in is the last one added; activate() may not add others.
    const int recordIndex = d->records->size() - 1;
    (*d->records)[recordIndex].state = core::PluginRecord::State::Loaded;
    d->rootObjects.append(QSharedPointer<QObject>(instance));
    auto* context = new detail::PluginContextImpl(d->registry, instance, path, d->records);
    connect(this, &PluginSystem::pluginsLoaded, context, &detail::PluginContextImpl::pluginsLoaded);
    const core::PluginContextPtr contextPtr(context);
    d->contexts.append(contextPtr);
    activator->activate(contextPtr);
    (*d->records)[recordIndex].state = core::PluginRecord::State::Active;
}

void PluginSystem::loadPlugins(const QString& folder)
{
    Q_ASSERT_X(QThread::currentThread() == thread(), "pluginsystem.cpp",
        "the plug-in system and its records are used on the user-interface thread only");
    const QFileInfoList entries
        = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries)
        loadPlugin(entry.absoluteFilePath());
    if (d->rootObjects.isEmpty())
        d->log->warn(QStringLiteral("No plugins loaded. Don't be surprised nothing seems to work"));
    Q_EMIT pluginsLoaded();
}

// File names are case-sensitive here: the library is named like its folder, or like the folder
// in lower case. Libraries beside it are found through the plug-in's RUNPATH $ORIGIN.
static QString libraryFile(const QString& pluginFolder)
{
    const QString name = QDir(pluginFolder).dirName();
    const QString exact = QDir(pluginFolder).filePath(name + QStringLiteral(".so"));
    const QString lower = QDir(pluginFolder).filePath(name.toLower() + QStringLiteral(".so"));
    return QFileInfo::exists(exact) || !QFileInfo::exists(lower) ? exact : lower;
}

void PluginSystem::loadPlugin(const QString& pluginFolder)
{
    if (d->disabledNames.contains(QDir(pluginFolder).dirName().toLower())) {
        d->log->info(QStringLiteral("Plugin %1 is disabled").arg(pluginFolder));
        return;
    }
    d->log->debug(QStringLiteral("Loading plugin from %1").arg(pluginFolder));
    addRecord(pluginFolder);
    QPluginLoader loader(libraryFile(pluginFolder));
    QObject* instance = loader.instance();
    if (auto* activator = qobject_cast<core::PluginActivator*>(instance)) {
        // The library stays loaded for the life of the process.
        activate(instance, activator, pluginFolder);
        return;
    }
    if (loader.isLoaded())
        fail(d->records->last(),
            QStringLiteral("%1 does not implement IPluginActivator").arg(loader.fileName()));
    else
        fail(d->records->last(), QStringLiteral("could not load: %1").arg(loader.errorString()));
    loader.unload();
}

void PluginSystem::aboutToQuit()
{
    Q_ASSERT_X(QThread::currentThread() == thread(), "pluginsystem.cpp",
        "the plug-in system and its records are used on the user-interface thread only");
    if (d->rootObjects.isEmpty())
        return;
    d->log->trace(QStringLiteral("Unloading %1 plugins").arg(d->rootObjects.size()));
    // Newest first: a plug-in loaded early (the database) serves those loaded after it, so it
    // must stop last, and nothing is destroyed before every plug-in has stopped.
    for (int i = d->rootObjects.size() - 1; i >= 0; --i) {
        if (auto* activator = qobject_cast<core::PluginActivator*>(d->rootObjects.at(i).data()))
            activator->deactivate();
    }
    for (core::PluginRecord& record : *d->records) {
        if (record.state == core::PluginRecord::State::Active)
            record.state = core::PluginRecord::State::Stopped;
    }
    while (!d->contexts.isEmpty())
        d->contexts.removeLast();
    while (!d->rootObjects.isEmpty())
        d->rootObjects.removeLast();
}

} // namespace vaj
