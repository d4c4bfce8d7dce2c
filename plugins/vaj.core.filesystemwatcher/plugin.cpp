#include "plugin.h"

#include "model/domainmodel.h"
#include "storagelocationfactory.h"
#include "vaj/core/logging/logstream.h"
#include "vaj/core/services.h"
#include "vaj/core/stopdeadline.h"

using namespace vaj;

Plugin::~Plugin()
{
    deactivate();
}

void Plugin::activate(const core::PluginContextPtr& context)
{
    m_context = context;
    m_deactivated = false;
    m_stopRequested = false;
    if (!m_thread)
        m_thread = std::make_unique<QThread>();
    connect(context->asQObject(), SIGNAL(pluginsLoaded()), this, SLOT(onPluginsLoaded()));
}

void Plugin::onPluginsLoaded()
{
    // Tracked once, however often the signal comes.
    disconnect(m_context->asQObject(), SIGNAL(pluginsLoaded()), this, SLOT(onPluginsLoaded()));
    vaj::core::trackService<model::DomainModel>(*m_context, this, &Plugin::bindDomainModel);
}

void Plugin::bindDomainModel(const char* clazz, QObject* service)
{
    // One factory: the system has one domain model, and a binding after stopping starts nothing.
    if (!service || !qobject_cast<model::DomainModel*>(service) || m_factory || m_deactivated)
        return;
    m_factory = new fswatch::StorageLocationFactory(m_context);
    vaj::core::registerService<core::StorageLocationFactory>(*m_context, m_factory);
    // It shows why a file did not open, for the blob storage's edit copies too.
    vaj::core::registerService<core::OpenFailureReporter>(*m_context, m_factory);
    // Bound before the worker starts, so the worker finds it set.
    m_factory->bindDomainModel(clazz, service);
    m_thread->setObjectName(QStringLiteral("FilesystemWatcher"));
    m_thread->start(QThread::InheritPriority);
    m_factory->moveToThread(m_thread.get());
    if (!QMetaObject::invokeMethod(m_factory, &fswatch::StorageLocationFactory::init, Qt::QueuedConnection)) {
        VAJ_LOG(m_context->logger(QStringLiteral("FilesystemWatcher")), Error)
            << "The folder watchers could not be started";
    }
}

void Plugin::requestStop(const QDeadlineTimer& deadline)
{
    if (m_stopRequested)
        return;
    m_stopRequested = true;
    m_deactivated = true;
    m_stopDeadline = deadline;
    if (!m_factory)
        return;
    fswatch::StorageLocationFactory* factory = m_factory;
    const qint64 remainingMs = qMax<qint64>(0, deadline.remainingTime());
    // Unasked, the thread never ends and the stop shows at its deadline; say why here.
    if (!QMetaObject::invokeMethod(
            factory, [factory, remainingMs] { factory->shutdownAndEndThread(remainingMs); },
            Qt::QueuedConnection)) {
        VAJ_LOG(m_context->logger(QStringLiteral("FilesystemWatcher")), Error)
            << "The folder watchers could not be asked to stop";
    }
}

void Plugin::deactivate()
{
    requestStop(QDeadlineTimer(vaj::core::pluginStopMs));
    if (m_context)
        disconnect(m_context->asQObject(), SIGNAL(pluginsLoaded()), this, SLOT(onPluginsLoaded()));
    if (!m_factory)
        return;
    if (!m_thread->wait(m_stopDeadline)) {
        VAJ_LOG(m_context->logger(QStringLiteral("FilesystemWatcher")), Warn)
            << "The folder watchers did not stop in time; their thread is abandoned";
        // It still uses the factory: both are left to the end of the process.
        static_cast<void>(m_thread.release());
        m_factory = nullptr;
        return;
    }
    // Its thread has ended, so nothing of the factory runs any more: it goes at once.
    delete m_factory;
    m_factory = nullptr;
}
