#pragma once

// A plug-in context for tests of plug-ins and their views: services go through the host's real
// registry (trackers are called at once, also for services registered earlier; the same object
// twice under one id is refused), loggers keep their lines, settings live in a temporary folder.

#include "tests/support/recordinglogger.h"
#include "vaj/core/plugincontext.h"

#include <QHash>
#include <QObject>
#include <QSharedPointer>
#include <QTemporaryDir>

namespace vaj::detail {
class ServiceRegistry;
}

namespace test {

class FakePluginContext : public QObject, public vaj::core::PluginContext
{
    Q_OBJECT
    Q_INTERFACES(vaj::core::PluginContext)
public:
    explicit FakePluginContext(const QString& pluginName = QStringLiteral("vaj.ui.DocumentView"));
    ~FakePluginContext() override;

    void registerService(const char* id, QObject* service) override;
    QObject* service(const char* id) override;
    QList<QObject*> services(const char* id) override;
    QObject* asQObject() override { return this; }
    vaj::core::logging::LoggerPtr logger(const QString& name) override;
    QMetaObject::Connection trackService(const char* id, QObject* receiver, const char* member) override;
    QMetaObject::Connection trackServiceCallback(
        const char* id, QObject* receiver, const ServiceCallback& callback) override;
    QList<vaj::core::Plugin*> plugins() override { return {}; }
    QSharedPointer<QSettings> localSettings(const char* name = nullptr) override;
    QSharedPointer<QSettings> roamingSettings(const char* name = nullptr) override;
    QFileInfo pluginFile(const QString& fileName) override;

    // The logger handed out under name, with every line written to it so far.
    QSharedPointer<RecordingLogger> recordingLogger(const QString& name);
    // The temporary folder that holds the settings files and the plug-in folder ("plugin").
    QString folder() const { return m_folder.path(); }
    QString pluginName() const { return m_pluginName; }

Q_SIGNALS:
    void pluginsLoaded();
    void serviceRegistered(const char* clazz, QObject* service);

private:
    QSharedPointer<QSettings> settings(const QString& scope, const char* name);

    const QString m_pluginName;
    QTemporaryDir m_folder;
    QSharedPointer<vaj::detail::ServiceRegistry> m_registry;
    QHash<QString, QSharedPointer<RecordingLogger>> m_loggers;
};

} // namespace test
