#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace vaj::util {

// Counts, for each of a set of files, the other processes that hold it: an open descriptor
// (/proc/<pid>/fd) or a mapping (/proc/<pid>/maps) of the file, also of a version that has
// since been replaced or deleted, plus one for an office suite's lock file ".~lock.<name>#"
// beside it. This process itself never counts. One walk of /proc serves all files, so a
// caller polling many files pays for one scan per poll. Processes of other users whose /proc
// entries cannot be read are not seen.
class FileUsageScan
{
public:
    // One count per path, in order; every count is -1 when /proc cannot be read.
    static QVector<int> count(const QStringList& paths);
};

} // namespace vaj::util
