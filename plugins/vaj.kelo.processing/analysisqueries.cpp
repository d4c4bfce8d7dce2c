#include "analysisqueries.h"

#include "keloresultprocessor.h"
#include "model/document.h"
#include "util/db/util/statement.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

namespace vaj::kelo::analysisQueries {

namespace {

// Documents not yet analysed, or that crashed the engine fewer than three times (a crashed
// document without a count counts once). Binds the crash-count key, then the limit.
const QString pendingClause = QStringLiteral(
    "[keloKitStatus] IN (0, 3) AND ([keloKitStatus] = 0 OR "
    "COALESCE((SELECT CAST([value] AS INTEGER) FROM [DocumentData] WHERE [DocumentData].[documentId] "
    "= [UntrashedDocuments].[id] AND [DocumentData].[key] = ?), 1) < ?)");
constexpr int crashLimit = 3;

// Binds the content-hash key.
const QString selectColumns
    = QStringLiteral("SELECT [id], [blobUrl], [name], [fileSize], (SELECT [value] FROM [DocumentData] WHERE "
                     "[DocumentData].[documentId] = [UntrashedDocuments].[id] AND [DocumentData].[key] = "
                     "?) FROM [UntrashedDocuments] ");

// The values pendingClause binds.
QVariantList pendingValues()
{
    return { QString::fromLatin1(KeloResultProcessor::crashCountKey), crashLimit };
}

// The ids as one bound value, for "[id] IN (SELECT [value] FROM json_each(?))".
QString idList(const QVector<qulonglong>& ids)
{
    QJsonArray array;
    for (qulonglong id : ids)
        array.append(double(id));
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

util::Result<PendingDocuments> readPending(
    QSqlDatabase& db, const QString& sql, const QVariantList& values, const QString& context)
{
    PendingDocuments found;
    const util::Result<> read
        = helper::Statement(db, sql).forEachRow(context, values, [&found](const QSqlQuery& row) {
              PendingDocument document;
              document.id = row.value(0).toULongLong();
              if (document.id == 0)
                  return;
              document.path = QUrl(row.value(1).toString()).toLocalFile();
              document.name = row.value(2).toString();
              document.fileSize = row.value(3).toLongLong();
              document.contentHash = row.value(4).toString();
              found.append(document);
          });
    if (!read)
        return util::failure(read.errorString(), read.errorCode());
    return found;
}

} // namespace

util::Result<PendingDocuments> after(QSqlDatabase& db, qulonglong afterId, int limit)
{
    // No ORDER BY: sorting would read every pending document each time; the caller goes on from
    // the highest id it got and starts over from the beginning once a pass comes to its end.
    return readPending(db,
        selectColumns + QStringLiteral("WHERE [id] > ? AND ") + pendingClause + QStringLiteral(" LIMIT ?"),
        QVariantList { QString::fromLatin1(KeloResultProcessor::contentHashKey), afterId } + pendingValues()
            + QVariantList { limit },
        QStringLiteral("Cannot look for documents to analyse"));
}

PendingDocuments notRunAmong(QSqlDatabase& db, const QVector<qulonglong>& ids)
{
    if (ids.isEmpty())
        return {};
    const auto found = readPending(db,
        selectColumns
            + QStringLiteral("WHERE [keloKitStatus] = ? AND [id] IN (SELECT [value] FROM json_each(?))"),
        { QString::fromLatin1(KeloResultProcessor::contentHashKey), int(model::Document::NotRun),
            idList(ids) },
        QStringLiteral("Cannot read the documents not analysed"));
    return found ? *found : PendingDocuments();
}

PendingDocuments failedWithoutReason(QSqlDatabase& db)
{
    const auto found = readPending(db,
        selectColumns
            + QStringLiteral(
                "WHERE [keloKitStatus] = ? AND NOT EXISTS (SELECT 1 FROM [DocumentData] WHERE "
                "[DocumentData].[documentId] = [UntrashedDocuments].[id] AND [DocumentData].[key] = ?)"),
        { QString::fromLatin1(KeloResultProcessor::contentHashKey), int(model::Document::Failure),
            QString::fromLatin1(KeloResultProcessor::failReasonKey) },
        QStringLiteral("Cannot read the failed documents"));
    return found ? *found : PendingDocuments();
}

QHash<qulonglong, QSharedPointer<model::Document>> analysedDocuments(
    QSqlDatabase& db, const QVector<qulonglong>& ids)
{
    QHash<qulonglong, QSharedPointer<model::Document>> documents;
    if (ids.isEmpty())
        return documents;
    // A document whose row could not be read counts as gone.
    helper::Statement(db,
        QStringLiteral("SELECT [id], [type], [language], [blobUrl] FROM [Documents] WHERE [id] IN "
                       "(SELECT [value] FROM json_each(?))"))
        .forEachRow(QStringLiteral("Cannot read the analysed documents"), { idList(ids) },
            [&documents](const QSqlQuery& row) {
                auto document = QSharedPointer<model::Document>::create();
                document->setId(row.value(0).toULongLong());
                document->setType(row.value(1).toString());
                document->setLanguage(row.value(2).toString());
                const QString url = row.value(3).toString();
                document->setBlobUrl(url.isEmpty() ? QUrl() : QUrl(url));
                documents.insert(document->id(), document);
            });
    return documents;
}

qint64 count(QSqlDatabase& db)
{
    const auto counted = helper::Statement(
        db, QStringLiteral("SELECT COUNT(*) FROM [UntrashedDocuments] WHERE ") + pendingClause)
                             .value(QStringLiteral("Cannot count the documents to analyse"), pendingValues());
    if (!counted || !counted->has_value())
        return -1;
    return counted->value().toLongLong();
}

qulonglong newestDocumentId(QSqlDatabase& db)
{
    // The table's AUTOINCREMENT counter: one row to read, and it grows with every document added
    // even when the newest are deleted again.
    const auto newest
        = helper::Statement(db, QStringLiteral("SELECT [seq] FROM [sqlite_sequence] WHERE [name] = ?"))
              .value(QStringLiteral("Cannot read the newest document id"), { QStringLiteral("Documents") });
    return newest && newest->has_value() ? newest->value().toULongLong() : 0;
}

QString provisionedDatabasePath(QSqlDatabase& db)
{
    const auto file
        = helper::Statement(db, QStringLiteral("SELECT [file] FROM pragma_database_list WHERE [name] = ?"))
              .value(QStringLiteral("Cannot read the provisioned database's file"),
                  { QStringLiteral("provisioned") });
    return file && file->has_value() ? file->value().toString() : QString();
}

} // namespace vaj::kelo::analysisQueries
