// The places named in a text: names looked up word by word and weighed by what stands around them.
#include "gazetteer.h"
#include "gazetteerparts.h"
#include "ruledata.h"
#include "textindex.h"

#include <QLocale>
#include <QSet>
#include <algorithm>
#include <optional>

namespace vaj::dizez {

using namespace places;

namespace {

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
            // A line of more than three words is none, however long: a text of one line is not split whole.
            const QStringRef trimmed = line.trimmed();
            int blanks = 0;
            for (int i = 0; i < trimmed.size() && blanks < 3; ++i)
                blanks += trimmed.at(i) == QLatin1Char(' ');
            if (blanks >= 3)
                return 0;
            const QVector<QStringRef> parts = trimmed.split(QLatin1Char(' '));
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

} // namespace

namespace places {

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

// Feasts that the time zones of two islands are named after in some languages ("Navidad",
// "Pasqua"): the words name the feast; the islands' full names ("Isla de Navidad") stay places.
const QSet<QString>& feastNames()
{
    static const QSet<QString> names = ruleSetOf(placeData().values(QStringLiteral("feasts")));
    return names;
}

} // namespace places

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

} // namespace vaj::dizez
