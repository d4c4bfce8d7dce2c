#pragma once

#include "tests/support/fakeserver/fakeserver.h"

#include <QElapsedTimer>
#include <QJsonValue>
#include <QList>
#include <QTimer>
#include <functional>

namespace vaj::test {

// The push server's subscribe request on a fake: GET "/subscribe/<sub-key>/<channel>/0/<tt>".
// Timetoken 0 is answered at once with the current timetoken; a later one is held until a
// message is published or the hold time passes. Refuses another sub-key or channel than the
// expected ones (any channel when none is expected, as each client listens on its own); can drop
// a connection or answer 500 when asked.
class FakePushRoutes : public QObject
{
    Q_OBJECT
public:
    explicit FakePushRoutes(FakeServer* server);

    void expect(const QByteArray& subKey, const QString& channel);
    // The sub-key is asked for at each poll (the account routes make theirs on first request).
    void expectSubKeyOf(std::function<QByteArray()> subKey) { m_subKeySource = std::move(subKey); }
    void setHoldMs(int ms) { m_holdMs = ms; }
    // To every channel.
    void publish(const QJsonValue& message);
    void publishTo(const QString& channel, const QJsonValue& message);
    // A payload as the push server carries it: AES-256-CBC with a fresh IV, both base64.
    static QJsonValue encrypt(const QByteArray& key, const QByteArray& plain);
    // The open poll and the next ones are answered so, in order.
    void dropNextPolls(int count);
    void failNextPolls(int count);
    int openPolls() const { return m_polls.size(); }
    // The timetoken of each poll received and when it came (ms since the fake started).
    QList<QPair<QString, qint64>> pollLog() const { return m_pollLog; }

Q_SIGNALS:
    void pollReceived();

private:
    struct Poll
    {
        qint64 after;
        QString channel;
        FakeServer::Respond respond;
        QTimer* hold;
    };
    void subscribe(const HttpRequest& request, const FakeServer::Respond& respond);
    void answer(Poll poll);
    void failOpenPolls();
    static FakeServer::Reply failure(int kind);

    FakeServer* m_server;
    QByteArray m_subKey;
    QString m_channel;
    int m_holdMs = 5 * 60 * 1000;
    qint64 m_timeToken = 15000000000000000;
    struct Message
    {
        qint64 timeToken;
        QString channel; // empty: every channel
        QJsonValue value;
    };
    QList<Message> m_messages;
    std::function<QByteArray()> m_subKeySource;
    QList<Poll> m_polls;
    QVector<int> m_failures;
    QList<QPair<QString, qint64>> m_pollLog;
    QElapsedTimer m_clock;
};

} // namespace vaj::test
