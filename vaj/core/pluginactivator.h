#pragma once

#include "vaj/core/plugincontext.h"

#include <QDeadlineTimer>
#include <QtPlugin>

namespace vaj::core {

// The interface of every plug-in's root object. The host finds it only by casting the
// root object by "vaj.core.PluginActivator".
class PluginActivator
{
public:
    virtual ~PluginActivator() = default;
    // Register services and trackers; the context may be kept for the plug-in's whole life.
    virtual void activate(const PluginContextPtr& context) = 0;
    // Called once at quit on every plug-in before any deactivate(): asks the plug-in's workers to
    // stop at once, without waiting for them. deactivate() may wait for them until deadline, never
    // longer; a worker still running then is abandoned (logged, and nothing it uses is freed).
    virtual void requestStop(const QDeadlineTimer& deadline) { static_cast<void>(deadline); }
    // Called once at quit, before any plug-in object is destroyed.
    virtual void deactivate() = 0;
};

} // namespace vaj::core

Q_DECLARE_INTERFACE(vaj::core::PluginActivator, "vaj.core.PluginActivator")
