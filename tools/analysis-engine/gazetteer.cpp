// The gazetteer's data, the words of names, and the place that a whole name names.
#include "gazetteer.h"

#include "gazetteerparts.h"
#include "ruledata.h"

#include <QSet>
#include <algorithm>

namespace vaj::dizez {

using namespace places;

namespace places {

// The gazetteer's own rows (data/places.rules).
const RuleFile& placeData()
{
    return ruleData(QStringLiteral("places.rules"));
}

// The sections of a name in data/declension.rules by their languages, a language's rows in order.
QHash<QString, QStringList> declensionTable(const QString& section)
{
    QHash<QString, QStringList> table;
    for (const RuleSection* rows : ruleData(QStringLiteral("declension.rules")).named(section))
        table[rows->key] += rows->values();
    return table;
}

// A list of words of places' context (data/address-words.rules) by its key; the engine stops when
// there is none, as the code asks for each by its key.
QStringList placeWordList(const QString& key)
{
    const RuleSection* section
        = ruleData(QStringLiteral("address-words.rules")).find(QStringLiteral("words"), key);
    if (section == nullptr)
        qFatal("address-words.rules has no list %s", qPrintable(key));
    return section->values();
}

QSet<QString> placeWordSet(const QString& key)
{
    return ruleSetOf(placeWordList(key));
}

// The lists of data/address-words.rules whose keys are a name and a language ("body-in.pol"), by
// the language.
QHash<QString, QStringList> placeWordsByLanguage(const QString& name)
{
    QHash<QString, QStringList> table;
    const QString prefix = name + QLatin1Char('.');
    for (const RuleSection* section :
        ruleData(QStringLiteral("address-words.rules")).named(QStringLiteral("words"))) {
        if (section->key.startsWith(prefix))
            table[section->key.mid(prefix.size())] += section->values();
    }
    return table;
}

QHash<QString, QSet<QString>> placeWordSetsByLanguage(const QString& name)
{
    QHash<QString, QSet<QString>> sets;
    const QHash<QString, QStringList> lists = placeWordsByLanguage(name);
    for (auto it = lists.cbegin(); it != lists.cend(); ++it)
        sets.insert(it.key(), ruleSetOf(*it));
    return sets;
}

// The languages whose names of places the engine knows; the first names each place.
const QStringList& placeLanguages()
{
    static const QStringList list = placeData().values(QStringLiteral("languages"));
    return list;
}

// Languages whose names of countries and of the larger cities the engine knows, but not their
// long lists of towns.
const QStringList& namesOnlyLanguages()
{
    static const QStringList list = placeData().values(QStringLiteral("names-only-languages"));
    return list;
}

// Whether a place's name of one word is an ordinary word of a language (ISO 639-3), as
// data/place-words.rules lists them.
bool ordinaryWordOf(const QString& language, const QStringList& words)
{
    static const QHash<QString, QSet<QString>> byLanguage = [] {
        QHash<QString, QSet<QString>> lists;
        for (const RuleSection* section :
            ruleData(QStringLiteral("place-words.rules")).named(QStringLiteral("ordinary-words"))) {
            const QStringList values = section->values();
            lists[section->key].unite(QSet<QString>(values.cbegin(), values.cend()));
        }
        return lists;
    }();
    if (words.size() != 1)
        return false;
    const auto it = byLanguage.constFind(language);
    return it != byLanguage.cend() && it->contains(words.first());
}

// Names that are also a given name, a surname, a club or a word ("Milan", "Jack London", "Paris
// Hilton", "Georgia"): a place only where the text says so, as is every name of three letters or
// fewer and every given name.
const QSet<QString>& ambiguousNames()
{
    static const QSet<QString> names = ruleSetOf(placeData().values(QStringLiteral("ambiguous")));
    return names;
}

const QVector<OwnCity>& ownCities()
{
    static const QVector<OwnCity> cities = [] {
        QVector<OwnCity> list;
        for (const RuleSection* section : placeData().named(QStringLiteral("cities"))) {
            for (const RuleRow& row : section->rows) {
                if (row.kind == QLatin1String("city"))
                    list.append(OwnCity());
                else if (list.isEmpty())
                    qFatal("places.rules:%d: a spelling before its city", row.line);
                list.last().spellings.append(row.value);
                list.last().lines.append(row.line);
            }
        }
        return list;
    }();
    return cities;
}

// Han, kana and Hangul: scripts that write a town's name inside a longer run of letters.
bool isRunScript(QChar c)
{
    const QChar::Script script = c.script();
    return script == QChar::Script_Han || script == QChar::Script_Hiragana || script == QChar::Script_Katakana
        || script == QChar::Script_Hangul;
}

// The endings of a town's name in those scripts that say "city", "prefecture" or "metropolis"
// ("大阪市", "大阪府", "東京都", "서울특별시", "부산광역시"): longest first.
const QStringList& cityEndings()
{
    static const QStringList endings = placeData().values(QStringLiteral("city-endings"))
        + placeData().values(QStringLiteral("province-endings"));
    return endings;
}

// The last of those, which name a prefecture or a province that shares its name with its capital
// ("広島県", "吉林省"): not the city.
int provinceEndings()
{
    static const int count = int(placeData().values(QStringLiteral("province-endings")).size());
    return count;
}

// A time zone's city in Han or kana that is short or ends in "city" may be a word of the text
// once its ending is cut off ("自由市", Libreville, is "自由", freedom): only the longer spellings
// of foreign names by their sounds ("蒙特雷").
bool wordLikeInARun(const QString& name)
{
    return !name.isEmpty() && isRunScript(name.at(0))
        && (name.size() < 3
            || std::any_of(cityEndings().begin(), cityEndings().end(),
                [&](const QString& ending) { return name.endsWith(ending); }));
}

// Words of those scripts that are countries' names too ("인도", a pavement and India).
const QSet<QString>& wordsThatNameCountries()
{
    static const QSet<QString> words = ruleSetOf(placeData().values(QStringLiteral("words-not-countries")));
    return words;
}

QVector<Word> wordsOf(const QString& text)
{
    QVector<Word> words;
    // Every character of every text passes here: read in place.
    const QChar* chars = text.constData();
    const int size = int(text.size());
    int i = 0;
    while (i < size) {
        if (!isNameChar(chars[i])) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < size
            && (isNameChar(chars[i])
                || ((chars[i] == QLatin1Char('-') || chars[i] == QLatin1Char('\'')
                        || chars[i] == QChar(0x2019))
                    && i + 1 < size && isNameChar(chars[i + 1]))))
            ++i;
        words.append({ start, i });
    }
    return words;
}

QStringList splitName(const QString& name)
{
    QStringList parts;
    for (const Word& word : wordsOf(name))
        parts.append(name.mid(word.start, word.end - word.start));
    return parts;
}

// A name folded for comparing spellings: lower case, "å" as "aa", umlauts as their vowel and
// "e", other accents dropped ("Århus" as "aarhus").
QString foldedSpelling(const QString& name)
{
    QString spelled;
    for (const QChar c : name.toLower()) {
        if (c == QChar(0x00e5)) // å
            spelled += QStringLiteral("aa");
        else if (c == QChar(0x00e4) || c == QChar(0x00e6)) // ä, æ
            spelled += QStringLiteral("ae");
        else if (c == QChar(0x00f6) || c == QChar(0x00f8)) // ö, ø
            spelled += QStringLiteral("oe");
        else if (c == QChar(0x00fc)) // ü
            spelled += QStringLiteral("ue");
        else
            spelled += c;
    }
    QString folded;
    for (const QChar c : spelled.normalized(QString::NormalizationForm_D)) {
        if (!c.isMark())
            folded += c;
    }
    return folded;
}

std::string utf8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

bool isLatin(const QString& name)
{
    for (const QChar c : name) {
        if (c.isLetter() && c.unicode() > 0x24f)
            return false;
    }
    return true;
}

} // namespace places

const Gazetteer& Gazetteer::installed()
{
    static const Gazetteer gazetteer = [] {
        Gazetteer image;
        if (image.load(imagePath()))
            return image;
        return fromInstalledData();
    }();
    return gazetteer;
}

QString Gazetteer::originOf(const Entry& entry)
{
    // The rows by their lines, and the ambiguous names' lines: asked only where origins are.
    static const QHash<int, QString> cityRows = [] {
        QHash<int, QString> rows;
        for (const RuleSection* section : placeData().named(QStringLiteral("cities"))) {
            for (const RuleRow& row : section->rows)
                rows.insert(row.line, row.value);
        }
        return rows;
    }();
    static const QHash<QString, int> ambiguousRows = [] {
        QHash<QString, int> rows;
        for (const RuleSection* section : placeData().named(QStringLiteral("ambiguous"))) {
            for (const RuleRow& row : section->rows) {
                if (!rows.contains(row.value))
                    rows.insert(row.value, row.line);
            }
        }
        return rows;
    }();
    QString origin;
    switch (entry.origin) {
    case Countries:
        origin = QStringLiteral("iso-codes and ICU (countries)");
        break;
    case TimeZones:
        origin = QStringLiteral("ICU (places of time zones)");
        break;
    case WeatherLocations:
        origin = QStringLiteral("libgweather (weather locations)");
        break;
    case GeoNames:
        origin = QStringLiteral("libgeonames (towns)");
        break;
    default:
        origin = entry.origin > 0
            ? QStringLiteral("places.rules:%1 %2").arg(entry.origin).arg(cityRows.value(entry.origin))
            : QStringLiteral("installed data");
    }
    const auto ambiguousRow = ambiguousRows.constFind(entry.words.join(QLatin1Char(' ')));
    if (entry.ambiguous && ambiguousRow != ambiguousRows.cend())
        origin
            += QStringLiteral("; ambiguous: places.rules:%1 %2").arg(*ambiguousRow).arg(ambiguousRow.key());
    return origin;
}

bool Gazetteer::isGivenName(const QString& word)
{
    return givenNames().contains(word);
}

QString Gazetteer::placeNamed(const QString& name, const QString& language) const
{
    // Most names are one word: no need to split them (the gazetteer asks this of every town).
    if (std::all_of(name.begin(), name.end(), isNameChar)) {
        for (const Entry& entry : m_byFirstWord.value(name)) {
            if (entry.words.size() == 1)
                return entry.languages.isEmpty() || entry.languages.contains(language) ? entry.place
                                                                                       : QString();
        }
        return QString();
    }
    const QStringList words = splitName(name);
    if (words.isEmpty())
        return QString();
    for (const Entry& entry : m_byFirstWord.value(words.first())) {
        if (entry.words == words)
            return entry.languages.isEmpty() || entry.languages.contains(language) ? entry.place : QString();
    }
    return QString();
}

QString Gazetteer::placeNamed(const QString& name) const
{
    const QStringList words = splitName(name);
    if (words.isEmpty())
        return QString();
    for (const Entry& entry : m_byFirstWord.value(words.first())) {
        if (entry.words == words)
            return entry.place;
    }
    return QString();
}

} // namespace vaj::dizez
