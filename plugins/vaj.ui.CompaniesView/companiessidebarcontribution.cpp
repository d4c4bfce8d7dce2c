/*
 * Gives the sidebar entry its translated text and an icon built from the plug-in's compiled-in
 * resources.
 */
#include "companiessidebarcontribution.h"

#include "companiesviewresources.h"

namespace vaj::ui {

CompaniesSidebarContribution::CompaniesSidebarContribution(QObject* parent)
    : QObject(parent)
{
    // Registers the resources before icon() builds a QIcon from their paths; the static flag
    // behind this call runs the initialiser once per process.
    initCompaniesViewResources();
    qRegisterMetaType<vaj::ui::SideBarContribution*>("vaj::ui::SideBarContribution*");
}

QString CompaniesSidebarContribution::text()
{
    return qtTrId("Companies");
}

QIcon CompaniesSidebarContribution::icon()
{
    QIcon icon(QStringLiteral(":/vaj.ui.CompaniesView/images/ui_outline_companies.scale100.png"));
    icon.addFile(QStringLiteral(":/vaj.ui.CompaniesView/images/ui_outline_companies_active.scale100.png"),
        QSize(), QIcon::Selected, QIcon::Off);
    return icon;
}

} // namespace vaj::ui
