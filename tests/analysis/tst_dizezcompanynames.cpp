// Companies a document names by its type, and Latin-script names cut, joined or broken over lines.

#include "analysis.h"
#include "dizezfixtures.h"

#include <QtTest>

using namespace vaj::dizez;

// Qt Test runs each private slot of this class as a test function and pairs a slot named X_data
// with the slot X. The rows the data slot adds are handed to X one at a time, each under its row's
// name. Q_OBJECT lets moc list the slots, and the moc file included at the bottom of this file
// compiles that code.
class tst_DizezCompanyNames : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Keyed by document type rather than by language. Its column names and types must match the
    // QFETCH calls in partiesByType, because QFETCH looks each column up by name and type.
    void partiesByType_data();
    // Looks only at the companies among the tags found for a row's text and type. The expected
    // lists therefore say nothing of the persons, places or other tag kinds the same text may
    // hold.
    void partiesByType();
    // Latin-script names whose start a role's, a kind's, a place's or a nationality's word hides, and
    // institutions that are no firms.
    void latinNameStarts_data();
    // The eight language-keyed tests share this one-line body. The helper takes no arguments, and
    // Qt Test runs the slot once per row of the matching _data slot, so that row is current while
    // the helper runs. All eight data slots declare the same three columns, text, language and
    // companies, with the same types.
    void latinNameStarts() { testing::companiesByLanguage(); }
    // Latin-script names cut at a particle, a preposition or an article inside them.
    void particleNameCuts_data();
    void particleNameCuts() { testing::companiesByLanguage(); }
    // Legal forms in their registers' spellings, and what stands after a form.
    void legalFormSpellings_data();
    void legalFormSpellings() { testing::companiesByLanguage(); }
    // Names by a trade's word that a rule cut short or ran on past their end.
    void tradeNamesWhole_data();
    void tradeNamesWhole() { testing::companiesByLanguage(); }
    // Latin-script names whose first words stand on the line above or behind a sentence's or a payment's
    // word.
    void latinStartsAndBreaks_data();
    void latinStartsAndBreaks() { testing::companiesByLanguage(); }
    // Names broken over two lines whose first words end a paragraph's line above.
    void brokenNames_data();
    void brokenNames() { testing::companiesByLanguage(); }
    // Names in Latin and Cyrillic letters that a word inside them must not cut short.
    void namesCutInLatinAndCyrillic_data();
    void namesCutInLatinAndCyrillic() { testing::companiesByLanguage(); }
    // Names of an owner's and a trade's part joined by a dash, and names closed by an Italian kind's form.
    void namesJoinedByADash_data();
    void namesJoinedByADash() { testing::companiesByLanguage(); }
};

// Companies a document names as its seller, its employer or, on a receipt, in its letterhead: only
// on the papers where such a party is a company.
void tst_DizezCompanyNames::partiesByType_data()
{
    // This column order fixes the order of values in every newRow chain below: the text, then the
    // document type, then the expected company names.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("companies");
    // One seller line serves two rows, so only the document type differs. On an invoice the name
    // runs up to the comma before the street; on a contract nothing is expected.
    const QString sale = "Verkäufer: Papier Meyer, Hauptstraße 4\nArtikel 10 Kartons";
    // Neither the street after the comma nor the item line below belongs to the expected name.
    QTest::newRow("the seller on an invoice") << sale << "invoice" << QStringList { "Papier Meyer" };
    QTest::newRow("the seller of a private sale") << sale << "contract" << QStringList();
    // After the employer's label the name runs to the end of its line. The next line, a start year
    // and a job title, adds nothing.
    QTest::newRow("the employer on a cv") << "Arbeitgeber: Nordwind Logistik\nSeit 2019 Disponent"
                                          << "cv" << QStringList { "Nordwind Logistik" };
    // A courtesy title after the seller's label marks a person, so the expected list is empty even
    // on an invoice.
    QTest::newRow("a person named as seller") << "Verkäufer: Herr Max Muster\n"
                                              << "invoice" << QStringList();
    // Three employer lines, none of them expected: work on one's own account in German and in
    // English, and a single compound naming a hospital.
    QTest::newRow("work on one's own account or at a hospital")
        << "Arbeitgeber: Selbständig\nEmployer: Freelance\nArbeitgeber: Klinikum Nord\n"
        << "cv" << QStringList();
    // Only the English employer on the third line is expected. A numbered school and a town with
    // its office after the comma come first, so this row checks both that the earlier lines are
    // skipped and that the later one is still found.
    QTest::newRow("a school or a town as employer")
        << "Pracodawca: Zespół Szkół Technicznych nr 2\nArbeitgeber: Stadt Bielefeld, Bürgeramt\n"
           "Employer: Brightline Logistics\n"
        << "cv" << QStringList { "Brightline Logistics" };
    // On a receipt the first line is the shop, here in capitals. The street and the total below it
    // add nothing.
    QTest::newRow("a receipt's letterhead") << "SUPERMERCADO EL SOL\nC/ Mayor 12\nTOTAL 1,45"
                                            << "receipt" << QStringList { "SUPERMERCADO EL SOL" };
    // Only the words inside the guillemets are expected. The capitalised kind of shop before them
    // and the total line stay out.
    QTest::newRow("a shop's name in quotes") << "ΚΑΦΕΖΑΧΑΡΟΠΛΑΣΤΕΙΟ «Η ΑΓΛΑΪΑ»\nΣΥΝΟΛΟ 14,80 €"
                                             << "receipt" << QStringList { "Η ΑΓΛΑΪΑ" };
    // The layout matches a letterhead, but the first line names the kind of paper, so nothing is
    // expected.
    QTest::newRow("a receipt that starts with its kind") << "KASSENBON\nBrot 2,10\nSUMME 2,10"
                                                         << "receipt" << QStringList();
    // A label with a colon makes the first line a field rather than a letterhead, so the expected
    // list is empty.
    QTest::newRow("a field's line atop a receipt") << "Cajero: Pedro\nPan 1,20\nTOTAL 1,20"
                                                   << "receipt" << QStringList();
    // The first line is word for word the one in the receipt row above. With the type letter it
    // yields nothing, so reading the first line as a shop holds only for receipts.
    QTest::newRow("a letter's first line") << "SUPERMERCADO EL SOL\nEstimado cliente,"
                                           << "letter" << QStringList();
    // Rows 80 and 82 share these four lines of work. Each line holds dates, a dash, then
    // comma-parted role, employer and, on three of the lines, a town. On a cv the first line's
    // workshop and the third line's agency are expected, the agency without its lower-case kind
    // word. The technical university and the fourth line, which has no town field, give nothing.
    const QString work = "2011–2015: Snickare, Snickeri Ekdahl, Malmö\n"
                         "2005–2008: Högskoleingenjör, Chalmers tekniska högskola, Göteborg\n"
                         "2015–2017 — Graphiste junior, agence Pixel Rouge, Grenoble\n"
                         "2014 — Stage, Bureau Lenoir\n";
    // The expected names keep the text's order: first the first line's employer, then the third
    // line's.
    QTest::newRow("employers on a cv's lines of work")
        << work << "cv" << QStringList { "Snickeri Ekdahl", "Pixel Rouge" };
    // The same lines in a letter give nothing, so lines of work are read for employers only when
    // the type is cv.
    QTest::newRow("lines of work outside a cv") << work << "letter" << QStringList();
    // The text has three sections: a Dutch work heading, a schooling heading, and, after a blank
    // line, an English work heading. The schooling line's institution is not expected, but the
    // lines under both work headings are. The English heading must therefore bring back lines of
    // work after the schooling section.
    QTest::newRow("schools under a cv's heading of schooling")
        << "Werkervaring\n2012 – 2015  Administratief medewerker, Bakkerij Hoogeveen, Zwolle\n\nOpleiding\n"
           "2008 – 2012  Bachelor Finance & Control, Windesheim, Zwolle\n\nWORK EXPERIENCE\n2016 – 2018: "
           "Clerk, Brightline Logistics, Leeds\n"
        << "cv" << QStringList { "Bakkerij Hoogeveen", "Brightline Logistics" };
    // Devanagari has no letter case, so the receipt's whole first line, all three of its words, is
    // the expected shop. The address line and the total add nothing.
    QTest::newRow("names in a script without capitals")
        << "शर्मा जनरल स्टोर\nशॉप नं. 14, मालवीय नगर, जयपुर\nकुल 60.00"
        << "receipt" << QStringList { "शर्मा जनरल स्टोर" };
    // The employer is the comma field after the date range and the role. Its closing words for a
    // private limited company stay in the name, while the town after the last comma stays out.
    QTest::newRow("a cv's line of work in Devanagari")
        << "अप्रैल 2021 – वर्तमान    एचआर एक्ज़ीक्यूटिव, सह्याद्रि ऑटो कंपोनेंट्स प्राइवेट लिमिटेड, पुणे\n"
        << "cv" << QStringList { "सह्याद्रि ऑटो कंपोनेंट्स प्राइवेट लिमिटेड" };
    // Five employer lines, each a single compound or a compound with a place. Only the last, a
    // trade's compound followed by a surname, is expected. The university hospital, the primary
    // school, the cathedral school and the regional court give nothing.
    QTest::newRow("schools, hospitals and courts named by a compound")
        << "Arbeitgeber: Universitätsklinikum Essen\nWerkgever: Basisschool De Regenboog\nArbetsgivare: "
           "Katedralskolan\nArbeitgeber: Landgericht Bonn\nArbeitgeber: Holzbau Schreiner\n"
        << "cv" << QStringList { "Holzbau Schreiner" };
    // A space parts the shop from its branch on the first line, and only the part before the space
    // is expected. The postcode line and the total add nothing.
    QTest::newRow("a receipt's shop before its branch")
        << "ほっかいどう書店 札幌駅前店\n〒060-0806 札幌市北区北6条西4丁目\n合計 1,320円"
        << "receipt" << QStringList { "ほっかいどう書店" };
    // With no branch on its line, the first line is expected whole. It is the same string as the
    // name in the row above.
    QTest::newRow("a receipt's shop named like a branch") << "ほっかいどう書店\n合計 1,320円"
                                                          << "receipt" << QStringList { "ほっかいどう書店" };
    // The short name opens the receipt and the full name with its legal form comes later. The
    // expected list holds only the later form, once. Because QCOMPARE compares whole lists,
    // reporting the earlier mention beside it would fail the row.
    QTest::newRow("a receipt's shop named again with its legal form before it")
        << "ほっかいどう書店 札幌駅前店\n合計 1,320円\n株式会社ほっかいどう書店\n登録番号 T4430001047712"
        << "receipt" << QStringList { "株式会社ほっかいどう書店" };
    // Seven cv lines, and only the care-home group on the last one is expected. The infirmary, the
    // European commission, the football club, the municipal welfare centre, the diocesan charity
    // and the research institute are all left out, whatever their language.
    QTest::newRow("public bodies, a charity, an institute and a club on a cv's lines of work")
        << "2018–2021: Staff Nurse, Leeds General Infirmary, Leeds\n2015–2016: Prácticas, Comisión Europea, "
           "Bruselas\n2014–2015: Monitora, Valencia Club de Fútbol, Valencia\n2020 – obecnie: Księgowa, "
           "Miejski Ośrodek Pomocy Społecznej, Wieliczka\n2014–2016: Referentin, Caritasverband der "
           "Erzdiözese München, München\n2018–2022: Mitarbeiterin, Fraunhofer-Institut für Bauphysik, "
           "Stuttgart\n2016–2018: Staff Nurse, Brampton Care Homes, York\n"
        << "cv" << QStringList { "Brampton Care Homes" };
    // A town library heads a receipt for a yearly fee, and nothing is expected even with a fee
    // line and a sum below it.
    QTest::newRow("a library atop its receipt") << "Stadtbibliothek Heilbronn\nJahresgebühr 20,00 EUR\n"
                                                   "Summe 20,00 EUR"
                                                << "receipt" << QStringList();
    // A parish in capitals atop a receipt for money received gives nothing.
    QTest::newRow("a parish atop its receipt") << "PARROCCHIA SAN GIOVANNI BATTISTA\nRicevuti euro 150,00"
                                               << "receipt" << QStringList();
    // Only the bakery on the first line is expected. The person named after the seller's label on
    // the second line is not a company.
    QTest::newRow("a person selling on a receipt")
        << "Bäckerei Lohmann\nVerkäufer: Thomas Keller\nSUMME 2,10\n"
        << "receipt" << QStringList { "Bäckerei Lohmann" };
    // A title after each seller's label, in six languages, marks a person. The word Pan opens both
    // a Polish title before a person and a publisher's name after a publisher's label. Only that
    // publisher and the bank after the supplier's label are expected. The split string literals
    // join with no break, so the Polish seller stays on one line.
    QTest::newRow("persons by their titles as sellers")
        << "Seller: Mr. John Smith, 4 High Street\nVendeur : M. Pierre Martin\nVerkäufer: Dr. Anna Schulz\n"
           "Venditore: Sig. Mario Rossi\nVerkoper: Dhr. Jan de Vries\nSupplier: ING Bank\nSprzedawca: Pan "
           "Jan "
           "Kowalski\nPublisher: Pan Macmillan\n"
        << "invoice" << QStringList { "ING Bank", "Pan Macmillan" };
    // A card terminal's customer copy with a sale line and a total gives nothing.
    QTest::newRow("a card's slip for the customer") << "CUSTOMER COPY\nSALE\nTOTAL 12.00"
                                                    << "receipt" << QStringList();
    // None of these seven lines yields a company. They cover voluntary and military service, an
    // exchange programme and a welfare association. The remaining three employer values stand for
    // oneself, a withheld name and a break.
    QTest::newRow("service, a programme, a welfare body, one's own account, a kept name and a break on a cv")
        << "2010–2012: Volunteer, Peace Corps, Accra\n2008–2009: Grundwehrdienst, Bundeswehr, Köln\n2016: "
           "Intern, Erasmus Programme, Madrid\n2012: Zivildienst, Arbeiterwohlfahrt, Köln\nEmployer: "
           "Self\nEmployer: Confidential\n2013: Sabbatical, Travel, Madrid\n"
        << "cv" << QStringList();
    // A greeting on the first line doesn't stop the search, and the bakery on the second line is
    // expected as the letterhead.
    QTest::newRow("a till's greeting above the shop's name")
        << "Herzlich willkommen\nBäckerei Lohmann\nSUMME 2,10\n"
        << "receipt" << QStringList { "Bäckerei Lohmann" };
    // The same case in Chinese, where no capitals mark the greeting. As in the Japanese rows, the
    // branch after the space on the shop's line stays out.
    QTest::newRow("a till's greeting without capitals above the shop's name")
        << "欢迎光临\n好又多超市 人民路店\n合计 56.80\n"
        << "receipt" << QStringList { "好又多超市" };
    // A bakery heads the receipt with no greeting above it. The whole first line must stay the
    // expected name and must not be dropped as a greeting.
    QTest::newRow("a shop's name holding a greeting's letters")
        << "Boulangerie Mercier\nTOTAL 4,20 €\n"
        << "receipt" << QStringList { "Boulangerie Mercier" };
    // The seller's and the buyer's labels share one line in two columns, with an initial and a
    // surname under each. Nothing is expected, so a person under the seller's column isn't read as
    // a company.
    QTest::newRow("the seller's label beside the buyer's in a form's columns")
        << "Sprzedawca:                             Nabywca:\nA. Wróbel                               M. "
           "Wróbel\n"
        << "invoice" << QStringList();
    // Six maker and supplier fields. Five hold words for see the packaging, generic, various,
    // unknown and a region, and only the sixth, a brand, is expected.
    QTest::newRow("makers and suppliers unknown, of many or to be looked up")
        << "Hersteller: Siehe Verpackung\nManufacturer: Generic\nLieferant: Diverse\nHersteller: "
           "Unbekannt\nManufacturer: EU\nHersteller: Stabilo\n"
        << "invoice" << QStringList { "Stabilo" };
    // Unlike the greeting row above, a hospitality receipt's form title above the inn leaves the
    // expected list empty.
    QTest::newRow("a receipt's form named above the shop") << "BEWIRTUNGSBELEG\nGasthaus Adler\nSumme 45,00\n"
                                                           << "receipt" << QStringList();
    // Ten lines of work, and only the bicycle shop on the last line is expected. The others are
    // public bodies, several written as a place's word and a lower-case noun, plus a tax agency, a
    // water authority, a red cross and a county hospital. Split literals join with no line break
    // between them.
    QTest::newRow("public bodies named with a noun in lower case, agencies and a red cross on a cv")
        << "2016 – 2019: Účetní, Krajský úřad Středočeského kraje, Praha\n2020 – d.d.: Rådgiver, Vestland "
           "fylkeskommune, Bergen\n2019 – nyt: Suunnittelija, Tampereen kaupunki, Tampere\n2014 – 2016: "
           "Harjoittelija, Verohallinto, Helsinki\n2014 – 2016: Medewerker, Rijkswaterstaat, Utrecht\n2010 – "
           "2012: Önkéntes, Magyar Vöröskereszt, Budapest\n2016 – 2019: Economist, Spitalul Clinic Județean, "
           "Cluj-Napoca\n2019 – halen: Memur, İzmir İl Milli Eğitim Müdürlüğü, İzmir\n2012 – 2014: "
           "Assistent, "
           "Stockholms stad, Stockholm\n2012 – 2014: Verkoper, Fietsenwinkel De Spaak, Utrecht\n"
        << "cv" << QStringList { "Fietsenwinkel De Spaak" };
    // The employer's label doesn't make the lower-case public body a company, and the firm on the
    // second line is still found after it.
    QTest::newRow("an employer's label before a public body in lower case")
        << "Arbeidsgiver: Vestland fylkeskommune\nArbeitgeber: Holzbau Schreiner\n"
        << "cv" << QStringList { "Holzbau Schreiner" };
    // This row and the four after it each put something other than the shop on the receipt's first
    // line: the slip's kind, its copy in one compound, the cashier, the branch or the kind of
    // sale. All five sit over the same item and sum lines, and each expects nothing.
    QTest::newRow("a receipt's first line naming its kind of slip") << "Sales Slip\nBrot 2,10\nSUMME 2,10\n"
                                                                    << "receipt" << QStringList();
    QTest::newRow("a receipt's first line naming its copy in a compound")
        << "Rechnungskopie\nBrot 2,10\nSUMME 2,10\n"
        << "receipt" << QStringList();
    QTest::newRow("a receipt's first line naming the cashier") << "Kassierer Anna\nBrot 2,10\nSUMME 2,10\n"
                                                               << "receipt" << QStringList();
    QTest::newRow("a receipt's first line naming the branch")
        << "Filiale Hauptbahnhof\nBrot 2,10\nSUMME 2,10\n"
        << "receipt" << QStringList();
    QTest::newRow("a receipt's first line naming the kind of sale") << "Take Away\nBrot 2,10\nSUMME 2,10\n"
                                                                    << "receipt" << QStringList();
    // The first line of this private receipt is a person's given and family name, and the second
    // is a receipt for babysitting, so nothing is expected.
    QTest::newRow("a person's name atop a private receipt")
        << "Anna Berg\nQuittung über 150 Euro für Babysitting\n"
        << "receipt" << QStringList();
    // A family employing an au pair and an aid service stay out. The bakery and a dental practice
    // whose name opens with the English word for family are expected, in the text's order.
    QTest::newRow("a family, an aid service and a firm named for families on a cv's lines of work")
        << "2010–2012: Au-pair, Familie Schneider, Lyon\n2008: Zivildienst, Malteser Hilfsdienst, "
           "Köln\n2013: "
           "Verkäufer, Bäckerei Lohmann, Köln\n2011: Empfang, Family Dental Care, Köln\n"
        << "cv" << QStringList { "Bäckerei Lohmann", "Family Dental Care" };
    // Here the expected order is not the text's order: the maker on the fifth line comes before
    // the bakery on the first, and QCOMPARE checks order. The clerks' given names after the seller
    // labels, and the till number after the wide gap, give nothing.
    QTest::newRow("the clerk named by a given name on a receipt, the maker kept")
        << "Landbäckerei Hofmeister\nKassenbon\nVerkäufer: Theresa           Kasse 1\nVendeur : Loïc\n"
           "Kaffee, Hersteller: Brennwald\nSUMME 2,10\n"
        << "receipt" << QStringList { "Brennwald", "Landbäckerei Hofmeister" };
    // The receipt's kind is spaced out and indented, with a blank line below it. The customer line
    // under it is taken, ending before the word that follows the space.
    QTest::newRow("a receipt's kind spaced out atop it")
        << "                    領 収 書\n\n株式会社ほくりく設計 様\n金額 ￥48,620\n"
        << "receipt" << QStringList { "株式会社ほくりく設計" };
    // A city, its department and the receipt's kind head a fee receipt for a passport, and none of
    // them is expected.
    QTest::newRow("a town's office atop a receipt for a fee")
        << "Landeshauptstadt München\nKreisverwaltungsreferat\nKassenbeleg\nGebühr Reisepass 70,00 EUR\n"
           "SUMME 70,00 EUR\n"
        << "receipt" << QStringList();
    // Five lines of work, and only the electrician's firm on the first line is expected. Parental
    // leave at home, a volunteer fire brigade, a chamber of crafts and a house of parliament give
    // nothing.
    QTest::newRow("a cv's years at home, with a fire brigade, a chamber and a parliament")
        << "2021 – heute: Elektrikerin, Elektro Wagner, Passau\n2019 – 2021: Elternzeit, Familie, Passau\n"
           "2016 – 2018: Bundesfreiwilligendienst, Freiwillige Feuerwehr Passau, Passau\n2014 – 2016: "
           "Auszubildende, Handwerkskammer Niederbayern-Oberpfalz, Passau\n2013 – 2014: Intern, House of "
           "Commons, London\n"
        << "cv" << QStringList { "Elektro Wagner" };
    // Maker fields that state where goods were made, in Italian and German, give nothing. The
    // English maker's field holding an ordinary name is kept.
    QTest::newRow("a maker's field that gives the origin")
        << "Produttore: Made in Italy\nHersteller: Hergestellt in Deutschland\nManufacturer: Tide "
           "Instruments\n"
        << "invoice" << QStringList { "Tide Instruments" };
    // Under a Czech experience heading, the employer keeps its lower-case word for firm and the
    // owner's name after it. Only the town after the last comma stays out.
    QTest::newRow("a cv's employer with a firm's word in lower case inside its name")
        << "Praxe\n09/2014 – 03/2019 Přípravář a mistr, Stavební firma Vojtěch Kubala, Frýdek-Místek\n"
        << "cv" << QStringList { "Stavební firma Vojtěch Kubala" };
    // The letterhead gives the name in capitals with its form, and the footer repeats it in title
    // case before a registration clause. Only the capitals form is expected, and only once.
    QTest::newRow("a name by its trade that the text writes only with its form, the letterhead in capitals")
        << "KESTREL & VANE JOINERY LTD\nUnit 2, Mill Lane\nInvoice No: 118\n\nKestrel & Vane Joinery Ltd, "
           "registered in England and Wales No. 01234567.\n"
        << "invoice" << QStringList { "KESTREL & VANE JOINERY LTD" };
}

// Runs once per row of partiesByType_data. It collects the company names found in the row's text
// under its type and compares them with the row's expected list.
void tst_DizezCompanyNames::partiesByType()
{
    QFETCH(QString, text);
    QFETCH(QString, type);
    QFETCH(QStringList, companies);
    QStringList found;
    // findTags gets the row's text and type, with its second and third arguments left empty. The
    // document type is therefore the only extra input these rows vary.
    for (const FoundTag& tag : findTags(text, {}, QString(), type)) {
        // Tags of any other type are skipped, so the rows list only companies.
        if (tag.type == "company")
            found.append(tag.name);
    }
    // QCOMPARE on a QStringList checks the count, the order and each string. Expected lists are
    // therefore written in the order the tags are reported, and a duplicate entry fails the row.
    QCOMPARE(found, companies);
}

// Rows keyed by a three-letter language code such as deu or fin in place of the document type.
void tst_DizezCompanyNames::latinNameStarts_data()
{
    QTest::addColumn<QString>("text");
    // The codes are ISO 639-3 style; a later row uses und for an unknown language.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("companies");
    // In four German sentences, an article, a possessive or a preposition joined to its article
    // comes before a compound naming the kind of firm. That compound stays out and the name starts
    // after it. In the last block, a letterhead with an address below, the same kind of compound
    // stays as the name's first word.
    QTest::newRow("german: a firm's kind after an article or a possessive, not on a letterhead")
        << "Herr Ing. Aigner von der Installationsfirma Aigner Haustechnik KG war gestern da.\nDie "
           "Reinigungsfirma Blitzblank Gebäudeservice GmbH kommt jeden Montag.\nDer Auftrag ging an unsere "
           "Umzugsfirma Berger Transporte GmbH aus Linz.\nBeim Energiekonzern Nordstrom Energie AG arbeiten "
           "300 Leute.\n\nUmzugsfirma Berger GmbH\nHauptstraße 4, 4020 Linz\n"
        << "deu"
        << QStringList { "Aigner Haustechnik KG", "Blitzblank Gebäudeservice GmbH", "Berger Transporte GmbH",
               "Nordstrom Energie AG", "Umzugsfirma Berger GmbH" };
    // A role joined to a trade's compound, as with a partner roastery, stays out before the next
    // name. The partner bakery's surname, which has no form or second word, is not expected at
    // all. A roastery with its partners' ampersand keeps its trade compound.
    QTest::newRow("german: a role joined to a trade's word")
        << "Wir empfehlen die Röstungen unserer Partnerrösterei Kaffeekontor Elbufer, z. B. die Crema.\nBrot "
           "kommt von unserer Partnerbäckerei Korn, die um sechs liefert.\nDie Kaffeerösterei Hansen & Söhne "
           "liefert.\n"
        << "deu" << QStringList { "Kaffeekontor Elbufer", "Kaffeerösterei Hansen & Söhne" };
    // A town in a local case such as from or in stays out before the name. A genitive that opens
    // the name stays in it. Case endings written after a colon behind Oy are not part of the name.
    QTest::newRow("finnish: a town in a local case before the name, a genitive in it")
        << "Kiukaan ostimme Savonlinnasta Saimaan Rauta ja Puu Oy:n liikkeestä.\nIkkunat tilasimme "
           "Tampereelta Pirkan Lasi Oy:ltä viime kesänä.\nRovaniemellä Lapin Matkapalvelu Oy järjestää "
           "retkiä.\nHelsingin Puhelin Oy ja Vantaan Energia Oy toimittavat.\n"
        << "fin"
        << QStringList { "Saimaan Rauta ja Puu Oy", "Pirkan Lasi Oy", "Lapin Matkapalvelu Oy",
               "Helsingin Puhelin Oy", "Vantaan Energia Oy" };
    // The same holds in Estonian: the towns in local cases stay out, and a genitive opening the
    // third name stays.
    QTest::newRow("estonian: a town in a local case before the name")
        << "Mööbli tõi Tartust Lõuna Mööbel OÜ ja arve saatis Pärnus Ranna Ehitus OÜ.\nTallinna Vesi AS "
           "teatas.\n"
        << "est" << QStringList { "Lõuna Mööbel OÜ", "Ranna Ehitus OÜ", "Tallinna Vesi AS" };
    // A nationality adjective before a foreign firm stays out. The last sentence's firm begins
    // with a national adjective of its own, and that word stays in its name.
    QTest::newRow("turkish: a foreign firm's nationality before its name")
        << "Tesisin makine parkını İtalyan Tessitrici Lombarde S.p.A. kuracak.\nRobotlar için Alman Kuka "
           "Roboter GmbH, yazılım için Japon Fuji Soft Inc. seçildi.\nTürk Telekom A.Ş. de katıldı.\n"
        << "tur"
        << QStringList { "Tessitrici Lombarde S.p.A.", "Kuka Roboter GmbH", "Fuji Soft Inc.",
               "Türk Telekom A.Ş." };
    // A bank statement in CSV. Each description field opens with the kind of payment, such as a
    // payroll deposit, a pre-authorised debit, a point-of-sale purchase or a received e-transfer,
    // and those words stay out. The name runs to the comma that ends the field, and the reference
    // and amounts give nothing.
    QTest::newRow("a statement's payment kind and what it did with the money")
        << "Date,Description,Reference,Debit,Credit\n2026-11-02,PAYROLL DEPOSIT MAPLEGATE LOGISTICS "
           "INC,PAY 1102,,2864.10\n2026-11-03,PRE-AUTH DEBIT LAKESHORE POWER CORP,TH-887120,96.42,\n"
           "2026-11-05,POS PURCHASE HARBOUR HARDWARE LTD,POS 0432,57.61,\n2026-11-08,INTERAC E-TRANSFER "
           "RECEIVED PINEWOOD CONSULTING LTD,ET 1,,500.00\n"
        << "eng"
        << QStringList { "MAPLEGATE LOGISTICS INC", "LAKESHORE POWER CORP", "HARBOUR HARDWARE LTD",
               "PINEWOOD CONSULTING LTD" };
    // In this Albanian cv, a university hospital centre, a university with its patron in quotes, a
    // clinical hospital and a university give nothing. The private clinic with its quoted name and
    // limited-company form is expected, quotes included.
    QTest::newRow("universities, hospitals and schools in a CV, a clinic with its form")
        << "2017 – 2019    Infermiere, Qendra Spitalore Universitare \"Nënë Tereza\", Tiranë\n2013 – 2017    "
           "Bachelor në Infermieri, Universiteti i Shkodrës \"Luigj Gurakuqi\"\n2019 – 2022    Infermiere, "
           "Klinika Private \"Rozafa Med\" sh.p.k., Shkodër\n2015 – 2018    Medicinska sestra, Klinička "
           "bolnica Dubrava, Zagreb\n2010 – 2014    Sveučilište u Zagrebu\n"
        << "sqi" << QStringList { "Klinika Private \"Rozafa Med\" sh.p.k." };
    // In this customer list in CSV, a Catholic kindergarten and a district office stay out. The
    // bakery and the firm with an ampersand and a form are kept, each ending at its field's comma.
    QTest::newRow("kindergartens and public offices in a customer list, a firm named like one's word")
        << "Kundennr.,Name,Ort\nK-1,Kath. Kindergarten St. Zeno,Bad Reichenhall\nK-2,Landratsamt "
           "Berchtesgadener Land,Bad Reichenhall\nK-3,Bäckerei Huber,Laufen\nK-4,Samt & Seide "
           "Raumausstattung GmbH,Laufen\n"
        << "deu" << QStringList { "Bäckerei Huber", "Samt & Seide Raumausstattung GmbH" };
    // Each cv employer line is indented under its dates. The trade's lower-case words stay in the
    // name and the town after the comma goes. The third name stands indented on its own line after
    // a sentence that ends with a role noun.
    QTest::newRow("a CV's employer with its trade's lower-case words, indented under the row's dates")
        << "03/2016 – 08/2021     Mzdová účtovníčka\n                      Účtovná kancelária Bielik & "
           "Partner s.r.o., Banská Bystrica\n2012 – 2016           Účetní\n                      Stavební "
           "firma Novák s.r.o., Brno\n\nSmlouvu za dodavatele podepsal jednatel\n    Kovo Novák s.r.o., "
           "Brno\n"
        << "slk"
        << QStringList { "Účtovná kancelária Bielik & Partner s.r.o.", "Stavební firma Novák s.r.o.",
               "Kovo Novák s.r.o." };
    // Each name starts at the end of a prose line after a preposition joined to an article. It
    // runs on over the line break up to its form, and the expected names join the two parts with
    // one space.
    QTest::newRow("a name's first words at the end of a sentence's line, joined words opening the next")
        << "Conforme conversamos, segue a proposta revisada da Via Costa\nMudanças e Transportes Ltda. para "
           "a mudança de Curitiba.\nO orçamento da empresa\nReformas e Pinturas Ltda. para o "
           "apartamento segue anexo.\nHemos recibido el presupuesto de Hermanos Gil\nConstrucciones y "
           "Reformas S.L. para la obra.\n"
        << "por"
        << QStringList { "Via Costa Mudanças e Transportes Ltda.", "Reformas e Pinturas Ltda.",
               "Hermanos Gil Construcciones y Reformas S.L." };
    // Inside an open bracket, each name runs over the break into an indented line. In the first
    // sentence the town after the preposition a stays out; in the second, the town after da is the
    // name's first word.
    QTest::newRow("a name broken over a sentence's lines inside brackets, a town before it")
        << "Chiamare il distributore locale (per esempio a Padova Distribuzione\n  Gas Euganea S.r.l.).\n"
           "Il materiale (fornito da Milano Serramenti\n  Service S.r.l.) arriva lunedì.\n"
        << "ita" << QStringList { "Distribuzione Gas Euganea S.r.l.", "Milano Serramenti Service S.r.l." };
    // Czech firms written as an adjective, a lower-case trade noun and a.s. In two of them a comma
    // before the form is kept. The first breaks over an indented line, and the last has only a
    // surname before its form.
    QTest::newRow("czech utilities and works named by an adjective and their trade in lower case")
        << "Korespondenci lze vést s dodavatelem energie Pardubická\n     energetika a.s., také datovou "
           "schránkou.\nPivo dodává Plzeňský pivovar, a.s. a mléko Jihlavská mlékárna, a.s.\nVedení "
           "společnosti Novák s.r.o. souhlasí.\n"
        << "ces"
        << QStringList { "Pardubická energetika a.s.", "Plzeňský pivovar, a.s.", "Jihlavská mlékárna, a.s.",
               "Novák s.r.o." };
    // A Danish address block's first line opens with the word for to, and that word stays out of
    // the name.
    QTest::newRow("a nordic letter's address opens with its word for to")
        << "Til Vestkyst Varmeværk A/S\nHavnegade 4\n6700 Esbjerg\n\nVi har modtaget jeres faktura.\n"
        << "dan" << QStringList { "Vestkyst Varmeværk A/S" };
}

// Names holding a particle, a preposition or an article, where cutting at such a word would lose a
// name's start or end.
void tst_DizezCompanyNames::particleNameCuts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("companies");
    // The statement's heading in capitals after a middle dot and the footer's title-case name with
    // its form are both expected, as two distinct strings. The account holder is not.
    QTest::newRow("a bank's name in a statement's capitals and its form's name in the footer are one name")
        << "EXTRACTO DE CUENTA · BANCO ASTURIANO DEL OESTE\nTitular: Marta Suárez Prieto\n\n"
           "Banco Asturiano del Oeste, S.A. – Domicilio social: Calle Uría 4, 33003 Oviedo.\n"
        << "spa" << QStringList { "BANCO ASTURIANO DEL OESTE", "Banco Asturiano del Oeste, S.A." };
    // The name wraps before de. The expected name joins the lines with a space, keeps its comma
    // and form, and stops before the IBAN.
    QTest::newRow("portuguese bank wrapped before its joining word")
        << "A renda é paga por transferência para a conta no Banco Minhoto\nde Fomento, S.A., IBAN PT50 "
           "0033 0000 4521 0098 1.\n"
        << "por" << QStringList { "Banco Minhoto de Fomento, S.A." };
    // The trade word that opens the second line joins the two capitalised words ending the line
    // above.
    QTest::newRow("malay trade name wrapped before its form")
        << "Penyewa bekerja sebagai juruteknik di Cahaya Timur\nTechnologies Sdn Bhd, Johor Bahru.\n"
        << "msa" << QStringList { "Cahaya Timur Technologies Sdn Bhd" };
    // This is the text of the row two above plus a sentence naming the bank without its form. Both
    // strings are expected because they differ, the one with the form first as in the text.
    QTest::newRow("a part the text also writes on its own stays a name")
        << "A renda é paga por transferência para a conta no Banco Minhoto\nde Fomento, S.A., IBAN PT50 "
           "0033 0000 4521 0098 1. O Banco Minhoto de Fomento cobra a comissão.\n"
        << "por" << QStringList { "Banco Minhoto de Fomento, S.A.", "Banco Minhoto de Fomento" };
    // A bank's noun before of heads its name. A role noun, a heading's noun or a phrase for
    // subsidiary before of does not, so those names start after of. The list item's dash and a
    // sentence's verb stay out.
    QTest::newRow("a bank's noun before 'of' heads the name, a role's, a heading's or a sentence's noun not")
        << "- Built the connector used by Bank of Leinster plc and two credit unions.\n"
           "Pondo: nakadeposito sa Rural Bank of Marikina, Inc.\nAccount held with the Bank of Northland "
           "plc.\n"
           "She is Director of Northwind Traders Ltd since May.\nThe Terms & Conditions of Brightline "
           "Systems Ltd "
           "apply.\nIt is a subsidiary of Acme Holdings plc.\n"
        << "eng"
        << QStringList { "Bank of Leinster plc", "Rural Bank of Marikina, Inc.", "Bank of Northland plc",
               "Northwind Traders Ltd", "Brightline Systems Ltd", "Acme Holdings plc" };
    // In Swahili, ya joins a bank's or a company's word to its name. The phrase for on behalf of,
    // which ends in ya, stays out. Only the last word and form are expected from the name after
    // the director's title.
    QTest::newRow("swahili banks and companies joined to their names by 'ya', not 'on behalf of'")
        << "Kodi italipwa kupitia akaunti ya Benki ya Mwambao Tanzania PLC, tawi la Kariakoo.\n"
           "Kampuni ya Simu Pwani Ltd ilituma ankara.\nAmesaini kwa niaba ya Simba Guard Security Ltd jana.\n"
           "Bima kupitia Kampuni ya Bima ya Jubilee Ltd, si Mkurugenzi wa Bima ya Taifa Ltd tena.\n"
        << "swa"
        << QStringList { "Benki ya Mwambao Tanzania PLC", "Kampuni ya Simu Pwani Ltd",
               "Simba Guard Security Ltd", "Kampuni ya Bima ya Jubilee Ltd", "Taifa Ltd" };
    // After a bank's label and in a sentence, the bank's word, its adjective and the place after
    // de or di form one name. The branch and account numbers after double spaces stay out.
    QTest::newRow("a bank's word owns the town's name after it before 'de' or 'di'")
        << "Banco: Banco Paulista de Fomento S.A.  Ag. 0712  C/C 44218-6\n"
           "Bonifico su Banca Popolare di Sondrio S.p.A. entro il 30.\n"
        << "por" << QStringList { "Banco Paulista de Fomento S.A.", "Banca Popolare di Sondrio S.p.A." };
    // A list's comma ends the wrapped line above, and the next line opens with a name holding del.
    // Later names follow y and et. A gas supplier without a form is not expected.
    QTest::newRow("a list's comma ending the wrapped line above opens a name with 'del' or 'du'")
        << "QUINTA: Quedan a cargo del LOCATARIO los servicios de Energía Serrana S.A.,\nAguas del Suquía "
           "S.A. "
           "y Gas del Centro, así como las expensas.\nNous remercions nos partenaires pour leur soutien "
           "constant, fidèle,\nÉditions du Vieux Port SARL et Transports du Midi SA.\n"
        << "spa"
        << QStringList { "Energía Serrana S.A.", "Aguas del Suquía S.A.", "Éditions du Vieux Port SARL",
               "Transports du Midi SA" };
    // Bank names without a form run on past de or del, up to a colon or across the line break. A
    // hyphenated adjective stays in, and the authorisation code after two spaces stays out.
    QTest::newRow("a bank's name goes on after a joining word, before a colon or on the next line")
        << "Conta en Banco Galego de Aforros: ES12 2080 0300 8730 4001 7755.\n"
           "La inversión fue financiada en parte por Banco Mercantil\ndel Noreste y por el programa.\n"
           "Banco Astur-Leonés  AUT: 004417\n"
        << "spa"
        << QStringList { "Banco Galego de Aforros", "Banco Mercantil del Noreste", "Banco Astur-Leonés" };
    // An elided d' with a straight or a curly apostrophe sits inside the first two names. After a
    // post's title the name starts behind the elision. The line addressing an office gives
    // nothing.
    QTest::newRow("an elided 'd'' inside the name, after a trade, its owner and goods; not after a post")
        << "Spett.le\nArredamenti Galbiati Mobili d'Arte S.r.l.\nAlla c.a. dell'Ufficio Amministrazione\n"
           "Fournisseur : Ateliers d’Ébénisterie Morel SARL\nLe directeur d'Acme SARL est venu.\n"
        << "ita"
        << QStringList { "Arredamenti Galbiati Mobili d'Arte S.r.l.", "Ateliers d’Ébénisterie Morel SARL",
               "Acme SARL" };
    // A bank's or company's word, a preposition, a trade and another de are all one name. After a
    // director's title and de, the name starts at the trade.
    QTest::newRow("a bank's or a company's word and a preposition head a name its trade's 'de' joins")
        << "Pagamento tramite Cassa di Risparmio di Parma S.p.A., filiale 3.\n"
           "Bank: Caja de Ahorros de Navarra S.A.\nPóliza de la Compañía de Seguros de Vida Montaña S.A. "
           "firmada.\nEl director de Seguros de Vida Norte S.A. firmó.\n"
        << "spa"
        << QStringList { "Cassa di Risparmio di Parma S.p.A.", "Caja de Ahorros de Navarra S.A.",
               "Compañía de Seguros de Vida Montaña S.A.", "Seguros de Vida Norte S.A." };
    // Savings banks whose names hold del, de l', do or e are expected. A till's total, a post box
    // and a national pension fund are not. The French bank ends before its dash and branch, and
    // the bracketed legal citation gives nothing.
    QTest::newRow("savings banks whose name holds a joining word; a post box and a pension fund are none")
        << "Pagament a Caixa Comarcal del Gironès, o per transferència a Banc del Pirineu.\n"
           "Entitat: Caixa Rural de l'Alt Empordà\nTotal caixa: 12,40\n"
           "Caixa de Crédito Mútuo do Cávado, IBAN PT50 0045\nCaixa Postal 1234\n"
           "Iscritto alla Cassa Nazionale di Previdenza Forense e cliente della Cassa Rurale del Sebino e "
           "Franciacorta.\nBanque Lyonnaise de Commerce – agence Part-Dieu (art. L441-10 du Code de "
           "commerce)\n"
        << "cat"
        << QStringList { "Caixa Comarcal del Gironès", "Banc del Pirineu", "Caixa Rural de l'Alt Empordà",
               "Caixa de Crédito Mútuo do Cávado", "Cassa Rurale del Sebino e Franciacorta",
               "Banque Lyonnaise de Commerce" };
    // A bank in capitals runs to its line's end, taking its joining words. After a transfer label
    // the title-case bank stops at the line's end. The two capitals lines that open with a
    // transfer word give nothing, nor do the lower-case words for bank and credit.
    QTest::newRow(
        "banks in capitals up to their line's end, their joining words and places in lower case too")
        << "Pago con tarjeta        53,65\nEntidad: BANCO ARAGONÉS DE CRÉDITO\nAUT: 448201\n"
           "BANQUE MUTUELLE DU VAL DE LOIRE ET DU BERRY\nVirement: Banque Populaire du Val\n"
           "VIREMENT BANQUE DE FRANCE\nTRF CAIXA GERAL DE DEPOSITOS REF 1234\n"
           "Nueva tienda en Utebo, Av. de Navarra 12; la banque et le crédit.\n"
        << "spa"
        << QStringList { "BANCO ARAGONÉS DE CRÉDITO", "BANQUE MUTUELLE DU VAL DE LOIRE ET DU BERRY",
               "Banque Populaire du Val" };
    // The numbered and lettered list markers stay out, and the names keep Van der and de. The seat
    // and address after the form's comma are not expected.
    QTest::newRow("a list item's number opens a name before 'Van der' or 'de'")
        << "1. Vastgoedbeheer Van der Meulen B.V., gevestigd te Utrecht, Biltstraat 88,\n"
           "b) Distribuciones de Papel Martínez S.L., con domicilio en Burgos\n"
        << "nld"
        << QStringList { "Vastgoedbeheer Van der Meulen B.V.", "Distribuciones de Papel Martínez S.L." };
    // After the bold label and a person joined by de, the partners' surnames with their ampersand
    // open the name. The comma before S.L. is kept.
    QTest::newRow("partners' surnames joined by an ampersand before a trade's words and 'de'")
        << "**Secretario-administrador:** D. Fernando Gil, de Gil & Sancho Administración de Fincas, S.L.\n"
           "Proveedor: Martínez & Hijos Transportes de Carga S.L.\n"
        << "spa"
        << QStringList { "Gil & Sancho Administración de Fincas, S.L.",
               "Martínez & Hijos Transportes de Carga S.L." };
    // Headings for general terms, conditions of sale, a privacy policy and general conditions come
    // before du, della, de or van. Each name starts after that preposition, and the page line and
    // the closing text give nothing.
    QTest::newRow("a heading of a firm's terms or policy before a joining word is none of its name")
        << "Page 1\nConditions Générales du Garage Dupont SARL\n\nCondizioni Generali di Vendita della "
           "Pasticceria Rossi S.r.l.\n\nPolítica de Privacidad de Muebles Gil S.L.\n\nAlgemene Voorwaarden "
           "van Bakkerij Jansen B.V.\n\nTexte.\n"
        << "fra"
        << QStringList { "Garage Dupont SARL", "Pasticceria Rossi S.r.l.", "Muebles Gil S.L.",
               "Bakkerij Jansen B.V." };
    // The lower-case van der and van den after a trade word stay in the surname. After a
    // director's title and van de, only the last word and its form are expected.
    QTest::newRow("dutch 'van der' in lower case after a trade's word is a surname's, 'van de' a sentence's")
        << "Leverancier: Bakkerij van der Linden B.V., Utrecht\nWij kochten bij Transportbedrijf van den "
           "Berg "
           "B.V. in Zeist.\nDe directeur van de Jong B.V. belde.\n"
        << "nld"
        << QStringList { "Bakkerij van der Linden B.V.", "Transportbedrijf van den Berg B.V.", "Jong B.V." };
}

void tst_DizezCompanyNames::legalFormSpellings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("companies");
    // Plc in title case and Co. with its dot end names. GmbH & Co. KG stays one form. Co. after a
    // town in an address is a county's and gives nothing, and the bold role and the town after the
    // first name stay out.
    QTest::newRow(
        "english plc in title case and co. with its dot; a county's co. and partners' & co. are none")
        << "**Graduate Trainee** — First Coastal Bank Plc, Marina, Lagos\n"
           "Raffle prizes donated by Summit Nutrition Co. and Harbour Gin Ltd.\n"
           "Our office: 4 Main Street, Midleton Co. Cork.\n"
           "The partners of Muster Bau GmbH & Co. KG met in Ulm.\n"
        << "eng"
        << QStringList { "First Coastal Bank Plc", "Summit Nutrition Co.", "Harbour Gin Ltd.",
               "Muster Bau GmbH & Co. KG" };
    // Pvt. Ltd., Pte. Ltd. and Pty. Ltd. end names. A state's two-letter code before a ZIP code
    // gives nothing.
    QTest::newRow("private limited companies of india, singapore and australia; nevada before its zip code")
        << "The lift will be serviced by Aquaclean Hygiene Services Pvt. Ltd. on Saturday.\n"
           "Fit-out by Lion City Interiors Pte. Ltd. in Singapore.\n"
           "Tiles supplied by Barossa Tiles Pty. Ltd. this week.\n"
           "Ship to: 3600 Desert Road, Las Vegas NV 89109\n"
        << "eng"
        << QStringList { "Aquaclean Hygiene Services Pvt. Ltd.", "Lion City Interiors Pte. Ltd.",
               "Barossa Tiles Pty. Ltd." };
    // Each Welsh sentence opens with a verb or a phrase ending in i. The name starts after it and
    // ends with Cyf., the dot included.
    QTest::newRow("welsh cyf. after the verb that opens the sentence")
        << "Mae Bysiau Gwyrfai Cyf. wedi cytuno i redeg bws arbennig.\n"
           "Bydd Hufenfa Dyffryn Aeron Cyf. yn agor ffatri newydd.\n"
           "Rydym yn ddiolchgar i Gwaith Llechi Penrhyn Cyf. am eu nawdd.\n"
        << "cym"
        << QStringList { "Bysiau Gwyrfai Cyf.", "Hufenfa Dyffryn Aeron Cyf.", "Gwaith Llechi Penrhyn Cyf." };
    // Lower-case bv, NV and BVBA end names. bv. after a shop in a sentence offering an example,
    // and BV after a product code in a table row, are not expected.
    QTest::newRow(
        "belgian and dutch forms in lower case and without dots; 'bv.' for example, a product's type")
        << "De dorpels worden gezaagd door Steenhouwerij Dewitte bv in Roeselare.\n"
           "Met vriendelijke groeten,\nSchrijnwerkerij Claeys bv\n"
           "Drukwerk: Scheldemedia NV en Verhaeghe Bouw BVBA\n"
           "Kies een leverancier zoals Gamma bv. voor de tegels.\n"
           "6    UHL-105     Uholník BV 105×105 mm, pozinkovaný     ks     120\n"
        << "nld"
        << QStringList { "Steenhouwerij Dewitte bv", "Schrijnwerkerij Claeys bv", "Scheldemedia NV",
               "Verhaeghe Bouw BVBA" };
    // A Slovenian trade's name, a comma and the owner form one name with s.p. In CSV the comma
    // ends the field. After a seat label, the town and its comma stay out.
    QTest::newRow("slovenian sole traders with their trade's name; a table's comma, a town before the owner")
        << "Nove stole je izdelalo Mizarstvo Kern, Jure Kern s.p.\n"
           "Prevoz: Prevozi Krajnc s.p.\n"
           "D0012,Elektrokomponente Jereb s.p.,Kranj\n"
           "Sedež: Kranj, Marjan Lešnik s.p.\n"
        << "slv"
        << QStringList { "Mizarstvo Kern, Jure Kern s.p.", "Prevozi Krajnc s.p.",
               "Elektrokomponente Jereb s.p.", "Marjan Lešnik s.p." };
    // v.o.s. ends the name after a supplier's label, and the town after the comma stays out.
    QTest::newRow("czech public partnership") << "Dodavatel nápojů: Nápoje Vysočina v.o.s., Jihlava\n"
                                              << "ces" << QStringList { "Nápoje Vysočina v.o.s." };
    // shpk in lower case, Shpk in title case before a full stop, and SH.P.K. in capitals all end
    // names. The year in brackets and the sentence's full stop are not part of them.
    QTest::newRow("albanian limited companies in every spelling")
        << "Trajnim i organizuar nga MEDITEK ALBANIA shpk (2023)\n"
           "Malli u dërgua nga Xhama Durrës Shpk.\n"
           "ILIRIA KONSTRUKSION SH.P.K.\n"
        << "sqi"
        << QStringList { "MEDITEK ALBANIA shpk", "Xhama Durrës Shpk", "ILIRIA KONSTRUKSION SH.P.K." };
    // The Greek cooperative bank ends at its form's last dot, before the comma and the IBAN.
    QTest::newRow("greek cooperative bank")
        << "Πληρωμή: Συνεταιριστική Τράπεζα Θερμαϊκού Σ.Π.Ε., IBAN GR51 0110 2280 0000 2284 7112 094\n"
        << "ell" << QStringList { "Συνεταιριστική Τράπεζα Θερμαϊκού Σ.Π.Ε." };
    // The firm's size, EPP or ME, after a dash behind LTDA stays in the name. EIRELI ends a name
    // after a label. The tax number line gives nothing.
    QTest::newRow("brazilian firm's size after its form")
        << "GRÁFICA E EDITORA SÃO JUDAS TADEU LTDA – EPP\nCNPJ 12.345.678/0001-90\n"
           "Emitente: MINAS DIGITAL CONSULTORIA EM TECNOLOGIA EIRELI\n"
           "Entrega pela Papelaria Central Ltda - ME em Campinas.\n"
        << "por"
        << QStringList { "GRÁFICA E EDITORA SÃO JUDAS TADEU LTDA – EPP",
               "MINAS DIGITAL CONSULTORIA EM TECNOLOGIA EIRELI", "Papelaria Central Ltda - ME" };
    // The Macedonian seat after АД stays out. A name wrapped before its lower-case bank noun joins
    // over the break, and a Serbian form standing on the next line joins the name above.
    QTest::newRow("macedonian seat after its form is none of the name; forms after a line break")
        << "Цената вклучува патничко осигурување кај ЕВРО-МАК Осигурување АД Скопје.\n"
           "Уплата: 30 % аванс на сметка кај Охридска комерцијална\nбанка АД.\n"
           "Уплатите на текући рачун код Дунав банке\nа.д. Нови Сад, односно на шалтеру Поште.\n"
        << "mkd"
        << QStringList { "ЕВРО-МАК Осигурување АД", "Охридска комерцијална банка АД", "Дунав банке а.д." };
    // SDN. BHD. in capitals and Sdn. Bhd. in mixed case end names, and the abbreviation before the
    // second one stays out. Estonian case endings after a hyphen behind the form are dropped.
    QTest::newRow("malaysian form in capitals and mixed case; estonian case ending after the form")
        << "SYARIKAT PERABOT JATI MAKMUR SDN. BHD.\nb.p. Syarikat Kayu Bintang Sdn. Bhd.\n"
           "Vajadusel saame soovitada Tõstamaa Korstnameistri OÜ-d.\n"
           "Lepingu sõlmisime Lõuna Ehitus AS-iga eelmisel aastal.\n"
        << "msa"
        << QStringList { "SYARIKAT PERABOT JATI MAKMUR SDN. BHD.", "Syarikat Kayu Bintang Sdn. Bhd.",
               "Tõstamaa Korstnameistri OÜ", "Lõuna Ehitus AS" };
    // Bengali and Tamil names end with their forms in several settings: on a line of their own,
    // before a hyphenated ending, in a CSV field, after a label padded with spaces, and inside
    // bold asterisks. The branch after a comma stays out.
    QTest::newRow("bengali and tamil forms after a name in its own field, line or emphasis")
        << "মেঘনা বিল্ডার্স লিমিটেড\n"
           "চালান নং ৪৪১২ – রড, পদ্মা স্টিল মিলস লিমিটেড-এর তৈরি – ৮ টন\n"
           "৪,তানভীর হাসান,প্রকৌশলী,বে-টার্মিনাল শিপিং এজেন্সিজ লিঃ,আগ্রাবাদ\n"
           "৫,ফারহানা ইয়াসমিন,ব্যাংকার,ইস্টার্ন বে ব্যাংক পিএলসি,খুলশী\n"
           "வங்கி          : நொய்யல் வங்கி லிமிடெட், குமரன் சாலை கிளை\n"
           "மற்றும் **ஸ்ரீ மீனாட்சி சுங்குடி சேலைகள் பிரைவேட் லிமிடெட்** கடையில்\n"
        << "ben"
        << QStringList { "মেঘনা বিল্ডার্স লিমিটেড", "পদ্মা স্টিল মিলস লিমিটেড", "বে-টার্মিনাল শিপিং এজেন্সিজ লিঃ",
               "ইস্টার্ন বে ব্যাংক পিএলসি", "நொய்யல் வங்கி லிமிடெட்", "ஸ்ரீ மீனாட்சி சுங்குடி சேலைகள் பிரைவேட் லிமிடெட்" };
    // When the line ends after Α.Ε. or Ο.Ε., the business words after the form stay in the name.
    // In a sentence that goes on, the name stops at the form. The hotel's quoted name before the
    // dash is an entry of its own.
    QTest::newRow("greek firm's business after its form; a sentence that goes on after the form")
        << "Ξενοδοχείο «Ακτή Πηλίου» – Μαυρίδης Α.Ε. Ξενοδοχειακές Επιχειρήσεις\n"
           "Προμηθευτής: Καραγιάννης Ο.Ε. Εμπορική Εταιρεία\n"
           "Η Θεσσαλικές Μεταφορές Ο.Ε. Επιχειρήσεις της περιοχής εξυπηρετεί.\n"
        << "ell"
        << QStringList { "Ξενοδοχείο «Ακτή Πηλίου»", "Μαυρίδης Α.Ε. Ξενοδοχειακές Επιχειρήσεις",
               "Καραγιάννης Ο.Ε. Εμπορική Εταιρεία", "Θεσσαλικές Μεταφορές Ο.Ε." };
    // A dash followed by an owner's name stays inside the shop's name, in Greek capitals and in
    // Russian. A dash followed by a city stops the name. The labels and the address line give
    // nothing.
    QTest::newRow("a sole trader's shop and its owner after a dash; a town after the dash is none")
        << "ΠΕΛΑΤΗΣ:\nΖΑΧΑΡΟΠΛΑΣΤΕΙΟ «Η ΓΛΥΚΙΑ ΚΑΛΑΜΑΡΙΑ» – ΕΛΕΝΗ ΜΑΥΡΙΔΟΥ\nΚομνηνών 22, 551 33 Καλαμαριά\n"
           "Поставщик:\nКафе «Липа» – Ирина Петрова\n"
           "Аптека «Здоровье» – Нижний Новгород\n"
        << "rus"
        << QStringList { "ΖΑΧΑΡΟΠΛΑΣΤΕΙΟ «Η ΓΛΥΚΙΑ ΚΑΛΑΜΑΡΙΑ» – ΕΛΕΝΗ ΜΑΥΡΙΔΟΥ",
               "Кафе «Липа» – Ирина Петрова", "Аптека «Здоровье»" };
    // The Swedish partnership forms HB and KB end two names in one sentence.
    QTest::newRow("swedish partnerships in swedish")
        << "Fakturan skickas av Bygginspektion Norr HB och betalas till Fastighetsbyrån Fyris KB.\n"
        << "swe" << QStringList { "Bygginspektion Norr HB", "Fastighetsbyrån Fyris KB" };
    // srl, Srl and SPA without dots end names. HB after a pencil brand in a price line and SPA
    // after POOL & are not forms.
    QTest::newRow("italian limited companies without dots; a pencil's grade and a wellness spa are none")
        << "Il preventivo di Clima Service Pescara srl e quello di Marca Viaggi Srl sono arrivati.\n"
           "ENERGIA SUBALPINA SPA\n"
           " 40  Matite Staedtler Noris HB                             0,60\n"
           "Ingresso al centro POOL & SPA incluso.\n"
        << "ita" << QStringList { "Clima Service Pescara srl", "Marca Viaggi Srl", "ENERGIA SUBALPINA SPA" };
    // e.K. ends the first name. In the second line, the owner after Inh. is not expected, and
    // neither is the shop before the dash.
    QTest::newRow("german registered merchant; the owner after 'Inh.' is none")
        << "Die Schrauben liefert Teileversand Schwaben e.K. bis Freitag.\n"
           "Radhaus Kessler – Inh. Martina Kessler e.K.\n"
        << "deu" << QStringList { "Teileversand Schwaben e.K." };
    // Armenian forms come after the «» name and Georgian forms before the „“ name, and each is
    // kept with its quotes. The route and the numbers in the bracket stay out.
    QTest::newRow("armenian forms after the quoted name, georgian ones before it")
        << "Վաճառող՝ «Արարատ Շին Նյութ» ՍՊԸ\n"
           "Առաքում Երևան–Գյումրի («Շիրակ Տրանս» ՍՊԸ)      1     45 000\n"
           "Բանկ՝ «Կոմիտաս Բանկ» ՓԲԸ\n"
           "სახურავის გამოცვლა (მწარმოებელი შპს „ქართული ფოლადი“);\n"
           "ინჟინერი ნინო კაპანაძე (სს „ექსპერტ-ჯორჯია“).\n"
        << "hye"
        << QStringList { "«Արարատ Շին Նյութ» ՍՊԸ", "«Շիրակ Տրանս» ՍՊԸ", "«Կոմիտաս Բանկ» ՓԲԸ",
               "შპს „ქართული ფოლადი“", "სს „ექსპერტ-ჯორჯია“" };
    // (publ) after AB and p.l.c. with its dots stay in the names. The label line above and the
    // address below give nothing.
    QTest::newRow("a swedish listed company's (publ) and an irish p.l.c.")
        << "Försäkringsgivare är\nSTRANDSKYDD FÖRSÄKRING AB (publ)\nBox 1420, 111 84 Stockholm\n"
           "Rent is paid to the account with Shannon Valley Bank p.l.c., quoting the tenancy.\n"
        << "swe" << QStringList { "STRANDSKYDD FÖRSÄKRING AB (publ)", "Shannon Valley Bank p.l.c." };
    // Names in the supplier column are expected. Cells in the column of forms that hold only PT or
    // PT Tbk are not names.
    QTest::newRow("an indonesian list's column of forms is no name")
        << "No;Nama Pemasok;Bentuk Usaha;Kota\n1;PT Sinar Logam Jaya;PT;Bekasi\n"
           "2;PT Kabel Nusa Andalas Tbk;PT Tbk;Medan\n3;CV Karya Teknik;CV;Bandung\n"
        << "ind" << QStringList { "PT Sinar Logam Jaya", "PT Kabel Nusa Andalas Tbk", "CV Karya Teknik" };
    // With the language unknown, AB before a number on the till's line is not a Swedish form. Only
    // the first line, with its Turkish form, is expected.
    QTest::newRow("a turkish till's fiscal code is no swedish form, its language unknown")
        << "KAYA GIDA LTD. ŞTİ.\nKDV %10                           292,73\nZ NO: 0412   EKÜ NO: 0001\n"
           "MF  AB 40018822\nAFİYET OLSUN\n"
        << "und" << QStringList { "KAYA GIDA LTD. ŞTİ." };
    // SIA ends one line and the quoted name opens the next. The expected name joins them with a
    // space and does not take Ja before the form.
    QTest::newRow("a form before its quoted name on the next line takes no word before it")
        << "Sertifikāti jāiesniedz kopā ar pavadzīmi. Ja SIA\n\"Daugavas Metāls\" nevar nodrošināt visu "
           "apjomu, lūdzam informēt.\n"
        << "lav" << QStringList { "SIA \"Daugavas Metāls\"" };
    // The abbreviation Ets. opens the name, and the address lines below stay out.
    QTest::newRow("a belgian firm's abbreviated establishments before the family's name")
        << "Importeur voor België:\nEts. Vanderhoeven NV\nBrusselsesteenweg 12\n2800 Mechelen\n"
        << "nld" << QStringList { "Ets. Vanderhoeven NV" };
    // S.A. DE C.V. after a comma, and SA DE CV without dots, end names. The statement's purchase
    // word and date stay out.
    QTest::newRow("mexico's forms in capitals")
        << "CONTRATO que celebran por una parte INMOBILIARIA SOL DE JALISCO, S.A. DE C.V., y por la otra el "
           "arrendatario.\n04/NOV  COMPRA GASOLINERA LAS MORAS SA DE CV                900.00\n"
        << "spa"
        << QStringList { "INMOBILIARIA SOL DE JALISCO, S.A. DE C.V.", "GASOLINERA LAS MORAS SA DE CV" };
    // Soc. Agr. and S.r.l. together end the name. The indentation and the address line stay out.
    QTest::newRow("an italian farm's short form and its liability")
        << "Spett.le\n                                   Caseificio Valle Sella Soc. Agr. S.r.l.\n"
           "                                   Via Roma 4, 36061 Bassano del Grappa\n"
        << "ita" << QStringList { "Caseificio Valle Sella Soc. Agr. S.r.l." };
    // The lower-case forms inc. with its dot and ltée end names that follow de and par.
    QTest::newRow("quebec's forms in lower case")
        << "Nous avons reçu la soumission de Toitures Lachute inc. pour le toit.\nLes travaux d'urgence "
           "seront faits par Construction Mirabel et Fils ltée dès lundi.\n"
        << "fra" << QStringList { "Toitures Lachute inc.", "Construction Mirabel et Fils ltée" };
    // A Slovenian cell with a lower-case trade word, a comma and the owner forms one name, ending
    // at the semicolon.
    QTest::newRow("a slovenian sole trader's trade in lower case before the owner, in a table's cell")
        << "Naziv;Naslov;Pošta;Kraj\nČistilni servis Iskra, Mojca Kern s.p.;Partizanska 7;4220;Škofja Loka\n"
           "Gostilna Lipa d.o.o.;Cesta talcev 3;4000;Kranj\n"
        << "slv" << QStringList { "Čistilni servis Iskra, Mojca Kern s.p.", "Gostilna Lipa d.o.o." };
}

void tst_DizezCompanyNames::tradeNamesWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("companies");
    // A trade's word at the end of a letterhead in capitals is the name's last word. The owner's
    // line with his craft and the address give nothing.
    QTest::newRow("a trade's word after a letterhead's name in capitals is the name's last")
        << "ATELIER LAMBERT MENUISERIE\nJules Lambert – Artisan menuisier\n12, rue des Lilas\n"
        << "fra" << QStringList { "ATELIER LAMBERT MENUISERIE" };
    // Columns cut the first description after its joining word E, and the name goes on in the next
    // row's cell before the dash. The second name's trailing E has no such row below, so it stays
    // out. The payment words before each dash stay out.
    QTest::newRow("a name a statement's column cuts after its joining word goes on in the next row")
        << "Data oper.  Descrizione                                       Dare      Avere\n"
           "03/07/2024  BONIFICO A VS. FAVORE – STUDIO TECNICO BERTI E              1.450,00\n"
           "            ASSOCIATI – STIPENDIO GIUGNO\n"
           "05/07/2024  PAGAMENTO POS – TRATTORIA DA LINO E      23,00\n"
           "07/07/2024  PAGAMENTO POS – FARMACIA SAN ROCCO          12,40\n"
        << "ita"
        << QStringList { "STUDIO TECNICO BERTI E ASSOCIATI", "TRATTORIA DA LINO", "FARMACIA SAN ROCCO" };
    // The wholesaler in capitals on the first line is not expected, and neither is its goods line.
    // The shop after a Kepada: label, the restaurant in a statement row before the town's gap, and
    // the maker in brackets are expected.
    QTest::newRow("malay shops in a field's and a statement's capitals; goods of a trade are no shop")
        << "SYARIKAT BEKALAN MURNI\nPengedar Bekalan Kedai Runcit & Kantin\n\nKepada:\n"
           "KEDAI RUNCIT SINAR HARAPAN\nNo. 8, Jalan Besar\n\n"
           "16/08    RESTORAN NASI KANDAR HAJI ALI     PULAU PINANG     86.50\n"
           "Sos cili botol 1L (Kilang Sos Cili Maju)     12     4.20\n"
        << "msa"
        << QStringList { "KEDAI RUNCIT SINAR HARAPAN", "RESTORAN NASI KANDAR HAJI ALI",
               "Kilang Sos Cili Maju" };
    // The sentence gives only a lower-case trade word and a surname. The signature's full name
    // with Hnos. is the only entry expected.
    QTest::newRow("a shop a sentence names by its trade in lower case and a signature names whole")
        << "Puede pagar con cheque a nombre de la panadería Ortega.\n\nAtentamente,\n"
           "Lucía Ortega\nPanadería Ortega Hnos.\n"
        << "spa" << QStringList { "Panadería Ortega Hnos." };
    // With no signature to name it whole, only the surname after the lower-case trade word is
    // expected.
    QTest::newRow("a shop a sentence names by its trade in lower case alone")
        << "Compramos el pan en la panadería Ortega, junto a la plaza.\n"
        << "spa" << QStringList { "Ortega" };
    // A trade's word with its name inside brackets is kept. A lower-case trade word in a case
    // ending before an inflected town gives nothing, and so does the lower-case word for a local
    // shop before a name in a case.
    QTest::newRow("finnish shops by their trade's word; an inflected town after one in lower case is none")
        << "Aamiainen (Ravintola Tuulispää)     1      14,50 €\n"
           "Söimme eilen ravintolassa Oulussa, ja kahvila Tampereella oli kiinni.\n"
           "Ostimme leivät lähikauppa Pihlajasta.\n"
        << "fin" << QStringList { "Ravintola Tuulispää" };
    // Each name ends at a comma or at a column gap, and the card payment words stay out.
    QTest::newRow("estonian shops by their trade's word in a statement's rows")
        << "02.10.2026  Toidupood Kask, Tartu        Kaardimakse 4417**             -31,20\n"
           "09.10.2026  Kohvik Sirel                Kaardimakse 4417**              -8,40\n"
        << "est" << QStringList { "Toidupood Kask", "Kohvik Sirel" };
    // The hotel runs to the column gap before the town.
    QTest::newRow("a malay hotel in a statement's capitals")
        << "03/09          HOTEL TELUK INDAH                 KUANTAN              458.00\n"
        << "msa" << QStringList { "HOTEL TELUK INDAH" };
    // The card purchase words and the card number before the chain stay out, and the name ends at
    // the amount's gap.
    QTest::newRow("a spanish supermarket chain in a statement's row")
        << "03/11    03/11     COMPRA TARJ. 5412 SUPERMERCADOS EL PINAR      -54,10     1.210,22\n"
        << "spa" << QStringList { "SUPERMERCADOS EL PINAR" };
    // A hardware shop in brackets and a body shop after a label are expected. The third name,
    // after the semicolon, is not.
    QTest::newRow("portuguese hardware and body shops by their trade's word")
        << "F-022    Dobradiças inox (Ferragens Matos)             12          6,50     23%     78,00\n"
           "Oficinas referenciadas: Funilaria Irmãos Vidal; Auto Peças Lobo.\n"
        << "por" << QStringList { "Ferragens Matos", "Funilaria Irmãos Vidal" };
    // The mobile payment words stay out, and the town after the comma stays out.
    QTest::newRow("a french pizzeria in a statement's row")
        << "20.09.    Paiement mobile Pizzeria Da Nico, Montreux                  42.00\n"
        << "fra" << QStringList { "Pizzeria Da Nico" };
    // A greeting that names a shop's staff with van leaves only the shop's name. The & Zn. with
    // its dot stays before the verb.
    QTest::newRow("a dutch shipyard and bicycle shop by their trade's word")
        << "Beste medewerker van Fietsenhuis Wiersma,\n"
           "Scheepswerf Hoekstra & Zn. bouwt twee veerboten.\n"
        << "nld" << QStringList { "Fietsenhuis Wiersma", "Scheepswerf Hoekstra & Zn." };
    // A tile maker with do in its name ends before the bracket. A shop after the article da is
    // expected.
    QTest::newRow("galician tile makers and a shop by their trade's word")
        << "Alicatado con baldosa de Cerámicas do Sil (m²)      38        42,00        1.596,00\n"
           "Os produtos da Tenda Lamas chegaron onte.\n"
        << "glg" << QStringList { "Cerámicas do Sil", "Tenda Lamas" };
    // The Czech venue signs after U, Pod and Na keep their lower-case nouns. The carrier after the
    // item label and dash ends at the comma.
    QTest::newRow("czech venues by their sign after 'at the', whose noun is in lower case; a carrier")
        << "        Restaurace U Modrého kapra\n        Hlavní 12, Třeboň\n"
           "Objednatel: Hospoda Pod Starou lípou s.r.o.\n"
           "Doprava – Autodoprava Kučera, Tábor             1 ks         1 200,00\n"
           "Penzion Na Rozcestí nabízí snídaně.\n"
        << "ces"
        << QStringList { "Restaurace U Modrého kapra", "Hospoda Pod Starou lípou s.r.o.",
               "Autodoprava Kučera", "Penzion Na Rozcestí" };
    // A lower-case café in a town gives nothing. The inn at the start of the second line doesn't
    // join the words that end the line above.
    QTest::newRow("swedish cafés and inns by their trade's word; a café in a town is none")
        << "Lunch åt vi på Café Strömmen vid slussarna. Frukosten var okej, men inte i klass med\n"
           "Värdshuset Lindgården där vi bodde. Vi drack kaffe på ett café i Borensberg.\n"
        << "swe" << QStringList { "Café Strömmen", "Värdshuset Lindgården" };
    // Uí and the family's name after it stay inside the shop's name.
    QTest::newRow("an irish shop by its trade's word, with the family's name after Uí")
        << "Is é Siopa Uí Dhonnabháin ar an tSráid Mhór a chuir an chéad duais ar fáil.\n"
        << "gle" << QStringList { "Siopa Uí Dhonnabháin" };
    // The first field of each CSV row is expected. The kind's field alone and the quoted address
    // are not.
    QTest::newRow("welsh shops by their trade's word in a list's first field, the kind's field alone none")
        << "Enw,Math,Cyfeiriad,Tref\nBecws Llanon,Becws,\"Y Sgwâr\",Llanon\nTacsis Teifi,Tacsis,\"Uned "
           "4\",Aberteifi\n"
        << "cym" << QStringList { "Becws Llanon", "Tacsis Teifi" };
    // Val after du is a place's word, so the name goes on through it. The word for company before
    // the first name and the person after avec stay out.
    QTest::newRow("a given name after a preposition joined to its article is a place's, no owner's")
        << "Le loyer est versé au nom de la société Foncière du Val Fleuri auprès de la banque.\n"
           "Nous avons déjeuné à la Brasserie du Val Joli avec Marc.\n"
        << "fra" << QStringList { "Foncière du Val Fleuri", "Brasserie du Val Joli" };
    // syn after the ampersand ends the name before the comma. The carrier ending its line doesn't
    // take the next line's label.
    QTest::newRow("a son after the ampersand ends the name, a field's label on the next line is none of it")
        << "Stavbu provádí firma Stavby Kolínský & syn, která má pevný harmonogram. Doprava přes dopravce "
           "Autodoprava Vrbický\nPlatební podmínky: převodem, splatnost 30 dní.\n"
        << "ces" << QStringList { "Stavby Kolínský & syn", "Autodoprava Vrbický" };
    // Transportes after a consortium's noun and de is that body's name's middle and yields
    // nothing. The same trade word opening a sentence is expected.
    QTest::newRow("a trade's word after a body's noun and a preposition is that body's name's middle")
        << "O billete é válido nos autobuses do Consorcio de Transportes de Galicia.\nO traslado faino "
           "Transportes Lemos ata o porto.\n"
        << "glg" << QStringList { "Transportes Lemos" };
    // all' and alla before each name stay out, and dei and degli inside them stay in.
    QTest::newRow("an italian article joined to its preposition inside a trade's name")
        << "Due notti all'Agriturismo Cascina dei Mandorli, sopra Serralunga; la cena alla Trattoria "
           "Corte degli Ulivi.\n"
        << "ita" << QStringList { "Agriturismo Cascina dei Mandorli", "Trattoria Corte degli Ulivi" };
    // The elided d' before a person and the place in brackets stay out. de les and de los stay
    // inside the names.
    QTest::newRow("an article after the preposition inside a trade's name, in catalan and spanish")
        << "Tast a càrrec d'Anna Pujol, Celler Mas de les Oliveres (Gratallops).\nCena en el Restaurante "
           "Casa de los Abuelos, junto a la plaza.\n"
        << "cat" << QStringList { "Celler Mas de les Oliveres", "Restaurante Casa de los Abuelos" };
}

void tst_DizezCompanyNames::latinStartsAndBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("companies");
    // The card payment word on a till's line and the e-bill word on a statement's line stay out
    // before each payee.
    QTest::newRow("a card or e-bill payment's word before the payee on a till's or a statement's line")
        << "Summe EUR 14,20\nEC-Zahlung Privatbank Kolbe & Sohn KG\nTerminal-ID 4711\n"
           "03.10.    eBill Rheintal Energie AG                                 61.20\n"
        << "deu" << QStringList { "Privatbank Kolbe & Sohn KG", "Rheintal Energie AG" };
    // Nouns for firm opening a sentence, even capitalised, stay out, as does the dateline before
    // the dash. A line that starts with a firm's own word keeps it.
    QTest::newRow("a firm's noun that opens a sentence capitalised; a name of its own after a line's start")
        << "SPLIT – Tvrtka Kamenolom Brač d.o.o. iz Splita potpisala je ugovor.\n"
           "Podjetje Lesnina Kranjc d.o.o. je lani zaposlilo deset ljudi.\n"
           "Drvoprerada Kovač d.o.o. iz Zadra također.\n"
        << "hrv"
        << QStringList { "Kamenolom Brač d.o.o.", "Lesnina Kranjc d.o.o.", "Drvoprerada Kovač d.o.o." };
    // An ampersand ending a line joins the next line's words into one name. The Welsh a'i stays
    // inside the signature's name.
    QTest::newRow("an ampersand or a welsh 'and his' inside a name, the line broken after the ampersand")
        << "The road works have been awarded to Okafor &\nDaughters Civil Engineering Limited.\n"
           "Yn gywir,\nSaer Coed Hughes a'i Feibion Cyf.\n"
        << "eng"
        << QStringList { "Okafor & Daughters Civil Engineering Limited",
               "Saer Coed Hughes a'i Feibion Cyf." };
    // An ampersand ending the line joins once. When a complete name with its form precedes the
    // ampersand, the two sides stay two names.
    QTest::newRow("an ampersand that ends the line above joins once; two firms around it stay two")
        << "Die Trikots liefert wie im Vorjahr die Siebdruck Wagner &\nPartner GmbH aus Kassel.\n"
           "Geliefert von Nordwind Logistik GmbH &\nMuster Bau AG.\n"
        << "deu"
        << QStringList { "Siebdruck Wagner & Partner GmbH", "Nordwind Logistik GmbH", "Muster Bau AG" };
    // A country's adjective after het or die stays out, even when it ends the line above.
    QTest::newRow("a dutch or afrikaans country's adjective after an article, the line broken after it")
        << "De motoren komen van het Duitse\nKessler Getriebebau GmbH uit Bremen.\n"
           "Die skip is gebou deur die Noorse Fjordverft Vestland AS in Bergen.\n"
        << "nld" << QStringList { "Kessler Getriebebau GmbH", "Fjordverft Vestland AS" };
    // Two trades joined by e or y, then do or del and a place, form one name after a contractor's
    // noun. Before y, a firm with its own form stays separate.
    QTest::newRow(
        "two trades joined by a conjunction before an article joined to a place; another firm before it")
        << "a empresa adxudicataria Pinturas e Cubertas do Morrazo, S.A. executará as obras.\n"
           "la contratista Aguas y Saneamientos del Sur, S.A. ejecutará la obra.\n"
           "Firmado por Acme Ltd y Canalizaciones del Norte, S.A.\n"
        << "glg"
        << QStringList { "Pinturas e Cubertas do Morrazo, S.A.", "Aguas y Saneamientos del Sur, S.A.",
               "Acme Ltd", "Canalizaciones del Norte, S.A." };
    // A bracket left open at a table cell's end starts a name that runs on in the indented line,
    // without the quoted range. A closed bracket opens nothing, and an indented line of its own is
    // a name.
    QTest::newRow(
        "a name's start after a bracket left open in a table's cell above; a closed bracket opens none")
        << "  6   Door handle, brushed steel (Farrier      £18.25     £109.50\n"
           "      Hardware Co. \"Oak\" range)\n"
           "  2   Hinges (pair), black                    £4.00      £8.00\n"
           "      Northfield Supply Ltd.\n"
        << "eng" << QStringList { "Farrier Hardware Co.", "Northfield Supply Ltd." };
    // A German noun opening the bracket above stays out. The name on the next line ends at the
    // comma before the town.
    QTest::newRow("a German noun opening a bracket above a name is none of its words")
        << "4     1       psch     Verglasung Schaukasten (Fremdleistung        640,00     640,00\n"
           "                       Glaserei Brandl GmbH, Rosenheim)\n"
        << "deu" << QStringList { "Glaserei Brandl GmbH" };
    // After a label's colon inside a bracket, the word that ends the line joins the bank's words
    // on the next line.
    QTest::newRow("a name's start after a label's colon in a bracket above; its bank's words alone are none")
        << "A munkabért a Munkáltató a megjelölt bankszámlára utalja (számlavezető: Tiszántúli\n"
           "   Kereskedelmi Bank Zrt.).\n"
        << "hun" << QStringList { "Tiszántúli Kereskedelmi Bank Zrt." };
    // A trade joined to its place by du opens the first statement column. An invoice word and du
    // before the second name stay out.
    QTest::newRow(
        "a trade and its place joined by an article open a statement's column; a paper's kind does not")
        << "Date      Libellé                                         Débit\n"
           "12.09.    Eaux du Léman SA, facture 0044                  48.95\n"
           "14.09.    Facture du Garage Morel SA                     120.00\n"
        << "fra" << QStringList { "Eaux du Léman SA", "Garage Morel SA" };
    // së between a noun and its genitive stays inside the name. After a lower-case noun, të does
    // not open a name, which starts at the next capital.
    QTest::newRow("albanian article linking a noun to its genitive inside a name; after a lower-case noun it "
                  "opens none")
        << "Pagesa bëhet pranë Bankës së Jugut sh.a., dega Vlorë.\n"
           "Afati i pagesës të Ujësjellësit Vlorë sh.a. është 30 ditë.\n"
        << "sqi" << QStringList { "Bankës së Jugut sh.a.", "Ujësjellësit Vlorë sh.a." };
    // U and Pod before an adjective stay in the venues' names. The sentence-opening preposition U
    // stays out, leaving the bank's words and form.
    QTest::newRow(
        "a slavic inn's venue and preposition before its adjective; a sentence's preposition alone is none")
        << "Restaurace U Černého koně s.r.o.\n"
           "Objednávka pro Hostinec Pod Starým dubem s.r.o. je hotová.\n"
           "U Moravské banky a.s. máme účet.\n"
        << "ces"
        << QStringList { "Restaurace U Černého koně s.r.o.", "Hostinec Pod Starým dubem s.r.o.",
               "Moravské banky a.s." };
    // delle and dos stay in the bank names, which end at the comma before the account numbers.
    QTest::newRow("a romance bank's name goes on after a preposition with its article in the plural")
        << "Pagamento: bonifico su Banca Popolare delle Dolomiti, IBAN IT60X0542811101000000123456.\n"
           "Conta no Banco dos Pescadores, NIB 0036 0000 9910 5867 2319 2.\n"
        << "ita" << QStringList { "Banca Popolare delle Dolomiti", "Banco dos Pescadores" };
    // On the letterhead the trade noun is the name's last word. In the sentence more words follow
    // it, so the expected name stops before it.
    QTest::newRow("a trade's noun that ends a letterhead's name is its end; before more words it is not")
        << "ATELIER LAFARGUE MENUISERIE\nPaul Lafargue – Artisan menuisier\n12, rue des Lilas\n\n"
           "Les portes viennent de l'Atelier Lafargue Menuiserie Bordelaise depuis dix ans.\n"
        << "fra" << QStringList { "ATELIER LAFARGUE MENUISERIE", "Atelier Lafargue" };
    // A payment word with its endings opens the first sentence and stays out. The central bank
    // after a similar word gives nothing.
    QTest::newRow(
        "a turkish payment's word with its endings opens the sentence; the central bank after it is none")
        << "Ödemenizi Ege Kredi Bankası şubelerinden yapabilirsiniz.\n"
           "Taksitlerinizi Merkez Bankası kurundan hesaplıyoruz.\n"
        << "tur" << QStringList { "Ege Kredi Bankası" };
    // AS after Ind names an accounting standard and gives nothing. AS before a verb ends a firm's
    // name.
    QTest::newRow("an accounting standard's letters before what they govern; a firm's form before a verb")
        << "Led the close and Ind AS reporting for the group.\nOur partner Fjellnett AS reported strong "
           "growth.\n"
        << "eng" << QStringList { "Fjellnett AS" };
    // A cooperative bank keeps its region, its kind and its seat after w up to the comma. A plain
    // bank's form ends its name before w.
    QTest::newRow("a polish cooperative bank's region before its kind and its seat after it; a plain bank's "
                  "form ends it")
        << "Bank: Bank Kaszubski Spółdzielczy w Kartuzach, nr rachunku 41 8348 0003 0000 0012 7701 0001\n"
           "Bank Pomorski SA w Gdańsku\n"
        << "pol" << QStringList { "Bank Kaszubski Spółdzielczy w Kartuzach", "Bank Pomorski SA" };
}

void tst_DizezCompanyNames::brokenNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("companies");
    // The name's first word ends the line above. The case ending after Oy's colon stays out.
    QTest::newRow("finnish name declined by an ending after its form, its first word on the line above")
        << "Jos laskua ei makseta eräpäivään mennessä, siirrämme asian hoidettavaksi Perintätoimisto\n"
           "Länsi-Rannikon Perintä Oy:lle.\n"
        << "fin" << QStringList { "Perintätoimisto Länsi-Rannikon Perintä Oy" };
    // Oy has no dot, so the full stop after it ends the sentence and not the name. The lower-case
    // role word before the first part stays out.
    QTest::newRow("full stop after a form without a dot, one word of the name on the line above")
        << "Työmaan valvojana toimii koko korjauksen ajan rakennuttajakonsultti Suunnittelutoimisto\n"
           "Harju & Lehto Oy. Vesi on katkaistuna tiistaina.\n"
        << "fin" << QStringList { "Suunnittelutoimisto Harju & Lehto Oy" };
    // One capitalised word that ends a prose line joins the name ending the next line.
    QTest::newRow("one capitalised word ends a prose line before the name that ends the next")
        << "Los repuestos para la cámara frigorífica de la tienda nos los suministra Distribuciones\n"
           "Frigoríficas Levante, S.A.\n"
        << "spa" << QStringList { "Distribuciones Frigoríficas Levante, S.A." };
    // A given name, and a town after de, ending the line above don't join the names on the next
    // lines.
    QTest::newRow("a given name or a town alone at the end of the line above opens no name")
        << "La gestión de los pedidos de la tienda la llevará a partir de este mes Pedro\n"
           "Servicios Integrales Ruiz, S.L.\n\n"
           "Las cámaras frigoríficas se guardan desde el año pasado en un almacén de Valencia\n"
           "Frigoríficos Turia, S.A.\n"
        << "spa" << QStringList { "Servicios Integrales Ruiz, S.L.", "Frigoríficos Turia, S.A." };
    // A German noun alone at the end of the line above doesn't join the name.
    QTest::newRow("a german noun alone at the end of the line above opens no name")
        << "Die Kosten für die Anfahrt der Monteure trägt nach dem Vertrag für das Material\n"
           "Nordwind Logistik GmbH. Die Rechnung folgt.\n"
        << "deu" << QStringList { "Nordwind Logistik GmbH" };
    // A month's name ending the line above doesn't join the name.
    QTest::newRow("an english month alone at the end of the line above opens no name")
        << "The carrier for all the deliveries booked through the portal from the first of June\n"
           "Harbour Freight Ltd. Please book the slots a week ahead.\n"
        << "eng" << QStringList { "Harbour Freight Ltd." };
    // In an address block, the owner's line that starts with di or de joins the trade's name above
    // it with a space. The street and postcode lines stay out.
    QTest::newRow("romance owner's line under the trade's name in an address block")
        << "Destinatario:\nPasticceria Al Duomo\ndi Bassi Anna & C. s.a.s.\nVia Roma 12\n20121 Milano "
           "(MI)\n\n"
           "Cliente:\nPanadería La Espiga\nde Ruiz Hermanos, S.L.\nCalle Mayor 3\n"
        << "ita"
        << QStringList { "Pasticceria Al Duomo di Bassi Anna & C. s.a.s.",
               "Panadería La Espiga de Ruiz Hermanos, S.L." };
    // The owner's line joins the sign in capitals above it. Under a document heading it stands
    // alone.
    QTest::newRow("romance owner's line under the sign in capitals, not under a document's heading")
        << "TRATTORIA AL PONTE VECCHIO\ndi Bassi Anna & C. s.a.s.\nVia Roma 5, Verona\n\n"
           "PREVENTIVO LAVORI\ndi Neri Paolo & C. s.n.c.\n"
        << "ita"
        << QStringList { "TRATTORIA AL PONTE VECCHIO di Bassi Anna & C. s.a.s.", "Neri Paolo & C. s.n.c." };
    // An agent's da before the carrier stays out. A person's name above the owner's line doesn't
    // join it.
    QTest::newRow("an agent's da or a person's name above a name opens no name")
        << "Merce Ritirata\nda Trasporti Bassi S.r.l.\n\nAnna Conti\ndi Conti Anna & C. s.a.s.\n"
        << "ita" << QStringList { "Trasporti Bassi S.r.l.", "Conti Anna & C. s.a.s." };
    // The name fills its cell's line and its form opens the next, and they join into one name. The
    // label in the bracket and the town after the comma stay out.
    QTest::newRow("a name fills its cell's line, its form opening the next")
        << "2    Okna dachowe 78x118        4      980,00    (producent:\n"
           "     Fabryka Okien Drewnianych LUX\n     Sp. z o.o., Kalisz)\n"
        << "pol" << QStringList { "Fabryka Okien Drewnianych LUX Sp. z o.o." };
    // A person above a line that opens with a form is not joined, so nothing is expected.
    QTest::newRow("a person's name above a line that opens with a form opens no name")
        << "Z poważaniem\n\nMaria Kowalska\nSp. z o.o., ul. Polna 4, Kalisz\n"
        << "pol" << QStringList {};
    // The second genitive on the next line joins the bank's name, and the full stop after it stays
    // out.
    QTest::newRow("greek bank's second genitive on the line below, the sentence ending after it")
        << "Η προκαταβολή μπορεί να κατατεθεί στον λογαριασμό μας στην Τράπεζα Αιγαίου\nΑποταμιεύσεως.\n"
        << "ell" << QStringList { "Τράπεζα Αιγαίου Αποταμιεύσεως" };
    // A line below a bank's name that holds a place and a date adds nothing to the name.
    QTest::newRow("a greek line below a bank's name in another case opens no part of it")
        << "Πληρωμή: Τράπεζα Πειραιώς\nΑθήνα, 3 Μαΐου 2025\n"
        << "ell" << QStringList { "Τράπεζα Πειραιώς" };
    // The sentence breaks the name over two lines and the signature writes it whole. Only one
    // entry is expected, without the sentence's trailing dot.
    QTest::newRow("a sentence's line breaking a name the signature writes whole")
        << "Secretari: Sr. Pere Vidal, col·legiat, en representació de Gestió de Finques\nAlt Montsant, "
           "SL.\n\n"
           "La presidenta                                 El secretari\n"
           "Anna Puig                                     Pere Vidal\n"
           "                                              Gestió de Finques Alt Montsant, SL\n"
        << "cat" << QStringList { "Gestió de Finques Alt Montsant, SL" };
    // A capital word ending the line joins the indented next line. The lower-case bracket and the
    // table's numbers stay out.
    QTest::newRow("a sentence's line breaking a name before a bracket of its own in lower case")
        << "H3.2 pine decking 140x32, supplied by Rimu\n"
           "  Valley Timber Ltd (docket 55102)                    64 m    11.40      729.60\n"
        << "eng" << QStringList { "Rimu Valley Timber Ltd" };
    // The footer's columns hold a name above a kind joined to its form. Nothing from them is
    // expected, only the letterhead.
    QTest::newRow("a german kind joined to its form alone on a footer's line, its name in the column above")
        << "Schreinerei Brandl GmbH & Co. KG\n\n"
           "Sitz: Regensburg                     Komplementärin: Harlander            IBAN DE41 7503 0414 "
           "0002\n"
           "Tel. 0941 46 29 90                   Verwaltungs-GmbH, AG Regensburg      BIC WEIZDEM1XXX\n"
        << "deu" << QStringList { "Schreinerei Brandl GmbH & Co. KG" };
}

void tst_DizezCompanyNames::namesCutInLatinAndCyrillic_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("companies");
    // Dutch 't, with a straight or a curly apostrophe, stays inside names. & Zn. stays in too,
    // even where its dot meets the end of a sentence.
    QTest::newRow("dutch elided article and sons' abbreviation inside a name, the sons ending a trade's")
        << "Het vlees komt voortaan van Slagerij 't Hoekje in Meppel.\n"
           "Bestelling voor Bakkerij 't Stoepje V.O.F., Kerkstraat 3.\n"
           "Café ’t Pleintje B.V. levert de koffie.\nUitvoering: Timmermans & Zn. Schilders V.O.F.\n"
           "Met dank aan Bakkerij Hoogeveen & Zn. Daarna niets meer.\n"
        << "nld"
        << QStringList { "Slagerij 't Hoekje", "Bakkerij 't Stoepje V.O.F.", "Café ’t Pleintje B.V.",
               "Timmermans & Zn. Schilders V.O.F.", "Bakkerij Hoogeveen & Zn." };
    // The rent and salary words opening each statement line stay out. AB in the middle of a
    // capitals name keeps the words on both sides.
    QTest::newRow("swedish kind's genitive, its form and its own name on a statement's capital line")
        << "KONTOUTDRAG\n2026-03-25  HYRA BYGGNADS AB LINDHEM           -6 200,00\n"
           "2026-03-26  LÖN PERSSONS AB                   21 000,00\n"
        << "swe" << QStringList { "BYGGNADS AB LINDHEM", "PERSSONS AB" };
    // In the right column the owner after the quoted name stays in, up to the gap before the tax
    // number. The place after the lower quoted name stays out.
    QTest::newRow("polish sole trader's owner after the quoted name, up to the column's gap; no place")
        << "Sprzedawca:                        Nabywca:\n"
           "KORMAX Sp. z o.o.                  Pracownia Stolarska „Wiórek” Zbigniew Wiórek     NIP 123\n"
           "ul. Polna 3                        ul. Leśna 12\n\nSklep Ogrodniczy „Róża” Zielona Góra\n"
        << "pol"
        << QStringList { "KORMAX Sp. z o.o.", "Pracownia Stolarska „Wiórek” Zbigniew Wiórek",
               "Sklep Ogrodniczy „Róża”" };
    // A capitals line above the rest of a name that the text writes whole later gives one entry,
    // in the later title-case spelling.
    QTest::newRow("a letterhead's capitals line above the rest of a name the text writes whole elsewhere")
        << "KESSLER & SÖHNE\nHolzbau GmbH & Co. KG\nAm Hafen 3 · 28195 Bremen\n\nKessler & Söhne Holzbau "
           "GmbH "
           "& Co. KG · Am Hafen 3\n\nRechnung\n"
        << "deu" << QStringList { "Kessler & Söhne Holzbau GmbH & Co. KG" };
    // In an Arabic sentence without capitals, the Latin name keeps do inside it and ends with S.A.
    QTest::newRow("a romance article inside a latin name that a sentence in a script without capitals names")
        << "وقعت الشركة عقدا مع المجموعة البرتغالية Conservas Atlânticas do Norte S.A. في لشبونة.\n"
        << "ara" << QStringList { "Conservas Atlânticas do Norte S.A." };
    // The Bulgarian insurer's kind abbreviation opens the name before its quotes, and АД after
    // them stays in.
    QTest::newRow("bulgarian insurer's kind before its quoted name, with its form after")
        << "Сградата е застрахована при ЗК „Тракия Живот“ АД, а автомобилът при ЗД „Балкан Инс“.\n"
        << "bul" << QStringList { "ЗК „Тракия Живот“ АД", "ЗД „Балкан Инс“" };
    // A kind's adjectives end a column's row, and the quoted name and owner in that column below
    // join them. The carrier's kind with only an address below gives nothing.
    QTest::newRow("polish kind's adjectives ending a column's row, the quoted name and owner below them")
        << "Dostawca:                         Odbiorca:\n"
           "KORMAX Sp. z o.o.                 Firma Remontowo-Budowlana\n"
           "ul. Polna 3                       „BUDREX” Zenon Wierzba\n\n"
           "Przewoźnik:                       Firma Transportowo-Handlowa\n"
           "                                  ul. Leśna 12\n"
        << "pol" << QStringList { "KORMAX Sp. z o.o.", "Firma Remontowo-Budowlana „BUDREX” Zenon Wierzba" };
    // A short kind or a trade's word right before the quoted name opens it, and the owner after it
    // stays. The town after the hotel's quoted name stays out, and the buyer is a person.
    QTest::newRow(
        "a trade's word or its short kind right before the quoted name, the owner after it; no place")
        << "Dostawca:                         Odbiorca:\n"
           "PPHU „KORAL” Jan Kowal            Jan Nowak\n"
           "ul. Polna 3                       ul. Leśna 12\n\nNocleg w Hotel „Pod Lipą” Zielona Góra.\n"
        << "pol" << QStringList { "PPHU „KORAL” Jan Kowal", "Hotel „Pod Lipą”" };
}

void tst_DizezCompanyNames::namesJoinedByADash_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("companies");
    // The dash and the part after it stay in the name, up to its comma and form. The sentence's
    // verb and adverb before it stay out.
    QTest::newRow("an owner and a dash after a sentence's word, czech and portuguese")
        << "Zboží nám nadále dodává Pekárna Dolní Lhota – Kvalita, spol. s r.o., jako vždy.\n"
        << "ces" << QStringList { "Pekárna Dolní Lhota – Kvalita, spol. s r.o." };
    // da inside the name and the dash before the trade part stay in. The agent's por stays out.
    QTest::newRow("a portuguese owner joined by a particle after a preposition")
        << "O bar a bordo é explorado por Sabores da Serra – Restauração, Lda.\n"
        << "por" << QStringList { "Sabores da Serra – Restauração, Lda." };
    // delle between capitals makes the words before the dash a periodical's name, so only the part
    // after the dash is expected.
    QTest::newRow("an article between capitals makes the words before the dash a paper's name")
        << "Lo riporta il settimanale Voce delle Colline – Editrice Brembana S.r.l. nel suo numero.\n"
        << "ita" << QStringList { "Editrice Brembana S.r.l." };
    // An aside between two dashes stops the name before it. A conjunction between capitals before
    // the dash leaves only the part after the dash.
    QTest::newRow("a dash closing an aside and a conjunction between capitals leave the owner out")
        << "Notiziario del Lago – testata registrata al Tribunale di Como – Stampa Lariana S.r.l.\n"
           "Pago ogni mese a b c Casa Bruni e Figli – Mobili, Lda.\n"
        << "ita" << QStringList { "Stampa Lariana S.r.l.", "Mobili, Lda." };
    // An address block's capitals line with do and das and a dash is expected whole.
    QTest::newRow("an owner in capitals with its particles heading an address block's line")
        << "Exmos. Senhores\nAZEITES DO MONTE DAS OLIVEIRAS ALTAS – SOCIEDADE AGRÍCOLA, S.A.\n"
           "Rua do Lagar 4\n"
        << "por" << QStringList { "AZEITES DO MONTE DAS OLIVEIRAS ALTAS – SOCIEDADE AGRÍCOLA, S.A." };
    // The item label before the dash stays out, though the carrier begins with the same word. The
    // quantity and price columns stay out.
    QTest::newRow("an invoice item's label before a dash and the carrier named by the same word")
        << "Položka                                  Množství    Cena\n"
           "Doprava – Doprava Horácko Kurýr s.r.o.        1      980,00\n"
        << "ces" << QStringList { "Doprava Horácko Kurýr s.r.o." };
    // A bracket closing on the next line joins the indented word to the name. The architect's
    // title and name before the bracket stay out.
    QTest::newRow("a trade's name inside a bracket that closes on the next line")
        << "- progetto firmato dall'arch. Laura Rota (Studio Rota\n  Architettura);\n- altro.\n"
        << "ita" << QStringList { "Studio Rota Architettura" };
    // soc. agr. a r.l. and Società Agricola a r.l. end names in lower and title case. The town
    // after the comma stays out.
    QTest::newRow("an italian agricultural company's form in either case")
        << "Ho lavorato presso il Caseificio La Mozzarella soc. agr. a r.l., Eboli.\n"
           "Fornitore: Cantina Monte Verde Società Agricola a r.l.\n"
        << "ita"
        << QStringList { "Caseificio La Mozzarella soc. agr. a r.l.",
               "Cantina Monte Verde Società Agricola a r.l." };
}

// Builds main with a QCoreApplication and no GUI, and runs every private slot of this class. The
// moc include after it is needed because Q_OBJECT is used in a .cpp file.
QTEST_GUILESS_MAIN(tst_DizezCompanyNames)
#include "tst_dizezcompanynames.moc"
