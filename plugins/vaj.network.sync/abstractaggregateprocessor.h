#pragma once

#include "downsyncaggregateprocessor.h"
#include "factmapping.h"
#include "model/dbconnectionprovider.h"
#include "model/domainmodel.h"
#include "model/modeltypes.h"
#include "model/parameters.h"
#include "model/syncinfo.h"
#include "syncdependencies.h"
#include "vaj/core/logging/logger.h"

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QVariant>
#include <optional>

namespace vaj::network::sync {

// The base of the aggregate processors: the fact table, the turning of an aggregate's facts into
// property values, and the sync info that links a local row to its aggregate. Of the dependencies
// it keeps the domain model, the logger and the connection provider; none is owned.
class AbstractAggregateProcessor : public QObject, public DownSyncAggregateProcessor
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::sync::DownSyncAggregateProcessor)

public:
    explicit AbstractAggregateProcessor(const SyncDependencies& dependencies, QObject* parent = nullptr);

    QObject* asQObject() override { return this; }

    const SyncDependencies& dependencies() const { return m_dependencies; }
    model::DomainModel* domainModel() const { return m_dependencies.domainModel; }
    core::logging::LoggerPtr logger() const { return m_dependencies.logger; }
    model::DbConnectionProvider* dbConnectionProvider() const { return m_dependencies.dbConnectionProvider; }

    // The fact table, built once on first use.
    const FactMappings& factMappings();

    // Property name to converted value for every fact of the aggregate the table knows; other
    // facts are traced, envelope members ("_id", "_pos", ...) skipped.
    QMap<QString, QVariant> mapFacts(const QJsonObject& aggregate);
    // Writes each value into the target by property name.
    static void applyProperties(QObject* target, const QMap<QString, QVariant>& values);
    // A new, unsaved link of the row to the aggregate's "_id" (null when "_id" is no UUID).
    static model::SyncInfoPtr createSyncInfo(
        model::ModelType modelType, qulonglong modelId, const QJsonObject& aggregate);

    // The aggregate's "_id"; the null UUID when it is missing or no UUID.
    static QUuid aggregateId(const QJsonObject& aggregate);
    // The aggregate's "_pos" when it is a whole number the sync info can hold.
    static std::optional<int> aggregatePosition(const QJsonObject& aggregate);
    // What came from the server is not written to the change log, so it is never sent back.
    static model::Parameters writeParameters();

protected:
    // The processor's own table; called once.
    virtual FactMappings buildFactMappings() { return {}; }

private:
    const SyncDependencies m_dependencies;
    std::optional<FactMappings> m_factMappings;
};

} // namespace vaj::network::sync
