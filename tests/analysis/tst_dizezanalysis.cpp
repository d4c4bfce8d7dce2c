// The rules of our analysis engine: text sources, language, type and tags.

#include "analysis.h"
#include "analysisfixtures.h"
#include "gazetteer.h"
#include "textindex.h"
#include "textsources.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QtTest>

using namespace vaj::dizez;

class tst_DizezAnalysis : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void textSources_data();
    void textSources();
    void mailDateIsItsDateHeader_data();
    void mailDateIsItsDateHeader();
    void unreadableFilesFail_data();
    void unreadableFilesFail();
    void textIsCleanedAndCappedByItsEncodedSize_data();
    void textIsCleanedAndCappedByItsEncodedSize();
    void hostileFilesGiveCutText();
    void largePdfPagesKeepTheirOrder();
    void language_data();
    void language();
    void languageGuesserWritesNoFile();
    void typesAreKeysOfTheTranslations();
    void type_data();
    void type();
    void typeWords_data();
    void typeWords();
    void tags();
    void tagRules_data();
    void tagRules();
    void partiesByType_data();
    void partiesByType();
    void companiesByLanguage_data();
    void companiesByLanguage();
    void placesByLanguage_data();
    void placesByLanguage();
    // The same, in the languages of Asia and of other scripts.
    void placesOfOtherScripts_data();
    void placesOfOtherScripts() { placesByLanguage(); }
    void companiesInOtherScripts_data();
    void companiesInOtherScripts();
    // Where a Latin-script company's name starts.
    void companyStarts_data();
    void companyStarts() { companiesByLanguage(); }
    // Where a name with a legal form ends, and letters that look like a form but end no firm's name.
    void companyNameEnds_data();
    void companyNameEnds() { companiesByLanguage(); }
    // Where the name of a firm without a legal form, named by its trade or as a bank, ends.
    void tradeNames_data();
    void tradeNames() { companiesByLanguage(); }
    // Where a Cyrillic or Greek company's name starts and ends, and how many firms a text names.
    void companiesInCyrillicAndGreek_data();
    void companiesInCyrillicAndGreek() { companiesInOtherScripts(); }
    // Latin-script names cut at a line's or a sentence's words around them.
    void latinNameCuts_data();
    void latinNameCuts() { companiesByLanguage(); }
    // Payees on the lines of bank statements, card exports and receipts.
    void statementPayees_data();
    void statementPayees() { companiesByLanguage(); }
    // Names in Asian, Arabic and Hebrew scripts cut at their sentence's words, a branch or a quote.
    void scriptNameCuts_data();
    void scriptNameCuts() { companiesInOtherScripts(); }
    // Latin-script names whose start a role's, a kind's, a place's or a nationality's word hides, and
    // institutions that are no firms.
    void latinNameStarts_data();
    void latinNameStarts() { companiesByLanguage(); }
    // Names in scripts without capitals that run on past the word where a rule used to end them.
    void scriptNamesWhole_data();
    void scriptNamesWhole() { companiesInOtherScripts(); }
    // Latin-script names cut at a particle, a preposition or an article inside them.
    void particleNameCuts_data();
    void particleNameCuts() { companiesByLanguage(); }
    // Legal forms in their registers' spellings, and what stands after a form.
    void legalFormSpellings_data();
    void legalFormSpellings() { companiesByLanguage(); }
    // Names by a trade's word that a rule cut short or ran on past their end.
    void tradeNamesWhole_data();
    void tradeNamesWhole() { companiesByLanguage(); }
    // Names in scripts without capitals cut at, or run on into, the words around them, and words and
    // bodies in them that name no firm.
    void scriptNamesAndWords_data();
    void scriptNamesAndWords() { companiesInOtherScripts(); }
    // Latin-script names whose first words stand on the line above or behind a sentence's or a payment's
    // word.
    void latinStartsAndBreaks_data();
    void latinStartsAndBreaks() { companiesByLanguage(); }
    // Banks' names whole through their joining words, their seat, their form and a sentence's words.
    void bankNamesWhole_data();
    void bankNamesWhole() { companiesInOtherScripts(); }
    // Names in quotes with their form whose kind's or own words before the quotes were cut off.
    void scriptQuotedStarts_data();
    void scriptQuotedStarts() { companiesInOtherScripts(); }
    // Names broken over two lines whose first words end a paragraph's line above.
    void brokenNames_data();
    void brokenNames() { companiesByLanguage(); }
    // Two firms' names read as one, and names whose first words a rule cut off.
    void joinsAndStarts_data();
    void joinsAndStarts() { companiesInOtherScripts(); }
    // A line's or a sentence's words before a name, and a table's two cells read as one name.
    void wordsBeforeNamesAndCells_data();
    void wordsBeforeNamesAndCells() { companiesInOtherScripts(); }
    // Names in scripts without capitals cut at a word of their own in kana, a line's break or a word after.
    void namesCutInOtherScripts_data();
    void namesCutInOtherScripts() { companiesInOtherScripts(); }
    // Names in Latin and Cyrillic letters that a word inside them must not cut short.
    void namesCutInLatinAndCyrillic_data();
    void namesCutInLatinAndCyrillic() { companiesByLanguage(); }
    // A sentence's words before or around a name that a rule took for the name's own.
    void sentenceWordsAroundNames_data();
    void sentenceWordsAroundNames() { companiesInOtherScripts(); }
    // Names of an owner's and a trade's part joined by a dash, and names closed by an Italian kind's form.
    void namesJoinedByADash_data();
    void namesJoinedByADash() { companiesByLanguage(); }
    // A long text's index answers as a scan of the text does, and the rules find the same with it.
    void textIndexAnswersAsAScan();
    void matchInAnswersAsThePatternLibrary();
    void matchesInCjkRunsAreTheGlobalMatches();
    void matchesInRunsAreTheGlobalMatches();
    void rulesFindTheSameWithATextsIndex_data();
    void rulesFindTheSameWithATextsIndex();
    // The gazetteer's image, which the engine reads at start, holds the places as built from the data.
    void gazetteerImageReadsAsBuilt();
};

void tst_DizezAnalysis::textSources_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("utf-8 text") << "a.txt" << QString("Grüße aus Köln").toUtf8() << "Grüße aus Köln";
    QTest::newRow("latin-1 text") << "a.csv"
                                  << QByteArray("Gr\xfc\xdf"
                                                "e;K\xf6ln")
                                  << "Grüße;Köln";
    QTest::newRow("markdown") << "a.MD" << QByteArray("# Title\n\nBody") << "# Title\n\nBody";
    QTest::newRow("html")
        << "a.html"
        << QByteArray(
               "<html><head><title>T</title><style>p{}</style></head><body><p>Fish "
               "&amp; chips</p><script>x()</script><!-- c --><p>&#228;&#x20AC;&uuml;</p><p>&copy;&nbsp;2025 "
               "&ndash; Caf&eacute; &amp;lt; &bogus;</p></body></html>")
        << "T\n Fish & chips ä€ü © 2025 – Café &lt; &bogus;";
    QTest::newRow("html, brackets that close no tag")
        << "a.html"
        << QByteArray("<p>a &lt; b</p>\t\t<p>x\r\n\r\n\r\ny</p>  3 <b>4</b> < 5 and > 2, then <no end")
        << "a < b x \ny 3 4 2, then <no end";
    // Its whitespace is still tidied.
    QTest::newRow("html, the number of a surrogate")
        << "a.html" << QByteArray("<p>A&#xD800;B \t C</p>\n\n<p>D</p>")
        << "A" + QString(QChar::ReplacementCharacter) + "B C \n D";
    // Closing tags in another case and with blanks; a header is no head, an element never closed
    // stays; references too long or out of range.
    QTest::newRow("html, parts and references at their edges")
        << "a.html"
        << QByteArray("<title>A</title ><HEADER>Top</HEADER><p>a</p><Script type=x>s()</SCRIPT \n><!-- x -->"
                      "<style>never closed <p>b &#99999999999; &#x41;&#;&abcdefgh;&Eacute;&amp</p>\n \n\v\n"
                      "<p>c</p>")
        << QString::fromUtf8("A\n A Top a never closed b A&#;&abcdefgh;\u00c9&amp \n c");
    QTest::newRow("mail, quoted-printable")
        << "a.eml"
        << QByteArray(
               "From: a@example.com\r\nSubject: Rechnung\r\nContent-Type: text/plain; charset=utf-8\r\n"
               "Content-Transfer-Encoding: quoted-printable\r\n\r\nGr=C3=BC=C3=9Fe, lang=\r\ne Zeile\r\n")
        << "Rechnung\nGrüße, lange Zeile\n";
    QTest::newRow("mail, multipart")
        << "a.eml"
        << QByteArray("Subject: Hi\nContent-Type: multipart/alternative; boundary=\"b1\"\n\n"
                      "--b1\nContent-Type: text/html\n\n<p>html</p>\n"
                      "--b1\nContent-Type: text/plain\nContent-Transfer-Encoding: base64\n\n"
                      "cGxhaW4gdGV4dA==\n--b1--\n")
        << "Hi\nplain text";
    QTest::newRow("apple mail") << "a.emlx" << QByteArray("28\nSubject: Hallo\n\nLiebe Anna,\n")
                                << "Hallo\nLiebe Anna,\n";
    QTest::newRow("mail, subject in encoded words of two charsets, an unknown one read as UTF-8")
        << "a.eml"
        << QByteArray(
               "Subject: =?UTF-8?B?W+2VnOu5m+uhnOyngOyKpO2LsV0=?= =?iso-8859-1?Q?Gr=FC=DFe_aus?= K\xc3\xb6ln "
               "=?x-unknown?Q?a?=\n\nText\n")
        << "[한빛로지스틱]Grüße aus Köln a\nText\n";
    QTest::newRow("tex") << "a.tex"
                         << QByteArray("\\documentclass{article} % layout\n\\begin{document}\n"
                                       "\\section*{Angebot} Preis: 10\\% ab \\textbf{M\xc3\xbcnchen}~heute\n"
                                       "\\end{document}\n")
                         << "Angebot Preis: 10% ab München heute";
    QTest::newRow("textile") << "a.textile" << QByteArray("h1. Title\n\nSome *text*.")
                             << "h1. Title\n\nSome *text*.";
    QTest::newRow("rtf") << "a.rtf"
                         << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\*\\generator x;}"
                                       "{\\info{\\title T}}\\f0 Gr\\'fc\\'dfe\\par Stra\\u223?e\\tab 1}")
                         << "Grüße\nStraße\t1";
    QTest::newRow("flat opendocument")
        << "a.fodt"
        << QByteArray(
               "<?xml version=\"1.0\"?><office:document xmlns:office=\"urn:o\" xmlns:text=\"urn:t\">"
               "<office:meta><meta:title xmlns:meta=\"urn:m\">Meta</meta:title></office:meta>"
               "<office:body><office:text><text:h>Vertrag</text:h><text:p>zwischen <text:span>A</text:span>"
               " und B</text:p></office:text></office:body></office:document>")
        << "Vertrag\nzwischen A und B";
    // Subjects beyond ASCII come as encoded words, in any charset, a character cut between two of them
    // at times; the blanks between two words are no part of the subject.
    QTest::newRow("mail, subject in encoded words")
        << "a.eml"
        << QByteArray("Subject: =?UTF-8?B?2KrYo9mD2YrY?=\r\n =?UTF-8?B?ryDYt9mE2KjZg9mF?= Nr. 7 "
                      "=?iso-8859-1?Q?Gr=FC=DFe_aus_K=F6ln?=\r\nContent-Type: text/plain\r\n\r\nText\r\n")
        << QString::fromUtf8("تأكيد طلبكم Nr. 7 Grüße aus Köln\nText\n");
    // Comments and elements never closed, each opened again (a page of many once took quadratic
    // time); references out of range, overflowing or malformed.
    QTest::newRow("html, parts never closed, references out of range")
        << "a.html"
        << QByteArray("<p>a</p><!-- one <p>b</p><!-- two\n\n<script>x <SCRIPT>y</scrip> <style>z</style "
                      "</\xc5\xbftyle>\n<p>&#99999999999;&#xD800;&#x110000;&#0;&#x;&#xFFFFFFFFF;&#65&eacute "
                      "&Eacute;&#X41;</p><head")
        << "a b x y \n " + QString(QChar::ReplacementCharacter)
            + QString::fromUtf8("&#x;&#65&eacute \u00c9&#X41; <head");
    // A reference's result is text, never the start of another reference.
    QTest::newRow("html, a reference written with references")
        << "a.html" << QByteArray("<p>&#38;lt;b&#x26;amp; &amp;#65; &#38;</p>")
        << QString("&lt;b&amp; &#65; &");
}

void tst_DizezAnalysis::textSources()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(testing::writeFile(dir.filePath(name), bytes));
    const Extraction extraction = extractText(dir.filePath(name));
    QVERIFY2(extraction.ok, qPrintable(extraction.error));
    QCOMPARE(extraction.text, expected);
}

void tst_DizezAnalysis::mailDateIsItsDateHeader_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("date");
    QTest::newRow("date header") << "a.eml"
                                 << QByteArray(
                                        "Date: Tue, 1 Jul 2003 10:52:37 +0200\r\nSubject: Hi\r\n\r\nText\r\n")
                                 << "2003-07-01T08:52:37.000Z";
    QTest::newRow("zone name after it")
        << "a.emlx" << QByteArray("70\nSubject: Hi\nDate: Mon, 15 Dec 2025 09:00:00 -0500 (EST)\n\nText\n")
        << "2025-12-15T14:00:00.000Z";
    QTest::newRow("no date header") << "a.eml" << QByteArray("Subject: Hi\n\nDate: 1 Jul 2003\n")
                                    << QString();
    QTest::newRow("a broken date") << "a.eml" << QByteArray("Date: yesterday\n\nText\n") << QString();
}

// A mail's date is when it was sent, not when its file was written.
void tst_DizezAnalysis::mailDateIsItsDateHeader()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, date);
    QTemporaryDir dir;
    QVERIFY(testing::writeFile(dir.filePath(name), bytes));
    const Extraction extraction = extractText(dir.filePath(name));
    QVERIFY2(extraction.ok, qPrintable(extraction.error));
    QCOMPARE(extraction.properties.value("documentDate").toString(), date);
}

void tst_DizezAnalysis::unreadableFilesFail_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("image") << "a.png" << QByteArray("\x89PNG\r\n\x1a\n", 8);
    QTest::newRow("broken pdf") << "a.pdf" << QByteArray("%PDF-1.4 nothing else");
    QTest::newRow("missing") << "" << QByteArray();
}

void tst_DizezAnalysis::unreadableFilesFail()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    if (!name.isEmpty())
        QVERIFY(testing::writeFile(dir.filePath(name), bytes));
    const Extraction extraction = extractText(name.isEmpty() ? dir.filePath("none.txt") : dir.filePath(name));
    QVERIFY(!extraction.ok);
    QVERIFY(!extraction.error.isEmpty());
}

void tst_DizezAnalysis::textIsCleanedAndCappedByItsEncodedSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("cut");
    const QString nul(1, QChar(0));
    QTest::newRow("controls go, a form feed breaks the line") << QString("a") + nul + "b\x01\x1b\fc\td\r\n"
            + QChar(0x85) << qint64(100) << "ab\nc\td\r\n" << false;
    QTest::newRow("unpaired surrogates are replaced")
        << QString("x") + QChar(0xd800) + "y" + QChar(0xdc00) << qint64(100) << "x\ufffdy\ufffd" << false;
    QTest::newRow("escapes count double") << "\"\\\"\\" << qint64(6) << "\"\\\"" << true;
    QTest::newRow("no cut inside a character's bytes") << "aä€" << qint64(5) << "aä" << true;
    QTest::newRow("no cut between a pair's halves")
        << QString("a") + QString::fromUtf8("\xf0\x9f\x98\x80") + "b" << qint64(4) << "a" << true;
    QTest::newRow("exactly at the limit") << "abc" << qint64(3) << "abc" << false;
}

void tst_DizezAnalysis::textIsCleanedAndCappedByItsEncodedSize()
{
    QFETCH(QString, text);
    QFETCH(qint64, maxBytes);
    QFETCH(QString, expected);
    QFETCH(bool, cut);
    QString clean = cleanText(text);
    QCOMPARE(capEncodedSize(clean, maxBytes), cut);
    QCOMPARE(clean, expected);
    const QByteArray json = QJsonDocument(QJsonArray { clean }).toJson(QJsonDocument::Compact);
    QCOMPARE(encodedSize(clean), qint64(json.size() - 4)); // without [""]
    QVERIFY(encodedSize(clean) <= maxBytes);
}

// Files whose text would swell beyond the driver's message limit end with their text cut, in
// bounded time and memory, instead of bringing the engine down.
void tst_DizezAnalysis::hostileFilesGiveCutText()
{
    QTemporaryDir dir;
    const QString zeros = dir.filePath("zeros.txt");
    QFile file(zeros);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(20 * 1024 * 1024));
    file.close();
    Extraction extraction = extractText(zeros);
    QVERIFY(extraction.ok);
    QVERIFY(extraction.cut);
    QVERIFY(extraction.text.isEmpty());

    const QString pdf = dir.filePath("shared.pdf");
    QVERIFY(testing::writeFile(
        pdf, testing::manyPagesPdf(2000, { "Lorem ipsum dolor sit amet", "\\374ber" }, true)));
    const qint64 limit = 20000;
    extraction = extractText(pdf, limit);
    QVERIFY2(extraction.ok, qPrintable(extraction.error));
    QVERIFY(extraction.cut);
    QCOMPARE(extraction.properties.value("pageCount").toInt(), 2000);
    QVERIFY(encodedSize(extraction.text) <= limit);
    QVERIFY(encodedSize(extraction.text) > limit - 100);
    QVERIFY2(extraction.text.startsWith("Lorem ipsum dolor sit amet\nüber\n\nLorem"),
        qPrintable(extraction.text.left(80)));
}

// Pages read by several threads come back in the document's order, all of them.
void tst_DizezAnalysis::largePdfPagesKeepTheirOrder()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("pages.pdf");
    QVERIFY(testing::writeFile(pdf, testing::manyPagesPdf(150, { "text" }, false)));
    const Extraction extraction = extractText(pdf);
    QVERIFY2(extraction.ok, qPrintable(extraction.error));
    QVERIFY(!extraction.cut);
    const QRegularExpression page("Page (\\d+)");
    QList<int> numbers;
    auto it = page.globalMatch(extraction.text);
    while (it.hasNext())
        numbers.append(it.next().captured(1).toInt());
    QCOMPARE(numbers.size(), 150);
    for (int i = 0; i < numbers.size(); ++i)
        QCOMPARE(numbers.at(i), i + 1);
}

void tst_DizezAnalysis::language_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::newRow("english")
        << "Thank you for your order. The goods will be delivered to your address next week."
        << "eng";
    QTest::newRow("german") << "Vielen Dank für Ihre Bestellung. Die Ware wird Ihnen nächste Woche geliefert."
                            << "deu";
    QTest::newRow("french")
        << "Merci pour votre commande. La marchandise vous sera livrée la semaine prochaine."
        << "fra";
    QTest::newRow("finnish, not swedish")
        << "Hyvä asiakas, kiitos tilauksestasi. Toimitamme tavarat ensi viikolla osoitteeseesi. Jos "
           "sinulla on kysyttävää, ota yhteyttä asiakaspalveluumme arkipäivisin kello yhdeksästä "
           "neljään. Voit myös lähettää meille sähköpostia, niin vastaamme sinulle mahdollisimman pian. "
           "Ystävällisin terveisin, asiakaspalvelu"
        << "fin";
    QTest::newRow("slovak, not czech")
        << "Vážený zákazník, ďakujeme za vašu objednávku. Tovar vám doručíme budúci týždeň na vašu "
           "adresu. Ak máte otázky, obráťte sa na náš zákaznícky servis v pracovné dni od deviatej do "
           "štvrtej hodiny. S pozdravom, zákaznícky servis"
        << "slk";
    QTest::newRow("czech")
        << "Vážený zákazníku, děkujeme za vaši objednávku. Zboží vám doručíme příští týden na vaši "
           "adresu. Máte-li otázky, obraťte se na náš zákaznický servis v pracovní dny od devíti do "
           "čtyř hodin. S pozdravem, zákaznický servis"
        << "ces";
    QTest::newRow("a language beyond the common ones")
        << "Tisztelt Ügyfelünk! Köszönjük megrendelését. Az árut a jövő héten szállítjuk az Ön címére. "
           "Ha kérdése van, forduljon ügyfélszolgálatunkhoz hétköznap kilenc és négy óra között. "
           "Levelet is küldhet nekünk, és a lehető leghamarabb válaszolunk. "
           "Üdvözlettel: az ügyfélszolgálat"
        << "hun";
    QTest::newRow("ukrainian, not russian")
        << "Шановні колеги, у суботу в Києві відкрилася нова міська бібліотека. У ній є читальна зала, "
           "дитячий відділ і кав'ярня. Бібліотека працює щодня, крім понеділка, з дев'ятої ранку до "
           "восьмої вечора. Запрошуємо всіх мешканців міста та гостей столиці."
        << "ukr";
    QTest::newRow("bulgarian, not russian")
        << "Уважаеми колеги, в събота в София беше открита новата градска библиотека. В нея има "
           "читалня, детски отдел и кафене. Библиотеката работи всеки ден без понеделник, от девет "
           "сутринта до осем вечерта. Каним всички жители на града и гостите на столицата."
        << "bul";
    QTest::newRow("galician, not spanish")
        << "Esta versión de Debian está dedicada á memoria dun compañeiro que nos deixou este ano. "
           "Durante moitos anos traballou nos paquetes de tradución e axudou a unha chea de persoas "
           "novas a dar os seus primeiros pasos no proxecto. Non o esqueceremos, e o seu traballo segue "
           "vivo en cada versión que publicamos."
        << "glg";
    QTest::newRow("croatian, not slovenian nor serbian")
        << "Poštovani korisnici, obavještavamo vas da će sustav za naplatu biti nedostupan tijekom "
           "vikenda zbog održavanja. Svi računi izdani prije toga ostaju važeći, a plaćanja koja "
           "pošaljete u tom razdoblju bit će obrađena u ponedjeljak ujutro. Hvala na razumijevanju."
        << "hrv";
    QTest::newRow("slovenian, not serbian")
        << "Draga Maja, hvala za lepo pismo in za fotografije s poletja. Vreme je bilo te dni zelo lepo, "
           "zato "
           "smo šli v mesto in potem še na izlet v hribe. Prihodnji mesec pridem k vam, če bo le mogoče, ker "
           "vas že dolgo nisem videla. Lep pozdrav tudi tvojim staršem in bratu, ki ga prav tako že dolgo "
           "nisem videla."
        << "slv";
    QTest::newRow("a short text in a language beyond the common ones is none of them")
        << "Draga Maja, hvala za lepo pismo in za fotografije s poletja. Vreme je bilo te dni zelo lepo, "
           "zato "
           "smo šli v mesto in potem še na izlet v hribe."
        << "und";
    QTest::newRow("malay, not indonesian")
        << "Sila muat turun fail tersebut daripada pelayan kami. Jika anda tidak dapat membuka fail itu, "
           "cuba "
           "semula kerana tetapan pelayar anda mungkin menyekat muat turun. Perisian ini percuma dan boleh "
           "digunakan oleh semua pelajar semasa cuti sekolah."
        << "msa";
    QTest::newRow("a text in capitals")
        << "ESTE PROGRAMA É DISTRIBUÍDO NA EXPECTATIVA DE QUE SEJA ÚTIL, MAS SEM QUALQUER GARANTIA. O "
           "PROGRAMA SE ENCONTRA NO ESTADO EM QUE ESTÁ, E O RISCO QUANTO À SUA QUALIDADE E DESEMPENHO É "
           "SEU. CASO O PROGRAMA SE MOSTRE DEFEITUOSO, VOCÊ ASSUME O CUSTO DE TODA A MANUTENÇÃO."
        << "por";
    QTest::newRow("a japanese manual page with its commands and options in latin letters")
        << "BACKUP(1)    User Commands    BACKUP(1)\n"
           "名前\n"
           "    backup - ファイルを別のディスクに保存する\n"
           "書式\n"
           "    backup [--verbose] [--dry-run] SOURCE TARGET\n"
           "説明\n"
           "    backup は SOURCE のファイルを TARGET にコピーする。 --dry-run "
           "を指定すると、何もコピーせずに一覧だけを表示する。 --verbose "
           "を指定すると、コピーしたファイルの名前を表示する。\n"
           "オプション\n"
           "    --exclude PATTERN  PATTERN に合うファイルを保存しない。\n"
           "    --help  使い方を表示して終了する。\n"
        << "jpn";
    QTest::newRow("a traditional chinese manual page with its commands in latin letters")
        << "BACKUP(1)    User Commands    BACKUP(1)\n"
           "名稱\n"
           "    backup - 將檔案備份到另一個磁碟\n"
           "語法\n"
           "    backup [--verbose] [--dry-run] SOURCE TARGET\n"
           "描述\n"
           "    backup 會把 SOURCE 的檔案複製到 TARGET。 指定 --dry-run 時，不複製任何檔案，只顯示清單。 "
           "指定 --verbose 時，顯示每個複製過的檔案名稱。\n"
           "選項\n"
           "    --exclude PATTERN  不備份符合 PATTERN 的檔案。\n"
           "    --help  顯示說明後結束。\n"
           "    --keep NUMBER  保留最近的 NUMBER 份備份，較舊的備份會被刪除。\n"
           "注意\n"
           "    如果 TARGET 所在的磁碟空間不足，backup "
           "會停止並顯示錯誤訊息，已經複製的檔案不會被刪除。請先確認磁碟有足夠的空間，再執行備份。\n"
        << "zho";
    QTest::newRow("a korean manual page with english headings")
        << "BACKUP(1)    User Commands    BACKUP(1)\n"
           "NAME\n"
           "    backup - 파일을 다른 디스크에 저장한다\n"
           "SYNOPSIS\n"
           "    backup [--verbose] [--dry-run] SOURCE TARGET\n"
           "DESCRIPTION\n"
           "    backup 명령은 SOURCE 의 파일을 TARGET 으로 복사한다. --dry-run 을 지정하면 아무것도 복사하지 "
           "않고 목록만 보여준다. --verbose 를 지정하면 복사한 파일의 이름을 보여준다.\n"
           "OPTIONS\n"
           "    --exclude PATTERN  PATTERN 에 맞는 파일은 저장하지 않는다.\n"
           "    --help  도움말을 보여주고 마친다.\n"
        << "kor";
    QTest::newRow("a short serbian text in cyrillic, by the letters only serbian writes")
        << "Наредба pstat чита датотеку и исписује њен садржај. Извештаје о грешкама пошаљите аутору."
        << "srp";
    QTest::newRow("galician by its own everyday words, not spanish")
        << "Estimado señor Castro, agradecémoslle o seu pedido. O programa backup-tool instalarase no seu "
           "servidor o vindeiro luns. Se precisa axuda con Windows Update ou Microsoft Office, pode chamar "
           "ao "
           "servizo de asistencia calquera día da semana. Tamén pode escribirnos un correo. Atentamente, "
           "Xosé "
           "Varela"
        << "glg";
    QTest::newRow("a list of names is in the language of its sentences, not of the names")
        << "The following people have kindly helped with this program:\n\n"
           "Jürgen Schäfer <js@example.de>\tpo/de\nKlaus Müller <km@example.de>\tpo/de\n"
           "Heike Großmann <hg@example.de>\tdocs\nDirk Hoffmann <dh@example.de>\tpo/de\n"
           "Wolfgang Bäcker <wb@example.de>\ttests\nPieter van den Berg <pvdb@example.nl>\tpo/nl\n"
           "Sanne Jansen <sj@example.nl>\tpo/nl\nGerrit Hendriksen <gh@example.nl>\tpo/nl\n"
           "Berthold Schmidtke <bs@example.de>\tbuild\nFriedrich Oberländer <fo@example.de>\tpo/de\n"
        << "eng";
    QTest::newRow("a short turkish e-mail under a long header")
        << "Return-Path: <Ayşe Yılmaz>\n"
           "Received: from mail.example.net (mail.example.net [192.0.2.10])\n"
           "\tby mx.example.org with ESMTPS id 4F2A1\n"
           "\tfor <info@example.org>; Tue, 3 Oct 2023 09:12:44 +0200\n"
           "From: n@example.net <Ayşe Yılmaz>\n"
           "To: Info <info@example.org>\n"
           "Subject: Fatura hakkında soru\n"
           "Date: Tue, 3 Oct 2023 09:12:40 +0200\n"
           "Message-ID: <20231003091240.4711@example.net>\n"
           "MIME-Version: 1.0\n"
           "Content-Type: text/plain; charset=UTF-8\n"
           "Content-Transfer-Encoding: 8bit\n"
           "X-Mailer: Mail Client 5.2\n"
           "\n"
           "Merhaba, dün gelen fatura hakkında bir sorum var. Tutar teklifle uyuşmuyor, 120 lira fazla "
           "yazılmış. Kontrol edip yeni bir fatura gönderebilir misiniz? Şimdiden teşekkürler. Saygılarımla, "
           "Ayşe Yılmaz\n"
        << "tur";
    QTest::newRow("chinese instructions full of commands and paths, by the script of their words")
        << "安装方法：运行 ./configure --prefix=/usr/local --enable-shared --with-openssl=/opt/openssl-3.0.2 "
           "然后执行 make && make install 即可。\n"
           "配置文件位于 /etc/backup-tool/backup-tool.conf 和 "
           "~/.config/backup-tool/settings.ini，修改后请运行 systemctl restart backup-tool.service。\n"
           "如果出现错误，请查看 /var/log/backup-tool/error.log 或运行 backup-tool --verbose --debug=3 "
           "--log-file=/tmp/backup-debug.log 获取详细信息。\n"
        << "zho";
    QTest::newRow("a table") << "Artikel;Menge;Preis\n4711;12;19,99\n4712;3;7,50\n4713;100;0,99\n4714;8;"
                                "120,00\n4715;1;2,50\nSumme;124;150,98"
                             << "und";
    QTest::newRow("too short") << "Hallo"
                               << "und";
    QTest::newRow("numbers only") << "12345 67890 12345 67890 12345 67890"
                                  << "und";
    QTest::newRow("a hindi cv among dates and numbers, its vowel signs letters")
        << "बायोडाटा\n"
           "नाम: सुनीता वर्मा\n"
           "पता: 14, गांधी नगर, भोपाल 462001\n"
           "मोबाइल: 98260 41733\n"
           "जन्म तिथि: 12 मार्च 1994\n"
           "उद्देश्य: किसी अच्छी संस्था में लेखा विभाग में काम करना, जहाँ मैं अपने अनुभव से संस्था की "
           "उन्नति में योगदान दे सकूँ।\n"
           "अनुभव: 2018 से 2024 तक एक निजी कंपनी में लेखाकार के रूप में काम किया। वेतन, कर और बैंक के "
           "हिसाब की जिम्मेदारी मेरी थी।\n"
           "शिक्षा: 2016 में वाणिज्य में स्नातक, 2018 में लेखा में डिप्लोमा।\n"
           "भाषाएँ: हिंदी, अंग्रेज़ी\n"
        << "hin";
    QTest::newRow("a korean payslip full of figures, a syllable weighing as a word's letters")
        << "급여명세서 (2025년 3월)\n"
           "성명: 이민호   사원번호: 20417   부서: 품질관리팀\n"
           "기본급 2,850,000\n"
           "연장근로수당 312,000\n"
           "식대 200,000\n"
           "지급 합계 3,362,000\n"
           "국민연금 128,250\n"
           "건강보험 101,030\n"
           "고용보험 25,650\n"
           "소득세 96,420\n"
           "공제 합계 351,350\n"
           "실수령액 3,010,650\n"
           "입금 계좌: 한빛은행 302-0417-5521-08\n"
           "이번 달에는 야간 설비 점검 지원 수당이 포함되었습니다. 문의는 경영지원팀 급여 담당자에게 해 "
           "주십시오.\n"
        << "kor";
    QTest::newRow("a chinese invoice full of figures, an ideograph weighing as a word's letters")
        << "增值税普通发票\n"
           "发票号码：04417729   开票日期：2025年4月18日\n"
           "购买方名称：成都青山茶叶有限公司\n"
           "销售方名称：重庆新华彩印有限公司\n"
           "货物名称        数量    单价（元）   金额（元）\n"
           "茶叶包装盒印刷   3000    2.80       8400.00\n"
           "宣传册印刷       1500    3.60       5400.00\n"
           "设计费           1       1200.00    1200.00\n"
           "价税合计（大写）：壹万伍仟元整   （小写）：15000.00\n"
           "收款人：刘芳   复核：周强   开票人：赵敏\n"
        << "zho";
    QTest::newRow("a text in a script no known language writes")
        << "ప్రియమైన మిత్రులారా, మా గ్రామంలో కొత్త గ్రంథాలయం ఈ ఆదివారం ప్రారంభమవుతుంది. అందరూ రావాలని మా "
           "కోరిక. గ్రంథాలయంలో పిల్లల కోసం ప్రత్యేక విభాగం ఉంది. పెద్దల కోసం వార్తాపత్రికలు, పత్రికలు "
           "మరియు పుస్తకాలు ఉన్నాయి. ప్రతి రోజు ఉదయం తొమ్మిది గంటల నుండి సాయంత్రం ఆరు గంటల వరకు తెరిచి "
           "ఉంటుంది. సోమవారం సెలవు. సభ్యత్వం ఉచితం. మీ పేరు నమోదు చేసుకోవడానికి మీ గుర్తింపు కార్డు "
           "తీసుకురండి. మరిన్ని వివరాల కోసం గ్రామ పంచాయతీ కార్యాలయాన్ని సంప్రదించండి. ధన్యవాదాలు.\n"
        << "und";
    QTest::newRow("a member list as a table, its many words in one language")
        << "sorszam;nev;iranyitoszam;varos;cim;telefon;belepes;tagdij_2024;megjegyzes\n"
           "1;Kovács Éva;7621;Pécs;Király utca 12.;+36 30 412 7781;2012;fizetve;vezetőségi tag\n"
           "2;Szabó Tamás;7624;Pécs;Szigeti út 40.;+36 20 318 5520;2014;fizetve;\n"
           "3;Tóth Ildikó;7400;Kaposvár;Fő utca 8.;+36 70 244 1036;2015;nem fizetett;levélben felszólítva\n"
           "4;Nagy Gábor;7630;Pécs;Pécsi út 3.;+36 30 771 2048;2016;fizetve;\n"
           "5;Horváth Anna;7100;Szekszárd;Béla király tér 1.;+36 20 995 6310;2018;részben;3000 Ft "
           "hiányzik\n"
           "6;Varga Zoltán;7632;Pécs;Diána tér 5.;+36 30 108 4492;2019;fizetve;2019-ben költözött "
           "Szegedről\n"
           "7;Kiss Réka;7700;Mohács;Szent Mihály tér 2.;+36 70 630 2215;2020;fizetve;\n"
           "8;Molnár Péter;7625;Pécs;Aidinger János út 21.;+36 20 414 8873;2021;nem fizetett;\n"
           "9;Németh Júlia;7627;Pécs;Ifjúság útja 6.;+36 30 552 9014;2023;fizetve;új tag\n"
           "10;Farkas Ádám;7300;Komló;Városház tér 4.;+36 70 287 3361;2024;fizetve;új tag, az őszi túrán "
           "jelentkezett\n"
        << "hun";
    QTest::newRow("a parts list as a table, its few words among the figures")
        << "Artikel;Bezeichnung;Menge;Einzelpreis;Summe\n"
           "4711;Schrauben M4 x 20;200;0,05;10,00\n"
           "4712;Muttern M4;200;0,03;6,00\n"
           "4713;Unterlegscheiben;400;0,01;4,00\n"
           "4714;Dübel 6 mm;100;0,04;4,00\n"
           "4715;Holzleim 250 g;2;3,90;7,80\n"
           "4716;Schleifpapier K120;10;0,60;6,00\n"
           "Summe;;;;37,80\n"
        << "und";
    QTest::newRow("an english table of suppliers, their capitalised names no german")
        << "Item,Supplier,Date ordered,Amount (GBP),Department\n"
           "Desk lamps (12),Brightwell Lighting,2025-01-09,540.00,Facilities\n"
           "Standing desks (4),Oakridge Office Furniture,2025-01-22,2360.00,Facilities\n"
           "Label printer,Hartmann Bürotechnik GmbH,2025-02-05,289.90,Warehouse\n"
           "Website hosting (annual),Bluefin Web Services,2025-02-14,720.00,IT\n"
           "Team lunch,Rosemary & Sage Kitchen,2025-03-03,410.00,HR\n"
           "Fire safety training,Northern Fire Academy,2025-03-19,650.00,HR\n"
           "Water cooler rental,Clearspring Water Ltd,2025-04-01,96.00,Facilities\n"
        << "eng";
    QTest::newRow("a table of people of many countries names no language")
        << "id;name;city;joined;fee\n"
           "1;Anna Kowalska;Kraków;2019;120\n"
           "2;João Pereira;Porto;2020;120\n"
           "3;Mehmet Yılmaz;İzmir;2020;90\n"
           "4;Sophie Martin;Lyon;2021;120\n"
           "5;Lars Eriksson;Uppsala;2021;90\n"
           "6;Giulia Romano;Torino;2022;120\n"
           "7;Pieter de Boer;Utrecht;2022;90\n"
           "8;Katarzyna Nowak;Gdańsk;2023;120\n"
           "9;Miguel Fernández;Sevilla;2023;90\n"
           "10;Hanna Virtanen;Tampere;2024;120\n"
           "11;Dimitris Papadopoulos;Patras;2024;90\n"
           "12;Emma Schulz;Leipzig;2024;120\n"
        << "und";
    QTest::newRow("a short czech text without its own letters is no slovak")
        << "Dobrý den, zboží odešleme zítra a fakturu dostanete e-mailem."
        << "und";
    QTest::newRow("a short croatian text is no slovak")
        << "Dostupan opis stupca tablice. Datoteka je oštećena ili nepotpuna, a zaglavlje slike sadrži "
           "lažne podatke."
        << "und";
    QTest::newRow("a short norwegian text is no danish")
        << "Filen er skadet eller ufullstendig. Bildet har feil i overskriften, og fargetabellen er tom."
        << "und";
    QTest::newRow("a short ukrainian text writing i but none of its other letters is no russian")
        << "Товар відправимо завтра вранці, рахунок надішлемо окремим листом. Гарного дня!"
        << "ukr";
    QTest::newRow("a short belarusian text is no russian")
        << "Вашае замова адпраўлена сёння. Рахунак прыйдзе асобным лістом, калі ласка, аплаціце яго на "
           "гэтым тыдні."
        << "bel";
    QTest::newRow("a short greek text, in a script only greek writes")
        << "Απόδειξη πληρωμής. Ευχαριστούμε για την αγορά σας, καλή σας μέρα!"
        << "ell";
    QTest::newRow("a short thai text, in a script only thai writes")
        << "ใบเสร็จรับเงิน ขอบคุณที่ใช้บริการ โปรดเก็บใบเสร็จนี้ไว้"
        << "tha";
    QTest::newRow("a short arabic text, in the arabic alphabet alone and with its article")
        << "رسوم الشحن مدفوعة. شكرا لتسوقكم معنا، نتمنى لكم يوما سعيدا."
        << "ara";
    QTest::newRow("croatian declining vrijeme as vremena, and writing mje, vje, is no serbian")
        << "Prognoza vremena za sutra: vremenski uvjeti bit će promjenjivi. Tijekom dana temperatura će "
           "rasti, a prije podne moguća je kiša na sjeveru zemlje. Vremenska prognoza osvježava se svakih "
           "sat vremena, a upozorenja o olujama odmah nakon njihova izdavanja."
        << "hrv";
    QTest::newRow("nynorsk by its own everyday words, not bokmål")
        << "Vert brukt til å varsla om at tittelen på tabellen er endra. Denne eigenskapen bør brukast med "
           "omsyn. Skildring av eit objekt, formatert for tilgang gjennom hjelpeteknologi. Dei fleste "
           "programma les han likevel, og mykje av teksten vert vist i heile vindauget."
        << "nno";
    QTest::newRow("malay by the words of its software, not indonesian")
        << "Maklumat sijil tidak sah. Amaran: kekunci awam tidak dikenali oleh sistem. Ralat ini berlaku "
           "apabila tarikh pada komputer anda salah atau sijil telah tamat tempoh. Padam sijil lama dan "
           "pasang sijil yang lain, kemudian mulakan semula program untuk menyambung ke rangkaian."
        << "msa";
    QTest::newRow("catalan by the letters spanish never writes, though its words draw to spanish")
        << "La imatge GIF conté un bloc de dades massa curt. La imatge ICO té una mida no permesa. El fitxer "
           "TIFF no conté cap imatge. La imatge XBM és truncada. La imatge PNG té una taula de colors "
           "errònia. No es pot desar la imatge JPEG en aquest format. La imatge TGA té una capçalera "
           "errònia. Cal un fitxer WEBP vàlid."
        << "cat";
    QTest::newRow("serbian in latin letters by its ekavian words, not slovenian nor croatian")
        << "Koristi se za obaveštavanje da je izmenjen naslov tabele. Koristi se za obaveštavanje da je "
           "izmenjen opis kolone u tabeli. Pristupačan objekat naslova tabele, pristupačan opis reda "
           "tabele. Promena je primenjena na sve kolone; zamena zaglavlja nije dozvoljena u ovom režimu."
        << "srp";
    QTest::newRow("a belarusian line writing ў but no ы is no ukrainian")
        << "Дзякуй за заказ. Тавар адправім заўтра раніцай."
        << "bel";
    QTest::newRow("a short kazakh text writing і and ы is none of the east slavic languages")
        << "Сәлеметсіз бе! Тапсырысыңыз үшін рахмет. Тауарды ертең жібереміз."
        << "und";
    QTest::newRow("a short persian text is no arabic")
        << "هزینه ارسال پرداخت شده است. از خرید شما سپاسگزاریم، روز خوبی داشته باشید."
        << "und";
    QTest::newRow("a short yiddish text is no hebrew")
        << "אַ דאַנק פֿאַר דער באַשטעלונג. דער פּעקל וועט אָנקומען מאָרגן אין דער פֿרי."
        << "und";
    QTest::newRow("a short hebrew text")
        << "תודה על ההזמנה. המשלוח יגיע אליכם מחר בבוקר, והחשבונית תישלח בדואר."
        << "heb";
    QTest::newRow("a short hindi text, devanagari being written by several languages")
        << "धन्यवाद, आपका सामान कल सुबह भेज दिया जाएगा और बिल डाक से आएगा।"
        << "und";
    QTest::newRow("assamese, in bengali letters but writing ৰ and ৱ, is no bengali")
        << "আমাৰ গাঁৱত এখন নতুন পুথিভঁৰাল খোলা হৈছে। ইয়াত সৰু ল'ৰা-ছোৱালীৰ বাবে এটা বেলেগ কোঠা আছে, "
           "আৰু ডাঙৰসকলৰ বাবে বাতৰি কাকত, আলোচনী আৰু কিতাপ আছে। পুথিভঁৰালটো প্ৰতিদিনে পুৱা ন বজাৰ পৰা "
           "সন্ধিয়া ছয় বজালৈকে খোলা থাকে। দেওবাৰে বন্ধ থাকিব। সদস্য হ'বলৈ কোনো মাচুল লাগিব। আপোনাৰ "
           "নাম পঞ্জীয়ন কৰিবলৈ পৰিচয় পত্ৰ লগত লৈ আহিব।"
        << "und";
}

void tst_DizezAnalysis::language()
{
    QFETCH(QString, text);
    QFETCH(QString, code);
    LanguageGuesser guesser;
    QVERIFY(guesser.isValid());
    QCOMPARE(guesser.guess(text), code);
}

// The guesser's list of candidates goes to no shared temporary folder (nor anywhere on disk).
void tst_DizezAnalysis::languageGuesserWritesNoFile()
{
    QTemporaryDir temp;
    const QByteArray saved = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    LanguageGuesser guesser;
    qputenv("TMPDIR", saved);
    QVERIFY(guesser.isValid());
    QCOMPARE(
        QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// Every type the rules can give is a document type the Translations table knows.
void tst_DizezAnalysis::typesAreKeysOfTheTranslations()
{
    QFile sql(VAJ_SOURCE_DIR "/plugins/vaj.core.datasource/sql/016-add-Translations.sql");
    QVERIFY(sql.open(QIODevice::ReadOnly));
    QSet<QString> known;
    const QRegularExpression key("'document\\.type/([a-z]+)'");
    auto it = key.globalMatch(QString::fromUtf8(sql.readAll()));
    while (it.hasNext())
        known.insert(it.next().captured(1));
    QVERIFY(known.contains("unknown"));
    const QStringList samples { "", "invoice", "zahlungserinnerung", "payslip", "kündigung", "vertrag",
        "lieferschein", "quittung", "angebot", "bestellung", "bestätigung", "kontoauszug", "finanzamt",
        "versicherungsschein", "lebenslauf", "bewerbung als", "zeugnis", "fahrkarte", "bedienungsanleitung",
        "zutaten", "bericht", "sehr geehrte" };
    for (const QString& sample : samples)
        QVERIFY2(known.contains(documentType(sample)), qPrintable(sample + " -> " + documentType(sample)));
}

void tst_DizezAnalysis::type_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("type");
    QTest::newRow("invoice") << "INVOICE\nInvoice number 17\nAmount due: 20 EUR"
                             << "invoice";
    QTest::newRow("reminder beats invoice") << "Mahnung zur Rechnung 17, Rechnungsnummer 17"
                                            << "paymentreminder";
    QTest::newRow("letter") << "Sehr geehrte Frau Muster, mit freundlichen Grüßen"
                            << "letter";
    QTest::newRow("greek capitals without their accents") << "ΤΙΜΟΛΟΓΙΟ ΠΑΡΟΧΗΣ ΥΠΗΡΕΣΙΩΝ\nΑρ. 0457"
                                                          << "invoice";
    QTest::newRow("word inside another") << "The invoiced sum was small."
                                         << "unknown";
    QTest::newRow("nothing") << "Lorem ipsum dolor sit amet"
                             << "unknown";
    const QString licence
        = "This program is free software; you can redistribute it under the terms of the "
          "GNU General Public License. This program is distributed WITHOUT ANY WARRANTY; "
          "without even the implied warranty of MERCHANTABILITY. The licensee may terminate "
          "this agreement; the contract ends. ";
    QTest::newRow("a licence is legal text") << licence.repeated(6) << "legaltext";
    QTest::newRow("licence boilerplate types no manual a contract")
        << QString(
               "Installation Guide\nChapter 2. Configuration\nRun the command setup with the parameter -v to "
               "install the package, then restart the service and check that it answers on its port.\n")
                .repeated(8)
            + licence
        << "manual";
    QTest::newRow("licence boilerplate alone types nothing")
        << QString("Notes about the garden: the roses need water on Monday, the apple tree wants cutting.\n")
                .repeated(12)
            + licence
        << "unknown";
    QTest::newRow("a contract word in passing is no contract")
        << "Debian is an all-volunteer project. The Debian Social Contract states its aims."
        << "unknown";
    QTest::newRow("a contract") << "This agreement is made between the parties named below (hereinafter the "
                                   "Client). Signed on 1 April."
                                << "contract";
    QTest::newRow("Liebe ...") << "Liebe Anna,\nvielen Dank für die Fotos aus dem Urlaub.\nKatrin"
                               << "letter";
    QTest::newRow("Hallo ...") << "Hallo Jonas,\n\nhier kommen die Unterlagen für das Fest.\nPetra"
                               << "letter";
    QTest::newRow("an invoice that opens like a letter")
        << "Rechnung Nr. 7\nRechnungsdatum: 1.3.\nSehr geehrte Damen und Herren,\nGesamtbetrag 20 EUR"
        << "invoice";
    QTest::newRow("a readme") << "PyYAML\n## Installation\nTo install, type python setup.py install. The "
                                 "library builds its bindings; see the documentation."
                              << "manual";
    QString quotes;
    for (int i = 0; i < 60; ++i)
        quotes += QString("„Das Spiel dauert neunzig Minuten, und am Ende gewinnt die Mannschaft, die mehr "
                          "Tore schießt.“ – Trainer %1 nach dem Spiel am %1. Spieltag\n")
                      .arg(i);
    QTest::newRow("one incidental keyword in a long text")
        << "Fußballsprüche\n" + quotes.left(2500) + "Selbst das Finanzamt hätte den Elfmeter gegeben.\n"
            + quotes.mid(2500) + "Er spielte wie ein Mahnung an alle.\n"
        << "unknown";
    QTest::newRow("a joke's receipt in a list of disclaimers") << "Disclaimers\n"
            + QString("This text is provided as is; reading it grants you nothing, and the author takes no "
                      "blame for what you think afterwards.\n")
                  .repeated(40)
            + "Keeping this page is your receipt of nothing at all.\n"
                                                               << "unknown";
    QTest::newRow("a release dedication")
        << "Dedication\nThis release of Debian GNU/Linux is dedicated to the memory of a developer who "
           "packaged free software for many years. The version we publish today carries his work in "
           "every package, and the community of software developers remembers him.\n"
        << "unknown";
    QTest::newRow("a letter with another salutation")
        << "Erika Muster\nLindenweg 4\n12345 Musterstadt\n\nMusterstadt, 3. März 2024\n\nBester Feind,\n\n"
           "du hast mir den Rasenmäher noch immer nicht zurückgegeben. Ich warte seit Wochen.\n\nErika"
        << "letter";
    QTest::newRow("one licence word on an invoice")
        << "FAKTURA – DAŇOVÝ DOKLAD č. 7\nDodavatel: Novák s.r.o.\nRoční licence účetního programu 12 000 "
           "Kč\n"
           "Celkem k úhradě: 14 520 Kč včetně DPH 21 %, datum splatnosti 18. 3. 2024"
        << "invoice";
    QTest::newRow("a latvian letter")
        << "Rīgā, 2025. gada 12. februārī\n\nCienījamā Ilze!\n\nPaldies par Jūsu vēstuli un fotogrāfijām.\n\n"
           "Ar sirsnīgiem sveicieniem\nInese"
        << "letter";
    QTest::newRow("a greek receipt in capitals")
        << "ΑΠΟΔΕΙΞΗ ΛΙΑΝΙΚΗΣ ΠΩΛΗΣΗΣ\n2 x Φρέντο εσπρέσο 6,00\nΣΥΝΟΛΟ 6,00 €\nΜΕΤΡΗΤΑ 10,00 €\nΡΕΣΤΑ 4,00 €"
        << "receipt";
    QTest::newRow("a french lease")
        << "CONTRAT DE LOCATION D'UN LOGEMENT\nEntre les soussignés M. Durand, ci-après « le bailleur », et "
           "Mme Petit, ci-après « le locataire », il a été convenu ce qui suit.\nFait en deux exemplaires."
        << "contract";
    QTest::newRow("a europass cv in greek")
        << "Europass\nΒιογραφικό σημείωμα\nΠροσωπικές πληροφορίες\nΕπώνυμο / Όνομα Παπαδόπουλος Νίκος\n"
           "Επαγγελματική εμπειρία\n2015–2020 Λογιστής"
        << "cv";
    QTest::newRow("a europass cv in bulgarian")
        << "Europass\nАвтобиография\nЛична информация\nИме Иван Петров\nПрофесионален опит\n2012–2019 "
           "Счетоводител"
        << "cv";
    QTest::newRow("a manual's page by its numbered title")
        << "1.1. Ce este Debian?\nDebian este o organizație de voluntari, dedicată software-ului liber. "
           "Proiectul a început în 1993."
        << "manual";
    QTest::newRow("an appendix by its letter")
        << "Приложение A. Производные дистрибутивы\nМногие дистрибутивы основаны на Debian."
        << "manual";
    QTest::newRow("an attachment by its number is no appendix")
        << "Приложение 1\nСписок имущества: стол, два стула."
        << "unknown";
    QTest::newRow("a letter opened and closed in French")
        << "Paul Martin\n12 rue des Lilas\n69003 Lyon\n\nLyon, le 5 juin 2024\n\nMadame, Monsieur,\n\nJe "
           "vous "
           "écris au sujet de la réparation de ma machine à laver.\n\nJe vous prie d'agréer, Madame, "
           "Monsieur, "
           "l'expression de mes salutations distinguées.\n\nPaul Martin"
        << "letter";
    QTest::newRow("an offer written as a letter")
        << "OFFERTE nr. 12\nUtrecht, 14 februari 2024\n\nGeachte heer Jansen,\n\nHierbij ontvangt u onze "
           "prijs voor het schilderwerk.\n\nMet vriendelijke groet,\nP. de Boer"
        << "offer";
    QTest::newRow("a reminder's heading under the sender")
        << "Stadtwerke Musterhausen\nKundennummer 4488\n\nZahlungserinnerung\n\nSehr geehrter Herr "
           "Schulz,\n\n"
           "der Betrag von 86,40 Euro ist noch offen.\n\nMit freundlichen Grüßen\nIhre Stadtwerke"
        << "paymentreminder";
    QTest::newRow("a cv by its headings")
        << "Marco Rossi\nData di nascita: 4 maggio 1990\n\nISTRUZIONE\n2009-2014 Laurea in Informatica\n\n"
           "ESPERIENZE PROFESSIONALI\n2015-oggi Sviluppatore\n\nCOMPETENZE\nLingue: inglese (C1)"
        << "cv";
    QTest::newRow("a till's slip in Spanish")
        << "SUPERMERCADO EL SOL\nTICKET DE COMPRA\nPAN DE MOLDE 1,45\nTOTAL 1,45\nEFECTIVO 5,00\nCAMBIO 3,55"
        << "receipt";
    QTest::newRow("a recipe by its headings")
        << "Tarte aux pommes\n\nIngrédients\n4 pommes\n50 g de sucre\n\nPréparation\nPréchauffez le four."
        << "cookingrecipe";
    QTest::newRow("a termination by its one decisive phrase")
        << "Sehr geehrte Damen und Herren,\nhiermit kündige ich meinen Vertrag zum nächstmöglichen "
           "Zeitpunkt.\n"
           "Mit freundlichen Grüßen\nMax Mustermann\n"
        << "termination";
    QTest::newRow("one keyword in a short note")
        << "Einkaufen: Brot, Milch. Beim Bäcker nach dem Angebot für Torten fragen."
        << "unknown";
    QTest::newRow("a one-line text that starts with its type")
        << "Rechnung 17 der Muster Handel GmbH in Hamburg, bitte überweisen Sie den Betrag bis Ende des "
           "Monats."
        << "invoice";
    QTest::newRow("an article that mentions a contract and an invoice")
        << "City council approves stadium deal\nThe council voted to approve a contract with the club. The "
           "mayor said the invoice for the roads would be shared."
        << "unknown";
    QTest::newRow("a book's numbered chapter is no manual")
        << "Capítulo 1. Introducción: ¿Qué es el proyecto?\nTabla de contenidos\n1.1. El comienzo\n1.2. El "
           "nombre\n"
            + QString(
                "El proyecto nació en 1993 como un grupo de voluntarios que querían hacer juntos un sistema "
                "libre. Con los años creció hasta ser una gran comunidad repartida por el mundo.\n")
                  .repeated(20)
            + "Se producen herramientas y documentación de cada uno de sus aspectos.\n"
        << "unknown";
    QTest::newRow("a keyword wrapped to the start of a line is no heading")
        << "Garden diary\nThe roses came out early this year, and the apple tree carried more than ever. We "
           "wrote "
           "a short\nreport about it\nfor the neighbours, who asked how we water the beds in summer.\n"
        << "unknown";
    QTest::newRow("a warranty disclaimer in capitals and Portuguese")
        << "Aviso de garantia\n\nESTE PROGRAMA É DISTRIBUÍDO NA EXPECTATIVA DE QUE SEJA ÚTIL, MAS SEM "
           "QUALQUER "
           "GARANTIA. O RISCO QUANTO À SUA QUALIDADE É SEU.\n\nPara mais detalhes, leia o texto completo da "
           "licença que acompanha este programa."
        << "legaltext";
    QTest::newRow("a shop's warranties make no licence")
        << "Kassenbon\nElektro Huber\nWasserkocher 29,99 Garantie 2 Jahre\nToaster 24,99 Garantie 2 Jahre\n"
           "Föhn 19,99 Garantie 2 Jahre\nSumme 74,97\nBar 80,00\nRückgeld 5,03"
        << "receipt";
    QTest::newRow("a letter opened with a colon and signed off in other words")
        << "Sevilla, 12 de febrero de 2024\n\nEstimado señor García:\n\nle escribo para darle las gracias "
           "por "
           "la visita de la semana pasada y por los libros que nos dejó.\n\nUn abrazo muy fuerte,\nLucía"
        << "letter";
    QTest::newRow("a letter dated year first, opened with an exclamation")
        << "Budapest, 2024. május 6.\n\nDrága Évám!\n\nKöszönöm a meghívást, szombaton délután ott leszek, "
           "és "
           "hozok egy tortát is.\n\nÖlel:\nKati"
        << "letter";
    QTest::newRow("a european cv in ukrainian")
        << "Особиста інформація\nПрізвище, ім'я: Коваленко Олена\n\nДосвід роботи\n2016–2023 Бухгалтер\n\n"
           "Рідна мова: українська"
        << "cv";
    QTest::newRow("a readme by its links")
        << "Underscore.js is a utility-belt library for JavaScript that provides the usual functional "
           "helpers.\n"
           "For questions, consult our [security policy](SECURITY.md), [the chat](https://chat.example.org) "
           "or "
           "[the forum](https://forum.example.org).\nThis project adheres to a [code of conduct](CONDUCT.md)."
        << "manual";
    QTest::newRow("a manual page about certificates is no certificate")
        << "# HTTPS Certificate Verification\nBy default, pip performs SSL certificate verification for the "
           "connections "
           "it "
           "makes. It uses a bundled CA certificate store rather than the system's certificate store.\n"
           "## Using a specific certificate store\nThe `--cert` option sets another certificate bundle "
           "without "
           "additional configuration; see the usage of the command."
        << "manual";
    QTest::newRow("a certificate by its words") << "CERTIFICATE OF COMPLETION\nThis is to certify that Anna "
                                                   "Berg has successfully completed the course "
                                                   "Safe Lifting, 12 hours, on 3 May 2024."
                                                << "certificate";
    QTest::newRow("a turkish slip in capitals") << "FİŞ\nEKMEK 15,00\nSÜT 32,50\nTOPLAM 47,50\nNAKİT 50,00"
                                                << "receipt";
    QTest::newRow("soft hyphens inside words")
        << QString("Rech%1nung Nr. 7\nRechnungs%1nummer 7\nGesamt%1betrag 20 EUR").arg(QChar(0x00AD))
        << "invoice";
    QTest::newRow("a greek ticket in capitals") << "ΑΚΤΟΠΛΟΪΑ Α.Ε.\nΗΛΕΚΤΡΟΝΙΚΟ ΕΙΣΙΤΗΡΙΟ\nΕΠΙΒΑΤΗΣ: "
                                                   "ΠΑΠΑΔΟΠΟΥΛΟΥ ΕΛΕΝΗ\nΑΝΑΧΩΡΗΣΗ: 21/07/2025 21:00\n"
                                                   "ΣΥΝΟΛΟ: 122,50 €\n\nΚΑΛΟ ΤΑΞΙΔΙ!"
                                                << "ticket";
    QTest::newRow("a reminder named in the subject line")
        << "Sevilla, 9 de abril de 2025\n\nAsunto: Recordatorio de pago – factura n.º 219\n\nEstimado Sr. "
           "Morales:\n\nla factura n.º 219 sigue pendiente de pago.\n\nAtentamente,\n\nLucía Herrera"
        << "paymentreminder";
    QTest::newRow("a hebrew letter")
        << "חיפה, 14 במרץ 2025\n\nשלום רב לדודה מרים,\n\nתודה רבה על החבילה ששלחת לנו.\n\nבברכה ובאהבה,\nרחל"
        << "letter";
    QTest::newRow("an arabic quotation written as a letter")
        << "عرض سعر رقم 118\n\nتحية طيبة وبعد،\n\nيسرنا أن نقدم لكم عرض السعر التالي.\nضريبة القيمة المضافة "
           "5%: "
           "1,885 درهم\n\nمع خالص التحية،\nسامي الحداد"
        << "offer";
    QTest::newRow("a japanese invoice")
        << "請求書\n\n株式会社みなと商事 御中\n\nご請求金額　110,000円\nお支払期限　2025年5月31日\n"
        << "invoice";
    QTest::newRow("a chinese contract by its parties")
        << "房屋租赁合同\n\n甲方（出租方）：王明\n乙方（承租方）：李华\n\n甲乙双方经协商，就房屋租赁事宜达成"
           "如下协议。\n"
        << "contract";
    QTest::newRow("a korean receipt, particles joined to its words")
        << "행복마트\n영수증\n\n우유 1 2,500\n빵 1 3,000\n합계 5,500\n현금으로 결제 10,000\n거스름돈 4,500\n"
        << "receipt";
    QTest::newRow("a thai receipt")
        << "ร้านกาแฟบ้านสวน\nใบเสร็จรับเงิน\n\nกาแฟเย็น 2 แก้ว 90 บาท\nเงินสด 100 บาท\nเงินทอน 10 บาท\n"
        << "receipt";
    QTest::newRow("a chinese letter")
        << "尊敬的王先生：\n\n感谢您上周寄来的资料，我们已经仔细阅读。\n\n此致\n敬礼！\n\n李华\n2025年3月1日"
        << "letter";
    QTest::newRow("a japanese letter") << "拝啓　春暖の候、ますますご清祥のこととお喜び申し上げます。\n\n先日"
                                          "はありがとうございました。\n\n敬具\n\n山田花子"
                                       << "letter";
    QTest::newRow("a japanese cv by its headings")
        << "履歴書\n\n氏名　山田 花子\n\n学歴・職歴\n\n学歴\n2013年4月　大学 入学\n\n職歴\n2017年4月　入社"
        << "cv";
    QTest::newRow("a japanese recipe by its headings")
        << "肉じゃが（4人分）\n\n材料\nじゃがいも　4個\n砂糖　大さじ3\n\n作り方\n1. じゃがいもを切る。"
        << "cookingrecipe";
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
    QTest::newRow("a japanese tutorial, its words run together")
        << "===\n=    V I M 教 本 (チュートリアル) へ よ う こ そ    =\n===\n\n     Vim "
           "は、このチュートリアルで説明するには多すぎる程のコマンドを備えた非常に強力なエディターです。\n"
        << "manual";
    QString lessons;
    for (int i = 1; i <= 5; ++i)
        lessons
            += QString("\n\t\t\tУрок 1.%1: ПЕРЕМІЩЕННЯ КУРСОРА\n\n  1. Натисніть клавішу j кілька разів.\n")
                   .arg(i);
    QTest::newRow("a tutorial by its numbered lessons")
        << "Ласкаво просимо до уроків\n" + lessons << "manual";
    QString leckek;
    for (int i = 1; i <= 5; ++i)
        leckek += QString("\n\t\t1.%1.  lecke: A KURZOR MOZGATÁSA\n\n  1. Nyomja meg a j gombot.\n").arg(i);
    QTest::newRow("a tutorial's lessons numbered before their label") << "Üdvözöljük\n" + leckek << "manual";
    QTest::newRow("a few numbered items under one word are no lessons")
        << "Einkauf\nPunkt 1.1: Brot\nPunkt 1.2: Milch\nPunkt 1.3: Eier\nPunkt 1.4: Butter\n"
        << "unknown";
    QTest::newRow("a manual page by its header line, in any language")
        << "GPASSWD(1)\t\t\t User Commands\t\t\t    GPASSWD(1)\n\n\n\nJMÉNO\n       gpasswd - spravuje "
           "soubor "
           "/etc/group\n\nPOUŽITÍ\n       gpasswd skupina\n"
        << "manual";
    QTest::newRow("a project's list of the people it thanks")
        << "The following people have kindly donated translations:\n\n"
           "Anna Berg <anna@example.org>\nJonas Weber <jonas@example.org>\nPetra Hansen "
           "<petra@example.org>\nLuis Gómez <luis@example.org>\nMarta Nowak <marta@example.org>\nKari "
           "Virtanen <kari@example.org>\nEva Novák <eva@example.org>\nTomás Ruiz <tomás@example.org>\nIlse "
           "Vogel <ilse@example.org>\nHugo Martin <hugo@example.org>\nSara Conti <sara@example.org>\nOlaf "
           "Lund <olaf@example.org>\n"
        << "manual";
    QTest::newRow("a project's list of its people with their addresses")
        << "Full Colour Icons\n================\n\n"
           "Anna Berg <anna@example.org>\nJonas Weber <jonas@example.org>\nPetra Hansen "
           "<petra@example.org>\nLuis Gomez <luis@example.org>\nMarta Nowak <marta@example.org>\nKari "
           "Virtanen <kari@example.org>\nEva Novak <eva@example.org>\nTomas Ruiz <tomas@example.org>\nIlse "
           "Vogel <ilse@example.org>\nHugo Martin <hugo@example.org>\nSara Conti <sara@example.org>\nOlaf "
           "Lund <olaf@example.org>\n"
        << "manual";
    QTest::newRow("a help file titled so above its licence notice")
        << "# help.de.txt - German online help\n# This file is free software; you can redistribute it and/or "
           "modify it under the terms of the GNU General Public License.\n# It is distributed WITHOUT ANY "
           "WARRANTY; without even the implied warranty of MERCHANTABILITY.\n\n"
            + QString(
                ".gpg.keygen.size\nBitte geben Sie die gewünschte Schlüssellänge ein. Längere Schlüssel "
                "sind sicherer, aber das Verschlüsseln und Entschlüsseln dauert dann etwas länger.\n.\n")
                  .repeated(6)
        << "manual";
    QTest::newRow("a project's news by its releases")
        << "GNU diffutils NEWS\n\n* Noteworthy changes in release 3.8 (2021-08-01) [stable]\n\n** Bug "
           "fixes\n\n"
           "  The command no longer fails; see the documentation and the examples of the options.\n\n"
           "* Noteworthy changes in release 3.7 (2018-12-31) [stable]\n\n** Improvements\n\n  diff --color "
           "now works with less -R.\n\n* Noteworthy changes in release 3.6 (2017-05-21) [stable]\n\n"
           "** New features\n\n  A new option.\n"
        << "unknown";
    QTest::newRow("a manual that names its version is no news")
        << "Installation Guide, version 2.1\nSee the documentation of the command line options.\n\n1.1 "
           "Installation\nRun the installer.\n1.2 Configuration\nEdit the file.\n1.3 Usage\nStart it.\n"
        << "manual";
    QTest::newRow("a list of names without thanks is no credits file")
        << "Einkaufsliste\n\n"
           "Brot\nMilch\nEier\nButter\nKäse\nÄpfel\nTomaten\nReis\nNudeln\nKaffee\nTee\nZucker\nMehl\n"
        << "unknown";
    QTest::newRow("a manual page whatever its words name")
        << "XZ(1)\t\t\t     Utilitare XZ\t\t\t\tXZ(1)\n\nNUME\n       xz - comprimă fișiere\n\nDESCRIERE\n"
           "       Această comandă comprimă fișiere. Comanda acceptă o comandă de "
           "comprimare.\nComandă nouă: comandă xz -d.\n"
        << "manual";
    QTest::newRow("a name with a number in brackets twice on a line is no manual page")
        << "Liste (2) der Mitglieder\nAnna Berg (2) und Anna Berg (2) zahlen den Beitrag am Montag.\n"
        << "unknown";
    // A letter or mail that sends a document along is a letter; one that names its type in the
    // title, or does what the type does in its own words, is that type.
    QTest::newRow("a mail that sends its invoice along")
        << "Gentile signora Rossi,\n\nin allegato le inviamo la fattura di marzo per la pulizia delle scale, "
           "IVA inclusa. Può pagarla con un bonifico entro il 20.\n\nCordiali saluti\nMario Bianchi"
        << "letter";
    QTest::newRow("a spanish mail that sends its invoice along")
        << "Estimada Sra. García:\n\nLe enviamos adjunta la factura de octubre por el mantenimiento del "
           "jardín, "
           "con el IVA incluido.\n\nUn saludo cordial,\nCarmen"
        << "letter";
    QTest::newRow("an invoice sent as a letter names itself")
        << "Rechnung Nr. 2024-17\n\nSehr geehrte Frau Berg,\n\nanbei erhalten Sie unsere Rechnung für die "
           "Malerarbeiten.\nGesamtbetrag 1 200 EUR inkl. MwSt\n\nMit freundlichen Grüßen\nHans Maler"
        << "invoice";
    QTest::newRow("a swedish offer by its title")
        << "OFFERT nr 12\n\nVi lämnar härmed offert på målning av tre rum.\nSumma 18 000 kr\n\n"
           "Med vänlig hälsning\nAnna Berg"
        << "offer";
    QTest::newRow("a request for a quote is no offer")
        << "Objet : Fête de l'école – demande de devis\n\nMadame,\n\nPourriez-vous nous envoyer votre devis "
           "pour vingt tables ? Un autre loueur nous a déjà fait une offre.\n\nCordialement,\nMarc"
        << "letter";
    QTest::newRow("an offer that answers a request for a quote")
        << "DEVIS n° 45\n\nSuite à votre demande de devis du 3 mars, voici notre offre pour la location de "
           "vingt tables.\nTotal 1 200 € TTC\n\nCordialement,\nLoca Fêtes"
        << "offer";
    QTest::newRow("a japanese order in the form of a letter")
        << "拝啓 時下ますますご清栄のこととお慶び申し上げます。\n\n下記のとおり注文いたします。\n\n"
           "品名：封筒 A4\n数量：500枚\n\n敬具"
        << "order";
    QTest::newRow("a bulgarian offer by its subject line")
        << "„Зора“ ООД\nгр. Русе\n\nОтносно: Оферта за боядисване на офис\n\nУважаема г-жо Петрова,\n\n"
           "Предлагаме Ви боядисване на три стаи за 1 800 лв. Офертата е валидна до края на месеца.\n\n"
           "С уважение,\nИван Колев"
        << "offer";
    QTest::newRow("a ukrainian lease")
        << "ДОГОВІР ОРЕНДИ КВАРТИРИ № 4\n\nм. Київ, 2 березня 2025 р.\n\nГр. Шевченко Олена (далі — "
           "Орендодавець), з одного боку, та гр. Бондар Петро (далі — Орендар), з другого боку, уклали цей "
           "договір про таке:\n1. Орендодавець передає Орендарю квартиру.\n2. ОБОВ'ЯЗКИ СТОРІН\n"
        << "contract";
    QTest::newRow("a serbian lease in cyrillic")
        << "УГОВОР О ЗАКУПУ СТАНА\n\nЗакуподавац Петар Јовић и закупац Ана Марић, у даљем тексту уговорне "
           "стране, закључују овај уговор.\nЗакупац плаћа закупнину до петог у месецу.\n"
        << "contract";
    QTest::newRow("a russian invoice")
        << "ООО «Север»\nСчет на оплату № 118 от 3 марта 2025 г.\n\nУслуги по уборке офиса — 24 000 руб.\n"
           "В том числе НДС 20 %: 4 000 руб.\nИтого к оплате: 24 000 руб."
        << "invoice";
    QTest::newRow("a serbian invoice in cyrillic")
        << "Штампарија Јовић\nРАЧУН бр. 45/2025\n\nШтампање позивница, 500 ком.   12 000 дин.\n"
           "ПДВ 20 %   2 400 дин.\nУкупно за уплату   14 400 дин."
        << "invoice";
    QTest::newRow("a lithuanian invoice")
        << "UAB „Saulė“\nPVM SĄSKAITA FAKTŪRA Nr. 17\n\nValymo paslaugos 200,00 EUR\nPVM 21 % 42,00 EUR\n"
           "Iš viso mokėti: 242,00 EUR"
        << "invoice";
    QTest::newRow("a croatian payment reminder")
        << "OPOMENA PRED UTUŽENJE\n\nPoštovani,\n\nprema našim podacima račun br. 12/2025 još nije plaćen. "
           "Molimo uplatu u roku od osam dana.\n\nS poštovanjem,\nMarko Horvat"
        << "paymentreminder";
    QTest::newRow("a bulgarian payment reminder")
        << "НАПОМНЯНЕ ЗА ПЛАЩАНЕ\n\nУважаеми г-н Петров,\n\nфактура № 88 от 2 март все още не е платена. "
           "Моля, платете до 20 април.\n\nС уважение,\nИван Колев"
        << "paymentreminder";
    QTest::newRow("a portuguese account statement")
        << "Banco Atlântico\nExtrato de conta n.º 3 – março de 2025\n\nSaldo inicial 1 250,00 €\n"
           "02.03 Transferência recebida 800,00 €\n05.03 Pagamento com cartão -45,20 €\nSaldo final 2 004,80 "
           "€"
        << "statement";
    QTest::newRow("a polish club's annual report")
        << "Klub Turystyczny „Szlak”\n\nSprawozdanie z działalności za rok 2024\n\nW 2024 roku klub "
           "zorganizował dwanaście wycieczek. Sprawozdanie przyjęto na zebraniu członków."
        << "report";
    QTest::newRow("a spanish quote by its own word")
        << "PRESUPUESTO n.º 34\n\nReforma del baño, materiales y mano de obra: 3 200 €\nIVA no incluido. "
           "Validez: 30 días."
        << "offer";
    QTest::newRow("a danish order written as a letter")
        << "Bestilling nr. 7\n\nHej Jens,\n\nvi vil gerne have 20 stole leveret til klubhuset inden "
           "fredag.\n\n"
           "Venlig hilsen\nAnne"
        << "order";
    QTest::newRow("a hungarian order written as a letter")
        << "MEGRENDELÉS\n\nTisztelt Kovács Úr!\n\nKérjük, szállítson 200 darab füzetet az iskolánkba május "
           "végéig.\n\nÜdvözlettel\nNagy Anna"
        << "order";
    QTest::newRow("a german lease by its compound")
        << "MIETVERTRAG\n\nZwischen Herrn Ernst Berg (Vermieter) und Frau Lea Kurz (Mieter) über die Wohnung "
           "im zweiten Stock.\n§ 1 Die Miete beträgt 700 Euro im Monat.\n"
        << "contract";
    QTest::newRow("a swedish lease")
        << "HYRESAVTAL FÖR LÄGENHET\n\nHyresvärd: Karl Ek\nHyresgäst: Sara Lind\nHyran är 8 000 kr per månad "
           "och betalas i förskott.\n"
        << "contract";
    QTest::newRow("a vietnamese letter")
        << "Kính gửi ông Nguyễn Văn An,\n\nCảm ơn ông đã gửi cho chúng tôi những bức ảnh của chuyến đi.\n\n"
           "Trân trọng,\nTrần Thị Bình"
        << "letter";
    QTest::newRow("a vietnamese invoice") << "HÓA ĐƠN GIÁ TRỊ GIA TĂNG\nSố: 0000123\nDịch vụ vệ sinh văn "
                                             "phòng 500.000 đ\nThuế GTGT 10%: 50.000 đ\n"
                                             "Tổng cộng thanh toán: 550.000 đ"
                                          << "invoice";
    QTest::newRow("a romanian receipt")
        << "CHITANȚĂ nr. 45\nAm primit de la Ion Popescu suma de 200 lei, reprezentând chiria pe martie.\n"
           "Plătit în numerar."
        << "receipt";
    QTest::newRow("a dutch receipt")
        << "Bakkerij De Molen\nKASSABON\n2x Koffie 5,00\nTotaal 5,00\nContant 10,00\nWisselgeld 5,00"
        << "receipt";
    QTest::newRow("an italian order confirmation")
        << "Conferma dell'ordine n. 4471\n\nGentile cliente,\n\ngrazie per il suo ordine. Le spediremo i "
           "prodotti entro tre giorni lavorativi.\n\nCordiali saluti\nIl negozio"
        << "confirmation";
    QTest::newRow("a korean order confirmation") << "제목: 부품 발주 확인 안내\n\n김민수 과장님께,\n\n11월 "
                                                    "12일자 귀사의 발주서를 잘 받았습니다. 12월 4일까지 "
                                                    "납품하겠습니다.\n\n감사합니다.\n이수민 드림"
                                                 << "confirmation";
    QTest::newRow("a serbian order in the form of a letter")
        << "Поштовани,\n\nовим путем наручујемо двеста свезака и сто оловака за нашу школу, са испоруком до "
           "краја месеца.\n\nС поштовањем,\nМилан Петровић"
        << "order";
    QTest::newRow("a club's newsletter greets its members")
        << "SV Blau-Weiß Lübeck e.V.\nVereinsnachrichten Nr. 2/2025\n\nLiebe Mitglieder,\n\ndie Saison ist "
           "vorbei. Die erste Mannschaft wurde Dritter, die Jugend stieg auf.\n\nTermine\n12.06. "
           "Sommerfest am Vereinsheim\n\nSportliche Grüße\nAnna Koch"
        << "unknown";
    QTest::newRow("release notes with their thanks")
        << "Fernwerk 2.1 release notes\n\nFernwerk 2.1 brings a faster importer and a new command line "
           "option.\n\nThanks\nThis release was made possible by our sponsors."
        << "unknown";
    QTest::newRow("a korean confirmation named at the subject's end")
        << "주식회사 한빛정밀\n2026년 11월 16일\n\n제목: 베어링 하우징 발주 확인 및 납기 안내\n\n박지훈 "
           "과장님께,\n\n11월 12일자 귀사의 "
           "주문에 감사드립니다. 12월 4일까지 납품하겠습니다.\n\n감사합니다.\n이수민 드림"
        << "confirmation";
    QTest::newRow("a japanese cover letter sending an invoice")
        << "株式会社さくら商事\n2025年11月5日\n\n件名：請求書送付のご案内\n\n拝啓　時下ますますご清栄のことと"
           "お慶び申し上げます。\n"
           "十月分の請求書をお送りいたしますので、ご査収ください。\n\n敬具\n"
        << "letter";
    QTest::newRow("a note on a change of licence")
        << "The license of the library has changed to the GNU Lesser General Public License. The older "
           "license no longer applies; see the License file."
        << "unknown";
    QTest::newRow("a program's example greets the world")
        << "Hello, World!\n\nThis example prints a greeting. Compile it with the command cc hello.c and "
           "run it."
        << "manual";
    QTest::newRow("a readme asks to report bugs")
        << "Fernwerk\n\nFernwerk converts meshes between formats.\n\nReport bugs\nSend them to "
           "bugs@example.org with the version you use."
        << "unknown";
    QTest::newRow("german news, a noun starting a wrapped line")
        << "Neue Brücke über die Elbe freigegeben\n\nDresden. Nach drei Jahren Bauzeit ist die Brücke am "
           "Samstag freigegeben worden. Die Opposition im Stadtrat fordert einen\nBericht über die "
           "Mehrkosten.\n"
        << "unknown";
    QTest::newRow("a headline on the electricity bill")
        << "Cómo ahorrar en la factura de la luz este invierno\n\nCon la llegada del frío, el gasto de "
           "muchos hogares se dispara. Los expertos recomiendan revisar la potencia contratada."
        << "unknown";
    QTest::newRow("a dutch mail between friends")
        << "Onderwerp: Verjaardag oma\n\nHoi Sanne,\n\nOma wordt zaterdag 80. Kun jij om zes uur bij "
           "het restaurant zijn?\n\nGroetjes,\nDaan"
        << "letter";
    QTest::newRow("an italian reminder that never names itself")
        << "Bologna, 10 aprile 2025\n\nGentile Sig. Ferri,\n\ndalle nostre verifiche risulta che la "
           "fattura n. 212 del 5 marzo, di 480,00 euro, non è\nancora stata pagata. La preghiamo di "
           "provvedere entro il 20 aprile.\n\nDistinti saluti\nPaolo Bianchi"
        << "paymentreminder";
    QTest::newRow("a latvian lease")
        << "DZĪVOKĻA ĪRES LĪGUMS Nr. 5\n\nIzīrētājs: Jānis Bērziņš\nĪrnieks: Līga Kalniņa\n\n1. "
           "Izīrētājs nodod un īrnieks pieņem lietošanā dzīvokli Rīgā. Īres maksa ir 450 EUR mēnesī.\n"
        << "contract";
    QTest::newRow("slovenian instructions for use")
        << "Navodila za uporabo – grelnik vode EG-50\n\n1. Varnostna opozorila\nGrelnika ne priključite "
           "na omrežje, preden ga napolnite z vodo.\n\n2. Namestitev\nGrelnik namestite na steno.\n"
        << "manual";
    QTest::newRow("a russian report named in its subtitle")
        << "ИТОГИ СЕЗОНА: ШАХМАТНЫЙ КЛУБ «ЛАДЬЯ»\n\nОтчёт правления клуба за 2024 год\n\nЗа год клуб провёл "
           "двенадцать турниров. В секцию пришли сорок новых учеников.\n"
        << "report";
    QTest::newRow("a program's documentation whose examples cook")
        << "Top-level objects\n\nEvery web service has a root object.\n\n    >>> recipe = "
           "service.recipes[4]\n"
           "    >>> print(recipe.instructions)\n    Preheat the oven to 200 degrees.\n    >>> "
           "recipe.ingredients\n    ['flour', 'eggs']\n"
        << "manual";
    QTest::newRow("a readme whose code bills")
        << "# billing-tools\n\nA small library for web shops.\n\n```python\ninvoice = Invoice(number=17)\n"
           "invoice.vat = 19\nprint(invoice.total)\n```\n"
        << "manual";
    QTest::newRow("a japanese receipt's heading spaced out")
        << "ほっかいどう書店 札幌駅前店\n\n   領 収 書\n\n2025年11月12日\n文庫 北の港町              ¥880\n"
           "合計                         ¥880\nお釣り                           ¥0\n"
        << "receipt";
    QTest::newRow("a chinese quote from a maker of materials")
        << "苏州恒远包装材料有限公司\n\n报 价 单\n\n报价日期：2025年11月7日\n铁罐 10,000个 3.60 "
           "元\n合计：36,000.00 "
           "元\n"
        << "offer";
    QTest::newRow("a catalogue of a program's messages")
        << "Error messages\n\nDjVuMessage.Parameter: the value is wrong\nDArray::library: out of range\n"
           "ByteStream.options: cannot seek backwards\n"
        << "unknown";
    QTest::newRow("a french till's slip")
        << "BOULANGERIE LE GOFF\n12 rue de la Marne, Nantes\n\nTicket n° 004812    Caisse 1\n2 x Baguette   "
           "2,60\nTOTAL TTC     2,60 €\nCB SANS CONTACT  2,60 €\n\nMerci de votre visite et à bientôt !"
        << "receipt";
    QTest::newRow("a turkish manual's title in capitals")
        << "KARDELEN YEDEKLEME ARACI – KULLANIM KILAVUZU\n\n1. Giriş\nKardelen küçük bir araçtır.\n\n2. "
           "Kurulum\nPaketi indirin.\n"
        << "manual";
    QTest::newRow("a greek invoice's long heading in capitals")
        << "ΤΥΠΟΓΡΑΦΕΙΑ ΜΑΚΕΔΟΝΙΑΣ Α.Ε.\n\nΤΙΜΟΛΟΓΙΟ ΠΩΛΗΣΗΣ – ΔΕΛΤΙΟ ΑΠΟΣΤΟΛΗΣ\nΣειρά Α · Αριθμός 3381\n\n"
           "Σακουλάκι καφέ 5.000 τεμ.  1.050,00 €\nΦΠΑ 24%  252,00 €\nΣΥΝΟΛΟ  1.302,00 €\n"
        << "invoice";
    QTest::newRow("a romanian recipe")
        << "Ciorbă de perișoare\n\nIngrediente:\n- 500 g carne tocată\n- 2 linguri de orez\n\nMod de "
           "preparare:\n1. Fierbeți legumele 20 de minute.\n"
        << "cookingrecipe";
    QTest::newRow("a korean payslip") << "2025년 10월 급여명세서\n\n회사명: 주식회사 대경정밀\n기본급   "
                                         "3,150,000원\n실수령액  3,515,240원\n"
                                      << "payslip";
    QTest::newRow("a spanish purchase order")
        << "HOTEL RURAL CASA LASIERRA\n\nPEDIDO DE COMPRA Nº 2025/067\n\nProveedor: Suministros Ebro, S.L.\n"
           "Forma de pago: transferencia a 30 días fecha factura\nSábanas  24 x 31,50 €  756,00 €\nIVA 21 %  "
           "158,76 €\n"
        << "order";
    QTest::newRow("a portuguese shop's invoice-receipt")
        << "PASTELARIA BELÉM LDA\n\nFATURA-RECIBO FR 2025/1187\n\n2 Pastel de nata   2,60\nTotal   2,60\nIVA "
           "incluído (13%)   0,30\nNumerário   5,00\nTroco   2,40\n"
        << "receipt";
    QTest::newRow("a readme that names its licence in passing")
        << "Seeker is a text screen based source browsing tool. Using it, you can search for where each "
           "function is defined.\n\nIt has been released as Open Source under the BSD license. Please look "
           "at COPYING for a detailed description of the license.\n\nFor instructions on how to build and "
           "install it, see the file INSTALL.\n"
        << "manual";
    QTest::newRow("a project's authors, each with their work")
        << "Authors of Quill (in order of their first contribution):\n\nAnna Berg        Main author\nJonas "
           "Weber      Original version of parse.c\nLea Schulz       Main author\nMarek Nowak      Error "
           "functions\nSofia Rossi      Rewritten output.c\nTomás Ruiz       Main author\nEmma Novak       "
           "Test suite\nLukas Horn       Benchmark program\n"
        << "manual";
    QTest::newRow("a german offer written as a letter")
        << "Malerbetrieb Krause\nHauptstraße 5, 34117 Kassel\n\nSehr geehrte Frau Lindner,\n\nvielen Dank "
           "für "
           "Ihre Anfrage. Für das Streichen Ihrer Wohnung berechnen wir 2.450,00 Euro zuzüglich MwSt. Dieses "
           "Angebot gilt vier Wochen.\n\nMit freundlichen Grüßen\nPeter Krause"
        << "offer";
    QTest::newRow("a letter about a tenancy agreement")
        << "3 March 2025\n\nDear Ms Patel,\n\nThank you for sending the new tenancy agreement. I have read "
           "the "
           "contract and I am happy with it, but could the landlord confirm that my cat may stay? Then I "
           "will sign and return the agreement.\n\nYours sincerely,\nTom Reed"
        << "letter";
    QTest::newRow("a table of invoices")
        << "Invoice,Date,Customer,Amount,VAT,Status\n2025-001,2025-01-14,Berg GmbH,1200.00,228.00,paid\n"
           "2025-002,2025-01-20,Weber AG,480.00,91.20,open\n2025-003,2025-02-02,Schulz KG,75.00,14.25,paid\n"
        << "unknown";
    QTest::newRow("minutes that approve a report")
        << "Minutes of the Annual General Meeting of the Harbour Rowing Club\n\n1. The annual report of the "
           "committee was presented and approved.\n2. The contract with the boat builder was renewed.\n"
        << "unknown";
    QTest::newRow("minutes named in the subtitle")
        << "Harbour Rowing Club\n\nMinutes of the Annual General Meeting, 12 March 2025\n\n1. The annual "
           "report of the committee was presented and approved.\n"
        << "unknown";
    QTest::newRow("a library's readme whose prose speaks of invoices")
        << "# tally\n\nA library that turns work hours into invoices.\n\n## Usage\n\n```\nt = "
           "Tally()\n```\n\n"
           "The amount due is rounded to the cent; the VAT rate is a percentage; the currency is printed on "
           "the invoice.\n"
        << "manual";
    QTest::newRow("news under a dateline, a ticket in its headline")
        << "Ticket prices for city buses rise again\n\nLeeds. Passengers will pay 20p more for a single "
           "journey from April. A day ticket will cost £5.20, the operator said.\n"
        << "unknown";
    QTest::newRow("an offer under its town and date")
        << "Malerbetrieb Krause\nKassel, 4. März 2025\n\nANGEBOT Nr. 12\n\nStreichen der Wohnung, 3 Zimmer   "
           "2.450,00 EUR\nzuzüglich 19 % MwSt.\n"
        << "offer";
    QTest::newRow("an afrikaans letter")
        << "Geagte mnr. Botha\n\nBaie dankie vir u brief van 3 Maart. Ons sal die vergadering op Vrydag om "
           "tienuur hou.\n\nVriendelike groete\nAnna Venter"
        << "letter";
    QTest::newRow("a ukrainian bus ticket")
        << "КВИТОК НА АВТОБУС\nЛьвів — Київ\nВідправлення: 14.05.2025, 08:30\nМісце: 17\nПасажир: Оксана "
           "Гнатюк\nВартість: 650 грн\n"
        << "ticket";
    QTest::newRow("a greek account statement")
        << "Θερμαϊκή Τράπεζα\n\nΚίνηση λογαριασμού 1/2025\nΔικαιούχος: Μαρία Παπαδοπούλου\n\nΑρχικό υπόλοιπο "
           "  "
           "1.210,55 €\n03/01 Μισθοδοσία   +1.400,00\nΤελικό υπόλοιπο   2.610,55 €\n"
        << "statement";
    QTest::newRow("a czech cv by its title")
        << "Životopis\n\nJana Nováková\nNarozena: 3. 5. 1990, Brno\n\n2015–2024  účetní, Moravská stavební "
           "a.s.\n2009–2014  Masarykova univerzita\n"
        << "cv";
    QTest::newRow("a short manual page whose licence section is most of it")
        << "YES(1)\t\t\t  Commandes de l'utilisateur\t\t\tYES(1)\n\nNOM\n       yes - afficher une "
           "chaîne\n\nCOPYRIGHT\n"
            + QString(
                "       This program is free software; you can redistribute it under the terms of the GNU "
                "General Public License. It is distributed WITHOUT ANY WARRANTY; without even the implied "
                "warranty of MERCHANTABILITY.\n")
                  .repeated(4)
        << "manual";
    QTest::newRow("a letterhead's tax number is no title")
        << "IMPRIMERIE LEMAIRE SPRL\nRue Haute 112\n1000 BRUXELLES\nTVA BE 0412.345.678\n\nBruxelles, le 9 "
           "mars "
           "2026\n\nMonsieur,\n\nNous vous confirmons que la réimpression du guide peut être livrée le 17 "
           "avril.\n\nNous vous prions d'agréer, Monsieur, l'expression de nos sentiments "
           "distingués.\n\nSophie "
           "Lemaire"
        << "letter";
    QTest::newRow("a bill's tax line under its title still counts")
        << "RECHNUNG Nr. 17\n\nFensterreinigung   120,00 EUR\nMwSt 19 %\nGesamtbetrag   142,80 EUR\n"
        << "invoice";
    QTest::newRow("a seller's notice that it shipped the order")
        << "Konu: Siparişiniz yola çıktı – Sipariş No. 2025-88417\n\nSayın Elif Demir,\n\nSiparişiniz bugün "
           "kargoya verilmiştir.\n\nSipariş özeti:\n1 x Kesme tahtası – 349,90 TL\n\nSaygılarımızla,\nAhşap "
           "Ev"
        << "confirmation";
    QTest::newRow("a seller's thanks for the order under its order heading")
        << "Thank you for your order!\n\nOrder number: 55812\n\nPurchase order\n2 x Garden chair   "
           "89.00\n"
        << "confirmation";
    QTest::newRow("notes titled so")
        << "Migration notes\n\nMilan checked the old installation media; the images still boot. Open points: "
           "the mirror is slow in the evenings.\n"
        << "note";
    QTest::newRow("a german file note")
        << "Gesprächsnotiz\n\nAnruf von Herrn Krause am 4. März: die Lieferung kommt erst in der nächsten "
           "Woche.\n"
        << "note";
    QTest::newRow("notes on a subject are no note")
        << "Preliminary Notes on Porting BFD\n\nThe porting of the library to a new host is done in three "
           "steps.\n"
        << "unknown";
    QTest::newRow("notes under a heading are no note")
        << "Installing tally\n\nRun the command install; see the documentation of the command line "
           "options.\n\nNotes\nThe option -v prints more.\n"
        << "manual";
    QTest::newRow("a note opened and signed as a letter is a letter")
        << "Notizen\n\nLiebe Anna,\n\nhier meine Notizen zum Treffen am Freitag: wir beginnen um "
           "acht.\n\nViele "
           "Grüße\nJonas"
        << "letter";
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
    QTest::newRow("a reminder that numbers itself in its subject")
        << "GRAFICHE BERICE S.R.L.\nVia dell'Artigianato 31 – 36040 Brendola (VI)\n\nBrendola, 5 novembre "
           "2025\n\nRaccomandata A/R\n\nOggetto: secondo sollecito di pagamento – fattura n. 418/2025\n\n"
           "Gentile sig. Zanella,\n\nrisulta ancora aperta la seguente fattura.\n\nDistinti "
           "saluti.\n\nMonica "
           "Tessari"
        << "paymentreminder";
    QTest::newRow("a hebrew reminder by its words for unpaid")
        << "הנדון: תזכורת שנייה לתשלום חוב\n\nשלום רב,\n\nעל פי רישומינו, טרם שולם החוב בגין צריכת מים.\n\n"
           "בברכה,\nרונית שמעוני"
        << "paymentreminder";
    QTest::newRow("offers by their names in more languages")
        << "Tárgy: Árajánlat – lapostető felújítása\n\nTisztelt Horváth Ildikó!\n\nAz ajánlat 60 napig "
           "érvényes.\n\nTisztelettel:\nSzalai Gábor"
        << "offer";
    QTest::newRow("an estonian offer")
        << "OÜ Peipsi Puit\n\nHINNAPAKKUMINE nr 2025/117\n\nKuupäev: 28.10.2025\n\nLugupeetud Mari-Liis "
           "Kask,\n\ntäname Teid päringu eest. Pakume järgmist.\n\nLugupidamisega\n\nRein Tamm"
        << "offer";
    QTest::newRow("a ukrainian card statement")
        << "ВИПИСКА ПО КАРТКОВОМУ РАХУНКУ\nза період 01.11.2026 – 30.11.2026\n\nКлієнт: Ткачук Оксана\n"
           "01.11.2026  Зарахування заробітної плати   +21 850,00\n"
        << "statement";
    QTest::newRow("a norwegian lease")
        << "HUSLEIEKONTRAKT FOR BOLIG\n(leieavtale etter husleieloven av 26. mars 1999 nr. 17)\n\n1. "
           "PARTENE\n\nUtleier:     Fjordgløtt Eiendom AS, org.nr. 918 446 205\n             Kong Oscars "
           "gate "
           "52, 5017 Bergen\nLeietaker:   Ingrid Sæther, født 04.07.1996\n"
        << "contract";
    QTest::newRow("a till's slip that the law calls an invoice")
        << "FARMÁCIA SÃO LÁZARO\n\nFATURA-RECIBO  FR 2025A/18744\nData: 07-11-2025\n\nXarope tosse   IVA "
           "6%   7,45\nTOTAL   EUR   35,92\nMultibanco   EUR   35,92\n"
        << "receipt";
    QTest::newRow("an order's confirmation under its heading")
        << "Merhaba Elif Hanım,\n\nSiparişiniz bize ulaştı, teşekkür ederiz!\n\nSİPARİŞ ONAYI\nSipariş No: "
           "884217\n\nSevgiyle,\nYeşilvadi Ev Tekstili"
        << "confirmation";
    QTest::newRow("a readme that points to its man page")
        << "\tThis is the new version of the file system programs.\n\n\tThe INSTALL file has "
           "instructions on building them. See the e2fsck man page for what to send with a bug.\n"
        << "manual";
    QTest::newRow("a hotel's booking confirmation by mail")
        << "Oggetto: Conferma di prenotazione n. 26-0318\n\nGentile signora Ferraris,\n\nsiamo lieti di "
           "confermarLe la prenotazione seguente: 1 camera doppia, 2 notti.\n\nCordiali saluti,\n\nChiara "
           "Benedetti"
        << "confirmation";
    QTest::newRow("a manual page without its header line, by its sections")
        << "\nBEZEICHNUNG\n     rwho — wer ist auf den lokalen Maschinen angemeldet\n\nÜBERSICHT\n     rwho "
           "[-a]\n\nBESCHREIBUNG\n     Rwho zeigt, wer angemeldet ist.\n"
        << "manual";
    QTest::newRow("a name and a description in a form are no manual page")
        << "Name\nAnna Berg\n\nDescription\nA red bicycle, stolen on Monday from the station.\n"
        << "unknown";
    QTest::newRow("a project's news by what is new in each release")
        << "What's new in at-spi2-core 2.46.0:\n\n* Fix the documentation of the interface.\n\nWhat's new in "
           "at-spi2-core 2.45.91:\n\n* Document the Accessible and Action interfaces and their "
           "options.\n\nWhat's new in at-spi2-core 2.45.90:\n\n* xml: Add some documentation.\n"
        << "unknown";
    QTest::newRow("a tenants' notice that ends their tenancy")
        << "16 February 2026\n\nDear Mr Pilling,\n\nNotice to end our tenancy - Flat 3, 27 Heaton Moor "
           "Road\n\nWe are writing to give you notice that we will end our tenancy on 31 March.\n\nYours "
           "sincerely,\n\nDaniel Okafor"
        << "termination";
    QTest::newRow("a letter's subject written without its label")
        << "Karlsruhe, 9. März 2026\n\nBewerbung als Mediengestalterin Digital und Print\nIhre "
           "Stellenanzeige "
           "vom 2. März 2026\n\nSehr geehrte Frau Welle,\n\nmit großem Interesse habe ich Ihre Anzeige "
           "gelesen.\n\nMit freundlichen Grüßen\n\nLena Hofstetter"
        << "application";
    QTest::newRow("an employer's answer to an application is a letter")
        << "Offenburg, 16. März 2026\n\nSehr geehrte Frau Hofstetter,\n\nvielen Dank für Ihre Bewerbung als "
           "Mediengestalterin Digital und Print. Wir laden Sie gern zu einem Gespräch ein.\n\nMit "
           "freundlichen "
           "Grüßen\n\nSabine Welle"
        << "letter";
    QTest::newRow("an italian course certificate")
        << "ATTESTATO DI FREQUENZA E PROFITTO\n\nSi attesta che\n\nla sig.ra ELENA BORTOLAMI\n\nha "
           "frequentato "
           "con profitto il corso \"Addetto antincendio\" (8 ore).\n"
        << "certificate";
    QTest::newRow("a till's slip headed by its name and a column of date and time")
        << "Landbäckerei Hofmeister\nMarktplatz 3\n\nKassenbon                    15.03.2025 08:47\nKasse 1  "
           "Bon "
           "3381\n\nBauernbrot 1000 g                 4,60 €\nSUMME                            17,50 €\n"
        << "receipt";
    QTest::newRow("an english till's slip paid by card")
        << "YORK CASTLE MUSEUM\nGift Shop\nVAT Reg. No. 823 4471 09\n\nSales Receipt                     "
           "22/03/2025 15:47\n\n1  Guidebook   £6.99\nTOTAL   £27.74\nVisa Contactless   £27.74\n   Auth "
           "code "
           "081733\n"
        << "receipt";
    QTest::newRow("short release notes that end in their licence")
        << "# Tidewater 3.2 release notes\n\nA tide-prediction library.\n\n## Data sources\n\nTidewater "
           "carries "
           "no warranty for navigation.\n\n## Licence\n\nTidewater is free software under the Apache License "
           "2.0. Copyright 2019-2025 The Tidewater Developers. Licensed WITHOUT ANY WARRANTY.\n"
        << "unknown";
    QTest::newRow("an order written as a request to print goods")
        << "Ниш, 4. март 2025.\n\nШтампарија Печат д.о.о.\n\nПоштовани,\n\nмолимо вас да нам до петка "
           "одштампате две стотине каталога у боји, формат А4.\n\nС поштовањем,\nЈована Илић"
        << "order";
    QTest::newRow("an order written as a request to deliver")
        << "Bäckerei Lenz\nHauptstraße 4\n\nSehr geehrte Damen und Herren,\n\nbitte liefern Sie uns am "
           "Montag "
           "zwölf Säcke Roggenmehl Type 1150.\n\nMit freundlichen Grüßen\n\nPeter Lenz"
        << "order";
    QTest::newRow("a request for documents places no order")
        << "Поштовани,\n\nмолимо вас да нам до петка доставите копију уговора и потврду о уплати.\n\nС "
           "поштовањем,\nЈована Илић"
        << "letter";
    QTest::newRow("a project's thanks written as sentences")
        << "Version 2.0\n===========\n\nThanks for testing to Anna Berg, Tomas Lind, Eva Holm, Lars Dahl, "
           "Nils Strand, Maja Ek, Olof Sund and Karin Wall.\n\nJohan Fors ported it to OS/2 and Ulla Rask "
           "drew the icons.\n\nPer Vik, Sara Lund, Mats Berglund and Rut Nyberg sent patches; Ivar Ask "
           "helped with the translations.\n"
        << "manual";
    QTest::newRow("a history that names people is no list of thanks")
        << "The first years\n\nThe project was founded by Anna Berg in Uppsala in 1994, after she had left "
           "her post at the university. She wrote the first version over one winter and showed it at a "
           "meeting of the local users' group, where Tomas Lind and Eva Holm offered to help. Thanks to "
           "them the program ran on three systems a year later. By then the group had grown: Lars Dahl "
           "wrote its documentation, Nils Strand kept its mailing list, and the students of the department "
           "used it in their courses.\n"
        << "unknown";
    QTest::newRow("a change log by its entries' dates and authors")
        << "2024-03-02  Anna Berg  <anna@example.org>\n\n\t* src/parse.c: Fix the command line options.\n\t* "
           "doc/tally.texi: Document the library's new function.\n\n2024-02-11  Tomas Lind  "
           "<tomas@example.org>\n\n\t* src/main.c: Add the option --quiet; see the manual.\n\n2024-01-30  "
           "Anna Berg  <anna@example.org>\n\n\t* configure.ac: Install the module's examples.\n"
        << "unknown";
    QTest::newRow("a change log by its title")
        << "Changelog\n=========\n\nUnreleased\n----------\n\n- Document the configuration of the library's "
           "module.\n- Fix the installation of the command line tool on Windows; see the documentation.\n"
        << "unknown";
    QTest::newRow("a debian change log whose versions carry no dot")
        << "tally (66-2) unstable; urgency=medium\n\n  * Install the documentation of the library.\n\n -- "
           "Anna "
           "Berg <anna@example.org>  Fri, 03 May 2019 19:08:24 +0300\n\ntally (66-1) unstable; "
           "urgency=medium\n\n  * New upstream release; see the manual for its command line options.\n\n -- "
           "Anna Berg <anna@example.org>  Tue, 27 Nov 2018 23:22:49 +0300\n\ntally (65-1) unstable; "
           "urgency=low\n\n  * Initial release.\n"
        << "unknown";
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
    QTest::newRow("a short AUTHORS file that thanks people for what they did")
        << "Anna Berg <anna@bergsoft.se>\nincludes code from libfoo by Tomas Lind.\n\nThanks to:\n   Eva "
           "Holm for "
           "reporting the overflow.\n   Lars Dahl for fixes on 64-bit systems.\n   Nils Strand for a patch "
           "to the "
           "configure script.\n   Maja Ek for bug fixes.\n   Olof Sund for the build on OS X.\n   Karin Wall "
           "for "
           "the icons.\n   Johan Fors for the translations.\n   Ulla Rask for testing.\n"
        << "manual";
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
    QTest::newRow("a hindi travel blog that bought tickets and got a receipt")
        << "होम | यात्रा | भोजन | संपर्क\n\nउदयपुर में तीन दिन\n\n12 मार्च 2026 को प्रिया द्वारा\n\nहमने जयपुर से उदयपुर "
           "के लिए ट्रेन का टिकट एक हफ्ते पहले बुक किया। टिकट 650 रुपये का था।\nपहले दिन हम सिटी पैलेस गए, टिकट 300 रुपये। "
           "होटल ने नकद भुगतान लिया और रसीद दी।\nदूसरे दिन हमने झील में नाव की सवारी की।\n\nटिप्पणियाँ (3)\n\n© 2026 "
           "यात्रा ब्लॉग\n"
        << "unknown";
    QTest::newRow("an indonesian travel blog that praises a recipe")
        << "Beranda | Wisata | Kuliner | Kontak\n\nTiga hari di Yogyakarta\n\nDiposting 12 Maret 2026 oleh "
           "Sari\n\nKami membeli tiket kereta dari Jakarta seminggu sebelumnya. Tiket seharga Rp "
           "350.000.\nHari pertama kami ke Candi Prambanan, tiket masuk Rp 50.000. Kami bayar tunai dan "
           "menyimpan struk.\nResep gudeg dari ibu penjual di Wijilan sangat enak, bahan-bahan nya "
           "sederhana.\n\nKomentar (3)\n\n© 2026 Blog Wisata\n"
        << "unknown";
}

void tst_DizezAnalysis::type()
{
    QFETCH(QString, text);
    QFETCH(QString, type);
    QCOMPARE(documentType(text), type);
}

// How each language's documents say what they are: titles in their compound and declined forms,
// the words of tills and payslips, what reminders and confirmations say; and the same words in
// texts of no type.
void tst_DizezAnalysis::typeWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("type");
    QTest::newRow("an italian second reminder as a letter")
        << "Grafiche Rossi S.r.l.\nBrendola, 5 novembre 2025\n\n"
           "Oggetto: secondo sollecito di pagamento – fattura n. 418/2025\n\nGentile sig. Zanella,\n\n"
           "risulta ancora aperta la fattura indicata. Vi invitiamo a saldare l'importo entro 15 giorni.\n\n"
           "Distinti saluti.\n\nMonica Tessari"
        << "paymentreminder";
    QTest::newRow("a hebrew reminder: not yet paid")
        << "מים הגליל בע\"מ\n\nהנדון: תזכורת שנייה לתשלום חוב\n\nשלום רב,\n\n"
           "על פי רישומינו, טרם שולם החוב בגין צריכת מים.\n\nבברכה,\n\nרונית שמעוני"
        << "paymentreminder";
    QTest::newRow("a norwegian reminder fee")
        << "Purring på faktura 20417\n\nFakturaen forfalt 1. oktober og er fortsatt ikke betalt. Purregebyr: "
           "kr 35.\n"
        << "paymentreminder";
    QTest::newRow("a hungarian price offer in a letter's subject")
        << "Tetőmester Kft.\nGyőr, 2026. november 9.\n\nTárgy: Árajánlat – lapostető felújítása\n\nTisztelt "
           "Horváth Ildikó!\n\nA bejárás alapján az alábbi ajánlatot tesszük: bruttó 10 629 900 Ft.\n\n"
           "Tisztelettel:\n\nSzalai Gábor"
        << "offer";
    QTest::newRow("an estonian price offer")
        << "OÜ Peipsi Puit\n\nHINNAPAKKUMINE nr 2025/117\n\nKellele: Mari-Liis Kask\n\nSaunalava   980,00\n"
           "KOKKU   7 382,71 EUR\n"
        << "offer";
    QTest::newRow("a portuguese state budget is no offer")
        << "Orçamento do Estado para 2026 aprovado na generalidade\n\nO Governo quer reforçar a oferta de "
           "habitação pública e a oferta de transportes nas áreas metropolitanas, disse o ministro.\n"
        << "unknown";
    QTest::newRow("a ukrainian card statement")
        << "АТ «Галицький кредитний банк»\n\nВИПИСКА ПО КАРТКОВОМУ РАХУНКУ\nза період 01.11.2026 – "
           "30.11.2026\n\n"
           "Залишок на 01.11.2026: 8 412,37\n03.11.2026 Супермаркет «Наш двір» -1 146,90\n"
        << "statement";
    QTest::newRow("a swedish payslip titled beside its letterhead")
        << "NORRLANDS TRÄHUS AB                                  LÖNESPECIFIKATION\nBox 184, 891 23 "
           "Örnsköldsvik"
           "                   Utbetalningsdag: 2025-10-24\n\nMånadslön   34 200,00\nBruttolön   36 946,14\n"
           "Preliminär skatt   -9 614,00\nNettolön   26 820,14\n"
        << "payslip";
    QTest::newRow("an indonesian payslip")
        << "PT Sinar Jaya Abadi\n\nSLIP GAJI\nPeriode: Oktober 2025\n\nGaji pokok   6.500.000\nGaji bersih   "
           "5.870.000\n"
        << "payslip";
    QTest::newRow("a norwegian lease")
        << "HUSLEIEKONTRAKT FOR BOLIG\n(leieavtale etter husleieloven)\n\n1. PARTENE\n\nUtleier:     "
           "Fjordgløtt "
           "Eiendom AS, org.nr. 918 446 205\nLeietaker:   Ingrid Sæther, født 04.07.1996, Sjøgata 9, Bodø\n\n"
           "2. LEIETID\n\nLeieforholdet løper fra 1. januar 2026.\n"
        << "contract";
    QTest::newRow("a portuguese till's invoice-receipt")
        << "FARMÁCIA SÃO LÁZARO\n\nFATURA-RECIBO FR 2025A/18744\n\nParacetamol 1000 mg   2,99\nTOTAL   EUR "
           "35,92\n"
           "IVA 6%   1,19\n\nObrigado pela sua visita!\n"
        << "receipt";
    QTest::newRow("a turkish order confirmation by mail")
        << "Merhaba Elif Hanım,\n\nSiparişiniz bize ulaştı, teşekkür ederiz!\n\nSİPARİŞ ONAYI\nSipariş No: "
           "884217\nToplam (KDV dahil): 3.118,00 TL\n\nSevgiyle,\nYeşilvadi Ev Tekstili\n"
        << "confirmation";
    QTest::newRow("an indonesian invoice") << "PT Maju Bersama\n\nFAKTUR No. 2025/0412\nTanggal: 3 November "
                                              "2025\n\nSemen 50 kg   20 sak   1.300.000\n"
                                              "PPN 11%   143.000\nTotal   1.443.000\n"
                                           << "invoice";
    QTest::newRow("a persian cv")
        << "رزومه\n\nنام: مریم احمدی\nتلفن: ۰۹۱۲۳۴۵۶۷۸۹\n\nسوابق کاری\n۱۳۹۸–۱۴۰۲ حسابدار، شرکت پارس\n"
        << "cv";
    QTest::newRow("an icelandic bus ticket")
        << "FARMIÐI\nAkureyri – Reykjavík\nBrottför: 14.05.2025 kl. 08:30\nSæti: 17\nVerð: 12.500 kr.\n"
        << "ticket";
    QTest::newRow("a vietnamese travel story names tickets and passengers")
        << "Ba ngày ở Hội An\n\nChúng tôi mua vé tàu từ Hà Nội vào Đà Nẵng, rồi đi xe buýt.\n"
           "Vé máy bay dịp cao điểm rất đắt, nên tàu đêm là lựa chọn tốt.\n"
           "Hành khách trên tàu rất thân thiện.\n"
        << "unknown";
    const QString preInvoice
        = "پیش‌فاکتور\n\nشماره: ۱۱۸\nکابل برق: ۹٬۶۰۰٬۰۰۰ ریال\n";
    QTest::newRow("a persian pre-invoice is a quotation") << preInvoice << "offer";
    QTest::newRow("an italian confirmation names the order it confirms")
        << "Grazie, abbiamo ricevuto il tuo ordine!\n\nOrdine n. 4471 del 3 novembre 2025\n"
           "1 x Moka 6 tazze   34,90 €\nTotale ordine: 34,90 €\n"
        << "confirmation";
    QTest::newRow("a turkish receipt voucher")
        << "MAKBUZ\nNo: 000418\n\nSayın Ahmet Kaya'dan 1.250,00 TL nakit olarak alınmıştır.\n"
        << "receipt";
    QTest::newRow("a german inspection report by its compound title")
        << "Prüfbericht Nr. 2025-117\n\nPrüfgegenstand: Feuerlöscher, 12 Stück\nPrüfdatum: "
           "14.03.2025\n\nErgebnis: "
           "Alle Geräte sind einsatzbereit.\n\nPrüfer: Stefan Brandt\n"
        << "report";
    QTest::newRow("a french monthly report")
        << "Rapport mensuel – avril 2025\n\nService technique de la résidence Les Tilleuls\n\nInterventions "
           ": 23 "
           "(dont 4 urgences)\nAscenseur : panne du 12 avril, réparée le 14 avril.\n"
        << "report";
    QTest::newRow("a swedish monthly report") << "Månadsrapport mars 2025\n\nKundtjänst\n\nÄrenden: "
                                                 "318\nSvarstid: 4 timmar i snitt\n\nSammanställd "
                                                 "av: Karin Holm\n"
                                              << "report";
    QTest::newRow("a turkish inspection report") << "DENETİM RAPORU\n\nTesis: Yıldız Apartmanı, "
                                                    "İzmir\nTarih: 5 Nisan 2025\n\nAsansör bakımı yapılmış, "
                                                    "yangın tüpleri dolu.\nDenetçi: Mehmet Kaya\n"
                                                 << "report";
    QTest::newRow("a french comparison is no report")
        << "Les prix de l'électricité\n\nPar rapport à l'an dernier, les prix ont baissé de 4 %. Le rapport "
           "entre l'offre et la demande reste tendu, selon les fournisseurs.\n"
        << "unknown";
    QTest::newRow("an indonesian reminder by its letter's subject")
        << "CV Maju Jaya\n\nSurabaya, 2 Maret 2026\n\nNomor   : 41/KEU/III/2026\nPerihal : Pengingat "
           "Pembayaran\n\n"
           "Kepada Yth.\nBapak Hendra\n\nDengan hormat,\n\nkami mohon Bapak segera melunasi faktur "
           "INV/26/0114.\n\nHormat kami,\n\nSiti Rahma"
        << "paymentreminder";
    QTest::newRow("a romanian reminder that has not received the payment")
        << "Cluj-Napoca, 3 martie 2026\n\nRef.: Notificare de plată\n\nStimate domnule Pop,\n\nVă aducem la "
           "cunoștință că nu am primit plata facturii nr. 118 din 12.12.2025.\n\nCu stimă,\n\nRadu Crișan"
        << "paymentreminder";
    QTest::newRow("a czech reminder by its letter's subject among its fields")
        << "Instalace Novák s.r.o.\nNaše značka: 118/26\nVěc: Upomínka\nDatum: 3. 3. 2026\n\nVážený pane "
           "Dvořáku,\n\nprosíme o úhradu faktury č. 2026-041 do 14 dnů.\n\nS pozdravem\n\nPetr Novák"
        << "paymentreminder";
    QTest::newRow("an israeli till's slip that the law calls an invoice and a receipt")
        << "ספרי הכרמל בע\"מ\nרחוב חורב 14, חיפה\n\nחשבונית מס / קבלה מס' 208341\n\nאטלס ישראל לילדים   "
           "79.90\nסה\"כ לתשלום   239.81\nמתוכו מע\"מ 18%   36.58\n\nתודה ולהתראות!\n"
        << "receipt";
    QTest::newRow("a korean booking confirmation whose field names its receipt")
        << "박지원 고객님, 안녕하세요.\n\n한라스테이를 예약해 주셔서 감사합니다. 아래와 같이 예약이 "
           "확정되었음을 "
           "알려 드립니다.\n\n예약번호: HS260309-0471\n체크인: 2026년 4월 17일\n합계 408,000원\n"
           "영수증 발행: (주)한라스테이 / 사업자등록번호 616-81-47205\n\n감사합니다.\n"
        << "confirmation";
    QTest::newRow("an arabic shop that confirms it received the order")
        << "السيد يوسف الإدريسي المحترم،\n\nشكراً لتسوقكم من متجرنا. يسعدنا أن نؤكد استلام طلبكم وقبوله، "
           "وفيما يلي "
           "تفاصيله:\n\nرقم الطلب: BN-2026-07741\nالمبلغ الإجمالي: 1.146,50 درهم\n\nمع أطيب التحيات،\nفريق "
           "خدمة "
           "الزبناء\n"
        << "confirmation";
    QTest::newRow("a turkish delivery note in its declined form")
        << "SEVK İRSALİYESİ\nNo: 004417\nTarih: 12.03.2026\n\nAlıcı: Demir Yapı Ltd. Şti.\n40 adet çimento "
           "torbası\n"
        << "deliverynote";
    QTest::newRow("an indonesian recipe")
        << "Resep Rendang Daging\n\nBahan-bahan:\n1 kg daging sapi\n400 ml santan\n\nCara membuat:\n1. Tumis "
           "bumbu halus hingga harum.\n"
        << "cookingrecipe";
    QTest::newRow("a persian user's manual")
        << "راهنمای کاربر\n\nکتری برقی مدل ۲۰۰\n\nپیش از نخستین استفاده، کتری را دو بار با آب بجوشانید.\n"
        << "manual";
    QTest::newRow("a serbian order form in cyrillic")
        << "НАРУЏБЕНИЦА бр. 41/2026\n\nДобављач: Млекара Златар\n\n20 кг сира\n15 л павлаке\n"
        << "order";
    QTest::newRow("a turkish coach ticket in its declined form")
        << "OTOBÜS BİLETİ\n\nİzmir – Ankara\nKalkış: 14.05.2026 08:30\nKoltuk: 17\nÜcret: 650 TL\n"
        << "ticket";
    QTest::newRow("a persian letter by its opening and closing")
        << "آقای رضا محمدی\n\nبا سلام و احترام،\n\nجلسه هیئت مدیره ساختمان روز پنجشنبه ساعت ۱۸ برگزار "
           "می‌شود.\n\n"
           "با احترام،\nمریم احمدی\n"
        << "letter";
    QTest::newRow("a japanese business mail by its addressee and closing")
        << "株式会社さくら電機\n田中様\n\nいつもお世話になっております。山本です。\n\n来週の打ち合わせの件、"
           "木曜日の"
           "午後でいかがでしょうか。\n\nよろしくお願いいたします。\n山本 花子\n"
        << "letter";
    QTest::newRow("a chinese letter to a named addressee")
        << "王先生：\n\n您好！感谢您上周来我们工厂参观。下个月的会议安排如下。\n\n顺祝商祺\n李华\n"
        << "letter";
    QTest::newRow("a japanese manual's heading that ends like an honorific")
        << "スチーム式加湿器\n\n取扱説明書\n\n■ 使いかた\n  1. タンクに水を入れます。\n\n■ 仕様\n  電源 "
           "AC100V\n"
        << "manual";
    QTest::newRow("a slovenian order confirmation names the order it confirms")
        << "Potrditev naročila št. 2026-118\n\nHvala za vaše naročilo.\n\n2 x Lončena posoda   38,00 EUR\n"
        << "confirmation";
    QTest::newRow("a bulgarian booking confirmation")
        << "Потвърждение на резервация\n\nБлагодарим ви за резервацията.\n\nНастаняване: "
           "12.03.2026\nНощувки: 2\n"
        << "confirmation";
    QTest::newRow("a serbian cv titled as a working biography")
        << "РАДНА БИОГРАФИЈА\n\nИме и презиме: Јована Илић\nДатум рођења: 4. 3. 1991.\n\n2019–2025  "
           "Књиговођа, "
           "Нови Сад\n"
        << "cv";
    QTest::newRow("a spanish report titled by the report's word alone")
        << "Informe de evaluación del edificio\n\nDirección: Calle Mayor 14, Zaragoza\nFecha: 3 de abril de "
           "2026\n\nEstado de la fachada: grietas en el tercer piso.\n"
        << "report";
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
    QTest::newRow("a romanian termination named in its subject")
        << "Cluj-Napoca, 14 aprilie 2025\n\n"
           "Subiect: Notificare de reziliere a contractului de prestări servicii nr. 2207\n\n"
           "Stimate domnule Vultur,\n\nvă comunicăm că reziliem contractul începând cu 15 mai 2025.\n"
           "\nCu stimă,\n\nRadu Pop\n"
        << "termination";
    QTest::newRow("a polish policy by its number, policyholder and sum insured")
        << "SOWA UBEZPIECZENIA S.A.\nul. Grunwaldzka 182, 60-166 Poznań\n\n"
           "POLISA NR DOM/2024/0718842\n\nUbezpieczający: Krzysztof Wawrzyniak\n"
           "Okres ubezpieczenia: od 15.11.2024 do 14.11.2025\nSuma ubezpieczenia: 820 000,00 zł\n"
        << "policy";
    QTest::newRow("a portuguese policy schedule by its policy number and policyholder")
        << "MONDEGO SEGUROS, S.A.\nAvenida Fernão de Magalhães, 611, 3000-177 Coimbra\n\n"
           "CONDIÇÕES PARTICULARES\n\nApólice n.º: MH-24-0087315          Versão: 2\n"
           "Tomador do seguro: Joana Ferreira\nCapital seguro: 168 000,00 €\n"
        << "policy";
    QTest::newRow("a croatian statement by its opening and closing balances")
        << "JADRANSKA ŠTEDNA BANKA d.d.\nObala kneza Branimira 8, 21000 Split\n\n"
           "IZVADAK PO TEKUĆEM RAČUNU br. 11/2024\nRazdoblje: 01.11.2024. – 30.11.2024.\n\n"
           "Početno stanje 01.11.2024.        1.284,36\n04.11.  Račun – Elektra d.o.o.      58,92\n"
           "Završno stanje 30.11.2024.        1.977,96\n"
        << "statement";
    QTest::newRow("a statement's title in capitals with a lower-case tail is a heading")
        << "JADRANSKA ŠTEDNA BANKA d.d.\nObala kneza Branimira 8, 21000 Split\n\n"
           "IZVADAK PO TEKUĆEM RAČUNU br. 11/2024\nRazdoblje: 01.11.2024. – 30.11.2024.\n\n"
           "04.11.  Plaća za 10/2024                 1.612,40\n"
           "07.11.  Račun – Elektra d.o.o.             58,92\n"
        << "statement";
    QTest::newRow("a slovenian payslip by its title and gross and net pay")
        << "HMELJARNA SAVINJA d.o.o.\nSavinjska cesta 41, 3310 Žalec\n\nOBRAČUNSKI LIST PLAČE\n"
           "za mesec: november 2024\n\nOsnovna plača          1.512,00\n"
           "BRUTO PLAČA            1.724,04\nNETO PLAČA             1.199,85\n"
        << "payslip";
    QTest::newRow("a finnish delivery note beats the invoice's words it holds")
        << "KESKI-SUOMEN PUUTAVARA OY\nTeollisuustie 14, 44100 Äänekoski\nY-tunnus 0876543-2\n\n"
           "LÄHETE / RAHTIKIRJA                   Nro 24-11873\n"
           "                                      Pvm 12.11.2024\nTilaaja: Rakennusliike Mäkinen Oy\n"
           "\n1  Sahatavara C24 48x148 5,4 m   96 kpl\n\n"
           "Rahti sisältyy hintaan, alv 25,5 % laskutetaan erikseen.\n"
        << "deliverynote";
    QTest::newRow("a norwegian job application whose subject stands alone without a salutation")
        << "Ingrid Aune\nKirkebakken 6\n6413 Molde\n\nMolde, 9. april 2025\n\n"
           "Søknad på stilling som innkjøpskoordinator (ref. 2025-14)\n\n"
           "Jeg viser til utlysningen og søker med dette stillingen som innkjøpskoordinator.\n\n"
           "Med vennlig hilsen\n\nIngrid Aune\n"
        << "application";
    QTest::newRow("a french certificate of work")
        << "MENUISERIES DU HAUT-DOUBS\n25500 Morteau\n\nMorteau, le 27 février 2026\n\n"
           "CERTIFICAT DE TRAVAIL\n\n"
           "Je soussigné, Bernard Cuenot, président, certifie que Monsieur Loïc Vuillemin a été employé dans "
           "notre entreprise du 2 septembre 2019 au 27 février 2026.\n"
           "\nLe présent certificat lui est remis pour servir et valoir ce que de droit.\n\n"
           "Bernard Cuenot\n"
        << "certificate";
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
    QTest::newRow("a hebrew note of a call for the file")
        << "סיכום שיחה טלפונית – לתיק\n\nתאריך: 24.03.2025\nמשתתפים: מיכל אברהמי; יוסי דהן\n\n"
           "1. יוסי אישר שהחשבונית 41877 הונפקה פעמיים.\n2. הם יוציאו חשבונית זיכוי עד סוף השבוע.\n"
        << "note";
    QTest::newRow("a slovak note of a telephone call")
        << "ZÁZNAM Z TELEFONICKÉHO ROZHOVORU\n\nDátum: 3. 3. 2026\nVolajúci: p. Peter Kmeť\n\n"
           "- Dodávka múky sa posúva na 9. 3.\n- Zľavu 2 % potvrdia e-mailom; potom upraviť faktúru.\n"
        << "note";
    QTest::newRow("a persian second payment reminder named in its subject")
        << "شرکت پخش آریا نوین\n\nشماره: ۱۴۰۴/م/۸۸۱\nتاریخ: ۲۲ اسفند ۱۴۰۴\n\n"
           "موضوع: یادآوری دوم پرداخت بدهی\n\nبا سلام و احترام،\n\n"
           "مبالغ صورت‌حساب‌ها به حساب این شرکت\n"
           "واریز نشده است.\n\n"
           "با تشکر\nمحمدحسین عباسی\n"
        << "paymentreminder";
    QTest::newRow("a danish private letter that mentions a notice to give is a letter")
        << "Kære Anne,\n\n"
           "Det var dejligt at se jer i weekenden. Vi har fundet en ny lejlighed i Aarhus, og jeg skal huske "
           "at skrive opsigelse af den gamle på mandag.\n"
           "\nKærlig hilsen\nMette\n"
        << "letter";
    QTest::newRow("a french tls manual that names its certificate is no certificate")
        << "Configuration de TLS\n\n"
           "Le serveur présente un certificat signé par une autorité reconnue. Je soussigné ne signifie rien "
           "ici; copiez le certificat dans /etc/ssl et relancez le service. Voir la documentation du module "
           "et les options de la commande.\n"
        << "manual";
    QTest::newRow("a lower-case delivery note's word in a sentence is no heading")
        << "Bäckerei Lenz\nHauptstraße 4\n\n"
           "Lieferschein und Rechnung folgen mit der Ware, die wir am Montag bringen.\n"
        << "unknown";
    QTest::newRow("a type named in the subject outweighs the invoice's words an order holds")
        << "Subject: Objednávka výtvarných potřeb\n\nDobrý den,\n\n"
           "posíláme objednávku pro Mateřskou školu Pod Hradem:\n- 10 balení temperových barev\n"
           "- 20 ks lepidla\n\nFakturační údaje:\n"
           "Mateřská škola Pod Hradem, Hradní 14, 674 01 Třebíč\nIČO: 70891231 (nejsme plátci DPH)\n\n"
           "Fakturu prosím se splatností 14 dnů.\n\nDěkuji a přeji hezký den\n\nJana Horáková\n"
        << "order";
    QTest::newRow("a title in capitals that qualifies its type with a word before it")
        << "TERMOSTAL Sp. z o.o.\nul. Przemysłowa 14, 43-300 Bielsko-Biała\n\n"
           "Bielsko-Biała, 30 listopada 2026 r.\n\nPRZEDSĄDOWE WEZWANIE DO ZAPŁATY\n\n"
           "Szanowny Panie,\n\n"
           "wzywamy do zapłaty kwoty 7 842,60 zł wynikającej z faktur VAT FV/2026/08/117 i FV/2026/09/054.\n"
           "\nZ poważaniem\n\nDorota Kubica\n"
        << "paymentreminder";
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
    QTest::newRow("a hindi offer names its kind at the end of its subject")
        << "सूर्यकिरण सोलर सॉल्यूशंस प्राइवेट लिमिटेड\nजयपुर – 302022\n\nदिनांक: 14 सितंबर 2026\n\n"
           "सेवा में,\nश्री रमेश चंद्र अग्रवाल\n\n"
           "विषय: सोसाइटी की छत पर 25 किलोवाट सोलर प्लांट हेतु कोटेशन\n\nआदरणीय अग्रवाल जी,\n\n"
           "हम निम्नलिखित प्रस्ताव प्रस्तुत करते हैं: सोलर पैनल 46 नग, कुल राशि 11,05,000 रुपये।\n\n"
           "भवदीय,\nविकास मीणा\n"
        << "offer";
    QTest::newRow("a portuguese resignation ends the contract of employment")
        << "Curitiba, 18 de novembro de 2026\n\nÀ\nParaná Logística e Armazéns Ltda.\n"
           "Departamento de Recursos Humanos\n\nRef.: Pedido de demissão\n\nPrezados senhores,\n\n"
           "comunico minha decisão de deixar o cargo de Analista de Transportes. Cumprirei o aviso prévio de "
           "30 dias.\n"
           "\nAtenciosamente,\n\nRafael Bittencourt\n"
        << "termination";
    QTest::newRow("an order's fields labelled by the parties' roles are no contract")
        << "Zamówienie nr 17\n\nZamawiający:\n  Kwiaciarnia Leśna\nWykonawca:\n"
           "  Drukarnia Warta sp. z o.o.\n\nKalendarz 2027   300 szt.   2 820,00 zł\n"
           "Razem brutto   3 468,60 zł\n"
        << "order";
    QTest::newRow("a job offer made to an applicant offers no goods")
        << "PT SINAR BAHARI LOGISTIK\nJl. Kalimas Baru No. 88, Surabaya 60165\n\n"
           "Surabaya, 19 Oktober 2026\n\nNomor   : 118/HRD-SBL/X/2026\n"
           "Perihal : Surat Penawaran Kerja\n\nKepada Yth.\nSdri. Dewi Anggraini\n\nDengan hormat,\n\n"
           "kami menawarkan kepada Saudari posisi Staf Keuangan mulai 2 November 2026 dengan gaji pokok Rp "
           "6.800.000,- per bulan.\n"
           "\nHormat kami,\n\nHendra Wijaya\n"
        << "letter";
    QTest::newRow("a parish's letter to its members is a newsletter")
        << "PFARRBRIEF ST. MARTIN · ADVENT 2026\nKatholische Pfarrgemeinde St. Martin Landshut\n\n"
           "Liebe Gemeindemitglieder, liebe Gäste,\n\n"
           "die Tage werden kürzer, und wieder beginnt ein neues Kirchenjahr. Ein herzliches Vergelt's Gott "
           "allen, die gespendet haben.\n"
           "\nGOTTESDIENSTE IM ADVENT\n  So, 29.11.   10:00  Familiengottesdienst\n\nIhr Pfarrer\n"
           "Michael Huber\n"
        << "unknown";
    QTest::newRow("a turkish termination names its kind at the end of its subject")
        << "Ayşe Demir\nAtatürk Cad. No: 12/4\n35220 Konak / İzmir\n\nİzmir, 3 Mart 2026\n\n"
           "Konu: Kira sözleşmesinin feshi\n\nSayın Mehmet Yılmaz,\n\n"
           "1 Nisan 2026 tarihi itibarıyla dairenizden taşınacağımı bildiririm. Depozitonun iadesini rica "
           "ederim.\n"
           "\nSaygılarımla,\n\nAyşe Demir\n"
        << "termination";
    QTest::newRow("a greek private mail that opens with the name before its greeting")
        << "From: Antonia <antonia@example.gr>\nTo: Giorgos <giorgos@example.gr>\n"
           "Date: Sat, 12 Dec 2026 21:14:02 +0200\nSubject: Χριστούγεννα\n\nΓιώργο μου, καλησπέρα!\n\n"
           "Σου γράφω για να κανονίσουμε τα Χριστούγεννα. Η μαμά επιμένει να πάμε όλοι στο χωριό.\n\n"
           "Φιλιά σε Κατερίνα και παιδιά,\nΑντωνία\n"
        << "letter";
    QTest::newRow("a notice that the numbered order was sent confirms it, whatever bill's words it holds")
        << "Subject: Ihre Bestellung 30418877 ist unterwegs\n\nHallo Frau Oberländer,\n\n"
           "gute Nachrichten: Ihre Bestellung 30418877 ist unterwegs.\n\nBestellnummer: 30418877\n"
           "Versandart: Spedition\n\n  1 x Hochbeet Lärche, 200 x 80 cm        249,00 €\n"
           "  Summe inkl. 19 % MwSt.                  288,00 €\n\n"
           "Die Rechnung erhalten Sie gesondert per E-Mail.\n\nIhr Team von Gartenhaus Lenz\n"
        << "confirmation";
    QTest::newRow("a hungarian attestation of employment")
        << "Kovács és Társa Kft.\n1051 Budapest, Nádor utca 12.\n\nIGAZOLÁS\n\n"
           "Alulírott Kovács Péter ügyvezető igazolom, hogy Szabó Anna (született: Győr, 1990. 05. 12.) "
           "2019. március 1. óta társaságunknál könyvelőként dolgozik határozatlan idejű munkaszerződéssel.\n"
           "\nAz igazolást kérésére adtuk ki.\n\nBudapest, 2026. február 3.\n\nKovács Péter\n"
           "ügyvezető\n"
        << "certificate";
    QTest::newRow("a greek attestation of a course")
        << "ΚΕΝΤΡΟ ΕΠΑΓΓΕΛΜΑΤΙΚΗΣ ΚΑΤΑΡΤΙΣΗΣ ΑΙΓΑΙΟΥ\nΘεσσαλονίκη\n\nΒΕΒΑΙΩΣΗ ΠΑΡΑΚΟΛΟΥΘΗΣΗΣ\n\n"
           "Βεβαιώνεται ότι η κα Μαρία Παπαδοπούλου παρακολούθησε με επιτυχία το πρόγραμμα «Ασφάλεια "
           "τροφίμων» διάρκειας 40 ωρών.\n"
           "\nΗ βεβαίωση χορηγείται για κάθε νόμιμη χρήση.\n\nΟ Διευθυντής\n"
        << "certificate";
    QTest::newRow("a romanian attestation issued for its holder's use")
        << "S.C. TRANSILVANIA CONSTRUCT S.R.L.\nCluj-Napoca\n\nADEVERINȚĂ\n\n"
           "Prin prezenta se adeverește că domnul Ion Pop este angajatul societății noastre din 1 martie "
           "2019, în funcția de inginer.\n"
           "\nEliberăm prezenta adeverință spre a-i servi la bancă.\n\nAdministrator,\nMaria Rusu\n"
        << "certificate";
    QTest::newRow("an arabic certificate of experience issued at its holder's request")
        << "شهادة خبرة\n\n"
           "تشهد شركة النور للتجارة بأن السيد أحمد علي قد عمل لدينا بوظيفة محاسب من 1 مارس 2019 حتى 28 "
           "فبراير 2026.\n"
           "\nوقد أعطيت له هذه الشهادة بناء على طلبه.\n\nالمدير العام\n"
        << "certificate";
    QTest::newRow("a chinese certificate of employment")
        << "在职证明\n\n兹证明张伟同志，身份证号码110101199001011234，自2019年3月1日起在我公司担任销售经理一"
           "职，至今仍在职。\n\n特此证明。\n\n"
           "北京华远贸易有限公司\n2026年3月3日\n"
        << "certificate";
    QTest::newRow("a japanese notice that ends a lease")
        << "解約通知書\n\n株式会社サクラ不動産 "
           "御中\n\n2026年3月3日\n\n下記物件の賃貸借契約を2026年5月31日をもって解約いたしますので、通知いたし"
           "ます。\n\n"
           "物件：東京都世田谷区桜新町2-4-1 サクラハイツ201号室\n\n山田太郎\n"
        << "termination";
    QTest::newRow("a russian attestation issued for whoever asks for it")
        << "ООО «Волжский хлебозавод»\nг. Самара, ул. Мичурина, 21\n\nСПРАВКА\n\n"
           "Дана Ивановой Марии Петровне в том, что она работает в ООО «Волжский хлебозавод» в должности "
           "бухгалтера с 1 марта 2019 года по настоящее время.\n"
           "\nСправка выдана для предъявления по месту требования.\n\n"
           "Директор                    С. А. Орлов\n"
        << "certificate";
    QTest::newRow("a turkish attestation of work issued for the authority concerned")
        << "ANADOLU MOBİLYA SAN. VE TİC. A.Ş.\nKayseri\n\nÇALIŞMA BELGESİ\n\n"
           "Firmamızda 01.03.2019 tarihinden itibaren muhasebe uzmanı olarak çalışan Ayşe Demir halen "
           "görevine devam etmektedir.\n"
           "\nİşbu belge ilgili makama sunulmak üzere kendisinin talebi üzerine verilmiştir.\n\n"
           "İnsan Kaynakları Müdürü\n"
        << "certificate";
}

void tst_DizezAnalysis::typeWords()
{
    QFETCH(QString, text);
    QFETCH(QString, type);
    QCOMPARE(documentType(text), type);
}

void tst_DizezAnalysis::tags()
{
    const QList<KnownCompany> known { { "00000000-0000-4000-8000-000000000001", "Nordlicht Versicherung AG",
        { "Nordlicht Versicherung AG", "Nordlicht Versicherung AG 1" } } };
    const QString text
        = "Ihre Police bei der NORDLICHT Versicherung AG\nAcme Widgets Ltd. und Beispiel GmbH & Co. KG\n"
          "Brief aus Wien an die Müller Bau GmbH, nicht aus Berliner Strasse, Beispiel GmbH & Co. KG";
    const QList<FoundTag> tags = findTags(text, known);
    const QList<FoundTag> expected {
        { "Nordlicht Versicherung AG", "company", "00000000-0000-4000-8000-000000000001" },
        { "Acme Widgets Ltd.", "company", "" },
        { "Beispiel GmbH & Co. KG", "company", "" },
        { "Müller Bau GmbH", "company", "" },
        { "Wien", "location", "" },
    };
    QCOMPARE(tags, expected);
}

// Companies and places found by rule, without a provisioned directory: what a real tree of
// manuals, registries and letters showed to go wrong.
void tst_DizezAnalysis::tagRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("companies");
    QTest::addColumn<QStringList>("places");
    QString registry = "Registry,Assignment,Organization Name\n";
    for (int i = 0; i < 24; ++i)
        registry += QString("MA-L,00-00-%1,Vendor%1 Devices Ltd\n").arg(i);
    QTest::newRow("a register of companies names none") << registry << QStringList() << QStringList();
    QString minutes = "Offers for the roof were received from:\n";
    QStringList bidders;
    for (int i = 0; i < 12; ++i)
        bidders << QString("Roofer%1 Builders Ltd").arg(QChar('A' + i));
    minutes += bidders.join(QStringLiteral(",\n")) + "\n";
    QTest::newRow("a dozen firms the minutes are about are no register")
        << minutes << bidders << QStringList();
    QTest::newRow("a few companies in a table are kept")
        << "Supplier,City\nAlpen Bau GmbH,Graz\nNordwind Handel AG,Bremen\n"
        << QStringList { "Alpen Bau GmbH", "Nordwind Handel AG" } << QStringList { "Graz", "Bremen" };
    QTest::newRow("upper-case running text") << "O PROGRAMA SE ENCONTRA NO ESTADO. CASO O PROGRAMA "
                                                "SE\nMOSTRE DEFEITUOSO. SEE THE LICENSE OR AG\nTEXT"
                                             << QStringList() << QStringList();
    QTest::newRow("a name in capitals")
        << "Bitte zahlen Sie an die MÜLLER BAU GMBH oder an ACME WIDGETS LTD, danke."
        << QStringList { "MÜLLER BAU GMBH", "ACME WIDGETS LTD" } << QStringList();
    QTest::newRow("fragments and the sentence before")
        << "Binding. Oldhams Press Ltd. printed it; Weber & Söhne GmbH & Co KG bound it. Der Kunde Muster AG "
           "zahlt."
        << QStringList { "Oldhams Press Ltd.", "Weber & Söhne GmbH & Co KG", "Muster AG" } << QStringList();
    QTest::newRow("a bare fragment") << "Schmidt GmbH & Co KG and later & Co KG"
                                     << QStringList { "Schmidt GmbH & Co KG" } << QStringList();
    QTest::newRow("whole word and same case at once")
        << "Boot from the CD-ROM, choose Romanian, see ROME.TXT or the rom image." << QStringList()
        << QStringList();
    QTest::newRow("whole word, same case")
        << "We met in Rom and then in Vienna." << QStringList() << QStringList { "Wien", "Rom" };
    QTest::newRow("person names are no places")
        << "Milan Novak wrote it. Milan will check it. Thanks, Paris Hilton. Jack London wrote books."
        << QStringList() << QStringList();
    QTest::newRow("the same names as places") << "The fair moved to Milan, then to a hotel in Paris."
                                              << QStringList() << QStringList { "Paris", "Mailand" };
    QTest::newRow("paths, time zones, identifiers and files")
        << "Set the zone Europe/London or /srv/Berlin/data, TZ_Paris, see Wien.txt, ask @Madrid."
        << QStringList() << QStringList();
    QTest::newRow("an address") << "Northwind Cleaning Ltd, 4 Harbour Road, London"
                                << QStringList { "Northwind Cleaning Ltd" } << QStringList { "London" };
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
    QTest::newRow("foundations are no firms, whatever their legal form")
        << "Copyright 2007 Free Software Foundation, Inc.; Muster Stiftung GmbH; Fondation Dupont SAS; "
           "Ian Stewartson (Data Logic Limited)."
        << QStringList { "Data Logic Limited" } << QStringList();
    QTest::newRow("a German noun before a name")
        << "Die Hauptversammlung DAKOM AG tagte. Nach zehn Jahre DAKOM AG gab es Kuchen."
        << QStringList { "DAKOM AG" } << QStringList();
    QTest::newRow("clubs, non-profit companies, schools and public bodies are no firms")
        << "Die Mitgliederversammlung DANTE e.V. tagte. Die Lebenshilfe Ostwestfalen gGmbH und die "
           "Musikschule Klangwerk GmbH spielen, Stadt Bielefeld GmbH zahlt, Autohaus Krüger GmbH auch."
        << QStringList { "Autohaus Krüger GmbH" } << QStringList();
    QTest::newRow("a company the text calls non-profit")
        << "A gift through Sunrise Classrooms, Inc., the non-profit organisation. Debian motivó la "
           "formación de Software In The Public Interest, Inc., una organización sin ánimo de lucro. "
           "Die gemeinnützige Tafel Nord GmbH hilft. Scaffolding by Pennine Access Ltd, a charity's "
           "supplier."
        << QStringList { "Pennine Access Ltd" } << QStringList();
    QTest::newRow("no fragments of names")
        << "Norddeutsche Leiterplatten\nNLP GmbH lädt ein.\nBuilt by i-Connect Corp. in the "
           "United States Inc and nowhere else."
        << QStringList { "Norddeutsche Leiterplatten NLP GmbH", "i-Connect Corp." }
        << QStringList { "Vereinigte Staaten" };
    QTest::newRow("people and clubs named like places")
        << "A lecture by I. Berlin. Milan beat Inter. Lisa Bonn wrote back. AC Milan lost. An Herrn Berlin, "
           "Sra. Madrid y Mme Lyon."
        << QStringList() << QStringList();
    QTest::newRow("a name broken over two lines before a joining word")
        << "Debian contrató los servicios de Software\nIn The Cloud, Inc., una empresa."
        << QStringList { "Software In The Cloud, Inc." } << QStringList();
    QTest::newRow("a body of the public interest is no firm")
        << "Debian motivó la formación de Software\nIn The Public Interest, Inc., una organización."
        << QStringList() << QStringList();
    QTest::newRow("a name in a link or in bold")
        << "Used by [Inscopix Inc.](https://www.inscopix.com/) and by **Acme Widgets GmbH**."
        << QStringList { "Inscopix Inc.", "Acme Widgets GmbH" } << QStringList();
    QTest::newRow("corporation written out")
        << "SteamOS is developed by Valve Corporation in Bellevue." << QStringList { "Valve Corporation" }
        << QStringList { "Bellevue" };
    QTest::newRow("a sentence's dot after a legal form")
        << "Falcot Corp no és prou gran. Els servidors són de Falcot Corp. Després ve la resta."
        << QStringList { "Falcot Corp" } << QStringList();
    QTest::newRow("towns by their postcodes and a letter's date line")
        << "Imprimerie Dubois SARL\n44000 Nantes\nSIRET 512\nTsimiski 45, 546 23 Thessaloníki\n"
           "Zadar, 2. lipnja 2025.\n"
        << QStringList { "Imprimerie Dubois SARL" } << QStringList { "Nantes", "Thessaloniki", "Zadar" };
    QTest::newRow("towns named like words or people count only as places")
        << "Split the file in two. Reading is fun. Nantes wrote back.\nNantes and Zadar are towns."
        << QStringList() << QStringList();
    QTest::newRow("countries and other spellings")
        << "Wir fahren nach Frankreich und dann in die Schweiz. Ele mora em Nova York, perto do Canadá. "
           "Столица России — Москва."
        << QStringList() << QStringList { "Frankreich", "Schweiz", "New York", "Kanada", "Moskau" };
    QTest::newRow("streets named after towns")
        << "Wir wohnen Via Milano 12, dann Berliner Straße 3, 4 London Road und rue de Béthune; "
           "bald ziehen wir nach Lille."
        << QStringList() << QStringList { "Lille" };
    QTest::newRow("towns in the names of institutions, clubs and companies")
        << "Sie studierte an der Universität Wien, am Politecnico di Torino und an der University of London. "
           "Real Madrid wohnte im Hotel Berlin. Geliefert von Berlin Chemie AG."
        << QStringList { "Berlin Chemie AG" } << QStringList();
    QTest::newRow("a soft hyphen inside a name") << QString("Wir fahren nach Ber%1lin.").arg(QChar(0x00AD))
                                                 << QStringList() << QStringList { "Berlin" };
    QTest::newRow("a town of the long list by its postcode")
        << "Mme Sophie Martin, 22, avenue de la République, 62000 Arras" << QStringList()
        << QStringList { "Arras" };
    QTest::newRow("months, words and surnames named like towns")
        << "We met in March. Most of it was done in Most, as most people said. Written by João de Sousa."
        << QStringList() << QStringList();
    QTest::newRow("kilograms on a till's line")
        << "MANZANAS KG 1,2 x 2,10 2,52\nTOTAL 2,52" << QStringList() << QStringList();
    QTest::newRow("a labelled maker")
        << "Hersteller: Weber Werkzeuge\nModell 12\nManufactured by Tide Instruments, 2024\n"
           "Hergestellt von Nordwind in Deutschland\nManufacturer: Bank of Scotland"
        << QStringList { "Weber Werkzeuge", "Tide Instruments", "Nordwind", "Bank of Scotland" }
        << QStringList { "Deutschland" };
    QTest::newRow("names by their trade")
        << "He led Project Indiana at Sun Microsystems. The chip of Realtek Semiconductor Co., Ltd. works; "
           "the free software community made it."
        << QStringList { "Realtek Semiconductor Co., Ltd.", "Sun Microsystems" } << QStringList();
    QTest::newRow("a heading that ends in a trade")
        << "Assistive Technologies\nSome assistive technologies read the screen aloud." << QStringList()
        << QStringList();
    QTest::newRow("changes made by a person")
        << "Changes made by John Smith in 2019." << QStringList() << QStringList();
    QTest::newRow("a letter's place that opens the text")
        << "Aarhus, den 3. juni 2024\n\nKære Peter,\ntak for sidst." << QStringList()
        << QStringList { "Aarhus" };
    QTest::newRow("surnames named like places")
        << "Daniel Berlin modified it. Thanks to Oliver Salzburg.\nBarry Warsaw <barry@example.org>\n"
           "A curve of Montgomery type, a Montgomery ladder and a lot of Ada tasks."
        << QStringList() << QStringList();
    QTest::newRow("a given name that ends a line before its surname")
        << "Written by Jim Meyering, Florence\nRobbins and others.\nVia Roma 4, 50100 Florence\nToscana\n"
           "Offices: Harbour Road 4, Sofia\nBulgaria"
        << QStringList() << QStringList { "Florenz", "Sofia", "Bulgarien" };
    QTest::newRow("a signature under a comma, an address's line above a town")
        << "Med vänliga hälsningar,\nSofia\n\nHarbour Road 4,\nLondon" << QStringList()
        << QStringList { "London" };
    QTest::newRow("a place and a mail address in brackets")
        << "Started by Jukka Virtanen, Finland (jtv@example.org)." << QStringList()
        << QStringList { "Finnland" };
    QTest::newRow("names broken over lines, after and, after a person")
        << "Copyright 1999 Free Software\nFoundation, Inc., Boston\nby Mitsubishi and Nippon Telegraph\n"
           "and Telephone Corporation.\nX Consortium Alan Coopersmith Oracle Corp. wrote it. Acme Widgets "
           "Ltd "
           "and Beispiel GmbH, Smith & Anderson Consulting Ltd."
        << QStringList { "Nippon Telegraph and Telephone Corporation", "Oracle Corp.", "Acme Widgets Ltd",
               "Beispiel GmbH", "Smith & Anderson Consulting Ltd." }
        << QStringList { "Boston" };
    QTest::newRow("a signature above a company") << "Mit freundlichen Grüßen\nMax Weber\nMuster Handel GmbH\n"
                                                 << QStringList { "Muster Handel GmbH" } << QStringList();
    QTest::newRow("a person's post, a heading or a column above a company")
        << "Kind regards,\n\nSarah Okafor\nOperations Manager\nBrightline Logistics Ltd\n\nAnna Berg\n"
           "Nordlicht AB\n\nRECHNUNG\nMuster GmbH\n\nSupplier\nAcme Ltd\n\nJohn Smith\nKey Accounts\n"
           "Tide Instruments Ltd\n"
        << QStringList { "Brightline Logistics Ltd", "Nordlicht AB", "Muster GmbH", "Acme Ltd",
               "Tide Instruments Ltd" }
        << QStringList();
    QTest::newRow("a name broken after an ampersand")
        << "Die Trikots liefert die Textildruck Sommer &\nPartner GmbH aus der Nachbarstadt."
        << QStringList { "Textildruck Sommer & Partner GmbH" } << QStringList();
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
    QTest::newRow("a legal form before its name, or joined to it")
        << "Поставщик ООО «Северный ветер» и АО «Техносфера». Директору ГБОУ «Школа № 157».\n"
           "株式会社さくら電機\n製品の梱包は、日本梱包運輸株式会社に依頼します。弊社の山田製作所株式会社は株"
           "式会社大阪商事に"
           "注文しました。\n"
        << QStringList { "ООО «Северный ветер»", "АО «Техносфера»", "株式会社さくら電機",
               "日本梱包運輸株式会社", "山田製作所株式会社", "株式会社大阪商事" }
        << QStringList();
    QTest::newRow("one firm in several spellings")
        << "Made by Quillstone Software Ltd in 2024. Write to Quillstone Software Ltd., 8 Mill Lane. A "
           "trademark of Quillstone Software Limited. Jensen & Holm Grafisk A/S trykker, Jensen og Holm "
           "Grafisk A/S svarer."
        << QStringList { "Quillstone Software Ltd", "Jensen & Holm Grafisk A/S" } << QStringList();
    QTest::newRow("a company a later sentence calls non-profit")
        << "Schools in the Open Classroom Alliance, Inc. programme get it free; the Alliance is a non-profit "
           "organisation. Quillstone Software Ltd makes the software; the Free Software movement is "
           "non-profit."
        << QStringList { "Quillstone Software Ltd" } << QStringList();
    QTest::newRow("a Norwegian company, a network's number")
        << "Revisjonen er utført av Vestland Revisjon AS. Ruten går via Nordnett AS 64500."
        << QStringList { "Vestland Revisjon AS" } << QStringList();
    QTest::newRow("portuguese forms, a German form in brackets")
        << "A Construtora Iguaçu Ltda. executa a obra; leva a Transportadora Rota Sul S/A. Umsetzung: "
           "Pixelwerft Kommunikation UG (haftungsbeschränkt)."
        << QStringList { "Construtora Iguaçu Ltda.", "Transportadora Rota Sul S/A",
               "Pixelwerft Kommunikation UG (haftungsbeschränkt)" }
        << QStringList();
    QTest::newRow("a name with lower-case words that fills its line")
        << "Ing. Pavel Dvořák\nHorská chata Sněžka s.r.o.\nHorská 45\n\nDopravu zajistí autobusová\n"
           "společnost Dvořák Tour s.r.o.\nz nádraží. Wir danken der\nFirma Muster Bau GmbH\nfür alles.\n\n"
           "Angebot für Nordwind Handel AG\n12. März"
        << QStringList { "Horská chata Sněžka s.r.o.", "Dvořák Tour s.r.o.", "Muster Bau GmbH",
               "Nordwind Handel AG" }
        << QStringList();
    QTest::newRow("a legal form's word in a title, an edition or before a postcode")
        << "The Lifetime Limited Warranty applies. Install Java SE 8 first. Ship to North Adelaide SA 5006. "
           "Built by Valve Corporation in Bellevue."
        << QStringList { "Valve Corporation" } << QStringList { "Bellevue" };
    QTest::newRow("a place before 'and' and a company")
        << "Trasa: Kraków i Nowak Transport Sp. z o.o. z Tarnowa."
        << QStringList { "Nowak Transport Sp. z o.o." } << QStringList { "Krakau" };
    QTest::newRow("a party's role before its name")
        << "Unser Hauptsponsor Autohaus Krüger GmbH zahlt. Supplier Acme Widgets Ltd ships, Lieferant "
           "Weber Werkzeuge AG auch. Partner Reisen GmbH bucht, Steuerpartner GmbH rechnet."
        << QStringList { "Autohaus Krüger GmbH", "Acme Widgets Ltd", "Weber Werkzeuge AG",
               "Partner Reisen GmbH", "Steuerpartner GmbH" }
        << QStringList();
    QTest::newRow("a party's role in other languages")
        << "Wykonawca Nowak Transport Sp. z o.o. wykona usługę. Zhotovitel Dvořák Tour s.r.o. a objednatel. "
           "The Lessor Harbour Estates Ltd and the Contratante Construcciones Ibéricas S.A."
        << QStringList { "Nowak Transport Sp. z o.o.", "Dvořák Tour s.r.o.", "Harbour Estates Ltd",
               "Construcciones Ibéricas S.A." }
        << QStringList();
    QTest::newRow("no preposition joins a name to a company")
        << "Invoice for Acme Widgets Ltd. Factura de Construcciones Ibéricas S.A."
        << QStringList { "Acme Widgets Ltd.", "Construcciones Ibéricas S.A." } << QStringList();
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
    QTest::newRow("names before their forms, and words that start none")
        << "Copyright Google Inc. and g10 Code GmbH; Theodore Ts'o and PowerQuest, Inc.; Software in the "
           "Public Interest, Inc. and Internet Systems Consortium, Inc.; Ankara Makina Ltd. Şti. and "
           "Јадран Превоз д.о.о."
        << QStringList { "Google Inc.", "g10 Code GmbH", "PowerQuest, Inc.", "Ankara Makina Ltd. Şti.",
               "Јадран Превоз д.о.о." }
        << QStringList();
    QTest::newRow("forms of Chinese and Korean")
        << "名称：上海华明印刷有限公司\n备注：纸张由苏州东方纸业股份有限公司供应。\n주식회사 한빛정밀\n"
           "수신: (주)대성기계 구매팀, 동양특수강 주식회사에서 입고, 새벽물류(주)를 통해\n"
        << QStringList { "上海华明印刷有限公司", "주식회사 한빛정밀", "(주)대성기계", "동양특수강 주식회사",
               "새벽물류(주)", "苏州东方纸业股份有限公司" }
        << QStringList();
    QTest::newRow("forms of Arabic, Hebrew, Thai and in quotes after the name")
        << "شركة الواحة للتجهيزات المكتبية ذ.م.م\nمن صنع شركة الخليج للصناعات ش.م.ع، والضمان سنتان\n"
           "אלון שיווק בע\"מ\nบริษัท สยามพาณิชย์ จำกัด\nДо: „Родопа Мед“ ООД, банка АТ «Приватбанк»\n"
           "Pirkėjas UAB „Medis“"
        << QStringList { "„Родопа Мед“ ООД", "АТ «Приватбанк»", "UAB „Medis“",
               "شركة الواحة للتجهيزات المكتبية ذ.م.م", "شركة الخليج للصناعات ش.م.ع", "אלון שיווק בע\"מ",
               "บริษัท สยามพาณิชย์ จำกัด" }
        << QStringList();
    QTest::newRow("a table's column of vendors")
        << "Item;Vendor name;Amount\nLaptops;Northgate Computers;7140\nChairs;\"Ergoline Furniture, "
           "Hamburg\";2890\n"
           "Course;German Red Cross;350\nToner;Amy Doyle;41\nBackup;IBM;1800\nToner;Copyhaus GmbH;412\n"
        << QStringList { "Copyhaus GmbH", "Northgate Computers", "Ergoline Furniture" }
        << QStringList { "Hamburg" };
    QTest::newRow("a column of organisations without any legal form")
        << "Member,Organisation,Fee\nAnna Berg,Harbour Rowing Club,40\nJonas Weber,Riverside Choir,40\n"
        << QStringList() << QStringList();
    QString manyVendors = "Vendor,Amount\n";
    for (int i = 0; i < 10; ++i)
        manyVendors += QString("Vendor%1 Devices,%1\n").arg(QChar('A' + i));
    QTest::newRow("a long column of vendors is a register") << manyVendors << QStringList() << QStringList();
    QTest::newRow("sponsors and donors, not people")
        << "Development was funded by Halvorsen Visual Effects AS, Oslo, and by Brightwater\nStudios. "
           "Servers were donated by Anna Berg. Reported by Kilnworth Hosting. Het feest werd gesponsord door "
           "Bakkerij Hendriks en het Wijkfonds Oost."
        << QStringList { "Halvorsen Visual Effects AS", "Kilnworth Hosting", "Brightwater Studios",
               "Bakkerij Hendriks" }
        << QStringList { "Oslo" };
    QTest::newRow("banks, not public ones nor headings")
        << "Betaling til Sparbank Østjylland, reg.nr. 1234. Bank Details: see the bank details below. "
           "Lånet i Sparebanken Solvik. European Central Bank, Deutsche Bundesbank.\n"
           "开户行：浦江商业银行莘庄支行\n대금은 누리은행 계좌로\nلدى بنك الفجر."
        << QStringList { "Sparbank Østjylland", "Sparebanken Solvik", "浦江商业银行", "누리은행",
               "بنك الفجر" }
        << QStringList();
    QTest::newRow("an article joins a name that starts a field")
        << "2017–2021 — Designer, Éditions du Vieux Port SARL, Marseille\nFacture du Garage Dupont SARL"
        << QStringList { "Éditions du Vieux Port SARL", "Garage Dupont SARL" } << QStringList { "Marseille" };
    QTest::newRow("an apostrophe inside a name")
        << "Publisher: O'Reilly & Associates Inc.\nServed at McDonald’s Corporation, sold by l'Atelier "
           "Dupont SARL."
        << QStringList { "O'Reilly & Associates Inc.", "McDonald’s Corporation", "Atelier Dupont SARL" }
        << QStringList();
    QTest::newRow("\"e\" joins a name's words")
        << "Carmen Ortega\nJardinería Ortega e Hijos S.L.\nOrdine di Rossi e Figli S.r.l. ricevuto"
        << QStringList { "Jardinería Ortega e Hijos S.L.", "Rossi e Figli S.r.l." } << QStringList();
    QTest::newRow("a name glued to the line above")
        << "Kind regards,\nMax Weber\nNordwind Logistik and Partners Ltd"
        << QStringList { "Nordwind Logistik and Partners Ltd" } << QStringList();
    QTest::newRow("a name's kind before its quotes")
        << "Бурканите са от нашия партньор Стъкларски завод „Бяла“ АД, а етикетите от Печатница „Принт“ "
           "ЕООД.\nПисмо от Иван до „Родопа Мед“ ООД и доставка в Пловдив „Тракия Пак“ ЕООД."
        << QStringList { "Стъкларски завод „Бяла“ АД", "„Принт“ ЕООД", "„Родопа Мед“ ООД",
               "„Тракия Пак“ ЕООД" }
        << QStringList { "Plovdiv" };
    QTest::newRow("a sentence's or a heading's first words before a name")
        << "Yesterday Acme Inc. announced a merger.\nVisit Brightline Ltd today.\nMein Arbeitgeber Siemens "
           "AG "
           "zahlt gut.\nDanke Muster GmbH für alles.\nChapter Nordwind GmbH"
        << QStringList { "Acme Inc.", "Brightline Ltd", "Siemens AG", "Muster GmbH", "Nordwind GmbH" }
        << QStringList();
    QTest::newRow("a preposition inside a heading's words")
        << "Proudly Sponsored By Acme Inc.\nHinweise Zur Muster GmbH\nQuote From Brightline Ltd"
        << QStringList { "Acme Inc.", "Muster GmbH", "Brightline Ltd" } << QStringList();
    QTest::newRow("a person's name above a company's")
        << "Ms. Jane Doe\nAcme Ltd" << QStringList { "Acme Ltd" } << QStringList();
    QTest::newRow("a legal form's word in a sentence or a product")
        << "Offer Limited to two per customer. The Collector's Ltd. Edition ships today." << QStringList()
        << QStringList();
    QTest::newRow("things called a bank that are no firm")
        << "West Bank news. Power Bank 10000 mAh, Blood Bank Leeds.\nBank Name Nordwind\nPay to Harbour "
           "Savings Bank. The office closes for the Spring Bank Holiday; post to 4 Mill Bank Road."
        << QStringList { "Harbour Savings Bank" } << QStringList();
    QTest::newRow("a table's totals line under a company heading")
        << "Company,Contact\nAcme Ltd,Jane\nBrightline,Joe\nTotal,3"
        << QStringList { "Acme Ltd", "Brightline" } << QStringList();
    QTest::newRow("a sponsor at the text's end") << "Sponsored by Jane Doe and Brightline Logistics."
                                                 << QStringList { "Brightline Logistics" } << QStringList();
    QTest::newRow("a heading or a closing above a one-word name")
        << "Kind Regards\nAcme Ltd\n\nInvoice Details\nMuster GmbH\n\nShip To\nBrightline Ltd\n\nTerms And "
           "Conditions\nNordwind AG\n\nMit Freundlichen Grüßen\nBergmann KG"
        << QStringList { "Acme Ltd", "Muster GmbH", "Brightline Ltd", "Nordwind AG", "Bergmann KG" }
        << QStringList();
    QTest::newRow("a code after its label")
        << "Blood Type AB is rare. See Section AB of the form. The Model "
           "SE is cheaper.\nVolvo AB, Volkswagen Group SE"
        << QStringList { "Volvo AB", "Volkswagen Group SE" } << QStringList();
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
    QTest::newRow("a change log's verbs and a module's path")
        << "  * Add Google LLC to AUTHORS.\n\tAck Brightline Software, Inc.\n\t* grog: Remove call to Perl "
           "INC::System::Simple."
        << QStringList { "Google LLC", "Brightline Software, Inc." } << QStringList();
    QTest::newRow("a department's line of capitalised words above a company")
        << "Keith Packard\nOpen Source Technology Center\nIntel Corporation"
        << QStringList { "Intel Corporation" } << QStringList();
    QTest::newRow("a group of people before 'and', a bracket before a name")
        << "Copyright: 2013, Rosetta Contributors and Canonical Ltd 2013\nCopyright: 2006 NTT (Nippon "
           "Telegraph and Telephone Corporation)"
        << QStringList { "Canonical Ltd", "Nippon Telegraph and Telephone Corporation" } << QStringList();
    QTest::newRow("a bank's name before its account's labels")
        << "Sparkasse Bielefeld IBAN DE44 4805 0161 0000 1234 56\nBank IBAN GB29 NWBK 6016 1331 9268 19"
        << QStringList { "Sparkasse Bielefeld" } << QStringList();
    QTest::newRow("cooperatives are no firms")
        << "Wohnungsbaugenossenschaft Lindenhof eG, Oakfield Housing Co-operative Limited and Valle Verde "
           "Cooperativa S.L. met Bäckerei Krume GmbH."
        << QStringList { "Bäckerei Krume GmbH" } << QStringList();
    QTest::newRow("malay and indonesian cooperatives and foundations are no firms")
        << "Gerai dikendalikan oleh Koperasi Nelayan Pulau Pinang Berhad dan Yayasan Harapan Desa Berhad, "
           "makanan dibekalkan oleh Seri Mawar Catering Sdn Bhd untuk majlis itu."
        << QStringList { "Seri Mawar Catering Sdn Bhd" } << QStringList();
    QTest::newRow("a firm named like a town")
        << "Copyright 2009, 2010 Nokia Corporation. Parts by Hitachi, Ltd. and by Wien GmbH, not Oslo AS."
        << QStringList { "Nokia Corporation", "Hitachi, Ltd.", "Wien GmbH" } << QStringList { "Oslo" };
    QTest::newRow("an article capitalised inside a sentence, a participle after an article")
        << "It has been released by The Santa Cruz Operation, Inc as Open Source.\nCopyright (c) 2013 The "
           "Written Word, Inc.\nThe Acme Corp. announced it."
        << QStringList { "The Santa Cruz Operation, Inc", "The Written Word, Inc.", "Acme Corp." }
        << QStringList();
    QTest::newRow("Turkish joins a name's words with 've'")
        << "Zeytinyağı Egesun Gıda Sanayi ve Ticaret A.Ş. tarafından üretildi."
        << QStringList { "Egesun Gıda Sanayi ve Ticaret A.Ş." } << QStringList();
    QTest::newRow("a Portuguese form in capitals closes only a name in capitals")
        << "01/10  TRF. VENC. TÊXTEIS CÁVADO LDA   1.465,00\nWe trained the Fisher LDA classifier."
        << QStringList { "TÊXTEIS CÁVADO LDA" } << QStringList();
    QTest::newRow("publishers named in a book's details, anywhere in the text")
        << QString(4000, QLatin1Char(' '))
            + "\tVim - Vi Improved - by Steve Oualline\n\tPublisher: New Riders\n"
              "\t出版社: Brightline Books\nNhà xuất bản: Harbour Press\nVerlag: Eigenverlag\n"
        << QStringList { "Brightline Books", "New Riders", "Harbour Press" } << QStringList();
    QTest::newRow("consortia of standards are no firms")
        << "Copyright 1998 The Open Group, Inc. and 2016 Unicode, Inc. and Acme Widgets, Inc."
        << QStringList { "Acme Widgets, Inc." } << QStringList();
    QTest::newRow("legal forms in lower case, Finnish and Greek forms")
        << "Termoidraulica Rota s.n.c. e Biuro Rachunkowe Lis i Wspólnicy s.c. oraz Wydawnictwo Morze sp. z "
           "o.o.; ompelimo Tilkkutupa Ky; Μεταφορική Ολύμπου Μ.Ε.Π.Ε.; Louisville Ky 40202"
        << QStringList { "Termoidraulica Rota s.n.c.", "Biuro Rachunkowe Lis i Wspólnicy s.c.",
               "Wydawnictwo Morze sp. z o.o.", "Tilkkutupa Ky", "Μεταφορική Ολύμπου Μ.Ε.Π.Ε." }
        << QStringList();
    QTest::newRow("a name in quotes after the word for a firm, a Greek bank")
        << "Мебель заказывали в фирме «Волгамебель». Die Firma „Holzwurm“ lieferte. Der Verein „Holzwurm "
           "e.V.“ nicht.\nΠληρωμή: Θερμαϊκή Τράπεζα. Τράπεζα της Ελλάδος."
        << QStringList { "Волгамебель", "Holzwurm", "Θερμαϊκή Τράπεζα" } << QStringList();
    QTest::newRow("a firm named with its affiliates")
        << "Copyright 2009, Oracle and/or its affiliates. All rights reserved.\nAcme Widgets Ltd. and its "
           "subsidiaries; Stadt Bielefeld and its affiliates. Brightline Logistics, Inc. and "
           "Brightline Logistics and/or its affiliates"
        << QStringList { "Acme Widgets Ltd.", "Brightline Logistics, Inc.", "Oracle" } << QStringList();
    QTest::newRow("a Japanese name after its form ends at a blank")
        << "職歴\n2017年4月　株式会社みなと商事 入社　経理部に配属\n"
        << QStringList { "株式会社みなと商事" } << QStringList();
    QTest::newRow("a name in capitals on its own line among capitals")
        << "ΑΚΤΟΠΛΟΪΑ ΑΙΓΑΙΟΥ Α.Ε.\nΗΛΕΚΤΡΟΝΙΚΟ ΕΙΣΙΤΗΡΙΟ\nΘΕΣΗ 14Α\nTHE SOFTWARE IS PROVIDED AS IS. SEE "
           "THE LICENSE OR AG\nTEXT"
        << QStringList { "ΑΚΤΟΠΛΟΪΑ ΑΙΓΑΙΟΥ Α.Ε." } << QStringList();
    QTest::newRow("a bank's name joined by a preposition")
        << "Pagamento tramite bonifico su Banca Popolare di Sondrio. Payment to the Bank of England."
        << QStringList { "Banca Popolare di Sondrio" } << QStringList();
    QTest::newRow("a field's words before a trade's, public laboratories")
        << "Skills: Web Technologies, Creative Industries\nTalks came from Sandia National Laboratories, "
           "Bell "
           "Laboratories and Brightline Technologies."
        << QStringList { "Bell Laboratories", "Brightline Technologies" } << QStringList();
    QTest::newRow("an article joins a name's capitalised words inside a sentence")
        << "Conformément aux conditions de la Société Française du Radiotéléphone SA, je résilie.\nDevis du "
           "Garage Dupont SARL"
        << QStringList { "Société Française du Radiotéléphone SA", "Garage Dupont SARL" } << QStringList();
    QTest::newRow("a Czech name's noun in lower case")
        << "Platbu zašlete na účet u Komerční banka, a.s. nebo z účtu u Moravské spořitelny a.s.\nPlatbu "
           "uhradila a.s. včas. Zboží dodala s.r.o. Novák."
        << QStringList { "Komerční banka, a.s.", "Moravské spořitelny a.s." } << QStringList();
    QTest::newRow("a copyright's holder whose name starts in lower case")
        << "  Copyright: 2001-2002 convergence integrated media GmbH\n  Copyright: 2015 reMarkable A/S\n"
           "Copyright (c) 1996 id Software, Inc.\nCopyright 2002 by the Free Software Foundation, Inc."
        << QStringList { "reMarkable A/S", "convergence integrated media GmbH", "id Software, Inc." }
        << QStringList();
    QTest::newRow("an Arabic firm named by the word for company")
        << "إلى: السيد خالد المنصوري\nشركة الواحة للتجارة العامة، دبي\nتعمل أختي في شركة كبيرة منذ سنة."
        << QStringList { "شركة الواحة للتجارة العامة" } << QStringList { "Dubai" };
    QTest::newRow("a firm's name ending in Company, not a service's nor a troupe's")
        << "Copyright 1994 Hewlett-Packard Company. Please contact your Insurance Company or the Water "
           "Company. The Royal Shakespeare Company performed. Acme Company Limited and Brightline Trading "
           "Company sent the Company Name field."
        << QStringList { "Hewlett-Packard Company", "Acme Company Limited", "Brightline Trading Company" }
        << QStringList();
    QTest::newRow("a trade's name over two lines runs on from a sentence, not from a heading or a list")
        << "SKILLS\nWeb Technologies: HTML, JavaScript\nCloud Technologies: databases\nThe chips were "
           "developed at Bell\nLaboratories in 1980."
        << QStringList { "Bell Laboratories" } << QStringList();
    QTest::newRow("Hindi legal forms in Devanagari")
        << "विक्रेता: गुलाबी नगर टेक्सटाइल्स लिमिटेड, जयपुर\nसह्याद्रि ऑटो कंपोनेंट्स प्राइवेट लिमिटेड\nयह लिमिटेड "
           "एडिशन है।"
        << QStringList { "गुलाबी नगर टेक्सटाइल्स लिमिटेड", "सह्याद्रि ऑटो कंपोनेंट्स प्राइवेट लिमिटेड" }
        << QStringList { "Jaipur" };
    QTest::newRow("a bank's name of four words, and a bank's after a field's word")
        << "Bank: Pacific Coast Commerce Bank, 80 W Santa Clara St\nBeneficiary Harbour Savings Bank\nThe "
           "beneficiary pays no fees."
        << QStringList { "Pacific Coast Commerce Bank", "Harbour Savings Bank" } << QStringList();
    QTest::newRow("a statement's payment codes before the payee")
        << "Date   Description                              Amount\n15/10  DD HIDROMINHO AGUAS SA"
           "                   21,96\n03/11  FPO NORTHWIND ENERGY LTD                 45.00\n04/11  POS "
           "ALDERWOOD BOOKS LTD                  12.50\n05/11  Lastschrift STADTWERKE MUENSTER GMBH  "
           "-84,00\n06/11  Virement ATELIER MOREAU SARL          -90,00\n"
        << QStringList { "HIDROMINHO AGUAS SA", "NORTHWIND ENERGY LTD", "ALDERWOOD BOOKS LTD",
               "STADTWERKE MUENSTER GMBH", "ATELIER MOREAU SARL" }
        << QStringList();
    QTest::newRow("a sponsor's tier and a page's heading before the name")
        << "Sponsors: Gold Sponsor Brightline Systems AG, Bronze Partners Acme Corp\nContents\n1. About "
           "Globex Corporation\n2. Meet Initech Ltd\nGold Fields Ltd"
        << QStringList { "Brightline Systems AG", "Acme Corp", "Globex Corporation", "Initech Ltd",
               "Gold Fields Ltd" }
        << QStringList();
    QTest::newRow("a model's code before an edition's letters")
        << "Model: NT-45 SE\nThe Galaxy S9 SE and the XR500 AS ship today from Fjellgear AS and B2B Partners "
           "AB."
        << QStringList { "Fjellgear AS", "B2B Partners AB" } << QStringList();
    QTest::newRow("a public body or a school and a company")
        << "Sayın yetkili, Yeşilvadi Belediyesi ve Arçelik A.Ş. anlaştı. Boğaziçi Üniversitesi ve "
           "Koç Holding A.Ş. de katıldı. The Westfield School and Brightline Systems Ltd agreed."
        << QStringList { "Arçelik A.Ş.", "Koç Holding A.Ş.", "Brightline Systems Ltd" } << QStringList();
    QTest::newRow("plus signs in a name")
        << "Copyright: 2016, 2017 URW++ Design and Development GmbH\nA channel of Canal+ SA."
        << QStringList { "URW++ Design and Development GmbH", "Canal+ SA" } << QStringList();
    QTest::newRow("a person's name before a company's in capitals")
        << "(c) 2006 Rudolf Marek SYSGO s.r.o.\nHugo Boss AG and Anna Berg NORDTEX AB."
        << QStringList { "SYSGO s.r.o.", "Hugo Boss AG", "NORDTEX AB" } << QStringList();
    QTest::newRow("another language's article capitalised inside a sentence")
        << "Vendido por El Corte Inglés, S.A. en tienda.\nEl Grupo Norte S.L. vende. Lizenz bei Der Grüne "
           "Punkt GmbH.\ngeliefert von\nDie Nordwind Logistik GmbH"
        << QStringList { "El Corte Inglés, S.A.", "Grupo Norte S.L.", "Der Grüne Punkt GmbH",
               "Nordwind Logistik GmbH" }
        << QStringList();
    QTest::newRow("a letter's closing and a person by title before the name")
        << "Weitere Auskünfte erhalten Sie bei Herrn Müller Brightline Systems AG.\nHerzliche Grüße Ihre "
           "Nordwind Logistik GmbH\nKind Regards Acme Widgets Ltd\nFrau Holle Bau GmbH"
        << QStringList { "Brightline Systems AG", "Nordwind Logistik GmbH", "Acme Widgets Ltd",
               "Holle Bau GmbH" }
        << QStringList();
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
    QTest::newRow("the text's own word before a code of two capitals")
        << "Image does not use SEH. No SE handler may be called; no handler is set.\n%B: IMPORT AS directive "
           "conceals previous IMPORT AS; import it once.\nОбробники SE не можна викликати.\nThe iPhone SE "
           "ships. Fjellgear AS <info@fjellgear.no> builds tents."
        << QStringList { "Fjellgear AS" } << QStringList();
    QTest::newRow("a licence's sample firm, a body's name broken after of, a heading before of")
        << "  Yoyodyne, Inc., hereby disclaims all copyright interest in the program\nLink Control (The "
           "Institute of Electronics and\nElectronics Engineers, Inc., 1985)\nTerms & Conditions of "
           "Brightline "
           "Logistics Ltd apply."
        << QStringList { "Brightline Logistics Ltd" } << QStringList();
    QTest::newRow("a name in a row of columns, nested quotes, a sole member's form, a Korean particle")
        << "Mureșan Elena-Maria         Pop Alexandru-Ioan         Imobiliare Transilvania Casa S.R.L.\n"
           "Platnyk: ТОВ «ЛЬВІВСЬКА ІТ-СТУДІЯ \"ЛЕВ\"», страховик ПАТ «СК \"Оберіг-Захід\"»\n"
           "Farmácia São Lázaro, Unipessoal Lda.\n당사 협력사인 (주)대성통운의 물류센터"
        << QStringList { "Imobiliare Transilvania Casa S.R.L.", "Farmácia São Lázaro, Unipessoal Lda.",
               "ТОВ «ЛЬВІВСЬКА ІТ-СТУДІЯ \"ЛЕВ\"»", "ПАТ «СК \"Оберіг-Захід\"»", "(주)대성통운" }
        << QStringList();
    QTest::newRow("a post before of, two names joined, a dateline and a name joined after a given name")
        << "Ken Olsen (President of Digital Equipment Corporation) spoke.\nSpokesmen at both Prentice-Hall "
           "and Playboy, Inc. said no.\nNEW YORK-- Kraft Foods, Inc. announced today.\n-- Amalgamated "
           "Plastic Surgeons and Toolmakers, Ltd."
        << QStringList { "Digital Equipment Corporation", "Playboy, Inc.", "Kraft Foods, Inc.",
               "Amalgamated Plastic Surgeons and Toolmakers, Ltd." }
        << QStringList();
    QTest::newRow("an account's holder, a pronoun, a noun for a firm, forms of one member and of two")
        << "Kontoinhaber Bäckerei Schmidt GmbH\nTelefonisch erreichen Sie Muster Bau GmbH.\nDitta Rossi "
           "Arredamenti S.r.l. ha consegnato.\nBeneficiario Construcciones García S.A.U.\nSpółka Nowak "
           "Budownictwo Sp. z o.o. Sp. k. wykonała prace.\nPune Municipal Corporation has issued a notice."
        << QStringList { "Bäckerei Schmidt GmbH", "Muster Bau GmbH", "Rossi Arredamenti S.r.l.",
               "Construcciones García S.A.U.", "Nowak Budownictwo Sp. z o.o. Sp. k." }
        << QStringList();
    QTest::newRow("a heading's document kind, a tax number, a courtesy and a closing before the name")
        << "Objet : Devis Menuiserie Dubois SARL\nDelivery Note Acme Widgets Ltd\nVAT Reg. No. GB123456789 "
           "Brightline Logistics Ltd\nSpett.le Idraulica Ferri S.n.c.\nHochachtungsvoll Weber Metallbau "
           "GmbH\nBäste kund! Bygg & Måleri i Umeå AB tackar.\nOrder Systems GmbH"
        << QStringList { "Menuiserie Dubois SARL", "Acme Widgets Ltd", "Brightline Logistics Ltd",
               "Idraulica Ferri S.n.c.", "Weber Metallbau GmbH", "Bygg & Måleri i Umeå AB",
               "Order Systems GmbH" }
        << QStringList();
    QTest::newRow("a sender's department, a maker's role and a call to act before the name")
        << "From: Accounts Team Brightline Logistics Ltd <accounts@brightline.example>\nVon: Buchhaltung "
           "Nordwind Logistik GmbH\nArtikel: Akkuschrauber, Hersteller Robert Bosch GmbH\nFollow Acme "
           "Widgets Ltd on LinkedIn"
        << QStringList { "Brightline Logistics Ltd", "Nordwind Logistik GmbH", "Robert Bosch GmbH",
               "Acme Widgets Ltd" }
        << QStringList();
    QTest::newRow("a letterhead's name and its short form, capitals before a column's gap, a Turkish form")
        << "Dachdeckerei Kübler GmbH · Meisterbetrieb seit 1978\n\nKübler GmbH · Gewerbestraße 14\n"
           "NORRLANDS TRÄHUS AB                LÖNESPECIFIKATION\nYEŞİLVADİ TEKSTİL SAN. VE TİC. LTD. ŞTİ.\n"
        << QStringList { "Dachdeckerei Kübler GmbH", "Kübler GmbH", "NORRLANDS TRÄHUS AB",
               "YEŞİLVADİ TEKSTİL SAN. VE TİC. LTD. ŞTİ." }
        << QStringList();
    QTest::newRow("a sentence's first word of view or contrast and a page's heading before the name")
        << "Unlike Acme Widgets Ltd we ship daily.\nSelon Atelier Moreau SARL, la livraison arrive.\nVolgens "
           "Bakkerij Jansen B.V. is alles geleverd.\nPodle Stavby Novák s.r.o. je vše hotovo.\nAnzeige "
           "Nordwind Logistik GmbH"
        << QStringList { "Acme Widgets Ltd", "Atelier Moreau SARL", "Bakkerij Jansen B.V.",
               "Stavby Novák s.r.o.", "Nordwind Logistik GmbH" }
        << QStringList();
    QTest::newRow(
        "a floor, a blood group, a model's letter and a product's edition; a German elided compound")
        << "Raum 0.12 im UG, Lager UG links.\nDie Praxis ist im Haus B UG.\nRhesus AB negative donors.\nThe "
           "Tesla Model S AS variant.\nDownload the Java SE Development Kit.\nDie Firma Hoch- und Tiefbau "
           "GmbH "
           "baut.\nZalando SE Berlin"
        << QStringList { "Hoch- und Tiefbau GmbH", "Zalando SE" } << QStringList { "Berlin" };
    QTest::newRow("a role before a name of one word, a team before the name, Turkish abbreviations")
        << "Tilaaja Kauppa Oy ja toimittaja Puu Oy sopivat.\nVă mulțumim! Echipa Transilvania Casa S.R.L.\n"
           "Müşteri: Yılmaz Tekstil San. ve Tic. Ltd. Şti., Bursa\nPartner Reisen GmbH"
        << QStringList { "Kauppa Oy", "Puu Oy", "Transilvania Casa S.R.L.",
               "Yılmaz Tekstil San. ve Tic. Ltd. Şti.", "Partner Reisen GmbH" }
        << QStringList { "Bursa" };
    QTest::newRow("a Turkish limited company's form broken over a sentence's two lines")
        << "Kira artışı için emlakçımız Liman Gayrimenkul Danışmanlık Ltd.\nŞti.'nin önerisini okudum."
        << QStringList { "Liman Gayrimenkul Danışmanlık Ltd. Şti." } << QStringList();
    QTest::newRow("a Romance name's words before de, not a document's kind nor a post")
        << "Proveedor: Distribuciones de Papel Martínez S.L., Zaragoza\nFábrica de Móveis Silva Lda. "
           "entregou.\n"
           "Factura de Construcciones García S.A.\nDirector de Talleres Gómez S.L.: Juan Gómez\nAdemás de "
           "Transportes Ruiz S.L. llegó."
        << QStringList { "Distribuciones de Papel Martínez S.L.", "Fábrica de Móveis Silva Lda.",
               "Construcciones García S.A.", "Talleres Gómez S.L.", "Transportes Ruiz S.L." }
        << QStringList { "Saragossa" };
    QTest::newRow("a town opens a Romance name before its trade's word, a given name does not")
        << "Fornecedor: Paulista Distribuidora de Alimentos Ltda., Recife\n"
           "Cliente: Maria Distribuidora de Bebidas Lda."
        << QStringList { "Paulista Distribuidora de Alimentos Ltda.", "Bebidas Lda." }
        << QStringList { "Recife" };
    QTest::newRow("a town's name or adjective after the trade's word, inside a sentence")
        << "Negociamos com a Distribuidora Paulista de Frios Ltda. e a Transportes Recife de Cargas Ltda. em "
           "2024."
        << QStringList { "Distribuidora Paulista de Frios Ltda.", "Transportes Recife de Cargas Ltda." }
        << QStringList();
    QTest::newRow("a letterhead's line of four words and a preposition before the trade's goods")
        << "ARMAZÉM BOA SAFRA\nArmazém Boa Safra Comércio de Cereais Ltda.\nCNPJ 12.345.678/0001-90\n"
        << QStringList { "Armazém Boa Safra Comércio de Cereais Ltda." } << QStringList();
    QTest::newRow("an elided preposition joined to a letterhead's last word before the form")
        << "Spett.le\nLaterizi Val d'Orcia S.r.l.\nVia Cassia 12\n"
        << QStringList { "Laterizi Val d'Orcia S.r.l." } << QStringList();
    QTest::newRow("a club and a union in a column of organisations")
        << "Name,Organisation,Town\nAilsa Grant,Stirling County Rugby Football Club,Stirling\nKirsty Ure,"
           "Scottish Rugby Union,Edinburgh\nCallum Barr,Barr & Hutton Joiners Ltd,Falkirk\nIain Drummond,"
           "Drummond Physio,Stirling\n"
        << QStringList { "Barr & Hutton Joiners Ltd", "Drummond Physio" }
        << QStringList { "Stirling", "Edinburgh", "Falkirk" };
    QTest::newRow("a Norwegian sports club in a column of suppliers")
        << "Leverandør;Org.nr;Postnr;Sted;Kategori\n"
           "Nordlys Rørservice AS;998 114 502;9008;Tromsø;Rør\n"
           "Idrettslaget Skarven;971 204 118;9010;Tromsø;Samarbeid\n"
           "Polarbygg AS;913 778 040;9019;Tromsø;Bygg\n"
           "Kvaløya Idrettslag;982 330 117;9100;Tromsø;Samarbeid\n"
        << QStringList { "Nordlys Rørservice AS", "Polarbygg AS" } << QStringList { "Tromsø" };
    QTest::newRow("a club among the funders")
        << "The wheel is funded by Rotary Club of Ripon and by Ellerby Sawmills."
        << QStringList { "Ellerby Sawmills" } << QStringList();
    QTest::newRow("a street, a food bank and a cooperative bank named like banks")
        << "14 Bank Street, Harrogate\nPart of it goes to Fondazione Banco Alimentare.\nBonifico su Banca "
           "Veronese Credito Cooperativo, filiale di Legnago"
        << QStringList { "Banca Veronese Credito Cooperativo" } << QStringList { "Harrogate", "Legnago" };
    QTest::newRow("a list's label before a trade's word")
        << "SKILLS\nClinical Technologies: SystmOne, Alaris pumps\nThe pumps came from Dacre Technologies."
        << QStringList { "Dacre Technologies" } << QStringList();
    QTest::newRow("a trade's kind in a headline in title case and before a sentence's verb")
        << "How European Airlines Cope With Fuel Costs\n\nBudget Airlines are growing. The Department of "
           "Primary Industries said so. Kestrel Technologies agreed.\nCopyright (C) Twisted Matrix "
           "Laboratories."
        << QStringList { "Kestrel Technologies", "Twisted Matrix Laboratories" } << QStringList();
    QTest::newRow("things collected in banks, and a world bank in Spanish")
        << "Donations went to Banco Mundial, the Bottle Bank and Time Bank Leeds. Pay to Harbour Savings "
           "Bank."
        << QStringList { "Harbour Savings Bank" } << QStringList();
    QTest::newRow("central, world and development banks in other scripts")
        << "新闻：中国人民银行宣布降息。 世界银行报告。 汇款： 招商银行\n한국은행 기준금리 발표. 세계은행 "
           "보고서.\n"
           "振込先： 日本銀行 "
        << QStringList { "招商银行" } << QStringList();
    QTest::newRow("a bench of oak on a German invoice")
        << "1 Bank Eiche massiv 160 cm 449,00 EUR\n2 Gartenbank Lisa 199,00 EUR\nZahlung an Bank Gutmann."
        << QStringList { "Bank Gutmann" } << QStringList();
    QTest::newRow("a circle of friends, newspapers, a fund and archives among sponsors and publishers")
        << "Die Bühne wird finanziert von Freundeskreis Musik Gießen und Gießener Allgemeine Zeitung.\nThe "
           "festival is sponsored by Bettys Café Tea Rooms and Harrogate Advertiser, and funded by European "
           "Regional Development Fund.\nVerlag: Stadtarchiv "
           "Heilbronn\nÉditeur : Archives municipales\n"
        << QStringList { "Bettys Café Tea Rooms" } << QStringList();
    QTest::newRow("laboratories of a field, a river's south bank and a state's bank")
        << "Samples go to Forensic Laboratories or Dental Laboratories, then to Bell Laboratories. We met on "
           "the South Bank. Kredyt z Bank Gospodarstwa Krajowego, konto w Bank Pekao."
        << QStringList { "Bell Laboratories", "Bank Pekao" } << QStringList();
    QTest::newRow("a bank's staff and rate, food and blood banks and a lottery in more languages")
        << "I spoke to the Bank Manager about the Bank Rate. Pay to Metro Bank.\nDar dla Bank Żywności, "
           "wpłata w Bank Pekao.\nΔωρεά στην Τράπεζα Αίματος. Bank Giro Loterij steunt het museum."
        << QStringList { "Metro Bank", "Bank Pekao" } << QStringList();
    QTest::newRow("a sentence run into the word for a bank, and kinds of banks")
        << "王敏表示，公司上月刚向银行申请了贷款。 开户银行： 招商银行\n주거래은행 변경 안내. 계좌: 우리은행"
        << QStringList { "招商银行", "우리은행" } << QStringList();
    QTest::newRow("no work for a firm in a table's column of employers")
        << "Name;Firma;Ort\nAnna Berg;Müller Bau GmbH;Köln\nBen Kurz;Rentner;Bonn\nCarla "
           "Weiß;Privat;Köln\nDora "
           "Roth;Schülerin;Bonn\nEmil Graf;Kestrel Yachts;Köln\n"
        << QStringList { "Müller Bau GmbH", "Kestrel Yachts" } << QStringList { "Köln", "Bonn" };
    QTest::newRow("a contract's parties by their roles with their affiliates")
        << "The Provider and its affiliates keep data safe. Licensee and its affiliates may use it. The Bank "
           "and "
           "its subsidiaries are not liable. Kestrel Yachts and its affiliates sell boats."
        << QStringList { "Kestrel Yachts" } << QStringList();
    QTest::newRow("a payment's kind opens a payee's name before its \"de\"")
        << "Fecha      Concepto                                   Importe\n"
           "02/01      Recibo Aguas de Levante, S.A. - factura dic.       -38,17\n"
        << QStringList { "Aguas de Levante, S.A." } << QStringList();
    QTest::newRow("a firm's department before its name, the free software project's assembler")
        << "Customer Service Brightline Widgets Ltd, PO Box 12.\nKundendienst Nordwind Handel GmbH hilft.\n"
           "Build it with GNU AS and link it. Contact Head Office Harbourlight Marine Ltd for details.\n"
        << QStringList { "Brightline Widgets Ltd", "Nordwind Handel GmbH", "Harbourlight Marine Ltd" }
        << QStringList();
    QTest::newRow("a German school's clubs, a firm that takes a subject's word")
        << "Die Theater AG probt dienstags, die Schach AG mittwochs. Gedruckt von Kunst & Druck AG."
        << QStringList { "Kunst & Druck AG" } << QStringList();
    QTest::newRow("a consortium the text says a name is, not a firm that is its member")
        << "The Tessellate Group, Inc. is a consortium of vendors that publishes standards. Brightline "
           "Widgets Ltd is a consortium member. Kestrel Yachts Ltd, the consortium's lead, builds boats."
        << QStringList { "Brightline Widgets Ltd", "Kestrel Yachts Ltd" } << QStringList();
    QTest::newRow("a maker in a table's column after a gap")
        << "Architecture   Maker\nSPARC          Sun Microsystems\nMIPS\tKestrel Semiconductor\n"
        << QStringList { "Sun Microsystems", "Kestrel Semiconductor" } << QStringList();
    QTest::newRow("a Baltic form before the name on its line or in a field")
        << "OÜ Kuusk Ehitus\nMakstud: pangakaart, AS Tallinna Vesi\nSIA RĪGAS ŪDENS\nMaterjali tarnib AS "
           "Lõuna Puit Võrust.\nAS IS"
        << QStringList { "OÜ Kuusk Ehitus", "AS Tallinna Vesi", "SIA RĪGAS ŪDENS" } << QStringList();
    QTest::newRow("cooperative and savings banks written as one word")
        << "Gesponsert von der Volksbank Mittelhessen und der Kreissparkasse Wasserburg; Spenden an Rabobank "
           "Amersfoort-Eemland. Die Gartenbank Eiche bleibt stehen."
        << QStringList { "Volksbank Mittelhessen", "Kreissparkasse Wasserburg",
               "Rabobank Amersfoort-Eemland" }
        << QStringList();
    QTest::newRow("a maker's label among a line's items")
        << "Rechnung\nPos. Bezeichnung          Menge\n1    LED-Panel 62x62, 36 W, Hersteller: Lumaro      "
           "14\n"
           "2    Kabel, Hersteller: siehe Anhang      3\n"
        << QStringList { "Lumaro" } << QStringList();
    QTest::newRow("sponsors after an article, by their trade")
        << "Das Fest wird gesponsert von der Kreissparkasse Irgenfeld, dem\nAutohaus Reiter und der Brauerei "
           "Fletzinger. Das Projekt wird finanziert von der Europäischen Union und dem Land Bayern."
        << QStringList { "Kreissparkasse Irgenfeld", "Autohaus Reiter", "Brauerei Fletzinger" }
        << QStringList();
    QTest::newRow("a bank by its initials")
        << "Die Bezahlung erfolgt über die KD-Bank." << QStringList { "KD-Bank" } << QStringList();
    QTest::newRow("rural and town savings banks")
        << "La cuenta está en Caja Rural del Norte.\nSparbanken i Kalmarsund har sagt nej. Die Caja Rural "
           "ist "
           "keine."
        << QStringList { "Caja Rural del Norte", "Sparbanken i Kalmarsund" } << QStringList();
    QTest::newRow("France's cooperative banks by their region")
        << "Banque : Crédit Mutuel Vendée – Agence de Luçon. Crédit d'impôt : néant, carte de crédit."
        << QStringList { "Crédit Mutuel Vendée" } << QStringList();
    QTest::newRow("keywords in capitals before a code of two capitals, written in lower case too")
        << "A materialized view is similar to CREATE TABLE AS, except that it remembers the query.\n"
           "    REFERENCING NEW TABLE AS newtab OLD TABLE AS oldtab\n    GENERATED ALWAYS AS ( expr ) "
           "STORED\n"
           "To create the table first, new and old rows referencing it are always generated.\nNORDFJORD "
           "TRANSPORT AS\n"
           "Transport to the table: NORDFJORD TRANSPORT AS."
        << QStringList { "NORDFJORD TRANSPORT AS" } << QStringList();
    QTest::newRow("a person named with a mailbox is no sponsor or maker")
        << "The initial developer of this code was:\nDominique Louis <dominique@example.org>\n\nPortions "
           "created by Dominique Louis are\nCopyright (C) 2000 - 2004 Dominique Louis.\nThe port was "
           "funded by Brightline Systems and Kestrel Yachts.\nKestrel Yachts (sales@kestrel.example) and "
           "Brightline Systems <brightline@brightline.example> answer.\nManufactured by Jan Novak "
           "(jan@example.org)."
        << QStringList { "Brightline Systems", "Kestrel Yachts" } << QStringList();
    QTest::newRow("a Romance name before de inside a sentence")
        << "Os vidros subminístraos Cristalería do Miño, S.A., de Ourense.\nPagamento á conta do Banco de "
           "Galicia, S.A.\nLos muebles los fabrica Talleres de Levante S.L. en Elche."
        << QStringList { "Cristalería do Miño, S.A.", "Banco de Galicia, S.A.", "Talleres de Levante S.L." }
        << QStringList { "Ourense", "Elx" };
    QTest::newRow("'de' and an article apart inside a Romance name that fills its line")
        << "Fournisseur :\nMoulins de la Vallée SA\nRoute des Moulins 5\n\nProveedor:\nMármoles de la Sierra "
           "S.L.\nCalle Mayor 3\n"
        << QStringList { "Moulins de la Vallée SA", "Mármoles de la Sierra S.L." } << QStringList();
    QTest::newRow("a kind of bank after an indefinite article")
        << "Wir zahlten an eine Private Bank, nicht an Bank Gutmann.\nC'est une Banque Privée."
        << QStringList { "Bank Gutmann" } << QStringList();
    QTest::newRow("a firm's possessive before and, a greeting in capitals before a name")
        << "Google Inc.'s Android and Apple Inc. phones.\nWELCOME TO NORDWIND LTD\nYOUR RECEIPT\nTOTAL 4.20"
        << QStringList { "Google Inc.", "Apple Inc.", "NORDWIND LTD" } << QStringList();
    QTest::newRow("firms in a form's two columns")
        << "Rechnungsadresse:                  Lieferadresse:\nMüller Bau GmbH                    Schmidt "
           "Handel "
           "GmbH\nHauptstr. 1                        Nebenweg 2\n"
        << QStringList { "Müller Bau GmbH", "Schmidt Handel GmbH" } << QStringList();
    QTest::newRow("sports clubs and authorities registered as companies")
        << "Stirling County Rugby Football Club Limited thanks its sponsor Barr & Hutton Joiners Ltd.\nThe "
           "Harbour Authority Ltd. and Kelso Golf Club Ltd agreed; Diners Club International Ltd. pays."
        << QStringList { "Barr & Hutton Joiners Ltd.", "Diners Club International Ltd." } << QStringList();
    QTest::newRow("what a payment is for before its payee on a statement")
        << "Datum,Empfänger,Verwendungszweck,Betrag\n01.03.2026,Stadtwerke Bielefeld GmbH,Abschlag,-85.00\n"
           "06.03.2026,Gehalt Nordwind Logistik GmbH,Lohn,2450.00\n07.03.2026,Loyer Foncia Ouest "
           "SA,Mars,-700.00\n25.03.2026  Abonament Retelecom Digital SA                 -49,00\n"
        << QStringList { "Stadtwerke Bielefeld GmbH", "Nordwind Logistik GmbH", "Foncia Ouest SA",
               "Retelecom Digital SA" }
        << QStringList();
    QTest::newRow("a name with lower-case words that fills its brackets")
        << "Hosté: Tomáš Král (Stavební firma Král s.r.o.), Eva Malá (Pekárna Malá s.r.o.)\nThe buyer "
           "(Parent "
           "company Brightline Holdings Ltd) paid."
        << QStringList { "Stavební firma Král s.r.o.", "Pekárna Malá s.r.o.", "Brightline Holdings Ltd" }
        << QStringList();
    QTest::newRow("the author of a licence header's portions who holds them without a form")
        << "Portions created by Luk Vermeulen are\nCopyright (C) 1998 Luk Vermeulen.\nPortions created by "
           "Harbour Marine Systems are Copyright (C) 2001 Harbour Marine Systems.\nSponsored by Kestrel "
           "Yachts "
           "and Brightline Charts."
        << QStringList { "Harbour Marine Systems", "Kestrel Yachts", "Brightline Charts" } << QStringList();
    QTest::newRow("a trade's field and a role before a name")
        << "Your Energy Supplier British Gas Trading Ltd.\nInsurance Partner Harbour Mutual Ltd\nPartner "
           "Reisen "
           "GmbH"
        << QStringList { "British Gas Trading Ltd.", "Harbour Mutual Ltd", "Partner Reisen GmbH" }
        << QStringList();
    QTest::newRow("names with lower-case words that fill a table's cells, cut in a sentence")
        << "Uchazeč                                  Cena bez DPH    Lhůta\nStavební firma Král s.r.o.    "
           "           612 400 Kč      8 týdnů\nKlempířství a pokrývačství Horák s.r.o.  587 900 Kč      11 "
           "týdnů\n\nVýbor doporučil nabídku firmy Stavební firma Král s.r.o. kvůli lhůtě.\n"
        << QStringList { "Stavební firma Král s.r.o.", "Klempířství a pokrývačství Horák s.r.o." }
        << QStringList();
    QTest::newRow("a list's last names before a form")
        << "Tech firms Google, Microsoft and Apple Inc. agreed.\nWir arbeiten mit Bosch, Siemens und Miele & "
           "Cie. KG.\nNippon Telegraph and Telephone Corporation joined."
        << QStringList { "Apple Inc.", "Miele & Cie. KG", "Nippon Telegraph and Telephone Corporation" }
        << QStringList();
    QTest::newRow("a swedish firm's kind before its form and its own name")
        << "Styrelsen träffade Bostads AB Aroshem och Fastighets AB Förvaltaren i maj. Siemens AB i Kista "
           "levererar.\nNordvents AB\nLevererar."
        << QStringList { "Bostads AB Aroshem", "Fastighets AB Förvaltaren", "Siemens AB", "Nordvents AB" }
        << QStringList();
    QTest::newRow("banks after a joining word and beside the word in lower case, not central banks")
        << "Notre banque, la Banque Rhodanienne, a payé. Pago en el Banco del Moncayo; conto presso la Banca "
           "di "
           "Credito Orobico. Normas del Banco de España."
        << QStringList { "Banque Rhodanienne", "Banco del Moncayo", "Banca di Credito Orobico" }
        << QStringList();
    QTest::newRow("legal forms after a comma or with a case ending, Albanian forms")
        << "Materiais de Construção Ribeiro & Filhos, Lda. entrega.\nMliekareň Dolné Považie, s.r.o. dodá.\n"
           "Fizetés az Alföld Takarék Zrt.-nél vezetett számláról.\nPunoj te Ndërtimi Teuta sh.a. dhe "
           "Adriatik Logistics "
           "sh.p.k.\nPanel, Hersteller: Kortmann Schließtechnik (Bielefeld)."
        << QStringList { "Materiais de Construção Ribeiro & Filhos, Lda.", "Mliekareň Dolné Považie, s.r.o.",
               "Alföld Takarék Zrt.", "Ndërtimi Teuta sh.a.", "Adriatik Logistics sh.p.k.",
               "Kortmann Schließtechnik" }
        << QStringList();
    QTest::newRow("publishers by their trade, not kinds of books")
        << "See the book by Mitchell from M&T Books (New York). Our Children's Books and the books we like."
        << QStringList { "M&T Books" } << QStringList { "New York" };
    QTest::newRow("a column of suppliers under the table's title, names cut short left out")
        << "\"Zoznam dodávateľov – platný od 1. 2. 2026\";;;\nPor.;Dodávateľ;IČO;Sídlo\n"
           "1;Mliekareň Dolné Považie, s.r.o.;47118203;Hlohovec\n2;Pekáreň u Bieleho mosta;35920144;Trnava\n"
           "5;Mäsovýroba Slezák;43988610;Leopoldov\n"
        << QStringList { "Mliekareň Dolné Považie, s.r.o.", "Mäsovýroba Slezák" }
        << QStringList { "Hlohovec", "Trnava" };
    QTest::newRow("parties a label names with what they supplied, importers and distributors")
        << "Fournisseur des fenêtres : Tryba Atlantique, Les Herbiers\nImporter for the EU: Vogelsang "
           "Haushaltsgeräte, Dortmund\nDistributed in Ireland by Harvey Norman Ireland.\nImporter for the "
           "EU: "
           "see the box"
        << QStringList { "Vogelsang Haushaltsgeräte", "Harvey Norman Ireland" }
        << QStringList { "Dortmund", "Irland", "Les Herbiers" };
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
    QTest::newRow("a copyright holder's name with particles inside it")
        << "Copyright: 1987-1999, Acme Labs\n           2002 E. J. DuMont de Ravignac and Company, Inc\n"
           "Copyright 2001 Compagnie Generale de Sondage SA\n"
        << QStringList { "E. J. DuMont de Ravignac and Company, Inc", "Compagnie Generale de Sondage SA",
               "Acme Labs" }
        << QStringList();
    QTest::newRow("italian's 'sia esso' in a licence's capitals is no latvian firm")
        << "Copyright: 2015 Rīgas Dizains\nNEI TUOI CONFRONTI PER ALCUN TIPO DI DANNO, SIA ESSO SPECIALE,\n"
           "INCIDENTALE O ALTRO, SIA ESSA ESPRESSA OD IMPLICITA, DI FONTE LEGALE\nPartner: SIA Baltijas "
           "Dizains\n"
        << QStringList { "SIA Baltijas Dizains" } << QStringList();
    QTest::newRow("a turkish name in capitals and in mixed case is one")
        << "KARADENİZ ÇAY İHRACAT A.Ş.\nSahil Cad. No: 12, Rize\n\nSayın Yetkili,\nsiparişiniz hazırdır.\n\n"
           "Saygılarımızla\nKaradeniz Çay İhracat A.Ş.\n"
        << QStringList { "KARADENİZ ÇAY İHRACAT A.Ş." } << QStringList { "Rize" };
    QTest::newRow("a name with lower-case words that fills a list's field between semicolons")
        << "Por.;Dodávateľ;IČO\n9;Čistiace prostriedky Kubala, s.r.o.;46701223\n10;Pekáreň u mosta;35920144\n"
        << QStringList { "Čistiace prostriedky Kubala, s.r.o." } << QStringList();
    QTest::newRow("an empty item in a list of sponsors")
        << "The meeting was sponsored by Acme Widgets, , Beta Tools and Gamma Labs."
        << QStringList { "Acme Widgets", "Beta Tools", "Gamma Labs" } << QStringList();
    QTest::newRow("a trade's word inside a longer name ends none")
        << "The conveyor lines are supplied by Hollenbeck Bakery Systems, a Minneapolis manufacturer, and "
           "the bread by Ellerby Bakery.\n"
        << QStringList { "Ellerby Bakery" } << QStringList();
}

void tst_DizezAnalysis::tagRules()
{
    QFETCH(QString, text);
    QFETCH(QStringList, companies);
    QFETCH(QStringList, places);
    QStringList foundCompanies, foundPlaces;
    for (const FoundTag& tag : findTags(text, {}))
        (tag.type == "company" ? foundCompanies : foundPlaces).append(tag.name);
    QCOMPARE(foundCompanies, companies);
    foundPlaces.sort();
    places.sort();
    QCOMPARE(foundPlaces, places);
}

// Companies a document names as its seller, its employer or, on a receipt, in its letterhead: only
// on the papers where such a party is a company.
void tst_DizezAnalysis::partiesByType_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("companies");
    const QString sale = "Verkäufer: Papier Meyer, Hauptstraße 4\nArtikel 10 Kartons";
    QTest::newRow("the seller on an invoice") << sale << "invoice" << QStringList { "Papier Meyer" };
    QTest::newRow("the seller of a private sale") << sale << "contract" << QStringList();
    QTest::newRow("the employer on a cv") << "Arbeitgeber: Nordwind Logistik\nSeit 2019 Disponent"
                                          << "cv" << QStringList { "Nordwind Logistik" };
    QTest::newRow("a person named as seller") << "Verkäufer: Herr Max Muster\n"
                                              << "invoice" << QStringList();
    QTest::newRow("work on one's own account or at a hospital")
        << "Arbeitgeber: Selbständig\nEmployer: Freelance\nArbeitgeber: Klinikum Nord\n"
        << "cv" << QStringList();
    QTest::newRow("a school or a town as employer")
        << "Pracodawca: Zespół Szkół Technicznych nr 2\nArbeitgeber: Stadt Bielefeld, Bürgeramt\n"
           "Employer: Brightline Logistics\n"
        << "cv" << QStringList { "Brightline Logistics" };
    QTest::newRow("a receipt's letterhead") << "SUPERMERCADO EL SOL\nC/ Mayor 12\nTOTAL 1,45"
                                            << "receipt" << QStringList { "SUPERMERCADO EL SOL" };
    QTest::newRow("a shop's name in quotes") << "ΚΑΦΕΖΑΧΑΡΟΠΛΑΣΤΕΙΟ «Η ΑΓΛΑΪΑ»\nΣΥΝΟΛΟ 14,80 €"
                                             << "receipt" << QStringList { "Η ΑΓΛΑΪΑ" };
    QTest::newRow("a receipt that starts with its kind") << "KASSENBON\nBrot 2,10\nSUMME 2,10"
                                                         << "receipt" << QStringList();
    QTest::newRow("a field's line atop a receipt") << "Cajero: Pedro\nPan 1,20\nTOTAL 1,20"
                                                   << "receipt" << QStringList();
    QTest::newRow("a letter's first line") << "SUPERMERCADO EL SOL\nEstimado cliente,"
                                           << "letter" << QStringList();
    const QString work = "2011–2015: Snickare, Snickeri Ekdahl, Malmö\n"
                         "2005–2008: Högskoleingenjör, Chalmers tekniska högskola, Göteborg\n"
                         "2015–2017 — Graphiste junior, agence Pixel Rouge, Grenoble\n"
                         "2014 — Stage, Bureau Lenoir\n";
    QTest::newRow("employers on a cv's lines of work")
        << work << "cv" << QStringList { "Snickeri Ekdahl", "Pixel Rouge" };
    QTest::newRow("lines of work outside a cv") << work << "letter" << QStringList();
    QTest::newRow("schools under a cv's heading of schooling")
        << "Werkervaring\n2012 – 2015  Administratief medewerker, Bakkerij Hoogeveen, Zwolle\n\nOpleiding\n"
           "2008 – 2012  Bachelor Finance & Control, Windesheim, Zwolle\n\nWORK EXPERIENCE\n2016 – 2018: "
           "Clerk, Brightline Logistics, Leeds\n"
        << "cv" << QStringList { "Bakkerij Hoogeveen", "Brightline Logistics" };
    QTest::newRow("names in a script without capitals")
        << "शर्मा जनरल स्टोर\nशॉप नं. 14, मालवीय नगर, जयपुर\nकुल 60.00"
        << "receipt" << QStringList { "शर्मा जनरल स्टोर" };
    QTest::newRow("a cv's line of work in Devanagari")
        << "अप्रैल 2021 – वर्तमान    एचआर एक्ज़ीक्यूटिव, सह्याद्रि ऑटो कंपोनेंट्स प्राइवेट लिमिटेड, पुणे\n"
        << "cv" << QStringList { "सह्याद्रि ऑटो कंपोनेंट्स प्राइवेट लिमिटेड" };
    QTest::newRow("schools, hospitals and courts named by a compound")
        << "Arbeitgeber: Universitätsklinikum Essen\nWerkgever: Basisschool De Regenboog\nArbetsgivare: "
           "Katedralskolan\nArbeitgeber: Landgericht Bonn\nArbeitgeber: Holzbau Schreiner\n"
        << "cv" << QStringList { "Holzbau Schreiner" };
    QTest::newRow("a receipt's shop before its branch")
        << "ほっかいどう書店 札幌駅前店\n〒060-0806 札幌市北区北6条西4丁目\n合計 1,320円"
        << "receipt" << QStringList { "ほっかいどう書店" };
    QTest::newRow("a receipt's shop named like a branch") << "ほっかいどう書店\n合計 1,320円"
                                                          << "receipt" << QStringList { "ほっかいどう書店" };
    QTest::newRow("a receipt's shop named again with its legal form before it")
        << "ほっかいどう書店 札幌駅前店\n合計 1,320円\n株式会社ほっかいどう書店\n登録番号 T4430001047712"
        << "receipt" << QStringList { "株式会社ほっかいどう書店" };
    QTest::newRow("public bodies, a charity, an institute and a club on a cv's lines of work")
        << "2018–2021: Staff Nurse, Leeds General Infirmary, Leeds\n2015–2016: Prácticas, Comisión Europea, "
           "Bruselas\n2014–2015: Monitora, Valencia Club de Fútbol, Valencia\n2020 – obecnie: Księgowa, "
           "Miejski Ośrodek Pomocy Społecznej, Wieliczka\n2014–2016: Referentin, Caritasverband der "
           "Erzdiözese München, München\n2018–2022: Mitarbeiterin, Fraunhofer-Institut für Bauphysik, "
           "Stuttgart\n2016–2018: Staff Nurse, Brampton Care Homes, York\n"
        << "cv" << QStringList { "Brampton Care Homes" };
    QTest::newRow("a library atop its receipt") << "Stadtbibliothek Heilbronn\nJahresgebühr 20,00 EUR\n"
                                                   "Summe 20,00 EUR"
                                                << "receipt" << QStringList();
    QTest::newRow("a parish atop its receipt") << "PARROCCHIA SAN GIOVANNI BATTISTA\nRicevuti euro 150,00"
                                               << "receipt" << QStringList();
    QTest::newRow("a person selling on a receipt")
        << "Bäckerei Lohmann\nVerkäufer: Thomas Keller\nSUMME 2,10\n"
        << "receipt" << QStringList { "Bäckerei Lohmann" };
    QTest::newRow("persons by their titles as sellers")
        << "Seller: Mr. John Smith, 4 High Street\nVendeur : M. Pierre Martin\nVerkäufer: Dr. Anna Schulz\n"
           "Venditore: Sig. Mario Rossi\nVerkoper: Dhr. Jan de Vries\nSupplier: ING Bank\nSprzedawca: Pan "
           "Jan "
           "Kowalski\nPublisher: Pan Macmillan\n"
        << "invoice" << QStringList { "ING Bank", "Pan Macmillan" };
    QTest::newRow("a card's slip for the customer") << "CUSTOMER COPY\nSALE\nTOTAL 12.00"
                                                    << "receipt" << QStringList();
    QTest::newRow("service, a programme, a welfare body, one's own account, a kept name and a break on a cv")
        << "2010–2012: Volunteer, Peace Corps, Accra\n2008–2009: Grundwehrdienst, Bundeswehr, Köln\n2016: "
           "Intern, Erasmus Programme, Madrid\n2012: Zivildienst, Arbeiterwohlfahrt, Köln\nEmployer: "
           "Self\nEmployer: Confidential\n2013: Sabbatical, Travel, Madrid\n"
        << "cv" << QStringList();
    QTest::newRow("a till's greeting above the shop's name")
        << "Herzlich willkommen\nBäckerei Lohmann\nSUMME 2,10\n"
        << "receipt" << QStringList { "Bäckerei Lohmann" };
    QTest::newRow("a till's greeting without capitals above the shop's name")
        << "欢迎光临\n好又多超市 人民路店\n合计 56.80\n"
        << "receipt" << QStringList { "好又多超市" };
    QTest::newRow("a shop's name holding a greeting's letters")
        << "Boulangerie Mercier\nTOTAL 4,20 €\n"
        << "receipt" << QStringList { "Boulangerie Mercier" };
    QTest::newRow("the seller's label beside the buyer's in a form's columns")
        << "Sprzedawca:                             Nabywca:\nA. Wróbel                               M. "
           "Wróbel\n"
        << "invoice" << QStringList();
    QTest::newRow("makers and suppliers unknown, of many or to be looked up")
        << "Hersteller: Siehe Verpackung\nManufacturer: Generic\nLieferant: Diverse\nHersteller: "
           "Unbekannt\nManufacturer: EU\nHersteller: Stabilo\n"
        << "invoice" << QStringList { "Stabilo" };
    QTest::newRow("a receipt's form named above the shop") << "BEWIRTUNGSBELEG\nGasthaus Adler\nSumme 45,00\n"
                                                           << "receipt" << QStringList();
    QTest::newRow("public bodies named with a noun in lower case, agencies and a red cross on a cv")
        << "2016 – 2019: Účetní, Krajský úřad Středočeského kraje, Praha\n2020 – d.d.: Rådgiver, Vestland "
           "fylkeskommune, Bergen\n2019 – nyt: Suunnittelija, Tampereen kaupunki, Tampere\n2014 – 2016: "
           "Harjoittelija, Verohallinto, Helsinki\n2014 – 2016: Medewerker, Rijkswaterstaat, Utrecht\n2010 – "
           "2012: Önkéntes, Magyar Vöröskereszt, Budapest\n2016 – 2019: Economist, Spitalul Clinic Județean, "
           "Cluj-Napoca\n2019 – halen: Memur, İzmir İl Milli Eğitim Müdürlüğü, İzmir\n2012 – 2014: "
           "Assistent, "
           "Stockholms stad, Stockholm\n2012 – 2014: Verkoper, Fietsenwinkel De Spaak, Utrecht\n"
        << "cv" << QStringList { "Fietsenwinkel De Spaak" };
    QTest::newRow("an employer's label before a public body in lower case")
        << "Arbeidsgiver: Vestland fylkeskommune\nArbeitgeber: Holzbau Schreiner\n"
        << "cv" << QStringList { "Holzbau Schreiner" };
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
    QTest::newRow("a person's name atop a private receipt")
        << "Anna Berg\nQuittung über 150 Euro für Babysitting\n"
        << "receipt" << QStringList();
    QTest::newRow("a family, an aid service and a firm named for families on a cv's lines of work")
        << "2010–2012: Au-pair, Familie Schneider, Lyon\n2008: Zivildienst, Malteser Hilfsdienst, "
           "Köln\n2013: "
           "Verkäufer, Bäckerei Lohmann, Köln\n2011: Empfang, Family Dental Care, Köln\n"
        << "cv" << QStringList { "Bäckerei Lohmann", "Family Dental Care" };
    QTest::newRow("the clerk named by a given name on a receipt, the maker kept")
        << "Landbäckerei Hofmeister\nKassenbon\nVerkäufer: Theresa           Kasse 1\nVendeur : Loïc\n"
           "Kaffee, Hersteller: Brennwald\nSUMME 2,10\n"
        << "receipt" << QStringList { "Brennwald", "Landbäckerei Hofmeister" };
    QTest::newRow("a receipt's kind spaced out atop it")
        << "                    領 収 書\n\n株式会社ほくりく設計 様\n金額 ￥48,620\n"
        << "receipt" << QStringList { "株式会社ほくりく設計" };
    QTest::newRow("a town's office atop a receipt for a fee")
        << "Landeshauptstadt München\nKreisverwaltungsreferat\nKassenbeleg\nGebühr Reisepass 70,00 EUR\n"
           "SUMME 70,00 EUR\n"
        << "receipt" << QStringList();
    QTest::newRow("a cv's years at home, with a fire brigade, a chamber and a parliament")
        << "2021 – heute: Elektrikerin, Elektro Wagner, Passau\n2019 – 2021: Elternzeit, Familie, Passau\n"
           "2016 – 2018: Bundesfreiwilligendienst, Freiwillige Feuerwehr Passau, Passau\n2014 – 2016: "
           "Auszubildende, Handwerkskammer Niederbayern-Oberpfalz, Passau\n2013 – 2014: Intern, House of "
           "Commons, London\n"
        << "cv" << QStringList { "Elektro Wagner" };
    QTest::newRow("a maker's field that gives the origin")
        << "Produttore: Made in Italy\nHersteller: Hergestellt in Deutschland\nManufacturer: Tide "
           "Instruments\n"
        << "invoice" << QStringList { "Tide Instruments" };
    QTest::newRow("a cv's employer with a firm's word in lower case inside its name")
        << "Praxe\n09/2014 – 03/2019 Přípravář a mistr, Stavební firma Vojtěch Kubala, Frýdek-Místek\n"
        << "cv" << QStringList { "Stavební firma Vojtěch Kubala" };
    QTest::newRow("a name by its trade that the text writes only with its form, the letterhead in capitals")
        << "KESTREL & VANE JOINERY LTD\nUnit 2, Mill Lane\nInvoice No: 118\n\nKestrel & Vane Joinery Ltd, "
           "registered in England and Wales No. 01234567.\n"
        << "invoice" << QStringList { "KESTREL & VANE JOINERY LTD" };
}

void tst_DizezAnalysis::partiesByType()
{
    QFETCH(QString, text);
    QFETCH(QString, type);
    QFETCH(QStringList, companies);
    QStringList found;
    for (const FoundTag& tag : findTags(text, {}, QString(), type)) {
        if (tag.type == "company")
            found.append(tag.name);
    }
    QCOMPARE(found, companies);
}

// Companies by the text's language: a language's grammar puts words before a firm's name.
void tst_DizezAnalysis::companiesByLanguage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("companies");
    const QString turkish
        = "Siparişiniz Anadolu Kargo Taşımacılık A.Ş. tarafından teslim alınmıştır.\nÖdemeniz "
          "Akdeniz Katılım Bankası A.Ş. ile alınmıştır.\nDeniz Kargo Lojistik A.Ş. getirdi.";
    QTest::newRow("turkish: a possessive noun opens the sentence before the name")
        << turkish << "tur"
        << QStringList { "Anadolu Kargo Taşımacılık A.Ş.", "Akdeniz Katılım Bankası A.Ş.",
               "Deniz Kargo Lojistik A.Ş." };
    QTest::newRow("the same words in another language's text")
        << "Siparişiniz Anadolu Kargo A.Ş. came."
        << "eng" << QStringList { "Siparişiniz Anadolu Kargo A.Ş." };
    const QString banks = "The money went through a Swiss Bank, then an Offshore Bank, then to Harbour "
                          "Savings Bank.";
    QTest::newRow("english: a kind of bank after an indefinite article")
        << banks << "eng" << QStringList { "Harbour Savings Bank" };
    QTest::newRow("italian: a bank after the preposition a") << "Bonifico a Deutsche Bank."
                                                             << "ita" << QStringList { "Deutsche Bank" };
    // Firms named by their trade's word, or called firms by a sentence, without a legal form.
    QTest::newRow("trade: a German letterhead and the firm a sentence calls one")
        << "Elektro Wagner\nMeisterbetrieb · Inh. Stefan Wagner\nHauptstraße 48 · 97447 Gerolzhofen\n\n"
           "Die neue Heizung baut die Firma Hüls Haustechnik ein. Das Mehl kommt von der Kunstmühle "
           "Gunzenhausen."
        << "deu" << QStringList { "Elektro Wagner", "Hüls Haustechnik", "Kunstmühle Gunzenhausen" };
    QTest::newRow("trade: a German heading's nouns name no firm")
        << "Bäckerei Öffnungszeiten\nMontag bis Freitag 6 bis 18 Uhr, Samstag 6 bis 12 Uhr."
        << "deu" << QStringList {};
    QTest::newRow("trade: Italian names in a sentence end at the next trade and at the seat")
        << "In piazza i forni della Pasticceria Donizetti e del Panificio Rota sforneranno il pane; la "
           "farina arriva dal Molino Pagani di Treviglio."
        << "ita" << QStringList { "Pasticceria Donizetti", "Panificio Rota", "Molino Pagani" };
    QTest::newRow("trade: a French letterhead in capitals and a firm joined by 'et'")
        << "MENUISERIE GIRAUD & FILS\n12 rue des Artisans\n\nTrois devis : l'entreprise Delattre et Fils "
           "(Albert) et Transports Chevalier."
        << "fra" << QStringList { "MENUISERIE GIRAUD & FILS", "Delattre et Fils", "Transports Chevalier" };
    QTest::newRow("trade: Spanish, Dutch and Polish sentences")
        << "Se pedirá patrocinio a Cervezas Cruzcampo y a Farmacia Reina. Huurinstrumenten van Muziekhandel "
           "Kroon gaan terug."
        << "spa" << QStringList { "Cervezas Cruzcampo", "Farmacia Reina" };
    QTest::newRow("trade: Dutch sentences")
        << "Huurinstrumenten van Muziekhandel Kroon moeten terug. Na afloop schenkt Koffiebranderij Het "
           "Zeepaardje koffie; bakkerij Hoogeveen & Zn. levert."
        << "nld" << QStringList { "Muziekhandel Kroon", "Koffiebranderij Het Zeepaardje", "Hoogeveen & Zn." };
    QTest::newRow("trade: Polish sentence")
        << "Granit dostarczy Kopalnia Granitu Strzegom, a impregnaty pochodzą od firmy Remmers."
        << "pol" << QStringList { "Kopalnia Granitu Strzegom", "Remmers" };
    QTest::newRow("trade: a letterhead in capitals of a name its legal form finds")
        << "DRUKARNIA ODRZAŃSKA Sp. z o.o.\nul. Kościuszki 12, Wrocław\n\nSprzedawca: Drukarnia Odrzańska "
           "Sp. z "
           "o.o."
        << "pol" << QStringList { "DRUKARNIA ODRZAŃSKA Sp. z o.o." };
    QTest::newRow("trade: English names that end in a small firm's trade")
        << "The pump was lent by Dacre Plant Hire, the cakes are by Sugar & Spice Bakery and the timber "
           "comes from Ellerby Sawmills. Pay to Yorkshire Building Society or book with Greenhalgh's Garden "
           "Centre. Our football coaches and the Football Coaches meet on Monday."
        << "eng"
        << QStringList { "Dacre Plant Hire", "Sugar & Spice Bakery", "Ellerby Sawmills",
               "Yorkshire Building Society", "Greenhalgh's Garden Centre" };
    QTest::newRow("trade: the owner's name after a shop's, a name on the sentence's next line")
        << "Kwiaciarnia Leśna Anna Dudziak\nul. Leśna 4\n\nTransport zapewni firma\nTranspol z Krakowa."
        << "pol" << QStringList { "Kwiaciarnia Leśna Anna Dudziak", "Transpol" };
    QTest::newRow("trade: a street and its number on the sentence's next line are no part of the name")
        << "Il progetto è curato dallo Studio Amministrazioni Maffei\nVia Vercelli, 12 e dallo studio Rota."
        << "ita" << QStringList { "Studio Amministrazioni Maffei" };
    QTest::newRow("trade: a town after a name that the text writes without it before its form")
        << "Onderwerp: Bestelling week 12 – Bakkerij De Graanschuur Zwolle\n\nGraag leveren wij op "
           "dinsdag.\n\nMet vriendelijke groet,\nBakkerij De Graanschuur B.V.\nZwolle"
        << "nld" << QStringList { "Bakkerij De Graanschuur B.V.", "Bakkerij De Graanschuur" };
    QTest::newRow("trade: the kind of company with its capital after a comma is no part of the name")
        << "Entre les soussignés : la société Cabinet Garnier Immobilier, SARL au capital de 15 000 €, RCS "
           "Grenoble 412 556 780, et la Boulangerie Vidal, SAS, rue des Alpes."
        << "fra" << QStringList { "Cabinet Garnier Immobilier", "Boulangerie Vidal, SAS" };
    QTest::newRow("trade: a street and its number on the line after a trade's noun are the address's")
        << "Horeca- en cateringgroothandel\nMolenweg 12, 9101 AB Dokkum\ngedeponeerd bij de Kamer van "
           "Koophandel."
        << "nld" << QStringList {};
    QTest::newRow("trade: a heading above a name on the next line is no sentence")
        << "Transportes\nMadrid, Sevilla y Zaragoza cada día."
        << "spa" << QStringList {};
    QTest::newRow("trade: Swedish and Norwegian names, a chamber of commerce")
        << "Julbord hålls på Hotell Utsikten i Köping."
        << "swe" << QStringList { "Hotell Utsikten" };
    QTest::newRow("trade: the Dutch chamber of commerce is no trade")
        << "Ingeschreven bij de Kamer van Koophandel Midden-Nederland onder nummer 3021."
        << "nld" << QStringList {};
    QTest::newRow("trade: a CV's field after a comma, a name that starts with a joining word")
        << "Été 2015 : Saisonnier, Domaine du Grand Chêne, Gaillac\nHôtel de Ville de Lyon, stage"
        << "fra" << QStringList { "Domaine du Grand Chêne" };
    QTest::newRow("trade: the legal form after a name with a lower-case word")
        << "Os vidros subminístraos Cristalería do Miño, S.A., de Ourense."
        << "glg" << QStringList { "Cristalería do Miño, S.A." };
    QTest::newRow("trade: tree nurseries are no schools")
        << "Varenr;Navn;Leverandør\n1;Æble;Hammershøj Planteskole\n2;Blomme;Baumschule Petersen GmbH\n"
        << "dan" << QStringList { "Baumschule Petersen GmbH", "Hammershøj Planteskole" };
    QTest::newRow("trade: a name written with and without its legal form, each spelling")
        << "Zprostředkovatel: Reality Haná s.r.o., Olomouc\nProvizi hradí pronajímatel společnosti Reality "
           "Haná "
           "podle smlouvy."
        << "ces" << QStringList { "Reality Haná s.r.o.", "Reality Haná" };
    QTest::newRow("trade: a letterhead in capitals with its form and a signature in mixed case")
        << "CARPINTARÍA IRMÁNS VILARIÑO, S.L.\nRúa do Porto 4, Vigo\n\nUn cordial saúdo,\n\nBrais Vilariño\n"
           "Carpintaría Irmáns Vilariño\n"
        << "glg" << QStringList { "CARPINTARÍA IRMÁNS VILARIÑO, S.L.", "Carpintaría Irmáns Vilariño" };
    QTest::newRow("trade: a person or a word in capitals after a firm's word")
        << "Habló con la empresa Juan García ayer. Configure la empresa DEFAULT en el archivo."
        << "spa" << QStringList {};
    QTest::newRow("trade: a statement's label before a bank's name, read again from the bank")
        << "Kontostand Sparkasse Vorderpfalz am 31.12.: 9.212,55 €\nÜberweisung Sparkasse Vorderpfalz "
           "vom 2.1.\n"
        << "deu" << QStringList { "Sparkasse Vorderpfalz" };
    QTest::newRow("trade: development and national banks are public, a savings bank beside them a firm")
        << "A hitelt a Magyar Fejlesztési Bank adja, a számlát a Győri Takarék Bank vezeti; a kamatot a "
           "Magyar Nemzeti Bank alapkamata adja. Garanția: Banca Națională a României."
        << "hun" << QStringList { "Győri Takarék Bank" };
    QTest::newRow("trade: a department's field on a payslip")
        << "Stilling:      Kokk, 100 %      Avdeling: Restaurant Bryggen 14\nVi spiste på Hotell "
           "Fjordgløtt.\n"
        << "nob" << QStringList { "Hotell Fjordgløtt" };
    QTest::newRow("trade: a venue's noun alone after a firm's word starts a longer name")
        << "Der Kiosk wird von der Firma Bistro am Wasser Gülcan Aydin betrieben, die Getränke liefert die "
           "Firma Kessler Getränkehandel."
        << "deu" << QStringList { "Kessler Getränkehandel" };
    QTest::newRow("trade: a title's phrase over a signature's next line, a sentence over the line")
        << "Atenciosamente,\n\nRafael Bittencourt\nAnalista de Planejamento de Transportes\nMatrícula "
           "20-0317\nO frete foi feito pela Transportes\nRápido Iguaçu em março.\n"
        << "por" << QStringList { "Transportes Rápido Iguaçu" };
    QTest::newRow("trade: the trade's words before a quoted name and its form")
        << "PRZEDSIĘBIORSTWO HANDLOWO-USŁUGOWE „TERMOSTAL” Sp. z o.o.\nul. Przemysłowa 14\n"
        << "pol" << QStringList { "PRZEDSIĘBIORSTWO HANDLOWO-USŁUGOWE „TERMOSTAL” Sp. z o.o." };
    QTest::newRow("trade: partners joined by a plus")
        << "Die Planung übernahm das Ingenieurbüro\nLechner + Partner. Der Zuschuss beträgt 40 Prozent."
        << "deu" << QStringList { "Ingenieurbüro Lechner + Partner" };
    QTest::newRow("trade: a cooperative named by its trade")
        << "Bread comes from the Pennine Bakery Co-operative, cakes from Calder Valley Bakery."
        << "eng" << QStringList { "Calder Valley Bakery" };
    QTest::newRow("trade: a body or an event named on after a trade")
        << "The Kent Cider Industries Association met at the Medway Electronics Show; Hallam Electronics "
           "exhibited."
        << "eng" << QStringList { "Hallam Electronics" };
    QTest::newRow("trade: a small firm's kind before its trade")
        << "My favourite Craft Brewery is Black Sheep Brewery; the Community Bakery is run by volunteers."
        << "eng" << QStringList { "Black Sheep Brewery" };
    QTest::newRow("trade: a sentence's line breaking inside the name, before its last word and form")
        << "Den Auftrag hat die Firma Haustechnik\nBrunner GmbH & Co. KG aus Essenbach erhalten."
        << "deu" << QStringList { "Haustechnik Brunner GmbH & Co. KG" };
    QTest::newRow("trade: a central bank named by its country alone")
        << "Norges Bank har satt opp renten igjen. Vi har konto i Sandnes Sparebank."
        << "nob" << QStringList { "Sandnes Sparebank" };
    QTest::newRow("trade: a Romance bank's name of more words, not its branch after it")
        << "La Banque Populaire Rives de Paris et la Banque de France ont été informées. Virement : Banca "
           "Popolare di Sondrio Filiale di Milano."
        << "fra" << QStringList { "Banque Populaire Rives de Paris", "Banca Popolare di Sondrio" };
    QTest::newRow("trade: a Romance bank's name joined by an elided article, or by \"and\" and an article")
        << "Virement à la Banque Armoricaine de l'Estuaire, agence de Vannes. Bonifico presso Banca del "
           "Canavese e della Dora S.p.A., filiale di Ivrea."
        << "fra"
        << QStringList { "Banque Armoricaine de l'Estuaire", "Banca del Canavese e della Dora S.p.A." };
    QTest::newRow("trade: a regional bank's name of more words, not the card's word after it")
        << "Paiement CB Crédit Agricole Atlantique Vendée\nCrédit Mutuel Anjou CB 4312\n"
        << "fra" << QStringList { "Crédit Agricole Atlantique Vendée", "Crédit Mutuel Anjou" };
    QTest::newRow("trade: a public body's or a school's own unit named by a trade's noun")
        << "Le Cabinet du Maire informe que les Établissements Scolaires ferment. Domaine Public Maritime : "
           "accès interdit. La Boulangerie Marchand reste ouverte."
        << "fra" << QStringList { "Boulangerie Marchand" };
    QTest::newRow("trade: a hospital's pharmacy beside a shop")
        << "Apteka Szpitalna wydaje leki. Pracownia Kamieniarska Nowak zaprasza."
        << "pol" << QStringList { "Pracownia Kamieniarska Nowak" };
    QTest::newRow("trade: a German body's office in the genitive")
        << "Das Ingenieurbüro des Landkreises prüft den Antrag, das Ingenieurbüro Lechner plant."
        << "deu" << QStringList { "Ingenieurbüro Lechner" };
    QTest::newRow("trade: sponsors named by their office, public funds and programmes")
        << "The trophies were donated by Mayor Jane Smith, Councillor Tom Brown and Nidd Valley Motors. The "
           "trip was funded by Erasmus Plus and the Fondo Social Europeo."
        << "eng" << QStringList { "Nidd Valley Motors" };
    QTest::newRow("trade: a bank's whole name over a line beside its start")
        << "Le tournoi est sponsorisé par Crédit Mutuel de\nBretagne et la Boulangerie Morvan."
        << "fra" << QStringList { "Crédit Mutuel de Bretagne", "Boulangerie Morvan" };
    QTest::newRow("trade: an event and a national domain named after a trade's word")
        << "Le Garage Rock Festival revient. Le Domaine National de Chambord accueille le public. Le Garage "
           "Moreau répare les voitures."
        << "fra" << QStringList { "Garage Moreau" };
    QTest::newRow("trade: a transfer's party before a bank's word")
        << "Empfänger Bank: Nordbank Kiel\nKontoinhaber Bank Austria\n"
        << "deu" << QStringList { "Bank Austria" };
    QTest::newRow("trade: a bank's name before its account's or its agency's word")
        << "Bonifico su Banca Etica Conto Corrente n. 1234 oppure su Banco BPM Agenzia 12."
        << "ita" << QStringList { "Banca Etica", "Banco BPM" };
    QTest::newRow("trade: a firm's word with the adjective of its kind")
        << "La visita è a carico dell'azienda Sanitaria Locale di Lodi. Lavoro presso la ditta Individuale "
           "di mio padre. L'impresa Edile Rossi ha finito. La ditta Bianchi Impianti installa."
        << "ita" << QStringList { "Bianchi Impianti" };
    QTest::newRow("trade: a firm's word with the adjective of its kind, at a sentence's start")
        << "Firma Rodzinna Nowak zaprasza. Ofertę złożyła firma Dachpol."
        << "pol" << QStringList { "Dachpol" };
    QTest::newRow("trade: a society of a place's friends after a firm's word")
        << "Členové společnosti Přátelé Prahy se sešli. Zakázku získala společnost Stavby Brno."
        << "ces" << QStringList { "Stavby Brno" };
    QTest::newRow("trade: Poland's cooperative banks by their land, and the town's adjective after it")
        << "Bank: Bank Spółdzielczy Ziemi Krakowskiej\nKonto w Banku Spółdzielczym w Pruszczu Gdańskim – "
           "bez zmian."
        << "pol"
        << QStringList { "Bank Spółdzielczy Ziemi Krakowskiej", "Banku Spółdzielczym w Pruszczu Gdańskim" };
    QTest::newRow("trade: a firm's word before a column's gap names nothing in the next column")
        << "Firma y sello de la empresa                         Recibí\nLo hizo la empresa Talleres Morales."
        << "spa" << QStringList { "Talleres Morales" };
    QTest::newRow("trade: a sentence's line broken after a joining word inside the name")
        << "Os programas foram impressos em papel fornecido pela Papelaria Industrial do\nDouro, como "
           "sempre."
        << "por" << QStringList { "Papelaria Industrial do Douro" };
    QTest::newRow("trade: a small trader's form after a trade's name")
        << "Die Wartung macht die Firma Wärmetechnik Obermaier e.K. aus Königsbrunn."
        << "deu" << QStringList { "Wärmetechnik Obermaier e.K." };
    QTest::newRow("trade: a partnership's form after a trade's name, in capitals or not")
        << "Werkgever:       Bakkerij De Gouden Korst V.O.F.\nMet vriendelijke groet,\nSchildersbedrijf De "
           "Boer & Zn. v.o.f.\n"
        << "nld"
        << QStringList { "Bakkerij De Gouden Korst V.O.F.", "Schildersbedrijf De Boer & Zn. v.o.f." };
    QTest::newRow("trade: an Italian partnership's form in lower case")
        << "Il mobilificio acquista dalla Falegnameria F.lli Pezzotta snc di Albano."
        << "ita" << QStringList { "Falegnameria F.lli Pezzotta snc" };
    QTest::newRow("trade: Polish adjectives of a trade's kind alone, the firm's name on the next line")
        << "PRZEDSIĘBIORSTWO HANDLOWO-USŁUGOWE              Wspólnota Mieszkaniowa\nKOWALCZYK             "
           "           ul. Dietla 64\nZamówienie dla firmy Piekarnia Mazurek."
        << "pol" << QStringList { "Piekarnia Mazurek" };
    QTest::newRow("trade: the firm's seat after a joining word at the sentence's end")
        << "Le transport sera assuré par les Autocars Brochard-Guérin de Nantes. Le départ aura lieu à 8 h."
        << "fra" << QStringList { "Autocars Brochard-Guérin" };
}

void tst_DizezAnalysis::companiesByLanguage()
{
    QFETCH(QString, text);
    QFETCH(QString, language);
    QFETCH(QStringList, companies);
    QStringList found;
    for (const FoundTag& tag : findTags(text, {}, language)) {
        if (tag.type == "company")
            found.append(tag.name);
    }
    // The order of the tags means nothing.
    found.sort();
    companies.sort();
    QCOMPARE(found, companies);
}

// Places by the text's language: languages that decline place names put case endings on them, and
// the name counts with them only in such a language's text; where only names are capitalised, a
// place joined to another capitalised word is part of a longer name.
void tst_DizezAnalysis::placesByLanguage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("places");
    QTest::newRow("polish locative") << "Umowa zawarta w Krakowie dnia 1 marca 2024 r."
                                     << "pol" << QStringList { "Krakau" };
    QTest::newRow("albanian definite") << "Do të ndërpritet furnizimi me ujë në disa lagje të Tiranës."
                                       << "sqi" << QStringList { "Tirana" };
    QTest::newRow("hungarian inessive") << "A konferenciát Budapesten tartják."
                                        << "hun" << QStringList { "Budapest" };
    QTest::newRow("no ending in a language that has none") << "Er wohnt in Krakowie, sagt er."
                                                           << "deu" << QStringList();
    QTest::newRow("a greek surname in the genitive") << "Επώνυμο / Όνομα: Γεωργίου Μαρία"
                                                     << "ell" << QStringList();
    QTest::newRow("a place inside a longer name")
        << "The Chicago Tribune wrote about Ian Jackson. In Chicago it rained, as in Lisbon Portugal."
        << "eng" << QStringList { "Chicago", "Lissabon", "Portugal" };
    QTest::newRow("german capitalises nouns after places") << "Wir treffen uns in Wien Mitte."
                                                           << "deu" << QStringList { "Wien" };
    QTest::newRow("words that only look declined") << "Polsce i Polakom, a Warszawka to co innego."
                                                   << "pol" << QStringList();
    QTest::newRow("ukrainian locative with its vowel changed") << "У суботу у Києві відкрилася бібліотека."
                                                               << "ukr" << QStringList { "Kiew" };
    QTest::newRow("czech locative with its consonant softened")
        << "Sídlo firmy je v Praze, pobočka v Ostravě."
        << "ces" << QStringList { "Prag", "Ostrau" };
    QTest::newRow("given names and another language's name joined to a surname, language unknown")
        << "Fixed by (Maurice Butler) and by Malte Legenhausen; a trip to Mauritius. Sidney wrote back."
        << "und" << QStringList { "Mauritius" };
    QTest::newRow("a town joined by and to a place found, german")
        << "Gäste aus Flensburg und Neumünster, dazu Paul Trier und Lisa Bonn."
        << "deu" << QStringList { "Flensburg", "Neumünster" };
    QTest::newRow("a town joined by and to a place found, declined")
        << "Грали шахісти з Харкова, Полтави, Дніпра та Львова. Переміг Андрій Полтава."
        << "ukr" << QStringList { "Charkow", "Poltawa", "Dnjepropetrowsk", "Lwow" };
    QTest::newRow("an institution after an elided article")
        << "Il torneo, organizzato con l'Università di Bologna, si terrà a Genova."
        << "ita" << QStringList { "Genua" };
    QTest::newRow("another language's name that is this one's declined")
        << "Jesienią gościliśmy chór z Wilna."
        << "pol" << QStringList { "Vilnius" };
    QTest::newRow("a name broken over the lines of running text")
        << "Лучший результат в гонке на десять километров показала Ольга\nСамара — второе место в Казани."
        << "rus" << QStringList { "Kasan" };
    QTest::newRow("a quoted name of capitalised words")
        << "Die Kreuzfahrt mit der „Prinzessin Berlin“ führte nach Oslo."
        << "deu" << QStringList { "Oslo" };
    QTest::newRow("a capitalised word after a colon is a name where sentences go on in lower case")
        << "Depuis la Suisse : Martine Genève prend le train de Lausanne."
        << "fra" << QStringList { "Schweiz", "Lausanne" };
    QTest::newRow("an article between the preposition and the name, greek")
        << "Ορεινός αγώνας με αναχώρηση από το Ηράκλειο."
        << "ell" << QStringList { "Heraklion" };
    QTest::newRow("an address's town without its postcode")
        << "Herrn\nStefan Lindau\nKapellenweg 3\nBregenz\nÖsterreich\n\nTagesordnung Punkt 3\nEssen und "
           "Trinken"
        << "deu" << QStringList { "Bregenz", "Österreich" };
    QTest::newRow("a country under its short name in an address")
        << "Адрес: ул. Ленина, д. 25, Екатеринбург, 620014, Россия"
        << "rus" << QStringList { "Jekaterinburg", "Russische Föderation" };
    QTest::newRow("turkish endings after an apostrophe")
        << "Proje 2016'da İzmir'de başlatıldı; simgeleri Antalya'dan Deniz Yılmaz çizdi."
        << "tur" << QStringList { "Izmir", "Antalya" };
    QTest::newRow("a case ending that says where, hungarian")
        << "Az első találkozót 2011-ben Szegeden tartották, és Győrből is érkeztek. Szabó Péter írta."
        << "hun" << QStringList { "Szeged", "Győr" };
    QTest::newRow("lists of other names before a comma")
        << "Our releases so far: Lucca, Siena, Bergen and Hamm. The team (Anna, Sofia, Florence and "
           "Victoria) met in Oslo, Bergen and Leiden."
        << "eng" << QStringList { "Oslo", "Bergen", "Leiden" };
    QTest::newRow("a table's column whose heading names no place")
        << "version,codename,city,released\n1.0,Lucca,Nantes,1999-02-01\n1.1,Siena,,1999-11-15\n"
           "2.0,Bergen,Rennes,2001-05-20\n"
        << "und" << QStringList { "Nantes", "Rennes" };
    QTest::newRow("greek accusative without its final sigma")
        << "Αγώνας δρόμου στον Πειραιά, με τον Γιώργο Παπαδόπουλο."
        << "ell" << QStringList { "Piräus" };
    QTest::newRow("polish locative with its consonant softened")
        << "Planujemy koncerty w Pradze i we Wrocławiu."
        << "pol" << QStringList { "Prag", "Breslau" };
    QTest::newRow("cities and countries in other scripts")
        << "המשרד שלנו: רחוב יפו 12, ירושלים, ישראל. הסניף: شارع الشيخ زايد، دبي"
        << "heb" << QStringList { "Jerusalem", "Israel" };
    QTest::newRow("hebrew: a preposition glued on")
        << "נסענו לירושלים ואחר כך טיילנו בישראל כולה. יהיה לנו מקום ברכב."
        << "heb" << QStringList { "Jerusalem", "Israel" };
    QTest::newRow("arabic: the arabic comma, a preposition glued on or apart")
        << "شركة الواحة للتجارة، دبي\nمكاتبنا في القاهرة وفرعنا بعمّان\nهذا العرض ساري لمدة 30 يوماً."
        << "ara" << QStringList { "Dubai", "Kairo", "Amman" };
    QTest::newRow("japanese: a city before its ending, not inside another word")
        << "〒530-0001 大阪府大阪市北区梅田1-2-3\n2010年4月　京都府立桂高等学校 入学\n氏名　豊田　太郎"
        << "jpn" << QStringList { "Osaka" };
    QTest::newRow("chinese: after a preposition or before its ending")
        << "地址：上海市闵行区\n我们在郑州工作。上海华明印刷有限公司"
        << "zho" << QStringList { "Shanghai", "Zhengzhou" };
    QTest::newRow("korean: a name alone or before a particle")
        << "부산광역시 강서구 녹산산단로 123\n참조: 서울 본사\n창원에서 만나요. 대구탕\n이 나라에서 살아요."
        << "kor" << QStringList { "Busan", "Seoul", "Changwon" };
    QTest::newRow("a town's english name over another language's name for another town")
        << "Our new office in Hangzhou opens next week; the one in Jaipur in May."
        << "eng" << QStringList { "Hangzhou", "Jaipur" };
    QTest::newRow("hungarian: a last vowel lengthened before the ending")
        << "Nyíregyházán születtem, Debrecentől nem messze, és Kecskemétre költöztem."
        << "hun" << QStringList { "Nyíregyháza", "Debrecen", "Kecskemét" };
    QTest::newRow("one town under one name whatever the spelling, german")
        << "Die Messe in Charkiw beginnt am Montag."
        << "deu" << QStringList { "Charkow" };
    QTest::newRow("one town under one name whatever the spelling, portuguese")
        << "Ela vive há dez anos em Nova Iorque."
        << "por" << QStringList { "New York" };
    QTest::newRow("a postal district or a postcode after an address's town")
        << "Trykkeriet Skov\nSkovvej 4\n8000 Aarhus C\nDanmark\n\nSend it to 4 Mill Lane, Cambridge CB2 1RX."
        << "dan" << QStringList { "Aarhus", "Dänemark", "Cambridge" };
    QTest::newRow("a town after a company's name, in brackets or not")
        << "Umsetzung: Pixelwerft Kommunikation UG (haftungsbeschränkt), Braunschweig. Druck: Beta Druck "
           "GmbH, Hildesheim."
        << "deu" << QStringList { "Braunschweig", "Hildesheim" };
    QTest::newRow("a preposition at the end of a line of running text, not a street's")
        << "Nous avons reçu une offre pour la sonorisation de Van Damme Audio à\nNamur ; le prochain match "
           "aura lieu au stade de la rue de\nBordeaux. Adresse :\nLiège\n"
        << "fra" << QStringList { "Namür" };
    QTest::newRow("a quarter of a town after an indefinite article")
        << "Un échange avec l'association d'un quartier de Grenoble ; le quartier de Lyon est une rue."
        << "fra" << QStringList { "Grenoble" };
    QTest::newRow("polish: a last syllable's ó opened before an ending")
        << "Pracowałam w Tarnowie, potem w firmie z Rzeszowa. Pan Tarnowski też."
        << "pol" << QStringList { "Tarnów", "Rzeszów" };
    QTest::newRow("polish: plural countries and a dropped e")
        << "Wyjechał do Niemiec, potem mieszkał na Węgrzech i we Włoszech. Koncert w Ołomuńcu. Pan Kowaliec."
        << "pol" << QStringList { "Deutschland", "Ungarn", "Italien", "Olomouc" };
    QTest::newRow("a town after an abbreviation of town")
        << "за адресою: м. Львів, вул. Городоцька, 112; Орендар: м. Харків. Підписав Р. Суми"
        << "ukr" << QStringList { "Lwow", "Charkow" };
    QTest::newRow("a town before a state's code")
        << "Mail: 2 Desert Road, Phoenix, AZ 85001. Runs on Phoenix OS and Santa Clara OS\n"
           "Sales: Santa Clara CA 95050\nNew systems: Darwin, SCO, Windows. Thanks to Anna B, Alice S, Tom."
        << "eng" << QStringList { "Phoenix", "Santa Clara" };
    QTest::newRow("towns abroad known from addresses only")
        << "Apple Inc., 1 Infinite Loop, Cupertino, CA 95014\nUSA\nBlue Ltd, Bothell, WA 98011\nPort Road, "
           "Tema, Ghana\n\nAs Paul Tema said, Cupertino is sunny; in 2019 Bothell grew."
        << "eng" << QStringList { "Cupertino", "Vereinigte Staaten", "Bothell", "Tema", "Ghana" };
    QTest::newRow("lists of systems and of people, thanks and counts")
        << "Nettle compiles on Tru64, Darwin, FreeBSD and Linux. GCC supports Aarch64, ARM, Darwin, IA-64.\n"
           "Thanks to Markus Weippert, Martin, Martin Liska. Thanks to David and Russell.\n"
           "We ship about 108 Noto families.\n101 Reykjavík\nHe lives in Darwin, Australia."
        << "eng" << QStringList { "Reykjavík", "Darwin", "Australien" };
    QTest::newRow("an address's town and country in capitals")
        << "SARL Dupont\n12 rue de la Paix\n75008 PARIS\nFRANCE\n\nCopie : Atelier Roux, 42000 SAINT-ÉTIENNE "
           "CEDEX 1\nNOTRE BUREAU DE NICE\nTél. 0800 LONDON OFFICE"
        << "fra" << QStringList { "Paris", "Frankreich", "Saint-Étienne" };
    QTest::newRow("a column of towns in a table of semicolons or tabs")
        << "tagsz;nev;varos;tagdij_2025\n101;Kovács;Debrecen;fizetve\n102;Tóth;Szeged;fizetve\n\n"
           "nr\tmiejscowosc\tkod\n1\tKalisz\t62-800\n2\tKonin\t62-500\n\n"
           "name;address;note\nKestrel;47 Park Road Springfield;\nNova;4 Main Road;Salem\n"
        << "hun" << QStringList { "Debrecen", "Szeged", "Kalisch", "Konin" };
    QTest::newRow("a copyright's years before its holders, a longer name before a country")
        << "Copyright: 2005,2007-2020 Nokia\n           2014 NICE s.r.l\n"
           "Copyright: 2001-2022, Alliance for Open Media\n"
           "Copyright: 2015 RWTH Aachen University, Federal Republic of Germany\n"
           "Copyright 1998 by Alan Hourihane, Wigan, England.\n\nBüro: 2000 Antwerpen\n"
        << "eng" << QStringList { "Deutschland", "Wigan", "Antwerpen" };
    QTest::newRow("a route's end after an arrow, a country after the article, a state before a postcode")
        << "Göteborg C  ->  Karlstad C\nBusy - Trier\nExports to the UK rose; the UK Parliament met.\n"
           "Purdue Research Foundation, West Lafayette, Indiana 47907\n"
        << "eng" << QStringList { "Göteborg", "Karlstad", "Vereinigtes Königreich", "West Lafayette" };
    QTest::newRow("serbian cyrillic names of serbia's towns")
        << "Нови Сад, 3. април 2024.\n\nШтампарија Колор\nБулевар ослобођења 12\nНови Сад\n\nЖивим у "
           "Суботици."
        << "srp" << QStringList { "Novi Sad", "Subotica" };
    QTest::newRow("hebrew: a preposition glued to a longer name") << "תודה על החבילה ששלחת לנו מתל אביב."
                                                                  << "heb" << QStringList { "Tel-Aviv" };
    QTest::newRow("german genitive of a place")
        << "Wir haben in Roms Altstadt den Bus verpasst. Berlins Bürgermeister kam. Während des Essens "
           "sprach Hans über Bonns Rolle."
        << "deu" << QStringList { "Rom", "Berlin" };
    QTest::newRow("a longer name's endings after an apostrophe")
        << "Almanya ve Birleşik Krallık'taki alıcılarımız memnun."
        << "tur" << QStringList { "Deutschland", "Vereinigtes Königreich" };
    QTest::newRow("a dutch postcode before the town") << "Bakkerij de Vries, Oudegracht 12, 3511 AB Utrecht"
                                                      << "nld" << QStringList { "Utrecht" };
    QTest::newRow("a country after a contracted article, an article or in brackets")
        << "Wir liefern auch in die USA. Il vit au Mali. Lavora negli USA. Büro in Springfield (USA) und "
           "Bernd (USA)."
        << "" << QStringList { "Vereinigte Staaten", "Mali", "Springfield" };
    QTest::newRow("a capital's name that is a word of the text")
        << "Riga di comando: ogni riga termina con un punto. Vive a Roma."
        << "ita" << QStringList { "Rom" };
    QTest::newRow("a town before its country, first on its line")
        << "Jane Miller\nLondon, UK\nHamilton, Canada\nPaul Hamilton, Canada\nVictoria Station, UK"
        << "eng" << QStringList { "London", "Vereinigtes Königreich", "Hamilton", "Kanada" };
    QTest::newRow("a two-word name declined, both its words")
        << "Соревнования прошли в Нижнем Новгороде, а финал — в Великом Новгороде."
        << "rus" << QStringList { "Nischni Nowgorod", "Weliki Nowgorod" };
    QTest::newRow("a two-word name declined, polish")
        << "Spotkanie odbędzie się w Zielonej Górze, a potem w Nowym Sączu."
        << "pol" << QStringList { "Zielona Góra (Grünberg)", "Nowy Sącz" };
    QTest::newRow("a two-word name declined, ukrainian")
        << "Ми переїхали з Білої Церкви до Кривого Рогу."
        << "ukr" << QStringList { "Bila Zerkwa", "Krywyj Rih" };
    QTest::newRow("a greek town in capitals, without its accent")
        << "ΑΚΤΟΠΛΟΪΑ ΑΙΓΑΙΟΥ Α.Ε.\nΑΚΤΗ ΜΙΑΟΥΛΗ 10\n18538 ΠΕΙΡΑΙΑΣ\nΕΘΝΙΚΗΣ ΑΝΤΙΣΤΑΣΕΩΣ 5\n71306 ΗΡΑΚΛΕΙΟ"
        << "ell" << QStringList { "Piräus", "Heraklion" };
    QTest::newRow("a town before a british postcode, not before a code alone")
        << "Tom Reed\nFlat 3, 14 Elm Road\nBristol BS6 2AB\nReading BS6 notes\nMr Leeds SW1A 1AA\n"
           "\t\tYork    YO30 4RY"
        << "eng" << QStringList { "Bristol", "York" };
    QTest::newRow("a letter's place before its date without a comma")
        << "Växjö den 3 mars 2025\n\nHej Anna!\nTampere 3.3.2025\nZlín 3. března 2025\nSplit 3 mars och "
           "Bergen 2.3. kl 10\nMost 3 Fälle 2025\nGent "
           "1.2.2025.3"
        << "" << QStringList { "Växjö", "Tampere", "Zlín" };
    QTest::newRow("two towns alone on a route's or an address's line")
        << "ΔΡΟΜΟΛΟΓΙΟ: ΠΕΙΡΑΙΑΣ – ΗΡΑΚΛΕΙΟ\nΠΛΟΙΟ: ΒΛΑΣΤΟΣ – ΚΑΤΩ\nBEST – WORST\nReading / Writing\n"
           "Split – Merge"
        << "ell" << QStringList { "Piräus", "Heraklion" };
    QTest::newRow("a turkish district and its province")
        << "Müşteri Hizmetleri\nİnegöl / Bursa\nBizi Ordu / Bursa sayfasında da bulabilirsiniz."
        << "tur" << QStringList { "İnegöl", "Bursa" };
    QTest::newRow("a town after a preposition of romanian, icelandic, bulgarian, macedonian")
        << "Am plecat din Sibiu spre Arad.\nVið fórum frá Akureyri.\nВлакът от Варна.\nПатувавме од Битола."
        << "" << QStringList { "Sibiu", "Arad", "Akureyri", "Varna", "Bitola" };
    QTest::newRow("a town before its state's full name")
        << "Sales office: Reading, Pennsylvania.\nShe visited Springfield, Illinois, last May.\n"
           "Sofia, Virginia and Anna came too. Bath, Main Street is closed.\nTulsa, Oklahoma - A bakery "
           "opens."
        << "eng" << QStringList { "Reading", "Springfield", "Tulsa" };
    QTest::newRow("a town after a route's via, not after a street's")
        << "Vi hälsar på i Köpenhamn. Vi tar tåget via Malmö, det går fortare.\nKontoret ligger på Via Roma."
        << "swe" << QStringList { "Kopenhagen", "Malmö" };
    QTest::newRow("a program after via, far from a place")
        << "We met in Lisbon.\n\nRendering is done via Cairo.\nThanks to Madrid. Patch via Santiago Vila."
        << "eng" << QStringList { "Lissabon", "Madrid" };
    QTest::newRow("an italian street's via before a town's name")
        << "Il negozio è in via Roma, vicino alla stazione."
        << "ita" << QStringList();
    QTest::newRow("an italian club after its article")
        << "Il Napoli ha vinto a Torino, il Portogallo ha perso."
        << "ita" << QStringList { "Turin", "Portugal" };
    QTest::newRow("a spanish club after its article, not a country")
        << "El Sevilla ganó en casa y el Perú lo celebra. El equipo viaja a Valencia."
        << "spa" << QStringList { "Peru", "Valencia" };
    QTest::newRow("a town as a setting's value, there and after")
        << "Örnek ayar:\n\n    bölge = Frankfurt\n\nFrankfurt yazmanız yeterli; veriler Ankara'da saklanır."
        << "tur" << QStringList { "Ankara" };
    QTest::newRow("a town inside an authority's name, over a line's break")
        << "Les travaux de la chaussée et des trottoirs sont conduits par la Métropole de\n"
           "Lyon et par Eau du Grand Lyon ; le chantier est à Villeurbanne."
        << "fra" << QStringList { "Villeurbanne" };
    QTest::newRow("two towns joined by a slash, not a path's")
        << "Gezocht: controller in de regio Utrecht/Amersfoort. Zie /srv/Berlin/Paris en Europe/Berlin."
        << "nld" << QStringList { "Utrecht", "Amersfoort" };
    QTest::newRow("a column of towns under a heading of no other names")
        << "version,salle,nom de code,fête de lancement\n1.0,Bergen,Lucca,Nantes\n2.0,Odeon,Siena,Rennes\n"
           "2.1,Lund,Mainz,\n3.0,Gent,Hamm,Angers\n"
        << "" << QStringList { "Nantes", "Rennes", "Angers" };
    QTest::newRow("too few towns to say their column holds places")
        << "version,salle,fête de lancement\n1.0,Bergen,Nantes\n2.0,Odeon,Rennes\n"
        << "" << QStringList();
    QTest::newRow("a row of numbers before a name is no split postcode")
        << "# colours\n248 109 104 Salmon\n205 133 63 Brest\nStorgatan 5\n211 43 Malmö"
        << "" << QStringList { "Malmö" };
    QTest::newRow("arabic towns with the article, and by their emirate's name")
        << "فرعنا في الزرقاء ومكتبنا في الشارقة."
        << "ara" << QStringList { "Zarqa", "Sharjah" };
    QTest::newRow("an arabic town's name with the article as a word") << "السماء الزرقاء صافية اليوم."
                                                                      << "ara" << QStringList();
    QTest::newRow("a small town of an address in the united states, under its name as written")
        << "License from Sendmail, 1401 Park Avenue, Emeryville, CA\n94608, or by mail.\n"
           "Copyright: 1987 by Digital Equipment, Maynard, Massachusetts\nPurdue University, IN 47907\n"
           "Attn: Legal, CA 94608\nSuite 100, Kilnworth Ave, CA 94608\nPlease contact Oracle, 500 Oracle "
           "Parkway, Redwood Shores, CA 94065"
        << "eng" << QStringList { "Emeryville", "Maynard", "Redwood Shores" };
    QTest::newRow("a place's name inside a person's name before a mail address")
        << "Copyright: © Salvador Gimeno Zanón <salgiza@example.es>\n"
           "           © Diego Sevilla Ruiz <dsevilla@example.es>"
        << "" << QStringList();
    QTest::newRow("a state after its town's comma")
        << "He worked in Reston, Virginia where he released versions, and later in Madrid."
        << "eng" << QStringList { "Madrid" };
    QTest::newRow("a country with the article, a time zone's name, the capital of the united states")
        << "Den Dolech 2, 5600 MB Eindhoven, The Netherlands. Zone Australia/Adelaide 9:30. USENIX "
           "Conference, Washington, D.C., January 22-26."
        << "eng" << QStringList { "Eindhoven", "Niederlande", "Washington" };
    QTest::newRow("a hindi road named after a town") << "प्लॉट नं. 14, कानपुर रोड, लखनऊ – 226008"
                                                     << "hin" << QStringList { "Lucknow" };
    QTest::newRow("a town in a register court's name")
        << "Dachdeckerei Kübler · Sitz: Reutlingen · Amtsgericht Stuttgart HRB 351927"
        << "deu" << QStringList();
    QTest::newRow("a province named after its capital")
        << "Los envíos a Zaragoza los hacemos nosotros; el resto de la provincia de Huesca va por agencia."
        << "spa" << QStringList { "Saragossa" };
    QTest::newRow("a given name after catalan's personal article")
        << "Feia temps que en Pau i jo volíem anar a Girona."
        << "cat" << QStringList { "Gerona" };
    QTest::newRow("finnish languages named as their countries on a cv's skills lines")
        << "Kielitaito\nSuomi         äidinkieli\nRuotsi        hyvä (virkamiesruotsi)\nSaksa         "
           "tyydyttävä\n"
           "Asuin Ruotsissa ja Saksassa."
        << "fin" << QStringList { "Schweden", "Deutschland" };
    QTest::newRow("a town before a postcode with its country's letters")
        << "Brīvības iela 8, Liepāja, LV-3401"
        << "lav" << QStringList { "Liepāja" };
    QTest::newRow("a town before a column's wide gap, not before a justified line's")
        << "Box 184, 891 23 Örnsköldsvik                  Utbetalningsdag: 2025-10-24\n"
           "Merci  à   David  W. Sanderson pour l'adaptation."
        << "" << QStringList { "Örnsköldsvik" };
    QTest::newRow("a town after a word for a town")
        << "REȘAN ELENA, domiciliată în municipiul Turda, str. Libertății 4."
        << "ron" << QStringList { "Thorenburg" };
    QTest::newRow("a town after a word for a town and of, not a council's name")
        << "He grew up in the town of Reading and moved to the City of London."
        << "eng" << QStringList { "Reading" };
    QTest::newRow("a czech town named in the plural, in the genitive")
        << "Ať nemusíte jezdit z Klatov do Prahy dvakrát."
        << "ces" << QStringList { "Klattau", "Prag" };
    QTest::newRow("a russian name's genitive in -я") << "Раньше плёнку везли из Китая и Турции."
                                                     << "rus" << QStringList { "China", "Türkei" };
    QTest::newRow("icelandic genitives after milli") << "Hann ók milli Akureyrar og Reykjavíkur í tólf ár."
                                                     << "isl" << QStringList { "Akureyri", "Reykjavík" };
    QTest::newRow("a finnish name with an i before its ending") << "Vaihto-opiskelu Regensburgissa 2016."
                                                                << "fin" << QStringList { "Regensburg" };
    QTest::newRow("chinese countries in a list and after a preposition, not in a forum's name")
        << "公司主要客户的整车工厂集中在\n德国、匈牙利和斯洛伐克，部分检测设备将从日本进口。可以发帖到中国Lin"
           "ux论坛。"
        << "zho" << QStringList { "Deutschland", "Ungarn", "Slowakei", "Japan" };
    QTest::newRow("japanese countries, not inside a word broken over lines, a language or a script")
        << "ソケットをバ\nインドする。シリアル番号、タイ\nムアウト、ドイツ語、ギリシャ文字。製品は日本で作ら"
           "れています。"
        << "jpn" << QStringList { "Japan" };
    QTest::newRow("a firm's seat in brackets after its name")
        << "Trois entreprises ont répondu à l'appel d'offres : la société Façades Picardes SARL\n"
           "(Abbeville), l'entreprise Delattre et Fils (Martin) et une autre.\n"
           "Il accepte le format   (Berkeley)   des boîtes."
        << "fra" << QStringList { "Abbeville" };
    QTest::newRow("a town after arabic's towards") << "والإقلاع نحو جدة على متن طائرة، ونحو 500 مسافر."
                                                   << "ara" << QStringList { "Jeddah" };
    QTest::newRow("vietnamese towns after prepositions, not a country's one syllable as a word")
        << "Từ Hà Nội chúng tôi đi tàu đến Đà Nẵng. Nhật ký xê dịch của Thảo."
        << "vie" << QStringList { "Hanoi", "Da Nang" };
    QTest::newRow("a slovene name's fleeting e") << "Sodeloval sem s prevozniki v Gradcu in v Ljubljani."
                                                 << "slv" << QStringList { "Graz", "Ljubljana" };
    QTest::newRow("a turkish address's province after its postcode and district")
        << "Teslimat adresi:\nElif Şahin\n26130 Tepebaşı / Eskişehir\nRapor no 2 / Bursa"
        << "tur" << QStringList { "Eskişehir" };
    QTest::newRow("a country ending a national body's name")
        << "Prostovoljno delo v Rdečem križu Slovenije in pri Banki Slovenije. Turisti prihajajo iz Avstrije."
        << "slv" << QStringList { "Österreich" };
    QTest::newRow("a country ending a government's name, croatian")
        << "Posjetio je Vladu Republike Hrvatske, a turisti dolaze iz Italije."
        << "hrv" << QStringList { "Italien" };
    QTest::newRow("a town written without its umlaut, where the text says it is one")
        << "Copyright: 2012, SUSE LINUX Products GmbH, Nuernberg, Germany. Mr Koeln wrote the Muenchen notes."
        << "eng" << QStringList { "Nürnberg", "Deutschland" };
    QTest::newRow("a feast that names an island's time zone, an island named like a meeting")
        << "Ingresos: la rifa de Navidad y la fiesta de Pascua. Reunión en Sevilla."
        << "spa" << QStringList { "Sevilla" };
    QTest::newRow("towns inside a diocese's name, joined by und, the town said again")
        << "2014–2016: Referentin, Caritasverband der Erzdiözese München und Freising, München\n"
           "2016–2022: Landratsamt Rosenheim und Freising"
        << "deu" << QStringList { "München" };
    QTest::newRow("a country inside a bank's name in cyrillic")
        << "Лицензия Банка России № 3127. Отделение в Казани."
        << "rus" << QStringList { "Kasan" };
    QTest::newRow("a venue's name after dutch de, capitalised")
        << "Betreft: concert in De Flint\nHet theater De Flint ligt in Amersfoort, niet ver van Jan De Breda."
        << "nld" << QStringList { "Amersfoort" };
    QTest::newRow("a spanish street abbreviated c/") << "Dirección: C/ Cuba, 27, 5.º B\n46006 Valencia"
                                                     << "spa" << QStringList { "Valencia" };
    QTest::newRow("a language's variety in brackets names no country")
        << "Updated Chinese (Taiwan) translation. Russian (Ukraine) by Bohdan. Boxes ship from Taiwan."
        << "eng" << QStringList { "Taiwan" };
    QTest::newRow("a given name the text writes before a surname is the person's alone too")
        << "* Port to GI (Martin Pitt)\n* Review comments from Martin (Johan Dahlin)\n"
           "(Thanks, Brad Clements!) Thanks again, Brad.\nThe sprint was in London."
        << "eng" << QStringList { "London" };
    QTest::newRow("a list of people one a line, surnames that are towns")
        << "Acknowledgements\n\nBrice Berna\nOlivier Bernard\nMaxwell Bernstein\n\nThe sprint was held in "
           "Lyon."
        << "eng" << QStringList { "Lyon" };
    QTest::newRow("a body named after its town, then the town")
        << "2017 – 2019: Impiegata amministrativa, Comune di Seriate, Seriate\n"
           "2015: Cameriera, Comune di Lucca, Siena"
        << "ita" << QStringList { "Seriate" };
    QTest::newRow("lithuanian cases, locatives saying in, prepositions")
        << "Autobusai iš Telšių išvyks 6.05 val. Savaitgaliais stos Kretingoje. Gamykla įsikūrusi Vilniuje. "
           "Iš "
           "Mažeikių važiuojame per Šiaulius. Svečiai iš Kauno. Petrauskas Kauną mėgsta."
        << "lit" << QStringList { "Telšiai", "Kretinga", "Vilnius", "Mažeikiai", "Šiauliai", "Kaunas" };
    QTest::newRow("a table's title row above its heading")
        << "\"Zoznam dodávateľov školskej jedálne\";;;\nPor.;Dodávateľ;Sídlo;Komodita\n1;Mliekareň;Hlohovec;"
           "mlieko\n2;Pekáreň;Senica;chlieb\n3;Farma;Piešťany;zemiaky\n"
        << "slk" << QStringList { "Hlohovec", "Senica", "Piešťany" };
    QTest::newRow("a town joined by albanian and, and by and over the break of running text")
        << "ndjekja e kostove të kantiereve në Tiranë dhe Elbasan\n"
           "Pesanan untuk 5.000 kotak nasi yang rencananya dikirim ke Malang dan\nBatu pada minggu depan."
        << "" << QStringList { "Tirana", "Elbasan", "Malang", "Batu" };
    QTest::newRow("a turkish address's district, and its province in capitals")
        << "Teslimat:\n20330 Merkezefendi / DENİZLİ\nTel: 0258 212 44 10"
        << "tur" << QStringList { "Denizli" };
    QTest::newRow("a town after a company's name that starts the text, after a comma of arabic")
        << "Beta Druck GmbH, Hildesheim. Druckt seit 1990.\nالمورد: شركة النخيل ش.م.م، دبي"
        << "" << QStringList { "Hildesheim", "Dubai" };
    QTest::newRow("long lists of keywords and of systems, not of towns")
        << "Formats: Century, Days, European, Month, Normal, Ordered, Standard, USA, Weekday.\n"
           "It builds for AIX, Irix, FreeBSD, TRU64, Modesto, OpenBSD and Solaris.\n"
           "Offices: Oslo, Bergen, Leiden, Hamar."
        << "eng" << QStringList { "Oslo", "Bergen", "Leiden", "Hamar" };
    QTest::newRow("a turkish town before a noun of its own")
        << "Manisaspor yeni sezona Denizli kampıyla hazırlanıyor. Koli İzmir aktarma deposundan çıktı. "
           "Bursa güzel."
        << "tur" << QStringList { "Denizli", "Izmir" };
    QTest::newRow("an icelandic genitive that replaces its name's ending")
        << "Beint flug frá Akureyri, og kannski förum við líka til Árósa í vor."
        << "isl" << QStringList { "Akureyri", "Aarhus" };
    QTest::newRow("a province in brackets after its town")
        << "Bodegas Sáenz, S.A.\nAvenida de Burgos, 88\n26006 Logroño (La Rioja)\n"
        << "spa" << QStringList { "Logroño" };
    QTest::newRow("a town after a firm's partners' de, not after a given name's")
        << "Le suivi est assuré par le cabinet Caron & Associés de Lille. Préface de Jean de Nantes."
        << "fra" << QStringList { "Lille" };
    QTest::newRow("arabic diameter before its measure") << "طاجين فخاري من آسفي، قطر 32 سم، الكمية: 2."
                                                        << "ara" << QStringList { "Safi" };
    // A neighbour with an article joined to it is no system's name in capitals.
    QTest::newRow("towns beside a dutch name joined to its article in a list")
        << "Wij hebben kantoren in Tilburg, 's-Hertogenbosch, Essen en Venlo."
        << "nld" << QStringList { "Tilburg", "Essen", "Venlo" };
    QTest::newRow("towns beside an arabic article joined to a name in a list")
        << "Our offices in Tanta, al-Mansura, Cairo and Aswan."
        << "eng" << QStringList { "Tanta", "Kairo", "Asswan" };
    // A town that shares its name with a language of few speakers is no locale's language.
    QTest::newRow("a country in brackets after a town named as a rare language")
        << "Nous avons livré à Mende (France) et à Bafia (Cameroun) en 2023."
        << "fra" << QStringList { "Frankreich", "Kamerun" };
    QTest::newRow("estonian roads and streets written short, a czech square named after a town")
        << "Puit ja Nael OÜ, Riia mnt 131, 80042 Pärnu\nKorter aadressil Riia tn 142, Tartu\n"
           "Zboží vyzvedneme v prodejně na Karlově náměstí."
        << "" << QStringList { "Pärnu", "Tartu" };
    QTest::newRow("a town quoted alone after a noun names a model, not after a preposition")
        << "2 Stk. Drückergarnitur „Amsterdam“, Edelstahl. Wir liefern nach „Berlin“ und Wien."
        << "deu" << QStringList { "Berlin", "Wien" };
    QTest::newRow("a town after a german club's kind and founding year")
        << "Der Verein war beim Stadtlauf der TV 1879 Sulzbach und beim Spiel des FC 08 Homburg in Ulm."
        << "deu" << QStringList { "Ulm" };
    QTest::newRow("a spanish province's council named after its capital")
        << "Col·laboren: Diputació de Barcelona. El concert final és a Girona."
        << "cat" << QStringList { "Gerona" };
    QTest::newRow("a finnish genitive starting a bank's name, before a postposition, and an illative")
        << "Tilimaksu 6,50 €: Savonlinnan Osuuspankki. Lähtö aamulla, reitti Laukaan kautta Vaasaan."
        << "fin" << QStringList { "Laukaa", "Vaasa" };
    QTest::newRow("a body's name ends in its town after 'of', after 'in' where a body's word starts it")
        << "Auditorías para la Cámara de Comercio de Madrid. Vivo en Oviedo."
        << "spa" << QStringList { "Oviedo" };
    QTest::newRow("a romance body's name with its field in lower case ends in its town")
        << "Il a assuré la formation des apprentis du CFA du bâtiment de Besançon, puis il a parlé au "
           "directeur du magasin de Lyon."
        << "fra" << QStringList { "Lyon" };
    QTest::newRow("a state's official name is no body's")
        << "Contrato regido pelas leis da República Federativa do Brasil."
        << "por" << QStringList { "Brasilien" };
    QTest::newRow("a polish school's name ends in its town, a shop is in its town")
        << "2009–2012 Szkoła Główna Handlowa w Warszawie.\nPieczywo dla sklepu Piekarnia Janik w Krakowie."
        << "pol" << QStringList { "Krakau" };
    QTest::newRow("a romanian association's name ends in its country")
        << "Membru al Asociației Producătorilor de Mobilă din România. Livrare din Timișoara."
        << "ron" << QStringList { "Timişoara" };
    QTest::newRow("croatian names its national bodies by the country's adjective")
        << "Nadležna je i Hrvatska narodna banka. Ured je u Splitu."
        << "hrv" << QStringList { "Split" };
    QTest::newRow("a column of origins; a cell after an abbreviation's point")
        << "Ürün;Üretici;Menşei;Birim\nÇimento;Karadeniz Çimento T.A.Ş.;Samsun;torba\nAlçı;Başkent "
           "Kimya;Ankara;"
           "torba\nBoya;Marmara Boya;Gebze;kova"
        << "tur" << QStringList { "Samsun", "Ankara", "Gebze" };
    QTest::newRow("a column of settlements")
        << "tagszám,név,település,belépés éve\n001,Kovács Ilona,Pécs,1998\n002,Szabó Péter,Komló,2004\n"
           "003,Tóth Bence,Mohács,2011"
        << "hun" << QStringList { "Pécs", "Kumlau", "Mohatsch" };
    QTest::newRow("a large town that its own language writes as another language's country")
        << "Dirección de la obra: Calle San Antón, 41 – 18005 Granada"
        << "spa" << QStringList { "Granada" };
    QTest::newRow("a town before its postal district; a town named in lower case in a mail address")
        << "Service Résiliations\nBP 4012\n59043 Lille Cedex\n\n12 avenue d'Albigny – 74000 Annecy\n"
           "Tél. 04 50 23 61 77 – garagedulac.annecy@orange.fr"
        << "fra" << QStringList { "Lille", "Annecy" };
    QTest::newRow("an address's district and town joined by a slash")
        << "EGE AMBALAJ\nAtatürk Organize Sanayi Bölgesi 10003 Sok. No: 7, Çiğli / İzmir\nTel: 0232 376 44 18"
        << "tur" << QStringList { "Izmir" };
}

void tst_DizezAnalysis::placesByLanguage()
{
    QFETCH(QString, text);
    QFETCH(QString, language);
    QFETCH(QStringList, places);
    QStringList found;
    for (const FoundTag& tag : findTags(text, {}, language)) {
        if (tag.type == "location")
            found.append(tag.name);
    }
    QCOMPARE(found, places);
}

void tst_DizezAnalysis::placesOfOtherScripts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("places");
    QTest::newRow("smaller towns of israel and tunisia in their own script, one hyphened")
        << "במשרדי שירות הלקוחות בכרמיאל או בנהריה.\nרח' הגפן 17, דירה 4\nמעלות-תרשיחא 2101402"
        << "heb" << QStringList { "Karmiel", "Naharija", "Ma'alot-Tarshiha" };
    QTest::newRow("short names and names with the article of smaller towns are words in hebrew and arabic")
        << "כתבו לנו, שהם יגיעו מחר.\nعاش في بلد بعيد، ثم عاد إلى الحي القديم. رسالة من رشيد."
        << "" << QStringList();
    QTest::newRow("an arabic town after 'towards' and glued 'in'; the same word as a noun")
        << "الإقلاع نحو جدة على متن طائرة الواحة، ثم الدفع بفرعنا بسوسة.\nكانت جدة سلمى مريضة."
        << "ara" << QStringList { "Jeddah", "Sousse" };
    QTest::newRow("arabic 'and' glued to a list's next town, and to 'in'")
        << "لدينا فروع في دبي وبيروت. وصلنا وبدمشق ننتظر. وعدنا بالعودة."
        << "ara" << QStringList { "Dubai", "Beirut", "Damaskus" };
    QTest::newRow("vietnamese towns after prepositions and 'and'")
        << "Từ Hà Nội, mình đi tàu vào Đà Nẵng. Ba ngày ở Huế và Hội An bằng tàu hỏa."
        << "vie" << QStringList { "Hanoi", "Da Nang", "Huế", "Hội An" };
    QTest::newRow("a vietnamese country of one syllable only where the text says so")
        << "Nhật ký xê dịch của Thảo. Chủ Nhật mình nghỉ.\nAnh ấy làm việc ở Nhật."
        << "vie" << QStringList { "Japan" };
    QTest::newRow("indonesian countries and a town after prepositions")
        << "Dia bekerja di Jerman dan Belanda, lalu pindah ke Bandung."
        << "ind" << QStringList { "Deutschland", "Niederlande", "Bandung" };
    QTest::newRow("a country's name after the word for language names the language")
        << "Saya fasih bahasa Jepang dan berbahasa Inggris.\nTôi nói tiếng Trung Quốc."
        << "" << QStringList();
    QTest::newRow("hindi towns before postpositions, not a road's name")
        << "प्लॉट नं. 14, कानपुर रोड, लखनऊ – 226008\nहम कल आगरा में थे और फिर कानपुर से लौटे।"
        << "hin" << QStringList { "Lucknow", "Agra", "Kanpur" };
    QTest::newRow("streets named after towns in arabic, hebrew and indonesian")
        << "العنوان: شارع دمشق، بيروت\nרחוב חיפה 3, ירושלים\nKantor di Jalan Surabaya 5, Bandung"
        << "" << QStringList { "Beirut", "Jerusalem", "Bandung" };
    QTest::newRow("chinese countries on a list, towns after their province or country")
        << "工厂集中在德国、匈牙利和斯洛伐克，设备从日本进口。公司在安徽芜湖和墨西哥蒙特雷设有基地。"
        << "zho"
        << QStringList { "Deutschland", "Ungarn", "Slowakei", "Japan", "Wuhu", "Mexiko", "Monterrey" };
    QTest::newRow("a country's name alone in its run, not inside a word")
        << "生産国：日本\n日本語の説明書です。一家德国车企的工厂。浙江大学的教授。"
        << "" << QStringList { "Japan" };
    QTest::newRow("no place inside a katakana loanword, a firm's or a forum's name")
        << "プライマリで表示する。ポートにバインドできる。簡単にパースできるように。パースで会議。\n"
           "本软件独立于美国电话电报公司。他在中国银行工作，可以发帖到中国Linux论坛。我们在上海的公司很好。"
        << "" << QStringList { "Perth", "Shanghai" };
    QTest::newRow("korean countries before a particle; not a word, a language or an adjective")
        << "우리 회사는 독일과 미국에서 판매합니다. 인도에서 걷지 마세요. 시리아어의 동부, 및 시리아 고대 "
           "문자."
        << "kor" << QStringList { "Deutschland", "Vereinigte Staaten" };
    QTest::newRow("a smaller japanese town between its prefecture and 'city' only")
        << "〒959-1276　新潟県燕市小池 3614-2\n燕市の工場。燕が飛ぶ。"
        << "jpn" << QStringList { "Tsubame" };
    QTest::newRow("a thai province after its capital's district")
        << "88/2 ถ.ห้วยแก้ว ต.สุเทพ อ.เมือง จ.เชียงใหม่ 50200"
        << "tha" << QStringList { "Chiang Mai" };
    QTest::newRow("a thai province after another district") << "12 ต.หนองควาย อ.หางดง จ.เชียงใหม่ 50230"
                                                            << "tha" << QStringList();
    QTest::newRow("a column of towns under an indonesian heading, not one of workplaces")
        << "No;Nama;Kota Domisili;Tempat Kerja\n1;Agus;Cimahi;Bengkel Pasteur Jaya\n2;Dewi;Sumedang;RSUD "
           "Garut\n3;Rizky;Bandung;Toko Roti"
        << "ind" << QStringList { "Cimahi", "Sumedang", "Bandung" };
    QTest::newRow("chinese: a dateline's town, a list of towns, a country before its part")
        << "本报宁波3月14日电（记者 陈晓燕）中国人民银行13日宣布。\n邀请杭州、上海等地的物流企业参加。\n"
           "中国东部沿海城市的中小企业复苏较快。"
        << "zho" << QStringList { "Ningbo", "Hangzhou", "Shanghai", "China" };
    QTest::newRow("hebrew doubles a name's first vav after a prefix; a quoted model's name")
        << "עוסק מורשה 514228871\nמסגרת ראייה \"רומא\" שחור\nטסנו לרומא, משם בוורשה ובווינה."
        << "heb" << QStringList { "Rom", "Warschau", "Wien" };
    QTest::newRow("persian and arabic 'financial' is no mali")
        << "با خانم سارا موسوی در واحد مالی تماس بگیرید.\nمدیر امور مالی\nمدير مالي للشركة"
        << "" << QStringList();
    QTest::newRow("towns of iran in persian after prepositions")
        << "محموله از مشهد به کرج ارسال شد."
        << "fas" << QStringList { "Mashhad", "Karadsch" };
}

// Firms as languages and scripts write them: forms before or after the name, joined to it or in
// quotes, particles and prepositions attached, and what only looks like a firm.
void tst_DizezAnalysis::companiesInOtherScripts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow("quotes inside a name's quotes")
        << "01.11.2026  Заробітна плата\n            ТОВ «ЛЬВІВСЬКА ІТ-СТУДІЯ \"ЛЕВ\"»\n25.11.2026  "
           "Страховий "
           "платіж, ПАТ «СК \"Оберіг-Захід\"»\nДо: „Завод «Бяла»“ АД"
        << "ukr"
        << "statement"
        << QStringList { "ТОВ «ЛЬВІВСЬКА ІТ-СТУДІЯ \"ЛЕВ\"»", "ПАТ «СК \"Оберіг-Захід\"»",
               "„Завод «Бяла»“ АД" };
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
    QTest::newRow("a lower-case noun before a Cyrillic form")
        << "Текући рачун (Нишка банка а.д.) и Пощенска штедионица а.д. Плаћање врши а.д. Наша фирма д.о.о. "
           "ради.\nУгоститељска радња Јовановић Мирослав ПР\n"
        << "srp"
        << "order"
        << QStringList { "Нишка банка а.д.", "Пощенска штедионица а.д.",
               "Угоститељска радња Јовановић Мирослав ПР" };
    QTest::newRow("russian and ukrainian sole traders")
        << "Продавец: ИП Петров Сергей Иванович\nПоставщик ИП Соколова А. В., склад\nОтримувач: ФОП "
           "Коваленко "
           "Олена Петрівна\nИП адрес и ИП-телефония."
        << "rus"
        << "invoice"
        << QStringList { "ИП Петров Сергей Иванович", "ИП Соколова А. В.", "ФОП Коваленко Олена Петрівна" };
    QTest::newRow("korean particles after a name")
        << "(주)대성통운의 기사님과 (주)한빛정밀을 거쳐 (주)하나로에 도착, (주)하이가 보낸 (주)다산에서\n"
           "주식회사 한빛로지스틱은 주식회사 대한 물류와 계약"
        << "kor"
        << "letter"
        << QStringList { "(주)대성통운", "(주)한빛정밀", "(주)하나로", "(주)하이", "(주)다산",
               "주식회사 한빛로지스틱" };
    QTest::newRow("a greek bank declined and an arabic sentence before a name")
        << "Το ποσό καταβλήθηκε μέσω της Τράπεζας\nΠελοποννήσου και της Τράπεζας της Ελλάδος.\nΤράπεζα IBAN "
           "GR12\n"
           "تم التحويل إلى النخيل للمقاولات ذ.م.م\n"
        << "und"
        << "letter" << QStringList { "Τράπεζας Πελοποννήσου", "النخيل للمقاولات ذ.م.م" };
    QTest::newRow("chinese names inside sentences")
        << "纸张由苏州东方纸业股份有限公司供应。我们与华为技术有限公司合作，由我司委托顺达物流有限公司送货。"
           "\n"
           "合同由上海和平饭店有限公司签署。这是一家有限公司。本公司的子公司上海华明有限公司开业。\n"
           "我们的供应商北京远方物流有限公司负责运输。\n我们公司委托上海远方物流有限公司送货。"
        << "zho"
        << "letter"
        << QStringList { "苏州东方纸业股份有限公司", "华为技术有限公司", "顺达物流有限公司",
               "上海和平饭店有限公司", "上海华明有限公司", "北京远方物流有限公司", "上海远方物流有限公司" };
    QTest::newRow("japanese forms after a particle and shortened")
        << "弊社は山田製作所株式会社と契約しました。\n(株)さくら電機 営業部\n発送元：ミナト物流（株）\n"
           "ボールペンは前回と同じく大和インキ工業（株）製のものを希望します。\n"
        << "jpn"
        << "letter"
        << QStringList { "山田製作所株式会社", "(株)さくら電機", "ミナト物流（株）", "大和インキ工業（株）" };
    QTest::newRow("thai, hindi, hebrew and persian forms")
        << "     บริษัท บ้านดอยฟ้า คอฟฟี่ จำกัด (สำนักงานใหญ่)\nबैंक खाता : गंगा यमुना बैंक लि., शाखा आलमबाग\n"
           "नियोक्ता: अवध पैकेजिंग प्रा. लि.\nבהוראת קבע בבנק הצפון בע\"מ או בכל בנק אחר; לחברת הגבייה \"גבייה "
           "צפון שירותים בע\"מ\", ולא לבנק.\nبه حساب شرکت فولاد سپاهان (سهامی خاص) واریز شد. شرکت ما خوب "
           "است.\nنزد بانک تجارت شعبه چهارباغ و بانک مرکزی"
        << "und"
        << "letter"
        << QStringList { "บริษัท บ้านดอยฟ้า คอฟฟี่ จำกัด", "गंगा यमुना बैंक लि.", "अवध पैकेजिंग प्रा. लि.",
               "בנק הצפון בע\"מ", "גבייה צפון שירותים בע\"מ", "شرکت فولاد سپاهان (سهامی خاص)", "بانک تجارت" };
    QTest::newRow("vietnamese forms before the name")
        << "Sáng nay Công ty TNHH Du lịch Sơn Trà Xanh đã đón khách, tiền qua Ngân hàng TMCP Á Châu.\n"
           "Công ty chúng tôi rất vui.\nCÔNG TY CỔ PHẦN XÂY DỰNG AN PHÚ"
        << "vie"
        << "letter"
        << QStringList { "Công ty TNHH Du lịch Sơn Trà Xanh", "Ngân hàng TMCP Á Châu",
               "CÔNG TY CỔ PHẦN XÂY DỰNG AN PHÚ" };
    QTest::newRow("vietnamese trades joined by and inside a name, another firm after and")
        << "Hợp đồng với Công ty TNHH Thương mại và Dịch vụ Hải Long.\n"
           "Bên B giao hàng cho Công ty Cổ phần Bán lẻ Hương Giang và Tổng công ty Vận tải Thành Đạt."
        << "vie"
        << "contract"
        << QStringList { "Công ty TNHH Thương mại và Dịch vụ Hải Long",
               "Công ty Cổ phần Bán lẻ Hương Giang" };
    const QString indonesian
        = "Saya bekerja di PT Parahyangan Baja Mandiri sejak 2019, lalu di CV Kode Kreatif "
          "Nusantara. Kirim CV Anda ke HRD.\nPT Sinar Priangan Tekstil Tbk\nAgus;Toko Roti Sari "
          "Mentega;2021\n"
          "Beli di toko roti dekat Bengkel Sepeda Pasteur Jaya.";
    QTest::newRow("indonesian forms and trades before the name")
        << indonesian << "ind"
        << "letter"
        << QStringList { "PT Sinar Priangan Tekstil Tbk", "PT Parahyangan Baja Mandiri",
               "CV Kode Kreatif Nusantara", "Toko Roti Sari Mentega", "Bengkel Sepeda Pasteur Jaya" };
    QTest::newRow("the same words in an english text")
        << indonesian << "eng"
        << "letter" << QStringList { "PT Sinar Priangan Tekstil Tbk" };
    QTest::newRow("turkish and portuguese forms of several words")
        << "YEŞİLVADİ TEKSTİL SAN. VE TİC. LTD. ŞTİ.\nYılmaz Gıda San. ve Tic. A.Ş. ile Körfez Tic. Ltd. "
           "Şti.\n"
           "Farmácia São Lázaro, Unipessoal Lda.\nRua de São Lázaro\n\nPADARIA CENTRAL\nUnipessoal, Lda.\n"
        << "und"
        << "letter"
        << QStringList { "YEŞİLVADİ TEKSTİL SAN. VE TİC. LTD. ŞTİ.", "Yılmaz Gıda San. ve Tic. A.Ş.",
               "Körfez Tic. Ltd. Şti.", "Farmácia São Lázaro, Unipessoal Lda." };
    QTest::newRow("a field's label beside another")
        << "Sprzedawca:                             Nabywca:\nDrukarnia Odrzańska                     "
           "Kawiarnia Pod Zegarem\nSprzedawca: Papiernia Nowak      Nabywca: Jan Kowalski\n"
        << "pol"
        << "invoice" << QStringList { "Papiernia Nowak", "Drukarnia Odrzańska" };
    QTest::newRow("an arabic bank's adjective of origin after its name")
        << "طريقة الأداء: بطاقة بنكية (تم الخصم عبر بنك الساحل المغربي)\nالتحويل إلى بنك الفجر الأسبوع "
           "الماضي."
        << "ara"
        << "confirmation" << QStringList { "بنك الساحل المغربي", "بنك الفجر" };
    QTest::newRow("chinese banks, carriers and latin names inside sentences")
        << "余款请汇至我司在中国建设银行佛山分行的账户。货物已由东风速运送达杭州，样品通过国际快运寄出。\n"
           "设备来自江苏无锡的华锐智能装备\n有限公司，厂房由建筑商Alföld Építő "
           "Kft.承建，融资由当地的Tiszántúli "
           "Kereskedelmi\nBank牵头。请勿在当地银行开户。"
        << "zho"
        << "letter"
        << QStringList { "中国建设银行", "东风速运", "华锐智能装备有限公司", "Alföld Építő Kft.",
               "Tiszántúli Kereskedelmi Bank" };
    QTest::newRow("vietnamese names in a sentence")
        << "Đến Đà Nẵng, mình thuê xe của Công ty TNHH Du lịch Sơn Trà Xanh để vào Hội An. Mình mua đèn lồng "
           "ở "
           "xưởng Hoa Đăng Hội An và ở khách sạn Hội An."
        << "vie"
        << "unknown" << QStringList { "Công ty TNHH Du lịch Sơn Trà Xanh", "Hoa Đăng Hội An" };
    QTest::newRow("vietnamese banks and firms by their word in a sentence")
        << "Tiền được chuyển qua ngân hàng Vietcombank và ngân hàng ACB, không qua ngân hàng Nhà nước. Xe "
           "của "
           "công ty Hoa Sen đến, còn công ty Mình thì không.\n"
        << "vie"
        << "letter" << QStringList { "Vietcombank", "ACB", "Hoa Sen" };
    QTest::newRow("cyrillic and greek names over a line's break and declined banks")
        << "Обед заказан в кафе\n«Теремок». Страховку оформляет страховая компания\n«Верхневолжская». "
           "Деньги перевести в Сбербанке или на карту Альфа-Банка. Центробанк снизил ставку, Фотобанк "
           "«Лори» закрылся.\nКнижный магазин «Смена\n\nЗакрыто»\nΤο ελαιοτριβείο «Ο Ταξιάρχης» και ο "
           "σύλλογος «Φίλοι της Ελιάς» βοήθησαν."
        << "rus"
        << "letter" << QStringList { "Теремок", "Верхневолжская", "Сбербанке", "Альфа-Банка", "Ο Ταξιάρχης" };
    QTest::newRow("japanese names after their form before a particle")
        << "先月、株式会社みなと商事に発注しました。前回は株式会社さくら電機の便で届きました。\n株式会社丸の"
           "内ビル 御中\n"
        << "jpn"
        << "letter" << QStringList { "株式会社みなと商事", "株式会社さくら電機", "株式会社丸の内ビル" };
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
    QTest::newRow("japanese firms by their trade and a spaced title")
        << "                    領 収 書\n　配送料（ヤマネコ運輸・小松市宛）  ￥ "
           "3,200\nお支払方法：クレジットカード（北陸信販 "
           "VISA）\n貨物運輸の料金は別途。\n有限会社 ひがし工芸舎\nTEL 076-252-48XX\n"
        << "jpn"
        << "receipt" << QStringList { "ヤマネコ運輸", "北陸信販", "有限会社 ひがし工芸舎" };
    QTest::newRow("a column of suppliers in japanese")
        << "品番,商品名,産地,仕入先,内容量\nKG-101,深蒸し茶,静岡県掛川市,有限会社森田園,100g\n"
           "KK-301,玄米茶,静岡県菊川市,菊川グリーン農園,200g\nFK-601,玉露,福岡県久留米市,星野茶園,50g\n"
        << "jpn"
        << "unknown" << QStringList { "有限会社森田園", "菊川グリーン農園", "星野茶園" };
    QTest::newRow("a petrol station by its trade and a greek form of four letters")
        << "17.02    16.02    Картово плащане – Бензиностанция „Рожен“,      90,00\nθα προμηθεύει η\n"
           "«Υαλουργία Θεσσαλίας Α.Β.Ε.Ε.» από τη Λάρισα."
        << "bul"
        << "statement" << QStringList { "Бензиностанция „Рожен“", "Υαλουργία Θεσσαλίας Α.Β.Ε.Ε." };
    QTest::newRow("arabic shops, carriers and banks with their complements")
        << "شكراً لتسوقكم من متجر بيت النخيل للأواني المنزلية. طريقة الأداء: بطاقة بنكية (تم الخصم عبر بنك "
           "الساحل المغربي)\nثم تسليمه إلى\nشركة الأمان للنقل السريع التي توصله إلى الرباط. وافق بنك المغرب "
           "على "
           "ذلك.\n"
        << "ara"
        << "confirmation"
        << QStringList { "متجر بيت النخيل للأواني المنزلية", "بنك الساحل المغربي",
               "شركة الأمان للنقل السريع" };
    QTest::newRow("turkish firms by their trade without a form")
        << "Siparişiniz depomuzdan Anadolu Hızlı Kargo\nile gönderilecek. Ücretsiz Kargo ve Kasko Sigorta "
           "fırsatı! Merkez Bankası "
           "faizi düşürdü. Egesun Gıda Sanayi ve Ticaret A.Ş. ile görüştük; Egesun Gıda'nın müdürü konuştu.\n"
           "Sevgiyle,\nYeşilvadi Ev Tekstili\n"
        << "tur"
        << "letter"
        << QStringList { "Anadolu Hızlı Kargo", "Egesun Gıda Sanayi ve Ticaret A.Ş.",
               "Yeşilvadi Ev Tekstili" };
    QTest::newRow("a firm named with its form and without it elsewhere")
        << "[한빛로지스틱] 최종 합격 안내\n안녕하세요. 한빛로지스틱 인사팀 김도윤입니다.\n김도윤 "
           "드림\n주식회사 한빛로지스틱\n"
           "ספרי הכרמל בע\"מ\nרחוב חורב 14, חיפה\nתודה ולהתראות!\nספרי הכרמל - מאז 1978\n"
           "شكراً لتسوقكم من متجر بيت النخيل للأواني المنزلية.\nبيت النخيل للأواني المنزلية ش.م.م\n"
        << "und"
        << "letter"
        << QStringList { "주식회사 한빛로지스틱", "한빛로지스틱", "ספרי הכרמל בע\"מ", "ספרי הכרמל",
               "متجر بيت النخيل للأواني المنزلية", "بيت النخيل للأواني المنزلية ش.م.م" };
    QTest::newRow("a korean card company before a masked number")
        << "결제 수단: 신용카드 (한결카드 ****-1182), 2026-03-09 결제 완료\n체크카드 ****-4410 사용\n"
        << "kor"
        << "receipt" << QStringList { "한결카드" };
    QTest::newRow("korean names at the ends of their script's runs")
        << "Card 누리카드\t\t ****-2231 / X미래카드 ****-1000\n배송: 대성통운으로 발송, 한진택배A 아님\n"
        << "kor"
        << "receipt" << QStringList { "누리카드", "대성통운" };
    QTest::newRow("kinds of carriers, banks and trades are no firms")
        << "样品通过铁路快运寄出，贷款在国有大型银行办理，由顺丰速运送达。\n地元物産を販売。佐川急便で発送。"
           "\n"
           "خرید از شرکت بازرگانی خارجی انجام شد.\n"
        << "und"
        << "letter" << QStringList { "顺丰速运", "佐川急便" };
    QTest::newRow("more firms' roles and forms before quotes, and japanese banks after kana")
        << "Кредит выдал банк «Возрождение», книгу выпустило издательство «Азбука», тариф выбрал оператор "
           "«Связьком», а бинарный оператор «%s» без операнда.\nПостачальник: ПП «Ранок», ТД «Волга» и ГК "
           "«Самолёт». Кафедра «Физика».\n"
           "お支払いは名港銀行へ。大手銀行や都市銀行ではなく、岐阜信用金庫でも可。\n"
        << "rus"
        << "letter"
        << QStringList { "Возрождение", "Азбука", "ПП «Ранок»", "ТД «Волга»", "ГК «Самолёт»", "名港銀行",
               "岐阜信用金庫" };
    QTest::newRow("arabic and persian shops by their kind's word")
        << "اشتريت الدواء من صيدلية الشفاء ثم تناولنا الغداء في مطعم الجامعة.\n"
           "خرید از فروشگاه رفاه انجام شد و دارو از داروخانه دکتر احمدی به خانه رسید. فروشگاه اینترنتی ما "
           "باز است.\n"
        << "fas"
        << "receipt" << QStringList { "صيدلية الشفاء", "فروشگاه رفاه", "داروخانه دکتر احمدی" };
    QTest::newRow("korean carriers and airlines by their trade")
        << "상품은 한진택배로 발송되며 편의점택배도 가능합니다. 제주항공의 저가항공 노선, 유가증권 거래.\n"
        << "kor"
        << "letter" << QStringList { "한진택배", "제주항공" };
    QTest::newRow("hebrew banks without a legal form")
        << "התשלום יחויב בבנק הפועלים, סניף 612. ההחזר יועבר לבנק לאומי או לבנק אחר. בנק ישראל העלה את "
           "הריבית.\n"
        << "heb"
        << "letter" << QStringList { "בנק הפועלים", "בנק לאומי" };
    QTest::newRow("chinese shops as a statement's column or a field")
        << "01-05  消费  华联超市  -128.00\n01-07  消费  连锁超市  "
           "-12.00\n商户：同仁大药房\n我们在附近的超市买了水果。\n"
        << "zho"
        << "statement" << QStringList { "华联超市", "同仁大药房" };
    QTest::newRow("chinese room on a building's floor is no shop")
        << "09:00  开幕式\n12:00–13:30  午餐（宾馆三楼自助餐厅）\n14:00  参观（长江书店）\n"
        << "zho"
        << "unknown" << QStringList { "长江书店" };
    QTest::newRow("thai banks joined to their word")
        << "ชำระผ่านธนาคารกสิกรไทย สาขาสีลม หรือโอนเข้าธนาคารกรุงเทพสาขาบางรัก ไม่รับธนาคารอื่น "
           "ธนาคารแห่งประเทศไทยประกาศ\n"
        << "tha"
        << "letter" << QStringList { "ธนาคารกสิกรไทย", "ธนาคารกรุงเทพ" };
    QTest::newRow("hindi firms by an english trade's word")
        << "हमने शर्मा ट्रेडर्स से सामान खरीदा। मेसर्स गुलाबी नगर ट्रैवल्स ने टिकट भेजे।\nस्थानीय ट्रांसपोर्ट महंगा है।\n"
        << "hin"
        << "letter" << QStringList { "शर्मा ट्रेडर्स", "गुलाबी नगर ट्रैवल्स" };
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
    QTest::newRow("cyrillic guillemets nested with one closing mark")
        << "страховик ПрАТ «СК «Житомир-Гарант»; від Вас нічого не потрібно.\n\nЗ повагою,\n"
           "ТОВ «Меблева фабрика «Поліська»\nвул. Промислова, 12\nАле «Верона» та «Мілан» — шафи.\n"
        << "ukr"
        << "letter" << QStringList { "ПрАТ «СК «Житомир-Гарант»", "ТОВ «Меблева фабрика «Поліська»" };
    QTest::newRow("a chain of shops named with its chain's word")
        << "Индивидуальный предприниматель Корнилова М. С., владелец\nсети магазинов «Фермерская лавка», "
           "и магазин «Ромашка» открылся. Серед замовників — мережа аптек «Здорова родина».\n"
        << "rus"
        << "contract"
        << QStringList { "Индивидуальный предприниматель Корнилова М. С.",
               "сети магазинов «Фермерская лавка»", "Ромашка", "мережа аптек «Здорова родина»" };
    QTest::newRow("a shop's kind opening its line or cell before a quoted name and its form")
        << "РЕСТОРАН „СТАРИ МЛИН“ Д.О.О.\nЗа: ПИЛЕТИНА ШУМАДИЈА Д.О.О.\nКод,Производител\n"
           "ЛУ-401,Консервна фабрика „Тракийска нива“ ООД,Пазарджик\nСрдачан поздрав,\n"
           "Пекара „Зрно“ д.о.о.\nДо: Иван „Мед“ ООД\n"
        << "srp"
        << "order"
        << QStringList { "РЕСТОРАН „СТАРИ МЛИН“ Д.О.О.", "ПИЛЕТИНА ШУМАДИЈА Д.О.О.",
               "Консервна фабрика „Тракийска нива“ ООД", "Пекара „Зрно“ д.о.о.", "„Мед“ ООД" };
    QTest::newRow("greek insurers' and shipping lines' forms")
        << "Το ασφαλιστήριο της «Ασφαλιστική Αιγαίου Α.Α.Ε.» λήγει. Εισιτήρια της Κρητικής Ακτοπλοΐας "
           "Α.Ν.Ε. για τα Χανιά.\n"
        << "ell"
        << "letter" << QStringList { "Ασφαλιστική Αιγαίου Α.Α.Ε.", "Κρητικής Ακτοπλοΐας Α.Ν.Ε." };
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
    QTest::newRow("a bulgarian cell of a kind's words and a firm's name with its form")
        << "Код,Артикул,Производител,Произход\nСИ-201,Сирене,Млечна ферма Стара планина ООД,Троян\n"
           "Плащането е към Родопа Мед ООД, а не към Пловдивска банка АД.\n"
        << "bul"
        << "unknown"
        << QStringList { "Млечна ферма Стара планина ООД", "Родопа Мед ООД", "Пловдивска банка АД" };
    QTest::newRow("a greek firm quoted whole with its form")
        << "Λείπουν τα τιμολόγια της «Γαλακτοκομικά Βέρμιο\n   Βορείου Ελλάδος Α.Ε.» και της «Κ. Νικολαΐδης "
           "– "
           "Αλευρόμυλοι Σερρών Α.Β.Ε.Ε.». Το «Τιμολόγιο Πλους» επίσης. «Ευχαριστούμε την Αλφα Α.Ε.», είπε.\n"
        << "ell"
        << "letter"
        << QStringList { "Γαλακτοκομικά Βέρμιο Βορείου Ελλάδος Α.Ε.",
               "Κ. Νικολαΐδης – Αλευρόμυλοι Σερρών Α.Β.Ε.Ε.", "Αλφα Α.Ε." };
    QTest::newRow("a shop's kind in greek capitals or with a hyphen before its quoted name")
        << "Πελάτης: ΚΑΦΕ-ΖΑΧΑΡΟΠΛΑΣΤΕΙΟ «Η ΓΛΥΚΙΑ ΓΩΝΙΑ» ΙΚΕ\nΘέμα: «Η ΓΙΟΡΤΗ» 2026\n"
           "В магазине при заводе откроется кафе-пекарня «Калач», а не кафедра-лаборатория «Хлеб».\n"
           "Копија: рачуноводство (Књиговодствена агенција „Биланс плус“, Крагујевац)\n"
        << "ell"
        << "invoice"
        << QStringList { "ΚΑΦΕ-ΖΑΧΑΡΟΠΛΑΣΤΕΙΟ «Η ΓΛΥΚΙΑ ΓΩΝΙΑ» ΙΚΕ", "Калач",
               "Књиговодствена агенција „Биланс плус“" };
    QTest::newRow("a firm's word before a quoted name with its form names it once")
        << "Стоката се превозва от транспортна фирма „Бързи колела“ ЕООД, а не от фирма „Пешо“.\n"
           "Банк России повысил ставку. Магазин «Пятёрочка» на углу закрыт. Ліфти обслуговує ТзОВ "
           "«Ліфт-Сервіс».\n"
        << "bul"
        << "letter" << QStringList { "„Бързи колела“ ЕООД", "Пешо", "Пятёрочка", "ТзОВ «Ліфт-Сервіс»" };
    QTest::newRow("a greek statement's bill and month before the payee")
        << "12/05  ΠΛΗΡΩΜΗ ΛΟΓΑΡΙΑΣΜΟΥ ΕΥΔΑΠ Α.Ε.               38,40\n"
           "15/05  ΜΙΣΘΟΔΟΣΙΑ ΜΑΙΟΥ ΟΛΥΜΠΙΑΚΗ ΖΥΘΟΠΟΙΙΑ Α.Ε.   1.420,00\n"
        << "ell"
        << "statement" << QStringList { "ΕΥΔΑΠ Α.Ε.", "ΟΛΥΜΠΙΑΚΗ ΖΥΘΟΠΟΙΙΑ Α.Ε." };
    QTest::newRow("a greek article opening the sentence before a firm")
        << "Η Παπαδόπουλος Α.Ε. ανακοίνωσε αύξηση. Στην Κρητικά Τρόφιμα Α.Ε. προσλαμβάνονται 20 άτομα.\n"
           "Ο ΜΙΚΡΟΣ ΠΡΙΓΚΙΠΑΣ Α.Ε.\nΑθήνα, 3 Μαΐου 2026\n"
        << "ell"
        << "letter" << QStringList { "Παπαδόπουλος Α.Ε.", "Κρητικά Τρόφιμα Α.Ε." };
    QTest::newRow("a chain of shops named by its kind")
        << "Торговая сеть «Магнит» открыла магазин.\nКупили в торговой сети «Волжский двор» хлеб, а "
           "партии получили сети «Северный двор».\n"
        << "rus"
        << "letter"
        << QStringList { "Торговая сеть «Магнит»", "торговой сети «Волжский двор»", "Северный двор" };
    QTest::newRow("a sole trader's form written out")
        << "Индивидуальный предприниматель Корнилова Марина Сергеевна (ОГРНИП 321440100018274), и "
           "Фізична особа – підприємець Гнатюк Іван Петрович. Индивидуальный предприниматель обязан "
           "платить.\n"
        << "rus"
        << "contract"
        << QStringList { "Индивидуальный предприниматель Корнилова Марина Сергеевна",
               "Фізична особа – підприємець Гнатюк Іван Петрович" };
    QTest::newRow("central banks in greek and a bank's word ending a quoted name")
        << "Η Τράπεζα Ελλάδος ανακοίνωσε νέα μέτρα και η Ευρωπαϊκή Κεντρική Τράπεζα θα αυξήσει τα επιτόκια. "
           "Η πληρωμή έγινε μέσω της Τράπεζας Πειραιώς.\nПлащането е чрез „УниКредит Булбанк“ АД.\n"
        << "ell"
        << "letter" << QStringList { "Τράπεζας Πειραιώς", "„УниКредит Булбанк“ АД" };
    QTest::newRow("a sentence running on to a line before a quoted name is no kind of it")
        << "Због радова биће искључења.\nРадове изводи предузеће „Путеви Шумадија“ д.о.о. из Крагујевца.\n"
           "Хотел „Шумадија“ ради нормално.\n"
        << "srp"
        << "letter" << QStringList { "„Путеви Шумадија“ д.о.о.", "Шумадија" };
    QTest::newRow("arabic forms after a preposition, oman's forms")
        << "العربون: ٨٠ ر.ع. (تحويل بنكي إلى بنك الريف الوطني ش.م.ع.ع بتاريخ ٢ أبريل)\n"
        << "ara"
        << "confirmation" << QStringList { "بنك الريف الوطني ش.م.ع.ع" };
    QTest::newRow("arabic trades joined by and, banks by their trade, an inn's restaurant")
        << "التسليم بواسطة شركة الرمال للنقل والتخليص.\nيُحوَّل الأجر إلى حسابها لدى بنك درعة للادخار، "
           "ونتعشى في مطعم النزل.\n"
        << "ara"
        << "contract" << QStringList { "شركة الرمال للنقل والتخليص", "بنك درعة للادخار" };
    QTest::newRow("hebrew names after the word company or a preposition, a letterhead's quoted part")
        << "           כלי בית ונוי \"האלון\" בע\"מ\n        רח' הרצל 12, חיפה\n\nחשבונית מס / קבלה\n"
           "הוצאות: חשמל, גז לחברת גז העמק בע\"מ, ועד בית.\nההסעות: חברת \"אוטובוסי הערבה\" בע\"מ.\n"
        << "heb"
        << "receipt"
        << QStringList { "כלי בית ונוי \"האלון\" בע\"מ", "גז העמק בע\"מ", "\"אוטובוסי הערבה\" בע\"מ" };
    QTest::newRow("chinese verbs before a firm's name")
        << "恒远的客户包括江苏华腾汽车配件股份有限公司和本地企业。\n1. "
           "布料采用浙江嘉禾锦绣纺织有限公司阻燃面料。\n"
        << "zho"
        << "offer" << QStringList { "江苏华腾汽车配件股份有限公司", "浙江嘉禾锦绣纺织有限公司" };
    QTest::newRow("hindi signature's for, a transport company, a name after an adjective")
        << "स्थापना एवं परिवहन (थार ट्रांसपोर्ट कंपनी द्वारा)\n\nकृते उषाकिरण सोलर सॉल्यूशंस प्रा. लि.\n"
           "नई दिल्ली पैकेजिंग लिमिटेड\n"
        << "hin"
        << "offer"
        << QStringList { "थार ट्रांसपोर्ट कंपनी", "उषाकिरण सोलर सॉल्यूशंस प्रा. लि.", "नई दिल्ली पैकेजिंग लिमिटेड" };
    QTest::newRow("japanese name starting in hiragana")
        << "商品は、みなみ運輸株式会社にて、10月23日にお届け予定です。\n"
        << "jpn"
        << "letter" << QStringList { "みなみ運輸株式会社" };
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
    QTest::newRow("arabic addressee's honorific")
        << "السادة / شركة الفجر للمقاولات العامة المحترمين\nالرياض – المملكة العربية السعودية\n"
        << "ara"
        << "offer" << QStringList { "شركة الفجر للمقاولات العامة" };
    QTest::newRow("korean copula before a form that starts the next name")
        << "전기 공사는 협력업체인 주식회사 성원전기가 맡게 됩니다.\n"
        << "kor"
        << "offer" << QStringList { "주식회사 성원전기" };
    QTest::newRow("persian light verb after a trade's name")
        << "بیمه محموله توسط شرکت بیمه دانا انجام می‌شود.\n"
        << "fas"
        << "contract" << QStringList { "شرکت بیمه دانا" };
    QTest::newRow("persian preposition 'on' after a trade's name")
        << "بیمه نزد شرکت بیمه پارسا بر عهده موجر است.\n"
        << "fas"
        << "contract" << QStringList { "شرکت بیمه پارسا" };
    QTest::newRow("hindi shri opens a name") << "हमने 250 पंखे भेजे थे। माल श्री बालाजी ट्रांसपोर्ट द्वारा भेजा गया था।\n"
                                             << "hin"
                                             << "letter" << QStringList { "श्री बालाजी ट्रांसपोर्ट" };
    QTest::newRow("japanese name in kana after a particle")
        << "配送はやまと運輸株式会社に委託します。圧縮機（ご相談のとおり北斗冷機株式会社製）。\n"
        << "jpn"
        << "letter" << QStringList { "やまと運輸株式会社", "北斗冷機株式会社" };
    QTest::newRow("legal forms named as kinds of firms in chinese and japanese")
        << "如何注册一家有限公司\n许多人选择设立外商独资有限公司。股份有限公司的设立条件更严格。\n"
           "株式会社と合同会社の違い\n外資系企業が合同会社を選ぶ例も増えています。既存の有限会社は特例有限会"
           "社"
           "として存続します。\n株式会社のぞみ\n"
        << "zho"
        << "manual" << QStringList { "株式会社のぞみ" };
    QTest::newRow("legal forms named as kinds of firms in korean, hebrew, arabic, persian and thai")
        << "주식회사를 설립할 때는 주식회사 형태를 많이 선택합니다.\n"
           "פתיחת חברה בע\"מ נעשית ברשם החברות.\n"
           "تتطلب الشركة ذ.م.م عقد تأسيس.\n"
           "برای ثبت شرکت با مسئولیت محدود دو شریک لازم است.\n"
           "บริษัทมหาชนจำกัดมีข้อกำหนดเข้มงวดกว่า\n"
           "ผู้ขาย: บริษัท สยามพาณิชย์ จำกัด\n"
        << "kor"
        << "manual" << QStringList { "บริษัท สยามพาณิชย์ จำกัด" };
    QTest::newRow("arabic company's name before the sentence's object, persian national bank")
        << "ومن المتوقع أن تتولى شركة المقاولون العرب أعمال البناء، فيما تبدأ شركة الواحة للتجارة العامة، "
           "دبي.\n"
           "بانک ملی ایران تسهیلات داد و مبلغ به بانک تجارت واریز شد.\n"
        << "ara"
        << "unknown" << QStringList { "شركة الواحة للتجارة العامة", "بانک تجارت" };
    QTest::newRow("kinds of banks and banks of food, blood or data")
        << "很多人把钱存在国有银行，但一些城市商业银行的利率更高。工资由单位通过建设银行代发。\n"
           "يمكنك فتح حساب في أي بنك تجاري. بنك الطعام المصري يجمع التبرعات. حوّلت راتبي إلى بنك الرياض.\n"
           "بانک اطلاعات مشتریان و بانک خون تهران. حقوق به بانک پاسارگاد واریز "
           "می‌شود.\n"
           "ธนาคารออนไลน์ก็เป็นทางเลือกที่ดี ผมโอนเงินเข้าธนาคารออมสิน\n"
        << "zho"
        << "unknown" << QStringList { "建设银行", "بنك الرياض", "بانک پاسارگاد", "ธนาคารออมสิน" };
    QTest::newRow("hebrew names after the word company in a sentence or a cv's line, a kind before quotes")
        << "קורות חיים\n\nניסיון תעסוקתי\n2016 – 2020: מפתח, חברת אורט מערכות, חיפה\n"
           "הצעה חלופית התקבלה מחברת איילון ביטוח בע\"מ בפרמיה נמוכה.\n"
           "המשלוח יבוצע באמצעות חברת ההובלות \"מהיר משלוחים\" בע\"מ בתאריך 14.6.\n"
        << "heb"
        << "cv" << QStringList { "אורט מערכות", "איילון ביטוח בע\"מ", "\"מהיר משלוחים\" בע\"מ" };
    QTest::newRow("two arabic firms joined by and before one's form")
        << "حضر الاجتماع ممثلون عن شركة النور للتجارة وشركة الأفق للمقاولات ذ.م.م.\n"
        << "ara"
        << "minutes" << QStringList { "شركة النور للتجارة", "شركة الأفق للمقاولات ذ.م.م" };
    QTest::newRow("an Arabic bank's adjectives of country and kind")
        << "الدفع بتحويل إلى حسابنا لدى بنك الخليج الوطني التجاري خلال أسبوع."
        << "ara"
        << "offer" << QStringList { "بنك الخليج الوطني التجاري" };
    QTest::newRow("a Hebrew bank's trade after its name")
        << "את התשלום ניתן להעביר לחשבוננו בבנק הכרמל לעסקים, סניף 512, או בכרטיס אשראי."
        << "heb"
        << "letter" << QStringList { "בנק הכרמל לעסקים" };
    QTest::newRow("a Persian firm's trade ends its line")
        << QStringLiteral("با کامیون شرکت حمل و نقل بین\u200Cالمللی\nراه ابریشم ارسال شد.\n"
                          "با شرکت حمل و نقل بین\u200Cالمللی آسیا بار به بندر رسید.")
        << "fas"
        << "letter" << QStringList { QStringLiteral("شرکت حمل و نقل بین\u200Cالمللی آسیا بار") };
    QTest::newRow("a Chinese party is a firm")
        << "物业管理费由甲方承担，物业服务企业为上海锦程物业服务有限公司。出租方为杭州绿茗茶业有限公司。"
        << "zho"
        << "contract" << QStringList { "上海锦程物业服务有限公司", "杭州绿茗茶业有限公司" };
    QTest::newRow("a Cyrillic shop's form after its quoted name")
        << "ПЕКАРА „ЗЛАТНИ КЛАС“ ДОО\nБулевар ослобођења 114, 21000 Нови Сад\n\nМЛИН „БАЧКА“ "
           "АД\nИндустријска "
           "зона бб\n"
        << "srp"
        << "order" << QStringList { "ПЕКАРА „ЗЛАТНИ КЛАС“ ДОО", "МЛИН „БАЧКА“ АД" };
    QTest::newRow("a Korean firm's brand in brackets after its name")
        << "감사합니다.\n\n박지영 실장\n주식회사 한빛디자인 (한빛인테리어디자인)\n대전광역시 서구 둔산로 "
           "117, 4층\n"
        << "kor"
        << "letter" << QStringList { "주식회사 한빛디자인" };
    QTest::newRow("a Korean firm's name of several words in a bracket its form closes")
        << "서버는 클라우드(한울 클라우드센터 주식회사) 환경으로 구성합니다.\n"
        << "kor"
        << "letter" << QStringList { "한울 클라우드센터 주식회사" };
    QTest::newRow("a Cyrillic shop's word opening a wrapped line")
        << "Ты помнишь, что после того, как наш завод купил\nхолдинг «СтальИнвест», всё стало по-другому.\n"
        << "rus"
        << "letter" << QStringList { "СтальИнвест" };
    QTest::newRow("a Persian bank's words joined by the ezafe or up to its branch")
        << QStringLiteral("فیش واریزی به حساب نزد بانک سپهر فارس شعبهٔ زند تحویل دهید.\n"
                          "جوایز اهدایی بانک فیروزهٔ شرق\nواریز به بانک ملت شعبه مرکزی انجام شد.")
        << "fas"
        << "letter"
        << QStringList { QStringLiteral("بانک سپهر فارس"), QStringLiteral("بانک فیروزهٔ شرق"),
               QStringLiteral("بانک ملت") };
    QTest::newRow("a Persian shop's name ending a list's entry")
        << QStringLiteral(
               "برنامه:\n- ناهار در رستوران سنتی گلستان اصفهان\n- اقامت شبانه در هتل پردیس نقش جهان\n"
               "۱۰:۰۰  بازدید از چاپخانهٔ آفتاب شرق\nشب در هتل آسمان اقامت کردیم و صبح رفتیم.")
        << "fas"
        << "letter"
        << QStringList { QStringLiteral("رستوران سنتی گلستان اصفهان"), QStringLiteral("هتل پردیس نقش جهان"),
               QStringLiteral("چاپخانهٔ آفتاب شرق"), QStringLiteral("هتل آسمان") };
    QTest::newRow("a Persian shop's name alone on a letterhead's line; a hotel ready is none")
        << QStringLiteral(
               "هتل نسیم کویر\nیزد، خیابان امام\n\n"
               "از امروز همه اتاق‌های هتل آماده پذیرش مهمانان است.")
        << "fas"
        << "letter" << QStringList { QStringLiteral("هتل نسیم کویر") };
    QTest::newRow("an Arabic shop's adjective after its name")
        << QStringLiteral("مطبعة الأمل الحديثة\nمن عملائنا: فندق القصر الذهبي، ومدارس الرضوان.\n"
                          "تناولنا الغداء في مطعم الجامعة الأردنية.")
        << "ara"
        << "letter"
        << QStringList { QStringLiteral("مطبعة الأمل الحديثة"), QStringLiteral("فندق القصر الذهبي") };
    QTest::newRow("an Arabic company's name going on after a line break")
        << QStringLiteral("وأضاف أن شركة النيل للإنشاءات\nوالتعمير تولت أعمال البناء.\n\n"
                          "شركة الواحة للتجارة العامة\nالرياض، المملكة العربية السعودية")
        << "ara"
        << "letter"
        << QStringList { QStringLiteral("شركة النيل للإنشاءات والتعمير"),
               QStringLiteral("شركة الواحة للتجارة العامة") };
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
    QTest::newRow("Korean kinds of delivery, a bank's part in a transfer, a form's sign alone")
        << QStringLiteral("운　　송 : 귀사 차량 또는 한라로지스㈜ 냉장택배\n입금은행 : 112-04-338120\n"
                          "배송은 한진택배로 합니다. 반품은 우체국택배로 보내 주세요.\n")
        << "kor"
        << "order" << QStringList { QStringLiteral("한라로지스㈜"), QStringLiteral("한진택배") };
    QTest::newRow("a Hebrew name's quotes opened on the line above")
        << QStringLiteral("יציאה ב-07:00, הסעה באוטובוס של \"הסעות\nהכרמל בע\"מ\". הדרכה: יואב נהריה.\n"
                          "אלון שיווק בע\"מ\nמלון \"נוף הכרמל\" – אירוח\n")
        << "heb"
        << "newsletter"
        << QStringList { QStringLiteral("הסעות הכרמל בע\"מ"), QStringLiteral("אלון שיווק בע\"מ") };
    QTest::newRow("a Japanese address's care of after a firm's name")
        << QStringLiteral("お問い合わせ：金沢クラフトフェア実行委員会事務局（株式会社エヌ・クラフト企画内）\n"
                          "協賛：株式会社竹内\n")
        << "jpn"
        << "programme"
        << QStringList { QStringLiteral("株式会社エヌ・クラフト企画"), QStringLiteral("株式会社竹内") };
    QTest::newRow("a Persian kind's adjective, stars, a place and a verb after a shop's or a bank's word")
        << QStringLiteral(
               "شب در یک هتل پنج ستاره ماندیم و در رستوران سنتی غذا خوردیم.\n"
               "به بانک رفتیم و بانک را بستند.\n- ناهار در رستوران هتل\n- شام در رستوران سنتی شهرزاد\n")
        << "fas"
        << "letter" << QStringList { QStringLiteral("رستوران سنتی شهرزاد") };
    QTest::newRow("banks of other scripts named by a kind, a place or a count, not a name")
        << QStringLiteral("הלכנו לבנק הסמוך. כל בנק גובה עמלה. הבנק המרכזי העלה ריבית. חיוב בבנק הפועלים.\n"
                          "ذهبت إلى بنك آخر. بنك واحد فقط وافق. في بنك قريب من البيت. الدفع لدى بنك الفجر.\n"
                          "شركة ذات مسؤولية محدودة ذ.م.م\nฉันไปธนาคารใกล้บ้าน ชำระผ่านธนาคารกสิกรไทย สาขาสีลม "
                          "ธนาคารในประเทศ\n")
        << "heb"
        << "letter"
        << QStringList { QStringLiteral("בנק הפועלים"), QStringLiteral("بنك الفجر"),
               QStringLiteral("ธนาคารกสิกรไทย") };
    QTest::newRow("a Chinese verb of joining or choosing and a Korean date before a name")
        << QStringLiteral(
               "2019年入职上海华明印刷有限公司，任设计师。我们参观了杭州绿叶茶业有限公司的工厂。\n"
               "4. 争取蜀都川菜餐饮管理有限公司冠名支持年会。\n推荐江苏锦绣纺织股份有限公司作为供应商。\n"
               "2019년 주식회사 한빛정밀에 입사했습니다.\n")
        << "zho"
        << "cv"
        << QStringList { QStringLiteral("上海华明印刷有限公司"), QStringLiteral("蜀都川菜餐饮管理有限公司"),
               QStringLiteral("江苏锦绣纺织股份有限公司"), QStringLiteral("주식회사 한빛정밀") };
    QTest::newRow("a Japanese name after its form with an honorific, a department or a particle joined")
        << QStringLiteral("株式会社みなと商事御中\n\n有限会社山田製作所様\n株式会社ホクエツ商事東京支店\n"
                          "担当：株式会社まるよし製茶総務課 田中\nご注文は株式会社みちのく空調設備まで\n")
        << "jpn"
        << "letter"
        << QStringList { QStringLiteral("株式会社みなと商事"), QStringLiteral("有限会社山田製作所"),
               QStringLiteral("株式会社ホクエツ商事"), QStringLiteral("株式会社まるよし製茶"),
               QStringLiteral("株式会社みちのく空調設備") };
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
    QTest::newRow("hindi names with the english 'and' before a first trade or a word of goods")
        << QStringLiteral("अग्रवाल स्वीट्स एंड नमकीन\nसदर बाज़ार, आगरा\n\nसेवा में,\nप्रबंधक, यादव ट्रैक्टर्स एंड एग्रो "
                          "सर्विसेज़\nलखनऊ\n")
        << "hin"
        << "letter"
        << QStringList { QStringLiteral("अग्रवाल स्वीट्स एंड नमकीन"),
               QStringLiteral("यादव ट्रैक्टर्स एंड एग्रो सर्विसेज़") };
    QTest::newRow("a japanese name with the long vowel's mark inside markdown emphasis")
        << QStringLiteral("修理は当社指定のサービス会社、**関西家電サービス株式会社**が承ります。\n") << "jpn"
        << "manual" << QStringList { QStringLiteral("関西家電サービス株式会社") };
    QTest::newRow("two hindi firms joined by the hindi 'and' after a noun of sponsorship")
        << QStringLiteral("कार्यक्रम का प्रायोजन मिश्रा ज्वेलर्स एवं त्रिवेणी मोटर्स ने किया है।\n") << "hin"
        << "letter" << QStringList { QStringLiteral("मिश्रा ज्वेलर्स"), QStringLiteral("त्रिवेणी मोटर्स") };
    QTest::newRow("a persian bank's region or quarter after its name")
        << QStringLiteral(
               "پذیرنده: بانک اعتبار فارس.\nمبلغ به حساب بانک آینده\u200Cسازان شرق برگردانده شود.\n"
               "واریز به بانک ملت انجام شد.\n")
        << "fas"
        << "letter"
        << QStringList { QStringLiteral("بانک اعتبار فارس"), QStringLiteral("بانک آینده\u200Cسازان شرق"),
               QStringLiteral("بانک ملت") };
    QTest::newRow("jordan's shareholding forms written out, after the company's word with its article")
        << QStringLiteral(
               "الكفالة من الوكيل «الشركة العربية للأجهزة الباردة المساهمة الخاصة»، وسنة على التركيب.\n"
               "الراعي شركة الشمال للاتصالات المساهمة العامة، فيما تتولى النقل جهة أخرى.\n")
        << "ara"
        << "letter"
        << QStringList { QStringLiteral("الشركة العربية للأجهزة الباردة المساهمة الخاصة"),
               QStringLiteral("شركة الشمال للاتصالات المساهمة العامة") };
    QTest::newRow("arabic firms' second trade: customs clearance and reinsurance")
        << QStringLiteral("وتولت شركة الجسر للشحن والتخليص نقل المعدات من الميناء.\n"
                          "- تأمين السفر مقدَّم من شركة الريف للتأمين وإعادة التأمين، رقم الوثيقة: 55810.\n")
        << "ara"
        << "ticket"
        << QStringList { QStringLiteral("شركة الجسر للشحن والتخليص"),
               QStringLiteral("شركة الريف للتأمين وإعادة التأمين") };
    QTest::newRow("a list's mark before a hebrew name")
        << QStringLiteral("הוצגו שתי הצעות מחיר:\n  - מעליות הדרום בע\"מ – 268,000 ₪, אספקה תוך 5 חודשים\n"
                          "  - \"גמא-ליפט\" צפון בע\"מ – 289,000 ₪\n")
        << "heb"
        << "unknown"
        << QStringList { QStringLiteral("מעליות הדרום בע\"מ"), QStringLiteral("\"גמא-ליפט\" צפון בע\"מ") };
    QTest::newRow("a hebrew name broken after the word company, not after the company's kind")
        << QStringLiteral("הוחלט לבקש הצעה נוספת מחברת זוהר-ניקיון\nשירותים בע\"מ מדימונה.\n"
                          "נאלץ להעביר את הטיפול לחברת הגבייה\nמרחב גבייה בע\"מ, ותחויבו בהוצאות.\n")
        << "heb"
        << "unknown"
        << QStringList { QStringLiteral("זוהר-ניקיון שירותים בע\"מ"), QStringLiteral("מרחב גבייה בע\"מ") };
    QTest::newRow("a vietnamese signature's name broken before and")
        << QStringLiteral("Người bán hàng                                Người mua hàng\n"
                          "                          Ký bởi: CÔNG TY TNHH XÂY DỰNG\n"
                          "                          VÀ THIẾT BỊ MINH KHANG\n")
        << "vie"
        << "invoice" << QStringList { QStringLiteral("CÔNG TY TNHH XÂY DỰNG VÀ THIẾT BỊ MINH KHANG") };
    QTest::newRow("a hindi maker's role and the word new are none of a name")
        << QStringLiteral("<h1>भोपाल में नया लॉजिस्टिक्स पार्क</h1>\n<p>पहले चरण में दवा निर्माता\n"
                          "सुरभि फार्मा लिमिटेड ने 40 एकड़ जगह आरक्षित की है।</p>\n")
        << "hin"
        << "unknown" << QStringList { QStringLiteral("सुरभि फार्मा लिमिटेड") };
    QTest::newRow("a malay form's label by a trade's word, its colon lined up")
        << QStringLiteral(
               "Nama Pemandu   : Encik Rahman bin Ali\nBengkel Panel  : Bengkel Auto Sri Kenari Sdn "
               "Bhd, Jalan Pengkalan Chepa, Kota Bharu\n")
        << "msa"
        << "policy" << QStringList { QStringLiteral("Bengkel Auto Sri Kenari Sdn Bhd") };
    QTest::newRow("a vietnamese signature's name broken after and")
        << QStringLiteral("                          Ký bởi: CÔNG TY TNHH XÂY DỰNG VÀ\n"
                          "                                  THIẾT BỊ MINH KHANG\n")
        << "vie"
        << "invoice" << QStringList { QStringLiteral("CÔNG TY TNHH XÂY DỰNG VÀ THIẾT BỊ MINH KHANG") };
}

void tst_DizezAnalysis::companiesInOtherScripts()
{
    QFETCH(QString, text);
    QFETCH(QString, language);
    QFETCH(QString, type);
    QFETCH(QStringList, companies);
    QStringList found;
    for (const FoundTag& tag : findTags(text, {}, language, type)) {
        if (tag.type == "company")
            found.append(tag.name);
    }
    found.sort();
    companies.sort();
    QCOMPARE(found, companies);
}

void tst_DizezAnalysis::companiesInCyrillicAndGreek_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow("a form between two quoted names is the second's")
        << "02.11.2026 Оплата: магазин «Исетский» ООО «ТОРГОВЫЙ ДОМ ИСЕТЬ», Екатеринбург     1 842,17\n"
           "08.11.2026 Оплата: кафе «Малахит» ООО «КофеТорг»                        1 120,00\n"
        << "rus"
        << "statement"
        << QStringList { "магазин «Исетский»", "ООО «ТОРГОВЫЙ ДОМ ИСЕТЬ»", "кафе «Малахит»",
               "ООО «КофеТорг»" };
    QTest::newRow("Bulgarian kinds and forms before a quoted name")
        << "Удръжки:\n    ПОД „Бъдеще Пенсия“ АД          38,49\nДоговор с ЕТ „Никола Стойков – Строител“ "
           "и застраховка от ЗАД „Планина Иншуърънс“.\n"
        << "bul"
        << "payslip"
        << QStringList { "ПОД „Бъдеще Пенсия“ АД", "ЕТ „Никола Стойков – Строител“",
               "ЗАД „Планина Иншуърънс“" };
    QTest::newRow("Russian kinds before a quoted name")
        << "4.2. Охрану помещения осуществляет ЧОП «Барс-Безопасность» по договору (ст. 81 ТК РФ).\n"
           "03.11.2026 Оплата услуг ЖКХ: УК «Уралжилсервис-Центр», л/с 33018442     6 914,55\n"
        << "rus"
        << "contract" << QStringList { "ЧОП «Барс-Безопасность»", "УК «Уралжилсервис-Центр»" };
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
    QTest::newRow("a Greek bank's adjectives and its cooperative's kind and form")
        << "Τράπεζα Βορείου Αιγαίου Συνεταιριστική, IBAN GR16 0110 1250 0000 0001 2300 695\nΜεγάλος χορηγός: "
           "Συνεταιριστική Τράπεζα Ταϋγέτου Συν.Π.Ε.\nΤο έργο καλύπτεται με δάνειο της Ιόνιας Τράπεζας και "
           "ίδια κεφάλαια. Η Ευρωπαϊκή Τράπεζα Επενδύσεων και η Τράπεζα της Ελλάδος δεν συμμετέχουν.\n"
           "Πληρώστε μέσω της Ηλεκτρονικής Τράπεζας.\n"
        << "ell"
        << "letter"
        << QStringList { "Τράπεζα Βορείου Αιγαίου Συνεταιριστική", "Συνεταιριστική Τράπεζα Ταϋγέτου Συν.Π.Ε.",
               "Ιόνιας Τράπεζας" };
    QTest::newRow("a Greek technical firm's form, and a Greek semicolon after a form")
        << "Τα πορσελάνινα σκεύη παράγονται από την Κεραμική Βόλου Α.Β.Ε.Ε.· τα ποτήρια εισάγονται από "
           "την Ιταλία. Την κατασκευή έχει αναλάβει η ΤΕΧΝΙΚΗ ΑΞΙΟΣ Α.Τ.Ε., ενώ τα ράφια θα έρθουν "
           "αργότερα.\n"
        << "ell"
        << "letter" << QStringList { "Κεραμική Βόλου Α.Β.Ε.Ε.", "ΤΕΧΝΙΚΗ ΑΞΙΟΣ Α.Τ.Ε." };
    QTest::newRow("a sentence's line breaks inside a Cyrillic name")
        << "Запчастини — за ціною партнера ТОВ\n«Карпати Спорт Трейд», офіційного дистриб'ютора.\n"
           "Плаћање вирманом на рачун 160-7311-44 код Савске\nбанке а.д. Београд у року од 15 дана.\n"
           "Квасац набавите од истог дистрибутера као прошли пут (ФЕРМЕНТ-ПРОМ\nд.о.о. Суботица), јер купци "
           "хвале квалитет.\n"
        << "ukr"
        << "letter"
        << QStringList { "ТОВ «Карпати Спорт Трейд»", "Савске банке а.д.", "ФЕРМЕНТ-ПРОМ д.о.о." };
    QTest::newRow("a Greek sentence's line breaks before a name's form")
        << "Το πλοίο ανακαινίζεται αυτή την περίοδο στο ναυπηγείο Ναυπηγεία Περάματος Κουτσούκος\nΟ.Ε. "
           "«Θέλουμε σταθερή σύνδεση», δήλωσε.\nΥπογραφή: Νικόλαος Γεωργίου\nΑ.Ε. σημαίνει ανώνυμη "
           "εταιρεία.\n"
        << "ell"
        << "unknown" << QStringList { "Ναυπηγεία Περάματος Κουτσούκος Ο.Ε." };
    QTest::newRow("a serbian firm's seat after its form, and a bulgarian one, are none of its name")
        << QStringLiteral(
               "Изградња је финансирана кредитом Дунав комерцијалне банке а.д. Београд, а радове је "
               "извео подизвођач.\nПлаћање: на рачун код Шумадијске банке а.д. Београд.\n"
               "Кредитът е от Пощенска банка АД София.\n")
        << "srp"
        << "letter"
        << QStringList { QStringLiteral("Дунав комерцијалне банке а.д."),
               QStringLiteral("Шумадијске банке а.д."), QStringLiteral("Пощенска банка АД") };
    QTest::newRow("two quoted names side by side, each with its form after it")
        << "ДОСТАВЧИК:                                   ПОЛУЧАТЕЛ:\n"
           "„ВАРНА МАРИН СЪРВИС“ ООД                     „Черноморски риболов“ ЕАД\n"
           "гр. Варна, бул. „Приморски“ № 41             гр. Бургас, ул. „Пристанищна“ № 3\n"
        << "bul"
        << "invoice" << QStringList { "„ВАРНА МАРИН СЪРВИС“ ООД", "„Черноморски риболов“ ЕАД" };
    QTest::newRow("serbian and macedonian quoted names end in their form, before the seat")
        << "„ДУНАВ ТЕРМ“ д.о.о. Нови Сад\nБулевар ослобођења 77, 21000 Нови Сад\n\n"
           "Превозот го обезбедува „Баба Транс“ ДОО Битола, а фабриката „Пелагонија Слатко“ ДООЕЛ ја "
           "посетуваме.\n„Колор Принт“ д.о.о.\nБеоград, 9. новембар 2026.\n"
        << "srp"
        << "letter"
        << QStringList { "„ДУНАВ ТЕРМ“ д.о.о.", "„Баба Транс“ ДОО", "„Пелагонија Слатко“ ДООЕЛ",
               "„Колор Принт“ д.о.о." };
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
    QTest::newRow("a bank named in a sentence: its form before it, its capitalised kind before quotes")
        << "Оплату перечислите на расчётный счёт в ПАО Сбербанк или в Банке «Кольцо Урала». Номер карты "
           "Альфа-Банка не нужен, а рядом магазин «Ромашка».\nНоћење је у Хотелу „Шумадија“ у центру.\n"
        << "rus"
        << "letter"
        << QStringList { "ПАО Сбербанк", "Банке «Кольцо Урала»", "Альфа-Банка", "Ромашка",
               "Хотелу „Шумадија“" };
    QTest::newRow("a state's corporation and a bank's online service are no shops")
        << "Вклады застрахованы государственной корпорацией «Агентство по страхованию\nвкладов». Выписка "
           "сформирована в интернет-банке «ВКБ Онлайн».\n05.11.2026  интернет-магазин «Лавка мастеров»   "
           "-1 200,00\n"
        << "rus"
        << "statement" << QStringList { "интернет-магазин «Лавка мастеров»" };
    QTest::newRow("forms after straight quotes, serbian small forms, a written-out form in capitals")
        << "        \"ФАНТАСТИКО ГРУП\" ООД\nАКЦИОНЕРНОЕ ОБЩЕСТВО «ВОЛЖСКИЙ КРЕДИТНЫЙ БАНК»\n"
           "Радове је извела грађевинска фирма „Нискоградња Шумадија“ ад. Путничко осигурање нуди Дунав "
           "осигурање а.д.о. по цени од 2.100 динара, уплата на рачун код Banca Intesa а.д. Београд.\n"
        << "srp"
        << "letter"
        << QStringList { "\"ФАНТАСТИКО ГРУП\" ООД", "АКЦИОНЕРНОЕ ОБЩЕСТВО «ВОЛЖСКИЙ КРЕДИТНЫЙ БАНК»",
               "„Нискоградња Шумадија“ ад", "Дунав осигурање а.д.о.", "Banca Intesa а.д." };
    QTest::newRow("a greek bank named by a central region is a firm, the central bank none")
        << "Συνεταιριστική Τράπεζα Κεντρικής Μακεδονίας, IBAN GR41 0990 0010 0000 0318 4411 220\n"
           "Η Κεντρική Τράπεζα Κύπρου δεν συμμετέχει.\n"
        << "ell"
        << "invoice" << QStringList { "Συνεταιριστική Τράπεζα Κεντρικής Μακεδονίας" };
    QTest::newRow("a letterhead's two trades apart by a dash open the shop's name")
        << "        ΦΟΥΡΝΟΣ - ΖΑΧΑΡΟΠΛΑΣΤΕΙΟ «Η ΚΑΛΗ ΜΕΡΑ»\n        Λεωφ. Σωκράτους 12, Κομοτηνή\n"
        << "ell"
        << "receipt" << QStringList { "ΦΟΥΡΝΟΣ - ΖΑΧΑΡΟΠΛΑΣΤΕΙΟ «Η ΚΑΛΗ ΜΕΡΑ»" };
    QTest::newRow("greek shipping companies' forms")
        << "Η αποστολή γίνεται με τη διαμεταφορική Aegean Cargo Lines Ν.Ε.Π.Ε. μέσω Πειραιά, με πλοίο της "
           "ΚΡΗΤΙΚΕΣ ΓΡΑΜΜΕΣ Ν.Ε., σε 8 ημέρες.\n"
        << "ell"
        << "offer" << QStringList { "Aegean Cargo Lines Ν.Ε.Π.Ε.", "ΚΡΗΤΙΚΕΣ ΓΡΑΜΜΕΣ Ν.Ε." };
    QTest::newRow("a ukrainian trade's word written with the apostrophe letter")
        << "Каву для волонтерів привезе кавʼярня «Світ кави», а обід — їдальня.\n"
        << "ukr"
        << "letter" << QStringList { "Світ кави" };
    QTest::newRow("a joint-stock company's form written out, its second word in lower case")
        << "Приватне акціонерне товариство «Страхова компанія «Полісна опора»\nвул. Січових Стрільців, 12, "
           "м. Київ\n\nПоставщик: Публичное акционерное общество «Северный ветер»\n"
        << "ukr"
        << "policy"
        << QStringList { "Приватне акціонерне товариство «Страхова компанія «Полісна опора»",
               "Публичное акционерное общество «Северный ветер»" };
}

void tst_DizezAnalysis::companyStarts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow(
        "german kind or kinship after an article and a town's adjective; a firm's own compound stays")
        << "Den Rohbau übernimmt die Passauer Baufirma Lindner & Söhne Bau GmbH. Die Teile härtet die "
           "Schwestergesellschaft Kessler Härtetechnik GmbH. Es liefert die Verkehrsgesellschaft Isartal "
           "GmbH.\n"
        << "deu"
        << QStringList { "Lindner & Söhne Bau GmbH", "Kessler Härtetechnik GmbH",
               "Verkehrsgesellschaft Isartal GmbH" };
    QTest::newRow("a name broken over a paragraph's lines")
        << "Nach der Renovierung des Turms, ausgeführt von der Kirchenmalerwerkstatt\nJohann Stöger GmbH – "
           "läuten alle fünf Glocken. Den Auftrag hat die Firma Haustechnik\nBrunner GmbH & Co. KG aus "
           "Essenbach erhalten.\n"
        << "deu"
        << QStringList { "Haustechnik Brunner GmbH & Co. KG", "Kirchenmalerwerkstatt Johann Stöger GmbH" };
    QTest::newRow("a bracket on the line above opens the name")
        << "materiaalitoimittajana mm. Rauta-Lakeus Seinäjoki (Etelä-Pohjanmaan\n  Rautakauppa Oy) ja "
           "Lakeuden Betoni Oy\n"
        << "fin" << QStringList { "Etelä-Pohjanmaan Rautakauppa Oy", "Lakeuden Betoni Oy" };
    QTest::newRow("no name broken: a heading above, a name on its own line, a sentence's end")
        << "Rechnung Nr. 12\nMüller Bau GmbH liefert die Fenster.\n\nWir danken unseren Lieferanten\nKraft "
           "Handel GmbH\nHauptstraße 4\n\nDas Angebot kam gestern.\nNord Logistik AG fährt morgen.\nAnwesend "
           "waren alle und Kassenwart Meier\nSüd Bau GmbH wird liefern.\n"
        << "deu"
        << QStringList { "Müller Bau GmbH", "Kraft Handel GmbH", "Nord Logistik AG", "Süd Bau GmbH" };
    QTest::newRow("abbreviations that open or join a name")
        << "S.C. MOBILA CARPAȚI S.R.L.\nStr. Morii 4, Sibiu\n\nBlandt andre Brdr. Mølgaard Textil ApS og "
           "Hnos. Pérez Muebles S.L. leverer.\nRakennusliike Mäkinen & Kumpp. Oy toimitti.\n"
        << "dan"
        << QStringList { "Brdr. Mølgaard Textil ApS", "Hnos. Pérez Muebles S.L.",
               "S.C. MOBILA CARPAȚI S.R.L.", "Rakennusliike Mäkinen & Kumpp. Oy" };
    QTest::newRow("a signature's for, a board and a role's definite form before the name")
        << "Pela Mondego Seguros, S.A.\n\nSkargi rozpatruje Zarząd Sowa Ubezpieczenia S.A.; klient może "
           "pisać.\nSystemet ble innført i samarbeid med IT-leverandøren Dataform Ålesund AS og "
           "Leverandøren Nordvik Trelast AS.\nGartneriet Hoel AS leverer.\n"
        << "nob"
        << QStringList { "Mondego Seguros, S.A.", "Sowa Ubezpieczenia S.A.", "Dataform Ålesund AS",
               "Nordvik Trelast AS", "Gartneriet Hoel AS" };
    QTest::newRow("two trades joined before a name with a preposition, and its letterhead in capitals")
        << "CARPINTARIA E SERRALHARIA VALE DO SOUSA, LDA.\nRua da Igreja 5, Paredes\n\nDocumento emitido por "
           "Carpintaria e Serralharia Vale do Sousa, Lda. – Conservatória do Registo.\nPagamento a Lisboa e "
           "Transportes do Tejo, Lda. até sexta.\n"
        << "por"
        << QStringList { "CARPINTARIA E SERRALHARIA VALE DO SOUSA, LDA.", "Transportes do Tejo, Lda." };
    QTest::newRow("spanish: two trades joined before a name with de, not a town")
        << "Suministrado por Construcciones y Reformas Sierra de Gata S.L. en mayo.\n"
        << "spa" << QStringList { "Construcciones y Reformas Sierra de Gata S.L." };
    QTest::newRow("spanish: a town joined before a name with de")
        << "Pagado a Madrid y Reformas Sierra de Gata S.L. ayer.\n"
        << "spa" << QStringList { "Reformas Sierra de Gata S.L." };
    QTest::newRow("a name with a joining word that fills a table's field")
        << "Päivä;Summa;Laji;Saaja\n06.10.2026;-42,00;E-LASKU;Savon Energia ja Vesi Oy;FI76\n"
           "07.10.2026;-12,00,KORTTIOSTO,Kuopion Kirja ja Paperi Oy,\n"
        << "fin" << QStringList { "Savon Energia ja Vesi Oy", "Kuopion Kirja ja Paperi Oy" };
    QTest::newRow("czech: an adjective, a noun in lower case and the owner before the form")
        << "Úklid bude zajišťovat Úklidová služba Mráz, s.r.o. od června. Smlouvu podepsal Petr "
           "zastupuje Novák s.r.o. včera.\nDům splácí úvěr od\nKomerční banky, a.s. na 450 000 Kč.\n"
        << "ces" << QStringList { "Úklidová služba Mráz, s.r.o.", "Novák s.r.o.", "Komerční banky, a.s." };
    QTest::newRow("czech: a board or a post before the owner's name is none of the name")
        << "Zápis schválila Dozorčí rada Novák s.r.o. včera. Podepsal Generální ředitel Horák s.r.o. "
           "dnes.\n"
        << "ces" << QStringList { "Novák s.r.o.", "Horák s.r.o." };
    QTest::newRow("slovene: the same names before d.d.")
        << "TRR pri Štajerski banki d.d.\nDodatno zavarovanje – Pokojninska družba Mura d.d.    30,00\n"
        << "slv" << QStringList { "Štajerski banki d.d.", "Pokojninska družba Mura d.d." };
    QTest::newRow("a date's day or month before the name, not a given name")
        << "Earlier this week, on Monday Acme Widgets Ltd announced a deal.\nIm Januar Nordwind Logistik "
           "GmbH "
           "kam.\nAugust Storck KG liefert.\n"
        << "eng" << QStringList { "Acme Widgets Ltd", "Nordwind Logistik GmbH", "August Storck KG" };
    QTest::newRow("a sentence's preposition or the firm's noun before the name")
        << "Selskapet Dataform AS leverer. Společnost Novák s.r.o. dodala. Presso Banca Sella S.p.A. è "
           "aperto.\nNamens Bakkerij Jansen B.V.\nZa Stavby Horák s.r.o.\n"
        << "nob"
        << QStringList { "Dataform AS", "Novák s.r.o.", "Banca Sella S.p.A.", "Bakkerij Jansen B.V.",
               "Stavby Horák s.r.o." };
    QTest::newRow("a statement line's date, payment kind or purpose before the payee")
        << "Date     Details                              Paid out   Paid in\n02 Oct   SALARY HALLAMSHIRE "
           "STEEL "
           "LTD            2,214.38\n05 Oct   DD CALDER VALLEY WATER PLC      41.20\n"
           "\"07.10.2026\";\"Betalingsservice Fynsk Forsikring A/S\";\"-689,00\"\n"
           "\"15.10.2026\";\"Løn Hjulmager Elektronik ApS\";\"18.300,00\"\n"
        << "eng"
        << QStringList { "HALLAMSHIRE STEEL LTD", "CALDER VALLEY WATER PLC", "Fynsk Forsikring A/S",
               "Hjulmager Elektronik ApS" };
    QTest::newRow("a building work's contractor before the name")
        << "Tack för ert tålamod! Entreprenören Rörgruppen Mälardalen AB återkommer i maj.\n"
        << "swe" << QStringList { "Rörgruppen Mälardalen AB" };
    QTest::newRow("a plus sign joins a name's words")
        << "Nr;Name;Vorname;Firma;Straße\n8;Kühn;Michael;KÜHN DRUCK + MEDIEN OHG;Industriestraße 5\nDie "
           "Broschüre druckt Papier + Form Schulz GmbH in Kassel.\n"
        << "deu" << QStringList { "KÜHN DRUCK + MEDIEN OHG", "Papier + Form Schulz GmbH" };
    QTest::newRow("a receipt's heading with an abbreviation above the firm's line")
        << "          LEKÁREŇ SV. ALŽBETY\n     FARMA-ZDRAVIE, s.r.o.\n   Hlavná 12, 040 01 Košice\n"
        << "slk" << QStringList { "FARMA-ZDRAVIE, s.r.o." };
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
    QTest::newRow("a bracket or a quote opens a name before a romance preposition")
        << "relația cu banca finanțatoare (Banca Someșană de Investiții S.A.) și cu clienții\n"
           "12;\"Distribuciones de Papel Martínez S.L.\";Valencia\nVéase (Factura de Construcciones García "
           "S.A.) adjunta.\n"
        << "ron"
        << QStringList { "Banca Someșană de Investiții S.A.", "Distribuciones de Papel Martínez S.L.",
               "Construcciones García S.A." };
    QTest::newRow("a signature's name on its line between a post and a contact's line")
        << "S pozdravem\n\nRadek Horák\njednatel\nMalířství a natěračství Horák s.r.o.\nmobil 604 118 "
           "933\n\nMalování zajistí\nZednictví a obkladačství Kubát s.r.o.\nv květnu 2026.\n"
        << "ces" << QStringList { "Malířství a natěračství Horák s.r.o.", "Kubát s.r.o." };
    QTest::newRow("a trade's noun and a place's preposition where a field, a quote or an emphasis opens them")
        << "\"26.11.2026\";\"Bücherstube am Dom GmbH\";\"Kartenzahlung\";\"-32,00\"\n*Cykelværkstedet på "
           "Nørrebro I/S · Nørrebrogade 22, 8000 Aarhus C*\n(Rechnung am Hafen GmbH)\nWir treffen die "
           "Bäckerei am Markt GmbH.\n(Factura del Garage Gómez S.L.)\n"
        << "deu"
        << QStringList { "Bücherstube am Dom GmbH", "Cykelværkstedet på Nørrebro I/S", "Hafen GmbH",
               "Markt GmbH", "Garage Gómez S.L." };
    QTest::newRow("romance: an elided article after de, and a table's row opening the name")
        << "Nom,CIF,Contacte,Telefon\nLàctics de l'Alt Camp S.L.U.,B43711198,Núria Solé,977 60 21 55\nPeix "
           "Fresc del Serrallo S.L.,B43550912,Montse Gil,977 21 08 33\nFactura de l'Empresa Puig S.L.\n"
           "Facture du Garage Dupont SARL, payée le 3, 4 et 5 mai\n"
        << "cat"
        << QStringList { "Làctics de l'Alt Camp S.L.U.", "Peix Fresc del Serrallo S.L.", "Empresa Puig S.L.",
               "Garage Dupont SARL" };
    QTest::newRow("dutch: a surname's particles inside a firm's name, not a preposition")
        << "HARLINGEN – Scheepswerf Van der Wal & Zonen B.V. heeft de opdracht binnengehaald.\nDe offerte "
           "van Bakker Transport B.V. is goed.\nDer Heizungsmensch von der Firma Thermo-Kern GmbH kam.\n"
        << "nld"
        << QStringList { "Scheepswerf Van der Wal & Zonen B.V.", "Bakker Transport B.V.",
               "Thermo-Kern GmbH" };
    QTest::newRow("a maker's or seller's line: the words up to its by are none of the name")
        << "Garansi 12 bulan.\n\nDidistribusikan oleh PT Graha Teknik Nusantara Tbk.\n\nDistribuito dalla "
           "Ferri Forniture S.r.l.\n\nProdotto in Italia.\n"
        << "ind" << QStringList { "PT Graha Teknik Nusantara Tbk.", "Ferri Forniture S.r.l." };
    QTest::newRow("dutch: a country's adjective after an article is none of a foreign firm's name")
        << "De batterijen worden geleverd door het Zweedse Baltic Cell Marine AB; de motoren komen van "
           "Twentse Aandrijftechniek B.V. en de Duitse Kraft GmbH.\n"
        << "nld"
        << QStringList { "Baltic Cell Marine AB", "Twentse Aandrijftechniek B.V.", "Duitse Kraft GmbH" };
    QTest::newRow("czech: a noun of an act before a firm's noun in the genitive opens no name")
        << "Rozhodlo o tom Vedení společnosti Novák s.r.o. včera. Zápis podepsalo Zastoupení firmy "
           "Horák s.r.o.\n"
        << "ces" << QStringList { "Novák s.r.o.", "Horák s.r.o." };
    QTest::newRow("a name in capitals writes its abbreviations in capitals")
        << "        FERRETERÍA Y BRICOLAJE HNOS. ALCUDIA, S.L.\n           C/ Mayor, 41 - 46870 Ontinyent\n\n"
           "Seller: NINGBO HENGRUN ELECTRIC APPLIANCE CO., LTD.\n"
        << "spa"
        << QStringList { "FERRETERÍA Y BRICOLAJE HNOS. ALCUDIA, S.L.",
               "NINGBO HENGRUN ELECTRIC APPLIANCE CO., LTD." };
    QTest::newRow("german: a maker's role in the genitive and a utility's role open no name")
        << "Eine Wärmepumpe des Herstellers Kessler Wärmesysteme AG aus Kassel. Der Grundversorger Energie "
           "Ostwestfalen AG bietet einen Tarif an; der Netzbetreiber Westnetz GmbH setzt den Zähler.\n"
        << "deu" << QStringList { "Kessler Wärmesysteme AG", "Energie Ostwestfalen AG", "Westnetz GmbH" };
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
    QTest::newRow("portuguese: an owner in capitals after a field's colon, not a town")
        << "PRIMEIRA OUTORGANTE: CLIMATEC – Instalações Técnicas, Lda., pessoa coletiva n.º 509876543.\n"
           "Local: BRAGA – Transportes Minhotos, Lda.\n"
        << "por" << QStringList { "CLIMATEC – Instalações Técnicas, Lda.", "Transportes Minhotos, Lda." };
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
    QTest::newRow("romanian: a table's comma with no blank after it opens a name with de")
        << "nr,nume,localitate,angajator,cotizatie\n6,Marin,Brașov,Banca Carpatică de Investiții SA,plătită\n"
        << "ron" << QStringList { "Banca Carpatică de Investiții SA" };
    QTest::newRow("danish: a firm's kind in the definite form opening a sentence is none of its name")
        << "Forsyningsselskabet Limfjordsvand A/S har varslet, at alle målere skal aflæses. "
           "Strikvarefabrikken "
           "Kjeldsen & Krogh A/S flytter produktionen til Litauen.\n\n03.02  Forsikringsselskabet Trygg Hjem "
           "A/S   -1.240,00\n"
        << "dan"
        << QStringList { "Limfjordsvand A/S", "Kjeldsen & Krogh A/S", "Forsikringsselskabet Trygg Hjem A/S" };
    QTest::newRow(
        "german: a firm's kind after an article in a sentence is none of its name; a letterhead's is")
        << "Die Beschläge wurden über den Großhandel Beschlag-Zentrum Mainfranken GmbH & Co. KG bezogen. Die "
           "Fahrt führte das Busunternehmen\nHeidjer Reisen Wiebusch GmbH durch.\n\nBauunternehmen Karl "
           "Schmidt GmbH\nHauptstraße 4\n"
        << "deu"
        << QStringList { "Beschlag-Zentrum Mainfranken GmbH & Co. KG", "Heidjer Reisen Wiebusch GmbH",
               "Bauunternehmen Karl Schmidt GmbH" };
    QTest::newRow("a publisher's word before the name in an imprint")
        << "Gazzetta del Borgo – testata registrata al Tribunale di Bari – Editore Borgo Media "
           "S.r.l.\nImpressum: "
           "Herausgeber Lüneburger Medienhaus GmbH, Am Sande 2.\n"
        << "ita" << QStringList { "Borgo Media S.r.l.", "Lüneburger Medienhaus GmbH" };
    QTest::newRow("danish: a preposition of place inside a letterhead's name")
        << "        BAGERIET ved Åen ApS\n        Søndergade 12, 6700 Esbjerg\n\nKvittering\n"
        << "dan" << QStringList { "BAGERIET ved Åen ApS" };
    QTest::newRow(
        "czech: a name fills a cv's cell after a gap, its town after a comma; a statement's cell does not")
        << "PRACOVNÍ ZKUŠENOSTI\n03/2022 – dosud    Plzeňská strojírna TURBO a.s., Plzeň\n                   "
           "konstruktérka\n\n02.03.    Compra tarjeta Supermercados Ruzafa, S.L.    -45,20\n"
        << "ces" << QStringList { "Plzeňská strojírna TURBO a.s.", "Supermercados Ruzafa, S.L." };
    QTest::newRow("italian: an article joined to a preposition before a name's own di")
        << "Il canone è versato sul conto intestato alla Locatrice presso Banca Monte dei Paschi di Siena "
           "S.p.A. "
           "entro il giorno 5.\n"
        << "ita" << QStringList { "Banca Monte dei Paschi di Siena S.p.A." };
    QTest::newRow("finnish: an acronym's compound with a lower-case noun opens no name")
        << "Esitettiin tilinpäätös ja toiminnantarkastajan (KHT-yhteisö Tilintarkastus Väisänen Oy) "
           "lausunto. "
           "Jäsenet: HOK-Elanto Palvelut Oy.\n"
        << "fin" << QStringList { "Tilintarkastus Väisänen Oy", "HOK-Elanto Palvelut Oy" };
    QTest::newRow("slovak: an adjective and a lower-case noun before a form written with blanks")
        << "Na jarmoku predávajú aj spoločnosť Bardejovské pekárne, a. s. Zbierka bude v nedeľu.\nÚver "
           "poskytla "
           "Tatranská banka, a. s. minulý rok.\n"
        << "slk" << QStringList { "Bardejovské pekárne, a. s.", "Tatranská banka, a. s." };
    QTest::newRow("hungarian: two names joined by a dash with no blanks start the name")
        << "Kiadó: Duna–Tisza Média Kft. · 6000 Kecskemét\nA 2019–2024 években a Rábai Gépgyártó Kft. "
           "szállított.\n"
        << "hun" << QStringList { "Duna–Tisza Média Kft.", "Rábai Gépgyártó Kft." };
    QTest::newRow("catalan: a trade and del before a name the line broke")
        << "- **10.00 h** – Concurs de paelles al passeig Marítim. Arròs cedit per Arrossos del Delta Cal\n  "
           "Marsal, SL; les millors paelles guanyen un sopar.\n"
        << "cat" << QStringList { "Arrossos del Delta Cal Marsal, SL" };
    QTest::newRow(
        "danish: a firm's kind in the definite form on a line that goes on a sentence is its name's")
        << "Vinduesudskiftningen blev afsluttet i oktober. Arbejdet blev udført af\n  Tømrerfirmaet Brdr. "
           "Holm ApS og holdt sig inden for budgettet.\nEntreprenørfirmaet Sand & Sten A/S har fået "
           "opgaven.\n"
        << "dan" << QStringList { "Tømrerfirmaet Brdr. Holm ApS", "Sand & Sten A/S" };
}

void tst_DizezAnalysis::companyNameEnds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow("finnish housing companies write their form before their name")
        << "Toimittaja: Rakennusliike Mäkinen Oy\nToimitusosoite: Työmaa As Oy Jyväskylän Harjunrinne\n"
           "Vastike: Asunto Oy Kuopion Kallantupa\nVuokranantaja: Kiinteistö Oy Kauppakeskus Sampo"
        << "fin" << QStringList { "Rakennusliike Mäkinen Oy" };
    QTest::newRow("an ideographic blank after a form ends it as a blank does")
        << "取扱説明書\n© 2024 KAWABE SEIKI Co., Ltd.\u3000\u3000KS100-JA\n"
        << "jpn" << QStringList { "KAWABE SEIKI Co., Ltd." };
    QTest::newRow("slovene names with a lower-case noun, the firm's own word after it")
        << "Kredit – Štajerska banka d.d., poslovalnica Celje\nZavarovanje – Pokojninska družba Mura d.d.\n"
        << "slv" << QStringList { "Štajerska banka d.d.", "Pokojninska družba Mura d.d." };
    QTest::newRow("czech names with a lower-case noun, a line's start inside a sentence")
        << "Úklid bude zajišťovat Úklidová služba Mráz, s.r.o. od června. Dům je pojištěn u pojišťovny\n"
           "Kooperativa pojišťovna, a.s.; smlouva platí. Jednání vedl Pavel Král zastupující Novák s.r.o."
        << "ces"
        << QStringList { "Novák s.r.o.", "Úklidová služba Mráz, s.r.o.", "Kooperativa pojišťovna, a.s." };
    QTest::newRow("a bank's word before an article is the name's start")
        << "Régimen: propiedad, con préstamo hipotecario a favor de Banco del Besaya, S.A.\nBanco del "
           "Besaya, "
           "S.A. · Torrelavega"
        << "spa" << QStringList { "Banco del Besaya, S.A." };
    QTest::newRow("a form of several words in capitals, kilograms on a till's line")
        << "TISCHLEREI BRANDSTÄTTER GMBH & CO. KG\nHauptstraße 48 · Ravensburg\n\n   MANZANA REINETA KG      "
           "  "
           "       2,58\n   0,914 kg x 2,49 €/kg\n   PLÁTANO CANARIAS KG 1,2 x 2,10"
        << "deu" << QStringList { "TISCHLEREI BRANDSTÄTTER GMBH & CO. KG" };
    QTest::newRow("italian partnerships name their partners after the form, not their seat")
        << "Cartolibreria Brambilla s.n.c. di Brambilla Luca & C.\nVia Manzoni 12, Monza\nFornitore: Bar "
           "Sport s.a.s. di Rossi Mario\nCliente: Termoidraulica Pavan s.n.c. di Treviso"
        << "ita"
        << QStringList { "Cartolibreria Brambilla s.n.c. di Brambilla Luca & C.",
               "Bar Sport s.a.s. di Rossi Mario", "Termoidraulica Pavan s.n.c." };
    QTest::newRow("german: a name broken over two lines after a firm's word is one firm")
        << "Den Auftrag hat die Firma Haustechnik\nBrunner GmbH & Co. KG aus Essenbach erhalten."
        << "deu" << QStringList { "Haustechnik Brunner GmbH & Co. KG" };
    QTest::newRow("indonesian: a name broken over two lines after its form is one firm")
        << "Pelanggan kami antara lain CV Mitra Tani Makmur, PT Pabrik Kertas\nBrantas Jaya Tbk dan "
           "pabrik lain.\nDaftar harga\nSumber Makmur Tbk"
        << "ind"
        << QStringList { "PT Pabrik Kertas Brantas Jaya Tbk", "Sumber Makmur Tbk", "CV Mitra Tani Makmur" };
    QTest::newRow("portuguese: the owner's name and a dash before the trade's words")
        << "Carvalho & Filhos – Mediação de Seguros, Lda. · Praça 8 de Maio, 14, 3000-300 Coimbra"
        << "por" << QStringList { "Carvalho & Filhos – Mediação de Seguros, Lda." };
    QTest::newRow("a field's label and a hotel's stars after a name")
        << "TARJETA ****1234\n   Banco Astur-Leonés  AUT: 004417\nPraktyka: Hotel Pod Zegarem***, Łódź\n"
        << "pol" << QStringList { "Banco Astur-Leonés", "Hotel Pod Zegarem" };
    QTest::newRow("polish: a quoted name before its form, partnerships' forms without a blank")
        << "Sprzedawca: Przedsiębiorstwo Handlowe „Agromax” Sp. z o.o. sp.k., ul. Polna 3, Kielce\n"
           "Ubezpieczyciel: Agencja Ubezpieczeniowa Nowak i Wspólnicy sp.j."
        << "pol"
        << QStringList { "Przedsiębiorstwo Handlowe „Agromax” Sp. z o.o. sp.k.",
               "Agencja Ubezpieczeniowa Nowak i Wspólnicy sp.j." };
    QTest::newRow("dutch cooperatives' and finnish public companies' forms")
        << "Betaling aan Coöperatieve Rabobank U.A. onder vermelding van het nummer. Bank: Nordea Bank Abp"
        << "nld" << QStringList { "Coöperatieve Rabobank U.A.", "Nordea Bank Abp" };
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
    QTest::newRow("danish: partnerships' forms, a sentence that runs on through a broken name")
        << "Sagen sendes til inkasso hos Advokatfirmaet\nLund & Bech P/S, hvilket medfører omkostninger. "
           "Planterne kommer fra Fynske Bærplanter I/S."
        << "dan" << QStringList { "Advokatfirmaet Lund & Bech P/S", "Fynske Bærplanter I/S" };
    QTest::newRow("a table's rows and a till's lines are no sentence running on")
        << "Name,Service,Notes\nLeeds Council,Waste,Caddy collected Tue\nNorthern Lights Energy "
           "Ltd,Power,Fixed\n"
           "\nICA Nära Flogsta\nBANANER KG            24,90\n"
        << "eng" << QStringList { "Northern Lights Energy Ltd" };
    QTest::newRow("a role or a label before a form that stands before its name")
        << "Banka AS \"Dzintara Banka\", konts LV72\nSąskaita Nemuno AB „Nemuno bankas“\nMüüja AS Eesti "
           "Energia\n"
           "Ostja Kask OÜ\nLeverantör AB Svenska Byggnader\nHyresvärd Fastighets AB Förvaltaren"
        << "swe"
        << QStringList { "Kask OÜ", "Fastighets AB Förvaltaren", "AS \"Dzintara Banka\"",
               "AB „Nemuno bankas“" };
    QTest::newRow("a partnership lists its partners' surnames before the last, a list of firms does not")
        << "Legal advice was provided by Hargreave, Lockwood & Co LLP of Manchester. Our auditors, Baker, "
           "Tilly & Partners LLP, signed. Asesoría: Pérez, López y Asociados, S.L., Madrid. We thank Google, "
           "Microsoft and Apple Inc."
        << "eng"
        << QStringList { "Hargreave, Lockwood & Co LLP", "Baker, Tilly & Partners LLP",
               "Pérez, López y Asociados, S.L.", "Apple Inc." };
    QTest::newRow("a Dutch general partnership's form closes the name")
        << "Werkgever:       Bakkerij De Gouden Korst V.O.F.\nMet vriendelijke groet,\n\nSchildersbedrijf De "
           "Boer & Zn. v.o.f.\nKerkstraat 4, Deventer\n"
        << "nld"
        << QStringList { "Bakkerij De Gouden Korst V.O.F.", "Schildersbedrijf De Boer & Zn. v.o.f." };
    QTest::newRow("a form written first, an ampersand inside the name, the short name on the account's line")
        << "CV. SINAR JAYA PERCETAKAN & ADVERTISING\nJl. Malioboro No. 12, Yogyakarta\n\nPembayaran "
           "dapat ditransfer ke rekening a.n. CV Sinar Jaya Percetakan, No. Rek. 0448-01-887213.\n"
        << "ind" << QStringList { "CV. SINAR JAYA PERCETAKAN & ADVERTISING" };
    QTest::newRow("a Polish civil partnership's partners after its form, not a town")
        << "03.2016–01.2022 Specjalista ds. księgowości\n                Biuro Rachunkowe Tax-Bis s.c. Anna "
           "Bis, Tomasz Bis, Zgierz\nZamówienie od Kawiarnia Pod Zegarem s.c. Nowy Sącz, ul. Długa 4.\n"
        << "pol"
        << QStringList { "Biuro Rachunkowe Tax-Bis s.c. Anna Bis, Tomasz Bis", "Kawiarnia Pod Zegarem s.c." };
    QTest::newRow("czech and slovak: a son or the partners after the owner, in lower case")
        << "Truhlářství Vrba a syn s.r.o.      stavba Na Kopečku\nZaměstnavatel: Pekárna Šimek & syn s.r.o., "
           "Husova 12, Jihlava\n\nFakturu vystavil Novák a spol., s.r.o. včera.\n"
        << "ces"
        << QStringList { "Pekárna Šimek & syn s.r.o.", "Truhlářství Vrba a syn s.r.o.",
               "Novák a spol., s.r.o." };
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
    QTest::newRow("the Spanish form without dots outside the Iberian languages: after a comma only")
        << "He drove a Mercedes-Benz SL to work. The Second Life SL client crashed. Our supplier, Vinos "
           "Rioja Alta, SL, shipped.\n"
        << "eng" << QStringList { "Vinos Rioja Alta, SL" };
    QTest::newRow("slovene and croatian forms after a comma")
        << "Šifra,Dobavitelj,Davčna številka\nD0047,\"Plastika Hrovat, d.o.o.\",SI33801526\nKredit: Podravka "
           "Banka, d.d., Koprivnica\n"
        << "slv" << QStringList { "Plastika Hrovat, d.o.o.", "Podravka Banka, d.d." };
    QTest::newRow("italian partnerships' partners after a form in capitals")
        << "TIPOGRAFIA FELSINEA S.N.C. di Gualandi Paolo & C.\nVia del Pratello 58/b – Bologna\n\nLa fattura "
           "va intestata a:\n\nORSOLINA S.N.C. DI PEDRAZZOLI GIULIANA & C.\nP.IVA 01987650173\n"
        << "ita"
        << QStringList { "TIPOGRAFIA FELSINEA S.N.C. di Gualandi Paolo & C.",
               "ORSOLINA S.N.C. DI PEDRAZZOLI GIULIANA & C." };
    QTest::newRow("dutch dates a reference by d.d., a slovene form before an amount stays")
        << "Uw referentie:   offerte OFF-2026-077 d.d. 3 september 2026\nBetreft onze brief REF-12 d.d. "
           "12-03-2026.\nZavarovanje – Pokojninska družba Mura d.d.    30,00\n"
        << "nld" << QStringList { "Pokojninska družba Mura d.d." };
    QTest::newRow("a Polish civil partnership's partners: given names and the surname they share")
        << "2015–2019  Hurtownia Spożywcza SMAKOSZ s.c. Anna i Marek Zgierscy, Zgierz\n"
        << "pol" << QStringList { "Hurtownia Spożywcza SMAKOSZ s.c. Anna i Marek Zgierscy" };
    QTest::newRow("a form's dot that the text always writes stays, a sentence's dot goes")
        << "Kemasan dapat didaur ulang. Produk ini didistribusikan oleh PT Graha Teknik Nusantara Tbk.\n"
        << "ind" << QStringList { "PT Graha Teknik Nusantara Tbk." };
    QTest::newRow("a sentence's dot after a name the text writes without it too")
        << "Falcot Corp sells shoes. We buy from Falcot Corp.\n"
        << "eng" << QStringList { "Falcot Corp" };
    QTest::newRow("a bank's words inside a name with its form are that firm, not a second one")
        << "The firm's main lender, Yorkshire & Humber Bank plc, declined to comment.\n"
        << "eng" << QStringList { "Yorkshire & Humber Bank plc" };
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
    QTest::newRow("a seat's town after a form is no part of the name, with a comma or without")
        << "Izvođač radova: „Putevi Bačka“ d.o.o. Novi Sad, u konzorcijumu sa „Hidrogradnja Srem“ d.o.o.\n"
           "05.11.   Kartično plaćanje – Trgovina Lovrić d.o.o., Trogir        63,18\n"
           "Materijal isporučuje Kaštela Oil d.o.o. Split svakog ponedjeljka.\n"
        << "hrv"
        << QStringList { "„Putevi Bačka“ d.o.o.", "„Hidrogradnja Srem“ d.o.o.", "Trgovina Lovrić d.o.o.",
               "Kaštela Oil d.o.o." };
    QTest::newRow("mexican and italian forms of several words")
        << "Nos recogió el chófer de Transportes Turísticos Monte Albán S.A. de C.V., que nos llevó al "
           "hotel. Compramos mezcal de Mezcalera Los Cuatro Soles, S.P.R. de R.L. y de Destiladora "
           "Zapoteca S. de R.L. de C.V.\nAperitivo offerto da Cantina Virgiliana Soc. Agr. e da Latteria "
           "Valli Soc. Coop. a r.l.\n"
        << "spa"
        << QStringList { "Transportes Turísticos Monte Albán S.A. de C.V.",
               "Mezcalera Los Cuatro Soles, S.P.R. de R.L.", "Destiladora Zapoteca S. de R.L. de C.V.",
               "Cantina Virgiliana Soc. Agr.", "Latteria Valli Soc. Coop. a r.l." };
    QTest::newRow("a Polish general partnership's partners after its form")
        << "1;Hurtownia Warzyw i Owoców „Ogrodnik” Sp.j. Nowak i Wspólnicy;7792314501;Poznań\n"
           "2;Piekarnia Kłos sp. z o.o. Nowak i Wspólnicy nie dotyczy;7792314502;Gniezno\n"
        << "pol"
        << QStringList { "Hurtownia Warzyw i Owoców „Ogrodnik” Sp.j. Nowak i Wspólnicy",
               "Piekarnia Kłos sp. z o.o." };
    QTest::newRow("a German floor and an address's quarter look like forms")
        << "Treffpunkt: Saal Nord UG. Die Werkstatt liegt im Altbau UG, das Lager im Nebengebäude UG.\n"
           "Partner sind die Kreativ Nord UG und die Haus Lindner UG (haftungsbeschränkt) & Co. KG.\n"
           "Ship to: 1200 First Street SE, Calgary. Shares of Nordic Steel SE rose.\n"
        << "deu"
        << QStringList { "Kreativ Nord UG", "Haus Lindner UG (haftungsbeschränkt) & Co. KG",
               "Nordic Steel SE" };
    QTest::newRow("one firm found as two names cut at a preposition")
        << "Il canone va versato sul conto presso Banca Monte dei Paschi di Siena S.p.A. entro il giorno 5.\n"
           "01/2022 – oggi     Sous-chef, Trattoria Da Nello al Portico S.n.c. di Bertoni & C., Bologna\n"
        << "ita"
        << QStringList { "Banca Monte dei Paschi di Siena S.p.A.",
               "Trattoria Da Nello al Portico S.n.c. di Bertoni & C." };
    QTest::newRow("a Lithuanian form before a quoted name or after it and a comma, a Swedish one unquoted")
        << "Partneriai: kavinė „Kuršių kava“, AB „Pajūrio energija“, leidykla „Žuvėdra“.\n"
           "mūsų sąskaitą AB „Žemaitijos bankas“.\nLeverantör: AB \"Svenska Hus\" i Malmö\n"
           "2. Beržinė faneros plokštė 18 mm (gamintojas „Vilniaus faneros fabrikas“, AB) – 60 lakštų\n"
        << "lit"
        << QStringList { "AB „Pajūrio energija“", "AB „Žemaitijos bankas“",
               "„Vilniaus faneros fabrikas“, AB" };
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
    QTest::newRow("two trades' names joined by and are two firms, two trades' nouns one")
        << "Am Stand sind die Bäckerei Kunz und Metzgerei Huber GmbH vertreten. Torten liefert die Bäckerei "
           "und Konditorei Schmidt GmbH.\n"
        << "deu"
        << QStringList { "Bäckerei Kunz", "Metzgerei Huber GmbH", "Bäckerei und Konditorei Schmidt GmbH" };
    QTest::newRow("a limited company's form joined to the word of its purpose")
        << "Persönlich haftende Gesellschafterin: Brakemeier Verwaltungs-GmbH, Bielefeld, HRB 40211\n"
           "Sitz Freiburg · Komplementärin: Baumgartner\nVerwaltungs-GmbH, HRB 704418 · Geschäftsführer: "
           "Klaus Baumgartner\n"
        << "deu" << QStringList { "Brakemeier Verwaltungs-GmbH", "Baumgartner Verwaltungs-GmbH" };
    QTest::newRow("a Portuguese firm's kind between its name and its form")
        << "O relatório foi auditado por Gaspar, Lemos & Associados, SROC, Lda. e aprovado.\nA Sonae, SGPS, "
           "S.A. detém 60% do capital.\nAuditor: Pinto e Silva, SROC, S.A.\n"
        << "por"
        << QStringList { "Gaspar, Lemos & Associados, SROC, Lda.", "Sonae, SGPS, S.A.",
               "Pinto e Silva, SROC, S.A." };
}

void tst_DizezAnalysis::tradeNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow("a venue's name opens with its article, a trade's word or an elided joining word in it")
        << "El sopar serà al Restaurant El Forn del Pont. Les postres, de la Pastisseria La Plaça.\n"
        << "cat" << QStringList { "Restaurant El Forn del Pont", "Pastisseria La Plaça" };
    QTest::newRow("an article and an elided joining word in a French shop's name")
        << "Merci à la Boulangerie Le Pétrin d'Honorine pour les brioches du goûter.\n"
        << "fra" << QStringList { "Boulangerie Le Pétrin d'Honorine" };
    QTest::newRow("German inns named with their article")
        << "Die Feier findet im Gasthof Zum Grünen Baum statt, Übernachtung im Hotel Zur Linde.\n"
        << "deu" << QStringList { "Gasthof Zum Grünen Baum", "Hotel Zur Linde" };
    QTest::newRow("two trades' words name one venue")
        << "La barra anirà a càrrec del Bar Restaurant El Molí, com cada any.\n"
        << "cat" << QStringList { "Bar Restaurant El Molí" };
    QTest::newRow("two trades' words with an adjective of age between them")
        << "La cena sarà al Ristorante Antica Osteria Frassinelli, in piazza.\n"
        << "ita" << QStringList { "Ristorante Antica Osteria Frassinelli" };
    QTest::newRow("a sovereign's given name after the title a venue is named by is no owner's")
        << "Pernottamento all'Hotel Principessa Elena Savoia, a due passi dal centro.\n"
        << "ita" << QStringList { "Hotel Principessa Elena Savoia" };
    QTest::newRow("a sentence's line breaks inside the name")
        << "Le fotografie del catalogo sono state fornite dallo Studio Ferraris\nFotografia, che ne detiene "
           "i diritti. Ringraziamo la Farmacia Al Ponte.\nRitiro in sede ogni giovedì.\n"
        << "ita" << QStringList { "Studio Ferraris Fotografia", "Farmacia Al Ponte" };
    QTest::newRow("a Czech family firm's name broken over two lines")
        << "Uhlí jsme letos objednali u firmy Stavebniny\nKolář & syn, dovezou ho v pondělí.\n"
        << "ces" << QStringList { "Stavebniny Kolář & syn" };
    QTest::newRow("a village after Italian 'di' is the seat")
        << "Grazie alla Macelleria Zanetti di Solighetto per la carne e alla Pasticceria Dal Col di Pieve "
           "Alta, per il rinfresco.\n"
        << "ita" << QStringList { "Macelleria Zanetti", "Pasticceria Dal Col" };
    QTest::newRow("a place after Swedish 'i' is the seat")
        << "Tack till Restaurang Strandhugget i Ängsholmen som bjöd på kaffe.\n"
        << "swe" << QStringList { "Restaurang Strandhugget" };
    QTest::newRow("banks' names that end in their land, or in a quoted name")
        << "La Caja Rural Manchega de Cereales ha renovado el convenio con la Caja Rural Bajo Tajo para "
           "la campaña.\n"
        << "spa" << QStringList { "Caja Rural Manchega de Cereales", "Caja Rural Bajo Tajo" };
    QTest::newRow("a savings bank's land after its town's adjective, before the field's end")
        << "Bankverbindung: Ostalbische Sparkasse Härtsfeld · IBAN DE12 6145 0050 0001 2345 67\n"
        << "deu" << QStringList { "Ostalbische Sparkasse Härtsfeld" };
    QTest::newRow("a Polish cooperative bank by its quoted name")
        << "Nagrody ufundował Bank Spółdzielczy „Ziemia Sądecka” z Nowego Sącza.\n"
        << "pol" << QStringList { "Bank Spółdzielczy „Ziemia Sądecka”" };
    QTest::newRow("a Vietnamese name ends at a column's gap and before a stressed word in capitals")
        << "CÔNG TY TNHH IN ẤN HOA SEN              CỘNG HÒA XÃ HỘI CHỦ NGHĨA VIỆT NAM\n\nLưu ý: Công ty Cổ "
           "phần Dịch vụ Mây Hồng KHÔNG yêu cầu Quý khách cung cấp mật khẩu.\n"
        << "vie" << QStringList { "CÔNG TY TNHH IN ẤN HOA SEN", "Công ty Cổ phần Dịch vụ Mây Hồng" };
    QTest::newRow("brothers open the family's name after a trade's word")
        << "Offertes ontvangen:\n  - Schildersbedrijf Gebr. De Wit, Nijkerk: € 12.400\n"
        << "nld" << QStringList { "Schildersbedrijf Gebr. De Wit" };
    QTest::newRow("a table's heading names a firm's field, not a firm")
        << "Sıra,Firma Unvanı,Vergi No,İl\n1,Ege Yıldızı Nakliyat,1234567890,İzmir\n"
        << "tur" << QStringList { "Ege Yıldızı Nakliyat" };
    QTest::newRow("a sentence's line breaks inside a bank's name, before its land")
        << "De lening loopt via de Zeeuwse Bank\nWalcheren en een garantie van de provincie.\n"
        << "nld" << QStringList { "Zeeuwse Bank Walcheren" };
    QTest::newRow("an ampersand inside a bank's name")
        << "The firm's main lender, Mercia & Severn Bank plc, declined to comment.\n"
        << "eng" << QStringList { "Mercia & Severn Bank plc" };
    QTest::newRow("French 'aux' inside a shop's name")
        << "Merci à la Librairie La Plume aux Étoiles pour les livres.\n"
        << "fra" << QStringList { "Librairie La Plume aux Étoiles" };
    QTest::newRow("slavic names go on in lower case after their first word, to their form or owner")
        << "Vůz opravila firma Železniční opravny Mikulov s.r.o. Na konferenci Železniční dopravní cesta "
           "mluvila společnost Vodovody a kanalizace Brno-venkov, a.s., a firma Novák přivezla uhlí.\n"
        << "ces"
        << QStringList { "Železniční opravny Mikulov s.r.o.", "Vodovody a kanalizace Brno-venkov, a.s.",
               "Novák" };
    QTest::newRow("a croatian adjective after a firm's word takes its noun and owner")
        << "Kamion tvrtke Građevinski obrt Bilić dovozi materijal, a tvrtka Splitski nije poznata.\n"
        << "hrv" << QStringList { "Građevinski obrt Bilić" };
    QTest::newRow("a bank's kind, form or compound joined to its name's words")
        << "Konto: Wielkopolski Bank Spółdzielczy\nThe deposit is held at Bremer Bank, N.A. and returned.\n"
           "Konten: Heide-Sparkasse Lüneburg, Ilmenau Volksbank eG.\n"
        << "deu"
        << QStringList { "Wielkopolski Bank Spółdzielczy", "Bremer Bank, N.A.", "Heide-Sparkasse Lüneburg",
               "Ilmenau Volksbank eG" };
    QTest::newRow("an italian sole trader's owner after 'di', surname first, is no village")
        << "Sono stati presentati i preventivi dell'impresa Edil Colore di Fabbri Simone e della "
           "Pasticceria Rossi di Santa Maria, per il rinfresco.\n"
        << "ita" << QStringList { "Edil Colore di Fabbri Simone", "Pasticceria Rossi" };
    QTest::newRow("a bank's land after its name: romanian genitive, dutch in a sentence")
        << "Ria meldt dat de Coöperatieve Bank Utrecht-Stichtse Vecht via haar actie € 1.240 heeft "
           "gedoneerd; de Zeeuwse Bank Middelburg is gesloten.\n"
        << "nld" << QStringList { "Coöperatieve Bank Utrecht-Stichtse Vecht", "Zeeuwse Bank" };
    QTest::newRow("a romanian bank's land in the genitive")
        << "Finanțarea vine de la Banca Comercială a Moldovei de Nord. Dobânda este fixă pe cinci ani, iar "
           "rata lunară se plătește la Banca Carpatină a Bucovinei.\n"
        << "ron" << QStringList { "Banca Comercială a Moldovei de Nord", "Banca Carpatină a Bucovinei" };
    QTest::newRow("a french form before a trade's name, on a letterhead and in a table's field")
        << "SARL PLOMBERIE CHAUFFAGE DUCRET\n12 rue Paul Bert, 69003 Lyon\n\nN°,Nom,Ville,Entreprise\n"
           "0002,Garnier,Villeurbanne,SARL Menuiserie Garnier\n0003,Perrin,Lyon,Boulangerie Perrin\n"
        << "fra"
        << QStringList { "SARL PLOMBERIE CHAUFFAGE DUCRET", "SARL Menuiserie Garnier", "Boulangerie Perrin" };
    QTest::newRow("a cooperative bank is a firm, a cooperative none")
        << "The hall's loan is with Mercia Co-operative Bank; the cards are issued for Kaveri Cooperative "
           "Bank. Seeds come from the Orwell Growers Cooperative.\n"
        << "eng" << QStringList { "Mercia Co-operative Bank", "Kaveri Cooperative Bank" };
    QTest::newRow("portuguese schools with a legal form are no firm")
        << "Razão social: Colégio Santa Inês Educação Básica S/A\nO material vem da Papelaria Central "
           "Ltda. e a Escola Nova Aurora Ltda. paga a metade.\n"
        << "por" << QStringList { "Papelaria Central Ltda." };
    QTest::newRow("a cooperative by its form or its kind is no firm")
        << "Empresa;CIF;Ciudad\nDistribuciones Cantábrico S.L.;B39123456;Santander\nLIMPIEZAS ASTUR, S.COOP.;"
           "F33456781;Oviedo\nMensajería Rápida Norte;B33112233;Gijón\nCELLER COOPERATIU LES VINYES VELLES;"
           "F43000001;Falset\n"
        << "spa" << QStringList { "Distribuciones Cantábrico S.L.", "Mensajería Rápida Norte" };
    QTest::newRow("spanish and estonian cooperatives by their forms are no firm")
        << "Proveedor;NIF;Localidad;Observaciones\nConservas Marisma S.L.;B21000001;Huelva;Mensual\n"
           "Olivarera Sierra Sur S.C.A.;F23000002;Jaén;Cooperativa agraria, sin IVA reducido\n"
           "Hortícola Vega Baja SCA;F03000003;Orihuela;Cooperativa\n"
        << "spa" << QStringList { "Conservas Marisma S.L." };
    QTest::newRow("an estonian cooperative is no firm")
        << "Tarnija;Registrikood;Linn\nKaru Mesila OÜ;12000001;Tartu\nVõrumaa Marjaühistu TÜ;80000002;Võru\n"
           "Põlva Piimaühistu;80000003;Põlva\n"
        << "est" << QStringList { "Karu Mesila OÜ" };
    QTest::newRow("an estonian association by its form is no firm")
        << "Nr;Tarnija;Registrikood;Linn;Märkus\n1;Saare Köögivili OÜ;12000004;Rakvere;tarnija\n"
           "2;AS Pärnu Lihatööstus;10000006;Pärnu;\n3;Eesti Kalurite Liit MTÜ;80000005;Tallinn;liikmemaks\n"
        << "est" << QStringList { "Saare Köögivili OÜ", "AS Pärnu Lihatööstus" };
    QTest::newRow("an italian social winery and a deposit insurer are no firm")
        << "Il vino arriva dalla CANTINA SOCIALE COLLI DEL RENO e le bottiglie dalla Vetreria Emiliana "
           "S.r.l.\nDeposits are insured by the Credit Union Deposit Insurance Corporation of Ontario; "
           "statements by Lakehead Data Services Ltd.\n"
        << "ita" << QStringList { "Vetreria Emiliana S.r.l.", "Lakehead Data Services Ltd." };
    QTest::newRow("an italian building workers' fund is no bank")
        << "È stata verificata l'idoneità della ditta presso la Cassa Edile di Salerno e la regolarità del "
           "DURC; i pagamenti passano dalla Cassa Rurale di Tolmezzo.\n"
        << "ita" << QStringList { "Cassa Rurale di Tolmezzo" };
    QTest::newRow("an italian winery's short form ends its name")
        << "Aperitivo letterario in piazza, offerto da Cantina Virgiliana Soc. Agr. e dalla Cantina "
           "Colli Morenici Soc. Agricola, in piazza.\n"
        << "ita" << QStringList { "Cantina Virgiliana Soc. Agr.", "Cantina Colli Morenici Soc. Agricola" };
    QTest::newRow("an indonesian regional bank's region after its kind")
        << "Pembayaran tunai atau transfer ke rekening Bank Pembangunan Daerah Sleman a.n. Kas RT 05, atau "
           "ke Bank Priangan Sejahtera No. 0081 2245 770.\n"
        << "ind" << QStringList { "Bank Pembangunan Daerah Sleman", "Bank Priangan Sejahtera" };
}

void tst_DizezAnalysis::latinNameCuts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow("a name that fills its line joins its words by a romance preposition")
        << "Atentament,\n\nMontserrat Clotet\nDepartament Comercial\nInstal·lacions Solars del Maresme, SL\n"
           "Empresa instal·ladora inscrita al registre.\n"
        << "cat" << QStringList { "Instal·lacions Solars del Maresme, SL" };
    QTest::newRow("a CV's employer on its line, its town after a dash")
        << "09/2018 – 02/2021    Técnica de Controlo de Qualidade\n"
           "                     Lacticínios do Vale do Sousa, Lda. – Paredes\n"
           "                     - Análises físico-químicas em laboratório\n"
        << "por" << QStringList { "Lacticínios do Vale do Sousa, Lda." };
    QTest::newRow("croatian and slovak forms: the simple limited company, and forms written with blanks")
        << "Prijevoz obavlja Taxi Pharos j.d.o.o. iz Hvara. Výťahy opravila spoločnosť Liftcentrum Považie, "
           "a. s., strechu firma STRECHY ZOBOR s. r. o.\n"
        << "hrv"
        << QStringList { "Taxi Pharos j.d.o.o.", "Liftcentrum Považie, a. s.", "STRECHY ZOBOR s. r. o." };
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
    QTest::newRow("a company's word before 'de' opens the name after a sentence's comma")
        << "Caloriferele sunt reci. De asemenea, Compania de Apă Someș S.A. ne-a anunțat o oprire.\n"
        << "ron" << QStringList { "Compania de Apă Someș S.A." };
    QTest::newRow("a name broken over a paragraph's lines, the sentence ending at its form's dot")
        << "The trip is covered by the council's school travel insurance, arranged through Caledonian Risk\n"
           "Insurance Brokers Ltd. Details are on the enclosed sheet. We thank Maria Lopez\nAcme Widgets "
           "Ltd. "
           "They paid.\n"
        << "eng" << QStringList { "Caledonian Risk Insurance Brokers Ltd.", "Acme Widgets Ltd." };
    QTest::newRow("turkish: a place with a case's ending or as an adjective says where a firm is")
        << "Döşeme kumaşı Bursa'daki Kozahan Tekstil San. A.Ş. üretimidir. Kurulumu ise Bursalı Ege Solar "
           "Mühendislik A.Ş. yaptı; Bursalı Tekstil A.Ş. de katıldı.\n"
        << "tur"
        << QStringList { "Kozahan Tekstil San. A.Ş.", "Ege Solar Mühendislik A.Ş.", "Bursalı Tekstil A.Ş." };
    QTest::newRow("a trade's noun by its ending opens a name before 'del' inside a sentence")
        << "Los premios están patrocinados por Harinera del Ebro, S.A. y el pan lo hace la Panadería del "
           "Tubo, S.L. cada día; habló el Director del Grupo Alfa, S.A.\n"
        << "spa" << QStringList { "Harinera del Ebro, S.A.", "Panadería del Tubo, S.L.", "Grupo Alfa, S.A." };
    QTest::newRow("a table's row opens a name: the row above ends its own last field")
        << "Proveïdor,NIF,Contacte,Població,Observacions\n"
           "\"Carns Selectes Vilanova, S.L.\",B43881207,Jordi Ferrer,Reus,Demanar sempre el xai del Pallars\n"
           "Peix Fresc del Serrallo SL,B43550912,Montse Gil,Tarragona,\n"
        << "cat" << QStringList { "Carns Selectes Vilanova, S.L.", "Peix Fresc del Serrallo SL" };
    QTest::newRow(
        "a sentence's line breaks inside a trade's or a bank's name, the sentence ending or going on")
        << "Conditions : paiement à réception, par virement ou chèque à l'ordre de Plomberie Chauffage\n"
           "Vignal. Aucun escompte pour paiement anticipé.\n"
        << "fra" << QStringList { "Plomberie Chauffage Vignal" };
    QTest::newRow("an italian bank's name broken over a sentence's lines")
        << "Pagamento: 30% all'ordine, saldo a fine lavori. Possibile finanziamento con Banca del Piave\n"
           "Credito Cooperativo o con Finanziaria Trevigiana S.p.A. (TAN fisso 5,9%).\n"
        << "ita" << QStringList { "Banca del Piave Credito Cooperativo", "Finanziaria Trevigiana S.p.A." };
    QTest::newRow("a heading's word before a romance preposition opens no name on its line")
        << "Montserrat Clotet\nFactura de Construcciones Gómez S.L.\n"
        << "spa" << QStringList { "Construcciones Gómez S.L." };
    QTest::newRow("a name cut in a sentence and whole in a list is one firm")
        << "Sopar amb els formatges de Làctics de l'Alt Camp S.L.U. i vins de la casa.\n\nPatrocinadors:\n"
           "Làctics de l'Alt Camp S.L.U.\nAjuntament de Valls\n"
        << "cat" << QStringList { "Làctics de l'Alt Camp S.L.U." };
}

void tst_DizezAnalysis::statementPayees_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow("a nordic export's payment kind before the payee")
        << "Dato;Forklaring;Ut fra konto;Inn på konto\n03.04.2026;Efaktura Vestfold Kraft AS;1 088,50;\n"
           "05.04.2026;Varekjøp Bokhandel Løkka AS dato 04.04;329,90;\n06.04.2026;Mobilbetaling Fjordkafé "
           "Drift AS;54,00;\n10.11.2026;Visa/Dankort Rejsebureauet Nord A/S;-300,00;\n12.11.2026;Dankort-køb "
           "Cykelhuset Aarhus ApS;-96,00;\n"
        << "nob"
        << QStringList { "Vestfold Kraft AS", "Bokhandel Løkka AS", "Fjordkafé Drift AS",
               "Rejsebureauet Nord A/S", "Cykelhuset Aarhus ApS" };
    QTest::newRow("SEPA's, a transfer's and a card's codes, in capitals too, and a transfer's way")
        << "Date    Libellé                                              Débit\n"
           "02/11   PRLV SEPA GAZ DES CÉVENNES SA – Contrat 0048712      84,00\n"
           "05/11   ADDEBITO SDD Energia Astigiana S.p.A. fattura 11     97,40\n"
           "25/11   TRF DE TIPOGRAFIA MINHOTA LDA - VENCIMENTO NOV     1.486,40\n"
           "26/11   Przelew Ciepłownia Mazury Sp. z o.o.                 189,44\n"
        << "fra"
        << QStringList { "GAZ DES CÉVENNES SA", "Energia Astigiana S.p.A.", "TIPOGRAFIA MINHOTA LDA",
               "Ciepłownia Mazury Sp. z o.o." };
    QTest::newRow("a receipt's card payment through a bank")
        << "TOTAL                                           320.61\n"
           "EFTPOS  Bendigo Bank  SAV  ****1180             320.61\n"
        << "eng" << QStringList { "Bendigo Bank" };
    QTest::newRow("a payslip's pay paid out to the employee's bank")
        << "Månadslön                                                    34 500,00\nUtbetalning Bottenvikens "
           "Sparbank konto 8214-9 44 551 227    25 588,00\n"
        << "swe" << QStringList { "Bottenvikens Sparbank" };
    QTest::newRow("a table's column of legal forms beside the names' column")
        << "Kundennummer,Firma,Rechtsform,Ort\nK-1,Bäckerei Huber,GmbH,Bad Reichenhall\nK-2,Metzgerei Wimmer "
           "OHG,OHG,Laufen\n"
        << "deu" << QStringList { "Bäckerei Huber", "Metzgerei Wimmer OHG" };
    QTest::newRow("a table's column of legal forms, no trade's word before them")
        << "Proveedor,Forma,NIF,Ciudad\nMuebles Gil,SL,B12345678,Valencia\nPanadería Sol Naciente,SA,"
           "A55443322,Sevilla\n"
        << "spa" << QStringList { "Panadería Sol Naciente" };
    QTest::newRow("an english statement's payment kind in two words, after the day's month")
        << "06 Nov  Card Purchase Riverbend Pharmacy Pty Ltd Brisbane  23.10\n08 Nov  Direct Debit Greenway "
           "Broadband Ltd  29.99\n09 Nov  Standing Order Thornby Lettings Ltd  650.00\nDirect Line Insurance "
           "Ltd covers the car.\n"
        << "eng"
        << QStringList { "Riverbend Pharmacy Pty Ltd", "Greenway Broadband Ltd", "Thornby Lettings Ltd",
               "Direct Line Insurance Ltd" };
    QTest::newRow("a statement's line in capitals: the reference after the payee, a transfer's side, cash")
        << "02/11/2026;PRLV SEPA SOLEIL HABITAT SA LOYER NOV LOGT 114;712,00;\n02/11/2026;VIR SEPA RECU DE "
           "SAS "
           "VENTOUX PRIMEURS REF SALAIRE;;2 146,30\n06/11  NOMINA TALLERES MARTINEZ S.A.  1.820,00\n13/11  "
           "LEV. ATM COIMBRA SE VELHA  40,00\n"
        << "fra" << QStringList { "SOLEIL HABITAT SA", "TALLERES MARTINEZ S.A." };
    QTest::newRow("dutch, romanian and finnish payment kinds")
        << "05-11-2026;iDEAL Fietsenmaker Jansen B.V.;Af;129,00\n07-11-2026;Overschrijving Bouwbedrijf "
           "Vos B.V.;Bij;2.410,00\n07.11.2026  Plata POS Mega Image SRL Cluj  -88,10\n17.11.2026  Ostos "
           "Prisma Oy  -45,10\n"
        << "nld"
        << QStringList { "Fietsenmaker Jansen B.V.", "Bouwbedrijf Vos B.V.", "Mega Image SRL", "Prisma Oy" };
    QTest::newRow("a tab-separated export's cell before the payee's, not a justified line's tab")
        << "Date\tDescription\tPayee\tAmount\n02/11/2026\tGroceries\tNorthfield Garage Ltd\t-45.00\n"
           "03/11/2026\tRent\tThornby Lettings Ltd\t-650.00\n04/11/2026\tInsurance Premium\tHartwell Mutual "
           "Ltd\t-31.00\n\n       Brightline\tSystems,  Inc.\t are the authors of the program.\n"
        << "eng"
        << QStringList { "Northfield Garage Ltd", "Thornby Lettings Ltd", "Hartwell Mutual Ltd",
               "Brightline Systems, Inc." };
    QTest::newRow("a day and its month before the payment's kind, the payee's reference or town in capitals")
        << "Date     Payment type and details                  Paid out     Balance\n"
           "01 Oct   DD   FERNHILL WATER SERVICES LTD   REF 4410921   31.20     1,210.00\n"
           "02 Oct   CARD MOORSIDE PHARMACY LTD  BRADFORD             9.85     1,200.15\n"
           "03 Oct   CARD ROWAN TREE CAFE                             4.10     1,196.05\n"
           "05 Oct   CARD QUARRY LANE BAKERY                          6.20     1,189.85\n"
        << "eng" << QStringList { "FERNHILL WATER SERVICES LTD", "MOORSIDE PHARMACY LTD" };
    QTest::newRow("the way's word after a payment's kind abbreviated by its dot")
        << "Fecha     Valor     Concepto                                    Importe        Saldo\n"
           "05/04     04/04     RECIBO ELECTRA SUR ENERGIA SL                  -74,12   2.091,97\n"
           "07/04     07/04     TRANSF. DE TALLERES GOMEZ SL                 1.845,20   3.937,17\n"
           "10/04     10/04     RECIBO SEGUROS VALLE SA                        -32,80   3.904,37\n"
        << "spa" << QStringList { "ELECTRA SUR ENERGIA SL", "TALLERES GOMEZ SL", "SEGUROS VALLE SA" };
    QTest::newRow("a payment, a rent and Chile's automatic payment before the payee")
        << "Fecha   Descripción                                  Docto.      Cargos      Saldo\n"
           "04/03   PAC SEGUROS CORDILLERA VIDA S.A.             000019     24.870   1.981.270\n"
           "09/03   PAGO AGUAS DEL VALLE S.A.                    118203     18.340   1.765.530\n"
           "15/03   PAGO ARRIENDO INMOBILIARIA LOS ROBLES LTDA   230015    520.000   1.143.710\n"
        << "spa"
        << QStringList { "SEGUROS CORDILLERA VIDA S.A.", "AGUAS DEL VALLE S.A.",
               "INMOBILIARIA LOS ROBLES LTDA" };
    QTest::newRow("a purchase's word in the south and west slavic languages before the payee")
        << "28.11.   ONLINE KUPNJA NORTHWAVE MEDIA LTD                       11,99     2.275,39\n"
           "29.11.   Nákup Pekárna Novák s.r.o.                             120,00     2.155,39\n"
        << "hrv" << QStringList { "NORTHWAVE MEDIA LTD", "Pekárna Novák s.r.o." };
}

void tst_DizezAnalysis::scriptNameCuts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("companies");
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
    QTest::newRow("a korean branch after the form that ends the firm's name before it")
        << QStringLiteral("러닝화는 대한러닝용품 주식회사 센텀점에서 회원카드 제시 시 15% 할인.\n"
                          "매장: 한빛상사 주식회사 해운대점\n"
                          "2019년 주식회사 한빛정밀에 입사했습니다.\n")
        << "kor"
        << "letter"
        << QStringList { QStringLiteral("대한러닝용품 주식회사"), QStringLiteral("한빛상사 주식회사"),
               QStringLiteral("주식회사 한빛정밀") };
    QTest::newRow("hindi names closed by quotes or emphasis, a quote opening the name's first words")
        << QStringLiteral("नाश्ता \"अग्रवाल स्वीट्स एंड नमकीन\"\nकी ओर से प्रायोजित है।\n"
                          "**शर्मा स्वीट्स एंड नमकीन**\n"
                          "आमेर में गाइड हमें \"पिंक सिटी टूर्स एंड ट्रैवल्स\" से मिला।\n")
        << "hin"
        << "letter"
        << QStringList { QStringLiteral("अग्रवाल स्वीट्स एंड नमकीन"), QStringLiteral("शर्मा स्वीट्स एंड नमकीन"),
               QStringLiteral("पिंक सिटी टूर्स एंड ट्रैवल्स") };
    QTest::newRow("a vietnamese name broken over a sentence's lines after a trade's word in lower case")
        << QStringLiteral("- Công việc: kiểm tra nguyên liệu nhập từ nhà cung cấp (Công ty Cổ phần Thủy sản\n"
                          "  Sông Hàn, Hợp tác xã Nông nghiệp Trà Quế), đào tạo nhân viên.\n"
                          "Hợp đồng với Công ty TNHH Du lịch Sơn Trà Xanh để vào\nHội An trong tháng.\n")
        << "vie"
        << "contract"
        << QStringList { QStringLiteral("Công ty Cổ phần Thủy sản Sông Hàn"),
               QStringLiteral("Công ty TNHH Du lịch Sơn Trà Xanh") };
    QTest::newRow("a thai till's branch after the shop's name")
        << QStringLiteral(
               "        ร้าน ข้าวมันไก่เจ๊หงส์ สาขาสีลม\nใบเสร็จรับเงิน\nข้าวมันไก่ต้ม       2 x  70.00   140.00\n")
        << "tha"
        << "receipt" << QStringList { QStringLiteral("ร้าน ข้าวมันไก่เจ๊หงส์") };
    QTest::newRow("a korean firm's town before its site's word, and a branch's town with its particle")
        << QStringLiteral("발신: 대성정밀 주식회사  구매팀\n납품 장소: 대성정밀 창원 제2공장 자재창고\n"
                          "(주)한라스테이 예약센터\n한라스테이 창원을 예약해 주셔서 감사합니다.\n")
        << "kor"
        << "order"
        << QStringList { QStringLiteral("대성정밀 주식회사"), QStringLiteral("(주)한라스테이"),
               QStringLiteral("한라스테이 창원") };
    QTest::newRow("a hebrew form's quote doubled inside a table's quoted field")
        << QStringLiteral("שם,תפקיד,חברה,עיר\nאורי כץ,מנהל רכש,תעשיות גליל פלסט בע\"מ,כרמיאל\n"
                          "אביב גולן,מנהל מכירות,\"נגב שמש אנרגיה בע\"\"מ\",דימונה\n"
                          "נועה כהן,חברה,\"בנק הכרמל למשכנתאות בע\"\"מ\",נשר\n")
        << "heb"
        << "unknown"
        << QStringList { QStringLiteral("תעשיות גליל פלסט בע\"מ"), QStringLiteral("נגב שמש אנרגיה בע\"מ"),
               QStringLiteral("בנק הכרמל למשכנתאות בע\"מ") };
    QTest::newRow("a chinese town's banking trade and bankers, a bank's business")
        << QStringLiteral("<li>宁波银行业前三季度涉农贷款余额突破千亿</li>\n"
                          "<li>温州银行家论坛举行</li>\n贷款由浙东商业银行业务部审批。\n")
        << "zho"
        << "unknown" << QStringList { QStringLiteral("浙东商业银行") };
    QTest::newRow("an arabic field's value with its form after the colon")
        << QStringLiteral("جهة الإصدار: وكالة أسفار الأطلس للسياحة ش.ذ.م.م – فرع فاس، شارع الحسن الثاني 112\n"
                          "الطرف الأول: شركة أطلس للخدمات اللوجستية ش.م.م\n")
        << "ara"
        << "ticket"
        << QStringList { QStringLiteral("وكالة أسفار الأطلس للسياحة ش.ذ.م.م"),
               QStringLiteral("شركة أطلس للخدمات اللوجستية ش.م.م") };
    QTest::newRow("japanese regional banks with kana in their names, before their branch")
        << QStringLiteral("  お振込先　　　：東北みらい銀行　卸町支店　普通　2184730\n"
                          "お振込先：北洋みらい銀行 本店営業部 普通 1234567\n")
        << "jpn"
        << "invoice" << QStringList { QStringLiteral("東北みらい銀行"), QStringLiteral("北洋みらい銀行") };
    QTest::newRow("a thai bank's name ending in 'commercial', commercial banks as a kind")
        << QStringLiteral("ชำระโดย: พร้อมเพย์ (QR) ธนาคารล้านนาพาณิชย์\n"
                          "ผ่านเครื่อง EDC ธนาคารล้านนาพาณิชย์ สาขาท่าแพ\n"
                          "ธนาคารพาณิชย์ทุกแห่งรับชำระ และธนาคารพาณิชย์ไทย\n")
        << "tha"
        << "receipt" << QStringList { QStringLiteral("ธนาคารล้านนาพาณิชย์") };
    QTest::newRow("a thai field's label of the bank's word before its colon and the bank")
        << QStringLiteral("ชำระโดย QR พร้อมเพย์                801.80\n"
                          "ธนาคารผู้รับเงิน: ธนาคารล้านนาพาณิชย์ จำกัด (มหาชน)\n")
        << "tha"
        << "receipt" << QStringList { QStringLiteral("ธนาคารล้านนาพาณิชย์ จำกัด (มหาชน)") };
    QTest::newRow("thai limited partnerships, the form before or after the name")
        << QStringLiteral("\"ใบราคาสินค้า ห้างหุ้นส่วนจำกัด เชียงใหม่วัสดุภัณฑ์ 99 ถนนช้างคลาน\"\n"
                          ",วาลเทค (นำเข้าจากไต้หวัน โดย หจก. ล้านนาสุขภัณฑ์),1/2 นิ้ว\n"
                          "ขนมปังอบใหม่ทุกเช้าจาก เบเกอรี่ลำพูน หจก.\n"
                          "ห้างหุ้นส่วนจำกัด และบริษัทจำกัดต้องจดทะเบียน\n")
        << "tha"
        << "unknown"
        << QStringList { QStringLiteral("ห้างหุ้นส่วนจำกัด เชียงใหม่วัสดุภัณฑ์"), QStringLiteral("หจก. ล้านนาสุขภัณฑ์"),
               QStringLiteral("เบเกอรี่ลำพูน หจก.") };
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
    QTest::newRow("hindi cooperative and regional rural banks, with their form, not the kinds")
        << QStringLiteral("बैंक खाता: नर्मदा सहकारी बैंक, शाखा रिंग रोड, सूरत\n"
                          "भुगतान: UPI – यमुना सहकारी बैंक लि. ( संदर्भ 50711882413 )\n"
                          "• सोसाइटी चाहे तो अम्बर क्षेत्रीय ग्रामीण बैंक या किसी भी बैंक से ऋण ले सकती है।\n"
                          "हमने किसी भी सहकारी बैंक और जिला सहकारी बैंक से बात की।\n")
        << "hin"
        << "letter"
        << QStringList { QStringLiteral("नर्मदा सहकारी बैंक"), QStringLiteral("यमुना सहकारी बैंक लि."),
               QStringLiteral("अम्बर क्षेत्रीय ग्रामीण बैंक") };
    QTest::newRow("hindi hotels named by their residency or regency, a sentence's noun before 'hotel'")
        << QStringLiteral("<p>कार्यक्रम होटल शिप्रा रेजेंसी में हुआ, जहाँ सभी आए।</p>\n"
                          "ठहरने की व्यवस्था होटल अवध रेज़िडेंसी, हज़रतगंज में है।\n"
                          "वैज्ञानिकों को साथ लाएँ। ठहरने की व्यवस्था होटल\nगोमती रेज़िडेंसी, गोमती नगर में की गई है।\n")
        << "hin"
        << "letter"
        << QStringList { QStringLiteral("होटल शिप्रा रेजेंसी"), QStringLiteral("होटल अवध रेज़िडेंसी"),
               QStringLiteral("होटल गोमती रेज़िडेंसी") };
}

void tst_DizezAnalysis::latinNameStarts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow("german: a firm's kind after an article or a possessive, not on a letterhead")
        << "Herr Ing. Aigner von der Installationsfirma Aigner Haustechnik KG war gestern da.\nDie "
           "Reinigungsfirma Blitzblank Gebäudeservice GmbH kommt jeden Montag.\nDer Auftrag ging an unsere "
           "Umzugsfirma Berger Transporte GmbH aus Linz.\nBeim Energiekonzern Nordstrom Energie AG arbeiten "
           "300 Leute.\n\nUmzugsfirma Berger GmbH\nHauptstraße 4, 4020 Linz\n"
        << "deu"
        << QStringList { "Aigner Haustechnik KG", "Blitzblank Gebäudeservice GmbH", "Berger Transporte GmbH",
               "Nordstrom Energie AG", "Umzugsfirma Berger GmbH" };
    QTest::newRow("german: a role joined to a trade's word")
        << "Wir empfehlen die Röstungen unserer Partnerrösterei Kaffeekontor Elbufer, z. B. die Crema.\nBrot "
           "kommt von unserer Partnerbäckerei Korn, die um sechs liefert.\nDie Kaffeerösterei Hansen & Söhne "
           "liefert.\n"
        << "deu" << QStringList { "Kaffeekontor Elbufer", "Kaffeerösterei Hansen & Söhne" };
    QTest::newRow("finnish: a town in a local case before the name, a genitive in it")
        << "Kiukaan ostimme Savonlinnasta Saimaan Rauta ja Puu Oy:n liikkeestä.\nIkkunat tilasimme "
           "Tampereelta Pirkan Lasi Oy:ltä viime kesänä.\nRovaniemellä Lapin Matkapalvelu Oy järjestää "
           "retkiä.\nHelsingin Puhelin Oy ja Vantaan Energia Oy toimittavat.\n"
        << "fin"
        << QStringList { "Saimaan Rauta ja Puu Oy", "Pirkan Lasi Oy", "Lapin Matkapalvelu Oy",
               "Helsingin Puhelin Oy", "Vantaan Energia Oy" };
    QTest::newRow("estonian: a town in a local case before the name")
        << "Mööbli tõi Tartust Lõuna Mööbel OÜ ja arve saatis Pärnus Ranna Ehitus OÜ.\nTallinna Vesi AS "
           "teatas.\n"
        << "est" << QStringList { "Lõuna Mööbel OÜ", "Ranna Ehitus OÜ", "Tallinna Vesi AS" };
    QTest::newRow("turkish: a foreign firm's nationality before its name")
        << "Tesisin makine parkını İtalyan Tessitrici Lombarde S.p.A. kuracak.\nRobotlar için Alman Kuka "
           "Roboter GmbH, yazılım için Japon Fuji Soft Inc. seçildi.\nTürk Telekom A.Ş. de katıldı.\n"
        << "tur"
        << QStringList { "Tessitrici Lombarde S.p.A.", "Kuka Roboter GmbH", "Fuji Soft Inc.",
               "Türk Telekom A.Ş." };
    QTest::newRow("a statement's payment kind and what it did with the money")
        << "Date,Description,Reference,Debit,Credit\n2026-11-02,PAYROLL DEPOSIT MAPLEGATE LOGISTICS "
           "INC,PAY 1102,,2864.10\n2026-11-03,PRE-AUTH DEBIT LAKESHORE POWER CORP,TH-887120,96.42,\n"
           "2026-11-05,POS PURCHASE HARBOUR HARDWARE LTD,POS 0432,57.61,\n2026-11-08,INTERAC E-TRANSFER "
           "RECEIVED PINEWOOD CONSULTING LTD,ET 1,,500.00\n"
        << "eng"
        << QStringList { "MAPLEGATE LOGISTICS INC", "LAKESHORE POWER CORP", "HARBOUR HARDWARE LTD",
               "PINEWOOD CONSULTING LTD" };
    QTest::newRow("universities, hospitals and schools in a CV, a clinic with its form")
        << "2017 – 2019    Infermiere, Qendra Spitalore Universitare \"Nënë Tereza\", Tiranë\n2013 – 2017    "
           "Bachelor në Infermieri, Universiteti i Shkodrës \"Luigj Gurakuqi\"\n2019 – 2022    Infermiere, "
           "Klinika Private \"Rozafa Med\" sh.p.k., Shkodër\n2015 – 2018    Medicinska sestra, Klinička "
           "bolnica Dubrava, Zagreb\n2010 – 2014    Sveučilište u Zagrebu\n"
        << "sqi" << QStringList { "Klinika Private \"Rozafa Med\" sh.p.k." };
    QTest::newRow("kindergartens and public offices in a customer list, a firm named like one's word")
        << "Kundennr.,Name,Ort\nK-1,Kath. Kindergarten St. Zeno,Bad Reichenhall\nK-2,Landratsamt "
           "Berchtesgadener Land,Bad Reichenhall\nK-3,Bäckerei Huber,Laufen\nK-4,Samt & Seide "
           "Raumausstattung GmbH,Laufen\n"
        << "deu" << QStringList { "Bäckerei Huber", "Samt & Seide Raumausstattung GmbH" };
    QTest::newRow("a CV's employer with its trade's lower-case words, indented under the row's dates")
        << "03/2016 – 08/2021     Mzdová účtovníčka\n                      Účtovná kancelária Bielik & "
           "Partner s.r.o., Banská Bystrica\n2012 – 2016           Účetní\n                      Stavební "
           "firma Novák s.r.o., Brno\n\nSmlouvu za dodavatele podepsal jednatel\n    Kovo Novák s.r.o., "
           "Brno\n"
        << "slk"
        << QStringList { "Účtovná kancelária Bielik & Partner s.r.o.", "Stavební firma Novák s.r.o.",
               "Kovo Novák s.r.o." };
    QTest::newRow("a name's first words at the end of a sentence's line, joined words opening the next")
        << "Conforme conversamos, segue a proposta revisada da Via Costa\nMudanças e Transportes Ltda. para "
           "a mudança de Curitiba.\nO orçamento da empresa\nReformas e Pinturas Ltda. para o "
           "apartamento segue anexo.\nHemos recibido el presupuesto de Hermanos Gil\nConstrucciones y "
           "Reformas S.L. para la obra.\n"
        << "por"
        << QStringList { "Via Costa Mudanças e Transportes Ltda.", "Reformas e Pinturas Ltda.",
               "Hermanos Gil Construcciones y Reformas S.L." };
    QTest::newRow("a name broken over a sentence's lines inside brackets, a town before it")
        << "Chiamare il distributore locale (per esempio a Padova Distribuzione\n  Gas Euganea S.r.l.).\n"
           "Il materiale (fornito da Milano Serramenti\n  Service S.r.l.) arriva lunedì.\n"
        << "ita" << QStringList { "Distribuzione Gas Euganea S.r.l.", "Milano Serramenti Service S.r.l." };
    QTest::newRow("czech utilities and works named by an adjective and their trade in lower case")
        << "Korespondenci lze vést s dodavatelem energie Pardubická\n     energetika a.s., také datovou "
           "schránkou.\nPivo dodává Plzeňský pivovar, a.s. a mléko Jihlavská mlékárna, a.s.\nVedení "
           "společnosti Novák s.r.o. souhlasí.\n"
        << "ces"
        << QStringList { "Pardubická energetika a.s.", "Plzeňský pivovar, a.s.", "Jihlavská mlékárna, a.s.",
               "Novák s.r.o." };
    QTest::newRow("a nordic letter's address opens with its word for to")
        << "Til Vestkyst Varmeværk A/S\nHavnegade 4\n6700 Esbjerg\n\nVi har modtaget jeres faktura.\n"
        << "dan" << QStringList { "Vestkyst Varmeværk A/S" };
}

void tst_DizezAnalysis::scriptNamesWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow("persian banks' further words before their branch or filling a field, not a sentence's")
        << QStringLiteral("لطفاً مبلغ را نزد بانک تجارت پارسه، شعبه خیابان زند، واریز کنید.\n"
                          "پرداخت با کارت بانکی – بانک سپهر نوین\n"
                          "مبلغ به بانک ملت واریز شد و رسید آن در بانک صادرات\n"
                          "روش پرداخت: بانک کشاورزی پرداخت شد\n")
        << "fas"
        << "letter"
        << QStringList { QStringLiteral("بانک تجارت پارسه"), QStringLiteral("بانک سپهر نوین"),
               QStringLiteral("بانک ملت"), QStringLiteral("بانک صادرات"), QStringLiteral("بانک کشاورزی") };
    QTest::newRow("hebrew banks' further words before their branch or filling a field, not a sentence's")
        << QStringLiteral("דפי חשבון מבנק הגליל הראשון, סניף רחוב הרצל בחולון.\nחשבון: בנק העמק המאוחד\n"
                          "ההלוואה מבנק לאומי ניתנה לנו השנה\nהתשלום יחויב בבנק הפועלים, סניף 612.\n")
        << "heb"
        << "letter"
        << QStringList { QStringLiteral("בנק הגליל הראשון"), QStringLiteral("בנק העמק המאוחד"),
               QStringLiteral("בנק לאומי"), QStringLiteral("בנק הפועלים") };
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
    QTest::newRow("japanese name split by a word in kana after a list's or a field's mark, not a particle")
        << QStringLiteral(
               "協賛：信州あずみ野酒造株式会社、株式会社アルプス電工\n発送元：北海道ひだか農産株式会社\n"
               "本日より山田運輸株式会社が配送します。\n")
        << "jpn"
        << "letter"
        << QStringList { QStringLiteral("信州あずみ野酒造株式会社"), QStringLiteral("株式会社アルプス電工"),
               QStringLiteral("北海道ひだか農産株式会社"), QStringLiteral("山田運輸株式会社") };
    QTest::newRow("an arabic firm's name broken over a sentence's two lines before its form")
        << QStringLiteral("توفير قطع الغيار عن طريق وكيلنا في دبي، شركة الواحة للمعدات\n"
                          "   الصناعية ش.ذ.م.م، خلال سبعة أيام.\n")
        << "ara"
        << "letter" << QStringList { QStringLiteral("شركة الواحة للمعدات الصناعية ش.ذ.م.م") };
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
    QTest::newRow("arabic bank's town between its name and its adjective, not a sentence's noun")
        << QStringLiteral("الدفع بشيك باسم الشركة على بنك الإمارات دبي الوطني، والباقي بعد التسليم.\n"
                          "وحولنا القسط الثاني إلى بنك الساحل بيروت التجاري.\n"
                          "أعلن بنك مصر أرباحه السنوية أمس.\n")
        << "ara"
        << "letter"
        << QStringList { QStringLiteral("بنك الإمارات دبي الوطني"),
               QStringLiteral("بنك الساحل بيروت التجاري"), QStringLiteral("بنك مصر") };
    QTest::newRow("hebrew name with its form in brackets, an owner's initial, not a closed bracket before")
        << QStringLiteral("עבור העסק שלך (א. מזרחי שיפוצים ובנייה בע\"מ) למס הכנסה.\n"
                          "החשבונית (של שחר הובלות בע\"מ) צורפה.\nהספק (ראו נספח ב) הוא כהן חומרים בע\"מ.\n")
        << "heb"
        << "letter"
        << QStringList { QStringLiteral("א. מזרחי שיפוצים ובנייה בע\"מ"),
               QStringLiteral("שחר הובלות בע\"מ") };
    QTest::newRow("persian and hebrew bank names wrapped after the bank's word, up to their branch")
        << QStringLiteral("مبلغ آن طی چک شماره ۷۷۲۱۹۸ عهده بانک\nسپهر نوین شعبه میدان ونک پرداخت گردید.\n"
                          "پول را از بانک\nگرفتیم و رفتیم.\nדפי חשבון מבנק\nהגליל הראשון, סניף רחוב הרצל.\n"
                          "הלכנו לבנק\nהיום בבוקר.\n")
        << "und"
        << "letter" << QStringList { QStringLiteral("بانک سپهر نوین"), QStringLiteral("בנק הגליל הראשון") };
    QTest::newRow(
        "arabic trades of packaging, cooling and steel, a second one after 'and', not a need's noun")
        << QStringLiteral("ووقّعت اتفاقية مع شركة النيل للتعبئة والتغليف لتوريد العبوات.\n"
                          "وتعاقد المصنع مع مؤسسة الفجر للتبريد والتكييف في جدة.\n"
                          "عمل مهندساً في مؤسسة الحداد للحديد والصلب.\nنحتاج إلى التعبئة للتغليف.\n")
        << "ara"
        << "unknown"
        << QStringList { QStringLiteral("شركة النيل للتعبئة والتغليف"),
               QStringLiteral("مؤسسة الفجر للتبريد والتكييف"), QStringLiteral("مؤسسة الحداد للحديد والصلب") };
    QTest::newRow("hindi name and form ended by a postposition after a dash or a line's start, not mid-line")
        << QStringLiteral("5. जनरेटर (125 केवीए) – गुप्ता पावर रेंटल्स प्रा. लि. से        ₹ 36,000\n"
                          "इंदौर स्थित नर्मदा लाइफसाइंसेज़ प्राइवेट लिमिटेड ने शुक्रवार को संयंत्र शुरू किया।\n"
                          "शुल्क जमा करें। बीमा गोमती जनरल इंश्योरेंस कंपनी लिमिटेड द्वारा किया जाएगा।\n"
                          "हमने यह लिमिटेड एडिशन घड़ी खरीदी।\n")
        << "hin"
        << "letter"
        << QStringList { QStringLiteral("गुप्ता पावर रेंटल्स प्रा. लि."),
               QStringLiteral("नर्मदा लाइफसाइंसेज़ प्राइवेट लिमिटेड") };
    QTest::newRow("hindi 'bank of' and its land, with its form, the nukta joined or apart")
        << QStringLiteral("• भुगतान बैंक ऑफ़ राजपुताना लिमिटेड, मालवीय नगर शाखा के खाते में करें।\n"
                          "कृपया बैंक ऑफ\u093C बड़ौदा की शाखा में जमा करें।\nयह बैंक ऑफ़ से बंद है।\n")
        << "hin"
        << "letter"
        << QStringList { QStringLiteral("बैंक ऑफ़ राजपुताना लिमिटेड"), QStringLiteral("बैंक ऑफ\u093C बड़ौदा") };
    QTest::newRow("a town's or a region's bank called central, not a country's or the union's central bank")
        << QStringLiteral(
               "振込先：浪速中央銀行 布施支店　普通 ****512\n잔금은 경남중앙은행 계좌로 입금해 주세요.\n"
               "昨日，俄罗斯中央银行宣布加息，欧洲中央银行维持利率。\n중앙은행이 금리를 올렸다.\n")
        << "und"
        << "letter" << QStringList { QStringLiteral("浪速中央銀行"), QStringLiteral("경남중앙은행") };
    QTest::newRow("persian firm in apposition between commas, not 'the said' or 'our' company")
        << QStringLiteral(
               "اسکلت فلزی توسط پیمانکار جزء، شرکت فولاد سازه فارس، نصب شد.\n"
               "بیمه‌گر، شرکت بیمه آسیا نوین، خسارت را پرداخت "
               "کرد.\n"
               "طبق قرارداد، شرکت مذکور، موظف است.\nدر این زمینه، شرکت ما، آماده همکاری است.\n")
        << "fas"
        << "letter"
        << QStringList { QStringLiteral("شرکت فولاد سازه فارس"), QStringLiteral("شرکت بیمه آسیا نوین") };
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

void tst_DizezAnalysis::particleNameCuts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow("a bank's name in a statement's capitals and its form's name in the footer are one name")
        << "EXTRACTO DE CUENTA · BANCO ASTURIANO DEL OESTE\nTitular: Marta Suárez Prieto\n\n"
           "Banco Asturiano del Oeste, S.A. – Domicilio social: Calle Uría 4, 33003 Oviedo.\n"
        << "spa" << QStringList { "BANCO ASTURIANO DEL OESTE", "Banco Asturiano del Oeste, S.A." };
    QTest::newRow("portuguese bank wrapped before its joining word")
        << "A renda é paga por transferência para a conta no Banco Minhoto\nde Fomento, S.A., IBAN PT50 "
           "0033 0000 4521 0098 1.\n"
        << "por" << QStringList { "Banco Minhoto de Fomento, S.A." };
    QTest::newRow("malay trade name wrapped before its form")
        << "Penyewa bekerja sebagai juruteknik di Cahaya Timur\nTechnologies Sdn Bhd, Johor Bahru.\n"
        << "msa" << QStringList { "Cahaya Timur Technologies Sdn Bhd" };
    QTest::newRow("a part the text also writes on its own stays a name")
        << "A renda é paga por transferência para a conta no Banco Minhoto\nde Fomento, S.A., IBAN PT50 "
           "0033 0000 4521 0098 1. O Banco Minhoto de Fomento cobra a comissão.\n"
        << "por" << QStringList { "Banco Minhoto de Fomento, S.A.", "Banco Minhoto de Fomento" };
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
    QTest::newRow("swahili banks and companies joined to their names by 'ya', not 'on behalf of'")
        << "Kodi italipwa kupitia akaunti ya Benki ya Mwambao Tanzania PLC, tawi la Kariakoo.\n"
           "Kampuni ya Simu Pwani Ltd ilituma ankara.\nAmesaini kwa niaba ya Simba Guard Security Ltd jana.\n"
           "Bima kupitia Kampuni ya Bima ya Jubilee Ltd, si Mkurugenzi wa Bima ya Taifa Ltd tena.\n"
        << "swa"
        << QStringList { "Benki ya Mwambao Tanzania PLC", "Kampuni ya Simu Pwani Ltd",
               "Simba Guard Security Ltd", "Kampuni ya Bima ya Jubilee Ltd", "Taifa Ltd" };
    QTest::newRow("a bank's word owns the town's name after it before 'de' or 'di'")
        << "Banco: Banco Paulista de Fomento S.A.  Ag. 0712  C/C 44218-6\n"
           "Bonifico su Banca Popolare di Sondrio S.p.A. entro il 30.\n"
        << "por" << QStringList { "Banco Paulista de Fomento S.A.", "Banca Popolare di Sondrio S.p.A." };
    QTest::newRow("a list's comma ending the wrapped line above opens a name with 'del' or 'du'")
        << "QUINTA: Quedan a cargo del LOCATARIO los servicios de Energía Serrana S.A.,\nAguas del Suquía "
           "S.A. "
           "y Gas del Centro, así como las expensas.\nNous remercions nos partenaires pour leur soutien "
           "constant, fidèle,\nÉditions du Vieux Port SARL et Transports du Midi SA.\n"
        << "spa"
        << QStringList { "Energía Serrana S.A.", "Aguas del Suquía S.A.", "Éditions du Vieux Port SARL",
               "Transports du Midi SA" };
    QTest::newRow("a bank's name goes on after a joining word, before a colon or on the next line")
        << "Conta en Banco Galego de Aforros: ES12 2080 0300 8730 4001 7755.\n"
           "La inversión fue financiada en parte por Banco Mercantil\ndel Noreste y por el programa.\n"
           "Banco Astur-Leonés  AUT: 004417\n"
        << "spa"
        << QStringList { "Banco Galego de Aforros", "Banco Mercantil del Noreste", "Banco Astur-Leonés" };
    QTest::newRow("an elided 'd'' inside the name, after a trade, its owner and goods; not after a post")
        << "Spett.le\nArredamenti Galbiati Mobili d'Arte S.r.l.\nAlla c.a. dell'Ufficio Amministrazione\n"
           "Fournisseur : Ateliers d’Ébénisterie Morel SARL\nLe directeur d'Acme SARL est venu.\n"
        << "ita"
        << QStringList { "Arredamenti Galbiati Mobili d'Arte S.r.l.", "Ateliers d’Ébénisterie Morel SARL",
               "Acme SARL" };
    QTest::newRow("a bank's or a company's word and a preposition head a name its trade's 'de' joins")
        << "Pagamento tramite Cassa di Risparmio di Parma S.p.A., filiale 3.\n"
           "Bank: Caja de Ahorros de Navarra S.A.\nPóliza de la Compañía de Seguros de Vida Montaña S.A. "
           "firmada.\nEl director de Seguros de Vida Norte S.A. firmó.\n"
        << "spa"
        << QStringList { "Cassa di Risparmio di Parma S.p.A.", "Caja de Ahorros de Navarra S.A.",
               "Compañía de Seguros de Vida Montaña S.A.", "Seguros de Vida Norte S.A." };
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
    QTest::newRow(
        "banks in capitals up to their line's end, their joining words and places in lower case too")
        << "Pago con tarjeta        53,65\nEntidad: BANCO ARAGONÉS DE CRÉDITO\nAUT: 448201\n"
           "BANQUE MUTUELLE DU VAL DE LOIRE ET DU BERRY\nVirement: Banque Populaire du Val\n"
           "VIREMENT BANQUE DE FRANCE\nTRF CAIXA GERAL DE DEPOSITOS REF 1234\n"
           "Nueva tienda en Utebo, Av. de Navarra 12; la banque et le crédit.\n"
        << "spa"
        << QStringList { "BANCO ARAGONÉS DE CRÉDITO", "BANQUE MUTUELLE DU VAL DE LOIRE ET DU BERRY",
               "Banque Populaire du Val" };
    QTest::newRow("a list item's number opens a name before 'Van der' or 'de'")
        << "1. Vastgoedbeheer Van der Meulen B.V., gevestigd te Utrecht, Biltstraat 88,\n"
           "b) Distribuciones de Papel Martínez S.L., con domicilio en Burgos\n"
        << "nld"
        << QStringList { "Vastgoedbeheer Van der Meulen B.V.", "Distribuciones de Papel Martínez S.L." };
    QTest::newRow("partners' surnames joined by an ampersand before a trade's words and 'de'")
        << "**Secretario-administrador:** D. Fernando Gil, de Gil & Sancho Administración de Fincas, S.L.\n"
           "Proveedor: Martínez & Hijos Transportes de Carga S.L.\n"
        << "spa"
        << QStringList { "Gil & Sancho Administración de Fincas, S.L.",
               "Martínez & Hijos Transportes de Carga S.L." };
    QTest::newRow("a heading of a firm's terms or policy before a joining word is none of its name")
        << "Page 1\nConditions Générales du Garage Dupont SARL\n\nCondizioni Generali di Vendita della "
           "Pasticceria Rossi S.r.l.\n\nPolítica de Privacidad de Muebles Gil S.L.\n\nAlgemene Voorwaarden "
           "van Bakkerij Jansen B.V.\n\nTexte.\n"
        << "fra"
        << QStringList { "Garage Dupont SARL", "Pasticceria Rossi S.r.l.", "Muebles Gil S.L.",
               "Bakkerij Jansen B.V." };
    QTest::newRow("dutch 'van der' in lower case after a trade's word is a surname's, 'van de' a sentence's")
        << "Leverancier: Bakkerij van der Linden B.V., Utrecht\nWij kochten bij Transportbedrijf van den "
           "Berg "
           "B.V. in Zeist.\nDe directeur van de Jong B.V. belde.\n"
        << "nld"
        << QStringList { "Bakkerij van der Linden B.V.", "Transportbedrijf van den Berg B.V.", "Jong B.V." };
}

void tst_DizezAnalysis::legalFormSpellings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow(
        "english plc in title case and co. with its dot; a county's co. and partners' & co. are none")
        << "**Graduate Trainee** — First Coastal Bank Plc, Marina, Lagos\n"
           "Raffle prizes donated by Summit Nutrition Co. and Harbour Gin Ltd.\n"
           "Our office: 4 Main Street, Midleton Co. Cork.\n"
           "The partners of Muster Bau GmbH & Co. KG met in Ulm.\n"
        << "eng"
        << QStringList { "First Coastal Bank Plc", "Summit Nutrition Co.", "Harbour Gin Ltd.",
               "Muster Bau GmbH & Co. KG" };
    QTest::newRow("private limited companies of india, singapore and australia; nevada before its zip code")
        << "The lift will be serviced by Aquaclean Hygiene Services Pvt. Ltd. on Saturday.\n"
           "Fit-out by Lion City Interiors Pte. Ltd. in Singapore.\n"
           "Tiles supplied by Barossa Tiles Pty. Ltd. this week.\n"
           "Ship to: 3600 Desert Road, Las Vegas NV 89109\n"
        << "eng"
        << QStringList { "Aquaclean Hygiene Services Pvt. Ltd.", "Lion City Interiors Pte. Ltd.",
               "Barossa Tiles Pty. Ltd." };
    QTest::newRow("welsh cyf. after the verb that opens the sentence")
        << "Mae Bysiau Gwyrfai Cyf. wedi cytuno i redeg bws arbennig.\n"
           "Bydd Hufenfa Dyffryn Aeron Cyf. yn agor ffatri newydd.\n"
           "Rydym yn ddiolchgar i Gwaith Llechi Penrhyn Cyf. am eu nawdd.\n"
        << "cym"
        << QStringList { "Bysiau Gwyrfai Cyf.", "Hufenfa Dyffryn Aeron Cyf.", "Gwaith Llechi Penrhyn Cyf." };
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
    QTest::newRow("slovenian sole traders with their trade's name; a table's comma, a town before the owner")
        << "Nove stole je izdelalo Mizarstvo Kern, Jure Kern s.p.\n"
           "Prevoz: Prevozi Krajnc s.p.\n"
           "D0012,Elektrokomponente Jereb s.p.,Kranj\n"
           "Sedež: Kranj, Marjan Lešnik s.p.\n"
        << "slv"
        << QStringList { "Mizarstvo Kern, Jure Kern s.p.", "Prevozi Krajnc s.p.",
               "Elektrokomponente Jereb s.p.", "Marjan Lešnik s.p." };
    QTest::newRow("czech public partnership") << "Dodavatel nápojů: Nápoje Vysočina v.o.s., Jihlava\n"
                                              << "ces" << QStringList { "Nápoje Vysočina v.o.s." };
    QTest::newRow("albanian limited companies in every spelling")
        << "Trajnim i organizuar nga MEDITEK ALBANIA shpk (2023)\n"
           "Malli u dërgua nga Xhama Durrës Shpk.\n"
           "ILIRIA KONSTRUKSION SH.P.K.\n"
        << "sqi"
        << QStringList { "MEDITEK ALBANIA shpk", "Xhama Durrës Shpk", "ILIRIA KONSTRUKSION SH.P.K." };
    QTest::newRow("greek cooperative bank")
        << "Πληρωμή: Συνεταιριστική Τράπεζα Θερμαϊκού Σ.Π.Ε., IBAN GR51 0110 2280 0000 2284 7112 094\n"
        << "ell" << QStringList { "Συνεταιριστική Τράπεζα Θερμαϊκού Σ.Π.Ε." };
    QTest::newRow("brazilian firm's size after its form")
        << "GRÁFICA E EDITORA SÃO JUDAS TADEU LTDA – EPP\nCNPJ 12.345.678/0001-90\n"
           "Emitente: MINAS DIGITAL CONSULTORIA EM TECNOLOGIA EIRELI\n"
           "Entrega pela Papelaria Central Ltda - ME em Campinas.\n"
        << "por"
        << QStringList { "GRÁFICA E EDITORA SÃO JUDAS TADEU LTDA – EPP",
               "MINAS DIGITAL CONSULTORIA EM TECNOLOGIA EIRELI", "Papelaria Central Ltda - ME" };
    QTest::newRow("macedonian seat after its form is none of the name; forms after a line break")
        << "Цената вклучува патничко осигурување кај ЕВРО-МАК Осигурување АД Скопје.\n"
           "Уплата: 30 % аванс на сметка кај Охридска комерцијална\nбанка АД.\n"
           "Уплатите на текући рачун код Дунав банке\nа.д. Нови Сад, односно на шалтеру Поште.\n"
        << "mkd"
        << QStringList { "ЕВРО-МАК Осигурување АД", "Охридска комерцијална банка АД", "Дунав банке а.д." };
    QTest::newRow("malaysian form in capitals and mixed case; estonian case ending after the form")
        << "SYARIKAT PERABOT JATI MAKMUR SDN. BHD.\nb.p. Syarikat Kayu Bintang Sdn. Bhd.\n"
           "Vajadusel saame soovitada Tõstamaa Korstnameistri OÜ-d.\n"
           "Lepingu sõlmisime Lõuna Ehitus AS-iga eelmisel aastal.\n"
        << "msa"
        << QStringList { "SYARIKAT PERABOT JATI MAKMUR SDN. BHD.", "Syarikat Kayu Bintang Sdn. Bhd.",
               "Tõstamaa Korstnameistri OÜ", "Lõuna Ehitus AS" };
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
    QTest::newRow("greek firm's business after its form; a sentence that goes on after the form")
        << "Ξενοδοχείο «Ακτή Πηλίου» – Μαυρίδης Α.Ε. Ξενοδοχειακές Επιχειρήσεις\n"
           "Προμηθευτής: Καραγιάννης Ο.Ε. Εμπορική Εταιρεία\n"
           "Η Θεσσαλικές Μεταφορές Ο.Ε. Επιχειρήσεις της περιοχής εξυπηρετεί.\n"
        << "ell"
        << QStringList { "Ξενοδοχείο «Ακτή Πηλίου»", "Μαυρίδης Α.Ε. Ξενοδοχειακές Επιχειρήσεις",
               "Καραγιάννης Ο.Ε. Εμπορική Εταιρεία", "Θεσσαλικές Μεταφορές Ο.Ε." };
    QTest::newRow("a sole trader's shop and its owner after a dash; a town after the dash is none")
        << "ΠΕΛΑΤΗΣ:\nΖΑΧΑΡΟΠΛΑΣΤΕΙΟ «Η ΓΛΥΚΙΑ ΚΑΛΑΜΑΡΙΑ» – ΕΛΕΝΗ ΜΑΥΡΙΔΟΥ\nΚομνηνών 22, 551 33 Καλαμαριά\n"
           "Поставщик:\nКафе «Липа» – Ирина Петрова\n"
           "Аптека «Здоровье» – Нижний Новгород\n"
        << "rus"
        << QStringList { "ΖΑΧΑΡΟΠΛΑΣΤΕΙΟ «Η ΓΛΥΚΙΑ ΚΑΛΑΜΑΡΙΑ» – ΕΛΕΝΗ ΜΑΥΡΙΔΟΥ",
               "Кафе «Липа» – Ирина Петрова", "Аптека «Здоровье»" };
    QTest::newRow("swedish partnerships in swedish")
        << "Fakturan skickas av Bygginspektion Norr HB och betalas till Fastighetsbyrån Fyris KB.\n"
        << "swe" << QStringList { "Bygginspektion Norr HB", "Fastighetsbyrån Fyris KB" };
    QTest::newRow("italian limited companies without dots; a pencil's grade and a wellness spa are none")
        << "Il preventivo di Clima Service Pescara srl e quello di Marca Viaggi Srl sono arrivati.\n"
           "ENERGIA SUBALPINA SPA\n"
           " 40  Matite Staedtler Noris HB                             0,60\n"
           "Ingresso al centro POOL & SPA incluso.\n"
        << "ita" << QStringList { "Clima Service Pescara srl", "Marca Viaggi Srl", "ENERGIA SUBALPINA SPA" };
    QTest::newRow("german registered merchant; the owner after 'Inh.' is none")
        << "Die Schrauben liefert Teileversand Schwaben e.K. bis Freitag.\n"
           "Radhaus Kessler – Inh. Martina Kessler e.K.\n"
        << "deu" << QStringList { "Teileversand Schwaben e.K." };
    QTest::newRow("armenian forms after the quoted name, georgian ones before it")
        << "Վաճառող՝ «Արարատ Շին Նյութ» ՍՊԸ\n"
           "Առաքում Երևան–Գյումրի («Շիրակ Տրանս» ՍՊԸ)      1     45 000\n"
           "Բանկ՝ «Կոմիտաս Բանկ» ՓԲԸ\n"
           "სახურავის გამოცვლა (მწარმოებელი შპს „ქართული ფოლადი“);\n"
           "ინჟინერი ნინო კაპანაძე (სს „ექსპერტ-ჯორჯია“).\n"
        << "hye"
        << QStringList { "«Արարատ Շին Նյութ» ՍՊԸ", "«Շիրակ Տրանս» ՍՊԸ", "«Կոմիտաս Բանկ» ՓԲԸ",
               "შპს „ქართული ფოლადი“", "სს „ექსპერტ-ჯორჯია“" };
    QTest::newRow("a swedish listed company's (publ) and an irish p.l.c.")
        << "Försäkringsgivare är\nSTRANDSKYDD FÖRSÄKRING AB (publ)\nBox 1420, 111 84 Stockholm\n"
           "Rent is paid to the account with Shannon Valley Bank p.l.c., quoting the tenancy.\n"
        << "swe" << QStringList { "STRANDSKYDD FÖRSÄKRING AB (publ)", "Shannon Valley Bank p.l.c." };
    QTest::newRow("an indonesian list's column of forms is no name")
        << "No;Nama Pemasok;Bentuk Usaha;Kota\n1;PT Sinar Logam Jaya;PT;Bekasi\n"
           "2;PT Kabel Nusa Andalas Tbk;PT Tbk;Medan\n3;CV Karya Teknik;CV;Bandung\n"
        << "ind" << QStringList { "PT Sinar Logam Jaya", "PT Kabel Nusa Andalas Tbk", "CV Karya Teknik" };
    QTest::newRow("a turkish till's fiscal code is no swedish form, its language unknown")
        << "KAYA GIDA LTD. ŞTİ.\nKDV %10                           292,73\nZ NO: 0412   EKÜ NO: 0001\n"
           "MF  AB 40018822\nAFİYET OLSUN\n"
        << "und" << QStringList { "KAYA GIDA LTD. ŞTİ." };
    QTest::newRow("a form before its quoted name on the next line takes no word before it")
        << "Sertifikāti jāiesniedz kopā ar pavadzīmi. Ja SIA\n\"Daugavas Metāls\" nevar nodrošināt visu "
           "apjomu, lūdzam informēt.\n"
        << "lav" << QStringList { "SIA \"Daugavas Metāls\"" };
    QTest::newRow("a belgian firm's abbreviated establishments before the family's name")
        << "Importeur voor België:\nEts. Vanderhoeven NV\nBrusselsesteenweg 12\n2800 Mechelen\n"
        << "nld" << QStringList { "Ets. Vanderhoeven NV" };
    QTest::newRow("mexico's forms in capitals")
        << "CONTRATO que celebran por una parte INMOBILIARIA SOL DE JALISCO, S.A. DE C.V., y por la otra el "
           "arrendatario.\n04/NOV  COMPRA GASOLINERA LAS MORAS SA DE CV                900.00\n"
        << "spa"
        << QStringList { "INMOBILIARIA SOL DE JALISCO, S.A. DE C.V.", "GASOLINERA LAS MORAS SA DE CV" };
    QTest::newRow("an italian farm's short form and its liability")
        << "Spett.le\n                                   Caseificio Valle Sella Soc. Agr. S.r.l.\n"
           "                                   Via Roma 4, 36061 Bassano del Grappa\n"
        << "ita" << QStringList { "Caseificio Valle Sella Soc. Agr. S.r.l." };
    QTest::newRow("quebec's forms in lower case")
        << "Nous avons reçu la soumission de Toitures Lachute inc. pour le toit.\nLes travaux d'urgence "
           "seront faits par Construction Mirabel et Fils ltée dès lundi.\n"
        << "fra" << QStringList { "Toitures Lachute inc.", "Construction Mirabel et Fils ltée" };
    QTest::newRow("a slovenian sole trader's trade in lower case before the owner, in a table's cell")
        << "Naziv;Naslov;Pošta;Kraj\nČistilni servis Iskra, Mojca Kern s.p.;Partizanska 7;4220;Škofja Loka\n"
           "Gostilna Lipa d.o.o.;Cesta talcev 3;4000;Kranj\n"
        << "slv" << QStringList { "Čistilni servis Iskra, Mojca Kern s.p.", "Gostilna Lipa d.o.o." };
}

void tst_DizezAnalysis::tradeNamesWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow("a trade's word after a letterhead's name in capitals is the name's last")
        << "ATELIER LAMBERT MENUISERIE\nJules Lambert – Artisan menuisier\n12, rue des Lilas\n"
        << "fra" << QStringList { "ATELIER LAMBERT MENUISERIE" };
    QTest::newRow("a name a statement's column cuts after its joining word goes on in the next row")
        << "Data oper.  Descrizione                                       Dare      Avere\n"
           "03/07/2024  BONIFICO A VS. FAVORE – STUDIO TECNICO BERTI E              1.450,00\n"
           "            ASSOCIATI – STIPENDIO GIUGNO\n"
           "05/07/2024  PAGAMENTO POS – TRATTORIA DA LINO E      23,00\n"
           "07/07/2024  PAGAMENTO POS – FARMACIA SAN ROCCO          12,40\n"
        << "ita"
        << QStringList { "STUDIO TECNICO BERTI E ASSOCIATI", "TRATTORIA DA LINO", "FARMACIA SAN ROCCO" };
    QTest::newRow("malay shops in a field's and a statement's capitals; goods of a trade are no shop")
        << "SYARIKAT BEKALAN MURNI\nPengedar Bekalan Kedai Runcit & Kantin\n\nKepada:\n"
           "KEDAI RUNCIT SINAR HARAPAN\nNo. 8, Jalan Besar\n\n"
           "16/08    RESTORAN NASI KANDAR HAJI ALI     PULAU PINANG     86.50\n"
           "Sos cili botol 1L (Kilang Sos Cili Maju)     12     4.20\n"
        << "msa"
        << QStringList { "KEDAI RUNCIT SINAR HARAPAN", "RESTORAN NASI KANDAR HAJI ALI",
               "Kilang Sos Cili Maju" };
    QTest::newRow("a shop a sentence names by its trade in lower case and a signature names whole")
        << "Puede pagar con cheque a nombre de la panadería Ortega.\n\nAtentamente,\n"
           "Lucía Ortega\nPanadería Ortega Hnos.\n"
        << "spa" << QStringList { "Panadería Ortega Hnos." };
    QTest::newRow("a shop a sentence names by its trade in lower case alone")
        << "Compramos el pan en la panadería Ortega, junto a la plaza.\n"
        << "spa" << QStringList { "Ortega" };
    QTest::newRow("finnish shops by their trade's word; an inflected town after one in lower case is none")
        << "Aamiainen (Ravintola Tuulispää)     1      14,50 €\n"
           "Söimme eilen ravintolassa Oulussa, ja kahvila Tampereella oli kiinni.\n"
           "Ostimme leivät lähikauppa Pihlajasta.\n"
        << "fin" << QStringList { "Ravintola Tuulispää" };
    QTest::newRow("estonian shops by their trade's word in a statement's rows")
        << "02.10.2026  Toidupood Kask, Tartu        Kaardimakse 4417**             -31,20\n"
           "09.10.2026  Kohvik Sirel                Kaardimakse 4417**              -8,40\n"
        << "est" << QStringList { "Toidupood Kask", "Kohvik Sirel" };
    QTest::newRow("a malay hotel in a statement's capitals")
        << "03/09          HOTEL TELUK INDAH                 KUANTAN              458.00\n"
        << "msa" << QStringList { "HOTEL TELUK INDAH" };
    QTest::newRow("a spanish supermarket chain in a statement's row")
        << "03/11    03/11     COMPRA TARJ. 5412 SUPERMERCADOS EL PINAR      -54,10     1.210,22\n"
        << "spa" << QStringList { "SUPERMERCADOS EL PINAR" };
    QTest::newRow("portuguese hardware and body shops by their trade's word")
        << "F-022    Dobradiças inox (Ferragens Matos)             12          6,50     23%     78,00\n"
           "Oficinas referenciadas: Funilaria Irmãos Vidal; Auto Peças Lobo.\n"
        << "por" << QStringList { "Ferragens Matos", "Funilaria Irmãos Vidal" };
    QTest::newRow("a french pizzeria in a statement's row")
        << "20.09.    Paiement mobile Pizzeria Da Nico, Montreux                  42.00\n"
        << "fra" << QStringList { "Pizzeria Da Nico" };
    QTest::newRow("a dutch shipyard and bicycle shop by their trade's word")
        << "Beste medewerker van Fietsenhuis Wiersma,\n"
           "Scheepswerf Hoekstra & Zn. bouwt twee veerboten.\n"
        << "nld" << QStringList { "Fietsenhuis Wiersma", "Scheepswerf Hoekstra & Zn." };
    QTest::newRow("galician tile makers and a shop by their trade's word")
        << "Alicatado con baldosa de Cerámicas do Sil (m²)      38        42,00        1.596,00\n"
           "Os produtos da Tenda Lamas chegaron onte.\n"
        << "glg" << QStringList { "Cerámicas do Sil", "Tenda Lamas" };
    QTest::newRow("czech venues by their sign after 'at the', whose noun is in lower case; a carrier")
        << "        Restaurace U Modrého kapra\n        Hlavní 12, Třeboň\n"
           "Objednatel: Hospoda Pod Starou lípou s.r.o.\n"
           "Doprava – Autodoprava Kučera, Tábor             1 ks         1 200,00\n"
           "Penzion Na Rozcestí nabízí snídaně.\n"
        << "ces"
        << QStringList { "Restaurace U Modrého kapra", "Hospoda Pod Starou lípou s.r.o.",
               "Autodoprava Kučera", "Penzion Na Rozcestí" };
    QTest::newRow("swedish cafés and inns by their trade's word; a café in a town is none")
        << "Lunch åt vi på Café Strömmen vid slussarna. Frukosten var okej, men inte i klass med\n"
           "Värdshuset Lindgården där vi bodde. Vi drack kaffe på ett café i Borensberg.\n"
        << "swe" << QStringList { "Café Strömmen", "Värdshuset Lindgården" };
    QTest::newRow("an irish shop by its trade's word, with the family's name after Uí")
        << "Is é Siopa Uí Dhonnabháin ar an tSráid Mhór a chuir an chéad duais ar fáil.\n"
        << "gle" << QStringList { "Siopa Uí Dhonnabháin" };
    QTest::newRow("welsh shops by their trade's word in a list's first field, the kind's field alone none")
        << "Enw,Math,Cyfeiriad,Tref\nBecws Llanon,Becws,\"Y Sgwâr\",Llanon\nTacsis Teifi,Tacsis,\"Uned "
           "4\",Aberteifi\n"
        << "cym" << QStringList { "Becws Llanon", "Tacsis Teifi" };
    QTest::newRow("a given name after a preposition joined to its article is a place's, no owner's")
        << "Le loyer est versé au nom de la société Foncière du Val Fleuri auprès de la banque.\n"
           "Nous avons déjeuné à la Brasserie du Val Joli avec Marc.\n"
        << "fra" << QStringList { "Foncière du Val Fleuri", "Brasserie du Val Joli" };
    QTest::newRow("a son after the ampersand ends the name, a field's label on the next line is none of it")
        << "Stavbu provádí firma Stavby Kolínský & syn, která má pevný harmonogram. Doprava přes dopravce "
           "Autodoprava Vrbický\nPlatební podmínky: převodem, splatnost 30 dní.\n"
        << "ces" << QStringList { "Stavby Kolínský & syn", "Autodoprava Vrbický" };
    QTest::newRow("a trade's word after a body's noun and a preposition is that body's name's middle")
        << "O billete é válido nos autobuses do Consorcio de Transportes de Galicia.\nO traslado faino "
           "Transportes Lemos ata o porto.\n"
        << "glg" << QStringList { "Transportes Lemos" };
    QTest::newRow("an italian article joined to its preposition inside a trade's name")
        << "Due notti all'Agriturismo Cascina dei Mandorli, sopra Serralunga; la cena alla Trattoria "
           "Corte degli Ulivi.\n"
        << "ita" << QStringList { "Agriturismo Cascina dei Mandorli", "Trattoria Corte degli Ulivi" };
    QTest::newRow("an article after the preposition inside a trade's name, in catalan and spanish")
        << "Tast a càrrec d'Anna Pujol, Celler Mas de les Oliveres (Gratallops).\nCena en el Restaurante "
           "Casa de los Abuelos, junto a la plaza.\n"
        << "cat" << QStringList { "Celler Mas de les Oliveres", "Restaurante Casa de los Abuelos" };
}

void tst_DizezAnalysis::scriptNamesAndWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow("a column's gap parts a korean word from the form after it")
        << "경력\n2018.03 ~ 현재      주식회사 가람테크 (대전 유성구)\n2015.01 ~ 2018.02   세온 주식회사\n"
        << "kor"
        << "cv" << QStringList { "주식회사 가람테크", "세온 주식회사" };
    QTest::newRow("a column's gap or a table's bar ends a korean name after its form")
        << "회사명: 주식회사 하늘운송                       지급일: 2026-11-25\n"
           "주식회사 하늘운송 | 서울특별시 중구 | 대표이사 김하늘\n"
        << "kor"
        << "payslip" << QStringList { "주식회사 하늘운송" };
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
    QTest::newRow("a list's middle dot before a japanese form")
        << "・株式会社西山電工ほか2社から見積を取る。\n・サービス・ウエスト株式会社に確認する。\n"
        << "jpn"
        << "minutes" << QStringList { "株式会社西山電工", "サービス・ウエスト株式会社" };
    QTest::newRow("korean papers whose word ends in the securities' one")
        << "※ 보증: (주)가람보증보험 계약이행증권 발행, 보험증권 사본 첨부\n대금은 누리증권 계좌로 입금\n"
        << "kor"
        << "offer" << QStringList { "(주)가람보증보험", "누리증권" };
    QTest::newRow("cooperatives and credit unions in japanese")
        << "・お支払いは施工完了後、南風信用組合または北浜信用金庫へお振込ください。\n"
           "・資材は東西農業協同組合、または港北運輸より納品します。\n"
        << "jpn"
        << "offer" << QStringList { "北浜信用金庫", "港北運輸" };
    QTest::newRow("a japanese trade name the text writes with its form too")
        << "いつもお世話になっております。北浜運送の田中でございます。\n配送は港北運輸に委託しております。\n"
           "\n"
           "北浜運送株式会社\u3000小樽支店\n"
        << "jpn"
        << "letter" << QStringList { "北浜運送株式会社", "港北運輸" };
    QTest::newRow("a cooperative's receipt names no firm")
        << "みなと生活協同組合 駅前店\n領収書\n合計 ¥1,280\n"
        << "jpn"
        << "receipt" << QStringList {};
    QTest::newRow("a hindi form written out and shortened is one firm")
        << "कावेरी पैकेजिंग प्राइवेट लिमिटेड\nसेवा में,\nगोदावरी प्रिंटर्स लिमिटेड\n\nकृते कावेरी पैकेजिंग प्रा. लि.\n"
        << "hin"
        << "letter" << QStringList { "कावेरी पैकेजिंग प्राइवेट लिमिटेड", "गोदावरी प्रिंटर्स लिमिटेड" };
    QTest::newRow("hebrew bank names: a preposition joined, two words by a hyphen, an adjective")
        << "התשלום יועבר לחשבון הנאמנות\n   בבנק הצפון למסחר בע\"מ, סניף 12.\n"
           "את השאר מימנו בהלוואה מבנק עמק-שרון. החשבון מתנהל דרך בנק הנגב המערבי, שבו קיבלנו הלוואה.\n"
           "בנק השרון החליט להעלות עמלות.\n"
        << "heb"
        << "letter"
        << QStringList { "בנק הצפון למסחר בע\"מ", "בנק עמק-שרון", "בנק הנגב המערבי", "בנק השרון" };
    QTest::newRow("a hebrew preposition inside a sentence starts a name with its form")
        << "3. סעיף 15 (ביטוח) – המשכיר מחייב אתכם לבטח תכולה אצל אלון ביטוח בע\"מ או אצל כל חברה אחרת.\n"
           "4. ההודעה נשלחה מאת יעלים שיווק בע\"מ לכל הדיירים.\n"
        << "heb"
        << "letter" << QStringList { "אלון ביטוח בע\"מ", "יעלים שיווק בע\"מ" };
    QTest::newRow("jordan's public shareholding form shortened after a name")
        << "بنك الريان الأردني\nكشف حساب\n"
           "2024/09/01   حوالة راتب – شركة الينابيع للأغذية م.ع.م                 945.000    2,229.350\n"
           "بنك الريان الأردني م.ع.م – خاضع لرقابة البنك المركزي الأردني\n"
        << "ara"
        << "statement" << QStringList { "بنك الريان الأردني م.ع.م", "شركة الينابيع للأغذية م.ع.م" };
    QTest::newRow("an arabic bank's name in the construct state before its trade, across a line")
        << "مشيراً إلى أن المعدات ستُستورد من ألمانيا، وأن بنك سهول الشام\nللاستثمار يقود تحالفاً مصرفياً.\n"
           "وحصلت الشركة على قرض من بنك دار الخليج للتنمية والتجارة العام الماضي.\n"
        << "ara"
        << "unknown" << QStringList { "بنك سهول الشام للاستثمار", "بنك دار الخليج للتنمية والتجارة" };
    QTest::newRow("a chinese shop's branch in brackets after its name")
        << "      蜀香园川菜馆（滨江路店）\n地址：滨江路88号\n合计：128.00\n"
        << "zho"
        << "receipt" << QStringList { "蜀香园川菜馆" };
    QTest::newRow("a foreign country's name before a chinese firm's name")
        << "<p>12月8日，华兴汽车股份有限公司与美国诺斯通电池有限公司在西安签署协议。</p>\n"
           "<p>12月9日，华兴汽车股份有限公司与中国远洋物流有限公司签署运输协议。</p>\n"
        << "zho"
        << "unknown" << QStringList { "华兴汽车股份有限公司", "诺斯通电池有限公司", "中国远洋物流有限公司" };
    QTest::newRow("a chinese firm's town in brackets before its form; a partner's word before its name")
        << "5.2 系统运维由乙方的合作方恒信软件（苏州）有限公司提供。\n供应商：华远物流（宁波）有限公司\n"
        << "zho"
        << "contract" << QStringList { "恒信软件（苏州）有限公司", "华远物流（宁波）有限公司" };
    QTest::newRow("a thai partnership's province ends its line")
        << "ห้างหุ้นส่วนจำกัด ลำดวนการค้า เชียงราย\nโทร 053-711-222\n"
           "ห้างหุ้นส่วนจำกัด ดอกแก้วพาณิชย์ ส่งสินค้าทุกวัน\n"
        << "tha"
        << "invoice" << QStringList { "ห้างหุ้นส่วนจำกัด ลำดวนการค้า เชียงราย", "ห้างหุ้นส่วนจำกัด ดอกแก้วพาณิชย์" };
}

void tst_DizezAnalysis::latinStartsAndBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow("a card or e-bill payment's word before the payee on a till's or a statement's line")
        << "Summe EUR 14,20\nEC-Zahlung Privatbank Kolbe & Sohn KG\nTerminal-ID 4711\n"
           "03.10.    eBill Rheintal Energie AG                                 61.20\n"
        << "deu" << QStringList { "Privatbank Kolbe & Sohn KG", "Rheintal Energie AG" };
    QTest::newRow("a firm's noun that opens a sentence capitalised; a name of its own after a line's start")
        << "SPLIT – Tvrtka Kamenolom Brač d.o.o. iz Splita potpisala je ugovor.\n"
           "Podjetje Lesnina Kranjc d.o.o. je lani zaposlilo deset ljudi.\n"
           "Drvoprerada Kovač d.o.o. iz Zadra također.\n"
        << "hrv"
        << QStringList { "Kamenolom Brač d.o.o.", "Lesnina Kranjc d.o.o.", "Drvoprerada Kovač d.o.o." };
    QTest::newRow("an ampersand or a welsh 'and his' inside a name, the line broken after the ampersand")
        << "The road works have been awarded to Okafor &\nDaughters Civil Engineering Limited.\n"
           "Yn gywir,\nSaer Coed Hughes a'i Feibion Cyf.\n"
        << "eng"
        << QStringList { "Okafor & Daughters Civil Engineering Limited",
               "Saer Coed Hughes a'i Feibion Cyf." };
    QTest::newRow("an ampersand that ends the line above joins once; two firms around it stay two")
        << "Die Trikots liefert wie im Vorjahr die Siebdruck Wagner &\nPartner GmbH aus Kassel.\n"
           "Geliefert von Nordwind Logistik GmbH &\nMuster Bau AG.\n"
        << "deu"
        << QStringList { "Siebdruck Wagner & Partner GmbH", "Nordwind Logistik GmbH", "Muster Bau AG" };
    QTest::newRow("a dutch or afrikaans country's adjective after an article, the line broken after it")
        << "De motoren komen van het Duitse\nKessler Getriebebau GmbH uit Bremen.\n"
           "Die skip is gebou deur die Noorse Fjordverft Vestland AS in Bergen.\n"
        << "nld" << QStringList { "Kessler Getriebebau GmbH", "Fjordverft Vestland AS" };
    QTest::newRow(
        "two trades joined by a conjunction before an article joined to a place; another firm before it")
        << "a empresa adxudicataria Pinturas e Cubertas do Morrazo, S.A. executará as obras.\n"
           "la contratista Aguas y Saneamientos del Sur, S.A. ejecutará la obra.\n"
           "Firmado por Acme Ltd y Canalizaciones del Norte, S.A.\n"
        << "glg"
        << QStringList { "Pinturas e Cubertas do Morrazo, S.A.", "Aguas y Saneamientos del Sur, S.A.",
               "Acme Ltd", "Canalizaciones del Norte, S.A." };
    QTest::newRow(
        "a name's start after a bracket left open in a table's cell above; a closed bracket opens none")
        << "  6   Door handle, brushed steel (Farrier      £18.25     £109.50\n"
           "      Hardware Co. \"Oak\" range)\n"
           "  2   Hinges (pair), black                    £4.00      £8.00\n"
           "      Northfield Supply Ltd.\n"
        << "eng" << QStringList { "Farrier Hardware Co.", "Northfield Supply Ltd." };
    QTest::newRow("a German noun opening a bracket above a name is none of its words")
        << "4     1       psch     Verglasung Schaukasten (Fremdleistung        640,00     640,00\n"
           "                       Glaserei Brandl GmbH, Rosenheim)\n"
        << "deu" << QStringList { "Glaserei Brandl GmbH" };
    QTest::newRow("a name's start after a label's colon in a bracket above; its bank's words alone are none")
        << "A munkabért a Munkáltató a megjelölt bankszámlára utalja (számlavezető: Tiszántúli\n"
           "   Kereskedelmi Bank Zrt.).\n"
        << "hun" << QStringList { "Tiszántúli Kereskedelmi Bank Zrt." };
    QTest::newRow(
        "a trade and its place joined by an article open a statement's column; a paper's kind does not")
        << "Date      Libellé                                         Débit\n"
           "12.09.    Eaux du Léman SA, facture 0044                  48.95\n"
           "14.09.    Facture du Garage Morel SA                     120.00\n"
        << "fra" << QStringList { "Eaux du Léman SA", "Garage Morel SA" };
    QTest::newRow("albanian article linking a noun to its genitive inside a name; after a lower-case noun it "
                  "opens none")
        << "Pagesa bëhet pranë Bankës së Jugut sh.a., dega Vlorë.\n"
           "Afati i pagesës të Ujësjellësit Vlorë sh.a. është 30 ditë.\n"
        << "sqi" << QStringList { "Bankës së Jugut sh.a.", "Ujësjellësit Vlorë sh.a." };
    QTest::newRow(
        "a slavic inn's venue and preposition before its adjective; a sentence's preposition alone is none")
        << "Restaurace U Černého koně s.r.o.\n"
           "Objednávka pro Hostinec Pod Starým dubem s.r.o. je hotová.\n"
           "U Moravské banky a.s. máme účet.\n"
        << "ces"
        << QStringList { "Restaurace U Černého koně s.r.o.", "Hostinec Pod Starým dubem s.r.o.",
               "Moravské banky a.s." };
    QTest::newRow("a romance bank's name goes on after a preposition with its article in the plural")
        << "Pagamento: bonifico su Banca Popolare delle Dolomiti, IBAN IT60X0542811101000000123456.\n"
           "Conta no Banco dos Pescadores, NIB 0036 0000 9910 5867 2319 2.\n"
        << "ita" << QStringList { "Banca Popolare delle Dolomiti", "Banco dos Pescadores" };
    QTest::newRow("a trade's noun that ends a letterhead's name is its end; before more words it is not")
        << "ATELIER LAFARGUE MENUISERIE\nPaul Lafargue – Artisan menuisier\n12, rue des Lilas\n\n"
           "Les portes viennent de l'Atelier Lafargue Menuiserie Bordelaise depuis dix ans.\n"
        << "fra" << QStringList { "ATELIER LAFARGUE MENUISERIE", "Atelier Lafargue" };
    QTest::newRow(
        "a turkish payment's word with its endings opens the sentence; the central bank after it is none")
        << "Ödemenizi Ege Kredi Bankası şubelerinden yapabilirsiniz.\n"
           "Taksitlerinizi Merkez Bankası kurundan hesaplıyoruz.\n"
        << "tur" << QStringList { "Ege Kredi Bankası" };
    QTest::newRow("an accounting standard's letters before what they govern; a firm's form before a verb")
        << "Led the close and Ind AS reporting for the group.\nOur partner Fjellnett AS reported strong "
           "growth.\n"
        << "eng" << QStringList { "Fjellnett AS" };
    QTest::newRow("a polish cooperative bank's region before its kind and its seat after it; a plain bank's "
                  "form ends it")
        << "Bank: Bank Kaszubski Spółdzielczy w Kartuzach, nr rachunku 41 8348 0003 0000 0012 7701 0001\n"
           "Bank Pomorski SA w Gdańsku\n"
        << "pol" << QStringList { "Bank Kaszubski Spółdzielczy w Kartuzach", "Bank Pomorski SA" };
}

void tst_DizezAnalysis::bankNamesWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow("romance joining words with a plural article inside a bank's name")
        << "Pagamento: bonifico a 30 gg su Banca Popolare delle Colline, filiale di Lecco.\n"
           "Il conto è presso la Banca di Credito dei Monti Berici.\n"
        << "ita"
        << "confirmation"
        << QStringList { "Banca Popolare delle Colline", "Banca di Credito dei Monti Berici" };
    QTest::newRow("spanish joining words with an article, in capitals too")
        << "Entidad: BANCO RURAL DE LOS LLANOS\nTransferencia al Banco Rural de los Llanos, S.A.\n"
        << "spa"
        << "statement" << QStringList { "BANCO RURAL DE LOS LLANOS", "Banco Rural de los Llanos, S.A." };
    QTest::newRow("'and' between two places' names in one bank's name, not before a second bank")
        << "Forma de pago: transferencia\nBanca Urbasa y Andia · ES29 3008 0122 4127 0018 8412\n"
           "Pagamos con Banco Olivar y Caja Rural del Turia.\n"
        << "spa"
        << "invoice" << QStringList { "Banca Urbasa y Andia", "Banco Olivar", "Caja Rural del Turia" };
    QTest::newRow("'and' in a sentence joins a bank and another firm, not one bank's name")
        << "El Banco Olivar y Textiles Moreno firmaron ayer el acuerdo de financiación.\n"
        << "spa"
        << "unknown" << QStringList { "Banco Olivar" };
    QTest::newRow("a cooperative bank's seat after its land's adjective, after 'w' and 'we'")
        << "Bank: Bank Kujawski Spółdzielczy w Sępólnie, nr rachunku 41 8348 0003 0000 0012 7701 0001\n"
           "Odbiorca: Mazurski Bank Spółdzielczy we Wronkach, oddział w Pile.\n"
        << "pol"
        << "invoice"
        << QStringList { "Bank Kujawski Spółdzielczy w Sępólnie", "Mazurski Bank Spółdzielczy we Wronkach" };
    QTest::newRow("jordan's short public shareholding form after a bank's name")
        << "كشف حساب\nبنك الرمال الأردني\nبنك الرمال الأردني م.ع.م – خاضع لرقابة البنك المركزي الأردني\n"
        << "ara"
        << "statement" << QStringList { "بنك الرمال الأردني م.ع.م" };
    QTest::newRow("arabic bank of a noun and the noun it governs, its trade on the next line; 'masraf'")
        << "وقال المدير إن المعدات ستُستورد من ألمانيا، وأن بنك وادي الفرات\n"
           "للتنمية سيموّل المشروع بقرض قيمته عشرة ملايين.\n"
           "طريقة الدفع: تحويل بنكي إلى حسابنا لدى مصرف الرمال التجاري\n"
        << "ara"
        << "invoice" << QStringList { "بنك وادي الفرات للتنمية", "مصرف الرمال التجاري" };
    QTest::newRow("arabic: a governed noun without a trade is the sentence's; a central 'masraf' is none")
        << "وافق بنك سيناء الاثنين على القرض، وأعلن مصرف ليبيا المركزي عن الفائدة.\n"
        << "ara"
        << "unknown" << QStringList { "بنك سيناء" };
    QTest::newRow("turkish sentence's first word in a case before a bank's name")
        << "HESAP ÖZETİ\nÖdemenizi Trakya Kalkınma Bankası şubelerinden yapabilirsiniz.\n"
           "Siparişinizi Mavi Deniz Kargo ile gönderiyoruz.\n"
        << "tur"
        << "statement" << QStringList { "Trakya Kalkınma Bankası", "Mavi Deniz Kargo" };
    QTest::newRow("a hebrew preposition's letter joined to 'bank' before a name with its form")
        << "החשבון יתנהל\n   בבנק הצפון לישראל בע\"מ, סניף 176.\n"
        << "heb"
        << "contract" << QStringList { "בנק הצפון לישראל בע\"מ" };
    QTest::newRow("a hebrew bank named by two places joined by a hyphen")
        << "מימנו חלק בהלוואה מבנק חיפה-כרמל. אם אתם מתלבטים, תתקשרו.\n"
        << "heb"
        << "unknown" << QStringList { "בנק חיפה-כרמל" };
    QTest::newRow(
        "a payment's kind joined to a card's code before a bank; a hyphenated name's own first word")
        << "KASSENBON\nRhein-Main Kaffeerösterei GmbH\nSumme EUR 12,40\nEC-Zahlung Bankhaus Brandt & Sohn "
           "KG\n"
        << "deu"
        << "receipt" << QStringList { "Rhein-Main Kaffeerösterei GmbH", "Bankhaus Brandt & Sohn KG" };
    QTest::newRow("albanian bank joined to its name by the genitive's article, with its form")
        << "Pagesa bëhet në llogarinë e shoqërisë pranë Bankës së Luginës sh.a., dega Tiranë.\n"
           "2015 – 2019: Analiste kredie, Banka e Luginës Ilire, Shkodër\n"
        << "sqi"
        << "cv" << QStringList { "Bankës së Luginës sh.a.", "Banka e Luginës Ilire" };
    QTest::newRow("persian development bank's own name after its kind")
        << "او افزود: «بخشی از سرمایه مورد نیاز از محل تسهیلات بانک توسعه کاوه تأمین\nشده است.»\n"
        << "fas"
        << "unknown" << QStringList { "بانک توسعه کاوه" };
    QTest::newRow("west and south slavic banks by their region's adjective and a lower-case noun, declined")
        << "Bankovní spojení: Jihomoravská spořitelní banka, a.s., č. ú. 1928374655/0800\n"
           "Sumu prosím uhraďte na náš účet v Tatranskej úverovej banke. Ďakujeme.\n"
           "Tekući račun: 205-0000000188412-66, Moravska banka a.d. Beograd\n"
           "Česká národní banka stanovila kurz.\n"
        << "ces"
        << "invoice"
        << QStringList { "Jihomoravská spořitelní banka, a.s.", "Tatranskej úverovej banke",
               "Moravska banka a.d." };
    QTest::newRow("danish and finnish savings banks by their town's or land's name")
        << "Snedkeri Holm ApS · Bank: Lillebælt Sparekasse, reg. 0815 konto 4471092\n"
           "Vuokra maksetaan tilille FI21 5730 0820 4417 96 (Saimaan Säästöpankki), viitenumero 104 4172.\n"
        << "dan"
        << "invoice" << QStringList { "Snedkeri Holm ApS", "Lillebælt Sparekasse", "Saimaan Säästöpankki" };
    QTest::newRow("russian bank by its region's adjective and a lower-case noun; the european bank is none")
        << "Кредит на строительство предоставил Уральский промышленный банк. Министерство одобрило план.\n"
           "Средства выделил и Европейский банк реконструкции и развития.\n"
        << "rus"
        << "unknown" << QStringList { "Уральский промышленный банк" };
    QTest::newRow("a food bank is a charity, no firm")
        << "Рахунок відкрито в Поліському кредитному банку.\nВолонтерка ГО «Рівненський продовольчий банк» "
           "(2022–2024).\n"
        << "ukr"
        << "cv" << QStringList { "Поліському кредитному банку" };
    QTest::newRow("estonian bank declined after its name; the central bank is none")
        << "Laenu võtmiseks pöörduda Peipsi Panga Tartu kontori poole.\nIntressimäära avaldab Eesti Pank.\n"
        << "est"
        << "minutes" << QStringList { "Peipsi Panga" };
    QTest::newRow("persian bank's name on the next line before its branch in brackets")
        << "وجه آن به حساب این شرکت نزد بانک\nنگین (شعبه مرکزی شیراز) واریز شود.\n"
        << "fas"
        << "letter" << QStringList { "بانک نگین" };
    QTest::newRow("a french bank's name over 'and' before a spaced colon, and over a line's break after 'du'")
        << "Règlement par virement à la Banque du Velay et du Vivarais :\nIBAN FR76 3000 4000 0100 0000 0000 "
           "000\nou par virement à notre compte à la Banque Nordique du\nQuébec (transit 01234).\n"
        << "fra"
        << "paymentreminder" << QStringList { "Banque du Velay et du Vivarais", "Banque Nordique du Québec" };
    QTest::newRow("a bank's word heads its name after a person's name and a comma")
        << "14:15  Financer la transition : M. Luc Marchal, Banque Ardennaise de Crédit SA\n"
        << "fra"
        << "unknown" << QStringList { "Banque Ardennaise de Crédit SA" };
    QTest::newRow("a payment scheme's code and a dash before a bank's name")
        << "Kaedah bayaran : FPX – Bank Cempaka Berhad\nJumlah dibayar : RM 86.00\n"
        << "msa"
        << "ticket" << QStringList { "Bank Cempaka Berhad" };
    QTest::newRow("a savings bank's name of four words after its joining word")
        << "O projeto conta com a participação da Caixa de Crédito Agrícola do Alto Tâmega. A Câmara "
           "Municipal aprovou o pedido.\n"
        << "por"
        << "unknown" << QStringList { "Caixa de Crédito Agrícola do Alto Tâmega" };
    QTest::newRow("a romance bank's last word on the next line, before a semicolon")
        << "El pago, como siempre, a la cuenta de la cooperativa en el Banco de Fomento\nAndino; los datos "
           "van en la proforma adjunta.\n"
        << "spa"
        << "letter" << QStringList { "Banco de Fomento Andino" };
}

void tst_DizezAnalysis::scriptQuotedStarts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow("bulgarian sentence opening with a winery's kind; a common noun opens none")
        << "Таксата е 1 200 лв. Винарска изба „Родопско злато“ ЕООД и „Брег Марин“ ООД са потвърдили.\n"
           "Изложителят „Терра Нова“ ЕАД предлага общ щанд. Заводът „Ясен“ АД доставя бурканите.\n"
        << "bul"
        << "minutes"
        << QStringList { "Винарска изба „Родопско злато“ ЕООД", "„Брег Марин“ ООД", "„Терра Нова“ ЕАД",
               "„Ясен“ АД" };
    QTest::newRow("bulgarian company's kind opening its line; the company's word alone is the sentence's")
        << "Опит:\n        Застрахователно дружество „Бял Бор“ АД, София\n"
           "Дружеството „Сребърна вълна“ ЕАД плати вноската.\n"
        << "bul"
        << "cv" << QStringList { "Застрахователно дружество „Бял Бор“ АД", "„Сребърна вълна“ ЕАД" };
    QTest::newRow("serbian dairy's letterhead in capitals, and its name after a preposition")
        << "МЛЕКАРА „ПЛАНИНКА“ Д.О.О.\nИвањица\n\nНАРУЏБЕНИЦА бр. 14/2026\n\n"
           "За Млекару „Планинка“ д.о.о.\nМилан Јовић\n"
           "Од Фабрике „Тиса“ а.д. стиже амбалажа.\n"
        << "srp"
        << "order" << QStringList { "МЛЕКАРА „ПЛАНИНКА“ Д.О.О.", "Млекару „Планинка“ д.о.о.", "„Тиса“ а.д." };
    QTest::newRow("hebrew quoted name before its kind and form; the company's word before quotes is none")
        << "\"אבני הגולן\" חברה לשיווק בע\"מ\nרחוב הרצל 5, צפת\n\n"
           "ההובלה באחריות חברת \"מהיר הצפון\" בע\"מ.\n"
        << "heb"
        << "letter" << QStringList { "\"אבני הגולן\" חברה לשיווק בע\"מ", "\"מהיר הצפון\" בע\"מ" };
    QTest::newRow("hebrew company's word between a name and its purpose; before a name it is none")
        << "מגדל-כנרת חברה לביטוח בע\"מ\nרח' הגליל 3, טבריה\n\nהשמאות בוצעה על ידי חברת שמאי הצפון בע\"מ.\n"
        << "heb"
        << "policy" << QStringList { "מגדל-כנרת חברה לביטוח בע\"מ", "שמאי הצפון בע\"מ" };
    QTest::newRow("hebrew example after a comma, without the words that lead to it")
        << "אנו ממליצים לפנות לספק אחר, למשל עץ הזית בע\"מ מנצרת, או כגון אור הגליל בע\"מ.\n"
        << "heb"
        << "letter" << QStringList { "עץ הזית בע\"מ", "אור הגליל בע\"מ" };
}

void tst_DizezAnalysis::brokenNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow("finnish name declined by an ending after its form, its first word on the line above")
        << "Jos laskua ei makseta eräpäivään mennessä, siirrämme asian hoidettavaksi Perintätoimisto\n"
           "Länsi-Rannikon Perintä Oy:lle.\n"
        << "fin" << QStringList { "Perintätoimisto Länsi-Rannikon Perintä Oy" };
    QTest::newRow("full stop after a form without a dot, one word of the name on the line above")
        << "Työmaan valvojana toimii koko korjauksen ajan rakennuttajakonsultti Suunnittelutoimisto\n"
           "Harju & Lehto Oy. Vesi on katkaistuna tiistaina.\n"
        << "fin" << QStringList { "Suunnittelutoimisto Harju & Lehto Oy" };
    QTest::newRow("one capitalised word ends a prose line before the name that ends the next")
        << "Los repuestos para la cámara frigorífica de la tienda nos los suministra Distribuciones\n"
           "Frigoríficas Levante, S.A.\n"
        << "spa" << QStringList { "Distribuciones Frigoríficas Levante, S.A." };
    QTest::newRow("a given name or a town alone at the end of the line above opens no name")
        << "La gestión de los pedidos de la tienda la llevará a partir de este mes Pedro\n"
           "Servicios Integrales Ruiz, S.L.\n\n"
           "Las cámaras frigoríficas se guardan desde el año pasado en un almacén de Valencia\n"
           "Frigoríficos Turia, S.A.\n"
        << "spa" << QStringList { "Servicios Integrales Ruiz, S.L.", "Frigoríficos Turia, S.A." };
    QTest::newRow("a german noun alone at the end of the line above opens no name")
        << "Die Kosten für die Anfahrt der Monteure trägt nach dem Vertrag für das Material\n"
           "Nordwind Logistik GmbH. Die Rechnung folgt.\n"
        << "deu" << QStringList { "Nordwind Logistik GmbH" };
    QTest::newRow("an english month alone at the end of the line above opens no name")
        << "The carrier for all the deliveries booked through the portal from the first of June\n"
           "Harbour Freight Ltd. Please book the slots a week ahead.\n"
        << "eng" << QStringList { "Harbour Freight Ltd." };
    QTest::newRow("romance owner's line under the trade's name in an address block")
        << "Destinatario:\nPasticceria Al Duomo\ndi Bassi Anna & C. s.a.s.\nVia Roma 12\n20121 Milano "
           "(MI)\n\n"
           "Cliente:\nPanadería La Espiga\nde Ruiz Hermanos, S.L.\nCalle Mayor 3\n"
        << "ita"
        << QStringList { "Pasticceria Al Duomo di Bassi Anna & C. s.a.s.",
               "Panadería La Espiga de Ruiz Hermanos, S.L." };
    QTest::newRow("romance owner's line under the sign in capitals, not under a document's heading")
        << "TRATTORIA AL PONTE VECCHIO\ndi Bassi Anna & C. s.a.s.\nVia Roma 5, Verona\n\n"
           "PREVENTIVO LAVORI\ndi Neri Paolo & C. s.n.c.\n"
        << "ita"
        << QStringList { "TRATTORIA AL PONTE VECCHIO di Bassi Anna & C. s.a.s.", "Neri Paolo & C. s.n.c." };
    QTest::newRow("an agent's da or a person's name above a name opens no name")
        << "Merce Ritirata\nda Trasporti Bassi S.r.l.\n\nAnna Conti\ndi Conti Anna & C. s.a.s.\n"
        << "ita" << QStringList { "Trasporti Bassi S.r.l.", "Conti Anna & C. s.a.s." };
    QTest::newRow("a name fills its cell's line, its form opening the next")
        << "2    Okna dachowe 78x118        4      980,00    (producent:\n"
           "     Fabryka Okien Drewnianych LUX\n     Sp. z o.o., Kalisz)\n"
        << "pol" << QStringList { "Fabryka Okien Drewnianych LUX Sp. z o.o." };
    QTest::newRow("a person's name above a line that opens with a form opens no name")
        << "Z poważaniem\n\nMaria Kowalska\nSp. z o.o., ul. Polna 4, Kalisz\n"
        << "pol" << QStringList {};
    QTest::newRow("greek bank's second genitive on the line below, the sentence ending after it")
        << "Η προκαταβολή μπορεί να κατατεθεί στον λογαριασμό μας στην Τράπεζα Αιγαίου\nΑποταμιεύσεως.\n"
        << "ell" << QStringList { "Τράπεζα Αιγαίου Αποταμιεύσεως" };
    QTest::newRow("a greek line below a bank's name in another case opens no part of it")
        << "Πληρωμή: Τράπεζα Πειραιώς\nΑθήνα, 3 Μαΐου 2025\n"
        << "ell" << QStringList { "Τράπεζα Πειραιώς" };
    QTest::newRow("a sentence's line breaking a name the signature writes whole")
        << "Secretari: Sr. Pere Vidal, col·legiat, en representació de Gestió de Finques\nAlt Montsant, "
           "SL.\n\n"
           "La presidenta                                 El secretari\n"
           "Anna Puig                                     Pere Vidal\n"
           "                                              Gestió de Finques Alt Montsant, SL\n"
        << "cat" << QStringList { "Gestió de Finques Alt Montsant, SL" };
    QTest::newRow("a sentence's line breaking a name before a bracket of its own in lower case")
        << "H3.2 pine decking 140x32, supplied by Rimu\n"
           "  Valley Timber Ltd (docket 55102)                    64 m    11.40      729.60\n"
        << "eng" << QStringList { "Rimu Valley Timber Ltd" };
    QTest::newRow("a german kind joined to its form alone on a footer's line, its name in the column above")
        << "Schreinerei Brandl GmbH & Co. KG\n\n"
           "Sitz: Regensburg                     Komplementärin: Harlander            IBAN DE41 7503 0414 "
           "0002\n"
           "Tel. 0941 46 29 90                   Verwaltungs-GmbH, AG Regensburg      BIC WEIZDEM1XXX\n"
        << "deu" << QStringList { "Schreinerei Brandl GmbH & Co. KG" };
}

void tst_DizezAnalysis::joinsAndStarts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow(
        "two names of two words joined by and in a sentence are two firms, one word shares the name")
        << "Zu unseren Kunden zählen\nBergmann Fahrzeugtechnik und Holzwerk Rhön GmbH. Die Anlage baute "
           "Schmidt und Partner Haustechnik GmbH.\nThe cable was supplied by Nordic Cable and Wire "
           "Corporation last year.\n"
        << "deu"
        << "letter"
        << QStringList { "Holzwerk Rhön GmbH", "Schmidt und Partner Haustechnik GmbH",
               "Nordic Cable and Wire Corporation" };
    QTest::newRow("an indented line's break before and is no column's gap")
        << "    This software is not subject to any license of the Northern Telephone\n"
           "    and Telegraph Company or of the Regents of the University.\n"
        << "eng"
        << "unknown" << QStringList { "Northern Telephone and Telegraph Company" };
    QTest::newRow("turkish industry and trade stay one name in a sentence")
        << "Ürünler firmamız Ege Gıda Sanayi ve Dış Ticaret A.Ş. tarafından üretilir.\n"
        << "tur"
        << "letter" << QStringList { "Ege Gıda Sanayi ve Dış Ticaret A.Ş." };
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
    QTest::newRow("japanese name in kana or kanji after a heading's bracket")
        << "【発送元】みどり物流株式会社\n【発注先】北斗精機株式会社\n"
        << "jpn"
        << "order" << QStringList { "みどり物流株式会社", "北斗精機株式会社" };
    QTest::newRow("the month a statement's salary or rent pays for stands before the payee")
        << "01-10-2026  SALARIS OKT  BOUWMAN DAKWERKEN B.V.          3.412,88\n03-10-2026  HUUR NOV KOOPMAN "
           "VASTGOED B.V.     950,00\n"
        << "nld"
        << "statement" << QStringList { "BOUWMAN DAKWERKEN B.V.", "KOOPMAN VASTGOED B.V." };
    QTest::newRow(
        "a payment's kind after a sentence's word for a firm is the name's, on a statement's line not")
        << "Nezaplacenou částku postoupíme společnosti\nInkaso Haná, s.r.o., která ji vymůže.\n12.03.2026 "
           "Inkaso Teplo Brno, s.r.o.    -1 200,00\n"
        << "ces"
        << "letter" << QStringList { "Inkaso Haná, s.r.o.", "Teplo Brno, s.r.o." };
    QTest::newRow("indonesian parties' names side by side under their signatures, an ampersand inside one")
        << "Pembayaran ke rekening atas nama CV. SINAR JAYA PERCETAKAN & ADVERTISING.\n\nPIHAK PERTAMA      "
           "                   PIHAK KEDUA\nPT Mitra Bangun Lestari               CV Karya Tani Subur\n"
        << "ind"
        << "contract"
        << QStringList { "CV. SINAR JAYA PERCETAKAN & ADVERTISING", "PT Mitra Bangun Lestari",
               "CV Karya Tani Subur" };
    QTest::newRow("an english verb, its article and its noun inside a greek or turkish firm's name")
        << "Το αυτοκίνητο το νοικιάσαμε από την Κρήτη Rent a Car Μ.Ι.Κ.Ε. στο αεροδρόμιο.\n"
        << "ell"
        << "unknown" << QStringList { "Κρήτη Rent a Car Μ.Ι.Κ.Ε." };
    QTest::newRow("turkish rental firm by the english phrase")
        << "Aracı Akdeniz Rent a Car Ltd. Şti. firmasından kiraladık.\n"
        << "tur"
        << "letter" << QStringList { "Akdeniz Rent a Car Ltd. Şti." };
    QTest::newRow("a romance preposition 'a' before a name joins no words to it")
        << "Pagado Recibo a Transportes Gómez S.L. el lunes.\n"
        << "spa"
        << "letter" << QStringList { "Transportes Gómez S.L." };
}

void tst_DizezAnalysis::wordsBeforeNamesAndCells_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow("an american statement's online and bill payments before the payee")
        << "04/15   ONLINE PMT GREYSTONE PROPERTY MGMT LLC      1,350.00              2,076.32\n"
           "04/16   BILL PMT NORTHFIELD WATER CO LLC               50.00              2,026.32\n"
        << "eng"
        << "statement" << QStringList { "GREYSTONE PROPERTY MGMT LLC", "NORTHFIELD WATER CO LLC" };
    QTest::newRow("an english conjunction opens the sentence, not before a firm's code")
        << "The rate is now $2,180 plus HST. If Boreal Outfitters Inc. prefers, we can quote rail.\n"
           "When Northgate Freight Ltd delivers, please sign. If P&C Insurance Ltd covers it, fine.\n"
        << "eng"
        << "letter"
        << QStringList { "Boreal Outfitters Inc.", "Northgate Freight Ltd", "If P&C Insurance Ltd" };
    QTest::newRow("an italian signature's 'per', a swedish given name")
        << "Lecco, 22/04/2024\n\nPer Officine Meccaniche Sangalli S.p.A.                 Il Lavoratore\n"
           "Ing. Carlo Sangalli\n"
        << "ita"
        << "contract" << QStringList { "Officine Meccaniche Sangalli S.p.A." };
    QTest::newRow("a swedish given name opens the name")
        << "Hej!\nPer Lindqvist Bygg AB skickar fakturan i morgon.\n"
        << "swe"
        << "letter" << QStringList { "Per Lindqvist Bygg AB" };
    QTest::newRow("a greek compound trade's word heads a receipt's quoted name")
        << "   ΨΑΡΟΤΑΒΕΡΝΑ «Ο ΚΑΒΟΣ»\n   ΜΑΡΚΟΥ ΕΛΕΝΗ\n   ΑΚΤΗ ΜΙΑΟΥΛΗ 12\n   ΝΑΥΠΛΙΟ 211 00\n"
           "   ΑΠΟΔΕΙΞΗ ΛΙΑΝΙΚΗΣ ΠΩΛΗΣΗΣ\n   ΣΥΝΟΛΟ 24,00\n"
        << "ell"
        << "receipt" << QStringList { "ΨΑΡΟΤΑΒΕΡΝΑ «Ο ΚΑΒΟΣ»" };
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
    QTest::newRow("a given name inside a singapore firm's name before its private mark")
        << "   (A member of Wong Kee Catering Pte. Ltd.)\n"
        << "eng"
        << "receipt" << QStringList { "Wong Kee Catering Pte. Ltd." };
    QTest::newRow("a statement row's town after the payee, not a hotel's")
        << "18.11.   18.11.  Kartenzahlung  BÄCKEREI HOLLENBERG WARENDORF                  7,60 -\n"
           "19.11.   19.11.  Kartenzahlung  HOTEL ZUR POST WARENDORF                     120,00 -\n"
           "20.11.   20.11.  Kartenzahlung  APOTHEKE AM MARKT                             17,60 -\n"
        << "deu"
        << "statement"
        << QStringList { "BÄCKEREI HOLLENBERG", "HOTEL ZUR POST WARENDORF", "APOTHEKE AM MARKT" };
    QTest::newRow("italian works in the plural before a joined article in a sentence")
        << "Carta fornita da Cartiere del Serchio S.p.A. – certificazione FSC; imballi delle Fonderie "
           "della Valle S.r.l.\n"
        << "ita"
        << "invoice" << QStringList { "Cartiere del Serchio S.p.A.", "Fonderie della Valle S.r.l." };
    QTest::newRow("a statement row's online payment and payroll deposit before the payee, a letterhead's not")
        << "09 Oct      ONLINE PARCELWAY MARKET SARL                  34.99      1,174.81\n"
           "Oct 01   PAYROLL DEP  HARBOURSIDE MARINE SERVICES LTD              2,912.44   5,330.80\n\n"
           "ONLINE SOLUTIONS LTD\n12 High Street\n"
        << "eng"
        << "statement"
        << QStringList { "PARCELWAY MARKET SARL", "HARBOURSIDE MARINE SERVICES LTD", "ONLINE SOLUTIONS LTD" };
    QTest::newRow("a payment's kind that opens several statement rows, in a language without a list of them")
        << "02.05.24  02.05.24  ПОКУПКА ПОС Аптека „Лавандула“ Бургас                21,40\n"
           "03.05.24  03.05.24  ПОКУПКА ПОС Книжарница „Перо“ Бургас                  8,90\n"
           "05.05.24  05.05.24  ПОКУПКА ПОС ЧЕРНОМОРСКИ ГОРИВА АД Бургас             64,00\n"
        << "bul"
        << "statement" << QStringList { "Аптека „Лавандула“", "Книжарница „Перо“", "ЧЕРНОМОРСКИ ГОРИВА АД" };
    QTest::newRow("a statement's payment kind before the payee, a trade's word heading several payees")
        << "04.09   Dankortkøb Fiskehuset Lemvig                 -212,50     4.100,00\n"
           "06.09   Dankortkøb Thyholm Tømmerhandel ApS          -980,00     3.120,00\n"
           "08.09   Dankortkøb Bager Olsen                        -45,00     3.075,00\n"
           "09.09   Café Havnen ApS                               -89,00     2.986,00\n"
           "11.09   Café Nordlys                                  -56,00     2.930,00\n"
           "12.09   Café Vestkysten                               -61,00     2.869,00\n"
        << "dan"
        << "statement" << QStringList { "Thyholm Tømmerhandel ApS", "Café Havnen ApS" };
    QTest::newRow(
        "a payment's kind after a sentence's word opens the firm's own name, on a statement's row none")
        << "Vragen over deze loonstrook: salarisadministratie via\nPayroll Diensten Utrecht B.V., tel. 030 "
           "123 45 67. Anders predamo terjatev družbi Inkaso Sava d.o.o.\n\n"
           "02.10.2026  Betaling Kaasboerderij Hoeve B.V.            12,50\n"
        << "nld"
        << "letter"
        << QStringList { "Payroll Diensten Utrecht B.V.", "Inkaso Sava d.o.o.", "Kaasboerderij Hoeve B.V." };
    QTest::newRow("a bracket the sentence closes after a name")
        << "زيارة ميدانية إلى المزرعة (النقل بحافلات شركة الوادي للسياحة والنقل)\n"
        << "ara"
        << "unknown" << QStringList { "شركة الوادي للسياحة والنقل" };
    QTest::newRow("an american bank and trust, and a bank's name broken over a sentence's line")
        << "Financing came from Boise Ridge Bank & Trust and the Harbor Bank and Trust Company.\n"
           "We moved our facilities from Northumbria\n   Commercial Bank to Wearside Bank plc last year.\n"
           "Account Summary\nCommerce Bank\n"
        << "eng"
        << "letter"
        << QStringList { "Boise Ridge Bank & Trust", "Harbor Bank and Trust Company",
               "Northumbria Commercial Bank", "Wearside Bank plc", "Commerce Bank" };
    QTest::newRow("a table's heading and the next column's heading are no name")
        << "ACENTE           : Kaya Sigorta Aracılık Hizmetleri Ltd. Şti.\n\n"
           "TEMİNATLAR                                     Sigorta Bedeli       Prim\n"
           "Bina                                           2.400.000,00 TL      1.104,00 TL\n"
        << "tur"
        << "policy" << QStringList { "Kaya Sigorta Aracılık Hizmetleri Ltd. Şti." };
}

void tst_DizezAnalysis::namesCutInOtherScripts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow("a japanese name filling a bracket or a field keeps its joining particle, a sentence's not")
        << "運賃（星の浜運輸株式会社）\n"
           "運送：緑が丘物流株式会社\n"
           "荷物は東京の山田運輸株式会社に委託します。\n"
        << "jpn"
        << "invoice" << QStringList { "星の浜運輸株式会社", "緑が丘物流株式会社", "山田運輸株式会社" };
    QTest::newRow("a japanese bank's name opening in kana after a field's colon, not a sentence's word")
        << "お振込先：ひばり信濃銀行 松本支店 普通 7654321\n"
           "なお この地方銀行の口座もご利用いただけます。\n"
        << "jpn"
        << "invoice" << QStringList { "ひばり信濃銀行" };
    QTest::newRow("a japanese short form after a verb's kana, the name ending at the particle after it")
        << "塗装は引き続き㈱はやて塗装が担当いたします。\n"
           "なお㈱山田商事は東京に本社があります。\n"
        << "jpn"
        << "letter" << QStringList { "㈱はやて塗装", "㈱山田商事" };
    QTest::newRow("an arabic firm's trade on the next line, and a participle as its or a bank's adjective")
        << "نستورد الألواح من شركة السنابل\n"
           "للورق في الميناء، وتتولى شركة الفجر للنقل المبرد التوزيع.\n"
           "يحول المبلغ إلى حساب المؤجر لدى بنك الواحة المتحد للتنمية.\n"
        << "ara"
        << "contract"
        << QStringList { "شركة السنابل للورق", "شركة الفجر للنقل المبرد", "بنك الواحة المتحد للتنمية" };
    QTest::newRow("an arabic firm's trade opening the only line that has one")
        << "يسرنا إبلاغكم بأن شركة الينابيع\n"
           "للصناعات الدوائية قد حصلت على الموافقة.\n"
        << "ara"
        << "letter" << QStringList { "شركة الينابيع للصناعات الدوائية" };
    QTest::newRow("a noun after an arabic firm's trade is the sentence's object, not its adjective")
        << "أنجزت شركة الفجر للنقل المشروع في موعده.\n"
        << "ara"
        << "letter" << QStringList { "شركة الفجر للنقل" };
    QTest::newRow("a persian bank's name runs to the payment's verb, a full stop or a field's dash")
        << "اجاره نزد بانک سپهر نوین واریز می‌شود.\n"
           "پرداخت نزد بانک توسعه تجارت کاوه.\n"
           "شماره حساب: بانک اعتبار نوین – ۱۲۳۴۵۶\n"
           "ما با بانک ملت همکاری داریم.\n"
        << "fas"
        << "contract"
        << QStringList { "بانک سپهر نوین", "بانک توسعه تجارت کاوه", "بانک اعتبار نوین", "بانک ملت" };
    QTest::newRow("a persian adjective of inter- is the trade's, the firm's own words follow it")
        << "حمل توسط شرکت حمل و نقل بین‌شهری ستاره بار"
           " انجام می‌شود.\n"
        << "fas"
        << "invoice" << QStringList { "شرکت حمل و نقل بین‌شهری ستاره بار" };
    QTest::newRow("a hindi name wrapped in its sentence starts after the line above's last sentence word")
        << "मैंने पिछले महीने अरुणाचल डेटा\n"
           "सिस्टम्स प्राइवेट लिमिटेड में काम शुरू किया।\n"
           "यह पत्र आपको सूचना के लिए भेजा गया है।\n"
           "कावेरी पैकेजिंग प्राइवेट लिमिटेड से माल आया।\n"
        << "hin"
        << "letter" << QStringList { "अरुणाचल डेटा सिस्टम्स प्राइवेट लिमिटेड", "कावेरी पैकेजिंग प्राइवेट लिमिटेड" };
}

void tst_DizezAnalysis::namesCutInLatinAndCyrillic_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow("dutch elided article and sons' abbreviation inside a name, the sons ending a trade's")
        << "Het vlees komt voortaan van Slagerij 't Hoekje in Meppel.\n"
           "Bestelling voor Bakkerij 't Stoepje V.O.F., Kerkstraat 3.\n"
           "Café ’t Pleintje B.V. levert de koffie.\nUitvoering: Timmermans & Zn. Schilders V.O.F.\n"
           "Met dank aan Bakkerij Hoogeveen & Zn. Daarna niets meer.\n"
        << "nld"
        << QStringList { "Slagerij 't Hoekje", "Bakkerij 't Stoepje V.O.F.", "Café ’t Pleintje B.V.",
               "Timmermans & Zn. Schilders V.O.F.", "Bakkerij Hoogeveen & Zn." };
    QTest::newRow("swedish kind's genitive, its form and its own name on a statement's capital line")
        << "KONTOUTDRAG\n2026-03-25  HYRA BYGGNADS AB LINDHEM           -6 200,00\n"
           "2026-03-26  LÖN PERSSONS AB                   21 000,00\n"
        << "swe" << QStringList { "BYGGNADS AB LINDHEM", "PERSSONS AB" };
    QTest::newRow("polish sole trader's owner after the quoted name, up to the column's gap; no place")
        << "Sprzedawca:                        Nabywca:\n"
           "KORMAX Sp. z o.o.                  Pracownia Stolarska „Wiórek” Zbigniew Wiórek     NIP 123\n"
           "ul. Polna 3                        ul. Leśna 12\n\nSklep Ogrodniczy „Róża” Zielona Góra\n"
        << "pol"
        << QStringList { "KORMAX Sp. z o.o.", "Pracownia Stolarska „Wiórek” Zbigniew Wiórek",
               "Sklep Ogrodniczy „Róża”" };
    QTest::newRow("a letterhead's capitals line above the rest of a name the text writes whole elsewhere")
        << "KESSLER & SÖHNE\nHolzbau GmbH & Co. KG\nAm Hafen 3 · 28195 Bremen\n\nKessler & Söhne Holzbau "
           "GmbH "
           "& Co. KG · Am Hafen 3\n\nRechnung\n"
        << "deu" << QStringList { "Kessler & Söhne Holzbau GmbH & Co. KG" };
    QTest::newRow("a romance article inside a latin name that a sentence in a script without capitals names")
        << "وقعت الشركة عقدا مع المجموعة البرتغالية Conservas Atlânticas do Norte S.A. في لشبونة.\n"
        << "ara" << QStringList { "Conservas Atlânticas do Norte S.A." };
    QTest::newRow("bulgarian insurer's kind before its quoted name, with its form after")
        << "Сградата е застрахована при ЗК „Тракия Живот“ АД, а автомобилът при ЗД „Балкан Инс“.\n"
        << "bul" << QStringList { "ЗК „Тракия Живот“ АД", "ЗД „Балкан Инс“" };
    QTest::newRow("polish kind's adjectives ending a column's row, the quoted name and owner below them")
        << "Dostawca:                         Odbiorca:\n"
           "KORMAX Sp. z o.o.                 Firma Remontowo-Budowlana\n"
           "ul. Polna 3                       „BUDREX” Zenon Wierzba\n\n"
           "Przewoźnik:                       Firma Transportowo-Handlowa\n"
           "                                  ul. Leśna 12\n"
        << "pol" << QStringList { "KORMAX Sp. z o.o.", "Firma Remontowo-Budowlana „BUDREX” Zenon Wierzba" };
    QTest::newRow(
        "a trade's word or its short kind right before the quoted name, the owner after it; no place")
        << "Dostawca:                         Odbiorca:\n"
           "PPHU „KORAL” Jan Kowal            Jan Nowak\n"
           "ul. Polna 3                       ul. Leśna 12\n\nNocleg w Hotel „Pod Lipą” Zielona Góra.\n"
        << "pol" << QStringList { "PPHU „KORAL” Jan Kowal", "Hotel „Pod Lipą”" };
}

void tst_DizezAnalysis::sentenceWordsAroundNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow("hebrew subject with its article and a construct after a preposition lead to the name")
        << QStringLiteral("שלום רב,\nהמשלוח יוצא מחר מהמחסן בחולון, ההתקנה באחריות גל מיזוג בע\"מ.\n"
                          "התשלום יועבר עד סוף החודש, המשלוח לטובת דקל ציוד בע\"מ.\n")
        << "heb"
        << "letter" << QStringList { "גל מיזוג בע\"מ", "דקל ציוד בע\"מ" };
    QTest::newRow("hebrew name opening with its article and a preposition's word of its own")
        << QStringLiteral("שלום רב,\nהציוד נרכש בסניף החנות, המשביר לצרכן בע\"מ.\n"
                          "הספק הקבוע שלנו, הדר מערכות מידע בע\"מ, יתקין אותו.\n")
        << "heb"
        << "letter" << QStringList { "המשביר לצרכן בע\"מ", "הדר מערכות מידע בע\"מ" };
    QTest::newRow("slavic instrumental phrase a preposition governs before the firm's acronym")
        << "Premia jest wypłacana zgodnie z Regulaminem Wynagradzania KLM Sp. z o.o. w terminie.\n"
           "Zlecenie realizuje Biuro Projektowania PRT Sp. z o.o. z Gdańska.\n"
        << "pol"
        << "contract" << QStringList { "KLM Sp. z o.o.", "Biuro Projektowania PRT Sp. z o.o." };
    QTest::newRow("american county's abbreviation before a tax rate; a firm's form before an amount")
        << "Subtotal                         $310.00\n"
           "Sales Tax (Harlan Co. 6.25%)      $19.38\n"
           "Shipped by Marlow Freight Co. 2 cartons\n"
        << "eng"
        << "invoice" << QStringList { "Marlow Freight Co." };
    QTest::newRow("a fund's name going on after a trade's word; the trade's firm named alone")
        << "DEDUCTIONS\n"
           "Tax                                   1 200,00\n"
           "Clyde Motors Provident Fund           640,50\n"
           "Canteen - Harbour Bakery              90,00\n"
        << "eng"
        << "payslip" << QStringList { "Harbour Bakery" };
    QTest::newRow("japanese name joined by its particle after a verb's clause; a place before it is not")
        << QStringLiteral("拝啓\n内装を担当いただいた森の音家具株式会社様に感謝申し上げます。\n"
                          "配送はご紹介いただいた東京の山田運輸株式会社に委託します。\n"
                          "梱包は大阪の川村梱包株式会社が行います。\n")
        << "jpn"
        << "letter" << QStringList { "森の音家具株式会社", "山田運輸株式会社", "川村梱包株式会社" };
    QTest::newRow("a finnish sentence's verb of the first person plural or one asking opens no name")
        << "Hei,\n\nkiitos viestistä. Toivomme Pohjolan Matkat Oy:n vastaavan meille pian.\n"
           "Lähdemme kentältä kello kymmenen. Pitääkö\nLahtinen Oy:n auto tilata meille erikseen?\n"
        << "fin"
        << "letter" << QStringList { "Pohjolan Matkat Oy", "Lahtinen Oy" };
}

void tst_DizezAnalysis::namesJoinedByADash_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow("an owner and a dash after a sentence's word, czech and portuguese")
        << "Zboží nám nadále dodává Pekárna Dolní Lhota – Kvalita, spol. s r.o., jako vždy.\n"
        << "ces" << QStringList { "Pekárna Dolní Lhota – Kvalita, spol. s r.o." };
    QTest::newRow("a portuguese owner joined by a particle after a preposition")
        << "O bar a bordo é explorado por Sabores da Serra – Restauração, Lda.\n"
        << "por" << QStringList { "Sabores da Serra – Restauração, Lda." };
    QTest::newRow("an article between capitals makes the words before the dash a paper's name")
        << "Lo riporta il settimanale Voce delle Colline – Editrice Brembana S.r.l. nel suo numero.\n"
        << "ita" << QStringList { "Editrice Brembana S.r.l." };
    QTest::newRow("a dash closing an aside and a conjunction between capitals leave the owner out")
        << "Notiziario del Lago – testata registrata al Tribunale di Como – Stampa Lariana S.r.l.\n"
           "Pago ogni mese a b c Casa Bruni e Figli – Mobili, Lda.\n"
        << "ita" << QStringList { "Stampa Lariana S.r.l.", "Mobili, Lda." };
    QTest::newRow("an owner in capitals with its particles heading an address block's line")
        << "Exmos. Senhores\nAZEITES DO MONTE DAS OLIVEIRAS ALTAS – SOCIEDADE AGRÍCOLA, S.A.\n"
           "Rua do Lagar 4\n"
        << "por" << QStringList { "AZEITES DO MONTE DAS OLIVEIRAS ALTAS – SOCIEDADE AGRÍCOLA, S.A." };
    QTest::newRow("an invoice item's label before a dash and the carrier named by the same word")
        << "Položka                                  Množství    Cena\n"
           "Doprava – Doprava Horácko Kurýr s.r.o.        1      980,00\n"
        << "ces" << QStringList { "Doprava Horácko Kurýr s.r.o." };
    QTest::newRow("a trade's name inside a bracket that closes on the next line")
        << "- progetto firmato dall'arch. Laura Rota (Studio Rota\n  Architettura);\n- altro.\n"
        << "ita" << QStringList { "Studio Rota Architettura" };
    QTest::newRow("an italian agricultural company's form in either case")
        << "Ho lavorato presso il Caseificio La Mozzarella soc. agr. a r.l., Eboli.\n"
           "Fornitore: Cantina Monte Verde Società Agricola a r.l.\n"
        << "ita"
        << QStringList { "Caseificio La Mozzarella soc. agr. a r.l.",
               "Cantina Monte Verde Società Agricola a r.l." };
}

void tst_DizezAnalysis::textIndexAnswersAsAScan()
{
    // Case folding beyond ASCII, a letter outside the basic plane, lines of every length.
    QString text;
    for (int i = 0; text.size() < 40000; ++i) {
        text += QStringLiteral("Straße STRASSE straße İstanbul ıi 𝐀𝐁 Ärger ärger\n").repeated(i % 3)
            + QStringLiteral("Müller GmbH, 75008 PARIS, müller gmbh %1;%2\n\n").arg(i).arg(i * 7)
            + QString(i % 50, QLatin1Char(' ')) + QStringLiteral("ΟΔΟΣ οδος Οδός ");
    }
    const TextIndex index(text);
    QVERIFY(TextIndex::of(text) == &index);
    QVERIFY(TextIndex::of(QString(text)) == nullptr); // another string, even of the same text
    for (const int from : { -1000000, -60000, -text.size(), -1, 0, 1, 7, 5000, text.size() - 1, text.size(),
             text.size() + 5 }) {
        QCOMPARE(lastLineBreak(text, from), int(text.lastIndexOf(QLatin1Char('\n'), from)));
        QCOMPARE(nextLineBreak(text, from), int(text.indexOf(QLatin1Char('\n'), from)));
    }
    for (int from = 0; from < text.size(); from += 97) {
        QCOMPARE(lastLineBreak(text, from), int(text.lastIndexOf(QLatin1Char('\n'), from)));
        QCOMPARE(nextLineBreak(text, from), int(text.indexOf(QLatin1Char('\n'), from)));
    }
    const QStringList phrases { "Straße", "strasse", "İstanbul", "istanbul", "𝐀𝐁", "ärger", "GmbH, 7",
        "müller gmbh", "ΟΔΟΣ", "οδος", "Ab", "x", "", "\n\n", "absent phrase", "; " };
    for (const QString& phrase : phrases) {
        for (const Qt::CaseSensitivity cs : { Qt::CaseSensitive, Qt::CaseInsensitive }) {
            QCOMPARE(countIn(text, phrase, cs), int(text.count(phrase, cs)));
            for (const int from : { -5, 0, 3, 1234, 20000, text.size() - 3, text.size() + 1 })
                QCOMPARE(indexIn(text, phrase, from, cs), int(text.indexOf(phrase, from, cs)));
        }
    }
}

void tst_DizezAnalysis::matchInAnswersAsThePatternLibrary()
{
    // Parts of an indexed text that start or end inside a pair of surrogates, offsets inside one, and a
    // text with a surrogate alone, which the library refuses to match: every answer as the library's.
    const QString pair = QStringLiteral("𝐀");
    QString whole;
    for (int i = 0; whole.size() < 20000; ++i)
        whole += QStringLiteral("Leeds LS1 4DY, %1 York %2YO30 4RY\n").arg(i).arg(i % 2 ? pair : QString());
    QString broken = whole;
    broken[int(whole.indexOf(QLatin1String("Leeds"), whole.size() / 2))] = QChar(0xD800);
    const QRegularExpression postcode(QStringLiteral("[A-Z]{1,2}[0-9][A-Z0-9]? [0-9][A-Z]{2}[ \\t]*(?:$|,)"));
    const QRegularExpression anyLetter(
        QStringLiteral("\\p{L}"), QRegularExpression::UseUnicodePropertiesOption);
    for (const QString* text : { &whole, &broken }) {
        const TextIndex index(*text);
        QCOMPARE(index.wholeUtf16(), text == &whole);
        const int firstPair = int(text->indexOf(pair));
        for (const int start : { 0, 6, firstPair, firstPair + 1, firstPair + 2, int(text->size()) / 2 - 3 }) {
            for (const int length : { 0, 1, 3, 14, 25, 40, int(text->size()) - start }) {
                const QStringRef part = text->midRef(start, length);
                for (const int offset : { 0, 1, 2, length / 2, length, length + 1, -1 }) {
                    for (const auto options :
                        { QRegularExpression::MatchOptions(QRegularExpression::NoMatchOption),
                            QRegularExpression::MatchOptions(QRegularExpression::AnchoredMatchOption) }) {
                        for (const QRegularExpression* pattern : { &postcode, &anyLetter }) {
                            const QRegularExpressionMatch expected
                                = pattern->match(part, offset, QRegularExpression::NormalMatch, options);
                            const QRegularExpressionMatch got
                                = matchIn(*pattern, part, offset, QRegularExpression::NormalMatch, options);
                            QCOMPARE(got.hasMatch(), expected.hasMatch());
                            QCOMPARE(got.capturedStart(), expected.capturedStart());
                            QCOMPARE(got.captured(), expected.captured());
                        }
                    }
                }
            }
        }
        QCOMPARE(matchIn(postcode, *text, 100).capturedStart(), postcode.match(*text, 100).capturedStart());
    }
}

void tst_DizezAnalysis::matchesInCjkRunsAreTheGlobalMatches()
{
    // Names after a particle or at a line's start, broken over lines, with a look-ahead past the name and
    // the text's end; runs between Latin words, at the text's ends, next to each other, with letters
    // outside the basic plane, between Korean words and joined to them.
    const QList<QRegularExpression> patterns {
        QRegularExpression(
            QStringLiteral("(?:(?<=[由的])|(?<=[はが]))((?:[\\p{Han}\\p{Katakana}ー・]|\\n(?=\\p{Han})){2,8}?"
                           "(?:（\\p{Han}{2}）)?(?:有限公司|株式会社))(?![的了]|公司)"),
            QRegularExpression::UseUnicodePropertiesOption),
        QRegularExpression(
            QStringLiteral("(?:^|(?<=[ \\t：]))(\\p{Han}{2,4}(?:超市|酒店))(?=[ \\t，]|\\n|\\z)"),
            QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption),
        QRegularExpression(
            QStringLiteral(
                "(?<![\\p{Latin}])(?:\\(株\\)|㈱)[\\p{Han}\\p{Hiragana}\\p{Katakana}ー]{2,6}(?=[\\s、]|\\z)"),
            QRegularExpression::UseUnicodePropertiesOption),
    };
    const QStringList pieces { "由北风运输有限公司", "的东方\n科技（苏州）有限公司的",
        "はミナト・ロジ株式会社が", "Invoice No. 12 ", "\n", "华联超市 ", "商户：同仁超市，", "㈱ホクエツ ",
        "(株)さくら電機", "𠀋𠀋酒店", " – ", "由的公司", "“quoted” ", "Müller GmbH ", "\n大和インキ",
        " 华联超市No. 5", "서울 한빛 정밀 ", "한빛由北风运输有限公司", "대성はミナト・ロジ株式会社가 " };
    QString text;
    for (int i = 0; text.size() < 6000; ++i)
        text += pieces.at((i * 7 + i / 3) % pieces.size());
    for (const QString& sample :
        { text, text.left(40), pieces.at(5).trimmed(), QString(), text.mid(1, 3000) }) {
        for (const QRegularExpression& pattern : patterns) {
            QVERIFY(pattern.isValid());
            QList<QPair<int, QString>> expected, got;
            for (auto it = pattern.globalMatch(sample); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                expected.append({ int(match.capturedStart()), match.captured() });
            }
            forEachMatchInCjkRuns(pattern, sample, [&](const QRegularExpressionMatch& match) {
                got.append({ int(match.capturedStart()), match.captured() });
            });
            QCOMPARE(got, expected);
            if (sample.size() > 1000)
                QVERIFY(expected.size() > 5);
        }
    }
}

void tst_DizezAnalysis::matchesInRunsAreTheGlobalMatches()
{
    // Forms at a line's start or after a look-behind, with look-aheads past the run: over a gap of
    // blanks longer than the run's margin to an honorific or a line's end, into a bracket after it;
    // runs at the text's ends, next to Latin words, next to each other.
    struct Case
    {
        QRegularExpression pattern;
        std::function<bool(QChar)> inRun;
        std::function<bool(QChar)> seed;
        QStringList pieces;
    };
    const QString gap(80, QLatin1Char('\t'));
    const QList<Case> cases {
        { QRegularExpression(
              QStringLiteral(
                  "(?<![\\p{L}\\p{N}])(?:주식회사[ \\t]+[\\p{Hangul}\\p{N}]{2,15}(?=[ \\t]*(?:\\n|\\z|"
                  "\\([^()\\n]{1,40}\\)[ \\t]*(?:\\n|\\z))|\\t|[ ]{3})|\\p{Hangul}{2,15}(?:\\(주\\)|㈜))"),
              QRegularExpression::UseUnicodePropertiesOption),
            [](QChar c) {
                return c.unicode() >= 0x80 || c == QLatin1Char(' ') || c == QLatin1Char('\t')
                    || c == QLatin1Char('(') || c == QLatin1Char(')')
                    || (c.unicode() < 0x80 && c.isLetterOrNumber());
            },
            [](QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; },
            { "주식회사 한빛정밀\n", "주식회사 한빛물류 (brand, see below)" + QString(70, ' ') + "\n",
                "주식회사 대성 (x)" + gap + "next", "Invoice 12, ", "대성기계(주), ",
                "주식회사 성원전기" + QString(100, ' '), "; ", "주식회사 나라" } },
        { QRegularExpression(QStringLiteral("(?:^|(?<=[\\s、]))株式会社[ \\x{3000}]\\p{Han}{2,6}"
                                            "(?=[ \\t\\x{3000}]*(?:御中[ \\t\\x{3000}]*)?(?:\\n|\\z))"),
              QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption),
            [](QChar c) { return c.unicode() >= 0x80 || c == QLatin1Char(' '); },
            [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; },
            { "株式会社 北光電設" + gap + "御中" + QString(10, ' ') + "\n", "株式会社 松風堂 御中\n",
                "株式会社 北光電設" + gap + "x\n", "No. 7 ", "、株式会社\u3000松風堂", "\n" } },
        // A line's start or a field's mark before the name, a hyphen in it and a case's ending after the
        // form, an emphasis's marks, the form at the text's end.
        { QRegularExpression(
              QStringLiteral("(?:^|(?<=[:,;।])|(?<=\\*\\*))[ \\t]*(?:[\\p{Bengali}\\-]+[ "
                             "\\t]+){1,5}(?:প্রাইভেট[ \\t]+)?(?:লিমিটেড|লিঃ|পিএলসি)(?![\\p{L}\\p{M}])"
                             "(?=[ \\t]*(?:[,;।\\n]|\\*\\*|$)|-\\p{Bengali})"),
              QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption),
            [](QChar c) { return c.unicode() >= 0x80 || QStringLiteral(" \t-").contains(c); },
            [](QChar c) { return c.unicode() >= 0x0980 && c.unicode() <= 0x09FF; },
            { "মেঘনা বিল্ডার্স লিমিটেড\n", "বিক্রেতা: পদ্মা-যমুনা ট্রেডার্স লিঃ, ", "**রূপসা ব্যাংক পিএলসি**",
                "মেঘনা বিল্ডার্স লিমিটেড-এর তৈরি ", "Invoice 12 ", "রূপসা ব্যাংক পিএলসি" + gap + "x", "; ",
                "মেঘনা বিল্ডার্স লিমিটেড" } },
        { QRegularExpression(
              QStringLiteral("(?:^|(?<=[:,;])|(?<=\\*\\*))[ \\t]*(?:[\\p{Tamil}\\-]+[ \\t]+){1,5}"
                             "(?:பிரைவேட்[ \\t]+)?லிமிடெட்(?![\\p{L}\\p{M}])(?=[ "
                             "\\t]*(?:[,;\\n]|\\*\\*|$))"),
              QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption),
            [](QChar c) { return c.unicode() >= 0x80 || QStringLiteral(" \t-").contains(c); },
            [](QChar c) { return c.unicode() >= 0x0B80 && c.unicode() <= 0x0BFF; },
            { "காவேரி டெக்ஸ்டைல்ஸ் பிரைவேட் லிமிடெட்\n", "விற்பனையாளர்: மதுரை-சென்னை மோட்டார்ஸ் லிமிடெட், ",
                "**காவேரி டெக்ஸ்டைல்ஸ் லிமிடெட்**", "Order 7 ", "காவேரி லிமிடெட்" + gap + "next",
                "காவேரி டெக்ஸ்டைல்ஸ் லிமிடெட்" } },
        { QRegularExpression(
              QStringLiteral("(?:ห้างหุ้นส่วนจำกัด|หจก\\.)[ \\t]+(?!หรือ|และ|ของ|ซึ่ง|ที่|ใน)%1{2,30}|"
                             "(?<![\\p{Thai}])(?!โดย|จาก|และ|หรือ|ของ)%1{2,30}[ \\t]+หจก\\.(?![ \\t]*%1)")
                  .arg(QStringLiteral("(?:(?![\\p{P}\\p{S}\\p{Z}\\s\\p{N}])\\p{Thai})")),
              QRegularExpression::UseUnicodePropertiesOption),
            [](QChar c) { return c.unicode() >= 0x80 || QStringLiteral(" \t.").contains(c); },
            [](QChar c) { return c.unicode() >= 0x0E00 && c.unicode() <= 0x0E7F; },
            { "ห้างหุ้นส่วนจำกัด เชียงใหม่วัสดุภัณฑ์\n", "หจก. ล้านนาสุขภัณฑ์ ", "เบเกอรี่ลำพูน หจก.", " 12 ",
                "โดย หจก. ลำปางเซรามิค", "เบเกอรี่ลำพูน หจก." + gap + "ลำพูน", "Tel. 053 ", "หจก. ล้านนา" } },
    };
    for (const Case& one : cases) {
        QVERIFY(one.pattern.isValid());
        QString text;
        for (int i = 0; text.size() < 8000; ++i)
            text += one.pieces.at((i * 5 + i / 3) % one.pieces.size());
        for (const QString& sample :
            { text, text.left(60), one.pieces.last(), QString(), text.mid(3, 4000) }) {
            QList<QPair<int, QString>> expected, got;
            for (auto it = one.pattern.globalMatch(sample); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                expected.append({ int(match.capturedStart()), match.captured() });
            }
            forEachMatchInRuns(
                one.pattern, sample, one.inRun, one.seed, [&](const QRegularExpressionMatch& match) {
                    got.append({ int(match.capturedStart()), match.captured() });
                });
            QCOMPARE(got, expected);
            if (sample.size() > 3000)
                QVERIFY(expected.size() > 10);
        }
    }
}

void tst_DizezAnalysis::rulesFindTheSameWithATextsIndex_data()
{
    QTest::addColumn<bool>("oneLine");
    QTest::newRow("many lines") << false;
    QTest::newRow("one line") << true;
}

void tst_DizezAnalysis::rulesFindTheSameWithATextsIndex()
{
    QFETCH(bool, oneLine);
    // Letters, notices, addresses, a table of places and names broken over lines, long enough for an index.
    const QStringList parts {
        "Copyright (C) 2004 Quillstone Software Ltd.\nAll rights reserved.\n",
        "Rechnung der Muster Handel GmbH aus Berlin über 120 Euro.\nBäckerei Sommer GmbH\nGewerbestraße 14\n"
        "25813 Husum\n",
        "Acme Widgets Ltd., 12 Harbour Road, London SW1A 2AA, United Kingdom\n",
        "Town;Country;Contact\nLyon;France;Anna\nGraz;Austria;Jan\nBrno;Czechia;Eva\n",
        "Offer of Stavební firma Král s.r.o.\nKrál s.r.o. builds roofs in Brno.\n",
        "北風運輸株式会社 札幌支店\n北風運輸の佐藤です。東京都港区\n",
        "Banca Monte dei Paschi di Siena S.p.A.\nTrattoria Da Nello al Portico S.n.c. di Bertoni & C.\n",
        "(számlavezető: Tiszántúli\nKereskedelmi Bank Zrt.)\n",
        "Bothell, WA 98011\nMississauga, ON L5B 3C1\nFreundliche Grüße aus München\n",
    };
    QString text;
    for (int i = 0; text.size() < 40000; ++i)
        text += parts.at(i % parts.size()) + QStringLiteral("Nr. %1\n").arg(i);
    if (oneLine)
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    TextIndex::setMinimumSize(std::numeric_limits<int>::max());
    const QList<FoundTag> scanned = findTags(text, {}, QStringLiteral("deu"), QStringLiteral("invoice"));
    TextIndex::setMinimumSize(0);
    const QList<FoundTag> indexed = findTags(text, {}, QStringLiteral("deu"), QStringLiteral("invoice"));
    TextIndex::setMinimumSize(TextIndex::defaultMinimumSize);
    QVERIFY(scanned.size() > 5);
    QCOMPARE(indexed, scanned);
}

void tst_DizezAnalysis::gazetteerImageReadsAsBuilt()
{
    const Gazetteer built = Gazetteer::fromInstalledData();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("places.img"));
    QVERIFY(built.save(path));
    Gazetteer read;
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
    for (const auto& [text, language] : texts)
        QCOMPARE(read.placesIn(text, language), built.placesIn(text, language));
    for (const QString& name : QStringList { "United States", "Vereinigte Staaten", "Gdańsk", "München",
             "Muenchen", "Nowhere Town", "USA", "Sofia", "Tema" })
        QCOMPARE(read.placeNamed(name), built.placeNamed(name));
    QVERIFY(read.isCountry(built.placeNamed(QStringLiteral("United States"))));

    // A cut image is not read.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.resize(file.size() - 100));
    file.close();
    Gazetteer damaged;
    QVERIFY(!damaged.load(path));
    QVERIFY(!damaged.load(dir.filePath(QStringLiteral("missing.img"))));
}

QTEST_GUILESS_MAIN(tst_DizezAnalysis)
#include "tst_dizezanalysis.moc"
