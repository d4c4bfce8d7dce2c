/*
 * Holds the fixed table of tag kinds that sync treats alike, and looks entries up by model type.
 * Each entry gives the kind's fact-to-property pairs, whether it can be trashed, and its
 * missing-name error text.
 */
#include "tagkindfacts.h"

namespace vaj::network::sync {

using model::ModelType;

// Example: a label with tag id 42 gives "Label name is a mandatory attribute for #42". The project
// text has no "%1" and is returned unchanged. Company's null message yields an empty string.
QString TagKindFacts::missingName(qulonglong tagId) const
{
    const QString message = QString::fromLatin1(missingNameMessage);
    return message.contains(QLatin1String("%1")) ? message.arg(tagId) : message;
}

const QVector<TagKindFacts>& tagKindFacts()
{
    // Built once, on first use. The pointers that tagKindFacts(type) returns point into this
    // static vector and stay valid for the rest of the program.
    static const QVector<TagKindFacts> kinds {
        { model::modelKind(ModelType::Company),
            { { "company/name", "name" }, { "company.name/display", "displayName" } }, false, nullptr },
        { model::modelKind(ModelType::Label), { { "label/name", "name" } }, true,
            "Label name is a mandatory attribute for #%1" },
        { model::modelKind(ModelType::Person),
            { { "person/name", "name" }, { "person/first-name", "firstName" },
                { "person/last-name", "lastName" }, { "person/middle-name", "middleName" },
                { "person/nickname", "nickName" } },
            true, "Person name is a mandatory attribute for #%1" },
        { model::modelKind(ModelType::Project),
            { { "project/name", "name" }, { "project/icon-name", "icon" } }, false,
            "Project without name cannot be up-synced" },
    };
    return kinds;
}

const TagKindFacts* tagKindFacts(ModelType type)
{
    // A linear search over four entries that returns the first kind whose model type matches.
    for (const TagKindFacts& kind : tagKindFacts()) {
        if (kind.kind->modelType == type)
            return &kind;
    }
    return nullptr;
}

} // namespace vaj::network::sync
