#pragma once

#include "util/ui/util/uiutil_export.h"

#include <QString>

namespace vaj::ui::util {

// A file size as every view shows it: binary units named as such ("1.64 KiB" for 1,678 bytes),
// two decimals, in the user-interface locale.
VAJ_UIUTIL_EXPORT QString formatByteSize(qint64 bytes);

} // namespace vaj::ui::util
