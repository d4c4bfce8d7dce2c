#pragma once

#include "search/querycontext.h"

#include <QUrlQuery>

namespace vaj::model {
class DomainModel;
}

namespace vaj::search {

// The query part of a search URL: "query", "sortBy", "sortDirection", then one item per
// parameter (its type key with the id, or the type string for document types).
QUrlQuery toUrlQuery(const QueryContextData& data);
// Names of tagged objects are looked up afresh through the model (which may be null: names stay
// empty). "sortDirection" wins over the direction that follows from "sortBy".
QueryContextData fromUrlQuery(const QUrlQuery& query, vaj::model::DomainModel* model);
// Null when the item names no parameter.
QueryContextParameter parameterFromUrlItem(
    const QString& type, const QString& value, vaj::model::DomainModel* model);

} // namespace vaj::search
