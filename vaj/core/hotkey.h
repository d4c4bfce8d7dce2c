#pragma once

#include <QtPlugin>

namespace vaj::core {

// A system-wide keyboard shortcut offered by a plug-in. The service's class declares its key
// sequence in the class info "hotkey.sequence" (for example "Meta+Shift+D"); the host's hot-key
// listener calls activate() on the user-interface thread each time it is pressed.
class Hotkey
{
public:
    virtual ~Hotkey() = default;
    virtual void activate() = 0;
};

} // namespace vaj::core

Q_DECLARE_INTERFACE(vaj::core::Hotkey, "vaj.core.Hotkey")
