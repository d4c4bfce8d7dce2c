/*
 * Turns Hotkey services into global hot keys. activate tracks the services only when an X11
 * session exists. hotkeyAdded reads a service's "hotkey.sequence" class info, grabs its first
 * combination through X11Hotkeys and records it in m_hotkeys. The native event filter, installed
 * after the first successful grab, looks up each matched press there and calls the service's
 * activate(). deactivate and the destructor give all grabs back.
 */
#include "vaj/app/hotkeylistenerplugin.h"

#include "vaj/core/services.h"

#include <QAbstractEventDispatcher>
#include <QKeySequence>
#include <QMetaClassInfo>

namespace {

// Only these four modifiers are grabbed; keypad and group-switch flags in a sequence are dropped.
const Qt::KeyboardModifiers hotkeyModifiers
    = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

QString sequenceOf(const QObject* service)
{
    const QMetaObject* meta = service->metaObject();
    const int index = meta->indexOfClassInfo("hotkey.sequence");
    // A service without the class info gives an empty string, which parses to an empty sequence
    // and is refused in hotkeyAdded.
    return index < 0 ? QString() : QString::fromUtf8(meta->classInfo(index).value());
}

} // namespace

HotkeyListenerPlugin::~HotkeyListenerPlugin()
{
    removeHotkeys();
}

void HotkeyListenerPlugin::activate(const vaj::core::PluginContextPtr& context)
{
    m_context = context;
    m_logger = context->logger(QStringLiteral("Hotkey"));
    if (!vaj::platform::X11Hotkeys::isAvailable()) {
        m_logger->warn(QStringLiteral("Global hot keys need an X11 session; none will be registered"));
        return;
    }
    vaj::core::trackService<vaj::core::Hotkey>(*context, this, &HotkeyListenerPlugin::hotkeyAdded);
}

void HotkeyListenerPlugin::deactivate()
{
    removeHotkeys();
}

void HotkeyListenerPlugin::hotkeyAdded(const char* id, QObject* service)
{
    // Calls for other service ids, or with no id or service, are ignored.
    if (!id || qstrcmp(id, vaj::core::serviceId<vaj::core::Hotkey>()) != 0 || !service)
        return;
    auto* hotkey = qobject_cast<vaj::core::Hotkey*>(service);
    if (!hotkey)
        return;

    const QKeySequence sequence = QKeySequence::fromString(sequenceOf(service), QKeySequence::NativeText);
    // Key_unknown is what text that names no key parses to.
    if (sequence.isEmpty() || sequence[0] == Qt::Key_unknown) {
        if (m_logger->isErrorEnabled())
            m_logger->error(QStringLiteral("Invalid hotkey.sequence on service ")
                + QString::fromLatin1(service->metaObject()->className()));
        return;
    }
    // Only the first combination of a sequence becomes a hot key.
    const int key = sequence[0] & ~Qt::KeyboardModifierMask;
    const Qt::KeyboardModifiers modifiers = Qt::KeyboardModifiers(sequence[0]) & hotkeyModifiers;
    const int combination = key | int(modifiers);
    const QString text = QKeySequence(combination).toString(QKeySequence::PortableText);
    const QString alreadyRegistered
        = QStringLiteral("Hotkey ") + text + QStringLiteral(" already registered");
    // A second service with a combination already held is refused before any grab, so the first
    // binding stays.
    if (m_hotkeys.contains(combination)) {
        if (m_logger->isErrorEnabled())
            m_logger->error(alreadyRegistered);
        return;
    }

    // Only Grabbed goes on to record the service; NoX11 returns without a message.
    switch (m_grabs.grab(key, modifiers)) {
    case vaj::platform::X11Hotkeys::Grab::Grabbed:
        break;
    case vaj::platform::X11Hotkeys::Grab::Taken:
        if (m_logger->isErrorEnabled())
            m_logger->error(alreadyRegistered + QStringLiteral(" by another program"));
        return;
    case vaj::platform::X11Hotkeys::Grab::UnknownKey:
        if (m_logger->isErrorEnabled())
            m_logger->error(
                QStringLiteral("Hotkey ") + text + QStringLiteral(" names no key of this keyboard"));
        return;
    case vaj::platform::X11Hotkeys::Grab::NoX11:
        return;
    }
    // The filter is installed once, and only after a grab succeeded.
    if (!m_filterInstalled) {
        QAbstractEventDispatcher::instance()->installNativeEventFilter(this);
        m_filterInstalled = true;
    }
    m_hotkeys.insert(combination, { service, hotkey });
}

void HotkeyListenerPlugin::removeHotkeys()
{
    m_grabs.ungrabAll();
}

bool HotkeyListenerPlugin::nativeEventFilter(const QByteArray& eventType, void* message, long*)
{
    int combination = 0;
    quint32 time = 0;
    if (!m_grabs.match(eventType, message, &combination, &time))
        return false;
    // An unrecorded combination gives a default Bound, and a destroyed service leaves a cleared
    // QPointer; either way the null object skips the call.
    const Bound bound = m_hotkeys.value(combination);
    if (bound.object) {
        // Before the call, so the window the service shows may take the focus.
        vaj::platform::X11Hotkeys::takeUserTime(time);
        bound.hotkey->activate();
    }
    // Returning false lets Qt and other filters still handle the key event.
    return false;
}
