#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace vaj::dizez {

// A company of the provisioned directory.
struct KnownCompany
{
    QString aggregateId;
    QString name; // the display name where there is one
    QStringList names; // every name it may appear under
};

struct FoundTag
{
    QString name;
    QString type; // "company" or "location"
    QString aggregateId; // empty when no server aggregate is known
    bool operator==(const FoundTag& other) const
    {
        return name == other.name && type == other.type && aggregateId == other.aggregateId;
    }
};

// Guesses the language of a text as an ISO 639-3 code; "und" when the text is too short, a table,
// or the guess is not clear. One per thread.
class LanguageGuesser
{
public:
    LanguageGuesser();
    ~LanguageGuesser();
    bool isValid() const { return m_common != nullptr && !m_fingerprints.isEmpty(); }
    QString guess(const QString& text) const;
    // The ISO 639-3 codes it can answer (for texts long enough).
    static QStringList knownLanguages();

private:
    void* m_common = nullptr; // the common languages, for short texts
    // Every language the library knows: its name and fingerprint, for long texts.
    QList<QPair<QString, void*>> m_fingerprints;
    // The order to compare them in: the common languages first (their indexes in m_fingerprints).
    QVector<int> m_comparisonOrder;
};

// The document type by keyword rules: the key of a type in the Translations table without its
// "document.type/" prefix, "unknown" when no rule matches.
QString documentType(const QString& text);
// The score of each type that has enough evidence in the text, as documentType weighs them.
QHash<QString, int> typeScores(const QString& text);

// Companies: the provisioned ones named in the text (with their aggregate id), names ending in a
// legal form (GmbH, AG, Ltd, Inc ...), names the text labels as a party ("Hersteller:",
// "Employer:", "Sprzedawca:") and a receipt's letterhead (type is the text's, as documentType
// gives it). Locations: the places of the gazetteer named as places (see Gazetteer::placesIn;
// language is the text's, as LanguageGuesser gives it). A licence names neither.
QList<FoundTag> findTags(const QString& text, const QList<KnownCompany>& companies,
    const QString& language = QString(), const QString& type = QString());

// Where a tag came from, for mending the rules: the rule that found it and, where one row of the
// rules' data made the difference, that row ("legal-forms.rules:42 GmbH").
struct TagOrigin
{
    QString name;
    QString type;
    QString rule;
    QString data;
};
// findTags, saying for each tag where it came from. Slower; for the bench and debugging only.
QList<TagOrigin> findTagOrigins(const QString& text, const QList<KnownCompany>& companies,
    const QString& language = QString(), const QString& type = QString());

QString engineIssuer();

// Sets the C library's allocator, for the whole process, to keep the memory of a long text's analysis
// for the next text: the engine calls it at its start, and gives the memory back once idle.
void keepMemoryBetweenTexts();

} // namespace vaj::dizez
