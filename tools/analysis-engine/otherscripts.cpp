// Company candidates in other scripts and languages that write no legal form after the name.
#include "analysisrules.h"

#include <QHash>
#include <cstring>
#include <functional>

namespace vaj::dizez {

namespace rules {

int thaiTownEndingName(const QString& text, int nameEnd);
QString notInChineseName();
QString chineseVerbsBeforeName();
QString chineseRoles();
QRegularExpressionMatch matchBefore(
    const QRegularExpression& pattern, const QString& text, int end, int reach);
bool namesABranchOfTheFirmBefore(const QString& text, int formStart, const QString& found);
const QSet<QString>& hindiSentenceWords();
QString afterHindiSentenceWords(const QString& name);

} // namespace rules

using namespace rules;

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
        { &arabic,
            { [&](QChar c) { return beyondAscii(c, " \t\n&-."); },
                [&](QChar c) { return between(c, 0x0600, 0x06FF); } } },
        { &hebrew,
            { [&](QChar c) { return beyondAscii(c, " \t.&-'\""); },
                [&](QChar c) { return between(c, 0x05D0, 0x05EA); } } },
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

// A letterhead may name a shop's two trades apart by a dash ("ΦΟΥΡΝΟΣ - ΖΑΧΑΡΟΠΛΑΣΤΕΙΟ «Η ΚΑΛΗ ΜΕΡΑ»"):
// where the first opens the line, the name starts there. Gives where the name starts.
int otherTradeBefore(const QString& text, int tradeStart)
{
    static const QRegularExpression trade(
        QStringLiteral("(?:^|(?<=\\n))[ \\t]*([\\p{Cyrillic}\\p{Greek}]{3,24})[ \\t]+[-–][ \\t]+$"),
        QRegularExpression::UseUnicodePropertiesOption);
    constexpr int reach = 40;
    const int from = qMax(0, tradeStart - reach);
    const QRegularExpressionMatch match = trade.match(text.midRef(from, tradeStart - from));
    return match.hasMatch() && isCyrillicOrGreekTrade(match.captured(1)) ? from + int(match.capturedStart(1))
                                                                         : tradeStart;
}

// A kind's word that names no firm before its quoted name: a state's corporation or agency
// ("государственной корпорацией «Агентство по страхованию вкладов»", "державне агентство «…»"), and a
// bank's online service ("в интернет-банке «ВКБ Онлайн»").
bool namesNoShop(const QString& text, const QRegularExpressionMatch& match)
{
    static const QRegularExpression service(QStringLiteral("^(?:интернет|інтернет|онлайн)-банк"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression state(
        QStringLiteral("(?<!\\p{L})(?:государственн|державн|държавн|државн)\\p{Ll}*$"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption);
    const QString before = wordAround(text, int(match.capturedStart(2)) - 1, -1);
    return service.match(match.captured(2)).hasMatch()
        || (match.capturedLength(1) == 0 && state.match(before).hasMatch());
}

// A shop's, a pharmacy's or a factory's name in quotes after the word of its trade, as Russian,
// Ukrainian, Bulgarian and Serbian write a firm without its legal form ("Аптека «Зелений хрест»",
// "в магазине «Ромашка»", "РЕСТОРАН „СТАРА ЧАРШИЈА“"): the trade's word, declined as the text
// writes it, and the quoted name. Flat owners' associations, clubs and papers name no trade.
QStringList cyrillicTradeNames(const QString& text, const Scripts& scripts)
{
    // A list's or a statement's line, or a bracket, may open with the shop's kind, an adjective before
    // the trade's word ("Книжный магазин «Смена»", "(Књиговодствена агенција „Биланс плус“, …)"); inside a
    // sentence a capitalised adjective is its first word. Ukrainian writes its apostrophe as a letter
    // too ("Кавʼярня").
    static const QRegularExpression tradeQuote(
        QStringLiteral(
            "(?:(?:^|(?<=\\t|  "
            "|\\())(\\p{Lu}\\p{Ll}+(?:ый|ий|ій|ой|ая|яя|ое|ее|ые|ие|ська|ський|ське|ски|ска|ско|на|ва))"
            "[ \\t]+)?(?<![\\p{L}\\p{N}'’ʼ\\-])([\\p{Cyrillic}\\p{Greek}'’ʼ\\-]{3,24})(?:[ \\t]+|[ "
            "\\t]*\\n[ \\t]*)")
            + nameInQuotes(),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption);
    if ((!scripts.cyrillic && !scripts.greek)
        || (!text.contains(QChar(0x00AB)) && !text.contains(QChar(0x201E)) && !text.contains(QChar(0x201C))))
        return {};
    QStringList names;
    auto it = tradeQuote.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (!isCyrillicOrGreekTrade(match.captured(2)) || namesNoShop(text, match))
            continue;
        // A sentence names the shop by a common noun before its name ("предоставил магазин «Ярославские
        // узоры»", "Новый магазин «Ромашка» открылся"): the name is the quoted one. A statement's,
        // a list's or a letterhead's entry is the shop's kind and name ("03.11  Аптека «Зелений хрест»,
        // Львів", "Книжный магазин «Смена»").
        const int start = int(match.capturedStart());
        const int end = int(match.capturedEnd());
        int before = lastNonBlank(text, start - 1);
        const bool afterWord = before >= 0 && start - before == 2 && text.at(before).isLetterOrNumber();
        static const QRegularExpression sentenceGoesOn(
            QStringLiteral("^[ \\t]+\\p{Ll}+(?:[ \\t,;!?]|\\.(?:\\s|$))"),
            QRegularExpression::UseUnicodePropertiesOption);
        // A sentence's start counts as a line's ("… ставку. Магазин «Пятёрочка» на углу закрыт.").
        const bool opensLine = before < 0 || QStringLiteral("\n.!?").contains(text.at(before));
        // A line that opens in lower case after one ending in a word goes on with its sentence
        // ("…купил\nхолдинг «СтальИнвест», всё стало…").
        const bool wrapped = before > 0 && text.at(before) == QLatin1Char('\n')
            && match.capturedLength(1) == 0 && text.at(start).isLower() && text.at(before - 1).isLetter();
        const bool inSentence
            = afterWord || wrapped || (opensLine && sentenceGoesOn.match(text.midRef(end, 40)).hasMatch());
        const int wordEnd = int(match.capturedEnd(2));
        const QString quoted = text.mid(wordEnd, end - wordEnd).trimmed();
        // A chain of shops is named with its chain's word ("владелец сети магазинов «Фермерская лавка»"),
        // and with the adjective of its kind ("торговой сети «Волжский двор»").
        static const QRegularExpression adjective(QStringLiteral("^\\p{L}{3,}(?:ая|ой|ую|ою|на|ної|ну|ною)$"),
            QRegularExpression::UseUnicodePropertiesOption);
        const QString chain = afterWord ? wordAround(text, start - 1, -1) : QString();
        const bool chainBefore = chainWords().contains(chain.toLower())
            || (chainWords().contains(match.captured(2).toLower()) && adjective.match(chain).hasMatch());
        const bool chainWithKind
            = match.capturedLength(1) > 0 && chainWords().contains(match.captured(2).toLower());
        // A trade's word capitalised inside a sentence is the name's own ("на счёт в Банке «Кольцо Урала»",
        // "ноћење у Хотелу „Шумадија“"), as only a sentence's first word is otherwise.
        const bool ownWord = afterWord && match.capturedLength(1) == 0 && text.at(start).isUpper();
        const int kindStart = otherTradeBefore(text, start);
        QString name = chainWithKind || (ownWord && !chainBefore) ? text.mid(start, end - start).simplified()
            : chainBefore
            ? text.mid(start - 1 - int(chain.size()), end - start + 1 + int(chain.size())).simplified()
            : inSentence ? quoted.mid(1).chopped(1).simplified()
                         : text.mid(kindStart, end - kindStart).simplified();
        // A sole trader's shop on its own line names its owner after a dash ("ΖΑΧΑΡΟΠΛΑΣΤΕΙΟ «Η ΓΛΥΚΙΑ
        // ΚΑΛΑΜΑΡΙΑ» – ΕΛΕΝΗ ΜΑΥΡΙΔΟΥ", "Кафе «Липа» – Ирина Петрова"): given name and surname, the line's
        // end after them; a town there is the shop's branch ("… – Нижний Новгород").
        static const QRegularExpression ownerAfterDash(
            QStringLiteral("^[ \\t]+[–—-][ \\t]+((?:\\p{Lu}{2,}|\\p{Lu}\\p{Ll}+)[ \\t]+(?:\\p{Lu}{2,}|"
                           "\\p{Lu}\\p{Ll}+))[ \\t]*(?=\\r?\\n|$)"),
            QRegularExpression::UseUnicodePropertiesOption);
        if (!inSentence && !chainBefore && !ownWord) {
            const QRegularExpressionMatch owner = ownerAfterDash.match(text.midRef(end, 60));
            if (owner.hasMatch()
                && Gazetteer::installed().placeNamed(owner.captured(1).simplified()).isEmpty())
                name += QLatin1Char(' ') + owner.captured().simplified();
        }
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

// Where a name that fills a table's cell or a list's entry starts, its kind's words before the
// capitalised ones ("Код,Производител" / "СИ-201,Млечна ферма Стара планина ООД,Троян"): at the
// entry's start when the words before the name are a capitalised word and lower-case ones, and the
// name ends its entry; else where the name starts.
int fieldStart(const QString& text, int nameStart, int nameEnd)
{
    static const QRegularExpression kind(
        QStringLiteral("(?<=[,;\\t])[ ]?(\\p{Lu}\\p{Ll}+(?:[ ]\\p{Ll}{3,}){0,2})[ ]$"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression entryEnds(QStringLiteral("^[ \\t]*(?:[,;\\t\\r\\n]|$)"));
    constexpr int reach = 40;
    const int from = qMax(0, nameStart - reach);
    const QRegularExpressionMatch words = kind.match(text.midRef(from, nameStart - from));
    if (!words.hasMatch() || !entryEnds.match(text.midRef(nameEnd, 4)).hasMatch())
        return nameStart;
    return from + int(words.capturedStart(1));
}

// Greek quotes a firm's whole name with its legal form inside the guillemets ("της «Κ. Νικολαΐδης –
// Αλευρόμυλοι Σερρών Α.Β.Ε.Ε.»"), and a line may break inside it: the quoted words are the name,
// initials, dashes and all, where the capitalised words before the form are only its end.
QStringList greekQuotedNames(const QString& text)
{
    if (!text.contains(QChar(0x00AB)))
        return {};
    static const QRegularExpression quoted(
        QStringLiteral(
            "«((?=\\p{Greek})\\p{Lu}(?:[^«»\\n]|\\n(?![ \\t]*\\n)){1,80}?[ \\t\\n]+"
            "(?:Α\\.Β\\.Ε\\.Ε\\.|Α\\.Ε\\.Β\\.Ε\\.|Α\\.Α\\.Ε\\.|Α\\.Ν\\.Ε\\.|Α\\.Ε\\.|Ο\\.Ε\\.|Ε\\.Ε\\.|"
            "Ε\\.Π\\.Ε\\.|Μ\\.Ε\\.Π\\.Ε\\.|Μ?\\.?Ι\\.Κ\\.Ε\\.|ΑΕ|ΕΠΕ|ΙΚΕ))»"),
        QRegularExpression::UseUnicodePropertiesOption);
    // A quoted sentence that ends in a firm's name («Ευχαριστούμε την Παπαδόπουλος Α.Ε.») is no name:
    // a name's words are capitalised, but for the joining ones.
    static const QSet<QString> joining = ruleWordSet(QStringLiteral("greek-quoted-names.joining"));
    QStringList names;
    auto it = quoted.globalMatch(text);
    while (it.hasNext()) {
        const QString name = it.next().captured(1).simplified();
        const QStringList words = name.split(QLatin1Char(' '));
        const bool capitalised = std::all_of(words.begin(), words.end(),
            [](const QString& word) { return !word.at(0).isLower() || joining.contains(word); });
        if (capitalised && !names.contains(name))
            names.append(name);
    }
    return names;
}

// A Turkish limited company's form broken over two lines ("… Danışmanlık Ltd." / "Şti.'nin önerdiği"):
// the rest of the form, with the break. Gives its length.
int turkishFormsRestOnNextLine(const QString& text, const QString& form, int formEnd)
{
    if (form != QLatin1String("Ltd.") && form != QLatin1String("LTD."))
        return 0;
    static const QRegularExpression rest(QStringLiteral("^[ \\t]*\\r?\\n[ \\t]*(?:Şti\\.|ŞTİ\\.)"));
    const QRegularExpressionMatch match = rest.match(text.midRef(formEnd, 20));
    return match.hasMatch() ? int(match.capturedLength()) : 0;
}

// Greek firms' registered names may go on after the form with what the firm does, ending in the
// noun for a business or a company ("Μαυρίδης Α.Ε. Ξενοδοχειακές Επιχειρήσεις", "Παπαδόπουλος Ο.Ε.
// Εμπορική Εταιρεία"): those words, where they close the line or the clause, are the name's. Gives
// their length, with the blank.
int greekBusinessAfterForm(const QString& text, const QString& form, int formEnd)
{
    if (form.isEmpty() || form.at(0).script() != QChar::Script_Greek)
        return 0;
    static const QRegularExpression business(
        QStringLiteral("^ (?:\\p{Greek}+ ){0,3}(?:Επιχειρήσεις|Επιχείρηση|Εταιρεία|Εταιρία|ΕΠΙΧΕΙΡΗΣΕΙΣ|"
                       "ΕΠΙΧΕΙΡΗΣΗ|ΕΤΑΙΡΕΙΑ|ΕΤΑΙΡΙΑ)(?=[ \\t]*(?:[.,;·)]|\\r?\\n|$))"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = business.match(text.midRef(formEnd, 80));
    return match.hasMatch() ? int(match.capturedLength()) : 0;
}

// A Slovenian sole trader's registered name is the trade's name, a comma and the owner's name before
// the form ("Mizarstvo Kern, Jure Kern s.p.", "Trgovina Pohorje, Marjan Lešnik s.p."): the capitalised
// words before the comma, when the owner's name is a given name and a surname, and those words start
// with no given name we know nor name a town ("Kranj, Jure Kern s.p."); a comma without a blank is a
// table's ("D0012,Elektro Jereb s.p."). Gives where they start, or -1.
int soleTradersTradeName(const QString& text, int ownerStart, const QString& owner)
{
    if (!owner.endsWith(QLatin1String(" s.p.")) || owner.count(QLatin1Char(' ')) != 2)
        return -1;
    static const QRegularExpression trade(
        QStringLiteral("(?<![\\p{L}\\p{N}&.\\-])((?:\\p{Lu}[\\p{L}\\p{N}\\-'’&]*[ \\t]+){0,3}"
                       "\\p{Lu}[\\p{L}\\p{N}\\-'’&]*),[ \\t]+$"),
        QRegularExpression::UseUnicodePropertiesOption);
    const int from = qMax(0, ownerStart - 60);
    // A line or a table's cell may open it with the trade in lower case after its first word
    // ("Čistilni servis Blesk, Janja Kern s.p.;Partizanska 7"), as Slovenian writes a name.
    static const QRegularExpression tradeInLowerCase(
        QStringLiteral("(?<![\\p{L}\\p{N}&.\\-])(\\p{Lu}\\p{Ll}+(?:[ \\t]+\\p{Ll}[\\p{L}\\-]*){1,2}(?:[ "
                       "\\t]+\\p{Lu}[\\p{L}\\p{N}\\-'’&]*){1,3}),[ \\t]+$"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch lowerCase = tradeInLowerCase.match(text.midRef(from, ownerStart - from));
    const int lowerCaseStart = lowerCase.hasMatch() ? from + int(lowerCase.capturedStart(1)) : -1;
    if (lowerCaseStart == 0
        || (lowerCaseStart > 0 && QStringLiteral("\n;\t").contains(text.at(lowerCaseStart - 1))))
        return lowerCaseStart;
    const QRegularExpressionMatch match = trade.match(text.midRef(from, ownerStart - from));
    if (!match.hasMatch())
        return -1;
    const QString words = match.captured(1).simplified();
    if (Gazetteer::isGivenName(words.section(QLatin1Char(' '), 0, 0))
        || !Gazetteer::installed().placeNamed(words).isEmpty())
        return -1;
    return from + int(match.capturedStart(1));
}

// Serbian and Bulgarian name a bank or a works by an adjective and a lower-case noun before the
// legal form ("Нишка банка а.д.", "Пощенска банка АД"), which the rule of capitalised words misses;
// a sentence's line may break between any two of its words ("код Савске" / "банке а.д.", "код Дунав
// банке" / "а.д. Нови Сад").
QList<NameAt> cyrillicLowerCaseNouns(const QString& text)
{
    if (!text.contains(QStringLiteral("а.д.")) && !text.contains(QStringLiteral("д.о.о."))
        && !text.contains(QStringLiteral("АД")) && !text.contains(QStringLiteral("ООД")))
        return {};
    static const QRegularExpression name(
        QStringLiteral("(?<![\\p{L}\\p{N}])\\p{Lu}\\p{Ll}+(?:[ \\t]+|[ \\t]*\\n[ \\t]*)\\p{Ll}{3,}"
                       "(?:(?:[ \\t]+|[ \\t]*\\n[ \\t]*)\\p{Ll}{3,})?(?:[ \\t]+|[ \\t]*\\n[ \\t]*)"
                       "(?:а\\.д\\.о\\.|а\\.д\\.|д\\.о\\.о\\.|АД|ЕАД|ООД|ЕООД)(?![\\p{L}\\p{N}])"),
        QRegularExpression::UseUnicodePropertiesOption);
    // Tried only on runs of letters, blanks, line breaks and dots that hold a "д" of the forms.
    auto inRun = [](QChar c) {
        return c.unicode() >= 0x80 || (c.unicode() < 0x80 && c.isLetter()) || c == QLatin1Char(' ')
            || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('.');
    };
    auto seed = [](QChar c) { return c.unicode() == 0x0434 || c.unicode() == 0x0414; };
    QList<NameAt> names;
    forEachMatchInRuns(name, text, inRun, seed, [&](const QRegularExpressionMatch& match) {
        // A capitalised word that opens its sentence is no name's start ("Плаћање врши а.д.").
        int before = lastNonBlank(text, int(match.capturedStart()) - 1);
        if (before < 0 || QStringLiteral(".!?:\n").contains(text.at(before)))
            return;
        const int start = fieldStart(text, int(match.capturedStart()), int(match.capturedEnd()));
        const int end = int(match.capturedEnd());
        names.append({ text.mid(start, end - start).simplified(), start, end - start });
    });
    return names;
}

QString notInChineseName()
{
    return QStringLiteral(
        "[由的在向从從与與给給把被是及跟对對于於请請将將已这這那每各某了]|委托|委託|通过|通過|选择|選擇|"
        // "Through" ("本合同经…公司居间促成", this contract was brokered by …), not the "经" of a name's
        // words of trade ("经纪", broker; "经贸", "经编") nor of a post ("销售经理", sales manager).
        "[经經](?![纪紀营營济濟贸貿销銷纬緯典编編开開理历歷验驗常费費过過])|"
        "我|你|您|他们|他們|她们|她們|贵司|貴司|本公司|本司|该|該|此|一家|公司|%1|%2|"
        // A party's or a role's word and "is" ("物业服务企业为…", the property firm is …; "甲方为…").
        "(?:企业|企業|单位|單位|方|人)(?:为|為)")
        .arg(chineseRoles(), chineseVerbsBeforeName());
}

// The verbs and words of listing a sentence puts right before a firm's name ("客户包括…公司", its
// customers include …; "布料采用…有限公司阻燃面料", the cloth is …'s; "设立…公司", to set up …): the name
// starts after them.
QString chineseVerbsBeforeName()
{
    return QStringLiteral(
        "包括|包含|采用|採用|使用|来自|來自|购自|購自|购买|購買|收购|收購|感谢|感謝|携手|"
        "攜手|例如|比如|以及|其中|成立|设立|設立|注册|註冊|创办|創辦|组建|組建|开办|開辦|"
        // Verbs of asking, choosing or joining a firm ("争取…冠名", to win … as the
        // title sponsor; "推荐…作为供应商"; "2019年入职…").
        "推荐|推薦|邀请|邀請|争取|爭取|聘请|聘請|委派|授权|授權|选定|選定|选用|選用|入职|入職|"
        "加入|参观|參觀|拜访|拜訪|签约|簽約|"
        // Verbs of receiving from a firm ("获得…公司领投", won … as lead investor; "收到…公司的货款").
        "获得|獲得|荣获|榮獲|得到|收到");
}

// The roles a Chinese sentence gives a firm just before its name ("我们的长期供应商江苏锦绣纺织股份有限公司",
// "本地建筑商…", "子公司…"): the name starts after them.
QString chineseRoles()
{
    return QStringLiteral(
        "供应商|供應商|承运商|承運商|建筑商|建築商|制造商|製造商|生产商|生產商|经销商|經銷商|"
        "代理商|开发商|開發商|承包商|服务商|服務商|运营商|運營商|合作伙伴|合作夥伴|合作方|客户|客戶|"
        "子公司|母公司");
}

// Russian and Ukrainian banks named as one word ending in "bank", declined as the sentence needs
// ("перевести на счёт в Сбербанке", "карта Альфа-Банка", "ПриватБанк"); the central, the national and
// the state's banks and banks of photos or blood are no firms. One in quotes is its legal form's name
// ("АТ «Приватбанк»").
QList<NameAt> cyrillicBanks(const QString& text)
{
    if (!text.contains(QStringLiteral("банк")) && !text.contains(QStringLiteral("Банк")))
        return {};
    static const QRegularExpression bank(
        QStringLiteral("(?<![\\p{L}\\p{N}\\-«„“\"])\\p{Lu}\\p{Ll}{2,}(?:-?Банк|банк)"
                       "(?:а|у|ом|е|і|ові|ом)?(?![\\p{L}\\p{N}\\-])"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression noFirm(
        QStringLiteral("^(?:Центро|Центр|Гос|Нац|Нар|Фото|Видео|Відео|Медиа|Медіа|Внешэконом|Спермо|Крово)"),
        QRegularExpression::UseUnicodePropertiesOption);
    // Tried only on words (runs of letters and hyphens) that hold a "б" of the bank's word.
    auto inRun
        = [](QChar c) { return c.unicode() >= 0x80 ? !c.isSpace() : c.isLetter() || c == QLatin1Char('-'); };
    auto seed = [](QChar c) { return c.unicode() == 0x0431 || c.unicode() == 0x0411; };
    QList<NameAt> names;
    forEachMatchInRuns(bank, text, inRun, seed, [&](const QRegularExpressionMatch& match) {
        // The last word of a quoted name is that name's ("„УниКредит Булбанк“ АД").
        const int end = int(match.capturedEnd());
        if (end < text.size() && QStringLiteral("»“”\"").contains(text.at(end)))
            return;
        if (noFirm.match(match.captured()).hasMatch())
            return;
        // The legal form before an unquoted bank's name is the name's ("в ПАО Сбербанк", "АТ Ощадбанк").
        static const QRegularExpression formBefore(
            QStringLiteral("(?<![\\p{L}\\p{N}])(?:ПАО|ОАО|ЗАО|АО|ПАТ|ПрАТ|АТ)[ \\t]+$"),
            QRegularExpression::UseUnicodePropertiesOption);
        const int from = qMax(0, int(match.capturedStart()) - 8);
        const QRegularExpressionMatch form
            = formBefore.match(text.midRef(from, match.capturedStart() - from));
        const int start = form.hasMatch() ? from + int(form.capturedStart()) : int(match.capturedStart());
        names.append({ text.mid(start, end - start).simplified(), start, end - start, false });
    });
    return names;
}

// A shop's quoted name right before its owner's, one blank apart, is one name with it, as a statement's
// line and a sentence write a sole trader's shop ("АПТЕКА «ЗДОРОВЬЕ+» ИП Шабанова Л. Н.", "пекарня «Хліб
// і Сіль» ФОП Гаврилюк О. С."); the trade's word is the name's where it opens the line or its field,
// not after a sentence's word. A column's gap before the owner parts two parties. Gives where the name
// starts.
int shopBeforeOwner(const QString& text, int ownerStart)
{
    static const QRegularExpression shop(
        QStringLiteral("(?:(?<![\\p{L}\\p{N}])([\\p{Cyrillic}'’\\-]{2,24})[ \\t]+)?"
                       "(«[^«»\\n]{1,60}»|„[^„“”\\n]{1,60}[“”])[ ]$"),
        QRegularExpression::UseUnicodePropertiesOption);
    constexpr int reach = 90;
    const int from = qMax(0, ownerStart - reach);
    const QRegularExpressionMatch match = shop.match(text.midRef(from, ownerStart - from));
    if (!match.hasMatch())
        return ownerStart;
    const int quoteStart = from + int(match.capturedStart(2));
    const QString word = match.captured(1);
    if (word.isEmpty())
        return quoteStart;
    const bool trade = isCyrillicOrGreekTrade(word);
    // A firm's form before the quotes makes it a party of its own ("ООО «Альфа» ИП Петров С. И.").
    if (!trade && word == word.toUpper())
        return ownerStart;
    const int wordStart = from + int(match.capturedStart(1));
    int before = wordStart - 1;
    while (before >= 0 && text.at(before) == QLatin1Char(' '))
        --before;
    const bool opensField
        = before < 0 || QStringLiteral("\n\t:;,").contains(text.at(before)) || wordStart - before > 2;
    return trade && opensField ? wordStart : quoteStart;
}

// A Russian or Ukrainian sole trader: the form, short or written out, before the owner's surname and
// given names or initials ("ИП Петров Сергей Иванович", "ИП Петров С. И.", "ФОП Коваленко Олена
// Петрівна", "Индивидуальный предприниматель Корнилова Марина Сергеевна").
QList<NameAt> cyrillicSoleTraders(const QString& text)
{
    if (!text.contains(QStringLiteral("ИП")) && !text.contains(QStringLiteral("ФОП"))
        && !text.contains(QStringLiteral("ФЛП")) && !text.contains(QStringLiteral("предприниматель"))
        && !text.contains(QStringLiteral("підприємець")))
        return {};
    static const QRegularExpression trader(
        QStringLiteral(
            "(?<![\\p{L}\\p{N}])(?:ИП|ФОП|ФЛП|Индивидуальный[ \\t]+предприниматель|"
            "Фізична[ \\t]+особа[ \\t]*[-–‑][ \\t]*підприємець)[ \\t]+\\p{Lu}\\p{Ll}+(?:-\\p{Lu}\\p{Ll}+)?"
            "(?:(?:[ \\t]+\\p{Lu}\\p{Ll}+){1,2}|[ \\t]+\\p{Lu}\\.[ \\t]?\\p{Lu}\\.)"),
        QRegularExpression::UseUnicodePropertiesOption);
    QList<NameAt> names = matchedNames(trader, text);
    for (NameAt& name : names) {
        const int start = shopBeforeOwner(text, name.start);
        name.name = text.mid(start, name.start + name.length - start).simplified();
        name.length += name.start - start;
        name.start = start;
    }
    return names;
}

// Chinese names a firm inside its sentence, after a preposition or a verb of dealing with it
// ("纸张由苏州东方纸业股份有限公司供应", "委托顺达物流有限公司送货"), and a line may break inside the
// name. Japanese puts a particle before one ("弊社は山田製作所株式会社と"). The name's characters hold no
// such word, no pronoun ("我司"), no counted "a firm" ("一家有限公司") and no other firm ("子公司"). After
// "的" (of) the name starts ("江苏无锡的华锐智能装备有限公司"), unless the firm's role comes first, after
// which it starts ("我们的长期供应商…"), and so it does after a party's word and "is" ("甲方为…").
QList<NameAt> namesInChineseSentences(const QString& text)
{
    if (!text.contains(QStringLiteral("公司")) && !text.contains(QStringLiteral("会社")))
        return {};
    static const QRegularExpression name(
        QStringLiteral(
            "(?:(?<=[由向从從与與给給把被在及跟对對于於的])|(?<=委托|委託|通过|通過|选择|選擇|联系|聯繫|%2|%"
            "3)|"
            // A party's or a role's word and "is" ("出租方为…", the lessor is …).
            "(?<=企业为|企業為|单位为|單位為|方为|方為|人为|人為)|"
            // "Through" (see notInChineseName).
            "(?<=[经經])(?![纪紀营營济濟贸貿销銷纬緯典编編开開理历歷验驗常费費过過])|"
            "(?<=[はがをにとでもへ]))"
            "((?:(?![\\x{3000}-\\x{303F}\\x{FF00}-\\x{FF65}]|%1)[\\p{Han}\\p{Katakana}ー・]|\\n(?=[\\p{Han}"
            "\\p{Katakana}])){2,17}?"
            "(?:%4(?:股份有限公司|有限责任公司|有限責任公司|有限公司)|株式会社|有限会社|合同会社))")
            .arg(notInChineseName(), chineseRoles(), chineseVerbsBeforeName(), chineseSeatInBrackets()),
        QRegularExpression::UseUnicodePropertiesOption);
    // Each name ends in its form, whose last word is one of these: looked for only before them. A name
    // is at most 17 characters (a pair of halves each), a seat and a form.
    static const QStringList formEnds { QStringLiteral("公司"), QStringLiteral("会社") };
    constexpr int before = 64;
    constexpr int reach = 96;
    QList<NameAt> names;
    forEachMatchNearAnchors(name, text, formEnds, before, reach, [&](const QRegularExpressionMatch& match) {
        QString found = match.captured(1);
        found.remove(QLatin1Char('\n'));
        // A name is more than its form's syllables ("有限公司" after "的").
        if (found.size() > 4 && !namesAKindOfFirm(found))
            names.append({ found, int(match.capturedStart(1)), int(match.capturedLength(1)) });
    });
    return names;
}

// Chinese names a carrier by its brand and the word of express freight, without a legal form
// ("货物已由东风速运送达杭州", "承运商：青鸟快运"): words that only carriers' names use, unlike
// "快递" and "物流" (delivery, logistics), which sentences use as nouns too. The name starts after a
// preposition, a verb of dealing with it, its role or a field's mark; kinds of freight ("国际速运",
// "冷链快运") are no name.
QList<NameAt> chineseCarriers(const QString& text)
{
    static const QStringList words = ruleWords(QStringLiteral("chinese-carriers"));
    if (!holdsAnyOf(text, words))
        return {};
    static const QRegularExpression carrier(
        QStringLiteral(
            "(?:(?<=[由经經交用：:，、\\s])|(?<=通过|通過|委托|委託|选择|選擇|承运商|承運商)|^)"
            "(?!国际|國際|国内|國內|航空|同城|跨境|冷链|冷鏈|专业|專業|加急|城际|城際|铁路|鐵路|公路|海运|"
            "海運|空运|空運|"
            "零担|零擔|整车|整車|冷藏)"
            "((?:(?!["
            "的了向在从從到给給对對把被与與及或是将將已刚為为由等也都还還就这這该該各每我你您他她它经經交用]|"
            "[\\p{P}\\p{S}\\p{Z}])\\p{Han}){2,4}(?:速运|速運|速递|速遞|快运|快運))(?!有限|股份|公司|集团|"
            "集團)"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption);
    // The name ends in its trade's word after at most four characters (a pair of halves each).
    constexpr int before = 16;
    constexpr int reach = 32;
    return namesOfFirstGroupNearAnchors(carrier, text, words, before, reach);
}

// A Chinese shop, restaurant or hotel standing as a field or a statement's column between blanks or
// marks ("01-05  消费  华联超市  -128.00", "商户：同仁大药房"): its brand and the word of its trade. In
// running text, which writes no blanks, a name's start is unclear; kinds of shops ("连锁超市", a chain
// of supermarkets) are none, nor is a room on a building's floor ("午餐（酒店三楼自助餐厅）", lunch in
// the hotel's third-floor buffet).
QList<NameAt> chineseShopNames(const QString& text)
{
    static const QStringList words = ruleWords(QStringLiteral("chinese-shop-names"));
    if (!holdsAnyOf(text, words))
        return {};
    static const QRegularExpression shop(
        QStringLiteral(
            "(?:^|(?<=[ \\t\\x{3000}：:（(]))(?!大型|小型|附近|社区|社區|连锁|連鎖|网上|網上|各大|当地|當地|"
            "本地|周边|周邊|大|小)(?!(?:(?![\\p{P}\\p{S}\\p{Z}])\\p{Han}){0,6}?[一二三四五六七八九十0-9]{1,2}"
            "[楼樓层層])"
            "((?:(?![\\p{P}\\p{S}\\p{Z}])\\p{Han}){2,8}(?:超市|药房|藥房|餐厅|餐廳|饭店|"
            "飯店|酒店|书店|書店|商场|商場|百货|百貨|便利店|面包房|咖啡馆|咖啡館|加油站))"
            "(?=[ \\t\\x{3000}]|[，,。）)]|\\n|\\z)"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption);
    // The name ends in its trade's word after at most eight characters (a pair of halves each).
    constexpr int before = 24;
    constexpr int reach = 64;
    return namesOfFirstGroupNearAnchors(shop, text, words, before, reach);
}

// Japanese legal forms written out, before or after a name.
const QStringList& japaneseForms()
{
    static const QStringList forms = ruleWords(QStringLiteral("japanese-forms.forms"));
    return forms;
}

// Japanese names a carrier, a card company or a trading house by its brand and the word of its trade
// ("ヤマネコ運輸", "北陸信販", "みなと商事"), also without its legal form: words that end firms' names only.
// The name stands between marks, blanks or kana; kinds of transport ("貨物運輸", freight transport)
// are no name. A credit union is a cooperative ("北陸信用組合"), no firm.
QList<NameAt> japaneseTradeNames(const QString& text)
{
    static const QStringList words = ruleWords(QStringLiteral("japanese-trade-names"));
    if (!holdsAnyOf(text, words))
        return {};
    // A department store by its own name before its kind ("城山百貨店 本店"), not by its size, age or
    // place ("大手百貨店", "老舗百貨店", "駅前百貨店").
    static const QRegularExpression name(
        QStringLiteral(
            "(?:^|(?<=[\\s、。「」『』（）()：:，,・*\\x{3041}-\\x{3096}]))"
            "(?!貨物|旅客|陸上|海上|航空|鉄道|国際|國際|国内|自動車|道路|一般|総合|引越|引っ越し|地元|特産|"
            "名産|"
            "各地|全国|宅配|大手|老舗|地方|高級|駅前|都内|市内|県内|各)"
            "((?:(?![\\p{P}\\p{S}\\p{Z}])[\\p{Han}\\p{Katakana}ー]){2,10}?"
            "(?:運輸|運送|急便|通運|信販|商事|製作所|工務店|酒造|茶舗|物産|信用金庫|電鉄|百貨店))"
            "(?=[\\s、。「」』（）()：:，,・]|\\p{Hiragana}|\\z)"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption);
    // A hotel writes its kind first ("ホテル鷹匠松本", "ホテル浜名湖リゾート潮見"), after a mark, a blank, a
    // particle or a line's start; the words of its booking, cost or parts after the kind make a common noun
    // ("ホテル予約 サイト", "ホテル代").
    static const QRegularExpression hotel(
        QStringLiteral(
            "(?:^|(?<=[\\s、。「」『』（）()：:，,・*\\x{3041}-\\x{3096}]))(ホテル(?!予約|代|料金|宿泊|業|"
            "経営|客|側|内|前|"
            "街|群|選び|探し|チェーン|スタッフ|フロント|ロビー|レストラン|プール|サービス|ランキング|"
            "プラン|パック)(?:(?![\\p{P}\\p{S}\\p{Z}])[\\p{Han}\\p{Katakana}ー]){2,10}?)"
            "(?=(?:様|御中|殿|各位)?(?:[\\s、。「」』（）()：:，,\\x{3041}-\\x{3096}]|\\z))"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption);
    // A firm the text names with its form too ("北風運輸株式会社 札幌支店" / "北風運輸の佐藤です") is found
    // by the form's rule, whole.
    // A name ends in its trade's word after at most ten characters (a pair of halves each), or starts
    // with the hotel's.
    constexpr int before = 24;
    constexpr int reach = 48;
    QList<NameAt> names = namesOfFirstGroupNearAnchors(name, text, words, before, reach)
        + namesOfFirstGroupNearAnchors(hotel, text, words, before, reach);
    names.erase(std::remove_if(names.begin(), names.end(),
                    [&](const NameAt& found) {
                        return std::any_of(
                            japaneseForms().begin(), japaneseForms().end(), [&](const QString& form) {
                                return holds(text, found.name + form) || holds(text, form + found.name);
                            });
                    }),
        names.end());
    return names;
}

// Japanese shortens its forms to one character in brackets ("(株)さくら電機", "山田製作所（有）",
// "㈱ホクエツ"), before or after the name as the full form stands; a name after its form ends at a blank or a
// mark, one before it starts at a line's, a blank's, a mark's or a word's in kana's end ("前回と同じく大和
// インキ工業（株）製", the same as last time: made by …). A form right after a
// word closes that word's name ("大和インキ工業（株）製のもの": made by …), so it starts none.
QList<NameAt> japaneseShortForms(const QString& text)
{
    static const QString forms = QStringLiteral("\\(株\\)|（株）|㈱|\\(有\\)|（有）|㈲");
    static const QRegularExpression name(
        QStringLiteral(
            "(?<![\\p{L}\\p{N}])(?:%1)[\\p{Han}\\p{Hiragana}\\p{Katakana}ー・]{2,12}(?=[\\s、。，）)「」：:]|"
            "\\z)|"
            // In a sentence, after a verb's or a particle's kana, up to the particle after the name's last
            // kanji or katakana ("引き続き㈱みちのく足場が担当", … will go on handling it).
            "(?<![\\p{Han}\\p{Katakana}\\p{Latin}\\p{N}ー])(?:%1)[\\p{Han}\\p{Hiragana}\\p{Katakana}ー・]{1,"
            "11}?"
            "[\\p{Han}\\p{Katakana}ー](?=から|より|まで|が|は|を|に|で|と|も|へ)|"
            "(?:^|(?<=[\\s、。「」（(：:，*\\x{3041}-\\x{3096}]))"
            "(?:(?![\\x{3000}-\\x{303F}\\x{FF00}-\\x{FF65}])[\\p{Han}\\p{Katakana}ー・]){2,16}(?:%1)")
            .arg(forms),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption);
    if (!text.contains(QStringLiteral("株)")) && !text.contains(QStringLiteral("株）"))
        && !text.contains(QStringLiteral("有)")) && !text.contains(QStringLiteral("有）"))
        && !text.contains(QChar(0x3231)) && !text.contains(QChar(0x3232)))
        return {};
    // A name holds its form, after at most sixteen characters (a pair of halves each).
    static const QStringList formEnds { QStringLiteral("株)"), QStringLiteral("株）"), QStringLiteral("有)"),
        QStringLiteral("有）"), QString(QChar(0x3231)), QString(QChar(0x3232)) };
    constexpr int before = 40;
    constexpr int reach = 64;
    QList<NameAt> names;
    forEachMatchNearAnchors(name, text, formEnds, before, reach, [&](const QRegularExpressionMatch& match) {
        names.append({ match.captured(), int(match.capturedStart()), int(match.capturedLength()) });
    });
    return names;
}

// Vietnamese writes the legal form first ("Công ty TNHH Du lịch Sơn Trà Xanh", "CÔNG TY CỔ PHẦN XÂY
// DỰNG AN PHÚ", a joint-stock bank "Ngân hàng TMCP Á Châu"); the name's trade words may stand in lower case
// between capitalised ones, and the name ends at its last capitalised syllable ("… Sơn Trà Xanh để vào Hội
// An").
QList<NameAt> vietnameseNames(const QString& text)
{
    if (!text.contains(QStringLiteral("Công ty")) && !text.contains(QStringLiteral("CÔNG TY"))
        && !text.contains(QLatin1String("TMCP")))
        return {};
    static const QRegularExpression form(
        QStringLiteral(
            "(?<![\\p{L}])(?:(?:Công ty|CÔNG TY)[ \\t]+(?:TNHH(?:[ \\t]+MTV)?|Cổ phần|CỔ PHẦN|CP|Hợp "
            "danh|HỢP DANH)|Ngân hàng TMCP|NGÂN HÀNG TMCP)[ \\t]+((?:[\\p{L}\\p{N}&'’\\-]+[ \\t]*){1,12})"),
        QRegularExpression::UseUnicodePropertiesOption);
    constexpr int maxLowerCaseRun = 2;
    // The sentence's own words after the name: prepositions, auxiliaries and the like ("… Sơn Trà Xanh
    // để vào Hội An": to go into Hội An), which no name's trade holds.
    static const QSet<QString> sentenceWords = ruleWordSet(QStringLiteral("vietnamese-names.sentence-words"));
    QList<NameAt> names;
    auto it = form.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // A column's gap ends the name (a letterhead's "CÔNG TY TNHH …" beside the state's motto).
        static const QRegularExpression gap(QStringLiteral("\\t|[ ]{3,}"));
        const QStringList words = match.captured(1)
                                      .section(gap, 0, 0, QString::SectionSkipEmpty)
                                      .simplified()
                                      .split(QLatin1Char(' '));
        // A name in mixed case ends before a sentence's word in capitals, written so for stress ("…
        // Sông Xanh KHÔNG yêu cầu": does NOT ask).
        const bool mixedCase = words.first() != words.first().toUpper();
        const auto sentenceWord = [&](const QString& word) {
            return sentenceWords.contains(word)
                || (mixedCase && word == word.toUpper() && sentenceWords.contains(word.toLower()));
        };
        // "And" joins a name's trades ("Thương mại và Dịch vụ"), or the name to another firm's ("… Sao Mai
        // và Tổng công ty …"), which a firm's or a bank's word opens.
        static const QSet<QString> firmWords = ruleWordSet(QStringLiteral("vietnamese-names.firm-words"));
        const auto anotherFirm = [&](int i) {
            return i + 1 < words.size() && words.at(i).toLower() == QStringLiteral("và")
                && firmWords.contains(words.at(i + 1));
        };
        int end = 0; // after the last capitalised syllable
        int lowerRun = 0;
        for (int i = 0;
             i < words.size() && lowerRun <= maxLowerCaseRun && !sentenceWord(words.at(i)) && !anotherFirm(i);
             ++i) {
            if (words.at(i).at(0).isUpper() || words.at(i).at(0).isDigit()) {
                end = i + 1;
                lowerRun = 0;
            } else if (i == 0) {
                break;
            } else {
                ++lowerRun;
            }
        }
        if (end == 0)
            continue;
        QString name = match.captured().left(int(match.capturedStart(1) - match.capturedStart())).simplified()
            + QLatin1Char(' ') + words.mid(0, end).join(QLatin1Char(' '));
        // A sentence's line may break after a trade's word in lower case, the name's capitalised
        // syllables opening the next line ("(Công ty Cổ phần Thủy sản" / "Sông Hàn, …").
        static const QRegularExpression goesOn(
            QStringLiteral("^[ \\t]*\\n[ \\t]*(\\p{Lu}[\\p{L}\\-]*(?>(?:[ \\t]+\\p{Lu}[\\p{L}\\-]*){0,3}))"
                           "(?![\\p{L}\\p{N}])(?![ \\t]+\\p{Ll})"),
            QRegularExpression::UseUnicodePropertiesOption);
        const bool lowerCaseLast = end < words.size() && words.size() - end <= maxLowerCaseRun
            && match.captured(1).section(gap, 0, 0, QString::SectionSkipEmpty).simplified()
                == match.captured(1).simplified();
        const QRegularExpressionMatch nextLine
            = lowerCaseLast ? goesOn.match(text.midRef(match.capturedEnd(), 80)) : QRegularExpressionMatch();
        if (nextLine.hasMatch() && std::none_of(words.begin() + end, words.end(), sentenceWord))
            name += QLatin1Char(' ') + words.mid(end).join(QLatin1Char(' ')) + QLatin1Char(' ')
                + nextLine.captured(1);
        // A signature's or a table's line may break before or after "and" and the name's other trade, the
        // next line holding the rest ("Ký bởi: CÔNG TY TNHH THƯƠNG MẠI" / "VÀ DỊCH VỤ AN PHÚ THỊNH").
        static const QRegularExpression andOnNextLine(
            QStringLiteral(
                "^[ \\t]*\\n[ \\t]*((?:VÀ|và)(?:[ \\t]+\\p{Lu}[\\p{L}\\-]*){1,8})[ \\t]*(?=\\n|$)"),
            QRegularExpression::UseUnicodePropertiesOption);
        static const QRegularExpression afterAndOnNextLine(
            QStringLiteral(
                "^[ \\t]*\\n[ \\t]*(\\p{Lu}[\\p{L}\\-]*(?:[ \\t]+\\p{Lu}[\\p{L}\\-]*){0,7})[ \\t]*(?=\\n|$)"),
            QRegularExpression::UseUnicodePropertiesOption);
        const bool endsInAnd = end == words.size() && words.last().toLower() == QStringLiteral("và");
        const QRegularExpressionMatch restOfName = end == words.size() && !nextLine.hasMatch()
            ? (endsInAnd ? afterAndOnNextLine : andOnNextLine).match(text.midRef(match.capturedEnd(), 120))
            : QRegularExpressionMatch();
        if (restOfName.hasMatch())
            name += QLatin1Char(' ') + restOfName.captured(1).simplified();
        names.append({ name, int(match.capturedStart()), int(match.capturedLength()) });
    }
    return names;
}

// A Vietnamese shop, workshop, hotel or carrier named after the word of its trade, without a legal
// form ("mua đèn lồng ở xưởng Hoa Đăng Hội An", bought lanterns at the Hoa Đăng Hội An workshop): the
// name's syllables are capitalised. In a sentence the trade's word is the text's, not the name's; a
// name that is a town's is the trade's place ("khách sạn Hội An": hotels in Hội An).
QList<NameAt> vietnameseTradeNames(const QString& text, const QString& language)
{
    if (language != QLatin1String("vie"))
        return {};
    static const QRegularExpression trade(
        QStringLiteral(
            "(?<![\\p{L}\\p{N}])(?:xưởng|cửa hàng|nhà hàng|khách sạn|nhà sách|siêu thị|nhà thuốc|"
            "hãng|tiệm|nhà xe|nhà máy|ngân hàng|công ty)[ \\t]+(?!TNHH|CP\\b|Cổ phần|TMCP)"
            "((?:\\p{Lu}[\\p{L}\\p{N}&'’\\-]*[ \\t]+){0,5}\\p{Lu}[\\p{L}\\p{N}&'’\\-]*)(?![\\p{L}\\p{N}])"),
        QRegularExpression::UseUnicodePropertiesOption);
    // A single capitalised word is a syllable, which may start a sentence or a place, unless it is a
    // brand of many letters or an acronym ("ngân hàng Vietcombank", "ngân hàng ACB").
    constexpr int longestSyllable = 7;
    QList<NameAt> names;
    auto it = trade.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(1).simplified();
        if (!name.contains(QLatin1Char(' ')) && name.size() <= longestSyllable && !isAcronym(name))
            continue;
        if (Gazetteer::installed().placeNamed(name, language).isEmpty())
            names.append({ name, int(match.capturedStart(1)), int(match.capturedLength(1)), false });
    }
    return names;
}

// Whether the word at position starts a line or a sentence: only blanks since the line's start or
// a sentence's full stop, question or exclamation mark.
bool startsASentence(const QString& text, int position)
{
    int before = lastNonBlank(text, position - 1);
    return before < 0 || QStringLiteral("\n.!?").contains(text.at(before));
}

// A Turkish firm named without its legal form ends in the word of its trade ("Anadolu Hızlı Kargo",
// "Ege Yıldızı Nakliyat", "Yeşilvadi Ev Tekstili"): one to three capitalised words before it. Words a
// text also writes in lower case, a kind ("Ücretsiz Kargo", free shipping; "Merkez Bankası", the
// central bank) or a place before the trade name no firm; the words before a legal form are its
// name's start, which the forms' rule finds whole. A case ending after an apostrophe ("Egesun Gıda'nın")
// marks a firm named again in its sentence, its name in full given before.
QList<NameAt> turkishTradeNames(const QString& text, const QString& language)
{
    // A sentence's first word that says "your" or "our" in a case ("Ödemenizi Trakya Kalkınma Bankası
    // şubelerinden yapabilirsiniz", your payment; "Siparişinizi", "Hesabımıza") is the sentence's, not
    // the name's: a name's words take no case.
    static const QRegularExpression sentenceWordInACase(
        QStringLiteral("^\\p{Lu}\\p{L}*[nm][ıiuü]z(?:[ıiuüae]|[dt][ae]n?|[ıiuü]n|l[ae])$"),
        QRegularExpression::UseUnicodePropertiesOption);
    if (language != QLatin1String("tur"))
        return {};
    static const QRegularExpression trade(
        QStringLiteral(
            "(?<![\\p{L}\\p{N}])((?:\\p{Lu}[\\p{L}'’\\-]*[ \\t]+){1,3})(Kargo|Nakliyat|Nakliye|"
            "Lojistik|Taşımacılık|Tekstil|Tekstili|Mobilya|Mobilyaları|İnşaat|Gıda|Turizm|Otelcilik|"
            "Otomotiv|Matbaacılık|Matbaası|Ambalaj|Kırtasiye|Kırtasiyesi|Eczanesi|Fırını|Lokantası|"
            "Kuyumculuk|Kuyumcusu|Makina|Makine|Mermer|Seramik|Sigorta|Bankası)(?![\\p{L}\\p{N}'’])"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression formAfter(QStringLiteral(
        "^[ \\t,]*(?:San\\.|SAN\\.|Sanayi|SANAYİ|Tic\\.|TİC\\.|Ticaret|TİCARET|Ltd|LTD|A\\.Ş|Şti|ŞTİ|"
        "Limited|Anonim|ve[ \\t]|VE[ \\t])"));
    static const QSet<QString> kinds = ruleWordSet(QStringLiteral("turkish-trade-names.kinds"));
    QList<NameAt> names;
    auto it = trade.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        QStringList words = match.captured(1).simplified().split(QLatin1Char(' '));
        int start = int(match.capturedStart());
        if (words.size() > 1 && sentenceWordInACase.match(words.first()).hasMatch()
            && startsASentence(text, start)) {
            start = int(text.indexOf(words.at(1), start));
            words.removeFirst();
        }
        if (formAfter.match(text.midRef(match.capturedEnd(), 12)).hasMatch() || kinds.contains(words.first())
            || std::all_of(words.begin(), words.end(),
                [&](const QString& word) { return writtenInLowerCase(text, word); })
            || !Gazetteer::installed().placeNamed(words.join(QLatin1Char(' '))).isEmpty())
            continue;
        const int end = int(match.capturedEnd());
        names.append({ text.mid(start, end - start).simplified(), start, end - start, false });
    }
    return names;
}

// Indonesian writes the legal form first ("PT Parahyangan Baja Mandiri", "CV Kode Kreatif
// Nusantara"): in an Indonesian or Malay text, the form and two capitalised words or more, an ampersand
// between them ("CV. SINAR JAYA PERCETAKAN & ADVERTISING"). A column's gap or a tab ends the name, as
// it parts two parties' names side by side under their signatures ("PT Graha Sentosa <gap> CV. Sumber
// Rejeki").
QList<NameAt> indonesianNames(const QString& text, const QString& language)
{
    if (language != QLatin1String("ind") && language != QLatin1String("msa")
        && language != QLatin1String("zsm"))
        return {};
    static const QRegularExpression form(
        QStringLiteral(
            "(?<![\\p{L}\\p{N}])(?:PT|CV)\\.?[ \\t]+\\p{Lu}[\\p{L}\\p{N}&'’\\-]*(?: {1,3}(?:& {1,3})?"
            "\\p{Lu}[\\p{L}\\p{N}&'’\\-]*){1,5}"),
        QRegularExpression::UseUnicodePropertiesOption);
    QList<NameAt> names = matchedNames(form, text);
    // A bank account's holder line writes the firm's name short ("a.n. CV Sinar Jaya Percetakan" under
    // "CV. SINAR JAYA PERCETAKAN & ADVERTISING"): one firm, under its whole name.
    auto key = [](const QString& name) { return name.toLower().remove(QLatin1Char('.')).simplified(); };
    for (NameAt& shorter : names) {
        for (const NameAt& longer : std::as_const(names)) {
            if (key(longer.name).startsWith(key(shorter.name) + QLatin1Char(' ')))
                shorter.name = longer.name;
        }
    }
    return names;
}

// Thai writes a bank's name joined to its word, words run together up to a blank or a mark
// ("ชำระผ่านธนาคารกสิกรไทย สาขาสีลม", paid through Kasikorn Thai Bank): from the word to the phrase's
// end, the branch's word or the legal form. The central bank, commercial and online banks as a kind and
// another or one's own bank are none, and the sentence's words joined after such a kind show it
// ("ธนาคารออนไลน์ก็เป็นทางเลือก", online banks are a choice too). "Commercial" is a kind right after the
// bank's word only: a name may end in it ("ธนาคารล้านนาพาณิชย์", the Lanna Commercial Bank). A legal form after
// the name is its own
// ("ธนาคารเจ้าพระยา จำกัด (มหาชน)", a public limited company), and a name with one is no kind, whatever
// words it holds ("ธนาคารตะวันออกพาณิชย์ จำกัด (มหาชน)", the Eastern Commercial Bank).
QList<NameAt> thaiBanks(const QString& text)
{
    if (!text.contains(QStringLiteral("ธนาคาร")))
        return {};
    static const QRegularExpression bank(
        QStringLiteral("(ธนาคาร(?:(?!สาขา|จำกัด|[\\p{P}\\p{S}\\p{Z}\\s\\p{N}])\\p{Thai}){2,20})"
                       "([ \\t]*จำกัด(?:[ \\t]*\\(มหาชน\\))?)?"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QSet<QString> kinds = ruleWordSet(QStringLiteral("thai-banks.kinds"));
    static const QRegularExpression noName(
        QStringLiteral("ของ|แห่ง|ทุก|ที่|ใด|อื่น|^ธนาคารพาณิชย์|นี้|นั้น|และ|หรือ|กลาง|เพื่อ|ได้|จะ|ให้|ออนไลน์|"
                       "ดิจิทัล|เป็น|ก็|หลาย|ใกล้|ใน"));
    // A field's label of the bank's word and the bank's part, its colon before the bank itself
    // ("ธนาคารผู้รับเงิน: ธนาคาร…", the payee's bank).
    static const QRegularExpression labelsABank(QStringLiteral("^[ \\t]*[:：][^\\n]*ธนาคาร"));
    QList<NameAt> names;
    auto it = bank.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const bool withForm = match.capturedLength(2) > 0;
        if (!withForm && labelsABank.match(text.midRef(match.capturedEnd(), 80)).hasMatch())
            continue;
        if (withForm ? !kinds.contains(match.captured(1)) : !noName.match(match.captured()).hasMatch())
            names.append({ match.captured().simplified(), int(match.capturedStart()),
                int(match.capturedLength()), withForm });
    }
    return names;
}

// Whether a name at start fills a field of its line: it opens the line, or follows a field's label or
// a dash ("پرداخت با کارت بانکی – بانک …", paid by card – bank …).
bool opensAField(const QString& text, int start)
{
    int i = start - 1;
    while (i >= 0 && (text.at(i) == u' ' || text.at(i) == u'\t'))
        --i;
    static const QString marks = QStringLiteral("\n:：-–—|");
    return i < 0 || marks.contains(text.at(i));
}

// Where a bank's name found up to its first word (end) ends, in a script without capitals to show it:
// its further words run up to a comma before its branch's word ("بانک تجارت پارسه، شعبه زند", "בנק הגליל
// הראשון, סניף הרצל"), or to the line's end where the bank fills a field ("کارت بانکی – بانک سپهر نوین").
// Elsewhere the words after the first are the sentence's. The patterns match the words before the
// branch's word and those before the line's end.
int bankNameEnd(const QString& text, int start, int end, const QRegularExpression& beforeBranch,
    const QRegularExpression& beforeLineEnd)
{
    constexpr int reach = 60;
    const QStringRef after = text.midRef(end, reach);
    const QRegularExpressionMatch branch = beforeBranch.match(after);
    if (branch.hasMatch())
        return end + int(branch.capturedLength());
    if (!opensAField(text, start))
        return end;
    // The window's end is the line's only where it is the text's.
    const QRegularExpressionMatch line = beforeLineEnd.match(after);
    const bool cutByWindow = line.capturedEnd() == after.size() && end + reach < text.size();
    return line.hasMatch() && !cutByWindow ? end + int(line.capturedLength()) : end;
}

// The text with a line break right after a bank's word made a blank where the next line's first words
// reach the bank's branch ("… عهده بانک" / "سپهر نوین شعبه ونک …"): a sentence wrapped inside the name.
// The positions stay the text's. The pattern matches the name's words, each after a blank, up to the
// branch's word.
QString withBankWordJoined(const QString& text, const QString& bankWord, const QRegularExpression& toBranch)
{
    QString joined = text;
    for (int at = int(text.indexOf(bankWord)); at >= 0; at = int(text.indexOf(bankWord, at + 1))) {
        int i = at + int(bankWord.size());
        while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t'))
            ++i;
        if (i < text.size() && text.at(i) == u'\n'
            && toBranch.match(QLatin1Char(' ') + text.mid(i + 1, 60).trimmed()).hasMatch())
            joined[i] = u' ';
    }
    return joined;
}

// Hebrew names a bank by its word and its own name, without a legal form, a preposition's or "and"'s
// letter joined before it ("חיוב בבנק הפועלים", charged at Bank Hapoalim; "ולבנק לאומי"). The central
// bank and banks of blood, food or time are none, and so is another or one's own bank.
QList<NameAt> hebrewBanks(const QString& text)
{
    if (!text.contains(QStringLiteral("בנק")))
        return {};
    static const QRegularExpression bank(
        QStringLiteral(
            "(?<![\\p{L}\\p{M}])([ובלמהשכ]{0,2})(בנק[ \\t]+(?!(?:ישראל|הדם|דם|המזון|מזון|הזמן|זמן|אחר|אחרים|"
            "שלך|שלכם|שלנו|שלי|זה|הזה|כלשהו|בישראל|מסחרי|מסחריים|הנתונים|נתונים|למשכנתאות|"
            // A bank by where it is ("לבנק הסמוך", to the nearby bank; "בנק מקומי").
            "הסמוך|סמוך|הקרוב|קרוב|המקומי|מקומי|השכונתי|הגדול|גדול|החדש|חדש|הישן)(?![\\p{L}\\p{M}]))"
            // A name of two words may join them by a hyphen ("בנק יפו-גליל"), and an adjective with the
            // article agrees with a name that has it ("בנק הגליל העליון, …", the Upper Galilee's bank)
            // where a mark or the line's end closes it.
            "(ה)?(?:(?![\\p{P}\\p{S}])\\p{Hebrew}){2,}(?:[\\-\\x{05BE}](?:(?![\\p{P}\\p{S}])\\p{Hebrew}){2,})"
            "?"
            "(?(3)(?:[ \\t]+ה(?:(?![\\p{P}\\p{S}])\\p{Hebrew}){2,}(?=[ \\t]*(?:[,.;:)]|\\n|\\z)))?)"
            // Its trade may follow, joined by "for" ("בנק הכרמל לעסקים", for business).
            "(?:[ \\t]+(?:לעסקים|למסחר|לתעשייה|להשקעות|למשכנתאות|לחקלאות)(?![\\p{L}\\p{M}]))?)"
            "(?![\\p{L}\\p{M}])"
            // With its form after it the forms' rule finds the name.
            "(?![ \\t]+(?:(?![\\p{P}\\p{S}])\\p{Hebrew}+[ \\t]+)?בע[\"״]מ)"),
        QRegularExpression::UseUnicodePropertiesOption);
    // A name's "bank" takes no article ("הבנק המרכזי", the central bank; "מהבנק הגדול"): the word after it
    // is an adjective; nor is one bank named after "every" or "no" ("כל בנק גובה עמלה").
    static const QSet<QString> anyBank = ruleWordSet(QStringLiteral("hebrew-banks.any-bank"));
    // The name's further words: none of the sentence's little words, nor the branch's or account's.
    static const QString further = QStringLiteral(
        "(?:[ \\t]+(?!(?:של|את|עם|על|או|גם|הוא|היא|הם|אשר|כי|אם|לא|כל|זה|זו|יש|אין|סניף|חשבון|מספר)"
        "(?![\\p{L}\\p{M}]))(?:(?![\\p{P}\\p{S}])\\p{Hebrew})+){1,2}");
    static const QRegularExpression beforeBranch(
        QStringLiteral("^%1(?=[ \\t]*,?[ \\t]*סניף(?![\\p{L}\\p{M}]))").arg(further),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression beforeLineEnd(QStringLiteral("^%1(?=[ \\t]*(?:\\n|\\z))").arg(further),
        QRegularExpression::UseUnicodePropertiesOption);
    const QString joined = withBankWordJoined(text, QStringLiteral("בנק"), beforeBranch);
    QList<NameAt> names;
    auto it = bank.globalMatch(joined);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(1).endsWith(u'ה')
            || anyBank.contains(wordAround(text, int(match.capturedStart()) - 1, -1)))
            continue;
        const int start = int(match.capturedStart(2));
        const int end = bankNameEnd(
            joined, int(match.capturedStart()), int(match.capturedEnd(2)), beforeBranch, beforeLineEnd);
        names.append({ joined.mid(start, end - start).simplified(), start, end - start, false });
    }
    return names;
}

// Hebrew names a firm in quotes with its form inside them ("לחברת הגבייה "גבייה צפון שירותים בע"מ""),
// and a bank by its word, a preposition's letter joined to it ("בבנק הצפון בע"מ": at the North Bank).
QList<NameAt> hebrewNames(const QString& text)
{
    if (!text.contains(QStringLiteral("בע\"מ")) && !text.contains(QStringLiteral("בע״מ")))
        return {};
    static const QRegularExpression name(
        QStringLiteral(
            "(?:(?<=\\s)[\"״]((?:[\\p{Hebrew}&\\-']+[ \\t]+){1,4}בע[\"״]מ)[\"״]|"
            "(?<![\\p{L}])[בלמוהשכ]?(בנק[ \\t]+(?:[\\p{Hebrew}\\-']+[ \\t]+){1,3}בע[\"״]מ)(?![\\p{L}]))"),
        QRegularExpression::UseUnicodePropertiesOption);
    QList<NameAt> names;
    auto it = name.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const int group = match.capturedStart(1) >= 0 ? 1 : 2;
        names.append({ match.captured(group).simplified(), int(match.capturedStart(group)),
            int(match.capturedLength(group)) });
    }
    return names;
}

// Persian names a firm by the word "company" with its legal form after the name, often in brackets
// ("شرکت فولاد سپاهان (سهامی خاص)", a private joint-stock company; "… با مسئولیت محدود", limited), its
// own name in quotes after its trade's words ("شرکت تولیدی فرش دستباف «گلستان کاشان» (سهامی خاص)").
QList<NameAt> persianNames(const QString& text)
{
    if (!text.contains(QStringLiteral("شرکت")))
        return {};
    static const QRegularExpression name(
        QStringLiteral(
            "(?<![\\p{L}])شرکت[ \\t]+(?:(?!با[ \\t])[\\p{Arabic}\\x{200C}&\\-«»]+[ \\t]+){1,5}"
            "(?:\\([ \\t]*)?(?:سهامی[ \\t]+(?:خاص|عام)|(?:با[ \\t]+)?مسئولیت[ \\t]+محدود)(?:[ \\t]*\\))?"),
        QRegularExpression::UseUnicodePropertiesOption);
    return matchedNames(name, text);
}

// An Arabic adjective of a derived verb's participle, with the article: "mu" and three root letters, or
// "mut"/"must" and three ("المبرد", refrigerated; "المتحدة", united; "المتكامل", integrated). A long vowel
// among them makes it a noun of a place or a thing rather ("المشروع", the project; "المدينة", the town).
QString arabicParticipleAdjective()
{
    return QStringLiteral("الم(?:ست|ت)?(?:(?![\\p{P}\\p{S}\\p{N}اويىةءآأإ])\\p{Arabic}){3}ة?(?!\\p{L})");
}

// Arabic names a firm by its own name, with the article, and its trade after "for the" ("الواحة
// للطيران", Al-Waha for aviation; "الياسمين للأسفار والسياحة", for travel and tourism), often after
// the word of its kind ("وكالة", an agency; "مؤسسة", "مكتب", "مصنع", "مطبعة"), which is part of the name.
// Adjectives of relation ("الوطني", national: their ending "ي") and public bodies before the name
// ("الديوان الوطني للسياحة", "الهيئة العامة للطيران المدني") are no firm's.
QList<NameAt> arabicTradeNames(const QString& text)
{
    // The trade's "for the" may open a line ("شركة النيل" / "للصناعات الدوائية").
    if (!text.contains(QStringLiteral(" لل")) && !text.contains(QStringLiteral("\nلل")))
        return {};
    static const QString word = QStringLiteral("(?:(?![\\p{P}\\p{S}\\p{N}])\\p{Arabic})");
    static const QString trades = QStringLiteral(
        "طيران|تجارة|مقاولات|سياحة|أسفار|اسفار|نقل|تأمين|صناعات|صناعة|خدمات|استثمار|تجهيزات|إلكترونيات|"
        "الكترونيات|أثاث|طباعة|شحن|توزيع|أغذية|مواد|عقارات|اتصالات|برمجيات|هندسة|استيراد|تصدير|سيارات|"
        "أدوية|نسيج|ملابس|مجوهرات|حلويات|معدات|توريدات|لوجستيات|مقاولات|أواني|إنشاءات|تعمير|تخليص|"
        "استشارات|أدوات|"
        // Packaging, dairy, steel, cement, chemicals, plastics, paper, cooling, hospitality, media,
        // advertising, publishing, exchange and finance, perfumes and appliances.
        "تعبئة|تغليف|ألبان|حديد|صلب|إسمنت|اسمنت|كيماويات|بلاستيك|ورق|تكييف|تبريد|ضيافة|إعلام|إعلان|دعاية|"
        "نشر|صرافة|تمويل|عطور|أجهزة");
    // After the kind's word the name may be a noun and its complement ("متجر بيت النخيل للأواني
    // المنزلية", the House of Palms shop for household wares); an adjective may follow the trade
    // ("للنقل السريع", for fast transport), and so may a second trade ("للنقل والتخليص", for transport
    // and customs clearance; "للتأمين وإعادة التأمين", insurance and reinsurance) that ends its phrase; a
    // known trade after "and" may open the next line. After the kind's word the own name may be a noun and
    // its adjective ("مؤسسة البيت الأنيق للتجارة", the Elegant House establishment for trade).
    static const QRegularExpression name(
        QStringLiteral(
            "(?<!\\p{L})(?:(وكالة|مؤسسة|مكتب|مصنع|مطبعة|مجموعة|متجر|محل|محلات|شركة)[ \\t]+"
            "(?:((?!ال)%1{2,})[ \\t]+)?)?(ال%1{2,}(?:[ \\t]+ال%1{2,})?)(?:[ \\t]+|[ \\t]*\\n[ \\t]*)"
            "لل(%2)(?:(?:[ \\t]+|[ \\t]*\\n[ \\t]*)و(?:ال)?(?:%2)|[ \\t]+وإعادة[ \\t]+التأمين|[ "
            "\\t]+وال%1{3,}(?=[ "
            "\\t]*(?:[،,:؛.\\n]|$)))?(?:[ "
            "\\t]+(?:ال%1+(?:ي|ية)|"
            "العامة|السريع|الحديثة|الحديث|"
            "%3)|"
            // A sentence's line may break before the trade's adjective ("للصناعات" / "الغذائية").
            "[ \\t]*\\n[ \\t]*(?!التي|الذي)ال%1+(?:ي|ية)(?!\\p{L}))?(?!\\p{L})")
            .arg(word, trades, arabicParticipleAdjective()),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QSet<QString> noNames = ruleWordSet(QStringLiteral("arabic-trade-names.no-names"));
    QList<NameAt> names;
    auto it = name.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString own = match.captured(3);
        const QString ownFirst = own.section(QLatin1Char(' '), 0, 0);
        if (noNames.contains(ownFirst) || ownFirst.endsWith(QStringLiteral("ي"))
            || ownFirst.endsWith(QStringLiteral("ية")) || (own != ownFirst && match.capturedStart(1) < 0))
            continue;
        // Without the kind's word, a sentence's verbal noun may stand there ("الترويج للسياحة", promoting
        // tourism; "الحاجة للنقل", the need for transport): only trades that name firms rather than
        // needs, and no noun of the verbal nouns' shapes ("الت…", "الاست…", "الإ…", "الان…").
        static const QSet<QString> firmTrades = ruleWordSet(QStringLiteral("arabic-trade-names.firm-trades"));
        static const QRegularExpression verbalNoun(QStringLiteral("^ال(?:ت|است|إ|ان)"));
        if (match.capturedStart(1) < 0
            && (!firmTrades.contains(match.captured(4)) || verbalNoun.match(own).hasMatch()))
            continue;
        // The word before the name: a public body's or an institute's ("المعهد العالي للسياحة").
        const QString before = wordAround(text, int(match.capturedStart()) - 1, -1);
        static const QSet<QString> bodies = ruleWordSet(QStringLiteral("arabic-trade-names.bodies"));
        if (match.capturedStart(1) < 0 && bodies.contains(before))
            continue;
        // A company's name up to a mark or the line's end, or with a legal form after it: the forms'
        // rules find it whole ("شركة الواحة للتجهيزات المكتبية ذ.م.م", "شركة الواحة للتجارة العامة، دبي"); a
        // form after another firm's word is that firm's ("… للتجارة وشركة الأفق للمقاولات ذ.م.م").
        static const QRegularExpression formAfter(
            QStringLiteral("^(?:(?!شركة)[^\\n.،,:؛]){0,40}(?:ش\\.ذ\\.م\\.م|ذ\\.م\\.م|ش\\.م\\.|%1)")
                .arg(arabicFormsWrittenOut()));
        // A sentence's full stop ends no name for that rule.
        static const QRegularExpression markAfter(QStringLiteral("^[ \\t]*(?:[،,:؛\\n]|$)"));
        const bool company = before == QStringLiteral("شركة") || match.captured(1) == QStringLiteral("شركة")
            || match.captured(2) == QStringLiteral("شركة");
        if ((company && markAfter.match(text.midRef(match.capturedEnd(), 4)).hasMatch())
            || formAfter.match(text.midRef(match.capturedEnd(), 60)).hasMatch())
            continue;
        // "The factory of the company …" ("مصنع شركة الدلتا …"): the name starts at the company's word.
        const int start = match.captured(2) == QStringLiteral("شركة") ? int(match.capturedStart(2))
                                                                      : int(match.capturedStart());
        const int end = int(match.capturedEnd());
        names.append({ text.mid(start, end - start).simplified(), start, end - start, false });
    }
    return names;
}

// Where a Persian name that ends at end goes on: a word that ends in the ezafe's mark (the hamza above
// a final he, or a kasra) joins the next word to it ("بانک فیروزهٔ شرق", "هتل پردیسِ نقش جهان"), at most
// twice.
int afterEzafe(const QString& text, int end)
{
    static const QRegularExpression nextWord(
        QStringLiteral("^[ \\t]+(?:(?![\\p{P}\\p{S}\\p{N}])[\\p{Arabic}\\x{200C}])+(?![\\p{L}\\x{200C}])"),
        QRegularExpression::UseUnicodePropertiesOption);
    auto isEzafe = [](QChar c) { return c.unicode() == 0x0654 || c.unicode() == 0x0650; };
    constexpr int mostJoined = 2;
    for (int joined = 0; joined < mostJoined && end > 0 && isEzafe(text.at(end - 1)); ++joined) {
        const QRegularExpressionMatch next = nextWord.match(text.midRef(end, 40));
        if (!next.hasMatch())
            break;
        end += int(next.capturedLength());
    }
    return end;
}

// Arabic and Persian name a shop, a hotel, a pharmacy or a works by the word of its kind before its
// own name ("صيدلية الشفاء", "فندق النخيل", "فروشگاه رفاه", "داروخانه دکتر احمدی"), the kind's word part of
// the name. Arabic's own name takes the article; Persian's is one word (after a title: "دکتر"), since
// the sentence's object or verb may follow it ("فروشگاه رفاه انجام شد").
// A place of an institution ("مطعم الجامعة", the university's canteen) and a kind of shop ("فروشگاه
// اینترنتی", an online shop) are none.
QList<NameAt> shopsInArabicScript(const QString& text)
{
    // Not the words that also name a place or an event ("محل الإقامة", the place of residence; "ورشة
    // العمل", a workshop) or a factory by its goods ("مصنع الإسمنت", "کارخانه سیمان").
    static const QString arabicKinds = QStringLiteral("صيدلية|فندق|مطعم|مخبزة|مخبز|مقهى|متجر|مطبعة");
    static const QString persianKinds = QStringLiteral("فروشگاه|هتل|رستوران|داروخانه|چاپخانه|کافه|قنادی");
    // An adjective with the article may follow the Arabic name ("فندق القصر الذهبي", the Golden Palace
    // hotel; "مطبعة الأمل الحديثة", the modern Al-Amal press): one of relation ("…ي", "…ية") or of a
    // firm's kind.
    static const QString arabicLetter = QStringLiteral("(?:(?![\\p{P}\\p{S}\\p{N}])\\p{Arabic})");
    static const QRegularExpression arabic(
        QStringLiteral(
            "(?<!\\p{L})(?:%1)[ \\t]+ال%2{2,}(?![\\p{L}])(?:[ \\t]+(?:ال%2{2,}(?:ي|ية)|الحديثة|الحديث|"
            "الجديدة|الجديد|الكبير|الكبرى|السريع|المتحدة)(?![\\p{L}]))?")
            .arg(arabicKinds, arabicLetter),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QString persianWord = QStringLiteral("(?:(?![\\p{P}\\p{S}\\p{N}])[\\p{Arabic}\\x{200C}])+");
    // Adjectives of a shop's kind ("رستوران سنتی", a traditional restaurant): the name follows them, and
    // only a list's entry or a field shows where it ends.
    static const QString persianKindAdjectives
        = QStringLiteral("سنتی|ایرانی|لوکس|معروف|مشهور|ارزان|خانوادگی|دریایی|فرنگی");
    static const QRegularExpression persian(
        QStringLiteral(
            "(?<!\\p{L})(?:%1)[\\x{0654}\\x{0650}]?(?:[ \\t]+(?:دکتر|حاج|مهندس))?(?:[ "
            "\\t]+(%3)(?![\\p{L}\\x{200C}]))?[ "
            "\\t]+(?!(?:به|در|از|با|برای|را|که|تا|و|است|بود|شد|"
            "نیز|هم|این|آن|یک|ما|شما|من|او|اینترنتی|آنلاین|زنجیره\\x{200C}ای|بزرگ|کوچک|محلی|دولتی|خصوصی|"
            "آماده|"
            "مرکزی|"
            "شبانه\\x{200C}روزی|جدید|قدیمی|ها|های|لوازم|مواد|کتاب|مبل|فرش|%1|%3|"
            // A number of stars ("هتل پنج ستاره"), and the kinds of places a shop may be at ("رستوران
            // هتل", the hotel's restaurant).
            "دو|سه|چهار|پنج|هفت|ستاره|فرودگاه|دانشگاه|بیمارستان|مدرسه|ایستگاه|پایانه|محله|مجتمع)(?![\\p{L}"
            "\\x{200C}]))%2(?!["
            "\\p{L}\\x{200C}])")
            .arg(persianKinds, persianWord, persianKindAdjectives),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QSet<QString> institutions
        = ruleWordSet(QStringLiteral("shops-in-arabic-script.institutions"));
    // A Persian name that ends a list's entry or a field, where no verb follows, is all its words ("- اقامت
    // در هتل پردیس نقش جهان", stay at the Pardis Naqsh-e Jahan hotel; "پذیرایی: رستوران سنتی گلستان").
    static const QRegularExpression entryStart(
        QStringLiteral("^[ \\t]*(?:[-–•*][ \\t]|[\\p{N}]{1,2}[.)][ \\t]|[^\\n:]{1,30}:)"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression restOfEntry(
        QStringLiteral("^(?:[ \\t]+(?!(?:%1)(?![\\p{L}\\x{200C}]))%2){1,3}(?=[ \\t]*(?:\\n|$))")
            .arg(QStringLiteral(
                     "به|در|از|با|برای|را|که|تا|و|است|بود|شد|شده|کرد|کرده|کنید|کردیم|می|نیز|هم|این|آن"),
                persianWord),
        QRegularExpression::UseUnicodePropertiesOption);
    QList<NameAt> names;
    // A Persian name's line's start, and how far the text was searched for it: the names come in the
    // text's order, so a long line is searched once rather than back from each name on it.
    int lineStart = 0;
    int searched = 0;
    for (const QRegularExpression* pattern : { &arabic, &persian }) {
        if (pattern == &persian && !text.contains(QChar(0x06A9)) && !text.contains(QChar(0x06CC))) // ک, ی
            continue;
        auto it = pattern->globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            const int start = int(match.capturedStart());
            int end = int(match.capturedEnd());
            if (pattern == &arabic
                && institutions.contains(match.captured().simplified().section(QLatin1Char(' '), 1, 1)))
                continue;
            if (pattern == &persian) {
                end = afterEzafe(text, end);
                for (int i = start; i >= searched; --i) {
                    if (text.at(i) == QLatin1Char('\n')) {
                        lineStart = i + 1;
                        break;
                    }
                }
                searched = start + 1;
                const QRegularExpressionMatch rest = restOfEntry.match(text.midRef(end, 80));
                static const QRegularExpression lineEnd(QStringLiteral("^[ \\t]*(?:\\n|$)"));
                // An entry's mark or a field's label and its colon, after the line's blanks: a long line is
                // not handed to the pattern whole for each name on it.
                int entryFrom = lineStart;
                while (entryFrom < start
                    && (text.at(entryFrom) == QLatin1Char(' ') || text.at(entryFrom) == QLatin1Char('\t')))
                    ++entryFrom;
                constexpr int longestEntryMark = 31;
                const bool entry
                    = entryStart.match(text.midRef(entryFrom, qMin(start - entryFrom, longestEntryMark)))
                          .hasMatch();
                // So is a letterhead's or a signature's line that holds the name alone ("هتل نگین کویر").
                const bool lineAlone = start == entryFrom;
                if (rest.hasMatch() && (entry || lineAlone))
                    end += int(rest.capturedLength());
                else if (match.capturedLength(1) > 0
                    && !(entry && lineEnd.match(text.midRef(end, 4)).hasMatch()))
                    continue;
            }
            names.append({ text.mid(start, end - start).simplified(), start, end - start, false });
        }
    }
    return names;
}

// Persian names a firm by the word "company" and its trade before its own name ("شرکت حمل و نقل
// آسیا بار", the transport company Asia Bar; "شرکت بازرگانی …", a trading company), also without a
// legal form, or its own name in quotes after the trade's words ("شرکت بیمه «ایمن»"). Its own words
// end at a preposition, a verb or a mark. Since the sentence's object may follow it unmarked, a name
// inside a sentence keeps two words, three before a preposition that shows where it ends; a light
// verb's noun before the verb is the sentence's ("… آسیا بار ارسال شد", was sent by …). One that fills
// its line (a letterhead, a signature) keeps all. With a form after it, the form's rule finds the
// whole name.
QList<NameAt> persianTradeNames(const QString& text)
{
    if (!text.contains(QStringLiteral("شرکت")))
        return {};
    static const QString prepositions = QStringLiteral("به|در|از|با|بر|برای|را|که|تا|و|است|بود");
    static const QString lightVerbs = QStringLiteral(
        "شد|شده|شود|کرد|کرده|کند|نمود|گردید|دارد|گردد|نماید|خواهد|می|می\\x{200C}(?:شود|شوند|گردد|کند|کنند|"
        "نماید|باشد)");
    static const QString notOwnWords = QStringLiteral(
        "%1|%2|نیز|هم|این|آن|یک|ما|شما|خارجی|داخلی|دولتی|خصوصی|ملی|بزرگ|کوچک|معتبر|مختلف|ها|های")
                                           .arg(prepositions, lightVerbs);
    static const QRegularExpression name(
        QStringLiteral(
            "(?<!\\p{L})شرکت[ \\t]+(?:حمل[ \\t]+و[ \\t]+نقل|بازرگانی|ساختمانی|مهندسی|تولیدی|صنعتی|"
            "پخش|بیمه|هواپیمایی|کشتیرانی|تجاری|خدماتی|گردشگری|فنی[ \\t]+و[ \\t]+مهندسی)"
            // An adjective of "inter-" belongs to the trade, not to the firm's own name
            // ("بین‌المللی", international; "بین‌شهری", intercity).
            "(?:[ \\t]+بین\\x{200C}?(?:(?![\\p{P}\\p{S}\\p{N}])\\p{Arabic}){3,}ی(?![\\p{L}\\x{200C}]))?"
            "((?>(?:[ \\t]+(?!(?:%1)(?![\\p{L}\\x{200C}]))"
            "(?:(?![\\p{P}\\p{S}\\p{N}])[\\p{Arabic}\\x{200C}])+){0,4}))"
            "(?![\\p{L}\\x{200C}])([ \\t]*«[^»\\n]{1,40}»)?")
            .arg(notOwnWords),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption);
    static const QRegularExpression formAfter(
        QStringLiteral("^[ \\t]*\\(?[ \\t]*(?:سهامی|(?:با[ \\t]+)?مسئولیت)"));
    static const QRegularExpression prepositionAfter(
        QStringLiteral("^[ \\t]+(?:%1)(?![\\p{L}\\x{200C}])").arg(prepositions));
    static const QRegularExpression lightVerbAfter(
        QStringLiteral("^[ \\t]+(?:%1)(?![\\p{L}\\x{200C}])").arg(lightVerbs));
    static const QRegularExpression lineEndAfter(QStringLiteral("^[ \\t]*(?:\\n|$)"));
    constexpr int inSentence = 2;
    constexpr int beforePreposition = 3;
    QList<NameAt> names;
    auto it = name.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const int start = int(match.capturedStart());
        const int end = int(match.capturedEnd());
        if (formAfter.match(text.midRef(end, 30)).hasMatch())
            continue;
        int nameEnd = end;
        if (match.capturedLength(2) == 0) {
            const QString own = match.captured(1);
            const int count = int(own.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
            // Only blanks since the line's start, read back over those alone (a line may be long).
            int before = start - 1;
            while (before >= 0 && text.at(before).isSpace() && text.at(before) != QLatin1Char('\n'))
                --before;
            const bool fillsLine = (before < 0 || text.at(before) == QLatin1Char('\n'))
                && lineEndAfter.match(text.midRef(end, 4)).hasMatch();
            const int kept = fillsLine                                    ? count
                : lightVerbAfter.match(text.midRef(end, 20)).hasMatch()   ? qMin(count - 1, inSentence)
                : prepositionAfter.match(text.midRef(end, 20)).hasMatch() ? qMin(count, beforePreposition)
                                                                          : qMin(count, inSentence);
            if (kept <= 0)
                continue;
            // After the kept words of its own name.
            int at = 0;
            for (int word = 0; word < kept; ++word) {
                while (at < own.size() && own.at(at).isSpace())
                    ++at;
                while (at < own.size() && !own.at(at).isSpace())
                    ++at;
            }
            nameEnd = int(match.capturedStart(1)) + at;
        }
        names.append({ text.mid(start, nameEnd - start).simplified(), start, nameEnd - start });
    }
    // A firm named in apposition between commas needs no trade's word ("پیمانکار جزء، شرکت فولاد سازه
    // فارس، نصب …", the subcontractor, Folad Sazeh Fars, installed …): the commas show its ends. "Our",
    // "the said" or "the other party's" company is none.
    static const QRegularExpression apposition(
        QStringLiteral(
            "(?<=،)[ \\t]*(شرکت(?:[ \\t]+(?!(?:%1|مذکور|فوق|یادشده|طرف|مربوطه|مورد|اصلی|مادر)(?!["
            "\\p{L}\\x{200C}]))(?:(?![\\p{P}\\p{S}\\p{N}])[\\p{Arabic}\\x{200C}])+){1,4})(?=[ \\t]*،)")
            .arg(notOwnWords),
        QRegularExpression::UseUnicodePropertiesOption);
    auto between = apposition.globalMatch(text);
    while (between.hasNext()) {
        const QRegularExpressionMatch match = between.next();
        names.append(
            { match.captured(1).simplified(), int(match.capturedStart(1)), int(match.capturedLength(1)) });
    }
    return names;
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

// A Korean name after its form inside a sentence, its case particle joined to it ("주식회사
// 한빛로지스틱은", "유한회사 새봄을"): the particle ends the name, so its one word is the whole name.
QList<NameAt> koreanNamesBeforeParticles(const QString& text)
{
    if (!text.contains(QStringLiteral("주식회사")) && !text.contains(QStringLiteral("유한회사")))
        return {};
    static const QRegularExpression name(
        QStringLiteral("(?<![\\p{L}\\p{N}])(?:주식회사|유한회사)[ "
                       "\\t]+[\\p{Hangul}\\p{Latin}\\p{N}]{3,17}(?![\\p{L}\\p{N}])"),
        QRegularExpression::UseUnicodePropertiesOption);
    QList<NameAt> names;
    auto it = name.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString found = withoutKoreanParticle(match.captured());
        if (found != match.captured() && !namesAKindOfFirm(found)
            && !namesABranchOfTheFirmBefore(text, int(match.capturedStart()), found))
            names.append({ found, int(match.capturedStart()), int(match.capturedLength()) });
    }
    return names;
}

// A Korean card company named before a card's masked number on a receipt or a statement ("신용카드
// (한결카드 ****-1182)"); the kinds of cards ("신용카드", a credit card) are none.
QList<NameAt> koreanCardIssuers(const QString& text)
{
    if (!text.contains(QStringLiteral("카드")) || !text.contains(QStringLiteral("**")))
        return {};
    static const QRegularExpression issuer(
        QStringLiteral(
            "(?<![\\p{L}\\p{N}])(?!신용|체크|직불|선불|교통|법인|개인|기프트|포인트|멤버십|하이패스|"
            "현금)\\p{Hangul}{2,6}카드(?=[ \\t]*[*＊]{4})"),
        QRegularExpression::UseUnicodePropertiesOption);
    // The name ends in the word for a card after at most six syllables.
    static const QStringList card { QStringLiteral("카드") };
    constexpr int before = 8;
    constexpr int reach = 24;
    QList<NameAt> names;
    forEachMatchNearAnchors(issuer, text, card, before, reach, [&](const QRegularExpressionMatch& match) {
        names.append({ match.captured(), int(match.capturedStart()), int(match.capturedLength()), false });
    });
    return names;
}

// Korean names a carrier, an airline, a shipping line or a broker by its brand joined to its trade's word
// ("한진택배", "대성통운", "제주항공", "미래증권"), its case particle joined after it; kinds of delivery
// or flights ("편의점택배", "냉장택배": chilled delivery, "저가항공") are none, nor are papers whose word
// ends in the securities' one ("하자이행증권", a defects bond; "보험증권", an insurance policy).
QList<NameAt> koreanTradeNames(const QString& text)
{
    static const QStringList trades = ruleWords(QStringLiteral("korean-trade-names.trades"));
    if (!holdsAnyOf(text, trades))
        return {};
    static const QRegularExpression name(
        QStringLiteral(
            "(?<![\\p{L}\\p{N}])(?!편의점|일반|반값|국제|해외|국내|저가|민간|유가|소형|대형|화물|여객|온라인|"
            "모바일|"
            "당일|익일|무료|냉장|냉동|신선|새벽|특급|안심|우체국)(\\p{Hangul}{2,6}(?:택배|통운|항공|해운|"
            "(?<!이행|보증|보험|수익|채무|지분|예탁|유가)증권))(\\p{"
            "Hangul}*)(?![\\p{L}\\p{N}])"),
        QRegularExpression::UseUnicodePropertiesOption);
    // The name ends in its trade's word after at most six syllables, its particle joined after it: the
    // syllables read on as long as the blocks of Korean's letters do.
    auto hangul = [](QChar c) {
        const ushort u = c.unicode();
        return (u >= 0x1100 && u <= 0x11FF) || (u >= 0x3000 && u <= 0x33FF) || (u >= 0xA960 && u <= 0xA97F)
            || (u >= 0xAC00 && u <= 0xD7FF) || (u >= 0xFFA0 && u <= 0xFFDF);
    };
    constexpr int before = 8;
    constexpr int reach = 16;
    QList<NameAt> names;
    forEachMatchNearAnchors(
        name, text, trades, before, reach,
        [&](const QRegularExpressionMatch& match) {
            const QString found = match.captured(1);
            if (!match.captured(2).isEmpty() && withoutKoreanParticle(match.captured()) != found)
                return;
            // With its legal form the forms' rule finds the name ("(주)대성통운의").
            static const QRegularExpression formBefore(
                QStringLiteral("(?:\\(주\\)|㈜|(?:주식|유한)회사[ \\t]+)$"));
            static const QRegularExpression formAfter(
                QStringLiteral("^(?:\\(주\\)|㈜|[ \\t]+(?:주식|유한)회사)"));
            const int start = int(match.capturedStart());
            if (formBefore.match(text.midRef(qMax(0, start - 6), qMin(start, 6))).hasMatch()
                || formAfter.match(text.midRef(match.capturedEnd(1), 6)).hasMatch())
                return;
            names.append({ found, int(match.capturedStart(1)), int(match.capturedLength(1)), false });
        },
        hangul);
    return names;
}

// Greek declines a bank's word before its name ("μέσω της Τράπεζας Πελοποννήσου", through the Bank of
// Peloponnese), and a line may break between them; a lower-case article after it names a public one
// ("Τράπεζα της Ελλάδος"). Its region's or its kind's adjectives may stand before the word ("Ιόνιας
// Τράπεζας", "Συνεταιριστική Τράπεζα Ταϋγέτου"), a cooperative's kind and form after the name
// ("Τράπεζα Βορείου Αιγαίου Συνεταιριστική", "… Ταϋγέτου Συν.Π.Ε.").
QStringList greekBanks(const QString& text)
{
    if (!text.contains(QStringLiteral("Τράπεζ")))
        return {};
    static const QString adjective
        = QStringLiteral("(?=\\p{Greek})\\p{Lu}\\p{Ll}{2,}(?:[ιϊ]κ[ήη]ς?|ι[αά]ς?|ί[αά]ς?)");
    static const QString word = QStringLiteral("(?=\\p{Greek})\\p{Lu}\\p{Ll}[\\p{Greek}\\-]+");
    // The name's second genitive may open the line below, where the sentence ends or pauses after it
    // ("στην Τράπεζα Αιγαίου" / "Αποταμιεύσεως."); a word there in another case opens a line of its own
    // ("Τράπεζα Πειραιώς" / "Αθήνα, 3 Μαΐου").
    static const QString genitiveOnLineBelow = QStringLiteral(
        "[ \\t]*\\n[ \\t]*(?=\\p{Greek})\\p{Lu}\\p{Ll}[\\p{Greek}\\-]*(?:ου|ων|ώνων|ως|ης|ής|ος)(?=[.,;)])");
    static const QRegularExpression bank(
        QStringLiteral("(?<![\\p{L}])((?:%1[ \\t]+){1,2})?Τράπεζ(?:α|ας)(?![\\p{L}])((?:(?(1)[ \\t]+|[ "
                       "\\t]*\\n?[ \\t]*)%2(?:[ \\t]+(?!Συν\\.)%2|%3)?(?:[ \\t]+Συνεταιριστική)?(?:[ "
                       "\\t]+Συν\\.Π\\.Ε\\.)?)?)")
            .arg(adjective, word, genitiveOnLineBelow),
        QRegularExpression::UseUnicodePropertiesOption);
    // Public banks of investment and development ("Ευρωπαϊκή Τράπεζα Επενδύσεων") are no firms, nor
    // banks of blood, food, time, data or seeds, nor "no bank" ("Καμία Τράπεζα").
    static const QRegularExpression publicBank(QStringLiteral(
        "Επενδύσεων|Ανασυγκρότησης|Ανάπτυξης|Αίματος|Τροφίμων|Τροφής|Χρόνου|Δεδομένων|Σπόρων|Γάλακτος|"
        // The central bank is "central" before the bank's word; after it, "Κεντρικής" is a region's
        // ("Τράπεζα Κεντρικής Μακεδονίας").
        "Κεντρικ\\p{L}*[ "
        "]Τράπεζ|Ευρωπαϊκ|Παγκόσμι|Διεθν|Αναπτυξιακ|^(?:Καμία|Καμιά|Οποιαδήποτε|Κάποια|Ποια|Μια|Μία) |"
        // Nor a bank's service named like one ("μέσω της Ηλεκτρονικής Τράπεζας", e-banking).
        "Ηλεκτρονικ|Ψηφιακ|Διαδικτυακ|Τηλεφωνικ|"
        // The central bank, by its country alone.
        "^Τράπεζας? Ελλάδ(?:ος|ας)$"));
    QStringList names;
    auto it = bank.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedLength(1) == 0 && match.capturedLength(2) == 0)
            continue;
        const QString name = match.captured().simplified();
        if (!names.contains(name) && !publicBank.match(name).hasMatch())
            names.append(name);
    }
    return names;
}

// A Serbian sole trader's name: the owner's surname and given name before "ПР" (предузетник), after
// the shop's kind where the register gives one ("Угоститељска радња Јовановић Мирослав ПР").
QList<NameAt> serbianSoleTraders(const QString& text, const QString& language)
{
    if (language != QLatin1String("srp") || !text.contains(QStringLiteral("ПР")))
        return {};
    static const QRegularExpression trader(
        QStringLiteral(
            "(?<![\\p{L}\\p{N}])(?:\\p{Lu}\\p{Ll}+[ \\t]+\\p{Ll}{4,}[ \\t]+)?\\p{Lu}\\p{Ll}+[ \\t]+"
            "\\p{Lu}\\p{Ll}+[ \\t]+ПР(?![\\p{L}\\p{N}])"),
        QRegularExpression::UseUnicodePropertiesOption);
    return matchedNames(trader, text);
}

// Shops and workshops an Indonesian or Malay text names by their trade's word before the name ("Toko
// Roti Sari Mentega", a bakery; "Bengkel Sepeda Pasteur Jaya", a bicycle workshop; "KILANG KICAP
// SRI MAJU", a soy sauce factory, in a statement's capitals): the word and one to four capitalised
// words, in capitals each after a single blank, as a column's gap ends the name. After a capitalised
// word on its line the trade's word is a longer phrase's middle, the goods a firm trades in ("Pengedar
// Bekalan Kedai Runcit", a distributor of grocery shops' supplies).
QStringList indonesianTradeNames(const QString& text, const QString& language)
{
    if (language != QLatin1String("ind") && language != QLatin1String("msa")
        && language != QLatin1String("zsm"))
        return {};
    static const QString trades = QStringLiteral("Toko|Bengkel|Warung|Kedai|Apotek|Percetakan|Rumah Makan|"
                                                 "Restoran|Kilang|Pasaraya|Hotel");
    static const QRegularExpression trade(
        QStringLiteral("(?<![\\p{L}\\p{N}])(?:(?:%1)(?:[ \\t]+\\p{Lu}[\\p{L}\\p{N}&'’\\-]*){1,4}|(?:%2)"
                       "(?:[ \\t]\\p{Lu}[\\p{Lu}\\p{N}&'’\\-]*){1,4}(?![\\p{L}\\p{N}]))")
            .arg(trades, trades.toUpper()),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression capitalisedBefore(
        QStringLiteral("\\p{Lu}[\\p{L}\\-]*[ \\t]$"), QRegularExpression::UseUnicodePropertiesOption);
    QStringList names;
    auto it = trade.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const int start = int(match.capturedStart());
        const int lineStart = int(lastLineBreak(text, qMax(0, start - 1))) + 1;
        const int from = qMax(lineStart, start - 30);
        if (start > 0 && capitalisedBefore.match(text.midRef(from, start - from)).hasMatch())
            continue;
        // A form's label, its colon set off by blanks as the fields' colons are lined up ("Bengkel Panel
        // : Bengkel Auto … Sdn Bhd", the panel workshop), names none.
        static const QRegularExpression alignedColon(QStringLiteral("^[ \\t]+:"));
        if (alignedColon.match(text.midRef(match.capturedEnd(), 40)).hasMatch())
            continue;
        const QString name = match.captured().simplified();
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

// Persian names a bank by its word before the name ("بانک تجارت", "نزد بانک ملت"), in quotes ("بانک
// «توسعه کویر»") or after its kind, whose words a non-joiner joins (an investment bank: its own name
// follows the kind, as a development bank's does: "بانک توسعه آرین", not "توسعه داد", expanded); the
// central and the national bank are no firms, nor banks of data, blood or food,
// and a branch's word after the name is no part of it. A word that ends in the ezafe joins the next one
// to the name ("بانک فیروزهٔ شرق"), and the words up to a branch's word are the name's ("بانک سپهر فارس
// شعبهٔ زند", its Zand branch), in brackets too ("بانک کاروان (شعبه …)").
QStringList persianBanks(const QString& text)
{
    if (!text.contains(QStringLiteral("بانک")))
        return {};
    static const QRegularExpression bank(
        QStringLiteral("(?<![\\p{L}])بانک[ "
                       "\\t]+(?:«[^»\\n]{2,30}»|(?!(?:مرکزی|ملی|شعبه|حساب|اطلاعات|خون|داده|ژن|سلول|غذا|زمان|"
                       // The sentence's verb or grammar ("به بانک رفتیم", we went to the bank; "بانک را"):
                       // a past stem with its person's ending, the present's prefix, the copula.
                       "است|بود|هست|نیست|شد|را|هم|نیز|که|در|از|به|با|برای|تا|و|این|آن)(?![\\p{L}\\x{200C}])|"
                       "ن?می\\x{200C}|(?:(?![\\p{P}\\p{S}\\p{N}])[\\p{Arabic}\\x{200C}])*[تد](?:م|یم|ید|ند)("
                       "?![\\p{L}\\x{200C}]))(?:(?:سرمایه\\x{200C}گذاری|توسعه)[ \\t]+(?!(?:داد|داده|دهد|یافت|"
                       "یافته|یابد)(?![\\p{L}\\x{200C}])))?(?:(?![\\p{P}\\p{S}\\p{N}])[\\p{Arabic}\\x{200C}])"
                       "{3,}(?![\\p{L}\\x{200C}]))"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QString letter = QStringLiteral("(?:(?![\\p{P}\\p{S}\\p{N}])[\\p{Arabic}\\x{200C}])");
    // The name's further words: none of the sentence's little words or verbs (a past stem with its
    // person's ending, the present's prefix, a light verb), nor the branch's or account's.
    static const QString further = QStringLiteral(
        "(?:[ \\t]+(?!(?:به|در|از|با|برای|را|که|تا|و|است|بود|شد|شده|شود|شوند|کند|کنند|کنید|کرد|کردند|"
        "نماید|نمایید|فرمایید|باشد|دارد|گردد|واریز|پرداخت|انجام|اقدام|مراجعه|شعبه|حساب|شماره|کد)"
        "(?![\\p{L}\\x{200C}]))(?!ن?می\\x{200C})(?!%1*[تد](?:م|یم|ید|ند)(?![\\p{L}\\x{200C}]))%1+){1,2}")
                                       .arg(letter);
    static const QRegularExpression wordsBeforeBranch(
        QStringLiteral("^%1(?=[ \\t]*[،,(]?[ \\t]*شعبه(?![\\p{L}\\x{200C}]))").arg(further),
        QRegularExpression::UseUnicodePropertiesOption);
    // A field's value ends at the line's end or at a dash before the next value ("حساب: بانک سپهر نوین –
    // ۰۱۲۳…").
    static const QRegularExpression wordsBeforeLineEnd(
        QStringLiteral("^%1(?=[ \\t]*(?:\\n|\\z|[–—][ \\t]))").arg(further),
        QRegularExpression::UseUnicodePropertiesOption);
    // Persian puts the verb last: a bank's name runs on to the payment's verb that ends the sentence
    // ("نزد بانک سپهر نوین واریز شود", to be paid into …), or to a full stop where no word of it ends as
    // a verb's person does ("… نزد بانک توسعه تجارت پارسیان.", not "… با بانک ملت همکاری داریم.").
    static const QRegularExpression wordsBeforePayment(
        QStringLiteral("^%1(?=[ \\t]+(?:واریز|پرداخت|حواله|منتقل)(?![\\p{L}\\x{200C}]))").arg(further),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression wordsBeforeFullStop(
        QStringLiteral("^(?:[ \\t]+(?!%1*(?:م|ی|د|یم|ید|ند|است)(?![\\p{L}\\x{200C}]))%1+){1,2}(?=\\.)")
            .arg(letter),
        QRegularExpression::UseUnicodePropertiesOption);
    // A bank's region or quarter of the country ends its name ("بانک اعتبار فارس").
    static const QRegularExpression regionAfter(
        QStringLiteral("^[ \\t]+(?:شرق|غرب|شمال|جنوب|فارس|پارس|خراسان|کرمان|آذربایجان|مازندران|گیلان|خوزستان|"
                       "زاگرس|البرز|کویر|سپاهان|خاورمیانه)(?![\\p{L}\\x{200C}])"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QString joined = withBankWordJoined(text, QStringLiteral("بانک"), wordsBeforeBranch);
    QStringList names;
    auto it = bank.globalMatch(joined);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        int end = afterEzafe(joined, int(match.capturedEnd()));
        const int start = int(match.capturedStart());
        int named = bankNameEnd(joined, start, end, wordsBeforeBranch, wordsBeforeLineEnd);
        for (const QRegularExpression* toSentenceEnd : { &wordsBeforePayment, &wordsBeforeFullStop }) {
            const QRegularExpressionMatch words = toSentenceEnd->match(joined.midRef(end, 60));
            if (named == end && words.hasMatch())
                named = end + int(words.capturedLength());
        }
        const QRegularExpressionMatch region = regionAfter.match(joined.midRef(end, 30));
        if (named > end)
            end = named;
        else if (region.hasMatch())
            end += int(region.capturedLength());
        const QString name = joined.mid(start, end - start).simplified();
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

// The words of a Hindi sentence that stand before a firm's name and are no part of it: postpositions,
// pronouns, verbs, "M/s" ("मेसर्स") and the "for" of a signature ("कृते …", for the firm, signed by).
const QSet<QString>& hindiSentenceWords()
{
    static const QSet<QString> words = ruleWordSet(QStringLiteral("hindi-sentence-words"));
    return words;
}

// A Hindi name found from its line's start, after the sentence's words that lead to it ("कृते
// सूर्यकिरण सोलर सॉल्यूशंस प्रा. लि.", for …, under a signature): it starts after the last of them.
QString afterHindiSentenceWords(const QString& name)
{
    // Adjectives may start a name ("नई दिल्ली …", New Delhi).
    static const QSet<QString> adjectives
        = ruleWordSet(QStringLiteral("after-hindi-sentence-words.adjectives"));
    const QStringList words = name.split(QLatin1Char(' '));
    for (int i = int(words.size()) - 1; i >= 0; --i) {
        if (hindiSentenceWords().contains(words.at(i)) && !adjectives.contains(words.at(i)))
            return i + 1 < words.size() ? words.mid(i + 1).join(QLatin1Char(' ')) : name;
    }
    return name;
}

// Where a Hindi name found from start to end starts when the text quotes it: at the opening quote, one
// or two words before start ("गाइड हमें "पिंक सिटी टूर्स एंड ट्रैवल्स" से मिला", we met the guide through
// …), the quotes showing the whole name. Else at start.
int hindiQuotedNameStart(const QString& text, int start, int end)
{
    static const QRegularExpression closing(QStringLiteral("^[\"”]"));
    if (!closing.match(text.midRef(end, 1)).hasMatch())
        return start;
    static const QRegularExpression opened(
        QStringLiteral("[\"“]((?:(?:(?!\\p{P})\\p{Devanagari})+[ \\t]+){1,2})$"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch quote = matchBefore(opened, text, start, 60);
    if (!quote.hasMatch())
        return start;
    const QStringList words = quote.captured(1).simplified().split(QLatin1Char(' '));
    const bool sentenceWord = std::any_of(
        words.begin(), words.end(), [](const QString& word) { return hindiSentenceWords().contains(word); });
    return sentenceWord
        ? start
        : start - int(quote.capturedLength(0)) + int(quote.capturedStart(1) - quote.capturedStart(0));
}

// Hindi names a firm by its own name and an English trade's word in its script ("शर्मा ट्रेडर्स",
// "गुलाबी नगर ट्रैवल्स", "अग्रवाल स्वीट्स"), words only firms' names use: the name is up to three words
// before it, after the sentence's last postposition, pronoun or verb ("हमने शर्मा ट्रेडर्स से", "मेसर्स
// …": M/s).
// The characters of Hindi names, their words' joins and forms' dots (anything beyond ASCII, blanks, "&",
// "-" and "."), and the letters of Devanagari's block, one of which each holds: such names are looked for
// only in runs of them (see forEachMatchInRuns).
bool inDevanagariRun(QChar c)
{
    return c.unicode() >= 0x80 || c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('&')
        || c == QLatin1Char('-') || c == QLatin1Char('.');
}

bool devanagari(QChar c)
{
    return c.unicode() >= 0x0900 && c.unicode() <= 0x097F;
}

QList<NameAt> hindiTradeNames(const QString& text)
{
    static const QString trades = QStringLiteral(
        "ट्रेडर्स|एंटरप्राइजेज|एंटरप्राइज़ेज़|एंटरप्राइजेज़|इंडस्ट्रीज|इंडस्ट्रीज़|ट्रेवल्स|ट्रैवल्स|ट्रांसपोर्ट|लॉजिस्टिक्स|ज्वैलर्स|ज्वेलर्स|"
        "इलेक्ट्रॉनिक्स|मोटर्स|टेक्सटाइल्स|फार्मा|स्टोर्स|कंस्ट्रक्शन|बिल्डर्स|केमिकल्स|प्रिंटर्स|स्वीट्स|"
        "सर्विसेज|सर्विसेज़|फर्नीचर्स|"
        // A hotel's "residency" or "regency" ("होटल अवध रेज़िडेंसी").
        "रेज़िडेंसी|रेज़ीडेंसी|रेजिडेंसी|रेजीडेंसी|रेजेंसी|रेज़ेंसी");
    static const QRegularExpression quickLook(trades);
    if (!quickLook.match(text).hasMatch())
        return {};
    static const QString word = QStringLiteral("(?:(?!\\p{P})\\p{Devanagari})+");
    // A first trade's word that is none of these, and "and", may come before it ("यादव ट्रैक्टर्स एंड एग्रो
    // सर्विसेज़"): up to two words each side of "and".
    static const QRegularExpression name(
        QStringLiteral("(?<![\\p{L}\\p{M}])((?:%1[ \\t]+){1,2}(?:एंड|एन्ड|&)[ \\t]+(?:%1[ \\t]+){0,2}|(?:%1[ "
                       "\\t]+){1,3})(?:%2)(?![\\p{L}\\p{M}])")
            .arg(word, trades),
        QRegularExpression::UseUnicodePropertiesOption);
    const QSet<QString>& sentenceWords = hindiSentenceWords();
    QList<NameAt> names;
    QVector<QRegularExpressionMatch> matches;
    forEachMatchInRuns(name, text, inDevanagariRun, devanagari,
        [&](const QRegularExpressionMatch& match) { matches.append(match); });
    static const QRegularExpression blankless(QStringLiteral("\\S+"));
    int lastEnd = 0;
    for (const QRegularExpressionMatch& match : qAsConst(matches)) {
        // The second trade of a name found whole before ("… मोटर्स एंड सर्विसेज़").
        if (match.capturedStart() < lastEnd)
            continue;
        // The words before the trade's, with where each starts.
        // Read in the match alone: a match on the whole text would check all of it each time.
        QVector<QPair<QString, int>> words;
        const QString before = match.captured(1);
        auto each = blankless.globalMatch(before);
        while (each.hasNext()) {
            const QRegularExpressionMatch word = each.next();
            words.append({ word.captured(), int(match.capturedStart(1) + word.capturedStart()) });
        }
        int first = int(words.size());
        while (first > 0 && !sentenceWords.contains(words.at(first - 1).first))
            --first;
        // "Shri" opens a firm's name ("माल श्री बालाजी ट्रांसपोर्ट द्वारा भेजा गया", the goods were sent by
        // Shri Balaji Transport): the sentence's noun before it is no part of it.
        // So does "hotel" ("कार्यक्रम होटल शिप्रा रेजेंसी में हुआ", the event took place at …).
        for (int i = first + 1; i < words.size(); ++i) {
            if (words.at(i).first == QStringLiteral("श्री") || words.at(i).first == QStringLiteral("होटल"))
                first = i;
        }
        if (first == words.size())
            continue;
        int start = words.at(first).second;
        // "And" and a second trade's or "sons" after the trade's word are the name's ("राधे कृष्ण स्वीट्स एंड
        // केटरर्स", "गोयल ज्वैलर्स एंड संस", "… मोटर्स एंड सर्विसेज़"): English plurals, ending in "s" or "z".
        // The English "and" joins names' words only, so a Hindi word of goods after it is one too, where
        // it ends the line or the field ("अग्रवाल स्वीट्स एंड नमकीन").
        static const QRegularExpression andAfter(
            QStringLiteral(
                "^[ \\t]+(?:एंड|एन्ड|&)[ \\t]+(?:(?:(?!\\p{P})\\p{Devanagari})*(?:स|ज़|ज)(?![\\p{L}\\p{M}])|"
                "(?:(?!\\p{P})\\p{Devanagari})+(?=[ \\t]*(?:[,;।|\\n\"”*<)]|$)))"),
            QRegularExpression::UseUnicodePropertiesOption);
        int end = int(match.capturedEnd());
        const QRegularExpressionMatch joined = andAfter.match(text.midRef(end, 30));
        if (joined.hasMatch())
            end += int(joined.capturedLength());
        // With its legal form after it the forms' rule finds a name that stands as a field ("… टेक्सटाइल्स
        // लिमिटेड,"); inside a sentence the form is the name's end ("जापान की ओसाका प्रेस इंडस्ट्रीज़ कं. लि. से").
        static const QRegularExpression formAfter(
            QStringLiteral("^[ \\t]*(?:कं\\.[ \\t]*)?(?:प्राइवेट[ \\t]+|प्रा\\.[ \\t]*)?(?:लिमिटेड|लि\\.)"));
        static const QRegularExpression fieldEnd(QStringLiteral("^[ \\t]*(?:[,;।\\n]|$)"));
        // Words of the name may follow the trade's before the form ("पारेख फार्मा मशीनरी लिमिटेड", …
        // Machinery Limited); a word of the sentence there shows the form is another name's.
        static const QRegularExpression wordsBeforeForm(
            QStringLiteral("^(?:[ \\t]+(?:(?!\\p{P})\\p{Devanagari})+){1,2}(?=[ \\t]*(?:कं\\.[ "
                           "\\t]*)?(?:प्राइवेट[ \\t]+|प्रा\\.[ \\t]*)?(?:लिमिटेड|लि\\.))"),
            QRegularExpression::UseUnicodePropertiesOption);
        const QRegularExpressionMatch more = wordsBeforeForm.match(text.midRef(end, 60));
        if (more.hasMatch()) {
            const QStringList moreWords = more.captured().simplified().split(QLatin1Char(' '));
            if (std::none_of(moreWords.begin(), moreWords.end(),
                    [&](const QString& word) { return sentenceWords.contains(word); }))
                end += int(more.capturedLength());
        }
        const QRegularExpressionMatch form = formAfter.match(text.midRef(end, 40));
        if (form.hasMatch() && fieldEnd.match(text.midRef(end + int(form.capturedLength()), 4)).hasMatch())
            continue;
        // "Company" after the trade's word is the name's last ("मरुधर ट्रांसपोर्ट कंपनी द्वारा").
        static const QRegularExpression companyAfter(
            QStringLiteral("^[ \\t]+(?:कंपनी|कम्पनी)(?![\\p{L}\\p{M}])"),
            QRegularExpression::UseUnicodePropertiesOption);
        const QRegularExpressionMatch company = companyAfter.match(text.midRef(end, 12));
        end += form.hasMatch()   ? int(form.capturedLength())
            : company.hasMatch() ? int(company.capturedLength())
                                 : 0;
        start = hindiQuotedNameStart(text, start, end);
        // A sentence's line may break after "hotel" ("ठहरने की व्यवस्था होटल" / "अवध रेज़िडेंसी, …").
        static const QRegularExpression hotelAbove(
            QStringLiteral("(?<![\\p{L}\\p{M}])होटल[ \\t]*\\n[ \\t]*$"),
            QRegularExpression::UseUnicodePropertiesOption);
        const QRegularExpressionMatch hotel
            = first == 0 && start > 0 ? matchBefore(hotelAbove, text, start, 16) : QRegularExpressionMatch();
        if (hotel.hasMatch())
            start -= int(hotel.capturedLength());
        lastEnd = end;
        names.append({ text.mid(start, end - start).simplified(), start, end - start, false });
    }
    return names;
}

// Hindi names India's cooperative and regional rural banks by their own name before their kind ("नर्मदा
// सहकारी बैंक", "अम्बर क्षेत्रीय ग्रामीण बैंक", "शेखावाटी अर्बन को-ऑपरेटिव बैंक"), their form after it
// where they write one ("यमुना सहकारी बैंक लि."). A word of the sentence before the kind ("किसी भी सहकारी
// बैंक", any cooperative bank) or a district's or state's kind alone ("जिला सहकारी बैंक") names none.
QList<NameAt> hindiBanks(const QString& text)
{
    if (!text.contains(QStringLiteral("बैंक")))
        return {};
    static const QString word = QStringLiteral("(?:(?!\\p{P})\\p{Devanagari})+");
    static const QString kinds
        = QStringLiteral("जिला|ज़िला|जिल्हा|नागरिक|केंद्रीय|केन्द्रीय|राज्य|क्षेत्रीय|महिला|शहरी|अर्बन");
    static const QRegularExpression bank(
        QStringLiteral(
            "(?<![\\p{L}\\p{M}])(%1)[ \\t]+(?:(?:%2)[ \\t]+)?(?:सहकारी|ग्रामीण|को-ऑपरेटिव|को-ऑपरेटिव)[ "
            "\\t]+बैंक(?:[ \\t]+(?:लिमिटेड|लि\\.))?(?![\\p{L}\\p{M}])")
            .arg(word, kinds),
        QRegularExpression::UseUnicodePropertiesOption);
    // A bank named as English does, "Bank of" and its land or town ("बैंक ऑफ़ बड़ौदा", "बैंक ऑफ़ राजपुताना
    // लिमिटेड"), the nukta written joined or apart.
    static const QRegularExpression bankOf(
        QStringLiteral("(?<![\\p{L}\\p{M}])बैंक[ \\t]+ऑ(?:\\x{095E}|फ\\x{093C}?)[ \\t]+(%1)(?:[ "
                       "\\t]+(?:लिमिटेड|लि\\.))?(?![\\p{L}\\p{M}])")
            .arg(word),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression kind(QStringLiteral("^(?:%1)$").arg(kinds));
    QList<NameAt> names;
    for (const QRegularExpression* pattern : { &bank, &bankOf }) {
        QVector<QRegularExpressionMatch> matches;
        forEachMatchInRuns(*pattern, text, inDevanagariRun, devanagari,
            [&](const QRegularExpressionMatch& match) { matches.append(match); });
        for (const QRegularExpressionMatch& match : qAsConst(matches)) {
            const QString own = match.captured(1);
            if (hindiSentenceWords().contains(own) || kind.match(own).hasMatch())
                continue;
            names.append(
                { match.captured().simplified(), int(match.capturedStart()), int(match.capturedLength()),
                    match.captured().endsWith(QStringLiteral("लिमिटेड"))
                        || match.captured().endsWith(QStringLiteral("लि.")) });
        }
    }
    return names;
}

// The West and South Slavic languages in Latin letters name a bank by its region's adjective and the
// lower-case noun, a kind's adjective between them, declined as the sentence needs, its legal form
// after it ("Jihočeská spořitelní banka, a.s.", "kod Jadranske štedne banke d.d.", "v Karpatskej
// úverovej banke", "Posavska banka a.d."), and so do Russian and Ukrainian ("Уральский
// промышленный банк"); a sentence's line may break between its words. The central, world, European
// and national banks are no firms ("Česká národní banka", "Европейский банк"), nor is a food bank, a
// charity ("Львівський продовольчий банк").
QList<NameAt> slavicAdjectiveBanks(const QString& text, const QString& language)
{
    static const QSet<QString> languages = ruleWordSet(QStringLiteral("slavic-adjective-banks.languages"));
    if (!languages.contains(language)
        || !(text.contains(QLatin1String("bank")) || text.contains(QStringLiteral("банк"))))
        return {};
    static const QRegularExpression bank(
        QStringLiteral(
            "(?<![\\p{L}\\p{N}])\\p{Lu}\\p{Ll}*(?:sk|ck|čk)\\p{Ll}{1,3}(?:[ \\t]+|[ \\t]*\\n[ \\t]*)"
            "(?:\\p{Ll}{3,}(?:[ \\t]+|[ \\t]*\\n[ \\t]*))?bank(?:a|e|y|u|ou|i|om|ě)(?![\\p{L}\\p{N}])"
            "(?:,?[ \\t]+(?:a\\.s\\.|d\\.d\\.|a\\.d\\.|d\\.o\\.o\\.)(?![\\p{L}\\p{N}]))?|"
            "(?<![\\p{L}\\p{N}])\\p{Lu}\\p{Ll}*(?:ск|цк|ськ|цьк)\\p{Ll}{1,3}(?:[ \\t]+|[ \\t]*\\n[ \\t]*)"
            "(?:\\p{Ll}{3,}(?:[ \\t]+|[ \\t]*\\n[ \\t]*))?банк(?:а|у|ом|е|і|ові)?(?![\\p{L}\\p{N}])"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression publicBank(
        QStringLiteral("národn|narodn|centr|světov|svetov|svjetsk|evropsk|európsk|europsk|централ|европ|"
                       "європ|национал|націонал|народн|азиатск|азійськ|евразийск|всемирн|международн|"
                       "міжнародн|продовольч|potravinov"),
        QRegularExpression::CaseInsensitiveOption);
    QList<NameAt> names;
    auto it = bank.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // A capitalised word that opens its sentence is no name's start ("Naša banka …").
        int before = lastNonBlank(text, int(match.capturedStart()) - 1);
        if (before < 0 || QStringLiteral(".!?").contains(text.at(before))
            || publicBank.match(match.captured()).hasMatch())
            continue;
        const int start = int(match.capturedStart());
        const int end = int(match.capturedEnd());
        names.append({ text.mid(start, end - start).simplified(), start, end - start });
    }
    return names;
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
    QList<NameAt> names;
    auto it = name.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const bool southSlavic = match.captured(4).startsWith(QLatin1Char('d'));
        const bool owned = match.capturedStart(3) >= 0;
        const bool byAdjective
            = adjective.match(match.captured(1)).hasMatch() && !actsNoun.match(match.captured(1)).hasMatch();
        // So is an adjective before a bank's or an insurer's noun, also as a field's value ("bankové
        // spojenie: Trenčianska banka, a.s.").
        const bool tradeWithOwner = byAdjective
            && ((owned && !noFirmsNoun.match(match.captured(2)).hasMatch())
                || (!owned && firmsNoun.match(match.captured(2)).hasMatch()));
        const int nameStart = venueWithPrepositionBefore(text, int(match.capturedStart()));
        const int nameLength = int(match.capturedEnd()) - nameStart;
        if (tradeWithOwner) {
            names.append({ text.mid(nameStart, nameLength).simplified(), nameStart, nameLength });
            continue;
        }
        if (match.captured().contains(QLatin1Char('\n')))
            continue;
        if (((owned || southSlavic) && !firmsNoun.match(match.captured(2)).hasMatch())
            || actsNoun.match(match.captured(1)).hasMatch())
            continue;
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
                continue;
        }
        if (before < 0 || QStringLiteral(".!?:").contains(text.at(before)))
            continue;
        names.append({ text.mid(nameStart, nameLength).simplified(), nameStart, nameLength });
    }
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

// How many characters of a foreign country's name stand before a Chinese firm's name: its nationality,
// which Chinese writes before it ("与德国施密特精密机械有限公司签约", signed with the German …), no part
// of the name the firm registered. China's own names and its regions' are the name's ("中国…有限公司").
int foreignCountryBeforeChineseName(const QString& name)
{
    static const QStringList countries
        = ruleWords(QStringLiteral("foreign-country-before-chinese-name.countries"));
    // The rest is a name of two characters at least before its form.
    constexpr int shortestRest = 6;
    if (!name.endsWith(QStringLiteral("公司")))
        return 0;
    for (const QString& country : countries) {
        if (name.startsWith(country) && name.size() - country.size() >= shortestRest)
            return int(country.size());
    }
    return 0;
}

} // namespace rules

} // namespace vaj::dizez
