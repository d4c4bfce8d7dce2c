/*
 * Builds the sync plug-in's account forms on request, looking up the account client anew on each
 * call and handing it to either a login widget or a registration widget.
 */
#include "plugins/vaj.network.sync/syncformsimpl.h"

#include "plugins/vaj.network.sync/createaccountwidget.h"
#include "plugins/vaj.network.sync/loginwidget.h"
#include "vaj/core/services.h"
#include "vaj/network/oauth2client.h"

namespace vaj::network::sync::ui {

SyncFormsImpl::SyncFormsImpl(const core::PluginContextPtr& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
}

QWidget* SyncFormsImpl::createForm(int formType, QWidget* parent)
{
    // Unknown form types get no widget, before any service lookup is made.
    if (formType != CreateAccountFormType && formType != LoginFormType)
        return nullptr;
    auto* client = core::service<OAuth2Client>(*m_context);
    if (formType == LoginFormType)
        return new LoginWidget(client, parent);
    return new CreateAccountWidget(client, parent, m_context->logger(QStringLiteral("sync")));
}

} // namespace vaj::network::sync::ui
