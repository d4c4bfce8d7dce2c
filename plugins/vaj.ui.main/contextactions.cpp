/*
 * Builds the main window's context actions and menu entries as QActions whose matching rules
 * travel in dynamic properties. "selection.role" names the model role whose values the action
 * takes, with a type, a count, and "selection.empty" set to "hide". On trigger, an action reads
 * the chosen values from its "selection.items" property. It passes each value to a handler that
 * checks it against its kind before giving a URL to the desktop. UrlProtocolInfo asks the
 * platform's scheme handlers whether a scheme has a handler and what its icon is; that answer
 * decides whether Call Phone exists at all.
 */
#include "contextactions.h"

#include "platform/schemehandlers/schemehandlers.h"
#include "vaj/ui/contributions.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace vaj::ui {

namespace {

using core::logging::LoggerPtr;

// Each action matches rows by one of these roles, which is stored as its "selection.role".
const int WebsiteRole = Qt::UserRole + 12;
const int EmailRole = Qt::UserRole + 13;
const int PhoneRole = Qt::UserRole + 14;
const char ProtocolProperty[] = "protocol";

QVariantList selectedItems(const QAction* action)
{
    // An unset property gives an empty list, so a trigger then does nothing.
    return action->property("selection.items").toList();
}

void refuse(const LoggerPtr& logger, const QString& message)
{
    // A refusal is logged only when there is a logger with warn enabled; otherwise it passes
    // silently.
    if (logger && logger->isWarnEnabled())
        logger->warn(message);
}

// Rows hold what users or the server typed: only web pages are opened, and a bare host
// ("www.example.com", "example.com:8080/x") is taken as https.
void openWebsite(const QVariant& item, const LoggerPtr& logger)
{
    QUrl url = item.toUrl();
    if (!url.isValid() || url.isEmpty())
        return;
    const QString scheme = url.scheme();
    // A bare host parses with an empty scheme, or, for "example.com:8080/x", with "example.com" as
    // the scheme; the dot check catches that second case.
    if (scheme.isEmpty() || scheme.contains(QLatin1Char('.'))) {
        QString text = url.toString();
        while (text.startsWith(QLatin1Char('/')))
            text.remove(0, 1);
        url = QUrl(QStringLiteral("https://") + text, QUrl::TolerantMode);
    }
    const QString checked = url.scheme();
    // Every other scheme is refused, for example "file" or "javascript". So is a URL without a
    // host, such as "https:" alone.
    if ((checked != QLatin1String("http") && checked != QLatin1String("https")) || url.host().isEmpty()) {
        refuse(logger,
            QStringLiteral("Refused to open the website %1: not an http or https address")
                .arg(item.toUrl().toString()));
        return;
    }
    QDesktopServices::openUrl(url);
}

// One address, nothing that a mail client could read as further headers, recipients or body.
bool isPlainAddress(const QString& address)
{
    // The address needs exactly one "@" with text on both sides: "a@b" passes, while "a@b@c", "@b"
    // and "a@" fail.
    if (address.count(QLatin1Char('@')) != 1 || address.startsWith(QLatin1Char('@'))
        || address.endsWith(QLatin1Char('@')))
        return false;
    for (const QChar c : address) {
        // "?" would start headers and "&" would join them; control characters could break lines.
        if (c == QLatin1Char('?') || c == QLatin1Char('&') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return !address.contains(QLatin1String("%0A"), Qt::CaseInsensitive)
        && !address.contains(QLatin1String("%0D"), Qt::CaseInsensitive);
}

void writeEmail(const QVariant& item, const LoggerPtr& logger)
{
    // Surrounding whitespace is trimmed before the check, so " a@b " is accepted as "a@b".
    const QString address = item.toString().trimmed();
    if (!isPlainAddress(address)) {
        refuse(logger, QStringLiteral("Refused to write to %1: not a plain e-mail address").arg(address));
        return;
    }
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // Decoded mode: a "%" in the address is a percent sign, never an escape.
    url.setPath(address, QUrl::DecodedMode);
    QDesktopServices::openUrl(url);
}

// Digits and dots only; the number goes into the path, where no URL parser takes it for an
// IPv4 host ("4930123" would become "0.75.58.75").
void callPhone(const QVariant& item, const QString& protocol, const LoggerPtr& logger)
{
    // The pattern is compiled once. For example, "+49 (30) 123-45" becomes "493012345"; any
    // leading "+" is lost.
    static const QRegularExpression notDialled(QStringLiteral("[^0-9.]"));
    const QString number = item.toString().remove(notDialled);
    // If no digits or dots remain, nothing is opened and nothing is logged.
    if (number.isEmpty())
        return;
    QUrl url;
    url.setScheme(protocol);
    // Percent-encoding leaves digits and dots unchanged, so the result is simply "tel:493012345".
    url.setPath(QString::fromLatin1(QUrl::toPercentEncoding(number)), QUrl::StrictMode);
    if (logger && logger->isTraceEnabled())
        logger->trace(QStringLiteral("About to call phone ") + url.toString());
    QDesktopServices::openUrl(url);
}

QAction* contextAction(
    QObject* owner, const QString& text, const QIcon& icon, int role, const char* type, int count)
{
    auto* action = new QAction(icon, text, owner);
    action->setProperty("selection.empty", QStringLiteral("hide"));
    action->setProperty("selection.role", role);
    action->setProperty("selection.type", type);
    action->setProperty("selection.count", count);
    return action;
}

} // namespace

UrlProtocolInfo::UrlProtocolInfo(const QString& scheme)
{
    const platform::UrlSchemeHandler handler = platform::findUrlSchemeHandler(scheme);
    isRegistered = handler.isValid();
    // With no handler, or a handler entry without an icon, the icon stays null.
    if (!isRegistered || handler.icon.isEmpty())
        return;
    // An absolute path is used only if it names an existing file; anything else is looked up as a
    // theme icon name.
    if (QFileInfo(handler.icon).isAbsolute()) {
        if (QFileInfo(handler.icon).isFile())
            icon = QIcon(handler.icon);
    } else {
        icon = QIcon::fromTheme(handler.icon);
    }
}

QAction* createMenuEntry(QObject* parent, const QString& location, const QString& href, const QString& text)
{
    auto* action = new QAction(text, parent);
    action->setProperty("location", location);
    action->setProperty("href", href);
    return action;
}

QList<QAction*> createContextActions(
    QObject* owner, const core::PluginContextPtr& context, const LoggerPtr& logger)
{
    QList<QAction*> actions;

    //% "Visit Website"
    QAction* website = contextAction(
        owner, qtTrId("VisitWebsite"), UrlProtocolInfo(QStringLiteral("http")).icon, WebsiteRole, "QUrl", 2);
    // The action itself is the connection's context, so the connection ends when the action is
    // deleted. The captured copy of logger lives as long as the connection does.
    QObject::connect(website, &QAction::triggered, website, [website, logger] {
        for (const QVariant& item : selectedItems(website))
            openWebsite(item, logger);
    });
    actions.append(website);

    //% "Write Email"
    QAction* email = contextAction(
        owner, qtTrId("WriteEmail"), UrlProtocolInfo(QStringLiteral("mailto")).icon, EmailRole, "QString", 1);
    QObject::connect(email, &QAction::triggered, email, [email, logger] {
        for (const QVariant& item : selectedItems(email))
            writeEmail(item, logger);
    });
    actions.append(email);

    // "tel" is tried first. The break keeps only the first scheme that has a handler, so there is
    // at most one Call Phone action.
    const QStringList phoneSchemes = QStringLiteral("tel,callto").split(QLatin1Char(','));
    for (const QString& scheme : phoneSchemes) {
        const UrlProtocolInfo info(scheme);
        if (!info.isRegistered)
            continue;
        //% "Call Phone"
        QAction* phone = contextAction(owner, qtTrId("CallPhone"), info.icon, PhoneRole, "QString", 1);
        // The scheme is stored on the action and read back when it is triggered, so each handler
        // dials through its own protocol.
        phone->setProperty(ProtocolProperty, scheme);
        QObject::connect(phone, &QAction::triggered, phone, [phone, logger] {
            const QString protocol = phone->property(ProtocolProperty).toString();
            for (const QVariant& item : selectedItems(phone))
                callPhone(item, protocol, logger);
        });
        actions.append(phone);
        break;
    }

    // Actions are registered only after all of them are built. The returned list lets the caller
    // reach them later.
    for (QAction* action : qAsConst(actions))
        context->registerService(ContextActionServiceId, action);
    return actions;
}

} // namespace vaj::ui
