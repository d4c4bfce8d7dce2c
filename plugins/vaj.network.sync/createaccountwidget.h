#pragma once

#include "vaj/core/logging/logger.h"
#include "vaj/network/sync/ui/createaccountform.h"

#include <QHash>
#include <QPair>
#include <QVariantMap>
#include <QWidget>

class CountriesListModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace vaj::network {
class OAuth2Client;
}

namespace vaj::network::sync::ui {

// The registration form: e-mail, password, names, country (from the account server's page) and
// newsletter, submitted as one registration request of the account client. The server checks
// every field; its codes come back per field and are shown translated under the field. Without a
// client its fields stay disabled and it calls nothing.
class CreateAccountWidget : public QWidget, public CreateAccountForm
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::sync::ui::CreateAccountForm)
public:
    CreateAccountWidget(
        OAuth2Client* client, QWidget* parent = nullptr, const core::logging::LoggerPtr& logger = {});

    QWidget* asWidget() override { return this; }

Q_SIGNALS:
    void processing(bool running);
    void finished(QString email);

public Q_SLOTS:
    void createAccount() override;
    void focus() override;

private Q_SLOTS:
    void clearErrors();
    void onRegistrationFailed(QVariantMap errors);
    void onRegistrationFinished(QString email);
    void selectSystemCountry();

private:
    void buildForm();
    void applyDefaults();
    void showError(QLabel* label, const QString& text);

    OAuth2Client* const m_client;
    QLineEdit* m_email;
    QLineEdit* m_password;
    QLineEdit* m_firstname;
    QLineEdit* m_lastname;
    QComboBox* m_country;
    QCheckBox* m_newsletter;
    QProgressBar* m_progress;
    QLabel* m_errors;
    // Input and error label by the input's name.
    QHash<QString, QPair<QWidget*, QLabel*>> m_fields;
    CountriesListModel* m_countries;
};

} // namespace vaj::network::sync::ui
