#include "documentviewplugin.h"

#include "detailspane/registerdetailsview.h"
#include "documentsview/documentviewdescriptor.h"
#include "search/querycontext.h"
#include "sidebarcontribution.h"
#include "util/ui/util/companylogoproviderproxy.h"
#include "vaj/core/services.h"
#include "vaj/ui/contributions.h"

#include <QAction>

namespace {
const char MenuLocation[] = "menu:vaj.ui.main.view";
}

DocumentViewPlugin::DocumentViewPlugin()
{
    vaj::search::registerSearchMetaTypes();
}

DocumentViewPlugin::~DocumentViewPlugin()
{
    m_logger.reset();
    m_sidebarContribution.reset();
    m_descriptor.reset();
    m_context.reset();
}

void DocumentViewPlugin::activate(const vaj::core::PluginContextPtr& context)
{
    m_context = context;
    m_logger = context->logger(QStringLiteral("DocumentView"));
    // Company logos come from the account's API server.
    if (const auto settings = context->localSettings("vaj.network.oauth"))
        vaj::ui::util::CompanyLogoProviderProxy::configureApiServer(*settings);
    registerSidebarEntry();
    makeDescriptor();
    // The details pane follows the result model of every documents view the descriptor makes.
    vaj::ui::registerDetailsView(m_context, this, m_descriptor.data());
    context->registerService(vaj::ui::MenuEntryServiceId,
        makeMenuEntry(
            QString::fromLatin1(MenuLocation), QStringLiteral("/documents"), qtTrId("AllDocuments")));
    context->registerService(vaj::ui::MenuEntryServiceId,
        makeMenuEntry(QString::fromLatin1(MenuLocation), QStringLiteral("/documents?sortBy=lastChanged"),
            qtTrId("RecentDocuments")));
}

void DocumentViewPlugin::registerSidebarEntry()
{
    // The plug-in is the Qt parent, and the shared pointer holds it too: the pointer is released
    // first in the destructor, before the QObject base would delete a dangling child.
    m_sidebarContribution.reset(new vaj::ui::documents::SidebarContribution(this));
    vaj::core::registerService<vaj::ui::SideBarContribution>(*m_context, m_sidebarContribution.get());
}

void DocumentViewPlugin::makeDescriptor()
{
    // Not registered here: it registers itself once a searcher provider is bound.
    m_descriptor.reset(new vaj::ui::DocumentViewDescriptor(m_context));
}

QAction* DocumentViewPlugin::makeMenuEntry(const QString& location, const QString& href, const QString& text)
{
    auto* action = new QAction(text, this);
    action->setProperty("location", location);
    action->setProperty("href", href);
    return action;
}
