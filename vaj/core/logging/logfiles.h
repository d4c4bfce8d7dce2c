#pragma once

#include <QStringList>
#include <QtPlugin>

namespace vaj::core::logging {

// The host's service "vaj.core.logging.LogFiles": the files its root logger writes to now
// (their folder is where the log files lie). Used on the user-interface thread.
class LogFiles
{
public:
    virtual ~LogFiles() = default;
    virtual QStringList currentFiles() = 0;
};

} // namespace vaj::core::logging

Q_DECLARE_INTERFACE(vaj::core::logging::LogFiles, "vaj.core.logging.LogFiles")
