/*
 * Wraps one network reply and reports its end once, as finished or error. The reply's upload,
 * download and metadata signals each restart a single-shot timer, and when that timer fires the
 * reply is aborted. onFinished copies the status and headers, schedules the reply's deletion, and
 * picks the signal and code from the network error, the content type and the JSON parse. Until
 * then httpStatus and rawHeader read the live reply; after that they read the copies.
 */
#include "plugins/vaj.network.oauth/jsonnetworkreplyimpl.h"

#include "vaj/core/logging/logstream.h"

namespace vaj {

JsonNetworkReplyImpl::JsonNetworkReplyImpl(
    QNetworkReply* reply, core::logging::LoggerPtr logger, BodyLogging bodyLogging, int timeoutMs)
    : m_reply(reply)
    , m_logger(std::move(logger))
    , m_bodyLogging(bodyLogging)
{
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, &JsonNetworkReplyImpl::onTimeout);
    if (!reply)
        return;
    connect(reply, &QNetworkReply::finished, this, &JsonNetworkReplyImpl::onFinished);
    // A reply that has already finished will not emit finished again, so onFinished is queued
    // instead and the timer never starts; the report still reaches a caller that connects right
    // after construction.
    if (reply->isFinished()) {
        QMetaObject::invokeMethod(this, &JsonNetworkReplyImpl::onFinished, Qt::QueuedConnection);
        return;
    }
    // A big answer on a slow link takes long but keeps moving; only a silent one is cut.
    m_timeout.setInterval(timeoutMs);
    connect(reply, &QNetworkReply::uploadProgress, this, &JsonNetworkReplyImpl::onProgress);
    connect(reply, &QNetworkReply::downloadProgress, this, &JsonNetworkReplyImpl::onProgress);
    connect(reply, &QNetworkReply::metaDataChanged, this, &JsonNetworkReplyImpl::onProgress);
    m_timeout.start();
}

int JsonNetworkReplyImpl::httpStatus() const
{
    if (m_reply && !m_done)
        return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return m_httpStatus;
}

// Restarting the single-shot timer pushes the deadline out: with 60000 ms, progress at 59 s allows
// another full 60 s. After a time-out the timer stays stopped.
void JsonNetworkReplyImpl::onProgress()
{
    if (!m_done && !m_timedOut)
        m_timeout.start();
}

QByteArray JsonNetworkReplyImpl::rawHeader(const QByteArray& name) const
{
    if (m_reply && !m_done)
        return m_reply->rawHeader(name);
    for (const auto& header : m_headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return QByteArray();
}

void JsonNetworkReplyImpl::abort()
{
    if (m_reply)
        m_reply->abort();
}

void JsonNetworkReplyImpl::close()
{
    if (m_reply)
        m_reply->close();
}

void JsonNetworkReplyImpl::onTimeout()
{
    if (!m_reply || m_done)
        return;
    // This is set before aborting because the abort makes the reply finish, and onFinished must
    // then report a time-out rather than the abort's own error.
    m_timedOut = true;
    VAJ_LOG(m_logger, Warn) << "Request to " << m_reply->url().host() << m_reply->url().path()
                            << " made no progress for " << m_timeout.interval() << " ms; giving up";
    m_reply->abort();
}

void JsonNetworkReplyImpl::onFinished()
{
    // m_done limits this to one report and stops later progress and timer handling.
    if (m_done || !m_reply)
        return;
    m_done = true;
    m_timeout.stop();
    QNetworkReply* reply = m_reply;
    // Deletion is deferred, so the reply stays readable below; the values cached here serve
    // httpStatus and rawHeader once it is gone.
    reply->deleteLater();

    const QString contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    const QNetworkReply::NetworkError networkError = reply->error();
    m_httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_headers = reply->rawHeaderPairs();
    QString message = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    if (message.isEmpty())
        message = reply->errorString();

    if (m_timedOut) {
        Q_EMIT error(QStringLiteral("Request timed out"), QNetworkReply::TimeoutError);
        return;
    }

    QJsonDocument document;
    QJsonParseError parse { 0, QJsonParseError::NoError };
    QString parseMessage;
    int parseCode = 0;
    // This is a substring match, so "application/json; charset=utf-8" and
    // "application/problem+json" both count. Any other type gets code 11 and its body is never
    // read.
    if (contentType.contains(QLatin1String("json"))) {
        const QByteArray body = reply->readAll();
        if (m_bodyLogging == BodyLogging::Trace) {
            VAJ_LOG(m_logger, Trace) << "Response " << m_httpStatus << ": " << QString::fromUtf8(body);
        }
        document = QJsonDocument::fromJson(body, &parse);
        parseMessage = parse.errorString();
        parseCode = parse.error;
    } else {
        parseMessage = QStringLiteral("Response is not a JSON response but %1").arg(contentType);
        parseCode = 11;
    }
    const bool parsed = parseCode == QJsonParseError::NoError;

    // For a failed transfer, a JSON error body becomes the message and the HTTP status becomes the
    // code: a 400 with {"error":"invalid_grant"} gives that compact JSON and 400. Otherwise the
    // code is the network error.
    if (networkError != QNetworkReply::NoError) {
        if (parsed)
            Q_EMIT error(QString::fromUtf8(document.toJson(QJsonDocument::Compact)), m_httpStatus);
        else if (contentType.isEmpty())
            // No body to speak of (often no server at all): what the network said is the news.
            Q_EMIT error(QStringLiteral("%1 (network error %2, HTTP status %3)")
                             .arg(networkError == QNetworkReply::ContentReSendError
                                     // The transport would have sent it again (see sendOnce).
                                     ? QStringLiteral("Connection closed before an answer came")
                                     : reply->errorString())
                             .arg(int(networkError))
                             .arg(m_httpStatus),
                networkError);
        else
            Q_EMIT error(parseCode == 11 ? parseMessage : message, networkError);
    } else if (parsed) {
        Q_EMIT finished(m_httpStatus, document);
    } else {
        // With no network error but no JSON, a 200 with text/html reports code 11, and a malformed
        // JSON body reports the parser's error number.
        Q_EMIT error(parseMessage, parseCode);
    }
}

} // namespace vaj
