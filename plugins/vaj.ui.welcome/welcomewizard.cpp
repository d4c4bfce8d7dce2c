/*
 * Runs the first-start window over its stacked pages: Continue advances pages 0 to 2 by index,
 * submits the embedded form on pages 3 and 5, and closes the window on page 4. Each page change
 * reads the page's dynamic properties to relabel Continue and to show Back, Skip and the sign-in
 * link. The folder page and both sync forms are created on their first visit. m_pageHistory
 * records the pages left through Continue or the sign-in link, for Back to pop. Showing
 * getting-started, or a finished login, applies the folder choices.
 */
#include "welcomewizard.h"

#include "folderconnectpage.h"
#include "vaj/core/services.h"
#include "vaj/network/sync/ui/createaccountform.h"
#include "vaj/network/sync/ui/loginform.h"
#include "vaj/network/sync/ui/syncforms.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStackedWidget>

using vaj::network::sync::ui::CreateAccountForm;
using vaj::network::sync::ui::LoginForm;
using vaj::network::sync::ui::SyncForms;

// Kept outside the anonymous namespace because Q_INIT_RESOURCE cannot be used inside a namespace;
// it registers the welcome resources that the style sheet and form reach through :/vaj.ui.welcome/
// paths.
static void initWelcomeResources()
{
    Q_INIT_RESOURCE(welcome);
}

namespace {

// Indices into the stack, in the order setupUi adds the pages; onContinueClicked advances with
// index + 1, so this order and the form's must stay the same.
enum Page {
    WelcomePage = 0,
    ConnectFoldersPage = 1,
    ConnectServicesPage = 2,
    CreateAccountPage = 3,
    GettingStartedPage = 4,
    LoginPage = 5,
};

// Attribute selectors such as [class~="link"] match the dynamic "class" property the form sets,
// and #name selectors match object names given in setupUi, so renaming a widget there leaves it
// unstyled.
const char* const wizardStyle = R"(
* { font: 9pt "Open Sans"; }
WelcomeWizard { background: white; }
QPushButton[class~="link"] { color: #1268a7; background: transparent; border: 0px solid transparent; }
QPushButton[class~="link"]:disabled { color: grey; }
QLabel[class~="error"] { color: #d52121; }
QComboBox[class~="error"], QLineEdit[class~="error"] { border: 2px solid #d52121; }
QLabel[class~="title"] { font: 24pt "Open Sans Light"; color: #1268a7; }
QLabel[class~="subtitle"] { font-size: 12pt; color: #242424; }
QPushButton#continueButton { border-image: url(:/vaj.ui.welcome/resources/ui_bigbtn.png); color: white;
  font: 15pt "Open Sans Semibold"; border: none; padding: 10px; }
QPushButton#continueButton:hover { border-image: url(:/vaj.ui.welcome/resources/ui_bigbtn_over.png); }
QPushButton#continueButton:pressed { border-image: url(:/vaj.ui.welcome/resources/ui_bigbtn_down.png); }
QPushButton#continueButton:disabled { border-image: url(:/vaj.ui.welcome/resources/ui_btngrey.png); color: grey; }
QWidget#welcomePage { background: white url(:/vaj.ui.welcome/resources/onboarding_intro_bg.scale-100.png) no-repeat; }
QWidget#connectServicesPage, QWidget#createAccountPage {
  background: white url(:/vaj.ui.welcome/resources/onboarding_signup_bg.png) no-repeat; }
QWidget#loginPage, QWidget#forgotPasswordPage {
  background: white url(:/vaj.ui.welcome/resources/onboarding_login_bg.png) no-repeat; }
QWidget#backroundGettingStarted { background: white url(:/vaj.ui.welcome/resources/onboarding_tray_bg.png) no-repeat; }
QLabel#titleLabel { font: 18pt "Maven Pro Medium"; }
QLabel#label_3, QLabel#label_5 { font: 12pt "Maven Pro"; color: #1268a7; }
QLabel#title_2 { font: 24pt "Open Sans Light"; }
QWidget#createAccountFormHost QLabel { color: #8B9CAA; }
QWidget#createAccountFormHost QLabel[class~="error"] { color: #d52121; }
)";

} // namespace

WelcomeWizard::WelcomeWizard(const vaj::core::PluginContextPtr& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    initWelcomeResources();
    setObjectName(QStringLiteral("WelcomeWizard"));
    m_ui.setupUi(this);
    setFixedSize(951, 524);
    setWindowTitle(QStringLiteral("vaj"));
    setStyleSheet(QString::fromLatin1(wizardStyle));

    // Closing deletes the window, and that destruction is what WelcomeExperienceImpl listens for
    // to record the welcome as done.
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing this window, even as the last one open, does not end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The application's events, not only the window's: a focused button or field takes
    // Alt+Left/Right for itself before they would bubble up to the window.
    qApp->installEventFilter(this);

    m_ui.accountCreated->hide();
    m_ui.btnSkip->hide();
    m_ui.btnBack->hide();
    setTexts();

    m_ui.btnSignIn->hide();
    // The signal is connected only afterwards, so onPageChanged does not run for the initial page;
    // the lines above set up page 0 by hand.
    m_ui.stackedWidget->setCurrentIndex(WelcomePage);
    placeSignInLink();
    connect(m_ui.stackedWidget, &QStackedWidget::currentChanged, this, &WelcomeWizard::onPageChanged);
    // The history starts with page 0, and Continue on page 0 pushes 0 again, so after 0→1→2 it
    // holds [0, 0, 1].
    m_pageHistory.push(m_ui.stackedWidget->currentIndex());

    connect(m_ui.continueButton, &QPushButton::clicked, this, &WelcomeWizard::onContinueClicked);
    connect(m_ui.btnBack, &QPushButton::clicked, this, &WelcomeWizard::onBackClicked);
    connect(m_ui.btnSkip, &QPushButton::clicked, this, &WelcomeWizard::onSkipClicked);
    connect(m_ui.btnSignIn, &QPushButton::clicked, this, &WelcomeWizard::onSignInClicked);
}

void WelcomeWizard::setTexts()
{
    //% "Continue"
    m_ui.continueButton->setText(qtTrId("ContinueButton"));
    //% "Back"
    m_ui.btnBack->setText(qtTrId("Back"));
    //% "Skip"
    m_ui.btnSkip->setText(qtTrId("Skip"));
    //% "Sign In"
    m_ui.btnSignIn->setText(qtTrId("WelcomeWizardSignIn"));
    //% "Access all your documents with one app"
    m_ui.titleLabel->setText(qtTrId("WelcomeWizardTitle"));
    //% "Connect all your cloud storages, local folders and e-mail accounts and stay in sync - on all your
    // devices"
    m_ui.label_3->setText(qtTrId("WelcomeWizardCloudStorageSync"));
    //% "On your PC, Mac, Android and iOS"
    m_ui.label_5->setText(qtTrId("WelcomeWizardCrossPlatform"));
    //% " "
    m_ui.label->setText(qtTrId("WelcomeWizardAndSymbol"));
    //% "Sign In"
    m_ui.label_2->setText(qtTrId("WelcomeWizardServicesDevices"));
    //% "Sign in with your vaj account. Or simply create a new account with your email address."
    m_ui.label_6->setText(qtTrId("WelcomeWizardCreateFreeAccount"));
    //% "Create Account"
    m_ui.createAccountPage->setProperty("continue.text", qtTrId("WelcomeWizardCreateAccountContinue"));
    //% "Create Account"
    m_ui.title_2->setText(qtTrId("WelcomeWizardCreateAccountTitle"));
    //% "Create a free vaj account to keep your documents in sync on all of your devices."
    m_ui.subTitle_2->setText(qtTrId("WelcomeWizardCreateAccountSubtitle"));
    //% "Start vaj"
    m_ui.gettingStartedPage->setProperty("continue.text", qtTrId("WelcomeWizardGettingStartedContinue"));
    //% "Try it now..."
    m_ui.gettingStartedTitle->setText(qtTrId("WelcomeWizardGettingStartedTitle"));
    //% "Searching through your specified document folders is already in process.<br>Your documents will show
    // up in vaj once you close this window.<br>You also can press <b>Super + Shift + D</b> to get quick
    // access to your documents in vaj."
    m_ui.gettingStartedSubtitleLabel->setText(qtTrId("WelcomeWizardGettingStartedSubtitle"));
    //% "Login"
    m_ui.loginPage->setProperty("continue.text", qtTrId("WelcomeWizardLoginPageContinue"));
    //% "Login"
    m_ui.title->setText(qtTrId("WelcomeWizardLoginPageTitle"));
    //% "Login with your existing account"
    m_ui.subTitle->setText(qtTrId("WelcomeWizardLoginWithExisting"));
    //% "Request New Password"
    m_ui.forgotPasswordPage->setProperty("continue.text", qtTrId("RequestNewPassword"));
    //% "Accounts are not available right now because the account service is not loaded."
    const QString unavailable = qtTrId("WelcomeWizardAccountServiceUnavailable");
    m_ui.createAccountUnavailable->setText(unavailable);
    m_ui.loginUnavailable->setText(unavailable);
}

void WelcomeWizard::onPageChanged(int index)
{
    m_ui.btnSignIn->show();
    // placeSignInLink reparents the button, and a reparented widget becomes hidden in Qt, so its
    // final visibility is set only afterwards, from the page's signIn property.
    placeSignInLink();
    // Back shows only for index 2, 3, 5 or 6, never on welcome, the folder page or
    // getting-started.
    m_ui.btnBack->setVisible(index >= 2 && index != GettingStartedPage);
    QWidget* page = m_ui.stackedWidget->widget(index);
    // Pages 3 to 6 carry their own Continue label from setTexts; the others fall back to the plain
    // Continue text.
    const QString continueText = page->property("continue.text").toString();
    //% "Continue"
    m_ui.continueButton->setText(continueText.isEmpty() ? qtTrId("Continue") : continueText);
    m_ui.btnSkip->setVisible(page->property("skipToPage").isValid());
    m_ui.btnSignIn->setVisible(page->property("signIn").toBool());
    // Re-enabled on every change because showFormUnavailable or a form's processing signal may
    // have turned it off on the page being left.
    m_ui.continueButton->setEnabled(true);

    switch (index) {
    case ConnectFoldersPage:
        // Created once, on the first visit, inside page 1's grid; m_folderPage is a QPointer, so
        // it reads null if that page is ever destroyed.
        if (!m_folderPage) {
            m_folderPage = new FolderConnectPage(m_context, m_ui.connectDocumentFoldersPage);
            m_ui.connectDocumentFoldersLayout->addWidget(m_folderPage);
            connect(m_folderPage, &FolderConnectPage::completeChanged, this,
                &WelcomeWizard::onPageCompleteChanged);
        }
        m_ui.continueButton->setEnabled(m_folderPage->isComplete());
        break;
    case ConnectServicesPage:
        //% "Create account with email"
        m_ui.continueButton->setText(qtTrId("CreateAccountWithEmail"));
        break;
    case CreateAccountPage:
        // The top-right sign-in bar is hidden on pages 3, 4 and 5, which placeSignInLink may have
        // just shown.
        m_ui.widget->hide();
        // Embedding is retried on each visit until it succeeds; while it fails the notice shows
        // and Continue stays off.
        if (!m_createAccountForm)
            embedCreateAccountForm();
        if (!m_createAccountForm)
            showFormUnavailable(m_ui.createAccountUnavailable);
        break;
    // Each visit applies the folder choices; this page is reached through Skip on pages 2 and 3 or
    // after an account is created.
    case GettingStartedPage:
        if (m_folderPage)
            m_folderPage->connectFolders();
        m_ui.widget->hide();
        break;
    case LoginPage:
        m_ui.widget->hide();
        if (!m_loginForm)
            embedLoginForm();
        if (!m_loginForm)
            showFormUnavailable(m_ui.loginUnavailable);
        break;
    default:
        break;
    }
}

template <class Form> Form* WelcomeWizard::embedForm(int formType, QWidget* host, QLabel* unavailable)
{
    auto* forms = vaj::core::service<SyncForms>(*m_context);
    if (!forms)
        return nullptr;
    QWidget* widget = forms->createForm(formType, host);
    auto* form = qobject_cast<Form*>(widget);
    if (!form) {
        delete widget;
        return nullptr;
    }
    unavailable->hide();
    host->layout()->addWidget(widget);
    // While the form reports processing(true) all three navigation buttons are disabled, and
    // processing(false) enables them again; the string-based connection is resolved by name at run
    // time.
    for (QPushButton* button : { m_ui.continueButton, m_ui.btnBack, m_ui.btnSkip })
        connect(widget, SIGNAL(processing(bool)), button, SLOT(setDisabled(bool)));
    return form;
}

void WelcomeWizard::embedCreateAccountForm()
{
    m_createAccountForm = embedForm<CreateAccountForm>(
        SyncForms::CreateAccountFormType, m_ui.createAccountFormHost, m_ui.createAccountUnavailable);
    if (m_createAccountForm)
        connect(m_createAccountForm->asWidget(), SIGNAL(finished(QString)), this,
            SLOT(onAccountCreated(QString)));
}

void WelcomeWizard::embedLoginForm()
{
    m_loginForm = embedForm<LoginForm>(SyncForms::LoginFormType, m_ui.loginFormHost, m_ui.loginUnavailable);
    if (!m_loginForm)
        return;
    // The window only closes later (deleteLater), so the choices are applied right after.
    connect(m_loginForm->asWidget(), SIGNAL(finished()), this, SLOT(close()));
    // The folder choices are wired only if the folder page already exists when the login form is
    // first embedded, which is the case when login is opened from the sign-in link on pages 1 or
    // 2.
    if (m_folderPage)
        connect(m_loginForm->asWidget(), SIGNAL(finished()), m_folderPage, SLOT(connectFolders()));
}

void WelcomeWizard::showFormUnavailable(QLabel* message)
{
    message->show();
    m_ui.continueButton->setEnabled(false);
}

void WelcomeWizard::placeSignInLink()
{
    // Pages 0 and 2 name a container in hasContainer; the link then sits inside that page's
    // content instead of the window's top-right bar.
    QWidget* page = m_ui.stackedWidget->currentWidget();
    const QString containerName = page->property("hasContainer").toString();
    if (!containerName.isEmpty()) {
        auto* container = m_ui.stackedWidget->findChild<QWidget*>(containerName);
        if (!container)
            return;
        m_ui.btnSignIn->setStyleSheet(
            QStringLiteral("text-align: right; margin-top: 10px; margin-right: 31px;"));
        m_ui.btnSignIn->setParent(container);
        container->layout()->addWidget(m_ui.btnSignIn);
        m_ui.widget->hide();
        return;
    }
    m_ui.btnSignIn->setStyleSheet(QStringLiteral("text-align: right; margin-top: 20px; margin-right: 40px;"));
    m_ui.btnSignIn->setParent(m_ui.widget);
    m_ui.widget->layout()->addWidget(m_ui.btnSignIn);
    m_ui.widget->show();
}

void WelcomeWizard::showPage(int index)
{
    m_ui.stackedWidget->setCurrentIndex(index);
}

void WelcomeWizard::onContinueClicked()
{
    const int index = m_ui.stackedWidget->currentIndex();
    // Pages 0 to 2 record themselves and advance by one; pages 3 and 5 submit their form, which
    // moves on through its own finished signal; page 4 closes the window.
    switch (index) {
    case CreateAccountPage:
        if (m_createAccountForm)
            m_createAccountForm->createAccount();
        break;
    case GettingStartedPage:
        close();
        break;
    case LoginPage:
        if (m_loginForm)
            m_loginForm->login();
        break;
    default:
        m_pageHistory.push(index);
        showPage(index + 1);
        break;
    }
}

void WelcomeWizard::onBackClicked()
{
    if (m_pageHistory.isEmpty()) {
        m_ui.btnBack->hide();
        return;
    }
    // Going back pushes nothing, so after 0→1→2 Back pops 1 and shows the folder page.
    showPage(m_pageHistory.pop());
}

void WelcomeWizard::onSkipClicked()
{
    // skipToPage holds an object name, "gettingStartedPage" on pages 2 and 3; the jump is not
    // added to the history.
    const QString target = m_ui.stackedWidget->currentWidget()->property("skipToPage").toString();
    if (target.isEmpty())
        return;
    if (auto* page = m_ui.stackedWidget->findChild<QWidget*>(target))
        m_ui.stackedWidget->setCurrentWidget(page);
}

void WelcomeWizard::onSignInClicked()
{
    // Recording the current page lets Back on the login page return to where the link was clicked.
    m_pageHistory.push(m_ui.stackedWidget->currentIndex());
    showPage(LoginPage);
}

void WelcomeWizard::onAccountCreated(const QString& email)
{
    //% "Your vaj account has been created. You need to <b>activate</b> it by clicking the link in the EMail
    // we just sent you to<br><b>%1</b>"
    m_ui.accountCreated->setText(qtTrId("ActivationPending").arg(email.toHtmlEscaped()));
    // The label is rich text, so the address is HTML-escaped before it goes into the message;
    // switching to getting-started then applies the folder choices.
    m_ui.accountCreated->show();
    showPage(GettingStartedPage);
}

void WelcomeWizard::navigateBack()
{
    // isVisibleTo(this) asks whether the button would show within this window, whether or not the
    // window is on screen; it is false on pages without Back.
    if (m_ui.btnBack->isVisibleTo(this))
        m_ui.btnBack->click();
}

void WelcomeWizard::navigateForward()
{
    // Where Skip is offered it wins over Continue; click() on a disabled Continue does nothing, so
    // a disabled state still blocks keyboard navigation.
    if (m_ui.btnSkip->isVisibleTo(this))
        m_ui.btnSkip->click();
    else
        m_ui.continueButton->click();
}

void WelcomeWizard::onPageCompleteChanged()
{
    // Only while the folder page is shown: elsewhere Continue may be off for a running form
    // request or a missing form, and a folder registered meanwhile must not turn it on.
    auto* page = qobject_cast<QWizardPage*>(sender());
    if (page && m_ui.stackedWidget->currentIndex() == ConnectFoldersPage)
        m_ui.continueButton->setEnabled(page->isComplete());
}

bool WelcomeWizard::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees events for the whole application; only widgets whose top-level window is
    // this wizard go to the navigation handler, and an event it handles is stopped.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->window() == this && handleNavigationEvent(event))
        return true;
    return QWidget::eventFilter(watched, event);
}
