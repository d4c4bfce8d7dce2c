#pragma once

#include "vaj/core/plugincontext.h"

#include <QObject>
#include <QSharedPointer>
#include <QTranslator>

namespace vaj::log {
class Logger;
}

namespace vaj::detail {

class ServiceRegistry;

// One plug-in's access to the host. Created and destroyed on the user-interface thread; the
// logger and settings operations make new objects per call and may be used from any thread.
class PluginContextImpl : public QObject, public core::PluginContext, public core::Plugin
{
    Q_OBJECT
    Q_INTERFACES(vaj::core::PluginContext vaj::core::Plugin)
public:
    // path: the plug-in's folder, or "<static>" for a plug-in built into the executable.
    // records: the plug-in system's list, shared so every context reads it as it stands.
    PluginContextImpl(const QSharedPointer<ServiceRegistry>& registry, QObject* rootObject,
        const QString& path, const QSharedPointer<core::PluginRecords>& records = {});
    ~PluginContextImpl() override;

    void registerService(const char* id, QObject* service) override;
    QObject* service(const char* id) override;
    QList<QObject*> services(const char* id) override;
    QObject* asQObject() override { return this; }
    core::logging::LoggerPtr logger(const QString& name) override;
    QMetaObject::Connection trackService(const char* id, QObject* receiver, const char* member) override;
    QMetaObject::Connection trackServiceCallback(
        const char* id, QObject* receiver, const ServiceCallback& callback) override;
    // The live contexts in creation order; a destroyed context leaves the list.
    QList<core::Plugin*> plugins() override;
    core::PluginRecords pluginRecords() override;
    QSharedPointer<QSettings> localSettings(const char* name = nullptr) override;
    QSharedPointer<QSettings> roamingSettings(const char* name = nullptr) override;
    QFileInfo pluginFile(const QString& fileName) override;

    QString name() const override { return m_name; }
    QObject* rootObject() const { return m_rootObject; }

Q_SIGNALS:
    void pluginsLoaded();
    void serviceRegistered(const char* clazz, QObject* service);

private:
    void loadTranslations();
    QString settingsName(const char* name) const;

    QObject* const m_rootObject;
    const QString m_name;
    const QSharedPointer<ServiceRegistry> m_registry;
    const QSharedPointer<core::PluginRecords> m_records;
    QTranslator m_translator;
    const QString m_path;
    bool m_translatorInstalled = false;
    log::Logger* const m_log;
};

} // namespace vaj::detail
