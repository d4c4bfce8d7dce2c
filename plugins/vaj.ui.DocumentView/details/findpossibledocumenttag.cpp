#include "findpossibledocumenttag.h"

#include "model/modeltypes.h"
#include "platform/locale/collation.h"
#include "util/db/util/helper.h"

#include <QDebug>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace vaj::search {

namespace {

quint64 idOf(const QSqlQuery& query, int column)
{
    bool ok = false;
    const quint64 id = query.value(column).toULongLong(&ok);
    return ok ? id : 0;
}

QString textOf(const QSqlQuery& query, int column) { return query.value(column).toString(); }

bool bindAndExec(QSqlQuery& query, const QVariantList& values)
{
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec();
}

// One result object per row, in database order.
template <class Make> PossibleDocumentPropertyPtrs collect(QSqlQuery& query, Make make)
{
    PossibleDocumentPropertyPtrs result;
    while (query.next())
        result.append(QSharedPointer<IPossibleDocumentProperty>(make(query)));
    return result;
}

// Prepared and run with values; an empty result when either fails.
template <class Make>
PossibleDocumentPropertyPtrs run(QSqlDatabase& db, const QString& sql, const QVariantList& values, Make make)
{
    QSqlQuery query(db);
    if (!query.prepare(sql) || !bindAndExec(query, values))
        return {};
    return collect(query, make);
}

// Companies bound to the document, through their tag.
const QString boundCompanies = QStringLiteral(
    "select [company].[id] from [Companies] [company] "
    "inner join [DocumentsTags] [dt] on ([dt].[tagId] = [company].[tagId]) where [dt].[documentId] = ?");

} // namespace

QString PossibleTagQueries::containsPattern(const QString& upperText)
{
    return vaj::helper::escapeLikePattern(upperText);
}

QString PossibleTagQueries::prefixPattern(const QString& upperText)
{
    // The escaped text between two "%": drop the leading one.
    return containsPattern(upperText).mid(1);
}

PossibleDocumentPropertyPtrs PossibleTagQueries::companies(quint64 documentId, const QString& text, QSqlDatabase& db)
{
    // First half: local companies that are not (or not any longer) a company of the provisioned
    // list: never synchronised, or linked to a server aggregate the list does not hold (such as
    // one brought by the down-sync). Second half: the provisioned list, less companies whose
    // local copy is bound.
    static const QString sql = QStringLiteral(
        "select [c].[id] as [id], [c].[displayName] as [displayName], NULL as [aggregateId] "
        "from [Companies] [c] "
        "inner join [Tags] [tag] on ([tag].[id] = [c].[tagId]) "
        "left join [SyncInfo] [si] on ([si].[modelId] = [c].[id] and [si].[modelType] = ?) "
        "where ([si].[aggregateId] is NULL "
        "or [si].[aggregateId] not in (select [p].[aggregateId] from [provisioned].[Companies] [p])) "
        "and [c].[id] NOT IN (%1) "
        "and (upper([c].[displayName]) like ? ESCAPE '\\' or upper([tag].[name]) like ? ESCAPE '\\') "
        "union "
        "select NULL as [id], coalesce([pc].[displayName], [pc].[name]) as [displayName], "
        "[pc].[aggregateId] as [aggregateId] "
        "from [provisioned].[Companies] [pc] "
        "left join [SyncInfo] [si] on ([si].[aggregateId] = [pc].[aggregateId] and [si].[modelType] = ?) "
        "left join [Companies] [c] on ([si].[modelId] = [c].[id]) "
        "where ([c].[id] is NULL or [c].[id] not in (%1)) "
        "and (upper([pc].[displayName]) like ? ESCAPE '\\' or upper([pc].[name]) like ? ESCAPE '\\' "
        "or upper([pc].[phone]) like ? ESCAPE '\\' or upper([pc].[fax]) like ? ESCAPE '\\' "
        "or upper([pc].[email]) like ? ESCAPE '\\' or upper([pc].[website]) like ? ESCAPE '\\')")
                                  .arg(boundCompanies);

    QSqlQuery query(db);
    if (!query.prepare(sql))
        qDebug() << "Can not prepare query" << "vaj::search::findPossibleCompanies" << query.lastError().text();
    const QString upper = vaj::locale::toUpper(text);
    const QString prefix = prefixPattern(upper);
    const QString anywhere = containsPattern(upper);
    const int companyType = static_cast<int>(vaj::model::ModelType::Company);
    if (!bindAndExec(query, {companyType, documentId, prefix, prefix, companyType, documentId, prefix, prefix,
            anywhere, anywhere, anywhere, anywhere})) {
        qDebug() << "Can not execute vaj::ui::search::findPossibleCompanies query" << query.lastError().text();
        return {};
    }
    return collect(query, [](const QSqlQuery& row) {
        return new PossibleCompany(idOf(row, 0), textOf(row, 1), textOf(row, 2));
    });
}

PossibleDocumentPropertyPtrs PossibleTagQueries::labels(quint64 documentId, const QString& text, QSqlDatabase& db)
{
    static const QString sql = QStringLiteral(
        "select [tag].[id] as [id], [tag].[name] as [name] from [Tags] as [tag] "
        "where [tag].[id] not in (select [dt].[tagId] from [DocumentsTags] [dt] where [dt].[documentId] = ?) "
        "and [tag].[type] = ? and upper([tag].[name]) like ? ESCAPE '\\'");

    return run(db, sql,
        {documentId, QStringLiteral("vaj.data.tags.LabelTag"), prefixPattern(vaj::locale::toUpper(text))},
        [](const QSqlQuery& row) { return new PossibleLabel(idOf(row, 0), textOf(row, 1)); });
}

PossibleDocumentPropertyPtrs PossibleTagQueries::locations(quint64 documentId, const QString& text, QSqlDatabase& db)
{
    static const QString sql = QStringLiteral(
        "select [location].[id] as [id], [location].[city] as [city], [location].[country] as [country], "
        "[location].[state] as [state], [tag].[name] as [name] "
        "from [Locations] [location] inner join [Tags] [tag] on ([location].[tagId] = [tag].[id]) "
        "where (upper([tag].[name]) like ? ESCAPE '\\' or upper([location].[city]) like ? ESCAPE '\\' "
        "or upper([location].[country]) like ? ESCAPE '\\' or upper([location].[state]) like ? ESCAPE '\\') "
        "and ([location].[id] NOT IN (select [l].[id] from [Locations] [l] "
        "inner join [DocumentsTags] [dt] on ([dt].[tagId] = [l].[tagId]) where [dt].[documentId] = ?))");

    const QString prefix = prefixPattern(vaj::locale::toUpper(text));
    return run(db, sql, {prefix, prefix, prefix, prefix, documentId}, [](const QSqlQuery& row) {
        return new PossibleLocation(idOf(row, 0), textOf(row, 4), textOf(row, 1), textOf(row, 2), textOf(row, 3));
    });
}

PossibleDocumentPropertyPtrs PossibleTagQueries::people(quint64 documentId, const QString& text, QSqlDatabase& db)
{
    static const QString head = QStringLiteral(
        "select [p].[id] as [id], [p].[firstName] as [firstName], [p].[lastName] as [lastName], "
        "[p].[middleName] as [middleName], [p].[nickName] as [nickName], [tag].[name] as [name] "
        "from [People] [p] inner join [Tags] [tag] on ([p].[tagId] = [tag].[id]) "
        "where [p].[id] NOT IN (select [person].[id] from [People] [person] "
        "inner join [DocumentsTags] [dt] on ([dt].[tagId] = [person].[tagId]) where [dt].[documentId] = ?) and (");
    // One text is a prefix of any of the five name fields.
    static const QString condition = QStringLiteral(
        "(upper([tag].[name]) like ? ESCAPE '\\' or upper([p].[nickName]) like ? ESCAPE '\\' "
        "or upper([p].[firstName]) like ? ESCAPE '\\' or upper([p].[lastName]) like ? ESCAPE '\\' "
        "or upper([p].[middleName]) like ? ESCAPE '\\')");
    static const QRegularExpression blanks(QStringLiteral("\\s+"));

    const QString upper = vaj::locale::toUpper(text);
    const QStringList words = upper.split(blanks, Qt::SkipEmptyParts);
    // The whole text, or every word (each against any field).
    QString sql = head + condition;
    if (!words.isEmpty()) {
        QStringList all;
        for (int i = 0; i < words.size(); ++i)
            all.append(condition);
        sql += QStringLiteral(" or (") + all.join(QStringLiteral(" and ")) + QLatin1Char(')');
    }
    sql += QLatin1Char(')');

    QVariantList values{documentId};
    for (const QString& part : QStringList(upper) + words) {
        const QString pattern = prefixPattern(part);
        for (int i = 0; i < 5; ++i)
            values.append(pattern);
    }
    return run(db, sql, values, [](const QSqlQuery& row) {
        return new PossiblePerson(idOf(row, 0), textOf(row, 5), textOf(row, 1), textOf(row, 3), textOf(row, 2));
    });
}

PossibleDocumentPropertyPtrs findPossibleCompanies(quint64 documentId, const QString& text, QSqlDatabase& database)
{
    return PossibleTagQueries::companies(documentId, text, database);
}

PossibleDocumentPropertyPtrs findPossibleLabels(quint64 documentId, const QString& text, QSqlDatabase& database)
{
    return PossibleTagQueries::labels(documentId, text, database);
}

PossibleDocumentPropertyPtrs findPossibleLocations(quint64 documentId, const QString& text, QSqlDatabase& database)
{
    return PossibleTagQueries::locations(documentId, text, database);
}

PossibleDocumentPropertyPtrs findPossiblePeople(quint64 documentId, const QString& text, QSqlDatabase& database)
{
    return PossibleTagQueries::people(documentId, text, database);
}

} // namespace vaj::search
