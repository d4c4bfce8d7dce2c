#pragma once

class QGridLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;

// The widgets of the welcome wizard, built onto the wizard window by setupUi: seven pages in a
// stack, the Sign In link at the top right and the navigation bar at the bottom.
struct WelcomeWizardForm
{
    void setupUi(QWidget* window);

    QGridLayout* gridLayout_2 = nullptr;
    QWidget* widget = nullptr;
    QPushButton* btnSignIn = nullptr;
    QStackedWidget* stackedWidget = nullptr;

    QWidget* welcomePage = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* label_5 = nullptr;
    QWidget* welcomePageContainer = nullptr;

    QWidget* connectDocumentFoldersPage = nullptr;
    QGridLayout* connectDocumentFoldersLayout = nullptr;

    QWidget* connectServicesPage = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label = nullptr;
    QLabel* label_6 = nullptr;
    QWidget* connectServicesContainer = nullptr;

    QWidget* createAccountPage = nullptr;
    QLabel* title_2 = nullptr;
    QLabel* subTitle_2 = nullptr;
    QWidget* createAccountFormHost = nullptr;
    QLabel* createAccountUnavailable = nullptr;

    QWidget* gettingStartedPage = nullptr;
    QWidget* backroundGettingStarted = nullptr;
    QLabel* gettingStartedTitle = nullptr;
    QLabel* accountCreated = nullptr;
    QLabel* gettingStartedSubtitleLabel = nullptr;

    QWidget* loginPage = nullptr;
    QLabel* title = nullptr;
    QLabel* subTitle = nullptr;
    QWidget* loginFormHost = nullptr;
    QLabel* loginUnavailable = nullptr;

    QWidget* forgotPasswordPage = nullptr;

    QWidget* widget_2 = nullptr;
    QPushButton* btnBack = nullptr;
    QPushButton* continueButton = nullptr;
    QWidget* widget_3 = nullptr;
    QPushButton* btnSkip = nullptr;
};
