/*
 * Declares Folder, a QObject record whose Q_PROPERTY entries and TableName class info describe a
 * row of Folders. The copy constructor copies those properties, and isRoot reads only parentId.
 */
#pragma once

#include <QFileInfo>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

namespace vaj::model {

// One folder of a watched tree (a row of "Folders").
class Folder : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("TableName", "Folders")
    Q_PROPERTY(qulonglong id READ id WRITE setId)
    Q_PROPERTY(QVariant parentId READ parentId WRITE setParentId)
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(QString fullPath READ fullPath WRITE setFullPath)
    Q_PROPERTY(bool deleted READ deleted WRITE setDeleted)

public:
    explicit Folder(QObject* parent = nullptr);
    explicit Folder(const QFileInfo& dir, QObject* parent = nullptr);
    // Copies the declared properties but gives the copy no parent. Assignment is deleted, so a
    // copy is only ever made by construction.
    Folder(const Folder& other);
    Folder& operator=(const Folder&) = delete;

    // True when parentId has no value, is no number or is 0.
    bool isRoot() const;

    qulonglong id() const { return m_id; }
    void setId(qulonglong v) { m_id = v; }
    QVariant parentId() const { return m_parentId; }
    void setParentId(const QVariant& v) { m_parentId = v; }
    QString name() const { return m_name; }
    void setName(const QString& v) { m_name = v; }
    QString fullPath() const { return m_fullPath; }
    void setFullPath(const QString& v) { m_fullPath = v; }
    bool deleted() const { return m_deleted; }
    void setDeleted(bool v) { m_deleted = v; }

private:
    qulonglong m_id = 0;
    // A QVariant so that a missing parent can be held as an invalid or null value, which isRoot
    // treats as root.
    QVariant m_parentId;
    QString m_name;
    QString m_fullPath;
    bool m_deleted = false;
};

using FolderPtr = QSharedPointer<Folder>;

} // namespace vaj::model
