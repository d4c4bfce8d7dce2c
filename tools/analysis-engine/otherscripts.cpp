// Company candidates in other scripts and languages that write no legal form after the name: the scripts
// a text writes, names' cleaning, names with a form joined to them in every script, and the rules of
// the other files asked in turn.
#include "otherscriptsparts.h"

#include <QHash>
#include <cstring>
#include <functional>

namespace vaj::dizez {

namespace rules {

// A paragraph's line may break between a name and its form ("sold to Cornish Crust" / "Ltd for an
// undisclosed sum", "od pilane Drvo-Međimurje" / "d.o.o. iz Preloga"): the capitalised words that end
// the line above after a lower-case word of its sentence, joining words between them ("t.n.v. Van der
// Linden Tuin & Bestrating" / "B.V., onder …"), and the form that starts the line, the sentence running
// on after it. Forms in capitals without a dot ("AS", "SA") are too often words to be read so. lines:
// the text's lines that may hold a form.
QList<NameAt> namesBrokenBeforeForm(const QString& text, const QVector<QPair<int, int>>& lines)
{
    static const QRegularExpression formFirst(QStringLiteral("^[ \\t]*(") + legalForms()
            + QStringLiteral(")(?=[ \\t]+\\p{Ll}|,[ \\t]|\\.?[ \\t]|\\.?\\r?$)"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression nameWord(QStringLiteral("^(?:\\p{Lu}[\\p{L}\\p{N}\\-'’·]*|&)$"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QSet<QString> joiners = ruleWordSet(QStringLiteral("names-broken-before-form.joiners"));
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    QList<NameAt> names;
    for (const auto& [lineStart, lineEnd] : lines) {
        if (lineStart < 2)
            continue;
        const QRegularExpressionMatch form = formFirst.match(text.midRef(lineStart, lineEnd - lineStart));
        if (!form.hasMatch())
            continue;
        const QString formText = form.captured(1);
        if (!std::any_of(formText.begin(), formText.end(), [](QChar c) { return c.isLower() || c == u'.'; }))
            continue;
        const int aboveStart = int(lastLineBreak(text, lineStart - 2)) + 1;
        const QStringList above
            = text.mid(aboveStart, lineStart - 1 - aboveStart).trimmed().split(blanks, Qt::SkipEmptyParts);
        int first = int(above.size());
        while (first > 0
            && (nameWord.match(above.at(first - 1)).hasMatch()
                || (joiners.contains(above.at(first - 1)) && first < above.size() && first >= 2
                    && above.at(first - 2).at(0).isUpper())))
            --first;
        while (first < above.size() && !above.at(first).at(0).isUpper())
            ++first;
        // Five words and a joining word ("Van der Linden Tuin & Bestrating").
        constexpr int maxWords = 6;
        // Or the whole line above, a name wrapped in a table's cell or an address's block ("Fabryka
        // Okien Drewnianych LUX" / "Sp. z o.o., Kalisz)"), when it is no person's name or post and no
        // sentence runs on after the form (a heading above "Ltd companies pay …").
        static const QRegularExpression sentenceAfter(
            QStringLiteral("^[ \\t]+\\p{Ll}"), QRegularExpression::UseUnicodePropertiesOption);
        const bool wholeLine = first == 0 && above.size() >= 2 && !isFieldLine(above.join(QLatin1Char(' ')))
            && !sentenceAfter.match(text.midRef(lineStart + int(form.capturedEnd(1)), 20)).hasMatch();
        if (first == above.size() || (first == 0 && !wholeLine) || above.size() - first > maxWords
            || !above.last().at(0).isUpper() || (!wholeLine && !above.at(first - 1).at(0).isLower()))
            continue;
        QStringList words = above.mid(first);
        if (leadingWords().contains(words.first()))
            words.removeFirst();
        if (words.isEmpty() || !Gazetteer::installed().placeNamed(words.join(QLatin1Char(' '))).isEmpty())
            continue;
        const int start = int(text.lastIndexOf(words.first(), lineStart - 1));
        const int end = lineStart + int(form.capturedEnd(1));
        names.append({ words.join(QLatin1Char(' ')) + QLatin1Char(' ') + formText, start, end - start });
    }
    return names;
}

// Whether the text holds one of the words: a quick look that spares a pattern its slow walk.
bool holdsAnyOf(const QString& text, const QStringList& words)
{
    return std::any_of(words.begin(), words.end(), [&](const QString& word) { return text.contains(word); });
}

// The names a pattern's first group holds, each where it stands; names without a legal form hide no
// town.
QList<NameAt> namesOfFirstGroup(const QRegularExpression& pattern, const QString& text)
{
    QList<NameAt> names;
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        names.append({ match.captured(1), int(match.capturedStart(1)), int(match.capturedLength(1)), false });
    }
    return names;
}

// As namesOfFirstGroup, for a pattern whose every match holds one of the anchors (see
// forEachMatchNearAnchors): looked for only before them.
QList<NameAt> namesOfFirstGroupNearAnchors(
    const QRegularExpression& pattern, const QString& text, const QStringList& anchors, int before, int reach)
{
    QList<NameAt> names;
    forEachMatchNearAnchors(pattern, text, anchors, before, reach, [&](const QRegularExpressionMatch& match) {
        names.append({ match.captured(1), int(match.capturedStart(1)), int(match.capturedLength(1)), false });
    });
    return names;
}

// Every match of a pattern as a name, blanks inside it made single.
QList<NameAt> matchedNames(const QRegularExpression& pattern, const QString& text)
{
    QList<NameAt> names;
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        names.append(
            { match.captured().simplified(), int(match.capturedStart()), int(match.capturedLength()) });
    }
    return names;
}

Scripts scriptsOf(const QString& text)
{
    Scripts scripts;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u < 0x0370)
            continue;
        scripts.cyrillic = scripts.cyrillic || (u >= 0x0400 && u < 0x0530);
        scripts.greek = scripts.greek || (u >= 0x0370 && u < 0x0400) || (u >= 0x1F00 && u < 0x2000);
        scripts.hebrew = scripts.hebrew || (u >= 0x0590 && u < 0x0600);
        scripts.arabic = scripts.arabic || (u >= 0x0600 && u < 0x0700);
        scripts.thai = scripts.thai || (u >= 0x0E00 && u < 0x0E80);
        scripts.han = scripts.han || (u >= 0x3000 && u < 0xA000);
        scripts.hangul = scripts.hangul || (u >= 0xAC00 && u < 0xD7B0) || u == 0x321C;
    }
    return scripts;
}

// A letter of the scripts that write no blanks between words (Chinese, Japanese) or join particles to
// them (Korean): a Latin name may stand right beside one ("由匈牙利建筑商Alföld Építő Kft.承建").
QString wordlessScript()
{
    return QStringLiteral("[\\p{Han}\\p{Hiragana}\\p{Katakana}\\p{Hangul}]");
}

// A name in quotes of the kinds that nest ("«СК \"Оберіг-Захід\"»", "„Завод «Бяла»“"): the inner
// quotes are the name's own, and only the outer kind's closing mark ends it. A line may break inside
// the name, but no paragraph ends in it. Guillemets of the same kind nest too, and the two closing
// marks are mostly written as one ("ТОВ «Меблева фабрика «Поліська»").
QString nameInQuotes()
{
    return QStringLiteral(
        "(?:«(?:[^«»\\n]|\\n(?![ \\t]*\\n)){1,60}»|«[^«»\\n]{1,40}«[^«»\\n]{1,40}»»?|„(?:[^„“”\\n]|\\n(?![ "
        "\\t]*\\n)){1,60}[“”]|"
        "“(?:[^“”\\n]|\\n(?![ \\t]*\\n)){1,60}”)");
}

// Korean joins its case particles to the word before them ("(주)대성통운의 화물", Daesung's freight):
// the name without the particle. Particles that come in two shapes follow the sound the name ends in
// ("을" after a consonant, "를" after a vowel), so a name's own last syllable of that shape stays
// ("(주)하이가" ends in a vowel, and "이" follows none).
QString withoutKoreanParticle(const QString& name)
{
    struct Particle
    {
        const char16_t* text;
        int afterConsonant; // 1 after a final consonant only, 0 after a vowel only, -1 after either
    };
    static const Particle particles[] = { { u"에서는", -1 }, { u"으로부터", 1 }, { u"로부터", 0 },
        { u"에서", -1 }, { u"에게", -1 }, { u"께서", -1 }, { u"까지", -1 }, { u"부터", -1 }, { u"과의", 1 },
        { u"와의", 0 }, { u"에는", -1 }, { u"으로", 1 }, { u"의", -1 }, { u"에", -1 }, { u"은", 1 },
        { u"는", 0 }, { u"이", 1 }, { u"가", 0 }, { u"을", 1 }, { u"를", 0 }, { u"과", 1 }, { u"와", 0 },
        { u"로", 0 } };
    auto syllable = [](QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; };
    for (const Particle& particle : particles) {
        const QString ending = QString::fromUtf16(particle.text);
        if (!name.endsWith(ending))
            continue;
        const QString stem = name.chopped(int(ending.size()));
        // The word the particle follows: two syllables at least, as the form's pattern wants.
        if (stem.size() < 2 || !syllable(stem.back()) || !syllable(stem.at(stem.size() - 2)))
            return name;
        constexpr int finals = 28;
        constexpr int rieul = 8; // "로" follows a vowel or a final ㄹ
        const int final = (stem.back().unicode() - 0xAC00) % finals;
        const bool fits = particle.afterConsonant < 0
            || (particle.afterConsonant == 1
                    ? final != 0
                    : final == 0 || (ending == QStringLiteral("로") && final == rieul));
        return fits ? stem : name;
    }
    return name;
}

// A name found from its line's start in Arabic, after the sentence's words that lead to it ("تم
// التحويل إلى النخيل للمقاولات ذ.م.م", transferred to …): it starts after the last preposition.
QString afterArabicPreposition(const QString& name)
{
    static const QSet<QString> prepositions
        = ruleWordSet(QStringLiteral("after-arabic-preposition.prepositions"));
    const QStringList words = name.split(QLatin1Char(' '));
    // The last word is the form; a name keeps one word at least before it.
    for (int i = int(words.size()) - 3; i >= 0; --i) {
        if (prepositions.contains(words.at(i)))
            return words.mid(i + 1).join(QLatin1Char(' '));
    }
    return name;
}

// A Hebrew name found from its line's start, after the sentence's words that lead to it ("גז לחברת
// גז הצפון בע"מ", gas to the company Gaz HaTsafon; "ההסעות: חברת "אוטובוסי הנגב" בע"מ"): the word
// "company", a preposition's letters joined before it, and the prepositions are no part of it.
QString afterHebrewLeadingWords(const QString& name)
{
    static const QRegularExpression company(QStringLiteral("^[ובלמהשכ]{0,2}חבר(?:ת|ה|ות)$"));
    // A list's example is led to by "for example", "such as" or "like" ("ספק אחר, למשל עץ הזית בע"מ").
    static const QSet<QString> prepositions
        = ruleWordSet(QStringLiteral("after-hebrew-leading-words.prepositions"));
    QStringList words = name.split(QLatin1Char(' '));
    // A firm's quoted name may stand before its kind ("\"בוני הצפון\" חברה לבנייה בע\"מ", Bonei HaTsafon,
    // a building company): the word "company" after a closing quote is the name's own.
    auto afterQuotedName = [&](int i) {
        const QString& before = words.at(i - 1);
        return before.size() > 1 && (before.endsWith(QLatin1Char('"')) || before.endsWith(u'״'));
    };
    // So is "company" between a name and its purpose ("צוק-גליל חברה לביטוח בע"מ", Tzuk-Galil, a company
    // for insurance).
    auto beforePurpose = [&](int i) {
        return i > 0 && words.at(i) == QStringLiteral("חברה") && words.at(i + 1).startsWith(u'ל');
    };
    // The last word is the form; a name keeps one word at least before it.
    for (int i = int(words.size()) - 3; i >= 0; --i) {
        if (prepositions.contains(words.at(i))
            || (company.match(words.at(i)).hasMatch()
                && (i == 0 || !(afterQuotedName(i) || beforePurpose(i))))) {
            words = words.mid(i + 1);
            break;
        }
    }
    // A sentence's subject with its article and a preposition joined to a noun in the construct state
    // ("ההובלה באחריות צח הובלות בע"מ", the transport is in the care of …; "התשלום לפקודת …") lead to the
    // name; a name's own article and preposition end it or stand without the construct ("המשביר לצרכן").
    static const QRegularExpression subject(
        QStringLiteral("^ה\\p{Hebrew}{2,}$"), QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression construct(
        QStringLiteral("^[בל]\\p{Hebrew}{2,}ת$"), QRegularExpression::UseUnicodePropertiesOption);
    constexpr int leadAndName = 4;
    if (words.size() >= leadAndName && subject.match(words.at(0)).hasMatch()
        && construct.match(words.at(1)).hasMatch())
        words = words.mid(2);
    // A preposition or "and" joined to a bank's word is the sentence's ("בבנק הדרום בע"מ", at Bank
    // HaDarom; "ולבנק …").
    static const QRegularExpression joinedToBank(QStringLiteral("^[ובלמשכ]{1,2}(?=בנק$)"));
    if (words.size() > 2)
        words.first().remove(joinedToBank);
    // The firm's kind with the article before its quoted name ("ההובלות "מהיר משלוחים" בע"מ", the
    // movers …) is the sentence's noun.
    if (words.size() > 2 && words.first().startsWith(u'ה')
        && (words.at(1).startsWith(QLatin1Char('"')) || words.at(1).startsWith(u'״')))
        words.removeFirst();
    // A quote that opens before the name and closes after its form ("לחברת הגבייה "גבייה צפון שירותים
    // בע"מ"") is no part of it.
    auto isQuote = [](QChar c) { return c == QLatin1Char('"') || c == u'״'; };
    if (!words.isEmpty() && !words.first().isEmpty() && isQuote(words.first().at(0))
        && std::none_of(words.begin(), words.end() - 1,
            [&](const QString& word) { return word.size() > 1 && isQuote(word.back()); }))
        words.first().remove(0, 1);
    return words.join(QLatin1Char(' '));
}

// The words that end the line above a Hebrew name found from its line's start, after a quote opened there
// and not closed, or after the word "company": the name's first words, the line broken inside the quotes
// ("הסעה באוטובוס של "הסעות" / "הכרמל בע"מ".") or the name ("הצעה מחברת אור-ניקיון" / "אחזקות בע"מ"); a
// word with the article there names the company's kind ("לחברת הגבייה" / "…", the collection company).
// Empty when there are none.
QString hebrewNameOpenedAbove(const QString& text, int nameStart)
{
    int lineStart = nameStart;
    while (lineStart > 0
        && (text.at(lineStart - 1) == QLatin1Char(' ') || text.at(lineStart - 1) == QLatin1Char('\t')))
        --lineStart;
    if (lineStart == 0 || text.at(lineStart - 1) != QLatin1Char('\n'))
        return {};
    static const QRegularExpression quoteOpened(
        QStringLiteral("(?:(?<=\\s)[\"״]|(?<![\\p{L}])[ובלמהשכ]?חברת[ \\t]+(?!ה))((?:[\\p{Hebrew}&\\-']+[ "
                       "\\t]*){1,3})\\n$"),
        QRegularExpression::UseUnicodePropertiesOption);
    constexpr int reach = 60;
    const int from = qMax(0, lineStart - reach);
    const QRegularExpressionMatch match = quoteOpened.match(text.mid(from, lineStart - from));
    return match.hasMatch() ? match.captured(1).simplified() : QString();
}

// An Arabic addressee's name without the honorific a letter writes after it ("السادة / شركة الفجر
// للمقاولات العامة المحترمين", Messrs … the respected).
QString withoutArabicHonorific(const QString& name)
{
    static const QRegularExpression honorific(
        QStringLiteral("[ \\t]+(?:المحترمين|المحترمون|المحترمة|المحترم|الموقرة|الموقرين|الموقر|الكرام)$"));
    return QString(name).remove(honorific);
}

// A Korean name with its form, without the case particle joined to its end ("(주)대성통운의"); none when
// the word before a form carries one, which makes it the sentence's word ("한빛로지스틱은 주식회사와").
QString koreanNameAround(const QString& name)
{
    const int blank = int(name.indexOf(QLatin1Char(' ')));
    if (blank > 0
        && (name.endsWith(QStringLiteral("주식회사")) || name.endsWith(QStringLiteral("유한회사")))) {
        const QString word = name.left(blank);
        // A syllable and its topic or object particle is the sentence's ("…할 때는 주식회사", when …).
        const bool particle
            = word.size() == 2 && (word.endsWith(u'는') || word.endsWith(u'를') || word.endsWith(u'을'));
        return withoutKoreanParticle(word) == word && !particle ? name : QString();
    }
    return withoutKoreanParticle(name);
}

// The words of a chain of shops ("сеть магазинов", "торговельна мережа"), as the text declines them.
const QSet<QString>& chainWords()
{
    static const QSet<QString> words = ruleWordSet(QStringLiteral("chain-words"));
    return words;
}

// The word of a shop's, a pharmacy's or a works' trade, in Cyrillic or Greek script, declined as the
// text writes it.
bool isCyrillicOrGreekTrade(const QString& text)
{
    static const QStringList trades = ruleWords(QStringLiteral("is-cyrillic-or-greek-trade.trades"));
    constexpr int endingLetters = 3; // a declined ending after the stem: "аптеке", "ресторанами"
    // Greek capitals drop the accents ("ΖΑΧΑΡΟΠΛΑΣΤΕΙΟ"): words and stems are compared without them.
    auto folded = [](const QString& word) {
        QString plain;
        for (const QChar c : word.toLower().normalized(QString::NormalizationForm_D)) {
            if (c.category() != QChar::Mark_NonSpacing)
                plain += c;
        }
        return plain;
    };
    static const QStringList plainTrades = [&] {
        QStringList stems;
        for (const QString& stem : trades)
            stems.append(folded(stem));
        return stems;
    }();
    // Words that are not declined stand whole: "кафедра" (a university's department) is no café.
    static const QSet<QString> whole = QSet<QString> { "кафе", "азс" } + chainWords();
    auto isTrade = [&](const QString& word) {
        return whole.contains(word)
            || std::any_of(plainTrades.begin(), plainTrades.end(), [&](const QString& stem) {
                   return !whole.contains(stem) && word.startsWith(stem)
                       && word.size() <= stem.size() + endingLetters;
               });
    };
    // Greek joins what a trade deals in to its word by "ο" ("ΨΑΡΟΤΑΒΕΡΝΑ", a fish taverna), and its
    // "-πωλείο" is a shop of what stands before it ("κρεοπωλείο", a butcher's).
    auto isCompoundTrade = [&](const QString& word) {
        static const QString seller = QStringLiteral("οπωλει");
        const int sells = int(word.lastIndexOf(seller));
        if (sells > 0 && word.size() <= sells + seller.size() + endingLetters)
            return true;
        return std::any_of(plainTrades.begin(), plainTrades.end(), [&](const QString& stem) {
            const int at = int(word.indexOf(stem, 2));
            return at > 2 && word.at(at - 1) == QChar(0x03BF)
                && word.size() <= at + stem.size() + endingLetters;
        });
    };
    // A shop of two trades is written with a hyphen ("кафе-пекарня", "ΚΑΦΕ-ΖΑΧΑΡΟΠΛΑΣΤΕΙΟ").
    const QString word = folded(text);
    const QStringList parts = word.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    return isTrade(word) || isCompoundTrade(word)
        || (parts.size() > 1 && std::any_of(parts.begin(), parts.end(), isTrade));
}

// Whether the words before a quoted name and its form are the firm's kind: they end in its trade's word,
// or in the word for a company after the adjective of its business ("Застрахователно дружество",
// "Грађевинско предузеће"); a given name opens none.
bool isFirmsKind(const QStringList& words)
{
    static const QStringList companyWords = ruleWords(QStringLiteral("is-firms-kind.company-words"));
    if (words.isEmpty() || Gazetteer::isGivenName(words.first()))
        return false;
    if (isCyrillicOrGreekTrade(words.last()))
        return true;
    const QString last = words.last().toLower();
    return words.size() == 2
        && std::any_of(companyWords.begin(), companyWords.end(),
            [&](const QString& stem) { return last.startsWith(stem) && last.size() <= stem.size() + 3; });
}

// Where a name in quotes with its form after it starts: at a capitalised word and one or two
// lower-case ones just before the quote, inside a sentence ("от партньор Стъкларски завод „Бяла“
// АД"), as a name's kind is written. A capitalised word alone may be a place or a person ("в
// Пловдив"), one before a short preposition a person ("от Иван до „Бяла“"), and one that may
// start its sentence either: all are left out.
int quotedNameStart(const QString& text, int quoteStart)
{
    static const QRegularExpression kindBefore(
        QStringLiteral("\\p{Ll}+[ \\t]+(\\p{Lu}\\p{Ll}+(?:[ \\t]+\\p{Ll}{4,}){1,2})[ \\t]+$"),
        QRegularExpression::UseUnicodePropertiesOption);
    constexpr int reach = 60;
    const int from = qMax(0, quoteStart - reach);
    const QRegularExpressionMatch kind = kindBefore.match(text.mid(from, quoteStart - from));
    if (kind.hasMatch() && !Gazetteer::isGivenName(kind.captured(1).section(QLatin1Char(' '), 0, 0)))
        return from + int(kind.capturedStart(1));
    // A signature's line may open with a preposition before the firm ("За Млекару „Планинка“ д.о.о.", for
    // the dairy …), the name ending the line: the trade's word capitalised after it is the name's own.
    // Inside a sentence it may be the sentence's ("етикетите от Печатница „Принт“ ЕООД", "От Банката
    // „Дунав“ АД получихме …").
    static const QRegularExpression tradeAfterPreposition(
        QStringLiteral("(?:^|\\n)[ \\t]*\\p{Lu}\\p{Ll}{0,2}[ \\t]+(\\p{Lu}\\p{Ll}+)[ \\t]+$"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression nameEndsLine(
        QStringLiteral("^[„«“\"][^„«“”»\"\\n]{1,60}[“”»\"][ \\t]*\\S{2,10}[ \\t]*(?:\\r?\\n|$)"));
    const QRegularExpressionMatch trade = tradeAfterPreposition.match(text.midRef(from, quoteStart - from));
    if (trade.hasMatch() && (trade.capturedStart(0) > 0 || from == 0)
        && isCyrillicOrGreekTrade(trade.captured(1))
        && nameEndsLine.match(text.midRef(quoteStart, 80)).hasMatch())
        return from + int(trade.capturedStart(1));
    // A sentence may open with the kind as a line does, the trade's word after its adjective ("… 9 600 лв.
    // Винарска изба „Мелник“ ЕООД и …"); a common noun the sentence goes on from is none ("Организаторът
    // „Експо“ ЕАД предлага", "Заводът „Бяла“ АД произвежда").
    static const QRegularExpression kindOpensSentence(
        QStringLiteral("[.!?][ \\t]+(\\p{Lu}\\p{Ll}+(?:[ \\t]+\\p{Ll}{4,}){1,2})[ \\t]+$"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch sentence = kindOpensSentence.match(text.midRef(from, quoteStart - from));
    if (sentence.hasMatch() && isFirmsKind(sentence.captured(1).simplified().split(QLatin1Char(' '))))
        return from + int(sentence.capturedStart(1));
    // A line, a cell, a label's value or a list's entry may open with the kind: the trade's word, alone
    // or after its adjective ("Консервна фабрика „Тракийска нива“ ООД", "Пекара „Зрно“ д.о.о.",
    // "РЕСТОРАН „СТАРИ МЛИН“ Д.О.О.").
    static const QRegularExpression kindOpensField(
        QStringLiteral(
            "(?:^|(?<=[,;:\\t])|(?<=  ))[ \\t]*(\\p{Lu}(?:[\\p{Ll}\\-]+(?:[ \\t]+\\p{Ll}{4,}){0,2}|"
            "[\\p{Lu}\\-]+(?:[ \\t]+\\p{Lu}{4,}){0,2}))[ \\t]+(?=[„«“])"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption);
    // Only a line that starts within reach, looked for no further back; and only up to the quote, as
    // a kind that opens the field ends there (a long line or text holds many quotes).
    const int searchFrom = qMax(0, quoteStart - reach - 1);
    const int newline = int(text.midRef(searchFrom, quoteStart - searchFrom).lastIndexOf(QLatin1Char('\n')));
    const int lineStart = newline < 0 ? 0 : searchFrom + newline + 1;
    if ((newline < 0 && searchFrom > 0) || quoteStart - lineStart > reach)
        return quoteStart;
    auto it = kindOpensField.globalMatch(text.midRef(lineStart, quoteStart + 1 - lineStart));
    while (it.hasNext()) {
        const QRegularExpressionMatch field = it.next();
        if (lineStart + field.capturedEnd() != quoteStart)
            continue;
        // The kind ends in its trade's word: a sentence's words that run on from the line before
        // ("Радове изводи предузеће „Путеви“ д.о.о.") make none.
        if (isFirmsKind(field.captured(1).simplified().split(QLatin1Char(' '))))
            return lineStart + int(field.capturedStart(1));
    }
    return quoteStart;
}

// The length of a Korean particle that ends a name after its form, as Korean joins them to the
// word ("(주)대성통운의 물류센터": of the company; "…에서": at): the genitive and the particles of two
// syllables or more, which end no firm's name. Shorter ones ("이", "가") may end a name's own word.
int koreanParticleAtEnd(const QString& name)
{
    static const QStringList particles = ruleWords(QStringLiteral("korean-particle-at-end.particles"));
    constexpr int shortestName = 2;
    for (const QString& particle : particles) {
        if (name.endsWith(particle) && name.size() - particle.size() > shortestName
            && name.at(name.size() - particle.size() - 1).script() == QChar::Script_Hangul)
            return int(particle.size());
    }
    return 0;
}

// A Chinese firm's registered town in brackets before its form ("恒信软件（苏州）有限公司"), optional.
QString chineseSeatInBrackets()
{
    return QStringLiteral("(?:[（(]\\p{Han}{2,4}[）)])?");
}

// A letter of a Japanese name: kanji, kana and the middle dot ("ミナト・ロジ"), none of the marks that
// the scripts' properties count with them ("、", "。").
QString japaneseLetter()
{
    return QStringLiteral("(?:・|(?![\\p{P}\\p{S}\\p{Z}])[\\p{Han}\\p{Hiragana}\\p{Katakana}ー])");
}

// A Japanese name that starts in hiragana before its form ("みちのく運輸株式会社にて"): only at a line's
// start, a blank or a mark, since after a kanji a run of hiragana starts with the sentence's particle
// ("弊社からみちのく…"), and not the words that open a sentence ("この", this; "また", also) or an
// honorific prefix ("ご", "お"). Kana's letters by their block: the marks "、" and "。" count with the
// script.
QString japaneseNameInKana()
{
    return QStringLiteral(
        "(?<![\\x{3041}-\\x{3096}])(?!この|その|あの|どの|また|なお|さらに|ただし|および|もし|まず|ぜひ|これ|"
        "それ|ご|お)"
        "[\\x{3041}-\\x{3096}]{2,6}(?:(?!%1|[\\p{P}\\p{S}\\p{Z}])[\\p{Han}\\p{Katakana}ー]|・){1,12}"
        "(?:株式会社|有限会社|合同会社)")
        .arg(notInChineseName());
}

// The particles that join a Japanese word to its sentence, longest first.
const QStringList& japaneseParticles()
{
    static const QStringList particles = ruleWords(QStringLiteral("japanese-particles.particles"));
    return particles;
}

// Whether a run of hiragana is a verb's or the grammar's rather than a name's ("ご相談のとおり…").
bool isJapaneseGrammarInKana(const QString& run)
{
    static const QRegularExpression grammar(
        QStringLiteral("^(?:ご|お|この|その|あの|どの|これ|それ|また|なお|さらに|および|ただし|まず|ぜひ|"
                       "とおり|ほか|など|ところ|うち|まま|ほど|くらい|ぐらい|だけ|ばかり|いる|ある|なる|"
                       "する|よる|いう|くる|でき|おけ|つい|かか|あり|おり|"
                       "なり|いた|した|して|きた|よっ|こと|もの|ため|よう)|(?:ます|です|した|して|てい|"
                       "ない|れる|せる|ている|"
                       "の|て|で|た)$"));
    return grammar.match(run).hasMatch();
}

// How many letters of hiragana before a name in kanji or katakana are its own start: after a word
// and its particle, a name in kana may follow ("配送はやまと運輸株式会社に委託", delivery is entrusted
// to Yamato Unyu). The run's first particle is the sentence's, the rest the name's; none when the
// rest is a verb's or the grammar's ("…としている運輸…", "ご相談のとおり…": as discussed).
int japaneseNameStartAfterParticle(const QString& text, int nameStart)
{
    auto isKana = [](QChar c) { return c.unicode() >= 0x3041 && c.unicode() <= 0x3096; };
    if (nameStart == 0 || !isKana(text.at(nameStart - 1)) || isKana(text.at(nameStart)))
        return 0;
    int runStart = nameStart - 1;
    while (runStart > 0 && isKana(text.at(runStart - 1)))
        --runStart;
    if (runStart == 0
        || !(text.at(runStart - 1).script() == QChar::Script_Han
            || text.at(runStart - 1).script() == QChar::Script_Katakana))
        return 0;
    const QString run = text.mid(runStart, nameStart - runStart);
    for (const QString& particle : japaneseParticles()) {
        if (!run.startsWith(particle))
            continue;
        const QString rest = run.mid(particle.size());
        constexpr int shortest = 2;
        constexpr int longest = 6;
        if (rest.size() < shortest || rest.size() > longest || isJapaneseGrammarInKana(rest))
            return 0;
        return int(rest.size());
    }
    return 0;
}

// Whether the words from start to a firm's form after nameStart are all a bracket's or a field's
// ("配送料（星の浜運輸株式会社）", "運送：星の浜運輸株式会社 "): a name there keeps the particle that joins
// its words ("の", "が"), which in a sentence ends the word before ("東京の山田運輸株式会社に委託").
bool fillsAJapaneseField(const QString& text, int start, int nameStart)
{
    static const QString openings = QStringLiteral("（(「『：:");
    static const QString closings = QStringLiteral("）)」』");
    if (start == 0 || !openings.contains(text.at(start - 1)))
        return false;
    constexpr int reach = 30;
    const int last = qMin(int(text.size()), nameStart + reach);
    for (int i = nameStart; i < last; ++i) {
        const QChar c = text.at(i);
        if (closings.contains(c) || c.isSpace())
            return text.midRef(nameStart, i - nameStart).endsWith(QStringLiteral("会社"));
        if (!c.isLetter() && c != u'ー' && c != u'・')
            return false;
    }
    return last == int(text.size()) && text.midRef(nameStart).endsWith(QStringLiteral("会社"));
}

// Whether a lone kanji stands right after a verb's clause in its past form that describes what follows
// ("担当いただいた杜の都インテリア株式会社様", the … that handled it): the word opens a name joined by "の"
// there; a place's two kanji or more say where the firm is ("ご紹介いただいた東京の山田運輸株式会社").
bool afterJapaneseVerbsClause(const QString& text, int hanStart, int han)
{
    auto isKana = [](QChar c) { return c.unicode() >= 0x3041 && c.unicode() <= 0x3096; };
    constexpr int verbEnding = 2;
    return han == 1 && hanStart >= verbEnding && QStringLiteral("ただ").contains(text.at(hanStart - 1))
        && isKana(text.at(hanStart - 2));
}

// How many characters before a Japanese name in kanji or katakana are its own start where a word in
// kana splits it ("信州あずみ野酒造株式会社", "北海道ひだか農産株式会社"): kanji, then kana that opens with
// no particle and is no verb's or the grammar's, the kanji standing after a mark, a blank or the line's start
// as a list's or a field's item does ("協賛：信州あずみ野…"). After other words the run is the sentence's,
// and so it is after a word of time or of the writer's own firm ("本日", "弊社").
int japaneseNameStartBeforeKana(const QString& text, int nameStart)
{
    auto isKana = [](QChar c) { return c.unicode() >= 0x3041 && c.unicode() <= 0x3096; };
    int kanaStart = nameStart;
    while (kanaStart > 0 && isKana(text.at(kanaStart - 1)))
        --kanaStart;
    int hanStart = kanaStart;
    while (hanStart > 0 && text.at(hanStart - 1).script() == QChar::Script_Han)
        --hanStart;
    constexpr int shortest = 2;
    constexpr int longest = 6;
    const int kana = nameStart - kanaStart;
    const int han = kanaStart - hanStart;
    if (kana == 1 && han >= 1 && han <= longest
        && (fillsAJapaneseField(text, hanStart, nameStart) || afterJapaneseVerbsClause(text, hanStart, han))
        && QStringLiteral("のが").contains(text.at(kanaStart)))
        return nameStart - hanStart;
    if (kana < shortest || kana > longest || han < 1 || han > longest)
        return 0;
    static const QString marks = QStringLiteral("、。「」『』（）()：:，,*・");
    if (hanStart > 0 && !text.at(hanStart - 1).isSpace() && !marks.contains(text.at(hanStart - 1)))
        return 0;
    static const QSet<QString> sentenceWords
        = ruleWordSet(QStringLiteral("japanese-name-start-before-kana.sentence-words"));
    const QString run = text.mid(kanaStart, kana);
    const bool particle = std::any_of(japaneseParticles().begin(), japaneseParticles().end(),
        [&](const QString& word) { return run.startsWith(word); });
    if (particle || isJapaneseGrammarInKana(run) || sentenceWords.contains(text.mid(hanStart, han)))
        return 0;
    return nameStart - hanStart;
}

// Where a Hindi name found from its line's start begins on the line above when a sentence wraps inside it
// ("मैंने पिछले हफ़्ते अरुणाचल डेटा" / "सिस्टम्स प्राइवेट लिमिटेड में …", last week, at …): at the first word
// after the sentence's last word there, which must stand among that line's last words to show the
// name's start. A line above that ends in a mark ends its own sentence. Else at start.
int hindiNameStartOnLineAbove(const QString& text, int start)
{
    if (start == 0 || text.at(start - 1) != QLatin1Char('\n'))
        return start;
    static const QRegularExpression lastWords(
        QStringLiteral("(?<![\\p{L}\\p{M}])((?:(?:(?!\\p{P})\\p{Devanagari})+[ "
                       "\\t]+){0,3}(?:(?!\\p{P})\\p{Devanagari})+)[ "
                       "\\t]*\\n$"),
        QRegularExpression::UseUnicodePropertiesOption);
    constexpr int reach = 120;
    const QRegularExpressionMatch words = matchBefore(lastWords, text, start, reach);
    if (!words.hasMatch())
        return start;
    const QStringList above = words.captured(1).simplified().split(QLatin1Char(' '));
    int sentenceWord = int(above.size()) - 1;
    while (sentenceWord >= 0 && !hindiSentenceWords().contains(above.at(sentenceWord)))
        --sentenceWord;
    if (sentenceWord < 0 || sentenceWord == int(above.size()) - 1)
        return start;
    // The name's first word on the line above, counted back from the line's end.
    int at = start - 1;
    for (int word = int(above.size()) - 1; word > sentenceWord; --word) {
        while (at > 0 && text.at(at - 1).isSpace())
            --at;
        while (at > 0 && !text.at(at - 1).isSpace())
            --at;
    }
    return at;
}

// How many characters of a Chinese clause's start stand before a firm's name found from that start, at
// start in text: a word of two characters and "is" or "for" ("货代为宁波远航…有限公司", the forwarder is
// …; "长期为上海华彩…有限公司供货", has long supplied …), or "and" after another firm's name that a line
// break cut off ("…商业银行" / "和宁波东海…"). A name's own "为" stands later ("深圳华为…") or first
// ("为民…"), and its own "和" after no firm ("和光…").
int chineseClauseBeforeName(const QString& text, int start, const QString& name)
{
    static const QRegularExpression clause(QStringLiteral("^\\p{Han}{2}(?:为|為(?!替))(?=\\p{Han}{4})"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = clause.match(name);
    if (match.hasMatch())
        return int(match.capturedLength());
    if (!name.startsWith(QChar(0x548C))) // 和
        return 0;
    int before = start - 1;
    while (before >= 0 && text.at(before).isSpace())
        --before;
    static const QStringList firmEnds = ruleWords(QStringLiteral("chinese-clause-before-name.firm-ends"));
    const QStringRef end = text.midRef(qMax(0, before - 1), qMin(2, before + 1));
    return std::any_of(firmEnds.begin(), firmEnds.end(), [&](const QString& firm) { return end == firm; })
        ? 1
        : 0;
}

// Whether a Japanese name after its form ends in "内" (in care of) as an address writes it ("事務局（株式会社
// エヌ・クラフト企画内）", the secretariat at …): after a trade's word or katakana, where no surname ends
// ("株式会社竹内").
bool withJapaneseCareOf(const QString& name)
{
    static const QRegularExpression careOf(
        QStringLiteral(
            "^(?:株式会社|有限会社|合同会社)[ \\x{3000}]?.+(?:\\p{Katakana}|ー|企画|商事|工業|産業|建設|"
            "製作所|印刷|出版|物産|電機|電気|興業|技研|設計|商店|商会|工房|事務所|運輸|"
            "システム|サービス)内$"),
        QRegularExpression::UseUnicodePropertiesOption);
    return careOf.match(name).hasMatch();
}

// How many characters at the end of a Japanese name after its form are none of its own, as an address or
// a sentence joins them to it: an honorific ("株式会社みなと商事御中", to the firm's attention; "…様"), a
// department or a branch ("…営業部", "…東京支店"), or a particle after its last kanji or katakana
// ("ご注文は株式会社みちのく空調設備まで", orders to …). At least two letters of the name stay.
qsizetype afterJapaneseNameAfterForm(const QString& name)
{
    static const QRegularExpression joined(
        QStringLiteral(
            "^(?:株式会社|有限会社|合同会社)[ \\x{3000}]?.{2,}?((?:御中|様|殿|さま|各位)|"
            "(?:営業|総務|経理|人事|業務|技術|製造|購買|資材|企画|広報|管理|開発|設計|品質保証|品質管理|"
            "物流|法務|財務|秘書|情報システム|カスタマーサービス)(?:部|課|室|グループ|チーム)|"
            "(?:名古屋|北九州|鹿児島|和歌山|宇都宮|\\p{Han}{2})(?:支店|支社|営業所|出張所|工場)|"
            "(?<=[\\p{Han}\\p{Katakana}ー])(?:まで|より|から|にて|へ|を|に|で|と|は|が|も|の))$"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = joined.match(name);
    return match.hasMatch() ? match.capturedLength(1) : 0;
}

// A legal form named as a kind of firm, not a firm's name: the form alone or with words of its kind or
// its use ("股份有限公司", "设立外商独资有限公司": to set up a foreign-owned one; "特例有限会社"; "주식회사
// 형태", the joint-stock form; "חברה בע"מ", a limited company; "الشركة ذ.م.م"; "บริษัทมหาชนจำกัด", a public
// limited company).
bool namesAKindOfFirm(const QString& name)
{
    static const QRegularExpression joinedForm(QStringLiteral(
        "^(?:株式会社|有限会社|合同会社|(?:주식회사|유한회사)[ \\t]+)|(?:股份有限公司|有限责任公司|"
        "有限責任公司|有限公司|株式会社|有限会社|合同会社)$"));
    static const QSet<QString> kinds = ruleWordSet(QStringLiteral("names-akind-of-firm.kinds"));
    const QString own = QString(name).remove(joinedForm);
    if (own != name && (own.isEmpty() || kinds.contains(own)))
        return true;
    // The word for a company, or a kind of it, right before the form.
    static const QRegularExpression companyBeforeForm(QStringLiteral(
        "(?:^|[ \\t])(?:[ובלמהשכ]{0,2}חבר(?:ה|ת|ות)|פרטית|ציבורית|(?:ال)?شركة)[ \\t]+(?:בע[\"״]מ|"
        "ش\\.ذ\\.م\\.م|ذ\\.م\\.م|ش\\.م\\.م|ش\\.م\\.ع|ش\\.م\\.خ|ش\\.م\\.ل|ش\\.م\\.ب|ش\\.م\\.ك)"));
    // The Arabic form written out after the word "company" ("شركة ذات مسؤولية محدودة", a limited liability
    // company; "شركة مساهمة عامة", a public joint-stock one).
    static const QRegularExpression formWrittenOut(QStringLiteral(
        "^(?:ال)?شركة (?:ذات (?:ال)?مسؤولية (?:ال)?محدودة|(?:ال)?مساهمة(?: (?:ال)?(?:عامة|خاصة|مغفلة))?|"
        "(?:ال)?تضامن|(?:ال)?توصية(?: (?:ال)?بسيطة)?)(?: \\S+)?$"));
    return companyBeforeForm.match(name).hasMatch() || formWrittenOut.match(name).hasMatch()
        || QString(name).remove(QLatin1Char(' ')) == QStringLiteral("บริษัทมหาชนจำกัด");
}

// The Russian and Ukrainian legal forms written out, as a contract's head writes them before the
// quoted name, and a letterhead in capitals ("АКЦИОНЕРНОЕ ОБЩЕСТВО «…»").
QString writtenOutCyrillicForms()
{
    static const QString forms = [] {
        const QString mixedCase = QStringLiteral(
            "Общество[ \\t]+с[ \\t]+ограниченной[ \\t]+ответственностью|(?:Публичное[ \\t]+[Аа]|А)"
            "кционерное[ \\t]+общество|Товариство[ \\t]+з[ \\t]+обмеженою[ "
            "\\t]+відповідальністю|(?:(?:Приватне|Публічне)[ \\t]+[Аа]|А)кціонерне[ \\t]+товариство");
        // The pattern's escapes are in Latin letters, which upper case leaves alone but for "\t".
        return mixedCase + QLatin1Char('|')
            + mixedCase.toUpper().replace(QStringLiteral("\\T"), QStringLiteral("\\t"));
    }();
    return forms;
}

// Jordan writes its shareholding companies' forms out after the name ("… للاتصالات المساهمة العامة",
// public shareholding; "… المساهمة الخاصة", private).
QString arabicFormsWrittenOut()
{
    return QStringLiteral("المساهمة[ \\t]+(?:العامة|الخاصة)(?:[ \\t]+المحدودة)?");
}

// Where the last word "company" in an Arabic name starts, with its article.
int arabicCompanyWord(const QString& name)
{
    int company = int(name.lastIndexOf(QStringLiteral("شركة")));
    if (company >= 2 && name.midRef(company - 2, 2) == QStringLiteral("ال")
        && (company == 2 || !name.at(company - 3).isLetter()))
        company -= 2;
    return company;
}

// Names whose legal form stands before or after them, the name in quotes ("ООО «Северный ветер»",
// "ЕООД „Алфа“", "„Тракия Пак“ ЕООД"; a line may break after a form before the name); names joined
// to their form without a blank, as Japanese and Chinese write them ("株式会社さくら電機",
// "上海华明印刷有限公司"), and the forms of Korean ("(주)대성기계", "주식회사 한빛정밀"), Arabic ("شركة
// الواحة للتجهيزات ذ.م.م"), Hebrew ("אלון שיווק בע"מ") and Thai ("บริษัท สยามพาณิชย์ จำกัด"), as the text writes
// them. Scripts without blanks between words (and Arabic's and Hebrew's, which hold no capitals) show no
// name's start: only a name that fills its line after the form, or stands after a punctuation mark or a
// line's start, is clearly one.
QList<NameAt> namesWithJoinedForms(const QString& text, const Scripts& scripts)
{
    static const QString cyrillicForms
        // Serbian writes its limited company in capitals without dots too ("ДОО").
        = QStringLiteral("ООО|ОАО|ЗАО|ПАО|НАО|САО|АО|ТзОВ|ТОВ|ПрАТ|ПАТ|АТ|ТОО|ЕООД|ООД|ЕАД|ЗАД|АД|ГК|ТД|ЧП|"
                         "ПП|ДООЕЛ|ДОО|д\\."
                         "о\\.о\\.|Д\\.О\\.О\\.|"
                         "а\\.д\\.|А\\.Д\\.|UAB|SIA|AAS|AS");
    // Bulgarian names a pension fund's company by its kind before the quoted name, its form after it
    // ("ПОД „Бъдеще Пенсия“ АД"), as it does an insurer's ("ЗК „Лев Инс“ АД", "ЗД „Евро Инс“ АД"), and a
    // sole trader by its form before it ("ЕТ „Никола Петров“");
    // Russian a housing's managing company and a private security firm by their kinds ("УК «Дом»",
    // "ЧОП «Барс»"). A contract's head writes the form out ("Общество с ограниченной
    // ответственностью «Сыроварня»").
    static const QString kindsBeforeQuotes
        = QStringLiteral("(?:ПОД|ЕТ|ЗК|ЗД)(?=[ \\t]*„)|(?:УК|ЧОП)(?=[ \\t]*«)|") + writtenOutCyrillicForms();
    // Greek writes a shop's form after its quoted name too ("ΚΑΦΕ-ΖΑΧΑΡΟΠΛΑΣΤΕΙΟ «Η ΓΛΥΚΙΑ ΓΩΝΙΑ» ΙΚΕ").
    // So does Serbian its joint-stock and insurance companies' forms in small letters ("„Нискоградња“ ад",
    // "„Дунав осигурање“ а.д.о."), and Bulgarian a name in straight quotes ("\"ФАНТАСТИКО ГРУП\" ООД").
    static const QString greekFormsAfterQuotes = QStringLiteral(
        "Α\\.Ε\\.|Ο\\.Ε\\.|Ε\\.Ε\\.|Ε\\.Π\\.Ε\\.|Ι\\.Κ\\.Ε\\.|ΑΕ|ΟΕ|ΕΕ|ΕΠΕ|ΙΚΕ|ад|а\\.д\\.о\\.|АДО");
    static const QRegularExpression quoted(
        // A form between two quoted names is the second's: Russian and Ukrainian write it before the
        // name, after a shop's quoted name ("магазин «Исетский» ООО «Торговый дом Исеть»"); but not where
        // the second has its own form after it, as two firms side by side in a contract's columns do
        // ("„Варна Марин“ ООД      „Черноморски риболов“ ЕАД").
        QStringLiteral(
            "(?<![\\p{L}\\p{N}])(?:(?:%1|%4)[ \\t]*\\n?[ \\t]*(?:%2|\"[^\"«»\\n]{1,60}\"|”[^”\\n]{1,60}”)"
            "(?:[ \\t]+(?:%1)(?![\\p{L}\\p{N}])%5)?|"
            "(?:%2|\"(?=\\p{Cyrillic})[^\"«»\\n]{1,60}\")[ \\t]*(?:%1|%3)(?![\\p{L}\\p{N}])"
            "(?![ \\t]*(?!%2[ \\t]+(?:%1)(?![\\p{L}\\p{N}]))[«„“\"]))")
            .arg(cyrillicForms, nameInQuotes(), greekFormsAfterQuotes, kindsBeforeQuotes,
                QStringLiteral("(?![ \\t]*[«„“\"])")),
        QRegularExpression::UseUnicodePropertiesOption);
    // A word that joins a Chinese sentence ("纸张由…公司供应": paper by … company) is part of no name,
    // nor is a pronoun or a verb before it ("我们委托…公司").
    // A name after its form ends at a blank ("株式会社みなと商事 入社"): Japanese writes none inside a
    // sentence; one a blank parts from its form ends at the line's end, an honorific or a bracket
    // ("有限会社 松風堂 御中", "（協力業者：有限会社 北光電設）").
    // Inside a sentence a particle or "and others" ends it after its last kanji or katakana
    // ("株式会社みなと商事に発注", ordered from …; "株式会社みなと商事ほか2社"), before the sentence's next
    // word, and so does a comma or a full stop.
    // A particle right after the form, before a kanji or a mark, makes the form the sentence's noun
    // ("株式会社と合同会社の違い", "合同会社を選ぶ"); a name in kana may start with its letter
    // ("株式会社のぞみ").
    // A name starts after a kana word, never after the long vowel's mark inside a katakana one (which
    // the kana's scripts share: "サービス"), and after a markdown emphasis ("**関西家電サービス株式会社**")
    // or a list's middle dot ("・株式会社みなと商事より見積"), which starts no name; so does a heading's
    // bracket, which a name in kana may follow ("【配送業者】ひかり運輸株式会社").
    static const QRegularExpression japanese(
        QStringLiteral(
            "(?:^|(?<=[\\s、。「」『』【】（）()：:，,*・\\x{3041}-\\x{3096}]))(?:%3|(?:株式会社|有限会社|"
            "合同会社)"
            "(?![はがをにとでもへやの](?![\\x{3041}-\\x{3096}]))"
            "(?:%2{1,12}(?=[ \\t\\x{3000},，）)]|\\n|\\z)|[ \\x{3000}]%2{1,12}(?=[ "
            "\\t\\x{3000}]*(?:(?:御中|様|殿|各位)[ \\t\\x{3000}]*)?(?:\\n|\\z)|[）)])|"
            "%2{0,11}?(?![\\p{P}\\p{S}\\p{Z}])[\\p{Han}\\p{Katakana}ー]"
            "(?=(?:からの|からは|への|との|とは|には|では|での|にて|から|まで|より|ほか|は|が|を|に|と|"
            "で|の|へ|も|や)"
            "(?!\\p{Hiragana})|[、。]))|"
            "(?!・)(?:(?!%1|[\\p{P}\\p{S}\\p{Z}])[\\p{Han}\\p{Katakana}ー]|・){1,16}"
            "(?:株式会社|有限会社|合同会社|%4(?:股份有限公司|有限责任公司|有限責任公司|有限公司)))")
            .arg(notInChineseName(), japaneseLetter(), japaneseNameInKana(), chineseSeatInBrackets()),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption);
    // Korean writes blanks between words: the form and one word, or the word it is joined to. A
    // signature may give the firm's brand in brackets after its name ("주식회사 한빛디자인 (한빛…)"); a
    // column's gap or a table's bar ends it as a line's end does ("회사명: 주식회사 한빛물류    지급일"). A
    // date before a form is the sentence's ("2019년 주식회사 한빛정밀에 입사", joined … in 2019), and so is a
    // word a column's gap parts from it ("2019.07 ~ 현재      주식회사 한빛정밀", … until now). A bracket
    // that the form closes holds the name's every word ("클라우드(스카이넷 데이터센터 주식회사)").
    static const QRegularExpression korean(
        QStringLiteral("(?<=\\()(?:[\\p{Hangul}\\p{Latin}\\p{N}]{2,15}[ ]){1,3}(?:주식회사|유한회사)(?=\\))|"
                       "(?<![\\p{L}\\p{N}])(?:(?:주식회사|유한회사)[ \\t]+[\\p{Hangul}\\p{Latin}\\p{N}]{2,15}"
                       "(?=[ \\t]*(?:\\n|\\z|\\([^()\\n]{1,40}\\)[ "
                       "\\t]*(?:\\n|\\z))|\\t|[ ]{3}|[ ]?\\|)|(?!\\p{N}+(?:년|월|일)[ "
                       "\\t])[\\p{Hangul}\\p{Latin}\\p{N}]{2,15}"
                       "[ ]{1,2}(?:주식회사|유한회사)|"
                       "(?:\\(주\\)|㈜)[\\p{Hangul}\\p{Latin}\\p{N}]{2,15}|"
                       "[\\p{Hangul}\\p{Latin}\\p{N}]{2,15}(?:\\(주\\)|㈜))"),
        QRegularExpression::UseUnicodePropertiesOption);
    // Arabic: from the word "company", a line's start, a field's colon ("جهة الإصدار: وكالة … ش.ذ.م.م",
    // issued by: …) or a preposition that leads to a name inside a sentence ("تحويل إلى بنك الظاهرة
    // الوطني ش.م.ع.ع", transferred to …), up to five words, then the form; Oman's forms add a letter
    // ("ش.م.ع.ع", "ش.م.ع.م"), Jordan's are written out or shortened without the company's letter
    // ("… م.ع.م", a public shareholding one).
    // After the word "company", a sentence's line may break inside the name ("… وكيلنا في دبي، شركة الأفق
    // للتجهيزات" / "الطبية ش.ذ.م.م، خلال …").
    static const QRegularExpression arabic(
        QStringLiteral("(?:(?<!\\p{L})ال)?شركة(?:[ \\t]+[\\p{Arabic}&\\-]+){1,4}[ \\t]*\\n[ \\t]*"
                       "(?:[\\p{Arabic}&\\-]+[ \\t]+){1,3}%1(?![\\p{L}])|"
                       "(?:(?:(?<!\\p{L})ال)?شركة|^|(?<=:)|(?<=(?<!\\p{L})إلى |(?<!\\p{L})الى "
                       "|(?<!\\p{L})لدى |(?<!\\p{L})عبر "
                       "|(?<!\\p{L})لصالح |(?<!\\p{L})بواسطة ))[ \\t]*(?:[\\p{Arabic}&\\-]+[ \\t]+){1,5}"
                       "%1(?![\\p{L}])")
            .arg(QStringLiteral("(?:ش\\.ذ\\.م\\.م|ذ\\.م\\.م|ش\\.م\\.م|ش\\.م\\.ع\\.[عم]|ش\\.م\\.ع|"
                                "ش\\.م\\.خ|ش\\.م\\.ل|ش\\.م\\.ب|ش\\.م\\.ك|م\\.ع\\.م|%1)")
                     .arg(arabicFormsWrittenOut())),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption);
    // Inside a sentence the word "company" shows a Hebrew name's start ("מחברת איילון ביטוח בע"מ"), and so
    // do a bracket ("(א. מזרחי שיפוצים בע"מ)") and a preposition of its own word ("לבטח אצל איילון ביטוח
    // בע"מ", to insure with …), the owner's initial with its dot. A table's field
    // doubles the form's quote inside its own quotes ("נגב שמש אנרגיה בע""מ"").
    static const QRegularExpression hebrew(
        QStringLiteral(
            "(?:^|(?<=[:,;(])|(?<=(?<![\\p{L}])חברת )|(?<=(?<![\\p{L}])[ובלמהשכ]חברת )|"
            "(?<=(?<![\\p{L}])אצל |(?<![\\p{L}])מאת |(?<![\\p{L}])עם |(?<![\\p{L}])של ))[ \\t]*(?:(?:"
            "\\p{Hebrew}\\.|[\\p{Hebrew}&\\-'\"]+)[ \\t]+){1,4}בע(?:\"\"|[\"״])מ(?![\\p{L}])"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption);
    // Thai's word for a company before "or", "and", "of" or "which" is the sentence's noun ("ส่งซ่อมได้ที่
    // ศูนย์บริการของบริษัท หรือที่ห้างหุ้นส่วนจำกัด …", at the company's service centre or at the limited
    // partnership …), not a name's start, and a name holds no second word for a company.
    static const QRegularExpression thai(
        QStringLiteral("บริษัท[ \\t]*(?!หรือ|และ|ของ|ซึ่ง)(?:(?!จำกัด|บริษัท)\\S){1,40}(?:[ "
                       "\\t]+(?:(?!จำกัด|บริษัท)\\S){1,30}){0,2}[ \\t]*จำกัด"
                       "(?:[ \\t]*\\(มหาชน\\))?"),
        QRegularExpression::UseUnicodePropertiesOption);
    // A Thai limited partnership writes its form before the name, the short one after it too ("ห้าง
    // หุ้นส่วนจำกัด เชียงใหม่วัสดุภัณฑ์", "หจก. ล้านนาสุขภัณฑ์", "เบเกอรี่ลำพูน หจก."); Thai runs a name's
    // words together, so a blank or a mark ends it. "Or", "and", "of" or "which" after the form make it
    // the sentence's noun; a short form between a word and a name is the name's ("โดย หจก. …", by …).
    static const QRegularExpression thaiPartnership(
        QStringLiteral("(?:ห้างหุ้นส่วนจำกัด|หจก\\.)[ \\t]+(?!หรือ|และ|ของ|ซึ่ง|ที่|ใน)%1{2,30}|"
                       "(?<![\\p{Thai}])(?!โดย|จาก|และ|หรือ|ของ)%1{2,30}[ \\t]+หจก\\.(?![ \\t]*%1)")
            .arg(QStringLiteral("(?:(?![\\p{P}\\p{S}\\p{Z}\\s\\p{N}])\\p{Thai})")),
        QRegularExpression::UseUnicodePropertiesOption);
    // Hindi writes the English forms in its script ("गुलाबी नगर टेक्सटाइल्स लिमिटेड", "… प्राइवेट लिमिटेड",
    // shortened "… प्रा. लि.", "… कं. लि."),
    // the name as a field of its own: "लिमिटेड एडिशन" (limited edition) goes on in its sentence. A
    // postposition after the form ends the name in a sentence ("… प्रा. लि. से", from …; "… लिमिटेड ने")
    // where a line, a dash, a colon or a bracket shows its start: after a sentence's mark inside a line
    // the sentence's subject may stand first ("। बीमा … लिमिटेड द्वारा", insurance by …).
    static const QString hindiName
        = QStringLiteral("[ \\t]*(?:\\p{Devanagari}+[ \\t]+){1,5}(?:कं\\.[ \\t]*)?(?:प्राइवेट[ \\t]+|प्रा\\.[ "
                         "\\t]*)?(?:लिमिटेड|लि\\.)");
    static const QRegularExpression hindi(
        QStringLiteral("(?:^|(?<=[:,;।–(]))%1(?=[ \\t]*(?:[,;।\\n)]|$))|(?:^|(?<=[:–(]))%1(?=[ "
                       "\\t]+(?:से|को|ने|के|की|का|में|द्वारा|पर)(?![\\p{L}\\p{M}]))")
            .arg(hindiName),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption);
    // Bengali and Tamil write the English forms in their scripts as Hindi does ("মেঘনা বিল্ডার্স লিমিটেড",
    // "… লিঃ", "… ব্যাংক পিএলসি", "… பிரைவேட் லிமிடெட்"), the name a field or a line of its own, or
    // emphasised; Bengali joins a case's ending to it after a hyphen ("… লিমিটেড-এর তৈরি", made by …).
    static const QRegularExpression bengali(
        QStringLiteral("(?:^|(?<=[:,;।])|(?<=\\*\\*))[ \\t]*(?:[\\p{Bengali}\\-]+[ \\t]+){1,5}"
                       "(?:প্রাইভেট[ \\t]+)?(?:লিমিটেড|লিঃ|পিএলসি)(?![\\p{L}\\p{M}])"
                       "(?=[ \\t]*(?:[,;।\\n]|\\*\\*|$)|-\\p{Bengali})"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption);
    static const QRegularExpression tamil(
        QStringLiteral("(?:^|(?<=[:,;])|(?<=\\*\\*))[ \\t]*(?:[\\p{Tamil}\\-]+[ \\t]+){1,5}"
                       "(?:பிரைவேட்[ \\t]+)?லிமிடெட்(?![\\p{L}\\p{M}])(?=[ \\t]*(?:[,;\\n]|\\*\\*|$))"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption);
    // Armenian writes its forms after the quoted name («Արարատ Շին Նյութ» ՍՊԸ: limited, closed and open
    // joint-stock companies), Georgian before it (შპს „ქართული ფოლადი“: limited, joint-stock company).
    static const QRegularExpression armenian(
        QStringLiteral("«[^«»\\n]{1,60}»[ \\t]+(?:ՍՊԸ|ՓԲԸ|ԲԲԸ)(?![\\p{L}\\p{M}])"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression georgian(
        QStringLiteral("(?<![\\p{L}\\p{M}])(?:შპს|სს)[ \\t]+„[^„“”\\n]{1,60}[“”]"),
        QRegularExpression::UseUnicodePropertiesOption);
    // Arabic names a firm by the word "company" before a name of its own, with the article
    // ("شركة الواحة للتجارة العامة، دبي"), also without a legal form: up to a punctuation mark or the
    // line's end. The name's words after the first take the article, "for the" or "and the" (its
    // adjectives and trades); a word without them starts the sentence's object ("تتولى شركة المقاولون
    // العرب أعمال البناء", … will do the building work). A line that opens with "and the" goes on with
    // the name ("شركة النيل للإنشاءات" / "والتعمير تولت …"): the line's end is none of its ends, nor is it
    // before a line that opens with the trade's adjective ("… للصناعات" / "الغذائية في …").
    static const QRegularExpression arabicCompany(
        // Reinsurance is written as two words after "and" ("للتأمين وإعادة التأمين").
        QStringLiteral("(?<![\\p{L}])شركة[ \\t]+ال[^\\s،؛؟,:.]+(?:[ \\t]+(?:(?:ال|لل|وال|ولل)[^\\s،؛؟,:.]+|"
                       "وإعادة(?=[ \\t]+ال))){0,4}(?=[ \\t]*(?:[،,:؛]|\\n(?![ "
                       "\\t]*(?:وال|ولل|(?!التي|الذي)ال[^\\s،؛؟,:.]+ية?(?!\\p{L})))|$))"),
        QRegularExpression::UseUnicodePropertiesOption);
    // Estonian, Latvian and Lithuanian write the form before an unquoted name too ("OÜ Peipsi Puit",
    // "SIA Rīgas Ūdens"): only where the name fills its line or a list's field, as it does in a letter's
    // head and a payment's line, since inside a sentence the words after it run on ("AS … Võrust").
    // Italian's "sia esso …, sia …" ("whether it be") is no Latvian firm.
    static const QRegularExpression balticForm(
        QStringLiteral("(?:^|(?<=[,:;] ))(?:OÜ|AS|SIA(?![ \\t]+(?:ESS|ess)[OAIEoaie](?![\\p{L}]))|UAB)[ "
                       "\\t]+\\p{Lu}[\\p{L}\\-]+(?:[ \\t]+\\p{Lu}[\\p{L}\\-]+){0,3}"
                       "(?=[ \\t]*(?:[,;]|\\.?[ \\t]*$))"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption);
    // Lithuanian writes its public company's form before the quoted name too ("AB „Žemaitijos bankas“"),
    // as it does its private one's; Swedish never quotes after its form. The register writes either form
    // after the name and a comma ("„Vilniaus faneros fabrikas“, AB"), unless it opens the next name of a
    // list ("„Kuršių kava“, AB „Pajūrio energija“").
    static const QRegularExpression lithuanianPublic(
        QStringLiteral("(?<![\\p{L}\\p{N}])AB[ \\t]+„[^„“”\\n]{1,60}[“”]|„[^„“”\\n]{1,60}[“”],[ "
                       "\\t]*U?AB(?![\\p{L}\\p{N}])(?![ \\t]*„)"),
        QRegularExpression::UseUnicodePropertiesOption);
    // A sentence's line may break between a Greek or Cyrillic name and its form after it ("στο ναυπηγείο
    // Ναυπηγεία Περάματος Κουτσούκος" / "Ο.Ε. …", "(ФЕРМЕНТ-ПРОМ" / "д.о.о. Суботица)"): the name's
    // capitalised words end the line, after a lower-case word or a bracket that shows where they start
    // (the name is the pattern's first group).
    static const QString formsAfterWrap
        = QStringLiteral("(?:Α\\.Β\\.Ε\\.Ε\\.|Α\\.Ε\\.|Ο\\.Ε\\.|Ε\\.Ε\\.|Ε\\.Π\\.Ε\\.|Μ?\\.?Ι\\.Κ\\.Ε\\.|д\\."
                         "о\\.о\\.|Д\\.О\\.О\\.|"
                         "а\\.д\\.|А\\.Д\\.|ЕООД|ООД|ЕАД|АД)(?![\\p{L}\\p{N}])");
    static const QRegularExpression wrappedBeforeForm(
        QStringLiteral("(?:(?<![\\p{L}\\-])\\p{Ll}[\\p{L}\\-]*[ \\t]+|\\()((?=[\\p{Greek}\\p{Cyrillic}])"
                       "(?:\\p{Lu}[\\p{L}\\-]+[ \\t]+){0,3}\\p{Lu}[\\p{L}\\-]+[ \\t]*\\n[ \\t]*%1)")
            .arg(formsAfterWrap),
        QRegularExpression::UseUnicodePropertiesOption);
    // Only a text with such a form at a line's start is walked for the names before it.
    static const QRegularExpression formOpensLine(
        QStringLiteral("\\n[ \\t]*") + formsAfterWrap, QRegularExpression::UseUnicodePropertiesOption);
    // "AS Path", "SIA" in English: the forms count only in a text with the languages' own letters.
    auto balticFormBefore = [](const QString& text) {
        static const QRegularExpression balticLetter(QStringLiteral("[õÕāēīūĀĒĪŪėųįąęļņķģ]"));
        return (text.contains(QStringLiteral("OÜ")) || holdsAround(text, QLatin1String("AS "), 0)
                   || holdsAround(text, QLatin1String("SIA "), 0)
                   || holdsAround(text, QLatin1String("UAB "), 0))
            && balticLetter.match(text).hasMatch();
    };
    // Most texts hold none of the forms: quick looks spare the patterns' slow walk through them.
    const bool baltic = balticFormBefore(text);
    const bool quotedForm
        = (scripts.cyrillic
              && (text.contains(QChar(0x041E)) || text.contains(QChar(0x0410))
                  || text.contains(QStringLiteral("ГК")) || text.contains(QStringLiteral("ТД"))
                  || text.contains(QStringLiteral("ЕТ")) || text.contains(QStringLiteral("УК"))
                  || text.contains(QStringLiteral("П")) || text.contains(QStringLiteral("о.о."))
                  || text.contains(QStringLiteral("а.д."))))
        || (scripts.greek && text.contains(QChar(0x00BB))) || holdsAround(text, QLatin1String("UAB"), 0)
        || holdsAround(text, QLatin1String("SIA"), 0) // О, А
        || baltic; // Latvia's "AS "Dzintara Banka""
    const QList<QPair<const QRegularExpression*, bool>> patterns {
        { &quoted, quotedForm },
        { &japanese,
            scripts.han && (text.contains(QStringLiteral("会社")) || text.contains(QStringLiteral("公司"))) },
        { &korean,
            scripts.hangul
                && (text.contains(QStringLiteral("회사")) || text.contains(QStringLiteral("(주)"))
                    || text.contains(QChar(0x321C))) },
        { &arabic,
            scripts.arabic
                && (text.contains(QStringLiteral(".م")) || text.contains(QStringLiteral("المساهمة"))) },
        { &hebrew,
            scripts.hebrew
                && (text.contains(QStringLiteral("בע\"מ")) || text.contains(QStringLiteral("בע״מ"))
                    || text.contains(QStringLiteral("בע\"\"מ"))) },
        { &thai, scripts.thai && text.contains(QStringLiteral("จำกัด")) },
        { &thaiPartnership,
            scripts.thai
                && (text.contains(QStringLiteral("ห้างหุ้นส่วนจำกัด")) || text.contains(QStringLiteral("หจก."))) },
        { &arabicCompany, scripts.arabic && text.contains(QStringLiteral("شركة")) },
        { &hindi, text.contains(QStringLiteral("लिमिटेड")) || text.contains(QStringLiteral("लि.")) },
        { &bengali,
            text.contains(QStringLiteral("লিমিটেড")) || text.contains(QStringLiteral("লিঃ"))
                || text.contains(QStringLiteral("পিএলসি")) },
        { &tamil, text.contains(QStringLiteral("லிமிடெட்")) },
        { &armenian,
            text.contains(QStringLiteral("ՍՊԸ")) || text.contains(QStringLiteral("ՓԲԸ"))
                || text.contains(QStringLiteral("ԲԲԸ")) },
        { &georgian, text.contains(QStringLiteral("შპს „")) || text.contains(QStringLiteral("სს „")) },
        { &balticForm, baltic },
        { &lithuanianPublic,
            text.contains(QStringLiteral("AB „")) || text.contains(QStringLiteral("“, AB"))
                || text.contains(QStringLiteral("“, UAB")) },
        { &wrappedBeforeForm, (scripts.greek || scripts.cyrillic) && formOpensLine.match(text).hasMatch() },
    };
    // The patterns of scripts that write a form without Latin letters near it are tried only on the
    // text's runs of characters their matches hold (every character beyond ASCII and the few of ASCII
    // each writes), around a letter of the script that every match holds: a line's start or a
    // look-behind as the pattern's first step lets the pattern library skip no position of the text.
    auto beyondAscii = [](QChar c, const char* ascii) {
        return c.unicode() >= 0x80 || (c.unicode() != 0 && std::strchr(ascii, c.toLatin1()));
    };
    auto between
        = [](QChar c, ushort first, ushort last) { return c.unicode() >= first && c.unicode() <= last; };
    struct Runs
    {
        std::function<bool(QChar)> inRun;
        std::function<bool(QChar)> seed;
    };
    const QHash<const QRegularExpression*, Runs> runs {
        // A syllable of "회사" or "주" or the bracketed sign in each; Latin letters and digits in names.
        { &korean,
            { [&](QChar c) {
                 return beyondAscii(c, " \t()") || (c.unicode() < 0x80 && c.isLetterOrNumber());
             },
                [&](QChar c) { return between(c, 0xAC00, 0xD7A3) || c.unicode() == 0x321C; } } },
        { &hindi,
            { [&](QChar c) { return beyondAscii(c, " \t."); },
                [&](QChar c) { return between(c, 0x0900, 0x097F); } } },
        // Hyphens join a name's words in Bengali and Tamil, and a case's ending to the form in Bengali.
        { &bengali,
            { [&](QChar c) { return beyondAscii(c, " \t-"); },
                [&](QChar c) { return between(c, 0x0980, 0x09FF); } } },
        { &tamil,
            { [&](QChar c) { return beyondAscii(c, " \t-"); },
                [&](QChar c) { return between(c, 0x0B80, 0x0BFF); } } },
        // The short form's dot; its letters, or the long form's, in each.
        { &thaiPartnership,
            { [&](QChar c) { return beyondAscii(c, " \t."); },
                [&](QChar c) { return between(c, 0x0E00, 0x0E7F); } } },
    };
    QList<NameAt> names;
    for (const auto& [pattern, present] : patterns) {
        if (!present)
            continue;
        const auto take = [&, pattern = pattern](const QRegularExpressionMatch& match) {
            QString name = match.captured(0).simplified();
            int start = int(match.capturedStart(0));
            if (pattern == &wrappedBeforeForm) {
                name = match.captured(1).simplified();
                start = int(match.capturedStart(1));
            }
            // "من صنع شركة الخليج … ش.م.ع" (made by the company …): the name starts at "company", the
            // last one where "and" joins two ("شركة النور للتجارة وشركة الأفق للمقاولات ذ.م.م"), with its
            // article where it has one ("الشركة العربية … المساهمة الخاصة").
            const int company = pattern == &arabic ? arabicCompanyWord(name) : -1;
            if (company > 0) {
                start += arabicCompanyWord(match.captured(0));
                name = name.mid(company);
            }
            if (pattern == &arabic && company < 0)
                name = afterArabicPreposition(name);
            if (pattern == &hebrew) {
                // A list's mark opens the line before the name ("  - מעליות הנגב בע"מ – 268,000 ₪").
                static const QRegularExpression listMark(QStringLiteral("^[ \\t]*[\\-–•*][ \\t]+"));
                name.remove(listMark);
                name = afterHebrewLeadingWords(name.replace(QStringLiteral("\"\""), QStringLiteral("\"")));
                const QString opened = hebrewNameOpenedAbove(text, start);
                if (!opened.isEmpty() && !name.startsWith(QLatin1Char('"')) && !name.startsWith(u'״'))
                    name = opened + QLatin1Char(' ') + name;
            }
            if (pattern == &hindi) {
                const int above = hindiNameStartOnLineAbove(text, start);
                if (above < start) {
                    name = text.mid(above, start - above).simplified() + QLatin1Char(' ') + name;
                    start = above;
                }
                name = afterHindiSentenceWords(name);
            }
            if (pattern == &korean) {
                // "협력업체인 주식회사 성원전기가" (the partner firm, Seongwon Electric): a word that ends
                // in the copula's "인" says what the firm after the form is.
                static const QRegularExpression nameAfterForm(QStringLiteral("^[ \\t]+\\p{Hangul}{2,}"),
                    QRegularExpression::UseUnicodePropertiesOption);
                if (name.contains(QLatin1Char(' ')) && name.section(QLatin1Char(' '), 0, 0).endsWith(u'인')
                    && nameAfterForm.match(text.midRef(match.capturedEnd(0), 20)).hasMatch())
                    return;
                name = koreanNameAround(name);
                if ((name.startsWith(QStringLiteral("주식회사"))
                        || name.startsWith(QStringLiteral("유한회사")))
                    && namesABranchOfTheFirmBefore(text, start, name))
                    return;
            }
            if (pattern == &arabicCompany)
                name = withoutArabicHonorific(name);
            if (pattern == &japanese && !name.startsWith(QStringLiteral("株式会社"))
                && !name.startsWith(QStringLiteral("有限会社"))
                && !name.startsWith(QStringLiteral("合同会社"))) {
                int kana = japaneseNameStartAfterParticle(text, start);
                if (kana == 0)
                    kana = japaneseNameStartBeforeKana(text, start);
                name = text.mid(start - kana, kana) + name;
                start -= kana;
                const int clause = chineseClauseBeforeName(text, start, name);
                name = name.mid(clause);
                start += clause;
            }
            if (pattern == &quoted && !match.captured(0).at(0).isLetter()) {
                start = quotedNameStart(text, start);
                name = text.mid(start, int(match.capturedEnd(0)) - start).simplified();
            }
            int end = int(match.capturedEnd(0));
            if (pattern == &japanese && withJapaneseCareOf(name)) {
                name.chop(1);
                --end;
            }
            if (pattern == &japanese) {
                const int after = int(afterJapaneseNameAfterForm(name));
                name.chop(after);
                end -= after;
            }
            if (pattern == &korean) {
                const int particle = koreanParticleAtEnd(name);
                name.chop(particle);
                end -= particle;
            }
            const int town = pattern == &thaiPartnership && !name.endsWith(QStringLiteral("หจก."))
                ? thaiTownEndingName(text, end)
                : 0;
            if (town > 0) {
                name += QLatin1Char(' ') + text.mid(end, town).trimmed();
                end += town;
            }
            // "AS IS" in a licence's capitals: a Baltic firm's name is written in small letters too.
            if (pattern == &balticForm && name.startsWith(QLatin1String("AS ")) && name == name.toUpper())
                return;
            if (!name.isEmpty() && !namesAKindOfFirm(name))
                names.append({ name, start, end - start, pattern != &arabicCompany });
        };
        const auto inRuns = runs.constFind(pattern);
        if (pattern == &japanese) {
            // Each name holds its form, whose last word is one of these, after at most sixteen letters (a
            // pair of halves each) and a seat, or before at most twelve: looked for only near them.
            static const QStringList formEnds { QStringLiteral("会社"), QStringLiteral("公司") };
            constexpr int before = 64;
            constexpr int reach = 96;
            forEachMatchNearAnchors(japanese, text, formEnds, before, reach, take);
        } else if (pattern == &arabic) {
            // Each name ends in its form (a short one holds the letter mīm before a dot, one written out
            // starts with the word for shareholding) after at most nine words over one line break (the
            // word "company" and four words, then three): tried only from those words on, not at every
            // character of a run of Arabic.
            static const QStringList forms { QStringLiteral("م."), QStringLiteral("المساهمة") };
            constexpr int words = 9;
            constexpr int reach = 32; // the rest of the longest form written out, and a letter after it
            forEachMatchBeforeForms(arabic, text, forms, words, 1, reach, take);
        } else if (pattern == &hebrew) {
            // As Arabic: four words before the form, on its line.
            static const QStringList forms { QStringLiteral("בע\"מ"), QStringLiteral("בע״מ"),
                QStringLiteral("בע\"\"מ") };
            constexpr int words = 5;
            constexpr int reach = 8;
            forEachMatchBeforeForms(hebrew, text, forms, words, 0, reach, take);
        } else if (inRuns != runs.cend()) {
            forEachMatchInRuns(*pattern, text, inRuns->inRun, inRuns->seed, take);
        } else {
            auto it = pattern->globalMatch(text);
            while (it.hasNext())
                take(it.next());
        }
    }
    return names;
}

// How many characters after a Thai name, written after its form, hold a town that ends the name's line
// ("ห้างหุ้นส่วนจำกัด ลำปางเซรามิค ลำพูน": the partnership registered with its province); 0 where none do.
int thaiTownEndingName(const QString& text, int nameEnd)
{
    static const QRegularExpression town(
        QStringLiteral("^[ \\t]+(\\p{Thai}{2,20})\\s*$"), QRegularExpression::UseUnicodePropertiesOption);
    const int lineEnd = int(nextLineBreak(text, nameEnd));
    const QRegularExpressionMatch match
        = town.match(text.midRef(nameEnd, lineEnd < 0 ? -1 : lineEnd - nameEnd));
    if (!match.hasMatch()
        || Gazetteer::installed().placeNamed(match.captured(1), QStringLiteral("tha")).isEmpty())
        return 0;
    return int(match.capturedEnd(1));
}

// The next match of a pattern at or after from, matched on a piece of the text at a time: matching on a
// long text checks all of it on every call. base: where the matched piece starts in the text, which the
// match's positions count from. A match is far shorter than the piece's margin.
QRegularExpressionMatch nextMatchInPieces(
    const QRegularExpression& pattern, const QString& text, int from, int& base)
{
    constexpr int piece = 4096;
    constexpr int lookBehind = 16;
    constexpr int longestMatch = 512;
    for (int at = from; at < text.size(); at += piece) {
        base = qMax(0, at - lookBehind);
        const int length = at - base + piece + longestMatch;
        const QRegularExpressionMatch match = pattern.match(text.midRef(base, length), at - base);
        if (match.hasMatch() && (base + match.capturedStart(0) < at + piece || base + length >= text.size()))
            return match;
    }
    return {};
}

// A pattern that ends in "$" matched on the reach characters before end, with one more for its look
// behind: matching on the whole text would check all of it each time.
QRegularExpressionMatch matchBefore(
    const QRegularExpression& pattern, const QString& text, int end, int reach)
{
    const int from = qMax(0, end - reach);
    const int windowStart = qMax(0, from - 1);
    return pattern.match(text.midRef(windowStart, end - windowStart), from - windowStart);
}

// Whether the word after a Korean form is a branch ("…점", "센텀점") of the firm whose name stands before the
// form ("대한러닝용품 주식회사 센텀점에서", at the Centum branch of Daehan Running Goods): the form ends that
// name, and the branch is none. A word before the form that carries a particle or is a date is the
// sentence's, and then the form opens the name after it.
bool namesABranchOfTheFirmBefore(const QString& text, int formStart, const QString& found)
{
    if (!found.endsWith(u'점'))
        return false;
    static const QRegularExpression nameBefore(
        QStringLiteral("(?<![\\p{L}\\p{N}])([\\p{Hangul}\\p{Latin}\\p{N}]{2,15})[ \\t]+$"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch before = matchBefore(nameBefore, text, formStart, 20);
    if (!before.hasMatch())
        return false;
    static const QRegularExpression date(
        QStringLiteral("^\\p{N}+(?:년|월|일)$"), QRegularExpression::UseUnicodePropertiesOption);
    const QString word = before.captured(1);
    return withoutKoreanParticle(word) == word && !date.match(word).hasMatch();
}

// Names in the scripts and languages whose firms the rules above do not find.
QList<NameAt> namesInOtherScripts(const QString& text, const Scripts& scripts, const QString& language)
{
    QList<NameAt> names;
    if (scripts.cyrillic)
        names += cyrillicLowerCaseNouns(text) + cyrillicSoleTraders(text) + cyrillicBanks(text);
    if (scripts.han)
        names += namesInChineseSentences(text) + japaneseShortForms(text) + chineseCarriers(text)
            + japaneseTradeNames(text) + chineseShopNames(text);
    if (scripts.hebrew)
        names += hebrewNames(text) + hebrewBanks(text);
    if (scripts.thai)
        names += thaiBanks(text);
    if (scripts.hangul)
        names += koreanNamesBeforeParticles(text) + koreanCardIssuers(text) + koreanTradeNames(text);
    if (scripts.arabic)
        names += persianNames(text) + arabicTradeNames(text) + persianTradeNames(text)
            + shopsInArabicScript(text);
    names += vietnameseNames(text) + vietnameseTradeNames(text, language) + turkishTradeNames(text, language)
        + hindiTradeNames(text) + hindiBanks(text) + indonesianNames(text, language)
        + serbianSoleTraders(text, language) + slavicAdjectiveBanks(text, language);
    return names;
}

// A name found whole and, by a rule that starts it after a word of its sentence, without its first
// characters ("上海和平饭店有限公司", "平饭店有限公司"): scripts without blanks show no word's start, so
// the shorter is a piece of the longer.
QStringList withoutJoinedPieces(const QStringList& names)
{
    // The ends of the names after such a character, each name's in one pass rather than every pair's.
    QSet<QString> pieces;
    for (const QString& other : names) {
        for (int at = 1; at <= other.size(); ++at) {
            if (writtenWithoutSpaces(other.at(at - 1)))
                pieces.insert(other.mid(at));
        }
    }
    QStringList kept;
    for (const QString& name : names) {
        if (!pieces.contains(name))
            kept.append(name);
    }
    return kept;
}

// A name found with words of its sentence before it, the last of them a preposition's letter joined to
// the name, as Hebrew writes "in", "to" and "from" ("בהוראת קבע בבנק הצפון בע"מ", by standing order at
// the North Bank): the shorter name is the firm's.
QStringList withoutJoinedPrepositions(const QStringList& names)
{
    static const QString prefixes = QStringLiteral("בלמוהשכ");
    const QSet<QString> found(names.begin(), names.end());
    QStringList kept;
    for (const QString& name : names) {
        bool longer = false;
        for (int at = 1; at < name.size() && !longer; ++at) {
            longer = name.at(at - 1) == QLatin1Char(' ') && prefixes.contains(name.at(at))
                && found.contains(name.mid(at + 1));
        }
        if (!longer)
            kept.append(name);
    }
    return kept;
}

} // namespace rules

} // namespace vaj::dizez
