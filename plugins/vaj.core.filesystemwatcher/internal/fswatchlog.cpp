/*
 * Defines the lcFsWatch logging category under the name "vaj.core.filesystemwatcher".
 */
#include "internal/fswatchlog.h"

Q_LOGGING_CATEGORY(lcFsWatch, "vaj.core.filesystemwatcher")
