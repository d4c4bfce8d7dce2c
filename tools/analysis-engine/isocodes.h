#pragma once

#include <QHash>
#include <QJsonArray>
#include <QString>

// Debian's iso-codes: its JSON tables of countries and languages, and their translations as
// gettext catalogues.
namespace vaj::dizez::isocodes {

// The entries of one table ("3166-1", "639-3"); empty when the file is missing.
QJsonArray table(const QString& standard);
// The translations of one catalogue ("iso_3166-1") into one locale ("de"), keyed by the English
// text; empty when there is none.
QHash<QString, QString> translations(const QString& domain, const QString& locale);
// The strings of a gettext catalogue's bytes, keyed by their original; empty when they are not one.
QHash<QString, QString> readCatalogue(const QByteArray& mo);
// The three-letter code of a language named by its two- or three-letter code, a script or region
// after a hyphen ignored ("sr-Cyrl" is "srp"); empty when the table does not know it.
QString languageCode(const QString& code);

} // namespace vaj::dizez::isocodes
