/*
 * Declares Location, a location tag record that joins its own Locations row with a TagPart it
 * inherits. The properties flagged STORED false expose the tag part's values (name, type, dates
 * and flags) by property name, apart from the columns of the Locations row. The copy constructor
 * delegates to assignment, which copies the declared properties first and then the tag part.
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

// A location tag: a row of "Locations" plus its tag part, a row of "Tags".
class Location : public QObject, public TagPart
{
    Q_OBJECT
    Q_CLASSINFO("TableName", "Locations")
    Q_PROPERTY(qulonglong id READ id WRITE setId)
    Q_PROPERTY(qulonglong tagId READ tagId WRITE setTagId)
    Q_PROPERTY(QString areaCode READ areaCode WRITE setAreaCode)
    Q_PROPERTY(QString city READ city WRITE setCity)
    Q_PROPERTY(QVariant latitude READ latitude WRITE setLatitude)
    Q_PROPERTY(QVariant longitude READ longitude WRITE setLongitude)
    Q_PROPERTY(QString country READ country WRITE setCountry)
    Q_PROPERTY(QVariant population READ population WRITE setPopulation)
    Q_PROPERTY(QString state READ state WRITE setState)
    Q_PROPERTY(QString zipCode READ zipCode WRITE setZipCode)
    Q_PROPERTY(QString originId READ originId WRITE setOriginId)
    Q_PROPERTY(QString name READ name WRITE setName STORED false)
    Q_PROPERTY(QString type READ type WRITE setType STORED false)
    Q_PROPERTY(QDateTime createdAt READ createdAt WRITE setCreatedAt STORED false)
    Q_PROPERTY(QString origin READ origin WRITE setOrigin STORED false)
    Q_PROPERTY(bool duplicate READ duplicate WRITE setDuplicate STORED false)
    Q_PROPERTY(bool editable READ editable WRITE setEditable STORED false)
    Q_PROPERTY(QDateTime trashedAt READ trashedAt WRITE setTrashedAt STORED false)

public:
    // Sets the tag part's type to Tag::LocationTypeId, so a new location carries its [Tags].[type]
    // value from the start.
    explicit Location(QObject* parent = nullptr);
    // Starts with no parent and copies through operator=, so the copy's tag type and ids come from
    // the source rather than from the default constructor.
    Location(const Location& other);
    // Overwrites every value, id and tag part included; keeps the parent.
    Location& operator=(const Location& other);

    qulonglong id() const { return m_id; }
    void setId(qulonglong v) { m_id = v; }
    // The row of Tags that holds this location's tag part. It matches the kind table's tagIdColumn
    // "tagId", through which documents are bound to it.
    qulonglong tagId() const { return m_tagId; }
    void setTagId(qulonglong v) { m_tagId = v; }
    QString areaCode() const { return m_areaCode; }
    void setAreaCode(const QString& v) { m_areaCode = v; }
    QString city() const { return m_city; }
    void setCity(const QString& v) { m_city = v; }
    // Latitude, longitude and population are QVariant so that a row can leave them without a
    // value, as a null or invalid variant.
    QVariant latitude() const { return m_latitude; }
    void setLatitude(const QVariant& v) { m_latitude = v; }
    QVariant longitude() const { return m_longitude; }
    void setLongitude(const QVariant& v) { m_longitude = v; }
    QString country() const { return m_country; }
    void setCountry(const QString& v) { m_country = v; }
    QVariant population() const { return m_population; }
    void setPopulation(const QVariant& v) { m_population = v; }
    QString state() const { return m_state; }
    void setState(const QString& v) { m_state = v; }
    QString zipCode() const { return m_zipCode; }
    void setZipCode(const QString& v) { m_zipCode = v; }
    QString originId() const { return m_originId; }
    void setOriginId(const QString& v) { m_originId = v; }

private:
    qulonglong m_id = 0;
    qulonglong m_tagId = 0;
    QString m_areaCode;
    QString m_city;
    QVariant m_latitude;
    QVariant m_longitude;
    QString m_country;
    QVariant m_population;
    QString m_state;
    QString m_zipCode;
    QString m_originId;
};

using LocationPtr = QSharedPointer<Location>;

} // namespace vaj::model
