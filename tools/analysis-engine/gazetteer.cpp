#include "gazetteer.h"

#include "isocodes.h"
#include "ruledata.h"
#include "textindex.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QXmlStreamReader>
// GLib's headers name a member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <geonames/geonames.h>
#pragma pop_macro("signals")
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <unicode/locid.h>
#include <unicode/strenum.h>
#include <unicode/timezone.h>
#include <unicode/tznames.h>
#include <vector>
#include <zlib.h>

namespace vaj::dizez {

namespace {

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

// Large cities that are no time zone's place, with their names in other languages where they
// differ: each city's rows of data/places.rules, its tag's name first.
struct OwnCity
{
    QStringList spellings;
    QVector<int> lines; // each spelling's line in the data
};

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

// Asked of every character of every text: inlined, and ASCII (which holds no marks) told
// without the tables.
Q_ALWAYS_INLINE bool isNameChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
    return c.isLetterOrNumber() || c.isMark();
}

// The words of a name or a text: runs of letters and digits, a hyphen or an apostrophe inside
// kept; each with its start and end.
struct Word
{
    int start;
    int end;
};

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

// Only white space between two words of one name.
bool onlySpaceBetween(const QString& text, int from, int to)
{
    if (from >= to)
        return false;
    for (int i = from; i < to; ++i) {
        if (!text.at(i).isSpace())
            return false;
    }
    return true;
}

// "I. Berlin", "Dr. Paris", "Herr Bonn": a person.
bool afterInitialOrTitle(const QString& text, const QVector<Word>& words, int index)
{
    if (index == 0)
        return false;
    const Word& previous = words.at(index - 1);
    const QString word = text.mid(previous.start, previous.end - previous.start);
    // With the forms letters address people by in the gazetteer's languages ("An Herrn Max",
    // "Mme", "Sra.", "Pani", "Dhr.").
    static const QSet<QString> titles = placeWordSet(QStringLiteral("titles"));
    const bool dotted = previous.end < text.size() && text.at(previous.end) == QLatin1Char('.');
    const bool initial = word.size() == 1 && word.at(0).isUpper() && dotted;
    return (initial || titles.contains(word)) && previous.end + (dotted ? 1 : 0) < words.at(index).start
        && onlySpaceBetween(text, previous.end + (dotted ? 1 : 0), words.at(index).start);
}

// Words after which a name stands as a place: prepositions of place in the languages above. Not
// "of", which ties a name to any noun ("a curve of Montgomery type", "a lot of Ada tasks").
const QSet<QString>& placePrepositions()
{
    static const QSet<QString> words = placeWordSet(QStringLiteral("prepositions"));
    return words;
}

// Vietnamese writes each syllable apart, and a country's name of one ("Nhật", Japan) is a syllable of
// many words too ("Nhật ký", a diary; "Chủ Nhật", Sunday; "Mỹ", beautiful): a place only where the
// text says so.
bool oneSyllableOfVietnamese(const QString& name, const QString& language)
{
    return language == QLatin1String("vie") && !name.contains(QLatin1Char(' '));
}

// The Latin comma, or the Arabic one ("دبي، الإمارات").
bool isComma(const QString& mark)
{
    return mark == QLatin1String(",") || mark == QString(QChar(0x060c));
}

// Capitals only; a word of a script without case ("נסענו", "في") is none.
bool isAcronymWord(const QString& word)
{
    int capitals = 0;
    for (const QChar c : word) {
        if (c.isLower() || (c.isLetter() && !c.isUpper()))
            return false;
        capitals += c.isUpper();
    }
    return capitals >= 2;
}

bool isPostcode(const QString& word);

// A preposition of one language that is an article in the text's (English "a", also where the
// language is unknown; Catalan's personal "en"), as data/address-words.rules lists them.
bool isArticle(const QString& word, const QString& language)
{
    static const QHash<QString, QSet<QString>> articles = placeWordSetsByLanguage(QStringLiteral("articles"));
    const bool unknown = language.isEmpty() || language == QLatin1String("und");
    return articles.value(unknown ? QStringLiteral("eng") : language).contains(word);
}

bool lineHasANumber(const QString& text, int position)
{
    const int lineStart = position == 0 ? 0 : int(lastLineBreak(text, position - 1)) + 1;
    const QStringRef line = text.midRef(lineStart, position - lineStart);
    return std::any_of(line.begin(), line.end(), [](QChar c) { return c.isDigit(); });
}
bool splitPostcodeBefore(const QString& text, const QVector<Word>& words, int first);
bool postcodeStartsAnAddressLine(const QString& text, const Word& postcode, const QString& word);
bool digitsOnly(const QStringRef& word);
const QSet<QString>& calendarWords();
bool placeOfALettersDate(const QString& text, const QVector<Word>& words, int first, int last);

// For a name that is also a person's, a club's or a program's: a place after a preposition of
// place ("in Milan", "nach Bonn"), after a comma ("Harbour Road, London") or a postcode ("53111
// Bonn"), or first on the line of a letter's date ("Bonn, 3. März 2025"); and not before another
// capitalised word ("Paris Hilton", "Santiago Vila").
QString neighbour(const QString& text, const QVector<Word>& words, int index);
bool onSameLine(const QString& text, const QVector<Word>& words, int left, int right);

// A name alone on its line under a short line that ends in a house number: an address's town
// without its postcode ("Kapellenweg 3" / "Bregenz").
bool aloneUnderAStreetLine(const QString& text, const QVector<Word>& words, int first, int last)
{
    const int start = words.at(first).start;
    const int end = words.at(last).end;
    const int lineStart = start == 0 ? 0 : int(lastLineBreak(text, start - 1)) + 1;
    const int lineEnd = nextLineBreak(text, end);
    if (lineStart == 0 || !text.midRef(lineStart, start - lineStart).trimmed().isEmpty()
        || !text.midRef(end, (lineEnd < 0 ? text.size() : lineEnd) - end).trimmed().isEmpty())
        return false;
    const int previousStart = lineStart == 1 ? 0 : int(lastLineBreak(text, lineStart - 2)) + 1;
    const QString street = text.mid(previousStart, lineStart - 1 - previousStart).trimmed();
    static const QRegularExpression streetLine(
        QStringLiteral("^\\p{Lu}[\\p{L}\\p{M}.'’ -]{2,40}[ ,]+\\d{1,4}(?:\\s?[a-zA-Z]|/\\d{1,4})?$"),
        QRegularExpression::UseUnicodePropertiesOption);
    return streetLine.match(street).hasMatch();
}

const QSet<QString>& givenNames();

QString foldedSpelling(const QString& name);

// The same in the languages of Asia and of other scripts: whole words in Latin letters ("Kota
// Domisili"), a part of the heading in the others, which may glue them to other words ("所在城市").
bool headsAColumnOfPlacesInOtherLanguages(const QString& heading)
{
    static const QSet<QString> latinWords = placeWordSet(QStringLiteral("column-heading-words-of-asia"));
    static const QStringList parts = placeWordList(QStringLiteral("column-heading-parts-of-asia"));
    const QString lower = heading.toLower();
    for (const Word& word : wordsOf(lower)) {
        if (latinWords.contains(lower.mid(word.start, word.end - word.start)))
            return true;
    }
    return std::any_of(parts.begin(), parts.end(), [&](const QString& part) { return lower.contains(part); });
}

QSet<QString> foldedSpellings(const QStringList& words)
{
    QSet<QString> set;
    for (const QString& word : words)
        set.insert(foldedSpelling(word));
    return set;
}

// Whether a heading holds one of the words, compared without accents or case.
bool holdsAFoldedWord(const QString& heading, const QSet<QString>& folded)
{
    const QString lower = heading.toLower();
    for (const Word& word : wordsOf(lower)) {
        if (folded.contains(foldedSpelling(lower.mid(word.start, word.end - word.start))))
            return true;
    }
    return false;
}

// The words of a table's heading that say its column holds places (or addresses).
bool headsAColumnOfPlaces(const QString& heading)
{
    if (headsAColumnOfPlacesInOtherLanguages(heading))
        return true;
    static const QStringList words = placeWordList(QStringLiteral("column-heading-words"));
    // Tables often write their headings without accents ("varos", "miejscowosc").
    static const QSet<QString> folded = foldedSpellings(words);
    return holdsAFoldedWord(heading, folded);
}

// The words of a table's heading that say its column holds names of other things or codes,
// whatever they are spelled like ("nom de code", "Codename", "Nachname", "Verein").
bool headsAColumnOfOtherNames(const QString& heading)
{
    static const QStringList words = placeWordList(QStringLiteral("other-names-heading-words"));
    static const QSet<QString> folded = foldedSpellings(words);
    return holdsAFoldedWord(heading, folded);
}

// For a cell of a table, whether its column holds places: its heading says so, or every one of
// three cells or more names a place under a heading that names no other kind of name (a town
// where each release's launch party was held). "Codename" over "Lucca", "Siena" does not; empty
// outside a table. A table is lines with two or more of a field separator, as many on each.
// The headings found, by a row's line start and separator (as line * 4 + separator): rows of one
// table find theirs through the row above; and the columns found to hold places, by their
// heading's line start and separator, and column.
struct TableHeadings
{
    QHash<qint64, int> byRow;
    QHash<QPair<qint64, int>, bool> columnsOfPlaces;
};

template <class NamesAPlace>
std::optional<bool> inAColumnOfPlaces(
    const QString& text, int position, TableHeadings& tables, NamesAPlace namesAPlace)
{
    QHash<qint64, int>& headings = tables.byRow;
    auto lineAt = [&](int at) {
        const int from = at == 0 ? 0 : int(lastLineBreak(text, at - 1)) + 1;
        const int to = nextLineBreak(text, at);
        return text.midRef(from, (to < 0 ? text.size() : to) - from);
    };
    const QStringRef line = lineAt(position);
    const int lineStart = int(line.position());
    static const QString separators = QStringLiteral(",;\t");
    for (int k = 0; k < separators.size(); ++k) {
        const QChar separator = separators.at(k);
        const int count = remembered(text, TextIndex::Fact::SeparatorsOnLine, lineStart * 4 + k,
            [&] { return int(line.count(separator)); });
        if (count < 2)
            continue;
        // The table's first line, its heading: words without digits; two rows or more under it.
        QStringRef heading = line;
        int above = 0;
        // Not up to a title's row, whose other cells are empty ("Zoznam dodávateľov";;;;).
        auto titleRow = [&](const QStringRef& row) {
            const QVector<QStringRef> cells = row.split(separator);
            return std::count_if(cells.begin(), cells.end(), [](const QStringRef& cell) {
                return !cell.trimmed().isEmpty();
            }) <= 1;
        };
        while (heading.position() >= 1 && lineAt(int(heading.position()) - 1).count(separator) == count
            && !titleRow(lineAt(int(heading.position()) - 1))) {
            heading = lineAt(int(heading.position()) - 1);
            ++above;
            const auto known = headings.constFind(qint64(heading.position()) * 4 + k);
            if (known != headings.cend()) {
                if (*known != heading.position()) {
                    heading = lineAt(*known);
                    ++above; // one row or more between
                }
                break;
            }
        }
        headings.insert(qint64(lineStart) * 4 + k, int(heading.position()));
        const int lineEnd = lineStart + int(line.size());
        const bool rowBelow = lineEnd < text.size() && lineAt(lineEnd + 1).count(separator) == count;
        if (above < 1 || above + int(rowBelow) < 2)
            continue;
        // A heading's cells are words, some with a number in them ("tagdij_2025"), none a number.
        const QVector<QStringRef> cells = heading.split(separator);
        if (std::any_of(cells.begin(), cells.end(), [](const QStringRef& cell) {
                const QStringRef trimmed = cell.trimmed();
                return !trimmed.isEmpty() && !trimmed.at(0).isLetter();
            }))
            continue;
        const int column = int(text.midRef(lineStart, position - lineStart).count(separator));
        const QString title = heading.toString().section(separator, column, column);
        if (headsAColumnOfPlaces(title))
            return true;
        if (headsAColumnOfOtherNames(title))
            return false;
        const QPair<qint64, int> key { qint64(heading.position()) * 4 + k, column };
        const auto known = tables.columnsOfPlaces.constFind(key);
        if (known != tables.columnsOfPlaces.cend())
            return *known;
        int filled = 0;
        bool allPlaces = true;
        for (QStringRef row = lineAt(int(heading.position() + heading.size()) + 1);
             allPlaces && row.position() > heading.position() && row.count(separator) == count;
             row = lineAt(int(row.position() + row.size()) + 1)) {
            QString cell = row.toString().section(separator, column, column).trimmed();
            if (cell.size() >= 2 && cell.startsWith(QLatin1Char('"')) && cell.endsWith(QLatin1Char('"')))
                cell = cell.mid(1, cell.size() - 2).trimmed();
            if (!cell.isEmpty()) {
                ++filled;
                allPlaces = namesAPlace(cell);
            }
            if (row.position() + row.size() >= text.size())
                break;
        }
        tables.columnsOfPlaces.insert(key, allPlaces && filled >= 3);
        return allPlaces && filled >= 3;
    }
    return std::nullopt;
}

// A comma before a name is an address's ("Harbour Road, London") or a list's of places ("in Oslo,
// Bergen"): in a table, only in a column of places; not that of a list of other names ("so far Lucca, Siena",
// "Anna, Sofia") whose item before is a place's name not taken for one, or a given name.
// Nor a list of systems or products ("Tru64, Darwin, FreeBSD", "ARM, Darwin, IA-64"): an item
// of letters and digits ("Tru64", "x86") beside the name, or capitals on both sides. Nor a list
// of people, where the name is a given name after a person's ("Markus Weippert, Martin, ...").
bool codeLike(const QString& word)
{
    // Not a postcode of capitals and digits ("London, SW1A 2AA", "Liepāja, LV-3401").
    if (isPostcode(word) && std::count_if(word.begin(), word.end(), [](QChar c) { return c.isDigit(); }) >= 4)
        return false;
    // A system's or a product's name in capitals after small letters: "OpenBSD", "macOS", "iOS"
    // (not "McDonald": two capitals or more at its end, or a small letter first; not
    // "al-Mansura", "'s-Hertogenbosch", "d'Ascq": only letters).
    const bool camelCase = word.size() >= 3
        && std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); })
        && ((word.at(0).isLower()
                && std::any_of(word.begin() + 1, word.end(), [](QChar c) { return c.isUpper(); }))
            || (word.at(word.size() - 1).isUpper() && word.at(word.size() - 2).isUpper()
                && std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLower(); })));
    return camelCase
        || (!word.isEmpty() && word.at(0).isLetter()
            && std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); })
            && std::any_of(
                word.begin(), word.end(), [](QChar c) { return c.isLower() || c == QLatin1Char('-'); }));
}

template <class NamesAPlace>
bool commaGivesContext(const QString& text, const QVector<Word>& words, int first, int last,
    int lastPlaceWord, NamesAPlace namesAPlace, TableHeadings& headings)
{
    // "West Lafayette, Indiana 47907": a state's name before the postcode, after its town.
    if (first > 0 && first - 1 == lastPlaceWord && last + 1 < words.size()
        && onSameLine(text, words, last, last + 1)) {
        const QString code = neighbour(text, words, last + 1);
        if (code.size() == 5 && digitsOnly(QStringRef(&code)))
            return false;
    }
    if (first == 0 || first - 1 == lastPlaceWord)
        return true;
    if (const std::optional<bool> places
        = inAColumnOfPlaces(text, words.at(first).start, headings, namesAPlace))
        return *places;
    const QString before = neighbour(text, words, first - 1);
    const bool listGoesOn = last + 1 < words.size()
        && text.midRef(words.at(last).end, words.at(last + 1).start - words.at(last).end).trimmed()
            == QLatin1String(",");
    const QString after = listGoesOn ? neighbour(text, words, last + 1) : QString();
    if (codeLike(before) || codeLike(after) || (isAcronymWord(before) && isAcronymWord(after)))
        return false;
    // A long list of single capitalised words on a line without numbers, the name's neighbours no
    // places: keywords, options or surnames ("Month, Normal, Ordered, Standard, USA, Weekday").
    auto singleWordItem = [&](int index) {
        return index >= 1 && index + 1 < words.size()
            && text.midRef(words.at(index - 1).end, words.at(index).start - words.at(index - 1).end).trimmed()
            == QLatin1String(",")
            && text.midRef(words.at(index).end, words.at(index + 1).start - words.at(index).end).trimmed()
            == QLatin1String(",");
    };
    if (listGoesOn && first == last && singleWordItem(first - 1) && !namesAPlace(before)
        && !namesAPlace(after) && text.at(words.at(first - 1).start).isUpper()
        && text.at(words.at(last + 1).start).isUpper() && !lineHasANumber(text, words.at(last + 1).end))
        return false;
    if (first == last && givenNames().contains(neighbour(text, words, first)) && first >= 2
        && onSameLine(text, words, first - 2, first - 1)
        && givenNames().contains(neighbour(text, words, first - 2)))
        return false;
    // A body named after its town, then the town: "Comune di Seriate, Seriate", "Ayuntamiento de
    // Paterna, Paterna" on a CV's line.
    const int size = last - first + 1;
    if (first >= size) {
        bool same = true;
        for (int k = 0; k < size && same; ++k)
            same = neighbour(text, words, first - size + k) == neighbour(text, words, first + k);
        if (same)
            return true;
    }
    return !namesAPlace(before) && !givenNames().contains(before);
}

// The shortest line of running text (not an address's, a list's or a table's).
constexpr int minRunningLine = 50;

// The length of the line that ends at a position.
int lineLengthBefore(const QString& text, int end)
{
    return end - (end == 0 ? 0 : int(lastLineBreak(text, end - 1)) + 1);
}

// What an address writes after its town on the same line: a postal district ("8000 Aarhus C",
// "75008 Paris CEDEX"), a postcode ("Cambridge CB2 1RX") or a state's code before its postcode
// or at the line's end ("Bothell, WA 98011"): short capitals with or without digits, then the
// line's end, a comma or digits.
bool addressCodeAt(const QString& text, const QVector<Word>& words, int index)
{
    if (index >= words.size())
        return false;
    const Word& word = words.at(index);
    const QStringRef code = text.midRef(word.start, word.end - word.start);
    if (code == QLatin1String("Cedex") || code == QLatin1String("CEDEX"))
        return true;
    if (code.size() > 4 || !std::all_of(code.begin(), code.end(), [](QChar c) {
            return (c.isUpper() && c.unicode() < 0x80) || c.isDigit() || c == QChar(0x00d8);
        }))
        return false;
    if (std::any_of(code.begin(), code.end(), [](QChar c) { return c.isDigit(); }))
        return true;
    int i = word.end;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    // Canada's postcodes start with a letter: "ON L5B 3C1".
    return i >= text.size() || text.at(i) == QLatin1Char('\n') || text.at(i) == QLatin1Char('\r')
        || text.at(i) == QLatin1Char(',') || text.at(i).isDigit()
        || (i + 1 < text.size() && text.at(i).isUpper() && text.at(i + 1).isDigit());
}

// The abbreviations of "town" that addresses write before its name ("м. Львів", "г. Казань",
// "гр. София").
bool afterATownAbbreviation(const QString& text, const Word& previous, int start)
{
    static const QSet<QString> abbreviations = placeWordSet(QStringLiteral("town-abbreviations"));
    return text.midRef(previous.end, start - previous.end).trimmed() == QLatin1String(".")
        && !text.midRef(previous.end, start - previous.end).contains(QLatin1Char('\n'))
        && abbreviations.contains(text.mid(previous.start, previous.end - previous.start));
}

// The words for a town, a municipality or a village that name it after them ("în municipiul
// Turda", "die Stadt Wels", "w mieście Kraków"), or with "of" between ("la ville de Nancy", "the
// town of Reading", "comune di Lonigo"). Lower case only: "Ville de Paris" is the town's council.
bool afterAWordForATown(const QString& text, const QVector<Word>& words, int first)
{
    static const QSet<QString> direct = placeWordSet(QStringLiteral("town-words"));
    static const QSet<QString> withOf = placeWordSet(QStringLiteral("town-words-with-of"));
    static const QSet<QString> ofs = placeWordSet(QStringLiteral("town-words-of"));
    if (first < 1 || !onSameLine(text, words, first - 1, first)
        || !onlySpaceBetween(text, words.at(first - 1).end, words.at(first).start))
        return false;
    const QString previous
        = text.mid(words.at(first - 1).start, words.at(first - 1).end - words.at(first - 1).start);
    if (direct.contains(previous))
        return true;
    return first >= 2 && ofs.contains(previous) && onSameLine(text, words, first - 2, first - 1)
        && withOf.contains(neighbour(text, words, first - 2));
}

// "26130 Tepebaşı / Eskişehir": a Turkish address's postcode, district and province, the
// province's name (its capital's) ending the line.
bool provinceOfAnAddressLine(const QString& text, const QVector<Word>& words, int first, int last)
{
    if (first < 2
        || text.midRef(words.at(first - 1).end, words.at(first).start - words.at(first - 1).end)
            != QLatin1String(" / "))
        return false;
    const int lineStart = words.at(first).start - lineLengthBefore(text, words.at(first).start);
    const int lineEnd = [&] {
        const int at = nextLineBreak(text, words.at(last).end);
        return at < 0 ? int(text.size()) : at;
    }();
    if (!text.midRef(words.at(last).end, lineEnd - words.at(last).end).trimmed().isEmpty())
        return false;
    static const QRegularExpression line(QStringLiteral("^[ \\t]*\\d{5}[ \\t]+\\p{Lu}[\\p{L}\\p{M}]+ / $"),
        QRegularExpression::UseUnicodePropertiesOption);
    return line.match(text.midRef(lineStart, words.at(first).start - lineStart)).hasMatch();
}

// "20330 Merkezefendi / DENİZLİ": the district of a Turkish address, between its postcode and its
// province: no town.
bool districtOfAnAddressLine(const QString& text, const QVector<Word>& words, int first, int last)
{
    if (first < 1 || last + 1 >= words.size()
        || text.midRef(words.at(last).end, words.at(last + 1).start - words.at(last).end)
            != QLatin1String(" / "))
        return false;
    const int lineStart = words.at(first).start - lineLengthBefore(text, words.at(first).start);
    static const QRegularExpression postcode(QStringLiteral("^[ \\t]*\\d{5}[ \\t]+$"));
    const int lineEnd = [&] {
        const int at = nextLineBreak(text, words.at(last + 1).end);
        return at < 0 ? int(text.size()) : at;
    }();
    return postcode.match(text.midRef(lineStart, words.at(first).start - lineStart)).hasMatch()
        && text.midRef(words.at(last + 1).end, lineEnd - words.at(last + 1).end).trimmed().isEmpty();
}

// A year or a span of years ("2005", "2007-2020").
bool isYearLike(const QString& word)
{
    auto year = [&](int at) {
        return word.at(at).isDigit() && word.at(at + 1).isDigit() && word.at(at + 2).isDigit()
            && word.at(at + 3).isDigit()
            && (word.midRef(at, 2) == QLatin1String("19") || word.midRef(at, 2) == QLatin1String("20"));
    };
    return (word.size() == 4 && year(0))
        || (word.size() == 9 && year(0) && word.at(4) == QLatin1Char('-') && year(5));
}

// A line that names a work's copyright holders, or a line that goes on a copyright field
// ("Copyright: 2005,2007-2020 Nokia" / "           2014 NICE s.r.l"): the names after its years
// are holders, the years no postcodes.
bool onACopyrightLine(const QString& text, int position)
{
    int lineStart = position - lineLengthBefore(text, position);
    for (int lines = 0; lines < 50; ++lines) {
        const int lineEnd = [&] {
            const int at = nextLineBreak(text, lineStart);
            return at < 0 ? int(text.size()) : at;
        }();
        const QStringRef line = text.midRef(lineStart, lineEnd - lineStart);
        if (line.contains(QLatin1String("opyright")) || line.contains(QChar(0x00a9))
            || line.contains(QLatin1String("(c)"), Qt::CaseInsensitive))
            return true;
        if (lineStart < 2 || line.isEmpty() || !line.at(0).isSpace())
            return false;
        lineStart = lineStart - 1 - lineLengthBefore(text, lineStart - 1);
    }
    return false;
}

// A name in capitals ("SAINT-ÉTIENNE") as the gazetteer writes it ("Saint-Étienne").
QString titleCased(const QString& word)
{
    // Turkish writes "i" as "İ" in capitals, and "ı" as "I" ("DİYARBAKIR").
    QString titled = word.contains(QChar(0x0130)) ? QString(word)
                                                        .replace(QChar(0x0130), QLatin1Char('i'))
                                                        .replace(QLatin1Char('I'), QChar(0x0131))
                                                        .toLower()
                                                  : word.toLower();
    for (int i = 0; i < titled.size(); ++i) {
        if (i == 0 || titled.at(i - 1) == QLatin1Char('-') || titled.at(i - 1) == QLatin1Char('\''))
            titled[i] = titled.at(i).toUpper();
    }
    return titled;
}

// A Greek word written in capitals, in small letters with its accent on each vowel in turn
// (a word has one) and its last sigma final.
QStringList greekAccentedSpellings(QString word)
{
    if (word.endsWith(QChar(0x03c3))) // σ
        word[word.size() - 1] = QChar(0x03c2); // ς
    static const QHash<QChar, QChar> accented { { QChar(0x03b1), QChar(0x03ac) },
        { QChar(0x03b5), QChar(0x03ad) }, { QChar(0x03b7), QChar(0x03ae) }, { QChar(0x03b9), QChar(0x03af) },
        { QChar(0x03bf), QChar(0x03cc) }, { QChar(0x03c5), QChar(0x03cd) }, { QChar(0x03c9), QChar(0x03ce) },
        { QChar(0x0391), QChar(0x0386) }, { QChar(0x0395), QChar(0x0388) }, { QChar(0x0397), QChar(0x0389) },
        { QChar(0x0399), QChar(0x038a) }, { QChar(0x039f), QChar(0x038c) }, { QChar(0x03a5), QChar(0x038e) },
        { QChar(0x03a9), QChar(0x038f) } };
    QStringList spellings { word };
    for (int i = 0; i < word.size(); ++i) {
        const auto to = accented.constFind(word.at(i));
        if (to == accented.cend())
            continue;
        QString spelling = word;
        spelling[i] = *to;
        spellings.append(spelling);
    }
    return spellings;
}

bool containsAPostcode(const QStringRef& line)
{
    int digits = 0;
    for (const QChar c : line) {
        digits = c.isDigit() ? digits + 1 : 0;
        if (digits >= 4)
            return true;
    }
    return false;
}

// A word in capitals where an address writes its town or country so: after a postcode on its
// line ("75008 PARIS", "D-80331 MÜNCHEN"), after a comma on a line with a postcode ("75008
// Paris, FRANCE"), or starting a line of capitals under the line of a postcode ("FRANCE").
bool inCapitalsInAnAddress(const QString& text, const QVector<Word>& words, int index)
{
    const Word& word = words.at(index);
    const int lineStart = word.start - lineLengthBefore(text, word.start);
    const QStringRef before = text.midRef(lineStart, word.start - lineStart);
    if (provinceOfAnAddressLine(text, words, index, index))
        return true;
    if (index > 0 && words.at(index - 1).start >= lineStart) {
        const Word& previous = words.at(index - 1);
        const QString code = text.mid(previous.start, previous.end - previous.start);
        if (isPostcode(code) && onlySpaceBetween(text, previous.end, word.start)
            && postcodeStartsAnAddressLine(text, previous, code)
            && !(isYearLike(code) && onACopyrightLine(text, previous.start)))
            return true;
        return before.trimmed().endsWith(QLatin1Char(',')) && containsAPostcode(before);
    }
    if (lineStart < 2 || !before.trimmed().isEmpty())
        return false;
    const int lineEnd = [&] {
        const int at = nextLineBreak(text, word.end);
        return at < 0 ? int(text.size()) : at;
    }();
    const QStringRef line = text.midRef(word.start, lineEnd - word.start);
    if (std::any_of(line.begin(), line.end(), [](QChar c) { return c.isLower(); }))
        return false;
    const int above = lineStart - 1 - lineLengthBefore(text, lineStart - 1);
    return containsAPostcode(text.midRef(above, lineStart - 1 - above));
}

// The name's first word follows a capitalised word one space before it ("North Adelaide SA
// 5006" is a suburb's name, "Mr Leeds SW1A 1AA" a person).
bool afterACapitalisedWord(const QString& text, const QVector<Word>& words, int first)
{
    return first > 0
        && text.midRef(words.at(first - 1).end, words.at(first).start - words.at(first - 1).end)
        == QLatin1String(" ")
        && text.at(words.at(first - 1).start).isUpper();
}

// "Bothell, WA 98011", "Mississauga, ON L5B 3C1", "Cupertino CA 95014": a town before its
// state's code in an address.
// Not after another capitalised word: "North Adelaide SA 5006" is a suburb's name.
bool beforeAStatesCode(const QString& text, const QVector<Word>& words, int first, int last)
{
    if (last + 1 >= words.size() || afterACapitalisedWord(text, words, first))
        return false;
    const Word& code = words.at(last + 1);
    const QStringRef between = text.midRef(words.at(last).end, code.start - words.at(last).end);
    if ((between != QLatin1String(" ") && between != QLatin1String(", ")) || code.end - code.start < 2
        || !text.at(code.start).isUpper() || text.at(code.end - 1).isDigit()
        || !addressCodeAt(text, words, last + 1))
        return false;
    // The code ends the line or a postcode follows; not in a list of codes ("Darwin, SCO,
    // Windows"). Without the comma, only before a postcode: "Phoenix OS" is a program.
    int i = code.end;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    if (i < text.size() && text.at(i) == QLatin1Char(','))
        return false;
    return between == QLatin1String(", ")
        || (last + 2 < words.size() && text.at(words.at(last + 2).start).isDigit()
            && onlySpaceBetween(text, code.end, words.at(last + 2).start)
            && !text.midRef(code.end, words.at(last + 2).start - code.end).contains(QLatin1Char('\n')));
}

// The rest of text's line from position, with its line break: all that a pattern anchored there
// reads when it crosses no line break. Matched alone, it spares the pattern's check of the whole
// rest of the text at every call.
QStringRef restOfLine(const QString& text, int position)
{
    const int lineEnd = int(nextLineBreak(text, position));
    return text.midRef(position, lineEnd < 0 ? -1 : lineEnd + 1 - position);
}

// "Bristol BS6 2AB", "Leeds, LS1 4DY", "York    YO30 4RY": a town before a British postcode that ends the
// line or its part: one or two capitals, a digit, a capital or digit maybe; then a digit and two capitals.
bool beforeABritishPostcode(const QString& text, const QVector<Word>& words, int first, int last)
{
    if (last + 2 >= words.size() || afterACapitalisedWord(text, words, first))
        return false;
    const int end = words.at(last).end;
    // Addresses in columns put spaces or a tab between them: "York    YO30 4RY".
    const QString between = text.mid(end, words.at(last + 1).start - end).remove(QLatin1Char(','));
    if (between.isEmpty() || !between.trimmed().isEmpty() || between.contains(QLatin1Char('\n'))
        || text.midRef(end, words.at(last + 1).start - end).count(QLatin1Char(',')) > 1)
        return false;
    static const QRegularExpression postcode(
        QStringLiteral("[A-Z]{1,2}[0-9][A-Z0-9]? [0-9][A-Z]{2}[ \\t]*(?:$|[,\\r\\n])"));
    return matchIn(postcode, restOfLine(text, words.at(last + 1).start), 0, QRegularExpression::NormalMatch,
        QRegularExpression::AnchoredMatchOption)
        .hasMatch();
}

// The states of the United States and Australia and the provinces of Canada by their English
// names, which addresses and news write after a town ("Austin, Texas"); not those that are given
// names too ("Anna, Victoria").
bool namesAState(const QString& name)
{
    static const QSet<QString> states = placeWordSet(QStringLiteral("states"));
    return states.contains(name) && !givenNames().contains(name);
}

// A town too small for the gazetteer in an address of the United States, where nothing else
// stands: after a comma or first on its line, before a comma and a state's code and its ZIP code
// ("1401 Park Avenue, Emeryville, CA" / "94608"), or a state's name that ends the line
// ("Digital Equipment Corporation, Maynard, Massachusetts"). Its last word, or -1.
int smallTownOfAnAddress(const QString& text, const QVector<Word>& words, int first)
{
    static const QSet<QString> codes = placeWordSet(QStringLiteral("state-codes"));
    static const QSet<QString> streetWords = placeWordSet(QStringLiteral("street-words-of-us-addresses"));
    if (first > 0) {
        const QStringRef before
            = text.midRef(words.at(first - 1).end, words.at(first).start - words.at(first - 1).end);
        if (before.trimmed() != QLatin1String(",") && !(before.trimmed().isEmpty() && before.contains('\n')))
            return -1;
    }
    auto titleCasedAt = [&](int index) {
        const Word& word = words.at(index);
        return word.end - word.start >= 3 && text.at(word.start).isUpper() && text.at(word.end - 1).isLower()
            && !streetWords.contains(text.mid(word.start, word.end - word.start));
    };
    for (int last = first; last < first + 2 && last + 1 < words.size(); ++last) {
        if (!titleCasedAt(last)
            || (last > first
                && text.midRef(words.at(last - 1).end, words.at(last).start - words.at(last - 1).end)
                    != QLatin1String(" ")))
            return -1;
        const Word& next = words.at(last + 1);
        if (text.midRef(words.at(last).end, next.start - words.at(last).end) != QLatin1String(", "))
            continue;
        const QString state = text.mid(next.start, next.end - next.start);
        const int lineEnd = [&] {
            const int at = nextLineBreak(text, next.end);
            return at < 0 ? int(text.size()) : at;
        }();
        if (codes.contains(state)) {
            static const QRegularExpression zip(QStringLiteral("[ \\t]*\\n?[ \\t]*\\d{5}(?:-\\d{4})?\\b"));
            return matchIn(zip, text, next.end, QRegularExpression::NormalMatch,
                       QRegularExpression::AnchoredMatchOption)
                       .hasMatch()
                ? last
                : -1;
        }
        for (int end = last + 1; end <= last + 2 && end < words.size(); ++end) {
            const QString name = text.mid(next.start, words.at(end).end - next.start);
            const QStringRef rest = text.midRef(words.at(end).end, lineEnd - words.at(end).end).trimmed();
            if (namesAState(name) && (rest.isEmpty() || rest == QLatin1String(".")))
                return last;
        }
        return -1;
    }
    return -1;
}

// "Tema, Ghana", "London, UK", "West Lafayette, Indiana 47907": a town before a comma and its
// country, or its state and postcode.
template <class NamesACountry>
bool beforeACountryOrState(
    const QString& text, const QVector<Word>& words, int first, int last, NamesACountry namesACountry)
{
    const int end = words.at(last).end;
    const int lineEnd = [&] {
        const int at = nextLineBreak(text, end);
        return at < 0 ? int(text.size()) : at;
    }();
    // Not the end of a longer name: "RWTH Aachen University, Federal Republic of Germany".
    if (first > 0
        && text.midRef(words.at(first - 1).end, words.at(first).start - words.at(first - 1).end)
            == QLatin1String(" ")
        && text.at(words.at(first - 1).start).isUpper())
        return false;
    if (last + 1 >= words.size() || words.at(last + 1).start >= lineEnd
        || text.midRef(end, words.at(last + 1).start - end) != QLatin1String(", "))
        return false;
    // A state's name and a postcode: "West Lafayette, Indiana 47907".
    for (int k = last + 1; k <= last + 2 && k + 1 < words.size() && words.at(k + 1).start < lineEnd; ++k) {
        if (!text.at(words.at(k).start).isUpper()
            || !onlySpaceBetween(text, words.at(k).end, words.at(k + 1).start))
            break;
        const QStringRef code
            = text.midRef(words.at(k + 1).start, words.at(k + 1).end - words.at(k + 1).start);
        if (code.size() == 5 && digitsOnly(code))
            return true;
    }
    const int partEnd = [&] {
        const int comma = text.indexOf(QLatin1Char(','), words.at(last + 1).start);
        return comma < 0 || comma > lineEnd ? lineEnd : comma;
    }();
    QString country = text.mid(words.at(last + 1).start, partEnd - words.at(last + 1).start);
    // A news item's dateline ends at a dash: "Tulsa, Oklahoma - A bakery chain ..."; a sentence at
    // its full stop: "Nuernberg, Germany. Mr Koch wrote it".
    for (const QString& dash :
        { QStringLiteral(" - "), QStringLiteral(" – "), QStringLiteral(" — "), QStringLiteral(". ") }) {
        const int at = country.indexOf(dash);
        if (at > 0)
            country.truncate(at);
    }
    country = country.trimmed();
    if (country.endsWith(QLatin1Char('.')))
        country.chop(1);
    return namesACountry(country);
}

// Whether a town known only from addresses stands in an address line: before a state's code
// ("Bothell, WA 98011", "Mississauga, ON L5B 3C1"), before a comma and a country's name that ends
// the line or its part ("Tema, Ghana"), or after a postcode that starts the line, ending the line
// or its part ("2770 Kastrup" abroad: "60611 Chicago"). Not after a year ("2019 Salem").
template <class NamesACountry>
bool inAnAddressLine(
    const QString& text, const QVector<Word>& words, int first, int last, NamesACountry namesACountry)
{
    const int end = words.at(last).end;
    const int lineEnd = [&] {
        const int at = nextLineBreak(text, end);
        return at < 0 ? int(text.size()) : at;
    }();
    const QStringRef after = text.midRef(end, lineEnd - end);
    const bool endsAPart = after.trimmed().isEmpty() || after.trimmed().startsWith(QLatin1Char(','));
    if (first > 0) {
        const Word& previous = words.at(first - 1);
        const QString code = text.mid(previous.start, previous.end - previous.start);
        const int lineStart = lineEnd - lineLengthBefore(text, lineEnd);
        const bool year = isYearLike(code);
        if (endsAPart && isPostcode(code) && !year && code.size() >= 4
            && onlySpaceBetween(text, previous.end, words.at(first).start)
            && !text.midRef(previous.end, words.at(first).start - previous.end).contains(QLatin1Char('\n'))
            && text.midRef(lineStart, previous.start - lineStart).trimmed().isEmpty())
            return true;
    }
    if (beforeAStatesCode(text, words, first, last))
        return true;
    return beforeACountryOrState(text, words, first, last, namesACountry);
}

// Whether a word at a position is the first of its line or of a sentence.
bool startsASentence(const QString& text, int position)
{
    int i = position - 1;
    while (i >= 0 && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        --i;
    return i < 0 || QStringLiteral("\n\r.!?:;\"(>«„“").contains(text.at(i));
}

template <class CommaCounts, class CellCounts>
bool placeContext(const QString& text, const QVector<Word>& words, int first, int last,
    const QString& language, CommaCounts commaCounts, CellCounts cellCounts)
{
    const int start = words.at(first).start;
    // A wide gap is a column's: "891 23 Örnsköldsvik        Utbetalningsdag: 2025-10-24"; justified
    // text puts up to a few spaces or a tab between the words of a name ("à  David\tW. Sanderson").
    const QStringRef gapAfter = last + 1 < words.size()
        ? text.midRef(words.at(last).end, words.at(last + 1).start - words.at(last).end)
        : QStringRef();
    if (last + 1 < words.size() && onlySpaceBetween(text, words.at(last).end, words.at(last + 1).start)
        && !gapAfter.contains(QLatin1Char('\n')) && gapAfter.size() < 5
        && text.at(words.at(last + 1).start).isUpper()
        && !(addressCodeAt(text, words, last + 1)
            && ((first > 0 && isPostcode(neighbour(text, words, first - 1)))
                || words.at(last + 1).end - words.at(last + 1).start >= 2)))
        return false;
    if (placeOfALettersDate(text, words, first, last) || beforeAStatesCode(text, words, first, last)
        || beforeABritishPostcode(text, words, first, last))
        return true;
    // A company's name blanked out may start the text ("Pixelwerft UG      , Braunschweig").
    auto afterABlankedCompany = [&](const QString& between) {
        const QString beforeGap = between.endsWith(QLatin1Char(' ')) ? between.chopped(1) : between;
        return beforeGap.size() >= 4 && isComma(beforeGap.right(1))
            && beforeGap.chopped(1).endsWith(QLatin1String("   "));
    };
    if (first == 0)
        return afterABlankedCompany(text.left(start)) && commaCounts();
    const Word& previous = words.at(first - 1);
    const QString between = text.mid(previous.end, start - previous.end);
    // A name under a comma that ends a line is a letter's signature ("Hälsningar," / "Sofia"),
    // unless that line is an address's, with its number ("Harbour Road 4," / "London").
    // After a bracket too ("Pixelwerft UG (haftungsbeschränkt), Braunschweig"), and after a
    // company's name, which reaches the gazetteer blanked out ("Pixelwerft UG      , Braunschweig").
    const QString mark = between.trimmed();
    const bool afterACompany = afterABlankedCompany(between);
    const QString word = text.mid(previous.start, previous.end - previous.start);
    // A firm's seat in brackets after its (blanked) name: "la société Façades Picardes SARL" /
    // "(Abbeville)".
    if (mark == QLatin1String("(") && words.at(last).end < text.size()
        && text.at(words.at(last).end) == QLatin1Char(')')) {
        QString blank = between.chopped(1);
        if (blank.endsWith(QLatin1Char('\n')))
            blank.chop(1);
        // Wider than justified text's gaps: "tradycyjny   (Berkeley)".
        if (blank.endsWith(QLatin1String("      ")))
            return true;
    }
    const bool copyrightYear = isYearLike(word) && onACopyrightLine(text, previous.start);
    if ((isComma(mark) || mark == QLatin1String("),") || afterACompany) && !copyrightYear && commaCounts()
        && (!between.contains(QLatin1Char('\n')) || lineHasANumber(text, previous.end)
            || (afterACompany && !between.section(QLatin1Char('\n'), -1).trimmed().isEmpty())))
        return true;
    // "10003 Sok. No: 7, Çiğli / İzmir": an address line's district and town joined by a slash,
    // the town last on the line (not a number's: "Rapor no 2 / Bursa").
    if (between == QLatin1String(" / ") && word.at(0).isUpper() && lineHasANumber(text, previous.end)
        && restOfLine(text, words.at(last).end).trimmed().isEmpty())
        return true;
    // A cell of a table of other separators, or its line's first, in a column of places; the
    // cell before may end in an abbreviation's point ("Ltd. Şti.;Nevşehir").
    if ((mark == QLatin1String(";") || mark == QLatin1String(".;")
            || (mark.isEmpty()
                && (between.contains(QLatin1Char('\t')) || between.contains(QLatin1Char('\n')))))
        && cellCounts())
        return true;
    if (aloneUnderAStreetLine(text, words, first, last) || afterATownAbbreviation(text, previous, start)
        || afterAWordForATown(text, words, first) || provinceOfAnAddressLine(text, words, first, last))
        return true;
    if (!onlySpaceBetween(text, previous.end, start))
        return false;
    // Running text goes on over its line's end ("une offre de Van Damme Audio SA à" / "Namur"):
    // a preposition may end the line; a postcode may not.
    if (between.contains(QLatin1Char('\n'))) {
        if (between.count(QLatin1Char('\n')) > 1 || lineLengthBefore(text, previous.end) < minRunningLine
            || !placePrepositions().contains(word.toLower()))
            return false;
    } else if ((isPostcode(word) && postcodeStartsAnAddressLine(text, previous, word) && !copyrightYear)
        || splitPostcodeBefore(text, words, first)) {
        return true;
    }
    // "Thanks to David", "thanks to Martin": a person.
    if (word == QLatin1String("to") && first >= 2 && givenNames().contains(neighbour(text, words, first))
        && onSameLine(text, words, first - 2, first - 1)
        && neighbour(text, words, first - 2).toLower() == QLatin1String("thanks"))
        return false;
    // Greek puts the article between the preposition and the name ("από το Ηράκλειο").
    static const QSet<QString> greekArticles = placeWordSet(QStringLiteral("greek-articles"));
    if (greekArticles.contains(word) && first >= 2 && onSameLine(text, words, first - 2, first - 1)
        && placePrepositions().contains(neighbour(text, words, first - 2).toLower()))
        return true;
    if (!placePrepositions().contains(word.toLower()) || isArticle(word, language))
        return false;
    // "João de Sousa", "Leonardo da Vinci": a particle of a surname after a given name.
    static const QSet<QString> particles = placeWordSet(QStringLiteral("surname-particles"));
    // Capitalised inside a sentence, it starts a name ("concert in De Flint", "Jan De Vries").
    if (particles.contains(word.toLower()) && word.at(0).isUpper() && !startsASentence(text, previous.start))
        return false;
    if (!particles.contains(word) || first < 2)
        return true;
    const Word& given = words.at(first - 2);
    // Not after the partners or the sons of a firm's name: "Caron & Associés de Lille".
    static const QSet<QString> firmsPartners = placeWordSet(QStringLiteral("firms-partners"));
    if (firmsPartners.contains(text.mid(given.start, given.end - given.start)))
        return true;
    return !(text.at(given.start).isUpper() && onlySpaceBetween(text, given.end, previous.start)
        && !text.midRef(given.end, previous.start - given.end).contains(QLatin1Char('\n')));
}

bool digitsOnly(const QStringRef& word)
{
    for (const QChar c : word) {
        if (!c.isDigit())
            return false;
    }
    return !word.isEmpty();
}

// Postcodes have four digits or more but Iceland's and the Faroes' ("101 Reykjavík"), which
// start their line: "about 108 Noto families" counts fonts.
bool postcodeStartsAnAddressLine(const QString& text, const Word& postcode, const QString& word)
{
    if (std::count_if(word.begin(), word.end(), [](QChar c) { return c.isDigit(); }) >= 4)
        return true;
    const int lineStart = postcode.start - lineLengthBefore(text, postcode.start);
    return text.midRef(lineStart, postcode.start - lineStart).trimmed().isEmpty();
}

// A postcode written in two groups before the name ("546 23 Θεσσαλονίκη", "211 43 Malmö").
bool splitPostcodeBefore(const QString& text, const QVector<Word>& words, int first)
{
    if (first < 2)
        return false;
    const Word& second = words.at(first - 1);
    const Word& group = words.at(first - 2);
    const QStringRef last = text.midRef(second.start, second.end - second.start);
    const QStringRef start = text.midRef(group.start, group.end - group.start);
    // The Netherlands' postcodes end in two capitals: "3511 AB Utrecht".
    const bool dutch = start.size() == 4 && digitsOnly(start) && last.size() == 2
        && std::all_of(last.begin(), last.end(), [](QChar c) { return c.isUpper() && c.unicode() < 0x80; });
    // Not the last two of a row of numbers: "248 109 104 Salmon" is a colour's.
    if (first >= 3
        && digitsOnly(
            text.midRef(words.at(first - 3).start, words.at(first - 3).end - words.at(first - 3).start))
        && onlySpaceBetween(text, words.at(first - 3).end, group.start)
        && !text.midRef(words.at(first - 3).end, group.start - words.at(first - 3).end)
                .contains(QLatin1Char('\n')))
        return false;
    return (dutch || (digitsOnly(last) && digitsOnly(start) && last.size() + start.size() >= 5))
        && text.midRef(group.end, second.start - group.end) == QLatin1String(" ");
}

// "53111", "4700-329", "LV-1010", "D-80331": digits, capitals and hyphens, at least three digits.
bool isPostcode(const QString& word)
{
    int digits = 0;
    for (const QChar c : word) {
        if (c.isDigit())
            ++digits;
        else if (!c.isUpper() && c != QLatin1Char('-'))
            return false;
    }
    return digits >= 3;
}

// The place and date a letter starts with: the name first on its line, then a comma and a date
// ("Zadar, 2. lipnja 2025.", "Bordeaux, le 3 mars 2025").
bool placeOfALettersDate(const QString& text, const QVector<Word>& words, int first, int last)
{
    const int start = words.at(first).start;
    // From -1, lastIndexOf would search from the text's end.
    const int lineStart = start == 0 ? 0 : int(lastLineBreak(text, start - 1)) + 1;
    if (!text.midRef(lineStart, start - lineStart).trimmed().isEmpty())
        return false;
    const int end = words.at(last).end;
    // Swedish, Danish, Czech, Polish and Finnish letters may leave the comma out: "Växjö den 3 mars
    // 2025", "Brno dne 3. 3. 2025", "Tampere 3.3.2025"; then only before such a word or a whole date.
    static const QRegularExpression dateWithoutComma(
        QStringLiteral("[ \\t]+(?:(?:den|dne|dnia)[ \\t]+\\d{1,2}[. ]|\\d{1,2}\\.[ \\t]?\\d{1,2}\\.[ "
                       "\\t]?\\d{4}\\b(?!\\.\\d))"));
    // Or a month's name between the day and the year: "Brno 3. března 2025".
    static const QRegularExpression dateWithAMonth(
        QStringLiteral("[ \\t]+\\d{1,2}\\.?[ \\t]+(\\p{L}+)[ \\t]+\\d{4}\\b"),
        QRegularExpression::UseUnicodePropertiesOption);
    if (end < text.size() && (text.at(end) == QLatin1Char(' ') || text.at(end) == QLatin1Char('\t'))) {
        const QStringRef line = restOfLine(text, end);
        if (matchIn(dateWithoutComma, line, 0, QRegularExpression::NormalMatch,
                QRegularExpression::AnchoredMatchOption)
                .hasMatch())
            return true;
        const QRegularExpressionMatch month = matchIn(dateWithAMonth, line, 0,
            QRegularExpression::NormalMatch, QRegularExpression::AnchoredMatchOption);
        if (!month.hasMatch())
            return false;
        const QString name = month.captured(1);
        return calendarWords().contains(name.at(0).toUpper() + name.mid(1));
    }
    if (end >= text.size() || !isComma(QString(text.at(end))))
        return false;
    static const QRegularExpression date(QStringLiteral("^[,،][ \\t]*(?:\\p{L}{1,4}[ \\t]+)?\\d{1,4}[./ ]"),
        QRegularExpression::UseUnicodePropertiesOption);
    return date.match(text.midRef(end, 30)).hasMatch();
}

// The given names of Debian's miscfiles (GPL-2+), one a line, with the rows of
// data/first-names.rules: a place's name after one is a surname ("Daniel Berlin", "Oliver
// Salzburg"). Not those that are words before places too ("The Hague", "Old Trafford", "Santa
// Cruz", "in May"). Only the rows when the file is missing.
const QSet<QString>& givenNames()
{
    static const QSet<QString> names = [] {
        const RuleFile& data = ruleData(QStringLiteral("first-names.rules"));
        const QSet<QString> words = ruleSetOf(data.values(QStringLiteral("not-given-names")));
        QSet<QString> set = ruleSetOf(data.values(QStringLiteral("given-names")));
        gzFile file = gzopen(VAJ_GIVEN_NAMES, "rb");
        if (!file)
            return set;
        char line[256];
        while (gzgets(file, line, sizeof line)) {
            const QString name = QString::fromUtf8(line).trimmed();
            if (!name.isEmpty() && !words.contains(name) && !calendarWords().contains(name))
                set.insert(name);
        }
        gzclose(file);
        return set;
    }();
    return names;
}

// A given name just before a place's name on the same line: the name is a person's.
bool afterAGivenName(const QString& text, const QVector<Word>& words, int index)
{
    if (index == 0)
        return false;
    const Word& previous = words.at(index - 1);
    const int start = words.at(index).start;
    if (start - previous.end > 2 || !onlySpaceBetween(text, previous.end, start)
        || text.midRef(previous.end, start - previous.end).contains(QLatin1Char('\n')))
        return false;
    return givenNames().contains(text.mid(previous.start, previous.end - previous.start));
}

// A name joined to a path, an identifier, an address or a file's name ("/srv/Berlin",
// "Europe_London", "Paris.txt", "@Milan"): no place.
bool gluedBefore(QChar before)
{
    static const QString marks = QStringLiteral("-/_@\\=#.");
    return !before.isNull() && marks.contains(before);
}

bool gluedAfter(const QString& text, int end)
{
    if (end >= text.size())
        return false;
    static const QString marks = QStringLiteral("-/_@\\");
    const QChar after = text.at(end);
    // A dot with a letter after it: a file's extension or a host's domain, not a sentence's end.
    return marks.contains(after)
        || (after == QLatin1Char('.') && end + 1 < text.size() && text.at(end + 1).isLetterOrNumber());
}

// "Barry Warsaw <barry@example.org>": a name before a mail address is a person's or a team's.
bool beforeAMailAddress(const QString& text, int end)
{
    int i = end;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    // Not in brackets: "Jukka Virtanen, Finland (jtv@hut.fi)" gives the place of a person.
    if (i >= text.size() || text.at(i) != QLatin1Char('<'))
        return false;
    const QStringRef address = text.midRef(i + 1, 80);
    const int close = int(address.indexOf(QLatin1Char('>')));
    const int at = int(address.indexOf(QLatin1Char('@')));
    return at > 0 && close > at && !address.left(at).contains(QLatin1Char(' '));
}

// "© Salvador Gimeno Zanón <salgiza@example.es>", "Diego Sevilla Ruiz <...>": the name is a
// person's given name or surname, with the rest of the person's name between it and the address.
bool inAPersonsNameBeforeAMailAddress(const QString& text, const QVector<Word>& words, int last)
{
    for (int k = last; k <= last + 2 && k < words.size(); ++k) {
        if (k > last) {
            const Word& word = words.at(k);
            if (text.midRef(words.at(k - 1).end, word.start - words.at(k - 1).end) != QLatin1String(" ")
                || !text.at(word.start).isUpper() || !text.at(word.end - 1).isLower())
                return false;
        }
        if (beforeAMailAddress(text, words.at(k).end))
            return true;
    }
    return false;
}

// "Reston, Virginia", "Springfield, Illinois": a state after a town's (a capitalised word's) comma
// is the town's, no place of its own; unless a city of the state's name is meant ("Conference,
// Washington, D.C."), which the caller knows by the name's being no small town's.
bool theStateOfATown(const QString& text, const QVector<Word>& words, int first, int last)
{
    if (first < 1
        || text.midRef(words.at(first - 1).end, words.at(first).start - words.at(first - 1).end)
            != QLatin1String(", ")
        || !text.at(words.at(first - 1).start).isUpper())
        return false;
    // "Washington, D.C." is the city.
    const int end = words.at(last).end;
    if (text.midRef(end, 6).startsWith(QLatin1String(", D.C"))
        || text.midRef(end, 5).startsWith(QLatin1String(" D.C")))
        return false;
    return namesAState(text.mid(words.at(first).start, words.at(last).end - words.at(first).start));
}

// "AC Milan", "MIPS Malta", "Inter Milan": a name after an acronym on the same line is a team's
// or a product's.
bool afterAcronym(const QString& text, const QVector<Word>& words, int index)
{
    if (index == 0 || splitPostcodeBefore(text, words, index))
        return false;
    const Word& previous = words.at(index - 1);
    auto joined = [&](int left) {
        return onlySpaceBetween(text, words.at(left).end, words.at(left + 1).start)
            && !text.midRef(words.at(left).end, words.at(left + 1).start - words.at(left).end)
                    .contains(QLatin1Char('\n'));
    };
    if (!joined(index - 1))
        return false;
    const QString word = text.mid(previous.start, previous.end - previous.start);
    // "TV 1879 Sulzbach", "FC 08 Homburg": a German club writes its founding year between its
    // kind and its town (not a country's code before a postcode: "CH 1700 Fribourg").
    static const QSet<QString> clubs = placeWordSet(QStringLiteral("clubs"));
    const bool year = digitsOnly(QStringRef(&word))
        && (word.size() == 2
            || (word.size() == 4
                && (word.startsWith(QLatin1String("18")) || word.startsWith(QLatin1String("19"))
                    || word.startsWith(QLatin1String("20")))));
    if (index >= 2 && year && joined(index - 2)) {
        const Word& kind = words.at(index - 2);
        return clubs.contains(text.mid(kind.start, kind.end - kind.start));
    }
    return isAcronymWord(word);
}

// The word next to a name on the same line, separated by white space only; empty when none.
// Without an elided article before it: "Università" of "l'Università", "dell'Università".
QString withoutElidedArticle(const QString& word)
{
    for (int i = 1; i <= 4 && i + 1 < word.size(); ++i) {
        if (!word.at(i - 1).isLower())
            break;
        if (word.at(i) == QLatin1Char('\'') || word.at(i) == QChar(0x2019))
            return word.mid(i + 1);
    }
    return word;
}

QString neighbour(const QString& text, const QVector<Word>& words, int index)
{
    if (index < 0 || index >= words.size())
        return QString();
    const Word& word = words.at(index);
    return withoutElidedArticle(text.mid(word.start, word.end - word.start));
}

bool onSameLine(const QString& text, const QVector<Word>& words, int left, int right)
{
    if (left < 0 || right >= words.size())
        return false;
    const int from = words.at(left).end;
    const int to = words.at(right).start;
    const QStringRef between = text.midRef(from, to - from);
    return !between.contains(QLatin1Char('\n')) && between.trimmed().size() <= 1
        && !between.contains(QLatin1Char(',')) && !between.contains(QChar(0x060c));
}

// Two words on one line, or over the line break of running text, a long line's.
bool inOneLineOfText(const QString& text, const QVector<Word>& words, int left, int right)
{
    if (onSameLine(text, words, left, right))
        return true;
    if (left < 0 || right >= words.size())
        return false;
    const QStringRef between = text.midRef(words.at(left).end, words.at(right).start - words.at(left).end);
    return between.count(QLatin1Char('\n')) == 1 && between.trimmed().isEmpty()
        && lineLengthBefore(text, words.at(left).end) >= minRunningLine;
}

// Lower-case "via" says which way one travels in some languages ("tåget via Malmö"); in others it
// names a street ("via Roma").
bool viaIsARoute(const QString& word, const QString& language)
{
    static const QHash<QString, QSet<QString>> routes
        = placeWordSetsByLanguage(QStringLiteral("route-words"));
    return routes.value(language).contains(word);
}

// "Via Milano", "Rue de Paris", "London Road", "Wiener Straße" is one word already: a street
// named after a place, not the place. The words that name streets and squares before or after
// the name, in the languages of the gazetteer.
// The same in the languages of other scripts and of Asia: "شارع الحبيب بورقيبة", "רח' הרצל",
// "خیابان تهران", "Jalan Bandung", "đường Lê Lợi", "कानपुर रोड".
bool namesAStreetOfOtherLanguages(const QString& text, const QVector<Word>& words, int first, int last)
{
    static const QSet<QString> before = placeWordSet(QStringLiteral("street-words-before-other-scripts"));
    static const QSet<QString> after = placeWordSet(QStringLiteral("street-words-after-other-scripts"));
    return (onSameLine(text, words, first - 1, first)
               && before.contains(neighbour(text, words, first - 1).toLower()))
        || (onSameLine(text, words, last, last + 1) && after.contains(neighbour(text, words, last + 1)));
}

// Indonesian, Malay and Vietnamese name a language by its country: "bahasa Jepang" (Japanese),
// "tiếng Trung Quốc" (Chinese).
bool afterTheWordForLanguage(const QString& text, const QVector<Word>& words, int first)
{
    static const QSet<QString> language = placeWordSet(QStringLiteral("language-words"));
    return onSameLine(text, words, first - 1, first)
        && language.contains(neighbour(text, words, first - 1).toLower());
}

// Arabic "قطر" is Qatar and "diameter": before a number ("قطر 32 سم"), the measure.
bool aDiameter(const QString& text, const QVector<Word>& words, int first, int last)
{
    if (first != last || neighbour(text, words, first) != QStringLiteral("قطر") || last + 1 >= words.size()
        || !onSameLine(text, words, last, last + 1))
        return false;
    const Word& next = words.at(last + 1);
    return digitsOnly(text.midRef(next.start, next.end - next.start));
}

// Turkish names a thing of a town by the town's name before a noun that takes the possessive
// and a case ("Denizli kampıyla", the camp at Denizli; "İzmir aktarma deposundan", from the
// transfer depot at İzmir): the town is meant.
bool beforeATurkishCompound(
    const QString& text, const QVector<Word>& words, int last, const QString& language)
{
    static const QHash<QString, QRegularExpression> heads = [] {
        QHash<QString, QRegularExpression> table;
        const QHash<QString, QStringList> cases = declensionTable(QStringLiteral("possessive-case-endings"));
        const QHash<QString, QStringList> possessives = declensionTable(QStringLiteral("possessive-endings"));
        for (auto it = possessives.cbegin(); it != possessives.cend(); ++it) {
            table.insert(it.key(),
                QRegularExpression(
                    QStringLiteral("(?:%1)(?:%2)$")
                        .arg(it->join(QLatin1Char('|')), cases.value(it.key()).join(QLatin1Char('|')))));
        }
        return table;
    }();
    const auto found = heads.constFind(language);
    if (found == heads.cend())
        return false;
    const QRegularExpression& head = *found;
    for (int k = last + 1; k <= last + 2 && k < words.size(); ++k) {
        if (text.midRef(words.at(k - 1).end, words.at(k).start - words.at(k - 1).end) != QLatin1String(" ")
            || !text.at(words.at(k).start).isLower())
            return false;
        if (head.match(text.midRef(words.at(k).start, words.at(k).end - words.at(k).start)).hasMatch())
            return true;
    }
    return false;
}

// Hindi says "in", "from" and "up to" after the name: "लखनऊ में", "कानपुर से"; Finnish "via",
// "near", "around", "towards" and "in the centre of" after its genitive: "Laukaan kautta".
bool beforeAPostpositionOfPlace(const QString& text, const QVector<Word>& words, int last)
{
    static const QSet<QString> postpositions = placeWordSet(QStringLiteral("postpositions"));
    return onSameLine(text, words, last, last + 1)
        && postpositions.contains(neighbour(text, words, last + 1));
}

// A Thai address names the province after its capital's district, "อ.เมือง จ.เชียงใหม่" (the
// district "Mueang", "town", of the province Chiang Mai): the province's capital, its town.
bool afterAThaiCapitalDistrict(const QString& text, const QVector<Word>& words, int first)
{
    static const QString district = QStringLiteral("อ.เมือง");
    static const QString districtInFull = QStringLiteral("อำเภอเมือง");
    if (first < 1 || neighbour(text, words, first - 1) != QStringLiteral("จ")
        || text.midRef(words.at(first - 1).end, words.at(first).start - words.at(first - 1).end)
            != QLatin1String("."))
        return false;
    const int lineStart = words.at(first).start - lineLengthBefore(text, words.at(first).start);
    const QStringRef before = text.midRef(lineStart, words.at(first - 1).start - lineStart).trimmed();
    return before.endsWith(district) || before.endsWith(districtInFull);
}

// Addresses in Hebrew and Arabic write the town before its postcode, which ends the line
// ("מעלות-תרשיחא 2101402", "عمان 11118").
bool rightToLeftBeforeAPostcode(const QString& text, const QVector<Word>& words, int last)
{
    const QChar::Script script = text.at(words.at(last).start).script();
    if ((script != QChar::Script_Hebrew && script != QChar::Script_Arabic) || last + 1 >= words.size()
        || !onlySpaceBetween(text, words.at(last).end, words.at(last + 1).start)
        || text.midRef(words.at(last).end, words.at(last + 1).start - words.at(last).end)
               .contains(QLatin1Char('\n')))
        return false;
    const Word& code = words.at(last + 1);
    const QStringRef digits = text.midRef(code.start, code.end - code.start);
    const int lineEnd = [&] {
        const int at = nextLineBreak(text, code.end);
        return at < 0 ? int(text.size()) : at;
    }();
    return (digits.size() == 5 || digits.size() == 7) && digitsOnly(digits)
        && text.midRef(code.end, lineEnd - code.end).trimmed().isEmpty();
}

bool namesAStreet(
    const QString& text, const QVector<Word>& words, int first, int last, const QString& language)
{
    if (namesAStreetOfOtherLanguages(text, words, first, last))
        return true;
    // Lower case: streets are written "rue de Béthune" and "Rue de Paris".
    static const QSet<QString> before = placeWordSet(QStringLiteral("street-words-before"));
    static const QSet<QString> after = placeWordSet(QStringLiteral("street-words-after"));
    // Joining words between a street's word and the name ("Rue de Paris", "Calle de Madrid").
    static const QSet<QString> joining = placeWordSet(QStringLiteral("street-joining-words"));
    // Also over the line break of running text ("au stade de la rue de" / "Bordeaux").
    auto inOneLine = [&](int left, int right) { return inOneLineOfText(text, words, left, right); };
    int previous = first - 1;
    if (previous >= 1 && joining.contains(neighbour(text, words, previous)) && inOneLine(previous, first))
        --previous;
    // "un quartier de Grenoble", "um bairro de Lisboa": a quarter of the town, which is named.
    static const QSet<QString> quarters = placeWordSet(QStringLiteral("quarter-words"));
    static const QSet<QString> indefinite = placeWordSet(QStringLiteral("quarter-indefinite-articles"));
    const QString street = neighbour(text, words, previous).toLower();
    // Spanish abbreviates "calle" as "C/": "C/ Cuba, 27".
    if (street == QLatin1String("c") && previous >= 0
        && text.midRef(words.at(previous).end, words.at(previous + 1).start - words.at(previous).end)
                .trimmed()
            == QLatin1String("/"))
        return true;
    if (inOneLine(previous, previous + 1) && before.contains(street)
        && !viaIsARoute(neighbour(text, words, previous), language)
        && !(quarters.contains(street) && previous < first - 1
            && onSameLine(text, words, previous - 1, previous)
            && indefinite.contains(neighbour(text, words, previous - 1).toLower())))
        return true;
    return onSameLine(text, words, last, last + 1)
        && after.contains(neighbour(text, words, last + 1).toLower());
}

// "Cámara de Comercio de Gijón", "Universitatea Babeș-Bolyai din Cluj-Napoca", "Szkoła Główna
// Handlowa w Warszawie": a name after "of" that follows a capitalised word inside a sentence ends
// the name of a body, a school or an event; after "in", only where that name starts with a body's
// word (a shop "v Martine" is in Martin). Not after a firm's partners ("Caron & Associés de Lille")
// nor a state's word ("Republic of Ireland").
bool endsANamesOf(const QString& text, const QVector<Word>& words, int first, const QString& language)
{
    static const QSet<QString> romance = placeWordSet(QStringLiteral("body-words-of-romance"));
    static const QHash<QString, QSet<QString>> ofs = [] {
        QHash<QString, QSet<QString>> table = placeWordSetsByLanguage(QStringLiteral("body-of"));
        for (const QString& language : placeWordList(QStringLiteral("body-of-romance-languages")))
            table.insert(language, romance);
        return table;
    }();
    static const QHash<QString, QSet<QString>> ins = placeWordSetsByLanguage(QStringLiteral("body-in"));
    // A text of no known language: English's.
    const QSet<QString> of = ofs.value(language, ofs.value(QStringLiteral("eng")));
    const QSet<QString> in = ins.value(language);
    static const QStringList bodies = placeWordList(QStringLiteral("body-word-starts"));
    static const QSet<QString> notNames = placeWordSet(QStringLiteral("not-bodies-names"));
    if (first < 2)
        return false;
    auto joined = [&](int left) {
        return text.midRef(words.at(left).end, words.at(left + 1).start - words.at(left).end)
            == QLatin1String(" ");
    };
    auto titleCasedAt = [&](int index) {
        const QString word = neighbour(text, words, index);
        return word.size() >= 2 && word.at(0).isUpper() && word.at(word.size() - 1).isLower();
    };
    const Word& name = words.at(first - 2);
    const QString joiner = neighbour(text, words, first - 1);
    // Romance languages write a body's field in lower case inside its name: "CFA du bâtiment de
    // Besançon", "Tribunal de commerce de Quimper".
    // Over the line break of running text too.
    auto flows = [&](int left) {
        return inOneLineOfText(text, words, left, left + 1)
            && text.midRef(words.at(left).end, words.at(left + 1).start - words.at(left).end)
                   .trimmed()
                   .isEmpty();
    };
    if (of == romance && first >= 4 && of.contains(joiner) && flows(first - 1) && flows(first - 2)
        && flows(first - 3) && flows(first - 4) && of.contains(neighbour(text, words, first - 3))) {
        const QString field = neighbour(text, words, first - 2);
        const QString body = neighbour(text, words, first - 4);
        if (field.size() >= 3 && std::all_of(field.begin(), field.end(), [](QChar c) { return c.isLower(); })
            && (titleCasedAt(first - 4) || isAcronymWord(body)) && !notNames.contains(body)
            && !startsASentence(text, words.at(first - 4).start))
            return true;
    }
    if (!joined(first - 1) || !joined(first - 2) || !titleCasedAt(first - 2)
        || notNames.contains(neighbour(text, words, first - 2)) || startsASentence(text, name.start))
        return false;
    // A state's official name: "República Federativa do Brasil", "Grand Duchy of Luxembourg".
    if (of.contains(joiner)) {
        for (int k = first - 3; k >= std::max(0, first - 5) && joined(k) && titleCasedAt(k); --k) {
            if (notNames.contains(neighbour(text, words, k)))
                return false;
        }
        return true;
    }
    if (!in.contains(joiner))
        return false;
    // The name's words back to its first, with the "of"s between them ("Asociației Producătorilor
    // de Mobilă din România").
    for (int k = first - 2; k >= std::max(0, first - 8); --k) {
        const QString word = neighbour(text, words, k);
        if (!titleCasedAt(k) && !of.contains(word))
            break;
        if (std::any_of(
                bodies.begin(), bodies.end(), [&](const QString& body) { return word.startsWith(body); }))
            return true;
        if (k == 0 || !joined(k - 1))
            break;
    }
    return false;
}

// "Universität Wien", "University of London", "Politecnico di Torino", "Real Madrid", "Hotel
// Berlin": the name of an institution, a club or a house that carries the place's name.
bool namesAnInstitution(const QString& text, const QVector<Word>& words, int first, const QString& language)
{
    static const QStringList starts = placeWordList(QStringLiteral("institution-starts"));
    // Swedish, Danish and Norwegian join a bank's or a university's name to its town by "in"
    // ("Universitetet i Oslo").
    static const QSet<QString> joining = placeWordSet(QStringLiteral("institution-joining-words"));
    // A campus after its university's name: "University of California, Berkeley".
    if (first >= 3
        && text.midRef(words.at(first - 1).end, words.at(first).start - words.at(first - 1).end).trimmed()
            == QLatin1String(",")
        && neighbour(text, words, first - 2) == QLatin1String("of")
        && neighbour(text, words, first - 3).startsWith(QLatin1String("Univers")))
        return true;
    // Running text may break its line inside the name ("conduits par la Métropole de" / "Lyon").
    auto inOneLine = [&](int left, int right) { return inOneLineOfText(text, words, left, right); };
    int previous = first - 1;
    if (previous >= 1 && joining.contains(neighbour(text, words, previous)) && inOneLine(previous, first))
        --previous;
    if (!inOneLine(previous, previous + 1))
        return false;
    const QString word = neighbour(text, words, previous);
    return std::any_of(starts.begin(), starts.end(), [&](const QString& start) {
        return word.startsWith(start);
    }) || endsANamesOf(text, words, first, language);
}

// "    bölge = Frankfurt": a setting's value in a configuration's line of a lower-case key, as
// "bölge=Frankfurt" is. A text that gives a name so means that value where it names it again.
bool aSettingsValue(const QString& text, const QVector<Word>& words, int first, int last)
{
    const int start = words.at(first).start;
    const int end = words.at(last).end;
    const int lineStart = start - lineLengthBefore(text, start);
    const QStringRef before = text.midRef(lineStart, start - lineStart);
    if (!before.trimmed().endsWith(QLatin1Char('=')))
        return false;
    const int lineEnd = [&] {
        const int at = nextLineBreak(text, end);
        return at < 0 ? int(text.size()) : at;
    }();
    static const QRegularExpression key(QStringLiteral("^[ \\t]*\\p{Ll}[\\p{L}\\p{N}_.-]*[ \\t]*=[ \\t]*$"),
        QRegularExpression::UseUnicodePropertiesOption);
    return text.midRef(end, lineEnd - end).trimmed().isEmpty() && key.match(before).hasMatch();
}

// "Ruotsi        hyvä", "Saksa  tyydyttävä (B1)": Finnish names a language as its country, and a
// CV's line of language skills starts with one before its level.
bool aLanguageOnASkillsLine(
    const QString& text, const QVector<Word>& words, int first, int last, const QString& language)
{
    static const QSet<QString> levels = placeWordSet(QStringLiteral("skill-levels"));
    return language == QLatin1String("fin") && first == last && last + 1 < words.size()
        && text.midRef(words.at(first).start - lineLengthBefore(text, words.at(first).start),
                   lineLengthBefore(text, words.at(first).start))
               .trimmed()
               .isEmpty()
        && onlySpaceBetween(text, words.at(last).end, words.at(last + 1).start)
        && !text.midRef(words.at(last).end, words.at(last + 1).start - words.at(last).end).contains('\n')
        && levels.contains(neighbour(text, words, last + 1));
}

// "El Sevilla y el Valencia siguen", "il Napoli ha vinto": Spanish, Catalan and Italian write a
// town without an article, a club named after it with the masculine one. Not a country, which
// these languages name with the article ("el Perú", "il Portogallo").
bool afterAClubsArticle(const QString& text, const QVector<Word>& words, int first, const QString& language)
{
    static const QHash<QString, QStringList> articles = placeWordsByLanguage(QStringLiteral("club-articles"));
    const auto article = articles.constFind(language);
    return article != articles.cend() && first > 0
        && text.midRef(words.at(first - 1).end, words.at(first).start - words.at(first - 1).end)
        == QLatin1String(" ")
        && article->contains(neighbour(text, words, first - 1));
}

// Drückergarnitur „Amsterdam“, מסגרת "רומא": a name quoted alone right after a word of the
// line names a model, a product or a house of that kind; not after a preposition ("nach
// „Berlin“"), and not a table's quoted cell.
bool quotedAfterANoun(const QString& text, const QVector<Word>& words, int first)
{
    const int quote = words.at(first).start - 1;
    if (first == 0 || quote < 2 || text.at(quote - 1) != QLatin1Char(' '))
        return false;
    const Word& previous = words.at(first - 1);
    if (previous.end != quote - 1)
        return false;
    const QString word = text.mid(previous.start, previous.end - previous.start);
    return word.at(0).isLetter() && !placePrepositions().contains(word.toLower());
}

// „Prinzessin Berlin“, «Hotel Lyon»: a place in a quoted name of capitalised words is a ship's,
// a product's or a house's.
bool insideAQuotedName(const QString& text, const QVector<Word>& words, int first, int last)
{
    static const QString opening = QStringLiteral("\"„“«»‚‹›");
    static const QString closing = QStringLiteral("\"“”»«‘›‹");
    int from = words.at(first).start;
    while (from > 0 && words.at(first).start - from < 60 && !opening.contains(text.at(from - 1))
        && (text.at(from - 1).isLetterOrNumber() || text.at(from - 1) == QLatin1Char(' ')
            || text.at(from - 1) == QLatin1Char('-')))
        --from;
    int to = words.at(last).end;
    while (to < text.size() && to - words.at(last).end < 60 && !closing.contains(text.at(to))
        && (text.at(to).isLetterOrNumber() || text.at(to) == QLatin1Char(' ')
            || text.at(to) == QLatin1Char('-')))
        ++to;
    if (from == 0 || to >= text.size() || !opening.contains(text.at(from - 1))
        || !closing.contains(text.at(to)))
        return false;
    if (from == words.at(first).start && to == words.at(last).end)
        return quotedAfterANoun(text, words, first);
    for (const Word& word : wordsOf(text.mid(from, to - from))) {
        if (!text.at(from + word.start).isUpper() && !text.at(from + word.start).isDigit())
            return false;
    }
    return true;
}

// "aus Flensburg und Neumünster", "з Дніпра та Львова": a name joined by "and" to a place just
// found is a place too, also over the line break of running text.
bool afterAPlaceAndConjunction(const QString& text, const QVector<Word>& words, int first, int lastPlaceWord)
{
    static const QSet<QString> conjunctions = placeWordSet(QStringLiteral("conjunctions"));
    return first >= 2 && lastPlaceWord == first - 2 && onSameLine(text, words, first - 2, first - 1)
        && inOneLineOfText(text, words, first - 1, first)
        && conjunctions.contains(neighbour(text, words, first - 1));
}

// "Vi åker till Köpenhamn. Vi tar tåget via Malmö": a route's stop, with another place named just
// before it in the same paragraph; a lone "via" names a program ("rendering via Cairo"), one
// before a surname a person ("patch via Santiago Vila").
bool aStopOnARoute(const QString& text, const QVector<Word>& words, int first, int last, int lastPlaceWord,
    const QString& language)
{
    if (first < 1 || lastPlaceWord < 0 || lastPlaceWord >= first - 1
        || !viaIsARoute(neighbour(text, words, first - 1), language)
        || !onlySpaceBetween(text, words.at(first - 1).end, words.at(first).start))
        return false;
    if (last + 1 < words.size() && onSameLine(text, words, last, last + 1)
        && text.at(words.at(last + 1).start).isUpper())
        return false;
    const int from = words.at(lastPlaceWord).end;
    const QStringRef between = text.midRef(from, words.at(first).start - from);
    return between.size() <= 120 && !between.contains(QLatin1String("\n\n"));
}

// "Göteborg C  ->  Karlstad C", "Wien – Graz": a name after an arrow or a dash from a place just
// found is a route's end, a place too.
bool afterAPlaceAndArrow(const QString& text, const QVector<Word>& words, int first, int lastPlaceWord)
{
    static const QStringList arrows { "->", "→", "–", "—", "-", "=>", "⇒", ">", "—>", "-->" };
    if (lastPlaceWord < 0 || lastPlaceWord >= first)
        return false;
    int from = lastPlaceWord;
    // A station's letter after the town: "Göteborg C".
    if (first - from == 2) {
        const QString code = neighbour(text, words, from + 1);
        if (code.isEmpty() || code.size() > 2
            || !std::all_of(code.begin(), code.end(), [](QChar c) { return c.isUpper(); })
            || !onSameLine(text, words, from, from + 1))
            return false;
        ++from;
    }
    if (first - from != 1)
        return false;
    const QStringRef between = text.midRef(words.at(from).end, words.at(first).start - words.at(from).end);
    return !between.contains(QLatin1Char('\n')) && between.startsWith(QLatin1Char(' '))
        && between.endsWith(QLatin1Char(' ')) && arrows.contains(between.trimmed().toString());
}

// "ΔΡΟΜΟΛΟΓΙΟ: ΠΕΙΡΑΙΑΣ – ΗΡΑΚΛΕΙΟ", "Wien → Graz", "İnegöl / Bursa": a line of two one-word
// names joined by an arrow, a dash or a slash (a route, or a Turkish address's district and
// province), after a short label maybe. The other name's word, or -1.
int otherOfAPairLine(const QString& text, const QVector<Word>& words, int index)
{
    static const QStringList joins { "->", "→", "–", "—", "-", "=>", "⇒", ">", "/" };
    for (int a = std::max(index - 1, 0); a <= index && a + 1 < words.size(); ++a) {
        const Word& left = words.at(a);
        const Word& right = words.at(a + 1);
        const QStringRef between = text.midRef(left.end, right.start - left.end);
        if (between.contains(QLatin1Char('\n')) || !joins.contains(between.trimmed().toString())
            || (between.trimmed() != QLatin1String("/") && !between.startsWith(QLatin1Char(' ')))
            || !text.at(left.start).isUpper() || !text.at(right.start).isUpper())
            continue;
        const int lineStart = left.start - lineLengthBefore(text, left.start);
        const QStringRef before = text.midRef(lineStart, left.start - lineStart).trimmed();
        const int lineEnd = nextLineBreak(text, right.end);
        const QStringRef after
            = text.midRef(right.end, (lineEnd < 0 ? int(text.size()) : lineEnd) - right.end);
        if ((before.isEmpty() || (before.endsWith(QLatin1Char(':')) && before.size() <= 30))
            && after.trimmed().isEmpty())
            return a == index ? a + 1 : a;
    }
    return -1;
}

std::string utf8(const icu::UnicodeString& text);

// The names of languages in English and in themselves, capitalised ("Chinese", "Português"), from
// ICU: read on first use only (a few milliseconds).
const QSet<QString>& languageNames()
{
    static const QSet<QString> names = [] {
        QSet<QString> set;
        const icu::Locale english("en");
        for (const char* const* code = icu::Locale::getISOLanguages(); *code; ++code) {
            // Languages of a two-letter code only: those of three are mostly of few speakers, and
            // many share a town's name ("Mende", "Bafia", "Teso").
            if (std::strlen(*code) != 2)
                continue;
            const icu::Locale language(*code);
            for (const icu::Locale& in : { english, language }) {
                icu::UnicodeString name;
                language.getDisplayLanguage(in, name);
                QString spelled = QString::fromStdString(utf8(name));
                if (!spelled.isEmpty() && spelled != QLatin1String(*code))
                    set.insert(spelled.at(0).toUpper() + spelled.mid(1));
            }
        }
        return set;
    }();
    return names;
}

// "Chinese (Taiwan)", "Russian (Ukraine)", "Portugais (Brésil)": a language's variety, a locale
// that a translation or a setting names, not the country.
bool namesALocale(const QString& text, const QVector<Word>& words, int first, int last)
{
    const int start = words.at(first).start;
    const int end = words.at(last).end;
    if (first < 1 || start < 2 || text.midRef(start - 2, 2) != QLatin1String(" (") || end >= text.size()
        || text.at(end) != QLatin1Char(')') || words.at(first - 1).end != start - 2)
        return false;
    return languageNames().contains(neighbour(text, words, first - 1));
}

// An address's country line: a name alone on its line under the line of a postcode ("Cupertino,
// CA 95014" / "USA").
bool aloneUnderAPostcodeLine(const QString& text, const QVector<Word>& words, int first, int last)
{
    const int start = words.at(first).start;
    const int end = words.at(last).end;
    const int lineStart = start - lineLengthBefore(text, start);
    const int lineEnd = [&] {
        const int at = nextLineBreak(text, end);
        return at < 0 ? int(text.size()) : at;
    }();
    if (lineStart < 2 || !text.midRef(lineStart, start - lineStart).trimmed().isEmpty()
        || !text.midRef(end, lineEnd - end).trimmed().isEmpty())
        return false;
    const int above = lineStart - 1 - lineLengthBefore(text, lineStart - 1);
    return containsAPostcode(text.midRef(above, lineStart - 1 - above));
}

// "26006 Logroño (La Rioja)", "Calatayud (Zaragoza)": a name in brackets just after a town's is
// its province's or its region's.
bool inBracketsAfterATown(
    const QString& text, const QVector<Word>& words, int first, int last, int lastPlaceWord)
{
    const Word& place = words.at(first);
    const int end = words.at(last).end;
    return first >= 1 && first - 1 == lastPlaceWord && place.start >= 2
        && text.midRef(place.start - 2, 2) == QLatin1String(" (")
        && words.at(first - 1).end == place.start - 2 && end < text.size()
        && text.at(end) == QLatin1Char(')');
}

// "in the UK", "from the Netherlands": a country after a preposition and the article; or in
// brackets after a town.
bool afterAPrepositionAndThe(const QString& text, const QVector<Word>& words, int first, int lastPlaceWord)
{
    // German names some countries with the article too: "in die USA", "aus der Schweiz".
    static const QSet<QString> articles = placeWordSet(QStringLiteral("articles-before-countries"));
    const Word& place = words.at(first);
    // A country in brackets after its town: "Springfield (USA)".
    if (first >= 1 && first - 1 == lastPlaceWord && place.start >= 2
        && text.midRef(place.start - 2, 2) == QLatin1String(" (")
        && words.at(first - 1).end == place.start - 2 && place.end < text.size()
        && text.at(place.end) == QLatin1Char(')'))
        return true;
    return first >= 2 && articles.contains(neighbour(text, words, first - 1))
        && onSameLine(text, words, first - 1, first) && onSameLine(text, words, first - 2, first - 1)
        && placePrepositions().contains(neighbour(text, words, first - 2).toLower());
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

// The name in the placeLanguages() list of the language a country speaks ("da" for "DK"); empty
// when it is none of them.
QString countryLanguage(const char* countryCode)
{
    icu::Locale locale("und", countryCode);
    UErrorCode status = U_ZERO_ERROR;
    locale.addLikelySubtags(status);
    const QString language = U_SUCCESS(status) ? QString::fromLatin1(locale.getLanguage()) : QString();
    return placeLanguages().contains(language) ? language : QString();
}

// The German catalogue keeps a few towns under a spelling the town itself gave up ("Århus" for
// Aarhus): where the town's own language writes its name as English does and German only writes
// the same letters otherwise, that common spelling names it.
QString townName(const QString& english, const QString& german, const QString& local)
{
    if (german.isEmpty())
        return english;
    if (german != english && local == english && foldedSpelling(german) == foldedSpelling(english))
        return english;
    return german;
}

// The place that an earlier source already names a town under, by the first of its spellings
// known: each source names some towns otherwise ("Charkow" in one, "Charkiw" in another, "New
// York" and "New York City"), and one town must come out under one name whatever the text writes.
// Not by a name in another script: transliterations of different towns often meet ("Фрайбург").
bool isLatin(const QString& name);

QString knownPlace(const Gazetteer& gazetteer, const QList<QPair<QString, QString>>& spellings)
{
    for (const auto& [spelling, language] : spellings) {
        if (!isLatin(spelling))
            continue;
        const QString place = gazetteer.placeNamed(spelling, language);
        // Not a country that one language names as the town ("Grenade", Granada and Grenada in
        // French).
        if (!place.isEmpty() && !(language != QLatin1String("eng") && gazetteer.isCountry(place)))
            return place;
    }
    return QString();
}

// The towns of 15,000 people or more in Europe of the GeoNames data that Debian's libgeonames ships
// (CC-BY-4.0), under their English names and their names in the gazetteer's languages. Many are
// words or surnames too ("Most", "Reading", "Sousa"): they count only where the text says it
// means the place.
// Beyond Europe, only towns this large: the small ones are rarely named in our users' papers, and
// each is one more word that may be taken for a place.
constexpr guint minTownPopulationAbroad = 100000;

// The names of the large cities in the languages of other scripts: few enough to read at start.
constexpr guint minLargeCityPopulation = 250000;
// And of the towns of the countries that write those scripts, as many as of Europe's.
constexpr guint minOwnScriptTownPopulation = 15000;

// The countries that write a catalogue's script or language, whose smaller towns it names too:
// their papers name them in it (data/places.rules).
const QHash<QString, QByteArrayList>& ownTownsOfCatalogues()
{
    static const QHash<QString, QByteArrayList> countries = [] {
        QHash<QString, QByteArrayList> table;
        for (const RuleSection* section : placeData().named(QStringLiteral("own-script-towns"))) {
            for (const QString& code : section->values())
                table[section->key].append(code.toLatin1());
        }
        return table;
    }();
    return countries;
}

// Hebrew and Arabic leave short vowels unwritten, so that a short name reads as words
// do ("שהם", Shoham, is "that they"; "بلد", Balad, "a country"), and Arabic's smaller towns are
// often named by a noun or an adjective with the article ("الحي", the quarter; "الجديدة", the
// new): of their smaller towns, only names of four letters or more without the article, and in
// Arabic, whose towns are many, only those of 100,000 people or more.
bool wordLikeSmallerTown(const QString& catalogue, const QString& name, guint population)
{
    if (catalogue != QLatin1String("he") && catalogue != QLatin1String("ar")
        && catalogue != QLatin1String("fa"))
        return false;
    const int letters = int(std::count_if(name.begin(), name.end(), [](QChar c) { return c.isLetter(); }));
    return letters < 4 || (catalogue == QLatin1String("ar") && name.startsWith(QStringLiteral("ال")))
        || (catalogue == QLatin1String("ar") && population < 100000);
}

// A catalogue's name without the marks of writing direction that some carry ("\u200fנהריה"),
// and, where the English name joins its words with a hyphen ("Ma'alot-Tarshiha"), with the
// hyphen too, as the town's own papers write it ("מעלות-תרשיחא").
QStringList catalogueSpellings(QString name, const QString& english)
{
    static const QRegularExpression directionMarks(
        QStringLiteral("[\\x{200e}\\x{200f}\\x{202a}-\\x{202e}\\x{2066}-\\x{2069}]"));
    name.remove(directionMarks);
    name = name.trimmed();
    QStringList spellings { name };
    if (english.contains(QLatin1Char('-')) && name.contains(QLatin1Char(' '))
        && name.count(QLatin1Char(' ')) == english.count(QLatin1Char('-')) + english.count(QLatin1Char(' ')))
        spellings.append(QString(name).replace(QLatin1Char(' '), QLatin1Char('-')));
    return spellings;
}

// Arabic writes many towns' names with the article ("الزرقاء", which the catalogue writes
// "زرقاء"), and the catalogue names a few by their emirate or as "city of" ("إمارة الشارقة"):
// the other spellings of a name.
QStringList arabicSpellings(const QString& name)
{
    static const QString article = QStringLiteral("ال");
    static const QStringList prefixes { QStringLiteral("إمارة "), QStringLiteral("مدينة ") };
    QStringList spellings;
    QString bare = name;
    for (const QString& prefix : prefixes) {
        if (name.startsWith(prefix)) {
            bare = name.mid(int(prefix.size()));
            spellings.append(bare);
        }
    }
    if (!bare.startsWith(article) && !bare.contains(QLatin1Char(' ')))
        spellings.append(article + bare);
    return spellings;
}

template <class Towns>
void addLargeCities(Gazetteer& gazetteer, const Towns& towns, const Towns& smallerTowns)
{
    // Han, kana and Hangul spell other countries' towns by their sounds, and the short ones are
    // words ("나라", "country", is Nara's Korean name): only the towns of the countries that write
    // the script.
    static const QByteArrayList hanCountries { "CN", "TW", "HK", "MO", "JP" };
    static const QByteArrayList hangulCountries { "KR", "KP" };
    static const QStringList catalogues { "he", "ar", "fa", "hi", "ja", "ko", "zh_CN", "zh_TW", "th", "vi" };
    for (const QString& catalogue : catalogues) {
        const QByteArrayList* countries = catalogue == QLatin1String("ko")                  ? &hangulCountries
            : catalogue == QLatin1String("ja") || catalogue.startsWith(QLatin1String("zh")) ? &hanCountries
                                                                                            : nullptr;
        const QByteArrayList ownCountries = ownTownsOfCatalogues().value(catalogue);
        const QHash<QString, QString> names = isocodes::translations(QStringLiteral("geonames"), catalogue);
        const QString language = isocodes::languageCode(catalogue.left(2));
        // Vietnamese writes its towns in Latin letters with their tones ("Đà Nẵng"), and names few
        // towns abroad otherwise: all it names, its own country's also without marks.
        const bool latin = catalogue == QLatin1String("vi");
        auto add = [&](const auto& town) {
            if (countries && !countries->contains(town.country))
                return;
            const QString name = names.value(town.id);
            // Many are words too ("ساري", "valid", is Sari): a place only where the text says so.
            if (name.isEmpty() || (isLatin(name) && !(latin && ownCountries.contains(town.country))))
                return;
            for (const QString& spelling : catalogueSpellings(name, town.english)) {
                gazetteer.add(spelling, town.place, language, true);
                // Not the smaller towns', whose names with the article read as words.
                if (catalogue == QLatin1String("ar") && town.population >= minLargeCityPopulation) {
                    for (const QString& other : arabicSpellings(spelling))
                        gazetteer.add(other, town.place, language, true);
                }
            }
        };
        // The smaller towns of Japan, China and Taiwan count in an address's run only ("新潟県燕市").
        auto addOfAddresses = [&](const auto& town) {
            if (countries != &hanCountries || !countries->contains(town.country))
                return;
            const QString name = names.value(town.id);
            if (!name.isEmpty() && isRunScript(name.at(0)))
                gazetteer.addTownOfAddresses(name, town.place);
        };
        auto ownSmallerTown = [&](const auto& town) {
            return ownCountries.contains(town.country)
                && !wordLikeSmallerTown(catalogue, names.value(town.id), town.population);
        };
        for (const auto& town : towns) {
            if (latin || town.population >= minLargeCityPopulation || ownSmallerTown(town))
                add(town);
            else
                addOfAddresses(town);
        }
        for (const auto& town : smallerTowns) {
            if (ownSmallerTown(town))
                add(town);
            else
                addOfAddresses(town);
        }
    }
}

// A string of a GeoNames record by its place; read without a format string, which GLib would
// parse again for each of the tens of thousands of records.
QString stringChild(GVariant* record, gsize index)
{
    GVariant* child = g_variant_get_child_value(record, index);
    const QString text = g_variant_is_of_type(child, G_VARIANT_TYPE_STRING)
        ? QString::fromUtf8(g_variant_get_string(child, nullptr))
        : QString();
    g_variant_unref(child);
    return text;
}

void addGeonamesTowns(Gazetteer& gazetteer, const QStringList& languageCodes)
{
    QHash<QString, QHash<QString, QString>> catalogues; // by language, of each language's town names
    for (const QString& language : placeLanguages())
        catalogues.insert(language, isocodes::translations(QStringLiteral("geonames"), language));
    const QHash<QString, QString>& german = catalogues[placeLanguages().first()];
    // In the data's order, so that where two towns share a name the same one keeps it in every run.
    struct Town
    {
        QString id;
        QString english;
        QString place;
        guint population;
        QByteArray country;
    };
    QVector<Town> towns;
    QVector<QPair<QString, QString>> addressTowns;
    QVector<Town> smallerTowns;
    static const QSet<QByteArray> ownScriptCountries = [] {
        QSet<QByteArray> set;
        for (const QByteArrayList& countries : ownTownsOfCatalogues())
            set.unite(QSet<QByteArray>(countries.begin(), countries.end()));
        return set;
    }();
    const int count = geonames_get_n_cities();
    towns.reserve(count);
    for (int i = 0; i < count; ++i) {
        GeonamesCity* city = geonames_get_city(i);
        if (!city)
            continue;
        const guint population = geonames_city_get_population(city);
        const bool kept = qstrncmp(geonames_city_get_timezone(city), "Europe/", 7) == 0
            || population >= minTownPopulationAbroad;
        // The record starts with the town's id and its English name.
        const QString key = stringChild(city, 0);
        const QString english = stringChild(city, 1);
        const QByteArray country(geonames_city_get_country_code(city));
        if (!kept) {
            // Smaller towns abroad count only in an address, but in their own country's script.
            addressTowns.append({ english, german.value(key, english) });
            static const QByteArrayList hanCountries { "CN", "TW", "JP" };
            if (population >= minOwnScriptTownPopulation
                && (ownScriptCountries.contains(country) || hanCountries.contains(country)))
                smallerTowns.append({ key, english, german.value(key, english), population, country });
            geonames_city_free(city);
            continue;
        }
        const QString germanName = german.value(key);
        const QString local = germanName.isEmpty() || germanName == english
            ? QString()
            : catalogues.value(countryLanguage(country.constData())).value(key, english);
        const QString place = townName(english, germanName, local);
        geonames_city_free(city);
        towns.append({ key, english, place, population, country });
    }
    gazetteer.addAddressTowns(std::move(addressTowns));
    // Each language's catalogue holds the towns it names otherwise, a fraction of them: read once,
    // by language and by town.
    QHash<QString, int> townById;
    townById.reserve(towns.size());
    for (int i = 0; i < towns.size(); ++i)
        townById.insert(towns.at(i).id, i);
    QVector<QVector<QPair<int, QString>>> namesByLanguage(languageCodes.size());
    QVector<QList<QPair<QString, QString>>> spellings(towns.size()); // name, language
    for (int k = 0; k < languageCodes.size(); ++k) {
        const QHash<QString, QString>& names = catalogues[placeLanguages().at(k)];
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            const int town = townById.value(it.key(), -1);
            // A name as in English counts in every language already.
            if (town >= 0 && !it.value().isEmpty() && it.value() != towns.at(town).english)
                namesByLanguage[k].append({ town, it.value() });
        }
        std::sort(namesByLanguage[k].begin(), namesByLanguage[k].end());
        for (const auto& [town, name] : qAsConst(namesByLanguage[k]))
            spellings[town].append({ name, languageCodes.at(k) });
    }
    // Under the name another source or a town of the same name gave it already, by its English
    // name first.
    for (int i = 0; i < towns.size(); ++i) {
        Town& town = towns[i];
        spellings[i].prepend({ town.english, QStringLiteral("eng") });
        const QString known = knownPlace(gazetteer, spellings.at(i));
        if (!known.isEmpty())
            town.place = known;
        gazetteer.add(town.english, town.place, QStringLiteral("eng"), true);
        // A large town named in English as a country is in only some languages ("Granada"): the
        // town, where its own language is one of them.
        if (town.population >= minTownPopulationAbroad
            && gazetteer.placeNamed(town.english, QStringLiteral("eng")).isEmpty()) {
            const QString language = countryLanguage(town.country.constData());
            if (!language.isEmpty())
                gazetteer.giveCountrysNameToTown(town.english, town.place, isocodes::languageCode(language));
        }
    }
    for (int k = 0; k < languageCodes.size(); ++k) {
        for (const auto& [town, name] : qAsConst(namesByLanguage.at(k)))
            gazetteer.add(name, towns.at(town).place, languageCodes.at(k), true);
    }
    // Serbian's catalogue names many of its own country's towns in Latin letters only ("Novi
    // Sad"); Macedonian and Bulgarian write most of them in the same Cyrillic ones ("Нови Сад").
    const int serbian = int(placeLanguages().indexOf(QStringLiteral("sr")));
    const QHash<QString, QString>& macedonian = catalogues[QStringLiteral("mk")];
    const QHash<QString, QString>& bulgarian = catalogues[QStringLiteral("bg")];
    static const QByteArrayList serbianCountries { "RS", "BA", "ME", "XK" };
    for (const Town& town : qAsConst(towns)) {
        if (serbian < 0 || serbian >= languageCodes.size() || !serbianCountries.contains(town.country)
            || !isLatin(catalogues[QStringLiteral("sr")].value(town.id)))
            continue;
        const QString name = macedonian.value(town.id, bulgarian.value(town.id));
        if (!name.isEmpty())
            gazetteer.add(name, town.place, languageCodes.at(serbian), true);
    }
    addLargeCities(gazetteer, towns, smallerTowns);
}

// "v Rdečem križu Slovenije", "Banka Slovenije", "Vlada Republike Hrvatske": Slovene, Croatian,
// Serbian, Bosnian, Czech and Slovak name a national body with the country in the genitive after
// its name, whose first word alone is capitalised (mid-sentence, no place's, after no preposition).
template <class StartsAPlace>
bool endsANationalBodysName(const QString& text, const QVector<Word>& words, int index,
    const QString& language, StartsAPlace startsAPlace)
{
    static const QStringList languages { "slv", "hrv", "srp", "bos", "ces", "slk" };
    if (!languages.contains(language))
        return false;
    for (int k = index - 1; k >= index - 3 && k >= 0; --k) {
        if (text.midRef(words.at(k).end, words.at(k + 1).start - words.at(k).end) != QLatin1String(" "))
            return false;
        const QString word = text.mid(words.at(k).start, words.at(k).end - words.at(k).start);
        if (placePrepositions().contains(word))
            return false;
        if (!word.at(0).isUpper())
            continue;
        int i = words.at(k).start - 1;
        while (i >= 0 && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
            --i;
        const bool sentenceStart = i < 0 || QStringLiteral("\n.!?:").contains(text.at(i));
        return !sentenceStart && !startsAPlace(word) && !isAcronymWord(word);
    }
    return false;
}

// "Savonlinnan Osuuspankki", "Helsingin Sanomat", "Kauno Technologijos": a town in the genitive
// before a capitalised word that starts no place is the first word of a bank's, a paper's or a
// school's name, in a language that capitalises only names. Not after a preposition ("w
// Krakowie Jan").
template <class StartsAPlace>
bool ofALongerName(const QString& text, const QVector<Word>& words, int index, const QString& language,
    StartsAPlace startsAPlace)
{
    static const QStringList capitalisingNouns { "deu", "ltz" };
    if (index + 1 >= words.size() || capitalisingNouns.contains(language)
        || text.midRef(words.at(index).end, words.at(index + 1).start - words.at(index).end)
            != QLatin1String(" "))
        return false;
    const QString next
        = text.mid(words.at(index + 1).start, words.at(index + 1).end - words.at(index + 1).start);
    if (!next.at(0).isUpper() || !next.at(next.size() - 1).isLower() || startsAPlace(next))
        return false;
    return !(index > 0 && onSameLine(text, words, index - 1, index)
        && placePrepositions().contains(neighbour(text, words, index - 1).toLower()));
}

// "Hrvatska narodna banka", "Hrvatska gospodarska komora": Croatian names its country by the
// feminine adjective, which starts a national body's name before another one in lower case.
bool startsANationalBodysName(
    const QString& text, const QVector<Word>& words, int last, const QString& language)
{
    static const QStringList languages { "hrv", "bos", "srp" };
    static const QStringList adjectiveEndings { "na", "ska", "čka", "ška", "ćka" };
    auto endsAsAnAdjective = [&](const QString& word) {
        return std::any_of(adjectiveEndings.begin(), adjectiveEndings.end(),
            [&](const QString& ending) { return word.endsWith(ending); });
    };
    if (!languages.contains(language) || last + 1 >= words.size()
        || !endsAsAnAdjective(neighbour(text, words, last))
        || text.midRef(words.at(last).end, words.at(last + 1).start - words.at(last).end)
            != QLatin1String(" "))
        return false;
    const QString next = neighbour(text, words, last + 1);
    return next.size() >= 4 && next.at(0).isLower() && endsAsAnAdjective(next);
}

// A line of a list of people, one a line ("Brice Berna" / "Olivier Bernard"): two or three
// capitalised words of letters, as the line above or below it is.
bool aLineOfAListOfNames(const QString& text, int position)
{
    auto personLine = [&](int at) {
        if (at < 0 || at > text.size())
            return false;
        const int lineStart = at - lineLengthBefore(text, at);
        const int found = nextLineBreak(text, at);
        const QStringRef line = text.midRef(lineStart, (found < 0 ? int(text.size()) : found) - lineStart);
        return remembered(text, TextIndex::Fact::PersonLine, lineStart, [&] {
            const QVector<QStringRef> parts = line.trimmed().split(QLatin1Char(' '));
            return int(parts.size() >= 2 && parts.size() <= 3
                && std::all_of(parts.begin(), parts.end(), [](const QStringRef& part) {
                       return part.size() >= 2 && part.at(0).isUpper() && part.at(part.size() - 1).isLower()
                           && std::all_of(part.begin(), part.end(), [](QChar c) {
                                  return c.isLetter() || c == QLatin1Char('-') || c == QLatin1Char('\'');
                              });
                   }));
        }) != 0;
    };
    if (!personLine(position))
        return false;
    const int lineStart = position - lineLengthBefore(text, position);
    const int lineEnd = nextLineBreak(text, position);
    return (lineStart >= 1 && personLine(lineStart - 1)) || (lineEnd >= 0 && personLine(lineEnd + 1));
}

// In a language that writes only names capitalised, a place joined to another capitalised word
// on the same line is part of a longer name ("Paris Hilton", "Chicago Tribune", "Ian Jackson"):
// not after a preposition at a sentence's start ("In Paris"), nor next to another place
// ("Lisbon Portugal"), a postcode or an acronym ("London SW1"). After a word that only starts
// a longer place's name, the two are another place's or an authority's ("Grand Lyon", "North
// Adelaide").
template <class StartsAPlace, class NamesAPlace>
bool partOfALongerName(const QString& text, const QVector<Word>& words, int first, int last,
    const QString& language, StartsAPlace startsAPlace, NamesAPlace namesAPlace)
{
    static const QStringList capitalisingNouns { "deu", "ltz", "und", "" };
    // A list of people's names, one a line, whatever the language.
    if (first > 0 && first == last && onSameLine(text, words, first - 1, first)
        && text.at(words.at(first - 1).start).isUpper() && startsASentence(text, words.at(first - 1).start)
        && aLineOfAListOfNames(text, words.at(first).start))
        return true;
    if (capitalisingNouns.contains(language))
        return false;
    auto titleCased = [&](int index) {
        const Word& word = words.at(index);
        return text.at(word.start).isUpper() && text.at(word.end - 1).isLower();
    };
    auto joined = [&](int left, int right) {
        return left >= 0 && right < words.size()
            && text.midRef(words.at(left).end, words.at(right).start - words.at(left).end)
            == QLatin1String(" ");
    };
    // Running text broken after the first word of a name ("показала Ольга" / "Самара —"): the
    // line before is a long one.
    auto joinedOverALongLine = [&](int left, int right) {
        if (left < 0
            || text.midRef(words.at(left).end, words.at(right).start - words.at(left).end)
                != QLatin1String("\n"))
            return false;
        const int end = words.at(left).end;
        const int lineStart = int(lastLineBreak(text, end - 1)) + 1;
        return end - lineStart >= minRunningLine;
    };
    // Not before an address's postal district ("59043 Lille Cedex").
    if (joined(last, last + 1) && titleCased(last + 1) && !addressCodeAt(text, words, last + 1)
        && !startsAPlace(
            text.mid(words.at(last + 1).start, words.at(last + 1).end - words.at(last + 1).start)))
        return true;
    if (!(joined(first - 1, first) || joinedOverALongLine(first - 1, first)) || !titleCased(first - 1))
        return false;
    const Word& previous = words.at(first - 1);
    const QString word = text.mid(previous.start, previous.end - previous.start);
    // English writes a few countries with the article: "The Netherlands", "The Gambia".
    if (placePrepositions().contains(word.toLower()) || namesAPlace(word) || word == QLatin1String("The"))
        return false;
    // The first word of a line or a sentence is capitalised whatever it is.
    int i = previous.start - 1;
    while (i >= 0 && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        --i;
    // French, Italian, Spanish, Portuguese, Catalan and Romanian go on in lower case after a colon.
    static const QStringList lowerAfterAColon { "fra", "ita", "spa", "por", "cat", "ron" };
    return !(i < 0 || text.at(i) == QLatin1Char('\n') || text.at(i) == QLatin1Char('.')
        || text.at(i) == QLatin1Char('!') || text.at(i) == QLatin1Char('?')
        || (text.at(i) == QLatin1Char(':') && !lowerAfterAColon.contains(language)));
}

// "Jim Meyering, Arnold" / "Robbins": a given name that ends a line of running text before a
// surname at the next line's start is a person's, the line broke inside the name. Not after a
// postcode ("53111 Florence"), nor before a place ("Sofia" / "Bulgaria") or a label ("Tel.").
template <class StartsAPlace>
bool givenNameBrokenOverLines(
    const QString& text, const QVector<Word>& words, int first, int last, StartsAPlace startsAPlace)
{
    if (first != last || last + 1 >= words.size()
        || !givenNames().contains(
            text.mid(words.at(first).start, words.at(first).end - words.at(first).start)))
        return false;
    const Word& next = words.at(last + 1);
    const QStringRef between = text.midRef(words.at(last).end, next.start - words.at(last).end);
    if (between.count(QLatin1Char('\n')) != 1 || !between.trimmed().isEmpty())
        return false;
    const QString surname = text.mid(next.start, next.end - next.start);
    if (!surname.at(0).isUpper() || !surname.at(surname.size() - 1).isLower() || startsAPlace(surname)
        || calendarWords().contains(surname))
        return false;
    if (next.end < text.size()
        && (text.at(next.end) == QLatin1Char(':') || text.at(next.end) == QLatin1Char('.')))
        return false;
    if (first > 0 && onSameLine(text, words, first - 1, first)) {
        const Word& previous = words.at(first - 1);
        if (isPostcode(text.mid(previous.start, previous.end - previous.start)))
            return false;
    }
    return true;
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

// The cities of the weather locations that Debian's libgweather-4-common ships (GPL-2+), with
// their names from its translations: every European one, and the others that are known well
// enough to be named otherwise in one of the languages. A town's name is often a surname or a
// word too ("Reading", "Bergen", "Split"), so they count only where the text says it means the
// place.
void addWeatherCities(Gazetteer& gazetteer, const QStringList& languageCodes)
{
    QFile file(QStringLiteral(VAJ_WEATHER_LOCATIONS));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QList<QHash<QString, QString>> catalogues;
    for (const QString& language : placeLanguages())
        catalogues.append(isocodes::translations(QStringLiteral("libgweather-4.0-locations"), language));
    QXmlStreamReader xml(&file);
    QStringList elements;
    QString region;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            elements.removeLast();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString parent = elements.value(elements.size() - 1);
        elements.append(xml.name().toString());
        if (xml.name() != QLatin1String("_name")
            || (parent != QLatin1String("region") && parent != QLatin1String("city")))
            continue;
        const QString name = xml.readElementText().simplified();
        elements.removeLast(); // readElementText consumed the end of the element
        if (parent == QLatin1String("region")) {
            region = name;
            continue;
        }
        QList<QPair<QString, QString>> spellings { { name, QStringLiteral("eng") } };
        bool namedOtherwise = false;
        for (int i = 0; i < catalogues.size(); ++i) {
            const QString translated = catalogues.at(i).value(name);
            if (translated.isEmpty())
                continue;
            namedOtherwise = namedOtherwise || translated != name;
            spellings.append({ translated, languageCodes.at(i) });
        }
        if (!namedOtherwise && region != QLatin1String("Europe"))
            continue;
        // By the English name only: the translations of this list name different towns alike.
        const QString known = gazetteer.placeNamed(name, QStringLiteral("eng"));
        const QString place = known.isEmpty() ? catalogues.first().value(name, name) : known;
        for (const auto& spelling : spellings)
            gazetteer.add(spelling.first, place, spelling.second, true);
    }
}

// The case endings that languages which decline their place names put on them ("w Krakowie",
// "v Brně", "Tiranës", "Liepājas", "Debrecenben"): longest first. Not Greek: its surnames in the
// genitive ("Γεωργίου") read like declined places.
// The endings of the cases of places' names, by language (data/declension.rules).
const QHash<QString, QStringList>& caseEndings()
{
    static const QHash<QString, QStringList> endings = declensionTable(QStringLiteral("case-endings"));
    return endings;
}

// The last letter that a declined name drops before its ending ("Kraków" → "Krakowie" keeps
// none, "Liepāja" → "Liepājas" none, "Tirana" → "Tiranës" drops the "a").
const QStringList& droppedVowels()
{
    static const QStringList vowels
        = ruleData(QStringLiteral("declension.rules")).values(QStringLiteral("dropped-vowels"));
    return vowels;
}

// Ukrainian writes "і" (or "ї") in a name's closed last syllable and "о", "е" (or "є") once an
// ending opens it: "Київ" → "у Києві", "Львів" → "у Львові", "Харків" → "Харкова". Czech
// softens a name's last consonant before "-e"/"-ě": "Praha" → "v Praze", "Amerika" → "v
// Americe". The stems of the name for a declined stem, the change turned back.
QStringList alternatedStems(const QString& stem, const QString& language)
{
    if (stem.size() < 2)
        return {};
    QString base = stem;
    if (language == QLatin1String("ukr")) {
        const int at = int(stem.size()) - 2;
        const QChar vowel = stem.at(at);
        if (vowel == QChar(0x0454)) // є
            base[at] = QChar(0x0457); // ї
        else if (vowel == QChar(0x043e) || vowel == QChar(0x0435)) // о, е
            base[at] = QChar(0x0456); // і
        else
            return {};
        return { base };
    }
    // Czech, Slovak, Slovene and Croatian drop a last syllable's "e" before an ending: "Gradec" →
    // "v Gradcu", "Hradec" → "v Hradci".
    static const QStringList fleetingE { "ces", "slk", "slv", "hrv", "bos" };
    QStringList stems;
    if (fleetingE.contains(language) && stem.endsWith(QLatin1Char('c')) && stem.size() >= 3
        && !QStringLiteral("aeiouyáéíóúýě").contains(stem.at(stem.size() - 2).toLower()))
        stems.append(stem.chopped(1) + QStringLiteral("ec"));
    if (language == QLatin1String("ces")) {
        static const QList<QPair<QString, QString>> softened { { "z", "h" }, { "c", "k" }, { "ř", "r" },
            { "š", "ch" } };
        for (const auto& [soft, hard] : softened) {
            if (stem.endsWith(soft))
                return stems + QStringList { stem.chopped(int(soft.size())) + hard };
        }
    }
    if (!stems.isEmpty())
        return stems;
    // Finnish puts an "i" between a name that ends in a consonant and its ending:
    // "Regensburgissa".
    if (language == QLatin1String("fin")) {
        static const QString vowels = QStringLiteral("aeiouyäö");
        if (stem.endsWith(QLatin1Char('i')) && !vowels.contains(stem.at(stem.size() - 2).toLower()))
            return { stem.chopped(1) };
        return {};
    }
    // Hungarian lengthens a name's last "a" and "e" before an ending: "Nyíregyháza" →
    // "Nyíregyházán", "Eger" keeps its.
    if (language == QLatin1String("hun")) {
        if (stem.endsWith(QChar(0x00e1))) // á
            return { stem.chopped(1) + QLatin1Char('a') };
        if (stem.endsWith(QChar(0x00e9))) // é
            return { stem.chopped(1) + QLatin1Char('e') };
        return {};
    }
    // Polish softens "g" and "r" before the locative's "-e": "Praga" → "w Pradze"; and opens a
    // closed last syllable's "ó" to "o" once an ending follows: "Tarnów" → "w Tarnowie".
    if (language == QLatin1String("pol")) {
        static const QList<QPair<QString, QString>> softened { { "dz", "g" }, { "rz", "r" } };
        for (const auto& [soft, hard] : softened) {
            if (stem.endsWith(soft))
                return { stem.chopped(int(soft.size())) + hard };
        }
        // And drops a last syllable's "e" before an ending: "Ołomuniec" → "w Ołomuńcu".
        if (stem.endsWith(QStringLiteral("ńc")))
            return { stem.chopped(2) + QStringLiteral("niec") };
        if (stem.at(stem.size() - 2) == QLatin1Char('o') && !droppedVowels().contains(stem.right(1))) {
            base[stem.size() - 2] = QChar(0x00f3); // ó
            return { base };
        }
    }
    return {};
}

// The prepositions Hebrew and Arabic glue to a name, "in", "to" and "from"; empty for other languages.
QString gluedPrepositionsOf(const QString& language)
{
    static const QHash<QString, QString> letters = [] {
        QHash<QString, QString> table;
        const QHash<QString, QStringList> rows = placeWordsByLanguage(QStringLiteral("glued-prepositions"));
        for (auto it = rows.cbegin(); it != rows.cend(); ++it)
            table.insert(it.key(), it->join(QString()));
        return table;
    }();
    return letters.value(language);
}

// The "and" that Hebrew and Arabic glue to the next word; none for other languages.
QChar gluedAndOf(const QString& language)
{
    static const QHash<QString, QStringList> ands = placeWordsByLanguage(QStringLiteral("glued-and"));
    const QStringList row = ands.value(language);
    return row.isEmpty() ? QChar() : row.constFirst().at(0);
}

// Stems of a name shorter than this are too likely another word's.
constexpr int minDeclinedStem = 4;

} // namespace

namespace {

// The names of months and weekdays in the gazetteer's languages: "in March", "in May" and "am
// Montag" name no town.
const QSet<QString>& calendarWords()
{
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const QString& language : placeLanguages()) {
            const QLocale locale(language);
            for (int i = 1; i <= 12; ++i) {
                for (const QString& name : { locale.monthName(i), locale.standaloneMonthName(i) }) {
                    if (!name.isEmpty())
                        set.insert(name.at(0).toUpper() + name.mid(1));
                }
            }
            for (int i = 1; i <= 7; ++i) {
                for (const QString& name : { locale.dayName(i), locale.standaloneDayName(i) }) {
                    if (!name.isEmpty())
                        set.insert(name.at(0).toUpper() + name.mid(1));
                }
            }
        }
        return set;
    }();
    return words;
}

// Whether only white space stands outside a name's words: the same as its words joined by
// single spaces being the name simplified, without building either.
bool onlyWhiteSpaceOutside(const QString& name, const QVector<Word>& words)
{
    int from = 0;
    for (const Word& word : words) {
        for (int i = from; i < word.start; ++i) {
            if (!name.at(i).isSpace())
                return false;
        }
        from = word.end;
    }
    for (int i = from; i < int(name.size()); ++i) {
        if (!name.at(i).isSpace())
            return false;
    }
    return true;
}

// A list of language codes holds one: compared inline, as the lists run to forty codes and
// QStringList::contains goes the slower way of comparing with regard to case.
bool holdsCode(const QStringList& codes, const QString& code)
{
    const auto size = code.size();
    const QChar* letters = code.constData();
    return std::any_of(codes.begin(), codes.end(), [&](const QString& other) {
        return other.size() == size && std::equal(letters, letters + size, other.constData());
    });
}

} // namespace

namespace {

// Feasts that the time zones of two islands are named after in some languages ("Navidad",
// "Pasqua"): the words name the feast; the islands' full names ("Isla de Navidad") stay places.
const QSet<QString>& feastNames()
{
    static const QSet<QString> names = ruleSetOf(placeData().values(QStringLiteral("feasts")));
    return names;
}

} // namespace

void Gazetteer::add(const QString& spelling, const QString& place, const QString& language, bool ambiguous)
{
    if ((ambiguous && calendarWords().contains(spelling)) || feastNames().contains(spelling))
        return;
    if (!spelling.isEmpty() && isRunScript(spelling.at(0))) {
        QString stem = spelling;
        stem.remove(QLatin1Char(' '));
        if (wordsThatNameCountries().contains(stem))
            return;
        for (const QString& ending : cityEndings()) {
            if (stem.endsWith(ending) && stem.size() - ending.size() >= 2) {
                stem.chop(int(ending.size()));
                break;
            }
        }
        if (stem.size() >= 2 && !m_cityStems.contains(stem)) {
            m_cityStems.insert(stem, place);
            m_longestCityStem = std::max(m_longestCityStem, int(stem.size()));
            m_runNameStarts.insert(stem.at(0));
        }
        return;
    }
    // Called a quarter of a million times at start: the words are cut out of the name only for
    // a new entry, and compared in place otherwise.
    const QVector<Word> bounds = wordsOf(spelling);
    // Only plain names: words of letters that start with a capital (or a script without case).
    if (bounds.isEmpty() || !onlyWhiteSpaceOutside(spelling, bounds))
        return;
    const QString first = spelling.mid(bounds.first().start, bounds.first().end - bounds.first().start);
    if (first.at(0).isLower() || first.at(0).isDigit())
        return;
    auto wordAt = [&](int k) {
        return QStringRef(&spelling, bounds.at(k).start, bounds.at(k).end - bounds.at(k).start);
    };
    auto sameWords = [&](const QStringList& words) {
        if (words.size() != bounds.size())
            return false;
        for (int k = 1; k < int(bounds.size()); ++k) {
            if (words.at(k) != wordAt(k))
                return false;
        }
        return true;
    };
    QVector<Entry>& entries = m_byFirstWord.built[first];
    for (Entry& entry : entries) {
        // The first words are the key's.
        if (!sameWords(entry.words))
            continue;
        // A town's English name outweighs one language's name for another town ("Hangzhou" is
        // Zhengzhou in one, "Jaipur" Jayapura in another): most languages write it as English does.
        // Not a country's name ("Włochy" is Italy in Polish, and a quarter of Warsaw).
        if (entry.place != place && language == QLatin1String("eng") && !entry.languages.isEmpty()
            && !holdsCode(entry.languages, language) && !m_countries.contains(entry.place)) {
            entry.place = place;
            entry.languages = QStringList { language };
            entry.ambiguous = entry.ambiguous || ambiguous;
            entry.origin = m_adding;
            return;
        }
        // The first place named so keeps the name; the name may belong to more languages.
        if (entry.place == place && !entry.languages.isEmpty()) {
            if (language.isEmpty())
                entry.languages.clear();
            else if (!holdsCode(entry.languages, language))
                entry.languages.append(language);
        }
        return;
    }
    QStringList words { first };
    for (int k = 1; k < int(bounds.size()); ++k)
        words.append(wordAt(k).toString());
    Entry entry { words, place,
        ambiguous || ambiguousNames().contains(spelling) || givenNames().contains(spelling)
            || (words.size() == 1 && spelling.size() <= 3),
        language.isEmpty() ? QStringList() : QStringList { language }, m_adding };
    auto at = std::find_if(entries.begin(), entries.end(),
        [&](const Entry& other) { return other.words.size() < words.size(); });
    entries.insert(at, entry);
}

void Gazetteer::giveCountrysNameToTown(const QString& name, const QString& place, const QString& townLanguage)
{
    const QStringList words = splitName(name);
    const auto found = words.isEmpty() ? m_byFirstWord.built.end() : m_byFirstWord.built.find(words.first());
    if (found == m_byFirstWord.built.end())
        return;
    for (Entry& entry : *found) {
        if (entry.words != words)
            continue;
        if (m_countries.contains(entry.place) && !entry.languages.isEmpty()
            && !holdsCode(entry.languages, QStringLiteral("eng"))
            && holdsCode(entry.languages, townLanguage)) {
            entry.place = place;
            entry.languages.clear();
            entry.ambiguous = true;
            entry.origin = m_adding;
        }
        return;
    }
}

// Texts of letters without umlauts write "ae", "oe" and "ue" for them and "ss" for "ß" ("SuSE GmbH,
// Nuernberg, Germany", "Giessen"): those spellings of a one-word name too, in every language, a
// place only where the text says so.
void Gazetteer::addUmlautFreeSpellings()
{
    static const QList<QPair<QChar, QString>> letters { { QChar(0x00e4), "ae" }, { QChar(0x00f6), "oe" },
        { QChar(0x00fc), "ue" }, { QChar(0x00df), "ss" }, { QChar(0x00c4), "Ae" }, { QChar(0x00d6), "Oe" },
        { QChar(0x00dc), "Ue" } };
    struct Spelling
    {
        QString spelled;
        QString place;
        qint32 origin;
    };
    QList<Spelling> spellings;
    for (const QVector<Entry>& entries : qAsConst(m_byFirstWord.built)) {
        for (const Entry& entry : entries) {
            const QString& name = entry.words.first();
            if (entry.words.size() != 1
                || std::none_of(letters.begin(), letters.end(),
                    [&](const auto& letter) { return name.contains(letter.first); }))
                continue;
            QString spelled = name;
            for (const auto& [letter, replacement] : letters)
                spelled.replace(letter, replacement);
            spellings.append({ spelled, entry.place, entry.origin });
        }
    }
    for (const Spelling& spelling : qAsConst(spellings)) {
        m_adding = spelling.origin;
        add(spelling.spelled, spelling.place, QString(), true);
    }
    m_adding = 0;
}

void Gazetteer::addTownOfAddresses(const QString& name, const QString& place)
{
    for (const QString& ending : cityEndings()) {
        if (name.endsWith(ending) && name.size() > ending.size()) {
            m_addressTownStems.insert(name.chopped(int(ending.size())), place);
            return;
        }
    }
    m_addressTownStems.insert(name, place);
}

void Gazetteer::addAddressTowns(QVector<QPair<QString, QString>> towns)
{
    std::sort(towns.begin(), towns.end());
    m_addressTownFirstWords.resize(1 << 18);
    for (const auto& town : qAsConst(towns)) {
        const QString first = town.first.section(QLatin1Char(' '), 0, 0);
        m_addressTownFirstWords.setBit(int(qHash(first) % uint(m_addressTownFirstWords.size())));
    }
    for (const auto& [name, place] : qAsConst(towns)) {
        if (!m_addressTownStarts.isEmpty() && addressTownNamed(QStringRef(&name)) == place)
            continue;
        m_addressTownStarts.append(int(m_addressTownNames.size()));
        m_addressTownNames += name + QLatin1Char('\n');
        if (place != name)
            m_addressTownPlaces.insert(name, place);
    }
    m_addressTownNames.squeeze();
    m_addressTownStarts.squeeze();
}

QString Gazetteer::addressTownNamed(const QStringRef& name) const
{
    const int count = int(m_addressTownStarts.size());
    auto nameAt = [&](int index) {
        const int start = m_addressTownStarts.at(index);
        const int end
            = index + 1 < count ? m_addressTownStarts.at(index + 1) : int(m_addressTownNames.size());
        return QStringRef(&m_addressTownNames, start, end - 1 - start);
    };
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (nameAt(middle) < name)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == count || nameAt(low) != name)
        return QString();
    const QString whole = name.toString();
    return m_addressTownPlaces.value(whole, whole);
}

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

Gazetteer Gazetteer::fromInstalledData()
{
    Gazetteer built;
    built.m_adding = Countries;
    // Countries: the short name where iso-codes gives a common one, and every translation.
    const QStringList languages = placeLanguages() + namesOnlyLanguages();
    QList<QHash<QString, QString>> catalogues;
    QStringList languageCodes;
    // Chinese and Japanese write a country's name inside a run of letters: their names are
    // kept apart, for the rules of such runs (see runCountryAt).
    static const QStringList runLanguages { "zh_CN", "zh_TW", "ja" };
    for (const QString& language : languages) {
        catalogues.append(runLanguages.contains(language)
                ? QHash<QString, QString>()
                : isocodes::translations(QStringLiteral("iso_3166-1"), language));
        languageCodes.append(isocodes::languageCode(language));
    }
    // ICU's locales made once, not once a country.
    std::vector<icu::Locale> displayLocales;
    displayLocales.reserve(size_t(languages.size()));
    for (const QString& language : languages)
        displayLocales.emplace_back(language.toLatin1().constData());
    for (const QJsonValue& value : isocodes::table(QStringLiteral("3166-1"))) {
        const QJsonObject country = value.toObject();
        QStringList english;
        for (const char* key : { "common_name", "name", "official_name" }) {
            const QString name = country.value(QLatin1String(key)).toString();
            if (!name.isEmpty() && !name.contains(QLatin1Char(',')) && !name.contains(QLatin1Char('(')))
                english.append(name);
        }
        if (english.isEmpty())
            continue;
        const QString place = catalogues.first().value(english.first(), english.first());
        built.m_countries.insert(place);
        for (const QString& name : english)
            built.add(name, place, QStringLiteral("eng"));
        // ICU's name of the country in each language is the short one that addresses use
        // ("Россия", "Russland"), where iso-codes translates the official one.
        const QByteArray code = country.value(QLatin1String("alpha_2")).toString().toLatin1();
        const icu::Locale countryLocale("", code.constData());
        for (int i = 0; i < catalogues.size(); ++i) {
            if (runLanguages.contains(languages.at(i)))
                continue;
            for (const QString& name : english) {
                const QString translated = catalogues.at(i).value(name);
                if (!translated.isEmpty() && !translated.contains(QLatin1Char(',')))
                    built.add(translated, place, languageCodes.at(i),
                        oneSyllableOfVietnamese(translated, languageCodes.at(i)));
            }
            icu::UnicodeString shortName;
            countryLocale.getDisplayCountry(displayLocales.at(size_t(i)), shortName);
            const QString spelled = QString::fromStdString(utf8(shortName));
            if (!spelled.isEmpty() && spelled != QLatin1String(code))
                built.add(spelled, place, languageCodes.at(i),
                    oneSyllableOfVietnamese(spelled, languageCodes.at(i)));
        }
        // Chinese and Japanese. (Korean writes a country's name apart: its names go with the
        // cities' of its script.)
        for (const char* locale : { "zh", "zh_Hant", "ja" }) {
            icu::UnicodeString shortName;
            countryLocale.getDisplayCountry(icu::Locale(locale), shortName);
            const QString spelled = QString::fromStdString(utf8(shortName));
            if (spelled.size() >= 2 && isRunScript(spelled.at(0))
                && !built.m_runCountries.contains(spelled)) {
                built.m_runCountries.insert(spelled, place);
                built.m_runNameStarts.insert(spelled.at(0));
                built.m_longestRunCountry = std::max(built.m_longestRunCountry, int(spelled.size()));
            }
        }
    }
    built.addRegionStems();
    // Addresses in English write two countries by their initials.
    built.add(
        QStringLiteral("USA"), built.placeNamed(QStringLiteral("United States")), QStringLiteral("eng"));
    built.add(
        QStringLiteral("UK"), built.placeNamed(QStringLiteral("United Kingdom")), QStringLiteral("eng"));
    // Cities: the places of time zones that are known well enough to have names of their
    // own in other languages, and every European one.
    built.m_adding = TimeZones;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::StringEnumeration> zones(icu::TimeZone::createTimeZoneIDEnumeration(
        UCAL_ZONE_TYPE_CANONICAL_LOCATION, nullptr, nullptr, status));
    std::vector<std::unique_ptr<icu::TimeZoneNames>> names;
    for (const QString& language : languages) {
        UErrorCode localeStatus = U_ZERO_ERROR;
        names.emplace_back(
            icu::TimeZoneNames::createInstance(icu::Locale(language.toLatin1().constData()), localeStatus));
        if (U_FAILURE(localeStatus))
            names.back().reset();
    }
    while (U_SUCCESS(status) && zones) {
        const icu::UnicodeString* zone = zones->snext(status);
        if (!zone || U_FAILURE(status))
            break;
        QList<QPair<QString, QString>> spellings; // name, language
        QStringList distinct;
        for (size_t i = 0; i < names.size(); ++i) {
            icu::UnicodeString name;
            if (names.at(i))
                names.at(i)->getExemplarLocationName(*zone, name);
            const QString spelling = QString::fromStdString(utf8(name));
            if (spelling.isEmpty())
                continue;
            spellings.append({ spelling, languageCodes.at(int(i)) });
            if (!distinct.contains(spelling))
                distinct.append(spelling);
        }
        if (spellings.isEmpty())
            continue;
        int latin = 0;
        for (const QString& spelling : distinct)
            latin += isLatin(spelling);
        if (latin < 2 && !QString::fromStdString(utf8(*zone)).startsWith(QLatin1String("Europe/")))
            continue;
        for (const auto& spelling : spellings) {
            if (!wordLikeInARun(spelling.first))
                built.add(spelling.first, spellings.first().first, spelling.second);
        }
    }
    for (const OwnCity& city : ownCities()) {
        for (int k = 0; k < city.spellings.size(); ++k) {
            built.m_adding = city.lines.at(k);
            built.add(city.spellings.at(k), city.spellings.first());
        }
    }
    const QStringList townLanguageCodes = languageCodes.mid(0, int(placeLanguages().size()));
    built.m_adding = WeatherLocations;
    addWeatherCities(built, townLanguageCodes);
    built.m_adding = GeoNames;
    addGeonamesTowns(built, townLanguageCodes);
    built.addUmlautFreeSpellings();
    built.m_adding = 0;
    return built;
}

namespace {
// The image's first and last bytes, and the version of the engine and of the image's layout with a
// digest of the rows of data it was built with: the build makes the image with the engine, and an
// image of another version or of other rows (a test's) is built anew, not read.
constexpr quint32 imageMagic = 0x647a6731; // "dzg1"
const QByteArray& imageBuild()
{
    static const QByteArray build = [] {
        QCryptographicHash digest(QCryptographicHash::Sha1);
        // Given names make places' names ambiguous.
        for (const QString& name : { QStringLiteral("places.rules"), QStringLiteral("first-names.rules") }) {
            for (const RuleSection& section : ruleData(name).sections) {
                digest.addData(QStringLiteral("[%1 %2]\n").arg(section.name, section.key).toUtf8());
                for (const RuleRow& row : section.rows)
                    digest.addData(QStringLiteral("%1 %2\n").arg(row.kind, row.value).toUtf8());
            }
        }
        return QByteArrayLiteral(VAJ_ENGINE_VERSION "/2/") + digest.result().toHex();
    }();
    return build;
}
constexpr int imageStreamVersion = QDataStream::Qt_5_15;
} // namespace

QString Gazetteer::imagePath()
{
    // Beside the engine where it is installed; in the build's folders for the tests and benchmarks.
    if (QCoreApplication::instance()) {
        const QString beside
            = QCoreApplication::applicationDirPath() + QStringLiteral("/" VAJ_GAZETTEER_IMAGE_NAME);
        if (QFileInfo::exists(beside))
            return beside;
    }
    return QStringLiteral(VAJ_GAZETTEER_IMAGE_FOLDER "/" VAJ_GAZETTEER_IMAGE_NAME);
}

bool Gazetteer::save(const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setVersion(imageStreamVersion);
    out << imageMagic << imageBuild() << m_addressTownNames << m_addressTownStarts << m_addressTownPlaces
        << m_addressTownFirstWords << m_countries << m_cityStems << qint32(m_longestCityStem)
        << m_runNameStarts << m_runCountries << qint32(m_longestRunCountry) << m_regionStems
        << m_addressTownStems << imageMagic;
    // The table of first words follows, aligned for its numbers.
    const qint64 tableStart = (file.pos() + 7) / 8 * 8;
    out.writeRawData(
        QByteArray(int(tableStart - file.pos()), '\0').constData(), int(tableStart - file.pos()));
    const QByteArray table = m_byFirstWord.imageTable();
    out.writeRawData(table.constData(), table.size());
    return out.status() == QDataStream::Ok && file.commit();
}

bool Gazetteer::load(const QString& path)
{
    auto file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return false;
    // Mapped, not read: only the pages of the names looked up are ever read from the file.
    uchar* mapped = file->map(0, file->size());
    if (!mapped)
        return false;
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), int(file->size()));
    QDataStream in(bytes);
    in.setVersion(imageStreamVersion);
    quint32 magic = 0;
    QByteArray build;
    in >> magic >> build;
    if (magic != imageMagic || build != imageBuild() || in.status() != QDataStream::Ok)
        return false;
    Gazetteer read;
    qint32 longestCityStem = 0;
    qint32 longestRunCountry = 0;
    quint32 end = 0;
    in >> read.m_addressTownNames >> read.m_addressTownStarts >> read.m_addressTownPlaces
        >> read.m_addressTownFirstWords >> read.m_countries >> read.m_cityStems >> longestCityStem
        >> read.m_runNameStarts >> read.m_runCountries >> longestRunCountry >> read.m_regionStems
        >> read.m_addressTownStems >> end;
    if (in.status() != QDataStream::Ok || end != imageMagic
        || !read.m_byFirstWord.mapImageTable(file, mapped, (in.device()->pos() + 7) / 8 * 8))
        return false;
    read.m_longestCityStem = longestCityStem;
    read.m_longestRunCountry = longestRunCountry;
    *this = std::move(read);
    return true;
}

QByteArray Gazetteer::FirstWords::imageTable() const
{
    QStringList words = built.keys();
    std::sort(words.begin(), words.end());
    QVector<Key> keys;
    QString characters;
    QByteArray entries;
    for (const QString& word : qAsConst(words)) {
        QByteArray serialised;
        QDataStream out(&serialised, QIODevice::WriteOnly);
        out.setVersion(imageStreamVersion);
        const QVector<Entry>& list = built[word];
        out << quint32(list.size());
        for (const Entry& entry : list)
            out << entry.words << entry.place << entry.ambiguous << entry.languages << entry.origin;
        keys.append({ quint32(characters.size()), quint32(word.size()), quint32(entries.size()),
            quint32(serialised.size()) });
        characters += word;
        entries += serialised;
    }
    // Count, sizes, keys, characters, entries; native order, as the build's machine is the engine's.
    QByteArray table;
    const quint32 header[3] = { quint32(keys.size()), quint32(characters.size()), quint32(entries.size()) };
    table.append(reinterpret_cast<const char*>(header), sizeof header);
    table.append(QByteArray(4, '\0')); // aligns the keys to 8 bytes
    table.append(reinterpret_cast<const char*>(keys.constData()), int(keys.size() * sizeof(Key)));
    table.append(
        reinterpret_cast<const char*>(characters.constData()), int(characters.size() * sizeof(QChar)));
    table.append(entries);
    return table;
}

Gazetteer::FirstWords& Gazetteer::FirstWords::operator=(FirstWords&& other) noexcept
{
    built = std::move(other.built);
    m_image = std::move(other.m_image);
    m_keys = other.m_keys;
    m_keyCount = other.m_keyCount;
    m_words = other.m_words;
    m_entries = other.m_entries;
    m_read = std::move(other.m_read);
    return *this;
}

bool Gazetteer::FirstWords::mapImageTable(std::shared_ptr<QFile> image, const uchar* mapped, qint64 offset)
{
    const qint64 size = image->size();
    if (offset + 16 > size)
        return false;
    quint32 header[3];
    std::memcpy(header, mapped + offset, sizeof header);
    const qint64 keysAt = offset + 16;
    const qint64 wordsAt = keysAt + qint64(header[0]) * qint64(sizeof(Key));
    const qint64 entriesAt = wordsAt + qint64(header[1]) * qint64(sizeof(QChar));
    if (entriesAt + qint64(header[2]) != size)
        return false;
    m_keys = reinterpret_cast<const Key*>(mapped + keysAt);
    m_keyCount = header[0];
    m_words = reinterpret_cast<const QChar*>(mapped + wordsAt);
    m_entries = reinterpret_cast<const char*>(mapped + entriesAt);
    for (quint32 i = 0; i < m_keyCount; ++i) {
        const Key& key = m_keys[i];
        if (qint64(key.wordStart) + key.wordLength > header[1]
            || qint64(key.entriesStart) + key.entriesLength > header[2])
            return false;
    }
    m_image = std::move(image);
    return true;
}

const QVector<Gazetteer::Entry>* Gazetteer::FirstWords::constFind(const QString& word) const
{
    if (!m_image) {
        const auto found = built.constFind(word);
        return found == built.cend() ? nullptr : &*found;
    }
    auto wordOf
        = [&](const Key& key) { return QStringView(m_words + key.wordStart, qsizetype(key.wordLength)); };
    const Key* end = m_keys + m_keyCount;
    const Key* at = std::lower_bound(m_keys, end, QStringView(word),
        [&](const Key& key, QStringView wanted) { return wordOf(key) < wanted; });
    if (at == end || wordOf(*at) != QStringView(word))
        return nullptr;
    const quint32 index = quint32(at - m_keys);
    const QMutexLocker lock(&m_mutex);
    const auto known = m_read.find(index);
    if (known != m_read.end())
        return &known->second;
    QDataStream in(QByteArray::fromRawData(m_entries + at->entriesStart, int(at->entriesLength)));
    in.setVersion(imageStreamVersion);
    quint32 count = 0;
    in >> count;
    QVector<Entry> entries;
    for (quint32 k = 0; k < count && in.status() == QDataStream::Ok; ++k) {
        Entry entry;
        in >> entry.words >> entry.place >> entry.ambiguous >> entry.languages >> entry.origin;
        entries.append(entry);
    }
    return &m_read.emplace(index, std::move(entries)).first->second;
}

const QVector<Gazetteer::Entry>& Gazetteer::FirstWords::value(const QString& word) const
{
    static const QVector<Entry> none;
    const QVector<Entry>* found = constFind(word);
    return found ? *found : none;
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

QStringList Gazetteer::placesIn(
    const QString& text, const QString& language, QHash<QString, QString>* origins) const
{
    const TextIndex textIndex(text);
    const bool anyLanguage = language.isEmpty() || language == QLatin1String("und");
    FoundPlaces places;
    // The data that gave a place, its first time found.
    auto noteOrigin = [origins](const QString& place, const QString& origin) {
        if (origins && !origins->contains(place))
            origins->insert(place, origin);
    };
    const QVector<Word> words = wordsOf(text);
    // Words the text writes in lower case too: a town spelled so ("March", "Most") is that word,
    // and so is a capital's name that is one in the text's language ("Riga", Italian "line").
    // Looked for once a name: few names reach the question.
    QHash<QString, bool> writtenInLowerCase;
    auto alsoAWord = [&](const Entry& entry) {
        if (entry.words.size() != 1 || !entry.words.first().at(0).isUpper())
            return false;
        const QString lower = entry.words.first().toLower();
        const auto known = writtenInLowerCase.constFind(lower);
        if (known != writtenInLowerCase.cend())
            return *known;
        bool written = false;
        for (int at = indexIn(text, lower); at >= 0 && !written; at = indexIn(text, lower, at + 1)) {
            // A whole word, as wordsOf() cuts them: not a part of "hogeschool-utrecht".
            auto joins = [&](int mark, int letter) {
                return isNameChar(text.at(mark))
                    || ((text.at(mark) == QLatin1Char('-') || text.at(mark) == QLatin1Char('\'')
                            || text.at(mark) == QChar(0x2019))
                        && letter >= 0 && letter < text.size() && isNameChar(text.at(letter)));
            };
            const int end = at + int(lower.size());
            // Not a label of a mail address or a domain ("garagedulac.annecy@orange.fr").
            const bool inAnAddress = (at > 0 && QStringLiteral(".@/").contains(text.at(at - 1)))
                || (end < text.size()
                    && (text.at(end) == QLatin1Char('@')
                        || (text.at(end) == QLatin1Char('.') && end + 1 < text.size()
                            && isNameChar(text.at(end + 1)))));
            written = !inAnAddress && (at == 0 || !joins(at - 1, at - 2))
                && (end >= text.size() || !joins(end, end + 1));
        }
        writtenInLowerCase.insert(lower, written);
        return written;
    };
    auto startsAPlace = [this](const QString& word) { return m_byFirstWord.contains(word); };
    // A given name that the text writes before a surname somewhere ("Nigel Stewart", "Martin
    // Pitt") is the person's where it stands alone too ("from Nigel", "Thanks again, Brad.").
    // Not in languages that capitalise nouns, where "Sofia Flughafen" is no person.
    static const QStringList capitalisingNouns { "deu", "ltz" };
    QHash<QString, bool> givenNamesOfPeople;
    auto aPersonsGivenName = [&](const QString& name) {
        if (!givenNames().contains(name) || capitalisingNouns.contains(language))
            return false;
        const auto known = givenNamesOfPeople.constFind(name);
        if (known != givenNamesOfPeople.cend())
            return *known;
        bool person = false;
        for (int at = text.indexOf(name); at >= 0 && !person; at = text.indexOf(name, at + 1)) {
            int next = at + int(name.size());
            if ((at > 0 && isNameChar(text.at(at - 1))) || next + 2 >= text.size()
                || text.at(next) != QLatin1Char(' ') || !text.at(next + 1).isUpper())
                continue;
            const int surnameStart = ++next;
            while (next < text.size() && text.at(next).isLetter())
                ++next;
            const QString surname = text.mid(surnameStart, next - surnameStart);
            // A surname may be a town's name too ("Nigel Stewart"), but not a well-known place's.
            const Entry* place = oneWordEntry(surname, language);
            person = surname.size() >= 2 && surname.at(surname.size() - 1).isLower()
                && (next >= text.size() || !isNameChar(text.at(next))) && !(place && !place->ambiguous)
                && !calendarWords().contains(surname);
        }
        givenNamesOfPeople.insert(name, person);
        return person;
    };
    auto namesAPlace = [this](const QString& word) { return !placeNamed(word).isEmpty(); };
    // The last word of the last place found, for a list of them ("in Oslo und Bergen").
    int lastPlaceWord = -2;
    // The places whose names the text gives as a setting's value.
    QSet<QString> settingValues;
    TableHeadings headings;
    auto cellCounts = [&](int first) {
        return [&, first] {
            const std::optional<bool> places
                = inAColumnOfPlaces(text, words.at(first).start, headings, namesAPlace);
            return places && *places;
        };
    };
    auto commaCounts = [&](int first, int last) {
        return [&, first, last] {
            return commaGivesContext(text, words, first, last, lastPlaceWord, namesAPlace, headings);
        };
    };
    auto ofTheLanguage = [&](const Entry& entry) {
        return anyLanguage || entry.languages.isEmpty() || entry.languages.contains(QLatin1String("eng"))
            || entry.languages.contains(language);
    };
    auto namesACountry
        = [this](const QString& name) { return m_countries.contains(placeNamed(name)) || namesAState(name); };
    // A one-word name of the gazetteer, as written or in capitals.
    auto namesATown = [&](const QString& written) {
        QStringList spellings { written };
        if (isAcronymWord(written)) {
            spellings.append(titleCased(written));
            if (written.at(0).script() == QChar::Script_Greek)
                spellings.append(greekAccentedSpellings(titleCased(written)));
        }
        for (const QString& spelling : spellings) {
            const auto entries = m_byFirstWord.constFind(spelling);
            if (entries != m_byFirstWord.constEnd()
                && std::any_of(entries->begin(), entries->end(),
                    [](const Entry& entry) { return entry.words.size() == 1; }))
                return true;
        }
        return false;
    };
    // One of a line's two names joined by an arrow, a dash or a slash, the other a town's too.
    auto pairedWithATown = [&](int index) {
        const int other = otherOfAPairLine(text, words, index);
        return other >= 0
            && namesATown(text.mid(words.at(other).start, words.at(other).end - words.at(other).start));
    };
    // "in de regio Utrecht/Amersfoort": two towns' names joined by a slash, the pair glued to
    // nothing else (not "/srv/Berlin/Paris", "Europe/Berlin"), neither a country.
    auto slashedToATown = [&](int index) {
        const Word& word = words.at(index);
        int left = index;
        if (word.end < text.size() && text.at(word.end) == QLatin1Char('/') && index + 1 < words.size()
            && words.at(index + 1).start == word.end + 1)
            left = index;
        else if (word.start > 0 && text.at(word.start - 1) == QLatin1Char('/') && index > 0
            && words.at(index - 1).end == word.start - 1)
            left = index - 1;
        else
            return false;
        const Word& first = words.at(left);
        const Word& second = words.at(left + 1);
        auto titleCasedAt
            = [&](const Word& w) { return text.at(w.start).isUpper() && text.at(w.end - 1).isLower(); };
        const Word& other = left == index ? second : first;
        return !gluedBefore(first.start > 0 ? text.at(first.start - 1) : QChar())
            && !gluedAfter(text, second.end) && titleCasedAt(first) && titleCasedAt(second)
            && namesATown(text.mid(other.start, other.end - other.start))
            && !m_countries.contains(placeNamed(text.mid(other.start, other.end - other.start)));
    };
    // A town of addresses only, longest name first: its last word, or -1.
    // Whether the line of a word has a digit or a comma, as an address's line has: found once a line.
    int addressyLineEnd = -1;
    bool addressyLine = false;
    auto onAnAddressyLine = [&](int position) {
        if (position > addressyLineEnd) {
            const int lineStart = position - lineLengthBefore(text, position);
            const int lineEnd = nextLineBreak(text, position);
            addressyLineEnd = lineEnd < 0 ? int(text.size()) : lineEnd;
            const QStringRef line = text.midRef(lineStart, addressyLineEnd - lineStart);
            addressyLine = std::any_of(
                line.begin(), line.end(), [](QChar c) { return c.isDigit() || c == QLatin1Char(','); });
        }
        return addressyLine;
    };
    auto addressTown = [&](int first) {
        const QChar before = words.at(first).start > 0 ? text.at(words.at(first).start - 1) : QChar();
        if (m_addressTownStarts.isEmpty() || gluedBefore(before))
            return -1;
        // Few capitalised words pass the first words' hashes; fewer lines have a digit or a comma.
        const int start = words.at(first).start;
        const QStringRef firstWord = text.midRef(start, words.at(first).end - start);
        if (!m_addressTownFirstWords.testBit(int(qHash(firstWord) % uint(m_addressTownFirstWords.size())))
            || !onAnAddressyLine(start))
            return -1;
        const bool afterAPostcode = first > 0 && isPostcode(neighbour(text, words, first - 1));
        for (int last = std::min(first + 2, int(words.size()) - 1); last >= first; --last) {
            // Cheap first: an address's town ends before a comma or a code in capitals, or
            // follows a postcode.
            const int end = words.at(last).end;
            if (!afterAPostcode
                && !(end < text.size()
                    && (text.at(end) == QLatin1Char(',')
                        || (text.at(end) == QLatin1Char(' ') && last + 1 < words.size()
                            && words.at(last + 1).start == end + 1 && text.at(end + 1).isUpper()
                            && !text.at(words.at(last + 1).end - 1).isLower()))))
                continue;
            bool joined = true;
            for (int k = first + 1; k <= last && joined; ++k) {
                joined = text.midRef(words.at(k - 1).end, words.at(k).start - words.at(k - 1).end)
                        == QLatin1String(" ")
                    && text.at(words.at(k).start).isUpper();
            }
            const QString found
                = joined ? addressTownNamed(text.midRef(start, words.at(last).end - start)) : QString();
            if (found.isEmpty())
                continue;
            if (gluedAfter(text, words.at(last).end) || afterInitialOrTitle(text, words, first)
                || districtOfAnAddressLine(text, words, first, last) || afterAGivenName(text, words, first)
                || afterAcronym(text, words, first)
                || !inAnAddressLine(text, words, first, last, namesACountry))
                return -1;
            if (!places.contains(found))
                places.append(found);
            noteOrigin(found, QStringLiteral("libgeonames (towns of addresses)"));
            return last;
        }
        return -1;
    };
    // A town of addresses, or one too small for the gazetteer in an address ("Redwood Shores, CA
    // 94065"), under its name as written: its last word, or -1.
    auto anyAddressTown = [&](int first) {
        int last = addressTown(first);
        if (last >= 0)
            return last;
        // The small town's test first: it ends at most words, the name tests copy the word before.
        const int small = smallTownOfAnAddress(text, words, first);
        if (small >= 0 && !afterInitialOrTitle(text, words, first) && !afterAGivenName(text, words, first)) {
            last = small;
            const QString town = text.mid(words.at(first).start, words.at(last).end - words.at(first).start);
            if (!places.contains(town))
                places.append(town);
            noteOrigin(town, QStringLiteral("no data: a town as its address writes it"));
        }
        return last;
    };
    int lastPlaceInRunEnd = -1;
    for (int i = 0; i < words.size(); ++i) {
        const Word& word = words.at(i);
        if (text.at(word.start).isLower())
            continue;
        if (isRunScript(text.at(word.start)) && !m_cityStems.isEmpty()) {
            citiesInRun(text, word.start, word.end, places, lastPlaceInRunEnd);
            if (origins) {
                for (const QString& place : places.list())
                    noteOrigin(place, QStringLiteral("installed data (names in Han, kana or Hangul)"));
            }
            continue;
        }
        const QString key = text.mid(word.start, word.end - word.start);
        auto found = m_byFirstWord.constFind(key);
        // An address writes its town and country in capitals ("75008 PARIS", "FRANCE").
        bool capitals = false;
        if (found == m_byFirstWord.constEnd() && key.size() >= 3 && isAcronymWord(key)
            && (inCapitalsInAnAddress(text, words, i) || pairedWithATown(i))) {
            found = m_byFirstWord.constFind(titleCased(key));
            // Greek drops its accents in capitals, and a lower "σ" ends a word as "ς"
            // ("18538 ΠΕΙΡΑΙΑΣ" is "Πειραιάς").
            if (found == m_byFirstWord.constEnd() && key.at(0).script() == QChar::Script_Greek) {
                for (const QString& accented : greekAccentedSpellings(titleCased(key))) {
                    found = m_byFirstWord.constFind(accented);
                    if (found != m_byFirstWord.constEnd())
                        break;
                }
            }
            capitals = found != m_byFirstWord.constEnd();
        }
        // Another language's name may be this one's declined ("Wilna" is German, "z Wilna" Polish).
        if (found != m_byFirstWord.constEnd() && std::none_of(found->begin(), found->end(), ofTheLanguage))
            found = m_byFirstWord.constEnd();
        // Hebrew and Arabic glue "in", "from" and "to" to a longer name's first word too ("מתל אביב").
        bool prefixed = false;
        if (found == m_byFirstWord.constEnd() && key.size() >= 2
            && gluedPrepositionsOf(language).contains(key.at(0))) {
            const auto rest = m_byFirstWord.constFind(key.mid(1));
            if (rest != m_byFirstWord.constEnd() && rest->constFirst().words.size() > 1) {
                found = rest;
                prefixed = true;
            }
        }
        if (found == m_byFirstWord.constEnd() && i + 1 < words.size()
            && text.at(words.at(i + 1).start).isUpper()
            && onlySpaceBetween(text, word.end, words.at(i + 1).start)) {
            const Entry* pair = declinedPairEntry(
                key, text.mid(words.at(i + 1).start, words.at(i + 1).end - words.at(i + 1).start), language);
            if (pair && !gluedBefore(word.start > 0 ? text.at(word.start - 1) : QChar())
                && !gluedAfter(text, words.at(i + 1).end) && !insideAQuotedName(text, words, i, i + 1)
                && !afterInitialOrTitle(text, words, i) && !afterAGivenName(text, words, i)
                && (!pair->ambiguous
                    || placeContext(text, words, i, i + 1, language, commaCounts(i, i + 1), cellCounts(i)))
                && !alsoAWord(*pair) && !namesAStreet(text, words, i, i + 1, language)
                && !namesAnInstitution(text, words, i, language)) {
                if (!places.contains(pair->place))
                    places.append(pair->place);
                if (origins)
                    noteOrigin(pair->place, originOf(*pair));
                lastPlaceWord = i + 1;
                ++i;
                continue;
            }
        }
        if (found == m_byFirstWord.constEnd()) {
            bool spatial = false;
            const Entry* declined
                = declinedEntry(text.mid(word.start, word.end - word.start), language, &spatial);
            // German's genitive "-s" ("Berlins Bürgermeister", "in Roms Altstadt"): of a name that is
            // also another word or a person's only after a preposition.
            if (!declined && language == QLatin1String("deu") && key.size() >= 4
                && key.endsWith(QLatin1Char('s'))) {
                static const QSet<QString> prepositions
                    = placeWordSet(QStringLiteral("german-genitive-prepositions"));
                declined = oneWordEntry(key.chopped(1), language);
                spatial = declined && i > 0 && onSameLine(text, words, i - 1, i)
                    && prepositions.contains(neighbour(text, words, i - 1));
                if (declined && declined->ambiguous && !spatial)
                    declined = nullptr;
            }
            if (declined && settingValues.contains(declined->place))
                continue;
            // A place named again is taken as before, unchecked: long texts repeat theirs.
            if (declined && places.contains(declined->place)) {
                lastPlaceWord = i;
                continue;
            }
            if (declined && !gluedBefore(word.start > 0 ? text.at(word.start - 1) : QChar())
                && !insideAQuotedName(text, words, i, i) && !gluedAfter(text, word.end)
                && !afterInitialOrTitle(text, words, i) && !afterAGivenName(text, words, i)
                && !afterAcronym(text, words, i)
                && (!declined->ambiguous || spatial
                    || afterAPlaceAndConjunction(text, words, i, lastPlaceWord)
                    || (lastPlaceWord == i - 1 && key.at(0) == gluedAndOf(language)
                        && onSameLine(text, words, i - 1, i))
                    || afterAPlaceAndArrow(text, words, i, lastPlaceWord)
                    || beforeAPostpositionOfPlace(text, words, i)
                    || placeContext(text, words, i, i, language, commaCounts(i, i), cellCounts(i)))
                && !alsoAWord(*declined)
                && !(declined->ambiguous && aPersonsGivenName(declined->words.first()))
                && !namesAStreet(text, words, i, i, language) && !namesAnInstitution(text, words, i, language)
                && !(!spatial && ofALongerName(text, words, i, language, startsAPlace))
                && !(m_countries.contains(declined->place)
                    && endsANationalBodysName(text, words, i, language, startsAPlace))) {
                lastPlaceWord = i;
                places.append(declined->place);
                if (origins)
                    noteOrigin(declined->place, originOf(*declined));
            } else if (!declined) {
                const int last = anyAddressTown(i);
                if (last >= 0) {
                    lastPlaceWord = last;
                    i = last;
                }
            }
            continue;
        }
        const int matchedFrom = i;
        for (const Entry& entry : *found) {
            const int last = i + int(entry.words.size()) - 1;
            if (last >= words.size() || (prefixed && entry.words.size() == 1))
                continue;
            bool same = true;
            for (int k = 1; k < entry.words.size() && same; ++k) {
                const Word& next = words.at(i + k);
                QStringRef written = text.midRef(next.start, next.end - next.start);
                // A longer name's last word with its endings after an apostrophe: "Birleşik
                // Krallık'taki" in Turkish, "New York's" in English.
                const int apostrophe
                    = int(std::max(written.indexOf(QLatin1Char('\'')), written.indexOf(QChar(0x2019))));
                if (k == entry.words.size() - 1 && apostrophe > 0
                    && (language == QLatin1String("tur")
                        || written.mid(apostrophe + 1) == QLatin1String("s")))
                    written = written.left(apostrophe);
                same = onlySpaceBetween(text, words.at(i + k - 1).end, next.start)
                    && written.compare(entry.words.at(k), capitals ? Qt::CaseInsensitive : Qt::CaseSensitive)
                        == 0;
            }
            if (!same)
                continue;
            const QChar before = word.start > 0 ? text.at(word.start - 1) : QChar();
            const int end = words.at(last).end;
            // Towns only: "Australia/Adelaide" is a time zone's name.
            const bool slashed = last == i && !m_countries.contains(entry.place) && slashedToATown(i);
            const bool glued = ((gluedBefore(before) && !afterAThaiCapitalDistrict(text, words, i))
                                   || gluedAfter(text, end))
                && !slashed;
            const bool english = entry.languages.isEmpty() || entry.languages.contains(QLatin1String("eng"));
            const bool ofLanguage = anyLanguage || english || entry.languages.contains(language);
            // In a text of no known language, another language's name joined to a capitalised
            // word is a person's ("Maurice Butler": Maurice is French for Mauritius), as in a
            // language that capitalises names only.
            const QString nameLanguage = anyLanguage && !english ? QStringLiteral("eng") : language;
            if (settingValues.contains(entry.place)
                || (!places.contains(entry.place) && aSettingsValue(text, words, i, last))) {
                settingValues.insert(entry.place);
                i = last;
                break;
            }
            // A name that is an ordinary word of the text's language ("Natal", Christmas, in Portuguese;
            // Indonesian "Anda", you) is a place only in an address, after its postcode: a comma or a
            // preposition before it ("Terima kasih, Anda …", "fechado no Natal") is the word's own.
            if (ordinaryWordOf(language, entry.words)
                && !(i > 0 && isPostcode(neighbour(text, words, i - 1)))) {
                i = last;
                break;
            }
            const bool ambiguous = entry.ambiguous;
            // Cheap tests first: most names of the long lists fail for want of a place's context.
            if (!glued && ofLanguage && places.contains(entry.place)) {
                // Not inside a body's name: "Erzdiözese München und Freising" names no Freising.
                if (!namesAnInstitution(text, words, i, language))
                    lastPlaceWord = last;
                i = last;
                break;
            }
            if (!glued && ofLanguage && !afterInitialOrTitle(text, words, i)
                && !afterAGivenName(text, words, i) && (capitals || !afterAcronym(text, words, i))
                && !(capitals && last + 1 < words.size() && onSameLine(text, words, last, last + 1)
                    && text.at(words.at(last + 1).start).isUpper() && !addressCodeAt(text, words, last + 1)
                    && !pairedWithATown(i))
                && (!ambiguous || capitals || prefixed || slashed
                    || afterAPlaceAndConjunction(text, words, i, lastPlaceWord)
                    || afterAPlaceAndArrow(text, words, i, lastPlaceWord) || (last == i && pairedWithATown(i))
                    || aStopOnARoute(text, words, i, last, lastPlaceWord, language)
                    || beforeAPostpositionOfPlace(text, words, last)
                    || beforeATurkishCompound(text, words, last, language)
                    || afterAThaiCapitalDistrict(text, words, i)
                    || rightToLeftBeforeAPostcode(text, words, last)
                    || beforeACountryOrState(text, words, i, last, namesACountry)
                    || (m_countries.contains(entry.place)
                        && (afterAPrepositionAndThe(text, words, i, lastPlaceWord)
                            || aloneUnderAPostcodeLine(text, words, i, last)))
                    || placeContext(text, words, i, last, language, commaCounts(i, last), cellCounts(i)))
                && !alsoAWord(entry) && !inAPersonsNameBeforeAMailAddress(text, words, last)
                && !(ambiguous && theStateOfATown(text, words, i, last))
                && !aLanguageOnASkillsLine(text, words, i, last, language)
                && !namesAStreet(text, words, i, last, language)
                && !namesAnInstitution(text, words, i, language)
                && !(afterAClubsArticle(text, words, i, language) && !m_countries.contains(entry.place))
                && !afterTheWordForLanguage(text, words, i) && !insideAQuotedName(text, words, i, last)
                && !partOfALongerName(text, words, i, last, nameLanguage, startsAPlace, namesATown)
                && !(ambiguous && givenNameBrokenOverLines(text, words, i, last, startsAPlace))
                && !(ambiguous && last == i && aPersonsGivenName(key))
                && !(m_countries.contains(entry.place) && namesALocale(text, words, i, last))
                && !(m_countries.contains(entry.place)
                    && startsANationalBodysName(text, words, last, language))
                && !districtOfAnAddressLine(text, words, i, last) && !aDiameter(text, words, i, last)
                && !(!m_countries.contains(entry.place)
                    && inBracketsAfterATown(text, words, i, last, lastPlaceWord))) {
                lastPlaceWord = last;
                places.append(entry.place);
                if (origins)
                    noteOrigin(entry.place, originOf(entry));
            }
            i = last;
            break;
        }
        // "Santa Clara, CA": no longer name of the gazetteer's starts here.
        if (i == matchedFrom && found->constLast().words.size() > 1) {
            const int last = anyAddressTown(i);
            if (last >= 0) {
                lastPlaceWord = last;
                i = last;
            }
        }
    }
    return places.list();
}

namespace {

// Katakana writes one loanword in one run of its letters: a name inside a longer one is another
// word ("プライマリ", primary, holds Mali's "マリ"). A name glued to Latin letters is part of a
// longer name too ("中国Linux论坛").
bool insideALongerWord(const QString& text, int runStart, int start, int end)
{
    auto katakana = [&](int at) {
        return text.at(at).script() == QChar::Script_Katakana || text.at(at) == QChar(0x30fc); // ー
    };
    if (katakana(start)
        && ((start > runStart && katakana(start - 1)) || (end < text.size() && katakana(end))))
        return true;
    return end < text.size() && text.at(end).script() == QChar::Script_Latin;
}

// A firm, a bank or a university named after its town or country ("美国电话电报公司", "中国银行",
// "大阪大学"): the word for it follows in the same run, no particle or "of" between.
bool startsAFirmsName(const QStringRef& after)
{
    static const QStringList firms = placeWordList(QStringLiteral("run-firm-words"));
    static const QString breaks = QStringLiteral("的のでにへと和及或在、");
    const QStringRef near = after.left(10);
    for (const QString& firm : firms) {
        const int at = int(near.indexOf(firm));
        if (at >= 0
            && std::none_of(near.begin(), near.begin() + at, [&](QChar c) { return breaks.contains(c); }))
            return true;
    }
    return false;
}

// A run that a field's label, a punctuation mark or the line's start comes before, and the line's
// end or a punctuation mark after: not a word of a longer name ("《中国 Linux 论坛》").
bool aloneInItsPart(const QString& text, int start, int end)
{
    static const QString quotes = QStringLiteral("《「『“\"");
    int before = start - 1;
    while (before >= 0 && (text.at(before) == QLatin1Char(' ') || text.at(before) == QChar(0x3000)))
        --before;
    int after = end;
    while (after < text.size() && (text.at(after) == QLatin1Char(' ') || text.at(after) == QChar(0x3000)))
        ++after;
    const bool openedBefore
        = before < 0 || (!isNameChar(text.at(before)) && !quotes.contains(text.at(before)));
    const bool closedAfter = after >= text.size() || text.at(after) == QLatin1Char('\n')
        || text.at(after) == QLatin1Char('\r') || (!isNameChar(text.at(after)) && after == end);
    return openedBefore && closedAfter;
}

} // namespace

// A city's name in a run of letters is one where the run is that name alone in Hangul ("서울 본사";
// Japanese writes surnames apart that are cities' names too, "豊田　太郎"), where a
// "city" ending follows it ("上海市", not "京都府立高校" nor "広島県"), after a Chinese preposition of place
// ("在上海") or before a Japanese or Korean particle of place ("大阪で", "부산에서"). Not inside other words
// ("上海华明印刷"). So is one after its province's or prefecture's name ("安徽芜湖"), one that goes on a
// list of places just found ("在德国、匈牙利和斯洛伐克"), and one after a country's name ("墨西哥蒙特雷").
// A country's name in a run of Chinese or Japanese is one where the run names nothing else there: a
// name of three letters or more ("斯洛伐克", "ドイツ"), a shorter one only alone in its part of the
// line ("生産国：日本"), between the run's ends, a list's "and" ("德国和匈牙利") or a preposition and a
// particle ("从日本进口", "日本で"). Not the country's language, script or typeface ("日本語",
// "ドイツ語", "ギリシャ文字", "ドイツ字体"), nor a firm, a bank or a university named after it
// ("中国银行").
int Gazetteer::runCountryAt(
    const QString& text, int at, int start, int end, QPair<QChar, QChar> around, FoundPlaces& places) const
{
    static const QString prepositions = QStringLiteral("在从從到于於至往赴");
    static const QString joins = QStringLiteral("和与與及或");
    // A language's name, or a script's or a typeface's ("ギリシャ文字", "ドイツ字体").
    static const QString languageWords = QStringLiteral("語语文字");
    static const QStringList particles = placeWordList(QStringLiteral("run-country-particles"));
    if (!m_runNameStarts.contains(text.at(at)))
        return 0;
    for (int size = std::min(m_longestRunCountry, end - at); size >= 2; --size) {
        const auto found = m_runCountries.constFind(text.mid(at, size));
        if (found == m_runCountries.cend())
            continue;
        const QStringRef after = text.midRef(at + size, end - at - size);
        // These scripts break a line inside a word ("タイ" / "ムアウト"): the run goes on at the next
        // line's start.
        const QChar next = after.isEmpty() ? around.second : after.at(0);
        const QChar previous = at == start ? around.first : text.at(at - 1);
        if ((!next.isNull() && languageWords.contains(next)) || startsAFirmsName(after))
            return 0;
        // Katakana spells a longer word on: "シリアル" (serial) is no "シリア" (Syria).
        auto katakana = [](QChar c) { return c.script() == QChar::Script_Katakana; };
        if ((!next.isNull() && katakana(next) && katakana(text.at(at + size - 1)))
            || (!previous.isNull() && katakana(previous) && katakana(text.at(at))))
            return 0;
        // Japanese writes its particles in hiragana before a name too: "製品は日本で".
        const bool openBefore = previous.isNull() || prepositions.contains(previous)
            || joins.contains(previous)
            || (previous.script() == QChar::Script_Hiragana && text.at(at).script() == QChar::Script_Han);
        // A country's parts: "中国东部沿海城市", "中国各地".
        static const QStringList parts = placeWordList(QStringLiteral("run-country-parts"));
        const bool openAfter = next.isNull() || joins.contains(next)
            || std::any_of(
                parts.begin(), parts.end(), [&](const QString& part) { return after.startsWith(part); })
            || std::any_of(
                particles.begin(), particles.end(), [&](const QString& p) { return after.startsWith(p); });
        const bool alone = at == start && after.isEmpty() && aloneInItsPart(text, start, end);
        // A short name before a Latin word is a part of a longer name ("中国Linux论坛").
        if (size < 3 && !alone
            && (((!openBefore || !openAfter) && !prepositions.contains(previous))
                || (!next.isNull() && next.unicode() < 0x250 && next.isLetter())))
            return 0;
        if (!places.contains(*found))
            places.append(*found);
        return size;
    }
    return 0;
}

void Gazetteer::citiesInRun(
    const QString& text, int start, int end, FoundPlaces& places, int& lastPlaceEnd) const
{
    static const QString prepositions = QStringLiteral("在从從到于於至往赴");
    static const QStringList particles = placeWordList(QStringLiteral("run-town-particles"));
    // The letters next to the run: another word on its line ("中国 Linux 论坛"), or the run's own
    // going on over a line's break; none after a mark.
    auto neighbourLetter = [&](int from, int step) {
        int breaks = 0;
        for (int i = from; i >= 0 && i < text.size(); i += step) {
            const QChar c = text.at(i);
            if (c.isSpace()) {
                breaks += c == QLatin1Char('\n');
                continue;
            }
            return isNameChar(c) && (breaks == 0 || (breaks == 1 && isRunScript(c))) ? c : QChar();
        }
        return QChar();
    };
    const QChar continuation = neighbourLetter(end, 1);
    const QChar precedent = neighbourLetter(start - 1, -1);
    // "、", "和", "与", "及", "或", "や", "と", "・", and the commas.
    static const QString listMarks = QStringLiteral("、和与與及或やと・，,");
    auto goesOnAList = [&](int at) {
        return lastPlaceEnd >= 0 && at - lastPlaceEnd == 1 && listMarks.contains(text.at(at - 1));
    };
    // "杭州、上海等地": a city's name that ends its run before a list's mark and another city's.
    auto startsAListOfCities = [&](int runEnd) {
        if (runEnd + 1 >= text.size()
            || (text.at(runEnd) != QChar(0x3001) && text.at(runEnd) != QChar(0x30fb)))
            return false;
        for (int size = std::min(m_longestCityStem, int(text.size()) - runEnd - 1); size >= 2; --size) {
            const auto other = m_cityStems.constFind(text.mid(runEnd + 1, size));
            if (other != m_cityStems.cend() && !m_countries.contains(*other))
                return true;
        }
        return false;
    };
    // A news item's dateline: "本报宁波3月14日电", "新华社北京5月2日电".
    auto beforeADateline = [&](int nameEnd) {
        static const QRegularExpression dateline(QStringLiteral("^\\d{1,2}月\\d{1,2}日(?:电|讯)"));
        return dateline.match(text.midRef(nameEnd, 12)).hasMatch();
    };
    int countryEnd = -1;
    for (int at = start; at + 2 <= end; ++at) {
        // A smaller town between its prefecture or province and "city": "新潟県燕市", "江苏省昆山市".
        if (!m_addressTownStems.isEmpty() && afterARegion(text, start, at)) {
            int size = 1;
            while (size <= 4 && at + size < end
                && !(text.at(at + size) == QChar(0x5e02)
                    && m_addressTownStems.contains(text.mid(at, size)))) // 市
                ++size;
            if (size <= 4 && at + size < end) {
                const QString place = m_addressTownStems.value(text.mid(at, size));
                if (!places.contains(place))
                    places.append(place);
                lastPlaceEnd = at + size;
                at += size;
                continue;
            }
        }
        int matched = 0;
        const int longest = m_runNameStarts.contains(text.at(at)) ? m_longestCityStem : 0;
        for (int size = std::min(longest, end - at); size >= 2; --size) {
            const auto found = m_cityStems.constFind(text.mid(at, size));
            if (found == m_cityStems.cend())
                continue;
            const QStringRef after = text.midRef(at + size, end - at - size);
            const bool country = m_countries.contains(*found);
            // "京都府立", "大阪市立": run by the prefecture or city, an institution's name.
            const bool named
                = (after.isEmpty() && at == start && text.at(at).script() == QChar::Script_Hangul && !country)
                || std::any_of(cityEndings().begin(), cityEndings().end() - provinceEndings(),
                    [&](const QString& ending) {
                        return after.startsWith(ending)
                            && !after.mid(int(ending.size())).startsWith(QChar(0x7acb)); // 立
                    })
                || (at > start && prepositions.contains(text.at(at - 1)))
                || std::any_of(particles.begin(), particles.end(),
                    [&](const QString& particle) {
                        // "できる", "can", is no particle: "パースできる" parses, "バインドできる" binds.
                        return after.startsWith(particle)
                            && !(particle == QStringLiteral("で")
                                && after.mid(1).startsWith(QChar(0x304d))); // き
                    })
                || goesOnAList(at) || (!country && (at == countryEnd || afterARegion(text, start, at)))
                || (!country
                    && (after.startsWith(QStringLiteral("等地"))
                        || after.startsWith(QStringLiteral("等城市"))))
                || (!country && after.isEmpty() && startsAListOfCities(end))
                || (!country && beforeADateline(at + size))
                || (country && at == start && after.isEmpty() && text.at(at).script() != QChar::Script_Hangul
                    && aloneInItsPart(text, start, end));
            if (!named || insideALongerWord(text, start, at, at + size) || startsAFirmsName(after))
                continue;
            if (!places.contains(*found))
                places.append(*found);
            matched = size;
            lastPlaceEnd = at + size;
            countryEnd = country ? at + size : -1;
            break;
        }
        if (matched == 0) {
            matched = runCountryAt(text, at, start, end, { precedent, continuation }, places);
            if (matched > 0) {
                lastPlaceEnd = at + matched;
                countryEnd = at + matched;
            }
        }
        at += std::max(matched, 1) - 1;
    }
}

bool Gazetteer::afterARegion(const QString& text, int runStart, int at) const
{
    static const QString endings = QStringLiteral("省県县府都道");
    const int nameEnd = at > runStart && endings.contains(text.at(at - 1)) ? at - 1 : at;
    for (int size = 2; size <= 4 && nameEnd - size >= runStart; ++size) {
        if (m_regionStems.contains(text.mid(nameEnd - size, size)))
            return true;
    }
    return false;
}

void Gazetteer::addRegionStems()
{
    static const QStringList endings = placeWordList(QStringLiteral("region-endings"));
    // The catalogues write other countries' regions in kana or Latin letters: those in Han are
    // China's, Taiwan's and Japan's (and a few of Korea's).
    for (const QString& catalogue :
        { QStringLiteral("zh_CN"), QStringLiteral("zh_TW"), QStringLiteral("ja") }) {
        const QHash<QString, QString> names = isocodes::translations(QStringLiteral("iso_3166-2"), catalogue);
        for (QString name : names) {
            if (name.isEmpty() || name.at(0).script() != QChar::Script_Han)
                continue;
            for (const QString& ending : endings) {
                if (name.endsWith(ending) && name.size() - ending.size() >= 2) {
                    name.chop(int(ending.size()));
                    break;
                }
            }
            if (name.size() >= 2 && name.size() <= 4)
                m_regionStems.insert(name);
        }
    }
}

const Gazetteer::Entry* Gazetteer::oneWordEntry(const QString& name, const QString& language) const
{
    const auto found = m_byFirstWord.constFind(name);
    if (found == m_byFirstWord.constEnd())
        return nullptr;
    for (const Entry& entry : *found) {
        if (entry.words.size() == 1
            && (entry.languages.isEmpty() || entry.languages.contains(language)
                || entry.languages.contains(QLatin1String("eng"))))
            return &entry;
    }
    return nullptr;
}

const Gazetteer::Entry* Gazetteer::declinedEntry(
    const QString& word, const QString& language, bool* spatial) const
{
    // Languages that say "in", "from" and "to" by a case ending, and their endings that do not.
    static const QHash<QString, QStringList> spatialCases = declensionTable(QStringLiteral("spatial"));
    // The endings of a name's nominative that its cases replace ("Kauno" of "Kaunas").
    static const QHash<QString, QStringList> nominatives
        = declensionTable(QStringLiteral("nominative-endings"));
    const auto cases = spatialCases.constFind(language);
    *spatial = false;
    // Hebrew and Arabic write "in", "to" and "from" glued to the name ("בירושלים", "לחיפה",
    // "بدبي"): a place after one of them is meant as one.
    const QString glued = gluedPrepositionsOf(language);
    if (!glued.isEmpty()) {
        QString rest = word;
        // "and" glued before: "وبيروت" (and Beirut), the next of a list, which counts after a place;
        // "وبدبي" (and in Dubai).
        if (rest.size() > 4 && rest.at(0) == gluedAndOf(language)) {
            if (const Entry* entry = oneWordEntry(rest.mid(1), language))
                return entry;
            rest = rest.mid(1);
        }
        // Not before three letters: "מקום" ("a place") is no "from Qom".
        if (rest.size() <= 4 || !glued.contains(rest.at(0)))
            return nullptr;
        *spatial = true;
        // Hebrew doubles a name's first "ו" after a prefix ("בוורשה", in Warsaw): "מורשה" is
        // "authorised", no "from Warsaw".
        static const QChar vav(0x05d5);
        if (language == QLatin1String("heb") && rest.at(1) == vav) {
            if (rest.at(2) != vav)
                return nullptr;
            const Entry* entry = oneWordEntry(rest.mid(1), language);
            return entry ? entry : oneWordEntry(rest.mid(2), language);
        }
        return oneWordEntry(rest.mid(1), language);
    }
    // Turkish writes a name's endings after an apostrophe ("Ankara'da", "İzmir'den"); English its
    // possessive ("London's").
    const int apostrophe = int(std::max(word.indexOf(QLatin1Char('\'')), word.indexOf(QChar(0x2019))));
    if (apostrophe > 0) {
        const QString ending = word.mid(apostrophe + 1);
        if (language != QLatin1String("tur") && ending != QLatin1String("s"))
            return nullptr;
        *spatial = cases != spatialCases.cend() && ending != QLatin1String("s");
        return oneWordEntry(word.left(apostrophe), language);
    }
    // Greek drops a masculine name's final "ς" in the accusative and genitive ("στον Πειραιά").
    if (language == QLatin1String("ell") && word.size() >= minDeclinedStem)
        return oneWordEntry(word + QChar(0x03c2), language);
    // Polish names of countries in the plural ("Niemcy", "Węgry", "Włochy"): the genitive drops
    // the ending and puts "ie" before the last consonant ("do Niemiec", "z Węgier"), the locative
    // softens that consonant before "-ech" ("w Niemczech", "na Węgrzech", "we Włoszech").
    if (language == QLatin1String("pol") && word.size() >= minDeclinedStem + 2) {
        QStringList plurals;
        if (word.endsWith(QLatin1String("iec")) || word.endsWith(QLatin1String("ier")))
            plurals.append(word.chopped(3) + word.right(1) + QLatin1Char('y'));
        static const QList<QPair<QString, QString>> softened { { "cz", "c" }, { "rz", "r" }, { "sz", "ch" } };
        for (const auto& [soft, hard] : softened) {
            if (word.endsWith(soft + QLatin1String("ech")))
                plurals.append(word.chopped(int(soft.size()) + 3) + hard + QLatin1Char('y'));
        }
        for (const QString& plural : qAsConst(plurals)) {
            if (const Entry* entry = oneWordEntry(plural, language))
                return entry;
        }
    }
    // Czech and Slovak towns named in the plural drop their ending in the genitive: "z Klatov"
    // (Klatovy), "z Pardubic" (Pardubice).
    if ((language == QLatin1String("ces") || language == QLatin1String("slk"))
        && word.size() >= minDeclinedStem) {
        for (const QChar ending : { QLatin1Char('y'), QLatin1Char('e') }) {
            if (const Entry* entry = oneWordEntry(word + ending, language))
                return entry;
        }
    }
    const QStringList endings = caseEndings().value(language);
    for (const QString& ending : endings) {
        if (!word.endsWith(ending) || word.size() - ending.size() < minDeclinedStem)
            continue;
        const QString stem = word.chopped(int(ending.size()));
        for (const QString& base : QStringList { stem } + alternatedStems(stem, language)) {
            for (const QString& vowel :
                QStringList { QString() } + droppedVowels() + nominatives.value(language)) {
                if (const Entry* entry = oneWordEntry(base + vowel, language)) {
                    // Finnish lengthens a name's last vowel before "n" to say "into" ("Vaasaan"):
                    // the vowel that the ending seemed to drop is the name's own before the genitive
                    // "n" ("Savonlinnan", of Savonlinna).
                    const bool genitive = language == QLatin1String("fin") && !vowel.isEmpty()
                        && ending.size() == 2 && ending.startsWith(vowel)
                        && ending.endsWith(QLatin1Char('n'));
                    *spatial = cases != spatialCases.cend() && !genitive && !cases->contains(ending);
                    return entry;
                }
            }
        }
    }
    return nullptr;
}

namespace {

// Whether a word is a case of a name's word ("Новгороде" of "Новгород", "Górze" of "Góra").
bool declinedFrom(const QString& word, const QString& name, const QString& language)
{
    for (const QString& ending : caseEndings().value(language)) {
        if (!word.endsWith(ending) || word.size() - ending.size() < 2)
            continue;
        const QString stem = word.chopped(int(ending.size()));
        for (const QString& base : QStringList { stem } + alternatedStems(stem, language)) {
            if (name.startsWith(base)
                && (name.size() == base.size()
                    || (name.size() == base.size() + 1 && droppedVowels().contains(name.right(1)))))
                return true;
        }
    }
    return false;
}

} // namespace

// Russian, Ukrainian and Polish decline both words of a name made of an adjective and a noun
// ("в Нижнем Новгороде", "из Великого Новгорода", "w Zielonej Górze", "z Nowego Sącza"): the
// adjective by its own endings, the noun as a one-word name.
const Gazetteer::Entry* Gazetteer::declinedPairEntry(
    const QString& first, const QString& second, const QString& language) const
{
    // An oblique adjective ending and the nominative endings it may come from, longest first.
    static const QHash<QString, QList<QPair<QString, QStringList>>> adjectiveEndings {
        { "rus",
            { { "ого", { "ий", "ый", "ой" } }, { "его", { "ий" } }, { "ому", { "ий", "ый", "ой" } },
                { "ему", { "ий" } }, { "ыми", { "ые" } }, { "ими", { "ие" } }, { "ом", { "ий", "ый", "ой" } },
                { "ем", { "ий" } }, { "ым", { "ый" } }, { "им", { "ий" } }, { "ых", { "ые" } },
                { "их", { "ие" } }, { "ой", { "ая" } }, { "ую", { "ая" } }, { "ей", { "яя" } } } },
        { "ukr",
            { { "ого", { "ий" } }, { "ому", { "ий" } }, { "ім", { "ий" } }, { "им", { "ий" } },
                { "ої", { "а" } }, { "ій", { "а" } }, { "ою", { "а" } }, { "у", { "а" } } } },
        { "pol",
            { { "ego", { "y", "i" } }, { "emu", { "y", "i" } }, { "ych", { "e" } }, { "ich", { "ie" } },
                { "ej", { "a" } }, { "ym", { "y" } }, { "im", { "i" } }, { "ą", { "a" } } } },
    };
    const auto endings = adjectiveEndings.constFind(language);
    if (endings == adjectiveEndings.cend())
        return nullptr;
    for (const auto& [ending, nominatives] : *endings) {
        if (!first.endsWith(ending) || first.size() - ending.size() < 3)
            continue;
        for (const QString& nominative : nominatives) {
            const auto found = m_byFirstWord.constFind(first.chopped(int(ending.size())) + nominative);
            if (found == m_byFirstWord.constEnd())
                continue;
            for (const Entry& entry : *found) {
                if (entry.words.size() != 2
                    || !(entry.languages.isEmpty() || entry.languages.contains(language)
                        || entry.languages.contains(QLatin1String("eng"))))
                    continue;
                if (second == entry.words.at(1) || declinedFrom(second, entry.words.at(1), language))
                    return &entry;
            }
        }
    }
    return nullptr;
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
