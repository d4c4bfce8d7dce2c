// A company candidate's name as a match of the legal-form pattern gives it, and the names found
// cleaned of leading words, sentence dots and other spellings.
#include "analysisrules.h"
#include "candidatesparts.h"

namespace vaj::dizez {

using namespace rules;

namespace rules {

namespace {

// Words and endings of particular languages inside and around names.
const QString nameWordsFile = QStringLiteral("name-words.rules");

} // namespace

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
        = words.isEmpty() ? -1 : lastIndexIn(text, words.first(), start + int(words.first().size()));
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
    const int wayAt = words.isEmpty() ? -1 : indexIn(text, words.first(), start);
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
        const QString first = words.value(0);
        for (QString& word : words)
            word = QRegularExpression::escape(word);
        const QRegularExpression written(QStringLiteral("(?<![\\p{L}\\p{N}])")
                + words.join(QStringLiteral("\\s+")) + QStringLiteral("(?![\\p{L}\\p{N}])(\\.?)"),
            QRegularExpression::UseUnicodePropertiesOption);
        int withDot = 0;
        if (words.isEmpty()) {
            for (auto it = written.globalMatch(text); it.hasNext();) {
                if (it.next().capturedLength(1) == 0)
                    return false;
                ++withDot;
            }
            return withDot > 0;
        }
        // Tried only where the text writes the first word, where every match starts, and not inside
        // the match before.
        for (int at = indexIn(text, first), end = 0; at >= 0; at = indexIn(text, first, at + 1)) {
            const QRegularExpressionMatch match = at < end
                ? QRegularExpressionMatch()
                : matchIn(written, text, at, QRegularExpression::NormalMatch,
                    QRegularExpression::AnchoredMatchOption);
            if (!match.hasMatch())
                continue;
            if (match.capturedLength(1) == 0)
                return false;
            ++withDot;
            end = int(match.capturedEnd());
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
