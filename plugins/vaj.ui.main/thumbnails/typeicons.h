#pragma once

#include <QHash>
#include <QImage>
#include <QMimeType>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <mutex>

// The picture of a file's type: its MIME type's icon from the freedesktop icon theme when one is
// installed, else a picture built into the program. Reads theme files itself instead of going
// through QIcon, whose theme loader is not safe to use from worker threads.
// Construct on the user-interface thread; icon() may be called from any thread.
class TypeIcons
{
public:
    TypeIcons();

    // The icon of the type scaled to fit `size`; never null for a non-empty size.
    QImage icon(const QMimeType& type, const QSize& size);

private:
    struct Directory
    {
        QString path; // relative to the theme folder
        int size = 0;
        bool scalable = false;
    };
    struct Theme
    {
        QStringList folders; // every search path's folder of this theme
        QVector<Directory> directories;
        QStringList inherits;
    };

    QString findIcon(const QString& name, int wanted);
    const Theme* theme(const QString& name);
    static QImage builtIn(const QString& mimeName);

    QString m_themeName;
    QStringList m_searchPaths;
    bool m_readsSvg;
    std::mutex m_lock; // guards the two caches
    QHash<QString, Theme> m_themes;
    QHash<QString, QString> m_found; // "name@size" -> file, empty when the theme has none
};
