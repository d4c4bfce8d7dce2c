#include "analysisqueries.h"

#include "keloresultprocessor.h"
#include "model/document.h"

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

void bindPendingClause(QSqlQuery& query)
{
    query.addBindValue(QString::fromLatin1(KeloResultProcessor::crashCountKey));
    query.addBindValue(crashLimit);
}

// The ids as one bound value, for "[id] IN (SELECT [value] FROM json_each(?))".
QString idList(const QVector<qulonglong>& ids)
{
    QJsonArray array;
    for (qulonglong id : ids)
        array.append(double(id));
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

PendingDocuments readAll(QSqlQuery& query)
{
    PendingDocuments found;
    while (query.next()) {
        PendingDocument document;
        document.id = query.value(0).toULongLong();
        if (document.id == 0)
            continue;
        document.path = QUrl(query.value(1).toString()).toLocalFile();
        document.name = query.value(2).toString();
        document.fileSize = query.value(3).toLongLong();
        document.contentHash = query.value(4).toString();
        found.append(document);
    }
    return found;
}

} // namespace

PendingDocuments after(QSqlDatabase& db, qulonglong afterId, int limit, bool* ok)
{
    // No ORDER BY: sorting would read every pending document each time; the caller goes on from
    // the highest id it got and starts over from the beginning once a pass comes to its end.
    QSqlQuery query(db);
    *ok = query.prepare(
        selectColumns + QStringLiteral("WHERE [id] > ? AND ") + pendingClause + QStringLiteral(" LIMIT ?"));
    if (!*ok)
        return {};
    query.addBindValue(QString::fromLatin1(KeloResultProcessor::contentHashKey));
    query.addBindValue(afterId);
    bindPendingClause(query);
    query.addBindValue(limit);
    *ok = query.exec();
    return *ok ? readAll(query) : PendingDocuments();
}

PendingDocuments notRunAmong(QSqlDatabase& db, const QVector<qulonglong>& ids)
{
    QSqlQuery query(db);
    if (ids.isEmpty()
        || !query.prepare(selectColumns
            + QStringLiteral("WHERE [keloKitStatus] = ? AND [id] IN (SELECT [value] FROM json_each(?))")))
        return {};
    query.addBindValue(QString::fromLatin1(KeloResultProcessor::contentHashKey));
    query.addBindValue(int(model::Document::NotRun));
    query.addBindValue(idList(ids));
    return query.exec() ? readAll(query) : PendingDocuments();
}

QHash<qulonglong, QSharedPointer<model::Document>> analysedDocuments(
    QSqlDatabase& db, const QVector<qulonglong>& ids)
{
    QHash<qulonglong, QSharedPointer<model::Document>> documents;
    QSqlQuery query(db);
    if (ids.isEmpty()
        || !query.prepare(
            QStringLiteral("SELECT [id], [type], [language], [blobUrl] FROM [Documents] WHERE [id] IN "
                           "(SELECT [value] FROM json_each(?))")))
        return documents;
    query.addBindValue(idList(ids));
    if (!query.exec())
        return documents;
    while (query.next()) {
        auto document = QSharedPointer<model::Document>::create();
        document->setId(query.value(0).toULongLong());
        document->setType(query.value(1).toString());
        document->setLanguage(query.value(2).toString());
        const QString url = query.value(3).toString();
        document->setBlobUrl(url.isEmpty() ? QUrl() : QUrl(url));
        documents.insert(document->id(), document);
    }
    return documents;
}

qint64 count(QSqlDatabase& db)
{
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("SELECT COUNT(*) FROM [UntrashedDocuments] WHERE ") + pendingClause))
        return -1;
    bindPendingClause(query);
    if (!query.exec() || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

QString provisionedDatabasePath(QSqlDatabase& db)
{
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("SELECT [file] FROM pragma_database_list WHERE [name] = ?")))
        return QString();
    query.addBindValue(QStringLiteral("provisioned"));
    return query.exec() && query.next() ? query.value(0).toString() : QString();
}

} // namespace vaj::kelo::analysisQueries
