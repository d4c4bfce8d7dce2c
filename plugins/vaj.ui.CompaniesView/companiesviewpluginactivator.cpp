/*
 * Starts and stops the companies plug-in. activate() configures the logo proxy's server from the
 * OAuth settings, then registers the view descriptor, a View-menu action and the sidebar entry.
 * requestStop() keeps the deadline that deactivate() then uses to wait for the tasks of the shared
 * group.
 */
#include "companiesviewpluginactivator.h"

#include "companiessidebarcontribution.h"
#include "companiesviewdescriptor.h"
#include "taskgroup.h"
#include "util/ui/util/companylogoproviderproxy.h"
#include "vaj/core/services.h"
#include "vaj/ui/contributions.h"

#include <QAction>
#include <QSettings>

namespace vaj::ui {

// The one group is handed to the descriptor, which passes it to each view and model, so closing it
// here covers their fetches.
CompaniesViewPluginActivator::CompaniesViewPluginActivator()
    : m_tasks(std::make_shared<TaskGroup>())
{
}

CompaniesViewPluginActivator::~CompaniesViewPluginActivator()
{
    m_descriptor.reset();
    delete m_sidebarContribution;
    m_context.reset();
}

void CompaniesViewPluginActivator::activate(const vaj::core::PluginContextPtr& context)
{
    m_context = context;
    // Company logos come from the account's API server; the first plug-in to start decides.
    if (const auto settings = context->localSettings("vaj.network.oauth"))
        vaj::ui::util::CompanyLogoProviderProxy::configureApiServer(*settings);

    m_descriptor = std::make_unique<CompaniesViewDescriptor>(m_context, m_tasks);
    m_context->registerService(ViewServiceId, m_descriptor.get());

    auto* action = new QAction(qtTrId("Companies"), this);
    action->setProperty("location", QStringLiteral("menu:%1").arg(QLatin1String(ViewMenuName)));
    action->setProperty("href", QStringLiteral("/companies"));
    m_context->registerService(MenuEntryServiceId, action);

    // A second activate() replaces the earlier entry instead of leaking it.
    delete m_sidebarContribution;
    m_sidebarContribution = new CompaniesSidebarContribution(this);
    vaj::core::registerService<SideBarContribution>(*m_context, m_sidebarContribution);
}

void CompaniesViewPluginActivator::requestStop(const QDeadlineTimer& deadline)
{
    m_stopDeadline = deadline;
}

void CompaniesViewPluginActivator::deactivate()
{
    m_tasks->closeAndWait(m_stopDeadline);
}

} // namespace vaj::ui
