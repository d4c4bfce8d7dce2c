#pragma once

#include "platform/hotkeys/x11hotkeys.h"
#include "vaj/core/hotkey.h"
#include "vaj/core/logging/logger.h"
#include "vaj/core/pluginactivator.h"

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QObject>
#include <QPointer>

// The static plug-in built into the executable that turns every "vaj.core.Hotkey" service into a
// system-wide shortcut: its class info "hotkey.sequence" names the keys, and each press calls
// the service's activate(). Runs on the user-interface thread.
class HotkeyListenerPlugin : public QObject,
                             public vaj::core::PluginActivator,
                             public QAbstractNativeEventFilter
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "HotkeyListenerPlugin")
    Q_INTERFACES(vaj::core::PluginActivator)
public:
    HotkeyListenerPlugin() = default;
    ~HotkeyListenerPlugin() override;

    void activate(const vaj::core::PluginContextPtr& context) override;
    void deactivate() override;
    // Calls the service whose combination was pressed; never consumes the event.
    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

private Q_SLOTS:
    void hotkeyAdded(const char* id, QObject* service);
    // Gives every combination back to the system; the services stay known.
    void removeHotkeys();

private:
    struct Bound
    {
        QPointer<QObject> object; // a service may go with its plug-in
        vaj::core::Hotkey* hotkey = nullptr;
    };
    // Keyed by the combination's key | modifiers, which no two combinations share.
    QHash<int, Bound> m_hotkeys;
    vaj::core::PluginContextPtr m_context;
    vaj::core::logging::LoggerPtr m_logger;
    vaj::platform::X11Hotkeys m_grabs;
    bool m_filterInstalled = false;
};
