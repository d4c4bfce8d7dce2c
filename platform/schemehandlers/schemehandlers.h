#pragma once

#include <QString>
#include <QStringList>

namespace vaj::platform {

// The desktop application that opens URLs of a scheme, as the freedesktop rules pick it from the
// "x-scheme-handler/<scheme>" entries of the mimeapps.list files and the mimeinfo.cache files.
struct UrlSchemeHandler
{
    QString desktopId; // "org.example.Phone.desktop"; empty when no application handles the scheme
    QString desktopFile; // the desktop entry's full path
    QString icon; // its Icon= value: a theme icon name or an absolute path; may be empty

    bool isValid() const { return !desktopId.isEmpty(); }
};

// The folders searched, most important first. fromEnvironment() reads XDG_CONFIG_HOME,
// XDG_CONFIG_DIRS, XDG_DATA_HOME, XDG_DATA_DIRS and XDG_CURRENT_DESKTOP.
struct XdgFolders
{
    QStringList configDirs;
    QStringList dataDirs;
    QStringList desktops; // lower-case names of the current desktop environments

    static XdgFolders fromEnvironment();
};

// Reads the files anew on every call; a handler whose desktop entry is missing or hidden does
// not count.
UrlSchemeHandler findUrlSchemeHandler(
    const QString& scheme, const XdgFolders& folders = XdgFolders::fromEnvironment());

} // namespace vaj::platform
