#pragma once

#include "downsyncaggregateprocessor.h"
#include "factmapping.h"
#include "model/dbconnectionprovider.h"
#include "model/domainmodel.h"
#include "model/modeltypes.h"
#include "model/parameters.h"
#include "model/syncinfo.h"
#include "vaj/core/logging/logger.h"

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QVariant>
#include <optional>

namespace vaj::network::sync {

// The base of the aggregate processors: the fact table, the turning of an aggregate's facts into
// property values, and the sync info that links a local row to its aggregate. Its collaborators
// are set by name after construction; none is owned.
class AbstractAggregateProcessor : public QObject, public DownSyncAggregateProcessor
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::sync::DownSyncAggregateProcessor)
    Q_PROPERTY(vaj::model::DomainModel* domainModel READ domainModel WRITE setDomainModel)
    Q_PROPERTY(vaj::core::logging::LoggerPtr logger READ logger WRITE setLogger)
    Q_PROPERTY(vaj::model::DbConnectionProvider* dbConnectionProvider READ dbConnectionProvider WRITE
            setDbConnectionProvider)

public:
    explicit AbstractAggregateProcessor(QObject* parent = nullptr);

    QObject* asQObject() override { return this; }

    model::DomainModel* domainModel() const { return m_domainModel; }
    void setDomainModel(model::DomainModel* domainModel) { m_domainModel = domainModel; }
    core::logging::LoggerPtr logger() const { return m_logger; }
    void setLogger(const core::logging::LoggerPtr& logger) { m_logger = logger; }
    model::DbConnectionProvider* dbConnectionProvider() const { return m_dbConnectionProvider; }
    void setDbConnectionProvider(model::DbConnectionProvider* provider) { m_dbConnectionProvider = provider; }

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
    model::DomainModel* m_domainModel = nullptr;
    core::logging::LoggerPtr m_logger;
    model::DbConnectionProvider* m_dbConnectionProvider = nullptr;
    std::optional<FactMappings> m_factMappings;
};

} // namespace vaj::network::sync
