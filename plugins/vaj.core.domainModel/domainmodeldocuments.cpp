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
#include "plugins/vaj.core.domainModel/domainmodellog.h"
#include "util/db/util/helper.h"
#include "vaj/core/logging/logstream.h"

#include <memory>

namespace vaj::model {

namespace {

// Called after the row is stored, so the snapshot carries the id that addDocument wrote into
// document.
QSharedPointer<DocumentCreateEvent> creationEvent(const Document& document)
{
    // Listeners get a snapshot of the stored row, never the caller's object.
    const DocumentPtr snapshot(new Document(document));
    return QSharedPointer<DocumentCreateEvent>::create(snapshot);
}

// For example, one second after 1970-01-01 00:00 UTC binds as the integer 1000.
helper::BoundValue timeValue(const QDateTime& time)
{
    // As dbValue: milliseconds since 1970, NULL when invalid.
    return time.isValid() ? helper::boundInteger(time.toMSecsSinceEpoch()) : helper::BoundValue();
}

// The general conversion, used for columns whose value type varies (fileSize, pageCount, folderId,
// blobUrl).
helper::BoundValue variantValue(const QVariant& value)
{
    return helper::boundValue(helper::dbValue(value));
}

// A column of a document's row as it is bound, read through the getter: what
// boundValue(dbValue()) gives for the property, without a read through the meta-object.
using DocumentColumn = helper::BoundValue (*)(const Document& document);

// Returns the getter for a column name. For a name not in the table, QHash::value returns a null
// pointer, and documentRows checks for that.
DocumentColumn documentColumn(const QByteArray& property)
{
    // Built once, on the first call. Booleans bind as 0 or 1 and enums as their int value. Each
    // key must match Document's property name exactly as the inserter reports it, or that column
    // falls back to the general path.
    static const QHash<QByteArray, DocumentColumn> columns {
        { "name", [](const Document& d) { return helper::boundText(d.name()); } },
        { "language", [](const Document& d) { return helper::boundText(d.language()); } },
        { "fileName", [](const Document& d) { return helper::boundText(d.fileName()); } },
        { "fileExtension", [](const Document& d) { return helper::boundText(d.fileExtension()); } },
        { "documentDate", [](const Document& d) { return timeValue(d.documentDate()); } },
        { "importDate", [](const Document& d) { return timeValue(d.importDate()); } },
        { "fileCreated", [](const Document& d) { return timeValue(d.fileCreated()); } },
        { "fileModified", [](const Document& d) { return timeValue(d.fileModified()); } },
        { "fileSize", [](const Document& d) { return variantValue(d.fileSize()); } },
        { "pageCount", [](const Document& d) { return variantValue(d.pageCount()); } },
        { "author", [](const Document& d) { return helper::boundText(d.author()); } },
        { "type", [](const Document& d) { return helper::boundText(d.type()); } },
        { "description", [](const Document& d) { return helper::boundText(d.description()); } },
        { "keloKitStatus", [](const Document& d) { return helper::boundInteger(int(d.keloKitStatus())); } },
        { "hash", [](const Document& d) { return helper::boundText(d.hash()); } },
        { "trashed", [](const Document& d) { return helper::boundInteger(d.trashed() ? 1 : 0); } },
        { "deletedAt", [](const Document& d) { return timeValue(d.deletedAt()); } },
        { "origin", [](const Document& d) { return helper::boundText(d.origin()); } },
        { "folderId", [](const Document& d) { return variantValue(d.folderId()); } },
        { "duplicate", [](const Document& d) { return helper::boundInteger(d.duplicate() ? 1 : 0); } },
        { "encrypted", [](const Document& d) { return helper::boundInteger(d.encrypted() ? 1 : 0); } },
        { "downloaded", [](const Document& d) { return timeValue(d.downloaded()); } },
        { "blobUrl", [](const Document& d) { return variantValue(QVariant(d.blobUrl())); } },
        { "sourcePath", [](const Document& d) { return helper::boundText(d.sourcePath()); } },
        { "flag", [](const Document& d) { return helper::boundInteger(int(d.flag())); } },
        { "downloadFailed", [](const Document& d) { return timeValue(d.downloadFailed()); } },
        { "lastAccess", [](const Document& d) { return timeValue(d.lastAccess()); } },
    };
    // Null when the property has no entry.
    return columns.value(property);
}

// The documents' rows as the inserter binds them, column after column.
QVector<helper::BoundValue> documentRows(const QList<DocumentPtr>& documents, const QList<QObject*>& objects)
{
    // The inserter defines the column order. The getters are collected in that same order so each
    // value lands in the column the insert statement expects.
    const helper::BaseObjectInserter inserter(&Document::staticMetaObject);
    QVector<DocumentColumn> columns;
    for (int i = 0; i < inserter.columnCount(); ++i)
        columns.append(documentColumn(inserter.columnName(i)));
    // A column without a getter here (one added to the class later) is read the general way.
    if (columns.contains(nullptr))
        return helper::boundValues(inserter.readRows(objects));
    QVector<helper::BoundValue> rows;
    // Flat layout: with c columns, document i's column j sits at index i*c+j. Two documents and
    // five columns give ten values.
    rows.reserve(documents.size() * columns.size());
    for (const DocumentPtr& document : documents) {
        // Reads through the getters in column order, so the values match what the general path
        // would bind.
        for (const DocumentColumn column : qAsConst(columns))
            rows.append(column(*document));
    }
    return rows;
}

// Returns true, and logs once, only when a stop has been requested. It is checked before the write
// is prepared and twice inside it.
bool leftToNextStart(const std::atomic<bool>& stopRequested, const core::logging::LoggerPtr& logger)
{
    if (!stopRequested)
        return false;
    VAJ_LOG(logger, Info) << "addDocuments: the program stops; the documents are left to the next start";
    return true;
}

// Documents about to be added with everything made ahead that does not need the database, so the
// write holds it only to store the rows: the documents' values, their creation events and the
// events' values, converted as they are bound. An event's change data is made with id 0 and
// gets the row id spliced in.
class PreparedCreations
{
public:
    // Runs before the write, so none of this work holds the database. Every list here is indexed
    // like documents, and assignIds depends on that alignment.
    explicit PreparedCreations(const QList<DocumentPtr>& documents, const QString& issuer)
    {
        QList<QObject*> documentObjects;
        QList<QObject*> eventObjects;
        documentObjects.reserve(documents.size());
        eventObjects.reserve(documents.size());
        m_events.reserve(documents.size());
        m_around.reserve(documents.size());
        for (const DocumentPtr& document : documents) {
            documentObjects.append(document.data());
            const DocumentPtr snapshot(new Document(*document));
            // Zeroing the id puts the "id":0 placeholder into the change data, where assignIds
            // later splices in the real id.
            snapshot->setId(0);
            const auto event
                = QSharedPointer<DocumentCreateEvent>::create(snapshot, DocumentCreateEvent::AsText);
            event->setIssuer(issuer);
            m_events.append(event);
            eventObjects.append(event.data());
        }
        // documentObjects is passed along for the fallback path, where a column has no getter.
        documentRows = vaj::model::documentRows(documents, documentObjects);
        const helper::BaseObjectInserter events(&HistoryEvent::staticMetaObject);
        // The raw values are kept here as well as the bound ones, because the placeholder is
        // searched for in the change data text.
        const QVector<QVariant> values = events.readRows(eventObjects);
        eventRows = helper::boundValues(values);
        m_eventColumns = events.columnCount();
        // Positions of these two columns inside each event's row of m_eventColumns values.
        m_documentIdColumn = events.columnIndex("documentId");
        m_changeDataColumn = events.columnIndex("changeData");
        for (int i = 0; i < m_events.size(); ++i) {
            // Event i's change data sits at index i*m_eventColumns + m_changeDataColumn of the
            // flat rows.
            const QString text = values.at(i * m_eventColumns + m_changeDataColumn).toString();
            // A quote inside a JSON text is always escaped, so this is the key itself.
            static const QString key = QStringLiteral("\"id\":0");
            // Only the first occurrence is tried. If it is not a whole member, found is false and
            // assignIds rebuilds the change data instead of splicing.
            const int at = text.indexOf(key);
            // The key must start a member (after , or {) and its 0 must end the value (before , or
            // }). For {"id":0,"n":1}, at is 1, the character before is {, and the character after
            // the 0 is a comma, so found is true.
            const bool found = at > 0
                && (text.at(at - 1) == QLatin1Char(',') || text.at(at - 1) == QLatin1Char('{'))
                && at + key.size() < text.size()
                && (text.at(at + key.size()) == QLatin1Char(',')
                    || text.at(at + key.size()) == QLatin1Char('}'));
            Around around;
            if (found) {
                // The 0 is dropped from both parts. For {"id":0,"n":1}: before is {"id": (left of
                // 1+6-1 = 6) and after is ,"n":1} (mid from 7).
                around.before = text.left(at + key.size() - 1);
                around.after = text.mid(at + key.size());
                // The text as it is bound, when SQLite gets it as UTF-8.
                if (eventRows.at(i * m_eventColumns + m_changeDataColumn).kind == helper::BoundValue::Text) {
                    around.boundBefore = around.before.toUtf8();
                    around.boundAfter = around.after.toUtf8();
                }
            }
            // Appended for every event, and left empty when nothing was found, so m_around keeps
            // the same indexes as m_events.
            m_around.append(around);
        }
    }

    // Hands the rows' new ids to the events, in the values to store and in the events themselves.
    void assignIds(const QList<DocumentPtr>& documents)
    {
        for (int i = 0; i < m_events.size(); ++i) {
            const qulonglong id = documents.at(i)->id();
            helper::BoundValue* row = eventRows.data() + i * m_eventColumns;
            // Every event row gets the new document id, whether or not its change data can be
            // spliced.
            row[m_documentIdColumn] = helper::boundValue(QVariant(qint64(id)));
            const Around& around = m_around.at(i);
            // No splice is possible here: the event computes its own change data from the id, and
            // that change data is rebound.
            if (around.before.isNull()) {
                m_events.at(i)->setAddedId(id);
                row[m_changeDataColumn] = helper::boundValue(m_events.at(i)->changeData());
                continue;
            }
            const QString number = QString::number(id);
            // With id 42, {"id": + 42 + ,"n":1} gives {"id":42,"n":1}, which is stored in the
            // event as its change data.
            m_events.at(i)->setAddedId(id, around.before + number + around.after);
            if (around.boundBefore.isNull()) {
                row[m_changeDataColumn] = helper::boundValue(m_events.at(i)->changeData());
            } else {
                // The bound UTF-8 bytes are rebuilt in place. The id is made of ASCII digits, so
                // its Latin-1 bytes are the same as its UTF-8 bytes.
                QByteArray& bytes = row[m_changeDataColumn].bytes;
                bytes.clear();
                bytes.reserve(around.boundBefore.size() + number.size() + around.boundAfter.size());
                bytes.append(around.boundBefore).append(number.toLatin1()).append(around.boundAfter);
            }
        }
    }

    // These are the same event objects, seen through their base type, so the ids set by assignIds
    // are visible to whoever records them.
    QList<QSharedPointer<HistoryEventEmitter>> events() const
    {
        QList<QSharedPointer<HistoryEventEmitter>> all;
        all.reserve(m_events.size());
        for (const auto& event : m_events)
            all.append(event);
        return all;
    }

    // Passed to addDocuments; eventRows is passed to recordHistoryEvents.
    QVector<helper::BoundValue> documentRows;
    QVector<helper::BoundValue> eventRows;

private:
    // The change data's text on either side of the id, and the same as bound.
    struct Around
    {
        QString before;
        QString after;
        QByteArray boundBefore;
        QByteArray boundAfter;
    };
    QList<QSharedPointer<DocumentCreateEvent>> m_events;
    QVector<Around> m_around;
    // Zero and -1 are placeholders until the constructor reads the real values from the inserter.
    int m_eventColumns = 0;
    int m_documentIdColumn = -1;
    int m_changeDataColumn = -1;
};

// The row goes first, so the creation event's snapshot carries its id. If either step returns
// false, the whole write fails.
bool addDocumentStep(DomainModelImpl::OperationContext& ctx, Document& document)
{
    return ctx.dataAccess->addDocument(document) && ctx.recordHistoryEvent(creationEvent(document));
}

// Records one TagBindEvent for each tag and stops at the first event that cannot be recorded.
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

// The id is restored on failure, so the caller never keeps an id from a row that was rolled back.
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
    // The batches of a folder's scan: one not yet written when the program stops is left to the
    // next start's scan, which finds its files again, rather than holding the stop for its rows
    // (a batch that waits for the one ahead of it to commit would otherwise follow it too).
    const auto stopping = [this] { return leftToNextStart(m_stopRequested, m_logger); };
    // Checked before any preparation, so a stop that is already requested costs no work.
    if (stopping())
        return false;
    // A null entry records 0, so originalIds stays aligned by index with documents.
    QList<qulonglong> originalIds;
    for (const DocumentPtr& document : qAsConst(documents))
        originalIds.append(document ? document->id() : 0);
    // A list that contains a null document is never prepared. The write then fails inside
    // executeWrite.
    const bool complete = !documents.contains(DocumentPtr());
    std::unique_ptr<PreparedCreations> prepared;
    if (complete)
        prepared = std::make_unique<PreparedCreations>(documents, parameters.issuer);
    const bool ok = executeWrite(
        [&](OperationContext& ctx) {
            // !complete is tested first, and it short-circuits before prepared, which is null in
            // that case, is used.
            if (!complete || stopping() || !ctx.dataAccess->addDocuments(documents, &prepared->documentRows))
                return false;
            // Must follow addDocuments, because it reads the ids those inserts assigned.
            prepared->assignIds(documents);
            // Rolled back whole: never rows without their history.
            if (stopping())
                return false;
            return ctx.recordHistoryEvents(prepared->events(), &prepared->eventRows);
        },
        VAJ_OPERATION(addDocuments), parameters);
    // Every non-null document gets back the id it had before the call.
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
            // Queued on the context with the id the insert just assigned.
            ctx.modelSignals.append(EmitDomainModelSignalPtr(new FolderAddedSignal(folder.id())));
            return true;
        },
        VAJ_OPERATION(addFolder), parameters);
    if (!ok)
        folder.setId(originalId);
    return ok;
}

bool DomainModelImpl::addFolders(const QList<FolderPtr>& folders, const Parameters& parameters)
{
    QList<qulonglong> originalIds;
    for (const FolderPtr& folder : folders) {
        // A null entry fails the call before anything is written or any id is recorded.
        if (!folder)
            return false;
        originalIds.append(folder->id());
    }
    const bool ok = executeWrite(
        [&](OperationContext& ctx) {
            // All folders are added in one write: either all of them are stored or the write
            // fails, and every id is then restored.
            for (const FolderPtr& folder : folders) {
                if (!ctx.dataAccess->addFolder(*folder))
                    return false;
                ctx.modelSignals.append(EmitDomainModelSignalPtr(new FolderAddedSignal(folder->id())));
            }
            return true;
        },
        VAJ_OPERATION(addFolders), parameters);
    if (!ok) {
        for (int i = 0; i < folders.size(); ++i)
            folders.at(i)->setId(originalIds.at(i));
    }
    return ok;
}

// Soft delete: only deletedAt is set, and a DocumentDeleteEvent is recorded within the caller's
// write.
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
    // Emitted before the write, whether or not it succeeds; on failure, documentUpdated below
    // follows.
    emit documentAboutToBeRemoved(documentId);
    // Taken once, before executeWrite, so every run of the lambda uses the same time.
    deletedAt = QDateTime::currentDateTimeUtc();
    const bool ok = executeWrite(
        [&](OperationContext& ctx) {
            const DocumentPtr stored = ctx.dataAccess->getDocumentById(documentId);
            // A document that does not exist fails the write.
            if (!stored)
                return false;
            // A second delete would send the server a deletion it already has.
            if (stored->deletedAt().isValid()) {
                // Nothing is written. The caller receives the time that is already stored, not the
                // new one.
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
    // Sets the time actually stored, which for a document already deleted is the earlier one.
    if (ok)
        document.setDeletedAt(deletedAt);
    return ok;
}

bool DomainModelImpl::deleteFolderStep(OperationContext& ctx, qulonglong folderId)
{
    // Folders are only flagged as deleted; FolderDeletedSignal is queued on the context once the
    // flag is written.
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
    // Goes through the DomainModel interface. The caller's object is marked deleted only on
    // success.
    const bool ok = static_cast<DomainModel*>(this)->deleteFolder(folder.id(), parameters);
    if (ok)
        folder.setDeleted(true);
    return ok;
}

bool DomainModelImpl::deleteFolderTree(qulonglong folderId)
{
    return deleteFolderAndDocumentsRecursively(folderId, QDateTime::currentDateTimeUtc());
}

// Depth first: every subfolder is finished in its own write before this folder's write. With A
// holding B, B's documents and B go in one write, then A's documents and A. A failure stops the
// walk, and folders already written stay deleted.
bool DomainModelImpl::deleteFolderAndDocumentsRecursively(qulonglong folderId, const QDateTime& deletedAt)
{
    QList<FolderPtr> subFolders;
    // The lambda always returns true, so result reflects only whether executeRead itself
    // succeeded.
    bool result = executeRead(
        [&](DataAccess& da) {
            subFolders = da.getSubFolders(folderId);
            return true;
        },
        VAJ_OPERATION(deleteFolderAndDocumentsRecursively));
    for (const FolderPtr& subFolder : qAsConst(subFolders)) {
        // Stops at the first subfolder that fails, without trying the rest.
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

// Runs inside the caller's write. The row is cleared first, then the server-facing record is
// settled by the pending-delete outcome.
bool DomainModelImpl::restoreDocumentBody(OperationContext& ctx, qulonglong documentId)
{
    const DocumentPtr document = ctx.dataAccess->getDocumentById(documentId);
    if (!document)
        return false;
    // Restoring a document that is not deleted writes nothing and still counts as success.
    if (!document->deletedAt().isValid()) {
        qCWarning(lcDomainModel, "Document to be restored was not marked as deleted: %llu", documentId);
        return true;
    }
    // The object is updated too, so the resurrect event carries the restored state.
    document->setDeletedAt(QDateTime());
    document->setTrashed(false);
    if (!updateDocumentRecord(ctx, documentId, { { "deletedAt", QDateTime() }, { "trashed", false } }))
        return false;
    // Without a delete event the server may hold the document deleted: it must not come back
    // here unannounced. A pending deletion is dropped, so the server never hears of it.
    switch (ctx.dataAccess->removePendingDeleteEvent(documentId)) {
    // No delete is pending, so the deletion may already have been sent: the document is announced
    // again below.
    case 0:
        break;
    case 1:
        // The dropped deletion was never sent, so only the local update signal is queued; no
        // resurrect event and no re-bindings are recorded.
        ctx.modelSignals.append(EmitDomainModelSignalPtr(new DocumentUpdatedSignal(documentId)));
        return true;
    // Any other count fails the write.
    default:
        return false;
    }
    // Reached only when no delete was pending. The document's sync info is removed before the
    // resurrect event is recorded.
    if (!ctx.dataAccess->deleteSyncInfo(ModelType::Document, documentId))
        return false;
    if (!ctx.recordHistoryEvent(QSharedPointer<DocumentResurrectEvent>::create(document)))
        return false;
    // Records every binding the document still has, for companies, persons, locations, labels and
    // projects in turn. The && chain stops at the first failure, and the write then fails.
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
