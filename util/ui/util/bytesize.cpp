/*
 * Formats byte counts for display in the default locale's IEC units.
 */
#include "util/ui/util/bytesize.h"

#include <QLocale>

namespace vaj::ui::util {

QString formatByteSize(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes, 2, QLocale::DataSizeIecFormat);
}

} // namespace vaj::ui::util
