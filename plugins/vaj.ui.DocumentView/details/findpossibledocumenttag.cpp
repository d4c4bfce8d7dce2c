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

    PossibleDocumentPropertyPtrs result;
    QSqlQuery query(db);
    if (!query.prepare(sql))
        qDebug() << "Can not prepare query" << "vaj::search::findPossibleCompanies" << query.lastError().text();
    const QString upper = vaj::locale::toUpper(text);
    const QString prefix = prefixPattern(upper);
    const QString anywhere = containsPattern(upper);
    const int companyType = static_cast<int>(vaj::model::ModelType::Company);
    for (const QVariant& value : {QVariant(companyType), QVariant(documentId), QVariant(prefix), QVariant(prefix),
             QVariant(companyType), QVariant(documentId), QVariant(prefix), QVariant(prefix),
             QVariant(anywhere), QVariant(anywhere), QVariant(anywhere), QVariant(anywhere)})
        query.addBindValue(value);
    if (!query.exec()) {
        qDebug() << "Can not execute vaj::ui::search::findPossibleCompanies query" << query.lastError().text();
        return result;
    }
    while (query.next())
        result.append(QSharedPointer<IPossibleDocumentProperty>(
            new PossibleCompany(idOf(query, 0), textOf(query, 1), textOf(query, 2))));
    return result;
}

PossibleDocumentPropertyPtrs PossibleTagQueries::labels(quint64 documentId, const QString& text, QSqlDatabase& db)
{
    static const QString sql = QStringLiteral(
        "select [tag].[id] as [id], [tag].[name] as [name] from [Tags] as [tag] "
        "where [tag].[id] not in (select [dt].[tagId] from [DocumentsTags] [dt] where [dt].[documentId] = ?) "
        "and [tag].[type] = ? and upper([tag].[name]) like ? ESCAPE '\\'");

    PossibleDocumentPropertyPtrs result;
    QSqlQuery query(db);
    if (!query.prepare(sql))
        return result;
    query.addBindValue(documentId);
    query.addBindValue(QStringLiteral("vaj.data.tags.LabelTag"));
    query.addBindValue(prefixPattern(vaj::locale::toUpper(text)));
    if (!query.exec())
        return result;
    while (query.next())
        result.append(QSharedPointer<IPossibleDocumentProperty>(new PossibleLabel(idOf(query, 0), textOf(query, 1))));
    return result;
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

    PossibleDocumentPropertyPtrs result;
    QSqlQuery query(db);
    if (!query.prepare(sql))
        return result;
    const QString prefix = prefixPattern(vaj::locale::toUpper(text));
    for (int i = 0; i < 4; ++i)
        query.addBindValue(prefix);
    query.addBindValue(documentId);
    if (!query.exec())
        return result;
    while (query.next())
        result.append(QSharedPointer<IPossibleDocumentProperty>(new PossibleLocation(
            idOf(query, 0), textOf(query, 4), textOf(query, 1), textOf(query, 2), textOf(query, 3))));
    return result;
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

    PossibleDocumentPropertyPtrs result;
    QSqlQuery query(db);
    if (!query.prepare(sql))
        return result;
    query.addBindValue(documentId);
    for (const QString& part : QStringList(upper) + words) {
        const QString pattern = prefixPattern(part);
        for (int i = 0; i < 5; ++i)
            query.addBindValue(pattern);
    }
    if (!query.exec())
        return result;
    while (query.next())
        result.append(QSharedPointer<IPossibleDocumentProperty>(new PossiblePerson(
            idOf(query, 0), textOf(query, 5), textOf(query, 1), textOf(query, 3), textOf(query, 2))));
    return result;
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
