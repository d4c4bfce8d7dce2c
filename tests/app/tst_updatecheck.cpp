// The update check against a fake update server on loopback (https, test CA).

#include "tests/support/fakeserver/fakeserver.h"
#include "vaj/app/updatecheck.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

using vaj::internal::UpdateCheck;
using Outcome = vaj::internal::UpdateCheck::Outcome;

namespace {

// What the user was asked and what was opened during one check.
struct Seen
{
    // Each version passed to `askToDownload`, in order.
    QStringList asked;
    // How many times the user was told the installed version is current.
    int toldUpToDate = 0;
    // How many times the user was told the check got no usable answer.
    int toldNoAnswer = 0;
    // Each download address that was opened.
    QList<QUrl> opened;
};

// Each prompt writes into `*seen`, which must outlive the check that holds these prompts.
// `answerYes` decides the reply to the download question, and opening a link always reports
// success.
vaj::internal::UpdatePrompts recordingPrompts(Seen* seen, bool answerYes)
{
    vaj::internal::UpdatePrompts prompts;
    prompts.askToDownload = [=](const QString& latest) {
        seen->asked << latest;
        return answerYes;
    };
    prompts.tellUpToDate = [=] { ++seen->toldUpToDate; };
    prompts.tellNoAnswer = [=] { ++seen->toldNoAnswer; };
    prompts.openDownload = [=](const QUrl& url) {
        seen->opened << url;
        return true;
    };
    return prompts;
}

// Runs one check and waits up to 15 s for `finished`. On a timeout it returns `Outcome(-1)`, so
// the caller's comparison fails visibly instead of reading a missing signal. Otherwise it returns
// the outcome carried by the first emission.
Outcome runCheck(UpdateCheck& check, const QString& currentVersion, bool alwaysFeedback)
{
    QSignalSpy finished(&check, &UpdateCheck::finished);
    check.start(currentVersion, alwaysFeedback);
    if (!finished.wait(15000))
        return Outcome(-1);
    return finished.first().first().value<Outcome>();
}

} // namespace

class tst_UpdateCheck : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void versions_data();
    void versions();
    void check_data();
    void check();
    void untrustedServerIsNotAsked();
    void unreachableServerIsTold_data();
    void unreachableServerIsTold();
    void plainHttpServerIsRefused();

private:
    // Serves the update information of the running test.
    void serve(int status, const QByteArray& body);

    vaj::test::TestCertificates m_certificates;
    std::unique_ptr<vaj::test::FakeServer> m_server;
};

void tst_UpdateCheck::initTestCase()
{
    QVERIFY2(m_certificates.isValid(), "could not make the test certificates with openssl");
}

// Runs after each test function and each data row. The server must not have refused any request,
// and it is discarded so the next row starts with a fresh server.
void tst_UpdateCheck::cleanup()
{
    if (!m_server)
        return;
    QByteArray message;
    QVERIFY2(m_server->expectNoRefusals(&message), message.constData());
    m_server.reset();
}

// The server's origin is known only once it listens, so the `<origin>` placeholder in the body is
// replaced here. For example, a download URL of `<origin>/x` becomes the server's own address
// followed by `/x`.
void tst_UpdateCheck::serve(int status, const QByteArray& body)
{
    m_server = std::make_unique<vaj::test::FakeServer>(m_certificates);
    QVERIFY(m_server->isListening());
    const QByteArray served = QByteArray(body).replace("<origin>", m_server->origin().toUtf8());
    m_server->addRoute("GET", QStringLiteral("/update-info.json"),
        [status, served](const vaj::test::HttpRequest&, const vaj::test::FakeServer::Respond& respond) {
            respond(vaj::test::FakeServer::json(served, status));
        });
}

void tst_UpdateCheck::versions_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("latest");
    QTest::addColumn<bool>("newer");
    QTest::newRow("numeric, not by characters") << "1.9.0"
                                                << "1.10.0" << true;
    QTest::newRow("build remark ignored") << "1.0.0.0 rc1"
                                          << "1.0.0" << false;
    QTest::newRow("patch") << "1.0.0.0 rc1"
                           << "1.0.1" << true;
    QTest::newRow("major wins over minor") << "2.0.0"
                                           << "1.99.99" << false;
    QTest::newRow("older") << "1.2.3"
                           << "1.2.2" << false;
    QTest::newRow("latest not a version") << "1.0.0"
                                          << "v2.0.0" << false;
    QTest::newRow("current not a version") << ""
                                           << "0.0.1" << true;
    QTest::newRow("two numbers only") << "1.0.0"
                                      << "2.0" << false;
}

void tst_UpdateCheck::versions()
{
    QFETCH(QString, current);
    QFETCH(QString, latest);
    QFETCH(bool, newer);
    QCOMPARE(vaj::internal::isNewerVersion(current, latest), newer);
}

void tst_UpdateCheck::check_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("alwaysFeedback");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<int>("toldUpToDate");
    QTest::addColumn<QString>("opened"); // "<origin>" stands for the fake server's own origin

    const QByteArray newer = R"({"latestVersion": "1.2.0", "downloadUrl": "<origin>/vaj-1.2.0.deb"})";
    QTest::newRow("newer, yes") << newer << 200 << false << true << Outcome::Opened << QStringList { "1.2.0" }
                                << 0 << "<origin>/vaj-1.2.0.deb";
    QTest::newRow("newer, no") << newer << 200 << true << false << Outcome::Declined
                               << QStringList { "1.2.0" } << 0 << "";
    const QByteArray equal = R"({"latestVersion": "1.1.0", "downloadUrl": "<origin>/x"})";
    QTest::newRow("equal, feedback") << equal << 200 << true << true << Outcome::UpToDate << QStringList {}
                                     << 1 << "";
    QTest::newRow("equal, silent") << equal << 200 << false << true << Outcome::UpToDate << QStringList {}
                                   << 0 << "";
    // Truncated JSON counts as no answer, even though it mentions a high version.
    QTest::newRow("malformed") << QByteArray(R"({"latestVersion": "9.0.0",)") << 200 << true << true
                               << Outcome::NoAnswer << QStringList {} << 0 << "";
    // A reply without a version is treated as up to date, not as a failure.
    QTest::newRow("no version, feedback") << QByteArray(R"({"downloadUrl": "<origin>/x"})") << 200 << true
                                          << true << Outcome::UpToDate << QStringList {} << 1 << "";
    QTest::newRow("HTTP error") << newer << 404 << true << true << Outcome::NoAnswer << QStringList {} << 0
                                << "";
    QTest::newRow("HTTP error, silent")
        << newer << 500 << false << true << Outcome::NoAnswer << QStringList {} << 0 << "";
    // For these three links the user is still asked first. Only the download address is refused
    // afterwards, because it is on another host, uses plain http, or is a local file.
    QTest::newRow("link to another host")
        << QByteArray(R"({"latestVersion": "2.0.0", "downloadUrl": "https://elsewhere.example/vaj.deb"})")
        << 200 << false << true << Outcome::LinkRefused << QStringList { "2.0.0" } << 0 << "";
    QTest::newRow("plain http link") << QByteArray(
        R"({"latestVersion": "2.0.0", "downloadUrl": "http://localhost/vaj.deb"})")
                                     << 200 << false << true << Outcome::LinkRefused
                                     << QStringList { "2.0.0" } << 0 << "";
    QTest::newRow("file link") << QByteArray(R"({"latestVersion": "2.0.0", "downloadUrl": "file:///bin/sh"})")
                               << 200 << false << true << Outcome::LinkRefused << QStringList { "2.0.0" } << 0
                               << "";
}

void tst_UpdateCheck::check()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(bool, alwaysFeedback);
    QFETCH(bool, answerYes);
    QFETCH(Outcome, outcome);
    QFETCH(QStringList, asked);
    QFETCH(int, toldUpToDate);
    QFETCH(QString, opened);

    serve(status, body);
    const vaj::test::FakeServer& server = *m_server;
    vaj::internal::UpdateServer address;
    address.address = QUrl(server.origin());
    // Trusts the test CA, so the fake server's certificate is accepted.
    address.ssl = m_certificates.clientConfiguration();
    address.userAgent = QStringLiteral("vaj/1.1.0.0 (test)");
    Seen seen;
    UpdateCheck check(address, recordingPrompts(&seen, answerYes));
    QCOMPARE(runCheck(check, QStringLiteral("1.1.0.0 build 7"), alwaysFeedback), outcome);

    // Exactly one request is expected, with the request line and the User-Agent header taken from
    // the server settings.
    QCOMPARE(server.requests().size(), 1);
    const QByteArray head = server.requests().first().head;
    QVERIFY2(head.startsWith("GET /update-info.json HTTP/1.1\r\n"), head.constData());
    QVERIFY2(head.contains("\r\nUser-Agent: vaj/1.1.0.0 (test)"), head.constData());
    QCOMPARE(seen.asked, asked);
    QCOMPARE(seen.toldUpToDate, toldUpToDate);
    // A failed check is told exactly when the user asked for feedback.
    QCOMPARE(seen.toldNoAnswer, outcome == Outcome::NoAnswer && alwaysFeedback ? 1 : 0);
    const QList<QUrl> expectedOpened = opened.isEmpty()
        ? QList<QUrl> {}
        : QList<QUrl> { QUrl(QString(opened).replace("<origin>", server.origin())) };
    QCOMPARE(seen.opened, expectedOpened);
}

// No SSL configuration is given, so only the system's authorities are used.
void tst_UpdateCheck::untrustedServerIsNotAsked()
{
    // The system's authorities do not know the test CA: the check must not believe the answer.
    serve(200, R"({"latestVersion": "9.0.0", "downloadUrl": "x"})");
    const vaj::test::FakeServer& server = *m_server;
    vaj::internal::UpdateServer address;
    address.address = QUrl(server.origin());
    Seen seen;
    UpdateCheck check(address, recordingPrompts(&seen, true));
    QCOMPARE(runCheck(check, QStringLiteral("1.0.0"), true), Outcome::NoAnswer);
    QVERIFY(seen.asked.isEmpty());
    QCOMPARE(seen.toldUpToDate, 0);
    QCOMPARE(seen.toldNoAnswer, 1);
}

void tst_UpdateCheck::unreachableServerIsTold_data()
{
    QTest::addColumn<bool>("alwaysFeedback");
    QTest::newRow("asked for") << true;
    QTest::newRow("at start") << false;
}

void tst_UpdateCheck::unreachableServerIsTold()
{
    QFETCH(bool, alwaysFeedback);
    // A port nobody listens on: the connection is refused.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    vaj::internal::UpdateServer address;
    address.address = QUrl(QStringLiteral("https://127.0.0.1:%1").arg(port));
    address.ssl = m_certificates.clientConfiguration();
    Seen seen;
    UpdateCheck check(address, recordingPrompts(&seen, true));
    QCOMPARE(runCheck(check, QStringLiteral("1.0.0"), alwaysFeedback), Outcome::NoAnswer);
    // The user hears about the failure only when feedback was asked for. The silent start-up check
    // says nothing.
    QCOMPARE(seen.toldNoAnswer, alwaysFeedback ? 1 : 0);
    QCOMPARE(seen.toldUpToDate, 0);
}

// The http address is refused with a warning. The check still ends as `NoAnswer`, and the user is
// told once because feedback was asked for.
void tst_UpdateCheck::plainHttpServerIsRefused()
{
    vaj::internal::UpdateServer address;
    address.address = QUrl(QStringLiteral("http://127.0.0.1:9"));
    Seen seen;
    UpdateCheck check(address, recordingPrompts(&seen, true));
    QTest::ignoreMessage(QtWarningMsg, "Update check needs an https server, not http://127.0.0.1:9");
    QCOMPARE(runCheck(check, QStringLiteral("1.0.0"), true), Outcome::NoAnswer);
    QCOMPARE(seen.toldUpToDate, 0);
    QCOMPARE(seen.toldNoAnswer, 1);
}

QTEST_GUILESS_MAIN(tst_UpdateCheck)
#include "tst_updatecheck.moc"
