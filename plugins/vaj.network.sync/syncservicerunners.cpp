// How the sync service makes and drives its runners.
#include "plugins/vaj.network.sync/syncserviceimpl.h"
#include "plugins/vaj.network.sync/upsyncrunner.h"

using vaj::network::sync::UpSyncRunner;

QObject* SyncServiceImpl::createDownSyncRunner()
{
    return nullptr;
}

QObject* SyncServiceImpl::createUpSyncRunner()
{
    return new UpSyncRunner(this);
}

void SyncServiceImpl::setupDownSyncProcessors() { }
void SyncServiceImpl::requestUserAggregate() { }

void SyncServiceImpl::runUpSync()
{
    static_cast<UpSyncRunner*>(m_upSyncRunner)->run();
}

void SyncServiceImpl::runDownSync() { }
void SyncServiceImpl::cancelDownSync() { }
bool SyncServiceImpl::isDownSyncRunning()
{
    return false;
}
