/*
 * Builds and drives the registration form. The constructor lays out the inputs, each with a hidden
 * error label under it. It starts the country list from the client's oauthServer property and,
 * when there is a client, fills in defaults and focuses the e-mail field. createAccount() copies
 * the inputs into a registration request made by the client and submits it. The request's finished
 * or failed signal ends the busy state and deletes the request later. On failure, each field the
 * server names is marked, and the other messages are gathered in the general error label.
 */
#include "plugins/vaj.network.sync/createaccountwidget.h"

#include "plugins/vaj.network.sync/countrieslistmodel.h"
#include "plugins/vaj.network.sync/formwidgets.h"
#include "util/ui/util/styleclass.h"
#include "vaj/network/oauth2client.h"
#include "vaj/network/registrationrequest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QStyle>

namespace vaj::network::sync::ui {

namespace {

// The style class that marks an input the server rejected; clearErrors() removes it again.
const QString ErrorClass = QStringLiteral("error");

QLineEdit* createField(const char* objectName, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(objectName));
    // A fixed width of 300 lines the inputs up; the country box, newsletter and busy indicator use
    // the same figure.
    field->setMinimumWidth(300);
    field->setMaximumWidth(300);
    field->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return field;
}

QLabel* createFieldLabel(const char* objectName, const char* textId, QWidget* buddy, QWidget* parent)
{
    // textId is a message id, looked up in the translation catalogues.
    auto* label = new QLabel(qtTrId(textId), parent);
    label->setObjectName(QLatin1String(objectName));
    label->setBuddy(buddy);
    return label;
}

QLabel* createFieldError(const char* objectName, QWidget* parent)
{
    QLabel* label = createErrorLabel(objectName, parent);
    // A fixed vertical policy keeps an error label from stretching its row.
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

void restyle(QWidget* widget)
{
    // Unpolish followed by polish applies the style sheet again, so a changed style class shows at
    // once.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

// A server code is a message id of our catalogues; any other text shows as it came.
QString translated(const QVariant& value)
{
    // The value's text passes through the local 8-bit encoding to become the C string that the
    // lookup takes.
    return qtTrId(value.toString().toLocal8Bit().constData());
}

} // namespace

CreateAccountWidget::CreateAccountWidget(
    OAuth2Client* client, QWidget* parent, const core::logging::LoggerPtr& logger)
    : QWidget(parent)
    , m_client(client)
{
    // A name set before is kept; otherwise the form gets the default name.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CreateAccountForm"));
    resize(418, 318);
    buildForm();
    // The busy indicator and every error label start hidden.
    m_progress->hide();
    clearErrors();
    const QString accountServer
        = m_client ? m_client->asQObject()->property("oauthServer").toString() : QString();
    m_countries = new CountriesListModel(accountServer, logger, this);
    m_country->setModel(m_countries);
    // Nothing is selected until the list arrives and selectSystemCountry picks a row.
    m_country->setCurrentIndex(-1);
    // The model inserts rows only once, so this runs once, when the list arrives.
    connect(m_countries, &QAbstractItemModel::rowsInserted, this, &CreateAccountWidget::selectSystemCountry);
    // Without a client every input is disabled, and no defaults or focus are applied.
    if (!m_client) {
        for (QWidget* input : std::initializer_list<QWidget*> {
                 m_email, m_password, m_firstname, m_lastname, m_country, m_newsletter })
            input->setEnabled(false);
        return;
    }
    applyDefaults();
    focus();
}

void CreateAccountWidget::buildForm()
{
    auto* layout = new QFormLayout(this);
    layout->setObjectName(QStringLiteral("formLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_email = createField("email", this);
    m_password = createField("password", this);
    m_password->setEchoMode(QLineEdit::Password);
    m_firstname = createField("firstname", this);
    m_lastname = createField("lastname", this);
    m_country = new QComboBox(this);
    m_country->setObjectName(QStringLiteral("country"));
    m_country->setMinimumWidth(300);
    // As wide as the other inputs unless a country's name needs more.
    m_country->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_country->setEditable(false);
    m_newsletter = new QCheckBox(qtTrId("CreateAccountNewsletter"), this);
    m_newsletter->setObjectName(QStringLiteral("newsletter"));
    m_newsletter->setMaximumWidth(300);
    m_progress = createBusyIndicator(this);
    m_progress->setMaximumWidth(300);
    m_errors = createErrorLabel("errors", this);
    m_errors->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_errors->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);

    // Each row gives a label name, a text id, the input and an error label name. The input's
    // object name becomes the key in m_fields that server errors are matched against.
    const struct
    {
        const char* label;
        const char* textId;
        QWidget* field;
        const char* error;
    } rows[] = {
        { "emailLabel", "CreateAccountEmail", m_email, "emailError" },
        { "passwordLabel", "CreateAccountPassword", m_password, "passwordError" },
        { "firstnameLabel", "CreateAccountFirstname", m_firstname, "firstnameError" },
        { "lastnameLabel", "CreateAccountLastname", m_lastname, "lastnameError" },
        { "countryLabel", "CreateAccountCountry", m_country, "countryError" },
    };
    for (const auto& row : rows) {
        layout->addRow(createFieldLabel(row.label, row.textId, row.field, this), row.field);
        QLabel* error = createFieldError(row.error, this);
        // The error label gets its own unlabelled row, directly under its input.
        layout->addRow(QString(), error);
        m_fields.insert(row.field->objectName(), { row.field, error });
    }
    layout->addRow(QString(), m_newsletter);
    layout->addRow(QString(), m_progress);
    layout->addRow(QString(), m_errors);
    setTabOrder(m_email, m_password);
    setTabOrder(m_password, m_firstname);
    setTabOrder(m_firstname, m_lastname);
    setTabOrder(m_lastname, m_country);
}

void CreateAccountWidget::applyDefaults()
{
    const QVariantHash defaults = m_client->registrationDefaults();
    m_firstname->setText(defaults.value(QStringLiteral("first-name")).toString());
    m_lastname->setText(defaults.value(QStringLiteral("last-name")).toString());
    // The defaults may hold several addresses. Empty ones are dropped, and the rest are offered
    // through a completer, not filled in.
    QStringList addresses = defaults.value(QStringLiteral("email")).toStringList();
    addresses.removeAll(QString());
    if (!addresses.isEmpty())
        m_email->setCompleter(new QCompleter(addresses, this));
}

void CreateAccountWidget::selectSystemCountry()
{
    // The list arrives after the form is shown; offer the user's own country once it is there.
    const QString country = QLocale::system().name().section(QLatin1Char('_'), 1, 1);
    int row = -1;
    for (int i = 0; !country.isEmpty() && i < m_countries->rowCount(); ++i) {
        const QString code = QString::fromUtf8(m_countries->index(i).data(Qt::UserRole).toByteArray());
        // Case-insensitive, so a code "at" still matches "AT".
        if (code.compare(country, Qt::CaseInsensitive) == 0) {
            row = i;
            break;
        }
    }
    // -1 clears the selection when the country is not in the list.
    m_country->setCurrentIndex(row);
}

void CreateAccountWidget::focus()
{
    m_email->setFocus(Qt::OtherFocusReason);
}

void CreateAccountWidget::createAccount()
{
    if (!m_client)
        return;
    // A null request leaves the form as it was, and no processing signal is sent.
    RegistrationRequest* request = m_client->createRegistrationRequest();
    if (!request)
        return;
    Q_EMIT processing(true);
    // Old errors are cleared first, so only this request's messages show.
    clearErrors();
    m_progress->show();
    connect(request, &RegistrationRequest::finished, this, &CreateAccountWidget::onRegistrationFinished);
    // The request's e-mail is forwarded to this widget's own finished signal.
    connect(request, &RegistrationRequest::finished, this, &CreateAccountWidget::finished);
    connect(request, &RegistrationRequest::failed, this, &CreateAccountWidget::onRegistrationFailed);
    request->setEmail(m_email->text());
    request->setFirstName(m_firstname->text());
    request->setLastName(m_lastname->text());
    request->setPassword(m_password->text());
    request->setNewsletterSubscribed(m_newsletter->isChecked());
    // The country is set only when one is selected; otherwise it is left unset on the request.
    if (m_country->currentIndex() >= 0)
        request->setCountry(QString::fromUtf8(m_country->currentData(Qt::UserRole).toByteArray()));
    request->submit();
}

void CreateAccountWidget::clearErrors()
{
    // Each input loses the error class and is restyled, and its error label is hidden.
    for (const auto& field : qAsConst(m_fields)) {
        vaj::ui::util::removeStyleClass(field.first, ErrorClass);
        restyle(field.first);
        field.second->hide();
    }
    m_errors->hide();
}

void CreateAccountWidget::showError(QLabel* label, const QString& text)
{
    label->setText(text);
    // The text is set before the label fades in over ErrorFadeInMs.
    vaj::ui::util::fadeIn(label, ErrorFadeInMs);
}

void CreateAccountWidget::onRegistrationFinished(QString)
{
    Q_EMIT processing(false);
    // sender() is the request; deleteLater frees it on a later event-loop pass, after the
    // forwarded finished signal has been handled.
    if (sender())
        sender()->deleteLater();
    m_progress->hide();
    // The account exists now; the password is not kept in the form.
    m_password->clear();
}

void CreateAccountWidget::onRegistrationFailed(QVariantMap errors)
{
    if (sender())
        sender()->deleteLater();
    Q_EMIT processing(false);
    m_progress->hide();
    // Matched fields are removed from this copy; whatever is left goes to the general label.
    QVariantMap unclaimed = errors;
    for (auto it = errors.cbegin(); it != errors.cend(); ++it) {
        // The server names fields as "first-name"; ours are "firstname". Only this form's own
        // inputs are looked at, so a page that embeds it keeps its widgets unmarked.
        const auto field = m_fields.constFind(QString(it.key()).remove(QLatin1Char('-')));
        if (field == m_fields.cend())
            continue;
        vaj::ui::util::addStyleClass(field->first, ErrorClass);
        restyle(field->first);
        showError(field->second, translated(it.value()));
        // Removed by key, so a field's message is not shown a second time in the general label.
        unclaimed.remove(it.key());
    }
    QString general;
    // Each unmatched message goes on its own line; two messages "A" and "B" give "A\nB\n".
    for (const QVariant& value : qAsConst(unclaimed))
        general += translated(value) + QLatin1Char('\n');
    // The general label appears only when some message matched no field.
    if (!general.isEmpty())
        showError(m_errors, general);
}

} // namespace vaj::network::sync::ui
