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

const QString selectColumns = QStringLiteral(
    "SELECT [id], [blobUrl], [name], [fileSize], (SELECT [value] FROM [DocumentData] WHERE "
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
    *ok = query.prepare(selectColumns + QStringLiteral("WHERE [id] > ? AND ") + pendingClause
                  + QStringLiteral(" LIMIT ?"));
    if (!*ok)
        return {};
    query.addBindValue(afterId);
    query.addBindValue(limit);
    *ok = query.exec();
    return *ok ? readAll(query) : PendingDocuments();
}

PendingDocuments notRunAmong(QSqlDatabase& db, const QVector<qulonglong>& ids)
{
    PendingDocuments found;
    // In slices, well below SQLite's limit on bound parameters.
    constexpr int slice = 500;
    for (int start = 0; start < ids.size(); start += slice) {
        const int size = qMin(slice, ids.size() - start);
        QStringList marks;
        for (int i = 0; i < size; ++i)
            marks << QStringLiteral("?");
        QSqlQuery query(db);
        if (!query.prepare(selectColumns + QStringLiteral("WHERE [keloKitStatus] = ? AND [id] IN (%1)")
                                               .arg(marks.join(QLatin1Char(',')))))
            return found;
        query.addBindValue(int(model::Document::NotRun));
        for (int i = 0; i < size; ++i)
            query.addBindValue(ids.at(start + i));
        if (!query.exec())
            return found;
        found += readAll(query);
    }
    return found;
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
