// Companies' names in other scripts whole: cut at, or run on into, the words around them.

#include "analysis.h"
#include "dizezfixtures.h"

#include <QtTest>

using namespace vaj::dizez;

class tst_DizezScriptNames : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Names in scripts without capitals that run on past the word where a rule used to end them.
    void scriptNamesWhole_data();
    void scriptNamesWhole() { testing::companiesInOtherScripts(); }
    // Names in scripts without capitals cut at, or run on into, the words around them, and words and
    // bodies in them that name no firm.
    void scriptNamesAndWords_data();
    void scriptNamesAndWords() { testing::companiesInOtherScripts(); }
    // Banks' names whole through their joining words, their seat, their form and a sentence's words.
    void bankNamesWhole_data();
    void bankNamesWhole() { testing::companiesInOtherScripts(); }
    // Names in quotes with their form whose kind's or own words before the quotes were cut off.
    void scriptQuotedStarts_data();
    void scriptQuotedStarts() { testing::companiesInOtherScripts(); }
    // Two firms' names read as one, and names whose first words a rule cut off.
    void joinsAndStarts_data();
    void joinsAndStarts() { testing::companiesInOtherScripts(); }
    // A line's or a sentence's words before a name, and a table's two cells read as one name.
    void wordsBeforeNamesAndCells_data();
    void wordsBeforeNamesAndCells() { testing::companiesInOtherScripts(); }
    // Names in scripts without capitals cut at a word of their own in kana, a line's break or a word after.
    void namesCutInOtherScripts_data();
    void namesCutInOtherScripts() { testing::companiesInOtherScripts(); }
    // A sentence's words before or around a name that a rule took for the name's own.
    void sentenceWordsAroundNames_data();
    void sentenceWordsAroundNames() { testing::companiesInOtherScripts(); }
};

void tst_DizezScriptNames::scriptNamesWhole_data()
{
    // Each row gives a text, a language code and a document kind, and the companies column lists
    // the names that row expects. Every _data slot in this class declares these same four columns
    // with the same names and types, in the same order.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("companies");
    // Each expected name stops before what follows it in the text: a comma and the branch word, a
    // verb, or the rest of a sentence. The line with a dash and the line with a field's colon also
    // yield the bank's name.
    QTest::newRow("persian banks' further words before their branch or filling a field, not a sentence's")
        << QStringLiteral("لطفاً مبلغ را نزد بانک تجارت پارسه، شعبه خیابان زند، واریز کنید.\n"
                          "پرداخت با کارت بانکی – بانک سپهر نوین\n"
                          "مبلغ به بانک ملت واریز شد و رسید آن در بانک صادرات\n"
                          "روش پرداخت: بانک کشاورزی پرداخت شد\n")
        << "fas"
        << "letter"
        << QStringList { QStringLiteral("بانک تجارت پارسه"), QStringLiteral("بانک سپهر نوین"),
               QStringLiteral("بانک ملت"), QStringLiteral("بانک صادرات"), QStringLiteral("بانک کشاورزی") };
    // Three of the four banks carry a joined prefix letter in the text, from or in. The expected
    // names begin at the bank's word, so that prefix letter is dropped while the words up to the
    // comma or verb are kept.
    QTest::newRow("hebrew banks' further words before their branch or filling a field, not a sentence's")
        << QStringLiteral("דפי חשבון מבנק הגליל הראשון, סניף רחוב הרצל בחולון.\nחשבון: בנק העמק המאוחד\n"
                          "ההלוואה מבנק לאומי ניתנה לנו השנה\nהתשלום יחויב בבנק הפועלים, סניף 612.\n")
        << "heb"
        << "letter"
        << QStringList { QStringLiteral("בנק הגליל הראשון"), QStringLiteral("בנק העמק המאוחד"),
               QStringLiteral("בנק לאומי"), QStringLiteral("בנק הפועלים") };
    // The town with its genitive postposition before two of the names is not part of them. The
    // last line expects two firms, one on each side of the postposition. Five names in all.
    QTest::newRow("hindi name's words between its trade's word and its form, not the sentence's")
        << QStringLiteral("संयंत्र की मशीनें अहमदाबाद की पारेख फार्मा मशीनरी लिमिटेड ने लगाई हैं।\n"
                          "हमने गोयल ट्रेडर्स इंडिया प्राइवेट लिमिटेड से माल खरीदा।\n"
                          "कपड़ा सूरत की मेहता टेक्सटाइल्स मिल्स प्रा. लि. से आया।\n"
                          "शर्मा ट्रेडर्स ने अग्रवाल लिमिटेड को माल भेजा।\n")
        << "hin"
        << "letter"
        << QStringList { QStringLiteral("पारेख फार्मा मशीनरी लिमिटेड"),
               QStringLiteral("गोयल ट्रेडर्स इंडिया प्राइवेट लिमिटेड"),
               QStringLiteral("मेहता टेक्सटाइल्स मिल्स प्रा. लि."), QStringLiteral("शर्मा ट्रेडर्स"),
               QStringLiteral("अग्रवाल लिमिटेड") };
    // Two names hold kana between kanji, and one of them follows a field's colon. The sentence on
    // the last line expects its name to start after the particle that ends its time phrase and to
    // stop before the subject particle.
    QTest::newRow("japanese name split by a word in kana after a list's or a field's mark, not a particle")
        << QStringLiteral(
               "協賛：信州あずみ野酒造株式会社、株式会社アルプス電工\n発送元：北海道ひだか農産株式会社\n"
               "本日より山田運輸株式会社が配送します。\n")
        << "jpn"
        << "letter"
        << QStringList { QStringLiteral("信州あずみ野酒造株式会社"), QStringLiteral("株式会社アルプス電工"),
               QStringLiteral("北海道ひだか農産株式会社"), QStringLiteral("山田運輸株式会社") };
    // The name runs on past the line break and the next line's indent. The expected string joins
    // the two parts with one space and ends at the form, before the comma.
    QTest::newRow("an arabic firm's name broken over a sentence's two lines before its form")
        << QStringLiteral("توفير قطع الغيار عن طريق وكيلنا في دبي، شركة الواحة للمعدات\n"
                          "   الصناعية ش.ذ.م.م، خلال سبعة أيام.\n")
        << "ara"
        << "letter" << QStringList { QStringLiteral("شركة الواحة للمعدات الصناعية ش.ذ.م.م") };
    // Two trade adjectives sit on the next line and belong to their names. The relative pronoun on
    // the last wrapped line is not joined, the place after the third name is dropped, and so is
    // the factory's or office's noun before each firm.
    QTest::newRow("arabic trade's adjective on the sentence's next line, a factory or office of the company")
        << QStringLiteral("افتتح المحافظ صباح اليوم مصنع شركة الدلتا الخضراء للصناعات\n"
                          "الغذائية في مدينة العاشر من رمضان.\n"
                          "ووقعت الوزارة عقداً مع شركة الرمال الذهبية للمقاولات\nالهندسية لإنشاء الطريق.\n"
                          "وزار الوفد مكتب شركة النخيل للسياحة في دبي.\n"
                          "وتعاقدنا مع شركة الأمل للنقل\nالتي تملك أسطولاً كبيراً.\n")
        << "ara"
        << "unknown"
        << QStringList { QStringLiteral("شركة الدلتا الخضراء للصناعات الغذائية"),
               QStringLiteral("شركة الرمال الذهبية للمقاولات الهندسية"),
               QStringLiteral("شركة النخيل للسياحة"), QStringLiteral("شركة الأمل للنقل") };
    // The two towns between a bank's name and its adjective stay inside the names. The third bank
    // stops before the noun that begins the rest of its sentence.
    QTest::newRow("arabic bank's town between its name and its adjective, not a sentence's noun")
        << QStringLiteral("الدفع بشيك باسم الشركة على بنك الإمارات دبي الوطني، والباقي بعد التسليم.\n"
                          "وحولنا القسط الثاني إلى بنك الساحل بيروت التجاري.\n"
                          "أعلن بنك مصر أرباحه السنوية أمس.\n")
        << "ara"
        << "letter"
        << QStringList { QStringLiteral("بنك الإمارات دبي الوطني"),
               QStringLiteral("بنك الساحل بيروت التجاري"), QStringLiteral("بنك مصر") };
    // The expected list holds two names and nothing from the third line, whose bracket closes
    // before the name. The second name drops the possessive word that opens its bracket.
    QTest::newRow("hebrew name with its form in brackets, an owner's initial, not a closed bracket before")
        << QStringLiteral("עבור העסק שלך (א. מזרחי שיפוצים ובנייה בע\"מ) למס הכנסה.\n"
                          "החשבונית (של שחר הובלות בע\"מ) צורפה.\nהספק (ראו נספח ב) הוא כהן חומרים בע\"מ.\n")
        << "heb"
        << "letter"
        << QStringList { QStringLiteral("א. מזרחי שיפוצים ובנייה בע\"מ"),
               QStringLiteral("שחר הובלות בע\"מ") };
    // The mixed scripts use und, the ISO 639 code for an undetermined language. Two of the four
    // wrapped bank words lead to a name and two lead only to a sentence's verb or time words, so
    // the list holds two names.
    QTest::newRow("persian and hebrew bank names wrapped after the bank's word, up to their branch")
        << QStringLiteral("مبلغ آن طی چک شماره ۷۷۲۱۹۸ عهده بانک\nسپهر نوین شعبه میدان ونک پرداخت گردید.\n"
                          "پول را از بانک\nگرفتیم و رفتیم.\nדפי חשבון מבנק\nהגליל הראשון, סניף רחוב הרצל.\n"
                          "הלכנו לבנק\nהיום בבוקר.\n")
        << "und"
        << "letter" << QStringList { QStringLiteral("بانک سپهر نوین"), QStringLiteral("בנק הגליל הראשון") };
    // A second trade joined by and stays in each name, and each name ends before the purpose or
    // place that follows it. The last line uses the same two trade nouns outside any firm and adds
    // nothing.
    QTest::newRow(
        "arabic trades of packaging, cooling and steel, a second one after 'and', not a need's noun")
        << QStringLiteral("ووقّعت اتفاقية مع شركة النيل للتعبئة والتغليف لتوريد العبوات.\n"
                          "وتعاقد المصنع مع مؤسسة الفجر للتبريد والتكييف في جدة.\n"
                          "عمل مهندساً في مؤسسة الحداد للحديد والصلب.\nنحتاج إلى التعبئة للتغليف.\n")
        << "ara"
        << "unknown"
        << QStringList { QStringLiteral("شركة النيل للتعبئة والتغليف"),
               QStringLiteral("مؤسسة الفجر للتبريد والتكييف"), QStringLiteral("مؤسسة الحداد للحديد والصلب") };
    // Only the names after a dash and at a line's start are expected. The mid-line name before its
    // agent postposition and the limited edition phrase add nothing, so the list holds two names.
    QTest::newRow("hindi name and form ended by a postposition after a dash or a line's start, not mid-line")
        << QStringLiteral("5. जनरेटर (125 केवीए) – गुप्ता पावर रेंटल्स प्रा. लि. से        ₹ 36,000\n"
                          "इंदौर स्थित नर्मदा लाइफसाइंसेज़ प्राइवेट लिमिटेड ने शुक्रवार को संयंत्र शुरू किया।\n"
                          "शुल्क जमा करें। बीमा गोमती जनरल इंश्योरेंस कंपनी लिमिटेड द्वारा किया जाएगा।\n"
                          "हमने यह लिमिटेड एडिशन घड़ी खरीदी।\n")
        << "hin"
        << "letter"
        << QStringList { QStringLiteral("गुप्ता पावर रेंटल्स प्रा. लि."),
               QStringLiteral("नर्मदा लाइफसाइंसेज़ प्राइवेट लिमिटेड") };
    // The second row spells the nukta as the separate combining sign U+093C, and its expected name
    // keeps that same code point. The last line has the phrase without a land after it and adds no
    // name.
    QTest::newRow("hindi 'bank of' and its land, with its form, the nukta joined or apart")
        << QStringLiteral("• भुगतान बैंक ऑफ़ राजपुताना लिमिटेड, मालवीय नगर शाखा के खाते में करें।\n"
                          "कृपया बैंक ऑफ\u093C बड़ौदा की शाखा में जमा करें।\nयह बैंक ऑफ़ से बंद है।\n")
        << "hin"
        << "letter"
        << QStringList { QStringLiteral("बैंक ऑफ़ राजपुताना लिमिटेड"), QStringLiteral("बैंक ऑफ\u093C बड़ौदा") };
    // The branch after the space and the words after the Korean name are dropped. Each sentence
    // naming a country's or a union's central bank, and the bare Korean word for central bank,
    // adds nothing.
    QTest::newRow("a town's or a region's bank called central, not a country's or the union's central bank")
        << QStringLiteral(
               "振込先：浪速中央銀行 布施支店　普通 ****512\n잔금은 경남중앙은행 계좌로 입금해 주세요.\n"
               "昨日，俄罗斯中央银行宣布加息，欧洲中央银行维持利率。\n중앙은행이 금리를 올렸다.\n")
        << "und"
        << "letter" << QStringList { QStringLiteral("浪速中央銀行"), QStringLiteral("경남중앙은행") };
    // The adjacent string literals are joined by the compiler into one sentence before
    // QStringLiteral sees them. Only the two firms named between commas are expected. The said
    // company and our company are refused.
    QTest::newRow("persian firm in apposition between commas, not 'the said' or 'our' company")
        << QStringLiteral(
               "اسکلت فلزی توسط پیمانکار جزء، شرکت فولاد سازه فارس، نصب شد.\n"
               "بیمه‌گر، شرکت بیمه آسیا نوین، خسارت را پرداخت "
               "کرد.\n"
               "طبق قرارداد، شرکت مذکور، موظف است.\nدر این زمینه، شرکت ما، آماده همکاری است.\n")
        << "fas"
        << "letter"
        << QStringList { QStringLiteral("شرکت فولاد سازه فارس"), QStringLiteral("شرکت بیمه آسیا نوین") };
    // The adjacent literals join into one postcode line. The honorific after one hotel is dropped,
    // and so are the copula after another and the branch after the department store. The last
    // line's common nouns add nothing, so five names are expected.
    QTest::newRow("japanese hotel by its kind first, a department store by its own name, not a common noun")
        << QStringLiteral(
               "協賛：信州あずみ野酒造株式会社、ホテル鷹匠松本、中町通り商店会\n"
               "- 販売：城山百貨店 本店プレイガイド、各コンビニ\n宿泊はホテル浜名湖リゾート潮見です。\n"
               "〒920-"
               "0000\nホテル犀川荘様\nホテル予約サイトで探しました。大手百貨店の売上。ホテル代は別です。\n")
        << "jpn"
        << "letter"
        << QStringList { QStringLiteral("信州あずみ野酒造株式会社"), QStringLiteral("ホテル鷹匠松本"),
               QStringLiteral("城山百貨店"), QStringLiteral("ホテル浜名湖リゾート潮見"),
               QStringLiteral("ホテル犀川荘") };
}

void tst_DizezScriptNames::scriptNamesAndWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("companies");
    // These rows pass plain literals, which QTest's const char pointer overload turns into QString
    // from UTF-8. The gap between the date and the form splits the date from the first name, and
    // the bracketed district after that name is dropped.
    QTest::newRow("a column's gap parts a korean word from the form after it")
        << "경력\n2018.03 ~ 현재      주식회사 가람테크 (대전 유성구)\n2015.01 ~ 2018.02   세온 주식회사\n"
        << "kor"
        << "cv" << QStringList { "주식회사 가람테크", "세온 주식회사" };
    // The same firm appears on two lines but is expected once. One line ends it at a column's wide
    // gap, the other at the table's bar.
    QTest::newRow("a column's gap or a table's bar ends a korean name after its form")
        << "회사명: 주식회사 하늘운송                       지급일: 2026-11-25\n"
           "주식회사 하늘운송 | 서울특별시 중구 | 대표이사 김하늘\n"
        << "kor"
        << "payslip" << QStringList { "주식회사 하늘운송" };
    // The honorific after the first name, a closing bracket, a comma, the and-others word and a
    // particle each end a name. The local adjective before one name is dropped. A name without its
    // form after the comma is still expected.
    QTest::newRow(
        "a japanese name after its form ends at a blank's honorific or bracket, a comma, 'and others'")
        << "有限会社 梅香堂 御中\n5. 塗装工事（協力業者：有限会社 南光塗装）     1 式\n"
           "・協賛：地元の株式会社みなみ交通バス、山田屋酒造から\n・工事は株式会社西山電工ほか2社から見積を取"
           "る。\n"
           "・音響は有限会社北陸サウンドに依頼する。\n"
        << "jpn"
        << "minutes"
        << QStringList { "有限会社 梅香堂", "有限会社 南光塗装", "株式会社みなみ交通バス", "山田屋酒造",
               "株式会社西山電工", "有限会社北陸サウンド" };
    // The middle dot that opens each line marks a list and is dropped. The middle dot inside the
    // second name stays in it.
    QTest::newRow("a list's middle dot before a japanese form")
        << "・株式会社西山電工ほか2社から見積を取る。\n・サービス・ウエスト株式会社に確認する。\n"
        << "jpn"
        << "minutes" << QStringList { "株式会社西山電工", "サービス・ウエスト株式会社" };
    // Two words ending in the securities' syllables name papers, not firms, and add nothing. The
    // bracketed short form opens the first name, and the second name has no form at all.
    QTest::newRow("korean papers whose word ends in the securities' one")
        << "※ 보증: (주)가람보증보험 계약이행증권 발행, 보험증권 사본 첨부\n대금은 누리증권 계좌로 입금\n"
        << "kor"
        << "offer" << QStringList { "(주)가람보증보험", "누리증권" };
    // The credit union and the agricultural cooperative are not expected. The credit bank and the
    // transport firm are, so the list holds two names.
    QTest::newRow("cooperatives and credit unions in japanese")
        << "・お支払いは施工完了後、南風信用組合または北浜信用金庫へお振込ください。\n"
           "・資材は東西農業協同組合、または港北運輸より納品します。\n"
        << "jpn"
        << "offer" << QStringList { "北浜信用金庫", "港北運輸" };
    // The firm appears both without and with its form. Only the formed name is expected, and the
    // branch after the ideographic space U+3000 is dropped.
    QTest::newRow("a japanese trade name the text writes with its form too")
        << "いつもお世話になっております。北浜運送の田中でございます。\n配送は港北運輸に委託しております。\n"
           "\n"
           "北浜運送株式会社\u3000小樽支店\n"
        << "jpn"
        << "letter" << QStringList { "北浜運送株式会社", "港北運輸" };
    // An empty list: neither the consumer cooperative nor its branch counts as a firm.
    QTest::newRow("a cooperative's receipt names no firm")
        << "みなと生活協同組合 駅前店\n領収書\n合計 ¥1,280\n"
        << "jpn"
        << "receipt" << QStringList {};
    // The shortened form on the signature line repeats the first firm and adds no third entry. The
    // word before the signature is not part of the name.
    QTest::newRow("a hindi form written out and shortened is one firm")
        << "कावेरी पैकेजिंग प्राइवेट लिमिटेड\nसेवा में,\nगोदावरी प्रिंटर्स लिमिटेड\n\nकृते कावेरी पैकेजिंग प्रा. लि.\n"
        << "hin"
        << "letter" << QStringList { "कावेरी पैकेजिंग प्राइवेट लिमिटेड", "गोदावरी प्रिंटर्स लिमिटेड" };
    // The first name starts on an indented line after the account's words and drops the joined
    // preposition letter. The hyphen keeps two words as one name, the adjective stays in the
    // third, and the fourth stops before its verb.
    QTest::newRow("hebrew bank names: a preposition joined, two words by a hyphen, an adjective")
        << "התשלום יועבר לחשבון הנאמנות\n   בבנק הצפון למסחר בע\"מ, סניף 12.\n"
           "את השאר מימנו בהלוואה מבנק עמק-שרון. החשבון מתנהל דרך בנק הנגב המערבי, שבו קיבלנו הלוואה.\n"
           "בנק השרון החליט להעלות עמלות.\n"
        << "heb"
        << "letter"
        << QStringList { "בנק הצפון למסחר בע\"מ", "בנק עמק-שרון", "בנק הנגב המערבי", "בנק השרון" };
    // The preposition before each name is dropped, and each name ends at its form. The phrase
    // about any other company adds nothing.
    QTest::newRow("a hebrew preposition inside a sentence starts a name with its form")
        << "3. סעיף 15 (ביטוח) – המשכיר מחייב אתכם לבטח תכולה אצל אלון ביטוח בע\"מ או אצל כל חברה אחרת.\n"
           "4. ההודעה נשלחה מאת יעלים שיווק בע\"מ לכל הדיירים.\n"
        << "heb"
        << "letter" << QStringList { "אלון ביטוח בע\"מ", "יעלים שיווק בע\"מ" };
    // The bank appears without its form and with it, but only the formed name is expected. The
    // firm after the salary transfer's dash keeps its short form, and the amounts are dropped.
    QTest::newRow("jordan's public shareholding form shortened after a name")
        << "بنك الريان الأردني\nكشف حساب\n"
           "2024/09/01   حوالة راتب – شركة الينابيع للأغذية م.ع.م                 945.000    2,229.350\n"
           "بنك الريان الأردني م.ع.م – خاضع لرقابة البنك المركزي الأردني\n"
        << "ara"
        << "statement" << QStringList { "بنك الريان الأردني م.ع.م", "شركة الينابيع للأغذية م.ع.م" };
    // The first bank's trade is on the next line and is joined to it. The second bank keeps both
    // of its trades joined by and, and stops before the time phrase.
    QTest::newRow("an arabic bank's name in the construct state before its trade, across a line")
        << "مشيراً إلى أن المعدات ستُستورد من ألمانيا، وأن بنك سهول الشام\nللاستثمار يقود تحالفاً مصرفياً.\n"
           "وحصلت الشركة على قرض من بنك دار الخليج للتنمية والتجارة العام الماضي.\n"
        << "ara"
        << "unknown" << QStringList { "بنك سهول الشام للاستثمار", "بنك دار الخليج للتنمية والتجارة" };
    // The leading spaces and the branch in full-width brackets are dropped from the shop's name.
    QTest::newRow("a chinese shop's branch in brackets after its name")
        << "      蜀香园川菜馆（滨江路店）\n地址：滨江路88号\n合计：128.00\n"
        << "zho"
        << "receipt" << QStringList { "蜀香园川菜馆" };
    // The HTML paragraph tags are not part of any name. The foreign country before the second firm
    // is dropped, the domestic country word stays in the third, and the firm named twice is
    // expected once.
    QTest::newRow("a foreign country's name before a chinese firm's name")
        << "<p>12月8日，华兴汽车股份有限公司与美国诺斯通电池有限公司在西安签署协议。</p>\n"
           "<p>12月9日，华兴汽车股份有限公司与中国远洋物流有限公司签署运输协议。</p>\n"
        << "zho"
        << "unknown" << QStringList { "华兴汽车股份有限公司", "诺斯通电池有限公司", "中国远洋物流有限公司" };
    // The town in full-width brackets before each form stays inside the name. The partner's words
    // and the field's label before the names are dropped.
    QTest::newRow("a chinese firm's town in brackets before its form; a partner's word before its name")
        << "5.2 系统运维由乙方的合作方恒信软件（苏州）有限公司提供。\n供应商：华远物流（宁波）有限公司\n"
        << "zho"
        << "contract" << QStringList { "恒信软件（苏州）有限公司", "华远物流（宁波）有限公司" };
    // The province at the end of the first line stays in its name. The second name stops before
    // the sentence's verb.
    QTest::newRow("a thai partnership's province ends its line")
        << "ห้างหุ้นส่วนจำกัด ลำดวนการค้า เชียงราย\nโทร 053-711-222\n"
           "ห้างหุ้นส่วนจำกัด ดอกแก้วพาณิชย์ ส่งสินค้าทุกวัน\n"
        << "tha"
        << "invoice" << QStringList { "ห้างหุ้นส่วนจำกัด ลำดวนการค้า เชียงราย", "ห้างหุ้นส่วนจำกัด ดอกแก้วพาณิชย์" };
}

void tst_DizezScriptNames::bankNamesWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("companies");
    // The plural articles joined to prepositions stay inside both names. The branch after the
    // comma is dropped.
    QTest::newRow("romance joining words with a plural article inside a bank's name")
        << "Pagamento: bonifico a 30 gg su Banca Popolare delle Colline, filiale di Lecco.\n"
           "Il conto è presso la Banca di Credito dei Monti Berici.\n"
        << "ita"
        << "confirmation"
        << QStringList { "Banca Popolare delle Colline", "Banca di Credito dei Monti Berici" };
    // The same bank in capitals and in mixed case is expected as two entries. The second keeps its
    // form after the comma.
    QTest::newRow("spanish joining words with an article, in capitals too")
        << "Entidad: BANCO RURAL DE LOS LLANOS\nTransferencia al Banco Rural de los Llanos, S.A.\n"
        << "spa"
        << "statement" << QStringList { "BANCO RURAL DE LOS LLANOS", "Banco Rural de los Llanos, S.A." };
    // And between two places stays in one bank's name, and the IBAN after the middle dot is
    // dropped. And between two banks splits them into two names.
    QTest::newRow("'and' between two places' names in one bank's name, not before a second bank")
        << "Forma de pago: transferencia\nBanca Urbasa y Andia · ES29 3008 0122 4127 0018 8412\n"
           "Pagamos con Banco Olivar y Caja Rural del Turia.\n"
        << "spa"
        << "invoice" << QStringList { "Banca Urbasa y Andia", "Banco Olivar", "Caja Rural del Turia" };
    // Only the bank is expected. The other firm, joined by and, has no form, and the list does not
    // include it.
    QTest::newRow("'and' in a sentence joins a bank and another firm, not one bank's name")
        << "El Banco Olivar y Textiles Moreno firmaron ayer el acuerdo de financiación.\n"
        << "spa"
        << "unknown" << QStringList { "Banco Olivar" };
    // Each name runs on through w or we to the seat that follows. The account number and the
    // branch after the comma are dropped.
    QTest::newRow("a cooperative bank's seat after its land's adjective, after 'w' and 'we'")
        << "Bank: Bank Kujawski Spółdzielczy w Sępólnie, nr rachunku 41 8348 0003 0000 0012 7701 0001\n"
           "Odbiorca: Mazurski Bank Spółdzielczy we Wronkach, oddział w Pile.\n"
        << "pol"
        << "invoice"
        << QStringList { "Bank Kujawski Spółdzielczy w Sępólnie", "Mazurski Bank Spółdzielczy we Wronkach" };
    // The bare name on the heading line adds no second entry; only the formed name is expected.
    QTest::newRow("jordan's short public shareholding form after a bank's name")
        << "كشف حساب\nبنك الرمال الأردني\nبنك الرمال الأردني م.ع.م – خاضع لرقابة البنك المركزي الأردني\n"
        << "ara"
        << "statement" << QStringList { "بنك الرمال الأردني م.ع.م" };
    // The governed noun stays in the first name, and its trade is joined from the next line. The
    // other word for bank also heads a name.
    QTest::newRow("arabic bank of a noun and the noun it governs, its trade on the next line; 'masraf'")
        << "وقال المدير إن المعدات ستُستورد من ألمانيا، وأن بنك وادي الفرات\n"
           "للتنمية سيموّل المشروع بقرض قيمته عشرة ملايين.\n"
           "طريقة الدفع: تحويل بنكي إلى حسابنا لدى مصرف الرمال التجاري\n"
        << "ara"
        << "invoice" << QStringList { "بنك وادي الفرات للتنمية", "مصرف الرمال التجاري" };
    // The first bank stops before the weekday. The central bank headed by the other word for bank
    // adds nothing.
    QTest::newRow("arabic: a governed noun without a trade is the sentence's; a central 'masraf' is none")
        << "وافق بنك سيناء الاثنين على القرض، وأعلن مصرف ليبيا المركزي عن الفائدة.\n"
        << "ara"
        << "unknown" << QStringList { "بنك سيناء" };
    // The sentence's first word, an object in a case ending, is dropped before both names, and so
    // are the words after them.
    QTest::newRow("turkish sentence's first word in a case before a bank's name")
        << "HESAP ÖZETİ\nÖdemenizi Trakya Kalkınma Bankası şubelerinden yapabilirsiniz.\n"
           "Siparişinizi Mavi Deniz Kargo ile gönderiyoruz.\n"
        << "tur"
        << "statement" << QStringList { "Trakya Kalkınma Bankası", "Mavi Deniz Kargo" };
    // The name starts after the indent, drops the joined preposition letter and ends at its form,
    // before the comma and branch.
    QTest::newRow("a hebrew preposition's letter joined to 'bank' before a name with its form")
        << "החשבון יתנהל\n   בבנק הצפון לישראל בע\"מ, סניף 176.\n"
        << "heb"
        << "contract" << QStringList { "בנק הצפון לישראל בע\"מ" };
    // The hyphen keeps two places as one name, which ends at the full stop.
    QTest::newRow("a hebrew bank named by two places joined by a hyphen")
        << "מימנו חלק בהלוואה מבנק חיפה-כרמל. אם אתם מתלבטים, תתקשרו.\n"
        << "heb"
        << "unknown" << QStringList { "בנק חיפה-כרמל" };
    // The adjacent literals join into one line. The payment kind before the second name is
    // dropped, while the hyphenated first word of the first name stays.
    QTest::newRow(
        "a payment's kind joined to a card's code before a bank; a hyphenated name's own first word")
        << "KASSENBON\nRhein-Main Kaffeerösterei GmbH\nSumme EUR 12,40\nEC-Zahlung Bankhaus Brandt & Sohn "
           "KG\n"
        << "deu"
        << "receipt" << QStringList { "Rhein-Main Kaffeerösterei GmbH", "Bankhaus Brandt & Sohn KG" };
    // The genitive's article between the bank's word and its name stays in both names, and the
    // declined bank word is kept as written. The branch and the town after the commas are dropped.
    QTest::newRow("albanian bank joined to its name by the genitive's article, with its form")
        << "Pagesa bëhet në llogarinë e shoqërisë pranë Bankës së Luginës sh.a., dega Tiranë.\n"
           "2015 – 2019: Analiste kredie, Banka e Luginës Ilire, Shkodër\n"
        << "sqi"
        << "cv" << QStringList { "Bankës së Luginës sh.a.", "Banka e Luginës Ilire" };
    QTest::newRow("persian development bank's own name after its kind")
        << "او افزود: «بخشی از سرمایه مورد نیاز از محل تسهیلات بانک توسعه کاوه تأمین\nشده است.»\n"
        << "fas"
        << "unknown" << QStringList { "بانک توسعه کاوه" };
    // A region's adjective with a lower-case noun heads three names, and the declined forms are
    // kept as written. The town after one form and the central bank's line add nothing.
    QTest::newRow("west and south slavic banks by their region's adjective and a lower-case noun, declined")
        << "Bankovní spojení: Jihomoravská spořitelní banka, a.s., č. ú. 1928374655/0800\n"
           "Sumu prosím uhraďte na náš účet v Tatranskej úverovej banke. Ďakujeme.\n"
           "Tekući račun: 205-0000000188412-66, Moravska banka a.d. Beograd\n"
           "Česká národní banka stanovila kurz.\n"
        << "ces"
        << "invoice"
        << QStringList { "Jihomoravská spořitelní banka, a.s.", "Tatranskej úverovej banke",
               "Moravska banka a.d." };
    // The first line yields a firm and a bank, and the bank in brackets on the Finnish line is
    // also expected; the account numbers are dropped.
    QTest::newRow("danish and finnish savings banks by their town's or land's name")
        << "Snedkeri Holm ApS · Bank: Lillebælt Sparekasse, reg. 0815 konto 4471092\n"
           "Vuokra maksetaan tilille FI21 5730 0820 4417 96 (Saimaan Säästöpankki), viitenumero 104 4172.\n"
        << "dan"
        << "invoice" << QStringList { "Snedkeri Holm ApS", "Lillebælt Sparekasse", "Saimaan Säästöpankki" };
    // Only the regional bank is expected. The European bank's name adds nothing.
    QTest::newRow("russian bank by its region's adjective and a lower-case noun; the european bank is none")
        << "Кредит на строительство предоставил Уральский промышленный банк. Министерство одобрило план.\n"
           "Средства выделил и Европейский банк реконструкции и развития.\n"
        << "rus"
        << "unknown" << QStringList { "Уральский промышленный банк" };
    // The charity's quoted food bank is not expected. The declined bank name in the first sentence
    // is.
    QTest::newRow("a food bank is a charity, no firm")
        << "Рахунок відкрито в Поліському кредитному банку.\nВолонтерка ГО «Рівненський продовольчий банк» "
           "(2022–2024).\n"
        << "ukr"
        << "cv" << QStringList { "Поліському кредитному банку" };
    // The declined name stops before the office's words. The central bank on the next line adds
    // nothing.
    QTest::newRow("estonian bank declined after its name; the central bank is none")
        << "Laenu võtmiseks pöörduda Peipsi Panga Tartu kontori poole.\nIntressimäära avaldab Eesti Pank.\n"
        << "est"
        << "minutes" << QStringList { "Peipsi Panga" };
    // The name goes on past the line break, and the branch in brackets after it is dropped.
    QTest::newRow("persian bank's name on the next line before its branch in brackets")
        << "وجه آن به حساب این شرکت نزد بانک\nنگین (شعبه مرکزی شیراز) واریز شود.\n"
        << "fas"
        << "letter" << QStringList { "بانک نگین" };
    // Et du stays in the first name up to the spaced colon. The second name runs past the line
    // break after du, and the transit number in brackets is dropped.
    QTest::newRow("a french bank's name over 'and' before a spaced colon, and over a line's break after 'du'")
        << "Règlement par virement à la Banque du Velay et du Vivarais :\nIBAN FR76 3000 4000 0100 0000 0000 "
           "000\nou par virement à notre compte à la Banque Nordique du\nQuébec (transit 01234).\n"
        << "fra"
        << "paymentreminder" << QStringList { "Banque du Velay et du Vivarais", "Banque Nordique du Québec" };
    // The person's name and the comma before the bank's word are dropped.
    QTest::newRow("a bank's word heads its name after a person's name and a comma")
        << "14:15  Financer la transition : M. Luc Marchal, Banque Ardennaise de Crédit SA\n"
        << "fra"
        << "unknown" << QStringList { "Banque Ardennaise de Crédit SA" };
    // The payment scheme's code and the dash before the name are dropped.
    QTest::newRow("a payment scheme's code and a dash before a bank's name")
        << "Kaedah bayaran : FPX – Bank Cempaka Berhad\nJumlah dibayar : RM 86.00\n"
        << "msa"
        << "ticket" << QStringList { "Bank Cempaka Berhad" };
    // The name runs through two joining words to its place, and the next sentence adds nothing.
    QTest::newRow("a savings bank's name of four words after its joining word")
        << "O projeto conta com a participação da Caixa de Crédito Agrícola do Alto Tâmega. A Câmara "
           "Municipal aprovou o pedido.\n"
        << "por"
        << "unknown" << QStringList { "Caixa de Crédito Agrícola do Alto Tâmega" };
    // The name's last word on the next line is joined, and the name ends before the semicolon.
    QTest::newRow("a romance bank's last word on the next line, before a semicolon")
        << "El pago, como siempre, a la cuenta de la cooperativa en el Banco de Fomento\nAndino; los datos "
           "van en la proforma adjunta.\n"
        << "spa"
        << "letter" << QStringList { "Banco de Fomento Andino" };
}

void tst_DizezScriptNames::scriptQuotedStarts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("companies");
    // One name keeps the winery's kind that opens its sentence after the currency's full stop. The
    // common nouns with articles before two other quoted names are dropped, so four names are
    // expected.
    QTest::newRow("bulgarian sentence opening with a winery's kind; a common noun opens none")
        << "Таксата е 1 200 лв. Винарска изба „Родопско злато“ ЕООД и „Брег Марин“ ООД са потвърдили.\n"
           "Изложителят „Терра Нова“ ЕАД предлага общ щанд. Заводът „Ясен“ АД доставя бурканите.\n"
        << "bul"
        << "minutes"
        << QStringList { "Винарска изба „Родопско злато“ ЕООД", "„Брег Марин“ ООД", "„Терра Нова“ ЕАД",
               "„Ясен“ АД" };
    // The company's kind opening an indented line stays in the name, and the town after the comma
    // is dropped. The definite company word alone before quotes is dropped.
    QTest::newRow("bulgarian company's kind opening its line; the company's word alone is the sentence's")
        << "Опит:\n        Застрахователно дружество „Бял Бор“ АД, София\n"
           "Дружеството „Сребърна вълна“ ЕАД плати вноската.\n"
        << "bul"
        << "cv" << QStringList { "Застрахователно дружество „Бял Бор“ АД", "„Сребърна вълна“ ЕАД" };
    // The letterhead's name in capitals and the declined name after its preposition are both
    // expected. The factory's declined word before the last quotes is dropped.
    QTest::newRow("serbian dairy's letterhead in capitals, and its name after a preposition")
        << "МЛЕКАРА „ПЛАНИНКА“ Д.О.О.\nИвањица\n\nНАРУЏБЕНИЦА бр. 14/2026\n\n"
           "За Млекару „Планинка“ д.о.о.\nМилан Јовић\n"
           "Од Фабрике „Тиса“ а.д. стиже амбалажа.\n"
        << "srp"
        << "order" << QStringList { "МЛЕКАРА „ПЛАНИНКА“ Д.О.О.", "Млекару „Планинка“ д.о.о.", "„Тиса“ а.д." };
    // The escaped ASCII double quotes serve both as the quote marks and inside the form's
    // abbreviation. The company word and its quoted name before the form stay in the first name;
    // before the quotes in the sentence, that word is dropped.
    QTest::newRow("hebrew quoted name before its kind and form; the company's word before quotes is none")
        << "\"אבני הגולן\" חברה לשיווק בע\"מ\nרחוב הרצל 5, צפת\n\n"
           "ההובלה באחריות חברת \"מהיר הצפון\" בע\"מ.\n"
        << "heb"
        << "letter" << QStringList { "\"אבני הגולן\" חברה לשיווק בע\"מ", "\"מהיר הצפון\" בע\"מ" };
    // The company's word between a name and its purpose stays inside the name. The construct
    // company word before the second name is dropped.
    QTest::newRow("hebrew company's word between a name and its purpose; before a name it is none")
        << "מגדל-כנרת חברה לביטוח בע\"מ\nרח' הגליל 3, טבריה\n\nהשמאות בוצעה על ידי חברת שמאי הצפון בע\"מ.\n"
        << "heb"
        << "policy" << QStringList { "מגדל-כנרת חברה לביטוח בע\"מ", "שמאי הצפון בע\"מ" };
    // The words that lead to each example are dropped, and so is the place after the first name.
    QTest::newRow("hebrew example after a comma, without the words that lead to it")
        << "אנו ממליצים לפנות לספק אחר, למשל עץ הזית בע\"מ מנצרת, או כגון אור הגליל בע\"מ.\n"
        << "heb"
        << "letter" << QStringList { "עץ הזית בע\"מ", "אור הגליל בע\"מ" };
}

void tst_DizezScriptNames::joinsAndStarts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("companies");
    // The first pair has no form on its first firm, so only the second firm is expected. In the
    // other two names the and-word belongs to one name, and the time phrase after the last name is
    // dropped.
    QTest::newRow(
        "two names of two words joined by and in a sentence are two firms, one word shares the name")
        << "Zu unseren Kunden zählen\nBergmann Fahrzeugtechnik und Holzwerk Rhön GmbH. Die Anlage baute "
           "Schmidt und Partner Haustechnik GmbH.\nThe cable was supplied by Nordic Cable and Wire "
           "Corporation last year.\n"
        << "deu"
        << "letter"
        << QStringList { "Holzwerk Rhön GmbH", "Schmidt und Partner Haustechnik GmbH",
               "Nordic Cable and Wire Corporation" };
    // The indented line that starts with and joins the name from the line above. The article
    // before it and the university's body add nothing.
    QTest::newRow("an indented line's break before and is no column's gap")
        << "    This software is not subject to any license of the Northern Telephone\n"
           "    and Telegraph Company or of the Regents of the University.\n"
        << "eng"
        << "unknown" << QStringList { "Northern Telephone and Telegraph Company" };
    // The possessive word before the name and the postposition after it are dropped; and stays
    // inside the name.
    QTest::newRow("turkish industry and trade stay one name in a sentence")
        << "Ürünler firmamız Ege Gıda Sanayi ve Dış Ticaret A.Ş. tarafından üretilir.\n"
        << "tur"
        << "letter" << QStringList { "Ege Gıda Sanayi ve Dış Ticaret A.Ş." };
    // The adjacent literals join into one row. The column's gap splits the signature's body from
    // the firm beside it, and the body adds nothing. The label before the last firm is dropped.
    QTest::newRow("a column's gap parts a signature's body from the firm joined by and beside it")
        << "______________________          ______________________\nCondomínio Residencial Jardim das "
           "Flores     Serrana Limpeza e Conservação Ltda.\nPrestadora: Pinhal Reparos e Pinturas Ltda.\n"
        << "por"
        << "contract"
        << QStringList { "Serrana Limpeza e Conservação Ltda.", "Pinhal Reparos e Pinturas Ltda." };
    QTest::newRow("a company's word after a footer's dash opens the firm's name")
        << "© 2025 La Gazette du Vercors – Société Dauphinoise de Médias SAS, 8 place Grenette\n"
        << "fra"
        << "unknown" << QStringList { "Société Dauphinoise de Médias SAS" };
    // The heading's lenticular brackets and the label inside them are not part of either name.
    QTest::newRow("japanese name in kana or kanji after a heading's bracket")
        << "【発送元】みどり物流株式会社\n【発注先】北斗精機株式会社\n"
        << "jpn"
        << "order" << QStringList { "みどり物流株式会社", "北斗精機株式会社" };
    // The salary's or rent's month before each payee and the amounts after it are dropped.
    QTest::newRow("the month a statement's salary or rent pays for stands before the payee")
        << "01-10-2026  SALARIS OKT  BOUWMAN DAKWERKEN B.V.          3.412,88\n03-10-2026  HUUR NOV KOOPMAN "
           "VASTGOED B.V.     950,00\n"
        << "nld"
        << "statement" << QStringList { "BOUWMAN DAKWERKEN B.V.", "KOOPMAN VASTGOED B.V." };
    // The sentence keeps the collection word at the head of the name after the line break. On the
    // dated row the same word is taken as the payment's kind and dropped.
    QTest::newRow(
        "a payment's kind after a sentence's word for a firm is the name's, on a statement's line not")
        << "Nezaplacenou částku postoupíme společnosti\nInkaso Haná, s.r.o., která ji vymůže.\n12.03.2026 "
           "Inkaso Teplo Brno, s.r.o.    -1 200,00\n"
        << "ces"
        << "letter" << QStringList { "Inkaso Haná, s.r.o.", "Teplo Brno, s.r.o." };
    // The full stop after the first name and the words before it are dropped. The side-by-side
    // headings add nothing, and the gap between the two signatures' firms splits them.
    QTest::newRow("indonesian parties' names side by side under their signatures, an ampersand inside one")
        << "Pembayaran ke rekening atas nama CV. SINAR JAYA PERCETAKAN & ADVERTISING.\n\nPIHAK PERTAMA      "
           "                   PIHAK KEDUA\nPT Mitra Bangun Lestari               CV Karya Tani Subur\n"
        << "ind"
        << "contract"
        << QStringList { "CV. SINAR JAYA PERCETAKAN & ADVERTISING", "PT Mitra Bangun Lestari",
               "CV Karya Tani Subur" };
    // The article before the name is dropped, the English phrase stays inside it, and the place
    // after it is dropped.
    QTest::newRow("an english verb, its article and its noun inside a greek or turkish firm's name")
        << "Το αυτοκίνητο το νοικιάσαμε από την Κρήτη Rent a Car Μ.Ι.Κ.Ε. στο αεροδρόμιο.\n"
        << "ell"
        << "unknown" << QStringList { "Κρήτη Rent a Car Μ.Ι.Κ.Ε." };
    // The object before the name and the firm word with its case ending after it are dropped.
    QTest::newRow("turkish rental firm by the english phrase")
        << "Aracı Akdeniz Rent a Car Ltd. Şti. firmasından kiraladık.\n"
        << "tur"
        << "letter" << QStringList { "Akdeniz Rent a Car Ltd. Şti." };
    // The words before the preposition and the preposition itself are dropped, and the day after
    // the form too.
    QTest::newRow("a romance preposition 'a' before a name joins no words to it")
        << "Pagado Recibo a Transportes Gómez S.L. el lunes.\n"
        << "spa"
        << "letter" << QStringList { "Transportes Gómez S.L." };
}

void tst_DizezScriptNames::wordsBeforeNamesAndCells_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("companies");
    // The online and bill payment labels before each payee and the amounts after it are dropped.
    QTest::newRow("an american statement's online and bill payments before the payee")
        << "04/15   ONLINE PMT GREYSTONE PROPERTY MGMT LLC      1,350.00              2,076.32\n"
           "04/16   BILL PMT NORTHFIELD WATER CO LLC               50.00              2,026.32\n"
        << "eng"
        << "statement" << QStringList { "GREYSTONE PROPERTY MGMT LLC", "NORTHFIELD WATER CO LLC" };
    // The conjunction opening a sentence is dropped before two names. Before a code with an
    // ampersand it stays, so If is expected in the third name.
    QTest::newRow("an english conjunction opens the sentence, not before a firm's code")
        << "The rate is now $2,180 plus HST. If Boreal Outfitters Inc. prefers, we can quote rail.\n"
           "When Northgate Freight Ltd delivers, please sign. If P&C Insurance Ltd covers it, fine.\n"
        << "eng"
        << "letter"
        << QStringList { "Boreal Outfitters Inc.", "Northgate Freight Ltd", "If P&C Insurance Ltd" };
    // Per before the name is dropped, and the heading and the engineer's line add nothing.
    QTest::newRow("an italian signature's 'per', a swedish given name")
        << "Lecco, 22/04/2024\n\nPer Officine Meccaniche Sangalli S.p.A.                 Il Lavoratore\n"
           "Ing. Carlo Sangalli\n"
        << "ita"
        << "contract" << QStringList { "Officine Meccaniche Sangalli S.p.A." };
    // Here the same word is a given name and stays at the head of the expected name, unlike the
    // signature row above.
    QTest::newRow("a swedish given name opens the name")
        << "Hej!\nPer Lindqvist Bygg AB skickar fakturan i morgon.\n"
        << "swe"
        << "letter" << QStringList { "Per Lindqvist Bygg AB" };
    // The trade word joined into one compound heads the quoted name. The owner, the address and
    // the receipt's headings add nothing.
    QTest::newRow("a greek compound trade's word heads a receipt's quoted name")
        << "   ΨΑΡΟΤΑΒΕΡΝΑ «Ο ΚΑΒΟΣ»\n   ΜΑΡΚΟΥ ΕΛΕΝΗ\n   ΑΚΤΗ ΜΙΑΟΥΛΗ 12\n   ΝΑΥΠΛΙΟ 211 00\n"
           "   ΑΠΟΔΕΙΞΗ ΛΙΑΝΙΚΗΣ ΠΩΛΗΣΗΣ\n   ΣΥΝΟΛΟ 24,00\n"
        << "ell"
        << "receipt" << QStringList { "ΨΑΡΟΤΑΒΕΡΝΑ «Ο ΚΑΒΟΣ»" };
    // The words for the business and its country before the foreign name are dropped, and the verb
    // after the form too.
    QTest::newRow("a vietnamese firm's country before its foreign name")
        << "Tại hội chợ, doanh nghiệp Nhật Bản Hoshino Trading Co., Ltd. ký biên bản ghi nhớ mua cà phê.\n"
        << "vie"
        << "unknown" << QStringList { "Hoshino Trading Co., Ltd." };
    QTest::newRow("a commonwealth firm's country or kind in brackets, no copyright's sign")
        << "The packing shall be done by Swift Movers (India) Pvt Ltd at the licensee's cost.\n"
           "Pest control is subcontracted to Cleanway Pest Management (S) Pte Ltd, which holds a licence.\n"
           "UMHLANGA FORGE CASTINGS (PTY) LTD\nCopyright (C) Northwind Systems Corp. All rights reserved.\n"
        << "eng"
        << "contract"
        << QStringList { "Swift Movers (India) Pvt Ltd", "Cleanway Pest Management (S) Pte Ltd",
               "UMHLANGA FORGE CASTINGS (PTY) LTD", "Northwind Systems Corp." };
    // The bracketed membership phrase and its closing bracket are dropped, and the given name
    // stays inside the name.
    QTest::newRow("a given name inside a singapore firm's name before its private mark")
        << "   (A member of Wong Kee Catering Pte. Ltd.)\n"
        << "eng"
        << "receipt" << QStringList { "Wong Kee Catering Pte. Ltd." };
    // The town after the bakery is dropped, but the hotel keeps it. The card payment label before
    // each row's payee is dropped.
    QTest::newRow("a statement row's town after the payee, not a hotel's")
        << "18.11.   18.11.  Kartenzahlung  BÄCKEREI HOLLENBERG WARENDORF                  7,60 -\n"
           "19.11.   19.11.  Kartenzahlung  HOTEL ZUR POST WARENDORF                     120,00 -\n"
           "20.11.   20.11.  Kartenzahlung  APOTHEKE AM MARKT                             17,60 -\n"
        << "deu"
        << "statement"
        << QStringList { "BÄCKEREI HOLLENBERG", "HOTEL ZUR POST WARENDORF", "APOTHEKE AM MARKT" };
    // The works' plural noun heads both names, and the joined article before the second name
    // belongs to the sentence.
    QTest::newRow("italian works in the plural before a joined article in a sentence")
        << "Carta fornita da Cartiere del Serchio S.p.A. – certificazione FSC; imballi delle Fonderie "
           "della Valle S.r.l.\n"
        << "ita"
        << "invoice" << QStringList { "Cartiere del Serchio S.p.A.", "Fonderie della Valle S.r.l." };
    // The online label and the payroll deposit label before the payees are dropped. On the
    // letterhead the same online word heads the firm's own name.
    QTest::newRow("a statement row's online payment and payroll deposit before the payee, a letterhead's not")
        << "09 Oct      ONLINE PARCELWAY MARKET SARL                  34.99      1,174.81\n"
           "Oct 01   PAYROLL DEP  HARBOURSIDE MARINE SERVICES LTD              2,912.44   5,330.80\n\n"
           "ONLINE SOLUTIONS LTD\n12 High Street\n"
        << "eng"
        << "statement"
        << QStringList { "PARCELWAY MARKET SARL", "HARBOURSIDE MARINE SERVICES LTD", "ONLINE SOLUTIONS LTD" };
    // The purchase label that opens several rows is dropped, as is the town after each payee. Two
    // names keep their quotes.
    QTest::newRow("a payment's kind that opens several statement rows, in a language without a list of them")
        << "02.05.24  02.05.24  ПОКУПКА ПОС Аптека „Лавандула“ Бургас                21,40\n"
           "03.05.24  03.05.24  ПОКУПКА ПОС Книжарница „Перо“ Бургас                  8,90\n"
           "05.05.24  05.05.24  ПОКУПКА ПОС ЧЕРНОМОРСКИ ГОРИВА АД Бургас             64,00\n"
        << "bul"
        << "statement" << QStringList { "Аптека „Лавандула“", "Книжарница „Перо“", "ЧЕРНОМОРСКИ ГОРИВА АД" };
    // The card purchase label and the trade word that heads several payees add nothing. Only the
    // two payees with a form are expected.
    QTest::newRow("a statement's payment kind before the payee, a trade's word heading several payees")
        << "04.09   Dankortkøb Fiskehuset Lemvig                 -212,50     4.100,00\n"
           "06.09   Dankortkøb Thyholm Tømmerhandel ApS          -980,00     3.120,00\n"
           "08.09   Dankortkøb Bager Olsen                        -45,00     3.075,00\n"
           "09.09   Café Havnen ApS                               -89,00     2.986,00\n"
           "11.09   Café Nordlys                                  -56,00     2.930,00\n"
           "12.09   Café Vestkysten                               -61,00     2.869,00\n"
        << "dan"
        << "statement" << QStringList { "Thyholm Tømmerhandel ApS", "Café Havnen ApS" };
    // The literals join over the phone number. After a sentence's word for a firm, the payment's
    // kind or collection word stays in the name. On the dated row the payment word is dropped.
    QTest::newRow(
        "a payment's kind after a sentence's word opens the firm's own name, on a statement's row none")
        << "Vragen over deze loonstrook: salarisadministratie via\nPayroll Diensten Utrecht B.V., tel. 030 "
           "123 45 67. Anders predamo terjatev družbi Inkaso Sava d.o.o.\n\n"
           "02.10.2026  Betaling Kaasboerderij Hoeve B.V.            12,50\n"
        << "nld"
        << "letter"
        << QStringList { "Payroll Diensten Utrecht B.V.", "Inkaso Sava d.o.o.", "Kaasboerderij Hoeve B.V." };
    // The preposition joined to the buses and the closing bracket are dropped.
    QTest::newRow("a bracket the sentence closes after a name")
        << "زيارة ميدانية إلى المزرعة (النقل بحافلات شركة الوادي للسياحة والنقل)\n"
        << "ara"
        << "unknown" << QStringList { "شركة الوادي للسياحة والنقل" };
    // Bank and trust joined by an ampersand or by and form two names. The article and time phrase
    // are dropped, the wrapped name joins over its indent, and the heading line adds nothing.
    QTest::newRow("an american bank and trust, and a bank's name broken over a sentence's line")
        << "Financing came from Boise Ridge Bank & Trust and the Harbor Bank and Trust Company.\n"
           "We moved our facilities from Northumbria\n   Commercial Bank to Wearside Bank plc last year.\n"
           "Account Summary\nCommerce Bank\n"
        << "eng"
        << "letter"
        << QStringList { "Boise Ridge Bank & Trust", "Harbor Bank and Trust Company",
               "Northumbria Commercial Bank", "Wearside Bank plc", "Commerce Bank" };
    // The field label with its spaced colon is dropped. The table's headings and the first row's
    // cell add nothing.
    QTest::newRow("a table's heading and the next column's heading are no name")
        << "ACENTE           : Kaya Sigorta Aracılık Hizmetleri Ltd. Şti.\n\n"
           "TEMİNATLAR                                     Sigorta Bedeli       Prim\n"
           "Bina                                           2.400.000,00 TL      1.104,00 TL\n"
        << "tur"
        << "policy" << QStringList { "Kaya Sigorta Aracılık Hizmetleri Ltd. Şti." };
}

void tst_DizezScriptNames::namesCutInOtherScripts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("companies");
    // The particles inside the first two names stay, because those names fill a bracket and a
    // field. In the sentence, the place and its particle before the name are dropped.
    QTest::newRow("a japanese name filling a bracket or a field keeps its joining particle, a sentence's not")
        << "運賃（星の浜運輸株式会社）\n"
           "運送：緑が丘物流株式会社\n"
           "荷物は東京の山田運輸株式会社に委託します。\n"
        << "jpn"
        << "invoice" << QStringList { "星の浜運輸株式会社", "緑が丘物流株式会社", "山田運輸株式会社" };
    // The name opening in kana after the field's colon is expected, and the branch and account
    // after the space are dropped. The regional bank phrase in the sentence adds nothing.
    QTest::newRow("a japanese bank's name opening in kana after a field's colon, not a sentence's word")
        << "お振込先：ひばり信濃銀行 松本支店 普通 7654321\n"
           "なお この地方銀行の口座もご利用いただけます。\n"
        << "jpn"
        << "invoice" << QStringList { "ひばり信濃銀行" };
    // The parenthesized short form U+3231 heads each name after a verb's or adverb's kana. Each
    // name ends before the particle after it.
    QTest::newRow("a japanese short form after a verb's kana, the name ending at the particle after it")
        << "塗装は引き続き㈱はやて塗装が担当いたします。\n"
           "なお㈱山田商事は東京に本社があります。\n"
        << "jpn"
        << "letter" << QStringList { "㈱はやて塗装", "㈱山田商事" };
    // The first firm's trade is joined from the next line and the place after it is dropped. A
    // participle stays as an adjective in the second firm and in the bank, and the noun after the
    // second firm is dropped.
    QTest::newRow("an arabic firm's trade on the next line, and a participle as its or a bank's adjective")
        << "نستورد الألواح من شركة السنابل\n"
           "للورق في الميناء، وتتولى شركة الفجر للنقل المبرد التوزيع.\n"
           "يحول المبلغ إلى حساب المؤجر لدى بنك الواحة المتحد للتنمية.\n"
        << "ara"
        << "contract"
        << QStringList { "شركة السنابل للورق", "شركة الفجر للنقل المبرد", "بنك الواحة المتحد للتنمية" };
    // The trade on the next line is joined to the name, and the auxiliary after it is dropped.
    QTest::newRow("an arabic firm's trade opening the only line that has one")
        << "يسرنا إبلاغكم بأن شركة الينابيع\n"
           "للصناعات الدوائية قد حصلت على الموافقة.\n"
        << "ara"
        << "letter" << QStringList { "شركة الينابيع للصناعات الدوائية" };
    // The sentence's object after the trade is dropped; the name ends at the trade.
    QTest::newRow("a noun after an arabic firm's trade is the sentence's object, not its adjective")
        << "أنجزت شركة الفجر للنقل المشروع في موعده.\n"
        << "ara"
        << "letter" << QStringList { "شركة الفجر للنقل" };
    // Each name ends at the payment's verb, a full stop, or the field's dash and number. In the
    // last sentence the name ends before the verb's noun.
    QTest::newRow("a persian bank's name runs to the payment's verb, a full stop or a field's dash")
        << "اجاره نزد بانک سپهر نوین واریز می‌شود.\n"
           "پرداخت نزد بانک توسعه تجارت کاوه.\n"
           "شماره حساب: بانک اعتبار نوین – ۱۲۳۴۵۶\n"
           "ما با بانک ملت همکاری داریم.\n"
        << "fas"
        << "contract"
        << QStringList { "بانک سپهر نوین", "بانک توسعه تجارت کاوه", "بانک اعتبار نوین", "بانک ملت" };
    // The adjacent literals join into one sentence. The adjective with its zero-width non-joiner
    // and the firm's own words after it stay inside the name.
    QTest::newRow("a persian adjective of inter- is the trade's, the firm's own words follow it")
        << "حمل توسط شرکت حمل و نقل بین‌شهری ستاره بار"
           " انجام می‌شود.\n"
        << "fas"
        << "invoice" << QStringList { "شرکت حمل و نقل بین‌شهری ستاره بار" };
    // The subject and time words before the wrapped name are dropped, its second line is joined,
    // and the postposition after its form is dropped. The third line adds nothing.
    QTest::newRow("a hindi name wrapped in its sentence starts after the line above's last sentence word")
        << "मैंने पिछले महीने अरुणाचल डेटा\n"
           "सिस्टम्स प्राइवेट लिमिटेड में काम शुरू किया।\n"
           "यह पत्र आपको सूचना के लिए भेजा गया है।\n"
           "कावेरी पैकेजिंग प्राइवेट लिमिटेड से माल आया।\n"
        << "hin"
        << "letter" << QStringList { "अरुणाचल डेटा सिस्टम्स प्राइवेट लिमिटेड", "कावेरी पैकेजिंग प्राइवेट लिमिटेड" };
}

void tst_DizezScriptNames::sentenceWordsAroundNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("companies");
    // The subject with its article and the construct after the preposition are dropped before each
    // name.
    QTest::newRow("hebrew subject with its article and a construct after a preposition lead to the name")
        << QStringLiteral("שלום רב,\nהמשלוח יוצא מחר מהמחסן בחולון, ההתקנה באחריות גל מיזוג בע\"מ.\n"
                          "התשלום יועבר עד סוף החודש, המשלוח לטובת דקל ציוד בע\"מ.\n")
        << "heb"
        << "letter" << QStringList { "גל מיזוג בע\"מ", "דקל ציוד בע\"מ" };
    // Both names keep an opening article, and the first keeps its own preposition letter. The
    // possessive phrase before the second name and the shop's branch add nothing.
    QTest::newRow("hebrew name opening with its article and a preposition's word of its own")
        << QStringLiteral("שלום רב,\nהציוד נרכש בסניף החנות, המשביר לצרכן בע\"מ.\n"
                          "הספק הקבוע שלנו, הדר מערכות מידע בע\"מ, יתקין אותו.\n")
        << "heb"
        << "letter" << QStringList { "המשביר לצרכן בע\"מ", "הדר מערכות מידע בע\"מ" };
    // The instrumental phrase before the acronym is dropped, though z also appears inside the
    // form. The second name keeps its office's words, and the town after it is dropped.
    QTest::newRow("slavic instrumental phrase a preposition governs before the firm's acronym")
        << "Premia jest wypłacana zgodnie z Regulaminem Wynagradzania KLM Sp. z o.o. w terminie.\n"
           "Zlecenie realizuje Biuro Projektowania PRT Sp. z o.o. z Gdańska.\n"
        << "pol"
        << "contract" << QStringList { "KLM Sp. z o.o.", "Biuro Projektowania PRT Sp. z o.o." };
    // The county's abbreviation before the tax rate adds nothing. The firm's form is followed by
    // an amount, which is dropped.
    QTest::newRow("american county's abbreviation before a tax rate; a firm's form before an amount")
        << "Subtotal                         $310.00\n"
           "Sales Tax (Harlan Co. 6.25%)      $19.38\n"
           "Shipped by Marlow Freight Co. 2 cartons\n"
        << "eng"
        << "invoice" << QStringList { "Marlow Freight Co." };
    // The fund's name with its trade word is not expected. The canteen label and dash before the
    // bakery are dropped.
    QTest::newRow("a fund's name going on after a trade's word; the trade's firm named alone")
        << "DEDUCTIONS\n"
           "Tax                                   1 200,00\n"
           "Clyde Motors Provident Fund           640,50\n"
           "Canteen - Harbour Bakery              90,00\n"
        << "eng"
        << "payslip" << QStringList { "Harbour Bakery" };
    // The honorific after the first name is dropped, and so is the verb clause before the first
    // two names. The place with its particle before the second and third names is dropped too.
    QTest::newRow("japanese name joined by its particle after a verb's clause; a place before it is not")
        << QStringLiteral("拝啓\n内装を担当いただいた森の音家具株式会社様に感謝申し上げます。\n"
                          "配送はご紹介いただいた東京の山田運輸株式会社に委託します。\n"
                          "梱包は大阪の川村梱包株式会社が行います。\n")
        << "jpn"
        << "letter" << QStringList { "森の音家具株式会社", "山田運輸株式会社", "川村梱包株式会社" };
    // The genitive suffix after each form and the verbs before each name are dropped, including
    // the question verb that ends the line above.
    QTest::newRow("a finnish sentence's verb of the first person plural or one asking opens no name")
        << "Hei,\n\nkiitos viestistä. Toivomme Pohjolan Matkat Oy:n vastaavan meille pian.\n"
           "Lähdemme kentältä kello kymmenen. Pitääkö\nLahtinen Oy:n auto tilata meille erikseen?\n"
        << "fin"
        << "letter" << QStringList { "Pohjolan Matkat Oy", "Lahtinen Oy" };
}

// Builds a main function that runs every private slot of this class through QtTest without a GUI
// application; the moc include after it supplies the meta-object code that Q_OBJECT needs.
QTEST_GUILESS_MAIN(tst_DizezScriptNames)
#include "tst_dizezscriptnames.moc"
