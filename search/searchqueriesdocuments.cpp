#include "model/document.h"
#include "platform/locale/collation.h"
#include "search/searchqueries.h"
#include "search/searchqueriesparts.h"
#include "util/db/util/helper.h"
#include "util/db/util/statement.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <climits>
#include <numeric>
#include <vector>

// The list of a search's documents, whole or by pages, and the reading ahead of the indexes the
// lists look their documents up in.
namespace vaj::search {

using namespace vaj::search::queryparts;
using vaj::helper::Statement;
using vaj::util::failure;

namespace {

// A column as Qt's SQLite driver gives it: integers as qlonglong, texts as QString, NULL as a null
// value.
QVariant columnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
            sqlite3_column_bytes(statement, column)));
    case SQLITE_NULL:
        return QVariant(QVariant::String);
    default:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                sqlite3_column_bytes(statement, column)));
    }
}

// With only, rows whose first column (the id) is not in that sorted list are skipped. Of the rows
// kept, the first page.first are passed over and reading stops after page.count; *more tells
// whether rows were left unread.
Result<> readDocuments(sqlite3* handle, const QString& sql, qint64 queryId, bool byScore,
    QList<FoundItemInfo>& out, const std::vector<qint64>* only = nullptr,
    const SearchQueries::Page& page = {}, bool* more = nullptr, const std::vector<qint64>& moreValues = {})
{
    OwnedStatement guard;
    const Result<> prepared = prepareStatement(handle, sql, queryId, guard, moreValues);
    if (!prepared)
        return prepared;
    sqlite3_stmt* statement = guard.get();
    const int columns = sqlite3_column_count(statement);
    QSqlRecord prototype;
    for (int column = 0; column < columns; ++column)
        prototype.append(QSqlField(QString::fromUtf8(sqlite3_column_name(statement, column))));
    const int scoreColumn = byScore ? prototype.indexOf(QStringLiteral("score")) : -1;
    const vaj::model::DocumentOnRecord::Columns layout(prototype);
    // The few document types are read once each and shared by the items that have them.
    QHash<QByteArray, QString> types;
    // One row buffer for all rows: the items keep the values, not the row.
    QVector<QVariant> row(columns);
    QVariant* values = row.data();
    if (only)
        out.reserve(out.size() + qMin(int(only->size()), page.count < 0 ? INT_MAX : page.count));
    int passed = 0;
    int read = 0;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        if (only && !std::binary_search(only->begin(), only->end(), sqlite3_column_int64(statement, 0)))
            continue;
        if (passed < page.first) {
            ++passed;
            continue;
        }
        if (page.count >= 0 && read == page.count) {
            if (more)
                *more = true;
            return {};
        }
        ++read;
        for (int column = 0; column < columns; ++column) {
            if (column == layout.type && sqlite3_column_type(statement, column) == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                const QByteArray key = QByteArray::fromRawData(text, sqlite3_column_bytes(statement, column));
                auto type = types.constFind(key);
                if (type == types.constEnd())
                    type = types.insert(QByteArray(key.constData(), key.size()),
                        QString::fromUtf8(key.constData(), qMax(0, key.size())));
                values[column] = *type;
            } else {
                values[column] = columnValue(statement, column);
            }
        }
        FoundItemInfo item { scoreColumn >= 0 ? sqlite3_column_int64(statement, scoreColumn) : 0, false,
            vaj::model::DocumentOnRecord(row, layout) };
        out.append(item);
    }
    return stepsEnded(handle, step);
}

} // namespace

Result<> SearchQueries::readListIndexes(QSqlDatabase& db, ListIndexReading& reading, int budgetMs, bool lists)
{
    sqlite3* handle = vaj::helper::sqliteHandle(db);
    // Without lists only the first index is read; once it is, there is nothing to do.
    if (reading.done || (!lists && reading.index >= 1))
        return {};
    if (!handle) {
        reading.done = true;
        return {};
    }
    if (reading.index == 0 && reading.after < 0) {
        // Only while the indexes are read in well under a second from a cold disk (some 4,000
        // pages for 100,000 documents): larger ones would still be read when the last key is
        // typed, where a search of a small set reads only a few of their pages.
        constexpr qint64 mostDocuments = 250000;
        constexpr qint64 mostBindings = 1000000;
        bool small = false;
        const Result<> read = Statement(db,
            QStringLiteral(
                "select (select coalesce(max([id]), 0) from [Documents]), (select coalesce(max([id]), 0) "
                "from [DocumentsTags])"))
                                  .forEachRow(QStringLiteral("Cannot count the documents and their tags"),
                                      [&small](const QSqlQuery& row) {
                                          small = row.value(0).toLongLong() <= mostDocuments
                                              && row.value(1).toLongLong() <= mostBindings;
                                      });
        if (!read)
            return read;
        if (!small) {
            reading.done = true;
            return {};
        }
        reading.after = 0;
    }
    // Each in the order of its index, from the document id after which the last call stopped. The
    // listed columns first: every search of a found set reads them, the others only its lists.
    const QStringList statements {
        QStringLiteral("select [document].[id] from ") + untrashedDocumentsBy("UntrashedDocumentIds")
            + QStringLiteral(" where ") + untrashedCondition + QStringLiteral(" and [document].[id] > ?"),
        QStringLiteral(
            "select [documentId] from [DocumentsTags] indexed by [DocumentToTags] where [documentId] > ?"),
        QStringLiteral("select [document].[id] from ") + untrashedDocumentsBy("UntrashedDocumentContexts")
            + QStringLiteral(" where ") + untrashedCondition + QStringLiteral(" and [document].[id] > ?"),
    };
    const int end = lists ? int(statements.size()) : 1;
    QElapsedTimer timer;
    timer.start();
    for (; reading.index < end; ++reading.index, reading.after = 0) {
        OwnedStatement statement;
        const Result<> prepared
            = prepareStatement(handle, statements.at(reading.index), reading.after, statement);
        if (!prepared)
            return prepared;
        int step = SQLITE_ROW;
        for (int rows = 1; (step = sqlite3_step(statement.get())) == SQLITE_ROW; ++rows) {
            reading.after = sqlite3_column_int64(statement.get(), 0);
            if (rows % 256 == 0 && timer.elapsed() >= budgetMs)
                return {};
        }
        if (const Result<> ended = stepsEnded(handle, step); !ended)
            return ended;
    }
    reading.done = reading.index >= statements.size();
    return {};
}

namespace {

// Items [first, end) best score first, equal scores by name in the locale order: the order of
// "order by score desc, name collate WINLOCALE". Each name's collation key is made once, where the
// statement's sort compares the names with the collator over and over (a third of the time of a
// list of thousands of documents).
void sortByScoreAndName(QList<FoundItemInfo>& items, int first)
{
    const int count = items.size() - first;
    if (count < 2)
        return;
    std::vector<QByteArray> keys(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        keys[size_t(i)] = vaj::locale::sortKey(items.at(first + i).record.name());
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const qint64 scoreA = items.at(first + a).score;
        const qint64 scoreB = items.at(first + b).score;
        return scoreA != scoreB ? scoreA > scoreB : keys[size_t(a)] < keys[size_t(b)];
    });
    QList<FoundItemInfo> sorted;
    sorted.reserve(items.size());
    for (int i = 0; i < first; ++i)
        sorted.append(items.at(i));
    for (const int i : order)
        sorted.append(items.at(first + i));
    items.swap(sorted);
}

// The documents of a large scored set at the positions of the page, best score first and equal
// scores by name, without reading and sorting the whole set: the set's scores are read first, and
// only the groups of equal score the page reaches are read. A group of a good share of all
// documents is read along the name index (walkSql) up to the page's end; smaller ones by their ids
// (groupSql, bound to the query id and the lowest and highest score) and sorted by name.
Result<> readLargeSetByScore(sqlite3* handle, const QString& walkSql, const QString& groupSql, qint64 queryId,
    const SearchQueries::Page& page, QList<FoundItemInfo>& out, bool* more)
{
    OwnedStatement statement;
    Result<> error = prepareStatement(handle,
        QStringLiteral("select [documentId], [score], (select coalesce(max([id]), 0) from [Documents]) from "
                       "[DocumentSearchResult] where [queryId] = ? and not [forRecursiveTrigger]"),
        queryId, statement);
    if (!error)
        return error;
    std::vector<std::pair<qint64, qint64>> rows; // (score, id)
    qint64 documents = 0;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        rows.emplace_back(sqlite3_column_int64(statement.get(), 1), sqlite3_column_int64(statement.get(), 0));
        documents = sqlite3_column_int64(statement.get(), 2);
    }
    if (const Result<> ended = stepsEnded(handle, step); !ended)
        return ended;
    statement.reset();
    // Best score first; the ids of a group ascending, as the name walk looks them up.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    const qint64 end = page.count < 0 ? qint64(rows.size()) : qint64(page.first) + page.count;
    // Small groups in a row are read together, by the range of their scores in one pass over the
    // set's rows, and sorted by score and name.
    size_t batchStart = 0;
    qint64 batchBefore = -1; // none open
    const auto flush = [&](size_t batchStop) -> Result<> {
        if (batchBefore < 0)
            return {};
        const qint64 count = qint64(batchStop - batchStart);
        const int from = int(qMax<qint64>(0, page.first - batchBefore));
        const int take = int(qMin(count, end - batchBefore) - from);
        QList<FoundItemInfo> batch;
        const Result<> batchError = readDocuments(handle, groupSql, queryId, true, batch, nullptr, {},
            nullptr, { rows[batchStop - 1].first, rows[batchStart].first });
        batchBefore = -1;
        if (!batchError)
            return batchError;
        sortByScoreAndName(batch, 0);
        out.append(batch.mid(from, take));
        return {};
    };
    qint64 before = 0; // rows of the groups before this one
    size_t start = 0;
    for (; start < rows.size();) {
        size_t stop = start;
        while (stop < rows.size() && rows[stop].first == rows[start].first)
            ++stop;
        const qint64 count = qint64(stop - start);
        if (before >= end)
            break;
        if (before + count > page.first) {
            if (count * 8 > documents) {
                error = flush(start);
                if (!error)
                    return error;
                std::vector<qint64> ids;
                ids.reserve(size_t(count));
                for (size_t i = start; i < stop; ++i)
                    ids.push_back(rows[i].second);
                const int from = int(qMax<qint64>(0, page.first - before));
                const int take = int(qMin(count, end - before) - from);
                QList<FoundItemInfo> group;
                error = readDocuments(
                    handle, walkSql, -1, false, group, &ids, SearchQueries::Page { from, take });
                if (!error)
                    return error;
                for (FoundItemInfo& item : group)
                    item.score = rows[start].first;
                out.append(group);
            } else if (batchBefore < 0) {
                batchStart = start;
                batchBefore = before;
            }
        }
        before += count;
        start = stop;
    }
    error = flush(start);
    if (!error)
        return error;
    if (more)
        *more = end < qint64(rows.size());
    return {};
}

} // namespace

bool SearchQueries::isLargeSet(QSqlDatabase& db, qint64 queryId)
{
    return largeShareOfDocuments(db, queryId);
}

Result<> SearchQueries::selectDocuments(QSqlDatabase& db, qint64 queryId, SortBy sortBy, int sortDirection,
    QList<FoundItemInfo>& out, const QString& sourceView)
{
    return selectDocuments(db, queryId, sortBy, sortDirection, out, sourceView, Page(), nullptr);
}

Result<> SearchQueries::selectDocuments(QSqlDatabase& db, qint64 queryId, SortBy sortBy, int sortDirection,
    QList<FoundItemInfo>& out, const QString& sourceView, const Page& page, bool* more)
{
    if (more)
        *more = false;
    // The view name goes into the text, so only the two views a search reads are accepted.
    const QString view = sourceView.isEmpty() ? QStringLiteral("UntrashedDocuments") : sourceView;
    if (view != QLatin1String("UntrashedDocuments") && view != QLatin1String("DocumentsWithoutTags"))
        return failure(QStringLiteral("Unknown document view"));

    const bool byScore = queryId != -1 && sortBy == BestMatchQuery;
    const QString columns = QStringLiteral(
        "select [document].[id] as [id], [document].[name] as [name], [document].[type] as [type], "
        "[document].[flag] as [flag], [document].[fileSize] as [fileSize], [document].[blobUrl] as "
        "[blobUrl], "
        "[document].[lastAccess] as [lastAccess], [document].[fileCreated] as [fileCreated], "
        "[document].[fileModified] as [fileModified], [document].[keloKitStatus] as [keloKitStatus]");
    QString sql = columns;
    if (byScore)
        sql += QStringLiteral(", [dsr].[score] as [score]");
    const bool untrashed = view == QLatin1String("UntrashedDocuments");
    sqlite3* handle = vaj::helper::sqliteHandle(db);
    bool walkNames = false;
    if (queryId == -1) {
        // Every untrashed document: in name order along the index by name; in any other order from
        // the index by id that holds the listed columns, as the planner may otherwise pick a
        // narrower index and read every document's row with its whole text.
        const bool byName
            = sortBy != DateCreated && sortBy != DateModified && sortBy != Size && sortBy != LastChanged;
        if (untrashed && !byName)
            sql += QStringLiteral(" from ") + untrashedDocumentsBy("UntrashedDocumentIds")
                + QStringLiteral(" where ") + untrashedCondition;
        else
            sql += QStringLiteral(" from [%1][document]").arg(view);
    } else {
        // A large set in name order is read along the index of untrashed documents by name, each
        // checked against the set, instead of being sorted by the locale collation row by row.
        // Other found sets are read from the index by id that holds the listed columns, not from
        // the documents' rows with their whole texts.
        const bool alongNames = sortBy == Name && untrashed && largeShareOfDocuments(db, queryId);
        // Read straight from SQLite, the set is first read into memory and every untrashed document
        // is read along the name index and kept when it is in the set: looking each one up in the
        // set's rows costs more than reading the whole index.
        walkNames = alongNames && handle;
        const bool byId = untrashed && !alongNames;
        if (walkNames) {
            sql += QStringLiteral(" from ") + untrashedDocumentsBy("UntrashedDocumentList")
                + QStringLiteral(" where ") + untrashedCondition;
        } else {
            sql += byId ? QStringLiteral(" from ") + untrashedDocumentsBy("UntrashedDocumentIds")
                        : QStringLiteral(" from [%1][document]").arg(view);
            sql += alongNames ? QStringLiteral(" cross join") : QStringLiteral(" inner join");
            sql += QStringLiteral(
                " [DocumentSearchResult][dsr] on ([dsr].[documentId] = [document].[id]) where ");
            if (byId)
                sql += untrashedCondition + QStringLiteral(" and ");
            sql += QStringLiteral("[dsr].[queryId] = ? and not [dsr].[forRecursiveTrigger]");
        }
        // A large scored set: the groups of equal score a page reaches, the large ones along the
        // name index.
        if (byScore && handle && untrashed && largeShareOfDocuments(db, queryId)) {
            const QString walk = columns + QStringLiteral(" from ")
                + untrashedDocumentsBy("UntrashedDocumentList") + QStringLiteral(" where ")
                + untrashedCondition + QStringLiteral(" order by [document].[name] asc");
            return readLargeSetByScore(handle, walk,
                sql + QStringLiteral(" and [dsr].[score] between ? and ?"), queryId, page, out, more);
        }
    }
    const QString direction = sortDirectionKey(sortDirection);
    switch (sortBy) {
    case DateCreated:
        sql += QStringLiteral(" order by [document].[fileCreated] ") + direction;
        break;
    case DateModified:
        sql += QStringLiteral(" order by [document].[fileModified] ") + direction;
        break;
    case Size:
        sql += QStringLiteral(" order by [document].[fileSize] ") + direction;
        break;
    case LastChanged:
        sql += QStringLiteral(" order by [document].[lastAccess] desc limit 100");
        break;
    case BestMatchQuery:
        if (byScore) {
            // Read straight from SQLite, the list is put in this order afterwards (sortByScoreAndName).
            if (!handle)
                sql += QStringLiteral(
                    " order by [dsr].[score] desc, [document].[name] collate WINLOCALE asc");
            break;
        }
        Q_FALLTHROUGH();
    case Name:
    default:
        sql += QStringLiteral(" order by [document].[name] ") + direction;
        break;
    }
    if (walkNames) {
        std::vector<qint64> found;
        const Result<> read = readIds(handle,
            QStringLiteral("select [documentId] from [DocumentSearchResult] where [queryId] = ? and not "
                           "[forRecursiveTrigger]"),
            queryId, found);
        if (!read)
            return read;
        return readDocuments(handle, sql, -1, false, out, &found, page, more);
    }
    // Any other list is read whole: a page of it costs about as much.
    if (page.first > 0)
        return failure(QStringLiteral("Only a large set in name order is read in pages"));
    if (handle) {
        const int first = out.size();
        const Result<> read = readDocuments(handle, sql, queryId, byScore, out);
        if (byScore && read)
            sortByScoreAndName(out, first);
        return read;
    }
    return Statement(db, sql).forEachRow(
        QStringLiteral("Cannot list the documents"), queryIdValue(queryId), [&](const QSqlQuery& row) {
            const QSqlRecord record = row.record();
            FoundItemInfo item;
            item.record = vaj::model::DocumentOnRecord(record);
            if (byScore) {
                bool ok = false;
                const qint64 score = row.value(record.indexOf(QStringLiteral("score"))).toLongLong(&ok);
                item.score = ok ? score : 0;
            }
            out.append(item);
        });
}

} // namespace vaj::search
