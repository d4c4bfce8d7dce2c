/*
 * Builds SyncInfo links, either empty, from a company's id and an aggregate UUID text, or as a
 * parentless property copy of another link. Also maps model types to tag types and back through
 * modelKind, giving Undefined or None when a type has no entry.
 */
#include "model/syncinfo.h"

#include "model/company.h"
#include "model/modellog.h"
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
    // Folders are only logged; they still go through the lookup.
    if (type == ModelType::Folder)
        qCDebug(lcModel, "Should not encounter folders in typeForSyncInfoType");
    const ModelKind* kind = modelKind(type);
    return kind ? kind->tagType : TagType::Undefined;
}

ModelType SyncInfo::syncInfoTypeForTagType(TagType type)
{
    const ModelKind* kind = modelKind(type);
    return kind ? kind->modelType : ModelType::None;
}

} // namespace vaj::model
