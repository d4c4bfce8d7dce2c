#include "plugins/vaj.network.oauth/authenticatedreply.h"

#include "plugins/vaj.network.oauth/abstractoauth2client.h"
#include "plugins/vaj.network.oauth/jsonnetworkreplyimpl.h"
#include "vaj/core/logging/logstream.h"

namespace vaj::network {

AuthenticatedReply::AuthenticatedReply(QNetworkAccessManager::Operation operation,
    const QNetworkRequest& request, const QByteArray& body, AbstractOAuth2Client* client)
    : m_client(client)
    , m_request(request)
    , m_body(body)
    , m_operation(operation)
{
    waitForToken();
}

AuthenticatedReply::~AuthenticatedReply()
{
    stopWaiting();
    if (m_pendingReply) {
        // An abort reports at once: not to a reply that is going away.
        disconnect(m_pendingReply, nullptr, this, nullptr);
        m_pendingReply->abort();
        delete m_pendingReply;
    }
}

void AuthenticatedReply::waitForToken()
{
    m_state = State::WaitingForToken;
    if (!m_client)
        return;
    // Queued, so a token or a failure found at once reaches a caller that has connected by then.
    m_tokenConnection = connect(m_client, &AbstractOAuth2Client::hasAccessToken, this,
        &AuthenticatedReply::send, Qt::QueuedConnection);
    m_errorConnection = connect(m_client, &AbstractOAuth2Client::accessTokenError, this,
        &AuthenticatedReply::accessTokenError, Qt::QueuedConnection);
}

void AuthenticatedReply::stopWaiting()
{
    disconnect(m_tokenConnection);
    disconnect(m_errorConnection);
}

QByteArray AuthenticatedReply::rawHeader(const QByteArray& name) const
{
    for (const auto& header : m_headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return QByteArray();
}

void AuthenticatedReply::send()
{
    // Token signals that were queued before this reply stopped waiting change nothing.
    if (m_state != State::WaitingForToken)
        return;
    stopWaiting();
    m_state = State::Sent;
    QNetworkReply* networkReply
        = m_client ? m_client->createSignedReply(m_operation, m_request, m_body, &m_usedToken) : nullptr;
    if (!networkReply) {
        m_state = State::Done;
        Q_EMIT error(QStringLiteral("Could not create request"), 7);
        return;
    }
    const core::logging::LoggerPtr logger = m_client->logger();
    VAJ_LOG(logger, Trace) << "Sent " << m_request.url().path()
                           << "\nBody:" << QString::fromLatin1(m_body.toHex());
    m_pendingReply
        = new JsonNetworkReplyImpl(networkReply, logger, m_bodyLogging, m_client->requestTimeout());
    connect(m_pendingReply, &JsonNetworkReplyImpl::finished, this, &AuthenticatedReply::jsonReplyFinished);
    connect(m_pendingReply, &JsonNetworkReplyImpl::error, this, &AuthenticatedReply::onTransferError);
}

int AuthenticatedReply::releaseTransfer()
{
    int status = 0;
    if (m_pendingReply) {
        status = m_pendingReply->httpStatus();
        m_headers = m_pendingReply->rawHeaderPairs();
        m_pendingReply->deleteLater();
        m_pendingReply = nullptr;
    }
    return status;
}

bool AuthenticatedReply::resendAfterRefusal(int httpStatus)
{
    if (httpStatus != 401 || m_resent || !m_client)
        return false;
    m_resent = true;
    m_client->invalidateAccessToken(m_usedToken);
    waitForToken();
    m_client->ensureAccessToken();
    return true;
}

void AuthenticatedReply::jsonReplyFinished(int statusCode, QJsonDocument result)
{
    releaseTransfer();
    if (resendAfterRefusal(statusCode))
        return;
    m_state = State::Done;
    Q_EMIT finished(result);
}

bool AuthenticatedReply::resendAfterCut(int code)
{
    // The connection closed before any answer came, most often a kept-open one that the server
    // closed as the request went out. The transport does not send it again under its nonce; once,
    // it goes again signed anew, as a new request that the server judges by itself.
    if (code != QNetworkReply::ContentReSendError || m_resentAfterCut || !m_client)
        return false;
    m_resentAfterCut = true;
    VAJ_LOG(m_client->logger(), Info) << "The connection closed before the answer to "
                                      << m_request.url().path() << "; sending it once more, signed anew";
    waitForToken();
    m_client->ensureAccessToken();
    return true;
}

void AuthenticatedReply::onTransferError(const QString& message, int code)
{
    if (resendAfterRefusal(releaseTransfer()) || resendAfterCut(code))
        return;
    m_state = State::Done;
    Q_EMIT error(message, code);
    deleteLater();
}

void AuthenticatedReply::accessTokenError(QString message)
{
    if (m_state != State::WaitingForToken)
        return;
    stopWaiting();
    m_state = State::Done;
    Q_EMIT error(message, 204);
}

} // namespace vaj::network
