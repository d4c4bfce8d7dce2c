#pragma once

#include "contenthash.h"

#include <QString>

namespace vaj::network::sync {

// The document-data key of a server version that waits for its file to come down, with what the
// library last saw of the document's own file before the row took that version. The download may
// replace only a file that still is as seen then.
inline const QString AwaitedVersionKey = QStringLiteral("awaitedVersion");

struct AwaitedVersion
{
    QString version; // the hash the row took from the server; empty: nothing awaited
    KnownFileState local; // the file as the library last saw it
    // That file is a version of this device the server has not got yet: the download may not
    // take its place.
    bool localUnsent = false;

    QString toText() const;
    static AwaitedVersion fromText(const QString& text);
};

} // namespace vaj::network::sync
