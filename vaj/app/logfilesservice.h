#pragma once

#include "vaj/core/logging/logfiles.h"

#include <QObject>

namespace vaj {

// The logging facility's current files, offered to plug-ins.
class LogFilesService : public QObject, public core::logging::LogFiles
{
    Q_OBJECT
    Q_INTERFACES(vaj::core::logging::LogFiles)
public:
    using QObject::QObject;
    QStringList currentFiles() override;
};

} // namespace vaj
