/*
 * Turns a kind's create event into a create command. An event without "name" becomes a reply that
 * carries the kind's missing-name message. Otherwise the name fact and each other non-empty text
 * fact go into a command, which UuidFetchingCommandReply completes with a signed new aggregate id.
 */
#include "createeventprocessors.h"

#include "eventprocessingreplies.h"
#include "model/historyevent.h"

namespace vaj::network::sync {

namespace {

const QString Name = QStringLiteral("name");

} // namespace

CreateEventProcessor::CreateEventProcessor(
    const TagKindFacts& kind, const SyncDependencies& dependencies, QObject* parent)
    : EventProcessorBase(dependencies, parent)
    , m_kind(kind)
{
    // process needs both parts: the missing-name message for events without a name, and the create
    // event name for eventType and the command's "_command".
    Q_ASSERT_X(kind.missingNameMessage && kind.kind->createEvent, "createeventprocessors.cpp",
        "a kind whose new rows are sent from their facts");
}

QString CreateEventProcessor::eventType()
{
    return QString::fromLatin1(m_kind.kind->createEvent);
}

HistoryEventProcessingReply* CreateEventProcessor::process(model::HistoryEvent* event)
{
    const QJsonObject& changes = event->changeDataObject();
    if (!changes.contains(Name))
        return new DummyEventProcessingReply(m_kind.missingName(event->tagId()), this);
    // The name goes up as it stands, the other facts only as texts.
    const KindFact& name = m_kind.facts.first();
    QJsonObject command { { QStringLiteral("_command"), eventType() },
        { QLatin1String(name.fact), changes.value(Name) } };
    // Starting one past the first fact skips the name, which was inserted above. A non-string
    // value reads as empty text and is left out.
    for (auto fact = m_kind.facts.cbegin() + 1; fact != m_kind.facts.cend(); ++fact) {
        const QJsonValue value = changes.value(QLatin1String(fact->property));
        if (!value.toString().isEmpty())
            command.insert(QLatin1String(fact->fact), value);
    }
    return new UuidFetchingCommandReply(signedUuidManager(), command, this, event->id());
}

} // namespace vaj::network::sync
