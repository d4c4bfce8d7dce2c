#include "vaj/host/pluginsystem.h"

#include "platform/logging/log.h"
#include "vaj/core/pluginactivator.h"
#include "vaj/host/plugincontextimpl.h"
#include "vaj/host/serviceregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace vaj {

struct PluginSystem::Private
{
    QList<QSharedPointer<QObject>> rootObjects; // activation order
    QList<core::PluginContextPtr> contexts; // same order
    QSharedPointer<detail::ServiceRegistry> registry { new detail::ServiceRegistry };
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
        if (auto* activator = qobject_cast<core::PluginActivator*>(instance))
            activate(instance, activator, QStringLiteral("<static>"));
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

void PluginSystem::activate(QObject* instance, core::PluginActivator* activator, const QString& path)
{
    d->rootObjects.append(QSharedPointer<QObject>(instance));
    auto* context = new detail::PluginContextImpl(d->registry, instance, path);
    connect(this, &PluginSystem::pluginsLoaded, context, &detail::PluginContextImpl::pluginsLoaded);
    const core::PluginContextPtr contextPtr(context);
    d->contexts.append(contextPtr);
    activator->activate(contextPtr);
}

void PluginSystem::loadPlugins(const QString& folder)
{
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
    QPluginLoader loader(libraryFile(pluginFolder));
    QObject* instance = loader.instance();
    if (auto* activator = qobject_cast<core::PluginActivator*>(instance)) {
        // The library stays loaded for the life of the process.
        activate(instance, activator, pluginFolder);
        return;
    }
    if (loader.isLoaded())
        d->log->error(QStringLiteral("%1 does not implement IPluginActivator").arg(loader.fileName()));
    else
        d->log->error(QStringLiteral("could not load: %1").arg(loader.errorString()));
    loader.unload();
}

void PluginSystem::aboutToQuit()
{
    if (d->rootObjects.isEmpty())
        return;
    d->log->trace(QStringLiteral("Unloading %1 plugins").arg(d->rootObjects.size()));
    // Newest first: a plug-in loaded early (the database) serves those loaded after it, so it
    // must stop last, and nothing is destroyed before every plug-in has stopped.
    for (int i = d->rootObjects.size() - 1; i >= 0; --i) {
        if (auto* activator = qobject_cast<core::PluginActivator*>(d->rootObjects.at(i).data()))
            activator->deactivate();
    }
    while (!d->contexts.isEmpty())
        d->contexts.removeLast();
    while (!d->rootObjects.isEmpty())
        d->rootObjects.removeLast();
}

} // namespace vaj
