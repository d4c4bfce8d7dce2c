// The sync service's part that fetches document files and content blobs missing locally.
#include "model/document.h"
#include "model/parameters.h"
#include "platform/filesystem/openforwriting.h"
#include "plugins/vaj.network.sync/awaitedversion.h"
#include "plugins/vaj.network.sync/requestfailure.h"
#include "plugins/vaj.network.sync/syncqueries.h"
#include "plugins/vaj.network.sync/syncserviceimpl.h"
#include "vaj/core/logging/logstream.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Each read of the blob while it is copied to a document's file takes at most 8 MiB, so a large
// file is never held in memory whole. A 20 MiB blob takes three reads (8, 8, 4 MiB), and a fourth,
// empty read ends the loop.
constexpr qint64 CopyChunkBytes = 8 * 1024 * 1024;
// Document data key for a content blob request. It is set to an empty value when the download is
// asked for, and to the arrival time in milliseconds since the epoch once the blob is in.
const char* const ContentBlobDownloadedKey = "contentBlobDownloaded";

using vaj::network::sync::BlobOfDocument;

// The rows of one scan for missing files, read under a connection that is released before the
// downloads are asked for: their handlers take the database again. Empty (and logged with what)
// when the scan failed.
QList<BlobOfDocument> scanForMissing(vaj::model::DbConnectionProvider* provider,
    const vaj::core::logging::LoggerPtr& logger, const char* caller,
    vaj::util::Result<QList<BlobOfDocument>> (*scan)(QSqlDatabase&), const char* what)
{
    const auto db = provider->connection(caller);
    // Without a connection the scan function is never called, and the check below logs the failure
    // the same way as a failed query.
    const auto rows = db ? scan(*db) : vaj::util::Result<QList<BlobOfDocument>>(QList<BlobOfDocument>());
    if (!db || !rows) {
        VAJ_LOG(logger, Error) << "Can't fetch information about " << what << ": " << rows.errorString();
        return {};
    }
    return *rows;
}

} // namespace

using vaj::network::sync::BlobDownload;

// Asks for the file of each row the scan lists. When several rows share a hash,
// requestDocumentBlob adds the later ones to that hash's waiting set, so the hash is downloaded
// only once.
void SyncServiceImpl::downloadMissingBlobs()
{
    // Without a downloader no scan is made, so the database is not touched. setBlobDownloader runs
    // both scans again once a downloader is set.
    if (!m_blobDownloader)
        return;
    // The scan's statement has left cloud documents out already.
    for (const auto& row :
        scanForMissing(m_dbConnectionProvider, m_logger, "SyncServiceImpl::downloadMissingBlobs",
            vaj::network::sync::documentsWithoutBlob, "non-downloaded documents"))
        requestDocumentBlob(row.documentId, row.hash);
}

void SyncServiceImpl::downloadMissingContentBlobs()
{
    if (!m_blobDownloader)
        return;
    // Each row goes through onNewContentBlob, which skips a hash already pending and records the
    // request in the document's data before the download starts.
    for (const auto& row :
        scanForMissing(m_dbConnectionProvider, m_logger, "SyncServiceImpl::downloadMissingContentBlobs",
            vaj::network::sync::contentBlobsNeverRequested, "non-downloaded content blobs"))
        onNewContentBlob(row.documentId, row.hash);
}

bool SyncServiceImpl::shouldDownloadDocumentBlob(qulonglong documentId)
{
    const auto db = m_dbConnectionProvider->connection("shouldDownloadDocumentBlob");
    // True only when a connection could be had and the query finds the document downloadable. A
    // missing connection means the blob is not fetched.
    return db && vaj::network::sync::isDownloadableDocument(*db, documentId);
}

void SyncServiceImpl::onNewDocumentBlob(qulonglong documentId, QString hash)
{
    // A download for this hash is already under way. The document only joins the set served when
    // that download finishes, so one download serves every document with that file.
    if (m_pendingDocumentBlobs.contains(hash)) {
        m_pendingBlobDocuments[hash].insert(documentId);
        return;
    }
    if (!m_blobDownloader)
        return;
    // Only this path, for hashes the down-sync reports, asks the database first. The scan's rows
    // go straight to requestDocumentBlob.
    if (shouldDownloadDocumentBlob(documentId))
        requestDocumentBlob(documentId, hash);
}

void SyncServiceImpl::requestDocumentBlob(qulonglong documentId, const QString& hash)
{
    if (m_pendingDocumentBlobs.contains(hash)) {
        m_pendingBlobDocuments[hash].insert(documentId);
        return;
    }
    if (!m_blobDownloader)
        return;
    // The document is read first because the download needs its file extension.
    const QSharedPointer<vaj::model::Document> document = m_domainModel->getDocumentById(documentId);
    if (!document) {
        VAJ_LOG(m_logger, Warn) << "Document " << documentId << " is gone, its blob is not fetched: " << hash;
        return;
    }
    BlobDownload* download = m_blobDownloader->download(hash, document->fileExtension());
    if (!download) {
        VAJ_LOG(m_logger, Error) << "Could not initiate blob download for doc " << documentId << ": " << hash;
        return;
    }
    // The pending map and the waiting set are filled together, and only after the download object
    // exists. A start that failed leaves neither behind, so a later scan or report can ask again.
    m_pendingDocumentBlobs.insert(hash, download);
    m_pendingBlobDocuments[hash].insert(documentId);
    // Both handlers find their entry by hash: finished passes the hash, and the failure handler
    // reads it from the sender.
    connect(download, &BlobDownload::finished, this, &SyncServiceImpl::onBlobDownloadFinished);
    connect(download, &BlobDownload::error, this, &SyncServiceImpl::onBlobDownloadFailed);
}

// Takes the hash's entry and its waiting documents, then applies the blob to each document that
// still has this hash. After that it may drop the stored blob, deletes the download object and
// tells the outage logic that a transfer got through.
void SyncServiceImpl::onBlobDownloadFinished(QString hash)
{
    // For a hash with no pending entry nothing is applied, but the sender is still deleted.
    if (!m_pendingDocumentBlobs.contains(hash)) {
        VAJ_LOG(m_logger, Warn) << "Document blob downloaded, unknown initiator: " << hash;
        sender()->deleteLater();
        return;
    }
    // Held as a QPointer, so the deleteLater below is skipped if the object was destroyed
    // meanwhile.
    const QPointer<QObject> download = m_pendingDocumentBlobs.take(hash);
    bool servedFolderDocument = false;
    bool allServed = true;
    // Example: two folder documents, one placed and one whose file was being written. allServed
    // turns false and the stored blob stays, so the second document can be placed on a later try.
    for (const auto& document : reportedDocumentsOfHash(hash)) {
        const bool served = applyDownloadedBlob(document, hash);
        allServed = allServed && served;
        servedFolderDocument = servedFolderDocument || (served && !document->folderId().isNull());
    }
    // Only once every folder document has its own copy may the stored one go, and only when no
    // document without folder uses it (a count that could not be read counts as in use).
    if (servedFolderDocument && allServed && m_domainModel->getBlobUsageCount(hash) == 0)
        m_blobStorage->remove(hash);
    if (download)
        download->deleteLater();
    // Passes true even when no document could be applied, because the transfer itself got through.
    transferEndedAfterOutage(true);
}

QList<QSharedPointer<vaj::model::Document>> SyncServiceImpl::reportedDocumentsOfHash(const QString& hash)
{
    // Takes the waiting set out of the map. Sorting the ids serves the documents in ascending id
    // order, whatever order the set holds them in.
    QList<qulonglong> ids = m_pendingBlobDocuments.take(hash).values();
    std::sort(ids.begin(), ids.end());
    QList<QSharedPointer<vaj::model::Document>> documents;
    for (const qulonglong id : qAsConst(ids)) {
        // One that took another version meanwhile waits for that version's blob.
        const QSharedPointer<vaj::model::Document> document = m_domainModel->getDocumentById(id);
        if (document && document->hash() == hash)
            documents << document;
    }
    return documents;
}

// Returns false, leaving the row untouched, when the blob is missing from storage, the folder file
// could not be placed, or the row update fails. A document without folder just points its blobUrl
// at the stored blob.
bool SyncServiceImpl::applyDownloadedBlob(
    const QSharedPointer<vaj::model::Document>& document, const QString& hash)
{
    const QFileInfo blob = m_blobStorage->fileInfo(hash);
    if (!blob.exists()) {
        VAJ_LOG(m_logger, Error) << "Document blob supposedly downloaded but not in blob storage: " << hash;
        return false;
    }
    QMap<QString, QVariant> changes;
    if (!document->folderId().isNull()) {
        const QString target = document->blobUrl().toLocalFile();
        if (!placeDocumentFile(*document, blob.filePath(), hash))
            return false;
        // The document keeps pointing at its own file; the stored blob may go once all are served.
        changes.insert(QStringLiteral("blobUrl"), document->blobUrl());
        // Read from the target after placeDocumentFile, so it records the time of the file as it
        // now stands.
        changes.insert(QStringLiteral("fileModified"), vaj::model::fileTimeUtc(target));
    } else {
        changes.insert(QStringLiteral("blobUrl"), QUrl::fromLocalFile(blob.absoluteFilePath()));
    }
    changes.insert(QStringLiteral("downloaded"), QDateTime::currentDateTimeUtc());
    changes.insert(QStringLiteral("fileSize"), blob.size());
    const vaj::model::Parameters parameters { 1, vaj::model::TriggeredBy::System, QString() };
    if (!m_domainModel->updateDocument(document->id(), changes, parameters)) {
        VAJ_LOG(m_logger, Error) << "Could not update document download date: " << document->id();
        return false;
    }
    return true;
}

namespace {

// What a look at a file tells without reading it.
struct FileStamp
{
    // These defaults describe a missing file.
    bool exists = false;
    qint64 size = -1;
    qint64 modifiedMs = -1;

    static FileStamp of(const QString& path)
    {
        const QFileInfo file(path);
        if (!file.exists())
            return {};
        return { true, file.size(), file.lastModified().toMSecsSinceEpoch() };
    }
    // Two looks at a missing file compare equal, so a target that was absent before the copy and
    // is still absent counts as unchanged.
    bool operator==(const FileStamp& other) const
    {
        return exists == other.exists && size == other.size && modifiedMs == other.modifiedMs;
    }
    // False for a missing file or an invalid known time. Size and time must agree to the
    // millisecond; for example, a stamp of 1200 bytes does not match a known size of 1201.
    bool matches(const vaj::network::sync::KnownFileState& known) const
    {
        return exists && known.modified.isValid() && size == known.size
            && modifiedMs == known.modified.toMSecsSinceEpoch();
    }
};

// Opens the file read-only just to ask openForWriting about the descriptor, then closes it before
// returning. A file that cannot be opened is reported as not being written.
bool isBeingWritten(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool writing = vaj::platform::openForWriting(fd) == vaj::platform::OpenForWriting::Yes;
    ::close(fd);
    return writing;
}

} // namespace

// Returns true when the file already holds this version or was replaced by it. Returns false when
// the file is being written or unreadable, is kept as the local version, or the copy failed.
bool SyncServiceImpl::placeDocumentFile(
    const vaj::model::Document& document, const QString& blobPath, const QString& hash)
{
    using vaj::network::sync::AwaitedVersion;
    using vaj::network::sync::AwaitedVersionKey;
    const QString target = document.blobUrl().toLocalFile();
    // What the library last saw of the file: as recorded before the row took this version, else
    // the row itself.
    const QString recorded = m_domainModel->getDocumentData(document.id(), AwaitedVersionKey);
    // The awaited record counts only when it was made for this very version. Otherwise the row's
    // hash, size and time describe what the library last saw.
    const AwaitedVersion awaited = AwaitedVersion::fromText(recorded);
    vaj::network::sync::KnownFileState known;
    bool knownUnsent = false;
    if (awaited.version == hash) {
        known = awaited.local;
        knownUnsent = awaited.localUnsent;
    } else {
        bool sized = false;
        // A size that is not a number becomes -1, which no existing file matches, so the file gets
        // hashed.
        const qint64 size = document.fileSize().toLongLong(&sized);
        known = { document.hash(), sized ? size : -1, document.fileModified() };
    }
    // Reached only past the being-written and unreadable checks, which return early. In those two
    // cases the record stays for a later try.
    const auto forgetAwaited = [&] {
        if (!recorded.isEmpty())
            m_domainModel->setDocumentData(document.id(), AwaitedVersionKey, QString());
    };

    // The stamp is taken once. The copy compares against it just before committing, to notice a
    // change made while it ran.
    const FileStamp seen = FileStamp::of(target);
    if (seen.exists && isBeingWritten(target)) {
        // Its bytes are not known yet; once written, its version goes up or the download is
        // placed on a later try.
        VAJ_LOG(m_logger, Warn) << "The file of document " << document.id() << " (" << target
                                << ") is being written: the downloaded version " << hash
                                << " is not written over it and stays in the blob storage";
        return false;
    }
    QString onDisk;
    if (seen.exists) {
        // When size and time match what the library last saw, the file is taken to hold that hash
        // and is not read. An empty known hash forces hashing.
        if (seen.matches(known) && !known.hash.isEmpty()) {
            onDisk = known.hash;
        } else {
            const auto read = vaj::network::sync::ContentHashTask::hashFile(target);
            if (read.status != vaj::network::sync::ContentHashResult::Hashed) {
                VAJ_LOG(m_logger, Error) << "Could not read document file " << target
                                         << ", the download is not written over it: " << hash;
                return false;
            }
            onDisk = read.hash;
        }
    }
    bool placed = false;
    if (onDisk == hash) {
        placed = true; // the file has this version already
    } else if (seen.exists && (onDisk != known.hash || knownUnsent)) {
        keepLocalFile(document, target, onDisk, hash);
    } else {
        bool changedMeanwhile = false;
        // Checked just before the commit. The file must look as it did at the start and must not
        // be open for writing, else the copy is dropped.
        const auto unchanged = [&] { return FileStamp::of(target) == seen && !isBeingWritten(target); };
        placed = writeDocumentFile(blobPath, target, unchanged, &changedMeanwhile);
        // The copy was dropped because the file changed meanwhile, so its new bytes become the
        // local version. If the file cannot be hashed, nothing is recorded.
        if (changedMeanwhile) {
            const auto read = vaj::network::sync::ContentHashTask::hashFile(target);
            if (read.status == vaj::network::sync::ContentHashResult::Hashed)
                keepLocalFile(document, target, read.hash, hash);
        }
    }
    forgetAwaited();
    return placed;
}

void SyncServiceImpl::keepLocalFile(const vaj::model::Document& document, const QString& target,
    const QString& localHash, const QString& hash)
{
    VAJ_LOG(m_logger, Warn) << "Kept the file of document " << document.id() << " (" << target
                            << "): it changed since the library last saw it, or holds a version not sent "
                               "yet. The downloaded version "
                            << hash << " stays in the blob storage; the local one goes up as a new version";
    // Recorded with history, so the up-sync sends the file as the version after the server's.
    QMap<QString, QVariant> changes;
    // Size and time are read from disk now rather than from the stamp, so they match the bytes
    // that were hashed as closely as one more look allows.
    changes.insert(QStringLiteral("hash"), localHash);
    changes.insert(QStringLiteral("fileSize"), QFileInfo(target).size());
    changes.insert(QStringLiteral("fileModified"), vaj::model::fileTimeUtc(target));
    changes.insert(QStringLiteral("keloKitStatus"), 0);
    changes.insert(QStringLiteral("downloaded"), QDateTime::currentDateTimeUtc());
    const vaj::model::Parameters parameters { 0, vaj::model::TriggeredBy::System, QString() };
    if (!m_domainModel->updateDocument(document.id(), changes, parameters)) {
        VAJ_LOG(m_logger, Error) << "Could not record the local version of document " << document.id();
    }
}

// Copies the blob to the target through QSaveFile, in chunks, and returns true only after a
// successful commit. changedMeanwhile is set only when unchanged() says no; other failures leave
// it as the caller set it.
bool SyncServiceImpl::writeDocumentFile(const QString& blobPath, const QString& target,
    const std::function<bool()>& unchanged, bool* changedMeanwhile)
{
    QFile blob(blobPath);
    if (!blob.open(QIODevice::ReadOnly)) {
        VAJ_LOG(m_logger, Error) << "Could not ready blob for reading: " << blobPath;
        return false;
    }
    // Written beside the target and renamed over it: a failure leaves the old file as it was.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        VAJ_LOG(m_logger, Error) << "Could not open document file for writing: " << target;
        return false;
    }
    for (;;) {
        const QByteArray chunk = blob.read(CopyChunkBytes);
        if (chunk.isEmpty())
            break;
        // A short write stops the copy early.
        if (file.write(chunk) != chunk.size())
            break;
    }
    // An empty read also comes from a read error. Only a blob read to its end without error goes
    // on to the commit.
    if (blob.error() != QFileDevice::NoError || !blob.atEnd()) {
        file.cancelWriting();
        VAJ_LOG(m_logger, Error) << "Could not write document file: " << target;
        return false;
    }
    // The file may have been written to while the copy was made: then it stays.
    if (!unchanged()) {
        file.cancelWriting();
        *changedMeanwhile = true;
        return false;
    }
    if (!file.commit()) {
        VAJ_LOG(m_logger, Error) << "Could not write document file: " << target;
        return false;
    }
    return true;
}

// Drops the hash's pending entry and waiting set, so a later scan or report can ask again. The ids
// in the message come from the database, not from the dropped set.
void SyncServiceImpl::onBlobDownloadFailed(QNetworkReply::NetworkError error)
{
    // A sender that is not a BlobDownload gives an empty hash, and then no entry is removed.
    auto* download = qobject_cast<BlobDownload*>(sender());
    const QString hash = download ? download->hash() : QString();
    m_pendingDocumentBlobs.remove(hash);
    m_pendingBlobDocuments.remove(hash);
    downloadFailed(QStringLiteral("Could not download blob %1 used in documents [%2]: %3")
                       .arg(hash, documentIdsOfHash(hash, false))
                       .arg(int(error)),
        error);
    sender()->deleteLater();
}

// Three outcomes. Signed out without a token, the failure is only logged. A failure that is not an
// outage is logged as an error. Otherwise the download is owed and, when enabled, an outage is
// noted with its retry.
void SyncServiceImpl::downloadFailed(const QString& failure, QNetworkReply::NetworkError error)
{
    // No token: without a user the file waits for the first run after the next sign-in, which
    // asks for every missing file; for a signed-in user the account server could not be reached.
    const bool noToken = error == QNetworkReply::AuthenticationRequiredError;
    if (noToken && !m_oauthClient->isLoggedIn()) {
        VAJ_LOG(m_logger, Debug) << failure << "; asked for again after the next sign-in";
        return;
    }
    if (!noToken && !vaj::network::sync::classifyRequestFailure(QString(), error).outage) {
        VAJ_LOG(m_logger, Error) << failure;
        // Passing false closes an outage that waits for a transfer only once no download of either
        // kind is pending.
        transferEndedAfterOutage(false);
        return;
    }
    // The file is still missing: the scan after the outage asks for it again.
    VAJ_LOG(m_logger, Info) << failure << "; asked for again once the server answers";
    // endOutage runs both scans again while this is set, the user is signed in and the service is
    // enabled.
    m_downloadsOwed = true;
    if (m_enabled)
        noteOutage(QStringLiteral("file download: network error %1").arg(int(error)));
}

// Comma-joined ids of the documents that have the hash now, e.g. "7,9", or an empty string when
// none has it.
QString SyncServiceImpl::documentIdsOfHash(const QString& hash, bool content)
{
    QStringList ids;
    const auto documents
        = content ? m_domainModel->getDocumentsByContentHash(hash) : m_domainModel->getDocumentsByHash(hash);
    for (const auto& document : documents)
        ids << QString::number(document->id());
    return ids.join(QLatin1Char(','));
}

// No waiting set is kept for a content hash. When the download finishes, every document that has
// that content hash by then is marked.
void SyncServiceImpl::onNewContentBlob(qulonglong documentId, QString hash)
{
    if (m_pendingContentBlobs.contains(hash) || !m_blobDownloader)
        return;
    const QSharedPointer<vaj::model::Document> document = m_domainModel->getDocumentById(documentId);
    if (!document) {
        VAJ_LOG(m_logger, Warn) << "Document " << documentId
                                << " is gone, its content blob is not fetched: " << hash;
        return;
    }
    // Marked as asked for before the download starts, and cleared again when it cannot start or
    // fails.
    m_domainModel->setDocumentData(documentId, QLatin1String(ContentBlobDownloadedKey), QLatin1String(""));
    BlobDownload* download = m_blobDownloader->download(hash, document->fileExtension());
    if (!download) {
        // Not asked for after all: the next scan picks it up again.
        clearContentBlobRequest(documentId);
        VAJ_LOG(m_logger, Error) << "Could not initiate content blob download for doc " << documentId << ": "
                                 << hash;
        return;
    }
    m_pendingContentBlobs.insert(hash, download);
    connect(download, &BlobDownload::finished, this, &SyncServiceImpl::onContentBlobDownloadFinished);
    connect(download, &BlobDownload::error, this, &SyncServiceImpl::onContentBlobDownloadFailed);
}

void SyncServiceImpl::onContentBlobDownloadFinished(QString hash)
{
    // A hash with no pending entry marks nothing, but its sender is still deleted.
    if (!m_pendingContentBlobs.contains(hash)) {
        VAJ_LOG(m_logger, Warn) << "Document content downloaded, unknown initiator";
        sender()->deleteLater();
        return;
    }
    const QPointer<QObject> download = m_pendingContentBlobs.take(hash);
    for (const auto& document : m_domainModel->getDocumentsByContentHash(hash))
        markContentBlobDownloaded(document);
    if (download)
        download->deleteLater();
    transferEndedAfterOutage(true);
}

void SyncServiceImpl::markContentBlobDownloaded(const QSharedPointer<vaj::model::Document>& document)
{
    // Stores the current time in milliseconds since the epoch; a failed write is only logged.
    if (!m_domainModel->setDocumentData(document->id(), QLatin1String(ContentBlobDownloadedKey),
            QString::number(QDateTime::currentMSecsSinceEpoch()))) {
        VAJ_LOG(m_logger, Error) << "Could not update content blob download date: " << document->id();
    }
}

void SyncServiceImpl::onContentBlobDownloadFailed(QNetworkReply::NetworkError error)
{
    // The sender stays usable for the rest of this handler, because deleteLater waits for the
    // event loop.
    sender()->deleteLater();
    auto* download = qobject_cast<BlobDownload*>(sender());
    const QString hash = download ? download->hash() : QString();
    // A sender that is not a BlobDownload gives an empty hash, so nothing pending is removed and
    // no document is found to clear.
    m_pendingContentBlobs.remove(hash);
    // Cleared, so the next scan asks for it again.
    for (const auto& document : m_domainModel->getDocumentsByContentHash(hash))
        clearContentBlobRequest(document->id());
    downloadFailed(QStringLiteral("Could not download content blob %1 used in documents [%2]: %3")
                       .arg(hash, documentIdsOfHash(hash, true))
                       .arg(int(error)),
        error);
}

void SyncServiceImpl::clearContentBlobRequest(qulonglong documentId)
{
    const auto db = m_dbConnectionProvider->connection("SyncServiceImpl::clearContentBlobRequest");
    // With no connection the query is not run, and the failure is logged below like a failed
    // query.
    const vaj::util::Result<> cleared
        = db ? vaj::network::sync::clearContentBlobRequest(*db, documentId) : vaj::util::Result<>();
    if (!db || !cleared) {
        VAJ_LOG(m_logger, Error) << "Could not clear the content blob request of document " << documentId
                                 << ": " << cleared.errorString();
    }
}
