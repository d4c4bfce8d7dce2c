/*
 * Sets up the generic tag aggregate processor for locations with the domain model's location add,
 * update and lookup calls. It maps the server's location facts to location properties. A new
 * location is finished by filling a missing name and reading its coordinates.
 */
#include "locationaggregateprocessor.h"

#include "vaj/core/logging/logstream.h"

namespace vaj::network::sync {

using model::DomainModel;

LocationAggregateProcessor::LocationAggregateProcessor(const SyncDependencies& dependencies, QObject* parent)
    : TagAggregateProcessor(model::ModelType::Location, &DomainModel::addLocation,
        &DomainModel::updateLocation, &DomainModel::getLocationById, dependencies, parent)
{
}

FactMappings LocationAggregateProcessor::buildFactMappings()
{
    return {
        { QStringLiteral("location/name"), { QStringLiteral("name"), {} } },
        { QStringLiteral("location/city"), { QStringLiteral("city"), {} } },
        { QStringLiteral("location/country"), { QStringLiteral("country"), {} } },
        { QStringLiteral("location/state"), { QStringLiteral("state"), {} } },
        { QStringLiteral("location/area-code"), { QStringLiteral("areaCode"), {} } },
        { QStringLiteral("location/zip-code"), { QStringLiteral("zipCode"), {} } },
        { QStringLiteral("location/population"), { QStringLiteral("population"), {} } },
    };
}

bool LocationAggregateProcessor::completeNew(model::Location& location, const QJsonObject& aggregate)
{
    // Tries city, then state, then country, until the name is non-empty. A missing fact reads as
    // an empty string, so the next one is tried: with no name, no city and the state "Texas", the
    // name becomes "Texas".
    for (const char* fallback : { "location/city", "location/state", "location/country" }) {
        if (!location.name().isEmpty())
            break;
        location.setName(aggregate.value(QLatin1String(fallback)).toString());
    }
    if (location.name().isEmpty()) {
        VAJ_LOG(logger(), Error) << "No name for location "
                                 << aggregate.value(QLatin1String("_id")).toString();
        return false;
    }
    const QJsonValue coordinates = aggregate.value(QLatin1String("location/coordinates"));
    if (coordinates.isObject()) {
        // A coordinates object without lat or lon sets that value to 0.
        location.setLatitude(coordinates[QLatin1String("lat")].toDouble(0));
        location.setLongitude(coordinates[QLatin1String("lon")].toDouble(0));
    }
    return true;
}

} // namespace vaj::network::sync
