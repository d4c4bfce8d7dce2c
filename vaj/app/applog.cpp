/*
 * Defines the lcApp logging category under the name "vaj.app".
 */
#include "vaj/app/applog.h"

Q_LOGGING_CATEGORY(lcApp, "vaj.app")
