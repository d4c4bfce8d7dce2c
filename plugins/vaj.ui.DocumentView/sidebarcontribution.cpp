/*
 * Supplies the sidebar's Documents entry: a translated text and an icon with its own picture for
 * the selected state, both from this plugin's resources, which the constructor registers first.
 */
#include "sidebarcontribution.h"

#include "documentsview/documentsviewresources.h"

namespace vaj::ui::documents {

SidebarContribution::SidebarContribution(QObject* parent)
    : QObject(parent)
{
    initDocumentsViewResources();
    // Registered so that interface pointers, as in childAdded, can travel through QVariant and
    // queued signals.
    qRegisterMetaType<vaj::ui::SideBarContribution*>("vaj::ui::SideBarContribution*");
}

QString SidebarContribution::text()
{
    return qtTrId("Documents");
}

QIcon SidebarContribution::icon()
{
    QIcon icon(QStringLiteral(":/vaj.ui.DocumentView/images/ui_outline_documents.scale100.png"));
    icon.addFile(QStringLiteral(":/vaj.ui.DocumentView/images/ui_outline_documents_active.scale100.png"),
        QSize(), QIcon::Selected, QIcon::Off);
    return icon;
}

} // namespace vaj::ui::documents
