// Places by the text's language and script, and the gazetteer's image the engine reads.

#include "analysis.h"
#include "gazetteer.h"

#include <QtTest>

using namespace vaj::dizez;

// QtTest runs each private slot as one test function; a slot whose name ends in _data fills a
// table of named rows, and the slot with the same name minus that suffix runs once per row and
// reads the row's cells with QFETCH.
class tst_DizezPlaces : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void placesByLanguage_data();
    // Gets the places the analysis finds in one row's text and compares them, in order, with the
    // row's expected list.
    void placesByLanguage();
    // The same, in the languages of Asia and of other scripts.
    void placesOfOtherScripts_data();
    // QFETCH reads from whichever _data slot matches the running test, so this row table is
    // checked by the same body; its columns must keep the names and types that placesByLanguage
    // fetches.
    void placesOfOtherScripts() { placesByLanguage(); }
    // The gazetteer's image, which the engine reads at start, holds the places as built from the data.
    void gazetteerImageReadsAsBuilt();
};

// Places by the text's language: languages that decline place names put case endings on them, and
// the name counts with them only in such a language's text; where only names are capitalised, a
// place joined to another capitalised word is part of a longer name.
void tst_DizezPlaces::placesByLanguage_data()
{
    // These names and types must match the QFETCH calls in placesByLanguage exactly, or QtTest
    // fails the row at fetch time.
    QTest::addColumn<QString>("text");
    // Three-letter language codes; und and an empty code also appear, and several of those rows
    // mix languages within one text.
    QTest::addColumn<QString>("language");
    // Expected names are the gazetteer's own names, often German ones (Krakowie gives Krakau,
    // Lisbon gives Lissabon), not the text's spelling. The list is compared whole, so order and
    // count both matter.
    QTest::addColumn<QStringList>("places");
    // Krakowie is the locative of Kraków after w, so the ending is taken off only because the
    // language is pol.
    QTest::newRow("polish locative") << "Umowa zawarta w Krakowie dnia 1 marca 2024 r."
                                     << "pol" << QStringList { "Krakau" };
    // Tiranës is the definite genitive form, after të.
    QTest::newRow("albanian definite") << "Do të ndërpritet furnizimi me ujë në disa lagje të Tiranës."
                                       << "sqi" << QStringList { "Tirana" };
    // The -en ending of Budapesten is removed only in Hungarian text.
    QTest::newRow("hungarian inessive") << "A konferenciát Budapesten tartják."
                                        << "hun" << QStringList { "Budapest" };
    // The same word as the Polish row, but in German text no case endings are removed, so Krakowie
    // matches nothing.
    QTest::newRow("no ending in a language that has none") << "Er wohnt in Krakowie, sagt er."
                                                           << "deu" << QStringList();
    // Greek declines names, but after a surname-and-name label the genitive Γεωργίου belongs to a
    // person, so nothing is expected.
    QTest::newRow("a greek surname in the genitive") << "Επώνυμο / Όνομα: Γεωργίου Μαρία"
                                                     << "ell" << QStringList();
    // Chicago inside Chicago Tribune does not count, and the later In Chicago adds only one
    // Chicago to the list. In Lisbon Portugal, the capitalised word after the town is itself a
    // country, so both are expected.
    QTest::newRow("a place inside a longer name")
        << "The Chicago Tribune wrote about Ian Jackson. In Chicago it rained, as in Lisbon Portugal."
        << "eng" << QStringList { "Chicago", "Lissabon", "Portugal" };
    // German capitalises every noun, so Mitte after Wien does not make a longer name and Wien is
    // still expected.
    QTest::newRow("german capitalises nouns after places") << "Wir treffen uns in Wien Mitte."
                                                           << "deu" << QStringList { "Wien" };
    // Polsce, Polakom and Warszawka look like declined forms but are expected to yield no place.
    QTest::newRow("words that only look declined") << "Polsce i Polakom, a Warszawka to co innego."
                                                   << "pol" << QStringList();
    // Київ becomes Києві: the stem's vowel changes as well as the ending.
    QTest::newRow("ukrainian locative with its vowel changed") << "У суботу у Києві відкрилася бібліотека."
                                                               << "ukr" << QStringList { "Kiew" };
    // Praha gives Praze (h softened to z) and Ostrava gives Ostravě.
    QTest::newRow("czech locative with its consonant softened")
        << "Sídlo firmy je v Praze, pobočka v Ostravě."
        << "ces" << QStringList { "Prag", "Ostrau" };
    // Capitalised names in brackets and before a surname, and a given name that opens a sentence,
    // yield nothing. Only Mauritius, after a trip to, is expected.
    QTest::newRow("given names and another language's name joined to a surname, language unknown")
        << "Fixed by (Maurice Butler) and by Malte Legenhausen; a trip to Mauritius. Sidney wrote back."
        << "und" << QStringList { "Mauritius" };
    // Neumünster counts because und joins it to Flensburg, a place already found; Trier and Bonn
    // follow given names and are surnames.
    QTest::newRow("a town joined by and to a place found, german")
        << "Gäste aus Flensburg und Neumünster, dazu Paul Trier und Lisa Bonn."
        << "deu" << QStringList { "Flensburg", "Neumünster" };
    // Four genitives after з are joined by commas and та. Полтава after a given name is a surname,
    // so Poltawa appears once; Дніпра maps to the gazetteer's Dnjepropetrowsk.
    QTest::newRow("a town joined by and to a place found, declined")
        << "Грали шахісти з Харкова, Полтави, Дніпра та Львова. Переміг Андрій Полтава."
        << "ukr" << QStringList { "Charkow", "Poltawa", "Dnjepropetrowsk", "Lwow" };
    // Bologna sits inside the university's name after l'Università di and is not expected; Genova
    // maps to Genua.
    QTest::newRow("an institution after an elided article")
        << "Il torneo, organizzato con l'Università di Bologna, si terrà a Genova."
        << "ita" << QStringList { "Genua" };
    // Wilna is a declined form in Polish text, and it maps to Vilnius.
    QTest::newRow("another language's name that is this one's declined")
        << "Jesienią gościliśmy chór z Wilna."
        << "pol" << QStringList { "Vilnius" };
    // Самара starts the line after a given name that ends the previous one, so it is read as the
    // surname; only Казани counts.
    QTest::newRow("a name broken over the lines of running text")
        << "Лучший результат в гонке на десять километров показала Ольга\nСамара — второе место в Казани."
        << "rus" << QStringList { "Kasan" };
    // Berlin inside the quoted ship's name is not expected; Oslo after nach is.
    QTest::newRow("a quoted name of capitalised words")
        << "Die Kreuzfahrt mit der „Prinzessin Berlin“ führte nach Oslo."
        << "deu" << QStringList { "Oslo" };
    // In French a sentence goes on in lower case after a colon, so Martine Genève is a person's
    // name. Suisse after la maps to Schweiz.
    QTest::newRow("a capitalised word after a colon is a name where sentences go on in lower case")
        << "Depuis la Suisse : Martine Genève prend le train de Lausanne."
        << "fra" << QStringList { "Schweiz", "Lausanne" };
    // The article το stands between από and the town.
    QTest::newRow("an article between the preposition and the name, greek")
        << "Ορεινός αγώνας με αναχώρηση από το Ηράκλειο."
        << "ell" << QStringList { "Heraklion" };
    // Bregenz stands alone on its line with no postcode, above the country. Lindau is the
    // addressee's surname, and Essen on the agenda is not a town.
    QTest::newRow("an address's town without its postcode")
        << "Herrn\nStefan Lindau\nKapellenweg 3\nBregenz\nÖsterreich\n\nTagesordnung Punkt 3\nEssen und "
           "Trinken"
        << "deu" << QStringList { "Bregenz", "Österreich" };
    // The town comes before the postcode 620014, and Россия maps to Russische Föderation.
    QTest::newRow("a country under its short name in an address")
        << "Адрес: ул. Ленина, д. 25, Екатеринбург, 620014, Россия"
        << "rus" << QStringList { "Jekaterinburg", "Russische Föderation" };
    // Turkish writes the case ending after an apostrophe: İzmir'de, Antalya'dan. 2016'da is a
    // year, not a place.
    QTest::newRow("turkish endings after an apostrophe")
        << "Proje 2016'da İzmir'de başlatıldı; simgeleri Antalya'dan Deniz Yılmaz çizdi."
        << "tur" << QStringList { "Izmir", "Antalya" };
    // Szegeden and Győrből carry locative and ablative endings; 2011-ben is a year.
    QTest::newRow("a case ending that says where, hungarian")
        << "Az első találkozót 2011-ben Szegeden tartották, és Győrből is érkeztek. Szabó Péter írta."
        << "hun" << QStringList { "Szeged", "Győr" };
    // The first list, before a colon, is release names, and the bracketed list is people. Only the
    // list after met in counts, so Bergen is expected once and after Oslo.
    QTest::newRow("lists of other names before a comma")
        << "Our releases so far: Lucca, Siena, Bergen and Hamm. The team (Anna, Sofia, Florence and "
           "Victoria) met in Oslo, Bergen and Leiden."
        << "eng" << QStringList { "Oslo", "Bergen", "Leiden" };
    // The codename column yields nothing. The city column yields Nantes and Rennes, and its empty
    // cell adds nothing.
    QTest::newRow("a table's column whose heading names no place")
        << "version,codename,city,released\n1.0,Lucca,Nantes,1999-02-01\n1.1,Siena,,1999-11-15\n"
           "2.0,Bergen,Rennes,2001-05-20\n"
        << "und" << QStringList { "Nantes", "Rennes" };
    // Πειραιά is the accusative, without the final sigma of Πειραιάς.
    QTest::newRow("greek accusative without its final sigma")
        << "Αγώνας δρόμου στον Πειραιά, με τον Γιώργο Παπαδόπουλο."
        << "ell" << QStringList { "Piräus" };
    // Praga gives Pradze (g softened to dz), and Wrocław gives Wrocławiu.
    QTest::newRow("polish locative with its consonant softened")
        << "Planujemy koncerty w Pradze i we Wrocławiu."
        << "pol" << QStringList { "Prag", "Breslau" };
    // With heb as the language, the Hebrew town and country are expected. The town inside the
    // street's name and the Arabic-script part add nothing.
    QTest::newRow("cities and countries in other scripts")
        << "המשרד שלנו: רחוב יפו 12, ירושלים, ישראל. הסניף: شارع الشيخ زايد، دبي"
        << "heb" << QStringList { "Jerusalem", "Israel" };
    // The prefixes ל and ב are glued to the names; ברכב also starts with ב but is no place.
    QTest::newRow("hebrew: a preposition glued on")
        << "נסענו לירושלים ואחר כך טיילנו בישראל כולה. יהיה לנו מקום ברכב."
        << "heb" << QStringList { "Jerusalem", "Israel" };
    // The Arabic comma ، comes before دبي. في stands apart from القاهرة, while ب is glued to
    // عمّان.
    QTest::newRow("arabic: the arabic comma, a preposition glued on or apart")
        << "شركة الواحة للتجارة، دبي\nمكاتبنا في القاهرة وفرعنا بعمّان\nهذا العرض ساري لمدة 30 يوماً."
        << "ara" << QStringList { "Dubai", "Kairo", "Amman" };
    // Osaka comes from 大阪府大阪市. 京都 inside the school's 京都府立 and the surname 豊田 are not expected.
    QTest::newRow("japanese: a city before its ending, not inside another word")
        << "〒530-0001 大阪府大阪市北区梅田1-2-3\n2010年4月　京都府立桂高等学校 入学\n氏名　豊田　太郎"
        << "jpn" << QStringList { "Osaka" };
    // 上海 appears before its ending 市 and again inside a company's name, yet Shanghai is expected
    // only once; 郑州 follows 在.
    QTest::newRow("chinese: after a preposition or before its ending")
        << "地址：上海市闵行区\n我们在郑州工作。上海华明印刷有限公司"
        << "zho" << QStringList { "Shanghai", "Zhengzhou" };
    // 서울 stands alone before 본사, and 창원 comes before 에서. 대구 inside the dish 대구탕 and 나라 are not
    // expected.
    QTest::newRow("korean: a name alone or before a particle")
        << "부산광역시 강서구 녹산산단로 123\n참조: 서울 본사\n창원에서 만나요. 대구탕\n이 나라에서 살아요."
        << "kor" << QStringList { "Busan", "Seoul", "Changwon" };
    // Hangzhou and Jaipur are taken under their English names, not as another language's name for
    // another town.
    QTest::newRow("a town's english name over another language's name for another town")
        << "Our new office in Hangzhou opens next week; the one in Jaipur in May."
        << "eng" << QStringList { "Hangzhou", "Jaipur" };
    // Nyíregyháza lengthens its final a to á before -n.
    QTest::newRow("hungarian: a last vowel lengthened before the ending")
        << "Nyíregyházán születtem, Debrecentől nem messze, és Kecskemétre költöztem."
        << "hun" << QStringList { "Nyíregyháza", "Debrecen", "Kecskemét" };
    // Charkiw and the Ukrainian Харкова earlier both map to the one name Charkow.
    QTest::newRow("one town under one name whatever the spelling, german")
        << "Die Messe in Charkiw beginnt am Montag."
        << "deu" << QStringList { "Charkow" };
    // Nova Iorque maps to the gazetteer's New York.
    QTest::newRow("one town under one name whatever the spelling, portuguese")
        << "Ela vive há dez anos em Nova Iorque."
        << "por" << QStringList { "New York" };
    // 8000 Aarhus C carries a postal district letter after the town, and Cambridge comes before a
    // British postcode; Danmark maps to Dänemark.
    QTest::newRow("a postal district or a postcode after an address's town")
        << "Trykkeriet Skov\nSkovvej 4\n8000 Aarhus C\nDanmark\n\nSend it to 4 Mill Lane, Cambridge CB2 1RX."
        << "dan" << QStringList { "Aarhus", "Dänemark", "Cambridge" };
    // Each town follows a company's name and legal form, once inside brackets and once not.
    QTest::newRow("a town after a company's name, in brackets or not")
        << "Umsetzung: Pixelwerft Kommunikation UG (haftungsbeschränkt), Braunschweig. Druck: Beta Druck "
           "GmbH, Hildesheim."
        << "deu" << QStringList { "Braunschweig", "Hildesheim" };
    // The à at the end of a line leads into Namur, but de at a line's end inside rue de leads into
    // a street. Liège under Adresse : is not expected.
    QTest::newRow("a preposition at the end of a line of running text, not a street's")
        << "Nous avons reçu une offre pour la sonorisation de Van Damme Audio à\nNamur ; le prochain match "
           "aura lieu au stade de la rue de\nBordeaux. Adresse :\nLiège\n"
        << "fra" << QStringList { "Namür" };
    // Grenoble follows d'un quartier de; le quartier de Lyon is a street and is not expected.
    QTest::newRow("a quarter of a town after an indefinite article")
        << "Un échange avec l'association d'un quartier de Grenoble ; le quartier de Lyon est une rue."
        << "fra" << QStringList { "Grenoble" };
    // Tarnów opens its ó to o before -ie and -a, as does Rzeszów; Tarnowski is a surname.
    QTest::newRow("polish: a last syllable's ó opened before an ending")
        << "Pracowałam w Tarnowie, potem w firmie z Rzeszowa. Pan Tarnowski też."
        << "pol" << QStringList { "Tarnów", "Rzeszów" };
    // Niemiec, Węgrzech and Włoszech are plural country names. Ołomuńcu drops the e of its
    // nominative, while Kowaliec is a surname.
    QTest::newRow("polish: plural countries and a dropped e")
        << "Wyjechał do Niemiec, potem mieszkał na Węgrzech i we Włoszech. Koncert w Ołomuńcu. Pan Kowaliec."
        << "pol" << QStringList { "Deutschland", "Ungarn", "Italien", "Olomouc" };
    // м. abbreviates the word for a town. Суми after the initial Р. is a surname.
    QTest::newRow("a town after an abbreviation of town")
        << "за адресою: м. Львів, вул. Городоцька, 112; Орендар: м. Харків. Підписав Р. Суми"
        << "ukr" << QStringList { "Lwow", "Charkow" };
    // Phoenix, AZ and Santa Clara CA come before postcodes. The same names before OS, and Darwin
    // in a list of systems, are not expected.
    QTest::newRow("a town before a state's code")
        << "Mail: 2 Desert Road, Phoenix, AZ 85001. Runs on Phoenix OS and Santa Clara OS\n"
           "Sales: Santa Clara CA 95050\nNew systems: Darwin, SCO, Windows. Thanks to Anna B, Alice S, Tom."
        << "eng" << QStringList { "Phoenix", "Santa Clara" };
    // Cupertino, Bothell and Tema are found from their address lines. Later mentions in prose add
    // no entries, and Tema after a given name is a surname; USA maps to Vereinigte Staaten.
    QTest::newRow("towns abroad known from addresses only")
        << "Apple Inc., 1 Infinite Loop, Cupertino, CA 95014\nUSA\nBlue Ltd, Bothell, WA 98011\nPort Road, "
           "Tema, Ghana\n\nAs Paul Tema said, Cupertino is sunny; in 2019 Bothell grew."
        << "eng" << QStringList { "Cupertino", "Vereinigte Staaten", "Bothell", "Tema", "Ghana" };
    // Darwin in system lists, given names and a count of families yield nothing. Only Darwin,
    // Australia and Reykjavík after its postcode are expected.
    QTest::newRow("lists of systems and of people, thanks and counts")
        << "Nettle compiles on Tru64, Darwin, FreeBSD and Linux. GCC supports Aarch64, ARM, Darwin, IA-64.\n"
           "Thanks to Markus Weippert, Martin, Martin Liska. Thanks to David and Russell.\n"
           "We ship about 108 Noto families.\n101 Reykjavík\nHe lives in Darwin, Australia."
        << "eng" << QStringList { "Reykjavík", "Darwin", "Australien" };
    // Address lines in capitals give Paris, Frankreich and Saint-Étienne before CEDEX. NICE in a
    // sentence and LONDON after a phone number do not count.
    QTest::newRow("an address's town and country in capitals")
        << "SARL Dupont\n12 rue de la Paix\n75008 PARIS\nFRANCE\n\nCopie : Atelier Roux, 42000 SAINT-ÉTIENNE "
           "CEDEX 1\nNOTRE BUREAU DE NICE\nTél. 0800 LONDON OFFICE"
        << "fra" << QStringList { "Paris", "Frankreich", "Saint-Étienne" };
    // Three tables in one text: the town columns of the semicolon and tab tables count.
    // Springfield inside an address cell and Salem in a note column do not.
    QTest::newRow("a column of towns in a table of semicolons or tabs")
        << "tagsz;nev;varos;tagdij_2025\n101;Kovács;Debrecen;fizetve\n102;Tóth;Szeged;fizetve\n\n"
           "nr\tmiejscowosc\tkod\n1\tKalisz\t62-800\n2\tKonin\t62-500\n\n"
           "name;address;note\nKestrel;47 Park Road Springfield;\nNova;4 Main Road;Salem\n"
        << "hun" << QStringList { "Debrecen", "Szeged", "Kalisch", "Konin" };
    // A year before a holder, as in 2014 NICE, is no postcode. Aachen inside a university's name
    // does not count, while the Federal Republic of Germany maps to Deutschland and 2000 Antwerpen
    // is a postcode before a town.
    QTest::newRow("a copyright's years before its holders, a longer name before a country")
        << "Copyright: 2005,2007-2020 Nokia\n           2014 NICE s.r.l\n"
           "Copyright: 2001-2022, Alliance for Open Media\n"
           "Copyright: 2015 RWTH Aachen University, Federal Republic of Germany\n"
           "Copyright 1998 by Alan Hourihane, Wigan, England.\n\nBüro: 2000 Antwerpen\n"
        << "eng" << QStringList { "Deutschland", "Wigan", "Antwerpen" };
    // A route's towns are read around an arrow, but Busy - Trier is not. The UK is expected once;
    // West Lafayette comes before Indiana and a postcode.
    QTest::newRow("a route's end after an arrow, a country after the article, a state before a postcode")
        << "Göteborg C  ->  Karlstad C\nBusy - Trier\nExports to the UK rose; the UK Parliament met.\n"
           "Purdue Research Foundation, West Lafayette, Indiana 47907\n"
        << "eng" << QStringList { "Göteborg", "Karlstad", "Vereinigtes Königreich", "West Lafayette" };
    // Нови Сад appears twice in the text yet once in the list; Суботици is a locative after у.
    QTest::newRow("serbian cyrillic names of serbia's towns")
        << "Нови Сад, 3. април 2024.\n\nШтампарија Колор\nБулевар ослобођења 12\nНови Сад\n\nЖивим у "
           "Суботици."
        << "srp" << QStringList { "Novi Sad", "Subotica" };
    // The prefix מ is glued to the first word of the two-word תל אביב.
    QTest::newRow("hebrew: a preposition glued to a longer name") << "תודה על החבילה ששלחת לנו מתל אביב."
                                                                  << "heb" << QStringList { "Tel-Aviv" };
    // Roms and Berlins are genitives before a noun. Essens and Bonns in this sentence yield
    // nothing.
    QTest::newRow("german genitive of a place")
        << "Wir haben in Roms Altstadt den Bus verpasst. Berlins Bürgermeister kam. Während des Essens "
           "sprach Hans über Bonns Rolle."
        << "deu" << QStringList { "Rom", "Berlin" };
    // Birleşik Krallık'taki puts the ending on the last word of a two-word country name.
    QTest::newRow("a longer name's endings after an apostrophe")
        << "Almanya ve Birleşik Krallık'taki alıcılarımız memnun."
        << "tur" << QStringList { "Deutschland", "Vereinigtes Königreich" };
    // A Dutch postcode of digits and two letters stands before Utrecht.
    QTest::newRow("a dutch postcode before the town") << "Bakkerij de Vries, Oudegracht 12, 3511 AB Utrecht"
                                                      << "nld" << QStringList { "Utrecht" };
    // USA after in die and negli is expected once. Springfield (USA) counts, but a given name
    // before (USA) does not.
    QTest::newRow("a country after a contracted article, an article or in brackets")
        << "Wir liefern auch in die USA. Il vit au Mali. Lavora negli USA. Büro in Springfield (USA) und "
           "Bernd (USA)."
        << "" << QStringList { "Vereinigte Staaten", "Mali", "Springfield" };
    // Italian riga is a common word meaning a line, so only Roma is expected.
    QTest::newRow("a capital's name that is a word of the text")
        << "Riga di comando: ogni riga termina con un punto. Vive a Roma."
        << "ita" << QStringList { "Rom" };
    // A town first on its line before a country counts. Hamilton after a given name and Victoria
    // before Station do not.
    QTest::newRow("a town before its country, first on its line")
        << "Jane Miller\nLondon, UK\nHamilton, Canada\nPaul Hamilton, Canada\nVictoria Station, UK"
        << "eng" << QStringList { "London", "Vereinigtes Königreich", "Hamilton", "Kanada" };
    // Both words of each two-word name are declined, and the pair maps to one place.
    QTest::newRow("a two-word name declined, both its words")
        << "Соревнования прошли в Нижнем Новгороде, а финал — в Великом Новгороде."
        << "rus" << QStringList { "Nischni Nowgorod", "Weliki Nowgorod" };
    // The gazetteer's name for Zielona Góra carries its German name in brackets.
    QTest::newRow("a two-word name declined, polish")
        << "Spotkanie odbędzie się w Zielonej Górze, a potem w Nowym Sączu."
        << "pol" << QStringList { "Zielona Góra (Grünberg)", "Nowy Sącz" };
    QTest::newRow("a two-word name declined, ukrainian")
        << "Ми переїхали з Білої Церкви до Кривого Рогу."
        << "ukr" << QStringList { "Bila Zerkwa", "Krywyj Rih" };
    // The towns are in capitals without accents, after their postcodes; ΑΙΓΑΙΟΥ in a company's
    // name does not count.
    QTest::newRow("a greek town in capitals, without its accent")
        << "ΑΚΤΟΠΛΟΪΑ ΑΙΓΑΙΟΥ Α.Ε.\nΑΚΤΗ ΜΙΑΟΥΛΗ 10\n18538 ΠΕΙΡΑΙΑΣ\nΕΘΝΙΚΗΣ ΑΝΤΙΣΤΑΣΕΩΣ 5\n71306 ΗΡΑΚΛΕΙΟ"
        << "ell" << QStringList { "Piräus", "Heraklion" };
    // Bristol and York come before full postcodes, York after tabs. Reading before only an outward
    // code and Leeds after Mr do not count.
    QTest::newRow("a town before a british postcode, not before a code alone")
        << "Tom Reed\nFlat 3, 14 Elm Road\nBristol BS6 2AB\nReading BS6 notes\nMr Leeds SW1A 1AA\n"
           "\t\tYork    YO30 4RY"
        << "eng" << QStringList { "Bristol", "York" };
    // A letter's place comes directly before its date. Split and Bergen are followed by a date
    // with a time, Most by a count and Gent by a number run, and these are not expected.
    QTest::newRow("a letter's place before its date without a comma")
        << "Växjö den 3 mars 2025\n\nHej Anna!\nTampere 3.3.2025\nZlín 3. března 2025\nSplit 3 mars och "
           "Bergen 2.3. kl 10\nMost 3 Fälle 2025\nGent "
           "1.2.2025.3"
        << "" << QStringList { "Växjö", "Tampere", "Zlín" };
    // Only the first pair is two known towns around a dash. The other pairs are words.
    QTest::newRow("two towns alone on a route's or an address's line")
        << "ΔΡΟΜΟΛΟΓΙΟ: ΠΕΙΡΑΙΑΣ – ΗΡΑΚΛΕΙΟ\nΠΛΟΙΟ: ΒΛΑΣΤΟΣ – ΚΑΤΩ\nBEST – WORST\nReading / Writing\n"
           "Split – Merge"
        << "ell" << QStringList { "Piräus", "Heraklion" };
    // İnegöl / Bursa stands alone on its line as district and province. The same slash inside a
    // sentence does not count.
    QTest::newRow("a turkish district and its province")
        << "Müşteri Hizmetleri\nİnegöl / Bursa\nBizi Ordu / Bursa sayfasında da bulabilirsiniz."
        << "tur" << QStringList { "İnegöl", "Bursa" };
    // din, spre, frá, от and од are the prepositions before each town, in five languages under one
    // empty code.
    QTest::newRow("a town after a preposition of romanian, icelandic, bulgarian, macedonian")
        << "Am plecat din Sibiu spre Arad.\nVið fórum frá Akureyri.\nВлакът от Варна.\nПатувавме од Битола."
        << "" << QStringList { "Sibiu", "Arad", "Akureyri", "Varna", "Bitola" };
    // Reading, Springfield and Tulsa each come before a state's full name. Sofia, Virginia and
    // Anna are people, and Bath comes before a street.
    QTest::newRow("a town before its state's full name")
        << "Sales office: Reading, Pennsylvania.\nShe visited Springfield, Illinois, last May.\n"
           "Sofia, Virginia and Anna came too. Bath, Main Street is closed.\nTulsa, Oklahoma - A bakery "
           "opens."
        << "eng" << QStringList { "Reading", "Springfield", "Tulsa" };
    // via before Malmö marks a route, but Via Roma is a street.
    QTest::newRow("a town after a route's via, not after a street's")
        << "Vi hälsar på i Köpenhamn. Vi tar tåget via Malmö, det går fortare.\nKontoret ligger på Via Roma."
        << "swe" << QStringList { "Kopenhagen", "Malmö" };
    // Cairo after via, in a paragraph with no place near it, is a program. Santiago starts a
    // person's name.
    QTest::newRow("a program after via, far from a place")
        << "We met in Lisbon.\n\nRendering is done via Cairo.\nThanks to Madrid. Patch via Santiago Vila."
        << "eng" << QStringList { "Lissabon", "Madrid" };
    // In Italian, via before Roma names a street, so nothing is expected.
    QTest::newRow("an italian street's via before a town's name")
        << "Il negozio è in via Roma, vicino alla stazione."
        << "ita" << QStringList();
    // Il Napoli is a club, but il Portogallo is the country.
    QTest::newRow("an italian club after its article")
        << "Il Napoli ha vinto a Torino, il Portogallo ha perso."
        << "ita" << QStringList { "Turin", "Portugal" };
    // El Sevilla is a club, while el Perú is a country.
    QTest::newRow("a spanish club after its article, not a country")
        << "El Sevilla ganó en casa y el Perú lo celebra. El equipo viaja a Valencia."
        << "spa" << QStringList { "Peru", "Valencia" };
    // Frankfurt is a setting's value, and so is its mention in the next sentence. Only Ankara'da
    // counts.
    QTest::newRow("a town as a setting's value, there and after")
        << "Örnek ayar:\n\n    bölge = Frankfurt\n\nFrankfurt yazmanız yeterli; veriler Ankara'da saklanır."
        << "tur" << QStringList { "Ankara" };
    // Lyon, on the line after Métropole de, belongs to the authority's name, as does Grand Lyon.
    QTest::newRow("a town inside an authority's name, over a line's break")
        << "Les travaux de la chaussée et des trottoirs sont conduits par la Métropole de\n"
           "Lyon et par Eau du Grand Lyon ; le chantier est à Villeurbanne."
        << "fra" << QStringList { "Villeurbanne" };
    // Utrecht/Amersfoort counts, but names inside a path or a time-zone-like pair do not.
    QTest::newRow("two towns joined by a slash, not a path's")
        << "Gezocht: controller in de regio Utrecht/Amersfoort. Zie /srv/Berlin/Paris en Europe/Berlin."
        << "nld" << QStringList { "Utrecht", "Amersfoort" };
    // The heading names no place. The column holding Nantes, Rennes and Angers counts, and its
    // empty cell adds nothing; the columns of other names add none.
    QTest::newRow("a column of towns under a heading of no other names")
        << "version,salle,nom de code,fête de lancement\n1.0,Bergen,Lucca,Nantes\n2.0,Odeon,Siena,Rennes\n"
           "2.1,Lund,Mainz,\n3.0,Gent,Hamm,Angers\n"
        << "" << QStringList { "Nantes", "Rennes", "Angers" };
    // Only two towns in a column are too few to say it holds places.
    QTest::newRow("too few towns to say their column holds places")
        << "version,salle,fête de lancement\n1.0,Bergen,Nantes\n2.0,Odeon,Rennes\n"
        << "" << QStringList();
    // Three numbers before a name are a colour, not a split postcode. 211 43 before Malmö is a
    // postcode, with Storgatan 5 above it.
    QTest::newRow("a row of numbers before a name is no split postcode")
        << "# colours\n248 109 104 Salmon\n205 133 63 Brest\nStorgatan 5\n211 43 Malmö"
        << "" << QStringList { "Malmö" };
    // الزرقاء keeps its article after في, and الشارقة maps to Sharjah.
    QTest::newRow("arabic towns with the article, and by their emirate's name")
        << "فرعنا في الزرقاء ومكتبنا في الشارقة."
        << "ara" << QStringList { "Zarqa", "Sharjah" };
    // Here الزرقاء is an adjective after السماء, so no town is expected.
    QTest::newRow("an arabic town's name with the article as a word") << "السماء الزرقاء صافية اليوم."
                                                                      << "ara" << QStringList();
    // Emeryville's postcode wraps to the next line. A state and postcode after Legal, after a
    // street or with no town yield nothing.
    QTest::newRow("a small town of an address in the united states, under its name as written")
        << "License from Sendmail, 1401 Park Avenue, Emeryville, CA\n94608, or by mail.\n"
           "Copyright: 1987 by Digital Equipment, Maynard, Massachusetts\nPurdue University, IN 47907\n"
           "Attn: Legal, CA 94608\nSuite 100, Kilnworth Ave, CA 94608\nPlease contact Oracle, 500 Oracle "
           "Parkway, Redwood Shores, CA 94065"
        << "eng" << QStringList { "Emeryville", "Maynard", "Redwood Shores" };
    // Sevilla inside a person's name before an address in angle brackets is not expected.
    QTest::newRow("a place's name inside a person's name before a mail address")
        << "Copyright: © Salvador Gimeno Zanón <salgiza@example.es>\n"
           "           © Diego Sevilla Ruiz <dsevilla@example.es>"
        << "" << QStringList();
    // Reston, Virginia yields nothing here, while Madrid after in does.
    QTest::newRow("a state after its town's comma")
        << "He worked in Reston, Virginia where he released versions, and later in Madrid."
        << "eng" << QStringList { "Madrid" };
    // The Netherlands with its article maps to Niederlande, and Adelaide inside a time zone does
    // not count. Washington comes before D.C.
    QTest::newRow("a country with the article, a time zone's name, the capital of the united states")
        << "Den Dolech 2, 5600 MB Eindhoven, The Netherlands. Zone Australia/Adelaide 9:30. USENIX "
           "Conference, Washington, D.C., January 22-26."
        << "eng" << QStringList { "Eindhoven", "Niederlande", "Washington" };
    // कानपुर before रोड names a road; only लखनऊ before the postcode is expected.
    QTest::newRow("a hindi road named after a town") << "प्लॉट नं. 14, कानपुर रोड, लखनऊ – 226008"
                                                     << "hin" << QStringList { "Lucknow" };
    // Neither the seat after Sitz: nor the town in a register court's name is expected.
    QTest::newRow("a town in a register court's name")
        << "Dachdeckerei Kübler · Sitz: Reutlingen · Amtsgericht Stuttgart HRB 351927"
        << "deu" << QStringList();
    // Huesca after provincia de names a province; only Zaragoza counts.
    QTest::newRow("a province named after its capital")
        << "Los envíos a Zaragoza los hacemos nosotros; el resto de la provincia de Huesca va por agencia."
        << "spa" << QStringList { "Saragossa" };
    // en before Pau is Catalan's personal article, so Pau is a given name.
    QTest::newRow("a given name after catalan's personal article")
        << "Feia temps que en Pau i jo volíem anar a Girona."
        << "cat" << QStringList { "Gerona" };
    // On the skills lines, Ruotsi and Saksa name languages. Their inessives in the last sentence
    // count.
    QTest::newRow("finnish languages named as their countries on a cv's skills lines")
        << "Kielitaito\nSuomi         äidinkieli\nRuotsi        hyvä (virkamiesruotsi)\nSaksa         "
           "tyydyttävä\n"
           "Asuin Ruotsissa ja Saksassa."
        << "fin" << QStringList { "Schweden", "Deutschland" };
    // The postcode carries its country's letters, LV-.
    QTest::newRow("a town before a postcode with its country's letters")
        << "Brīvības iela 8, Liepāja, LV-3401"
        << "lav" << QStringList { "Liepāja" };
    // A wide gap after Örnsköldsvik ends a column. The double spaces of a justified line do not.
    QTest::newRow("a town before a column's wide gap, not before a justified line's")
        << "Box 184, 891 23 Örnsköldsvik                  Utbetalningsdag: 2025-10-24\n"
           "Merci  à   David  W. Sanderson pour l'adaptation."
        << "" << QStringList { "Örnsköldsvik" };
    // Turda follows municipiul and maps to Thorenburg.
    QTest::newRow("a town after a word for a town")
        << "REȘAN ELENA, domiciliată în municipiul Turda, str. Libertății 4."
        << "ron" << QStringList { "Thorenburg" };
    // the town of Reading counts, but City of London is a council's name.
    QTest::newRow("a town after a word for a town and of, not a council's name")
        << "He grew up in the town of Reading and moved to the City of London."
        << "eng" << QStringList { "Reading" };
    // Klatovy is plural, and its genitive is Klatov.
    QTest::newRow("a czech town named in the plural, in the genitive")
        << "Ať nemusíte jezdit z Klatov do Prahy dvakrát."
        << "ces" << QStringList { "Klattau", "Prag" };
    // Китая and Турции are genitives after из; Китая ends in -я.
    QTest::newRow("a russian name's genitive in -я") << "Раньше плёнку везли из Китая и Турции."
                                                     << "rus" << QStringList { "China", "Türkei" };
    // milli takes the genitive for both towns.
    QTest::newRow("icelandic genitives after milli") << "Hann ók milli Akureyrar og Reykjavíkur í tólf ár."
                                                     << "isl" << QStringList { "Akureyri", "Reykjavík" };
    // Regensburg takes an i before the ending -ssa.
    QTest::newRow("a finnish name with an i before its ending") << "Vaihto-opiskelu Regensburgissa 2016."
                                                                << "fin" << QStringList { "Regensburg" };
    // Countries in a list joined by 、 and 和, and 日本 after 从, count. 中国 inside a forum's name does
    // not.
    QTest::newRow("chinese countries in a list and after a preposition, not in a forum's name")
        << "公司主要客户的整车工厂集中在\n德国、匈牙利和斯洛伐克，部分检测设备将从日本进口。可以发帖到中国Lin"
           "ux论坛。"
        << "zho" << QStringList { "Deutschland", "Ungarn", "Slowakei", "Japan" };
    // バ and インド split over a line, and タイ before ムアウト, are parts of words. ドイツ語 and ギリシャ文字 name a
    // language and a script, so only 日本 counts.
    QTest::newRow("japanese countries, not inside a word broken over lines, a language or a script")
        << "ソケットをバ\nインドする。シリアル番号、タイ\nムアウト、ドイツ語、ギリシャ文字。製品は日本で作ら"
           "れています。"
        << "jpn" << QStringList { "Japan" };
    // (Abbeville) gives a firm's seat. (Martin) is a surname, and (Berkeley) names a format.
    QTest::newRow("a firm's seat in brackets after its name")
        << "Trois entreprises ont répondu à l'appel d'offres : la société Façades Picardes SARL\n"
           "(Abbeville), l'entreprise Delattre et Fils (Martin) et une autre.\n"
           "Il accepte le format   (Berkeley)   des boîtes."
        << "fra" << QStringList { "Abbeville" };
    // The first نحو means towards, before جدة. The second is before a number.
    QTest::newRow("a town after arabic's towards") << "والإقلاع نحو جدة على متن طائرة، ونحو 500 مسافر."
                                                   << "ara" << QStringList { "Jeddah" };
    // Nhật inside Nhật ký is no country.
    QTest::newRow("vietnamese towns after prepositions, not a country's one syllable as a word")
        << "Từ Hà Nội chúng tôi đi tàu đến Đà Nẵng. Nhật ký xê dịch của Thảo."
        << "vie" << QStringList { "Hanoi", "Da Nang" };
    // Gradec drops its e in Gradcu.
    QTest::newRow("a slovene name's fleeting e") << "Sodeloval sem s prevozniki v Gradcu in v Ljubljani."
                                                 << "slv" << QStringList { "Graz", "Ljubljana" };
    // The province follows a postcode and a district. Bursa after a report number does not count.
    QTest::newRow("a turkish address's province after its postcode and district")
        << "Teslimat adresi:\nElif Şahin\n26130 Tepebaşı / Eskişehir\nRapor no 2 / Bursa"
        << "tur" << QStringList { "Eskişehir" };
    // Slovenije ends the names of national bodies. Only iz Avstrije counts.
    QTest::newRow("a country ending a national body's name")
        << "Prostovoljno delo v Rdečem križu Slovenije in pri Banki Slovenije. Turisti prihajajo iz Avstrije."
        << "slv" << QStringList { "Österreich" };
    // Hrvatske ends a government's name. Only iz Italije counts.
    QTest::newRow("a country ending a government's name, croatian")
        << "Posjetio je Vladu Republike Hrvatske, a turisti dolaze iz Italije."
        << "hrv" << QStringList { "Italien" };
    // Nuernberg counts because Germany is in the text; Koeln after Mr and Muenchen before notes do
    // not.
    QTest::newRow("a town written without its umlaut, where the text says it is one")
        << "Copyright: 2012, SUSE LINUX Products GmbH, Nuernberg, Germany. Mr Koeln wrote the Muenchen notes."
        << "eng" << QStringList { "Nürnberg", "Deutschland" };
    // Pascua names a feast and Reunión a meeting, so only Sevilla counts.
    QTest::newRow("a feast that names an island's time zone, an island named like a meeting")
        << "Ingresos: la rifa de Navidad y la fiesta de Pascua. Reunión en Sevilla."
        << "spa" << QStringList { "Sevilla" };
    // München und Freising is part of a diocese's name, and München after the comma is expected
    // once. Rosenheim und Freising belong to a district office.
    QTest::newRow("towns inside a diocese's name, joined by und, the town said again")
        << "2014–2016: Referentin, Caritasverband der Erzdiözese München und Freising, München\n"
           "2016–2022: Landratsamt Rosenheim und Freising"
        << "deu" << QStringList { "München" };
    // России inside a bank's name yields nothing.
    QTest::newRow("a country inside a bank's name in cyrillic")
        << "Лицензия Банка России № 3127. Отделение в Казани."
        << "rus" << QStringList { "Kasan" };
    // De Flint is a venue, and De Breda follows a given name.
    QTest::newRow("a venue's name after dutch de, capitalised")
        << "Betreft: concert in De Flint\nHet theater De Flint ligt in Amersfoort, niet ver van Jan De Breda."
        << "nld" << QStringList { "Amersfoort" };
    // C/ abbreviates a street, so Cuba is a street's name.
    QTest::newRow("a spanish street abbreviated c/") << "Dirección: C/ Cuba, 27, 5.º B\n46006 Valencia"
                                                     << "spa" << QStringList { "Valencia" };
    // Taiwan in brackets after a language's name is a variety, but from Taiwan counts.
    QTest::newRow("a language's variety in brackets names no country")
        << "Updated Chinese (Taiwan) translation. Russian (Ukraine) by Bohdan. Boxes ship from Taiwan."
        << "eng" << QStringList { "Taiwan" };
    // Martin and Brad appear before surnames elsewhere in the text, so they are people even when
    // alone.
    QTest::newRow("a given name the text writes before a surname is the person's alone too")
        << "* Port to GI (Martin Pitt)\n* Review comments from Martin (Johan Dahlin)\n"
           "(Thanks, Brad Clements!) Thanks again, Brad.\nThe sprint was in London."
        << "eng" << QStringList { "London" };
    // Surnames in a list of people, one per line, are not expected.
    QTest::newRow("a list of people one a line, surnames that are towns")
        << "Acknowledgements\n\nBrice Berna\nOlivier Bernard\nMaxwell Bernstein\n\nThe sprint was held in "
           "Lyon."
        << "eng" << QStringList { "Lyon" };
    // Seriate after a comma, with its own Comune di Seriate before it, is expected. Siena after
    // Comune di Lucca is not.
    QTest::newRow("a body named after its town, then the town")
        << "2017 – 2019: Impiegata amministrativa, Comune di Seriate, Seriate\n"
           "2015: Cameriera, Comune di Lucca, Siena"
        << "ita" << QStringList { "Seriate" };
    // Telšių, Mažeikių and Kauno are genitives after iš, and Šiaulius comes after per. Kauną after
    // a surname adds nothing.
    QTest::newRow("lithuanian cases, locatives saying in, prepositions")
        << "Autobusai iš Telšių išvyks 6.05 val. Savaitgaliais stos Kretingoje. Gamykla įsikūrusi Vilniuje. "
           "Iš "
           "Mažeikių važiuojame per Šiaulius. Svečiai iš Kauno. Petrauskas Kauną mėgsta."
        << "lit" << QStringList { "Telšiai", "Kretinga", "Vilnius", "Mažeikiai", "Šiauliai", "Kaunas" };
    // A quoted title row sits above the heading, whose Sídlo column holds the towns.
    QTest::newRow("a table's title row above its heading")
        << "\"Zoznam dodávateľov školskej jedálne\";;;\nPor.;Dodávateľ;Sídlo;Komodita\n1;Mliekareň;Hlohovec;"
           "mlieko\n2;Pekáreň;Senica;chlieb\n3;Farma;Piešťany;zemiaky\n"
        << "slk" << QStringList { "Hlohovec", "Senica", "Piešťany" };
    // dhe and dan join the second town, and dan ends a line of running text.
    QTest::newRow("a town joined by albanian and, and by and over the break of running text")
        << "ndjekja e kostove të kantiereve në Tiranë dhe Elbasan\n"
           "Pesanan untuk 5.000 kotak nasi yang rencananya dikirim ke Malang dan\nBatu pada minggu depan."
        << "" << QStringList { "Tirana", "Elbasan", "Malang", "Batu" };
    // DENİZLİ is in capitals after a district and a slash.
    QTest::newRow("a turkish address's district, and its province in capitals")
        << "Teslimat:\n20330 Merkezefendi / DENİZLİ\nTel: 0258 212 44 10"
        << "tur" << QStringList { "Denizli" };
    // Hildesheim follows a company's name that opens the text. دبي follows the Arabic comma.
    QTest::newRow("a town after a company's name that starts the text, after a comma of arabic")
        << "Beta Druck GmbH, Hildesheim. Druckt seit 1990.\nالمورد: شركة النخيل ش.م.م، دبي"
        << "" << QStringList { "Hildesheim", "Dubai" };
    // Lists of format keywords and of systems yield nothing, Modesto included. Only the list after
    // Offices: is expected.
    QTest::newRow("long lists of keywords and of systems, not of towns")
        << "Formats: Century, Days, European, Month, Normal, Ordered, Standard, USA, Weekday.\n"
           "It builds for AIX, Irix, FreeBSD, TRU64, Modesto, OpenBSD and Solaris.\n"
           "Offices: Oslo, Bergen, Leiden, Hamar."
        << "eng" << QStringList { "Oslo", "Bergen", "Leiden", "Hamar" };
    // Manisaspor is a word of its own. Denizli and İzmir come before nouns, while Bursa before
    // güzel does not count.
    QTest::newRow("a turkish town before a noun of its own")
        << "Manisaspor yeni sezona Denizli kampıyla hazırlanıyor. Koli İzmir aktarma deposundan çıktı. "
           "Bursa güzel."
        << "tur" << QStringList { "Denizli", "Izmir" };
    // Árósa replaces the ending of the Icelandic name and maps to Aarhus.
    QTest::newRow("an icelandic genitive that replaces its name's ending")
        << "Beint flug frá Akureyri, og kannski förum við líka til Árósa í vor."
        << "isl" << QStringList { "Akureyri", "Aarhus" };
    // La Rioja in brackets after Logroño names a province, not a place.
    QTest::newRow("a province in brackets after its town")
        << "Bodegas Sáenz, S.A.\nAvenida de Burgos, 88\n26006 Logroño (La Rioja)\n"
        << "spa" << QStringList { "Logroño" };
    // de Lille follows a firm's partners, while de Nantes follows a given name.
    QTest::newRow("a town after a firm's partners' de, not after a given name's")
        << "Le suivi est assuré par le cabinet Caron & Associés de Lille. Préface de Jean de Nantes."
        << "fra" << QStringList { "Lille" };
    // قطر before a measure means diameter, not Qatar.
    QTest::newRow("arabic diameter before its measure") << "طاجين فخاري من آسفي، قطر 32 سم، الكمية: 2."
                                                        << "ara" << QStringList { "Safi" };
    // A neighbour with an article joined to it is no system's name in capitals.
    QTest::newRow("towns beside a dutch name joined to its article in a list")
        << "Wij hebben kantoren in Tilburg, 's-Hertogenbosch, Essen en Venlo."
        << "nld" << QStringList { "Tilburg", "Essen", "Venlo" };
    // al-Mansura is joined to its article; the towns beside it still count.
    QTest::newRow("towns beside an arabic article joined to a name in a list")
        << "Our offices in Tanta, al-Mansura, Cairo and Aswan."
        << "eng" << QStringList { "Tanta", "Kairo", "Asswan" };
    // A town that shares its name with a language of few speakers is no locale's language.
    QTest::newRow("a country in brackets after a town named as a rare language")
        << "Nous avons livré à Mende (France) et à Bafia (Cameroun) en 2023."
        << "fra" << QStringList { "Frankreich", "Kamerun" };
    // mnt and tn abbreviate road and street after Riia. Karlově náměstí is a square.
    QTest::newRow("estonian roads and streets written short, a czech square named after a town")
        << "Puit ja Nael OÜ, Riia mnt 131, 80042 Pärnu\nKorter aadressil Riia tn 142, Tartu\n"
           "Zboží vyzvedneme v prodejně na Karlově náměstí."
        << "" << QStringList { "Pärnu", "Tartu" };
    // „Amsterdam“ after a noun names a model, while nach „Berlin“ counts.
    QTest::newRow("a town quoted alone after a noun names a model, not after a preposition")
        << "2 Stk. Drückergarnitur „Amsterdam“, Edelstahl. Wir liefern nach „Berlin“ und Wien."
        << "deu" << QStringList { "Berlin", "Wien" };
    // Sulzbach and Homburg follow a club's kind and founding year.
    QTest::newRow("a town after a german club's kind and founding year")
        << "Der Verein war beim Stadtlauf der TV 1879 Sulzbach und beim Spiel des FC 08 Homburg in Ulm."
        << "deu" << QStringList { "Ulm" };
    // Barcelona is in a provincial council's name.
    QTest::newRow("a spanish province's council named after its capital")
        << "Col·laboren: Diputació de Barcelona. El concert final és a Girona."
        << "cat" << QStringList { "Gerona" };
    // Savonlinnan starts a bank's name, Laukaan comes before kautta, and Vaasaan is an illative.
    QTest::newRow("a finnish genitive starting a bank's name, before a postposition, and an illative")
        << "Tilimaksu 6,50 €: Savonlinnan Osuuspankki. Lähtö aamulla, reitti Laukaan kautta Vaasaan."
        << "fin" << QStringList { "Laukaa", "Vaasa" };
    // Madrid ends a chamber's name after de.
    QTest::newRow("a body's name ends in its town after 'of', after 'in' where a body's word starts it")
        << "Auditorías para la Cámara de Comercio de Madrid. Vivo en Oviedo."
        << "spa" << QStringList { "Oviedo" };
    // Besançon ends a training body's name. magasin de Lyon counts.
    QTest::newRow("a romance body's name with its field in lower case ends in its town")
        << "Il a assuré la formation des apprentis du CFA du bâtiment de Besançon, puis il a parlé au "
           "directeur du magasin de Lyon."
        << "fra" << QStringList { "Lyon" };
    // The republic's official name maps to the country, Brasilien.
    QTest::newRow("a state's official name is no body's")
        << "Contrato regido pelas leis da República Federativa do Brasil."
        << "por" << QStringList { "Brasilien" };
    // w Warszawie ends a school's name, while w Krakowie gives a shop's town.
    QTest::newRow("a polish school's name ends in its town, a shop is in its town")
        << "2009–2012 Szkoła Główna Handlowa w Warszawie.\nPieczywo dla sklepu Piekarnia Janik w Krakowie."
        << "pol" << QStringList { "Krakau" };
    // din România ends an association's name.
    QTest::newRow("a romanian association's name ends in its country")
        << "Membru al Asociației Producătorilor de Mobilă din România. Livrare din Timișoara."
        << "ron" << QStringList { "Timişoara" };
    // Croatian names its national bank with the adjective, so only u Splitu counts.
    QTest::newRow("croatian names its national bodies by the country's adjective")
        << "Nadležna je i Hrvatska narodna banka. Ured je u Splitu."
        << "hrv" << QStringList { "Split" };
    // Menşei heads the column. Samsun follows a cell ending in an abbreviation's point.
    QTest::newRow("a column of origins; a cell after an abbreviation's point")
        << "Ürün;Üretici;Menşei;Birim\nÇimento;Karadeniz Çimento T.A.Ş.;Samsun;torba\nAlçı;Başkent "
           "Kimya;Ankara;"
           "torba\nBoya;Marmara Boya;Gebze;kova"
        << "tur" << QStringList { "Samsun", "Ankara", "Gebze" };
    // Komló and Mohács map to Kumlau and Mohatsch.
    QTest::newRow("a column of settlements")
        << "tagszám,név,település,belépés éve\n001,Kovács Ilona,Pécs,1998\n002,Szabó Péter,Komló,2004\n"
           "003,Tóth Bence,Mohács,2011"
        << "hun" << QStringList { "Pécs", "Kumlau", "Mohatsch" };
    // Granada is expected as the town.
    QTest::newRow("a large town that its own language writes as another language's country")
        << "Dirección de la obra: Calle San Antón, 41 – 18005 Granada"
        << "spa" << QStringList { "Granada" };
    // Lille comes before Cedex. annecy in a mail address adds nothing.
    QTest::newRow("a town before its postal district; a town named in lower case in a mail address")
        << "Service Résiliations\nBP 4012\n59043 Lille Cedex\n\n12 avenue d'Albigny – 74000 Annecy\n"
           "Tél. 04 50 23 61 77 – garagedulac.annecy@orange.fr"
        << "fra" << QStringList { "Lille", "Annecy" };
    // The district and the town are joined by a slash.
    QTest::newRow("an address's district and town joined by a slash")
        << "EGE AMBALAJ\nAtatürk Organize Sanayi Bölgesi 10003 Sok. No: 7, Çiğli / İzmir\nTel: 0232 376 44 18"
        << "tur" << QStringList { "Izmir" };
}

void tst_DizezPlaces::placesByLanguage()
{
    QFETCH(QString, text);
    QFETCH(QString, language);
    QFETCH(QStringList, places);
    QStringList found;
    // The second argument is passed empty. Only tags whose type is location are kept, in the order
    // findTags returns them.
    for (const FoundTag& tag : findTags(text, {}, language)) {
        if (tag.type == "location")
            found.append(tag.name);
    }
    // QCOMPARE on QStringList checks length, order and each name, so an extra, missing or
    // reordered place fails the row.
    QCOMPARE(found, places);
}

void tst_DizezPlaces::placesOfOtherScripts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("places");
    // Karmiel and Naharija have the prefix ב glued on, and the hyphened name comes before its
    // postcode.
    QTest::newRow("smaller towns of israel and tunisia in their own script, one hyphened")
        << "במשרדי שירות הלקוחות בכרמיאל או בנהריה.\nרח' הגפן 17, דירה 4\nמעלות-תרשיחא 2101402"
        << "heb" << QStringList { "Karmiel", "Naharija", "Ma'alot-Tarshiha" };
    // Short names and names with the article are common words in Hebrew and Arabic, so nothing is
    // expected.
    QTest::newRow("short names and names with the article of smaller towns are words in hebrew and arabic")
        << "כתבו לנו, שהם יגיעו מחר.\nعاش في بلد بعيد، ثم عاد إلى الحي القديم. رسالة من رشيد."
        << "" << QStringList();
    // جدة after نحو counts, and so does سوسة after بفرعنا بـ. جدة before a given name means
    // grandmother.
    QTest::newRow("an arabic town after 'towards' and glued 'in'; the same word as a noun")
        << "الإقلاع نحو جدة على متن طائرة الواحة، ثم الدفع بفرعنا بسوسة.\nكانت جدة سلمى مريضة."
        << "ara" << QStringList { "Jeddah", "Sousse" };
    // و and ب are glued to town names. وعدنا is a word and is not expected.
    QTest::newRow("arabic 'and' glued to a list's next town, and to 'in'")
        << "لدينا فروع في دبي وبيروت. وصلنا وبدمشق ننتظر. وعدنا بالعودة."
        << "ara" << QStringList { "Dubai", "Beirut", "Damaskus" };
    QTest::newRow("vietnamese towns after prepositions and 'and'")
        << "Từ Hà Nội, mình đi tàu vào Đà Nẵng. Ba ngày ở Huế và Hội An bằng tàu hỏa."
        << "vie" << QStringList { "Hanoi", "Da Nang", "Huế", "Hội An" };
    // Nhật counts only after ở. Inside Nhật ký and Chủ Nhật it does not.
    QTest::newRow("a vietnamese country of one syllable only where the text says so")
        << "Nhật ký xê dịch của Thảo. Chủ Nhật mình nghỉ.\nAnh ấy làm việc ở Nhật."
        << "vie" << QStringList { "Japan" };
    // di and ke come before the places; dan joins Belanda to Jerman.
    QTest::newRow("indonesian countries and a town after prepositions")
        << "Dia bekerja di Jerman dan Belanda, lalu pindah ke Bandung."
        << "ind" << QStringList { "Deutschland", "Niederlande", "Bandung" };
    // After bahasa, berbahasa or tiếng, a country's name names a language.
    QTest::newRow("a country's name after the word for language names the language")
        << "Saya fasih bahasa Jepang dan berbahasa Inggris.\nTôi nói tiếng Trung Quốc."
        << "" << QStringList();
    // कानपुर before रोड names a road. आगरा and कानपुर before में and से count.
    QTest::newRow("hindi towns before postpositions, not a road's name")
        << "प्लॉट नं. 14, कानपुर रोड, लखनऊ – 226008\nहम कल आगरा में थे और फिर कानपुर से लौटे।"
        << "hin" << QStringList { "Lucknow", "Agra", "Kanpur" };
    // Towns inside street names after شارع, רחוב and Jalan are not expected.
    QTest::newRow("streets named after towns in arabic, hebrew and indonesian")
        << "العنوان: شارع دمشق، بيروت\nרחוב חיפה 3, ירושלים\nKantor di Jalan Surabaya 5, Bandung"
        << "" << QStringList { "Beirut", "Jerusalem", "Bandung" };
    // 芜湖 follows its province 安徽, and 蒙特雷 follows its country 墨西哥.
    QTest::newRow("chinese countries on a list, towns after their province or country")
        << "工厂集中在德国、匈牙利和斯洛伐克，设备从日本进口。公司在安徽芜湖和墨西哥蒙特雷设有基地。"
        << "zho"
        << QStringList { "Deutschland", "Ungarn", "Slowakei", "Japan", "Wuhu", "Mexiko", "Monterrey" };
    // 日本 alone after 生産国 counts. Inside 日本語, 德国车企 and 浙江大学 it does not.
    QTest::newRow("a country's name alone in its run, not inside a word")
        << "生産国：日本\n日本語の説明書です。一家德国车企的工厂。浙江大学的教授。"
        << "" << QStringList { "Japan" };
    // パース inside the verb is not expected, but パースで会議 gives Perth. 美国 and 中国 inside a firm's, a
    // bank's and a forum's name do not count.
    QTest::newRow("no place inside a katakana loanword, a firm's or a forum's name")
        << "プライマリで表示する。ポートにバインドできる。簡単にパースできるように。パースで会議。\n"
           "本软件独立于美国电话电报公司。他在中国银行工作，可以发帖到中国Linux论坛。我们在上海的公司很好。"
        << "" << QStringList { "Perth", "Shanghai" };
    // 독일 and 미국 come before particles. 인도 as a word and 시리아어 and 시리아 as a language and an
    // adjective do not count.
    QTest::newRow("korean countries before a particle; not a word, a language or an adjective")
        << "우리 회사는 독일과 미국에서 판매합니다. 인도에서 걷지 마세요. 시리아어의 동부, 및 시리아 고대 "
           "문자."
        << "kor" << QStringList { "Deutschland", "Vereinigte Staaten" };
    // 燕 counts only between 新潟県 and 市; 燕市の also counts, but 燕が is the bird.
    QTest::newRow("a smaller japanese town between its prefecture and 'city' only")
        << "〒959-1276　新潟県燕市小池 3614-2\n燕市の工場。燕が飛ぶ。"
        << "jpn" << QStringList { "Tsubame" };
    // อ.เมือง is the capital's district, so the province after จ. counts.
    QTest::newRow("a thai province after its capital's district")
        << "88/2 ถ.ห้วยแก้ว ต.สุเทพ อ.เมือง จ.เชียงใหม่ 50200"
        << "tha" << QStringList { "Chiang Mai" };
    // The province after a district other than the capital's gives nothing.
    QTest::newRow("a thai province after another district") << "12 ต.หนองควาย อ.หางดง จ.เชียงใหม่ 50230"
                                                            << "tha" << QStringList();
    // Kota Domisili heads the town column. Tempat Kerja lists workplaces.
    QTest::newRow("a column of towns under an indonesian heading, not one of workplaces")
        << "No;Nama;Kota Domisili;Tempat Kerja\n1;Agus;Cimahi;Bengkel Pasteur Jaya\n2;Dewi;Sumedang;RSUD "
           "Garut\n3;Rizky;Bandung;Toko Roti"
        << "ind" << QStringList { "Cimahi", "Sumedang", "Bandung" };
    // 宁波 is a dateline's town, 杭州 and 上海 are a list, and 中国 comes before 东部.
    QTest::newRow("chinese: a dateline's town, a list of towns, a country before its part")
        << "本报宁波3月14日电（记者 陈晓燕）中国人民银行13日宣布。\n邀请杭州、上海等地的物流企业参加。\n"
           "中国东部沿海城市的中小企业复苏较快。"
        << "zho" << QStringList { "Ningbo", "Hangzhou", "Shanghai", "China" };
    // Hebrew writes ו twice after a prefix, as in בוורשה. The quoted רומא is a model's name.
    QTest::newRow("hebrew doubles a name's first vav after a prefix; a quoted model's name")
        << "עוסק מורשה 514228871\nמסגרת ראייה \"רומא\" שחור\nטסנו לרומא, משם בוורשה ובווינה."
        << "heb" << QStringList { "Rom", "Warschau", "Wien" };
    // مالی means financial here, not Mali.
    QTest::newRow("persian and arabic 'financial' is no mali")
        << "با خانم سارا موسوی در واحد مالی تماس بگیرید.\nمدیر امور مالی\nمدير مالي للشركة"
        << "" << QStringList();
    // از and به come before the towns.
    QTest::newRow("towns of iran in persian after prepositions")
        << "محموله از مشهد به کرج ارسال شد."
        << "fas" << QStringList { "Mashhad", "Karadsch" };
}

void tst_DizezPlaces::gazetteerImageReadsAsBuilt()
{
    // The gazetteer is built from the installed data and is the reference every check below
    // compares against.
    const Gazetteer built = Gazetteer::fromInstalledData();
    // QTemporaryDir removes the directory and the image when the test returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("places.img"));
    QVERIFY(built.save(path));
    Gazetteer read;
    // load returns false on failure, so each step is checked before the comparisons.
    QVERIFY(read.load(path));
    // Countries, towns of every list, declined names, towns of addresses only, names in runs of Han letters.
    const QList<QPair<QString, QString>> texts {
        { "Wir liefern nach Wien, Graz und in die Vereinigten Staaten. Grüße aus München.", "deu" },
        { "Bothell, WA 98011\nMississauga, ON L5B 3C1\nTema, Ghana\n75008 PARIS\nFRANCE", "eng" },
        { "Spotkanie w Krakowie i w Gdańsku, potem w Warszawie.", "pol" },
        { "Ankara'da ve İstanbul'da ofislerimiz var.", "tur" },
        { "大阪府大阪市北区、德国、匈牙利和斯洛伐克。新潟県燕市", "zho" },
        { "Daniel Berlin wrote from Reading, Berkshire, and from Sofia.", "eng" },
        { "Town;Country\nLyon;France\nGraz;Austria\nBrno;Czechia\n", "" },
    };
    // Each text yields the same places from the read image as from the built one; no expected list
    // is written out here.
    for (const auto& [text, language] : texts)
        QCOMPARE(read.placesIn(text, language), built.placesIn(text, language));
    // Nowhere Town checks that both agree on a miss, and Muenchen checks the spelling without its
    // umlaut.
    for (const QString& name : QStringList { "United States", "Vereinigte Staaten", "Gdańsk", "München",
             "Muenchen", "Nowhere Town", "USA", "Sofia", "Tema" })
        QCOMPARE(read.placeNamed(name), built.placeNamed(name));
    // isCountry takes a value from placeNamed, so country flags must survive the save.
    QVERIFY(read.isCountry(built.placeNamed(QStringLiteral("United States"))));

    // A cut image is not read.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Cutting 100 bytes needs an image larger than that; the check fails if resize fails.
    QVERIFY(file.resize(file.size() - 100));
    file.close();
    Gazetteer damaged;
    // A shortened image must not load.
    QVERIFY(!damaged.load(path));
    // A path with no file must not load either.
    QVERIFY(!damaged.load(dir.filePath(QStringLiteral("missing.img"))));
}

// QTEST_GUILESS_MAIN writes main with a QCoreApplication. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(tst_DizezPlaces)
#include "tst_dizezplaces.moc"
