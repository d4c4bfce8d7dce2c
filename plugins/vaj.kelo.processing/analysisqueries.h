#pragma once

#include "util/result/result.h"

#include <QHash>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>
#include <QVector>

class QSqlDatabase;

namespace vaj::model {
class Document;
}

namespace vaj::kelo {

// What the driver needs to send a document to the engine, read with the document so that
// sending it reads nothing more.
struct PendingDocument
{
    qulonglong id = 0;
    QString path; // the local file of the document's blob
    QString name;
    qint64 fileSize = 0;
    QString contentHash; // the text kept from an earlier run; null when there is none
};
using PendingDocuments = QVector<PendingDocument>;

// Every statement of the analysis driver, with bound values only: documents still to be analysed
// (not yet analysed, or crashed fewer times than the limit, backed by the index on
// [keloKitStatus]), what storing results needs of them, and the provisioned database's file.
namespace analysisQueries {

// Up to limit documents to analyse with an id above afterId.
util::Result<PendingDocuments> after(QSqlDatabase& db, qulonglong afterId, int limit);
// Of the given documents, those not analysed at all.
PendingDocuments notRunAmong(QSqlDatabase& db, const QVector<qulonglong>& ids);
// Failed documents with no reason on record: failed before reasons were kept, when a document
// whose folder was away failed for want of its file.
PendingDocuments failedWithoutReason(QSqlDatabase& db);
// How many documents are to be analysed; -1 when the query failed.
qint64 count(QSqlDatabase& db);

// What storing results needs of the documents: id, type, language and blob URL set; a document
// no longer in the database is missing.
QHash<qulonglong, QSharedPointer<model::Document>> analysedDocuments(
    QSqlDatabase& db, const QVector<qulonglong>& ids);

// The highest document id ever given (documents added since show as a higher one); 0 when none
// was or the read failed.
qulonglong newestDocumentId(QSqlDatabase& db);

// The file of the database attached as "provisioned"; empty when there is none.
QString provisionedDatabasePath(QSqlDatabase& db);

} // namespace analysisQueries

} // namespace vaj::kelo

Q_DECLARE_METATYPE(vaj::kelo::PendingDocuments)
