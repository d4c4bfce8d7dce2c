// The asynchronous variants: each runs its operation on the global thread pool.
#include "domainmodelimpl.h"
#include "model/company.h"
#include "model/document.h"
#include "model/folder.h"
#include "model/label.h"
#include "model/location.h"
#include "model/person.h"
#include "vaj/core/logging/logstream.h"

#include <QThreadPool>
#include <QtConcurrent>

namespace vaj::model {

namespace {

// Builds a future that is already finished and holds result, so a call that is refused still
// returns the same type as a started task, and the pool is not used.
QFuture<bool> finished(bool result)
{
    QFutureInterface<bool> promise;
    promise.reportStarted();
    promise.reportResult(result);
    promise.reportFinished();
    return promise.future();
}

} // namespace

// Hands task to the global pool and registers an untyped view of the same future with trackTask,
// so tasks of every result type are followed in one way; the caller gets the typed future.
template <class T, class Task> QFuture<T> DomainModelImpl::startTask(Task task)
{
    QFuture<T> future = QtConcurrent::run(QThreadPool::globalInstance(), std::move(task));
    trackTask(QFuture<void>(future));
    return future;
}

QFuture<bool> DomainModelImpl::addFolderAsync(const FolderPtr& folder, const Parameters& parameters)
{
    // A null folder fails at once, before any task is queued.
    if (!folder)
        return finished(false);
    return startTask<bool>([this, folder, parameters] {
        return static_cast<DomainModel*>(this)->addFolder(*folder, parameters);
    });
}

QFuture<QList<FolderPtr>> DomainModelImpl::getRootFoldersAsync()
{
    return startTask<QList<FolderPtr>>([this] { return static_cast<DomainModel*>(this)->getRootFolders(); });
}

QFuture<FolderPtr> DomainModelImpl::getFolderByIdAsync(qulonglong id)
{
    return startTask<FolderPtr>([this, id] { return static_cast<DomainModel*>(this)->getFolderById(id); });
}

QFuture<bool> DomainModelImpl::deleteFolderAsync(qulonglong folderId)
{
    return startTask<bool>([this, folderId] {
        // The time is taken when the task runs, and the recursion shares it, so every document and
        // subfolder deleted in this tree carries the same deletedAt.
        return deleteFolderAndDocumentsRecursively(folderId, QDateTime::currentDateTimeUtc());
    });
}

QFuture<bool> DomainModelImpl::updateDocumentAsync(
    DocumentPtr document, const QMap<QString, QVariant>& changes, const Parameters& parameters)
{
    return startTask<bool>([this, document, changes, parameters] {
        return static_cast<DomainModel*>(this)->updateDocument(document, changes, parameters);
    });
}

// The task binds a copy made here, on the caller's thread; the committed values are handed
// back to the caller's object on that object's own thread, never written from the pool.
template <class Tag>
QFuture<bool> DomainModelImpl::bindTagAsync(DocumentPtr document, QSharedPointer<Tag> tag,
    const Parameters& parameters, bool (DomainModel::*bind)(const Document&, Tag&, const Parameters&))
{
    // A null document or tag fails at once, before any copy is made or any task is started.
    if (!document || !tag)
        return finished(false);
    const DocumentPtr documentCopy(new Document(*document));
    const QSharedPointer<Tag> work(new Tag(*tag));
    // tag is captured only to receive the result. The pool thread reads and writes documentCopy
    // and work only.
    return startTask<bool>([this, documentCopy, work, tag, parameters, bind] {
        const bool ok = (static_cast<DomainModel*>(this)->*bind)(*documentCopy, *work, parameters);
        if (ok)
            QMetaObject::invokeMethod(
                tag.data(), [tag, work] { *tag = *work; }, Qt::QueuedConnection);
        return ok;
    });
}

QFuture<bool> DomainModelImpl::bindPersonToDocumentAsync(
    DocumentPtr document, PersonPtr person, const Parameters& parameters)
{
    return bindTagAsync(document, person, parameters, &DomainModel::bindPersonToDocument);
}

QFuture<bool> DomainModelImpl::bindCompanyToDocumentAsync(
    DocumentPtr document, CompanyPtr company, const Parameters& parameters)
{
    return bindTagAsync(document, company, parameters, &DomainModel::bindCompanyToDocument);
}

QFuture<bool> DomainModelImpl::bindLocationToDocumentAsync(
    DocumentPtr document, LocationPtr location, const Parameters& parameters)
{
    return bindTagAsync(document, location, parameters, &DomainModel::bindLocationToDocument);
}

QFuture<bool> DomainModelImpl::bindLabelToDocumentAsync(
    DocumentPtr document, LabelPtr label, const Parameters& parameters)
{
    return bindTagAsync(document, label, parameters, &DomainModel::bindLabelToDocument);
}

QFuture<bool> DomainModelImpl::bindTagToDocumentAsync(
    qulonglong documentId, TagType type, qulonglong derivedId, const Parameters& parameters)
{
    return startTask<bool>([this, documentId, type, derivedId, parameters] {
        return static_cast<DomainModel*>(this)->bindTagToDocument(documentId, type, derivedId, parameters);
    });
}

QFuture<bool> DomainModelImpl::bindTagToDocumentAsync(
    qulonglong documentId, TagType type, const QString& aggregateId, const Parameters& parameters)
{
    return startTask<bool>([this, documentId, type, aggregateId, parameters] {
        // Only companies can be bound by aggregate id. Any other kind is logged at Debug level and
        // the task returns false without touching the database.
        if (type != TagType::Company) {
            VAJ_LOG(m_logger, Debug) << QStringLiteral(
                "There is no provisioned db for %1 while binding the tag to "
                "document with id %2, aggregateId = %3, issuer = %4")
                                            .arg(tagTypeName(type))
                                            .arg(documentId)
                                            .arg(aggregateId, parameters.issuer);
            return false;
        }
        // Resolves the aggregate id to a local company; if that yields none, the bind does not
        // happen.
        const CompanyPtr company
            = static_cast<DomainModel*>(this)->adaptCompanyBySyncAggregateId(aggregateId);
        if (!company)
            return false;
        // Binds by the local company id, through the same path as the id-based overload.
        return static_cast<DomainModel*>(this)->bindTagToDocument(
            documentId, TagType::Company, company->id(), parameters);
    });
}

QFuture<bool> DomainModelImpl::unbindTagFromDocumentAsync(
    qulonglong documentId, TagType type, qulonglong derivedId, const Parameters& parameters)
{
    return startTask<bool>([this, documentId, type, derivedId, parameters] {
        return static_cast<DomainModel*>(this)->unbindTagFromDocument(
            documentId, type, derivedId, parameters);
    });
}

} // namespace vaj::model
