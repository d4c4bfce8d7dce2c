#include "plugins/vaj.network.sync/syncqueries.h"

#include "util/db/util/helper.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace vaj::network::sync::queries {

// Sync service: missing files and the signed-in user.

namespace {

const QString cloudOriginsCondition
    = QStringLiteral("(origin IS NULL OR origin NOT IN ('dropbox', 'gdrive'))");

void readRows(QSqlQuery& query, QList<BlobOfDocument>* rows)
{
    while (query.next())
        rows->append({ query.value(0).toULongLong(), query.value(1).toString() });
}

} // namespace

bool documentsWithoutBlob(QSqlDatabase& db, QList<BlobOfDocument>* rows, QString* error)
{
    QSqlQuery query(db);
    // Constant text only.
    if (!query.exec(
            QStringLiteral("SELECT id, hash FROM Documents WHERE (downloaded=0 OR downloaded IS NULL) AND ")
            + cloudOriginsCondition)) {
        *error = query.lastError().driverText();
        return false;
    }
    readRows(query, rows);
    return true;
}

bool contentBlobsNeverRequested(
    QSqlDatabase& db, QList<BlobOfDocument>* rows, QString* error, QString* failedStep)
{
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral(
            "SELECT documentId, value FROM DocumentData WHERE key='document/content-ocr' AND NOT EXISTS "
            "(SELECT documentId FROM DocumentData dd2 WHERE dd2.documentId=DocumentData.documentId AND "
            "key=?)"))) {
        *error = query.lastError().driverText();
        *failedStep = QStringLiteral("prepare");
        return false;
    }
    query.addBindValue(QStringLiteral("contentBlobDownloaded"));
    if (!query.exec()) {
        *error = query.lastError().driverText();
        *failedStep = QStringLiteral("exec");
        return false;
    }
    readRows(query, rows);
    return true;
}

bool isDownloadableDocument(QSqlDatabase& db, qulonglong documentId)
{
    QSqlQuery query(db);
    if (!query.prepare(
            QStringLiteral("SELECT origin FROM Documents WHERE id=? AND ") + cloudOriginsCondition))
        return false;
    query.addBindValue(qint64(documentId));
    return query.exec() && query.next();
}

bool clearContentBlobRequest(QSqlDatabase& db, qulonglong documentId, QString* error)
{
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral(
            "DELETE FROM DocumentData WHERE documentId=? AND key=? AND (value='' OR value IS NULL)"))) {
        *error = query.lastError().driverText();
        return false;
    }
    query.addBindValue(qint64(documentId));
    query.addBindValue(QStringLiteral("contentBlobDownloaded"));
    if (!query.exec()) {
        *error = query.lastError().driverText();
        return false;
    }
    return true;
}

bool clearSignedUuids(QSqlDatabase& db, QString* error)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("DELETE FROM PrefetchedUuids"))) {
        *error = query.lastError().driverText();
        return false;
    }
    return true;
}

} // namespace vaj::network::sync::queries
