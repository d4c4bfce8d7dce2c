#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>

namespace vaj::dizez {

// The most text the engine sends for one document, counted as the bytes it takes inside a JSON
// message: far below the driver's frame limit, and more than the text of any real document.
constexpr qint64 maxEncodedTextBytes = 8 * 1024 * 1024;

// The text of one file and the facts read on the way.
struct Extraction
{
    bool ok = false;
    QString error; // why the file could not be read
    QString text;
    bool cut = false; // the text ends early: the file holds more than the engine sends
    QVariantMap properties; // pageCount, author, documentDate where the file tells (a mail: its Date)
};

// Reads the text of a PDF, of an office document or e-book (see isOfficeDocument), of an Excel
// 97-2003 workbook (xls) or of a text kind (txt, md, csv, html, eml, emlx, tex, textile, rtf, the
// flat OpenDocument files); anything else, and any file that cannot be read, fails. The text is
// clean (see cleanText) and takes at most maxBytes once JSON-escaped.
Extraction extractText(const QString& path, qint64 maxBytes = maxEncodedTextBytes);

// Control characters other than tab, line feed and carriage return go (a form feed becomes a
// line feed), and an unpaired surrogate becomes U+FFFD: such text is noise to every rule and
// swells sixfold once escaped.
QString cleanText(const QString& text);
// The bytes the clean text takes inside a JSON string.
qint64 encodedSize(const QString& cleanText);
// Cuts the clean text after its last character that fits into maxBytes; true when it cut.
bool capEncodedSize(QString& cleanText, qint64 maxBytes);

// The helpers behind it, for tests.
QString decodeText(const QByteArray& bytes); // UTF-8, else Latin-1
QString stripHtml(const QString& html);
QString mailText(const QByteArray& message);
// The moment a mail was sent, from its Date header (in UTC); invalid when it has none.
QDateTime mailDate(const QByteArray& message);
QString texText(const QString& tex);
QString rtfText(const QByteArray& rtf);
QString flatOpenDocumentText(const QByteArray& xml);

} // namespace vaj::dizez
