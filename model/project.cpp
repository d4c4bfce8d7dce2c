#include "model/project.h"

namespace vaj::model {

Project::Project(QObject* parent)
    : QObject(parent)
{
    setType(QString::fromLatin1(Tag::ProjectTypeId));
}

Project::Project(const Project& other)
    : QObject()
{
    *this = other;
}

Project& Project::operator=(const Project& other)
{
    m_id = other.m_id;
    m_tagId = other.m_tagId;
    m_icon = other.m_icon;
    TagPart::operator=(other);
    return *this;
}

} // namespace vaj::model
