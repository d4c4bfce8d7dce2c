#pragma once

#include "tests/support/tlstestserver.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>

namespace vaj::test {

// One fake of the account, API, push and blob servers on loopback TLS. It refuses what a real
// server would refuse, and records each refusal: a test takes the refusals it asked for with
// takeRefusals() and fails on any other (see expectNoRefusals()).
//
// Built in: the account server's token endpoint "/oauth/token" (Basic client credentials, strict
// form decoding, the three grants, single-use codes, revocable refresh tokens). Signed routes
// (addApiRoute) see only requests whose MAC signature, nonce, body hash, content type, ids and
// JSON body pass. Further routes are added by the tests and the later clients' fakes.
// Lives on the thread that made it.
class FakeServer : public QObject
{
    Q_OBJECT
public:
    using Reply = TlsHttpServer::Reply;
    using Respond = TlsHttpServer::Respond;
    // The items of a form body, in order.
    using Form = QVector<QPair<QString, QString>>;

    struct Client
    {
        QString id;
        QString secret;
    };

    // What the token endpoint hands out; tests change it between requests.
    struct TokenPolicy
    {
        qint64 expiresIn = 3600;
        QString algorithm = QStringLiteral("hmac-sha-256");
        // A real server gives none for the client-credentials grant.
        bool refreshTokenForClientCredentials = false;
        // When set, every token request is answered with this status (a server in trouble).
        int failWithStatus = 0;
    };

    struct IssuedToken
    {
        QByteArray accessToken;
        QByteArray secret;
        QString algorithm;
        QString clientId;
        QString user; // empty for a device (client-credentials) token
        qint64 issuedAtMs = 0;
        qint64 expiresAtMs = 0;
        bool revoked = false;
        QSet<QByteArray> nonces;
    };

    // A signed request that passed every check.
    struct SignedRequest
    {
        HttpRequest http;
        QByteArray accessToken;
        QString clientId;
        QString user;
    };

    using Route = std::function<void(const HttpRequest&, const Respond&)>;
    using ApiRoute = std::function<void(const SignedRequest&, const Respond&)>;

    explicit FakeServer(const TestCertificates& certificates, QObject* parent = nullptr);
    ~FakeServer() override;

    bool isListening() const;
    QString origin() const;
    quint16 port() const;
    // Connections accepted so far: a client that keeps its connection open makes one.
    int connectionCount() const { return m_server->connectionCount(); }
    void setIdleTimeout(int msecs) { m_server->setIdleTimeout(msecs); }
    // The server's clock (also the Date of every answer), offset from the client's.
    void setClockOffset(qint64 msecs) { m_server->setClockOffset(msecs); }
    void setDateHeader(const QByteArray& value) { m_server->setDateHeader(value); }
    QDateTime serverTime() const { return m_server->now(); }

    // A client with a fresh id and a secret holding "+", "/" and "=".
    Client addClient();
    void addClient(const Client& client);
    // The client that every fake starts with.
    Client defaultClient() const { return m_defaultClient; }
    // Whether the HTTP Basic credentials name a known client with its own secret.
    bool isClient(const QByteArray& basicAuthorization) const;

    void setTokenPolicy(const TokenPolicy& policy) { m_policy = policy; }
    TokenPolicy tokenPolicy() const { return m_policy; }
    // A single-use code for the authorization-code grant of that client and redirect URI.
    QString issueAuthorizationCode(const QString& clientId, const QString& redirectUri, const QString& user);
    // The client-credentials grant of that client is the user's login once the account is
    // activated, and refused before.
    void setClientAccount(const QString& clientId, const QString& user, bool activated)
    {
        m_clientAccounts.insert(clientId, qMakePair(user, activated));
    }
    // While a client is cut off, every signed request of it is answered 503 (a server it cannot
    // reach properly), without further checks.
    void setCutOff(const QString& clientId, bool cutOff);
    int cutOffAnswers() const { return m_cutOffAnswers; }
    // An outage of the whole server as every client meets it. Refused: nothing listens on the
    // port, so each connection is refused at once. ServerErrors: the server is down behind its
    // proxy, which answers every request 503 with a page of its own. Either way the connections
    // open when it begins are dropped. None listens again on the same port; false when the port
    // could not be had again (the outage goes on).
    enum class Outage { None, Refused, ServerErrors };
    bool setOutage(Outage outage);
    // Requests answered by the proxy during outages.
    int outageAnswers() const { return m_outageAnswers; }
    void revokeAccessToken(const QByteArray& accessToken);
    void revokeAllAccessTokens();
    void revokeRefreshToken(const QString& refreshToken);
    void revokeAllRefreshTokens();
    QList<IssuedToken> issuedTokens() const;
    // Token requests answered with a token, by grant type.
    int tokensIssued(const QString& grantType) const { return m_tokensIssued.value(grantType); }
    // Every secret the fake handed out (MAC keys, access and refresh tokens, codes), for checks
    // that none of them reached a log.
    QStringList issuedSecrets() const { return m_issuedSecrets; }

    // A route without signature. The pattern matches the whole path (without query) as sent;
    // "{id}" stands for an id; any other form than 36 lower-case characters is refused.
    void addRoute(const QByteArray& method, const QString& pathPattern, Route route);
    // A route of the API server: only requests that pass every check of a signed JSON request.
    void addApiRoute(const QByteArray& method, const QString& pathPattern, ApiRoute route);

    // Every request received, in order.
    QList<HttpRequest> requests() const { return m_requests; }
    int requestCount(const QByteArray& method, const QString& pathPattern) const;
    void clearRequests() { m_requests.clear(); }

    // The refusals since the last call ("401 GET /path: reason"), forgotten by the call.
    QStringList takeRefusals();
    // For cleanup(): true when no refusal is left; otherwise lists them in *message.
    bool expectNoRefusals(QByteArray* message);

    // Records the refusal and answers it.
    // Members of extra join the answer's body.
    void refuse(const HttpRequest& request, const Respond& respond, int status, const QString& error,
        const QString& reason, const QJsonObject& extra = {});
    // Records the refusal and answers it (for routes added by other fakes).
    void refuseRequest(const HttpRequest& request, const Respond& respond, int status, const QString& reason)
    {
        refuse(request, respond, status, QStringLiteral("refused"), reason);
    }
    // A fresh secret holding "+", "/" and "=", remembered among the issued ones.
    QString issueSecret() { return newSecret(); }

    // Decodes a form body taking nothing on trust: every byte that is not unreserved must come
    // percent-encoded (a bare "+" is refused: a real server would read a space the client did not
    // mean), escapes complete, text UTF-8. false with *why otherwise; an empty body is no item.
    static bool decodeForm(const QByteArray& body, Form* items, QString* why);
    static Reply json(const QByteArray& body, int status = 200);
    // Whether a nonce's age (whole seconds the client counts since it got the token) fits the
    // token's age as the server counts it: behind it by up to MaxNonceLagMs, ahead by a second at
    // most. Nonces are remembered for the token's life, so the window only bounds the clocks.
    static constexpr qint64 MaxNonceLagMs = 120 * 1000;
    static bool nonceAgeFits(qint64 ageSeconds, qint64 tokenAgeMs);
    static Reply jsonError(int status, const QString& error, const QString& description);

Q_SIGNALS:
    void requestReceived();
    void refused(QString refusal);
    // A signed request that its route answered with a 2xx status, after the answer went out.
    void signedRequestAccepted(const vaj::test::FakeServer::SignedRequest& request);

private:
    struct RouteEntry
    {
        QByteArray method;
        QRegularExpression path;
        Route route;
        ApiRoute apiRoute;
    };

    void handle(const HttpRequest& request, const Respond& respond);
    void handleToken(const HttpRequest& request, const Respond& respond);
    void handleSigned(const RouteEntry& entry, const HttpRequest& request, const Respond& respond);
    QByteArray issueToken(
        const QString& clientId, const QString& user, bool withRefreshToken, const QString& refreshToken);
    QString newSecret();

    std::unique_ptr<TlsHttpServer> m_server;
    QList<RouteEntry> m_routes;
    QList<HttpRequest> m_requests;
    QStringList m_refusals;
    TokenPolicy m_policy;
    Client m_defaultClient;
    QHash<QString, QString> m_clients; // id → secret
    struct Code
    {
        QString clientId;
        QString redirectUri;
        QString user;
    };
    QHash<QString, Code> m_codes;
    struct Refresh
    {
        QString clientId;
        QString user;
        bool revoked = false;
    };
    QHash<QString, Refresh> m_refreshTokens;
    QHash<QByteArray, IssuedToken> m_tokens;
    QHash<QString, int> m_tokensIssued;
    QHash<QString, QPair<QString, bool>> m_clientAccounts;
    QSet<QString> m_cutOff;
    int m_cutOffAnswers = 0;
    // Kept apart from the listening socket, which has none while an outage refuses connections.
    quint16 m_port = 0;
    Outage m_outage = Outage::None;
    int m_outageAnswers = 0;
    QStringList m_issuedSecrets;
};

} // namespace vaj::test
