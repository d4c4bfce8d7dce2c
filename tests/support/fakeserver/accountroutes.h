#pragma once

#include "tests/support/fakeserver/fakeserver.h"

#include <QHash>
#include <QPair>
#include <QVector>

namespace vaj::test {

// The account server's device and user routes on a fake: client credentials, the login and
// registration forms, the push configuration and the API's "/login-token". Each form post must
// carry the session cookie and the anti-forgery token of the page it came from.
class FakeAccountRoutes : public QObject
{
    Q_OBJECT
public:
    using Form = FakeServer::Form;
    enum class TokenIn { Cookie, Field, Both };

    struct Policy
    {
        TokenIn tokenIn = TokenIn::Both;
        // Answers the login and registration pages with this status when set.
        int formPageStatus = 0;
        // Where a successful registration redirects.
        QByteArray registrationLocation = "/checkyouremails?sent=1";
        // Answers "/config/pubnub" with 503 and this Retry-After when set: as the server does,
        // with a JSON body, once the credentials passed; or as a proxy in front of it does, with
        // an HTML page, before any check.
        int pushConfigRetryAfter = 0;
        bool pushConfigHtml = false;
    };

    explicit FakeAccountRoutes(FakeServer* server);

    void setPolicy(const Policy& policy) { m_policy = policy; }
    // The anti-forgery token the pages hand out (holding "+", "/" and "=").
    QString antiForgeryToken() const { return m_antiForgeryToken; }
    void addAccount(const QString& email, const QString& password, bool activated = true);
    void activateAccount(const QString& email);
    bool isActivated(const QString& email) const { return m_accounts.value(email).activated; }
    // Login and registration posts that reached the form handlers.
    int formPosts() const { return m_formPosts; }
    // The items of the last credentials request, in order.
    Form lastCredentialsForm() const { return m_lastCredentialsForm; }
    // The error of one field the next registration is refused with (may be called repeatedly
    // for the same field).
    void addRegistrationError(const QString& field, const QString& error);
    // The client of the last registration.
    QString registeredClient() const { return m_registeredClient; }
    QString lastLoginToken() const { return m_lastLoginToken; }
    QByteArray pushSubKey() const { return m_pushSubKey; }
    QByteArray pushCipherKey() const { return m_pushCipherKey; }

    static QString value(const Form& form, const QString& name);

private:
    struct Account
    {
        QString password;
        bool activated = false;
    };
    void credentials(const HttpRequest& request, const FakeServer::Respond& respond);
    void pushConfig(const HttpRequest& request, const FakeServer::Respond& respond);
    void formPage(const HttpRequest& request, const FakeServer::Respond& respond, const QByteArray& title);
    bool checkFormPost(const HttpRequest& request, const FakeServer::Respond& respond, Form* form);
    void loginPost(const HttpRequest& request, const FakeServer::Respond& respond);
    void registrationPost(const HttpRequest& request, const FakeServer::Respond& respond);
    void refuse(
        const HttpRequest& request, const FakeServer::Respond& respond, int status, const QString& reason);

    FakeServer* m_server;
    Policy m_policy;
    QString m_antiForgeryToken;
    QSet<QString> m_sessions;
    QHash<QString, Account> m_accounts;
    QVector<QPair<QString, QString>> m_registrationErrors;
    Form m_lastCredentialsForm;
    QString m_registeredClient;
    QHash<QString, QString> m_accountClients; // client id → e-mail of the account it registered
    QString m_lastLoginToken;
    QByteArray m_pushSubKey;
    QByteArray m_pushCipherKey;
    int m_formPosts = 0;
};

} // namespace vaj::test
