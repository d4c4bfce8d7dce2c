#pragma once

#include "vaj/core/hotkey.h"
#include "vaj/core/pluginactivator.h"
#include "vaj/ui/trayicondialog.h"

#include <QObject>
#include <memory>

namespace vaj::ui::internal {
class TrayIconDialog;
}

// The tray search plug-in: its root object is the activator, the window service and the hot-key
// service whose key brings the search window up and closes it again. No system tray is needed:
// the hot key is the way in. User-interface thread only.
class TrayIconDialogPlugin : public QObject,
                             public vaj::ui::TrayIconDialog,
                             public vaj::core::PluginActivator,
                             public vaj::core::Hotkey
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "vaj.ui.TrayIconDialog" FILE "trayicondialog.json")
    Q_INTERFACES(vaj::ui::TrayIconDialog vaj::core::PluginActivator vaj::core::Hotkey)
    Q_CLASSINFO("hotkey.sequence", "Meta+Shift+D")
public:
    TrayIconDialogPlugin();
    ~TrayIconDialogPlugin() override;

    void activate(const vaj::core::PluginContextPtr& context) override;
    // The window stays until the plug-in object goes.
    void deactivate() override { }
    // The hot key: always a trigger.
    void activate() override;

    vaj::ui::internal::TrayIconDialog* dialog() const { return m_dialog.get(); }

public Q_SLOTS:
    void showDialog(QSystemTrayIcon::ActivationReason systemTrayActivationReason) override;

private:
    std::unique_ptr<vaj::ui::internal::TrayIconDialog> m_dialog;
};
