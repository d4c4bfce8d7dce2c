#pragma once

#include <QtPlugin>

class QWidget;

namespace vaj::ui {

// Puts the main window's entry into a tray menu.
class TrayContextMenu
{
public:
    virtual ~TrayContextMenu() = default;
    virtual void populate(QWidget* menu) = 0;
};

} // namespace vaj::ui

Q_DECLARE_INTERFACE(vaj::ui::TrayContextMenu, "vaj.ui.TrayContextMenu")
