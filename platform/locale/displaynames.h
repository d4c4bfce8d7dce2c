#pragma once

#include <QString>

namespace vaj::locale {

// The name of the country of locale localeName (such as "de_DE") in the language of locale
// uiLocaleName (such as "en" or "de-CH"); ICU's names, not Qt's, because Qt only knows each
// country's name in its own language. Empty when localeName names no country.
QString countryDisplayName(const QString& localeName, const QString& uiLocaleName);

} // namespace vaj::locale
