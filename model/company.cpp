#include "model/company.h"

#include "model/record.h"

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
    // Every declared property, so that a new field cannot be forgotten here; then the whole tag
    // row, whose id no property of the kind carries.
    copyRecordProperties(other, *this);
    TagPart::operator=(other);
    return *this;
}

} // namespace vaj::model
