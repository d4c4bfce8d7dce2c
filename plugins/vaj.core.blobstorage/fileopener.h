#pragma once

#include <QString>

namespace vaj::data {

// Hands a file to the user's default program for its type; replaced in tests, which have no
// desktop.
class FileOpener
{
public:
    virtual ~FileOpener() = default;
    // True when the desktop took the file.
    virtual bool open(const QString& path) = 0;
};

// The desktop's URL handlers (QDesktopServices).
class DesktopFileOpener : public FileOpener
{
public:
    bool open(const QString& path) override;
};

} // namespace vaj::data
