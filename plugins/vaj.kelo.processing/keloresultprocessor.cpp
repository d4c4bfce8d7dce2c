#include "keloresultprocessor.h"

#include "model/company.h"
#include "model/dbconnectionprovider.h"
#include "model/domainmodel.h"
#include "model/location.h"
#include "model/syncinfo.h"
#include "platform/notifications/notification.h"
#include "platform/notifications/notifications.h"
#include "platform/singleinstance/singleinstance.h"
#include "vaj/core/logging/logstream.h"
#include "vaj/data/blobstorage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QLocalSocket>
#include <QMimeDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <sys/socket.h>
#include <unistd.h>

namespace vaj::kelo {

using core::logging::LoggerPtr;
using model::Document;

namespace {

const QString socketName = QStringLiteral("vaj-kelo");

// Documents not yet analysed, or that crashed the engine fewer than three times (a crashed
// document without a count counts once). Backed by the index on [keloKitStatus].
const QString unprocessedClause = QStringLiteral(
    "FROM [UntrashedDocuments] WHERE [keloKitStatus] IN (0, 3) AND ([keloKitStatus] = 0 OR "
    "COALESCE((SELECT CAST([value] AS INTEGER) FROM [DocumentData] WHERE [DocumentData].[documentId] "
    "= [UntrashedDocuments].[id] AND [DocumentData].[key] = 'keloCrashCount'), 1) < 3)");

// The next documents are read in batches so the query does not run once per document.
constexpr int batchSize = 100;
// Results are stored once this many are waiting, or this long after the first of them.
constexpr int storeBatchSize = 50;
constexpr int storeDelayMsecs = 50;

// What the engine may set on a document: analysis results only, never paths, ids or sync state.
const QSet<QString>& analysisProperties()
{
    static const QSet<QString> names { QStringLiteral("type"), QStringLiteral("language"),
        QStringLiteral("documentDate"), QStringLiteral("pageCount"), QStringLiteral("author"),
        QStringLiteral("description") };
    return names;
}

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

model::TagType tagKind(const QString& type)
{
    if (type == QLatin1String("company"))
        return model::TagType::Company;
    if (type == QLatin1String("location"))
        return model::TagType::Location;
    return model::TagType::Undefined;
}

// JSON values as the document's properties take them; an unusable value gives an invalid variant.
QVariant propertyValue(const QString& name, const QJsonValue& value)
{
    if (name == QLatin1String("documentDate")) {
        QDateTime date = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
        return date.isValid() ? QVariant(date.toUTC()) : QVariant();
    }
    if (name == QLatin1String("pageCount"))
        return value.isDouble() && value.toDouble() >= 0 ? QVariant(qint64(value.toDouble())) : QVariant();
    return value.isString() ? QVariant(value.toString()) : QVariant();
}

} // namespace

KeloResultProcessor::KeloResultProcessor()
{
    m_dispatcher.setTarget(this);
    m_dispatcher.setPrefix(QStringLiteral("Dizez"));
    qRegisterMetaType<QProcess::ProcessState>("QProcess::ProcessState");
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
    m_storeTimer.setSingleShot(true);
    connect(&m_storeTimer, &QTimer::timeout, this, &KeloResultProcessor::storeResults);
}

KeloResultProcessor::~KeloResultProcessor()
{
    m_stopping = true;
    m_timeout.stop();
    m_restartTimer.stop();
    // Documents the engine has finished keep their results.
    storeResults();
    if (m_process.state() != QProcess::NotRunning) {
        // The document in work stays as it is and is analysed at the next start.
        m_currentDocumentId = 0;
        killEngine();
        m_process.waitForFinished(m_timing.shutdownWaitMsecs);
    }
    finishProgressNotification();
    m_server.close();
}

void KeloResultProcessor::setDomainModel(model::DomainModel* domainModel)
{
    m_domainModel = domainModel;
    if (!domainModel)
        return;
    QObject* object = domainModel->object();
    connect(object, SIGNAL(documentCreated(vaj::model::DocumentPtr)), this,
        SLOT(onDocumentCreated(vaj::model::DocumentPtr)));
    connect(object, SIGNAL(documentUpdated(quint64)), this, SLOT(onDocumentUpdated(quint64)));
    connect(object, SIGNAL(documentRemoved(quint64)), this, SLOT(onDocumentDeleted(quint64)));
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
    if (documentId == 0 || m_queued.contains(documentId))
        return;
    m_queue.prepend(documentId);
    m_queued.insert(documentId);
    if (!m_server.isListening())
        listen();
    if (m_process.state() == QProcess::Running)
        sendNextDocument();
    else
        startDizez();
}

void KeloResultProcessor::removeFromQueue(qulonglong documentId)
{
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

void KeloResultProcessor::onDocumentCreated(vaj::model::DocumentPtr document)
{
    if (document && document->keloKitStatus() != Document::Success)
        enqueueDocument(document->id());
}

void KeloResultProcessor::onDocumentUpdated(quint64 documentId)
{
    if (!m_domainModel || m_queued.contains(documentId) || documentId == m_currentDocumentId)
        return;
    const model::DocumentPtr document = m_domainModel->getDocumentById(documentId);
    if (document && document->keloKitStatus() == Document::NotRun)
        enqueueDocument(documentId);
}

void KeloResultProcessor::onDocumentDeleted(quint64 documentId)
{
    removeFromQueue(documentId);
}

void KeloResultProcessor::loadKnownDocumentInformation(vaj::model::DocumentPtr) { }

void KeloResultProcessor::processNextUnprocessedDocument()
{
    if (!m_connectionProvider || m_stopping)
        return;
    // Documents whose results are still waiting would be found again.
    storeResults();
    QList<qulonglong> found;
    {
        const model::DbHandle db = m_connectionProvider->connection(
            "vaj::kelo::KeloResultProcessor::processNextUnprocessedDocument");
        if (!db)
            return;
        QSqlQuery query(*db);
        if (!query.exec(QStringLiteral("SELECT [id] %1 LIMIT %2").arg(unprocessedClause).arg(batchSize))) {
            VAJ_LOG(m_logger, Error) << "Cannot look for documents to analyse";
            return;
        }
        while (query.next()) {
            const qulonglong id = query.value(0).toULongLong();
            if (id != 0)
                found.append(id);
        }
    }
    // The first found goes to the head last, so the batch is sent in the order read.
    for (auto it = found.crbegin(); it != found.crend(); ++it)
        enqueueDocument(*it);
    if (found.isEmpty() && m_queue.isEmpty())
        finishProgressNotification();
}

// Sending

void KeloResultProcessor::sendNextDocument()
{
    // One request in flight at a time: the next goes out after the result of this one.
    if (m_stopping || !isReady() || m_currentDocumentId != 0)
        return;
    if (m_queue.isEmpty()) {
        QMetaObject::invokeMethod(
            this, &KeloResultProcessor::processNextUnprocessedDocument, Qt::QueuedConnection);
        return;
    }
    const qulonglong id = m_queue.first();
    const model::DocumentPtr document = m_domainModel ? m_domainModel->getDocumentById(id) : nullptr;
    if (!document) {
        // Gone since it was queued: nothing to analyse.
        removeFromQueue(id);
        QMetaObject::invokeMethod(this, &KeloResultProcessor::sendNextDocument, Qt::QueuedConnection);
        return;
    }
    m_currentDocumentId = id;

    QJsonObject payload;
    payload.insert(QStringLiteral("id"), double(id));
    payload.insert(QStringLiteral("path"), document->blobUrl().toLocalFile());
    if (m_blobStorage) {
        const QString hash = m_domainModel->getDocumentData(id, QString::fromLatin1(contentHashKey));
        if (!hash.isNull()) {
            const QFileInfo blob = m_blobStorage->fileInfo(hash);
            if (blob.exists()) {
                QFile file(blob.canonicalFilePath());
                const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
                payload.insert(QStringLiteral("content"), QString::fromUtf8(bytes));
            }
        }
    }

    initOrEnlargeProgressNotification();
    if (m_progress) {
        m_progress->withMessage(qtTrId("AnalyzingDocProgress")
                                    .arg(document->name())
                                    .arg(int(m_progress->value))
                                    .arg(int(m_progress->maxValue)));
    }
    m_timeout.start(documentTimeout(*document));
    if (m_connection && m_connection->state() == QLocalSocket::ConnectedState)
        m_connection->write(MessageDispatcher::encodeMessage(QStringLiteral("process"), payload));
}

int KeloResultProcessor::documentTimeout(const Document& document) const
{
    qint64 size = document.fileSize().toLongLong();
    if (size <= 0)
        size = QFileInfo(document.blobUrl().toLocalFile()).size();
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
    QSqlQuery query(*db);
    if (query.exec(QStringLiteral("SELECT COUNT(*) as totalCount %1").arg(unprocessedClause))
        && query.next()) {
        const qint64 count = query.value(0).toLongLong();
        if (count != 0) {
            m_progress->withMessage(qtTrId("AnalyzingDocuments"));
            m_progress->maxValue = int(count);
        }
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
    m_process.setProgram(m_engineFile.absoluteFilePath());
    m_process.setArguments({});
    VAJ_LOG(m_logger, Debug) << "Starting keloc from \"" << m_process.program() << "\" in folder "
                             << appFolder;
    m_killRequested = false;
    m_timedOut = false;
    setReady(false);
    m_process.start(QIODevice::ReadWrite);
    m_timeout.start(m_timing.readyMsecs);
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
    QSqlQuery query(*db);
    if (!query.exec(QStringLiteral("PRAGMA database_list")))
        return QString();
    while (query.next()) {
        if (query.value(1).toString() == QLatin1String("provisioned"))
            return query.value(2).toString();
    }
    return QString();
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
    VAJ_LOG(m_logger, Error) << "dizez (" << m_process.property("processId").toLongLong() << ") run error "
                             << errorName(error);
    setReady(false);
    finishProgressNotification();
    if (error == QProcess::FailedToStart)
        m_timeout.stop();
}

void KeloResultProcessor::onProcessFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    m_timeout.stop();
    storeResults();
    m_currentUpdates.clear();
    const qint64 pid = m_process.property("processId").toLongLong();
    // On this system a signal end is a crash unless we sent the signal; a time-out is one too.
    const bool crash = m_timedOut || (exitStatus == QProcess::CrashExit && !m_killRequested);
    if (crash) {
        VAJ_LOG(m_logger, Error) << "dizez (" << pid << ") crashed with " << qint64(exitCode);
    } else {
        VAJ_LOG(m_logger, Trace) << "dizez (" << pid << ") exited with " << qint64(exitCode);
    }

    const qulonglong id = m_currentDocumentId;
    if (id != 0 && !m_stopping) {
        Q_EMIT failed(id);
        if (m_domainModel && m_domainModel->getDocumentById(id)) {
            if (crash) {
                const QString key = QString::fromLatin1(crashCountKey);
                const uint count = m_domainModel->getDocumentData(id, key).toUInt();
                m_domainModel->setDocumentData(id, key, QString::number(count + 1));
            }
            m_domainModel->updateDocument(id,
                { { QStringLiteral("keloKitStatus"), int(crash ? Document::Crash : Document::Failure) } },
                parameters());
        }
        removeFromQueue(id);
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

void KeloResultProcessor::onTimeout()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    VAJ_LOG(m_logger, Error) << "dizez (" << m_process.property("processId").toLongLong()
                             << ") did not answer "
                             << (isReady() ? "for document " + QString::number(m_currentDocumentId)
                                           : QStringLiteral("after its start"))
                             << " in time";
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
    if (!m_logger)
        return;
    const QString text = QStringLiteral("%1: %2").arg(
        log.value(QStringLiteral("logger")).toString(), log.value(QStringLiteral("message")).toString());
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

void KeloResultProcessor::storeUpdate(qulonglong id, const QJsonObject& update)
{
    if (!m_domainModel)
        return;
    const model::DocumentPtr document = m_domainModel->getDocumentById(id);
    if (!document) {
        VAJ_LOG(m_logger, Debug) << "Document " << QString::number(id)
                                 << " was analyzed but is no longer in the database";
        return;
    }
    QMap<QString, QVariant> changes;
    const QJsonObject properties = update.value(QStringLiteral("properties")).toObject();
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        if (!analysisProperties().contains(it.key())) {
            VAJ_LOG(m_logger, Warn) << "dizez may not set the property " << it.key();
            continue;
        }
        const QVariant value = propertyValue(it.key(), it.value());
        if (value.isValid())
            changes.insert(it.key(), value);
    }
    if (document->type() != QLatin1String("unknown") && document->type() != QLatin1String("unprocessed"))
        changes.remove(QStringLiteral("type"));
    if (document->language() != QLatin1String("und"))
        changes.remove(QStringLiteral("language"));
    if (!changes.isEmpty())
        m_domainModel->updateDocument(document, changes, parameters());

    const QJsonArray tags = update.value(QStringLiteral("tags")).toArray();
    for (const QJsonValue& value : tags) {
        const QJsonObject tag = value.toObject();
        const QString name = tag.value(QStringLiteral("name")).toString().trimmed();
        const model::TagType kind = tagKind(tag.value(QStringLiteral("type")).toString());
        if (name.isEmpty() || kind == model::TagType::Undefined
            || !tag.contains(QStringLiteral("aggregateId")))
            continue;
        // Only a well-formed UUID names a server aggregate; anything else binds by name alone.
        const QUuid aggregateId = QUuid::fromString(tag.value(QStringLiteral("aggregateId")).toString());
        // Bound here, not by a task: this runs inside a write that such a task would wait for.
        if (!aggregateId.isNull() && kind == model::TagType::Company) {
            const QSharedPointer<model::Company> known
                = m_domainModel->adaptCompanyBySyncAggregateId(aggregateId.toString(QUuid::WithoutBraces));
            if (known && m_domainModel->bindTagToDocument(id, kind, known->id(), parameters()))
                continue;
        }
        bool created = false;
        const qulonglong tagId = createTag(*document, kind, name, &created);
        if (tagId == 0) {
            VAJ_LOG(m_logger, Error) << "Could not create model for tag " << name << ", "
                                     << tag.value(QStringLiteral("aggregateId")).toString();
            continue;
        }
        // A new tag gets the engine's link; an existing one keeps its own.
        if (created && !aggregateId.isNull()) {
            model::SyncInfo syncInfo;
            syncInfo.setModelType(int(model::SyncInfo::syncInfoTypeForTagType(kind)));
            syncInfo.setModelId(tagId);
            syncInfo.setAggregateId(aggregateId);
            syncInfo.setAggregatePos(-1);
            syncInfo.setDeleted(false);
            syncInfo.setIsPublic(true);
            m_domainModel->saveSyncInfo(syncInfo);
        }
    }
    const QJsonValue content = update.value(QStringLiteral("content"));
    if (content.isString())
        storeContent(*document, content.toString());
}

void KeloResultProcessor::storeContent(const Document& document, const QString& text)
{
    if (!m_blobStorage || document.blobUrl().isEmpty())
        return;
    const QString path = document.blobUrl().toLocalFile();
    const QMimeDatabase mimeTypes;
    const QMimeType type = QFileInfo::exists(path)
        ? mimeTypes.mimeTypeForFile(path)
        : mimeTypes.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    // A text file is its own text.
    if (type.inherits(QStringLiteral("text/plain")))
        return;
    QString hash;
    m_blobStorage->storeData(text.toUtf8(), hash);
    m_domainModel->setDocumentData(document.id(), QString::fromLatin1(contentHashKey), hash);
}

qulonglong KeloResultProcessor::createTag(
    const Document& document, model::TagType type, const QString& name, bool* created)
{
    if (type == model::TagType::Company) {
        QSharedPointer<model::Company> company = m_domainModel->getCompanyByName(name);
        *created = !company;
        if (!company) {
            company.reset(new model::Company);
            company->setName(name);
            company->setDisplayName(name);
            company->setEditable(false);
            company->setOriginId(QStringLiteral("KeloKit"));
        }
        return m_domainModel->bindCompanyToDocument(document, *company, parameters()) ? company->id() : 0;
    }
    if (type == model::TagType::Location) {
        QSharedPointer<model::Location> location = m_domainModel->getLocationByName(name);
        *created = !location;
        if (!location) {
            location.reset(new model::Location);
            location->setName(name);
            location->setEditable(false);
            location->setOriginId(QStringLiteral("KeloKit"));
        }
        return m_domainModel->bindLocationToDocument(document, *location, parameters()) ? location->id() : 0;
    }
    return 0;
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
    Result result;
    result.id = id;
    result.updates = std::exchange(m_currentUpdates, {});
    result.status = int(processed.value(QStringLiteral("status")).toDouble());
    // Anything else would leave the document to be found and sent again for ever.
    if (result.status != Document::Success)
        result.status = Document::Failure;
    m_results.append(result);
    removeFromQueue(id);
    m_currentDocumentId = 0;
    if (m_progress)
        m_progress->progress();
    // The engine gets the next document before this one's results are stored.
    sendNextDocument();
    if (m_results.size() >= storeBatchSize)
        storeResults();
    else if (!m_storeTimer.isActive())
        m_storeTimer.start(storeDelayMsecs);
}

void KeloResultProcessor::storeResults()
{
    m_storeTimer.stop();
    if (m_results.isEmpty())
        return;
    const QList<Result> results = std::exchange(m_results, {});
    const auto store = [&] {
        for (const Result& result : results) {
            for (const QJsonObject& update : result.updates)
                storeUpdate(result.id, update);
            // The status goes last: whoever sees a failed document also finds which engine failed it.
            if (result.status == Document::Failure)
                m_domainModel->setDocumentData(result.id, QString::fromLatin1(failVersionKey), m_issuer);
            m_domainModel->updateDocument(
                result.id, { { QStringLiteral("keloKitStatus"), result.status } }, parameters());
        }
    };
    if (m_domainModel && !m_domainModel->runInOneWrite(store, parameters()))
        VAJ_LOG(m_logger, Error) << "Could not store the results of " << qint64(results.size()) << " documents";
    for (const Result& result : results) {
        for (const QJsonObject& update : result.updates)
            Q_EMIT updated(update);
        Q_EMIT this->processed(result.id);
    }
}

} // namespace vaj::kelo
