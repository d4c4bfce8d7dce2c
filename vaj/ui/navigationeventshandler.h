#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vaj::ui {

// Browser-like back and forward for a window class T with the slots navigateBack() and
// navigateForward(): Alt+Left and Alt+Right, and the mouse's two extra buttons. A window that
// watches the whole application with an event filter asks it for every event.
template <class T> class NavigationEventsHandlerT
{
protected:
    ~NavigationEventsHandlerT() = default;

    // True when the event was a navigation gesture; it is then consumed whether or not the
    // history could move.
    bool handleNavigationEvent(QEvent* event)
    {
        T* window = static_cast<T*>(this);
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!(key->modifiers() & Qt::AltModifier))
                return false;
            if (key->key() == Qt::Key_Left) {
                window->navigateBack();
                return true;
            }
            if (key->key() == Qt::Key_Right) {
                window->navigateForward();
                return true;
            }
            return false;
        }
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::XButton1) {
                window->navigateBack();
                return true;
            }
            if (mouse->button() == Qt::XButton2) {
                window->navigateForward();
                return true;
            }
            return false;
        }
        default:
            return false;
        }
    }
};

} // namespace vaj::ui
