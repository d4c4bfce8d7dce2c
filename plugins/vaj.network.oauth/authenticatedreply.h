#pragma once

#include "plugins/vaj.network.oauth/jsonnetworkreplyimpl.h"
#include "vaj/network/signedreply.h"

#include <QJsonDocument>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>

namespace vaj {
class AbstractOAuth2Client;
class JsonNetworkReplyImpl;
} // namespace vaj

namespace vaj::network {

// One signed JSON request: waits until the client holds a token, has the request signed and
// sent, and reports exactly once, never before the event loop ran after it was handed out:
// finished(json) or error(message, code) (code 204 when no token could be obtained). A request
// refused with 401 costs its token and is sent once more with a new one; one whose connection
// closed before any answer is sent once more too. Every sending is signed anew: no nonce goes
// out twice. Lives on the thread that made it; owned by the caller, except that after a failed
// transfer it deletes itself.
class AuthenticatedReply : public SignedReply
{
    Q_OBJECT
public:
    AuthenticatedReply(QNetworkAccessManager::Operation operation, const QNetworkRequest& request,
        const QByteArray& body, AbstractOAuth2Client* client);
    ~AuthenticatedReply() override;

    // A header of the last HTTP response (such as "Date"); empty before one arrived. Invokable,
    // so that plug-ins holding the reply as a plain QObject can read it by name.
    QByteArray rawHeader(const QByteArray& name) const override;
    // For replies that carry a secret (a login token): their body never reaches the log.
    void setBodyLogging(JsonNetworkReplyImpl::BodyLogging logging) { m_bodyLogging = logging; }

public Q_SLOTS:
    void send();
    void accessTokenError(QString message);
    void jsonReplyFinished(int statusCode, QJsonDocument result);

private:
    enum class State { WaitingForToken, Sent, Done };
    JsonNetworkReplyImpl::BodyLogging m_bodyLogging = JsonNetworkReplyImpl::BodyLogging::Trace;

    void waitForToken();
    void stopWaiting();
    void onTransferError(const QString& message, int code);
    // Takes the response's headers and lets the transfer go; its HTTP status.
    int releaseTransfer();
    // After a 401: true when the request goes out once more with a new token.
    bool resendAfterRefusal(int httpStatus);
    // After a connection closed before the answer: true when the request goes out once more.
    bool resendAfterCut(int code);

    QPointer<AbstractOAuth2Client> m_client;
    QNetworkRequest m_request;
    QByteArray m_body;
    QNetworkAccessManager::Operation m_operation;
    JsonNetworkReplyImpl* m_pendingReply = nullptr;
    State m_state = State::WaitingForToken;
    QByteArray m_usedToken;
    bool m_resent = false;
    bool m_resentAfterCut = false;
    QList<QNetworkReply::RawHeaderPair> m_headers;
    QMetaObject::Connection m_tokenConnection;
    QMetaObject::Connection m_errorConnection;
};

} // namespace vaj::network
