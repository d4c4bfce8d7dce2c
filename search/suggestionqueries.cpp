#include "search/suggestionqueries.h"

#include "platform/locale/collation.h"
#include "util/db/util/helper.h"
#include "util/db/util/statement.h"

#include <QSet>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <vector>

namespace vaj::search {

using vaj::helper::likeCondition;
using vaj::helper::Statement;
using vaj::util::failure;

namespace {

struct Candidate
{
    QueryContextParameter parameter;
    qint64 tagId = 0;
    QByteArray key;
};

// What one kind reads: its table (joined to its tag), the columns a word may match and how a row
// becomes a parameter.
struct KindText
{
    QString from;
    QStringList matched;
    std::function<QueryContextParameter(const QSqlQuery&)> parameter;
};

QString nullable(const QSqlQuery& query, int column)
{
    const QVariant value = query.value(column);
    return value.isNull() ? QString() : value.toString();
}

quint64 idAt(const QSqlQuery& query, int column)
{
    bool ok = false;
    const quint64 id = query.value(column).toULongLong(&ok);
    return ok ? id : 0;
}

// Kinds whose name is one column (2).
std::function<QueryContextParameter(const QSqlQuery&)> namedBy(const QString& type)
{
    return [type](const QSqlQuery& query) {
        QueryContextParameter parameter(type);
        parameter.setId(idAt(query, 0));
        parameter.setName(query.value(2).toString());
        return parameter;
    };
}

// Columns: 0 id, 1 tag id, then the kind's own.
KindText kindText(SuggestionQueries::Kind kind)
{
    using Kind = SuggestionQueries::Kind;
    switch (kind) {
    case Kind::Labels:
        return { QStringLiteral("select [t].[id], [t].[id], [t].[name] from [Tags][t] where [t].[type] = "
                                "'vaj.data.tags.LabelTag'"),
            { likeCondition(QStringLiteral("t"), QStringLiteral("name")) },
            namedBy(QueryContextParameter::typeLabel()) };
    case Kind::Companies:
        return { QStringLiteral("select [c].[id], [t].[id], [c].[displayName] from [Companies][c] inner join "
                                "[Tags][t] on ([t].[id] = [c].[tagId]) where 1"),
            { likeCondition(QStringLiteral("c"), QStringLiteral("displayName")) },
            namedBy(QueryContextParameter::typeCompany()) };
    case Kind::Locations:
        return { QStringLiteral(
                     "select [l].[id], [l].[tagId], [l].[city], [l].[country], [l].[state], [t].[name] "
                     "from [Locations][l] inner join [Tags][t] on ([l].[tagId] = [t].[id]) where 1"),
            { likeCondition(QStringLiteral("l"), QStringLiteral("city")),
                likeCondition(QStringLiteral("l"), QStringLiteral("country")),
                likeCondition(QStringLiteral("l"), QStringLiteral("state")),
                likeCondition(QStringLiteral("t"), QStringLiteral("name")) },
            [](const QSqlQuery& query) {
                QueryContextParameter parameter(QueryContextParameter::typeLocation());
                parameter.setId(idAt(query, 0));
                parameter.setName(locationDisplayName(query.value(5).toString(), query.value(2).toString(),
                    query.value(3).toString(), query.value(4).toString()));
                return parameter;
            } };
    case Kind::Persons:
        return { QStringLiteral(
                     "select [p].[id], [p].[tagId], [p].[firstName], [p].[middleName], [p].[lastName], "
                     "[t].[name] from [People][p] inner join [Tags][t] on ([t].[id] = [p].[tagId]) where 1"),
            { likeCondition(QStringLiteral("p"), QStringLiteral("firstName")),
                likeCondition(QStringLiteral("p"), QStringLiteral("lastName")),
                likeCondition(QStringLiteral("p"), QStringLiteral("middleName")),
                likeCondition(QStringLiteral("p"), QStringLiteral("nickName")),
                likeCondition(QStringLiteral("t"), QStringLiteral("name")) },
            [](const QSqlQuery& query) {
                QueryContextParameter parameter(QueryContextParameter::typePerson());
                parameter.setId(idAt(query, 0));
                parameter.setName(personDisplayName(
                    nullable(query, 5), nullable(query, 2), nullable(query, 3), nullable(query, 4)));
                return parameter;
            } };
    case Kind::Projects:
        return { QStringLiteral(
                     "select [p].[id], [t].[id], [t].[name] from [Projects][p] inner join [Tags][t] on "
                     "([p].[tagId] = [t].[id]) where 1"),
            { likeCondition(QStringLiteral("t"), QStringLiteral("name")) },
            namedBy(QueryContextParameter::typeProject()) };
    }
    return {};
}

} // namespace

SuggestionQueries::SuggestionQueries(QSqlDatabase& db, qint64 documentSet)
    : m_db(db)
    , m_documentSet(documentSet)
{
}

Result<> SuggestionQueries::find(Kind kind, const QStringList& words,
    const QList<QueryContextParameter>& applied, int limit, QList<QueryContextParameter>& out,
    const std::function<bool()>& canceled)
{
    const KindText text = kindText(kind);
    QString sql = text.from;
    QVariantList values;
    const QString anyColumn
        = QStringLiteral(" and (") + text.matched.join(QStringLiteral(" or ")) + QLatin1Char(')');
    for (const QString& word : words) {
        sql += anyColumn;
        const QString pattern = vaj::helper::escapeLikePattern(vaj::locale::toUpper(word));
        for (int i = 0; i < text.matched.size(); ++i)
            values << pattern;
    }
    std::vector<Candidate> candidates;
    const Result<> read = Statement(m_db, sql).forEachRow(
        QStringLiteral("Cannot find the names to suggest"), values, [&](const QSqlQuery& row) {
            Candidate candidate;
            candidate.parameter = text.parameter(row);
            candidate.tagId = row.value(1).toLongLong();
            candidate.key = vaj::locale::sortKey(candidate.parameter.name());
            candidates.push_back(std::move(candidate));
        });
    if (!read)
        return read;
    std::stable_sort(candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.key < b.key; });

    // Whether the tag is bound to a document of the set, asked only of the names that are kept.
    const QString boundSql = m_documentSet == -1
        ? QStringLiteral(
            "select 1 from [DocumentsTags][dt] inner join [UntrashedDocuments][d] on ([d].[id] = "
            "[dt].[documentId]) where [dt].[tagId] = ? limit 1")
        : QStringLiteral(
            "select 1 from [DocumentsTags][dt] inner join [DocumentSearchResult][dsr] on "
            "([dsr].[documentId] = [dt].[documentId]) where [dsr].[queryId] = ? and [dt].[tagId] = ? "
            "limit 1");
    Statement bound(m_db, boundSql);
    QList<QueryContextParameter> kept;
    QSet<QueryContextParameter> seen;
    for (const Candidate& candidate : candidates) {
        if (kept.size() >= limit)
            break;
        if (canceled && canceled())
            return {};
        if (seen.contains(candidate.parameter) || applied.contains(candidate.parameter))
            continue;
        QVariantList boundValues;
        if (m_documentSet != -1)
            boundValues << m_documentSet;
        boundValues << candidate.tagId;
        const auto inSet
            = bound.value(QStringLiteral("Cannot look for the documents of a suggestion"), boundValues);
        if (!inSet)
            return failure(inSet.errorString(), inSet.errorCode());
        if (inSet->has_value()) {
            seen.insert(candidate.parameter);
            kept.append(candidate.parameter);
        }
    }
    out.append(kept);
    return {};
}

} // namespace vaj::search
