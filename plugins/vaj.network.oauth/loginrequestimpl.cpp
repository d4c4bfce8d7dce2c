/*
 * Signs a user in with an e-mail and password through the account server's web login form. start()
 * asks the client for client credentials. Once they arrive, the login page is fetched with the
 * client's id and redirect URI. The form is then posted with the stored fields plus that page's
 * anti-forgery item. A redirect to the redirect URI yields the code that is handed to the client's
 * code grant. Every failure along the way goes out as failed(), which reaches the client's
 * loginError.
 */
#include "plugins/vaj.network.oauth/loginrequestimpl.h"

#include "plugins/vaj.network.oauth/oauth2clientimpl.h"
#include "plugins/vaj.network.oauth/webform.h"
#include "vaj/core/logging/logstream.h"

#include <QNetworkCookie>
#include <QNetworkReply>
#include <QUrlQuery>

namespace vaj {

LoginRequestImpl::LoginRequestImpl(const QString& email, const QString& password, OAuth2ClientImpl* client)
    : m_formPrefix("identifier=" + percentEncoded(email) + "&password=" + percentEncoded(password) + '&')
    , m_client(client)
    , m_manager(std::make_unique<QNetworkAccessManager>())
{
    connect(this, &LoginRequestImpl::failed, client, &OAuth2ClientImpl::loginError);
    connect(client, &OAuth2ClientImpl::credentialsFetched, this, &LoginRequestImpl::onCredentials);
    connect(client, &OAuth2ClientImpl::credentialsFailure, this, &LoginRequestImpl::failed);
}

void LoginRequestImpl::start()
{
    m_client->requestClientCredentials();
}

void LoginRequestImpl::onCredentials()
{
    // Disconnecting first means a later credentials fetch by the client cannot restart this login.
    disconnect(m_client, &OAuth2ClientImpl::credentialsFetched, this, &LoginRequestImpl::onCredentials);
    disconnect(m_client, &OAuth2ClientImpl::credentialsFailure, this, &LoginRequestImpl::failed);
    QUrl url(m_client->oauthServer() + QStringLiteral("/login"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    query.addQueryItem(
        QStringLiteral("redirect_uri"), QString::fromLatin1(percentEncoded(m_client->redirectUri())));
    query.addQueryItem(
        QStringLiteral("client_id"), QString::fromLatin1(percentEncoded(m_client->clientId())));
    url.setQuery(query);
    VAJ_LOG(m_client->logger(), Debug) << "Fetching the login form " << url.toString();
    // The request owns its access manager, so cookies set by the form page go back with the post
    // and are not shared with other requests.
    QNetworkReply* reply = m_manager->get(formPageRequest(url));
    connect(reply, &QNetworkReply::finished, this, &LoginRequestImpl::onLoginFormReceived);
}

void LoginRequestImpl::onLoginFormReceived()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    reply->deleteLater();
    // The password goes only into a page that came back whole over https.
    const QString failure = formPageFailure(reply);
    if (!failure.isEmpty()) {
        Q_EMIT failed(failure);
        return;
    }
    QByteArray tokenItem;
    const QNetworkRequest request = antiForgeryFormRequest(reply, &tokenItem);
    QNetworkReply* post = m_manager->post(request, m_formPrefix + tokenItem);
    connect(post, &QNetworkReply::finished, this, &LoginRequestImpl::onLoginResponseReceived);
}

void LoginRequestImpl::onLoginResponseReceived()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    // Status 0 means no HTTP answer came; Qt's error string then stands in when there is no reason
    // phrase.
    if (status >= 400 || status == 0) {
        Q_EMIT failed(reason.isEmpty() ? reply->errorString() : reason);
        return;
    }
    const auto cookies = reply->header(QNetworkRequest::SetCookieHeader).value<QList<QNetworkCookie>>();
    const QString body = QString::fromUtf8(reply->readAll());
    const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    VAJ_LOG(m_client->logger(), Debug)
        << "Login answered with the redirection " << target.toString(QUrl::RemoveQuery);
    // The login succeeded only when the target, without its query, equals the redirect URI; a
    // target of that URI plus "?code=abc" yields the code "abc".
    if (target.adjusted(QUrl::RemoveQuery) == QUrl(m_client->redirectUri())) {
        const QString code = QUrlQuery(target).queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
        if (code.isEmpty()) {
            Q_EMIT failed(QStringLiteral("Authorization code error"));
            return;
        }
        // finished() goes out before the grant starts; the grant reports through the client's own
        // signals.
        Q_EMIT finished();
        m_client->fetchAccessTokenUsingAuthorizationCode(code);
        return;
    }
    QString message;
    for (const QNetworkCookie& cookie : cookies) {
        if (cookie.name() == "flash-error") {
            QByteArray value = cookie.value();
            // The value is form-encoded, so '+' becomes a space before percent-decoding:
            // "Wrong+password%21" reads "Wrong password!".
            message = QString::fromUtf8(QByteArray::fromPercentEncoding(value.replace('+', ' ')));
            break;
        }
    }
    // The fallback is, for example, "200 - OK" followed by the page body.
    if (message.isEmpty())
        message = QStringLiteral("%1 - %2\n%3").arg(status).arg(reason, body);
    Q_EMIT failed(message);
}

} // namespace vaj
