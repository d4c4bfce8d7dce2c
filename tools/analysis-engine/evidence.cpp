// Evidence for a company in the text: labelled parties, trades, banks, letterheads, columns.
#include "analysisrules.h"

namespace vaj::dizez {

using namespace rules;

namespace rules {

namespace {

// The labels of forms' fields and of headings, per language.
const QString fieldLabels = QStringLiteral("field-labels.rules");
// The words of trades and bodies, per language.
const QString tradeWordsFile = QStringLiteral("trade-words.rules");
// The words of banks, per language.
const QString bankWordsFile = QStringLiteral("bank-words.rules");
// Words and endings of particular languages inside and around names.
const QString nameWordsFile = QStringLiteral("name-words.rules");

} // namespace

// Whether a text holds a keyword of any type ("NYUGTA", "Kassenbon").
bool namesAType(const QString& lower)
{
    for (const TypeRule& rule : typeRules()) {
        for (const QString& keyword : rule.keywords) {
            if (containsPhrase(lower, keyword))
                return true;
        }
    }
    return false;
}

// A name that ends in a legal form; the rule of legal forms finds it with its own bounds.
bool hasLegalForm(const QString& name)
{
    static const QRegularExpression form(
        QStringLiteral("(?:^|[\\s,])(?:") + legalForms() + QStringLiteral(")$"));
    return form.match(name).hasMatch();
}

// A company's name as a field's value: one to five words, the first capitalised, no digits, and
// not a place or a person's title ("Herr", "Mr").
QString nameInField(const QString& value)
{
    const QString name = value.simplified();
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Working on one's own account names no employer ("Arbeitgeber: Selbständig").
    static const QSet<QString> ownAccount = ruleWordSet(QStringLiteral("name-in-field.own-account"));
    // A person's title, in full or abbreviated with its dot ("Mr. John Smith", "Ing. Petr Novák";
    // not "ING Bank").
    static const QSet<QString> titles = ruleWordSet(QStringLiteral("name-in-field.titles"));
    static const QSet<QString> abbreviatedTitles
        = ruleWordSet(QStringLiteral("name-in-field.abbreviated-titles"));
    const QString firstWord = words.value(0).toLower();
    // Titles that also start firms' names ("Pan Macmillan", "Monsieur Bricolage") only before a given
    // name ("Pan Jan Kowalski").
    static const QSet<QString> titlesBeforeGivenNames
        = ruleWordSet(QStringLiteral("name-in-field.titles-before-given-names"));
    const bool titled = titles.contains(firstWord)
        || (firstWord.endsWith(QLatin1Char('.'))
            && (titles.contains(firstWord.chopped(1)) || abbreviatedTitles.contains(firstWord.chopped(1))))
        || (titlesBeforeGivenNames.contains(firstWord) && Gazetteer::isGivenName(words.value(1)));
    // Scripts without capitals (Devanagari, Arabic, Chinese) start a name with any letter.
    const QChar first = words.isEmpty() ? QChar() : words.first().at(0);
    if (words.isEmpty() || words.size() > 5 || !(first.isUpper() || first.category() == QChar::Letter_Other)
        || leadingWords().contains(words.first()) || ownAccount.contains(words.first().toLower()) || titled)
        return QString();
    // A colon ends another field's label, beside the first in a form's columns ("Sprzedawca:
    // Nabywca:").
    for (const QChar c : name) {
        if (c.isDigit() || c == QLatin1Char('@') || c == QLatin1Char('/') || c == QLatin1Char(':'))
            return QString();
    }
    if (!Gazetteer::installed().placeNamed(name).isEmpty())
        return QString();
    return name;
}

// A field's label of the given alternatives, then the name up to the line's end or a comma; or a
// maker named in a sentence.
QRegularExpression labelPattern(const QString& labels)
{
    QRegularExpression pattern(
        // A line's field, or one of its items after a comma ("LED-Panel 62x62, Hersteller: Ledvance"); a
        // few words may say what the party made or supplied ("Fournisseur des fenêtres : Tryba
        // Atlantique", "Importer for the EU: Vogelsang Haushaltsgeräte").
        QStringLiteral("(?:^|\\n|(?<=[,;] )|(?<=\\())[ \\t]*(?:%1)(?:[ \\t]+[\\p{L}'’]+){0,3}[ \\t]*:[ "
                       "\\t]*([^\\n,;()]+)"
                       "|\\b(?:%2)[ \\t]+([^\\n,;.]+)")
            .arg(labels, ruleAlternatives(fieldLabels, QStringLiteral("maker-phrases"))),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    pattern.optimize();
    return pattern;
}

// A name's words at the start of a value, up to its first lower-case word that joins no two
// capitalised ones, nor a place: "Hergestellt von Weber in Deutschland" names Weber, "Bank of
// Scotland" stays.
QString capitalisedStart(const QString& value)
{
    const QStringList words = value.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int end = 0;
    while (end < words.size()) {
        const QString& word = words.at(end);
        const bool joins = end > 0 && end + 1 < words.size() && words.at(end + 1).at(0).isUpper()
            && (isJoiningWord(word) || isJoiningWord(word.at(0).toUpper() + word.mid(1)));
        // "in Deutschland": a place after it, not the name's rest.
        if (word.at(0).isLower()
            && (!joins
                || !Gazetteer::installed().placeNamed(words.mid(end + 1).join(QLatin1Char(' '))).isEmpty()))
            break;
        ++end;
    }
    return words.mid(0, end).join(QLatin1Char(' '));
}

// A field's value where forms set fields side by side ("Sprzedawca:        Nabywca:" over the two
// parties' names): up to the gap before the next column, and none when that is the next field's label.
QString valueInItsColumn(const QString& value)
{
    static const QRegularExpression columnGap(QStringLiteral("\\t|   "));
    const QString column = value.left(int(value.indexOf(columnGap))).trimmed();
    return column.endsWith(QLatin1Char(':')) ? QString() : column;
}

// The names a text labels as the maker, the seller, the supplier or the employer, in many
// languages ("Hersteller: Weber Werkzeuge", "Manufactured by Tide Instruments", "Myyjä:
// Virtanen"): up to the line's end or a comma. Sellers count on the papers of a sale (a private
// sale's contract names a person as "Verkäufer"), employers on CVs and payslips.
QStringList labelledParties(const QString& text, const QString& type)
{
    static const QString makers = ruleAlternatives(fieldLabels, QStringLiteral("maker-labels"));
    static const QString employers = ruleAlternatives(fieldLabels, QStringLiteral("employer-labels"));
    static const QString sellers = ruleAlternatives(fieldLabels, QStringLiteral("seller-labels"));
    static const QStringList saleTypes = ruleWords(QStringLiteral("labelled-parties.sale-types"));
    static const QRegularExpression makerLabels = labelPattern(makers);
    static const QRegularExpression saleLabels = labelPattern(makers + QLatin1Char('|') + sellers);
    static const QRegularExpression employmentLabels = labelPattern(makers + QLatin1Char('|') + employers);
    const QRegularExpression& label = saleTypes.contains(type)            ? saleLabels
        : type == QLatin1String("cv") || type == QLatin1String("payslip") ? employmentLabels
                                                                          : makerLabels;
    // Only the lines that may hold a label: the pattern is long.
    // A phrase's last word between blanks (" by "), or its one word.
    static const QStringList makerPhrases = [] {
        QStringList words;
        for (const QString& row : ruleData(fieldLabels).values(QStringLiteral("maker-phrases"))) {
            const QString word = row.contains(QLatin1Char(' '))
                ? QStringLiteral(" %1 ").arg(row.section(QLatin1Char(' '), -1))
                : row;
            if (!words.contains(word))
                words.append(word);
        }
        return words;
    }();
    QString candidates;
    for (const QStringRef& line : text.leftRef(firstPageChars).split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1Char(':')) || holdsAnyIgnoringCase(line, makerPhrases))
            candidates += line + QLatin1Char('\n');
    }
    QStringList names;
    auto it = label.globalMatch(candidates);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString value
            = valueInItsColumn(match.captured(1).isEmpty() ? match.captured(2) : match.captured(1));
        // A maker's field may give the origin, not the maker ("Produttore: Made in Italy").
        static const QRegularExpression origin(
            QStringLiteral("^(?:%1)[ \\t]+(?:%2)[ \\t]")
                .arg(ruleAlternatives(fieldLabels, QStringLiteral("origin-verbs")),
                    ruleAlternatives(fieldLabels, QStringLiteral("origin-prepositions"))),
            QRegularExpression::CaseInsensitiveOption);
        if (namesNoFirmWithoutForm(value) || origin.match(value).hasMatch())
            continue;
        const QString name = nameInField(capitalisedStart(value));
        // A person sells on a receipt or a private sale's paper ("Verkäufer: Thomas Keller").
        if (name.count(QLatin1Char(' ')) <= 1 && Gazetteer::isGivenName(name.section(QLatin1Char(' '), 0, 0)))
            continue;
        // A till's slip names the shop in its letterhead; its seller's field of one word names who
        // served, by a given name of any language ("Verkäufer: Theresa", "Vendeur : Loïc").
        if (type == QLatin1String("receipt") && !name.contains(QLatin1Char(' '))
            && !makerLabels.match(match.captured(0)).hasMatch())
            continue;
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    return names;
}

// Whether the text writes a capitalised word in lower case too, as a whole word.
bool writtenInLowerCase(const QString& text, const QString& word)
{
    const QString lower = word.toLower();
    if (lower == word)
        return false;
    bool found = false;
    forEachWholeWord(text, lower, Qt::CaseSensitive, [&](int, int) { return !(found = true); });
    return found;
}

// The words before each place where the text calls something non-profit, within their sentence
// ("the Alliance is a", "Sunrise Classrooms, Inc., the").
QStringList nonProfitStatements(const QString& text)
{
    constexpr int reach = 40;
    QStringList statements;
    auto it = nonProfit().globalMatch(text);
    while (it.hasNext()) {
        const int at = int(it.next().capturedStart(0));
        QString before = text.mid(qMax(0, at - reach), qMin(at, reach));
        const int lastEnd = int(before.lastIndexOf(sentenceEnd()));
        statements.append(lastEnd >= 0 ? before.mid(lastEnd + 1) : before);
    }
    return statements;
}

// Whether one of the statements names the company by a word of its own: a capitalised word of its
// name that the text never writes in lower case ("Open Classroom Alliance, Inc." … "the Alliance
// is a non-profit organisation"; not "Software").
bool namedIn(const QString& name, const QStringList& statements, const QString& text)
{
    constexpr int minLetters = 4;
    static const QRegularExpression separator(QStringLiteral("[\\s,]+"));
    if (statements.isEmpty())
        return false;
    for (const QString& word : name.split(separator, Qt::SkipEmptyParts)) {
        if (word.size() < minLetters || !word.at(0).isUpper() || hasLegalForm(word))
            continue;
        const bool inStatement
            = std::any_of(statements.begin(), statements.end(), [&](const QString& statement) {
                  bool found = false;
                  forEachWholeWord(
                      statement, word, Qt::CaseSensitive, [&](int, int) { return !(found = true); });
                  return found;
              });
        // Looked at last: it reads the whole text.
        if (inStatement && !writtenInLowerCase(text, word))
            return true;
    }
    return false;
}

// Words of a field, a trade or a service that name no firm before a trade's word or "Company" ("Web
// Technologies", "Creative Industries", "your Insurance Company", "a Theatre Company").
bool namesAField(const QString& word)
{
    static const QSet<QString> fields = ruleWordSet(QStringLiteral("names-afield.fields"));
    return fields.contains(word);
}

// Clubs, unions, institutes, libraries, museums, churches and public bodies, by a word of their kind
// ("Rotary Club of Knaresborough", "Scottish Rugby Union", "Fraunhofer-Institut für Bauphysik",
// "Stadtbibliothek Heilbronn", "Comisión Europea", "Miejski Ośrodek Pomocy Społecznej"): a name
// found without a legal form, which would say it is a company in law, is no firm then.
bool namesNoFirmWithoutForm(const QString& name)
{
    static const QSet<QString> kinds = ruleWordSet(QStringLiteral("names-no-firm-without-form.kinds"));
    // A family one worked for, by its surname ("Au-pair, Familie Schneider, Lyon") or not ("Elternzeit,
    // Familie"); not a firm whose name holds the word ("Family Dental Care").
    static const QSet<QString> families = ruleWordSet(QStringLiteral("names-no-firm-without-form.families"));
    // Municipal and regional bodies by their adjective ("Städtische Kliniken", "Biblioteca
    // Comunale", "Powiatowy Urząd Pracy").
    static const QStringList publicStems
        = ruleWords(QStringLiteral("names-no-firm-without-form.public-stems"));
    // Chambers of a trade or a profession ("Handwerkskammer Niederbayern", "Ärztekammer").
    static const QStringList compoundEnds
        = ruleWords(QStringLiteral("names-no-firm-without-form.compound-ends"));
    // A union, a newspaper or a fund names itself last ("European Union", "Rugby Union", "Harrogate
    // Advertiser", "European Regional Development Fund"); firms start with the word ("Union
    // Investment").
    static const QSet<QString> unions = ruleWordSet(QStringLiteral("names-no-firm-without-form.unions"));
    static const QStringList services = ruleWords(QStringLiteral("names-no-firm-without-form.services"));
    static const QRegularExpression separator(QStringLiteral("[^\\p{L}]+"));
    const QString lower = name.toLower();
    if (std::any_of(
            services.begin(), services.end(), [&](const QString& body) { return lower.contains(body); }))
        return true;
    const QStringList words = lower.split(separator, Qt::SkipEmptyParts);
    if (words.isEmpty() || unions.contains(words.last())
        || (words.size() <= 2 && families.contains(words.first())))
        return !words.isEmpty();
    // Public offices named by a compound ("Landratsamt", "Finanzamt"), not velvet ("Samt").
    const auto isOffice = [](const QString& word) {
        return word.size() >= 6 && word.endsWith(QLatin1String("amt"))
            && !word.endsWith(QLatin1String("samt"));
    };
    return std::any_of(words.begin(), words.end(), [&](const QString& word) {
        return kinds.contains(word) || isOffice(word)
            || std::any_of(publicStems.begin(), publicStems.end(),
                [&](const QString& stem) { return word.startsWith(stem); })
            || std::any_of(compoundEnds.begin(), compoundEnds.end(),
                [&](const QString& end) { return word.endsWith(end); });
    });
}

// A headline in title case: at least five words, each word of four letters or more capitalised, no
// digits nor the commas, brackets and separators of an address's, a signature's or a notice's line,
// and no sentence's end.
bool inTitleCase(const QStringRef& line)
{
    constexpr int minWords = 5;
    constexpr int minLetters = 4;
    const QVector<QStringRef> words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < minWords || words.last().endsWith(QLatin1Char('.')))
        return false;
    return std::all_of(words.begin(), words.end(), [&](const QStringRef& word) {
        return std::none_of(word.begin(), word.end(), [](QChar c) {
            return c.isDigit() || QStringLiteral(",·|@()©").contains(c);
        }) && (word.size() < minLetters || word.at(0).isUpper());
    });
}

// Names that end in a word only companies end in ("Sun Microsystems", "Realtek Semiconductor",
// "Bell Laboratories"), in any language's text: one or two capitalised words before it, the line
// may break between them.
QStringList namesByTheirTrade(const QString& text)
{
    // Small firms end in their trade too ("Dalesway Coaches", "Ellerby Sawmills", "Sugar & Spice
    // Bakery", "Greenhalgh's Garden Centre", "Yorkshire Building Society"); an ampersand joins two
    // words of the name.
    static const QRegularExpression trade(
        QStringLiteral(
            "(?<![\\p{L}\\p{N}\\-])((?:\\p{Lu}[\\p{L}\\p{N}&\\-'’]*(?:[ \\t]+&)?(?:[ \\t]+|[ \\t]*\\n[ "
            "\\t]*)){1,2})(%1)(?![\\p{L}\\p{N}])")
            .arg(ruleAlternatives(tradeWordsFile, QStringLiteral("name-ending-trades"))),
        QRegularExpression::UseUnicodePropertiesOption);
    QStringList names;
    static const QStringList trades = [] {
        QStringList starts;
        for (const QString& row : ruleData(tradeWordsFile).values(QStringLiteral("name-ending-trades")))
            starts.append(literalStart(row));
        return starts;
    }();
    if (!holdsAnyOf(text, trades))
        return names;
    auto it = trade.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        QString captured = match.captured(1);
        // A name broken over two lines runs on from a sentence ("developed at Bell" / "Laboratories");
        // a heading's or a list's last word above is no part of it ("SKILLS" / "Web Technologies").
        const int lineBreak = int(captured.lastIndexOf(QLatin1Char('\n')));
        if (lineBreak >= 0) {
            const int start = int(match.capturedStart(1));
            const int lineStart = start == 0 ? 0 : int(lastLineBreak(text, start - 1)) + 1;
            const QString before = lastWordBetween(text, lineStart, start);
            if (before.isEmpty()
                || !std::all_of(before.begin(), before.end(), [](QChar c) { return c.isLower(); }))
                captured = captured.mid(lineBreak + 1);
        }
        // A list's label opening its line ("Clinical Technologies: SystmOne, Alaris pumps") names a
        // field, no firm; a headline in title case capitalises a trade's kind ("How European Airlines
        // Cope With Fuel Costs").
        const int end = int(match.capturedEnd(2));
        // A cooperative's, a body's, a fund's or an event's name goes on after the trade ("Pennine Bakery
        // Co-operative", "Kent Cider Industries Association", "Clyde Motors Provident Fund", "Medway
        // Electronics Show"): no firm.
        static const QRegularExpression bodyOrEvent(
            QStringLiteral("^[ \\t]+(?:%1)(?![\\p{L}\\p{N}])")
                .arg(ruleAlternatives(tradeWordsFile, QStringLiteral("bodies-after-trades"))),
            QRegularExpression::UseUnicodePropertiesOption);
        if (bodyOrEvent.match(text.midRef(end, 16)).hasMatch())
            continue;
        // Nor does a firm's, which ends in another word ("Hammerlund Bakery Systems, a … manufacturer"):
        // the name's end is not known, unless its legal form or a town, its seat, follows.
        static const QRegularExpression wordAfter(
            QStringLiteral("^[ \\t]+(\\p{Lu}[\\p{L}\\-]+)"), QRegularExpression::UseUnicodePropertiesOption);
        static const QRegularExpression formAfter(
            QStringLiteral("^[ \\t]+(?:") + legalForms() + QStringLiteral(")(?![\\p{L}\\p{N}])"),
            QRegularExpression::UseUnicodePropertiesOption);
        const QRegularExpressionMatch after = wordAfter.match(text.midRef(end, 40));
        if (after.hasMatch() && Gazetteer::installed().placeNamed(after.captured(1)).isEmpty()
            && !formAfter.match(text.midRef(end, 40)).hasMatch())
            continue;
        const int lineStart = int(lastLineBreak(text, end)) + 1;
        if ((end < text.size() && text.at(end) == QLatin1Char(':')
                && text.midRef(lineStart).trimmed().startsWith(captured.simplified()))
            || inTitleCase(text.midRef(lineStart, int(nextLineBreak(text, end)) - lineStart)))
            continue;
        // A table's columns stand apart by a tab or a wide gap ("SPARC <gap> Sun Microsystems"): the
        // name is the last column's.
        static const QRegularExpression columnGap(QStringLiteral("\\t| {2,}"));
        const QRegularExpressionMatch gap = lastMatch(columnGap, captured.trimmed());
        if (gap.hasMatch())
            captured = captured.trimmed().mid(gap.capturedEnd());
        QStringList words = captured.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        while (!words.isEmpty() && leadingWords().contains(words.first()))
            words.removeFirst();
        // Words the text writes in lower case too make a heading ("Assistive Technologies"
        // over "assistive technologies help ..."), no name; so do words of a field alone ("Web
        // Technologies", "Creative Industries") or of a small firm's kind ("Craft Brewery", "Community
        // Bakery"), and public laboratories ("Sandia National Laboratories").
        static const QSet<QString> smallFirmKinds
            = ruleWordSet(QStringLiteral("names-by-their-trade.small-firm-kinds"));
        if (words.isEmpty()
            || std::all_of(words.begin(), words.end(),
                [&](const QString& word) {
                    return namesAField(word) || smallFirmKinds.contains(word)
                        || writtenInLowerCase(text, word);
                })
            || (match.captured(2) == QLatin1String("Laboratories")
                && words.contains(QStringLiteral("National"))))
            continue;
        const QString name = words.join(QLatin1Char(' ')) + QLatin1Char(' ') + match.captured(2);
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

// A till's slip starts with the shop's name ("SUPERMERCADO EL SOL"); a name in quotes on that line
// is the shop's own ("ΚΑΦΕΖΑΧΑΡΟΠΛΑΣΤΕΙΟ «Η ΑΓΛΑΪΑ»": a café called Aglaia).
QStringList receiptLetterhead(const QString& text, const QString& type)
{
    if (type != QLatin1String("receipt"))
        return {};
    const QString receipts = QStringLiteral("receipts.rules");
    // A till greets or thanks the customer above the shop's name ("Herzlich willkommen", "欢迎光临",
    // "ご来店ありがとうございます", "Obrigado pela preferência").
    static const QRegularExpression greeting(
        QStringLiteral("(?<!\\p{L})(?:%1)(?!\\p{L})|%2")
            .arg(ruleAlternatives(receipts, QStringLiteral("greetings")),
                ruleAlternatives(receipts, QStringLiteral("greetings-anywhere"))),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QStringList lines = text.trimmed().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QString firstLine = lines.value(0).trimmed();
    if (greeting.match(firstLine).hasMatch())
        firstLine = lines.value(1).trimmed();
    // "Kunde: Max Muster", "Cajero: Pedro": a field's line, the shop's name is elsewhere.
    static const QRegularExpression field(
        QStringLiteral("^\\p{L}[\\p{L} .\\-]{0,24}:\\s"), QRegularExpression::UseUnicodePropertiesOption);
    if (field.match(firstLine).hasMatch())
        return {};
    static const QRegularExpression quoted(QStringLiteral("[«\"„“](\\p{L}[^»\"“”]{1,60})[»\"“”]"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = quoted.match(firstLine);
    QString name = nameInField(match.hasMatch() ? match.captured(1) : firstLine);
    // The branch after the shop's name is no part of the firm's name ("ほっかいどう書店 札幌駅前店",
    // "好又多超市 人民路店", "행복마트 강남점"), nor in brackets ("老北京饺子馆（王府井店）"); Thai writes
    // the branch's word first ("… สาขาสีลม").
    static const QRegularExpression branch(
        QStringLiteral("\\s+(?:\\S+(?:店|점)|สาขา\\S*)$|\\s*[（(][^（()）]{1,20}(?:店|점)[）)]$"));
    const QRegularExpressionMatch branchMatch = branch.match(name);
    if (branchMatch.hasMatch() && branchMatch.capturedStart() > 0)
        name.truncate(int(branchMatch.capturedStart()));
    // A receipt whose first line names its kind ("NYUGTA", "Kassenbon", "Sales Slip", "Kassakvitto"),
    // the copy it is ("CUSTOMER COPY", "Rechnungskopie"), the branch, the till's staff ("Kassierer
    // Anna") or the kind of sale ("Take Away") starts with no name.
    static const QRegularExpression copy(
        QStringLiteral("\\b(?:%1)\\b|\\p{L}*(?:%2)\\b")
            .arg(ruleAlternatives(receipts, QStringLiteral("slip-words")),
                ruleAlternatives(receipts, QStringLiteral("slip-word-ends"))),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    // A person's name heads a private receipt ("Anna Berg" / "Quittung über 150 Euro").
    const bool person
        = name.count(QLatin1Char(' ')) == 1 && Gazetteer::isGivenName(name.section(QLatin1Char(' '), 0, 0));
    // Chinese and Japanese space a heading's characters out ("領 収 書", "收 据"): the kind's word, or a
    // title spaced out in letters without blanks between words.
    const bool spacedKind = !name.isEmpty() && writtenWithoutSpaces(name.at(0))
        && namesAType(lowerCase(QString(name).remove(QLatin1Char(' '))));
    static const QRegularExpression spacedLetters(
        QStringLiteral("^\\p{Lo}(?: \\p{Lo})+$"), QRegularExpression::UseUnicodePropertiesOption);
    if (name.isEmpty() || namesAType(lowerCase(name)) || spacedKind || copy.match(name).hasMatch() || person
        || spacedLetters.match(name).hasMatch())
        return {};
    return { name };
}

// Whether the position lies in a copyright notice: on its line, or on the indented lines that go on with a
// "Copyright:" field of a Debian copyright file.
// A notice names the year or the holder ("Copyright (C) 2004", "© 2010", "Copyright: 1998,",
// "copyrighted by", "Copyright holder:"): not "disclaims all copyright interest".
bool isNotice(const QStringRef& line)
{
    static const QRegularExpression notice(
        QStringLiteral(
            "copyright(?:ed)?[ \\t]*(?:\\(c\\)|©)?[ \\t]*(?::|\\d{4}|\\(c\\)|©|by\\b|holders?[ \\t]*:)|"
            "(?:©|\\(c\\))[ \\t]*\\d{4}"),
        QRegularExpression::CaseInsensitiveOption);
    // The word needs a "y": most lines are told by one quick search.
    const bool mayNameIt = line.contains(QLatin1Char('y')) || line.contains(QLatin1Char('Y'));
    return ((mayNameIt && line.contains(QLatin1String("opyright"), Qt::CaseInsensitive))
               || line.contains(QChar(0x00A9)) || holdsCopyrightC(line))
        && notice.match(line).hasMatch();
}

// Only an indented line goes on with a field above it.
bool continuesField(const QStringRef& line)
{
    return !line.isEmpty() && line.at(0).isSpace() && !line.trimmed().isEmpty();
}

// The lines of a text's copyright notices, with the indented lines that go on with a "Copyright:"
// field of a Debian copyright file: all of a licence that names its holders.
QString copyrightNotices(const QString& text)
{
    QString notices;
    bool inNotice = false;
    for (const QStringRef& line : text.splitRef(QLatin1Char('\n'))) {
        inNotice = isNotice(line) || (inNotice && continuesField(line));
        if (inNotice)
            notices += line + QLatin1Char('\n');
    }
    return notices;
}

bool onCopyrightLine(const QString& text, int position)
{
    constexpr int maxFieldLines = 50;
    int lineStart = position == 0 ? 0 : int(lastLineBreak(text, position - 1)) + 1;
    for (int lines = 0; lines < maxFieldLines; ++lines) {
        int lineEnd = int(nextLineBreak(text, lineStart));
        if (lineEnd < 0)
            lineEnd = int(text.size());
        const QStringRef line = text.midRef(lineStart, lineEnd - lineStart);
        if (remembered(text, TextIndex::Fact::NoticeLine, lineStart, [&] { return int(isNotice(line)); }))
            return true;
        if (lineStart == 0 || !continuesField(line))
            return false;
        lineStart = lineStart == 1 ? 0 : int(lastLineBreak(text, lineStart - 2)) + 1;
    }
    return false;
}

// Where a holder's name starts on a copyright line that writes it with a particle before the name
// found ("E. I. du Pont de Nemours and Company", "2001 Compagnie Generale de Geophysique SA"): back
// over its capitalised words, initials and particles to the years, a comma or the line's start. The
// name's start when the line writes none.
int holderStartBeforeParticle(const QString& text, int nameStart)
{
    static const QString particle
        = QStringLiteral("(?:de|du|des|del|della|di|da|do|dos|das|van|von|der|den|la|le)");
    static const QString capitalised = QStringLiteral("\\p{Lu}[\\p{L}\\p{N}'’.\\-]*");
    static const QRegularExpression extension(
        QStringLiteral("(?:^|[\\d,:;)©][ \\t]+)(%1[ \\t]+(?:(?:%1|%2)[ \\t]+)*%2[ \\t]+)$")
            .arg(capitalised, particle),
        QRegularExpression::UseUnicodePropertiesOption);
    constexpr int reach = 60;
    const int lineStart = nameStart == 0 ? 0 : int(lastLineBreak(text, nameStart - 1)) + 1;
    const int from = qMax(lineStart, nameStart - reach);
    const QRegularExpressionMatch match = extension.match(text.midRef(from, nameStart - from));
    if (!match.hasMatch() || (from > lineStart && match.capturedStart(0) == 0)
        || match.captured(1).startsWith(QLatin1String("Copyright")))
        return nameStart;
    return from + int(match.capturedStart(1));
}

// A name as it stands in a table's cell or a list's field: its capitalised words, without the
// lower-case words before them ("agence Pixel Rouge"); none for a person ("Amy Doyle"), a place,
// an acronym alone or anything with digits.
QString nameInCell(const QString& cell)
{
    // "Ergoline Furniture, Bonn": the name and its town.
    QStringList words
        = cell.section(QLatin1Char(','), 0, 0).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    while (!words.isEmpty() && words.first().at(0).isLower())
        words.removeFirst();
    const QString name = nameInField(capitalisedStart(words.join(QLatin1Char(' '))));
    const QStringList nameWords = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (nameWords.isEmpty() || (nameWords.size() == 1 && isAcronym(name))
        || (nameWords.size() == 2 && Gazetteer::isGivenName(nameWords.first())))
        return QString();
    return name;
}

// The cells of a line of a table separated by commas, semicolons or tabs; quotes around a cell
// keep its separators.
QStringList tableCells(const QString& line, QChar separator)
{
    QStringList cells;
    QString cell;
    bool quoted = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == separator && !quoted)
            cells.append(std::exchange(cell, QString()));
        else
            cell += c;
    }
    cells.append(cell);
    return cells;
}

const QSet<QString>& totalsWords()
{
    static const QSet<QString> words = ruleWordSet(QStringLiteral("totals-words"));
    return words;
}

// The names in a table's column whose heading says it holds companies ("Vendor", "Supplier",
// "Organization Name", "Hersteller"), when they are few: a long list is a register.
QStringList namesInCompanyColumn(const QString& text)
{
    static const QRegularExpression heading(
        QStringLiteral("^(?:%1)(?:[ _](?:%2)|[ _]?(?:%3))?$")
            .arg(ruleAlternatives(fieldLabels, QStringLiteral("company-headings")),
                ruleAlternatives(fieldLabels, QStringLiteral("heading-name-words")),
                ruleAlternatives(fieldLabels, QStringLiteral("heading-joined-name-words"))),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QStringList lines = text.left(firstPageChars).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() < 2)
        return {};
    // The table's heading is its first line, or its second under a title ("Zoznam dodávateľov …").
    QChar separator;
    int column = -1;
    int headerLine = 0;
    for (; headerLine < 2 && column < 0 && headerLine + 1 < lines.size(); ++headerLine) {
        const QString header = lines.at(headerLine).trimmed();
        separator = QChar();
        for (const QChar candidate : { QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t') }) {
            if (header.count(candidate) >= 1
                && lines.at(headerLine + 1).count(candidate) >= header.count(candidate))
                separator = candidate;
        }
        if (separator.isNull())
            continue;
        const QStringList headings = tableCells(header, separator);
        for (int i = 0; i < headings.size() && column < 0; ++i) {
            if (heading.match(headings.at(i).trimmed()).hasMatch())
                column = i;
        }
    }
    if (column < 0)
        return {};
    QStringList names;
    bool formSeen = false;
    for (int i = headerLine; i < lines.size(); ++i) {
        const QStringList cells = tableCells(lines.at(i).trimmed(), separator);
        if (cells.size() <= column)
            continue;
        static const QRegularExpression joinedForm(
            QStringLiteral("株式会社|有限会社|合同会社|有限公司|주식회사|\\(주\\)|㈜"));
        formSeen = formSeen || hasLegalForm(cells.at(column).trimmed())
            || joinedForm.match(cells.at(column)).hasMatch();
        // A table's last line sums up its rows ("Total,3"), under any heading.
        if (totalsWords().contains(cells.at(column).trimmed().toLower()))
            continue;
        // A name the cell's words cut short is no name of its own ("Pekáreň u Bieleho mosta").
        const QString name = nameInCell(cells.at(column));
        if (name != cells.at(column).section(QLatin1Char(','), 0, 0).simplified())
            continue;
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
        if (names.size() > maxLegalFormCompanies)
            return {};
    }
    // A column of firms shows the legal form of some; one of people, clubs or brands shows none.
    return formSeen ? names : QStringList();
}

// Names in quotes after the word for a firm ("в фирме «Волгамебель»", "die Firma „Holzwurm“", "la
// ditta “Rossi Infissi”"): the text calls them firms.
QStringList quotedFirmNames(const QString& text)
{
    static const QSet<QString> firmWords = ruleWordSet(QStringLiteral("quoted-firm-names.firm-words"));
    static const QString opening = QStringLiteral("«„“\"");
    static const QString closing = QStringLiteral("»“”\"");
    constexpr int maxName = 40;
    // Looked for at each opening quote: one pass over the text, without a pattern.
    QStringList names;
    for (int i = 1; i < text.size(); ++i) {
        // Of ASCII only the straight quote opens: most characters are told without a search.
        const QChar c = text.at(i);
        if ((c.unicode() < 0x80 && c != QLatin1Char('"')) || !opening.contains(c))
            continue;
        // A line may break before the quote ("страховая компания\n«Верхневолжская»").
        int wordEnd = lastNonBlank(text, i - 1);
        if (wordEnd >= 0 && text.at(wordEnd) == QLatin1Char('\n'))
            --wordEnd;
        wordEnd = lastNonBlank(text, wordEnd);
        int wordStart = wordEnd;
        while (wordStart >= 0 && text.at(wordStart).isLetter())
            --wordStart;
        if (wordEnd == i - 1 || wordStart == wordEnd
            || !firmWords.contains(text.mid(wordStart + 1, wordEnd - wordStart).toLower()))
            continue;
        // ... and inside the name, once.
        int end = i + 1;
        bool broken = false;
        while (end < text.size() && end - i <= maxName + 1 && !closing.contains(text.at(end))
            && !opening.contains(text.at(end)) && (text.at(end) != QLatin1Char('\n') || !broken)) {
            broken = broken || text.at(end) == QLatin1Char('\n');
            ++end;
        }
        if (end >= text.size() || !closing.contains(text.at(end)) || end - i - 1 < 2)
            continue;
        const QString name = nameInField(text.mid(i + 1, end - i - 1).simplified());
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    return names;
}

// The firms a book's or a work's details name as its publisher, anywhere in the text ("Publisher:
// New Riders", "出版社: New Riders", "Nhà xuất bản: New Riders"); publishing on one's own account
// names none ("Verlag: Eigenverlag").
QStringList publishersNamed(const QString& text)
{
    static const QSet<QString> labels = ruleWordSet(QStringLiteral("publishers-named.labels"));
    static const QSet<QString> ownAccount = ruleWordSet(QStringLiteral("publishers-named.own-account"));
    constexpr int maxLabel = 16;
    // Looked for at each colon: a label alone before it on its line.
    QStringList names;
    for (int colon = 0; colon < text.size(); ++colon) {
        if (text.at(colon) != QLatin1Char(':') && text.at(colon) != QChar(0xFF1A))
            continue;
        const int lineStart = colon == 0 ? 0 : int(lastLineBreak(text, colon - 1)) + 1;
        if (colon - lineStart > maxLabel + 8
            || !labels.contains(text.mid(lineStart, colon - lineStart).trimmed().toLower()))
            continue;
        int end = colon + 1;
        while (end < text.size() && !QStringLiteral("\n,;").contains(text.at(end)))
            ++end;
        const QString name = nameInField(capitalisedStart(text.mid(colon + 1, end - colon - 1)));
        if (!name.isEmpty() && !ownAccount.contains(name.toLower()) && !names.contains(name))
            names.append(name);
    }
    return names;
}

// The firms a sentence names as a sponsor, a donor or the holder of portions of a work ("funded by
// Halvorsen Visual Effects AS, Oslo, and by Brightwater Studios", "gesponsord door Bakkerij
// Hendriks en het Wijkfonds Oost"): names of two words or more, which a person's name is not.
QStringList sponsorsNamed(const QString& text, const QString& lower)
{
    // The pattern is long: most texts name no sponsor at all.
    const QString statements = QStringLiteral("statements.rules");
    static const QRegularExpression stems(ruleAlternatives(statements, QStringLiteral("sponsor-stems")));
    if (!stems.match(lower).hasMatch())
        return {};
    static const QRegularExpression phrase(ruleAlternatives(statements, QStringLiteral("sponsor-phrases")),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    // A sentence's last mark ends a part at the text's end too ("… funded by Horizon Europe.").
    static const QRegularExpression partEnd(QStringLiteral("[.;:!?()\\[\\]](?:\\s|$)|\\n\\s*\\n|[()\\[\\]]"));
    static const QRegularExpression parts(
        QStringLiteral(",|\\s(?:%1)\\s").arg(ruleAlternatives(statements, QStringLiteral("sponsor-joiners"))),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QSet<QString> repeated = ruleWordSet(QStringLiteral("sponsors-named.repeated"));
    static const QSet<QString> articles = ruleWordSet(QStringLiteral("sponsors-named.articles"));
    static const QRegularExpression trade(
        QStringLiteral("^(?=\\p{Lu})\\p{L}*(?:%1)$")
            .arg(ruleAlternatives(statements, QStringLiteral("trades-after-articles"))),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    // A licence header's author of "portions" who holds their copyright without a legal form is a
    // person ("Portions created by Luk Vermeulen are Copyright (C) 1998 Luk Vermeulen.").
    static const QRegularExpression formAfter(
        QStringLiteral("^,?[ \\t]*(?:") + legalForms() + QStringLiteral(")"));
    static const QRegularExpression year(QStringLiteral("\\d{4}"));
    auto heldByAPerson = [&](const QString& name) {
        bool held = false;
        forEachWholeWord(text, name, Qt::CaseSensitive, [&](int start, int end) {
            held = onCopyrightLine(text, start) && !formAfter.match(text.midRef(end, 30)).hasMatch()
                && year.match(text.midRef(qMax(0, start - 40), qMin(start, 40))).hasMatch();
            return !held;
        });
        return held;
    };
    QStringList names;
    auto it = phrase.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch found = it.next();
        const bool portions = found.captured(0).startsWith(QLatin1String("portions"), Qt::CaseInsensitive);
        const int from = int(found.capturedEnd(0));
        QString rest = text.mid(from, 200);
        const int end = int(rest.indexOf(partEnd));
        if (end >= 0)
            rest.truncate(end);
        for (QString part : rest.simplified().split(parts, Qt::SkipEmptyParts)) {
            part = part.trimmed();
            if (repeated.contains(part.section(QLatin1Char(' '), 0, 0)))
                part = part.section(QLatin1Char(' '), 1);
            // German and Dutch put an article before a firm called by its trade ("von der Brauerei
            // Fletzinger, dem Autohaus Reiter"); before other names it says nothing ("der Europäischen
            // Union").
            if (articles.contains(part.section(QLatin1Char(' '), 0, 0))) {
                part = part.section(QLatin1Char(' '), 1);
                if (!trade.match(part.section(QLatin1Char(' '), 0, 0)).hasMatch())
                    continue;
            }
            // A person named by an office or a title gives as a person ("Mayor Jane Smith", "Bürgermeister
            // Huber").
            static const QSet<QString> titles = ruleWordSet(QStringLiteral("sponsors-named.titles"));
            if (titles.contains(part.section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('.'))))
                continue;
            // An empty item of the list (", ,") names no one.
            const QString name = nameInCell(!part.isEmpty() && part.at(0).isUpper() ? part : QString());
            if (name.count(QLatin1Char(' ')) >= 1 && !names.contains(name)
                && !(portions && heldByAPerson(name)))
                names.append(name);
        }
    }
    return names;
}

// Banks named as such ("Sparbank Østjylland", "Harbour Savings Bank", "Banca Popolare di Sondrio",
// "浦江商业银行", "누리은행", "بنك الفجر"): firms where money is paid, unless central, national or public
// ones (Greek ones, declined and with adjectives before them, have a rule of their own); not a heading
// ("Bank Details") whose words the text writes in lower case too.
// The labels of an account's figures and papers that stand before its bank's name on statements,
// in minutes and in reports ("Kontostand Sparkasse Weinheim: 9.212,55 €").
const QSet<QString>& accountLabels()
{
    static const QSet<QString> labels = ruleWordSet(QStringLiteral("account-labels.labels"));
    return labels;
}

// A sentence's line may break inside a bank's name, before its land ("via de Coöperatieve Bank" /
// "Noordwest-Friesland en een garantie", "en el Banco de Crédito" / "Amazónico; los datos"): the next
// line's first word, which the sentence goes on after in lower case or after a comma. German capitalises its
// nouns, so a word there may be the sentence's.
QString landOnNextLine(const QString& text, int start, int end, const QString& language)
{
    static const QRegularExpression land(
        QStringLiteral(
            "^[ \\t]*\\n[ \\t]*(\\p{Lu}[\\p{L}\\-]+(?:[ \\t]+\\p{Lu}[\\p{L}\\-]+)?)(?=[ \\t]+\\p{Ll}|[;,])"),
        QRegularExpression::UseUnicodePropertiesOption);
    if (language == QLatin1String("deu") || end >= text.size() || !text.at(end - 1).isLetter())
        return {};
    const QRegularExpressionMatch next = land.match(text.midRef(end, 60));
    if (!next.hasMatch())
        return {};
    const int lineStart = int(lastLineBreak(text, qMax(0, start - 1))) + 1;
    const QString sentence = text.mid(lineStart, start - lineStart).simplified();
    // Or its two words ("finanziamento con Banca del Piave" / "Credito Cooperativo o con …").
    const QString word = next.captured(1).simplified();
    const QString first = word.section(QLatin1Char(' '), 0, 0);
    if (sentence.isEmpty() || !sentence.section(QLatin1Char(' '), -1).at(0).isLower()
        || leadingWords().contains(first) || Gazetteer::isGivenName(first)
        || !Gazetteer::installed().placeNamed(word).isEmpty()
        || !Gazetteer::installed().placeNamed(first).isEmpty())
        return {};
    return QLatin1Char(' ') + word;
}

// The words after a bank's name on its line that are still its own: Romanian joins the land in the
// genitive after "a" ("Banca Comercială a Moldovei de Nord"), and a Dutch cooperative bank writes
// its land after the word inside a sentence ("de Coöperatieve Bank Utrecht-Stichtse Vecht via haar
// actie"), as it does on the next line.
QString landAfterBank(const QString& text, int start, int end, const QString& language)
{
    static const QRegularExpression genitive(
        QStringLiteral("^[ \\t]+a[ \\t]+\\p{Lu}[\\p{L}\\-]+(?:[ \\t]+(?:de|din)[ \\t]+\\p{Lu}[\\p{L}\\-]+)?"
                       "(?![\\p{L}\\-])"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression land(
        QStringLiteral("^[ \\t]+(\\p{Lu}[\\p{L}\\-]+(?:[ \\t]+\\p{Lu}[\\p{L}\\-]+)?)(?=[ \\t]+\\p{Ll})"),
        QRegularExpression::UseUnicodePropertiesOption);
    if (language == QLatin1String("ron")) {
        const QRegularExpressionMatch match = genitive.match(text.midRef(end, 60));
        return match.hasMatch() ? QLatin1Char(' ') + match.captured(0).simplified() : QString();
    }
    // Indonesian names a regional bank by its kind and its region, three words or more after the
    // word ("Bank Pembangunan Daerah Sleman a.n. CV …").
    static const QRegularExpression region(
        QStringLiteral(
            "^[ \\t]+\\p{Lu}\\p{Ll}+(?:[ \\t]+\\p{Lu}\\p{Ll}+)?(?=[ \\t]+\\p{Ll}|[ \\t]*[,;)\\n])"),
        QRegularExpression::UseUnicodePropertiesOption);
    if (language == QLatin1String("ind")) {
        const QStringRef name = text.midRef(start, end - start);
        const QRegularExpressionMatch match = region.match(text.midRef(end, 40));
        return name.startsWith(QLatin1String("Bank ")) && name.count(QLatin1Char(' ')) == 2
                && match.hasMatch()
            ? QLatin1Char(' ') + match.captured(0).simplified()
            : QString();
    }
    if (language != QLatin1String("nld") || !text.midRef(start, end - start).endsWith(QLatin1String(" Bank")))
        return {};
    const QRegularExpressionMatch next = land.match(text.midRef(end, 60));
    if (!next.hasMatch())
        return {};
    const int lineStart = int(lastLineBreak(text, qMax(0, start - 1))) + 1;
    const QString sentence = text.mid(lineStart, start - lineStart).simplified();
    const QString word = next.captured(1);
    const QString first = word.section(QLatin1Char(' '), 0, 0);
    if (sentence.isEmpty() || !sentence.section(QLatin1Char(' '), -1).at(0).isLower()
        || leadingWords().contains(first) || Gazetteer::isGivenName(first)
        || !Gazetteer::installed().placeNamed(word).isEmpty()
        || !Gazetteer::installed().placeNamed(first).isEmpty())
        return {};
    return QLatin1Char(' ') + word;
}

// Whether a name in Chinese, Japanese or Korean ending in "central bank" is a central bank's: the word
// alone or after its country's or its union's name ("欧洲中央银行", "俄罗斯中央银行"). A town's or a region's
// bank may call itself central too ("浪速中央銀行", "경남중앙은행").
bool namesACentralBank(const QString& name)
{
    static const QStringList centrals = ruleWords(QStringLiteral("names-acentral-bank.centrals"));
    for (const QString& central : centrals) {
        if (!name.endsWith(central))
            continue;
        // The countries' names as iso-codes translates them, a short form in brackets too ("大韓民国
        // (韓国)"), read once a name calls for them; and the short forms the catalogues lack.
        static const QSet<QString> owners = [] {
            QSet<QString> names { "欧洲", "歐洲", "欧元区", "歐元區", "유럽", "韩国", "韓国", "韓國", "한국",
                "러시아", "ロシア", "俄国", "俄國" };
            for (const char* locale : { "zh_CN", "zh_TW", "ja", "ko" }) {
                const QHash<QString, QString> countries
                    = isocodes::translations(QStringLiteral("iso_3166-1"), QLatin1String(locale));
                for (const QString& country : countries) {
                    names.insert(country.section(QLatin1Char('('), 0, 0).trimmed());
                    if (country.contains(QLatin1Char('(')))
                        names.insert(country.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0));
                }
            }
            return names;
        }();
        const QString owner = name.chopped(central.size()).trimmed();
        return owner.isEmpty() || owners.contains(owner);
    }
    return false;
}

// The alternatives of a section of bank-words.rules, one section a language.
QString bankWords(const char* section)
{
    return ruleAlternatives(bankWordsFile, QLatin1String(section));
}

// The banks' pattern with the words of its names put in place of "{part}", each from its section of
// bank-words.rules.
QString withBankWords(QString pattern)
{
    static const std::pair<const char*, const char*> parts[] { { "ends", "bank-name-ends" },
        { "starts", "bank-name-starts" }, { "capitalised", "capitalised-bank-starts" },
        { "joined", "joined-bank-starts" }, { "capitals", "capital-bank-starts" },
        { "compounds", "bank-compounds" }, { "others", "other-bank-starts" },
        { "land", "bank-land-joiners" } };
    for (const auto& [part, section] : parts)
        pattern.replace(QStringLiteral("{%1}").arg(QLatin1String(part)), bankWords(section));
    return pattern;
}

QStringList banksNamed(const QString& text, const Scripts& scripts, const QString& language)
{
    static const QRegularExpression bank(
        withBankWords(QStringLiteral(
            // A name starts no word, nor after a hyphen that joins it to one ("Heide-Sparkasse").
            "(?<!(?!%1)[\\p{L}\\p{N}])(?<!\\p{L}-)(?:(?:\\p{Lu}[\\p{L}\\-]+[ \\t]+(?:&[ "
            "\\t]+(?=\\p{Lu}))?){1,3}(?:{ends})"
            // Poland's cooperative banks write their kind after the land's adjective and the word
            // ("Wielkopolski Bank Spółdzielczy"), and a national bank of the United States its form
            // ("Bremer Bank, N.A.").
            "(?:(?<=Bank)[ \\t]+Spółdzielcz\\p{L}*(?:%5)?|(?<=Bank),[ \\t]+N\\.A\\.|"
            // An American bank that keeps trusts too ("Boise Valley Bank & Trust", "… Bank and Trust
            // Company").
            "(?<=Bank)[ \\t]+(?:&|and)[ \\t]+Trust(?:[ \\t]+Company|[ \\t]+Co\\.)?)?"
            // A savings bank's land may follow its town's adjective, before the field's end ("Breisgauer
            // Sparkasse Kaiserstuhl · IBAN").
            "(?:(?<=Sparkasse)[ \\t]+%2\\p{Lu}[\\p{L}\\-]+(?=[ \\t]*(?:[·|\\n]|$)|[ "
            "\\t]+(?:IBAN|BIC)(?!\\p{L})))?|"
            // Romance languages write a bank's name in capitals only, up to four words with the words
            // that join them, an elided article too ("Banque Populaire Rives de Paris", "Banco Bilbao
            // Vizcaya Argentaria", "Banque Armoricaine de l'Estuaire"); a word before a colon labels the
            // next field, unless a joining word ties it to the name ("Conta en Banco Galego de Aforros:
            // ES12 …"). A sentence's line may break before a joining word ("… por Banco Mercantil" /
            // "del Noreste y …") or after it ("… à la Banque Boréale du" / "Canada (transit …").
            "(?:{capitalised})[ \\t]+(?:(?:%3)[ \\t]+|dell'|d'|de[ \\t]+l['’])?%2\\p{Lu}[\\p{L}"
            "\\-]+(?:(?:[ \\t]+|[ \\t]*\\n[ \\t]*(?=(?:%3)[ \\t]))"
            "(?:(?:%3)(?:[ \\t]+|[ \\t]*\\n[ \\t]*)%2\\p{Lu}[\\p{L}\\-]+|(?:dell'|d'|de[ "
            "\\t]+l['’])%2\\p{Lu}[\\p{"
            "L}\\-]+|%2\\p{Lu}[\\p{L}\\-]+(?!:)|"
            // "And" joins two places' names in one, with its article too ("Banca Tirso e Coghinas",
            // "Banca del Canavese e della Dora"), unless a second bank follows it ("Banco Sabadell y Caixa
            // Rural"); only where the name's field ends after it, as a sentence may name a bank and another
            // firm ("Banco Olivar y Textiles Moreno firmaron …"). French sets a blank before a field's
            // colon ("Banque du Forez et du Lyonnais :").
            "(?:y|e|i|et)[ "
            "\\t]+(?:(?:%3)[ "
            "\\t]+)?(?!(?:{others})\\p{L}*)%2\\p{Lu}\\p{Ll}[\\p{L}\\-]*(?![:\\p{L}\\-"
            "])"
            "(?=[ \\t]*(?:[·|,;(\\r\\n]|$|IBAN|BIC|S\\.|SA(?!\\p{L}))|[ \\t]+:)"
            ")){1,3}(?:[ "
            "\\t]+Cooperativo)?|"
            // Poland's cooperative banks by their land or town, declined as the sentence needs, and
            // the town's adjective after it ("Bank Spółdzielczy Ziemi Krakowskiej", "w Banku
            // Spółdzielczym w Pruszczu Gdańskim"); the land's adjective may stand before the kind
            // ("Bank Kujawski Spółdzielczy w Sępólnie").
            "Bank(?:u|owi|iem)?(?:[ \\t]+\\p{Lu}\\p{Ll}*(?:sk|ck|dzk)\\p{Ll}{1,3})?[ "
            "\\t]+Spółdzielcz\\p{L}*(?:(?:[ \\t]+\\p{Lu}[\\p{L}\\-]+){1,2}(?:[ \\t]+we?[ "
            "\\t]+\\p{Lu}[\\p{L}\\-]+)?|[ \\t]+we?[ \\t]+\\p{Lu}[\\p{L}\\-]+|"
            // or by its own quoted name ("Bank Spółdzielczy „Dolina Wisłoka”").
            "[ \\t]+[„\"]\\p{Lu}[^„\"”\\n]{1,40}[”\"])(?:[ "
            "\\t]+\\p{Lu}\\p{Ll}*(?:sk|ck|dzk)\\p{Ll}{1,3}(?![\\p{L}\\-]))?|"
            "(?:{starts})[ \\t]+(?:(?:{land})[ "
            "\\t]+)?%2\\p{Lu}[\\p{L}\\-]+(?:[ "
            "\\t]+(?:(?:{land})[ "
            "\\t]+)?"
            // Italy's cooperative banks end in their kind ("Banca Veronese Credito Cooperativo"); a
            // word before a colon labels the next field ("Banco Astur-Leonés  AUT: 004417").
            "%2\\p{Lu}[\\p{L}\\-]+(?!:))?(?:[ \\t]+Cooperativo)?|"
            // An Arabic bank's adjective of its country follows its name ("بنك الساحل المغربي"), and
            // one of its kind may follow that ("بنك الخليج الوطني التجاري", national commercial).
            // So does its trade ("بنك سوس للادخار", for savings). An ordinal is one of its adjectives
            // ("بنك الخليج الأول", first), and a second banking trade after "and" or an adjective of the
            // elative's form may follow its trade ("للتنمية والتجارة", "للاستثمار الأخضر"). A town's
            // name may stand between its name and its adjective ("بنك الإمارات دبي الوطني"); the
            // gazetteer tells it from a sentence's noun ("بنك مصر أرباحه السنوية"). "Masraf" is a bank's
            // word too ("مصرف الرمال التجاري"). A name of a noun and the noun it governs holds both before
            // its trade, a sentence's line may break before that ("بنك وادي الفرات" / "للتنمية").
            "(?:بنك|مصرف)[ \\t]+(?:(?!ال)(?:(?![\\p{P}\\p{S}\\p{N}])\\p{Arabic}){3,}[ "
            "\\t]+ال(?:(?![\\p{P}\\p{S}"
            "\\p{N}])\\p{Arabic}){2,}(?=(?:[ \\t]+|[ \\t]*\\n[ "
            "\\t]*)لل(?:(?![\\p{P}\\p{S}\\p{N}])\\p{Arabic}){3,})|"
            "(?:(?![\\p{P}\\p{S}\\p{N}])\\p{Arabic}){3,})(?:[ \\t]+(?!ال|و)(?<arabicTown>(?:(?!["
            "\\p{P}\\p{S}\\p{N}])\\p{Arabic}){3,})(?=[ \\t]+ال(?:(?![\\p{P}\\p{S}\\p{N}])\\p{Arabic})+(?:ي|"
            "ية)(?![\\p{L}])))?(?:[ \\t]+(?:ال(?:(?![\\p{P}\\p{S}\\p{N}])"
            "\\p{Arabic})+(?:ي|ية)|الأول|الأولى|%6)(?![\\p{L}])){0,2}(?:(?:[ "
            "\\t]+|[ \\t]*\\n[ \\t]*)لل(?:(?![\\p{P}\\p{S}\\p{N}])\\p{Arabic}){3,}(?:[ "
            "\\t]+(?:و(?:التجارة|التمويل|الاستثمار|"
            "التنمية|الادخار)|الأ(?:(?![\\p{P}\\p{S}\\p{N}])\\p{Arabic}){3}))?(?![\\p{L}]))?|"
            // Cooperative and savings banks write their kind as one word, their place after it
            // ("Volksbank Mittelhessen", "Kreissparkasse Wasserburg", "Rabobank Amersfoort-Eemland").
            "(?:{compounds})"
            "[ \\t]+\\p{Lu}[\\p{L}\\-]+|"
            // A bank by its initials joined to the word ("KD-Bank", "DKB-Bank").
            "\\p{Lu}{2,4}-Bank|"
            // Spain's rural savings banks and Sweden's savings banks by their town ("Caja Rural del
            // Sur", "Sparbanken i Enköping").
            // France's cooperative banks by their regional bank, of up to three words ("Crédit Mutuel
            // Anjou", "Crédit Agricole Atlantique Vendée"); an agency's or a card's word is none.
            "Crédit[ \\t]+(?:Mutuel|Agricole)(?:[ \\t]+(?:(?:de|du|des)[ "
            "\\t]+)?(?!(?:Agence|Compte|Carte|CB)(?!\\p{L}))"
            "\\p{Lu}[\\p{L}\\-]+){0,3}|Caja Rural(?:[ "
            "\\t]+(?:de|del|de la))?[ \\t]+"
            // Its land may take up to three words ("Caja Rural Alto Ebro", "Caja Rural Alicantina de
            // Agricultores").
            "\\p{Lu}[\\p{L}\\-]+(?:[ \\t]+(?:(?:de|del|de la|de los|de las|y)[ "
            "\\t]+)?%2\\p{Lu}[\\p{L}\\-]+(?!:)){0,"
            "2}|"
            // Savings banks and small banks of the Iberian languages and Italian, whose name a joining
            // word always holds ("Caixa Comarcal del Gironès", "Caixa de Crédito Mútuo do Cávado", "Banc
            // del Pirineu", "Caixa Rural de l'Anoia", "Cassa Rurale del Sebino e Franciacorta"), up to four
            // words after the first joining word ("Caixa de Crédito Agrícola do Baixo Minho").
            "(?:{joined})(?:[ \\t]+%2\\p{Lu}[\\p{L}\\-]+){0,2}[ \\t]+(?:(?:de|di|del|dels|della|"
            "do|da|dos)[ \\t]+|de[ \\t]+l['’])%2\\p{Lu}[\\p{L}\\-]+(?:[ "
            "\\t]+(?:(?:de|di|del|dels|della|do|da|"
            "dos|i|e|y)[ \\t]+)?%2\\p{Lu}[\\p{L}\\-]+(?!:)){0,3}|"
            // The same in capitals, as statements and receipts print them, up to the line's or the
            // field's end ("Entidad: BANCO ARAGONÉS DE CRÉDITO", "BANQUE MUTUELLE DU VAL DE LOIRE ET DU
            // BERRY").
            "(?:{capitals})(?:[ \\t]+\\p{Lu}{2,}){0,2}[ \\t]+(?:%4)[ "
            "\\t]+\\p{Lu}{2,}"
            "(?:[ \\t]+(?:(?:%4|ET|Y|E)[ \\t]+){0,2}"
            "\\p{Lu}{2,}){0,3}(?=[ \\t]*(?:\\r?\\n|$|[,;|]))|"
            "(?:Sparbanken|Sparebanken)[ \\t]+i[ "
            "\\t]+\\p{Lu}[\\p{L}\\-]+|"
            // Albanian joins a bank's word to its own name by the genitive's article, declined as the
            // sentence needs ("Banka e Luginës Ilire", "pranë Bankës së Luginës").
            "Bank(?:a|ës|ën|ave)[ \\t]+(?:e|i|së|të)[ \\t]+\\p{Lu}[\\p{L}\\-]+(?:[ \\t]+\\p{Lu}[\\p{L}\\-]+)?"
            ")(?!(?!%1)[\\p{L}\\p{N}])|"
            // Chinese and Korean join the words after the bank's name to it ("…银行莘庄支行", "…은행에"),
            // and Chinese the words before it: a preposition ends them ("汇至我司在中国建设银行佛山分行").
            "(?:(?<=[\\s：:，、在由向从從与與和给給经經\\p{Hiragana}])|(?<=通过|通過|委托|委託))"
            // Nor a conjunction, a quantity or a verb of dealing ("但一些…银行", but some …; "单位通过…"),
            // nor "and" after another firm's name that a line break cut off ("…商业银行" / "和宁波…银行").
            "(?!和(?<=银行\\s和|銀行\\s和|公司\\s和|会社\\s和))(?:(?!["
            "的了向在从從到给給对對把被与與及或是将將已刚為为由等也都还還就这這该該各每我你您他她它但些]|"
            "通过|通過|委托|委託|[\\p{P}\\p{S}\\p{Z}])\\p{Han}){2,8}(?:银行|銀行)"
            // The banking trade, its people and circles ("宁波银行业", Ningbo's banking; "银行家"), not
            // a bank's business ("招商银行业务").
            "(?![业業](?![务務])|[家界])|"
            // Japanese regional banks write kana inside their names ("お振込先：東北みらい銀行　卸町支店"),
            // or open them with it ("ひばり信濃銀行"), after a field's colon or a blank; not a sentence's
            // opening words ("この地方銀行", this regional bank) nor an honorific ("お").
            "(?<=[\\s：:])\\p{Han}{1,4}\\p{Hiragana}{2,4}銀行|"
            "(?<=[\\s：:])(?!この|その|あの|どの|また|なお|さらに|ただし|および|もし|まず|ぜひ|これ|それ|ご|"
            "お)"
            "\\p{Hiragana}{2,6}\\p{Han}{1,4}銀行|(?<![\\p{L}\\p{N}])\\p{"
            "Hangul}{1,6}은행")
                          .arg(wordlessScript(),
                              // A branch's or an account's word after a bank's name is none of its words.
                              QStringLiteral("(?!(?:%1)(?!\\p{L}))").arg(bankWords("branch-words")),
                              // The Romance words that join a bank's name's parts, an article with them in
                              // the plural too ("Banca Popolare delle Colline", "Banco de los Andes").
                              bankWords("bank-joiners"), bankWords("bank-joiners-in-capitals"),
                              // A cooperative bank's seat is part of its name, its town declined after "in"
                              // ("Bank Kujawski Spółdzielczy w Sępólnie", "we Wrześni"), a town's adjective
                              // after it.
                              QStringLiteral(
                                  "[ \\t]+we?[ \\t]+\\p{Lu}[\\p{L}\\-]+(?:[ \\t]+\\p{Lu}\\p{Ll}*(?:sk|ck|dzk)"
                                  "\\p{Ll}{1,3}(?![\\p{L}\\-]))?"),
                              // A participle is an Arabic bank's adjective too ("بنك الساحل المتحد", united).
                              arabicParticipleAdjective())),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression publicBank(
        ruleAlternatives(bankWordsFile, QStringLiteral("public-banks")),
        QRegularExpression::CaseInsensitiveOption);
    // The pattern runs only around the words for a bank, from a word's start.
    static const QRegularExpression latinKey(ruleAlternatives(bankWordsFile, QStringLiteral("bank-keys")));
    static const QRegularExpression otherKey(
        ruleAlternatives(bankWordsFile, QStringLiteral("bank-keys-other-scripts")));
    constexpr int reach = 80;
    QVector<QPair<int, int>> windows;
    for (const QRegularExpression* key : { &latinKey, &otherKey }) {
        if (key == &otherKey && !scripts.han && !scripts.hangul && !scripts.arabic)
            continue;
        // A text without blanks (Chinese) gives all its windows one start: each is looked for back
        // to the one before only.
        int lastFrom = -1;
        int lastStart = 0;
        auto keys = key->globalMatch(text);
        while (keys.hasNext()) {
            const QRegularExpressionMatch match = keys.next();
            const int from = qMax(0, int(match.capturedStart()) - reach);
            int start = from;
            while (start > 0 && !text.at(start - 1).isSpace()) {
                if (start == lastFrom) {
                    start = lastStart;
                    break;
                }
                --start;
            }
            lastFrom = from;
            lastStart = start;
            windows.append({ start, qMin(int(text.size()), int(match.capturedEnd()) + reach) });
        }
    }
    std::sort(windows.begin(), windows.end());
    QStringList found;
    for (int i = 0; i < windows.size(); ++i) {
        const int start = windows.at(i).first;
        int end = windows.at(i).second;
        while (i + 1 < windows.size() && windows.at(i + 1).first <= end)
            end = qMax(end, windows.at(++i).second);
        // "a Swiss Bank", "eine Private Bank": a kind of bank, not one bank's name. "a" and "an" are
        // English's articles only: Romance languages pay "a Deutsche Bank", German "an" it.
        static const QSet<QString> indefinite = ruleWordSet(QStringLiteral("banks-named.indefinite"));
        static const QSet<QString> englishIndefinite
            = ruleWordSet(QStringLiteral("banks-named.english-indefinite"));
        // Chinese and Japanese break their lines anywhere, inside a Latin name too ("Tiszántúli
        // Kereskedelmi\nBank"); the window keeps the text's positions.
        QString window = text.mid(start, end - start);
        if (scripts.han)
            window.replace(QLatin1Char('\n'), QLatin1Char(' '));
        for (int from = 0; from < window.size();) {
            int base = 0;
            const QRegularExpressionMatch match = nextMatchInPieces(bank, window, from, base);
            if (!match.hasMatch())
                break;
            const int matchStart = base + int(match.capturedStart(0));
            const int matchEnd = base + int(match.capturedEnd(0));
            from = matchEnd;
            // A statement's or the minutes' label before a bank's name ("Kontostand Sparkasse
            // Weinheim"), or a card payment's kind ("EFTPOS Commonwealth Bank"): the name is read again
            // from the word after it.
            const int labelEnd = matchStart + int(match.captured(0).indexOf(QLatin1Char(' ')));
            const QString label = window.mid(matchStart, labelEnd - matchStart);
            if (labelEnd > matchStart
                && (accountLabels().contains(label) || paymentKinds().contains(label))) {
                from = labelEnd + 1;
                continue;
            }
            // The articles are short words: a longer one, or a run of ideographs, is not read back
            // to its start.
            constexpr int longestArticle = 5; // "einem"
            int wordEnd = start + matchStart - 1;
            while (wordEnd >= 0 && text.at(wordEnd).isSpace())
                --wordEnd;
            int wordStart = wordEnd;
            while (wordStart >= 0 && wordEnd - wordStart <= longestArticle && !text.at(wordStart).isSpace())
                --wordStart;
            const QString before = wordEnd - wordStart <= longestArticle
                ? text.mid(wordStart + 1, wordEnd - wordStart).toLower()
                : QString();
            // A word between an Arabic bank's name and an adjective that names no town is the sentence's:
            // the name ends before it.
            const QString town = match.captured(QStringLiteral("arabicTown"));
            if (!town.isEmpty() && Gazetteer::installed().placeNamed(town).isEmpty()) {
                found.append(window
                                 .mid(matchStart,
                                     base + match.capturedStart(QStringLiteral("arabicTown")) - matchStart)
                                 .simplified());
                continue;
            }
            // An English sentence may break its line inside a bank's name ("… the switch from
            // Northumbria" / "Commercial Bank to …").
            const QStringList startAbove = language == QLatin1String("eng")
                ? nameStartInSentenceOnLineBefore(text, start + matchStart)
                : QStringList();
            // The word for a bank names a day off or a street with the word after it ("the Spring Bank
            // Holiday", "12 Spring Bank Road"): no bank.
            static const QRegularExpression holidayOrStreet(
                QStringLiteral("^[ \\t]+(?:[Hh]olidays?|Street|Road|Lane|Avenue|Terrace)(?!\\p{L})"),
                QRegularExpression::UseUnicodePropertiesOption);
            if (match.captured(0).endsWith(QLatin1String("Bank"))
                && holidayOrStreet.match(text.midRef(start + matchEnd, reach)).hasMatch())
                continue;
            if (!indefinite.contains(before)
                && !(language == QLatin1String("eng") && englishIndefinite.contains(before)))
                found.append((startAbove + QStringList(match.captured(0).simplified())).join(QLatin1Char(' '))
                    + landOnNextLine(text, start + matchStart, start + matchEnd, language)
                    + landAfterBank(text, start + matchStart, start + matchEnd, language));
        }
    }
    // Things called a bank that hold no money ("Power Bank", "Blood Bank"), a side of a river
    // ("West Bank"), and a field's heading ("Bank Name", "Bank Details"): no firm.
    static const QSet<QString> noBank = ruleWordSet(QStringLiteral("banks-named.no-bank"));
    // A field's label after the bank's name ("Sparkasse Bielefeld IBAN DE44 …") is no part of it.
    static const QSet<QString> fieldLabels = ruleWordSet(QStringLiteral("banks-named.field-labels"));
    QStringList names;
    // Chinese and Korean run a sentence's words into the word for a bank ("公司上月刚向银行", the firm
    // applied to a bank last month): a name holds none of the particles, prepositions and adverbs a
    // sentence does, and the kinds of banks name none ("商业银行", "시중은행").
    static const QRegularExpression sentenceWords(
        QStringLiteral("[的了向在从到给对把被与及或是将已刚为由等也都还就这该各每]"));
    static const QSet<QString> kindsOfBanks = ruleWordSet(QStringLiteral("banks-named.kinds-of-banks"));
    static const QRegularExpression han(
        QStringLiteral("\\p{Han}"), QRegularExpression::UseUnicodePropertiesOption);
    // Kinds of banks by their owner, size or reach ("国有大型银行", "全国性银行").
    static const QRegularExpression kindOfChineseBank(
        QStringLiteral("(?:性|类|類|型|级|級|国有|國有|股份制|全国|全國|地方|外资|外資|中资|中資|民营|民營|"
                       "城商|农商|農商|各类|"
                       "各大|其他|其它|境内|境外|国内|國內|国外|國外|海外|当地|當地|本地|主要|多家|大手|都市|"
                       "信託|外国|取引|指定|"
                       "最寄り|近く)(?:银行|銀行)$"));
    // A name the text writes again is judged once: each judgement reads the whole text.
    QSet<QString> judged;
    for (QString name : found) {
        if (judged.contains(name))
            continue;
        judged.insert(name);
        if (kindsOfBanks.contains(name) || kindOfChineseBank.match(name).hasMatch()
            || (han.match(name).hasMatch() && sentenceWords.match(name).hasMatch()))
            continue;
        QStringList words = name.split(QLatin1Char(' '));
        if (fieldLabels.contains(words.last())) {
            // "Bank IBAN": the word for a bank and a label, no name.
            if (words.size() <= 2 || fieldLabels.contains(words.at(words.size() - 2)))
                continue;
            words.removeLast();
            name = words.join(QLatin1Char(' '));
        }
        // The words of a bank's kind, which a text writes in lower case too ("carte de crédit", "notre
        // banque, la Banque Rhodanienne").
        static const QSet<QString> kindOfBank = ruleWordSet(QStringLiteral("banks-named.kind-of-bank"));
        auto noName = [&](const QStringList& words) {
            // A Romance bank's trade after its joining word is capitalised in its name only ("Banque
            // Lyonnaise de Commerce", "… du Code de commerce").
            static const QSet<QString> joiningWords
                = ruleWordSet(QStringLiteral("banks-named.joining-words"));
            // So is a place's that is a given name too ("… du Val de Loire").
            for (int i = 0; i < words.size(); ++i) {
                const QString& word = words.at(i);
                // "… Bank & Trust", "… Bank and Trust Company".
                if (word == QLatin1String("&") || word == QLatin1String("and"))
                    continue;
                const bool afterJoiningWord = joiningWords.contains(word.toLower())
                    || (i > 0 && joiningWords.contains(words.at(i - 1).toLower()));
                if (noBank.contains(word.toLower()) || leadingWords().contains(word)
                    || (!afterJoiningWord
                        && (Gazetteer::isGivenName(word)
                            || (!kindOfBank.contains(word) && !kindOfBank.contains(titleCase(word))
                                && writtenInLowerCase(text, word)))))
                    return true;
            }
            return false;
        };
        // Three words before "Bank" name a bank ("Pacific Coast Commerce Bank") or a field's word and
        // a bank of two ("Beneficiary Harbour Savings Bank").
        constexpr int wordsOfThreeBefore = 4;
        if (words.size() >= wordsOfThreeBefore && noName(words)) {
            words.removeFirst();
            name = words.join(QLatin1Char(' '));
        }
        if (publicBank.match(name).hasMatch() || namesACentralBank(name) || names.contains(name)
            || noName(words))
            continue;
        names.append(name);
    }
    return names;
}

// A CV's lines of work ("2011–2015: Snickare, Snickeri Ekdahl, Malmö", "Depuis 2021 — Directrice
// artistique, Atelier Marchand & Fils, Lyon"): a year or a span of years, the post, the employer,
// and a town last; the field before the town names the employer.
QStringList employersOnCvLines(const QString& text, const QString& type)
{
    if (type != QLatin1String("cv"))
        return {};
    static const QRegularExpression workLine(
        QStringLiteral("^[ \\t]*(?:[\\p{L}\\p{M}]+[ \\t]+)?(?:\\d{1,2}[./])?\\d{4}[ \\t]*(?:[–—\\-/][ "
                       "\\t]*(?:(?:\\d{1,2}[./])?"
                       "\\d{4}|[\\p{L}\\p{M}]+\\.?))?[ \\t]*[:–—\\-|][ \\t]*([^\\n]+)$"),
        QRegularExpression::UseUnicodePropertiesOption);
    // The lines under a CV's heading of schooling name schools the same way ("2008 – 2012 Bachelor
    // Finance & Control, Windesheim, Zwolle"); a heading of work ends them.
    static const QRegularExpression schooling(ruleAlternatives(fieldLabels, QStringLiteral("cv-schooling")));
    static const QRegularExpression work(ruleAlternatives(fieldLabels, QStringLiteral("cv-work")));
    constexpr int maxHeadingWords = 4;
    QStringList names;
    bool underSchooling = false;
    for (const QString& line : text.left(2 * firstPageChars).split(QLatin1Char('\n'))) {
        const QString heading = line.simplified();
        const QString lower = heading.toLower();
        if (!heading.isEmpty() && heading.at(0).isUpper() && heading.count(QLatin1Char(' ')) < maxHeadingWords
            && std::none_of(heading.begin(), heading.end(),
                [](QChar c) { return c.isDigit() || c == QLatin1Char(','); })) {
            if (schooling.match(lower).hasMatch())
                underSchooling = true;
            else if (work.match(lower).hasMatch())
                underSchooling = false;
        }
        const QRegularExpressionMatch match = workLine.match(line);
        if (underSchooling || !match.hasMatch())
            continue;
        const QStringList fields = match.captured(1).split(QLatin1Char(','));
        if (fields.size() < 3
            || Gazetteer::installed().placeNamed(fields.last().trimmed().remove(QLatin1Char('.'))).isEmpty())
            continue;
        // The whole field: a body's noun in lower case ends the name's capitalised start ("Krajský
        // úřad Středočeského kraje").
        const QString field = fields.at(fields.size() - 2).trimmed();
        if (namesNoFirm(field) || namesNoFirmWithoutForm(field))
            continue;
        // A firm's word in lower case inside the field is the name's own ("Stavební firma Vojtěch
        // Kubala"): the whole field names the employer.
        const QStringList words = field.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const bool firmWordInside = words.size() >= 3 && words.first().at(0).isUpper()
            && words.last().at(0).isUpper()
            && std::any_of(words.begin() + 1, words.end() - 1, [](const QString& word) {
                   return word.at(0).isLower() && firmWordsInSentences().contains(word);
               });
        const QString name = firmWordInside ? words.join(QLatin1Char(' ')) : nameInCell(field);
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    return names;
}

// The trades whose word starts a firm's name in each language ("Schreinerei Bauer", "Talleres
// Morales", "Menuiserie Giraud & Fils", "Boekhandel Veenendaal", "Pracownia Kamieniarska Nowak"),
// with the words that end such a trade's noun ("Kaffeerösterei", "Koffiebranderij", "Muziekhandel").
struct TradeWords
{
    QStringList languages;
    QStringList words;
    QStringList endings;
};

// Read from data/trade-words.rules, one section for one or more languages.
const QList<TradeWords>& tradeWords()
{
    static const QList<TradeWords> trades = [] {
        QList<TradeWords> all;
        for (const RuleSection* section : ruleData(tradeWordsFile).named(QStringLiteral("trades"))) {
            all.append({ section->key.split(QLatin1Char(',')), section->values(QStringLiteral("word")),
                section->values(QStringLiteral("ending")) });
        }
        return all;
    }();
    return trades;
}

// The row of data/trade-words.rules whose trade's word starts a name, or whose ending its first
// word has ("trade-words.rules:40 word Schreinerei"), the language's own rows first; empty when
// none does (a firm a sentence calls one).
QString tradeWordRow(const QString& name, const QString& language)
{
    const QString first = name.section(QLatin1Char(' '), 0, 0);
    QVector<const RuleSection*> sections = ruleData(tradeWordsFile).named(QStringLiteral("trades"));
    std::stable_partition(sections.begin(), sections.end(),
        [&](const RuleSection* section) { return section->key.split(QLatin1Char(',')).contains(language); });
    for (const RuleSection* section : qAsConst(sections)) {
        for (const RuleRow& row : section->rows) {
            if (row.kind == QLatin1String("word") ? first.compare(row.value, Qt::CaseInsensitive) == 0
                                                  : first.endsWith(row.value, Qt::CaseInsensitive))
                return QStringLiteral("%1:%2 %3 %4")
                    .arg(tradeWordsFile)
                    .arg(row.line)
                    .arg(row.kind, row.value);
        }
    }
    return QString();
}

// The row of data/bank-words.rules whose bank's word a name found by banksNamed holds.
QString bankWordRow(const QString& name)
{
    const QString row
        = ruleRowMatching(bankWordsFile, QStringLiteral("bank-keys"), name, QStringLiteral("%1"));
    return row.isEmpty() ? ruleRowMatching(
               bankWordsFile, QStringLiteral("bank-keys-other-scripts"), name, QStringLiteral("%1"))
                         : row;
}

// The row of data/trade-words.rules that a name found by namesByTheirTrade ends in.
QString nameEndingTradeRow(const QString& name)
{
    return ruleRowMatching(tradeWordsFile, QStringLiteral("name-ending-trades"), name,
        QStringLiteral("(?<![\\p{L}\\p{N}])(?:%1)$"));
}

// Words that call what follows a firm, in lower case inside a sentence ("bei der Firma Hüls
// Haustechnik", "od firmy Remmers", "l'entreprise Delattre et Fils", "uitzendbureau Flexwerk
// Gouwe", "la botiga Esports Pic Negre"), in any language.
const QSet<QString>& firmWordsInSentences()
{
    static const QSet<QString> words = ruleWordSet(QStringLiteral("firm-words-in-sentences"));
    return words;
}

// How often the text writes a name, on one line or broken over two, both counted.
int timesWrittenOverLines(const QString& text, const QString& name)
{
    QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const int loosely = timesWrittenLoosely(text, words);
    if (loosely >= 0)
        return loosely;
    for (QString& word : words)
        word = QRegularExpression::escape(word);
    const QRegularExpression loose(words.join(QStringLiteral("\\s+")));
    int times = 0;
    for (auto it = loose.globalMatch(text); it.hasNext(); it.next())
        ++times;
    return times;
}

// How often the text writes a name, a line's break standing for a blank in it only where the name is
// never written on one line.
int countOverLines(const QString& text, const QString& name)
{
    const int plain = countIn(text, name);
    return plain > 0 || !name.contains(QLatin1Char(' ')) ? plain : timesWrittenOverLines(text, name);
}

// A trade's or a venue's noun, in any of the languages whose trades start a firm's name ("Bistro",
// "Transportes", "Bakeri").
bool namesAVenue(const QString& word)
{
    static const QSet<QString> nouns = [] {
        QSet<QString> all = ruleSetOf(ruleData(tradeWordsFile).values(QStringLiteral("venue-nouns")));
        for (const TradeWords& trade : tradeWords())
            all.unite(QSet<QString>(trade.words.begin(), trade.words.end()));
        return all;
    }();
    return nouns.contains(word);
}

// Words that join the capitalised words of a firm's name in those languages ("Ferretería El
// Castillo", "Domaine du Grand Chêne", "Delattre et Fils", "Vloerenhuis Van Dam", "Ingenieurbüro
// Lechner + Partner", Dutch's elided article "Bakkerij 't Stoepje").
bool joinsTradeName(const QString& word)
{
    static const QSet<QString> words = ruleWordSet(QStringLiteral("joins-trade-name"));
    return words.contains(word);
}

// The capitalised words of a name at the start of a text's part, with the lower-case words that join
// two of them, up to five; none when more follow, as its end is not known. A town after a joining
// word is the firm's seat ("Molino Pagani di Treviglio"), another trade's word another firm ("della
// Pasticceria Donizetti e del Panificio Rota"), and a legal form or a person's title the end of the
// name ("BOULANGERIE MARCHAND SARL Mme Léa"), as is a person's given name. A word's dot ends the name, kept
// after an abbreviation
// ("Bakkerij Hoogeveen & Zn."). After a trade's word a joining word may start it ("Domaine du Grand
// Chêne").
// The forms of small traders and partnerships that end a trade's name and no other ("Wärmetechnik
// Obermaier e.K.", "Bakkerij De Gouden Korst V.O.F.", "Falegnameria F.lli Pezzotta snc").
const QString tradersForms
    = QStringLiteral("e\\.K\\.|e\\.Kfm\\.|e\\.Kfr\\.|v\\.o\\.f\\.|V\\.O\\.F\\.|snc|SNC");

// Italian writes a sole trader's owner surname first after "di" ("Edil Colore di Fabbri Simone"),
// unlike a village named after a saint or a hill ("di Santa Maria", "di Monte Paolo").
bool ownerBySurnameFirst(const QStringList& words, int from, int end)
{
    static const QSet<QString> placeWords = ruleWordSet(QStringLiteral("owner-by-surname-first.place-words"));
    return end - from == 2 && !placeWords.contains(words.at(from))
        && Gazetteer::isGivenName(words.at(from + 1));
}

template <class IsTrade>
QStringList tradeNameWords(
    const QStringList& words, IsTrade isTrade, bool afterTrade, const QString& language)
{
    // Swedish, Norwegian and Danish "i" says "in": a place follows, not a partner ("Restaurang Sjöboden i
    // Flottsund"); Italian "di" before one or two words that end the sentence's part names a village as
    // the seat as often as a town ("Pasticceria Monti di Brunate, per il rinfresco"), not a person
    // ("Bar Da Nane di Giovanni Pizzolato").
    static const QSet<QString> nordic = ruleWordSet(QStringLiteral("trade-name-words.nordic"));
    static const QSet<QString> soleTradersByOwner
        = ruleWordSet(QStringLiteral("trade-name-words.sole-traders-by-owner"));
    constexpr int maxWords = 5;
    static const QSet<QString> titles = ruleWordSet(QStringLiteral("trade-name-words.titles"));
    // A joining word elided before a name's capital is one word with it ("Le Fournil d'Anaïs").
    static const QRegularExpression elided(
        QStringLiteral("^(?:%1)['’](?=\\p{Lu})")
            .arg(ruleAlternatives(nameWordsFile, QStringLiteral("elided-joiners"))),
        QRegularExpression::UseUnicodePropertiesOption);
    const auto capitalised = [](const QString& word) {
        return word.at(0).isUpper() || word == QLatin1String("&") || elided.match(word).hasMatch();
    };
    QStringList name;
    for (int i = 0; i < words.size(); ++i) {
        QString word = words.at(i);
        const bool dot = word.endsWith(QLatin1Char('.'));
        if (dot && !nameAbbreviations().contains(word))
            word.chop(1);
        static const QRegularExpression formStart(QStringLiteral("^(?:") + legalForms() + QLatin1Char('|')
            + tradersForms + QStringLiteral(")(?:[ ,]|$)"));
        if (formStart.match(QStringList(words.mid(i)).join(QLatin1Char(' '))).hasMatch())
            break;
        // A son or sons after the ampersand close the family's name in lower case, as Czech, Slovak
        // and the Nordic languages write them ("Stavby Pokorný & syn", "Malermester Holm & søn").
        static const QSet<QString> sons = ruleWordSet(QStringLiteral("trade-name-words.sons"));
        if (!name.isEmpty() && words.at(i) == QLatin1String("&") && i + 1 < words.size()
            && sons.contains(words.at(i + 1))) {
            name << words.at(i) << words.at(i + 1);
            break;
        }
        if (!word.isEmpty() && capitalised(word)) {
            // The owner's name after the shop's ("Kwiaciarnia Leśna Krystyna Dudziak"), but not a
            // sovereign's after the title the venue is named by ("Hotel Duchessa Maria Luigia").
            static const QSet<QString> sovereigns
                = ruleWordSet(QStringLiteral("trade-name-words.sovereigns"));
            // A preposition joined to its article names a place or a thing after it, never a person
            // ("Immobilière du Val Mosan").
            static const QSet<QString> withArticle
                = ruleWordSet(QStringLiteral("trade-name-words.with-article"));
            const bool owner = !name.isEmpty() && i + 1 < words.size() && words.at(i + 1).at(0).isUpper()
                && Gazetteer::isGivenName(word) && !sovereigns.contains(name.last())
                && !withArticle.contains(name.last());
            const QRegularExpressionMatch joined = elided.match(word);
            if (joined.hasMatch()
                && (name.isEmpty()
                    || !Gazetteer::installed().placeNamed(word.mid(joined.capturedLength())).isEmpty()))
                break;
            // Polish, Czech and Slovak sole traders' names hold the owner's given name and surname
            // ("Usługi Remontowe Jan Kozieł", "Tesárstvo Ondrej Hrnčiar"): the name ends after them.
            if (owner && soleTradersByOwner.contains(language) && name.size() + 2 <= maxWords
                && !hasLegalForm(words.at(i + 1)) && !isTrade(words.at(i + 1))) {
                name << word << words.at(i + 1);
                break;
            }
            // A letterhead may write the trade after the name, the part's last word ("ATELIER
            // LAMBERT MENUISERIE", "Albergo Miralago Ristorante"); inside a part it starts another name.
            if (isTrade(word) && afterTrade && !name.isEmpty() && i + 1 == words.size()
                && name.size() < maxWords) {
                name.append(word);
                break;
            }
            if (hasLegalForm(word) || titles.contains(word) || isTrade(word) || owner)
                break;
            if (name.size() == maxWords)
                return {};
            // Italian farms and wineries end in their form written short ("Cantina Virgiliana Soc. Agr.").
            if (words.at(i) == QLatin1String("Soc.") && !name.isEmpty() && i + 1 < words.size()
                && (words.at(i + 1) == QLatin1String("Agr.")
                    || words.at(i + 1) == QLatin1String("Agricola"))) {
                name << words.at(i) << words.at(i + 1);
                break;
            }
            name.append(word);
            // Brothers open the family's name ("Schildersbedrijf Gebr. Van Essen").
            static const QSet<QString> brothers = ruleWordSet(QStringLiteral("trade-name-words.brothers"));
            if (dot && !(brothers.contains(word) && i + 1 < words.size() && words.at(i + 1).at(0).isUpper()))
                break;
            continue;
        }
        int next = i;
        while (next < words.size() && joinsTradeName(words.at(next)))
            ++next;
        if ((name.isEmpty() && !afterTrade) || next == i || next >= words.size()
            || !capitalised(words.at(next)) || isTrade(words.at(next)))
            break;
        int runEnd = next;
        // The town may end the sentence ("les Autocars Brochard-Guérin de Rezé. Le départ").
        while (runEnd < words.size() && words.at(runEnd).at(0).isUpper()
            && !(runEnd > next && words.at(runEnd - 1).endsWith(QLatin1Char('.'))))
            ++runEnd;
        QString seat = words.mid(next, runEnd - next).join(QLatin1Char(' '));
        if (seat.endsWith(QLatin1Char('.')))
            seat.chop(1);
        if (!Gazetteer::installed().placeNamed(seat).isEmpty())
            break;
        const QString& joiner = words.at(next - 1);
        if (!name.isEmpty() && next == i + 1
            && ((joiner == QLatin1String("i") && nordic.contains(language))
                || (joiner == QLatin1String("di") && language == QLatin1String("ita") && runEnd - next <= 2
                    && !Gazetteer::isGivenName(words.at(next)) && !ownerBySurnameFirst(words, next, runEnd))))
            break;
        name += words.mid(i, next - i);
        i = next - 1;
    }
    // A name cut after its joining word ends before it, a capitals' one too ("STUDIO TECNICO BERTI E").
    const auto joinsInAnyCase = [](const QString& word) {
        return joinsTradeName(word) || (word == word.toUpper() && joinsTradeName(word.toLower()));
    };
    while (!name.isEmpty() && (joinsInAnyCase(name.last()) || name.last() == QLatin1String("&")))
        name.removeLast();
    return name;
}

// Czech, Slovak, Polish and the South Slavic languages capitalise only a name's first word
// ("společnost Vodovody a kanalizace Brno-venkov, a.s.", "firmy Železniční opravny Mikulov s.r.o.",
// "tvrtke Građevinski obrt Bilić"): after a sentence's firm's word, the lower-case words that go on
// after its capitalised ones belong to the name where its legal form closes them, or where the name
// opens with an adjective, which names nothing alone. The words to add after the name (empty when
// it ends where it is) and where they end; none when the name is cut and its end not known.
std::optional<QPair<QString, int>> nameRunningOnInLowerCase(
    const QString& text, int nameEnd, const QStringList& nameWords, const QString& language)
{
    static const QSet<QString> lowerCaseNames
        = ruleWordSet(QStringLiteral("name-running-on-in-lower-case.lower-case-names"));
    static const QRegularExpression lowerCaseWord(
        QStringLiteral("^[ \\t]+\\p{Ll}"), QRegularExpression::UseUnicodePropertiesOption);
    if (!lowerCaseNames.contains(language) || !lowerCaseWord.match(text.midRef(nameEnd, 4)).hasMatch())
        return QPair<QString, int> {};
    // Up to four words to the form; a preposition ends the name before it ("firma Transpol z Krakowa").
    static const QRegularExpression toForm(
        QStringLiteral("^((?:[ \\t]+(?!(?:%1)(?![\\p{L}\\-]))[\\p{L}][\\p{L}\\-]*){1,4}),?[ \\t]+(?:")
                .arg(ruleAlternatives(nameWordsFile, QStringLiteral("words-before-forms")))
            + legalForms() + QStringLiteral(")(?=[\\s,;)\\]]|$)"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch form = toForm.match(text.midRef(nameEnd, 120));
    if (form.hasMatch())
        return QPair<QString, int> { form.captured(0), nameEnd + int(form.capturedLength()) };
    // A lone adjective of the South Slavic, Czech or Slovak kind takes its noun and the owner's or
    // the place's capitalised words after it.
    static const QRegularExpression adjective(
        QStringLiteral("(?:%1)$").arg(ruleAlternatives(nameWordsFile, QStringLiteral("adjective-endings"))));
    if (nameWords.size() != 1 || language == QLatin1String("pol")
        || !adjective.match(nameWords.first()).hasMatch())
        return QPair<QString, int> {};
    static const QRegularExpression nounAndName(
        QStringLiteral("^[ \\t]+\\p{Ll}[\\p{L}\\-]*(?:[ \\t]+\\p{Lu}[\\p{L}\\-]*){1,2}(?=[ "
                       "\\t]+\\p{Ll}|[,;.:)]|[ \\t]*$)"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption);
    const QRegularExpressionMatch noun = nounAndName.match(text.midRef(nameEnd, 80));
    if (!noun.hasMatch())
        return std::nullopt;
    return QPair<QString, int> { noun.captured(0), nameEnd + int(noun.capturedLength()) };
}

// A table's column may cut a name at its width after a joining word, in capitals too ("STUDIO TECNICO
// BERTI E" / "ASSOCIATI" under it, "TALLERES RUIZ Y" / "HIJOS"): where the row's other columns hold no
// words and the next line, indented, starts with a capital, the name goes on there, in the part's
// words. The part's end in rest, or -1 where rest now holds the whole part.
int runOnInNextRow(const QString& text, int from, int end, QString& rest)
{
    const QString lastWord = rest.left(end).simplified().section(QLatin1Char(' '), -1);
    if (!joinsTradeName(lastWord.toLower()) || lastWord == QLatin1String("&")
        || lastWord == QLatin1String("+"))
        return end;
    const int lineEnd = int(nextLineBreak(text, from + end));
    if (lineEnd < 0 || lineEnd - (from + end) > 80)
        return end;
    for (int i = from + end; i < lineEnd; ++i) {
        if (text.at(i).isLetter())
            return end;
    }
    // The next row holds the rest in the column, indented, and nothing before it.
    static const QRegularExpression indentedRest(
        QStringLiteral("^[ \\t]{2,}(\\p{Lu}[^\\n\\t,;:()|<>\"«»“”/*?!–—]{0,40}?)(?=[ "
                       "\\t]*(?:[\\n\\t,;:()|<>\"«»“”/*?!–—]| {3}|$))"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch next = indentedRest.match(text.midRef(lineEnd + 1, 60));
    if (!next.hasMatch())
        return end;
    rest = rest.left(end) + QLatin1Char(' ') + next.captured(1);
    return -1;
}

// Whether a line is a statement's or a card export's row: a date first ("18.11.", "2026-10-25", "09 Oct",
// "Oct 01"), an amount after it.
bool isStatementRow(const QString& text, int lineStart)
{
    static const QRegularExpression row(
        QStringLiteral(
            "^[ \\t]*(?:\\d{1,2}[./-]\\d{1,2}|\\d{4}-\\d{2}-\\d{2}|\\d{1,2}[ \\t]+\\p{Lu}\\p{Ll}{2}|"
            "\\p{Lu}\\p{Ll}{2}[ \\t]+\\d{1,2})\\b[^\\n]*\\d[.,]\\d{2}\\b"),
        QRegularExpression::UseUnicodePropertiesOption);
    constexpr int longestRow = 200;
    return row.match(text.midRef(lineStart, longestRow)).hasMatch();
}

// The first words of each statement row's field after its dates ("02.09  Dankortkøb Købmand Hansen",
// "24.05.24  24.05.24  ПОКУПКА ПОС Аптека „Здраве 21“"), up to the field's end at a wide gap. The
// names of one statement ask it in turn: the last text's answer is kept.
const QVector<QStringList>& statementFieldOpenings(const QString& text)
{
    thread_local std::optional<QString> lastText;
    thread_local QVector<QStringList> openings;
    // The same text comes back for every name on it: its shared data tells so without comparing it.
    const bool sameText
        = lastText && lastText->constData() == text.constData() && lastText->size() == text.size();
    if (!sameText && (!lastText || *lastText != text)) {
        static const QRegularExpression dates(
            QStringLiteral("^[ \\t]*(?:(?:\\d{1,2}[./-]\\d{1,2}(?:[./-]\\d{2,4})?|\\d{4}-\\d{2}-\\d{2}|"
                           "\\d{1,2}[ \\t]+\\p{Lu}\\p{Ll}{2}\\.?|\\p{Lu}\\p{Ll}{2}[ \\t]+\\d{1,2})[ \\t]+)+"),
            QRegularExpression::UseUnicodePropertiesOption);
        static const QRegularExpression fieldEnd(QStringLiteral(" {2,}|\\t"));
        constexpr int wordsKept = 3;
        lastText = text;
        openings.clear();
        for (int lineStart = 0; lineStart < text.size();) {
            int lineEnd = int(nextLineBreak(text, lineStart));
            if (lineEnd < 0)
                lineEnd = int(text.size());
            if (isStatementRow(text, lineStart)) {
                const QString line = text.mid(lineStart, lineEnd - lineStart);
                const QString field = line.mid(dates.match(line).capturedLength()).section(fieldEnd, 0, 0);
                openings << field.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, wordsKept);
            }
            lineStart = lineEnd + 1;
        }
    }
    return openings;
}

// Whether the first count words of a name on a statement's row open the fields of at least two rows
// of other payees too: a payment's kind in whatever language ("Dankortkøb", "ПОКУПКА ПОС"), no word
// of the payee's. A trade's word may head several payees ("Café …").
bool opensOtherStatementRows(const QString& text, const QStringList& name, int count)
{
    const QStringList words = name.mid(0, count);
    if (namesAVenue(words.last()) || namesAVenue(titleCase(words.last())))
        return false;
    int others = 0;
    for (const QStringList& opening : statementFieldOpenings(text)) {
        if (opening.size() > count && opening.mid(0, count) == words
            && opening != name.mid(0, int(opening.size())))
            ++others;
    }
    constexpr int fewestOthers = 2;
    return others >= fewestOthers;
}

// A statement's row writes the town where the card paid after the payee, in capitals as the rest
// ("BÄCKEREI TÖNSMEYER WARENDORF", "PHARMACIE DU CENTRE OTTIGNIES"): no word of the name. A hotel's
// name may hold its town ("HOTEL DUE TORRI VERONA"), and a joining word needs the word after it.
bool endsInPayeesTown(const QString& trade, const QStringList& nameWords)
{
    static const QSet<QString> lodgings = ruleWordSet(QStringLiteral("ends-in-payees-town.lodgings"));
    if (nameWords.size() < 2 || lodgings.contains(trade) || !isAcronym(nameWords.last())
        || joinsTradeName(nameWords.at(nameWords.size() - 2).toLower()))
        return false;
    const QString town = titleCase(nameWords.last());
    return town.size() > 2 && !Gazetteer::installed().placeNamed(town).isEmpty();
}

// Polish, Czech and Slovak sole traders write the owner's given name and surname after the firm's
// quoted name ("Pracownia Mebli „Dąbek” Tomasz Dąbek"), up to the line's end or a column's gap: the
// words to add, with the blank before them; none where no owner follows. Many given names are no
// word the gazetteer knows: two words that name no place are the owner's.
QString ownerAfterQuotedName(const QString& text, int quoteEnd, const QString& language)
{
    static const QSet<QString> soleTradersByOwner
        = ruleWordSet(QStringLiteral("owner-after-quoted-name.sole-traders-by-owner"));
    if (!soleTradersByOwner.contains(language))
        return QString();
    static const QRegularExpression owner(
        QStringLiteral("^ (\\p{Lu}\\p{Ll}+) (\\p{Lu}\\p{Ll}+(?:-\\p{Lu}\\p{Ll}+)?)(?=[ "
                       "\\t]*(?:[\\r\\n,;]|$)| {3,}|\\t)"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = owner.match(text.midRef(quoteEnd, 60));
    // Where the two words name a place, they say where the shop is ("Hotel „Pod Lipą” Nowa Huta").
    const Gazetteer& places = Gazetteer::installed();
    if (!match.hasMatch() || !places.placeNamed(match.captured(0).trimmed()).isEmpty()
        || !places.placeNamed(match.captured(1)).isEmpty() || !places.placeNamed(match.captured(2)).isEmpty())
        return QString();
    return match.captured(0);
}

// The firm's quoted name and its owner on the row below, in the column of the trade's words that end
// their line ("Firma Remontowo-Budowlana" / "„DOMEX” Jan Nowak", in an address's column): the words
// to add, with the blank before them; none where the column's next row holds no quoted name.
QString quotedNameBelow(
    const QString& text, int start, int lineStart, const QString& lastWord, const QString& language)
{
    const int lineEnd = int(nextLineBreak(text, start));
    if (lineEnd < 0 || !text.midRef(start, lineEnd - start).trimmed().endsWith(lastWord))
        return QString();
    int nextEnd = int(nextLineBreak(text, lineEnd + 1));
    if (nextEnd < 0)
        nextEnd = int(text.size());
    const int column = start - lineStart;
    const int below = lineEnd + 1 + column;
    if (below >= nextEnd || (column > 0 && !text.at(below - 1).isSpace()))
        return QString();
    static const QRegularExpression quoted(QStringLiteral("^[„\"«“]\\p{Lu}[^„\"«»“”\\n]{0,60}[”\"»“]"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch name = quoted.match(text.midRef(below, nextEnd - below));
    if (!name.hasMatch())
        return QString();
    return QLatin1Char(' ') + name.captured(0)
        + ownerAfterQuotedName(text, below + int(name.capturedLength()), language);
}

// Firms named by their trade's word before their own name, as a text in these languages writes them
// on a letterhead, in an address, in a field and in sentences ("Schreinerei Bauer", "Elektro
// Wagner", "Talleres Morales", "della Pasticceria Donizetti", "MENUISERIE GIRAUD & FILS"), and the
// names a sentence calls a firm ("die Firma Hüls Haustechnik", "l'entreprise Delattre et Fils").
QStringList firmsByTradeWord(const QString& text, const QString& language)
{
    struct LanguageTrades
    {
        QSet<quint64> keys; // the hashes of the words looked for, in lower case
        QSet<QString> trades;
        QStringList endings;
    };
    // A word's hash in lower case, without a copy of it: most words of a text are none of these.
    const auto foldedHash = [](QStringView word) {
        quint64 hash = 1469598103934665603ULL;
        for (const QChar c : word) {
            const ushort u = c.unicode();
            const ushort folded
                = u < 0x80 ? (u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u) : c.toLower().unicode();
            hash = (hash ^ folded) * 1099511628211ULL;
        }
        return hash;
    };
    // Built once, read only after: the engine tags documents on several threads.
    static const QHash<QString, LanguageTrades> byLanguage = [&] {
        QHash<QString, LanguageTrades> languages;
        for (const TradeWords& trade : tradeWords()) {
            LanguageTrades own { {}, QSet<QString>(trade.words.begin(), trade.words.end()), trade.endings };
            for (const QString& word : firmWordsInSentences())
                own.keys.insert(foldedHash(word));
            for (const QString& word : trade.words)
                own.keys.insert(foldedHash(word));
            for (const QString& code : trade.languages)
                languages.insert(code, own);
        }
        return languages;
    }();
    static const LanguageTrades anyLanguage = [&] {
        LanguageTrades any;
        for (const QString& word : firmWordsInSentences())
            any.keys.insert(foldedHash(word));
        return any;
    }();
    const auto own = byLanguage.constFind(language);
    const bool ownTrades = own != byLanguage.constEnd();
    const LanguageTrades& trading = ownTrades ? *own : anyLanguage;
    const QSet<QString>& trades = trading.trades;
    const QStringList& endings = trading.endings;
    // A column of a form ends at its gap ("Drukarnia Odrzańska      Kawiarnia Pod Zegarem"), a name at
    // a hotel's stars ("Hotel Pod Zegarem***").
    // Catalan's middle dot inside a word ("Marcel·lí", "Instal·lacions") ends none.
    static const QRegularExpression partEnd(
        QStringLiteral("[\\n\\t,;:()|<>\"«»“”/*?!]|(?<![lL])·|·(?![lL])| {3}"));
    // Nouns of a shop's page's headings ("Bäckerei Öffnungszeiten", "Schreinerei Leistungen").
    static const QRegularExpression headingNoun(
        QStringLiteral("(?:%1)$").arg(ruleAlternatives(nameWordsFile, QStringLiteral("shop-heading-nouns"))));
    static const QSet<QString> joiners = ruleWordSet(QStringLiteral("firms-by-trade-word.joiners"));
    const auto blank
        = [&](int i) { return text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t'); };
    // The words of the text, each looked up by its hash; a name's capitalised word (or a joining
    // word before one) follows after blanks, or on the next line.
    struct Candidate
    {
        int start;
        int wordEnd;
        int end; // after the blanks that follow the word
        bool newLine;
    };
    QVector<Candidate> candidates;
    for (int i = 0; i < text.size();) {
        if (!text.at(i).isLetter()) {
            ++i;
            continue;
        }
        int j = i;
        while (j < text.size() && text.at(j).isLetter())
            ++j;
        // The words looked for are three letters long or more ("Bar"), and the endings' words longer.
        constexpr int minWord = 3;
        constexpr int maxWord = 24;
        if (j - i < minWord || j - i > maxWord) {
            i = j;
            continue;
        }
        const QStringView view(text.constData() + i, j - i);
        const bool wordStart = i == 0 || !(text.at(i - 1).isNumber() || text.at(i - 1) == QLatin1Char('-'));
        const int from = i;
        i = j;
        if (!wordStart || j >= text.size()
            || !(trading.keys.contains(foldedHash(view))
                || std::any_of(endings.begin(), endings.end(), [&](const QString& ending) {
                       return view.size() >= ending.size() + 2 && view.endsWith(ending, Qt::CaseInsensitive);
                   })))
            continue;
        int k = j;
        while (k < text.size() && blank(k))
            ++k;
        const bool newLine = k < text.size() && text.at(k) == QLatin1Char('\n');
        if (newLine) {
            ++k;
            while (k < text.size() && blank(k))
                ++k;
        }
        if (k == j || k >= text.size())
            continue;
        bool nameFollows = text.at(k).isUpper()
            || (ownTrades && (text.at(k) == QLatin1Char('&') || QStringLiteral("„«“").contains(text.at(k))));
        if (!nameFollows && ownTrades) {
            int w = k;
            // Dutch elides its article ("Bakkerij 't Stoepje").
            if (w + 1 < text.size() && QStringLiteral("'’").contains(text.at(w)))
                ++w;
            while (w < text.size() && text.at(w).isLetter())
                ++w;
            int next = w;
            while (next < text.size() && blank(next))
                ++next;
            nameFollows = next > w && next < text.size() && text.at(next).isUpper()
                && joiners.contains(text.mid(k, w - k));
        }
        if (nameFollows)
            candidates.append({ from, j, k, newLine });
    }
    QStringList names;
    QHash<QString, QString> wholeOfShortName; // a sentence's name after its trade's word, the whole
    for (const Candidate& candidate : candidates) {
        const QString word = text.mid(candidate.start, candidate.wordEnd - candidate.start);
        const QString titled = word.at(0) + word.mid(1).toLower();
        const bool calledAFirm = firmWordsInSentences().contains(word);
        // The trade's word starts the name in title case or in capitals; in lower case it calls
        // the name after it a firm ("la pasticceria Donizetti").
        const bool tradeFirst = ownTrades && !calledAFirm && word.at(0).isUpper()
            && (word.mid(1) == word.mid(1).toLower() || word == word.toUpper())
            && (trades.contains(titled) || trades.contains(word)
                || std::any_of(endings.begin(), endings.end(),
                    [&](const QString& ending) { return word.endsWith(ending, Qt::CaseInsensitive); }));
        // Finnish and Estonian end the words after a trade's in a sentence in a case, a place's as
        // often as a firm's ("kahvila Tampereella", the café in Tampere): a trade's word starts a name.
        static const QSet<QString> namesInCases
            = ruleWordSet(QStringLiteral("firms-by-trade-word.names-in-cases"));
        const bool tradeInSentence = ownTrades && word == word.toLower() && !namesInCases.contains(language)
            && (trades.contains(word.at(0).toUpper() + word.mid(1))
                || std::any_of(endings.begin(), endings.end(),
                    [&](const QString& ending) { return word.endsWith(ending); }));
        // Words that end a trade's noun but name none ("Kamer van Koophandel"), and one that names a
        // study as often as an office in lower case ("uno studio Istat").
        static const QSet<QString> noTrade = ruleWordSet(QStringLiteral("firms-by-trade-word.no-trade"));
        if ((!tradeFirst && !calledAFirm && !tradeInSentence)
            || (!calledAFirm && noTrade.contains(word.toLower())
                && (word.at(0).isLower() || word.toLower() == QLatin1String("koophandel"))))
            continue;
        const int start = candidate.start;
        // A name on the next line goes on a sentence, not a heading or a list's line ("con Transportes"
        // / "Jalón Express"): a lower-case word stands before the trade's on its line, and not the
        // preposition of a title's phrase ("Analista de Planejamento de Transportes" / "Matrícula 20").
        const int lineStart = int(lastLineBreak(text, qMax(0, start - 1))) + 1;
        if (candidate.newLine) {
            const QString before = lastWordBetween(text, lineStart, start);
            // Dutch "de" and German "das" are articles.
            static const QSet<QString> romance = ruleWordSet(QStringLiteral("firms-by-trade-word.romance"));
            const bool ofATitle = language == QLatin1String("nld") ? before == QLatin1String("van")
                : language == QLatin1String("deu")                 ? before == QLatin1String("für")
                                                                   : romance.contains(before);
            // A street and its number there are the address's next line ("Horeca- en recreatiegroothandel"
            // / "Celsiusweg 31, 8912 AM Leeuwarden").
            static const QRegularExpression street(
                QStringLiteral("^(?:\\p{Lu}[\\p{L}\\-']*[ \\t]+){1,3}\\d{1,5}\\p{L}?(?=,|[ \\t]*(?:\\n|$))"),
                QRegularExpression::UseUnicodePropertiesOption);
            if (before.isEmpty() || !before.at(0).isLower() || ofATitle
                || street.match(text.midRef(candidate.end, 80)).hasMatch())
                continue;
        }
        // A form's field of a department or a cost centre names a part of a firm ("Avdeling:
        // Restaurant Bryggen 14").
        static const QRegularExpression departmentLabel(
            QStringLiteral("(?:%1)[ \\t]*[:\\t][ \\t]*$")
                .arg(ruleAlternatives(fieldLabels, QStringLiteral("department-labels"))),
            QRegularExpression::CaseInsensitiveOption);
        // The label ends the line's part before the word: read from a little before its blanks and colon
        // on, not from the line's start, which on a text of one long line is the whole text at every word.
        int labelFrom = start;
        while (labelFrom > lineStart && QStringView(u" \t:").contains(text.at(labelFrom - 1)))
            --labelFrom;
        labelFrom = qMax(lineStart, labelFrom - 20);
        if (labelFrom > lineStart && text.at(labelFrom).isLowSurrogate())
            --labelFrom;
        if (departmentLabel.match(text.midRef(labelFrom, start - labelFrom)).hasMatch())
            continue;
        // A capitalised word before the trade's on its line makes it a longer name's middle
        // ("Bayerische Brauerei Wagner"), unless a sentence's first word or an article stands there.
        QString formBefore;
        if (tradeFirst) {
            int i = lastNonBlank(text, start - 1);
            static const QSet<QString> articles = ruleWordSet(QStringLiteral("firms-by-trade-word.articles"));
            // After a comma or a stop the trade's word starts a field ("Cameriera, Albergo Bellavista").
            const QString before
                = i >= 0 && i < start - 1 && text.at(i).isLetter() ? wordAround(text, i, -1) : QString();
            // French writes a small firm's form before its name, in a table's field too ("69100,SARL
            // Menuiserie Garnier").
            static const QRegularExpression fieldSeparator(QStringLiteral("[,;|]"));
            static const QSet<QString> formsBeforeName
                = ruleWordSet(QStringLiteral("firms-by-trade-word.forms-before-name"));
            const QString field = before.section(fieldSeparator, -1);
            // A body's capitalised noun and a preposition before the trade's word make it a longer
            // name's middle too ("Consorcio de Transportes de Galicia").
            static const QSet<QString> prepositions
                = ruleWordSet(QStringLiteral("firms-by-trade-word.prepositions"));
            const int nounEnd = lastNonBlank(text, i - int(before.size()));
            const bool ofABody
                = prepositions.contains(before) && nounEnd >= 0 && text.at(nounEnd).isLetter() && [&] {
                      const QString noun = wordAround(text, nounEnd, -1);
                      return noun.at(0).isUpper() && !leadingWords().contains(noun);
                  }();
            if (ofABody)
                continue;
            if (formsBeforeName.contains(field) && language == QLatin1String("fra"))
                formBefore = field;
            else if (!before.isEmpty() && before.at(0).isUpper() && !leadingWords().contains(before)
                && !articles.contains(before) && !before.endsWith(QLatin1Char('.')))
                continue;
        }
        // A sentence's firm's word takes its name after a blank: after a column's gap the next
        // column's word follows ("Firma y sello de la empresa          Recibí").
        if (!tradeFirst && !candidate.newLine) {
            const QStringRef gap = text.midRef(candidate.wordEnd, candidate.end - candidate.wordEnd);
            if (gap.contains(QLatin1Char('\t')) || gap.size() >= 3)
                continue;
        }
        QString rest = text.mid(candidate.end, 80);
        int end = int(rest.indexOf(partEnd));
        // A sentence's line may break after a joining word inside the name ("pela Papelaria Industrial
        // do" / "Douro"): the name runs on at the next line's start.
        if (end > 0 && rest.at(end) == QLatin1Char('\n')) {
            const QString lastWord = rest.left(end).simplified().section(QLatin1Char(' '), -1);
            const QString next = rest.mid(end + 1).trimmed();
            if (joinsTradeName(lastWord) && lastWord != QLatin1String("&") && lastWord != QLatin1String("+")
                && !next.isEmpty() && next.at(0).isUpper()) {
                const int lineEnd = int(rest.indexOf(partEnd, end + 1));
                rest[end] = QLatin1Char(' ');
                end = lineEnd;
            }
        }
        // So may it inside a bracket the name opens, which closes on the next line ("(Studio Rota" /
        // "Architettura);").
        if (end > 0 && rest.at(end) == QLatin1Char('\n') && start > 0
            && text.at(start - 1) == QLatin1Char('(') && !rest.left(end).contains(QLatin1Char(')'))) {
            const QString next = rest.mid(end + 1).trimmed();
            const int close = int(next.indexOf(QLatin1Char(')')));
            if (!next.isEmpty() && next.at(0).isUpper() && close > 0
                && !next.left(close).contains(QLatin1Char('\n'))) {
                rest[end] = QLatin1Char(' ');
                end = int(rest.indexOf(partEnd, end + 1));
            }
        }
        if (end > 0 && rest.at(end) == QLatin1Char(' '))
            end = runOnInNextRow(text, candidate.end, end, rest);
        // A line that ends in a stop ends its sentence there.
        const bool lineEnds = end >= 0 && rest.at(end) == QLatin1Char('\n')
            && !rest.left(end).trimmed().endsWith(QLatin1Char('.'));
        const int nextLine = candidate.end + end + 1;
        if (end >= 0)
            rest.truncate(end);
        const auto isTrade = [&](const QString& next) {
            const QString titledNext = next.at(0) + next.mid(1).toLower();
            return ownTrades && (trades.contains(titledNext) || firmWordsInSentences().contains(next));
        };
        QStringList restWords = rest.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A venue's own name may open with its article, and take a trade's word after it ("Restaurant
        // El Celler del Mercadal", "Boulangerie Le Fournil d'Anaïs", "Gasthof Zum Goldenen Lamm"); two
        // trades' words name one venue ("Bar Restaurant La Plaça").
        static const QSet<QString> nameArticles
            = ruleWordSet(QStringLiteral("firms-by-trade-word.name-articles"));
        QString article;
        if (tradeFirst && restWords.size() >= 2 && nameArticles.contains(restWords.first())
            && restWords.at(1).at(0).isUpper())
            article = restWords.takeFirst();
        const bool secondTrade = tradeFirst && article.isEmpty() && restWords.size() >= 2
            && isTrade(restWords.first()) && restWords.at(1).at(0).isUpper();
        // So do they with an adjective of age between them ("Ristorante Antica Trattoria Bertolini").
        static const QSet<QString> ofAge = ruleWordSet(QStringLiteral("firms-by-trade-word.of-age"));
        const bool agedTrade = tradeFirst && article.isEmpty() && restWords.size() >= 3
            && ofAge.contains(restWords.first()) && isTrade(restWords.at(1))
            && restWords.at(2).at(0).isUpper();
        const QString venueWord = agedTrade     ? restWords.at(1)
            : article.isEmpty() && !secondTrade ? QString()
                                                : restWords.first();
        QStringList nameWords = tradeNameWords(
            restWords, [&](const QString& next) { return next != venueWord && isTrade(next); }, tradeFirst,
            language);
        // The trade's word may stand right before the firm's quoted name, its owner after it as a sole
        // trader writes him ("Kwiaciarnia „Róża”", "PPHU „STALMET” Jan Kubica").
        if (nameWords.isEmpty() && tradeFirst && article.isEmpty() && !candidate.newLine) {
            static const QRegularExpression quotedRightAfter(
                QStringLiteral("^[ \\t][„«“]\\p{Lu}[^„\"«»“”\\n]{0,60}[”»“]"),
                QRegularExpression::UseUnicodePropertiesOption);
            const QRegularExpressionMatch quotedName
                = quotedRightAfter.match(text.midRef(candidate.wordEnd, 80));
            if (quotedName.hasMatch()) {
                const int quoteEnd = candidate.wordEnd + int(quotedName.capturedEnd(0));
                const QString whole
                    = word + quotedName.captured(0) + ownerAfterQuotedName(text, quoteEnd, language);
                if (!names.contains(whole))
                    names.append(whole);
            }
        }
        if (nameWords.isEmpty() || leadingWords().contains(nameWords.first()))
            continue;
        // A sentence's line may break inside the name ("fornite dallo Studio Bertolini" / "Illustrazioni,
        // che", "u firmy Palivo" / "Novák & syn, přivezou"): the next line's capitalised words that the
        // sentence goes on after are the name's last.
        if (lineEnds && nameWords.size() == restWords.size()) {
            static const QRegularExpression nameOnNextLine(
                QStringLiteral(
                    "^[ \\t]*(\\p{Lu}[\\p{L}\\-']*(?:[ \\t]+\\p{Lu}[\\p{L}\\-']*)?(?:[ \\t]+&[ \\t]+"
                    "(?:\\p{Lu}[\\p{L}\\-']*|%1))?)(?=[,;]|\\.(?:[ \\t]|$)|[ \\t]+\\p{Ll})")
                    .arg(ruleAlternatives(nameWordsFile, QStringLiteral("sons-words"))),
                QRegularExpression::UseUnicodePropertiesOption);
            const QString sentencesLastWord = lastWordBetween(text, lineStart, start);
            const QRegularExpressionMatch next = nameOnNextLine.match(text.midRef(nextLine, 80));
            // A field's label opens the next line instead, its words up to a colon ("… dopravce
            // Autodoprava Kratochvíl" / "Platební podmínky: převodem").
            static const QRegularExpression fieldLabel(
                QStringLiteral("^[ \\t]*\\p{Lu}[\\p{L}\\-']*(?:[ \\t]+\\p{Ll}[\\p{L}\\-']*){0,2}[ \\t]*:"),
                QRegularExpression::UseUnicodePropertiesOption);
            // A street's number after the words makes them an address's line ("… dallo Studio Rossi" /
            // "Corso Bettini, 54").
            static const QRegularExpression houseNumber(QStringLiteral("^,[ \\t]*\\d"));
            if (next.hasMatch() && !sentencesLastWord.isEmpty()
                && !fieldLabel.match(text.midRef(nextLine, 80)).hasMatch()
                && sentencesLastWord.at(0).isLower()
                && !houseNumber.match(text.midRef(nextLine + next.capturedEnd(1), 8)).hasMatch()) {
                const QStringList more = next.captured(1).simplified().split(QLatin1Char(' '));
                if (nameWords.size() + more.size() <= 5 && !leadingWords().contains(more.first())
                    && !Gazetteer::isGivenName(more.first()) && !isTrade(more.first())
                    && Gazetteer::installed().placeNamed(more.join(QLatin1Char(' '))).isEmpty())
                    nameWords += more;
            }
        }
        // A heading's words, which the text writes in lower case too ("Hotel Information"), or nouns
        // of a German heading ("Bäckerei Öffnungszeiten") name no firm; after a firm's word in a
        // sentence, nor does a person ("la empresa Juan García") or a word in capitals, a program's
        // placeholder as often as a firm. Partners joined to a name are the firm's own ("Lechner +
        // Partner").
        const bool partners = nameWords.size() >= 3 && nameWords.last() == QLatin1String("Partner")
            && (nameWords.at(nameWords.size() - 2) == QLatin1String("+")
                || nameWords.at(nameWords.size() - 2) == QLatin1String("&"));
        if (std::all_of(nameWords.begin(), nameWords.end(),
                [&](const QString& name) { return name.size() < 3 || writtenInLowerCaseInProse(text, name); })
            || std::any_of(nameWords.begin(), nameWords.end() - (partners ? 1 : 0),
                [](const QString& name) {
                    return commonNounBeforeName(name) || headingNoun.match(name.toLower()).hasMatch();
                })
            || (!tradeFirst
                && ((nameWords.size() <= 2 && Gazetteer::isGivenName(nameWords.first()))
                    || (nameWords.size() == 1 && isAcronym(nameWords.first())))))
            continue;
        // A public body's or a school's own unit is named by the trade's noun and the body's adjective
        // or office ("Apteka Szpitalna", "Établissements Scolaires", "Domaine Public Maritime",
        // "Domaine National de Chambord", "Cabinet du Maire"), and German joins a body in the genitive
        // ("Ingenieurbüro des Landkreises"): no firm.
        static const QStringList institutionStems
            = ruleWords(QStringLiteral("firms-by-trade-word.institution-stems"));
        static const QSet<QString> offices = ruleWordSet(QStringLiteral("firms-by-trade-word.offices"));
        static const QSet<QString> germanGenitive
            = ruleWordSet(QStringLiteral("firms-by-trade-word.german-genitive"));
        // An event is named after a trade's word too ("Garage Rock Festival", "Hotel Cup").
        static const QSet<QString> events = ruleWordSet(QStringLiteral("firms-by-trade-word.events"));
        if (events.contains(nameWords.last()))
            continue;
        if (std::any_of(nameWords.begin(), nameWords.end(), [&](const QString& name) {
                const QString lower = name.toLower();
                return offices.contains(name)
                    || (language == QLatin1String("deu") && germanGenitive.contains(name))
                    || std::any_of(institutionStems.begin(), institutionStems.end(),
                        [&](const QString& stem) { return lower.startsWith(stem); });
            }))
            continue;
        // After a firm's word, a trade's or a venue's noun alone is the start of a name the rule did
        // not take whole ("der Firma Bistro am Wasser Gülcan Aydin").
        if (calledAFirm && nameWords.size() == 1 && namesAVenue(nameWords.first()))
            continue;
        // A form's heading names a field of the firm, its name or its address ("Firma Unvanı", the
        // firm's title; "Firma Adresi", "Firma Name").
        static const QSet<QString> fieldsOfAFirm
            = ruleWordSet(QStringLiteral("firms-by-trade-word.fields-of-afirm"));
        if (calledAFirm && fieldsOfAFirm.contains(nameWords.first()))
            continue;
        // A sentence's firm's word may take the adjective of its kind, capitalised as a name's start
        // ("la ditta Individuale", "l'entreprise Familiale Dupont", "l'impresa Edile Rossi", "firma
        // Rodzinna Nowak", "dell'azienda Sanitaria Locale"): where the name starts is not known.
        static const QSet<QString> kindsOfFirm
            = ruleWordSet(QStringLiteral("firms-by-trade-word.kinds-of-firm"));
        if (!tradeFirst && kindsOfFirm.contains(nameWords.first().toLower()))
            continue;
        // Polish writes the kind of its trade after the trade's word and the firm's own name after
        // them, often on the next line ("PRZEDSIĘBIORSTWO USŁUGOWE" / "KOWALCZYK SP. Z O.O.", "Firma
        // Remontowo-Budowlana" / "„DOMEX” Jan Nowak"): the kind's adjectives alone name none.
        static const QRegularExpression polishKind(
            QStringLiteral("^(?:(?:%1)(?:%2)){1,3}$")
                .arg(ruleAlternatives(nameWordsFile, QStringLiteral("trade-kind-stems")),
                    ruleAlternatives(nameWordsFile, QStringLiteral("trade-kind-endings"))));
        if ((tradeFirst || calledAFirm) && language == QLatin1String("pol")
            && std::all_of(nameWords.begin(), nameWords.end(),
                [](const QString& name) { return polishKind.match(name.toLower()).hasMatch(); })) {
            const QString below = quotedNameBelow(text, start, lineStart, nameWords.last(), language);
            const QString whole = word + QLatin1Char(' ') + nameWords.join(QLatin1Char(' ')) + below;
            if (!below.isEmpty() && !names.contains(whole))
                names.append(whole);
            continue;
        }
        // German joins the firm's role to its trade ("unserer Partnerrösterei Kaffeekontor Elbufer",
        // "die Vertragswerkstatt Autohaus Krüger", "meine Lieblingsbäckerei Korn & Kruste"): the role
        // is no name's word, and a single word after it may be its owner's as much as the firm's.
        static const QRegularExpression roleBeforeTrade(
            QStringLiteral("^(?:%1)\\p{Ll}{4,}$")
                .arg(ruleAlternatives(nameWordsFile, QStringLiteral("role-prefixes"))),
            QRegularExpression::UseUnicodePropertiesOption);
        const bool roleTrade
            = tradeFirst && language == QLatin1String("deu") && roleBeforeTrade.match(word).hasMatch();
        if (roleTrade && nameWords.size() < 2)
            continue;
        if (tradeFirst && word == word.toUpper() && endsInPayeesTown(word, nameWords)
            && isStatementRow(text, lineStart))
            nameWords.removeLast();
        if (!article.isEmpty())
            nameWords.prepend(article);
        QString name = nameInField(
            (tradeFirst && !roleTrade ? QStringList { word } + nameWords : nameWords).join(QLatin1Char(' ')));
        if (name.isEmpty())
            continue;
        if (!formBefore.isEmpty())
            name.prepend(formBefore + QLatin1Char(' '));
        // The legal form after the name, which a lower-case word inside it hides from the legal form's
        // rule ("Cristalería do Miño, S.A."); one right after a comma is a table's next cell, its form
        // column ("Bäckerei Huber,GmbH,Frau Huber").
        static const QRegularExpression formAfter(QStringLiteral("^,?[ \\t]+(?:") + legalForms()
            + QLatin1Char('|') + tradersForms + QStringLiteral(")(?=[\\s,;)\\]]|$)"));
        int nameEnd = int(text.indexOf(nameWords.last(), candidate.end)) + int(nameWords.last().size());
        // Czech and Slovak name a venue by its sign after "at the", an adjective in its case and a noun
        // that stays in lower case ("Restaurace U Modrého kapra", "Hospoda Pod Starou lípou"): the noun
        // ends the name, before its form if one follows; without it the name is cut.
        static const QSet<QString> atTheSign = ruleWordSet(QStringLiteral("firms-by-trade-word.at-the-sign"));
        static const QRegularExpression adjectiveInCase(QStringLiteral("(?:%1)$").arg(
            ruleAlternatives(nameWordsFile, QStringLiteral("case-adjective-endings"))));
        static const QRegularExpression signNoun(
            QStringLiteral("^[ \\t]+\\p{Ll}{2,}(?=[ \\t]*(?:[\\n,;)]|$)| {2,}|[ \\t]+(?:") + legalForms()
                + QStringLiteral(")(?=[\\s,;)\\]]|$))"),
            QRegularExpression::UseUnicodePropertiesOption);
        if (tradeFirst && (language == QLatin1String("ces") || language == QLatin1String("slk"))
            && nameWords.size() >= 2 && atTheSign.contains(nameWords.first())
            && name.endsWith(nameWords.last()) && adjectiveInCase.match(nameWords.last()).hasMatch()) {
            const QRegularExpressionMatch noun = signNoun.match(text.midRef(nameEnd, 60));
            if (!noun.hasMatch())
                continue;
            name += noun.captured(0);
            name = name.simplified();
            nameEnd += int(noun.capturedLength());
        }
        // The trade's words may stand before the firm's quoted name ("PRZEDSIĘBIORSTWO
        // HANDLOWO-USŁUGOWE „TERMOSTAL” Sp. z o.o."): the name runs on to its closing quote.
        static const QRegularExpression quotedAfter(
            QStringLiteral("^[ \\t]*[„\"«“]\\p{Lu}[^„\"«»“”\\n]{0,60}[”\"»“]"),
            QRegularExpression::UseUnicodePropertiesOption);
        const QRegularExpressionMatch quoted = quotedAfter.match(text.midRef(nameEnd, 80));
        if (quoted.hasMatch() && name.endsWith(nameWords.last())) {
            name += QLatin1Char(' ') + quoted.captured(0).trimmed();
            nameEnd += int(quoted.capturedEnd(0));
            const QString owner = ownerAfterQuotedName(text, nameEnd, language);
            name += owner;
            nameEnd += int(owner.size());
        }
        // French says what kind of company a firm is after a comma, with its capital ("La société Cabinet
        // Morel, SARL au capital de 8 000 €"): that form is no word of the name.
        static const QRegularExpression capital(QStringLiteral("^[ \\t]+au[ \\t]+capital(?!\\p{L})"),
            QRegularExpression::UseUnicodePropertiesOption);
        const QRegularExpressionMatch form = formAfter.match(text.mid(nameEnd, 40));
        const bool kindWithCapital = form.hasMatch() && form.captured(0).startsWith(QLatin1Char(','))
            && capital.match(text.midRef(nameEnd + int(form.capturedLength()), 20)).hasMatch();
        if (form.hasMatch() && !kindWithCapital)
            name += form.captured(0);
        if (calledAFirm && !form.hasMatch() && !quoted.hasMatch() && name.endsWith(nameWords.last())) {
            const auto runOn = nameRunningOnInLowerCase(text, nameEnd, nameWords, language);
            if (!runOn)
                continue;
            if (!runOn->first.isEmpty()) {
                name += QLatin1Char(' ') + runOn->first.simplified();
                nameEnd = runOn->second;
            }
        }
        // A sentence's line may break inside the name, before its last words and its form ("die
        // Firma Haustechnik" / "Brunner GmbH & Co. KG aus Essenbach").
        static const QRegularExpression formOnNextLine(
            QStringLiteral("^[ \\t]*\\n[ \\t]*((?:\\p{Lu}[\\p{L}\\p{N}\\-]*[ \\t]+(?:&[ \\t]+)?){1,3}(?:")
                + legalForms() + QStringLiteral("))(?=[\\s,;)\\]]|$)"),
            QRegularExpression::UseUnicodePropertiesOption);
        // The line's last word before the name, read back from it: on a text of one long line, the
        // line before the name is all the text before it.
        const QString wordBefore = lastWordBetween(text, lineStart, start);
        if (!form.hasMatch() && !wordBefore.isEmpty() && wordBefore.at(0).isLower()) {
            const QRegularExpressionMatch rest = formOnNextLine.match(text.midRef(nameEnd, 120));
            if (rest.hasMatch())
                name += QLatin1Char(' ') + rest.captured(1).simplified();
        }
        if (tradeInSentence)
            wholeOfShortName.insert(name, titled + QLatin1Char(' ') + name);
        if (!names.contains(name))
            names.append(name);
    }
    // A shop a sentence names by its trade in lower case is the firm the rule finds whole after the
    // trade's word, in a signature or a letterhead ("la panadería Ortega" … "Panadería Ortega
    // Hnos."): the sentence's name is its short name.
    names.erase(std::remove_if(names.begin(), names.end(),
                    [&](const QString& name) {
                        const QString whole = wholeOfShortName.value(name);
                        return !whole.isEmpty()
                            && std::any_of(names.begin(), names.end(), [&](const QString& other) {
                                   return other.startsWith(whole, Qt::CaseInsensitive);
                               });
                    }),
        names.end());
    // "la société Colas" after "l'entreprise Colas Rhône-Alpes Auvergne": its short name; "Celler del
    // Mercadal" inside "Restaurant El Celler del Mercadal": its tail.
    names.erase(std::remove_if(names.begin(), names.end(),
                    [&](const QString& name) {
                        return std::any_of(names.begin(), names.end(), [&](const QString& other) {
                            return other.startsWith(name + QLatin1Char(' '))
                                || other.endsWith(QLatin1Char(' ') + name);
                        });
                    }),
        names.end());
    return names;
}

} // namespace rules

} // namespace vaj::dizez
