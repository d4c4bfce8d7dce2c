/*
 * Defines the "model" logging category that the model code logs under.
 */
#include "model/modellog.h"

Q_LOGGING_CATEGORY(lcModel, "model")
