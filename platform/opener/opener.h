#pragma once

#include <QUrl>
#include <functional>

namespace vaj::platform {

// Hands url to the user's default program for it through xdg-open, started as a child process with
// the URL as its one argument (never through a shell, so quotes, ";" and "$()" in names pass
// unchanged). Returns at once. QDesktopServices cannot serve here: it reports success as soon as
// xdg-open has started, and xdg-open then exits non-zero when no program takes the type. So
// failed is called later, on this thread, when xdg-open is missing, cannot start, crashes or exits
// with a non-zero status; not at all when it exits 0. Needs the thread's event loop.
using OpenFailed = std::function<void()>;
void openWithDefaultProgram(const QUrl& url, OpenFailed failed);

} // namespace vaj::platform
