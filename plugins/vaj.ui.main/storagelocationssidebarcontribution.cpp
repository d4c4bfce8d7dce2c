#include "storagelocationssidebarcontribution.h"

#include <QIcon>
#include <QUrl>

// The pictures live in the main window's resources, which a static library registers only when
// something refers to them.
static void initSidebarResources()
{
    Q_INIT_RESOURCE(mainwindow);
}

namespace vaj::ui::storagelocations {

SidebarContribution::SidebarContribution(QObject* parent)
    : QObject(parent)
{
}

QString SidebarContribution::text()
{
    //% "Storage Locations"
    return qtTrId("StorageLocations");
}

qint16 SidebarContribution::order()
{
    return 50;
}

QIcon SidebarContribution::icon()
{
    initSidebarResources();
    QIcon icon(QStringLiteral(":/vaj.ui.main/images/ui_outline_storagelocations.scale100.png"));
    icon.addFile(QStringLiteral(":/vaj.ui.main/images/ui_outline_storagelocations_active.scale100.png"),
        QSize(), QIcon::Selected, QIcon::Off);
    return icon;
}

QString SidebarContribution::tooltip()
{
    return QString();
}

QUrl SidebarContribution::url()
{
    return QUrl(QStringLiteral("/storagelocations"));
}

QObject* SidebarContribution::asQObject()
{
    return this;
}

QList<vaj::ui::SideBarContribution*> SidebarContribution::children()
{
    return {};
}

} // namespace vaj::ui::storagelocations
