/*
 * Finds a picture for a MIME type by reading freedesktop icon themes straight from disk. theme()
 * parses a theme's index.theme files once and caches its folders, sized directories and parents.
 * findIcon() walks the theme, the themes it inherits and then hicolor to pick the best-sized file,
 * and caches that answer by name and size. icon() loads the file, or falls back to a built-in
 * picture, and fits it to the requested size. One mutex guards both caches and is held only around
 * the lookups, so reading and decoding happen outside it.
 */
#include "typeicons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QSet>
#include <QTextStream>

namespace {

// One theme's index.theme as section -> key -> value.
QHash<QString, QHash<QString, QString>> readIndex(const QString& file)
{
    // Lines before any section header go under the empty section name, and a key repeated in a
    // section keeps its last value. A file that cannot be opened gives an empty hash, which
    // theme() takes as no theme in that folder.
    QHash<QString, QHash<QString, QString>> sections;
    QFile index(file);
    if (!index.open(QIODevice::ReadOnly | QIODevice::Text))
        return sections;
    QTextStream in(&index);
    QString section;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        const int eq = line.indexOf('=');
        // A line with no '=' or with nothing before it names no key and is dropped.
        if (eq > 0)
            sections[section].insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return sections;
}

QImage fitted(const QImage& image, const QSize& size)
{
    // The size is compared with itself fitted into `size`. For a 32x16 image and a 32x32 box the
    // fitted size is again 32x16, so the image is returned untouched. A 16x16 image in the same
    // box fits to 32x32, so it is scaled up.
    if (image.isNull() || image.size() == image.size().scaled(size, Qt::KeepAspectRatio))
        return image;
    return image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

// Theme name and search paths are read from QIcon here, once, so icon() never has to touch QIcon
// from a worker thread.
TypeIcons::TypeIcons()
    : m_themeName(QIcon::themeName())
    , m_searchPaths(QIcon::themeSearchPaths())
    , m_readsSvg(QImageReader::supportedImageFormats().contains("svg"))
{
    // The pictures are compiled into a static library, whose resources register only on request.
    Q_INIT_RESOURCE(thumbnails);
}

// Runs under m_lock, taken by icon() around findIcon().
const TypeIcons::Theme* TypeIcons::theme(const QString& name)
{
    auto known = m_themes.constFind(name);
    if (known != m_themes.constEnd())
        return &known.value();
    // A name found in no search path is still cached, with no directories, so findIcon() finds
    // nothing in it and the disk is not searched for it again.
    Theme theme;
    for (const QString& base : qAsConst(m_searchPaths)) {
        const QString folder = QDir(base).filePath(name);
        const auto index = readIndex(folder + QStringLiteral("/index.theme"));
        if (index.isEmpty())
            continue;
        theme.folders << folder;
        if (!theme.directories.isEmpty())
            continue; // the first index found describes the theme
        const auto& head = index.value(QStringLiteral("Icon Theme"));
        theme.inherits = head.value(QStringLiteral("Inherits")).split(',', Qt::SkipEmptyParts);
        for (const QString& path : head.value(QStringLiteral("Directories")).split(',', Qt::SkipEmptyParts)) {
            const auto& entry = index.value(path.trimmed());
            // Directories for a scale other than 1 are skipped; one without a Scale key counts as
            // 1.
            if (entry.value(QStringLiteral("Scale"), QStringLiteral("1")) != QLatin1String("1"))
                continue;
            Directory directory;
            directory.path = path.trimmed();
            directory.size = entry.value(QStringLiteral("Size")).toInt();
            directory.scalable = entry.value(QStringLiteral("Type")) == QLatin1String("Scalable");
            if (directory.size > 0)
                theme.directories << directory;
        }
    }
    return &m_themes.insert(name, theme).value();
}

// The file of the icon in the nearest size at or above `wanted` (else the largest), searching the
// theme, the themes it inherits and finally "hicolor", as the freedesktop rules say.
QString TypeIcons::findIcon(const QString& name, int wanted)
{
    // For example "folder@48"; empty results are cached too, so a missing icon is searched only
    // once per size.
    const QString cacheKey = name + '@' + QString::number(wanted);
    auto cached = m_found.constFind(cacheKey);
    if (cached != m_found.constEnd())
        return cached.value();

    QStringList suffixes { QStringLiteral(".png") };
    if (m_readsSvg)
        suffixes << QStringLiteral(".svg");
    QStringList queue;
    if (!m_themeName.isEmpty())
        queue << m_themeName;
    QSet<QString> seen;
    QString found;
    // Themes are searched in queue order: the current theme, then what each inherits. When the
    // queue runs dry, hicolor is added once, and the loop ends after that.
    while (found.isEmpty()) {
        if (queue.isEmpty()) {
            if (seen.contains(QStringLiteral("hicolor")))
                break;
            queue << QStringLiteral("hicolor");
        }
        const QString themeName = queue.takeFirst().trimmed();
        // Inherits entries are trimmed, and empty or already searched names are skipped, so two
        // themes that inherit each other cannot loop.
        if (themeName.isEmpty() || seen.contains(themeName))
            continue;
        seen.insert(themeName);
        const Theme* t = theme(themeName);
        // The best score restarts for each theme, so the first theme holding any size of the icon
        // wins before its parents are consulted.
        int bestScore = INT_MAX;
        for (const Directory& directory : t->directories) {
            const bool svgOnly = directory.scalable && m_readsSvg;
            // Too small counts against a candidate more than too large, since it must be blown up.
            const int score = svgOnly      ? 0
                : directory.size >= wanted ? directory.size - wanted
                                           : 100000 + (wanted - directory.size);
            // With wanted 48, a 64 directory scores 16 and a 32 directory scores 100016. A
            // directory that is no better than the current best is never checked on disk, so on a
            // tie the earlier directory wins.
            if (score >= bestScore)
                continue;
            for (const QString& folder : t->folders) {
                for (const QString& suffix : suffixes) {
                    const QString file = folder + '/' + directory.path + '/' + name + suffix;
                    if (QFileInfo(file).isFile()) {
                        bestScore = score;
                        found = file;
                        break;
                    }
                }
                // Only the inner loop's hit sets bestScore to this score, so the first folder
                // holding the file wins.
                if (bestScore == score)
                    break;
            }
        }
        queue << t->inherits;
    }
    m_found.insert(cacheKey, found);
    return found;
}

namespace {

bool hasOwnBuiltIn(const QString& mimeName)
{
    return mimeName == QLatin1String("application/pdf");
}

} // namespace

// The PDF type gets its own picture; every other type gets the generic one.
QImage TypeIcons::builtIn(const QString& mimeName)
{
    // Decoded once; QImage copies share the pixels.
    static const QImage pdf(QStringLiteral(":/vaj.ui.main/thumbnails/application-pdf.png"));
    static const QImage other(QStringLiteral(":/vaj.ui.main/thumbnails/unknown.png"));
    return hasOwnBuiltIn(mimeName) ? pdf : other;
}

QImage TypeIcons::icon(const QMimeType& type, const QSize& size)
{
    // An empty size returns a null image; every other size gets a non-null result.
    if (size.isEmpty())
        return {};
    // The larger side decides: a 64x48 request looks for size 64.
    const int wanted = qMax(size.width(), size.height());
    QString file;
    {
        std::lock_guard<std::mutex> locker(m_lock);
        file = findIcon(type.iconName(), wanted);
        // A picture made for the exact type beats the theme's generic one.
        if (file.isEmpty() && !hasOwnBuiltIn(type.name()))
            file = findIcon(type.genericIconName(), wanted);
    }
    QImage image;
    if (!file.isEmpty()) {
        QImageReader reader(file);
        // An SVG is rendered straight at the fitted size. A raster file is read at its own size
        // and resized by fitted().
        if (file.endsWith(QLatin1String(".svg")))
            reader.setScaledSize(reader.size().scaled(size, Qt::KeepAspectRatio));
        image = reader.read();
    }
    // When no theme file was found or the read failed, the built-in picture is used.
    if (image.isNull())
        image = builtIn(type.name());
    return fitted(image, size);
}
