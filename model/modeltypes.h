#pragma once

#include <QMetaType>
#include <QString>

namespace vaj::model {

// The type of a synchronised row; 0 stands for no type.
enum class ModelType {
    None = 0,
    Document = 1,
    Label = 2,
    Company = 3,
    Person = 4,
    Location = 5,
    Folder = 6,
    Project = 7
};

// The kind of a tag as the domain model's signals carry it.
enum class TagType { Undefined = 0, Company = 1, Person = 2, Location = 3, Label = 4, Project = 5 };

// One kind of model row: its synchronised type, its tag type (Undefined for documents and
// folders), its name, and its record class, whose TableName is its table.
struct ModelKind
{
    ModelType modelType;
    TagType tagType;
    const char* name;
    const QMetaObject* meta;
};
// The kind of a model type or tag type; null for None, Undefined and any other value.
const ModelKind* modelKind(ModelType type);
const ModelKind* modelKind(TagType type);
// The table of the kind's own rows ("Tags" for labels); empty for no kind.
QString kindTable(const ModelKind* kind);

// "Document" ... "Project"; a null string for any other value.
QString modelTypeName(ModelType type);
// "Undefined" ... "Project"; an empty string for any other value.
QString tagTypeName(TagType type);

// Registers the record and shared-pointer types for queued signals; safe to call repeatedly.
void registerMetaTypes();

} // namespace vaj::model

Q_DECLARE_METATYPE(vaj::model::ModelType)
Q_DECLARE_METATYPE(vaj::model::TagType)
