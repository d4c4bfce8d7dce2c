// Company candidates in Chinese, Japanese, Korean, Vietnamese, Thai and Indonesian: names in sentences,
// carriers', shops' and trades' names, short forms and banks.
#include "otherscriptsparts.h"

namespace vaj::dizez {

namespace rules {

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
