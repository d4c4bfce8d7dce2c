#pragma once

#include <QtPlugin>

namespace vaj::network {

// The sync plug-in's service: keeps the database and the account's server in step on the
// plug-in's own thread. Calls from other threads go through queued invocations of the object
// that implements it.
class SyncService
{
public:
    virtual ~SyncService() = default;
    virtual void updateUserAggregate() = 0;
    virtual bool isRunning() = 0;
    virtual bool isEnabled() = 0;
    virtual void enable() = 0;
    virtual void disable() = 0;
};

} // namespace vaj::network

Q_DECLARE_INTERFACE(vaj::network::SyncService, "vaj.network.SyncService")
