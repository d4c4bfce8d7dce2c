#include "tests/support/fakeserver/pushroutes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

namespace vaj::test {

FakePushRoutes::FakePushRoutes(FakeServer* server)
    : QObject(server)
    , m_server(server)
{
    m_clock.start();
    server->addRoute("GET", QStringLiteral("/subscribe/[^/]+/[^/]+/0/[^/]+"),
        [this](const HttpRequest& request, const FakeServer::Respond& respond) { subscribe(request, respond); });
}

void FakePushRoutes::expect(const QByteArray& subKey, const QString& channel)
{
    m_subKey = subKey;
    m_channel = channel;
}

void FakePushRoutes::subscribe(const HttpRequest& request, const FakeServer::Respond& respond)
{
    const QList<QByteArray> segments = request.path().split('/');
    const QByteArray subKey = QByteArray::fromPercentEncoding(segments.value(2));
    const QString channel = QString::fromUtf8(QByteArray::fromPercentEncoding(segments.value(3)));
    const QString timeToken = QString::fromLatin1(segments.value(5));
    m_pollLog.append({ timeToken, m_clock.elapsed() });
    if (subKey != m_subKey || channel != m_channel) {
        m_server->refuseRequest(request, respond, 403, QStringLiteral("wrong sub-key or channel"));
        Q_EMIT pollReceived();
        return;
    }
    if (!m_failures.isEmpty()) {
        respond(failure(m_failures.takeFirst()));
        Q_EMIT pollReceived();
        return;
    }
    bool isNumber = false;
    const qint64 after = timeToken.toLongLong(&isNumber);
    if (!isNumber) {
        m_server->refuseRequest(request, respond, 400, QStringLiteral("bad timetoken"));
        return;
    }
    Poll poll { after == 0 ? m_timeToken : after, respond, nullptr };
    if (after == 0) {
        answer(poll);
    } else {
        poll.hold = new QTimer(this);
        poll.hold->setSingleShot(true);
        QTimer* hold = poll.hold;
        connect(hold, &QTimer::timeout, this, [this, hold] {
            for (int i = 0; i < m_polls.size(); ++i)
                if (m_polls.at(i).hold == hold)
                    answer(m_polls.takeAt(i));
        });
        hold->start(m_holdMs);
        m_polls.append(poll);
        // Messages published while the client was away go out at once.
        publish(QJsonValue::Undefined);
    }
    Q_EMIT pollReceived();
}

FakeServer::Reply FakePushRoutes::failure(int kind)
{
    FakeServer::Reply reply = FakeServer::jsonError(500, QStringLiteral("trouble"), QStringLiteral("asked for"));
    reply.dropConnection = kind == 0;
    return reply;
}

void FakePushRoutes::dropNextPolls(int count)
{
    m_failures += QVector<int>(count, 0);
    failOpenPolls();
}

void FakePushRoutes::failNextPolls(int count)
{
    m_failures += QVector<int>(count, 500);
    failOpenPolls();
}

void FakePushRoutes::failOpenPolls()
{
    while (!m_polls.isEmpty() && !m_failures.isEmpty()) {
        const Poll poll = m_polls.takeFirst();
        poll.hold->deleteLater();
        poll.respond(failure(m_failures.takeFirst()));
    }
}

void FakePushRoutes::answer(Poll poll)
{
    if (poll.hold)
        poll.hold->deleteLater();
    QJsonArray messages;
    for (const auto& message : qAsConst(m_messages))
        if (message.first > poll.after)
            messages.append(message.second);
    const QJsonArray body { messages, QString::number(m_timeToken) };
    poll.respond(FakeServer::json(QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

void FakePushRoutes::publish(const QJsonValue& message)
{
    if (!message.isUndefined())
        m_messages.append({ ++m_timeToken, message });
    for (int i = m_polls.size() - 1; i >= 0; --i)
        if (m_timeToken > m_polls.at(i).after)
            answer(m_polls.takeAt(i));
}

} // namespace vaj::test
