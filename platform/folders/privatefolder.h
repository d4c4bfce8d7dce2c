#pragma once

#include <QString>

namespace vaj::platform {

// Creates the folder and every missing folder above it with mode 0700, whatever the umask, as
// freedesktop asks of folders an application makes for itself: document names, paths, tags and
// history are nobody else's business. Folders that exist keep their mode. Returns whether the
// folder exists afterwards.
bool makePrivatePath(const QString& path);

// Takes the group's and others' rights from a file or folder of this user that has them (a
// symbolic link or another user's file is left alone). Returns whether it is private afterwards.
bool keepPrivate(const QString& path);

// The application's own folders (data, settings, cache), made private before anything is
// written there; made before by a wider umask or by hand, they are tightened.
void makeApplicationFoldersPrivate();

} // namespace vaj::platform
