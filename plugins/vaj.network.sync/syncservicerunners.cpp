// How the sync service makes and drives its runners.
#include "plugins/vaj.network.sync/downsyncrunner.h"
#include "plugins/vaj.network.sync/syncserviceimpl.h"
#include "plugins/vaj.network.sync/upsyncrunner.h"

using vaj::network::sync::DownSyncRunner;
using vaj::network::sync::UpSyncRunner;

namespace {

DownSyncRunner* down(vaj::network::sync::DownSyncRunnerBase* runner)
{
    return static_cast<DownSyncRunner*>(runner);
}

} // namespace

vaj::network::sync::DownSyncRunnerBase* SyncServiceImpl::createDownSyncRunner()
{
    return new DownSyncRunner(m_settings, m_logger, this);
}

vaj::network::sync::UpSyncRunnerBase* SyncServiceImpl::createUpSyncRunner()
{
    return new UpSyncRunner(this);
}

void SyncServiceImpl::setupDownSyncProcessors()
{
    down(m_downSyncRunner)->setupProcessors();
}

void SyncServiceImpl::requestUserAggregate()
{
    down(m_downSyncRunner)->updateUserAggregate();
}

void SyncServiceImpl::runUpSync()
{
    static_cast<UpSyncRunner*>(m_upSyncRunner)->run();
}

void SyncServiceImpl::runDownSync()
{
    down(m_downSyncRunner)->run();
}

void SyncServiceImpl::cancelDownSync()
{
    down(m_downSyncRunner)->cancel();
}

bool SyncServiceImpl::isDownSyncRunning()
{
    return down(m_downSyncRunner)->isRunning();
}
