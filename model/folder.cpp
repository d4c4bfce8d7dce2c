/*
 * Constructs Folder records, either empty, from a directory on disk or as a property copy, and
 * decides from parentId whether a folder is a tree root.
 */
#include "model/folder.h"

#include "model/record.h"

namespace vaj::model {

Folder::Folder(QObject* parent)
    : QObject(parent)
{
}

// A path that does not exist, or is not a directory, starts out marked deleted.
Folder::Folder(const QFileInfo& dir, QObject* parent)
    : QObject(parent)
    , m_name(dir.fileName())
    , m_fullPath(dir.absoluteFilePath())
    , m_deleted(!(dir.exists() && dir.isDir()))
{
}

Folder::Folder(const Folder& other)
    : QObject()
{
    copyRecordProperties(other, *this);
}

bool Folder::isRoot() const
{
    if (!m_parentId.isValid() || m_parentId.isNull())
        return true;
    bool ok = false;
    const qulonglong parent = m_parentId.toULongLong(&ok);
    return !ok || parent == 0;
}

} // namespace vaj::model
