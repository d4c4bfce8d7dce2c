#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;

namespace vaj::locale {

// Orders names as users expect: case and accents ignored, digit runs compared as numbers
// ("File2" before "File10"). Deliberately independent of the user's locale, so an index built
// with it stays valid when the locale changes. Returns -1, 0 or 1. Safe on any thread (each
// thread has a collator of its own).
int compare(const char16_t* a, int lengthA, const char16_t* b, int lengthB);
int compare(const QString& a, const QString& b);
// The binary key of compare: comparing two keys bytewise gives the same order, so long sorts
// collate each text once instead of once per comparison.
QByteArray sortKey(const QString& text);

// Unicode case mapping, independent of the user's locale.
QString toUpper(const QString& text);
QString toLower(const QString& text);

// Registers on one SQLite connection the collation "WINLOCALE" (compare above) and Unicode
// upper()/lower() in place of SQLite's ASCII-only ones. Returns false and leaves the error in
// *error when SQLite refuses one of them.
bool registerSqliteFunctions(sqlite3* db, QString* error = nullptr);

} // namespace vaj::locale
