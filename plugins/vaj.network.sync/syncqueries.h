#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The sync plug-in's SQL, one block per part of the engine. Every function runs on the
// connection it is given; the caller holds the database lock while it runs.
namespace vaj::network::sync::queries {

// Sync service: missing files and the signed-in user.

struct BlobOfDocument
{
    qulonglong documentId = 0;
    QString hash;
};

// Documents whose file never arrived, cloud documents left out. false with *error (the driver's
// text) when the statement fails.
bool documentsWithoutBlob(QSqlDatabase& db, QList<BlobOfDocument>* rows, QString* error);
// Content blobs never asked for (no "contentBlobDownloaded" mark). *failedStep is "prepare" or
// "exec" on failure.
bool contentBlobsNeverRequested(
    QSqlDatabase& db, QList<BlobOfDocument>* rows, QString* error, QString* failedStep);
// true only when the document exists and is not a cloud document.
bool isDownloadableDocument(QSqlDatabase& db, qulonglong documentId);
// Forgets that the document's content blob was asked for (an empty mark), so the next scan asks
// again; a mark holding the time it arrived stays.
bool clearContentBlobRequest(QSqlDatabase& db, qulonglong documentId, QString* error);
// Drops the stock of signed ids, which belongs to the user that fetched them.
bool clearSignedUuids(QSqlDatabase& db, QString* error);

} // namespace vaj::network::sync::queries
