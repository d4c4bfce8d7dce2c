// Evidence for a company in the text: a trade's word before or after a firm's name, and the names
// that rows of statements and receipts write.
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
    // The same words in other data (the text read again) are compared once: kept, their data tells
    // from then on.
    const bool sameWords = sameText || (lastText && *lastText == text);
    if (!sameText)
        lastText = text;
    if (!sameWords) {
        static const QRegularExpression dates(
            QStringLiteral("^[ \\t]*(?:(?:\\d{1,2}[./-]\\d{1,2}(?:[./-]\\d{2,4})?|\\d{4}-\\d{2}-\\d{2}|"
                           "\\d{1,2}[ \\t]+\\p{Lu}\\p{Ll}{2}\\.?|\\p{Lu}\\p{Ll}{2}[ \\t]+\\d{1,2})[ \\t]+)+"),
            QRegularExpression::UseUnicodePropertiesOption);
        static const QRegularExpression fieldEnd(QStringLiteral(" {2,}|\\t"));
        constexpr int wordsKept = 3;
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
