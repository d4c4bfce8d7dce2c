#include "domainmodelimpl.h"

#include "historyevents.h"
#include "platform/tasks/futurewait.h"
#include "plugins/vaj.core.domainModel/dataaccess/dataaccessimpl.h"
#include "util/db/util/helper.h"
#include "util/db/util/statementcache.h"
#include "util/db/util/transaction.h"
#include "vaj/core/logging/logstream.h"
#include "vaj/core/storagelocationfactory.h"
#include "vaj/kelo/documenttextextractor.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <QtConcurrent>

namespace vaj::model {

namespace {

constexpr int RetryPauseMsec = 100;
// On the user-interface thread a busy database must not freeze the window for seconds: a few
// attempts without pauses, each already waiting SQLite's own busy time-out.
constexpr int UiThreadAttempts = 3;
constexpr int MinDeferMsec = 20;

// The write transactions open on this thread, innermost last; a write started inside one joins it.
struct ActiveWrite
{
    const DomainModelImpl* model;
    DomainModelImpl::OperationContext* context;
};
thread_local QVector<ActiveWrite> activeWrites;
// Whether the last write on this thread failed only because the database stayed busy.
thread_local bool lastWriteBusy = false;

class ActiveWriteScope
{
public:
    ActiveWriteScope(const DomainModelImpl* model, DomainModelImpl::OperationContext* context)
    {
        activeWrites.append({ model, context });
    }
    ~ActiveWriteScope() { activeWrites.removeLast(); }
};

DomainModelImpl::OperationContext* activeWriteOf(const DomainModelImpl* model)
{
    for (int i = activeWrites.size() - 1; i >= 0; --i) {
        if (activeWrites.at(i).model == model)
            return activeWrites.at(i).context;
    }
    return nullptr;
}

bool isUserInterfaceThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

bool DomainModelImpl::OperationContext::recordHistoryEvent(const QSharedPointer<HistoryEventEmitter>& event)
{
    if (!event)
        return false;
    event->setIssuer(parameters.issuer);
    if (parameters.noHistory == 0) {
        if (!dataAccess->addHistoryEvent(*event))
            return false;
        modelSignals.append(EmitDomainModelSignalPtr(new HistoryEventLoggedSignal));
    }
    modelSignals.append(event);
    return true;
}

bool DomainModelImpl::OperationContext::recordHistoryEvents(
    const QList<QSharedPointer<HistoryEventEmitter>>& events, const QVector<helper::BoundValue>* eventRows)
{
    QList<HistoryEvent*> rows;
    rows.reserve(events.size());
    for (const QSharedPointer<HistoryEventEmitter>& event : events) {
        if (!event)
            return false;
        event->setIssuer(parameters.issuer);
        rows.append(event.data());
    }
    if (parameters.noHistory == 0 && !dataAccess->addHistoryEvents(rows, eventRows))
        return false;
    for (const QSharedPointer<HistoryEventEmitter>& event : events) {
        if (parameters.noHistory == 0)
            modelSignals.append(EmitDomainModelSignalPtr(new HistoryEventLoggedSignal));
        modelSignals.append(event);
    }
    return true;
}

DomainModelImpl::DomainModelImpl(core::logging::LoggerPtr logger)
    : m_logger(std::move(logger))
{
    qRegisterMetaType<EmitDomainModelSignalPtrs>("vaj::model::EmitDomainModelSignalPtrs");
    qRegisterMetaType<TriggeredBy>("vaj::model::TriggeredBy");
    registerMetaTypes();
}

DomainModelImpl::~DomainModelImpl()
{
    // The provider may already be gone here; shutdown() has normally run at deactivation.
    waitForAsyncTasks();
    m_statements.reset();
}

void DomainModelImpl::shutdown(const QDeadlineTimer& deadline)
{
    // Tasks still running past the deadline keep the statements: the stop abandons them whole.
    if (!waitForAsyncTasks(deadline))
        return;
    if (!m_statements || !m_provider)
        return;
    // The cached statements belong to the connection; drop them while holding its lock.
    const QSharedPointer<QSqlDatabase> handle = m_provider->connection(VAJ_OPERATION(shutdown));
    m_statements.reset();
}

helper::StatementCache* DomainModelImpl::statementsFor(QSqlDatabase& db)
{
    // A connection set up again keeps its name but gets a new driver: statements of the old one
    // would run outside this write's transaction.
    if (!m_statements || m_statements->database().driver() != db.driver())
        m_statements = std::make_unique<helper::StatementCache>(db);
    return m_statements.get();
}

void DomainModelImpl::setDbConnectionProvider(DbConnectionProvider* provider)
{
    m_provider = provider;
    // Kept statements must go before their connection does; the provider announces that under
    // the connection lock, which is what guards the statements.
    if (auto* object = dynamic_cast<QObject*>(provider)) {
        if (object->metaObject()->indexOfSignal("connectionAboutToBeDropped()") >= 0) {
            connect(object, SIGNAL(connectionAboutToBeDropped()), this, SLOT(releaseStatements()),
                Qt::DirectConnection);
        }
    }
}

void DomainModelImpl::releaseStatements()
{
    m_statements.reset();
}

void DomainModelImpl::readSettings(QSettings* settings)
{
    if (!settings)
        return;
    settings->beginGroup("General");
    const int configured = settings->value("signals/domainModelUpdated/throttleTimeoutMsec", 5000).toInt();
    settings->endGroup();
    m_updateInterval = qBound(0, configured, MaxUpdateInterval);
    if (m_updateInterval != configured) {
        VAJ_LOG(m_logger, Warn) << "domainModelUpdated interval " << configured
                                << " msec is out of range, using " << m_updateInterval;
    }
}

bool DomainModelImpl::executeWrite(const WriteBody& body, const char* operation, const Parameters& parameters)
{
    lastWriteBusy = false;
    if (!m_provider)
        return false;
    // A nested write's busy database fails the outer write, which tells.
    if (OperationContext* outer = activeWriteOf(this))
        return runNested(*outer, body, operation, parameters);

    QSharedPointer<QSqlDatabase> handle = m_provider->connection(operation);
    EmitDomainModelSignalPtrs collected;
    bool result = false;
    bool busy = false;
    if (handle && body)
        result = runAttempts(*handle, body, operation, parameters, collected, busy);
    if (QThread::currentThread() == thread()) {
        emitSignals(collected, parameters.triggeredBy);
    } else {
        {
            std::lock_guard<std::mutex> lock(m_queuedSignalsLock);
            m_queuedSignals.append({ collected, parameters.triggeredBy });
        }
        // One call per entry, so the signals keep the order of their writes.
        QMetaObject::invokeMethod(this, &DomainModelImpl::emitQueuedSignals, Qt::QueuedConnection);
    }
    // After the signals, whose slots may write on this thread too.
    lastWriteBusy = busy;
    return result;
}

void DomainModelImpl::emitQueuedSignals()
{
    QPair<EmitDomainModelSignalPtrs, TriggeredBy> next;
    {
        std::lock_guard<std::mutex> lock(m_queuedSignalsLock);
        if (m_queuedSignals.isEmpty())
            return;
        next = m_queuedSignals.takeFirst();
    }
    emitSignals(next.first, next.second);
}

bool DomainModelImpl::wasLastWriteBusy() const
{
    // Once stopping, writes end without reaching the database, so an earlier busy one must not
    // invite the caller to try again.
    return lastWriteBusy && !m_stopRequested;
}

bool DomainModelImpl::runAttempts(QSqlDatabase& db, const WriteBody& body, const char* operation,
    const Parameters& parameters, EmitDomainModelSignalPtrs& collected, bool& busyToTheEnd)
{
    const bool failFast = isUserInterfaceThread();
    const int maxAttempts = failFast ? UiThreadAttempts : m_busyAttempts.load();
    bool result = false;
    busyToTheEnd = false;
    for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
        if (attempt > 1 && !failFast && !m_stopRequested)
            QThread::msleep(RetryPauseMsec);
        if (attempt > 1 && m_stopRequested) {
            VAJ_LOG(m_logger, Info) << operation
                                    << ": the database is busy and the program stops; the write is abandoned";
            return false;
        }
        helper::StatementCache* statements = statementsFor(db);
        helper::Transaction guard(db, helper::Transaction::Mode::Immediate, statements);
        if (helper::isBusy(guard.lastError())) {
            VAJ_LOG(m_logger, Debug) << operation << ": database busy at begin, attempt " << attempt;
            continue;
        }
        // Without a transaction of its own the body's rows would land outside the attempt's
        // control (in autocommit or in somebody else's transaction), and its signals would go
        // out before that transaction's end: a caller's own transaction must use runInOneWrite.
        if (!guard.isActive()) {
            VAJ_LOG(m_logger, Error) << operation << ": cannot begin the write: " << guard.lastError().text();
            return result;
        }
        DataAccessImpl dataAccess(&db, m_logger, statements);
        OperationContext ctx;
        ctx.dataAccess = &dataAccess;
        ctx.operation = operation;
        ctx.parameters = parameters;
        ctx.db = &db;
        bool outcome;
        {
            ActiveWriteScope scope(this, &ctx);
            outcome = body(ctx);
        }
        const bool committed = guard.commit(outcome);
        result = committed;
        if (committed) {
            collected = ctx.modelSignals;
            return true;
        }
        // Busy is judged by this attempt's own statements only: the connection's last error may
        // be left over from an earlier statement.
        const bool busy = dataAccess.isBusy() || ctx.busy || helper::isBusy(guard.lastError());
        if (!busy)
            return false;
        VAJ_LOG(m_logger, Debug) << operation << ": database busy, attempt " << attempt << " rolled back";
    }
    // Another program held the database's write lock all along.
    busyToTheEnd = true;
    VAJ_LOG(m_logger, Warn) << operation << ": given up after " << maxAttempts
                            << " attempts, another connection holding the database's write lock";
    return result;
}

bool DomainModelImpl::runNested(
    OperationContext& outer, const WriteBody& body, const char* operation, const Parameters& parameters)
{
    if (!body || !outer.db)
        return false;
    // A savepoint lets a failing inner write undo its own work without ending the outer one.
    helper::Savepoint savepoint(*outer.db, "nested_write");
    if (!savepoint.isActive()) {
        outer.busy = outer.busy || helper::isBusy(savepoint.lastError());
        return false;
    }
    OperationContext inner;
    inner.dataAccess = outer.dataAccess;
    inner.operation = operation;
    inner.parameters = parameters;
    inner.db = outer.db;
    bool outcome;
    {
        ActiveWriteScope scope(this, &inner);
        outcome = body(inner);
    }
    outer.busy = outer.busy || inner.busy;
    if (!savepoint.release(outcome))
        return false;
    outer.modelSignals.append(inner.modelSignals);
    return true;
}

bool DomainModelImpl::executeRead(const ReadBody& body, const char* operation)
{
    if (!m_provider)
        return false;
    QSharedPointer<QSqlDatabase> handle = m_provider->connection(operation);
    if (!handle || !body)
        return false;
    DataAccessImpl dataAccess(handle.data(), m_logger, statementsFor(*handle));
    return body(dataAccess);
}

void DomainModelImpl::emitSignals(EmitDomainModelSignalPtrs modelSignals, TriggeredBy triggeredBy)
{
    for (const EmitDomainModelSignalPtr& emitter : qAsConst(modelSignals))
        emitter->emitSignal(this);
    const bool sendNow = m_updateInterval == 0 || !m_updateClock.isValid()
        || m_updateClock.hasExpired(m_updateInterval) || triggeredBy == TriggeredBy::User;
    if (sendNow) {
        sendDomainModelUpdated();
        return;
    }
    if (m_pendingUpdateTimer)
        return;
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    m_pendingUpdateTimer = timer;
    connect(timer, &QTimer::timeout, this, &DomainModelImpl::onPendingUpdateTimeout);
    const qint64 remaining = qint64(m_updateInterval) - m_updateClock.elapsed();
    timer->start(int(qMax<qint64>(remaining, MinDeferMsec)));
}

void DomainModelImpl::sendDomainModelUpdated()
{
    emit domainModelUpdated();
    m_updateClock.restart();
    if (m_pendingUpdateTimer) {
        m_pendingUpdateTimer->stop();
        m_pendingUpdateTimer->deleteLater();
        m_pendingUpdateTimer = nullptr;
    }
}

void DomainModelImpl::onPendingUpdateTimeout()
{
    // A change is waiting to be announced; a timer that fires a little early must not drop it.
    sendDomainModelUpdated();
}

void DomainModelImpl::onDocumentTextExtractorRegistered(const char*, QObject* service)
{
    auto* extractor = qobject_cast<kelo::DocumentTextExtractor*>(service);
    if (!extractor)
        return;
    const QStringList extensions = extractor->supportedExtensions();
    std::unique_lock<std::shared_mutex> locker(m_listsLock);
    for (const QString& extension : extensions)
        m_supportedExtensions.insert(extension.toLower());
}

void DomainModelImpl::onStorageLocationFactoryRegistered(const char*, QObject* service)
{
    auto* factory = qobject_cast<core::StorageLocationFactory*>(service);
    if (!factory)
        return;
    std::unique_lock<std::shared_mutex> locker(m_listsLock);
    m_factories.append(factory);
}

bool DomainModelImpl::isFileTypeSupported(const QFileInfo& file)
{
    const QString suffix = file.suffix().toLower();
    std::shared_lock<std::shared_mutex> locker(m_listsLock);
    return m_supportedExtensions.contains(suffix);
}

bool DomainModelImpl::openDocument(const Document& document)
{
    QList<core::StorageLocationFactory*> factories;
    {
        std::shared_lock<std::shared_mutex> locker(m_listsLock);
        factories = m_factories;
    }
    for (core::StorageLocationFactory* factory : qAsConst(factories)) {
        if (factory->openDocument(document))
            return true;
    }
    return false;
}

void DomainModelImpl::trackTask(const QFuture<void>& future)
{
    std::lock_guard<std::mutex> locker(m_tasksLock);
    for (int i = m_tasks.size() - 1; i >= 0; --i) {
        if (m_tasks.at(i).isFinished())
            m_tasks.removeAt(i);
    }
    m_tasks.append(future);
}

bool DomainModelImpl::waitForAsyncTasks(const QDeadlineTimer& deadline)
{
    forever
    {
        QList<QFuture<void>> tasks;
        {
            std::lock_guard<std::mutex> locker(m_tasksLock);
            tasks.swap(m_tasks);
        }
        if (tasks.isEmpty())
            return true;
        for (const QFuture<void>& task : qAsConst(tasks)) {
            if (!vaj::tasks::waitForFinished(task, deadline)) {
                std::lock_guard<std::mutex> locker(m_tasksLock);
                m_tasks += tasks;
                return false;
            }
        }
    }
}

} // namespace vaj::model
