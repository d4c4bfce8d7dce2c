#pragma once

#include "historyeventprocessor.h"
#include "signeduuidmanager.h"
#include "vaj/core/logging/logger.h"

#include <QJsonObject>
#include <QObject>

namespace vaj::network::sync {

// Base of the processors of new labels, persons and projects: the command of the same name with
// the row's facts and a server-signed new aggregate id. An event without "name" can never be sent.
class CreateEventProcessor : public QObject, public HistoryEventProcessor
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::sync::HistoryEventProcessor)
    Q_PROPERTY(vaj::core::logging::LoggerPtr logger READ logger WRITE setLogger)
    Q_PROPERTY(vaj::network::sync::SignedUuidManager* signedUuidManager READ signedUuidManager WRITE
            setSignedUuidManager)

public:
    explicit CreateEventProcessor(QObject* parent = nullptr);

    core::logging::LoggerPtr logger() const { return m_logger; }
    void setLogger(const core::logging::LoggerPtr& logger) { m_logger = logger; }
    SignedUuidManager* signedUuidManager() const { return m_signedUuidManager; }
    void setSignedUuidManager(SignedUuidManager* manager) { m_signedUuidManager = manager; }

    QObject* asQObject() override { return this; }
    HistoryEventProcessingReply* process(model::HistoryEvent* event) override;

protected:
    // The command's name, the facts beside "name", and the error for an event without name.
    virtual QString commandName() const = 0;
    virtual void addFacts(const QJsonObject& changes, QJsonObject& command) const = 0;
    virtual QString missingNameMessage(const model::HistoryEvent& event) const = 0;

    // Copies a member that holds a non-empty text under the fact's name.
    static void addTextFact(
        const QJsonObject& changes, const char* member, const char* fact, QJsonObject& command);

private:
    core::logging::LoggerPtr m_logger;
    SignedUuidManager* m_signedUuidManager = nullptr;
};

class LabelCreateEventProcessor : public CreateEventProcessor
{
    Q_OBJECT
    Q_CLASSINFO("type", "label/create")
    Q_CLASSINFO("graphCommand", "false")
public:
    using CreateEventProcessor::CreateEventProcessor;

protected:
    QString commandName() const override { return QStringLiteral("label/create"); }
    void addFacts(const QJsonObject& changes, QJsonObject& command) const override;
    QString missingNameMessage(const model::HistoryEvent& event) const override;
};

class PersonCreateEventProcessor : public CreateEventProcessor
{
    Q_OBJECT
    Q_CLASSINFO("type", "person/create")
    Q_CLASSINFO("graphCommand", "false")
public:
    using CreateEventProcessor::CreateEventProcessor;

protected:
    QString commandName() const override { return QStringLiteral("person/create"); }
    void addFacts(const QJsonObject& changes, QJsonObject& command) const override;
    QString missingNameMessage(const model::HistoryEvent& event) const override;
};

class ProjectCreateEventProcessor : public CreateEventProcessor
{
    Q_OBJECT
    Q_CLASSINFO("type", "project/create")
    Q_CLASSINFO("graphCommand", "false")
public:
    using CreateEventProcessor::CreateEventProcessor;

protected:
    QString commandName() const override { return QStringLiteral("project/create"); }
    void addFacts(const QJsonObject& changes, QJsonObject& command) const override;
    QString missingNameMessage(const model::HistoryEvent& event) const override;
};

} // namespace vaj::network::sync
