#pragma once

#include "vaj/ui/sidebarcontribution.h"

#include <QObject>

namespace vaj::ui::storagelocations {

// The sidebar entry leading to the management of watched folders.
class SidebarContribution : public QObject, public vaj::ui::SideBarContribution
{
    Q_OBJECT
    Q_INTERFACES(vaj::ui::SideBarContribution)
public:
    explicit SidebarContribution(QObject* parent = nullptr);

    QString text() override;
    qint16 order() override;
    QIcon icon() override;
    QString tooltip() override;
    QUrl url() override;
    QObject* asQObject() override;
    QList<vaj::ui::SideBarContribution*> children() override;

Q_SIGNALS:
    // Part of the entry contract; this entry never changes.
    void childAdded(vaj::ui::SideBarContribution* child, int position);
    void childRemoved(vaj::ui::SideBarContribution* child);
    void textChanged();
    void iconChanged();
    void tooltipChanged();
};

} // namespace vaj::ui::storagelocations
