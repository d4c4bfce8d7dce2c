// The engine's document types by the words each language's documents use.

#include "analysis.h"

#include <QtTest>

using namespace vaj::dizez;

// Holds no state. QtTest finds its test slots through the metadata that Q_OBJECT and moc generate,
// so the class needs both the macro and the moc include at the end of the file.
class tst_DizezTypeWords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest pairs this slot with typeWords by its _data suffix and calls it first, so each row
    // added here becomes one separate run of typeWords.
    void typeWords_data();
    // Runs once per row. A failure is reported under that row's name, and the remaining rows still
    // run.
    void typeWords();
};

// How each language's documents say what they are: titles in their compound and declined forms,
// the words of tills and payslips, what reminders and confirmations say; and the same words in
// texts of no type.
void tst_DizezTypeWords::typeWords_data()
{
    // Column names and types must match the QFETCH calls in typeWords exactly; a mismatch fails
    // when the test runs, not at compile time.
    QTest::addColumn<QString>("text");
    // Expected labels are lower-case words without spaces, such as paymentreminder or
    // deliverynote. They are compared as plain strings, so the spelling must match documentType's
    // result character for character.
    QTest::addColumn<QString>("type");
    // The reminder is named only in the subject of a full business letter, which also names an
    // invoice number. The row expects the subject's word to outweigh both the letter's shape and
    // the invoice.
    QTest::newRow("an italian second reminder as a letter")
        << "Grafiche Rossi S.r.l.\nBrendola, 5 novembre 2025\n\n"
           "Oggetto: secondo sollecito di pagamento – fattura n. 418/2025\n\nGentile sig. Zanella,\n\n"
           "risulta ancora aperta la fattura indicata. Vi invitiamo a saldare l'importo entro 15 giorni.\n\n"
           "Distinti saluti.\n\nMonica Tessari"
        << "paymentreminder";
    // No invoice word here. The row leans on the subject's reminder word and a sentence saying the
    // debt is not yet paid.
    QTest::newRow("a hebrew reminder: not yet paid")
        << "מים הגליל בע\"מ\n\nהנדון: תזכורת שנייה לתשלום חוב\n\nשלום רב,\n\n"
           "על פי רישומינו, טרם שולם החוב בגין צריכת מים.\n\nבברכה,\n\nרונית שמעוני"
        << "paymentreminder";
    // The invoice word appears twice beside the reminder title and a reminder fee, and the
    // expected type stays paymentreminder.
    QTest::newRow("a norwegian reminder fee")
        << "Purring på faktura 20417\n\nFakturaen forfalt 1. oktober og er fortsatt ikke betalt. Purregebyr: "
           "kr 35.\n"
        << "paymentreminder";
    // As in the Italian row, a subject naming a price offer must outweigh the letter's salutation
    // and closing.
    QTest::newRow("a hungarian price offer in a letter's subject")
        << "Tetőmester Kft.\nGyőr, 2026. november 9.\n\nTárgy: Árajánlat – lapostető felújítása\n\nTisztelt "
           "Horváth Ildikó!\n\nA bejárás alapján az alábbi ajánlatot tesszük: bruttó 10 629 900 Ft.\n\n"
           "Tisztelettel:\n\nSzalai Gábor"
        << "offer";
    // The capitals title with a number is followed by item lines and a euro total. The row expects
    // the totals not to pull the text toward invoice or receipt.
    QTest::newRow("an estonian price offer")
        << "OÜ Peipsi Puit\n\nHINNAPAKKUMINE nr 2025/117\n\nKellele: Mari-Liis Kask\n\nSaunalava   980,00\n"
           "KOKKU   7 382,71 EUR\n"
        << "offer";
    // This is a negative case. The budget and offer words occur only in a headline and in running
    // prose, and the row expects unknown.
    QTest::newRow("a portuguese state budget is no offer")
        << "Orçamento do Estado para 2026 aprovado na generalidade\n\nO Governo quer reforçar a oferta de "
           "habitação pública e a oferta de transportes nas áreas metropolitanas, disse o ministro.\n"
        << "unknown";
    // A bank's capitals title for a card account, a period and dated entries with a balance,
    // checked in Cyrillic script.
    QTest::newRow("a ukrainian card statement")
        << "АТ «Галицький кредитний банк»\n\nВИПИСКА ПО КАРТКОВОМУ РАХУНКУ\nза період 01.11.2026 – "
           "30.11.2026\n\n"
           "Залишок на 01.11.2026: 8 412,37\n03.11.2026 Супермаркет «Наш двір» -1 146,90\n"
        << "statement";
    // The title ends the letterhead's first line after a run of spaces instead of standing alone.
    // Gross and net pay lines back it.
    QTest::newRow("a swedish payslip titled beside its letterhead")
        << "NORRLANDS TRÄHUS AB                                  LÖNESPECIFIKATION\nBox 184, 891 23 "
           "Örnsköldsvik"
           "                   Utbetalningsdag: 2025-10-24\n\nMånadslön   34 200,00\nBruttolön   36 946,14\n"
           "Preliminär skatt   -9 614,00\nNettolön   26 820,14\n"
        << "payslip";
    // A capitals title on its own line, a period, and base and net pay lines. Thousands are
    // separated by dots.
    QTest::newRow("an indonesian payslip")
        << "PT Sinar Jaya Abadi\n\nSLIP GAJI\nPeriode: Oktober 2025\n\nGaji pokok   6.500.000\nGaji bersih   "
           "5.870.000\n"
        << "payslip";
    // The title is a compound holding the lease word. The numbered sections name landlord and
    // tenant.
    QTest::newRow("a norwegian lease")
        << "HUSLEIEKONTRAKT FOR BOLIG\n(leieavtale etter husleieloven)\n\n1. PARTENE\n\nUtleier:     "
           "Fjordgløtt "
           "Eiendom AS, org.nr. 918 446 205\nLeietaker:   Ingrid Sæther, født 04.07.1996, Sjøgata 9, Bodø\n\n"
           "2. LEIETID\n\nLeieforholdet løper fra 1. januar 2026.\n"
        << "contract";
    // The till's title joins invoice and receipt with a hyphen. Expecting receipt means the
    // combined title must not fall to invoice despite the VAT line.
    QTest::newRow("a portuguese till's invoice-receipt")
        << "FARMÁCIA SÃO LÁZARO\n\nFATURA-RECIBO FR 2025A/18744\n\nParacetamol 1000 mg   2,99\nTOTAL   EUR "
           "35,92\n"
           "IVA 6%   1,19\n\nObrigado pela sua visita!\n"
        << "receipt";
    // A capitals title sits between a mail's greeting and closing. The expected confirmation beats
    // letter, order and invoice despite the order number and total.
    QTest::newRow("a turkish order confirmation by mail")
        << "Merhaba Elif Hanım,\n\nSiparişiniz bize ulaştı, teşekkür ederiz!\n\nSİPARİŞ ONAYI\nSipariş No: "
           "884217\nToplam (KDV dahil): 3.118,00 TL\n\nSevgiyle,\nYeşilvadi Ev Tekstili\n"
        << "confirmation";
    // Title word and number, a date, item lines, VAT and a total together must give invoice. The
    // Indonesian reminder row below names the same word in a sentence and expects paymentreminder.
    QTest::newRow("an indonesian invoice") << "PT Maju Bersama\n\nFAKTUR No. 2025/0412\nTanggal: 3 November "
                                              "2025\n\nSemen 50 kg   20 sak   1.300.000\n"
                                              "PPN 11%   143.000\nTotal   1.443.000\n"
                                           << "invoice";
    // Persian script with Persian digits. The title word and a work-history heading must give cv.
    QTest::newRow("a persian cv")
        << "رزومه\n\nنام: مریم احمدی\nتلفن: ۰۹۱۲۳۴۵۶۷۸۹\n\nسوابق کاری\n۱۳۹۸–۱۴۰۲ حسابدار، شرکت پارس\n"
        << "cv";
    // A capitals title with route, departure, seat and price fields, all of which expect ticket.
    QTest::newRow("an icelandic bus ticket")
        << "FARMIÐI\nAkureyri – Reykjavík\nBrottför: 14.05.2025 kl. 08:30\nSæti: 17\nVerð: 12.500 kr.\n"
        << "ticket";
    // This is a negative case. Train and plane ticket words and the passenger word appear only in
    // story sentences, so the row expects unknown.
    QTest::newRow("a vietnamese travel story names tickets and passengers")
        << "Ba ngày ở Hội An\n\nChúng tôi mua vé tàu từ Hà Nội vào Đà Nẵng, rồi đi xe buýt.\n"
           "Vé máy bay dịp cao điểm rất đắt, nên tàu đêm là lựa chọn tốt.\n"
           "Hành khách trên tàu rất thân thiện.\n"
        << "unknown";
    // The title holds the invoice word behind a prefix, yet the following row expects offer. A
    // match on the invoice word inside the title must therefore not decide the type.
    const QString preInvoice
        = "پیش‌فاکتور\n\nشماره: ۱۱۸\nکابل برق: ۹٬۶۰۰٬۰۰۰ ریال\n";
    QTest::newRow("a persian pre-invoice is a quotation") << preInvoice << "offer";
    // A shop mail thanks the customer for the order and gives its number, an item and an order
    // total. Expecting confirmation means these must not yield order.
    QTest::newRow("an italian confirmation names the order it confirms")
        << "Grazie, abbiamo ricevuto il tuo ordine!\n\nOrdine n. 4471 del 3 novembre 2025\n"
           "1 x Moka 6 tazze   34,90 €\nTotale ordine: 34,90 €\n"
        << "confirmation";
    // A voucher: title, number and a sentence that the sum was received in cash, with no till
    // items or total line.
    QTest::newRow("a turkish receipt voucher")
        << "MAKBUZ\nNo: 000418\n\nSayın Ahmet Kaya'dan 1.250,00 TL nakit olarak alınmıştır.\n"
        << "receipt";
    // One German compound title whose head is the report word. The field labels below share its
    // first part.
    QTest::newRow("a german inspection report by its compound title")
        << "Prüfbericht Nr. 2025-117\n\nPrüfgegenstand: Feuerlöscher, 12 Stück\nPrüfdatum: "
           "14.03.2025\n\nErgebnis: "
           "Alle Geräte sind einsatzbereit.\n\nPrüfer: Stefan Brandt\n"
        << "report";
    // The report word opens the title. The French comparison row further down uses the same word
    // in prose, where it must not count.
    QTest::newRow("a french monthly report")
        << "Rapport mensuel – avril 2025\n\nService technique de la résidence Les Tilleuls\n\nInterventions "
           ": 23 "
           "(dont 4 urgences)\nAscenseur : panne du 12 avril, réparée le 14 avril.\n"
        << "report";
    // Like the German row, the report word ends a compound, here one joining month and report.
    QTest::newRow("a swedish monthly report") << "Månadsrapport mars 2025\n\nKundtjänst\n\nÄrenden: "
                                                 "318\nSvarstid: 4 timmar i snitt\n\nSammanställd "
                                                 "av: Karin Holm\n"
                                              << "report";
    // Two capital words in which the report word carries a Turkish suffix. The row expects report.
    QTest::newRow("a turkish inspection report") << "DENETİM RAPORU\n\nTesis: Yıldız Apartmanı, "
                                                    "İzmir\nTarih: 5 Nisan 2025\n\nAsansör bakımı yapılmış, "
                                                    "yangın tüpleri dolu.\nDenetçi: Mehmet Kaya\n"
                                                 << "report";
    // This is a negative case for the French report word. It appears twice in prose, in a
    // comparison phrase and for a ratio, and the row expects unknown.
    QTest::newRow("a french comparison is no report")
        << "Les prix de l'électricité\n\nPar rapport à l'an dernier, les prix ont baissé de 4 %. Le rapport "
           "entre l'offre et la demande reste tendu, selon les fournisseurs.\n"
        << "unknown";
    // The subject follows a padded label, and the body names an invoice with the invoice word. The
    // reminder must still win.
    QTest::newRow("an indonesian reminder by its letter's subject")
        << "CV Maju Jaya\n\nSurabaya, 2 Maret 2026\n\nNomor   : 41/KEU/III/2026\nPerihal : Pengingat "
           "Pembayaran\n\n"
           "Kepada Yth.\nBapak Hendra\n\nDengan hormat,\n\nkami mohon Bapak segera melunasi faktur "
           "INV/26/0114.\n\nHormat kami,\n\nSiti Rahma"
        << "paymentreminder";
    // Only the subject's notification of payment and a sentence that payment was not received
    // decide between paymentreminder and letter.
    QTest::newRow("a romanian reminder that has not received the payment")
        << "Cluj-Napoca, 3 martie 2026\n\nRef.: Notificare de plată\n\nStimate domnule Pop,\n\nVă aducem la "
           "cunoștință că nu am primit plata facturii nr. 118 din 12.12.2025.\n\nCu stimă,\n\nRadu Crișan"
        << "paymentreminder";
    // The subject label sits among other labelled fields rather than after a blank line, and must
    // still be read as the subject.
    QTest::newRow("a czech reminder by its letter's subject among its fields")
        << "Instalace Novák s.r.o.\nNaše značka: 118/26\nVěc: Upomínka\nDatum: 3. 3. 2026\n\nVážený pane "
           "Dvořáku,\n\nprosíme o úhradu faktury č. 2026-041 do 14 dnů.\n\nS pozdravem\n\nPetr Novák"
        << "paymentreminder";
    // Tax-invoice and receipt words are joined by a slash. As in the Portuguese till row, the
    // receipt must win over the invoice.
    QTest::newRow("an israeli till's slip that the law calls an invoice and a receipt")
        << "ספרי הכרמל בע\"מ\nרחוב חורב 14, חיפה\n\nחשבונית מס / קבלה מס' 208341\n\nאטלס ישראל לילדים   "
           "79.90\nסה\"כ לתשלום   239.81\nמתוכו מע\"מ 18%   36.58\n\nתודה ולהתראות!\n"
        << "receipt";
    // A booking mail with a field naming a receipt and a total. Expecting confirmation means the
    // receipt word in a field does not decide.
    QTest::newRow("a korean booking confirmation whose field names its receipt")
        << "박지원 고객님, 안녕하세요.\n\n한라스테이를 예약해 주셔서 감사합니다. 아래와 같이 예약이 "
           "확정되었음을 "
           "알려 드립니다.\n\n예약번호: HS260309-0471\n체크인: 2026년 4월 17일\n합계 408,000원\n"
           "영수증 발행: (주)한라스테이 / 사업자등록번호 616-81-47205\n\n감사합니다.\n"
        << "confirmation";
    // There is no title line. The confirmation comes from prose saying the order was received and
    // accepted, beside an order number and a total.
    QTest::newRow("an arabic shop that confirms it received the order")
        << "السيد يوسف الإدريسي المحترم،\n\nشكراً لتسوقكم من متجرنا. يسعدنا أن نؤكد استلام طلبكم وقبوله، "
           "وفيما يلي "
           "تفاصيله:\n\nرقم الطلب: BN-2026-07741\nالمبلغ الإجمالي: 1.146,50 درهم\n\nمع أطيب التحيات،\nفريق "
           "خدمة "
           "الزبناء\n"
        << "confirmation";
    // The head noun of the title carries a Turkish suffix, which must still match deliverynote.
    QTest::newRow("a turkish delivery note in its declined form")
        << "SEVK İRSALİYESİ\nNo: 004417\nTarih: 12.03.2026\n\nAlıcı: Demir Yapı Ltd. Şti.\n40 adet çimento "
           "torbası\n"
        << "deliverynote";
    // A title, an ingredients heading with quantities and a method heading with numbered steps.
    // The expected label is cookingrecipe.
    QTest::newRow("an indonesian recipe")
        << "Resep Rendang Daging\n\nBahan-bahan:\n1 kg daging sapi\n400 ml santan\n\nCara membuat:\n1. Tumis "
           "bumbu halus hingga harum.\n"
        << "cookingrecipe";
    // The user's-guide title is followed by a model line and one instruction sentence.
    QTest::newRow("a persian user's manual")
        << "راهنمای کاربر\n\nکتری برقی مدل ۲۰۰\n\nپیش از نخستین استفاده، کتری را دو بار با آب بجوشانید.\n"
        << "manual";
    // A Cyrillic capitals title with a number, a supplier field and quantity lines, which must
    // give order.
    QTest::newRow("a serbian order form in cyrillic")
        << "НАРУЏБЕНИЦА бр. 41/2026\n\nДобављач: Млекара Златар\n\n20 кг сира\n15 л павлаке\n"
        << "order";
    // The ticket word is suffixed after the bus word, with route, seat and fare fields beneath.
    QTest::newRow("a turkish coach ticket in its declined form")
        << "OTOBÜS BİLETİ\n\nİzmir – Ankara\nKalkış: 14.05.2026 08:30\nKoltuk: 17\nÜcret: 650 TL\n"
        << "ticket";
    // There is no title. An addressee line, the opening greeting and a closing before the name
    // must give letter.
    QTest::newRow("a persian letter by its opening and closing")
        << "آقای رضا محمدی\n\nبا سلام و احترام،\n\nجلسه هیئت مدیره ساختمان روز پنجشنبه ساعت ۱۸ برگزار "
           "می‌شود.\n\n"
           "با احترام،\nمریم احمدی\n"
        << "letter";
    // The mail opens with a company and an honorific-suffixed name and ends with a set closing
    // phrase. The row expects letter.
    QTest::newRow("a japanese business mail by its addressee and closing")
        << "株式会社さくら電機\n田中様\n\nいつもお世話になっております。山本です。\n\n来週の打ち合わせの件、"
           "木曜日の"
           "午後でいかがでしょうか。\n\nよろしくお願いいたします。\n山本 花子\n"
        << "letter";
    // The text opens with the addressee's name and title ending in a full-width colon, and a
    // closing phrase comes before the sender.
    QTest::newRow("a chinese letter to a named addressee")
        << "王先生：\n\n您好！感谢您上周来我们工厂参观。下个月的会议安排如下。\n\n顺祝商祺\n李华\n"
        << "letter";
    // Expecting manual, not letter, means a heading's honorific-like ending must not be read as an
    // addressee. The usage and specification headings carry the type.
    QTest::newRow("a japanese manual's heading that ends like an honorific")
        << "スチーム式加湿器\n\n取扱説明書\n\n■ 使いかた\n  1. タンクに水を入れます。\n\n■ 仕様\n  電源 "
           "AC100V\n"
        << "manual";
    // The title joins the confirmation and order words with a number. Expecting confirmation means
    // it must not give order.
    QTest::newRow("a slovenian order confirmation names the order it confirms")
        << "Potrditev naročila št. 2026-118\n\nHvala za vaše naročilo.\n\n2 x Lončena posoda   38,00 EUR\n"
        << "confirmation";
    // A booking-confirmation title followed by check-in and number-of-nights fields.
    QTest::newRow("a bulgarian booking confirmation")
        << "Потвърждение на резервация\n\nБлагодарим ви за резервацията.\n\nНастаняване: "
           "12.03.2026\nНощувки: 2\n"
        << "confirmation";
    // A Cyrillic capitals title naming a working biography instead of a CV word. The row expects
    // cv.
    QTest::newRow("a serbian cv titled as a working biography")
        << "РАДНА БИОГРАФИЈА\n\nИме и презиме: Јована Илић\nДатум рођења: 4. 3. 1991.\n\n2019–2025  "
           "Књиговођа, "
           "Нови Сад\n"
        << "cv";
    // The Spanish report word opens a title naming what was assessed, followed by labelled fields.
    QTest::newRow("a spanish report titled by the report's word alone")
        << "Informe de evaluación del edificio\n\nDirección: Calle Mayor 14, Zaragoza\nFecha: 3 de abril de "
           "2026\n\nEstado de la fachada: grietas en el tercer piso.\n"
        << "report";
    // Verb forms sharing the report word's stem appear inside a letter's sentences. Expecting
    // letter means the stem in prose must not give report.
    QTest::newRow("the report's word in a spanish letter's sentence is no report")
        << "Estimada señora Gil:\n\nLe informo de que el técnico vendrá el lunes; le pedimos que nos informe "
           "si "
           "la hora le conviene.\n\nAtentamente,\n\nLaura Ruiz"
        << "letter";
    // The rarer kinds in more languages: how they name themselves and what they do.
    QTest::newRow("a danish tenant's notice that ends the lease in its own words")
        << "Mette Dalgaard\nVestergade 33\n8600 Silkeborg\n\nSilkeborg, den 28. oktober 2024\n\n"
           "Opsigelse af lejemål – Vestergade 33, 2. th., 8600 Silkeborg\nLejekontrakt nr. 4471-22\n\n"
           "Hermed opsiger vi vores lejemål med tre måneders varsel.\n\nMed venlig hilsen\n\n"
           "Mette Dalgaard\n"
        << "termination";
    // The subject shares its notification word with the Romanian reminder row. The word after it,
    // the termination word, must decide the type.
    QTest::newRow("a romanian termination named in its subject")
        << "Cluj-Napoca, 14 aprilie 2025\n\n"
           "Subiect: Notificare de reziliere a contractului de prestări servicii nr. 2207\n\n"
           "Stimate domnule Vultur,\n\nvă comunicăm că reziliem contractul începând cu 15 mai 2025.\n"
           "\nCu stimă,\n\nRadu Pop\n"
        << "termination";
    // A policy title with a number, a policyholder field and a sum-insured field.
    QTest::newRow("a polish policy by its number, policyholder and sum insured")
        << "SOWA UBEZPIECZENIA S.A.\nul. Grunwaldzka 182, 60-166 Poznań\n\n"
           "POLISA NR DOM/2024/0718842\n\nUbezpieczający: Krzysztof Wawrzyniak\n"
           "Okres ubezpieczenia: od 15.11.2024 do 14.11.2025\nSuma ubezpieczenia: 820 000,00 zł\n"
        << "policy";
    // The title names particular conditions. The type rests on the policy-number, policyholder and
    // insured-capital fields.
    QTest::newRow("a portuguese policy schedule by its policy number and policyholder")
        << "MONDEGO SEGUROS, S.A.\nAvenida Fernão de Magalhães, 611, 3000-177 Coimbra\n\n"
           "CONDIÇÕES PARTICULARES\n\nApólice n.º: MH-24-0087315          Versão: 2\n"
           "Tomador do seguro: Joana Ferreira\nCapital seguro: 168 000,00 €\n"
        << "policy";
    // A capitals title with a lower-case abbreviation, a period, and opening and closing balance
    // lines.
    QTest::newRow("a croatian statement by its opening and closing balances")
        << "JADRANSKA ŠTEDNA BANKA d.d.\nObala kneza Branimira 8, 21000 Split\n\n"
           "IZVADAK PO TEKUĆEM RAČUNU br. 11/2024\nRazdoblje: 01.11.2024. – 30.11.2024.\n\n"
           "Početno stanje 01.11.2024.        1.284,36\n04.11.  Račun – Elektra d.o.o.      58,92\n"
           "Završno stanje 30.11.2024.        1.977,96\n"
        << "statement";
    // The title and period match the previous row, but the balance lines are dropped. The capitals
    // title ending in a lower-case number abbreviation must count as a heading on its own.
    QTest::newRow("a statement's title in capitals with a lower-case tail is a heading")
        << "JADRANSKA ŠTEDNA BANKA d.d.\nObala kneza Branimira 8, 21000 Split\n\n"
           "IZVADAK PO TEKUĆEM RAČUNU br. 11/2024\nRazdoblje: 01.11.2024. – 30.11.2024.\n\n"
           "04.11.  Plaća za 10/2024                 1.612,40\n"
           "07.11.  Račun – Elektra d.o.o.             58,92\n"
        << "statement";
    // A capitals title with a month, and base, gross and net pay lines.
    QTest::newRow("a slovenian payslip by its title and gross and net pay")
        << "HMELJARNA SAVINJA d.o.o.\nSavinjska cesta 41, 3310 Žalec\n\nOBRAČUNSKI LIST PLAČE\n"
           "za mesec: november 2024\n\nOsnovna plača          1.512,00\n"
           "BRUTO PLAČA            1.724,04\nNETO PLAČA             1.199,85\n"
        << "payslip";
    // Delivery and consignment words are joined by a slash in the title, and the body says VAT is
    // invoiced separately. The delivery note must win.
    QTest::newRow("a finnish delivery note beats the invoice's words it holds")
        << "KESKI-SUOMEN PUUTAVARA OY\nTeollisuustie 14, 44100 Äänekoski\nY-tunnus 0876543-2\n\n"
           "LÄHETE / RAHTIKIRJA                   Nro 24-11873\n"
           "                                      Pvm 12.11.2024\nTilaaja: Rakennusliike Mäkinen Oy\n"
           "\n1  Sahatavara C24 48x148 5,4 m   96 kpl\n\n"
           "Rahti sisältyy hintaan, alv 25,5 % laskutetaan erikseen.\n"
        << "deliverynote";
    // The subject stands alone after the date with no salutation before the body, and the row
    // expects application.
    QTest::newRow("a norwegian job application whose subject stands alone without a salutation")
        << "Ingrid Aune\nKirkebakken 6\n6413 Molde\n\nMolde, 9. april 2025\n\n"
           "Søknad på stilling som innkjøpskoordinator (ref. 2025-14)\n\n"
           "Jeg viser til utlysningen og søker med dette stillingen som innkjøpskoordinator.\n\n"
           "Med vennlig hilsen\n\nIngrid Aune\n"
        << "application";
    // A capitals title, the undersigned certifies formula, and the formula of use before the
    // signature.
    QTest::newRow("a french certificate of work")
        << "MENUISERIES DU HAUT-DOUBS\n25500 Morteau\n\nMorteau, le 27 février 2026\n\n"
           "CERTIFICAT DE TRAVAIL\n\n"
           "Je soussigné, Bernard Cuenot, président, certifie que Monsieur Loïc Vuillemin a été employé dans "
           "notre entreprise du 2 septembre 2019 au 27 février 2026.\n"
           "\nLe présent certificat lui est remis pour servir et valoir ce que de droit.\n\n"
           "Bernard Cuenot\n"
        << "certificate";
    // Adjacent literals are concatenated by C++ into one string. A title and a sentence certifying
    // that a course was passed must give certificate.
    QTest::newRow("a persian course certificate")
        << "شرکت مهندسی ایمن‌گستر سپاهان\n\nگواهینامهٔ پایان "
           "دورهٔ "
           "آموزشی\n\n"
           "بدین‌وسیله گواهی می‌شود که آقای محمدرضا کاظمی "
           "دورهٔ "
           "آموزشی «ایمنی کار در ارتفاع» را با موفقیت "
           "گذرانده است.\n"
           "\nمدیرعامل\n"
        << "certificate";
    // A call summary for the file has date, participants and numbered points. One point names an
    // invoice, yet the row expects note.
    QTest::newRow("a hebrew note of a call for the file")
        << "סיכום שיחה טלפונית – לתיק\n\nתאריך: 24.03.2025\nמשתתפים: מיכל אברהמי; יוסי דהן\n\n"
           "1. יוסי אישר שהחשבונית 41877 הונפקה פעמיים.\n2. הם יוציאו חשבונית זיכוי עד סוף השבוע.\n"
        << "note";
    // A capitals title for a phone-call record with bullet points that mention an invoice. The row
    // expects note.
    QTest::newRow("a slovak note of a telephone call")
        << "ZÁZNAM Z TELEFONICKÉHO ROZHOVORU\n\nDátum: 3. 3. 2026\nVolajúci: p. Peter Kmeť\n\n"
           "- Dodávka múky sa posúva na 9. 3.\n- Zľavu 2 % potvrdia e-mailom; potom upraviť faktúru.\n"
        << "note";
    // The subject names a second payment reminder. A Persian-calendar date sits among the fields
    // above it.
    QTest::newRow("a persian second payment reminder named in its subject")
        << "شرکت پخش آریا نوین\n\nشماره: ۱۴۰۴/م/۸۸۱\nتاریخ: ۲۲ اسفند ۱۴۰۴\n\n"
           "موضوع: یادآوری دوم پرداخت بدهی\n\nبا سلام و احترام،\n\n"
           "مبالغ صورت‌حساب‌ها به حساب این شرکت\n"
           "واریز نشده است.\n\n"
           "با تشکر\nمحمدحسین عباسی\n"
        << "paymentreminder";
    // This is a negative case. The Danish notice word from the tenant row appears inside a private
    // letter's sentence, so the row expects letter.
    QTest::newRow("a danish private letter that mentions a notice to give is a letter")
        << "Kære Anne,\n\n"
           "Det var dejligt at se jer i weekenden. Vi har fundet en ny lejlighed i Aarhus, og jeg skal huske "
           "at skrive opsigelse af den gamle på mandag.\n"
           "\nKærlig hilsen\nMette\n"
        << "letter";
    // This is a negative case. The certificate word and even the undersigned formula appear, but
    // paths, commands and documentation words make it a manual.
    QTest::newRow("a french tls manual that names its certificate is no certificate")
        << "Configuration de TLS\n\n"
           "Le serveur présente un certificat signé par une autorité reconnue. Je soussigné ne signifie rien "
           "ici; copiez le certificat dans /etc/ssl et relancez le service. Voir la documentation du module "
           "et les options de la commande.\n"
        << "manual";
    // This is a negative case. A delivery-note word opens a mixed-case sentence and must not be
    // taken for a heading, so the row expects unknown.
    QTest::newRow("a lower-case delivery note's word in a sentence is no heading")
        << "Bäckerei Lenz\nHauptstraße 4\n\n"
           "Lieferschein und Rechnung folgen mit der Ware, die wir am Montag bringen.\n"
        << "unknown";
    // A Subject header names an order, while the body holds billing details and asks for an
    // invoice. The subject must win.
    QTest::newRow("a type named in the subject outweighs the invoice's words an order holds")
        << "Subject: Objednávka výtvarných potřeb\n\nDobrý den,\n\n"
           "posíláme objednávku pro Mateřskou školu Pod Hradem:\n- 10 balení temperových barev\n"
           "- 20 ks lepidla\n\nFakturační údaje:\n"
           "Mateřská škola Pod Hradem, Hradní 14, 674 01 Třebíč\nIČO: 70891231 (nejsme plátci DPH)\n\n"
           "Fakturu prosím se splatností 14 dnů.\n\nDěkuji a přeji hezký den\n\nJana Horáková\n"
        << "order";
    // The title has a qualifying word before the demand-for-payment phrase, and it must still
    // match. The VAT invoice numbers in the body must not decide.
    QTest::newRow("a title in capitals that qualifies its type with a word before it")
        << "TERMOSTAL Sp. z o.o.\nul. Przemysłowa 14, 43-300 Bielsko-Biała\n\n"
           "Bielsko-Biała, 30 listopada 2026 r.\n\nPRZEDSĄDOWE WEZWANIE DO ZAPŁATY\n\n"
           "Szanowny Panie,\n\n"
           "wzywamy do zapłaty kwoty 7 842,60 zł wynikającej z faktur VAT FV/2026/08/117 i FV/2026/09/054.\n"
           "\nZ poważaniem\n\nDorota Kubica\n"
        << "paymentreminder";
    // A contract title, with parties introduced by hereinafter and their roles in capitals.
    QTest::newRow("a bulgarian contract by its title and how it names its parties")
        << "ДОГОВОР ЗА ПОДДРЪЖКА НА АСАНСЬОРИ\n№ 118 / 02.09.2026 г.\n\n"
           "Днес, 02.09.2026 г., в гр. Пловдив, между:\n\n"
           "1. „ЛИФТСЕРВИЗ ТРАКИЯ“ ЕООД, представлявано от управителя Стоян Петров, наричано по-долу "
           "ИЗПЪЛНИТЕЛ,\n"
           "\nи\n\n"
           "2. Етажната собственост на бул. „Руски“ № 64, представлявана от Веселина Иванова, наричана "
           "по-долу ВЪЗЛОЖИТЕЛ,\n"
           "\nсе сключи настоящият договор за следното:\n"
        << "contract";
    // The offer word comes last in the subject, after the project description.
    QTest::newRow("a hindi offer names its kind at the end of its subject")
        << "सूर्यकिरण सोलर सॉल्यूशंस प्राइवेट लिमिटेड\nजयपुर – 302022\n\nदिनांक: 14 सितंबर 2026\n\n"
           "सेवा में,\nश्री रमेश चंद्र अग्रवाल\n\n"
           "विषय: सोसाइटी की छत पर 25 किलोवाट सोलर प्लांट हेतु कोटेशन\n\nआदरणीय अग्रवाल जी,\n\n"
           "हम निम्नलिखित प्रस्ताव प्रस्तुत करते हैं: सोलर पैनल 46 नग, कुल राशि 11,05,000 रुपये।\n\n"
           "भवदीय,\nविकास मीणा\n"
        << "offer";
    // The subject names a resignation, so the employee's own notice counts as termination.
    QTest::newRow("a portuguese resignation ends the contract of employment")
        << "Curitiba, 18 de novembro de 2026\n\nÀ\nParaná Logística e Armazéns Ltda.\n"
           "Departamento de Recursos Humanos\n\nRef.: Pedido de demissão\n\nPrezados senhores,\n\n"
           "comunico minha decisão de deixar o cargo de Analista de Transportes. Cumprirei o aviso prévio de "
           "30 dias.\n"
           "\nAtenciosamente,\n\nRafael Bittencourt\n"
        << "termination";
    // This is a negative case for contract. The party-role labels used in contracts head an
    // order's fields, and the row expects order.
    QTest::newRow("an order's fields labelled by the parties' roles are no contract")
        << "Zamówienie nr 17\n\nZamawiający:\n  Kwiaciarnia Leśna\nWykonawca:\n"
           "  Drukarnia Warta sp. z o.o.\n\nKalendarz 2027   300 szt.   2 820,00 zł\n"
           "Razem brutto   3 468,60 zł\n"
        << "order";
    // The offer word appears in subject and body, but an offer of a post is expected as letter,
    // not offer.
    QTest::newRow("a job offer made to an applicant offers no goods")
        << "PT SINAR BAHARI LOGISTIK\nJl. Kalimas Baru No. 88, Surabaya 60165\n\n"
           "Surabaya, 19 Oktober 2026\n\nNomor   : 118/HRD-SBL/X/2026\n"
           "Perihal : Surat Penawaran Kerja\n\nKepada Yth.\nSdri. Dewi Anggraini\n\nDengan hormat,\n\n"
           "kami menawarkan kepada Saudari posisi Staf Keuangan mulai 2 November 2026 dengan gaji pokok Rp "
           "6.800.000,- per bulan.\n"
           "\nHormat kami,\n\nHendra Wijaya\n"
        << "letter";
    // A capitals title, a greeting and a closing signature, yet the expected label is unknown,
    // neither letter nor any other type.
    QTest::newRow("a parish's letter to its members is a newsletter")
        << "PFARRBRIEF ST. MARTIN · ADVENT 2026\nKatholische Pfarrgemeinde St. Martin Landshut\n\n"
           "Liebe Gemeindemitglieder, liebe Gäste,\n\n"
           "die Tage werden kürzer, und wieder beginnt ein neues Kirchenjahr. Ein herzliches Vergelt's Gott "
           "allen, die gespendet haben.\n"
           "\nGOTTESDIENSTE IM ADVENT\n  So, 29.11.   10:00  Familiengottesdienst\n\nIhr Pfarrer\n"
           "Michael Huber\n"
        << "unknown";
    // The termination word ends the subject after the lease-contract words, and it must outweigh
    // contract.
    QTest::newRow("a turkish termination names its kind at the end of its subject")
        << "Ayşe Demir\nAtatürk Cad. No: 12/4\n35220 Konak / İzmir\n\nİzmir, 3 Mart 2026\n\n"
           "Konu: Kira sözleşmesinin feshi\n\nSayın Mehmet Yılmaz,\n\n"
           "1 Nisan 2026 tarihi itibarıyla dairenizden taşınacağımı bildiririm. Depozitonun iadesini rica "
           "ederim.\n"
           "\nSaygılarımla,\n\nAyşe Demir\n"
        << "termination";
    // Mail headers come first and the greeting follows the addressee's name. The row still expects
    // letter.
    QTest::newRow("a greek private mail that opens with the name before its greeting")
        << "From: Antonia <antonia@example.gr>\nTo: Giorgos <giorgos@example.gr>\n"
           "Date: Sat, 12 Dec 2026 21:14:02 +0200\nSubject: Χριστούγεννα\n\nΓιώργο μου, καλησπέρα!\n\n"
           "Σου γράφω για να κανονίσουμε τα Χριστούγεννα. Η μαμά επιμένει να πάμε όλοι στο χωριό.\n\n"
           "Φιλιά σε Κατερίνα και παιδιά,\nΑντωνία\n"
        << "letter";
    // Order number, items and a VAT-inclusive sum, plus a line saying the invoice arrives
    // separately. The row expects confirmation.
    QTest::newRow("a notice that the numbered order was sent confirms it, whatever bill's words it holds")
        << "Subject: Ihre Bestellung 30418877 ist unterwegs\n\nHallo Frau Oberländer,\n\n"
           "gute Nachrichten: Ihre Bestellung 30418877 ist unterwegs.\n\nBestellnummer: 30418877\n"
           "Versandart: Spedition\n\n  1 x Hochbeet Lärche, 200 x 80 cm        249,00 €\n"
           "  Summe inkl. 19 % MwSt.                  288,00 €\n\n"
           "Die Rechnung erhalten Sie gesondert per E-Mail.\n\nIhr Team von Gartenhaus Lenz\n"
        << "confirmation";
    // A capitals title meaning attestation, a signer attesting employment, and a line saying it
    // was issued on request.
    QTest::newRow("a hungarian attestation of employment")
        << "Kovács és Társa Kft.\n1051 Budapest, Nádor utca 12.\n\nIGAZOLÁS\n\n"
           "Alulírott Kovács Péter ügyvezető igazolom, hogy Szabó Anna (született: Győr, 1990. 05. 12.) "
           "2019. március 1. óta társaságunknál könyvelőként dolgozik határozatlan idejű munkaszerződéssel.\n"
           "\nAz igazolást kérésére adtuk ki.\n\nBudapest, 2026. február 3.\n\nKovács Péter\n"
           "ügyvezető\n"
        << "certificate";
    // A capitals title for an attendance attestation and a passive certifying sentence.
    QTest::newRow("a greek attestation of a course")
        << "ΚΕΝΤΡΟ ΕΠΑΓΓΕΛΜΑΤΙΚΗΣ ΚΑΤΑΡΤΙΣΗΣ ΑΙΓΑΙΟΥ\nΘεσσαλονίκη\n\nΒΕΒΑΙΩΣΗ ΠΑΡΑΚΟΛΟΥΘΗΣΗΣ\n\n"
           "Βεβαιώνεται ότι η κα Μαρία Παπαδοπούλου παρακολούθησε με επιτυχία το πρόγραμμα «Ασφάλεια "
           "τροφίμων» διάρκειας 40 ωρών.\n"
           "\nΗ βεβαίωση χορηγείται για κάθε νόμιμη χρήση.\n\nΟ Διευθυντής\n"
        << "certificate";
    // A capitals attestation title and a closing line saying it is issued for use at a bank.
    QTest::newRow("a romanian attestation issued for its holder's use")
        << "S.C. TRANSILVANIA CONSTRUCT S.R.L.\nCluj-Napoca\n\nADEVERINȚĂ\n\n"
           "Prin prezenta se adeverește că domnul Ion Pop este angajatul societății noastre din 1 martie "
           "2019, în funcția de inginer.\n"
           "\nEliberăm prezenta adeverință spre a-i servi la bancă.\n\nAdministrator,\nMaria Rusu\n"
        << "certificate";
    // The title stands first with no letterhead, followed by the employer's testimony and the
    // issued-on-request line.
    QTest::newRow("an arabic certificate of experience issued at its holder's request")
        << "شهادة خبرة\n\n"
           "تشهد شركة النور للتجارة بأن السيد أحمد علي قد عمل لدينا بوظيفة محاسب من 1 مارس 2019 حتى 28 "
           "فبراير 2026.\n"
           "\nوقد أعطيت له هذه الشهادة بناء على طلبه.\n\nالمدير العام\n"
        << "certificate";
    // There are no spaces between words. The title, the certifying phrase and a closing formula
    // carry the type.
    QTest::newRow("a chinese certificate of employment")
        << "在职证明\n\n兹证明张伟同志，身份证号码110101199001011234，自2019年3月1日起在我公司担任销售经理一"
           "职，至今仍在职。\n\n特此证明。\n\n"
           "北京华远贸易有限公司\n2026年3月3日\n"
        << "certificate";
    // A notice title ending a lease, addressed to a company, with a body naming the end date.
    QTest::newRow("a japanese notice that ends a lease")
        << "解約通知書\n\n株式会社サクラ不動産 "
           "御中\n\n2026年3月3日\n\n下記物件の賃貸借契約を2026年5月31日をもって解約いたしますので、通知いたし"
           "ます。\n\n"
           "物件：東京都世田谷区桜新町2-4-1 サクラハイツ201号室\n\n山田太郎\n"
        << "termination";
    // A one-word title with the formula that it is issued for presentation where required.
    QTest::newRow("a russian attestation issued for whoever asks for it")
        << "ООО «Волжский хлебозавод»\nг. Самара, ул. Мичурина, 21\n\nСПРАВКА\n\n"
           "Дана Ивановой Марии Петровне в том, что она работает в ООО «Волжский хлебозавод» в должности "
           "бухгалтера с 1 марта 2019 года по настоящее время.\n"
           "\nСправка выдана для предъявления по месту требования.\n\n"
           "Директор                    С. А. Орлов\n"
        << "certificate";
    // The title names a work document, and the closing says it was issued at the holder's request
    // for the authority concerned.
    QTest::newRow("a turkish attestation of work issued for the authority concerned")
        << "ANADOLU MOBİLYA SAN. VE TİC. A.Ş.\nKayseri\n\nÇALIŞMA BELGESİ\n\n"
           "Firmamızda 01.03.2019 tarihinden itibaren muhasebe uzmanı olarak çalışan Ayşe Demir halen "
           "görevine devam etmektedir.\n"
           "\nİşbu belge ilgili makama sunulmak üzere kendisinin talebi üzerine verilmiştir.\n\n"
           "İnsan Kaynakları Müdürü\n"
        << "certificate";
}

// documentType receives only the text, so each expectation must follow from the text's words
// alone.
void tst_DizezTypeWords::typeWords()
{
    // QFETCH declares a local variable named after the column and fills it from the current row.
    // Its type must equal the column's type.
    QFETCH(QString, text);
    QFETCH(QString, type);
    // On a mismatch QCOMPARE prints both strings and returns from this function, ending only the
    // current row.
    QCOMPARE(documentType(text), type);
}

// Creates a QCoreApplication, so no display is needed, and runs every private test slot of
// tst_DizezTypeWords.
QTEST_GUILESS_MAIN(tst_DizezTypeWords)
#include "tst_dizeztypewords.moc"
