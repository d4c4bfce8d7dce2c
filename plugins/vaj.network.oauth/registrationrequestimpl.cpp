/*
 * A registration runs in steps chained by slots. submit() waits for the client's device
 * credentials, onCredentials() fetches the registration page for the client id,
 * onRegistrationFormReceived() posts the fields with the page's anti-forgery token, and
 * onRegistrationCompleted() reads the outcome. A redirection to "/checkyouremails" means success,
 * and finished(email) then also reaches the client through the constructor's connection. Anything
 * else becomes failed() with a map from field names to error texts, whose keys start with "_" when
 * an error belongs to no field. The request's own manager carries the page's cookies into the
 * post.
 */
#include "plugins/vaj.network.oauth/registrationrequestimpl.h"

#include "plugins/vaj.network.oauth/oauth2clientimpl.h"
#include "plugins/vaj.network.oauth/webform.h"
#include "vaj/core/logging/logstream.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>

namespace vaj {

RegistrationRequestImpl::RegistrationRequestImpl(OAuth2ClientImpl* client)
    : m_client(client)
    , m_manager(std::make_unique<QNetworkAccessManager>())
{
    connect(this, &RegistrationRequest::finished, client, &OAuth2ClientImpl::onRegistrationFinished);
}

void RegistrationRequestImpl::submit()
{
    // Connected before the request, because credentials that are already held are announced inside
    // requestClientCredentials().
    connect(m_client, &OAuth2ClientImpl::credentialsFetched, this, &RegistrationRequestImpl::onCredentials);
    connect(m_client, &OAuth2ClientImpl::credentialsFailure, this,
        &RegistrationRequestImpl::onCredentialsFailure);
    m_client->requestClientCredentials();
}

void RegistrationRequestImpl::stopWaitingForCredentials()
{
    // Later credentials fetches of the client must not post this registration again.
    disconnect(
        m_client, &OAuth2ClientImpl::credentialsFetched, this, &RegistrationRequestImpl::onCredentials);
    disconnect(m_client, &OAuth2ClientImpl::credentialsFailure, this,
        &RegistrationRequestImpl::onCredentialsFailure);
}

void RegistrationRequestImpl::onCredentialsFailure(QString error)
{
    stopWaitingForCredentials();
    Q_EMIT failed({ { QStringLiteral("_credentials"), error } });
}

void RegistrationRequestImpl::onCredentials()
{
    stopWaitingForCredentials();
    QUrl url(m_client->oauthServer() + QStringLiteral("/register"));
    // The client id is percent-encoded, so any reserved characters in it stay within the query
    // value.
    url.setQuery(QStringLiteral("client_id=") + QString::fromLatin1(percentEncoded(m_client->clientId())));
    VAJ_LOG(m_client->logger(), Debug) << "Fetching the registration form " << url.toString();
    // Redirections are not followed, so a redirected page fails in formPageFailure() rather than
    // being fetched elsewhere.
    QNetworkReply* reply = m_manager->get(formPageRequest(url));
    connect(reply, &QNetworkReply::finished, this, &RegistrationRequestImpl::onRegistrationFormReceived);
}

void RegistrationRequestImpl::onRegistrationFormReceived()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    reply->deleteLater();
    const QString failure = formPageFailure(reply);
    if (!failure.isEmpty()) {
        Q_EMIT failed({ { QStringLiteral("_network"), failure } });
        return;
    }
    QByteArray body;
    const QNetworkRequest request = antiForgeryFormRequest(reply, &body);
    // The body starts with the token item and each field is appended with "&"; the newsletter
    // choice goes as "yes" or "no", and the terms are always sent as accepted.
    body += "&email=" + percentEncoded(m_email) + "&password=" + percentEncoded(m_password)
        + "&first-name=" + percentEncoded(m_firstName) + "&last-name=" + percentEncoded(m_lastName)
        + "&country=" + percentEncoded(m_country)
        + "&send-newsletter=" + (m_newsletterSubscribed ? "yes" : "no") + "&accept-terms=yes";
    QNetworkReply* post = m_manager->post(request, body);
    connect(post, &QNetworkReply::finished, this, &RegistrationRequestImpl::onRegistrationCompleted);
}

void RegistrationRequestImpl::onRegistrationCompleted()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    reply->deleteLater();
    const QByteArray body = reply->readAll();
    const QByteArray location = reply->rawHeader("Location");
    // The post copies the page's request and so keeps the manual redirect policy, which leaves the
    // redirection's Location readable. Only the part before "?" is compared:
    // "/checkyouremails?lang=en" matches, while "/register?error=1" does not.
    if (location.left(location.indexOf('?') < 0 ? location.size() : location.indexOf('?'))
        == "/checkyouremails") {
        // A success redirection for a registration with a required field left empty is still
        // reported as a failure.
        if (m_email.isEmpty() || m_firstName.isEmpty() || m_lastName.isEmpty() || m_password.isEmpty()
            || m_country.isEmpty()) {
            Q_EMIT failed({ { QStringLiteral("_bogus"),
                QStringLiteral("Server was unable to handle the registration properly") } });
            return;
        }
        Q_EMIT finished(m_email);
        return;
    }
    QVariantMap errors;
    // Expects a body like {"email":[{"error":"taken"}]}, which gives {"email":"taken"}; with
    // several entries for one field, the last one is kept.
    const QJsonObject fields = QJsonDocument::fromJson(body).object();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        for (const QJsonValue& entry : it.value().toArray())
            errors.insert(it.key(), entry.toObject().value(QStringLiteral("error")).toString());
    }
    VAJ_LOG(m_client->logger(), Debug)
        << "Registration refused for the fields " << QStringList(errors.keys()).join(QStringLiteral(", "));
    // With no field errors, for example when the body is not JSON, the reply's reason phrase or
    // error text goes under "_server".
    if (errors.isEmpty()) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        errors.insert(QStringLiteral("_server"), reason.isEmpty() ? reply->errorString() : reason);
    }
    Q_EMIT failed(errors);
}

} // namespace vaj
