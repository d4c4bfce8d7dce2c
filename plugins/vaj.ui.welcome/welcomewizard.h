#pragma once

#include "folderconnectpage.h"
#include "vaj/core/plugincontext.h"
#include "vaj/ui/navigationeventshandler.h"
#include "welcomewizardform.h"

#include <QPointer>
#include <QStack>
#include <QWidget>

namespace vaj::network::sync::ui {
class CreateAccountForm;
class LoginForm;
} // namespace vaj::network::sync::ui

// The window of the first-run welcome: welcome, the choice of folders, an offer to sign in or
// create an account, and the getting-started page. Showing the getting-started page or a
// successful login applies the folder choices; the window deletes itself when closed. Lives on
// the user-interface thread.
class WelcomeWizard : public QWidget, public vaj::ui::NavigationEventsHandlerT<WelcomeWizard>
{
    Q_OBJECT
public:
    explicit WelcomeWizard(const vaj::core::PluginContextPtr& context, QWidget* parent = nullptr);

    // Null until page 1 was first shown.
    FolderConnectPage* folderPage() const { return m_folderPage; }

public Q_SLOTS:
    void onContinueClicked();
    void onAccountCreated(const QString& email);
    void navigateBack();
    void navigateForward();
    void onPageCompleteChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setTexts();
    void onPageChanged(int index);
    void placeSignInLink();
    void showPage(int index);
    void onBackClicked();
    void onSkipClicked();
    void onSignInClicked();
    // The sync plug-in's form of that type in its host, its processing state wired to the
    // navigation; null without the service.
    template <class Form> Form* embedForm(int formType, QWidget* host, QLabel* unavailable);
    void embedCreateAccountForm();
    void embedLoginForm();
    // Without the sync plug-in's forms the page says so and Continue stays off.
    void showFormUnavailable(QLabel* message);

    WelcomeWizardForm m_ui;
    vaj::core::PluginContextPtr m_context;
    QPointer<FolderConnectPage> m_folderPage;
    vaj::network::sync::ui::CreateAccountForm* m_createAccountForm = nullptr;
    vaj::network::sync::ui::LoginForm* m_loginForm = nullptr;
    QStack<int> m_pageHistory;
};
