#pragma once

#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QNetworkReply;

namespace vaj {

// Long-polls the push server's subscribe request, GET
// "/subscribe/<sub-key>/<channels>/0/<timetoken>" answered by [[messages…], "<next timetoken>"],
// from timetoken 0. After a failure it polls again with a back-off (1 s doubling to 30 s) and
// resumes at its last timetoken, so nothing is lost or delivered twice. The cap keeps the
// messages of other devices no more than half a minute late once the server is back.
class SubscribeClient : public QObject
{
    Q_OBJECT
public:
    static constexpr int firstRetryMs = 1000;
    static constexpr int lastRetryMs = 30 * 1000;
    // Longer than the server holds a poll (5 minutes).
    static constexpr int pollTimeoutMs = 6 * 60 * 1000;

    explicit SubscribeClient(QNetworkAccessManager* manager, QObject* parent = nullptr);

    void setOrigin(const QString& origin) { m_origin = origin; }
    void setSubscribeKey(const QByteArray& key) { m_subscribeKey = key; }
    // Adds the channel and starts polling; a channel already held adds nothing.
    void subscribe(const QString& channel);
    QString timeToken() const { return m_timeToken; }
    // The delay before the next retry; 0 while no failure is pending.
    int retryDelay() const { return m_retryMs; }

Q_SIGNALS:
    void message(QJsonValue value, QString timeToken, QString channel);
    void error(QString message, int code);

private:
    void poll();
    void onPollFinished();
    void fail(const QString& message, int code);

    QNetworkAccessManager* m_manager;
    QString m_origin;
    QByteArray m_subscribeKey;
    QStringList m_channels;
    QString m_timeToken = QStringLiteral("0");
    QPointer<QNetworkReply> m_poll;
    QTimer m_retry;
    int m_retryMs = 0;
};

} // namespace vaj
