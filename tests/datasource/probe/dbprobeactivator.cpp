#include "dbprobeactivator.h"

#include "model/dbconnectionprovider.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

int version(QSqlDatabase& db)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("select count(*) from [Version]")) && query.next()
        ? query.value(0).toInt()
        : -1;
}

} // namespace

DbProbeActivator::~DbProbeActivator() = default;

void DbProbeActivator::activate(const vaj::core::PluginContextPtr& context)
{
    m_context = context;
    context->registerService("vaj.test.DbProbe", this);
    context->trackService("vaj.model.DbConnectionProvider", this, SLOT(onProvider(const char*, QObject*)));
}

// Every plug-in stops before any is destroyed: the worker is done before the provider goes.
void DbProbeActivator::deactivate()
{
    if (m_worker)
        m_worker->wait();
}

bool DbProbeActivator::waitForWorker(int timeoutMs)
{
    return m_workerDone.tryAcquire(1, timeoutMs);
}

void DbProbeActivator::onProvider(const char*, QObject* service)
{
    ++m_calls;
    auto* provider = qobject_cast<vaj::model::DbConnectionProvider*>(service);
    if (!provider)
        return;
    // Same thread as the registration: passes the lock the datasource still holds.
    if (auto db = provider->connection("DbProbeActivator::onProvider"))
        m_version = version(*db);
    // Another thread must wait until the datasource has released its first handle.
    m_worker.reset(QThread::create([this, provider] {
        if (auto db = provider->connection("DbProbeActivator::worker"))
            m_workerVersion = version(*db);
        m_workerDone.release();
    }));
    m_worker->start();
    m_workerBlocked = !m_workerDone.tryAcquire(1, 300);
    if (!m_workerBlocked)
        m_workerDone.release();
}
