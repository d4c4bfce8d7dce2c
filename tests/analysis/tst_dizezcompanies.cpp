// Companies in Latin-script texts by the text's language: where their names start and end.

#include "analysis.h"
#include "dizezfixtures.h"

#include <QtTest>

using namespace vaj::dizez;

// A QObject test class whose private slots QtTest finds through the meta-object that Q_OBJECT
// declares and the moc file included at the end supplies. It holds no state: each test slot calls
// one shared helper, and its paired _data slot supplies the rows.
class tst_DizezCompanies : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs each private slot as a test and pairs a slot named X_data with X. It calls the
    // data slot first, then calls X once for each row the data slot added.
    void companiesByLanguage_data();
    // The helper takes no arguments, so a row's text, language and expected names can reach it
    // only through the data row QtTest has made current.
    void companiesByLanguage() { testing::companiesByLanguage(); }
    // Where a Latin-script company's name starts.
    void companyStarts_data();
    // This runs the same helper as the slot above. Only the rows of companyStarts_data differ, so
    // a failure names this slot and the row's tag.
    void companyStarts() { testing::companiesByLanguage(); }
    // Where a name with a legal form ends, and letters that look like a form but end no firm's name.
    void companyNameEnds_data();
    // Splitting the rows over five slots lets one group run alone: name the slot, or slot:tag, on
    // the test binary's command line.
    void companyNameEnds() { testing::companiesByLanguage(); }
    // Where the name of a firm without a legal form, named by its trade or as a bank, ends.
    void tradeNames_data();
    void tradeNames() { testing::companiesByLanguage(); }
    // Latin-script names cut at a line's or a sentence's words around them.
    void latinNameCuts_data();
    void latinNameCuts() { testing::companiesByLanguage(); }
    // Payees on the lines of bank statements, card exports and receipts.
    void statementPayees_data();
    // Same helper again, this time over the bank-statement and receipt rows.
    void statementPayees() { testing::companiesByLanguage(); }
};

// Companies by the text's language: a language's grammar puts words before a firm's name.
void tst_DizezCompanies::companiesByLanguage_data()
{
    // Every table in this file declares these three columns in this order. Each row must push a
    // QString, a QString and a QStringList, and QtTest asserts when a pushed value's type does not
    // match its column.
    QTest::addColumn<QString>("text");
    // The caller gives the language as a three-letter code, such as "deu" or "fra". The second row
    // shows that the same words under another code give a different name start, so this column
    // changes the result and does not just label the row.
    QTest::addColumn<QString>("language");
    // An empty list means the text must give no company at all. Many rows use this to pin down
    // text that only looks like a name.
    QTest::addColumn<QStringList>("companies");
    // One Turkish text with three names, each ending in A.Ş. The first two follow a possessive
    // noun that opens the sentence, and the third opens its own sentence.
    const QString turkish
        = "Siparişiniz Anadolu Kargo Taşımacılık A.Ş. tarafından teslim alınmıştır.\nÖdemeniz "
          "Akdeniz Katılım Bankası A.Ş. ile alınmıştır.\nDeniz Kargo Lojistik A.Ş. getirdi.";
    // Under "tur" each opening possessive noun is left out, so every expected name starts at its
    // first proper word and ends with its form.
    QTest::newRow("turkish: a possessive noun opens the sentence before the name")
        << turkish << "tur"
        << QStringList { "Anadolu Kargo Taşımacılık A.Ş.", "Akdeniz Katılım Bankası A.Ş.",
               "Deniz Kargo Lojistik A.Ş." };
    // The same possessive noun, under "eng", is kept at the front of the expected name. The
    // language code alone decides whether it is cut.
    QTest::newRow("the same words in another language's text")
        << "Siparişiniz Anadolu Kargo A.Ş. came."
        << "eng" << QStringList { "Siparişiniz Anadolu Kargo A.Ş." };
    // Two bank phrases follow "a" and "an", and a third follows "to". All three end in "Bank" with
    // capitalised words before it.
    const QString banks = "The money went through a Swiss Bank, then an Offshore Bank, then to Harbour "
                          "Savings Bank.";
    // Only the third phrase is expected. A kind of bank after an indefinite article names a
    // category, not a firm.
    QTest::newRow("english: a kind of bank after an indefinite article")
        << banks << "eng" << QStringList { "Harbour Savings Bank" };
    // Here "a" is the Italian preposition before a bank's name, not the English article. Under
    // "ita" the name after it is kept.
    QTest::newRow("italian: a bank after the preposition a") << "Bonifico a Deutsche Bank."
                                                             << "ita" << QStringList { "Deutsche Bank" };
    // Firms named by their trade's word, or called firms by a sentence, without a legal form.
    QTest::newRow("trade: a German letterhead and the firm a sentence calls one")
        << "Elektro Wagner\nMeisterbetrieb · Inh. Stefan Wagner\nHauptstraße 48 · 97447 Gerolzhofen\n\n"
           "Die neue Heizung baut die Firma Hüls Haustechnik ein. Das Mehl kommt von der Kunstmühle "
           "Gunzenhausen."
        << "deu" << QStringList { "Elektro Wagner", "Hüls Haustechnik", "Kunstmühle Gunzenhausen" };
    // A heading's trade noun followed by the noun for opening hours must not read as a trade with
    // a name after it. The result is empty.
    QTest::newRow("trade: a German heading's nouns name no firm")
        << "Bäckerei Öffnungszeiten\nMontag bis Freitag 6 bis 18 Uhr, Samstag 6 bis 12 Uhr."
        << "deu" << QStringList {};
    // Two names joined by "e del" come out as two firms. The third name ends before "di" and its
    // town, so the seat stays outside the name.
    QTest::newRow("trade: Italian names in a sentence end at the next trade and at the seat")
        << "In piazza i forni della Pasticceria Donizetti e del Panificio Rota sforneranno il pane; la "
           "farina arriva dal Molino Pagani di Treviglio."
        << "ita" << QStringList { "Pasticceria Donizetti", "Panificio Rota", "Molino Pagani" };
    // The capitals letterhead keeps its "& FILS". In the sentence, "et Fils" stays inside the
    // name. The bracketed given name after it and the "et" before the next trade do not.
    QTest::newRow("trade: a French letterhead in capitals and a firm joined by 'et'")
        << "MENUISERIE GIRAUD & FILS\n12 rue des Artisans\n\nTrois devis : l'entreprise Delattre et Fils "
           "(Albert) et Transports Chevalier."
        << "fra" << QStringList { "MENUISERIE GIRAUD & FILS", "Delattre et Fils", "Transports Chevalier" };
    // Under "spa" only the two names after "a" in the Spanish sentence are expected. The Dutch
    // sentence after them gives nothing, though the next row finds that same Dutch name under
    // "nld".
    QTest::newRow("trade: Spanish, Dutch and Polish sentences")
        << "Se pedirá patrocinio a Cervezas Cruzcampo y a Farmacia Reina. Huurinstrumenten van Muziekhandel "
           "Kroon gaan terug."
        << "spa" << QStringList { "Cervezas Cruzcampo", "Farmacia Reina" };
    // Under "nld" a name after a trade word runs through the article "Het" inside it. After
    // lower-case "bakkerij" only the owner's name with "& Zn." is expected, so the lower-case
    // trade word stays out.
    QTest::newRow("trade: Dutch sentences")
        << "Huurinstrumenten van Muziekhandel Kroon moeten terug. Na afloop schenkt Koffiebranderij Het "
           "Zeepaardje koffie; bakkerij Hoogeveen & Zn. levert."
        << "nld" << QStringList { "Muziekhandel Kroon", "Koffiebranderij Het Zeepaardje", "Hoogeveen & Zn." };
    // A trade noun with a genitive noun and a town forms one three-word name. After "od firmy" the
    // single capitalised word is itself the expected name.
    QTest::newRow("trade: Polish sentence")
        << "Granit dostarczy Kopalnia Granitu Strzegom, a impregnaty pochodzą od firmy Remmers."
        << "pol" << QStringList { "Kopalnia Granitu Strzegom", "Remmers" };
    // Adjacent string literals join with no break, so "Sp. z o.o." reaches the code whole. The
    // capitals letterhead and the mixed-case seller line carry the same form, and only the
    // capitals spelling is expected.
    QTest::newRow("trade: a letterhead in capitals of a name its legal form finds")
        << "DRUKARNIA ODRZAŃSKA Sp. z o.o.\nul. Kościuszki 12, Wrocław\n\nSprzedawca: Drukarnia Odrzańska "
           "Sp. z "
           "o.o."
        << "pol" << QStringList { "DRUKARNIA ODRZAŃSKA Sp. z o.o." };
    // Trade endings such as Hire, Bakery, Sawmills, Building Society and Garden Centre close the
    // five English names. In the last sentence the words for football coaches, in lower case or
    // capitalised, name no firm.
    QTest::newRow("trade: English names that end in a small firm's trade")
        << "The pump was lent by Dacre Plant Hire, the cakes are by Sugar & Spice Bakery and the timber "
           "comes from Ellerby Sawmills. Pay to Yorkshire Building Society or book with Greenhalgh's Garden "
           "Centre. Our football coaches and the Football Coaches meet on Monday."
        << "eng"
        << QStringList { "Dacre Plant Hire", "Sugar & Spice Bakery", "Ellerby Sawmills",
               "Yorkshire Building Society", "Greenhalgh's Garden Centre" };
    // The owner's given name and surname after the shop's two words stay in the first name. A
    // single word on the line after "firma" is the second name, and "z" with the town after it is
    // cut.
    QTest::newRow("trade: the owner's name after a shop's, a name on the sentence's next line")
        << "Kwiaciarnia Leśna Anna Dudziak\nul. Leśna 4\n\nTransport zapewni firma\nTranspol z Krakowa."
        << "pol" << QStringList { "Kwiaciarnia Leśna Anna Dudziak", "Transpol" };
    // The name ends at its line's end. The next line's street and number add nothing, and
    // lower-case "studio" after "e dallo" gives no second firm.
    QTest::newRow("trade: a street and its number on the sentence's next line are no part of the name")
        << "Il progetto è curato dallo Studio Amministrazioni Maffei\nVia Vercelli, 12 e dallo studio Rota."
        << "ita" << QStringList { "Studio Amministrazioni Maffei" };
    // The signature writes the name with B.V., and the subject line writes it without, followed by
    // a town. Both spellings are expected, the second without the town, as the signature's
    // spelling marks where the name ends.
    QTest::newRow("trade: a town after a name that the text writes without it before its form")
        << "Onderwerp: Bestelling week 12 – Bakkerij De Graanschuur Zwolle\n\nGraag leveren wij op "
           "dinsdag.\n\nMet vriendelijke groet,\nBakkerij De Graanschuur B.V.\nZwolle"
        << "nld" << QStringList { "Bakkerij De Graanschuur B.V.", "Bakkerij De Graanschuur" };
    // After the first name, a comma, SARL and "au capital de" stay outside it. For the second
    // name, a bare SAS between commas is kept with its comma.
    QTest::newRow("trade: the kind of company with its capital after a comma is no part of the name")
        << "Entre les soussignés : la société Cabinet Garnier Immobilier, SARL au capital de 15 000 €, RCS "
           "Grenoble 412 556 780, et la Boulangerie Vidal, SAS, rue des Alpes."
        << "fra" << QStringList { "Cabinet Garnier Immobilier", "Boulangerie Vidal, SAS" };
    // A compound trade noun heading the first line gives nothing, and so does the address line
    // under it. The chamber of commerce at the end is no firm either.
    QTest::newRow("trade: a street and its number on the line after a trade's noun are the address's")
        << "Horeca- en cateringgroothandel\nMolenweg 12, 9101 AB Dokkum\ngedeponeerd bij de Kamer van "
           "Koophandel."
        << "nld" << QStringList {};
    // One trade word alone on a line is a heading. It is not joined to the next line's towns, so
    // the result is empty.
    QTest::newRow("trade: a heading above a name on the next line is no sentence")
        << "Transportes\nMadrid, Sevilla y Zaragoza cada día."
        << "spa" << QStringList {};
    // Under "swe" the hotel's name ends before "i", so the place after it is cut.
    QTest::newRow("trade: Swedish and Norwegian names, a chamber of commerce")
        << "Julbord hålls på Hotell Utsikten i Köping."
        << "swe" << QStringList { "Hotell Utsikten" };
    // The chamber of commerce with its region and a register number is a public body, not a trade,
    // and nothing is expected.
    QTest::newRow("trade: the Dutch chamber of commerce is no trade")
        << "Ingeschreven bij de Kamer van Koophandel Midden-Nederland onder nummer 3021."
        << "nld" << QStringList {};
    // In this CV line, the employer field after a comma is a name, and the town after the next
    // comma is cut. The town hall line that opens with "Hôtel de" gives no firm.
    QTest::newRow("trade: a CV's field after a comma, a name that starts with a joining word")
        << "Été 2015 : Saisonnier, Domaine du Grand Chêne, Gaillac\nHôtel de Ville de Lyon, stage"
        << "fra" << QStringList { "Domaine du Grand Chêne" };
    // A lower-case "do" inside the name does not stop it. ", S.A." stays, while ", de" and the
    // town after it are cut.
    QTest::newRow("trade: the legal form after a name with a lower-case word")
        << "Os vidros subminístraos Cristalería do Miño, S.A., de Ourense."
        << "glg" << QStringList { "Cristalería do Miño, S.A." };
    // In the semicolon table, both nursery names are firms, though their words contain the words
    // for school.
    QTest::newRow("trade: tree nurseries are no schools")
        << "Varenr;Navn;Leverandør\n1;Æble;Hammershøj Planteskole\n2;Blomme;Baumschule Petersen GmbH\n"
        << "dan" << QStringList { "Baumschule Petersen GmbH", "Hammershøj Planteskole" };
    // The name with s.r.o. and the same name later without it are both listed, since the two
    // spellings differ. The town after the first one's comma is cut.
    QTest::newRow("trade: a name written with and without its legal form, each spelling")
        << "Zprostředkovatel: Reality Haná s.r.o., Olomouc\nProvizi hradí pronajímatel společnosti Reality "
           "Haná "
           "podle smlouvy."
        << "ces" << QStringList { "Reality Haná s.r.o.", "Reality Haná" };
    // The capitals letterhead ends with ", S.L.". The signature's mixed-case line without a form
    // is a second spelling and is listed too. The address and the signer's line give nothing.
    QTest::newRow("trade: a letterhead in capitals with its form and a signature in mixed case")
        << "CARPINTARÍA IRMÁNS VILARIÑO, S.L.\nRúa do Porto 4, Vigo\n\nUn cordial saúdo,\n\nBrais Vilariño\n"
           "Carpintaría Irmáns Vilariño\n"
        << "glg" << QStringList { "CARPINTARÍA IRMÁNS VILARIÑO, S.L.", "Carpintaría Irmáns Vilariño" };
    // After "la empresa", a person's given name and surname, and a single word in capitals, are no
    // firm. The result is empty.
    QTest::newRow("trade: a person or a word in capitals after a firm's word")
        << "Habló con la empresa Juan García ayer. Configure la empresa DEFAULT en el archivo."
        << "spa" << QStringList {};
    // A balance label and a transfer label each stand before the same savings bank. Both labels
    // and the dates are cut, and the name found twice is listed once.
    QTest::newRow("trade: a statement's label before a bank's name, read again from the bank")
        << "Kontostand Sparkasse Vorderpfalz am 31.12.: 9.212,55 €\nÜberweisung Sparkasse Vorderpfalz "
           "vom 2.1.\n"
        << "deu" << QStringList { "Sparkasse Vorderpfalz" };
    // The development bank and the national bank are public and left out, and so is the Romanian
    // national bank at the end. Only the savings bank's name is expected.
    QTest::newRow("trade: development and national banks are public, a savings bank beside them a firm")
        << "A hitelt a Magyar Fejlesztési Bank adja, a számlát a Győri Takarék Bank vezeti; a kamatot a "
           "Magyar Nemzeti Bank alapkamata adja. Garanția: Banca Națională a României."
        << "hun" << QStringList { "Győri Takarék Bank" };
    // On the payslip, the restaurant name and number after "Avdeling:" are a department and give
    // nothing. The hotel after "på" in the next line's sentence is a firm.
    QTest::newRow("trade: a department's field on a payslip")
        << "Stilling:      Kokk, 100 %      Avdeling: Restaurant Bryggen 14\nVi spiste på Hotell "
           "Fjordgløtt.\n"
        << "nob" << QStringList { "Hotell Fjordgløtt" };
    // A venue noun right after "der Firma" starts a longer name that runs into a person's name,
    // and nothing from that phrase is expected. The second firm word's name, a surname and a trade
    // compound, is found.
    QTest::newRow("trade: a venue's noun alone after a firm's word starts a longer name")
        << "Der Kiosk wird von der Firma Bistro am Wasser Gülcan Aydin betrieben, die Getränke liefert die "
           "Firma Kessler Getränkehandel."
        << "deu" << QStringList { "Kessler Getränkehandel" };
    // A job-title line ending in the word for transports, above a staff number, gives nothing. In
    // the sentence, the same word ending a line joins the next line's two words into one name, cut
    // before "em".
    QTest::newRow("trade: a title's phrase over a signature's next line, a sentence over the line")
        << "Atenciosamente,\n\nRafael Bittencourt\nAnalista de Planejamento de Transportes\nMatrícula "
           "20-0317\nO frete foi feito pela Transportes\nRápido Iguaçu em março.\n"
        << "por" << QStringList { "Transportes Rápido Iguaçu" };
    // Trade adjectives in capitals joined by a hyphen, then a name in „ ” quotes, then the form,
    // make one name that keeps the quotes.
    QTest::newRow("trade: the trade's words before a quoted name and its form")
        << "PRZEDSIĘBIORSTWO HANDLOWO-USŁUGOWE „TERMOSTAL” Sp. z o.o.\nul. Przemysłowa 14\n"
        << "pol" << QStringList { "PRZEDSIĘBIORSTWO HANDLOWO-USŁUGOWE „TERMOSTAL” Sp. z o.o." };
    // A line ending in an engineering-office compound joins the next line's surname and "+
    // Partner". The name ends at the sentence's dot.
    QTest::newRow("trade: partners joined by a plus")
        << "Die Planung übernahm das Ingenieurbüro\nLechner + Partner. Der Zuschuss beträgt 40 Prozent."
        << "deu" << QStringList { "Ingenieurbüro Lechner + Partner" };
    // The bakery co-operative after "the" is left out, while the bakery name after "from" is a
    // firm.
    QTest::newRow("trade: a cooperative named by its trade")
        << "Bread comes from the Pennine Bakery Co-operative, cakes from Calder Valley Bakery."
        << "eng" << QStringList { "Calder Valley Bakery" };
    // An industries association and an electronics show begin with trade-like words but name a
    // body and an event. Only the name ending in "Electronics" before the verb is kept.
    QTest::newRow("trade: a body or an event named on after a trade")
        << "The Kent Cider Industries Association met at the Medway Electronics Show; Hallam Electronics "
           "exhibited."
        << "eng" << QStringList { "Hallam Electronics" };
    // "Craft Brewery" after a possessive and "Community Bakery" after "the" are kinds. The proper
    // name ending in "Brewery" after "is" is a firm.
    QTest::newRow("trade: a small firm's kind before its trade")
        << "My favourite Craft Brewery is Black Sheep Brewery; the Community Bakery is run by volunteers."
        << "eng" << QStringList { "Black Sheep Brewery" };
    // The object of "die Firma" breaks after its first word. The next line's surname and the whole
    // "GmbH & Co. KG" join it, and "aus" and the town end it.
    QTest::newRow("trade: a sentence's line breaking inside the name, before its last word and form")
        << "Den Auftrag hat die Firma Haustechnik\nBrunner GmbH & Co. KG aus Essenbach erhalten."
        << "deu" << QStringList { "Haustechnik Brunner GmbH & Co. KG" };
    // A central bank named only by its country is left out, while a savings-bank compound after a
    // town's name is kept.
    QTest::newRow("trade: a central bank named by its country alone")
        << "Norges Bank har satt opp renten igjen. Vi har konto i Sandnes Sparebank."
        << "nob" << QStringList { "Sandnes Sparebank" };
    // The French bank's name runs over several words up to "de Paris", and the country's central
    // bank is left out. The Italian bank's name stops before "Filiale" and the branch's town.
    QTest::newRow("trade: a Romance bank's name of more words, not its branch after it")
        << "La Banque Populaire Rives de Paris et la Banque de France ont été informées. Virement : Banca "
           "Popolare di Sondrio Filiale di Milano."
        << "fra" << QStringList { "Banque Populaire Rives de Paris", "Banca Popolare di Sondrio" };
    // The elided article "l'" and the joining "e della" stay inside the two names. "agence de" and
    // "filiale di", each after a comma, are cut.
    QTest::newRow("trade: a Romance bank's name joined by an elided article, or by \"and\" and an article")
        << "Virement à la Banque Armoricaine de l'Estuaire, agence de Vannes. Bonifico presso Banca del "
           "Canavese e della Dora S.p.A., filiale di Ivrea."
        << "fra"
        << QStringList { "Banque Armoricaine de l'Estuaire", "Banca del Canavese e della Dora S.p.A." };
    // After the card label "Paiement CB", the regional bank's words run to the line's end. On the
    // next line the name stops before "CB" and the card's last digits.
    QTest::newRow("trade: a regional bank's name of more words, not the card's word after it")
        << "Paiement CB Crédit Agricole Atlantique Vendée\nCrédit Mutuel Anjou CB 4312\n"
        << "fra" << QStringList { "Crédit Agricole Atlantique Vendée", "Crédit Mutuel Anjou" };
    // A mayor's office, schools and a public maritime domain all use trade-like nouns but are
    // public units. Only the bakery with a surname is kept.
    QTest::newRow("trade: a public body's or a school's own unit named by a trade's noun")
        << "Le Cabinet du Maire informe que les Établissements Scolaires ferment. Domaine Public Maritime : "
           "accès interdit. La Boulangerie Marchand reste ouverte."
        << "fra" << QStringList { "Boulangerie Marchand" };
    // The pharmacy whose adjective ties it to a hospital is the hospital's unit, not a firm. Only
    // the workshop with its owner's surname is kept.
    QTest::newRow("trade: a hospital's pharmacy beside a shop")
        << "Apteka Szpitalna wydaje leki. Pracownia Kamieniarska Nowak zaprasza."
        << "pol" << QStringList { "Pracownia Kamieniarska Nowak" };
    // The engineering office followed by a district in the genitive is a public body's unit. The
    // same noun followed by a surname is a firm.
    QTest::newRow("trade: a German body's office in the genitive")
        << "Das Ingenieurbüro des Landkreises prüft den Antrag, das Ingenieurbüro Lechner plant."
        << "deu" << QStringList { "Ingenieurbüro Lechner" };
    // Names after "Mayor" and "Councillor" are people, and the two funding programmes are public.
    // Only the name ending in "Motors" remains.
    QTest::newRow("trade: sponsors named by their office, public funds and programmes")
        << "The trophies were donated by Mayor Jane Smith, Councillor Tom Brown and Nidd Valley Motors. The "
           "trip was funded by Erasmus Plus and the Fondo Social Europeo."
        << "eng" << QStringList { "Nidd Valley Motors" };
    // A line ending in "de" inside the bank's name joins the next line's region. "et la" then
    // starts the second firm.
    QTest::newRow("trade: a bank's whole name over a line beside its start")
        << "Le tournoi est sponsorisé par Crédit Mutuel de\nBretagne et la Boulangerie Morvan."
        << "fra" << QStringList { "Crédit Mutuel de Bretagne", "Boulangerie Morvan" };
    // A festival and a national domain open with the trade words for garage and estate but name an
    // event and a public estate. Only the garage followed by a surname is kept.
    QTest::newRow("trade: an event and a national domain named after a trade's word")
        << "Le Garage Rock Festival revient. Le Domaine National de Chambord accueille le public. Le Garage "
           "Moreau répare les voitures."
        << "fra" << QStringList { "Garage Moreau" };
    // The labels "Empfänger Bank:" and "Kontoinhaber" are cut. The first line's bank compound with
    // its town is not expected, while the second line's two-word bank name is.
    QTest::newRow("trade: a transfer's party before a bank's word")
        << "Empfänger Bank: Nordbank Kiel\nKontoinhaber Bank Austria\n"
        << "deu" << QStringList { "Bank Austria" };
    // Each Italian bank name stops before "Conto Corrente" or "Agenzia", and an acronym in
    // capitals inside the second name stays.
    QTest::newRow("trade: a bank's name before its account's or its agency's word")
        << "Bonifico su Banca Etica Conto Corrente n. 1234 oppure su Banco BPM Agenzia 12."
        << "ita" << QStringList { "Banca Etica", "Banco BPM" };
    // An adjective of kind after "azienda", "ditta" or "impresa" names a sort of firm, and these
    // phrases give nothing: a local health unit, a sole trader and a builder. A surname followed
    // by a trade's plural, after lower-case "ditta", is a firm.
    QTest::newRow("trade: a firm's word with the adjective of its kind")
        << "La visita è a carico dell'azienda Sanitaria Locale di Lodi. Lavoro presso la ditta Individuale "
           "di mio padre. L'impresa Edile Rossi ha finito. La ditta Bianchi Impianti installa."
        << "ita" << QStringList { "Bianchi Impianti" };
    // The same rule in Polish: an adjective of kind after "Firma" at a sentence's start gives
    // nothing. The single word after lower-case "firma" is a name.
    QTest::newRow("trade: a firm's word with the adjective of its kind, at a sentence's start")
        << "Firma Rodzinna Nowak zaprasza. Ofertę złożyła firma Dachpol."
        << "pol" << QStringList { "Dachpol" };
    // A society of a city's friends after "společnosti" is no firm. The trade noun and town after
    // "společnost" are one.
    QTest::newRow("trade: a society of a place's friends after a firm's word")
        << "Členové společnosti Přátelé Prahy se sešli. Zakázku získala společnost Stavby Brno."
        << "ces" << QStringList { "Stavby Brno" };
    // The first line's cooperative bank keeps its genitive region after "Bank:". On the second
    // line, the inflected "Banku Spółdzielczym" keeps "w", the town and its adjective, and stops
    // before the dash.
    QTest::newRow("trade: Poland's cooperative banks by their land, and the town's adjective after it")
        << "Bank: Bank Spółdzielczy Ziemi Krakowskiej\nKonto w Banku Spółdzielczym w Pruszczu Gdańskim – "
           "bez zmian."
        << "pol"
        << QStringList { "Bank Spółdzielczy Ziemi Krakowskiej", "Banku Spółdzielczym w Pruszczu Gdańskim" };
    // The long run of blanks after "la empresa" is a column gap, so the next column's word gives
    // nothing. On the next line the name after "la empresa" is found.
    QTest::newRow("trade: a firm's word before a column's gap names nothing in the next column")
        << "Firma y sello de la empresa                         Recibí\nLo hizo la empresa Talleres Morales."
        << "spa" << QStringList { "Talleres Morales" };
    // A line ending in "do" inside the name joins the next line's word, and the comma after it
    // ends the name.
    QTest::newRow("trade: a sentence's line broken after a joining word inside the name")
        << "Os programas foram impressos em papel fornecido pela Papelaria Industrial do\nDouro, como "
           "sempre."
        << "por" << QStringList { "Papelaria Industrial do Douro" };
    // The sole trader's form "e.K." ends the name, and "aus" with the town after it is cut.
    QTest::newRow("trade: a small trader's form after a trade's name")
        << "Die Wartung macht die Firma Wärmetechnik Obermaier e.K. aus Königsbrunn."
        << "deu" << QStringList { "Wärmetechnik Obermaier e.K." };
    // Partnership forms close both names: "V.O.F." in capitals after a field label and its gap,
    // and "v.o.f." in lower case on a signature line after "& Zn.".
    QTest::newRow("trade: a partnership's form after a trade's name, in capitals or not")
        << "Werkgever:       Bakkerij De Gouden Korst V.O.F.\nMet vriendelijke groet,\nSchildersbedrijf De "
           "Boer & Zn. v.o.f.\n"
        << "nld"
        << QStringList { "Bakkerij De Gouden Korst V.O.F.", "Schildersbedrijf De Boer & Zn. v.o.f." };
    // The lower-case form "snc" ends the name, and the brothers' abbreviation "F.lli" stays inside
    // it. "di" and the town after the form are cut.
    QTest::newRow("trade: an Italian partnership's form in lower case")
        << "Il mobilificio acquista dalla Falegnameria F.lli Pezzotta snc di Albano."
        << "ita" << QStringList { "Falegnameria F.lli Pezzotta snc" };
    // Two letterhead columns hold trade adjectives in capitals with a surname on the next line,
    // and a housing community beside them. None of these is expected, only the bakery after
    // "firmy".
    QTest::newRow("trade: Polish adjectives of a trade's kind alone, the firm's name on the next line")
        << "PRZEDSIĘBIORSTWO HANDLOWO-USŁUGOWE              Wspólnota Mieszkaniowa\nKOWALCZYK             "
           "           ul. Dietla 64\nZamówienie dla firmy Piekarnia Mazurek."
        << "pol" << QStringList { "Piekarnia Mazurek" };
    // A hyphenated pair of surnames follows the trade word. "de Nantes" at the sentence's end is
    // the seat and stays out.
    QTest::newRow("trade: the firm's seat after a joining word at the sentence's end")
        << "Le transport sera assuré par les Autocars Brochard-Guérin de Nantes. Le départ aura lieu à 8 h."
        << "fra" << QStringList { "Autocars Brochard-Guérin" };
}

void tst_DizezCompanies::companyStarts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("companies");
    // The first name drops the article, the town's adjective and the kind of firm before it. A
    // sister-company noun is cut the same way. The third name is a compound that joins the kind to
    // the firm's own word, so it is kept whole.
    QTest::newRow(
        "german kind or kinship after an article and a town's adjective; a firm's own compound stays")
        << "Den Rohbau übernimmt die Passauer Baufirma Lindner & Söhne Bau GmbH. Die Teile härtet die "
           "Schwestergesellschaft Kessler Härtetechnik GmbH. Es liefert die Verkehrsgesellschaft Isartal "
           "GmbH.\n"
        << "deu"
        << QStringList { "Lindner & Söhne Bau GmbH", "Kessler Härtetechnik GmbH",
               "Verkehrsgesellschaft Isartal GmbH" };
    // Both names break after a trade compound that ends a line. The first ends at its GmbH before
    // the dash, and the second at "GmbH & Co. KG" before "aus".
    QTest::newRow("a name broken over a paragraph's lines")
        << "Nach der Renovierung des Turms, ausgeführt von der Kirchenmalerwerkstatt\nJohann Stöger GmbH – "
           "läuten alle fünf Glocken. Den Auftrag hat die Firma Haustechnik\nBrunner GmbH & Co. KG aus "
           "Essenbach erhalten.\n"
        << "deu"
        << QStringList { "Haustechnik Brunner GmbH & Co. KG", "Kirchenmalerwerkstatt Johann Stöger GmbH" };
    // An opening bracket at a line's end starts a name that goes on over the next line's indent.
    // The hyphenated words before the bracket give nothing, and "ja" starts the second name.
    QTest::newRow("a bracket on the line above opens the name")
        << "materiaalitoimittajana mm. Rauta-Lakeus Seinäjoki (Etelä-Pohjanmaan\n  Rautakauppa Oy) ja "
           "Lakeuden Betoni Oy\n"
        << "fin" << QStringList { "Etelä-Pohjanmaan Rautakauppa Oy", "Lakeuden Betoni Oy" };
    // Here no name joins across lines: after a heading, when a name stands alone on its line,
    // after a sentence's end, and after a treasurer's role and surname. Each of the four names
    // starts at its own line's start.
    QTest::newRow("no name broken: a heading above, a name on its own line, a sentence's end")
        << "Rechnung Nr. 12\nMüller Bau GmbH liefert die Fenster.\n\nWir danken unseren Lieferanten\nKraft "
           "Handel GmbH\nHauptstraße 4\n\nDas Angebot kam gestern.\nNord Logistik AG fährt morgen.\nAnwesend "
           "waren alle und Kassenwart Meier\nSüd Bau GmbH wird liefern.\n"
        << "deu"
        << QStringList { "Müller Bau GmbH", "Kraft Handel GmbH", "Nord Logistik AG", "Süd Bau GmbH" };
    // The abbreviations "S.C.", "Brdr." and "Hnos." open names rather than end sentences. "Kumpp."
    // sits inside a name before its "Oy".
    QTest::newRow("abbreviations that open or join a name")
        << "S.C. MOBILA CARPAȚI S.R.L.\nStr. Morii 4, Sibiu\n\nBlandt andre Brdr. Mølgaard Textil ApS og "
           "Hnos. Pérez Muebles S.L. leverer.\nRakennusliike Mäkinen & Kumpp. Oy toimitti.\n"
        << "dan"
        << QStringList { "Brdr. Mølgaard Textil ApS", "Hnos. Pérez Muebles S.L.",
               "S.C. MOBILA CARPAȚI S.R.L.", "Rakennusliike Mäkinen & Kumpp. Oy" };
    // Words before each name are cut: "Pela" on a signature, the board noun "Zarząd", and role
    // nouns in their definite form. A firm noun in definite form that opens the last line is kept.
    QTest::newRow("a signature's for, a board and a role's definite form before the name")
        << "Pela Mondego Seguros, S.A.\n\nSkargi rozpatruje Zarząd Sowa Ubezpieczenia S.A.; klient może "
           "pisać.\nSystemet ble innført i samarbeid med IT-leverandøren Dataform Ålesund AS og "
           "Leverandøren Nordvik Trelast AS.\nGartneriet Hoel AS leverer.\n"
        << "nob"
        << QStringList { "Mondego Seguros, S.A.", "Sowa Ubezpieczenia S.A.", "Dataform Ålesund AS",
               "Nordvik Trelast AS", "Gartneriet Hoel AS" };
    // The capitals letterhead keeps "E" between two trades and ends with ", LDA.". The mixed-case
    // copy after "emitido por" is not listed again. In the last line, the town and "e" before the
    // name are cut.
    QTest::newRow("two trades joined before a name with a preposition, and its letterhead in capitals")
        << "CARPINTARIA E SERRALHARIA VALE DO SOUSA, LDA.\nRua da Igreja 5, Paredes\n\nDocumento emitido por "
           "Carpintaria e Serralharia Vale do Sousa, Lda. – Conservatória do Registo.\nPagamento a Lisboa e "
           "Transportes do Tejo, Lda. até sexta.\n"
        << "por"
        << QStringList { "CARPINTARIA E SERRALHARIA VALE DO SOUSA, LDA.", "Transportes do Tejo, Lda." };
    // Two trade plurals joined by "y" open the name, and "de" before the mountain range stays
    // inside it.
    QTest::newRow("spanish: two trades joined before a name with de, not a town")
        << "Suministrado por Construcciones y Reformas Sierra de Gata S.L. en mayo.\n"
        << "spa" << QStringList { "Construcciones y Reformas Sierra de Gata S.L." };
    // Here a town stands before "y", so the name starts at the trade word after it. The name's
    // tail is the same as in the row above.
    QTest::newRow("spanish: a town joined before a name with de")
        << "Pagado a Madrid y Reformas Sierra de Gata S.L. ayer.\n"
        << "spa" << QStringList { "Reformas Sierra de Gata S.L." };
    // Inside a table field, "ja" joins the name's words. The name is bounded by the separators,
    // whether semicolons or commas.
    QTest::newRow("a name with a joining word that fills a table's field")
        << "Päivä;Summa;Laji;Saaja\n06.10.2026;-42,00;E-LASKU;Savon Energia ja Vesi Oy;FI76\n"
           "07.10.2026;-12,00,KORTTIOSTO,Kuopion Kirja ja Paperi Oy,\n"
        << "fin" << QStringList { "Savon Energia ja Vesi Oy", "Kuopion Kirja ja Paperi Oy" };
    // An adjective and a lower-case noun before the owner belong to the first name. A verb before
    // the surname starts the second name after it. A line break inside the sentence joins the
    // capitalised genitive noun to its lower-case noun.
    QTest::newRow("czech: an adjective, a noun in lower case and the owner before the form")
        << "Úklid bude zajišťovat Úklidová služba Mráz, s.r.o. od června. Smlouvu podepsal Petr "
           "zastupuje Novák s.r.o. včera.\nDům splácí úvěr od\nKomerční banky, a.s. na 450 000 Kč.\n"
        << "ces" << QStringList { "Úklidová služba Mráz, s.r.o.", "Novák s.r.o.", "Komerční banky, a.s." };
    // A board or a post, in capitals before the surname, is cut, leaving the surname and its form.
    QTest::newRow("czech: a board or a post before the owner's name is none of the name")
        << "Zápis schválila Dozorčí rada Novák s.r.o. včera. Podepsal Generální ředitel Horák s.r.o. "
           "dnes.\n"
        << "ces" << QStringList { "Novák s.r.o.", "Horák s.r.o." };
    // The bank in the locative after "pri" ends at "d.d.", and so does the pension company with an
    // amount after a run of blanks.
    QTest::newRow("slovene: the same names before d.d.")
        << "TRR pri Štajerski banki d.d.\nDodatno zavarovanje – Pokojninska družba Mura d.d.    30,00\n"
        << "slv" << QStringList { "Štajerski banki d.d.", "Pokojninska družba Mura d.d." };
    // A weekday or a month before a name is cut. A line that opens with a word both a month and a
    // given name keeps that word in the firm's name.
    QTest::newRow("a date's day or month before the name, not a given name")
        << "Earlier this week, on Monday Acme Widgets Ltd announced a deal.\nIm Januar Nordwind Logistik "
           "GmbH "
           "kam.\nAugust Storck KG liefert.\n"
        << "eng" << QStringList { "Acme Widgets Ltd", "Nordwind Logistik GmbH", "August Storck KG" };
    // Prepositions and firm nouns before the five names are cut, in several languages. After "Za",
    // the plural trade noun stays as the name's first word.
    QTest::newRow("a sentence's preposition or the firm's noun before the name")
        << "Selskapet Dataform AS leverer. Společnost Novák s.r.o. dodala. Presso Banca Sella S.p.A. è "
           "aperto.\nNamens Bakkerij Jansen B.V.\nZa Stavby Horák s.r.o.\n"
        << "nob"
        << QStringList { "Dataform AS", "Novák s.r.o.", "Banca Sella S.p.A.", "Bakkerij Jansen B.V.",
               "Stavby Horák s.r.o." };
    // On the statement, the date, the column words and payment kinds such as salary and direct
    // debit are cut. This holds in capitals and in quoted CSV fields alike.
    QTest::newRow("a statement line's date, payment kind or purpose before the payee")
        << "Date     Details                              Paid out   Paid in\n02 Oct   SALARY HALLAMSHIRE "
           "STEEL "
           "LTD            2,214.38\n05 Oct   DD CALDER VALLEY WATER PLC      41.20\n"
           "\"07.10.2026\";\"Betalingsservice Fynsk Forsikring A/S\";\"-689,00\"\n"
           "\"15.10.2026\";\"Løn Hjulmager Elektronik ApS\";\"18.300,00\"\n"
        << "eng"
        << QStringList { "HALLAMSHIRE STEEL LTD", "CALDER VALLEY WATER PLC", "Fynsk Forsikring A/S",
               "Hjulmager Elektronik ApS" };
    // The contractor noun in definite form before the name is cut, and "återkommer" ends it.
    QTest::newRow("a building work's contractor before the name")
        << "Tack för ert tålamod! Entreprenören Rörgruppen Mälardalen AB återkommer i maj.\n"
        << "swe" << QStringList { "Rörgruppen Mälardalen AB" };
    // A plus sign between words joins them into one name, both in a capitals CSV field and in a
    // sentence, where "in" and the town end it.
    QTest::newRow("a plus sign joins a name's words")
        << "Nr;Name;Vorname;Firma;Straße\n8;Kühn;Michael;KÜHN DRUCK + MEDIEN OHG;Industriestraße 5\nDie "
           "Broschüre druckt Papier + Form Schulz GmbH in Kassel.\n"
        << "deu" << QStringList { "KÜHN DRUCK + MEDIEN OHG", "Papier + Form Schulz GmbH" };
    // The receipt's indented pharmacy heading with its "SV." gives no firm. The capitals line
    // below it, with its hyphen and ", s.r.o.", is found without joining the heading.
    QTest::newRow("a receipt's heading with an abbreviation above the firm's line")
        << "          LEKÁREŇ SV. ALŽBETY\n     FARMA-ZDRAVIE, s.r.o.\n   Hlavná 12, 040 01 Košice\n"
        << "slk" << QStringList { "FARMA-ZDRAVIE, s.r.o." };
    // An adjective and a lower-case noun before the owner stay in every name. This holds after a
    // field label, in CSV fields, after the genitive "firmy", across a line break after an
    // adjective, and after "spojenie:". The board noun and the incoming-payment words are cut.
    QTest::newRow("west slavic and slovene: an adjective and a trade's noun before the owner")
        << "Zpracovala: Účetní kancelář Dvořáková s.r.o., Jihlava\nPracovní oděvy Dolejš s.r.o.;03921775;"
           "Vyškov\nD0023,Tiskana vezja Bizjak d.o.o.,SI77412096,Idrija\nOprava vozu byla dokončena v "
           "dílnách firmy Železniční opravny Mikulov s.r.o. včera.\nNájomca má byt poistený v Slovenskej\n"
           "   poisťovni Tatry, a.s.\nbankové spojenie: Trenčianska banka, a.s., IBAN SK31\nZápis "
           "schválila Dozorčí rada Novák s.r.o. včera. Příchozí platba Horák s.r.o. 1 200 Kč\n"
        << "ces"
        << QStringList { "Účetní kancelář Dvořáková s.r.o.", "Pracovní oděvy Dolejš s.r.o.",
               "Tiskana vezja Bizjak d.o.o.", "Železniční opravny Mikulov s.r.o.",
               "Slovenskej poisťovni Tatry, a.s.", "Trenčianska banka, a.s.", "Novák s.r.o.",
               "Horák s.r.o." };
    // These Romance names appear after "a la bodega", after "que", after a label with a colon,
    // inside bold markers, after "Consejo del" and after "Factura del". Each keeps its comma and
    // form and stops before the comma, dot, bracket or word after it.
    QTest::newRow("romance: goods in the plural, a label or an emphasis before an article's name")
        << "La uva se vende a la bodega Viñedos del\nAlto Vinalopó, S.A., de Pinoso. Cortes que Aguas del "
           "Jerte y Ambroz, S.A., concesionaria, anunció.\nEdita: Comunicación Comarcal del Vinalopó, "
           "S.L. · Avda. de la Constitución\n- Vermut patrocinat per **Cellers Pagès i Fills, S.L.** "
           "(Sant Martí Vell).\nLo aprobó el Consejo del Grupo Alfa, S.A. ayer.\nAsunto: Factura del "
           "Taller Gómez, S.L.\n"
        << "spa"
        << QStringList { "Viñedos del Alto Vinalopó, S.A.", "Aguas del Jerte y Ambroz, S.A.",
               "Comunicación Comarcal del Vinalopó, S.L.", "Cellers Pagès i Fills, S.L.", "Grupo Alfa, S.A.",
               "Taller Gómez, S.L." };
    // Names that wrap after a sentence's word run to the next line's form. A signer's name line
    // and a guest's name at a line's end are not joined to the firm on the next line.
    QTest::newRow("a name wrapped after a sentence's word, the line ending in its form")
        << "  - pogajanja z dobavitelji Elektrokomponente Jereb s.p. in Shenzhen Lianda\n    Electronics "
           "Co., Ltd.\n  - vodenje šifranta\nLa coordinación de seguridad ha sido encargada a la consultora "
           "Prevex\nIngeniería y Seguridad, S.L.U. (Cáceres).\nCarmen Ortega\nJardinería Ortega e Hijos "
           "S.L.\nThe committee thanked its members and guests, especially Anna Berg\nNordwind Logistik "
           "GmbH\n"
        << "spa"
        << QStringList { "Elektrokomponente Jereb s.p.", "Shenzhen Lianda Electronics Co., Ltd.",
               "Prevex Ingeniería y Seguridad, S.L.U.", "Jardinería Ortega e Hijos S.L.",
               "Nordwind Logistik GmbH" };
    // An opening bracket or quote starts a name that holds "de". Inside the third bracket,
    // "Factura de" before the name is cut.
    QTest::newRow("a bracket or a quote opens a name before a romance preposition")
        << "relația cu banca finanțatoare (Banca Someșană de Investiții S.A.) și cu clienții\n"
           "12;\"Distribuciones de Papel Martínez S.L.\";Valencia\nVéase (Factura de Construcciones García "
           "S.A.) adjunta.\n"
        << "ron"
        << QStringList { "Banca Someșană de Investiții S.A.", "Distribuciones de Papel Martínez S.L.",
               "Construcciones García S.A." };
    // In the signature, the name sits between a post line and a mobile-phone line and is taken
    // whole. After "zajistí" on the line above, only the surname and form are expected.
    QTest::newRow("a signature's name on its line between a post and a contact's line")
        << "S pozdravem\n\nRadek Horák\njednatel\nMalířství a natěračství Horák s.r.o.\nmobil 604 118 "
           "933\n\nMalování zajistí\nZednictví a obkladačství Kubát s.r.o.\nv květnu 2026.\n"
        << "ces" << QStringList { "Malířství a natěračství Horák s.r.o.", "Kubát s.r.o." };
    // A trade noun with "am" or "på" opens a name when a CSV quote or an emphasis star stands
    // before it. After "(Rechnung" and after "die Bäckerei" only the place word and form remain.
    // After "(Factura del" the name is kept whole.
    QTest::newRow("a trade's noun and a place's preposition where a field, a quote or an emphasis opens them")
        << "\"26.11.2026\";\"Bücherstube am Dom GmbH\";\"Kartenzahlung\";\"-32,00\"\n*Cykelværkstedet på "
           "Nørrebro I/S · Nørrebrogade 22, 8000 Aarhus C*\n(Rechnung am Hafen GmbH)\nWir treffen die "
           "Bäckerei am Markt GmbH.\n(Factura del Garage Gómez S.L.)\n"
        << "deu"
        << QStringList { "Bücherstube am Dom GmbH", "Cykelværkstedet på Nørrebro I/S", "Hafen GmbH",
               "Markt GmbH", "Garage Gómez S.L." };
    // A CSV row opens a name, and "de l'" inside it stays. "Factura de l'" and "Facture du" before
    // a name are cut, and the comma with dates after "SARL" ends that name.
    QTest::newRow("romance: an elided article after de, and a table's row opening the name")
        << "Nom,CIF,Contacte,Telefon\nLàctics de l'Alt Camp S.L.U.,B43711198,Núria Solé,977 60 21 55\nPeix "
           "Fresc del Serrallo S.L.,B43550912,Montse Gil,977 21 08 33\nFactura de l'Empresa Puig S.L.\n"
           "Facture du Garage Dupont SARL, payée le 3, 4 et 5 mai\n"
        << "cat"
        << QStringList { "Làctics de l'Alt Camp S.L.U.", "Peix Fresc del Serrallo S.L.", "Empresa Puig S.L.",
               "Garage Dupont SARL" };
    // The surname particles "Van der" stay inside a firm's name, lower-case "van" before a surname
    // is a preposition and is cut, and "von der Firma" is cut.
    QTest::newRow("dutch: a surname's particles inside a firm's name, not a preposition")
        << "HARLINGEN – Scheepswerf Van der Wal & Zonen B.V. heeft de opdracht binnengehaald.\nDe offerte "
           "van Bakker Transport B.V. is goed.\nDer Heizungsmensch von der Firma Thermo-Kern GmbH kam.\n"
        << "nld"
        << QStringList { "Scheepswerf Van der Wal & Zonen B.V.", "Bakker Transport B.V.",
               "Thermo-Kern GmbH" };
    // Everything up to "oleh" or "dalla" is cut. The form "PT" then opens the Indonesian name and
    // "Tbk." closes it.
    QTest::newRow("a maker's or seller's line: the words up to its by are none of the name")
        << "Garansi 12 bulan.\n\nDidistribusikan oleh PT Graha Teknik Nusantara Tbk.\n\nDistribuito dalla "
           "Ferri Forniture S.r.l.\n\nProdotto in Italia.\n"
        << "ind" << QStringList { "PT Graha Teknik Nusantara Tbk.", "Ferri Forniture S.r.l." };
    // After "het", the country's adjective is cut from the first name. The regional adjective that
    // opens the second name with no article stays, and the third name is expected with the
    // adjective that follows "de".
    QTest::newRow("dutch: a country's adjective after an article is none of a foreign firm's name")
        << "De batterijen worden geleverd door het Zweedse Baltic Cell Marine AB; de motoren komen van "
           "Twentse Aandrijftechniek B.V. en de Duitse Kraft GmbH.\n"
        << "nld"
        << QStringList { "Baltic Cell Marine AB", "Twentse Aandrijftechniek B.V.", "Duitse Kraft GmbH" };
    // Nouns for management or representation, before a firm noun in the genitive, are cut along
    // with it, leaving the surname and form.
    QTest::newRow("czech: a noun of an act before a firm's noun in the genitive opens no name")
        << "Rozhodlo o tom Vedení společnosti Novák s.r.o. včera. Zápis podepsalo Zastoupení firmy "
           "Horák s.r.o.\n"
        << "ces" << QStringList { "Novák s.r.o.", "Horák s.r.o." };
    // Capitals names keep their capitals abbreviations, "HNOS." and "CO., LTD.". The letterhead's
    // indent and the address line under it add nothing.
    QTest::newRow("a name in capitals writes its abbreviations in capitals")
        << "        FERRETERÍA Y BRICOLAJE HNOS. ALCUDIA, S.L.\n           C/ Mayor, 41 - 46870 Ontinyent\n\n"
           "Seller: NINGBO HENGRUN ELECTRIC APPLIANCE CO., LTD.\n"
        << "spa"
        << QStringList { "FERRETERÍA Y BRICOLAJE HNOS. ALCUDIA, S.L.",
               "NINGBO HENGRUN ELECTRIC APPLIANCE CO., LTD." };
    // A maker in the genitive and the two utility roles before the names are cut. "aus" and the
    // town end the first name.
    QTest::newRow("german: a maker's role in the genitive and a utility's role open no name")
        << "Eine Wärmepumpe des Herstellers Kessler Wärmesysteme AG aus Kassel. Der Grundversorger Energie "
           "Ostwestfalen AG bietet einen Tarif an; der Netzbetreiber Westnetz GmbH setzt den Zähler.\n"
        << "deu" << QStringList { "Kessler Wärmesysteme AG", "Energie Ostwestfalen AG", "Westnetz GmbH" };
    // An owner in capitals before a dash stays, and so does a company's kind between commas. A
    // role before a dash is cut, and so is a town or notice in capitals before one, as are
    // "atualmente" and the bracket.
    QTest::newRow("portuguese: the owner's name before a dash or a comma and the company's kind")
        << "ÁGUAS DO MONDEGO – Gestão de Redes, S.A.\nRua da Sofia, 120\n\nDiretor Comercial – Quinta do "
           "Vale "
           "Escuro, Sociedade Agrícola, Lda.\n\nO seguro é feito junto de seguradora autorizada (atualmente "
           "Lusitana – Companhia de Seguros, S.A.).\n\nLISBOA – Transportes Rodonorte, Lda. abriu um "
           "armazém.\nAVISO IMPORTANTE – Gasnorte, S.A.\n"
        << "por"
        << QStringList { "ÁGUAS DO MONDEGO – Gestão de Redes, S.A.",
               "Quinta do Vale Escuro, Sociedade Agrícola, Lda.", "Lusitana – Companhia de Seguros, S.A.",
               "Transportes Rodonorte, Lda.", "Gasnorte, S.A." };
    // After the contract's field colon, an owner in capitals before a dash stays. After "Local:"
    // the capitals town before the dash is cut.
    QTest::newRow("portuguese: an owner in capitals after a field's colon, not a town")
        << "PRIMEIRA OUTORGANTE: CLIMATEC – Instalações Técnicas, Lda., pessoa coletiva n.º 509876543.\n"
           "Local: BRAGA – Transportes Minhotos, Lda.\n"
        << "por" << QStringList { "CLIMATEC – Instalações Técnicas, Lda.", "Transportes Minhotos, Lda." };
    // A trade's plural before "del" opens a name after a line break or a list comma. Under a
    // report's heading, the plural joined to "del" opens none, and only "Norte Grupo S.L." is
    // expected.
    QTest::newRow("spanish: a trade's plural before del opens the name on a sentence's next line or after a "
                  "list's comma")
        << "Tras deliberación, se aprueba por mayoría contratar a\nElevadores del Sur Montajes S.L.U., con "
           "cargo "
           "a la derrama.\n\nOfertas: Ascensores Guadalquivir S.A. (41.200 €), Conservas\ndel Ebro Norte "
           "S.L. "
           "(38.950 €).\n\nInforme anual\nListados del Norte Grupo S.L.\n"
        << "spa"
        << QStringList { "Elevadores del Sur Montajes S.L.U.", "Ascensores Guadalquivir S.A.",
               "Conservas del Ebro Norte S.L.", "Norte Grupo S.L." };
    // A comma with no blank after it separates CSV fields, so the bank name with "de" is read from
    // its field's start to "SA".
    QTest::newRow("romanian: a table's comma with no blank after it opens a name with de")
        << "nr,nume,localitate,angajator,cotizatie\n6,Marin,Brașov,Banca Carpatică de Investiții SA,plătită\n"
        << "ron" << QStringList { "Banca Carpatică de Investiții SA" };
    // A firm kind in definite form that opens a sentence is cut from the first two names. On a
    // statement line after a date and blanks it is kept.
    QTest::newRow("danish: a firm's kind in the definite form opening a sentence is none of its name")
        << "Forsyningsselskabet Limfjordsvand A/S har varslet, at alle målere skal aflæses. "
           "Strikvarefabrikken "
           "Kjeldsen & Krogh A/S flytter produktionen til Litauen.\n\n03.02  Forsikringsselskabet Trygg Hjem "
           "A/S   -1.240,00\n"
        << "dan"
        << QStringList { "Limfjordsvand A/S", "Kjeldsen & Krogh A/S", "Forsikringsselskabet Trygg Hjem A/S" };
    // A firm kind after an article in a sentence is cut, even when the line breaks after it. On a
    // letterhead line the kind stays.
    QTest::newRow(
        "german: a firm's kind after an article in a sentence is none of its name; a letterhead's is")
        << "Die Beschläge wurden über den Großhandel Beschlag-Zentrum Mainfranken GmbH & Co. KG bezogen. Die "
           "Fahrt führte das Busunternehmen\nHeidjer Reisen Wiebusch GmbH durch.\n\nBauunternehmen Karl "
           "Schmidt GmbH\nHauptstraße 4\n"
        << "deu"
        << QStringList { "Beschlag-Zentrum Mainfranken GmbH & Co. KG", "Heidjer Reisen Wiebusch GmbH",
               "Bauunternehmen Karl Schmidt GmbH" };
    // The publisher words "Editore" and "Herausgeber" are cut. The masthead's dash-separated
    // phrases and the street after the comma give nothing.
    QTest::newRow("a publisher's word before the name in an imprint")
        << "Gazzetta del Borgo – testata registrata al Tribunale di Bari – Editore Borgo Media "
           "S.r.l.\nImpressum: "
           "Herausgeber Lüneburger Medienhaus GmbH, Am Sande 2.\n"
        << "ita" << QStringList { "Borgo Media S.r.l.", "Lüneburger Medienhaus GmbH" };
    // A lower-case preposition of place inside the capitals letterhead does not split the name,
    // and the address line below adds nothing.
    QTest::newRow("danish: a preposition of place inside a letterhead's name")
        << "        BAGERIET ved Åen ApS\n        Søndergade 12, 6700 Esbjerg\n\nKvittering\n"
        << "dan" << QStringList { "BAGERIET ved Åen ApS" };
    // In a CV cell after a run of blanks, the employer is a name, and its town after the comma is
    // cut. On the statement line, the card-purchase words before the payee are cut.
    QTest::newRow(
        "czech: a name fills a cv's cell after a gap, its town after a comma; a statement's cell does not")
        << "PRACOVNÍ ZKUŠENOSTI\n03/2022 – dosud    Plzeňská strojírna TURBO a.s., Plzeň\n                   "
           "konstruktérka\n\n02.03.    Compra tarjeta Supermercados Ruzafa, S.L.    -45,20\n"
        << "ces" << QStringList { "Plzeňská strojírna TURBO a.s.", "Supermercados Ruzafa, S.L." };
    // "alla Locatrice presso" is cut, and the bank keeps its own "dei" and "di" up to "S.p.A.".
    QTest::newRow("italian: an article joined to a preposition before a name's own di")
        << "Il canone è versato sul conto intestato alla Locatrice presso Banca Monte dei Paschi di Siena "
           "S.p.A. "
           "entro il giorno 5.\n"
        << "ita" << QStringList { "Banca Monte dei Paschi di Siena S.p.A." };
    // An acronym joined to a lower-case noun after a bracket opens no name. An acronym joined to a
    // capitalised word after "Jäsenet:" opens one.
    QTest::newRow("finnish: an acronym's compound with a lower-case noun opens no name")
        << "Esitettiin tilinpäätös ja toiminnantarkastajan (KHT-yhteisö Tilintarkastus Väisänen Oy) "
           "lausunto. "
           "Jäsenet: HOK-Elanto Palvelut Oy.\n"
        << "fin" << QStringList { "Tilintarkastus Väisänen Oy", "HOK-Elanto Palvelut Oy" };
    // The Slovak form written with blanks, "a. s.", closes both names. "spoločnosť" before the
    // first name is cut.
    QTest::newRow("slovak: an adjective and a lower-case noun before a form written with blanks")
        << "Na jarmoku predávajú aj spoločnosť Bardejovské pekárne, a. s. Zbierka bude v nedeľu.\nÚver "
           "poskytla "
           "Tatranská banka, a. s. minulý rok.\n"
        << "slk" << QStringList { "Bardejovské pekárne, a. s.", "Tatranská banka, a. s." };
    // An en dash with no blanks joins two place names into one name. A year range with the same
    // dash opens none, and "a" before the second name is cut.
    QTest::newRow("hungarian: two names joined by a dash with no blanks start the name")
        << "Kiadó: Duna–Tisza Média Kft. · 6000 Kecskemét\nA 2019–2024 években a Rábai Gépgyártó Kft. "
           "szállított.\n"
        << "hun" << QStringList { "Duna–Tisza Média Kft.", "Rábai Gépgyártó Kft." };
    // A trade's plural and "del" open a Catalan name that the line breaks. The next line's indent
    // does not stop it, and ", SL" ends it.
    QTest::newRow("catalan: a trade and del before a name the line broke")
        << "- **10.00 h** – Concurs de paelles al passeig Marítim. Arròs cedit per Arrossos del Delta Cal\n  "
           "Marsal, SL; les millors paelles guanyen un sopar.\n"
        << "cat" << QStringList { "Arrossos del Delta Cal Marsal, SL" };
    // A firm kind in definite form that opens an indented line going on with a sentence stays,
    // with "Brdr." after it. The same kind opening a new sentence is cut.
    QTest::newRow(
        "danish: a firm's kind in the definite form on a line that goes on a sentence is its name's")
        << "Vinduesudskiftningen blev afsluttet i oktober. Arbejdet blev udført af\n  Tømrerfirmaet Brdr. "
           "Holm ApS og holdt sig inden for budgettet.\nEntreprenørfirmaet Sand & Sten A/S har fået "
           "opgaven.\n"
        << "dan" << QStringList { "Tømrerfirmaet Brdr. Holm ApS", "Sand & Sten A/S" };
}

void tst_DizezCompanies::companyNameEnds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("companies");
    // Housing and property companies whose form comes before the name are not listed. Only the
    // building firm whose "Oy" ends its name is.
    QTest::newRow("finnish housing companies write their form before their name")
        << "Toimittaja: Rakennusliike Mäkinen Oy\nToimitusosoite: Työmaa As Oy Jyväskylän Harjunrinne\n"
           "Vastike: Asunto Oy Kuopion Kallantupa\nVuokranantaja: Kiinteistö Oy Kauppakeskus Sampo"
        << "fin" << QStringList { "Rakennusliike Mäkinen Oy" };
    // U+3000 is the ideographic space. Two of them after "Ltd." end the name as an ordinary blank
    // would, so the model code after them is cut.
    QTest::newRow("an ideographic blank after a form ends it as a blank does")
        << "取扱説明書\n© 2024 KAWABE SEIKI Co., Ltd.\u3000\u3000KS100-JA\n"
        << "jpn" << QStringList { "KAWABE SEIKI Co., Ltd." };
    // A lower-case noun after the first word stays. The comma with the branch word, or the line's
    // end, closes each name at "d.d.".
    QTest::newRow("slovene names with a lower-case noun, the firm's own word after it")
        << "Kredit – Štajerska banka d.d., poslovalnica Celje\nZavarovanje – Pokojninska družba Mura d.d.\n"
        << "slv" << QStringList { "Štajerska banka d.d.", "Pokojninska družba Mura d.d." };
    // A line breaking after the lower-case genitive noun for an insurer goes on into the next
    // line, and the name starts on that new line. The participle before the third name is cut.
    QTest::newRow("czech names with a lower-case noun, a line's start inside a sentence")
        << "Úklid bude zajišťovat Úklidová služba Mráz, s.r.o. od června. Dům je pojištěn u pojišťovny\n"
           "Kooperativa pojišťovna, a.s.; smlouva platí. Jednání vedl Pavel Král zastupující Novák s.r.o."
        << "ces"
        << QStringList { "Novák s.r.o.", "Úklidová služba Mráz, s.r.o.", "Kooperativa pojišťovna, a.s." };
    // A bank word before the article "del" opens the name after "a favor de". The same name on the
    // next line is listed once, without the middle dot and town.
    QTest::newRow("a bank's word before an article is the name's start")
        << "Régimen: propiedad, con préstamo hipotecario a favor de Banco del Besaya, S.A.\nBanco del "
           "Besaya, "
           "S.A. · Torrelavega"
        << "spa" << QStringList { "Banco del Besaya, S.A." };
    // The capitals form "GMBH & CO. KG" ends the letterhead's name. On the till lines, "KG" after
    // produce names is a weight, and those lines give nothing.
    QTest::newRow("a form of several words in capitals, kilograms on a till's line")
        << "TISCHLEREI BRANDSTÄTTER GMBH & CO. KG\nHauptstraße 48 · Ravensburg\n\n   MANZANA REINETA KG      "
           "  "
           "       2,58\n   0,914 kg x 2,49 €/kg\n   PLÁTANO CANARIAS KG 1,2 x 2,10"
        << "deu" << QStringList { "TISCHLEREI BRANDSTÄTTER GMBH & CO. KG" };
    // Partners after "s.n.c. di" and "s.a.s. di" stay, since a given name or an ampersand follows.
    // "di" followed only by a town is cut.
    QTest::newRow("italian partnerships name their partners after the form, not their seat")
        << "Cartolibreria Brambilla s.n.c. di Brambilla Luca & C.\nVia Manzoni 12, Monza\nFornitore: Bar "
           "Sport s.a.s. di Rossi Mario\nCliente: Termoidraulica Pavan s.n.c. di Treviso"
        << "ita"
        << QStringList { "Cartolibreria Brambilla s.n.c. di Brambilla Luca & C.",
               "Bar Sport s.a.s. di Rossi Mario", "Termoidraulica Pavan s.n.c." };
    // The same text as a by-language row, filed here as a case of where a name ends.
    QTest::newRow("german: a name broken over two lines after a firm's word is one firm")
        << "Den Auftrag hat die Firma Haustechnik\nBrunner GmbH & Co. KG aus Essenbach erhalten."
        << "deu" << QStringList { "Haustechnik Brunner GmbH & Co. KG" };
    // A name opened by "PT" breaks over a line and ends at "Tbk". The list heading above the last
    // name does not join it, and the "CV" name ends at its comma.
    QTest::newRow("indonesian: a name broken over two lines after its form is one firm")
        << "Pelanggan kami antara lain CV Mitra Tani Makmur, PT Pabrik Kertas\nBrantas Jaya Tbk dan "
           "pabrik lain.\nDaftar harga\nSumber Makmur Tbk"
        << "ind"
        << QStringList { "PT Pabrik Kertas Brantas Jaya Tbk", "Sumber Makmur Tbk", "CV Mitra Tani Makmur" };
    // The owner with an ampersand, the dash and the trade's words make one name up to "Lda.". The
    // address after the middle dot is cut.
    QTest::newRow("portuguese: the owner's name and a dash before the trade's words")
        << "Carvalho & Filhos – Mediação de Seguros, Lda. · Praça 8 de Maio, 14, 3000-300 Coimbra"
        << "por" << QStringList { "Carvalho & Filhos – Mediação de Seguros, Lda." };
    // Two blanks and an "AUT:" label after the bank's name end it. The hotel's stars end its name,
    // and the comma and town after them add nothing.
    QTest::newRow("a field's label and a hotel's stars after a name")
        << "TARJETA ****1234\n   Banco Astur-Leonés  AUT: 004417\nPraktyka: Hotel Pod Zegarem***, Łódź\n"
        << "pol" << QStringList { "Banco Astur-Leonés", "Hotel Pod Zegarem" };
    // A quoted name between trade words and its form stays, quotes included. The partnership forms
    // "sp.k." and "sp.j." close the names.
    QTest::newRow("polish: a quoted name before its form, partnerships' forms without a blank")
        << "Sprzedawca: Przedsiębiorstwo Handlowe „Agromax” Sp. z o.o. sp.k., ul. Polna 3, Kielce\n"
           "Ubezpieczyciel: Agencja Ubezpieczeniowa Nowak i Wspólnicy sp.j."
        << "pol"
        << QStringList { "Przedsiębiorstwo Handlowe „Agromax” Sp. z o.o. sp.k.",
               "Agencja Ubezpieczeniowa Nowak i Wspólnicy sp.j." };
    // The cooperative form "U.A." and the Finnish public company's "Abp" each end a bank's name.
    QTest::newRow("dutch cooperatives' and finnish public companies' forms")
        << "Betaling aan Coöperatieve Rabobank U.A. onder vermelding van het nummer. Bank: Nordea Bank Abp"
        << "nld" << QStringList { "Coöperatieve Rabobank U.A.", "Nordea Bank Abp" };
    // The partners after "S.n.c. di" stay up to "e C.". The comma and town after them are cut, and
    // the name is listed once.
    QTest::newRow("italian: a trade's name with its form, its partners after it, tagged once")
        << "Trasporto a cura di Autotrasporti Bianchi S.n.c. di Bianchi Paolo e C., Bergamo."
        << "ita" << QStringList { "Autotrasporti Bianchi S.n.c. di Bianchi Paolo e C." };
    QTest::newRow("an owner or a brand before a dash or a comma, a trade or a company's kind after it")
        << "Fornecedor: Silva & Irmãos – Construções, Lda., NIF 501234567\nSeguradora: Fidelidade – "
           "Companhia "
           "de Seguros, S.A.\nAsegurado por Mapfre España, Compañía de Seguros y Reaseguros, S.A.\n© 2025 "
           "Eco "
           "delle Valli – Editoriale Orobica S.r.l., Bergamo"
        << "por"
        << QStringList { "Silva & Irmãos – Construções, Lda.", "Fidelidade – Companhia de Seguros, S.A.",
               "Mapfre España, Compañía de Seguros y Reaseguros, S.A.", "Editoriale Orobica S.r.l." };
    // Each is read back over its own line's few words only: a long line holds many such names.
    QTest::newRow("an owner, a field's kind of shop and a quoted name at the text's start, on long lines")
        << "«Вектор» ООО поставило товар, " + QString("и другие товары ").repeated(40)
            + "\nДоставка: Пекара „Зрно“ д.о.о., " + QString("Bau und Handel ").repeated(40)
            + ": Silva & Irmãos – Construções, Lda., " + QString("a b c ").repeated(40)
            + "Quinta da Serra e Filhos – Vinhos, Lda."
        << "por"
        << QStringList { "Silva & Irmãos – Construções, Lda.", "Vinhos, Lda.", "«Вектор» ООО",
               "Пекара „Зрно“ д.о.о." };
    // A line ending in a definite firm kind joins the next line's partners and "P/S", and the
    // sentence then goes on. "I/S" closes the second name.
    QTest::newRow("danish: partnerships' forms, a sentence that runs on through a broken name")
        << "Sagen sendes til inkasso hos Advokatfirmaet\nLund & Bech P/S, hvilket medfører omkostninger. "
           "Planterne kommer fra Fynske Bærplanter I/S."
        << "dan" << QStringList { "Advokatfirmaet Lund & Bech P/S", "Fynske Bærplanter I/S" };
    // CSV rows and till lines do not run into the next line. The council row gives nothing, and
    // "KG" after produce is a weight.
    QTest::newRow("a table's rows and a till's lines are no sentence running on")
        << "Name,Service,Notes\nLeeds Council,Waste,Caddy collected Tue\nNorthern Lights Energy "
           "Ltd,Power,Fixed\n"
           "\nICA Nära Flogsta\nBANANER KG            24,90\n"
        << "eng" << QStringList { "Northern Lights Energy Ltd" };
    // Every label before a name is cut. A quoted name keeps the form before it, and a name with
    // its form after it is kept. Among the unquoted names after a leading form, only the last
    // line's, which has a word before that form, is expected.
    QTest::newRow("a role or a label before a form that stands before its name")
        << "Banka AS \"Dzintara Banka\", konts LV72\nSąskaita Nemuno AB „Nemuno bankas“\nMüüja AS Eesti "
           "Energia\n"
           "Ostja Kask OÜ\nLeverantör AB Svenska Byggnader\nHyresvärd Fastighets AB Förvaltaren"
        << "swe"
        << QStringList { "Kask OÜ", "Fastighets AB Förvaltaren", "AS \"Dzintara Banka\"",
               "AB „Nemuno bankas“" };
    // Surnames listed with commas before "& Co" or "& Partners" and LLP are one partnership, as
    // are the Spanish surnames before "y Asociados". The list joined by commas and "and" keeps
    // only its last name, the one with a form.
    QTest::newRow("a partnership lists its partners' surnames before the last, a list of firms does not")
        << "Legal advice was provided by Hargreave, Lockwood & Co LLP of Manchester. Our auditors, Baker, "
           "Tilly & Partners LLP, signed. Asesoría: Pérez, López y Asociados, S.L., Madrid. We thank Google, "
           "Microsoft and Apple Inc."
        << "eng"
        << QStringList { "Hargreave, Lockwood & Co LLP", "Baker, Tilly & Partners LLP",
               "Pérez, López y Asociados, S.L.", "Apple Inc." };
    // "V.O.F." and "v.o.f." both close names. The greeting and the address line do not join them.
    QTest::newRow("a Dutch general partnership's form closes the name")
        << "Werkgever:       Bakkerij De Gouden Korst V.O.F.\nMet vriendelijke groet,\n\nSchildersbedrijf De "
           "Boer & Zn. v.o.f.\nKerkstraat 4, Deventer\n"
        << "nld"
        << QStringList { "Bakkerij De Gouden Korst V.O.F.", "Schildersbedrijf De Boer & Zn. v.o.f." };
    // "CV." before the capitals name opens it, and the ampersand inside stays. The shorter
    // spelling after "a.n." in the sentence is not expected.
    QTest::newRow("a form written first, an ampersand inside the name, the short name on the account's line")
        << "CV. SINAR JAYA PERCETAKAN & ADVERTISING\nJl. Malioboro No. 12, Yogyakarta\n\nPembayaran "
           "dapat ditransfer ke rekening a.n. CV Sinar Jaya Percetakan, No. Rek. 0448-01-887213.\n"
        << "ind" << QStringList { "CV. SINAR JAYA PERCETAKAN & ADVERTISING" };
    // The partners' given names and surnames after "s.c." stay until the town. A town right after
    // "s.c." is cut.
    QTest::newRow("a Polish civil partnership's partners after its form, not a town")
        << "03.2016–01.2022 Specjalista ds. księgowości\n                Biuro Rachunkowe Tax-Bis s.c. Anna "
           "Bis, Tomasz Bis, Zgierz\nZamówienie od Kawiarnia Pod Zegarem s.c. Nowy Sącz, ul. Długa 4.\n"
        << "pol"
        << QStringList { "Biuro Rachunkowe Tax-Bis s.c. Anna Bis, Tomasz Bis", "Kawiarnia Pod Zegarem s.c." };
    // Lower-case "a syn", "& syn" and "a spol." after an owner all belong to the name, and so does
    // the comma before "s.r.o.".
    QTest::newRow("czech and slovak: a son or the partners after the owner, in lower case")
        << "Truhlářství Vrba a syn s.r.o.      stavba Na Kopečku\nZaměstnavatel: Pekárna Šimek & syn s.r.o., "
           "Husova 12, Jihlava\n\nFakturu vystavil Novák a spol., s.r.o. včera.\n"
        << "ces"
        << QStringList { "Pekárna Šimek & syn s.r.o.", "Truhlářství Vrba a syn s.r.o.",
               "Novák a spol., s.r.o." };
    // Forms without dots close names, after a comma or not, and the middle dot inside a word does
    // not split it. The CSV row's name with no form ends at its field.
    QTest::newRow("catalan and spanish forms without dots, after a comma or not, and a middle dot in a word")
        << "Agraïm a la Pastisseria Figueras Carreras, SL els torrons.\nFesta amb inflables de l'empresa "
           "Lúdic "
           "Penedès, SL.\nINSTAL·LACIONS SOLARS MARESME, SL\nGrupo Enológico Levante SL patrocina la "
           "feria.\n\n"
           "Nom,NIF,Població\nForn de Pa Cal Marcel·lí,45221783N,Reus\n"
        << "cat"
        << QStringList { "Pastisseria Figueras Carreras, SL", "Lúdic Penedès, SL",
               "INSTAL·LACIONS SOLARS MARESME, SL", "Grupo Enológico Levante SL",
               "Forn de Pa Cal Marcel·lí" };
    // Outside the Iberian languages a bare "SL" counts as a form only after a comma. The car
    // model's and the software client's "SL" give nothing.
    QTest::newRow("the Spanish form without dots outside the Iberian languages: after a comma only")
        << "He drove a Mercedes-Benz SL to work. The Second Life SL client crashed. Our supplier, Vinos "
           "Rioja Alta, SL, shipped.\n"
        << "eng" << QStringList { "Vinos Rioja Alta, SL" };
    // A comma before "d.o.o." inside a quoted CSV field stays in the name, and so does the comma
    // before "d.d." in a sentence.
    QTest::newRow("slovene and croatian forms after a comma")
        << "Šifra,Dobavitelj,Davčna številka\nD0047,\"Plastika Hrovat, d.o.o.\",SI33801526\nKredit: Podravka "
           "Banka, d.d., Koprivnica\n"
        << "slv" << QStringList { "Plastika Hrovat, d.o.o.", "Podravka Banka, d.d." };
    // Partners after a capitals form stay, whether "di" or "DI" introduces them.
    QTest::newRow("italian partnerships' partners after a form in capitals")
        << "TIPOGRAFIA FELSINEA S.N.C. di Gualandi Paolo & C.\nVia del Pratello 58/b – Bologna\n\nLa fattura "
           "va intestata a:\n\nORSOLINA S.N.C. DI PEDRAZZOLI GIULIANA & C.\nP.IVA 01987650173\n"
        << "ita"
        << QStringList { "TIPOGRAFIA FELSINEA S.N.C. di Gualandi Paolo & C.",
               "ORSOLINA S.N.C. DI PEDRAZZOLI GIULIANA & C." };
    // In Dutch, "d.d." after a reference is followed by a date and is no form. The Slovene "d.d."
    // before an amount is a form.
    QTest::newRow("dutch dates a reference by d.d., a slovene form before an amount stays")
        << "Uw referentie:   offerte OFF-2026-077 d.d. 3 september 2026\nBetreft onze brief REF-12 d.d. "
           "12-03-2026.\nZavarovanje – Pokojninska družba Mura d.d.    30,00\n"
        << "nld" << QStringList { "Pokojninska družba Mura d.d." };
    // Two given names joined by "i" and the surname they share, after "s.c.", stay. The comma and
    // town are cut.
    QTest::newRow("a Polish civil partnership's partners: given names and the surname they share")
        << "2015–2019  Hurtownia Spożywcza SMAKOSZ s.c. Anna i Marek Zgierscy, Zgierz\n"
        << "pol" << QStringList { "Hurtownia Spożywcza SMAKOSZ s.c. Anna i Marek Zgierscy" };
    // The text writes the form with its dot, so that dot stays even at the sentence's end.
    QTest::newRow("a form's dot that the text always writes stays, a sentence's dot goes")
        << "Kemasan dapat didaur ulang. Produk ini didistribusikan oleh PT Graha Teknik Nusantara Tbk.\n"
        << "ind" << QStringList { "PT Graha Teknik Nusantara Tbk." };
    // The text writes this name without a dot, so the dot closing the second sentence is dropped
    // and both mentions give one spelling.
    QTest::newRow("a sentence's dot after a name the text writes without it too")
        << "Falcot Corp sells shoes. We buy from Falcot Corp.\n"
        << "eng" << QStringList { "Falcot Corp" };
    // Bank words inside a name that has its own form do not split off a second bank.
    QTest::newRow("a bank's words inside a name with its form are that firm, not a second one")
        << "The firm's main lender, Yorkshire & Humber Bank plc, declined to comment.\n"
        << "eng" << QStringList { "Yorkshire & Humber Bank plc" };
    // A form on the line after a paragraph's break joins the name above it, four times over. The
    // "Contact Us" heading and the "Ltd companies" line below it give nothing.
    QTest::newRow("a paragraph's line breaks before the name's form, not after a heading")
        << "Its three shops had been sold to Cornish Crust\nLtd for an undisclosed sum. Radna ploča dolazi "
           "od "
           "pilane Drvo-Međimurje\nd.o.o. iz Preloga. Betaal op rekening t.n.v. Van der Linden Tuin & "
           "Bestrating\nB.V., onder vermelding van het nummer. Os teares vêm de uma fornecedora de Biella, a "
           "Tessilmeccanica Biellese\nS.r.l. A construção começa.\n\nContact Us\nLtd companies pay "
           "corporation tax.\n"
        << "eng"
        << QStringList { "Cornish Crust Ltd", "Drvo-Međimurje d.o.o.",
               "Van der Linden Tuin & Bestrating B.V.", "Tessilmeccanica Biellese S.r.l." };
    // A seat's town after the form is cut, with a comma or without, and quoted names keep their „
    // “ quotes.
    QTest::newRow("a seat's town after a form is no part of the name, with a comma or without")
        << "Izvođač radova: „Putevi Bačka“ d.o.o. Novi Sad, u konzorcijumu sa „Hidrogradnja Srem“ d.o.o.\n"
           "05.11.   Kartično plaćanje – Trgovina Lovrić d.o.o., Trogir        63,18\n"
           "Materijal isporučuje Kaštela Oil d.o.o. Split svakog ponedjeljka.\n"
        << "hrv"
        << QStringList { "„Putevi Bačka“ d.o.o.", "„Hidrogradnja Srem“ d.o.o.", "Trgovina Lovrić d.o.o.",
               "Kaštela Oil d.o.o." };
    // Forms of several words end each name whole, among them "S.A. de C.V.", "S. de R.L. de C.V."
    // and "Soc. Coop. a r.l.".
    QTest::newRow("mexican and italian forms of several words")
        << "Nos recogió el chófer de Transportes Turísticos Monte Albán S.A. de C.V., que nos llevó al "
           "hotel. Compramos mezcal de Mezcalera Los Cuatro Soles, S.P.R. de R.L. y de Destiladora "
           "Zapoteca S. de R.L. de C.V.\nAperitivo offerto da Cantina Virgiliana Soc. Agr. e da Latteria "
           "Valli Soc. Coop. a r.l.\n"
        << "spa"
        << QStringList { "Transportes Turísticos Monte Albán S.A. de C.V.",
               "Mezcalera Los Cuatro Soles, S.P.R. de R.L.", "Destiladora Zapoteca S. de R.L. de C.V.",
               "Cantina Virgiliana Soc. Agr.", "Latteria Valli Soc. Coop. a r.l." };
    // Partners after "Sp.j." stay. After "sp. z o.o." the words up to "nie dotyczy" are not
    // expected.
    QTest::newRow("a Polish general partnership's partners after its form")
        << "1;Hurtownia Warzyw i Owoców „Ogrodnik” Sp.j. Nowak i Wspólnicy;7792314501;Poznań\n"
           "2;Piekarnia Kłos sp. z o.o. Nowak i Wspólnicy nie dotyczy;7792314502;Gniezno\n"
        << "pol"
        << QStringList { "Hurtownia Warzyw i Owoców „Ogrodnik” Sp.j. Nowak i Wspólnicy",
               "Piekarnia Kłos sp. z o.o." };
    // "UG" after a hall or building word is a German floor, and "SE" after a street is a city's
    // quarter, so neither gives a name. "UG (haftungsbeschränkt) & Co. KG" is read as one form.
    QTest::newRow("a German floor and an address's quarter look like forms")
        << "Treffpunkt: Saal Nord UG. Die Werkstatt liegt im Altbau UG, das Lager im Nebengebäude UG.\n"
           "Partner sind die Kreativ Nord UG und die Haus Lindner UG (haftungsbeschränkt) & Co. KG.\n"
           "Ship to: 1200 First Street SE, Calgary. Shares of Nordic Steel SE rose.\n"
        << "deu"
        << QStringList { "Kreativ Nord UG", "Haus Lindner UG (haftungsbeschränkt) & Co. KG",
               "Nordic Steel SE" };
    // A name that could be cut at "dei", "di" or "al" is expected whole, including the partners
    // after its form.
    QTest::newRow("one firm found as two names cut at a preposition")
        << "Il canone va versato sul conto presso Banca Monte dei Paschi di Siena S.p.A. entro il giorno 5.\n"
           "01/2022 – oggi     Sous-chef, Trattoria Da Nello al Portico S.n.c. di Bertoni & C., Bologna\n"
        << "ita"
        << QStringList { "Banca Monte dei Paschi di Siena S.p.A.",
               "Trattoria Da Nello al Portico S.n.c. di Bertoni & C." };
    // The Lithuanian "AB" before a quoted name, or after a quoted name and a comma, is a form.
    // Quoted names after the nouns for café and publisher give nothing, and so does the Swedish
    // line with "i" and a town.
    QTest::newRow("a Lithuanian form before a quoted name or after it and a comma, a Swedish one unquoted")
        << "Partneriai: kavinė „Kuršių kava“, AB „Pajūrio energija“, leidykla „Žuvėdra“.\n"
           "mūsų sąskaitą AB „Žemaitijos bankas“.\nLeverantör: AB \"Svenska Hus\" i Malmö\n"
           "2. Beržinė faneros plokštė 18 mm (gamintojas „Vilniaus faneros fabrikas“, AB) – 60 lakštų\n"
        << "lit"
        << QStringList { "AB „Pajūrio energija“", "AB „Žemaitijos bankas“",
               "„Vilniaus faneros fabrikas“, AB" };
    // QStringLiteral builds the QString at compile time. The column of legal forms sits beside the
    // names, so a form in that field does not end the name in the field before it, while a name
    // that carries its own form keeps it.
    QTest::newRow("a table's column of legal forms is no name's end")
        << QStringLiteral("Kundennummer,Firma,Rechtsform,Ansprechpartner,Straße,PLZ,Ort,Land,Branche,"
                          "Zahlungsziel,Umsatz 2026 EUR,Bemerkung\n"
                          "K-10012,Gasthof Zur Linde,Einzelunternehmen,Herr Alois Stangl,Dorfplatz "
                          "3,83457,Bayerisch Gmain,DE,Gastronomie,14 Tage,18420.50,Stammkunde seit 2011\n"
                          "K-10017,Bäckerei Huber,GmbH,Frau Monika Huber,Ludwigstraße 21,83435,Bad "
                          "Reichenhall,DE,Lebensmittel,30 Tage,9310.00,\n"
                          "K-10023,Alpenblick Hotelbetriebs GmbH & Co. KG,GmbH & Co. KG,Hr. Dr. Felix Aigner "
                          "(GF),Salzburger Straße 88,83471,Berchtesgaden,DE,Hotellerie,30 "
                          "Tage,64210.75,Rahmenvertrag bis 12/2027\n")
        << "deu"
        << QStringList { "Gasthof Zur Linde", "Bäckerei Huber", "Alpenblick Hotelbetriebs GmbH & Co. KG" };
    // Two trade names joined by "und", each with its own owner, are two firms. Two trade nouns
    // joined by "und" before one owner make one firm.
    QTest::newRow("two trades' names joined by and are two firms, two trades' nouns one")
        << "Am Stand sind die Bäckerei Kunz und Metzgerei Huber GmbH vertreten. Torten liefert die Bäckerei "
           "und Konditorei Schmidt GmbH.\n"
        << "deu"
        << QStringList { "Bäckerei Kunz", "Metzgerei Huber GmbH", "Bäckerei und Konditorei Schmidt GmbH" };
    // A form joined by a hyphen to a word of purpose stays one name, even when the line breaks
    // before it. The comma, town and register number end it.
    QTest::newRow("a limited company's form joined to the word of its purpose")
        << "Persönlich haftende Gesellschafterin: Brakemeier Verwaltungs-GmbH, Bielefeld, HRB 40211\n"
           "Sitz Freiburg · Komplementärin: Baumgartner\nVerwaltungs-GmbH, HRB 704418 · Geschäftsführer: "
           "Klaus Baumgartner\n"
        << "deu" << QStringList { "Brakemeier Verwaltungs-GmbH", "Baumgartner Verwaltungs-GmbH" };
    // A kind such as "SROC" or "SGPS", between commas, stays between the name and its form.
    QTest::newRow("a Portuguese firm's kind between its name and its form")
        << "O relatório foi auditado por Gaspar, Lemos & Associados, SROC, Lda. e aprovado.\nA Sonae, SGPS, "
           "S.A. detém 60% do capital.\nAuditor: Pinto e Silva, SROC, S.A.\n"
        << "por"
        << QStringList { "Gaspar, Lemos & Associados, SROC, Lda.", "Sonae, SGPS, S.A.",
               "Pinto e Silva, SROC, S.A." };
}

void tst_DizezCompanies::tradeNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("companies");
    // The venue's name keeps its article and the contracted "del". The comma, or "Les postres, de
    // la", ends or opens the names.
    QTest::newRow("a venue's name opens with its article, a trade's word or an elided joining word in it")
        << "El sopar serà al Restaurant El Forn del Pont. Les postres, de la Pastisseria La Plaça.\n"
        << "cat" << QStringList { "Restaurant El Forn del Pont", "Pastisseria La Plaça" };
    // The article "Le" and the elided "d'" inside the shop's name stay, and "pour" ends it.
    QTest::newRow("an article and an elided joining word in a French shop's name")
        << "Merci à la Boulangerie Le Pétrin d'Honorine pour les brioches du goûter.\n"
        << "fra" << QStringList { "Boulangerie Le Pétrin d'Honorine" };
    // Inns named with "Zum" or "Zur" keep that word, and "statt" and the comma end them.
    QTest::newRow("German inns named with their article")
        << "Die Feier findet im Gasthof Zum Grünen Baum statt, Übernachtung im Hotel Zur Linde.\n"
        << "deu" << QStringList { "Gasthof Zum Grünen Baum", "Hotel Zur Linde" };
    // Two trade words in a row open one venue, and its article and the comma after it bound the
    // name.
    QTest::newRow("two trades' words name one venue")
        << "La barra anirà a càrrec del Bar Restaurant El Molí, com cada any.\n"
        << "cat" << QStringList { "Bar Restaurant El Molí" };
    // An age adjective between two trade words stays inside one name.
    QTest::newRow("two trades' words with an adjective of age between them")
        << "La cena sarà al Ristorante Antica Osteria Frassinelli, in piazza.\n"
        << "ita" << QStringList { "Ristorante Antica Osteria Frassinelli" };
    // A title followed by a given name and a house's name is the venue's name, not an owner added
    // after it.
    QTest::newRow("a sovereign's given name after the title a venue is named by is no owner's")
        << "Pernottamento all'Hotel Principessa Elena Savoia, a due passi dal centro.\n"
        << "ita" << QStringList { "Hotel Principessa Elena Savoia" };
    // A line ending in a surname after a trade word joins the next line's trade word until the
    // comma. The pharmacy keeps its "Al".
    QTest::newRow("a sentence's line breaks inside the name")
        << "Le fotografie del catalogo sono state fornite dallo Studio Ferraris\nFotografia, che ne detiene "
           "i diritti. Ringraziamo la Farmacia Al Ponte.\nRitiro in sede ogni giovedì.\n"
        << "ita" << QStringList { "Studio Ferraris Fotografia", "Farmacia Al Ponte" };
    // A family firm's name breaks after its trade word and runs to "& syn" before the comma.
    QTest::newRow("a Czech family firm's name broken over two lines")
        << "Uhlí jsme letos objednali u firmy Stavebniny\nKolář & syn, dovezou ho v pondělí.\n"
        << "ces" << QStringList { "Stavebniny Kolář & syn" };
    // "di" followed by a village is the seat and is cut, both times. The second name's surname
    // keeps its article.
    QTest::newRow("a village after Italian 'di' is the seat")
        << "Grazie alla Macelleria Zanetti di Solighetto per la carne e alla Pasticceria Dal Col di Pieve "
           "Alta, per il rinfresco.\n"
        << "ita" << QStringList { "Macelleria Zanetti", "Pasticceria Dal Col" };
    // Swedish "i" and the place after it are the seat and are cut.
    QTest::newRow("a place after Swedish 'i' is the seat")
        << "Tack till Restaurang Strandhugget i Ängsholmen som bjöd på kaffe.\n"
        << "swe" << QStringList { "Restaurang Strandhugget" };
    // Rural banks keep their region after "de", or their land without one, and stop before "ha" or
    // "para".
    QTest::newRow("banks' names that end in their land, or in a quoted name")
        << "La Caja Rural Manchega de Cereales ha renovado el convenio con la Caja Rural Bajo Tajo para "
           "la campaña.\n"
        << "spa" << QStringList { "Caja Rural Manchega de Cereales", "Caja Rural Bajo Tajo" };
    // The town's adjective before the savings bank and the land after it stay, and the middle dot
    // ends the field.
    QTest::newRow("a savings bank's land after its town's adjective, before the field's end")
        << "Bankverbindung: Ostalbische Sparkasse Härtsfeld · IBAN DE12 6145 0050 0001 2345 67\n"
        << "deu" << QStringList { "Ostalbische Sparkasse Härtsfeld" };
    // The quoted name after the cooperative bank stays with its quotes, and "z" with the town is
    // cut.
    QTest::newRow("a Polish cooperative bank by its quoted name")
        << "Nagrody ufundował Bank Spółdzielczy „Ziemia Sądecka” z Nowego Sącza.\n"
        << "pol" << QStringList { "Bank Spółdzielczy „Ziemia Sądecka”" };
    // The capitals name ends at a column gap of many blanks. The mixed-case name stops before
    // "KHÔNG" in capitals.
    QTest::newRow("a Vietnamese name ends at a column's gap and before a stressed word in capitals")
        << "CÔNG TY TNHH IN ẤN HOA SEN              CỘNG HÒA XÃ HỘI CHỦ NGHĨA VIỆT NAM\n\nLưu ý: Công ty Cổ "
           "phần Dịch vụ Mây Hồng KHÔNG yêu cầu Quý khách cung cấp mật khẩu.\n"
        << "vie" << QStringList { "CÔNG TY TNHH IN ẤN HOA SEN", "Công ty Cổ phần Dịch vụ Mây Hồng" };
    // "Gebr." opens the family's name after the trade word, and the comma and town end it.
    QTest::newRow("brothers open the family's name after a trade's word")
        << "Offertes ontvangen:\n  - Schildersbedrijf Gebr. De Wit, Nijkerk: € 12.400\n"
        << "nld" << QStringList { "Schildersbedrijf Gebr. De Wit" };
    // The heading's field name is no firm. The row's second field is.
    QTest::newRow("a table's heading names a firm's field, not a firm")
        << "Sıra,Firma Unvanı,Vergi No,İl\n1,Ege Yıldızı Nakliyat,1234567890,İzmir\n"
        << "tur" << QStringList { "Ege Yıldızı Nakliyat" };
    // A bank's name breaks before its land and joins it across the line.
    QTest::newRow("a sentence's line breaks inside a bank's name, before its land")
        << "De lening loopt via de Zeeuwse Bank\nWalcheren en een garantie van de provincie.\n"
        << "nld" << QStringList { "Zeeuwse Bank Walcheren" };
    // An ampersand inside a bank's name keeps it one name, up to "plc".
    QTest::newRow("an ampersand inside a bank's name")
        << "The firm's main lender, Mercia & Severn Bank plc, declined to comment.\n"
        << "eng" << QStringList { "Mercia & Severn Bank plc" };
    // "aux" inside a shop's name stays.
    QTest::newRow("French 'aux' inside a shop's name")
        << "Merci à la Librairie La Plume aux Étoiles pour les livres.\n"
        << "fra" << QStringList { "Librairie La Plume aux Étoiles" };
    // Names go on in lower case after their first word, up to the form. A conference title without
    // a form gives nothing, and a surname alone after "firma" is a name.
    QTest::newRow("slavic names go on in lower case after their first word, to their form or owner")
        << "Vůz opravila firma Železniční opravny Mikulov s.r.o. Na konferenci Železniční dopravní cesta "
           "mluvila společnost Vodovody a kanalizace Brno-venkov, a.s., a firma Novák přivezla uhlí.\n"
        << "ces"
        << QStringList { "Železniční opravny Mikulov s.r.o.", "Vodovody a kanalizace Brno-venkov, a.s.",
               "Novák" };
    // An adjective after "tvrtke" takes its lower-case noun and the owner. An adjective alone
    // after "tvrtka" gives nothing.
    QTest::newRow("a croatian adjective after a firm's word takes its noun and owner")
        << "Kamion tvrtke Građevinski obrt Bilić dovozi materijal, a tvrtka Splitski nije poznata.\n"
        << "hrv" << QStringList { "Građevinski obrt Bilić" };
    // Each bank's name takes a different ending: its kind after an adjective, "N.A." after a
    // comma, a town after a hyphenated compound, or "eG".
    QTest::newRow("a bank's kind, form or compound joined to its name's words")
        << "Konto: Wielkopolski Bank Spółdzielczy\nThe deposit is held at Bremer Bank, N.A. and returned.\n"
           "Konten: Heide-Sparkasse Lüneburg, Ilmenau Volksbank eG.\n"
        << "deu"
        << QStringList { "Wielkopolski Bank Spółdzielczy", "Bremer Bank, N.A.", "Heide-Sparkasse Lüneburg",
               "Ilmenau Volksbank eG" };
    // An owner after "di", surname first, stays in the sole trader's name. "di" with a village
    // after the bakery is cut.
    QTest::newRow("an italian sole trader's owner after 'di', surname first, is no village")
        << "Sono stati presentati i preventivi dell'impresa Edil Colore di Fabbri Simone e della "
           "Pasticceria Rossi di Santa Maria, per il rinfresco.\n"
        << "ita" << QStringList { "Edil Colore di Fabbri Simone", "Pasticceria Rossi" };
    // The cooperative bank keeps its hyphenated land. For the second bank the place after it is
    // cut.
    QTest::newRow("a bank's land after its name: romanian genitive, dutch in a sentence")
        << "Ria meldt dat de Coöperatieve Bank Utrecht-Stichtse Vecht via haar actie € 1.240 heeft "
           "gedoneerd; de Zeeuwse Bank Middelburg is gesloten.\n"
        << "nld" << QStringList { "Coöperatieve Bank Utrecht-Stichtse Vecht", "Zeeuwse Bank" };
    // Both Romanian banks keep their land in the genitive after "a", the first also "de Nord".
    QTest::newRow("a romanian bank's land in the genitive")
        << "Finanțarea vine de la Banca Comercială a Moldovei de Nord. Dobânda este fixă pe cinci ani, iar "
           "rata lunară se plătește la Banca Carpatină a Bucovinei.\n"
        << "ron" << QStringList { "Banca Comercială a Moldovei de Nord", "Banca Carpatină a Bucovinei" };
    // "SARL" before a trade's name opens it, both on the letterhead and in a CSV field. A bakery
    // with a surname and no form, in its field, is also a firm.
    QTest::newRow("a french form before a trade's name, on a letterhead and in a table's field")
        << "SARL PLOMBERIE CHAUFFAGE DUCRET\n12 rue Paul Bert, 69003 Lyon\n\nN°,Nom,Ville,Entreprise\n"
           "0002,Garnier,Villeurbanne,SARL Menuiserie Garnier\n0003,Perrin,Lyon,Boulangerie Perrin\n"
        << "fra"
        << QStringList { "SARL PLOMBERIE CHAUFFAGE DUCRET", "SARL Menuiserie Garnier", "Boulangerie Perrin" };
    // A cooperative bank is a firm, with a hyphen in its word or without. The growers' cooperative
    // is not.
    QTest::newRow("a cooperative bank is a firm, a cooperative none")
        << "The hall's loan is with Mercia Co-operative Bank; the cards are issued for Kaveri Cooperative "
           "Bank. Seeds come from the Orwell Growers Cooperative.\n"
        << "eng" << QStringList { "Mercia Co-operative Bank", "Kaveri Cooperative Bank" };
    // Schools with the forms "S/A" or "Ltda." are left out. The stationery shop with "Ltda." is
    // kept.
    QTest::newRow("portuguese schools with a legal form are no firm")
        << "Razão social: Colégio Santa Inês Educação Básica S/A\nO material vem da Papelaria Central "
           "Ltda. e a Escola Nova Aurora Ltda. paga a metade.\n"
        << "por" << QStringList { "Papelaria Central Ltda." };
    // Cooperatives, marked by "S.COOP." or by a cooperative word in capitals, give nothing. The
    // other two rows are firms, with a form or without.
    QTest::newRow("a cooperative by its form or its kind is no firm")
        << "Empresa;CIF;Ciudad\nDistribuciones Cantábrico S.L.;B39123456;Santander\nLIMPIEZAS ASTUR, S.COOP.;"
           "F33456781;Oviedo\nMensajería Rápida Norte;B33112233;Gijón\nCELLER COOPERATIU LES VINYES VELLES;"
           "F43000001;Falset\n"
        << "spa" << QStringList { "Distribuciones Cantábrico S.L.", "Mensajería Rápida Norte" };
    // "S.C.A." and "SCA" mark agricultural cooperatives and are left out. Only the "S.L." row is
    // kept.
    QTest::newRow("spanish and estonian cooperatives by their forms are no firm")
        << "Proveedor;NIF;Localidad;Observaciones\nConservas Marisma S.L.;B21000001;Huelva;Mensual\n"
           "Olivarera Sierra Sur S.C.A.;F23000002;Jaén;Cooperativa agraria, sin IVA reducido\n"
           "Hortícola Vega Baja SCA;F03000003;Orihuela;Cooperativa\n"
        << "spa" << QStringList { "Conservas Marisma S.L." };
    // "TÜ" and a compound word for a dairy cooperative give nothing. Only the "OÜ" row is kept.
    QTest::newRow("an estonian cooperative is no firm")
        << "Tarnija;Registrikood;Linn\nKaru Mesila OÜ;12000001;Tartu\nVõrumaa Marjaühistu TÜ;80000002;Võru\n"
           "Põlva Piimaühistu;80000003;Põlva\n"
        << "est" << QStringList { "Karu Mesila OÜ" };
    // "MTÜ" is an association's form and is left out. "AS" before a name and "OÜ" after one are
    // firms.
    QTest::newRow("an estonian association by its form is no firm")
        << "Nr;Tarnija;Registrikood;Linn;Märkus\n1;Saare Köögivili OÜ;12000004;Rakvere;tarnija\n"
           "2;AS Pärnu Lihatööstus;10000006;Pärnu;\n3;Eesti Kalurite Liit MTÜ;80000005;Tallinn;liikmemaks\n"
        << "est" << QStringList { "Saare Köögivili OÜ", "AS Pärnu Lihatööstus" };
    // The social winery in capitals and the deposit-insurance corporation give nothing. The names
    // with "S.r.l." and "Ltd." are kept.
    QTest::newRow("an italian social winery and a deposit insurer are no firm")
        << "Il vino arriva dalla CANTINA SOCIALE COLLI DEL RENO e le bottiglie dalla Vetreria Emiliana "
           "S.r.l.\nDeposits are insured by the Credit Union Deposit Insurance Corporation of Ontario; "
           "statements by Lakehead Data Services Ltd.\n"
        << "ita" << QStringList { "Vetreria Emiliana S.r.l.", "Lakehead Data Services Ltd." };
    // The building workers' fund is left out. The rural bank keeps its town after "di".
    QTest::newRow("an italian building workers' fund is no bank")
        << "È stata verificata l'idoneità della ditta presso la Cassa Edile di Salerno e la regolarità del "
           "DURC; i pagamenti passano dalla Cassa Rurale di Tolmezzo.\n"
        << "ita" << QStringList { "Cassa Rurale di Tolmezzo" };
    // A short "Soc. Agr." and a longer "Soc. Agricola" each end a winery's name.
    QTest::newRow("an italian winery's short form ends its name")
        << "Aperitivo letterario in piazza, offerto da Cantina Virgiliana Soc. Agr. e dalla Cantina "
           "Colli Morenici Soc. Agricola, in piazza.\n"
        << "ita" << QStringList { "Cantina Virgiliana Soc. Agr.", "Cantina Colli Morenici Soc. Agricola" };
    // The regional development bank keeps its region after its kind, and "a.n." ends it. "No."
    // ends the second bank.
    QTest::newRow("an indonesian regional bank's region after its kind")
        << "Pembayaran tunai atau transfer ke rekening Bank Pembangunan Daerah Sleman a.n. Kas RT 05, atau "
           "ke Bank Priangan Sejahtera No. 0081 2245 770.\n"
        << "ind" << QStringList { "Bank Pembangunan Daerah Sleman", "Bank Priangan Sejahtera" };
}

void tst_DizezCompanies::latinNameCuts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("companies");
    // A signature line that holds only the name keeps "del" and ", SL". The lines above and below
    // add nothing.
    QTest::newRow("a name that fills its line joins its words by a romance preposition")
        << "Atentament,\n\nMontserrat Clotet\nDepartament Comercial\nInstal·lacions Solars del Maresme, SL\n"
           "Empresa instal·ladora inscrita al registre.\n"
        << "cat" << QStringList { "Instal·lacions Solars del Maresme, SL" };
    // The CV's employer, alone on its indented line, ends at ", Lda.". The dash and town are cut.
    QTest::newRow("a CV's employer on its line, its town after a dash")
        << "09/2018 – 02/2021    Técnica de Controlo de Qualidade\n"
           "                     Lacticínios do Vale do Sousa, Lda. – Paredes\n"
           "                     - Análises físico-químicas em laboratório\n"
        << "por" << QStringList { "Lacticínios do Vale do Sousa, Lda." };
    // "j.d.o.o." and the forms written with blanks each end a name. "iz" with a town is cut.
    QTest::newRow("croatian and slovak forms: the simple limited company, and forms written with blanks")
        << "Prijevoz obavlja Taxi Pharos j.d.o.o. iz Hvara. Výťahy opravila spoločnosť Liftcentrum Považie, "
           "a. s., strechu firma STRECHY ZOBOR s. r. o.\n"
        << "hrv"
        << QStringList { "Taxi Pharos j.d.o.o.", "Liftcentrum Považie, a. s.", "STRECHY ZOBOR s. r. o." };
    // Minutes and a bid list name all ten expected firms one by one. Towns after "iz", commas and
    // colons, and the words "lanac" and "društva" before names, are cut.
    QTest::newRow("minutes that name ten firms in their sentences are no register")
        << "Najveći kupac je Namještaj Bilić d.o.o. iz Zagreba, zatim Mobilificio Friuli S.r.l. iz Udina i "
           "lanac Dom & Vrt d.d. Reviziju radi Revizija Slavonija d.o.o. Ponude:\n"
           " - Holztrocknung Steiner GmbH, Graz: 412.000 EUR\n - Sušare Kovač d.o.o., Osijek: 356.500 EUR\n"
           " - TermoDrvo j.d.o.o., Našice: 298.000 EUR\nKredit daje Bosutska banka d.d. uz jamstvo "
           "društva DRVOPLAST d.d. i osiguranje kod Croatia Kredit d.d. odmah.\n"
        << "hrv"
        << QStringList { "Namještaj Bilić d.o.o.", "Mobilificio Friuli S.r.l.", "Dom & Vrt d.d.",
               "Revizija Slavonija d.o.o.", "Holztrocknung Steiner GmbH", "Sušare Kovač d.o.o.",
               "TermoDrvo j.d.o.o.", "Bosutska banka d.d.", "DRVOPLAST d.d.", "Croatia Kredit d.d." };
    // "Compania" before "de" opens a name after a sentence's comma.
    QTest::newRow("a company's word before 'de' opens the name after a sentence's comma")
        << "Caloriferele sunt reci. De asemenea, Compania de Apă Someș S.A. ne-a anunțat o oprire.\n"
        << "ron" << QStringList { "Compania de Apă Someș S.A." };
    // A line break inside the name is joined until the form, whose dot also ends the sentence and
    // stays. A person's name at a line's end is not joined to the firm on the next line.
    QTest::newRow("a name broken over a paragraph's lines, the sentence ending at its form's dot")
        << "The trip is covered by the council's school travel insurance, arranged through Caledonian Risk\n"
           "Insurance Brokers Ltd. Details are on the enclosed sheet. We thank Maria Lopez\nAcme Widgets "
           "Ltd. "
           "They paid.\n"
        << "eng" << QStringList { "Caledonian Risk Insurance Brokers Ltd.", "Acme Widgets Ltd." };
    // A place with a case ending is cut, and so is the adjective "Bursalı" before a three-word
    // name. The same adjective before a two-word name stays, and "San." inside a name stays.
    QTest::newRow("turkish: a place with a case's ending or as an adjective says where a firm is")
        << "Döşeme kumaşı Bursa'daki Kozahan Tekstil San. A.Ş. üretimidir. Kurulumu ise Bursalı Ege Solar "
           "Mühendislik A.Ş. yaptı; Bursalı Tekstil A.Ş. de katıldı.\n"
        << "tur"
        << QStringList { "Kozahan Tekstil San. A.Ş.", "Ege Solar Mühendislik A.Ş.", "Bursalı Tekstil A.Ş." };
    // A trade noun known by its ending opens a name before "del". The role "Director del" before
    // the third name is cut.
    QTest::newRow("a trade's noun by its ending opens a name before 'del' inside a sentence")
        << "Los premios están patrocinados por Harinera del Ebro, S.A. y el pan lo hace la Panadería del "
           "Tubo, S.L. cada día; habló el Director del Grupo Alfa, S.A.\n"
        << "spa" << QStringList { "Harinera del Ebro, S.A.", "Panadería del Tubo, S.L.", "Grupo Alfa, S.A." };
    // A CSV row opens a name even when the row above ended with "del" and a place. The quoted
    // field keeps its comma.
    QTest::newRow("a table's row opens a name: the row above ends its own last field")
        << "Proveïdor,NIF,Contacte,Població,Observacions\n"
           "\"Carns Selectes Vilanova, S.L.\",B43881207,Jordi Ferrer,Reus,Demanar sempre el xai del Pallars\n"
           "Peix Fresc del Serrallo SL,B43550912,Montse Gil,Tarragona,\n"
        << "cat" << QStringList { "Carns Selectes Vilanova, S.L.", "Peix Fresc del Serrallo SL" };
    // A name broken after its trade words goes on to the next line and ends at the sentence's dot.
    QTest::newRow(
        "a sentence's line breaks inside a trade's or a bank's name, the sentence ending or going on")
        << "Conditions : paiement à réception, par virement ou chèque à l'ordre de Plomberie Chauffage\n"
           "Vignal. Aucun escompte pour paiement anticipé.\n"
        << "fra" << QStringList { "Plomberie Chauffage Vignal" };
    // The bank's name breaks after its place and goes on with two lower-case-looking credit words
    // in capitals. "o con" starts the next firm.
    QTest::newRow("an italian bank's name broken over a sentence's lines")
        << "Pagamento: 30% all'ordine, saldo a fine lavori. Possibile finanziamento con Banca del Piave\n"
           "Credito Cooperativo o con Finanziaria Trevigiana S.p.A. (TAN fisso 5,9%).\n"
        << "ita" << QStringList { "Banca del Piave Credito Cooperativo", "Finanziaria Trevigiana S.p.A." };
    // "Factura de" before a name is cut, and the person's name on the line above is not joined.
    QTest::newRow("a heading's word before a romance preposition opens no name on its line")
        << "Montserrat Clotet\nFactura de Construcciones Gómez S.L.\n"
        << "spa" << QStringList { "Construcciones Gómez S.L." };
    // The name cut in a sentence and whole in the sponsors list is one firm, listed once. The town
    // council line gives nothing.
    QTest::newRow("a name cut in a sentence and whole in a list is one firm")
        << "Sopar amb els formatges de Làctics de l'Alt Camp S.L.U. i vins de la casa.\n\nPatrocinadors:\n"
           "Làctics de l'Alt Camp S.L.U.\nAjuntament de Valls\n"
        << "cat" << QStringList { "Làctics de l'Alt Camp S.L.U." };
}

void tst_DizezCompanies::statementPayees_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("companies");
    // Payment kinds before the payee are cut, and a trailing "dato" with a date ends one name.
    QTest::newRow("a nordic export's payment kind before the payee")
        << "Dato;Forklaring;Ut fra konto;Inn på konto\n03.04.2026;Efaktura Vestfold Kraft AS;1 088,50;\n"
           "05.04.2026;Varekjøp Bokhandel Løkka AS dato 04.04;329,90;\n06.04.2026;Mobilbetaling Fjordkafé "
           "Drift AS;54,00;\n10.11.2026;Visa/Dankort Rejsebureauet Nord A/S;-300,00;\n12.11.2026;Dankort-køb "
           "Cykelhuset Aarhus ApS;-96,00;\n"
        << "nob"
        << QStringList { "Vestfold Kraft AS", "Bokhandel Løkka AS", "Fjordkafé Drift AS",
               "Rejsebureauet Nord A/S", "Cykelhuset Aarhus ApS" };
    // The codes "PRLV SEPA", "ADDEBITO SDD" and "TRF DE" are cut, and so is the Polish word for
    // transfer. A dash with a contract, or "fattura", ends the name.
    QTest::newRow("SEPA's, a transfer's and a card's codes, in capitals too, and a transfer's way")
        << "Date    Libellé                                              Débit\n"
           "02/11   PRLV SEPA GAZ DES CÉVENNES SA – Contrat 0048712      84,00\n"
           "05/11   ADDEBITO SDD Energia Astigiana S.p.A. fattura 11     97,40\n"
           "25/11   TRF DE TIPOGRAFIA MINHOTA LDA - VENCIMENTO NOV     1.486,40\n"
           "26/11   Przelew Ciepłownia Mazury Sp. z o.o.                 189,44\n"
        << "fra"
        << QStringList { "GAZ DES CÉVENNES SA", "Energia Astigiana S.p.A.", "TIPOGRAFIA MINHOTA LDA",
               "Ciepłownia Mazury Sp. z o.o." };
    // "EFTPOS" before the bank and the account code after it are cut.
    QTest::newRow("a receipt's card payment through a bank")
        << "TOTAL                                           320.61\n"
           "EFTPOS  Bendigo Bank  SAV  ****1180             320.61\n"
        << "eng" << QStringList { "Bendigo Bank" };
    // The payout word and "konto" around the savings bank are cut.
    QTest::newRow("a payslip's pay paid out to the employee's bank")
        << "Månadslön                                                    34 500,00\nUtbetalning Bottenvikens "
           "Sparbank konto 8214-9 44 551 227    25 588,00\n"
        << "swe" << QStringList { "Bottenvikens Sparbank" };
    // In the legal-form column, a name that carries its own form in its field keeps it, and one
    // without stays without.
    QTest::newRow("a table's column of legal forms beside the names' column")
        << "Kundennummer,Firma,Rechtsform,Ort\nK-1,Bäckerei Huber,GmbH,Bad Reichenhall\nK-2,Metzgerei Wimmer "
           "OHG,OHG,Laufen\n"
        << "deu" << QStringList { "Bäckerei Huber", "Metzgerei Wimmer OHG" };
    // A surname after a goods noun, with its form in the next column, gives nothing. The name
    // opened by a trade noun is kept.
    QTest::newRow("a table's column of legal forms, no trade's word before them")
        << "Proveedor,Forma,NIF,Ciudad\nMuebles Gil,SL,B12345678,Valencia\nPanadería Sol Naciente,SA,"
           "A55443322,Sevilla\n"
        << "spa" << QStringList { "Panadería Sol Naciente" };
    // Two-word payment kinds after the day and month are cut, and the town after the first form is
    // cut. The last line's name opens a sentence and is kept whole.
    QTest::newRow("an english statement's payment kind in two words, after the day's month")
        << "06 Nov  Card Purchase Riverbend Pharmacy Pty Ltd Brisbane  23.10\n08 Nov  Direct Debit Greenway "
           "Broadband Ltd  29.99\n09 Nov  Standing Order Thornby Lettings Ltd  650.00\nDirect Line Insurance "
           "Ltd covers the car.\n"
        << "eng"
        << QStringList { "Riverbend Pharmacy Pty Ltd", "Greenway Broadband Ltd", "Thornby Lettings Ltd",
               "Direct Line Insurance Ltd" };
    // SEPA codes and the references after the payee are cut. The received transfer's "SAS" payee
    // and the cash withdrawal's town give nothing.
    QTest::newRow("a statement's line in capitals: the reference after the payee, a transfer's side, cash")
        << "02/11/2026;PRLV SEPA SOLEIL HABITAT SA LOYER NOV LOGT 114;712,00;\n02/11/2026;VIR SEPA RECU DE "
           "SAS "
           "VENTOUX PRIMEURS REF SALAIRE;;2 146,30\n06/11  NOMINA TALLERES MARTINEZ S.A.  1.820,00\n13/11  "
           "LEV. ATM COIMBRA SE VELHA  40,00\n"
        << "fra" << QStringList { "SOLEIL HABITAT SA", "TALLERES MARTINEZ S.A." };
    // Payment kinds in three languages before the payees are cut, and the town after "SRL" is cut.
    QTest::newRow("dutch, romanian and finnish payment kinds")
        << "05-11-2026;iDEAL Fietsenmaker Jansen B.V.;Af;129,00\n07-11-2026;Overschrijving Bouwbedrijf "
           "Vos B.V.;Bij;2.410,00\n07.11.2026  Plata POS Mega Image SRL Cluj  -88,10\n17.11.2026  Ostos "
           "Prisma Oy  -45,10\n"
        << "nld"
        << QStringList { "Fietsenmaker Jansen B.V.", "Bouwbedrijf Vos B.V.", "Mega Image SRL", "Prisma Oy" };
    // Tab-separated cells: the category cell before the payee is cut. In the justified line, a tab
    // inside the name does not split it, and the comma before "Inc." stays.
    QTest::newRow("a tab-separated export's cell before the payee's, not a justified line's tab")
        << "Date\tDescription\tPayee\tAmount\n02/11/2026\tGroceries\tNorthfield Garage Ltd\t-45.00\n"
           "03/11/2026\tRent\tThornby Lettings Ltd\t-650.00\n04/11/2026\tInsurance Premium\tHartwell Mutual "
           "Ltd\t-31.00\n\n       Brightline\tSystems,  Inc.\t are the authors of the program.\n"
        << "eng"
        << QStringList { "Northfield Garage Ltd", "Thornby Lettings Ltd", "Hartwell Mutual Ltd",
               "Brightline Systems, Inc." };
    // The day, month, "DD" and "CARD" are cut, and a reference or a town in capitals after the
    // form ends the name. The capitals names without a form give nothing.
    QTest::newRow("a day and its month before the payment's kind, the payee's reference or town in capitals")
        << "Date     Payment type and details                  Paid out     Balance\n"
           "01 Oct   DD   FERNHILL WATER SERVICES LTD   REF 4410921   31.20     1,210.00\n"
           "02 Oct   CARD MOORSIDE PHARMACY LTD  BRADFORD             9.85     1,200.15\n"
           "03 Oct   CARD ROWAN TREE CAFE                             4.10     1,196.05\n"
           "05 Oct   CARD QUARRY LANE BAKERY                          6.20     1,189.85\n"
        << "eng" << QStringList { "FERNHILL WATER SERVICES LTD", "MOORSIDE PHARMACY LTD" };
    // The abbreviated payment kind "TRANSF." is cut together with the "DE" after it.
    QTest::newRow("the way's word after a payment's kind abbreviated by its dot")
        << "Fecha     Valor     Concepto                                    Importe        Saldo\n"
           "05/04     04/04     RECIBO ELECTRA SUR ENERGIA SL                  -74,12   2.091,97\n"
           "07/04     07/04     TRANSF. DE TALLERES GOMEZ SL                 1.845,20   3.937,17\n"
           "10/04     10/04     RECIBO SEGUROS VALLE SA                        -32,80   3.904,37\n"
        << "spa" << QStringList { "ELECTRA SUR ENERGIA SL", "TALLERES GOMEZ SL", "SEGUROS VALLE SA" };
    // "PAC", "PAGO" and "PAGO ARRIENDO" before the payees are cut, and the document number after
    // the blanks ends each name.
    QTest::newRow("a payment, a rent and Chile's automatic payment before the payee")
        << "Fecha   Descripción                                  Docto.      Cargos      Saldo\n"
           "04/03   PAC SEGUROS CORDILLERA VIDA S.A.             000019     24.870   1.981.270\n"
           "09/03   PAGO AGUAS DEL VALLE S.A.                    118203     18.340   1.765.530\n"
           "15/03   PAGO ARRIENDO INMOBILIARIA LOS ROBLES LTDA   230015    520.000   1.143.710\n"
        << "spa"
        << QStringList { "SEGUROS CORDILLERA VIDA S.A.", "AGUAS DEL VALLE S.A.",
               "INMOBILIARIA LOS ROBLES LTDA" };
    // Purchase words before the payees are cut, including "ONLINE KUPNJA" in capitals.
    QTest::newRow("a purchase's word in the south and west slavic languages before the payee")
        << "28.11.   ONLINE KUPNJA NORTHWAVE MEDIA LTD                       11,99     2.275,39\n"
           "29.11.   Nákup Pekárna Novák s.r.o.                             120,00     2.155,39\n"
        << "hrv" << QStringList { "NORTHWAVE MEDIA LTD", "Pekárna Novák s.r.o." };
}

// Generates main for a test with no GUI: it creates a QCoreApplication and runs every test slot of
// this class. The moc file included after it supplies the meta-object that Q_OBJECT declares.
QTEST_GUILESS_MAIN(tst_DizezCompanies)
#include "tst_dizezcompanies.moc"
