#include "tests/support/fakeserver/fakeserver.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QPointer>
#include <QRandomGenerator>
#include <QUrl>

namespace vaj::test {

namespace {

const QString idPattern = QStringLiteral("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
// Routes take an id in any form, so that the signed-request check can refuse the wrong forms.
const QString anyIdPattern = QStringLiteral("\\{?[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-"
                                            "[0-9a-fA-F]{12}\\}?");

qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

bool isUnreserved(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The first path segment that is an id in another form than 36 lower-case characters.
QString wrongIdForm(const QByteArray& path)
{
    static const QRegularExpression anyId(QRegularExpression::anchoredPattern(anyIdPattern));
    static const QRegularExpression plainId(QRegularExpression::anchoredPattern(idPattern));
    for (const QString& segment :
        QString::fromUtf8(QByteArray::fromPercentEncoding(path)).split(QLatin1Char('/'))) {
        if (anyId.match(segment).hasMatch() && !plainId.match(segment).hasMatch())
            return segment;
    }
    return QString();
}

QRegularExpression routePattern(const QString& pattern)
{
    QString expression = pattern;
    expression.replace(QStringLiteral("{id}"), anyIdPattern);
    return QRegularExpression(QRegularExpression::anchoredPattern(expression));
}

} // namespace

FakeServer::FakeServer(const TestCertificates& certificates, QObject* parent)
    : QObject(parent)
    , m_server(std::make_unique<TlsHttpServer>(certificates, TlsHttpServer::WholeRequests {},
          [this](const HttpRequest& request, const Respond& respond) { handle(request, respond); }))
{
    m_server->setFramingErrorHandler([this](int status, const QString& reason) {
        const QString refusal = QStringLiteral("%1 (no request): %2").arg(status).arg(reason);
        m_refusals << refusal;
        Q_EMIT refused(refusal);
    });
    m_port = m_server->serverPort();
    m_defaultClient = addClient();
}

FakeServer::~FakeServer() = default;

bool FakeServer::isListening() const
{
    return m_server->isListening();
}

QString FakeServer::origin() const
{
    return QStringLiteral("https://localhost:%1").arg(m_port);
}

quint16 FakeServer::port() const
{
    return m_port;
}

bool FakeServer::setOutage(Outage outage)
{
    if (outage == m_outage)
        return true;
    if (outage != Outage::None) {
        // What is open goes down with the server: held polls, transfers, idle kept-alive
        // connections.
        for (QSslSocket* socket : m_server->findChildren<QSslSocket*>())
            socket->abort();
    }
    if (outage == Outage::Refused)
        m_server->close();
    else if (m_outage == Outage::Refused && !m_server->listen(QHostAddress::LocalHost, m_port))
        return false;
    m_outage = outage;
    return true;
}

QString FakeServer::newSecret()
{
    // Secrets that hold every Base64 character that needs encoding in a form or a URL.
    QString secret;
    do
        secret = QString::fromLatin1(randomBytes(31).toBase64());
    while (!secret.contains(QLatin1Char('+')) || !secret.contains(QLatin1Char('/')));
    m_issuedSecrets << secret;
    return secret;
}

FakeServer::Client FakeServer::addClient()
{
    Client client { QString::fromLatin1(randomBytes(20).toHex()), newSecret() };
    addClient(client);
    return client;
}

void FakeServer::addClient(const Client& client)
{
    m_clients.insert(client.id, client.secret);
}

QString FakeServer::issueAuthorizationCode(
    const QString& clientId, const QString& redirectUri, const QString& user)
{
    const QString code = newSecret();
    m_codes.insert(code, Code { clientId, redirectUri, user });
    return code;
}

void FakeServer::revokeAccessToken(const QByteArray& accessToken)
{
    if (m_tokens.contains(accessToken))
        m_tokens[accessToken].revoked = true;
}

void FakeServer::revokeAllAccessTokens()
{
    for (IssuedToken& token : m_tokens)
        token.revoked = true;
}

void FakeServer::revokeRefreshToken(const QString& refreshToken)
{
    if (m_refreshTokens.contains(refreshToken))
        m_refreshTokens[refreshToken].revoked = true;
}

void FakeServer::revokeAllRefreshTokens()
{
    for (Refresh& refresh : m_refreshTokens)
        refresh.revoked = true;
}

QList<FakeServer::IssuedToken> FakeServer::issuedTokens() const
{
    return m_tokens.values();
}

void FakeServer::addRoute(const QByteArray& method, const QString& pathPattern, Route route)
{
    m_routes << RouteEntry { method, routePattern(pathPattern), std::move(route), {} };
}

void FakeServer::addApiRoute(const QByteArray& method, const QString& pathPattern, ApiRoute route)
{
    m_routes << RouteEntry { method, routePattern(pathPattern), {}, std::move(route) };
}

int FakeServer::requestCount(const QByteArray& method, const QString& pathPattern) const
{
    const QRegularExpression path = routePattern(pathPattern);
    int count = 0;
    for (const HttpRequest& request : m_requests)
        count
            += request.method == method && path.match(QString::fromLatin1(request.path())).hasMatch() ? 1 : 0;
    return count;
}

QStringList FakeServer::takeRefusals()
{
    QStringList refusals;
    refusals.swap(m_refusals);
    return refusals;
}

bool FakeServer::expectNoRefusals(QByteArray* message)
{
    const QStringList refusals = takeRefusals();
    *message = "the fake refused: " + refusals.join(QStringLiteral("; ")).toUtf8();
    return refusals.isEmpty();
}

bool FakeServer::decodeForm(const QByteArray& body, Form* items, QString* why)
{
    const auto decode = [why](const QByteArray& part, QString* out) {
        QByteArray bytes;
        for (int i = 0; i < part.size(); ++i) {
            const char c = part.at(i);
            if (c == '%') {
                const int high = i + 2 < part.size() ? hexValue(part.at(i + 1)) : -1;
                const int low = i + 2 < part.size() ? hexValue(part.at(i + 2)) : -1;
                if (high < 0 || low < 0) {
                    *why = QStringLiteral("broken percent escape");
                    return false;
                }
                bytes += char(high * 16 + low);
                i += 2;
            } else if (isUnreserved(c)) {
                bytes += c;
            } else {
                *why = QStringLiteral("character '%1' not percent-encoded").arg(QLatin1Char(c));
                return false;
            }
        }
        *out = QString::fromUtf8(bytes);
        if (out->toUtf8() != bytes) {
            *why = QStringLiteral("not UTF-8");
            return false;
        }
        return true;
    };
    items->clear();
    if (body.isEmpty())
        return true;
    for (const QByteArray& pair : body.split('&')) {
        const int equals = pair.indexOf('=');
        QString name;
        QString value;
        if (equals <= 0 || !decode(pair.left(equals), &name) || !decode(pair.mid(equals + 1), &value)) {
            if (why->isEmpty())
                *why = QStringLiteral("malformed form item");
            return false;
        }
        items->append({ name, value });
    }
    return true;
}

FakeServer::Reply FakeServer::json(const QByteArray& body, int status)
{
    Reply reply;
    reply.status = status;
    reply.body = body;
    reply.contentType = "application/json;charset=UTF-8";
    return reply;
}

FakeServer::Reply FakeServer::jsonError(int status, const QString& error, const QString& description)
{
    const QJsonObject body { { QStringLiteral("error"), error },
        { QStringLiteral("error_description"), description } };
    return json(QJsonDocument(body).toJson(QJsonDocument::Compact), status);
}

void FakeServer::refuse(const HttpRequest& request, const Respond& respond, int status, const QString& error,
    const QString& reason, const QJsonObject& extra)
{
    const QString refusal
        = QStringLiteral("%1 %2 %3: %4")
              .arg(status)
              .arg(QString::fromLatin1(request.method), QString::fromLatin1(request.path()), reason);
    m_refusals << refusal;
    Q_EMIT refused(refusal);
    if (extra.isEmpty()) {
        respond(jsonError(status, error, reason));
        return;
    }
    QJsonObject body = extra;
    body.insert(QStringLiteral("error"), error);
    body.insert(QStringLiteral("error_description"), reason);
    respond(json(QJsonDocument(body).toJson(QJsonDocument::Compact), status));
}

void FakeServer::handle(const HttpRequest& request, const Respond& respond)
{
    if (m_outage == Outage::ServerErrors) {
        ++m_outageAnswers;
        Reply page;
        page.status = 503;
        page.contentType = "text/html";
        page.body = "<html><body><h1>503 Service Unavailable</h1></body></html>";
        respond(page);
        return;
    }
    m_requests << request;
    Q_EMIT requestReceived();
    if (request.path() == "/oauth/token") {
        handleToken(request, respond);
        return;
    }
    bool pathKnown = false;
    const QString path = QString::fromLatin1(request.path());
    for (const RouteEntry& entry : qAsConst(m_routes)) {
        if (!entry.path.match(path).hasMatch())
            continue;
        pathKnown = true;
        if (entry.method != request.method)
            continue;
        const QString badId = wrongIdForm(request.path());
        if (!badId.isEmpty()) {
            refuse(request, respond, 400, QStringLiteral("bad_request"),
                QStringLiteral("id not in 36 lower-case characters: %1").arg(badId));
            return;
        }
        if (entry.apiRoute)
            handleSigned(entry, request, respond);
        else
            entry.route(request, respond);
        return;
    }
    if (pathKnown)
        refuse(request, respond, 405, QStringLiteral("method_not_allowed"),
            QStringLiteral("method not allowed"));
    else
        refuse(request, respond, 404, QStringLiteral("not_found"), QStringLiteral("no such route"));
}

bool FakeServer::isClient(const QByteArray& basicAuthorization) const
{
    if (!basicAuthorization.startsWith("Basic "))
        return false;
    const auto decoded = QByteArray::fromBase64Encoding(
        basicAuthorization.mid(6), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    const QString credentials = QString::fromUtf8(decoded.decoded);
    const int colon = credentials.indexOf(QLatin1Char(':'));
    const QString clientId = credentials.left(colon);
    return decoded && colon > 0 && m_clients.contains(clientId)
        && m_clients.value(clientId) == credentials.mid(colon + 1);
}

void FakeServer::handleToken(const HttpRequest& request, const Respond& respond)
{
    const auto invalid = [&](int status, const QString& error, const QString& reason) {
        refuse(request, respond, status, error, reason);
    };
    if (m_policy.failWithStatus) {
        respond(jsonError(
            m_policy.failWithStatus, QStringLiteral("temporarily_unavailable"), QStringLiteral("asked for")));
        return;
    }
    if (request.method != "POST")
        return invalid(
            405, QStringLiteral("invalid_request"), QStringLiteral("token endpoint takes POST only"));
    const QByteArray contentType = request.header("Content-Type");
    if (contentType != "application/x-www-form-urlencoded")
        return invalid(400, QStringLiteral("invalid_request"), QStringLiteral("form content type expected"));
    if (!request.header("Accept").contains("application/json"))
        return invalid(400, QStringLiteral("invalid_request"), QStringLiteral("JSON not accepted"));

    // HTTP Basic, sent up front: a real server never challenges for it.
    const QByteArray authorization = request.header("Authorization");
    if (request.headerCount("Authorization") != 1 || !authorization.startsWith("Basic "))
        return invalid(401, QStringLiteral("invalid_client"), QStringLiteral("no Basic credentials"));
    if (!isClient(authorization))
        return invalid(
            401, QStringLiteral("invalid_client"), QStringLiteral("unknown client or wrong secret"));
    const QString clientId
        = QString::fromUtf8(QByteArray::fromBase64(authorization.mid(6))).section(':', 0, 0);

    Form items;
    QString why;
    if (!decodeForm(request.body, &items, &why))
        return invalid(400, QStringLiteral("invalid_request"), why);
    if (items.isEmpty())
        return invalid(400, QStringLiteral("invalid_request"), QStringLiteral("empty form"));
    QHash<QString, QString> form;
    for (const auto& item : qAsConst(items)) {
        if (form.contains(item.first))
            return invalid(
                400, QStringLiteral("invalid_request"), QStringLiteral("item %1 twice").arg(item.first));
        form.insert(item.first, item.second);
    }
    const QString grantType = form.value(QStringLiteral("grant_type"));
    const auto expectItems = [&](const QStringList& names) {
        QStringList keys = form.keys();
        keys.sort();
        QStringList expected = names;
        expected.sort();
        return keys == expected;
    };

    QByteArray reply;
    if (grantType == QLatin1String("client_credentials")) {
        if (!expectItems({ QStringLiteral("grant_type") }))
            return invalid(400, QStringLiteral("invalid_request"), QStringLiteral("unexpected form items"));
        const auto account = m_clientAccounts.constFind(clientId);
        if (account != m_clientAccounts.cend() && !account->second)
            return invalid(400, QStringLiteral("invalid_grant"), QStringLiteral("account not activated"));
        if (account != m_clientAccounts.cend())
            reply = issueToken(clientId, account->first, true, QString());
        else
            reply = issueToken(clientId, QString(), m_policy.refreshTokenForClientCredentials, QString());
    } else if (grantType == QLatin1String("authorization_code")) {
        if (!expectItems(
                { QStringLiteral("grant_type"), QStringLiteral("code"), QStringLiteral("redirect_uri") }))
            return invalid(400, QStringLiteral("invalid_request"), QStringLiteral("unexpected form items"));
        // Single use: a code is gone after its first presentation, right or wrong.
        const QString codeText = form.value(QStringLiteral("code"));
        const bool known = m_codes.contains(codeText);
        const Code code = m_codes.take(codeText);
        if (!known || code.clientId != clientId
            || code.redirectUri != form.value(QStringLiteral("redirect_uri")))
            return invalid(
                400, QStringLiteral("invalid_grant"), QStringLiteral("authorization code refused"));
        reply = issueToken(clientId, code.user, true, QString());
    } else if (grantType == QLatin1String("refresh_token")) {
        if (!expectItems({ QStringLiteral("grant_type"), QStringLiteral("refresh_token") }))
            return invalid(400, QStringLiteral("invalid_request"), QStringLiteral("unexpected form items"));
        const QString refreshToken = form.value(QStringLiteral("refresh_token"));
        const Refresh refresh = m_refreshTokens.value(refreshToken);
        if (!m_refreshTokens.contains(refreshToken) || refresh.revoked || refresh.clientId != clientId)
            return invalid(400, QStringLiteral("invalid_grant"), QStringLiteral("refresh token refused"));
        reply = issueToken(clientId, refresh.user, true, refreshToken);
    } else {
        return invalid(400, QStringLiteral("unsupported_grant_type"), QStringLiteral("unknown grant type"));
    }
    m_tokensIssued[grantType] += 1;
    Reply answer = json(reply);
    answer.headers = "Cache-Control: no-store\r\n";
    respond(answer);
}

QByteArray FakeServer::issueToken(
    const QString& clientId, const QString& user, bool withRefreshToken, const QString& refreshToken)
{
    IssuedToken token;
    token.accessToken = newSecret().toLatin1();
    token.secret = newSecret().toLatin1();
    token.algorithm = m_policy.algorithm;
    token.clientId = clientId;
    token.user = user;
    token.issuedAtMs = now();
    token.expiresAtMs = token.issuedAtMs + m_policy.expiresIn * 1000;
    m_tokens.insert(token.accessToken, token);

    QJsonObject body { { QStringLiteral("access_token"), QString::fromLatin1(token.accessToken) },
        { QStringLiteral("token_type"), QStringLiteral("mac") },
        { QStringLiteral("expires_in"), double(m_policy.expiresIn) },
        { QStringLiteral("secret"), QString::fromLatin1(token.secret) },
        { QStringLiteral("algorithm"), m_policy.algorithm } };
    if (withRefreshToken) {
        QString refresh = refreshToken;
        if (refresh.isEmpty()) {
            refresh = newSecret();
            m_refreshTokens.insert(refresh, Refresh { clientId, user, false });
        }
        body.insert(QStringLiteral("refresh_token"), refresh);
    }
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

bool FakeServer::nonceAgeFits(qint64 ageSeconds, qint64 tokenAgeMs)
{
    // The client counts from when the token reached it, and signs before the request travels: its
    // age is behind the server's by the token's way, the request's way and the whole seconds cut
    // off, all long on a loaded machine. Never ahead, beyond a clock's step.
    const qint64 behindMs = tokenAgeMs - ageSeconds * 1000;
    return behindMs >= -1000 && behindMs <= MaxNonceLagMs;
}

void FakeServer::setCutOff(const QString& clientId, bool cutOff)
{
    if (cutOff)
        m_cutOff.insert(clientId);
    else
        m_cutOff.remove(clientId);
}

void FakeServer::handleSigned(const RouteEntry& entry, const HttpRequest& request, const Respond& respond)
{
    const auto unauthorized = [&](const QString& reason) {
        refuse(request, respond, 401, QStringLiteral("invalid_token"), reason);
    };
    const auto bad = [&](const QString& reason) {
        refuse(request, respond, 400, QStringLiteral("bad_request"), reason);
    };

    static const QRegularExpression headerForm(QString::fromLatin1(
        R"re(^MAC id="([^",]+)",nonce="([^",]+)",bodyhash="([A-Za-z0-9+/=]+)",mac="([A-Za-z0-9+/=]+)"$)re"));
    const QRegularExpressionMatch header
        = headerForm.match(QString::fromLatin1(request.header("Authorization")));
    if (request.headerCount("Authorization") != 1 || !header.hasMatch())
        return unauthorized(QStringLiteral("malformed Authorization header"));
    const QByteArray id = header.captured(1).toLatin1();
    const QString nonce = header.captured(2);
    const QByteArray bodyHash = header.captured(3).toLatin1();
    const QByteArray mac = header.captured(4).toLatin1();

    if (!m_tokens.contains(id))
        return unauthorized(QStringLiteral("unknown token"));
    IssuedToken& token = m_tokens[id];
    if (m_cutOff.contains(token.clientId)) {
        ++m_cutOffAnswers;
        respond(jsonError(503, QStringLiteral("unavailable"), QStringLiteral("cut off")));
        return;
    }
    const qint64 current = now();
    if (token.revoked)
        return unauthorized(QStringLiteral("revoked token"));
    if (current >= token.expiresAtMs)
        return unauthorized(QStringLiteral("expired token"));

    static const QRegularExpression nonceForm(QStringLiteral("^(\\d{1,12}):([0-9a-f]{40})$"));
    const QRegularExpressionMatch nonceParts = nonceForm.match(nonce);
    if (!nonceParts.hasMatch())
        return unauthorized(QStringLiteral("malformed nonce"));
    const qint64 age = nonceParts.captured(1).toLongLong();
    if (!nonceAgeFits(age, current - token.issuedAtMs))
        return unauthorized(QStringLiteral("nonce age %1 s does not match the token's").arg(age));
    if (token.nonces.contains(nonce.toLatin1()))
        return unauthorized(QStringLiteral("nonce used before"));

    const auto digest = token.algorithm.toLower() == QLatin1String("hmac-sha-1") ? QCryptographicHash::Sha1
                                                                                 : QCryptographicHash::Sha256;
    if (QCryptographicHash::hash(request.body, digest).toBase64() != bodyHash)
        return unauthorized(QStringLiteral("body hash does not match the body"));

    // The request as this server sees it: its own port, the Host it was sent to, the path decoded.
    const QByteArray hostHeader = request.header("Host");
    const int portColon = hostHeader.lastIndexOf(':');
    const QByteArray host = (portColon < 0 ? hostHeader : hostHeader.left(portColon)).toLower();
    const int hostPort = portColon < 0 ? 443 : hostHeader.mid(portColon + 1).toInt();
    if (hostPort != port())
        return unauthorized(QStringLiteral("request for another port"));
    const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(request.path()));
    const QUrl received = QUrl::fromEncoded("https://" + hostHeader + request.target, QUrl::StrictMode);
    const QString query = received.hasQuery() ? QLatin1Char('?') + received.query() : QString();
    const QByteArray normalized
        = (nonce + QLatin1Char('\n') + QString::fromLatin1(request.method) + QLatin1Char('\n') + path + query
            + QLatin1Char('\n') + QString::fromLatin1(host) + QLatin1Char('\n') + QString::number(port())
            + QLatin1Char('\n') + QString::fromLatin1(bodyHash) + QStringLiteral("\n\n"))
              .toUtf8();
    if (QMessageAuthenticationCode::hash(normalized, token.secret, QCryptographicHash::Sha256).toBase64()
        != mac)
        return unauthorized(QStringLiteral("MAC does not match the request"));
    token.nonces.insert(nonce.toLatin1());

    if (!request.header("Content-Type").startsWith("application/json"))
        return bad(QStringLiteral("JSON content type expected"));
    if (!request.body.isEmpty()) {
        QJsonParseError parse {};
        QJsonDocument::fromJson(request.body, &parse);
        if (parse.error != QJsonParseError::NoError)
            return bad(QStringLiteral("body is not JSON"));
    }
    const SignedRequest signedRequest { request, id, token.clientId, token.user };
    QPointer<FakeServer> self(this);
    entry.apiRoute(signedRequest, [self, signedRequest, respond](const Reply& reply) {
        respond(reply);
        if (self && reply.status / 100 == 2 && !reply.dropConnection)
            Q_EMIT self->signedRequestAccepted(signedRequest);
    });
}

} // namespace vaj::test
