#pragma once

#include <QString>

class QTranslator;

namespace vaj::detail {

// Loads "<folder>/<prefix>_<locale>.qm" for the default locale (or a shorter form of its name),
// else the English "<prefix>_en.qm". The host and every plug-in find their catalogues this way.
bool loadCatalogue(QTranslator& translator, const QString& folder, const QString& prefix);

} // namespace vaj::detail
