#include "model/syncinfo.h"

#include "model/company.h"
#include "model/record.h"
#include "util/db/util/helper.h"

#include <QDebug>

namespace vaj::model {

SyncInfo::SyncInfo(QObject* parent)
    : QObject(parent)
{
}

SyncInfo::SyncInfo(const Company& company, const QString& aggregateId, bool isPublic)
    : m_modelType(int(ModelType::Company))
    , m_modelId(company.id())
    , m_aggregateId(helper::uuidFromText(aggregateId))
    , m_isPublic(isPublic)
{
}

SyncInfo::SyncInfo(const SyncInfo& other)
    : QObject()
{
    copyRecordProperties(other, *this);
}

TagType SyncInfo::tagTypeForSyncInfoType(ModelType type)
{
    switch (type) {
    case ModelType::Label:
        return TagType::Label;
    case ModelType::Company:
        return TagType::Company;
    case ModelType::Person:
        return TagType::Person;
    case ModelType::Location:
        return TagType::Location;
    case ModelType::Project:
        return TagType::Project;
    case ModelType::Folder:
        qDebug("Should not encounter folders in typeForSyncInfoType");
        return TagType::Undefined;
    default:
        return TagType::Undefined;
    }
}

ModelType SyncInfo::syncInfoTypeForTagType(TagType type)
{
    switch (type) {
    case TagType::Company:
        return ModelType::Company;
    case TagType::Person:
        return ModelType::Person;
    case TagType::Location:
        return ModelType::Location;
    case TagType::Label:
        return ModelType::Label;
    case TagType::Project:
        return ModelType::Project;
    default:
        return ModelType::None;
    }
}

} // namespace vaj::model
