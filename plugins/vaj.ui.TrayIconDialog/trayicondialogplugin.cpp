/*
 * Registers the plug-in object as the tray-dialog and hot-key services on activation and creates
 * the single search window, which the hot key and tray triggers then toggle: a visible window is
 * closed, a hidden one is shown with focus and brought to the front.
 */
#include "trayicondialogplugin.h"

#include "dialog/trayicondialog.h"
#include "search/querycontext.h"
#include "vaj/core/services.h"

#include <QLineEdit>

TrayIconDialogPlugin::TrayIconDialogPlugin()
{
    vaj::search::registerSearchMetaTypes();
}

TrayIconDialogPlugin::~TrayIconDialogPlugin() = default;

void TrayIconDialogPlugin::activate(const vaj::core::PluginContextPtr& context)
{
    vaj::core::registerService<vaj::ui::TrayIconDialog>(*context, this);
    vaj::core::registerService<vaj::core::Hotkey>(*context, this);
    m_dialog = std::make_unique<vaj::ui::internal::TrayIconDialog>(context);
}

void TrayIconDialogPlugin::activate()
{
    showDialog(QSystemTrayIcon::Trigger);
}

void TrayIconDialogPlugin::showDialog(QSystemTrayIcon::ActivationReason systemTrayActivationReason)
{
    // Other tray reasons, such as a context click, are ignored, and before activation there is no
    // window to show.
    if (systemTrayActivationReason != QSystemTrayIcon::Trigger || !m_dialog)
        return;
    if (m_dialog->isVisible()) {
        m_dialog->close();
        return;
    }
    m_dialog->searchLine()->setFocus();
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}
