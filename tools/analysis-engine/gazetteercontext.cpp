// The gazetteer's rules for where a name stands as a place: after a preposition, in an address,
// a list after a comma, after a postcode or on a letter's date line.
#include "gazetteer.h"
#include "gazetteerparts.h"
#include "textindex.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace vaj::dizez {

using namespace places;

namespace places {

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

} // namespace places

namespace {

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

} // namespace

namespace places {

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
    return matchIn(line, text.midRef(lineStart, words.at(first).start - lineStart)).hasMatch();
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
    return matchIn(postcode, text.midRef(lineStart, words.at(first).start - lineStart)).hasMatch()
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

} // namespace places

namespace {

// The name's first word follows a capitalised word one space before it ("North Adelaide SA
// 5006" is a suburb's name, "Mr Leeds SW1A 1AA" a person).
bool afterACapitalisedWord(const QString& text, const QVector<Word>& words, int first)
{
    return first > 0
        && text.midRef(words.at(first - 1).end, words.at(first).start - words.at(first - 1).end)
        == QLatin1String(" ")
        && text.at(words.at(first - 1).start).isUpper();
}

} // namespace

namespace places {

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

// Whether a word at a position is the first of its line or of a sentence.
bool startsASentence(const QString& text, int position)
{
    int i = position - 1;
    while (i >= 0 && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        --i;
    return i < 0 || QStringLiteral("\n\r.!?:;\"(>«„“").contains(text.at(i));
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

} // namespace places

} // namespace vaj::dizez
