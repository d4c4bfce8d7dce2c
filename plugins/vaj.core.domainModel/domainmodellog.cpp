/*
 * Defines the Qt logging category that the domain model's messages are written to.
 */
#include "plugins/vaj.core.domainModel/domainmodellog.h"

Q_LOGGING_CATEGORY(lcDomainModel, "vaj.core.domainModel")
