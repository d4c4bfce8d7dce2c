/*
 * Builds the welcome window's widget tree: a top-right bar holding the sign-in link, a stack of
 * pages, and a bottom bar with Back, Continue and Skip. Small helpers name each widget, so
 * style-sheet #name selectors and findChild lookups can reach it, and give labels and links a
 * "class" property for the [class~=...] selectors. Pages carry dynamic properties that
 * WelcomeWizard reads on each page change: hasContainer names where the sign-in link goes, signIn
 * shows it, and skipToPage names Skip's target. Form hosts start with only a hidden notice; the
 * wizard later adds an embedded form or shows the notice.
 */
#include "welcomewizardform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariant>

namespace {

// The same prefix the wizard's style sheet uses in its url() paths; icon and picture file names
// are appended to it.
const QString resources = QStringLiteral(":/vaj.ui.welcome/resources/");

// Object names are how the style sheet and the wizard's findChild calls find widgets, so they must
// match the strings used there.
template <class W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The class property is tested with ~=, which matches one word in a space-separated list; a null
// styleClass leaves the label without a class.
QLabel* makeLabel(QWidget* parent, const char* name, const char* styleClass = nullptr)
{
    auto* created = named(new QLabel(parent), name);
    created->setWordWrap(true);
    if (styleClass)
        created->setProperty("class", QString::fromLatin1(styleClass));
    return created;
}

// The "link" class strips the button's frame and background in the wizard's style sheet, leaving
// only text and icon.
QPushButton* linkButton(QWidget* parent, const char* name, const char* icon)
{
    auto* button = named(new QPushButton(parent), name);
    button->setProperty("class", QStringLiteral("link"));
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(QIcon(resources + QLatin1String(icon)));
    return button;
}

// A page whose background the style sheet paints.
QWidget* page(QStackedWidget* stack, const char* name)
{
    auto* created = named(new QWidget(stack), name);
    // A plain QWidget paints no style-sheet background unless this attribute is set.
    created->setAttribute(Qt::WA_StyledBackground);
    stack->addWidget(created);
    return created;
}

// The column of a page's content, starting left px from the page's left edge.
QVBoxLayout* contentColumn(QWidget* page, int left, int right = 20, int bottom = 0)
{
    auto* column = new QVBoxLayout(page);
    // The top margin is always 20 px; right defaults to 20 and bottom to 0.
    column->setContentsMargins(left, 20, right, bottom);
    return column;
}

// The host of an embedded form; it holds the notice shown, hidden at first, while no form can be
// had.
QWidget* formHost(QWidget* parent, const char* name, const char* noticeName, QLabel** notice)
{
    auto* host = named(new QWidget(parent), name);
    // The notice is the first item; a form embedded later is added below it by the wizard.
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    *notice = makeLabel(host, noticeName, "error");
    (*notice)->hide();
    layout->addWidget(*notice);
    return host;
}

} // namespace

void WelcomeWizardForm::setupUi(QWidget* window)
{
    // Row 0 holds the sign-in bar, row 1 the page stack, and rows 3 and 4 the navigation bar; the
    // 11 px bottom margin keeps the buttons off the window edge.
    gridLayout_2 = named(new QGridLayout(window), "gridLayout_2");
    gridLayout_2->setContentsMargins(0, 0, 0, 11);
    gridLayout_2->setSpacing(0);

    widget = named(new QWidget(window), "widget");
    auto* signInLayout = new QHBoxLayout(widget);
    signInLayout->setContentsMargins(0, 0, 0, 0);
    btnSignIn = linkButton(widget, "btnSignIn", "ui_ico_login.png");
    signInLayout->addWidget(btnSignIn);
    // The expanding spacer across columns 0 to 2 pushes the sign-in bar into column 3 at the
    // right.
    gridLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0, 1, 3);
    gridLayout_2->addWidget(widget, 0, 3);

    stackedWidget = named(new QStackedWidget(window), "stackedWidget");
    gridLayout_2->addWidget(stackedWidget, 1, 0, 1, 4);

    // 0: welcome. A picture at the left, the text column from 553 px, 81 px above the bottom.
    welcomePage = page(stackedWidget, "welcomePage");
    // placeSignInLink reads this name and moves the sign-in link into that widget while page 0
    // shows.
    welcomePage->setProperty("hasContainer", QStringLiteral("welcomePageContainer"));
    auto* welcomeRow = new QHBoxLayout(welcomePage);
    welcomeRow->setContentsMargins(0, 0, 20, 81);
    welcomeRow->setSpacing(0);
    label_4 = named(new QLabel(welcomePage), "label_4");
    label_4->setPixmap(QPixmap(resources + QStringLiteral("onboarding_intro_devices.png")));
    label_4->setAlignment(Qt::AlignCenter);
    label_4->setFixedWidth(553);
    welcomeRow->addWidget(label_4);
    auto* welcomeColumn = new QVBoxLayout;
    welcomeRow->addLayout(welcomeColumn);
    welcomeColumn->addStretch();
    titleLabel = makeLabel(welcomePage, "titleLabel", "title");
    label_3 = makeLabel(welcomePage, "label_3");
    label_5 = makeLabel(welcomePage, "label_5");
    welcomePageContainer = named(new QWidget(welcomePage), "welcomePageContainer");
    // The container needs a layout of its own because placeSignInLink adds the link through
    // container->layout().
    new QHBoxLayout(welcomePageContainer);
    welcomePageContainer->layout()->setContentsMargins(0, 0, 0, 0);
    for (QWidget* item : { static_cast<QWidget*>(titleLabel), static_cast<QWidget*>(label_3),
             static_cast<QWidget*>(label_5), welcomePageContainer })
        welcomeColumn->addWidget(item);

    // 1: the folder-connect page goes into this grid when the page is first shown.
    connectDocumentFoldersPage = page(stackedWidget, "connectDocumentFoldersPage");
    // Turns on the sign-in link while this page shows.
    connectDocumentFoldersPage->setProperty("signIn", true);
    // Named "gridLayout" although the member is connectDocumentFoldersLayout; the wizard adds the
    // folder page through the member.
    connectDocumentFoldersLayout = named(new QGridLayout(connectDocumentFoldersPage), "gridLayout");
    connectDocumentFoldersLayout->setContentsMargins(0, 0, 0, 0);

    // 2: sign in or create an account.
    connectServicesPage = page(stackedWidget, "connectServicesPage");
    // The value must equal the getting-started page's object name, since onSkipClicked finds the
    // target with findChild.
    connectServicesPage->setProperty("skipToPage", QStringLiteral("gettingStartedPage"));
    connectServicesPage->setProperty("signIn", true);
    connectServicesPage->setProperty("hasContainer", QStringLiteral("connectServicesContainer"));
    auto* servicesColumn = contentColumn(connectServicesPage, 460);
    servicesColumn->addStretch();
    label_2 = makeLabel(connectServicesPage, "label_2", "title");
    label = makeLabel(connectServicesPage, "label", "title");
    label->setStyleSheet(QStringLiteral("font-size: 35pt;"));
    label_6 = makeLabel(connectServicesPage, "label_6");
    connectServicesContainer = named(new QWidget(connectServicesPage), "connectServicesContainer");
    auto* containerRow = new QHBoxLayout(connectServicesContainer);
    containerRow->setContentsMargins(0, 0, 0, 0);
    // Inside the container this expanding spacer comes before the sign-in link, pushing it to the
    // right edge.
    containerRow->addItem(new QSpacerItem(431, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    for (QWidget* item : { static_cast<QWidget*>(label_2), static_cast<QWidget*>(label),
             static_cast<QWidget*>(label_6), connectServicesContainer })
        servicesColumn->addWidget(item);
    servicesColumn->addStretch();

    // 3: the registration form.
    createAccountPage = page(stackedWidget, "createAccountPage");
    createAccountPage->setProperty("skipToPage", QStringLiteral("gettingStartedPage"));
    auto* createAccountGrid = new QGridLayout(createAccountPage);
    // The 450 px left margin puts the title and form to the right of the background image, which
    // the style sheet draws unrepeated from the top-left.
    createAccountGrid->setContentsMargins(450, 10, 20, 0);
    title_2 = makeLabel(createAccountPage, "title_2", "title");
    subTitle_2 = makeLabel(createAccountPage, "subTitle_2", "subtitle");
    createAccountFormHost = formHost(
        createAccountPage, "createAccountFormHost", "createAccountUnavailable", &createAccountUnavailable);
    createAccountGrid->addWidget(title_2, 0, 0);
    createAccountGrid->addWidget(subTitle_2, 1, 0);
    createAccountGrid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);
    createAccountGrid->addWidget(createAccountFormHost, 3, 0);
    // Only the host's row stretches, so title and subtitle keep their natural height and the form
    // takes the rest.
    createAccountGrid->setRowStretch(3, 1);

    // 4: getting started.
    gettingStartedPage = page(stackedWidget, "gettingStartedPage");
    auto* gettingStartedGrid = new QGridLayout(gettingStartedPage);
    gettingStartedGrid->setContentsMargins(0, 0, 0, 0);
    backroundGettingStarted = named(new QWidget(gettingStartedPage), "backroundGettingStarted");
    // This inner widget paints the getting-started background; 951 px is the full fixed width of
    // the window.
    backroundGettingStarted->setAttribute(Qt::WA_StyledBackground);
    backroundGettingStarted->setMinimumSize(951, 410);
    backroundGettingStarted->setProperty("class", QStringLiteral("small"));
    gettingStartedGrid->addWidget(backroundGettingStarted, 0, 0);
    auto* gettingStartedColumn = contentColumn(backroundGettingStarted, 471);
    gettingStartedColumn->addStretch();
    gettingStartedTitle = makeLabel(backroundGettingStarted, "gettingStartedTitle", "title");
    accountCreated = makeLabel(backroundGettingStarted, "accountCreated");
    // Rich text so that the activation message's <b> and <br> tags render; the wizard escapes the
    // address inserted into it.
    accountCreated->setTextFormat(Qt::RichText);
    gettingStartedSubtitleLabel = makeLabel(backroundGettingStarted, "gettingStartedSubtitleLabel");
    gettingStartedSubtitleLabel->setTextFormat(Qt::RichText);
    for (QWidget* item : { gettingStartedTitle, accountCreated, gettingStartedSubtitleLabel })
        gettingStartedColumn->addWidget(item);
    gettingStartedColumn->addStretch();

    // 5: the login form.
    loginPage = page(stackedWidget, "loginPage");
    auto* loginGrid = new QGridLayout(loginPage);
    // 20 px less left indent than the registration page.
    loginGrid->setContentsMargins(430, 10, 20, 0);
    title = makeLabel(loginPage, "title", "title");
    subTitle = makeLabel(loginPage, "subTitle", "subtitle");
    loginFormHost = formHost(loginPage, "loginFormHost", "loginUnavailable", &loginUnavailable);
    // A fixed 40 px gap above the title, which the registration page does not have.
    loginGrid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Fixed), 0, 0);
    loginGrid->addWidget(title, 1, 0, 1, 2);
    loginGrid->addWidget(subTitle, 2, 0, 1, 2);
    loginGrid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 3, 0);
    loginGrid->addWidget(loginFormHost, 4, 0, 1, 2);
    loginGrid->setRowStretch(4, 1);

    // 6: part of the form, but nothing leads here.
    forgotPasswordPage = page(stackedWidget, "forgotPasswordPage");

    // The navigation bar: Back at the left, Continue in the middle, Skip at the right.
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(0, 11, 0, 0);
    widget_2 = named(new QWidget(window), "widget_2");
    widget_2->setMinimumWidth(200);
    auto* backRow = new QHBoxLayout(widget_2);
    backRow->setContentsMargins(0, 0, 0, 0);
    btnBack = linkButton(widget_2, "btnBack", "ui_ico_back.png");
    btnBack->setStyleSheet(QStringLiteral("margin-left: 26px;"));
    backRow->addWidget(btnBack);
    backRow->addStretch();
    continueButton = named(new QPushButton(window), "continueButton");
    continueButton->setMinimumWidth(200);
    continueButton->setCursor(Qt::PointingHandCursor);
    widget_3 = named(new QWidget(window), "widget_3");
    widget_3->setMinimumWidth(200);
    auto* skipRow = new QHBoxLayout(widget_3);
    skipRow->setContentsMargins(0, 0, 26, 0);
    skipRow->addStretch();
    btnSkip = linkButton(widget_3, "btnSkip", "ui_ico_skip.png");
    btnSkip->setStyleSheet(QStringLiteral("margin-left: 26px;"));
    // The icon follows the text.
    btnSkip->setLayoutDirection(Qt::RightToLeft);
    skipRow->addWidget(btnSkip);
    // Both side widgets have a 200 px minimum width and equal stretches flank Continue, which
    // keeps it centred whatever Back and Skip show.
    bar->addWidget(widget_2);
    bar->addStretch();
    bar->addWidget(continueButton);
    bar->addStretch();
    bar->addWidget(widget_3);
    // Spans rows 3 and 4 and all four columns; row 2 stays empty.
    gridLayout_2->addLayout(bar, 3, 0, 2, 4);
}
