/*
 * Builds the sync processors for tag kinds. Companies get a subclass that fills a new company's
 * display name. Labels, persons and projects get plain TagAggregateProcessor instances, each bound
 * to the domain model's add, update and get-by-id members for its record type.
 * createTagAggregateProcessor chooses by model type.
 */
#include "tagaggregateprocessors.h"

#include "model/label.h"
#include "model/person.h"
#include "model/project.h"

namespace vaj::network::sync {

using model::DomainModel;
using model::ModelType;

CompanyAggregateProcessor::CompanyAggregateProcessor(const SyncDependencies& dependencies, QObject* parent)
    : TagAggregateProcessor(ModelType::Company, &DomainModel::addCompany, &DomainModel::updateCompany,
        &DomainModel::getCompanyById, dependencies, parent)
{
}

// Example: a display member holding "" keeps an empty display name. No display member, or one that
// is not a string, copies the name already applied from "company/name".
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

// Location has no case here, so it gets null like every other unlisted type. Each returned
// processor is a QObject child of parent.
ModelAggregateProcessor* createTagAggregateProcessor(
    ModelType type, const SyncDependencies& dependencies, QObject* parent)
{
    switch (type) {
    case ModelType::Company:
        return new CompanyAggregateProcessor(dependencies, parent);
    case ModelType::Label:
        return new TagAggregateProcessor<model::Label>(type, &DomainModel::addLabel,
            &DomainModel::updateLabel, &DomainModel::getLabelById, dependencies, parent);
    case ModelType::Person:
        return new TagAggregateProcessor<model::Person>(type, &DomainModel::addPerson,
            &DomainModel::updatePerson, &DomainModel::getPersonById, dependencies, parent);
    case ModelType::Project:
        return new TagAggregateProcessor<model::Project>(type, &DomainModel::addProject,
            &DomainModel::updateProject, &DomainModel::getProjectById, dependencies, parent);
    default:
        return nullptr;
    }
}

} // namespace vaj::network::sync
