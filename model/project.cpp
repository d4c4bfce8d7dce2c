#include "model/project.h"

#include "model/record.h"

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
    // Every declared property, so that a new field cannot be forgotten here; then the whole tag
    // row, whose id no property of the kind carries.
    copyRecordProperties(other, *this);
    TagPart::operator=(other);
    return *this;
}

} // namespace vaj::model
