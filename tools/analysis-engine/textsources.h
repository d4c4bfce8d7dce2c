#pragma once

#include "util/result/result.h"

#include <QString>
#include <QVariantMap>

namespace vaj::dizez {

// The text of one file and the facts read on the way.
struct Extraction
{
    QString text;
    QVariantMap properties; // pageCount, author, documentDate where the file tells
};

// Reads the text of a PDF or of a plain-text kind (txt, md, csv, html, eml); anything else,
// and any file that cannot be read, fails with the reason.
vaj::util::Result<Extraction> extractText(const QString& path);

// The helpers behind it, for tests.
QString decodeText(const QByteArray& bytes); // UTF-8, else Latin-1
QString stripHtml(const QString& html);
QString mailText(const QByteArray& message);

} // namespace vaj::dizez
