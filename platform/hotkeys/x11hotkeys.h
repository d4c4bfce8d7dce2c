#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <Qt>

namespace vaj::platform {

// System-wide key combinations on X11: each is grabbed on the root window through Qt's own X
// connection, together with its NumLock and CapsLock variants, so the lock keys do not matter.
// Key presses arrive as native events of the user-interface thread; match() recognises them.
// Use on the user-interface thread only.
class X11Hotkeys
{
public:
    enum class Grab {
        Grabbed,
        Taken, // another X client holds the combination
        UnknownKey, // no key of this keyboard produces it
        NoX11, // the session is not an X11 one (offscreen, Wayland)
    };

    X11Hotkeys() = default;
    ~X11Hotkeys();
    X11Hotkeys(const X11Hotkeys&) = delete;
    X11Hotkeys& operator=(const X11Hotkeys&) = delete;

    // True when Qt runs on X11, so grabs are possible.
    static bool isAvailable();

    // key is a Qt key without modifier bits; modifiers may hold Shift, Control, Alt and Meta.
    Grab grab(int key, Qt::KeyboardModifiers modifiers);
    void ungrabAll();

    // When message (of the native event type eventType) is a press of a grabbed combination:
    // true, with the combination as key | modifiers and the press's X server time.
    bool match(const QByteArray& eventType, void* message, int* combination, quint32* time) const;

    // Makes the press at this X server time the application's latest user action, as Qt does for
    // presses on its own windows: a window shown or activated in response then carries it, so a
    // window manager that prevents focus stealing lets it take the focus.
    static void takeUserTime(quint32 time);

private:
    struct Grabbed
    {
        unsigned keycode;
        unsigned modifiers;
    };
    QHash<quint64, int> m_combinations; // keycode << 32 | X modifiers -> key | Qt modifiers
    QList<Grabbed> m_grabbed;
};

} // namespace vaj::platform
