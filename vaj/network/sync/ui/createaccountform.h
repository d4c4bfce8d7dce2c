#pragma once

#include <QtPlugin>

class QWidget;

namespace vaj::network::sync::ui {

// The registration form. Its widget signals processing(bool running) while a request runs and
// finished(QString email) once the server accepted the registration. Unlike LoginForm, focus()
// comes after asWidget(); callers rely on the order.
class CreateAccountForm
{
public:
    virtual ~CreateAccountForm() = default;
    virtual void createAccount() = 0;
    virtual QWidget* asWidget() = 0;
    virtual void focus() = 0;
};

} // namespace vaj::network::sync::ui

Q_DECLARE_INTERFACE(vaj::network::sync::ui::CreateAccountForm, "vaj.network.sync.ui.CreateAccountForm")
