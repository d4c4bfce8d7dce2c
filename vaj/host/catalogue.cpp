/*
 * Tries the catalogue for the locale's name, which QTranslator shortens at "_" (for example de_CH,
 * then de), and falls back to English when none loads.
 */
#include "vaj/host/catalogue.h"

#include <QLocale>
#include <QTranslator>

namespace vaj::detail {

bool loadCatalogue(QTranslator& translator, const QString& folder, const QString& prefix)
{
    const QString delimiters = QStringLiteral("_");
    const QString suffix = QStringLiteral(".qm");
    return translator.load(prefix + delimiters + QLocale().name(), folder, delimiters, suffix)
        || translator.load(prefix + QStringLiteral("_en"), folder, delimiters, suffix);
}

} // namespace vaj::detail
