#pragma once

#include <QLoggingCategory>

// Qt-channel messages of this folder's code; the logging facility files them under a logger of
// the same name, so a line says where it came from.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
