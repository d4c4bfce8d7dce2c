// The account client service against the fake account server: the device's client credentials,
// the login state, the login and registration forms, sign-out and the account-management URL.
#include "plugins/vaj.network.oauth/authenticatedreply.h"
#include "plugins/vaj.network.oauth/jsonnetworkreplyimpl.h"
#include "plugins/vaj.network.oauth/oauth2clientimpl.h"
#include "tests/support/fakeserver/accountroutes.h"
#include "tests/support/recordinglogger.h"
#include "vaj/network/registrationrequest.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>
#include <pwd.h>
#include <unistd.h>

using vaj::OAuth2ClientImpl;
using vaj::network::LoginState;
using vaj::test::FakeAccountRoutes;
using vaj::test::FakeServer;

// The metatype declaration lets TokenIn be used as a data column and fetched with QFETCH.
Q_DECLARE_METATYPE(FakeAccountRoutes::TokenIn)

namespace {

// The "+" and "@" in the address and the "&", "=", "+" and spaces in the password check form
// encoding. For example, the login body must begin with identifier=ana%2Btag%40example.org.
const QString email = QStringLiteral("ana+tag@example.org");
const QString password = QStringLiteral("s3cret &=+ pass");

// Returns the lowercase hex SHA-1 of the bytes, matching how the device form sends the machine id
// and the user name.
QString sha1(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

} // namespace

class tst_AccountClient : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void bootstrapSendsDeviceFormOnce();
    void heldCredentialsSendNothing();
    void signedRequestWhileLoggedOutChangesNoState();
    void login_data();
    void login();
    void registration_data();
    void registration();
    void credentialsFetchDuringRegistrationPostsNothingMore();
    void activationLogsIn();
    void unreachableServerIsSaid();
    void logoutKeepsOnlyServers();
    void manageAccountUrlCarriesTokenUnchanged();
    void pushConfigGoesToAccountServer();
    void pushConfigChecksTheClientBehindAnyProxy();
    void namesFromGecos_data();
    void namesFromGecos();

private:
    std::unique_ptr<OAuth2ClientImpl> newClient();
    void bootstrap();

    // Supplies both the fake server's TLS identity and the client configuration that trusts it.
    vaj::test::TestCertificates m_certificates;
    std::unique_ptr<FakeServer> m_fake;
    // Points into routes added to m_fake. It is set again by each init.
    FakeAccountRoutes* m_account = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
    // An INI file in a per-case temporary directory. A second client built on it sees what the
    // first one wrote, which stands in for a restart.
    QSharedPointer<QSettings> m_settings;
    // Collects every log line, so cleanup can search them for secrets.
    QSharedPointer<test::RecordingLogger> m_log;
    std::unique_ptr<OAuth2ClientImpl> m_client;
};

void tst_AccountClient::initTestCase()
{
    // Makes the client configuration the process default, so the client's HTTPS requests accept
    // the fake server.
    QVERIFY2(m_certificates.isValid(), "the openssl tool makes the test certificates");
    QSslConfiguration::setDefaultConfiguration(m_certificates.clientConfiguration());
}

void tst_AccountClient::init()
{
    // Builds a fresh server, account, settings file and client for each case, so no credentials,
    // tokens or requests carry over between cases.
    m_fake = std::make_unique<FakeServer>(m_certificates);
    QVERIFY(m_fake->isListening());
    m_account = new FakeAccountRoutes(m_fake.get());
    m_account->addAccount(email, password);
    m_dir = std::make_unique<QTemporaryDir>();
    m_settings.reset(
        new QSettings(m_dir->filePath(QStringLiteral("vaj.network.oauth.ini")), QSettings::IniFormat));
    // Points both the account server and the API server at the fake.
    m_settings->setValue(QStringLiteral("oauthServer"), m_fake->origin());
    m_settings->setValue(QStringLiteral("apiServer"), m_fake->origin());
    m_log.reset(new test::RecordingLogger);
    m_client = newClient();
}

void tst_AccountClient::cleanup()
{
    // Destroys the client first, so anything it logs on teardown is included in the checks. It
    // then fails on any refusal a case did not take, and on any issued secret (plain or
    // percent-encoded) or the password found in the log.
    m_client.reset();
    QByteArray message;
    QVERIFY2(m_fake->expectNoRefusals(&message), message.constData());
    const QString log = m_log->lines().join(QLatin1Char('\n'));
    for (const QString& secret : m_fake->issuedSecrets())
        QVERIFY2(!log.contains(secret) && !log.contains(QString::fromLatin1(QUrl::toPercentEncoding(secret))),
            "a secret reached the log");
    QVERIFY(!log.contains(password));
}

std::unique_ptr<OAuth2ClientImpl> tst_AccountClient::newClient()
{
    // Shares the settings and the log with m_client, so a second client can check what was
    // persisted.
    return std::make_unique<OAuth2ClientImpl>(m_settings, m_log);
}

void tst_AccountClient::bootstrap()
{
    // Requests the device's client credentials and waits up to 20 seconds for them to arrive.
    QSignalSpy fetched(m_client.get(), &OAuth2ClientImpl::credentialsFetched);
    m_client->requestClientCredentials();
    QVERIFY(fetched.wait(20000));
}

void tst_AccountClient::bootstrapSendsDeviceFormOnce()
{
    QSignalSpy fetched(m_client.get(), &OAuth2ClientImpl::credentialsFetched);
    // Two callers at once share one device registration.
    m_client->requestClientCredentials();
    // Both calls happen before any reply arrives. They are served by one POST, and
    // credentialsFetched fires once.
    m_client->requestClientCredentials();
    QVERIFY(fetched.wait(20000));
    QCOMPARE(m_fake->requestCount("POST", QStringLiteral("/oauth/credentials")), 1);
    QCOMPARE(fetched.count(), 1);

    const FakeAccountRoutes::Form form = m_account->lastCredentialsForm();
    // Five fields are sent. Index 1 is "PC", index 2 is the SHA-1 of the trimmed machine id
    // (checked only when that file is readable), index 3 is the SHA-1 of the lowercased user name,
    // and index 4 is the host name, which is posted last as device_name.
    QCOMPARE(form.size(), 5);
    QCOMPARE(form.at(1).second, QStringLiteral("PC"));
    QFile machineId(QStringLiteral("/etc/machine-id"));
    if (machineId.open(QIODevice::ReadOnly))
        QCOMPARE(form.at(2).second, sha1(machineId.readAll().trimmed()));
    const passwd* entry = getpwuid(getuid());
    QVERIFY(entry);
    QCOMPARE(form.at(3).second, sha1(QString::fromLocal8Bit(entry->pw_name).toLower().toUtf8()));
    QCOMPARE(form.at(4).second, QSysInfo::machineHostName());
    const QByteArray body = m_fake->requests().constLast().body;
    QVERIFY(body.endsWith("&device_name=" + QUrl::toPercentEncoding(QSysInfo::machineHostName())));

    // The secret is kept, protected.
    const QString secret = m_client->clientSecret();
    QVERIFY(!secret.isEmpty());
    QCOMPARE(m_settings->value(QStringLiteral("client_id")).toString(), m_client->clientId());
    QVERIFY(!m_settings->value(QStringLiteral("client_secret")).toString().isEmpty());
    // The stored secret is not empty, yet it does not contain the plain secret. A new client
    // reading the same settings still gets back the plain value.
    QVERIFY(!m_settings->value(QStringLiteral("client_secret")).toString().contains(secret));
    QCOMPARE(newClient()->clientSecret(), secret);
}

void tst_AccountClient::heldCredentialsSendNothing()
{
    bootstrap();
    m_fake->clearRequests();
    QSignalSpy fetched(m_client.get(), &OAuth2ClientImpl::credentialsFetched);
    m_client->requestClientCredentials();
    // When credentials are already held, the signal fires synchronously inside the call and
    // nothing is sent.
    QCOMPARE(fetched.count(), 1); // at once, inside the call
    QVERIFY(m_fake->requests().isEmpty());
}

void tst_AccountClient::signedRequestWhileLoggedOutChangesNoState()
{
    m_fake->addApiRoute("GET", QStringLiteral("/me"),
        [](const FakeServer::SignedRequest&, const FakeServer::Respond& respond) {
            respond(FakeServer::json("{}"));
        });
    bootstrap();
    QSignalSpy states(m_client.get(), &OAuth2ClientImpl::loginStateChanged);
    // A signed API call made while logged out completes, but the login state neither changes nor
    // emits loginStateChanged.
    auto* reply = qobject_cast<vaj::network::AuthenticatedReply*>(m_client->get(QStringLiteral("/me")));
    QSignalSpy finished(reply, &vaj::network::AuthenticatedReply::finished);
    QVERIFY(finished.wait(20000));
    delete reply;
    QCOMPARE(m_client->loginState(), vaj::network::LoggedOut);
    QVERIFY(!m_client->isLoggedIn());
    QVERIFY(states.isEmpty());
}

void tst_AccountClient::login_data()
{
    // The columns are where the fake puts its anti-forgery token, the password to try, the status
    // the form page returns, the expected error text (empty for success), and how many password
    // forms should be posted.
    QTest::addColumn<FakeAccountRoutes::TokenIn>("tokenIn");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("formPageStatus");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("formPosts");
    QTest::newRow("token in a cookie")
        << FakeAccountRoutes::TokenIn::Cookie << password << 0 << QString() << 1;
    QTest::newRow("token only in a hidden field")
        << FakeAccountRoutes::TokenIn::Field << password << 0 << QString() << 1;
    QTest::newRow("token in both") << FakeAccountRoutes::TokenIn::Both << password << 0 << QString() << 1;
    QTest::newRow("wrong password") << FakeAccountRoutes::TokenIn::Both << QStringLiteral("wrong") << 0
                                    << QStringLiteral("Wrong e-mail or password") << 1;
    // When the form page fails, the error is its reason phrase and no password is posted.
    QTest::newRow("form page fails: no password posted")
        << FakeAccountRoutes::TokenIn::Both << password << 500 << QStringLiteral("Internal Server Error")
        << 0;
}

void tst_AccountClient::login()
{
    QFETCH(FakeAccountRoutes::TokenIn, tokenIn);
    QFETCH(QString, password);
    QFETCH(int, formPageStatus);
    QFETCH(QString, error);
    QFETCH(int, formPosts);
    // The fake's anti-forgery token holds "+", "/" and "=".
    QVERIFY(m_account->antiForgeryToken().contains(QLatin1Char('+')));
    FakeAccountRoutes::Policy policy;
    policy.tokenIn = tokenIn;
    policy.formPageStatus = formPageStatus;
    m_account->setPolicy(policy);
    QSignalSpy loggedIn(m_client.get(), &OAuth2ClientImpl::loggedIn);
    QSignalSpy loginError(m_client.get(), &OAuth2ClientImpl::loginError);
    QSignalSpy states(m_client.get(), &OAuth2ClientImpl::loginStateChanged);
    m_client->login(email, password);
    // Waits for either outcome, success or error.
    QTRY_VERIFY_WITH_TIMEOUT(!loggedIn.isEmpty() || !loginError.isEmpty(), 20000);
    QCOMPARE(m_account->formPosts(), formPosts);
    if (error.isEmpty()) {
        QVERIFY(loginError.isEmpty());
        QVERIFY(m_client->isLoggedIn());
        QCOMPARE(m_client->loginState(), vaj::network::LoggedIn);
        // A successful login changes the state exactly once.
        QCOMPARE(states.count(), 1);
        const QList<vaj::test::HttpRequest> requests = m_fake->requests();
        const auto post = std::find_if(requests.cbegin(), requests.cend(),
            [](const vaj::test::HttpRequest& r) { return r.method == "POST" && r.path() == "/login"; });
        QVERIFY(post != requests.cend());
        // The login form puts the percent-encoded identifier first, followed by the password
        // field.
        QVERIFY(post->body.startsWith("identifier=ana%2Btag%40example.org&password="));
    } else {
        QCOMPARE(loginError.count(), 1);
        QCOMPARE(loginError.at(0).at(0).toString(), error);
        QCOMPARE(m_client->loginState(), vaj::network::LoggedOut);
    }
}

void tst_AccountClient::registration_data()
{
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<QStringList>("emailErrors");
    QTest::addColumn<QString>("errorKey");
    QTest::addColumn<QString>("errorText");
    // The columns are the Location of the redirect, errors for the email field, and the key and
    // text expected in the failure map. A relative Location with a query is accepted. An absolute
    // one to another host fails under the "_server" key with the text "Found". Of two email
    // errors, the map holds the second.
    QTest::newRow("relative Location with a query")
        << QByteArray("/checkyouremails?sent=1") << QStringList() << QString() << QString();
    QTest::newRow("absolute Location fails")
        << QByteArray("https://elsewhere.example/checkyouremails") << QStringList()
        << QStringLiteral("_server") << QStringLiteral("Found");
    QTest::newRow("two errors for email: the second")
        << QByteArray() << QStringList { "first/error", "second/error" } << QStringLiteral("email")
        << QStringLiteral("second/error");
}

void tst_AccountClient::registration()
{
    QFETCH(QByteArray, location);
    QFETCH(QStringList, emailErrors);
    QFETCH(QString, errorKey);
    QFETCH(QString, errorText);
    FakeAccountRoutes::Policy policy;
    policy.registrationLocation = location;
    m_account->setPolicy(policy);
    for (const QString& error : emailErrors)
        m_account->addRegistrationError(QStringLiteral("email"), error);
    vaj::network::RegistrationRequest* request = m_client->createRegistrationRequest();
    request->setEmail(QStringLiteral("new+user@example.org"));
    request->setPassword(password);
    request->setFirstName(QStringLiteral("Ana"));
    request->setLastName(QStringLiteral("Lima Souza"));
    request->setCountry(QStringLiteral("BR"));
    QCOMPARE(request->country(), QStringLiteral("BR"));
    QSignalSpy finished(request->asQObject(), SIGNAL(finished(QString)));
    QSignalSpy failed(request->asQObject(), SIGNAL(failed(QVariantMap)));
    QSignalSpy states(m_client.get(), &OAuth2ClientImpl::loginStateChanged);
    request->submit();
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty() || !failed.isEmpty(), 20000);
    const QByteArray body = m_fake->requests().constLast().body;
    // The encoded email sits between other fields, and the form always ends by declining the
    // newsletter and accepting the terms.
    QVERIFY(body.contains("&email=new%2Buser%40example.org&"));
    QVERIFY(body.endsWith("&send-newsletter=no&accept-terms=yes"));
    if (errorKey.isEmpty()) {
        QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("new+user@example.org"));
        // Success moves the client to PendingActivation with one state change and remembers the
        // email awaiting activation.
        QCOMPARE(m_client->loginState(), vaj::network::PendingActivation);
        QCOMPARE(states.count(), 1);
        // pendingActivation holds the address that was registered.
        QCOMPARE(m_client->pendingActivation(), QStringLiteral("new+user@example.org"));
    } else {
        const QVariantMap errors = failed.at(0).at(0).toMap();
        QCOMPARE(errors.value(errorKey).toString(), errorText);
        QCOMPARE(m_client->loginState(), vaj::network::LoggedOut);
    }
}

void tst_AccountClient::credentialsFetchDuringRegistrationPostsNothingMore()
{
    bootstrap();
    vaj::network::RegistrationRequest* request = m_client->createRegistrationRequest();
    request->setEmail(QStringLiteral("b@example.org"));
    request->setPassword(password);
    request->setFirstName(QStringLiteral("B"));
    request->setLastName(QStringLiteral("C"));
    request->setCountry(QStringLiteral("PT"));
    QSignalSpy finished(request->asQObject(), SIGNAL(finished(QString)));
    request->submit();
    // Another caller's credentials fetch while the form is on its way.
    m_client->requestClientCredentials();
    QVERIFY(finished.wait(20000));
    m_client->requestClientCredentials();
    // Lets anything queued by the second request run before the requests are counted.
    QCoreApplication::processEvents();
    QCOMPARE(m_fake->requestCount("GET", QStringLiteral("/register")), 1);
    QCOMPARE(m_account->formPosts(), 1);
}

void tst_AccountClient::activationLogsIn()
{
    vaj::network::RegistrationRequest* request = m_client->createRegistrationRequest();
    request->setEmail(QStringLiteral("d@example.org"));
    request->setPassword(password);
    request->setFirstName(QStringLiteral("D"));
    request->setLastName(QStringLiteral("E"));
    request->setCountry(QStringLiteral("DE"));
    QSignalSpy finished(request->asQObject(), SIGNAL(finished(QString)));
    request->submit();
    QVERIFY(finished.wait(20000));
    QCOMPARE(m_client->loginState(), vaj::network::PendingActivation);

    // Not activated yet: the grant is refused and the client still waits.
    QSignalSpy tokenError(m_client.get(), &OAuth2ClientImpl::accessTokenError);
    QSignalSpy loginError(m_client.get(), &OAuth2ClientImpl::loginError);
    // In PendingActivation, calling login with empty arguments tries the grant for the pending
    // account. The refusal is taken here so that cleanup does not fail on it.
    m_client->login(QString(), QString());
    QVERIFY(tokenError.wait(20000));
    QCOMPARE(m_fake->takeRefusals().size(), 1);
    QCOMPARE(m_client->loginState(), vaj::network::PendingActivation);
    // The user who asked hears it, by a message id of the account pages.
    QCOMPARE(loginError.size(), 1);
    // The user hears of the refusal through loginError, with a message id.
    QCOMPARE(loginError.at(0).at(0).toString(), QStringLiteral("AccountNotActivated"));
    // The refusal drops tokens only: a new start still knows the device and the pending account.
    {
        // A new client on the same settings keeps the device id and the pending account. On
        // construction it tries the grant itself, without a login call, and is refused again.
        const auto restarted = newClient();
        QCOMPARE(restarted->pendingActivation(), QStringLiteral("d@example.org"));
        QCOMPARE(restarted->clientId(), m_client->clientId());
        QCOMPARE(restarted->loginState(), vaj::network::PendingActivation);
        // It asks at once whether the account is active by now; not yet.
        QSignalSpy restartedError(restarted.get(), &OAuth2ClientImpl::accessTokenError);
        QVERIFY(restartedError.wait(20000));
        QCOMPARE(m_fake->takeRefusals().size(), 1);
    }

    m_account->activateAccount(QStringLiteral("d@example.org"));
    QSignalSpy states(m_client.get(), &OAuth2ClientImpl::loginStateChanged);
    m_client->login(QString(), QString());
    // Once the account is activated, the same empty-argument login succeeds and changes the state.
    QVERIFY(states.wait(20000));
    QCOMPARE(m_client->loginState(), vaj::network::LoggedIn);
    // Answered once: a later token failure is not taken for this login's.
    Q_EMIT m_client->accessTokenError(QStringLiteral("later"));
    QCOMPARE(loginError.size(), 1);
    QVERIFY(m_client->isLoggedIn());
    QVERIFY(m_client->pendingActivation().isEmpty());
    // The login after activation went through the grant, never through the login form page.
    QCOMPARE(m_fake->requestCount("GET", QStringLiteral("/login")), 0);
}

void tst_AccountClient::unreachableServerIsSaid()
{
    // Nothing listens on port 1: the log names the network's error and the status, the user
    // is told (by a message id) that the server could not be reached.
    m_client->setOauthServer(QStringLiteral("https://127.0.0.1:1"));
    QSignalSpy failure(m_client.get(), &OAuth2ClientImpl::credentialsFailure);
    m_client->requestClientCredentials();
    QVERIFY(failure.wait(20000));
    QCOMPARE(failure.at(0).at(0).toString(), QStringLiteral("AccountServerUnreachable"));
    const QString log = m_log->lines().join(QLatin1Char('\n'));
    QVERIFY2(log.contains(QLatin1String("Client credentials request failed (1): Connection refused (network "
                                        "error 1, HTTP status 0)")),
        qPrintable(log));
}

void tst_AccountClient::logoutKeepsOnlyServers()
{
    QSignalSpy loggedIn(m_client.get(), &OAuth2ClientImpl::loggedIn);
    m_client->login(email, password);
    QVERIFY(loggedIn.wait(20000));
    QStringList order;
    connect(m_client.get(), &OAuth2ClientImpl::loginStateChanged, this,
        [&order](LoginState state) { order << QStringLiteral("state %1").arg(int(state)); });
    connect(m_client.get(), &OAuth2ClientImpl::loggedOut, this,
        [&order] { order << QStringLiteral("loggedOut"); });
    m_client->logout();
    QCOMPARE(order, QStringList({ QStringLiteral("state 0"), QStringLiteral("loggedOut") }));
    QVERIFY(!m_client->isLoggedIn());
    // Logout clears the client id as well as the tokens. Only the two server keys stay on disk,
    // and a new client still reads the server from them.
    QVERIFY(m_client->clientId().isEmpty());
    QSettings onDisk(m_settings->fileName(), QSettings::IniFormat);
    QStringList keys = onDisk.allKeys();
    keys.sort();
    QCOMPARE(keys, QStringList({ QStringLiteral("apiServer"), QStringLiteral("oauthServer") }));
    QCOMPARE(newClient()->oauthServer(), m_fake->origin());
}

void tst_AccountClient::manageAccountUrlCarriesTokenUnchanged()
{
    bootstrap();
    QSignalSpy ready(m_client.get(), &OAuth2ClientImpl::manageAccountOnlineUrlReady);
    m_client->requestManageAccountOnlineUrl();
    QVERIFY(ready.wait(20000));
    const QUrl url = ready.at(0).at(0).toUrl();
    const QString token = m_account->lastLoginToken();
    // The token holds "&" and "+", so it must be encoded in the URL and decode back to exactly the
    // same text. The URL is /integration on the fake origin, with login-token as its only query
    // item.
    QVERIFY(token.contains(QLatin1Char('&')) && token.contains(QLatin1Char('+')));
    QCOMPARE(url.adjusted(QUrl::RemoveQuery).toString(), m_fake->origin() + QStringLiteral("/integration"));
    QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("login-token"), QUrl::FullyDecoded), token);
    QCOMPARE(QUrlQuery(url).queryItems().size(), 1);
}

void tst_AccountClient::pushConfigGoesToAccountServer()
{
    // Before the device has credentials, no request is made and a null reply is returned.
    QVERIFY(!m_client->requestPubNubConfig());
    bootstrap();
    FakeAccountRoutes::Policy policy;
    // The fake answers busy with Retry-After 7, and the reply exposes that header after its error
    // signal.
    policy.pushConfigRetryAfter = 7;
    m_account->setPolicy(policy);
    std::unique_ptr<vaj::network::JsonNetworkReply> busy(m_client->requestPubNubConfig());
    QSignalSpy busyError(busy->asQObject(), SIGNAL(error(QString, int)));
    QVERIFY(busyError.wait(20000));
    QCOMPARE(busy->rawHeader("Retry-After"), QByteArray("7"));

    // With the default policy, the finished document carries the fake's sub-key.
    m_account->setPolicy({});
    std::unique_ptr<vaj::network::JsonNetworkReply> reply(m_client->requestPubNubConfig());
    QSignalSpy finished(reply->asQObject(), SIGNAL(finished(int, QJsonDocument)));
    QVERIFY(finished.wait(20000));
    const QJsonObject config = finished.at(0).at(1).value<QJsonDocument>().object();
    QCOMPARE(
        config.value(QStringLiteral("sub-key")).toString(), QString::fromLatin1(m_account->pushSubKey()));
}

void tst_AccountClient::pushConfigChecksTheClientBehindAnyProxy()
{
    bootstrap();
    // A proxy in front of the server answers with its own page, whatever the client.
    FakeAccountRoutes::Policy proxied;
    proxied.pushConfigRetryAfter = 9;
    // The proxied answer is an HTML page with status 503. It maps to ServiceUnavailableError and
    // keeps its Retry-After of 9.
    proxied.pushConfigHtml = true;
    m_account->setPolicy(proxied);
    std::unique_ptr<vaj::network::JsonNetworkReply> busy(m_client->requestPubNubConfig());
    QSignalSpy busyError(busy->asQObject(), SIGNAL(error(QString, int)));
    QVERIFY(busyError.wait(20000));
    QCOMPARE(busyError.at(0).at(1).toInt(), int(QNetworkReply::ServiceUnavailableError));
    QCOMPARE(busy->httpStatus(), 503);
    QCOMPARE(busy->rawHeader("Retry-After"), QByteArray("9"));

    // The server itself takes only a known client with its own secret.
    m_account->setPolicy({});
    // Adding one character to the secret makes the server answer 401. That refusal is taken, so
    // cleanup does not fail on it.
    m_client->setClientSecret(m_client->clientSecret() + QStringLiteral("x"));
    std::unique_ptr<vaj::network::JsonNetworkReply> refused(m_client->requestPubNubConfig());
    QSignalSpy refusedError(refused->asQObject(), SIGNAL(error(QString, int)));
    QVERIFY(refusedError.wait(20000));
    QCOMPARE(refused->httpStatus(), 401);
    const QStringList refusals = m_fake->takeRefusals();
    QCOMPARE(refusals.size(), 1);
    QVERIFY2(
        refusals.first().startsWith(QLatin1String("401 GET /config/pubnub")), qPrintable(refusals.first()));
}

void tst_AccountClient::namesFromGecos_data()
{
    QTest::addColumn<QString>("gecos");
    // Names come from the first comma-separated field, split at the first space. The rest is kept
    // as it is, so "Anna  Berg" gives " Berg" as the last name. An empty first field yields no
    // entries.
    QTest::addColumn<QStringList>("expected"); // first and last name; empty for no entries
    QTest::newRow("full name before room and phones")
        << "Anna Maria Berg,Room 4,," << QStringList { QStringLiteral("Anna"), QStringLiteral("Maria Berg") };
    QTest::newRow("one word") << "Berg" << QStringList { QStringLiteral("Berg"), QString() };
    QTest::newRow("double space kept")
        << "Anna  Berg" << QStringList { QStringLiteral("Anna"), QStringLiteral(" Berg") };
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("only other fields") << ",Room 4,," << QStringList();
}

void tst_AccountClient::namesFromGecos()
{
    QFETCH(QString, gecos);
    QFETCH(QStringList, expected);
    // namesFromGecos is static and needs no client.
    const QVariantHash names = OAuth2ClientImpl::namesFromGecos(gecos);
    if (expected.isEmpty()) {
        QVERIFY(names.isEmpty());
        return;
    }
    QCOMPARE(names.size(), 2);
    QCOMPARE(names.value(QStringLiteral("first-name")).toString(), expected.at(0));
    QCOMPARE(names.value(QStringLiteral("last-name")).toString(), expected.at(1));
}

QTEST_MAIN(tst_AccountClient)
#include "tst_accountclient.moc"
