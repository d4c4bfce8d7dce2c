#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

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

// How the rows of a kind are bound to documents: a row of the binding table holds the document's
// id and the id of the kind's row in [Tags].
struct KindBinding
{
    const char* table;
    const char* documentColumn;
    const char* tagColumn;
};

// One kind of model row, as every layer names it:
// - modelType, tagType (Undefined for documents and folders), name, and the record class;
// - storage: the kind's own table ("Tags" for labels, whose rows are tags), its id column, the
//   column that holds its row in [Tags] (the id itself for labels; null for documents and
//   folders), the value of [Tags].[type] for its tags (null for documents and folders), the table
//   and column of the name users see it by, and its binding to documents (null table for none);
// - sync: the domain of its aggregates on the server, the event type (and command name) that
//   creates one (null for none), and the event types of binding and unbinding a document (null for
//   none); edgesSynced says whether those go up as edges of the graph aggregate.
struct ModelKind
{
    ModelType modelType;
    TagType tagType;
    const char* name;
    const QMetaObject* meta;

    const char* table;
    const char* idColumn;
    const char* tagIdColumn;
    const char* tagTypeId;
    const char* nameTable;
    const char* nameColumn;
    KindBinding binding;

    const char* domain;
    const char* createEvent;
    const char* bindEvent;
    const char* unbindEvent;
    bool edgesSynced;

    // The other columns of its own table that name a row besides its name column (a person's
    // first, middle, last and nick name), null-ended; null for none.
    const char* const* nameParts = nullptr;
};

// Every kind, in the order of ModelType's values; for range-for.
struct ModelKinds
{
    const ModelKind* first;
    const ModelKind* last;
    const ModelKind* begin() const { return first; }
    const ModelKind* end() const { return last; }
};
ModelKinds modelKinds();

// The kind of a model type or tag type; null for None, Undefined and any other value.
const ModelKind* modelKind(ModelType type);
const ModelKind* modelKind(TagType type);
// The kind whose aggregates the server keeps under that domain ("company"); null for none.
const ModelKind* modelKindOfDomain(const QString& domain);
// The kind whose documents' bindings or unbindings that event type records; null for any other.
const ModelKind* modelKindOfBindingEvent(const QString& eventType);
// The table of the kind's own rows ("Tags" for labels); empty for no kind.
QString kindTable(const ModelKind* kind);
// The kind's nameParts as a list.
QStringList kindNameParts(const ModelKind& kind);

// "Document" ... "Project"; a null string for any other value.
QString modelTypeName(ModelType type);
// "Undefined" ... "Project"; an empty string for any other value.
QString tagTypeName(TagType type);

// Registers the record and shared-pointer types for queued signals; safe to call repeatedly.
void registerMetaTypes();

} // namespace vaj::model

Q_DECLARE_METATYPE(vaj::model::ModelType)
Q_DECLARE_METATYPE(vaj::model::TagType)
