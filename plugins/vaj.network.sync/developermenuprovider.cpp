/*
 * Builds the "Sync" developer menu: three actions made once and kept in guarded pointers, plus
 * bare dialogs built as a grid of labelled fields. getActions looks up the account client from the
 * plugin context and connects its login signals to onLoginStatusChanged, which sets each action's
 * enabled state. The request slots do nothing until a client has been found. Login and register
 * hand the typed text to the client and then clear the password field; logout needs the debug
 * client.
 */
#include "plugins/vaj.network.sync/developermenuprovider.h"

#include "vaj/core/services.h"
#include "vaj/network/oauth2client.h"
#include "vaj/network/registrationrequest.h"

#include <QAction>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vaj::network::sync {

namespace {

// A dialog of its own window, gone from memory (and with it what was typed) once closed.
QDialog* createDialog(const QString& title)
{
    // With no parent the dialog is a top-level window. WA_DeleteOnClose frees it, with its child
    // fields, once it is closed.
    auto* dialog = new QDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    new QGridLayout(dialog);
    return dialog;
}

QLineEdit* addRow(QDialog* dialog, const QString& label, const char* objectName)
{
    auto* layout = static_cast<QGridLayout*>(dialog->layout());
    // An empty QGridLayout still reports one row, so the first field goes to row 0 instead of row
    // 1. After that each field takes the next row: a dialog with rows 0 and 1 puts its third field
    // at row 2.
    const int row = layout->rowCount() == 1 && !layout->itemAtPosition(0, 0) ? 0 : layout->rowCount();
    auto* edit = new QLineEdit(dialog);
    edit->setObjectName(QLatin1String(objectName));
    layout->addWidget(new QLabel(label, dialog), row, 0);
    layout->addWidget(edit, row, 1);
    return edit;
}

QPushButton* addButton(QDialog* dialog, const QString& text)
{
    auto* layout = static_cast<QGridLayout*>(dialog->layout());
    auto* button = new QPushButton(text, dialog);
    // The button sits in column 0 of a new row below the fields.
    layout->addWidget(button, layout->rowCount(), 0);
    return button;
}

} // namespace

DeveloperMenuProvider::DeveloperMenuProvider(const core::PluginContextPtr& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
}

QString DeveloperMenuProvider::getName()
{
    return QStringLiteral("Sync");
}

QSet<QAction*> DeveloperMenuProvider::getActions()
{
    // Until a client is found the lookup is retried on each call, so a service that appears after
    // construction is still picked up.
    bindClient();
    QSet<QAction*> actions { action(m_register, QStringLiteral("Register"),
                                 &DeveloperMenuProvider::onRegisterRequested),
        action(m_login, QStringLiteral("Login"), &DeveloperMenuProvider::onLoginRequested),
        action(m_logout, QStringLiteral("Logout"), &DeveloperMenuProvider::onLogoutRequested) };
    // Sets the enabled states of the actions, which action() may have just created.
    onLoginStatusChanged();
    return actions;
}

void DeveloperMenuProvider::bindClient()
{
    // Once a client is held its signals stay connected, so later calls return here and never
    // connect twice.
    if (m_client || !m_context)
        return;
    QObject* service = m_context->service(core::serviceId<OAuth2Client>());
    m_client = qobject_cast<OAuth2Client*>(service);
    if (!m_client)
        return;
    // Same service object, cast again: null when the service is not the debug client, which keeps
    // logout disabled.
    m_debugClient = qobject_cast<internal::OAuth2DebugClient*>(service);
    OAuth2ClientSignals* client = m_client->asQObject();
    connect(client, &OAuth2ClientSignals::loggedIn, this, &DeveloperMenuProvider::onLoginStatusChanged);
    connect(client, &OAuth2ClientSignals::loggedOut, this, &DeveloperMenuProvider::onLoginStatusChanged);
    connect(client, &OAuth2ClientSignals::disconnected, this, &DeveloperMenuProvider::onLoginStatusChanged);
    connect(
        client, &OAuth2ClientSignals::loginStateChanged, this, &DeveloperMenuProvider::onLoginStatusChanged);
}

QAction* DeveloperMenuProvider::action(
    QPointer<QAction>& slot, const QString& text, void (DeveloperMenuProvider::*member)())
{
    // A QPointer turns null when its action is destroyed, so a destroyed action is rebuilt with a
    // fresh connection. A live one is returned as it is, so repeated getActions calls share the
    // same three actions.
    if (!slot) {
        slot = new QAction(text, this);
        connect(slot, &QAction::triggered, this, member);
    }
    return slot;
}

void DeveloperMenuProvider::onLoginStatusChanged()
{
    // An account waiting for its activation counts as signed in: a registration that can never
    // be activated (the server forgot it) must be left by a logout.
    const bool loggedIn
        = m_client && (m_client->isLoggedIn() || m_client->loginState() == network::PendingActivation);
    // Each pointer is checked because client signals can arrive before getActions has created the
    // actions.
    if (m_login)
        m_login->setEnabled(m_client && !loggedIn);
    if (m_logout)
        m_logout->setEnabled(m_debugClient && loggedIn);
    if (m_register)
        m_register->setEnabled(m_client && !loggedIn);
}

void DeveloperMenuProvider::onLoginRequested()
{
    if (!m_client)
        return;
    QDialog* dialog = createDialog(QStringLiteral("Login"));
    QLineEdit* email = addRow(dialog, QStringLiteral("E-Mail:"), "email");
    QLineEdit* password = addRow(dialog, QStringLiteral("Password"), "password");
    password->setEchoMode(QLineEdit::Password);
    OAuth2Client* client = m_client;
    // The lambda captures the client and the line edits as raw pointers. Using the dialog as the
    // connection's context ends the connection when the dialog is deleted.
    connect(
        addButton(dialog, QStringLiteral("Login")), &QPushButton::clicked, dialog, [client, email, password] {
            client->login(email->text(), password->text());
            // The dialog stays open after a try. Only the password is wiped.
            password->clear();
        });
    dialog->show();
}

void DeveloperMenuProvider::onRegisterRequested()
{
    if (!m_client)
        return;
    QDialog* dialog = createDialog(QStringLiteral("Register"));
    QLineEdit* firstName = addRow(dialog, QStringLiteral("First Name:"), "firstname");
    QLineEdit* lastName = addRow(dialog, QStringLiteral("Last Name:"), "lastname");
    QLineEdit* email = addRow(dialog, QStringLiteral("E-Mail:"), "email");
    QLineEdit* password = addRow(dialog, QStringLiteral("Password:"), "password");
    password->setEchoMode(QLineEdit::Password);
    OAuth2Client* client = m_client;
    connect(addButton(dialog, QStringLiteral("Register")), &QPushButton::clicked, dialog,
        [this, client, dialog, firstName, lastName, email, password] {
            // A null request makes the click do nothing, and the dialog stays as typed.
            RegistrationRequest* request = client->createRegistrationRequest();
            if (!request)
                return;
            request->setFirstName(firstName->text());
            request->setLastName(lastName->text());
            request->setCountry(QStringLiteral("en"));
            request->setEmail(email->text());
            request->setPassword(password->text());
            password->clear();
            // On success the dialog is accepted and the action states are refreshed. A failure
            // only drops the request, leaving the dialog open with everything but the password
            // still filled in.
            connect(request, &RegistrationRequest::finished, dialog, &QDialog::accept);
            connect(
                request, &RegistrationRequest::finished, this, &DeveloperMenuProvider::onLoginStatusChanged);
            // Both outcomes schedule the request's deletion.
            connect(request, &RegistrationRequest::finished, request, &QObject::deleteLater);
            connect(request, &RegistrationRequest::failed, request, &QObject::deleteLater);
            request->submit();
        });
    dialog->show();
}

void DeveloperMenuProvider::onLogoutRequested()
{
    // Without a debug client nothing is reset, but the action states are still refreshed.
    if (m_debugClient)
        m_debugClient->resetCredentials();
    onLoginStatusChanged();
}

} // namespace vaj::network::sync
