#include "model/location.h"

namespace vaj::model {

Location::Location(QObject* parent)
    : QObject(parent)
{
    setType(QString::fromLatin1(Tag::LocationTypeId));
}

Location::Location(const Location& other)
    : QObject()
{
    *this = other;
}

Location& Location::operator=(const Location& other)
{
    m_id = other.m_id;
    m_tagId = other.m_tagId;
    m_areaCode = other.m_areaCode;
    m_city = other.m_city;
    m_latitude = other.m_latitude;
    m_longitude = other.m_longitude;
    m_country = other.m_country;
    m_population = other.m_population;
    m_state = other.m_state;
    m_zipCode = other.m_zipCode;
    m_originId = other.m_originId;
    TagPart::operator=(other);
    return *this;
}

} // namespace vaj::model
