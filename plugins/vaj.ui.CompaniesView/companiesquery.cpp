#include "companiesquery.h"

#include "util/db/util/statement.h"

namespace vaj::ui {

QString companiesQueryText()
{
    // Aggregate ids are compared in their one text form (lower case, no braces) on both sides, as
    // the data-access layer reads the directory, whose expression index serves the lookup; the
    // directory gives one row per id even when it holds an id twice. A company is listed when one
    // of its tag's documents is in the library: EXISTS stops at the first such document.
    return QStringLiteral(
        "select [company].[id], [company].[displayName] as [name], [si].[aggregateId] as [aggregateId], "
        "[pd].[website], [pd].[email], [pd].[phone], [pd].[fax] "
        "from [Companies] [company] "
        "left outer join [SyncInfo] [si] on ([si].[modelType] = 3 and [si].[modelId] = [company].[id]) "
        "left outer join [provisioned].[Companies] [pd] on [pd].[rowid] = ("
        "select [one].[rowid] from [provisioned].[Companies] [one] "
        "where lower(trim([one].[aggregateId], '{}')) = lower(trim([si].[aggregateId], '{}')) "
        "order by [one].[rowid] limit 1) "
        "where exists (select 1 from [DocumentsTags] [dt] "
        "inner join [UntrashedDocuments] [untrashedDocs] on ([untrashedDocs].[id] = [dt].[documentId]) "
        "where [dt].[tagId] = [company].[tagId])");
}

CompaniesFetch fetchCompanies(QSqlDatabase& db)
{
    CompaniesFetch fetch;
    const util::Result<> read
        = helper::Statement(db, companiesQueryText())
              .forEachRow(QStringLiteral("Cannot select the companies"),
                  [&fetch](const QSqlQuery& row) { fetch.records.append(row.record()); });
    if (!read) {
        // A step that failed part-way gives no list at all rather than a short one.
        fetch.error = read.errorString();
        fetch.records.clear();
        return fetch;
    }
    fetch.ok = true;
    return fetch;
}

} // namespace vaj::ui
