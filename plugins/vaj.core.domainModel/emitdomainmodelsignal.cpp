/*
 * Each signal class here passes the ids it stored when it was made to the matching signal of the
 * DomainModelImpl it is given, so a write can collect its notifications first and emit them later.
 */
#include "emitdomainmodelsignal.h"

#include "domainmodelimpl.h"

namespace vaj::model {

void DocumentMovedSignal::emitSignal(DomainModelImpl* model)
{
    emit model->documentMovedToFolder(m_documentId, m_folderId);
}

void DocumentUpdatedSignal::emitSignal(DomainModelImpl* model)
{
    emit model->documentUpdated(m_documentId);
}

void HistoryEventLoggedSignal::emitSignal(DomainModelImpl* model)
{
    emit model->historyEventLogged();
}

void FolderAddedSignal::emitSignal(DomainModelImpl* model)
{
    emit model->folderAdded(m_folderId);
}

void FolderDeletedSignal::emitSignal(DomainModelImpl* model)
{
    emit model->folderDeleted(m_folderId);
}

void PublicAggregateQueuedSignal::emitSignal(DomainModelImpl* model)
{
    emit model->publicAggregateQueued();
}

} // namespace vaj::model
