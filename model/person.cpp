#include "model/person.h"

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
    m_id = other.m_id;
    m_tagId = other.m_tagId;
    m_firstName = other.m_firstName;
    m_lastName = other.m_lastName;
    m_middleName = other.m_middleName;
    m_nickName = other.m_nickName;
    TagPart::operator=(other);
    return *this;
}

} // namespace vaj::model
