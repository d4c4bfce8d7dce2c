#pragma once

#include <QLoggingCategory>

// Qt-channel messages of the directory monitor and the identity marks; the logging facility
// files them under the folder watcher's logger.
Q_DECLARE_LOGGING_CATEGORY(lcFsWatch)
