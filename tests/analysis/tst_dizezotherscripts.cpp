// Companies in other scripts: forms before or after the name, in quotes, and Cyrillic and Greek names.

#include "analysis.h"
#include "dizezfixtures.h"

#include <QtTest>

using namespace vaj::dizez;

// Data-driven QtTest cases that check which company names the analysis is expected to find in
// texts written in many scripts: Cyrillic, Greek, Arabic, Hebrew, Persian, Chinese, Japanese,
// Korean, Thai, Hindi, Vietnamese and some Latin ones. QtTest pairs each of the three private
// slots with the _data function of the same name and runs the slot once per row of that table. All
// three slots call the same routine in the testing namespace, so the three tables differ only in
// their rows. Each table declares the same four columns: the text, a three-letter language code, a
// document type and the list of company strings expected. The class keeps no state; each row
// carries everything a run needs.
class tst_DizezOtherScripts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest finds this function by its name and calls it before companiesInOtherScripts. Renaming
    // one without the other leaves the slot without its table.
    void companiesInOtherScripts_data();
    // Runs once per row of the table above. The shared routine takes no arguments, so whatever it
    // reads of the row comes from QtTest's current test data, not from this call.
    void companiesInOtherScripts() { testing::companiesInOtherScripts(); }
    // Where a Cyrillic or Greek company's name starts and ends, and how many firms a text names.
    void companiesInCyrillicAndGreek_data();
    // Same routine as the slot above; only the table differs. A failure is reported under this
    // slot's name together with the row's tag.
    void companiesInCyrillicAndGreek() { testing::companiesInOtherScripts(); }
    // Names in Asian, Arabic and Hebrew scripts cut at their sentence's words, a branch or a quote.
    void scriptNameCuts_data();
    // Calls the same shared routine over the rows of scriptNameCuts_data. A new case of this kind
    // goes into that table; nothing needs to change here.
    void scriptNameCuts() { testing::companiesInOtherScripts(); }
};

// Firms as languages and scripts write them: forms before or after the name, joined to it or in
// quotes, particles and prepositions attached, and what only looks like a firm.
void tst_DizezOtherScripts::companiesInOtherScripts_data()
{
    // All three data functions declare these four columns in this order and with these types.
    // Every newRow below must stream a text, a language, a type and a QStringList in exactly that
    // order, because QtTest matches streamed values to columns by position and checks their types.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("companies");
    // Quotes nested inside quotes stay in the expected strings exactly as written: straight quotes
    // inside guillemets for the first two names, and guillemets inside low-high quotes for the
    // third, whose form АД follows the closing mark. The dates, the payment words and the line
    // breaks before each name are in no expected string.
    QTest::newRow("quotes inside a name's quotes")
        << "01.11.2026  Заробітна плата\n            ТОВ «ЛЬВІВСЬКА ІТ-СТУДІЯ \"ЛЕВ\"»\n25.11.2026  "
           "Страховий "
           "платіж, ПАТ «СК \"Оберіг-Захід\"»\nДо: „Завод «Бяла»“ АД"
        << "ukr"
        << "statement"
        << QStringList { "ТОВ «ЛЬВІВСЬКА ІТ-СТУДІЯ \"ЛЕВ\"»", "ПАТ «СК \"Оберіг-Захід\"»",
               "„Завод «Бяла»“ АД" };
    // A trade word before a quoted name stays in the expected string along with the quotes
    // (supermarket, pharmacy, restaurant). A shop named inside a sentence is expected bare:
    // «Ромашка» occurs twice and is listed once. The text after a comma and the quoted titles on
    // the sixth line are not listed. The list is not in text order: the printer with ЕООД, on the
    // seventh line, comes first.
    QTest::newRow("shops by their trade's word before quotes")
        << "03.11  Супермаркет «Наш двір», Львів\n07.11  Аптека «Зелений хрест»\n28.11  Повернення, "
           "інтернет-магазин «Коробка»\nВчера в магазине «Ромашка» была акция.\nРЕСТОРАН „СТАРА ЧАРШИЈА“\n"
           "Внесок ОСББ «Городоцька 104». Роман «Война и мир». Фільм «Салон краси».\nПечатница „Принт“ ЕООД\n"
           "17.11.2026  Книжный магазин «Смена», Казань\nНовый магазин «Ромашка» открылся. Зав. кафедрой "
           "«Информатика».\n10.11.2026  Кафе «Чак-чак», Казань"
        << "ukr"
        << "statement"
        << QStringList { "Печатница „Принт“ ЕООД", "Супермаркет «Наш двір»", "Аптека «Зелений хрест»",
               "інтернет-магазин «Коробка»", "Ромашка", "РЕСТОРАН „СТАРА ЧАРШИЈА“", "Книжный магазин «Смена»",
               "Кафе «Чак-чак»" };
    // A lower-case noun right before а.д. stays inside the name (Нишка банка а.д., Пощенска
    // штедионица а.д.), while the bracket and the conjunction before these names are cut. The
    // forms that have no name before them are not listed. The sole trader's line ending in ПР
    // keeps its trade words in front.
    QTest::newRow("a lower-case noun before a Cyrillic form")
        << "Текући рачун (Нишка банка а.д.) и Пощенска штедионица а.д. Плаћање врши а.д. Наша фирма д.о.о. "
           "ради.\nУгоститељска радња Јовановић Мирослав ПР\n"
        << "srp"
        << "order"
        << QStringList { "Нишка банка а.д.", "Пощенска штедионица а.д.",
               "Угоститељска радња Јовановић Мирослав ПР" };
    // The sole traders' forms ИП and ФОП take the person's full name, or a surname with initials,
    // after them. The text after the comma following the initials is cut. On the last line the
    // same letters appear with no person's name, and they are not listed.
    QTest::newRow("russian and ukrainian sole traders")
        << "Продавец: ИП Петров Сергей Иванович\nПоставщик ИП Соколова А. В., склад\nОтримувач: ФОП "
           "Коваленко "
           "Олена Петрівна\nИП адрес и ИП-телефония."
        << "rus"
        << "invoice"
        << QStringList { "ИП Петров Сергей Иванович", "ИП Соколова А. В.", "ФОП Коваленко Олена Петрівна" };
    // Korean particles joined to a name are cut, so '(주)대성통운의' is expected as '(주)대성통운' and
    // '(주)하이가' as '(주)하이'. Of the two names after the written-out form 주식회사, only the first is
    // listed; '주식회사 대한 물류' is not.
    QTest::newRow("korean particles after a name")
        << "(주)대성통운의 기사님과 (주)한빛정밀을 거쳐 (주)하나로에 도착, (주)하이가 보낸 (주)다산에서\n"
           "주식회사 한빛로지스틱은 주식회사 대한 물류와 계약"
        << "kor"
        << "letter"
        << QStringList { "(주)대성통운", "(주)한빛정밀", "(주)하나로", "(주)하이", "(주)다산",
               "주식회사 한빛로지스틱" };
    // The declined Greek bank name runs over a line break and is expected joined by one space. The
    // bank followed by an article and a country, and the bank before the IBAN label, are not
    // listed. und is the ISO 639 code for an undetermined language; this row uses it for a text
    // that mixes Greek and Arabic.
    QTest::newRow("a greek bank declined and an arabic sentence before a name")
        << "Το ποσό καταβλήθηκε μέσω της Τράπεζας\nΠελοποννήσου και της Τράπεζας της Ελλάδος.\nΤράπεζα IBAN "
           "GR12\n"
           "تم التحويل إلى النخيل للمقاولات ذ.م.م\n"
        << "und"
        << "letter" << QStringList { "Τράπεζας Πελοποννήσου", "النخيل للمقاولات ذ.م.م" };
    // Chinese has no spaces, so each expected name starts where the words before it end ('纸张由',
    // '本公司的子公司'). The sentence ending in a bare 有限公司 gives no entry. The last two lines differ
    // only in their city prefix, and each prefix stays in its own expected string.
    QTest::newRow("chinese names inside sentences")
        << "纸张由苏州东方纸业股份有限公司供应。我们与华为技术有限公司合作，由我司委托顺达物流有限公司送货。"
           "\n"
           "合同由上海和平饭店有限公司签署。这是一家有限公司。本公司的子公司上海华明有限公司开业。\n"
           "我们的供应商北京远方物流有限公司负责运输。\n我们公司委托上海远方物流有限公司送货。"
        << "zho"
        << "letter"
        << QStringList { "苏州东方纸业股份有限公司", "华为技术有限公司", "顺达物流有限公司",
               "上海和平饭店有限公司", "上海华明有限公司", "北京远方物流有限公司", "上海远方物流有限公司" };
    // Japanese forms come after the name (株式会社), before it in short form with ASCII brackets, or
    // after it in full-width brackets. Each expected string keeps the bracket style of the text.
    // The particle before the first name and '製のもの' after the last are cut.
    QTest::newRow("japanese forms after a particle and shortened")
        << "弊社は山田製作所株式会社と契約しました。\n(株)さくら電機 営業部\n発送元：ミナト物流（株）\n"
           "ボールペンは前回と同じく大和インキ工業（株）製のものを希望します。\n"
        << "jpn"
        << "letter"
        << QStringList { "山田製作所株式会社", "(株)さくら電機", "ミナト物流（株）", "大和インキ工業（株）" };
    // The leading spaces and the bracketed note after the Thai name are cut, while the Persian
    // bracketed form (سهامی خاص) stays. The Hebrew form בע"מ contains a straight double quote, so
    // the escaped quote is part of both Hebrew expected strings. The second Hebrew name is quoted
    // in the text but expected without its outer quotes. The last Persian bank is not listed.
    QTest::newRow("thai, hindi, hebrew and persian forms")
        << "     บริษัท บ้านดอยฟ้า คอฟฟี่ จำกัด (สำนักงานใหญ่)\nबैंक खाता : गंगा यमुना बैंक लि., शाखा आलमबाग\n"
           "नियोक्ता: अवध पैकेजिंग प्रा. लि.\nבהוראת קבע בבנק הצפון בע\"מ או בכל בנק אחר; לחברת הגבייה \"גבייה "
           "צפון שירותים בע\"מ\", ולא לבנק.\nبه حساب شرکت فولاد سپاهان (سهامی خاص) واریز شد. شرکت ما خوب "
           "است.\nنزد بانک تجارت شعبه چهارباغ و بانک مرکزی"
        << "und"
        << "letter"
        << QStringList { "บริษัท บ้านดอยฟ้า คอฟฟี่ จำกัด", "गंगा यमुना बैंक लि.", "अवध पैकेजिंग प्रा. लि.",
               "בנק הצפון בע\"מ", "גבייה צפון שירותים בע\"מ", "شرکت فولاد سپاهان (سهامی خاص)", "بانک تجارت" };
    // Vietnamese forms such as Công ty TNHH and Ngân hàng TMCP open the name, which runs up to the
    // next comma or full stop. 'Công ty chúng tôi' uses the form's words with no name after them
    // and is not listed. The line in capitals is expected in capitals.
    QTest::newRow("vietnamese forms before the name")
        << "Sáng nay Công ty TNHH Du lịch Sơn Trà Xanh đã đón khách, tiền qua Ngân hàng TMCP Á Châu.\n"
           "Công ty chúng tôi rất vui.\nCÔNG TY CỔ PHẦN XÂY DỰNG AN PHÚ"
        << "vie"
        << "letter"
        << QStringList { "Công ty TNHH Du lịch Sơn Trà Xanh", "Ngân hàng TMCP Á Châu",
               "CÔNG TY CỔ PHẦN XÂY DỰNG AN PHÚ" };
    // The 'và' inside the first name joins two of its trades and stays. In the second sentence
    // 'và' joins two firms: the first name is cut before it, and the firm after it is not listed.
    QTest::newRow("vietnamese trades joined by and inside a name, another firm after and")
        << "Hợp đồng với Công ty TNHH Thương mại và Dịch vụ Hải Long.\n"
           "Bên B giao hàng cho Công ty Cổ phần Bán lẻ Hương Giang và Tổng công ty Vận tải Thành Đạt."
        << "vie"
        << "contract"
        << QStringList { "Công ty TNHH Thương mại và Dịch vụ Hải Long",
               "Công ty Cổ phần Bán lẻ Hương Giang" };
    // Both rows below use this text, so they differ only in their language column. 'CV Anda' in
    // the first sentence is the letters CV with no firm after them.
    const QString indonesian
        = "Saya bekerja di PT Parahyangan Baja Mandiri sejak 2019, lalu di CV Kode Kreatif "
          "Nusantara. Kirim CV Anda ke HRD.\nPT Sinar Priangan Tekstil Tbk\nAgus;Toko Roti Sari "
          "Mentega;2021\n"
          "Beli di toko roti dekat Bengkel Sepeda Pasteur Jaya.";
    // With ind, five names are expected: PT, CV and Tbk forms plus the trade words Toko Roti and
    // Bengkel. 'CV Anda', 'HRD' and the lower-case 'toko roti' give nothing. The semicolons around
    // 'Toko Roti Sari Mentega' bound it on both sides. The list begins with the second line's Tbk
    // name, not in text order.
    QTest::newRow("indonesian forms and trades before the name")
        << indonesian << "ind"
        << "letter"
        << QStringList { "PT Sinar Priangan Tekstil Tbk", "PT Parahyangan Baja Mandiri",
               "CV Kode Kreatif Nusantara", "Toko Roti Sari Mentega", "Bengkel Sepeda Pasteur Jaya" };
    // Same text with eng: only the name ending in Tbk is expected, so the forms PT and CV before a
    // name and the Indonesian trade words give nothing under this language. A change that ignored
    // the language column would make this row and the one above disagree.
    QTest::newRow("the same words in an english text")
        << indonesian << "eng"
        << "letter" << QStringList { "PT Sinar Priangan Tekstil Tbk" };
    // Turkish forms made of several short words (San. ve Tic. Ltd. Şti.) are kept whole, in
    // capitals or not, and 'ile' between two firms splits them. The Portuguese name keeps its
    // comma before Unipessoal Lda. on the same line. 'PADARIA CENTRAL', whose form is on the next
    // line, is not listed, and neither is the street line.
    QTest::newRow("turkish and portuguese forms of several words")
        << "YEŞİLVADİ TEKSTİL SAN. VE TİC. LTD. ŞTİ.\nYılmaz Gıda San. ve Tic. A.Ş. ile Körfez Tic. Ltd. "
           "Şti.\n"
           "Farmácia São Lázaro, Unipessoal Lda.\nRua de São Lázaro\n\nPADARIA CENTRAL\nUnipessoal, Lda.\n"
        << "und"
        << "letter"
        << QStringList { "YEŞİLVADİ TEKSTİL SAN. VE TİC. LTD. ŞTİ.", "Yılmaz Gıda San. ve Tic. A.Ş.",
               "Körfez Tic. Ltd. Şti.", "Farmácia São Lázaro, Unipessoal Lda." };
    // Two columns share each line, with labels over names. From the second line only 'Drukarnia
    // Odrzańska' is expected; 'Kawiarnia Pod Zegarem' is not. On the third line 'Papiernia Nowak'
    // ends at the wide gap before the next label, and the person after Nabywca is not listed. The
    // list puts the third line's name first.
    QTest::newRow("a field's label beside another")
        << "Sprzedawca:                             Nabywca:\nDrukarnia Odrzańska                     "
           "Kawiarnia Pod Zegarem\nSprzedawca: Papiernia Nowak      Nabywca: Jan Kowalski\n"
        << "pol"
        << "invoice" << QStringList { "Papiernia Nowak", "Drukarnia Odrzańska" };
    // The first bank's name ends with its adjective before the closing bracket. On the second line
    // the words after 'بنك الفجر' are cut, leaving a two-word name.
    QTest::newRow("an arabic bank's adjective of origin after its name")
        << "طريقة الأداء: بطاقة بنكية (تم الخصم عبر بنك الساحل المغربي)\nالتحويل إلى بنك الفجر الأسبوع "
           "الماضي."
        << "ara"
        << "confirmation" << QStringList { "بنك الساحل المغربي", "بنك الفجر" };
    // Chinese line breaks join with no space ('华锐智能装备' plus '有限公司' gives '华锐智能装备有限公司'), while the
    // Latin bank broken after 'Kereskedelmi' joins with one space. The Latin names sit inside
    // Chinese sentences with no spaces around them. The text after '中国建设银行', and the kinds '国际快运'
    // and '当地银行', give nothing.
    QTest::newRow("chinese banks, carriers and latin names inside sentences")
        << "余款请汇至我司在中国建设银行佛山分行的账户。货物已由东风速运送达杭州，样品通过国际快运寄出。\n"
           "设备来自江苏无锡的华锐智能装备\n有限公司，厂房由建筑商Alföld Építő "
           "Kft.承建，融资由当地的Tiszántúli "
           "Kereskedelmi\nBank牵头。请勿在当地银行开户。"
        << "zho"
        << "letter"
        << QStringList { "中国建设银行", "东风速运", "华锐智能装备有限公司", "Alföld Építő Kft.",
               "Tiszántúli Kereskedelmi Bank" };
    // With type unknown, the firm with Công ty TNHH and the workshop after the lower-case 'xưởng'
    // are expected, the workshop without its trade word. 'khách sạn Hội An' is not listed.
    QTest::newRow("vietnamese names in a sentence")
        << "Đến Đà Nẵng, mình thuê xe của Công ty TNHH Du lịch Sơn Trà Xanh để vào Hội An. Mình mua đèn lồng "
           "ở "
           "xưởng Hoa Đăng Hội An và ở khách sạn Hội An."
        << "vie"
        << "unknown" << QStringList { "Công ty TNHH Du lịch Sơn Trà Xanh", "Hoa Đăng Hội An" };
    // The lower-case 'ngân hàng' and 'công ty' bring in a name that is expected without them.
    // 'ngân hàng Nhà nước' and 'công ty Mình' are not listed, so a capitalised word after the
    // trade word is not enough on its own.
    QTest::newRow("vietnamese banks and firms by their word in a sentence")
        << "Tiền được chuyển qua ngân hàng Vietcombank và ngân hàng ACB, không qua ngân hàng Nhà nước. Xe "
           "của "
           "công ty Hoa Sen đến, còn công ty Mình thì không.\n"
        << "vie"
        << "letter" << QStringList { "Vietcombank", "ACB", "Hoa Sen" };
    // A quoted name opening the line after its trade word is expected bare. The declined bank
    // names keep their declension (Сбербанке, Альфа-Банка). Compounds ending in -банк, such as
    // Центробанк and Фотобанк, give nothing. The quoted shop name split by a blank line is not
    // listed, and of the two Greek quoted names only the first is.
    QTest::newRow("cyrillic and greek names over a line's break and declined banks")
        << "Обед заказан в кафе\n«Теремок». Страховку оформляет страховая компания\n«Верхневолжская». "
           "Деньги перевести в Сбербанке или на карту Альфа-Банка. Центробанк снизил ставку, Фотобанк "
           "«Лори» закрылся.\nКнижный магазин «Смена\n\nЗакрыто»\nΤο ελαιοτριβείο «Ο Ταξιάρχης» και ο "
           "σύλλογος «Φίλοι της Ελιάς» βοήθησαν."
        << "rus"
        << "letter" << QStringList { "Теремок", "Верхневолжская", "Сбербанке", "Альфа-Банка", "Ο Ταξιάρχης" };
    // The particles after 株式会社 names are cut, and so is 御中 after a space on the last line.
    QTest::newRow("japanese names after their form before a particle")
        << "先月、株式会社みなと商事に発注しました。前回は株式会社さくら電機の便で届きました。\n株式会社丸の"
           "内ビル 御中\n"
        << "jpn"
        << "letter" << QStringList { "株式会社みなと商事", "株式会社さくら電機", "株式会社丸の内ビル" };
    // Arabic trade words open each name, and a second trade joined by و stays inside it. The
    // Persian names contain U+200C, the zero-width non-joiner, in both the text and the expected
    // strings, so a match needs it kept. The later uses of 'للسياحة' and the last 'للطيران' are
    // not listed.
    QTest::newRow("arabic and persian firms by their trade")
        << "وكالة الياسمين للأسفار والسياحة\nيوم 8 جانفي: الإقلاع نحو جدة على متن طائرة الواحة للطيران. نظم "
           "الديوان الوطني للسياحة معرضا وتم الترويج للسياحة مع المعهد العالي للسياحة، ولا نرى الحاجة "
           "للطيران.\n"
           "تم التحويل إلى النخيل للمقاولات ذ.م.م\nحمل بار توسط شرکت حمل و نقل پارس\u200Cبار به انبار خریدار "
           "انجام "
           "می\u200Cشود.\nخریدار: شرکت ساختمانی البرز نوین با مسئولیت "
           "محدود\n"
        << "ara"
        << "letter"
        << QStringList { "وكالة الياسمين للأسفار والسياحة", "الواحة للطيران", "النخيل للمقاولات ذ.م.م",
               "شرکت حمل و نقل پارس\u200Cبار", "شرکت ساختمانی البرز نوین با مسئولیت محدود" };
    // The title spread out by spaces gives nothing. Names inside full-width brackets end at '・' or
    // at the space before VISA. '貨物運輸' at the start of a line with no name is not listed. 有限会社
    // followed by a space keeps that space in the expected string.
    QTest::newRow("japanese firms by their trade and a spaced title")
        << "                    領 収 書\n　配送料（ヤマネコ運輸・小松市宛）  ￥ "
           "3,200\nお支払方法：クレジットカード（北陸信販 "
           "VISA）\n貨物運輸の料金は別途。\n有限会社 ひがし工芸舎\nTEL 076-252-48XX\n"
        << "jpn"
        << "receipt" << QStringList { "ヤマネコ運輸", "北陸信販", "有限会社 ひがし工芸舎" };
    // In this CSV table only the supplier column gives names, one per data row, with or without a
    // form. The header row and the other cells give nothing.
    QTest::newRow("a column of suppliers in japanese")
        << "品番,商品名,産地,仕入先,内容量\nKG-101,深蒸し茶,静岡県掛川市,有限会社森田園,100g\n"
           "KK-301,玄米茶,静岡県菊川市,菊川グリーン農園,200g\nFK-601,玉露,福岡県久留米市,星野茶園,50g\n"
        << "jpn"
        << "unknown" << QStringList { "有限会社森田園", "菊川グリーン農園", "星野茶園" };
    // The Bulgarian petrol station keeps its trade word and low-high quotes. The Greek firm,
    // quoted whole with its four-letter form Α.Β.Ε.Ε., is expected without the guillemets around
    // it. The dates and the amount on the statement line are cut.
    QTest::newRow("a petrol station by its trade and a greek form of four letters")
        << "17.02    16.02    Картово плащане – Бензиностанция „Рожен“,      90,00\nθα προμηθεύει η\n"
           "«Υαλουργία Θεσσαλίας Α.Β.Ε.Ε.» από τη Λάρισα."
        << "bul"
        << "statement" << QStringList { "Бензиностанция „Рожен“", "Υαλουργία Θεσσαλίας Α.Β.Ε.Ε." };
    // Arabic names keep their complements after the trade word: the shop runs on to its
    // prepositional phrase, the bank keeps its adjective inside the bracket, and the carrier opens
    // the line after a break. 'بنك المغرب' is not listed.
    QTest::newRow("arabic shops, carriers and banks with their complements")
        << "شكراً لتسوقكم من متجر بيت النخيل للأواني المنزلية. طريقة الأداء: بطاقة بنكية (تم الخصم عبر بنك "
           "الساحل المغربي)\nثم تسليمه إلى\nشركة الأمان للنقل السريع التي توصله إلى الرباط. وافق بنك المغرب "
           "على "
           "ذلك.\n"
        << "ara"
        << "confirmation"
        << QStringList { "متجر بيت النخيل للأواني المنزلية", "بنك الساحل المغربي",
               "شركة الأمان للنقل السريع" };
    // Turkish firms without a form: a carrier whose line ends before 'ile', and a sign-off line
    // after 'Sevgiyle,'. The firm named in full with A.Ş. is expected once, and its later
    // possessive form gives no second entry. 'Kargo' and 'Bankası' after generic words are not
    // listed.
    QTest::newRow("turkish firms by their trade without a form")
        << "Siparişiniz depomuzdan Anadolu Hızlı Kargo\nile gönderilecek. Ücretsiz Kargo ve Kasko Sigorta "
           "fırsatı! Merkez Bankası "
           "faizi düşürdü. Egesun Gıda Sanayi ve Ticaret A.Ş. ile görüştük; Egesun Gıda'nın müdürü konuştu.\n"
           "Sevgiyle,\nYeşilvadi Ev Tekstili\n"
        << "tur"
        << "letter"
        << QStringList { "Anadolu Hızlı Kargo", "Egesun Gıda Sanayi ve Ticaret A.Ş.",
               "Yeşilvadi Ev Tekstili" };
    // A firm written both with and without its form gives two expected strings, one per spelling,
    // in Korean, Hebrew and Arabic. The bare Korean name occurs twice, once in brackets and once
    // before a team word, and is listed once. The Hebrew name without its form is cut at the dash
    // before the year.
    QTest::newRow("a firm named with its form and without it elsewhere")
        << "[한빛로지스틱] 최종 합격 안내\n안녕하세요. 한빛로지스틱 인사팀 김도윤입니다.\n김도윤 "
           "드림\n주식회사 한빛로지스틱\n"
           "ספרי הכרמל בע\"מ\nרחוב חורב 14, חיפה\nתודה ולהתראות!\nספרי הכרמל - מאז 1978\n"
           "شكراً لتسوقكم من متجر بيت النخيل للأواني المنزلية.\nبيت النخيل للأواني المنزلية ش.م.م\n"
        << "und"
        << "letter"
        << QStringList { "주식회사 한빛로지스틱", "한빛로지스틱", "ספרי הכרמל בע\"מ", "ספרי הכרמל",
               "متجر بيت النخيل للأواني المنزلية", "بيت النخيل للأواني المنزلية ش.م.م" };
    // The card company is expected without the bracket or the masked number. The generic card word
    // before the second mask is not listed.
    QTest::newRow("a korean card company before a masked number")
        << "결제 수단: 신용카드 (한결카드 ****-1182), 2026-03-09 결제 완료\n체크카드 ****-4410 사용\n"
        << "kor"
        << "receipt" << QStringList { "한결카드" };
    // Korean names end where Hangul meets Latin letters or other characters. '누리카드' after 'Card '
    // and '대성통운' before its particle are expected. 'X미래카드' and '한진택배A', each joined to a Latin
    // letter, are not.
    QTest::newRow("korean names at the ends of their script's runs")
        << "Card 누리카드\t\t ****-2231 / X미래카드 ****-1000\n배송: 대성통운으로 발송, 한진택배A 아님\n"
        << "kor"
        << "receipt" << QStringList { "누리카드", "대성통운" };
    // Kinds of carrier, bank and trading firm give nothing. The only entries are the one named
    // carrier in Chinese and the one in Japanese; the Persian line gives none.
    QTest::newRow("kinds of carriers, banks and trades are no firms")
        << "样品通过铁路快运寄出，贷款在国有大型银行办理，由顺丰速运送达。\n地元物産を販売。佐川急便で発送。"
           "\n"
           "خرید از شرکت بازرگانی خارجی انجام شد.\n"
        << "und"
        << "letter" << QStringList { "顺丰速运", "佐川急便" };
    // A lower-case role word before quotes yields only the quoted name, without quotes. The short
    // forms ПП, ТД and ГК keep themselves and the guillemets. The quoted '%s' and the quoted
    // department are not listed. In the Japanese line, the banks after 'は' and a comma are
    // expected, but the kinds of bank in between are not.
    QTest::newRow("more firms' roles and forms before quotes, and japanese banks after kana")
        << "Кредит выдал банк «Возрождение», книгу выпустило издательство «Азбука», тариф выбрал оператор "
           "«Связьком», а бинарный оператор «%s» без операнда.\nПостачальник: ПП «Ранок», ТД «Волга» и ГК "
           "«Самолёт». Кафедра «Физика».\n"
           "お支払いは名港銀行へ。大手銀行や都市銀行ではなく、岐阜信用金庫でも可。\n"
        << "rus"
        << "letter"
        << QStringList { "Возрождение", "Азбука", "ПП «Ранок»", "ТД «Волга»", "ГК «Самолёт»", "名港銀行",
               "岐阜信用金庫" };
    // Arabic and Persian shops named by their kind's word keep that word. 'مطعم الجامعة' and the
    // Persian online shop followed by a pronoun are not listed.
    QTest::newRow("arabic and persian shops by their kind's word")
        << "اشتريت الدواء من صيدلية الشفاء ثم تناولنا الغداء في مطعم الجامعة.\n"
           "خرید از فروشگاه رفاه انجام شد و دارو از داروخانه دکتر احمدی به خانه رسید. فروشگاه اینترنتی ما "
           "باز است.\n"
        << "fas"
        << "receipt" << QStringList { "صيدلية الشفاء", "فروشگاه رفاه", "داروخانه دکتر احمدی" };
    // The Korean carrier and airline keep their trade word, and the particles 로 and 의 joined after
    // them are cut. Compounds that put a generic word before the same trade word give nothing.
    QTest::newRow("korean carriers and airlines by their trade")
        << "상품은 한진택배로 발송되며 편의점택배도 가능합니다. 제주항공의 저가항공 노선, 유가증권 거래.\n"
        << "kor"
        << "letter" << QStringList { "한진택배", "제주항공" };
    // The Hebrew prefixes ב and ל joined to בנק are cut, so 'בבנק הפועלים' is expected as 'בנק
    // הפועלים'. The bank followed by 'אחר' and 'בנק ישראל' are not listed.
    QTest::newRow("hebrew banks without a legal form")
        << "התשלום יחויב בבנק הפועלים, סניף 612. ההחזר יועבר לבנק לאומי או לבנק אחר. בנק ישראל העלה את "
           "הריבית.\n"
        << "heb"
        << "letter" << QStringList { "בנק הפועלים", "בנק לאומי" };
    // Statement columns are separated by two spaces. The shop between the entry's kind and the
    // amount is expected, except '连锁超市'. After the label '商户：' the pharmacy is expected, and the
    // supermarket inside a sentence is not.
    QTest::newRow("chinese shops as a statement's column or a field")
        << "01-05  消费  华联超市  -128.00\n01-07  消费  连锁超市  "
           "-12.00\n商户：同仁大药房\n我们在附近的超市买了水果。\n"
        << "zho"
        << "statement" << QStringList { "华联超市", "同仁大药房" };
    // The restaurant in brackets after a building and its floor is not listed; the bookshop in the
    // later bracket is.
    QTest::newRow("chinese room on a building's floor is no shop")
        << "09:00  开幕式\n12:00–13:30  午餐（宾馆三楼自助餐厅）\n14:00  参观（长江书店）\n"
        << "zho"
        << "unknown" << QStringList { "长江书店" };
    // Thai has no spaces between words, so a bank joined to the verb before it and to 'สาขา' after
    // it is cut at both points. The bank followed by 'อื่น' and 'ธนาคารแห่งประเทศไทย' are not
    // listed.
    QTest::newRow("thai banks joined to their word")
        << "ชำระผ่านธนาคารกสิกรไทย สาขาสีลม หรือโอนเข้าธนาคารกรุงเทพสาขาบางรัก ไม่รับธนาคารอื่น "
           "ธนาคารแห่งประเทศไทยประกาศ\n"
        << "tha"
        << "letter" << QStringList { "ธนาคารกสิกรไทย", "ธนาคารกรุงเทพ" };
    // Hindi names ending in a transliterated English trade word. 'मेसर्स' before the second name
    // is cut, and the trade word after 'स्थानीय' gives nothing.
    QTest::newRow("hindi firms by an english trade's word")
        << "हमने शर्मा ट्रेडर्स से सामान खरीदा। मेसर्स गुलाबी नगर ट्रैवल्स ने टिकट भेजे।\nस्थानीय ट्रांसपोर्ट महंगा है।\n"
        << "hin"
        << "letter" << QStringList { "शर्मा ट्रेडर्स", "गुलाबी नगर ट्रैवल्स" };
    // Each line holds a date, the payment's kind, the payee with its form, and an amount. The
    // expected strings keep only the payee and its form. On the third line a reference number
    // between the form and the amount is cut as well.
    QTest::newRow("greek statement lines: the payment's kind is no part of the payee")
        << "03/03    ΑΓΟΡΑ ΚΑΡΤΑΣ ΟΙΚΙΑΚΟΣ ΚΟΣΜΟΣ Α.Ε.            146,90\n"
           "05/03    ΜΙΣΘΟΔΟΣΙΑ ΦΡΟΝΤΙΣΤΗΡΙΑ ΑΝΟΔΟΣ Ο.Ε.                     1.106,00\n"
           "06/03    ΠΑΓΙΑ ΕΝΤΟΛΗ ΗΛΕΚΤΡΟΝ ΕΝΕΡΓΕΙΑ Α.Ε. 1114872205    88,40\n"
           "20/03    ΑΣΦΑΛΙΣΤΡΑ ΑΡΓΩ ΑΣΦΑΛΙΣΤΙΚΗ Α.Ε.              72,15\n"
           "21/03    Αγορά με κάρτα Βόρειος Αερογραμμές Α.Ε.         118,00\n"
        << "ell"
        << "statement"
        << QStringList { "ΟΙΚΙΑΚΟΣ ΚΟΣΜΟΣ Α.Ε.", "ΦΡΟΝΤΙΣΤΗΡΙΑ ΑΝΟΔΟΣ Ο.Ε.", "ΗΛΕΚΤΡΟΝ ΕΝΕΡΓΕΙΑ Α.Ε.",
               "ΑΡΓΩ ΑΣΦΑΛΙΣΤΙΚΗ Α.Ε.", "Βόρειος Αερογραμμές Α.Ε." };
    // Guillemets nested inside guillemets close with only one mark, and the expected strings keep
    // the unbalanced marks as written. Quoted names with no form or kind before them, on the last
    // line, are not listed.
    QTest::newRow("cyrillic guillemets nested with one closing mark")
        << "страховик ПрАТ «СК «Житомир-Гарант»; від Вас нічого не потрібно.\n\nЗ повагою,\n"
           "ТОВ «Меблева фабрика «Поліська»\nвул. Промислова, 12\nАле «Верона» та «Мілан» — шафи.\n"
        << "ukr"
        << "letter" << QStringList { "ПрАТ «СК «Житомир-Гарант»", "ТОВ «Меблева фабрика «Поліська»" };
    // A chain's word with its declined noun of shops stays in front of the quoted name, in lower
    // case. The written-out sole trader's form with a surname and initials ends at the comma. The
    // shop in the middle sentence is expected bare.
    QTest::newRow("a chain of shops named with its chain's word")
        << "Индивидуальный предприниматель Корнилова М. С., владелец\nсети магазинов «Фермерская лавка», "
           "и магазин «Ромашка» открылся. Серед замовників — мережа аптек «Здорова родина».\n"
        << "rus"
        << "contract"
        << QStringList { "Индивидуальный предприниматель Корнилова М. С.",
               "сети магазинов «Фермерская лавка»", "Ромашка", "мережа аптек «Здорова родина»" };
    // Kinds in capitals, or a kind opening a CSV cell, start the name. For 'Иван „Мед“ ООД' the
    // expected string starts at the opening quote. The CSV header and the other cells give
    // nothing.
    QTest::newRow("a shop's kind opening its line or cell before a quoted name and its form")
        << "РЕСТОРАН „СТАРИ МЛИН“ Д.О.О.\nЗа: ПИЛЕТИНА ШУМАДИЈА Д.О.О.\nКод,Производител\n"
           "ЛУ-401,Консервна фабрика „Тракийска нива“ ООД,Пазарджик\nСрдачан поздрав,\n"
           "Пекара „Зрно“ д.о.о.\nДо: Иван „Мед“ ООД\n"
        << "srp"
        << "order"
        << QStringList { "РЕСТОРАН „СТАРИ МЛИН“ Д.О.О.", "ПИЛЕТИНА ШУМАДИЈА Д.О.О.",
               "Консервна фабрика „Тракийска нива“ ООД", "Пекара „Зрно“ д.о.о.", "„Мед“ ООД" };
    // Greek insurer and shipping forms Α.Α.Ε. and Α.Ν.Ε. The first name is expected without its
    // guillemets; the second keeps its genitive spelling after της.
    QTest::newRow("greek insurers' and shipping lines' forms")
        << "Το ασφαλιστήριο της «Ασφαλιστική Αιγαίου Α.Α.Ε.» λήγει. Εισιτήρια της Κρητικής Ακτοπλοΐας "
           "Α.Ν.Ε. για τα Χανιά.\n"
        << "ell"
        << "letter" << QStringList { "Ασφαλιστική Αιγαίου Α.Α.Ε.", "Κρητικής Ακτοπλοΐας Α.Ν.Ε." };
    // The list holds nine strings, including both the letterhead in capitals and the signature in
    // mixed case, each as written. Names after της, την or η keep the case ending the text gives
    // them, and the list follows text order.
    QTest::newRow("a letterhead in greek capitals and its signature are one firm of a letter's nine")
        << "ΛΟΓΙΣΤΙΚΟ ΓΡΑΦΕΙΟ ΠΑΠΑΔΟΠΟΥΛΟΣ Ο.Ε.\n\nΠρος: ΑΛΕΞΙΟΥ ΖΑΧΑΡΟΠΛΑΣΤΙΚΗ Ι.Κ.Ε.\n\nΠληρωμή μέσω "
           "της Τράπεζας Θερμαϊκού Α.Ε. Τιμολόγια της Βέρμιο Γαλακτοκομικά Α.Ε. και της Σερρών "
           "Αλευρόμυλοι Α.Β.Ε.Ε. Σοκολάτα από την Κακάο Εμπόριο Ι.Κ.Ε. Πάροχος η Τιμολόγιο Πλους Α.Ε. "
           "και ασφαλιστής η Ασφαλιστική Αιγαίου Α.Α.Ε.\n\nΜε εκτίμηση,\nΛογιστικό Γραφείο Παπαδόπουλος "
           "Ο.Ε.\n"
        << "ell"
        << "letter"
        << QStringList { "ΛΟΓΙΣΤΙΚΟ ΓΡΑΦΕΙΟ ΠΑΠΑΔΟΠΟΥΛΟΣ Ο.Ε.", "ΑΛΕΞΙΟΥ ΖΑΧΑΡΟΠΛΑΣΤΙΚΗ Ι.Κ.Ε.",
               "Τράπεζας Θερμαϊκού Α.Ε.", "Βέρμιο Γαλακτοκομικά Α.Ε.", "Σερρών Αλευρόμυλοι Α.Β.Ε.Ε.",
               "Κακάο Εμπόριο Ι.Κ.Ε.", "Τιμολόγιο Πλους Α.Ε.", "Ασφαλιστική Αιγαίου Α.Α.Ε.",
               "Λογιστικό Γραφείο Παπαδόπουλος Ο.Ε." };
    // Only the producer cell gives a firm; the product and town cells do not. In the sentence both
    // firms with ООД and АД are expected, including the bank after the negation.
    QTest::newRow("a bulgarian cell of a kind's words and a firm's name with its form")
        << "Код,Артикул,Производител,Произход\nСИ-201,Сирене,Млечна ферма Стара планина ООД,Троян\n"
           "Плащането е към Родопа Мед ООД, а не към Пловдивска банка АД.\n"
        << "bul"
        << "unknown"
        << QStringList { "Млечна ферма Стара планина ООД", "Родопа Мед ООД", "Пловдивска банка АД" };
    // The first quoted name breaks over a line with three spaces of indent, and the expected
    // string joins it with one space. Names quoted whole with a form lose the guillemets. A quoted
    // name with no form gives nothing, and a quoted sentence that contains a firm yields only the
    // firm.
    QTest::newRow("a greek firm quoted whole with its form")
        << "Λείπουν τα τιμολόγια της «Γαλακτοκομικά Βέρμιο\n   Βορείου Ελλάδος Α.Ε.» και της «Κ. Νικολαΐδης "
           "– "
           "Αλευρόμυλοι Σερρών Α.Β.Ε.Ε.». Το «Τιμολόγιο Πλους» επίσης. «Ευχαριστούμε την Αλφα Α.Ε.», είπε.\n"
        << "ell"
        << "letter"
        << QStringList { "Γαλακτοκομικά Βέρμιο Βορείου Ελλάδος Α.Ε.",
               "Κ. Νικολαΐδης – Αλευρόμυλοι Σερρών Α.Β.Ε.Ε.", "Αλφα Α.Ε." };
    // The language column says ell, yet the Cyrillic lines are still expected to give names. A
    // hyphenated kind in capitals stays before its quoted name and form. The quoted subject after
    // 'Θέμα:' is not listed, and of the two hyphenated kinds only the first gives a name. The
    // Serbian agency ends before the comma and the town.
    QTest::newRow("a shop's kind in greek capitals or with a hyphen before its quoted name")
        << "Πελάτης: ΚΑΦΕ-ΖΑΧΑΡΟΠΛΑΣΤΕΙΟ «Η ΓΛΥΚΙΑ ΓΩΝΙΑ» ΙΚΕ\nΘέμα: «Η ΓΙΟΡΤΗ» 2026\n"
           "В магазине при заводе откроется кафе-пекарня «Калач», а не кафедра-лаборатория «Хлеб».\n"
           "Копија: рачуноводство (Књиговодствена агенција „Биланс плус“, Крагујевац)\n"
        << "ell"
        << "invoice"
        << QStringList { "ΚΑΦΕ-ΖΑΧΑΡΟΠΛΑΣΤΕΙΟ «Η ΓΛΥΚΙΑ ΓΩΝΙΑ» ΙΚΕ", "Калач",
               "Књиговодствена агенција „Биланс плус“" };
    // A firm word before a quoted name that has a form is left out, while the quotes and form
    // stay. With no form after the quotes, the name is bare. 'Банк России' is not listed, and ТзОВ
    // keeps its guillemets.
    QTest::newRow("a firm's word before a quoted name with its form names it once")
        << "Стоката се превозва от транспортна фирма „Бързи колела“ ЕООД, а не от фирма „Пешо“.\n"
           "Банк России повысил ставку. Магазин «Пятёрочка» на углу закрыт. Ліфти обслуговує ТзОВ "
           "«Ліфт-Сервіс».\n"
        << "bul"
        << "letter" << QStringList { "„Бързи колела“ ЕООД", "Пешо", "Пятёрочка", "ТзОВ «Ліфт-Сервіс»" };
    // The words for the bill and the month between the date and the payee are cut, so each payee
    // starts at the name before Α.Ε.
    QTest::newRow("a greek statement's bill and month before the payee")
        << "12/05  ΠΛΗΡΩΜΗ ΛΟΓΑΡΙΑΣΜΟΥ ΕΥΔΑΠ Α.Ε.               38,40\n"
           "15/05  ΜΙΣΘΟΔΟΣΙΑ ΜΑΙΟΥ ΟΛΥΜΠΙΑΚΗ ΖΥΘΟΠΟΙΙΑ Α.Ε.   1.420,00\n"
        << "ell"
        << "statement" << QStringList { "ΕΥΔΑΠ Α.Ε.", "ΟΛΥΜΠΙΑΚΗ ΖΥΘΟΠΟΙΙΑ Α.Ε." };
    // The article opening a sentence, and 'Στην', are cut before each firm. 'Ο ΜΙΚΡΟΣ ΠΡΙΓΚΙΠΑΣ
    // Α.Ε.', on its own line above a date, is not listed.
    QTest::newRow("a greek article opening the sentence before a firm")
        << "Η Παπαδόπουλος Α.Ε. ανακοίνωσε αύξηση. Στην Κρητικά Τρόφιμα Α.Ε. προσλαμβάνονται 20 άτομα.\n"
           "Ο ΜΙΚΡΟΣ ΠΡΙΓΚΙΠΑΣ Α.Ε.\nΑθήνα, 3 Μαΐου 2026\n"
        << "ell"
        << "letter" << QStringList { "Παπαδόπουλος Α.Ε.", "Κρητικά Τρόφιμα Α.Ε." };
    // 'Торговая сеть' at the start of a sentence and its declined lower-case form stay in the
    // name. After a bare 'сети' the quoted name is expected alone.
    QTest::newRow("a chain of shops named by its kind")
        << "Торговая сеть «Магнит» открыла магазин.\nКупили в торговой сети «Волжский двор» хлеб, а "
           "партии получили сети «Северный двор».\n"
        << "rus"
        << "letter"
        << QStringList { "Торговая сеть «Магнит»", "торговой сети «Волжский двор»", "Северный двор" };
    // A written-out form takes the three words of a person's name after it and stops before the
    // bracketed registration number. The Ukrainian form with its en dash is kept whole. The
    // written-out form followed by a verb gives nothing.
    QTest::newRow("a sole trader's form written out")
        << "Индивидуальный предприниматель Корнилова Марина Сергеевна (ОГРНИП 321440100018274), и "
           "Фізична особа – підприємець Гнатюк Іван Петрович. Индивидуальный предприниматель обязан "
           "платить.\n"
        << "rus"
        << "contract"
        << QStringList { "Индивидуальный предприниматель Корнилова Марина Сергеевна",
               "Фізична особа – підприємець Гнатюк Іван Петрович" };
    // Central banks named by a country or by 'Ευρωπαϊκή Κεντρική' are not listed. The bank after
    // της keeps its genitive. The Bulgarian quoted name ends in a bank's word and is expected with
    // its low-high quotes and АД.
    QTest::newRow("central banks in greek and a bank's word ending a quoted name")
        << "Η Τράπεζα Ελλάδος ανακοίνωσε νέα μέτρα και η Ευρωπαϊκή Κεντρική Τράπεζα θα αυξήσει τα επιτόκια. "
           "Η πληρωμή έγινε μέσω της Τράπεζας Πειραιώς.\nПлащането е чрез „УниКредит Булбанк“ АД.\n"
        << "ell"
        << "letter" << QStringList { "Τράπεζας Πειραιώς", "„УниКредит Булбанк“ АД" };
    // The line before is a finished sentence, so the noun after the next line's verb does not join
    // the name; the expected string starts at the quote. The hotel's quoted name is expected bare.
    QTest::newRow("a sentence running on to a line before a quoted name is no kind of it")
        << "Због радова биће искључења.\nРадове изводи предузеће „Путеви Шумадија“ д.о.о. из Крагујевца.\n"
           "Хотел „Шумадија“ ради нормално.\n"
        << "srp"
        << "letter" << QStringList { "„Путеви Шумадија“ д.о.о.", "Шумадија" };
    // The Omani form ش.م.ع.ع ends the bank name, and the date phrase after it is cut. The amount
    // in Arabic-Indic digits gives nothing.
    QTest::newRow("arabic forms after a preposition, oman's forms")
        << "العربون: ٨٠ ر.ع. (تحويل بنكي إلى بنك الريف الوطني ش.م.ع.ع بتاريخ ٢ أبريل)\n"
        << "ara"
        << "confirmation" << QStringList { "بنك الريف الوطني ش.م.ع.ع" };
    // A second trade joined by و stays in the carrier's name. The bank stops at the comma, and the
    // restaurant named by its inn is not listed.
    QTest::newRow("arabic trades joined by and, banks by their trade, an inn's restaurant")
        << "التسليم بواسطة شركة الرمال للنقل والتخليص.\nيُحوَّل الأجر إلى حسابها لدى بنك درعة للادخار، "
           "ونتعشى في مطعم النزل.\n"
        << "ara"
        << "contract" << QStringList { "شركة الرمال للنقل والتخليص", "بنك درعة للادخار" };
    // The indented letterhead, with a quoted part and a form, is expected whole without its
    // leading spaces. 'לחברת' joined to the gas firm is cut. After 'חברת' the quoted name starts
    // at its opening quote.
    QTest::newRow("hebrew names after the word company or a preposition, a letterhead's quoted part")
        << "           כלי בית ונוי \"האלון\" בע\"מ\n        רח' הרצל 12, חיפה\n\nחשבונית מס / קבלה\n"
           "הוצאות: חשמל, גז לחברת גז העמק בע\"מ, ועד בית.\nההסעות: חברת \"אוטובוסי הערבה\" בע\"מ.\n"
        << "heb"
        << "receipt"
        << QStringList { "כלי בית ונוי \"האלון\" בע\"מ", "גז העמק בע\"מ", "\"אוטובוסי הערבה\" בע\"מ" };
    // The Chinese verbs before each name are cut, and so are the words after 公司.
    QTest::newRow("chinese verbs before a firm's name")
        << "恒远的客户包括江苏华腾汽车配件股份有限公司和本地企业。\n1. "
           "布料采用浙江嘉禾锦绣纺织有限公司阻燃面料。\n"
        << "zho"
        << "offer" << QStringList { "江苏华腾汽车配件股份有限公司", "浙江嘉禾锦绣纺织有限公司" };
    // The bracketed transport company stops before 'द्वारा', and 'कृते' opening the signature line
    // is cut. The last line's place name stays as the start of a firm ending in लिमिटेड.
    QTest::newRow("hindi signature's for, a transport company, a name after an adjective")
        << "स्थापना एवं परिवहन (थार ट्रांसपोर्ट कंपनी द्वारा)\n\nकृते उषाकिरण सोलर सॉल्यूशंस प्रा. लि.\n"
           "नई दिल्ली पैकेजिंग लिमिटेड\n"
        << "hin"
        << "offer"
        << QStringList { "थार ट्रांसपोर्ट कंपनी", "उषाकिरण सोलर सॉल्यूशंस प्रा. लि.", "नई दिल्ली पैकेजिंग लिमिटेड" };
    // The name starts in hiragana right after the comma and ends at 株式会社, before the particle.
    QTest::newRow("japanese name starting in hiragana")
        << "商品は、みなみ運輸株式会社にて、10月23日にお届け予定です。\n"
        << "jpn"
        << "letter" << QStringList { "みなみ運輸株式会社" };
    // Seven Persian firms: a quoted name with its bracketed form, a quoted insurer, a bank cut
    // before the branch's comma, and carriers and traders that end before a verb, before و or at
    // the line's end. The firm on the fifth line ends at its verb, so the carrier after و is a
    // separate entry.
    QTest::newRow("persian names in quotes, after a kind of bank, up to a preposition or the line's end")
        << "شرکت تولیدی فرش «گلستان نطنز» (سهامی خاص)\n"
           "بیمه توسط شرکت بیمه «ایمن‌ساحل» انجام شده است.\n"
           "مبلغ را نزد بانک سرمایه‌گذاری دنا، شعبه ونک واریز "
           "کنید.\n"
           "توسط شرکت حمل و نقل باربری تندرو کویر از انبار ارسال شود.\n"
           "شرکت بازرگانی نیک کالا خریداری شد و شرکت حمل و نقل "
           "پارس‌بار "
           "ارسال "
           "کرد.\n"
           "\nشرکت پخش لوازم خانگی آرین نوین\n"
        << "fas"
        << "paymentreminder"
        << QStringList { "شرکت تولیدی فرش «گلستان نطنز» (سهامی خاص)",
               "شرکت بیمه «ایمن‌ساحل»", "بانک سرمایه‌گذاری دنا",
               "شرکت حمل و نقل باربری تندرو کویر", "شرکت بازرگانی نیک کالا",
               "شرکت حمل و نقل پارس‌بار", "شرکت پخش لوازم خانگی آرین نوین" };
    // The honorific with its slash before the name, and the plural honorific after it, are both
    // cut.
    QTest::newRow("arabic addressee's honorific")
        << "السادة / شركة الفجر للمقاولات العامة المحترمين\nالرياض – المملكة العربية السعودية\n"
        << "ara"
        << "offer" << QStringList { "شركة الفجر للمقاولات العامة" };
    // The form 주식회사 after '협력업체인' opens the name, and the particle 가 joined at its end is cut.
    QTest::newRow("korean copula before a form that starts the next name")
        << "전기 공사는 협력업체인 주식회사 성원전기가 맡게 됩니다.\n"
        << "kor"
        << "offer" << QStringList { "주식회사 성원전기" };
    // The Persian light verb after the insurer's name ends the name.
    QTest::newRow("persian light verb after a trade's name")
        << "بیمه محموله توسط شرکت بیمه دانا انجام می‌شود.\n"
        << "fas"
        << "contract" << QStringList { "شرکت بیمه دانا" };
    // The preposition after the insurer's name ends it, and the words after that are not part of
    // it.
    QTest::newRow("persian preposition 'on' after a trade's name")
        << "بیمه نزد شرکت بیمه پارسا بر عهده موجر است.\n"
        << "fas"
        << "contract" << QStringList { "شرکت بیمه پارسا" };
    // 'श्री' stays as the name's first word, and 'द्वारा' after the name is cut.
    QTest::newRow("hindi shri opens a name") << "हमने 250 पंखे भेजे थे। माल श्री बालाजी ट्रांसपोर्ट द्वारा भेजा गया था।\n"
                                             << "hin"
                                             << "letter" << QStringList { "श्री बालाजी ट्रांसपोर्ट" };
    // The particle before a kana name is cut. The bracketed second name ends at 株式会社 before 製.
    QTest::newRow("japanese name in kana after a particle")
        << "配送はやまと運輸株式会社に委託します。圧縮機（ご相談のとおり北斗冷機株式会社製）。\n"
        << "jpn"
        << "letter" << QStringList { "やまと運輸株式会社", "北斗冷機株式会社" };
    // Forms used as kinds of firm give nothing, in Chinese and in Japanese. Only '株式会社のぞみ', a form
    // followed by a name on its own line, is expected, although the language column says zho.
    QTest::newRow("legal forms named as kinds of firms in chinese and japanese")
        << "如何注册一家有限公司\n许多人选择设立外商独资有限公司。股份有限公司的设立条件更严格。\n"
           "株式会社と合同会社の違い\n外資系企業が合同会社を選ぶ例も増えています。既存の有限会社は特例有限会"
           "社"
           "として存続します。\n株式会社のぞみ\n"
        << "zho"
        << "manual" << QStringList { "株式会社のぞみ" };
    // Forms used as kinds give nothing in five scripts. Only the Thai seller after a label, with a
    // form on both sides of the name, is expected, although the language column says kor.
    QTest::newRow("legal forms named as kinds of firms in korean, hebrew, arabic, persian and thai")
        << "주식회사를 설립할 때는 주식회사 형태를 많이 선택합니다.\n"
           "פתיחת חברה בע\"מ נעשית ברשם החברות.\n"
           "تتطلب الشركة ذ.م.م عقد تأسيس.\n"
           "برای ثبت شرکت با مسئولیت محدود دو شریک لازم است.\n"
           "บริษัทมหาชนจำกัดมีข้อกำหนดเข้มงวดกว่า\n"
           "ผู้ขาย: บริษัท สยามพาณิชย์ จำกัด\n"
        << "kor"
        << "manual" << QStringList { "บริษัท สยามพาณิชย์ จำกัด" };
    // The first Arabic company runs straight into the sentence's object and is not listed. The
    // second ends at the comma before the city. Of the Persian banks, only the one after به is
    // expected.
    QTest::newRow("arabic company's name before the sentence's object, persian national bank")
        << "ومن المتوقع أن تتولى شركة المقاولون العرب أعمال البناء، فيما تبدأ شركة الواحة للتجارة العامة، "
           "دبي.\n"
           "بانک ملی ایران تسهیلات داد و مبلغ به بانک تجارت واریز شد.\n"
        << "ara"
        << "unknown" << QStringList { "شركة الواحة للتجارة العامة", "بانک تجارت" };
    // Kinds of bank, and banks of food, blood or data, give nothing. One named bank is expected
    // from each script's line.
    QTest::newRow("kinds of banks and banks of food, blood or data")
        << "很多人把钱存在国有银行，但一些城市商业银行的利率更高。工资由单位通过建设银行代发。\n"
           "يمكنك فتح حساب في أي بنك تجاري. بنك الطعام المصري يجمع التبرعات. حوّلت راتبي إلى بنك الرياض.\n"
           "بانک اطلاعات مشتریان و بانک خون تهران. حقوق به بانک پاسارگاد واریز "
           "می‌شود.\n"
           "ธนาคารออนไลน์ก็เป็นทางเลือกที่ดี ผมโอนเงินเข้าธนาคารออมสิน\n"
        << "zho"
        << "unknown" << QStringList { "建设银行", "بنك الرياض", "بانک پاسارگاد", "ธนาคารออมสิน" };
    // In the CV line the firm after 'חברת' ends at the comma before the city. 'מחברת' joined to a
    // name is cut. Before quotes, the kind word after 'חברת' is cut, so the name starts at the
    // quote.
    QTest::newRow("hebrew names after the word company in a sentence or a cv's line, a kind before quotes")
        << "קורות חיים\n\nניסיון תעסוקתי\n2016 – 2020: מפתח, חברת אורט מערכות, חיפה\n"
           "הצעה חלופית התקבלה מחברת איילון ביטוח בע\"מ בפרמיה נמוכה.\n"
           "המשלוח יבוצע באמצעות חברת ההובלות \"מהיר משלוחים\" בע\"מ בתאריך 14.6.\n"
        << "heb"
        << "cv" << QStringList { "אורט מערכות", "איילון ביטוח בע\"מ", "\"מהיר משלוחים\" בע\"מ" };
    // The two firms joined by و each keep their trade word, and only the second has ذ.م.م. The
    // text ends 'ذ.م.م.'; the last dot is the sentence's full stop and is expected cut.
    QTest::newRow("two arabic firms joined by and before one's form")
        << "حضر الاجتماع ممثلون عن شركة النور للتجارة وشركة الأفق للمقاولات ذ.م.م.\n"
        << "ara"
        << "minutes" << QStringList { "شركة النور للتجارة", "شركة الأفق للمقاولات ذ.م.م" };
    // The bank keeps both adjectives after its name, and the time phrase after them is cut.
    QTest::newRow("an Arabic bank's adjectives of country and kind")
        << "الدفع بتحويل إلى حسابنا لدى بنك الخليج الوطني التجاري خلال أسبوع."
        << "ara"
        << "offer" << QStringList { "بنك الخليج الوطني التجاري" };
    // 'בבנק' loses its prefix, and the trade joined by ל stays in the name up to the comma before
    // the branch.
    QTest::newRow("a Hebrew bank's trade after its name")
        << "את התשלום ניתן להעביר לחשבוננו בבנק הכרמל לעסקים, סניף 512, או בכרטיס אשראי."
        << "heb"
        << "letter" << QStringList { "בנק הכרמל לעסקים" };
    QTest::newRow("a Persian firm's trade ends its line")
        << QStringLiteral("با کامیون شرکت حمل و نقل بین\u200Cالمللی\nراه ابریشم ارسال شد.\n"
                          "با شرکت حمل و نقل بین\u200Cالمللی آسیا بار به بندر رسید.")
        << "fas"
        << "letter" << QStringList { QStringLiteral("شرکت حمل و نقل بین\u200Cالمللی آسیا بار") };
    // The words naming the contract's parties are not firms themselves; the two firms after 为 are
    // expected.
    QTest::newRow("a Chinese party is a firm")
        << "物业管理费由甲方承担，物业服务企业为上海锦程物业服务有限公司。出租方为杭州绿茗茶业有限公司。"
        << "zho"
        << "contract" << QStringList { "上海锦程物业服务有限公司", "杭州绿茗茶业有限公司" };
    // Quoted names in capitals, with a trade word before them and ДОО or АД after them, are
    // expected whole. The address lines give nothing.
    QTest::newRow("a Cyrillic shop's form after its quoted name")
        << "ПЕКАРА „ЗЛАТНИ КЛАС“ ДОО\nБулевар ослобођења 114, 21000 Нови Сад\n\nМЛИН „БАЧКА“ "
           "АД\nИндустријска "
           "зона бб\n"
        << "srp"
        << "order" << QStringList { "ПЕКАРА „ЗЛАТНИ КЛАС“ ДОО", "МЛИН „БАЧКА“ АД" };
    // The brand in brackets after the name is cut, and so are the sign-off and the person above
    // it.
    QTest::newRow("a Korean firm's brand in brackets after its name")
        << "감사합니다.\n\n박지영 실장\n주식회사 한빛디자인 (한빛인테리어디자인)\n대전광역시 서구 둔산로 "
           "117, 4층\n"
        << "kor"
        << "letter" << QStringList { "주식회사 한빛디자인" };
    // The bracket opens before the name and the form 주식회사 closes it, so the expected name has two
    // words plus the form, and the word before the bracket is cut.
    QTest::newRow("a Korean firm's name of several words in a bracket its form closes")
        << "서버는 클라우드(한울 클라우드센터 주식회사) 환경으로 구성합니다.\n"
        << "kor"
        << "letter" << QStringList { "한울 클라우드센터 주식회사" };
    // 'холдинг' opening a wrapped line before quotes yields only the quoted name.
    QTest::newRow("a Cyrillic shop's word opening a wrapped line")
        << "Ты помнишь, что после того, как наш завод купил\nхолдинг «СтальИнвест», всё стало по-другому.\n"
        << "rus"
        << "letter" << QStringList { "СтальИнвест" };
    // Persian bank names end before 'شعبهٔ' or 'شعبه' and the branch name after it. A word
    // carrying the ezafe mark inside a name keeps it, and the name ends at the line break.
    QTest::newRow("a Persian bank's words joined by the ezafe or up to its branch")
        << QStringLiteral("فیش واریزی به حساب نزد بانک سپهر فارس شعبهٔ زند تحویل دهید.\n"
                          "جوایز اهدایی بانک فیروزهٔ شرق\nواریز به بانک ملت شعبه مرکزی انجام شد.")
        << "fas"
        << "letter"
        << QStringList { QStringLiteral("بانک سپهر فارس"), QStringLiteral("بانک فیروزهٔ شرق"),
               QStringLiteral("بانک ملت") };
    // Each list entry's name runs to the entry's end. The entry with a time before it gives the
    // print shop whose own word carries the ezafe mark. The hotel in the prose line ends before
    // the verb.
    QTest::newRow("a Persian shop's name ending a list's entry")
        << QStringLiteral(
               "برنامه:\n- ناهار در رستوران سنتی گلستان اصفهان\n- اقامت شبانه در هتل پردیس نقش جهان\n"
               "۱۰:۰۰  بازدید از چاپخانهٔ آفتاب شرق\nشب در هتل آسمان اقامت کردیم و صبح رفتیم.")
        << "fas"
        << "letter"
        << QStringList { QStringLiteral("رستوران سنتی گلستان اصفهان"), QStringLiteral("هتل پردیس نقش جهان"),
               QStringLiteral("چاپخانهٔ آفتاب شرق"), QStringLiteral("هتل آسمان") };
    // The hotel alone on the letterhead's first line is expected. 'هتل آماده' in the later
    // sentence is not.
    QTest::newRow("a Persian shop's name alone on a letterhead's line; a hotel ready is none")
        << QStringLiteral(
               "هتل نسیم کویر\nیزد، خیابان امام\n\n"
               "از امروز همه اتاق‌های هتل آماده پذیرش مهمانان است.")
        << "fas"
        << "letter" << QStringList { QStringLiteral("هتل نسیم کویر") };
    // The adjective after the shop's name stays. The hotel is cut at the comma. The schools, and
    // the restaurant named by a university, are not listed.
    QTest::newRow("an Arabic shop's adjective after its name")
        << QStringLiteral("مطبعة الأمل الحديثة\nمن عملائنا: فندق القصر الذهبي، ومدارس الرضوان.\n"
                          "تناولنا الغداء في مطعم الجامعة الأردنية.")
        << "ara"
        << "letter"
        << QStringList { QStringLiteral("مطبعة الأمل الحديثة"), QStringLiteral("فندق القصر الذهبي") };
    // The first company's name is broken after its first trade, and the expected string joins the
    // two lines with one space. The second name ends at its line, before the city.
    QTest::newRow("an Arabic company's name going on after a line break")
        << QStringLiteral("وأضاف أن شركة النيل للإنشاءات\nوالتعمير تولت أعمال البناء.\n\n"
                          "شركة الواحة للتجارة العامة\nالرياض، المملكة العربية السعودية")
        << "ara"
        << "letter"
        << QStringList { QStringLiteral("شركة النيل للإنشاءات والتعمير"),
               QStringLiteral("شركة الواحة للتجارة العامة") };
    // '和' at the start of a line can be a conjunction or a name's first character. '和宁波东海商业银行' is
    // expected without it, but '和光电子有限公司', standing alone on its line, keeps it. The clause words
    // before the other names are cut.
    QTest::newRow("a Chinese clause's words and a cut line's and before a name")
        << QStringLiteral("货代为宁波远航国际货运代理有限公司，联系人：赵先生。产品出口意大利，\n"
                          "长期为上海华彩时装有限公司供货。感谢深圳华为技术有限公司。\n"
                          "项目贷款：宁波甬江农村商业银行\n和宁波东海商业银行。\n和光电子有限公司\n")
        << "zho"
        << "news"
        << QStringList { QStringLiteral("宁波远航国际货运代理有限公司"),
               QStringLiteral("上海华彩时装有限公司"), QStringLiteral("深圳华为技术有限公司"),
               QStringLiteral("宁波甬江农村商业银行"), QStringLiteral("宁波东海商业银行"),
               QStringLiteral("和光电子有限公司") };
    // Hindi names that join two trades with 'एंड', or that end in written-out or short forms, stay
    // whole. The quoted name is expected without quotes. The words after each name, and the comma
    // before the city, are cut.
    QTest::newRow("a Hindi trade name's second trade and its form inside a sentence")
        << QStringLiteral(
               "जलपान की व्यवस्था राधे कृष्ण स्वीट्स एंड केटरर्स करेगा। प्रायोजक: \"गोयल ज्वैलर्स एंड संस\" तथा "
               "अन्य।\nमशीनें जापान की ओसाका प्रेस इंडस्ट्रीज़ कं. लि. से आएँगी। हम केवल सुरभि केमिकल्स प्राइवेट "
               "लिमिटेड का सॉल्वेंट लेते हैं।\nमरुधर टेक्सटाइल्स लिमिटेड, जयपुर\nइस बार गुप्ता ट्रेडर्स से सामान लिया। "
               "उत्तर प्रदेश मोटर्स एंड सर्विसेज़ ने प्रायोजन किया।\n")
        << "hin"
        << "letter"
        << QStringList { QStringLiteral("राधे कृष्ण स्वीट्स एंड केटरर्स"), QStringLiteral("गोयल ज्वैलर्स एंड संस"),
               QStringLiteral("ओसाका प्रेस इंडस्ट्रीज़ कं. लि."), QStringLiteral("सुरभि केमिकल्स प्राइवेट लिमिटेड"),
               QStringLiteral("मरुधर टेक्सटाइल्स लिमिटेड"), QStringLiteral("गुप्ता ट्रेडर्स"),
               QStringLiteral("उत्तर प्रदेश मोटर्स एंड सर्विसेज़") };
    // A Thai bank's form จำกัด (มหาชน) stays, and the branch after it is cut. 'ธนาคารพาณิชย์
    // จำกัด' followed by 'ทุกแห่ง' is not listed. 'บริษัท' before 'หรือ' is cut, and the joined
    // generic 'บริษัทขนส่งทั่วไป' gives nothing. The list puts the partnership last, although it
    // comes earlier in the text.
    QTest::newRow("a Thai bank's form and the word for a company before 'or'")
        << QStringLiteral("สามารถชำระผ่านบัญชี ธนาคารเจ้าพระยา จำกัด (มหาชน) สาขาปากเกร็ด\n"
                          "โอนเข้าธนาคารตะวันออกพาณิชย์ จำกัด (มหาชน) สาขาพานทอง\nธนาคารพาณิชย์ จำกัด ทุกแห่ง\n"
                          "ส่งซ่อมได้ที่ศูนย์บริการของบริษัท หรือที่ห้างหุ้นส่วนจำกัด เชียงใหม่ไฟฟ้าบริการ\n"
                          "บริษัทขนส่งทั่วไป บริษัท ที่ปรึกษาล้านนา จำกัด\n")
        << "tha"
        << "letter"
        << QStringList { QStringLiteral("ธนาคารเจ้าพระยา จำกัด (มหาชน)"),
               QStringLiteral("ธนาคารตะวันออกพาณิชย์ จำกัด (มหาชน)"), QStringLiteral("บริษัท ที่ปรึกษาล้านนา จำกัด"),
               QStringLiteral("ห้างหุ้นส่วนจำกัด เชียงใหม่ไฟฟ้าบริการ") };
    // The label is spaced with U+3000 ideographic spaces. The firm written with the single sign ㈜
    // is expected with it. The label that ends in the bank's word gives nothing, and of the two
    // delivery services only the one with a name is expected.
    QTest::newRow("Korean kinds of delivery, a bank's part in a transfer, a form's sign alone")
        << QStringLiteral("운　　송 : 귀사 차량 또는 한라로지스㈜ 냉장택배\n입금은행 : 112-04-338120\n"
                          "배송은 한진택배로 합니다. 반품은 우체국택배로 보내 주세요.\n")
        << "kor"
        << "order" << QStringList { QStringLiteral("한라로지스㈜"), QStringLiteral("한진택배") };
    // The quotes open on the line above and close after the form. The expected string drops both
    // quotes and joins the break with one space. The hotel in quotes is not listed.
    QTest::newRow("a Hebrew name's quotes opened on the line above")
        << QStringLiteral("יציאה ב-07:00, הסעה באוטובוס של \"הסעות\nהכרמל בע\"מ\". הדרכה: יואב נהריה.\n"
                          "אלון שיווק בע\"מ\nמלון \"נוף הכרמל\" – אירוח\n")
        << "heb"
        << "newsletter"
        << QStringList { QStringLiteral("הסעות הכרמל בע\"מ"), QStringLiteral("אלון שיווק בע\"מ") };
    // '内' joined after the name inside the brackets is cut, and so is the committee before the
    // bracket.
    QTest::newRow("a Japanese address's care of after a firm's name")
        << QStringLiteral("お問い合わせ：金沢クラフトフェア実行委員会事務局（株式会社エヌ・クラフト企画内）\n"
                          "協賛：株式会社竹内\n")
        << "jpn"
        << "programme"
        << QStringList { QStringLiteral("株式会社エヌ・クラフト企画"), QStringLiteral("株式会社竹内") };
    // Kinds with an adjective, a star count, a place or a verb after the trade word give nothing.
    // Only the restaurant with a proper name after 'سنتی' is expected.
    QTest::newRow("a Persian kind's adjective, stars, a place and a verb after a shop's or a bank's word")
        << QStringLiteral(
               "شب در یک هتل پنج ستاره ماندیم و در رستوران سنتی غذا خوردیم.\n"
               "به بانک رفتیم و بانک را بستند.\n- ناهار در رستوران هتل\n- شام در رستوران سنتی شهرزاد\n")
        << "fas"
        << "letter" << QStringList { QStringLiteral("رستوران سنتی شهرزاد") };
    // Banks named by a kind, a place or a count give nothing in Hebrew, Arabic and Thai. The one
    // named bank per language is expected. The Arabic form written out and in short gives nothing
    // without a name.
    QTest::newRow("banks of other scripts named by a kind, a place or a count, not a name")
        << QStringLiteral("הלכנו לבנק הסמוך. כל בנק גובה עמלה. הבנק המרכזי העלה ריבית. חיוב בבנק הפועלים.\n"
                          "ذهبت إلى بنك آخر. بنك واحد فقط وافق. في بنك قريب من البيت. الدفع لدى بنك الفجر.\n"
                          "شركة ذات مسؤولية محدودة ذ.م.م\nฉันไปธนาคารใกล้บ้าน ชำระผ่านธนาคารกสิกรไทย สาขาสีลม "
                          "ธนาคารในประเทศ\n")
        << "heb"
        << "letter"
        << QStringList { QStringLiteral("בנק הפועלים"), QStringLiteral("بنك الفجر"),
               QStringLiteral("ธนาคารกสิกรไทย") };
    // The Chinese verbs of joining, visiting, seeking and recommending before each name are cut.
    // The Korean date and the particle around the form's name are cut too.
    QTest::newRow("a Chinese verb of joining or choosing and a Korean date before a name")
        << QStringLiteral(
               "2019年入职上海华明印刷有限公司，任设计师。我们参观了杭州绿叶茶业有限公司的工厂。\n"
               "4. 争取蜀都川菜餐饮管理有限公司冠名支持年会。\n推荐江苏锦绣纺织股份有限公司作为供应商。\n"
               "2019년 주식회사 한빛정밀에 입사했습니다.\n")
        << "zho"
        << "cv"
        << QStringList { QStringLiteral("上海华明印刷有限公司"), QStringLiteral("蜀都川菜餐饮管理有限公司"),
               QStringLiteral("江苏锦绣纺织股份有限公司"), QStringLiteral("주식회사 한빛정밀") };
    // Honorifics 御中 and 様, a branch, a department and 'まで' joined after the name are cut, each
    // case leaving the form and the name.
    QTest::newRow("a Japanese name after its form with an honorific, a department or a particle joined")
        << QStringLiteral("株式会社みなと商事御中\n\n有限会社山田製作所様\n株式会社ホクエツ商事東京支店\n"
                          "担当：株式会社まるよし製茶総務課 田中\nご注文は株式会社みちのく空調設備まで\n")
        << "jpn"
        << "letter"
        << QStringList { QStringLiteral("株式会社みなと商事"), QStringLiteral("有限会社山田製作所"),
               QStringLiteral("株式会社ホクエツ商事"), QStringLiteral("株式会社まるよし製茶"),
               QStringLiteral("株式会社みちのく空調設備") };
    // Banks with an ordinal or an investment trade keep them. The public development banks in the
    // last sentence are not listed.
    QTest::newRow("arabic banks with an ordinal or a trade of investment, public development banks")
        << QStringLiteral("الدفع مقابل ضمان بنكي من بنك الخليج الأول للاستثمار، و50% عند التوريد.\n"
                          "بقرض من بنك الاتحاد المصري للتنمية والتجارة، إلى جانب منحة.\n"
                          "برعاية بنك البتراء للاستثمار الأخضر\n"
                          "وموّل بنك التنمية الآسيوي المشروع مع بنك الاستثمار الأوروبي.\n")
        << "ara"
        << "unknown"
        << QStringList { QStringLiteral("بنك الخليج الأول للاستثمار"),
               QStringLiteral("بنك الاتحاد المصري للتنمية والتجارة"),
               QStringLiteral("بنك البتراء للاستثمار الأخضر") };
    // 'एंड' before a first trade or a word for goods stays inside the name. The role 'प्रबंधक' and
    // its comma before the second name are cut.
    QTest::newRow("hindi names with the english 'and' before a first trade or a word of goods")
        << QStringLiteral("अग्रवाल स्वीट्स एंड नमकीन\nसदर बाज़ार, आगरा\n\nसेवा में,\nप्रबंधक, यादव ट्रैक्टर्स एंड एग्रो "
                          "सर्विसेज़\nलखनऊ\n")
        << "hin"
        << "letter"
        << QStringList { QStringLiteral("अग्रवाल स्वीट्स एंड नमकीन"),
               QStringLiteral("यादव ट्रैक्टर्स एंड एग्रो सर्विसेज़") };
    // The markdown asterisks around the name are cut, and the name's long-vowel mark stays inside
    // it.
    QTest::newRow("a japanese name with the long vowel's mark inside markdown emphasis")
        << QStringLiteral("修理は当社指定のサービス会社、**関西家電サービス株式会社**が承ります。\n") << "jpn"
        << "manual" << QStringList { QStringLiteral("関西家電サービス株式会社") };
    // 'एवं' between the two firms splits them, and the sponsorship noun before them and 'ने' after
    // them are cut.
    QTest::newRow("two hindi firms joined by the hindi 'and' after a noun of sponsorship")
        << QStringLiteral("कार्यक्रम का प्रायोजन मिश्रा ज्वेलर्स एवं त्रिवेणी मोटर्स ने किया है।\n") << "hin"
        << "letter" << QStringList { QStringLiteral("मिश्रा ज्वेलर्स"), QStringLiteral("त्रिवेणी मोटर्स") };
    // A region or quarter after a bank's name stays. The full stop and the verb after the names
    // are cut.
    QTest::newRow("a persian bank's region or quarter after its name")
        << QStringLiteral(
               "پذیرنده: بانک اعتبار فارس.\nمبلغ به حساب بانک آینده\u200Cسازان شرق برگردانده شود.\n"
               "واریز به بانک ملت انجام شد.\n")
        << "fas"
        << "letter"
        << QStringList { QStringLiteral("بانک اعتبار فارس"), QStringLiteral("بانک آینده\u200Cسازان شرق"),
               QStringLiteral("بانک ملت") };
    // Jordan's written-out shareholding forms end both names. The first name starts with the
    // article joined to the company's word and is expected without its guillemets. The second ends
    // at the comma.
    QTest::newRow("jordan's shareholding forms written out, after the company's word with its article")
        << QStringLiteral(
               "الكفالة من الوكيل «الشركة العربية للأجهزة الباردة المساهمة الخاصة»، وسنة على التركيب.\n"
               "الراعي شركة الشمال للاتصالات المساهمة العامة، فيما تتولى النقل جهة أخرى.\n")
        << "ara"
        << "letter"
        << QStringList { QStringLiteral("الشركة العربية للأجهزة الباردة المساهمة الخاصة"),
               QStringLiteral("شركة الشمال للاتصالات المساهمة العامة") };
    // A second trade joined by و stays in each name, and the comma after the second name ends it.
    QTest::newRow("arabic firms' second trade: customs clearance and reinsurance")
        << QStringLiteral("وتولت شركة الجسر للشحن والتخليص نقل المعدات من الميناء.\n"
                          "- تأمين السفر مقدَّم من شركة الريف للتأمين وإعادة التأمين، رقم الوثيقة: 55810.\n")
        << "ara"
        << "ticket"
        << QStringList { QStringLiteral("شركة الجسر للشحن والتخليص"),
               QStringLiteral("شركة الريف للتأمين وإعادة التأمين") };
    // The list's dashes and the text after the en dash are cut. The second name begins with a
    // quoted part and keeps it.
    QTest::newRow("a list's mark before a hebrew name")
        << QStringLiteral("הוצגו שתי הצעות מחיר:\n  - מעליות הדרום בע\"מ – 268,000 ₪, אספקה תוך 5 חודשים\n"
                          "  - \"גמא-ליפט\" צפון בע\"מ – 289,000 ₪\n")
        << "heb"
        << "unknown"
        << QStringList { QStringLiteral("מעליות הדרום בע\"מ"), QStringLiteral("\"גמא-ליפט\" צפון בע\"מ") };
    // The name breaks after its first word, which follows 'מחברת', and continues on the next line
    // up to its form; the break is joined with one space. In the second sentence the kind after
    // 'לחברת' is cut, and the name on the next line stands alone.
    QTest::newRow("a hebrew name broken after the word company, not after the company's kind")
        << QStringLiteral("הוחלט לבקש הצעה נוספת מחברת זוהר-ניקיון\nשירותים בע\"מ מדימונה.\n"
                          "נאלץ להעביר את הטיפול לחברת הגבייה\nמרחב גבייה בע\"מ, ותחויבו בהוצאות.\n")
        << "heb"
        << "unknown"
        << QStringList { QStringLiteral("זוהר-ניקיון שירותים בע\"מ"), QStringLiteral("מרחב גבייה בע\"מ") };
    // The signature's name breaks before 'VÀ'. The continuation line's leading spaces collapse
    // into one space in the expected string.
    QTest::newRow("a vietnamese signature's name broken before and")
        << QStringLiteral("Người bán hàng                                Người mua hàng\n"
                          "                          Ký bởi: CÔNG TY TNHH XÂY DỰNG\n"
                          "                          VÀ THIẾT BỊ MINH KHANG\n")
        << "vie"
        << "invoice" << QStringList { QStringLiteral("CÔNG TY TNHH XÂY DỰNG VÀ THIẾT BỊ MINH KHANG") };
    // The HTML tags and the role noun before the broken line are not in the name. The line with
    // the word new gives nothing.
    QTest::newRow("a hindi maker's role and the word new are none of a name")
        << QStringLiteral("<h1>भोपाल में नया लॉजिस्टिक्स पार्क</h1>\n<p>पहले चरण में दवा निर्माता\n"
                          "सुरभि फार्मा लिमिटेड ने 40 एकड़ जगह आरक्षित की है।</p>\n")
        << "hin"
        << "unknown" << QStringList { QStringLiteral("सुरभि फार्मा लिमिटेड") };
    // The colons lined up after the labels are preceded by padding spaces. The value after the
    // trade word's label ends at its Sdn Bhd form, before the address.
    QTest::newRow("a malay form's label by a trade's word, its colon lined up")
        << QStringLiteral(
               "Nama Pemandu   : Encik Rahman bin Ali\nBengkel Panel  : Bengkel Auto Sri Kenari Sdn "
               "Bhd, Jalan Pengkalan Chepa, Kota Bharu\n")
        << "msa"
        << "policy" << QStringList { QStringLiteral("Bengkel Auto Sri Kenari Sdn Bhd") };
    // Same signature as two rows above, but broken after 'VÀ'. The expected string is identical,
    // so both break points must join to the same text.
    QTest::newRow("a vietnamese signature's name broken after and")
        << QStringLiteral("                          Ký bởi: CÔNG TY TNHH XÂY DỰNG VÀ\n"
                          "                                  THIẾT BỊ MINH KHANG\n")
        << "vie"
        << "invoice" << QStringList { QStringLiteral("CÔNG TY TNHH XÂY DỰNG VÀ THIẾT BỊ MINH KHANG") };
}

// Same four columns as the first table, so the shared routine sees the same row shape. The rows
// focus on Cyrillic and Greek names, with a few Latin ones inside them.
void tst_DizezOtherScripts::companiesInCyrillicAndGreek_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("companies");
    // On each line the form ООО stands between two quoted names. The expected list gives the form
    // to the second name, and the kind word 'магазин' or 'кафе' stays with the first.
    QTest::newRow("a form between two quoted names is the second's")
        << "02.11.2026 Оплата: магазин «Исетский» ООО «ТОРГОВЫЙ ДОМ ИСЕТЬ», Екатеринбург     1 842,17\n"
           "08.11.2026 Оплата: кафе «Малахит» ООО «КофеТорг»                        1 120,00\n"
        << "rus"
        << "statement"
        << QStringList { "магазин «Исетский»", "ООО «ТОРГОВЫЙ ДОМ ИСЕТЬ»", "кафе «Малахит»",
               "ООО «КофеТорг»" };
    // Bulgarian kinds and forms before quotes. ПОД keeps its АД after the quotes, and ЕТ keeps the
    // en dash inside its quoted name.
    QTest::newRow("Bulgarian kinds and forms before a quoted name")
        << "Удръжки:\n    ПОД „Бъдеще Пенсия“ АД          38,49\nДоговор с ЕТ „Никола Стойков – Строител“ "
           "и застраховка от ЗАД „Планина Иншуърънс“.\n"
        << "bul"
        << "payslip"
        << QStringList { "ПОД „Бъдеще Пенсия“ АД", "ЕТ „Никола Стойков – Строител“",
               "ЗАД „Планина Иншуърънс“" };
    // Russian kinds ЧОП and УК before guillemets stay in the name. The account number and the
    // amount after the comma are cut.
    QTest::newRow("Russian kinds before a quoted name")
        << "4.2. Охрану помещения осуществляет ЧОП «Барс-Безопасность» по договору (ст. 81 ТК РФ).\n"
           "03.11.2026 Оплата услуг ЖКХ: УК «Уралжилсервис-Центр», л/с 33018442     6 914,55\n"
        << "rus"
        << "contract" << QStringList { "ЧОП «Барс-Безопасность»", "УК «Уралжилсервис-Центр»" };
    // A form written out and then repeated short in brackets gives two expected strings; the short
    // one is broken over a line and joined with one space. The defined terms in guillemets give
    // nothing. The six short firms on the last line each count, ten strings in all.
    QTest::newRow("a form written out and short: one firm")
        << "Общество с ограниченной ответственностью «Волжская Недвижимость» (ООО «Волжская\nНедвижимость»), "
           "именуемое в дальнейшем «Арендодатель», и\nИндивидуальный предприниматель Гарипова Алсу "
           "Рафаэлевна (ИП Гарипова А. Р.), именуемая в дальнейшем «Арендатор».\n"
           "Поставщики: ООО «Альфа», ООО «Бета», ООО «Гамма», АО «Дельта», ПАО «Эпсилон», ООО «Зета».\n"
        << "rus"
        << "contract"
        << QStringList { "Общество с ограниченной ответственностью «Волжская Недвижимость»",
               "ООО «Волжская Недвижимость»", "Индивидуальный предприниматель Гарипова Алсу Рафаэлевна",
               "ИП Гарипова А. Р.", "ООО «Альфа»", "ООО «Бета»", "ООО «Гамма»", "АО «Дельта»",
               "ПАО «Эпсилон»", "ООО «Зета»" };
    // Each of the nine statement lines carries one payee, and the list holds nine strings in text
    // order. The Ukrainian ФОП with initials and the long quoted names broken over a line are
    // joined with one space.
    QTest::newRow("a statement's payees are no register")
        << "01.10  Зарплата, ТОВ «Світанок»\n03.10  ТОВ «Рітейл Поділля»\n05.10  ТОВ «Подільська Газова "
           "Компанія»\n07.10  ФОП Гнатюк І. П.\n12.10  ТОВ «Вектор Ойл Трейд»\n14.10  ПрАТ «Страхова "
           "компанія Оберіг»\n22.10  ТОВ «ПоділляНет»\n28.10  ТОВ «Нова Техніка Онлайн»\n30.10  АТ "
           "«Банк Поділля»\n"
        << "ukr"
        << "statement"
        << QStringList { "ТОВ «Світанок»", "ТОВ «Рітейл Поділля»", "ТОВ «Подільська Газова Компанія»",
               "ФОП Гнатюк І. П.", "ТОВ «Вектор Ойл Трейд»", "ПрАТ «Страхова компанія Оберіг»",
               "ТОВ «ПоділляНет»", "ТОВ «Нова Техніка Онлайн»", "АТ «Банк Поділля»" };
    // The Greek cooperative bank before the IBAN keeps its adjectives. The one with Συν.Π.Ε. keeps
    // that form. Of the banks in the sentences only 'Ιόνιας Τράπεζας' is expected.
    QTest::newRow("a Greek bank's adjectives and its cooperative's kind and form")
        << "Τράπεζα Βορείου Αιγαίου Συνεταιριστική, IBAN GR16 0110 1250 0000 0001 2300 695\nΜεγάλος χορηγός: "
           "Συνεταιριστική Τράπεζα Ταϋγέτου Συν.Π.Ε.\nΤο έργο καλύπτεται με δάνειο της Ιόνιας Τράπεζας και "
           "ίδια κεφάλαια. Η Ευρωπαϊκή Τράπεζα Επενδύσεων και η Τράπεζα της Ελλάδος δεν συμμετέχουν.\n"
           "Πληρώστε μέσω της Ηλεκτρονικής Τράπεζας.\n"
        << "ell"
        << "letter"
        << QStringList { "Τράπεζα Βορείου Αιγαίου Συνεταιριστική", "Συνεταιριστική Τράπεζα Ταϋγέτου Συν.Π.Ε.",
               "Ιόνιας Τράπεζας" };
    // The Greek ano teleia after the first form ends the name, and the technical firm's form
    // Α.Τ.Ε. ends the second before the comma.
    QTest::newRow("a Greek technical firm's form, and a Greek semicolon after a form")
        << "Τα πορσελάνινα σκεύη παράγονται από την Κεραμική Βόλου Α.Β.Ε.Ε.· τα ποτήρια εισάγονται από "
           "την Ιταλία. Την κατασκευή έχει αναλάβει η ΤΕΧΝΙΚΗ ΑΞΙΟΣ Α.Τ.Ε., ενώ τα ράφια θα έρθουν "
           "αργότερα.\n"
        << "ell"
        << "letter" << QStringList { "Κεραμική Βόλου Α.Β.Ε.Ε.", "ΤΕΧΝΙΚΗ ΑΞΙΟΣ Α.Τ.Ε." };
    // Line breaks inside the names are joined with one space: 'ТОВ' on one line and its quoted
    // name on the next, a declined bank before а.д., and a bracketed name before д.о.о. The city
    // after the form is cut.
    QTest::newRow("a sentence's line breaks inside a Cyrillic name")
        << "Запчастини — за ціною партнера ТОВ\n«Карпати Спорт Трейд», офіційного дистриб'ютора.\n"
           "Плаћање вирманом на рачун 160-7311-44 код Савске\nбанке а.д. Београд у року од 15 дана.\n"
           "Квасац набавите од истог дистрибутера као прошли пут (ФЕРМЕНТ-ПРОМ\nд.о.о. Суботица), јер купци "
           "хвале квалитет.\n"
        << "ukr"
        << "letter"
        << QStringList { "ТОВ «Карпати Спорт Трейд»", "Савске банке а.д.", "ФЕРМЕНТ-ПРОМ д.о.о." };
    // The form Ο.Ε. opens the next line and is joined with one space to the name above. The
    // signature and the line that explains Α.Ε. give nothing.
    QTest::newRow("a Greek sentence's line breaks before a name's form")
        << "Το πλοίο ανακαινίζεται αυτή την περίοδο στο ναυπηγείο Ναυπηγεία Περάματος Κουτσούκος\nΟ.Ε. "
           "«Θέλουμε σταθερή σύνδεση», δήλωσε.\nΥπογραφή: Νικόλαος Γεωργίου\nΑ.Ε. σημαίνει ανώνυμη "
           "εταιρεία.\n"
        << "ell"
        << "unknown" << QStringList { "Ναυπηγεία Περάματος Κουτσούκος Ο.Ε." };
    // The city after а.д. or АД is a firm's seat and is cut, in both the Serbian and the Bulgarian
    // names.
    QTest::newRow("a serbian firm's seat after its form, and a bulgarian one, are none of its name")
        << QStringLiteral(
               "Изградња је финансирана кредитом Дунав комерцијалне банке а.д. Београд, а радове је "
               "извео подизвођач.\nПлаћање: на рачун код Шумадијске банке а.д. Београд.\n"
               "Кредитът е от Пощенска банка АД София.\n")
        << "srp"
        << "letter"
        << QStringList { QStringLiteral("Дунав комерцијалне банке а.д."),
               QStringLiteral("Шумадијске банке а.д."), QStringLiteral("Пощенска банка АД") };
    // Two quoted names share a line, separated by a wide gap, and each takes the form right after
    // it. The address lines and the quoted street names are not listed.
    QTest::newRow("two quoted names side by side, each with its form after it")
        << "ДОСТАВЧИК:                                   ПОЛУЧАТЕЛ:\n"
           "„ВАРНА МАРИН СЪРВИС“ ООД                     „Черноморски риболов“ ЕАД\n"
           "гр. Варна, бул. „Приморски“ № 41             гр. Бургас, ул. „Пристанищна“ № 3\n"
        << "bul"
        << "invoice" << QStringList { "„ВАРНА МАРИН СЪРВИС“ ООД", "„Черноморски риболов“ ЕАД" };
    // The quoted names end at their form, and the city after it is cut. The line with a date gives
    // nothing.
    QTest::newRow("serbian and macedonian quoted names end in their form, before the seat")
        << "„ДУНАВ ТЕРМ“ д.о.о. Нови Сад\nБулевар ослобођења 77, 21000 Нови Сад\n\n"
           "Превозот го обезбедува „Баба Транс“ ДОО Битола, а фабриката „Пелагонија Слатко“ ДООЕЛ ја "
           "посетуваме.\n„Колор Принт“ д.о.о.\nБеоград, 9. новембар 2026.\n"
        << "srp"
        << "letter"
        << QStringList { "„ДУНАВ ТЕРМ“ д.о.о.", "„Баба Транс“ ДОО", "„Пелагонија Слатко“ ДООЕЛ",
               "„Колор Принт“ д.о.о." };
    // On one line, a quoted shop followed by its sole trader gives one name. 'ООО «Альфа» ИП
    // Петров С. И.' gives two, and a wide gap between two parties also gives two. The Ukrainian
    // bakery's kind word is cut, and its entry starts at the quote.
    QTest::newRow("a shop's quoted name and its sole trader: one name, but two parties apart")
        << "06.11.2026 Оплата: АПТЕКА «ЗДОРОВЬЕ+» ИП Шабанова Л. Н.          684,00\n"
           "Кава — від кав'ярні, а сендвічі привезе пекарня «Хліб і Сіль» ФОП Гаврилюк О. С.\n"
           "Оплата: ООО «Альфа» ИП Петров С. И.\n"
           "ТОВ «Карпатські меблеві фасади»                  ФОП Савчук Ірина Петрівна\n"
        << "rus"
        << "statement"
        << QStringList { "АПТЕКА «ЗДОРОВЬЕ+» ИП Шабанова Л. Н.", "«Хліб і Сіль» ФОП Гаврилюк О. С.",
               "ООО «Альфа»", "ИП Петров С. И.", "ТОВ «Карпатські меблеві фасади»",
               "ФОП Савчук Ірина Петрівна" };
    // ПАО before a bank stays. The capitalised kind 'Банке' before quotes stays, and the declined
    // bank stays declined. The shop in the sentence is expected bare. The Serbian hotel keeps its
    // capitalised kind.
    QTest::newRow("a bank named in a sentence: its form before it, its capitalised kind before quotes")
        << "Оплату перечислите на расчётный счёт в ПАО Сбербанк или в Банке «Кольцо Урала». Номер карты "
           "Альфа-Банка не нужен, а рядом магазин «Ромашка».\nНоћење је у Хотелу „Шумадија“ у центру.\n"
        << "rus"
        << "letter"
        << QStringList { "ПАО Сбербанк", "Банке «Кольцо Урала»", "Альфа-Банка", "Ромашка",
               "Хотелу „Шумадија“" };
    // The state corporation quoted across a line break and the bank's online service give nothing.
    // Only the online shop on the statement line is expected.
    QTest::newRow("a state's corporation and a bank's online service are no shops")
        << "Вклады застрахованы государственной корпорацией «Агентство по страхованию\nвкладов». Выписка "
           "сформирована в интернет-банке «ВКБ Онлайн».\n05.11.2026  интернет-магазин «Лавка мастеров»   "
           "-1 200,00\n"
        << "rus"
        << "statement" << QStringList { "интернет-магазин «Лавка мастеров»" };
    // A form after straight quotes keeps the quotes. The small Serbian forms ад and а.д.о. end
    // their names. The form written out in capitals stays before its quoted name. The city after
    // Banca Intesa а.д. is cut.
    QTest::newRow("forms after straight quotes, serbian small forms, a written-out form in capitals")
        << "        \"ФАНТАСТИКО ГРУП\" ООД\nАКЦИОНЕРНОЕ ОБЩЕСТВО «ВОЛЖСКИЙ КРЕДИТНЫЙ БАНК»\n"
           "Радове је извела грађевинска фирма „Нискоградња Шумадија“ ад. Путничко осигурање нуди Дунав "
           "осигурање а.д.о. по цени од 2.100 динара, уплата на рачун код Banca Intesa а.д. Београд.\n"
        << "srp"
        << "letter"
        << QStringList { "\"ФАНТАСТИКО ГРУП\" ООД", "АКЦИОНЕРНОЕ ОБЩЕСТВО «ВОЛЖСКИЙ КРЕДИТНЫЙ БАНК»",
               "„Нискоградња Шумадија“ ад", "Дунав осигурање а.д.о.", "Banca Intesa а.д." };
    // A cooperative bank named by a central region is a firm. The central bank of a country in the
    // next line is not.
    QTest::newRow("a greek bank named by a central region is a firm, the central bank none")
        << "Συνεταιριστική Τράπεζα Κεντρικής Μακεδονίας, IBAN GR41 0990 0010 0000 0318 4411 220\n"
           "Η Κεντρική Τράπεζα Κύπρου δεν συμμετέχει.\n"
        << "ell"
        << "invoice" << QStringList { "Συνεταιριστική Τράπεζα Κεντρικής Μακεδονίας" };
    // Two trades in capitals separated by a spaced dash open the quoted name, and the indentation
    // is cut.
    QTest::newRow("a letterhead's two trades apart by a dash open the shop's name")
        << "        ΦΟΥΡΝΟΣ - ΖΑΧΑΡΟΠΛΑΣΤΕΙΟ «Η ΚΑΛΗ ΜΕΡΑ»\n        Λεωφ. Σωκράτους 12, Κομοτηνή\n"
        << "ell"
        << "receipt" << QStringList { "ΦΟΥΡΝΟΣ - ΖΑΧΑΡΟΠΛΑΣΤΕΙΟ «Η ΚΑΛΗ ΜΕΡΑ»" };
    // Greek shipping forms Ν.Ε.Π.Ε. and Ν.Ε. end a Latin name and a Greek one. The description
    // before the first and the text after each form are cut.
    QTest::newRow("greek shipping companies' forms")
        << "Η αποστολή γίνεται με τη διαμεταφορική Aegean Cargo Lines Ν.Ε.Π.Ε. μέσω Πειραιά, με πλοίο της "
           "ΚΡΗΤΙΚΕΣ ΓΡΑΜΜΕΣ Ν.Ε., σε 8 ημέρες.\n"
        << "ell"
        << "offer" << QStringList { "Aegean Cargo Lines Ν.Ε.Π.Ε.", "ΚΡΗΤΙΚΕΣ ΓΡΑΜΜΕΣ Ν.Ε." };
    // The trade word contains U+02BC, the modifier-letter apostrophe, and the name after it is
    // expected bare, without its guillemets.
    QTest::newRow("a ukrainian trade's word written with the apostrophe letter")
        << "Каву для волонтерів привезе кавʼярня «Світ кави», а обід — їдальня.\n"
        << "ukr"
        << "letter" << QStringList { "Світ кави" };
    // Written-out forms with their second word in lower case stay before the quoted name. The
    // Ukrainian one nests guillemets with one closing mark, kept as written.
    QTest::newRow("a joint-stock company's form written out, its second word in lower case")
        << "Приватне акціонерне товариство «Страхова компанія «Полісна опора»\nвул. Січових Стрільців, 12, "
           "м. Київ\n\nПоставщик: Публичное акционерное общество «Северный ветер»\n"
        << "ukr"
        << "policy"
        << QStringList { "Приватне акціонерне товариство «Страхова компанія «Полісна опора»",
               "Публичное акционерное общество «Северный ветер»" };
}

// The third table uses the same four columns. Its rows test where a name is cut in Asian, Arabic,
// Hebrew, Hindi and Thai text.
void tst_DizezOtherScripts::scriptNameCuts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("companies");
    // Chinese '经' before a name and the verbs of receiving and leading are cut. '经纪' and '经纬'
    // inside a name keep their character. The signature block's last line gives the firm, and the
    // person and title above it give nothing.
    QTest::newRow(
        "chinese 'through' and verbs of receiving before a name, a broker's or a manager's own 'jing'")
        << QStringLiteral("本合同经杭州安居房地产经纪有限公司居间促成，中介费由双方各承担一半。\n"
                          "火锅品牌昨日宣布，获得重庆长江资本管理有限公司领投、\n"
                          "北京经纬纺织有限公司供货。\n林晓婷\n外贸部 销售经理\n温州恒泰阀门制造有限公司\n")
        << "zho"
        << "contract"
        << QStringList { QStringLiteral("杭州安居房地产经纪有限公司"),
               QStringLiteral("重庆长江资本管理有限公司"), QStringLiteral("北京经纬纺织有限公司"),
               QStringLiteral("温州恒泰阀门制造有限公司") };
    // The form after a Korean name ends it, and the branch after the form is cut. The form before
    // a name, with a particle after it, still works on the last line.
    QTest::newRow("a korean branch after the form that ends the firm's name before it")
        << QStringLiteral("러닝화는 대한러닝용품 주식회사 센텀점에서 회원카드 제시 시 15% 할인.\n"
                          "매장: 한빛상사 주식회사 해운대점\n"
                          "2019년 주식회사 한빛정밀에 입사했습니다.\n")
        << "kor"
        << "letter"
        << QStringList { QStringLiteral("대한러닝용품 주식회사"), QStringLiteral("한빛상사 주식회사"),
               QStringLiteral("주식회사 한빛정밀") };
    // Quotes or markdown emphasis close each Hindi name. The first quoted name's line break,
    // before the postposition, is not in the name.
    QTest::newRow("hindi names closed by quotes or emphasis, a quote opening the name's first words")
        << QStringLiteral("नाश्ता \"अग्रवाल स्वीट्स एंड नमकीन\"\nकी ओर से प्रायोजित है।\n"
                          "**शर्मा स्वीट्स एंड नमकीन**\n"
                          "आमेर में गाइड हमें \"पिंक सिटी टूर्स एंड ट्रैवल्स\" से मिला।\n")
        << "hin"
        << "letter"
        << QStringList { QStringLiteral("अग्रवाल स्वीट्स एंड नमकीन"), QStringLiteral("शर्मा स्वीट्स एंड नमकीन"),
               QStringLiteral("पिंक सिटी टूर्स एंड ट्रैवल्स") };
    // The lower-case trade word in the bracket starts the first name, which breaks over a line
    // with leading spaces and ends at the comma. In the last sentence the name ends before 'để',
    // and the place on the next line is not part of it.
    QTest::newRow("a vietnamese name broken over a sentence's lines after a trade's word in lower case")
        << QStringLiteral("- Công việc: kiểm tra nguyên liệu nhập từ nhà cung cấp (Công ty Cổ phần Thủy sản\n"
                          "  Sông Hàn, Hợp tác xã Nông nghiệp Trà Quế), đào tạo nhân viên.\n"
                          "Hợp đồng với Công ty TNHH Du lịch Sơn Trà Xanh để vào\nHội An trong tháng.\n")
        << "vie"
        << "contract"
        << QStringList { QStringLiteral("Công ty Cổ phần Thủy sản Sông Hàn"),
               QStringLiteral("Công ty TNHH Du lịch Sơn Trà Xanh") };
    // The Thai shop keeps 'ร้าน' and loses its branch. The receipt lines below it give nothing.
    QTest::newRow("a thai till's branch after the shop's name")
        << QStringLiteral(
               "        ร้าน ข้าวมันไก่เจ๊หงส์ สาขาสีลม\nใบเสร็จรับเงิน\nข้าวมันไก่ต้ม       2 x  70.00   140.00\n")
        << "tha"
        << "receipt" << QStringList { QStringLiteral("ร้าน ข้าวมันไก่เจ๊หงส์") };
    // The team after the form, and the site word after the Korean name, are cut. A name followed
    // by a town with its particle gives 'name town' as one string.
    QTest::newRow("a korean firm's town before its site's word, and a branch's town with its particle")
        << QStringLiteral("발신: 대성정밀 주식회사  구매팀\n납품 장소: 대성정밀 창원 제2공장 자재창고\n"
                          "(주)한라스테이 예약센터\n한라스테이 창원을 예약해 주셔서 감사합니다.\n")
        << "kor"
        << "order"
        << QStringList { QStringLiteral("대성정밀 주식회사"), QStringLiteral("(주)한라스테이"),
               QStringLiteral("한라스테이 창원") };
    // The quoted CSV fields double their inner quote, as CSV does. The expected strings hold a
    // single quote: '"נגב שמש אנרגיה בע""מ"' gives 'נגב שמש אנרגיה בע"מ'. A person's role cell
    // gives nothing.
    QTest::newRow("a hebrew form's quote doubled inside a table's quoted field")
        << QStringLiteral("שם,תפקיד,חברה,עיר\nאורי כץ,מנהל רכש,תעשיות גליל פלסט בע\"מ,כרמיאל\n"
                          "אביב גולן,מנהל מכירות,\"נגב שמש אנרגיה בע\"\"מ\",דימונה\n"
                          "נועה כהן,חברה,\"בנק הכרמל למשכנתאות בע\"\"מ\",נשר\n")
        << "heb"
        << "unknown"
        << QStringList { QStringLiteral("תעשיות גליל פלסט בע\"מ"), QStringLiteral("נגב שמש אנרגיה בע\"מ"),
               QStringLiteral("בנק הכרמל למשכנתאות בע\"מ") };
    // '银行业' and '银行家' continue past the bank's word and give nothing, and '业务部' after a named bank
    // is cut.
    QTest::newRow("a chinese town's banking trade and bankers, a bank's business")
        << QStringLiteral("<li>宁波银行业前三季度涉农贷款余额突破千亿</li>\n"
                          "<li>温州银行家论坛举行</li>\n贷款由浙东商业银行业务部审批。\n")
        << "zho"
        << "unknown" << QStringList { QStringLiteral("浙东商业银行") };
    // The field's value after the colon runs to its form. The branch after the dash and the
    // address are cut.
    QTest::newRow("an arabic field's value with its form after the colon")
        << QStringLiteral("جهة الإصدار: وكالة أسفار الأطلس للسياحة ش.ذ.م.م – فرع فاس، شارع الحسن الثاني 112\n"
                          "الطرف الأول: شركة أطلس للخدمات اللوجستية ش.م.م\n")
        << "ara"
        << "ticket"
        << QStringList { QStringLiteral("وكالة أسفار الأطلس للسياحة ش.ذ.م.م"),
               QStringLiteral("شركة أطلس للخدمات اللوجستية ش.م.م") };
    // Japanese regional banks whose names contain kana end before the ideographic space or plain
    // space that precedes the branch.
    QTest::newRow("japanese regional banks with kana in their names, before their branch")
        << QStringLiteral("  お振込先　　　：東北みらい銀行　卸町支店　普通　2184730\n"
                          "お振込先：北洋みらい銀行 本店営業部 普通 1234567\n")
        << "jpn"
        << "invoice" << QStringList { QStringLiteral("東北みらい銀行"), QStringLiteral("北洋みらい銀行") };
    // A bank named with 'พาณิชย์' at its end is expected twice in the text but listed once.
    // 'ธนาคารพาณิชย์' used as a kind gives nothing.
    QTest::newRow("a thai bank's name ending in 'commercial', commercial banks as a kind")
        << QStringLiteral("ชำระโดย: พร้อมเพย์ (QR) ธนาคารล้านนาพาณิชย์\n"
                          "ผ่านเครื่อง EDC ธนาคารล้านนาพาณิชย์ สาขาท่าแพ\n"
                          "ธนาคารพาณิชย์ทุกแห่งรับชำระ และธนาคารพาณิชย์ไทย\n")
        << "tha"
        << "receipt" << QStringList { QStringLiteral("ธนาคารล้านนาพาณิชย์") };
    // The label is the bank's word joined to more words before its colon. The value after it is
    // expected with the form จำกัด (มหาชน).
    QTest::newRow("a thai field's label of the bank's word before its colon and the bank")
        << QStringLiteral("ชำระโดย QR พร้อมเพย์                801.80\n"
                          "ธนาคารผู้รับเงิน: ธนาคารล้านนาพาณิชย์ จำกัด (มหาชน)\n")
        << "tha"
        << "receipt" << QStringList { QStringLiteral("ธนาคารล้านนาพาณิชย์ จำกัด (มหาชน)") };
    // Thai limited partnerships with the form before the name, short or written out, or after it.
    // The street after the name is cut, the text outside the CSV quotes gives nothing, and the
    // forms used as kinds give nothing.
    QTest::newRow("thai limited partnerships, the form before or after the name")
        << QStringLiteral("\"ใบราคาสินค้า ห้างหุ้นส่วนจำกัด เชียงใหม่วัสดุภัณฑ์ 99 ถนนช้างคลาน\"\n"
                          ",วาลเทค (นำเข้าจากไต้หวัน โดย หจก. ล้านนาสุขภัณฑ์),1/2 นิ้ว\n"
                          "ขนมปังอบใหม่ทุกเช้าจาก เบเกอรี่ลำพูน หจก.\n"
                          "ห้างหุ้นส่วนจำกัด และบริษัทจำกัดต้องจดทะเบียน\n")
        << "tha"
        << "unknown"
        << QStringList { QStringLiteral("ห้างหุ้นส่วนจำกัด เชียงใหม่วัสดุภัณฑ์"), QStringLiteral("หจก. ล้านนาสุขภัณฑ์"),
               QStringLiteral("เบเกอรี่ลำพูน หจก.") };
    // Arabic establishments named by a noun with its adjective, and by a trade with its adjective.
    // The honorifics and the address after the comma are cut. The sentence with a trade but no
    // establishment's word gives nothing.
    QTest::newRow("arabic establishments named by a noun and its adjective, consultancies and supplies")
        << QStringLiteral("- المستلم: مؤسسة البيت الأنيق للتجارة، عمّان – شارع مكة.\n"
                          "إلى: مؤسسة الأفق للاستشارات الهندسية\n"
                          "السادة/ مؤسسة الريان للأدوات الصحية المحترمين\n"
                          "ويتزايد الطلب العالمي للتجارة الإلكترونية.\n")
        << "ara"
        << "letter"
        << QStringList { QStringLiteral("مؤسسة البيت الأنيق للتجارة"),
               QStringLiteral("مؤسسة الأفق للاستشارات الهندسية"),
               QStringLiteral("مؤسسة الريان للأدوات الصحية") };
    // Cooperative and regional rural banks are expected with their kind words, and the form लि.
    // stays when present. The same kinds without a name before them give nothing.
    QTest::newRow("hindi cooperative and regional rural banks, with their form, not the kinds")
        << QStringLiteral("बैंक खाता: नर्मदा सहकारी बैंक, शाखा रिंग रोड, सूरत\n"
                          "भुगतान: UPI – यमुना सहकारी बैंक लि. ( संदर्भ 50711882413 )\n"
                          "• सोसाइटी चाहे तो अम्बर क्षेत्रीय ग्रामीण बैंक या किसी भी बैंक से ऋण ले सकती है।\n"
                          "हमने किसी भी सहकारी बैंक और जिला सहकारी बैंक से बात की।\n")
        << "hin"
        << "letter"
        << QStringList { QStringLiteral("नर्मदा सहकारी बैंक"), QStringLiteral("यमुना सहकारी बैंक लि."),
               QStringLiteral("अम्बर क्षेत्रीय ग्रामीण बैंक") };
    // Hindi hotels named by their residency or regency keep 'होटल'. The name broken after 'होटल'
    // is joined with one space, and the comma before the locality ends it.
    QTest::newRow("hindi hotels named by their residency or regency, a sentence's noun before 'hotel'")
        << QStringLiteral("<p>कार्यक्रम होटल शिप्रा रेजेंसी में हुआ, जहाँ सभी आए।</p>\n"
                          "ठहरने की व्यवस्था होटल अवध रेज़िडेंसी, हज़रतगंज में है।\n"
                          "वैज्ञानिकों को साथ लाएँ। ठहरने की व्यवस्था होटल\nगोमती रेज़िडेंसी, गोमती नगर में की गई है।\n")
        << "hin"
        << "letter"
        << QStringList { QStringLiteral("होटल शिप्रा रेजेंसी"), QStringLiteral("होटल अवध रेज़िडेंसी"),
               QStringLiteral("होटल गोमती रेज़िडेंसी") };
}

// Builds a main that runs the class with a QCoreApplication and no GUI. Because the Q_OBJECT class
// is declared in this .cpp, the moc output included below is needed for its slots to be found.
QTEST_GUILESS_MAIN(tst_DizezOtherScripts)
#include "tst_dizezotherscripts.moc"
