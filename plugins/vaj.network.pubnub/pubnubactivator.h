/*
 * Declares the plug-in entry that the loader finds by its metadata and interface. It keeps the
 * service it created so that deactivate() can delete it.
 */
#pragma once

#include "vaj/core/pluginactivator.h"

#include <QObject>

namespace vaj {
class PubNubServiceImpl;
}

// Registers the one push-message service.
class PubnubActivator : public QObject, public vaj::core::PluginActivator
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "vaj.network.pubnub" FILE "pubnub.json")
    Q_INTERFACES(vaj::core::PluginActivator)
public:
    void activate(const vaj::core::PluginContextPtr& context) override;
    void deactivate() override;

private:
    // Null before activate() and after deactivate().
    vaj::PubNubServiceImpl* m_service = nullptr;
};
