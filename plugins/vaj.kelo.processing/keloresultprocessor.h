#pragma once

#include "analysisqueries.h"
#include "engineprocess.h"
#include "model/document.h"
#include "model/modeltypes.h"
#include "model/parameters.h"
#include "processor.h"
#include "resultwriter.h"
#include "util/kelo/messagedispatcher.h"
#include "vaj/core/logging/logger.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QList>
#include <QLocalServer>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QThread>
#include <QTimer>
#include <memory>
#include <mutex>

class QLocalSocket;

namespace vaj::core {
class Notifications;
}
// BlobStorage, DbConnectionProvider and DomainModel come with resultwriter.h.
namespace vaj::status {
class ProgressNotification;
}

namespace vaj::kelo {

// The analysis driver: queues documents still to be analysed, starts and watches the engine,
// sends it one document at a time over a private local socket and stores what it reports through
// the domain model. Made, used and destroyed on its worker thread only.
class KeloResultProcessor : public QObject, public processing::Processor
{
    Q_OBJECT
    Q_INTERFACES(vaj::kelo::processing::Processor)
public:
    // Environment variables the engine is started with.
    static constexpr char socketVariable[] = "VAJ_KELO_SOCKET";
    static constexpr char provisionedVariable[] = "VAJ_KELO_PROVISIONED";
    static constexpr char crashCountKey[] = "keloCrashCount";
    static constexpr char failVersionKey[] = "keloKitFailVersion";
    static constexpr char contentHashKey[] = "content-hash";
    // Why the document failed, as the engine said ("unknown" when it did not say).
    static constexpr char failReasonKey[] = "keloKitFailReason";
    // The engine's reason for a file it could not find.
    static constexpr char noSuchFileReason[] = "no such file";
    // A document that crashed the engine this often is not tried again.
    static constexpr int crashLimit = 3;

    // The limits count the engine's own time (engineProcess::EngineClock): wall time, but only the
    // processor time it got while it waited for a processor.
    struct Timing
    {
        int readyMsecs = 60000; // from start to "ready"
        int documentMsecs = 120000; // per document, plus the share for its size below
        int msecsPerMegabyte = 10000;
        int maxDocumentMsecs = 30 * 60000;
        int firstRestartDelayMsecs = 1000; // doubled after each failed run
        int maxRestartDelayMsecs = 60000;
        int shutdownWaitMsecs = 30000;
    };

    KeloResultProcessor();
    ~KeloResultProcessor() override;

    void setDomainModel(model::DomainModel* domainModel);
    void setConnectionProvider(model::DbConnectionProvider* provider) { m_connectionProvider = provider; }
    void setBlobStorage(data::BlobStorage* storage) { m_blobStorage = storage; }
    void setNotifications(core::Notifications* notifications);
    void setLogger(const core::logging::LoggerPtr& logger) { m_logger = logger; }
    void setEngineFile(const QFileInfo& file) { m_engineFile = file; }
    void setTiming(const Timing& timing) { m_timing = timing; }
    // The private folder of the socket; by default the per-user runtime folder of the application.
    void setSocketFolder(const QString& folder) { m_socketFolder = folder; }

    void enqueueDocument(qulonglong documentId) override;
    QObject* asQObject() override { return this; }

    // Queued ids, head first; the document in work is no longer among them.
    QList<qulonglong> queue() const { return m_queue; }
    // Documents that wait for their file (their folder is away): neither sent nor failed.
    QList<qulonglong> waitingForTheirFiles() const { return m_away.keys(); }
    qulonglong currentDocumentId() const { return m_currentDocumentId; }
    // The time-out a queued document gets if it is sent now; 0 when it is not queued.
    int queuedTimeoutMsecs(qulonglong documentId);
    QString socketPath() const;
    qint64 engineProcessId() const { return m_process.processId(); }

Q_SIGNALS:
    // These two come from the writer's thread, once the results are stored.
    void updated(QJsonObject data);
    void processed(qulonglong documentId);
    void failed(qulonglong documentId);
    void processStateChanged(QProcess::ProcessState processState);
    // A connection to the socket from anything but our engine was refused.
    void connectionRefused(qint64 peerPid);

public Q_SLOTS:
    void onProcessError(QProcess::ProcessError error);
    void onProcessFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onProcessStateChanged(QProcess::ProcessState newState);
    void onDizezReadyMessage(const QJsonObject& ready);
    void onDizezLogMessage(const QJsonObject& log);
    void onDizezUpdateMessage(const QJsonObject& update);
    void onDizezProcessedMessage(const QJsonObject& processed);
    void loadKnownDocumentInformation(vaj::model::DocumentPtr document);
    void processNextUnprocessedDocument();

private Q_SLOTS:
    void onDocumentCreated(vaj::model::DocumentPtr document);
    void onDocumentDeleted(quint64 documentId);
    void onNewConnection();
    void readPipe();
    void onTimeout();
    void readEngineOutput();
    void checkAway();
    // Answers of the writer.
    void onPendingFound(vaj::kelo::PendingDocuments documents, qulonglong afterId, int limit, bool ok);
    void onFoundNotRun(vaj::kelo::PendingDocuments documents);
    void onStored(const QVector<qulonglong>& documentIds);

private:
    // New documents as the domain model announces them, one by one on its own thread: gathered
    // there and handed to this thread in one call per burst. A scan adds thousands a second;
    // an event per document would cost the window's thread and this one a wake-up each.
    class CreatedDocuments
    {
    public:
        explicit CreatedDocuments(KeloResultProcessor* driver)
            : m_driver(driver)
        {
        }
        // On the announcing thread.
        void add(const model::DocumentPtr& document);
        // On the driver's thread: what came since the last call.
        QList<model::DocumentPtr> take();
        // The driver goes: nothing more is handed to it.
        void close();

    private:
        std::mutex m_lock;
        KeloResultProcessor* m_driver; // null once closed
        QList<model::DocumentPtr> m_documents;
        bool m_posted = false; // a call of takeCreatedDocuments() is on its way
    };
    void takeCreatedDocuments();
    void addCreatedDocuments(const QList<model::DocumentPtr>& documents);
    void startDizez();
    void sendNextDocument();
    // Keeps a document whose file is not there from the engine until the file is back.
    void holdUntilFileIsBack(qulonglong id, const QString& path);
    // Once at start: failures recorded without a reason whose file is there are tried again.
    void retryFailuresWithoutReason();
    // Queues a document unless it is known already (queued, in work or waiting to be stored);
    // prepared when it comes with all the engine needs.
    bool enqueue(const PendingDocument& document, bool atHead, bool prepared);
    void dispatchQueue();
    void requestPending();
    bool readDocument(qulonglong id, PendingDocument* pending);
    ResultWriter* writer();
    bool listen();
    bool isReady() const;
    void setReady(bool ready);
    void removeFromQueue(qulonglong documentId);
    void finishProgressNotification();
    void createProgressNotification();
    void initOrEnlargeProgressNotification();
    void killEngine();
    void scheduleRestart();
    int documentTimeout(const PendingDocument& document) const;
    // Starts the limit for "ready" or for the document in work.
    void startLimit(int msecs);
    // A text file is its own text: the engine's copy of it is not kept.
    bool isTextFile(const QString& path);
    QString provisionedDatabasePath();
    model::Parameters parameters() const;

    model::DomainModel* m_domainModel = nullptr;
    std::shared_ptr<CreatedDocuments> m_created;
    QMetaObject::Connection m_createdConnection;
    model::DbConnectionProvider* m_connectionProvider = nullptr;
    data::BlobStorage* m_blobStorage = nullptr;
    core::Notifications* m_notifications = nullptr;
    QList<qulonglong> m_queue; // head first: the id queued last
    QSet<qulonglong> m_queued; // the same ids, for the duplicate check
    QHash<qulonglong, PendingDocument> m_prepared; // of queued documents read with what to send
    QSet<qulonglong> m_unstored; // analysed, with the writer until stored
    // Reading the documents to analyse: in passes over the ids, a batch at a time.
    qulonglong m_cursor = 0; // the highest id of this pass so far
    bool m_fetching = false;
    bool m_passFoundNew = false;
    bool m_exhausted = false; // the last pass found nothing new: no reading ahead
    QLocalServer m_server;
    QPointer<QLocalSocket> m_connection;
    MessageDispatcher m_dispatcher;
    QProcess m_process;
    qulonglong m_currentDocumentId = 0;
    QString m_currentPath; // of the document in work
    QHash<QString, bool> m_textSuffixes; // whether files with this suffix are text
    QList<QJsonObject> m_currentUpdates; // of the document in work, stored with its result
    QString m_currentFailReason; // what the engine said it could not do with the document in work
    // Documents whose file is not there, by id with their file: their folder is away (renamed,
    // moved, unmounted) or the file went. They keep their state and are sent once the file is
    // back; a document whose file went for good is removed by the folder's watcher.
    QHash<qulonglong, QString> m_away;
    QTimer m_awayTimer;
    bool m_failuresRetried = false;
    // Results are stored on a thread of their own while the engine works on the next documents:
    // the engine would wait for every write otherwise.
    QThread m_writerThread;
    std::unique_ptr<ResultWriter> m_writer;
    core::logging::LoggerPtr m_logger;
    QFileInfo m_engineFile;
    QString m_issuer;
    QSharedPointer<status::ProgressNotification> m_progress;
    bool m_stopping = false;

    QString m_socketFolder;
    Timing m_timing;
    QTimer m_timeout; // "ready" or the document in work: checks m_engineClock against m_limitMsecs
    engineProcess::EngineClock m_engineClock;
    qint64 m_limitMsecs = 0;
    QTimer m_restartTimer;
    int m_restartDelay = 0;
    bool m_killRequested = false; // we ended the engine: its signal end is no crash
    bool m_timedOut = false; // ... unless it was for a time-out, which counts as one
};

} // namespace vaj::kelo
