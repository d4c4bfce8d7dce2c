/*
 * Defines the logging category "search" that the search code logs under.
 */
#include "search/searchlog.h"

Q_LOGGING_CATEGORY(lcSearch, "search")
