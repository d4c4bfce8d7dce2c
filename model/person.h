/*
 * Declares Person, a person tag record that combines its row of People with an inherited TagPart.
 * Its four name columns are its own properties, while the tag's name, type, dates and flags appear
 * as STORED false properties read through the tag part. The copy constructor delegates to
 * assignment, which copies the declared properties first and then the tag part.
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

// A person tag: a row of "People" plus its tag part, a row of "Tags".
class Person : public QObject, public TagPart
{
    Q_OBJECT
    Q_CLASSINFO("TableName", "People")
    Q_PROPERTY(qulonglong id READ id WRITE setId)
    Q_PROPERTY(qulonglong tagId READ tagId WRITE setTagId)
    Q_PROPERTY(QString firstName READ firstName WRITE setFirstName)
    Q_PROPERTY(QString lastName READ lastName WRITE setLastName)
    Q_PROPERTY(QString middleName READ middleName WRITE setMiddleName)
    Q_PROPERTY(QString nickName READ nickName WRITE setNickName)
    Q_PROPERTY(QString name READ name WRITE setName STORED false)
    Q_PROPERTY(QString type READ type WRITE setType STORED false)
    Q_PROPERTY(QDateTime createdAt READ createdAt WRITE setCreatedAt STORED false)
    Q_PROPERTY(QString origin READ origin WRITE setOrigin STORED false)
    Q_PROPERTY(bool duplicate READ duplicate WRITE setDuplicate STORED false)
    Q_PROPERTY(bool editable READ editable WRITE setEditable STORED false)
    Q_PROPERTY(QDateTime trashedAt READ trashedAt WRITE setTrashedAt STORED false)

public:
    // Starts with the person tag type in its tag part, so a new person carries the matching
    // [Tags].[type] value.
    explicit Person(QObject* parent = nullptr);
    Person(const Person& other);
    // Overwrites every value, id and tag part included; keeps the parent.
    Person& operator=(const Person& other);

    qulonglong id() const { return m_id; }
    void setId(qulonglong v) { m_id = v; }
    // The Tags row of this person, which the kind table names as its tagIdColumn.
    qulonglong tagId() const { return m_tagId; }
    void setTagId(qulonglong v) { m_tagId = v; }
    // First, middle, last and nick name are the columns the kind table lists as the person's name
    // parts, besides the name shown from Tags.
    QString firstName() const { return m_firstName; }
    void setFirstName(const QString& v) { m_firstName = v; }
    QString lastName() const { return m_lastName; }
    void setLastName(const QString& v) { m_lastName = v; }
    QString middleName() const { return m_middleName; }
    void setMiddleName(const QString& v) { m_middleName = v; }
    QString nickName() const { return m_nickName; }
    void setNickName(const QString& v) { m_nickName = v; }

private:
    qulonglong m_id = 0;
    qulonglong m_tagId = 0;
    QString m_firstName;
    QString m_lastName;
    QString m_middleName;
    QString m_nickName;
};

using PersonPtr = QSharedPointer<Person>;

} // namespace vaj::model
