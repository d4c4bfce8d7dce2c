/*
 * Implements the fake push server's subscribe route. Each GET is checked against the expected
 * sub-key and channel, then either answered at once or kept as a Poll with a single-shot hold
 * timer. Published messages take increasing timetokens, and publishing answers every held poll
 * that is behind the current token. Queued failures (0 to drop the connection, 500 for an error
 * reply) go first to the polls already held and then to incoming ones, in order.
 */
#include "tests/support/fakeserver/pushroutes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace vaj::test {

FakePushRoutes::FakePushRoutes(FakeServer* server)
    : QObject(server)
    , m_server(server)
{
    // Started here, so the times in the poll log count from when the routes were made.
    m_clock.start();
    server->addRoute("GET", QStringLiteral("/subscribe/[^/]+/[^/]+/0/[^/]+"),
        [this](
            const HttpRequest& request, const FakeServer::Respond& respond) { subscribe(request, respond); });
}

void FakePushRoutes::expect(const QByteArray& subKey, const QString& channel)
{
    m_subKey = subKey;
    m_channel = channel;
}

void FakePushRoutes::subscribe(const HttpRequest& request, const FakeServer::Respond& respond)
{
    // The path begins with '/', so segment 0 is empty and the sub-key, channel and timetoken sit
    // at 2, 3 and 5; value() gives an empty array for a short path.
    const QList<QByteArray> segments = request.path().split('/');
    const QByteArray subKey = QByteArray::fromPercentEncoding(segments.value(2));
    const QString channel = QString::fromUtf8(QByteArray::fromPercentEncoding(segments.value(3)));
    const QString timeToken = QString::fromLatin1(segments.value(5));
    // Logged before any check, so refused and failed polls appear in the log too.
    m_pollLog.append({ timeToken, m_clock.elapsed() });
    // A source given to expectSubKeyOf wins over the key given to expect().
    const QByteArray expectedSubKey = m_subKeySource ? m_subKeySource() : m_subKey;
    // An empty sub-key is refused even when the expected one is empty too; the channel is checked
    // only if one is expected.
    if (subKey.isEmpty() || subKey != expectedSubKey || (!m_channel.isEmpty() && channel != m_channel)) {
        m_server->refuseRequest(request, respond, 403, QStringLiteral("wrong sub-key or channel"));
        Q_EMIT pollReceived();
        return;
    }
    // A queued failure answers the poll before its timetoken is even parsed.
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
    // Timetoken 0 means "from now": at start it is answered with no messages and the token
    // "15000000000000000", which the client then sends back.
    Poll poll { after == 0 ? m_timeToken : after, channel, respond, nullptr };
    if (after == 0) {
        answer(poll);
    } else {
        poll.hold = new QTimer(this);
        poll.hold->setSingleShot(true);
        QTimer* hold = poll.hold;
        // The poll is found by its timer, because its index shifts as other polls are answered.
        connect(hold, &QTimer::timeout, this, [this, hold] {
            for (int i = 0; i < m_polls.size(); ++i)
                if (m_polls.at(i).hold == hold)
                    answer(m_polls.takeAt(i));
        });
        hold->start(m_holdMs);
        m_polls.append(poll);
        // Messages published while the client was away go out at once.
        publishTo(QString(), QJsonValue::Undefined);
    }
    Q_EMIT pollReceived();
}

FakeServer::Reply FakePushRoutes::failure(int kind)
{
    FakeServer::Reply reply
        = FakeServer::jsonError(500, QStringLiteral("trouble"), QStringLiteral("asked for"));
    // Kind 0 closes the connection; any other kind keeps the JSON 500 reply.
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
    // The oldest held poll takes the oldest failure; failures left over wait for the next
    // subscribe.
    while (!m_polls.isEmpty() && !m_failures.isEmpty()) {
        const Poll poll = m_polls.takeFirst();
        // The timer goes with its poll, and a later timeout would find no poll to answer.
        poll.hold->deleteLater();
        poll.respond(failure(m_failures.takeFirst()));
    }
}

void FakePushRoutes::answer(Poll poll)
{
    if (poll.hold)
        poll.hold->deleteLater();
    QJsonArray messages;
    // Only messages newer than the poll's token go out, and only those for its channel or for all
    // channels. With after ...01 and messages at ...01 and ...02, only ...02 is sent.
    for (const Message& message : qAsConst(m_messages))
        if (message.timeToken > poll.after && (message.channel.isEmpty() || message.channel == poll.channel))
            messages.append(message.value);
    // The reply body is [messages, "current token"], with the token as a string.
    const QJsonArray body { messages, QString::number(m_timeToken) };
    poll.respond(FakeServer::json(QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

void FakePushRoutes::publish(const QJsonValue& message)
{
    publishTo(QString(), message);
}

void FakePushRoutes::publishTo(const QString& channel, const QJsonValue& message)
{
    if (!message.isUndefined())
        m_messages.append({ ++m_timeToken, channel, message });
    // Runs backwards so takeAt does not skip the entry after a removed one.
    for (int i = m_polls.size() - 1; i >= 0; --i)
        if (m_timeToken > m_polls.at(i).after)
            answer(m_polls.takeAt(i));
}

QJsonValue FakePushRoutes::encrypt(const QByteArray& key, const QByteArray& plain)
{
    // A fresh random 16-byte IV, one AES block, for each call.
    QByteArray iv(16, Qt::Uninitialized);
    RAND_bytes(reinterpret_cast<unsigned char*>(iv.data()), iv.size());
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    // The key must hold 32 bytes for AES-256.
    EVP_EncryptInit_ex(context, EVP_aes_256_cbc(), nullptr,
        reinterpret_cast<const unsigned char*>(key.constData()),
        reinterpret_cast<const unsigned char*>(iv.constData()));
    // CBC padding adds 1 to 16 bytes, so 32 spare bytes are enough: 20 bytes of plain text become
    // 32.
    QByteArray out(plain.size() + 32, Qt::Uninitialized);
    int written = 0;
    int last = 0;
    EVP_EncryptUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &written,
        reinterpret_cast<const unsigned char*>(plain.constData()), plain.size());
    EVP_EncryptFinal_ex(context, reinterpret_cast<unsigned char*>(out.data()) + written, &last);
    EVP_CIPHER_CTX_free(context);
    // Cut down to the bytes actually written.
    out.truncate(written + last);
    return QJsonObject { { QStringLiteral("iv"), QString::fromLatin1(iv.toBase64()) },
        { QStringLiteral("payload"), QString::fromLatin1(out.toBase64()) } };
}

} // namespace vaj::test
