#pragma once

#include "plugins/vaj.network.oauth/abstractoauth2client.h"
#include "vaj/network/oauth2client.h"

#include <QJsonDocument>
#include <QSettings>
#include <QSharedPointer>
#include <QUrl>

namespace vaj {

// The account client service: knows the account and the API server, keeps the OAuth values in
// the plug-in's settings, gets the device's client credentials, keeps the login state and starts
// login and registration requests. Lives on the user-interface thread.
class OAuth2ClientImpl : public AbstractOAuth2Client,
                         public network::OAuth2Client,
                         public network::internal::OAuth2DebugClient
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::OAuth2Client vaj::network::internal::OAuth2DebugClient)
    Q_PROPERTY(QString apiServer READ apiServer WRITE setApiServer)
public:
    static const QString defaultOauthServer;
    static const QString defaultApiServer;

    OAuth2ClientImpl(const QSharedPointer<QSettings>& settings, const core::logging::LoggerPtr& logger,
        QObject* parent = nullptr);

    network::OAuth2ClientSignals* asQObject() override { return this; }
    network::SignedReply* get(const QString& path) override;
    network::SignedReply* post(const QString& path, const QByteArray& body) override;
    network::SignedReply* put(const QString& path, const QByteArray& body) override;
    bool isLoggedIn() const override;
    network::LoginState loginState() const override { return m_state; }
    void login(const QString& email, const QString& password) override;
    network::RegistrationRequest* createRegistrationRequest() override;
    QVariantHash registrationDefaults() const override;
    void requestManageAccountOnlineUrl() override;
    network::JsonNetworkReply* requestPubNubConfig() override;
    QString clientId() const override { return AbstractOAuth2Client::clientId(); }
    QString pendingActivation() const override;
    void resetCredentials() override { logout(); }

    QString apiServer() const { return m_apiServer; }
    void setApiServer(const QString& server) { m_apiServer = server; }
    QNetworkRequest apiRequest(const QString& path) const;

    // Gets the device's client credentials unless held; ends in credentialsFetched() (at once,
    // inside the call, when held) or credentialsFailure(). One request at a time: a caller
    // during a bootstrap waits for its outcome.
    void requestClientCredentials();

    // The account-management page for a token of "/login-token".
    static QUrl manageAccountUrl(const QString& oauthServer, const QString& token);
    // "first-name" and "last-name" from a passwd GECOS field; none when it holds no full name.
    static QVariantHash namesFromGecos(const QString& gecos);
    // The credentials form of this device, in the server's order.
    static FormItems deviceCredentialsForm();

public Q_SLOTS:
    void logout();
    void onLoggedIn();
    void onSettingsChanged(QVariantMap values);
    void onRegistrationFinished(QString email);
    void onCredentialsReceived(int statusCode, QJsonDocument result);
    void onCredentialsFailure(QString error, int code);

private:
    void setState(network::LoginState state);
    // "Already activated": the device's grant, whose refusal or failure becomes a loginError().
    void tryActivatedAccount();
    void removeStoredValues();

    QSharedPointer<QSettings> m_settings;
    QString m_apiServer;
    network::LoginState m_state = network::LoggedOut;
    bool m_bootstrapping = false;
};

} // namespace vaj
