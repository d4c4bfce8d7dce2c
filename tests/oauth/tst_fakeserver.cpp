// The fake's verifier refuses what a real server would: every request here is signed correctly
// by the client's own code and then changed in one detail. Its connections behave as a real
// HTTP/1.1 server's: kept open, requests answered in turn, framing errors refused.
#include "tests/support/fakeserver/fakeserver.h"
#include "util/network/formencoding.h"
#include "util/network/mactoken.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTcpSocket>
#include <QtTest>

using vaj::test::FakeServer;

namespace {

// Result of one HTTP exchange; status stays 0 and body empty when no answer arrived in time.
struct Answer
{
    int status = 0;
    QJsonObject body;
};

// Sends any method through a fresh manager and waits up to 20 s; a timeout yields a default
// Answer, and a body that is not a JSON object yields an empty object.
Answer send(const QByteArray& method, const QNetworkRequest& request, const QByteArray& body = {})
{
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.sendCustomRequest(request, method, body);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // A reply that finished before the spy was connected would never signal again, so isFinished
    // is checked first.
    if (!reply->isFinished() && !finished.wait(20000))
        return {};
    Answer answer { reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
        QJsonDocument::fromJson(reply->readAll()).object() };
    delete reply;
    return answer;
}

// A bare TLS client that writes bytes as given and reads answers framed by their
// Content-Length, for what an HTTP library never sends.
class RawConnection
{
public:
    // head holds the status line and headers without the blank line; body holds exactly
    // Content-Length bytes.
    struct Answer
    {
        int status = 0;
        QByteArray head;
        QByteArray body;
    };

    explicit RawConnection(quint16 port)
    {
        // Returns at once; the handshake proceeds while the later waits spin the event loop.
        m_socket.connectToHostEncrypted(QStringLiteral("localhost"), port);
    }

    void send(const QByteArray& bytes) { m_socket.write(bytes); }
    // Sends and waits until the bytes are on the wire, so the next ones arrive apart.
    bool sendApart(const QByteArray& bytes)
    {
        send(bytes);
        // Both buffers must drain: bytesToWrite counts plain bytes not yet encrypted,
        // encryptedBytesToWrite the ciphertext still queued.
        return QTest::qWaitFor(
            [this] { return m_socket.bytesToWrite() == 0 && m_socket.encryptedBytesToWrite() == 0; }, 20000);
    }
    // The next whole answer; status 0 when none came.
    Answer read()
    {
        Answer answer;
        // take leaves the answer untouched until a whole one is buffered, so a timeout returns
        // status 0.
        QTest::qWaitFor([&] { return take(&answer); }, 20000);
        return answer;
    }
    bool closedByServer()
    {
        // Bytes read while waiting are kept, and false comes back if the server still holds the
        // connection after 20 s.
        return QTest::qWaitFor(
            [this] {
                m_buffer += m_socket.readAll();
                return m_socket.state() == QAbstractSocket::UnconnectedState;
            },
            20000);
    }
    bool isOpen() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

private:
    // Needs the blank line and then Content-Length body bytes; for "HTTP/1.1 200
    // OK\r\nContent-Length: 5\r\n\r\nfirst", status is bytes 9 to 11 ("200") and body is "first".
    // A missing Content-Length reads as 0.
    bool take(Answer* answer)
    {
        m_buffer += m_socket.readAll();
        const int end = m_buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        const QByteArray head = m_buffer.left(end);
        const QRegularExpression lengthLine(QStringLiteral("\r\nContent-Length: (\\d+)"));
        const int length = lengthLine.match(QString::fromLatin1(head)).captured(1).toInt();
        if (m_buffer.size() < end + 4 + length)
            return false;
        answer->head = head;
        answer->status = head.mid(9, 3).toInt();
        answer->body = m_buffer.mid(end + 4, length);
        // Only this answer is removed, so pipelined answers behind it stay buffered for the next
        // read.
        m_buffer.remove(0, end + 4 + length);
        return true;
    }

    QSslSocket m_socket;
    QByteArray m_buffer;
};

// Each extra header must end in CRLF and lands before Content-Length; echoRequest("ab",
// "Content-Length: 3\r\n") thus carries two differing lengths.
QByteArray echoRequest(const QByteArray& body, const QByteArray& extraHeaders = {})
{
    return "POST /echo HTTP/1.1\r\nHost: localhost\r\nContent-Type: text/plain\r\n" + extraHeaders
        + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace

class tst_FakeServer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void signedRequest_data();
    void signedRequest();
    void reusedNonceRefused();
    void nonceAgeFits_data();
    void nonceAgeFits();
    void expiredTokenRefused();
    void tokenEndpoint_data();
    void tokenEndpoint();
    void authorizationCodeIsSingleUse();
    void plainServerAnswersByHead();
    void connectionServesRequestsInTurn();
    void connectionCloses_data();
    void connectionCloses();
    void framingRefused_data();
    void framingRefused();
    void outage_data();
    void outage();
    void programServesUntilInputCloses();

private:
    vaj::MacToken obtainToken();
    QNetworkRequest tokenRequest(const QByteArray& authorization) const;
    QNetworkRequest signedRequest(const QByteArray& method, const QByteArray& target,
        const vaj::MacToken& token, const QByteArray& body, qint64 now) const;

    // Made by the openssl tool; shared by every server the tests start and trusted through the
    // default configuration.
    vaj::test::TestCertificates m_certificates;
    std::unique_ptr<FakeServer> m_fake;
    // The respond callback of the last /held request; cleared in init, and calling it answers that
    // request later.
    FakeServer::Respond m_held;
};

void tst_FakeServer::initTestCase()
{
    QVERIFY2(m_certificates.isValid(), "the openssl tool makes the test certificates");
    // Every socket and network manager created afterwards, RawConnection's included, trusts the
    // test certificates.
    QSslConfiguration::setDefaultConfiguration(m_certificates.clientConfiguration());
}

void tst_FakeServer::init()
{
    // A fresh server per test keeps refusals, used nonces, tokens and held requests from carrying
    // over.
    m_fake = std::make_unique<FakeServer>(m_certificates);
    QVERIFY(m_fake->isListening());
    // API routes get only requests the fake has verified; a refused one is answered with an error
    // and never reaches this handler.
    m_fake->addApiRoute("POST", QStringLiteral("/items/{id}"),
        [](const FakeServer::SignedRequest&, const FakeServer::Respond& respond) {
            respond(FakeServer::json("{}"));
        });
    m_fake->addApiRoute("GET", QStringLiteral("/items/{id}"),
        [](const FakeServer::SignedRequest&, const FakeServer::Respond& respond) {
            respond(FakeServer::json("{}"));
        });
    // The answer's body is the request body as sent, which is what the raw connection tests
    // compare against.
    m_fake->addRoute("POST", QStringLiteral("/echo"),
        [](const vaj::test::HttpRequest& request, const FakeServer::Respond& respond) {
            respond(FakeServer::json(request.body));
        });
    // Reset before the route exists, so a test can tell whether a /held request reached it.
    m_held = nullptr;
    m_fake->addRoute("GET", QStringLiteral("/held"),
        [this](const vaj::test::HttpRequest&, const FakeServer::Respond& respond) { m_held = respond; });
}

void tst_FakeServer::cleanup()
{
    QByteArray message;
    // Any refusal a test did not take fails it here, so tests expecting refusals must call
    // takeRefusals.
    QVERIFY2(m_fake->expectNoRefusals(&message), message.constData());
}

QNetworkRequest tst_FakeServer::tokenRequest(const QByteArray& authorization) const
{
    QNetworkRequest request(QUrl(m_fake->origin() + QStringLiteral("/oauth/token")));
    request.setHeader(
        QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Authorization", authorization);
    return request;
}

// Runs the client credentials grant as the default client; on failure the fields stay empty, which
// signedRequest checks. issueTime is taken after the answer, so it trails the server's issue by
// the round trip.
vaj::MacToken tst_FakeServer::obtainToken()
{
    const auto client = m_fake->defaultClient();
    const Answer answer = send("POST", tokenRequest(vaj::basicAuthorization(client.id, client.secret)),
        vaj::encodeForm({ { QStringLiteral("grant_type"), QStringLiteral("client_credentials") } }));
    vaj::MacToken token;
    token.accessToken = answer.body.value(QStringLiteral("access_token")).toString().toLatin1();
    token.macKey = answer.body.value(QStringLiteral("secret")).toString().toLatin1();
    vaj::parseMacAlgorithm(answer.body.value(QStringLiteral("algorithm")).toString(), &token.algorithm);
    token.issueTime = QDateTime::currentMSecsSinceEpoch();
    return token;
}

QNetworkRequest tst_FakeServer::signedRequest(const QByteArray& method, const QByteArray& target,
    const vaj::MacToken& token, const QByteArray& body, qint64 now) const
{
    // fromEncoded uses the target's bytes as given, so an upper-case id reaches the server as
    // written.
    QNetworkRequest request(QUrl::fromEncoded(m_fake->origin().toLatin1() + target));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // The MAC covers URL, method, body and time; the tests change one of them afterwards to get a
    // refusal.
    request.setRawHeader("Authorization",
        vaj::macAuthorizationHeader(request.url(), QString::fromLatin1(method), token, body, now).toUtf8());
    return request;
}

void tst_FakeServer::signedRequest_data()
{
    QTest::addColumn<QByteArray>("change");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason"); // part of the refusal; empty: accepted
    QTest::newRow("as signed") << QByteArray() << 200 << "";
    QTest::newRow("changed MAC") << QByteArray("mac") << 401 << "MAC does not match";
    QTest::newRow("changed body") << QByteArray("body") << 401 << "body hash";
    QTest::newRow("age off by 5 s") << QByteArray("age") << 401 << "nonce age";
    QTest::newRow("space after comma") << QByteArray("spaced") << 401 << "malformed Authorization";
    QTest::newRow("short nonce") << QByteArray("nonce") << 401 << "malformed nonce";
    QTest::newRow("unknown token") << QByteArray("id") << 401 << "unknown token";
    QTest::newRow("upper-case id in path") << QByteArray("upper") << 400 << "36 lower-case";
    QTest::newRow("form content type") << QByteArray("type") << 400 << "JSON content type";
    QTest::newRow("body not JSON") << QByteArray("notjson") << 400 << "not JSON";
}

void tst_FakeServer::signedRequest()
{
    QFETCH(QByteArray, change);
    QFETCH(int, status);
    QFETCH(QString, reason);
    const vaj::MacToken token = obtainToken();
    QVERIFY(!token.accessToken.isEmpty());
    QByteArray target = "/items/0c3e8a9e-5d0f-4a7b-9a51-2f6d1c0b7e44";
    QByteArray body = R"({"a":1})";
    qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Upper-cases everything, then restores the path prefix, so only the id is upper-case; since
    // the signature covers that target, only the id check refuses, with 400.
    if (change == "upper")
        target = target.toUpper().replace("/ITEMS/", "/items/");
    if (change == "notjson")
        body = "a=1";
    // Signs as if 5 s later than the request is really sent.
    if (change == "age")
        now += 5000;
    vaj::MacToken signing = token;
    // Signed with the real key but an id the server never issued.
    if (change == "id")
        signing.accessToken = "not-issued";
    QNetworkRequest request = signedRequest("POST", target, signing, body, now);
    QByteArray header = request.rawHeader("Authorization");
    // Swaps one character near the header's end for 'A', or 'B' if it already is 'A', so the byte
    // always differs.
    if (change == "mac")
        header.replace(header.size() - 6, 1, header.at(header.size() - 6) == 'A' ? "B" : "A");
    if (change == "spaced")
        header.replace("\",", "\", ");
    if (change == "nonce")
        header.replace(QRegularExpression(QStringLiteral(":[0-9a-f]{40}"))
                           .match(QString::fromLatin1(header))
                           .captured()
                           .toLatin1(),
            ":abc");
    // The header still carries the hash of the body as signed.
    if (change == "body")
        body = R"({"a":2})";
    if (change == "type")
        request.setHeader(
            QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader("Authorization", header);

    // A timeout in send gives status 0 and fails here.
    QCOMPARE(send("POST", request, body).status, status);
    const QStringList refusals = m_fake->takeRefusals();
    // An empty reason demands no refusals at all; otherwise exactly one, containing the reason.
    if (reason.isEmpty()) {
        QVERIFY2(refusals.isEmpty(), qPrintable(refusals.join(';')));
    } else {
        QCOMPARE(refusals.size(), 1);
        QVERIFY2(refusals.first().contains(reason), qPrintable(refusals.first()));
    }
}

void tst_FakeServer::reusedNonceRefused()
{
    const vaj::MacToken token = obtainToken();
    // GET with its empty body's hash, sent twice with the same header.
    const QNetworkRequest request = signedRequest(
        "GET", "/items/0c3e8a9e-5d0f-4a7b-9a51-2f6d1c0b7e44", token, {}, QDateTime::currentMSecsSinceEpoch());
    QCOMPARE(send("GET", request).status, 200);
    QCOMPARE(send("GET", request).status, 401);
    // value(0) gives an empty string when nothing was refused, so the check fails instead of
    // reading out of range.
    QCOMPARE(m_fake->takeRefusals().value(0).contains(QLatin1String("nonce used before")), true);
}

void tst_FakeServer::nonceAgeFits_data()
{
    // The rows bound the rule: a nonce age of 10 s fits a token that is 130000 ms old, i.e.
    // exactly 120 s behind, but not one that is 130001 ms old. Ahead, 9 s fits a token 8000 ms old
    // while 13 s does not, and 7 s fits 7999 ms because the nonce age has whole seconds only.
    QTest::addColumn<qint64>("ageSeconds");
    QTest::addColumn<qint64>("tokenAgeMs");
    QTest::addColumn<bool>("fits");
    QTest::newRow("same second") << 8LL << 8400LL << true;
    QTest::newRow("seconds cut off") << 7LL << 7999LL << true;
    // A loaded machine: the token and the request took long on their ways.
    QTest::newRow("8 s behind") << 0LL << 8000LL << true;
    QTest::newRow("two minutes behind") << 10LL << 130000LL << true;
    QTest::newRow("further behind") << 10LL << 130001LL << false;
    QTest::newRow("a second ahead") << 9LL << 8000LL << true;
    QTest::newRow("ahead of the token") << 13LL << 8000LL << false;
}

void tst_FakeServer::nonceAgeFits()
{
    QFETCH(qint64, ageSeconds);
    QFETCH(qint64, tokenAgeMs);
    QFETCH(bool, fits);
    QCOMPARE(FakeServer::nonceAgeFits(ageSeconds, tokenAgeMs), fits);
}

void tst_FakeServer::expiredTokenRefused()
{
    FakeServer::TokenPolicy policy;
    // A zero lifetime makes the token expired as soon as it is issued.
    policy.expiresIn = 0;
    m_fake->setTokenPolicy(policy);
    const vaj::MacToken token = obtainToken();
    const QNetworkRequest request = signedRequest(
        "GET", "/items/0c3e8a9e-5d0f-4a7b-9a51-2f6d1c0b7e44", token, {}, QDateTime::currentMSecsSinceEpoch());
    QCOMPARE(send("GET", request).status, 401);
    QVERIFY(m_fake->takeRefusals().value(0).contains(QLatin1String("expired token")));
}

void tst_FakeServer::tokenEndpoint_data()
{
    QTest::addColumn<QByteArray>("authorization"); // "ok": the default client's
    QTest::addColumn<QByteArray>("form");
    QTest::addColumn<int>("status");
    QTest::newRow("client credentials")
        << QByteArray("ok") << QByteArray("grant_type=client_credentials") << 200;
    QTest::newRow("wrong secret") << QByteArray("Basic " + QByteArray("x:y").toBase64())
                                  << QByteArray("grant_type=client_credentials") << 401;
    QTest::newRow("no Basic") << QByteArray() << QByteArray("grant_type=client_credentials") << 401;
    QTest::newRow("unknown grant") << QByteArray("ok") << QByteArray("grant_type=password") << 400;
    QTest::newRow("extra item") << QByteArray("ok") << QByteArray("grant_type=client_credentials&scope=x")
                                << 400;
    QTest::newRow("item twice") << QByteArray("ok")
                                << QByteArray("grant_type=client_credentials&grant_type=client_credentials")
                                << 400;
    QTest::newRow("broken escape") << QByteArray("ok") << QByteArray("grant_type=client%2_credentials")
                                   << 400;
    QTest::newRow("raw slash") << QByteArray("ok") << QByteArray("grant_type=refresh_token&refresh_token=a/b")
                               << 400;
    QTest::newRow("unknown refresh token")
        << QByteArray("ok") << QByteArray("grant_type=refresh_token&refresh_token=abc") << 400;
}

void tst_FakeServer::tokenEndpoint()
{
    QFETCH(QByteArray, authorization);
    QFETCH(QByteArray, form);
    QFETCH(int, status);
    const auto client = m_fake->defaultClient();
    // "ok" stands for the default client's real credentials.
    if (authorization == "ok")
        authorization = vaj::basicAuthorization(client.id, client.secret);
    const Answer answer = send("POST", tokenRequest(authorization), form);
    QCOMPARE(answer.status, status);
    // Each refused exchange leaves exactly one refusal, and taking them keeps cleanup passing.
    QCOMPARE(m_fake->takeRefusals().size(), status == 200 ? 0 : 1);
    if (status != 200)
        return;
    for (const char* key : { "access_token", "secret" }) {
        const QString value = answer.body.value(QLatin1String(key)).toString();
        // Each value needs all three characters, not just one of them.
        QVERIFY2(value.contains('+') && value.contains('/') && value.contains('='), qPrintable(value));
    }
    // Only the authorization code grant below returns a refresh token.
    QVERIFY(!answer.body.contains(QStringLiteral("refresh_token")));
    QCOMPARE(answer.body.value(QStringLiteral("algorithm")).toString(), QStringLiteral("hmac-sha-256"));
}

void tst_FakeServer::authorizationCodeIsSingleUse()
{
    const auto client = m_fake->defaultClient();
    // The code is issued directly by the fake, bound to the client and redirect URI the form sends
    // back.
    const QString code
        = m_fake->issueAuthorizationCode(client.id, QStringLiteral("vaj://authorize"), QStringLiteral("ana"));
    const QByteArray form
        = vaj::encodeForm({ { QStringLiteral("grant_type"), QStringLiteral("authorization_code") },
            { QStringLiteral("code"), code },
            { QStringLiteral("redirect_uri"), QStringLiteral("vaj://authorize") } });
    const QNetworkRequest request = tokenRequest(vaj::basicAuthorization(client.id, client.secret));
    const Answer first = send("POST", request, form);
    QCOMPARE(first.status, 200);
    const QString refresh = first.body.value(QStringLiteral("refresh_token")).toString();
    QVERIFY(refresh.contains('+') && refresh.contains('/') && refresh.contains('='));
    // The same code a second time is refused with 400 and one refusal.
    QCOMPARE(send("POST", request, form).status, 400);
    QCOMPARE(m_fake->takeRefusals().size(), 1);

    const QByteArray refreshForm
        = vaj::encodeForm({ { QStringLiteral("grant_type"), QStringLiteral("refresh_token") },
            { QStringLiteral("refresh_token"), refresh } });
    QCOMPARE(send("POST", request, refreshForm).status, 200);
    // The token refreshed once before revocation; afterwards the same form is refused.
    m_fake->revokeRefreshToken(refresh);
    QCOMPARE(send("POST", request, refreshForm).status, 400);
    QCOMPARE(m_fake->takeRefusals().size(), 1);
}

void tst_FakeServer::plainServerAnswersByHead()
{
    // The transport under the fake also serves tests that answer from the request head alone.
    vaj::test::TlsHttpServer server(m_certificates, [](const QByteArray& head) {
        // The handler sees only the request head and returns status and body; every other path
        // gets 404.
        return vaj::test::TlsHttpServer::Reply { head.startsWith("GET /x ") ? 200 : 404, R"({"ok":true})" };
    });
    QVERIFY(server.isListening());
    QCOMPARE(send("GET", QNetworkRequest(QUrl(server.origin() + QStringLiteral("/x"))))
                 .body.value(QStringLiteral("ok")),
        QJsonValue(true));
    // requests records each request received.
    QCOMPARE(server.requests.size(), 1);
}

void tst_FakeServer::connectionServesRequestsInTurn()
{
    RawConnection connection(m_fake->port());
    // A held request with a second one behind it in the same write, then a third in pieces.
    connection.send("GET /held HTTP/1.1\r\nHost: localhost\r\n\r\n" + echoRequest("second"));
    QTRY_VERIFY_WITH_TIMEOUT(m_held, 20000);
    QCOMPARE(m_fake->requests().size(), 1);
    const QByteArray third = echoRequest("third, in pieces");
    // Twenty bytes, then all but the last six, then the last six; each waits for the wire, so the
    // server reads the third request in separate pieces.
    QVERIFY(connection.sendApart(third.left(20)));
    QVERIFY(connection.sendApart(third.mid(20, third.size() - 26)));
    QVERIFY(connection.sendApart(third.right(6)));
    // Answering the held request lets the queued ones run; answers come back in request order.
    m_held(FakeServer::json("first"));

    for (const QByteArray& body :
        { QByteArray("first"), QByteArray("second"), QByteArray("third, in pieces") }) {
        const RawConnection::Answer answer = connection.read();
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.body, body);
        // A keep-alive answer must not announce closing.
        QVERIFY(!answer.head.contains("Connection: close"));
    }
    QVERIFY(connection.isOpen());
    QCOMPARE(m_fake->requests().size(), 3);
    // All three requests shared one connection.
    QCOMPARE(m_fake->connectionCount(), 1);
}

void tst_FakeServer::connectionCloses_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Connection: close") << echoRequest("a", "Connection: close\r\n") << true;
    // The close token counts in any case and among other tokens.
    QTest::newRow("close among other options") << echoRequest("a", "Connection: TE, Close\r\n") << true;
    // HTTP/1.0 closes by default unless keep-alive is asked for.
    QTest::newRow("HTTP/1.0") << QByteArray("POST /echo HTTP/1.0\r\nContent-Length: 1\r\n\r\na") << true;
    QTest::newRow("HTTP/1.0 keep-alive")
        << QByteArray("POST /echo HTTP/1.0\r\nConnection: keep-alive\r\nContent-Length: 1\r\n\r\na") << false;
    QTest::newRow("HTTP/1.1, idle") << echoRequest("a") << false;
}

void tst_FakeServer::connectionCloses()
{
    QFETCH(QByteArray, request);
    QFETCH(bool, closes);
    // However slow the machine, the connection is not idle before the test says so.
    m_fake->setIdleTimeout(10 * 60 * 1000);
    RawConnection connection(m_fake->port());
    connection.send(request);
    const RawConnection::Answer answer = connection.read();
    QCOMPARE(answer.body, QByteArray("a"));
    QCOMPARE(answer.head.contains("\r\nConnection: close"), closes);
    if (!closes) {
        // Still open for the next request; closed once idle.
        connection.send(echoRequest("b"));
        QCOMPARE(connection.read().body, QByteArray("b"));
        // Shortening the idle timeout now makes the server close the open connection;
        // closedByServer waits up to 20 s for that.
        m_fake->setIdleTimeout(300);
    }
    QVERIFY(connection.closedByServer());
    QCOMPARE(m_fake->connectionCount(), 1);
}

void tst_FakeServer::framingRefused_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    const QByteArray line = "GET /held HTTP/1.1\r\n";
    QTest::newRow("bare LF") << QByteArray("GET /held HTTP/1.1\nHost: localhost\r\n\r\n") << 400;
    QTest::newRow("no Host") << QByteArray(line + "\r\n") << 400;
    QTest::newRow("two Hosts") << QByteArray(line + "Host: localhost\r\nHost: other\r\n\r\n") << 400;
    QTest::newRow("space before colon") << QByteArray(line + "Host : localhost\r\n\r\n") << 400;
    QTest::newRow("folded header") << QByteArray(line + "Host: localhost\r\nX-A: 1\r\n 2\r\n\r\n") << 400;
    QTest::newRow("malformed request line")
        << QByteArray("GET  /held HTTP/1.1\r\nHost: localhost\r\n\r\n") << 400;
    // echoRequest adds its own Content-Length: 0, so this row also carries two lengths.
    QTest::newRow("Content-Length not a number") << echoRequest("", "Content-Length: 1x\r\n") << 400;
    QTest::newRow("Content-Length negative")
        << QByteArray("POST /echo HTTP/1.1\r\nHost: localhost\r\nContent-Length: -1\r\n\r\n") << 400;
    QTest::newRow("two Content-Lengths differ") << echoRequest("ab", "Content-Length: 3\r\n") << 400;
    QTest::newRow("chunked body") << QByteArray(
        "POST /echo HTTP/1.1\r\nHost: localhost\r\nTransfer-Encoding: chunked\r\n\r\n"
        "1\r\na\r\n0\r\n\r\n") << 501;
    QTest::newRow("HTTP/2.0") << QByteArray("GET /held HTTP/2.0\r\nHost: localhost\r\n\r\n") << 505;
    // 70 KiB of header without a blank line is refused by size before the head ends.
    QTest::newRow("head too large") << QByteArray(line + "X-Big: " + QByteArray(70 * 1024, 'a')) << 431;
}

void tst_FakeServer::framingRefused()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    RawConnection connection(m_fake->port());
    // A whole request first: the refused one behind it must not spoil it.
    connection.send(echoRequest("fine") + request);
    QCOMPARE(connection.read().body, QByteArray("fine"));
    // After a framing refusal the server answers once and closes, as nothing behind it can be
    // framed.
    QCOMPARE(connection.read().status, status);
    QVERIFY(connection.closedByServer());
    // None of the rows' /held requests reached the route.
    QVERIFY(!m_held);
    const QStringList refusals = m_fake->takeRefusals();
    QCOMPARE(refusals.size(), 1);
    // Each refusal text starts with the status it was answered with.
    QVERIFY2(refusals.first().startsWith(QString::number(status)), qPrintable(refusals.first()));
}

void tst_FakeServer::outage_data()
{
    QTest::addColumn<int>("outage");
    // The enum goes through an int column and is cast back in the test.
    QTest::newRow("refused") << int(FakeServer::Outage::Refused);
    QTest::newRow("server errors") << int(FakeServer::Outage::ServerErrors);
}

// The whole server goes down as its clients meet it: what is open drops, then nothing listens or
// a proxy answers 503; afterwards the same origin serves again.
void tst_FakeServer::outage()
{
    QFETCH(int, outage);
    const QString origin = m_fake->origin();
    const quint16 port = m_fake->port();
    RawConnection held(port);
    held.send("GET /held HTTP/1.1\r\nHost: localhost\r\n\r\n");
    QTRY_VERIFY_WITH_TIMEOUT(m_held, 20000);
    QVERIFY(m_fake->setOutage(FakeServer::Outage(outage)));
    // Setting the outage drops the open connection, held request included.
    QVERIFY(held.closedByServer());
    // An answer that comes too late goes nowhere.
    m_held(FakeServer::json("late"));
    // Origin and port stay the same, so clients reconnect to the same address once the outage
    // ends.
    QCOMPARE(m_fake->origin(), origin);
    QCOMPARE(m_fake->port(), port);
    if (FakeServer::Outage(outage) == FakeServer::Outage::Refused) {
        QTcpSocket socket;
        // With nothing listening, connecting fails with ConnectionRefusedError.
        socket.connectToHost(QHostAddress::LocalHost, port);
        QTRY_COMPARE_WITH_TIMEOUT(socket.error(), QAbstractSocket::ConnectionRefusedError, 20000);
    } else {
        const int before = m_fake->requests().size();
        // The 503 comes before any route, so requests does not grow and outageAnswers counts it.
        QCOMPARE(send("POST", QNetworkRequest(QUrl(origin + QStringLiteral("/echo"))), "{}").status, 503);
        QCOMPARE(m_fake->outageAnswers(), 1);
        QCOMPARE(m_fake->requests().size(), before);
    }

    // Back to normal, the same origin serves echo again.
    QVERIFY(m_fake->setOutage(FakeServer::Outage::None));
    QNetworkRequest echo(QUrl(origin + QStringLiteral("/echo")));
    echo.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    const Answer answer = send("POST", echo, R"({"back":true})");
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.body.value(QStringLiteral("back")), QJsonValue(true));
}

void tst_FakeServer::programServesUntilInputCloses()
{
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The program prints lines "key value"; reading stops once the client line, id and secret
    // separated by a space, has come.
    program.start(QStringLiteral(FAKESERVER_PROGRAM), QStringList {});
    QHash<QString, QString> printed;
    while (!printed.contains(QStringLiteral("client"))) {
        if (!program.canReadLine())
            QVERIFY2(program.waitForReadyRead(30000), "the fake program printed nothing");
        while (program.canReadLine()) {
            const QString line = QString::fromUtf8(program.readLine()).trimmed();
            // The first word is the key and the rest the value, spaces included.
            printed.insert(line.section(' ', 0, 0), line.section(' ', 1));
        }
    }
    QVERIFY(printed.value(QStringLiteral("origin")).startsWith(QLatin1String("https://localhost:")));
    QSslConfiguration trust = QSslConfiguration::defaultConfiguration();
    // The program's own CA, at the path it printed, is trusted for this request only.
    trust.setCaCertificates(QSslCertificate::fromPath(printed.value(QStringLiteral("ca"))));
    QVERIFY(!trust.caCertificates().isEmpty());

    QNetworkRequest request(QUrl(printed.value(QStringLiteral("origin")) + QStringLiteral("/oauth/token")));
    request.setSslConfiguration(trust);
    request.setHeader(
        QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader("Accept", "application/json");
    const QString client = printed.value(QStringLiteral("client"));
    request.setRawHeader(
        "Authorization", vaj::basicAuthorization(client.section(' ', 0, 0), client.section(' ', 1)));
    const Answer answer = send("POST", request, "grant_type=client_credentials");
    QCOMPARE(answer.status, 200);
    QVERIFY(answer.body.contains(QStringLiteral("access_token")));

    // Closing the program's input makes it exit, with exit code 0 expected.
    program.closeWriteChannel();
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(tst_FakeServer)
#include "tst_fakeserver.moc"
