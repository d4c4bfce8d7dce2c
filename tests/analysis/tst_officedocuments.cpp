// Office documents and e-books in our analysis engine: their text in reading order, and hostile
// packages (bombs, deep nesting, damage, missing or encrypted parts) ending as a clean failure or a
// cut text.

#include "analysis.h"
#include "analysisfixtures.h"
#include "legacyspreadsheet.h"
#include "officedocuments.h"
#include "textsources.h"
#include "ziparchive.h"
#include "zipfixtures.h"

#include <QtTest>
#include <functional>

using namespace vaj::dizez;

// Writes one test file to the path; false when it could not.
using Write = std::function<bool(const QString&)>;
// Registering the type lets a Write travel through a QTest data column, since QFETCH in
// hostilePackagesFailOrAreCut can only fetch types known to the meta-type system.
Q_DECLARE_METATYPE(Write)

namespace {

using Parts = QList<QPair<QString, QByteArray>>;

// Declarations pasted into every word part's root element so the w:, r: and mc: prefixes resolve;
// mc is needed for the AlternateContent block in the sample body.
const QByteArray wordNs = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
                          "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"";
// Each short kind handed to relationships() is appended to this prefix, e.g. "header" becomes this
// string followed by "header".
const QByteArray relType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// One set of declarations for every prefix the OpenDocument samples use, shared by content.xml,
// styles.xml and meta.xml so each part parses alone.
const QByteArray odfNs = "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                         "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                         "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
                         "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                         "xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\" "
                         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"";

// A relationships part: each pair a relationship's kind and its target, numbered rId1 on.
QByteArray relationships(const QList<QPair<QByteArray, QByteArray>>& targets)
{
    // Ids follow list position, so the order of the pairs fixes which part rId1, rId2 and so on
    // name; the workbook and presentation samples depend on that numbering.
    QByteArray xml = "<?xml version=\"1.0\"?><Relationships "
                     "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (int i = 0; i < targets.size(); ++i) {
        xml += "<Relationship Id=\"rId" + QByteArray::number(i + 1) + "\" Type=\"" + relType
            + targets.at(i).first + "\" Target=\"" + targets.at(i).second + "\"/>";
    }
    return xml + "</Relationships>";
}

// Wraps paragraphs in a w: root of the given name with the word namespaces, e.g. root "hdr" yields
// <w:hdr ...>paragraphs</w:hdr>.
QByteArray wordPart(const QByteArray& root, const QByteArray& paragraphs)
{
    return "<?xml version=\"1.0\"?><w:" + root + " " + wordNs + ">" + paragraphs + "</w:" + root + ">";
}

// One paragraph with one run; the text goes in unescaped, so callers may pass entity references
// such as "&a9;" on purpose.
QByteArray wordParagraph(const QByteArray& text)
{
    return "<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

// A package whose archive order and relationship order both differ from the expected text's order
// of headers, body, footnotes, footer. Two headers carry the same text, one relationship points
// outside the package, and the core properties are reached through an absolute target with a
// leading slash.
Parts word()
{
    // Covers tab-stop definitions, a run whose leading space is preserved, a tab and a break
    // inside one run, deleted text, a table with empty cells, and alternate content whose choice
    // and fallback carry the same word.
    const QByteArray body
        = "<w:body>"
          "<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"720\"/></w:tabs></w:pPr>"
          "<w:r><w:t>Rechnung</w:t></w:r><w:r><w:t xml:space=\"preserve\"> Nr. 7</w:t></w:r></w:p>"
          "<w:p><w:r><w:t>Name:</w:t><w:tab/><w:t>Anna</w:t><w:br/><w:t>Zeile</w:t></w:r>"
          "<w:del><w:r><w:delText>gelöscht</w:delText></w:r></w:del></w:p>"
          "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>A1</w:t></w:r></w:p></w:tc><w:tc><w:p/></w:tc>"
          "<w:tc><w:p><w:r><w:t>C1</w:t></w:r></w:p><w:p><w:r><w:t>C1b</w:t></w:r></w:p></w:tc></w:tr>"
          "<w:tr><w:tc><w:p/></w:tc><w:tc><w:p><w:r><w:t>B2</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
          "<w:p><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:r><w:t>Kasten</w:t></w:r>"
          "</mc:Choice><mc:Fallback><w:r><w:t>Kasten</w:t></w:r></mc:Fallback></mc:AlternateContent></w:p>"
          "</w:body>";
    return {
        { "[Content_Types].xml", "<Types/>" },
        { "_rels/.rels",
            relationships({ { "officeDocument", "word/document.xml" },
                { "metadata/core-properties", "/docProps/core.xml" } }) },
        { "word/_rels/document.xml.rels",
            relationships(
                { { "header", "header1.xml" }, { "footer", "footer1.xml" }, { "footnotes", "footnotes.xml" },
                    { "header", "header2.xml" }, { "hyperlink", "https://example.org/" } }) },
        { "word/document.xml", wordPart("document", body) },
        { "word/header1.xml", wordPart("hdr", wordParagraph("Kopf GmbH")) },
        { "word/header2.xml", wordPart("hdr", wordParagraph("Kopf GmbH")) },
        { "word/footnotes.xml",
            wordPart("footnotes", "<w:footnote>" + wordParagraph("Fußnote") + "</w:footnote>") },
        { "word/footer1.xml", wordPart("ftr", wordParagraph("Seite 1")) },
        { "docProps/core.xml",
            "<cp:coreProperties xmlns:cp=\"c\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
            "xmlns:dcterms=\"http://purl.org/dc/terms/\"><dc:creator>Anna Muster</dc:creator>"
            "<dcterms:created>2024-03-01T09:30:00Z</dcterms:created></cp:coreProperties>" },
    };
}

// The workbook lists "Zwei" (rId2, sheet2.xml) before "Eins" (rId1, sheet1.xml), then "Fehlt"
// (rId4, a path absent from the package). Shared string 1 is split over two runs and shared string
// 2 has a phonetic guide. Cell C2 points at string 99 of three. Traced: "Artikel\tPreis",
// "Tee\t4.5", a blank line, then the formula cell's cached value after the third string.
Parts spreadsheet()
{
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    return {
        { "_rels/.rels", relationships({ { "officeDocument", "xl/workbook.xml" } }) },
        { "xl/workbook.xml",
            "<workbook " + ns
                + "><sheets><sheet name=\"Zwei\" sheetId=\"2\" r:id=\"rId2\"/><sheet name=\"Eins\" "
                  "sheetId=\"1\" "
                  "r:id=\"rId1\"/><sheet name=\"Fehlt\" sheetId=\"3\" r:id=\"rId4\"/></sheets></workbook>" },
        { "xl/_rels/workbook.xml.rels",
            relationships(
                { { "worksheet", "worksheets/sheet1.xml" }, { "worksheet", "worksheets/sheet2.xml" },
                    { "sharedStrings", "sharedStrings.xml" }, { "worksheet", "worksheets/missing.xml" } }) },
        { "xl/sharedStrings.xml",
            "<sst " + ns
                + "><si><t>Artikel</t></si><si><r><t>Prei</t></r><r><t>s</t></r></si>"
                  "<si><t>東京</t><rPh><t>トウキョウ</t></rPh></si></sst>" },
        { "xl/worksheets/sheet2.xml",
            "<worksheet " + ns
                + "><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" "
                  "t=\"s\"><v>1</v></c></row>"
                  "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Tee</t></is></c><c r=\"B2\"><v>4.5</v></c>"
                  "<c r=\"C2\" t=\"s\"><v>99</v></c></row></sheetData></worksheet>" },
        { "xl/worksheets/sheet1.xml",
            "<worksheet " + ns
                + "><sheetData><row><c t=\"s\"><v>2</v></c><c t=\"str\"><f>A1&amp;\"x\"</f><v>x</v></c></row>"
                  "</sheetData></worksheet>" },
    };
}

// Wraps shapes in a slide's shape tree with the presentation and drawing namespaces, so each slide
// sample only gives its shapes.
QByteArray slide(const QByteArray& shapes)
{
    return "<p:sld xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\" "
           "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><p:cSld><p:spTree>"
        + shapes + "</p:spTree></p:cSld></p:sld>";
}

// The slide list names rId2 (slide2.xml, "Angebot") before rId1 (slide1.xml, the X/Y table), and
// its ids run 257 then 256, so the expected text tests that list order wins over file names and
// ids.
Parts presentation()
{
    return {
        { "_rels/.rels", relationships({ { "officeDocument", "ppt/presentation.xml" } }) },
        { "ppt/presentation.xml",
            "<p:presentation xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\" "
            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><p:sldIdLst>"
            "<p:sldId id=\"257\" r:id=\"rId2\"/><p:sldId id=\"256\" "
            "r:id=\"rId1\"/></p:sldIdLst></p:presentation>" },
        { "ppt/_rels/presentation.xml.rels",
            relationships({ { "slide", "slides/slide1.xml" }, { "slide", "slides/slide2.xml" } }) },
        { "ppt/slides/slide2.xml",
            slide(
                "<p:sp><p:txBody><a:p><a:pPr><a:tabLst><a:tab pos=\"1\"/></a:tabLst></a:pPr><a:r><a:t>Angebot"
                "</a:t></a:r></a:p><a:p><a:r><a:t>Zeile</a:t></a:r><a:br/><a:r><a:t>zwei</a:t></a:r></a:p>"
                "</p:txBody></p:sp>") },
        { "ppt/slides/slide1.xml",
            slide("<p:graphicFrame><a:tbl><a:tr><a:tc><a:txBody><a:p><a:r><a:t>X</a:t></a:r></a:p></"
                  "a:txBody></a:tc>"
                  "<a:tc><a:txBody><a:p><a:r><a:t>Y</a:t></a:r></a:p></a:txBody></a:tc></a:tr></a:tbl>"
                  "</p:graphicFrame>") },
    };
}

// Always starts with the root entry; callers append further file entries, as the password row does
// for content.xml.
QByteArray manifest(const QByteArray& entries = QByteArray())
{
    return "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
           "<manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"x\"/>"
        + entries + "</manifest:manifest>";
}

// Every package built here declares the text media type, even in the ods and odp rows; those rows
// differ only in the body element. Meta names both an initial creator and a dc:creator, and
// factsOfThePackage expects the initial one. The ods and odp expected texts contain nothing from
// the styles part's header and footer.
Parts openDocument(const QByteArray& body)
{
    return {
        { "mimetype", "application/vnd.oasis.opendocument.text" },
        { "META-INF/manifest.xml", manifest() },
        { "content.xml",
            "<office:document-content " + odfNs + "><office:body>" + body
                + "</office:body>"
                  "</office:document-content>" },
        { "styles.xml",
            "<office:document-styles " + odfNs
                + "><office:master-styles><style:master-page><style:header><text:p>Kopf "
                  "AG</text:p></style:header>"
                  "<style:footer><text:p>Fuß</text:p></style:footer></style:master-page></"
                  "office:master-styles>"
                  "</office:document-styles>" },
        { "meta.xml",
            "<office:document-meta " + odfNs
                + "><office:meta><meta:initial-creator>Anna</meta:initial-creator><dc:creator>Bert</"
                  "dc:creator>"
                  "<meta:creation-date>2024-03-01T09:30:00Z</meta:creation-date>"
                  "<meta:document-statistic meta:page-count=\"3\"/></office:meta></office:document-meta>" },
    };
}

// Traced against the odt row: the tracked deletion and the annotation are dropped, text:s gives a
// space, the newline and indent between elements give nothing, and the thousand repeated empty
// cells add no tabs, so the row reads "1\t2".
Parts textDocument()
{
    return openDocument(
        "<office:text><text:tracked-changes><text:changed-region><text:deletion><text:p>weg</text:p>"
        "</text:deletion></text:changed-region></text:tracked-changes><text:h>Vertrag</text:h>"
        "<text:p>zwischen<text:s/>A<text:tab/>und<text:line-break/>B<office:annotation><text:p>Notiz</text:p>"
        "</office:annotation></text:p>\n  <table:table><table:table-row><table:table-cell><text:p>1</text:p>"
        "</table:table-cell><table:table-cell table:number-columns-repeated=\"1000\"/><table:table-cell>"
        "<text:p>2</text:p></table:table-cell></table:table-row></table:table><text:p>Ende</text:p></"
        "office:text>");
}

// The encryption list always names the font; with the flag set it also names both chapters, the
// first by the same percent-encoded URI its manifest href uses. The archive entry for that chapter
// has a real space, so the reader has to decode the href to find it. The normal epub row still
// succeeds with the font listed as encrypted.
Parts epub(bool chaptersEncrypted = false)
{
    const QByteArray encrypted = chaptersEncrypted
        ? "<enc:EncryptedData><enc:CipherData><enc:CipherReference "
          "URI=\"OEBPS/text/ch%201.xhtml\"/></enc:CipherData>"
          "</enc:EncryptedData><enc:EncryptedData><enc:CipherData><enc:CipherReference "
          "URI=\"OEBPS/text/ch2.xhtml\"/>"
          "</enc:CipherData></enc:EncryptedData>"
        : QByteArray();
    return {
        { "mimetype", "application/epub+zip" },
        { "META-INF/container.xml",
            "<container xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles>"
            "<rootfile full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/>"
            "</rootfiles></container>" },
        { "META-INF/encryption.xml",
            "<encryption xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\" "
            "xmlns:enc=\"http://www.w3.org/2001/04/xmlenc#\"><enc:EncryptedData><enc:CipherData>"
            "<enc:CipherReference URI=\"OEBPS/fonts/f.otf\"/></enc:CipherData></enc:EncryptedData>"
                + encrypted + "</encryption>" },
        { "OEBPS/content.opf",
            "<package xmlns=\"http://www.idpf.org/2007/opf\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
            "<metadata><dc:title>Buch</dc:title><dc:creator>Jane Roe</dc:creator></metadata><manifest>"
            "<item id=\"c2\" href=\"text/ch2.xhtml\" media-type=\"application/xhtml+xml\"/>"
            "<item id=\"c1\" href=\"text/ch%201.xhtml\" media-type=\"application/xhtml+xml\"/>"
            "<item id=\"css\" href=\"style.css\" media-type=\"text/css\"/>"
            "<item id=\"font\" href=\"fonts/f.otf\" media-type=\"font/otf\"/></manifest>"
            "<spine><itemref idref=\"c1\"/><itemref idref=\"css\"/><itemref "
            "idref=\"c2\"/></spine></package>" },
        { "OEBPS/text/ch 1.xhtml",
            "<?xml version=\"1.0\"?><html "
            "xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>Buch</title></head>"
            "<body><h1>Kapitel 1</h1><p>Es war einmal.</p></body></html>" },
        { "OEBPS/text/ch2.xhtml",
            "<html><head><title>Buch</title></head><body><p>Ende &amp; aus.</p></body></html>" },
        { "OEBPS/style.css", "p { margin: 0 }" },
        { "OEBPS/fonts/f.otf", QByteArray(64, '\x01') },
    };
}

// The parts come by value, so the caller's list is untouched; removeAt(i--) revisits the index
// that now holds the next part, so adjacent parts of the same name are all dropped.
Parts without(Parts parts, const QString& name)
{
    for (int i = 0; i < parts.size(); ++i) {
        if (parts.at(i).first == name)
            parts.removeAt(i--);
    }
    return parts;
}

// Rewrites every part of that name; when none matches, the list comes back unchanged and nothing
// is added, which is why the epub bomb appends its chapter before generating it.
Parts replaced(Parts parts, const QString& name, const QByteArray& bytes)
{
    for (auto& part : parts) {
        if (part.first == name)
            part.second = bytes;
    }
    return parts;
}

// A generator of count bytes made of the piece repeated.
std::function<void(QByteArray&)> repeated(const QByteArray& piece, qint64 count)
{
    // Shared so that copies of the returned function draw from one counter.
    auto left = std::make_shared<qint64>(count);
    // About 1 MiB of whole pieces, at least one: "<w:p/>" (6 bytes) gives 174762 copies, 1048572
    // bytes; "<a/>" gives exactly 1048576.
    const QByteArray block = piece.repeated(qMax(1, (1 << 20) / piece.size()));
    return [left, block](QByteArray& chunk) {
        // Hands out the smaller of what is left and one block, so the last chunk may end
        // mid-piece; once the count reaches zero every chunk is empty, marking the end of the
        // data.
        chunk = block.left(int(qMin<qint64>(*left, block.size())));
        *left -= chunk.size();
    };
}

// A package with the parts, one of them (the named one) the prefix, then bytes from the generator,
// then the suffix.
bool writeWithGeneratedPart(const QString& path, const Parts& parts, const QString& name,
    const QByteArray& prefix, std::function<void(QByteArray&)> middle, const QByteArray& suffix,
    testing::ZipWriter::Options options = testing::ZipWriter::Options())
{
    // Parts other than the named one are written whole; if no part has that name, the archive
    // holds no generated part at all.
    testing::ZipWriter writer(path);
    for (const auto& part : parts) {
        if (part.first != name) {
            writer.add(part.first, part.second);
            continue;
        }
        // Stage 0 yields the prefix once, stage 1 passes on generator chunks until one comes back
        // empty, then the suffix is yielded in that same call; stage 2 yields empty chunks from
        // then on.
        int stage = 0;
        writer.addGenerated(
            name,
            [&](QByteArray& chunk) {
                if (stage == 0) {
                    chunk = prefix;
                    stage = 1;
                    return;
                }
                if (stage == 1) {
                    middle(chunk);
                    // An empty chunk from the generator is not passed on, so the suffix takes its
                    // place.
                    if (!chunk.isEmpty())
                        return;
                    stage = 2;
                    chunk = suffix;
                    return;
                }
                chunk.clear();
            },
            options);
    }
    // The result is only as good as finish(), which callers pass on as the Write's outcome.
    return writer.finish();
}

} // namespace

class tst_OfficeDocuments : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void textInReadingOrder_data();
    void textInReadingOrder();
    void factsOfThePackage();
    void analysedLikeAnyOtherText();
    void archiveReadsAreBounded();
    void hostilePackagesFailOrAreCut_data();
    void hostilePackagesFailOrAreCut();
    void legacyWorkbookText();
    void hostileWorkbooksFail_data();
    void hostileWorkbooksFail();
};

// Each row names the file, gives the parts zipped into it and the exact text expected back.
void tst_OfficeDocuments::textInReadingOrder_data()
{
    // File names differ in extension per row, and "a.XLSX" puts it in upper case.
    QTest::addColumn<QString>("name");
    QTest::addColumn<Parts>("parts");
    QTest::addColumn<QString>("expected");
    // Headers first, once each; tab stops, deleted text and the older readers' copy of a text box
    // are no text; an empty cell keeps the row's break.
    QTest::newRow("docx") << "a.docx" << word()
                          << QString::fromUtf8(
                                 "Kopf GmbH\n\nRechnung Nr. 7\nName:\tAnna\nZeile\nA1\tC1\nC1b\nB2\n"
                                 "Kasten\n\nFußnote\n\nSeite 1");
    // Sheets in the workbook's order, a missing one skipped; shared strings whole without their
    // phonetic guides, a formula's value without the formula, a string number out of range none.
    QTest::newRow("xlsx") << "a.XLSX" << spreadsheet()
                          << QString::fromUtf8("Artikel\tPreis\nTee\t4.5\n\n東京\tx");
    // Tab stops give nothing, the break inside the second paragraph of slide2 gives a newline,
    // table cells are tab-separated and the two slides are split by a blank line.
    QTest::newRow("pptx, slides in the presentation's order")
        << "a.pptx" << presentation() << "Angebot\nZeile\nzwei\n\nX\tY";
    // Traced: header "Kopf AG", the heading, the paragraph with its tab and line break, the table
    // row, "Ende", then the footer "Fuß" last, parts split by blank lines.
    QTest::newRow("odt") << "a.odt" << textDocument()
                         << QString::fromUtf8("Kopf AG\n\nVertrag\nzwischen A\tund\nB\n1\t2\n\nEnde\n\nFuß");
    // The row repeated 1048000 times with 1024 empty cells gives nothing, and the third row's
    // empty first cell adds no leading tab, so it reads "12,50"; table names are not text.
    QTest::newRow("ods, rows of cells, sheets apart, blank rows and cells none")
        << "a.ods"
        << openDocument(
               "<office:spreadsheet><table:table table:name=\"T1\"><table:table-row><table:table-cell>"
               "<text:p>Name</text:p></table:table-cell><table:table-cell><text:p>Betrag</text:p>"
               "</table:table-cell></table:table-row><table:table-row table:number-rows-repeated=\"1048000\">"
               "<table:table-cell table:number-columns-repeated=\"1024\"/></table:table-row><table:table-row>"
               "<table:table-cell/><table:table-cell><text:p>12,50</text:p></table:table-cell>"
               "</table:table-row></table:table><table:table table:name=\"T2\"><table:table-row>"
               "<table:table-cell><text:p>zwei</text:p></table:table-cell></table:table-row></table:table>"
               "</office:spreadsheet>")
        << "Name\tBetrag\n12,50\n\nzwei";
    // Pages are split by a blank line, and nothing from the styles part's master page appears.
    QTest::newRow("odp, pages apart")
        << "a.odp"
        << openDocument(
               "<office:presentation><draw:page><draw:frame><draw:text-box><text:p>Folie 1</text:p>"
               "</draw:text-box></draw:frame></draw:page><draw:page><draw:frame><draw:text-box>"
               "<text:p>Folie 2</text:p></draw:text-box></draw:frame></draw:page></office:presentation>")
        << "Folie 1\n\nFolie 2";
    // Chapters in the spine's order, their titles (the book's) left out; other items are no text.
    QTest::newRow("epub") << "a.epub" << epub() << "Kapitel 1 Es war einmal.\n\nEnde & aus.";
}

// Each sample is small; cut must stay false even for the ods row's million repeated rows, so those
// rows may not count toward any limit.
void tst_OfficeDocuments::textInReadingOrder()
{
    QFETCH(QString, name);
    QFETCH(Parts, parts);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(testing::writeZip(dir.filePath(name), parts));
    const Extraction extraction = extractText(dir.filePath(name));
    QVERIFY2(extraction.ok, qPrintable(extraction.error));
    QCOMPARE(extraction.text, expected);
    QVERIFY(!extraction.cut);
}

// Author, date and pages where the package says them, as a PDF's are.
void tst_OfficeDocuments::factsOfThePackage()
{
    // One package of each kind whose properties are checked; the epub only for its author.
    QTemporaryDir dir;
    QVERIFY(testing::writeZip(dir.filePath("a.docx"), word()));
    QVERIFY(testing::writeZip(dir.filePath("a.odt"), textDocument()));
    QVERIFY(testing::writeZip(dir.filePath("a.epub"), epub()));
    const QVariantMap docx = extractText(dir.filePath("a.docx")).properties;
    QCOMPARE(docx.value("author").toString(), QString("Anna Muster"));
    // The stored timestamp comes back with milliseconds added.
    QCOMPARE(docx.value("documentDate").toString(), QString("2024-03-01T09:30:00.000Z"));
    const QVariantMap odt = extractText(dir.filePath("a.odt")).properties;
    // The initial creator is chosen over the dc:creator also present in meta.
    QCOMPARE(odt.value("author").toString(), QString("Anna"));
    QCOMPARE(odt.value("documentDate").toString(), QString("2024-03-01T09:30:00.000Z"));
    // Taken from the meta part's document statistic.
    QCOMPARE(odt.value("pageCount").toInt(), 3);
    QCOMPARE(extractText(dir.filePath("a.epub")).properties.value("author").toString(), QString("Jane Roe"));
}

// An office document's text goes through the same rules as any other: its language and a
// company named in its letterhead.
void tst_OfficeDocuments::analysedLikeAnyOtherText()
{
    QTemporaryDir dir;
    const QByteArray letter = wordParagraph("Sehr geehrte Frau Muster,")
        + wordParagraph(
            "vielen Dank für Ihre Bestellung. Wir liefern die Ware in der nächsten Woche und "
            "senden Ihnen die Rechnung mit der Lieferung. Bei Fragen erreichen Sie uns jederzeit.")
        + wordParagraph("Mit freundlichen Grüßen");
    // The body becomes a plain German letter, so the language guess rests on the body text.
    Parts parts
        = replaced(word(), "word/document.xml", wordPart("document", "<w:body>" + letter + "</w:body>"));
    // Both header parts get the same letterhead, as in word(), so the name appears once whichever
    // header is read.
    for (const char* header : { "word/header1.xml", "word/header2.xml" })
        parts = replaced(parts, header, wordPart("hdr", wordParagraph("Nordlicht Versicherung AG")));
    QVERIFY(testing::writeZip(dir.filePath("brief.docx"), parts));
    const Extraction extraction = extractText(dir.filePath("brief.docx"));
    QVERIFY2(extraction.ok, qPrintable(extraction.error));
    LanguageGuesser languages;
    QCOMPARE(languages.guess(extraction.text), QString("deu"));
    QStringList companies;
    // Only tags of type "company" are kept; the list must hold the letterhead's name exactly once.
    for (const FoundTag& tag : findTags(extraction.text, {}, "deu", documentType(extraction.text))) {
        if (tag.type == "company")
            companies.append(tag.name);
    }
    QCOMPARE(companies, QStringList { "Nordlicht Versicherung AG" });
}

// The archive never unpacks more than its budget, whatever sizes its headers declare.
void tst_OfficeDocuments::archiveReadsAreBounded()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.zip");
    testing::ZipWriter writer(path);
    testing::ZipWriter::Options lying;
    // The header claims 10 bytes while the generator supplies 8 MiB of "<a/>".
    lying.declaredSize = 10;
    writer.addGenerated("lies.xml", repeated("<a/>", 8 << 20), lying);
    for (int i = 0; i < 5; ++i)
        writer.addGenerated(QString("part%1.xml").arg(i), repeated("x", 1 << 20));
    writer.add("small.xml", "<a/>");
    QVERIFY(writer.finish());

    // Built with 3 MiB and 1 MiB; the checks below treat the second as the cap on one part's bytes
    // and the first as the total after which spent() turns true.
    ZipArchive archive(3 << 20, 1 << 20);
    QVERIFY(archive.open(path));
    // A part that declares 10 bytes and holds 8 MiB: cut at the part's share, or refused as
    // damaged; never read whole.
    const ZipArchive::Part lies = archive.read("lies.xml");
    QVERIFY(lies.bytes.size() <= (1 << 20));
    QVERIFY(!lies.ok || lies.cut);
    // The lookup ignores case: the stored name is lower case.
    QVERIFY(archive.contains("SMALL.XML"));
    // Reading after the oversized part still yields the small part whole, so a cut on one part
    // leaves later reads intact.
    QCOMPARE(archive.read("small.xml").bytes, QByteArray("<a/>"));
    int read = 0;
    // Five 1 MiB parts on top of what lies.xml used exceed 3 MiB, so the loop stops at spent()
    // before all five are read.
    for (int i = 0; i < 5 && !archive.spent(); ++i) {
        const ZipArchive::Part part = archive.read(QString("part%1.xml").arg(i));
        QVERIFY2(part.ok, qPrintable(part.error));
        QVERIFY(part.bytes.size() <= (1 << 20));
        ++read;
    }
    QVERIFY(archive.spent());
    QVERIFY(read < 5);
    // An absent name is a failed read, not an empty success.
    QVERIFY(!archive.read("missing.xml").ok);
}

void tst_OfficeDocuments::hostilePackagesFailOrAreCut_data()
{
    // write makes the file and returns whether it could; fails tells whether a failure is expected
    // or an ok but cut text.
    QTest::addColumn<QString>("name");
    QTest::addColumn<Write>("write");
    QTest::addColumn<bool>("fails");

    // Prefix and suffix of a generated document part; the suffix closes the body and document
    // only.
    const QByteArray documentStart = "<?xml version=\"1.0\"?><w:document " + wordNs + "><w:body>";
    const QByteArray documentEnd = "</w:body></w:document>";
    // Bombs: a small file that unpacks to far more than is ever read.
    QTest::newRow("a part of 512 MiB of markup") << "bomb.docx" << Write([=](const QString& path) {
        return writeWithGeneratedPart(path, word(), "word/document.xml",
            documentStart + wordParagraph("Anfang"), repeated("<w:p/>", qint64(512) << 20), documentEnd);
    }) << false;
    QTest::newRow("a part of 512 MiB of text, declared as 100 bytes")
        << "bomb.odt" << Write([=](const QString& path) {
               // Same bomb with a size header claiming 100 bytes for 512 MiB of words.
               testing::ZipWriter::Options lying;
               lying.declaredSize = 100;
               return writeWithGeneratedPart(path, textDocument(), "content.xml",
                   "<office:document-content " + odfNs + "><office:body><office:text><text:p>",
                   repeated("Spam ", qint64(512) << 20),
                   "</text:p></office:text></office:body></office:document-content>", lying);
           })
        << false;
    QTest::newRow("a book naming one large chapter many times")
        << "bomb.epub" << Write([=](const QString& path) {
               // The spine names chapter c1 5000 times and c1 is 48 MiB of empty bold elements, so
               // following every reference would read far more than the budget; the package file
               // has no namespace or metadata.
               Parts parts = epub();
               QByteArray spine;
               for (int i = 0; i < 5000; ++i)
                   spine += "<itemref idref=\"c1\"/>";
               parts = replaced(parts, "OEBPS/content.opf",
                   "<package><manifest><item id=\"c1\" href=\"big.xhtml\" "
                   "media-type=\"application/xhtml+xml\"/>"
                   "</manifest><spine>"
                       + spine + "</spine></package>");
               // An empty placeholder, needed because writeWithGeneratedPart only generates a part
               // already in the list.
               parts.append({ "OEBPS/big.xhtml", QByteArray() });
               return writeWithGeneratedPart(path, parts, "OEBPS/big.xhtml", "<html><body>",
                   repeated("<b></b>", 48 << 20), "<p>Ende</p></body></html>");
           })
        << false;
    QTest::newRow("shared strings of millions of empty items")
        << "bomb.xlsx" << Write([=](const QString& path) {
               // 256 MiB of five-byte empty items, about 53 million shared strings; a cut is
               // expected rather than a failure.
               return writeWithGeneratedPart(path, spreadsheet(), "xl/sharedStrings.xml", "<sst>",
                   repeated("<si/>", qint64(256) << 20), "</sst>");
           })
        << false;
    // Nesting: a reader that kept a record per open element would hold millions.
    QTest::newRow("elements nested millions deep") << "deep.docx" << Write([=](const QString& path) {
        // 20 MiB of five-byte open tags is 4194304 open paragraphs never closed; the row still
        // expects a cut text, not a failure, though the closing tags at the end do not match.
        return writeWithGeneratedPart(
            path, word(), "word/document.xml", documentStart, repeated("<w:p>", 20 << 20), documentEnd);
    }) << false;
    QTest::newRow("entities that expand a billion times") << "laughs.docx" << Write([=](const QString& path) {
        // a0 is "lol" and each later entity is ten references to the one before, so a9 stands for
        // 10^9 copies, 3000000000 bytes; this row must fail.
        QByteArray dtd = "<?xml version=\"1.0\"?><!DOCTYPE w:document [<!ENTITY a0 \"lol\">";
        for (int i = 1; i < 10; ++i) {
            dtd += "<!ENTITY a" + QByteArray::number(i) + " \""
                + QByteArray("&a" + QByteArray::number(i - 1) + ";").repeated(10) + "\">";
        }
        dtd += "]>";
        return testing::writeZip(path,
            replaced(word(), "word/document.xml",
                dtd + "<w:document " + wordNs + "><w:body>" + wordParagraph("&a9;") + documentEnd));
    }) << true;
    // Damage.
    QTest::newRow("not an archive") << "noise.xlsx" << Write([](const QString& path) {
        // The first 30 bytes of the literal, without its terminator, repeated 100 times: 3000
        // bytes.
        return testing::writeFile(path, QByteArray("PK\x03\x04 and then nothing of a zip", 30).repeated(100));
    }) << true;
    QTest::newRow("an archive cut in half") << "half.pptx" << Write([](const QString& path) {
        if (!testing::writeZip(path, presentation()))
            return false;
        QFile file(path);
        // Keeping only the first half of the archive's bytes.
        return file.resize(file.size() / 2);
    }) << true;
    QTest::newRow("a part's packed data damaged") << "damaged.odt" << Write([](const QString& path) {
        testing::ZipWriter writer(path);
        // 2000 paragraphs make the part large enough that the overwrite below falls inside the
        // file.
        writer.add("content.xml",
            "<office:document-content " + odfNs + "><office:body><office:text>"
                + QByteArray("<text:p>Text</text:p>").repeated(2000)
                + "</office:text></office:body></office:document-content>");
        if (!writer.finish())
            return false;
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite))
            return false;
        // Overwrites 40 bytes in place at offset 60 without changing the file's size.
        file.seek(60);
        file.write(QByteArray(40, '\xff'));
        return true;
    }) << true;
    QTest::newRow("broken XML in the main part") << "broken.docx" << Write([=](const QString& path) {
        // The run and its text are left open when the paragraph closes, and body and document
        // never close.
        return testing::writeZip(
            path, replaced(word(), "word/document.xml", documentStart + "<w:p><w:r><w:t>Text</w:p>"));
    }) << true;
    QTest::newRow("broken package relationships") << "rels.docx" << Write([=](const QString& path) {
        // The package relationships stop mid-element.
        return testing::writeZip(path, replaced(word(), "_rels/.rels", "<Relationships><Relationship"));
    }) << true;
    // Missing parts.
    QTest::newRow("docx without its document") << "missing.docx" << Write([](const QString& path) {
        return testing::writeZip(path, without(word(), "word/document.xml"));
    }) << true;
    QTest::newRow("pptx without its presentation") << "missing.pptx" << Write([](const QString& path) {
        return testing::writeZip(path, without(presentation(), "ppt/presentation.xml"));
    }) << true;
    QTest::newRow("odt without its content") << "missing.odt" << Write([](const QString& path) {
        return testing::writeZip(path, without(textDocument(), "content.xml"));
    }) << true;
    QTest::newRow("epub without its container") << "missing.epub" << Write([](const QString& path) {
        return testing::writeZip(path, without(epub(), "META-INF/container.xml"));
    }) << true;
    QTest::newRow("epub whose package names a missing file")
        << "nowhere.epub" << Write([](const QString& path) {
               // Both chapters removed, so no spine entry leads to a file.
               return testing::writeZip(
                   path, without(without(epub(), "OEBPS/text/ch 1.xhtml"), "OEBPS/text/ch2.xhtml"));
           })
        << true;
    // Encryption.
    QTest::newRow("the main part encrypted in the archive")
        << "locked.docx" << Write([](const QString& path) {
               testing::ZipWriter writer(path);
               for (const auto& part : word()) {
                   testing::ZipWriter::Options options;
                   // Only the main document is encrypted in the archive; every other part stays
                   // plain.
                   options.encrypted = part.first == "word/document.xml";
                   writer.add(part.first, part.second, options);
               }
               return writer.finish();
           })
        << true;
    QTest::newRow("odt protected by a password") << "locked.odt" << Write([](const QString& path) {
        // The manifest entry for content.xml carries encryption data, and content.xml becomes 500
        // bytes of filler that are not XML.
        Parts parts = replaced(textDocument(), "META-INF/manifest.xml",
            manifest(
                "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\">"
                "<manifest:encryption-data manifest:checksum=\"x\"/></manifest:file-entry>"));
        return testing::writeZip(path, replaced(parts, "content.xml", QByteArray(500, '\x9c')));
    }) << true;
    QTest::newRow("epub whose chapters are encrypted")
        << "locked.epub" << Write([](const QString& path) { return testing::writeZip(path, epub(true)); })
        << true;
}

// Each ends as a clean failure with its reason, or as a text cut within the limits.
void tst_OfficeDocuments::hostilePackagesFailOrAreCut()
{
    QFETCH(QString, name);
    QFETCH(Write, write);
    QFETCH(bool, fails);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // A Write that cannot make its file fails here, before any extraction.
    QVERIFY(write(path));
    const Extraction extraction = extractText(path);
    if (fails) {
        // On a wrongly successful extraction the first 200 characters show what came out.
        QVERIFY2(!extraction.ok, qPrintable(extraction.text.left(200)));
        QVERIFY(!extraction.error.isEmpty());
        return;
    }
    QVERIFY2(extraction.ok, qPrintable(extraction.error));
    QVERIFY(extraction.cut);
    // A cut text must still fit the encoded size limit shared with other extractions.
    QVERIFY(encodedSize(extraction.text) <= maxEncodedTextBytes);
}

namespace {

// The Excel 97-2003 workbook of fixtures/make-workbook.py.
QByteArray workbook()
{
    // An unreadable file yields empty bytes, which the workbook tests check for before use.
    QFile file(QStringLiteral(VAJ_SOURCE_DIR "/tests/analysis/fixtures/workbook.xls"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The workbook with each record of the type rewritten in place by the function, given the
// record's start (its type, its length, then its body).
QByteArray withRecords(QByteArray book, quint16 type, const std::function<void(char* record)>& rewrite)
{
    // The type as its two bytes, low byte first, e.g. 0x0200 gives 0x00 then 0x02.
    const QByteArray header { char(type & 0xff), char(type >> 8) };
    // indexOf matches these two bytes anywhere, not only at record starts, and moves on by one
    // byte so overlapping matches are seen.
    for (int at = int(book.indexOf(header)); at >= 0; at = int(book.indexOf(header, at + 1))) {
        if (at + 4 > book.size())
            break;
        // The body length, low byte first, from the two bytes after the type.
        const int length = quint8(book.at(at + 2)) | (quint8(book.at(at + 3)) << 8);
        // Only matches whose body fits the file and is 1 to 32 bytes long are rewritten.
        if (at + 4 + length <= book.size() && length > 0 && length <= 32)
            rewrite(book.data() + at);
    }
    return book;
}

} // namespace

// Sheets in order, a row a line, empty rows and sheets none; dates as the file shows them.
void tst_OfficeDocuments::legacyWorkbookText()
{
    // The whole workbook path: sheets in order, a row per line, sheets split by a blank line.
    QTemporaryDir dir;
    const QByteArray book = workbook();
    QVERIFY(!book.isEmpty());
    QVERIFY(testing::writeFile(dir.filePath("a.XLS"), book));
    const Extraction extraction = extractText(dir.filePath("a.XLS"));
    QVERIFY2(extraction.ok, qPrintable(extraction.error));
    QCOMPARE(extraction.text,
        QString::fromUtf8("Artikel\tPreis\nTee\t4.5\nGrüße aus Köln\t12\n2024-03-01\n\n東京"));
    QVERIFY(!extraction.cut);

    // A limit of 12 encoded bytes: "Artikel" 7, the tab 2, "Pre" 3, so the text stops at 12 and
    // cut is set.
    const Extraction cut = legacySpreadsheetText(dir.filePath("a.XLS"), 12);
    QVERIFY2(cut.ok, qPrintable(cut.error));
    QVERIFY(cut.cut);
    // A tab takes two bytes once escaped.
    QCOMPARE(cut.text, QString("Artikel\tPre"));
}

void tst_OfficeDocuments::hostileWorkbooksFail_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray book = workbook();
    // The literal's first four bytes and then text, repeated 300 times, so the file is not a
    // workbook beyond its start.
    QTest::newRow("not a workbook") << QByteArray("\xd0\xcf\x11\xe0 and noise").repeated(300);
    // The first half of the sample workbook's bytes.
    QTest::newRow("cut in half") << book.left(book.size() / 2);
    // The first record after the workbook's start made its encryption header.
    QTest::newRow("protected by a password") << withRecords(book, 0x00e1, [](char* record) {
        // Only records of type 0x00e1 with a body of length 2 get the low byte of their type
        // changed.
        if (record[2] == 2)
            record[0] = 0x2f;
    });
    // Every sheet declares 65,536 rows of 256 cells: the library would make a table of them.
    QTest::newRow("sheets declaring millions of cells") << withRecords(book, 0x0200, [](char* record) {
        // Only records with a 14-byte body are rewritten; their body becomes the table below.
        if (record[2] != 14)
            return;
        const char dimensions[] = { 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0 };
        std::copy(dimensions, dimensions + sizeof(dimensions), record + 4);
    });
}

// Each a clean failure with its reason, the engine's memory untouched.
void tst_OfficeDocuments::hostileWorkbooksFail()
{
    QFETCH(QByteArray, bytes);
    // Without the sample file every row but the noise one would hold empty or broken bytes, so an
    // extraction failure would prove nothing.
    QVERIFY(!workbook().isEmpty());
    QTemporaryDir dir;
    QVERIFY(testing::writeFile(dir.filePath("a.xls"), bytes));
    LegacyLimits limits;
    // A 64 MiB cap on memory while reading, which the millions-of-cells row must not exceed.
    limits.memoryBytes = 64 * 1024 * 1024;
    // Called directly with the shared text limit, so the failure comes from the workbook reader
    // itself.
    const Extraction extraction = legacySpreadsheetText(dir.filePath("a.xls"), maxEncodedTextBytes, limits);
    QVERIFY2(!extraction.ok, qPrintable(extraction.text.left(200)));
    QVERIFY(!extraction.error.isEmpty());
}

QTEST_GUILESS_MAIN(tst_OfficeDocuments)
#include "tst_officedocuments.moc"
