/*
 * Lists the current file of each log file appender, skipping appenders whose file name is empty.
 */
#include "vaj/app/logfilesservice.h"

#include "platform/logging/log.h"

namespace vaj {

QStringList LogFilesService::currentFiles()
{
    QStringList files;
    for (const log::FileAppender* appender : log::fileAppenders()) {
        if (!appender->file().isEmpty())
            files.append(appender->file());
    }
    return files;
}

} // namespace vaj
