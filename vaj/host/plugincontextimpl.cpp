/*
 * Gives one plug-in its view of the host. Service calls go straight to the shared ServiceRegistry,
 * loggers and settings objects are made anew on each call, and files are looked up in the
 * plug-in's folder. The constructor installs the plug-in's translation catalogue, if it has one,
 * and adds the context to a process-wide list that plugins() reads; the destructor undoes both.
 * The context's name is the last part of its path, and it names both the catalogue's resource
 * folder and the default settings file.
 */
#include "vaj/host/plugincontextimpl.h"

#include "platform/logging/log.h"
#include "vaj/host/catalogue.h"
#include "vaj/host/hostlogger.h"
#include "vaj/host/roamingsettings.h"
#include "vaj/host/serviceregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace vaj::detail {

namespace {

// Every context appends itself when made and leaves when destroyed, so the list never holds a
// destroyed one. Contexts live on the user-interface thread only.
QList<PluginContextImpl*>& allContexts()
{
    // A function-local static, so it is created on first use whatever the order of static
    // initialisation.
    static QList<PluginContextImpl*> contexts;
    return contexts;
}

} // namespace

PluginContextImpl::PluginContextImpl(const QSharedPointer<ServiceRegistry>& registry, QObject* rootObject,
    const QString& path, const QSharedPointer<core::PluginRecords>& records)
    : m_rootObject(rootObject)
    , m_name(QDir(path).dirName())
    , m_registry(registry)
    , m_records(records)
    , m_path(path)
    , m_log(log::logger(QStringLiteral("plugin")))
{
    loadTranslations();
    allContexts().append(this);
    // Every registration in the registry, under any id, is re-emitted as this context's own
    // signal; Qt drops the connection when either object is destroyed.
    connect(
        m_registry.data(), &ServiceRegistry::serviceRegistered, this, &PluginContextImpl::serviceRegistered);
}

PluginContextImpl::~PluginContextImpl()
{
    m_log->trace(QStringLiteral("Destroying context for %1").arg(m_name));
    // The application keeps a pointer to an installed translator, so the member must be removed
    // before it is destroyed; the flag stays false when installing failed.
    if (m_translatorInstalled)
        QCoreApplication::removeTranslator(&m_translator);
    allContexts().removeOne(this);
}

void PluginContextImpl::loadTranslations()
{
    // The catalogue is looked for under the resource folder ":/<name>", e.g. ":/Notes" for a
    // plug-in in ".../Notes".
    if (loadCatalogue(m_translator, QStringLiteral(":/") + m_name, QStringLiteral("plugin"))) {
        m_translatorInstalled = QCoreApplication::installTranslator(&m_translator);
        m_log->trace(QStringLiteral("Loaded plugin translations for %1").arg(m_path));
    } else if (QDir(QStringLiteral(":/") + m_name)
                   .entryList({ QStringLiteral("plugin_*.qm") }, QDir::Files)
                   .isEmpty()) {
        // A plug-in without texts of its own ships no catalogue: nothing is missing.
        m_log->trace(QStringLiteral("No plugin translations for %1").arg(m_path));
    } else {
        // Reached only when the resource folder does hold plugin_*.qm files but none of them could
        // be loaded.
        m_log->warn(QStringLiteral("Could not load plugin translations for %1").arg(m_path));
    }
}

void PluginContextImpl::registerService(const char* id, QObject* service)
{
    m_registry->registerService(id, service);
}

QObject* PluginContextImpl::service(const char* id)
{
    return m_registry->service(id);
}

QList<QObject*> PluginContextImpl::services(const char* id)
{
    return m_registry->services(id);
}

core::logging::LoggerPtr PluginContextImpl::logger(const QString& name)
{
    // Each call makes a new handle, owned by the returned pointer.
    return core::logging::LoggerPtr(new HostLogger(name));
}

QMetaObject::Connection PluginContextImpl::trackService(const char* id, QObject* receiver, const char* member)
{
    return m_registry->trackService(id, receiver, member);
}

QMetaObject::Connection PluginContextImpl::trackServiceCallback(
    const char* id, QObject* receiver, const ServiceCallback& callback)
{
    return m_registry->trackService(id, receiver, callback);
}

QList<core::Plugin*> PluginContextImpl::plugins()
{
    QList<core::Plugin*> result;
    // Includes this context itself; each context is also a core::Plugin, so the pointer converts
    // directly.
    for (PluginContextImpl* context : qAsConst(allContexts()))
        result.append(context);
    return result;
}

core::PluginRecords PluginContextImpl::pluginRecords()
{
    // Without shared records (the constructor's default), the result is an empty list. Otherwise
    // it is a copy as the list stands now, and later changes do not show in it.
    return m_records ? *m_records : core::PluginRecords {};
}

QString PluginContextImpl::settingsName(const char* name) const
{
    // A null name falls back to the plug-in's name, e.g. "Notes" for a plug-in in ".../Notes".
    return name ? QString::fromUtf8(name) : m_name;
}

QSharedPointer<QSettings> PluginContextImpl::localSettings(const char* name)
{
    // e.g. the name "Notes" gives "<app local data folder>/Notes.ini".
    const QString settingsFile = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
        + QLatin1Char('/') + settingsName(name) + QStringLiteral(".ini");
    m_log->trace(
        QStringLiteral("Requested local settings for %1 at %2").arg(settingsName(name), settingsFile));
    // A new QSettings on each call, so callers on different threads never share one object.
    return QSharedPointer<QSettings>::create(settingsFile, QSettings::IniFormat);
}

QSharedPointer<QSettings> PluginContextImpl::roamingSettings(const char* name)
{
    m_log->trace(QStringLiteral("Requested roaming settings for %1").arg(settingsName(name)));
    return openRoamingSettings(settingsName(name));
}

QFileInfo PluginContextImpl::pluginFile(const QString& fileName)
{
    // QDir::filePath returns an absolute fileName unchanged, so only relative names are resolved
    // against the plug-in's folder.
    const QFileInfo info(QDir(m_path).filePath(fileName));
    if (info.exists())
        return info;
    m_log->warn(QStringLiteral("File %1 does not exist in %2").arg(fileName, m_path));
    // A default QFileInfo, whose exists() is false; callers test for that.
    return QFileInfo();
}

} // namespace vaj::detail
