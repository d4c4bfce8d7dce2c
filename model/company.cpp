#include "model/company.h"

namespace vaj::model {

Company::Company(QObject* parent)
    : QObject(parent)
{
    setType(QString::fromLatin1(Tag::CompanyTypeId));
}

Company::Company(const Company& other)
    : QObject()
{
    *this = other;
}

Company& Company::operator=(const Company& other)
{
    m_id = other.m_id;
    m_tagId = other.m_tagId;
    m_displayName = other.m_displayName;
    m_originId = other.m_originId;
    m_aggregateId = other.m_aggregateId;
    TagPart::operator=(other);
    return *this;
}

} // namespace vaj::model
