// The real runners of the sync service.
#include "plugins/vaj.network.sync/downsyncrunner.h"
#include "plugins/vaj.network.sync/syncserviceimpl.h"
#include "plugins/vaj.network.sync/upsyncrunner.h"

// Returns a new runner with this service as its QObject parent. Unlike the up runner, it also gets
// the settings next to the shared dependencies.
vaj::network::sync::DownSyncRunnerBase* SyncServiceImpl::createDownSyncRunner()
{
    return new vaj::network::sync::DownSyncRunner(m_settings, dependencies(), this);
}

// The up runner gets only the shared dependencies, with this service as its parent.
vaj::network::sync::UpSyncRunnerBase* SyncServiceImpl::createUpSyncRunner()
{
    return new vaj::network::sync::UpSyncRunner(dependencies(), this);
}
