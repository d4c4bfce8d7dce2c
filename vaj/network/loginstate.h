#pragma once

#include <QMetaType>

namespace vaj::network {

enum LoginState {
    LoggedOut = 0,
    LoggedIn = 1,
    // An account was registered and waits for its activation by e-mail.
    PendingActivation = 2,
};

} // namespace vaj::network

Q_DECLARE_METATYPE(vaj::network::LoginState)
