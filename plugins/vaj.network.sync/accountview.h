#pragma once

#include "vaj/core/plugincontext.h"
#include "vaj/ui/customview.h"
#include "vaj/ui/viewdescriptor.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace vaj::network {
class OAuth2Client;
}

namespace vaj::network::sync::ui {
class CreateAccountForm;
class LoginForm;
} // namespace vaj::network::sync::ui

// The main window's account page ("/account"): sign in or register while signed out, the
// activation notice while a registration waits for its e-mail, and the link to the account's web
// page once signed in. Its own descriptor, so the window never deletes it. Each build makes a
// fresh page; the slots act on the page built last, and on nothing once the window has deleted
// it. Lives on the user-interface thread.
class AccountView : public QObject, public vaj::ui::ViewDescriptor, public vaj::ui::CustomView
{
    Q_OBJECT
    Q_INTERFACES(vaj::ui::ViewDescriptor vaj::ui::CustomView)
    Q_CLASSINFO("route", "/account")
public:
    enum Page { DisconnectedPage = 0, LoggedInPage = 1, CreateAccountPage = 2, PendingMessagePage = 3 };

    explicit AccountView(QObject* parent = nullptr);

    vaj::ui::View* createView() override { return this; }
    QString title() override;
    QObject* asQObject() override { return this; }
    QWidget* createWidget(QWidget* parent, const QUrl& url) override;

    void setPluginContext(const vaj::core::PluginContextPtr& context);
    void setOAuth2Client(vaj::network::OAuth2Client* client);

private Q_SLOTS:
    void login();
    void tryActivatedLogin();
    void onLoginError(QString message);
    void loggedIn();
    void disconnected();
    void showCreateAccountPage();
    void onRegistrationFinished(QString email);
    void onManageAccountOnlineUrlReady(QUrl url);

private:
    QWidget* buildPage(QWidget* parent);
    void embedForms();
    void connectClient();
    void onPageEntered(int index);
    void showPage(Page page);
    vaj::network::sync::ui::LoginForm* loginForm() const;

    vaj::core::PluginContextPtr m_context;
    vaj::network::OAuth2Client* m_client = nullptr;
    bool m_clientConnected = false;
    // The widgets of the page built last; null once the window has deleted it.
    QPointer<QStackedWidget> m_pages;
    QPointer<QWidget> m_loginFormHost;
    QPointer<QWidget> m_createAccountFormHost;
    QPointer<QPushButton> m_loginButton;
    QPointer<QPushButton> m_createAccountButton;
    QPointer<QLabel> m_pendingMessage;
    QPointer<QLabel> m_activationError;
    QPointer<QWidget> m_loginForm;
    QPointer<QWidget> m_createAccountForm;
};
