/*
 * Tests the sync plug-in's DeveloperMenuProvider, which offers Login, Register and Logout actions
 * whose enabled state follows the OAuth2Client service found in the plug-in context. init
 * registers a fresh fake client in a fresh context for each test. The Login and Register actions
 * open top-level dialogs that the tests locate with openDialog, and cleanup deletes any dialog
 * still open before it drops the client and the context.
 */
#include "plugins/vaj.network.sync/developermenuprovider.h"
#include "tests/accountui/fakeaccountclient.h"
#include "tests/support/ui/fakeplugincontext.h"
#include "vaj/core/services.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using vaj::network::sync::DeveloperMenuProvider;

namespace {

QAction* actionNamed(const QSet<QAction*>& actions, const QString& text)
{
    // Linear search by visible text; returns nullptr when no action has that text.
    for (QAction* action : actions)
        if (action->text() == text)
            return action;
    return nullptr;
}

// The one dialog the last trigger opened.
QDialog* openDialog()
{
    // Only visible dialogs count, and the result is null when none or more than one is open, so a
    // stray extra dialog fails the test.
    QList<QDialog*> dialogs;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            dialogs.append(dialog);
    return dialogs.size() == 1 ? dialogs.first() : nullptr;
}

} // namespace

// The "Sync" sub-menu of the Development menu.
class tst_SyncDeveloperMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void actionsFollowTheLoginState();
    void withoutClientNothingIsOffered();
    void loginDialogKeepsNoPassword();
    void registrationDialogSendsAndCloses();

private:
    QSharedPointer<test::FakePluginContext> m_context;
    std::unique_ptr<test::FakeAccountClient> m_client;
};

void tst_SyncDeveloperMenu::init()
{
    m_context = QSharedPointer<test::FakePluginContext>::create(QStringLiteral("vaj.network.sync"));
    m_client = std::make_unique<test::FakeAccountClient>();
    vaj::core::registerService<vaj::network::OAuth2Client>(*m_context, m_client.get());
}

void tst_SyncDeveloperMenu::cleanup()
{
    // Leftover dialogs are deleted so that openDialog in the next test cannot find them.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(widget))
            delete widget;
    m_client.reset();
    m_context.reset();
}

void tst_SyncDeveloperMenu::actionsFollowTheLoginState()
{
    DeveloperMenuProvider provider(m_context);
    QCOMPARE(provider.getName(), QStringLiteral("Sync"));
    const QSet<QAction*> actions = provider.getActions();
    QCOMPARE(actions.size(), 3);
    QAction* login = actionNamed(actions, QStringLiteral("Login"));
    QAction* registration = actionNamed(actions, QStringLiteral("Register"));
    QAction* logout = actionNamed(actions, QStringLiteral("Logout"));
    QVERIFY(login && registration && logout);
    const auto enabled = [&] {
        return QVector<bool> { login->isEnabled(), registration->isEnabled(), logout->isEnabled() };
    };
    // While logged out only login and registration are offered.
    QCOMPARE(enabled(), (QVector<bool> { true, true, false }));

    m_client->state = vaj::network::LoggedIn;
    Q_EMIT m_client->loggedIn();
    QCOMPARE(enabled(), (QVector<bool> { false, false, true }));
    // A state change toggles the same action objects and never swaps them.
    QCOMPARE(provider.getActions(), actions);

    logout->trigger();
    // Logout calls reset on the client once, and the fake's reset puts it back into the logged-out
    // state.
    QCOMPARE(m_client->resets, 1);
    QCOMPARE(enabled(), (QVector<bool> { true, true, false }));

    // A registration waiting for its activation is left by a logout, as a login would be.
    m_client->state = vaj::network::PendingActivation;
    // A pending activation enables the actions the same way a login does.
    Q_EMIT m_client->loginStateChanged(vaj::network::PendingActivation);
    QCOMPARE(enabled(), (QVector<bool> { false, false, true }));
    logout->trigger();
    QCOMPARE(m_client->resets, 2);
    QCOMPARE(enabled(), (QVector<bool> { true, true, false }));

    // Another provider has actions of its own, in the state of the same client.
    m_client->state = vaj::network::LoggedIn;
    DeveloperMenuProvider other(m_context);
    const QSet<QAction*> otherActions = other.getActions();
    // A second provider builds its own QAction objects and shares none with the first.
    QVERIFY(!otherActions.intersects(actions));
    // The new provider takes the client's current state when it is built, without any signal.
    QVERIFY(actionNamed(otherActions, QStringLiteral("Logout"))->isEnabled());
    QVERIFY(!actionNamed(otherActions, QStringLiteral("Login"))->isEnabled());
}

void tst_SyncDeveloperMenu::withoutClientNothingIsOffered()
{
    auto context = QSharedPointer<test::FakePluginContext>::create(QStringLiteral("vaj.network.sync"));
    // This context has no client, so every action is disabled, and triggering one still opens no
    // dialog.
    DeveloperMenuProvider provider(context);
    const QSet<QAction*> actions = provider.getActions();
    for (QAction* action : actions) {
        QVERIFY(!action->isEnabled());
        action->trigger();
    }
    QVERIFY(!openDialog());
}

void tst_SyncDeveloperMenu::loginDialogKeepsNoPassword()
{
    DeveloperMenuProvider provider(m_context);
    QAction* login = actionNamed(provider.getActions(), QStringLiteral("Login"));
    login->trigger();
    QPointer<QDialog> dialog = openDialog();
    QVERIFY(dialog);
    dialog->findChild<QLineEdit*>(QStringLiteral("email"))->setText(QStringLiteral("ada@example.org"));
    auto* password = dialog->findChild<QLineEdit*>(QStringLiteral("password"));
    // The password field masks what is typed.
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    password->setText(QStringLiteral("secret"));
    // The dialog's only push button submits the email and password.
    dialog->findChild<QPushButton*>()->click();
    QCOMPARE(m_client->logins, (QList<QPair<QString, QString>> { { "ada@example.org", "secret" } }));
    // The password is cleared as soon as it has been sent.
    QVERIFY(password->text().isEmpty());

    password->setText(QStringLiteral("typed but not sent"));
    dialog->close();
    // Closing the dialog deletes it, and QTRY_VERIFY waits until the QPointer reads null.
    QTRY_VERIFY(!dialog);
    login->trigger();
    dialog = openDialog();
    QVERIFY(dialog);
    // A new dialog opens with an empty password, not the text typed before the close.
    QVERIFY(dialog->findChild<QLineEdit*>(QStringLiteral("password"))->text().isEmpty());
}

void tst_SyncDeveloperMenu::registrationDialogSendsAndCloses()
{
    DeveloperMenuProvider provider(m_context);
    actionNamed(provider.getActions(), QStringLiteral("Register"))->trigger();
    QPointer<QDialog> dialog = openDialog();
    QVERIFY(dialog);
    const QList<QPair<const char*, QString>> typed { { "firstname", "Ada" }, { "lastname", "King" },
        { "email", "ada@example.org" }, { "password", "secret" } };
    for (const auto& field : typed)
        dialog->findChild<QLineEdit*>(QLatin1String(field.first))->setText(field.second);
    dialog->findChild<QPushButton*>()->click();
    QCOMPARE(m_client->requests.size(), 1);
    test::FakeRegistrationRequest* request = m_client->requests.at(0);
    // The request carries "en" as its country although the dialog has no country field.
    QCOMPARE(request->country(), QStringLiteral("en"));
    QCOMPARE(request->firstName(), QStringLiteral("Ada"));
    QCOMPARE(request->lastName(), QStringLiteral("King"));
    QCOMPARE(request->email(), QStringLiteral("ada@example.org"));
    QCOMPARE(request->password, QStringLiteral("secret"));
    // One click submits the request exactly once.
    QCOMPARE(request->submits, 1);
    QVERIFY(dialog->findChild<QLineEdit*>(QStringLiteral("password"))->text().isEmpty());

    // A finished request closes and deletes the dialog, and the client's entry then reads null
    // once the request object is gone.
    Q_EMIT request->finished(QStringLiteral("ada@example.org"));
    QTRY_VERIFY(!dialog);
    QTRY_VERIFY(m_client->requests.at(0).isNull());
}

QTEST_MAIN(tst_SyncDeveloperMenu)
#include "tst_syncdevelopermenu.moc"
