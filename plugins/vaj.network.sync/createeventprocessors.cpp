#include "createeventprocessors.h"

#include "eventprocessingreplies.h"
#include "model/historyevent.h"

namespace vaj::network::sync {

namespace {

const QString Name = QStringLiteral("name");

} // namespace

CreateEventProcessor::CreateEventProcessor(QObject* parent)
    : EventProcessorBase(parent)
{
}

HistoryEventProcessingReply* CreateEventProcessor::process(model::HistoryEvent* event)
{
    const QJsonObject& changes = event->changeDataObject();
    if (!changes.contains(Name))
        return new DummyEventProcessingReply(missingNameMessage(*event), this);
    QJsonObject command { { QStringLiteral("_command"), commandName() } };
    addFacts(changes, command);
    return new UuidFetchingCommandReply(signedUuidManager(), command, this, event->id());
}

void CreateEventProcessor::addTextFact(
    const QJsonObject& changes, const char* member, const char* fact, QJsonObject& command)
{
    const QJsonValue value = changes.value(QLatin1String(member));
    if (!value.toString().isEmpty())
        command.insert(QLatin1String(fact), value);
}

void LabelCreateEventProcessor::addFacts(const QJsonObject& changes, QJsonObject& command) const
{
    command.insert(QStringLiteral("label/name"), changes.value(Name));
}

QString LabelCreateEventProcessor::missingNameMessage(const model::HistoryEvent& event) const
{
    return QStringLiteral("Label name is a mandatory attribute for #%1").arg(event.tagId());
}

void PersonCreateEventProcessor::addFacts(const QJsonObject& changes, QJsonObject& command) const
{
    command.insert(QStringLiteral("person/name"), changes.value(Name));
    addTextFact(changes, "firstName", "person/first-name", command);
    addTextFact(changes, "lastName", "person/last-name", command);
    addTextFact(changes, "middleName", "person/middle-name", command);
    addTextFact(changes, "nickName", "person/nickname", command);
}

QString PersonCreateEventProcessor::missingNameMessage(const model::HistoryEvent& event) const
{
    return QStringLiteral("Person name is a mandatory attribute for #%1").arg(event.tagId());
}

void ProjectCreateEventProcessor::addFacts(const QJsonObject& changes, QJsonObject& command) const
{
    command.insert(QStringLiteral("project/name"), changes.value(Name));
    addTextFact(changes, "icon", "project/icon-name", command);
}

QString ProjectCreateEventProcessor::missingNameMessage(const model::HistoryEvent&) const
{
    return QStringLiteral("Project without name cannot be up-synced");
}

} // namespace vaj::network::sync
