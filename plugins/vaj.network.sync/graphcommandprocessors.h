#pragma once

#include "historyeventprocessor.h"
#include "model/domainmodel.h"
#include "model/modeltypes.h"
#include "vaj/core/logging/logger.h"

#include <QJsonObject>
#include <QObject>

namespace vaj::network::sync {

// Base of the processors of tag bindings: a binding is an edge of the user's graph aggregate
// from the document's aggregate (source) to the tag's aggregate (target). The up-sync runner
// adds the graph aggregate and its order.
class GraphEventProcessor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(vaj::model::DomainModel* domainModel READ domainModel WRITE setDomainModel)
    Q_PROPERTY(vaj::core::logging::LoggerPtr logger READ logger WRITE setLogger)

public:
    explicit GraphEventProcessor(QObject* parent = nullptr);

    model::DomainModel* domainModel() const { return m_domainModel; }
    void setDomainModel(model::DomainModel* domainModel) { m_domainModel = domainModel; }
    core::logging::LoggerPtr logger() const { return m_logger; }
    void setLogger(const core::logging::LoggerPtr& logger) { m_logger = logger; }

    // The kind of tag that an event of that type binds; 0 for other types.
    static model::ModelType modelTypeForEventType(const QString& type);
    // Puts "source" and "target" into the command; an end without aggregate is left out (the
    // runner never sends half an edge).
    void addEdgeEnds(QJsonObject& command, const model::HistoryEvent& event);

private:
    model::DomainModel* m_domainModel = nullptr;
    core::logging::LoggerPtr m_logger;
};

class EdgeAddEventProcessor : public GraphEventProcessor, public HistoryEventProcessor
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::sync::HistoryEventProcessor)
public:
    using GraphEventProcessor::GraphEventProcessor;
    HistoryEventProcessingReply* process(model::HistoryEvent* event) override;
};

class EdgeRemoveEventProcessor : public GraphEventProcessor, public HistoryEventProcessor
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::sync::HistoryEventProcessor)
public:
    using GraphEventProcessor::GraphEventProcessor;
    HistoryEventProcessingReply* process(model::HistoryEvent* event) override;
};

// The eight processors differ only in the event type they are registered for.
class BindCompanyEventProcessor : public EdgeAddEventProcessor
{
    Q_OBJECT
    Q_CLASSINFO("type", "document/bindCompany")
    Q_CLASSINFO("graphCommand", "true")
public:
    explicit BindCompanyEventProcessor(QObject* parent = nullptr)
        : EdgeAddEventProcessor(parent)
    {
    }
    QObject* asQObject() override { return this; }
};

class UnbindCompanyEventProcessor : public EdgeRemoveEventProcessor
{
    Q_OBJECT
    Q_CLASSINFO("type", "document/unbindCompany")
    Q_CLASSINFO("graphCommand", "true")
public:
    explicit UnbindCompanyEventProcessor(QObject* parent = nullptr)
        : EdgeRemoveEventProcessor(parent)
    {
    }
    QObject* asQObject() override { return this; }
};

class BindPersonEventProcessor : public EdgeAddEventProcessor
{
    Q_OBJECT
    Q_CLASSINFO("type", "document/bindPerson")
    Q_CLASSINFO("graphCommand", "true")
public:
    explicit BindPersonEventProcessor(QObject* parent = nullptr)
        : EdgeAddEventProcessor(parent)
    {
    }
    QObject* asQObject() override { return this; }
};

class UnbindPersonEventProcessor : public EdgeRemoveEventProcessor
{
    Q_OBJECT
    Q_CLASSINFO("type", "document/unbindPerson")
    Q_CLASSINFO("graphCommand", "true")
public:
    explicit UnbindPersonEventProcessor(QObject* parent = nullptr)
        : EdgeRemoveEventProcessor(parent)
    {
    }
    QObject* asQObject() override { return this; }
};

class BindLocationEventProcessor : public EdgeAddEventProcessor
{
    Q_OBJECT
    Q_CLASSINFO("type", "document/bindLocation")
    Q_CLASSINFO("graphCommand", "true")
public:
    explicit BindLocationEventProcessor(QObject* parent = nullptr)
        : EdgeAddEventProcessor(parent)
    {
    }
    QObject* asQObject() override { return this; }
};

class UnbindLocationEventProcessor : public EdgeRemoveEventProcessor
{
    Q_OBJECT
    Q_CLASSINFO("type", "document/unbindLocation")
    Q_CLASSINFO("graphCommand", "true")
public:
    explicit UnbindLocationEventProcessor(QObject* parent = nullptr)
        : EdgeRemoveEventProcessor(parent)
    {
    }
    QObject* asQObject() override { return this; }
};

class BindLabelEventProcessor : public EdgeAddEventProcessor
{
    Q_OBJECT
    Q_CLASSINFO("type", "document/bindLabel")
    Q_CLASSINFO("graphCommand", "true")
public:
    explicit BindLabelEventProcessor(QObject* parent = nullptr)
        : EdgeAddEventProcessor(parent)
    {
    }
    QObject* asQObject() override { return this; }
};

class UnbindLabelEventProcessor : public EdgeRemoveEventProcessor
{
    Q_OBJECT
    Q_CLASSINFO("type", "document/unbindLabel")
    Q_CLASSINFO("graphCommand", "true")
public:
    explicit UnbindLabelEventProcessor(QObject* parent = nullptr)
        : EdgeRemoveEventProcessor(parent)
    {
    }
    QObject* asQObject() override { return this; }
};

} // namespace vaj::network::sync
