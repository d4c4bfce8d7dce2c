#pragma once

#include <QSystemTrayIcon>
#include <QtPlugin>

namespace vaj::ui {

// The small search window of the global hot key. Trigger shows a hidden window (raised and
// active) and closes a visible one; every other reason is ignored. User-interface thread only.
class TrayIconDialog
{
public:
    virtual void showDialog(QSystemTrayIcon::ActivationReason systemTrayActivationReason) = 0;

protected:
    // Not deleted through this interface: the plug-in's root object owns itself.
    ~TrayIconDialog() = default;
};

} // namespace vaj::ui

Q_DECLARE_INTERFACE(vaj::ui::TrayIconDialog, "vaj.ui.TrayIconDialog")
