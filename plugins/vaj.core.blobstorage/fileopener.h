#pragma once

#include <QString>
#include <functional>

namespace vaj::data {

// Hands a file to the user's default program for its type; replaced in tests, which have no
// desktop.
class FileOpener
{
public:
    virtual ~FileOpener() = default;
    // False when the file could not be handed over at all; otherwise failed is called later, on
    // this thread, when no program took it.
    virtual bool open(const QString& path, std::function<void()> failed) = 0;
};

// The desktop's default programs (xdg-open), whose answer comes later.
class DesktopFileOpener : public FileOpener
{
public:
    bool open(const QString& path, std::function<void()> failed) override;
};

} // namespace vaj::data
