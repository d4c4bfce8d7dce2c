#pragma once

#include "model/tag.h"
#include "model/tagpart.h"

#include <QDateTime>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

namespace vaj::model {

// A company tag: a row of "Companies" plus its tag part, a row of "Tags". Its aggregate id
// comes from the sync record and is filled by queries that join it.
class Company : public QObject, public TagPart
{
    Q_OBJECT
    Q_CLASSINFO("TableName", "Companies")
    Q_PROPERTY(qulonglong id READ id WRITE setId)
    Q_PROPERTY(qulonglong tagId READ tagId WRITE setTagId)
    Q_PROPERTY(QString displayName READ displayName WRITE setDisplayName)
    Q_PROPERTY(QString originId READ originId WRITE setOriginId)
    Q_PROPERTY(QString name READ name WRITE setName STORED false)
    Q_PROPERTY(QString type READ type WRITE setType STORED false)
    Q_PROPERTY(QDateTime createdAt READ createdAt WRITE setCreatedAt STORED false)
    Q_PROPERTY(QString origin READ origin WRITE setOrigin STORED false)
    Q_PROPERTY(bool duplicate READ duplicate WRITE setDuplicate STORED false)
    Q_PROPERTY(bool editable READ editable WRITE setEditable STORED false)
    Q_PROPERTY(QDateTime trashedAt READ trashedAt WRITE setTrashedAt STORED false)
    Q_PROPERTY(QString aggregateId READ aggregateId WRITE setAggregateId STORED false)

public:
    explicit Company(QObject* parent = nullptr);
    Company(const Company& other);
    // Overwrites every value, id and tag part included; keeps the parent.
    Company& operator=(const Company& other);

    qulonglong id() const { return m_id; }
    void setId(qulonglong v) { m_id = v; }
    qulonglong tagId() const { return m_tagId; }
    void setTagId(qulonglong v) { m_tagId = v; }
    QString displayName() const { return m_displayName; }
    void setDisplayName(const QString& v) { m_displayName = v; }
    QString originId() const { return m_originId; }
    void setOriginId(const QString& v) { m_originId = v; }
    QString aggregateId() const { return m_aggregateId; }
    void setAggregateId(const QString& v) { m_aggregateId = v; }

private:
    qulonglong m_id = 0;
    qulonglong m_tagId = 0;
    QString m_displayName;
    QString m_originId;
    QString m_aggregateId;
};

using CompanyPtr = QSharedPointer<Company>;

} // namespace vaj::model
