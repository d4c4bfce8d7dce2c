// Document and folder writes: add, soft delete, restore.
#include "domainmodelimpl.h"
#include "historyevents.h"
#include "model/company.h"
#include "model/document.h"
#include "model/folder.h"
#include "model/label.h"
#include "model/location.h"
#include "model/person.h"
#include "model/project.h"
#include "plugins/vaj.core.domainModel/dataaccess/dataaccess.h"

namespace vaj::model {

namespace {

QSharedPointer<DocumentCreateEvent> creationEvent(const Document& document)
{
    // Listeners get a snapshot of the stored row, never the caller's object.
    const DocumentPtr snapshot(new Document(document));
    return QSharedPointer<DocumentCreateEvent>::create(snapshot);
}

bool addDocumentStep(DomainModelImpl::OperationContext& ctx, Document& document)
{
    return ctx.dataAccess->addDocument(document) && ctx.recordHistoryEvent(creationEvent(document));
}

template <class Tags>
bool recordBindings(
    DomainModelImpl::OperationContext& ctx, qulonglong documentId, TagType type, const Tags& tags)
{
    for (const auto& tag : tags) {
        if (!ctx.recordHistoryEvent(QSharedPointer<TagBindEvent>::create(documentId, type, tag->id())))
            return false;
    }
    return true;
}

} // namespace

bool DomainModelImpl::addDocument(Document& document, const Parameters& parameters)
{
    const qulonglong originalId = document.id();
    const bool ok = executeWrite([&](OperationContext& ctx) { return addDocumentStep(ctx, document); },
        VAJ_OPERATION(addDocument), parameters);
    if (!ok)
        document.setId(originalId); // no id of a rolled-back row
    return ok;
}

bool DomainModelImpl::addDocuments(QList<DocumentPtr>& documents, const Parameters& parameters)
{
    QList<qulonglong> originalIds;
    for (const DocumentPtr& document : qAsConst(documents))
        originalIds.append(document ? document->id() : 0);
    const bool ok = executeWrite(
        [&](OperationContext& ctx) {
            if (documents.contains(DocumentPtr()) || !ctx.dataAccess->addDocuments(documents))
                return false;
            QList<QSharedPointer<HistoryEventEmitter>> events;
            events.reserve(documents.size());
            for (const DocumentPtr& document : qAsConst(documents))
                events.append(creationEvent(*document));
            return ctx.recordHistoryEvents(events);
        },
        VAJ_OPERATION(addDocuments), parameters);
    if (!ok) {
        for (int i = 0; i < documents.size(); ++i) {
            if (documents.at(i))
                documents.at(i)->setId(originalIds.at(i));
        }
    }
    return ok;
}

bool DomainModelImpl::addFolder(Folder& folder, const Parameters& parameters)
{
    const qulonglong originalId = folder.id();
    const bool ok = executeWrite(
        [&](OperationContext& ctx) {
            if (!ctx.dataAccess->addFolder(folder))
                return false;
            ctx.modelSignals.append(EmitDomainModelSignalPtr(new FolderAddedSignal(folder.id())));
            return true;
        },
        VAJ_OPERATION(addFolder), parameters);
    if (!ok)
        folder.setId(originalId);
    return ok;
}

bool DomainModelImpl::deleteDocumentStep(
    OperationContext& ctx, qulonglong documentId, const QDateTime& deletedAt)
{
    if (!updateDocumentRecord(ctx, documentId, { { "deletedAt", deletedAt } }))
        return false;
    return ctx.recordHistoryEvent(QSharedPointer<DocumentDeleteEvent>::create(documentId));
}

bool DomainModelImpl::runDeleteDocument(
    qulonglong documentId, const Parameters& parameters, QDateTime& deletedAt)
{
    emit documentAboutToBeRemoved(documentId);
    deletedAt = QDateTime::currentDateTimeUtc();
    const bool ok = executeWrite(
        [&](OperationContext& ctx) {
            const DocumentPtr stored = ctx.dataAccess->getDocumentById(documentId);
            if (!stored)
                return false;
            // A second delete would send the server a deletion it already has.
            if (stored->deletedAt().isValid()) {
                deletedAt = stored->deletedAt();
                return true;
            }
            return deleteDocumentStep(ctx, documentId, deletedAt);
        },
        VAJ_OPERATION(deleteDocument), parameters);
    // Listeners told the document goes must learn that it stays.
    if (!ok)
        emit documentUpdated(documentId);
    return ok;
}

bool DomainModelImpl::deleteDocument(qulonglong documentId, const Parameters& parameters)
{
    QDateTime deletedAt;
    return runDeleteDocument(documentId, parameters, deletedAt);
}

bool DomainModelImpl::deleteDocument(Document& document, const Parameters& parameters)
{
    QDateTime deletedAt;
    const bool ok = runDeleteDocument(document.id(), parameters, deletedAt);
    if (ok)
        document.setDeletedAt(deletedAt);
    return ok;
}

bool DomainModelImpl::deleteFolderStep(OperationContext& ctx, qulonglong folderId)
{
    if (!ctx.dataAccess->updateFolder(folderId, { { "deleted", true } }))
        return false;
    ctx.modelSignals.append(EmitDomainModelSignalPtr(new FolderDeletedSignal(folderId)));
    return true;
}

bool DomainModelImpl::deleteFolder(qulonglong folderId, const Parameters& parameters)
{
    return executeWrite([&](OperationContext& ctx) { return deleteFolderStep(ctx, folderId); },
        VAJ_OPERATION(deleteFolder), parameters);
}

bool DomainModelImpl::deleteFolder(Folder& folder, const Parameters& parameters)
{
    const bool ok = static_cast<DomainModel*>(this)->deleteFolder(folder.id(), parameters);
    if (ok)
        folder.setDeleted(true);
    return ok;
}

bool DomainModelImpl::deleteFolderAndDocumentsRecursively(qulonglong folderId, const QDateTime& deletedAt)
{
    QList<FolderPtr> subFolders;
    bool result = executeRead(
        [&](DataAccess& da) {
            subFolders = da.getSubFolders(folderId);
            return true;
        },
        VAJ_OPERATION(deleteFolderAndDocumentsRecursively));
    for (const FolderPtr& subFolder : qAsConst(subFolders)) {
        if (!result)
            break;
        result = deleteFolderAndDocumentsRecursively(subFolder->id(), deletedAt);
    }
    if (!result)
        return false;
    return executeWrite(
        [&](OperationContext& ctx) {
            // Every live document goes with its folder, trashed and duplicate ones included.
            QList<qulonglong> documentIds;
            if (!ctx.dataAccess->getLiveDocumentIdsInFolder(folderId, documentIds))
                return false;
            for (qulonglong documentId : qAsConst(documentIds)) {
                if (!deleteDocumentStep(ctx, documentId, deletedAt))
                    return false;
            }
            return deleteFolderStep(ctx, folderId);
        },
        VAJ_OPERATION(deleteFolderAndDocumentsRecursively), Parameters());
}

bool DomainModelImpl::restoreDocument(qulonglong documentId, const Parameters& parameters)
{
    return executeWrite([&](OperationContext& ctx) { return restoreDocumentBody(ctx, documentId); },
        VAJ_OPERATION(restoreDocument), parameters);
}

bool DomainModelImpl::restoreDocumentBody(OperationContext& ctx, qulonglong documentId)
{
    const DocumentPtr document = ctx.dataAccess->getDocumentById(documentId);
    if (!document)
        return false;
    if (!document->deletedAt().isValid()) {
        qWarning("Document to be restored was not marked as deleted: %llu", documentId);
        return true;
    }
    document->setDeletedAt(QDateTime());
    document->setTrashed(false);
    if (!updateDocumentRecord(ctx, documentId, { { "deletedAt", QDateTime() }, { "trashed", false } }))
        return false;
    // Without a delete event the server may hold the document deleted: it must not come back
    // here unannounced. A pending deletion is dropped, so the server never hears of it.
    switch (ctx.dataAccess->removePendingDeleteEvent(documentId)) {
    case 0:
        break;
    case 1:
        ctx.modelSignals.append(EmitDomainModelSignalPtr(new DocumentUpdatedSignal(documentId)));
        return true;
    default:
        return false;
    }
    if (!ctx.dataAccess->deleteSyncInfo(ModelType::Document, documentId))
        return false;
    if (!ctx.recordHistoryEvent(QSharedPointer<DocumentResurrectEvent>::create(document)))
        return false;
    return recordBindings(
               ctx, documentId, TagType::Company, ctx.dataAccess->getCompaniesForDocument(*document))
        && recordBindings(ctx, documentId, TagType::Person, ctx.dataAccess->getPersonsForDocument(*document))
        && recordBindings(
            ctx, documentId, TagType::Location, ctx.dataAccess->getLocationsForDocument(*document))
        && recordBindings(ctx, documentId, TagType::Label, ctx.dataAccess->getLabelsForDocument(*document))
        && recordBindings(
            ctx, documentId, TagType::Project, ctx.dataAccess->getProjectsForDocument(*document));
}

} // namespace vaj::model
