#pragma once

#include <QIcon>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>
#include <QtPlugin>

class QObject;

namespace vaj::ui {

// One top-level entry of the sidebar tree, registered under its own id. asQObject() declares the
// signals childAdded(vaj::ui::SideBarContribution*, int position),
// childRemoved(vaj::ui::SideBarContribution*), textChanged(), iconChanged() and tooltipChanged().
class SideBarContribution
{
public:
    virtual ~SideBarContribution() = default;
    virtual QString text() = 0;
    // Lower sorts first; a new entry goes after entries of equal order.
    virtual qint16 order() = 0;
    virtual QIcon icon() = 0;
    virtual QString tooltip() = 0;
    // The navigation target, also compared with the window's referrer.
    virtual QUrl url() = 0;
    virtual QObject* asQObject() = 0;
    virtual QList<SideBarContribution*> children() = 0;
};

} // namespace vaj::ui

Q_DECLARE_INTERFACE(vaj::ui::SideBarContribution, "vaj.ui.SideBarContribution")
Q_DECLARE_METATYPE(vaj::ui::SideBarContribution*)
