/*
 * Each poll is one GET whose reply is kept in m_poll. On success the client emits every message,
 * stores the next timetoken and polls again at once. On failure it starts the single-shot retry
 * timer, whose timeout polls again. subscribe() adds a channel and replaces any open poll, so the
 * request names the whole set. The origin and subscribe key must be set before the first
 * subscribe(), because poll() reads them when it builds the path.
 */
#include "plugins/vaj.network.pubnub/subscribeclient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace vaj {

SubscribeClient::SubscribeClient(QNetworkAccessManager* manager, QObject* parent)
    : QObject(parent)
    , m_manager(manager)
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &SubscribeClient::poll);
}

void SubscribeClient::subscribe(const QString& channel)
{
    if (m_channels.contains(channel))
        return;
    m_channels << channel;
    // The open poll (if any) asks for the old set; ask again for the new one.
    if (m_poll) {
        QNetworkReply* old = m_poll;
        m_poll = nullptr;
        // abort() makes the reply emit finished. With the connection cut, that signal never
        // reaches onPollFinished and is not counted as a failure.
        disconnect(old, nullptr, this, nullptr);
        old->abort();
        old->deleteLater();
    }
    // While a retry is pending, its timer will poll with the new set, so no second request is
    // started now.
    if (!m_retry.isActive())
        poll();
}

void SubscribeClient::poll()
{
    QByteArrayList channels;
    for (const QString& channel : qAsConst(m_channels))
        channels << QUrl::toPercentEncoding(channel);
    // Key and channels travel as single path segments, whatever they hold.
    const QByteArray path = "/subscribe/" + QUrl::toPercentEncoding(QString::fromUtf8(m_subscribeKey)) + '/'
        + channels.join(',') + "/0/" + QUrl::toPercentEncoding(m_timeToken);
    QNetworkRequest request(QUrl::fromEncoded(m_origin.toUtf8() + path, QUrl::StrictMode));
    request.setTransferTimeout(pollTimeoutMs);
    request.setRawHeader("Accept", "application/json");
    m_poll = m_manager->get(request);
    connect(m_poll, &QNetworkReply::finished, this, &SubscribeClient::onPollFinished);
}

void SubscribeClient::fail(const QString& message, int code)
{
    // Back-off trace: 0 becomes 1000, then 2000, 4000, 8000 and 16000; 32000 is capped to 30000,
    // which then stays until a success resets it to 0.
    m_retryMs = m_retryMs == 0 ? firstRetryMs : qMin(m_retryMs * 2, lastRetryMs);
    m_retry.start(m_retryMs);
    Q_EMIT error(message, code);
}

void SubscribeClient::onPollFinished()
{
    QNetworkReply* reply = m_poll;
    // A finished signal from a reply that is no longer the current poll is ignored.
    if (!reply || reply != sender())
        return;
    m_poll = nullptr;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200) {
        // An HTTP status of 400 or more is reported as the code. Otherwise the network error value
        // is used, for example for a redirect or when there is no status.
        fail(reply->errorString(), status >= 400 ? status : int(reply->error()));
        return;
    }
    const QJsonArray answer = QJsonDocument::fromJson(reply->readAll()).array();
    const QString next = answer.at(1).toString();
    if (!answer.at(0).isArray() || next.isEmpty()) {
        fail(QStringLiteral("Unexpected subscribe answer"), int(QNetworkReply::ProtocolFailure));
        return;
    }
    m_retryMs = 0;
    m_timeToken = next;
    const QJsonArray messages = answer.at(0).toArray();
    // The optional third element names each message's channel, by index. A missing entry falls
    // back to the first subscribed channel.
    const QStringList channels = answer.at(2).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int i = 0; i < messages.size(); ++i)
        Q_EMIT message(messages.at(i), next, channels.value(i, m_channels.value(0)));
    poll();
}

} // namespace vaj
