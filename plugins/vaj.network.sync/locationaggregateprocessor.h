#pragma once

#include "model/location.h"
#include "tagaggregateprocessor.h"

namespace vaj::network::sync {

// Locations: a new one without a name is named by its city, state or country, and takes its
// coordinates; an update applies the mapped facts only.
class LocationAggregateProcessor : public TagAggregateProcessor<model::Location>
{
public:
    explicit LocationAggregateProcessor(const SyncDependencies& dependencies, QObject* parent = nullptr);

protected:
    FactMappings buildFactMappings() override;
    bool completeNew(model::Location& location, const QJsonObject& aggregate) override;
};

} // namespace vaj::network::sync
