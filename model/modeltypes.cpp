#include "model/modeltypes.h"

#include "model/document.h"
#include "model/documentonrecord.h"
#include "model/folder.h"
#include "model/tag.h"

#include <QMetaType>

namespace vaj::model {

QString modelTypeName(ModelType type)
{
    switch (type) {
    case ModelType::Document:
        return QStringLiteral("Document");
    case ModelType::Label:
        return QStringLiteral("Label");
    case ModelType::Company:
        return QStringLiteral("Company");
    case ModelType::Person:
        return QStringLiteral("Person");
    case ModelType::Location:
        return QStringLiteral("Location");
    case ModelType::Folder:
        return QStringLiteral("Folder");
    case ModelType::Project:
        return QStringLiteral("Project");
    default:
        return QString();
    }
}

QString tagTypeName(TagType type)
{
    switch (type) {
    case TagType::Undefined:
        return QStringLiteral("Undefined");
    case TagType::Company:
        return QStringLiteral("Company");
    case TagType::Person:
        return QStringLiteral("Person");
    case TagType::Location:
        return QStringLiteral("Location");
    case TagType::Label:
        return QStringLiteral("Label");
    case TagType::Project:
        return QStringLiteral("Project");
    default:
        return QStringLiteral("");
    }
}

namespace {

template <class T> void registerPointer(const char* name)
{
    qRegisterMetaType<QSharedPointer<T>>(name);
    if (!QMetaType::hasRegisteredConverterFunction<QSharedPointer<T>, QObject*>())
        QMetaType::registerConverter<QSharedPointer<T>, QObject*>(
            [](const QSharedPointer<T>& p) -> QObject* { return p.data(); });
}

} // namespace

void registerMetaTypes()
{
    qRegisterMetaType<ModelType>("vaj::model::ModelType");
    qRegisterMetaType<TagType>("vaj::model::TagType");
    qRegisterMetaType<DocumentOnRecord>("vaj::model::DocumentOnRecord");
    registerPointer<Document>("vaj::model::DocumentPtr");
    registerPointer<Folder>("vaj::model::FolderPtr");
    registerPointer<Tag>("vaj::model::TagPtr");
}

} // namespace vaj::model
