/*
 * Service registration, lookup and tracking are forwarded to one host ServiceRegistry that the
 * context creates, and the registry's serviceRegistered signal is re-emitted as the context's own.
 * Loggers are cached per name, so asking twice for one name gives the same recorder. Settings are
 * INI files in the temporary folder, laid out as folder/scope/name.ini.
 */
#include "tests/support/ui/fakeplugincontext.h"

#include "vaj/host/serviceregistry.h"

#include <QDir>
#include <QSettings>

namespace test {

FakePluginContext::FakePluginContext(const QString& pluginName)
    : m_pluginName(pluginName)
    , m_registry(QSharedPointer<vaj::detail::ServiceRegistry>::create())
{
    // The plugin subfolder exists from the start, so tests can put files there for pluginFile to
    // find.
    QDir(m_folder.path()).mkpath(QStringLiteral("plugin"));
    connect(m_registry.data(), &vaj::detail::ServiceRegistry::serviceRegistered, this,
        &FakePluginContext::serviceRegistered);
}

FakePluginContext::~FakePluginContext() = default;

void FakePluginContext::registerService(const char* id, QObject* service)
{
    m_registry->registerService(id, service);
}

QObject* FakePluginContext::service(const char* id)
{
    return m_registry->service(id);
}

QList<QObject*> FakePluginContext::services(const char* id)
{
    return m_registry->services(id);
}

vaj::core::logging::LoggerPtr FakePluginContext::logger(const QString& name)
{
    return recordingLogger(name);
}

QSharedPointer<RecordingLogger> FakePluginContext::recordingLogger(const QString& name)
{
    // operator[] inserts a null entry on first use, which is filled here; later calls with that
    // name return the same logger.
    QSharedPointer<RecordingLogger>& logger = m_loggers[name];
    if (!logger)
        logger = QSharedPointer<RecordingLogger>::create();
    return logger;
}

QMetaObject::Connection FakePluginContext::trackService(const char* id, QObject* receiver, const char* member)
{
    return m_registry->trackService(id, receiver, member);
}

QMetaObject::Connection FakePluginContext::trackServiceCallback(
    const char* id, QObject* receiver, const ServiceCallback& callback)
{
    return m_registry->trackService(id, receiver, callback);
}

QSharedPointer<QSettings> FakePluginContext::settings(const QString& scope, const char* name)
{
    // Without a name the file is named after the plug-in: with the default plug-in name,
    // localSettings() opens folder/local/vaj.ui.DocumentView.ini. Each call returns a new
    // QSettings object over that file.
    const QString file = name ? QString::fromUtf8(name) : m_pluginName;
    return QSharedPointer<QSettings>::create(
        QStringLiteral("%1/%2/%3.ini").arg(m_folder.path(), scope, file), QSettings::IniFormat);
}

QSharedPointer<QSettings> FakePluginContext::localSettings(const char* name)
{
    return settings(QStringLiteral("local"), name);
}

QSharedPointer<QSettings> FakePluginContext::roamingSettings(const char* name)
{
    return settings(QStringLiteral("roaming"), name);
}

QFileInfo FakePluginContext::pluginFile(const QString& fileName)
{
    const QFileInfo file(QDir(m_folder.filePath(QStringLiteral("plugin"))).filePath(fileName));
    // A missing file gives an empty QFileInfo rather than one for the missing path.
    return file.exists() ? file : QFileInfo();
}

} // namespace test
