#pragma once

#include "vaj/core/logging/logger.h"
#include "vaj/core/plugin.h"

#include <QFileInfo>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QSettings>
#include <QSharedPointer>
#include <QString>
#include <QtPlugin>
#include <functional>

namespace vaj::core {

// A plug-in's only access to the host. Created and destroyed on the user-interface thread;
// logger and settings calls may come from any thread.
// Signals of asQObject(): pluginsLoaded(), serviceRegistered(const char*, QObject*).
class PluginContext
{
public:
    virtual ~PluginContext() = default;
    virtual void registerService(const char* id, QObject* service) = 0;
    // The first service registered under id, or null.
    virtual QObject* service(const char* id) = 0;
    // Every service under id in registration order; with a null id every service of the process.
    virtual QList<QObject*> services(const char* id) = 0;
    virtual QObject* asQObject() = 0;
    virtual logging::LoggerPtr logger(const QString& name) = 0;
    // Calls member (made with SLOT or SIGNAL, taking (const char*, QObject*)) at once for every
    // service already under id, then for each later registration under id.
    virtual QMetaObject::Connection trackService(const char* id, QObject* receiver, const char* member) = 0;
    // The same with a callback, called in receiver's thread; the connection ends with receiver.
    using ServiceCallback = std::function<void(const char* id, QObject* service)>;
    virtual QMetaObject::Connection trackServiceCallback(
        const char* id, QObject* receiver, const ServiceCallback& callback)
        = 0;
    virtual QList<Plugin*> plugins() = 0;
    // Every plug-in folder the host tried, in load order, with its state and error.
    virtual PluginRecords pluginRecords() { return {}; }
    virtual QSharedPointer<QSettings> localSettings(const char* name = nullptr) = 0;
    virtual QSharedPointer<QSettings> roamingSettings(const char* name = nullptr) = 0;
    // A file shipped in the plug-in's own folder; an empty QFileInfo when missing.
    virtual QFileInfo pluginFile(const QString& fileName) = 0;
};

using PluginContextPtr = QSharedPointer<PluginContext>;

} // namespace vaj::core

Q_DECLARE_INTERFACE(vaj::core::PluginContext, "vaj::core::PluginContext")
