/*
 * Drives the registration and login forms against a loopback fake account server through the real
 * OAuth2 client, and checks what each form shows once the server has answered. initTestCase
 * installs the test certificates as the default TLS configuration and loads the English catalogue
 * once for the whole run. init then builds a fresh fake server seeded with one existing account,
 * writes a temporary settings file whose oauthServer and apiServer both point at it, and creates
 * the client from those settings and a recording logger. cleanup destroys the client before asking
 * the server for unexpected refusals and searching the log for the password. Replies arrive
 * asynchronously, so every wait has a 30 second ceiling.
 */
#include "plugins/vaj.network.oauth/oauth2clientimpl.h"
#include "plugins/vaj.network.sync/countrieslistmodel.h"
#include "plugins/vaj.network.sync/createaccountwidget.h"
#include "plugins/vaj.network.sync/loginwidget.h"
#include "tests/support/fakeserver/accountroutes.h"
#include "tests/support/fakeserver/fakeserver.h"
#include "tests/support/recordinglogger.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

using vaj::network::sync::ui::CreateAccountWidget;
using vaj::network::sync::ui::LoginWidget;
using vaj::test::FakeAccountRoutes;
using vaj::test::FakeServer;

namespace {
// Seeded in init as an existing account, so registering this address must be refused, while
// logging in with it and the password below must succeed.
const QString takenEmail = QStringLiteral("ada@example.org");
// Shared by the seeded account and every form fill; cleanup searches the whole log for this exact
// text.
const QString password = QStringLiteral("s3cret-Passw0rd");
} // namespace

// The forms with the real account client against the fake account server.
class tst_AccountFormsServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void registrationWithATakenAddress();
    void registrationAccepted();
    void loginReachesTheClient();

private:
    void fillRegistration(CreateAccountWidget* form, const QString& email);

    // Checked in initTestCase; it supplies both the default client TLS configuration and each fake
    // server built in init.
    vaj::test::TestCertificates m_certificates;
    QTranslator m_catalogue;
    std::unique_ptr<FakeServer> m_fake;
    // Allocated in init with the fake server passed to its constructor; this class never deletes
    // it.
    FakeAccountRoutes* m_account = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
    QSharedPointer<test::RecordingLogger> m_log;
    std::unique_ptr<vaj::OAuth2ClientImpl> m_client;
};

void tst_AccountFormsServer::initTestCase()
{
    QVERIFY(m_certificates.isValid());
    // Set before any client is built, so connections that use the default configuration trust the
    // fake server's certificate.
    QSslConfiguration::setDefaultConfiguration(m_certificates.clientConfiguration());
    QVERIFY(m_catalogue.load(QStringLiteral(":/vaj.network.sync/plugin_en.qm")));
    // With the catalogue installed, the label texts compared below are the English catalogue
    // strings.
    QCoreApplication::installTranslator(&m_catalogue);
}

void tst_AccountFormsServer::init()
{
    m_fake = std::make_unique<FakeServer>(m_certificates);
    QVERIFY(m_fake->isListening());
    // Seeding happens on every init, so takenEmail is a registered address in each test.
    m_account = new FakeAccountRoutes(m_fake.get());
    m_account->addAccount(takenEmail, password);
    m_dir = std::make_unique<QTemporaryDir>();
    QSharedPointer<QSettings> settings(
        new QSettings(m_dir->filePath(QStringLiteral("vaj.network.oauth.ini")), QSettings::IniFormat));
    // Both keys name the same origin, so the client's sign-in calls and API calls reach the one
    // fake server.
    settings->setValue(QStringLiteral("oauthServer"), m_fake->origin());
    settings->setValue(QStringLiteral("apiServer"), m_fake->origin());
    m_log.reset(new test::RecordingLogger);
    // The client is built last, after the settings it reads have been written.
    m_client = std::make_unique<vaj::OAuth2ClientImpl>(settings, m_log);
}

void tst_AccountFormsServer::cleanup()
{
    // The client is reset first, so the refusal and log checks below run only after it has been
    // destroyed.
    m_client.reset();
    QByteArray message;
    // When expectNoRefusals returns false it fills message with the server's explanation, which
    // QVERIFY2 reports as the failure text.
    QVERIFY2(m_fake->expectNoRefusals(&message), message.constData());
    // The log lines are joined into one string, so the password must not appear in any line.
    QVERIFY(!m_log->lines().join(QLatin1Char('\n')).contains(password));
}

void tst_AccountFormsServer::fillRegistration(CreateAccountWidget* form, const QString& email)
{
    auto* country = form->findChild<QComboBox*>(QStringLiteral("country"));
    // The country combo is filled asynchronously from the server's registration page; 3 is the
    // number of countries the fake lists, and only after they arrive is index 1 (the second row)
    // chosen.
    QTRY_COMPARE_WITH_TIMEOUT(country->count(), 3, 30000);
    country->setCurrentIndex(1);
    form->findChild<QLineEdit*>(QStringLiteral("email"))->setText(email);
    form->findChild<QLineEdit*>(QStringLiteral("password"))->setText(password);
    form->findChild<QLineEdit*>(QStringLiteral("firstname"))->setText(QStringLiteral("Ada"));
    form->findChild<QLineEdit*>(QStringLiteral("lastname"))->setText(QStringLiteral("King"));
}

void tst_AccountFormsServer::registrationWithATakenAddress()
{
    CreateAccountWidget form(m_client.get());
    fillRegistration(&form, takenEmail);
    auto* country = form.findChild<QComboBox*>(QStringLiteral("country"));
    QStringList countries;
    for (int row = 0; row < country->count(); ++row)
        countries << country->itemText(row);
    // The names arrive in the order of the fake server's page.
    QCOMPARE(countries, (QStringList { "Austria", "Germany", "Switzerland" }));

    // processing(bool) fires once when the request starts and once when it ends, so a count of 2
    // means the request has finished.
    QSignalSpy processing(&form, SIGNAL(processing(bool)));
    form.createAccount();
    QTRY_COMPARE_WITH_TIMEOUT(processing.size(), 2, 30000);
    auto* emailError = form.findChild<QLabel*>(QStringLiteral("emailError"));
    // The server's refusal lands on the label under the email field, while the general errors
    // label stays hidden.
    QVERIFY(!emailError->isHidden());
    QCOMPARE(emailError->text(), QStringLiteral("Email address already in use"));
    QVERIFY(form.findChild<QLabel*>(QStringLiteral("errors"))->isHidden());
    // A refused registration leaves the client logged out.
    QCOMPARE(m_client->loginState(), vaj::network::LoggedOut);
}

void tst_AccountFormsServer::registrationAccepted()
{
    CreateAccountWidget form(m_client.get());
    fillRegistration(&form, QStringLiteral("grace@example.org"));
    QSignalSpy finished(&form, SIGNAL(finished(QString)));
    form.createAccount();
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("grace@example.org"));
    // A successful registration leaves the client waiting for activation, not logged in.
    QCOMPARE(m_client->loginState(), vaj::network::PendingActivation);
    QVERIFY(form.findChild<QLineEdit*>(QStringLiteral("password"))->text().isEmpty());
}

void tst_AccountFormsServer::loginReachesTheClient()
{
    LoginWidget form(m_client.get());
    auto* email = form.findChild<QLineEdit*>(QStringLiteral("email"));
    auto* passwordField = form.findChild<QLineEdit*>(QStringLiteral("password"));
    auto* error = form.findChild<QLabel*>(QStringLiteral("error"));
    QSignalSpy processing(&form, SIGNAL(processing(bool)));
    email->setText(takenEmail);
    passwordField->setText(QStringLiteral("wrong"));
    form.login();
    // Two processing signals mean the wrong-password attempt has ended; the error is shown and the
    // password field is enabled again for a retry.
    QTRY_COMPARE_WITH_TIMEOUT(processing.size(), 2, 30000);
    QVERIFY(!error->isHidden());
    QVERIFY(!error->text().isEmpty());
    QVERIFY(passwordField->isEnabled());

    // The spy is created only now, so the failed attempt cannot count as finished.
    QSignalSpy finished(&form, SIGNAL(finished()));
    passwordField->setText(password);
    form.login();
    QVERIFY(finished.wait(30000));
    QVERIFY(m_client->isLoggedIn());
    // After a successful login the form clears the password and hides the earlier error.
    QVERIFY(passwordField->text().isEmpty());
    QVERIFY(error->isHidden());
}

QTEST_MAIN(tst_AccountFormsServer)
#include "tst_accountforms_server.moc"
