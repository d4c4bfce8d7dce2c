/*
 * Defines the util.db category under which the database helpers log.
 */
#include "util/db/util/dbutillog.h"

Q_LOGGING_CATEGORY(lcDbUtil, "util.db")
