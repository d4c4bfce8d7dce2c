/*
 * Applies the server's document aggregates to the local model through ModelAggregateProcessor's
 * create, update and adopt hooks. process hashes a local file that has no stored hash before the
 * base class writes, and keeps that hash in m_localFileHash for that one call. createRow and
 * updateRow refuse unsafe hashes and extensions, write the row, record the last uploaded hash and
 * queue blob notices. Notices gather per attempt: beginAttempt clears them and committed emits
 * them. updateRow also keeps a local version that is newer than the server's, and records an
 * awaited version for folder documents.
 */
#include "documentaggregateprocessor.h"

#include "awaitedversion.h"
#include "documentfacts.h"
#include "model/document.h"
#include "util/hash/sha512.h"
#include "util/hash/stillfile.h"
#include "vaj/core/logging/logstream.h"

#include <QFile>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QRegularExpression>

namespace vaj::network::sync {

namespace {

const QString ContentOcrKey = QStringLiteral("document/content-ocr");

// One-line JSON for log messages.
QString compactJson(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

DocumentAggregateProcessor::DocumentAggregateProcessor(const SyncDependencies& dependencies, QObject* parent)
    : ModelAggregateProcessor(dependencies, parent)
{
}

FactMappings DocumentAggregateProcessor::buildFactMappings()
{
    // Bound to this so that a bad flag is logged through this processor's logger.
    const FactConverter flag = [this](const QJsonValue& value) { return flagFromFact(value); };
    // Server fact names mapped to Document properties, each with an optional converter. mapFacts
    // applies this table. The content fact lands in "hash", which the safety check and the version
    // logic read.
    return {
        { QStringLiteral("document/date"), { QStringLiteral("documentDate"), msecsToDateTime } },
        { QStringLiteral("document/description"), { QStringLiteral("description"), {} } },
        { QStringLiteral("document/flag"), { QStringLiteral("flag"), flag } },
        { QStringLiteral("document/import-date"), { QStringLiteral("importDate"), msecsToDateTime } },
        { QStringLiteral("document/language"), { QStringLiteral("language"), {} } },
        { QStringLiteral("document/name"), { QStringLiteral("name"), {} } },
        { QStringLiteral("document/type"), { QStringLiteral("type"), textAfterSlash } },
        { QStringLiteral("file/extension"), { QStringLiteral("fileExtension"), {} } },
        { QStringLiteral("file/name"), { QStringLiteral("fileName"), {} } },
        { QStringLiteral("modified-at"), { QStringLiteral("fileModified"), msecsToDateTime } },
        { QStringLiteral("trash/trashed"), { QStringLiteral("trashed"), {} } },
        { ContentFact, { QStringLiteral("hash"), {} } },
        { QStringLiteral("document/number-of-pages"), { QStringLiteral("pageCount"), numberToInt } },
        { QStringLiteral("document/origin"), { QStringLiteral("origin"), textAfterSlash } },
    };
}

QVariant DocumentAggregateProcessor::flagFromFact(const QJsonValue& value) const
{
    const QString text = value.toString();
    const QStringList parts = text.split(QLatin1Char('/'));
    // "blue" splits into one part and is refused. "document.flag/blue" gives ["document.flag",
    // "blue"], and "blue" is looked up. A last part matching no key also gives none, but without a
    // log.
    if (parts.size() < 2) {
        VAJ_LOG(logger(), Error) << "Invalid flag from sync: " << text;
        return int(model::Document::none);
    }
    // Exact names only: QMetaEnum's own lookup would also take scoped names.
    const QMetaEnum flags = QMetaEnum::fromType<model::Document::Flag>();
    const QByteArray name = parts.last().toUtf8();
    for (int i = 0; i < flags.keyCount(); ++i) {
        if (name == flags.key(i))
            return flags.value(i);
    }
    return int(model::Document::none);
}

QString DocumentAggregateProcessor::fileHash(const QString& path)
{
    QFile file(path);
    QString hash;
    // An empty path or a failed open leaves hash null, and then the digest of no bytes is returned
    // in its place.
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly))
        hash = helper::sha512Hex(file);
    return hash.isNull() ? helper::sha512Hex(QByteArray()) : hash;
}

bool DocumentAggregateProcessor::isSafeFileExtension(const QString& extension)
{
    // Anchored at both ends: "pdf" passes, while "tar.gz", "../x" and "" fail.
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9]{1,16}$"));
    return safe.match(extension).hasMatch();
}

bool DocumentAggregateProcessor::hasSafeFileFacts(
    const QMap<QString, QVariant>& facts, const QJsonObject& aggregate)
{
    const QString hash = facts.value(QStringLiteral("hash")).toString();
    // An absent or empty hash passes. Only a present value must be SHA-512 hex.
    const bool hashOk = hash.isEmpty() || helper::isSha512Hex(hash);
    const bool extensionOk = !facts.contains(QStringLiteral("fileExtension"))
        || isSafeFileExtension(facts.value(QStringLiteral("fileExtension")).toString());
    if (hashOk && extensionOk)
        return true;
    VAJ_LOG(logger(), Error) << "Refused document aggregate "
                             << aggregate.value(QLatin1String("_id")).toString() << ": its "
                             << (hashOk ? "file extension" : "file hash") << " cannot name a file";
    return false;
}

void DocumentAggregateProcessor::beginAttempt()
{
    m_documentBlobs.clear();
    m_contentBlobs.clear();
}

void DocumentAggregateProcessor::committed()
{
    // The lists are emptied before emitting, so a slot that starts another attempt works on empty
    // lists and no notice goes out twice.
    const QVector<BlobNotice> documentBlobs = std::exchange(m_documentBlobs, {});
    const QVector<BlobNotice> contentBlobs = std::exchange(m_contentBlobs, {});
    for (const BlobNotice& notice : documentBlobs)
        Q_EMIT newDocumentBlob(notice.first, notice.second);
    for (const BlobNotice& notice : contentBlobs)
        Q_EMIT newContentBlob(notice.first, notice.second);
}

bool DocumentAggregateProcessor::createRow(const QJsonObject& aggregate, qulonglong& id)
{
    const QMap<QString, QVariant> facts = mapFacts(aggregate);
    if (!hasSafeFileFacts(facts, aggregate))
        return false;
    model::Document document;
    applyProperties(&document, facts);
    // Falls back to the file name: name "" with fileName "scan.pdf" gives the name "scan.pdf".
    if (document.name().isEmpty())
        document.setName(document.fileName());
    if (document.name().isEmpty()) {
        VAJ_LOG(logger(), Error) << "Both document name and fileName are empty. Cannot process document: "
                                 << compactJson(aggregate);
        return false;
    }
    // The server's document is analysed already.
    document.setKeloKitStatus(model::Document::Success);
    // addDocument fills in the id that is read next.
    if (!domainModel()->addDocument(document, writeParameters()))
        return false;
    id = document.id();
    // The extracted-text blob is looked up under the version the row now holds.
    processContentBlob(id, document.hash(), aggregate);
    // The version that came from the server is not uploaded back to it.
    domainModel()->setDocumentData(id, LastUploadedHashKey, document.hash());
    // Queued only; newDocumentBlob is emitted by committed, after the write succeeds.
    m_documentBlobs.append({ id, document.hash() });
    return true;
}

bool DocumentAggregateProcessor::adoptedRow(qulonglong id, const QJsonObject& aggregate)
{
    // The version the create uploaded is the server's: a later version of the file goes up
    // against it, and this one is not uploaded again.
    const QString hash = aggregate.value(ContentFact).toString();
    // Only a valid hex hash is recorded. A failed write is logged as a warning, and the row still
    // counts as adopted.
    if (!hash.isEmpty() && helper::isSha512Hex(hash)
        && !domainModel()->setDocumentData(id, LastUploadedHashKey, hash)) {
        VAJ_LOG(logger(), Warn) << "Could not record the uploaded version of document " << quint64(id);
    }
    return true;
}

bool DocumentAggregateProcessor::process(const QJsonObject& aggregate)
{
    // The file is read before the base class's write. The member is reset afterwards, so it is
    // never used for another aggregate.
    m_localFileHash = hashLocalFile(aggregate);
    const bool processed = ModelAggregateProcessor::process(aggregate);
    m_localFileHash = {};
    return processed;
}

DocumentAggregateProcessor::LocalFileHash DocumentAggregateProcessor::hashLocalFile(
    const QJsonObject& aggregate)
{
    // Only a new file version is compared with the local file, and reading a large one must not
    // hold the database's write lock: it is hashed before the write.
    if (!aggregate.contains(ContentFact) || !domainModel())
        return {};
    // Only an existing, non-deleted link of this model type whose document has no stored hash
    // leads to hashing. Every other case returns an empty result with documentId 0.
    const model::SyncInfoPtr syncInfo = domainModel()->getSyncInfoByAggregateId(aggregateId(aggregate));
    if (!syncInfo || syncInfo->deleted() || model::ModelType(syncInfo->modelType()) != modelType())
        return {};
    const model::DocumentPtr document = domainModel()->getDocumentById(syncInfo->modelId());
    if (!document || !document->hash().isEmpty())
        return {};
    const QString path = document->blobUrl().toLocalFile();
    // A file still being written has no content the library knows: no hash, so a download never
    // takes its place as if it had been seen.
    const helper::StillFileHash still
        = path.isEmpty() ? helper::StillFileHash() : helper::hashStillFile(path);
    // Hashed uses the hash of the file as it stood still. Changed records an empty hash for the
    // document, so currentFileHash gives "" and any incoming version counts as new. Anything else
    // reads the whole file through fileHash.
    if (still.status == helper::StillFileHash::Hashed)
        return { document->id(), still.hash };
    if (still.status == helper::StillFileHash::Changed)
        return { document->id(), QString() };
    return { document->id(), fileHash(path) };
}

QString DocumentAggregateProcessor::currentFileHash(const model::Document& document) const
{
    if (!document.hash().isEmpty())
        return document.hash();
    // m_localFileHash is set only within process, so outside it, or for another document, this
    // falls through to reading the file.
    if (m_localFileHash.documentId == document.id())
        return m_localFileHash.hash;
    // The row changed between the look before the write and the write.
    return fileHash(document.blobUrl().toLocalFile());
}

bool DocumentAggregateProcessor::updateRow(qulonglong id, const QJsonObject& aggregate)
{
    const model::DocumentPtr document = domainModel()->getDocumentById(id);
    if (!document) {
        VAJ_LOG(logger(), Error) << "Document " << quint64(id) << " of aggregate "
                                 << aggregate.value(QLatin1String("_id")).toString() << " is gone";
        return false;
    }
    QMap<QString, QVariant> changes = mapFacts(aggregate);
    if (!hasSafeFileFacts(changes, aggregate))
        return false;
    // The incoming hash is dropped, so the rest of the update cannot move the row back to the
    // older version.
    if (isOlderThanLocal(*document, changes)) {
        // Our own upload coming back, or a version we had already: the local file has moved on
        // since, and its version goes up on its own.
        VAJ_LOG(logger(), Info) << "Document " << quint64(id) << " is newer here than the server's version "
                                << changes.value(QStringLiteral("hash")).toString() << "; kept";
        changes.remove(QStringLiteral("hash"));
    }
    const auto hash = changes.constFind(QStringLiteral("hash"));
    // The row has no hash and the local file hashes to "A": server "A" is not new, while server
    // "B" is new.
    const bool newVersion = hash != changes.constEnd() && hash->toString() != currentFileHash(*document);
    // Awaited versions are recorded only for documents in a folder, and before the row is
    // overwritten, so the local state they capture is still the old one.
    if (newVersion && !document->folderId().isNull())
        recordAwaitedVersion(*document, hash->toString());
    // An aggregate without document facts (only its position moved) has nothing to write.
    if (!changes.isEmpty() && !domainModel()->updateDocument(id, changes, writeParameters()))
        return false;
    // Uses the incoming version when there is one, else the row's existing hash.
    processContentBlob(id, hash != changes.constEnd() ? hash->toString() : document->hash(), aggregate);
    if (newVersion) {
        // The new version counts as the server's from now on, so isOlderThanLocal compares against
        // it and it is not uploaded back.
        domainModel()->setDocumentData(id, LastUploadedHashKey, hash->toString());
        m_documentBlobs.append({ id, hash->toString() });
    }
    return true;
}

bool DocumentAggregateProcessor::isOlderThanLocal(
    const model::Document& document, const QMap<QString, QVariant>& changes) const
{
    const QString incoming = changes.value(QStringLiteral("hash")).toString();
    // Row "B", incoming "A", last uploaded "A" gives true, and "A" is dropped. Incoming "C" gives
    // false, and "C" is taken.
    if (incoming.isEmpty() || document.hash().isEmpty() || incoming == document.hash())
        return false;
    return incoming == domainModel()->getDocumentData(document.id(), LastUploadedHashKey);
}

void DocumentAggregateProcessor::recordAwaitedVersion(const model::Document& document, const QString& version)
{
    // While an earlier version still waits, the file is as it was before that one.
    AwaitedVersion awaited
        = AwaitedVersion::fromText(domainModel()->getDocumentData(document.id(), AwaitedVersionKey));
    // With nothing awaited, or with the awaited version now in the row (its file came down), the
    // local state is captured again. Otherwise the earlier snapshot stays.
    if (awaited.version.isEmpty() || awaited.version != document.hash()) {
        bool sized = false;
        // fileSize is text: a non-number gives -1.
        const qint64 size = document.fileSize().toLongLong(&sized);
        awaited.local = { currentFileHash(document), sized ? size : -1, document.fileModified() };
        // A local version recorded after the last one sent or taken has not reached the server.
        const QString synced = domainModel()->getDocumentData(document.id(), LastUploadedHashKey);
        // The local hash is "L", the last uploaded is "S": unsent is true. If either is empty, or
        // they are equal, it is false.
        awaited.localUnsent
            = !synced.isEmpty() && !awaited.local.hash.isEmpty() && awaited.local.hash != synced;
    }
    awaited.version = version;
    if (!domainModel()->setDocumentData(document.id(), AwaitedVersionKey, awaited.toText())) {
        VAJ_LOG(logger(), Error) << "Could not record the awaited version of document "
                                 << quint64(document.id());
    }
}

void DocumentAggregateProcessor::processContentBlob(
    qulonglong documentId, const QString& versionHash, const QJsonObject& aggregate)
{
    // Aggregates without this fact leave the stored text hash alone.
    if (!aggregate.contains(ContentOcrKey))
        return;
    if (versionHash.isEmpty()) {
        VAJ_LOG(logger(), Warn) << "Document has no blob assigned, can not process content blob";
        return;
    }
    // File hash to the hash of the text extracted from that version of the file.
    const QJsonValue contentHashValue = aggregate.value(ContentOcrKey).toObject().value(versionHash);
    if (!contentHashValue.isString())
        return;
    const QString contentHash = contentHashValue.toString();
    // The text blob's hash names a file and a URL path too.
    if (!helper::isSha512Hex(contentHash)) {
        VAJ_LOG(logger(), Error) << "Ignored the text blob of document " << quint64(documentId)
                                 << ": its hash cannot name a file";
        return;
    }
    // An unchanged text hash queues no notice.
    if (contentHash == domainModel()->getDocumentData(documentId, ContentOcrKey))
        return;
    if (domainModel()->setDocumentData(documentId, ContentOcrKey, contentHash))
        m_contentBlobs.append({ documentId, contentHash });
    else
        VAJ_LOG(logger(), Error) << "Could not set content hash for document " << quint64(documentId);
}

} // namespace vaj::network::sync
