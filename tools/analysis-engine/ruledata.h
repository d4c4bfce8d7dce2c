#pragma once

#include <QByteArray>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

// The engine's rules kept as data: word and phrase lists, legal forms and type rules, one file per
// table under data/ (data/README.md gives the format), embedded in the engine at build time and
// parsed once, on first use.
namespace vaj::dizez {

struct RuleRow
{
    QString kind; // empty in a section whose rows have no kinds
    QString value;
    int line = 0;
};

struct RuleSection
{
    QString name; // "rule" of "[rule invoice weight=4]"
    QString key; // "invoice"
    QHash<QString, QString> options; // "weight" → "4"; a flag maps to an empty string
    QVector<RuleRow> rows;
    int line = 0;

    // The values of the rows of a kind, in the file's order.
    QStringList values(const QString& kind = QString()) const;
    int number(const QString& option, int fallback) const;
    bool flag(const QString& option) const { return options.contains(option); }
};

// What a file may hold: its sections' names, whether each takes a key, the options they take
// (those in numbers must be whole numbers, those in texts a word, those in required must be given;
// the others are flags) and the kinds of their rows (none: bare rows).
struct RuleSchema
{
    QString section;
    bool keyed = false;
    QStringList options;
    QStringList numbers;
    QStringList kinds;
    QStringList required;
    QStringList texts = {};
};

struct RuleFile
{
    QString name;
    QVector<RuleSection> sections;
    QStringList errors; // "types.rules:12: unknown row kind \"keywrd\""

    QVector<const RuleSection*> named(const QString& section) const;
    const RuleSection* find(const QString& section, const QString& key = QString()) const;
    // The bare rows of every section of that name, in order.
    QStringList values(const QString& section) const;
};

// Parses one file against its schema. Rows that break the format or the schema are left out and
// each named in errors.
RuleFile parseRuleFile(const QString& name, const QByteArray& utf8, const QVector<RuleSchema>& schema);

// The schema of an embedded file; empty when it is none of the engine's.
QVector<RuleSchema> ruleSchema(const QString& fileName);
// The embedded files' names.
QStringList ruleFileNames();

// The text of an embedded file as the build holds it.
QByteArray embeddedRuleText(const QString& fileName);

// One embedded file, parsed on first use. A fault in the engine's own data is a fault of the
// build: the tests parse every file, and the engine stops with the file's line rather than run
// with rules left out.
const RuleFile& ruleData(const QString& fileName);

// The rows of a list of words.rules ([words KEY], and every further section of that key, one for
// each language the list holds words of: [words KEY language=deu]), in the file's order; the engine
// stops when there is no such list, since the code asks for each by its key.
QStringList ruleWords(const QString& key);
QSet<QString> ruleWordSet(const QString& key);
// The same by the languages of its sections ([words KEY language=fin,est]); the rows of a section
// without a language under "".
QHash<QString, QStringList> ruleWordsByLanguage(const QString& key);

// The rows of every section of that name in an embedded file (one section a language, in the
// file's order) as one regular expression's alternatives, "row|row|…", for a pattern that the code
// builds around them at its first use.
QString ruleAlternatives(const QString& fileName, const QString& section);

// The text that every match of a row (a regular expression) starts with: its letters up to the
// first sign the pattern reads otherwise, less one that a quantifier makes optional
// ("Semiconductors?" gives "Semiconductor"). For a quick look before the pattern runs.
QString literalStart(const QString& row);

// Which row of a file's sections of that name matches text, with the row put in place of %1 of
// wrap (by default the whole text): "FILE:LINE ROW", empty when none does. For saying which row
// of data gave a tag; slow, for findTagOrigins only.
QString ruleRowMatching(const QString& fileName, const QString& section, const QString& text,
    const QString& wrap = QStringLiteral("^(?:%1)$"),
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption);

// A set of a section's rows.
inline QSet<QString> ruleSetOf(const QStringList& values)
{
    return QSet<QString>(values.cbegin(), values.cend());
}

// A name of the data (a type's, a language's code) as a C string kept for the process's life,
// for tables whose code compares such names often.
const char* internedName(const QString& name);

// Replaces an embedded file's text for the rest of the process; before its first use only. For
// tests that add a row of data and look for its effect.
void setRuleDataForTesting(const QString& fileName, const QByteArray& utf8);

} // namespace vaj::dizez
