/*
 * Defines the logging category for the document view's debug output.
 */
#include "plugins/vaj.ui.DocumentView/details/documentviewlog.h"

Q_LOGGING_CATEGORY(lcDocumentView, "vaj.ui.DocumentView")
