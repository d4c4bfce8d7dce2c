/*
 * Shared helpers of the aggregate processors. A fact table, built lazily by the subclass, maps
 * JSON member names to property names and optional converters. mapFacts() applies that table to an
 * aggregate, and applyProperties() writes the result into a QObject by property name. The envelope
 * members "_id" and "_pos" are read separately by aggregateId() and aggregatePosition(), and
 * createSyncInfo() links a row to the "_id".
 */
#include "abstractaggregateprocessor.h"

#include "util/db/util/helper.h"
#include "vaj/core/logging/logstream.h"

#include <cmath>
#include <limits>

namespace vaj::network::sync {

AbstractAggregateProcessor::AbstractAggregateProcessor(const SyncDependencies& dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(dependencies)
{
}

const FactMappings& AbstractAggregateProcessor::factMappings()
{
    // The optional tells an unbuilt table from an empty one, so buildFactMappings() runs only once
    // even when it returns no entries.
    if (!m_factMappings)
        m_factMappings = buildFactMappings();
    return *m_factMappings;
}

QMap<QString, QVariant> AbstractAggregateProcessor::mapFacts(const QJsonObject& aggregate)
{
    const FactMappings& table = factMappings();
    QMap<QString, QVariant> values;
    // Keys with no mapping are left out of the result. Only those not starting with '_' are
    // traced, so envelope members make no log noise.
    for (auto it = aggregate.constBegin(); it != aggregate.constEnd(); ++it) {
        const auto mapping = table.constFind(it.key());
        if (mapping != table.constEnd()) {
            const FactConverter& convert = mapping->converter;
            values.insert(
                mapping->propertyName, convert ? convert(it.value()) : jsonValueToVariant(it.value()));
        } else if (!it.key().startsWith(QLatin1Char('_'))) {
            VAJ_LOG(logger(), Trace) << "Unmapped property in JSON: " << it.key();
        }
    }
    return values;
}

void AbstractAggregateProcessor::applyProperties(QObject* target, const QMap<QString, QVariant>& values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        target->setProperty(it.key().toLocal8Bit().constData(), it.value());
}

model::SyncInfoPtr AbstractAggregateProcessor::createSyncInfo(
    model::ModelType modelType, qulonglong modelId, const QJsonObject& aggregate)
{
    model::SyncInfoPtr syncInfo(new model::SyncInfo(nullptr));
    syncInfo->setModelType(int(modelType));
    syncInfo->setModelId(modelId);
    syncInfo->setAggregateId(aggregateId(aggregate));
    return syncInfo;
}

QUuid AbstractAggregateProcessor::aggregateId(const QJsonObject& aggregate)
{
    return helper::uuidFromText(aggregate.value(QLatin1String("_id")).toString());
}

std::optional<int> AbstractAggregateProcessor::aggregatePosition(const QJsonObject& aggregate)
{
    const QJsonValue position = aggregate.value(QLatin1String("_pos"));
    if (!position.isDouble())
        return std::nullopt;
    const double number = position.toDouble();
    // The negated range test also rejects NaN. For example, 3.0 gives 3, while 2.5, -1 or 3e10
    // give no value.
    if (!(number >= 0 && number <= std::numeric_limits<int>::max()) || number != std::trunc(number))
        return std::nullopt;
    return int(number);
}

model::Parameters AbstractAggregateProcessor::writeParameters()
{
    model::Parameters parameters;
    parameters.noHistory = 1;
    parameters.triggeredBy = model::TriggeredBy::System;
    return parameters;
}

} // namespace vaj::network::sync
