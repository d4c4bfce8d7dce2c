/*
 * OAuth2ClientImpl ties AbstractOAuth2Client to the plug-in's QSettings. It reads the servers and
 * stored values on construction and writes each settingsChanged map back. The device's client
 * credentials come from a form post to the account server, and m_bootstrapping lets only one such
 * fetch run at a time. Registration and login requests wait for credentialsFetched() before they
 * touch the account forms. The login state goes from LoggedOut to PendingActivation after a
 * registration and to LoggedIn on loggedIn(), and logout() wipes the stored values back to the
 * chosen servers. Every API call goes through apiRequest(), which puts the API server before the
 * path and sets JSON headers.
 */
#include "plugins/vaj.network.oauth/oauth2clientimpl.h"

#include "platform/locale/displaynames.h"
#include "plugins/vaj.network.oauth/authenticatedreply.h"
#include "plugins/vaj.network.oauth/jsonnetworkreplyimpl.h"
#include "plugins/vaj.network.oauth/loginrequestimpl.h"
#include "plugins/vaj.network.oauth/registrationrequestimpl.h"
#include "vaj/core/logging/logstream.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonObject>
#include <QLocale>
#include <QSysInfo>
#include <QUrlQuery>
#include <pwd.h>
#include <unistd.h>

namespace vaj {

const QString OAuth2ClientImpl::defaultOauthServer = QStringLiteral("https://account.vaj.app");
const QString OAuth2ClientImpl::defaultApiServer = QStringLiteral("https://api.vaj.app");

namespace {

const QString oauthServerKey = QStringLiteral("oauthServer");
const QString apiServerKey = QStringLiteral("apiServer");
const QString pendingActivationKey = QStringLiteral("pendingActivation");
// By this the account server recognises this kind of client.
const QString clientClassId = QStringLiteral("VajDesktopLinux2026a1");

// Gives the SHA-1 digest as 40 lowercase hex digits, so the server gets hashes of the machine id
// and login name, never the raw values.
QString sha1Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

// Empty when the process's user has no passwd entry or no name in it.
QString loginName()
{
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_name ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

// Tries the systemd file first and then the D-Bus one; a missing, unreadable or blank file moves
// on to the next, and the result is empty when neither gives an id.
QByteArray machineId()
{
    for (const char* path : { "/etc/machine-id", "/var/lib/dbus/machine-id" }) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray id = file.readAll().trimmed();
            if (!id.isEmpty())
                return id;
        }
    }
    return QByteArray();
}

} // namespace

OAuth2ClientImpl::OAuth2ClientImpl(
    const QSharedPointer<QSettings>& settings, const core::logging::LoggerPtr& logger, QObject* parent)
    : AbstractOAuth2Client(parent)
    , m_settings(settings)
{
    // Registered so LoginState can travel through queued connections and QVariant.
    qRegisterMetaType<network::LoginState>("vaj::network::LoginState");
    setLogger(logger);
    setRedirectUri(QStringLiteral("vaj://authorize"));
    setOauthServer(m_settings->value(oauthServerKey, defaultOauthServer).toString());
    m_apiServer = m_settings->value(apiServerKey, defaultApiServer).toString();
    loadSettings(m_settings);
    connect(this, &AbstractOAuth2Client::settingsChanged, this, &OAuth2ClientImpl::onSettingsChanged);
    connect(this, &AbstractOAuth2Client::loggedIn, this, &OAuth2ClientImpl::onLoggedIn);
    // A loaded refresh token means the account is in use, so a leftover pending e-mail is dropped.
    // Otherwise a stored pending e-mail resumes the waiting state and tries the device's grant at
    // once, which reaches onLoggedIn() if the account was activated in the meantime.
    if (isLoggedIn()) {
        m_settings->remove(pendingActivationKey);
    } else if (!pendingActivation().isEmpty()) {
        m_state = network::PendingActivation;
        fetchAccessTokenUsingClientCredentials();
    }
}

QNetworkRequest OAuth2ClientImpl::apiRequest(const QString& path) const
{
    QNetworkRequest request(QUrl(m_apiServer + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Accept", "application/json");
    return request;
}

network::SignedReply* OAuth2ClientImpl::get(const QString& path)
{
    return AbstractOAuth2Client::get(apiRequest(path));
}

network::SignedReply* OAuth2ClientImpl::post(const QString& path, const QByteArray& body)
{
    return AbstractOAuth2Client::post(apiRequest(path), body);
}

network::SignedReply* OAuth2ClientImpl::put(const QString& path, const QByteArray& body)
{
    return AbstractOAuth2Client::put(apiRequest(path), body);
}

// Only the refresh token is looked at; an access token without one does not count as logged in.
bool OAuth2ClientImpl::isLoggedIn() const
{
    return !token().refreshToken.isEmpty();
}

QString OAuth2ClientImpl::pendingActivation() const
{
    return m_settings->value(pendingActivationKey).toString();
}

// Emits even when the state does not change, so listeners may see the same state twice.
void OAuth2ClientImpl::setState(network::LoginState state)
{
    m_state = state;
    Q_EMIT loginStateChanged(state);
}

void OAuth2ClientImpl::onLoggedIn()
{
    // A client-credentials token is the user's only while the account waits for its activation;
    // otherwise it is the device's own and says nothing about a user.
    if (m_state != network::PendingActivation && !isLoggedIn())
        return;
    // Either way a token has arrived, so the activation wait is over and its e-mail goes before
    // LoggedIn is announced.
    m_settings->remove(pendingActivationKey);
    setState(network::LoggedIn);
}

void OAuth2ClientImpl::onSettingsChanged(QVariantMap values)
{
    // An empty map means the tokens were dropped (a refused grant): the device's credentials and
    // a pending activation stay, or the next start would forget them.
    if (values.isEmpty()) {
        for (const char* key : { "refresh_token", "key", "algorithm", "issue_time" })
            m_settings->remove(QLatin1String(key));
    }
    // The keys of a non-empty map are written as they stand, and keys not in the map keep their
    // stored values.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m_settings->setValue(it.key(), it.value());
    // Written out at once, so a refresh token that was just issued is on disk before anything else
    // happens.
    m_settings->sync();
}

void OAuth2ClientImpl::removeStoredValues()
{
    // Everything goes but the servers the user chose.
    const QVariant oauthServer = m_settings->value(oauthServerKey);
    const QVariant apiServer = m_settings->value(apiServerKey);
    // An empty key removes every key of the settings' current group.
    m_settings->remove(QString());
    // isValid() is true only for a stored value, so the built-in default servers are never written
    // into the settings.
    if (oauthServer.isValid())
        m_settings->setValue(oauthServerKey, oauthServer);
    if (apiServer.isValid())
        m_settings->setValue(apiServerKey, apiServer);
    m_settings->sync();
}

// Reached through RegistrationRequestImpl's finished(email). The stored e-mail survives a restart,
// where the constructor picks the wait up again.
void OAuth2ClientImpl::onRegistrationFinished(QString email)
{
    m_settings->setValue(pendingActivationKey, email);
    m_settings->sync();
    setState(network::PendingActivation);
}

void OAuth2ClientImpl::logout()
{
    // The stored values go first, then loadSettings() reads the cleaned settings, which now hold
    // at most the servers, and only then are the in-memory credentials and tokens cleared.
    removeStoredValues();
    loadSettings(m_settings);
    clearCredentialsAndTokens();
    setState(network::LoggedOut);
    Q_EMIT loggedOut();
}

FormItems OAuth2ClientImpl::deviceCredentialsForm()
{
    return { { QStringLiteral("client_class_id"), clientClassId },
        { QStringLiteral("model_identifier"), QStringLiteral("PC") },
        { QStringLiteral("device_identifier"), sha1Hex(machineId()) },
        { QStringLiteral("user_identifier"), sha1Hex(loginName().toLower().toUtf8()) },
        { QStringLiteral("device_name"), QSysInfo::machineHostName() } };
}

void OAuth2ClientImpl::requestClientCredentials()
{
    // When the credentials are held, the signal fires inside this call, so callers must connect
    // before calling, as RegistrationRequestImpl::submit() does.
    if (!AbstractOAuth2Client::clientId().isEmpty() && !clientSecret().isEmpty()) {
        Q_EMIT credentialsFetched();
        return;
    }
    // A second device registration would replace the identity the first caller is using.
    if (m_bootstrapping)
        return;
    m_bootstrapping = true;
    VAJ_LOG(logger(), Debug) << "Fetching client credentials at " << oauthServer();
    QNetworkRequest request(QUrl(oauthServer() + QStringLiteral("/oauth/credentials")));
    request.setHeader(
        QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // A manager of its own for this one post, deleted once the reply finishes.
    auto* manager = new QNetworkAccessManager;
    QNetworkReply* reply = manager->post(request, encodeForm(deviceCredentialsForm()));
    connect(reply, &QNetworkReply::finished, manager, &QObject::deleteLater);
    // The answer carries the client secret, so its body is never logged.
    auto* json = new JsonNetworkReplyImpl(reply, logger(), JsonNetworkReplyImpl::BodyLogging::Never);
    connect(json, &JsonNetworkReplyImpl::finished, this, &OAuth2ClientImpl::onCredentialsReceived);
    connect(json, &JsonNetworkReplyImpl::error, this, &OAuth2ClientImpl::onCredentialsFailure);
}

void OAuth2ClientImpl::onCredentialsReceived(int, QJsonDocument result)
{
    if (sender())
        sender()->deleteLater();
    // Cleared before any signal, so a listener can start a new fetch at once.
    m_bootstrapping = false;
    const QString id = result.object().value(QStringLiteral("client_id")).toString();
    const QString secret = result.object().value(QStringLiteral("client_secret")).toString();
    // Both values are needed; a reply with only one of them counts as a failure and keeps none of
    // it.
    if (id.isEmpty() || secret.isEmpty()) {
        Q_EMIT credentialsFailure(QStringLiteral("Invalid server response"));
        return;
    }
    setClientId(id);
    setClientSecret(secret);
    Q_EMIT credentialsFetched();
}

void OAuth2ClientImpl::onCredentialsFailure(QString error, int code)
{
    if (sender())
        sender()->deleteLater();
    m_bootstrapping = false;
    VAJ_LOG(logger(), Warn) << "Client credentials request failed (" << code << "): " << error;
    // Codes below 100 are the network's own (refused, host not found, TLS, time-out): no server
    // answered. Both texts are message ids of the account pages' catalogue.
    Q_EMIT credentialsFailure(code > 0 && code < 100
            ? QStringLiteral("AccountServerUnreachable")
            : QStringLiteral("Could not fetch client credentials from server"));
}

void OAuth2ClientImpl::login(const QString& email, const QString& password)
{
    // Empty e-mail and password while waiting for the activation mean "already activated". Every
    // other call starts a form login that deletes itself on finished() or failed().
    if (email.isEmpty() && password.isEmpty() && m_state == network::PendingActivation) {
        tryActivatedAccount();
        return;
    }
    auto* request = new LoginRequestImpl(email, password, this);
    connect(request, &LoginRequestImpl::finished, request, &QObject::deleteLater);
    connect(request, &LoginRequestImpl::failed, request, &QObject::deleteLater);
    request->start();
}

void OAuth2ClientImpl::tryActivatedAccount()
{
    // The user asked, so the answer is theirs to see: a refusal (the account is not activated, or
    // the server forgot it) or a failure comes back as a login error, once.
    auto outcome = std::make_shared<QList<QMetaObject::Connection>>();
    const auto done = [outcome] {
        for (const auto& connection : qAsConst(*outcome))
            QObject::disconnect(connection);
    };
    *outcome << connect(this, &AbstractOAuth2Client::loggedIn, this,
        done) << connect(this, &AbstractOAuth2Client::accessTokenError, this, [this, done](QString message) {
        done();
        // A message id of the account pages' catalogue.
        Q_EMIT loginError(
            message == refusedCredentialsMessage() ? QStringLiteral("AccountNotActivated") : message);
    });
    // The connections are made before the grant starts, so an outcome that comes back at once is
    // still caught.
    fetchAccessTokenUsingClientCredentials();
}

network::RegistrationRequest* OAuth2ClientImpl::createRegistrationRequest()
{
    // Deletes itself after finished() or failed(), so callers must not hold on to it past those
    // signals.
    auto* request = new RegistrationRequestImpl(this);
    connect(request, &RegistrationRequestImpl::finished, request, &QObject::deleteLater);
    connect(request, &RegistrationRequestImpl::failed, request, &QObject::deleteLater);
    return request;
}

QVariantHash OAuth2ClientImpl::namesFromGecos(const QString& gecos)
{
    QVariantHash names;
    // The full name is the GECOS field up to its first comma; the rest are room and phones.
    const QString fullName = gecos.section(QLatin1Char(','), 0, 0);
    if (!fullName.isEmpty()) {
        // Split at single spaces with empty parts kept, so a double space survives the join.
        QStringList words = fullName.split(QLatin1Char(' '));
        // "Ann Lee,Room 4" gives first-name "Ann" and last-name "Lee"; "Ann" alone gives an empty
        // last-name, and "Ann  Lee" gives the last-name " Lee".
        names.insert(QStringLiteral("first-name"), words.takeFirst());
        names.insert(QStringLiteral("last-name"), words.join(QLatin1Char(' ')));
    }
    return names;
}

QVariantHash OAuth2ClientImpl::registrationDefaults() const
{
    QVariantHash defaults;
    // Without a passwd entry the defaults hold no names.
    if (const passwd* entry = getpwuid(getuid()))
        defaults = namesFromGecos(QString::fromLocal8Bit(entry->pw_gecos ? entry->pw_gecos : ""));
    // The user reads the form in the UI language, so the country is named in it, not in its own.
    const QLocale system = QLocale::system();
    const QString country = locale::countryDisplayName(system.name(), system.uiLanguages().value(0));
    // The country is left out when no display name is found.
    if (!country.isEmpty())
        defaults.insert(QStringLiteral("country"), country);
    return defaults;
}

QUrl OAuth2ClientImpl::manageAccountUrl(const QString& oauthServer, const QString& token)
{
    QUrl url(oauthServer + QStringLiteral("/integration"));
    QUrlQuery query;
    // Fully encoded, so "&" and "+" in the token reach the page as they are.
    query.addQueryItem(QStringLiteral("login-token"), QString::fromLatin1(QUrl::toPercentEncoding(token)));
    url.setQuery(query);
    return url;
}

void OAuth2ClientImpl::requestManageAccountOnlineUrl()
{
    auto* reply = AbstractOAuth2Client::post(apiRequest(QStringLiteral("/login-token")), QByteArray());
    // The answer holds a login token, so its body is never logged.
    reply->setBodyLogging(JsonNetworkReplyImpl::BodyLogging::Never);
    connect(reply, &network::AuthenticatedReply::finished, this, [this, reply](const QJsonDocument& json) {
        reply->deleteLater();
        Q_EMIT manageAccountOnlineUrlReady(
            manageAccountUrl(oauthServer(), json.object().value(QStringLiteral("token")).toString()));
    });
    // On an error the reply is deleted and no URL is emitted.
    connect(reply, &network::AuthenticatedReply::error, reply, &QObject::deleteLater);
}

network::JsonNetworkReply* OAuth2ClientImpl::requestPubNubConfig()
{
    const QString id = AbstractOAuth2Client::clientId();
    const QString secret = clientSecret();
    // Returns null before the device has credentials, so callers must check the result.
    if (id.isEmpty() || secret.isEmpty())
        return nullptr;
    QNetworkRequest request(QUrl(oauthServer() + QStringLiteral("/config/pubnub")));
    request.setRawHeader("Authorization", basicAuthorization(id, secret));
    request.setRawHeader("Accept", "application/json");
    // The manager goes away once the reply finishes; the returned reply is not deleted here.
    auto* manager = new QNetworkAccessManager;
    QNetworkReply* reply = manager->get(request);
    connect(reply, &QNetworkReply::finished, manager, &QObject::deleteLater);
    return new JsonNetworkReplyImpl(reply, logger(), JsonNetworkReplyImpl::BodyLogging::Never);
}

} // namespace vaj
