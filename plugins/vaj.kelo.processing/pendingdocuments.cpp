#include "pendingdocuments.h"

#include "model/document.h"

#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

namespace vaj::kelo::pendingDocuments {

namespace {

// Documents not yet analysed, or that crashed the engine fewer than three times (a crashed
// document without a count counts once).
const QString pendingClause = QStringLiteral(
    "[keloKitStatus] IN (0, 3) AND ([keloKitStatus] = 0 OR "
    "COALESCE((SELECT CAST([value] AS INTEGER) FROM [DocumentData] WHERE [DocumentData].[documentId] "
    "= [UntrashedDocuments].[id] AND [DocumentData].[key] = 'keloCrashCount'), 1) < 3)");

const QString selectColumns
    = QStringLiteral("SELECT [id], [blobUrl], [name], [fileSize], (SELECT [value] FROM [DocumentData] WHERE "
                     "[DocumentData].[documentId] = [UntrashedDocuments].[id] AND [DocumentData].[key] = "
                     "'content-hash') FROM [UntrashedDocuments] ");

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
    query.addBindValue(afterId);
    query.addBindValue(limit);
    *ok = query.exec();
    return *ok ? readAll(query) : PendingDocuments();
}

// Runs the statement, whose last condition is "[id] IN (%1)", for the ids in slices well below
// SQLite's limit on bound parameters; read is given each query run. False when one failed.
template <class Read>
bool forIdsInSlices(QSqlDatabase& db, const QString& statement, const QVariantList& before,
    const QVector<qulonglong>& ids, Read read)
{
    constexpr int slice = 500;
    for (int start = 0; start < ids.size(); start += slice) {
        const int size = qMin(slice, ids.size() - start);
        QStringList marks;
        for (int i = 0; i < size; ++i)
            marks << QStringLiteral("?");
        QSqlQuery query(db);
        if (!query.prepare(statement.arg(marks.join(QLatin1Char(',')))))
            return false;
        for (const QVariant& value : before)
            query.addBindValue(value);
        for (int i = 0; i < size; ++i)
            query.addBindValue(ids.at(start + i));
        if (!query.exec())
            return false;
        read(query);
    }
    return true;
}

PendingDocuments notRunAmong(QSqlDatabase& db, const QVector<qulonglong>& ids)
{
    PendingDocuments found;
    forIdsInSlices(db, selectColumns + QStringLiteral("WHERE [keloKitStatus] = ? AND [id] IN (%1)"),
        { int(model::Document::NotRun) }, ids, [&](QSqlQuery& query) { found += readAll(query); });
    return found;
}

QHash<qulonglong, QSharedPointer<model::Document>> analysedDocuments(
    QSqlDatabase& db, const QVector<qulonglong>& ids)
{
    QHash<qulonglong, QSharedPointer<model::Document>> documents;
    forIdsInSlices(db,
        QStringLiteral("SELECT [id], [type], [language], [blobUrl] FROM [Documents] WHERE [id] IN (%1)"), {},
        ids, [&](QSqlQuery& query) {
            while (query.next()) {
                auto document = QSharedPointer<model::Document>::create();
                document->setId(query.value(0).toULongLong());
                document->setType(query.value(1).toString());
                document->setLanguage(query.value(2).toString());
                const QString url = query.value(3).toString();
                document->setBlobUrl(url.isEmpty() ? QUrl() : QUrl(url));
                documents.insert(document->id(), document);
            }
        });
    return documents;
}

qint64 count(QSqlDatabase& db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM [UntrashedDocuments] WHERE ") + pendingClause)
        || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

} // namespace vaj::kelo::pendingDocuments
