/*
 * Turns local location history events into server commands. A create event becomes
 * "location/create", and an update event becomes "fact/assert" on the location's aggregate. Both
 * are filled by addFacts from the event's change data, which copies each set property under its
 * fact name.
 */
#include "locationcommandprocessors.h"

#include "eventprocessingreplies.h"
#include "model/historyevent.h"
#include "model/syncinfo.h"
#include "util/db/util/helper.h"

namespace vaj::network::sync {

namespace {

bool hasText(const QJsonValue& value)
{
    // Only a non-empty string counts; numbers, null and empty strings are left out.
    return value.isString() && !value.toString().isEmpty();
}

void addText(const QJsonObject& source, const char* member, const char* fact, QJsonObject& command)
{
    const QJsonValue value = source.value(QLatin1String(member));
    if (hasText(value))
        command.insert(QLatin1String(fact), value);
}

} // namespace

LocationCommandConverter::LocationCommandConverter(const SyncDependencies& dependencies, QObject* parent)
    : EventProcessorBase(dependencies, parent)
{
}

void LocationCommandConverter::addFacts(const QJsonObject& source, QJsonObject& command)
{
    const QString nameFact = QStringLiteral("location/name");
    addText(source, "areaCode", "location/area-code", command);
    // The name is sent whenever it is present and not null, even when it is empty or not a string.
    const QJsonValue name = source.value(QStringLiteral("name"));
    if (!name.isUndefined() && !name.isNull())
        command.insert(nameFact, name);
    const QJsonValue city = source.value(QStringLiteral("city"));
    // The name goes in first, so the city fills it only when none was given: {"city": "Lyon"}
    // gives both location/name and location/city "Lyon".
    if (hasText(city)) {
        command.insert(QStringLiteral("location/city"), city);
        if (!command.contains(nameFact))
            command.insert(nameFact, city);
    }
    // 0 is a real coordinate (the equator, the prime meridian).
    const QJsonValue latitude = source.value(QStringLiteral("latitude"));
    const QJsonValue longitude = source.value(QStringLiteral("longitude"));
    // Both must be numbers; one alone sends no coordinates.
    if (latitude.isDouble() && longitude.isDouble()) {
        command.insert(QStringLiteral("location/coordinates"),
            QJsonObject { { QStringLiteral("lat"), latitude }, { QStringLiteral("lon"), longitude } });
    }
    addText(source, "country", "location/country", command);
    const QJsonValue population = source.value(QStringLiteral("population"));
    // Population goes as given, either a number or a non-empty string.
    if (population.isDouble() || hasText(population))
        command.insert(QStringLiteral("location/population"), population);
    addText(source, "state", "location/state", command);
    addText(source, "zipCode", "location/zip-code", command);
}

LocationCreateEventProcessor::LocationCreateEventProcessor(
    const SyncDependencies& dependencies, QObject* parent)
    : LocationCommandConverter(dependencies, parent)
{
}

HistoryEventProcessingReply* LocationCreateEventProcessor::process(model::HistoryEvent* event)
{
    QJsonObject command { { QStringLiteral("_command"), QStringLiteral("location/create") } };
    addFacts(event->changeDataObject(), command);
    // Unlike the update, the create reply also takes the signed uuid manager and the event id.
    return new UuidFetchingCommandReply(signedUuidManager(), command, this, event->id());
}

LocationUpdateEventProcessor::LocationUpdateEventProcessor(
    const SyncDependencies& dependencies, QObject* parent)
    : LocationCommandConverter(dependencies, parent)
    , m_domainModel(dependencies.domainModel)
{
}

HistoryEventProcessingReply* LocationUpdateEventProcessor::process(model::HistoryEvent* event)
{
    QJsonObject command { { QStringLiteral("_command"), QStringLiteral("fact/assert") } };
    // Without a domain model or sync info for the location, the command goes without "_aggregate".
    if (m_domainModel) {
        if (const model::SyncInfoPtr info
            = m_domainModel->getSyncInfoById(model::ModelType::Location, event->tagId()))
            command.insert(QStringLiteral("_aggregate"), helper::uuidText(info->aggregateId()));
    }
    addFacts(event->changeDataObject(), command);
    return new DummyEventProcessingReply(command, this);
}

} // namespace vaj::network::sync
