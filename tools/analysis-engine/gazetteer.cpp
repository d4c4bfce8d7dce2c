#include "gazetteer.h"

#include "isocodes.h"

#include <QFile>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
// GLib's headers name a member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <geonames/geonames.h>
#pragma pop_macro("signals")
#include <memory>
#include <optional>
#include <unicode/locid.h>
#include <unicode/strenum.h>
#include <unicode/timezone.h>
#include <unicode/tznames.h>
#include <zlib.h>

namespace vaj::dizez {

namespace {

// The languages whose names of places the engine knows; the first names each place.
const QStringList& placeLanguages()
{
    static const QStringList list { "de", "en", "fr", "es", "it", "pt", "nl", "sv", "da", "nb", "nn", "fi",
        "is", "pl", "cs", "sk", "sl", "hr", "sr", "bs", "hu", "ro", "bg", "mk", "ru", "uk", "be", "el", "tr",
        "sq", "et", "lv", "lt", "mt", "ga", "cy", "ca", "eu", "gl", "lb" };
    return list;
}

// Languages of other scripts whose names of countries and of the larger cities the engine knows
// too, but not their long lists of towns: those cost the engine's start more than they find, and
// these scripts glue prepositions to a town's name.
const QStringList& namesOnlyLanguages()
{
    static const QStringList list { "he", "ar", "hi" };
    return list;
}

// Names that are also a given name, a surname, a club or a word ("Milan", "Jack London", "Paris
// Hilton", "Lisa Bonn", "Georgia", "Chad"), and every name of three letters or fewer: a place
// only where the text says so. So is every name that is a given name of the list below.
const QSet<QString>& ambiguousNames()
{
    static const QSet<QString> names { "Milan", "London", "Paris", "Roma", "Bern", "Genf", "Bonn", "Sofia",
        "Georgia", "Jordan", "Chad", "Victoria", "Florence", "Regina", "Darwin", "Stanley", "Troy", "Lincoln",
        "Austin", "Phoenix", "Nancy", "Orlando", "Adelaide", "Hamilton", "Wellington", "Jersey", "Guernsey",
        "Turkey", "Niger", "Mali", "Guinea", "India", "Israel", "China", "Panama", "Lima", "Santiago",
        "Casey", "Davis", "Palmer", "Mawson", "Troll", "Vostok", "Macquarie", "Easter", "Wake", "Midway",
        "Norfolk", "Chatham", "Knox", "Center", "Oral", "Chita", "Nome", "Marengo", "Monticello", "Beulah",
        "Vincennes", "Currie", "Eucla", "Hobart", "Dawson", "Regina", "Thule", "Denver", "Boise", "Juneau",
        "Sitka", "Adak", "Tell City", "Petersburg", "Winamac", "Vevay", "Salem", "Cayenne", "Martinique",
        "Dominica", "Grenada", "Montserrat", "Aruba", "Curacao", "Bahia", "Recife", "Belem", "Manaus",
        "Fortaleza", "Maceio", "Galapagos", "Tahiti", "Fiji", "Samoa", "Tonga", "Palau", "Guam", "Apia",
        "Rarotonga", "Pitcairn", "Efate", "Noumea", "Niue", "Tarawa", "Majuro", "Kosrae", "Chuuk", "Pohnpei",
        "Funafuti", "Fakaofo", "Wallis", "Kanton", "Enderbury", "Kiritimati", "Saipan", "Johnston", "Cocos",
        "Christmas", "Chagos", "Mahe", "Reunion", "Mauritius", "Mayotte", "Comoro", "Kerguelen", "Maldives",
        "Madeira", "Azores", "Canary", "Ceuta", "Stanley", "St Helena", "South Georgia", "Bermuda", "Faroe",
        "Atikokan", "Moncton", "Halifax", "Glace Bay", "Goose Bay", "Whitehorse", "Yellowknife", "Inuvik",
        "Iqaluit", "Resolute", "Rankin Inlet", "Cambridge Bay", "Swift Current", "Creston", "Fort Nelson",
        "Metlakatla", "Yakutat", "Menominee", "New Salem", "Indianapolis", "Louisville", "Detroit",
        "Boa Vista", "Campo Grande", "Cuiaba", "Porto Velho", "Rio Branco", "Eirunepe", "Santarem",
        "Araguaina", "Noronha", "Danmarkshavn", "Scoresbysund", "Nuuk", "Pangnirtung", "Dumont d'Urville",
        "Syowa", "Rothera", "McMurdo", "Busingen", "Mariehamn", "Famagusta", "Gaza", "Hebron", "Aden",
        "Cairo", "Kairo", "Boston", "Sydney", "Washington", "Essen", "Porto", "Valencia", "Victoria" };
    return names;
}

// Large cities that are no time zone's place, with their names in the languages above where
// they differ: written for this engine.
const QList<QStringList>& ownCities()
{
    static const QList<QStringList> list {
        { "Hamburg" },
        { "München", "Munich", "Monaco di Baviera", "Múnich", "Mnichov", "Monachium", "Мюнхен" },
        { "Köln", "Cologne", "Colonia", "Keulen", "Kolín nad Rýnem", "Kolonia", "Кёльн" },
        { "Frankfurt am Main", "Frankfurt", "Francfort", "Fráncfort", "Francoforte" },
        { "Stuttgart" },
        { "Düsseldorf" },
        { "Leipzig", "Lipsia", "Lipsko", "Lipsk" },
        { "Dresden", "Dresde", "Drážďany", "Drezno" },
        { "Hannover", "Hanover", "Hanovre" },
        { "Nürnberg", "Nuremberg", "Nuremberga", "Norimberga", "Núremberg", "Norimberk" },
        { "Bremen", "Brême" },
        { "Bonn" },
        { "Essen" },
        { "Dortmund" },
        { "Mannheim" },
        { "Karlsruhe" },
        { "Heidelberg" },
        { "Potsdam" },
        { "Aachen", "Aix-la-Chapelle", "Aquisgrana", "Akwizgran", "Cáchy" },
        { "Graz", "Štýrský Hradec" },
        { "Linz" },
        { "Salzburg", "Salzbourg", "Salisburgo", "Salzburgo" },
        { "Innsbruck" },
        { "Basel", "Bâle", "Basilea", "Bazylea" },
        { "Bern", "Berne", "Berna" },
        { "Genf", "Geneva", "Genève", "Ginevra", "Ginebra", "Genebra", "Genewa", "Ženeva", "Женева" },
        { "Lausanne", "Losanna" },
        { "Durrës", "Durres", "Durazzo" },
        { "Prishtina", "Pristina", "Priština", "Prishtinë" },
        { "Mailand", "Milan", "Milano", "Milán", "Milão", "Mediolan", "Милан" },
        { "Neapel", "Naples", "Napoli", "Nápoles", "Neapol" },
        { "Turin", "Torino", "Turín", "Turyn" },
        { "Florenz", "Florence", "Firenze", "Florencia", "Florença", "Florencja" },
        { "Venedig", "Venice", "Venise", "Venezia", "Venecia", "Veneza", "Wenecja", "Benátky" },
        { "Barcelona", "Barcelone", "Barcellona" },
        { "Sevilla", "Seville", "Séville", "Siviglia", "Sevilha" },
        { "Valencia", "Valence", "Valência" },
        { "Porto", "Oporto" },
        { "Lyon", "Lione" },
        { "Marseille", "Marseilles", "Marsiglia", "Marsella", "Marselha" },
        { "Antwerpen", "Antwerp", "Anvers", "Anversa", "Amberes" },
        { "Rotterdam" },
        { "Göteborg", "Gothenburg" },
        { "Krakau", "Kraków", "Krakow", "Cracovie", "Cracovia" },
        { "Sankt Petersburg", "Saint Petersburg", "St. Petersburg", "Saint-Pétersbourg", "San Pietroburgo",
            "San Petersburgo", "Санкт-Петербург" },
        { "Manchester" },
        { "Birmingham" },
        { "Glasgow" },
        { "Edinburgh", "Édimbourg", "Edimburgo" },
        { "San Francisco" },
        { "Washington" },
        { "Boston" },
        { "Toronto" },
        { "Montreal", "Montréal" },
        { "Sydney" },
        { "Melbourne" },
        { "Peking", "Beijing", "Pékin", "Pechino", "Pekín", "Pequim", "Pekin" },
        { "Mumbai", "Bombay" },
        { "Istanbul", "İstanbul", "Estambul", "Istambul", "Stambuł" },
    };
    return list;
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
    static const QStringList endings { "特別市", "広域市", "特别市", "특별시", "광역시", "市", "都", "시",
        "府", "県", "省" };
    return endings;
}

// The last of those name a prefecture or a province, which shares its name with its capital
// ("広島県", "吉林省"): not the city.
constexpr int provinceEndings = 3;

bool isNameChar(QChar c)
{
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
    const int size = int(text.size());
    int i = 0;
    while (i < size) {
        if (!isNameChar(text.at(i))) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < size
            && (isNameChar(text.at(i))
                || ((text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('\'')
                        || text.at(i) == QChar(0x2019))
                    && i + 1 < size && isNameChar(text.at(i + 1)))))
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
    static const QSet<QString> titles { "Mr", "Mrs", "Ms", "Dr", "Prof", "Herr", "Herrn", "Frau", "Familie",
        "Fam", "Sir", "Lady", "Lord", "Saint", "St", "Sankt", "San", "Santa", "Monsieur", "Madame", "Mme",
        "Mlle", "Signor", "Signora", "Sig", "Señor", "Señora", "Sr", "Sra", "Srta", "Don", "Doña", "Dhr",
        "Mevr", "Pan", "Pani", "Fru" };
    const bool dotted = previous.end < text.size() && text.at(previous.end) == QLatin1Char('.');
    const bool initial = word.size() == 1 && word.at(0).isUpper() && dotted;
    return (initial || titles.contains(word)) && previous.end + (dotted ? 1 : 0) < words.at(index).start
        && onlySpaceBetween(text, previous.end + (dotted ? 1 : 0), words.at(index).start);
}

// Words after which a name stands as a place: prepositions of place in the languages above. Not
// "of", which ties a name to any noun ("a curve of Montgomery type", "a lot of Ada tasks").
const QSet<QString>& placePrepositions()
{
    static const QSet<QString> words { "in", "at", "from", "to", "near", "into", "nach", "aus", "bei", "von",
        "zu", "um", "ab", "en", "à", "a", "de", "du", "des", "près", "vers", "da", "di", "in", "per", "verso",
        "em", "no", "na", "do", "desde", "hacia", "para", "w", "we", "z", "ze", "do", "v", "ve", "i", "från",
        "till", "på", "ved", "til", "fra", "op", "uit", "naar", "te", "bij", "в", "у", "из", "із", "во",
        "под", "до", "з", "στο", "στη", "στην", "στον", "στα", "στους", "στις", "από", "σε", "για", "προς",
        "u", "iz", "ka", "kohti", "في", "من", "إلى", "الى" };
    return words;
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

// A preposition of one language that is an article in the text's: English "a" ("a Montgomery
// ladder"; also where the language is unknown), Danish, Swedish and Norwegian "en".
bool isArticle(const QString& word, const QString& language)
{
    static const QStringList nordic { "dan", "swe", "nob", "nno", "nor" };
    if (word == QLatin1String("a"))
        return language.isEmpty() || language == QLatin1String("eng") || language == QLatin1String("und");
    return word == QLatin1String("en") && nordic.contains(language);
}

bool lineHasANumber(const QString& text, int position)
{
    const int lineStart = position == 0 ? 0 : int(text.lastIndexOf(QLatin1Char('\n'), position - 1)) + 1;
    const QStringRef line = text.midRef(lineStart, position - lineStart);
    return std::any_of(line.begin(), line.end(), [](QChar c) { return c.isDigit(); });
}
bool splitPostcodeBefore(const QString& text, const QVector<Word>& words, int first);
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
    const int lineStart = start == 0 ? 0 : int(text.lastIndexOf(QLatin1Char('\n'), start - 1)) + 1;
    const int lineEnd = text.indexOf(QLatin1Char('\n'), end);
    if (lineStart == 0 || !text.midRef(lineStart, start - lineStart).trimmed().isEmpty()
        || !text.midRef(end, (lineEnd < 0 ? text.size() : lineEnd) - end).trimmed().isEmpty())
        return false;
    const int previousStart
        = lineStart == 1 ? 0 : int(text.lastIndexOf(QLatin1Char('\n'), lineStart - 2)) + 1;
    const QString street = text.mid(previousStart, lineStart - 1 - previousStart).trimmed();
    static const QRegularExpression streetLine(
        QStringLiteral("^\\p{Lu}[\\p{L}\\p{M}.'’ -]{2,40}[ ,]+\\d{1,4}(?:\\s?[a-zA-Z]|/\\d{1,4})?$"),
        QRegularExpression::UseUnicodePropertiesOption);
    return streetLine.match(street).hasMatch();
}

const QSet<QString>& givenNames();

// The words of a table's heading that say its column holds places (or addresses).
bool headsAColumnOfPlaces(const QString& heading)
{
    static const QStringList words { "city", "town", "place", "location", "country", "address", "ville",
        "lieu", "pays", "adresse", "stadt", "ort", "land", "anschrift", "ciudad", "lugar", "país",
        "dirección", "città", "luogo", "paese", "indirizzo", "cidade", "local", "endereço", "stad", "plaats",
        "adres", "miasto", "město", "adresa", "kaupunki", "osoite", "város", "cím", "oraș", "adresă", "город",
        "адрес", "місто", "адреса", "πόλη", "διεύθυνση", "şehir", "sted", "by", "miejscowość", "obec",
        "sídlo", "sede", "siège", "sitz" };
    const QString lower = heading.toLower();
    for (const Word& word : wordsOf(lower)) {
        if (words.contains(lower.mid(word.start, word.end - word.start)))
            return true;
    }
    return false;
}

// For a cell of a table, whether its column's heading says it holds places ("Codename" over
// "Lucca", "Siena" does not); empty outside a table. A table is lines with two or more of a field
// separator, as many on each.
// The headings found, by a row's line start and separator (as line * 4 + separator): rows of one
// table find theirs through the row above.
using TableHeadings = QHash<qint64, int>;

std::optional<bool> inAColumnOfPlaces(const QString& text, int position, TableHeadings& headings)
{
    auto lineAt = [&](int at) {
        const int from = at == 0 ? 0 : int(text.lastIndexOf(QLatin1Char('\n'), at - 1)) + 1;
        const int to = text.indexOf(QLatin1Char('\n'), at);
        return text.midRef(from, (to < 0 ? text.size() : to) - from);
    };
    const QStringRef line = lineAt(position);
    const int lineStart = int(line.position());
    static const QString separators = QStringLiteral(",;\t");
    for (int k = 0; k < separators.size(); ++k) {
        const QChar separator = separators.at(k);
        const int count = int(line.count(separator));
        if (count < 2)
            continue;
        // The table's first line, its heading: words without digits; two rows or more under it.
        QStringRef heading = line;
        int above = 0;
        while (heading.position() >= 1 && lineAt(int(heading.position()) - 1).count(separator) == count) {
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
        if (above < 1 || above + int(rowBelow) < 2
            || std::any_of(heading.begin(), heading.end(), [](QChar c) { return c.isDigit(); }))
            continue;
        const int column = int(text.midRef(lineStart, position - lineStart).count(separator));
        return headsAColumnOfPlaces(heading.toString().section(separator, column, column));
    }
    return std::nullopt;
}

// A comma before a name is an address's ("Harbour Road, London") or a list's of places ("in Oslo,
// Bergen"): in a table, only in a column of places; not that of a list of other names ("so far Lucca, Siena",
// "Anna, Sofia") whose item before is a place's name not taken for one, or a given name.
template <class NamesAPlace>
bool commaGivesContext(const QString& text, const QVector<Word>& words, int first, int lastPlaceWord,
    NamesAPlace namesAPlace, TableHeadings& headings)
{
    if (first == 0 || first - 1 == lastPlaceWord)
        return true;
    if (const std::optional<bool> places = inAColumnOfPlaces(text, words.at(first).start, headings))
        return *places;
    const QString before = neighbour(text, words, first - 1);
    return !namesAPlace(before) && !givenNames().contains(before);
}

template <class CommaCounts>
bool placeContext(const QString& text, const QVector<Word>& words, int first, int last,
    const QString& language, CommaCounts commaCounts)
{
    const int start = words.at(first).start;
    if (last + 1 < words.size() && onlySpaceBetween(text, words.at(last).end, words.at(last + 1).start)
        && !text.midRef(words.at(last).end, words.at(last + 1).start - words.at(last).end)
                .contains(QLatin1Char('\n'))
        && text.at(words.at(last + 1).start).isUpper())
        return false;
    if (placeOfALettersDate(text, words, first, last))
        return true;
    if (first == 0)
        return false;
    const Word& previous = words.at(first - 1);
    const QString between = text.mid(previous.end, start - previous.end);
    // A name under a comma that ends a line is a letter's signature ("Hälsningar," / "Sofia"),
    // unless that line is an address's, with its number ("Harbour Road 4," / "London").
    if (isComma(between.trimmed()) && commaCounts()
        && (!between.contains(QLatin1Char('\n')) || lineHasANumber(text, previous.end)))
        return true;
    if (aloneUnderAStreetLine(text, words, first, last))
        return true;
    if (!onlySpaceBetween(text, previous.end, start) || between.contains(QLatin1Char('\n')))
        return false;
    const QString word = text.mid(previous.start, previous.end - previous.start);
    if (isPostcode(word) || splitPostcodeBefore(text, words, first))
        return true;
    // Greek puts the article between the preposition and the name ("από το Ηράκλειο").
    static const QSet<QString> greekArticles { "το", "τον", "την", "τη", "τα", "τους", "τις" };
    if (greekArticles.contains(word) && first >= 2 && onSameLine(text, words, first - 2, first - 1)
        && placePrepositions().contains(neighbour(text, words, first - 2).toLower()))
        return true;
    if (!placePrepositions().contains(word.toLower()) || isArticle(word, language))
        return false;
    // "João de Sousa", "Leonardo da Vinci": a particle of a surname after a given name.
    static const QSet<QString> particles { "de", "da", "di", "do", "du", "des", "von", "van", "del" };
    if (!particles.contains(word) || first < 2)
        return true;
    const Word& given = words.at(first - 2);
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

// A postcode written in two groups before the name ("546 23 Θεσσαλονίκη", "211 43 Malmö").
bool splitPostcodeBefore(const QString& text, const QVector<Word>& words, int first)
{
    if (first < 2)
        return false;
    const Word& second = words.at(first - 1);
    const Word& group = words.at(first - 2);
    const QStringRef last = text.midRef(second.start, second.end - second.start);
    const QStringRef start = text.midRef(group.start, group.end - group.start);
    return digitsOnly(last) && digitsOnly(start) && last.size() + start.size() >= 5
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
    const int lineStart = start == 0 ? 0 : int(text.lastIndexOf(QLatin1Char('\n'), start - 1)) + 1;
    if (!text.midRef(lineStart, start - lineStart).trimmed().isEmpty())
        return false;
    const int end = words.at(last).end;
    if (end >= text.size() || !isComma(QString(text.at(end))))
        return false;
    static const QRegularExpression date(QStringLiteral("^[,،][ \\t]*(?:\\p{L}{1,4}[ \\t]+)?\\d{1,4}[./ ]"),
        QRegularExpression::UseUnicodePropertiesOption);
    return date.match(text.midRef(end, 30)).hasMatch();
}

const QSet<QString>& calendarWords();

// The given names of Debian's miscfiles (GPL-2+), one a line: a place's name after one is a
// surname ("Daniel Berlin", "Oliver Salzburg"). Not those that are words before places too ("The
// Hague", "Old Trafford", "Santa Cruz", "in May"). Empty when the file is missing.
const QSet<QString>& givenNames()
{
    static const QSet<QString> names = [] {
        static const QSet<QString> words { "The", "Les", "Del", "Van", "Al", "Santa", "Old" };
        QSet<QString> set;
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

// "AC Milan", "MIPS Malta", "Inter Milan": a name after an acronym on the same line is a team's
// or a product's.
bool afterAcronym(const QString& text, const QVector<Word>& words, int index)
{
    if (index == 0)
        return false;
    const Word& previous = words.at(index - 1);
    return onlySpaceBetween(text, previous.end, words.at(index).start)
        && !text.midRef(previous.end, words.at(index).start - previous.end).contains(QLatin1Char('\n'))
        && isAcronymWord(text.mid(previous.start, previous.end - previous.start));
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

// "Via Milano", "Rue de Paris", "London Road", "Wiener Straße" is one word already: a street
// named after a place, not the place. The words that name streets and squares before or after
// the name, in the languages of the gazetteer.
bool namesAStreet(const QString& text, const QVector<Word>& words, int first, int last)
{
    // Lower case: streets are written "rue de Béthune" and "Rue de Paris".
    static const QSet<QString> before { "via", "viale", "piazza", "piazzale", "corso", "largo", "vicolo",
        "rue", "avenue", "boulevard", "bd", "place", "quai", "allée", "impasse", "calle", "avenida", "av",
        "paseo", "plaza", "carrer", "plaça", "rua", "praça", "travessa", "ulica", "ul", "ulice", "strada",
        "bulevardul", "calea", "str", "straße", "odos", "οδός", "λεωφόρος", "улица", "ул", "проспект", "пр",
        "вулиця", "вул", "булевард", "бул",
        // A town's quarter that shares a town's name ("barri de Sant Martí").
        "barri", "barrio", "bairro", "quartier" };
    static const QSet<QString> after { "street", "st", "road", "rd", "avenue", "ave", "lane", "boulevard",
        "square", "place", "way", "straße", "strasse", "str", "platz", "allee", "gasse", "weg", "ring",
        "damm", "ufer", "chaussee", "utca", "út", "tér", "katu", "tie", "gatan", "vägen", "gade", "vej",
        "straat", "laan", "plein", "cesta", "ulice", "caddesi", "sokak", "sokağı", "iela", "gatvė", "tänav" };
    // Joining words between a street's word and the name ("Rue de Paris", "Calle de Madrid").
    static const QSet<QString> joining { "de", "di", "del", "della", "du", "des", "da", "do", "dos", "la",
        "le", "von", "der" };
    int previous = first - 1;
    if (previous >= 1 && joining.contains(neighbour(text, words, previous))
        && onSameLine(text, words, previous, first))
        --previous;
    if (onSameLine(text, words, previous, previous + 1)
        && before.contains(neighbour(text, words, previous).toLower()))
        return true;
    return onSameLine(text, words, last, last + 1)
        && after.contains(neighbour(text, words, last + 1).toLower());
}

// "Universität Wien", "University of London", "Politecnico di Torino", "Real Madrid", "Hotel
// Berlin": the name of an institution, a club or a house that carries the place's name.
bool namesAnInstitution(const QString& text, const QVector<Word>& words, int first)
{
    static const QStringList starts { "Univers", "Universi", "Uniwersytet", "Univerzit", "Egyetem",
        "Yliopisto", "Universitet", "Universiteit", "Politecnico", "Polytechn", "Hochschule", "College",
        "Institut", "Instituto", "Istituto", "Akademi", "Academ", "Bank", "Banco", "Banca", "Hotel", "Hôtel",
        "Stadion", "Stadium", "Stade", "Estadio", "Real", "Inter", "Atlético", "Olympique", "Sporting",
        "Dynamo", "Dinamo", "Racing", "Club", "Klub", "Borussia", "Hertha", "Eintracht" };
    static const QSet<QString> joining { "of", "de", "di", "do", "da", "du", "der", "des" };
    int previous = first - 1;
    if (previous >= 1 && joining.contains(neighbour(text, words, previous))
        && onSameLine(text, words, previous, first))
        --previous;
    if (!onSameLine(text, words, previous, previous + 1))
        return false;
    const QString word = neighbour(text, words, previous);
    return std::any_of(
        starts.begin(), starts.end(), [&](const QString& start) { return word.startsWith(start); });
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
        || !closing.contains(text.at(to)) || (from == words.at(first).start && to == words.at(last).end))
        return false;
    for (const Word& word : wordsOf(text.mid(from, to - from))) {
        if (!text.at(from + word.start).isUpper() && !text.at(from + word.start).isDigit())
            return false;
    }
    return true;
}

// "aus Flensburg und Neumünster", "з Дніпра та Львова": a name joined by "and" to a place just
// found is a place too.
bool afterAPlaceAndConjunction(const QString& text, const QVector<Word>& words, int first, int lastPlaceWord)
{
    static const QSet<QString> conjunctions { "and", "und", "et", "y", "e", "i", "och", "og", "en", "és",
        "ja", "a", "ir", "un", "și", "ve", "oraz", "и", "і", "й", "та", "και", "oder", "or", "ou", "o", "lub",
        "или", "або" };
    return first >= 2 && lastPlaceWord == first - 2 && onSameLine(text, words, first - 2, first - 1)
        && onSameLine(text, words, first - 1, first)
        && conjunctions.contains(neighbour(text, words, first - 1));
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
        if (!place.isEmpty())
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

template <class Towns> void addLargeCities(Gazetteer& gazetteer, const Towns& towns)
{
    // Han, kana and Hangul spell other countries' towns by their sounds, and the short ones are
    // words ("나라", "country", is Nara's Korean name): only the towns of the countries that write
    // the script.
    static const QByteArrayList hanCountries { "CN", "TW", "HK", "MO", "JP" };
    static const QByteArrayList hangulCountries { "KR", "KP" };
    static const QStringList catalogues { "he", "ar", "hi", "ja", "ko", "zh_CN", "zh_TW" };
    for (const QString& catalogue : catalogues) {
        const QByteArrayList* countries = catalogue == QLatin1String("ko")                  ? &hangulCountries
            : catalogue == QLatin1String("ja") || catalogue.startsWith(QLatin1String("zh")) ? &hanCountries
                                                                                            : nullptr;
        const QHash<QString, QString> names = isocodes::translations(QStringLiteral("geonames"), catalogue);
        const QString language = isocodes::languageCode(catalogue.left(2));
        for (const auto& town : towns) {
            if (town.population < minLargeCityPopulation)
                continue;
            const QString name = names.value(town.id);
            if (countries && !countries->contains(town.country))
                continue;
            // Many are words too ("ساري", "valid", is Sari): a place only where the text says so.
            if (!name.isEmpty() && !isLatin(name))
                gazetteer.add(name, town.place, language, true);
        }
    }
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
    const int count = geonames_get_n_cities();
    towns.reserve(count);
    for (int i = 0; i < count; ++i) {
        GeonamesCity* city = geonames_get_city(i);
        if (!city)
            continue;
        const guint population = geonames_city_get_population(city);
        if (qstrncmp(geonames_city_get_timezone(city), "Europe/", 7) != 0
            && population < minTownPopulationAbroad) {
            geonames_city_free(city);
            continue;
        }
        // The record starts with the town's id and its English name.
        const gchar* id = nullptr;
        const gchar* name = nullptr;
        g_variant_get_child(city, 0, "&s", &id);
        g_variant_get_child(city, 1, "&s", &name);
        const QString key = QString::fromUtf8(id);
        const QString english = QString::fromUtf8(name);
        const QByteArray country(geonames_city_get_country_code(city));
        const QString germanName = german.value(key);
        const QString local = germanName.isEmpty() || germanName == english
            ? QString()
            : catalogues.value(countryLanguage(country.constData())).value(key, english);
        const QString place = townName(english, germanName, local);
        geonames_city_free(city);
        towns.append({ key, english, place, population, country });
    }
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
    }
    for (int k = 0; k < languageCodes.size(); ++k) {
        for (const auto& [town, name] : qAsConst(namesByLanguage.at(k)))
            gazetteer.add(name, towns.at(town).place, languageCodes.at(k), true);
    }
    addLargeCities(gazetteer, towns);
}

// The shortest line of running text (not an address's, a list's or a table's).
constexpr int minRunningLine = 50;

// In a language that writes only names capitalised, a place joined to another capitalised word
// on the same line is part of a longer name ("Paris Hilton", "Chicago Tribune", "Ian Jackson"):
// not after a preposition at a sentence's start ("In Paris"), nor next to another place
// ("Lisbon Portugal"), a postcode or an acronym ("London SW1").
template <class StartsAPlace>
bool partOfALongerName(const QString& text, const QVector<Word>& words, int first, int last,
    const QString& language, StartsAPlace startsAPlace)
{
    static const QStringList capitalisingNouns { "deu", "ltz", "und", "" };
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
        const int lineStart = int(text.lastIndexOf(QLatin1Char('\n'), end - 1)) + 1;
        return end - lineStart >= minRunningLine;
    };
    if (joined(last, last + 1) && titleCased(last + 1)
        && !startsAPlace(
            text.mid(words.at(last + 1).start, words.at(last + 1).end - words.at(last + 1).start)))
        return true;
    if (!(joined(first - 1, first) || joinedOverALongLine(first - 1, first)) || !titleCased(first - 1))
        return false;
    const Word& previous = words.at(first - 1);
    const QString word = text.mid(previous.start, previous.end - previous.start);
    if (placePrepositions().contains(word.toLower()) || startsAPlace(word))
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
const QHash<QString, QStringList>& caseEndings()
{
    static const QHash<QString, QStringList> endings = [] {
        QHash<QString, QStringList> map {
            { "pol", { "owi", "ach", "ie", "iu", "em", "u", "a", "ą", "ę", "y", "i", "e" } },
            { "ces", { "ách", "ích", "em", "ou", "ě", "e", "u", "a", "y", "i" } },
            { "slk", { "ách", "ích", "om", "ou", "e", "u", "a", "y", "i" } },
            { "slv", { "ima", "om", "em", "u", "a", "i", "e" } },
            { "hrv", { "ima", "om", "em", "u", "a", "i", "e" } },
            { "rus", { "ой", "ом", "ою", "ем", "е", "у", "а", "ы", "и" } },
            { "ukr", { "ой", "ом", "ою", "ем", "е", "у", "а", "и", "і" } },
            { "lit", { "uje", "oje", "as", "ai", "e", "o", "ą" } },
            { "lav", { "as", "ai", "es", "ā", "u", "ē" } },
            { "sqi", { "ës", "ën", "in", "it", "ë", "s", "n", "a" } },
            { "fin",
                { "seen", "ssa", "ssä", "sta", "stä", "lla", "llä", "lta", "ltä", "lle", "hin", "an", "en",
                    "in", "n" } },
            { "est", { "sse", "st", "lt", "le", "ga", "ni", "s", "l", "i" } },
            { "hun",
                { "ban", "ben", "ból", "ből", "ról", "ről", "hoz", "hez", "höz", "nál", "nél", "ba", "be",
                    "tól", "től", "on", "en", "ön", "ra", "re", "ig", "n" } },
        };
        map.insert(QStringLiteral("srp"), map.value(QStringLiteral("hrv")));
        map.insert(QStringLiteral("bos"), map.value(QStringLiteral("hrv")));
        map.insert(QStringLiteral("bel"), map.value(QStringLiteral("rus")));
        return map;
    }();
    return endings;
}

// The last letter that a declined name drops before its ending ("Kraków" → "Krakowie" keeps
// none, "Liepāja" → "Liepājas" none, "Tirana" → "Tiranës" drops the "a").
const QStringList& droppedVowels()
{
    static const QStringList vowels { "a", "e", "o", "ë", "ā", "ē", "ė", "i", "y", "а", "я", "о", "е", "ь",
        "й" };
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
    if (language == QLatin1String("ces")) {
        static const QList<QPair<QString, QString>> softened { { "z", "h" }, { "c", "k" }, { "ř", "r" },
            { "š", "ch" } };
        for (const auto& [soft, hard] : softened) {
            if (stem.endsWith(soft))
                return { stem.chopped(int(soft.size())) + hard };
        }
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
    // Polish softens "g" and "r" before the locative's "-e": "Praga" → "w Pradze".
    if (language == QLatin1String("pol")) {
        static const QList<QPair<QString, QString>> softened { { "dz", "g" }, { "rz", "r" } };
        for (const auto& [soft, hard] : softened) {
            if (stem.endsWith(soft))
                return { stem.chopped(int(soft.size())) + hard };
        }
    }
    return {};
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

} // namespace

void Gazetteer::add(const QString& spelling, const QString& place, const QString& language, bool ambiguous)
{
    if (ambiguous && calendarWords().contains(spelling))
        return;
    if (!spelling.isEmpty() && isRunScript(spelling.at(0))) {
        QString stem = spelling;
        stem.remove(QLatin1Char(' '));
        for (const QString& ending : cityEndings()) {
            if (stem.endsWith(ending) && stem.size() - ending.size() >= 2) {
                stem.chop(int(ending.size()));
                break;
            }
        }
        if (stem.size() >= 2 && !m_cityStems.contains(stem)) {
            m_cityStems.insert(stem, place);
            m_longestCityStem = std::max(m_longestCityStem, int(stem.size()));
        }
        return;
    }
    const QStringList words = splitName(spelling);
    // Only plain names: words of letters that start with a capital (or a script without case).
    if (words.isEmpty() || words.join(QLatin1Char(' ')) != spelling.simplified()
        || words.first().at(0).isLower() || words.first().at(0).isDigit())
        return;
    QVector<Entry>& entries = m_byFirstWord[words.first()];
    for (Entry& entry : entries) {
        if (entry.words != words)
            continue;
        // A town's English name outweighs one language's name for another town ("Hangzhou" is
        // Zhengzhou in one, "Jaipur" Jayapura in another): most languages write it as English does.
        if (entry.place != place && language == QLatin1String("eng") && !entry.languages.isEmpty()
            && !entry.languages.contains(language)) {
            entry.place = place;
            entry.languages = QStringList { language };
            entry.ambiguous = entry.ambiguous || ambiguous;
            return;
        }
        // The first place named so keeps the name; the name may belong to more languages.
        if (entry.place == place && !entry.languages.isEmpty()) {
            if (language.isEmpty())
                entry.languages.clear();
            else if (!entry.languages.contains(language))
                entry.languages.append(language);
        }
        return;
    }
    Entry entry { words, place,
        ambiguous || ambiguousNames().contains(spelling) || givenNames().contains(spelling)
            || (words.size() == 1 && spelling.size() <= 3),
        language.isEmpty() ? QStringList() : QStringList { language } };
    auto at = std::find_if(entries.begin(), entries.end(),
        [&](const Entry& other) { return other.words.size() < words.size(); });
    entries.insert(at, entry);
}

const Gazetteer& Gazetteer::installed()
{
    static const Gazetteer gazetteer = [] {
        Gazetteer built;
        // Countries: the short name where iso-codes gives a common one, and every translation.
        const QStringList languages = placeLanguages() + namesOnlyLanguages();
        QList<QHash<QString, QString>> catalogues;
        QStringList languageCodes;
        for (const QString& language : languages) {
            catalogues.append(isocodes::translations(QStringLiteral("iso_3166-1"), language));
            languageCodes.append(isocodes::languageCode(language));
        }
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
            for (const QString& name : english)
                built.add(name, place, QStringLiteral("eng"));
            // ICU's name of the country in each language is the short one that addresses use
            // ("Россия", "Russland"), where iso-codes translates the official one.
            const QByteArray code = country.value(QLatin1String("alpha_2")).toString().toLatin1();
            for (int i = 0; i < catalogues.size(); ++i) {
                for (const QString& name : english) {
                    const QString translated = catalogues.at(i).value(name);
                    if (!translated.isEmpty() && !translated.contains(QLatin1Char(',')))
                        built.add(translated, place, languageCodes.at(i));
                }
                icu::UnicodeString shortName;
                icu::Locale("", code.constData())
                    .getDisplayCountry(icu::Locale(languages.at(i).toLatin1().constData()), shortName);
                const QString spelled = QString::fromStdString(utf8(shortName));
                if (!spelled.isEmpty() && spelled != QLatin1String(code))
                    built.add(spelled, place, languageCodes.at(i));
            }
        }
        // Cities: the places of time zones that are known well enough to have names of their
        // own in other languages, and every European one.
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::StringEnumeration> zones(icu::TimeZone::createTimeZoneIDEnumeration(
            UCAL_ZONE_TYPE_CANONICAL_LOCATION, nullptr, nullptr, status));
        std::vector<std::unique_ptr<icu::TimeZoneNames>> names;
        for (const QString& language : languages) {
            UErrorCode localeStatus = U_ZERO_ERROR;
            names.emplace_back(icu::TimeZoneNames::createInstance(
                icu::Locale(language.toLatin1().constData()), localeStatus));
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
            for (const auto& spelling : spellings)
                built.add(spelling.first, spellings.first().first, spelling.second);
        }
        for (const QStringList& city : ownCities()) {
            for (const QString& spelling : city)
                built.add(spelling, city.first());
        }
        const QStringList townLanguageCodes = languageCodes.mid(0, int(placeLanguages().size()));
        addWeatherCities(built, townLanguageCodes);
        addGeonamesTowns(built, townLanguageCodes);
        return built;
    }();
    return gazetteer;
}

QStringList Gazetteer::placesIn(const QString& text, const QString& language) const
{
    const bool anyLanguage = language.isEmpty() || language == QLatin1String("und");
    QStringList places;
    const QVector<Word> words = wordsOf(text);
    // Words the text writes in lower case too: a town spelled so ("March", "Most") is that word.
    // Gathered on first need: most texts name no such town.
    QSet<QStringRef> lowerCaseWords;
    bool gathered = false;
    auto alsoAWord = [&](const Entry& entry) {
        if (!entry.ambiguous || entry.words.size() != 1)
            return false;
        if (!gathered) {
            for (const Word& word : words) {
                if (text.at(word.start).isLower())
                    lowerCaseWords.insert(text.midRef(word.start, word.end - word.start));
            }
            gathered = true;
        }
        const QString lower = entry.words.first().toLower();
        return lowerCaseWords.contains(QStringRef(&lower));
    };
    auto startsAPlace = [this](const QString& word) { return m_byFirstWord.contains(word); };
    auto namesAPlace = [this](const QString& word) { return !placeNamed(word).isEmpty(); };
    // The last word of the last place found, for a list of them ("in Oslo und Bergen").
    int lastPlaceWord = -2;
    TableHeadings headings;
    auto commaCounts = [&](int first) {
        return [&, first] {
            return commaGivesContext(text, words, first, lastPlaceWord, namesAPlace, headings);
        };
    };
    auto ofTheLanguage = [&](const Entry& entry) {
        return anyLanguage || entry.languages.isEmpty() || entry.languages.contains(QLatin1String("eng"))
            || entry.languages.contains(language);
    };
    for (int i = 0; i < words.size(); ++i) {
        const Word& word = words.at(i);
        if (text.at(word.start).isLower())
            continue;
        if (isRunScript(text.at(word.start)) && !m_cityStems.isEmpty()) {
            citiesInRun(text, word.start, word.end, places);
            continue;
        }
        auto found = m_byFirstWord.constFind(text.mid(word.start, word.end - word.start));
        // Another language's name may be this one's declined ("Wilna" is German, "z Wilna" Polish).
        if (found != m_byFirstWord.constEnd() && std::none_of(found->begin(), found->end(), ofTheLanguage))
            found = m_byFirstWord.constEnd();
        if (found == m_byFirstWord.constEnd()) {
            bool spatial = false;
            const Entry* declined
                = declinedEntry(text.mid(word.start, word.end - word.start), language, &spatial);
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
                    || placeContext(text, words, i, i, language, commaCounts(i)))
                && !alsoAWord(*declined) && !namesAStreet(text, words, i, i)
                && !namesAnInstitution(text, words, i)) {
                lastPlaceWord = i;
                places.append(declined->place);
            }
            continue;
        }
        for (const Entry& entry : found.value()) {
            const int last = i + int(entry.words.size()) - 1;
            if (last >= words.size())
                continue;
            bool same = true;
            for (int k = 1; k < entry.words.size() && same; ++k) {
                const Word& next = words.at(i + k);
                same = onlySpaceBetween(text, words.at(i + k - 1).end, next.start)
                    && text.midRef(next.start, next.end - next.start) == entry.words.at(k);
            }
            if (!same)
                continue;
            const QChar before = word.start > 0 ? text.at(word.start - 1) : QChar();
            const int end = words.at(last).end;
            const bool glued = gluedBefore(before) || gluedAfter(text, end);
            const bool english = entry.languages.isEmpty() || entry.languages.contains(QLatin1String("eng"));
            const bool ofLanguage = anyLanguage || english || entry.languages.contains(language);
            // In a text of no known language, another language's name joined to a capitalised
            // word is a person's ("Maurice Butler": Maurice is French for Mauritius), as in a
            // language that capitalises names only.
            const QString nameLanguage = anyLanguage && !english ? QStringLiteral("eng") : language;
            // Cheap tests first: most names of the long lists fail for want of a place's context.
            if (!glued && ofLanguage && places.contains(entry.place)) {
                lastPlaceWord = last;
                i = last;
                break;
            }
            if (!glued && ofLanguage && !afterInitialOrTitle(text, words, i)
                && !afterAGivenName(text, words, i) && !afterAcronym(text, words, i)
                && (!entry.ambiguous || afterAPlaceAndConjunction(text, words, i, lastPlaceWord)
                    || placeContext(text, words, i, last, language, commaCounts(i)))
                && !alsoAWord(entry) && !beforeAMailAddress(text, words.at(last).end)
                && !namesAStreet(text, words, i, last) && !namesAnInstitution(text, words, i)
                && !insideAQuotedName(text, words, i, last)
                && !partOfALongerName(text, words, i, last, nameLanguage, startsAPlace)
                && !(entry.ambiguous && givenNameBrokenOverLines(text, words, i, last, startsAPlace))) {
                lastPlaceWord = last;
                places.append(entry.place);
            }
            i = last;
            break;
        }
    }
    return places;
}

// A city's name in a run of letters is one where the run is that name alone in Hangul ("서울 본사";
// Japanese writes surnames apart that are cities' names too, "豊田　太郎"), where a
// "city" ending follows it ("上海市", not "京都府立高校" nor "広島県"), after a Chinese preposition of place
// ("在上海") or before a Japanese or Korean particle of place ("大阪で", "부산에서"). Not inside other words
// ("上海华明印刷").
void Gazetteer::citiesInRun(const QString& text, int start, int end, QStringList& places) const
{
    static const QString prepositions = QStringLiteral("在从從到于於至往赴");
    static const QStringList particles { "で", "へ", "から", "まで", "에서", "에", "으로", "로", "의", "은",
        "는", "을", "를", "과", "와", "까지", "부터" };
    for (int at = start; at + 2 <= end; ++at) {
        for (int size = std::min(m_longestCityStem, end - at); size >= 2; --size) {
            const auto found = m_cityStems.constFind(text.mid(at, size));
            if (found == m_cityStems.cend())
                continue;
            const QStringRef after = text.midRef(at + size, end - at - size);
            // "京都府立", "大阪市立": run by the prefecture or city, an institution's name.
            const bool named
                = (after.isEmpty() && at == start && text.at(at).script() == QChar::Script_Hangul)
                || std::any_of(cityEndings().begin(), cityEndings().end() - provinceEndings,
                    [&](const QString& ending) {
                        return after.startsWith(ending)
                            && !after.mid(int(ending.size())).startsWith(QChar(0x7acb)); // 立
                    })
                || (at > start && prepositions.contains(text.at(at - 1)))
                || std::any_of(particles.begin(), particles.end(),
                    [&](const QString& particle) { return after.startsWith(particle); });
            if (!named)
                continue;
            if (!places.contains(*found))
                places.append(*found);
            at += size - 1;
            break;
        }
    }
}

const Gazetteer::Entry* Gazetteer::oneWordEntry(const QString& name, const QString& language) const
{
    const auto found = m_byFirstWord.constFind(name);
    if (found == m_byFirstWord.constEnd())
        return nullptr;
    for (const Entry& entry : found.value()) {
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
    static const QHash<QString, QStringList> spatialCases { { "hun", {} }, { "fin", { "n" } },
        { "est", { "ga", "ni", "i" } }, { "tur", {} } };
    const auto cases = spatialCases.constFind(language);
    *spatial = false;
    // Hebrew and Arabic write "in", "to" and "from" glued to the name ("בירושלים", "לחיפה",
    // "بدبي"): a place after one of them is meant as one.
    static const QHash<QString, QString> gluedPrepositions { { "heb", QStringLiteral("בלמ") },
        { "ara", QStringLiteral("بل") } };
    const auto glued = gluedPrepositions.constFind(language);
    if (glued != gluedPrepositions.cend()) {
        // Not before three letters: "מקום" ("a place") is no "from Qom".
        if (word.size() <= 4 || !glued->contains(word.at(0)))
            return nullptr;
        *spatial = true;
        return oneWordEntry(word.mid(1), language);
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
    const QStringList endings = caseEndings().value(language);
    for (const QString& ending : endings) {
        if (!word.endsWith(ending) || word.size() - ending.size() < minDeclinedStem)
            continue;
        const QString stem = word.chopped(int(ending.size()));
        for (const QString& base : QStringList { stem } + alternatedStems(stem, language)) {
            for (const QString& vowel : QStringList { QString() } + droppedVowels()) {
                if (const Entry* entry = oneWordEntry(base + vowel, language)) {
                    *spatial = cases != spatialCases.cend() && !cases->contains(ending);
                    return entry;
                }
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
