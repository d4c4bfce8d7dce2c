/*
 * Helpers shared by the form-based requests. formPageRequest() fetches a page without following
 * redirections, formPageFailure() checks the page that came back, and antiForgeryFormRequest()
 * turns that reply into a form post carrying the page's token.
 */
#include "plugins/vaj.network.oauth/webform.h"

#include <QNetworkCookie>
#include <QNetworkReply>
#include <QRegularExpression>

namespace vaj {

QByteArray percentEncoded(const QString& value)
{
    return QUrl::toPercentEncoding(value);
}

QNetworkRequest formPageRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/html"));
    // A redirection comes back as the reply itself, with a status other than 200, so it fails
    // formPageFailure().
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

QString formPageFailure(QNetworkReply* reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The scheme is checked first, so even a 200 answer over http fails.
    if (reply->url().scheme() != QLatin1String("https"))
        return QStringLiteral("The form page was not sent over https");
    if (reply->error() == QNetworkReply::NoError && status == 200)
        return QString();
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    // The server's reason phrase is preferred; without one, for example when the connection was
    // refused, Qt's error text is used.
    return reason.isEmpty() ? reply->errorString() : reason;
}

QNetworkRequest antiForgeryFormRequest(QNetworkReply* reply, QByteArray* tokenItem)
{
    static const QByteArray tokenName = QByteArrayLiteral("__anti-forgery-token");
    QByteArray token;
    const auto cookies = reply->header(QNetworkRequest::SetCookieHeader).value<QList<QNetworkCookie>>();
    for (const QNetworkCookie& cookie : cookies) {
        if (cookie.name() == tokenName) {
            // Decoded here and encoded again below, so a cookie value that was already
            // percent-encoded is not encoded twice.
            token = QByteArray::fromPercentEncoding(cookie.value());
            break;
        }
    }
    if (token.isEmpty()) {
        static const QRegularExpression hiddenField(
            QStringLiteral("<input [^>]*name=\"__anti-forgery-token\"[^>]*value=\"([^\"]+)"));
        // Read only when no cookie had the token; if the page has no such field either, the item
        // goes out with an empty value.
        const QRegularExpressionMatch match = hiddenField.match(QString::fromUtf8(reply->readAll()));
        if (match.hasMatch())
            token = match.captured(1).toUtf8();
    }
    // Encoded, so a token holding "+", "/" or "=" reaches the server as it is.
    *tokenItem = tokenName + '=' + QUrl::toPercentEncoding(QString::fromUtf8(token));
    // The copy keeps the page's URL and its manual redirect policy.
    QNetworkRequest request = reply->request();
    request.setHeader(
        QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader("Accept", "application/json");
    return request;
}

} // namespace vaj
