/*
 * Builds the SQL fragments that the search queries share, and runs statements directly through the
 * SQLite C API. The text builders return statement text with ? placeholders, and callers must bind
 * the values in the order each fragment lists them. The native path goes like this: prepareNative
 * puts a statement into an OwnedStatement that finalizes it, the caller steps it until it stops
 * giving rows, and stepsEnded turns any last step code other than SQLITE_DONE into a failure.
 * tagSources is computed once, on its first call, and kept for the life of the program.
 */
#include "search/searchqueriesparts.h"

#include "util/db/util/helper.h"
#include "util/db/util/statement.h"

#include <QLocale>
#include <QSqlQuery>
#include <algorithm>

namespace vaj::search::queryparts {

using vaj::helper::likeCondition;
using vaj::helper::Statement;
using vaj::util::failure;

namespace {

QString languageCondition(const QString& alias, const char* family)
{
    // Binds the language twice. The first value counts the family's translations in that language,
    // and the second is used only when that count isn't 0; otherwise the language falls back to
    // 'en'. For family "document.flag" the count looks at keys like 'document.flag/%'.
    return QStringLiteral("[%1].[language]=(case (select count(*) from [Translations] where [language]=? and "
                          "[key] like '%2/%') when 0 then 'en' else ? end)")
        .arg(alias, QLatin1String(family));
}

} // namespace

const QString stepCondition = QStringLiteral("[dsr].[step] = ? and [dsr].[queryId] = ?");

QString untrashedDocumentsBy(const char* index)
{
    return QStringLiteral("[Documents][document] indexed by [%1]").arg(QLatin1String(index));
}
const QString untrashedCondition = QStringLiteral(
    "[document].[trashed]=0 and [document].[duplicate]=0 and [document].[deletedAt] is null");
const QString untrashedDocumentKeys = untrashedDocumentsBy("UntrashedDocumentKeys");

QString language()
{
    return QLocale().bcp47Name();
}

const NamedColumn flagColumn { "flag", "UntrashedDocumentFlags", "document.flag",
    "cast([%1].[customValue] as integer)" };
const NamedColumn typeColumn { "type", "UntrashedDocumentTypes", "document.type",
    "replace([%1].[key], 'document.type/', '')" };

QString valuesNamed(const NamedColumn& named, const QString& alias)
{
    // The value template's %1 is filled with the alias before the rest is built. Callers bind the
    // language twice and then the pattern, as wordPlaces does for each of its two fragments.
    return QStringLiteral("(select %1 as [value] from [Translations][%2] where [%2].[key] like '%3/%' and ")
               .arg(QString::fromLatin1(named.value).arg(alias), alias, QLatin1String(named.family))
        + languageCondition(alias, named.family) + QStringLiteral(" and ")
        + likeCondition(alias, QStringLiteral("value")) + QStringLiteral(")");
}

QString flagsNamed(const QString& alias)
{
    return valuesNamed(flagColumn, alias);
}

QString typesNamed(const QString& alias)
{
    return valuesNamed(typeColumn, alias);
}

QVariantList queryIdValue(qint64 queryId)
{
    // -1 stands for no query id and gives an empty list, the same rule prepareStatement uses when
    // it binds nothing for -1.
    return queryId == -1 ? QVariantList() : QVariantList { queryId };
}

QString untrashedByFolder(const QString& select, int n, qint64 previousId, QVariantList& values)
{
    QString sql = select + untrashedDocumentsBy("UntrashedDocumentFolders");
    // Only a later step joins the previous rows; step 0 reads every untrashed document.
    if (n > 0)
        sql += QStringLiteral(
            " cross join [DocumentSearchResult][dsr] on ([dsr].[documentId] = [document].[id])");
    sql += QStringLiteral(" where ") + untrashedCondition + QStringLiteral(" and ");
    if (n > 0) {
        sql += stepCondition + QStringLiteral(" and ");
        // The order matches stepCondition, step first and then query id: n = 3 with previousId 7
        // binds 2, 7.
        values << n - 1 << previousId;
    }
    return sql;
}

const std::vector<TagSource>& tagSources()
{
    static const std::vector<TagSource> sources = [] {
        std::vector<TagSource> all;
        for (const TagKind& kind : tagKinds()) {
            const QStringList columns = kind.ownNameColumns();
            // Kinds without name columns of their own are left out, since no word can match them
            // there.
            if (!columns.isEmpty()) {
                all.push_back(
                    { QLatin1String(kind.model().table), QLatin1String(kind.model().tagIdColumn), columns });
            }
        }
        return all;
    }();
    return sources;
}

bool largeShareOfDocuments(QSqlDatabase& db, qint64 queryId)
{
    bool large = false;
    // The inner limit is max id / 8 + 1, so counting stops one row past an eighth. With max id 800
    // the limit is 101, and 101 × 8 = 808 > 800 counts as large, while 100 rows give 800, which is
    // not. If the statement fails, large stays false.
    Statement(db,
        QStringLiteral(
            "select (select count(*) from (select 1 from [DocumentSearchResult] where [queryId] = ? "
            "limit (select coalesce(max([id]), 0) from [Documents]) / 8 + 1)), "
            "(select coalesce(max([id]), 0) from [Documents])"))
        .forEachRow(
            QStringLiteral("Cannot count the found documents"), { queryId }, [&large](const QSqlQuery& row) {
                large = row.value(0).toLongLong() * 8 > row.value(1).toLongLong();
            });
    return large;
}

vaj::util::Failure sqliteFailure(sqlite3* handle, const QString& context)
{
    return failure(
        context + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(handle)), sqlite3_errcode(handle));
}

Result<> prepareNative(sqlite3* handle, const QString& sql, OwnedStatement& statement)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* prepared = nullptr;
    const int result = sqlite3_prepare_v2(handle, text.constData(), text.size(), &prepared, nullptr);
    // Reset runs before the result is checked, so any statement held earlier is finalized even
    // when preparing fails.
    statement.reset(prepared);
    if (result != SQLITE_OK)
        return sqliteFailure(handle, QStringLiteral("Unable to execute statement"));
    return {};
}

Result<> prepareStatement(sqlite3* handle, const QString& sql, qint64 queryId, OwnedStatement& statement,
    const std::vector<qint64>& others)
{
    const Result<> prepared = prepareNative(handle, sql, statement);
    if (!prepared)
        return prepared;
    int position = 1;
    // The query id takes position 1 when it is present, so the others start at 1 or at 2.
    if (queryId != -1 && sqlite3_bind_int64(statement.get(), position++, queryId) != SQLITE_OK)
        return sqliteFailure(handle, QStringLiteral("Unable to bind parameters"));
    for (const qint64 value : others) {
        if (sqlite3_bind_int64(statement.get(), position++, value) != SQLITE_OK)
            return sqliteFailure(handle, QStringLiteral("Unable to bind parameters"));
    }
    return {};
}

Result<> stepsEnded(sqlite3* handle, int step)
{
    // Any other code, SQLITE_ROW included, counts as a failure.
    if (step != SQLITE_DONE)
        return sqliteFailure(handle, QStringLiteral("Unable to fetch row"));
    return {};
}

Result<> readIds(sqlite3* handle, const QString& sql, qint64 queryId, std::vector<qint64>& ids)
{
    OwnedStatement statement;
    const Result<> prepared = prepareStatement(handle, sql, queryId, statement);
    if (!prepared)
        return prepared;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW)
        ids.push_back(sqlite3_column_int64(statement.get(), 0));
    // Rows are appended to whatever ids already holds, and are sorted even when stepping failed.
    std::sort(ids.begin(), ids.end());
    return stepsEnded(handle, step);
}

} // namespace vaj::search::queryparts
