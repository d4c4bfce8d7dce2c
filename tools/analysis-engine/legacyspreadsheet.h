#pragma once

#include "textsources.h"

#include <QString>

namespace vaj::dizez {

// What the reader of an old binary spreadsheet may take: the library sizes its tables by what the
// file declares (a few bytes can ask for gigabytes), so it runs in a child process with this much
// memory beyond the engine's and this much processor time.
struct LegacyLimits
{
    qint64 memoryBytes = 512 * 1024 * 1024;
    int cpuSeconds = 60;
};

// The text of an Excel 97–2003 workbook (.xls, through FreeXL): its sheets in order, a row a line
// and its cells apart by tabs. A damaged or password-protected file, or one whose reading goes
// beyond the limits, fails; a longer text is cut.
Extraction legacySpreadsheetText(
    const QString& path, qint64 maxBytes = maxEncodedTextBytes, const LegacyLimits& limits = LegacyLimits());

} // namespace vaj::dizez
