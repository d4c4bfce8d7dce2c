// The OAuth client against the fake account and API servers: its signed requests pass the
// fake's verifier, its grants, renewals and refusals, its replies, its protected settings and a
// log that holds no secret.
#include "platform/protect/protectedvalue.h"
#include "plugins/vaj.network.oauth/abstractoauth2client.h"
#include "plugins/vaj.network.oauth/authenticatedreply.h"
#include "tests/support/fakeserver/fakeserver.h"
#include "tests/support/recordinglogger.h"
#include "util/network/threadnetworkaccess.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <sys/stat.h>

using vaj::AbstractOAuth2Client;
using vaj::network::AuthenticatedReply;
using vaj::test::FakeServer;

namespace {

// This must be the redirect URI the fake's authorization codes are issued for. logIn and
// usedAuthorizationCodeIsRefused give it to both the fake and the client.
const QString redirectUri = QStringLiteral("vaj://authorize");

// The outcome of one authenticated reply.
struct Outcome
{
    bool finished = false;
    // Set only by finished, so it stays empty after an error.
    QJsonDocument json;
    QString message;
    // Stays 0 unless error arrived.
    int code = 0;
    // Counts finished and error alike. A reply that reports twice, or not at all, shows a value
    // other than 1.
    int reports = 0;
};

// Runs the event loop until the reply emits either signal or the timeout passes, then returns
// whatever arrived. The reply is neither owned nor deleted here.
Outcome await(AuthenticatedReply* reply, int timeoutMs = 20000)
{
    Outcome outcome;
    QObject context; // the connections end with this call
    // The lambdas hold outcome by reference. Tying them to the local context keeps a signal that
    // comes after return from writing into a finished stack frame.
    QObject::connect(reply, &AuthenticatedReply::finished, &context, [&outcome](const QJsonDocument& json) {
        outcome.finished = true;
        outcome.json = json;
        ++outcome.reports;
    });
    QObject::connect(
        reply, &AuthenticatedReply::error, &context, [&outcome](const QString& message, int code) {
            outcome.message = message;
            outcome.code = code;
            ++outcome.reports;
        });
    // A reply that never reports shows as an outcome without reports.
    const bool reported = QTest::qWaitFor([&outcome] { return outcome.reports > 0; }, timeoutMs);
    // The wait's result is not needed: the outcome's counter already tells whether anything came.
    Q_UNUSED(reported)
    return outcome;
}

QNetworkRequest apiRequest(const QString& origin, const QByteArray& target)
{
    // The target is joined to the origin as already-encoded bytes. Escapes such as %2F therefore
    // reach the wire as written, neither decoded nor encoded again.
    QNetworkRequest request(QUrl::fromEncoded(origin.toLatin1() + target));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Accept", "application/json");
    return request;
}

// Makes requests from its own thread, one after the other, through a client of another thread.
class Requester : public QObject
{
    Q_OBJECT
public:
    // count is how many posts go out before done is emitted.
    Requester(AbstractOAuth2Client* client, QNetworkRequest request, int count)
        : m_client(client)
        , m_request(std::move(request))
        , m_left(count)
    {
    }
    // Atomic because it is written on the requester's thread and read on the test thread once that
    // thread has ended.
    std::atomic<int> failures { 0 };
public Q_SLOTS:
    // Each call sends one post and is called again from that reply's finished or error handler, so
    // one request is in flight at a time. With a count of 12, twelve posts go out and the
    // thirteenth call emits done.
    void next()
    {
        // Post-decrement: the check sees the old value, so m_left ends at -1 after done.
        if (m_left-- == 0) {
            Q_EMIT done();
            return;
        }
        AuthenticatedReply* reply = m_client->post(m_request, R"({"n":1})");
        connect(reply, &AuthenticatedReply::finished, this, [this, reply] {
            // Only finished replies are deleted here. The tests rely on a failed transfer's reply
            // deleting itself.
            reply->deleteLater();
            next();
        });
        // A failure is counted and the chain goes on, so one failure does not stop the posts that
        // remain.
        connect(reply, &AuthenticatedReply::error, this, [this] {
            ++failures;
            next();
        });
    }
Q_SIGNALS:
    void done();

private:
    // Not owned. The client lives on the test thread while the requester runs on its own.
    AbstractOAuth2Client* m_client;
    QNetworkRequest m_request;
    int m_left;
};

} // namespace

class tst_OAuthClient : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void signedRequestsPass_data();
    void signedRequestsPass();
    void oneTokenRequestForWaitingRequests();
    void tokenCountsAsExpiredEarly();
    void unsupportedAlgorithmSignsNothing();
    void revokedTokenCostsOneResend();
    void refusedRefreshTokenDisconnects();
    void usedAuthorizationCodeIsRefused();
    void serverTroubleKeepsRefreshToken();
    void replies_data();
    void replies();
    void earlyTokenErrorArrivesQueuedOnce();
    void silentRouteTimesOut();
    void onlyARequestWithoutProgressIsCut_data();
    void onlyARequestWithoutProgressIsCut();
    void replyDeletedOnTheWireReportsNothing();
    void protectedSettingsSurviveNewClient();
    void unsafeKeyOrChangedValueLoadsNothing_data();
    void unsafeKeyOrChangedValueLoadsNothing();
    void signingOnAnotherThreadDuringRenewal();
    void signedRequestsShareOneConnection();
    void requestWhoseConnectionIsCutGoesOutOnce_data();
    void requestWhoseConnectionIsCutGoesOutOnce();

private:
    // Passing false leaves the id and secret unset, for tests that load them from settings or need
    // them absent.
    std::unique_ptr<AbstractOAuth2Client> newClient(bool withCredentials = true);
    void logIn();
    void store(const QVariantMap& values);

    // Certificates for the fake's TLS. initTestCase installs their client side as Qt's default.
    vaj::test::TestCertificates m_certificates;
    // A new fake is made in init for each test function, so routes, counters and refusals never
    // carry over.
    std::unique_ptr<FakeServer> m_fake;
    std::unique_ptr<AbstractOAuth2Client> m_client;
    // Collects every line the client logs. cleanup searches these lines for secrets.
    QSharedPointer<test::RecordingLogger> m_log;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Stands in for the account client's storage. store writes into it whenever the client emits
    // settingsChanged.
    QSharedPointer<QSettings> m_settings;
    // Counts hits on the echo routes only. Token requests and routes a test adds itself are not
    // counted.
    int m_apiRequests = 0;
};

void tst_OAuthClient::initTestCase()
{
    QVERIFY2(m_certificates.isValid(), "the openssl tool makes the test certificates");
    // The client's network access managers use the default configuration, so they trust the fake's
    // certificate without any setup per request.
    QSslConfiguration::setDefaultConfiguration(m_certificates.clientConfiguration());
}

void tst_OAuthClient::init()
{
    m_fake = std::make_unique<FakeServer>(m_certificates);
    QVERIFY(m_fake->isListening());
    m_apiRequests = 0;
    // Echoes the method and target, so a test can read back which request the fake verified and
    // how its target arrived.
    const auto echo = [this](const FakeServer::SignedRequest& request, const FakeServer::Respond& respond) {
        ++m_apiRequests;
        const QJsonObject body { { QStringLiteral("method"), QString::fromLatin1(request.http.method) },
            { QStringLiteral("target"), QString::fromLatin1(request.http.target) } };
        respond(FakeServer::json(QJsonDocument(body).toJson(QJsonDocument::Compact)));
    };
    // Registered for three methods, so any signed GET, POST or PUT under /api/ is answered once
    // its signature checks out.
    for (const QByteArray& method : { QByteArray("GET"), QByteArray("POST"), QByteArray("PUT") })
        m_fake->addApiRoute(method, QStringLiteral("/api/.*"), echo);
    m_dir = std::make_unique<QTemporaryDir>();
    // The ini file sits in a fresh temporary directory for each test, so protected settings from
    // one test never load in another.
    m_settings.reset(
        new QSettings(m_dir->filePath(QStringLiteral("vaj.network.oauth.ini")), QSettings::IniFormat));
    m_log.reset(new test::RecordingLogger);
    // The client is made last, so it gets this test's fake origin, log and settings.
    m_client = newClient();
}

void tst_OAuthClient::cleanup()
{
    // Destroying the client first ends its pending work, so any refusal or log line it would still
    // cause is in place before the checks.
    m_client.reset();
    QByteArray message;
    // This check fails when the fake has recorded refusals that the test did not take with
    // takeRefusals. Tests that provoke a refusal therefore take them.
    QVERIFY2(m_fake->expectNoRefusals(&message), message.constData());
    // Nothing that the servers handed out may reach the log, at any level.
    const QString log = m_log->lines().join(QLatin1Char('\n'));
    QStringList secrets = m_fake->issuedSecrets();
    // Each secret is sought both raw and percent-encoded, the form it takes inside a URL or form
    // body.
    for (const QString& secret : secrets)
        QVERIFY2(!log.contains(secret) && !log.contains(QString::fromLatin1(QUrl::toPercentEncoding(secret))),
            "a secret reached the log");
}

std::unique_ptr<AbstractOAuth2Client> tst_OAuthClient::newClient(bool withCredentials)
{
    auto client = std::make_unique<AbstractOAuth2Client>();
    client->setLogger(m_log);
    client->setOauthServer(m_fake->origin());
    client->setRedirectUri(redirectUri);
    // Every settings change goes to store, so m_settings mirrors what the client hands out.
    connect(client.get(), &AbstractOAuth2Client::settingsChanged, this, &tst_OAuthClient::store);
    if (withCredentials) {
        client->setClientId(m_fake->defaultClient().id);
        client->setClientSecret(m_fake->defaultClient().secret);
    }
    return client;
}

// What the account client does with the values handed to it.
void tst_OAuthClient::store(const QVariantMap& values)
{
    // An empty map means drop everything. QSettings::remove with an empty key clears every key of
    // the current group, which at top level is the whole file.
    if (values.isEmpty())
        m_settings->remove(QString());
    for (auto it = values.begin(); it != values.end(); ++it)
        m_settings->setValue(it.key(), it.value());
    // Written out at once, so a test that reads the ini file as text sees the latest values.
    m_settings->sync();
}

void tst_OAuthClient::logIn()
{
    QSignalSpy loggedIn(m_client.get(), &AbstractOAuth2Client::loggedIn);
    // The fake hands out the code directly, with no browser step. The client then exchanges it at
    // the token endpoint.
    m_client->fetchAccessTokenUsingAuthorizationCode(
        m_fake->issueAuthorizationCode(m_fake->defaultClient().id, redirectUri, QStringLiteral("ana")));
    QVERIFY(loggedIn.wait(20000));
    // Tests that call logIn go on to renew with this refresh token.
    QVERIFY(!m_client->token().refreshToken.isEmpty());
}

void tst_OAuthClient::signedRequestsPass_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("algorithm");
    QTest::newRow("GET, empty body's hash")
        << QByteArray("GET") << QByteArray("/api/me/aggregates") << QByteArray() << "hmac-sha-256";
    QTest::newRow("POST") << QByteArray("POST") << QByteArray("/api/command") << QByteArray(R"({"x":[1,2]})")
                          << "hmac-sha-256";
    QTest::newRow("PUT, empty body") << QByteArray("PUT")
                                     << QByteArray("/api/blobs/0c3e8a9e-5d0f-4a7b-9a51-2f6d1c0b7e44")
                                     << QByteArray() << "hmac-sha-256";
    QTest::newRow("encoded slash in path")
        << QByteArray("GET") << QByteArray("/api/files/a%2Fb") << QByteArray() << "hmac-sha-256";
    QTest::newRow("query: space, +, &, non-ASCII")
        << QByteArray("GET")
        << QByteArray("/api/search?q=a%20b&plus=1%2B1&raw=a+b&amp=x%26y&name=M%C3%BCller") << QByteArray()
        << "hmac-sha-256";
    QTest::newRow("SHA-1 body hash") << QByteArray("POST") << QByteArray("/api/command") << QByteArray("{}")
                                     << "hmac-sha-1";
    QTest::newRow("algorithm in capitals")
        << QByteArray("POST") << QByteArray("/api/command") << QByteArray("[]") << "HMAC-SHA-256";
}

void tst_OAuthClient::signedRequestsPass()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, body);
    QFETCH(QString, algorithm);
    FakeServer::TokenPolicy policy;
    // The fake issues tokens naming this algorithm, the client signs with it and the fake
    // verifies. A mismatch in the normalized request or the body hash therefore fails
    // verification, and the reply does not finish.
    policy.algorithm = algorithm;
    m_fake->setTokenPolicy(policy);
    const QNetworkRequest request = apiRequest(m_fake->origin(), target);
    AuthenticatedReply* reply = method == "GET" ? m_client->get(request)
        : method == "PUT"                       ? m_client->put(request, body)
                                                : m_client->post(request, body);
    const Outcome outcome = await(reply);
    QVERIFY2(outcome.finished, qPrintable(outcome.message));
    // The echo returns the target as the fake received it. This confirms that the encoded target,
    // with its %2F, %20, raw +, %2B and %26, went out byte for byte as given.
    QCOMPARE(outcome.json.object().value(QStringLiteral("target")).toString(), QString::fromLatin1(target));
    // The reply exposes the server's response headers, and the Date header shows they were kept.
    QVERIFY(!reply->rawHeader("Date").isEmpty());
    // A finished reply is the caller's to delete.
    delete reply;
}

void tst_OAuthClient::oneTokenRequestForWaitingRequests()
{
    const QNetworkRequest request = apiRequest(m_fake->origin(), "/api/a");
    // Both requests start before the client holds any token.
    std::unique_ptr<AuthenticatedReply> first(m_client->get(request));
    std::unique_ptr<AuthenticatedReply> second(m_client->post(request, "{}"));
    QSignalSpy firstDone(first.get(), &AuthenticatedReply::finished);
    QSignalSpy secondDone(second.get(), &AuthenticatedReply::finished);
    // Waits for both to finish. If either fails, the sum stays short and the wait times out.
    QTRY_COMPARE_WITH_TIMEOUT(firstDone.size() + secondDone.size(), 2, 20000);
    // Two waiting requests cost a single client_credentials grant, and the token endpoint saw one
    // POST in all.
    QCOMPARE(m_fake->tokensIssued(QStringLiteral("client_credentials")), 1);
    QCOMPARE(m_fake->requestCount("POST", QStringLiteral("/oauth/token")), 1);
    // A held token serves later requests without a token request.
    std::unique_ptr<AuthenticatedReply> third(m_client->get(request));
    QVERIFY(await(third.get()).finished);
    QCOMPARE(m_fake->requestCount("POST", QStringLiteral("/oauth/token")), 1);
}

void tst_OAuthClient::tokenCountsAsExpiredEarly()
{
    // 60 s of life is no life once the margin is taken off: every request renews.
    FakeServer::TokenPolicy policy;
    // The margin of 60'000 ms that MacToken::isValidAt applies in the MAC tests uses up all 60
    // seconds.
    policy.expiresIn = 60;
    m_fake->setTokenPolicy(policy);
    logIn();
    const QNetworkRequest request = apiRequest(m_fake->origin(), "/api/a");
    std::unique_ptr<AuthenticatedReply> first(m_client->get(request));
    QVERIFY(await(first.get()).finished);
    std::unique_ptr<AuthenticatedReply> second(m_client->get(request));
    QVERIFY(await(second.get()).finished);
    // Two requests, two refresh grants. logIn's token came from the authorization code, which is
    // not counted here, and each request renewed.
    QCOMPARE(m_fake->tokensIssued(QStringLiteral("refresh_token")), 2);
}

void tst_OAuthClient::unsupportedAlgorithmSignsNothing()
{
    FakeServer::TokenPolicy policy;
    // A name the parser refuses, as in the MAC tests.
    policy.algorithm = QStringLiteral("hmac-sha-512");
    m_fake->setTokenPolicy(policy);
    QSignalSpy tokenError(m_client.get(), &AbstractOAuth2Client::accessTokenError);
    std::unique_ptr<AuthenticatedReply> reply(m_client->get(apiRequest(m_fake->origin(), "/api/a")));
    const Outcome outcome = await(reply.get());
    QCOMPARE(outcome.message, QStringLiteral("Invalid MAC algorithm specified"));
    // A token failure reaches the waiting reply as an error with code 204 and the client's
    // message.
    QCOMPARE(outcome.code, 204);
    QCOMPARE(tokenError.size(), 1);
    // The refused token is dropped in memory, and nothing is stored under the settings key "key".
    QVERIFY(m_client->token().accessToken.isEmpty());
    QVERIFY(!m_settings->contains(QStringLiteral("key")));
    // The next request asks for a token again rather than signing with the refused one.
    m_fake->setTokenPolicy(FakeServer::TokenPolicy());
    std::unique_ptr<AuthenticatedReply> again(m_client->get(apiRequest(m_fake->origin(), "/api/a")));
    QVERIFY(await(again.get()).finished);
    // Only the second request reached an echo route: the first failed before anything was signed.
    QCOMPARE(m_apiRequests, 1);
}

void tst_OAuthClient::revokedTokenCostsOneResend()
{
    logIn();
    const QNetworkRequest request = apiRequest(m_fake->origin(), "/api/a");
    std::unique_ptr<AuthenticatedReply> first(m_client->get(request));
    QVERIFY(await(first.get()).finished);
    // The held access token now fails, but the refresh token still works.
    m_fake->revokeAllAccessTokens();
    std::unique_ptr<AuthenticatedReply> second(m_client->post(request, "{}"));
    const Outcome outcome = await(second.get());
    QVERIFY2(outcome.finished, qPrintable(outcome.message));
    // One refusal, for the first POST. The client renews once and resends, so the API saw two
    // POSTs on /api/a at a cost of one refresh grant.
    QCOMPARE(m_fake->takeRefusals().size(), 1);
    QCOMPARE(m_fake->requestCount("POST", QStringLiteral("/api/a")), 2);
    QCOMPARE(m_fake->tokensIssued(QStringLiteral("refresh_token")), 1);

    // A server that refuses every token: one resend, then the refusal reaches the caller.
    m_fake->addApiRoute(
        "GET", QStringLiteral("/refuse"), [](const auto&, const FakeServer::Respond& respond) {
            respond(FakeServer::jsonError(401, QStringLiteral("invalid_token"), QStringLiteral("no")));
        });
    // The route answers 401 to every token, even a freshly renewed one.
    AuthenticatedReply* refused = m_client->get(apiRequest(m_fake->origin(), "/refuse"));
    // QPointer turns null when the reply deletes itself, so the test can wait for that without
    // touching freed memory.
    QPointer<AuthenticatedReply> guard(refused);
    const Outcome refusal = await(refused);
    QCOMPARE(refusal.code, 401);
    // Two GETs: the original and one resend after renewal. The second 401 goes to the caller.
    QCOMPARE(m_fake->requestCount("GET", QStringLiteral("/refuse")), 2);
    QTRY_VERIFY(guard.isNull()); // a failed transfer's reply deletes itself
}

void tst_OAuthClient::refusedRefreshTokenDisconnects()
{
    logIn();
    // logIn's settings change stored the refresh token.
    QVERIFY(m_settings->contains(QStringLiteral("refresh_token")));
    m_fake->revokeAllRefreshTokens();
    // Drops the held access token, so the next request must renew with the refresh token that is
    // now revoked.
    m_client->invalidateAccessToken(m_client->token().accessToken);
    QSignalSpy disconnected(m_client.get(), &AbstractOAuth2Client::disconnected);
    std::unique_ptr<AuthenticatedReply> reply(m_client->get(apiRequest(m_fake->origin(), "/api/a")));
    const Outcome outcome = await(reply.get());
    // A failed renewal reaches the reply as a token error with code 204.
    QCOMPARE(outcome.code, 204);
    QCOMPARE(disconnected.size(), 1);
    // The client emitted an empty settings map, and store cleared every key.
    QVERIFY(m_settings->allKeys().isEmpty());
    QVERIFY(m_client->token().refreshToken.isEmpty());
    QCOMPARE(m_fake->takeRefusals().size(), 1);
    // No retry of the refused token: the next request falls back to the device's credentials.
    m_client->setClientId(m_fake->defaultClient().id);
    m_client->setClientSecret(m_fake->defaultClient().secret);
    std::unique_ptr<AuthenticatedReply> next(m_client->get(apiRequest(m_fake->origin(), "/api/a")));
    QVERIFY(await(next.get()).finished);
    // Three token POSTs in all: the authorization code in logIn, the refused refresh and the
    // client_credentials grant.
    QCOMPARE(m_fake->requestCount("POST", QStringLiteral("/oauth/token")), 3);
}

void tst_OAuthClient::usedAuthorizationCodeIsRefused()
{
    const QString code
        = m_fake->issueAuthorizationCode(m_fake->defaultClient().id, redirectUri, QStringLiteral("ana"));
    QSignalSpy loggedIn(m_client.get(), &AbstractOAuth2Client::loggedIn);
    QSignalSpy tokenError(m_client.get(), &AbstractOAuth2Client::accessTokenError);
    m_client->fetchAccessTokenUsingAuthorizationCode(code);
    QVERIFY(loggedIn.wait(20000));
    // The same code a second time.
    m_client->fetchAccessTokenUsingAuthorizationCode(code);
    QVERIFY(tokenError.wait(20000));
    // The fake refuses the second exchange, which reaches the client as this message. loggedIn
    // stays at one.
    QCOMPARE(tokenError.first().first().toString(), QStringLiteral("Authorization code invalid"));
    QCOMPARE(loggedIn.size(), 1);
    QCOMPARE(m_fake->takeRefusals().size(), 1);
}

void tst_OAuthClient::serverTroubleKeepsRefreshToken()
{
    logIn();
    FakeServer::TokenPolicy trouble;
    // The token endpoint answers every grant with 503.
    trouble.failWithStatus = 503;
    m_fake->setTokenPolicy(trouble);
    m_client->invalidateAccessToken(m_client->token().accessToken);
    QSignalSpy disconnected(m_client.get(), &AbstractOAuth2Client::disconnected);
    std::unique_ptr<AuthenticatedReply> failed(m_client->get(apiRequest(m_fake->origin(), "/api/a")));
    const Outcome outcome = await(failed.get());
    // A server fault still reaches the reply as a token error with code 204. Its message names
    // temporarily_unavailable.
    QVERIFY2(outcome.code == 204 && outcome.message.contains(QLatin1String("temporarily_unavailable")),
        qPrintable(outcome.message));
    QCOMPARE(disconnected.size(), 0);
    // Unlike a refused refresh token, a 503 keeps the refresh token in memory and in settings, and
    // no disconnect is emitted.
    QVERIFY(!m_client->token().refreshToken.isEmpty());
    QVERIFY(m_settings->contains(QStringLiteral("refresh_token")));

    m_fake->setTokenPolicy(FakeServer::TokenPolicy());
    std::unique_ptr<AuthenticatedReply> next(m_client->get(apiRequest(m_fake->origin(), "/api/a")));
    QVERIFY(await(next.get()).finished);
    // One grant: the 503 attempt issued nothing, and the request after recovery used the kept
    // refresh token.
    QCOMPARE(m_fake->tokensIssued(QStringLiteral("refresh_token")), 1);
}

void tst_OAuthClient::replies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("code");
    // A charset parameter after the JSON type is accepted.
    QTest::newRow("200 JSON with charset") << 200 << QByteArray("application/json; charset=utf-8")
                                           << QByteArray(R"({"a": 1})") << true << "" << 0;
    // A 200 that is not JSON fails, with the content type named in the message.
    QTest::newRow("200 HTML") << 200 << QByteArray("text/html") << QByteArray("<p>hi</p>") << false
                              << "Response is not a JSON response but text/html" << 11;
    // A JSON error body comes back compacted as the message, with its whitespace gone and the HTTP
    // status as the code.
    QTest::newRow("404 JSON") << 404 << QByteArray("application/json") << QByteArray(R"({ "error": "gone" })")
                              << false << R"({"error":"gone"})" << 404;
    // For a non-JSON 404 the code is Qt's network error, not the HTTP status.
    QTest::newRow("404 HTML") << 404 << QByteArray("text/html") << QByteArray("<p>no</p>") << false
                              << "Response is not a JSON response but text/html"
                              << int(QNetworkReply::ContentNotFoundError);
    // An empty body fails to parse. The expected message and code are QJsonParseError's for
    // IllegalValue at offset 0.
    QTest::newRow("empty 204") << 204 << QByteArray("application/json") << QByteArray() << false
                               << QJsonParseError { 0, QJsonParseError::IllegalValue }.errorString()
                               << int(QJsonParseError::IllegalValue);
}

void tst_OAuthClient::replies()
{
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(bool, finished);
    QFETCH(QString, message);
    QFETCH(int, code);
    // The lambda captures this row's fetched values by reference. The fake answers while await
    // runs, before they go out of scope.
    m_fake->addApiRoute(
        "GET", QStringLiteral("/answer"), [&](const auto&, const FakeServer::Respond& respond) {
            FakeServer::Reply reply;
            reply.status = status;
            reply.contentType = contentType;
            reply.body = body;
            respond(reply);
        });
    AuthenticatedReply* reply = m_client->get(apiRequest(m_fake->origin(), "/answer"));
    const Outcome outcome = await(reply);
    QCOMPARE(outcome.finished, finished);
    QCOMPARE(outcome.message, message);
    QCOMPARE(outcome.code, code);
    // Only a finished reply is deleted here; failed ones delete themselves.
    if (finished) {
        QCOMPARE(outcome.json.object().value(QStringLiteral("a")).toInt(), 1);
        delete reply;
    }
}

void tst_OAuthClient::earlyTokenErrorArrivesQueuedOnce()
{
    // The new client has no credentials, so it cannot ask for any token.
    m_client = newClient(false);
    std::unique_ptr<AuthenticatedReply> first(m_client->get(apiRequest(m_fake->origin(), "/api/a")));
    std::unique_ptr<AuthenticatedReply> second(m_client->get(apiRequest(m_fake->origin(), "/api/a")));
    // Connected only now, after the client already knew it had nothing to get a token with.
    QSignalSpy errors(first.get(), &AuthenticatedReply::error);
    QSignalSpy secondErrors(second.get(), &AuthenticatedReply::error);
    // The spies are connected only after get returned. Catching the error here shows it was
    // delivered queued, not emitted inside get.
    QVERIFY(errors.wait(5000));
    QTRY_COMPARE(secondErrors.size(), 1);
    QCOMPARE(errors.first().at(0).toString(), QStringLiteral("No client credentials set"));
    // Code 204, as for the other token errors.
    QCOMPARE(errors.first().at(1).toInt(), 204);
    // Two token failures were emitted, each reply reports once; a later one finds nobody waiting.
    Q_EMIT m_client->accessTokenError(QStringLiteral("later"));
    // Lets any queued delivery of the extra signal run before counting.
    QCoreApplication::processEvents();
    QCOMPARE(errors.size(), 1);
    QCOMPARE(secondErrors.size(), 1);
}

void tst_OAuthClient::silentRouteTimesOut()
{
    // This route never answers.
    m_fake->addApiRoute("GET", QStringLiteral("/silent"), [](const auto&, const FakeServer::Respond&) {});
    // The bound is in milliseconds and applies to this client's requests.
    m_client->setRequestTimeout(1500);
    const Outcome outcome = await(m_client->get(apiRequest(m_fake->origin(), "/silent")));
    // Expires as TimeoutError with the client's own message.
    QCOMPARE(outcome.code, int(QNetworkReply::TimeoutError));
    QCOMPARE(outcome.message, QStringLiteral("Request timed out"));
}

void tst_OAuthClient::onlyARequestWithoutProgressIsCut_data()
{
    QTest::addColumn<int>("trickleIntervalMs");
    QTest::addColumn<bool>("finished");
    // 31 pieces, one every 100 ms: three seconds in all, never more than a tenth without a byte.
    QTest::newRow("answer in pieces over twice the bound") << 100 << true;
    // Ten minutes between pieces, so after the first piece nothing more arrives before the
    // client's bound runs out.
    QTest::newRow("head, then nothing") << 10 * 60 * 1000 << false;
}

void tst_OAuthClient::onlyARequestWithoutProgressIsCut()
{
    QFETCH(int, trickleIntervalMs);
    QFETCH(bool, finished);
    m_fake->addApiRoute("GET", QStringLiteral("/slow"), [&](const auto&, const FakeServer::Respond& respond) {
        // 12 opening bytes, 290 x's and 2 closing bytes make 304 bytes. In pieces of 10 bytes,
        // that is the 31 pieces the rows count.
        FakeServer::Reply reply
            = FakeServer::json(QByteArray(R"({"padding":")") + QByteArray(290, 'x') + QByteArray("\"}"));
        reply.trickleBytes = 10;
        reply.trickleIntervalMs = trickleIntervalMs;
        respond(reply);
    });
    // The bound covers time without progress, not the whole request. The trickle takes about twice
    // as long and still finishes.
    const int boundMs = 1500;
    m_client->setRequestTimeout(boundMs);
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<AuthenticatedReply> reply(m_client->get(apiRequest(m_fake->origin(), "/slow")));
    QPointer<AuthenticatedReply> alive(reply.get());
    // The wait is far longer than the bound, so a stalled reply is ended by the client, not by
    // await.
    const Outcome outcome = await(reply.get(), 60000);
    // One report either way: a timeout must not also emit finished.
    QCOMPARE(outcome.reports, 1);
    // Both rows take at least the bound: the trickle lasts longer, and a stall is cut only after
    // 1500 ms pass without a byte.
    QVERIFY(clock.elapsed() >= boundMs);
    QCOMPARE(outcome.finished, finished);
    if (finished) {
        QCOMPARE(outcome.json.object().value(QStringLiteral("padding")).toString().size(), 290);
    } else {
        QCOMPARE(outcome.code, int(QNetworkReply::TimeoutError));
        // The log names the stall and the bound exactly once.
        QCOMPARE(m_log->matching(QStringLiteral("made no progress for 1500 ms")).size(), 1);
        // A failed transfer's reply deletes itself.
        QTRY_VERIFY(!alive);
        // The reply has already deleted itself, so the unique_ptr lets go of it without deleting
        // it again.
        reply.release();
    }
}

void tst_OAuthClient::replyDeletedOnTheWireReportsNothing()
{
    m_fake->addApiRoute("GET", QStringLiteral("/silent"), [](const auto&, const FakeServer::Respond&) {});
    // A raw pointer, because the test deletes the reply by hand while it is on the wire.
    auto* reply = m_client->get(apiRequest(m_fake->origin(), "/silent"));
    QStringList reports;
    connect(reply, &AuthenticatedReply::error, this, [&reports](const QString& message, int code) {
        reports << QStringLiteral("%1 (%2)").arg(message).arg(code);
    });
    connect(
        reply, &AuthenticatedReply::finished, this, [&reports] { reports << QStringLiteral("finished"); });
    // Deleting only once the fake holds the request makes sure the transfer is in flight.
    QTRY_COMPARE_WITH_TIMEOUT(m_fake->requestCount("GET", QStringLiteral("/silent")), 1, 20000);
    delete reply;
    // Any queued signal from the ended transfer would be delivered now.
    QCoreApplication::processEvents();
    QVERIFY2(reports.isEmpty(), qPrintable(reports.join(QLatin1Char(';'))));
    // The network reply is freed too, not kept by the thread's shared manager until the thread ends.
    QTRY_VERIFY_WITH_TIMEOUT(
        vaj::threadNetworkAccessManager()->findChildren<QNetworkReply*>().isEmpty(), 20000);
}

void tst_OAuthClient::protectedSettingsSurviveNewClient()
{
    logIn();
    // Copied before the second client loads, for comparison.
    const vaj::MacToken held = m_client->token();
    QFile ini(m_settings->fileName());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    // The client secret, the refresh token and the mac key must not appear in the ini text, raw or
    // percent-encoded.
    for (const QByteArray& secret :
        { m_fake->defaultClient().secret.toUtf8(), held.refreshToken.toUtf8(), held.macKey }) {
        // An empty secret would pass the search trivially.
        QVERIFY(!secret.isEmpty());
        QVERIFY2(!text.contains(secret) && !text.contains(QUrl::toPercentEncoding(secret)),
            "a secret in the clear");
    }

    // No credentials are set, so every value checked below must come from the settings.
    auto second = newClient(false);
    second->loadSettings(m_settings);
    QCOMPARE(second->clientId(), m_fake->defaultClient().id);
    QCOMPARE(second->clientSecret(), m_fake->defaultClient().secret);
    QCOMPARE(second->token().refreshToken, held.refreshToken);
    QCOMPARE(second->token().macKey, held.macKey);
    QCOMPARE(second->token().issueTime, held.issueTime);
    // The access token is never stored: the new client refreshes before its first request.
    std::unique_ptr<AuthenticatedReply> reply(second->get(apiRequest(m_fake->origin(), "/api/a")));
    QVERIFY(await(reply.get()).finished);
    // One refresh grant, since logIn's token came from the authorization code.
    QCOMPARE(m_fake->tokensIssued(QStringLiteral("refresh_token")), 1);
}

void tst_OAuthClient::unsafeKeyOrChangedValueLoadsNothing_data()
{
    QTest::addColumn<bool>("openKeyFile");
    QTest::newRow("key file 0644") << true;
    QTest::newRow("flipped byte") << false;
}

void tst_OAuthClient::unsafeKeyOrChangedValueLoadsNothing()
{
    QFETCH(bool, openKeyFile);
    logIn();
    const QByteArray keyFile = QFile::encodeName(vaj::platform::defaultProtectionKeyFile());
    if (openKeyFile) {
        // A key file readable by others, which the protection must refuse to use.
        QVERIFY(::chmod(keyFile.constData(), 0644) == 0);
    } else {
        QByteArray sealed
            = QByteArray::fromBase64(m_settings->value(QStringLiteral("refresh_token")).toByteArray());
        // Flips one bit in the middle byte of the sealed refresh token. Its base64 form stays
        // valid, so only the integrity check can catch the change.
        sealed[sealed.size() / 2] = char(sealed.at(sealed.size() / 2) ^ 0x20);
        // Set on the same QSettings object the second client reads, so no sync is needed.
        m_settings->setValue(QStringLiteral("refresh_token"), QString::fromLatin1(sealed.toBase64()));
    }
    auto second = newClient(false);
    second->loadSettings(m_settings);
    // In both rows the refresh token fails to load.
    QVERIFY(second->token().refreshToken.isEmpty());
    if (openKeyFile) {
        // With the key refused, every protected value is empty, not only the changed one.
        QVERIFY(second->clientSecret().isEmpty());
        QVERIFY(second->token().macKey.isEmpty());
        // Restores owner-only rights for the tests that follow.
        QVERIFY(::chmod(keyFile.constData(), 0600) == 0);
    } else {
        // With the key intact, only the altered value is lost, and the client secret still
        // unseals.
        QCOMPARE(second->clientSecret(), m_fake->defaultClient().secret);
    }
}

void tst_OAuthClient::signingOnAnotherThreadDuringRenewal()
{
    logIn();
    // Every third request the server drops all tokens, so renewals on this thread overlap the
    // signing on the other.
    int seen = 0;
    // seen counts every request the fake receives, token requests included.
    connect(m_fake.get(), &FakeServer::requestReceived, this, [this, &seen] {
        if (++seen % 3 == 0)
            m_fake->revokeAllAccessTokens();
    });
    QThread thread;
    Requester requester(m_client.get(), apiRequest(m_fake->origin(), "/api/thread"), 12);
    // The requester's slots and reply handlers now run on the other thread, while the client stays
    // on the test thread.
    requester.moveToThread(&thread);
    bool done = false; // set on this thread: the signal comes queued
    connect(&requester, &Requester::done, this, [&done] { done = true; });
    thread.start();
    // Queued, so the first next runs on the requester's thread once it has started.
    QMetaObject::invokeMethod(&requester, "next", Qt::QueuedConnection);
    // The test thread's event loop must keep spinning for the client's renewals and for the done
    // delivery.
    QTRY_VERIFY_WITH_TIMEOUT(done, 60000);
    thread.quit();
    // The thread is joined before failures is read, so its last write is complete.
    QVERIFY(thread.wait(10000));
    // Each revocation cost a resend, never a failure reported to the caller.
    QCOMPARE(requester.failures.load(), 0);
    // At least two refresh grants show that renewals did take place during the run.
    QVERIFY(m_fake->tokensIssued(QStringLiteral("refresh_token")) >= 2);
    m_fake->takeRefusals(); // the revoked tokens' refusals were asked for
}

void tst_OAuthClient::signedRequestsShareOneConnection()
{
    // The server sets a cookie; a client that kept it would send it with every later request.
    m_fake->addApiRoute("GET", QStringLiteral("/cookie"),
        [](const FakeServer::SignedRequest&, const FakeServer::Respond& respond) {
            // An answer that sets a cookie for the whole origin.
            FakeServer::Reply reply = FakeServer::json("{}");
            reply.headers = "Set-Cookie: session=abc; Path=/\r\n";
            respond(reply);
        });
    std::unique_ptr<AuthenticatedReply> first(m_client->get(apiRequest(m_fake->origin(), "/cookie")));
    QVERIFY(await(first.get()).finished);
    // A baseline taken after the first request has opened its connection.
    const int connections = m_fake->connectionCount();
    for (const QByteArray& method : { QByteArray("GET"), QByteArray("POST"), QByteArray("PUT") }) {
        const QNetworkRequest request = apiRequest(m_fake->origin(), "/api/" + method);
        std::unique_ptr<AuthenticatedReply> reply(method == "GET" ? m_client->get(request)
                : method == "PUT"                                 ? m_client->put(request, "{}")
                                                                  : m_client->post(request, "{}"));
        const Outcome outcome = await(reply.get());
        QVERIFY2(outcome.finished, qPrintable(outcome.message));
    }
    // Three more requests, by GET, POST and PUT, opened no new connection.
    QCOMPARE(m_fake->connectionCount(), connections);
    // Every request the fake saw is checked, the first one included.
    for (const vaj::test::HttpRequest& request : m_fake->requests())
        QVERIFY2(request.headerCount("Cookie") == 0, request.head.constData());
}

void tst_OAuthClient::requestWhoseConnectionIsCutGoesOutOnce_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::newRow("GET") << QByteArray("GET");
    QTest::newRow("POST") << QByteArray("POST");
    QTest::newRow("PUT") << QByteArray("PUT");
}

void tst_OAuthClient::requestWhoseConnectionIsCutGoesOutOnce()
{
    QFETCH(QByteArray, method);
    // The server reads the request (and may have acted on it), then cuts the connection. The
    // transport must not send the same bytes again: a second use of the nonce is refused with
    // 401, and a command would run twice unknown to the client. The client sends it once more,
    // signed anew, and then reports the failure.
    m_fake->addApiRoute(method, QStringLiteral("/cut"), [](const auto&, const FakeServer::Respond& respond) {
        FakeServer::Reply cut;
        // The fake reads the request, sends nothing and closes the connection.
        cut.dropConnection = true;
        respond(cut);
    });
    // Over a connection already open, as the thread's manager keeps them.
    const std::unique_ptr<AuthenticatedReply> warm(m_client->get(apiRequest(m_fake->origin(), "/api/warm")));
    QVERIFY(await(warm.get()).finished);
    const QNetworkRequest request = apiRequest(m_fake->origin(), "/cut");
    AuthenticatedReply* reply = method == "GET" ? m_client->get(request)
        : method == "PUT"                       ? m_client->put(request, "{}")
                                                : m_client->post(request, R"({"n":1})");
    const Outcome outcome = await(reply);
    // Exactly one report, and it is an error.
    QCOMPARE(outcome.reports, 1);
    QVERIFY(!outcome.finished);
    // Reported as ContentReSendError, with the client's message about the closed connection.
    QCOMPARE(outcome.code, int(QNetworkReply::ContentReSendError));
    QVERIFY2(outcome.message.startsWith(QLatin1String("Connection closed before an answer came")),
        qPrintable(outcome.message));
    // A resend by the transport would have come before the failure reached the reply.
    QCOMPARE(m_fake->requestCount(method, QStringLiteral("/cut")), 2);
    QSet<QByteArray> headers;
    // Every Authorization header the fake saw, across token and API requests, must be distinct, so
    // the resend carried a new nonce and mac. Requests without the header are allowed to repeat.
    for (const vaj::test::HttpRequest& sent : m_fake->requests()) {
        const QByteArray authorization = sent.header("Authorization");
        QVERIFY2(authorization.isEmpty() || !headers.contains(authorization), sent.head.constData());
        headers.insert(authorization);
    }
    // The log records the client's resend exactly once.
    QCOMPARE(m_log->matching(QStringLiteral("sending it once more, signed anew")).size(), 1);
}

QTEST_GUILESS_MAIN(tst_OAuthClient)
#include "tst_oauthclient.moc"
