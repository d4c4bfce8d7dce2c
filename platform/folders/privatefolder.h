#pragma once

#include <QString>

namespace vaj::platform {

// Creates the folder and every missing folder above it with mode 0700, whatever the umask, as
// freedesktop asks of folders an application makes for itself: document names, paths, tags and
// history are nobody else's business. Folders that exist keep their mode. Returns whether the
// folder exists afterwards.
bool makePrivatePath(const QString& path);

// The application's own folders (data, settings, cache), made private before anything is
// written there.
void makeApplicationFoldersPrivate();

} // namespace vaj::platform
