#include "platform/locale/displaynames.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace vaj::locale {

namespace {

icu::Locale icuLocale(const QString& name)
{
    // Qt's UI languages come as BCP 47 tags ("de-CH"); ICU's locale IDs use "_". A POSIX suffix
    // such as ".UTF-8" or "@euro" is no part of the language.
    QString id = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    id.replace(QLatin1Char('-'), QLatin1Char('_'));
    return icu::Locale(id.toLatin1().constData());
}

} // namespace

QString countryDisplayName(const QString& localeName, const QString& uiLocaleName)
{
    const icu::Locale locale = icuLocale(localeName);
    if (locale.isBogus() || *locale.getCountry() == '\0')
        return QString();
    icu::UnicodeString name;
    locale.getDisplayCountry(icuLocale(uiLocaleName), name);
    return QString(reinterpret_cast<const QChar*>(name.getBuffer()), name.length());
}

} // namespace vaj::locale
