#include "model/location.h"

#include "model/record.h"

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
    // Every declared property, so that a new field cannot be forgotten here; then the whole tag
    // row, whose id no property of the kind carries.
    copyRecordProperties(other, *this);
    TagPart::operator=(other);
    return *this;
}

} // namespace vaj::model
