#pragma once

#include <QtPlugin>

namespace vaj::ui {

class View;

// Registered under ViewServiceId; its class carries the class info "route", the URL prefix it
// serves. A self-describing view answers this id itself and is never deleted by the window.
class ViewDescriptor
{
public:
    virtual ~ViewDescriptor() = default;
    // Makes (or returns) the view for the route; null when it cannot be shown.
    virtual View* createView() = 0;
};

} // namespace vaj::ui

Q_DECLARE_INTERFACE(vaj::ui::ViewDescriptor, "vaj.ui.ViewDescriptor")
