// The engine's tags: known companies, and companies and places found by rule.

#include "analysis.h"

#include <QtTest>

using namespace vaj::dizez;

// Qt Test fixture whose private slots the test runner calls as test functions. tagRules is
// data-driven: it runs once for each row that tagRules_data adds, with that row's columns.
class tst_DizezTags : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Checks whole FoundTag records, ids included, for one text scanned with a single known
    // company.
    void tags();
    // Adds one row per case. Each row holds a text, the company names findTags must report in
    // order, and the place names it must report in any order.
    void tagRules_data();
    // Runs findTags on one row's text with no known companies, so every tag it checks comes from
    // rules alone.
    void tagRules();
};

// Covers the known-company path and the rule path in one call, so the expected list also fixes how
// the two kinds of tag are ordered against each other.
void tst_DizezTags::tags()
{
    // One KnownCompany, built from an id string, a display name and a list of names to match. The
    // list holds the display name and one longer variant.
    const QList<KnownCompany> known { { "00000000-0000-4000-8000-000000000001", "Nordlicht Versicherung AG",
        { "Nordlicht Versicherung AG", "Nordlicht Versicherung AG 1" } } };
    // The first line writes the known name in mixed capitals. The later lines hold three unknown
    // firms, a town, a street built on a town's adjective, and a second mention of a firm with a
    // two-part legal form.
    const QString text
        = "Ihre Police bei der NORDLICHT Versicherung AG\nAcme Widgets Ltd. und Beispiel GmbH & Co. KG\n"
          "Brief aus Wien an die Müller Bau GmbH, nicht aus Berliner Strasse, Beispiel GmbH & Co. KG";
    // Scans the text against the known list and returns every tag found.
    const QList<FoundTag> tags = findTags(text, known);
    // The known company comes first under its listed display name, not the capitals in the text,
    // and carries its id. Rule-found tags carry an empty third field. The repeated two-part firm
    // is expected once. The street built on a town's adjective yields no place.
    const QList<FoundTag> expected {
        { "Nordlicht Versicherung AG", "company", "00000000-0000-4000-8000-000000000001" },
        { "Acme Widgets Ltd.", "company", "" },
        { "Beispiel GmbH & Co. KG", "company", "" },
        { "Müller Bau GmbH", "company", "" },
        { "Wien", "location", "" },
    };
    // QCOMPARE on the lists needs an equality operator for FoundTag and compares element by
    // element, so order, duplicates and ids all count.
    QCOMPARE(tags, expected);
}

// Companies and places found by rule, without a provisioned directory: what a real tree of
// manuals, registries and letters showed to go wrong.
void tst_DizezTags::tagRules_data()
{
    // The input passed unchanged to findTags.
    QTest::addColumn<QString>("text");
    // Company names in the order findTags returns them, because tagRules compares this list
    // without sorting it.
    QTest::addColumn<QStringList>("companies");
    // Place names, which tagRules sorts before comparing, so rows may list them in any order.
    QTest::addColumn<QStringList>("places");
    // A header row in a hardware-registry style, followed by 24 rows that each name a firm with a
    // legal form.
    QString registry = "Registry,Assignment,Organization Name\n";
    // Builds Vendor0 to Vendor23, each ending in "Devices Ltd". With 24 rows the text reads as a
    // register rather than a list of parties.
    for (int i = 0; i < 24; ++i)
        registry += QString("MA-L,00-00-%1,Vendor%1 Devices Ltd\n").arg(i);
    QTest::newRow("a register of companies names none") << registry << QStringList() << QStringList();
    // Meeting minutes that introduce a list of bidders.
    QString minutes = "Offers for the roof were received from:\n";
    QStringList bidders;
    // 'A' + i gives the letters A to L, so the twelve names differ only in one letter.
    for (int i = 0; i < 12; ++i)
        bidders << QString("Roofer%1 Builders Ltd").arg(QChar('A' + i));
    // Joins the names with a comma and a line break, so each bidder sits on its own line behind a
    // trailing comma.
    minutes += bidders.join(QStringLiteral(",\n")) + "\n";
    // Expects all twelve names in text order. The lead sentence makes this a list the text is
    // about, not a register to skip.
    QTest::newRow("a dozen firms the minutes are about are no register")
        << minutes << bidders << QStringList();
    // A two-column CSV with a header. Both firms and both towns are kept, since a short table is
    // not treated as a register.
    QTest::newRow("a few companies in a table are kept")
        << "Supplier,City\nAlpen Bau GmbH,Graz\nNordwind Handel AG,Bremen\n"
        << QStringList { "Alpen Bau GmbH", "Nordwind Handel AG" } << QStringList { "Graz", "Bremen" };
    // Running text in capitals, in two languages. It ends with "AG" standing alone at the end of a
    // line, which must not close a firm's name.
    QTest::newRow("upper-case running text") << "O PROGRAMA SE ENCONTRA NO ESTADO. CASO O PROGRAMA "
                                                "SE\nMOSTRE DEFEITUOSO. SEE THE LICENSE OR AG\nTEXT"
                                             << QStringList() << QStringList();
    // Names written wholly in capitals inside a mixed-case sentence are kept exactly as written,
    // capitals included.
    QTest::newRow("a name in capitals")
        << "Bitte zahlen Sie an die MÜLLER BAU GMBH oder an ACME WIDGETS LTD, danke."
        << QStringList { "MÜLLER BAU GMBH", "ACME WIDGETS LTD" } << QStringList();
    // Shows where names begin. A sentence's last word before the dot, and a role noun with its
    // article, must not be pulled into the name that follows.
    QTest::newRow("fragments and the sentence before")
        << "Binding. Oldhams Press Ltd. printed it; Weber & Söhne GmbH & Co KG bound it. Der Kunde Muster AG "
           "zahlt."
        << QStringList { "Oldhams Press Ltd.", "Weber & Söhne GmbH & Co KG", "Muster AG" } << QStringList();
    // A legal-form tail with no name before it, here "& Co KG" after "later", gives no company.
    // The full name earlier on the line is still kept.
    QTest::newRow("a bare fragment") << "Schmidt GmbH & Co KG and later & Co KG"
                                     << QStringList { "Schmidt GmbH & Co KG" } << QStringList();
    // Substrings of longer words, a file name in capitals and a lower-case word never count as a
    // town, even though each contains a town's letters.
    QTest::newRow("whole word and same case at once")
        << "Boot from the CD-ROM, choose Romanian, see ROME.TXT or the rom image." << QStringList()
        << QStringList();
    // Whole words in the right case count. "Vienna" is expected as "Wien" and "Rom" stays as
    // written, so places come back in a single fixed spelling.
    QTest::newRow("whole word, same case")
        << "We met in Rom and then in Vienna." << QStringList() << QStringList { "Wien", "Rom" };
    // Words that are towns elsewhere stand here as given names or surnames next to another name,
    // or as a sentence's subject before a verb. None of them is a place.
    QTest::newRow("person names are no places")
        << "Milan Novak wrote it. Milan will check it. Thanks, Paris Hilton. Jack London wrote books."
        << QStringList() << QStringList();
    // The same words after "to" and "in" are places. Milan is expected as "Mailand", in the same
    // spelling as the rows above.
    QTest::newRow("the same names as places") << "The fair moved to Milan, then to a hotel in Paris."
                                              << QStringList() << QStringList { "Paris", "Mailand" };
    // A time-zone id, a path segment, an identifier with an underscore, a file name and an
    // @-handle all contain town names, and each must yield nothing.
    QTest::newRow("paths, time zones, identifiers and files")
        << "Set the zone Europe/London or /srv/Berlin/data, TZ_Paris, see Wien.txt, ask @Madrid."
        << QStringList() << QStringList();
    // The house number and street between the firm and the town do not stop the town on the
    // address's last segment from counting as a place.
    QTest::newRow("an address") << "Northwind Cleaning Ltd, 4 Harbour Road, London"
                                << QStringList { "Northwind Cleaning Ltd" } << QStringList { "London" };
    // A name split from "Inc" by a comma keeps the comma, and keeps a trailing dot only where one
    // is written.
    QTest::newRow("a name before a comma and Inc.")
        << "Copyright 2007 Acme Widgets, Inc, and Beispiel Software, Inc. both of them."
        << QStringList { "Acme Widgets, Inc", "Beispiel Software, Inc." } << QStringList();
    // The legal forms are looked for line by line: on the first and the last line, after a tab or
    // a comma, with lines that end in CR LF, between lines that name no firm.
    QTest::newRow("legal forms on lines of every kind")
        << "Order placed with Harbourside Tools (Pty) Ltd today.\r\nNo firm here, just words\tand more.\r\n"
           "Paid to Nordlicht Handel\tGmbH in full.\r\n"
           "Acme Widgets,Inc. and Beispiel Software,\tInc. shipped it.\nThe last line names Blauwal Logistik "
           "GmbH"
        << QStringList { "Harbourside Tools (Pty) Ltd", "Nordlicht Handel GmbH", "Acme Widgets, Inc.",
               "Beispiel Software, Inc.", "Blauwal Logistik GmbH" }
        << QStringList();
    // Foundations and a German Stiftung yield no company, even with a legal form. A name in
    // brackets after a person is kept without that person.
    QTest::newRow("foundations are no firms, whatever their legal form")
        << "Copyright 2007 Free Software Foundation, Inc.; Muster Stiftung GmbH; Fondation Dupont SAS; "
           "Ian Stewartson (Data Logic Limited)."
        << QStringList { "Data Logic Limited" } << QStringList();
    // A German compound noun, or a noun phrase with a number, just before the name is dropped. The
    // firm named twice is expected once.
    QTest::newRow("a German noun before a name")
        << "Die Hauptversammlung DAKOM AG tagte. Nach zehn Jahre DAKOM AG gab es Kuchen."
        << QStringList { "DAKOM AG" } << QStringList();
    // A registered club (e.V.), a non-profit gGmbH, a school, and a city-owned company yield
    // nothing. The one car-dealer GmbH is kept.
    QTest::newRow("clubs, non-profit companies, schools and public bodies are no firms")
        << "Die Mitgliederversammlung DANTE e.V. tagte. Die Lebenshilfe Ostwestfalen gGmbH und die "
           "Musikschule Klangwerk GmbH spielen, Stadt Bielefeld GmbH zahlt, Autohaus Krüger GmbH auch."
        << QStringList { "Autohaus Krüger GmbH" } << QStringList();
    // A non-profit wording beside the name excludes it: an apposition after it, a Spanish phrase,
    // or a German adjective before it. A charity mentioned only as the firm's customer does not
    // exclude it.
    QTest::newRow("a company the text calls non-profit")
        << "A gift through Sunrise Classrooms, Inc., the non-profit organisation. Debian motivó la "
           "formación de Software In The Public Interest, Inc., una organización sin ánimo de lucro. "
           "Die gemeinnützige Tafel Nord GmbH hilft. Scaffolding by Pennine Access Ltd, a charity's "
           "supplier."
        << QStringList { "Pennine Access Ltd" } << QStringList();
    // A name broken across lines is joined with one space, and a name that starts in lower case is
    // kept whole. "United States Inc" yields no firm, only the country, expected in its German
    // form.
    QTest::newRow("no fragments of names")
        << "Norddeutsche Leiterplatten\nNLP GmbH lädt ein.\nBuilt by i-Connect Corp. in the "
           "United States Inc and nowhere else."
        << QStringList { "Norddeutsche Leiterplatten NLP GmbH", "i-Connect Corp." }
        << QStringList { "Vereinigte Staaten" };
    // An initial, a courtesy title (Herrn, Sra., Mme), a given name, or a club article before a
    // town's name makes it a person or a club, so there is no place.
    QTest::newRow("people and clubs named like places")
        << "A lecture by I. Berlin. Milan beat Inter. Lisa Bonn wrote back. AC Milan lost. An Herrn Berlin, "
           "Sra. Madrid y Mme Lyon."
        << QStringList() << QStringList();
    // A line break before a capitalised joining word ("In") is read as part of one name.
    QTest::newRow("a name broken over two lines before a joining word")
        << "Debian contrató los servicios de Software\nIn The Cloud, Inc., una empresa."
        << QStringList { "Software In The Cloud, Inc." } << QStringList();
    // The same construction with "Public Interest" in the name yields no company.
    QTest::newRow("a body of the public interest is no firm")
        << "Debian motivó la formación de Software\nIn The Public Interest, Inc., una organización."
        << QStringList() << QStringList();
    // Markdown link brackets with their URL, and bold markers, are stripped from around the name.
    QTest::newRow("a name in a link or in bold")
        << "Used by [Inscopix Inc.](https://www.inscopix.com/) and by **Acme Widgets GmbH**."
        << QStringList { "Inscopix Inc.", "Acme Widgets GmbH" } << QStringList();
    // "Corporation" written out counts as a legal form. The town after "in" counts as a place.
    QTest::newRow("corporation written out")
        << "SteamOS is developed by Valve Corporation in Bellevue." << QStringList { "Valve Corporation" }
        << QStringList { "Bellevue" };
    // The dot that ends a sentence is not taken as the abbreviation dot of "Corp". Both mentions
    // give one name without the dot.
    QTest::newRow("a sentence's dot after a legal form")
        << "Falcot Corp no és prou gran. Els servidors són de Falcot Corp. Després ve la resta."
        << QStringList { "Falcot Corp" } << QStringList();
    // A postcode before a town, in five-digit or spaced form, makes it a place, as does a town
    // opening a dated line. The accented Greek spelling is expected without its accent.
    QTest::newRow("towns by their postcodes and a letter's date line")
        << "Imprimerie Dubois SARL\n44000 Nantes\nSIRET 512\nTsimiski 45, 546 23 Thessaloníki\n"
           "Zadar, 2. lipnja 2025.\n"
        << QStringList { "Imprimerie Dubois SARL" } << QStringList { "Nantes", "Thessaloniki", "Zadar" };
    // The same towns as the row above, used as verbs, gerunds or a sentence's subject, are not
    // places. They count only after a postcode or on a dated line.
    QTest::newRow("towns named like words or people count only as places")
        << "Split the file in two. Reading is fun. Nantes wrote back.\nNantes and Zadar are towns."
        << QStringList() << QStringList();
    // Countries and towns in other languages and scripts come back as German names. The Cyrillic
    // capital is expected as "Moskau" and the Portuguese "Nova York" as "New York".
    QTest::newRow("countries and other spellings")
        << "Wir fahren nach Frankreich und dann in die Schweiz. Ele mora em Nova York, perto do Canadá. "
           "Столица России — Москва."
        << QStringList() << QStringList { "Frankreich", "Schweiz", "New York", "Kanada", "Moskau" };
    // Town names inside Italian, German, English and French street names are no places. Only the
    // town after "nach" is kept.
    QTest::newRow("streets named after towns")
        << "Wir wohnen Via Milano 12, dann Berliner Straße 3, 4 London Road und rue de Béthune; "
           "bald ziehen wir nach Lille."
        << QStringList() << QStringList { "Lille" };
    // Towns inside the names of universities, a sports club and a hotel give no place. A firm
    // named after a town is a company, and it adds no place.
    QTest::newRow("towns in the names of institutions, clubs and companies")
        << "Sie studierte an der Universität Wien, am Politecnico di Torino und an der University of London. "
           "Real Madrid wohnte im Hotel Berlin. Geliefert von Berlin Chemie AG."
        << QStringList { "Berlin Chemie AG" } << QStringList();
    // A soft hyphen (U+00AD) inside a word is removed before matching, so the split word still
    // finds Berlin.
    QTest::newRow("a soft hyphen inside a name") << QString("Wir fahren nach Ber%1lin.").arg(QChar(0x00AD))
                                                 << QStringList() << QStringList { "Berlin" };
    // A five-digit postcode before a town makes it a place, even when the rest of the line is an
    // address.
    QTest::newRow("a town of the long list by its postcode")
        << "Mme Sophie Martin, 22, avenue de la République, 62000 Arras" << QStringList()
        << QStringList { "Arras" };
    // A month, a town that is also an English word, and a surname with a particle give no place.
    QTest::newRow("months, words and surnames named like towns")
        << "We met in March. Most of it was done in Most, as most people said. Written by João de Sousa."
        << QStringList() << QStringList();
    // "KG" on a till receipt stands for kilograms between an item and numbers, so there is no
    // firm.
    QTest::newRow("kilograms on a till's line")
        << "MANZANAS KG 1,2 x 2,10 2,52\nTOTAL 2,52" << QStringList() << QStringList();
    // Labels such as Hersteller, Manufactured by, Hergestellt von and Manufacturer mark the name
    // after them as a company even without a legal form. A bank after the label is kept, a
    // trailing year is left out, and "in Deutschland" adds a place.
    QTest::newRow("a labelled maker")
        << "Hersteller: Weber Werkzeuge\nModell 12\nManufactured by Tide Instruments, 2024\n"
           "Hergestellt von Nordwind in Deutschland\nManufacturer: Bank of Scotland"
        << QStringList { "Weber Werkzeuge", "Tide Instruments", "Nordwind", "Bank of Scotland" }
        << QStringList { "Deutschland" };
    // A trade word at the end of a name ("Microsystems") marks it as a company, and "Co., Ltd."
    // closes a name. The expected order is not the text's order, and the comparison is
    // order-sensitive.
    QTest::newRow("names by their trade")
        << "He led Project Indiana at Sun Microsystems. The chip of Realtek Semiconductor Co., Ltd. works; "
           "the free software community made it."
        << QStringList { "Realtek Semiconductor Co., Ltd.", "Sun Microsystems" } << QStringList();
    // A heading line ending in a trade word, followed by a sentence with the same lower-case
    // words, is no company.
    QTest::newRow("a heading that ends in a trade")
        << "Assistive Technologies\nSome assistive technologies read the screen aloud." << QStringList()
        << QStringList();
    // "Changes made by" followed by a person's name is no maker label.
    QTest::newRow("changes made by a person")
        << "Changes made by John Smith in 2019." << QStringList() << QStringList();
    // A town followed by a comma and a date, opening the text, is a letter's place line.
    QTest::newRow("a letter's place that opens the text")
        << "Aarhus, den 3. juni 2024\n\nKære Peter,\ntak for sidst." << QStringList()
        << QStringList { "Aarhus" };
    // Surnames after given names, a name followed by a mail address in angle brackets, and the
    // same word used as an adjective before a noun are no places.
    QTest::newRow("surnames named like places")
        << "Daniel Berlin modified it. Thanks to Oliver Salzburg.\nBarry Warsaw <barry@example.org>\n"
           "A curve of Montgomery type, a Montgomery ladder and a lot of Ada tasks."
        << QStringList() << QStringList();
    // A given name at a line's end, with the surname on the next line, is no place. The same word
    // after a postcode is one, expected as "Florenz". A country on the line under an address
    // counts, but the region line does not.
    QTest::newRow("a given name that ends a line before its surname")
        << "Written by Jim Meyering, Florence\nRobbins and others.\nVia Roma 4, 50100 Florence\nToscana\n"
           "Offices: Harbour Road 4, Sofia\nBulgaria"
        << QStringList() << QStringList { "Florenz", "Sofia", "Bulgarien" };
    // A given name alone under a closing comma is a signature. A town under a street line that
    // ends in a comma is a place.
    QTest::newRow("a signature under a comma, an address's line above a town")
        << "Med vänliga hälsningar,\nSofia\n\nHarbour Road 4,\nLondon" << QStringList()
        << QStringList { "London" };
    // A country between a person's comma and a bracketed mail address is kept as a place, in its
    // German spelling.
    QTest::newRow("a place and a mail address in brackets")
        << "Started by Jukka Virtanen, Finland (jtv@example.org)." << QStringList()
        << QStringList { "Finnland" };
    // A name broken before "Foundation" is still a foundation. "and" joins words inside one name.
    // A person's name before a firm is cut off. Names on either side of "and" stay separate firms.
    QTest::newRow("names broken over lines, after and, after a person")
        << "Copyright 1999 Free Software\nFoundation, Inc., Boston\nby Mitsubishi and Nippon Telegraph\n"
           "and Telephone Corporation.\nX Consortium Alan Coopersmith Oracle Corp. wrote it. Acme Widgets "
           "Ltd "
           "and Beispiel GmbH, Smith & Anderson Consulting Ltd."
        << QStringList { "Nippon Telegraph and Telephone Corporation", "Oracle Corp.", "Acme Widgets Ltd",
               "Beispiel GmbH", "Smith & Anderson Consulting Ltd." }
        << QStringList { "Boston" };
    // The person's name on the line above the firm is not joined to it.
    QTest::newRow("a signature above a company") << "Mit freundlichen Grüßen\nMax Weber\nMuster Handel GmbH\n"
                                                 << QStringList { "Muster Handel GmbH" } << QStringList();
    // A person's line, a job title, a heading in capitals and a column label each stand above a
    // firm on the next line, and none of them becomes part of it.
    QTest::newRow("a person's post, a heading or a column above a company")
        << "Kind regards,\n\nSarah Okafor\nOperations Manager\nBrightline Logistics Ltd\n\nAnna Berg\n"
           "Nordlicht AB\n\nRECHNUNG\nMuster GmbH\n\nSupplier\nAcme Ltd\n\nJohn Smith\nKey Accounts\n"
           "Tide Instruments Ltd\n"
        << QStringList { "Brightline Logistics Ltd", "Nordlicht AB", "Muster GmbH", "Acme Ltd",
               "Tide Instruments Ltd" }
        << QStringList();
    // A trailing "&" at a line's end joins the next line into the same name.
    QTest::newRow("a name broken after an ampersand")
        << "Die Trikots liefert die Textildruck Sommer &\nPartner GmbH aus der Nachbarstadt."
        << QStringList { "Textildruck Sommer & Partner GmbH" } << QStringList();
    // Legal forms from several countries, with dots, brackets or a comma before them. A Greek name
    // with "Α.Ε." is kept in Greek letters.
    QTest::newRow("legal forms of more languages")
        << "Karoo Solar (Pty) Ltd ships. Van Damme Audio SA rents. Expo Mobilier SPRL builds. Trasporti "
           "Gallo "
           "& Figli S.n.c. drives. Praktyka w firmie Kowalczyk i Syn Sp.j. trwała. Hoy paga Catering "
           "Hermanos "
           "Navarro, S.L. Το χαρτί από την Ελληνικά Χαρτιά Α.Ε. ήρθε."
        << QStringList { "Karoo Solar (Pty) Ltd", "Van Damme Audio SA", "Expo Mobilier SPRL",
               "Trasporti Gallo & Figli S.n.c.", "Kowalczyk i Syn Sp.j.", "Catering Hermanos Navarro, S.L.",
               "Ελληνικά Χαρτιά Α.Ε." }
        << QStringList();
    // Cyrillic forms before a name in guillemets, and the Japanese form joined before or after the
    // name without spaces. The school form ГБОУ gives no company.
    QTest::newRow("a legal form before its name, or joined to it")
        << "Поставщик ООО «Северный ветер» и АО «Техносфера». Директору ГБОУ «Школа № 157».\n"
           "株式会社さくら電機\n製品の梱包は、日本梱包運輸株式会社に依頼します。弊社の山田製作所株式会社は株"
           "式会社大阪商事に"
           "注文しました。\n"
        << QStringList { "ООО «Северный ветер»", "АО «Техносфера»", "株式会社さくら電機",
               "日本梱包運輸株式会社", "山田製作所株式会社", "株式会社大阪商事" }
        << QStringList();
    // One firm written with Ltd, Ltd. and Limited gives a single entry, in its first spelling. The
    // Danish firm written with "&" and with "og" also gives one, with "&".
    QTest::newRow("one firm in several spellings")
        << "Made by Quillstone Software Ltd in 2024. Write to Quillstone Software Ltd., 8 Mill Lane. A "
           "trademark of Quillstone Software Limited. Jensen & Holm Grafisk A/S trykker, Jensen og Holm "
           "Grafisk A/S svarer."
        << QStringList { "Quillstone Software Ltd", "Jensen & Holm Grafisk A/S" } << QStringList();
    // A later sentence calling a short form of the name non-profit excludes the first firm. A
    // non-profit movement named elsewhere does not exclude the second.
    QTest::newRow("a company a later sentence calls non-profit")
        << "Schools in the Open Classroom Alliance, Inc. programme get it free; the Alliance is a non-profit "
           "organisation. Quillstone Software Ltd makes the software; the Free Software movement is "
           "non-profit."
        << QStringList { "Quillstone Software Ltd" } << QStringList();
    // "AS" followed by a number is a network's number, not a Norwegian firm.
    QTest::newRow("a Norwegian company, a network's number")
        << "Revisjonen er utført av Vestland Revisjon AS. Ruten går via Nordnett AS 64500."
        << QStringList { "Vestland Revisjon AS" } << QStringList();
    // Brazilian Ltda. and S/A, and a German UG with its bracketed suffix. The sentence's dot after
    // S/A is dropped.
    QTest::newRow("portuguese forms, a German form in brackets")
        << "A Construtora Iguaçu Ltda. executa a obra; leva a Transportadora Rota Sul S/A. Umsetzung: "
           "Pixelwerft Kommunikation UG (haftungsbeschränkt)."
        << QStringList { "Construtora Iguaçu Ltda.", "Transportadora Rota Sul S/A",
               "Pixelwerft Kommunikation UG (haftungsbeschränkt)" }
        << QStringList();
    // A line holding only a name whose middle words are lower case is kept whole. A title line, a
    // line opening with a lower-case noun, "Firma" and "Angebot für" are dropped from the front of
    // the name.
    QTest::newRow("a name with lower-case words that fills its line")
        << "Ing. Pavel Dvořák\nHorská chata Sněžka s.r.o.\nHorská 45\n\nDopravu zajistí autobusová\n"
           "společnost Dvořák Tour s.r.o.\nz nádraží. Wir danken der\nFirma Muster Bau GmbH\nfür alles.\n\n"
           "Angebot für Nordwind Handel AG\n12. März"
        << QStringList { "Horská chata Sněžka s.r.o.", "Dvořák Tour s.r.o.", "Muster Bau GmbH",
               "Nordwind Handel AG" }
        << QStringList();
    // "Limited" in a product title, "SE" after a version, and "SA" as a state before a postcode
    // are not legal forms.
    QTest::newRow("a legal form's word in a title, an edition or before a postcode")
        << "The Lifetime Limited Warranty applies. Install Java SE 8 first. Ship to North Adelaide SA 5006. "
           "Built by Valve Corporation in Bellevue."
        << QStringList { "Valve Corporation" } << QStringList { "Bellevue" };
    // "i" joins a place and a company without merging them. The Polish town is expected as
    // "Krakau".
    QTest::newRow("a place before 'and' and a company")
        << "Trasa: Kraków i Nowak Transport Sp. z o.o. z Tarnowa."
        << QStringList { "Nowak Transport Sp. z o.o." } << QStringList { "Krakau" };
    // Role words (sponsor, supplier, Lieferant) before a name are dropped. "Partner" stays when it
    // opens the name, and a one-word firm ending in -partner is kept whole.
    QTest::newRow("a party's role before its name")
        << "Unser Hauptsponsor Autohaus Krüger GmbH zahlt. Supplier Acme Widgets Ltd ships, Lieferant "
           "Weber Werkzeuge AG auch. Partner Reisen GmbH bucht, Steuerpartner GmbH rechnet."
        << QStringList { "Autohaus Krüger GmbH", "Acme Widgets Ltd", "Weber Werkzeuge AG",
               "Partner Reisen GmbH", "Steuerpartner GmbH" }
        << QStringList();
    // Party roles in Polish, Czech, English and Spanish are dropped in the same way.
    QTest::newRow("a party's role in other languages")
        << "Wykonawca Nowak Transport Sp. z o.o. wykona usługę. Zhotovitel Dvořák Tour s.r.o. a objednatel. "
           "The Lessor Harbour Estates Ltd and the Contratante Construcciones Ibéricas S.A."
        << QStringList { "Nowak Transport Sp. z o.o.", "Dvořák Tour s.r.o.", "Harbour Estates Ltd",
               "Construcciones Ibéricas S.A." }
        << QStringList();
    // "for" and "de" after a document's kind are not joined into the name.
    QTest::newRow("no preposition joins a name to a company")
        << "Invoice for Acme Widgets Ltd. Factura de Construcciones Ibéricas S.A."
        << QStringList { "Acme Widgets Ltd.", "Construcciones Ibéricas S.A." } << QStringList();
    // Permissive-licence text full of capitals and licence words. It is shared by the next row and
    // must add no names.
    const QString mit
        = "Permission is hereby granted, free of charge, to any person obtaining a copy of this "
          "software, to deal in the Software without restriction, subject to the following "
          "conditions: the above copyright notice and this permission notice shall be included. "
          "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND. This license is "
          "governed by the licence terms; the copyright holders and the license grant no "
          "warranty under this licence.\n";
    QTest::newRow("a licence's copyright notices name its holders")
        << " * Copyright 2005 Trolltech AS\n * Copyright 2008 Aaron Plattner, NVIDIA Corporation\n"
           "Copyright: 1998, Acme Widgets Ltd\n           2002, Muster Bau GmbH\n"
           " * Copyright 2000 The XFree86 Project, Inc.\n"
            + mit
            + "Yoyodyne, Inc., hereby disclaims all copyright interest. Send it to Nordwind Handel AG.\n"
        << QStringList { "Trolltech AS", "NVIDIA Corporation", "Acme Widgets Ltd", "Muster Bau GmbH" }
        << QStringList();
    QString holders;
    for (int i = 0; i < 10; ++i)
        holders += QString("Copyright (C) 20%1 Vendor%1 Devices Ltd\n").arg(10 + i);
    QTest::newRow("a list of copyright holders is no register")
        << holders
        << QStringList { "Vendor10 Devices Ltd", "Vendor11 Devices Ltd", "Vendor12 Devices Ltd",
               "Vendor13 Devices Ltd", "Vendor14 Devices Ltd", "Vendor15 Devices Ltd", "Vendor16 Devices Ltd",
               "Vendor17 Devices Ltd", "Vendor18 Devices Ltd", "Vendor19 Devices Ltd" }
        << QStringList();
    // A name starting in lower case, a person before "and", two public-interest bodies, the
    // Turkish "Ltd. Şti." pair, and a Cyrillic form.
    QTest::newRow("names before their forms, and words that start none")
        << "Copyright Google Inc. and g10 Code GmbH; Theodore Ts'o and PowerQuest, Inc.; Software in the "
           "Public Interest, Inc. and Internet Systems Consortium, Inc.; Ankara Makina Ltd. Şti. and "
           "Јадран Превоз д.о.о."
        << QStringList { "Google Inc.", "g10 Code GmbH", "PowerQuest, Inc.", "Ankara Makina Ltd. Şti.",
               "Јадран Превоз д.о.о." }
        << QStringList();
    // Chinese 有限公司 and 股份有限公司, and Korean 주식회사 before or after the name or as (주). A label before
    // a full-width colon is dropped. The expected order differs from the text.
    QTest::newRow("forms of Chinese and Korean")
        << "名称：上海华明印刷有限公司\n备注：纸张由苏州东方纸业股份有限公司供应。\n주식회사 한빛정밀\n"
           "수신: (주)대성기계 구매팀, 동양특수강 주식회사에서 입고, 새벽물류(주)를 통해\n"
        << QStringList { "上海华明印刷有限公司", "주식회사 한빛정밀", "(주)대성기계", "동양특수강 주식회사",
               "새벽물류(주)", "苏州东方纸业股份有限公司" }
        << QStringList();
    // Arabic forms after شركة, Hebrew בע"מ, Thai บริษัท…จำกัด, and Cyrillic and Lithuanian forms
    // beside a quoted name.
    QTest::newRow("forms of Arabic, Hebrew, Thai and in quotes after the name")
        << "شركة الواحة للتجهيزات المكتبية ذ.م.م\nمن صنع شركة الخليج للصناعات ش.م.ع، والضمان سنتان\n"
           "אלון שיווק בע\"מ\nบริษัท สยามพาณิชย์ จำกัด\nДо: „Родопа Мед“ ООД, банка АТ «Приватбанк»\n"
           "Pirkėjas UAB „Medis“"
        << QStringList { "„Родопа Мед“ ООД", "АТ «Приватбанк»", "UAB „Medis“",
               "شركة الواحة للتجهيزات المكتبية ذ.م.م", "شركة الخليج للصناعات ش.م.ع", "אלון שיווק בע\"מ",
               "บริษัท สยามพาณิชย์ จำกัด" }
        << QStringList();
    // A semicolon table with a vendor column. A quoted cell holding a firm and a town splits into
    // a company and a place. A charity, a person and a bare initialism are dropped, and the order
    // is not the table's.
    QTest::newRow("a table's column of vendors")
        << "Item;Vendor name;Amount\nLaptops;Northgate Computers;7140\nChairs;\"Ergoline Furniture, "
           "Hamburg\";2890\n"
           "Course;German Red Cross;350\nToner;Amy Doyle;41\nBackup;IBM;1800\nToner;Copyhaus GmbH;412\n"
        << QStringList { "Copyhaus GmbH", "Northgate Computers", "Ergoline Furniture" }
        << QStringList { "Hamburg" };
    // A column of organisations with no legal form and only clubs and choirs yields nothing.
    QTest::newRow("a column of organisations without any legal form")
        << "Member,Organisation,Fee\nAnna Berg,Harbour Rowing Club,40\nJonas Weber,Riverside Choir,40\n"
        << QStringList() << QStringList();
    // Ten table rows whose vendors have no legal form.
    QString manyVendors = "Vendor,Amount\n";
    for (int i = 0; i < 10; ++i)
        manyVendors += QString("Vendor%1 Devices,%1\n").arg(QChar('A' + i));
    QTest::newRow("a long column of vendors is a register") << manyVendors << QStringList() << QStringList();
    // Sponsors and donors after "funded by", "Reported by" or "gesponsord door" are kept without a
    // legal form, unless the name is a person's or a fund's.
    QTest::newRow("sponsors and donors, not people")
        << "Development was funded by Halvorsen Visual Effects AS, Oslo, and by Brightwater\nStudios. "
           "Servers were donated by Anna Berg. Reported by Kilnworth Hosting. Het feest werd gesponsord door "
           "Bakkerij Hendriks en het Wijkfonds Oost."
        << QStringList { "Halvorsen Visual Effects AS", "Kilnworth Hosting", "Brightwater Studios",
               "Bakkerij Hendriks" }
        << QStringList { "Oslo" };
    // Banks named by Sparbank, Sparebanken, 银行, 은행 or بنك are kept. A central bank, a "Bank
    // Details" heading and the branch suffix are left out.
    QTest::newRow("banks, not public ones nor headings")
        << "Betaling til Sparbank Østjylland, reg.nr. 1234. Bank Details: see the bank details below. "
           "Lånet i Sparebanken Solvik. European Central Bank, Deutsche Bundesbank.\n"
           "开户行：浦江商业银行莘庄支行\n대금은 누리은행 계좌로\nلدى بنك الفجر."
        << QStringList { "Sparbank Østjylland", "Sparebanken Solvik", "浦江商业银行", "누리은행",
               "بنك الفجر" }
        << QStringList();
    // A Romance name may start with an article-like word such as "du" inside the name, and a dash
    // field before it is dropped.
    QTest::newRow("an article joins a name that starts a field")
        << "2017–2021 — Designer, Éditions du Vieux Port SARL, Marseille\nFacture du Garage Dupont SARL"
        << QStringList { "Éditions du Vieux Port SARL", "Garage Dupont SARL" } << QStringList { "Marseille" };
    // Straight and typographic apostrophes inside a name are kept, but an elided article ("l'")
    // before it is dropped.
    QTest::newRow("an apostrophe inside a name")
        << "Publisher: O'Reilly & Associates Inc.\nServed at McDonald’s Corporation, sold by l'Atelier "
           "Dupont SARL."
        << QStringList { "O'Reilly & Associates Inc.", "McDonald’s Corporation", "Atelier Dupont SARL" }
        << QStringList();
    // The Spanish and Italian "e" joins a name's words, and a person's name on the line above is
    // not joined.
    QTest::newRow("\"e\" joins a name's words")
        << "Carmen Ortega\nJardinería Ortega e Hijos S.L.\nOrdine di Rossi e Figli S.r.l. ricevuto"
        << QStringList { "Jardinería Ortega e Hijos S.L.", "Rossi e Figli S.r.l." } << QStringList();
    // "and Partners" stays inside the name, and the signer's line above is not joined to it.
    QTest::newRow("a name glued to the line above")
        << "Kind regards,\nMax Weber\nNordwind Logistik and Partners Ltd"
        << QStringList { "Nordwind Logistik and Partners Ltd" } << QStringList();
    // A Bulgarian kind word before quotes stays when it belongs to the name, but the word for a
    // printing shop does not. The city written in Cyrillic is expected in Latin letters.
    QTest::newRow("a name's kind before its quotes")
        << "Бурканите са от нашия партньор Стъкларски завод „Бяла“ АД, а етикетите от Печатница „Принт“ "
           "ЕООД.\nПисмо от Иван до „Родопа Мед“ ООД и доставка в Пловдив „Тракия Пак“ ЕООД."
        << QStringList { "Стъкларски завод „Бяла“ АД", "„Принт“ ЕООД", "„Родопа Мед“ ООД",
               "„Тракия Пак“ ЕООД" }
        << QStringList { "Plovdiv" };
    // An adverb, a verb, or a possessive with its noun opening a sentence or a line is dropped
    // before the name.
    QTest::newRow("a sentence's or a heading's first words before a name")
        << "Yesterday Acme Inc. announced a merger.\nVisit Brightline Ltd today.\nMein Arbeitgeber Siemens "
           "AG "
           "zahlt gut.\nDanke Muster GmbH für alles.\nChapter Nordwind GmbH"
        << QStringList { "Acme Inc.", "Brightline Ltd", "Siemens AG", "Muster GmbH", "Nordwind GmbH" }
        << QStringList();
    // Title-case headings with a preposition ("By", "Zur", "From") do not pull those words into
    // the name.
    QTest::newRow("a preposition inside a heading's words")
        << "Proudly Sponsored By Acme Inc.\nHinweise Zur Muster GmbH\nQuote From Brightline Ltd"
        << QStringList { "Acme Inc.", "Muster GmbH", "Brightline Ltd" } << QStringList();
    // A courtesy title and a person's name on the line above do not join the firm.
    QTest::newRow("a person's name above a company's")
        << "Ms. Jane Doe\nAcme Ltd" << QStringList { "Acme Ltd" } << QStringList();
    // "Limited" as a verb's word and "Ltd." before "Edition" do not make a firm.
    QTest::newRow("a legal form's word in a sentence or a product")
        << "Offer Limited to two per customer. The Collector's Ltd. Edition ships today." << QStringList()
        << QStringList();
    // Place names, gadgets, blood banks, a bank label, a holiday and a street with "Bank" yield
    // nothing. A savings bank after "Pay to" is kept.
    QTest::newRow("things called a bank that are no firm")
        << "West Bank news. Power Bank 10000 mAh, Blood Bank Leeds.\nBank Name Nordwind\nPay to Harbour "
           "Savings Bank. The office closes for the Spring Bank Holiday; post to 4 Mill Bank Road."
        << QStringList { "Harbour Savings Bank" } << QStringList();
    // A "Total" row under a Company column is not a firm. A one-word cell in that column is.
    QTest::newRow("a table's totals line under a company heading")
        << "Company,Contact\nAcme Ltd,Jane\nBrightline,Joe\nTotal,3"
        << QStringList { "Acme Ltd", "Brightline" } << QStringList();
    // A person before "and" is dropped, and the text's final dot is not part of the name.
    QTest::newRow("a sponsor at the text's end") << "Sponsored by Jane Doe and Brightline Logistics."
                                                 << QStringList { "Brightline Logistics" } << QStringList();
    // Title-case headings and closings on the line above do not join a firm named by one word and
    // a form.
    QTest::newRow("a heading or a closing above a one-word name")
        << "Kind Regards\nAcme Ltd\n\nInvoice Details\nMuster GmbH\n\nShip To\nBrightline Ltd\n\nTerms And "
           "Conditions\nNordwind AG\n\nMit Freundlichen Grüßen\nBergmann KG"
        << QStringList { "Acme Ltd", "Muster GmbH", "Brightline Ltd", "Nordwind AG", "Bergmann KG" }
        << QStringList();
    // A two-letter code after a label (blood type, section, model) is not a legal form. The same
    // codes after a firm's name are.
    QTest::newRow("a code after its label")
        << "Blood Type AB is rare. See Section AB of the form. The Model "
           "SE is cheaper.\nVolvo AB, Volkswagen Group SE"
        << QStringList { "Volvo AB", "Volkswagen Group SE" } << QStringList();
    // A licence naming a foundation's address gives no company, but its town and "USA" are places.
    // A university's campus, broken over a line, is no place.
    QTest::newRow("a licence's text names its steward's address; a campus is no place")
        << "This program is free software; you can redistribute it and/or modify it under the terms of "
           "the GNU General Public License as published by the Free Software Foundation; either version 2 "
           "of the License, or (at your option) any later version.\n\nThis program is distributed in the "
           "hope that it will be useful, but WITHOUT ANY WARRANTY; without even the implied warranty of "
           "MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. See the GNU General Public License for more "
           "details.\n\nYou should have received a copy of the GNU General Public License along with this "
           "program; if not, write to the Free Software Foundation, Inc., 51 Franklin Street, Fifth Floor, "
           "Boston, MA 02110-1301 USA. This product includes software developed by the University of\n"
           "California, Berkeley and its contributors."
        << QStringList() << QStringList { "Boston", "Vereinigte Staaten" };
    // Change-log verbs before a name are dropped, and "INC" inside a module path is not a form.
    QTest::newRow("a change log's verbs and a module's path")
        << "  * Add Google LLC to AUTHORS.\n\tAck Brightline Software, Inc.\n\t* grog: Remove call to Perl "
           "INC::System::Simple."
        << QStringList { "Google LLC", "Brightline Software, Inc." } << QStringList();
    // A capitalised department line above a firm is not joined to it.
    QTest::newRow("a department's line of capitalised words above a company")
        << "Keith Packard\nOpen Source Technology Center\nIntel Corporation"
        << QStringList { "Intel Corporation" } << QStringList();
    // A group of contributors before "and" is not a firm, and text in brackets after an
    // abbreviation is kept as the full name.
    QTest::newRow("a group of people before 'and', a bracket before a name")
        << "Copyright: 2013, Rosetta Contributors and Canonical Ltd 2013\nCopyright: 2006 NTT (Nippon "
           "Telegraph and Telephone Corporation)"
        << QStringList { "Canonical Ltd", "Nippon Telegraph and Telephone Corporation" } << QStringList();
    // A bank's name before account-number labels is kept. A bare "Bank" before such a label gives
    // no name.
    QTest::newRow("a bank's name before its account's labels")
        << "Sparkasse Bielefeld IBAN DE44 4805 0161 0000 1234 56\nBank IBAN GB29 NWBK 6016 1331 9268 19"
        << QStringList { "Sparkasse Bielefeld" } << QStringList();
    // German eG, an English co-operative, and a Spanish cooperativa are no firms, whatever their
    // form.
    QTest::newRow("cooperatives are no firms")
        << "Wohnungsbaugenossenschaft Lindenhof eG, Oakfield Housing Co-operative Limited and Valle Verde "
           "Cooperativa S.L. met Bäckerei Krume GmbH."
        << QStringList { "Bäckerei Krume GmbH" } << QStringList();
    // Malay cooperatives (Koperasi) and foundations (Yayasan) with Berhad are dropped, and Sdn Bhd
    // is kept.
    QTest::newRow("malay and indonesian cooperatives and foundations are no firms")
        << "Gerai dikendalikan oleh Koperasi Nelayan Pulau Pinang Berhad dan Yayasan Harapan Desa Berhad, "
           "makanan dibekalkan oleh Seri Mawar Catering Sdn Bhd untuk majlis itu."
        << QStringList { "Seri Mawar Catering Sdn Bhd" } << QStringList();
    // A firm named like a town is a company and gives no place. A town followed by a form that is
    // not kept as a firm counts as a place.
    QTest::newRow("a firm named like a town")
        << "Copyright 2009, 2010 Nokia Corporation. Parts by Hitachi, Ltd. and by Wien GmbH, not Oslo AS."
        << QStringList { "Nokia Corporation", "Hitachi, Ltd.", "Wien GmbH" } << QStringList { "Oslo" };
    QTest::newRow("an article capitalised inside a sentence, a participle after an article")
        << "It has been released by The Santa Cruz Operation, Inc as Open Source.\nCopyright (c) 2013 The "
           "Written Word, Inc.\nThe Acme Corp. announced it."
        << QStringList { "The Santa Cruz Operation, Inc", "The Written Word, Inc.", "Acme Corp." }
        << QStringList();
    // Turkish "ve" joins a name's words before A.Ş.
    QTest::newRow("Turkish joins a name's words with 've'")
        << "Zeytinyağı Egesun Gıda Sanayi ve Ticaret A.Ş. tarafından üretildi."
        << QStringList { "Egesun Gıda Sanayi ve Ticaret A.Ş." } << QStringList();
    // The Portuguese form written "LDA" in capitals closes only a name written in capitals, and a
    // classifier's acronym in mixed case does not.
    QTest::newRow("a Portuguese form in capitals closes only a name in capitals")
        << "01/10  TRF. VENC. TÊXTEIS CÁVADO LDA   1.465,00\nWe trained the Fisher LDA classifier."
        << QStringList { "TÊXTEIS CÁVADO LDA" } << QStringList();
    // 4000 leading spaces push the book details far into the text, and the publisher labels must
    // still be found. A label for self-publishing gives no name.
    QTest::newRow("publishers named in a book's details, anywhere in the text")
        << QString(4000, QLatin1Char(' '))
            + "\tVim - Vi Improved - by Steve Oualline\n\tPublisher: New Riders\n"
              "\t出版社: Brightline Books\nNhà xuất bản: Harbour Press\nVerlag: Eigenverlag\n"
        << QStringList { "Brightline Books", "New Riders", "Harbour Press" } << QStringList();
    // Standards consortia with Inc. give no company.
    QTest::newRow("consortia of standards are no firms")
        << "Copyright 1998 The Open Group, Inc. and 2016 Unicode, Inc. and Acme Widgets, Inc."
        << QStringList { "Acme Widgets, Inc." } << QStringList();
    // Lower-case Italian and Polish forms, Finnish Ky, and a Greek form are kept. A US state
    // abbreviation before a ZIP code is not a form.
    QTest::newRow("legal forms in lower case, Finnish and Greek forms")
        << "Termoidraulica Rota s.n.c. e Biuro Rachunkowe Lis i Wspólnicy s.c. oraz Wydawnictwo Morze sp. z "
           "o.o.; ompelimo Tilkkutupa Ky; Μεταφορική Ολύμπου Μ.Ε.Π.Ε.; Louisville Ky 40202"
        << QStringList { "Termoidraulica Rota s.n.c.", "Biuro Rachunkowe Lis i Wspólnicy s.c.",
               "Wydawnictwo Morze sp. z o.o.", "Tilkkutupa Ky", "Μεταφορική Ολύμπου Μ.Ε.Π.Ε." }
        << QStringList();
    // A name in quotes after a word for firm is kept without the quotes, unless it is a club. A
    // Greek bank is kept, the Greek central bank is not.
    QTest::newRow("a name in quotes after the word for a firm, a Greek bank")
        << "Мебель заказывали в фирме «Волгамебель». Die Firma „Holzwurm“ lieferte. Der Verein „Holzwurm "
           "e.V.“ nicht.\nΠληρωμή: Θερμαϊκή Τράπεζα. Τράπεζα της Ελλάδος."
        << QStringList { "Волгамебель", "Holzwurm", "Θερμαϊκή Τράπεζα" } << QStringList();
    // A name before "and/or its affiliates" is kept even without a form, except a city. A repeated
    // firm without its form is not added again.
    QTest::newRow("a firm named with its affiliates")
        << "Copyright 2009, Oracle and/or its affiliates. All rights reserved.\nAcme Widgets Ltd. and its "
           "subsidiaries; Stadt Bielefeld and its affiliates. Brightline Logistics, Inc. and "
           "Brightline Logistics and/or its affiliates"
        << QStringList { "Acme Widgets Ltd.", "Brightline Logistics, Inc.", "Oracle" } << QStringList();
    // A Japanese name after its form ends at the full-width or plain space.
    QTest::newRow("a Japanese name after its form ends at a blank")
        << "職歴\n2017年4月　株式会社みなと商事 入社　経理部に配属\n"
        << QStringList { "株式会社みなと商事" } << QStringList();
    // On a line of capitals among other capital lines, a Greek name with its form is kept. Licence
    // capitals are not.
    QTest::newRow("a name in capitals on its own line among capitals")
        << "ΑΚΤΟΠΛΟΪΑ ΑΙΓΑΙΟΥ Α.Ε.\nΗΛΕΚΤΡΟΝΙΚΟ ΕΙΣΙΤΗΡΙΟ\nΘΕΣΗ 14Α\nTHE SOFTWARE IS PROVIDED AS IS. SEE "
           "THE LICENSE OR AG\nTEXT"
        << QStringList { "ΑΚΤΟΠΛΟΪΑ ΑΙΓΑΙΟΥ Α.Ε." } << QStringList();
    // Italian "di" joins a bank's name. A central bank after "the" is dropped.
    QTest::newRow("a bank's name joined by a preposition")
        << "Pagamento tramite bonifico su Banca Popolare di Sondrio. Payment to the Bank of England."
        << QStringList { "Banca Popolare di Sondrio" } << QStringList();
    // Field words before a trade word in a skills list, and a national laboratory, are no firms.
    QTest::newRow("a field's words before a trade's, public laboratories")
        << "Skills: Web Technologies, Creative Industries\nTalks came from Sandia National Laboratories, "
           "Bell "
           "Laboratories and Brightline Technologies."
        << QStringList { "Bell Laboratories", "Brightline Technologies" } << QStringList();
    // "du" joins the capitalised words of a name inside a sentence.
    QTest::newRow("an article joins a name's capitalised words inside a sentence")
        << "Conformément aux conditions de la Société Française du Radiotéléphone SA, je résilie.\nDevis du "
           "Garage Dupont SARL"
        << QStringList { "Société Française du Radiotéléphone SA", "Garage Dupont SARL" } << QStringList();
    // A Czech name with a lower-case noun before "a.s." is kept. A legal form after a verb with no
    // name before it gives nothing.
    QTest::newRow("a Czech name's noun in lower case")
        << "Platbu zašlete na účet u Komerční banka, a.s. nebo z účtu u Moravské spořitelny a.s.\nPlatbu "
           "uhradila a.s. včas. Zboží dodala s.r.o. Novák."
        << QStringList { "Komerční banka, a.s.", "Moravské spořitelny a.s." } << QStringList();
    QTest::newRow("a copyright's holder whose name starts in lower case")
        << "  Copyright: 2001-2002 convergence integrated media GmbH\n  Copyright: 2015 reMarkable A/S\n"
           "Copyright (c) 1996 id Software, Inc.\nCopyright 2002 by the Free Software Foundation, Inc."
        << QStringList { "reMarkable A/S", "convergence integrated media GmbH", "id Software, Inc." }
        << QStringList();
    // An Arabic firm named by شركة is kept up to the comma, and the town after it is a place. Used
    // as a plain noun, the same word gives nothing.
    QTest::newRow("an Arabic firm named by the word for company")
        << "إلى: السيد خالد المنصوري\nشركة الواحة للتجارة العامة، دبي\nتعمل أختي في شركة كبيرة منذ سنة."
        << QStringList { "شركة الواحة للتجارة العامة" } << QStringList { "Dubai" };
    // "Company" ends a firm's name, but not after kinds of service, not for a theatre troupe, and
    // not in a field's label.
    QTest::newRow("a firm's name ending in Company, not a service's nor a troupe's")
        << "Copyright 1994 Hewlett-Packard Company. Please contact your Insurance Company or the Water "
           "Company. The Royal Shakespeare Company performed. Acme Company Limited and Brightline Trading "
           "Company sent the Company Name field."
        << QStringList { "Hewlett-Packard Company", "Acme Company Limited", "Brightline Trading Company" }
        << QStringList();
    // A trade word on the next line runs on only from a sentence. Heading and list lines do not.
    QTest::newRow("a trade's name over two lines runs on from a sentence, not from a heading or a list")
        << "SKILLS\nWeb Technologies: HTML, JavaScript\nCloud Technologies: databases\nThe chips were "
           "developed at Bell\nLaboratories in 1980."
        << QStringList { "Bell Laboratories" } << QStringList();
    // Hindi forms in Devanagari are kept, the town after the comma is a place in Latin letters,
    // and the form word used in a sentence gives nothing.
    QTest::newRow("Hindi legal forms in Devanagari")
        << "विक्रेता: गुलाबी नगर टेक्सटाइल्स लिमिटेड, जयपुर\nसह्याद्रि ऑटो कंपोनेंट्स प्राइवेट लिमिटेड\nयह लिमिटेड "
           "एडिशन है।"
        << QStringList { "गुलाबी नगर टेक्सटाइल्स लिमिटेड", "सह्याद्रि ऑटो कंपोनेंट्स प्राइवेट लिमिटेड" }
        << QStringList { "Jaipur" };
    // A bank's name of four words after a label is kept. So is one after a field word, whose
    // lower-case use elsewhere gives nothing.
    QTest::newRow("a bank's name of four words, and a bank's after a field's word")
        << "Bank: Pacific Coast Commerce Bank, 80 W Santa Clara St\nBeneficiary Harbour Savings Bank\nThe "
           "beneficiary pays no fees."
        << QStringList { "Pacific Coast Commerce Bank", "Harbour Savings Bank" } << QStringList();
    // Statement codes and payment words before a payee in capitals are dropped, and so are the
    // amounts after it.
    QTest::newRow("a statement's payment codes before the payee")
        << "Date   Description                              Amount\n15/10  DD HIDROMINHO AGUAS SA"
           "                   21,96\n03/11  FPO NORTHWIND ENERGY LTD                 45.00\n04/11  POS "
           "ALDERWOOD BOOKS LTD                  12.50\n05/11  Lastschrift STADTWERKE MUENSTER GMBH  "
           "-84,00\n06/11  Virement ATELIER MOREAU SARL          -90,00\n"
        << QStringList { "HIDROMINHO AGUAS SA", "NORTHWIND ENERGY LTD", "ALDERWOOD BOOKS LTD",
               "STADTWERKE MUENSTER GMBH", "ATELIER MOREAU SARL" }
        << QStringList();
    // Sponsor tiers and numbered headings before a name are dropped. A name that itself starts
    // with a tier's word is kept whole.
    QTest::newRow("a sponsor's tier and a page's heading before the name")
        << "Sponsors: Gold Sponsor Brightline Systems AG, Bronze Partners Acme Corp\nContents\n1. About "
           "Globex Corporation\n2. Meet Initech Ltd\nGold Fields Ltd"
        << QStringList { "Brightline Systems AG", "Acme Corp", "Globex Corporation", "Initech Ltd",
               "Gold Fields Ltd" }
        << QStringList();
    // A two-letter edition code after a model number is no legal form.
    QTest::newRow("a model's code before an edition's letters")
        << "Model: NT-45 SE\nThe Galaxy S9 SE and the XR500 AS ship today from Fjellgear AS and B2B Partners "
           "AB."
        << QStringList { "Fjellgear AS", "B2B Partners AB" } << QStringList();
    // A municipality, a university and a school give nothing, and "ve" or "and" between them and a
    // firm does not join them.
    QTest::newRow("a public body or a school and a company")
        << "Sayın yetkili, Yeşilvadi Belediyesi ve Arçelik A.Ş. anlaştı. Boğaziçi Üniversitesi ve "
           "Koç Holding A.Ş. de katıldı. The Westfield School and Brightline Systems Ltd agreed."
        << QStringList { "Arçelik A.Ş.", "Koç Holding A.Ş.", "Brightline Systems Ltd" } << QStringList();
    // Plus signs are kept as part of a name.
    QTest::newRow("plus signs in a name")
        << "Copyright: 2016, 2017 URW++ Design and Development GmbH\nA channel of Canal+ SA."
        << QStringList { "URW++ Design and Development GmbH", "Canal+ SA" } << QStringList();
    // A person's name before a firm written in capitals is cut off.
    QTest::newRow("a person's name before a company's in capitals")
        << "(c) 2006 Rudolf Marek SYSGO s.r.o.\nHugo Boss AG and Anna Berg NORDTEX AB."
        << QStringList { "SYSGO s.r.o.", "Hugo Boss AG", "NORDTEX AB" } << QStringList();
    // A foreign article inside a sentence stays in the name when it opens the firm's own name, and
    // is dropped when it only introduces it.
    QTest::newRow("another language's article capitalised inside a sentence")
        << "Vendido por El Corte Inglés, S.A. en tienda.\nEl Grupo Norte S.L. vende. Lizenz bei Der Grüne "
           "Punkt GmbH.\ngeliefert von\nDie Nordwind Logistik GmbH"
        << QStringList { "El Corte Inglés, S.A.", "Grupo Norte S.L.", "Der Grüne Punkt GmbH",
               "Nordwind Logistik GmbH" }
        << QStringList();
    // A closing, a possessive, and a courtesy title with a surname are dropped before the name.
    QTest::newRow("a letter's closing and a person by title before the name")
        << "Weitere Auskünfte erhalten Sie bei Herrn Müller Brightline Systems AG.\nHerzliche Grüße Ihre "
           "Nordwind Logistik GmbH\nKind Regards Acme Widgets Ltd\nFrau Holle Bau GmbH"
        << QStringList { "Brightline Systems AG", "Nordwind Logistik GmbH", "Acme Widgets Ltd",
               "Holle Bau GmbH" }
        << QStringList();
    // A letter's closing on the same line as the signing firm is dropped in several languages.
    QTest::newRow("a letter's closing on the signing firm's line")
        << "Merci de votre confiance.\nCordialement Atelier Moreau SARL\nZ poważaniem Budimex SA\nMet "
           "vriendelijke groet Bakkerij Jansen B.V.\nYours faithfully Globex Corporation"
        << QStringList { "Atelier Moreau SARL", "Budimex SA", "Bakkerij Jansen B.V.", "Globex Corporation" }
        << QStringList();
    QTest::newRow("a notice's article, a lower-case prefix and a partnership's form")
        << "Copyright: 2016-2020 The Qt Company Ltd.\n(c), 2000-2006, eGenix.com Software GmbH\n(C) 2011, "
           "Hewlett-Packard Development Company, L.P.\nWritten by Richard L.P. Smith."
        << QStringList { "The Qt Company Ltd.", "eGenix.com Software GmbH",
               "Hewlett-Packard Development Company, L.P." }
        << QStringList();
    // A code of two capitals after the text's own words (a handler name, a keyword) is not a form.
    QTest::newRow("the text's own word before a code of two capitals")
        << "Image does not use SEH. No SE handler may be called; no handler is set.\n%B: IMPORT AS directive "
           "conceals previous IMPORT AS; import it once.\nОбробники SE не можна викликати.\nThe iPhone SE "
           "ships. Fjellgear AS <info@fjellgear.no> builds tents."
        << QStringList { "Fjellgear AS" } << QStringList();
    // A licence's sample disclaiming firm, and a body whose name breaks after "of", give nothing.
    // A heading before "of" is dropped.
    QTest::newRow("a licence's sample firm, a body's name broken after of, a heading before of")
        << "  Yoyodyne, Inc., hereby disclaims all copyright interest in the program\nLink Control (The "
           "Institute of Electronics and\nElectronics Engineers, Inc., 1985)\nTerms & Conditions of "
           "Brightline "
           "Logistics Ltd apply."
        << QStringList { "Brightline Logistics Ltd" } << QStringList();
    // Wide column gaps separate people from a firm. Nested quotes stay inside the name. A
    // Portuguese sole member's form joins after a comma. A Korean particle after (주) is cut off.
    QTest::newRow("a name in a row of columns, nested quotes, a sole member's form, a Korean particle")
        << "Mureșan Elena-Maria         Pop Alexandru-Ioan         Imobiliare Transilvania Casa S.R.L.\n"
           "Platnyk: ТОВ «ЛЬВІВСЬКА ІТ-СТУДІЯ \"ЛЕВ\"», страховик ПАТ «СК \"Оберіг-Захід\"»\n"
           "Farmácia São Lázaro, Unipessoal Lda.\n당사 협력사인 (주)대성통운의 물류센터"
        << QStringList { "Imobiliare Transilvania Casa S.R.L.", "Farmácia São Lázaro, Unipessoal Lda.",
               "ТОВ «ЛЬВІВСЬКА ІТ-СТУДІЯ \"ЛЕВ\"»", "ПАТ «СК \"Оберіг-Захід\"»", "(주)대성통운" }
        << QStringList();
    // A post before "of", a name before "and", a dateline in capitals, and "--" before a name are
    // all dropped.
    QTest::newRow("a post before of, two names joined, a dateline and a name joined after a given name")
        << "Ken Olsen (President of Digital Equipment Corporation) spoke.\nSpokesmen at both Prentice-Hall "
           "and Playboy, Inc. said no.\nNEW YORK-- Kraft Foods, Inc. announced today.\n-- Amalgamated "
           "Plastic Surgeons and Toolmakers, Ltd."
        << QStringList { "Digital Equipment Corporation", "Playboy, Inc.", "Kraft Foods, Inc.",
               "Amalgamated Plastic Surgeons and Toolmakers, Ltd." }
        << QStringList();
    // An account holder label, a verb phrase, and nouns meaning firm are dropped. One-member and
    // limited-partnership forms are kept. A municipal corporation gives nothing.
    QTest::newRow("an account's holder, a pronoun, a noun for a firm, forms of one member and of two")
        << "Kontoinhaber Bäckerei Schmidt GmbH\nTelefonisch erreichen Sie Muster Bau GmbH.\nDitta Rossi "
           "Arredamenti S.r.l. ha consegnato.\nBeneficiario Construcciones García S.A.U.\nSpółka Nowak "
           "Budownictwo Sp. z o.o. Sp. k. wykonała prace.\nPune Municipal Corporation has issued a notice."
        << QStringList { "Bäckerei Schmidt GmbH", "Muster Bau GmbH", "Rossi Arredamenti S.r.l.",
               "Construcciones García S.A.U.", "Nowak Budownictwo Sp. z o.o. Sp. k." }
        << QStringList();
    // Document kinds, a tax number, courtesy forms, a closing and a greeting are dropped before
    // the name. The last line keeps "Order" as the name's own word.
    QTest::newRow("a heading's document kind, a tax number, a courtesy and a closing before the name")
        << "Objet : Devis Menuiserie Dubois SARL\nDelivery Note Acme Widgets Ltd\nVAT Reg. No. GB123456789 "
           "Brightline Logistics Ltd\nSpett.le Idraulica Ferri S.n.c.\nHochachtungsvoll Weber Metallbau "
           "GmbH\nBäste kund! Bygg & Måleri i Umeå AB tackar.\nOrder Systems GmbH"
        << QStringList { "Menuiserie Dubois SARL", "Acme Widgets Ltd", "Brightline Logistics Ltd",
               "Idraulica Ferri S.n.c.", "Weber Metallbau GmbH", "Bygg & Måleri i Umeå AB",
               "Order Systems GmbH" }
        << QStringList();
    // A sender's department, a maker label and "Follow" are dropped. A mailbox and "on LinkedIn"
    // are left out.
    QTest::newRow("a sender's department, a maker's role and a call to act before the name")
        << "From: Accounts Team Brightline Logistics Ltd <accounts@brightline.example>\nVon: Buchhaltung "
           "Nordwind Logistik GmbH\nArtikel: Akkuschrauber, Hersteller Robert Bosch GmbH\nFollow Acme "
           "Widgets Ltd on LinkedIn"
        << QStringList { "Brightline Logistics Ltd", "Nordwind Logistik GmbH", "Robert Bosch GmbH",
               "Acme Widgets Ltd" }
        << QStringList();
    // A middle dot ends a letterhead field. A short form later is a separate entry. A wide gap
    // ends a name in capitals. A Turkish form in abbreviations is kept whole.
    QTest::newRow("a letterhead's name and its short form, capitals before a column's gap, a Turkish form")
        << "Dachdeckerei Kübler GmbH · Meisterbetrieb seit 1978\n\nKübler GmbH · Gewerbestraße 14\n"
           "NORRLANDS TRÄHUS AB                LÖNESPECIFIKATION\nYEŞİLVADİ TEKSTİL SAN. VE TİC. LTD. ŞTİ.\n"
        << QStringList { "Dachdeckerei Kübler GmbH", "Kübler GmbH", "NORRLANDS TRÄHUS AB",
               "YEŞİLVADİ TEKSTİL SAN. VE TİC. LTD. ŞTİ." }
        << QStringList();
    // Words of view or contrast opening a sentence are dropped, and so is an advert's heading.
    QTest::newRow("a sentence's first word of view or contrast and a page's heading before the name")
        << "Unlike Acme Widgets Ltd we ship daily.\nSelon Atelier Moreau SARL, la livraison arrive.\nVolgens "
           "Bakkerij Jansen B.V. is alles geleverd.\nPodle Stavby Novák s.r.o. je vše hotovo.\nAnzeige "
           "Nordwind Logistik GmbH"
        << QStringList { "Acme Widgets Ltd", "Atelier Moreau SARL", "Bakkerij Jansen B.V.",
               "Stavby Novák s.r.o.", "Nordwind Logistik GmbH" }
        << QStringList();
    // A floor, a blood group, a model letter and a product edition are no forms. "Hoch- und" joins
    // an elided German compound. The town after a firm is a place.
    QTest::newRow(
        "a floor, a blood group, a model's letter and a product's edition; a German elided compound")
        << "Raum 0.12 im UG, Lager UG links.\nDie Praxis ist im Haus B UG.\nRhesus AB negative donors.\nThe "
           "Tesla Model S AS variant.\nDownload the Java SE Development Kit.\nDie Firma Hoch- und Tiefbau "
           "GmbH "
           "baut.\nZalando SE Berlin"
        << QStringList { "Hoch- und Tiefbau GmbH", "Zalando SE" } << QStringList { "Berlin" };
    // A role before a one-word name, and a team word before a name, are dropped. Turkish
    // abbreviations are kept, and the town after the comma is a place.
    QTest::newRow("a role before a name of one word, a team before the name, Turkish abbreviations")
        << "Tilaaja Kauppa Oy ja toimittaja Puu Oy sopivat.\nVă mulțumim! Echipa Transilvania Casa S.R.L.\n"
           "Müşteri: Yılmaz Tekstil San. ve Tic. Ltd. Şti., Bursa\nPartner Reisen GmbH"
        << QStringList { "Kauppa Oy", "Puu Oy", "Transilvania Casa S.R.L.",
               "Yılmaz Tekstil San. ve Tic. Ltd. Şti.", "Partner Reisen GmbH" }
        << QStringList { "Bursa" };
    // A Turkish "Ltd." at a line's end joins with "Şti." on the next line, and the case ending
    // after the apostrophe is cut off.
    QTest::newRow("a Turkish limited company's form broken over a sentence's two lines")
        << "Kira artışı için emlakçımız Liman Gayrimenkul Danışmanlık Ltd.\nŞti.'nin önerisini okudum."
        << QStringList { "Liman Gayrimenkul Danışmanlık Ltd. Şti." } << QStringList();
    // "de" joins a Romance name. A document's kind or a post before "de" is dropped. Zaragoza is
    // expected as "Saragossa".
    QTest::newRow("a Romance name's words before de, not a document's kind nor a post")
        << "Proveedor: Distribuciones de Papel Martínez S.L., Zaragoza\nFábrica de Móveis Silva Lda. "
           "entregou.\n"
           "Factura de Construcciones García S.A.\nDirector de Talleres Gómez S.L.: Juan Gómez\nAdemás de "
           "Transportes Ruiz S.L. llegó."
        << QStringList { "Distribuciones de Papel Martínez S.L.", "Fábrica de Móveis Silva Lda.",
               "Construcciones García S.A.", "Talleres Gómez S.L.", "Transportes Ruiz S.L." }
        << QStringList { "Saragossa" };
    // A town's adjective opens a name before the trade word, but a given name does not, so only
    // the part after it is kept.
    QTest::newRow("a town opens a Romance name before its trade's word, a given name does not")
        << "Fornecedor: Paulista Distribuidora de Alimentos Ltda., Recife\n"
           "Cliente: Maria Distribuidora de Bebidas Lda."
        << QStringList { "Paulista Distribuidora de Alimentos Ltda.", "Bebidas Lda." }
        << QStringList { "Recife" };
    // A town's name or adjective after the trade word stays inside the name within a sentence.
    QTest::newRow("a town's name or adjective after the trade's word, inside a sentence")
        << "Negociamos com a Distribuidora Paulista de Frios Ltda. e a Transportes Recife de Cargas Ltda. em "
           "2024."
        << QStringList { "Distribuidora Paulista de Frios Ltda.", "Transportes Recife de Cargas Ltda." }
        << QStringList();
    // A capitals line repeating the next line's opening words is not a second firm, and the tax
    // number line adds nothing.
    QTest::newRow("a letterhead's line of four words and a preposition before the trade's goods")
        << "ARMAZÉM BOA SAFRA\nArmazém Boa Safra Comércio de Cereais Ltda.\nCNPJ 12.345.678/0001-90\n"
        << QStringList { "Armazém Boa Safra Comércio de Cereais Ltda." } << QStringList();
    // An elided preposition joined to the letterhead's word is kept, and the street line under it
    // is not part of the name.
    QTest::newRow("an elided preposition joined to a letterhead's last word before the form")
        << "Spett.le\nLaterizi Val d'Orcia S.r.l.\nVia Cassia 12\n"
        << QStringList { "Laterizi Val d'Orcia S.r.l." } << QStringList();
    // In a column of organisations, a club and a union are dropped, while a form-less practice is
    // kept.
    QTest::newRow("a club and a union in a column of organisations")
        << "Name,Organisation,Town\nAilsa Grant,Stirling County Rugby Football Club,Stirling\nKirsty Ure,"
           "Scottish Rugby Union,Edinburgh\nCallum Barr,Barr & Hutton Joiners Ltd,Falkirk\nIain Drummond,"
           "Drummond Physio,Stirling\n"
        << QStringList { "Barr & Hutton Joiners Ltd", "Drummond Physio" }
        << QStringList { "Stirling", "Edinburgh", "Falkirk" };
    // A Norwegian sports club in a supplier column is dropped, and the town repeated in every row
    // is one place.
    QTest::newRow("a Norwegian sports club in a column of suppliers")
        << "Leverandør;Org.nr;Postnr;Sted;Kategori\n"
           "Nordlys Rørservice AS;998 114 502;9008;Tromsø;Rør\n"
           "Idrettslaget Skarven;971 204 118;9010;Tromsø;Samarbeid\n"
           "Polarbygg AS;913 778 040;9019;Tromsø;Bygg\n"
           "Kvaløya Idrettslag;982 330 117;9100;Tromsø;Samarbeid\n"
        << QStringList { "Nordlys Rørservice AS", "Polarbygg AS" } << QStringList { "Tromsø" };
    // A Rotary club among funders is dropped, and a sawmill is kept.
    QTest::newRow("a club among the funders")
        << "The wheel is funded by Rotary Club of Ripon and by Ellerby Sawmills."
        << QStringList { "Ellerby Sawmills" } << QStringList();
    // A street, a food bank and the branch line give no bank. The cooperative bank is kept, and
    // both towns are places.
    QTest::newRow("a street, a food bank and a cooperative bank named like banks")
        << "14 Bank Street, Harrogate\nPart of it goes to Fondazione Banco Alimentare.\nBonifico su Banca "
           "Veronese Credito Cooperativo, filiale di Legnago"
        << QStringList { "Banca Veronese Credito Cooperativo" } << QStringList { "Harrogate", "Legnago" };
    // A list label ending in a trade word gives nothing, while the same word ending a sentence's
    // firm is kept.
    QTest::newRow("a list's label before a trade's word")
        << "SKILLS\nClinical Technologies: SystmOne, Alaris pumps\nThe pumps came from Dacre Technologies."
        << QStringList { "Dacre Technologies" } << QStringList();
    // A title-case headline and a sentence's plural noun give no firm. A department is dropped,
    // and "Laboratories" after a name is kept.
    QTest::newRow("a trade's kind in a headline in title case and before a sentence's verb")
        << "How European Airlines Cope With Fuel Costs\n\nBudget Airlines are growing. The Department of "
           "Primary Industries said so. Kestrel Technologies agreed.\nCopyright (C) Twisted Matrix "
           "Laboratories."
        << QStringList { "Kestrel Technologies", "Twisted Matrix Laboratories" } << QStringList();
    // A Spanish world bank, a bottle bank and a time bank are dropped.
    QTest::newRow("things collected in banks, and a world bank in Spanish")
        << "Donations went to Banco Mundial, the Bottle Bank and Time Bank Leeds. Pay to Harbour Savings "
           "Bank."
        << QStringList { "Harbour Savings Bank" } << QStringList();
    // Central and world banks in Chinese, Korean and Japanese are dropped. A commercial bank after
    // a label is kept.
    QTest::newRow("central, world and development banks in other scripts")
        << "新闻：中国人民银行宣布降息。 世界银行报告。 汇款： 招商银行\n한국은행 기준금리 발표. 세계은행 "
           "보고서.\n"
           "振込先： 日本銀行 "
        << QStringList { "招商银行" } << QStringList();
    // "Bank" as a bench, or as part of a compound, on a German invoice gives nothing.
    QTest::newRow("a bench of oak on a German invoice")
        << "1 Bank Eiche massiv 160 cm 449,00 EUR\n2 Gartenbank Lisa 199,00 EUR\nZahlung an Bank Gutmann."
        << QStringList { "Bank Gutmann" } << QStringList();
    // A circle of friends, newspapers, a fund and archives are dropped among sponsors and
    // publishers.
    QTest::newRow("a circle of friends, newspapers, a fund and archives among sponsors and publishers")
        << "Die Bühne wird finanziert von Freundeskreis Musik Gießen und Gießener Allgemeine Zeitung.\nThe "
           "festival is sponsored by Bettys Café Tea Rooms and Harrogate Advertiser, and funded by European "
           "Regional Development Fund.\nVerlag: Stadtarchiv "
           "Heilbronn\nÉditeur : Archives municipales\n"
        << QStringList { "Bettys Café Tea Rooms" } << QStringList();
    // Laboratories of a field, a river bank and a state bank are dropped.
    QTest::newRow("laboratories of a field, a river's south bank and a state's bank")
        << "Samples go to Forensic Laboratories or Dental Laboratories, then to Bell Laboratories. We met on "
           "the South Bank. Kredyt z Bank Gospodarstwa Krajowego, konto w Bank Pekao."
        << QStringList { "Bell Laboratories", "Bank Pekao" } << QStringList();
    // A bank's staff and rate, a food bank, a blood bank and a lottery are dropped.
    QTest::newRow("a bank's staff and rate, food and blood banks and a lottery in more languages")
        << "I spoke to the Bank Manager about the Bank Rate. Pay to Metro Bank.\nDar dla Bank Żywności, "
           "wpłata w Bank Pekao.\nΔωρεά στην Τράπεζα Αίματος. Bank Giro Loterij steunt het museum."
        << QStringList { "Metro Bank", "Bank Pekao" } << QStringList();
    // A bank word run into a sentence or a compound is dropped, and names after a label are kept.
    QTest::newRow("a sentence run into the word for a bank, and kinds of banks")
        << "王敏表示，公司上月刚向银行申请了贷款。 开户银行： 招商银行\n주거래은행 변경 안내. 계좌: 우리은행"
        << QStringList { "招商银行", "우리은행" } << QStringList();
    // Non-firm values in an employer column (retired, private, pupil) are dropped. Towns repeated
    // in the column count once.
    QTest::newRow("no work for a firm in a table's column of employers")
        << "Name;Firma;Ort\nAnna Berg;Müller Bau GmbH;Köln\nBen Kurz;Rentner;Bonn\nCarla "
           "Weiß;Privat;Köln\nDora "
           "Roth;Schülerin;Bonn\nEmil Graf;Kestrel Yachts;Köln\n"
        << QStringList { "Müller Bau GmbH", "Kestrel Yachts" } << QStringList { "Köln", "Bonn" };
    // Role words before "and its affiliates" give nothing, and a real name does.
    QTest::newRow("a contract's parties by their roles with their affiliates")
        << "The Provider and its affiliates keep data safe. Licensee and its affiliates may use it. The Bank "
           "and "
           "its subsidiaries are not liable. Kestrel Yachts and its affiliates sell boats."
        << QStringList { "Kestrel Yachts" } << QStringList();
    // "Recibo" before a payee with "de" is dropped.
    QTest::newRow("a payment's kind opens a payee's name before its \"de\"")
        << "Fecha      Concepto                                   Importe\n"
           "02/01      Recibo Aguas de Levante, S.A. - factura dic.       -38,17\n"
        << QStringList { "Aguas de Levante, S.A." } << QStringList();
    // Departments before a name are dropped, and "AS" after a GNU tool is no form.
    QTest::newRow("a firm's department before its name, the free software project's assembler")
        << "Customer Service Brightline Widgets Ltd, PO Box 12.\nKundendienst Nordwind Handel GmbH hilft.\n"
           "Build it with GNU AS and link it. Contact Head Office Harbourlight Marine Ltd for details.\n"
        << QStringList { "Brightline Widgets Ltd", "Nordwind Handel GmbH", "Harbourlight Marine Ltd" }
        << QStringList();
    // A German school club written "AG" after a subject noun is no firm, but a name with "&" is.
    QTest::newRow("a German school's clubs, a firm that takes a subject's word")
        << "Die Theater AG probt dienstags, die Schach AG mittwochs. Gedruckt von Kunst & Druck AG."
        << QStringList { "Kunst & Druck AG" } << QStringList();
    // A name the text calls a consortium is dropped, while its members and its lead are kept.
    QTest::newRow("a consortium the text says a name is, not a firm that is its member")
        << "The Tessellate Group, Inc. is a consortium of vendors that publishes standards. Brightline "
           "Widgets Ltd is a consortium member. Kestrel Yachts Ltd, the consortium's lead, builds boats."
        << QStringList { "Brightline Widgets Ltd", "Kestrel Yachts Ltd" } << QStringList();
    // A maker column after spaces or a tab is read as firms.
    QTest::newRow("a maker in a table's column after a gap")
        << "Architecture   Maker\nSPARC          Sun Microsystems\nMIPS\tKestrel Semiconductor\n"
        << QStringList { "Sun Microsystems", "Kestrel Semiconductor" } << QStringList();
    // Baltic forms before a name on its own line or after a field's comma are kept. The same form
    // inside a sentence, and "AS IS", give nothing.
    QTest::newRow("a Baltic form before the name on its line or in a field")
        << "OÜ Kuusk Ehitus\nMakstud: pangakaart, AS Tallinna Vesi\nSIA RĪGAS ŪDENS\nMaterjali tarnib AS "
           "Lõuna Puit Võrust.\nAS IS"
        << QStringList { "OÜ Kuusk Ehitus", "AS Tallinna Vesi", "SIA RĪGAS ŪDENS" } << QStringList();
    // Cooperative and savings banks written as one word with a place are kept, and a garden bench
    // is not.
    QTest::newRow("cooperative and savings banks written as one word")
        << "Gesponsert von der Volksbank Mittelhessen und der Kreissparkasse Wasserburg; Spenden an Rabobank "
           "Amersfoort-Eemland. Die Gartenbank Eiche bleibt stehen."
        << QStringList { "Volksbank Mittelhessen", "Kreissparkasse Wasserburg",
               "Rabobank Amersfoort-Eemland" }
        << QStringList();
    // A maker label inside an item line gives the name up to the quantity's gap. "siehe Anhang"
    // gives nothing.
    QTest::newRow("a maker's label among a line's items")
        << "Rechnung\nPos. Bezeichnung          Menge\n1    LED-Panel 62x62, 36 W, Hersteller: Lumaro      "
           "14\n"
           "2    Kabel, Hersteller: siehe Anhang      3\n"
        << QStringList { "Lumaro" } << QStringList();
    // Articles before sponsors are dropped, and a name broken after "dem" is joined. The EU and a
    // state are not firms.
    QTest::newRow("sponsors after an article, by their trade")
        << "Das Fest wird gesponsert von der Kreissparkasse Irgenfeld, dem\nAutohaus Reiter und der Brauerei "
           "Fletzinger. Das Projekt wird finanziert von der Europäischen Union und dem Land Bayern."
        << QStringList { "Kreissparkasse Irgenfeld", "Autohaus Reiter", "Brauerei Fletzinger" }
        << QStringList();
    // A bank written as initials with a hyphen is kept.
    QTest::newRow("a bank by its initials")
        << "Die Bezahlung erfolgt über die KD-Bank." << QStringList { "KD-Bank" } << QStringList();
    // Rural and town savings banks keep their joining words, and a bare kind gives nothing.
    QTest::newRow("rural and town savings banks")
        << "La cuenta está en Caja Rural del Norte.\nSparbanken i Kalmarsund har sagt nej. Die Caja Rural "
           "ist "
           "keine."
        << QStringList { "Caja Rural del Norte", "Sparbanken i Kalmarsund" } << QStringList();
    // A cooperative bank with its region is kept. The branch after the dash, a tax credit and a
    // card give nothing.
    QTest::newRow("France's cooperative banks by their region")
        << "Banque : Crédit Mutuel Vendée – Agence de Luçon. Crédit d'impôt : néant, carte de crédit."
        << QStringList { "Crédit Mutuel Vendée" } << QStringList();
    // SQL keywords before "AS", in either case, give no firm. The capitals firm on its own line
    // and after a colon is kept once.
    QTest::newRow("keywords in capitals before a code of two capitals, written in lower case too")
        << "A materialized view is similar to CREATE TABLE AS, except that it remembers the query.\n"
           "    REFERENCING NEW TABLE AS newtab OLD TABLE AS oldtab\n    GENERATED ALWAYS AS ( expr ) "
           "STORED\n"
           "To create the table first, new and old rows referencing it are always generated.\nNORDFJORD "
           "TRANSPORT AS\n"
           "Transport to the table: NORDFJORD TRANSPORT AS."
        << QStringList { "NORDFJORD TRANSPORT AS" } << QStringList();
    // A person named with a mailbox is no sponsor or maker, while firms with mailboxes are kept.
    QTest::newRow("a person named with a mailbox is no sponsor or maker")
        << "The initial developer of this code was:\nDominique Louis <dominique@example.org>\n\nPortions "
           "created by Dominique Louis are\nCopyright (C) 2000 - 2004 Dominique Louis.\nThe port was "
           "funded by Brightline Systems and Kestrel Yachts.\nKestrel Yachts (sales@kestrel.example) and "
           "Brightline Systems <brightline@brightline.example> answer.\nManufactured by Jan Novak "
           "(jan@example.org)."
        << QStringList { "Brightline Systems", "Kestrel Yachts" } << QStringList();
    // A Romance name before "de" inside a sentence keeps its form. The towns after "de" and "en"
    // are places, Elche expected as "Elx".
    QTest::newRow("a Romance name before de inside a sentence")
        << "Os vidros subminístraos Cristalería do Miño, S.A., de Ourense.\nPagamento á conta do Banco de "
           "Galicia, S.A.\nLos muebles los fabrica Talleres de Levante S.L. en Elche."
        << QStringList { "Cristalería do Miño, S.A.", "Banco de Galicia, S.A.", "Talleres de Levante S.L." }
        << QStringList { "Ourense", "Elx" };
    // "de" and an article inside a name that fills its line are kept, and the label above is
    // dropped.
    QTest::newRow("'de' and an article apart inside a Romance name that fills its line")
        << "Fournisseur :\nMoulins de la Vallée SA\nRoute des Moulins 5\n\nProveedor:\nMármoles de la Sierra "
           "S.L.\nCalle Mayor 3\n"
        << QStringList { "Moulins de la Vallée SA", "Mármoles de la Sierra S.L." } << QStringList();
    // A kind of bank after an indefinite article gives nothing.
    QTest::newRow("a kind of bank after an indefinite article")
        << "Wir zahlten an eine Private Bank, nicht an Bank Gutmann.\nC'est une Banque Privée."
        << QStringList { "Bank Gutmann" } << QStringList();
    // A possessive "'s" after a form is cut off. A greeting in capitals is dropped, and the
    // receipt lines add nothing.
    QTest::newRow("a firm's possessive before and, a greeting in capitals before a name")
        << "Google Inc.'s Android and Apple Inc. phones.\nWELCOME TO NORDWIND LTD\nYOUR RECEIPT\nTOTAL 4.20"
        << QStringList { "Google Inc.", "Apple Inc.", "NORDWIND LTD" } << QStringList();
    // Two columns of a form give two separate firms.
    QTest::newRow("firms in a form's two columns")
        << "Rechnungsadresse:                  Lieferadresse:\nMüller Bau GmbH                    Schmidt "
           "Handel "
           "GmbH\nHauptstr. 1                        Nebenweg 2\n"
        << QStringList { "Müller Bau GmbH", "Schmidt Handel GmbH" } << QStringList();
    // Sports clubs and authorities with a form are dropped, and a card issuer with "Club" is kept.
    QTest::newRow("sports clubs and authorities registered as companies")
        << "Stirling County Rugby Football Club Limited thanks its sponsor Barr & Hutton Joiners Ltd.\nThe "
           "Harbour Authority Ltd. and Kelso Golf Club Ltd agreed; Diners Club International Ltd. pays."
        << QStringList { "Barr & Hutton Joiners Ltd.", "Diners Club International Ltd." } << QStringList();
    // A payment's purpose word before the payee is dropped, in a CSV or in a spaced statement.
    QTest::newRow("what a payment is for before its payee on a statement")
        << "Datum,Empfänger,Verwendungszweck,Betrag\n01.03.2026,Stadtwerke Bielefeld GmbH,Abschlag,-85.00\n"
           "06.03.2026,Gehalt Nordwind Logistik GmbH,Lohn,2450.00\n07.03.2026,Loyer Foncia Ouest "
           "SA,Mars,-700.00\n25.03.2026  Abonament Retelecom Digital SA                 -49,00\n"
        << QStringList { "Stadtwerke Bielefeld GmbH", "Nordwind Logistik GmbH", "Foncia Ouest SA",
               "Retelecom Digital SA" }
        << QStringList();
    // A name with lower-case words that fills its brackets is kept, and a "Parent company" prefix
    // is dropped.
    QTest::newRow("a name with lower-case words that fills its brackets")
        << "Hosté: Tomáš Král (Stavební firma Král s.r.o.), Eva Malá (Pekárna Malá s.r.o.)\nThe buyer "
           "(Parent "
           "company Brightline Holdings Ltd) paid."
        << QStringList { "Stavební firma Král s.r.o.", "Pekárna Malá s.r.o.", "Brightline Holdings Ltd" }
        << QStringList();
    // A person holding portions is dropped, while a form-less holder is kept.
    QTest::newRow("the author of a licence header's portions who holds them without a form")
        << "Portions created by Luk Vermeulen are\nCopyright (C) 1998 Luk Vermeulen.\nPortions created by "
           "Harbour Marine Systems are Copyright (C) 2001 Harbour Marine Systems.\nSponsored by Kestrel "
           "Yachts "
           "and Brightline Charts."
        << QStringList { "Harbour Marine Systems", "Kestrel Yachts", "Brightline Charts" } << QStringList();
    // A trade field and a role before the name are dropped.
    QTest::newRow("a trade's field and a role before a name")
        << "Your Energy Supplier British Gas Trading Ltd.\nInsurance Partner Harbour Mutual Ltd\nPartner "
           "Reisen "
           "GmbH"
        << QStringList { "British Gas Trading Ltd.", "Harbour Mutual Ltd", "Partner Reisen GmbH" }
        << QStringList();
    // Table cells with lower-case words are kept whole, and the same name in a sentence after
    // "firmy" is not repeated.
    QTest::newRow("names with lower-case words that fill a table's cells, cut in a sentence")
        << "Uchazeč                                  Cena bez DPH    Lhůta\nStavební firma Král s.r.o.    "
           "           612 400 Kč      8 týdnů\nKlempířství a pokrývačství Horák s.r.o.  587 900 Kč      11 "
           "týdnů\n\nVýbor doporučil nabídku firmy Stavební firma Král s.r.o. kvůli lhůtě.\n"
        << QStringList { "Stavební firma Král s.r.o.", "Klempířství a pokrývačství Horák s.r.o." }
        << QStringList();
    // Names listed before the last one, which has the form, are dropped.
    QTest::newRow("a list's last names before a form")
        << "Tech firms Google, Microsoft and Apple Inc. agreed.\nWir arbeiten mit Bosch, Siemens und Miele & "
           "Cie. KG.\nNippon Telegraph and Telephone Corporation joined."
        << QStringList { "Apple Inc.", "Miele & Cie. KG", "Nippon Telegraph and Telephone Corporation" }
        << QStringList();
    // A Swedish kind word before AB and a name after it are kept together, a town after "i" is cut
    // off, and a one-line firm is kept.
    QTest::newRow("a swedish firm's kind before its form and its own name")
        << "Styrelsen träffade Bostads AB Aroshem och Fastighets AB Förvaltaren i maj. Siemens AB i Kista "
           "levererar.\nNordvents AB\nLevererar."
        << QStringList { "Bostads AB Aroshem", "Fastighets AB Förvaltaren", "Siemens AB", "Nordvents AB" }
        << QStringList();
    // Banks after a joining word or beside the lower-case word are kept, and a central bank is
    // not.
    QTest::newRow("banks after a joining word and beside the word in lower case, not central banks")
        << "Notre banque, la Banque Rhodanienne, a payé. Pago en el Banco del Moncayo; conto presso la Banca "
           "di "
           "Credito Orobico. Normas del Banco de España."
        << QStringList { "Banque Rhodanienne", "Banco del Moncayo", "Banca di Credito Orobico" }
        << QStringList();
    // Forms after a comma and with a Hungarian case ending are kept, and Albanian forms too. A
    // maker label gives a name whose bracketed town is no place.
    QTest::newRow("legal forms after a comma or with a case ending, Albanian forms")
        << "Materiais de Construção Ribeiro & Filhos, Lda. entrega.\nMliekareň Dolné Považie, s.r.o. dodá.\n"
           "Fizetés az Alföld Takarék Zrt.-nél vezetett számláról.\nPunoj te Ndërtimi Teuta sh.a. dhe "
           "Adriatik Logistics "
           "sh.p.k.\nPanel, Hersteller: Kortmann Schließtechnik (Bielefeld)."
        << QStringList { "Materiais de Construção Ribeiro & Filhos, Lda.", "Mliekareň Dolné Považie, s.r.o.",
               "Alföld Takarék Zrt.", "Ndërtimi Teuta sh.a.", "Adriatik Logistics sh.p.k.",
               "Kortmann Schließtechnik" }
        << QStringList();
    // A trade word for publishing ends the name "M&T Books". The town in brackets is a place, and
    // kinds of books give nothing.
    QTest::newRow("publishers by their trade, not kinds of books")
        << "See the book by Mitchell from M&T Books (New York). Our Children's Books and the books we like."
        << QStringList { "M&T Books" } << QStringList { "New York" };
    // A column of suppliers under a title row is kept, but a name with lower-case words that is
    // cut short is dropped. Only the first two towns are expected.
    QTest::newRow("a column of suppliers under the table's title, names cut short left out")
        << "\"Zoznam dodávateľov – platný od 1. 2. 2026\";;;\nPor.;Dodávateľ;IČO;Sídlo\n"
           "1;Mliekareň Dolné Považie, s.r.o.;47118203;Hlohovec\n2;Pekáreň u Bieleho mosta;35920144;Trnava\n"
           "5;Mäsovýroba Slezák;43988610;Leopoldov\n"
        << QStringList { "Mliekareň Dolné Považie, s.r.o.", "Mäsovýroba Slezák" }
        << QStringList { "Hlohovec", "Trnava" };
    // Importer and distributor labels give firms. A supplier label's value is not expected.
    // Ireland is expected as "Irland".
    QTest::newRow("parties a label names with what they supplied, importers and distributors")
        << "Fournisseur des fenêtres : Tryba Atlantique, Les Herbiers\nImporter for the EU: Vogelsang "
           "Haushaltsgeräte, Dortmund\nDistributed in Ireland by Harvey Norman Ireland.\nImporter for the "
           "EU: "
           "see the box"
        << QStringList { "Vogelsang Haushaltsgeräte", "Harvey Norman Ireland" }
        << QStringList { "Dortmund", "Irland", "Les Herbiers" };
    // Icelandic ehf., Latvian forms before a quoted name, and a declined Polish cooperative bank.
    // The bank is expected last.
    QTest::newRow("Icelandic forms, Poland's cooperative banks declined, Latvia's forms before a quoted name")
        << "Hann er verkstjóri hjá Slippnum Akureyri ehf. og kemur heim.\nPłatność na konto w Banku "
           "Spółdzielczym w Limanowej.\nAtbildība apdrošināta AAS \"Kurzemes Apdrošināšana\"; konts AS "
           "\"Dzintara "
           "Banka\", LV72."
        << QStringList { "Slippnum Akureyri ehf.", "AAS \"Kurzemes Apdrošināšana\"", "AS \"Dzintara Banka\"",
               "Banku Spółdzielczym w Limanowej" }
        << QStringList();
    QTest::newRow("copyright holders by the trade that ends their name, not people nor foundations")
        << "Copyright 1997-2000 Ajuba Solutions\nCopyright: 2006-2007 Async Open Source\n"
           "Copyright (C) 2001 Red Hat Software.\nCopyright 1999 Free Software\nFoundation, Inc.\n"
           "Copyright 2003 John Software\nCopyright 2004 Cygnus Solutions, Inc.\nThe Software is provided as "
           "is."
        << QStringList { "Cygnus Solutions, Inc.", "Ajuba Solutions", "Async Open Source",
               "Red Hat Software" }
        << QStringList();
    // Particles and initials inside a holder's name are kept, and so is the continuation line.
    QTest::newRow("a copyright holder's name with particles inside it")
        << "Copyright: 1987-1999, Acme Labs\n           2002 E. J. DuMont de Ravignac and Company, Inc\n"
           "Copyright 2001 Compagnie Generale de Sondage SA\n"
        << QStringList { "E. J. DuMont de Ravignac and Company, Inc", "Compagnie Generale de Sondage SA",
               "Acme Labs" }
        << QStringList();
    // Italian "SIA" in licence capitals is no Latvian firm, and a holder without a form is
    // dropped.
    QTest::newRow("italian's 'sia esso' in a licence's capitals is no latvian firm")
        << "Copyright: 2015 Rīgas Dizains\nNEI TUOI CONFRONTI PER ALCUN TIPO DI DANNO, SIA ESSO SPECIALE,\n"
           "INCIDENTALE O ALTRO, SIA ESSA ESPRESSA OD IMPLICITA, DI FONTE LEGALE\nPartner: SIA Baltijas "
           "Dizains\n"
        << QStringList { "SIA Baltijas Dizains" } << QStringList();
    // One Turkish firm in capitals and in mixed case gives one entry, in its first spelling, and
    // the town is a place.
    QTest::newRow("a turkish name in capitals and in mixed case is one")
        << "KARADENİZ ÇAY İHRACAT A.Ş.\nSahil Cad. No: 12, Rize\n\nSayın Yetkili,\nsiparişiniz hazırdır.\n\n"
           "Saygılarımızla\nKaradeniz Çay İhracat A.Ş.\n"
        << QStringList { "KARADENİZ ÇAY İHRACAT A.Ş." } << QStringList { "Rize" };
    // A name with lower-case words that fills a field between semicolons is kept, and a shorter
    // form-less name is not.
    QTest::newRow("a name with lower-case words that fills a list's field between semicolons")
        << "Por.;Dodávateľ;IČO\n9;Čistiace prostriedky Kubala, s.r.o.;46701223\n10;Pekáreň u mosta;35920144\n"
        << QStringList { "Čistiace prostriedky Kubala, s.r.o." } << QStringList();
    // An empty item between commas does not break a sponsor list.
    QTest::newRow("an empty item in a list of sponsors")
        << "The meeting was sponsored by Acme Widgets, , Beta Tools and Gamma Labs."
        << QStringList { "Acme Widgets", "Beta Tools", "Gamma Labs" } << QStringList();
    // A trade word inside a longer name, followed by an apposition, ends no name.
    QTest::newRow("a trade's word inside a longer name ends none")
        << "The conveyor lines are supplied by Hollenbeck Bakery Systems, a Minneapolis manufacturer, and "
           "the bread by Ellerby Bakery.\n"
        << QStringList { "Ellerby Bakery" } << QStringList();
}

// Splits findTags' output into companies and places and checks both against the current row.
void tst_DizezTags::tagRules()
{
    // Fetches this row's columns by the names given to addColumn.
    QFETCH(QString, text);
    QFETCH(QStringList, companies);
    QFETCH(QStringList, places);
    QStringList foundCompanies, foundPlaces;
    // An empty known list leaves only rule-found tags.
    for (const FoundTag& tag : findTags(text, {}))
        (tag.type == "company" ? foundCompanies : foundPlaces).append(tag.name);
    // Companies are compared in order, so the row's order must match findTags' order.
    QCOMPARE(foundCompanies, companies);
    // Places are sorted on both sides, so their order does not matter.
    foundPlaces.sort();
    places.sort();
    QCOMPARE(foundPlaces, places);
}

// Creates the non-GUI application and runs every private slot. The moc include is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_DizezTags)
#include "tst_dizeztags.moc"
