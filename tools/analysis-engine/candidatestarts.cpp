// Where a company candidate starts: after its owner, a preposition, a designation or a phrase
// of another language, and the words before a legal form that name no firm.
#include "analysisrules.h"
#include "candidatesparts.h"

namespace vaj::dizez {

using namespace rules;

namespace rules {

namespace {

// Words and endings of particular languages inside and around names.
const QString nameWordsFile = QStringLiteral("name-words.rules");

} // namespace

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
    // Counted once a line: each name on a text of one long line would count the whole text again.
    auto tabsOn = [&](int lineStart, int lineEnd) {
        return remembered(text, TextIndex::Fact::TabsOnLine, lineStart,
            [&] { return int(text.midRef(lineStart, lineEnd - lineStart).count(QLatin1Char('\t'))); });
    };
    const int tabs = tabsOn(start, end);
    if (tabs < 2)
        return false;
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

} // namespace rules

} // namespace vaj::dizez
