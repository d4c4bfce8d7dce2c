#include "model/tag.h"

namespace vaj::model {

const char* const Tag::CompanyTypeId = "vaj.data.tags.OrganizationTag";
const char* const Tag::PersonTypeId = "vaj.data.tags.PersonTag";
const char* const Tag::LocationTypeId = "vaj.data.tags.LocationTag";
const char* const Tag::LabelTypeId = "vaj.data.tags.LabelTag";
const char* const Tag::ProjectTypeId = "vaj.data.tags.ProjectTag";

Tag::Tag(QObject* parent)
    : QObject(parent)
    , m_createdAt(QDateTime::currentDateTimeUtc())
{
}

Tag::Tag(const Tag& other)
    : QObject()
{
    *this = other;
}

// Copied member by member rather than through the properties: a Label re-declares these
// properties, and they must not be resolved through the derived class here.
Tag& Tag::operator=(const Tag& other)
{
    m_id = other.m_id;
    m_name = other.m_name;
    m_type = other.m_type;
    m_createdAt = other.m_createdAt;
    m_origin = other.m_origin;
    m_duplicate = other.m_duplicate;
    m_editable = other.m_editable;
    m_trashedAt = other.m_trashedAt;
    return *this;
}

} // namespace vaj::model
