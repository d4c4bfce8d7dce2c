#include "plugins/vaj.network.oauth/activator.h"

#include "plugins/vaj.network.oauth/oauth2clientimpl.h"
#include "vaj/core/services.h"

void Activator::activate(const vaj::core::PluginContextPtr& context)
{
    auto* client = new vaj::OAuth2ClientImpl(context->localSettings(), context->logger(QStringLiteral("oauth")), this);
    vaj::core::registerService<vaj::network::OAuth2Client>(*context, client);
    vaj::core::registerService<vaj::network::internal::OAuth2DebugClient>(*context, client);
}
