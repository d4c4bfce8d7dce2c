// Company candidates: names that end in a legal form, cut to the name's own words.
#include "analysisrules.h"
#include "candidatesparts.h"

namespace vaj::dizez {

using namespace rules;

namespace rules {

const QSet<QString>& wordsBeforeNames();
const QSet<QString>& typeKeywords();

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

} // namespace rules

} // namespace vaj::dizez
