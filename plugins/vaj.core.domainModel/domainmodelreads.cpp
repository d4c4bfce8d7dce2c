// Reads, updates and folder changes of the domain model.
#include "domainmodelimpl.h"
#include "historyevents.h"
#include "model/company.h"
#include "model/document.h"
#include "model/documentonrecord.h"
#include "model/folder.h"
#include "model/label.h"
#include "model/location.h"
#include "model/person.h"
#include "model/project.h"
#include "model/syncinfo.h"
#include "model/tag.h"
#include "plugins/vaj.core.domainModel/dataaccess/dataaccess.h"
#include "plugins/vaj.core.domainModel/domainmodellog.h"
#include "util/db/util/helper.h"
#include "vaj/core/logging/logstream.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <limits>

namespace vaj::model {

namespace {

// Runs one read; the value counts only when the read executor ran the body.
template <class T, class Fetch> T readOrEmpty(DomainModelImpl& model, const char* operation, Fetch fetch)
{
    // Value-initialised, so a failed read gives an empty list, a null pointer or 0.
    T found {};
    const bool ran = model.executeRead(
        [&](DataAccess& dataAccess) {
            found = fetch(dataAccess);
            return true;
        },
        operation);
    // Even if the body assigned found, a false result from executeRead discards it.
    return ran ? found : T {};
}

// The first key of changes that is no stored property of any of the record classes; empty when
// every key is one. Such a key must fail the update: dropping it would report a change that was
// never written.
QString unknownKey(const QMap<QString, QVariant>& changes, std::initializer_list<const QMetaObject*> metas)
{
    // QMap iterates in key order, so the first unknown key alphabetically is reported; for
    // {"name", "zzz"} with only "name" stored, the result is "zzz".
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        // A key passes if any one of the given classes stores it, so a person update may set a
        // property that only Tag declares.
        const bool stored = std::any_of(metas.begin(), metas.end(),
            [&](const QMetaObject* meta) { return helper::isStoredProperty(*meta, it.key()); });
        if (!stored)
            return it.key();
    }
    return QString();
}

} // namespace

QList<DocumentPtr> DomainModelImpl::getDocuments()
{
    return readOrEmpty<QList<DocumentPtr>>(
        *this, VAJ_OPERATION(getDocuments), [](DataAccess& da) { return da.getDocuments(); });
}

QList<FolderPtr> DomainModelImpl::getRootFolders()
{
    return readOrEmpty<QList<FolderPtr>>(
        *this, VAJ_OPERATION(getRootFolders), [](DataAccess& da) { return da.getRootFolders(); });
}

QList<FolderPtr> DomainModelImpl::getSubFolders(const Folder& parent)
{
    // The id is taken from the folder before the read, so the lambda captures only a plain number.
    const qulonglong parentId = parent.id();
    return readOrEmpty<QList<FolderPtr>>(
        *this, VAJ_OPERATION(getSubFolders), [&](DataAccess& da) { return da.getSubFolders(parentId); });
}

bool DomainModelImpl::getFolderPathsBelow(const QString& fullPath, QStringList& paths)
{
    bool ok = false;
    const bool ran = executeRead(
        [&](DataAccess& da) {
            // Cleared only when the body runs; on a false return the caller must not rely on
            // paths.
            paths.clear();
            ok = da.getFolderPathsBelow(fullPath, paths);
            return true;
        },
        VAJ_OPERATION(getFolderPathsBelow));
    return ran && ok;
}

QList<DocumentPtr> DomainModelImpl::getDocumentsInFolder(qulonglong folderId, bool recursive)
{
    return readOrEmpty<QList<DocumentPtr>>(*this, VAJ_OPERATION(getDocumentsInFolder),
        [&](DataAccess& da) { return da.getDocumentsInFolder(folderId, recursive); });
}

QList<StoredFile> DomainModelImpl::getStoredFilesInFolder(qulonglong folderId, bool recursive)
{
    return readOrEmpty<QList<StoredFile>>(*this, VAJ_OPERATION(getStoredFilesInFolder),
        [&](DataAccess& da) { return da.getStoredFilesInFolder(folderId, recursive); });
}

int DomainModelImpl::countDocumentsInFolder(qulonglong folderId, bool recursive)
{
    // A failed read gives 0, which looks the same as an empty folder.
    return readOrEmpty<int>(*this, VAJ_OPERATION(countDocumentsInFolder),
        [&](DataAccess& da) { return da.countDocumentsInFolder(folderId, recursive); });
}

FolderPtr DomainModelImpl::getFolderByFullPath(const QString& fullPath)
{
    return readOrEmpty<FolderPtr>(*this, VAJ_OPERATION(getFolderByFullPath),
        [&](DataAccess& da) { return da.getFolderByFullPath(fullPath); });
}

FolderPtr DomainModelImpl::getFolderById(qulonglong id)
{
    // Id 0 is treated as "no folder" and answered without touching the database.
    if (id == 0)
        return {};
    return readOrEmpty<FolderPtr>(
        *this, VAJ_OPERATION(getFolderById), [&](DataAccess& da) { return da.getFolderById(id); });
}

DocumentPtr DomainModelImpl::getDocumentByFullPath(const QString& path)
{
    return readOrEmpty<DocumentPtr>(*this, VAJ_OPERATION(getDocumentByFullPath),
        [&](DataAccess& da) { return da.getDocumentByFullPath(path); });
}

QList<DocumentPtr> DomainModelImpl::getDocumentsByHash(const QString& hash)
{
    // An empty hash returns an empty list without running a read.
    if (hash.isEmpty())
        return {};
    return readOrEmpty<QList<DocumentPtr>>(*this, VAJ_OPERATION(getDocumentsByHash),
        [&](DataAccess& da) { return da.getDocumentsByHash(hash); });
}

QList<DocumentPtr> DomainModelImpl::getDocumentsByContentHash(const QString& hash)
{
    if (hash.isEmpty())
        return {};
    return readOrEmpty<QList<DocumentPtr>>(*this, VAJ_OPERATION(getDocumentsByContentHash),
        [&](DataAccess& da) { return da.getDocumentsByContentHash(hash); });
}

DocumentPtr DomainModelImpl::getDocumentById(qulonglong id)
{
    if (id == 0)
        return {};
    return readOrEmpty<DocumentPtr>(
        *this, VAJ_OPERATION(getDocumentById), [&](DataAccess& da) { return da.getDocumentById(id); });
}

DocumentOnRecord DomainModelImpl::getDocumentOnRecordById(qulonglong id)
{
    DocumentOnRecord record;
    if (id == 0)
        return record;
    // The result of executeRead is ignored; if the body never runs, the default-constructed record
    // is returned.
    executeRead(
        [&](DataAccess& da) {
            record = da.getDocumentOnRecordById(id);
            return true;
        },
        VAJ_OPERATION(getDocumentOnRecordById));
    return record;
}

PersonPtr DomainModelImpl::getPersonById(qulonglong id)
{
    if (id == 0)
        return {};
    return readOrEmpty<PersonPtr>(
        *this, VAJ_OPERATION(getPersonById), [&](DataAccess& da) { return da.getPersonById(id); });
}

QList<PersonPtr> DomainModelImpl::getPersonsForDocument(const Document& document)
{
    return readOrEmpty<QList<PersonPtr>>(*this, VAJ_OPERATION(getPersonsForDocument),
        [&](DataAccess& da) { return da.getPersonsForDocument(document); });
}

CompanyPtr DomainModelImpl::getCompanyById(qulonglong id)
{
    if (id == 0)
        return {};
    return readOrEmpty<CompanyPtr>(
        *this, VAJ_OPERATION(getCompanyById), [&](DataAccess& da) { return da.getCompanyById(id); });
}

CompanyPtr DomainModelImpl::getCompanyByName(const QString& name)
{
    if (name.isEmpty())
        return {};
    return readOrEmpty<CompanyPtr>(
        *this, VAJ_OPERATION(getCompanyByName), [&](DataAccess& da) { return da.getCompanyByName(name); });
}

QList<CompanyPtr> DomainModelImpl::getCompaniesForDocument(const Document& document)
{
    return readOrEmpty<QList<CompanyPtr>>(*this, VAJ_OPERATION(getCompaniesForDocument),
        [&](DataAccess& da) { return da.getCompaniesForDocument(document); });
}

QList<LocationPtr> DomainModelImpl::getLocationsForDocument(const Document& document)
{
    return readOrEmpty<QList<LocationPtr>>(*this, VAJ_OPERATION(getLocationsForDocument),
        [&](DataAccess& da) { return da.getLocationsForDocument(document); });
}

LocationPtr DomainModelImpl::getLocationById(qulonglong id)
{
    return readOrEmpty<LocationPtr>(
        *this, VAJ_OPERATION(getLocationById), [&](DataAccess& da) { return da.getLocationById(id); });
}

LocationPtr DomainModelImpl::getLocationByName(const QString& name)
{
    return readOrEmpty<LocationPtr>(
        *this, VAJ_OPERATION(getLocationByName), [&](DataAccess& da) { return da.getLocationByName(name); });
}

QList<LabelPtr> DomainModelImpl::getLabelsForDocument(const Document& document)
{
    return readOrEmpty<QList<LabelPtr>>(*this, VAJ_OPERATION(getLabelsForDocument),
        [&](DataAccess& da) { return da.getLabelsForDocument(document); });
}

LabelPtr DomainModelImpl::getLabelById(qulonglong id)
{
    return readOrEmpty<LabelPtr>(
        *this, VAJ_OPERATION(getLabelById), [&](DataAccess& da) { return da.getLabelById(id); });
}

qulonglong DomainModelImpl::getTagIdForDerived(qulonglong derivedId, TagType type)
{
    // A label is a row of [Tags] itself, so its id is the tag id (rewiring labels needs it).
    if (type == TagType::Label)
        return derivedId;
    qulonglong tagId = 0;
    executeRead(
        [&](DataAccess& da) {
            tagId = da.getTagIdForDerived(type, derivedId);
            return true;
        },
        VAJ_OPERATION(getTagIdForDerived));
    return tagId;
}

ProjectPtr DomainModelImpl::getProjectById(qulonglong id)
{
    if (id == 0)
        return {};
    return readOrEmpty<ProjectPtr>(
        *this, VAJ_OPERATION(getProjectById), [&](DataAccess& da) { return da.getProjectById(id); });
}

QList<ProjectPtr> DomainModelImpl::getProjectsForDocument(const Document& document)
{
    return readOrEmpty<QList<ProjectPtr>>(*this, VAJ_OPERATION(getProjectsForDocument),
        [&](DataAccess& da) { return da.getProjectsForDocument(document); });
}

QString DomainModelImpl::getDocumentData(qulonglong documentId, const QString& key)
{
    QString value;
    bool found = false;
    const bool ran = executeRead(
        [&](DataAccess& da) {
            value = da.getDocumentData(documentId, key, found);
            return true;
        },
        VAJ_OPERATION(getDocumentData));
    // An empty string comes back for a missing key, a failed read and an empty stored value alike.
    return ran && found ? value : QString();
}

QUrl DomainModelImpl::getDocumentBlobUrlById(qulonglong documentId)
{
    QUrl url;
    executeRead(
        [&](DataAccess& da) {
            url = da.getBlobUrlByDocumentId(documentId);
            return true;
        },
        VAJ_OPERATION(getDocumentBlobUrlById));
    return url;
}

qint64 DomainModelImpl::getBlobUsageCount(const QString& hash)
{
    quint64 count = 0;
    bool ok = false;
    executeRead(
        [&](DataAccess& da) {
            count = da.getBlobUsageCount(hash, &ok);
            return true;
        },
        VAJ_OPERATION(getBlobUsageCount));
    // Callers delete a blob nobody uses: an unreadable count must not look like zero.
    if (!ok)
        return -1;
    // Clamped so the count cannot wrap to a negative value: a count of 2^64-1 becomes
    // 9223372036854775807, keeping -1 reserved for failure.
    return qint64(qMin<quint64>(count, quint64(std::numeric_limits<qint64>::max())));
}

SyncInfoPtr DomainModelImpl::getSyncInfoById(ModelType modelType, qulonglong modelId)
{
    return readOrEmpty<SyncInfoPtr>(*this, VAJ_OPERATION(getSyncInfoById),
        [&](DataAccess& da) { return da.getSyncInfoById(modelType, modelId); });
}

SyncInfoPtr DomainModelImpl::getSyncInfoByAggregateId(const QUuid& aggregateId)
{
    return readOrEmpty<SyncInfoPtr>(*this, VAJ_OPERATION(getSyncInfoByAggregateId),
        [&](DataAccess& da) { return da.getSyncInfoByAggregateId(aggregateId); });
}

bool DomainModelImpl::isDocumentInFolder(const Document& document, const Folder& folder)
{
    bool inFolder = false;
    bool ok = false;
    const bool ran = executeRead(
        [&](DataAccess& da) {
            inFolder = da.isDocumentInFolder(document, folder, ok);
            return true;
        },
        VAJ_OPERATION(isDocumentInFolder));
    // True only when the read ran, the lookup succeeded and the document is in the folder.
    return ran && ok && inFolder;
}

bool DomainModelImpl::moveDocumentToFolder(
    const Document& document, const Folder& folder, const Parameters& parameters)
{
    return executeWrite(
        [&](OperationContext& ctx) {
            // The signal is added to the context only after the move succeeds; it is not emitted
            // inside this lambda.
            if (!ctx.dataAccess->moveDocumentToFolder(document, folder))
                return false;
            ctx.modelSignals.append(
                EmitDomainModelSignalPtr(new DocumentMovedSignal(document.id(), folder.id())));
            return true;
        },
        VAJ_OPERATION(moveDocumentToFolder), parameters);
}

bool DomainModelImpl::renameFolder(Folder& folder, const QString& newFullPath, const Parameters& parameters)
{
    // For "/a/b/v1.2" the parent is looked up at the canonical form of "/a/b" and the new name is
    // "v1.2".
    const QFileInfo target(newFullPath);
    // This lookup is a separate read made before the write starts.
    const FolderPtr parent = getFolderByFullPath(QFileInfo(target.dir().path()).canonicalFilePath());
    QMap<QString, QVariant> changes;
    if (parent) {
        // parentId changes only when the new parent differs from the current one.
        if (QVariant(parent->id()) != folder.parentId())
            changes.insert("parentId", parent->id());
    } else if (QVariant(0) != folder.parentId()) {
        // No folder at the target directory while the folder still has a parent: parentId is set
        // to a null ULongLong value, making it a root.
        changes.insert("parentId", QVariant(QVariant::ULongLong));
    }
    // The whole last path element: a folder named "v1.2" keeps its ".2".
    if (target.fileName() != folder.name())
        changes.insert("name", target.fileName());
    // fullPath is always included, so the update is never empty.
    changes.insert("fullPath", newFullPath);
    const qulonglong folderId = folder.id();
    return executeWrite(
        [&](OperationContext& ctx) { return ctx.dataAccess->updateFolder(folderId, changes); },
        VAJ_OPERATION(renameFolder), parameters);
}

bool DomainModelImpl::restoreFolder(qulonglong folderId, int asRoot)
{
    return executeWrite(
        [&](OperationContext& ctx) {
            // The folder is read through the write's own data access, inside the same write.
            const FolderPtr folder = ctx.dataAccess->getFolderById(folderId);
            if (!folder)
                return false;
            if (!folder->deleted()) {
                qCWarning(lcDomainModel, "Trying to restore non-deleted folder: %s",
                    folder->fullPath().toUtf8().constData());
                // Restoring a folder that is not deleted only logs a warning and counts as
                // success.
                return true;
            }
            QMap<QString, QVariant> changes { { "deleted", false } };
            // Only asRoot == 1 detaches the folder from its parent; any other value keeps its
            // parentId.
            if (asRoot == 1)
                changes.insert("parentId", QVariant(QVariant::LongLong));
            return ctx.dataAccess->updateFolder(folderId, changes);
        },
        VAJ_OPERATION(restoreFolder), Parameters());
}

bool DomainModelImpl::rewireTag(qulonglong fromTagId, qulonglong toTagId)
{
    return executeWrite([&](OperationContext& ctx) { return ctx.dataAccess->rewireTag(fromTagId, toTagId); },
        VAJ_OPERATION(rewireTag), Parameters());
}

bool DomainModelImpl::setDocumentData(qulonglong documentId, const QString& key, const QString& value)
{
    return executeWrite(
        [&](OperationContext& ctx) { return ctx.dataAccess->setDocumentData(documentId, key, value); },
        VAJ_OPERATION(setDocumentData), Parameters());
}

bool DomainModelImpl::runInOneWrite(const std::function<bool()>& work, const Parameters& parameters)
{
    // work runs inside one write and receives no context; an empty std::function makes the write
    // fail.
    return executeWrite(
        [&](OperationContext&) { return work && work(); }, VAJ_OPERATION(runInOneWrite), parameters);
}

bool DomainModelImpl::saveSyncInfo(const SyncInfo& syncInfo)
{
    return executeWrite(
        [&](OperationContext& ctx) {
            if (!ctx.dataAccess->saveSyncInfo(syncInfo))
                return false;
            // Only a public sync info with aggregatePos below 1 (for example 0) goes on to the
            // queue; anything else is done once it is saved.
            if (!syncInfo.isPublic() || syncInfo.aggregatePos() >= 1)
                return true;
            // An aggregate still waiting in the queue stays queued once; that is no failure.
            bool queued = false;
            // A failed queue query fails the whole write.
            if (!ctx.dataAccess->isPublicAggregateQueued(syncInfo.aggregateId(), queued))
                return false;
            if (queued)
                return true;
            if (!ctx.dataAccess->queuePublicAggregate(syncInfo.aggregateId()))
                return false;
            // The signal is added only when the aggregate was newly queued.
            ctx.modelSignals.append(EmitDomainModelSignalPtr(new PublicAggregateQueuedSignal));
            return true;
        },
        VAJ_OPERATION(saveSyncInfo), Parameters());
}

// Shared update path for the tag kinds; update is the DataAccess member that writes the kind's own
// row.
bool DomainModelImpl::updateTagKind(ModelType type, qulonglong id, const QMap<QString, QVariant>& changes,
    const Parameters& parameters, const char* operation,
    bool (DataAccess::*update)(qulonglong, const QMap<QString, QVariant>&))
{
    const ModelKind* kind = modelKind(type);
    Q_ASSERT_X(kind, "domainmodelreads.cpp", "updateTagKind needs a tag kind");
    // Keys are checked against the kind's class and Tag before any write is started.
    const QString unknown = unknownKey(changes, { kind->meta, &Tag::staticMetaObject });
    if (!unknown.isEmpty()) {
        VAJ_LOG(m_logger, Error) << operation << ": unknown property '" << unknown << "'";
        return false;
    }
    // After validation, an empty change set counts as success without a write, unlike
    // updateDocument.
    if (changes.isEmpty())
        return true;
    const QMap<QString, QVariant>& stored = changes;
    return executeWrite(
        [&](OperationContext& ctx) {
            // Calls the DataAccess update member that the caller passed in.
            if (!(ctx.dataAccess->*update)(id, stored))
                return false;
            // The history event is recorded in the same write; if recording fails, the write fails
            // too.
            return ctx.recordHistoryEvent(QSharedPointer<ModelUpdateEvent>::create(type, id, stored));
        },
        operation, parameters);
}

bool DomainModelImpl::updatePerson(
    qulonglong id, const QMap<QString, QVariant>& changes, const Parameters& parameters)
{
    // Each of these wrappers passes its own model type, operation name and DataAccess update
    // member.
    return updateTagKind(
        ModelType::Person, id, changes, parameters, VAJ_OPERATION(updatePerson), &DataAccess::updatePerson);
}

bool DomainModelImpl::updateCompany(
    qulonglong id, const QMap<QString, QVariant>& changes, const Parameters& parameters)
{
    return updateTagKind(ModelType::Company, id, changes, parameters, VAJ_OPERATION(updateCompany),
        &DataAccess::updateCompany);
}

bool DomainModelImpl::updateLocation(
    qulonglong id, const QMap<QString, QVariant>& changes, const Parameters& parameters)
{
    return updateTagKind(ModelType::Location, id, changes, parameters, VAJ_OPERATION(updateLocation),
        &DataAccess::updateLocation);
}

bool DomainModelImpl::updateLabel(
    qulonglong id, const QMap<QString, QVariant>& changes, const Parameters& parameters)
{
    return updateTagKind(
        ModelType::Label, id, changes, parameters, VAJ_OPERATION(updateLabel), &DataAccess::updateLabel);
}

bool DomainModelImpl::updateProject(
    qulonglong id, const QMap<QString, QVariant>& changes, const Parameters& parameters)
{
    return updateTagKind(ModelType::Project, id, changes, parameters, VAJ_OPERATION(updateProject),
        &DataAccess::updateProject);
}

bool DomainModelImpl::updateDocument(
    qulonglong documentId, const QMap<QString, QVariant>& changes, const Parameters& parameters)
{
    // Only stored properties of Document are accepted.
    const QString unknown = unknownKey(changes, { &Document::staticMetaObject });
    if (!unknown.isEmpty()) {
        VAJ_LOG(m_logger, Error) << VAJ_OPERATION(updateDocument) << ": unknown property '" << unknown << "'";
        return false;
    }
    const QMap<QString, QVariant>& stored = changes;
    // Id 0 or an empty change set returns false without a write.
    if (documentId == 0 || stored.isEmpty())
        return false;
    return executeWrite(
        [&](OperationContext& ctx) {
            // A "hash" change is written but recorded as its own blob event; for {"hash": "h",
            // "name": "n"} the update event gets only "name" and a blob event carries "h".
            QMap<QString, QVariant> recorded = stored;
            QSharedPointer<DocumentUpdateBlobEvent> blobEvent;
            if (recorded.contains("hash")) {
                blobEvent.reset(new DocumentUpdateBlobEvent(documentId, recorded.value("hash").toString()));
                recorded.remove("hash");
            }
            // The full set, hash included, goes to the record, while recorded lacks the hash.
            if (!updateDocumentRecord(ctx, documentId, stored))
                return false;
            if (!ctx.recordHistoryEvent(
                    QSharedPointer<ModelUpdateEvent>::create(ModelType::Document, documentId, recorded)))
                return false;
            // The blob event is recorded after the update event, and only when the changes held a
            // hash.
            return !blobEvent || ctx.recordHistoryEvent(blobEvent);
        },
        VAJ_OPERATION(updateDocument), parameters);
}

bool DomainModelImpl::updateDocumentRecord(
    OperationContext& ctx, qulonglong documentId, QMap<QString, QVariant> changes)
{
    // changes is a copy, so adding lastAccess never alters the caller's map or the recorded
    // history event; a lastAccess in the input is overwritten.
    if (changes.isEmpty())
        return false;
    changes.insert("lastAccess", QDateTime::currentDateTimeUtc());
    return ctx.dataAccess->updateDocument(documentId, changes);
}

bool DomainModelImpl::updateDocument(
    DocumentPtr document, const QMap<QString, QVariant>& changes, const Parameters& parameters)
{
    if (!document || changes.isEmpty())
        return false;
    // The in-memory document is changed first; the check uses every property of its class, not
    // only the stored ones.
    const QMetaObject* meta = document->metaObject();
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        const QByteArray name = it.key().toUtf8();
        if (meta->indexOfProperty(name.constData()) < 0) {
            qCCritical(lcDomainModel, "Unknown property: %s for document %s issued by %s", name.constData(),
                document->name().toUtf8().constData(), parameters.issuer.toUtf8().constData());
            return false;
        }
        // QMap key order is followed, so properties before a failing one remain set on the object.
        if (!document->setProperty(name.constData(), it.value())) {
            qCCritical(lcDomainModel, "Document %s: could not set property %s to %s",
                document->name().toUtf8().constData(), name.constData(),
                it.value().toString().toUtf8().constData());
            return false;
        }
    }
    QMap<QString, QVariant> forward = changes;
    // With history on and a non-empty origin, the hash is set on the object but not written or
    // recorded; if hash was the only change, forward is empty and the call below returns false.
    if (parameters.noHistory == 0 && !document->origin().isEmpty())
        forward.remove("hash");
    // The id overload checks the keys again, this time against the stored properties of Document.
    return updateDocument(document->id(), forward, parameters);
}

} // namespace vaj::model
