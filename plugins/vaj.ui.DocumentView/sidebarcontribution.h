/*
 * Declares the Documents sidebar entry as a QObject that implements the sidebar contribution
 * interface. Q_INTERFACES lets qobject_cast reach that interface. The entry sorts with order 1,
 * routes to the /documents URL, has no tooltip and no children, and returns itself as its QObject.
 */
#pragma once

#include "vaj/ui/sidebarcontribution.h"

#include <QObject>

namespace vaj::ui::documents {

// The fixed "Documents" entry of the sidebar; it never changes, so its signals never fire.
class SidebarContribution : public QObject, public vaj::ui::SideBarContribution
{
    Q_OBJECT
    Q_INTERFACES(vaj::ui::SideBarContribution)
public:
    explicit SidebarContribution(QObject* parent = nullptr);

    QString text() override;
    qint16 order() override { return 1; }
    QIcon icon() override;
    QString tooltip() override { return QString(); }
    QUrl url() override { return QUrl(QStringLiteral("/documents")); }
    QObject* asQObject() override { return this; }
    QList<vaj::ui::SideBarContribution*> children() override { return {}; }

Q_SIGNALS:
    void childAdded(vaj::ui::SideBarContribution* child, int position);
    void childRemoved(vaj::ui::SideBarContribution* child);
    void textChanged();
    void iconChanged();
    void tooltipChanged();
};

} // namespace vaj::ui::documents
