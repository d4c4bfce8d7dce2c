/*
 * Serves the account-server side of a fake HTTP server for tests: device credentials, login and
 * registration pages with their posts, the push configuration and a login token. The constructor
 * registers each route with the FakeServer. Handlers read state a test sets up (accounts, a
 * Policy, queued registration errors) and record what they saw for later checks. A form page
 * issues a fresh session cookie plus the anti-forgery token, and a later post passes only with a
 * known session and that same token. A successful login redirects to redirectUri with an
 * authorization code from the server; a registration stores an inactive account and binds it to
 * the requesting client.
 */
#include "tests/support/fakeserver/accountroutes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrlQuery>

namespace vaj::test {

namespace {

// The only redirect_uri the login page accepts, and the target of a successful login's redirect.
const QString redirectUri = QStringLiteral("vaj://authorize");

// The countries the registration page offers, after its placeholder.
const QByteArray countrySelect
    = "<select id=\"country\" name=\"country\">"
      "<option value=\"\">Choose your country</option><option value=\"AT\">Austria</option>"
      "<option value=\"DE\">Germany</option><option value=\"CH\">Switzerland</option></select>";

bool isHex40(const QString& value)
{
    // Matches exactly forty lower-case hex digits, so upper-case digits fail.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{40}$"));
    return hex.match(value).hasMatch();
}

QByteArray cookie(const HttpRequest& request, const QByteArray& name)
{
    // Cookies are split on ';' and trimmed, and the first whose name matches exactly wins. Because
    // the match includes '=', "sessionx=..." does not match "session". An absent cookie gives an
    // empty array, which matches no stored session.
    for (const QByteArray& part : request.header("Cookie").split(';')) {
        const QByteArray trimmed = part.trimmed();
        if (trimmed.startsWith(name + '='))
            return trimmed.mid(name.size() + 1);
    }
    return QByteArray();
}

QString queryValue(const HttpRequest& request, const QString& name)
{
    // Reads only the part after the first '?' and fully decodes it, so an encoded redirect_uri
    // compares equal to the plain redirectUri. A target with no query gives an empty string.
    const int mark = request.target.indexOf('?');
    return mark < 0 ? QString()
                    : QUrlQuery(QString::fromLatin1(request.target.mid(mark + 1)))
                          .queryItemValue(name, QUrl::FullyDecoded);
}

} // namespace

QString FakeAccountRoutes::value(const Form& form, const QString& name)
{
    // The first item with the name wins; a missing name yields a null string.
    for (const auto& item : form)
        if (item.first == name)
            return item.second;
    return QString();
}

FakeAccountRoutes::FakeAccountRoutes(FakeServer* server)
    : QObject(server)
    , m_server(server)
    , m_antiForgeryToken(server->issueSecret())
{
    server->addRoute("POST", QStringLiteral("/oauth/credentials"),
        [this](const HttpRequest& request, const FakeServer::Respond& respond) {
            credentials(request, respond);
        });
    server->addRoute("GET", QStringLiteral("/login"),
        [this](const HttpRequest& request, const FakeServer::Respond& respond) {
            formPage(request, respond, "Login");
        });
    server->addRoute("POST", QStringLiteral("/login"),
        [this](
            const HttpRequest& request, const FakeServer::Respond& respond) { loginPost(request, respond); });
    server->addRoute("GET", QStringLiteral("/register"),
        [this](const HttpRequest& request, const FakeServer::Respond& respond) {
            formPage(request, respond, "Register");
        });
    server->addRoute("POST", QStringLiteral("/register"),
        [this](const HttpRequest& request, const FakeServer::Respond& respond) {
            registrationPost(request, respond);
        });
    server->addRoute("GET", QStringLiteral("/config/pubnub"),
        [this](const HttpRequest& request, const FakeServer::Respond& respond) {
            pushConfig(request, respond);
        });
    server->addApiRoute("POST", QStringLiteral("/login-token"),
        [this](const FakeServer::SignedRequest&, const FakeServer::Respond& respond) {
            // Single use, and holding characters that a URL query must carry encoded.
            m_lastLoginToken = QStringLiteral("a&b+") + m_server->issueSecret();
            respond(FakeServer::json(
                QJsonDocument(QJsonObject { { QStringLiteral("token"), m_lastLoginToken } }).toJson()));
        });
}

void FakeAccountRoutes::pushConfig(const HttpRequest& request, const FakeServer::Respond& respond)
{
    const QByteArray retryAfter
        = "Retry-After: " + QByteArray::number(m_policy.pushConfigRetryAfter) + "\r\n";
    // The HTML 503 comes before the credential check, so even requests without valid credentials
    // get it.
    if (m_policy.pushConfigRetryAfter > 0 && m_policy.pushConfigHtml) {
        FakeServer::Reply reply;
        reply.status = 503;
        reply.contentType = "text/html";
        reply.body = "<html><body><h1>503 Service Unavailable</h1></body></html>";
        reply.headers = retryAfter;
        respond(reply);
        return;
    }
    const QByteArray basic = request.header("Authorization");
    // Exactly one Authorization header must be present and it must name a known client. A
    // duplicated header is refused even when both copies are valid.
    if (request.headerCount("Authorization") != 1 || !m_server->isClient(basic)) {
        refuse(request, respond, 401, QStringLiteral("unknown client or wrong secret"));
        return;
    }
    // The JSON 503 reaches only requests that passed the credential check.
    if (m_policy.pushConfigRetryAfter > 0) {
        FakeServer::Reply reply
            = FakeServer::jsonError(503, QStringLiteral("unavailable"), QStringLiteral("asked for"));
        reply.headers = retryAfter;
        respond(reply);
        return;
    }
    // The keys are made on the first successful request and then kept, so repeated requests and
    // the pushSubKey and pushCipherKey getters all agree.
    if (m_pushSubKey.isEmpty()) {
        m_pushSubKey = "sub-c-" + QByteArray::number(QRandomGenerator::global()->generate());
        QByteArray key(32, Qt::Uninitialized);
        // Eight 32-bit words fill the 32 bytes exactly.
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(key.data()), 8);
        m_pushCipherKey = key;
    }
    const QJsonObject config { { QStringLiteral("sub-key"), QString::fromLatin1(m_pushSubKey) },
        { QStringLiteral("notification-secret"), QString::fromLatin1(m_pushCipherKey.toBase64()) } };
    respond(FakeServer::json(QJsonDocument(config).toJson(QJsonDocument::Compact)));
}

void FakeAccountRoutes::refuse(
    const HttpRequest& request, const FakeServer::Respond& respond, int status, const QString& reason)
{
    m_server->refuseRequest(request, respond, status, reason);
}

void FakeAccountRoutes::addAccount(const QString& email, const QString& password, bool activated)
{
    // insert replaces any existing account with the same address.
    m_accounts.insert(email, { password, activated });
}

void FakeAccountRoutes::activateAccount(const QString& email)
{
    // operator[] creates an account with an empty password if the address is unknown.
    m_accounts[email].activated = true;
    // Every client that registered this address is told its account is now active.
    for (auto it = m_accountClients.cbegin(); it != m_accountClients.cend(); ++it)
        if (it.value() == email)
            m_server->setClientAccount(it.key(), email, true);
}

void FakeAccountRoutes::addRegistrationError(const QString& field, const QString& error)
{
    m_registrationErrors.append({ field, error });
}

void FakeAccountRoutes::credentials(const HttpRequest& request, const FakeServer::Respond& respond)
{
    Form form;
    QString why;
    static const QStringList order { QStringLiteral("client_class_id"), QStringLiteral("model_identifier"),
        QStringLiteral("device_identifier"), QStringLiteral("user_identifier"),
        QStringLiteral("device_name") };
    // The content type must match exactly, so a value with a charset suffix is refused.
    if (request.header("Content-Type") != "application/x-www-form-urlencoded"
        || !FakeServer::decodeForm(request.body, &form, &why)) {
        refuse(request, respond, 400, QStringLiteral("not a strict form: %1").arg(why));
        return;
    }
    QStringList names;
    for (const auto& item : form)
        names << item.first;
    // The items must come in exactly this order, with no extras or repeats. For example, swapping
    // device_name and user_identifier is refused.
    if (names != order) {
        refuse(
            request, respond, 400, QStringLiteral("credentials form items: ") + names.join(QLatin1Char(',')));
        return;
    }
    static const QRegularExpression classId(QStringLiteral("^[A-Za-z0-9]{21}$"));
    // Positions 0, 2, 3 and 4 hold the class id, device id, user id and device name;
    // model_identifier is not checked.
    if (!classId.match(form.at(0).second).hasMatch() || !isHex40(form.at(2).second)
        || !isHex40(form.at(3).second) || form.at(4).second.isEmpty()) {
        refuse(request, respond, 400, QStringLiteral("bad credentials form values"));
        return;
    }
    m_lastCredentialsForm = form;
    // Every device registration is a client of its own.
    const FakeServer::Client client = m_server->addClient();
    const QJsonObject body { { QStringLiteral("client_id"), client.id },
        { QStringLiteral("client_secret"), client.secret } };
    respond(FakeServer::json(QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

void FakeAccountRoutes::formPage(
    const HttpRequest& request, const FakeServer::Respond& respond, const QByteArray& title)
{
    // Any non-zero status replaces both form pages with a short HTML body.
    if (m_policy.formPageStatus) {
        FakeServer::Reply reply { m_policy.formPageStatus, "<html>trouble</html>", "text/html", {} };
        respond(reply);
        return;
    }
    // The registration page viewed without any query (as a browser, or the registration form's
    // country list, reads it): the page, without a session to post it with.
    if (title == "Register" && request.target == "/register") {
        respond(FakeServer::Reply { 200,
            "<html><body><h1>Register</h1><form method=\"post\">" + countrySelect + "</form></body></html>",
            "text/html; charset=utf-8", {} });
        return;
    }
    // Both pages need a client_id; only the login page also needs the exact redirect_uri.
    if (queryValue(request, QStringLiteral("client_id")).isEmpty()
        || (title == "Login" && queryValue(request, QStringLiteral("redirect_uri")) != redirectUri)) {
        refuse(request, respond, 400, QStringLiteral("form page without client or redirect"));
        return;
    }
    // The session id is the hex form of a fresh secret, cut to 32 characters. It is kept without
    // expiry, so it stays valid for any number of posts.
    const QByteArray session = m_server->issueSecret().toLatin1().toHex().left(32);
    m_sessions.insert(QString::fromLatin1(session));
    // The cookie value is percent-encoded because the token holds '+', '/' and '='; the hidden
    // field carries it unencoded.
    const QByteArray token = QUrl::toPercentEncoding(m_antiForgeryToken);
    FakeServer::Reply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.headers = "Set-Cookie: session=" + session + "; Path=/; Secure; HttpOnly\r\n";
    // The cookie is sent unless the policy is Field, and the field is written unless it is Cookie;
    // Both sends the token in both places.
    if (m_policy.tokenIn != TokenIn::Field)
        reply.headers += "Set-Cookie: __anti-forgery-token=" + token + "; Path=/; Secure\r\n";
    reply.body = "<html><body><h1>" + title + "</h1><form method=\"post\">";
    if (m_policy.tokenIn != TokenIn::Cookie)
        reply.body += "<input type=\"hidden\" name=\"__anti-forgery-token\" value=\""
            + m_antiForgeryToken.toUtf8() + "\">";
    if (title == "Register")
        reply.body += countrySelect;
    reply.body += "</form></body></html>";
    respond(reply);
}

bool FakeAccountRoutes::checkFormPost(
    const HttpRequest& request, const FakeServer::Respond& respond, Form* form)
{
    // The counter goes up before any check, so refused posts are counted too.
    ++m_formPosts;
    QString why;
    if (!FakeServer::decodeForm(request.body, form, &why)) {
        refuse(request, respond, 400, QStringLiteral("not a strict form: %1").arg(why));
        return false;
    }
    if (!m_sessions.contains(QString::fromLatin1(cookie(request, "session")))) {
        refuse(request, respond, 403, QStringLiteral("no session cookie"));
        return false;
    }
    // Only the form field is compared, so the post must carry the token as a field whatever
    // tokenIn says.
    if (value(*form, QStringLiteral("__anti-forgery-token")) != m_antiForgeryToken) {
        refuse(request, respond, 403, QStringLiteral("wrong anti-forgery token"));
        return false;
    }
    return true;
}

void FakeAccountRoutes::loginPost(const HttpRequest& request, const FakeServer::Respond& respond)
{
    Form form;
    if (!checkFormPost(request, respond, &form))
        return;
    const QString email = value(form, QStringLiteral("identifier"));
    // client_id comes from the post's own URL query, not from the form.
    const QString clientId = queryValue(request, QStringLiteral("client_id"));
    const auto account = m_accounts.constFind(email);
    // A wrong e-mail and a wrong password get the same 200 page with a flash-error cookie.
    // Activation is not checked here.
    if (account == m_accounts.cend() || account->password != value(form, QStringLiteral("password"))) {
        FakeServer::Reply reply { 200, "<html>Login</html>", "text/html", {} };
        reply.headers = "Set-Cookie: flash-error=Wrong+e-mail+or+password; Path=/\r\n";
        respond(reply);
        return;
    }
    // The code is percent-encoded before it goes into the Location header.
    const QString code = m_server->issueAuthorizationCode(clientId, redirectUri, email);
    FakeServer::Reply reply { 302, {}, {}, {} };
    reply.headers = "Location: " + redirectUri.toLatin1() + "?code=" + QUrl::toPercentEncoding(code) + "\r\n";
    respond(reply);
}

void FakeAccountRoutes::registrationPost(const HttpRequest& request, const FakeServer::Respond& respond)
{
    Form form;
    if (!checkFormPost(request, respond, &form))
        return;
    // A real server refuses an address that already has an account.
    if (m_accounts.contains(value(form, QStringLiteral("email"))))
        m_registrationErrors.append(
            { QStringLiteral("email"), QStringLiteral("vaj-core.authentication/identifier-not-available") });
    if (!m_registrationErrors.isEmpty()) {
        QJsonObject errors;
        // Errors are grouped by field, each field's array keeping the order they were added. For
        // example, two errors for "email" give {"email":[{"error":a},{"error":b}]}.
        for (const auto& error : qAsConst(m_registrationErrors)) {
            QJsonArray list = errors.value(error.first).toArray();
            list.append(QJsonObject { { QStringLiteral("error"), error.second } });
            errors.insert(error.first, list);
        }
        // Queued errors apply to a single refused registration only.
        m_registrationErrors.clear();
        respond(FakeServer::json(QJsonDocument(errors).toJson(), 400));
        return;
    }
    // New accounts start inactive until activateAccount is called.
    m_accounts.insert(
        value(form, QStringLiteral("email")), { value(form, QStringLiteral("password")), false });
    // Only the last registration's client is kept here; m_accountClients keeps every client.
    m_registeredClient = queryValue(request, QStringLiteral("client_id"));
    m_accountClients.insert(m_registeredClient, value(form, QStringLiteral("email")));
    m_server->setClientAccount(m_registeredClient, value(form, QStringLiteral("email")), false);
    FakeServer::Reply reply { 302, {}, {}, {} };
    reply.headers = "Location: " + m_policy.registrationLocation + "\r\n";
    respond(reply);
}

} // namespace vaj::test
