#include "keloresultprocessor.h"

#include "analysisqueries.h"
#include "model/dbconnectionprovider.h"
#include "model/domainmodel.h"
#include "platform/notifications/notification.h"
#include "platform/notifications/notifications.h"
#include "platform/singleinstance/singleinstance.h"
#include "vaj/core/logging/logstream.h"
#include "vaj/data/blobstorage.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QMimeDatabase>
#include <sys/socket.h>
#include <unistd.h>

namespace vaj::kelo {

using core::logging::LoggerPtr;
using model::Document;

namespace {

const QString socketName = QStringLiteral("vaj-kelo");

// The next documents are read in batches so the query does not run once per document; the next
// batch is asked for while this many are still queued, so the engine never waits for it.
constexpr int batchSize = 200;
constexpr int prefetchBelow = batchSize / 2;
// How often the files of documents whose folder is away are looked for.
constexpr int awayCheckMsecs = 5000;
// How often a running limit looks at the engine's time, at most and at least.
constexpr int limitCheckMsecs = 1000;
constexpr int minLimitCheckMsecs = 100;

const char* stateName(int state)
{
    static const char* const names[] = { "NotRunning", "Starting", "Running" };
    return state >= 0 && state < 3 ? names[state] : "";
}

const char* errorName(int error)
{
    static const char* const names[]
        = { "FailedToStart", "Crashed", "Timedout", "ReadError", "WriteError", "UnknownError" };
    return error >= 0 && error < 6 ? names[error] : "";
}

} // namespace

KeloResultProcessor::KeloResultProcessor()
{
    m_dispatcher.setTarget(this);
    m_dispatcher.setPrefix(QStringLiteral("Dizez"));
    qRegisterMetaType<QProcess::ProcessState>("QProcess::ProcessState");
    qRegisterMetaType<PendingDocuments>("vaj::kelo::PendingDocuments");
    connect(&m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
        &KeloResultProcessor::onProcessFinished);
    connect(&m_process, &QProcess::stateChanged, this, &KeloResultProcessor::onProcessStateChanged);
    connect(&m_process, &QProcess::stateChanged, this, &KeloResultProcessor::processStateChanged);
    connect(&m_process, &QProcess::errorOccurred, this, &KeloResultProcessor::onProcessError);
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &KeloResultProcessor::readEngineOutput);
    connect(&m_process, &QProcess::readyReadStandardError, this, &KeloResultProcessor::readEngineOutput);
    connect(&m_server, &QLocalServer::newConnection, this, &KeloResultProcessor::onNewConnection);
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, &KeloResultProcessor::onTimeout);
    m_restartTimer.setSingleShot(true);
    connect(&m_restartTimer, &QTimer::timeout, this, &KeloResultProcessor::startDizez);
    m_awayTimer.setInterval(awayCheckMsecs);
    connect(&m_awayTimer, &QTimer::timeout, this, &KeloResultProcessor::checkAway);
    m_writerThread.setObjectName(QStringLiteral("vaj::kelo::ResultWriter"));
}

KeloResultProcessor::~KeloResultProcessor()
{
    m_stopping = true;
    if (m_created) {
        m_created->close();
        disconnect(m_createdConnection);
    }
    m_timeout.stop();
    m_restartTimer.stop();
    m_awayTimer.stop();
    if (m_writer) {
        if (m_domainModel)
            disconnect(m_domainModel->object(), nullptr, m_writer.get(), nullptr);
        m_writerThread.quit();
        m_writerThread.wait();
        // Documents the engine has finished keep their results; nobody listens any more.
        m_writer->blockSignals(true);
        m_writer->finish();
        m_writer.reset();
    }
    if (m_process.state() != QProcess::NotRunning) {
        // The document in work stays as it is and is analysed at the next start.
        m_currentDocumentId = 0;
        killEngine();
        m_process.waitForFinished(m_timing.shutdownWaitMsecs);
    }
    finishProgressNotification();
    m_server.close();
}

ResultWriter* KeloResultProcessor::writer()
{
    if (!m_writer && m_domainModel && m_connectionProvider && !m_stopping) {
        m_writer
            = std::make_unique<ResultWriter>(m_domainModel, m_connectionProvider, m_blobStorage, m_logger);
        // Passed on from the writer's thread: a hop through the driver's would only keep it from
        // reading the engine's next answer.
        connect(m_writer.get(), &ResultWriter::updated, this, &KeloResultProcessor::updated,
            Qt::DirectConnection);
        connect(m_writer.get(), &ResultWriter::processed, this, &KeloResultProcessor::processed,
            Qt::DirectConnection);
        connect(m_writer.get(), &ResultWriter::stored, this, &KeloResultProcessor::onStored);
        connect(m_writer.get(), &ResultWriter::pendingFound, this, &KeloResultProcessor::onPendingFound);
        connect(m_writer.get(), &ResultWriter::foundNotRun, this, &KeloResultProcessor::onFoundNotRun);
        connect(&m_writerThread, &QThread::finished, m_writer.get(), &ResultWriter::stopTimer,
            Qt::DirectConnection);
        // Changed documents are checked there too, for one reset to be analysed again.
        connect(m_domainModel->object(), &model::DomainModelSignals::documentUpdated, m_writer.get(),
            &ResultWriter::onDocumentUpdated);
        m_writer->moveToThread(&m_writerThread);
        m_writerThread.start();
    }
    return m_writer.get();
}

void KeloResultProcessor::setDomainModel(model::DomainModel* domainModel)
{
    if (m_created) {
        m_created->close();
        disconnect(m_createdConnection);
        m_created.reset();
    }
    m_domainModel = domainModel;
    if (!domainModel)
        return;
    model::DomainModelSignals* object = domainModel->object();
    // Taken on the announcing thread, without a queued event per document (see CreatedDocuments).
    m_created = std::make_shared<CreatedDocuments>(this);
    m_createdConnection = connect(object, &model::DomainModelSignals::documentCreated,
        [created = m_created](const model::DocumentPtr& document) { created->add(document); });
    connect(
        object, &model::DomainModelSignals::documentRemoved, this, &KeloResultProcessor::onDocumentDeleted);
}

void KeloResultProcessor::setNotifications(core::Notifications* notifications)
{
    m_notifications = notifications;
    if (m_notifications && m_progress)
        m_notifications->addNotification(m_progress);
}

model::Parameters KeloResultProcessor::parameters() const
{
    model::Parameters parameters;
    parameters.triggeredBy = model::TriggeredBy::System;
    parameters.issuer = m_issuer;
    return parameters;
}

QString KeloResultProcessor::socketPath() const
{
    const QString folder
        = m_socketFolder.isEmpty() ? platform::SingleInstance::defaultFolder() : m_socketFolder;
    return folder + QLatin1Char('/') + socketName;
}

bool KeloResultProcessor::isReady() const
{
    return m_process.property("ready").toBool();
}

void KeloResultProcessor::setReady(bool ready)
{
    m_process.setProperty("ready", ready);
}

// Queue

void KeloResultProcessor::enqueueDocument(qulonglong documentId)
{
    PendingDocument document;
    document.id = documentId;
    // Read when it is sent.
    if (enqueue(document, true, false))
        dispatchQueue();
}

bool KeloResultProcessor::enqueue(const PendingDocument& document, bool atHead, bool prepared)
{
    const qulonglong id = document.id;
    // Queued, in work, or analysed and waiting to be stored: known already.
    if (m_queued.contains(id)) {
        // Read again since it was queued (its file grew, was renamed): sent as it is now.
        if (prepared)
            m_prepared.insert(id, document);
        return false;
    }
    if (id == 0 || id == m_currentDocumentId || m_unstored.contains(id))
        return false;
    const auto away = m_away.constFind(id);
    if (away != m_away.constEnd()) {
        // Waits until its file is back (also under a new name, once its folder's watcher has it).
        if (!QFileInfo(document.path.isEmpty() ? *away : document.path).isFile())
            return false;
        m_away.erase(away);
    }
    if (atHead)
        m_queue.prepend(id);
    else
        m_queue.append(id);
    m_queued.insert(id);
    if (prepared)
        m_prepared.insert(id, document);
    return true;
}

void KeloResultProcessor::dispatchQueue()
{
    if (m_queue.isEmpty())
        return;
    if (!m_server.isListening())
        listen();
    if (m_process.state() == QProcess::Running)
        sendNextDocument();
    else
        startDizez();
}

void KeloResultProcessor::removeFromQueue(qulonglong documentId)
{
    m_prepared.remove(documentId);
    if (m_queued.remove(documentId))
        m_queue.removeOne(documentId);
}

bool KeloResultProcessor::listen()
{
    const QString path = socketPath();
    QString error;
    if (!platform::preparePrivateFolder(QFileInfo(path).path(), &error)) {
        VAJ_LOG(m_logger, Error) << "Cannot prepare the engine's socket folder: " << error;
        return false;
    }
    QLocalServer::removeServer(path); // a socket left behind by an instance that died
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(path)) {
        VAJ_LOG(m_logger, Error) << "Cannot listen on " << path << ": " << m_server.errorString();
        return false;
    }
    return true;
}

void KeloResultProcessor::CreatedDocuments::add(const model::DocumentPtr& document)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_driver)
        return;
    m_documents.append(document);
    if (std::exchange(m_posted, true))
        return;
    // Posted under the lock: close() comes after it, and a driver that goes drops its events.
    QMetaObject::invokeMethod(m_driver, &KeloResultProcessor::takeCreatedDocuments, Qt::QueuedConnection);
}

QList<model::DocumentPtr> KeloResultProcessor::CreatedDocuments::take()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_posted = false;
    return std::exchange(m_documents, {});
}

void KeloResultProcessor::CreatedDocuments::close()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_driver = nullptr;
    m_documents.clear();
}

void KeloResultProcessor::takeCreatedDocuments()
{
    if (m_created)
        addCreatedDocuments(m_created->take());
}

void KeloResultProcessor::onDocumentCreated(vaj::model::DocumentPtr document)
{
    addCreatedDocuments({ document });
}

void KeloResultProcessor::addCreatedDocuments(const QList<model::DocumentPtr>& documents)
{
    if (documents.isEmpty())
        return;
    // Whoever adds documents goes first: the results in hand wait for a quiet moment.
    if (ResultWriter* const resultWriter = writer())
        resultWriter->noteDocumentCreated();
    bool added = false;
    for (const model::DocumentPtr& document : documents) {
        if (!document || document->keloKitStatus() == Document::Success)
            continue;
        // A new document has no text kept from an earlier run: all the engine needs is here.
        PendingDocument pending;
        pending.id = document->id();
        pending.path = document->blobUrl().toLocalFile();
        pending.name = document->name();
        pending.fileSize = document->fileSize().toLongLong();
        added = enqueue(pending, true, true) || added;
    }
    if (added)
        dispatchQueue();
}

void KeloResultProcessor::onFoundNotRun(vaj::kelo::PendingDocuments documents)
{
    if (m_stopping)
        return;
    bool added = false;
    for (const PendingDocument& document : documents)
        added = enqueue(document, true, true) || added;
    if (added)
        dispatchQueue();
}

void KeloResultProcessor::onDocumentDeleted(quint64 documentId)
{
    removeFromQueue(documentId);
    m_away.remove(documentId);
}

void KeloResultProcessor::holdUntilFileIsBack(qulonglong id, const QString& path)
{
    VAJ_LOG(m_logger, Debug) << "Document " << QString::number(id) << " waits for its file " << path
                             << " (its folder is away?)";
    m_away.insert(id, path);
    if (!m_awayTimer.isActive())
        m_awayTimer.start();
}

void KeloResultProcessor::checkAway()
{
    // A folder that is away takes all its files with it: one look per folder.
    QHash<QString, bool> folders;
    QVector<qulonglong> back;
    for (auto it = m_away.cbegin(); it != m_away.cend(); ++it) {
        const QFileInfo file(it.value());
        auto folder = folders.find(file.path());
        if (folder == folders.end())
            folder = folders.insert(file.path(), QFileInfo(file.path()).isDir());
        if (*folder && file.isFile())
            back.append(it.key());
    }
    bool added = false;
    for (const qulonglong id : qAsConst(back)) {
        m_away.remove(id);
        PendingDocument document;
        document.id = id; // read again when sent: it may have moved meanwhile
        added = enqueue(document, false, false) || added;
    }
    if (m_away.isEmpty())
        m_awayTimer.stop();
    if (added) {
        VAJ_LOG(m_logger, Info) << QString::number(back.size())
                                << " documents whose files are back are analysed now";
        dispatchQueue();
    }
}

void KeloResultProcessor::retryFailuresWithoutReason()
{
    PendingDocuments failed;
    {
        const model::DbHandle db
            = m_connectionProvider->connection("vaj::kelo::KeloResultProcessor::retryFailuresWithoutReason");
        if (!db)
            return;
        failed = analysisQueries::failedWithoutReason(*db);
    }
    int added = 0;
    for (const PendingDocument& document : qAsConst(failed)) {
        if (QFileInfo(document.path).isFile() && enqueue(document, false, true))
            ++added;
    }
    if (added > 0) {
        VAJ_LOG(m_logger, Info) << QString::number(added)
                                << " failed documents with no reason on record (their folder may have "
                                   "been away) are analysed again";
        dispatchQueue();
    }
}

void KeloResultProcessor::loadKnownDocumentInformation(vaj::model::DocumentPtr) { }

void KeloResultProcessor::processNextUnprocessedDocument()
{
    if (!m_connectionProvider || m_stopping)
        return;
    if (!std::exchange(m_failuresRetried, true))
        retryFailuresWithoutReason();
    requestPending();
}

void KeloResultProcessor::requestPending()
{
    if (m_fetching || m_stopping)
        return;
    if (ResultWriter* store = writer()) {
        m_fetching = true;
        store->findPending(m_cursor, batchSize);
    }
}

void KeloResultProcessor::onPendingFound(
    vaj::kelo::PendingDocuments documents, qulonglong afterId, int limit, bool ok)
{
    m_fetching = false;
    if (m_stopping || !ok)
        return;
    qulonglong highest = afterId;
    bool added = false;
    for (const PendingDocument& document : documents) {
        highest = qMax(highest, document.id);
        added = enqueue(document, false, true) || added;
    }
    if (added) {
        m_passFoundNew = true;
        m_exhausted = false;
    }
    if (documents.size() < limit) {
        // This pass has come to the end; the next starts over, for documents that crashed or
        // were skipped. A pass that found nothing new means there is nothing left to do.
        m_exhausted = !m_passFoundNew;
        m_passFoundNew = false;
        m_cursor = 0;
    } else {
        m_cursor = highest;
    }
    if (!m_queue.isEmpty())
        dispatchQueue();
    else if (m_currentDocumentId == 0 && m_unstored.isEmpty() && m_exhausted)
        finishProgressNotification();
    else if (m_currentDocumentId == 0 && !m_exhausted)
        requestPending(); // all it found was known: the pass goes on
}

void KeloResultProcessor::onStored(const QVector<qulonglong>& documentIds)
{
    for (const qulonglong id : documentIds)
        m_unstored.remove(id);
    // The last pass may have seen this one before it was stored: one more look ends the run.
    if (m_unstored.isEmpty() && m_queue.isEmpty() && m_currentDocumentId == 0 && m_exhausted && m_progress)
        requestPending();
}

// Sending

bool KeloResultProcessor::readDocument(qulonglong id, PendingDocument* pending)
{
    const model::DocumentPtr document = m_domainModel ? m_domainModel->getDocumentById(id) : nullptr;
    if (!document)
        return false;
    pending->id = id;
    pending->path = document->blobUrl().toLocalFile();
    pending->name = document->name();
    pending->fileSize = document->fileSize().toLongLong();
    pending->contentHash = m_domainModel->getDocumentData(id, QString::fromLatin1(contentHashKey));
    return true;
}

void KeloResultProcessor::sendNextDocument()
{
    // One request in flight at a time: the next goes out after the result of this one.
    if (m_stopping || !isReady() || m_currentDocumentId != 0)
        return;
    if (m_queue.isEmpty()) {
        requestPending();
        return;
    }
    const qulonglong id = m_queue.takeFirst();
    m_queued.remove(id);
    PendingDocument document = m_prepared.take(id);
    if (document.id == 0 && !readDocument(id, &document)) {
        // Gone since it was queued: nothing to analyse.
        QMetaObject::invokeMethod(this, &KeloResultProcessor::sendNextDocument, Qt::QueuedConnection);
        return;
    }
    // A folder that is away (renamed, moved, unmounted): its documents wait for it.
    if (!QFileInfo(document.path).isFile()) {
        holdUntilFileIsBack(id, document.path);
        QMetaObject::invokeMethod(this, &KeloResultProcessor::sendNextDocument, Qt::QueuedConnection);
        return;
    }
    m_currentDocumentId = id;
    m_currentPath = document.path;
    m_currentFailReason.clear();
    if (!m_exhausted && m_queue.size() < prefetchBelow)
        requestPending();

    QJsonObject payload;
    payload.insert(QStringLiteral("id"), double(id));
    payload.insert(QStringLiteral("path"), document.path);
    if (m_blobStorage && !document.contentHash.isNull()) {
        const QFileInfo blob = m_blobStorage->fileInfo(document.contentHash);
        if (blob.exists()) {
            QFile file(blob.canonicalFilePath());
            const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            payload.insert(QStringLiteral("content"), QString::fromUtf8(bytes));
        }
    }

    const int timeout = documentTimeout(document);
    VAJ_LOG(m_logger, Debug) << "Sending document " << id << " to the engine, time-out " << timeout << " ms";
    startLimit(timeout);
    if (m_connection && m_connection->state() == QLocalSocket::ConnectedState) {
        m_connection->write(MessageDispatcher::encodeMessage(QStringLiteral("process"), payload));
        // Now, not once the event loop gets to it: the engine waits for every request.
        m_connection->flush();
    }

    // While the engine works.
    initOrEnlargeProgressNotification();
    if (m_progress) {
        m_progress->withMessage(qtTrId("AnalyzingDocProgress")
                                    .arg(document.name)
                                    .arg(int(m_progress->value))
                                    .arg(int(m_progress->maxValue)));
    }
}

bool KeloResultProcessor::isTextFile(const QString& path)
{
    // Matching the name against every pattern of the type database costs more than the rest of
    // a document's handling here; a name that got its type by its suffix alone tells the answer
    // for that suffix.
    const QString name = QFileInfo(path).fileName();
    const QString suffix = QFileInfo(name).completeSuffix().toLower();
    const auto known = m_textSuffixes.constFind(suffix);
    if (!suffix.isEmpty() && known != m_textSuffixes.constEnd())
        return *known;
    const QMimeDatabase mimeTypes;
    const QMimeType type = QFileInfo::exists(path)
        ? mimeTypes.mimeTypeForFile(path)
        : mimeTypes.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    const bool text = type.inherits(QStringLiteral("text/plain"));
    const QList<QMimeType> byName = mimeTypes.mimeTypesForFileName(name);
    if (!suffix.isEmpty() && byName.size() == 1 && byName.first() == type
        && type.suffixes().contains(suffix)) {
        if (m_textSuffixes.size() >= 256)
            m_textSuffixes.clear();
        m_textSuffixes.insert(suffix, text);
    }
    return text;
}

int KeloResultProcessor::queuedTimeoutMsecs(qulonglong documentId)
{
    if (!m_queued.contains(documentId))
        return 0;
    PendingDocument document = m_prepared.value(documentId);
    if (document.id == 0 && !readDocument(documentId, &document))
        return 0;
    return documentTimeout(document);
}

int KeloResultProcessor::documentTimeout(const PendingDocument& document) const
{
    // The file as it is now: a document made while its file was still being copied keeps the
    // size of the part copied then.
    const QFileInfo file(document.path);
    const qint64 size = file.exists() ? file.size() : document.fileSize;
    const qint64 msecs = m_timing.documentMsecs + size * m_timing.msecsPerMegabyte / (1024 * 1024);
    return int(qMin<qint64>(msecs, qMax(m_timing.maxDocumentMsecs, m_timing.documentMsecs)));
}

// Progress

namespace {

// A notification event still queued when the application ends releases its notification while
// Qt holds the lock of the event queue: posting a deferred delete then would never return.
void deleteNotification(status::ProgressNotification* notification)
{
    if (QCoreApplication::closingDown() || !QCoreApplication::instance())
        delete notification;
    else
        notification->deleteLater();
}

} // namespace

void KeloResultProcessor::createProgressNotification()
{
    if (m_progress)
        return;
    // Owned by shared pointers alone. Its last holder may be the user interface after this
    // thread has ended, so it belongs to the application's thread, whose loop deletes it.
    auto* notification = new status::ProgressNotification(nullptr);
    if (auto* app = QCoreApplication::instance())
        notification->moveToThread(app->thread());
    m_progress = QSharedPointer<status::ProgressNotification>(notification, &deleteNotification);
    if (m_notifications)
        m_notifications->addNotification(m_progress);
}

void KeloResultProcessor::initOrEnlargeProgressNotification()
{
    if (m_progress)
        return;
    createProgressNotification();
    const model::DbHandle db = m_connectionProvider ? m_connectionProvider->connection(
                                   "vaj::kelo::KeloResultProcessor::initOrEnlargeProgressNotification")
                                                    : model::DbHandle();
    if (!db) {
        m_progress->withMessage(qtTrId("Could not access database"));
        return;
    }
    const qint64 count = analysisQueries::count(*db);
    if (count > 0) {
        m_progress->withMessage(qtTrId("AnalyzingDocuments"));
        m_progress->maxValue = int(count);
    }
}

void KeloResultProcessor::finishProgressNotification()
{
    if (!m_progress)
        return;
    const QSharedPointer<status::ProgressNotification> progress = m_progress;
    m_progress.reset();
    Q_EMIT progress->done();
}

// Process control

void KeloResultProcessor::startDizez()
{
    if (m_stopping)
        return;
    createProgressNotification();
    m_progress->withMessage(qtTrId("KeloProgressStartup"));
    if (m_process.state() != QProcess::NotRunning || m_restartTimer.isActive())
        return;
    if (!m_server.isListening() && !listen())
        return;

    const QString appFolder = QCoreApplication::applicationDirPath();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The application folder first, for the libraries the engine loads.
    environment.insert(QStringLiteral("PATH"),
        QStringLiteral("%1:%2").arg(appFolder, environment.value(QStringLiteral("PATH"))));
    environment.insert(QString::fromLatin1(socketVariable), m_server.fullServerName());
    const QString provisioned = provisionedDatabasePath();
    if (!provisioned.isEmpty())
        environment.insert(QString::fromLatin1(provisionedVariable), provisioned);
    m_process.setProcessEnvironment(environment);
    m_process.setWorkingDirectory(appFolder);
    QString error;
    if (!engineProcess::prepare(m_process, m_engineFile, &error)) {
        VAJ_LOG(m_logger, Error) << "Cannot start dizez: " << error;
        finishProgressNotification();
        return;
    }
    VAJ_LOG(m_logger, Debug) << "Starting keloc from \"" << m_engineFile.absoluteFilePath() << "\" in folder "
                             << appFolder;
    m_killRequested = false;
    m_timedOut = false;
    setReady(false);
    m_process.start(QIODevice::ReadWrite);
    startLimit(m_timing.readyMsecs);
}

// The provisioned companies live in the database attached as "provisioned"; the engine reads
// them from that file.
QString KeloResultProcessor::provisionedDatabasePath()
{
    if (!m_connectionProvider)
        return QString();
    const model::DbHandle db
        = m_connectionProvider->connection("vaj::kelo::KeloResultProcessor::provisionedDatabasePath");
    if (!db)
        return QString();
    return analysisQueries::provisionedDatabasePath(*db);
}

void KeloResultProcessor::onProcessStateChanged(QProcess::ProcessState newState)
{
    const qint64 pid = newState == QProcess::NotRunning ? m_process.property("processId").toLongLong()
                                                        : m_process.processId();
    VAJ_LOG(m_logger, Trace) << "dizez (" << pid << ") state changed to " << stateName(newState);
    if (newState == QProcess::Running)
        m_process.setProperty("processId", m_process.processId());
}

void KeloResultProcessor::onProcessError(QProcess::ProcessError error)
{
    const qint64 pid = m_process.property("processId").toLongLong();
    // QProcess reports an engine we killed ourselves (quitting, a time-out) as crashed.
    if (error == QProcess::Crashed && m_killRequested && !m_timedOut) {
        VAJ_LOG(m_logger, Debug) << "dizez (" << pid << ") ended as asked";
    } else {
        VAJ_LOG(m_logger, Error) << "dizez (" << pid << ") run error " << errorName(error);
    }
    setReady(false);
    finishProgressNotification();
    if (error == QProcess::FailedToStart)
        m_timeout.stop();
}

void KeloResultProcessor::onProcessFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    m_timeout.stop();
    m_currentUpdates.clear();
    const qint64 pid = m_process.property("processId").toLongLong();
    // On this system a signal end is a crash unless we sent the signal; a time-out is one too.
    const bool crash = m_timedOut || (exitStatus == QProcess::CrashExit && !m_killRequested);
    if (crash) {
        VAJ_LOG(m_logger, Error) << "dizez (" << pid << ") crashed with " << qint64(exitCode);
    } else {
        VAJ_LOG(m_logger, Trace) << "dizez (" << pid << ") exited with " << qint64(exitCode);
    }

    m_currentFailReason.clear();
    const qulonglong id = m_currentDocumentId;
    if (id != 0 && !m_stopping) {
        Q_EMIT failed(id);
        if (m_domainModel && m_domainModel->getDocumentById(id)) {
            // The count and the status together: whoever sees one sees the other.
            m_domainModel->runInOneWrite(
                [&] {
                    if (crash) {
                        const QString key = QString::fromLatin1(crashCountKey);
                        const uint count = m_domainModel->getDocumentData(id, key).toUInt();
                        m_domainModel->setDocumentData(id, key, QString::number(count + 1));
                    }
                    if (!crash) {
                        m_domainModel->setDocumentData(id, QString::fromLatin1(failReasonKey),
                            QStringLiteral("the engine ended while analysing it"));
                    }
                    m_domainModel->updateDocument(id,
                        { { QStringLiteral("keloKitStatus"),
                            int(crash ? Document::Crash : Document::Failure) } },
                        parameters());
                },
                parameters());
        }
    }
    m_currentDocumentId = 0;
    setReady(false);
    if (m_connection) {
        m_connection->abort();
        m_connection->deleteLater();
    }
    if (!m_stopping && (crash || exitCode != 0 || exitStatus == QProcess::CrashExit))
        scheduleRestart();
    else if (!m_stopping && !m_queue.isEmpty())
        startDizez();
}

void KeloResultProcessor::scheduleRestart()
{
    m_restartDelay = m_restartDelay == 0 ? m_timing.firstRestartDelayMsecs
                                         : qMin(m_restartDelay * 2, m_timing.maxRestartDelayMsecs);
    VAJ_LOG(m_logger, Debug) << "Restarting dizez in " << qint64(m_restartDelay) << " ms";
    m_restartTimer.start(m_restartDelay);
}

void KeloResultProcessor::killEngine()
{
    m_killRequested = true;
    m_process.kill();
}

void KeloResultProcessor::startLimit(int msecs)
{
    m_limitMsecs = msecs;
    m_engineClock.start(m_process.processId());
    m_timeout.start(qBound(minLimitCheckMsecs, msecs, limitCheckMsecs));
}

void KeloResultProcessor::onTimeout()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // An engine that only waited for a processor has not had its time yet.
    const qint64 counted = m_engineClock.elapsedMsecs();
    if (counted < m_limitMsecs) {
        m_timeout.start(int(qBound<qint64>(minLimitCheckMsecs, m_limitMsecs - counted, limitCheckMsecs)));
        return;
    }
    VAJ_LOG(m_logger, Error) << "dizez (" << m_process.property("processId").toLongLong()
                             << ") did not answer "
                             << (isReady() ? "for document " + QString::number(m_currentDocumentId)
                                           : QStringLiteral("after its start"))
                             << " in time (" << counted << " ms of its own time)";
    m_timedOut = true;
    killEngine();
}

void KeloResultProcessor::readEngineOutput()
{
    auto drain = [this](QProcess::ProcessChannel channel) {
        m_process.setReadChannel(channel);
        while (m_process.canReadLine() || (m_process.bytesAvailable() > 4096)) {
            const QString line = QString::fromUtf8(m_process.readLine(4096)).trimmed();
            if (!line.isEmpty()) {
                VAJ_LOG(m_logger, Info) << "dizez: " << line;
            }
        }
    };
    drain(QProcess::StandardOutput);
    drain(QProcess::StandardError);
}

// Transport

void KeloResultProcessor::onNewConnection()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        ucred peer = {};
        socklen_t length = sizeof peer;
        const bool known
            = ::getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0;
        // Only our engine may talk to us: same user and the process we started.
        if (!known || peer.uid != ::getuid() || m_process.state() == QProcess::NotRunning
            || qint64(peer.pid) != m_process.processId()) {
            VAJ_LOG(m_logger, Warn) << "Refused a connection to the analysis socket from process "
                                    << qint64(known ? peer.pid : -1);
            socket->abort();
            socket->deleteLater();
            Q_EMIT connectionRefused(known ? peer.pid : -1);
            continue;
        }
        VAJ_LOG(m_logger, Debug) << "New IPC connection";
        if (m_connection) {
            m_connection->abort();
            m_connection->deleteLater();
        }
        m_connection = socket;
        m_dispatcher.reset();
        connect(socket, &QLocalSocket::readyRead, this, &KeloResultProcessor::readPipe);
    }
}

void KeloResultProcessor::readPipe()
{
    auto* socket = qobject_cast<QLocalSocket*>(sender());
    if (!socket || socket != m_connection)
        return;
    m_dispatcher.readMessages(socket);
    if (m_dispatcher.isBroken() && socket == m_connection) {
        // A peer that breaks the framing cannot be trusted to be in step again.
        VAJ_LOG(m_logger, Error) << "Malformed message from dizez; ending it";
        m_timedOut = true;
        killEngine();
    }
}

// Results

void KeloResultProcessor::onDizezReadyMessage(const QJsonObject& ready)
{
    m_issuer = ready.value(QStringLiteral("issuer")).toString();
    VAJ_LOG(m_logger, Trace) << "dizez << " << m_issuer << " became ready in "
                             << QString::number(ready.value(QStringLiteral("initTime")).toDouble())
                             << " seconds";
    m_timeout.stop();
    setReady(true);
    finishProgressNotification();
    sendNextDocument();
}

void KeloResultProcessor::onDizezLogMessage(const QJsonObject& log)
{
    // The engine says why it could not analyse the document in work only in its log.
    const QString message = log.value(QStringLiteral("message")).toString();
    const QString cannot = QStringLiteral("cannot analyse %1: ").arg(m_currentPath);
    if (m_currentDocumentId != 0 && !m_currentPath.isEmpty() && message.startsWith(cannot))
        m_currentFailReason = message.mid(cannot.size());
    if (!m_logger)
        return;
    const QString text
        = QStringLiteral("%1: %2").arg(log.value(QStringLiteral("logger")).toString(), message);
    switch (int(log.value(QStringLiteral("level")).toDouble())) {
    case 0:
        m_logger->trace(text);
        break;
    case 1:
        m_logger->debug(text);
        break;
    case 2:
        m_logger->info(text);
        break;
    case 3:
        m_logger->warn(text);
        break;
    case 4:
        m_logger->error(text);
        break;
    default:
        break;
    }
}

void KeloResultProcessor::onDizezUpdateMessage(const QJsonObject& update)
{
    const qulonglong id = qulonglong(update.value(QStringLiteral("id")).toDouble());
    // Results count only for the document in work; anything else is out of step.
    if (id == 0 || id != m_currentDocumentId) {
        VAJ_LOG(m_logger, Warn) << "Ignoring an update for document " << QString::number(id) << " while "
                                << QString::number(m_currentDocumentId) << " is in work";
        return;
    }
    // Stored with the document's result, while the engine works on the next one.
    m_currentUpdates.append(update);
}

void KeloResultProcessor::onDizezProcessedMessage(const QJsonObject& processed)
{
    const qulonglong id = qulonglong(processed.value(QStringLiteral("id")).toDouble());
    if (id == 0 || id != m_currentDocumentId) {
        VAJ_LOG(m_logger, Warn) << "Ignoring the result for document " << QString::number(id) << " while "
                                << QString::number(m_currentDocumentId) << " is in work";
        return;
    }
    m_timeout.stop();
    m_restartDelay = 0; // the engine works again
    AnalysisResult result;
    result.id = id;
    result.updates = std::exchange(m_currentUpdates, {});
    result.status = int(processed.value(QStringLiteral("status")).toDouble());
    result.issuer = m_issuer;
    // Anything else would leave the document to be found and sent again for ever.
    if (result.status != Document::Success)
        result.status = Document::Failure;
    result.failReason = std::exchange(m_currentFailReason, {});
    if (result.status == Document::Failure
        && (result.failReason == QLatin1String(noSuchFileReason) || !QFileInfo(m_currentPath).isFile())) {
        // Its folder went away while it was in work: it is not failed but waits for the folder.
        holdUntilFileIsBack(id, std::exchange(m_currentPath, {}));
        m_currentUpdates.clear();
        m_currentDocumentId = 0;
        sendNextDocument();
        return;
    }
    m_unstored.insert(id);
    m_currentDocumentId = 0;
    if (m_progress)
        m_progress->progress();
    // The engine gets the next document first; the results are stored on the writer's thread.
    const QString path = std::exchange(m_currentPath, {});
    sendNextDocument();
    for (const QJsonObject& update : qAsConst(result.updates)) {
        if (update.value(QStringLiteral("content")).isString()) {
            result.textFile = isTextFile(path);
            break;
        }
    }
    // With no document in work, no other result comes soon to share the write.
    if (ResultWriter* store = writer())
        store->store(std::move(result), m_currentDocumentId == 0);
}

} // namespace vaj::kelo
