// The engine's document types: the type each kind of document gets.

#include "analysis.h"

#include <QRegularExpression>
#include <QtTest>

using namespace vaj::dizez;

// Qt Test runs each private slot as a test function; type is data-driven, so Qt calls type_data
// first and then runs type once for every row that type_data added.
class tst_DizezTypes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Checks the rules against the translation migration: whatever documentType returns for a
    // spread of inputs must be a key the Translations table holds, so a type added to the rules
    // without a matching translation row fails here.
    void typesAreKeysOfTheTranslations();
    // Builds one row per document: the input text and the exact type string documentType must
    // return for it. The row names say which case each row guards.
    void type_data();
    // Fetches one row's text and expected type and compares documentType's answer with it.
    void type();
};

// Every type the rules can give is a document type the Translations table knows.
void tst_DizezTypes::typesAreKeysOfTheTranslations()
{
    // VAJ_SOURCE_DIR is a string-literal macro joined to the relative path by literal
    // concatenation, so the test reads the migration from the source tree and needs that tree
    // present where it runs.
    QFile sql(VAJ_SOURCE_DIR "/plugins/vaj.core.datasource/sql/016-add-Translations.sql");
    // QVERIFY returns from the test on failure, so a missing or unreadable file stops here instead
    // of leaving an empty set that would make every later check fail with a less helpful message.
    QVERIFY(sql.open(QIODevice::ReadOnly));
    QSet<QString> known;
    // Captures only the run of lowercase ASCII letters after document.type/ inside single quotes.
    // A quoted 'document.type/paymentreminder' yields paymentreminder, while a key with a digit,
    // hyphen, capital or accented letter would not match and would count as untranslated here.
    const QRegularExpression key("'document\\.type/([a-z]+)'");
    // Matches across the whole file decoded as UTF-8, so keys on any line, and several keys on one
    // line, are all found.
    auto it = key.globalMatch(QString::fromUtf8(sql.readAll()));
    // The set drops repeats, so a key that the migration lists once per language is counted once.
    while (it.hasNext())
        known.insert(it.next().captured(1));
    // Checks that the fallback type, which many rows below expect, is itself translated; it also
    // proves the pattern found keys at all.
    QVERIFY(known.contains("unknown"));
    // Bare type words in several languages plus the empty string and a two-word phrase. The test
    // does not fix which type each sample maps to, only that the answer, including for empty
    // input, is a translated key.
    const QStringList samples { "", "invoice", "zahlungserinnerung", "payslip", "kündigung", "vertrag",
        "lieferschein", "quittung", "angebot", "bestellung", "bestätigung", "kontoauszug", "finanzamt",
        "versicherungsschein", "lebenslauf", "bewerbung als", "zeugnis", "fahrkarte", "bedienungsanleitung",
        "zutaten", "bericht", "sehr geehrte" };
    // Each sample is checked on its own; on failure the message shows the input and what came
    // back, e.g. "payslip -> x" when x has no translation row.
    for (const QString& sample : samples)
        QVERIFY2(known.contains(documentType(sample)), qPrintable(sample + " -> " + documentType(sample)));
}

// Rows run in the order they are added, each under its name, and a failing row reports that name.
void tst_DizezTypes::type_data()
{
    // Column names must match the QFETCH names in type() exactly, and every value streamed into a
    // row must be a QString or convert to one.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("type");
    // The plain case: an English invoice whose heading and body both name it.
    QTest::newRow("invoice") << "INVOICE\nInvoice number 17\nAmount due: 20 EUR"
                             << "invoice";
    // A reminder word and invoice words appear together, so this row requires the reminder type to
    // outrank invoice when both are present.
    QTest::newRow("reminder beats invoice") << "Mahnung zur Rechnung 17, Rechnungsnummer 17"
                                            << "paymentreminder";
    // A salutation and a closing formula alone must be enough for letter.
    QTest::newRow("letter") << "Sehr geehrte Frau Muster, mit freundlichen Grüßen"
                            << "letter";
    // Greek capitals are usually written without their accent marks, so the heading here differs
    // in marks as well as case from the lowercase word; the row requires that difference not to
    // stop the match.
    QTest::newRow("greek capitals without their accents") << "ΤΙΜΟΛΟΓΙΟ ΠΑΡΟΧΗΣ ΥΠΗΡΕΣΙΩΝ\nΑρ. 0457"
                                                          << "invoice";
    // The keyword appears only inside a longer word, so matching must be on whole words: invoiced
    // must not count as invoice.
    QTest::newRow("word inside another") << "The invoiced sum was small."
                                         << "unknown";
    // With no cue at all the result is the fallback string unknown, not an empty string.
    QTest::newRow("nothing") << "Lorem ipsum dolor sit amet"
                             << "unknown";
    // Free-software licence prose shared by the next three rows; it carries agreement, licensee,
    // terminate and contract, words that on their own must not yield contract or termination.
    const QString licence
        = "This program is free software; you can redistribute it under the terms of the "
          "GNU General Public License. This program is distributed WITHOUT ANY WARRANTY; "
          "without even the implied warranty of MERCHANTABILITY. The licensee may terminate "
          "this agreement; the contract ends. ";
    // Six copies and nothing else: a text that is only licence prose must come out as legaltext
    // despite its agreement and termination words.
    QTest::newRow("a licence is legal text") << licence.repeated(6) << "legaltext";
    // Eight copies of an installation paragraph followed by one copy of the licence; the licence
    // tail must not turn a manual into legaltext or contract.
    QTest::newRow("licence boilerplate types no manual a contract")
        << QString(
               "Installation Guide\nChapter 2. Configuration\nRun the command setup with the parameter -v to "
               "install the package, then restart the service and check that it answers on its port.\n")
                .repeated(8)
            + licence
        << "manual";
    // Twelve unrelated lines plus the same single licence copy must give unknown, so the tail is
    // neither enough for legaltext nor a cue for any other type.
    QTest::newRow("licence boilerplate alone types nothing")
        << QString("Notes about the garden: the roses need water on Monday, the apple tree wants cutting.\n")
                .repeated(12)
            + licence
        << "unknown";
    // A project statement naming a social contract once; a contract word used in passing must not
    // type the text.
    QTest::newRow("a contract word in passing is no contract")
        << "Debian is an all-volunteer project. The Debian Social Contract states its aims."
        << "unknown";
    // No heading, but the wording that names and defines the parties is enough for contract.
    QTest::newRow("a contract") << "This agreement is made between the parties named below (hereinafter the "
                                   "Client). Signed on 1 April."
                                << "contract";
    // An informal German greeting with a name and a comma opens a letter as well as a formal one
    // does.
    QTest::newRow("Liebe ...") << "Liebe Anna,\nvielen Dank für die Fotos aus dem Urlaub.\nKatrin"
                               << "letter";
    // Another informal greeting, here followed by a blank line before the body.
    QTest::newRow("Hallo ...") << "Hallo Jonas,\n\nhier kommen die Unterlagen für das Fest.\nPetra"
                               << "letter";
    // The invoice heading and fields come before a formal salutation; the heading must win over
    // the letter cues.
    QTest::newRow("an invoice that opens like a letter")
        << "Rechnung Nr. 7\nRechnungsdatum: 1.3.\nSehr geehrte Damen und Herren,\nGesamtbetrag 20 EUR"
        << "invoice";
    // A project readme whose markdown install heading and build instructions make it a manual.
    QTest::newRow("a readme") << "PyYAML\n## Installation\nTo install, type python setup.py install. The "
                                 "library builds its bindings; see the documentation."
                              << "manual";
    // Builds sixty distinct quote lines; arg fills both %1 markers with the same number, so i = 7
    // gives "Trainer 7 nach dem Spiel am 7. Spieltag".
    QString quotes;
    for (int i = 0; i < 60; ++i)
        quotes += QString("„Das Spiel dauert neunzig Minuten, und am Ende gewinnt die Mannschaft, die mehr "
                          "Tore schießt.“ – Trainer %1 nach dem Spiel am %1. Spieltag\n")
                      .arg(i);
    // left(2500) and mid(2500) split the quotes at the same offset, so the inserted sentence lands
    // inside the long body with nothing lost or doubled; one tax-office word deep inside and one
    // reminder word near the end must not type a long text.
    QTest::newRow("one incidental keyword in a long text")
        << "Fußballsprüche\n" + quotes.left(2500) + "Selbst das Finanzamt hätte den Elfmeter gegeben.\n"
            + quotes.mid(2500) + "Er spielte wie ein Mahnung an alle.\n"
        << "unknown";
    // Forty identical disclaimer lines, then one line that uses receipt as a joke; a single
    // receipt word after a long disclaimer list must stay unknown.
    QTest::newRow("a joke's receipt in a list of disclaimers") << "Disclaimers\n"
            + QString("This text is provided as is; reading it grants you nothing, and the author takes no "
                      "blame for what you think afterwards.\n")
                  .repeated(40)
            + "Keeping this page is your receipt of nothing at all.\n"
                                                               << "unknown";
    // A dedication full of release, version, package and software words must not read as a manual
    // or as release notes.
    QTest::newRow("a release dedication")
        << "Dedication\nThis release of Debian GNU/Linux is dedicated to the memory of a developer who "
           "packaged free software for many years. The version we publish today carries his work in "
           "every package, and the community of software developers remembers him.\n"
        << "unknown";
    // A sender address block, place and date, then an unusual salutation; the row requires letter
    // even when the greeting itself is no common formula.
    QTest::newRow("a letter with another salutation")
        << "Erika Muster\nLindenweg 4\n12345 Musterstadt\n\nMusterstadt, 3. März 2024\n\nBester Feind,\n\n"
           "du hast mir den Rasenmäher noch immer nicht zurückgegeben. Ich warte seit Wochen.\n\nErika"
        << "letter";
    // A Czech tax invoice that bills a yearly licence; one licence word on an invoice must not
    // make it legal text.
    QTest::newRow("one licence word on an invoice")
        << "FAKTURA – DAŇOVÝ DOKLAD č. 7\nDodavatel: Novák s.r.o.\nRoční licence účetního programu 12 000 "
           "Kč\n"
           "Celkem k úhradě: 14 520 Kč včetně DPH 21 %, datum splatnosti 18. 3. 2024"
        << "invoice";
    // Latvian: place and date first, an exclamation mark after the salutation, and a closing
    // formula.
    QTest::newRow("a latvian letter")
        << "Rīgā, 2025. gada 12. februārī\n\nCienījamā Ilze!\n\nPaldies par Jūsu vēstuli un fotogrāfijām.\n\n"
           "Ar sirsnīgiem sveicieniem\nInese"
        << "letter";
    // An all-capital Greek receipt with total, cash and change lines.
    QTest::newRow("a greek receipt in capitals")
        << "ΑΠΟΔΕΙΞΗ ΛΙΑΝΙΚΗΣ ΠΩΛΗΣΗΣ\n2 x Φρέντο εσπρέσο 6,00\nΣΥΝΟΛΟ 6,00 €\nΜΕΤΡΗΤΑ 10,00 €\nΡΕΣΤΑ 4,00 €"
        << "receipt";
    // A French lease: a capital title plus the formal naming of both parties.
    QTest::newRow("a french lease")
        << "CONTRAT DE LOCATION D'UN LOGEMENT\nEntre les soussignés M. Durand, ci-après « le bailleur », et "
           "Mme Petit, ci-après « le locataire », il a été convenu ce qui suit.\nFait en deux exemplaires."
        << "contract";
    // The section headings of the European CV form, in Greek, must give cv.
    QTest::newRow("a europass cv in greek")
        << "Europass\nΒιογραφικό σημείωμα\nΠροσωπικές πληροφορίες\nΕπώνυμο / Όνομα Παπαδόπουλος Νίκος\n"
           "Επαγγελματική εμπειρία\n2015–2020 Λογιστής"
        << "cv";
    // The same CV form in Bulgarian Cyrillic.
    QTest::newRow("a europass cv in bulgarian")
        << "Europass\nАвтобиография\nЛична информация\nИме Иван Петров\nПрофесионален опит\n2012–2019 "
           "Счетоводител"
        << "cv";
    // A numbered title such as 1.1. followed by a question reads as a section of a manual.
    QTest::newRow("a manual's page by its numbered title")
        << "1.1. Ce este Debian?\nDebian este o organizație de voluntari, dedicată software-ului liber. "
           "Proiectul a început în 1993."
        << "manual";
    // An appendix numbered with a letter marks a manual; the next row is the contrast.
    QTest::newRow("an appendix by its letter")
        << "Приложение A. Производные дистрибутивы\nМногие дистрибутивы основаны на Debian."
        << "manual";
    // The same heading word followed by a digit is an attachment to something else, not a manual's
    // appendix, so the result is unknown.
    QTest::newRow("an attachment by its number is no appendix")
        << "Приложение 1\nСписок имущества: стол, два стула."
        << "unknown";
    // A French letter with sender block, place and date, a comma-separated salutation and the long
    // formal closing.
    QTest::newRow("a letter opened and closed in French")
        << "Paul Martin\n12 rue des Lilas\n69003 Lyon\n\nLyon, le 5 juin 2024\n\nMadame, Monsieur,\n\nJe "
           "vous "
           "écris au sujet de la réparation de ma machine à laver.\n\nJe vous prie d'agréer, Madame, "
           "Monsieur, "
           "l'expression de mes salutations distinguées.\n\nPaul Martin"
        << "letter";
    // A Dutch offer laid out as a letter: the numbered offer heading must outrank the salutation
    // and closing.
    QTest::newRow("an offer written as a letter")
        << "OFFERTE nr. 12\nUtrecht, 14 februari 2024\n\nGeachte heer Jansen,\n\nHierbij ontvangt u onze "
           "prijs voor het schilderwerk.\n\nMet vriendelijke groet,\nP. de Boer"
        << "offer";
    // The reminder heading comes after the sender name and a customer number, so a type heading
    // need not be on the first line.
    QTest::newRow("a reminder's heading under the sender")
        << "Stadtwerke Musterhausen\nKundennummer 4488\n\nZahlungserinnerung\n\nSehr geehrter Herr "
           "Schulz,\n\n"
           "der Betrag von 86,40 Euro ist noch offen.\n\nMit freundlichen Grüßen\nIhre Stadtwerke"
        << "paymentreminder";
    // An Italian CV recognised from its capitalised education, experience and skills headings,
    // with no title.
    QTest::newRow("a cv by its headings")
        << "Marco Rossi\nData di nascita: 4 maggio 1990\n\nISTRUZIONE\n2009-2014 Laurea in Informatica\n\n"
           "ESPERIENZE PROFESSIONALI\n2015-oggi Sviluppatore\n\nCOMPETENZE\nLingue: inglese (C1)"
        << "cv";
    // A Spanish till slip with total, cash and change lines.
    QTest::newRow("a till's slip in Spanish")
        << "SUPERMERCADO EL SOL\nTICKET DE COMPRA\nPAN DE MOLDE 1,45\nTOTAL 1,45\nEFECTIVO 5,00\nCAMBIO 3,55"
        << "receipt";
    // A French recipe found by its ingredients and preparation headings.
    QTest::newRow("a recipe by its headings")
        << "Tarte aux pommes\n\nIngrédients\n4 pommes\n50 g de sucre\n\nPréparation\nPréchauffez le four."
        << "cookingrecipe";
    // A formal letter whose single sentence gives notice on a contract; that phrase must make it
    // termination rather than letter or contract.
    QTest::newRow("a termination by its one decisive phrase")
        << "Sehr geehrte Damen und Herren,\nhiermit kündige ich meinen Vertrag zum nächstmöglichen "
           "Zeitpunkt.\n"
           "Mit freundlichen Grüßen\nMax Mustermann\n"
        << "termination";
    // One offer word in the middle of a short note is not enough; in the next row the type word
    // opens the text.
    QTest::newRow("one keyword in a short note")
        << "Einkaufen: Brot, Milch. Beim Bäcker nach dem Angebot für Torten fragen."
        << "unknown";
    // A single line that starts with the invoice word and a number is typed as invoice without
    // further fields.
    QTest::newRow("a one-line text that starts with its type")
        << "Rechnung 17 der Muster Handel GmbH in Hamburg, bitte überweisen Sie den Betrag bis Ende des "
           "Monats."
        << "invoice";
    // A news article that names both a contract and an invoice in its sentences must stay unknown.
    QTest::newRow("an article that mentions a contract and an invoice")
        << "City council approves stadium deal\nThe council voted to approve a contract with the club. The "
           "mayor said the invoice for the roads would be shared."
        << "unknown";
    // A chapter heading and a numbered contents list, then twenty paragraphs of narrative; unlike
    // the short numbered-title row above, this must not be a manual.
    QTest::newRow("a book's numbered chapter is no manual")
        << "Capítulo 1. Introducción: ¿Qué es el proyecto?\nTabla de contenidos\n1.1. El comienzo\n1.2. El "
           "nombre\n"
            + QString(
                "El proyecto nació en 1993 como un grupo de voluntarios que querían hacer juntos un sistema "
                "libre. Con los años creció hasta ser una gran comunidad repartida por el mundo.\n")
                  .repeated(20)
            + "Se producen herramientas y documentación de cada uno de sus aspectos.\n"
        << "unknown";
    // The word report starts a line only because the paragraph is wrapped; a keyword at a line
    // start must not count as a heading when the line continues a sentence.
    QTest::newRow("a keyword wrapped to the start of a line is no heading")
        << "Garden diary\nThe roses came out early this year, and the apple tree carried more than ever. We "
           "wrote "
           "a short\nreport about it\nfor the neighbours, who asked how we water the beds in summer.\n"
        << "unknown";
    // A warranty disclaimer in Portuguese capitals must still be legaltext.
    QTest::newRow("a warranty disclaimer in capitals and Portuguese")
        << "Aviso de garantia\n\nESTE PROGRAMA É DISTRIBUÍDO NA EXPECTATIVA DE QUE SEJA ÚTIL, MAS SEM "
           "QUALQUER "
           "GARANTIA. O RISCO QUANTO À SUA QUALIDADE É SEU.\n\nPara mais detalhes, leia o texto completo da "
           "licença que acompanha este programa."
        << "legaltext";
    // Three items each with a two-year guarantee on a till slip; the repeated warranty word must
    // not outrank the receipt cues.
    QTest::newRow("a shop's warranties make no licence")
        << "Kassenbon\nElektro Huber\nWasserkocher 29,99 Garantie 2 Jahre\nToaster 24,99 Garantie 2 Jahre\n"
           "Föhn 19,99 Garantie 2 Jahre\nSumme 74,97\nBar 80,00\nRückgeld 5,03"
        << "receipt";
    // A Spanish salutation ending in a colon and an informal closing still make a letter.
    QTest::newRow("a letter opened with a colon and signed off in other words")
        << "Sevilla, 12 de febrero de 2024\n\nEstimado señor García:\n\nle escribo para darle las gracias "
           "por "
           "la visita de la semana pasada y por los libros que nos dejó.\n\nUn abrazo muy fuerte,\nLucía"
        << "letter";
    // A Hungarian letter with the year first in the date and an exclamation mark after the
    // salutation.
    QTest::newRow("a letter dated year first, opened with an exclamation")
        << "Budapest, 2024. május 6.\n\nDrága Évám!\n\nKöszönöm a meghívást, szombaton délután ott leszek, "
           "és "
           "hozok egy tortát is.\n\nÖlel:\nKati"
        << "letter";
    // A Ukrainian CV with personal-information and work-experience headings and no title.
    QTest::newRow("a european cv in ukrainian")
        << "Особиста інформація\nПрізвище, ім'я: Коваленко Олена\n\nДосвід роботи\n2016–2023 Бухгалтер\n\n"
           "Рідна мова: українська"
        << "cv";
    // A library readme recognised from its markdown links to policy, chat and forum pages.
    QTest::newRow("a readme by its links")
        << "Underscore.js is a utility-belt library for JavaScript that provides the usual functional "
           "helpers.\n"
           "For questions, consult our [security policy](SECURITY.md), [the chat](https://chat.example.org) "
           "or "
           "[the forum](https://forum.example.org).\nThis project adheres to a [code of conduct](CONDUCT.md)."
        << "manual";
    // A manual about certificates repeats the certificate word many times; its markdown headings
    // and command-option prose must decide manual.
    QTest::newRow("a manual page about certificates is no certificate")
        << "# HTTPS Certificate Verification\nBy default, pip performs SSL certificate verification for the "
           "connections "
           "it "
           "makes. It uses a bundled CA certificate store rather than the system's certificate store.\n"
           "## Using a specific certificate store\nThe `--cert` option sets another certificate bundle "
           "without "
           "additional configuration; see the usage of the command."
        << "manual";
    // A certificate heading plus the certify-that formula give certificate.
    QTest::newRow("a certificate by its words") << "CERTIFICATE OF COMPLETION\nThis is to certify that Anna "
                                                   "Berg has successfully completed the course "
                                                   "Safe Lifting, 12 hours, on 3 May 2024."
                                                << "certificate";
    // Turkish capitals here include the dotted capital I, a letter outside ASCII; the slip must
    // still be found as a receipt.
    QTest::newRow("a turkish slip in capitals") << "FİŞ\nEKMEK 15,00\nSÜT 32,50\nTOPLAM 47,50\nNAKİT 50,00"
                                                << "receipt";
    // arg puts U+00AD soft hyphens into three words, e.g. Rech, soft hyphen, nung; the row
    // requires these invisible hyphens to be ignored so the words still match.
    QTest::newRow("soft hyphens inside words")
        << QString("Rech%1nung Nr. 7\nRechnungs%1nummer 7\nGesamt%1betrag 20 EUR").arg(QChar(0x00AD))
        << "invoice";
    // Greek capitals again, for an electronic ticket with passenger, departure and total lines.
    QTest::newRow("a greek ticket in capitals") << "ΑΚΤΟΠΛΟΪΑ Α.Ε.\nΗΛΕΚΤΡΟΝΙΚΟ ΕΙΣΙΤΗΡΙΟ\nΕΠΙΒΑΤΗΣ: "
                                                   "ΠΑΠΑΔΟΠΟΥΛΟΥ ΕΛΕΝΗ\nΑΝΑΧΩΡΗΣΗ: 21/07/2025 21:00\n"
                                                   "ΣΥΝΟΛΟ: 122,50 €\n\nΚΑΛΟ ΤΑΞΙΔΙ!"
                                                << "ticket";
    // The Spanish subject line names the reminder and an invoice number; the reminder in the
    // subject must decide over the invoice mention.
    QTest::newRow("a reminder named in the subject line")
        << "Sevilla, 9 de abril de 2025\n\nAsunto: Recordatorio de pago – factura n.º 219\n\nEstimado Sr. "
           "Morales:\n\nla factura n.º 219 sigue pendiente de pago.\n\nAtentamente,\n\nLucía Herrera"
        << "paymentreminder";
    // Hebrew, written right to left, with place and date, a greeting and a closing formula.
    QTest::newRow("a hebrew letter")
        << "חיפה, 14 במרץ 2025\n\nשלום רב לדודה מרים,\n\nתודה רבה על החבילה ששלחת לנו.\n\nבברכה ובאהבה,\nרחל"
        << "letter";
    // An Arabic price quotation with a letter's greeting and closing; the numbered quotation title
    // must outrank the letter.
    QTest::newRow("an arabic quotation written as a letter")
        << "عرض سعر رقم 118\n\nتحية طيبة وبعد،\n\nيسرنا أن نقدم لكم عرض السعر التالي.\nضريبة القيمة المضافة "
           "5%: "
           "1,885 درهم\n\nمع خالص التحية،\nسامي الحداد"
        << "offer";
    // Japanese has no spaces between words, so the title and billing lines must be matched inside
    // unbroken runs of characters.
    QTest::newRow("a japanese invoice")
        << "請求書\n\n株式会社みなと商事 御中\n\nご請求金額　110,000円\nお支払期限　2025年5月31日\n"
        << "invoice";
    // A Chinese lease named in its title and by the two parties' designations.
    QTest::newRow("a chinese contract by its parties")
        << "房屋租赁合同\n\n甲方（出租方）：王明\n乙方（承租方）：李华\n\n甲乙双方经协商，就房屋租赁事宜达成"
           "如下协议。\n"
        << "contract";
    // Korean attaches particles directly to nouns, so a keyword may be followed by more letters in
    // the same word.
    QTest::newRow("a korean receipt, particles joined to its words")
        << "행복마트\n영수증\n\n우유 1 2,500\n빵 1 3,000\n합계 5,500\n현금으로 결제 10,000\n거스름돈 4,500\n"
        << "receipt";
    // Thai also writes without spaces; the receipt, cash and change words sit inside longer runs.
    QTest::newRow("a thai receipt")
        << "ร้านกาแฟบ้านสวน\nใบเสร็จรับเงิน\n\nกาแฟเย็น 2 แก้ว 90 บาท\nเงินสด 100 บาท\nเงินทอน 10 บาท\n"
        << "receipt";
    // A Chinese letter with a respectful salutation, a closing formula split over two lines and
    // the date at the end.
    QTest::newRow("a chinese letter")
        << "尊敬的王先生：\n\n感谢您上周寄来的资料，我们已经仔细阅读。\n\n此致\n敬礼！\n\n李华\n2025年3月1日"
        << "letter";
    // A Japanese formal letter with its fixed opening and closing formulas.
    QTest::newRow("a japanese letter") << "拝啓　春暖の候、ますますご清祥のこととお喜び申し上げます。\n\n先日"
                                          "はありがとうございました。\n\n敬具\n\n山田花子"
                                       << "letter";
    // A Japanese CV by its title and its education and career headings.
    QTest::newRow("a japanese cv by its headings")
        << "履歴書\n\n氏名　山田 花子\n\n学歴・職歴\n\n学歴\n2013年4月　大学 入学\n\n職歴\n2017年4月　入社"
        << "cv";
    // A Japanese recipe by its ingredients and method headings.
    QTest::newRow("a japanese recipe by its headings")
        << "肉じゃが（4人分）\n\n材料\nじゃがいも　4個\n砂糖　大さじ3\n\n作り方\n1. じゃがいもを切る。"
        << "cookingrecipe";
    // Hindi in Devanagari: shop name, town, cash receipt heading, bill number and total.
    QTest::newRow("a hindi cash receipt")
        << "शर्मा जनरल स्टोर\nजयपुर\n\nनकद रसीद\nबिल नं.: 4471\nकुल राशि: 1110.00"
        << "receipt";
    QTest::newRow("a package's copyright file by its fields")
        << "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\nUpstream-Name: "
           "zlib\nFiles-Excluded:\n"
            + QString(" contrib/part\n").repeated(20)
            + "\nFiles: *\nCopyright: 1995-2013 Jean-loup Gailly and Mark Adler\nLicense: Zlib\n"
        << "legaltext";
    QTest::newRow("a photo credit's two fields make no copyright file")
        << "Spring comes to the old harbour\nCopyright: Anna Berg\nLicense: CC BY 4.0\nThe first ferries of "
           "the "
           "year left on Monday, and the cafés on the quay opened their terraces again.\n"
        << "unknown";
    // A Japanese tutorial whose title is spaced out letter by letter and framed by lines of equals
    // signs.
    QTest::newRow("a japanese tutorial, its words run together")
        << "===\n=    V I M 教 本 (チュートリアル) へ よ う こ そ    =\n===\n\n     Vim "
           "は、このチュートリアルで説明するには多すぎる程のコマンドを備えた非常に強力なエディターです。\n"
        << "manual";
    // Builds five lesson headings numbered 1.1 to 1.5, each indented with tabs and followed by a
    // numbered step.
    QString lessons;
    for (int i = 1; i <= 5; ++i)
        lessons
            += QString("\n\t\t\tУрок 1.%1: ПЕРЕМІЩЕННЯ КУРСОРА\n\n  1. Натисніть клавішу j кілька разів.\n")
                   .arg(i);
    // A title plus five numbered lesson headings must make a manual.
    QTest::newRow("a tutorial by its numbered lessons")
        << "Ласкаво просимо до уроків\n" + lessons << "manual";
    // The same structure in Hungarian, where the number 1.1. comes before the word for lesson.
    QString leckek;
    for (int i = 1; i <= 5; ++i)
        leckek += QString("\n\t\t1.%1.  lecke: A KURZOR MOZGATÁSA\n\n  1. Nyomja meg a j gombot.\n").arg(i);
    // Lessons numbered before their label must count just as lessons labelled first do.
    QTest::newRow("a tutorial's lessons numbered before their label") << "Üdvözöljük\n" + leckek << "manual";
    // Four items numbered 1.1 to 1.4 under a shopping word are not lessons.
    QTest::newRow("a few numbered items under one word are no lessons")
        << "Einkauf\nPunkt 1.1: Brot\nPunkt 1.2: Milch\nPunkt 1.3: Eier\nPunkt 1.4: Butter\n"
        << "unknown";
    // A man page header, with the command and its section in brackets at both ends of the first
    // line, marks a manual whatever language its section names are in.
    QTest::newRow("a manual page by its header line, in any language")
        << "GPASSWD(1)\t\t\t User Commands\t\t\t    GPASSWD(1)\n\n\n\nJMÉNO\n       gpasswd - spravuje "
           "soubor "
           "/etc/group\n\nPOUŽITÍ\n       gpasswd skupina\n"
        << "manual";
    // Twelve names with mail addresses after a sentence thanking translators make a project
    // credits file, typed as manual.
    QTest::newRow("a project's list of the people it thanks")
        << "The following people have kindly donated translations:\n\n"
           "Anna Berg <anna@example.org>\nJonas Weber <jonas@example.org>\nPetra Hansen "
           "<petra@example.org>\nLuis Gómez <luis@example.org>\nMarta Nowak <marta@example.org>\nKari "
           "Virtanen <kari@example.org>\nEva Novák <eva@example.org>\nTomás Ruiz <tomás@example.org>\nIlse "
           "Vogel <ilse@example.org>\nHugo Martin <hugo@example.org>\nSara Conti <sara@example.org>\nOlaf "
           "Lund <olaf@example.org>\n"
        << "manual";
    // The same twelve names under a plain title with no thanks sentence must still be manual.
    QTest::newRow("a project's list of its people with their addresses")
        << "Full Colour Icons\n================\n\n"
           "Anna Berg <anna@example.org>\nJonas Weber <jonas@example.org>\nPetra Hansen "
           "<petra@example.org>\nLuis Gomez <luis@example.org>\nMarta Nowak <marta@example.org>\nKari "
           "Virtanen <kari@example.org>\nEva Novak <eva@example.org>\nTomas Ruiz <tomas@example.org>\nIlse "
           "Vogel <ilse@example.org>\nHugo Martin <hugo@example.org>\nSara Conti <sara@example.org>\nOlaf "
           "Lund <olaf@example.org>\n"
        << "manual";
    // A help file whose first lines are a commented licence notice; its body of help entries must
    // make it manual rather than legaltext.
    QTest::newRow("a help file titled so above its licence notice")
        << "# help.de.txt - German online help\n# This file is free software; you can redistribute it and/or "
           "modify it under the terms of the GNU General Public License.\n# It is distributed WITHOUT ANY "
           "WARRANTY; without even the implied warranty of MERCHANTABILITY.\n\n"
            + QString(
                ".gpg.keygen.size\nBitte geben Sie die gewünschte Schlüssellänge ein. Längere Schlüssel "
                "sind sicherer, aber das Verschlüsseln und Entschlüsseln dauert dann etwas länger.\n.\n")
                  .repeated(6)
        << "manual";
    // A release NEWS file with release headings is unknown even though its prose names
    // documentation and options.
    QTest::newRow("a project's news by its releases")
        << "GNU diffutils NEWS\n\n* Noteworthy changes in release 3.8 (2021-08-01) [stable]\n\n** Bug "
           "fixes\n\n"
           "  The command no longer fails; see the documentation and the examples of the options.\n\n"
           "* Noteworthy changes in release 3.7 (2018-12-31) [stable]\n\n** Improvements\n\n  diff --color "
           "now works with less -R.\n\n* Noteworthy changes in release 3.6 (2017-05-21) [stable]\n\n"
           "** New features\n\n  A new option.\n"
        << "unknown";
    // A version in the title does not make release notes; the numbered sections and install steps
    // make a manual.
    QTest::newRow("a manual that names its version is no news")
        << "Installation Guide, version 2.1\nSee the documentation of the command line options.\n\n1.1 "
           "Installation\nRun the installer.\n1.2 Configuration\nEdit the file.\n1.3 Usage\nStart it.\n"
        << "manual";
    // A shopping list of thirteen single words is not a credits file.
    QTest::newRow("a list of names without thanks is no credits file")
        << "Einkaufsliste\n\n"
           "Brot\nMilch\nEier\nButter\nKäse\nÄpfel\nTomaten\nReis\nNudeln\nKaffee\nTee\nZucker\nMehl\n"
        << "unknown";
    // Once the man page header line is present, command words in the body must not change manual.
    QTest::newRow("a manual page whatever its words name")
        << "XZ(1)\t\t\t     Utilitare XZ\t\t\t\tXZ(1)\n\nNUME\n       xz - comprimă fișiere\n\nDESCRIERE\n"
           "       Această comandă comprimă fișiere. Comanda acceptă o comandă de "
           "comprimare.\nComandă nouă: comandă xz -d.\n"
        << "manual";
    // A bracketed number twice on a line around ordinary words is not a man page header.
    QTest::newRow("a name with a number in brackets twice on a line is no manual page")
        << "Liste (2) der Mitglieder\nAnna Berg (2) und Anna Berg (2) zahlen den Beitrag am Montag.\n"
        << "unknown";
    // A letter or mail that sends a document along is a letter; one that names its type in the
    // title, or does what the type does in its own words, is that type.
    QTest::newRow("a mail that sends its invoice along")
        << "Gentile signora Rossi,\n\nin allegato le inviamo la fattura di marzo per la pulizia delle scale, "
           "IVA inclusa. Può pagarla con un bonifico entro il 20.\n\nCordiali saluti\nMario Bianchi"
        << "letter";
    // A Spanish mail that encloses an invoice is a letter, like the Italian one above it.
    QTest::newRow("a spanish mail that sends its invoice along")
        << "Estimada Sra. García:\n\nLe enviamos adjunta la factura de octubre por el mantenimiento del "
           "jardín, "
           "con el IVA incluido.\n\nUn saludo cordial,\nCarmen"
        << "letter";
    // The numbered invoice title before the salutation makes an invoice.
    QTest::newRow("an invoice sent as a letter names itself")
        << "Rechnung Nr. 2024-17\n\nSehr geehrte Frau Berg,\n\nanbei erhalten Sie unsere Rechnung für die "
           "Malerarbeiten.\nGesamtbetrag 1 200 EUR inkl. MwSt\n\nMit freundlichen Grüßen\nHans Maler"
        << "invoice";
    // A Swedish offer named in its capital title.
    QTest::newRow("a swedish offer by its title")
        << "OFFERT nr 12\n\nVi lämnar härmed offert på målning av tre rum.\nSumma 18 000 kr\n\n"
           "Med vänlig hälsning\nAnna Berg"
        << "offer";
    // A request for a quote uses both the quote and the offer word, yet asks rather than offers,
    // so it must be a letter.
    QTest::newRow("a request for a quote is no offer")
        << "Objet : Fête de l'école – demande de devis\n\nMadame,\n\nPourriez-vous nous envoyer votre devis "
           "pour vingt tables ? Un autre loueur nous a déjà fait une offre.\n\nCordialement,\nMarc"
        << "letter";
    // The quote title with its number makes an offer even though the body names the request it
    // answers.
    QTest::newRow("an offer that answers a request for a quote")
        << "DEVIS n° 45\n\nSuite à votre demande de devis du 3 mars, voici notre offre pour la location de "
           "vingt tables.\nTotal 1 200 € TTC\n\nCordialement,\nLoca Fêtes"
        << "offer";
    // Japanese letter formulas wrap a sentence that places an order with goods and quantity.
    QTest::newRow("a japanese order in the form of a letter")
        << "拝啓 時下ますますご清栄のこととお慶び申し上げます。\n\n下記のとおり注文いたします。\n\n"
           "品名：封筒 A4\n数量：500枚\n\n敬具"
        << "order";
    // A Bulgarian subject line naming the offer, under the sender and above a formal letter.
    QTest::newRow("a bulgarian offer by its subject line")
        << "„Зора“ ООД\nгр. Русе\n\nОтносно: Оферта за боядисване на офис\n\nУважаема г-жо Петрова,\n\n"
           "Предлагаме Ви боядисване на три стаи за 1 800 лв. Офертата е валидна до края на месеца.\n\n"
           "С уважение,\nИван Колев"
        << "offer";
    // A Ukrainian lease: numbered capital title, party designations and numbered clauses.
    QTest::newRow("a ukrainian lease")
        << "ДОГОВІР ОРЕНДИ КВАРТИРИ № 4\n\nм. Київ, 2 березня 2025 р.\n\nГр. Шевченко Олена (далі — "
           "Орендодавець), з одного боку, та гр. Бондар Петро (далі — Орендар), з другого боку, уклали цей "
           "договір про таке:\n1. Орендодавець передає Орендарю квартиру.\n2. ОБОВ'ЯЗКИ СТОРІН\n"
        << "contract";
    // A Serbian Cyrillic lease naming both parties.
    QTest::newRow("a serbian lease in cyrillic")
        << "УГОВОР О ЗАКУПУ СТАНА\n\nЗакуподавац Петар Јовић и закупац Ана Марић, у даљем тексту уговорне "
           "стране, закључују овај уговор.\nЗакупац плаћа закупнину до петог у месецу.\n"
        << "contract";
    // A Russian invoice for payment with VAT and a total.
    QTest::newRow("a russian invoice")
        << "ООО «Север»\nСчет на оплату № 118 от 3 марта 2025 г.\n\nУслуги по уборке офиса — 24 000 руб.\n"
           "В том числе НДС 20 %: 4 000 руб.\nИтого к оплате: 24 000 руб."
        << "invoice";
    // A Serbian Cyrillic invoice with a numbered heading, VAT and total.
    QTest::newRow("a serbian invoice in cyrillic")
        << "Штампарија Јовић\nРАЧУН бр. 45/2025\n\nШтампање позивница, 500 ком.   12 000 дин.\n"
           "ПДВ 20 %   2 400 дин.\nУкупно за уплату   14 400 дин."
        << "invoice";
    // A Lithuanian VAT invoice.
    QTest::newRow("a lithuanian invoice")
        << "UAB „Saulė“\nPVM SĄSKAITA FAKTŪRA Nr. 17\n\nValymo paslaugos 200,00 EUR\nPVM 21 % 42,00 EUR\n"
           "Iš viso mokėti: 242,00 EUR"
        << "invoice";
    // A Croatian payment reminder with its heading in capitals.
    QTest::newRow("a croatian payment reminder")
        << "OPOMENA PRED UTUŽENJE\n\nPoštovani,\n\nprema našim podacima račun br. 12/2025 još nije plaćen. "
           "Molimo uplatu u roku od osam dana.\n\nS poštovanjem,\nMarko Horvat"
        << "paymentreminder";
    // A Bulgarian payment reminder with its heading in capitals.
    QTest::newRow("a bulgarian payment reminder")
        << "НАПОМНЯНЕ ЗА ПЛАЩАНЕ\n\nУважаеми г-н Петров,\n\nфактура № 88 от 2 март все още не е платена. "
           "Моля, платете до 20 април.\n\nС уважение,\nИван Колев"
        << "paymentreminder";
    // A Portuguese account statement with opening and closing balances.
    QTest::newRow("a portuguese account statement")
        << "Banco Atlântico\nExtrato de conta n.º 3 – março de 2025\n\nSaldo inicial 1 250,00 €\n"
           "02.03 Transferência recebida 800,00 €\n05.03 Pagamento com cartão -45,20 €\nSaldo final 2 004,80 "
           "€"
        << "statement";
    // A Polish club's annual activity report named in its heading.
    QTest::newRow("a polish club's annual report")
        << "Klub Turystyczny „Szlak”\n\nSprawozdanie z działalności za rok 2024\n\nW 2024 roku klub "
           "zorganizował dwanaście wycieczek. Sprawozdanie przyjęto na zebraniu członków."
        << "report";
    // A Spanish quote named by its own word.
    QTest::newRow("a spanish quote by its own word")
        << "PRESUPUESTO n.º 34\n\nReforma del baño, materiales y mano de obra: 3 200 €\nIVA no incluido. "
           "Validez: 30 días."
        << "offer";
    // A Danish order title above an informal letter.
    QTest::newRow("a danish order written as a letter")
        << "Bestilling nr. 7\n\nHej Jens,\n\nvi vil gerne have 20 stole leveret til klubhuset inden "
           "fredag.\n\n"
           "Venlig hilsen\nAnne"
        << "order";
    // A Hungarian order title above a formal letter.
    QTest::newRow("a hungarian order written as a letter")
        << "MEGRENDELÉS\n\nTisztelt Kovács Úr!\n\nKérjük, szállítson 200 darab füzetet az iskolánkba május "
           "végéig.\n\nÜdvözlettel\nNagy Anna"
        << "order";
    // The German contract word appears only at the end of a compound in the title; unlike invoiced
    // in the whole-word row, this must still give contract.
    QTest::newRow("a german lease by its compound")
        << "MIETVERTRAG\n\nZwischen Herrn Ernst Berg (Vermieter) und Frau Lea Kurz (Mieter) über die Wohnung "
           "im zweiten Stock.\n§ 1 Die Miete beträgt 700 Euro im Monat.\n"
        << "contract";
    // A Swedish lease with landlord and tenant lines.
    QTest::newRow("a swedish lease")
        << "HYRESAVTAL FÖR LÄGENHET\n\nHyresvärd: Karl Ek\nHyresgäst: Sara Lind\nHyran är 8 000 kr per månad "
           "och betalas i förskott.\n"
        << "contract";
    // A Vietnamese letter whose Latin letters carry stacked diacritics.
    QTest::newRow("a vietnamese letter")
        << "Kính gửi ông Nguyễn Văn An,\n\nCảm ơn ông đã gửi cho chúng tôi những bức ảnh của chuyến đi.\n\n"
           "Trân trọng,\nTrần Thị Bình"
        << "letter";
    // A Vietnamese VAT invoice in capitals with diacritics.
    QTest::newRow("a vietnamese invoice") << "HÓA ĐƠN GIÁ TRỊ GIA TĂNG\nSố: 0000123\nDịch vụ vệ sinh văn "
                                             "phòng 500.000 đ\nThuế GTGT 10%: 50.000 đ\n"
                                             "Tổng cộng thanh toán: 550.000 đ"
                                          << "invoice";
    // A Romanian receipt whose heading uses the comma-below T.
    QTest::newRow("a romanian receipt")
        << "CHITANȚĂ nr. 45\nAm primit de la Ion Popescu suma de 200 lei, reprezentând chiria pe martie.\n"
           "Plătit în numerar."
        << "receipt";
    // A Dutch bakery till slip.
    QTest::newRow("a dutch receipt")
        << "Bakkerij De Molen\nKASSABON\n2x Koffie 5,00\nTotaal 5,00\nContant 10,00\nWisselgeld 5,00"
        << "receipt";
    // An Italian order confirmation named in its heading.
    QTest::newRow("an italian order confirmation")
        << "Conferma dell'ordine n. 4471\n\nGentile cliente,\n\ngrazie per il suo ordine. Le spediremo i "
           "prodotti entro tre giorni lavorativi.\n\nCordiali saluti\nIl negozio"
        << "confirmation";
    // A Korean order confirmation named in the subject line.
    QTest::newRow("a korean order confirmation") << "제목: 부품 발주 확인 안내\n\n김민수 과장님께,\n\n11월 "
                                                    "12일자 귀사의 발주서를 잘 받았습니다. 12월 4일까지 "
                                                    "납품하겠습니다.\n\n감사합니다.\n이수민 드림"
                                                 << "confirmation";
    // A Serbian letter with no title that places an order in its body.
    QTest::newRow("a serbian order in the form of a letter")
        << "Поштовани,\n\nовим путем наручујемо двеста свезака и сто оловака за нашу школу, са испоруком до "
           "краја месеца.\n\nС поштовањем,\nМилан Петровић"
        << "order";
    // A club newsletter greets its members and closes like a letter, but must be unknown rather
    // than letter.
    QTest::newRow("a club's newsletter greets its members")
        << "SV Blau-Weiß Lübeck e.V.\nVereinsnachrichten Nr. 2/2025\n\nLiebe Mitglieder,\n\ndie Saison ist "
           "vorbei. Die erste Mannschaft wurde Dritter, die Jugend stieg auf.\n\nTermine\n12.06. "
           "Sommerfest am Vereinsheim\n\nSportliche Grüße\nAnna Koch"
        << "unknown";
    // Release notes that end in a thanks section are not a credits file.
    QTest::newRow("release notes with their thanks")
        << "Fernwerk 2.1 release notes\n\nFernwerk 2.1 brings a faster importer and a new command line "
           "option.\n\nThanks\nThis release was made possible by our sponsors."
        << "unknown";
    // A Korean subject line whose confirmation word comes at its end.
    QTest::newRow("a korean confirmation named at the subject's end")
        << "주식회사 한빛정밀\n2026년 11월 16일\n\n제목: 베어링 하우징 발주 확인 및 납기 안내\n\n박지훈 "
           "과장님께,\n\n11월 12일자 귀사의 "
           "주문에 감사드립니다. 12월 4일까지 납품하겠습니다.\n\n감사합니다.\n이수민 드림"
        << "confirmation";
    // A Japanese cover letter whose subject names the invoice it sends is a letter, not an
    // invoice.
    QTest::newRow("a japanese cover letter sending an invoice")
        << "株式会社さくら商事\n2025年11月5日\n\n件名：請求書送付のご案内\n\n拝啓　時下ますますご清栄のことと"
           "お慶び申し上げます。\n"
           "十月分の請求書をお送りいたしますので、ご査収ください。\n\n敬具\n"
        << "letter";
    // A note on a licence change repeats licence words but is not legal text.
    QTest::newRow("a note on a change of licence")
        << "The license of the library has changed to the GNU Lesser General Public License. The older "
           "license no longer applies; see the License file."
        << "unknown";
    // A hello-world example with compile instructions is a manual, not a letter despite its
    // greeting.
    QTest::newRow("a program's example greets the world")
        << "Hello, World!\n\nThis example prints a greeting. Compile it with the command cc hello.c and "
           "run it."
        << "manual";
    // A short readme with a report-bugs heading is unknown, neither report nor manual.
    QTest::newRow("a readme asks to report bugs")
        << "Fernwerk\n\nFernwerk converts meshes between formats.\n\nReport bugs\nSend them to "
           "bugs@example.org with the version you use."
        << "unknown";
    // German capitalises every noun, so a capitalised noun at the start of a wrapped line is no
    // heading; the report word here must not give report.
    QTest::newRow("german news, a noun starting a wrapped line")
        << "Neue Brücke über die Elbe freigegeben\n\nDresden. Nach drei Jahren Bauzeit ist die Brücke am "
           "Samstag freigegeben worden. Die Opposition im Stadtrat fordert einen\nBericht über die "
           "Mehrkosten.\n"
        << "unknown";
    // A news headline about the electricity bill must not give invoice.
    QTest::newRow("a headline on the electricity bill")
        << "Cómo ahorrar en la factura de la luz este invierno\n\nCon la llegada del frío, el gasto de "
           "muchos hogares se dispara. Los expertos recomiendan revisar la potencia contratada."
        << "unknown";
    // A Dutch mail between friends with a subject line, a greeting and an informal closing.
    QTest::newRow("a dutch mail between friends")
        << "Onderwerp: Verjaardag oma\n\nHoi Sanne,\n\nOma wordt zaterdag 80. Kun jij om zes uur bij "
           "het restaurant zijn?\n\nGroetjes,\nDaan"
        << "letter";
    // An Italian letter asking for an unpaid invoice to be paid, without any reminder word, must
    // still be paymentreminder.
    QTest::newRow("an italian reminder that never names itself")
        << "Bologna, 10 aprile 2025\n\nGentile Sig. Ferri,\n\ndalle nostre verifiche risulta che la "
           "fattura n. 212 del 5 marzo, di 480,00 euro, non è\nancora stata pagata. La preghiamo di "
           "provvedere entro il 20 aprile.\n\nDistinti saluti\nPaolo Bianchi"
        << "paymentreminder";
    // A Latvian lease with landlord and tenant lines and numbered clauses.
    QTest::newRow("a latvian lease")
        << "DZĪVOKĻA ĪRES LĪGUMS Nr. 5\n\nIzīrētājs: Jānis Bērziņš\nĪrnieks: Līga Kalniņa\n\n1. "
           "Izīrētājs nodod un īrnieks pieņem lietošanā dzīvokli Rīgā. Īres maksa ir 450 EUR mēnesī.\n"
        << "contract";
    // Slovenian instructions for use with numbered safety and installation sections.
    QTest::newRow("slovenian instructions for use")
        << "Navodila za uporabo – grelnik vode EG-50\n\n1. Varnostna opozorila\nGrelnika ne priključite "
           "na omrežje, preden ga napolnite z vodo.\n\n2. Namestitev\nGrelnik namestite na steno.\n"
        << "manual";
    // A Russian report named in the second heading, below a title.
    QTest::newRow("a russian report named in its subtitle")
        << "ИТОГИ СЕЗОНА: ШАХМАТНЫЙ КЛУБ «ЛАДЬЯ»\n\nОтчёт правления клуба за 2024 год\n\nЗа год клуб провёл "
           "двенадцать турниров. В секцию пришли сорок новых учеников.\n"
        << "report";
    // Interactive code examples mention a recipe, instructions and ingredients; the documentation
    // must stay manual, not cookingrecipe.
    QTest::newRow("a program's documentation whose examples cook")
        << "Top-level objects\n\nEvery web service has a root object.\n\n    >>> recipe = "
           "service.recipes[4]\n"
           "    >>> print(recipe.instructions)\n    Preheat the oven to 200 degrees.\n    >>> "
           "recipe.ingredients\n    ['flour', 'eggs']\n"
        << "manual";
    // A readme whose code block builds an invoice is a manual.
    QTest::newRow("a readme whose code bills")
        << "# billing-tools\n\nA small library for web shops.\n\n```python\ninvoice = Invoice(number=17)\n"
           "invoice.vat = 19\nprint(invoice.total)\n```\n"
        << "manual";
    // A Japanese receipt heading with spaces between its characters must still match.
    QTest::newRow("a japanese receipt's heading spaced out")
        << "ほっかいどう書店 札幌駅前店\n\n   領 収 書\n\n2025年11月12日\n文庫 北の港町              ¥880\n"
           "合計                         ¥880\nお釣り                           ¥0\n"
        << "receipt";
    // A Chinese quotation heading spaced the same way must still give offer.
    QTest::newRow("a chinese quote from a maker of materials")
        << "苏州恒远包装材料有限公司\n\n报 价 单\n\n报价日期：2025年11月7日\n铁罐 10,000个 3.60 "
           "元\n合计：36,000.00 "
           "元\n"
        << "offer";
    // A list of a program's error messages is unknown.
    QTest::newRow("a catalogue of a program's messages")
        << "Error messages\n\nDjVuMessage.Parameter: the value is wrong\nDArray::library: out of range\n"
           "ByteStream.options: cannot seek backwards\n"
        << "unknown";
    // A French bakery till slip paid by card.
    QTest::newRow("a french till's slip")
        << "BOULANGERIE LE GOFF\n12 rue de la Marne, Nantes\n\nTicket n° 004812    Caisse 1\n2 x Baguette   "
           "2,60\nTOTAL TTC     2,60 €\nCB SANS CONTACT  2,60 €\n\nMerci de votre visite et à bientôt !"
        << "receipt";
    // A Turkish manual named in a capital title with numbered sections.
    QTest::newRow("a turkish manual's title in capitals")
        << "KARDELEN YEDEKLEME ARACI – KULLANIM KILAVUZU\n\n1. Giriş\nKardelen küçük bir araçtır.\n\n2. "
           "Kurulum\nPaketi indirin.\n"
        << "manual";
    // A Greek invoice whose heading also names a delivery note must be invoice.
    QTest::newRow("a greek invoice's long heading in capitals")
        << "ΤΥΠΟΓΡΑΦΕΙΑ ΜΑΚΕΔΟΝΙΑΣ Α.Ε.\n\nΤΙΜΟΛΟΓΙΟ ΠΩΛΗΣΗΣ – ΔΕΛΤΙΟ ΑΠΟΣΤΟΛΗΣ\nΣειρά Α · Αριθμός 3381\n\n"
           "Σακουλάκι καφέ 5.000 τεμ.  1.050,00 €\nΦΠΑ 24%  252,00 €\nΣΥΝΟΛΟ  1.302,00 €\n"
        << "invoice";
    // A Romanian recipe whose ingredient and method headings end in colons.
    QTest::newRow("a romanian recipe")
        << "Ciorbă de perișoare\n\nIngrediente:\n- 500 g carne tocată\n- 2 linguri de orez\n\nMod de "
           "preparare:\n1. Fierbeți legumele 20 de minute.\n"
        << "cookingrecipe";
    // A Korean payslip.
    QTest::newRow("a korean payslip") << "2025년 10월 급여명세서\n\n회사명: 주식회사 대경정밀\n기본급   "
                                         "3,150,000원\n실수령액  3,515,240원\n"
                                      << "payslip";
    // A Spanish purchase order whose payment terms mention an invoice; the order heading must
    // decide.
    QTest::newRow("a spanish purchase order")
        << "HOTEL RURAL CASA LASIERRA\n\nPEDIDO DE COMPRA Nº 2025/067\n\nProveedor: Suministros Ebro, S.L.\n"
           "Forma de pago: transferencia a 30 días fecha factura\nSábanas  24 x 31,50 €  756,00 €\nIVA 21 %  "
           "158,76 €\n"
        << "order";
    // A Portuguese shop's invoice-receipt with cash and change must be receipt, not invoice.
    QTest::newRow("a portuguese shop's invoice-receipt")
        << "PASTELARIA BELÉM LDA\n\nFATURA-RECIBO FR 2025/1187\n\n2 Pastel de nata   2,60\nTotal   2,60\nIVA "
           "incluído (13%)   0,30\nNumerário   5,00\nTroco   2,40\n"
        << "receipt";
    // A readme that names its licence in passing remains a manual.
    QTest::newRow("a readme that names its licence in passing")
        << "Seeker is a text screen based source browsing tool. Using it, you can search for where each "
           "function is defined.\n\nIt has been released as Open Source under the BSD license. Please look "
           "at COPYING for a detailed description of the license.\n\nFor instructions on how to build and "
           "install it, see the file INSTALL.\n"
        << "manual";
    // An authors list where each name is followed by what the person did is a manual.
    QTest::newRow("a project's authors, each with their work")
        << "Authors of Quill (in order of their first contribution):\n\nAnna Berg        Main author\nJonas "
           "Weber      Original version of parse.c\nLea Schulz       Main author\nMarek Nowak      Error "
           "functions\nSofia Rossi      Rewritten output.c\nTomás Ruiz       Main author\nEmma Novak       "
           "Test suite\nLukas Horn       Benchmark program\n"
        << "manual";
    // No title: a letter that prices work and names itself an offer in its body must be offer, not
    // letter.
    QTest::newRow("a german offer written as a letter")
        << "Malerbetrieb Krause\nHauptstraße 5, 34117 Kassel\n\nSehr geehrte Frau Lindner,\n\nvielen Dank "
           "für "
           "Ihre Anfrage. Für das Streichen Ihrer Wohnung berechnen wir 2.450,00 Euro zuzüglich MwSt. Dieses "
           "Angebot gilt vier Wochen.\n\nMit freundlichen Grüßen\nPeter Krause"
        << "offer";
    // A letter that discusses a tenancy agreement and contract remains a letter.
    QTest::newRow("a letter about a tenancy agreement")
        << "3 March 2025\n\nDear Ms Patel,\n\nThank you for sending the new tenancy agreement. I have read "
           "the "
           "contract and I am happy with it, but could the landlord confirm that my cat may stay? Then I "
           "will sign and return the agreement.\n\nYours sincerely,\nTom Reed"
        << "letter";
    // A CSV table whose header starts with the invoice word must be unknown.
    QTest::newRow("a table of invoices")
        << "Invoice,Date,Customer,Amount,VAT,Status\n2025-001,2025-01-14,Berg GmbH,1200.00,228.00,paid\n"
           "2025-002,2025-01-20,Weber AG,480.00,91.20,open\n2025-003,2025-02-02,Schulz KG,75.00,14.25,paid\n"
        << "unknown";
    // Meeting minutes that mention an approved report and a renewed contract are unknown.
    QTest::newRow("minutes that approve a report")
        << "Minutes of the Annual General Meeting of the Harbour Rowing Club\n\n1. The annual report of the "
           "committee was presented and approved.\n2. The contract with the boat builder was renewed.\n"
        << "unknown";
    // Minutes named in a subtitle are still unknown, not report.
    QTest::newRow("minutes named in the subtitle")
        << "Harbour Rowing Club\n\nMinutes of the Annual General Meeting, 12 March 2025\n\n1. The annual "
           "report of the committee was presented and approved.\n"
        << "unknown";
    // A readme whose prose discusses invoices, VAT and the amount due is a manual.
    QTest::newRow("a library's readme whose prose speaks of invoices")
        << "# tally\n\nA library that turns work hours into invoices.\n\n## Usage\n\n```\nt = "
           "Tally()\n```\n\n"
           "The amount due is rounded to the cent; the VAT rate is a percentage; the currency is printed on "
           "the invoice.\n"
        << "manual";
    // A news item with a ticket in its headline is unknown.
    QTest::newRow("news under a dateline, a ticket in its headline")
        << "Ticket prices for city buses rise again\n\nLeeds. Passengers will pay 20p more for a single "
           "journey from April. A day ticket will cost £5.20, the operator said.\n"
        << "unknown";
    // The offer heading comes after the town and date lines.
    QTest::newRow("an offer under its town and date")
        << "Malerbetrieb Krause\nKassel, 4. März 2025\n\nANGEBOT Nr. 12\n\nStreichen der Wohnung, 3 Zimmer   "
           "2.450,00 EUR\nzuzüglich 19 % MwSt.\n"
        << "offer";
    // An Afrikaans letter.
    QTest::newRow("an afrikaans letter")
        << "Geagte mnr. Botha\n\nBaie dankie vir u brief van 3 Maart. Ons sal die vergadering op Vrydag om "
           "tienuur hou.\n\nVriendelike groete\nAnna Venter"
        << "letter";
    // A Ukrainian bus ticket with departure, seat and fare lines.
    QTest::newRow("a ukrainian bus ticket")
        << "КВИТОК НА АВТОБУС\nЛьвів — Київ\nВідправлення: 14.05.2025, 08:30\nМісце: 17\nПасажир: Оксана "
           "Гнатюк\nВартість: 650 грн\n"
        << "ticket";
    // A Greek account statement with opening and closing balances.
    QTest::newRow("a greek account statement")
        << "Θερμαϊκή Τράπεζα\n\nΚίνηση λογαριασμού 1/2025\nΔικαιούχος: Μαρία Παπαδοπούλου\n\nΑρχικό υπόλοιπο "
           "  "
           "1.210,55 €\n03/01 Μισθοδοσία   +1.400,00\nΤελικό υπόλοιπο   2.610,55 €\n"
        << "statement";
    // A Czech CV named by its title.
    QTest::newRow("a czech cv by its title")
        << "Životopis\n\nJana Nováková\nNarozena: 3. 5. 1990, Brno\n\n2015–2024  účetní, Moravská stavební "
           "a.s.\n2009–2014  Masarykova univerzita\n"
        << "cv";
    // A short man page where four copies of licence prose outweigh the rest; the header line must
    // still give manual.
    QTest::newRow("a short manual page whose licence section is most of it")
        << "YES(1)\t\t\t  Commandes de l'utilisateur\t\t\tYES(1)\n\nNOM\n       yes - afficher une "
           "chaîne\n\nCOPYRIGHT\n"
            + QString(
                "       This program is free software; you can redistribute it under the terms of the GNU "
                "General Public License. It is distributed WITHOUT ANY WARRANTY; without even the implied "
                "warranty of MERCHANTABILITY.\n")
                  .repeated(4)
        << "manual";
    // A letterhead with a VAT number line above a letter; the tax line must not be taken as a
    // title.
    QTest::newRow("a letterhead's tax number is no title")
        << "IMPRIMERIE LEMAIRE SPRL\nRue Haute 112\n1000 BRUXELLES\nTVA BE 0412.345.678\n\nBruxelles, le 9 "
           "mars "
           "2026\n\nMonsieur,\n\nNous vous confirmons que la réimpression du guide peut être livrée le 17 "
           "avril.\n\nNous vous prions d'agréer, Monsieur, l'expression de nos sentiments "
           "distingués.\n\nSophie "
           "Lemaire"
        << "letter";
    // A tax line under a real invoice title still counts toward invoice.
    QTest::newRow("a bill's tax line under its title still counts")
        << "RECHNUNG Nr. 17\n\nFensterreinigung   120,00 EUR\nMwSt 19 %\nGesamtbetrag   142,80 EUR\n"
        << "invoice";
    // A Turkish shipping notice with order number and summary is a confirmation.
    QTest::newRow("a seller's notice that it shipped the order")
        << "Konu: Siparişiniz yola çıktı – Sipariş No. 2025-88417\n\nSayın Elif Demir,\n\nSiparişiniz bugün "
           "kargoya verilmiştir.\n\nSipariş özeti:\n1 x Kesme tahtası – 349,90 TL\n\nSaygılarımızla,\nAhşap "
           "Ev"
        << "confirmation";
    // A thanks-for-your-order line above a purchase-order heading makes a confirmation, not an
    // order.
    QTest::newRow("a seller's thanks for the order under its order heading")
        << "Thank you for your order!\n\nOrder number: 55812\n\nPurchase order\n2 x Garden chair   "
           "89.00\n"
        << "confirmation";
    // A title naming notes gives note.
    QTest::newRow("notes titled so")
        << "Migration notes\n\nMilan checked the old installation media; the images still boot. Open points: "
           "the mirror is slow in the evenings.\n"
        << "note";
    // A German file-note title gives note.
    QTest::newRow("a german file note")
        << "Gesprächsnotiz\n\nAnruf von Herrn Krause am 4. März: die Lieferung kommt erst in der nächsten "
           "Woche.\n"
        << "note";
    // Notes on a technical subject named in the title are not a note.
    QTest::newRow("notes on a subject are no note")
        << "Preliminary Notes on Porting BFD\n\nThe porting of the library to a new host is done in three "
           "steps.\n"
        << "unknown";
    // A notes heading inside a manual does not override manual.
    QTest::newRow("notes under a heading are no note")
        << "Installing tally\n\nRun the command install; see the documentation of the command line "
           "options.\n\nNotes\nThe option -v prints more.\n"
        << "manual";
    // A notes title above a letter's salutation and closing makes a letter.
    QTest::newRow("a note opened and signed as a letter is a letter")
        << "Notizen\n\nLiebe Anna,\n\nhier meine Notizen zum Treffen am Freitag: wir beginnen um "
           "acht.\n\nViele "
           "Grüße\nJonas"
        << "letter";
    // The payslip word sits at the end of the letterhead line after wide spacing and must still
    // count.
    QTest::newRow("a letterhead's line that ends in the document's name")
        << "NORRLANDS TRÄHUS AB                                 LÖNESPECIFIKATION\nBox 184, 891 23 "
           "Örnsköldsvik   "
           "Utbetalningsdag: 2025-10-24\n\nMånadslön   34 200,00\nBruttolön   36 946,14\n"
        << "payslip";
    QTest::newRow("a readme's link to its licence page is no licence text")
        << "Ccache - a fast compiler cache\n\n* [Documentation](https://example.org/documentation.html)\n"
           "* [Installation instructions](https://example.org/INSTALL.md)\n* [License and "
           "copyright](https://example.org/license.html)\n"
        << "manual";
    // An Italian reminder whose subject numbers it as the second.
    QTest::newRow("a reminder that numbers itself in its subject")
        << "GRAFICHE BERICE S.R.L.\nVia dell'Artigianato 31 – 36040 Brendola (VI)\n\nBrendola, 5 novembre "
           "2025\n\nRaccomandata A/R\n\nOggetto: secondo sollecito di pagamento – fattura n. 418/2025\n\n"
           "Gentile sig. Zanella,\n\nrisulta ancora aperta la seguente fattura.\n\nDistinti "
           "saluti.\n\nMonica "
           "Tessari"
        << "paymentreminder";
    // A Hebrew reminder with a subject line and words for an unpaid debt.
    QTest::newRow("a hebrew reminder by its words for unpaid")
        << "הנדון: תזכורת שנייה לתשלום חוב\n\nשלום רב,\n\nעל פי רישומינו, טרם שולם החוב בגין צריכת מים.\n\n"
           "בברכה,\nרונית שמעוני"
        << "paymentreminder";
    // A Hungarian offer named in the subject line.
    QTest::newRow("offers by their names in more languages")
        << "Tárgy: Árajánlat – lapostető felújítása\n\nTisztelt Horváth Ildikó!\n\nAz ajánlat 60 napig "
           "érvényes.\n\nTisztelettel:\nSzalai Gábor"
        << "offer";
    // An Estonian offer heading.
    QTest::newRow("an estonian offer")
        << "OÜ Peipsi Puit\n\nHINNAPAKKUMINE nr 2025/117\n\nKuupäev: 28.10.2025\n\nLugupeetud Mari-Liis "
           "Kask,\n\ntäname Teid päringu eest. Pakume järgmist.\n\nLugupidamisega\n\nRein Tamm"
        << "offer";
    // A Ukrainian card account statement.
    QTest::newRow("a ukrainian card statement")
        << "ВИПИСКА ПО КАРТКОВОМУ РАХУНКУ\nза період 01.11.2026 – 30.11.2026\n\nКлієнт: Ткачук Оксана\n"
           "01.11.2026  Зарахування заробітної плати   +21 850,00\n"
        << "statement";
    // A Norwegian lease with a legal reference and party lines.
    QTest::newRow("a norwegian lease")
        << "HUSLEIEKONTRAKT FOR BOLIG\n(leieavtale etter husleieloven av 26. mars 1999 nr. 17)\n\n1. "
           "PARTENE\n\nUtleier:     Fjordgløtt Eiendom AS, org.nr. 918 446 205\n             Kong Oscars "
           "gate "
           "52, 5017 Bergen\nLeietaker:   Ingrid Sæther, født 04.07.1996\n"
        << "contract";
    // A pharmacy invoice-receipt paid by card is a receipt.
    QTest::newRow("a till's slip that the law calls an invoice")
        << "FARMÁCIA SÃO LÁZARO\n\nFATURA-RECIBO  FR 2025A/18744\nData: 07-11-2025\n\nXarope tosse   IVA "
           "6%   7,45\nTOTAL   EUR   35,92\nMultibanco   EUR   35,92\n"
        << "receipt";
    // A Turkish order confirmation heading below the greeting.
    QTest::newRow("an order's confirmation under its heading")
        << "Merhaba Elif Hanım,\n\nSiparişiniz bize ulaştı, teşekkür ederiz!\n\nSİPARİŞ ONAYI\nSipariş No: "
           "884217\n\nSevgiyle,\nYeşilvadi Ev Tekstili"
        << "confirmation";
    // A readme pointing to install instructions and a man page is a manual.
    QTest::newRow("a readme that points to its man page")
        << "\tThis is the new version of the file system programs.\n\n\tThe INSTALL file has "
           "instructions on building them. See the e2fsck man page for what to send with a bug.\n"
        << "manual";
    // A hotel's booking confirmation sent as a mail.
    QTest::newRow("a hotel's booking confirmation by mail")
        << "Oggetto: Conferma di prenotazione n. 26-0318\n\nGentile signora Ferraris,\n\nsiamo lieti di "
           "confermarLe la prenotazione seguente: 1 camera doppia, 2 notti.\n\nCordiali saluti,\n\nChiara "
           "Benedetti"
        << "confirmation";
    // German man page section headings without the header line still give manual.
    QTest::newRow("a manual page without its header line, by its sections")
        << "\nBEZEICHNUNG\n     rwho — wer ist auf den lokalen Maschinen angemeldet\n\nÜBERSICHT\n     rwho "
           "[-a]\n\nBESCHREIBUNG\n     Rwho zeigt, wer angemeldet ist.\n"
        << "manual";
    // A form with Name and Description labels is not a man page.
    QTest::newRow("a name and a description in a form are no manual page")
        << "Name\nAnna Berg\n\nDescription\nA red bicycle, stolen on Monday from the station.\n"
        << "unknown";
    // What's-new sections per release are unknown.
    QTest::newRow("a project's news by what is new in each release")
        << "What's new in at-spi2-core 2.46.0:\n\n* Fix the documentation of the interface.\n\nWhat's new in "
           "at-spi2-core 2.45.91:\n\n* Document the Accessible and Action interfaces and their "
           "options.\n\nWhat's new in at-spi2-core 2.45.90:\n\n* xml: Add some documentation.\n"
        << "unknown";
    // An English tenancy notice in a letter is termination.
    QTest::newRow("a tenants' notice that ends their tenancy")
        << "16 February 2026\n\nDear Mr Pilling,\n\nNotice to end our tenancy - Flat 3, 27 Heaton Moor "
           "Road\n\nWe are writing to give you notice that we will end our tenancy on 31 March.\n\nYours "
           "sincerely,\n\nDaniel Okafor"
        << "termination";
    // The application line without a subject label, between date and salutation, gives
    // application.
    QTest::newRow("a letter's subject written without its label")
        << "Karlsruhe, 9. März 2026\n\nBewerbung als Mediengestalterin Digital und Print\nIhre "
           "Stellenanzeige "
           "vom 2. März 2026\n\nSehr geehrte Frau Welle,\n\nmit großem Interesse habe ich Ihre Anzeige "
           "gelesen.\n\nMit freundlichen Grüßen\n\nLena Hofstetter"
        << "application";
    // An employer's reply that repeats the same application phrase is a letter.
    QTest::newRow("an employer's answer to an application is a letter")
        << "Offenburg, 16. März 2026\n\nSehr geehrte Frau Hofstetter,\n\nvielen Dank für Ihre Bewerbung als "
           "Mediengestalterin Digital und Print. Wir laden Sie gern zu einem Gespräch ein.\n\nMit "
           "freundlichen "
           "Grüßen\n\nSabine Welle"
        << "letter";
    // An Italian course certificate.
    QTest::newRow("an italian course certificate")
        << "ATTESTATO DI FREQUENZA E PROFITTO\n\nSi attesta che\n\nla sig.ra ELENA BORTOLAMI\n\nha "
           "frequentato "
           "con profitto il corso \"Addetto antincendio\" (8 ore).\n"
        << "certificate";
    // A till slip whose heading shares its line with date and time.
    QTest::newRow("a till's slip headed by its name and a column of date and time")
        << "Landbäckerei Hofmeister\nMarktplatz 3\n\nKassenbon                    15.03.2025 08:47\nKasse 1  "
           "Bon "
           "3381\n\nBauernbrot 1000 g                 4,60 €\nSUMME                            17,50 €\n"
        << "receipt";
    // An English museum shop slip paid by card.
    QTest::newRow("an english till's slip paid by card")
        << "YORK CASTLE MUSEUM\nGift Shop\nVAT Reg. No. 823 4471 09\n\nSales Receipt                     "
           "22/03/2025 15:47\n\n1  Guidebook   £6.99\nTOTAL   £27.74\nVisa Contactless   £27.74\n   Auth "
           "code "
           "081733\n"
        << "receipt";
    // Short release notes that end in a licence section are unknown, not legaltext.
    QTest::newRow("short release notes that end in their licence")
        << "# Tidewater 3.2 release notes\n\nA tide-prediction library.\n\n## Data sources\n\nTidewater "
           "carries "
           "no warranty for navigation.\n\n## Licence\n\nTidewater is free software under the Apache License "
           "2.0. Copyright 2019-2025 The Tidewater Developers. Licensed WITHOUT ANY WARRANTY.\n"
        << "unknown";
    // A Serbian letter asking a printer to print catalogues is an order.
    QTest::newRow("an order written as a request to print goods")
        << "Ниш, 4. март 2025.\n\nШтампарија Печат д.о.о.\n\nПоштовани,\n\nмолимо вас да нам до петка "
           "одштампате две стотине каталога у боји, формат А4.\n\nС поштовањем,\nЈована Илић"
        << "order";
    // A German request to deliver goods is an order.
    QTest::newRow("an order written as a request to deliver")
        << "Bäckerei Lenz\nHauptstraße 4\n\nSehr geehrte Damen und Herren,\n\nbitte liefern Sie uns am "
           "Montag "
           "zwölf Säcke Roggenmehl Type 1150.\n\nMit freundlichen Grüßen\n\nPeter Lenz"
        << "order";
    // The same opening as the printing order, but asking for copies of documents is a letter.
    QTest::newRow("a request for documents places no order")
        << "Поштовани,\n\nмолимо вас да нам до петка доставите копију уговора и потврду о уплати.\n\nС "
           "поштовањем,\nЈована Илић"
        << "letter";
    // Thanks written as prose sentences naming many people is a credits file, typed as manual.
    QTest::newRow("a project's thanks written as sentences")
        << "Version 2.0\n===========\n\nThanks for testing to Anna Berg, Tomas Lind, Eva Holm, Lars Dahl, "
           "Nils Strand, Maja Ek, Olof Sund and Karin Wall.\n\nJohan Fors ported it to OS/2 and Ulla Rask "
           "drew the icons.\n\nPer Vik, Sara Lund, Mats Berglund and Rut Nyberg sent patches; Ivar Ask "
           "helped with the translations.\n"
        << "manual";
    // A history that names people and uses a thanks word is unknown.
    QTest::newRow("a history that names people is no list of thanks")
        << "The first years\n\nThe project was founded by Anna Berg in Uppsala in 1994, after she had left "
           "her post at the university. She wrote the first version over one winter and showed it at a "
           "meeting of the local users' group, where Tomas Lind and Eva Holm offered to help. Thanks to "
           "them the program ran on three systems a year later. By then the group had grown: Lars Dahl "
           "wrote its documentation, Nils Strand kept its mailing list, and the students of the department "
           "used it in their courses.\n"
        << "unknown";
    // A change log by its date, name and address lines is unknown.
    QTest::newRow("a change log by its entries' dates and authors")
        << "2024-03-02  Anna Berg  <anna@example.org>\n\n\t* src/parse.c: Fix the command line options.\n\t* "
           "doc/tally.texi: Document the library's new function.\n\n2024-02-11  Tomas Lind  "
           "<tomas@example.org>\n\n\t* src/main.c: Add the option --quiet; see the manual.\n\n2024-01-30  "
           "Anna Berg  <anna@example.org>\n\n\t* configure.ac: Install the module's examples.\n"
        << "unknown";
    // A change log by its title is unknown.
    QTest::newRow("a change log by its title")
        << "Changelog\n=========\n\nUnreleased\n----------\n\n- Document the configuration of the library's "
           "module.\n- Fix the installation of the command line tool on Windows; see the documentation.\n"
        << "unknown";
    // A package change log whose versions are integers with a revision rather than dotted numbers
    // is unknown.
    QTest::newRow("a debian change log whose versions carry no dot")
        << "tally (66-2) unstable; urgency=medium\n\n  * Install the documentation of the library.\n\n -- "
           "Anna "
           "Berg <anna@example.org>  Fri, 03 May 2019 19:08:24 +0300\n\ntally (66-1) unstable; "
           "urgency=medium\n\n  * New upstream release; see the manual for its command line options.\n\n -- "
           "Anna Berg <anna@example.org>  Tue, 27 Nov 2018 23:22:49 +0300\n\ntally (65-1) unstable; "
           "urgency=low\n\n  * Initial release.\n"
        << "unknown";
    // A licence notice quoted three times in the next row.
    const QString gpl
        = "This program is free software; you can redistribute it and/or modify it under the terms of "
          "the GNU General Public License as published by the Free Software Foundation. This program "
          "is distributed WITHOUT ANY WARRANTY; without even the implied warranty of "
          "MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. See the GNU General Public License "
          "for more details.\n";
    QTest::newRow("an AUTHORS file in the GNU form that quotes its licence")
        << "Program: Tally\nHomepage: https://tally.example.org\nMaintainer: Anna Berg "
           "<anna@example.org>\nLicense: "
           "GPL-3.0-or-later\n\nList of Copyright holders\n=========================\n\n  Copyright (C) 2019 "
           "Anna "
           "Berg\n\nAuthors\n=======\n\nAnna Berg <anna@example.org>\n  Wrote the "
           "parser.\n\nLicense\n=======\n\n"
            + gpl.repeated(3)
        << "manual";
    // A short AUTHORS file with a thanks list is a manual.
    QTest::newRow("a short AUTHORS file that thanks people for what they did")
        << "Anna Berg <anna@bergsoft.se>\nincludes code from libfoo by Tomas Lind.\n\nThanks to:\n   Eva "
           "Holm for "
           "reporting the overflow.\n   Lars Dahl for fixes on 64-bit systems.\n   Nils Strand for a patch "
           "to the "
           "configure script.\n   Maja Ek for bug fixes.\n   Olof Sund for the build on OS X.\n   Karin Wall "
           "for "
           "the icons.\n   Johan Fors for the translations.\n   Ulla Rask for testing.\n"
        << "manual";
    // A release's changes listing contributors are unknown.
    QTest::newRow("a release's changes that open with its title and list contributors")
        << "==================== Changes in tally-6.03 ====================\n\nReleased: 2023-02-12\n\n"
           "Contributors\n------------\n\nThe following people contributed patches:\n\nAnna Berg "
           "<anna@example.org>\nEva Holm <eva@example.org>\nLars Dahl <lars@example.org>\nNils Strand "
           "<nils@example.org>\nMaja Ek <maja@example.org>\nOlof Sund <olof@example.org>\nKarin Wall "
           "<karin@example.org>\nJohan Fors <johan@example.org>\nUlla Rask <ulla@example.org>\n"
        << "unknown";
    // A receipt's, a ticket's and a recipe's words in a story's sentences are words in passing.
    QTest::newRow("a thai travel blog that paid cash and kept the receipt")
        << "หน้าแรก | ท่องเที่ยว | อาหาร | ติดต่อเรา\n\nเที่ยวเชียงใหม่สามวันสองคืน\n\nโพสต์เมื่อ 12 มีนาคม 2569 โดย "
           "นิดา\n\nเราซื้อตั๋วรถทัวร์จากกรุงเทพฯ ล่วงหน้าหนึ่งสัปดาห์ ตั๋วราคา 650 บาท "
           "รถออกตอนสองทุ่ม\nวันแรกเราไปวัดพระธาตุดอยสุเทพ ค่าเข้าชม 30 บาท "
           "อย่าลืมเก็บใบเสร็จไว้ด้วยนะคะ\nวันที่สองไปตลาดวโรรส ซื้อไส้อั่วกับแคบหมู "
           "จ่ายเงินสดทุกร้าน\nขากลับเราซื้อตั๋วเครื่องบินราคาโปรโมชัน\n\nความคิดเห็น (3)\n\n© 2026 บล็อกเที่ยวไทย\n"
        << "unknown";
    // A Hindi travel blog with ticket, cash and receipt words in its sentences must be unknown.
    QTest::newRow("a hindi travel blog that bought tickets and got a receipt")
        << "होम | यात्रा | भोजन | संपर्क\n\nउदयपुर में तीन दिन\n\n12 मार्च 2026 को प्रिया द्वारा\n\nहमने जयपुर से उदयपुर "
           "के लिए ट्रेन का टिकट एक हफ्ते पहले बुक किया। टिकट 650 रुपये का था।\nपहले दिन हम सिटी पैलेस गए, टिकट 300 रुपये। "
           "होटल ने नकद भुगतान लिया और रसीद दी।\nदूसरे दिन हमने झील में नाव की सवारी की।\n\nटिप्पणियाँ (3)\n\n© 2026 "
           "यात्रा ब्लॉग\n"
        << "unknown";
    // An Indonesian travel blog mentioning a recipe and ingredients must be unknown.
    QTest::newRow("an indonesian travel blog that praises a recipe")
        << "Beranda | Wisata | Kuliner | Kontak\n\nTiga hari di Yogyakarta\n\nDiposting 12 Maret 2026 oleh "
           "Sari\n\nKami membeli tiket kereta dari Jakarta seminggu sebelumnya. Tiket seharga Rp "
           "350.000.\nHari pertama kami ke Candi Prambanan, tiket masuk Rp 50.000. Kami bayar tunai dan "
           "menyimpan struk.\nResep gudeg dari ibu penjual di Wijilan sangat enak, bahan-bahan nya "
           "sederhana.\n\nKomentar (3)\n\n© 2026 Blog Wisata\n"
        << "unknown";
}

// Runs once per row; QFETCH declares locals named text and type from the row's columns.
void tst_DizezTypes::type()
{
    QFETCH(QString, text);
    QFETCH(QString, type);
    // QCOMPARE compares the strings exactly, case-sensitive, and prints both values on mismatch.
    QCOMPARE(documentType(text), type);
}

// Expands to a main that creates a QCoreApplication, so no GUI is needed, and runs the class's
// test slots.
QTEST_GUILESS_MAIN(tst_DizezTypes)
#include "tst_dizeztypes.moc"
