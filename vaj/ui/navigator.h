#pragma once

#include <QtPlugin>

class QUrl;

namespace vaj::ui {

// Lets other plug-ins drive the main window; registered under its own id.
class Navigator
{
public:
    virtual ~Navigator() = default;
    // Makes the window if needed, queues its navigation to url and shows it.
    virtual void navigateTo(const QUrl& url) = 0;
    // Steps the window's history back when a window exists.
    virtual void navigateBack() = 0;
    // A Qt signal of the implementing object, sent after every successful navigation of the
    // window; it holds the third entry of the table of virtual operations.
    virtual void navigated(const QUrl& url) = 0;
};

} // namespace vaj::ui

Q_DECLARE_INTERFACE(vaj::ui::Navigator, "vaj.ui.Navigator")
