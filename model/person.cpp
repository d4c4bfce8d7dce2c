#include "model/person.h"

#include "model/record.h"

namespace vaj::model {

Person::Person(QObject* parent)
    : QObject(parent)
{
    setType(QString::fromLatin1(Tag::PersonTypeId));
}

Person::Person(const Person& other)
    : QObject()
{
    *this = other;
}

Person& Person::operator=(const Person& other)
{
    // Every declared property, so that a new field cannot be forgotten here; then the whole tag
    // row, whose id no property of the kind carries.
    copyRecordProperties(other, *this);
    TagPart::operator=(other);
    return *this;
}

} // namespace vaj::model
