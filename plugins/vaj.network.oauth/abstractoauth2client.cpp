/*
 * Keeps an OAuth2 client's credentials and a MAC token behind one mutex, gets access tokens from
 * the server's token endpoint by the refresh token, client credentials or authorization code
 * grant, and signs outgoing requests with that token. get, put and post make an AuthenticatedReply
 * and then call ensureAccessToken, which either emits hasAccessToken at once or starts a grant on
 * the client's own thread. Only one grant runs at a time, marked by m_pendingGrantType, which is
 * read and written without the mutex. The answer ends in acceptToken or refuseGrant, which set or
 * drop the token and emit settingsChanged, then hasAccessToken or accessTokenError. Secrets go
 * into settings protected by platform::protectValue and come back through loadSettings.
 */
#include "plugins/vaj.network.oauth/abstractoauth2client.h"

#include "platform/protect/protectedvalue.h"
#include "plugins/vaj.network.oauth/authenticatedreply.h"
#include "plugins/vaj.network.oauth/jsonnetworkreplyimpl.h"
#include "util/network/threadnetworkaccess.h"
#include "vaj/core/logging/logstream.h"

#include <QDateTime>
#include <QJsonObject>
#include <QThread>

namespace vaj {

namespace {

// Each grant name is also a form value; refreshTokenGrant doubles as the name of the parameter
// that carries the refresh token.
const QString grantTypeKey = QStringLiteral("grant_type");
const QString authorizationCodeGrant = QStringLiteral("authorization_code");
const QString clientCredentialsGrant = QStringLiteral("client_credentials");
const QString refreshTokenGrant = QStringLiteral("refresh_token");

// Wall-clock milliseconds since the epoch, the unit of the token's expiresAt and issueTime and of
// the time handed to the MAC header.
qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

QString protect(const QString& value)
{
    return platform::protectValue(value.toUtf8());
}

QString unprotect(const QVariant& stored)
{
    return QString::fromUtf8(platform::unprotectValue(stored.toString()));
}

} // namespace

AbstractOAuth2Client::AbstractOAuth2Client(QObject* parent)
    : OAuth2ClientSignals(parent)
    , m_requestTimeoutMs(JsonNetworkReplyImpl::defaultTimeoutMs)
{
}

AbstractOAuth2Client::~AbstractOAuth2Client()
{
    m_token.clearAccessToken();
}

QString AbstractOAuth2Client::oauthServer() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_oauthServer;
}

void AbstractOAuth2Client::setOauthServer(const QString& server)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_oauthServer = server;
}

QString AbstractOAuth2Client::redirectUri() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_redirectUri;
}

void AbstractOAuth2Client::setRedirectUri(const QString& uri)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_redirectUri = uri;
}

QString AbstractOAuth2Client::clientId() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_clientId;
}

QString AbstractOAuth2Client::clientSecret() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_clientSecret;
}

// Credentials and tokens go under one lock, so no reader sees one without the other; nothing is
// emitted, unlike dropTokens.
void AbstractOAuth2Client::clearCredentialsAndTokens()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_clientId.clear();
    m_clientSecret.clear();
    m_token.clearAccessToken();
    m_token.refreshToken.clear();
}

// The assign methods change only memory; setClientId and setClientSecret also emit
// settingsChanged, the secret in protected form.
void AbstractOAuth2Client::assignClientId(const QString& id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_clientId = id;
}

void AbstractOAuth2Client::assignClientSecret(const QString& secret)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_clientSecret = secret;
}

void AbstractOAuth2Client::setClientId(const QString& id)
{
    assignClientId(id);
    Q_EMIT settingsChanged({ { QStringLiteral("client_id"), id } });
}

void AbstractOAuth2Client::setClientSecret(const QString& secret)
{
    assignClientSecret(secret);
    Q_EMIT settingsChanged({ { QStringLiteral("client_secret"), protect(secret) } });
}

MacToken AbstractOAuth2Client::token() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_token;
}

bool AbstractOAuth2Client::hasValidToken() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_token.isValidAt(now());
}

// The settings are read before the lock is taken. Id and secret are kept only as a pair: with
// client_id "a" and no client_secret, both are cleared and a warning is logged, so startGrant can
// then only use a refresh token.
void AbstractOAuth2Client::loadSettings(const QSharedPointer<QSettings>& settings)
{
    const QString id = settings->value(QStringLiteral("client_id")).toString();
    const QString secret = unprotect(settings->value(QStringLiteral("client_secret")));
    const bool credentialsValid = !id.isEmpty() && !secret.isEmpty();
    if (credentialsValid) {
        VAJ_LOG(m_logger, Debug) << "Client credentials are valid";
    } else {
        VAJ_LOG(m_logger, Warn) << "Client credentials are not valid";
    }

    const QString algorithmName = settings->value(QStringLiteral("algorithm")).toString();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_clientId = credentialsValid ? id : QString();
    m_clientSecret = credentialsValid ? secret : QString();
    if (settings->contains(QStringLiteral("algorithm"))
        && !parseMacAlgorithm(algorithmName, &m_token.algorithm)) {
        VAJ_LOG(m_logger, Warn) << "Given algorithm " << algorithmName << " is wrong or unsupported";
    }
    m_token.macKey = unprotect(settings->value(QStringLiteral("key"))).toUtf8();
    m_token.refreshToken = unprotect(settings->value(QStringLiteral("refresh_token")));
    // Without an issue_time the token keeps the issue time it has.
    m_token.issueTime = settings->value(QStringLiteral("issue_time"), m_token.issueTime).toLongLong();
}

network::AuthenticatedReply* AbstractOAuth2Client::get(const QNetworkRequest& request)
{
    return createReply(QNetworkAccessManager::GetOperation, request, QByteArray());
}

network::AuthenticatedReply* AbstractOAuth2Client::put(const QNetworkRequest& request, const QByteArray& body)
{
    return createReply(QNetworkAccessManager::PutOperation, request, body);
}

network::AuthenticatedReply* AbstractOAuth2Client::post(
    const QNetworkRequest& request, const QByteArray& body)
{
    return createReply(QNetworkAccessManager::PostOperation, request, body);
}

// The reply exists before ensureAccessToken runs, which may emit hasAccessToken at once on this
// thread.
network::AuthenticatedReply* AbstractOAuth2Client::createReply(
    QNetworkAccessManager::Operation operation, const QNetworkRequest& request, const QByteArray& body)
{
    auto* reply = new network::AuthenticatedReply(operation, request, body, this);
    ensureAccessToken();
    return reply;
}

// fetchAccessToken must run on the client's thread (it asserts so), so a call from another thread
// queues startGrant there.
void AbstractOAuth2Client::ensureAccessToken()
{
    if (hasValidToken()) {
        Q_EMIT hasAccessToken();
        return;
    }
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, &AbstractOAuth2Client::startGrant, Qt::QueuedConnection);
        return;
    }
    startGrant();
}

// The token is checked again because a queued call may find one that an earlier grant has already
// brought. A refresh token is preferred over client credentials; the authorization code grant is
// never chosen here.
void AbstractOAuth2Client::startGrant()
{
    if (hasValidToken()) {
        Q_EMIT hasAccessToken();
        return;
    }
    bool haveRefreshToken = false;
    bool haveCredentials = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        haveRefreshToken = !m_token.refreshToken.isEmpty();
        haveCredentials = !m_clientId.isEmpty() && !m_clientSecret.isEmpty();
    }
    if (haveRefreshToken)
        refreshAccessToken();
    else if (haveCredentials)
        fetchAccessTokenUsingClientCredentials();
    else
        Q_EMIT accessTokenError(QStringLiteral("No client credentials set"));
}

void AbstractOAuth2Client::fetchAccessTokenUsingAuthorizationCode(QString code)
{
    QUrlQuery form;
    form.setQueryItems({ { grantTypeKey, authorizationCodeGrant }, { QStringLiteral("code"), code } });
    fetchAccessToken(form);
}

void AbstractOAuth2Client::fetchAccessTokenUsingClientCredentials()
{
    QUrlQuery form;
    form.setQueryItems({ { grantTypeKey, clientCredentialsGrant } });
    fetchAccessToken(form);
}

void AbstractOAuth2Client::refreshAccessToken()
{
    QUrlQuery form;
    form.setQueryItems({ { grantTypeKey, refreshTokenGrant }, { refreshTokenGrant, token().refreshToken } });
    fetchAccessToken(form);
}

// At most one token request is under way: a call while m_pendingGrantType is set sends nothing,
// and the outcome reaches everyone through the signals of the request already running.
void AbstractOAuth2Client::fetchAccessToken(const QUrlQuery& form)
{
    Q_ASSERT_X(
        QThread::currentThread() == thread(), "AbstractOAuth2Client", "grants start on the client's thread");
    if (!m_pendingGrantType.isEmpty())
        return;
    // Every ending (success, refusal, failure, an unusable body) clears this mark; a path that
    // left it set would block every later grant.
    m_pendingGrantType = form.queryItemValue(grantTypeKey, QUrl::FullyDecoded);

    FormItems items;
    for (const auto& item : form.queryItems(QUrl::FullyDecoded))
        items << item;
    QString server;
    QString id;
    QString secret;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // redirect_uri belongs only to the authorization code grant and is read under the lock
        // with the other settings.
        if (m_pendingGrantType == authorizationCodeGrant)
            items << qMakePair(QStringLiteral("redirect_uri"), m_redirectUri);
        server = m_oauthServer;
        id = m_clientId;
        secret = m_clientSecret;
    }
    QNetworkRequest request(QUrl(server + QStringLiteral("/oauth/token")));
    request.setHeader(
        QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader("Accept", "application/json");
    // The client's id and secret go as Basic authorization with every grant, including refresh.
    request.setRawHeader("Authorization", basicAuthorization(id, secret));
    // The form and the URL hold the code, the refresh token or the client's credentials.
    VAJ_LOG(m_logger, Debug) << "Fetching access token: grant " << m_pendingGrantType << " at "
                             << request.url().host();

    // A manager of its own for each token request, deleted once its transfer finishes.
    auto* manager = new QNetworkAccessManager;
    QNetworkReply* networkReply = manager->post(request, encodeForm(items));
    connect(networkReply, &QNetworkReply::finished, manager, &QObject::deleteLater);
    // BodyLogging::Never keeps the response, which holds the tokens and the MAC key, out of the
    // log.
    auto* reply = new JsonNetworkReplyImpl(
        networkReply, m_logger, JsonNetworkReplyImpl::BodyLogging::Never, m_requestTimeoutMs);
    // A token request under way goes with the client, and its manager (with the transfer) with it.
    reply->setParent(this);
    manager->setParent(reply);
    connect(reply, &JsonNetworkReplyImpl::finished, this, &AbstractOAuth2Client::accessTokenRequestFinished);
    connect(reply, &JsonNetworkReplyImpl::error, this, &AbstractOAuth2Client::accessTokenRequestFailed);
}

// The reply is deleted only later, so it stays valid until this handler returns. A body that is
// not a JSON object is an error whatever the status; a JSON answer other than 200 is a refusal and
// drops the tokens.
void AbstractOAuth2Client::accessTokenRequestFinished(int statusCode, QJsonDocument result)
{
    if (sender())
        sender()->deleteLater();
    const QString grantType = m_pendingGrantType;
    if (!result.isObject()) {
        m_pendingGrantType.clear();
        Q_EMIT accessTokenError(QStringLiteral("Unexpected access token response"));
        return;
    }
    if (statusCode == 200)
        acceptToken(result.object(), grantType);
    else
        refuseGrant(grantType, statusCode);
}

void AbstractOAuth2Client::acceptToken(const QJsonObject& response, const QString& grantType)
{
    MacToken received;
    received.refreshToken = response.value(QStringLiteral("refresh_token")).toString();
    received.accessToken = response.value(QStringLiteral("access_token")).toString().toUtf8();
    // expires_in is in seconds; a missing or negative value counts as 0. With expires_in 3600
    // accepted at 1,000,000 ms, expiresAt is 1,000,000 + 3,600,000 = 4,600,000.
    const qint64 seconds = qMax<qint64>(0, qint64(response.value(QStringLiteral("expires_in")).toDouble()));
    if (seconds == 0) {
        VAJ_LOG(m_logger, Warn) << "Token expires in 0 seconds. That cannot be right!";
    }
    const qint64 acceptedAt = now();
    received.expiresAt = acceptedAt + seconds * 1000;
    received.macKey = response.value(QStringLiteral("secret")).toString().toUtf8();
    const QString algorithmName = response.value(QStringLiteral("algorithm")).toString();
    // Cleared before the algorithm check, so the refusal below leaves no grant marked as running.
    m_pendingGrantType.clear();

    if (!parseMacAlgorithm(algorithmName, &received.algorithm)) {
        // A token whose algorithm we cannot honour must not sign anything.
        received.clearAccessToken();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_token.clearAccessToken();
        }
        VAJ_LOG(m_logger, Warn) << "Token refused for its algorithm " << algorithmName;
        Q_EMIT accessTokenError(QStringLiteral("Invalid MAC algorithm specified"));
        return;
    }
    received.issueTime = acceptedAt;

    // Only the refresh token, MAC key, algorithm and issue time go to the settings; the access
    // token and its expiry stay in memory.
    QVariantMap stored;
    stored.insert(QStringLiteral("refresh_token"), protect(received.refreshToken));
    stored.insert(QStringLiteral("key"), protect(QString::fromUtf8(received.macKey)));
    stored.insert(QStringLiteral("algorithm"), algorithmName);
    stored.insert(QStringLiteral("issue_time"), acceptedAt);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_token.clearAccessToken();
        m_token = received;
    }
    VAJ_LOG(m_logger, Debug) << "Access token received by grant " << grantType << ", valid for " << seconds
                             << " s";
    Q_EMIT settingsChanged(stored);
    // loggedIn follows only grants that open a session; a refresh gives hasAccessToken alone.
    if (grantType == authorizationCodeGrant || grantType == clientCredentialsGrant)
        Q_EMIT loggedIn();
    Q_EMIT hasAccessToken();
}

void AbstractOAuth2Client::dropTokens()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_token.clearAccessToken();
        m_token.refreshToken.clear();
    }
    // An empty map is emitted as the settings change; the client id and secret are kept.
    Q_EMIT settingsChanged(QVariantMap());
}

QString AbstractOAuth2Client::refusedCredentialsMessage()
{
    return QStringLiteral("Client credentials refused");
}

void AbstractOAuth2Client::refuseGrant(const QString& grantType, int statusCode)
{
    m_pendingGrantType.clear();
    VAJ_LOG(m_logger, Warn) << "Token request by grant " << grantType << " refused with status "
                            << statusCode;
    dropTokens();
    // Waiting requests learn of the refusal through accessTokenError in every case.
    if (grantType == refreshTokenGrant) {
        // A refresh refused with 400 or 401 also emits disconnected before the error; any other
        // refused status gives only the error.
        if (statusCode == 400 || statusCode == 401)
            Q_EMIT disconnected();
        Q_EMIT accessTokenError(QStringLiteral("Refresh token is not valid anymore"));
    } else if (grantType == authorizationCodeGrant) {
        Q_EMIT accessTokenError(QStringLiteral("Authorization code invalid"));
    } else {
        Q_EMIT accessTokenError(refusedCredentialsMessage());
    }
}

// The status is read from the reply, which deleteLater keeps alive for now; without a sender it is
// 0. A timeout with no HTTP status keeps the tokens and only reports the message, so a later
// request can try again.
void AbstractOAuth2Client::accessTokenRequestFailed(QString message, int code)
{
    auto* reply = qobject_cast<JsonNetworkReplyImpl*>(sender());
    if (reply)
        reply->deleteLater();
    const int status = reply ? reply->httpStatus() : 0;
    // The server's word on the grant (400, 401) is final; other failures may pass.
    if (status == 400 || status == 401) {
        const QString grantType = m_pendingGrantType;
        refuseGrant(grantType, status);
        return;
    }
    m_pendingGrantType.clear();
    VAJ_LOG(m_logger, Warn) << "Access token request failed (" << code << "): " << message;
    Q_EMIT accessTokenError(message);
}

QString AbstractOAuth2Client::authorizationHeader(
    const QUrl& url, const QString& method, const MacToken& token, const QByteArray& body) const
{
    return macAuthorizationHeader(url, method, token, body, now());
}

QNetworkReply* AbstractOAuth2Client::createSignedReply(QNetworkAccessManager::Operation operation,
    const QNetworkRequest& request, const QByteArray& body, QByteArray* usedToken)
{
    // Only GET, PUT and POST are signed; any other operation gives nullptr and sends nothing.
    QByteArray method;
    switch (operation) {
    case QNetworkAccessManager::GetOperation:
        method = "GET";
        break;
    case QNetworkAccessManager::PutOperation:
        method = "PUT";
        break;
    case QNetworkAccessManager::PostOperation:
        method = "POST";
        break;
    default:
        return nullptr;
    }
    // The request is signed with a copy of the token taken under the lock; the copy's access token
    // is cleared once signed.
    MacToken signing = token();
    QNetworkRequest signedRequest(request);
    signedRequest.setRawHeader("Authorization",
        authorizationHeader(request.url(), QString::fromLatin1(method), signing, body).toUtf8());
    // The caller gets the access token used, to hand to invalidateAccessToken if the server
    // rejects it.
    if (usedToken)
        *usedToken = signing.accessToken;
    signing.clearAccessToken();

    setNoCookies(signedRequest);
    // Its nonce is for one request: a request that must go again is signed again.
    QNetworkReply* reply = sendOnce(signedRequest, method, body);
    setLowDelayWhenEncrypted(reply);
    return reply;
}

// The token is cleared only if it is still the one that was used: a rejection of an old token
// leaves a newer one fetched meanwhile in place. An empty usedToken clears nothing.
void AbstractOAuth2Client::invalidateAccessToken(const QByteArray& usedToken)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!usedToken.isEmpty() && m_token.accessToken == usedToken)
        m_token.clearAccessToken();
}

} // namespace vaj
