#pragma once

#include <QtPlugin>

class QUrl;

namespace vaj::ui {

// A view that takes a new URL of its own route without being rebuilt.
// Deliberately without a virtual destructor: plug-ins built apart rely on handleUrl being the
// first entry of its table of virtual operations.
class InPlaceNavigationUrlHandler
{
public:
    virtual void handleUrl(const QUrl& url) = 0;

protected:
    ~InPlaceNavigationUrlHandler() = default;
};

} // namespace vaj::ui

Q_DECLARE_INTERFACE(vaj::ui::InPlaceNavigationUrlHandler, "vaj.ui.InPlaceNavigationUrlHandler")
