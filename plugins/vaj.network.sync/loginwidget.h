#pragma once

#include "vaj/network/sync/ui/loginform.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;

namespace vaj::network {
class OAuth2Client;
}

namespace vaj::network::sync::ui {

// E-mail and password, signed in through the account client. The form follows the client rather
// than one request: any loggedIn() or loginError() moves it, also when another component started
// the login. Without a client its fields stay disabled and it calls nothing.
class LoginWidget : public QWidget, public LoginForm
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::sync::ui::LoginForm)
public:
    LoginWidget(OAuth2Client* client, QWidget* parent = nullptr);

    QWidget* asWidget() override { return this; }

Q_SIGNALS:
    void processing(bool running);
    void finished();

public Q_SLOTS:
    void login() override;
    void focus() override;

private Q_SLOTS:
    void clearErrors();
    void onLoginFailed(QString error);
    void onLoginFinished();
    void onLoggedOut();
    void onReturnPressed();

private:
    void setFieldsEnabled(bool enabled);

    OAuth2Client* const m_client;
    QLineEdit* m_email;
    QLineEdit* m_password;
    QProgressBar* m_progress;
    QLabel* m_error;
};

} // namespace vaj::network::sync::ui
