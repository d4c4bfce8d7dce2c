#pragma once

namespace vaj::platform {

// Whether some process, this one included, holds a file open for writing: the check a reader
// makes on Windows by opening a file without sharing it for writing, which fails while a writer
// has it open. Here a read lease, which the kernel grants only while no one has the file open for
// writing, is taken on the descriptor and given back at once.
enum class OpenForWriting {
    No,
    Yes,
    Unknown, // leases not available (another owner's file, a file system without them)
};

// fd: the file opened read-only.
OpenForWriting openForWriting(int fd);

} // namespace vaj::platform
