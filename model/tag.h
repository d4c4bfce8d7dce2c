/*
 * Declares Tag, a QObject record whose eight properties match columns of the "Tags" table, and its
 * shared-pointer alias. The properties are plain stored values with getters and setters, so code
 * working through the meta-object can read and write them, while the copy constructor and
 * assignment copy the members directly. A new tag takes the current UTC time as createdAt and
 * keeps id 0 until one is set.
 */
#pragma once

#include <QDateTime>
#include <QObject>
#include <QSharedPointer>
#include <QString>

namespace vaj::model {

// One tag (a row of "Tags"). Every person, company, location and project owns one; a label
// is a tag of its own.
class Tag : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("TableName", "Tags")
    Q_PROPERTY(qulonglong id READ id WRITE setId)
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(QString type READ type WRITE setType)
    Q_PROPERTY(QDateTime createdAt READ createdAt WRITE setCreatedAt)
    Q_PROPERTY(QString origin READ origin WRITE setOrigin)
    Q_PROPERTY(bool duplicate READ duplicate WRITE setDuplicate)
    Q_PROPERTY(bool editable READ editable WRITE setEditable)
    Q_PROPERTY(QDateTime trashedAt READ trashedAt WRITE setTrashedAt)

public:
    // Tag type ids, one per kind.
    static const char* const CompanyTypeId;
    static const char* const PersonTypeId;
    static const char* const LocationTypeId;
    static const char* const LabelTypeId;
    static const char* const ProjectTypeId;

    explicit Tag(QObject* parent = nullptr);
    // A copy has no parent: its QObject base is built anew and only the values are taken from
    // other.
    Tag(const Tag& other);
    // Overwrites every value, id included; keeps the parent.
    Tag& operator=(const Tag& other);

    qulonglong id() const { return m_id; }
    void setId(qulonglong v) { m_id = v; }
    QString name() const { return m_name; }
    void setName(const QString& v) { m_name = v; }
    QString type() const { return m_type; }
    void setType(const QString& v) { m_type = v; }
    QDateTime createdAt() const { return m_createdAt; }
    void setCreatedAt(const QDateTime& v) { m_createdAt = v; }
    QString origin() const { return m_origin; }
    void setOrigin(const QString& v) { m_origin = v; }
    bool duplicate() const { return m_duplicate; }
    void setDuplicate(bool v) { m_duplicate = v; }
    bool editable() const { return m_editable; }
    void setEditable(bool v) { m_editable = v; }
    QDateTime trashedAt() const { return m_trashedAt; }
    void setTrashedAt(const QDateTime& v) { m_trashedAt = v; }

private:
    // 0 until set; a freshly built tag carries no id.
    qulonglong m_id = 0;
    QString m_name;
    QString m_type;
    QDateTime m_createdAt;
    QString m_origin;
    bool m_duplicate = false;
    bool m_editable = false;
    QDateTime m_trashedAt;
};

using TagPtr = QSharedPointer<Tag>;

} // namespace vaj::model
