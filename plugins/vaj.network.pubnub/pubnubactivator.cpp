/*
 * Creates the push-message service when the plug-in activates and registers it. The service's
 * origin is the local settings' "origin" key, or the built-in default when there are no settings
 * or no such key. Deactivation deletes the service.
 */
#include "plugins/vaj.network.pubnub/pubnubactivator.h"

#include "plugins/vaj.network.pubnub/pubnubserviceimpl.h"
#include "vaj/core/services.h"

namespace {
const QString defaultOrigin = QStringLiteral("https://push.vaj.app");
}

void PubnubActivator::activate(const vaj::core::PluginContextPtr& context)
{
    const QSharedPointer<QSettings> settings = context->localSettings();
    const QString origin
        = settings ? settings->value(QStringLiteral("origin"), defaultOrigin).toString() : defaultOrigin;
    m_service = new vaj::PubNubServiceImpl(origin, context->logger(QStringLiteral("pubnub")), this);
    vaj::core::registerService<vaj::network::PubNubService>(*context, m_service);
}

void PubnubActivator::deactivate()
{
    delete m_service;
    // Resetting the pointer makes a second deactivate() delete nothing.
    m_service = nullptr;
}
