#include "detailsutil.h"

#include "platform/reveal/reveal.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QLocale>
#include <QMessageBox>
#include <unicode/uloc.h>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initDetailsPaneResources()
{
    Q_INIT_RESOURCE(detailspane);
}

namespace vaj::ui::util {

void initResources()
{
    static const bool done = (initDetailsPaneResources(), true);
    Q_UNUSED(done);
}

namespace {

RevealFunction& revealFunction()
{
    static RevealFunction function;
    return function;
}

QByteArray uiLocaleName()
{
    const QLocale locale;
    // The C locale has no language of its own; its texts are English.
    if (locale.language() == QLocale::C)
        return QByteArrayLiteral("en");
    return locale.name().toLatin1();
}

} // namespace

QString languageDisplayName(const QString& localeName)
{
    // The primary subtag alone: "haw" is Hawaiian, not the "ha" of Hausa.
    QString primary = localeName.section(QRegExp(QStringLiteral("[-_]")), 0, 0).trimmed().toLower();
    if (primary.isEmpty())
        return {};
    const QByteArray code = primary.toLatin1();
    const QByteArray display = uiLocaleName();
    UChar buffer[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length
        = uloc_getDisplayLanguage(code.constData(), display.constData(), buffer, 128, &status);
    if (U_FAILURE(status) || length <= 0)
        return {};
    const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), qMin(length, 128));
    // ICU answers an unknown code with the code itself.
    if (name.compare(primary, Qt::CaseInsensitive) == 0)
        return {};
    return name;
}

void showInExplorer(const QUrl& url)
{
    if (revealFunction())
        revealFunction()(url);
    else
        vaj::platform::revealFile(url, QDBusConnection::sessionBus(), [](const QString& folder) {
            QMessageBox::warning(QApplication::activeWindow(), qtTrId("OpenFolder"),
                //% "The folder \"%1\" could not be opened: no file manager or program for folders answered."
                qtTrId("OpenFolderFailed").arg(QDir::toNativeSeparators(folder)));
        });
}

RevealFunction setRevealFunction(RevealFunction function)
{
    RevealFunction previous = std::move(revealFunction());
    revealFunction() = std::move(function);
    return previous;
}

} // namespace vaj::ui::util
