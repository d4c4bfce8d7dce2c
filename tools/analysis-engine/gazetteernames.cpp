// The gazetteer's rules for where a place's name is another's: a person's, a street's, an
// institution's, a club's or a language's.
#include "gazetteer.h"
#include "gazetteerparts.h"
#include "ruledata.h"
#include "textindex.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <unicode/locid.h>
#include <zlib.h>

namespace vaj::dizez {

using namespace places;

namespace places {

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

} // namespace places

namespace {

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

} // namespace

namespace places {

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

} // namespace places

namespace {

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

} // namespace

namespace places {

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

} // namespace places

namespace {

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

} // namespace

namespace places {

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

} // namespace places

namespace {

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

} // namespace

namespace places {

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

} // namespace places

namespace {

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

} // namespace

namespace places {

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

} // namespace places

namespace {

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

} // namespace

namespace places {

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

} // namespace places

} // namespace vaj::dizez
