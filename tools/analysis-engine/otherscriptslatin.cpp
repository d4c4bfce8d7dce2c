// Company candidates in Latin letters besides a name before its legal form: a noun in lower case in the
// name, copyright holders, affiliates and firms named without their form; the checks on a form's match.
#include "otherscriptsparts.h"

namespace vaj::dizez {

namespace rules {

// A German shop's owner after "Inh." is a person with the merchant's form, not the firm's name
// ("Radhaus Kessler – Inh. Martina Kessler e.K.").
bool ownerOfAShop(const QString& text, const QRegularExpressionMatch& match)
{
    if (match.captured(3) != QLatin1String("e.K."))
        return false;
    static const QSet<QString> owner = ruleWordSet(QStringLiteral("owner-of-ashop.owner"));
    return owner.contains(wordAround(text, int(match.capturedStart(1)) - 1, -1))
        || owner.contains(match.captured(1).section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty));
}

// Whether a form that is a word or a code in other languages may be one here: Sweden's partnerships
// and Italy's "SPA" only in their languages. Turkish "AB" is the European Union, or a till's fiscal code
// ("MF AB 40018822"), also where a till's capitals leave the language unknown but its letters are
// Turkish's own. turkishLetters: tells whether the text writes them, asked only for "AB".
bool formOfTheTextsLanguage(
    const QString& form, const QString& language, const std::function<bool()>& turkishLetters)
{
    if (form == QLatin1String("HB") || form == QLatin1String("KB"))
        return language == QLatin1String("swe");
    if (form == QLatin1String("AB"))
        return language != QLatin1String("tur") && !(language == QLatin1String("und") && turkishLetters());
    if (form == QLatin1String("SPA"))
        return language == QLatin1String("ita");
    return true;
}

// Whether a county of Ireland or Northern Ireland, or Durham, is the word after at: "Co." is then
// "County".
bool irishCountyAfter(const QString& text, int at)
{
    static const QSet<QString> counties = ruleWordSet(QStringLiteral("irish-county-after.counties"));
    static const QRegularExpression word(
        QStringLiteral("^[ \\t]+(\\p{Lu}\\p{Ll}+)"), QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch next = word.match(text.midRef(at, 20));
    return next.hasMatch() && counties.contains(next.captured(1));
}

// A legal form standing alone, with no name before it ("Unipessoal, Lda." under the name's line,
// "San. ve Tic. Ltd. Şti.", an Indonesian list's column of forms "PT Tbk"): its words are all the form's.
bool isFormAlone(const QString& name)
{
    static const QSet<QString> formWords = ruleWordSet(QStringLiteral("is-form-alone.form-words"));
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    // A German firm's kind joined to its form is the end of a name a column or a line broke ("Komplementärin:
    // Brandauer" / "Verwaltungs-GmbH"), never a name alone.
    static const QRegularExpression kindAndForm(
        QStringLiteral("^(?:Verwaltungs|Beteiligungs|Vermögensverwaltungs|Holding|Management)-GmbH$"));
    if (kindAndForm.match(name).hasMatch())
        return true;
    const QStringList words = name.toLower().split(separators, Qt::SkipEmptyParts);
    return words.size() > 1 && std::all_of(words.begin(), words.end() - 1, [](const QString& word) {
        return formWords.contains(word);
    });
}

// Where a Slavic inn's or shop's name starts that is a place "at" or "under" something: its venue's
// noun and a capitalised preposition before the adjective are the name's ("Restaurace U Černého koně
// s.r.o.", "Gostilna Pri Starem mlinu d.o.o."); after a sentence's "U" alone the preposition is the
// sentence's ("U Komerční banky a.s. …").
int venueWithPrepositionBefore(const QString& text, int nameStart)
{
    static const QSet<QString> prepositions
        = ruleWordSet(QStringLiteral("venue-with-preposition-before.prepositions"));
    static const QSet<QString> venues = ruleWordSet(QStringLiteral("venue-with-preposition-before.venues"));
    auto sameLine
        = [&](int from, int to) { return !text.midRef(from, to - from).contains(QLatin1Char('\n')); };
    const QString preposition = wordAround(text, nameStart - 1, -1);
    if (!prepositions.contains(preposition))
        return nameStart;
    const int prepositionStart = int(text.lastIndexOf(preposition, nameStart - 1));
    const QString venue = prepositionStart > 0 ? wordAround(text, prepositionStart - 1, -1) : QString();
    const int venueStart = venue.isEmpty() ? -1 : int(text.lastIndexOf(venue, prepositionStart - 1));
    if (venueStart < 0 || !venues.contains(venue) || !sameLine(venueStart, nameStart))
        return nameStart;
    return venueStart;
}

// Czech, Slovak, Slovene and Croatian names of an adjective and a noun, the noun in lower case ("u
// Komerční banka, a.s.", "z účtu u Moravské spořitelny a.s.", "Savinjska hranilnica d.d."), maybe with
// the firm's own word after them ("Úklidová služba Mráz, s.r.o.", "Pokojninska družba Mura d.d."),
// which the rule of capitalised words misses or cuts to its last word.
QList<NameAt> namesWithLowerCaseNoun(const QString& text)
{
    // One look at the text's dots for all the forms.
    // Slovak writes its forms with blanks too ("Bardejovské pekárne, a. s.").
    static const std::array forms { QLatin1String("a.s."), QLatin1String("s.r.o."), QLatin1String("d.d."),
        QLatin1String("d.o.o."), QLatin1String("a. s."), QLatin1String("s. r. o.") };
    bool anyForm = false;
    for (qsizetype at = text.indexOf(QLatin1Char('.'), 1); at >= 0 && !anyForm;
         at = text.indexOf(QLatin1Char('.'), at + 1)) {
        const QStringView from = QStringView(text).mid(at - 1);
        anyForm = std::any_of(
            forms.begin(), forms.end(), [&](QLatin1String form) { return from.startsWith(form); });
    }
    if (!anyForm)
        return {};
    static const QRegularExpression name(
        QStringLiteral(
            "(?<![\\p{L}\\p{N}])(\\p{Lu}\\p{Ll}+)(?:[ \\t]+|[ \\t]*\\n[ \\t]*)(\\p{Ll}{3,})((?:[ "
            "\\t]+\\p{Lu}\\p{Ll}+(?:-\\p{Lu}\\p{Ll}+)?){1,2})?(?:,[ "
            "\\t]*|[ \\t]+)"
            "(a\\. ?s\\.|s\\. ?r\\. ?o\\.|spol\\. s r\\.o\\.|d\\.d\\.|d\\.o\\.o\\.)(?![\\p{L}\\p{N}])"),
        QRegularExpression::UseUnicodePropertiesOption);
    // Before the firm's own word, and before the South Slavic forms, only a noun of a firm's kind joins
    // the name: other lower-case words there are the sentence's ("Smlouva mezi Novák s.r.o.").
    static const QRegularExpression firmsNoun(
        QStringLiteral(
            "^(?:služb|družb|bank|hranilnic|spořiteln|sporiteľň|štedionic|pojišťovn|poisťovň|zavarovalnic|"
            "osiguranj|firm|tiskárn|tlačiar|pekárn|pekáre|trgovin|pekarn|tiskarn|prodajaln|"
            // Utilities and works named by their trade alone ("Pardubická energetika a.s.", "Pražská
            // teplárenská", "Plzeňský pivovar, a.s.", "Jihlavská mlékárna, a.s.").
            "energetik|teplárn|vodárn|plynárn|strojírn|strojárn|elektrárn|mlékárn|mliekárn|pivovar|"
            "cukrovar|sklárn)\\p{Ll}{0,2}$"),
        QRegularExpression::UseUnicodePropertiesOption);
    // An adjective, a noun of any trade and the owner's or the place's name are a firm's name wherever
    // they stand ("Účetní kancelář Dvořáková s.r.o.", "firmy Železniční opravny Mikulov s.r.o.", "Tiskana
    // vezja Bizjak d.o.o."), unless the noun names a firm's body, a post or a payment ("Dozorčí rada
    // Novák s.r.o.", "Příchozí platba Novák s.r.o.").
    static const QRegularExpression adjective(
        QStringLiteral("(?:[íáýé]|ej|(?:sk|šk|čk|ck|n|ov|ev|in)[aeio])$"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression noFirmsNoun(
        QStringLiteral(
            "^(?:rad|ředitel|riaditeľ|jednatel|konateľ|předsed|predsed|představenstv|predstavenstv|"
            "vedení|vedenie|oddělení|oddelenie|hromad|výbor|komis|direktor|uprav|svet|sklep|skupščin|"
            "platb|úhrad|převod|prevod|inkas|splátk|faktur|smlouv|zmluv|objednávk|nabídk|ponudb|"
            "račun|pogodb|plačil|nakazil|společnost|spoločnost|firmy|firmě|firme)"),
        QRegularExpression::UseUnicodePropertiesOption);
    // Czech nouns of an act end as adjectives do ("Vedení společnosti Novák s.r.o.", "Vyúčtování
    // služby Novák s.r.o.").
    static const QRegularExpression actsNoun(
        QStringLiteral("^(?:Veden|Odděl|Zastoupen|Jednán|Zasedán|Vyúčtován|Vyjádřen|Oznámen|Upozorněn|"
                       "Potvrzen|Vyřízen|Dodán|Plněn|Sdělen|Poděkován|Prohlášen|Usnesen|Zajištěn|Předán)í$"),
        QRegularExpression::UseUnicodePropertiesOption);
    // Tried only before the forms' places ("a.", "s.", "spol.", "d.", each after a blank or a comma),
    // found by the text's dots: before a form stand at most six words (the adjective, the noun and two
    // names of two parts each) of letters, parted by blanks, line breaks, hyphens and a comma. Every
    // character beyond ASCII is taken for a letter there.
    QVector<int> places;
    auto formAt = [&](int place) {
        if (place > 0 && QStringLiteral(" \t,").contains(text.at(place - 1)))
            places.append(place);
    };
    for (int dot = int(text.indexOf(QLatin1Char('.'), 1)); dot >= 0;
         dot = int(text.indexOf(QLatin1Char('.'), dot + 1))) {
        if (dot >= 4 && QStringView(text).mid(dot - 4, 4) == QLatin1String("spol"))
            formAt(dot - 4);
        else if (QStringLiteral("asd").contains(text.at(dot - 1)))
            formAt(dot - 1);
    }
    constexpr int wordsBeforeForm = 6;
    auto earliest = [&](int place) {
        auto joins = [](QChar c) {
            return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')
                || c == QLatin1Char('-') || c == QLatin1Char(',');
        };
        int start = place;
        int words = 0;
        bool inWord = false;
        for (; start > 0; --start) {
            const QChar c = text.at(start - 1);
            if (c.unicode() >= 0x80 || c.isLetter()) {
                if (!inWord && words++ == wordsBeforeForm)
                    break;
                inWord = true;
            } else if (joins(c)) {
                inWord = false;
            } else {
                break;
            }
        }
        return start;
    };
    // The longest form and the look-ahead after it.
    constexpr int formReach = 16;
    QList<NameAt> names;
    forEachMatchNearPlaces(
        name, text, places, earliest, formReach, [&](const QRegularExpressionMatch& match) {
            const bool southSlavic = match.captured(4).startsWith(QLatin1Char('d'));
            const bool owned = match.capturedStart(3) >= 0;
            const bool byAdjective = adjective.match(match.captured(1)).hasMatch()
                && !actsNoun.match(match.captured(1)).hasMatch();
            // So is an adjective before a bank's or an insurer's noun, also as a field's value ("bankové
            // spojenie: Trenčianska banka, a.s.").
            const bool tradeWithOwner = byAdjective
                && ((owned && !noFirmsNoun.match(match.captured(2)).hasMatch())
                    || (!owned && firmsNoun.match(match.captured(2)).hasMatch()));
            const int nameStart = venueWithPrepositionBefore(text, int(match.capturedStart()));
            const int nameLength = int(match.capturedEnd()) - nameStart;
            if (tradeWithOwner) {
                names.append({ text.mid(nameStart, nameLength).simplified(), nameStart, nameLength });
                return;
            }
            if (match.captured().contains(QLatin1Char('\n')))
                return;
            if (((owned || southSlavic) && !firmsNoun.match(match.captured(2)).hasMatch())
                || actsNoun.match(match.captured(1)).hasMatch())
                return;
            // The capitalised word starts its sentence: a verb or a noun, no name's start ("Platbu uhradila
            // a.s."); a line's start is none when a sentence runs on to it ("… pojištěn u pojišťovny" /
            // "Kooperativa pojišťovna, a.s.").
            int before = int(match.capturedStart()) - 1;
            while (before >= 0 && text.at(before).isSpace() && (text.at(before) != QLatin1Char('\n')))
                --before;
            if (before >= 0 && text.at(before) == QLatin1Char('\n')) {
                while (before >= 0 && text.at(before).isSpace())
                    --before;
                if (before >= 0 && !text.at(before).isLower())
                    return;
            }
            if (before < 0 || QStringLiteral(".!?:").contains(text.at(before)))
                return;
            names.append({ text.mid(nameStart, nameLength).simplified(), nameStart, nameLength });
        });
    return names;
}

QList<NameAt> lowerCaseHolders(const QString& scanned)
{
    if (!holdsAround(scanned, QLatin1String("opyright"), 2) && !scanned.contains(QChar(0x00A9))
        && !holdsCopyrightC(scanned))
        return {};
    // The pattern reads only the notices' lines; the names' places are theirs in those lines.
    const QString text = copyrightNotices(scanned);
    static const QRegularExpression holder(
        QStringLiteral(
            "(?:copyright:?|©|\\(c\\))[ \\t]*(?:\\d{4}(?:[ \\t]*[-–,][ \\t]*\\d{4})*,?[ \\t]+)(?:by[ \\t]+)?"
            "(\\p{Ll}[\\p{L}\\p{N}.\\-]*(?:[ \\t]+[\\p{L}\\p{N}&.\\-]+){0,3})(?:[ \\t]+|,[ \\t]*)(")
            + legalForms() + QStringLiteral(")(?=[\\s,;)\\]*\"'”’»]|\\.(?:\\s|$)|$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const QSet<QString> notNames = ruleWordSet(QStringLiteral("lower-case-holders.not-names"));
    QList<NameAt> names;
    auto it = holder.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString first = match.captured(1).section(QLatin1Char(' '), 0, 0);
        // The pattern ignores case for "Copyright": the name must start in lower case all the same.
        if (!first.at(0).isLower() || notNames.contains(first))
            continue;
        const int start = int(match.capturedStart(1));
        names.append({ text.mid(start, int(match.capturedEnd(2)) - start).simplified(), start,
            int(match.capturedEnd(2)) - start });
    }
    return names;
}

QList<NameAt> holdersByTheirTrade(const QString& scanned, const QString& whole)
{
    if (!holdsAround(scanned, QLatin1String("opyright"), 2) && !scanned.contains(QChar(0x00A9))
        && !holdsCopyrightC(scanned))
        return {};
    // The pattern itself starts at a notice: no pass gathers the notices first.
    const QString& text = scanned;
    static const QRegularExpression holder(
        QStringLiteral("(?:copyright:?|©|\\(c\\))[ \\t]*(?:(?:\\(c\\)|©)[ \\t]*)?(?:\\d{4}(?:[ \\t]*[-–,][ "
                       "\\t]*\\d{4})*,?[ "
                       "\\t]+)(?:by[ \\t]+)?(?-i:((?:\\p{Lu}[\\p{L}\\p{N}&\\-]*[ "
                       "\\t]+){1,3}(?:Solutions|Software|Systems|"
                       "Open Source|Labs|Networks|Consulting|Computing|Graphics|Studios|Designs|Associates)))"
                       "(?=[ \\t]*(?:\\n|$|<|\\(|\\.(?:\\s|$)|;|,[ \\t]*(?:\\d|all\\b)|[ \\t]and\\b))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QList<NameAt> names;
    auto it = holder.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(1).simplified();
        if (Gazetteer::isGivenName(name.section(QLatin1Char(' '), 0, 0)))
            continue;
        // A name that goes on over the line's end in the text is another ("Free Software" /
        // "Foundation, Inc."); a field's label may follow ("License: GPL-2").
        static const QRegularExpression goesOn(
            QStringLiteral("^[ \\t]*\\n[ \\t]*(?![Cc]opyright|COPYRIGHT)\\p{Lu}[\\p{L}\\-]*+(?!:)"),
            QRegularExpression::UseUnicodePropertiesOption);
        // Words of a kind or a field name none ("Free Software" cut from its foundation's name).
        static const QSet<QString> kinds = ruleWordSet(QStringLiteral("holders-by-their-trade.kinds"));
        const QStringList words = name.split(QLatin1Char(' '));
        if (std::all_of(words.begin(), words.end() - 1,
                [&](const QString& word) { return kinds.contains(word) || namesAField(word); }))
            continue;
        const int at = int(whole.indexOf(match.captured(0)));
        if (at >= 0 && goesOn.match(whole.mid(at + int(match.capturedLength(0)), 80)).hasMatch())
            continue;
        names.append({ name, int(match.capturedStart(1)), int(match.capturedLength(1)) });
    }
    return names;
}

// "Acme Widgets and its subsidiaries"): only a firm has them, with or without its legal form.
QList<NameAt> namesWithAffiliates(const QString& text)
{
    if (!text.contains(QLatin1String("its affiliates")) && !text.contains(QLatin1String("its subsidiaries")))
        return {};
    static const QRegularExpression affiliates(
        QStringLiteral("(?<![\\p{L}\\p{N}\\-])((?:\\p{Lu}[\\p{L}\\p{N}&\\-]*[ \\t]+){1,4})and(?:/or)? its "
                       "(?:affiliates|subsidiaries)\\b"),
        QRegularExpression::UseUnicodePropertiesOption);
    QList<NameAt> names;
    auto it = affiliates.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        QStringList words = match.captured(1).simplified().split(QLatin1Char(' '));
        bool afterArticle = false;
        while (!words.isEmpty() && leadingWords().contains(words.first())) {
            afterArticle = true;
            words.removeFirst();
        }
        const QString name = nameInField(words.join(QLatin1Char(' ')));
        // A contract's party named by its role ("The Provider and its affiliates", "Licensee and its
        // affiliates") is no firm's name.
        if (name.isEmpty() || hasLegalForm(name) || (words.size() == 1 && (afterArticle || namesARole(name))))
            continue;
        const int start = int(match.capturedStart(1) + match.captured(1).indexOf(words.first()));
        names.append({ name, start, int(match.capturedEnd(1)) - start });
    }
    return names;
}

// A firm named once with its legal form may be named without it elsewhere: in its letterhead's or its
// signature's line, a slogan, a mail's subject ("ספרי הכרמל בע"מ" / "ספרי הכרמל - מאז 1978", "주식회사
// 한빛로지스틱" / "[한빛로지스틱] 최종 합격 안내"). Only where the scripts write no capitals, which would
// show a name's start otherwise: Hebrew, Korean and Arabic, whose forms stand before or after the name.
// A Korean branch's town after the name is part of it ("한라스테이 서귀포를 예약해", booked the Seogwipo
// Halla Stay).
QStringList bareNamesOfFirms(const QString& text, const QStringList& found, const Scripts& scripts)
{
    if (!scripts.hebrew && !scripts.hangul && !scripts.arabic)
        return {};
    static const QRegularExpression form(QStringLiteral(
        "^(?:\\(주\\)|㈜|주식회사[ \\t]+|유한회사[ \\t]+)|(?:[ \\t]*(?:\\(주\\)|㈜)|[ \\t]+(?:주식회사|"
        "유한회사|בע[\"״]מ|ش\\.ذ\\.م\\.م|ذ\\.م\\.م|ش\\.م\\.م|ش\\.م\\.ع|ش\\.م\\.خ))$"));
    // Where the names found stand: a bare name inside one of them is that name's.
    QVector<bool> covered(text.size(), false);
    for (const QString& name : found) {
        // As the text writes it, in a table's quoted field too ("בע""מ").
        QStringList spellings { name };
        if (name.contains(QLatin1Char('"')))
            spellings.append(QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")));
        for (const QString& written : spellings) {
            for (int at = int(text.indexOf(written)); at >= 0; at = int(text.indexOf(written, at + 1)))
                std::fill(covered.begin() + at, covered.begin() + at + written.size(), true);
        }
    }
    auto hangulRun = [&](int from) {
        int end = from;
        while (end < text.size() && text.at(end).script() == QChar::Script_Hangul)
            ++end;
        return text.mid(from, end - from);
    };
    QStringList names;
    for (const QString& name : found) {
        const QString bare = QString(name).remove(form).trimmed();
        if (bare == name || bare.size() < 2)
            continue;
        for (int at = int(text.indexOf(bare)); at >= 0; at = int(text.indexOf(bare, at + 1))) {
            const int end = at + int(bare.size());
            if (std::any_of(covered.begin() + at, covered.begin() + end, [](bool c) { return c; })
                || (at > 0 && text.at(at - 1).isLetterOrNumber()))
                continue;
            // A Korean particle may join the name's end ("한빛로지스틱은").
            const QString joined = hangulRun(end);
            if (end < text.size() && text.at(end).isLetterOrNumber()
                && (joined.isEmpty() || withoutKoreanParticle(bare + joined) != bare))
                continue;
            // Another Korean word after the name may be the branch's town, or a department's word
            // ("한빛로지스틱 인사팀"), which leaves the name's end unsure.
            QString whole = bare;
            const QString next
                = end + 1 < text.size() && text.at(end) == QLatin1Char(' ') ? hangulRun(end + 1) : QString();
            if (scripts.hangul && joined.isEmpty() && !next.isEmpty()) {
                const QString town = withoutKoreanParticle(next);
                if (town.size() < 2 || Gazetteer::installed().placesIn(town, QStringLiteral("kor")).isEmpty())
                    continue;
                // A town without a particle before another word names that word's site ("대성정밀 창원
                // 제2공장", Daesung's Changwon plant no. 2), not a branch the firm is named by.
                static const QRegularExpression wordAfter(QStringLiteral("^[ \\t]+[\\p{Hangul}\\p{N}]"),
                    QRegularExpression::UseUnicodePropertiesOption);
                if (town == next && wordAfter.match(text.midRef(end + 1 + int(next.size()), 4)).hasMatch())
                    continue;
                whole += QLatin1Char(' ') + town;
            }
            if (!names.contains(whole))
                names.append(whole);
        }
    }
    return names;
}

} // namespace rules

} // namespace vaj::dizez
