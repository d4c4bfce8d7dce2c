#include "model/modeltypes.h"

#include "model/company.h"
#include "model/document.h"
#include "model/documentonrecord.h"
#include "model/folder.h"
#include "model/label.h"
#include "model/location.h"
#include "model/person.h"
#include "model/project.h"
#include "model/tag.h"

#include <QMetaClassInfo>
#include <QMetaType>

namespace vaj::model {

namespace {

// The one table of model kinds; everything that maps types, names or tables reads it.
const ModelKind Kinds[] = {
    { ModelType::Document, TagType::Undefined, "Document", &Document::staticMetaObject },
    { ModelType::Label, TagType::Label, "Label", &Label::staticMetaObject },
    { ModelType::Company, TagType::Company, "Company", &Company::staticMetaObject },
    { ModelType::Person, TagType::Person, "Person", &Person::staticMetaObject },
    { ModelType::Location, TagType::Location, "Location", &Location::staticMetaObject },
    { ModelType::Folder, TagType::Undefined, "Folder", &Folder::staticMetaObject },
    { ModelType::Project, TagType::Project, "Project", &Project::staticMetaObject },
};

} // namespace

const ModelKind* modelKind(ModelType type)
{
    for (const ModelKind& kind : Kinds) {
        if (kind.modelType == type)
            return &kind;
    }
    return nullptr;
}

const ModelKind* modelKind(TagType type)
{
    if (type == TagType::Undefined)
        return nullptr;
    for (const ModelKind& kind : Kinds) {
        if (kind.tagType == type)
            return &kind;
    }
    return nullptr;
}

QString kindTable(const ModelKind* kind)
{
    if (!kind)
        return QString();
    const int index = kind->meta->indexOfClassInfo("TableName");
    return index < 0 ? QString() : QString::fromLatin1(kind->meta->classInfo(index).value());
}

QString modelTypeName(ModelType type)
{
    const ModelKind* kind = modelKind(type);
    return kind ? QString::fromLatin1(kind->name) : QString();
}

QString tagTypeName(TagType type)
{
    if (type == TagType::Undefined)
        return QStringLiteral("Undefined");
    const ModelKind* kind = modelKind(type);
    return kind ? QString::fromLatin1(kind->name) : QStringLiteral("");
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
