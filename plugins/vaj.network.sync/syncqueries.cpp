#include "syncqueries.h"

#include "util/db/util/helper.h"
#include "util/db/util/query.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace vaj::network::sync::syncQueries {

// Down-sync

QStringList queuedAggregateIds(QSqlDatabase& db, bool* ok)
{
    QStringList ids;
    helper::Query query(
        db, QStringLiteral("SELECT [aggregateId] FROM [PublicAggregateQueue] ORDER BY rowid"));
    *ok = query.forEachRow(QStringLiteral("queuedAggregateIds"), QStringLiteral("PublicAggregateQueue"),
        [&ids](const QSqlRecord& row) { ids << row.value(0).toString(); });
    return ids;
}

bool removeQueuedAggregate(QSqlDatabase& db, const QString& aggregateId)
{
    return helper::Query(db, QStringLiteral("DELETE FROM [PublicAggregateQueue] WHERE [aggregateId] = ?"))
        .bind(aggregateId)
        .exec();
}

QHash<QUuid, LocalRow> linkedRows(QSqlDatabase& db, bool* ok)
{
    using model::ModelType;
    // Labels are tags; every other tag kind has a table of its own.
    helper::Query query(db,
        QStringLiteral(
            "SELECT [SyncInfo].[aggregateId], [SyncInfo].[modelType], [SyncInfo].[modelId] FROM [SyncInfo] "
            "WHERE ([modelType] = ? AND EXISTS (SELECT 1 FROM [Documents] WHERE [Documents].[id] = "
            "[modelId])) "
            "OR ([modelType] = ? AND EXISTS (SELECT 1 FROM [Tags] WHERE [Tags].[id] = [modelId])) "
            "OR ([modelType] = ? AND EXISTS (SELECT 1 FROM [Companies] WHERE [Companies].[id] = [modelId])) "
            "OR ([modelType] = ? AND EXISTS (SELECT 1 FROM [People] WHERE [People].[id] = [modelId])) "
            "OR ([modelType] = ? AND EXISTS (SELECT 1 FROM [Locations] WHERE [Locations].[id] = [modelId])) "
            "OR ([modelType] = ? AND EXISTS (SELECT 1 FROM [Projects] WHERE [Projects].[id] = [modelId]))"));
    for (ModelType type : { ModelType::Document, ModelType::Label, ModelType::Company, ModelType::Person,
             ModelType::Location, ModelType::Project })
        query.bind(int(type));
    QHash<QUuid, LocalRow> rows;
    *ok = query.forEachRow(
        QStringLiteral("linkedRows"), QStringLiteral("SyncInfo"), [&rows](const QSqlRecord& row) {
            const QUuid aggregateId = helper::uuidFromText(row.value(0).toString());
            if (!aggregateId.isNull())
                rows.insert(
                    aggregateId, LocalRow { ModelType(row.value(1).toInt()), row.value(2).toULongLong() });
        });
    return rows;
}

} // namespace vaj::network::sync::syncQueries
