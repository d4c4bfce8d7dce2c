#pragma once

#include <QString>

class QObject;

namespace vaj::ui {

// What a view descriptor makes: the common base of CustomView and ModelView. The window casts
// asQObject() to the per-view interfaces to learn what else the view can do. The window releases
// a view with deleteLater on asQObject(), never through this pointer.
class View
{
public:
    virtual ~View() = default;
    virtual QString title() = 0;
    virtual QObject* asQObject() = 0;
};

} // namespace vaj::ui
