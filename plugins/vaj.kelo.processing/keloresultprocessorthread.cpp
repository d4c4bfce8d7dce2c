/*
 * Runs the analysis driver on its own thread, started once all four services are set. run() hands
 * the driver its settings and services, forwards its process state, queues its first call and
 * deletes it when the event loop ends.
 */
#include "keloresultprocessorthread.h"

namespace vaj::kelo {

KeloResultProcessorThread::KeloResultProcessorThread() = default;

KeloResultProcessorThread::~KeloResultProcessorThread()
{
    // quit() ends exec() in run(); wait() blocks until run() has deleted the driver and returned.
    quit();
    wait();
    m_logger.reset();
}

void KeloResultProcessorThread::setDomainModel(model::DomainModel* service)
{
    m_domainModel = service;
    startWhenComplete();
}

void KeloResultProcessorThread::setConnectionProvider(model::DbConnectionProvider* service)
{
    m_connectionProvider = service;
    startWhenComplete();
}

void KeloResultProcessorThread::setBlobStorage(data::BlobStorage* service)
{
    m_blobStorage = service;
    startWhenComplete();
}

void KeloResultProcessorThread::setNotifications(core::Notifications* service)
{
    m_notifications = service;
    startWhenComplete();
}

void KeloResultProcessorThread::startWhenComplete()
{
    // A running thread ignores start(): a service registered again later changes nothing there.
    if (m_domainModel && m_connectionProvider && m_blobStorage && m_notifications)
        start(QThread::InheritPriority);
}

void KeloResultProcessorThread::run()
{
    // Made inside run(), so it belongs to this thread and its timers and sockets are served by the
    // exec() below.
    auto* processor = new KeloResultProcessor;
    processor->setTiming(m_timing);
    processor->setSocketFolder(m_socketFolder);
    processor->setLogger(m_logger);
    processor->setEngineFile(m_engineFile);
    processor->setConnectionProvider(m_connectionProvider);
    processor->setBlobStorage(m_blobStorage);
    processor->setNotifications(m_notifications);
    processor->setDomainModel(m_domainModel);
    connect(processor, &KeloResultProcessor::processStateChanged, this,
        &KeloResultProcessorThread::processStateChanged, Qt::DirectConnection);
    // Queued, so it runs only once exec() has started the event loop.
    QMetaObject::invokeMethod(
        processor, &KeloResultProcessor::processNextUnprocessedDocument, Qt::QueuedConnection);
    exec();
    // Reached after the loop ends, so the driver is deleted on the thread it belongs to.
    delete processor;
}

} // namespace vaj::kelo
