#pragma once

#include "vaj/core/logging/logger.h"
#include "vaj/network/jsonnetworkreply.h"

#include <QJsonDocument>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace vaj {

// Turns the end of one network reply into finished(HTTP status, JSON) or error(message, code):
// the code is the HTTP status when a failed request came back with a JSON body, else the network
// error number, 11 for a body that is not JSON, or the JSON parser's error number. A request
// that moves no byte up or down for the time-out is aborted with QNetworkReply::TimeoutError;
// one that keeps moving, however slowly, runs as long as it needs. The receiver deletes this
// object; the network reply deletes itself.
class JsonNetworkReplyImpl : public network::JsonNetworkReply
{
    Q_OBJECT
public:
    // The longest a request may go without progress.
    static constexpr int defaultTimeoutMs = 60 * 1000;
    // Whether the response body may reach the log (at trace level): never for replies that carry
    // tokens, credentials or keys.
    enum class BodyLogging { Trace, Never };

    explicit JsonNetworkReplyImpl(QNetworkReply* reply, core::logging::LoggerPtr logger = {},
        BodyLogging bodyLogging = BodyLogging::Trace, int timeoutMs = defaultTimeoutMs);

    QByteArray rawHeader(const QByteArray& name) const override;
    int httpStatus() const override;
    // Every header of the response, once it arrived.
    QList<QNetworkReply::RawHeaderPair> rawHeaderPairs() const { return m_headers; }

public Q_SLOTS:
    void abort();
    void close();
    void onFinished();

private:
    void onTimeout();
    void onProgress();

    QPointer<QNetworkReply> m_reply;
    core::logging::LoggerPtr m_logger;
    BodyLogging m_bodyLogging;
    QTimer m_timeout;
    bool m_timedOut = false;
    bool m_done = false;
    int m_httpStatus = 0;
    QList<QNetworkReply::RawHeaderPair> m_headers;
};

} // namespace vaj
