/*
 * Grabs system-wide key combinations on X11 and recognises their presses. grab() turns a Qt key
 * and modifiers into a keycode and an X modifier mask, grabs it on the root window together with
 * lock-key variants, and checks synchronously whether the server refused it; on success it records
 * each grab for ungrabAll() and a lookup from keycode and modifier mask to the Qt combination.
 * match() maps an incoming xcb key press back through that lookup with the lock bits masked off,
 * and takeUserTime() moves Qt's X timestamps to the press's time.
 */
#include "platform/hotkeys/x11hotkeys.h"

#include <QGuiApplication>
#include <QX11Info>
#include <X11/XF86keysym.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace vaj::platform {

namespace {

// The keysym a Qt key stands for; 0 for keys without one. The punctuation keys name the
// numeric pad's keys, as the shortcuts of this application always have.
KeySym keysymFor(int key)
{
    // Relies on both code ranges being contiguous and in the same order: Qt::Key_C gives XK_a + 2,
    // which is XK_c. The lowercase keysym is used because grabs are by keycode and Shift comes
    // from the modifiers.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return XK_a + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return XK_0 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return XK_F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Space:
        return XK_space;
    case Qt::Key_Asterisk:
        return XK_KP_Multiply;
    case Qt::Key_Plus:
        return XK_KP_Add;
    case Qt::Key_Comma:
        return XK_KP_Separator;
    case Qt::Key_Minus:
        return XK_KP_Subtract;
    case Qt::Key_Slash:
        return XK_KP_Divide;
    case Qt::Key_Escape:
        return XK_Escape;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; both grab the Tab key, and the Shift bit comes from the
    // modifiers.
    case Qt::Key_Backtab:
        return XK_Tab;
    case Qt::Key_Backspace:
        return XK_BackSpace;
    case Qt::Key_Return:
        return XK_Return;
    case Qt::Key_Enter:
        return XK_KP_Enter;
    case Qt::Key_Insert:
        return XK_Insert;
    case Qt::Key_Delete:
        return XK_Delete;
    case Qt::Key_Pause:
        return XK_Pause;
    case Qt::Key_Print:
        return XK_Print;
    case Qt::Key_Clear:
        return XK_Clear;
    case Qt::Key_Home:
        return XK_Home;
    case Qt::Key_End:
        return XK_End;
    case Qt::Key_Left:
        return XK_Left;
    case Qt::Key_Up:
        return XK_Up;
    case Qt::Key_Right:
        return XK_Right;
    case Qt::Key_Down:
        return XK_Down;
    case Qt::Key_PageUp:
        return XK_Prior;
    case Qt::Key_PageDown:
        return XK_Next;
    case Qt::Key_VolumeDown:
        return XF86XK_AudioLowerVolume;
    case Qt::Key_VolumeMute:
        return XF86XK_AudioMute;
    case Qt::Key_VolumeUp:
        return XF86XK_AudioRaiseVolume;
    case Qt::Key_MediaPlay:
        return XF86XK_AudioPlay;
    case Qt::Key_MediaStop:
        return XF86XK_AudioStop;
    case Qt::Key_MediaPrevious:
        return XF86XK_AudioPrev;
    case Qt::Key_MediaNext:
        return XF86XK_AudioNext;
    default:
        return NoSymbol;
    }
}

// Alt and Meta are taken as Mod1 and Mod4.
unsigned x11Modifiers(Qt::KeyboardModifiers modifiers)
{
    unsigned mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= ShiftMask;
    if (modifiers & Qt::ControlModifier)
        mask |= ControlMask;
    if (modifiers & Qt::AltModifier)
        mask |= Mod1Mask;
    if (modifiers & Qt::MetaModifier)
        mask |= Mod4Mask;
    return mask;
}

// Only these bits take part in matching, so a press's lock and button bits are ignored and the
// press matches the combination whichever lock variant caught it.
const unsigned significantModifiers = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;

// The modifier bit NumLock sets on this server (usually Mod2).
unsigned numLockMask(Display* display)
{
    // Scans the eight rows of the server's modifier map (Shift, Lock, Control, Mod1 to Mod5). Row
    // i holds max_keypermod keycodes, so the bit of the row holding NumLock's keycode is the mask.
    // It is 0 when there is no NumLock key or the map cannot be read.
    unsigned mask = 0;
    const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
    XModifierKeymap* map = XGetModifierMapping(display);
    if (!map)
        return 0;
    for (int modifier = 0; modifier < 8 && numLock != 0; ++modifier) {
        for (int i = 0; i < map->max_keypermod; ++i) {
            if (map->modifiermap[modifier * map->max_keypermod + i] == numLock)
                mask = 1u << modifier;
        }
    }
    XFreeModifiermap(map);
    return mask;
}

// Set by the error handler while a grab is checked; only the user-interface thread grabs.
bool g_accessRefused = false;

// Returning 0 makes every other error pass silently while this handler is installed.
int recordAccessError(Display*, XErrorEvent* error)
{
    if (error->error_code == BadAccess)
        g_accessRefused = true;
    return 0;
}

// The keycode goes in the upper 32 bits and the modifier mask in the lower: keycode 38 with
// Control (4) gives 38 << 32 | 4.
quint64 comboKey(unsigned keycode, unsigned modifiers)
{
    return (quint64(keycode) << 32) | modifiers;
}

} // namespace

X11Hotkeys::~X11Hotkeys()
{
    ungrabAll();
}

bool X11Hotkeys::isAvailable()
{
    return QX11Info::isPlatformX11() && QX11Info::display();
}

X11Hotkeys::Grab X11Hotkeys::grab(int key, Qt::KeyboardModifiers modifiers)
{
    if (!isAvailable())
        return Grab::NoX11;
    Display* display = QX11Info::display();
    const KeySym keysym = keysymFor(key);
    // Keycode 0 is AnyKey to the server: an unknown key must never be grabbed.
    const KeyCode keycode = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
    if (keycode == 0)
        return Grab::UnknownKey;

    const unsigned mask = x11Modifiers(modifiers);
    const unsigned numLock = numLockMask(display);
    const Window root = QX11Info::appRootWindow();
    const unsigned variants[] = { 0, LockMask, numLock, LockMask | numLock };

    // A grab held by another client fails with BadAccess, reported asynchronously: sync to see it.
    XSync(display, False);
    g_accessRefused = false;
    // The first XSync hands errors of earlier requests to the previous handler, so this one sees
    // only errors of these grabs.
    XErrorHandler previous = XSetErrorHandler(recordAccessError);
    QList<Grabbed> made;
    for (const unsigned variant : variants) {
        if (variant == numLock && numLock == 0)
            continue;
        XGrabKey(display, keycode, mask | variant, root, False, GrabModeAsync, GrabModeAsync);
        made.append({ keycode, mask | variant });
    }
    XSync(display, False);
    XSetErrorHandler(previous);

    // A refusal of any variant ungrabs all of them, including those the server accepted, so no
    // partial set of grabs stays behind.
    if (g_accessRefused) {
        for (const Grabbed& g : made)
            XUngrabKey(display, g.keycode, g.modifiers, root);
        XFlush(display);
        return Grab::Taken;
    }
    m_grabbed.append(made);
    // The key is stored under the mask without lock bits, the form match() looks up, and Qt's key
    // and modifier bits do not overlap, so key | modifiers keeps both.
    m_combinations.insert(comboKey(keycode, mask), key | int(modifiers));
    return Grab::Grabbed;
}

void X11Hotkeys::ungrabAll()
{
    // Without X, no requests are sent, but the lists are still emptied.
    if (!m_grabbed.isEmpty() && isAvailable()) {
        Display* display = QX11Info::display();
        for (const Grabbed& g : qAsConst(m_grabbed))
            XUngrabKey(display, g.keycode, g.modifiers, QX11Info::appRootWindow());
        XFlush(display);
    }
    m_grabbed.clear();
    m_combinations.clear();
}

bool X11Hotkeys::match(const QByteArray& eventType, void* message, int* combination, quint32* time) const
{
    // "xcb_generic_event_t" is the type name Qt's xcb platform gives to native events.
    if (m_combinations.isEmpty() || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit of response_type marks events sent by another client; masking it lets such
    // presses match as well.
    if ((event->response_type & ~0x80) != XCB_KEY_PRESS)
        return false;
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    // detail is the keycode of the press.
    const auto found = m_combinations.constFind(comboKey(press->detail, press->state & significantModifiers));
    if (found == m_combinations.cend())
        return false;
    *combination = found.value();
    *time = press->time;
    return true;
}

void X11Hotkeys::takeUserTime(quint32 time)
{
    if (!isAvailable())
        return;
    // The grab's press reaches no window of ours, so Qt saw no user action: both clocks stay behind.
    QX11Info::setAppTime(time);
    QX11Info::setAppUserTime(time);
}

} // namespace vaj::platform
