#pragma once

#include "blobuploader.h"
#include "historyeventprocessor.h"
#include "model/dbconnectionprovider.h"
#include "model/domainmodel.h"
#include "signeduuidmanager.h"
#include "syncdependencies.h"
#include "syncrunnerbases.h"
#include "syncuserimpl.h"
#include "util/result/result.h"
#include "vaj/core/logging/logger.h"
#include "vaj/network/oauth2client.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QSharedPointer>

namespace vaj::model {
class HistoryEvent;
}

namespace vaj::network::sync {

// Sends the local change log to the server as commands, one event at a time in log order: the
// processor registered for the event's type builds the command, the runner completes its envelope
// ("_aggregate", "_order", "_timestamp"), posts it to "/command", and once the server accepted it
// advances the aggregate's order counter and marks the event sent, in one transaction.
//
// An event that can never be sent (no processor for its type, a malformed event, a command the
// server refuses for good, a binding or update whose aggregate will never exist) is set aside:
// it stays in the log, is never sent, and the run goes on. A network failure, a server in
// trouble or a missing signed id ends the run; the same event is tried first next time.
//
// An event that cannot go yet (its file is still being written) is no failure: it stays unsent,
// later events of the same document wait behind it, the others go on in log order, and the run
// ends with sendLater() before done(). Such an event without a document ends the run there.
//
// A conflict (409) on a command that continues an aggregate or the graph may only mean that
// somebody else wrote first: the run ends with readDownNeeded(), and the same event goes again
// once the server's changes and positions were read. While each read moves the position on and
// the event is refused again (another writer keeps writing), it reads again, up to
// MaxBehindReads times with a growing wait; a conflict after a read that moved nothing sets it
// aside. A create carries the signed id kept with its event, so a send repeated after a lost
// answer names the same aggregate. Whatever the server answers when it refuses a create, the
// aggregate may be there from the earlier send: the run asks for a read first, and the down-sync
// takes an aggregate under that id as this create's. Only when the read did not bring it does the
// create go again under a fresh signed id, and only a refusal of that sets it aside.
//
// Its dependencies are not owned; the runner hands them on to the constructor of every processor
// it makes. Lives on the sync thread; one run at a time.
class UpSyncRunner : public UpSyncRunnerBase
{
    Q_OBJECT

public:
    // Reads for one event refused as behind, before it is set aside.
    static constexpr int MaxBehindReads = 6;
    static constexpr int MaxBehindRetryDelayMs = 8000;

    explicit UpSyncRunner(const SyncDependencies& dependencies, QObject* parent = nullptr);
    ~UpSyncRunner() override;

    // The wait before the second read for an event refused as behind; it doubles for each further
    // one, up to MaxBehindRetryDelayMs.
    void setBehindRetryDelayMs(int ms) { m_behindRetryDelayMs = qMax(1, ms); }

    // The processor registered for that event type; null when none is (filled by the first run).
    HistoryEventProcessor* processorFor(const QString& type) const { return m_processors.value(type); }

    void run() override;

public Q_SLOTS:
    // The run stops before the next event; a command on its way is still answered and counted.
    void cancel();

    void onCommandPrepared(QJsonObject command);
    void onCommandProcessingFailed(QString errorMessage);
    void onHistoryEventProcessed(QJsonDocument response);
    void onHistoryEventProcessingFailed(QString message, int code);

private Q_SLOTS:
    void fetchNextHistoryEvent();

private:
    template <class Processor> void registerProcessor();
    void registerProcessor(QObject* processor);
    void registerProcessors();
    void processHistoryEvent();
    bool isGraphCommand(const QString& type) const;
    // The event needs an aggregate that does not exist: it waits while an earlier unsent event
    // makes it, else it is set aside.
    void holdBackWithoutAggregate(const QString& createType, bool ofDocument);
    void completeCommand();
    void sendCommand();
    void acceptCommand(const QUuid& aggregateId);
    bool recordAcceptedCommand(const QUuid& aggregateId);
    // The id of the aggregate the current command creates (null when it creates none).
    QUuid createdAggregateId() const;
    // The server refused the current create: a read down first, since the aggregate may be there
    // from an earlier send whose answer was lost; then a fresh signed id; then it is set aside.
    void createRefused(const QUuid& created, int httpStatus, const QString& message);
    // A conflict on the current change or edge: true when a read was asked for (now, or after a
    // wait), false when a further read cannot help.
    bool readAgainIfBehind(const QString& message);
    bool saveNewSyncInfo(const QUuid& aggregateId);
    void setAside(const QString& reason);
    // The current event cannot go yet: it stays unsent and goes in a later run.
    void keepForLaterRun(const QString& reason);
    // The next event to handle; past events that wait, the first that does not depend on them.
    util::Result<bool> fetchEvent(model::HistoryEvent& event);
    void continueRun();
    void endRun(const QString& message, int code);
    void clearCurrent();
    QString currentEventName() const;

    const SyncDependencies m_dependencies;
    OAuth2Client* const m_oauthClient;
    model::DbConnectionProvider* const m_dbConnectionProvider;
    model::DomainModel* const m_domainModel;
    const core::logging::LoggerPtr m_logger;
    SyncUserImpl* const m_syncUser;
    SignedUuidManager* const m_signedUuidManager;

    QHash<QString, HistoryEventProcessor*> m_processors;
    bool m_cancelled = false;
    bool m_commandSkipped = false;
    QSharedPointer<model::HistoryEvent> m_currentEvent;
    QJsonObject m_currentCommand;
    // The create refused, for which a read down was asked (0: none), and the signed id it was
    // refused with.
    qulonglong m_readDownFor = 0;
    QUuid m_readDownUuid;
    // The create sent again under a fresh signed id after a read did not bring its aggregate.
    qulonglong m_freshUuidFor = 0;
    // The change or edge refused as behind (0: none), the order it was refused at last, and the
    // reads asked for it so far.
    qulonglong m_behindEvent = 0;
    qint64 m_behindOrder = 0;
    int m_behindReads = 0;
    int m_behindRetryDelayMs = 500;
    // Documents with an event that waits for a later run: this run sends none of their events.
    QSet<qulonglong> m_waitingDocuments;
    // The event fetched last in this run.
    qulonglong m_lastEventId = 0;
};

} // namespace vaj::network::sync
