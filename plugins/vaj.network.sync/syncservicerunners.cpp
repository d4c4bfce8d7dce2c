// How the sync service makes and drives its runners.
#include "plugins/vaj.network.sync/syncserviceimpl.h"

QObject* SyncServiceImpl::createDownSyncRunner()
{
    return nullptr;
}

QObject* SyncServiceImpl::createUpSyncRunner()
{
    return nullptr;
}

QObject* SyncServiceImpl::createSignedUuidManager()
{
    return nullptr;
}

void SyncServiceImpl::setupDownSyncProcessors() { }
void SyncServiceImpl::requestUserAggregate() { }
void SyncServiceImpl::runUpSync() { }
void SyncServiceImpl::runDownSync() { }
void SyncServiceImpl::cancelDownSync() { }
bool SyncServiceImpl::isDownSyncRunning()
{
    return false;
}
