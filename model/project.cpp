#include "model/project.h"

namespace vaj::model {

Project::Project(QObject* parent)
    : QObject(parent)
{
    m_tag.setType(QString::fromLatin1(Tag::ProjectTypeId));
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
    m_tag = other.m_tag;
    return *this;
}

} // namespace vaj::model
