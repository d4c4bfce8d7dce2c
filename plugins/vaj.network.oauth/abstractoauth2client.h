#pragma once

#include "util/network/formencoding.h"
#include "util/network/mactoken.h"
#include "vaj/core/logging/logger.h"
#include "vaj/network/oauth2client.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QObject>
#include <QSettings>
#include <QSharedPointer>
#include <QUrlQuery>
#include <QVariantMap>
#include <mutex>

namespace vaj {

namespace network {
class AuthenticatedReply;
}

// Obtains MAC access tokens from the account server ("/oauth/token") by the authorization-code,
// client-credentials and refresh grants, and signs requests to the API server with them. It
// writes no settings itself: values to keep go to the owner through settingsChanged(), the
// secrets among them protected.
//
// The client lives on one thread (the user interface's); grants start there. get(), put(),
// post(), ensureAccessToken() and createSignedReply() may be called from any thread: the token
// is guarded and each request is signed from a consistent copy of it.
class AbstractOAuth2Client : public network::OAuth2ClientSignals
{
    Q_OBJECT
    Q_PROPERTY(QString oauthServer READ oauthServer WRITE setOauthServer)
    Q_PROPERTY(QString redirectUri READ redirectUri WRITE setRedirectUri)
    Q_PROPERTY(QString clientId READ clientId WRITE assignClientId)
    Q_PROPERTY(QString clientSecret READ clientSecret WRITE assignClientSecret)
public:
    explicit AbstractOAuth2Client(QObject* parent = nullptr);
    ~AbstractOAuth2Client() override;

    QString oauthServer() const;
    void setOauthServer(const QString& server);
    QString redirectUri() const;
    void setRedirectUri(const QString& uri);
    QString clientId() const;
    QString clientSecret() const;
    // Assign and report the value for storage ("client_id" plain, "client_secret" protected).
    void setClientId(const QString& id);
    void setClientSecret(const QString& secret);

    void setLogger(const core::logging::LoggerPtr& logger) { m_logger = logger; }
    core::logging::LoggerPtr logger() const { return m_logger; }
    // How long a JSON request may go without a byte up or down before it fails (60 s unless a
    // test shortens it).
    void setRequestTimeout(int ms) { m_requestTimeoutMs = ms; }
    int requestTimeout() const { return m_requestTimeoutMs; }

    void loadSettings(const QSharedPointer<QSettings>& settings);

    // A new reply (owned by the caller, living on the calling thread) that sends once a token is
    // held and reports later, from the event loop.
    network::AuthenticatedReply* get(const QNetworkRequest& request);
    network::AuthenticatedReply* put(const QNetworkRequest& request, const QByteArray& body);
    network::AuthenticatedReply* post(const QNetworkRequest& request, const QByteArray& body);

    // Signs and sends the request on the calling thread's shared network access manager; the
    // caller deletes the reply once finished. Null for an operation other than GET, PUT and POST.
    // *usedToken gets the access token it was signed with.
    QNetworkReply* createSignedReply(QNetworkAccessManager::Operation operation,
        const QNetworkRequest& request, const QByteArray& body, QByteArray* usedToken = nullptr);
    // The server refused a request signed with this token: drop it unless a newer one is held.
    void invalidateAccessToken(const QByteArray& usedToken);

    QString authorizationHeader(
        const QUrl& url, const QString& method, const MacToken& token, const QByteArray& body) const;
    // A copy of the current token.
    MacToken token() const;
    // The accessTokenError() text of a client-credentials grant the server refused (400, 401).
    static QString refusedCredentialsMessage();

Q_SIGNALS:
    void hasAccessToken();
    void settingsChanged(QVariantMap settings);
    void accessTokenError(QString message);

public Q_SLOTS:
    void fetchAccessTokenUsingAuthorizationCode(QString code);
    void fetchAccessTokenUsingClientCredentials();
    void ensureAccessToken();
    void accessTokenRequestFinished(int statusCode, QJsonDocument result);
    void accessTokenRequestFailed(QString message, int code);

protected:
    void fetchAccessToken(const QUrlQuery& form);
    void refreshAccessToken();
    // Forgets the client credentials and every token (a sign-out); stores nothing.
    void clearCredentialsAndTokens();

private:
    network::AuthenticatedReply* createReply(
        QNetworkAccessManager::Operation operation, const QNetworkRequest& request, const QByteArray& body);
    void startGrant();
    bool hasValidToken() const;
    void assignClientId(const QString& id);
    void assignClientSecret(const QString& secret);
    void dropTokens();
    void acceptToken(const QJsonObject& response, const QString& grantType);
    void refuseGrant(const QString& grantType, int statusCode);

    core::logging::LoggerPtr m_logger;
    int m_requestTimeoutMs;
    // Guards everything below: the sync thread signs while this thread renews.
    mutable std::mutex m_mutex;
    QString m_oauthServer;
    QString m_redirectUri;
    QString m_clientId;
    QString m_clientSecret;
    MacToken m_token;
    // Touched on the client's own thread only.
    QString m_pendingGrantType;
};

} // namespace vaj
