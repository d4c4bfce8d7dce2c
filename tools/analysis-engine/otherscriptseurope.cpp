// Company candidates in Cyrillic and Greek letters and in Turkish, Slovenian and the Slavic languages:
// trade names, quoted names, sole traders and banks.
#include "otherscriptsparts.h"

namespace vaj::dizez {

namespace rules {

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
    // Looked for only in runs of letters, blanks, line breaks, dots and hyphens that hold the bank word's
    // capital.
    auto inRun = [](QChar c) {
        return c.unicode() >= 0x80 || (c.unicode() < 0x80 && c.isLetter())
            || QStringLiteral(" \t\n.-").contains(c);
    };
    auto seed = [](QChar c) { return c.unicode() == 0x03A4; };
    QStringList names;
    forEachMatchInRuns(bank, text, inRun, seed, [&](const QRegularExpressionMatch& match) {
        if (match.capturedLength(1) == 0 && match.capturedLength(2) == 0)
            return;
        const QString name = match.captured().simplified();
        if (!names.contains(name) && !publicBank.match(name).hasMatch())
            names.append(name);
    });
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

} // namespace rules

} // namespace vaj::dizez
