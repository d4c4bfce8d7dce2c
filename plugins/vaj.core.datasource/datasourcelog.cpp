/*
 * Defines the data source's logging category, named vaj.core.datasource.
 */
#include "plugins/vaj.core.datasource/datasourcelog.h"

Q_LOGGING_CATEGORY(lcDataSource, "vaj.core.datasource")
