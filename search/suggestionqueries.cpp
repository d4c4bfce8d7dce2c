/*
 * Suggests tag parameters in two phases. One statement reads every row of a kind whose name
 * columns match all typed words, and the rows are sorted by locale collation key. A second,
 * prepared statement then tests the rows in that order for a document of the set, until limit
 * parameters are kept. Only the cheap first phase scans the kind's table, and the per-tag
 * existence test runs at most until the limit is reached. Repeats and already applied parameters
 * are skipped, and cancellation is checked before each test.
 */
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

using vaj::helper::Statement;
using vaj::util::failure;

namespace {

// A matched row: its filter parameter, the tag it refers to, and the collation key of its shown
// name.
struct Candidate
{
    QueryContextParameter parameter;
    qint64 tagId = 0;
    QByteArray key;
};

} // namespace

SuggestionQueries::SuggestionQueries(QSqlDatabase& db, qint64 documentSet)
    : m_db(db)
    , m_documentSet(documentSet)
{
}

Result<> SuggestionQueries::find(const TagKind& kind, const QStringList& words,
    const QList<QueryContextParameter>& applied, int limit, QList<QueryContextParameter>& out,
    const std::function<bool()>& canceled)
{
    // The tag column follows columns(), so the tag id sits at index columnCount(). "where true"
    // lets each later condition begin with " and ".
    QString sql = QStringLiteral("select ") + kind.columns() + QStringLiteral(", ") + kind.tagColumn()
        + QStringLiteral(" as [tagId] from ") + kind.from() + QStringLiteral(" where true")
        + kind.typeCondition();
    // The type value is bound first because typeCondition() precedes the word conditions in the
    // text.
    QVariantList values = kind.typeValues();
    for (const QString& word : words) {
        // Each word adds its own parenthesised OR over the name columns. A row must match every
        // word, but different words may match different columns.
        sql += QStringLiteral(" and ") + kind.matches();
        const QString pattern = vaj::helper::escapeLikePattern(vaj::locale::toUpper(word));
        // matches() has one placeholder per matched column, so three name columns and two words
        // append six patterns after any type value.
        for (int i = 0; i < kind.matchedColumns(); ++i)
            values << pattern;
    }
    std::vector<Candidate> candidates;
    const Result<> read = Statement(m_db, sql).forEachRow(
        QStringLiteral("Cannot find the names to suggest"), values, [&](const QSqlQuery& row) {
            Candidate candidate;
            candidate.parameter = kind.parameter(row);
            candidate.tagId = row.value(kind.columnCount()).toLongLong();
            // The key is taken from the composed shown name, so persons and locations sort by
            // their display names.
            candidate.key = vaj::locale::sortKey(candidate.parameter.name());
            candidates.push_back(std::move(candidate));
        });
    // On a read failure, out is left untouched.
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
        // A limit of zero or less keeps nothing and runs no existence test.
        if (kept.size() >= limit)
            break;
        // Cancellation returns success with out unchanged; what was kept so far is dropped.
        if (canceled && canceled())
            return {};
        // The same parameter can come from several rows; only its first, lowest-keyed row is
        // tested.
        if (seen.contains(candidate.parameter) || applied.contains(candidate.parameter))
            continue;
        QVariantList boundValues;
        // The placeholders follow boundSql: the query id precedes the tag id only in the
        // document-set form.
        if (m_documentSet != -1)
            boundValues << m_documentSet;
        boundValues << candidate.tagId;
        const auto inSet
            = bound.value(QStringLiteral("Cannot look for the documents of a suggestion"), boundValues);
        if (!inSet)
            return failure(inSet.errorString(), inSet.errorCode());
        // An empty value means no document of the set carries the tag.
        if (inSet->has_value()) {
            seen.insert(candidate.parameter);
            kept.append(candidate.parameter);
        }
    }
    // out grows only on full success, after every needed test has passed.
    out.append(kept);
    return {};
}

} // namespace vaj::search
