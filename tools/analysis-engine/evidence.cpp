// Evidence for a company in the text: labelled parties, trades, letterheads, notices, columns,
// publishers, sponsors and employers.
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
        if (inNotice) {
            // Appended as they stand: a text of one long line would be copied twice over.
            notices += line;
            notices += QLatin1Char('\n');
        }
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

} // namespace rules

} // namespace vaj::dizez
