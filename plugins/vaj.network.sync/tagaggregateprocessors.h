#pragma once

#include "model/company.h"
#include "model/label.h"
#include "model/person.h"
#include "model/project.h"
#include "tagaggregateprocessor.h"

namespace vaj::network::sync {

// Companies are matched by aggregate id only; no provisioned company is adopted on this path.
class CompanyAggregateProcessor : public TagAggregateProcessor<model::Company>
{
public:
    explicit CompanyAggregateProcessor(QObject* parent = nullptr);
    QString domain() const override { return QStringLiteral("company"); }

protected:
    FactMappings buildFactMappings() override;
    bool completeNew(model::Company& company, const QJsonObject& aggregate) override;
};

class LabelAggregateProcessor : public TagAggregateProcessor<model::Label>
{
public:
    explicit LabelAggregateProcessor(QObject* parent = nullptr);
    QString domain() const override { return QStringLiteral("label"); }

protected:
    FactMappings buildFactMappings() override;
};

class PersonAggregateProcessor : public TagAggregateProcessor<model::Person>
{
public:
    explicit PersonAggregateProcessor(QObject* parent = nullptr);
    QString domain() const override { return QStringLiteral("person"); }

protected:
    FactMappings buildFactMappings() override;
};

class ProjectAggregateProcessor : public TagAggregateProcessor<model::Project>
{
public:
    explicit ProjectAggregateProcessor(QObject* parent = nullptr);
    QString domain() const override { return QStringLiteral("project"); }

protected:
    FactMappings buildFactMappings() override;
};

} // namespace vaj::network::sync
