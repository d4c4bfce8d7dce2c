#include "vaj/host/pluginsystem.h"

#include "platform/logging/log.h"
#include "vaj/core/pluginactivator.h"
#include "vaj/core/stopdeadline.h"
#include "vaj/host/plugincontextimpl.h"
#include "vaj/host/serviceregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QThread>
#include <atomic>
#include <string>
#include <vector>

namespace vaj {

namespace {

// The plug-ins a stop has not finished, for the last guard of the deadline, which reads it from
// another thread while the user-interface thread may hang inside a plug-in: one text per step of
// the stop, made before it starts and never freed, so a reader always finds whole text.
std::atomic<const char*> unstoppedNames { "" };

void publishUnstopped(const QStringList& stopOrder, int stopped)
{
    static auto* texts = new std::vector<std::string>;
    texts->push_back(stopOrder.mid(stopped).join(QStringLiteral(", ")).toStdString());
    unstoppedNames.store(texts->back().c_str());
}

} // namespace

const char* PluginSystem::unstoppedPlugins()
{
    return unstoppedNames.load();
}

struct PluginSystem::Private
{
    QList<QSharedPointer<QObject>> rootObjects; // activation order
    QList<core::PluginContextPtr> contexts; // same order
    QSharedPointer<detail::ServiceRegistry> registry { new detail::ServiceRegistry };
    // Shared with the contexts, which hand it to plug-ins; touched on the UI thread only.
    QSharedPointer<core::PluginRecords> records { new core::PluginRecords };
    QStringList disabledNames;
    bool stoppedInTime = true;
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
    const QDeadlineTimer deadline(core::pluginStopMs);
    // Every plug-in's workers stop at once, not one plug-in after the other.
    for (int i = d->rootObjects.size() - 1; i >= 0; --i) {
        if (auto* activator = qobject_cast<core::PluginActivator*>(d->rootObjects.at(i).data()))
            activator->requestStop(deadline);
    }
    // Newest first: a plug-in loaded early (the database) serves those loaded after it, so it
    // must stop last, and nothing is destroyed before every plug-in has stopped. A plug-in whose
    // stop returns past the deadline gave up waiting for its work, so it counts as not stopped.
    QStringList stopOrder;
    for (int i = d->contexts.size() - 1; i >= 0; --i)
        stopOrder.append(static_cast<detail::PluginContextImpl*>(d->contexts.at(i).data())->name());
    int stopped = 0;
    publishUnstopped(stopOrder, stopped);
    for (int i = d->rootObjects.size() - 1; i >= 0 && !deadline.hasExpired(); --i) {
        if (auto* activator = qobject_cast<core::PluginActivator*>(d->rootObjects.at(i).data()))
            activator->deactivate();
        if (deadline.hasExpired())
            break;
        publishUnstopped(stopOrder, ++stopped);
    }
    if (deadline.hasExpired())
        abandon(stopOrder.mid(stopped));
    for (core::PluginRecord& record : *d->records) {
        if (record.state == core::PluginRecord::State::Active)
            record.state = core::PluginRecord::State::Stopped;
    }
    while (!d->contexts.isEmpty())
        d->contexts.removeLast();
    while (!d->rootObjects.isEmpty())
        d->rootObjects.removeLast();
}

bool PluginSystem::stoppedInTime() const
{
    return d->stoppedInTime;
}

void PluginSystem::abandon(const QStringList& notStopped)
{
    // A worker past the deadline may still use any plug-in's objects, those stopped included:
    // nothing is destroyed, and the process ends without them (its database transactions are
    // atomic, so what they had not committed is simply not there).
    d->stoppedInTime = false;
    d->log->error(QStringLiteral("Stopping the plug-ins took longer than %1 ms; abandoned what was still "
                                 "running, not stopped: %2")
                      .arg(core::pluginStopMs)
                      .arg(notStopped.join(QStringLiteral(", "))));
    static auto* abandoned = new QList<QSharedPointer<QObject>>;
    *abandoned += d->rootObjects;
    static auto* abandonedContexts = new QList<core::PluginContextPtr>;
    *abandonedContexts += d->contexts;
}

} // namespace vaj
