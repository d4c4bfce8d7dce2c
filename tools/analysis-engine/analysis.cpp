#include "analysis.h"

#include "gazetteer.h"
#include "isocodes.h"
#include "ruledata.h"
#include "textindex.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QVector>
#include <algorithm>
#include <array>
#include <bitset>
#include <constants.h>
#include <deque>
#include <fingerprint.h>
#include <functional>
#include <optional>
#include <sys/mman.h>
#include <textcat.h>
#include <unistd.h>
#include <utility>

namespace vaj::dizez {

namespace {

// The languages short texts are told apart among, by their fingerprint files: fewer candidates
// make the guesses on short texts far steadier than the full set, which longer texts get.
const QStringList& commonLanguages()
{
    static const QStringList list = ruleWords(QStringLiteral("common-languages"));
    return list;
}

// Texts with fewer letters than this give no useful guess.
constexpr int minLanguageLetters = 25;
// From this many letters on, every language of the library is a candidate.
constexpr int allLanguagesFromLetters = 200;
// The guesser looks at no more than this much of a text.
constexpr int maxLanguageChars = 4000;
// A text whose characters (white space aside) are less than this share letters is a table or a
// list of numbers, whatever words it holds.
constexpr double minLetterShare = 0.6;

// A rule scores its weight for each of its keywords found, more where it stands in the title or on
// the first page; the highest score wins when it clearly beats the next. Types whose documents
// always mention another type (a reminder names the invoice) weigh more. A rule whose keywords
// are everyday words asks for several of them (minimum), so that one word in passing ("the
// Social Contract") types nothing.
struct TypeRule
{
    const char* type;
    QStringList keywords; // lower case; a phrase counts each time it occurs
    int weight;
    int minimum = 1; // distinct keywords needed
    // Phrases by which a document does what its type is ("hiermit kündige ich"): no word in passing,
    // each is as good as two signals.
    QStringList decisive = {};
    // Phrases by which a text asks for a document of the type ("demande de devis") or answers one
    // ("thank you for your order"): unless it names the type in a stronger place than where it asks
    // for or answers one, it is no such document.
    QStringList askedFor = {};
    // Whether the keywords count only in the title: words that name a type there ("Migration
    // notes") are everyday words elsewhere ("see the notes below").
    bool titleOnly = false;
};

QString lowerCase(const QString& text);

// A type's name as the rules hold it, kept for the process's life; asked only while the rules are
// made, once.
const char* typeName(const QString& type)
{
    static std::deque<QByteArray> names;
    const QByteArray name = type.toLatin1();
    const auto it = std::find(names.cbegin(), names.cend(), name);
    if (it != names.cend())
        return it->constData();
    names.push_back(name);
    return names.back().constData();
}

// The rules' keywords as they are looked up: without the blanks some carry for their readers, in
// lower case as the text is looked at.
QList<TypeRule> trimmed(QList<TypeRule> rules)
{
    for (TypeRule& rule : rules) {
        QStringList capitalForms;
        for (QString& keyword : rule.keywords) {
            keyword = lowerCase(keyword.trimmed());
            // Turkish capitals lose the dotless i when lower-cased ("KULLANIM KILAVUZU").
            if (keyword.contains(QChar(0x0131)))
                capitalForms.append(QString(keyword).replace(QChar(0x0131), QLatin1Char('i')));
        }
        rule.keywords += capitalForms;
    }
    return rules;
}

// The words by which more languages' documents say what they are, from
// data/types-more-languages.rules, added to the first rule of their type. A type's decisive words
// are keywords too.
struct MoreWords
{
    const char* type;
    QStringList keywords;
    QStringList decisive = {};
    QStringList askedFor = {};
};

const QList<MoreWords>& wordsOfMoreLanguages()
{
    static const QList<MoreWords> words = [] {
        QList<MoreWords> list;
        for (const RuleSection* more :
            ruleData(QStringLiteral("types-more-languages.rules")).named(QStringLiteral("more"))) {
            list.append({ typeName(more->key), more->values(QStringLiteral("keyword")),
                more->values(QStringLiteral("decisive")), more->values(QStringLiteral("asked-for")) });
        }
        return list;
    }();
    return words;
}

// The rules with the words of more languages, each word once: a word counted twice would be two
// signs of the type.
QList<TypeRule> withMoreLanguages(QList<TypeRule> rules)
{
    QSet<QString> done;
    for (TypeRule& rule : rules) {
        const QString type = QString::fromLatin1(rule.type);
        if (done.contains(type))
            continue;
        done.insert(type);
        for (const MoreWords& more : wordsOfMoreLanguages()) {
            if (type != QLatin1String(more.type))
                continue;
            for (const QString& word : more.keywords + more.decisive) {
                if (!rule.keywords.contains(word))
                    rule.keywords.append(word);
            }
            for (const QString& word : more.decisive) {
                if (!rule.decisive.contains(word))
                    rule.decisive.append(word);
            }
            for (const QString& word : more.askedFor) {
                if (!rule.askedFor.contains(word))
                    rule.askedFor.append(word);
            }
        }
    }
    return rules;
}

// The rules of data/types.rules, with the words of more languages.
const QList<TypeRule>& typeRules()
{
    static const QList<TypeRule> rules = trimmed(withMoreLanguages([] {
        QList<TypeRule> list;
        for (const RuleSection* rule :
            ruleData(QStringLiteral("types.rules")).named(QStringLiteral("rule"))) {
            list.append({ typeName(rule->key), rule->values(QStringLiteral("keyword")),
                rule->number(QStringLiteral("weight"), 0), rule->number(QStringLiteral("minimum"), 1),
                rule->values(QStringLiteral("decisive")), rule->values(QStringLiteral("asked-for")),
                rule->flag(QStringLiteral("title-only")) });
        }
        return list;
    }()));
    return rules;
}

// A salutation alone on the first line of a paragraph, as letters and mails open ("Liebe Anna,",
// "Hallo Jonas,", "Dear Sir or Madam,"): a letter, whatever else it mentions.
const QRegularExpression& salutation()
{
    static const QRegularExpression pattern(
        QStringLiteral(
            "(?:^|\\n)[ \\t]*(?:liebe|lieber|liebes|hallo|hi|hello|dear|sehr geehrte[rs]?|cher|chère|bonjour|"
            "estimad[oa]s?|querid[oa]s?|gentile|caro|cara|geachte|beste|kära|käre|kære|kochan[ay]|drog[ia]|"
            "i dashur|e "
            "dashur|përshëndetje|merhaba|sayın|kedves|tisztelt|mielas|mieloji|gerbiam[ao]s?|kallis|"
            "lugupeetud|kjære|kære|hyvä|arvoisa|drag[aio]|dragă|stimate|stimată|drah[ýá]|mil[ýá]|vážen[ýá]|"
            "szanown[ya]|αγαπητ[έήοό]ς?|αγαπητή|уважаем[ыиая][йея]?|дорог[аио][йея]?|скъп[аио]|mīļ\\w*|"
            "dārg\\w*|"
            "cienījam\\w*|poštovan[ia]|spoštovan[ia]|madame|monsieur|messieurs|egregi[oa]?|spett\\.?le|"
            "señor[ae]?s?|senhor[ae]?s?|exm[oa]s?\\.?|hola|olá|ciao|buongiorno|buenos días|bom dia|"
            "dobrý den|dzień dobry|hej|hei|moi|ahoj|zdravo|здравствуйте|добрый день|γεια "
            "σας|guten tag|prezad[oa]s?|apreciad[oa]s?|distinguid[oa]s?|spettabile|benvolgu[td]a?|"
            "sevgili|değerli|kæri|kæra|hea|tere|annwyl|kaixo|шановн\\w*|поштован\\w*|почитуван\\w*|"
            "паважан\\w*|αξιότιμ\\w*|bună ziua|labdien|sveiki|laba diena|i nderuar|e nderuar|"
            "szanowni|kính gửi|thân gửi|kính thưa|"
            // The informal openings of mails between friends and family.
            "hoi|lieve|hey|moin|servus|salut|coucou|oi|cześć|привет|привіт|здраво|selam|γεια σου|"
            // Irish, Indonesian and Afrikaans.
            "a chara|dengan hormat|yth\\.?|geagte|liewe|"
            // Hebrew, Arabic and Hindi openings.
            "שלום|היי|عزيزي|عزيزتي|مرحبا|السلام عليكم|تحية طيبة|السيد|السيدة|السادة|"
            "प्रिय|आदरणीय|नमस्ते|नमस्कार|महोदय|महोदया|"
            // Persian openings.
            "با سلام|با عرض سلام|سلام|جناب آقای|سرکار خانم)\\b"
            // Programs greet the world in their examples ("Hello, World!"); no one writes to it.
            "(?![ \\t,]*(?:world|welt|monde|mundo|mondo|wereld|мир)\\b)[^\\n!:،]{0,40}[,!:،][ \\t]*\\n|"
            // Japanese, Chinese, Thai and Korean open a line with the formula, a name or a season's
            // greeting after it ("拝啓　春暖の候", "尊敬的王先生：", "เรียน คุณสมชาย").
            "(?:^|\\n)[ \\t\\x{3000}]*(?:拝啓|謹啓|前略|尊敬的|亲爱的|親愛的|敬爱的|敬愛的|เรียน[ "
            "\\t]|안녕하세요)"
            "[^\\n]{0,40}\\n"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}
constexpr int salutationScore = 5;

// Japanese mails open with the addressee's name and its honorific alone on a line, or with the
// greeting of business mail; Chinese ones with the name and its title before a colon ("田中様",
// "いつもお世話になっております。", "王先生："). Not a heading that ends in the same character ("■ 仕様",
// specifications). Looked for only in a text that holds one of them.
bool addressedInJapaneseOrChinese(const QString& firstPage)
{
    static const QRegularExpression addressee(
        QStringLiteral("(?:^|\\n)[ \\t\\x{3000}]*(?:[^\\n■●◆・※]{1,30}(?:(?<![仕模同多異有文])様|様へ|御中)|"
                       "[^\\n]{1,12}(?:先生|女士|经理|經理)[:：]|(?:いつも)?お世話になっております)[ "
                       "\\t\\x{3000}。]*\\n"),
        QRegularExpression::UseUnicodePropertiesOption);
    // One pass over the page for the ideographs of 様, 御中, お世話, 先生, 女士 and 经理.
    const bool holdsOne = std::any_of(firstPage.begin(), firstPage.end(), [](QChar c) {
        switch (c.unicode()) {
        case 0x69D8:
        case 0x5FA1:
        case 0x4E16:
        case 0x5148:
        case 0x5973:
        case 0x7ECF:
        case 0x7D93:
            return true;
        default:
            return false;
        }
    });
    return holdsOne && addressee.match(firstPage).hasMatch();
}

// The closing formulas of letters in many languages ("Mit freundlichen Grüßen", "Cordialement",
// "S pozdravem"): with an opening on the first page, the build of a letter.
const QRegularExpression& letterClosing()
{
    static const QRegularExpression pattern(
        QStringLiteral(
            "(?:^|\\n)[ \\t]*(?:kind regards|best regards|regards|yours sincerely|sincerely|yours faithfully|"
            "yours truly|best wishes|mit freundlichen grüßen|freundliche grüße|viele grüße|liebe grüße|"
            "herzliche grüße|beste grüße|hochachtungsvoll|cordialement|bien cordialement|amicalement|"
            "bien à vous|distinti saluti|cordiali saluti|un caro saluto|saluti|"
            "atentamente|un saludo|un saludo cordial|reciba un cordial saludo|saludos(?: cordiales)?|un "
            "abrazo|atenciosamente|cumprimentos|"
            "com os melhores cumprimentos|met vriendelijke groet(?:en)?|hoogachtend|vriendelijke groeten|"
            "med vänlig hälsning|vänliga hälsningar|hälsningar|med venlig hilsen|venlig hilsen|"
            "med vennlig hilsen|vennlig hilsen|hilsen|ystävällisin terveisin|terveisin|s pozdravem|s úctou|"
            "s pozdravom|z poważaniem|pozdrawiam|z wyrazami szacunku|üdvözlettel|tisztelettel|"
            "saygılarımla|sevgilerimle|с уважением|з повагою|с почитание|με εκτίμηση|φιλικά|"
            "με φιλικούς χαιρετισμούς|cu stimă|cu respect|toate cele bune|s poštovanjem|srdačan pozdrav|"
            "lep pozdrav|pagarbiai|ar cieņu|lugupidamisega|parimate soovidega|me respekt|"
            "me nderime|dejjem tiegħek|salutacions|atentament|mit freundlichem gruß|"
            "mit freundlichen grüssen|freundliche grüsse|mit besten grüßen|warm regards|med vänliga "
            "hälsningar|"
            "kærlig hilsen|parhain terveisin|su pagarba|s spoštovanjem|с уважение|с поштовањем|со почит|"
            "tervitades|lijep pozdrav|cordialment|un cordial saludo|hartelijke groeten|groeten|um abraço|"
            "saygılarımızla|serdecznie pozdrawiam|trân trọng|thân ái|un saúdo|saúdos|cordiais saúdos|"
            "cu drag|ar sirsnīgiem sveicieniem|ar cieņu un sveicieniem|"
            // The informal closings of mails between friends and family.
            "groetjes|liefs|groet|hartelijke groet|bisous|bises|grosses bises|à bientôt|amitiés|besos|un "
            "beso|abrazos|baci|un abbraccio|a presto|beijos|beijinhos|abraços|love|lots of love|take "
            "care|all the best|schöne grüße|bis bald|ściskam|buziaki|zdravím|обнимаю|kram|kramar|klem|"
            "sevgiler|φιλιά|"
            // Icelandic, Irish, Welsh, Basque, Belarusian, Indonesian and Afrikaans.
            "kveðja|með kveðju|bestu kveðjur|le meas|yn gywir|cofion|agur bero bat|з павагай|hormat kami|"
            "hormat saya|groete|vriendelike groete|die uwe|"
            // Hebrew, Arabic and Hindi closings.
            "בברכה|בברכה ובאהבה|בכבוד רב|באהבה|בתודה|مع خالص التحية|مع أطيب التحيات|مع التحية|"
            "مع تحياتي|وتفضلوا بقبول فائق الاحترام|تحياتي|भवदीय|सादर|आपका|आपकी|"
            // Japanese, Chinese and Thai closings.
            "敬具|謹白|草々|かしこ|此致|敬礼|此致敬礼|祝好|ขอแสดงความนับถือ|ด้วยความเคารพ|"
            // Japanese mails', Chinese business letters', Persian and Hindi closings.
            "よろしくお願いいたします|よろしくお願い申し上げます|よろしくお願いします|顺祝商祺|顺颂商祺|"
            "祝商祺|"
            "با احترام|با تشکر|با سپاس|با سپاس فراوان|ارادتمند|शुभकामनाओं सहित)"
            "[ \\t,.!،！。]*(?:\\n|$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}
// Korean signs a letter after the name ("김민수 드림", "김민수 올림").
bool signedInKorean(const QStringRef& line)
{
    return line.size() > 3 && line.at(line.size() - 3).isSpace()
        && (line.endsWith(QStringLiteral("드림")) || line.endsWith(QStringLiteral("올림")));
}

// Closings that stand in a sentence too ("…, l'expression de mes salutations distinguées."), in
// lower case.
const QStringList& closingsInSentence()
{
    static const QStringList phrases = ruleWords(QStringLiteral("closings-in-sentence.phrases"));
    return phrases;
}
// A signature's most characters.
constexpr int maxSignatureChars = 30;
// Lines longer than this hold no closing of their own.
constexpr int maxClosingLine = 60;
// How far from its end a letter's closing stands, in characters.
constexpr int closingReach = 2500;

// Words that mark licence text: type keywords near them ("agreement", "terminate", "contract")
// belong to the licence a manual or a program carries, not to the document.
const QRegularExpression& licenceMarker()
{
    static const QRegularExpression pattern(
        QStringLiteral(
            "\\b(?:licen[cs]\\w*|lizenz\\w*|licenz\\w*|licença\\w*|licencia\\w*|licentie\\w*|licencj\\w*|"
            "licenc\\w*|лиценз\\w*|copyright|copyleft|warrant\\w*|merchantability|redistribut\\w*|"
            "free software|open source|permission is hereby granted|public domain|"
            // The warranty that licences disclaim, in other languages.
            "garant\\w*|gewährleistung\\w*|gwarancj\\w*|záruk\\w*|гаранти\\w*)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}
// How far a licence marker reaches either side, in characters.
constexpr int licenceReach = 400;

// The words that only licences use often: a text with more of them than this per 1,000
// characters (and at least minLicenceWords) is a licence itself. Texts about free software
// mention licences now and then; licences name themselves every few lines.
const QRegularExpression& licenceWord()
{
    static const QRegularExpression pattern(
        QStringLiteral(
            "\\b(?:licen[cs]\\w*|lizenz\\w*|licenz\\w*|licença\\w*|licencia\\w*|licentie\\w*|licencj\\w*|"
            "лиценз\\w*|warrant\\w*|merchantability|permission is hereby granted|garant\\w*|"
            "gewährleistung\\w*|gwarancj\\w*|záruk\\w*|гаранти\\w*)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}
constexpr double licenceWordsPerThousand = 1.5;
// ... and this much of it lies near licence words.
constexpr double licenceShare = 0.8;
constexpr int minLicenceWords = 3;

// The warranty of other languages' licences, which a shop's slip grants on each thing it sells too:
// a licence names itself or its terms besides.
bool isForeignWarranty(const QStringRef& word)
{
    static const QRegularExpression warranty(
        QStringLiteral("^(?:garant|gewährleistung|gwarancj|záruk|гаранти)"),
        QRegularExpression::CaseInsensitiveOption);
    return warranty.match(word).hasMatch();
}

// A licence's own name in any language ("License", "Lizenz", "лицензия"), not its terms.
bool isLicenceName(const QStringRef& word)
{
    static const QRegularExpression name(QStringLiteral("^(?:licen|lizenz|лиценз)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return name.match(word).hasMatch();
}

// A licence names itself and grants or disclaims something (a right, a warranty): a note that only
// says which licence applies ("The license has changed to the GNU GPL") is none.
bool isLicence(const QString& text)
{
    int count = 0;
    bool namesItself = false;
    bool statesTerms = false;
    auto it = licenceWord().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QStringRef word = match.capturedRef();
        namesItself = namesItself || !isForeignWarranty(word);
        statesTerms = statesTerms || !isLicenceName(word);
        ++count;
    }
    statesTerms = statesTerms || text.contains(QLatin1String("hereby granted"));
    return namesItself && statesTerms && count >= minLicenceWords
        && count * 1000.0 / qMax(1, int(text.size())) >= licenceWordsPerThousand;
}

// Whether the word from start to end names a page rather than stating a licence: inside a link's
// text as Markdown writes it ("* [License and copyright](https://…)") or inside an address
// ("…/license.html").
constexpr int maxLinkReach = 200;
bool namesAPage(const QString& text, int start, int end)
{
    // Only so far either side of the marker: a licence names itself many times over, on long lines.
    const int first = qMax(0, start - maxLinkReach);
    const int last = qMin(int(text.size()), end + maxLinkReach);
    int tokenStart = start;
    while (tokenStart > first && !text.at(tokenStart - 1).isSpace()
        && text.at(tokenStart - 1) != QLatin1Char('('))
        --tokenStart;
    const QStringRef before = text.midRef(tokenStart, start - tokenStart);
    if (before.contains(QLatin1String("://")) || before.startsWith(QLatin1String("www."))
        || before.endsWith(QLatin1Char('/')))
        return true;
    int open = start - 1;
    while (open >= first && text.at(open) != QLatin1Char('\n') && text.at(open) != QLatin1Char('[')) {
        if (text.at(open) == QLatin1Char(']'))
            return false;
        --open;
    }
    if (open < first || text.at(open) != QLatin1Char('['))
        return false;
    int close = end;
    while (close < last && text.at(close) != QLatin1Char('\n') && text.at(close) != QLatin1Char(']'))
        ++close;
    return close < last && text.midRef(close, 2) == QLatin1String("](");
}

// The ranges of the text covered by licence text, sorted and merged. A licence names itself,
// its warranty and its copyright together: a lone marker ("Roční licence účetního programu" on
// an invoice) makes no licence text, nor a sentence that only names the licence ("released as
// Open Source under the BSD license").
QVector<QPair<int, int>> licenceRanges(const QString& text)
{
    QVector<QPair<int, int>> ranges;
    QVector<int> markers; // per range
    QVector<bool> ownWords; // per range
    QVector<bool> terms; // per range
    auto it = licenceMarker().globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        if (namesAPage(text, int(match.capturedStart()), int(match.capturedEnd())))
            continue;
        const int from = qMax(0, int(match.capturedStart()) - licenceReach);
        const int to = qMin(int(text.size()), int(match.capturedEnd()) + licenceReach);
        const QStringRef word = match.capturedRef();
        const bool own = !isForeignWarranty(word);
        // What a licence grants, disclaims or protects, not its name nor the kind of software.
        const bool term = !isLicenceName(word) && word != QLatin1String("open source")
            && word != QLatin1String("free software");
        if (!ranges.isEmpty() && from <= ranges.last().second) {
            ranges.last().second = qMax(ranges.last().second, to);
            ++markers.last();
            ownWords.last() = ownWords.last() || own;
            terms.last() = terms.last() || term;
        } else {
            ranges.append({ from, to });
            markers.append(1);
            ownWords.append(own);
            terms.append(term);
        }
    }
    QVector<QPair<int, int>> licence;
    for (int i = 0; i < ranges.size(); ++i) {
        if (markers.at(i) >= 2 && ownWords.at(i) && terms.at(i))
            licence.append(ranges.at(i));
    }
    return licence;
}

bool inRanges(const QVector<QPair<int, int>>& ranges, int position)
{
    auto it = std::upper_bound(ranges.begin(), ranges.end(), position,
        [](int value, const QPair<int, int>& range) { return value < range.first; });
    return it != ranges.begin() && position < (it - 1)->second;
}

// Soft hyphens (U+00AD) mark where a word may break; inside a word they hide it from every
// match ("Ber\u00adlin").
QString withoutSoftHyphens(const QString& text)
{
    const QChar softHyphen(0x00AD);
    return text.contains(softHyphen) ? QString(text).remove(softHyphen) : text;
}

// Lower case as the keywords are written: a capital I with a dot (Turkish "SİPARİŞ") becomes a
// plain i, not an i with a combining dot that no keyword holds.
QString lowerCase(const QString& text)
{
    // Most texts are ASCII, whose capitals are the only letters that change: lowered without
    // Unicode's tables, which cost several times as much a character.
    const QChar* chars = text.constData();
    const int size = int(text.size());
    if (size > 0 && std::all_of(chars, chars + size, [](QChar c) { return c.unicode() < 0x80; })) {
        QString ascii(size, Qt::Uninitialized);
        QChar* out = ascii.data();
        for (int i = 0; i < size; ++i) {
            const char16_t u = chars[i].unicode();
            out[i] = QChar(u >= 'A' && u <= 'Z' ? char16_t(u + 32) : u);
        }
        return ascii;
    }
    QString lower = text.toLower();
    if (text.contains(QChar(0x0130)))
        lower.remove(QChar(0x0307));
    // Greek capitals lower-case to the middle sigma everywhere; at a word's end it is the final one
    // ("ΕΠΙΒΑΤΗΣ" is "επιβατης"), as the keywords write it.
    if (lower.size() == text.size() && text.contains(QChar(0x03A3))) {
        for (int i = 1; i < lower.size(); ++i) {
            if (text.at(i) == QChar(0x03A3) && lower.at(i - 1).isLetter()
                && (i + 1 == lower.size() || !lower.at(i + 1).isLetter()))
                lower[i] = QChar(0x03C2);
        }
    }
    // Greek writes capitals without their accents ("ΤΙΜΟΛΟΓΙΟ" is "τιμολόγιο"): both without them.
    static const QString accented = QStringLiteral("άέήίόύώΐΰ");
    static const QString plain = QStringLiteral("αεηιουωϊϋ");
    for (QChar& c : lower) {
        if (c.unicode() < 0x0390 || c.unicode() > 0x03CE)
            continue;
        const int at = int(accented.indexOf(c));
        if (at >= 0)
            c = plain.at(at);
    }
    return lower;
}

// Asked of every character of every text: inlined, and ASCII told without the tables.
// The last word of a part of the text, as the part simplified and cut at its last blank gives it:
// read back from the part's end, since the part may be the start of a long line.
QString lastWordBetween(const QString& text, int from, int to)
{
    int wordEnd = to;
    while (wordEnd > from && text.at(wordEnd - 1).isSpace())
        --wordEnd;
    int wordStart = wordEnd;
    while (wordStart > from && !text.at(wordStart - 1).isSpace())
        --wordStart;
    return text.mid(wordStart, wordEnd - wordStart);
}

Q_ALWAYS_INLINE bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
    return c.isLetterOrNumber();
}

// A letter of a word, and Catalan's middle dot between two ("Instal·lacions").
bool isLetterOfWord(QChar c)
{
    return c.isLetter() || c == u'·';
}

// Every position where phrase stands as a whole word, with the given case sensitivity.
template <class Visit>
void forEachWholeWord(const QString& text, const QString& phrase, Qt::CaseSensitivity cs, Visit visit)
{
    int from = 0;
    while ((from = indexIn(text, phrase, from, cs)) >= 0) {
        const int end = from + phrase.size();
        const bool startOk = from == 0 || !isWordChar(text.at(from - 1));
        const bool endOk = end >= text.size() || !isWordChar(text.at(end));
        if (startOk && endOk && !visit(from, end))
            return;
        from = end;
    }
}

// Whether text holds "(c)" or "(C)": a search for the bracket, not one that folds the case of
// every character.
bool holdsCopyrightC(QStringView text)
{
    for (qsizetype at = text.indexOf(QLatin1Char('(')); at >= 0 && at + 2 < text.size();
         at = text.indexOf(QLatin1Char('('), at + 1)) {
        if ((text.at(at + 1) == QLatin1Char('c') || text.at(at + 1) == QLatin1Char('C'))
            && text.at(at + 2) == QLatin1Char(')'))
            return true;
    }
    return false;
}

// Whether text holds needle, looked for only where its character at anchor stands: with a
// character rarer than most (a capital, a dot), far quicker than a search at every character.
bool holdsAround(QStringView text, QLatin1String needle, int anchor)
{
    const QLatin1Char key(needle.at(anchor));
    for (qsizetype at = text.indexOf(key, anchor); at >= 0; at = text.indexOf(key, at + 1)) {
        if (text.mid(at - anchor).startsWith(needle))
            return true;
    }
    return false;
}

// The ASCII letters a text holds, whatever their case, as bits from "a" up; the long s and the
// Kelvin sign count as "s" and "k", the only other characters whose case folds to ASCII letters.
quint32 asciiLetters(QStringView text)
{
    quint32 letters = 0;
    for (const QChar c : text) {
        ushort u = c.unicode();
        if (u >= 'A' && u <= 'Z')
            u += 'a' - 'A';
        else if (u == 0x017F)
            u = 's';
        else if (u == 0x212A)
            u = 'k';
        if (u >= 'a' && u <= 'z')
            letters |= 1u << (u - 'a');
    }
    return letters;
}

// Whether line holds any of phrases, case ignored. A phrase is looked for, folding the case of
// each character, only in a line that holds all its ASCII letters.
bool holdsAnyIgnoringCase(const QStringRef& line, const QStringList& phrases)
{
    const quint32 held = asciiLetters(line);
    return std::any_of(phrases.begin(), phrases.end(), [&](const QString& phrase) {
        const quint32 needed = asciiLetters(phrase);
        return (held & needed) == needed && line.contains(phrase, Qt::CaseInsensitive);
    });
}

bool containsPhrase(const QString& text, const QString& phrase)
{
    bool found = false;
    forEachWholeWord(text, phrase, Qt::CaseInsensitive, [&](int, int) { return !(found = true); });
    return found;
}

// Legal forms, longest first so that "GmbH & Co. KG" wins over "GmbH": the alternatives of
// data/legal-forms.rules.
const QString& legalForms()
{
    static const QString forms = ruleData(QStringLiteral("legal-forms.rules"))
                                     .values(QStringLiteral("forms"))
                                     .join(QLatin1Char('|'));
    return forms;
}

// The literal starts of the legal forms: each alternative up to its first optional or special
// character ("Ltd" of "Ltd\\.?"). Empty when one has none, so that every line is a candidate.
QStringList legalFormStarts()
{
    QStringList starts;
    for (const QString& form : legalForms().split(QLatin1Char('|'))) {
        QString start;
        for (int i = 0; i < form.size(); ++i) {
            const QChar c = form.at(i);
            if (c == QLatin1Char('\\') && i + 1 < form.size() && !form.at(i + 1).isLetterOrNumber()) {
                start += form.at(++i);
                continue;
            }
            if (QStringLiteral("\\.^$()[]{}*+?").contains(c)) {
                if (c == QLatin1Char('?') || c == QLatin1Char('*') || c == QLatin1Char('{'))
                    start.chop(1);
                break;
            }
            start += c;
        }
        if (start.isEmpty())
            return {};
        starts.append(start);
    }
    return starts;
}

// The lines that hold a legal form's start after a blank or a comma, as the legal-form pattern
// has it, [start, end) in order. A name with its form never spans lines, so the pattern needs
// to look at these only instead of trying every word of the text as a name's start.
QVector<QPair<int, int>> linesWithLegalForms(const QString& text, Qt::CaseSensitivity cs)
{
    // By their first letter, folded where case does not count.
    auto key = [cs](QChar c) { return cs == Qt::CaseSensitive ? c : c.toCaseFolded(); };
    struct Starts
    {
        QHash<QChar, QStringList> byFirstLetter;
        std::bitset<0x10000> firstLetters; // a quick look before the table's
    };
    static const auto startsByCase = [] {
        std::array<Starts, 2> starts;
        for (const QString& start : legalFormStarts()) {
            for (const Qt::CaseSensitivity sensitivity : { Qt::CaseInsensitive, Qt::CaseSensitive }) {
                const QChar first
                    = sensitivity == Qt::CaseSensitive ? start.at(0) : start.at(0).toCaseFolded();
                starts[sensitivity].byFirstLetter[first].append(start);
                starts[sensitivity].firstLetters.set(first.unicode());
            }
        }
        return starts;
    }();
    static const bool anyStart = legalFormStarts().isEmpty();
    const Starts& starts = startsByCase[cs];
    QVector<QPair<int, int>> lines;
    const QChar* chars = text.constData();
    int lineEnd = -1;
    for (int i = 0; i + 1 < text.size(); ++i) {
        const QChar gap = chars[i];
        // A line's start too: a paragraph's line may break before a name's form.
        // A hyphen only before the one form German joins to a word ("Verwaltungs-GmbH").
        if (i < lineEnd
            || (gap != QLatin1Char(' ') && gap != QLatin1Char('\t') && gap != QLatin1Char(',')
                && gap != QLatin1Char('\n')
                && !(gap == QLatin1Char('-') && QStringView(text).mid(i + 1, 4) == QLatin1String("GmbH"))))
            continue;
        if (!anyStart) {
            const QChar first = key(chars[i + 1]);
            if (!starts.firstLetters.test(first.unicode()))
                continue;
            // Set only for a letter the table holds.
            const auto bucket = starts.byFirstLetter.constFind(first);
            const QStringView rest = QStringView(text).mid(i + 1);
            if (std::none_of(bucket->begin(), bucket->end(),
                    [&](const QString& start) { return rest.startsWith(start, cs); }))
                continue;
        }
        const int lineStart = int(lastLineBreak(text, i)) + 1;
        lineEnd = int(nextLineBreak(text, i + 1));
        if (lineEnd < 0)
            lineEnd = int(text.size());
        lines.append({ lineStart, lineEnd });
    }
    return lines;
}

// The matches of the legal-form pattern in a text, as its global match finds them, but read only
// on the lines that may hold one.
class LegalFormMatches
{
public:
    LegalFormMatches(const QRegularExpression& pattern, const QString& text)
        : m_pattern(pattern)
        , m_text(text)
        , m_lines(linesWithLegalForms(text,
              pattern.patternOptions() & QRegularExpression::CaseInsensitiveOption ? Qt::CaseInsensitive
                                                                                   : Qt::CaseSensitive))
    {
    }
    bool hasNext()
    {
        // The subject ends after the line's feed, so that the pattern looks no further, and starts
        // with the text, so that the offsets are the text's and the pattern sees what precedes.
        while (!m_matches.hasNext() && m_line < m_lines.size()) {
            const auto [start, end] = m_lines.at(m_line++);
            m_matches
                = m_pattern.globalMatch(QStringRef(&m_text, 0, qMin(int(m_text.size()), end + 1)), start);
        }
        return m_matches.hasNext();
    }
    QRegularExpressionMatch next() { return m_matches.next(); }
    const QVector<QPair<int, int>>& lines() const { return m_lines; }

private:
    const QRegularExpression& m_pattern;
    const QString& m_text;
    const QVector<QPair<int, int>> m_lines;
    int m_line = 0;
    QRegularExpressionMatchIterator m_matches;
};

// The words a bank statement's, a card export's or a receipt's line writes for a payment's kind, or
// for what it pays, before the payee ("Efaktura Østlandet Strøm AS", "EFTPOS Commonwealth Bank"):
// never a name's first word, in capitals too ("ADDEBITO SDD Energia Astigiana S.p.A.").
const QSet<QString>& paymentKinds()
{
    static const QSet<QString> words = ruleWordSet(QStringLiteral("payment-kinds"));
    return words;
}

const QSet<QString>& wordsBeforeNames();

// Where the last character at or before at that is no blank or tab stands in the text; -1 when none.
int lastNonBlank(const QString& text, int at)
{
    while (at >= 0 && (text.at(at) == QLatin1Char(' ') || text.at(at) == QLatin1Char('\t')))
        --at;
    return at;
}

// A word in capitals as a sentence starts it ("PRLV" → "Prlv").
QString titleCase(const QString& word)
{
    return word.left(1) + word.mid(1).toLower();
}

// Whether the words at i are a payment's kind in two words ("Direct Debit", "CARD PAYMENT"): English
// writes it so, and each word alone may start a name ("Direct Line", "Card Factory").
bool paymentPhraseAt(const QStringList& words, int i)
{
    static const QSet<QString> phrases = ruleWordSet(QStringLiteral("payment-phrase-at.phrases"));
    return i + 1 < words.size()
        && phrases.contains(titleCase(words.at(i)) + QLatin1Char(' ') + titleCase(words.at(i + 1)));
}

// Words that stand before a name without being part of it.
const QSet<QString>& leadingWords()
{
    static const QSet<QString> words = QSet<QString>(wordsBeforeNames()).unite(paymentKinds());
    return words;
}

// A sentence's, a heading's or a letter's words before a name.
const QSet<QString>& wordsBeforeNames()
{
    static const QSet<QString> words = ruleWordSet(QStringLiteral("words-before-names"));
    return words;
}

// Prepositions that join no name's words: one inside a heading's capitalised words ends the words
// before the name ("Proudly Sponsored By Acme Inc.", "Hinweise Zur Muster GmbH").
const QSet<QString>& cuttingPrepositions()
{
    static const QSet<QString> words = ruleWordSet(QStringLiteral("cutting-prepositions"));
    return words;
}

bool namesARole(const QString& word);

// A role's noun that starts no firm's name, so that it stands before a name of one word too
// ("Tilaaja Kauppa Oy", "Kontoinhaber Schmidt GmbH"); "Partner Reisen GmbH" and "Carrier
// Corporation" are names.
bool namesOnlyARole(const QString& word)
{
    static const QSet<QString> namesakes = ruleWordSet(QStringLiteral("names-only-arole.namesakes"));
    return !namesakes.contains(word) && namesARole(word);
}

// Nouns of a party's role that stand before a name without being part of it ("Hauptsponsor
// Autohaus Krüger GmbH", "Supplier Acme Ltd"); German compounds by their ending.
bool namesARole(const QString& word)
{
    static const QSet<QString> roles = ruleWordSet(QStringLiteral("names-arole.roles"));
    // Agent nouns in "-er" stand in the genitive too ("des Herstellers Kessler Wärmesysteme AG"), and
    // a utility or a network by its role ("der Grundversorger Energie Ostwestfalen AG").
    static const QRegularExpression germanRole(
        QStringLiteral("(?:sponsor|partner|lieferant|kunde|spediteur|importeur)$|(?:auftraggeber|mieter|"
                       "auftragnehmer|vermieter|käufer|verkäufer|arbeitgeber|versicherer|dienstleister|"
                       "anbieter|empfänger|absender|inhaber|hersteller|händler|versender|versorger|"
                       "betreiber|zulieferer|vermittler|veranstalter|herausgeber|verleger)s?$"));
    // A firm's board acting for it ("Zarząd Sowa Ubezpieczenia S.A.", "Vorstand der …").
    static const QSet<QString> boards = ruleWordSet(QStringLiteral("names-arole.boards"));
    if (roles.contains(word) || boards.contains(word)
        || (word.at(0).isUpper() && germanRole.match(word.toLower()).hasMatch()))
        return true;
    // The Nordic languages write a role's noun in its definite form, alone or after an abbreviation
    // ("Leverandøren Dataform AS", "IT-leverandøren Dataform Ålesund AS"); the name's own words keep
    // their capitals after a hyphen ("Rauta-Lakeus").
    const int hyphen = int(word.lastIndexOf(QLatin1Char('-')));
    const QString noun = word.mid(hyphen + 1);
    if (noun.size() < 4 || (hyphen >= 0 && !noun.at(0).isLower()))
        return false;
    const QString capitalised = noun.at(0).toUpper() + noun.mid(1);
    static const QRegularExpression definite(QStringLiteral("(?:en|n|et|t)$"));
    const QRegularExpressionMatch ending = definite.match(capitalised);
    return ending.hasMatch() && roles.contains(capitalised.left(ending.capturedStart()));
}

// Abbreviations that end in a dot inside a company's name; any other word ending in a dot ends a
// sentence, and the name starts after it ("Binding. Oldhams Press Ltd.").
const QSet<QString>& nameAbbreviations()
{
    static const QSet<QString> words = ruleWordSet(QStringLiteral("name-abbreviations"));
    return words;
}

// Name words that make no name on their own ("Co KG" from "… GmbH & Co KG").
const QSet<QString>& fragmentWords()
{
    static const QSet<QString> words = ruleWordSet(QStringLiteral("fragment-words"));
    return words;
}

bool hasLowerCase(const QString& word)
{
    for (const QChar c : word) {
        if (c.isLower())
            return true;
    }
    return false;
}

// The next or previous word around a match, across any white space; empty at the text's ends.
QString wordAround(const QString& text, int position, int step)
{
    int i = position;
    while (i >= 0 && i < text.size() && text.at(i).isSpace())
        i += step;
    int j = i;
    while (j >= 0 && j < text.size() && !text.at(j).isSpace())
        j += step;
    if (i < 0 || i >= text.size())
        return QString();
    return step > 0 ? text.mid(i, j - i) : text.mid(j + 1, i - j);
}

// Nouns that stand before a name in German running text without being part of it
// ("Mitgliederversammlung DANTE e.V.", "Jahre DANTE e.V."): common nouns by their endings, and a
// few short ones.
bool commonNounBeforeName(const QString& word)
{
    static const QRegularExpression ending(
        QStringLiteral("(?:ung|ungen|heit|keit|schaft|schaften|tion|tionen|tät|nis|nisse|ment|ismus)$"));
    static const QSet<QString> nouns = ruleWordSet(QStringLiteral("common-noun-before-name.nouns"));
    return nouns.contains(word) || ending.match(word).hasMatch();
}

bool isAcronym(const QString& word)
{
    int letters = 0;
    for (const QChar c : word) {
        if (c.isLower())
            return false;
        // Capitals only: a word of a script without them ("茶園") is none.
        letters += c.isUpper();
    }
    return letters >= 2;
}

// The line before a name that starts a line (blanks before the name aside), simplified; none when
// the name does not start a line.
std::optional<QString> lineBeforeName(const QString& text, int nameStart)
{
    int i = lastNonBlank(text, nameStart - 1);
    if (i < 0 || text.at(i) != QLatin1Char('\n'))
        return std::nullopt;
    // From -1, lastIndexOf would search from the text's end.
    const int lineStart = i == 0 ? 0 : int(lastLineBreak(text, i - 1)) + 1;
    return text.mid(lineStart, i - lineStart).simplified();
}

// Words of a person's post, in many languages: a line holding one is a signature's or an address's
// line of its own ("Operations Manager" / "Brightline Logistics Ltd"), no part of the name below.
bool namesAPost(const QString& line)
{
    static const QSet<QString> posts = ruleWordSet(QStringLiteral("names-apost.posts"));
    static const QRegularExpression separator(QStringLiteral("[^\\p{L}]+"));
    const QStringList words = line.toLower().split(separator, Qt::SkipEmptyParts);
    return std::any_of(words.begin(), words.end(), [](const QString& word) { return posts.contains(word); });
}

// A line of a block that holds a field of its own, never the first part of a name below it: a
// person's name ("Max Weber"), a post ("Operations Manager") or a heading in capitals ("RECHNUNG").
bool isFieldLine(const QString& line)
{
    const QString first = line.section(QLatin1Char(' '), 0, 0);
    return Gazetteer::isGivenName(first) || !hasLowerCase(line) || namesAPost(line);
}

// The line before the line before a name; empty when there is none.
QString secondLineBefore(const QString& text, int nameStart)
{
    const int lineStart = int(lastLineBreak(text, nameStart - 1));
    if (lineStart <= 0)
        return QString();
    const std::optional<QString> line = lineBeforeName(text, int(lastLineBreak(text, lineStart - 1)) + 1);
    return line.value_or(QString());
}

// The capitalised words of the line before a name that starts a line, when that line holds
// nothing else: the first part of a name broken over two lines ("Deutschsprachige
// Anwendervereinigung" / "TEX e.V.").
QStringList nameStartOnLineBefore(const QString& text, int nameStart)
{
    const std::optional<QString> before = lineBeforeName(text, nameStart);
    if (!before)
        return {};
    const QStringList words = before->split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A person's name or post above a company's, as a letter signs ("Max Weber" / "Muster GmbH"),
    // or the post under a person's name ("Sarah Okafor" / "Key Accounts" / "Brightline Ltd").
    if (words.size() < 2 || words.size() > 4 || isFieldLine(*before)
        || Gazetteer::isGivenName(secondLineBefore(text, nameStart).section(QLatin1Char(' '), 0, 0)))
        return {};
    for (const QString& word : words) {
        if (!word.at(0).isUpper())
            return {};
        for (const QChar c : word) {
            if (!c.isLetter() && c != QLatin1Char('-'))
                return {};
        }
    }
    return words;
}

const QSet<QString>& typeKeywords();

// The line above a name whose own line opens with an owner's "di" or "de", as Romance languages
// name a shop's owner after its trade's name ("Pasticceria Al Duomo" / "di Bassi Anna & C. s.a.s.",
// "Panadería La Espiga" / "de Ruiz Hermanos, S.L."): that line's words and the owner's word, when it holds
// capitalised words only and no field of its own (a person's name, a post, a document's heading).
QStringList tradeAboveOwnersLine(const QString& text, int nameStart)
{
    static const QSet<QString> ownersWords
        = ruleWordSet(QStringLiteral("trade-above-owners-line.owners-words"));
    const QString owner = wordAround(text, nameStart - 1, -1);
    if (!ownersWords.contains(owner))
        return {};
    const int ownerStart = int(text.lastIndexOf(owner, nameStart - 1));
    const std::optional<QString> before = lineBeforeName(text, ownerStart);
    if (!before)
        return {};
    constexpr int maxWords = 5;
    const QStringList words = before->split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2 || words.size() > maxWords)
        return {};
    // A sign in capitals is the shop's too ("OLEIFICIO FRATELLI DE PALMA" / "di De Palma Nicola & C.
    // S.a.s."), a document's heading is not.
    const bool heading
        = !hasLowerCase(*before) && std::any_of(words.begin(), words.end(), [](const QString& word) {
              const QString titled = titleCase(word);
              return typeKeywords().contains(word.toLower()) || leadingWords().contains(titled);
          });
    if (heading || Gazetteer::isGivenName(words.first()) || namesAPost(*before))
        return {};
    for (const QString& word : words) {
        if (!word.at(0).isUpper() || !std::all_of(word.begin(), word.end(), isLetterOfWord))
            return {};
    }
    return words + QStringList(owner);
}

// Words that join the parts of a name ("Software in the Public Interest", "Bank of Scotland") and
// start none.
bool isJoiningWord(const QString& word)
{
    static const QSet<QString> words = ruleWordSet(QStringLiteral("is-joining-word"));
    return words.contains(word);
}

// The capitalised words that end the line before a name that starts a line with a joining word:
// the first part of a name broken over two lines ("formación de Software" / "In The Public
// Interest, Inc.").
QStringList nameEndOnLineBefore(const QString& text, int nameStart, bool afterJoiningWord)
{
    const std::optional<QString> before = lineBeforeName(text, nameStart);
    if (!before)
        return {};
    const QStringList line = before->split(QLatin1Char(' '));
    QStringList words;
    // "Textildruck Sommer &" / "Partner GmbH": the line may break after an ampersand.
    const bool ampersand = line.last() == QLatin1String("&");
    auto capitalised = [](const QString& word) {
        return !word.isEmpty() && word.at(0).isUpper() && word.at(word.size() - 1).isLetter();
    };
    for (int k = int(line.size()) - 1 - ampersand; k >= 0 && words.size() < 3; --k) {
        if (!capitalised(line.at(k)))
            break;
        words.prepend(line.at(k));
    }
    // A line of its own above the name: a signature's, a heading, a table's column, a department
    // ("Sarah Okafor", "RECHNUNG", "Supplier" / "Brightline Ltd", "Open Source Technology Center" /
    // "Intel Corporation"), a letter's closing ("Kind Regards" / "Acme Ltd"); only a joining word or
    // an ampersand at the break shows one name broken over two lines. An abbreviation's dot keeps such a
    // line one of its own ("LEKÁREŇ SV. ALŽBETY" / "FARMA-ZDRAVIE, s.r.o.").
    auto opensInCapital = [](const QString& word) { return !word.isEmpty() && word.at(0).isUpper(); };
    if (std::all_of(line.begin(), line.end() - ampersand, opensInCapital)
        && (words.size() < 2 || isFieldLine(*before) || (!ampersand && !afterJoiningWord)))
        return {};
    // "Ms. Jane Doe" / "Acme Ltd": a person's name above a company's.
    if (!words.isEmpty() && Gazetteer::isGivenName(words.first()))
        return {};
    if (ampersand && !words.isEmpty())
        words.append(line.last());
    return words;
}

const QSet<QString>& firmWordsInSentences();

// The capitalised words that end the line before a name that starts a line, after a word that opens
// a firm's name in a sentence: the name's first part, broken over two lines ("die Firma Haustechnik" /
// "Brunner GmbH & Co. KG", "antara lain PT Pabrik Kertas" / "Brantas Jaya Tbk"). A form written before
// the name is its own, a sentence's word for a firm is not.
QStringList nameStartAfterFirmWord(const QString& text, int nameStart)
{
    const std::optional<QString> before = lineBeforeName(text, nameStart);
    if (!before)
        return {};
    static const QSet<QString> formsBefore
        = ruleWordSet(QStringLiteral("name-start-after-firm-word.forms-before"));
    constexpr int maxWords = 4;
    const QStringList line = before->split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList words;
    for (int k = int(line.size()) - 1; k >= 0 && words.size() <= maxWords; --k) {
        const QString& word = line.at(k);
        if (formsBefore.contains(word))
            return words.isEmpty() ? QStringList() : QStringList(word) + words;
        if (firmWordsInSentences().contains(word))
            return words;
        if (!word.at(0).isUpper() || !std::all_of(word.begin(), word.end(), [](QChar c) {
                return c.isLetter() || c == QLatin1Char('-');
            }))
            return {};
        words.prepend(word);
    }
    return {};
}

bool hasLegalForm(const QString& name);

// The capitalised words, up to three, after a bracket opened and left open in the line above, when
// the name starts its line: the name's first part, broken over two lines inside the bracket or a
// table's cell ("… brushed steel (Farrier <gap> £18.25" / "Hardware Co. range)", "(számlavezető:
// Tiszántúli" / "Kereskedelmi Bank Zrt.)"). A label's colon in the bracket opens the name too.
QStringList nameStartInBracketAbove(const QString& text, int nameStart)
{
    const int lineStart = int(lastLineBreak(text, nameStart - 1)) + 1;
    if (lineStart <= 1)
        return {};
    for (int i = lineStart; i < nameStart; ++i) {
        if (text.at(i) != QLatin1Char(' ') && text.at(i) != QLatin1Char('\t'))
            return {};
    }
    int aboveEnd = lineStart - 1;
    if (aboveEnd > 0 && text.at(aboveEnd - 1) == QLatin1Char('\r'))
        --aboveEnd;
    const int aboveStart = int(lastLineBreak(text, aboveEnd - 1)) + 1;
    // The cell above in the name's column, up to a wide gap before the next column.
    const int column = nameStart - lineStart;
    if (aboveStart + column >= aboveEnd)
        return {};
    QString cell = text.mid(aboveStart + column, aboveEnd - aboveStart - column);
    static const QRegularExpression gap(QStringLiteral(" {3,}|\\t"));
    const QRegularExpressionMatch wide = gap.match(cell);
    if (wide.hasMatch() && wide.capturedStart() > 0)
        cell.truncate(int(wide.capturedStart()));
    const int open = int(cell.lastIndexOf(QLatin1Char('(')));
    if (open < 0)
        return {};
    QString inside = cell.mid(open + 1);
    const int colon = int(inside.lastIndexOf(QLatin1Char(':')));
    if (colon >= 0)
        inside = inside.mid(colon + 1);
    constexpr int maxWords = 3;
    QStringList words = inside.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty() || words.size() > maxWords)
        return {};
    for (const QString& word : words) {
        if (!word.at(0).isUpper() || !std::all_of(word.begin(), word.end(), isLetterOfWord)
            || hasLegalForm(word))
            return {};
    }
    // A German noun may open the bracket before the name, as it does a sentence ("(Fremdleistung" /
    // "Glaserei Aigner GmbH)").
    while (!words.isEmpty() && commonNounBeforeName(words.first()))
        words.removeFirst();
    return words;
}

// The capitalised words, one or two, that end the line before a name inside a sentence, after a
// lower-case word of that sentence: the name's first part, broken over two lines ("sendt til inkasso
// hos Advokatfirmaet" / "Lund & Bech P/S, hvilket …").
QStringList nameStartInSentenceOnLineBefore(const QString& text, int nameStart)
{
    const std::optional<QString> before = lineBeforeName(text, nameStart);
    if (!before)
        return {};
    constexpr int maxWords = 2;
    const QStringList line = before->split(QLatin1Char(' '), Qt::SkipEmptyParts);
    auto letters = [](const QString& word) {
        return std::all_of(
            word.begin(), word.end(), [](QChar c) { return c.isLetter() || c == QLatin1Char('-'); });
    };
    int first = int(line.size());
    while (first > 0 && line.size() - first < maxWords + 1 && line.at(first - 1).at(0).isUpper()
        && letters(line.at(first - 1)))
        --first;
    const int run = int(line.size()) - first;
    if (run == 0 || run > maxWords || first == 0)
        return {};
    const QString& wordBefore = line.at(first - 1);
    // A person's post and name end a list's item ("… und Kassenwart Meier" / "Süd Bau GmbH wird …").
    if (!letters(wordBefore) || hasLowerCase(wordBefore) == false || wordBefore.at(0).isUpper()
        || Gazetteer::isGivenName(line.at(first)) || namesAPost(line.at(first)))
        return {};
    // A town after a preposition of place says where, the name follows it ("a Padova Distribuzione");
    // after another word the town may be the name's own ("fornito da Milano Serramenti").
    static const QSet<QString> ofPlace
        = ruleWordSet(QStringLiteral("name-start-in-sentence-on-line-before.of-place"));
    if (run == maxWords && ofPlace.contains(wordBefore)
        && !Gazetteer::installed().placeNamed(line.at(first)).isEmpty())
        return line.mid(first + 1);
    return line.mid(first);
}

// Whether a name is the first part of a longer one, broken over two lines wherever the text writes it
// ("PT Pabrik Kertas" / "Brantas Jaya Tbk"): the same firm, cut by the line. sortedNames: the
// names found, sorted, where those that start with the name stand together (a register may hold
// thousands).
bool cutByLineBreak(const QString& text, const QString& name, const QStringList& sortedNames)
{
    const QString start = name + QLatin1Char(' ');
    const auto longer = std::lower_bound(sortedNames.begin(), sortedNames.end(), start);
    if (longer == sortedNames.end() || !longer->startsWith(start))
        return false;
    bool atLineEnds = true;
    bool any = false;
    forEachWholeWord(text, name, Qt::CaseSensitive, [&](int, int end) {
        int i = end;
        while (i < text.size()
            && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')
                || text.at(i) == QLatin1Char('\r')))
            ++i;
        any = true;
        atLineEnds = i < text.size() && text.at(i) == QLatin1Char('\n');
        return atLineEnds;
    });
    return any && atLineEnds;
}

bool namesNoFirm(const QString& name);

// Whether a word names a month or a day in English, which capitalises them inside a sentence ("… signed
// in March" / "Acme Ltd. then …").
bool namesAnEnglishMonthOrDay(const QString& word)
{
    static const QSet<QString> names = [] {
        QSet<QString> all;
        const QLocale english(QLocale::English);
        for (int i = 1; i <= 12; ++i)
            all.insert(english.monthName(i));
        for (int i = 1; i <= 7; ++i)
            all.insert(english.dayName(i));
        return all;
    }();
    return names.contains(word);
}

// The capitalised words that end a paragraph's line when the name starts the next one, as they
// would stand before it on one line ("… und der Kirchenmalerwerkstatt" / "Johann Stöger GmbH –
// läuten …", "… (Etelä-Pohjanmaan" / "Rautakauppa Oy) ja …"): only where the sentence runs on
// after the name and a lower-case word of it stands on the line above; at most room words, and
// an opening bracket opens the name. nounsCapitalised: the text's language capitalises every noun.
QStringList nameStartInParagraphAbove(
    const QString& text, int nameStart, int formEnd, int room, bool nounsCapitalised)
{
    // A case's ending glued to the form inflects the name inside a sentence too ("siirrämme asian
    // Perintätoimisto" / "Länsi-Rannikon Perintä Oy:lle.", "… Pohjan Sähkö" / "Asennus Oy:n").
    static const QRegularExpression runsOn(QStringLiteral("^(?:[:'’]\\p{Ll}|[ \\t,)–—-]*\\p{Ll})"),
        QRegularExpression::UseUnicodePropertiesOption);
    // Or the name ends its line, a sentence's last words before it on the line above ("pogajanja z
    // dobavitelji … in Shenzhen Lianda" / "Electronics Co., Ltd.").
    static const QRegularExpression endsLine(QStringLiteral("^[ \\t]*\\r?(?:\\n|$)"));
    // Or it ends the sentence, its form's dot the full stop ("arranged through Caledonian Risk" /
    // "Insurance Brokers Ltd. Details are …").
    // The full stop may follow a form without a dot ("valvojana toimii Suunnittelutoimisto" / "Harju & Lehto
    // Oy. Vesi on …").
    static const QRegularExpression endsSentence(
        QStringLiteral("^\\.?[ \\t]+\\p{Lu}\\p{Ll}"), QRegularExpression::UseUnicodePropertiesOption);
    const bool runningOn = runsOn.match(text.midRef(formEnd, 20)).hasMatch();
    const bool fullStop = formEnd > 0
        && (text.at(formEnd - 1) == QLatin1Char('.') || text.midRef(formEnd, 1) == QLatin1String("."));
    const bool sentenceEnds = fullStop && endsSentence.match(text.midRef(formEnd, 20)).hasMatch();
    if (room <= 0 || !(runningOn || sentenceEnds || endsLine.match(text.midRef(formEnd, 20)).hasMatch()))
        return {};
    // A paragraph's wrapped line is long; a short one ends a list's item or a sentence left open
    // ("Anwesend waren Herr Meier und Frau Schulz" / "Müller Bau GmbH wird …").
    constexpr int shortestWrappedLine = 50;
    const std::optional<QString> above = lineBeforeName(text, nameStart);
    if (!above || above->size() < shortestWrappedLine)
        return {};
    const QStringList line = above->split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList words;
    int k = int(line.size()) - 1;
    for (; k >= 0 && words.size() < room; --k) {
        QString word = line.at(k);
        const bool opened = word.size() > 1 && word.at(0) == QLatin1Char('(');
        if (opened)
            word.remove(0, 1);
        if (!word.at(0).isUpper() || !word.at(word.size() - 1).isLetter()
            || !std::all_of(
                word.begin(), word.end(), [](QChar c) { return c.isLetter() || c == QLatin1Char('-'); }))
            break;
        // Another name's end ("… bei der NORDLICHT Versicherung AG" / "Acme Widgets Ltd. und …").
        if (hasLegalForm(word))
            return {};
        words.prepend(word);
        if (opened) {
            --k;
            break;
        }
    }
    // A heading's or a field's line above holds no word of a sentence.
    const bool prose = std::any_of(line.begin(), line.begin() + qMax(0, k + 1),
        [](const QString& word) { return word.at(0).isLower(); });
    // A name that ends its line goes on from a sentence's lower-case word, and is no person's or
    // place's name ("… met Anna Berg" / "Nordwind Logistik GmbH").
    if (!runningOn && !words.isEmpty()) {
        const QString joined = words.join(QLatin1Char(' '));
        const QString& wordBefore = k >= 0 ? line.at(k) : QString();
        if (wordBefore.isEmpty() || !wordBefore.at(0).isLower()
            || !std::all_of(wordBefore.begin(), wordBefore.end(), [](QChar c) { return c.isLetter(); })
            || Gazetteer::isGivenName(words.first()) || !Gazetteer::installed().placeNamed(joined).isEmpty())
            return {};
        // One word opens the name where common nouns are written in lower case ("… se los suministra
        // Distribuciones" / "Levante Frío, S.A."); German capitalises every noun, any of which may end
        // the line ("… die Kosten trägt für das Material" / "Nordwind Logistik GmbH. Die …").
        if (words.size() < 2 && (nounsCapitalised || namesAnEnglishMonthOrDay(words.first())))
            return {};
    }
    return prose ? words : QStringList();
}

// A trade joined by a conjunction before a name's first word on its line ("Carpintaria e" before
// "Serralharia Vale do Sousa, Lda.", "Construcciones y" before "Reformas Gata S.L."): the name's
// own first words. None when the word is no name's (a person, a place, a heading's word).
QStringList tradeJoinedBefore(const QString& text, int wordStart)
{
    static const QSet<QString> conjunctions = ruleWordSet(QStringLiteral("trade-joined-before.conjunctions"));
    const QString conjunction = wordAround(text, wordStart - 1, -1);
    if (!conjunctions.contains(conjunction))
        return {};
    const int conjunctionStart = int(text.lastIndexOf(conjunction, wordStart - 1));
    const QString first = wordAround(text, conjunctionStart - 1, -1);
    const int firstStart = int(text.lastIndexOf(first, conjunctionStart - 1));
    if (first.size() < 2 || !first.at(0).isUpper()
        || !std::all_of(first.begin(), first.end(), [](QChar c) { return c.isLetter(); })
        || text.midRef(firstStart, wordStart - firstStart).contains(QLatin1Char('\n'))
        || leadingWords().contains(first) || namesARole(first) || namesAPost(first)
        || Gazetteer::isGivenName(first) || !Gazetteer::installed().placeNamed(first).isEmpty())
        return {};
    return { first, conjunction };
}

// Words that name a firm's partners after their names ("Hargreave, Lockwood & Co", "Pérez, López y
// Asociados", "Huber, Maier & Kollegen").
bool namesPartners(const QString& word)
{
    static const QSet<QString> words = ruleWordSet(QStringLiteral("names-partners"));
    return words.contains(word);
}

// The surnames, each with its comma, that a partnership's name lists before the first name word at
// nameStart ("Hargreave, " before "Lockwood & Co LLP"); none when a place or anything but a
// capitalised word stands there.
QStringList surnamesBeforeComma(const QString& text, int nameStart)
{
    constexpr int maxNames = 3;
    QStringList names;
    int position = nameStart - 1;
    while (names.size() < maxNames) {
        position = lastNonBlank(text, position);
        if (position < 1 || text.at(position) != QLatin1Char(','))
            break;
        const QString word = wordAround(text, position - 1, -1);
        if (word.size() < 2 || !word.at(0).isUpper() || !hasLowerCase(word)
            || !std::all_of(word.begin(), word.end(),
                [](QChar c) { return c.isLetter() || c == QLatin1Char('-') || c == QLatin1Char('\''); })
            || leadingWords().contains(word))
            break;
        // A town after a postcode is an address's ("75001 Paris, Dupont & Fils"); surnames may be towns.
        int before = lastNonBlank(text, position - 1 - int(word.size()));
        if (before >= 0 && text.at(before).isDigit() && !Gazetteer::installed().placeNamed(word).isEmpty())
            break;
        names.prepend(word + QLatin1Char(','));
        position -= int(word.size()) + 1;
    }
    return names;
}

const QSet<QString>& typeKeywords();

// Whether the word at wordStart ends a paragraph's wrapped line after a sentence's lower-case word, so
// that a name may go on from it on the next line; not a person's or a place's name.
bool endsAWrappedSentence(const QString& text, int wordStart, const QString& word)
{
    constexpr int shortestWrappedLine = 50;
    const int lineStart = int(lastLineBreak(text, wordStart)) + 1;
    const QString wordBefore = wordAround(text, wordStart - 1, -1);
    return wordStart - lineStart >= shortestWrappedLine - int(word.size()) && !wordBefore.isEmpty()
        && std::all_of(wordBefore.begin(), wordBefore.end(), [](QChar c) { return c.isLower(); })
        && !Gazetteer::isGivenName(word) && Gazetteer::installed().placeNamed(word).isEmpty()
        && !leadingWords().contains(word) && !namesARole(word);
}

bool namesAVenue(const QString& word);

// Whether the blanks from start up to and with last are a column's gap on one line: a tab, or four
// blanks and more ("Acme Ltd <gap> Muster GmbH"); a line's break and the next line's indent are none.
bool columnGapBetween(const QString& text, int start, int last)
{
    constexpr int widestBlank = 4;
    const QStringRef blanks = text.midRef(start, last + 1 - start);
    return !blanks.contains(QLatin1Char('\n'))
        && (blanks.contains(QLatin1Char('\t')) || blanks.count(QLatin1Char(' ')) >= widestBlank);
}

// Whether the words before a spoken "and" and those after it, up to the legal form, are two firms'
// names inside a sentence: two words or more on each side, each a name whole on its own ("für Kunden
// wie Kurtz Automotive Systems und Feinwerk Schmalkalden GmbH"). One word on either side shares the
// name ("Schmidt und Partner GmbH", "Nippon Telegraph and Telephone Corporation"), and so do the
// words of a name after a field's label or a line's mark; Turkish joins industry and trade inside one name
// ("… Gıda Sanayi ve Dış Ticaret A.Ş."). position is the last character before the words.
bool twoNamesInSentence(const QString& text, const QStringList& words, int position, int nameStart)
{
    static const QSet<QString> industries = ruleWordSet(QStringLiteral("two-names-in-sentence.industries"));
    if (words.size() < 2 || words.contains(QStringLiteral("&")) || industries.contains(words.last()))
        return false;
    // The two words after "and" are a name's own, neither of them its form nor ending it.
    const QString firstAfter = wordAround(text, nameStart, 1);
    const int firstAfterEnd = int(text.indexOf(firstAfter, nameStart)) + int(firstAfter.size());
    const QString secondAfter = wordAround(text, firstAfterEnd, 1);
    auto endsName = [](const QString& word) {
        // A case's ending may follow the form ("Oy:n", "AS-iga").
        return !word.back().isLetter() || hasLegalForm(word) || hasLegalForm(word.chopped(1))
            || hasLegalForm(word.section(QLatin1Char(':'), 0, 0))
            || hasLegalForm(word.section(QLatin1Char('-'), 0, 0));
    };
    if (firstAfter.isEmpty() || !firstAfter.at(0).isUpper() || endsName(firstAfter) || secondAfter.isEmpty()
        || !secondAfter.at(0).isUpper() || endsName(secondAfter))
        return false;
    const QString before = wordAround(text, position, -1);
    return !before.isEmpty()
        && std::all_of(before.begin(), before.end(), [](QChar c) { return c.isLower(); });
}

// The capitalised words before a lower-case joining word just before a name, the line may break
// between them: the first part of the name ("Nippon Telegraph" / "and Telephone Corporation").
// None when the joining word follows no capitalised word. tableRow: the name ends its field in a
// table's row.
QStringList nameBeforeJoiningWord(const QString& text, int nameStart, bool tableRow)
{
    // Not prepositions: "Invoice for Muster GmbH", "Factura de Construcciones S.A.".
    // "e": and in Italian and Portuguese, and Spanish's "y" before an "i" sound ("Ortega e Hijos").
    // Welsh "a'i", "a'u": and his, and their ("Hughes a'i Feibion Cyf."); an ampersand that ends the line
    // above ("… awarded to Okafor &" / "Daughters Civil Engineering Ltd.").
    static const QSet<QString> joining = ruleWordSet(QStringLiteral("name-before-joining-word.joining"));
    // Articles joined to a preposition ("Éditions du Vieux Port SARL") join a name that starts a
    // field after a comma or a dash ("Facture du Garage Dupont SARL" is a heading); plain
    // prepositions never do.
    // So do German prepositions joined to an article and a Nordic "on" between a trade's noun and a
    // place's name, only where a bracket, a quote or an emphasis opens them ("\"Bücherstube am Dom
    // GmbH\"", "*Cykelværkstedet på Nørrebro I/S*").
    // Albanian links a noun to its genitive by an article too ("Bankës së Jugut sh.a.").
    static const QSet<QString> articles = ruleWordSet(QStringLiteral("name-before-joining-word.articles"));
    static const QSet<QString> openedOnly
        = ruleWordSet(QStringLiteral("name-before-joining-word.opened-only"));
    const QString joiner = wordAround(text, nameStart - 1, -1);
    const bool article = articles.contains(joiner);
    bool openedField = false;
    if (!joining.contains(joiner) && !article)
        return {};
    QStringList words;
    int position = int(text.lastIndexOf(joiner, nameStart - 1)) - 1;
    // "The Rosetta Contributors and Canonical Ltd": a group of people before the company.
    static const QSet<QString> groups = ruleWordSet(QStringLiteral("name-before-joining-word.groups"));
    while (words.size() < 3 && position >= 0) {
        QString word = wordAround(text, position, -1);
        // "NTT (Nippon Telegraph and Telephone Corporation)": the bracket opens the name, and so does a
        // table's field ("E-LASKU;Savon Energia ja Vesi Oy;").
        const int field = int(qMax(word.lastIndexOf(QLatin1Char(';')), word.lastIndexOf(QLatin1Char(','))));
        const bool inField = field >= 0 && field + 1 < word.size();
        // So does a mark of emphasis ("**Cellers Pagès i Fills, S.L.**").
        int marks = 0;
        while (marks + 1 < word.size()
            && (word.at(marks) == QLatin1Char('*') || word.at(marks) == QLatin1Char('_')))
            ++marks;
        const bool opened
            = inField || marks > 0 || (word.size() > 1 && QStringLiteral("([\"“„«").contains(word.at(0)));
        if (opened)
            word.remove(0, inField ? field + 1 : qMax(marks, 1));
        // A table's field may quote its value ("…;\"Bücherstube am Dom GmbH\";").
        if (inField && word.size() > 1 && word.at(0) == QLatin1Char('"'))
            word.remove(0, 1);
        // "Bygg & Måleri i Umeå AB": an ampersand joins the words before.
        if (word == QLatin1String("&") && !words.isEmpty()) {
            words.prepend(word);
            position = int(text.lastIndexOf(word, position)) - 1;
            continue;
        }
        QString letters = word;
        while (letters.endsWith(QLatin1Char('+')))
            letters.chop(1);
        // "Hoch- und Tiefbau GmbH": German leaves a compound's end out before "und"; "Yılmaz Tekstil
        // San. ve Tic. Ltd. Şti.": a name's abbreviation.
        const bool elided = (words.isEmpty() && letters.size() > 2 && letters.endsWith(QLatin1Char('-'))
                                && letters.at(letters.size() - 2).isLetter())
            || nameAbbreviations().contains(letters);
        if (letters.isEmpty() || !word.at(0).isUpper()
            || !(letters.at(letters.size() - 1).isLetter() || elided))
            break;
        if (words.isEmpty() && groups.contains(word))
            return {};
        // "Acme GmbH und Muster AG": two companies; so is "Google Inc.'s Android and Apple Inc.".
        static const QRegularExpression possessive(QStringLiteral("['’]s$"));
        if (hasLegalForm(word) || hasLegalForm(QString(word).remove(possessive))
            || fragmentWords().contains(word))
            return {};
        // "Carmen Ortega" / "Jardinería Ortega e Hijos S.L.": the line above is a signature's.
        const int wordStart = int(text.lastIndexOf(word, position));
        // Unless a sentence's line ends in it ("… encargada a la consultora Prevex" / "Ingeniería y
        // Seguridad, S.L.U."): its last word then opens the name.
        const bool wrapped = !words.isEmpty()
            && text.midRef(wordStart, position + 1 - wordStart).contains(QLatin1Char('\n'));
        // A table's row is no sentence: the row above ends its own last field.
        if (wrapped && (tableRow || !(!opened && endsAWrappedSentence(text, wordStart, word))))
            break;
        // A column's gap parts two names side by side, as a contract's signatures do ("Condomínio
        // Solar das Acácias <gap> Gaúcha Manutenção e Serviços Ltda.").
        if (!wrapped && columnGapBetween(text, wordStart + int(word.size()), position))
            break;
        words.prepend(word);
        if (wrapped)
            break;
        position = wordStart - 1 - (opened ? qMax(marks, 1) : 0);
        openedField = opened;
        if (opened)
            break;
    }
    // A paper's kind or a sentence's first word opens no name ("(Factura del Garage Gómez S.L.)").
    if (article && !words.isEmpty()
        && (leadingWords().contains(words.first()) || typeKeywords().contains(words.first().toLower())))
        return {};
    if (openedOnly.contains(joiner) && !(openedField && words.size() == 1 && hasLowerCase(words.first())))
        return {};
    // "both Prentice-Hall and Playboy, Inc.": two names; "Google, Microsoft and Apple Inc.": a list's
    // last names.
    // Unless the name is its partners' ("Dupont, Martin et Associés SARL").
    static const QSet<QString> pairs = ruleWordSet(QStringLiteral("name-before-joining-word.pairs"));
    const QString before = wordAround(text, position, -1);
    if (pairs.contains(before)
        || (!article && before.size() > 1 && before.endsWith(QLatin1Char(',')) && before.at(0).isUpper()
            && !namesPartners(wordAround(text, nameStart, 1).remove(QLatin1Char(',')))))
        return {};
    if (!words.isEmpty() && words.first() == QLatin1String("&"))
        words.removeFirst();
    // "Bäckerei Kunz und Metzgerei Huber GmbH", "Café Linnéa och Bageri Kringlan AB": a trade's noun and
    // a name of its own before "and", another trade's noun after it, are two firms; a trade's noun alone
    // before it shares the name ("Bäckerei und Konditorei Schmidt GmbH").
    auto tradeNoun = [](const QString& word) {
        static const std::array endings { QLatin1String("erei"), QLatin1String("erij") };
        return namesAVenue(word) || std::any_of(endings.begin(), endings.end(), [&](QLatin1String ending) {
            return word.size() > ending.size() + 2 && word.endsWith(ending);
        });
    };
    if (!article && words.size() >= 2 && tradeNoun(words.first())
        && tradeNoun(wordAround(text, nameStart, 1)))
        return {};
    if (!article && twoNamesInSentence(text, words, position, nameStart))
        return {};
    // "Kraków i Nowak Transport Sp. z o.o.": a place and a company; "Theodore Ts'o and PowerQuest,
    // Inc.": a person and a company.
    // "İstanbul Büyükşehir Belediyesi ve Arçelik A.Ş.": a public body or a school and a company.
    if (words.isEmpty() || !Gazetteer::installed().placeNamed(words.join(QLatin1Char(' '))).isEmpty()
        || (words.size() == 2 && Gazetteer::isGivenName(words.first()))
        || namesNoFirm(words.join(QLatin1Char(' '))))
        return {};
    if (article) {
        const QStringList trade = words.size() >= 2 ? tradeJoinedBefore(text, position + 1) : QStringList();
        if (!trade.isEmpty()) {
            position = int(text.lastIndexOf(trade.first(), position)) - 1;
            words = trade + words;
        }
        const bool brokenLine
            = text.midRef(position + 1, nameStart - position - 1).contains(QLatin1Char('\n'));
        const int blanksEnd = position;
        position = lastNonBlank(text, position);
        // A statement's or a table's column opens its field after a wide gap ("12.09. <gap> Eaux du Léman
        // SA, facture …").
        constexpr int widestBlank = 3;
        const bool afterColumnGap = position >= 0 && text.at(position) != QLatin1Char('\n')
            && (blanksEnd - position >= widestBlank
                || text.midRef(position + 1, blanksEnd - position).contains(QLatin1Char('\t')));
        // Or two capitalised words inside a sentence ("… de la Société Française du Radiotéléphone SA"),
        // or one that names goods in the plural, as Spanish and Catalan firms open their names ("a la
        // bodega Viñedos del" / "Alto Vinalopó, S.A."); a label's colon ends a field too ("Edita:
        // Comunicación Comarcal del Vinalopó, S.L."). A paper's kind is a heading's ("… el Pedidos del …").
        static const QString fieldEnds = QStringLiteral(",—–-:");
        static const QSet<QString> weekdays
            = ruleWordSet(QStringLiteral("name-before-joining-word.weekdays"));
        const QString& first = words.first();
        // So does a trade's or a maker's noun by its ending ("patrocinados por Harinera del Ebro, S.A.",
        // "Panadería", "Distribuidora", "Inmobiliaria"), and Italian's works in the plural ("fornita da
        // Cartiere del Frignano S.p.A.", "Officine", "Fonderie", "Costruzioni", "Cantieri").
        static const QRegularExpression tradesEnding(
            QStringLiteral("(?:er[ií]a|eira|era|dora|aria|ària|iere|ine|erie|ioni|ieri)$"),
            QRegularExpression::UseUnicodePropertiesOption);
        const bool goodsInPlural = words.size() == 1 && first.size() > 4
            && (first.endsWith(QLatin1Char('s')) || tradesEnding.match(first).hasMatch())
            && hasLowerCase(first) && !weekdays.contains(first) && !typeKeywords().contains(first.toLower())
            && !namesARole(first) && !leadingWords().contains(first) && !Gazetteer::isGivenName(first)
            && Gazetteer::installed().placeNamed(first).isEmpty();
        // A sentence's line may end before the words ("… contratar a" / "Elevadores del Sur Montajes
        // S.L.U."), and a list's comma stand before them ("…, Elevadores" / "del Sur Montajes S.L.U.").
        // A wrapped line is long; a heading's is not ("Informe anual" / "Listados del Norte S.L.").
        constexpr int shortestWrappedLine = 40;
        int lastBefore = position;
        if (lastBefore >= 0 && text.at(lastBefore) == QLatin1Char('\n')) {
            while (lastBefore >= 0 && text.at(lastBefore).isSpace())
                --lastBefore;
            if (lastBefore - lastLineBreak(text, lastBefore) < shortestWrappedLine)
                lastBefore = -1;
        }
        // A script without capitals writes its sentence's words so ("… المجموعة الإسبانية Componentes
        // Ibéricos del Motor S.A.").
        const bool inSentence = (words.size() >= 2 || goodsInPlural) && lastBefore >= 0
            && (text.at(lastBefore).isLower() || text.at(lastBefore).category() == QChar::Letter_Other);
        // A list's comma may end the wrapped line above ("… Energía Serrana S.A.," / "Aguas del Suquía S.A.
        // y …").
        const bool inList = (words.size() >= 2 || goodsInPlural)
            && ((position >= 0 && text.at(position) == QLatin1Char(','))
                || (lastBefore >= 0 && lastBefore != position && text.at(lastBefore) == QLatin1Char(',')));
        // Only a sentence runs on over a line's end.
        if (brokenLine && !inSentence && !inList)
            return {};
        if (position >= 0 && text.at(position) == QLatin1Char(':')
            && std::any_of(words.begin(), words.end(),
                [](const QString& word) { return typeKeywords().contains(word.toLower()); }))
            return {};
        // A bank's word names what it joins a bank's wherever it stands ("a favor de Banco del Besaya,
        // S.A."), not a heading's kind of paper.
        static const QSet<QString> banks = ruleWordSet(QStringLiteral("name-before-joining-word.banks"));
        const bool bank = words.size() == 1 && banks.contains(words.first());
        const bool startsRow = tableRow && (position < 0 || text.at(position) == QLatin1Char('\n'));
        if (!bank && !openedField && !startsRow && !afterColumnGap
            && (position < 0 || !(fieldEnds.contains(text.at(position)) || inSentence || inList)))
            return {};
    }
    return words << joiner;
}

// Whether a list's number or letter alone opens the line up to position, an item's mark before the
// name that follows ("1. Vastgoedbeheer Van der Meulen B.V.", "b) Distribuciones de Papel Martínez
// S.L.").
bool opensListItem(const QString& text, int position)
{
    static const QRegularExpression item(QStringLiteral("^[ \\t]*\\(?(?:\\d{1,3}|[a-z])[.)]$"));
    const int lineStart = position <= 0 ? 0 : int(lastLineBreak(text, position)) + 1;
    constexpr int longestItemMark = 12;
    return position >= lineStart && position - lineStart < longestItemMark
        && item.match(text.midRef(lineStart, position + 1 - lineStart)).hasMatch();
}

// The words before a Dutch or German surname's particles that start the last words of a name
// ("Scheepswerf Van der" / "Wal & Zonen B.V.", "Transport Van den" / "Berg B.V."): the particles, and
// the capitalised words before them where a line, a field, a dash or a sentence's lower-case word
// opens them. None when no particle stands there.
QStringList nameBeforeParticles(const QString& text, int nameStart)
{
    static const QSet<QString> articles = ruleWordSet(QStringLiteral("name-before-particles.articles"));
    // In lower case they are prepositions too ("von der Firma Thermo-Kern GmbH"); Dutch "van" before
    // "der" or "den" is a surname's only, after a trade's word ("Bakkerij van der Linden B.V.").
    static const QSet<QString> particles = ruleWordSet(QStringLiteral("name-before-particles.particles"));
    static const QSet<QString> surnameArticles
        = ruleWordSet(QStringLiteral("name-before-particles.surname-articles"));
    if (leadingWords().contains(wordAround(text, nameStart, 1)))
        return {};
    QStringList words;
    int position = nameStart - 1;
    auto previous = [&]() {
        const QString word = wordAround(text, position, -1);
        if (!word.isEmpty())
            position = int(text.lastIndexOf(word, position)) - 1;
        return word;
    };
    QString word = previous();
    if (articles.contains(word)) {
        words.prepend(word);
        word = previous();
    }
    const bool lowerCaseDutch
        = word == QLatin1String("van") && !words.isEmpty() && surnameArticles.contains(words.first());
    // So does Dutch's article elided before a name ("Bakkerij 't Stoepje V.O.F.").
    const bool elidedArticle
        = words.isEmpty() && (word == QLatin1String("'t") || word == QStringLiteral("’t"));
    if (!particles.contains(word) && !lowerCaseDutch && !elidedArticle)
        return {};
    words.prepend(word);
    constexpr int maxWords = 2;
    int owned = 0;
    int wordEnd = position;
    while (owned < maxWords && position >= 0 && text.at(position) != QLatin1Char('\n')) {
        const int before = position;
        word = previous();
        if (word.isEmpty() || !word.at(0).isUpper() || !hasLowerCase(word)
            || !std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); })
            || leadingWords().contains(word) || typeKeywords().contains(word.toLower()) || namesARole(word)
            || text.midRef(position + 1, before - position).contains(QLatin1Char('\n'))) {
            position = before;
            break;
        }
        words.prepend(word);
        ++owned;
        wordEnd = position;
    }
    if (lowerCaseDutch && owned == 0)
        return {};
    position = wordEnd;
    position = lastNonBlank(text, position);
    const bool opened = position < 0 || QStringLiteral("\n,;:(\"–—-").contains(text.at(position))
        || text.at(position).isLower() || opensListItem(text, position);
    if (!opened)
        return {};
    return words;
}

// The mark of a private limited company in India, Singapore, Australia and Malaysia, before its form
// ("… Pvt Ltd", "… Pte. Ltd.", "… Sdn. Bhd."): part of the form, no name.
bool isPrivateMark(const QString& word)
{
    static const QSet<QString> marks = ruleWordSet(QStringLiteral("is-private-mark.marks"));
    return marks.contains(word);
}

// Inside a name's words, a given name after the first and its surname are a person's: the company
// is named after them ("X Consortium Alan Coopersmith Oracle Corp." is Oracle Corp.).
QStringList withoutPersonBefore(const QStringList& words)
{
    // "Rudolf Marek SYSGO s.r.o.": a person's name before a company's written in capitals.
    constexpr int shortestWrittenName = 3;
    if (words.size() >= 3 && Gazetteer::isGivenName(words.first()) && hasLowerCase(words.at(1))
        && isAcronym(words.at(2)) && words.at(2).size() >= shortestWrittenName)
        return words.mid(2);
    for (int i = int(words.size()) - 3; i >= 1; --i) {
        // "Smith & Anderson Consulting Ltd": partners' names joined are the company's.
        // Not when a lower-case joining word would start the rest ("Amalgamated Plastic Surgeons and
        // Toolmakers, Ltd."), nor when only a private company's mark would be left, no name of its own
        // ("Wong Kee Catering Pte Ltd": "Kee" is a given name elsewhere, here the firm's).
        const QStringList rest = words.mid(i + 2);
        if (Gazetteer::isGivenName(words.at(i)) && words.at(i + 1).at(0).isUpper()
            && !isJoiningWord(words.at(i - 1)) && words.at(i + 2).at(0).isUpper()
            && !std::all_of(rest.begin(), rest.end(), isPrivateMark))
            return rest;
    }
    return words;
}

// Foundations, associations, schools and public bodies are no firms, whatever legal form they
// take ("Free Software Foundation, Inc.", "Lebenshilfe Ostwestfalen gGmbH", "Stadt Bielefeld"):
// by a word of their kind, whole or ending a compound ("Sportverein", "Musikschule"), or by the
// legal form only clubs and non-profit companies take.
bool namesNoFirm(const QString& name)
{
    static const QSet<QString> kinds = ruleWordSet(QStringLiteral("names-no-firm.kinds"));
    // Aid organisations and bodies of the public interest, whatever their legal form.
    static const QStringList bodies = ruleWords(QStringLiteral("names-no-firm.bodies"));
    static const QStringList compoundEnds = ruleWords(QStringLiteral("names-no-firm.compound-ends"));
    if (name.endsWith(QLatin1String(" e.V.")) || name.endsWith(QLatin1String(" gGmbH")))
        return true;
    // Cooperatives, unions and associations in the scripts without capitals ("北斗農業協同組合",
    // "信用組合", "东风农机合作社", "한빛신용협동조합", "日本印刷協会").
    static const QRegularExpression cooperativeEnd(
        QStringLiteral("(?:組合|合作社|조합|協会|协会|協會|협회)$"));
    if (cooperativeEnd.match(name).hasMatch())
        return true;
    static const QRegularExpression separator(QStringLiteral("[^\\p{L}]+"));
    const QString lower = name.toLower();
    // A building society is a bank its savers own ("Yorkshire Building Society"), and so is a
    // cooperative bank ("Mercia Co-operative Bank"); an American bank keeps trusts ("Boise Valley Bank &
    // Trust").
    static const QRegularExpression bankAndTrust(
        QStringLiteral(" bank (?:&|and) trust(?: company| co\\.)?$"));
    if (lower.endsWith(QLatin1String("building society")) || bankAndTrust.match(lower).hasMatch()
        || ((lower.endsWith(QLatin1String(" co-operative bank"))
                || lower.endsWith(QLatin1String(" cooperative bank")))
            && lower.count(QLatin1Char(' ')) <= 4))
        return false;
    if (std::any_of(bodies.begin(), bodies.end(), [&](const QString& body) { return lower.contains(body); }))
        return true;
    const QStringList words = lower.split(separator, Qt::SkipEmptyParts);
    // Tree nurseries are called tree schools ("Baumschule Petersen", "Hammershøj Planteskole").
    static const QSet<QString> nurseries = ruleWordSet(QStringLiteral("names-no-firm.nurseries"));
    return std::any_of(words.begin(), words.end(), [](const QString& word) {
        if (nurseries.contains(word))
            return false;
        return kinds.contains(word)
            || std::any_of(compoundEnds.begin(), compoundEnds.end(),
                [&](const QString& end) { return word.endsWith(end); });
    });
}

// The words by which a text calls something non-profit.
const QRegularExpression& nonProfit()
{
    static const QRegularExpression marker(
        QStringLiteral(
            "non-?profit|not[ -]for[ -]profit|charitable|registered charity|sin (?:ánimo|fines) de lucro|"
            "sans but lucratif|gemeinnützig|senza (?:scopo di )?lucro|sem fins lucrativos|"
            "zonder winstoogmerk|ideell|almennyttig|bez(?:zisk| zisku)|non lucratif|"
            // A consortium the text says the name is ("The Tessellate Group, Inc. is a consortium of
            // vendors"), not a firm that is its member.
            "(?:\\b(?:is|was|ist|est|es|è)|,) (?:an?|the|ein|un|una) (?:[\\w-]+ )?"
            "(?:consortium|konsortium|consorcio|consorzio)(?![\\w'’]|[ \\t]+(?:member|partner|lead))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return marker;
}

const QRegularExpression& sentenceEnd()
{
    static const QRegularExpression end(QStringLiteral("[.;!?]\\s|\\n\\s*\\n"));
    return end;
}

// Whether the text calls the name before or just after it non-profit ("Sunrise Classrooms, Inc.,
// the non-profit organisation", "die gemeinnützige Lebenshilfe GmbH"): a company in law, no firm.
bool calledNonProfit(const QString& text, int nameStart, int nameEnd)
{
    // Within the sentence: the words before the name, and the apposition after it.
    constexpr int reachBefore = 40;
    constexpr int reachAfter = 60;
    QString before = text.mid(qMax(0, nameStart - reachBefore), qMin(nameStart, reachBefore));
    const int lastEnd = int(before.lastIndexOf(sentenceEnd()));
    if (lastEnd >= 0)
        before = before.mid(lastEnd + 1);
    QString after = text.mid(nameEnd, reachAfter);
    const int firstEnd = int(after.indexOf(sentenceEnd()));
    if (firstEnd >= 0)
        after.truncate(firstEnd);
    return nonProfit().match(before).hasMatch() || nonProfit().match(after).hasMatch();
}

// A legal form's word that goes on as a title or a product ("Lifetime Limited Warranty", "Java SE
// 8", "Collector's Ltd. Edition"), as a sentence ("Offer Limited to two per customer"), or before
// a postcode ("North Adelaide SA 5006"): no company's end.
bool followedByNoName(const QString& text, const QString& form, int formEnd)
{
    static const QStringList writtenOut = ruleWords(QStringLiteral("followed-by-no-name.written-out"));
    static const QRegularExpression titleWord(
        QStringLiteral("^[ \\t]+\\p{Lu}\\p{Ll}"), QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression limitedTo(QStringLiteral("^[ \\t]+to\\b"));
    static const QRegularExpression edition(QStringLiteral("^\\.?[ \\t]+Editions?\\b"));
    static const QRegularExpression number(QStringLiteral("^[ \\t]+\\d"));
    // Dutch dates a letter or an offer it refers to by "d.d." ("offerte OFF-2026-077 d.d. 3 september",
    // "uw brief d.d. 12-03-2026"): a date follows, where a Slavic company's form is followed by its
    // seat, a comma or an amount ("Banka d.d. 30,00").
    static const QRegularExpression dated(QStringLiteral(
        "^[ \\t]+\\d{1,2}(?:[ \\t]+(?:jan|feb|maa|mrt|apr|mei|jun|jul|aug|sep|okt|nov|dec)|[-./]\\d{1,2}["
        "-./]\\d{2})"));
    // "Поставщик ООО «Вектор»", "Pirkėjas UAB „Medis“", "Banka AS \"Dzintara Banka\"": the form stands
    // before its name, in quotes, the name maybe on the next line ("… Ja SIA" / "\"Baltic Steel\" …").
    static const QRegularExpression quoteNext(QStringLiteral("^[ \\t]*(?:\\r?\\n[ \\t]*)?[«\"„“”]"));
    static const QSet<QString> formsBeforeQuotes
        = ruleWordSet(QStringLiteral("followed-by-no-name.forms-before-quotes"));
    if (form == QLatin1String("d.d.") && dated.match(text.midRef(formEnd, 12)).hasMatch())
        return true;
    // An accounting standard's letters before what it governs ("Ind AS reporting", "AS compliance"), as
    // a standard's number follows them below ("Ind AS 115").
    static const QRegularExpression governed(
        QStringLiteral("^[ \\t]+(?:reporting|compliance|compliant|standards?|transition|adoption|"
                       "convergence|implementation|disclosures?|financials)\\b"));
    if (form == QLatin1String("AS") && governed.match(text.midRef(formEnd, 20)).hasMatch())
        return true;
    const QString rest = text.mid(formEnd, 10);
    // "Java SE Development Kit": an edition of a product.
    const bool productEdition = form == QLatin1String("SE") && titleWord.match(rest).hasMatch()
        && Gazetteer::installed().placeNamed(wordAround(text, formEnd, 1)).isEmpty();
    return productEdition || (writtenOut.contains(form) && titleWord.match(rest).hasMatch())
        || (form == QLatin1String("Limited") && limitedTo.match(rest).hasMatch())
        || (form.startsWith(QLatin1String("Ltd")) && edition.match(rest).hasMatch())
        || ((form.at(0).script() == QChar::Script_Cyrillic || formsBeforeQuotes.contains(form))
            && quoteNext.match(rest).hasMatch())
        || ((form == QLatin1String("SE") || form == QLatin1String("SA") || form == QLatin1String("AS")
                || form == QLatin1String("Ky"))
            && number.match(rest).hasMatch());
}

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
    static const QRegularExpression elided(QStringLiteral("^(?:d|dell|dall|l)['’]$"));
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
    QString rest = text.mid(int(match.capturedEnd(0)), lineEnd - int(match.capturedEnd(0)));
    // Or its town after a dash, as a CV's employer stands ("Lacticínios do Vale do Sousa, Lda. – Paredes").
    // In a cell after a gap, after a comma too ("Plzeňská strojírna TURBO a.s., Plzeň").
    static const QRegularExpression dashedTown(
        QStringLiteral("^(?:[ \\t]+[–—-]|,)[ \\t]+(\\p{Lu}[\\p{L} -]+?)[ \\t\\r]*$"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch town = dashedTown.match(rest);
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

bool namesAField(const QString& word);
bool writtenInLowerCase(const QString& text, const QString& word);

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

// The partners a partnership names after its form, and how many characters of the text they take.
struct Partners
{
    QString words; // with the blank before them; empty when none are named
    int length = 0;
};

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
            QStringLiteral(
                "^[ \\t]+(\\p{Lu}[\\p{Ll}\\-]+(?:[ \\t]+\\p{Lu}\\p{Ll}+)?[ \\t]+i[ \\t]+(?:Wspólnicy|S-ka|"
                "Spółka))(?![\\p{L}\\p{N}])"),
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
    const int tabs = int(text.midRef(start, end - start).count(QLatin1Char('\t')));
    if (tabs < 2)
        return false;
    auto tabsOn = [&](int lineStart, int lineEnd) {
        return int(text.midRef(lineStart, lineEnd - lineStart).count(QLatin1Char('\t')));
    };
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
        QStringLiteral("^\\p{Lu}\\p{Ll}{2,}(?:em|om|ą|ou|ím|ami|ima)$"),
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
        QStringLiteral(
            "(?<![\\p{L}])(?:z|ze|s|se|so|sa|przed|pod|nad|za|między|mezi|před|pred|medzi)[ \\t]+$"),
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
    static const QStringList finnish = ruleWords(QStringLiteral("place-in-local-case.finnish"));
    static const QStringList estonian = ruleWords(QStringLiteral("place-in-local-case.estonian"));
    constexpr int minStem = 3;
    const Gazetteer& places = Gazetteer::installed();
    for (const QString& ending : language == QLatin1String("fin") ? finnish : estonian) {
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

bool isStatementRow(const QString& text, int lineStart);
bool opensOtherStatementRows(const QString& text, const QStringList& name, int count);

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
        QStringLiteral("^\\p{Lu}\\p{Ll}{3,}(?:selskabet|selskapet|fabrikken|fabriken|virksomheden|"
                       "virksomheten|bolaget|företaget|firmaet)$"),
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
    if ((language == QLatin1String("fin") || language == QLatin1String("est")) && words.size() >= 2
        && words.first().at(0).isUpper() && placeInLocalCase(words.first(), language))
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
        = words.isEmpty() ? -1 : int(text.lastIndexOf(words.first(), start + int(words.first().size())));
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
    const int wayAt = words.isEmpty() ? -1 : int(text.indexOf(words.first(), start));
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
        QStringLiteral("\\p{Ll}(?:unternehmen|handel|firma|konzern|kette|"
                       "(?<=[Ss]chwester|[Tt]ochter|[Mm]utter|[Pp]artner)gesellschaft)$"),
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
    QStringList kept;
    for (const QString& name : names) {
        const bool longer = std::any_of(names.begin(), names.end(), [&](const QString& other) {
            return endsIn(name, other) && !ownWordsBefore(name, other) && !brokenInLetterhead(name, other);
        }) && !startsALine(name);
        const bool cut = std::any_of(names.begin(), names.end(), [&](const QString& other) {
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
        for (QString& word : words)
            word = QRegularExpression::escape(word);
        const QRegularExpression written(QStringLiteral("(?<![\\p{L}\\p{N}])")
                + words.join(QStringLiteral("\\s+")) + QStringLiteral("(?![\\p{L}\\p{N}])(\\.?)"),
            QRegularExpression::UseUnicodePropertiesOption);
        int withDot = 0;
        for (auto it = written.globalMatch(text); it.hasNext();) {
            if (it.next().capturedLength(1) == 0)
                return false;
            ++withDot;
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
    static const QRegularExpression joining(QStringLiteral("\\s(?:and|und|og|och|et|y|i|és|ja|e|ve)\\s"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression marks(QStringLiteral("[.,]"));
    auto key = [](const QString& name) {
        QString lower = name.toLower().replace(joining, QStringLiteral(" & ")).remove(marks).simplified();
        // Hindi shortens the English forms it writes in its script ("… प्राइवेट लिमिटेड" / "… प्रा. लि.").
        static const QVector<QPair<QString, QString>> shortForms { { "private limited", "pvt ltd" },
            { "limited", "ltd" }, { "incorporated", "inc" }, { "corporation", "corp" },
            { "प्राइवेट लिमिटेड", "प्रा लि" }, { "लिमिटेड", "लि" } };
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

struct NameAt
{
    QString name;
    int start;
    int length;
    // Whether the place rules skip the name's text; a name without a legal form holds no town.
    bool hidesPlaces = true;
};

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

// The scripts beyond Latin that a text writes, looked for in one pass: the patterns of other
// scripts' legal forms and banks run only where their script is.
struct Scripts
{
    bool cyrillic = false;
    bool greek = false;
    bool han = false;
    bool hangul = false;
    bool arabic = false;
    bool hebrew = false;
    bool thai = false;
};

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

QString notInChineseName();

// A Chinese firm's registered town in brackets before its form ("恒信软件（苏州）有限公司"), optional.
QString chineseSeatInBrackets()
{
    return QStringLiteral("(?:[（(]\\p{Han}{2,4}[）)])?");
}
QString afterHindiSentenceWords(const QString& name);
const QSet<QString>& hindiSentenceWords();
QRegularExpressionMatch matchBefore(
    const QRegularExpression& pattern, const QString& text, int end, int reach);
bool namesABranchOfTheFirmBefore(const QString& text, int formStart, const QString& found);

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

int thaiTownEndingName(const QString& text, int nameEnd);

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
    QList<NameAt> names;
    for (const auto& [pattern, present] : patterns) {
        if (!present)
            continue;
        auto it = pattern->globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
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
                    continue;
                name = koreanNameAround(name);
                if ((name.startsWith(QStringLiteral("주식회사"))
                        || name.startsWith(QStringLiteral("유한회사")))
                    && namesABranchOfTheFirmBefore(text, start, name))
                    continue;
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
                continue;
            if (!name.isEmpty() && !namesAKindOfFirm(name))
                names.append({ name, start, end - start, pattern != &arabicCompany });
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
    QList<NameAt> names;
    auto it = name.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // A capitalised word that opens its sentence is no name's start ("Плаћање врши а.д.").
        int before = lastNonBlank(text, int(match.capturedStart()) - 1);
        if (before < 0 || QStringLiteral(".!?:\n").contains(text.at(before)))
            continue;
        const int start = fieldStart(text, int(match.capturedStart()), int(match.capturedEnd()));
        const int end = int(match.capturedEnd());
        names.append({ text.mid(start, end - start).simplified(), start, end - start });
    }
    return names;
}

// What a Chinese firm's name does not hold, so that a sentence's words before it are no part of it:
// prepositions and joining words ("由", "与", "经"), a verb's particle ("参观了…", visited …), verbs of
// dealing with a firm ("委托", "通过"), pronouns and determiners ("我司", "本公司", "这", "一家") and another
// firm ("子公司").
QString chineseRoles();

QString chineseVerbsBeforeName();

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
    QList<NameAt> names;
    auto it = bank.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // The last word of a quoted name is that name's ("„УниКредит Булбанк“ АД").
        const int end = int(match.capturedEnd());
        if (end < text.size() && QStringLiteral("»“”\"").contains(text.at(end)))
            continue;
        if (noFirm.match(match.captured()).hasMatch())
            continue;
        // The legal form before an unquoted bank's name is the name's ("в ПАО Сбербанк", "АТ Ощадбанк").
        static const QRegularExpression formBefore(
            QStringLiteral("(?<![\\p{L}\\p{N}])(?:ПАО|ОАО|ЗАО|АО|ПАТ|ПрАТ|АТ)[ \\t]+$"),
            QRegularExpression::UseUnicodePropertiesOption);
        const int from = qMax(0, int(match.capturedStart()) - 8);
        const QRegularExpressionMatch form
            = formBefore.match(text.midRef(from, match.capturedStart() - from));
        const int start = form.hasMatch() ? from + int(form.capturedStart()) : int(match.capturedStart());
        names.append({ text.mid(start, end - start).simplified(), start, end - start, false });
    }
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
    QList<NameAt> names;
    auto it = name.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        QString found = match.captured(1);
        found.remove(QLatin1Char('\n'));
        // A name is more than its form's syllables ("有限公司" after "的").
        if (found.size() > 4 && !namesAKindOfFirm(found))
            names.append({ found, int(match.capturedStart(1)), int(match.capturedLength(1)) });
    }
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
    return namesOfFirstGroup(carrier, text);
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
    return namesOfFirstGroup(shop, text);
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
    QList<NameAt> names = namesOfFirstGroup(name, text) + namesOfFirstGroup(hotel, text);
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
    QList<NameAt> names;
    auto it = name.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        names.append({ match.captured(), int(match.capturedStart()), int(match.capturedLength()) });
    }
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
    QList<NameAt> names;
    auto it = issuer.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        names.append({ match.captured(), int(match.capturedStart()), int(match.capturedLength()), false });
    }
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
    QList<NameAt> names;
    auto it = name.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString found = match.captured(1);
        if (!match.captured(2).isEmpty() && withoutKoreanParticle(match.captured()) != found)
            continue;
        // With its legal form the forms' rule finds the name ("(주)대성통운의").
        static const QRegularExpression formBefore(
            QStringLiteral("(?:\\(주\\)|㈜|(?:주식|유한)회사[ \\t]+)$"));
        static const QRegularExpression formAfter(
            QStringLiteral("^(?:\\(주\\)|㈜|[ \\t]+(?:주식|유한)회사)"));
        const int start = int(match.capturedStart());
        if (formBefore.match(text.midRef(qMax(0, start - 6), qMin(start, 6))).hasMatch()
            || formAfter.match(text.midRef(match.capturedEnd(1), 6)).hasMatch())
            continue;
        names.append({ found, int(match.capturedStart(1)), int(match.capturedLength(1)), false });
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
    auto it = name.globalMatch(text);
    static const QRegularExpression blankless(QStringLiteral("\\S+"));
    int lastEnd = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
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
        auto it = pattern->globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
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

bool writtenWithoutSpaces(QChar c);

// A name found whole and, by a rule that starts it after a word of its sentence, without its first
// characters ("上海和平饭店有限公司", "平饭店有限公司"): scripts without blanks show no word's start, so
// the shorter is a piece of the longer.
QStringList withoutJoinedPieces(const QStringList& names)
{
    QStringList kept;
    for (const QString& name : names) {
        const bool piece = std::any_of(names.begin(), names.end(), [&](const QString& other) {
            return other.size() > name.size() && other.endsWith(name)
                && writtenWithoutSpaces(other.at(other.size() - name.size() - 1));
        });
        if (!piece)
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
    QStringList kept;
    for (const QString& name : names) {
        const bool longer = std::any_of(names.begin(), names.end(), [&](const QString& other) {
            const int start = int(name.size() - other.size()) - 1;
            return start >= 1 && name.endsWith(other) && prefixes.contains(name.at(start))
                && name.at(start - 1) == QLatin1Char(' ');
        });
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

QString nameInField(const QString& value);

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

// Holders of a copyright whose name starts in lower case, as some firms write it ("Copyright:
// 2002-2004 convergence GmbH", "(c) 1996 id Software, Inc."): right after the notice's years, up to
// the legal form.
QString copyrightNotices(const QString& text);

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

// Names a notice gives with the firm's affiliates ("Copyright 2009, Oracle and/or its affiliates",

// Holders that a copyright notice names without a legal form, by the trade that ends their name
// ("Copyright 1997-2000 Ajuba Solutions", "Copyright: 2006-2007 Async Open Source"); people hold
// most such notices, so only these words tell a firm. The notices are read in the whole text.
bool namesAField(const QString& word);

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

// More distinct companies found by their legal form than this: a list or register of companies
// (a vendor registry, a directory), not companies the document is about. Minutes, supplier lists and
// statements name a dozen or more that they are about.
constexpr int maxLegalFormCompanies = 20;

} // namespace

QString engineIssuer()
{
    return QStringLiteral("dizez/" VAJ_ENGINE_VERSION);
}

namespace {

// A classifier of the library over the given fingerprint files; null when it cannot be made.
// The library reads its list of candidates from a file: an anonymous one in memory, so that the
// engine writes nothing to disk for it.
void* textcatHandle(const QStringList& fingerprints)
{
    const int fd = ::memfd_create("dizez-languages", MFD_CLOEXEC);
    if (fd < 0)
        return nullptr;
    QByteArray config;
    for (const QString& name : fingerprints)
        config += name.toUtf8() + ".lm " + name.toUtf8() + "\n";
    void* handle = nullptr;
    if (::write(fd, config.constData(), size_t(config.size())) == config.size()) {
        const QByteArray path = "/proc/self/fd/" + QByteArray::number(fd);
        handle = special_textcat_Init(path.constData(), VAJ_TEXTCAT_FOLDER);
    }
    ::close(fd);
    return handle;
}

// Every fingerprint the library ships whose language has an ISO 639-3 code.
QStringList allFingerprints()
{
    QStringList names;
    for (const QString& file : QDir(QStringLiteral(VAJ_TEXTCAT_FOLDER)).entryList({ "*.lm" }, QDir::Files)) {
        const QString name = file.chopped(3);
        if (!isocodes::languageCode(name).isEmpty())
            names.append(name);
    }
    return names;
}

// How often text holds any of letters, none of them ASCII.
int count(const QString& text, const QString& letters)
{
    int found = 0;
    for (const QChar c : text)
        found += c.unicode() >= 0x80 && letters.contains(c);
    return found;
}

// Languages whose fingerprints are close, and the everyday words that only one of each group
// writes: a text of a few sentences uses several of them, whichever language the fingerprints
// lean to.
struct MarkedLanguage
{
    const char* code;
    QSet<QString> words; // whole words, and stems ending in "*" ("sustav*")
    QStringList stems = {}; // the stems, without their "*"
};

QList<QList<MarkedLanguage>> withStems(QList<QList<MarkedLanguage>> groups)
{
    for (QList<MarkedLanguage>& group : groups) {
        for (MarkedLanguage& language : group) {
            for (const QString& word : language.words) {
                if (word.endsWith(QLatin1Char('*')))
                    language.stems.append(word.chopped(1));
            }
        }
    }
    return groups;
}

const QList<QList<MarkedLanguage>>& markedNeighbours()
{
    static const QList<QList<MarkedLanguage>> groups = withStems({
        {
            { "spa",
                { "y", "el", "los", "las", "del", "una", "pero", "muy", "también", "hay", "al", "yo", "fue",
                    "puede", "cuando", "hasta", "más", "es", "lo", "le", "esto", "ahora" } },
            { "glg",
                { "unha", "unhas", "non", "xa", "máis", "tamén", "coa", "coas", "polo", "pola", "polos",
                    "polas", "nunha", "moi", "ata", "cando", "dunha", "aínda", "súa", "teñen", "dende",
                    "agora", "deste", "desta", "calquera", "axuda", "grazas", "moito", "moita", "moitos",
                    "moitas", "facer", "iso", "isto", "dous", "lle", "lles", "vostede", "vostedes", "servizo",
                    "luns", "venres", "xeito", "ningunha", "algunha" } },
            { "por",
                { "não", "uma", "umas", "um", "com", "pelo", "pela", "pelos", "pelas", "também", "já", "mais",
                    "muito", "numa", "até", "quando", "são", "tem", "têm", "sua", "você", "há", "então",
                    "ainda", "agora", "deste", "desta", "isso" } },
            { "ast", { "ye", "tamién", "nun", "pa", "hai", "dende", "agora", "esti", "ensin" } },
        },
        {
            { "eng",
                { "the", "of", "and", "to", "is", "was", "with", "that", "this", "for", "you", "not", "have",
                    "will", "are", "from", "be" } },
            { "sco",
                { "tae", "wi", "o", "ane", "nae", "cannae", "didnae", "aboot", "oot", "hoose", "ken", "bairn",
                    "yin", "wis", "frae", "awa", "richt", "nicht", "no", "ma", "ye", "aw" } },
        },
        {
            { "nld",
                { "de", "het", "een", "niet", "ik", "je", "zijn", "voor", "veel", "wordt", "dat", "er",
                    "naar", "bij", "maar", "worden", "deze" } },
            { "afr",
                { "die", "nie", "ek", "jy", "hulle", "baie", "vir", "sy", "wees", "gaan", "word", "hierdie",
                    "daardie", "maar", "jou", "nog" } },
        },
        {
            { "ind",
                { "bisa", "silakan", "berkas", "pengaturan", "unduh", "gratis", "saat", "coba", "benar",
                    "baru", "menampilkan", "apakah", "kalian", "karena", "hanya", "informasi", "sertifikat",
                    "galat", "peringatan", "jendela", "tampilan", "hapus", "sandi", "peladen" } },
            { "msa",
                { "ialah", "boleh", "kerana", "sahaja", "sila", "fail", "tetapan", "percuma", "semasa",
                    "daripada", "cuba", "betul", "baharu", "memaparkan", "pelayan", "bilangan", "maklumat",
                    "ralat", "amaran", "sijil", "kekunci", "tetingkap", "paparan", "padam", "laluan" } },
        },
        {
            { "dan",
                { "af", "hvad", "meget", "kære", "nu", "efter", "noget", "mig", "dig", "sig", "bliver", "jer",
                    "nogle", "øjeblik", "venlig", "end", "anden", "andet", "blive", "nogen", "op", "ud",
                    "sådan", "vælg*" } },
            { "nob",
                { "av", "hva", "mye", "kjære", "nå", "etter", "noe", "meg", "deg", "seg", "blir", "ble",
                    "dere", "noen", "øyeblikk", "vennlig" } },
            { "nno",
                { "ikkje", "eg", "kva", "korleis", "me", "dykk", "kven", "noko", "nokon", "frå", "vart",
                    "berre", "kjære", "helsing", "eit", "ein", "vert", "dei", "fleire", "mykje", "heile",
                    "kvar", "nokre", "òg", "sjølv" } },
        },
    });
    return groups;
}

// Croatian, Serbian and Bosnian, told apart once Slovenian is ruled out (see settleSouthSlavic).
const QList<MarkedLanguage>& serboCroatian()
{
    static const QList<MarkedLanguage> group = withStems(
        { {
            { "hrv",
                { "tko", "što", "također", "tijekom", "tisuć*", "tjed*", "gdje", "vrijem*", "uvijek",
                    "primjer*", "cijen*", "lijep*", "dijel*", "cijel*", "svijet*", "mjest*", "mjesec*",
                    "prije", "poslije", "riječ*", "sustav*", "povijest*", "glazb*", "znanost*", "obitelj*",
                    "točk*", "izbornik*", "općenit*" } },
            { "srp",
                { "šta", "ko", "takođe", "hiljad*", "gde", "vreme", "uvek", "primer*", "cena", "cene", "cenu",
                    "cenom", "lep*", "deo", "delov*", "ceo", "cela", "celo", "celi", "celog", "celu", "svet",
                    "svetu", "svetsk*", "svetl*", "mest*", "mesec*", "pre", "posle", "reč", "reči", "rečnik*",
                    "sistem*", "istorij*", "muzik*", "nauk*", "porodic*", "tačk*", "uopšte", "ovde", "izmen*",
                    "promen*", "zamen*", "primen*", "obaveš*", "pesm*", "smer*", "verovat*" } },
            { "bos",
                { "šta", "takođe", "hiljad*", "sedmic*", "historij*", "hljeb*", "gdje", "vrijem*", "uvijek",
                    "sistem*", "muzik*", "nauk*", "porodic*", "tačk*" } },
        } }).first();
    return group;
}

// Whether word is one of markers, or starts with one ending in "*" (a stem: "sustav*").
bool usesMarker(const MarkedLanguage& language, const QString& word)
{
    return language.words.contains(word)
        || std::any_of(language.stems.begin(), language.stems.end(),
            [&](const QString& stem) { return word.startsWith(stem); });
}

constexpr int minOwnLetters = 3;

// The member of a group whose own words the text uses most, when it uses them clearly more than
// the others' (at least minMarkerWords, and more than the next); none otherwise.
constexpr int minMarkerWords = 2;
QString markerWinner(const QList<MarkedLanguage>& group, const QStringList& words)
{
    QString best;
    int bestCount = 0;
    int runnerUp = 0;
    for (const MarkedLanguage& language : group) {
        const int found = int(std::count_if(
            words.begin(), words.end(), [&](const QString& word) { return usesMarker(language, word); }));
        if (found > bestCount) {
            runnerUp = bestCount;
            bestCount = found;
            best = QString::fromLatin1(language.code);
        } else {
            runnerUp = qMax(runnerUp, found);
        }
    }
    return bestCount >= minMarkerWords && bestCount > runnerUp ? best : QString();
}

// The language of code's group of neighbours whose own words the text uses clearly most; code
// when there is none, or it has no such group. English, most texts' language, is weighed against
// Scots only when Scots lies close (of the codes in close).
QString settleByMarkers(const QString& code, const QString& lower, const QStringList& close)
{
    if (code == QLatin1String("eng") && !close.contains(QLatin1String("sco")))
        return code;
    for (const QList<MarkedLanguage>& group : markedNeighbours()) {
        if (std::any_of(group.begin(), group.end(),
                [&](const MarkedLanguage& language) { return code == QLatin1String(language.code); })) {
            const QString winner = markerWinner(group, lower.split(QLatin1Char(' '), Qt::SkipEmptyParts));
            return winner.isEmpty() ? code : winner;
        }
    }
    return code;
}

// Slovenian and the languages of the former Serbo-Croatian, which the fingerprints hardly tell
// apart: Slovenian by the words of every sentence and by writing neither ć nor đ, the others then
// by their own words.
QString settleSouthSlavic(const QString& code, const QString& lower, const QStringList& words)
{
    static const QList<MarkedLanguage> slovenianOrNot {
        { "slv",
            { "in", "ki", "tudi", "kot", "že", "lahko", "zelo", "ker", "če", "kjer", "sem", "bo", "smo", "so",
                "pa", "ni", "tega", "vendar", "oziroma", "ali" } },
        { "hrv",
            { "i", "su", "koji", "koja", "koje", "što", "kao", "će", "već", "jer", "ako", "ili", "nije",
                "treba", "može", "mogu", "bio", "bila" } },
    };
    const QString side = markerWinner(slovenianOrNot, words);
    const QString winner = markerWinner(serboCroatian(), words);
    if (count(lower, QStringLiteral("ćđ")) < minOwnLetters
        && (side == QLatin1String("slv")
            || (side.isEmpty() && winner.isEmpty() && code == QLatin1String("slv"))))
        return QStringLiteral("slv");
    const QString start = code == QLatin1String("slv") ? QStringLiteral("hrv") : code;
    if (!winner.isEmpty())
        return winner;
    // Croatian and Bosnian write the old long e as "ije" or "je" (mjesto, promjena, svjetlo,
    // pjesma), Serbian as "e" (mesto, promena, svetlo, pesma).
    static const QRegularExpression ijekavian(QStringLiteral("[mvp]je"));
    if (start == QLatin1String("srp") && lower.count(ijekavian) >= minOwnLetters)
        return QStringLiteral("hrv");
    return start;
}

// The lower-case letters of the Cyrillic script as the Slavic languages write it.
const QString& cyrillicLetters()
{
    static const QString letters = [] {
        QString all;
        for (ushort c = 0x430; c <= 0x45f; ++c)
            all += QChar(c);
        return all + QStringLiteral("ґ");
    }();
    return letters;
}

// How many of the text's Cyrillic letters neither Russian, Ukrainian nor Belarusian writes.
int lettersBeyondEastSlavic(const QString& lower)
{
    static const QString eastSlavic = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюяіїєґў");
    return int(std::count_if(lower.begin(), lower.end(), [](QChar c) {
        return c.script() == QChar::Script_Cyrillic && c.isLetter() && !eastSlavic.contains(c);
    }));
}

// Spanish writes no grave accent, ç nor the middle dot of l·l; Catalan and Occitan do, and their
// texts share enough words with Spanish to be taken for it: the closer of the two (of the codes in
// close) then.
QString catalanOrOccitan(const QString& code, const QString& lower, const QStringList& close)
{
    if (code != QLatin1String("spa") || count(lower, QStringLiteral("àèòç·")) < minOwnLetters
        || count(lower, QStringLiteral("ñ")) > 0)
        return code;
    const auto neighbour = std::find_if(close.begin(), close.end(),
        [](const QString& other) { return other == QLatin1String("cat") || other == QLatin1String("oci"); });
    return neighbour != close.end() ? *neighbour : code;
}

// Languages whose fingerprints are close, told apart by the letters only one of them writes.
QString settleNeighbours(const QString& code, const QString& text, const QStringList& close)
{
    const QString lower = text.toLower();
    // Japanese writes its kana among the ideographs, Chinese never; Korean its own syllables.
    if (code == QLatin1String("zho") || code == QLatin1String("jpn") || code == QLatin1String("kor")) {
        const auto written = [&](std::initializer_list<QChar::Script> scripts) {
            return int(std::count_if(text.begin(), text.end(), [&](QChar c) {
                return std::find(scripts.begin(), scripts.end(), c.script()) != scripts.end();
            }));
        };
        const int kana = written({ QChar::Script_Hiragana, QChar::Script_Katakana });
        const int hangul = written({ QChar::Script_Hangul });
        if (hangul >= minOwnLetters && hangul > kana)
            return QStringLiteral("kor");
        return kana >= minOwnLetters ? QStringLiteral("jpn") : QStringLiteral("zho");
    }
    // Letters that only one language of those it may be taken for writes: Latvian's long vowels and
    // softened consonants, Lithuanian's ė, į and ų, Icelandic's ð and þ; Estonian writes õ and ü,
    // Finnish neither; Azerbaijani writes ə, Turkish never.
    static const QList<QPair<QString, QString>> ownLetters { { "lav", "āēīķļņģ" }, { "lit", "ėįų" },
        { "isl", "ðþ" } };
    for (const auto& [language, letters] : ownLetters) {
        if (code != language && count(lower, letters) >= minOwnLetters)
            return language;
    }
    if (code == QLatin1String("fin") && count(lower, QStringLiteral("õü")) >= minOwnLetters)
        return QStringLiteral("est");
    if (code == QLatin1String("aze") && count(lower, QStringLiteral("ə")) == 0)
        return QStringLiteral("tur");
    // Cyrillic: ђ and ћ only Serbian writes, ѓ, ќ and ѕ only Macedonian; ј, љ, њ and џ both, and
    // neither Russian, Ukrainian nor Bulgarian.
    const int serbian = count(lower, QStringLiteral("ђћ"));
    const int macedonian = count(lower, QStringLiteral("ѓќѕ"));
    if (serbian >= minOwnLetters || macedonian >= minOwnLetters)
        return serbian >= macedonian ? QStringLiteral("srp") : QStringLiteral("mkd");
    if (count(lower, QStringLiteral("јљњџ")) >= minOwnLetters)
        return code == QLatin1String("mkd") ? code : QStringLiteral("srp");
    static const QStringList southSlavic = ruleWords(QStringLiteral("settle-neighbours.south-slavic"));
    if (southSlavic.contains(code) && count(lower, cyrillicLetters()) < minOwnLetters)
        return settleSouthSlavic(code, lower, lower.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    const QString marked = catalanOrOccitan(settleByMarkers(code, lower, close), lower, close);
    if (marked != code)
        return marked;
    if (code == QLatin1String("ces") || code == QLatin1String("slk")) {
        // A Czech text of a few sentences hardly ever goes without ř, ů or ě.
        const int czech = count(lower, QStringLiteral("řůě"));
        const int slovak = count(lower, QStringLiteral("ľĺŕôä"));
        if (czech != slovak || czech == 0)
            return czech > slovak ? QStringLiteral("ces") : QStringLiteral("slk");
    }
    if (code == QLatin1String("dan") || code == QLatin1String("nob")) {
        // A few words that Danish and Norwegian spell apart decide where their lists do not.
        static const QRegularExpression danish(QStringLiteral("\\b(?:af|hvad|meget|kære|nu|efter|noget)\\b"));
        static const QRegularExpression norwegian(QStringLiteral("\\b(?:av|hva|mye|kjære|nå|etter|noe)\\b"));
        const int da = int(lower.count(danish));
        const int no = int(lower.count(norwegian));
        if (da != no)
            return da > no ? QStringLiteral("dan") : QStringLiteral("nob");
    }
    static const QStringList eastSlavicOrBulgarian
        = ruleWords(QStringLiteral("settle-neighbours.east-slavic-or-bulgarian"));
    if (eastSlavicOrBulgarian.contains(code)) {
        // Russian writes ы (one letter in fifty), э and ё, which Ukrainian and Bulgarian lack, and
        // never і or ў; Ukrainian writes і, ї, є and ґ; Belarusian і and ў beside ы and э, but
        // neither ї, є nor ґ; Bulgarian ъ as a vowel.
        // Kazakh, Tatar or Uzbek write і, ы or ў too, among letters of their own.
        const int russian = count(lower, QStringLiteral("ыэё"));
        const int ukrainian = count(lower, QStringLiteral("їєґ"));
        const int dotted = count(lower, QStringLiteral("і"));
        const int shortU = count(lower, QStringLiteral("ў"));
        const int bulgarian = count(lower, QStringLiteral("ъ"));
        const bool eastSlavic = lettersBeyondEastSlavic(lower) < minOwnLetters;
        if (eastSlavic && russian == 0 && shortU == 0 && ukrainian + dotted > 0)
            return QStringLiteral("ukr");
        if (eastSlavic && ukrainian == 0 && dotted > 0 && russian + shortU > 0)
            return QStringLiteral("bel");
        if (russian == 0 && bulgarian > 0)
            return QStringLiteral("bul");
        if (russian > 0 && ukrainian == 0)
            return QStringLiteral("rus");
    }
    if (code == QLatin1String("swe") || code == QLatin1String("fin")) {
        // Swedish writes å often; Finnish hardly ever, and doubles its vowels.
        static const QRegularExpression doubled(QStringLiteral("(?:aa|ää|ii|uu|yy|öö|ee)"));
        const int swedish = count(lower, QStringLiteral("å"));
        const int finnish = int(lower.count(doubled));
        if (swedish * 4 < finnish)
            return QStringLiteral("fin");
        if (swedish > finnish)
            return QStringLiteral("swe");
    }
    return code;
}

// Whether the text uses more of code's own words than of any other member's of its group.
bool usesMostMarkers(const QList<MarkedLanguage>& group, const QString& code, const QStringList& words)
{
    int own = 0;
    int others = 0;
    for (const MarkedLanguage& language : group) {
        const int found = int(std::count_if(
            words.begin(), words.end(), [&](const QString& word) { return usesMarker(language, word); }));
        if (code == QLatin1String(language.code))
            own = found;
        else
            others = qMax(others, found);
    }
    return own > others;
}

// Whether a short text's own words or letters say it is in code rather than in a neighbour that
// the common languages leave out, when the fingerprints find one close (of the codes in close):
// those of a sentence or two hardly tell a Norwegian text from a Danish one, a Galician from a
// Spanish one, a Ukrainian from a Russian one.
bool toldFromNeighbours(const QString& code, const QString& sample, const QStringList& close)
{
    const QString lower = sample.toLower();
    const auto nearby = [&](std::initializer_list<const char*> codes) {
        return std::any_of(
            codes.begin(), codes.end(), [&](const char* other) { return close.contains(other); });
    };
    for (const QList<MarkedLanguage>& group : markedNeighbours()) {
        const auto member = [&](const QString& language) {
            return std::any_of(group.begin(), group.end(),
                [&](const MarkedLanguage& marked) { return language == QLatin1String(marked.code); });
        };
        if (!member(code))
            continue;
        const bool neighbourClose = std::any_of(
            close.begin(), close.end(), [&](const QString& other) { return other != code && member(other); });
        return !neighbourClose
            || usesMostMarkers(group, code, lower.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    }
    const int czech = count(lower, QStringLiteral("řůě"));
    const int slovak = count(lower, QStringLiteral("ľĺŕôä"));
    // A Czech text of a few sentences hardly ever goes without ř, ů or ě, but a line or two may;
    // the South Slavic ones write neither these nor Slovak's own letters.
    static const QList<MarkedLanguage> czechOrSlovak = withStems(
        { {
            { "ces",
                { "se", "jako", "nebo", "který", "která", "které", "kteří", "pro", "jsem", "jsme", "jste",
                    "jsou", "byl", "byla", "bylo", "když", "také", "mezi", "jen", "pokud", "děkujeme" } },
            { "slk",
                { "sa", "ako", "alebo", "ktorý", "ktorá", "ktoré", "ktorí", "pre", "som", "sme", "ste", "sú",
                    "bol", "bola", "bolo", "keď", "tiež", "medzi", "len", "ak", "ďakujeme", "nie" } },
        } }).first();
    const bool southSlavic = nearby({ "hrv", "srp", "bos", "slv" });
    const QStringList words = lower.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (code == QLatin1String("ces")) {
        return czech > slovak
            || (!southSlavic && (!nearby({ "slk" }) || usesMostMarkers(czechOrSlovak, code, words)));
    }
    if (code == QLatin1String("slk"))
        return slovak > czech || (czech == 0 && !southSlavic && usesMostMarkers(czechOrSlovak, code, words));
    // Russian by ы, э or ё, and no letter of another Cyrillic alphabet (і, ў, ј, қ...).
    if (code == QLatin1String("rus")) {
        return lettersBeyondEastSlavic(lower) == 0 && count(lower, QStringLiteral("іїєґў")) == 0
            && (count(lower, QStringLiteral("ыэё")) > 0
                || !nearby({ "ukr", "bel", "bul", "srp", "mkd", "rue" }));
    }
    // Catalan and Occitan write the same letters that Spanish lacks.
    if (code == QLatin1String("cat"))
        return !nearby({ "oci" });
    if (code == QLatin1String("oci"))
        return !nearby({ "cat" });
    // Swedish writes neither ø nor æ, Danish and Norwegian both.
    if (code == QLatin1String("swe"))
        return count(lower, QStringLiteral("øæ")) == 0;
    return true;
}

} // namespace

LanguageGuesser::LanguageGuesser()
{
    m_common = textcatHandle(commonLanguages());
    for (const QString& name : allFingerprints()) {
        void* fingerprint = fp_Init(name.toUtf8().constData());
        fp_SetProperty(fingerprint, TCPROP_UTF8AWARE, TC_TRUE);
        if (fp_Read(fingerprint, QFile::encodeName(VAJ_TEXTCAT_FOLDER + name + ".lm").constData(), MAXNGRAMS))
            m_fingerprints.append({ name, fingerprint });
        else
            fp_Done(fingerprint);
    }
    for (const QString& name : commonLanguages()) {
        for (int i = 0; i < m_fingerprints.size(); ++i) {
            if (m_fingerprints.at(i).first == name)
                m_comparisonOrder.append(i);
        }
    }
    for (int i = 0; i < m_fingerprints.size(); ++i) {
        if (!commonLanguages().contains(m_fingerprints.at(i).first))
            m_comparisonOrder.append(i);
    }
}

LanguageGuesser::~LanguageGuesser()
{
    if (m_common)
        textcat_Done(m_common);
    for (const auto& fingerprint : m_fingerprints)
        fp_Done(fingerprint.second);
}

QStringList LanguageGuesser::knownLanguages()
{
    QStringList codes;
    for (const QString& name : allFingerprints()) {
        const QString code = isocodes::languageCode(name);
        if (!codes.contains(code))
            codes.append(code);
    }
    return codes;
}

namespace {

struct Candidate
{
    QString name;
    int distance;
};

// The candidates the library finds close to the best (best first); none when it finds more than it
// reports, or no text.
QVector<Candidate> classified(void* handle, const QByteArray& sample)
{
    candidate_t* found = textcat_GetClassifyFullOutput(handle);
    if (!found)
        return {};
    const int count = textcat_ClassifyFull(handle, sample.constData(), size_t(sample.size()), found);
    QVector<Candidate> candidates;
    for (int i = 0; i < count; ++i)
        candidates.append({ QString::fromUtf8(found[i].name), found[i].score });
    textcat_ReleaseClassifyFullOutput(handle, found);
    return candidates;
}

// The languages whose fingerprints lie close to the text's (best first), measured as the library
// does; unlike the library, however many they are: a long text close to many still has a best.
// Compared in the order given, which changes nothing but the work: a comparison stops once it
// lies beyond the best so far (by the library's threshold), and a text is mostly in one of the
// languages compared first; each keeps its place in the list for the sort.
QVector<Candidate> closest(
    const QList<QPair<QString, void*>>& fingerprints, const QVector<int>& order, const QByteArray& sample)
{
    Q_ASSERT(order.size() == fingerprints.size());
    void* unknown = fp_Init(nullptr);
    fp_SetProperty(unknown, TCPROP_UTF8AWARE, TC_TRUE);
    QVector<Candidate> candidates;
    if (fp_Create(unknown, sample.constData(), uint4(sample.size()), MAXNGRAMS) > 0) {
        int best = MAXSCORE;
        int cutoff = MAXSCORE;
        candidates.resize(int(fingerprints.size()));
        for (const int index : order) {
            const auto& [name, fingerprint] = fingerprints.at(index);
            const int distance = fp_Compare(fingerprint, unknown, cutoff);
            candidates[index] = { name, distance };
            if (distance < best) {
                best = distance;
                cutoff = int(best * THRESHOLDVALUE);
            }
        }
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                             [&](const Candidate& candidate) { return candidate.distance >= cutoff; }),
            candidates.end());
        std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    }
    fp_Done(unknown);
    return candidates;
}

// Whether even the closest fingerprint holds next to none of a long text's letter groups: the
// text is in a script that none of the known languages writes (Telugu, Oriya), and the closest is
// an accident.
constexpr double maxUnknownShare = 0.99;
bool sharesHardlyAnything(const Candidate& best)
{
    return best.distance >= maxUnknownShare * MAXNGRAMS * MAXOUTOFPLACE;
}

// A token of code, an address, a file's name or a number rather than a word: it tells nothing of
// the language around it, and its letters mislead the fingerprints.
bool isCodeLike(const QStringRef& token)
{
    static const QString codeChars = QStringLiteral("_/\\@=<>{}%$#|~^*+[]`");
    for (int i = 0; i < token.size(); ++i) {
        const QChar c = token.at(i);
        if (c.isDigit() || codeChars.contains(c))
            return true;
        if (i == 0 || i + 1 >= token.size() || !token.at(i - 1).isLetter())
            continue;
        // "setValue", "file.txt", "http:".
        const bool camelCase = c.isUpper() && token.at(i - 1).isLower();
        const bool joined = (c == QLatin1Char('.') || c == QLatin1Char(':')) && token.at(i + 1).isLetter();
        if (camelCase || joined)
            return true;
    }
    return false;
}

bool isIdeographOrSyllable(QChar c)
{
    const QChar::Script script = c.script();
    return script == QChar::Script_Han || script == QChar::Script_Hiragana || script == QChar::Script_Katakana
        || script == QChar::Script_Hangul;
}

// A text in another script keeps commands, options and names in Latin letters (a translated
// manual page, a Japanese letter naming a product): they tell nothing of its language and draw
// the fingerprints to one written in Latin letters. The text is taken as written in its other
// script when the letters of that script, an ideograph or syllable weighing as much as a word's
// letters, are at least as many as the Latin ones.
constexpr int lettersPerIdeograph = 3;
bool writtenInOtherScript(const QString& text)
{
    int latin = 0;
    int other = 0;
    for (const QChar c : text) {
        if (!c.isLetter())
            continue;
        if (c.script() == QChar::Script_Latin)
            ++latin;
        else
            other += isIdeographOrSyllable(c) ? lettersPerIdeograph : 1;
    }
    return other > 0 && other >= latin;
}

// What a character weighs among a text's letters: an ideograph or syllable as much as a word's
// letters (see writtenInOtherScript); a vowel sign or accent that a script writes as a mark of its
// own (Devanagari's, Bengali's, Thai's vowels) as the letter it is to the reader.
int letterWeight(QChar c)
{
    // ASCII has letters only, no marks nor ideographs: told without the tables.
    if (c.unicode() < 0x80)
        return c.isLetter() ? 1 : 0;
    if (c.isMark())
        return 1;
    if (!c.isLetter())
        return 0;
    return isIdeographOrSyllable(c) ? lettersPerIdeograph : 1;
}

int weightedLetters(const QString& text)
{
    int letters = 0;
    for (const QChar c : text)
        letters += letterWeight(c);
    return letters;
}

// Which words stand in a name or a heading: a run of capitalised words on one line, with the
// particles names carry ("Pieter de Boer"), or a capitalised word alone on its line. Such a
// run is in its bearer's language or capitalised by custom, whatever the text's, and its capitals
// draw the fingerprints to German, which capitalises its nouns (a list of people or a table of
// firms would be taken for German).
QVector<bool> nameRuns(const QStringList& words, const QVector<bool>& startsLine)
{
    static const QSet<QString> particles = ruleWordSet(QStringLiteral("name-runs.particles"));
    const auto capitalised = [&](int i) { return !words.at(i).isEmpty() && words.at(i).at(0).isUpper(); };
    QVector<bool> inRun(words.size());
    for (int i = 0; i < words.size(); ++i) {
        if (!capitalised(i))
            continue;
        int end = i + 1;
        while (end < words.size() && !startsLine.at(end)) {
            const bool particle = particles.contains(words.at(end)) && end + 1 < words.size()
                && !startsLine.at(end + 1) && capitalised(end + 1);
            if (!capitalised(end) && !particle)
                break;
            ++end;
        }
        const bool alone = startsLine.at(i) && (end == words.size() || startsLine.at(end));
        if (end - i > 1 || alone)
            std::fill(inRun.begin() + i, inRun.begin() + end, true);
        i = end - 1;
    }
    return inRun;
}

// The words of a text as the fingerprints know them: without the tokens of code, addresses, file
// names and numbers that mixed texts carry, nor the punctuation around words; words in capitals
// and names in lower case (the fingerprints hold hardly any capitals, so a text in capitals
// matches none); without Latin letters when it is written in another script. With the letters of
// its own words, those outside names: a list of names of many origins says nothing of a language.
struct LanguageSample
{
    QString text;
    int ownLetters = 0;
};

LanguageSample languageSample(const QString& text)
{
    QStringList words;
    QVector<bool> startsLine;
    bool lineStart = true;
    const auto separates
        = [](QChar c) { return c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char(';'); };
    for (int start = 0, end = 0; start < text.size(); start = end + 1) {
        end = start;
        while (end < text.size() && !separates(text.at(end)))
            ++end;
        const QStringRef token = text.midRef(start, end - start);
        const bool endsLine = end < text.size() && text.at(end) == QLatin1Char('\n');
        if (token.isEmpty() || isCodeLike(token)) {
            lineStart = lineStart || endsLine;
            continue;
        }
        int from = 0;
        int to = int(token.size());
        while (from < to && !token.at(from).isLetter())
            ++from;
        while (to > from && !token.at(to - 1).isLetter() && !token.at(to - 1).isMark())
            --to;
        if (from == to) {
            lineStart = lineStart || endsLine;
            continue;
        }
        const QStringRef word = token.mid(from, to - from);
        const bool shouted
            = word.size() > 1 && std::none_of(word.begin(), word.end(), [](QChar c) { return c.isLower(); });
        words.append(shouted ? word.toString().toLower() : word.toString());
        startsLine.append(lineStart);
        lineStart = endsLine;
    }
    const QVector<bool> names = nameRuns(words, startsLine);
    for (int i = 0; i < words.size(); ++i) {
        if (names.at(i))
            words[i] = words.at(i).toLower();
    }
    LanguageSample sample { words.join(QLatin1Char(' ')) };
    // Whether the text is written in another script is told by its words, not by its code.
    const bool otherScript = writtenInOtherScript(sample.text);
    if (otherScript) {
        static const QRegularExpression latinWords(QStringLiteral("\\p{Latin}+ ?"));
        sample.text.remove(latinWords);
    }
    for (int i = 0; i < words.size(); ++i) {
        if (!names.at(i) && !(otherScript && words.at(i).at(0).script() == QChar::Script_Latin))
            sample.ownLetters += weightedLetters(words.at(i));
    }
    return sample;
}

// An e-mail's header names at least so many of the fields every mail carries.
constexpr int minMailFields = 3;

// A line that names a person or a firm and nothing else ("Mark Adler", "Joe Hansen
// <joe@example.org>  man/da", "- Anke Steuernagel"): a few words, each capitalised, beside
// addresses and file names. Names are in their bearers' languages, not the text's, and a list of
// them (AUTHORS, THANKS) draws the fingerprints to German or Dutch.
// A heading in capitals ("SEE ALSO") is no name.
constexpr int minNameWords = 2;
constexpr int maxNameWords = 4;
bool isNameLine(const QString& line)
{
    // A line of cells is a table's row ("Kestrel Office Supplies Ltd,Amy Doyle,Bristol,12400").
    static const QString cellSeparators = QStringLiteral(",;\t");
    if (std::count_if(line.begin(), line.end(), [](QChar c) { return cellSeparators.contains(c); }) >= 2)
        return false;
    int words = 0;
    bool titleCased = false;
    for (const QString& token : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (isCodeLike(QStringRef(&token)))
            continue;
        const auto letter = std::find_if(token.begin(), token.end(), [](QChar c) { return c.isLetter(); });
        if (letter == token.end())
            continue;
        if (!letter->isUpper() || ++words > maxNameWords)
            return false;
        titleCased = titleCased || std::any_of(letter, token.end(), [](QChar c) { return c.isLower(); });
    }
    return words >= minNameWords && titleCased;
}

// The lines of an e-mail's header its writer did not write: every field but the subject, and
// the lines that carry a field on. Their English names and mail servers outweigh a short message.
int headerEnd(const QStringList& lines)
{
    static const QRegularExpression field(QStringLiteral("^[A-Za-z][A-Za-z0-9-]*:( |$)"));
    static const QRegularExpression mailField(
        QStringLiteral("^(?:From|To|Date|Subject|Received|Return-Path|Message-ID):"),
        QRegularExpression::CaseInsensitiveOption);
    int end = 0;
    int mailFields = 0;
    while (end < lines.size() && !lines.at(end).trimmed().isEmpty()) {
        const QString& line = lines.at(end);
        if (line.contains(mailField))
            ++mailFields;
        else if (!line.contains(field) && !(end > 0 && line.at(0).isSpace()))
            return 0;
        ++end;
    }
    return mailFields >= minMailFields ? end : 0;
}

// The text without its lines that only name someone, nor an e-mail's header, when what remains
// still says something.
QString withoutNameLines(const QString& text)
{
    QString kept;
    int keptLetters = 0;
    const QStringList lines = text.left(2 * maxLanguageChars).split(QLatin1Char('\n'));
    const int header = headerEnd(lines);
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const bool subject = line.startsWith(QLatin1String("Subject:"), Qt::CaseInsensitive);
        if (isNameLine(line) || (i < header && !subject))
            continue;
        kept += line + QLatin1Char('\n');
        keptLetters += int(std::count_if(line.begin(), line.end(), [](QChar c) { return c.isLetter(); }));
    }
    return keptLetters >= minLanguageLetters ? kept : text;
}

// Whether a text in Arabic letters is Arabic: it writes only the Arabic alphabet's letters, none
// of those Persian, Urdu, Kurdish or Pashto add (پ, چ, گ, ی, ک, ے...), and the article al-.
bool writtenAsArabic(const QString& sample)
{
    const auto beyondAlphabet = [](QChar c) {
        return c.script() == QChar::Script_Arabic && c.isLetter()
            && (c.unicode() < 0x621 || c.unicode() > 0x64a);
    };
    static const QRegularExpression article(QStringLiteral("(?:^| )ال"));
    return std::none_of(sample.begin(), sample.end(), beyondAlphabet) && sample.contains(article);
}

// Whether a text in Hebrew letters is Yiddish: it writes the doubled letters װ, ױ and ײ, the rafe,
// and marks the vowels of its alef (אַ, אָ), which Hebrew prose does not.
bool writtenAsYiddish(const QString& sample)
{
    return std::any_of(sample.begin(), sample.end(), [](QChar c) {
        return (c.unicode() >= 0x5f0 && c.unicode() <= 0x5f2) || c.unicode() == 0x5bf || c.unicode() == 0x5b7
            || c.unicode() == 0x5b8;
    });
}

// The language of a script that one language alone writes, when most of the sample's letters are
// in it: a short text in it is that language, however little its fingerprint says. Han, kana and
// Hangul are told apart by settleNeighbours; Arabic and Hebrew letters only when the letters and
// signs of the other languages that write them are missing. Empty for the scripts that several
// languages write alike (Latin, Cyrillic, Devanagari, Bengali...).
QString ownScriptLanguage(const QString& sample)
{
    static const QHash<int, QString> languages { { QChar::Script_Greek, "ell" },
        { QChar::Script_Hangul, "kor" }, { QChar::Script_Thai, "tha" }, { QChar::Script_Georgian, "kat" },
        { QChar::Script_Armenian, "hye" }, { QChar::Script_Han, "zho" }, { QChar::Script_Hiragana, "zho" },
        { QChar::Script_Katakana, "zho" }, { QChar::Script_Arabic, "ara" }, { QChar::Script_Hebrew, "heb" } };
    QHash<QString, int> letters;
    int all = 0;
    for (const QChar c : sample) {
        const int weight = letterWeight(c);
        all += weight;
        if (weight > 0)
            letters[languages.value(c.script())] += weight;
    }
    for (auto it = letters.cbegin(); it != letters.cend(); ++it) {
        if (it.key().isEmpty() || 2 * it.value() <= all)
            continue;
        if ((it.key() == QLatin1String("ara") && !writtenAsArabic(sample))
            || (it.key() == QLatin1String("heb") && writtenAsYiddish(sample)))
            return QString();
        return it.key();
    }
    return QString();
}

// Whether the text writes letters that a neighbour of code writes and code never does, a
// neighbour that no fingerprint knows: Assamese writes ৰ and ৱ in Bengali letters.
bool writtenByUnknownNeighbour(const QString& code, const QString& sample)
{
    return code == QLatin1String("ben") && count(sample, QStringLiteral("ৰৱ")) >= minOwnLetters;
}

// The text's lines without blank ones, each with its white space simplified.
QString simplifiedLines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString simplified = line.simplified();
        if (!simplified.isEmpty())
            lines.append(simplified);
    }
    return lines.join(QLatin1Char('\n'));
}

// The first length characters of what simplify makes of text (collapsing its blanks), from a part
// of a long text when that part gives as many: what it makes of a text's start starts what it
// makes of the whole.
template <class Simplify> QString simplifiedStart(const QString& text, int length, Simplify simplify)
{
    constexpr int reach = 4;
    if (text.size() > reach * length) {
        const QString start = simplify(text.left(reach * length));
        if (start.size() >= length)
            return start.left(length);
    }
    return simplify(text).left(length);
}

} // namespace

QString LanguageGuesser::guess(const QString& text) const
{
    const QString simplified
        = simplifiedStart(text, maxLanguageChars, [](const QString& part) { return part.simplified(); });
    int letters = 0;
    int others = 0;
    for (const QChar c : simplified) {
        const int weight = letterWeight(c);
        if (weight > 0)
            letters += weight;
        else if (!c.isSpace())
            ++others;
    }
    if (letters < minLanguageLetters || !isValid())
        return QStringLiteral("und");
    const LanguageSample taken
        = languageSample(simplifiedStart(withoutNameLines(text), maxLanguageChars, simplifiedLines));
    if (taken.ownLetters < minLanguageLetters)
        return QStringLiteral("und");
    const QString& sample = taken.text;
    const QByteArray bytes = sample.toUtf8();
    const bool isLong = letters >= allLanguagesFromLetters;
    // Every language's fingerprint against the text. A long text takes the best; a short one is
    // told among the common languages only, and only when that is clear and no other language
    // lies closer (a short Slovenian text is no Czech).
    const QVector<Candidate> candidates = closest(m_fingerprints, m_comparisonOrder, bytes);
    if (candidates.isEmpty() || sharesHardlyAnything(candidates.first()))
        return QStringLiteral("und");
    // A text of mostly digits and signs is a table or a list of numbers: its words name a language
    // only when they are many and the fingerprints find a single language close to them (a club's
    // member list with towns, streets and remarks), not a few headings among the figures.
    const bool table = letters < minLetterShare * (letters + others);
    if (table && (weightedLetters(sample) < allLanguagesFromLetters || candidates.size() != 1))
        return QStringLiteral("und");
    // Where the fingerprints cannot tell a widely written language from a rare neighbour
    // (English from Scots, Spanish from Asturian), the widely written one it is, unless the words
    // only the neighbour writes say otherwise (see settleNeighbours).
    // Not so for a text in another script: a few letters of it say little to the fingerprints of
    // Latin-script languages, and Russian only neighbours the other Cyrillic ones.
    QString chosen = candidates.first().name;
    const bool otherScript = writtenInOtherScript(sample);
    const bool cyrillic = count(sample.toLower(), cyrillicLetters()) >= minOwnLetters;
    for (const Candidate& candidate : candidates) {
        if (otherScript && !(cyrillic && candidate.name == QLatin1String("ru")))
            continue;
        if (commonLanguages().contains(candidate.name)) {
            chosen = candidate.name;
            break;
        }
    }
    const QString code = isocodes::languageCode(chosen);
    if (code.isEmpty())
        return QStringLiteral("und");
    QStringList close;
    for (const Candidate& candidate : candidates)
        close.append(isocodes::languageCode(candidate.name));
    const QString settled = settleNeighbours(code, sample, close);
    if (writtenByUnknownNeighbour(settled, sample))
        return QStringLiteral("und");
    const QString ownScript = ownScriptLanguage(sample);
    if (!isLong && !ownScript.isEmpty())
        return settleNeighbours(ownScript, sample, close);
    if (!isLong) {
        const QVector<Candidate> common = classified(m_common, bytes);
        if (common.size() != 1
            || settleNeighbours(isocodes::languageCode(common.first().name), sample, close) != settled
            || !toldFromNeighbours(settled, sample, close))
            return QStringLiteral("und");
    }
    return settled;
}

namespace {

// Where a type's signal stands, and what it is worth there: the title (the first line with text)
// names what a document is, its first page says it in its own words, the rest only counts when it
// keeps coming back.
constexpr int titleStrength = 3;
constexpr int firstPageStrength = 2;
constexpr int bodyStrength = 1;
constexpr int maxTitleChars = 120;
constexpr int firstPageChars = 3000;
// A keyword met only beyond the first page counts when it comes at least once per so many
// characters of the rest: one "Finanzamt" in a hundred pages of quotations types nothing.
constexpr int bodyCharsPerSignal = 20000;
// Keywords met only beyond the first page type a text when so many different ones keep coming.
constexpr int minBodyKeywords = 3;
// A winner needs this much more than the next type; otherwise the text stays "unknown".
constexpr double clearWinnerMargin = 1.25;

struct Zones
{
    int titleEnd = 0;
    int subtitleStart = 0;
    int subtitleEnd = 0;
    int firstPageEnd = 0;
    int bodySignals = 1; // the occurrences a keyword in the rest needs
};

// A title's subtitle: one short line of its own after a title of one line, blank lines around it
// ("ИТОГИ СЕЗОНА: ЛЫЖНАЯ СЕКЦИЯ" / "Отчёт тренерского совета, апрель 2025 г."). It names what the
// text is as the title does.
void subtitleOf(const QString& text, int titleLineEnd, Zones& zones)
{
    int start = titleLineEnd + 1;
    int breaks = 1;
    while (start < text.size() && text.at(start).isSpace())
        breaks += text.at(start++) == QLatin1Char('\n');
    if (breaks < 2 || start >= text.size() || !text.at(start).isLetter())
        return;
    int end = nextLineBreak(text, start);
    if (end < 0)
        end = int(text.size());
    int nextEnd = end < text.size() ? nextLineBreak(text, end + 1) : end;
    if (nextEnd < 0)
        nextEnd = int(text.size());
    const bool standsAlone
        = end == text.size() || text.midRef(end + 1, nextEnd - end - 1).trimmed().isEmpty();
    if (standsAlone && end - start <= maxTitleChars) {
        zones.subtitleStart = start;
        zones.subtitleEnd = end;
    }
}

// cased: the text as written, to tell a sentence's lower-case run-on from the next line of a
// letterhead ("NORRLANDS TRÄHUS AB      LÖNESPECIFIKATION" / "Box 184, 891 23 Örnsköldsvik").
Zones zonesOf(const QString& text, const QString& cased)
{
    Zones zones;
    int start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    const int lineEnd = nextLineBreak(text, start);
    const QString firstLine = text.mid(start, (lineEnd < 0 ? int(text.size()) : lineEnd) - start).trimmed();
    // A heading: short, and no sentence that runs on or ends.
    static const QRegularExpression runsOn(QStringLiteral("[,;:]$|\\w$"));
    const bool heading = firstLine.size() <= maxTitleChars
        && !(firstLine.size() > 40 && runsOn.match(firstLine).hasMatch() && lineEnd >= 0
            && lineEnd + 1 < text.size()
            && (cased.size() == text.size() ? cased : text).at(lineEnd + 1).isLower())
        && !(firstLine.size() > 40 && firstLine.endsWith(QLatin1Char('.')))
        // A letter's salutation opens its text; the one-line paragraph below it is no subtitle.
        && !salutation().match(firstLine + QLatin1Char('\n')).hasMatch();
    // A text that is no heading's still names itself by its first word ("Rechnung 17 der …").
    int firstWordEnd = start;
    while (firstWordEnd < text.size() && isWordChar(text.at(firstWordEnd)))
        ++firstWordEnd;
    zones.titleEnd = heading ? start + int(firstLine.size()) : firstWordEnd;
    if (heading && lineEnd >= 0)
        subtitleOf(text, lineEnd, zones);
    zones.firstPageEnd = qMin(int(text.size()), firstPageChars);
    zones.bodySignals = qMax(1, (int(text.size()) - zones.firstPageEnd) / bodyCharsPerSignal);
    return zones;
}

// Chinese, Japanese and Thai run their words together, Korean joins its particles to them: a
// keyword is no whole word there.
bool writtenWithoutSpaces(QChar c)
{
    if (c.unicode() < 0x0E00)
        return false;
    const QChar::Script script = c.script();
    return script == QChar::Script_Han || script == QChar::Script_Hiragana || script == QChar::Script_Katakana
        || script == QChar::Script_Thai || script == QChar::Script_Hangul;
}

// Where each word of a text starts: the keyword rules look their phrases up here instead of
// searching the whole text once for each of several hundred keywords.
class WordIndex
{
public:
    explicit WordIndex(const QString& text)
        : m_text(text)
    {
        const int size = int(m_text.size());
        // About one word in six characters: few of the text's words grow the lists again.
        m_positions.reserve(size / 6);
        m_next.reserve(size / 6);
        int i = 0;
        CodeState code;
        while (i < size) {
            if (i == 0 || m_text.at(i - 1) == QLatin1Char('\n')) {
                const int skipTo = codeLineEnd(i, code);
                if (skipTo > i) {
                    i = skipTo;
                    continue;
                }
            }
            if (!isWordChar(m_text.at(i))) {
                ++i;
                continue;
            }
            const int start = i;
            while (i < size && isWordChar(m_text.at(i)))
                ++i;
            const int firmStart = firmNameStart(start, i);
            for (int at = start; at < firmStart; ++at) {
                // Below Thai no script runs its words together: most letters are told here.
                if (m_text.at(at).unicode() >= 0x0E00 && writtenWithoutSpaces(m_text.at(at)))
                    m_unspaced[m_text.at(at)].append(at);
            }
            if (!joinedToName(start)) {
                // Chained in the text's order, all in two lists: no list of its own for each word.
                const int index = int(m_positions.size());
                m_positions.append(start);
                m_next.append(-1);
                // Within the text: no bounds to check as midRef does.
                Occurrences& occurrences = m_starts[QStringRef(&m_text, start, i - start)];
                if (occurrences.first < 0)
                    occurrences.first = index;
                else
                    m_next[occurrences.last] = index;
                occurrences.last = index;
            }
        }
    }

    // Every position where phrase stands as a whole word, as forEachWholeWord gives them; in
    // scripts written without spaces between words, wherever it stands.
    template <class Visit> void forEach(const QString& phrase, Visit visit) const
    {
        if (!phrase.isEmpty() && writtenWithoutSpaces(phrase.at(0))) {
            const auto found = m_unspaced.constFind(phrase.at(0));
            if (found == m_unspaced.constEnd())
                return;
            for (const int from : found.value()) {
                const int end = spacedOutEnd(from, phrase);
                if (end >= 0 && !visit(from, end))
                    return;
            }
            return;
        }
        int firstWord = 0;
        while (firstWord < phrase.size() && isWordChar(phrase.at(firstWord)))
            ++firstWord;
        if (firstWord == 0) {
            forEachWholeWord(m_text, phrase, Qt::CaseSensitive, visit);
            return;
        }
        const auto found = m_starts.constFind(phrase.leftRef(firstWord));
        if (found == m_starts.constEnd())
            return;
        for (int index = found->first; index >= 0; index = m_next.at(index)) {
            const int from = m_positions.at(index);
            int end = from + int(phrase.size());
            if (firstWord < phrase.size()) {
                end = phraseEnd(from, phrase);
                if (end < 0 || (end < m_text.size() && isWordChar(m_text.at(end))))
                    continue;
            }
            if (!visit(from, end))
                return;
        }
    }

    // Whether the text shows a program's code.
    bool holdsCode() const { return m_holdsCode; }

private:
    // Whether the word at start is a part of a program's or a site's name, joined by a dot or "::"
    // to the word before it ("DjVuMessage.Parameter", "DArray::del", "www.rechnung.de").
    bool joinedToName(int start) const
    {
        return start >= 2 && isWordChar(m_text.at(start - 2))
            && (m_text.at(start - 1) == QLatin1Char('.') || m_text.at(start - 1) == QLatin1Char(':'));
    }

    // Where a Chinese or Japanese firm's name starts in the run of characters from start to end, its
    // kind written last ("苏州恒远包装材料有限公司"): its words ("材料") name no type. end when the run
    // ends in no firm.
    int firmNameStart(int start, int end) const
    {
        constexpr int maxFirmName = 12;
        // Both kinds end in an ideograph: a run of other letters is told by its last one.
        if (m_text.at(end - 1).unicode() < 0x3000)
            return end;
        const QStringRef run = m_text.midRef(start, end - start);
        if (!run.endsWith(QStringLiteral("公司")) && !run.endsWith(QStringLiteral("会社")))
            return end;
        return qMax(start, end - maxFirmName);
    }

    struct CodeState
    {
        enum class Fence { None, Code, Directive } fence = Fence::None;
        bool session = false; // inside an interpreter's session (">>> recipe.instructions")
    };

    // Where the line from lineStart ends when it is a program's code, a Markdown fence and what it
    // holds or an interpreter's prompts and their output up to a blank line; lineStart otherwise.
    // Code names its objects ("recipe = service.recipes[4]", "print(invoice.total)"): no type.
    int codeLineEnd(int lineStart, CodeState& state)
    {
        int lineEnd = m_text.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = int(m_text.size());
        int first = lineStart;
        while (first < lineEnd && m_text.at(first).isSpace())
            ++first;
        const QStringRef line = m_text.midRef(first, lineEnd - first);
        using Fence = CodeState::Fence;
        if (line.startsWith(QLatin1String("```")) || line.startsWith(QLatin1String("~~~"))) {
            // A fence that opens with a directive ("```{note}") holds text, not code.
            state.fence = state.fence != Fence::None       ? Fence::None
                : line.mid(3).startsWith(QLatin1Char('{')) ? Fence::Directive
                                                           : Fence::Code;
            return lineEnd;
        }
        if (state.fence == Fence::Code) {
            m_holdsCode = true;
            return lineEnd;
        }
        if (line.startsWith(QLatin1String(">>>")))
            state.session = true;
        else if (line.isEmpty())
            state.session = false;
        m_holdsCode = m_holdsCode || state.session;
        return state.session ? lineEnd : lineStart;
    }

    // Where a phrase of a script without spaces ends when it stands at from, its characters maybe
    // spaced out as headings set them ("領 収 書", "报　价　单"); -1 when it does not stand there.
    int spacedOutEnd(int from, const QString& phrase) const
    {
        if (m_text.midRef(from, phrase.size()) == phrase)
            return from + int(phrase.size());
        int at = from;
        for (int i = 0; i < phrase.size(); ++i) {
            if (i > 0 && writtenWithoutSpaces(phrase.at(i)) && at < m_text.size()
                && (m_text.at(at) == QLatin1Char(' ') || m_text.at(at) == QChar(0x3000)))
                ++at;
            if (at >= m_text.size() || m_text.at(at) != phrase.at(i))
                return -1;
            ++at;
        }
        return at;
    }

    // Where phrase ends when it stands at from, a blank of it matching any white space, a line's
    // break too (wrapped lines: "non è" / "ancora stata pagata"); -1 when it does not stand there.
    int phraseEnd(int from, const QString& phrase) const
    {
        if (m_text.midRef(from, phrase.size()) == phrase)
            return from + int(phrase.size());
        int at = from;
        for (const QChar c : phrase) {
            if (at >= m_text.size())
                return -1;
            if (c == QLatin1Char(' ') && m_text.at(at).isSpace()) {
                while (at < m_text.size() && m_text.at(at).isSpace())
                    ++at;
                continue;
            }
            if (m_text.at(at) != c)
                return -1;
            ++at;
        }
        return at;
    }

    // Where a word stands first and last in m_positions; m_next leads from each place to its next.
    struct Occurrences
    {
        int first = -1;
        int last = -1;
    };

    QString m_text;
    bool m_holdsCode = false;
    QHash<QStringRef, Occurrences> m_starts;
    QVector<int> m_positions;
    QVector<int> m_next;
    // Where each letter of those scripts stands.
    QHash<QChar, QVector<int>> m_unspaced;
};

// Whether the line from lineStart is a short one written in capitals ("ΤΙΜΟΛΟΓΙΟ ΠΩΛΗΣΗΣ – ΔΕΛΤΙΟ
// ΑΠΟΣΤΟΛΗΣ"): a heading, however long its tail. Scripts without capitals (Korean, Arabic, Hebrew,
// Chinese) write none: their field lines ("영수증 발행: (주)한라스테이") are no headings.
bool inCapitals(const QString& cased, int lineStart)
{
    constexpr int minLetters = 4;
    int capitals = 0;
    for (int i = lineStart; i < cased.size() && cased.at(i) != QLatin1Char('\n'); ++i) {
        if (i - lineStart > maxTitleChars || cased.at(i).isLower())
            return false;
        capitals += cased.at(i).isUpper();
    }
    return capitals >= minLetters;
}

// Whether the keyword from from to end opens its line written in capitals, as a title set in a
// document's body does, whatever follows it on the line ("IZVADAK PO TEKUĆEM RAČUNU br. 11/2024",
// "LÄHETE / RAHTIKIRJA          Nro 24-11873").
bool opensInCapitals(const QString& cased, int lineStart, int from, int end)
{
    constexpr int minLetters = 4;
    if (from != lineStart || end - from < minLetters)
        return false;
    for (int i = from; i < end; ++i) {
        if (cased.at(i).isLower())
            return false;
    }
    const int lineEnd = cased.indexOf(QLatin1Char('\n'), end);
    return (lineEnd < 0 ? int(cased.size()) : lineEnd) - lineStart <= maxTitleChars;
}

// A line of running text this long or longer that ends in a word or a comma goes on in the next.
constexpr int minParagraphLine = 60;

// Whether the line that starts at lineStart goes on the sentence of a long line just above it, as
// wrapped paragraphs do; German capitalises its nouns, so such a line may start with a capital
// ("… fordert einen" / "Bericht über die Mehrkosten.").
bool continuesParagraph(const QString& text, int lineStart)
{
    int last = lineStart - 2;
    while (last >= 0 && text.at(last) != QLatin1Char('\n') && text.at(last).isSpace())
        --last;
    if (last < 0 || text.at(last) == QLatin1Char('\n'))
        return false;
    const QChar end = text.at(last);
    if (!end.isLetterOrNumber() && end != QLatin1Char(','))
        return false;
    const int previousStart = lastLineBreak(text, last) + 1;
    return last + 1 - previousStart >= minParagraphLine;
}

// Whether the line goes on from end only with a column of its date and time, as a till sets its
// slip's heading ("Kassenbon                    15.03.2025 08:47").
bool datedAtEnd(const QString& text, int end)
{
    static const QRegularExpression dateColumn(QStringLiteral("^[ \\t]{2,}\\d[\\d./:\\- \\t]*$"));
    if (end + 1 >= text.size() || !text.at(end).isSpace() || !text.at(end + 1).isSpace())
        return false;
    int lineEnd = nextLineBreak(text, end);
    if (lineEnd < 0)
        lineEnd = int(text.size());
    return lineEnd - end <= maxTitleChars && dateColumn.match(text.midRef(end, lineEnd - end)).hasMatch();
}

// A keyword that opens a short line of its own ("Zahlungserinnerung", "RECHNUNG Nr. 17",
// "Zutaten"): a heading, that names what follows as a title does. Not in lower case in the cased
// text (when it has the same length): that is a sentence's end wrapped onto a line ("a wishlist
// bug\nreport against the package.").
constexpr int maxHeadingTail = 24;
bool isHeading(const QString& text, const QString& cased, int from, int end)
{
    if (cased.size() == text.size() && cased.at(from).isLower())
        return false;
    // A title in capitals may qualify its type with a word or two before it ("PRZEDSĄDOWE WEZWANIE DO
    // ZAPŁATY", "FINAL PAYMENT REMINDER"); other headings open with it.
    constexpr int maxWordsBefore = 2;
    int lineStart = from;
    int wordsBefore = 0;
    for (; lineStart > 0 && text.at(lineStart - 1) != QLatin1Char('\n'); --lineStart) {
        if (from - lineStart > maxTitleChars)
            return false;
        wordsBefore
            += !text.at(lineStart - 1).isSpace() && (lineStart == from || text.at(lineStart).isSpace());
    }
    if (wordsBefore > 0
        && (wordsBefore > maxWordsBefore || cased.size() != text.size() || !inCapitals(cased, lineStart)))
        return false;
    // Looks no further than a heading's tail: lines may be long.
    const int limit = qMin(int(text.size()), end + maxHeadingTail + 1);
    int lineEnd = -1;
    for (int i = end; i < limit && lineEnd < 0; ++i) {
        if (text.at(i) == QLatin1Char('\n'))
            lineEnd = i;
    }
    if (lineEnd < 0 && limit < text.size()
        && !(cased.size() == text.size()
            && (inCapitals(cased, lineStart) || opensInCapitals(cased, lineStart, from, end)))
        && !datedAtEnd(text, end))
        return false;
    // A line of a bill's table ("IVA 21 %   158,76 €") ends in its amount; a heading does not.
    static const QRegularExpression amount(
        QStringLiteral("\\d[.,]\\d\\d(?:[ \\t]*(?:\\p{Sc}|\\p{L}{1,3}\\.?))?[ \\t]*$"),
        QRegularExpression::UseUnicodePropertiesOption);
    if (lineEnd > 0 && amount.match(text.midRef(end, lineEnd - end)).hasMatch())
        return false;
    return !continuesParagraph(text, lineStart);
}

// How many lines below a subject written without its label the salutation comes at most.
constexpr int subjectToSalutation = 4;

// Whether the keyword at from opens a letter's subject written without its label, as many letters
// set it: alone on its line after a blank one, the salutation a few lines below ("Bewerbung als
// Mediengestalterin Digital und Print" / "Ihre Stellenanzeige vom 2. März" / "" / "Sehr geehrte …"),
// or a blank line below where the letter has no salutation ("Søknad på stilling som
// innkjøpskoordinator (ref. 2025-14)" / "" / "Jeg viser til utlysningen …").
bool standsAsSubject(const QString& text, int from)
{
    int lineStart = from;
    while (lineStart > 0 && text.at(lineStart - 1) != QLatin1Char('\n')) {
        if (!text.at(--lineStart).isSpace())
            return false;
    }
    int blank = lineStart - 2;
    while (blank >= 0 && text.at(blank) != QLatin1Char('\n') && text.at(blank).isSpace())
        --blank;
    if (lineStart == 0 || (blank >= 0 && text.at(blank) != QLatin1Char('\n')))
        return false;
    int lineEnd = nextLineBreak(text, from);
    if (lineEnd < 0 || lineEnd - lineStart > maxTitleChars || text.at(lineEnd - 1) == QLatin1Char('.'))
        return false;
    int nextEnd = nextLineBreak(text, lineEnd + 1);
    if (nextEnd < 0)
        nextEnd = int(text.size());
    if (text.midRef(lineEnd + 1, nextEnd - lineEnd - 1).trimmed().isEmpty())
        return true;
    int below = lineEnd;
    for (int line = 0; line < subjectToSalutation && below >= 0; ++line)
        below = nextLineBreak(text, below + 1);
    const QString next = text.mid(lineEnd, (below < 0 ? int(text.size()) : below + 1) - lineEnd);
    return salutation().match(next).hasMatch();
}

// Whether a lower-case word counts the times a thing was sent ("2.", "second", "zweite", "secondo").
bool isOrdinal(const QStringRef& word)
{
    static const QSet<QString> ordinals = ruleWordSet(QStringLiteral("is-ordinal.ordinals"));
    const bool numbered = word.size() >= 2 && word.size() <= 3 && word.endsWith(QLatin1Char('.'))
        && std::all_of(word.begin(), word.end() - 1, [](QChar c) { return c.isDigit(); });
    return numbered || ordinals.contains(word.toString());
}

// A keyword that opens a letter's or a mail's subject line ("Betreff: Zahlungserinnerung", "Asunto:
// Recordatorio de pago"): the subject names what the text is, as a title does.
bool opensSubjectLine(const QString& text, int from, int end)
{
    static const QRegularExpression subject(
        QStringLiteral(
            "(?:^|\\n)[ \\t]*(?:subject|re|betreff|betr\\.|asunto|objet|oggetto|assunto|onderwerp|"
            "temat|předmět|predmet|tárgy|aihe|ämne|emne|konu|subiect|tema|тема|предмет|относно|θέμα|"
            "제목|件名|主题|主題|เรื่อง|"
            "θεμα|הנדון|الموضوع|विषय|"
            // The labels of a letter's subject in more languages: Dutch, Czech, Slovak, Polish,
            // Slovenian, Finnish, Swedish, Danish and Norwegian, Catalan, Estonian, Latvian, Icelandic,
            // Irish, Albanian, Romanian and Spanish ("Ref."), Indonesian and Malay, Vietnamese ("V/v")
            // and Persian.
            "betreft|věc|vec|dotyczy|zadeva|asia|ärende|angående|ang\\.|vedr\\.|vedrørende|assumpte|"
            "teema|temats|efni|ábhar|lënda|ref\\.|referitor la|perihal|hal|perkara|v/v|về việc|"
            "موضوع)[ \\t]*:[ \\t]*$"),
        QRegularExpression::UseUnicodePropertiesOption);
    // Japanese, Chinese and Korean put the kind of a thing after what it is about ("件名：部品の
    // ご注文確認", "제목: 베어링 하우징 발주 확인 및 납기 안내"): their subject names the type anywhere,
    // unless it says the document is being sent ("請求書送付のご案内"): a cover letter's subject.
    if (writtenWithoutSpaces(text.at(from))) {
        static const QRegularExpression unspacedSubject(
            QStringLiteral("^[ \\t\\x{3000}]*(?:제목|件名|主题|主題|标题|標題)[ \\t]*[:：]"),
            QRegularExpression::UseUnicodePropertiesOption);
        static const QRegularExpression sending(
            QStringLiteral(
                "^[ \\t]*(?:の|를|을|의)?[ \\t]*ご?(?:送付|送信|송부|발송|전달|发送|寄送|寄出|附上|傳送)"),
            QRegularExpression::UseUnicodePropertiesOption);
        const int lineStart = lastLineBreak(text, from) + 1;
        if (from - lineStart <= maxTitleChars
            && unspacedSubject.match(text.midRef(lineStart, from - lineStart)).hasMatch())
            return !sending.match(text.midRef(end, maxHeadingTail)).hasMatch();
    }
    // Hindi and Turkish put the kind last too ("विषय: … सोलर प्लांट हेतु कोटेशन", "Konu: Kira
    // sözleşmesinin feshi"): their subject names the type at the line's end.
    int subjectEnd = nextLineBreak(text, end);
    if (subjectEnd < 0)
        subjectEnd = int(text.size());
    if (text.midRef(end, subjectEnd - end).trimmed().isEmpty()) {
        static const QRegularExpression headLastSubject(
            QStringLiteral("^[ \\t]*(?:विषय|konu)[ \\t]*:"), QRegularExpression::CaseInsensitiveOption);
        const int lineStart = lastLineBreak(text, from) + 1;
        if (subjectEnd - lineStart <= maxTitleChars
            && headLastSubject.match(text.midRef(lineStart, from - lineStart)).hasMatch())
            return true;
    }
    if (standsAsSubject(text, from))
        return true;
    // Most keywords follow no colon: they are settled without looking for the line's start.
    int before = lastNonBlank(text, from - 1);
    // A reminder numbers itself ("Oggetto: secondo sollecito di pagamento", "Betreff: 2. Mahnung").
    if (before >= 0 && text.at(before) != QLatin1Char(':')) {
        constexpr int maxOrdinal = 12;
        int wordStart = before;
        while (wordStart > 0 && before - wordStart < maxOrdinal
            && (text.at(wordStart - 1).isLetterOrNumber() || text.at(wordStart - 1) == QLatin1Char('.')))
            --wordStart;
        int colon = lastNonBlank(text, wordStart - 1);
        // The colon first: most words before a keyword follow none.
        if (colon < 0 || text.at(colon) != QLatin1Char(':')
            || !isOrdinal(text.midRef(wordStart, before + 1 - wordStart)))
            return false;
        before = colon;
    }
    if (before < 0 || text.at(before) != QLatin1Char(':'))
        return false;
    const int lineStart = lastLineBreak(text, before) + 1;
    if (from - lineStart > maxHeadingTail)
        return false;
    return subject.match(text.mid(qMax(0, lineStart - 1), before + 1 - qMax(0, lineStart - 1))).hasMatch();
}

// Whether an article stands just before a word ("Cómo ahorrar en la factura de la luz", "Why the
// contract matters"): a headline that speaks of a thing, where a document's own title names it bare
// ("Factura n.º 12", "Contrato de arrendamiento") or with its owner ("Ihre Rechnung").
bool afterArticle(const QString& text, int from)
{
    static const QSet<QString> articles = ruleWordSet(QStringLiteral("after-article.articles"));
    int end = from;
    if (end > 0 && (text.at(end - 1) == QLatin1Char('\'') || text.at(end - 1) == QChar(0x2019)))
        return end > 1 && text.at(end - 2) == QLatin1Char('l') && (end < 3 || !text.at(end - 3).isLetter());
    while (end > 0 && (text.at(end - 1) == QLatin1Char(' ') || text.at(end - 1) == QLatin1Char('\t')))
        --end;
    int start = end;
    while (start > 0 && text.at(start - 1).isLetter())
        --start;
    return end - start <= 4 && end > start && articles.contains(text.mid(start, end - start));
}

// The names of value-added taxes, in lower case. A line they open labels a field (a letterhead's
// "TVA BE 0412.345.678", a bill's "MwSt 19 %"), never a title: a firm's letters carry its tax
// number as its bills do.
bool namesATax(const QString& keyword)
{
    static const QSet<QString> taxes = ruleWordSet(QStringLiteral("names-atax.taxes"));
    return taxes.contains(keyword);
}

// The strength of one keyword's best place outside licence text; 0 when it does not count.
// headings: the text as cased, when a heading on the first page counts as the title; null otherwise.
int signalStrength(const WordIndex& words, const QString& keyword, const Zones& zones,
    const QVector<QPair<int, int>>& licence, const QString& text, const QString* headings)
{
    int best = 0;
    int bodyHits = 0;
    const bool titles = !namesATax(keyword);
    words.forEach(keyword, [&](int from, int end) {
        // The title names the document even when a licence notice follows it at once.
        if (inRanges(licence, from) && from >= zones.titleEnd)
            return true;
        const bool inTitle
            = from < zones.titleEnd || (from >= zones.subtitleStart && from < zones.subtitleEnd);
        if (titles
            && ((inTitle && !afterArticle(text, from))
                || (headings && from < zones.firstPageEnd
                    && (isHeading(text, *headings, from, end) || opensSubjectLine(text, from, end))))) {
            best = titleStrength;
            return false;
        }
        if (from < zones.firstPageEnd)
            best = qMax(best, firstPageStrength);
        else
            ++bodyHits;
        return best < firstPageStrength || bodyHits < zones.bodySignals;
    });
    if (best == 0 && bodyHits >= zones.bodySignals)
        best = bodyStrength;
    return best;
}

constexpr int minMarkdownLinks = 3;

// The build of a manual or a book on its first page: numbered section headings at the starts of
// lines ("1.1. What is Debian?", "4.2 Installation"), Markdown's links, or its headings with a link
// or code.
bool sectionedLikeAManual(const QString& firstPage)
{
    static const QRegularExpression numbered(
        QStringLiteral("(?:^|\\n)[ \\t\\x{a0}]*\\d{1,2}(?:\\.\\d{1,2})+\\.?[ \\t\\x{a0}]+[^\\s\\d]"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression heading(QStringLiteral("(?:^|\\n)#{1,4} \\S"));
    // Links written as Markdown writes them ("[the channel](https://…)"): the build of a project's
    // pages, with or without headings.
    static const QRegularExpression link(QStringLiteral("\\[[^\\]\\n]{1,80}\\]\\([^)\\s]{1,200}\\)"));
    if (firstPage.count(numbered) >= 2 || firstPage.count(link) >= minMarkdownLinks)
        return true;
    return firstPage.count(heading) >= 1
        && (firstPage.contains(QLatin1String("](")) || firstPage.contains(QLatin1String("```")));
}

// A title that numbers a section, a chapter or an appendix ("1.1. Ce este Debian?", "Kapitel 3.
// Installation", "Приложение A. …"): a page of a book or a manual, in any language. Appendices
// count by a letter only: a contract's "Приложение 1" is an attachment.
// What a title that numbers the text says of it: numbered sections ("1.1. Ce este Debian?", "2.4.1
// Distribuce") or an appendix ("Приложение A. …") are the build of a manual, a numbered chapter
// ("Kapitel 3. Installation", "Capítulo 1. Introducción") only that of a book. Appendices count
// by a letter only: a contract's "Приложение 1" is an attachment.
enum class TitleNumbering { None, Chapter, Section };
TitleNumbering titleNumbering(const QString& start)
{
    static const QRegularExpression section(
        QStringLiteral("^\\s*(?:\\d{1,2}(?:\\.\\d{1,2})+\\.?|"
                       "(?:appendix|anhang|annexe|apéndice|appendice|apêndice|bijlage|приложение|příloha|"
                       "dodatek|παράρτημα|liite)\\s+[A-Z]\\.)[ \\t\\x{a0}]+[\\p{Pi}\\p{Ps}¿¡\"'«]?\\p{L}"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression chapter(
        QStringLiteral("^\\s*(?:chapter|kapitel|kapittel|chapitre|capítulo|capitolo|hoofdstuk|kapitola|"
                       "rozdział|cap\\.|capitolul|глава|κεφάλαιο|luku|fejezet|bölüm|kapitulli|poglavlje|"
                       "poglavje|skyrius|nodaļa|peatükk|chương)\\s+\\d{1,2}\\.?[ \\t\\x{a0}]+\\p{L}"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    if (section.match(start).hasMatch())
        return TitleNumbering::Section;
    return chapter.match(start).hasMatch() ? TitleNumbering::Chapter : TitleNumbering::None;
}

// A manual page as man renders it, in any language: its first line names the page and its
// section at both ends ("GPASSWD(1)   User Commands   GPASSWD(1)").
bool manualPageHeader(const QString& start)
{
    static const QRegularExpression header(
        QStringLiteral("^\\s*(\\S{1,60}\\(\\d\\w{0,8}\\))[ \\t].*[ \\t]\\1[ \\t]*(?:\\n|$)"));
    return header.match(start).hasMatch();
}

// A manual page rendered without its header line (as mdoc's are), by its first sections' headings
// in any language, each alone at a line's start and in capitals: its name, then its description
// ("BEZEICHNUNG" … "BESCHREIBUNG", "NIMI" … "KUVAUS").
bool manualPageSections(const QString& firstPage)
{
    static const QSet<QString> names = ruleWordSet(QStringLiteral("manual-page-sections.names"));
    static const QSet<QString> descriptions
        = ruleWordSet(QStringLiteral("manual-page-sections.descriptions"));
    constexpr int maxSectionHeading = 30;
    bool named = false;
    for (const QStringRef& line : firstPage.splitRef(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.size() > maxSectionHeading || line.at(0).isSpace())
            continue;
        const QString written = line.trimmed().toString();
        if (written != written.toUpper())
            continue;
        const QString heading = written.toLower();
        if (named && descriptions.contains(heading))
            return true;
        named = named || names.contains(heading);
    }
    return false;
}

// An interpreter's session on the first page (">>> service.recipes[4]"), in its prompts: the
// examples of a program's documentation, whatever they are about.
bool showsASession(const QString& firstPage)
{
    static const QRegularExpression prompt(QStringLiteral("(?:^|\\n)[ \\t]*>>> \\S"));
    return firstPage.count(prompt) >= 2;
}

constexpr int minReleaseHeadings = 3;
constexpr int releaseHistoryOpening = 400;
constexpr int maxReleaseHeading = 100;

// A heading that names a release ("* Noteworthy changes in release 3.8 (2021-08-01) [stable]",
// "Version 2.7.6", "xz-utils (5.4.1-1) unstable; urgency=medium", "What's new in at-spi2-core 2.46.0:"); not
// a numbered section ("1.2 Installation", "Lektion 1.2: …"), which starts with its number or names no
// release.
bool namesARelease(const QStringRef& line)
{
    static const QRegularExpression heading(QStringLiteral("^(?:[*#=]{1,3}[ \\t]+)?\\p{L}.*\\b\\d+\\.\\d+"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression release(
        QStringLiteral(
            "\\b(?:release|version|changes|news|what's new|new in|urgency=\\w+|stable|unstable)\\b|"
            "\\d{4}-\\d{2}-\\d{2}"),
        QRegularExpression::CaseInsensitiveOption);
    // A change log's entry by its date and author ("2023-01-14  Nick Clifton  <nickc@redhat.com>") or a
    // Debian upload's heading, whatever its version ("qtchooser (66-2) unstable; urgency=medium").
    static const QRegularExpression change(
        QStringLiteral("^(?:\\d{4}-\\d{2}-\\d{2}[ \\t].{0,60}<[^<>\\s@]+@[^<>\\s]+>[ \\t]*$|"
                       "[a-z0-9][a-z0-9.+\\-]* \\([^()\\s]+\\) [^;]+; urgency=\\w+)"));
    if (line.size() > maxReleaseHeading)
        return false;
    if (!line.isEmpty() && (line.at(0).isDigit() || line.contains(QLatin1String("urgency=")))
        && change.match(line.toString()).hasMatch())
        return true;
    // Most lines hold no version number: they are settled without a pattern.
    bool numbered = false;
    for (int i = 1; i + 1 < line.size() && !numbered; ++i)
        numbered = line.at(i) == QLatin1Char('.') && line.at(i - 1).isDigit() && line.at(i + 1).isDigit();
    if (!numbered)
        return false;
    const QString text = line.toString();
    return heading.match(text).hasMatch() && release.match(text).hasMatch();
}

// A project's NEWS or change log: a release's heading opens it and more keep coming. It explains
// no use, so it is no manual, nor anything else the rules know.
bool isReleaseHistory(const QString& text)
{
    const QVector<QStringRef> opening = text.leftRef(releaseHistoryOpening).split(QLatin1Char('\n'));
    if (!std::any_of(opening.begin(), opening.end(), namesARelease))
        return false;
    int headings = 0;
    for (const QStringRef& line : text.splitRef(QLatin1Char('\n'))) {
        headings += namesARelease(line);
        if (headings >= minReleaseHeadings)
            return true;
    }
    return false;
}

constexpr int minLabelledSections = 5;
// A course's first lessons come within so many characters.
constexpr int labelledSectionsReach = 20000;

// The build of a course or a tutorial, in any language: many headings under one label and a
// section number ("Lektion 1.2: VIM BEENDEN", "Урок 2.1: …", "1.3. lecke: …").
bool dividedIntoLabelledSections(const QString& text)
{
    // Starts with the line break so that the engine looks for it, not tries every position.
    static const QRegularExpression heading(
        QStringLiteral(
            "\\n[ \\t]*(?:(\\p{L}{2,12})[ \\t]+\\d{1,2}\\.\\d{1,2}\\.?|\\d{1,2}\\.\\d{1,2}\\.?[ \\t]+"
            "(\\p{L}{2,12}))[ \\t]*:[ \\t]*\\p{L}"),
        QRegularExpression::UseUnicodePropertiesOption);
    // A course starts with its first lesson; most texts have none and are settled at once.
    const QString start = text.left(labelledSectionsReach);
    if (!start.contains(QLatin1String("1.1")))
        return false;
    QHash<QString, int> labels;
    for (auto it = heading.globalMatch(start); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString label = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
        if (++labels[label.toLower()] >= minLabelledSections)
            return true;
    }
    return false;
}

constexpr int minCreditedPeople = 12;
constexpr double creditedShare = 0.5;

// A project's list of its authors or of those it thanks (AUTHORS, THANKS): most lines of the first
// page name one person, firm or handle ("Joe Hansen <joe@example.org>", "  - Mark Adler",
// "@carblue"), and the page says whom it credits or gives most of them with their addresses.
bool creditsItsPeople(const QString& firstPage)
{
    // One pass over the page: the lines are many, a match each would cost more than the rest.
    static const QRegularExpression entry(
        QStringLiteral("^[ \\t]*(?:[-*•][ \\t]+)?(?:@[\\w.\\-]+|\\p{Lu}[\\p{L}.'’\\-]*(?:[ "
                       "\\t]\\p{Lu}[\\p{L}.'’\\-]*){0,4})"
                       "(?:[ \\t]*$|[ \\t]+[<(]"
                       // The address that most entries of an AUTHORS list carry.
                       "(@?[\\w.+\\-]+@[\\w.\\-]+>[ \\t]*$|@[\\w.\\-]+\\)[ \\t]*$)?)"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption);
    static const QRegularExpression credits(
        QStringLiteral("\\b(?:thanks|thank|authors|contributors|contributed|credits|acknowledgements|"
                       "translations|translators|maintainers|written by|danke|dank|remerciements|merci|"
                       "grazie|ringraziamenti|gracias|agradecimientos|obrigado|agradecimentos|tack|kiitos|"
                       "dziękujemy|podziękowania|děkujeme|poděkování)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    int entries = 0;
    int addressed = 0;
    for (auto it = entry.globalMatch(firstPage); it.hasNext();) {
        ++entries;
        addressed += it.next().capturedLength(1) > 0;
    }
    if (entries < minCreditedPeople)
        return false;
    int lines = 0;
    for (const QStringRef& line : firstPage.splitRef(QLatin1Char('\n')))
        lines += !line.trimmed().isEmpty();
    return entries >= creditedShare * lines
        && (addressed >= creditedShare * entries || credits.match(firstPage).hasMatch());
}

constexpr int minTitledCredits = 8;
// A short file names its author first and its credits' title a few lines below.
constexpr int creditsTitleReach = 300;

// A list titled as a project's credits ("Thanks to:", "Authors of MPFR (in chronological order)")
// whose lines start with the people it credits, each with what they did beside, after or below the
// name ("Guillaume Hanrot        Main author", "   David Huseby for enhancements to …", "Dov Grobgeld
// <dov@example.org>" / "  * Initial author"). The title opens the text or stands on a short line
// of its own near its start.
bool titledCredits(const QString& firstPage)
{
    static const QRegularExpression title(
        QStringLiteral("^\\s*(?:thanks|authors|contributors|credits|acknowledg\\w*|maintainers|translators|"
                       "danksagungen|autoren|mitwirkende|remerciements|auteurs|contributeurs|autori|"
                       "ringraziamenti|autores|agradecimientos|colaboradores)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression titleLine(
        QStringLiteral("\\n[ \\t]*(?:thanks to|authors|contributors|credits|acknowledg\\w*|maintainers|"
                       "translators)\\b[^\\n]{0,40}:?[ \\t]*\\n"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression entry(
        QStringLiteral("^[ \\t]*(?:[-*•][ \\t]+)?\\p{Lu}[\\p{L}.'’\\-]*(?:[ \\t]\\p{Lu}[\\p{L}.'’\\-]*){1,3}"
                       "(?:[ \\t]*$|[ \\t]*[<(]|[ \\t]{2,}|\\t|[ \\t]+for[ \\t])"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption);
    if (!title.match(firstPage).hasMatch() && !titleLine.match(firstPage.left(creditsTitleReach)).hasMatch())
        return false;
    int entries = 0;
    for (auto it = entry.globalMatch(firstPage); it.hasNext() && entries < minTitledCredits; it.next())
        ++entries;
    return entries >= minTitledCredits;
}

constexpr int minAuthorsFields = 3;
constexpr int authorsHeaderLines = 12;

// A project's AUTHORS file in the GNU form: fields that name the program, its home and its
// maintainer open it ("Program: GnuPG" / "Homepage: …" / "Maintainer: …"), and it lists its
// authors and copyright holders below, quoting the licence's terms as it goes: a list of people, no
// licence.
bool isAuthorsFile(const QString& lower)
{
    static const QRegularExpression field(
        QStringLiteral("^(?:program|library|package|homepage|download|repository|bug reports|maintainers?|"
                       "license|licence)(?: \\([^)\\n]{1,30}\\))?:[ \\t]+\\S"));
    // Most texts open otherwise: they are settled at once.
    if (!lower.startsWith(QLatin1String("program:")) && !lower.startsWith(QLatin1String("library:"))
        && !lower.startsWith(QLatin1String("package:")))
        return false;
    int fields = 0;
    const QVector<QStringRef> lines = lower.leftRef(firstPageChars).split(QLatin1Char('\n'));
    for (const QStringRef& line : lines.mid(0, authorsHeaderLines))
        fields += field.match(line).hasMatch();
    static const QRegularExpression authors(QStringLiteral("(?:^|\\n)[^\\n]{0,40}\\bauthors\\b"));
    return fields >= minAuthorsFields && lower.left(firstPageChars).contains(authors);
}

constexpr int minPeopleInProse = 15;
constexpr double peopleInProseShare = 0.2;
constexpr int minThanksInProse = 2;

// A project's thanks written as sentences ("Thanks for help with beta test to Bill Davidsen, Tom
// Dickey, …", "Carl Mascott ported mawk to V7"): many people's names, a fifth of its words or more,
// and words of thanks or of the work each did. A history or a dedication names fewer people among
// more words.
bool creditsInProse(const WordIndex& index, const QString& firstPage)
{
    static const QStringList thanks = ruleWords(QStringLiteral("credits-in-prose.thanks"));
    static const QRegularExpression person(
        QStringLiteral(
            "\\b\\p{Lu}\\p{Ll}[\\p{L}'’\\-]*(?:[ \\t\\n]+\\p{Lu}\\.)?(?:[ \\t\\n]+(?:van der|van|von|de|"
            "da|di|le))?[ \\t\\n]+\\p{Lu}\\p{Ll}[\\p{L}'’\\-]*\\b"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression word(
        QStringLiteral("\\p{L}+"), QRegularExpression::UseUnicodePropertiesOption);
    // The lower-case text's index: its words of thanks on the first page, first.
    int thanked = 0;
    for (const QString& phrase : thanks) {
        index.forEach(phrase, [&](int from, int) {
            thanked += from < firstPage.size();
            return thanked < minThanksInProse && from < firstPage.size();
        });
    }
    if (thanked < minThanksInProse)
        return false;
    QSet<QString> people;
    int nameWords = 0;
    for (auto it = person.globalMatch(firstPage); it.hasNext();) {
        const QString name = it.next().captured().simplified();
        people.insert(name);
        nameWords += int(name.count(QLatin1Char(' '))) + 1;
    }
    if (people.size() < minPeopleInProse)
        return false;
    int words = 0;
    for (auto it = word.globalMatch(firstPage); it.hasNext(); it.next())
        ++words;
    return nameWords >= peopleInProseShare * words;
}

// A letter's opening that the list of salutations does not know ("Bester Feind,", "Drahý
// Petře,", "Γιώργο μου, καλησπέρα!"): a short line ending in a comma on the first page, after a date
// as letters carry it; the name may come before the greeting.
bool letterLayout(const QString& firstPage)
{
    static const QRegularExpression date(
        QStringLiteral(
            "\\b(?:\\d{1,2}\\.\\s?\\d{1,2}\\.\\s?\\d{2,4}|\\d{4}-\\d{2}-\\d{2}|\\d{1,2}/\\d{1,2}/\\d{2,4}|"
            "\\d{1,2}\\.?\\s+(?:de\\s+)?\\p{L}{3,12}\\.?,?\\s+(?:de\\s+)?\\d{4}|\\p{L}{3,12}\\s+\\d{1,2},\\s+"
            "\\d{4}|"
            // Year first: "2024. február 12.", "2024 m. vasario 12 d.", "2025. gada 12. februārī".
            "\\d{4}\\.\\s+\\p{L}{3,12}\\s+\\d{1,2}\\.|\\d{4}\\s+m\\.\\s+\\p{L}{3,12}\\s+\\d{1,2}\\s+d\\.|"
            "\\d{4}\\.\\s+gada\\s+\\d{1,2}\\.\\s+\\p{L}{3,12})"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression opening(
        QStringLiteral(
            "(?:^|\\n)[ \\t]*\\p{Lu}[\\p{L}.'’\\-]*(?:,?[ \\t]+[\\p{L}.'’\\-]+){0,3}[,!][ \\t]*\\n"),
        QRegularExpression::UseUnicodePropertiesOption);
    const auto dated = date.match(firstPage);
    return dated.hasMatch() && opening.match(firstPage, dated.capturedEnd()).hasMatch();
}

// The end of a letter by its build: after a blank line, a short line of greeting ("Mange hilsner",
// "Ölel:", "Apkabinu,") and a signature of one to three capitalised words alone on the last line.
bool endsSignedOff(const QString& end)
{
    QStringList lines = end.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.size() < 3 || !lines.at(lines.size() - 3).trimmed().isEmpty())
        return false;
    static const QRegularExpression signature(
        QStringLiteral("^\\p{Lu}[\\p{L}.'’\\-]*(?: \\p{Lu}[\\p{L}.'’\\-]*){0,2}$"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression greeting(
        QStringLiteral("^\\p{Lu}[\\p{L}'’\\-]*(?: [\\p{L}'’\\-]+){0,4}[,:!.]?$"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QString name = lines.last().trimmed();
    const QString words = lines.at(lines.size() - 2).trimmed();
    return name.size() <= maxSignatureChars && words.size() <= maxClosingLine
        && signature.match(name).hasMatch() && greeting.match(words).hasMatch();
}

// A licence as a whole, not a text that carries one.
bool isLicenceText(const QString& lower, const QVector<QPair<int, int>>& licence)
{
    qint64 covered = 0;
    for (const auto& range : licence)
        covered += range.second - range.first;
    // The coverage first: it is known, while isLicence reads the whole text again.
    return covered >= licenceShare * lower.size() && isLicence(lower);
}

// A lower-case text's licence ranges and whether it is a licence as a whole. The type's rules and
// the tags' ask it of the same text in turn, and it reads the whole text twice: the last answer
// is kept for the next question.
struct LicenceCheck
{
    QString lower;
    QVector<QPair<int, int>> ranges;
    bool isLicence = false;
};
const LicenceCheck& checkedForLicence(const QString& lower)
{
    thread_local std::optional<LicenceCheck> last;
    if (!last || last->lower != lower) {
        QVector<QPair<int, int>> ranges = licenceRanges(lower);
        const bool licence = isLicenceText(lower, ranges);
        last = LicenceCheck { lower, std::move(ranges), licence };
    }
    return *last;
}

constexpr int minCopyrightFields = 3;

// A package's copyright file, in Debian's fields ("Files: *", "Copyright: 1995-2013 Jean-loup
// Gailly", "License: Zlib") or in the older free form ("Upstream Author: …"): who holds what under
// which licence, however much else (excluded files, comments) it lists between the licences.
bool isCopyrightFile(const QString& firstPage)
{
    static const QRegularExpression field(
        QStringLiteral("(?:^|\\n)(files|copyright|licen[cs]e|upstream[- ]name|upstream[- ]contact|"
                       "upstream[- ]authors?|upstream[- ]author\\(s\\)|format|source)[ \\t]*:"));
    QSet<QString> fields;
    for (auto it = field.globalMatch(firstPage); it.hasNext();) {
        const QString name = it.next().captured(1);
        fields.insert(name.startsWith(QLatin1String("licen")) ? QStringLiteral("license") : name);
    }
    return fields.contains(QStringLiteral("copyright")) && fields.contains(QStringLiteral("license"))
        && fields.size() >= minCopyrightFields;
}

// A news report's dateline: its first paragraph after the headline opens with the town it comes
// from, a sentence after it ("Leeds. Passengers will pay…", "BERLIN (dpa) – Die…", "Madrid, 3 de
// marzo – …"); not a letter's place and date ("Köln, 3. März 2025") nor an address's quarter
// ("Berlin - Mitte"). Its headline speaks of things ("Ticket prices rise again", "Rechnung für
// Stadionumbau höher"); it is no document of their type.
bool opensWithDateline(const QString& text, int titleEnd)
{
    static const QRegularExpression dateline(
        QStringLiteral("^\\s*(\\p{Lu}[\\p{L}\\-]+(?: \\p{Lu}[\\p{L}\\-]+){0,2})(?: \\([^)\\n]{1,20}\\))?"
                       "(?:\\.|(?:, [^.–—\\n]{1,30})?\\s[–—-])[ \\t]+\\p{Lu}[^\\n]{20}"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = dateline.match(text.midRef(titleEnd, maxTitleChars));
    return match.hasMatch() && !Gazetteer::installed().placeNamed(match.captured(1)).isEmpty();
}

constexpr int minTableRows = 3;
constexpr int tableSample = 50;
constexpr double tableShare = 0.8;

// A table of values (CSV, tab-separated): most of its first lines hold as many separators as its
// header. Its header names its columns ("Invoice,Date,Customer"), not what it is; it is no document
// of a type.
bool isTable(const QString& text)
{
    const QVector<QStringRef> lines = text.leftRef(firstPageChars).split(QLatin1Char('\n'));
    for (const QChar separator : { QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t') }) {
        int header = -1;
        int rows = 0;
        int matching = 0;
        for (const QStringRef& line : lines.mid(0, tableSample)) {
            if (line.trimmed().isEmpty())
                continue;
            const int count = int(line.count(separator));
            if (header < 0)
                header = count;
            ++rows;
            matching += count == header;
        }
        if (header >= 2 && rows >= minTableRows && matching >= tableShare * rows)
            return true;
    }
    return false;
}

constexpr int maxTitleLines = 3;

// Where the title block ends: the short lines before the first blank one, at most a few ("TSV
// Grünwiese e.V." / "Vereinsnachrichten Nr. 4/2025"), as a title with its kicker or subtitle stands.
int titleBlockEnd(const QString& text)
{
    int start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    int end = start;
    for (int line = 0; line < maxTitleLines && end < text.size(); ++line) {
        int lineEnd = nextLineBreak(text, end);
        if (lineEnd < 0)
            lineEnd = int(text.size());
        const QStringRef content = text.midRef(end, lineEnd - end).trimmed();
        if (content.isEmpty() || content.size() > maxTitleChars)
            break;
        end = lineEnd;
        if (end < text.size())
            ++end;
    }
    return qMax(end, start);
}

// The words by which a title names an issue of a newsletter, a club's bulletin, a press release, a
// program's release notes or a meeting's minutes ("Vereinsnachrichten Nr. 4/2025", "Boletín de
// primavera", "Tessellate 4.2 release notes", "Minutes of the committee meeting"), in lower case:
// news and records of no type, whatever letter's greeting, report or thanks they hold.
const QStringList& newsTitles()
{
    static const QStringList phrases = ruleWords(QStringLiteral("news-titles.phrases"));
    return phrases;
}

// Whether the title block or the subtitle names the text as news of a club, a firm or a program,
// or as minutes.
bool titledAsNews(const WordIndex& words, int titleEnd, const Zones& zones)
{
    return std::any_of(newsTitles().begin(), newsTitles().end(), [&](const QString& phrase) {
        bool found = false;
        // They come in the text's order: the first beyond the subtitle ends the search.
        words.forEach(phrase, [&](int from, int) {
            found = from < titleEnd || (from >= zones.subtitleStart && from < zones.subtitleEnd);
            return !found && from < zones.subtitleEnd;
        });
        return found;
    });
}

// Whether a text's title names it as news, a program's release notes or minutes, looked up in its
// title and subtitle only: a short one that ends in its licence ("## Licence" / "free software
// under the Apache License 2.0") is no licence.
bool titledAsNewsAtStart(const QString& lower, const QString& cased)
{
    const Zones zones = zonesOf(lower, cased);
    const int titleEnd = titleBlockEnd(lower);
    const WordIndex words(lower.left(qMax(titleEnd, zones.subtitleEnd)));
    return titledAsNews(words, titleEnd, zones);
}

// Whether the first page places an order as a request to supply, deliver or print goods ("bitte
// liefern Sie uns", "veuillez nous livrer", "молимо вас да нам … одштампате"), as orders written as
// letters do without naming themselves. The verbs are those of goods: asking for documents
// ("send us", "dostavite", "prosimy o dostarczenie") places no order.
bool requestsGoods(const WordIndex& words, const QString& lower, int firstPageEnd)
{
    // The words a request opens with: the pattern is tried only where one stands.
    static const QStringList openings = ruleWords(QStringLiteral("requests-goods.openings"));
    static const QRegularExpression request(
        QStringLiteral(
            "(?:(?:please|kindly)[ \\t\\n]+(?:supply[ \\t\\n]+us|deliver|dispatch|ship[ \\t\\n]+us)\\b|"
            "bitte[ \\t\\n]+liefern[ \\t\\n]+sie|liefern[ \\t\\n]+sie[ \\t\\n]+uns[ \\t\\n]+bitte|"
            "bitten[ \\t\\n]+(?:wir[ \\t\\n]+)?(?:sie[ \\t\\n]+)?um[ \\t\\n]+(?:die[ \\t\\n]+)?lieferung|"
            "(?:veuillez|merci[ \\t\\n]+de)[ \\t\\n]+nous[ \\t\\n]+(?:livrer|expédier|fournir|imprimer)|"
            "preghiamo[ \\t\\n]+di[ \\t\\n]+(?:fornirci|consegnarci|spedirci|stamparci)|"
            "vogliate[ \\t\\n]+(?:fornirci|consegnarci|spedirci)|"
            "(?:rogamos|pedimos)[ \\t\\n]+(?:que[ \\t\\n]+)?nos[ \\t\\n]+(?:suministren|sirvan|impriman)|"
            "solicitamos[ \\t\\n]+o[ \\t\\n]+fornecimento|gelieve[ \\t\\n]+ons[ \\t\\n]+te[ \\t\\n]+leveren|"
            "prosimy[ \\t\\n]+o[ \\t\\n]+(?:dostawę|wydrukowanie)|(?:prosíme|žádáme)[ \\t\\n]+o[ \\t\\n]+"
            "(?:dodání|dodávku)|vă[ \\t\\n]+rugăm[ \\t\\n]+să[ \\t\\n]+ne[ "
            "\\t\\n]+(?:livrați|furnizați|tipăriți)|"
            "vänligen[ \\t\\n]+leverera|pyydämme[ \\t\\n]+toimittamaan|toimittakaa[ \\t\\n]+meille|"
            // Serbian and Croatian put the time or the place between the request and its verb.
            "(?:молимо|molimo)(?:[ \\t\\n]+(?:вас|vas))?[ \\t\\n]+(?:да|da)[ \\t\\n]+(?:нам|nam)[^.!?]{0,60}?"
            "(?:испоручите|одштампате|израдите|isporučite|odštampate|otisnete|tiskate|izradite)|"
            "(?:молимо|molimo)(?:[ \\t\\n]+(?:вас|vas))?[ \\t\\n]+(?:за[ \\t\\n]+испоруку|za[ "
            "\\t\\n]+isporuku)|"
            "(?:просим|прошу)(?:[ \\t\\n]+вас)?[ \\t\\n]+(?:отгрузить|изготовить|напечатать|поставить[ "
            "\\t\\n]+нам|"
            "осуществить[ \\t\\n]+поставку)|просимо(?:[ \\t\\n]+вас)?[ \\t\\n]+(?:відвантажити|виготовити|"
            "надрукувати|поставити[ \\t\\n]+нам|здійснити[ \\t\\n]+поставку)|"
            "παρακαλούμε[ \\t\\n]+(?:να[ \\t\\n]+)?(?:μας[ \\t\\n]+)?(?:προμηθεύσετε|παραδώσετε|τυπώσετε))"),
        QRegularExpression::UseUnicodePropertiesOption);
    return std::any_of(openings.begin(), openings.end(), [&](const QString& opening) {
        bool found = false;
        words.forEach(opening, [&](int from, int) {
            found = from < firstPageEnd
                && request
                       .match(lower, from, QRegularExpression::NormalMatch,
                           QRegularExpression::AnchoredMatchOption)
                       .hasMatch();
            return !found && from < firstPageEnd;
        });
        return found;
    });
}

// Whether the first page tells the buyer that the goods of its order, named by its number, were
// sent ("Ihre Bestellung 30418877 ist unterwegs", "Your order #4471 has shipped"): a seller's
// confirmation, however many of a bill's words it repeats.
bool confirmsShipping(const QString& lower, int firstPageEnd)
{
    static const QRegularExpression shipped(
        QStringLiteral(
            "(?:your order|ihre bestellung|votre commande|su pedido|tu pedido|il suo ordine|il tuo ordine|"
            "a sua encomenda|uw bestelling|je bestelling|din beställning|vaše objednávka|twoje zamówienie|"
            "pańskie zamówienie|ваш заказ)"
            // Its number, maybe labelled.
            "[ \\t]+(?:(?:no\\.|nr\\.|n°|n\\.º|№|#)[ \\t]*)?#?[\\w/-]*\\d[\\w/-]*[ \\t]+"
            "(?:has been shipped|has shipped|is on its way|has been dispatched|wurde versandt|ist unterwegs|"
            "a été expédiée|est en route|ha sido enviado|è stato spedito|foi enviada|is verzonden|"
            "har skickats|byla odeslána|zostało wysłane|отправлен)"),
        QRegularExpression::UseUnicodePropertiesOption);
    return shipped.match(lower.leftRef(firstPageEnd)).hasMatch();
}

// Whether the text's first line opens with the name of a program's record of its changes ("#
// Changelog", "Changelog for six", "Changes in version 1.19:", "=== Changes in man-pages-6.03 ==="): no
// document of a type. Only its
// start counts: a README's first line may link to its change log ("Docs | Changelog | Issues").
bool titledAsChangeLog(const QString& lower)
{
    static const QRegularExpression title(
        QStringLiteral(
            "^[\\s#*=\\[]*(?:changelog|change log|changes in version|change history|release history|"
            "version history)(?![\\w.])|^[\\s#*=\\[]*changes in [^\\n]{0,40}\\d\\.\\d"),
        QRegularExpression::UseUnicodePropertiesOption);
    return title.match(lower.left(maxTitleChars)).hasMatch();
}

// The types that are laid out in short lines (a till's slip, a ticket, a recipe's ingredients) and
// whose words stories and blogs use in passing ("we paid cash and kept the receipt", "we bought the
// tickets a week before", "her recipe needs few ingredients").
bool isFormOfShortLines(const char* type)
{
    return qstrcmp(type, "receipt") == 0 || qstrcmp(type, "ticket") == 0
        || qstrcmp(type, "cookingrecipe") == 0;
}

// Whether the keyword stands on the first page on a line shorter than running text's, as a form's
// fields and amounts do. Scripts written without spaces say as much in half the characters.
bool onShortLine(const WordIndex& words, const QString& keyword, const QString& text, int firstPageEnd)
{
    bool found = false;
    words.forEach(keyword, [&](int from, int end) {
        if (from >= firstPageEnd)
            return false;
        const int lineStart = int(lastLineBreak(text, from)) + 1;
        int lineEnd = int(nextLineBreak(text, end));
        if (lineEnd < 0)
            lineEnd = int(text.size());
        int length = 0;
        for (int i = lineStart; i < lineEnd && length < minParagraphLine; ++i)
            length += writtenWithoutSpaces(text.at(i)) ? 2 : 1;
        found = length < minParagraphLine;
        return !found;
    });
    return found;
}

// Where a text asks for a document of the rule's type rather than being one: the strength of its
// strongest such phrase.
int asksFor(const WordIndex& words, const TypeRule& rule, const Zones& zones,
    const QVector<QPair<int, int>>& licence, const QString& lower, const QString& cased)
{
    int strongest = 0;
    for (const QString& phrase : rule.askedFor)
        strongest = qMax(strongest, signalStrength(words, phrase, zones, licence, lower, &cased));
    return strongest;
}

} // namespace

QHash<QString, int> typeScores(const QString& input)
{
    const QString text = withoutSoftHyphens(input);
    const QString cased = text.left(200000);
    const QString lower = lowerCase(cased);
    // A manual page is one whatever it is about ("comandă" is a command, not an order), also a
    // short one whose licence section is most of its text.
    if (manualPageHeader(text.left(maxTitleChars * 2)))
        return { { QStringLiteral("manual"), 1 } };
    if (isAuthorsFile(lower))
        return { { QStringLiteral("manual"), 1 } };
    const LicenceCheck& checked = checkedForLicence(lower);
    const QVector<QPair<int, int>> licence = checked.ranges;
    if (checked.isLicence && titledAsNewsAtStart(lower, cased))
        return {};
    if (checked.isLicence || isCopyrightFile(lower.left(firstPageChars)))
        return { { QStringLiteral("legaltext"), 1 } };
    if (isReleaseHistory(cased) || titledAsChangeLog(lower))
        return {};

    const Zones zones = zonesOf(lower, cased);
    const WordIndex words(lower);
    if (titledAsNews(words, titleBlockEnd(lower), zones) || isTable(text)
        || opensWithDateline(text, zones.titleEnd))
        return {};
    // A single signal is a word in passing, unless it stands in the title or a heading.
    const int minimumSignals = 2;
    QHash<QString, int> scores;
    // The types whose title, heading or own words say the text is one.
    QSet<QString> named;
    // Signals of a document's build rather than its words, one per type at most.
    QHash<QString, int> structure;
    const TitleNumbering numbering = titleNumbering(text.left(maxTitleChars * 2));
    if (numbering == TitleNumbering::Section || creditsItsPeople(text.left(firstPageChars))
        || dividedIntoLabelledSections(cased) || showsASession(text.left(firstPageChars))
        || manualPageSections(text.left(firstPageChars)) || titledCredits(text.left(firstPageChars))
        || creditsInProse(words, text.left(firstPageChars)))
        structure.insert(QStringLiteral("manual"), titleStrength);
    else if (numbering == TitleNumbering::Chapter || sectionedLikeAManual(text.left(firstPageChars)))
        structure.insert(QStringLiteral("manual"), firstPageStrength);
    // An order written as a request to supply goods does what the type does, as its title would say.
    const bool placesOrder = requestsGoods(words, lower, zones.firstPageEnd);
    const bool shipsOrder = confirmsShipping(lower, zones.firstPageEnd);
    if (shipsOrder)
        structure.insert(QStringLiteral("confirmation"), titleStrength);
    if (placesOrder)
        structure.insert(QStringLiteral("order"), titleStrength);
    for (const TypeRule& rule : typeRules()) {
        int strength = structure.value(QString::fromLatin1(rule.type));
        // A title that shows the type is as good as two signals.
        int distinct = strength == titleStrength ? 2 : strength > 0;
        // The text must say what it is where it shows it, in its title or on its first page, in
        // words or by its title's build; or keep saying it in several words all through.
        bool anchored = strength == titleStrength;
        int bodyKeywords = 0;
        int bestFound = 0;
        const bool isLetter = qstrcmp(rule.type, "letter") == 0;
        bool titled = (placesOrder && qstrcmp(rule.type, "order") == 0)
            || (shipsOrder && qstrcmp(rule.type, "confirmation") == 0);
        // A form's words count where they stand as a form writes them: in its title or on a short line.
        const bool form = isFormOfShortLines(rule.type);
        bool laidOut = false;
        for (const QString& keyword : rule.keywords) {
            // A letter's formulas stand on lines of their own; they are no headings.
            int found = signalStrength(
                words, keyword, zones, licence, lower, isLetter || rule.titleOnly ? nullptr : &cased);
            if (rule.titleOnly && found < titleStrength)
                continue;
            // Doing what the type does on the first page says what the text is, as its title would.
            if (found >= firstPageStrength && rule.decisive.contains(keyword))
                found = titleStrength;
            strength += found;
            bestFound = qMax(bestFound, found);
            anchored = anchored || found >= firstPageStrength;
            laidOut = laidOut || found == titleStrength
                || (form && found > 0 && onShortLine(words, keyword, lower, zones.firstPageEnd));
            bodyKeywords += found == bodyStrength;
            // A title that names the type is as good as two signals.
            distinct
                += found == titleStrength || (found > 0 && rule.decisive.contains(keyword)) ? 2 : found > 0;
            // A salutation on the first line is no title.
            titled = titled || (found == titleStrength && !isLetter);
        }
        // A title that names the type outweighs the form: an offer or a reminder written as a
        // letter is an offer or a reminder.
        anchored = anchored || bodyKeywords >= minBodyKeywords;
        // A notice that the order was sent confirms it, as the seller's thanks for it do.
        const int shipped = shipsOrder && qstrcmp(rule.type, "order") == 0 ? titleStrength : 0;
        if (bestFound > 0 && qMax(shipped, asksFor(words, rule, zones, licence, lower, cased)) >= bestFound)
            continue;
        if (titled)
            named.insert(QString::fromLatin1(rule.type));
        if (anchored && distinct >= qMax(rule.minimum, minimumSignals) && (!form || laidOut)) {
            int& score = scores[QString::fromLatin1(rule.type)];
            score = qMax(score, strength * rule.weight * (titled ? 2 : 1));
        }
    }
    const QString firstPage = text.left(firstPageChars);
    const bool opened = salutation().match(firstPage).hasMatch() || addressedInJapaneseOrChinese(firstPage)
        || letterLayout(firstPage);
    // Opening and closing formulas together are the build of a letter, in whatever language the
    // list of keywords lacks; either alone is a weaker sign.
    // Each short line alone is matched: the pattern is long, the text's end may be too. The pattern
    // can only match at a line's start; asking for that at match time would forgo its compiled form.
    const QString end = text.right(closingReach);
    const QVector<QStringRef> lines = end.splitRef(QLatin1Char('\n'));
    const bool closedByLine = std::any_of(lines.begin(), lines.end(), [](const QStringRef& line) {
        return line.size() <= maxClosingLine
            && (signedInKorean(line.trimmed()) || letterClosing().match(line.toString()).hasMatch());
    });
    const QString endLower = end.toLower();
    const bool closed = closedByLine
        || std::any_of(closingsInSentence().begin(), closingsInSentence().end(),
            [&](const QString& phrase) { return endLower.contains(phrase); });
    // A letter opened on its first page and signed off at its end in words the list lacks ("Många
    // kramar från" / "Elsa") is closed all the same.
    const bool signedOff = opened && !closed && endsSignedOff(end);
    if (opened || closed)
        scores[QStringLiteral("letter")] += (opened && (closed || signedOff) ? 2 : 1) * salutationScore;
    // A letter is the letter, whatever document it speaks of or sends along ("I have read the
    // contract", "le enviamos adjunta la factura"): another type counts only where the text names
    // itself so, in its title, a heading or its subject, or does what the type does.
    // A text that shows a program's code (a Markdown fence, an interpreter's session) is about
    // software: the documents its code makes ("invoice.total_due") it is only where it names itself so.
    // A note opened and signed as a letter is one.
    if (opened && closed)
        named.remove(QStringLiteral("note"));
    // A type the text names in its title, a heading or its subject outweighs those whose words it
    // only holds ("Objednávka výtvarných potřeb" that asks for the invoice's details and names the
    // VAT); a manual's build names it as its title would.
    const bool namesAScoredType
        = std::any_of(named.begin(), named.end(), [&](const QString& type) { return scores.contains(type); });
    if (namesAScoredType) {
        for (auto it = scores.begin(); it != scores.end();) {
            const bool kept = it.key() == QLatin1String("letter") || named.contains(it.key())
                || structure.value(it.key()) == titleStrength;
            it = kept ? std::next(it) : scores.erase(it);
        }
    }
    if ((opened && closed) || words.holdsCode()) {
        for (auto it = scores.begin(); it != scores.end();) {
            const bool kept = it.key() == QLatin1String("letter") || named.contains(it.key())
                || (words.holdsCode() && it.key() == QLatin1String("manual"));
            it = kept ? std::next(it) : scores.erase(it);
        }
    }

    return scores;
}

QString documentType(const QString& text)
{
    const QHash<QString, int> scores = typeScores(text);
    QString best = QStringLiteral("unknown");
    int bestScore = 0;
    int runnerUp = 0;
    for (auto it = scores.cbegin(); it != scores.cend(); ++it) {
        if (it.value() > bestScore) {
            runnerUp = bestScore;
            bestScore = it.value();
            best = it.key();
        } else {
            runnerUp = qMax(runnerUp, it.value());
        }
    }
    if (bestScore == 0 || bestScore < clearWinnerMargin * runnerUp)
        return QStringLiteral("unknown");
    return best;
}

namespace {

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
        QStringLiteral(
            "(?:^|\\n|(?<=[,;] )|(?<=\\())[ \\t]*(?:%1)(?:[ \\t]+[\\p{L}'’]+){0,3}[ \\t]*:[ "
            "\\t]*([^\\n,;()]+)"
            "|\\b(?:manufactured by|hergestellt von|fabriqué par|fabricado por|"
            "prodotto da|vervaardigd door|wyprodukowano przez|vyrobeno|"
            "gyártotta|distributed(?: in \\p{Lu}\\p{L}+)? by|imported(?: in(?:to)? \\p{Lu}\\p{L}+)? by|"
            "vertrieben von|importiert von|distribué par|importé par|distribuido por|importado por|"
            "distribuito da|importato da)[ \\t]+([^\\n,;.]+)")
            .arg(labels),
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

bool namesNoFirmWithoutForm(const QString& name);

// The names a text labels as the maker, the seller, the supplier or the employer, in many
// languages ("Hersteller: Weber Werkzeuge", "Manufactured by Tide Instruments", "Myyjä:
// Virtanen"): up to the line's end or a comma. Sellers count on the papers of a sale (a private
// sale's contract names a person as "Verkäufer"), employers on CVs and payslips.
QStringList labelledParties(const QString& text, const QString& type)
{
    static const QString makers = QStringLiteral(
        "hersteller|manufacturer|fabricant|fabricante|produttore|fabrikant|producent|výrobce|gyártó|"
        "valmistaja|üretici|производитель|κατασκευαστής|"
        // Who brings a product into a market ("Importer for the EU: …").
        "importer|importeur|importador|importatore|distributor|distributeur|distribuidor|distributore");
    static const QString employers = QStringLiteral(
        "arbeitgeber|employer|employeur|empleador|empregador|datore di lavoro|werkgever|pracodawca|"
        "zaměstnavatel|munkáltató|työnantaja|arbetsgivare|arbejdsgiver|arbeidsgiver|işveren|работодатель|"
        "εργοδότης");
    static const QString sellers = QStringLiteral(
        "verkäufer|seller|vendor|vendeur|vendedor|venditore|verkoper|sprzedawca|prodávající|predávajúci|"
        "eladó|myyjä|säljare|sælger|selger|satıcı|vânzător|продавец|πωλητής|lieferant|supplier|"
        "fournisseur|proveedor|fornecedor|fornitore|leverancier|dostawca|dodavatel|szállító|toimittaja|"
        "leverantör|leverandør|tedarikçi|furnizor|поставщик|προμηθευτής");
    static const QStringList saleTypes = ruleWords(QStringLiteral("labelled-parties.sale-types"));
    static const QRegularExpression makerLabels = labelPattern(makers);
    static const QRegularExpression saleLabels = labelPattern(makers + QLatin1Char('|') + sellers);
    static const QRegularExpression employmentLabels = labelPattern(makers + QLatin1Char('|') + employers);
    const QRegularExpression& label = saleTypes.contains(type)            ? saleLabels
        : type == QLatin1String("cv") || type == QLatin1String("payslip") ? employmentLabels
                                                                          : makerLabels;
    // Only the lines that may hold a label: the pattern is long.
    static const QStringList makerPhrases = ruleWords(QStringLiteral("labelled-parties.maker-phrases"));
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
            QStringLiteral("^(?:made|hergestellt|produziert|fabriqué|fabricado|fabbricato|prodotto|vyrobeno|"
                           "gemaakt|tillverkad|valmistettu)[ \\t]+(?:in|en|em|v|i)[ \\t]"),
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
            "\\t]*)){1,2})(Microsystems|"
            "Semiconductors?|Technologies|Laboratories|Industries|Pharmaceuticals|Airlines|Coaches|"
            "Sawmills|Bakery|Brewery|Yachts|Hosting|Outfitters|Haulage|Motors|Joinery|Electronics|"
            "Plant Hire|Print Works|Garden Centre|Building Society|Freight Services|Books)"
            "(?![\\p{L}\\p{N}])"),
        QRegularExpression::UseUnicodePropertiesOption);
    QStringList names;
    static const QStringList trades = ruleWords(QStringLiteral("names-by-their-trade.trades"));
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
            QStringLiteral("^[ \\t]+(?:Co-operative|Cooperative|Co-op|Coop|Association|Federation|Council|"
                           "Institute|Museum|Club|Society|Union|Fund|Provident|Pension|Retirement|Scheme|"
                           "Show|Fair|Expo|Festival|Week|Awards?|Forum|"
                           "Conference|Summit)(?![\\p{L}\\p{N}])"),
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
    // A till greets or thanks the customer above the shop's name ("Herzlich willkommen", "欢迎光临",
    // "ご来店ありがとうございます", "Obrigado pela preferência").
    static const QRegularExpression greeting(
        QStringLiteral(
            "(?<!\\p{L})(?:welcome|willkommen|bienvenu\\p{L}*|benvenut\\p{L}*|welkom|välkommen|"
            "velkommen|tervetuloa|hoş geldiniz|witamy|vítejte|üdvözöljük|bem-vind\\p{L}*|"
            "добро пожаловать|ласкаво просимо|καλώς ήρθατε|thanks?|danke|merci|gracias|grazie|"
            "obrigad[oa]|bedankt|tack|kiitos|teşekkür\\p{L}*|dziękujemy|děkujeme|köszönjük|спасибо|"
            "дякуємо|ευχαριστούμε)(?!\\p{L})|ברוכים הבאים|أهلا|مرحبا|תודה|شكرا|欢迎|歡迎|"
            "いらっしゃいませ|ご来店|ありがとう|谢谢|謝謝|어서 ?오세요|환영합니다|감사합니다|ยินดีต้อนรับ"),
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
        QStringLiteral(
            "\\b(?:copy|copie|copia|kopia|duplicate|duplikat|duplicata|duplicado|original|slip|check|summary|"
            "doklad|paragon|filiale|branch|succursale|sucursal|filial|kassierer|"
            "kassiererin|cashier|cajero|cajera|caissier|caissière|cassiere|operator|operatore|bedient|"
            "bedienung|served|server|serveur|camarero|servizio|take ?away|to go|zum mitnehmen|außer haus|"
            "à emporter|para llevar|da asporto)\\b|\\p{L}*(?:beleg|kopie|kvitto|kvittering)\\b"),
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
        QStringLiteral(
            "^(?:vendor|supplier|company|organi[sz]ation|manufacturer|maker|employer|firm|"
            "lieferant|hersteller|firma|unternehmen|arbeitgeber|fournisseur|entreprise|société|"
            "fabricant|employeur|proveedor|empresa|fabricante|fornecedor|fornitore|azienda|"
            "produttore|leverancier|bedrijf|fabrikant|leverantör|företag|leverandør|dostawca|"
            "producent|dodavatel|dodávateľ|výrobca|dobavitelj|dobavljač|tiekėjas|piegādātājs|tarnija|"
            "furnizor|tedarikçi|výrobce|toimittaja|yritys|valmistaja|szállító|gyártó|cég|"
            "поставщик|компания|производитель|προμηθευτής|εταιρεία|仕入先|仕入れ先|取引先|"
            "メーカー|製造元|販売元|会社名|供应商|供應商|厂商|厂家|制造商|製造商|公司名称|거래처|"
            "공급업체|공급사|제조사|업체명|회사명)(?:[ _](?:name|namn|navn|nimi)|"
            "[ _]?name)?$"),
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
    static const QRegularExpression stems(
        QStringLiteral("sponsor|sponsert|sponset|sponsrad|funded|donated|financ|finanz|paid for|portions|"
                       "gespendet|offert|patrocinad|gefinancierd|finansier|finansowan"));
    if (!stems.match(lower).hasMatch())
        return {};
    static const QRegularExpression phrase(
        QStringLiteral("\\b(?:sponsored|funded|donated|financed|paid for|portions(?: \\w+)?) by|"
                       "gesponsert von|finanziert von|gespendet von|sponsorisée? par|financée? par|"
                       "offerte? par|patrocinad[oa] por|financiad[oa] por|sponsorizzat[oa] da|"
                       "finanziat[oa] da|gesponsord door|gefinancierd door|sponsrad av|finansierad av|"
                       "sponset av|finansiert av|sponsoreret af|finansieret af|sponsorowan[ey] przez|"
                       "finansowan[ey] przez"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    // A sentence's last mark ends a part at the text's end too ("… funded by Horizon Europe.").
    static const QRegularExpression partEnd(QStringLiteral("[.;:!?()\\[\\]](?:\\s|$)|\\n\\s*\\n|[()\\[\\]]"));
    static const QRegularExpression parts(QStringLiteral(",|\\s(?:and|und|et|en|y|e|och|og|i|oraz)\\s"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QSet<QString> repeated = ruleWordSet(QStringLiteral("sponsors-named.repeated"));
    static const QSet<QString> articles = ruleWordSet(QStringLiteral("sponsors-named.articles"));
    static const QRegularExpression trade(QStringLiteral("^(?=\\p{Lu})\\p{L}*(?:autohaus|erei|erij|apotheke|"
                                                         "apotheek|sparkasse|bank|hotel|gasthof|gasthaus)$"),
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

QStringList banksNamed(const QString& text, const Scripts& scripts, const QString& language)
{
    static const QRegularExpression bank(
        QStringLiteral(
            // A name starts no word, nor after a hyphen that joins it to one ("Heide-Sparkasse").
            "(?<!(?!%1)[\\p{L}\\p{N}])(?<!\\p{L}-)(?:(?:\\p{Lu}[\\p{L}\\-]+[ \\t]+(?:&[ "
            "\\t]+(?=\\p{Lu}))?){1,3}(?:Savings "
            "Bank|Bank|Sparkasse|"
            // Savings banks in every Nordic language ("Sydfyns Sparekasse", "Hämeen Säästöpankki"), and
            // Estonia's banks, declined as the sentence needs ("Läänemere Panga kontor").
            "Sparbank|Sparebank|Sparekasse|Säästöpankki|Pank|Panga(?:s|st|le|ga)?)"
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
            "(?:Banque|Banco|Banca)[ \\t]+(?:(?:%3)[ \\t]+|dell'|d'|de[ \\t]+l['’])?%2\\p{Lu}[\\p{L}"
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
            "\\t]+)?(?!(?:Ban|Caix|Caja|Cass|Caisse|Crédit)\\p{L}*)%2\\p{Lu}\\p{Ll}[\\p{L}\\-]*(?![:\\p{L}\\-"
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
            "(?:Sparebanken|Sparebank|Sparbanken|Sparbank|Sparkasse|Banque|Banco|"
            "Banca|Bank|Pankki)[ \\t]+(?:(?:di|de|delle|dello|della|degli|dei|del|dels|do|dos|da|das|du)[ "
            "\\t]+)?%2\\p{Lu}[\\p{L}\\-]+(?:[ "
            "\\t]+(?:(?:di|de|delle|dello|della|degli|dei|del|dels|do|dos|da|das|du)[ "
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
            "(?:(?:Volks|Raiffeisen|Rabo|Genossenschafts|Spar|Sparda-|Hypo)bank|(?:Kreis|Stadt|Bezirks)"
            "sparkasse|\\p{Lu}\\p{Ll}+-Sparkasse)"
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
            "(?:Caixa|Caja|Cassa|Banc)(?:[ \\t]+%2\\p{Lu}[\\p{L}\\-]+){0,2}[ \\t]+(?:(?:de|di|del|dels|della|"
            "do|da|dos)[ \\t]+|de[ \\t]+l['’])%2\\p{Lu}[\\p{L}\\-]+(?:[ "
            "\\t]+(?:(?:de|di|del|dels|della|do|da|"
            "dos|i|e|y)[ \\t]+)?%2\\p{Lu}[\\p{L}\\-]+(?!:)){0,3}|"
            // The same in capitals, as statements and receipts print them, up to the line's or the
            // field's end ("Entidad: BANCO ARAGONÉS DE CRÉDITO", "BANQUE MUTUELLE DU VAL DE LOIRE ET DU
            // BERRY").
            "(?:BANCO|BANCA|BANQUE|CAIXA|CAJA|CASSA)(?:[ \\t]+\\p{Lu}{2,}){0,2}[ \\t]+(?:%4)[ "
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
                QStringLiteral("(?!(?:Filiale|Agenzia|Sede|Succursale|Agence|Sucursal|Oficina|Agência|Balcão|"
                               "Conto|Compte|Cuenta|Conta|IBAN|BIC|SWIFT)(?!\\p{L}))"),
                // The Romance words that join a bank's name's parts, an article with them in the plural
                // too ("Banca Popolare delle Colline", "Banco de los Andes").
                QStringLiteral("di|de|del|della|dello|delle|dei|degli|dels|do|da|dos|das|du|des|"
                               "de[ \\t]+la|de[ \\t]+los|de[ \\t]+las|de[ \\t]+les"),
                QStringLiteral("DI|DE|DEL|DELLA|DELLO|DELLE|DEI|DEGLI|DELS|DO|DA|DOS|DAS|DU|DES|"
                               "DE[ \\t]+LA|DE[ \\t]+LOS|DE[ \\t]+LAS"),
                // A cooperative bank's seat is part of its name, its town declined after "in" ("Bank
                // Kujawski Spółdzielczy w Sępólnie", "we Wrześni"), a town's adjective after it.
                QStringLiteral("[ \\t]+we?[ \\t]+\\p{Lu}[\\p{L}\\-]+(?:[ \\t]+\\p{Lu}\\p{Ll}*(?:sk|ck|dzk)"
                               "\\p{Ll}{1,3}(?![\\p{L}\\-]))?"),
                // A participle is an Arabic bank's adjective too ("بنك الساحل المتحد", united).
                arabicParticipleAdjective()),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression publicBank(
        QStringLiteral(
            "central|zentral|national|reserve|world|investment|development|federal|bundes|europ|"
            "landes|state|staats|welt|sentral|centrale|nacional|narodow|národní|mundial|mondiale|"
            "desarrollo|développement|sviluppo|interameric|krajow|"
            // Pension and social insurance funds named like savings banks ("Cassa Nazionale di
            // Previdenza", "Caja de Jubilaciones").
            "previdenza|pensione|pensiones|pensões|jubilaci|seguro social|seguridad social|"
            // Development, export and national banks in more languages ("Magyar Fejlesztési Bank",
            // "Banca Națională a României", "Banco de Desenvolvimento").
            "fejleszt|nemzeti|export-import|desenvolv|ontwikkel|utveckl|förder|entwicklung|rozwoj|rozvoj|"
            "dezvolt|națion|naţion|kalkınma|"
            // Central banks named by their country alone ("Norges Bank", "De Nederlandsche Bank").
            "norges bank|nederlandsche bank|eesti pank|eesti panga|"
            // Central banks named by their country ("Banco de España", "Banque de France").
            "de españa|de france|de portugal|de méxico|d'italia|e shqipërisë|"
            // The same in other scripts: central, world and development banks.
            "人民银行|世界银行|世界銀行|日本銀行|开发银行|開発銀行|한국은행|"
            // An Arabic development or investment bank is named by that word first ("بنك التنمية
            // الآسيوي"); one named before its trade ("بنك الأردن الأهلي للاستثمار") is a firm.
            "세계은행|개발은행|المركزي|^بنك (?:التنمية|الاستثمار)|^بنك المغرب$|Κεντρική|Ευρωπαϊκή|"
            "^Τράπεζας? Ελλάδ(?:ος|ας)$|"
            // Kinds of banks and banks of food, blood or data.
            "^(?:国有|國有|外资|外資|民营|民營|商业|商業|城市商业|城市商業|农村商业|農村商業|手机|手機|网上|"
            "網上|"
            "村镇|村鎮|股份制|地方|中资|中資)(?:银行|銀行)$|"
            "^(?:بنك|مصرف) "
            "(?:تجاري|إسلامي|محلي|أجنبي|آخر|واحد|قريب|كبير|صغير|جديد|(?:ال)?طعام|(?:ال)?دم|(?:ال)?بيانات|(?:"
            "ال)?معلومات|(?:ال)?ملابس|"
            "(?:ال)?وقت)(?: |$)"),
        QRegularExpression::CaseInsensitiveOption);
    // The pattern runs only around the words for a bank, from a word's start.
    static const QRegularExpression latinKey(QStringLiteral(
        "[Bb]ank|[Ss]parkasse|Sparekasse|Banque|Banc|[Pp]ankki|Pank|Panga|Caja|Caixa|Cassa|Crédit|BAN[CQ]"
        "|CAIXA|CAJA|CASSA"));
    static const QRegularExpression otherKey(QStringLiteral("银行|銀行|은행|بنك|مصرف"));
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
    static const QRegularExpression schooling(
        QStringLiteral("education|opleiding|ausbildung|schulbildung|studium|formation|educaci|formaci|"
                       "estudios|istruzione|formazione|educaç|formaç|utbildning|uddannelse|utdanning|"
                       "koulutus|wykształcenie|edukacja|vzdělání|vzdelanie|képzettség|tanulmány|eğitim|"
                       "образование|освіта|εκπαίδευση|σπουδές"));
    static const QRegularExpression work(
        QStringLiteral("experience|employment|career|werkervaring|loopbaan|berufserfahrung|beruflich|"
                       "werdegang|expérience|experiencia|esperienz|experiência|erfarenhet|erfaring|"
                       "työkokemus|työhistoria|doświadczenie|zkušenost|praxe|tapasztalat|deneyim|опыт|"
                       "досвід|εμπειρία"));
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

const QList<TradeWords>& tradeWords()
{
    static const QList<TradeWords> trades {
        { { "deu" },
            { "Elektro", "Gerüstbau", "Holzbau", "Metallbau", "Stahlbau", "Heizungsbau", "Innenausbau",
                "Möbelwerkstatt", "Autowerkstatt", "Autohaus", "Gasthaus", "Gasthof", "Landgasthof", "Hotel",
                "Kunstmühle", "Sägewerk", "Weingut", "Reisebüro", "Ingenieurbüro", "Architekturbüro",
                "Steuerbüro", "Malerbetrieb", "Atelier", "Studio", "Blumenhaus", "Modehaus", "Sanitätshaus",
                "Autovermietung", "Holzhandel", "Baustoffhandel", "Weinhandlung", "Buchhandlung",
                "Apotheke" },
            { "erei" } },
        { { "nld" },
            { "Vloerenhuis", "Bouwbedrijf", "Schildersbedrijf", "Installatiebedrijf", "Aannemersbedrijf",
                "Autobedrijf", "Hoveniersbedrijf", "Transportbedrijf", "Loodgietersbedrijf", "Bouwcombinatie",
                "Tuincentrum", "Uitzendbureau", "Architectenbureau", "Apotheek", "Hotel", "Restaurant",
                "Atelier", "Café", "Garage", "Scheepswerf", "Fietsenhuis" },
            { "erij", "handel" } },
        { { "spa", "cat", "glg" },
            { "Talleres", "Taller", "Ferretería", "Farmacia", "Panadería", "Pastelería", "Carpintería",
                "Carnicería", "Papelería", "Cafetería", "Floristería", "Peluquería", "Fontanería",
                "Construcciones", "Transportes", "Autocares", "Viveros", "Restaurante", "Hostal", "Hotel",
                "Bar", "Cervezas", "Bodegas", "Almacenes", "Gestoría", "Inmobiliaria",
                "Supermercados", // Catalan.
                "Autocars", "Taxis", "Fusteria", "Farmàcia", "Llibreria", "Ferreteria", "Pastisseria",
                "Carnisseria", "Forn", "Construccions", "Transports", "Celler", "Restaurant",
                // Galician.
                "Carpintaría", "Cristalería", "Ferraxaría", "Panadaría", "Tenda", "Cerámicas" },
            {} },
        { { "swe" },
            { "Hotell", "Restaurang", "Snickeri", "Bageri", "Konditori", "Tryckeri", "Åkeri", "Bilverkstad",
                "Café", "Kafé", "Värdshus", "Värdshuset", "Wärdshuset" },
            {} },
        { { "nob", "nno", "dan" },
            { "Hotell", "Hotel", "Bakeri", "Snekkeri", "Snedkeri", "Restaurant", "Bilverksted",
                "Autoværksted" },
            {} },
        { { "ita" },
            { "Pasticceria", "Panificio", "Molino", "Albergo", "Hotel", "Trattoria", "Ristorante", "Osteria",
                "Pizzeria", "Gelateria", "Farmacia", "Falegnameria", "Tipografia", "Autofficina",
                "Carrozzeria", "Macelleria", "Salumeria", "Cartoleria", "Caseificio", "Oleificio", "Cantina",
                "Trasporti", "Autotrasporti", "Studio", "Vivai", "Agriturismo", "Lavanderia" },
            {} },
        { { "fra" },
            { "Menuiserie", "Boulangerie", "Pâtisserie", "Boucherie", "Charcuterie", "Fromagerie", "Épicerie",
                "Transports", "Garage", "Pharmacie", "Librairie", "Imprimerie", "Plomberie", "Brasserie",
                "Auberge", "Hôtel", "Domaine", "Atelier", "Maçonnerie", "Ébénisterie", "Serrurerie",
                "Ambulances", "Taxis", "Autocars", "Cabinet", "Établissements", "Restaurant", "Pizzeria" },
            {} },
        { { "por" },
            { "Farmácia", "Mercearia", "Padaria", "Pastelaria", "Carpintaria", "Serralharia", "Marcenaria",
                "Oficina", "Livraria", "Papelaria", "Drogaria", "Talho", "Transportes", "Construções",
                "Restaurante", "Churrascaria", "Hotel", "Tipografia", "Ferragens", "Funilaria" },
            {} },
        { { "fin" },
            { "Ravintola", "Kahvila", "Hotelli", "Leipomo", "Apteekki", "Autokorjaamo", "Kampaamo", "Parturi",
                "Pizzeria", "Baari" },
            { "kauppa" } },
        { { "est" },
            { "Kohvik", "Restoran", "Hotell", "Apteek", "Pagariäri", "Kauplus", "Kaubamaja", "Autoremont",
                "Trükikoda" },
            { "pood" } },
        { { "gle" }, { "Siopa", "Garáiste", "Bialann", "Óstán", "Tábhairne" }, {} },
        { { "cym" }, { "Siop", "Becws", "Caffi", "Gwesty", "Tacsis", "Garej", "Bwyty" }, {} },
        { { "ces", "slk" },
            { "Autodoprava", "Restaurace", "Hospoda", "Kavárna", "Cukrárna", "Penzion", "Hotel", "Autoservis",
                "Reštaurácia", "Kaviareň", "Pekáreň" },
            {} },
        { { "pol" },
            { "Pracownia", "Kopalnia", "Piekarnia", "Stolarnia", "Drukarnia", "Hurtownia", "Apteka",
                "Warsztat", "Przedsiębiorstwo", "Przedsiębiorstwa", "Przedsiębiorstwu", "Przedsiębiorstwem",
                "Sklep", "Hotel", "Restauracja", "Cukiernia", "Kwiaciarnia", "Tartak", "Masarnia",
                // A sole trader's kind in short, production, trade and services ("PPHU „STALMET”").
                "PPHU", "PHU", "FHU", "PPH", "PUH", "FPHU", "ZPHU" },
            {} },
    };
    return trades;
}

// Words that call what follows a firm, in lower case inside a sentence ("bei der Firma Hüls
// Haustechnik", "od firmy Remmers", "l'entreprise Delattre et Fils", "uitzendbureau Flexwerk
// Gouwe", "la botiga Esports Pic Negre"), in any language.
const QSet<QString>& firmWordsInSentences()
{
    static const QSet<QString> words = ruleWordSet(QStringLiteral("firm-words-in-sentences"));
    return words;
}

int timesWrittenLoosely(const QString& text, const QStringList& words);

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
        QSet<QString> all { "Bistro", "Bistrot", "Café", "Cafe", "Kiosk", "Imbiss", "Pub", "Bar", "Kantine",
            "Restaurant", "Hotel", "Pension", "Bäckerei", "Metzgerei", "Konditorei" };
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
    static const QRegularExpression elided(QStringLiteral("^(?:d|l|dell|dall|all|nell|sull)['’](?=\\p{Lu})"),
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
        QStringLiteral(
            "^((?:[ \\t]+(?!(?:z|ze|w|we|v|ve|u|od|do|na|za|iz|s|sa|pri|při|dla|pro|po|o|przez|"
            "kod|jako|który|która|które|který|která|které|koji|koja|koje)(?![\\p{L}\\-]))[\\p{L}][\\p{L}\\-]*"
            "){1,4}),?[ \\t]+(?:")
            + legalForms() + QStringLiteral(")(?=[\\s,;)\\]]|$)"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch form = toForm.match(text.midRef(nameEnd, 120));
    if (form.hasMatch())
        return QPair<QString, int> { form.captured(0), nameEnd + int(form.capturedLength()) };
    // A lone adjective of the South Slavic, Czech or Slovak kind takes its noun and the owner's or
    // the place's capitalised words after it.
    static const QRegularExpression adjective(QStringLiteral("(?:ski|ska|sko|ské|ští|ní)$"));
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
    static const QRegularExpression headingNoun(QStringLiteral(
        "(?:zeit|zeiten|preise|produkte|angebot|angebote|leistungen|sortiment|kontakt|service|aktuelles|"
        "impressum|galerie|news)$"));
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
            QStringLiteral("(?:avdeling|avdelning|afdeling|abteilung|department|dept\\.?|osasto|"
                           "departamento|dipartimento|reparto|département|dział|oddělení|oddelenie|"
                           "kostenstelle|kostnadsställe|cost cent(?:re|er))[ \\t]*[:\\t][ \\t]*$"),
            QRegularExpression::CaseInsensitiveOption);
        if (departmentLabel.match(text.midRef(lineStart, start - lineStart)).hasMatch())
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
                    "(?:\\p{Lu}[\\p{L}\\-']*|syn|synové|synovia|fils|figli|hijos|filhos|søn|sønner|"
                    "zonen|söner|sons))?)(?=[,;]|\\.(?:[ \\t]|$)|[ \\t]+\\p{Ll})"),
                QRegularExpression::UseUnicodePropertiesOption);
            const QString sentence = text.mid(lineStart, start - lineStart).simplified();
            const QRegularExpressionMatch next = nameOnNextLine.match(text.midRef(nextLine, 80));
            // A field's label opens the next line instead, its words up to a colon ("… dopravce
            // Autodoprava Kratochvíl" / "Platební podmínky: převodem").
            static const QRegularExpression fieldLabel(
                QStringLiteral("^[ \\t]*\\p{Lu}[\\p{L}\\-']*(?:[ \\t]+\\p{Ll}[\\p{L}\\-']*){0,2}[ \\t]*:"),
                QRegularExpression::UseUnicodePropertiesOption);
            // A street's number after the words makes them an address's line ("… dallo Studio Rossi" /
            // "Corso Bettini, 54").
            static const QRegularExpression houseNumber(QStringLiteral("^,[ \\t]*\\d"));
            if (next.hasMatch() && !sentence.isEmpty()
                && !fieldLabel.match(text.midRef(nextLine, 80)).hasMatch()
                && sentence.section(QLatin1Char(' '), -1).at(0).isLower()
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
            QStringLiteral("^(?:(?:usługow|handlow|produkcyjn|budowlan|transportow|remontow|wielobranżow|"
                           "instalacyjn|spedycyjn|przemysłow|rolnicz)(?:[eayąo]|ej|ego|emu|ym|o-)){1,3}$"));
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
            QStringLiteral("^(?:Partner|Vertrags|Lieblings|Stamm)\\p{Ll}{4,}$"),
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
        static const QRegularExpression adjectiveInCase(QStringLiteral("(?:ého|ém|ých|ích|ím|ou|ej)$"));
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
        const QString lineBefore = text.mid(lineStart, start - lineStart).simplified();
        if (!form.hasMatch() && !lineBefore.isEmpty()
            && lineBefore.section(QLatin1Char(' '), -1).at(0).isLower()) {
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

} // namespace

namespace {

// How many firms the names are: a letterhead in capitals and a signature in mixed case are one,
// though Greek capitals drop the accents ("ΛΟΓΙΣΤΙΚΟ ΓΡΑΦΕΙΟ … Ο.Ε.", "Λογιστικό Γραφείο … Ο.Ε."); so
// are a Russian or Ukrainian form written out and short ("Общество с ограниченной ответственностью
// «Альфа»", "ООО «Альфа»"), and a sole trader with given names and initials ("ИП Петров С. И.").
int distinctFirms(const QStringList& names)
{
    static const QList<QPair<QRegularExpression, QString>> shortForms {
        { QRegularExpression(QStringLiteral("^Общество с ограниченной ответственностью")), "ООО" },
        { QRegularExpression(QStringLiteral("^Публичное акционерное общество")), "ПАО" },
        { QRegularExpression(QStringLiteral("^Акционерное общество")), "АО" },
        { QRegularExpression(QStringLiteral("^Товариство з обмеженою відповідальністю")), "ТОВ" },
        { QRegularExpression(QStringLiteral("^Приватне акціонерне товариство")), "ПрАТ" },
        { QRegularExpression(QStringLiteral("^Акціонерне товариство")), "АТ" },
        // A sole trader by the surname.
        { QRegularExpression(QStringLiteral("^(?:ИП|ФОП|ФЛП|Индивидуальный предприниматель|Фізична особа[ "
                                            "]*[-–‑][ ]*підприємець) (\\S+) .*$"),
              QRegularExpression::UseUnicodePropertiesOption),
            "ИП \\1" },
    };
    QSet<QString> firms;
    for (QString name : names) {
        if (name.at(0).script() == QChar::Script_Cyrillic) {
            for (const auto& [form, shortForm] : shortForms)
                name.replace(form, shortForm);
        }
        QString folded;
        for (const QChar c : name.normalized(QString::NormalizationForm_D)) {
            if (c.category() != QChar::Mark_NonSpacing)
                folded += c.toLower();
        }
        folded.replace(QChar(0x03C2), QChar(0x03C3)); // the final sigma, which capitals do not write
        firms.insert(folded);
    }
    return int(firms.size());
}

// Whether the text gives a person's mailbox after the name, as authors and contributors are named
// ("Dominique Louis <dominique@example.org>"): one whose own part, not its domain, holds a word of
// the name. A firm's is its service's ("sales@kestrel.example") or its own domain's
// ("kestrel@kestrelyachts.example").
bool namedWithMailbox(const QString& text, const QString& name)
{
    static const QRegularExpression mailbox(QStringLiteral("^[ \\t]*[<(]([^\\s<>()@]+)@([^\\s<>()@]+)[>)]"),
        QRegularExpression::UseUnicodePropertiesOption);
    constexpr int minLetters = 3;
    const QStringList words = name.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool found = false;
    forEachWholeWord(text, name, Qt::CaseSensitive, [&](int, int end) {
        const QRegularExpressionMatch match = mailbox.match(text.midRef(end, 120));
        if (match.hasMatch()) {
            const QString local = match.captured(1).toLower();
            const QString domain = match.captured(2).toLower();
            found = std::any_of(words.begin(), words.end(), [&](const QString& word) {
                return word.size() >= minLetters && local.contains(word) && !domain.contains(word);
            });
        }
        return !found;
    });
    return found;
}

// How often the text writes a name, a line break between its words too ("die Firma Haustechnik" /
// "Brunner GmbH & Co. KG").
// How often the text writes the words with blanks or line breaks between them, as the words joined by
// "\\s+" in a pattern match them: found by the first word, since the text may be long and the names
// many. -1 where a word is empty or starts with a blank, which the pattern would match otherwise.
int timesWrittenLoosely(const QString& text, const QStringList& words)
{
    auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || (c.unicode() >= 9 && c.unicode() <= 13); };
    if (words.isEmpty() || std::any_of(words.begin(), words.end(), [&](const QString& word) {
            return word.isEmpty() || isBlank(word.at(0));
        }))
        return -1;
    int times = 0;
    for (int at = indexIn(text, words.first()); at >= 0;) {
        int end = at + int(words.first().size());
        bool whole = true;
        for (int i = 1; i < words.size() && whole; ++i) {
            const int from = end;
            while (end < text.size() && isBlank(text.at(end)))
                ++end;
            whole = end > from && text.midRef(end, words.at(i).size()) == words.at(i);
            end += int(words.at(i).size());
        }
        if (whole)
            ++times;
        at = indexIn(text, words.first(), whole ? end : at + 1);
    }
    return times;
}

int timesWritten(const QString& text, const QString& name, Qt::CaseSensitivity cs)
{
    const int once = countIn(text, name, cs);
    if (once > 0 || !name.contains(QLatin1Char(' ')))
        return once;
    QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (cs == Qt::CaseSensitive) {
        const int times = timesWrittenLoosely(text, words);
        if (times >= 0)
            return times;
    }
    for (QString& word : words)
        word = QRegularExpression::escape(word);
    const QRegularExpression broken(words.join(QStringLiteral("\\s+")),
        cs == Qt::CaseSensitive ? QRegularExpression::NoPatternOption
                                : QRegularExpression::CaseInsensitiveOption);
    int times = 0;
    for (auto it = broken.globalMatch(text); it.hasNext(); it.next())
        ++times;
    return times;
}

} // namespace

// A Hebrew name without the word "company" the text writes before it ("חברת אורט מערכות", the
// company Ort Systems).
QString withoutHebrewCompanyWord(const QString& name)
{
    static const QRegularExpression company(QStringLiteral("^[ובלמהשכ]{0,2}חברת[ \\t]+(?=\\S)"));
    return QString(name).remove(company);
}

// A name in quotes inside a longer one with its form ("כלי בית וטמבור "הכרמל" בע"מ", "PHU „Termostal”
// Sp. z o.o."): the quoted part is that firm's, not another. quoted: the name in each kind of quotes.
bool quotedInside(const QString& found, const QStringList& quoted)
{
    return std::any_of(
        quoted.begin(), quoted.end(), [&](const QString& name) { return found.contains(name); });
}

// A name in each kind of quotes, made once for all the names it is looked for in.
QStringList inQuotes(const QString& name)
{
    static const QStringList pairs = ruleWords(QStringLiteral("in-quotes.pairs"));
    QStringList quoted;
    for (const QString& pair : pairs)
        quoted.append(pair.at(0) + name + pair.at(1));
    return quoted;
}

// One firm found as two names, cut at a preposition inside it: a name by its trade's or a bank's word
// before it and a name with its form after it ("Banca Monte" dei "Paschi di Siena S.p.A.", "Trattoria
// Da Nello" al "Portico S.n.c. di Bertoni & C."). Where the text writes them so, the whole is the name;
// the halves go with the names written only inside others. "And" between them joins two firms.
void joinNamesCutAtAPreposition(QList<FoundTag>& tags, const QString& text)
{
    static const QSet<QString> prepositions
        = ruleWordSet(QStringLiteral("join-names-cut-at-apreposition.prepositions"));
    QStringList withoutForm;
    QStringList names;
    for (const FoundTag& tag : tags) {
        if (tag.type != QLatin1String("company") || !tag.aggregateId.isEmpty())
            continue;
        names.append(tag.name);
        if (!hasLegalForm(tag.name))
            withoutForm.append(tag.name);
    }
    QStringList joined;
    // Looked for after the names without a form only: they are the fewer.
    for (const QString& before : withoutForm) {
        for (int at = indexIn(text, before); at >= 0; at = indexIn(text, before, at + 1)) {
            const int end = at + int(before.size());
            if ((at > 0 && text.at(at - 1).isLetterOrNumber()) || end >= text.size()
                || text.at(end) != QLatin1Char(' '))
                continue;
            const QString preposition = wordAround(text, end + 1, 1);
            const int nameStart = end + 2 + int(preposition.size());
            if (!prepositions.contains(preposition) || text.midRef(end + 1, preposition.size()) != preposition
                || nameStart >= text.size() || text.at(nameStart - 1) != QLatin1Char(' '))
                continue;
            const QStringRef rest = text.midRef(nameStart);
            for (const QString& name : names) {
                if (name != before && rest.startsWith(name)
                    && (rest.size() == name.size() || !rest.at(name.size()).isLetterOrNumber())) {
                    joined.append(before + QLatin1Char(' ') + preposition + QLatin1Char(' ') + name);
                    break;
                }
            }
        }
    }
    for (const QString& name : joined) {
        if (std::none_of(tags.begin(), tags.end(), [&](const FoundTag& tag) { return tag.name == name; }))
            tags.append({ name, QStringLiteral("company"), QString() });
    }
}

// Where the text writes a name, in any case and with a line's break for a blank in it, as [start, end)
// spans.
QVector<QPair<int, int>> spansOfName(const QString& text, const QString& name)
{
    QVector<QPair<int, int>> spans;
    QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2) {
        forEachWholeWord(text, name, Qt::CaseInsensitive, [&](int start, int end) {
            spans.append({ start, end });
            return true;
        });
        return spans;
    }
    const QString first = words.first();
    for (QString& word : words)
        word = QRegularExpression::escape(word);
    const QRegularExpression loose(
        QLatin1Char('^') + words.join(QStringLiteral("(?:[ \\t]*\\n[ \\t]*|[ \\t]+)")),
        QRegularExpression::CaseInsensitiveOption);
    // Matched on a window at each start, not on the whole text: Qt checks a subject whole each time.
    const int reach = 2 * int(name.size()) + 16;
    forEachWholeWord(text, first, Qt::CaseInsensitive, [&](int start, int) {
        const QRegularExpressionMatch match = loose.match(text.midRef(start, reach));
        const int end = start + int(match.capturedEnd());
        if (match.hasMatch() && (end >= text.size() || !isWordChar(text.at(end))))
            spans.append({ start, end });
        return true;
    });
    return spans;
}

// Two names found where the text writes one over both, the end of the one the start of the other
// ("Banco Lusitano de Investimento" by the banks' rule, "Investimento, S.A." by the legal forms'): the
// words they share make them one firm, the whole of what the text writes. A part the text also writes
// on its own stays a name.
void joinOverlappingNames(QList<FoundTag>& tags, const QString& text)
{
    QStringList names;
    QVector<QVector<QPair<int, int>>> spans;
    for (const FoundTag& tag : tags) {
        if (tag.type == QLatin1String("company") && tag.aggregateId.isEmpty()) {
            names.append(tag.name);
            spans.append(spansOfName(text, tag.name));
        }
    }
    struct Span
    {
        int start;
        int end;
        int name;
        int at; // which of the name's spans
    };
    QVector<Span> all;
    QVector<QVector<bool>> joined(spans.size());
    for (int index = 0; index < spans.size(); ++index) {
        joined[index].fill(false, spans.at(index).size());
        for (int at = 0; at < spans.at(index).size(); ++at)
            all.append({ spans.at(index).at(at).first, spans.at(index).at(at).second, index, at });
    }
    std::sort(all.begin(), all.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    QStringList wholes;
    for (int first = 0; first < all.size(); ++first) {
        const Span& span = all.at(first);
        for (int second = first + 1; second < all.size() && all.at(second).start < span.end; ++second) {
            const Span& other = all.at(second);
            if (other.start == span.start || other.end <= span.end)
                continue;
            const QString whole = text.mid(span.start, other.end - span.start).simplified();
            if (namesNoFirm(whole))
                continue;
            if (!wholes.contains(whole))
                wholes.append(whole);
            joined[span.name][span.at] = true;
            joined[other.name][other.at] = true;
        }
    }
    if (wholes.isEmpty())
        return;
    // A part stays where the text writes it outside every whole too.
    QSet<QString> parts;
    for (int index = 0; index < names.size(); ++index) {
        if (!joined.at(index).isEmpty() && !joined.at(index).contains(false))
            parts.insert(names.at(index));
    }
    tags.erase(std::remove_if(tags.begin(), tags.end(),
                   [&](const FoundTag& tag) {
                       return tag.type == QLatin1String("company") && tag.aggregateId.isEmpty()
                           && parts.contains(tag.name);
                   }),
        tags.end());
    for (const QString& whole : wholes) {
        if (std::none_of(tags.begin(), tags.end(),
                [&](const FoundTag& tag) { return tag.name.compare(whole, Qt::CaseInsensitive) == 0; }))
            tags.append({ whole, QStringLiteral("company"), QString() });
    }
}

// How often the text writes a name, in a table's quoted field too, which doubles its quotes ("בע""מ").
int timesWritten(const QString& text, const QString& name)
{
    const int plain = countIn(text, name);
    return name.contains(QLatin1Char('"'))
        ? plain + countIn(text, QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")))
        : plain;
}

// A firm's name found cut by one rule ("Alt Camp S.L.U.") and whole by another ("Làctics de l'Alt Camp
// S.L.U."), where the text never writes the cut name on its own, is the one firm; the whole name may be
// broken over two lines ("(számlavezető: Tiszántúli" / "Kereskedelmi Bank Zrt.)").
void dropNamesOnlyWrittenInsideOthers(QList<FoundTag>& tags, const QString& text)
{
    auto insideAsWords = [](const QString& longer, const QString& name) {
        for (int at = int(longer.indexOf(name)); at >= 0; at = int(longer.indexOf(name, at + 1))) {
            const int end = at + int(name.size());
            if ((at == 0 || !longer.at(at - 1).isLetterOrNumber())
                && (end == longer.size() || !longer.at(end).isLetterOrNumber()))
                return true;
        }
        return false;
    };
    auto writtenOnlyInside = [&](const FoundTag& tag) {
        return tag.type == QLatin1String("company") && tag.aggregateId.isEmpty()
            && std::any_of(tags.begin(), tags.end(), [&](const FoundTag& other) {
                   return other.type == QLatin1String("company") && other.name.size() > tag.name.size()
                       && insideAsWords(other.name, tag.name)
                       && (timesWritten(text, other.name) > 0
                               ? countIn(text, tag.name) <= timesWritten(text, other.name)
                               : timesWrittenOverLines(text, tag.name)
                                   <= timesWrittenOverLines(text, other.name));
               });
    };
    QList<FoundTag> kept;
    for (const FoundTag& tag : tags) {
        if (!writtenOnlyInside(tag))
            kept.append(tag);
    }
    tags = kept;
}

// A firm's name with its town after it ("Bestellung – Bäckerei Sommer Husum"), where the text names
// the firm without the town before more words of its own ("Bäckerei Sommer GmbH"): the town is the
// seat's, no word of the name.
void dropTownsAfterNames(QList<FoundTag>& tags)
{
    constexpr int fewestWords = 3;
    QList<FoundTag> kept;
    auto named = [&](const QString& name) {
        auto isName
            = [&](const FoundTag& tag) { return tag.type == QLatin1String("company") && tag.name == name; };
        return std::any_of(tags.begin(), tags.end(), isName) || std::any_of(kept.begin(), kept.end(), isName);
    };
    for (FoundTag tag : tags) {
        const QStringList words = tag.name.split(QLatin1Char(' '));
        if (tag.type == QLatin1String("company") && tag.aggregateId.isEmpty() && words.size() >= fewestWords
            && !Gazetteer::installed().placeNamed(words.last()).isEmpty()) {
            const QString shorter = words.mid(0, words.size() - 1).join(QLatin1Char(' '));
            const bool namedWithoutTown = std::any_of(tags.begin(), tags.end(), [&](const FoundTag& other) {
                return other.type == QLatin1String("company")
                    && other.name.startsWith(shorter + QLatin1Char(' ')) && !other.name.startsWith(tag.name);
            });
            // The name without its town may have been found on its own too.
            if (namedWithoutTown && named(shorter))
                continue;
            if (namedWithoutTown)
                tag.name = shorter;
        }
        kept.append(tag);
    }
    tags = kept;
}

// Whether the text writes a name's words only apart by a column's gap, four blanks on one line
// ("TEMİNATLAR                Sigorta Bedeli", a table's two headings); a justified page spreads its
// words by a tab or two blanks ("Artifex\tSoftware,  Inc."), and a line's break between them is a name
// broken over two lines.
bool writtenOnlyAcrossColumns(const QString& text, const QString& name)
{
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2 || holds(text, name))
        return false;
    constexpr int columnGap = 4;
    bool acrossColumns = false;
    for (int at = indexIn(text, words.first()); at >= 0; at = indexIn(text, words.first(), at + 1)) {
        int end = at + int(words.first().size());
        bool gap = false;
        bool whole = true;
        for (int i = 1; i < words.size() && whole; ++i) {
            const int from = end;
            while (end < text.size() && text.at(end).isSpace())
                ++end;
            const QStringRef blanks = text.midRef(from, end - from);
            gap = gap || (!blanks.contains(QLatin1Char('\n')) && blanks.size() >= columnGap);
            whole = end > from && text.midRef(end, words.at(i).size()) == words.at(i);
            end += int(words.at(i).size());
        }
        if (whole && !gap)
            return false;
        acrossColumns = acrossColumns || whole;
    }
    return acrossColumns;
}

// Drops the firms' names found only across a column's gap: two cells of a table, no name.
void dropNamesAcrossColumns(QList<FoundTag>& tags, const QString& text)
{
    tags.erase(std::remove_if(tags.begin(), tags.end(),
                   [&](const FoundTag& tag) {
                       return tag.type == QLatin1String("company") && tag.aggregateId.isEmpty()
                           && writtenOnlyAcrossColumns(text, tag.name);
                   }),
        tags.end());
}

// Whether the text writes a cooperative's form after the name ("LIMPIEZAS ASTUR, S.COOP.", "Cantina
// Sociale Soc. Coop."), or the name ends in a Spanish or Catalan cooperative's ("Frutas Genil S.C.A.",
// "… SCCL"): a cooperative, which names no firm, whose form the legal forms' rule does not know.
bool namedAsCooperative(const QString& text, const QString& name)
{
    static const QRegularExpression ownForm(
        QStringLiteral("[ \\t,](?:S\\.C\\.A\\.|SCA|S\\.C\\.L\\.|SCCL|S\\.C\\.C\\.L\\.)$"));
    if (ownForm.match(name).hasMatch())
        return true;
    static const QRegularExpression form(
        QStringLiteral("^,?[ \\t]*(?:S|Soc|Sdad|Sociedad)\\.?[ \\t]*Coop(?:erativ[ao])?\\.?(?![\\p{L}])"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    bool found = false;
    forEachWholeWord(text, name, Qt::CaseSensitive, [&](int, int end) {
        found = form.match(text.midRef(end, 30)).hasMatch();
        return !found;
    });
    return found;
}

// A name in lower case without a language's rules, so that one name in capitals and in mixed case is one
// tag in Turkish and Greek too ("KARADENİZ FINDIK A.Ş." is "Karadeniz Fındık A.Ş.", "ΟΔΟΣ" is "Οδος").
QString caseless(const QString& name)
{
    return name.toLower()
        .remove(QChar(0x0307))
        .replace(QChar(0x0131), QLatin1Char('i'))
        .replace(QChar(0x03C2), QChar(0x03C3));
}

QList<FoundTag> findTags(
    const QString& input, const QList<KnownCompany>& companies, const QString& language, const QString& type)
{
    const QString text = withoutSoftHyphens(input);
    const TextIndex textIndex(text);
    QList<FoundTag> tags;
    QSet<QString> seen; // lower-case names already tagged
    auto add = [&](const QString& found, const QString& type, const QString& aggregateId) {
        // A bracket closed after a name that did not open it is its sentence's ("(… bus of the
        // Petra Tours Co)").
        const QString name = found.endsWith(QLatin1Char(')'))
                && found.count(QLatin1Char('(')) < found.count(QLatin1Char(')'))
            ? found.chopped(1).trimmed()
            : found;
        const QString key = type + QLatin1Char('/') + caseless(name);
        if (name.isEmpty() || seen.contains(key))
            return;
        seen.insert(key);
        tags.append({ name, type, aggregateId });
    };
    for (const KnownCompany& company : companies) {
        for (const QString& name : company.names) {
            if (containsPhrase(text, name)) {
                add(company.name, QStringLiteral("company"), company.aggregateId);
                seen.insert(QStringLiteral("company/") + caseless(name));
                break;
            }
        }
    }
    // The names a licence gives (its author's, its address) say nothing about the licence's file;
    // only its copyright notices name the firms that hold it.
    const QString lower = text.left(200000).toLower();
    const bool licence = checkedForLicence(lower).isLicence;
    // Up to five capitalised words (one may start with a short lower-case prefix: "i-Connect",
    // "eGenix.com", or be a letter and digits: "g10 Code GmbH"), then a legal form; before "Inc.", "Ltd." and
    // their kind the name may end in a comma. A name starts no word ("Connect Corp." in "i-Connect Corp." is
    // none). An apostrophe between letters is the name's own ("O'Reilly", "McDonald's"), not its start, and
    // so are plus signs ("Canal+ SA", "URW++ Design and Development GmbH"); a plus sign between words joins
    // them as "&" does ("KÜHN DRUCK + MEDIEN OHG").
    // A Commonwealth firm writes its country or its kind in brackets inside its name ("Swift Relocations
    // (India) Pvt Ltd", "Bugfree Pest Management (S) Pte Ltd", "UMHLANGA CASTINGS (PTY) LTD"), not as
    // its first word, where a copyright's or a trade mark's sign stands.
    // A name in Latin letters in quotes counts as one word ("Przedsiębiorstwo Handlowe „Agromax” Sp. z
    // o.o."); other scripts' quoted names have rules of their own. Czech and Slovak write a son or the
    // partners after the owner in lower case ("Pekárna Šimek & syn s.r.o.", "Truhlářství Vrba a syn
    // s.r.o.", "Novák a spol., s.r.o.").
    static const QString word
        = QStringLiteral("(?:(?<=[\\p{L}&][ \\t])a(?=[ \\t]+(?:syn|synové|synovia|spol\\.)[ \\t,])|"
                         "(?<=(?:&|\\ba)[ \\t])(?:syn|synové|synovia|spol\\.)(?=[ \\t,])|"
                         "(?:\\p{Ll}{1,2}-?)?\\p{Lu}(?:[\\p{L}\\p{N}&.\\-+]|['’](?="
                         "\\p{L})|(?<=[lL])·(?=[lL]))*|\\p{Ll}{1,2}\\p{N}+[\\p{L}\\p{N}]*|[„\"“«](?=\\p{"
                         "Latin})\\p{Lu}[^„\"“”«»\\n]{0,40}[”\"“»]|"
                         "(?<=[\\p{L}\\p{N}.][ \\t])\\((?!(?:C|R|TM)\\))\\p{Lu}[\\p{L}.]{0,11}\\))");
    static const QRegularExpression legalForm(
        QStringLiteral(
            "(?<!(?!%2)[\\p{L}\\p{N}\\-])((?:(?:%1|&|(?<=[\\p{L}\\p{N}.] )\\+(?= \\p{Lu}))[ "
            "\\t]{1,3}){0,4}(?:%1|&))"
            "([ \\t]{1,3}|-(?=GmbH(?![\\p{L}\\p{N}]))|,[ "
            "\\t]*(?=(?:Inc|INC|Ltd|LTD|LLC|LLP|L\\.L\\.C\\.|Corp|CORP|L\\.P\\.|S\\.A\\.|S\\.L\\.|"
            "SA\\b|SLU?\\b|Unipessoal|UNIPESSOAL|Lda|LDA|s\\. ?r\\. ?o\\.|a\\. ?s\\.|spol\\.|j?d\\.o\\."
            "o\\.|d\\.d\\.|S\\.P\\.R\\.|S\\. de R\\.|Soc\\. (?:Coop|Agr)\\.)))(")
            .arg(word, wordlessScript())
        + legalForms()
        // Greek's semicolon is a raised dot ("… Α.Β.Ε.Ε.· τα ποτήρια …"); Estonian joins a case's ending
        // to a form after a hyphen ("… Korstnameistri OÜ-d", "… AS-iga"); Japanese and Chinese texts space
        // with an ideographic blank ("KAWABE SEIKI Co., Ltd.　KS100").
        + QStringLiteral(
            ")(?=[\\s,;)\\]*\"'”’»·\\x{0387}]|:(?!:)|\\.?(?:[\\s\\x{3000}]|$|%1)|(?<=\\.)-\\p{Ll}|"
            "(?<=OÜ|AS)-\\p{Ll}{1,4}(?![\\p{L}\\p{N}]))")
              .arg(wordlessScript()));
    // Of a licence, only the notices are read.
    const QString notices = licence ? copyrightNotices(text) : QString();
    const QString& scanned = licence ? notices : text;
    // The statements are looked for once, and only in a text that names a company.
    std::optional<QStringList> statements;
    auto isNonProfit = [&](const QString& name, int start, int end) {
        if (calledNonProfit(scanned, start, end))
            return true;
        if (!statements)
            statements = nonProfitStatements(text);
        return namedIn(name, *statements, text);
    };
    QStringList byLegalForm;
    QStringList holders; // named in a copyright notice
    // A place in a company's name ("Berlin Chemie AG", "Banca di Roma S.p.A.") is no place the
    // text names: the companies are blanked out before the places are looked for.
    QString placeText = text;
    std::optional<bool> turkishLetters;
    const std::function<bool()> writesTurkishLetters = [&] {
        if (!turkishLetters) {
            static const QRegularExpression letters(QStringLiteral("[ıİşŞğĞ]"));
            turkishLetters = letters.match(scanned).hasMatch();
        }
        return *turkishLetters;
    };
    LegalFormMatches it(legalForm, scanned);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // Ireland's counties follow "Co." in addresses ("Midleton Co. Cork"). Checked before the name is
        // read, which costs far more.
        if (match.captured(3) == QLatin1String("Co.") && irishCountyAfter(scanned, int(match.capturedEnd(3))))
            continue;
        if (!formOfTheTextsLanguage(match.captured(3), language, writesTurkishLetters)
            || ownerOfAShop(scanned, match))
            continue;
        QString name = companyName(scanned, match, language);
        if (name.isEmpty() || isFormAlone(name))
            continue;
        int tail = 0;
        if (name.endsWith(match.captured(3))) {
            const int formEnd = int(match.capturedEnd(3));
            const int formsRest = turkishFormsRestOnNextLine(scanned, match.captured(3), formEnd);
            tail = formsRest > 0 ? formsRest : greekBusinessAfterForm(scanned, match.captured(3), formEnd);
            // The form's rest joins it by a blank, not by the line's break.
            name += formsRest > 0 ? QLatin1Char(' ') + scanned.mid(formEnd, tail).trimmed()
                                  : scanned.mid(formEnd, tail);
        }
        if (name.startsWith(match.captured(1).simplified())) {
            const int tradeStart = soleTradersTradeName(scanned, int(match.capturedStart(1)), name);
            if (tradeStart >= 0) {
                name = scanned.mid(tradeStart, int(match.capturedStart(1)) - tradeStart).simplified()
                    + QLatin1Char(' ') + name;
            }
        }
        if (!licence) {
            placeText.replace(match.capturedStart(1), match.capturedLength(0) + tail,
                QString(match.capturedLength(0) + tail, QLatin1Char(' ')));
        }
        if (licence || onCopyrightLine(text, int(match.capturedStart(1)))) {
            // The name ends where its form or tail does; blanks in it may have been more than one.
            const QString firstWord = name.section(QLatin1Char(' '), 0, 0);
            const int nameStart
                = int(scanned.lastIndexOf(firstWord, int(match.capturedEnd(3)) + tail - int(name.size())));
            const int holderStart = nameStart < 0 ? -1 : holderStartBeforeParticle(scanned, nameStart);
            if (holderStart >= 0 && holderStart < nameStart)
                name = scanned.mid(holderStart, nameStart - holderStart).simplified() + QLatin1Char(' ')
                    + name;
            holders.append(name);
        }
        if (!namesNoFirm(name) && !byLegalForm.contains(name, Qt::CaseInsensitive)
            && !isNonProfit(name, int(match.capturedStart(1)), int(match.capturedEnd(0))))
            byLegalForm.append(name);
    }
    for (const NameAt& found : namesBrokenBeforeForm(scanned, it.lines())) {
        if (!licence)
            placeText.replace(found.start, found.length, QString(found.length, QLatin1Char(' ')));
        if (!namesNoFirm(found.name) && !byLegalForm.contains(found.name, Qt::CaseInsensitive)
            && std::none_of(byLegalForm.begin(), byLegalForm.end(),
                [&](const QString& name) { return name.endsWith(QLatin1Char(' ') + found.name); })
            && !isNonProfit(found.name, found.start, found.start + found.length))
            byLegalForm.append(found.name);
    }
    for (const NameAt& found : namesWithLowerCaseNoun(scanned)) {
        if (!licence)
            placeText.replace(found.start, found.length, QString(found.length, QLatin1Char(' ')));
        if (!namesNoFirm(found.name) && !byLegalForm.contains(found.name)
            && !isNonProfit(found.name, found.start, found.start + found.length))
            byLegalForm.append(found.name);
    }
    for (const NameAt& found : namesWithAffiliates(scanned)) {
        if (!licence)
            placeText.replace(found.start, found.length, QString(found.length, QLatin1Char(' ')));
        // "Oracle America, Inc." and "Oracle America and/or its affiliates": one firm.
        if (std::any_of(byLegalForm.begin(), byLegalForm.end(), [&](const QString& name) {
                return name.startsWith(found.name + QLatin1Char(' '))
                    || name.startsWith(found.name + QLatin1Char(','));
            }))
            continue;
        if (licence || onCopyrightLine(text, found.start))
            holders.append(found.name);
        if (!namesNoFirm(found.name) && !byLegalForm.contains(found.name))
            byLegalForm.append(found.name);
    }
    const Scripts scripts = scriptsOf(text);
    for (NameAt found :
        namesWithJoinedForms(scanned, scripts) + namesInOtherScripts(scanned, scripts, language)) {
        const int country = foreignCountryBeforeChineseName(found.name);
        found.name.remove(0, country);
        found.start += country;
        found.length -= country;
        if (!licence && found.hidesPlaces)
            placeText.replace(found.start, found.length, QString(found.length, QLatin1Char(' ')));
        if (!namesNoFirm(found.name) && !byLegalForm.contains(found.name)
            && !isNonProfit(found.name, found.start, found.start + found.length))
            byLegalForm.append(found.name);
    }
    byLegalForm = withoutJoinedPrepositions(withoutJoinedPieces(
        withoutOtherSpellings(withoutSentenceDots(withoutLeadingWords(byLegalForm, scanned), scanned))));
    // A Greek name quoted whole takes the place of its end ("… Αλευρόμυλοι Σερρών Α.Β.Ε.Ε.").
    if (scripts.greek) {
        for (const QString& name : greekQuotedNames(scanned)) {
            byLegalForm.erase(
                std::remove_if(byLegalForm.begin(), byLegalForm.end(),
                    [&](const QString& found) { return name.endsWith(QLatin1Char(' ') + found); }),
                byLegalForm.end());
            if (!byLegalForm.contains(name) && !namesNoFirm(name))
                byLegalForm.append(name);
        }
    }
    {
        QStringList found = byLegalForm;
        std::sort(found.begin(), found.end());
        byLegalForm.erase(std::remove_if(byLegalForm.begin(), byLegalForm.end(),
                              [&](const QString& name) { return cutByLineBreak(scanned, name, found); }),
            byLegalForm.end());
    }
    // "id Software, Inc.": the rule of capitalised words saw only its end.
    for (const NameAt& found : lowerCaseHolders(scanned)) {
        if (namesNoFirm(found.name))
            continue;
        holders.append(found.name);
        byLegalForm.erase(
            std::remove_if(byLegalForm.begin(), byLegalForm.end(),
                [&](const QString& name) { return found.name.endsWith(QLatin1Char(' ') + name); }),
            byLegalForm.end());
        if (!byLegalForm.contains(found.name))
            byLegalForm.append(found.name);
    }
    // Names by a trade's word: one with its legal form takes the place of the end the legal form's
    // rule saw ("Cristalería do Miño, S.A." for "Miño, S.A.").
    QStringList tradeNames;
    if (!licence) {
        for (const QString& name : firmsByTradeWord(text, language)) {
            if (hasLegalForm(name)) {
                byLegalForm.erase(std::remove_if(byLegalForm.begin(), byLegalForm.end(),
                                      [&](const QString& found) {
                                          // Not a short name the text writes on its own ("Kübler GmbH").
                                          return found.size() < name.size() && name.endsWith(found)
                                              && countIn(text, found) <= countOverLines(text, name);
                                      }),
                    byLegalForm.end());
                // Nor the end of a longer name found whole ("Král s.r.o." of "Stavební firma Král s.r.o."),
                // in capitals too where the text writes it in both ("CARPINTARIA E SERRALHARIA VALE DO
                // SOUSA, LDA."), nor its start ("Autotrasporti Bianchi S.n.c." of "… S.n.c. di Bianchi Paolo
                // e C.").
                if (!byLegalForm.contains(name)
                    && std::none_of(byLegalForm.begin(), byLegalForm.end(), [&](const QString& found) {
                           return found.endsWith(QLatin1Char(' ') + name, Qt::CaseInsensitive)
                               || found.startsWith(name + QLatin1Char(' '));
                       }))
                    byLegalForm.append(name);
            } else {
                // Kept where the text writes it without the form too ("Reality Haná s.r.o." …
                // "společnosti Reality Haná"); a letterhead in capitals counts with the mixed case.
                const Qt::CaseSensitivity cs
                    = name == name.toUpper() ? Qt::CaseInsensitive : Qt::CaseSensitive;
                int withForm = 0;
                for (const QString& found : byLegalForm) {
                    if (found.startsWith(name, cs))
                        withForm += timesWritten(text, found, cs);
                }
                if (withForm == 0 || countIn(text, name, cs) > withForm)
                    tradeNames.append(name);
            }
        }
    }
    for (const NameAt& found : holdersByTheirTrade(scanned, text)) {
        if (namesNoFirm(found.name))
            continue;
        holders.append(found.name);
        if (std::none_of(byLegalForm.begin(), byLegalForm.end(),
                [&](const QString& name) { return name.startsWith(found.name); }))
            byLegalForm.append(found.name);
    }
    // A bank statement's payees are the firms it names, not a register: one per line, many of them.
    // The holders of a work's copyright are what its notices are about, however many they are.
    const int firmsByLegalForm = distinctFirms(byLegalForm);
    for (const QString& name : byLegalForm) {
        if (firmsByLegalForm <= maxLegalFormCompanies
            || std::any_of(
                holders.begin(), holders.end(), [&](const QString& holder) { return holder.endsWith(name); }))
            add(name, QStringLiteral("company"), QString());
    }
    // A licence's text names its steward's address ("51 Franklin Street, Fifth Floor, Boston, MA
    // 02110-1301 USA"): a place the file names, as the towns of its copyright holders are.
    if (licence) {
        for (const QString& place : Gazetteer::installed().placesIn(placeText, language))
            add(place, QStringLiteral("location"), QString());
        return tags;
    }
    // A register names companies by the dozen; their trades say nothing about it.
    const QStringList byTrade
        = firmsByLegalForm <= maxLegalFormCompanies ? namesByTheirTrade(text) : QStringList();
    // Cooperatives' forms are looked for after a name only where the text writes one.
    const bool cooperatives = lower.contains(QLatin1String("coop"));
    const QStringList byRule = labelledParties(text, type) + receiptLetterhead(text, type)
        + (byTrade.size() <= maxLegalFormCompanies ? byTrade : QStringList()) + namesInCompanyColumn(text)
        + sponsorsNamed(text, lower) + publishersNamed(text) + quotedFirmNames(text)
        + employersOnCvLines(text, type) + banksNamed(text, scripts, language);
    for (const QString& listed : byRule) {
        const QString name = withoutHebrewCompanyWord(listed);
        // A legal form's rule finds such a name already, with its form after or before it ("Realtek
        // Semiconductor Co., Ltd.", "株式会社ほっかいどう書店"), in a letterhead's capitals too, or in quotes
        // before it ("фирма „Бързи колела“ ЕООД"); another rule may find the whole name where this one saw
        // its start ("Crédit Mutuel" of "Crédit Mutuel de Bretagne").
        auto quotedIn = [&](const QString& found) {
            const int at = int(found.indexOf(name));
            return at > 0 && QStringLiteral("«„“\"").contains(found.at(at - 1));
        };
        // Nor the middle of one with its form that the text writes no more often ("Humber Bank" of
        // "Yorkshire & Humber Bank plc").
        auto middleOf = [&](const QString& found) {
            return found.contains(QLatin1Char(' ') + name + QLatin1Char(' '))
                && countIn(text, name) <= countIn(text, found);
        };
        if (!hasLegalForm(name) && !namesNoFirm(name) && !namesNoFirmWithoutForm(name)
            && !namedWithMailbox(text, name) && !(cooperatives && namedAsCooperative(text, name))
            && !std::any_of(byLegalForm.begin(), byLegalForm.end(),
                [&, quoted = inQuotes(name)](const QString& found) {
                    return found.startsWith(name, Qt::CaseInsensitive)
                        || found.endsWith(name, Qt::CaseInsensitive) || quotedIn(found)
                        || quotedInside(found, quoted) || middleOf(found);
                })
            && !std::any_of(byRule.begin(), byRule.end(), [&](const QString& longer) {
                   return longer.startsWith(name + QLatin1Char(' '))
                       && countIn(text, name) <= countOverLines(text, longer);
               }))
            add(name, QStringLiteral("company"), QString());
    }
    QStringList sortedByLegalForm = byLegalForm;
    std::sort(sortedByLegalForm.begin(), sortedByLegalForm.end());
    for (const QString& name : tradeNames) {
        // The end of a name another rule found whole, not written on its own ("Vojtěch Kubala" of
        // "Stavební firma Vojtěch Kubala").
        const bool endOfLonger = std::any_of(byRule.begin(), byRule.end(), [&](const QString& longer) {
            return longer.endsWith(QLatin1Char(' ') + name)
                && countIn(text, name) <= countOverLines(text, longer);
        });
        if (!endOfLonger && !namesNoFirm(name) && !namesNoFirmWithoutForm(name)
            && !cutByLineBreak(text, name, sortedByLegalForm)
            && !(cooperatives && namedAsCooperative(text, name)))
            add(name, QStringLiteral("company"), QString());
    }
    // A shop named by its trade may be the middle of a firm's name with its form ("Стъкларски завод
    // „Бяла“ АД"), or its quoted name may stand before its form ("Печатница „Принт“ ЕООД"); so may a
    // bank ("Τράπεζας Πειραιώς Α.Ε.") and a shop ("Toko Roti Sari Mentega" in "PT Toko Roti Sari Mentega").
    for (const QString& name : cyrillicTradeNames(text, scripts) + greekBanks(text)
            + indonesianTradeNames(text, language) + (scripts.arabic ? persianBanks(text) : QStringList())) {
        const QString ownName = name.mid(int(name.indexOf(QLatin1Char(' '))) + 1);
        // A quoted name of one word is that firm's only when quoted alone ("„Шумадија“ д.о.о."), not
        // inside another's ("„Путеви Шумадија“ д.о.о." beside "Хотел „Шумадија“").
        auto holds = [&](const QString& found) {
            if (ownName != name)
                return found.contains(ownName, Qt::CaseInsensitive);
            const int at = int(found.indexOf(name, 0, Qt::CaseInsensitive));
            return at >= 0 && (at == 0 || QStringLiteral("«„“\"").contains(found.at(at - 1)));
        };
        if (!namesNoFirm(name) && !std::any_of(byLegalForm.begin(), byLegalForm.end(), holds))
            add(name, QStringLiteral("company"), QString());
    }
    if (firmsByLegalForm <= maxLegalFormCompanies) {
        for (const QString& name : bareNamesOfFirms(text, byLegalForm, scripts)) {
            if (!namesNoFirm(name))
                add(name, QStringLiteral("company"), QString());
        }
    }
    joinNamesCutAtAPreposition(tags, text);
    joinOverlappingNames(tags, text);
    dropNamesOnlyWrittenInsideOthers(tags, text);
    dropNamesAcrossColumns(tags, text);
    dropTownsAfterNames(tags);
    for (const QString& place : Gazetteer::installed().placesIn(placeText, language))
        add(place, QStringLiteral("location"), QString());
    return tags;
}

} // namespace vaj::dizez
