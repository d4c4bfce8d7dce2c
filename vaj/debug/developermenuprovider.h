#pragma once

#include <QSet>
#include <QString>
#include <QtPlugin>

class QAction;

namespace vaj::debug {

// Offers a sub-menu of the window's developer menu.
class DeveloperMenuProvider
{
public:
    virtual ~DeveloperMenuProvider() = default;
    virtual QString getName() = 0;
    virtual QSet<QAction*> getActions() = 0;
};

} // namespace vaj::debug

Q_DECLARE_INTERFACE(vaj::debug::DeveloperMenuProvider, "vaj.debug.DeveloperMenuProvider")
