#include "openforwriting.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>

namespace vaj::platform {

OpenForWriting openForWriting(int fd)
{
    // A writer that opens the file while the lease is held makes the kernel tell the holder, by
    // SIGIO unless told otherwise, whose default would end the process: SIGURG is ignored by
    // default. The lease is given back at once, so the writer does not wait for it.
    if (::fcntl(fd, F_SETSIG, SIGURG) != 0)
        return OpenForWriting::Unknown;
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
        return OpenForWriting::No;
    }
    return errno == EAGAIN ? OpenForWriting::Yes : OpenForWriting::Unknown;
}

} // namespace vaj::platform
