/*
 * Tests the account page that AccountView builds for the /account route, using a fake account
 * client and a fake plug-in context instead of a server. init creates a fresh context, registers
 * the fake client as its OAuth2Client service and a SyncFormsImpl as its SyncForms service, then
 * creates the view and injects both the context and the client; cleanup tears these down in the
 * reverse order. Pages come from createWidget, and each page holds a QStackedWidget named "pages"
 * whose current index is compared with AccountView's page constants. The tests set the fake
 * client's state or emit its signals and check which page shows, which form has focus, and that
 * only the most recently built page follows the client.
 */
#include "plugins/vaj.network.sync/accountui.h"
#include "plugins/vaj.network.sync/accountview.h"
#include "plugins/vaj.network.sync/syncformsimpl.h"
#include "tests/accountui/fakeaccountclient.h"
#include "tests/support/ui/fakenavigator.h"
#include "tests/support/ui/fakeplugincontext.h"
#include "vaj/core/services.h"
#include "vaj/debug/developermenuprovider.h"
#include "vaj/ui/contributions.h"

#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTranslator>
#include <QtTest>
#include <memory>

using vaj::network::LoginState;

namespace {

// Catches what the page hands to the desktop's browser.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Each URL handed to the recorder, in order, so a test can count how many browser pages were
    // opened.
    QList<QUrl> urls;
public Q_SLOTS:
    // The name must match the "openUrl" string passed to QDesktopServices::setUrlHandler, which
    // calls the slot by name.
    void openUrl(const QUrl& url) { urls.append(url); }
};

// The form whose "email" field has the page's focus, if any.
QString focusedFormOf(QWidget* page)
{
    // Each form has its own field named "email", so the parent of the focused field names the form
    // that got focus; with focus in the login form this returns "LoginForm", and with no focus or
    // focus on any other widget it returns an empty string.
    QWidget* focused = page->focusWidget();
    if (!focused || focused->objectName() != QLatin1String("email"))
        return QString();
    return focused->parentWidget()->objectName();
}

} // namespace

class tst_AccountView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void pluginStartRegistersThePages();
    void describesItself();
    void noPageWithoutClient();
    void pageByStateAndUrl_data();
    void pageByStateAndUrl();
    void pageFollowsTheClient();
    void registrationLinkNavigates();
    void manageOpensTheBrowserOnce();
    void deletedPageIsLeftAlone();
    void pendingAddressShowsLiterally();

private:
    // The plain route shows the disconnected page while the fake client is logged out.
    std::unique_ptr<QWidget> buildPage(const QString& url = QStringLiteral("/account"));
    // Each built page has exactly one stack for these lookups to find; the indices compared
    // against it are AccountView's page constants.
    static QStackedWidget* pages(QWidget* page)
    {
        return page->findChild<QStackedWidget*>(QStringLiteral("pages"));
    }

    QTranslator m_catalogue;
    QSharedPointer<test::FakePluginContext> m_context;
    std::unique_ptr<test::FakeAccountClient> m_client;
    std::unique_ptr<vaj::network::sync::ui::SyncFormsImpl> m_forms;
    std::unique_ptr<AccountView> m_view;
};

void tst_AccountView::initTestCase()
{
    QVERIFY(m_catalogue.load(QStringLiteral(":/vaj.network.sync/plugin_en.qm")));
    QCoreApplication::installTranslator(&m_catalogue);
}

void tst_AccountView::init()
{
    m_context = QSharedPointer<test::FakePluginContext>::create(QStringLiteral("vaj.network.sync"));
    m_client = std::make_unique<test::FakeAccountClient>();
    // The forms service reads the client from the context, so the client is registered first.
    vaj::core::registerService<vaj::network::OAuth2Client>(*m_context, m_client.get());
    m_forms = std::make_unique<vaj::network::sync::ui::SyncFormsImpl>(m_context);
    vaj::core::registerService<vaj::network::sync::ui::SyncForms>(*m_context, m_forms.get());
    m_view = std::make_unique<AccountView>();
    m_view->setPluginContext(m_context);
    // The view gets the context before the client; noPageWithoutClient shows that a view with a
    // context but no client builds no page.
    m_view->setOAuth2Client(m_client.get());
}

void tst_AccountView::cleanup()
{
    // Reverse order of init, so the view and the forms go before the client and context they were
    // given.
    m_view.reset();
    m_forms.reset();
    m_client.reset();
    m_context.reset();
}

std::unique_ptr<QWidget> tst_AccountView::buildPage(const QString& url)
{
    // The caller owns the page; with no parent it is a top-level widget, and createWidget returns
    // null when the view has no client.
    return std::unique_ptr<QWidget>(m_view->createWidget(nullptr, QUrl(url)));
}

void tst_AccountView::pluginStartRegistersThePages()
{
    auto context = QSharedPointer<test::FakePluginContext>::create(QStringLiteral("vaj.network.sync"));
    QObject plugin;
    auto* accountUi = new vaj::network::sync::AccountUi(&plugin);
    // Activation alone registers the view, the forms, the developer menu provider and one menu
    // entry in the context.
    accountUi->activate(context);
    AccountView* view = accountUi->accountView();
    // The view service list holds exactly the view that the account UI exposes.
    QCOMPARE(context->services(vaj::ui::ViewServiceId), (QList<QObject*> { view }));
    QVERIFY(vaj::core::service<vaj::network::sync::ui::SyncForms>(*context));
    QVERIFY(vaj::core::service<vaj::debug::DeveloperMenuProvider>(*context));
    const QList<QObject*> entries = context->services(vaj::ui::MenuEntryServiceId);
    QCOMPARE(entries.size(), 1);
    auto* entry = qobject_cast<QAction*>(entries.first());
    QCOMPARE(entry->text(), QStringLiteral("My Account"));
    // The entry's location and href properties place it in the main File menu and point it at the
    // account route.
    QCOMPARE(entry->property("location").toString(), QStringLiteral("menu:vaj.ui.main.file"));
    QCOMPARE(entry->property("href").toString(), QStringLiteral("/account"));

    // The page comes once the account client is there, with the forms of the plug-in's service.
    QVERIFY(!view->createWidget(nullptr, QUrl(QStringLiteral("/account"))));
    // Registering the client in the context after activation is enough for the next createWidget
    // to build a page.
    vaj::core::registerService<vaj::network::OAuth2Client>(*context, m_client.get());
    std::unique_ptr<QWidget> page(view->createWidget(nullptr, QUrl(QStringLiteral("/account"))));
    QVERIFY(page);
    QVERIFY(page->findChild<QWidget*>(QStringLiteral("LoginForm")));
    QVERIFY(page->findChild<QWidget*>(QStringLiteral("CreateAccountForm")));
}

void tst_AccountView::describesItself()
{
    QObject* object = m_view.get();
    auto* descriptor = qobject_cast<vaj::ui::ViewDescriptor*>(object);
    QVERIFY(descriptor);
    // createView hands back the view itself, so the descriptor and the view are one object.
    QCOMPARE(descriptor->createView()->asQObject(), object);
    QVERIFY(qobject_cast<vaj::ui::CustomView*>(object));
    const QMetaObject* meta = object->metaObject();
    // The route is read from Q_CLASSINFO metadata rather than from a method.
    QCOMPARE(QString::fromLatin1(meta->classInfo(meta->indexOfClassInfo("route")).value()),
        QStringLiteral("/account"));
    QCOMPARE(m_view->title(), QStringLiteral("My Account"));
}

void tst_AccountView::noPageWithoutClient()
{
    AccountView view;
    view.setPluginContext(m_context);
    QVERIFY(!view.createWidget(nullptr, QUrl(QStringLiteral("/account"))));
    // A failed build logs one warning to the "sync" logger of the context.
    QCOMPARE(m_context->recordingLogger(QStringLiteral("sync"))
                 ->matching(QStringLiteral("No OAuth client injected into AccountView"))
                 .size(),
        1);
    // Injecting the client later is enough; the same view then builds a page.
    view.setOAuth2Client(m_client.get());
    std::unique_ptr<QWidget> page(view.createWidget(nullptr, QUrl(QStringLiteral("/account"))));
    QVERIFY(page);
}

void tst_AccountView::pageByStateAndUrl_data()
{
    QTest::addColumn<LoginState>("state");
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("focusedForm");

    // Three states crossed with four URLs give twelve rows.
    const struct
    {
        const char* name;
        LoginState state;
    } states[] = { { "logged out", vaj::network::LoggedOut }, { "pending", vaj::network::PendingActivation },
        { "logged in", vaj::network::LoggedIn } };
    const char* urls[] = { "/account", "/account?new", "/account?renew", "/account?NEW" };
    for (const auto& state : states) {
        for (const char* url : urls) {
            // By default a logged-out client shows the login page with focus in the login form.
            int page = AccountView::DisconnectedPage;
            QString form = QStringLiteral("LoginForm");
            // Pending and logged-in clients get their page whatever the URL says, and no form
            // takes focus.
            if (state.state == vaj::network::PendingActivation) {
                page = AccountView::PendingMessagePage;
                form.clear();
            } else if (state.state == vaj::network::LoggedIn) {
                page = AccountView::LoggedInPage;
                form.clear();
            } else if (QByteArray(url).contains("new")) {
                page = AccountView::CreateAccountPage;
                form = QStringLiteral("CreateAccountForm");
            }
            // Rows are named from the state and URL, such as "logged out /account?new".
            QTest::addRow("%s %s", state.name, url)
                << state.state << QString::fromLatin1(url) << page << form;
        }
    }
}

void tst_AccountView::pageByStateAndUrl()
{
    QFETCH(LoginState, state);
    QFETCH(QString, url);
    QFETCH(int, page);
    QFETCH(QString, focusedForm);
    m_client->state = state;
    // The pending address is set in every row but is only shown on the pending page.
    m_client->pending = QStringLiteral("ada@example.org");
    std::unique_ptr<QWidget> built = buildPage(url);
    QCOMPARE(pages(built.get())->currentIndex(), page);
    QCOMPARE(focusedFormOf(built.get()), focusedForm);
    if (page == AccountView::PendingMessagePage) {
        QTextDocument notice;
        // The label holds HTML, so QTextDocument turns it into plain text before the sentence is
        // searched.
        notice.setHtml(built->findChild<QLabel*>(QStringLiteral("lblPendingMessage"))->text());
        QVERIFY(
            notice.toPlainText().contains(QStringLiteral("Please check ada@example.org for an activation")));
    }
}

void tst_AccountView::pageFollowsTheClient()
{
    std::unique_ptr<QWidget> page = buildPage(QStringLiteral("/account?new"));
    QStackedWidget* stack = pages(page.get());
    auto* loginButton = page->findChild<QPushButton*>(QStringLiteral("login"));
    // The client's signals switch the page even though this page was built for the create-account
    // URL.
    Q_EMIT m_client->loggedIn();
    QCOMPARE(stack->currentIndex(), int(AccountView::LoggedInPage));
    Q_EMIT m_client->loggedOut();
    QCOMPARE(stack->currentIndex(), int(AccountView::DisconnectedPage));

    // The page's button starts the form's login and waits for its outcome.
    page->findChild<QLineEdit*>(QStringLiteral("email"))->setText(QStringLiteral("ada@example.org"));
    // One click records one login on the fake client, and the button stays disabled until the
    // client signals an outcome.
    loginButton->click();
    QCOMPARE(m_client->logins.size(), 1);
    QVERIFY(!loginButton->isEnabled());
    Q_EMIT m_client->loggedIn();
    QVERIFY(loginButton->isEnabled());
    // disconnected leads to the same page as loggedOut.
    Q_EMIT m_client->disconnected();
    QCOMPARE(stack->currentIndex(), int(AccountView::DisconnectedPage));

    // The stack is set directly, so the cancel button is tested without going through a
    // registration.
    stack->setCurrentIndex(AccountView::CreateAccountPage);
    page->findChild<QPushButton*>(QStringLiteral("cancelRegistration"))->click();
    QCOMPARE(stack->currentIndex(), int(AccountView::DisconnectedPage));
    // Cancelling returns focus to the login form's email field.
    QCOMPARE(focusedFormOf(page.get()), QStringLiteral("LoginForm"));

    stack->setCurrentIndex(AccountView::CreateAccountPage);
    auto* createButton = page->findChild<QPushButton*>(QStringLiteral("createAccount"));
    createButton->click();
    // One click creates one registration request, and the button stays disabled until that request
    // finishes.
    QCOMPARE(m_client->requests.size(), 1);
    QVERIFY(!createButton->isEnabled());
    // The state is set before finished is emitted, so a page that asks the client on that signal
    // finds it pending.
    m_client->state = vaj::network::PendingActivation;
    m_client->pending = QStringLiteral("ada@example.org");
    Q_EMIT m_client->requests.at(0)->finished(QStringLiteral("ada@example.org"));
    QCOMPARE(stack->currentIndex(), int(AccountView::PendingMessagePage));
    QVERIFY(createButton->isEnabled());

    // "Already activated" asks with the account that waits, whatever the hidden login form holds;
    // the server's refusal is said on the page.
    auto* activationError = page->findChild<QLabel*>(QStringLiteral("activationError"));
    page->findChild<QPushButton*>(QStringLiteral("tryLogin"))->click();
    QCOMPARE(m_client->logins.size(), 2);
    // The retry sends two empty strings, not the email still typed into the hidden login form.
    QCOMPARE(m_client->logins.last(), qMakePair(QString(), QString()));
    QVERIFY(activationError->isHidden());
    // The error code string from the client is shown as the activation message below.
    Q_EMIT m_client->loginError(QStringLiteral("AccountNotActivated"));
    QVERIFY(!activationError->isHidden());
    QCOMPARE(activationError->text(),
        QStringLiteral("The account is not activated yet. Click the link in the e-mail we sent you, then try "
                       "again."));
    // A new try starts without the old answer.
    page->findChild<QPushButton*>(QStringLiteral("tryLogin"))->click();
    QVERIFY(activationError->isHidden());
}

void tst_AccountView::registrationLinkNavigates()
{
    std::unique_ptr<QWidget> page = buildPage();
    auto* link = page->findChild<QPushButton*>(QStringLiteral("showCreateAccountPage"));
    link->click(); // no navigator yet: nothing happens
    test::FakeNavigator navigator;
    vaj::core::registerService<vaj::ui::Navigator>(*m_context, &navigator);
    link->click();
    // After the navigator is registered, the one click hands it exactly one URL.
    QCOMPARE(navigator.urls, (QList<QUrl> { QUrl(QStringLiteral("/account?new")) }));
}

void tst_AccountView::manageOpensTheBrowserOnce()
{
    UrlRecorder browser;
    // https URLs passed to QDesktopServices now reach the recorder instead of a browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "openUrl");
    m_client->state = vaj::network::LoggedIn;
    // Three pages exist at once, but only the third's manage button is clicked.
    std::unique_ptr<QWidget> first = buildPage();
    std::unique_ptr<QWidget> second = buildPage();
    std::unique_ptr<QWidget> third = buildPage();
    third->findChild<QPushButton*>(QStringLiteral("manage"))->click();
    // The handler is removed before the comparisons, because a failing QCOMPARE returns early and
    // would leave it installed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // One click makes one manage request on the fake client, and the browser receives one URL
    // built from the token the fake hands back.
    QCOMPARE(m_client->manageRequests, 1);
    QCOMPARE(browser.urls,
        (QList<QUrl> { QUrl(QStringLiteral("https://account.example/integration?login-token=t")) }));
}

void tst_AccountView::deletedPageIsLeftAlone()
{
    std::unique_ptr<QWidget> older = buildPage();
    std::unique_ptr<QWidget> latest = buildPage();
    latest.reset();
    // The window has replaced and deleted the page: the client's signals touch none of its widgets.
    Q_EMIT m_client->loggedOut();
    Q_EMIT m_client->loggedIn();
    Q_EMIT m_client->disconnected();
    // The slots are called by name through the meta-object, as a signal connection would call
    // them, while no page is current.
    QMetaObject::invokeMethod(m_view.get(), "login");
    QMetaObject::invokeMethod(m_view.get(), "onRegistrationFinished", Q_ARG(QString, QString()));
    // Only the latest page follows the client; the older one stays where it was.
    QCOMPARE(pages(older.get())->currentIndex(), int(AccountView::DisconnectedPage));
    // The login slot sent nothing to the client once its page was gone.
    QVERIFY(m_client->logins.isEmpty());
}

void tst_AccountView::pendingAddressShowsLiterally()
{
    m_client->state = vaj::network::PendingActivation;
    // The address holds markup on purpose; the label is rich text, so the address must be escaped
    // to show literally.
    m_client->pending = QStringLiteral("<b>ada</b>@example.org");
    std::unique_ptr<QWidget> page = buildPage();
    auto* notice = page->findChild<QLabel*>(QStringLiteral("lblPendingMessage"));
    QCOMPARE(notice->textFormat(), Qt::RichText);
    QTextDocument shown;
    shown.setHtml(notice->text());
    // The plain text holds the tags as characters, which proves they were not rendered as bold.
    QVERIFY(shown.toPlainText().contains(QStringLiteral("Please check <b>ada</b>@example.org for")));
}

QTEST_MAIN(tst_AccountView)
#include "tst_accountview.moc"
