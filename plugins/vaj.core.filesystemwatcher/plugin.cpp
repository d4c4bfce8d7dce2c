#include "plugin.h"

#include "model/domainmodel.h"
#include "storagelocationfactory.h"
#include "vaj/core/services.h"

using namespace vaj;

Plugin::~Plugin()
{
    deactivate();
}

void Plugin::activate(const core::PluginContextPtr& context)
{
    m_context = context;
    m_deactivated = false;
    connect(context->asQObject(), SIGNAL(pluginsLoaded()), this, SLOT(onPluginsLoaded()));
}

void Plugin::onPluginsLoaded()
{
    // Tracked once, however often the signal comes.
    disconnect(m_context->asQObject(), SIGNAL(pluginsLoaded()), this, SLOT(onPluginsLoaded()));
    vaj::core::trackService<model::DomainModel>(
        *m_context, this, SLOT(bindDomainModel(const char*, QObject*)));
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
    m_thread.setObjectName(QStringLiteral("FilesystemWatcher"));
    m_thread.start(QThread::InheritPriority);
    m_factory->moveToThread(&m_thread);
    QMetaObject::invokeMethod(m_factory, "init", Qt::AutoConnection);
}

void Plugin::deactivate()
{
    m_deactivated = true;
    if (m_context)
        disconnect(m_context->asQObject(), SIGNAL(pluginsLoaded()), this, SLOT(onPluginsLoaded()));
    if (!m_factory)
        return;
    if (m_thread.isRunning())
        QMetaObject::invokeMethod(m_factory, "shutdown", Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    // Its thread has ended, so nothing of the factory runs any more: it goes at once.
    delete m_factory;
    m_factory = nullptr;
}
