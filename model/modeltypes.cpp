/*
 * Holds the single static table of model kinds and the lookups over it. Each finder walks the
 * table in order and returns the first matching entry, or null. The name helpers are thin wrappers
 * over those finders. The file also registers the model's enums, record type and shared pointers
 * as meta types, with a converter from each pointer to QObject*.
 */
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

#include <QMetaType>
#include <iterator>

namespace vaj::model {

namespace {

// The one table of model kinds; everything that maps types, names, tables or sync names reads it.
constexpr KindBinding TagBinding { "DocumentsTags", "documentId", "tagId" };
// Documents and folders are bound to nothing; the null table tells callers there is no binding.
constexpr KindBinding NoBinding { nullptr, nullptr, nullptr };
// Null-ended so kindNameParts can walk them without a length.
constexpr const char* PersonNameParts[] = { "firstName", "middleName", "lastName", "nickName", nullptr };
constexpr const char* LocationNameParts[] = { "city", "country", "state", nullptr };

// Entries follow ModelType order, and nameParts defaults to null where an entry leaves it out.
// Among the tag kinds only Project has edgesSynced false.
const ModelKind Kinds[] = {
    { ModelType::Document, TagType::Undefined, "Document", &Document::staticMetaObject, "Documents", "id",
        nullptr, nullptr, "Documents", "name", NoBinding, "document", "document/create", nullptr, nullptr,
        false },
    { ModelType::Label, TagType::Label, "Label", &Label::staticMetaObject, "Tags", "id", "id",
        "vaj.data.tags.LabelTag", "Tags", "name", TagBinding, "label", "label/create", "document/bindLabel",
        "document/unbindLabel", true },
    { ModelType::Company, TagType::Company, "Company", &Company::staticMetaObject, "Companies", "id", "tagId",
        "vaj.data.tags.OrganizationTag", "Companies", "displayName", TagBinding, "company", "company/create",
        "document/bindCompany", "document/unbindCompany", true },
    { ModelType::Person, TagType::Person, "Person", &Person::staticMetaObject, "People", "id", "tagId",
        "vaj.data.tags.PersonTag", "Tags", "name", TagBinding, "person", "person/create",
        "document/bindPerson", "document/unbindPerson", true, PersonNameParts },
    { ModelType::Location, TagType::Location, "Location", &Location::staticMetaObject, "Locations", "id",
        "tagId", "vaj.data.tags.LocationTag", "Tags", "name", TagBinding, "location", "location/create",
        "document/bindLocation", "document/unbindLocation", true, LocationNameParts },
    { ModelType::Folder, TagType::Undefined, "Folder", &Folder::staticMetaObject, "Folders", "id", nullptr,
        nullptr, "Folders", "name", NoBinding, "folder", nullptr, nullptr, nullptr, false },
    // Project bindings are recorded but not synchronised.
    { ModelType::Project, TagType::Project, "Project", &Project::staticMetaObject, "Projects", "id", "tagId",
        "vaj.data.tags.ProjectTag", "Tags", "name", TagBinding, "project", "project/create",
        "document/bindProject", "document/unbindProject", false },
};

} // namespace

ModelKinds modelKinds()
{
    // Ranges over the whole array, so iteration keeps the table's order.
    return { std::begin(Kinds), std::end(Kinds) };
}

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
    // Undefined is rejected up front because the Document and Folder entries carry Undefined and
    // would otherwise match first.
    if (type == TagType::Undefined)
        return nullptr;
    for (const ModelKind& kind : Kinds) {
        if (kind.tagType == type)
            return &kind;
    }
    return nullptr;
}

const ModelKind* modelKindOfDomain(const QString& domain)
{
    for (const ModelKind& kind : Kinds) {
        if (domain == QLatin1String(kind.domain))
            return &kind;
    }
    return nullptr;
}

const ModelKind* modelKindOfBindingEvent(const QString& eventType)
{
    for (const ModelKind& kind : Kinds) {
        // Kinds with a null bindEvent (Document and Folder) are skipped. A binding kind matches
        // both its bind and unbind event; for example, "document/unbindPerson" gives Person.
        if (kind.bindEvent
            && (eventType == QLatin1String(kind.bindEvent) || eventType == QLatin1String(kind.unbindEvent)))
            return &kind;
    }
    return nullptr;
}

QString kindTable(const ModelKind* kind)
{
    return kind ? QString::fromLatin1(kind->table) : QString();
}

QStringList kindNameParts(const ModelKind& kind)
{
    QStringList parts;
    // Stops at the null end marker. A null nameParts, as for Company, gives an empty list.
    for (const char* const* part = kind.nameParts; part && *part; ++part)
        parts << QLatin1String(*part);
    return parts;
}

QString modelTypeName(ModelType type)
{
    const ModelKind* kind = modelKind(type);
    return kind ? QString::fromLatin1(kind->name) : QString();
}

QString tagTypeName(TagType type)
{
    // Undefined has no table entry, so it is named here. An unknown value gives an empty, non-null
    // string, unlike modelTypeName's null string.
    if (type == TagType::Undefined)
        return QStringLiteral("Undefined");
    const ModelKind* kind = modelKind(type);
    return kind ? QString::fromLatin1(kind->name) : QStringLiteral("");
}

namespace {

template <class T> void registerPointer(const char* name)
{
    qRegisterMetaType<QSharedPointer<T>>(name);
    // The converter lets a QVariant holding the pointer be read as QObject*. The check skips
    // registering it again when registerMetaTypes is called repeatedly.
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
