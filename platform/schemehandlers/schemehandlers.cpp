/*
 * Finds the application for a URL scheme by reading the freedesktop association files anew on each
 * call. levels builds one Level per config folder and then one per data folder's applications
 * folder. Each Level holds the parsed mimeapps.list files, desktop-specific ones first, and for
 * data folders also mimeinfo.cache. findUrlSchemeHandler walks those levels twice. The first pass
 * looks for Default Applications. The second takes Added Associations and cache entries, minus the
 * Removed Associations gathered so far. An id counts only when installedHandler finds a desktop
 * entry for it that is not hidden.
 */
#include "platform/schemehandlers/schemehandlers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

namespace vaj::platform {

namespace {

using Group = QHash<QString, QString>;
using KeyFile = QHash<QString, Group>;

// The subset of the desktop-entry file format these files use: groups, key=value lines and
// comments. Localised keys ("Icon[de]") are kept under their full name and so never match.
KeyFile readKeyFile(const QString& path)
{
    KeyFile groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return groups;
    QString group;
    while (!file.atEnd()) {
        // readLine keeps the line break; trimming drops it along with surrounding blanks.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        // equals <= 0 skips lines without a key, and key lines that come before any group header
        // are ignored.
        if (equals <= 0 || group.isEmpty())
            continue;
        const QString key = line.left(equals).trimmed();
        Group& values = groups[group];
        // The first occurrence of a key counts, as in the reference readers.
        if (!values.contains(key))
            values.insert(key, line.mid(equals + 1).trimmed());
    }
    return groups;
}

QStringList desktopIds(const KeyFile& file, const QString& group, const QString& mimeType)
{
    // Values are ';'-separated lists. Example: "a.desktop;;b.desktop; " yields a.desktop and
    // b.desktop, since empty parts and blank parts are both dropped.
    const QStringList ids = file.value(group).value(mimeType).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList trimmed;
    for (const QString& id : ids) {
        if (!id.trimmed().isEmpty())
            trimmed.append(id.trimmed());
    }
    return trimmed;
}

// A desktop id names "<base>/a/b.desktop" as "a-b.desktop": try every split at a dash.
QString locateDesktopFile(const QString& base, const QString& id)
{
    // Ids with a slash or a leading dot are refused, so an id cannot name a path outside base.
    if (id.isEmpty() || id.contains(QLatin1Char('/')) || id.startsWith(QLatin1Char('.')))
        return QString();
    const QString direct = base + QLatin1Char('/') + id;
    if (QFileInfo(direct).isFile())
        return direct;
    // Example: "org-foo-bar.desktop" first tries base/org-foo-bar.desktop. It then recurses into
    // base/org with "foo-bar.desktop", and after that into base/org-foo with "bar.desktop". The
    // first file found wins.
    for (int dash = id.indexOf(QLatin1Char('-')); dash > 0; dash = id.indexOf(QLatin1Char('-'), dash + 1)) {
        const QString folder = base + QLatin1Char('/') + id.left(dash);
        if (QFileInfo(folder).isDir()) {
            const QString found = locateDesktopFile(folder, id.mid(dash + 1));
            if (!found.isEmpty())
                return found;
        }
    }
    return QString();
}

// The entry of the most important data folder that has one; a hidden entry there hides the id
// everywhere, as the desktop-entry rules say.
UrlSchemeHandler installedHandler(const QString& id, const XdgFolders& folders)
{
    // Ids that do not end in .desktop are never looked up.
    if (!id.endsWith(QLatin1String(".desktop")))
        return {};
    for (const QString& dataDir : folders.dataDirs) {
        const QString path = locateDesktopFile(dataDir + QStringLiteral("/applications"), id);
        if (path.isEmpty())
            continue;
        // Only the first data folder that holds the file counts. Hidden=true there gives an
        // invalid handler at once rather than a search in later folders.
        const Group entry = readKeyFile(path).value(QStringLiteral("Desktop Entry"));
        if (entry.value(QStringLiteral("Hidden")) == QLatin1String("true"))
            return {};
        return { id, path, entry.value(QStringLiteral("Icon")) };
    }
    return {};
}

// One folder's mimeapps.list files, the desktop-specific ones first.
QStringList listFiles(const QString& dir, const QStringList& desktops)
{
    QStringList files;
    for (const QString& desktop : desktops)
        files.append(dir + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list"));
    files.append(dir + QStringLiteral("/mimeapps.list"));
    return files;
}

struct Level
{
    // One parsed file per mimeapps.list path, in listFiles order; a missing file parses as empty.
    QList<KeyFile> lists;
    // Empty for config-folder levels; only data-folder levels read mimeinfo.cache.
    KeyFile cache;
};

QList<Level> levels(const XdgFolders& folders)
{
    QList<Level> result;
    // Config levels come before data levels, so any config folder outranks every data folder.
    for (const QString& dir : folders.configDirs) {
        Level level;
        for (const QString& file : listFiles(dir, folders.desktops))
            level.lists.append(readKeyFile(file));
        result.append(level);
    }
    for (const QString& dataDir : folders.dataDirs) {
        const QString dir = dataDir + QStringLiteral("/applications");
        Level level;
        for (const QString& file : listFiles(dir, folders.desktops))
            level.lists.append(readKeyFile(file));
        level.cache = readKeyFile(dir + QStringLiteral("/mimeinfo.cache"));
        result.append(level);
    }
    return result;
}

} // namespace

XdgFolders XdgFolders::fromEnvironment()
{
    XdgFolders folders;
    folders.configDirs = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    folders.dataDirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // Example: "GNOME:Unity" gives gnome and unity, so gnome-mimeapps.list is read before
    // unity-mimeapps.list, and both before mimeapps.list.
    folders.desktops
        = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower().split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return folders;
}

UrlSchemeHandler findUrlSchemeHandler(const QString& scheme, const XdgFolders& folders)
{
    // Only lower-case scheme names match, so an upper-case scheme finds nothing.
    static const QRegularExpression validScheme(QStringLiteral("^[a-z][a-z0-9+.-]*$"));
    if (!validScheme.match(scheme).hasMatch())
        return {};
    const QString mimeType = QStringLiteral("x-scheme-handler/") + scheme;
    const QList<Level> all = levels(folders);

    // An explicit default wins, in any file, before every association.
    for (const Level& level : all) {
        for (const KeyFile& list : level.lists) {
            for (const QString& id : desktopIds(list, QStringLiteral("Default Applications"), mimeType)) {
                const UrlSchemeHandler handler = installedHandler(id, folders);
                if (handler.isValid())
                    return handler;
            }
        }
    }

    // Otherwise the most preferred association; a removal hides the id in its own folder and in
    // every less important one.
    QSet<QString> removed;
    // removed grows as the levels are passed, so a removal hides an id in its own level and in
    // later ones, never in earlier ones.
    for (const Level& level : all) {
        for (const KeyFile& list : level.lists) {
            for (const QString& id : desktopIds(list, QStringLiteral("Removed Associations"), mimeType))
                removed.insert(id);
        }
        QStringList candidates;
        for (const KeyFile& list : level.lists)
            candidates += desktopIds(list, QStringLiteral("Added Associations"), mimeType);
        // Within a level, the added associations of every list come before the cache entries.
        candidates += desktopIds(level.cache, QStringLiteral("MIME Cache"), mimeType);
        for (const QString& id : candidates) {
            if (removed.contains(id))
                continue;
            const UrlSchemeHandler handler = installedHandler(id, folders);
            if (handler.isValid())
                return handler;
        }
    }
    return {};
}

} // namespace vaj::platform
