#pragma once

#include <QtPlugin>

class QWidget;

namespace vaj::network::sync::ui {

// An e-mail and password form. Its widget signals processing(bool running) while a request
// runs and finished() once the user is signed in. The slot order is relied on by callers.
class LoginForm
{
public:
    virtual ~LoginForm() = default;
    virtual void login() = 0;
    virtual void focus() = 0;
    virtual QWidget* asWidget() = 0;
};

} // namespace vaj::network::sync::ui

Q_DECLARE_INTERFACE(vaj::network::sync::ui::LoginForm, "vaj.network.sync.ui.LoginForm")
