#pragma once

#include "search/searchrecords.h"
#include "search/tagkinds.h"
#include "util/result/result.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <sqlite3.h>
#include <vector>

// The pieces of statement text and the direct SQLite reading that the search's data-access files
// (searchqueries*.cpp) share. Texts are of our own constants and identifiers only; values are
// bound. Internal to the search library.
namespace vaj::search::queryparts {

extern const QString stepCondition;

// The untrashed documents read through one of the partial indexes of their ids and folders: a
// document is then checked without reading its row, which holds its whole text. The condition is
// that of the view [UntrashedDocuments] and of the indexes.
QString untrashedDocumentsBy(const char* index);
extern const QString untrashedCondition;
// Whether a document is untrashed, or all their ids: the index of their ids alone is a few hundred
// pages where the one with the listed columns is many times that, and a search's first run
// reads it from the disk.
extern const QString untrashedDocumentKeys;

// The user's language for translated flag and type names; English when the table has none in it.
QString language();

// A document column whose values users see by translated names: the flag or the type.
struct NamedColumn
{
    const char* column;
    const char* index; // of its values among the untrashed documents
    const char* family; // of its translation keys
    const char* value; // the column's value of a translation of alias %1
};
extern const NamedColumn flagColumn;
extern const NamedColumn typeColumn;

// The column's values whose translated name holds the bound pattern, as [value].
QString valuesNamed(const NamedColumn& named, const QString& alias);
QString flagsNamed(const QString& alias);
QString typesNamed(const QString& alias);

QVariantList queryIdValue(qint64 queryId);

// "select ... from" the untrashed documents by their folders, in step n after the rows of step
// n - 1 of previousId, up to "where ... and " for the condition on their folder. The documents of
// the (few) folders lead, each checked against the previous rows; led by the previous rows, every
// one of them would be looked up in every folder.
QString untrashedByFolder(const QString& select, int n, qint64 previousId, QVariantList& values);

// A table whose rows name tags beside [Tags].[name]: the name columns of a kind's own table.
struct TagSource
{
    QString table;
    QString tagColumn;
    QStringList columns;
};

// The kinds whose own tables hold names a word may match, in the order of the kinds.
const std::vector<TagSource>& tagSources();

// Whether the rows of queryId are more than an eighth of the documents (counted by the highest
// id, which costs no scan): then a name order is cheaper to read along the name index, and the
// context lists are cheaper to answer value by value. Counting stops past that share.
bool largeShareOfDocuments(QSqlDatabase& db, qint64 queryId);

// A failure of a statement run straight on SQLite, as the statements run through Qt report theirs.
vaj::util::Failure sqliteFailure(sqlite3* handle, const QString& context);

// Reads a result list straight from SQLite: a list of a hundred thousand documents spends more
// time in the driver's row cache and record building than in the statement.
struct StatementCloser
{
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using OwnedStatement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// The statement of the text, failing as Qt's driver words it.
Result<> prepareNative(sqlite3* handle, const QString& sql, OwnedStatement& statement);

// The statement with the query id bound as its first value (none for -1), then the others.
Result<> prepareStatement(sqlite3* handle, const QString& sql, qint64 queryId, OwnedStatement& statement,
    const std::vector<qint64>& others = {});

// The end of a statement's rows: a failure unless the last step ended them.
Result<> stepsEnded(sqlite3* handle, int step);

// The ids of the statement's first column, sorted.
Result<> readIds(sqlite3* handle, const QString& sql, qint64 queryId, std::vector<qint64>& ids);

} // namespace vaj::search::queryparts
