#pragma once

#include "historyeventprocessor.h"
#include "model/domainmodel.h"
#include "signeduuidmanager.h"
#include "vaj/core/logging/logger.h"

#include <QJsonObject>
#include <QObject>

namespace vaj::network::sync {

// Turns a location's change data (properties by name) into the server's location facts.
class LocationCommandConverter : public QObject
{
    Q_OBJECT
public:
    explicit LocationCommandConverter(QObject* parent = nullptr);

    // Texts go up when not empty, except that a present name goes up even when empty, and a
    // missing name is the city's. Coordinates go up when both are numbers, the population as
    // the number or text it is.
    static void addFacts(const QJsonObject& source, QJsonObject& command);
};

// "location/create": the facts and a server-signed new aggregate id.
class LocationCreateEventProcessor : public LocationCommandConverter, public HistoryEventProcessor
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::sync::HistoryEventProcessor)
    Q_CLASSINFO("type", "location/create")
    Q_CLASSINFO("graphCommand", "false")
    Q_PROPERTY(vaj::core::logging::LoggerPtr logger READ logger WRITE setLogger)
    Q_PROPERTY(vaj::network::sync::SignedUuidManager* signedUuidManager READ signedUuidManager WRITE
            setSignedUuidManager)

public:
    explicit LocationCreateEventProcessor(QObject* parent = nullptr);

    core::logging::LoggerPtr logger() const { return m_logger; }
    void setLogger(const core::logging::LoggerPtr& logger) { m_logger = logger; }
    SignedUuidManager* signedUuidManager() const { return m_signedUuidManager; }
    void setSignedUuidManager(SignedUuidManager* manager) { m_signedUuidManager = manager; }

    QObject* asQObject() override { return this; }
    HistoryEventProcessingReply* process(model::HistoryEvent* event) override;

private:
    core::logging::LoggerPtr m_logger;
    SignedUuidManager* m_signedUuidManager = nullptr;
};

// "location/update" as "fact/assert" on the location's aggregate; without one the command has no
// "_aggregate" and the runner holds it back.
class LocationUpdateEventProcessor : public LocationCommandConverter, public HistoryEventProcessor
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::sync::HistoryEventProcessor)
    Q_CLASSINFO("type", "location/update")
    Q_CLASSINFO("graphCommand", "false")
    Q_PROPERTY(vaj::core::logging::LoggerPtr logger READ logger WRITE setLogger)
    Q_PROPERTY(vaj::network::sync::SignedUuidManager* signedUuidManager READ signedUuidManager WRITE
            setSignedUuidManager)
    Q_PROPERTY(vaj::model::DomainModel* domainModel READ domainModel WRITE setDomainModel)

public:
    explicit LocationUpdateEventProcessor(QObject* parent = nullptr);

    core::logging::LoggerPtr logger() const { return m_logger; }
    void setLogger(const core::logging::LoggerPtr& logger) { m_logger = logger; }
    SignedUuidManager* signedUuidManager() const { return m_signedUuidManager; }
    void setSignedUuidManager(SignedUuidManager* manager) { m_signedUuidManager = manager; }
    model::DomainModel* domainModel() const { return m_domainModel; }
    void setDomainModel(model::DomainModel* domainModel) { m_domainModel = domainModel; }

    QObject* asQObject() override { return this; }
    HistoryEventProcessingReply* process(model::HistoryEvent* event) override;

private:
    core::logging::LoggerPtr m_logger;
    SignedUuidManager* m_signedUuidManager = nullptr;
    model::DomainModel* m_domainModel = nullptr;
};

} // namespace vaj::network::sync
