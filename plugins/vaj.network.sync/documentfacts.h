#pragma once

#include <QString>

namespace vaj::network::sync {

// The document fact that names a file version (its SHA-512), in commands and aggregates alike.
inline const QString ContentFact = QStringLiteral("document/content");
// The document-data key of the file version the server holds of a document.
inline const QString LastUploadedHashKey = QStringLiteral("lastUploadedHash");

} // namespace vaj::network::sync
