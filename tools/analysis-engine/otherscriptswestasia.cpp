// Company candidates in Arabic, Persian, Hebrew and Hindi: trade names, shops and banks.
#include "otherscriptsparts.h"

namespace vaj::dizez {

namespace rules {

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
    // Looked for only in runs of Hebrew words, their joins and quotes.
    auto inRun = [](QChar c) { return c.unicode() >= 0x80 || QStringLiteral(" \t&-'\"").contains(c); };
    auto seed = [](QChar c) { return c.unicode() >= 0x05D0 && c.unicode() <= 0x05EA; };
    QList<NameAt> names;
    forEachMatchInRuns(name, text, inRun, seed, [&](const QRegularExpressionMatch& match) {
        const int group = match.capturedStart(1) >= 0 ? 1 : 2;
        names.append({ match.captured(group).simplified(), int(match.capturedStart(group)),
            int(match.capturedLength(group)) });
    });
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

} // namespace rules

} // namespace vaj::dizez
