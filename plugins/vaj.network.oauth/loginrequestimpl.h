#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <memory>

namespace vaj {

class OAuth2ClientImpl;

// Signs a user in through the account server's login form: fetches the page, posts e-mail,
// password and the page's anti-forgery token, and hands the code of the redirection to the
// client, whose token request then ends in loggedIn() or accessTokenError().
class LoginRequestImpl : public QObject
{
    Q_OBJECT
public:
    LoginRequestImpl(const QString& email, const QString& password, OAuth2ClientImpl* client);
    // Asks the client for its credentials; the form follows once they are there.
    void start();

Q_SIGNALS:
    void finished();
    void failed(QString message);

public Q_SLOTS:
    void onCredentials();
    void onLoginFormReceived();
    void onLoginResponseReceived();

private:
    QByteArray m_formPrefix;
    OAuth2ClientImpl* m_client;
    // Keeps the page's cookies for the post.
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

} // namespace vaj
