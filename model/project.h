/*
 * Declares Project, a project tag record that pairs its Projects row, which adds only an icon,
 * with an inherited TagPart. The tag part's values show as STORED false properties. The copy
 * constructor delegates to assignment, which copies the declared properties first and then the tag
 * part.
 */
#pragma once

#include "model/tag.h"
#include "model/tagpart.h"

#include <QDateTime>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

namespace vaj::model {

// A project tag: a row of "Projects" plus its tag part, a row of "Tags".
class Project : public QObject, public TagPart
{
    Q_OBJECT
    Q_CLASSINFO("TableName", "Projects")
    Q_PROPERTY(qulonglong id READ id WRITE setId)
    Q_PROPERTY(qulonglong tagId READ tagId WRITE setTagId)
    Q_PROPERTY(QString icon READ icon WRITE setIcon)
    Q_PROPERTY(QString name READ name WRITE setName STORED false)
    Q_PROPERTY(QString type READ type WRITE setType STORED false)
    Q_PROPERTY(QDateTime createdAt READ createdAt WRITE setCreatedAt STORED false)
    Q_PROPERTY(QString origin READ origin WRITE setOrigin STORED false)
    Q_PROPERTY(bool duplicate READ duplicate WRITE setDuplicate STORED false)
    Q_PROPERTY(bool editable READ editable WRITE setEditable STORED false)
    Q_PROPERTY(QDateTime trashedAt READ trashedAt WRITE setTrashedAt STORED false)

public:
    explicit Project(QObject* parent = nullptr);
    // Leaves the new object without a parent. All values, tag type included, come from the source
    // through operator=.
    Project(const Project& other);
    // Overwrites every value, id and tag part included; keeps the parent.
    Project& operator=(const Project& other);

    qulonglong id() const { return m_id; }
    void setId(qulonglong v) { m_id = v; }
    qulonglong tagId() const { return m_tagId; }
    // The row of Tags that holds this project's name and type, through which documents are bound
    // to it.
    void setTagId(qulonglong v) { m_tagId = v; }
    QString icon() const { return m_icon; }
    void setIcon(const QString& v) { m_icon = v; }

private:
    qulonglong m_id = 0;
    qulonglong m_tagId = 0;
    QString m_icon;
};

using ProjectPtr = QSharedPointer<Project>;

} // namespace vaj::model
