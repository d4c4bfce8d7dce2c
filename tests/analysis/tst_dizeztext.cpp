// The engine's text sources: what each kind of file gives as text, its date, its cleaning and its cap.

#include "analysis.h"
#include "analysisfixtures.h"
#include "textsources.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QtTest>

using namespace vaj::dizez;

// Qt Test pairs each slot ending in _data with the slot of the same name, which reads one row at a
// time through QFETCH, so every table row runs as its own case.
class tst_DizezText : public QObject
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
};

// Each row gives a file name whose extension chooses the text source ("a.MD" in upper case still
// reads as markdown), the raw bytes, and the exact text the extraction must return.
void tst_DizezText::textSources_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("utf-8 text") << "a.txt" << QString("Grüße aus Köln").toUtf8() << "Grüße aus Köln";
    // These bytes are not valid UTF-8, so the expected result shows the text source falling back
    // to reading them as Latin-1.
    QTest::newRow("latin-1 text") << "a.csv"
                                  << QByteArray("Gr\xfc\xdf"
                                                "e;K\xf6ln")
                                  << "Grüße;Köln";
    QTest::newRow("markdown") << "a.MD" << QByteArray("# Title\n\nBody") << "# Title\n\nBody";
    // The title is kept and followed by a line break; style, script and comments are dropped;
    // numeric and named references are decoded; an unknown one such as &bogus; stays as written;
    // and &amp;lt; yields &lt;, not a bracket.
    QTest::newRow("html")
        << "a.html"
        << QByteArray(
               "<html><head><title>T</title><style>p{}</style></head><body><p>Fish "
               "&amp; chips</p><script>x()</script><!-- c --><p>&#228;&#x20AC;&uuml;</p><p>&copy;&nbsp;2025 "
               "&ndash; Caf&eacute; &amp;lt; &bogus;</p></body></html>")
        << "T\n Fish & chips ä€ü © 2025 – Café &lt; &bogus;";
    // "< 5 and >" runs from a bracket to the next closing one and is dropped like a tag, while
    // "<no end" has no closing bracket and stays; tab runs collapse to a blank, and the three CR
    // LF pairs end up as a single " \n".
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
    // The subject comes first on its own line, then the decoded body; the soft break "=\r\n" joins
    // "lang" and "e" into one word.
    QTest::newRow("mail, quoted-printable")
        << "a.eml"
        << QByteArray(
               "From: a@example.com\r\nSubject: Rechnung\r\nContent-Type: text/plain; charset=utf-8\r\n"
               "Content-Transfer-Encoding: quoted-printable\r\n\r\nGr=C3=BC=C3=9Fe, lang=\r\ne Zeile\r\n")
        << "Rechnung\nGrüße, lange Zeile\n";
    // Of the two alternatives only the plain part reaches the text, decoded from base64; the html
    // part is left out, and the result has no trailing newline.
    QTest::newRow("mail, multipart")
        << "a.eml"
        << QByteArray("Subject: Hi\nContent-Type: multipart/alternative; boundary=\"b1\"\n\n"
                      "--b1\nContent-Type: text/html\n\n<p>html</p>\n"
                      "--b1\nContent-Type: text/plain\nContent-Transfer-Encoding: base64\n\n"
                      "cGxhaW4gdGV4dA==\n--b1--\n")
        << "Hi\nplain text";
    // The first line of an emlx file is a byte count and is not part of the text.
    QTest::newRow("apple mail") << "a.emlx" << QByteArray("28\nSubject: Hallo\n\nLiebe Anna,\n")
                                << "Hallo\nLiebe Anna,\n";
    // Words in different charsets may sit next to plain UTF-8 text; the unknown charset's word
    // still gives its letter.
    QTest::newRow("mail, subject in encoded words of two charsets, an unknown one read as UTF-8")
        << "a.eml"
        << QByteArray(
               "Subject: =?UTF-8?B?W+2VnOu5m+uhnOyngOyKpO2LsV0=?= =?iso-8859-1?Q?Gr=FC=DFe_aus?= K\xc3\xb6ln "
               "=?x-unknown?Q?a?=\n\nText\n")
        << "[한빛로지스틱]Grüße aus Köln a\nText\n";
    // Commands and the comment after % are removed, \% becomes %, ~ becomes a blank and only the
    // argument of \textbf stays.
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
    // The meta title is left out; the heading and the paragraph each become a line, and the span's
    // text joins its paragraph.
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

// The bytes are written under the row's name in a temporary directory, so the extension alone
// decides the source; on failure the extraction's own error is shown.
void tst_DizezText::textSources()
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

void tst_DizezText::mailDateIsItsDateHeader_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("date");
    // The sent time is turned into UTC with milliseconds: 10:52:37 at +0200 gives 08:52:37Z.
    QTest::newRow("date header") << "a.eml"
                                 << QByteArray(
                                        "Date: Tue, 1 Jul 2003 10:52:37 +0200\r\nSubject: Hi\r\n\r\nText\r\n")
                                 << "2003-07-01T08:52:37.000Z";
    // 09:00 at -0500 gives 14:00Z; the zone name in brackets after the offset does not stop the
    // date being read.
    QTest::newRow("zone name after it")
        << "a.emlx" << QByteArray("70\nSubject: Hi\nDate: Mon, 15 Dec 2025 09:00:00 -0500 (EST)\n\nText\n")
        << "2025-12-15T14:00:00.000Z";
    // The Date line follows the blank line, so it is body text, and no date is set.
    QTest::newRow("no date header") << "a.eml" << QByteArray("Subject: Hi\n\nDate: 1 Jul 2003\n")
                                    << QString();
    // An unreadable date leaves the date empty, yet the extraction still succeeds.
    QTest::newRow("a broken date") << "a.eml" << QByteArray("Date: yesterday\n\nText\n") << QString();
}

// A mail's date is when it was sent, not when its file was written.
void tst_DizezText::mailDateIsItsDateHeader()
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

void tst_DizezText::unreadableFilesFail_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("image") << "a.png" << QByteArray("\x89PNG\r\n\x1a\n", 8);
    QTest::newRow("broken pdf") << "a.pdf" << QByteArray("%PDF-1.4 nothing else");
    // An empty name means no file is written, so the test asks for a path that does not exist.
    QTest::newRow("missing") << "" << QByteArray();
}

void tst_DizezText::unreadableFilesFail()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    if (!name.isEmpty())
        QVERIFY(testing::writeFile(dir.filePath(name), bytes));
    const Extraction extraction = extractText(name.isEmpty() ? dir.filePath("none.txt") : dir.filePath(name));
    // Every failure must come with a message, not just a false ok.
    QVERIFY(!extraction.ok);
    QVERIFY(!extraction.error.isEmpty());
}

void tst_DizezText::textIsCleanedAndCappedByItsEncodedSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("cut");
    // A QString built from one QChar(0) holds the NUL, which a C string literal would end at.
    const QString nul(1, QChar(0));
    // NUL, \x01, ESC and U+0085 are dropped, the form feed becomes \n, and tab and CR LF are kept.
    QTest::newRow("controls go, a form feed breaks the line") << QString("a") + nul + "b\x01\x1b\fc\td\r\n"
            + QChar(0x85) << qint64(100) << "ab\nc\td\r\n" << false;
    QTest::newRow("unpaired surrogates are replaced")
        << QString("x") + QChar(0xd800) + "y" + QChar(0xdc00) << qint64(100) << "x\ufffdy\ufffd" << false;
    QTest::newRow("escapes count double") << "\"\\\"\\" << qint64(6) << "\"\\\"" << true;
    // In UTF-8, a, ä and € take 1, 2 and 3 bytes; a and ä make 3, and adding € would make 6, over
    // the cap of 5, so € goes.
    QTest::newRow("no cut inside a character's bytes") << "aä€" << qint64(5) << "aä" << true;
    // The emoji takes 4 bytes; after a's one byte it would reach 5, over 4, so both halves of the
    // pair go and b with them.
    QTest::newRow("no cut between a pair's halves")
        << QString("a") + QString::fromUtf8("\xf0\x9f\x98\x80") + "b" << qint64(4) << "a" << true;
    // Three bytes with a cap of 3 fit exactly, so nothing is cut.
    QTest::newRow("exactly at the limit") << "abc" << qint64(3) << "abc" << false;
}

void tst_DizezText::textIsCleanedAndCappedByItsEncodedSize()
{
    QFETCH(QString, text);
    QFETCH(qint64, maxBytes);
    QFETCH(QString, expected);
    QFETCH(bool, cut);
    QString clean = cleanText(text);
    // capEncodedSize shortens clean in place and returns whether it cut anything.
    QCOMPARE(capEncodedSize(clean, maxBytes), cut);
    QCOMPARE(clean, expected);
    const QByteArray json = QJsonDocument(QJsonArray { clean }).toJson(QJsonDocument::Compact);
    // The size is checked against Qt's compact JSON of a one-string array, minus the four bytes of
    // [""] around the string.
    QCOMPARE(encodedSize(clean), qint64(json.size() - 4)); // without [""]
    QVERIFY(encodedSize(clean) <= maxBytes);
}

// Files whose text would swell beyond the driver's message limit end with their text cut, in
// bounded time and memory, instead of bringing the engine down.
void tst_DizezText::hostileFilesGiveCutText()
{
    QTemporaryDir dir;
    const QString zeros = dir.filePath("zeros.txt");
    QFile file(zeros);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Growing the file with resize fills it with zero bytes; cleaning drops every NUL, so the text
    // is empty, yet the result must still report a cut.
    QVERIFY(file.resize(20 * 1024 * 1024));
    file.close();
    Extraction extraction = extractText(zeros);
    QVERIFY(extraction.ok);
    QVERIFY(extraction.cut);
    QVERIFY(extraction.text.isEmpty());

    const QString pdf = dir.filePath("shared.pdf");
    // "\374" is an octal escape inside a PDF string, which the expected text shows read as ü.
    QVERIFY(testing::writeFile(
        pdf, testing::manyPagesPdf(2000, { "Lorem ipsum dolor sit amet", "\\374ber" }, true)));
    const qint64 limit = 20000;
    // The second argument caps the encoded size; the check below requires the text to end within
    // 100 bytes of that cap, not far short of it.
    extraction = extractText(pdf, limit);
    QVERIFY2(extraction.ok, qPrintable(extraction.error));
    QVERIFY(extraction.cut);
    // The page count covers all 2000 pages even though the text was cut.
    QCOMPARE(extraction.properties.value("pageCount").toInt(), 2000);
    QVERIFY(encodedSize(extraction.text) <= limit);
    QVERIFY(encodedSize(extraction.text) > limit - 100);
    // Each page's lines are joined by \n and pages are separated by a blank line.
    QVERIFY2(extraction.text.startsWith("Lorem ipsum dolor sit amet\nüber\n\nLorem"),
        qPrintable(extraction.text.left(80)));
}

// Pages read by several threads come back in the document's order, all of them.
void tst_DizezText::largePdfPagesKeepTheirOrder()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("pages.pdf");
    QVERIFY(testing::writeFile(pdf, testing::manyPagesPdf(150, { "text" }, false)));
    const Extraction extraction = extractText(pdf);
    QVERIFY2(extraction.ok, qPrintable(extraction.error));
    QVERIFY(!extraction.cut);
    // Each page is expected to carry "Page" and its number; collecting every match checks the
    // count and the order at once.
    const QRegularExpression page("Page (\\d+)");
    QList<int> numbers;
    auto it = page.globalMatch(extraction.text);
    while (it.hasNext())
        numbers.append(it.next().captured(1).toInt());
    QCOMPARE(numbers.size(), 150);
    // The numbers must run 1, 2, 3 … 150 with none missing, repeated or swapped.
    for (int i = 0; i < numbers.size(); ++i)
        QCOMPARE(numbers.at(i), i + 1);
}

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication and no GUI; the moc include is needed
// because the Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(tst_DizezText)
#include "tst_dizeztext.moc"
