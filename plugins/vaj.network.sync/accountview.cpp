/*
 * Builds the account page as a stack of four pages: disconnected (login), logged in, create
 * account and activation pending. It embeds the login and create-account forms from the forms
 * service and switches pages on the account client's signals. createWidget() needs the client
 * given by setOAuth2Client(); without it, no page is made. Each call builds a fresh page and
 * rebinds the member pointers to it, while the client's signals are connected once and act on the
 * latest page. Entering a page refreshes its text or focus through onPageEntered.
 */
#include "plugins/vaj.network.sync/accountview.h"

#include "plugins/vaj.network.sync/createaccountwidget.h"
#include "plugins/vaj.network.sync/loginwidget.h"
#include "vaj/core/logging/logstream.h"
#include "vaj/core/services.h"
#include "vaj/network/oauth2client.h"
#include "vaj/network/sync/ui/createaccountform.h"
#include "vaj/network/sync/ui/loginform.h"
#include "vaj/network/sync/ui/syncforms.h"
#include "vaj/ui/navigator.h"

#include <QDesktopServices>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using vaj::network::sync::ui::CreateAccountForm;
using vaj::network::sync::ui::CreateAccountWidget;
using vaj::network::sync::ui::LoginForm;
using vaj::network::sync::ui::LoginWidget;
using vaj::network::sync::ui::SyncForms;

namespace {

// The text argument is a translation id, looked up with qtTrId.
QPushButton* createButton(const char* objectName, const char* textId, QWidget* parent)
{
    auto* button = new QPushButton(qtTrId(textId), parent);
    button->setObjectName(QLatin1String(objectName));
    return button;
}

// The "class" property value "link" is a hook for style sheet selectors, and the hand cursor marks
// the button as clickable.
QPushButton* createLinkButton(const char* objectName, const char* textId, QWidget* parent)
{
    QPushButton* button = createButton(objectName, textId, parent);
    button->setProperty("class", QStringLiteral("link"));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// A null textId gives an empty label, for text that is set at run time.
QLabel* createLabel(const char* objectName, const char* textId, QWidget* parent)
{
    auto* label = new QLabel(textId ? qtTrId(textId) : QString(), parent);
    label->setObjectName(QLatin1String(objectName));
    return label;
}

// The side margins are zeroed so the rows line up with the page edge, while the top and bottom
// keep the style's margins.
QFormLayout* createFormLayout(const char* objectName, QWidget* page)
{
    auto* layout = new QFormLayout(page);
    layout->setObjectName(QLatin1String(objectName));
    const QMargins margins = layout->contentsMargins();
    layout->setContentsMargins(0, margins.top(), 0, margins.bottom());
    return layout;
}

QWidget* createFormHost(const char* objectName, QWidget* parent)
{
    auto* host = new QWidget(parent);
    host->setObjectName(QLatin1String(objectName));
    // The embedded form sizes its host, so it shows at its own size within the page.
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    return host;
}

// Fixing the button at its size hint keeps the form layout from stretching it across the row.
void fixSize(QWidget* widget)
{
    widget->setFixedSize(widget->sizeHint());
}

} // namespace

AccountView::AccountView(QObject* parent)
    : QObject(parent)
{
}

QString AccountView::title()
{
    return qtTrId("My Account");
}

void AccountView::setPluginContext(const vaj::core::PluginContextPtr& context)
{
    m_context = context;
}

void AccountView::setOAuth2Client(vaj::network::OAuth2Client* client)
{
    m_client = client;
}

QWidget* AccountView::createWidget(QWidget* parent, const QUrl& url)
{
    // Without a client there is nothing to show, so null is returned. The debug line is written
    // only when a context is set.
    if (!m_client) {
        if (m_context) {
            VAJ_LOG(m_context->logger(QStringLiteral("sync")), Debug)
                << "No OAuth client injected into AccountView";
        }
        return nullptr;
    }
    // buildPage() leaves the create-account page current with currentChanged already connected.
    // Showing any other page below therefore runs onPageEntered, while showing the create-account
    // page emits nothing.
    QWidget* page = buildPage(parent);
    embedForms();
    connectClient();
    // Pending activation is tested first, so its page wins whatever isLoggedIn() reports.
    if (m_client->loginState() == vaj::network::PendingActivation) {
        showPage(PendingMessagePage);
    } else if (m_client->isLoggedIn()) {
        showPage(LoggedInPage);
    } else if (url.query(QUrl::FullyDecoded).contains(QLatin1String("new"))) {
        showPage(CreateAccountPage);
        // The pointer is null when the forms service gave no create-account form.
        if (m_createAccountForm)
            qobject_cast<CreateAccountForm*>(m_createAccountForm)->focus();
    } else {
        showPage(DisconnectedPage);
    }
    return page;
}

QWidget* AccountView::buildPage(QWidget* parent)
{
    auto* form = new QWidget(parent);
    form->setObjectName(QStringLiteral("AccountForm"));
    form->setWindowTitle(QStringLiteral("Account"));
    form->resize(848, 506);
    auto* grid = new QGridLayout(form);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    auto* pages = new QStackedWidget(form);
    pages->setObjectName(QStringLiteral("pages"));
    pages->setFrameShape(QFrame::NoFrame);
    pages->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    grid->addWidget(pages, 0, 0);

    auto* disconnectedPage = new QWidget(pages);
    disconnectedPage->setObjectName(QStringLiteral("disconnectedPage"));
    QFormLayout* disconnectedLayout = createFormLayout("formLayout_2", disconnectedPage);
    QLabel* subtitle = createLabel("label_2", "AccountViewSubtitle", disconnectedPage);
    subtitle->setProperty("class", QStringLiteral("subtitle"));
    subtitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    subtitle->setWordWrap(true);
    QPushButton* toRegistration
        = createLinkButton("showCreateAccountPage", "CreateAccount", disconnectedPage);
    fixSize(toRegistration);
    QLabel* loginHeading = createLabel("label_5", "AccountViewLoginLabel", disconnectedPage);
    QLabel* loginPrompt = createLabel("label_4", "AccountViewLoginWithAccount", disconnectedPage);
    loginPrompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QWidget* loginHost = createFormHost("loginFormHost", disconnectedPage);
    QPushButton* loginButton = createButton("login", "AccountViewLoginButton", disconnectedPage);
    // Each widget goes into a new row in the label column only, so the six widgets stack top to
    // bottom in this order.
    for (QWidget* row : { static_cast<QWidget*>(subtitle), static_cast<QWidget*>(toRegistration),
             static_cast<QWidget*>(loginHeading), static_cast<QWidget*>(loginPrompt), loginHost,
             static_cast<QWidget*>(loginButton) })
        disconnectedLayout->setWidget(disconnectedLayout->rowCount(), QFormLayout::LabelRole, row);

    auto* loggedInPage = new QWidget(pages);
    loggedInPage->setObjectName(QStringLiteral("loggedinPage"));
    QFormLayout* loggedInLayout = createFormLayout("formLayout", loggedInPage);
    loggedInLayout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    loggedInLayout->setWidget(0, QFormLayout::LabelRole, createLabel("accountName", nullptr, loggedInPage));
    QPushButton* manage = createLinkButton("manage", "AccountViewManageButton", loggedInPage);
    loggedInLayout->setWidget(1, QFormLayout::LabelRole, manage);

    auto* createAccountPage = new QWidget(pages);
    createAccountPage->setObjectName(QStringLiteral("createAccountPage"));
    QFormLayout* createLayout = createFormLayout("formLayout_3", createAccountPage);
    QWidget* createHost = createFormHost("createAccountFormHost", createAccountPage);
    createLayout->setWidget(0, QFormLayout::SpanningRole, createHost);
    QPushButton* cancel
        = createButton("cancelRegistration", "AccountViewCancelRegistrationButton", createAccountPage);
    fixSize(cancel);
    QPushButton* createAccount
        = createButton("createAccount", "AccountViewCreateAccountButton", createAccountPage);
    // Only the width is fixed; the height follows the form row.
    createAccount->setFixedWidth(createAccount->sizeHint().width());
    createLayout->setWidget(1, QFormLayout::LabelRole, cancel);
    createLayout->setWidget(1, QFormLayout::FieldRole, createAccount);

    auto* pendingPage = new QWidget(pages);
    pendingPage->setObjectName(QStringLiteral("pendingMessagePage"));
    QLabel* pendingMessage = createLabel("lblPendingMessage", "AccountViewActivationPending", pendingPage);
    pendingMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pendingMessage->setTextFormat(Qt::RichText);
    pendingMessage->setWordWrap(true);
    pendingMessage->setOpenExternalLinks(false);
    // The pending page has no layout, so its widgets are placed by fixed geometry.
    pendingMessage->setGeometry(206, 11, 560, 260);
    QPushButton* tryLogin = createButton("tryLogin", "AccountViewTryLoginButton", pendingPage);
    // At least its design width, wider where the style's padding needs it for the whole text.
    tryLogin->setGeometry(206, 282, qMax(218, tryLogin->sizeHint().width()), 28);
    // The server's answer when the account is not activated after all, or cannot be reached.
    QLabel* activationError = createLabel("activationError", nullptr, pendingPage);
    activationError->setProperty("class", QStringLiteral("error"));
    activationError->setTextFormat(Qt::PlainText);
    activationError->setWordWrap(true);
    activationError->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    activationError->setGeometry(206, 318, 560, 60);
    // Hidden until onLoginError() sets a message, and hidden again by tryActivatedLogin().
    activationError->hide();

    for (QWidget* each : { disconnectedPage, loggedInPage, createAccountPage, pendingPage })
        pages->addWidget(each);
    // This runs before the currentChanged connection below, so it does not trigger onPageEntered.
    pages->setCurrentIndex(CreateAccountPage);
    // The tab chain runs through buttons on all four pages; Qt skips widgets that are not visible,
    // so only the current page's buttons take focus.
    QWidget::setTabOrder(toRegistration, loginButton);
    QWidget::setTabOrder(loginButton, manage);
    QWidget::setTabOrder(manage, cancel);
    QWidget::setTabOrder(cancel, createAccount);
    QWidget::setTabOrder(createAccount, tryLogin);

    m_pages = pages;
    m_loginFormHost = loginHost;
    m_createAccountFormHost = createHost;
    m_loginButton = loginButton;
    m_createAccountButton = createAccount;
    m_pendingMessage = pendingMessage;
    m_activationError = activationError;
    // Reset for the new page. embedForms() fills them in, or leaves them null when the service
    // gives no form.
    m_loginForm = nullptr;
    m_createAccountForm = nullptr;

    connect(toRegistration, &QPushButton::clicked, this, &AccountView::showCreateAccountPage);
    // The lambda's context object is pages, so this connection ends when the built page is
    // destroyed.
    connect(cancel, &QPushButton::clicked, pages, [this] { showPage(DisconnectedPage); });
    // The client is captured by value, so this page's manage button keeps the client set when it
    // was built.
    vaj::network::OAuth2Client* client = m_client;
    connect(manage, &QPushButton::clicked, this, [client] { client->requestManageAccountOnlineUrl(); });
    connect(tryLogin, &QPushButton::clicked, this, &AccountView::tryActivatedLogin);
    connect(pages, &QStackedWidget::currentChanged, this, &AccountView::onPageEntered);
    return form;
}

void AccountView::embedForms()
{
    SyncForms* forms = m_context ? vaj::core::service<SyncForms>(*m_context) : nullptr;
    if (!forms)
        return;
    // A widget that is not a LoginForm is still parented to the host, but it is neither laid out
    // nor wired.
    if (QWidget* widget = forms->createForm(SyncForms::LoginFormType, m_loginFormHost)) {
        if (LoginForm* form = qobject_cast<LoginForm*>(widget)) {
            m_loginFormHost->layout()->addWidget(widget);
            m_loginForm = widget;
            // The form is the connection's context, so the button stops calling login() once the
            // form is destroyed.
            connect(m_loginButton, &QPushButton::clicked, widget, [form] { form->login(); });
            // The forms come from this plug-in's own form service.
            if (auto* loginWidget = qobject_cast<LoginWidget*>(widget))
                connect(loginWidget, &LoginWidget::processing, m_loginButton, &QPushButton::setDisabled);
        }
    }
    if (QWidget* widget = forms->createForm(SyncForms::CreateAccountFormType, m_createAccountFormHost)) {
        if (CreateAccountForm* form = qobject_cast<CreateAccountForm*>(widget)) {
            m_createAccountFormHost->layout()->addWidget(widget);
            m_createAccountForm = widget;
            connect(m_createAccountButton, &QPushButton::clicked, widget, [form] { form->createAccount(); });
            if (auto* createWidget = qobject_cast<CreateAccountWidget*>(widget)) {
                connect(createWidget, &CreateAccountWidget::processing, m_createAccountButton,
                    &QPushButton::setDisabled);
                // A finished registration leaves the account waiting for activation, so the view
                // moves to the pending page.
                connect(
                    createWidget, &CreateAccountWidget::finished, this, &AccountView::onRegistrationFinished);
            }
        }
    }
}

void AccountView::connectClient()
{
    // Once per view, however many pages are built: the slots act on the latest page.
    if (m_clientConnected)
        return;
    m_clientConnected = true;
    using vaj::network::OAuth2ClientSignals;
    OAuth2ClientSignals* client = m_client->asQObject();
    connect(client, &OAuth2ClientSignals::manageAccountOnlineUrlReady, this,
        &AccountView::onManageAccountOnlineUrlReady);
    connect(client, &OAuth2ClientSignals::loggedIn, this, &AccountView::loggedIn);
    connect(client, &OAuth2ClientSignals::disconnected, this, &AccountView::disconnected);
    // A logout and a disconnect both lead back to the login page.
    connect(client, &OAuth2ClientSignals::loggedOut, this, &AccountView::disconnected);
    connect(client, &OAuth2ClientSignals::loginError, this, &AccountView::onLoginError);
}

LoginForm* AccountView::loginForm() const
{
    // Null when the latest page has no embedded login form.
    return m_loginForm ? qobject_cast<LoginForm*>(m_loginForm.data()) : nullptr;
}

void AccountView::showPage(Page page)
{
    // Before any page is built, this does nothing.
    if (m_pages)
        m_pages->setCurrentIndex(page);
}

void AccountView::onPageEntered(int index)
{
    // The text is rebuilt each time the pending page is entered, so it always shows the client's
    // current pending address.
    if (index == PendingMessagePage && m_pendingMessage && m_client) {
        // The address is the user's input, shown inside rich text: it must stay text.
        m_pendingMessage->setText(
            qtTrId("AccountViewActivationPending").arg(m_client->pendingActivation().toHtmlEscaped()));
    } else if (index == DisconnectedPage) {
        // Entering the login page puts the keyboard focus into the login form.
        if (LoginForm* form = loginForm())
            form->focus();
    }
}

void AccountView::login()
{
    if (LoginForm* form = loginForm())
        form->login();
}

void AccountView::tryActivatedLogin()
{
    // The previous error is hidden so that only the outcome of this try is shown.
    if (m_activationError)
        m_activationError->hide();
    // Not through the login form: what its fields hold (it sits on a hidden page) is not asked for.
    if (m_client)
        m_client->login(QString(), QString());
}

void AccountView::onLoginError(QString message)
{
    // Errors are shown only while the pending page is current; on any other page this does
    // nothing.
    if (!m_pages || m_pages->currentIndex() != PendingMessagePage || !m_activationError)
        return;
    // Ids of this catalogue for the client's own texts; a server's text stays as it came.
    m_activationError->setText(qtTrId(message.toUtf8().constData()));
    m_activationError->show();
}

void AccountView::loggedIn()
{
    // Re-enabled because the login form's processing signal may have left the button disabled.
    if (m_loginButton)
        m_loginButton->setEnabled(true);
    showPage(LoggedInPage);
}

void AccountView::disconnected()
{
    showPage(DisconnectedPage);
}

void AccountView::showCreateAccountPage()
{
    if (!m_context)
        return;
    // Goes through the navigator with "/account?new", the query that createWidget() reads to open
    // the create-account page.
    if (auto* navigator = vaj::core::service<vaj::ui::Navigator>(*m_context))
        navigator->navigateTo(QUrl(QStringLiteral("/account?new")));
}

void AccountView::onRegistrationFinished(QString)
{
    // Registration is followed by the pending page, where the user can try to log in once the
    // account is activated.
    showPage(PendingMessagePage);
}

void AccountView::onManageAccountOnlineUrlReady(QUrl url)
{
    // The URL comes from the client after the manage button's request, and it opens in the user's
    // default handler for it.
    QDesktopServices::openUrl(url);
}
