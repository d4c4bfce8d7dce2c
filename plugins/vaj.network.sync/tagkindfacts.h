#pragma once

#include "model/modeltypes.h"

#include <QString>
#include <QVector>

namespace vaj::network::sync {

// One fact the server keeps of a row, and the record property that holds it.
struct KindFact
{
    const char* fact;
    const char* property;
};

// The facts of the aggregates of a tag kind that sync handles alike, its name first. Down, each
// fact sets its property; up, a new row sends its name as it stands and each other fact whose
// property holds a non-empty text.
struct TagKindFacts
{
    const model::ModelKind* kind;
    QVector<KindFact> facts;
    // "trash/trashed" comes down as the row's trash date.
    bool trashable;
    // The error for a create event without name ("%1", where it stands, is the tag id); null for a
    // kind whose new rows another processor sends.
    const char* missingNameMessage;

    // The error for the create event of that tag id.
    QString missingName(qulonglong tagId) const;
};

// Company, label, person and project, in that order.
const QVector<TagKindFacts>& tagKindFacts();
// The facts of that kind; null for a kind not among them.
const TagKindFacts* tagKindFacts(model::ModelType type);

} // namespace vaj::network::sync
