#include "plugins/vaj.network.sync/loginwidget.h"

#include "plugins/vaj.network.sync/formwidgets.h"
#include "util/ui/util/styleclass.h"
#include "vaj/network/oauth2client.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpacerItem>

namespace vaj::network::sync::ui {

namespace {

QLineEdit* createField(const char* objectName, const char* placeholderId, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(objectName));
    field->setMinimumWidth(300);
    field->setMaximumWidth(300);
    field->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    field->setPlaceholderText(qtTrId(placeholderId));
    return field;
}

} // namespace

LoginWidget::LoginWidget(OAuth2Client* client, QWidget* parent)
    : QWidget(parent)
    , m_client(client)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LoginForm"));
    resize(576, 136);
    auto* layout = new QGridLayout(this);
    layout->setObjectName(QStringLiteral("gridLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_email = createField("email", "LoginFormEMailPlaceholder", this);
    m_password = createField("password", "LoginFormPasswordPlaceholder", this);
    m_password->setEchoMode(QLineEdit::Password);
    m_progress = createBusyIndicator(this);
    m_error = createErrorLabel("error", this);
    m_error->setWordWrap(true);
    m_error->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_error->hide();
    layout->addWidget(m_email, 0, 0);
    layout->addWidget(m_password, 1, 0);
    layout->addWidget(m_progress, 2, 0);
    layout->addWidget(m_error, 3, 0);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 1);
    setTabOrder(m_email, m_password);

    if (!m_client) {
        setFieldsEnabled(false);
        return;
    }
    using network::OAuth2ClientSignals;
    OAuth2ClientSignals* clientSignals = m_client->asQObject();
    connect(clientSignals, &OAuth2ClientSignals::loggedIn, this, &LoginWidget::onLoginFinished);
    connect(clientSignals, &OAuth2ClientSignals::loggedIn, this, &LoginWidget::finished);
    connect(clientSignals, &OAuth2ClientSignals::loginError, this, &LoginWidget::onLoginFailed);
    connect(clientSignals, &OAuth2ClientSignals::loggedOut, this, &LoginWidget::onLoggedOut);
    connect(clientSignals, &OAuth2ClientSignals::disconnected, this, &LoginWidget::onLoggedOut);
    connect(m_email, &QLineEdit::returnPressed, this, &LoginWidget::onReturnPressed);
    connect(m_password, &QLineEdit::returnPressed, this, &LoginWidget::onReturnPressed);
}

void LoginWidget::setFieldsEnabled(bool enabled)
{
    m_email->setEnabled(enabled);
    m_password->setEnabled(enabled);
}

void LoginWidget::login()
{
    if (!m_client)
        return;
    Q_EMIT processing(true);
    m_progress->show();
    setFieldsEnabled(false);
    clearErrors();
    m_client->login(m_email->text(), m_password->text());
}

void LoginWidget::focus()
{
    m_email->setFocus(Qt::OtherFocusReason);
}

void LoginWidget::clearErrors()
{
    m_error->clear();
    m_error->hide();
}

void LoginWidget::onLoginFailed(QString error)
{
    Q_EMIT processing(false);
    // Ids of this catalogue for the client's own texts; a server's text stays as it came.
    m_error->setText(qtTrId(error.toUtf8().constData()));
    vaj::ui::util::fadeIn(m_error, ErrorFadeInMs);
    m_progress->hide();
    setFieldsEnabled(true);
    // A password is never kept, not even a wrong one; the e-mail stays for the next try.
    m_password->clear();
    m_password->setFocus(Qt::OtherFocusReason);
}

void LoginWidget::onLoginFinished()
{
    Q_EMIT processing(false);
    clearErrors();
    m_progress->hide();
    // The password has served its purpose; it is not kept in the form.
    m_password->clear();
}

void LoginWidget::onLoggedOut()
{
    // The signed-in user's fields stay disabled until a sign-out makes the form useful again,
    // and the form starts afresh: an earlier answer (such as that an account waiting for its
    // activation is not activated yet) is no longer news.
    setFieldsEnabled(true);
    clearErrors();
}

void LoginWidget::onReturnPressed()
{
    if (m_email->text().isEmpty() || m_password->text().isEmpty())
        return;
    static_cast<LoginForm*>(this)->login();
}

} // namespace vaj::network::sync::ui
