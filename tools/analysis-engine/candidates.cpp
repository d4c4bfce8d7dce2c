// Company candidates: names that end in a legal form, cut to the name's own words.
#include "analysisrules.h"

namespace vaj::dizez {

namespace rules {

const QSet<QString>& wordsBeforeNames();
const QSet<QString>& typeKeywords();

} // namespace rules

using namespace rules;

namespace rules {

namespace {

// Words and endings of particular languages inside and around names.
const QString nameWordsFile = QStringLiteral("name-words.rules");

} // namespace

// Legal forms, longest first so that "GmbH & Co. KG" wins over "GmbH": the alternatives of
// data/legal-forms.rules.
const QString& legalForms()
{
    static const QString forms = ruleData(QStringLiteral("legal-forms.rules"))
                                     .values(QStringLiteral("forms"))
                                     .join(QLatin1Char('|'));
    return forms;
}

// The literal starts of the legal forms: each alternative up to its first optional or special
// character ("Ltd" of "Ltd\\.?"). Empty when one has none, so that every line is a candidate.
QStringList legalFormStarts()
{
    QStringList starts;
    for (const QString& form : legalForms().split(QLatin1Char('|'))) {
        QString start;
        for (int i = 0; i < form.size(); ++i) {
            const QChar c = form.at(i);
            if (c == QLatin1Char('\\') && i + 1 < form.size() && !form.at(i + 1).isLetterOrNumber()) {
                start += form.at(++i);
                continue;
            }
            if (QStringLiteral("\\.^$()[]{}*+?").contains(c)) {
                if (c == QLatin1Char('?') || c == QLatin1Char('*') || c == QLatin1Char('{'))
                    start.chop(1);
                break;
            }
            start += c;
        }
        if (start.isEmpty())
            return {};
        starts.append(start);
    }
    return starts;
}

// The lines that hold a legal form's start after a blank or a comma, as the legal-form pattern
// has it, [start, end) in order. A name with its form never spans lines, so the pattern needs
// to look at these only instead of trying every word of the text as a name's start.
QVector<QPair<int, int>> linesWithLegalForms(const QString& text, Qt::CaseSensitivity cs)
{
    // By their first letter, folded where case does not count.
    auto key = [cs](QChar c) { return cs == Qt::CaseSensitive ? c : c.toCaseFolded(); };
    struct Starts
    {
        QHash<QChar, QStringList> byFirstLetter;
        std::bitset<0x10000> firstLetters; // a quick look before the table's
    };
    static const auto startsByCase = [] {
        std::array<Starts, 2> starts;
        for (const QString& start : legalFormStarts()) {
            for (const Qt::CaseSensitivity sensitivity : { Qt::CaseInsensitive, Qt::CaseSensitive }) {
                const QChar first
                    = sensitivity == Qt::CaseSensitive ? start.at(0) : start.at(0).toCaseFolded();
                starts[sensitivity].byFirstLetter[first].append(start);
                starts[sensitivity].firstLetters.set(first.unicode());
            }
        }
        return starts;
    }();
    static const bool anyStart = legalFormStarts().isEmpty();
    const Starts& starts = startsByCase[cs];
    QVector<QPair<int, int>> lines;
    const QChar* chars = text.constData();
    int lineEnd = -1;
    for (int i = 0; i + 1 < text.size(); ++i) {
        const QChar gap = chars[i];
        // A line's start too: a paragraph's line may break before a name's form.
        // A hyphen only before the one form German joins to a word ("Verwaltungs-GmbH").
        if (i < lineEnd
            || (gap != QLatin1Char(' ') && gap != QLatin1Char('\t') && gap != QLatin1Char(',')
                && gap != QLatin1Char('\n')
                && !(gap == QLatin1Char('-') && QStringView(text).mid(i + 1, 4) == QLatin1String("GmbH"))))
            continue;
        if (!anyStart) {
            const QChar first = key(chars[i + 1]);
            if (!starts.firstLetters.test(first.unicode()))
                continue;
            // Set only for a letter the table holds.
            const auto bucket = starts.byFirstLetter.constFind(first);
            const QStringView rest = QStringView(text).mid(i + 1);
            if (std::none_of(bucket->begin(), bucket->end(),
                    [&](const QString& start) { return rest.startsWith(start, cs); }))
                continue;
        }
        const int lineStart = int(lastLineBreak(text, i)) + 1;
        lineEnd = int(nextLineBreak(text, i + 1));
        if (lineEnd < 0)
            lineEnd = int(text.size());
        lines.append({ lineStart, lineEnd });
    }
    return lines;
}

// The words a bank statement's, a card export's or a receipt's line writes for a payment's kind, or
// for what it pays, before the payee ("Efaktura Østlandet Strøm AS", "EFTPOS Commonwealth Bank"):
// never a name's first word, in capitals too ("ADDEBITO SDD Energia Astigiana S.p.A.").
const QSet<QString>& paymentKinds()
{
    static const QSet<QString> words = ruleWordSet(QStringLiteral("payment-kinds"));
    return words;
}

// Where the last character at or before at that is no blank or tab stands in the text; -1 when none.
int lastNonBlank(const QString& text, int at)
{
    while (at >= 0 && (text.at(at) == QLatin1Char(' ') || text.at(at) == QLatin1Char('\t')))
        --at;
    return at;
}

// A word in capitals as a sentence starts it ("PRLV" → "Prlv").
QString titleCase(const QString& word)
{
    return word.left(1) + word.mid(1).toLower();
}

// Whether the words at i are a payment's kind in two words ("Direct Debit", "CARD PAYMENT"): English
// writes it so, and each word alone may start a name ("Direct Line", "Card Factory").
bool paymentPhraseAt(const QStringList& words, int i)
{
    static const QSet<QString> phrases = ruleWordSet(QStringLiteral("payment-phrase-at.phrases"));
    return i + 1 < words.size()
        && phrases.contains(titleCase(words.at(i)) + QLatin1Char(' ') + titleCase(words.at(i + 1)));
}

// Words that stand before a name without being part of it.
const QSet<QString>& leadingWords()
{
    static const QSet<QString> words = QSet<QString>(wordsBeforeNames()).unite(paymentKinds());
    return words;
}

// A sentence's, a heading's or a letter's words before a name.
const QSet<QString>& wordsBeforeNames()
{
    static const QSet<QString> words = ruleWordSet(QStringLiteral("words-before-names"));
    return words;
}

// Prepositions that join no name's words: one inside a heading's capitalised words ends the words
// before the name ("Proudly Sponsored By Acme Inc.", "Hinweise Zur Muster GmbH").
const QSet<QString>& cuttingPrepositions()
{
    static const QSet<QString> words = ruleWordSet(QStringLiteral("cutting-prepositions"));
    return words;
}

// A role's noun that starts no firm's name, so that it stands before a name of one word too
// ("Tilaaja Kauppa Oy", "Kontoinhaber Schmidt GmbH"); "Partner Reisen GmbH" and "Carrier
// Corporation" are names.
bool namesOnlyARole(const QString& word)
{
    static const QSet<QString> namesakes = ruleWordSet(QStringLiteral("names-only-arole.namesakes"));
    return !namesakes.contains(word) && namesARole(word);
}

// Nouns of a party's role that stand before a name without being part of it ("Hauptsponsor
// Autohaus Krüger GmbH", "Supplier Acme Ltd"); German compounds by their ending.
bool namesARole(const QString& word)
{
    static const QSet<QString> roles = ruleWordSet(QStringLiteral("names-arole.roles"));
    // Agent nouns in "-er" stand in the genitive too ("des Herstellers Kessler Wärmesysteme AG"), and
    // a utility or a network by its role ("der Grundversorger Energie Ostwestfalen AG").
    static const QRegularExpression germanRole(
        QStringLiteral("(?:%1)$|(?:%2)s?$")
            .arg(ruleAlternatives(nameWordsFile, QStringLiteral("role-word-ends")),
                ruleAlternatives(nameWordsFile, QStringLiteral("agent-noun-ends"))));
    // A firm's board acting for it ("Zarząd Sowa Ubezpieczenia S.A.", "Vorstand der …").
    static const QSet<QString> boards = ruleWordSet(QStringLiteral("names-arole.boards"));
    if (roles.contains(word) || boards.contains(word)
        || (word.at(0).isUpper() && germanRole.match(word.toLower()).hasMatch()))
        return true;
    // The Nordic languages write a role's noun in its definite form, alone or after an abbreviation
    // ("Leverandøren Dataform AS", "IT-leverandøren Dataform Ålesund AS"); the name's own words keep
    // their capitals after a hyphen ("Rauta-Lakeus").
    const int hyphen = int(word.lastIndexOf(QLatin1Char('-')));
    const QString noun = word.mid(hyphen + 1);
    if (noun.size() < 4 || (hyphen >= 0 && !noun.at(0).isLower()))
        return false;
    const QString capitalised = noun.at(0).toUpper() + noun.mid(1);
    static const QRegularExpression definite(QStringLiteral("(?:en|n|et|t)$"));
    const QRegularExpressionMatch ending = definite.match(capitalised);
    return ending.hasMatch() && roles.contains(capitalised.left(ending.capturedStart()));
}

// Abbreviations that end in a dot inside a company's name; any other word ending in a dot ends a
// sentence, and the name starts after it ("Binding. Oldhams Press Ltd.").
const QSet<QString>& nameAbbreviations()
{
    static const QSet<QString> words = ruleWordSet(QStringLiteral("name-abbreviations"));
    return words;
}

// Name words that make no name on their own ("Co KG" from "… GmbH & Co KG").
const QSet<QString>& fragmentWords()
{
    static const QSet<QString> words = ruleWordSet(QStringLiteral("fragment-words"));
    return words;
}

bool hasLowerCase(const QString& word)
{
    for (const QChar c : word) {
        if (c.isLower())
            return true;
    }
    return false;
}

// The next or previous word around a match, across any white space; empty at the text's ends.
QString wordAround(const QString& text, int position, int step)
{
    int i = position;
    while (i >= 0 && i < text.size() && text.at(i).isSpace())
        i += step;
    int j = i;
    while (j >= 0 && j < text.size() && !text.at(j).isSpace())
        j += step;
    if (i < 0 || i >= text.size())
        return QString();
    return step > 0 ? text.mid(i, j - i) : text.mid(j + 1, i - j);
}

// Nouns that stand before a name in German running text without being part of it
// ("Mitgliederversammlung DANTE e.V.", "Jahre DANTE e.V."): common nouns by their endings, and a
// few short ones.
bool commonNounBeforeName(const QString& word)
{
    static const QRegularExpression ending(QStringLiteral("(?:%1)$").arg(
        ruleAlternatives(nameWordsFile, QStringLiteral("abstract-noun-endings"))));
    static const QSet<QString> nouns = ruleWordSet(QStringLiteral("common-noun-before-name.nouns"));
    return nouns.contains(word) || ending.match(word).hasMatch();
}

bool isAcronym(const QString& word)
{
    int letters = 0;
    for (const QChar c : word) {
        if (c.isLower())
            return false;
        // Capitals only: a word of a script without them ("茶園") is none.
        letters += c.isUpper();
    }
    return letters >= 2;
}

// The line before a name that starts a line (blanks before the name aside), simplified; none when
// the name does not start a line.
std::optional<QString> lineBeforeName(const QString& text, int nameStart)
{
    int i = lastNonBlank(text, nameStart - 1);
    if (i < 0 || text.at(i) != QLatin1Char('\n'))
        return std::nullopt;
    // From -1, lastIndexOf would search from the text's end.
    const int lineStart = i == 0 ? 0 : int(lastLineBreak(text, i - 1)) + 1;
    return text.mid(lineStart, i - lineStart).simplified();
}

// Words of a person's post, in many languages: a line holding one is a signature's or an address's
// line of its own ("Operations Manager" / "Brightline Logistics Ltd"), no part of the name below.
bool namesAPost(const QString& line)
{
    static const QSet<QString> posts = ruleWordSet(QStringLiteral("names-apost.posts"));
    static const QRegularExpression separator(QStringLiteral("[^\\p{L}]+"));
    const QStringList words = line.toLower().split(separator, Qt::SkipEmptyParts);
    return std::any_of(words.begin(), words.end(), [](const QString& word) { return posts.contains(word); });
}

// A line of a block that holds a field of its own, never the first part of a name below it: a
// person's name ("Max Weber"), a post ("Operations Manager") or a heading in capitals ("RECHNUNG").
bool isFieldLine(const QString& line)
{
    const QString first = line.section(QLatin1Char(' '), 0, 0);
    return Gazetteer::isGivenName(first) || !hasLowerCase(line) || namesAPost(line);
}

// The line before the line before a name; empty when there is none.
QString secondLineBefore(const QString& text, int nameStart)
{
    const int lineStart = int(lastLineBreak(text, nameStart - 1));
    if (lineStart <= 0)
        return QString();
    const std::optional<QString> line = lineBeforeName(text, int(lastLineBreak(text, lineStart - 1)) + 1);
    return line.value_or(QString());
}

// The capitalised words of the line before a name that starts a line, when that line holds
// nothing else: the first part of a name broken over two lines ("Deutschsprachige
// Anwendervereinigung" / "TEX e.V.").
QStringList nameStartOnLineBefore(const QString& text, int nameStart)
{
    const std::optional<QString> before = lineBeforeName(text, nameStart);
    if (!before)
        return {};
    const QStringList words = before->split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A person's name or post above a company's, as a letter signs ("Max Weber" / "Muster GmbH"),
    // or the post under a person's name ("Sarah Okafor" / "Key Accounts" / "Brightline Ltd").
    if (words.size() < 2 || words.size() > 4 || isFieldLine(*before)
        || Gazetteer::isGivenName(secondLineBefore(text, nameStart).section(QLatin1Char(' '), 0, 0)))
        return {};
    for (const QString& word : words) {
        if (!word.at(0).isUpper())
            return {};
        for (const QChar c : word) {
            if (!c.isLetter() && c != QLatin1Char('-'))
                return {};
        }
    }
    return words;
}

// The line above a name whose own line opens with an owner's "di" or "de", as Romance languages
// name a shop's owner after its trade's name ("Pasticceria Al Duomo" / "di Bassi Anna & C. s.a.s.",
// "Panadería La Espiga" / "de Ruiz Hermanos, S.L."): that line's words and the owner's word, when it holds
// capitalised words only and no field of its own (a person's name, a post, a document's heading).
QStringList tradeAboveOwnersLine(const QString& text, int nameStart)
{
    static const QSet<QString> ownersWords
        = ruleWordSet(QStringLiteral("trade-above-owners-line.owners-words"));
    const QString owner = wordAround(text, nameStart - 1, -1);
    if (!ownersWords.contains(owner))
        return {};
    const int ownerStart = int(text.lastIndexOf(owner, nameStart - 1));
    const std::optional<QString> before = lineBeforeName(text, ownerStart);
    if (!before)
        return {};
    constexpr int maxWords = 5;
    const QStringList words = before->split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2 || words.size() > maxWords)
        return {};
    // A sign in capitals is the shop's too ("OLEIFICIO FRATELLI DE PALMA" / "di De Palma Nicola & C.
    // S.a.s."), a document's heading is not.
    const bool heading
        = !hasLowerCase(*before) && std::any_of(words.begin(), words.end(), [](const QString& word) {
              const QString titled = titleCase(word);
              return typeKeywords().contains(word.toLower()) || leadingWords().contains(titled);
          });
    if (heading || Gazetteer::isGivenName(words.first()) || namesAPost(*before))
        return {};
    for (const QString& word : words) {
        if (!word.at(0).isUpper() || !std::all_of(word.begin(), word.end(), isLetterOfWord))
            return {};
    }
    return words + QStringList(owner);
}

// Words that join the parts of a name ("Software in the Public Interest", "Bank of Scotland") and
// start none.
bool isJoiningWord(const QString& word)
{
    static const QSet<QString> words = ruleWordSet(QStringLiteral("is-joining-word"));
    return words.contains(word);
}

// The capitalised words that end the line before a name that starts a line with a joining word:
// the first part of a name broken over two lines ("formación de Software" / "In The Public
// Interest, Inc.").
QStringList nameEndOnLineBefore(const QString& text, int nameStart, bool afterJoiningWord)
{
    const std::optional<QString> before = lineBeforeName(text, nameStart);
    if (!before)
        return {};
    const QStringList line = before->split(QLatin1Char(' '));
    QStringList words;
    // "Textildruck Sommer &" / "Partner GmbH": the line may break after an ampersand.
    const bool ampersand = line.last() == QLatin1String("&");
    auto capitalised = [](const QString& word) {
        return !word.isEmpty() && word.at(0).isUpper() && word.at(word.size() - 1).isLetter();
    };
    for (int k = int(line.size()) - 1 - ampersand; k >= 0 && words.size() < 3; --k) {
        if (!capitalised(line.at(k)))
            break;
        words.prepend(line.at(k));
    }
    // A line of its own above the name: a signature's, a heading, a table's column, a department
    // ("Sarah Okafor", "RECHNUNG", "Supplier" / "Brightline Ltd", "Open Source Technology Center" /
    // "Intel Corporation"), a letter's closing ("Kind Regards" / "Acme Ltd"); only a joining word or
    // an ampersand at the break shows one name broken over two lines. An abbreviation's dot keeps such a
    // line one of its own ("LEKÁREŇ SV. ALŽBETY" / "FARMA-ZDRAVIE, s.r.o.").
    auto opensInCapital = [](const QString& word) { return !word.isEmpty() && word.at(0).isUpper(); };
    if (std::all_of(line.begin(), line.end() - ampersand, opensInCapital)
        && (words.size() < 2 || isFieldLine(*before) || (!ampersand && !afterJoiningWord)))
        return {};
    // "Ms. Jane Doe" / "Acme Ltd": a person's name above a company's.
    if (!words.isEmpty() && Gazetteer::isGivenName(words.first()))
        return {};
    if (ampersand && !words.isEmpty())
        words.append(line.last());
    return words;
}

// The capitalised words that end the line before a name that starts a line, after a word that opens
// a firm's name in a sentence: the name's first part, broken over two lines ("die Firma Haustechnik" /
// "Brunner GmbH & Co. KG", "antara lain PT Pabrik Kertas" / "Brantas Jaya Tbk"). A form written before
// the name is its own, a sentence's word for a firm is not.
QStringList nameStartAfterFirmWord(const QString& text, int nameStart)
{
    const std::optional<QString> before = lineBeforeName(text, nameStart);
    if (!before)
        return {};
    static const QSet<QString> formsBefore
        = ruleWordSet(QStringLiteral("name-start-after-firm-word.forms-before"));
    constexpr int maxWords = 4;
    const QStringList line = before->split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList words;
    for (int k = int(line.size()) - 1; k >= 0 && words.size() <= maxWords; --k) {
        const QString& word = line.at(k);
        if (formsBefore.contains(word))
            return words.isEmpty() ? QStringList() : QStringList(word) + words;
        if (firmWordsInSentences().contains(word))
            return words;
        if (!word.at(0).isUpper() || !std::all_of(word.begin(), word.end(), [](QChar c) {
                return c.isLetter() || c == QLatin1Char('-');
            }))
            return {};
        words.prepend(word);
    }
    return {};
}

// The capitalised words, up to three, after a bracket opened and left open in the line above, when
// the name starts its line: the name's first part, broken over two lines inside the bracket or a
// table's cell ("… brushed steel (Farrier <gap> £18.25" / "Hardware Co. range)", "(számlavezető:
// Tiszántúli" / "Kereskedelmi Bank Zrt.)"). A label's colon in the bracket opens the name too.
QStringList nameStartInBracketAbove(const QString& text, int nameStart)
{
    const int lineStart = int(lastLineBreak(text, nameStart - 1)) + 1;
    if (lineStart <= 1)
        return {};
    for (int i = lineStart; i < nameStart; ++i) {
        if (text.at(i) != QLatin1Char(' ') && text.at(i) != QLatin1Char('\t'))
            return {};
    }
    int aboveEnd = lineStart - 1;
    if (aboveEnd > 0 && text.at(aboveEnd - 1) == QLatin1Char('\r'))
        --aboveEnd;
    const int aboveStart = int(lastLineBreak(text, aboveEnd - 1)) + 1;
    // The cell above in the name's column, up to a wide gap before the next column.
    const int column = nameStart - lineStart;
    if (aboveStart + column >= aboveEnd)
        return {};
    QString cell = text.mid(aboveStart + column, aboveEnd - aboveStart - column);
    static const QRegularExpression gap(QStringLiteral(" {3,}|\\t"));
    const QRegularExpressionMatch wide = gap.match(cell);
    if (wide.hasMatch() && wide.capturedStart() > 0)
        cell.truncate(int(wide.capturedStart()));
    const int open = int(cell.lastIndexOf(QLatin1Char('(')));
    if (open < 0)
        return {};
    QString inside = cell.mid(open + 1);
    const int colon = int(inside.lastIndexOf(QLatin1Char(':')));
    if (colon >= 0)
        inside = inside.mid(colon + 1);
    constexpr int maxWords = 3;
    QStringList words = inside.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty() || words.size() > maxWords)
        return {};
    for (const QString& word : words) {
        if (!word.at(0).isUpper() || !std::all_of(word.begin(), word.end(), isLetterOfWord)
            || hasLegalForm(word))
            return {};
    }
    // A German noun may open the bracket before the name, as it does a sentence ("(Fremdleistung" /
    // "Glaserei Aigner GmbH)").
    while (!words.isEmpty() && commonNounBeforeName(words.first()))
        words.removeFirst();
    return words;
}

// The capitalised words, one or two, that end the line before a name inside a sentence, after a
// lower-case word of that sentence: the name's first part, broken over two lines ("sendt til inkasso
// hos Advokatfirmaet" / "Lund & Bech P/S, hvilket …").
QStringList nameStartInSentenceOnLineBefore(const QString& text, int nameStart)
{
    const std::optional<QString> before = lineBeforeName(text, nameStart);
    if (!before)
        return {};
    constexpr int maxWords = 2;
    const QStringList line = before->split(QLatin1Char(' '), Qt::SkipEmptyParts);
    auto letters = [](const QString& word) {
        return std::all_of(
            word.begin(), word.end(), [](QChar c) { return c.isLetter() || c == QLatin1Char('-'); });
    };
    int first = int(line.size());
    while (first > 0 && line.size() - first < maxWords + 1 && line.at(first - 1).at(0).isUpper()
        && letters(line.at(first - 1)))
        --first;
    const int run = int(line.size()) - first;
    if (run == 0 || run > maxWords || first == 0)
        return {};
    const QString& wordBefore = line.at(first - 1);
    // A person's post and name end a list's item ("… und Kassenwart Meier" / "Süd Bau GmbH wird …").
    if (!letters(wordBefore) || hasLowerCase(wordBefore) == false || wordBefore.at(0).isUpper()
        || Gazetteer::isGivenName(line.at(first)) || namesAPost(line.at(first)))
        return {};
    // A town after a preposition of place says where, the name follows it ("a Padova Distribuzione");
    // after another word the town may be the name's own ("fornito da Milano Serramenti").
    static const QSet<QString> ofPlace
        = ruleWordSet(QStringLiteral("name-start-in-sentence-on-line-before.of-place"));
    if (run == maxWords && ofPlace.contains(wordBefore)
        && !Gazetteer::installed().placeNamed(line.at(first)).isEmpty())
        return line.mid(first + 1);
    return line.mid(first);
}

// Whether a name is the first part of a longer one, broken over two lines wherever the text writes it
// ("PT Pabrik Kertas" / "Brantas Jaya Tbk"): the same firm, cut by the line. sortedNames: the
// names found, sorted, where those that start with the name stand together (a register may hold
// thousands).
bool cutByLineBreak(const QString& text, const QString& name, const QStringList& sortedNames)
{
    const QString start = name + QLatin1Char(' ');
    const auto longer = std::lower_bound(sortedNames.begin(), sortedNames.end(), start);
    if (longer == sortedNames.end() || !longer->startsWith(start))
        return false;
    bool atLineEnds = true;
    bool any = false;
    forEachWholeWord(text, name, Qt::CaseSensitive, [&](int, int end) {
        int i = end;
        while (i < text.size()
            && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')
                || text.at(i) == QLatin1Char('\r')))
            ++i;
        any = true;
        atLineEnds = i < text.size() && text.at(i) == QLatin1Char('\n');
        return atLineEnds;
    });
    return any && atLineEnds;
}

// Whether a word names a month or a day in English, which capitalises them inside a sentence ("… signed
// in March" / "Acme Ltd. then …").
bool namesAnEnglishMonthOrDay(const QString& word)
{
    static const QSet<QString> names = [] {
        QSet<QString> all;
        const QLocale english(QLocale::English);
        for (int i = 1; i <= 12; ++i)
            all.insert(english.monthName(i));
        for (int i = 1; i <= 7; ++i)
            all.insert(english.dayName(i));
        return all;
    }();
    return names.contains(word);
}

// The capitalised words that end a paragraph's line when the name starts the next one, as they
// would stand before it on one line ("… und der Kirchenmalerwerkstatt" / "Johann Stöger GmbH –
// läuten …", "… (Etelä-Pohjanmaan" / "Rautakauppa Oy) ja …"): only where the sentence runs on
// after the name and a lower-case word of it stands on the line above; at most room words, and
// an opening bracket opens the name. nounsCapitalised: the text's language capitalises every noun.
QStringList nameStartInParagraphAbove(
    const QString& text, int nameStart, int formEnd, int room, bool nounsCapitalised)
{
    // A case's ending glued to the form inflects the name inside a sentence too ("siirrämme asian
    // Perintätoimisto" / "Länsi-Rannikon Perintä Oy:lle.", "… Pohjan Sähkö" / "Asennus Oy:n").
    static const QRegularExpression runsOn(QStringLiteral("^(?:[:'’]\\p{Ll}|[ \\t,)–—-]*\\p{Ll})"),
        QRegularExpression::UseUnicodePropertiesOption);
    // Or the name ends its line, a sentence's last words before it on the line above ("pogajanja z
    // dobavitelji … in Shenzhen Lianda" / "Electronics Co., Ltd.").
    static const QRegularExpression endsLine(QStringLiteral("^[ \\t]*\\r?(?:\\n|$)"));
    // Or it ends the sentence, its form's dot the full stop ("arranged through Caledonian Risk" /
    // "Insurance Brokers Ltd. Details are …").
    // The full stop may follow a form without a dot ("valvojana toimii Suunnittelutoimisto" / "Harju & Lehto
    // Oy. Vesi on …").
    static const QRegularExpression endsSentence(
        QStringLiteral("^\\.?[ \\t]+\\p{Lu}\\p{Ll}"), QRegularExpression::UseUnicodePropertiesOption);
    const bool runningOn = runsOn.match(text.midRef(formEnd, 20)).hasMatch();
    const bool fullStop = formEnd > 0
        && (text.at(formEnd - 1) == QLatin1Char('.') || text.midRef(formEnd, 1) == QLatin1String("."));
    const bool sentenceEnds = fullStop && endsSentence.match(text.midRef(formEnd, 20)).hasMatch();
    if (room <= 0 || !(runningOn || sentenceEnds || endsLine.match(text.midRef(formEnd, 20)).hasMatch()))
        return {};
    // A paragraph's wrapped line is long; a short one ends a list's item or a sentence left open
    // ("Anwesend waren Herr Meier und Frau Schulz" / "Müller Bau GmbH wird …").
    constexpr int shortestWrappedLine = 50;
    const std::optional<QString> above = lineBeforeName(text, nameStart);
    if (!above || above->size() < shortestWrappedLine)
        return {};
    const QStringList line = above->split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList words;
    int k = int(line.size()) - 1;
    for (; k >= 0 && words.size() < room; --k) {
        QString word = line.at(k);
        const bool opened = word.size() > 1 && word.at(0) == QLatin1Char('(');
        if (opened)
            word.remove(0, 1);
        if (!word.at(0).isUpper() || !word.at(word.size() - 1).isLetter()
            || !std::all_of(
                word.begin(), word.end(), [](QChar c) { return c.isLetter() || c == QLatin1Char('-'); }))
            break;
        // Another name's end ("… bei der NORDLICHT Versicherung AG" / "Acme Widgets Ltd. und …").
        if (hasLegalForm(word))
            return {};
        words.prepend(word);
        if (opened) {
            --k;
            break;
        }
    }
    // A heading's or a field's line above holds no word of a sentence.
    const bool prose = std::any_of(line.begin(), line.begin() + qMax(0, k + 1),
        [](const QString& word) { return word.at(0).isLower(); });
    // A name that ends its line goes on from a sentence's lower-case word, and is no person's or
    // place's name ("… met Anna Berg" / "Nordwind Logistik GmbH").
    if (!runningOn && !words.isEmpty()) {
        const QString joined = words.join(QLatin1Char(' '));
        const QString& wordBefore = k >= 0 ? line.at(k) : QString();
        if (wordBefore.isEmpty() || !wordBefore.at(0).isLower()
            || !std::all_of(wordBefore.begin(), wordBefore.end(), [](QChar c) { return c.isLetter(); })
            || Gazetteer::isGivenName(words.first()) || !Gazetteer::installed().placeNamed(joined).isEmpty())
            return {};
        // One word opens the name where common nouns are written in lower case ("… se los suministra
        // Distribuciones" / "Levante Frío, S.A."); German capitalises every noun, any of which may end
        // the line ("… die Kosten trägt für das Material" / "Nordwind Logistik GmbH. Die …").
        if (words.size() < 2 && (nounsCapitalised || namesAnEnglishMonthOrDay(words.first())))
            return {};
    }
    return prose ? words : QStringList();
}

// A trade joined by a conjunction before a name's first word on its line ("Carpintaria e" before
// "Serralharia Vale do Sousa, Lda.", "Construcciones y" before "Reformas Gata S.L."): the name's
// own first words. None when the word is no name's (a person, a place, a heading's word).
QStringList tradeJoinedBefore(const QString& text, int wordStart)
{
    static const QSet<QString> conjunctions = ruleWordSet(QStringLiteral("trade-joined-before.conjunctions"));
    const QString conjunction = wordAround(text, wordStart - 1, -1);
    if (!conjunctions.contains(conjunction))
        return {};
    const int conjunctionStart = int(text.lastIndexOf(conjunction, wordStart - 1));
    const QString first = wordAround(text, conjunctionStart - 1, -1);
    const int firstStart = int(text.lastIndexOf(first, conjunctionStart - 1));
    if (first.size() < 2 || !first.at(0).isUpper()
        || !std::all_of(first.begin(), first.end(), [](QChar c) { return c.isLetter(); })
        || text.midRef(firstStart, wordStart - firstStart).contains(QLatin1Char('\n'))
        || leadingWords().contains(first) || namesARole(first) || namesAPost(first)
        || Gazetteer::isGivenName(first) || !Gazetteer::installed().placeNamed(first).isEmpty())
        return {};
    return { first, conjunction };
}

// Words that name a firm's partners after their names ("Hargreave, Lockwood & Co", "Pérez, López y
// Asociados", "Huber, Maier & Kollegen").
bool namesPartners(const QString& word)
{
    static const QSet<QString> words = ruleWordSet(QStringLiteral("names-partners"));
    return words.contains(word);
}

// The surnames, each with its comma, that a partnership's name lists before the first name word at
// nameStart ("Hargreave, " before "Lockwood & Co LLP"); none when a place or anything but a
// capitalised word stands there.
QStringList surnamesBeforeComma(const QString& text, int nameStart)
{
    constexpr int maxNames = 3;
    QStringList names;
    int position = nameStart - 1;
    while (names.size() < maxNames) {
        position = lastNonBlank(text, position);
        if (position < 1 || text.at(position) != QLatin1Char(','))
            break;
        const QString word = wordAround(text, position - 1, -1);
        if (word.size() < 2 || !word.at(0).isUpper() || !hasLowerCase(word)
            || !std::all_of(word.begin(), word.end(),
                [](QChar c) { return c.isLetter() || c == QLatin1Char('-') || c == QLatin1Char('\''); })
            || leadingWords().contains(word))
            break;
        // A town after a postcode is an address's ("75001 Paris, Dupont & Fils"); surnames may be towns.
        int before = lastNonBlank(text, position - 1 - int(word.size()));
        if (before >= 0 && text.at(before).isDigit() && !Gazetteer::installed().placeNamed(word).isEmpty())
            break;
        names.prepend(word + QLatin1Char(','));
        position -= int(word.size()) + 1;
    }
    return names;
}

// Whether the word at wordStart ends a paragraph's wrapped line after a sentence's lower-case word, so
// that a name may go on from it on the next line; not a person's or a place's name.
bool endsAWrappedSentence(const QString& text, int wordStart, const QString& word)
{
    constexpr int shortestWrappedLine = 50;
    const int lineStart = int(lastLineBreak(text, wordStart)) + 1;
    const QString wordBefore = wordAround(text, wordStart - 1, -1);
    return wordStart - lineStart >= shortestWrappedLine - int(word.size()) && !wordBefore.isEmpty()
        && std::all_of(wordBefore.begin(), wordBefore.end(), [](QChar c) { return c.isLower(); })
        && !Gazetteer::isGivenName(word) && Gazetteer::installed().placeNamed(word).isEmpty()
        && !leadingWords().contains(word) && !namesARole(word);
}

// Whether the blanks from start up to and with last are a column's gap on one line: a tab, or four
// blanks and more ("Acme Ltd <gap> Muster GmbH"); a line's break and the next line's indent are none.
bool columnGapBetween(const QString& text, int start, int last)
{
    constexpr int widestBlank = 4;
    const QStringRef blanks = text.midRef(start, last + 1 - start);
    return !blanks.contains(QLatin1Char('\n'))
        && (blanks.contains(QLatin1Char('\t')) || blanks.count(QLatin1Char(' ')) >= widestBlank);
}

// Whether the words before a spoken "and" and those after it, up to the legal form, are two firms'
// names inside a sentence: two words or more on each side, each a name whole on its own ("für Kunden
// wie Kurtz Automotive Systems und Feinwerk Schmalkalden GmbH"). One word on either side shares the
// name ("Schmidt und Partner GmbH", "Nippon Telegraph and Telephone Corporation"), and so do the
// words of a name after a field's label or a line's mark; Turkish joins industry and trade inside one name
// ("… Gıda Sanayi ve Dış Ticaret A.Ş."). position is the last character before the words.
bool twoNamesInSentence(const QString& text, const QStringList& words, int position, int nameStart)
{
    static const QSet<QString> industries = ruleWordSet(QStringLiteral("two-names-in-sentence.industries"));
    if (words.size() < 2 || words.contains(QStringLiteral("&")) || industries.contains(words.last()))
        return false;
    // The two words after "and" are a name's own, neither of them its form nor ending it.
    const QString firstAfter = wordAround(text, nameStart, 1);
    const int firstAfterEnd = int(text.indexOf(firstAfter, nameStart)) + int(firstAfter.size());
    const QString secondAfter = wordAround(text, firstAfterEnd, 1);
    auto endsName = [](const QString& word) {
        // A case's ending may follow the form ("Oy:n", "AS-iga").
        return !word.back().isLetter() || hasLegalForm(word) || hasLegalForm(word.chopped(1))
            || hasLegalForm(word.section(QLatin1Char(':'), 0, 0))
            || hasLegalForm(word.section(QLatin1Char('-'), 0, 0));
    };
    if (firstAfter.isEmpty() || !firstAfter.at(0).isUpper() || endsName(firstAfter) || secondAfter.isEmpty()
        || !secondAfter.at(0).isUpper() || endsName(secondAfter))
        return false;
    const QString before = wordAround(text, position, -1);
    return !before.isEmpty()
        && std::all_of(before.begin(), before.end(), [](QChar c) { return c.isLower(); });
}

// The capitalised words before a lower-case joining word just before a name, the line may break
// between them: the first part of the name ("Nippon Telegraph" / "and Telephone Corporation").
// None when the joining word follows no capitalised word. tableRow: the name ends its field in a
// table's row.
QStringList nameBeforeJoiningWord(const QString& text, int nameStart, bool tableRow)
{
    // Not prepositions: "Invoice for Muster GmbH", "Factura de Construcciones S.A.".
    // "e": and in Italian and Portuguese, and Spanish's "y" before an "i" sound ("Ortega e Hijos").
    // Welsh "a'i", "a'u": and his, and their ("Hughes a'i Feibion Cyf."); an ampersand that ends the line
    // above ("… awarded to Okafor &" / "Daughters Civil Engineering Ltd.").
    static const QSet<QString> joining = ruleWordSet(QStringLiteral("name-before-joining-word.joining"));
    // Articles joined to a preposition ("Éditions du Vieux Port SARL") join a name that starts a
    // field after a comma or a dash ("Facture du Garage Dupont SARL" is a heading); plain
    // prepositions never do.
    // So do German prepositions joined to an article and a Nordic "on" between a trade's noun and a
    // place's name, only where a bracket, a quote or an emphasis opens them ("\"Bücherstube am Dom
    // GmbH\"", "*Cykelværkstedet på Nørrebro I/S*").
    // Albanian links a noun to its genitive by an article too ("Bankës së Jugut sh.a.").
    static const QSet<QString> articles = ruleWordSet(QStringLiteral("name-before-joining-word.articles"));
    static const QSet<QString> openedOnly
        = ruleWordSet(QStringLiteral("name-before-joining-word.opened-only"));
    const QString joiner = wordAround(text, nameStart - 1, -1);
    const bool article = articles.contains(joiner);
    bool openedField = false;
    if (!joining.contains(joiner) && !article)
        return {};
    QStringList words;
    int position = int(text.lastIndexOf(joiner, nameStart - 1)) - 1;
    // "The Rosetta Contributors and Canonical Ltd": a group of people before the company.
    static const QSet<QString> groups = ruleWordSet(QStringLiteral("name-before-joining-word.groups"));
    while (words.size() < 3 && position >= 0) {
        QString word = wordAround(text, position, -1);
        // "NTT (Nippon Telegraph and Telephone Corporation)": the bracket opens the name, and so does a
        // table's field ("E-LASKU;Savon Energia ja Vesi Oy;").
        const int field = int(qMax(word.lastIndexOf(QLatin1Char(';')), word.lastIndexOf(QLatin1Char(','))));
        const bool inField = field >= 0 && field + 1 < word.size();
        // So does a mark of emphasis ("**Cellers Pagès i Fills, S.L.**").
        int marks = 0;
        while (marks + 1 < word.size()
            && (word.at(marks) == QLatin1Char('*') || word.at(marks) == QLatin1Char('_')))
            ++marks;
        const bool opened
            = inField || marks > 0 || (word.size() > 1 && QStringLiteral("([\"“„«").contains(word.at(0)));
        if (opened)
            word.remove(0, inField ? field + 1 : qMax(marks, 1));
        // A table's field may quote its value ("…;\"Bücherstube am Dom GmbH\";").
        if (inField && word.size() > 1 && word.at(0) == QLatin1Char('"'))
            word.remove(0, 1);
        // "Bygg & Måleri i Umeå AB": an ampersand joins the words before.
        if (word == QLatin1String("&") && !words.isEmpty()) {
            words.prepend(word);
            position = int(text.lastIndexOf(word, position)) - 1;
            continue;
        }
        QString letters = word;
        while (letters.endsWith(QLatin1Char('+')))
            letters.chop(1);
        // "Hoch- und Tiefbau GmbH": German leaves a compound's end out before "und"; "Yılmaz Tekstil
        // San. ve Tic. Ltd. Şti.": a name's abbreviation.
        const bool elided = (words.isEmpty() && letters.size() > 2 && letters.endsWith(QLatin1Char('-'))
                                && letters.at(letters.size() - 2).isLetter())
            || nameAbbreviations().contains(letters);
        if (letters.isEmpty() || !word.at(0).isUpper()
            || !(letters.at(letters.size() - 1).isLetter() || elided))
            break;
        if (words.isEmpty() && groups.contains(word))
            return {};
        // "Acme GmbH und Muster AG": two companies; so is "Google Inc.'s Android and Apple Inc.".
        static const QRegularExpression possessive(QStringLiteral("['’]s$"));
        if (hasLegalForm(word) || hasLegalForm(QString(word).remove(possessive))
            || fragmentWords().contains(word))
            return {};
        // "Carmen Ortega" / "Jardinería Ortega e Hijos S.L.": the line above is a signature's.
        const int wordStart = int(text.lastIndexOf(word, position));
        // Unless a sentence's line ends in it ("… encargada a la consultora Prevex" / "Ingeniería y
        // Seguridad, S.L.U."): its last word then opens the name.
        const bool wrapped = !words.isEmpty()
            && text.midRef(wordStart, position + 1 - wordStart).contains(QLatin1Char('\n'));
        // A table's row is no sentence: the row above ends its own last field.
        if (wrapped && (tableRow || !(!opened && endsAWrappedSentence(text, wordStart, word))))
            break;
        // A column's gap parts two names side by side, as a contract's signatures do ("Condomínio
        // Solar das Acácias <gap> Gaúcha Manutenção e Serviços Ltda.").
        if (!wrapped && columnGapBetween(text, wordStart + int(word.size()), position))
            break;
        words.prepend(word);
        if (wrapped)
            break;
        position = wordStart - 1 - (opened ? qMax(marks, 1) : 0);
        openedField = opened;
        if (opened)
            break;
    }
    // A paper's kind or a sentence's first word opens no name ("(Factura del Garage Gómez S.L.)").
    if (article && !words.isEmpty()
        && (leadingWords().contains(words.first()) || typeKeywords().contains(words.first().toLower())))
        return {};
    if (openedOnly.contains(joiner) && !(openedField && words.size() == 1 && hasLowerCase(words.first())))
        return {};
    // "both Prentice-Hall and Playboy, Inc.": two names; "Google, Microsoft and Apple Inc.": a list's
    // last names.
    // Unless the name is its partners' ("Dupont, Martin et Associés SARL").
    static const QSet<QString> pairs = ruleWordSet(QStringLiteral("name-before-joining-word.pairs"));
    const QString before = wordAround(text, position, -1);
    if (pairs.contains(before)
        || (!article && before.size() > 1 && before.endsWith(QLatin1Char(',')) && before.at(0).isUpper()
            && !namesPartners(wordAround(text, nameStart, 1).remove(QLatin1Char(',')))))
        return {};
    if (!words.isEmpty() && words.first() == QLatin1String("&"))
        words.removeFirst();
    // "Bäckerei Kunz und Metzgerei Huber GmbH", "Café Linnéa och Bageri Kringlan AB": a trade's noun and
    // a name of its own before "and", another trade's noun after it, are two firms; a trade's noun alone
    // before it shares the name ("Bäckerei und Konditorei Schmidt GmbH").
    auto tradeNoun = [](const QString& word) {
        static const std::array endings { QLatin1String("erei"), QLatin1String("erij") };
        return namesAVenue(word) || std::any_of(endings.begin(), endings.end(), [&](QLatin1String ending) {
            return word.size() > ending.size() + 2 && word.endsWith(ending);
        });
    };
    if (!article && words.size() >= 2 && tradeNoun(words.first())
        && tradeNoun(wordAround(text, nameStart, 1)))
        return {};
    if (!article && twoNamesInSentence(text, words, position, nameStart))
        return {};
    // "Kraków i Nowak Transport Sp. z o.o.": a place and a company; "Theodore Ts'o and PowerQuest,
    // Inc.": a person and a company.
    // "İstanbul Büyükşehir Belediyesi ve Arçelik A.Ş.": a public body or a school and a company.
    if (words.isEmpty() || !Gazetteer::installed().placeNamed(words.join(QLatin1Char(' '))).isEmpty()
        || (words.size() == 2 && Gazetteer::isGivenName(words.first()))
        || namesNoFirm(words.join(QLatin1Char(' '))))
        return {};
    if (article) {
        const QStringList trade = words.size() >= 2 ? tradeJoinedBefore(text, position + 1) : QStringList();
        if (!trade.isEmpty()) {
            position = int(text.lastIndexOf(trade.first(), position)) - 1;
            words = trade + words;
        }
        const bool brokenLine
            = text.midRef(position + 1, nameStart - position - 1).contains(QLatin1Char('\n'));
        const int blanksEnd = position;
        position = lastNonBlank(text, position);
        // A statement's or a table's column opens its field after a wide gap ("12.09. <gap> Eaux du Léman
        // SA, facture …").
        constexpr int widestBlank = 3;
        const bool afterColumnGap = position >= 0 && text.at(position) != QLatin1Char('\n')
            && (blanksEnd - position >= widestBlank
                || text.midRef(position + 1, blanksEnd - position).contains(QLatin1Char('\t')));
        // Or two capitalised words inside a sentence ("… de la Société Française du Radiotéléphone SA"),
        // or one that names goods in the plural, as Spanish and Catalan firms open their names ("a la
        // bodega Viñedos del" / "Alto Vinalopó, S.A."); a label's colon ends a field too ("Edita:
        // Comunicación Comarcal del Vinalopó, S.L."). A paper's kind is a heading's ("… el Pedidos del …").
        static const QString fieldEnds = QStringLiteral(",—–-:");
        static const QSet<QString> weekdays
            = ruleWordSet(QStringLiteral("name-before-joining-word.weekdays"));
        const QString& first = words.first();
        // So does a trade's or a maker's noun by its ending ("patrocinados por Harinera del Ebro, S.A.",
        // "Panadería", "Distribuidora", "Inmobiliaria"), and Italian's works in the plural ("fornita da
        // Cartiere del Frignano S.p.A.", "Officine", "Fonderie", "Costruzioni", "Cantieri").
        static const QRegularExpression tradesEnding(
            QStringLiteral("(?:%1)$").arg(
                ruleAlternatives(nameWordsFile, QStringLiteral("trade-noun-endings"))),
            QRegularExpression::UseUnicodePropertiesOption);
        const bool goodsInPlural = words.size() == 1 && first.size() > 4
            && (first.endsWith(QLatin1Char('s')) || tradesEnding.match(first).hasMatch())
            && hasLowerCase(first) && !weekdays.contains(first) && !typeKeywords().contains(first.toLower())
            && !namesARole(first) && !leadingWords().contains(first) && !Gazetteer::isGivenName(first)
            && Gazetteer::installed().placeNamed(first).isEmpty();
        // A sentence's line may end before the words ("… contratar a" / "Elevadores del Sur Montajes
        // S.L.U."), and a list's comma stand before them ("…, Elevadores" / "del Sur Montajes S.L.U.").
        // A wrapped line is long; a heading's is not ("Informe anual" / "Listados del Norte S.L.").
        constexpr int shortestWrappedLine = 40;
        int lastBefore = position;
        if (lastBefore >= 0 && text.at(lastBefore) == QLatin1Char('\n')) {
            while (lastBefore >= 0 && text.at(lastBefore).isSpace())
                --lastBefore;
            if (lastBefore - lastLineBreak(text, lastBefore) < shortestWrappedLine)
                lastBefore = -1;
        }
        // A script without capitals writes its sentence's words so ("… المجموعة الإسبانية Componentes
        // Ibéricos del Motor S.A.").
        const bool inSentence = (words.size() >= 2 || goodsInPlural) && lastBefore >= 0
            && (text.at(lastBefore).isLower() || text.at(lastBefore).category() == QChar::Letter_Other);
        // A list's comma may end the wrapped line above ("… Energía Serrana S.A.," / "Aguas del Suquía S.A.
        // y …").
        const bool inList = (words.size() >= 2 || goodsInPlural)
            && ((position >= 0 && text.at(position) == QLatin1Char(','))
                || (lastBefore >= 0 && lastBefore != position && text.at(lastBefore) == QLatin1Char(',')));
        // Only a sentence runs on over a line's end.
        if (brokenLine && !inSentence && !inList)
            return {};
        if (position >= 0 && text.at(position) == QLatin1Char(':')
            && std::any_of(words.begin(), words.end(),
                [](const QString& word) { return typeKeywords().contains(word.toLower()); }))
            return {};
        // A bank's word names what it joins a bank's wherever it stands ("a favor de Banco del Besaya,
        // S.A."), not a heading's kind of paper.
        static const QSet<QString> banks = ruleWordSet(QStringLiteral("name-before-joining-word.banks"));
        const bool bank = words.size() == 1 && banks.contains(words.first());
        const bool startsRow = tableRow && (position < 0 || text.at(position) == QLatin1Char('\n'));
        if (!bank && !openedField && !startsRow && !afterColumnGap
            && (position < 0 || !(fieldEnds.contains(text.at(position)) || inSentence || inList)))
            return {};
    }
    return words << joiner;
}

// Whether a list's number or letter alone opens the line up to position, an item's mark before the
// name that follows ("1. Vastgoedbeheer Van der Meulen B.V.", "b) Distribuciones de Papel Martínez
// S.L.").
bool opensListItem(const QString& text, int position)
{
    static const QRegularExpression item(QStringLiteral("^[ \\t]*\\(?(?:\\d{1,3}|[a-z])[.)]$"));
    const int lineStart = position <= 0 ? 0 : int(lastLineBreak(text, position)) + 1;
    constexpr int longestItemMark = 12;
    return position >= lineStart && position - lineStart < longestItemMark
        && item.match(text.midRef(lineStart, position + 1 - lineStart)).hasMatch();
}

// The words before a Dutch or German surname's particles that start the last words of a name
// ("Scheepswerf Van der" / "Wal & Zonen B.V.", "Transport Van den" / "Berg B.V."): the particles, and
// the capitalised words before them where a line, a field, a dash or a sentence's lower-case word
// opens them. None when no particle stands there.
QStringList nameBeforeParticles(const QString& text, int nameStart)
{
    static const QSet<QString> articles = ruleWordSet(QStringLiteral("name-before-particles.articles"));
    // In lower case they are prepositions too ("von der Firma Thermo-Kern GmbH"); Dutch "van" before
    // "der" or "den" is a surname's only, after a trade's word ("Bakkerij van der Linden B.V.").
    static const QSet<QString> particles = ruleWordSet(QStringLiteral("name-before-particles.particles"));
    static const QSet<QString> surnameArticles
        = ruleWordSet(QStringLiteral("name-before-particles.surname-articles"));
    if (leadingWords().contains(wordAround(text, nameStart, 1)))
        return {};
    QStringList words;
    int position = nameStart - 1;
    auto previous = [&]() {
        const QString word = wordAround(text, position, -1);
        if (!word.isEmpty())
            position = int(text.lastIndexOf(word, position)) - 1;
        return word;
    };
    QString word = previous();
    if (articles.contains(word)) {
        words.prepend(word);
        word = previous();
    }
    const bool lowerCaseDutch
        = word == QLatin1String("van") && !words.isEmpty() && surnameArticles.contains(words.first());
    // So does Dutch's article elided before a name ("Bakkerij 't Stoepje V.O.F.").
    const bool elidedArticle
        = words.isEmpty() && (word == QLatin1String("'t") || word == QStringLiteral("’t"));
    if (!particles.contains(word) && !lowerCaseDutch && !elidedArticle)
        return {};
    words.prepend(word);
    constexpr int maxWords = 2;
    int owned = 0;
    int wordEnd = position;
    while (owned < maxWords && position >= 0 && text.at(position) != QLatin1Char('\n')) {
        const int before = position;
        word = previous();
        if (word.isEmpty() || !word.at(0).isUpper() || !hasLowerCase(word)
            || !std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); })
            || leadingWords().contains(word) || typeKeywords().contains(word.toLower()) || namesARole(word)
            || text.midRef(position + 1, before - position).contains(QLatin1Char('\n'))) {
            position = before;
            break;
        }
        words.prepend(word);
        ++owned;
        wordEnd = position;
    }
    if (lowerCaseDutch && owned == 0)
        return {};
    position = wordEnd;
    position = lastNonBlank(text, position);
    const bool opened = position < 0 || QStringLiteral("\n,;:(\"–—-").contains(text.at(position))
        || text.at(position).isLower() || opensListItem(text, position);
    if (!opened)
        return {};
    return words;
}

// The mark of a private limited company in India, Singapore, Australia and Malaysia, before its form
// ("… Pvt Ltd", "… Pte. Ltd.", "… Sdn. Bhd."): part of the form, no name.
bool isPrivateMark(const QString& word)
{
    static const QSet<QString> marks = ruleWordSet(QStringLiteral("is-private-mark.marks"));
    return marks.contains(word);
}

// Inside a name's words, a given name after the first and its surname are a person's: the company
// is named after them ("X Consortium Alan Coopersmith Oracle Corp." is Oracle Corp.).
QStringList withoutPersonBefore(const QStringList& words)
{
    // "Rudolf Marek SYSGO s.r.o.": a person's name before a company's written in capitals.
    constexpr int shortestWrittenName = 3;
    if (words.size() >= 3 && Gazetteer::isGivenName(words.first()) && hasLowerCase(words.at(1))
        && isAcronym(words.at(2)) && words.at(2).size() >= shortestWrittenName)
        return words.mid(2);
    for (int i = int(words.size()) - 3; i >= 1; --i) {
        // "Smith & Anderson Consulting Ltd": partners' names joined are the company's.
        // Not when a lower-case joining word would start the rest ("Amalgamated Plastic Surgeons and
        // Toolmakers, Ltd."), nor when only a private company's mark would be left, no name of its own
        // ("Wong Kee Catering Pte Ltd": "Kee" is a given name elsewhere, here the firm's).
        const QStringList rest = words.mid(i + 2);
        if (Gazetteer::isGivenName(words.at(i)) && words.at(i + 1).at(0).isUpper()
            && !isJoiningWord(words.at(i - 1)) && words.at(i + 2).at(0).isUpper()
            && !std::all_of(rest.begin(), rest.end(), isPrivateMark))
            return rest;
    }
    return words;
}

// Foundations, associations, schools and public bodies are no firms, whatever legal form they
// take ("Free Software Foundation, Inc.", "Lebenshilfe Ostwestfalen gGmbH", "Stadt Bielefeld"):
// by a word of their kind, whole or ending a compound ("Sportverein", "Musikschule"), or by the
// legal form only clubs and non-profit companies take.
bool namesNoFirm(const QString& name)
{
    static const QSet<QString> kinds = ruleWordSet(QStringLiteral("names-no-firm.kinds"));
    // Aid organisations and bodies of the public interest, whatever their legal form.
    static const QStringList bodies = ruleWords(QStringLiteral("names-no-firm.bodies"));
    static const QStringList compoundEnds = ruleWords(QStringLiteral("names-no-firm.compound-ends"));
    if (name.endsWith(QLatin1String(" e.V.")) || name.endsWith(QLatin1String(" gGmbH")))
        return true;
    // Cooperatives, unions and associations in the scripts without capitals ("北斗農業協同組合",
    // "信用組合", "东风农机合作社", "한빛신용협동조합", "日本印刷協会").
    static const QRegularExpression cooperativeEnd(
        QStringLiteral("(?:組合|合作社|조합|協会|协会|協會|협회)$"));
    if (cooperativeEnd.match(name).hasMatch())
        return true;
    static const QRegularExpression separator(QStringLiteral("[^\\p{L}]+"));
    const QString lower = name.toLower();
    // A building society is a bank its savers own ("Yorkshire Building Society"), and so is a
    // cooperative bank ("Mercia Co-operative Bank"); an American bank keeps trusts ("Boise Valley Bank &
    // Trust").
    static const QRegularExpression bankAndTrust(
        QStringLiteral(" bank (?:&|and) trust(?: company| co\\.)?$"));
    if (lower.endsWith(QLatin1String("building society")) || bankAndTrust.match(lower).hasMatch()
        || ((lower.endsWith(QLatin1String(" co-operative bank"))
                || lower.endsWith(QLatin1String(" cooperative bank")))
            && lower.count(QLatin1Char(' ')) <= 4))
        return false;
    if (std::any_of(bodies.begin(), bodies.end(), [&](const QString& body) { return lower.contains(body); }))
        return true;
    const QStringList words = lower.split(separator, Qt::SkipEmptyParts);
    // Tree nurseries are called tree schools ("Baumschule Petersen", "Hammershøj Planteskole").
    static const QSet<QString> nurseries = ruleWordSet(QStringLiteral("names-no-firm.nurseries"));
    return std::any_of(words.begin(), words.end(), [](const QString& word) {
        if (nurseries.contains(word))
            return false;
        return kinds.contains(word)
            || std::any_of(compoundEnds.begin(), compoundEnds.end(),
                [&](const QString& end) { return word.endsWith(end); });
    });
}

// The words by which a text calls something non-profit.
const QRegularExpression& nonProfit()
{
    const QString statements = QStringLiteral("statements.rules");
    // A consortium the text says the name is ("The Tessellate Group, Inc. is a consortium of
    // vendors"), not a firm that is its member.
    static const QRegularExpression marker(
        QStringLiteral("%1|(?:\\b(?:%2)|,) (?:%3) (?:[\\w-]+ )?(?:%4)(?![\\w'’]|[ \\t]+(?:%5))")
            .arg(ruleAlternatives(statements, QStringLiteral("non-profit")),
                ruleAlternatives(statements, QStringLiteral("copulas")),
                ruleAlternatives(statements, QStringLiteral("articles")),
                ruleAlternatives(statements, QStringLiteral("consortium-words")),
                ruleAlternatives(statements, QStringLiteral("consortium-members"))),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return marker;
}

const QRegularExpression& sentenceEnd()
{
    static const QRegularExpression end(QStringLiteral("[.;!?]\\s|\\n\\s*\\n"));
    return end;
}

// Whether the text calls the name before or just after it non-profit ("Sunrise Classrooms, Inc.,
// the non-profit organisation", "die gemeinnützige Lebenshilfe GmbH"): a company in law, no firm.
bool calledNonProfit(const QString& text, int nameStart, int nameEnd)
{
    // Within the sentence: the words before the name, and the apposition after it.
    constexpr int reachBefore = 40;
    constexpr int reachAfter = 60;
    QString before = text.mid(qMax(0, nameStart - reachBefore), qMin(nameStart, reachBefore));
    const int lastEnd = int(before.lastIndexOf(sentenceEnd()));
    if (lastEnd >= 0)
        before = before.mid(lastEnd + 1);
    QString after = text.mid(nameEnd, reachAfter);
    const int firstEnd = int(after.indexOf(sentenceEnd()));
    if (firstEnd >= 0)
        after.truncate(firstEnd);
    return nonProfit().match(before).hasMatch() || nonProfit().match(after).hasMatch();
}

// A legal form's word that goes on as a title or a product ("Lifetime Limited Warranty", "Java SE
// 8", "Collector's Ltd. Edition"), as a sentence ("Offer Limited to two per customer"), or before
// a postcode ("North Adelaide SA 5006"): no company's end.
bool followedByNoName(const QString& text, const QString& form, int formEnd)
{
    static const QStringList writtenOut = ruleWords(QStringLiteral("followed-by-no-name.written-out"));
    static const QRegularExpression titleWord(
        QStringLiteral("^[ \\t]+\\p{Lu}\\p{Ll}"), QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression limitedTo(QStringLiteral("^[ \\t]+to\\b"));
    static const QRegularExpression edition(QStringLiteral("^\\.?[ \\t]+Editions?\\b"));
    static const QRegularExpression number(QStringLiteral("^[ \\t]+\\d"));
    // Dutch dates a letter or an offer it refers to by "d.d." ("offerte OFF-2026-077 d.d. 3 september",
    // "uw brief d.d. 12-03-2026"): a date follows, where a Slavic company's form is followed by its
    // seat, a comma or an amount ("Banka d.d. 30,00").
    static const QRegularExpression dated(
        QStringLiteral("^[ \\t]+\\d{1,2}(?:[ \\t]+(?:%1)|[-./]\\d{1,2}[-./]\\d{2})")
            .arg(ruleAlternatives(nameWordsFile, QStringLiteral("month-abbreviations"))));
    // "Поставщик ООО «Вектор»", "Pirkėjas UAB „Medis“", "Banka AS \"Dzintara Banka\"": the form stands
    // before its name, in quotes, the name maybe on the next line ("… Ja SIA" / "\"Baltic Steel\" …").
    static const QRegularExpression quoteNext(QStringLiteral("^[ \\t]*(?:\\r?\\n[ \\t]*)?[«\"„“”]"));
    static const QSet<QString> formsBeforeQuotes
        = ruleWordSet(QStringLiteral("followed-by-no-name.forms-before-quotes"));
    if (form == QLatin1String("d.d.") && dated.match(text.midRef(formEnd, 12)).hasMatch())
        return true;
    // An accounting standard's letters before what it governs ("Ind AS reporting", "AS compliance"), as
    // a standard's number follows them below ("Ind AS 115").
    static const QRegularExpression governed(
        QStringLiteral("^[ \\t]+(?:%1)\\b")
            .arg(ruleAlternatives(nameWordsFile, QStringLiteral("standard-governed"))));
    if (form == QLatin1String("AS") && governed.match(text.midRef(formEnd, 20)).hasMatch())
        return true;
    const QString rest = text.mid(formEnd, 10);
    // "Java SE Development Kit": an edition of a product.
    const bool productEdition = form == QLatin1String("SE") && titleWord.match(rest).hasMatch()
        && Gazetteer::installed().placeNamed(wordAround(text, formEnd, 1)).isEmpty();
    return productEdition || (writtenOut.contains(form) && titleWord.match(rest).hasMatch())
        || (form == QLatin1String("Limited") && limitedTo.match(rest).hasMatch())
        || (form.startsWith(QLatin1String("Ltd")) && edition.match(rest).hasMatch())
        || ((form.at(0).script() == QChar::Script_Cyrillic || formsBeforeQuotes.contains(form))
            && quoteNext.match(rest).hasMatch())
        || ((form == QLatin1String("SE") || form == QLatin1String("SA") || form == QLatin1String("AS")
                || form == QLatin1String("Ky"))
            && number.match(rest).hasMatch());
}

// A name that fills its line, lower-case words and all, as names of many languages are written
// ("Horská chata Sněžka s.r.o."): the words before the capitalised ones, when the line stands on
// its own in a block, neither ending a sentence's line above nor going on in one below.
QStringList wholeLineBeforeName(const QString& text, const QRegularExpressionMatch& match)
{
    constexpr int maxWordsBefore = 4;
    constexpr int maxPrepositions = 2;
    constexpr int maxWords = 6;
    const int start = int(match.capturedStart(1));
    // More words before the name than it may start with, and no line's start, bracket or field
    // between: none, found without a walk back to the line's start for each name of a long line.
    int wordsNear = 0;
    for (int i = start - 1; i > 0; --i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n') || c == QLatin1Char('(') || c == QLatin1Char(';'))
            break;
        if (!c.isSpace() && text.at(i - 1).isSpace() && ++wordsNear > maxWordsBefore + maxPrepositions)
            return {};
    }
    int lineStart = start == 0 ? 0 : int(lastLineBreak(text, start - 1)) + 1;
    // So does a name that fills its brackets ("Hosté: Tomáš Král (Stavební firma Král s.r.o.)").
    const int inLine = int(text.midRef(lineStart, start - lineStart).lastIndexOf(QLatin1Char('(')));
    const int bracket = inLine < 0 ? -1 : lineStart + inLine;
    const bool inBrackets = bracket >= lineStart
        && text.midRef(int(match.capturedEnd(0)), 3).trimmed().startsWith(QLatin1Char(')'))
        && !text.midRef(bracket + 1, start - bracket - 1).contains(QLatin1Char(')'));
    if (inBrackets)
        lineStart = bracket + 1;
    // So does a name that fills a list's field between semicolons ("9;Čistiace prostriedky Kubala, s.r.o.;").
    const int field
        = inBrackets ? -1 : int(text.midRef(lineStart, start - lineStart).lastIndexOf(QLatin1Char(';')));
    if (field >= 0)
        lineStart += field + 1;
    // Words beyond a column's gap are another column's ("Müller Bau GmbH <gap> Schmidt Handel GmbH"): a
    // name may fill the last cell before it ("03/2022 – dosud <gap> Plzeňská strojírna TURBO a.s., Plzeň").
    const QStringRef cells = text.midRef(lineStart, start - lineStart);
    const int gap = int(qMax(cells.lastIndexOf(QLatin1String("    ")), cells.lastIndexOf(QLatin1Char('\t'))));
    const bool cellAfterGap = gap > 0 && !cells.left(gap).trimmed().isEmpty();
    // A column's line under a row's first cell stands indented, its first cell empty ("03/2016 – 08/2021
    // <gap> Mzdová účtovníčka" / "<gap> Účtovná kancelária Bielik & Partner s.r.o., Banská Bystrica").
    const bool indentedColumn
        = !cellAfterGap && (cells.startsWith(QLatin1String("    ")) || cells.startsWith(QLatin1Char('\t')));
    int indent = cellAfterGap ? lineStart + gap : lineStart;
    while (indent < start && text.at(indent).isSpace())
        ++indent;
    // More words before the name than it may start with: none, found without copying a long line
    // for each name in it.
    // Romance prepositions between them count as none ("Lacticínios do Vale do Sousa, Lda."), as do the
    // articles after "de" ("Moulins de la Broye SA").
    static const QSet<QString> romance = ruleWordSet(QStringLiteral("whole-line-before-name.romance"));
    int wordsBefore = 0;
    for (int i = start - 1; i >= indent && wordsBefore <= maxWordsBefore + maxPrepositions; --i)
        wordsBefore += !text.at(i).isSpace() && (i == indent || text.at(i - 1).isSpace());
    if (wordsBefore > maxWordsBefore + maxPrepositions)
        return {};
    const QString lineBefore = text.mid(indent, start - indent);
    if (lineBefore.contains(QLatin1String("    ")) || lineBefore.contains(QLatin1Char('\t')))
        return {};
    QStringList before = lineBefore.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList name = match.captured(1).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A preposition elided before the name's first word is written joined to it ("Ceramiche Val d'Enza
    // S.p.A.").
    static const QRegularExpression elided(
        QStringLiteral("^(?:%1)['’]$")
            .arg(ruleAlternatives(nameWordsFile, QStringLiteral("elided-before-first-words"))));
    if (before.size() > 1 && !name.isEmpty() && elided.match(before.last()).hasMatch())
        name.first().prepend(before.takeLast());
    const int prepositionsBefore = int(std::count_if(
        before.begin(), before.end(), [](const QString& word) { return romance.contains(word); }));
    if (before.isEmpty() || before.size() - prepositionsBefore > maxWordsBefore
        || before.size() - prepositionsBefore + name.size() > maxWords || !before.first().at(0).isUpper())
        return {};
    // "Angebot für Muster GmbH", "Invoice to Acme Ltd": a heading about the name, not the name.
    static const QSet<QString> prepositions
        = ruleWordSet(QStringLiteral("whole-line-before-name.prepositions"));
    constexpr int minLowerCaseLetters = 4;
    // "Klempířství a pokrývačství Horák s.r.o.": a conjunction between two of the name's words.
    static const QSet<QString> conjunctions
        = ruleWordSet(QStringLiteral("whole-line-before-name.conjunctions"));
    // "Instal·lacions Solars del Maresme, SL", "Lacticínios do Vale do Sousa, Lda.": a Romance
    // preposition joins a trade's noun to the place or the family it is named after; not after a
    // heading's word ("Factura de Construcciones Gómez S.L.").
    for (int i = 0; i < before.size(); ++i) {
        const QString& word = before.at(i);
        if (std::any_of(word.begin(), word.end(),
                [](QChar c) { return !isLetterOfWord(c) && c != QLatin1Char('-'); }))
            return {};
        // "BAGERIET ved Åen ApS", "Café på Torget AB": a Nordic preposition of place, as a Romance one.
        static const QSet<QString> nordic = ruleWordSet(QStringLiteral("whole-line-before-name.nordic"));
        const bool joins = (conjunctions.contains(word) && i > 0 && i + 1 < before.size())
            || ((romance.contains(word) || nordic.contains(word)) && i > 0
                && !leadingWords().contains(before.first())
                && !typeKeywords().contains(before.first().toLower()) && !namesARole(before.first()));
        if (word.at(0).isLower() && !joins
            && (word.size() < minLowerCaseLetters || prepositions.contains(word)))
            return {};
    }
    // "(Parent company Acme Holdings Ltd)": English words that say what the firm is to another.
    static const QSet<QString> relations = ruleWordSet(QStringLiteral("whole-line-before-name.relations"));
    if (inBrackets) {
        if (std::any_of(
                before.begin(), before.end(), [](const QString& word) { return relations.contains(word); }))
            return {};
        return before + name;
    }
    int lineEnd = int(nextLineBreak(text, int(match.capturedEnd(0))));
    if (lineEnd < 0)
        lineEnd = int(text.size());
    // The name fills its line, or its cell before a table's gap ("Stavební firma Král s.r.o.   612 400 Kč").
    QStringRef rest = text.midRef(int(match.capturedEnd(0)), lineEnd - int(match.capturedEnd(0)));
    // Or its town after a dash, as a CV's employer stands ("Lacticínios do Vale do Sousa, Lda. – Paredes").
    // In a cell after a gap, after a comma too ("Plzeňská strojírna TURBO a.s., Plzeň").
    static const QRegularExpression dashedTown(
        QStringLiteral("^(?:[ \\t]+[–—-]|,)[ \\t]+(\\p{Lu}[\\p{L} -]+?)[ \\t\\r]*$"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch town = matchIn(dashedTown, rest);
    if (town.hasMatch() && (cellAfterGap || indentedColumn || !rest.startsWith(QLatin1Char(',')))
        && !Gazetteer::installed().placeNamed(town.captured(1)).isEmpty())
        rest.clear();
    if (!rest.trimmed().isEmpty() && !rest.startsWith(QLatin1String("  "))
        && !rest.startsWith(QLatin1Char('\t')) && !(field >= 0 && rest.startsWith(QLatin1Char(';'))))
        return {};
    // A table's row stands among rows, whatever they end in; a cell after a gap with more cells after
    // it is a statement's row, its payment's kind before the payee ("Compra tarjeta Supermercados …").
    if (!rest.trimmed().isEmpty())
        return cellAfterGap ? QStringList() : before + name;
    // A sentence goes on below, not a contact's line ("mobil 604 118 933", "tel.: 0512 44 21").
    static const QRegularExpression contactLine(
        QStringLiteral("^\\p{Ll}{1,8}\\.?:?[ \\t]*[+(]?\\d"), QRegularExpression::UseUnicodePropertiesOption);
    const QStringRef next = text.midRef(lineEnd + 1, 20);
    if (!next.isEmpty() && next.at(0).isLower() && !contactLine.match(next).hasMatch())
        return {};
    // A line above that ends in a lower-case word or a comma is a sentence's, broken before the name.
    const QString above = lineStart == 0 ? QString() : lineBeforeName(text, lineStart).value_or(QString());
    // Under a row whose cells stand apart by a gap, the line above is the row's, no sentence's.
    if (indentedColumn && lineStart > 0) {
        const int aboveStart = int(lastLineBreak(text, lineStart - 2)) + 1;
        const QString rowAbove = text.mid(aboveStart, lineStart - 1 - aboveStart).trimmed();
        if (rowAbove.contains(QLatin1String("    ")) || rowAbove.contains(QLatin1Char('\t')))
            return before + name;
    }
    // Not a signature's post on a short line of its own ("jednatel" / "Malířství a natěračství Horák
    // s.r.o.").
    constexpr int maxPostWords = 3;
    const QString lastAbove = above.section(QLatin1Char(' '), -1);
    const bool post = above.count(QLatin1Char(' ')) < maxPostWords && namesAPost(above)
        && !above.endsWith(QLatin1Char(',')) && !above.endsWith(QLatin1Char('-'));
    if (!lastAbove.isEmpty() && !post
        && (lastAbove.at(0).isLower() || lastAbove.endsWith(QLatin1Char(','))
            || lastAbove.endsWith(QLatin1Char('-'))))
        return {};
    return before + name;
}

// A legal form of two capitals after a word that labels a code ("Blood Type AB", "Section AB",
// "Model SE", "Klasse AB"): the code, no company.
bool labelsACode(const QStringList& words, const QString& form)
{
    // Not "Group": firms end their names in it ("Volkswagen Group SE").
    // A building's part before a German floor ("Lager UG", "Haus B UG": the basement), a blood group's
    // word ("Rhesus AB"), or a single letter ("Model S AS").
    static const QSet<QString> labels = ruleWordSet(QStringLiteral("labels-acode.labels"));
    if (words.isEmpty() || form.size() != 2 || !isAcronym(form))
        return false;
    const QString& last = words.last();
    // A German firm writes this form in full ("UG (haftungsbeschränkt)"): after a building's or a room's
    // word anywhere in the name it is a floor ("Saal Nord UG", "Altbau UG").
    static const QSet<QString> buildings = ruleWordSet(QStringLiteral("labels-acode.buildings"));
    // A street's quarter in a North American address ("1200 First Street SE").
    static const QSet<QString> streets = ruleWordSet(QStringLiteral("labels-acode.streets"));
    return labels.contains(last) || (last.size() == 1 && words.size() > 1)
        || (form == QLatin1String("UG")
            && (last.endsWith(QLatin1String("keller"))
                || std::any_of(words.begin(), words.end(),
                    [](const QString& word) { return buildings.contains(word); })))
        || (form == QLatin1String("SE") && streets.contains(last));
}

// A legal form of two capitals after a model's code of letters and digits ("NT-45 SE", "Galaxy S9
// SE", "XR500 AS"): an edition or a variant, no company.
bool followsAModelCode(const QStringList& words, const QString& form)
{
    if (words.isEmpty() || form.size() != 2 || !isAcronym(form))
        return false;
    const QString& last = words.last();
    return std::any_of(last.begin(), last.end(), [](QChar c) { return c.isDigit(); })
        && std::any_of(last.begin(), last.end(), [](QChar c) { return c.isLetter(); });
}

// A letter's closing on the signing firm's line ("Cordialement Atelier Moreau SARL", "Z poważaniem
// Budimex SA"): no part of the name.
QStringList withoutClosing(const QStringList& words)
{
    static const QStringList closings = ruleWords(QStringLiteral("without-closing.closings"));
    const QString joined = words.join(QLatin1Char(' ')).toLower() + QLatin1Char(' ');
    for (const QString& closing : closings) {
        if (joined.startsWith(closing + QLatin1Char(' '))
            && words.size() > closing.count(QLatin1Char(' ')) + 1)
            return words.mid(int(closing.count(QLatin1Char(' '))) + 1);
    }
    return words;
}

// The capitalised words before an "of" just before a name, the line may break between them ("The
// Institute of Electrical and" / "Electronics Engineers, Inc."). None when a lower-case word stands
// before "of" ("the rights of Acme Ltd").
QStringList nameStartBeforeOf(const QString& text, int nameStart)
{
    if (wordAround(text, nameStart - 1, -1) != QLatin1String("of"))
        return {};
    int position = int(text.lastIndexOf(QLatin1String("of"), nameStart - 1)) - 1;
    constexpr int maxWords = 3;
    QStringList words;
    while (words.size() < maxWords && position >= 0) {
        QString word = wordAround(text, position, -1);
        if (word.isEmpty())
            break;
        const int wordStart = int(text.lastIndexOf(word, position));
        const bool opened = word.size() > 1 && QStringLiteral("([\"“„«").contains(word.at(0));
        if (opened)
            word.remove(0, 1);
        if (!word.at(0).isUpper() || !word.at(word.size() - 1).isLetter())
            break;
        words.prepend(word);
        if (opened)
            break;
        position = wordStart - 1;
    }
    if (words.isEmpty())
        return {};
    return words << QStringLiteral("of");
}

// A bank's or a firm's noun and the word that joins it to its own name, as English and Swahili write
// them ("Bank of Leinster plc", "Rural Bank of Marikina, Inc.", "Benki ya Mwambao Tanzania PLC",
// "Kampuni ya Simu Tanzania Ltd"), with the capitalised words before the noun on its line (two at
// most). Any other word before the joining word is none of the name's ("Director of Acme Ltd",
// "Terms & Conditions of Acme Ltd", "subsidiary of Acme Ltd").
QStringList firmNounBeforeJoiningWord(const QString& text, int nameStart)
{
    static const QHash<QString, QSet<QString>> nounsByJoiningWord { { QStringLiteral("of"), { "Bank" } },
        { QStringLiteral("ya"), { "Benki", "Kampuni" } } };
    const QString joiner = wordAround(text, nameStart - 1, -1);
    const auto nouns = nounsByJoiningWord.constFind(joiner);
    if (nouns == nounsByJoiningWord.constEnd())
        return {};
    int position = int(text.lastIndexOf(joiner, nameStart - 1)) - 1;
    QString noun = wordAround(text, position, -1);
    QStringList words { noun, joiner };
    position = int(text.lastIndexOf(noun, position)) - 1;
    // The noun may name the firm's trade after it, joined the same way ("Kampuni ya Bima ya Jubilee
    // Ltd", the insurance company).
    if (!nouns->contains(noun) && !noun.isEmpty() && noun.at(0).isUpper()
        && wordAround(text, position, -1) == joiner) {
        position = int(text.lastIndexOf(joiner, position)) - 1;
        noun = wordAround(text, position, -1);
        words = QStringList { noun, joiner } + words;
        position = int(text.lastIndexOf(noun, position)) - 1;
    }
    if (!nouns->contains(noun))
        return {};
    constexpr int maxWordsBefore = 2;
    for (int taken = 0; taken < maxWordsBefore && position >= 0; ++taken) {
        const QString word = wordAround(text, position, -1);
        const int wordStart = int(text.lastIndexOf(word, position));
        if (word.isEmpty() || !word.at(0).isUpper() || !std::all_of(word.begin(), word.end(), isLetterOfWord)
            || text.midRef(wordStart, position + 1 - wordStart).contains(QLatin1Char('\n'))
            || leadingWords().contains(word) || namesARole(word) || namesAPost(word)
            || typeKeywords().contains(word.toLower()))
            break;
        words.prepend(word);
        position = wordStart - 1;
    }
    return words;
}

// A name is written in its legal form's script: words of another script before a form in Latin
// letters are the sentence's ("Обробники SE не можна", "Компания Siemens AG").
QStringList inTheFormsScript(const QStringList& words, const QString& form)
{
    auto scriptOf = [](const QString& word) {
        for (const QChar c : word) {
            if (c.isLetter())
                return c.script();
        }
        return QChar::Script_Common;
    };
    if (scriptOf(form) != QChar::Script_Latin)
        return words;
    int first = 0;
    while (first < words.size() && scriptOf(words.at(first)) != QChar::Script_Latin
        && scriptOf(words.at(first)) != QChar::Script_Common)
        ++first;
    return words.mid(first);
}

// Whether the text writes the word in lower case in its running text, not only in an address or a
// path ("import", but not "info@crimson.no").
bool writtenInLowerCaseInProse(const QString& text, const QString& word)
{
    const QString lower = word.toLower();
    if (lower == word)
        return false;
    static const QString addressMarks = QStringLiteral("@./:");
    bool found = false;
    forEachWholeWord(text, lower, Qt::CaseSensitive, [&](int from, int end) {
        const bool inAddress = (from > 0 && addressMarks.contains(text.at(from - 1)))
            || (end + 1 < text.size() && addressMarks.contains(text.at(end))
                && text.at(end + 1).isLetterOrNumber());
        found = !inAddress;
        return !found;
    });
    return found;
}

// A legal form of two capitals after one word that is no name: a sentence's first word or a keyword
// in capitals that the text also writes in lower case ("No SE handler may be called", "IMPORT AS
// directive" in a text that writes "no" and "import"), or a product's name with a lower-case prefix
// ("iPhone SE"). Keywords in capitals run on inside a line of code or prose ("similar to CREATE
// TABLE AS, except", "GENERATED ALWAYS AS ( expr )") where a text names them in lower case too; a
// name in capitals on its own line is a letterhead's.
bool wordOfTheTextBeforeACode(const QString& text, const QStringList& words, const QString& form, int wordEnd)
{
    if (words.isEmpty() || form.size() != 2 || !isAcronym(form))
        return false;
    if (words.size() > 1) {
        if (!std::all_of(words.begin(), words.end(), isAcronym))
            return false;
        const int lineStart = int(lastLineBreak(text, wordEnd)) + 1;
        const int lineEnd = int(nextLineBreak(text, wordEnd));
        const QStringRef line = text.midRef(lineStart, lineEnd < 0 ? -1 : lineEnd - lineStart).trimmed();
        return !line.endsWith(form) && std::all_of(words.begin(), words.end(), [&](const QString& word) {
            return writtenInLowerCaseInProse(text, word);
        });
    }
    const QString& word = words.first();
    if (word.at(0).isLower())
        return true;
    int before = lastNonBlank(text, wordEnd - int(word.size()) - 1);
    const bool sentenceStart = before < 0 || QStringLiteral("\n.!?:\"").contains(text.at(before));
    return (sentenceStart || isAcronym(word)) && writtenInLowerCaseInProse(text, word);
}

// The sample notice of a licence ("Yoyodyne, Inc., hereby disclaims all copyright interest in the
// program"): an invented firm.
bool disclaimsCopyright(const QString& text, int formEnd)
{
    static const QRegularExpression disclaims(QStringLiteral("^,?[ \\t]+hereby disclaims\\b"));
    return disclaims.match(text.midRef(formEnd, 30)).hasMatch();
}

// A document's kind before a name on its heading's line ("Objet : Devis Menuiserie Dubois SARL",
// "Delivery Note Acme Widgets Ltd"), or a number of a register or a tax before it ("VAT Reg. No.
// GB123456789 Brightline Logistics Ltd"): no part of the name. At least two words stay ("Order
// Systems GmbH" is a name).
QStringList withoutDocumentsKind(const QStringList& words)
{
    static const QSet<QString> kinds = [] {
        QSet<QString> keywords;
        for (const TypeRule& rule : typeRules()) {
            for (const QString& keyword : rule.keywords)
                keywords.insert(keyword);
        }
        return keywords;
    }();
    constexpr int longestKind = 3;
    constexpr int fewestLeft = 2;
    for (int k = qMin(longestKind, int(words.size()) - fewestLeft); k >= 1; --k) {
        if (kinds.contains(words.mid(0, k).join(QLatin1Char(' ')).toLower()))
            return words.mid(k);
    }
    constexpr int registerDigits = 5;
    for (int i = int(words.size()) - 2; i >= 0; --i) {
        if (std::count_if(words.at(i).begin(), words.at(i).end(), [](QChar c) { return c.isDigit(); })
            >= registerDigits)
            return words.mid(i + 1);
    }
    return words;
}

// A heading of a firm's terms, statutes or policy before a joining word and the firm's name
// ("Conditions Générales du Garage Dupont SARL", "Condizioni Generali di Vendita della Pasticceria
// Rossi S.r.l.", "Política de Privacidad de Muebles Gil S.L."): the name is the words after it.
QStringList withoutTermsHeading(const QStringList& words)
{
    static const QSet<QString> headings = ruleWordSet(QStringLiteral("without-terms-heading.headings"));
    // What the terms are for, joined again before the name ("… di Vendita della …").
    static const QSet<QString> purposes = ruleWordSet(QStringLiteral("without-terms-heading.purposes"));
    static const QSet<QString> joining = ruleWordSet(QStringLiteral("without-terms-heading.joining"));
    if (words.size() < 3 || !headings.contains(words.first()))
        return words;
    for (int i = 1; i + 1 < words.size(); ++i) {
        if (!joining.contains(words.at(i)))
            continue;
        if (i + 3 < words.size() && purposes.contains(words.at(i + 1)) && joining.contains(words.at(i + 2)))
            return words.mid(i + 3);
        return words.mid(i + 1);
    }
    return words;
}

// A firm's department or office before its name ("Customer Service Acme Ltd", "Kundendienst Muster
// GmbH", "Head Office Brightline Ltd"): no part of the name. At least two words stay.
QStringList withoutDepartment(const QStringList& words)
{
    static const QSet<QString> departments = ruleWordSet(QStringLiteral("without-department.departments"));
    constexpr int longest = 2;
    constexpr int fewestLeft = 2;
    for (int k = qMin(longest, int(words.size()) - fewestLeft); k >= 1; --k) {
        if (departments.contains(words.mid(0, k).join(QLatin1Char(' ')).toLower()))
            return words.mid(k);
    }
    return words;
}

// A German school's club before "AG", its "Arbeitsgemeinschaft" ("Theater AG", "Schach AG"): no company.
bool namesASchoolClub(const QStringList& words, const QString& form)
{
    static const QSet<QString> subjects = ruleWordSet(QStringLiteral("names-aschool-club.subjects"));
    return form == QLatin1String("AG") && words.size() == 1 && subjects.contains(words.first());
}

// The keywords of the document types, in lower case ("factura", "proposta").
const QSet<QString>& typeKeywords()
{
    static const QSet<QString> kinds = [] {
        QSet<QString> keywords;
        for (const TypeRule& rule : typeRules()) {
            for (const QString& keyword : rule.keywords)
                keywords.insert(keyword);
        }
        return keywords;
    }();
    return kinds;
}

// Romance adverbs and a paper's heading words, which open no name ("Además de …", "Aviso de …").
const QSet<QString>& romanceAdverbsAndHeadings()
{
    static const QSet<QString> words = ruleWordSet(QStringLiteral("romance-adverbs-and-headings"));
    return words;
}

// Whether the dash at dashAt closes an aside that another dash opened earlier on its line ("Gazzetta
// del Borgo – testata registrata al Tribunale di Bari – Editore …"): the words before it are the
// aside's, no owner's. Read back over a sentence's few words only.
bool closesAside(const QString& text, int dashAt)
{
    constexpr int window = 120;
    for (int i = dashAt - 1; i >= 0 && i >= dashAt - window; --i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n') || c == QLatin1Char('.') || c == QLatin1Char(':'))
            return false;
        if (c == QChar(0x2013) || c == QChar(0x2014))
            return true;
    }
    return false;
}

// The capitalised words, maybe joined by an ampersand, from a line's or a field's start up to a dash
// or a comma at separator: a firm's owner or brand before its trade or kind ("Carvalho & Filhos – …",
// "Seguradora: Fidelidade – …", "Mapfre España, …"); none when anything else stands there, or a
// paper's kind, a role or a post.
QStringList ownerBefore(const QString& text, int separator, bool inSentence)
{
    constexpr int maxWords = 4;
    // Back to the line's start or the field's colon, but over no more words than the answer needs
    // (the owner's and the one before them): a long line's start is too far to read for each name.
    // A particle may stand between each two of them ("VINHOS DA QUINTA DAS AZENHAS – …").
    constexpr int wordsNeeded = 2 * maxWords + 1;
    int from = separator;
    for (int wordsRead = 0; from > 0; --from) {
        const QChar c = text.at(from - 1);
        if (c == QLatin1Char('\n') || c == QLatin1Char(':'))
            break;
        if (!c.isSpace() && (from == separator || text.at(from).isSpace()) && wordsRead++ == wordsNeeded)
            break;
    }
    const QStringList segment
        = text.mid(from, separator - from).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Or, where asked, the capitalised words after a sentence's lower-case one ("Asegurado por Mapfre
    // España, …"); not after an article ("Eco delle Valli – Editoriale Orobica S.r.l.": a paper's name).
    auto ownWord = [](const QString& word) {
        return word == QLatin1String("&")
            || (word.at(0).isUpper()
                && std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); }));
    };
    // A Romance particle joins the owner's words ("Aguas do Mondego – Gestão de Redes, S.A.").
    static const QSet<QString> particles = ruleWordSet(QStringLiteral("owner-before.particles"));
    int first = int(segment.size());
    while (first > 0
        && (ownWord(segment.at(first - 1))
            || (first > 1 && first < segment.size() && particles.contains(segment.at(first - 1))
                && ownWord(segment.at(first - 2)))))
        --first;
    // A bracket may open the sentence's word ("(atualmente Lusitana – Companhia de Seguros, S.A.)").
    QString wordBefore = first > 0 ? segment.at(first - 1) : QString();
    while (wordBefore.size() > 1 && QStringLiteral("([\"“„«").contains(wordBefore.at(0)))
        wordBefore.remove(0, 1);
    // A Romance article or preposition, or a conjunction, between capitalised words joins them into one
    // name, of which the words are the tail ("Eco delle Valli – …", "Quinta da Serra e Filhos – …");
    // after a sentence's word it opens the firm's ("junto da Aurora Lusa – …").
    static const QSet<QString> nameJoiners = ruleWordSet(QStringLiteral("owner-before.name-joiners"));
    const bool nameGoesOnBefore
        = first > 1 && nameJoiners.contains(wordBefore) && segment.at(first - 2).at(0).isUpper();
    const bool afterSentenceWord = inSentence && !wordBefore.isEmpty() && wordBefore.at(0).isLower()
        && std::all_of(wordBefore.begin(), wordBefore.end(), [](QChar c) { return c.isLetter(); })
        && !nameGoesOnBefore;
    // A dash opens a field as a line does ("Diretor Comercial – Quinta do Vale Escuro, Sociedade …").
    const bool afterDash = first > 0
        && (segment.at(first - 1) == QStringLiteral("–") || segment.at(first - 1) == QStringLiteral("—"));
    QStringList words = segment.mid(first);
    // An owner in capitals heads its own line, as a letterhead writes it ("ÁGUAS DO MONDEGO – Gestão de
    // Redes, S.A."); elsewhere capitals are a heading's, and a town's alone a news item's dateline
    // ("SHEFFIELD – …", "NEW YORK – …").
    auto dateline = [&](const QStringList& owner) {
        QStringList folded;
        for (const QString& word : owner)
            folded.append(word.at(0) + word.mid(1).toLower());
        return owner.size() < 2
            || !Gazetteer::installed().placeNamed(folded.join(QLatin1Char(' '))).isEmpty();
    };
    const bool startsLine
        = first == 0 && (from == 0 || text.at(from - 1) == QLatin1Char('\n')) && !dateline(segment);
    // So does one after a field's colon, where no dateline stands ("Fornecedor: CLIMATEC – …"), unless a
    // town's name alone.
    const bool startsField = first == 0 && from > 0 && text.at(from - 1) == QLatin1Char(':')
        && Gazetteer::installed().placeNamed(titleCase(segment.join(QLatin1Char(' ')))).isEmpty();
    // Particles, in either case, are no words of the owner's own to count.
    const auto ownWords = std::count_if(
        words.begin(), words.end(), [](const QString& word) { return !particles.contains(word.toLower()); });
    if ((first > 0 && !afterSentenceWord && !afterDash) || words.isEmpty() || ownWords > maxWords
        || words.first() == QLatin1String("&")
        || (!hasLowerCase(words.join(QString())) && !startsLine && !startsField))
        return {};
    // An owner in capitals is no heading's words ("AVISO IMPORTANTE – Gasnorte, S.A.").
    const bool inCapitals = !hasLowerCase(words.join(QString()));
    for (const QString& word : words) {
        if (typeKeywords().contains(word.toLower()) || namesARole(word) || namesAPost(word)
            || leadingWords().contains(word)
            || (inCapitals && romanceAdverbsAndHeadings().contains(titleCase(word))))
            return {};
    }
    if (text.at(separator) == QLatin1Char(','))
        return words.mid(0, words.size() - 1) << words.last() + QLatin1Char(',');
    return words << QString(text.at(separator));
}

// A bank's or a company's word and a plain preposition before a name's words that a preposition
// joins too: the name's head ("Cassa di" / "Risparmio di Parma S.p.A.", "Caja de" / "Ahorros de
// Navarra S.A.", "Compañía de" / "Seguros de Vida S.A."). None before any other word.
QStringList headBeforePreposition(const QString& text, int wordStart)
{
    static const QSet<QString> prepositions
        = ruleWordSet(QStringLiteral("head-before-preposition.prepositions"));
    static const QSet<QString> heads = ruleWordSet(QStringLiteral("head-before-preposition.heads"));
    const QString preposition = wordAround(text, wordStart - 1, -1);
    if (!prepositions.contains(preposition))
        return {};
    const int prepositionStart = int(text.lastIndexOf(preposition, wordStart - 1));
    const QString head = prepositionStart > 0 ? wordAround(text, prepositionStart - 1, -1) : QString();
    if (!heads.contains(head))
        return {};
    return { head, preposition };
}

// The capitalised words before a Romance "de" that starts a field or a line, as names of those
// languages are made ("Proveedor: Distribuciones de Papel Martínez S.L.", "Fábrica de Móveis Silva
// Lda."); not a document's kind, a role, a post or a sentence's adverb ("Factura de Construcciones
// García S.A.", "Director de Talleres Gómez S.L.", "Además de …"). Before two names joined, the
// article joined to the preposition may stand there too ("Aguas del Jerte y Ambroz, S.A.").
QStringList nameBeforePreposition(const QString& text, int nameStart, bool beforeJoined)
{
    // With an article joined to it too, before the second of two names joined ("Aguas del Jerte y
    // Ambroz, S.A.").
    // Elided before a vowel, it is written joined to the name's word ("Mobili d'Arte S.r.l.").
    static const QSet<QString> prepositions
        = ruleWordSet(QStringLiteral("name-before-preposition.prepositions"));
    static const QSet<QString> withArticles
        = ruleWordSet(QStringLiteral("name-before-preposition.with-articles"));
    const QSet<QString>& adverbs = romanceAdverbsAndHeadings();
    const int prepositionEnd = nameStart - 1;
    const QString preposition = wordAround(text, prepositionEnd, -1);
    if (!prepositions.contains(preposition) && !(beforeJoined && withArticles.contains(preposition)))
        return {};
    int position = int(text.lastIndexOf(preposition, prepositionEnd)) - 1;
    // "Arredamenti Galbiati Mobili d'Arte S.r.l.": a trade, its owner and its goods.
    int maxWords = 3;
    QStringList words;
    int wordStart = position;
    // A word that stands before names opens the name's field, as a statement's payment kind does
    // ("02/01 Recibo Aguas de Levante, S.A.").
    bool afterLeadingWord = false;
    while (words.size() < maxWords && position >= 0 && text.at(position) != QLatin1Char('\n')) {
        QString word = wordAround(text, position, -1);
        // A table's comma opens a field with no blank after it ("Brașov,Banca Carpatică de Investiții SA,").
        int opener = int(word.size()) - 1;
        while (opener >= 0 && !QStringLiteral("(\";").contains(word.at(opener))
            && !(word.at(opener) == QLatin1Char(',') && opener + 1 < word.size()
                && word.at(opener + 1).isUpper()))
            --opener;
        const bool opened = opener >= 0 && opener + 1 < word.size();
        if (opened)
            word.remove(0, opener + 1);
        // Partners' surnames joined by an ampersand before the trade's words ("Gil & Sancho Administración
        // de Fincas, S.L."): the ampersand takes no word's room.
        if (!opened && word == QLatin1String("&") && !words.isEmpty() && words.first() != word) {
            words.prepend(word);
            position = int(text.lastIndexOf(word, position)) - 1;
            ++maxWords;
            continue;
        }
        if (word.isEmpty() || !word.at(0).isUpper() || !std::all_of(word.begin(), word.end(), isLetterOfWord))
            break;
        if (!words.isEmpty() && leadingWords().contains(word)) {
            afterLeadingWord = true;
            break;
        }
        wordStart = int(text.lastIndexOf(word, position));
        if (text.midRef(wordStart, position + 1 - wordStart).contains(QLatin1Char('\n')))
            break;
        words.prepend(word);
        position = wordStart - 1;
        if (opened)
            break;
    }
    // wordStart stays at the first word's.
    if (!words.isEmpty() && words.first() == QLatin1String("&"))
        words.removeFirst();
    if (words.isEmpty())
        return {};
    // A partner's surname may be a given name too ("Gil & Sancho").
    const bool partners = words.contains(QStringLiteral("&"));
    auto namesNoFirmsWord = [&](const QString& word) {
        return adverbs.contains(word) || typeKeywords().contains(word.toLower()) || namesARole(word)
            || namesAPost(word) || leadingWords().contains(word)
            || (!partners && Gazetteer::isGivenName(word));
    };
    auto startsNoName = [&](const QString& word) {
        return namesNoFirmsWord(word) || !Gazetteer::installed().placeNamed(word).isEmpty();
    };
    const QStringList trade = tradeJoinedBefore(text, wordStart);
    if (!trade.isEmpty() && !afterLeadingWord && !startsNoName(trade.first())) {
        wordStart = int(text.lastIndexOf(trade.first(), wordStart - 1));
        words = trade + words;
    }
    // The words start their line or a field's value, or stand capitalised after a sentence's word in
    // lower case ("Os vidros subminístraos Cristalería do Miño, S.A.").
    int before = lastNonBlank(text, wordStart - 1);
    const QString wordBefore
        = before >= 0 && text.at(before).isLetter() ? wordAround(text, before, -1) : QString();
    const bool inSentence = !wordBefore.isEmpty()
        && std::all_of(wordBefore.begin(), wordBefore.end(), [](QChar c) { return c.isLower(); });
    // The owner's name and a dash before the trade's words start the line or a field ("Carvalho & Filhos
    // – Mediação de Seguros, Lda."), as a brand and a comma do before a company's kind ("Mapfre España,
    // Compañía de Seguros y Reaseguros, S.A."): all of them are the name's.
    static const QSet<QString> companyWords
        = ruleWordSet(QStringLiteral("name-before-preposition.company-words"));
    const bool afterComma
        = before >= 0 && text.at(before) == QLatin1Char(',') && companyWords.contains(words.first());
    const bool separated = afterComma || (before >= 0 && QStringLiteral("–—").contains(text.at(before)));
    // A company's word names its owner before a dash inside a sentence too ("… atualmente Lusitana –
    // Companhia de Seguros, S.A.").
    const QStringList owner = separated
        ? ownerBefore(text, before, afterComma || companyWords.contains(words.first()))
        : QStringList();
    // A company's word alone opens its name wherever it stands, as a bank's does ("De asemenea,
    // Compania de Apă Someș S.A. ne-a …").
    if (owner.isEmpty() && words.size() == 1 && companyWords.contains(words.first()) && !afterLeadingWord)
        return words << preposition;
    // After a dash, a company's word opens its name when no owner stands before it, as a footer sets
    // the firm off from its paper's title ("Le Courrier du Rhône – Société Rhodanienne de Presse SAS").
    const bool companyAfterDash = separated && !afterComma && companyWords.contains(words.first());
    // A bracket, a quote and a table's field open the name as a line does ("(Banca Someșană de
    // Investiții S.A.)", "\"Distribuciones de Papel Martínez S.L.\";").
    const bool tableField
        = before >= 0 && text.at(before) == QLatin1Char(',') && !text.at(before + 1).isSpace();
    // A bank's word heads its name, wherever it stands ("M. Benoît Collard, Banque Wallonne de
    // Développement SA"): a town's or a person's name after it is the bank's own ("Banco Paulista de
    // Fomento S.A.", "Banca Popolare di Sondrio S.p.A.").
    static const QSet<QString> banks = ruleWordSet(QStringLiteral("name-before-preposition.banks"));
    if (!afterLeadingWord && !inSentence && owner.isEmpty() && before >= 0
        && !QStringLiteral("\n:(\";").contains(text.at(before)) && !tableField && !companyAfterDash
        && !opensListItem(text, before) && !banks.contains(words.first()))
        return {};
    // A town may open a firm's name before its trade's word ("Paulista Distribuidora de Alimentos Ltda.").
    const bool townBeforeTrade = words.size() >= 2 && !namesNoFirmsWord(words.first())
        && words.at(1) != QLatin1String("&") && !startsNoName(words.at(1));
    // So may a place's name or adjective follow the trade's word ("Distribuidora Paulista de Bebidas Ltda.").
    const bool townAfterTrade = words.size() >= 2 && !startsNoName(words.first());
    auto noNameWord = [&](const QString& word) {
        return townAfterTrade && word != words.first() ? namesNoFirmsWord(word) : startsNoName(word);
    };
    if (banks.contains(words.first())
            ? startsNoName(words.first())
            : std::any_of(words.begin() + (townBeforeTrade ? 1 : 0), words.end(), noNameWord))
        return {};
    // A heading's words in capitals are no owner's either ("AVISO IMPORTANTE – Distribuição de Gás, S.A.").
    for (const QString& word : owner) {
        if (adverbs.contains(word) || adverbs.contains(word.at(0) + word.mid(1).toLower()))
            return {};
    }
    return owner + words << preposition;
}

// The last match of a pattern in a text; none when there is none.
QRegularExpressionMatch lastMatch(const QRegularExpression& pattern, const QString& text)
{
    QRegularExpressionMatch last;
    auto it = pattern.globalMatch(text);
    while (it.hasNext())
        last = it.next();
    return last;
}

// The partners a partnership names after its form, and how many characters of the text they take.
struct Partners
{
    QString words; // with the blank before them; empty when none are named
    int length = 0;
};

// Italian partnerships name their partners after the form ("Cartolibreria Brambilla s.n.c. di Brambilla
// Luca & C."): a person, as a given name or the partners' "& C." tells, not a seat ("di Monza").
Partners partnersAfterForm(const QString& text, const QString& form, int formEnd)
{
    // A Polish civil partnership names its partners after the form, given name and surname, or given
    // names and the surname they share ("Biuro Rachunkowe Tax-Bis s.c. Anna Bis, Tomasz Bis", "Hurtownia
    // SMAKOSZ s.c. Anna i Marek Zgierscy").
    if (form == QLatin1String("s.c.")) {
        static const QRegularExpression partners(
            QStringLiteral(
                "^[ \\t]+(\\p{Lu}\\p{Ll}+(?:[ \\t]+i[ \\t]+\\p{Lu}\\p{Ll}+)?[ \\t]+\\p{Lu}[\\p{L}\\-]+"
                "(?:(?:,|[ \\t]+i)[ \\t]*\\p{Lu}\\p{Ll}+[ \\t]+\\p{Lu}[\\p{L}\\-]+)*)(?![\\p{L}\\p{N}])"),
            QRegularExpression::UseUnicodePropertiesOption);
        const QRegularExpressionMatch match = partners.match(text.midRef(formEnd, 80));
        if (!match.hasMatch())
            return {};
        const QStringList partnersNamed = match.captured(1).split(QLatin1Char(','));
        // One known given name shows people, not a place or a street after the name.
        const bool people
            = std::any_of(partnersNamed.begin(), partnersNamed.end(), [](const QString& person) {
                  return Gazetteer::isGivenName(person.simplified().section(QLatin1Char(' '), 0, 0));
              });
        if (!people)
            return {};
        return { QLatin1Char(' ') + match.captured(1).simplified(), int(match.capturedEnd(1)) };
    }
    // A Polish general partnership may name its partners after its form too ("Hurtownia „Ogrodnik” Sp.j.
    // Nowak i Wspólnicy"): a surname and the partners' word.
    if (form.startsWith(QLatin1String("Sp.")) || form.startsWith(QLatin1String("sp."))) {
        static const QRegularExpression partners(
            QStringLiteral("^[ \\t]+(\\p{Lu}[\\p{Ll}\\-]+(?:[ \\t]+\\p{Lu}\\p{Ll}+)?[ \\t]+i[ "
                           "\\t]+(?:%1))(?![\\p{L}\\p{N}])")
                .arg(ruleAlternatives(nameWordsFile, QStringLiteral("partners-words"))),
            QRegularExpression::UseUnicodePropertiesOption);
        const QRegularExpressionMatch match = partners.match(text.midRef(formEnd, 80));
        if (!match.hasMatch() || !form.contains(QLatin1Char('j')))
            return {};
        return { QLatin1Char(' ') + match.captured(1).simplified(), int(match.capturedEnd(1)) };
    }
    // A letterhead in capitals writes them so too ("ORSOLINA S.N.C. DI PEDRAZZOLI GIULIANA & C.").
    static const QSet<QString> partnerships = ruleWordSet(QStringLiteral("partners-after-form.partnerships"));
    if (!partnerships.contains(form))
        return {};
    static const QRegularExpression partners(
        QStringLiteral(
            "^[ \\t]+(di|DI)[ \\t]+(\\p{Lu}[\\p{L}'’]+(?:[ \\t]+\\p{Lu}[\\p{L}'’]+){0,2})([ \\t]*(?:&|e|E)[ "
            "\\t]*C\\.)?(?![\\p{L}\\p{N}])"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = partners.match(text.midRef(formEnd, 80));
    if (!match.hasMatch())
        return {};
    const QStringList people = match.captured(2).simplified().split(QLatin1Char(' '));
    auto givenName = [](const QString& word) {
        return Gazetteer::isGivenName(word) || Gazetteer::isGivenName(word.at(0) + word.mid(1).toLower());
    };
    if (match.capturedLength(3) == 0 && std::none_of(people.begin(), people.end(), givenName))
        return {};
    const QString company = match.captured(3).simplified();
    return { QLatin1Char(' ') + match.captured(1) + QLatin1Char(' ') + people.join(QLatin1Char(' '))
            + (company.isEmpty() ? QString() : QLatin1Char(' ') + company),
        int(match.capturedEnd()) };
}

// Portuguese sets a holding's or an auditors' firm's kind off by commas between its name and its form
// ("Sonae, SGPS, S.A.", "Gaspar, Lemos & Associados, SROC, Lda."): the name's words before the kind's
// comma, a partners' list with its commas.
QStringList nameBeforeDesignation(const QString& text, int designationStart)
{
    int position = lastNonBlank(text, designationStart - 1);
    if (position < 1 || text.at(position) != QLatin1Char(','))
        return {};
    constexpr int maxWords = 5;
    QStringList words;
    --position;
    while (words.size() < maxWords && position >= 0) {
        const QString word = wordAround(text, position, -1);
        const int wordStart = int(text.lastIndexOf(word, position));
        if (word.isEmpty() || wordStart < 0
            || text.midRef(wordStart, position + 1 - wordStart).contains('\n'))
            break;
        const bool listed = word.endsWith(QLatin1Char(','));
        // A comma inside the name only lists the partners before an ampersand or "e".
        if (!(word.at(0).isUpper() || word == QLatin1String("&") || word == QLatin1String("e"))
            || word.endsWith(QLatin1Char(':')) || leadingWords().contains(word)
            || (listed && !words.contains(QLatin1String("&")) && !words.contains(QLatin1String("e"))))
            break;
        words.prepend(word);
        position = wordStart - 1;
    }
    if (!words.isEmpty() && !words.first().at(0).isUpper())
        return {};
    return words.isEmpty() ? QStringList() : QStringList { words.join(QLatin1Char(' ')) + QLatin1Char(',') };
}

// Whether the line at pos is a row of a tab-separated table: two tabs or more, as many as on the
// line before or after it (a justified page's tabs between words line up with no other line's).
bool rowOfTabs(const QString& text, int pos)
{
    const int start = int(lastLineBreak(text, pos)) + 1;
    int end = int(nextLineBreak(text, pos));
    if (end < 0)
        end = int(text.size());
    const int tabs = int(text.midRef(start, end - start).count(QLatin1Char('\t')));
    if (tabs < 2)
        return false;
    auto tabsOn = [&](int lineStart, int lineEnd) {
        return int(text.midRef(lineStart, lineEnd - lineStart).count(QLatin1Char('\t')));
    };
    const int before = start >= 2 ? int(lastLineBreak(text, start - 2)) + 1 : -1;
    int after = end < text.size() ? int(nextLineBreak(text, end + 1)) : -1;
    if (end < text.size() && after < 0)
        after = int(text.size());
    return (before >= 0 && tabsOn(before, start - 1) == tabs)
        || (after >= 0 && tabsOn(end + 1, after) == tabs);
}

// Whether a Slavic name's words open with a noun phrase in the instrumental that a preposition governs
// and the firm's acronym follows ("zgodnie z Regulaminem Premiowania ABC Sp. z o.o.", under the bonus
// rules of ABC; "před Ředitelstvím Skladů XYZ s.r.o."): the phrase is the sentence's, the name the
// acronym on. A firm's own name is in the nominative ("Biuro Projektowania ABC Sp. z o.o.").
int instrumentalPhraseBeforeAcronym(
    const QString& text, int nameEnd, const QStringList& words, const QString& language)
{
    static const QSet<QString> slavic
        = ruleWordSet(QStringLiteral("instrumental-phrase-before-acronym.slavic"));
    static const QRegularExpression instrumental(
        QStringLiteral("^\\p{Lu}\\p{Ll}{2,}(?:%1)$")
            .arg(ruleAlternatives(nameWordsFile, QStringLiteral("instrumental-endings"))),
        QRegularExpression::UseUnicodePropertiesOption);
    constexpr int phraseAndAcronym = 2;
    if (!slavic.contains(language) || words.size() < phraseAndAcronym
        || !instrumental.match(words.first()).hasMatch())
        return 0;
    int acronym = 1;
    while (acronym < words.size() && !isAcronym(words.at(acronym)))
        ++acronym;
    if (acronym == words.size())
        return 0;
    // The preposition stands right before the phrase in the text.
    static const QRegularExpression governing(
        QStringLiteral("(?<![\\p{L}])(?:%1)[ \\t]+$")
            .arg(ruleAlternatives(nameWordsFile, QStringLiteral("governing-prepositions"))),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption);
    constexpr int reach = 120;
    const int at = int(text.lastIndexOf(words.first(), nameEnd));
    if (at < 0)
        return 0;
    const int from = qMax(0, at - reach);
    return governing.match(text.midRef(from, at - from)).hasMatch() ? acronym : 0;
}

// Whether a word is a known town or country in one of the local cases of Finnish (-sta, -lta, -ssa,
// -lla, -lle) or Estonian (-st, -s, -lt, -l, -le, -sse); Finnish lengthens a stem's last vowel
// ("Tampereelta") and writes a town's final "i" as "e" ("Rovaniemeltä").
bool placeInLocalCase(const QString& word, const QString& language)
{
    static const QHash<QString, QStringList> endings
        = ruleWordsByLanguage(QStringLiteral("place-in-local-case.endings"));
    constexpr int minStem = 3;
    const Gazetteer& places = Gazetteer::installed();
    for (const QString& ending : endings.value(language)) {
        if (!word.endsWith(ending) || word.size() - ending.size() < minStem)
            continue;
        QString stem = word.chopped(int(ending.size()));
        const QChar last = stem.back();
        if (last == stem.at(stem.size() - 2) && QStringLiteral("aeiouyäö").contains(last))
            stem.chop(1);
        if (!places.placeNamed(stem).isEmpty()
            || (stem.endsWith(QLatin1Char('e'))
                && !places.placeNamed(stem.chopped(1) + QLatin1Char('i')).isEmpty()))
            return true;
    }
    return false;
}

// The words of an English phrase of a verb, its article and its noun inside a name, before its noun
// where the pattern starts ("Ήπειρος Rent a Car Μ.Ι.Κ.Ε.", "Akdeniz Rent a Car Ltd. Şti."): the verb
// and a capitalised word before it, with the article. None in languages where a lone "a" is a word of
// their own (a preposition, an article or "and": "Pagado a …", "Kérjük a …", "Novák a …").
QStringList englishPhraseBefore(const QString& text, int start, const QString& language)
{
    static const QSet<QString> ownA = ruleWordSet(QStringLiteral("english-phrase-before.own-a"));
    if (ownA.contains(language) || start < 4 || text.midRef(start - 3, 3) != QLatin1String(" a "))
        return {};
    constexpr int window = 60;
    const int from = qMax(0, start - window);
    static const QRegularExpression phrase(
        QStringLiteral("(?:^|[\\s(«\"„])(\\p{Lu}[\\p{L}\\-]+)[ ]+(\\p{Lu}\\p{Ll}+)[ ]+a[ ]+$"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch found = phrase.match(text.midRef(from, start - from));
    auto noNamesWord = [](const QString& word) {
        return leadingWords().contains(word) || typeKeywords().contains(word.toLower());
    };
    if (!found.hasMatch() || found.captured(2).at(0).script() != QChar::Script_Latin
        || noNamesWord(found.captured(1)) || noNamesWord(found.captured(2)))
        return {};
    return { found.captured(1), found.captured(2), QStringLiteral("a") };
}

// The name of a company found by its legal form, or an empty string when the match is no name:
// upper-case running text ("O PROGRAMA SE ENCONTRA"), a fragment ("Co KG"), a place ("United
// States Inc"), and with words before the name dropped.
QString companyName(const QString& text, const QRegularExpressionMatch& match, const QString& language)
{
    const bool turkish = language == QLatin1String("tur");
    QStringList words = match.captured(1).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A son or the partners after an owner ("… a syn s.r.o.") start no name.
    static const QSet<QString> afterOwner = ruleWordSet(QStringLiteral("company-name.after-owner"));
    if (afterOwner.contains(words.first()))
        return QString();
    // German joins a limited company's form to the word of its purpose ("Brakemeier Verwaltungs-GmbH").
    const QString separator = match.captured(2).contains(QLatin1Char(',')) ? QStringLiteral(", ")
        : match.captured(2) == QLatin1String("-")                          ? QStringLiteral("-")
                                                                           : QStringLiteral(" ");
    const QString form = match.captured(3);
    // A form between commas without blanks is a table's cell of its own, the legal form's column beside
    // the name's ("Muebles Gil,SL,B12345678").
    if (match.captured(2) == QLatin1String(",") && text.midRef(match.capturedEnd(3), 1) == QLatin1String(","))
        return QString();
    // American tax lines abbreviate a county as a company's form before its rate ("Sales Tax (Jefferson
    // Co. 7.5%)", "Cook Co 1.75 %"): a place, no firm.
    static const QRegularExpression taxRate(QStringLiteral("^[ \\t]*\\d{1,2}(?:[.,]\\d{1,3})?[ \\t]*%"));
    if ((form == QLatin1String("Co.") || form == QLatin1String("Co"))
        && taxRate.match(text.midRef(match.capturedEnd(3), 12)).hasMatch())
        return QString();
    // Finnish housing and property companies write their form before their own name ("As Oy
    // Harjunrinne", "Asunto Oy Kallantupa", "Kiinteistö Oy Sampo"): the words before it are no name, and
    // a housing company is no firm.
    static const QSet<QString> housing = ruleWordSet(QStringLiteral("company-name.housing"));
    if (form == QLatin1String("Oy") && !words.isEmpty() && housing.contains(words.last()))
        return QString();
    int start = int(match.capturedStart(1));
    // Columns of a table or of a row of signatures stand apart by a wide gap ("Pop Alexandru-Ioan
    // <gap> Imobiliare Transilvania Casa S.R.L."), or by a tab in a tab-separated export ("Rent <tab>
    // Thornby Lettings Ltd"): the name is the last column's.
    static const QRegularExpression columnGap(QStringLiteral(" {4,}"));
    static const QRegularExpression cellGap(QStringLiteral(" {4,}|\\t"));
    const QRegularExpressionMatch gap = lastMatch(
        match.captured(1).contains(QLatin1Char('\t')) && rowOfTabs(text, int(match.capturedStart(1)))
            ? cellGap
            : columnGap,
        match.captured(1));
    const QStringList wholeLine = gap.hasMatch() ? QStringList() : wholeLineBeforeName(text, match);
    if (gap.hasMatch()) {
        start += int(gap.capturedEnd());
        words = match.captured(1)
                    .mid(gap.capturedEnd())
                    .simplified()
                    .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    } else if (!wholeLine.isEmpty()) {
        words = wholeLine;
    } else {
        // A name of two words or more on a line is whole; one word may be the rest of a name broken
        // over two lines.
        // Only an acronym stands out as a name's last part: a single word of a name below a line
        // of capitalised words is a letterhead's or signature's name under its heading ("Kind
        // Regards" / "Acme Ltd", "Invoice Details" / "Muster GmbH").
        const int matched = int(words.size());
        if (words.size() == 1 && isAcronym(words.first()))
            words = nameStartOnLineBefore(text, start) + words;
        if (words.size() == matched)
            words = tradeAboveOwnersLine(text, start) + words;
        // One word alone at a line's start is the end of a name broken over two lines when a
        // sentence runs on to it ("… Free Software" / "Foundation, Inc."), as is a name after a
        // lower-case joining word.
        if (!words.isEmpty() && (isJoiningWord(words.first()) || words.size() == 1))
            words = nameEndOnLineBefore(text, start, isJoiningWord(words.first())) + words;
        if (words.size() == matched)
            words = nameStartAfterFirmWord(text, start) + words;
        if (words.size() == matched)
            words = nameStartInBracketAbove(text, start) + words;
        // As many words as the pattern takes on one line.
        constexpr int maxNameWords = 5;
        if (words.size() == matched && !isJoiningWord(words.first()))
            words = nameStartInParagraphAbove(text, start, int(match.capturedEnd(0)), maxNameWords - matched,
                        language == QLatin1String("deu") || language == QLatin1String("ltz"))
                + words;
        // A sentence that runs on through the name ("… hos Advokatfirmaet" / "Lund & Bech P/S, hvilket"), or
        // a bracket in it that closes after the name ("(per esempio a Padova Distribuzione" / "Gas Euganea
        // S.r.l.)."), or that opens an aside in lower case ("supplied by Tasman" / "Timber Supplies Ltd
        // (docket …)").
        static const QRegularExpression sentenceGoesOn(QStringLiteral("^\\.?,?(?:[ \\t]+\\(?\\p{Ll}|\\))"),
            QRegularExpression::UseUnicodePropertiesOption);
        if (words.size() == matched && matched >= 2
            && sentenceGoesOn.match(text.midRef(int(match.capturedEnd(3)), 4)).hasMatch())
            words = nameStartInSentenceOnLineBefore(text, start) + words;
        // A name that ends its field in a table's row ("Peix Fresc del Serrallo SL,B43550912,…").
        constexpr int minFields = 3;
        const int formEnd = int(match.capturedEnd(0));
        const QChar after = formEnd < text.size() ? text.at(formEnd) : QChar();
        // Counted up to the fields wanted only: a long line holds many names.
        int fields = 0;
        if (!after.isNull() && QStringLiteral(",;\t").contains(after)) {
            for (int i = formEnd; i < text.size() && fields < minFields && text.at(i) != QLatin1Char('\n');
                 ++i)
                fields += text.at(i) == after;
        }
        const bool tableRow = fields >= minFields;
        // Before the words found on the line above, where the line broke the name ("Arròs cedit per
        // Arrossos del Delta Cal" / "Marsal, SL").
        // Only an article joined to a preposition: a conjunction there joins two firms ("Élévation Sud et" /
        // "Otrane Ascenseurs SA").
        static const QSet<QString> joinedArticles
            = ruleWordSet(QStringLiteral("company-name.joined-articles"));
        const int above = words.size() > matched ? int(text.lastIndexOf(words.first(), start - 1)) : -1;
        const bool brokenAbove = above > 0 && text.midRef(above, start - above).contains(QLatin1Char('\n'))
            && joinedArticles.contains(wordAround(text, above - 1, -1));
        // An ampersand that ends the line above has joined its words already ("Textildruck Sommer &" /
        // "Partner GmbH").
        const bool joinedAbove
            = words.size() > matched && !brokenAbove && wordAround(text, start - 1, -1) == QLatin1String("&");
        QStringList joined = joinedAbove ? QStringList()
                                         : nameBeforeJoiningWord(text, brokenAbove ? above : start, tableRow);
        // A trade joined by a conjunction may stand before a trade joined by an article to its place
        // ("adxudicataria Pinturas e Cubertas do Morrazo, S.A.", "Aguas y Saneamientos del Sur, S.A.").
        if (!joined.isEmpty() && !brokenAbove && joinedArticles.contains(joined.last())) {
            const int first = int(text.lastIndexOf(joined.first(), start - 1));
            const QStringList conjoined
                = first > 0 ? nameBeforeJoiningWord(text, first, tableRow) : QStringList();
            if (!conjoined.isEmpty() && !joinedArticles.contains(conjoined.last()))
                joined = conjoined + joined;
        }
        words = joined + words;
        // So may the words joined before it open a line inside a sentence ("segue a proposta da Via
        // Costa" / "Mudanças e Transportes Ltda. para a mudança").
        if (!joined.isEmpty() && !brokenAbove
            && sentenceGoesOn.match(text.midRef(int(match.capturedEnd(3)), 4)).hasMatch()) {
            const int first = int(text.lastIndexOf(joined.first(), start - 1));
            if (first > 0)
                words = nameStartInSentenceOnLineBefore(text, first) + words;
        }
        if (joined.isEmpty())
            words = nameBeforeParticles(text, start) + words;
        // A Romance "de" may stand before the joined words too ("Compañía de Seguros y Reaseguros, S.A.").
        if (words.size() == matched + joined.size()) {
            const int first = joined.isEmpty() ? start : int(text.lastIndexOf(joined.first(), start - 1));
            QStringList before
                = first >= 0 ? nameBeforePreposition(text, first, !joined.isEmpty()) : QStringList();
            const int firstBefore = before.isEmpty() ? -1 : int(text.lastIndexOf(before.first(), first - 1));
            if (!before.isEmpty() && !words.isEmpty() && QStringLiteral("'’").contains(before.last().back()))
                words.first().prepend(before.takeLast());
            words = before + words;
            // And an article joined to a preposition before those ("Banca Monte dei" / "Paschi di Siena
            // S.p.A.", "Caja Rural de Ahorros del" / "Campo de Murcia S.A.").
            // Or a bank's or a company's word and a plain preposition ("Cassa di" / "Risparmio di Parma
            // S.p.A.", "Caja de" / "Ahorros de Navarra S.A.").
            if (firstBefore > 0) {
                const QStringList article = nameBeforeJoiningWord(text, firstBefore, tableRow);
                words = (article.isEmpty() ? headBeforePreposition(text, firstBefore) : article) + words;
            }
        }
        // So may "de" and an article elided before a vowel, which the name's words leave out ("Làctics de
        // l'Alt Camp S.L.U.", "Transports de l'Ouest SARL").
        if (words.size() == matched && start >= 3 && QStringLiteral("'’").contains(text.at(start - 1))
            && text.at(start - 2) == QLatin1Char('l') && text.at(start - 3).isSpace()) {
            const QStringList before = nameBeforePreposition(text, start - 2, false);
            if (!before.isEmpty() && !words.isEmpty()) {
                words.first().prepend(text.mid(start - 2, 2));
                words = before + words;
            }
        }
        // A partnership lists its partners' surnames before the last ("Hargreave, Lockwood & Co LLP").
        static const QSet<QString> joiners = ruleWordSet(QStringLiteral("company-name.joiners"));
        if (words.size() >= 3 && namesPartners(words.last())
            && std::any_of(
                words.begin(), words.end(), [](const QString& word) { return joiners.contains(word); })) {
            const int first = int(text.lastIndexOf(words.first(), start));
            if (first >= 0)
                words = surnamesBeforeComma(text, first) + words;
        }
        // The owner's name and a dash before the trade's word ("Silva & Irmãos – Construções, Lda."); a
        // bank's word heads its name, the words before the dash are a field's ("FPX – Bank Teratai Berhad").
        static const QSet<QString> bankWords = ruleWordSet(QStringLiteral("company-name.bank-words"));
        if (words.size() == matched && !bankWords.contains(words.first())) {
            int dash = lastNonBlank(text, start - 1);
            const QStringList owner
                = dash > 0 && dash < start - 1 && QStringLiteral("–—").contains(text.at(dash))
                ? ownerBefore(text, dash, !closesAside(text, dash))
                : QStringList();
            // An item's label names the service by the carrier's own first word ("Doprava – Doprava
            // Novák s.r.o."): a name does not say its word twice.
            if (!(owner.size() == 2 && !words.isEmpty()
                    && owner.first().compare(words.first(), Qt::CaseInsensitive) == 0))
                words = owner + words;
        }
        // A company's kind after its owner's name and a comma, as Portuguese and Spanish names are made
        // ("Quinta do Vale Escuro, Sociedade Agrícola, Lda.").
        static const QSet<QString> companyKinds = ruleWordSet(QStringLiteral("company-name.company-kinds"));
        if (words.size() == matched && companyKinds.contains(words.first())) {
            int comma = lastNonBlank(text, start - 1);
            if (comma > 0 && comma < start - 1 && text.at(comma) == QLatin1Char(','))
                words = ownerBefore(text, comma, true) + words;
        }
        if (words.size() == matched)
            words = firmNounBeforeJoiningWord(text, start) + words;
        // A body's name goes on before an "of" ("The Institute of Electrical and" / "Electronics
        // Engineers, Inc."); a heading's words before it are no firm's ("Terms & Conditions of Acme
        // Ltd").
        if (words.size() == matched + joined.size()) {
            const int first = joined.isEmpty() ? start : int(text.lastIndexOf(joined.first(), start - 1));
            const QStringList before = first >= 0 ? nameStartBeforeOf(text, first) : QStringList();
            if (!before.isEmpty() && namesNoFirm((before + words).join(QLatin1Char(' '))))
                return QString();
        }
    }
    // Spain's limited company without its dots closes a name in the Iberian languages, or after a comma
    // ("Lúdic Penedès, SL"); elsewhere it is mostly a model's or a league's letters ("Mercedes-Benz SL").
    static const QSet<QString> iberian = ruleWordSet(QStringLiteral("company-name.iberian"));
    if ((form == QLatin1String("SL") || form == QLatin1String("SLU")) && !separator.contains(QLatin1Char(','))
        && !iberian.contains(language))
        return QString();
    // "Leverantör AB Svenska Byggnader", "Müüja AS Eesti Energia": a party's role alone before a form
    // that stands before the name, as Swedish and the Baltic languages write these.
    static const QSet<QString> formsBeforeNames
        = ruleWordSet(QStringLiteral("company-name.forms-before-names"));
    if (words.size() == 1 && formsBeforeNames.contains(form) && namesOnlyARole(words.first()))
        return QString();
    words = inTheFormsScript(withoutClosing(withoutPersonBefore(words)), form);
    for (int i = int(words.size()) - 2; i >= 1; --i) {
        if (cuttingPrepositions().contains(words.at(i))) {
            words = words.mid(i + 1);
            break;
        }
    }
    for (int i = words.size() - 1; i >= 0; --i) {
        const QString& word = words.at(i);
        // "NEW YORK-- Kraft Foods, Inc. announced": a dateline's dash ends the words before the name.
        // A name in capitals writes its abbreviations so ("FERRETERÍA Y BRICOLAJE HNOS. ALCUDIA, S.L.").
        const bool abbreviation = nameAbbreviations().contains(word)
            || (isAcronym(word) && nameAbbreviations().contains(word.at(0) + word.mid(1).toLower()));
        if ((word.endsWith(QLatin1Char('.')) && word.size() > 2 && !abbreviation)
            || (word.endsWith(QLatin1String("--")) && i + 1 < words.size())) {
            words = words.mid(i + 1);
            break;
        }
    }
    // "Partner Reisen GmbH" is a name; "Hauptsponsor Autohaus Krüger GmbH" and "Mein Arbeitgeber
    // Siemens AG" a role before one.
    static const QSet<QString> possessives = ruleWordSet(QStringLiteral("company-name.possessives"));
    // "Released by The Santa Cruz Operation, Inc": an article capitalised inside a sentence is the
    // name's own, and so is a participle after an article ("The Written Word, Inc.").
    static const QSet<QString> participles = ruleWordSet(QStringLiteral("company-name.participles"));
    const QString wordBefore = wordAround(text, start - 1, -1);
    // So is another language's article ("Vendido por El Corte Inglés, S.A.", "bei Der Grüne Punkt GmbH").
    static const QSet<QString> articles = ruleWordSet(QStringLiteral("company-name.articles"));
    const QString article = words.value(0);
    int beforeArticle = lastNonBlank(text, start - 1);
    const bool sameLine = beforeArticle >= 0 && text.at(beforeArticle) != QLatin1Char('\n');
    // So is "The" after a notice's years or mark ("Copyright: 2016-2020 The Qt Company Ltd.").
    static const QRegularExpression noticeMark(
        QStringLiteral("^(?:\\d{4}(?:[-–,]\\d{2,4})*,?|\\([cC]\\)|©|Copyright:?)$"));
    const bool articleInSentence = words.size() > 1 && articles.contains(article)
        && (article == QLatin1String("The") || sameLine)
        && words.join(QLatin1Char(' ')) == match.captured(1).simplified() && !wordBefore.isEmpty()
        && (std::all_of(wordBefore.begin(), wordBefore.end(), [](QChar c) { return c.isLower(); })
            || (article == QLatin1String("The") && sameLine && noticeMark.match(wordBefore).hasMatch()));
    if (articleInSentence)
        words.removeFirst();
    // Turkish letters open a sentence with the reader's or the writer's thing, its possessive ending
    // on it, before the firm that acted on it ("Siparişiniz Anadolu Kargo A.Ş. tarafından",
    // "Ödemeniz …", "Firmamız …"); a name ending so alone ("Deniz", "Akdeniz") is a name's own word.
    static const QRegularExpression possessiveNoun(
        QStringLiteral("^\\p{Lu}\\p{Ll}{3,}(?<!de)(?:n?[ıiuü][nm][ıiuü]z|n[ıiuü]z|m[ıiuü]z)(?:[ıiuüae]|[dt]["
                       "ae]n?|[ıiuü]n)?$"),
        QRegularExpression::UseUnicodePropertiesOption);
    int before = lastNonBlank(text, start - 1);
    const bool sentenceStart = before < 0 || QStringLiteral("\n.!?:").contains(text.at(before));
    if (turkish && sentenceStart && words.size() > 2
        && words.join(QLatin1Char(' ')) == match.captured(1).simplified()
        && possessiveNoun.match(words.first()).hasMatch())
        words.removeFirst();
    // The Nordic languages open a sentence with what the firm is, a compound in its definite form,
    // before its name ("Forsyningsselskabet Limfjordsvand A/S har varslet", the utility company …;
    // "Strikvarefabrikken Kjeldsen & Krogh A/S flytter"); a statement's or a letterhead's line, where
    // no sentence goes on after the form, may write such a name whole.
    static const QRegularExpression nordicKind(
        QStringLiteral("^\\p{Lu}\\p{Ll}{3,}(?:%1)$")
            .arg(ruleAlternatives(nameWordsFile, QStringLiteral("definite-firm-nouns"))),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression sentenceRunsOn(
        QStringLiteral("^[ \\t]+\\p{Ll}"), QRegularExpression::UseUnicodePropertiesOption);
    // A line that goes on a sentence from the line above starts none ("Arbejdet blev udført af" /
    // "Tømrerfirmaet Brdr. Juhl ApS og holdt sig …").
    const int above
        = before >= 0 && text.at(before) == QLatin1Char('\n') ? lastNonBlank(text, before - 1) : -1;
    const bool goesOnFromAbove
        = above >= 0 && (text.at(above).isLower() || text.at(above) == QLatin1Char(','));
    if (sentenceStart && !goesOnFromAbove && words.size() >= 2
        && words.join(QLatin1Char(' ')) == match.captured(1).simplified()
        && nordicKind.match(words.first()).hasMatch()
        && sentenceRunsOn.match(text.midRef(int(match.capturedEnd(3)), 8)).hasMatch())
        words.removeFirst();
    // Turkish writes a case's ending after a place's apostrophe ("Bursa'daki Kozahan Tekstil San. A.Ş.":
    // the one in Bursa), and makes a place's adjective by "-li" ("İzmirli EgeSolar Mühendislik A.Ş."):
    // the words up to them say where the firm is, not what it is called.
    static const QRegularExpression caseEnding(QStringLiteral("['’](?:[dt][ae](?:ki|n)?|n?[ıiuü]n|y?[ae])$"));
    static const QRegularExpression placesAdjective(
        QStringLiteral("^(\\p{Lu}\\p{Ll}{2,})(?:l[ıiuü])$"), QRegularExpression::UseUnicodePropertiesOption);
    if (turkish && words.size() > 2) {
        for (int i = int(words.size()) - 3; i >= 0; --i) {
            const QRegularExpressionMatch adjective = placesAdjective.match(words.at(i));
            if (caseEnding.match(words.at(i)).hasMatch()
                || (adjective.hasMatch()
                    && !Gazetteer::installed()
                            .placeNamed(adjective.captured(1).replace(QChar(0x0130), QLatin1Char('I')))
                            .isEmpty())) {
                words = words.mid(i + 1);
                break;
            }
        }
    }
    // Turkish capitalises a foreign firm's nationality before its name ("İtalyan Tessitrici Lombarde
    // S.p.A. kuracak", "Alman Siemens AG", "Japon Toyota Motor Corporation"); a Turkish firm's "Türk"
    // is its own word ("Türk Telekom A.Ş.").
    static const QSet<QString> turkishNationalities
        = ruleWordSet(QStringLiteral("company-name.turkish-nationalities"));
    if (turkish && words.size() > 2 && turkishNationalities.contains(words.first())
        && words.first() == match.captured(1).section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty))
        words.removeFirst();
    // Finnish and Estonian say where by a place's local case, which no name starts with ("ostimme
    // Savonlinnasta Saimaan Rauta ja Puu Oy:n liikkeestä", from Savonlinna; "Tampereelta",
    // "Rovaniemellä", "Tartust"); a genitive is the name's own ("Saimaan", "Helsingin").
    if (words.size() >= 2 && words.first().at(0).isUpper() && placeInLocalCase(words.first(), language))
        words.removeFirst();
    // A Finnish sentence may open with a verb or a noun of the first person plural ("Vahvistamme Kaamos
    // Hotels Oy:n tarjouksen", we confirm), or with a verb asking ("Ehtiikö" / "Tunturibussit Oy:n kuljetus
    // …"): no name's word.
    static const QRegularExpression finnishSentenceWord(
        QStringLiteral("^\\p{Lu}\\p{Ll}+(?:mme|[aeiouyäö]{2}k[oö])$"),
        QRegularExpression::UseUnicodePropertiesOption);
    if (language == QLatin1String("fin") && words.size() >= 2
        && finnishSentenceWord.match(words.first()).hasMatch())
        words.removeFirst();
    if (const int acronym = instrumentalPhraseBeforeAcronym(text, int(match.capturedEnd(1)), words, language))
        words = words.mid(acronym);
    // An English sentence may open with a conjunction before the firm ("If Boréal Outfitters Inc. prefers",
    // "When Acme Ltd ships"), which no name starts with but a firm's code may follow ("If P&C Insurance
    // Ltd"); Italian signs for a firm by "Per", elsewhere a given name ("Per Olsson AB").
    static const QSet<QString> conjunctions = ruleWordSet(QStringLiteral("company-name.conjunctions"));
    if (words.size() > 2
        && ((conjunctions.contains(words.first()) && !isAcronym(words.at(1)))
            || (language == QLatin1String("ita") && words.first() == QLatin1String("Per"))))
        words.removeFirst();
    // Vietnamese says a firm's origin by its country's name after the noun, before a foreign name
    // ("Doanh nghiệp Nhật Bản Kissa Shoji Co., Ltd.": a Japanese firm); its own country's may open a name.
    if (language == QLatin1String("vie") && !words.isEmpty() && words.first() != QStringLiteral("Việt")) {
        for (int length = 2; length >= 1; --length) {
            if (words.size() <= length + 1)
                continue;
            const QString place
                = Gazetteer::installed().placeNamed(QStringList(words.mid(0, length)).join(QLatin1Char(' ')));
            if (!place.isEmpty() && Gazetteer::installed().isCountry(place)) {
                words = words.mid(length);
                break;
            }
        }
    }
    // A sponsor's or partner's tier before the name ("Gold Sponsor Brightline Systems AG", "Bronze
    // Partners Acme Corp").
    static const QSet<QString> tiers = ruleWordSet(QStringLiteral("company-name.tiers"));
    static const QSet<QString> backers = ruleWordSet(QStringLiteral("company-name.backers"));
    if (words.size() > 2 && tiers.contains(words.first()) && backers.contains(words.at(1)))
        words = words.mid(2);
    // "bei Herrn Müller Brightline Systems AG": a person by title and surname before the name.
    static const QSet<QString> titles = ruleWordSet(QStringLiteral("company-name.titles"));
    constexpr int personAndName = 4;
    if (words.size() >= personAndName && titles.contains(words.first()) && hasLowerCase(words.at(1)))
        words = words.mid(2);
    words = withoutDepartment(withoutDocumentsKind(withoutTermsHeading(words)));
    bool afterPossessive = false;
    bool afterArticle = articleInSentence;
    // A statement line's date before its payment's code or purpose ("02 Oct DD CALDER VALLEY WATER PLC",
    // "02 Oct SALARY HALLAMSHIRE STEEL LTD", "02 Oct CARD …" where other rows open with "CARD"): the
    // month's abbreviation belongs to the day.
    static const QSet<QString> monthAbbreviations
        = ruleWordSet(QStringLiteral("company-name.month-abbreviations"));
    if (words.size() > 2 && monthAbbreviations.contains(words.first())
        && (leadingWords().contains(words.at(1))
            || leadingWords().contains(words.at(1).at(0) + words.at(1).mid(1).toLower())
            || paymentPhraseAt(words, 1) || opensOtherStatementRows(text, words.mid(1), 1)))
        words.removeFirst();
    // A name in capitals has its heading's or greeting's words in capitals too ("WELCOME TO ACME LTD");
    // an article in capitals may be the name's own ("THE BODY SHOP LTD").
    const bool inCapitals = std::all_of(words.begin(), words.end(), isAcronym);
    // Greek puts the article, or a preposition joined to it, before a firm's name; capitalised, it
    // opens the sentence ("Η Παπαδόπουλος Α.Ε. ανακοίνωσε", "Στην Κρητικά Τρόφιμα Α.Ε."). A name in
    // capitals may start with its own ("Ο ΜΙΚΡΟΣ ΠΡΙΓΚΙΠΑΣ Α.Ε.").
    static const QSet<QString> greekArticles = ruleWordSet(QStringLiteral("company-name.greek-articles"));
    if (words.size() > 1 && greekArticles.contains(words.first())
        && !std::all_of(words.begin() + 1, words.end(), isAcronym))
        words.removeFirst();
    // Dutch capitalises a country's adjective, which news put before a foreign firm's name after an
    // article ("geleverd door het Zweedse Baltic Cell Marine AB").
    static const QSet<QString> dutchOrigins = ruleWordSet(QStringLiteral("company-name.dutch-origins"));
    // Afrikaans writes its article "die" so; the line may break after the adjective ("van het Duitse" /
    // "Kessler Getriebebau GmbH").
    static const QSet<QString> dutchArticles = ruleWordSet(QStringLiteral("company-name.dutch-articles"));
    constexpr int originAndName = 3;
    if (words.size() >= originAndName && dutchOrigins.contains(words.first())) {
        const int origin = int(text.lastIndexOf(words.first(), start + int(words.first().size())));
        if (origin > 0 && dutchArticles.contains(wordAround(text, origin - 1, -1)))
            words.removeFirst();
    }
    bool cutInCapitals = false;
    // A date's day or month before the name, capitalised in English and German ("on Monday Acme Ltd
    // announced", "Im Januar Nordwind Logistik GmbH"); not one that is a given name too ("August
    // Storck KG", "April", "May", "June").
    static const QSet<QString> dates = ruleWordSet(QStringLiteral("company-name.dates"));
    // A payment's kind joined by a hyphen to the card's or the scheme's code is one too ("EC-Zahlung
    // Bankhaus Brandt KG", "Maestro-Lastschrift …").
    auto paymentCompound = [](const QString& word) {
        return word.contains(QLatin1Char('-')) && paymentKinds().contains(word.section(QLatin1Char('-'), -1));
    };
    auto leading = [&](const QString& word) {
        const QString folded = word.at(0) + word.mid(1).toLower();
        return leadingWords().contains(word) || word == QLatin1String("+") || paymentCompound(word)
            || (inCapitals && word.size() > 1 && !articles.contains(folded)
                && leadingWords().contains(folded))
            || (isAcronym(word) && paymentKinds().contains(folded))
            || (dates.contains(word) && !Gazetteer::isGivenName(word));
    };
    // A statement's line: the payment's kind before the payee, in English in two words too ("Direct
    // Debit Greenway Broadband Ltd"). Its reference after the name may be in capitals.
    bool statementLine = false;
    constexpr int phraseAndName = 3;
    if (words.size() >= phraseAndName && paymentPhraseAt(words, 0)) {
        words = words.mid(2);
        statementLine = true;
    }
    // A statement's row in capitals says a payment was made online before the payee ("09 Oct  ONLINE
    // PARCELPOINT MARKET SARL  34.99"); elsewhere the word may open a name ("ONLINE SOLUTIONS LTD").
    if (!statementLine && inCapitals && words.size() > 2 && words.first() == QLatin1String("ONLINE")
        && isStatementRow(text, int(lastLineBreak(text, qMax(0, start - 1))) + 1))
        words.removeFirst();
    // After a payment's kind, what the line did with the money ("PAYROLL DEPOSIT …", "POS PURCHASE …",
    // "TRANSFERENCIA RECIBIDA …", "SEPA CREDIT TRANSFER …"), a name's first word nowhere else.
    static const QSet<QString> transactions = ruleWordSet(QStringLiteral("company-name.transactions"));
    // The month a salary or a rent pays for, after the payment's kind ("SALARIS OKT VAN DIJK BV",
    // "GEHALT MÄR …", "LÖN DEC …"): the Germanic, Romance and Nordic languages' abbreviations.
    static const QSet<QString> monthsPaidFor = ruleWordSet(QStringLiteral("company-name.months-paid-for"));
    // After a sentence's word for a firm, a payment's kind is the name's first word ("předáme pohledávku
    // společnosti Inkaso Morava, s.r.o.").
    const int firstAt
        = words.isEmpty() ? -1 : int(text.lastIndexOf(words.first(), start + int(words.first().size())));
    const bool afterFirmWord
        = firstAt > 0 && firmWordsInSentences().contains(wordAround(text, firstAt - 1, -1));
    const bool onStatementRow = isStatementRow(text, int(lastLineBreak(text, qMax(0, start - 1))) + 1);
    // After a sentence's word in lower case, a payment's kind opens the firm's own name ("… via" /
    // "Payroll Partners B.V."): statements and tills write no sentence before theirs.
    const QString wordBeforeFirst = firstAt > 0 ? wordAround(text, firstAt - 1, -1) : QString();
    const bool inSentence = !onStatementRow && !wordBeforeFirst.isEmpty() && wordBeforeFirst.at(0).isLower()
        && std::all_of(wordBeforeFirst.begin(), wordBeforeFirst.end(), [](QChar c) { return c.isLetter(); });
    // A payment's kind in capitals takes the word for its way before the payee ("TRF DE GRAFICA MONDEGO
    // LDA", "VIR SEPA RECU DE …"), never a name's first word there; so does one abbreviated by its dot
    // ("TRANSF. DE TALLERES OTERO SL").
    static const QSet<QString> ways = ruleWordSet(QStringLiteral("company-name.ways"));
    const int wayAt = words.isEmpty() ? -1 : int(text.indexOf(words.first(), start));
    const int dotBefore = wayAt > 0 ? lastNonBlank(text, wayAt - 1) : -1;
    const bool afterAbbreviatedKind = onStatementRow && dotBefore > 0 && dotBefore < wayAt - 1
        && text.at(dotBefore) == QLatin1Char('.') && isAcronym(wordAround(text, dotBefore - 1, -1));
    QStringList dropped;
    // Cash drawn names the machine's place, no payee ("LEV. ATM COIMBRA SE VELHA").
    static const QSet<QString> cash = ruleWordSet(QStringLiteral("company-name.cash"));
    auto drawsCash
        = [](const QString& word) { return cash.contains(word) || cash.contains(titleCase(word)); };
    auto opensOwnName = [&](const QString& word) {
        return inSentence && dropped.isEmpty() && paymentKinds().contains(word)
            && !wordsBeforeNames().contains(word);
    };
    while (!words.isEmpty() && !afterFirmWord && !(afterArticle && participles.contains(words.first()))
        && ((leading(words.first()) && !opensOwnName(words.first()))
            || fragmentWords().contains(words.first())
            || (afterAbbreviatedKind && dropped.isEmpty() && words.size() > 2 && ways.contains(words.first()))
            || (onStatementRow && words.size() > 1
                && opensOtherStatementRows(text, dropped + words, int(dropped.size()) + 1))
            || (statementLine && words.size() > 2 && transactions.contains(titleCase(words.first())))
            || (statementLine && words.size() > 2 && monthsPaidFor.contains(titleCase(words.first())))
            || ((words.size() > 2 || (afterPossessive && words.size() > 1)) && namesARole(words.first()))
            || (words.size() == 2 && namesOnlyARole(words.first()))
            || (words.size() > 1 && !isAcronym(words.first()) && isAcronym(words.at(1))
                && commonNounBeforeName(words.first())))) {
        afterPossessive = possessives.contains(words.first());
        afterArticle = words.first() == QLatin1String("The");
        cutInCapitals = cutInCapitals || (inCapitals && !leadingWords().contains(words.first()));
        const bool paymentKind = paymentKinds().contains(words.first())
            || (isAcronym(words.first()) && paymentKinds().contains(titleCase(words.first())));
        // Two letters may be a name's initials ("SO", "CB"), not a statement's code.
        constexpr int shortestCode = 3;
        statementLine = statementLine
            || (paymentKind && words.first().size() >= shortestCode && !drawsCash(words.first()));
        if (words.size() > 1 && paymentKind && ways.contains(words.at(1)))
            dropped << words.takeFirst();
        dropped << words.takeFirst();
    }
    // A statement's row sets the payee's field apart from the kind before it and the reference or town
    // after it, in capitals as well ("02 Oct   DD   NORTHERN SPARK ENERGY LTD   REF 7731904").
    statementLine = statementLine
        || (onStatementRow && !dropped.isEmpty() && std::none_of(dropped.begin(), dropped.end(), drawsCash));
    // "Contact Head Office Brightline Ltd": a department after a sentence's first word.
    words = withoutDepartment(words);
    // A compound of an acronym and a noun in lower case is a common noun, as the Nordic languages and
    // Finnish write them ("KHT-yhteisö Tilintarkastus Väisänen Oy", the auditing firm …; "IT-firmaet
    // Dataform AS"); a name's own words keep their capitals after the hyphen ("HOK-Elanto").
    static const QRegularExpression acronymCompound(
        QStringLiteral("^\\p{Lu}{2,}-\\p{Ll}{3,}$"), QRegularExpression::UseUnicodePropertiesOption);
    if (words.size() > 2 && acronymCompound.match(words.first()).hasMatch())
        words.removeFirst();
    // "Your Energy Supplier British Gas Trading Ltd": a trade's field before a role.
    constexpr int fieldRoleAndName = 4;
    if (words.size() >= fieldRoleAndName && namesAField(words.first()) && namesARole(words.at(1)))
        words = words.mid(2);
    // German names a firm by its kind after an article or a possessive in a sentence, the name in
    // apposition ("über den Großhandel Beschlag-Zentrum Mainfranken GmbH", "das Busunternehmen Heidjer
    // Reisen GmbH", "von der Installationsfirma Aigner Haustechnik KG", "Die Reinigungsfirma …", "beim
    // Energiekonzern …", "unsere Supermarktkette …", "der Schwestergesellschaft …"), a town's adjective
    // maybe between ("die Offenburger Baufirma …"); a letterhead's "Bauunternehmen Schmidt GmbH" has no
    // article before it.
    static const QRegularExpression germanKind(
        QStringLiteral("\\p{Ll}(?:%1)$")
            .arg(ruleAlternatives(nameWordsFile, QStringLiteral("firm-noun-ends"))),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression townsAdjective(
        QStringLiteral("^\\p{Lu}\\p{Ll}+er$"), QRegularExpression::UseUnicodePropertiesOption);
    static const QSet<QString> germanArticles = ruleWordSet(QStringLiteral("company-name.german-articles"));
    if (words.size() >= 2 && germanKind.match(words.first()).hasMatch()) {
        const int kindAt = int(text.lastIndexOf(words.first(), start + int(words.first().size())));
        QString before = kindAt > 0 ? wordAround(text, kindAt - 1, -1) : QString();
        if (townsAdjective.match(before).hasMatch()) {
            const int adjectiveAt = int(text.lastIndexOf(before, kindAt - 1));
            before = adjectiveAt > 0 ? wordAround(text, adjectiveAt - 1, -1) : QString();
        }
        if (germanArticles.contains(before.toLower()))
            words.removeFirst();
    }
    if (articleInSentence && !words.isEmpty())
        words.prepend(article);
    // "LDA" in capitals closes only a name in capitals ("TÊXTEIS CÁVADO LDA"), not "Fisher LDA"; a
    // field's or a service's words before "Company" are no name ("your Insurance Company"), and a
    // company of the stage is a troupe ("Royal Shakespeare Company").
    static const QSet<QString> stage = ruleWordSet(QStringLiteral("company-name.stage"));
    // "Richard L.P. Smith": a person's initials, no partnership's form.
    static const std::array partnershipForms { "L.P.", "L.L.C." };
    const bool noCompany = form == QLatin1String("Company")
        && (std::all_of(words.begin(), words.end(),
                [&](const QString& word) { return namesAField(word) || writtenInLowerCase(text, word); })
            || std::any_of(
                words.begin(), words.end(), [](const QString& word) { return stage.contains(word); }));
    if (followedByNoName(text, form, int(match.capturedEnd(3))) || labelsACode(words, form)
        || followsAModelCode(words, form) || namesASchoolClub(words, form)
        || wordOfTheTextBeforeACode(text, words, form, int(match.capturedStart(2)))
        || disclaimsCopyright(text, int(match.capturedEnd(3)))
        || (std::any_of(partnershipForms.begin(), partnershipForms.end(),
                [&](const char* partnership) { return form == QLatin1String(partnership); })
            && !words.isEmpty() && Gazetteer::isGivenName(words.first()))
        || (form == QLatin1String("LDA") && std::any_of(words.begin(), words.end(), hasLowerCase))
        || noCompany)
        return QString();
    // "MANZANA REINETA KG <gap> 2,58": kilograms before a till's price, whatever the line above holds.
    static const QRegularExpression price(
        QStringLiteral("^[ \\t]+\\d{1,6}[.,]\\d{2}(?:[ \\t]*(?:€|EUR|[A-Z]))?[ \\t]*\\r?(?:\\n|$)"));
    if (form == QLatin1String("KG") && price.match(text.midRef(int(match.capturedEnd(3)), 60)).hasMatch())
        return QString();
    bool substance = false;
    bool anyLowerCase = hasLowerCase(form);
    for (const QString& word : words) {
        substance = substance || (!fragmentWords().contains(word) && word.size() > 1);
        anyLowerCase = anyLowerCase || hasLowerCase(word);
    }
    // A town's name alone is a firm's before a form written out or with its dots ("Nokia
    // Corporation"); before a code in capitals it is mostly a region's ("Adelaide SA").
    const bool codeForm = isAcronym(form) && !form.contains(QLatin1Char('.'));
    if (!substance
        || ((words.size() > 1 || codeForm)
            && !Gazetteer::installed().placeNamed(words.join(QLatin1Char(' '))).isEmpty()))
        return QString();
    static const QSet<QString> designations = ruleWordSet(QStringLiteral("company-name.designations"));
    if (words.size() == 1 && designations.contains(words.first()) && separator == QLatin1String(", "))
        words = nameBeforeDesignation(text, start) + words;
    // The partners named after the form are the name's end, in capitals too.
    const Partners partners = partnersAfterForm(text, form, int(match.capturedEnd(3)));
    const int nameEnd = int(match.capturedEnd(3)) + partners.length;
    // All in capitals: a name only when the text around it is not in capitals too.
    if (!anyLowerCase) {
        // A word beyond a column's gap is another cell's ("NORRLANDS TRÄHUS AB <gap> LÖNESPECIFIKATION").
        const bool gapBefore = text.midRef(qMax(0, start - 4), qMin(start, 4)) == QLatin1String("    ");
        const bool gapAfter = text.midRef(nameEnd, 4) == QLatin1String("    ");
        const QString before = gapBefore ? QString() : wordAround(text, int(match.capturedStart(1)) - 1, -1);
        const QString after = gapAfter ? QString() : wordAround(text, nameEnd, 1);
        auto shouting = [](const QString& word) {
            bool letters = false;
            for (const QChar c : word) {
                if (c.isLower())
                    return false;
                letters = letters || c.isLetter();
            }
            return letters;
        };
        // "MANZANAS KG 1,2 x 2,10": a till's line, kilograms.
        const bool weight = form == QLatin1String("KG") && !after.isEmpty() && after.at(0).isDigit();
        // A name that fills its line stands apart from capitals around it ("ΑΚΤΟΠΛΟΪΑ ΑΙΓΑΙΟΥ Α.Ε." over
        // "ΗΛΕΚΤΡΟΝΙΚΟ ΕΙΣΙΤΗΡΙΟ"): a letterhead, not running text.
        auto blank = [&](int i) { return text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t'); };
        int lineStart = int(match.capturedStart(1)) - 1;
        while (lineStart >= 0 && blank(lineStart))
            --lineStart;
        int lineEnd = nameEnd;
        while (lineEnd < text.size() && (blank(lineEnd) || text.at(lineEnd) == QLatin1Char('\r')))
            ++lineEnd;
        // A greeting's words in capitals before it leave a letterhead's name its own line.
        const QString matched = match.captured(1).simplified();
        // So does one whose words before the pattern's fill the line ("CARPINTARIA E SERRALHARIA VALE DO
        // SOUSA, LDA.").
        const bool fillsLine = !wholeLine.isEmpty() && words == wholeLine;
        const bool ownLine = fillsLine
            || ((words.join(QLatin1Char(' ')) == matched
                    || (cutInCapitals && matched.endsWith(QLatin1Char(' ') + words.join(QLatin1Char(' ')))))
                && (lineStart < 0 || text.at(lineStart) == QLatin1Char('\n'))
                && (lineEnd == text.size() || text.at(lineEnd) == QLatin1Char('\n')));
        if ((!ownLine && !statementLine && (shouting(before) || shouting(after))) || words.first().size() < 2
            || weight)
            return QString();
    }
    // Swedish writes a housing or property firm's form between its kind and its own name ("Bostads AB
    // Aroshem", "Fastighets AB Förvaltaren"): the kind's genitive alone is no name. A statement's line
    // writes the three in capitals ("HYRA BOSTADS AB ÅDALSHUS").
    constexpr int minKindLetters = 6;
    const bool kindInCapitals = words.size() == 1 && words.first() == words.first().toUpper();
    if (form == QLatin1String("AB") && words.size() == 1 && words.first().size() >= minKindLetters
        && words.first().endsWith(kindInCapitals ? QLatin1Char('S') : QLatin1Char('s'))) {
        static const QRegularExpression ownName(QStringLiteral("^[ \\t]+(\\p{Lu}\\p{Ll}+)(?![\\p{L}\\-])"),
            QRegularExpression::UseUnicodePropertiesOption);
        static const QRegularExpression ownNameInCapitals(
            QStringLiteral("^[ \\t]+(\\p{Lu}{3,})(?![\\p{L}\\-])"),
            QRegularExpression::UseUnicodePropertiesOption);
        const QRegularExpressionMatch after = (kindInCapitals ? ownNameInCapitals : ownName)
                                                  .match(text.midRef(int(match.capturedEnd(3)), 40));
        const QString own = after.captured(1);
        if (after.hasMatch()
            && Gazetteer::installed().placeNamed(own.left(1) + own.mid(1).toLower()).isEmpty())
            return words.first() + separator + form + QLatin1Char(' ') + own;
    }
    // Hungarian joins two names by a dash with no blanks, which no word of the pattern holds ("Duna–Tisza
    // Média Kft."): the first name is the firm's too.
    if (start >= 2 && text.at(start - 1) == QChar(0x2013) && text.at(start - 2).isLetter() && !words.isEmpty()
        && words.first() == match.captured(1).section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty)) {
        int joined = start - 2;
        while (joined > 0 && text.at(joined - 1).isLetter())
            --joined;
        if (text.at(joined).isUpper() && (joined == 0 || text.at(joined - 1).isSpace()))
            words.first().prepend(text.mid(joined, start - joined));
    }
    if (!words.isEmpty()
        && words.first() == match.captured(1).section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty))
        words = englishPhraseBefore(text, start, language) + words;
    if (std::all_of(words.begin(), words.end(), isPrivateMark))
        return QString();
    return words.join(QLatin1Char(' ')) + separator + form + partners.words;
}

// A name found once with words before it and once without ("Jahre DANTE e.V.", "DANTE e.V."):
// the shorter is the name.
QStringList withoutLeadingWords(const QStringList& names, const QString& text)
{
    // A letterhead's name starts the text, its short form stands elsewhere ("Dachdeckerei Kübler
    // GmbH" / "Kübler GmbH · Gewerbestraße 14"): both are the firm's.
    const QStringRef firstLine = text.midRef(0, int(text.indexOf(QLatin1Char('\n')))).trimmed();
    auto startsALine = [&](const QString& name) {
        return firstLine.startsWith(name)
            && (firstLine.size() == name.size() || !isWordChar(firstLine.at(name.size())));
    };
    // Words before a name that hold a lower-case one were found as the name's own, by a rule that
    // reads its whole line, cell or brackets ("Stavební firma Král s.r.o.", "Distribuciones de Papel
    // Martínez S.L."): there the shorter name is the cut one.
    // Not a preposition ("IBM de Falcot Corp." is a server of Falcot Corp.).
    constexpr int minNounLetters = 4;
    auto ownWordsBefore = [](const QString& longer, const QString& shorter) {
        const QStringList before
            = longer.left(longer.size() - shorter.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return std::any_of(before.begin(), before.end(),
            [](const QString& word) { return word.at(0).isLower() && word.size() >= minNounLetters; });
    };
    auto endsIn = [](const QString& longer, const QString& shorter) {
        return shorter.size() < longer.size() && longer.endsWith(QLatin1Char(' ') + shorter);
    };
    // A letterhead may break the name over two lines, the first in capitals ("BRÜCKNER & SÖHNE" /
    // "Metallbau GmbH & Co. KG"), as may a sentence ("… en representació de Gestió de Finques" / "Baix
    // Camp, SL."), where the text writes it whole elsewhere: wherever the shorter stands on its own, the
    // line above holds or ends in the longer's first words, and the longer is the name.
    auto brokenInLetterhead = [&](const QString& longer, const QString& shorter) {
        const QString head = longer.left(longer.size() - shorter.size()).trimmed();
        bool any = false;
        bool broken = true;
        forEachWholeWord(text, shorter, Qt::CaseSensitive, [&](int start, int) {
            // Inside the longer name written whole on one line.
            const int headStart = start - int(head.size()) - 1;
            if (headStart >= 0 && text.at(start - 1) != QLatin1Char('\n')
                && text.midRef(headStart, head.size()) == head)
                return true;
            const int lineStart = int(lastLineBreak(text, qMax(0, start - 1)));
            const int above = lineStart > 0 ? int(lastLineBreak(text, lineStart - 1)) + 1 : 0;
            const QStringRef lineAbove = text.midRef(above, lineStart - above).trimmed();
            broken = lineStart > 0 && text.midRef(lineStart + 1, start - lineStart - 1).trimmed().isEmpty()
                && (lineAbove.compare(head, Qt::CaseInsensitive) == 0
                    || lineAbove.endsWith(QLatin1Char(' ') + head));
            any = true;
            return broken;
        });
        return any && broken;
    };
    // The names each name ends in after a blank, and the names that end in it: a long text names
    // hundreds of firms, and trying every pair of them costs more than the rest of the rule.
    const QSet<QString> distinct(names.begin(), names.end());
    QHash<QString, QStringList> endingIn; // a name's end -> the longer names that end in it
    auto forEachEnd = [](const QString& name, auto visit) {
        for (int blank = int(name.indexOf(QLatin1Char(' '))); blank >= 0;
             blank = int(name.indexOf(QLatin1Char(' '), blank + 1)))
            visit(name.mid(blank + 1));
    };
    for (const QString& name : distinct) {
        forEachEnd(name, [&](const QString& end) {
            if (distinct.contains(end))
                endingIn[end].append(name);
        });
    }
    QStringList kept;
    for (const QString& name : names) {
        bool longer = false;
        forEachEnd(name, [&](const QString& other) {
            longer = longer
                || (distinct.contains(other) && endsIn(name, other) && !ownWordsBefore(name, other)
                    && !brokenInLetterhead(name, other));
        });
        longer = longer && !startsALine(name);
        const QStringList& longerNames = endingIn[name];
        const bool cut = std::any_of(longerNames.begin(), longerNames.end(), [&](const QString& other) {
            return endsIn(other, name) && (ownWordsBefore(other, name) || brokenInLetterhead(other, name));
        });
        if (!longer && !cut)
            kept.append(name);
    }
    return kept;
}

// "Falcot Corp" in a sentence and "Falcot Corp." at a sentence's end: one company, without the
// sentence's dot. Where the text writes the name only with the dot ("… oleh PT Graha Teknik Nusantara
// Tbk."), the rule that left it out cut the form's own dot: the name keeps it.
QStringList withoutSentenceDots(const QStringList& names, const QString& text)
{
    // A line may break between the name's words.
    auto onlyWithDot = [&](const QString& name) {
        QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (QString& word : words)
            word = QRegularExpression::escape(word);
        const QRegularExpression written(QStringLiteral("(?<![\\p{L}\\p{N}])")
                + words.join(QStringLiteral("\\s+")) + QStringLiteral("(?![\\p{L}\\p{N}])(\\.?)"),
            QRegularExpression::UseUnicodePropertiesOption);
        int withDot = 0;
        for (auto it = written.globalMatch(text); it.hasNext();) {
            if (it.next().capturedLength(1) == 0)
                return false;
            ++withDot;
        }
        return withDot > 0;
    };
    QStringList cut; // names the text never writes without their dot
    for (const QString& name : names) {
        if (name.endsWith(QLatin1Char('.')) && names.contains(name.chopped(1), Qt::CaseInsensitive)
            && onlyWithDot(name.chopped(1)))
            cut.append(name.chopped(1));
    }
    QStringList kept;
    for (const QString& name : names) {
        const bool sentenceDot = name.endsWith(QLatin1Char('.'))
            && names.contains(name.chopped(1), Qt::CaseInsensitive) && !cut.contains(name.chopped(1));
        if (!sentenceDot && !cut.contains(name))
            kept.append(name);
    }
    return kept;
}

// One firm in several spellings ("Quillstone Software Ltd", "Quillstone Software Limited", "Jensen &
// Holm A/S", "Jensen og Holm A/S"): the first one the text writes.
QStringList withoutOtherSpellings(const QStringList& names)
{
    static const QRegularExpression joining(
        QStringLiteral("\\s(?:%1)\\s")
            .arg(ruleAlternatives(nameWordsFile, QStringLiteral("name-conjunctions"))),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression marks(QStringLiteral("[.,]"));
    auto key = [](const QString& name) {
        QString lower = name.toLower().replace(joining, QStringLiteral(" & ")).remove(marks).simplified();
        // A form written out or abbreviated ("… प्राइवेट लिमिटेड" / "… प्रा. लि.").
        static const QVector<QPair<QString, QString>> shortForms = [] {
            QVector<QPair<QString, QString>> pairs;
            for (const RuleSection* section :
                ruleData(nameWordsFile).named(QStringLiteral("form-abbreviations"))) {
                const QStringList longForms = section->values(QStringLiteral("long"));
                const QStringList shortened = section->values(QStringLiteral("short"));
                for (int i = 0; i < longForms.size() && i < shortened.size(); ++i)
                    pairs.append({ longForms.at(i), shortened.at(i) });
            }
            return pairs;
        }();
        for (const auto& [long_, short_] : shortForms) {
            if (lower.endsWith(QLatin1Char(' ') + long_))
                lower = lower.chopped(int(long_.size())) + short_;
        }
        return lower;
    };
    QStringList kept;
    QSet<QString> keys;
    for (const QString& name : names) {
        const QString nameKey = key(name);
        if (!keys.contains(nameKey))
            kept.append(name);
        keys.insert(nameKey);
    }
    return kept;
}

} // namespace rules

} // namespace vaj::dizez
