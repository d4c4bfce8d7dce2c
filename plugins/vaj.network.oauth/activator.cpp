/*
 * Builds the account client from the plug-in's local settings and an "oauth" logger, logs its
 * server and sign-in state, then registers that one object as both the account client and the
 * debug client service.
 */
#include "plugins/vaj.network.oauth/activator.h"

#include "plugins/vaj.network.oauth/oauth2clientimpl.h"
#include "vaj/core/logging/logstream.h"
#include "vaj/core/services.h"

void Activator::activate(const vaj::core::PluginContextPtr& context)
{
    const vaj::core::logging::LoggerPtr logger = context->logger(QStringLiteral("oauth"));
    auto* client = new vaj::OAuth2ClientImpl(context->localSettings(), logger, this);
    VAJ_LOG(logger, Info) << "Account client of " << client->oauthServer() << ", "
                          << (client->isLoggedIn() ? "signed in" : "signed out");
    vaj::core::registerService<vaj::network::OAuth2Client>(*context, client);
    vaj::core::registerService<vaj::network::internal::OAuth2DebugClient>(*context, client);
}
