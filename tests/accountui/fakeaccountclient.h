/*
 * The registration fake stores what it is given for read-back and exposes the password, a
 * country-set flag, the newsletter choice and a submit count as public fields. The client fake
 * answers network calls with null replies and takes its login state from a public field. It
 * records each login pair and remembers every registration request it hands out, each parented to
 * itself. Manage-account and credential-reset calls count themselves and emit their signals before
 * returning, so a test sees them as soon as the call ends.
 */
#pragma once

// Doubles of the account client and its registration request for the account pages: they record
// what the pages ask and let a test emit what the real ones would.

#include "vaj/network/oauth2client.h"
#include "vaj/network/registrationrequest.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QUrl>
#include <QVariantHash>

namespace test {

class FakeRegistrationRequest : public vaj::network::RegistrationRequest
{
    Q_OBJECT
public:
    void setEmail(const QString& value) override { m_email = value; }
    QString email() const override { return m_email; }
    // The password is kept only in the public field; the interface has no getter for it.
    void setPassword(const QString& value) override { password = value; }
    void setFirstName(const QString& value) override { m_firstName = value; }
    QString firstName() const override { return m_firstName; }
    void setLastName(const QString& value) override { m_lastName = value; }
    QString lastName() const override { return m_lastName; }
    void setCountry(const QString& value) override
    {
        m_country = value;
        // Tells a country set to an empty string apart from one never set.
        countrySet = true;
    }
    QString country() const override { return m_country; }
    void setNewsletterSubscribed(bool value) override { newsletter = value; }
    // Submitting only counts; the test emits whatever outcome it needs.
    void submit() override { ++submits; }

    QString password;
    bool countrySet = false;
    bool newsletter = false;
    int submits = 0;

private:
    QString m_email;
    QString m_firstName;
    QString m_lastName;
    QString m_country;
};

class FakeAccountClient : public vaj::network::OAuth2ClientSignals,
                          public vaj::network::OAuth2Client,
                          public vaj::network::internal::OAuth2DebugClient
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::OAuth2Client vaj::network::internal::OAuth2DebugClient)
    // The account server whose registration page lists the countries; empty fetches nothing.
    Q_PROPERTY(QString oauthServer MEMBER oauthServer)
public:
    vaj::network::OAuth2ClientSignals* asQObject() override { return this; }
    // Null replies leave callers of get, post and put nothing to wait on.
    vaj::network::SignedReply* get(const QString&) override { return nullptr; }
    vaj::network::SignedReply* post(const QString&, const QByteArray&) override { return nullptr; }
    vaj::network::SignedReply* put(const QString&, const QByteArray&) override { return nullptr; }
    bool isLoggedIn() const override { return state == vaj::network::LoggedIn; }
    vaj::network::LoginState loginState() const override { return state; }
    // Logging in leaves state as it was; a test sets state itself.
    void login(const QString& email, const QString& password) override { logins.append({ email, password }); }
    vaj::network::RegistrationRequest* createRegistrationRequest() override
    {
        // The client's child, so a request that never reports an outcome goes with it.
        auto* request = new FakeRegistrationRequest;
        request->setParent(this);
        requests.append(request);
        return request;
    }
    QVariantHash registrationDefaults() const override { return defaults; }
    void requestManageAccountOnlineUrl() override
    {
        ++manageRequests;
        // Emitted synchronously, so listeners see it during the call.
        Q_EMIT manageAccountOnlineUrlReady(
            QUrl(QStringLiteral("https://account.example/integration?login-token=t")));
    }
    vaj::network::JsonNetworkReply* requestPubNubConfig() override { return nullptr; }
    QString clientId() const override { return QString(); }
    QString pendingActivation() const override { return pending; }
    void resetCredentials() override
    {
        ++resets;
        // The state changes before the signal, so slots already see LoggedOut.
        state = vaj::network::LoggedOut;
        Q_EMIT loggedOut();
    }

    vaj::network::LoginState state = vaj::network::LoggedOut;
    QString pending;
    QString oauthServer;
    QVariantHash defaults;
    QList<QPair<QString, QString>> logins;
    // A guarded pointer becomes null once its request is deleted, so a test can tell which
    // requests are gone.
    QList<QPointer<FakeRegistrationRequest>> requests;
    int manageRequests = 0;
    int resets = 0;
};

} // namespace test
