#pragma once

#include "model/company.h"
#include "tagaggregateprocessor.h"

namespace vaj::network::sync {

// Companies are matched by aggregate id only; no provisioned company is adopted on this path.
class CompanyAggregateProcessor : public TagAggregateProcessor<model::Company>
{
public:
    explicit CompanyAggregateProcessor(const SyncDependencies& dependencies, QObject* parent = nullptr);

protected:
    bool completeNew(model::Company& company, const QJsonObject& aggregate) override;
};

// The processor of the aggregates of a kind in the table of tag kind facts (company, label,
// person, project), a child of parent; null for any other kind.
ModelAggregateProcessor* createTagAggregateProcessor(
    model::ModelType type, const SyncDependencies& dependencies, QObject* parent);

} // namespace vaj::network::sync
