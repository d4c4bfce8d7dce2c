/*
 * Declares the sidebar's companies entry, which links to "/companies", reports 20 as its order and
 * has no tooltip or children; the class is a QObject as well as the sidebar interface, so the host
 * reaches its signals through asQObject().
 */
#pragma once

#include "vaj/ui/sidebarcontribution.h"

#include <QObject>

namespace vaj::ui {

// The fixed "Companies" entry of the sidebar; it never changes, so its signals never fire.
class CompaniesSidebarContribution : public QObject, public SideBarContribution
{
    Q_OBJECT
    Q_INTERFACES(vaj::ui::SideBarContribution)
public:
    explicit CompaniesSidebarContribution(QObject* parent = nullptr);

    QString text() override;
    qint16 order() override { return 20; }
    QIcon icon() override;
    QString tooltip() override { return QString(); }
    // Matches the route of the view descriptor and the href of the menu action.
    QUrl url() override { return QUrl(QStringLiteral("/companies")); }
    QObject* asQObject() override { return this; }
    QList<SideBarContribution*> children() override { return {}; }

Q_SIGNALS:
    void childAdded(vaj::ui::SideBarContribution* child, int position);
    void childRemoved(vaj::ui::SideBarContribution* child);
    void textChanged();
    void iconChanged();
    void tooltipChanged();
};

} // namespace vaj::ui
