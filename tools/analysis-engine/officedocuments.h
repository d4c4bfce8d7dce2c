#pragma once

#include "textsources.h"

#include <QByteArray>
#include <QString>

namespace vaj::dizez {

// What the engine reads of a zip container at most, whatever the archive declares: unpacked bytes
// of all parts together and of one part, parts read, and the depth of an XML part's elements.
// A real document's text fills the text budget long before; a hostile one is cut here.
struct OfficeLimits
{
    qint64 unpackedBytes = 128 * 1024 * 1024;
    qint64 partBytes = 64 * 1024 * 1024;
    int parts = 4096;
    int xmlDepth = 512;
};

// Whether the engine reads files of this suffix (lower case) as an office document or e-book:
// the Office Open XML and OpenDocument packages and EPUB.
bool isOfficeDocument(const QString& suffix);

// The text of an office document or e-book, in reading order: a word processor's headers, body,
// notes and footers; a spreadsheet's sheets, a row a line and its cells apart by tabs; a
// presentation's slides; a book's chapters. Author, date and pages where the package tells. A
// damaged, encrypted or incomplete package fails; one beyond the limits gives the text read so
// far, cut.
Extraction officeDocumentText(
    const QString& path, const QString& suffix, qint64 maxBytes, const OfficeLimits& limits = OfficeLimits());

// The text of an OpenDocument part's body (the whole file of a flat OpenDocument file):
// paragraphs a line each, a table's rows a line and its cells apart by tabs; deleted changes and
// comments left out. Empty when the XML is broken before any text.
QString openDocumentBodyText(const QByteArray& xml);

} // namespace vaj::dizez
