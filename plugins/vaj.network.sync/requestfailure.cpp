#include "plugins/vaj.network.sync/requestfailure.h"

#include <QJsonDocument>
#include <QNetworkReply>

namespace vaj::network::sync {

namespace {

bool isJson(const QString& text)
{
    QJsonParseError parse {};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parse);
    return parse.error == QJsonParseError::NoError && !document.isNull();
}

// The network layer's numbers for a connection that failed, a proxy in the way, a connection
// closed before the answer to a request that is not sent twice, and the 5xx statuses of an answer
// without JSON body (500, 503 and the rest; 501 is no outage).
bool isNetworkOutage(int code)
{
    return (code > QNetworkReply::NoError && code < QNetworkReply::ContentAccessDenied)
        || code == QNetworkReply::ContentReSendError || code == QNetworkReply::InternalServerError
        || code == QNetworkReply::ServiceUnavailableError || code == QNetworkReply::UnknownServerError;
}

} // namespace

RequestFailure classifyRequestFailure(const QString& message, int code)
{
    if (code >= 400 && code <= 599 && isJson(message)) {
        // 408 and 429 ask the client to come back later, as every 5xx but 501 does. A 401 comes
        // only after the request went once more with a new token: the server refuses for now what
        // it accepts later (its clock, its token store), so it is waited out, not given up.
        const bool outage = (code >= 500 && code != 501) || code == 401 || code == 408 || code == 429;
        return { outage, QStringLiteral("HTTP status %1: %2").arg(code).arg(message) };
    }
    // Our replies' code for a request that got no access token, whatever kept it from one.
    if (code == QNetworkReply::AuthenticationRequiredError)
        return { false, QStringLiteral("no access token: %1").arg(message) };
    return { isNetworkOutage(code), QStringLiteral("network error %1: %2").arg(code).arg(message) };
}

} // namespace vaj::network::sync
