// Evidence for a company in the text: banks, named with their land or by a bank's word.
#include "analysisrules.h"

namespace vaj::dizez {

using namespace rules;

namespace rules {

namespace {

// The labels of forms' fields and of headings, per language.
const QString fieldLabels = QStringLiteral("field-labels.rules");

// The words of banks, per language.
const QString bankWordsFile = QStringLiteral("bank-words.rules");

} // namespace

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

// The alternatives of a section of bank-words.rules, one section a language.
QString bankWords(const char* section)
{
    return ruleAlternatives(bankWordsFile, QLatin1String(section));
}

// The banks' pattern with the words of its names put in place of "{part}", each from its section of
// bank-words.rules.
QString withBankWords(QString pattern)
{
    static const std::pair<const char*, const char*> parts[] { { "ends", "bank-name-ends" },
        { "starts", "bank-name-starts" }, { "capitalised", "capitalised-bank-starts" },
        { "joined", "joined-bank-starts" }, { "capitals", "capital-bank-starts" },
        { "compounds", "bank-compounds" }, { "others", "other-bank-starts" },
        { "land", "bank-land-joiners" } };
    for (const auto& [part, section] : parts)
        pattern.replace(QStringLiteral("{%1}").arg(QLatin1String(part)), bankWords(section));
    return pattern;
}

QStringList banksNamed(const QString& text, const Scripts& scripts, const QString& language)
{
    static const QRegularExpression bank(
        withBankWords(QStringLiteral(
            // A name starts no word, nor after a hyphen that joins it to one ("Heide-Sparkasse").
            "(?<!(?!%1)[\\p{L}\\p{N}])(?<!\\p{L}-)(?:(?:\\p{Lu}[\\p{L}\\-]+[ \\t]+(?:&[ "
            "\\t]+(?=\\p{Lu}))?){1,3}(?:{ends})"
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
            "(?:{capitalised})[ \\t]+(?:(?:%3)[ \\t]+|dell'|d'|de[ \\t]+l['’])?%2\\p{Lu}[\\p{L}"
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
            "\\t]+)?(?!(?:{others})\\p{L}*)%2\\p{Lu}\\p{Ll}[\\p{L}\\-]*(?![:\\p{L}\\-"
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
            "(?:{starts})[ \\t]+(?:(?:{land})[ "
            "\\t]+)?%2\\p{Lu}[\\p{L}\\-]+(?:[ "
            "\\t]+(?:(?:{land})[ "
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
            "(?:{compounds})"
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
            "(?:{joined})(?:[ \\t]+%2\\p{Lu}[\\p{L}\\-]+){0,2}[ \\t]+(?:(?:de|di|del|dels|della|"
            "do|da|dos)[ \\t]+|de[ \\t]+l['’])%2\\p{Lu}[\\p{L}\\-]+(?:[ "
            "\\t]+(?:(?:de|di|del|dels|della|do|da|"
            "dos|i|e|y)[ \\t]+)?%2\\p{Lu}[\\p{L}\\-]+(?!:)){0,3}|"
            // The same in capitals, as statements and receipts print them, up to the line's or the
            // field's end ("Entidad: BANCO ARAGONÉS DE CRÉDITO", "BANQUE MUTUELLE DU VAL DE LOIRE ET DU
            // BERRY").
            "(?:{capitals})(?:[ \\t]+\\p{Lu}{2,}){0,2}[ \\t]+(?:%4)[ "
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
                              QStringLiteral("(?!(?:%1)(?!\\p{L}))").arg(bankWords("branch-words")),
                              // The Romance words that join a bank's name's parts, an article with them in
                              // the plural too ("Banca Popolare delle Colline", "Banco de los Andes").
                              bankWords("bank-joiners"), bankWords("bank-joiners-in-capitals"),
                              // A cooperative bank's seat is part of its name, its town declined after "in"
                              // ("Bank Kujawski Spółdzielczy w Sępólnie", "we Wrześni"), a town's adjective
                              // after it.
                              QStringLiteral(
                                  "[ \\t]+we?[ \\t]+\\p{Lu}[\\p{L}\\-]+(?:[ \\t]+\\p{Lu}\\p{Ll}*(?:sk|ck|dzk)"
                                  "\\p{Ll}{1,3}(?![\\p{L}\\-]))?"),
                              // A participle is an Arabic bank's adjective too ("بنك الساحل المتحد", united).
                              arabicParticipleAdjective())),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression publicBank(
        ruleAlternatives(bankWordsFile, QStringLiteral("public-banks")),
        QRegularExpression::CaseInsensitiveOption);
    // The pattern runs only around the words for a bank, from a word's start.
    static const QRegularExpression latinKey(ruleAlternatives(bankWordsFile, QStringLiteral("bank-keys")));
    static const QRegularExpression otherKey(
        ruleAlternatives(bankWordsFile, QStringLiteral("bank-keys-other-scripts")));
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

} // namespace rules

} // namespace vaj::dizez
