#include "tagaggregateprocessors.h"

namespace vaj::network::sync {

using model::DomainModel;
using model::ModelType;

CompanyAggregateProcessor::CompanyAggregateProcessor(QObject* parent)
    : TagAggregateProcessor(ModelType::Company, &DomainModel::addCompany, &DomainModel::updateCompany,
        &DomainModel::getCompanyById, parent)
{
}

FactMappings CompanyAggregateProcessor::buildFactMappings()
{
    return {
        { QStringLiteral("company/name"), { QStringLiteral("name"), {} } },
        { QStringLiteral("company.name/display"), { QStringLiteral("displayName"), {} } },
    };
}

bool CompanyAggregateProcessor::completeNew(model::Company& company, const QJsonObject& aggregate)
{
    // A display name the server gave, even an empty one, is kept; none means the name.
    const QJsonValue displayName = aggregate.value(QLatin1String("company.name/display"));
    if (displayName.isString())
        company.setDisplayName(displayName.toString().isNull() ? QLatin1String("") : displayName.toString());
    else
        company.setDisplayName(company.name());
    return true;
}

LabelAggregateProcessor::LabelAggregateProcessor(QObject* parent)
    : TagAggregateProcessor(ModelType::Label, &DomainModel::addLabel, &DomainModel::updateLabel,
        &DomainModel::getLabelById, parent)
{
}

FactMappings LabelAggregateProcessor::buildFactMappings()
{
    return {
        { QStringLiteral("label/name"), { QStringLiteral("name"), {} } },
        { QStringLiteral("trash/trashed"), { QStringLiteral("trashedAt"), trashedToDateTime } },
    };
}

PersonAggregateProcessor::PersonAggregateProcessor(QObject* parent)
    : TagAggregateProcessor(ModelType::Person, &DomainModel::addPerson, &DomainModel::updatePerson,
        &DomainModel::getPersonById, parent)
{
}

FactMappings PersonAggregateProcessor::buildFactMappings()
{
    return {
        { QStringLiteral("person/name"), { QStringLiteral("name"), {} } },
        { QStringLiteral("person/first-name"), { QStringLiteral("firstName"), {} } },
        { QStringLiteral("person/last-name"), { QStringLiteral("lastName"), {} } },
        { QStringLiteral("person/middle-name"), { QStringLiteral("middleName"), {} } },
        { QStringLiteral("person/nickname"), { QStringLiteral("nickName"), {} } },
        { QStringLiteral("trash/trashed"), { QStringLiteral("trashedAt"), trashedToDateTime } },
    };
}

ProjectAggregateProcessor::ProjectAggregateProcessor(QObject* parent)
    : TagAggregateProcessor(ModelType::Project, &DomainModel::addProject, &DomainModel::updateProject,
        &DomainModel::getProjectById, parent)
{
}

FactMappings ProjectAggregateProcessor::buildFactMappings()
{
    return {
        { QStringLiteral("project/name"), { QStringLiteral("name"), {} } },
        { QStringLiteral("project/icon-name"), { QStringLiteral("icon"), {} } },
    };
}

} // namespace vaj::network::sync
