/*
 * Tests the sync plug-in's login and registration forms against a fake account client. Each test
 * builds a form on the fake, then plays the user's input or the client's signals and the requests'
 * signals. It finds the form's widgets by object name and checks their enabled state, their error
 * labels and "error" style class, and the processing and finished signals. Catalogue installs one
 * language's translations for the rows that compare translated texts. child ends the whole run
 * when a named widget is missing, so a renamed widget fails loudly instead of being dereferenced
 * as null.
 */
#include "plugins/vaj.network.sync/createaccountwidget.h"
#include "plugins/vaj.network.sync/loginwidget.h"
#include "plugins/vaj.network.sync/syncformsimpl.h"
#include "tests/accountui/fakeaccountclient.h"
#include "tests/support/ui/fakeplugincontext.h"
#include "vaj/core/services.h"

#include <QCheckBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QTranslator>
#include <QtTest>

using vaj::network::sync::ui::CreateAccountForm;
using vaj::network::sync::ui::CreateAccountWidget;
using vaj::network::sync::ui::LoginForm;
using vaj::network::sync::ui::LoginWidget;

namespace {

// The sync plug-in's catalogue of one language, installed while it lives.
class Catalogue
{
public:
    // The catalogue is loaded from the plug-in's resources by language code, for example "de"
    // gives ":/vaj.network.sync/plugin_de.qm".
    explicit Catalogue(const QString& language)
    {
        QVERIFY(m_translator.load(QStringLiteral(":/vaj.network.sync/plugin_%1.qm").arg(language)));
        QCoreApplication::installTranslator(&m_translator);
    }
    // Removing the translator when the object goes out of scope keeps one data row's catalogue
    // from answering for the next row's texts.
    ~Catalogue() { QCoreApplication::removeTranslator(&m_translator); }

private:
    // Installation keeps only a pointer to the translator, so it lives as a member for as long as
    // it stays installed.
    QTranslator m_translator;
};

// findChild searches all descendants by object name, not only direct children; qFatal aborts the
// process rather than failing one test.
template <class T> T* child(QWidget* form, const char* name)
{
    auto* widget = form->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

// The "class" dynamic property holds space-separated style class names, which is why callers split
// on spaces before looking for "error".
QString styleClass(QWidget* widget)
{
    return widget->property("class").toString();
}

} // namespace

class tst_SyncForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formsByType();
    // Each _data slot fills the rows that QtTest feeds, one run per row, to the slot of the same
    // name without the suffix.
    void failureMapShowsErrorsInPlace_data();
    void failureMapShowsErrorsInPlace();
    void serverTextsStayPlainText();
    void returnStartsLoginOnlyWithBothFields_data();
    void returnStartsLoginOnlyWithBothFields();
    void loginFollowsTheClient();
    void registrationSendsTheFormAndForgetsThePassword();
    void registrationDefaults();
    void formWithoutClientCallsNothing();
};

// Type 0 gives the registration form and type 1 the login form, each parented to the given widget;
// type 2 gives none.
void tst_SyncForms::formsByType()
{
    auto context = QSharedPointer<test::FakePluginContext>::create(QStringLiteral("vaj.network.sync"));
    vaj::network::sync::ui::SyncFormsImpl forms(context);
    QWidget host;
    QVERIFY(!forms.createForm(2, &host));
    // No client registered yet: the forms come without one.
    QWidget* login = forms.createForm(1, &host);
    QVERIFY(qobject_cast<LoginForm*>(login));
    QCOMPARE(login->parentWidget(), &host);
    QVERIFY(!child<QLineEdit>(login, "email")->isEnabled());

    test::FakeAccountClient client;
    // A form made after the fake is registered as the OAuth2Client service on the shared context
    // picks it up, so its createAccount reaches the client.
    vaj::core::registerService<vaj::network::OAuth2Client>(*context, &client);
    QWidget* registration = forms.createForm(0, &host);
    QVERIFY(qobject_cast<CreateAccountForm*>(registration));
    QVERIFY(child<QLineEdit>(registration, "email")->isEnabled());
    qobject_cast<CreateAccountForm*>(registration)->createAccount();
    QCOMPARE(client.requests.size(), 1);
}

void tst_SyncForms::failureMapShowsErrorsInPlace_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QVariantMap>("failures");
    QTest::addColumn<QString>("markedField");
    QTest::addColumn<QString>("fieldError");
    QTest::addColumn<QString>("generalErrors");

    // Failure maps go from a key to a code or text: a known field key ("first-name") marks the
    // widget "firstname", "_server" carries a reason shown as it is, and a key naming no field
    // lands among the general errors with its code translated.
    const QVariantMap required { { "first-name", "vaj-core.validation.core/required" } };
    const QVariantMap server { { "_server", "Bad Request" } };
    const QVariantMap unknown { { "title", "vaj-core.registration/invalid-prefix" } };
    const QVariantMap passwordAndUnknown { { "password", "vaj-core.registration/min-length-violation" },
        { "terms", "vaj-core.validation.core/check-form" } };
    // General errors end with a newline each, so one general entry reads "Bad Request\n" and no
    // entry leaves the label hidden.
    QTest::newRow("en: field code") << "en" << required << "firstname"
                                    << "Required" << QString();
    QTest::newRow("de: field code") << "de" << required << "firstname"
                                    << "Dieses Feld ist ein Pflichtfeld" << QString();
    QTest::newRow("en: server reason") << "en" << server << QString() << QString() << "Bad Request\n";
    QTest::newRow("de: server reason") << "de" << server << QString() << QString() << "Bad Request\n";
    QTest::newRow("en: key naming no field")
        << "en" << unknown << QString() << QString() << "Invalid title\n";
    QTest::newRow("de: key naming no field")
        << "de" << unknown << QString() << QString() << QString::fromUtf8("Ungültige Anrede\n");
    QTest::newRow("en: field and unknown key") << "en" << passwordAndUnknown << "password"
                                               << "6 or more characters"
                                               << "Please check your entries\n";
    QTest::newRow("de: field and unknown key")
        << "de" << passwordAndUnknown << "password"
        << "6 oder mehr Zeichen" << QString::fromUtf8("Bitte prüfe deine Eingaben\n");
}

void tst_SyncForms::failureMapShowsErrorsInPlace()
{
    QFETCH(QString, language);
    QFETCH(QVariantMap, failures);
    QFETCH(QString, markedField);
    QFETCH(QString, fieldError);
    QFETCH(QString, generalErrors);
    Catalogue catalogue(language);
    test::FakeAccountClient client;
    CreateAccountWidget form(&client);
    QSignalSpy processing(&form, SIGNAL(processing(bool)));
    form.createAccount();
    // A QPointer becomes null once the request is deleted, which the end of the test waits for;
    // value(0) gives null when no request was made, and QVERIFY catches that.
    QPointer<test::FakeRegistrationRequest> request = client.requests.value(0);
    QVERIFY(request);
    Q_EMIT request->failed(failures);

    // Two signals are expected: one when the request starts, and one, false, when it fails.
    QCOMPARE(processing.size(), 2);
    QCOMPARE(processing.at(1).at(0).toBool(), false);
    QVERIFY(child<QWidget>(&form, "progress")->isHidden());
    // Only the marked field may carry the "error" class and show its error label; every other
    // field must stay clean.
    for (const char* field : { "email", "password", "firstname", "lastname", "country" }) {
        QWidget* input = child<QWidget>(&form, field);
        QLabel* error = child<QLabel>(&form, (QByteArray(field) + "Error").constData());
        const bool marked = markedField == QLatin1String(field);
        QCOMPARE(styleClass(input).split(' ').contains(QStringLiteral("error")), marked);
        QCOMPARE(error->isHidden(), !marked);
        if (marked)
            QCOMPARE(error->text(), fieldError);
    }
    auto* errors = child<QLabel>(&form, "errors");
    QCOMPARE(errors->isHidden(), generalErrors.isEmpty());
    if (!generalErrors.isEmpty())
        QCOMPARE(errors->text(), generalErrors);
    // The request is done with and goes; a new try starts clean.
    QTRY_VERIFY(!request);
    // A new submission clears every field mark and hides the general errors left by the previous
    // failure.
    form.createAccount();
    for (const char* field : { "email", "password", "firstname", "lastname", "country" })
        QVERIFY(!styleClass(child<QWidget>(&form, field)).contains(QStringLiteral("error")));
    QVERIFY(errors->isHidden());
}

void tst_SyncForms::serverTextsStayPlainText()
{
    // The markup holds a link, so a label that rendered rich text would show it as a clickable
    // anchor.
    const QString markup = QStringLiteral("<a href=\"https://evil.example\">Click</a> <b>here</b>");
    test::FakeAccountClient client;
    LoginWidget login(&client);
    Q_EMIT client.loginError(markup);
    CreateAccountWidget registration(&client);
    registration.createAccount();
    // Both a field key and "_server" carry the markup, covering the field error label and the
    // general errors label.
    Q_EMIT client.requests.at(0)->failed({ { "email", markup }, { "_server", markup } });
    for (QLabel* label : { child<QLabel>(&login, "error"), child<QLabel>(&registration, "emailError"),
             child<QLabel>(&registration, "errors") }) {
        // startsWith rather than equality, because the general errors label appends a newline.
        QVERIFY(label->text().startsWith(markup));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(!(label->textInteractionFlags() & Qt::LinksAccessibleByMouse));
        QVERIFY(!label->openExternalLinks());
    }
}

void tst_SyncForms::returnStartsLoginOnlyWithBothFields_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("starts");
    QTest::newRow("no e-mail") << QString() << "secret" << false;
    QTest::newRow("no password") << "ada@example.org" << QString() << false;
    // The spaces around the password check that it is sent untrimmed.
    QTest::newRow("both") << "ada@example.org"
                          << " secret " << true;
}

void tst_SyncForms::returnStartsLoginOnlyWithBothFields()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(bool, starts);
    test::FakeAccountClient client;
    LoginWidget form(&client);
    QSignalSpy processing(&form, SIGNAL(processing(bool)));
    child<QLineEdit>(&form, "email")->setText(email);
    child<QLineEdit>(&form, "password")->setText(password);
    // In the "both" row, the first Return starts the login and disables both fields, so the Return
    // on the password field adds nothing: one login and one processing signal.
    for (const char* field : { "email", "password" })
        QTest::keyClick(child<QLineEdit>(&form, field), Qt::Key_Return);
    // Texts go as typed; the first Return already starts the login and disables the fields.
    using Logins = QList<QPair<QString, QString>>;
    const Logins expected = starts ? Logins { { email, password } } : Logins();
    QCOMPARE(client.logins, expected);
    QCOMPARE(processing.size(), starts ? 1 : 0);
}

// The login form follows the client's signals even for logins it did not start itself.
void tst_SyncForms::loginFollowsTheClient()
{
    test::FakeAccountClient client;
    LoginWidget form(&client);
    QSignalSpy processing(&form, SIGNAL(processing(bool)));
    QSignalSpy finished(&form, SIGNAL(finished()));
    auto* email = child<QLineEdit>(&form, "email");
    auto* password = child<QLineEdit>(&form, "password");
    auto* error = child<QLabel>(&form, "error");

    // A login that another component started fails: the Ready form shows it and stays usable.
    Q_EMIT client.loginError(QStringLiteral("Wrong e-mail or password"));
    QCOMPARE(error->text(), QStringLiteral("Wrong e-mail or password"));
    QVERIFY(!error->isHidden());
    // The client's error alone already emits one processing signal.
    QCOMPARE(processing.size(), 1);
    QVERIFY(email->isEnabled() && password->isEnabled());

    // A refused attempt empties the password and keeps the e-mail for the next try.
    email->setText(QStringLiteral("ada@example.org"));
    password->setText(QStringLiteral("wrong"));
    form.login();
    // A refused attempt clears only the password and enables both fields again.
    Q_EMIT client.loginError(QStringLiteral("Wrong e-mail or password"));
    QVERIFY(password->text().isEmpty());
    QCOMPARE(email->text(), QStringLiteral("ada@example.org"));
    QVERIFY(email->isEnabled() && password->isEnabled());

    password->setText(QStringLiteral("secret"));
    form.login();
    QVERIFY(!email->isEnabled() && !password->isEnabled());
    QVERIFY(error->isHidden());
    QVERIFY(!child<QWidget>(&form, "progress")->isHidden());
    // Success ends processing with false and emits finished once. It also hides the progress,
    // clears the password and keeps the e-mail, with the fields still disabled.
    Q_EMIT client.loggedIn();
    QCOMPARE(processing.last().at(0).toBool(), false);
    QCOMPARE(finished.size(), 1);
    QVERIFY(child<QWidget>(&form, "progress")->isHidden());
    QVERIFY(password->text().isEmpty());
    QCOMPARE(email->text(), QStringLiteral("ada@example.org"));
    QVERIFY(!email->isEnabled());
    // Signed out again, the form is ready for the next login, without an earlier answer.
    Q_EMIT client.loginError(QStringLiteral("AccountNotActivated"));
    // The error signalled just before loggedOut is not shown, since signing out resets the form.
    Q_EMIT client.loggedOut();
    QVERIFY(email->isEnabled() && password->isEnabled());
    QVERIFY(error->isHidden());
}

void tst_SyncForms::registrationSendsTheFormAndForgetsThePassword()
{
    test::FakeAccountClient client;
    CreateAccountWidget form(&client);
    QSignalSpy finished(&form, SIGNAL(finished(QString)));
    QSignalSpy processing(&form, SIGNAL(processing(bool)));
    // The leading space checks that the e-mail reaches the request untrimmed.
    child<QLineEdit>(&form, "email")->setText(QStringLiteral(" ada@example.org"));
    child<QLineEdit>(&form, "password")->setText(QStringLiteral("secret"));
    child<QLineEdit>(&form, "firstname")->setText(QStringLiteral("Ada"));
    child<QLineEdit>(&form, "lastname")->setText(QStringLiteral("King"));
    child<QCheckBox>(&form, "newsletter")->setChecked(true);
    form.createAccount();
    // A second submission while the first runs is a request of its own.
    form.createAccount();
    QCOMPARE(client.requests.size(), 2);
    test::FakeRegistrationRequest* request = client.requests.at(0);
    QCOMPARE(request->email(), QStringLiteral(" ada@example.org"));
    QCOMPARE(request->password, QStringLiteral("secret"));
    QCOMPARE(request->firstName(), QStringLiteral("Ada"));
    QCOMPARE(request->lastName(), QStringLiteral("King"));
    QVERIFY(request->newsletter);
    // The country was never touched, so the request must not carry one.
    QVERIFY(!request->countrySet);
    QCOMPARE(request->submits, 1);

    // The second request fails and the first finishes. That gives four processing signals, two
    // starts and two ends, while finished fires only for the success, with the address the request
    // reported.
    Q_EMIT client.requests.at(1)->failed({ { "_network", "Service Unavailable" } });
    Q_EMIT request->finished(QStringLiteral("ada@example.org"));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("ada@example.org"));
    QCOMPARE(processing.size(), 4);
    QVERIFY(child<QLineEdit>(&form, "password")->text().isEmpty());
}

void tst_SyncForms::registrationDefaults()
{
    test::FakeAccountClient client;
    // An empty list as the e-mail default gives the field no completer; the country default is not
    // checked here.
    client.defaults = { { "first-name", "Ada" }, { "last-name", "King Lovelace" }, { "email", QStringList() },
        { "country", "Switzerland" } };
    {
        CreateAccountWidget form(&client);
        QCOMPARE(child<QLineEdit>(&form, "firstname")->text(), QStringLiteral("Ada"));
        QCOMPARE(child<QLineEdit>(&form, "lastname")->text(), QStringLiteral("King Lovelace"));
        QVERIFY(!child<QLineEdit>(&form, "email")->completer());
    }
    // A string e-mail default leaves the field empty but offers the address through a one-row
    // completer.
    client.defaults.insert(QStringLiteral("email"), QStringLiteral("ada@example.org"));
    CreateAccountWidget form(&client);
    auto* email = child<QLineEdit>(&form, "email");
    QVERIFY(email->text().isEmpty());
    QVERIFY(email->completer());
    QCOMPARE(email->completer()->model()->rowCount(), 1);
}

// Without a client, both forms keep every input disabled and calling login or createAccount emits
// nothing.
void tst_SyncForms::formWithoutClientCallsNothing()
{
    LoginWidget login(nullptr);
    CreateAccountWidget registration(nullptr);
    QSignalSpy loginProcessing(&login, SIGNAL(processing(bool)));
    QSignalSpy registrationProcessing(&registration, SIGNAL(processing(bool)));
    login.login();
    registration.createAccount();
    QCOMPARE(loginProcessing.size() + registrationProcessing.size(), 0);
    for (const char* field : { "email", "password" })
        QVERIFY(!child<QLineEdit>(&login, field)->isEnabled());
    for (const char* field : { "email", "password", "firstname", "lastname", "country", "newsletter" })
        QVERIFY(!child<QWidget>(&registration, field)->isEnabled());
}

// QTEST_MAIN creates the application object the widgets need before running each slot.
QTEST_MAIN(tst_SyncForms)
#include "tst_syncforms.moc"
