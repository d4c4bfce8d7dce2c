#include "possibletagqueries.h"

#include "model/modeltypes.h"
#include "platform/locale/collation.h"
#include "plugins/vaj.ui.DocumentView/details/documentviewlog.h"
#include "util/db/util/helper.h"
#include "util/db/util/statement.h"

#include <QDebug>
#include <QMap>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>
#include <functional>
#include <vector>

namespace vaj::search {

namespace {

using ConnectionSource = PossibleTagQueries::ConnectionSource;
constexpr int rowsPerKind = PossibleTagQueries::rowsPerKind;
// Provisioned companies looked at in name order before a search falls back to reading them all.
constexpr int nameOrderWindow = 2000;
// Provisioned companies read under one hold of the lock, by row id.
constexpr qint64 rowIdSlice = 10000;

quint64 idOf(const QSqlQuery& query, int column)
{
    bool ok = false;
    const quint64 id = query.value(column).toULongLong(&ok);
    return ok ? id : 0;
}

QString textOf(const QSqlQuery& query, int column)
{
    return query.value(column).toString();
}

// One result object per row, in database order; empty when the statement fails.
template <class Make>
PossibleDocumentPropertyPtrs collect(
    QSqlDatabase& db, const QString& sql, const QVariantList& values, Make make)
{
    PossibleDocumentPropertyPtrs result;
    const util::Result<> read = helper::Statement(db, sql).forEachRow(
        QStringLiteral("Cannot read possible tags"), values, [&result, &make](const QSqlQuery& row) {
            result.append(QSharedPointer<IPossibleDocumentProperty>(make(row)));
        });
    return read ? result : PossibleDocumentPropertyPtrs();
}

// Run with values under one hold of the lock.
template <class Make>
PossibleDocumentPropertyPtrs run(
    const ConnectionSource& connect, const QString& sql, const QVariantList& values, Make make)
{
    const QSharedPointer<QSqlDatabase> db = connect();
    if (!db)
        return {};
    return collect(*db, sql, values, make);
}

// A company search's statement, its rows handed to readRow; false (said in the debug log) when
// it fails.
bool readCompanies(QSqlDatabase& db, const QString& sql, const QVariantList& values,
    const std::function<void(const QSqlQuery&)>& readRow)
{
    const util::Result<> read = helper::Statement(db, sql).forEachRow(
        QStringLiteral("vaj::search::findPossibleCompanies"), values, readRow);
    if (!read) {
        qCDebug(lcDocumentView) << "Can not execute vaj::ui::search::findPossibleCompanies query"
                                << read.errorString();
    }
    return bool(read);
}

// The statements below are put together with arg() from column names and constants of this file
// only; every value that comes from outside (typed text, ids) is bound.

// "upper(column) like pattern", with upper() only for values that are not plain ASCII. For ASCII
// values SQLite's own LIKE, which folds ASCII case, gives the same answer; upper() costs more
// than all the rest of a scan. Takes the pattern twice (see addMatch).
QString matches(const QString& column)
{
    return QStringLiteral("(%1 like ? escape '\\' or (length(%1) <> length(cast(%1 as blob)) "
                          "and upper(%1) like ? escape '\\'))")
        .arg(column);
}

void addMatch(QVariantList& values, const QString& pattern, int times = 1)
{
    for (int i = 0; i < times * 2; ++i)
        values.append(pattern);
}

// Companies bound to the document, through their tag.
const QString boundCompanies = QStringLiteral(
    "select [company].[id] from [Companies] [company] "
    "inner join [DocumentsTags] [dt] on ([dt].[tagId] = [company].[tagId]) where [dt].[documentId] = ?");

// The provisioned companies in the order of their shown names; an index holds this order.
const QString provisionedOrder
    = QStringLiteral("coalesce([%1].[displayName], [%1].[name]) collate WINLOCALE, [%1].[rowid]");

// The local companies found: not (or no longer) a company of the provisioned list, that is never
// synchronised or linked to a server aggregate the list does not hold (such as one brought by the
// down-sync); not bound; name or tag name starting with the text.
PossibleDocumentPropertyPtrs localCompanies(
    quint64 documentId, const QString& prefix, const ConnectionSource& connect)
{
    static const QString sql = QStringLiteral(
        "select [c].[id] as [id], [c].[displayName] as [displayName], NULL as [aggregateId] "
        "from [Companies] [c] "
        "inner join [Tags] [tag] on ([tag].[id] = [c].[tagId]) "
        "left join [SyncInfo] [si] on ([si].[modelId] = [c].[id] and [si].[modelType] = ?) "
        "where ([si].[aggregateId] is NULL "
        "or [si].[aggregateId] not in (select [p].[aggregateId] from [provisioned].[Companies] [p])) "
        "and [c].[id] NOT IN (%1) and (%2 or %3) "
        "order by [c].[displayName] collate WINLOCALE limit %4")
                                   .arg(boundCompanies, matches(QStringLiteral("[c].[displayName]")),
                                       matches(QStringLiteral("[tag].[name]")))
                                   .arg(rowsPerKind);
    const QSharedPointer<QSqlDatabase> db = connect();
    if (!db)
        return {};
    QVariantList values { int(vaj::model::ModelType::Company), documentId };
    addMatch(values, prefix, 2);
    PossibleDocumentPropertyPtrs result;
    if (!readCompanies(*db, sql, values, [&result](const QSqlQuery& row) {
            result.append(QSharedPointer<IPossibleDocumentProperty>(
                new PossibleCompany(idOf(row, 0), textOf(row, 1), textOf(row, 2))));
        }))
        return {};
    return result;
}

// The first text after every text that starts with prefix, in the code point order in which
// SQLite compares text; null when there is none.
QString afterPrefix(const QString& prefix)
{
    QVector<uint> points = prefix.toUcs4();
    while (!points.isEmpty()) {
        uint& last = points.last();
        if (last < 0x10FFFF) {
            // The next code point, skipping the surrogates that UTF-8 cannot hold.
            last = last == 0xD7FF ? 0xE000 : last + 1;
            return QString::fromUcs4(points.constData(), points.size());
        }
        points.removeLast();
    }
    return {};
}

// Provisioned companies found, by row id: each once, in the order of their row ids, which is
// the order of equal names in the list.
using ProvisionedRows = QMap<qint64, QSharedPointer<IPossibleDocumentProperty>>;

// Reads the rows of a provisioned-company statement (row id in the fourth column) into rows.
bool readProvisioned(QSqlDatabase& db, const QString& sql, const QVariantList& values, ProvisionedRows& rows)
{
    return readCompanies(db, sql, values, [&rows](const QSqlQuery& row) {
        rows.insert(row.value(3).toLongLong(),
            QSharedPointer<IPossibleDocumentProperty>(
                new PossibleCompany(0, textOf(row, 1), textOf(row, 2))));
    });
}

// A GLOB pattern matching the text anywhere, its wildcards taken literally.
QString containsGlob(const QString& text)
{
    QString pattern = QStringLiteral("*");
    for (const QChar c : text) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('['))
            pattern += QLatin1Char('[') + c + QLatin1Char(']');
        else
            pattern += c;
    }
    return pattern + QLatin1Char('*');
}

// The provisioned companies found, less those whose local copy is bound: shown name or name
// starting with the text, or contact data holding it. A text that many companies match is
// answered from the start of the list in name order (an index holds that order). Otherwise the
// names are looked up in the indexes of their upper-cased forms, and the upper-cased contact data
// in its trigram table, both in slices of row ids, each under a lock hold of its own and giving
// its first matches in name order; the caller puts them together. Without those indexes (a
// provisioned file that could not take them) the slices compare the names and contact data of
// the list row by row.
PossibleDocumentPropertyPtrs provisionedCompanies(quint64 documentId, const QString& upper,
    const QString& prefix, const QString& anywhere, const ConnectionSource& connect)
{
    static const QString notBound = QStringLiteral(
        "[pc].[aggregateId] not in (select [si].[aggregateId] from [SyncInfo] [si] "
        "inner join [Companies] [company] on ([company].[id] = [si].[modelId]) "
        "inner join [DocumentsTags] [dt] on ([dt].[tagId] = [company].[tagId]) "
        "where [si].[modelType] = ? and [dt].[documentId] = ? and [si].[aggregateId] is not NULL)");
    static const QString filter = notBound
        + QStringLiteral(" and (%1 or %2 or %3 or %4 or %5 or %6)")
              .arg(matches(QStringLiteral("[pc].[displayName]")), matches(QStringLiteral("[pc].[name]")),
                  matches(QStringLiteral("[pc].[phone]")), matches(QStringLiteral("[pc].[fax]")),
                  matches(QStringLiteral("[pc].[email]")), matches(QStringLiteral("[pc].[website]")));
    static const QString columns
        = QStringLiteral("select NULL as [id], coalesce([pc].[displayName], [pc].[name]) as [displayName], "
                         "[pc].[aggregateId] as [aggregateId], [pc].[rowid] ");
    static const QString order = QStringLiteral(
        " order by coalesce([pc].[displayName], [pc].[name]) collate WINLOCALE, [pc].[rowid] limit %1")
                                     .arg(rowsPerKind);
    static const QString firstInNameOrder = columns
        + QStringLiteral(
            "from [provisioned].[Companies] [pc] where [pc].[rowid] in (select [w].[rowid] "
            "from [provisioned].[Companies] [w] order by coalesce([w].[displayName], [w].[name]) "
            "collate WINLOCALE, [w].[rowid] limit %1) and ")
              .arg(nameOrderWindow)
        + filter + order;
    static const QString listSlice = columns
        + QStringLiteral("from [provisioned].[Companies] [pc] where [pc].[rowid] between ? and ? and ")
        + filter + order;
    // The upper-cased name between the text and the first text after all those it starts: the
    // indexes CompanyUpperDisplayNames and CompanyUpperNames answer this. A slice of row ids
    // ("+" keeps them from being looked up instead) bounds the rows ordered under one lock hold.
    static const QString nameSlice = columns
        + QStringLiteral(
            "from [provisioned].[Companies] [pc] where [pc].[rowid] in ("
            "select [d].[rowid] from [provisioned].[Companies] [d] where +[d].[rowid] between ? and ? "
            "and upper([d].[displayName]) >= ? and upper([d].[displayName]) < ? union "
            "select [n].[rowid] from [provisioned].[Companies] [n] where +[n].[rowid] between ? and ? "
            "and upper([n].[name]) >= ? and upper([n].[name]) < ?) and ")
        + notBound + order;
    static const QString contactSlice = columns
        + QStringLiteral("from [provisioned].[CompanyContacts] [f] inner join [provisioned].[Companies] [pc] "
                         "on ([pc].[aggregateId] = [f].[aggregateId]) "
                         "where [f].[rowid] between ? and ? and [f].[contacts] glob ? and ")
        + notBound + order;
    static const QString listBounds
        = QStringLiteral("select min([rowid]), max([rowid]) from [provisioned].[Companies]");
    // min() and max() would read the whole trigram table; its row id order is at hand.
    static const QString contactBounds = QStringLiteral(
        "select (select [rowid] from [provisioned].[CompanyContacts] order by [rowid] limit 1), "
        "(select [rowid] from [provisioned].[CompanyContacts] order by [rowid] desc limit 1)");
    static const QString indexes = QStringLiteral(
        "select count(*) from [provisioned].[sqlite_master] where [name] in ('CompanyUpperDisplayNames', "
        "'CompanyUpperNames', 'CompanyContacts', 'CompanyContactsInsert', 'CompanyContactsUpdate', "
        "'CompanyContactsDelete')");

    const QVariantList excluded { int(vaj::model::ModelType::Company), documentId };
    QVariantList values = excluded;
    addMatch(values, prefix, 2);
    addMatch(values, anywhere, 4);
    const QString after = afterPrefix(upper);
    // The first and last row id; false when the statement fails or gives no row.
    const auto bounds = [](QSqlDatabase& db, const QString& sql, qint64* first, qint64* last) {
        bool got = false;
        return readCompanies(db, sql, {}, [&](const QSqlQuery& row) {
            if (got)
                return;
            got = true;
            *first = row.value(0).toLongLong();
            *last = row.value(1).toLongLong();
        }) && got;
    };
    const auto toList = [](const ProvisionedRows& rows) {
        PossibleDocumentPropertyPtrs list;
        for (const auto& row : rows)
            list.append(row);
        return list;
    };

    ProvisionedRows found;
    qint64 first = 0;
    qint64 last = -1;
    qint64 firstContact = 0;
    qint64 lastContact = -1;
    bool indexed = false;
    {
        const QSharedPointer<QSqlDatabase> db = connect();
        if (!db || !readProvisioned(*db, firstInNameOrder, values, found))
            return {};
        if (found.size() == rowsPerKind)
            return toList(found);
        if (!bounds(*db, listBounds, &first, &last))
            return {};
        // The start of the name order held the whole list.
        if (last - first < nameOrderWindow)
            return toList(found);
        // A line break would match across two fields of the contact data.
        if (!after.isNull() && !upper.contains(QLatin1Char('\n'))) {
            const auto present = helper::Statement(*db, indexes)
                                     .value(QStringLiteral("Cannot look for the company indexes"));
            indexed = present && present->has_value() && present->value().toInt() == 6;
        }
        if (indexed && !bounds(*db, contactBounds, &firstContact, &lastContact))
            return {};
    }

    // Each slice of row ids from..to under a lock hold of its own; bind gives a slice's values.
    const auto sliced = [&](const QString& sql, qint64 from, qint64 to,
                            const std::function<QVariantList(const QVariantList&)>& bind) {
        for (; from <= to; from += rowIdSlice) {
            const QSharedPointer<QSqlDatabase> db = connect();
            if (!db || !readProvisioned(*db, sql, bind(QVariantList { from, from + rowIdSlice - 1 }), found))
                return false;
        }
        return true;
    };
    if (!indexed) {
        const auto bind = [&values](const QVariantList& slice) { return slice + values; };
        return sliced(listSlice, first, last, bind) ? toList(found) : PossibleDocumentPropertyPtrs();
    }
    const auto names = [&](const QVariantList& slice) {
        return slice + QVariantList { upper, after } + slice + QVariantList { upper, after } + excluded;
    };
    const QVariantList contactValues = QVariantList { containsGlob(upper) } + excluded;
    const auto contacts = [&contactValues](const QVariantList& slice) { return slice + contactValues; };
    if (!sliced(nameSlice, first, last, names) || !sliced(contactSlice, firstContact, lastContact, contacts))
        return {};
    return toList(found);
}

// The first rowsPerKind of items in the order of their display texts, equal texts in list order.
PossibleDocumentPropertyPtrs firstInOrder(const PossibleDocumentPropertyPtrs& items)
{
    if (items.size() <= 1)
        return items;
    std::vector<std::pair<QByteArray, int>> keyed;
    keyed.reserve(size_t(items.size()));
    for (int i = 0; i < items.size(); ++i)
        keyed.emplace_back(vaj::locale::sortKey(items.at(i)->displayText()), i);
    const auto end = keyed.begin() + std::min<int>(keyed.size(), rowsPerKind);
    std::partial_sort(keyed.begin(), end, keyed.end());
    PossibleDocumentPropertyPtrs first;
    for (auto it = keyed.begin(); it != end; ++it)
        first.append(items.at(it->second));
    return first;
}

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

PossibleDocumentPropertyPtrs PossibleTagQueries::companies(
    quint64 documentId, const QString& text, const ConnectionSource& connect)
{
    const QString upper = vaj::locale::toUpper(text);
    const QString prefix = prefixPattern(upper);
    return firstInOrder(localCompanies(documentId, prefix, connect)
        + provisionedCompanies(documentId, upper, prefix, containsPattern(upper), connect));
}

PossibleDocumentPropertyPtrs PossibleTagQueries::labels(
    quint64 documentId, const QString& text, const ConnectionSource& connect)
{
    static const QString sql = QStringLiteral(
        "select [tag].[id] as [id], [tag].[name] as [name] from [Tags] as [tag] "
        "where [tag].[id] not in (select [dt].[tagId] from [DocumentsTags] [dt] where [dt].[documentId] = ?) "
        "and [tag].[type] = ? and %1 "
        "order by [tag].[name] collate WINLOCALE limit %2")
                                   .arg(matches(QStringLiteral("[tag].[name]")))
                                   .arg(rowsPerKind);

    QVariantList values { documentId, QStringLiteral("vaj.data.tags.LabelTag") };
    addMatch(values, prefixPattern(vaj::locale::toUpper(text)));
    return run(connect, sql, values,
        [](const QSqlQuery& row) { return new PossibleLabel(idOf(row, 0), textOf(row, 1)); });
}

PossibleDocumentPropertyPtrs PossibleTagQueries::locations(
    quint64 documentId, const QString& text, const ConnectionSource& connect)
{
    // The order is that of the shown name: the tag name, else the city with its country and state.
    static const QString place = QStringLiteral(
        "(case when coalesce([location].[country], '') <> '' and coalesce([location].[state], '') <> '' "
        "then [location].[country] || ', ' || [location].[state] "
        "when coalesce([location].[country], '') <> '' then [location].[country] "
        "else coalesce([location].[state], '') end)");
    static const QString sql
        = QStringLiteral(
            "select [location].[id] as [id], [location].[city] as [city], [location].[country] as [country], "
            "[location].[state] as [state], [tag].[name] as [name] "
            "from [Locations] [location] inner join [Tags] [tag] on ([location].[tagId] = [tag].[id]) "
            "where (%1 or %2 or %3 or %4) "
            "and ([location].[id] NOT IN (select [l].[id] from [Locations] [l] "
            "inner join [DocumentsTags] [dt] on ([dt].[tagId] = [l].[tagId]) where [dt].[documentId] = ?)) "
            "order by (case when coalesce([tag].[name], '') <> '' then [tag].[name] "
            "when coalesce([location].[city], '') = '' then %5 "
            "when %5 = '' then [location].[city] "
            "else [location].[city] || ' (' || %5 || ')' end) collate WINLOCALE limit %6")
              .arg(matches(QStringLiteral("[tag].[name]")), matches(QStringLiteral("[location].[city]")),
                  matches(QStringLiteral("[location].[country]")),
                  matches(QStringLiteral("[location].[state]")), place)
              .arg(rowsPerKind);

    QVariantList values;
    addMatch(values, prefixPattern(vaj::locale::toUpper(text)), 4);
    values.append(documentId);
    return run(connect, sql, values, [](const QSqlQuery& row) {
        return new PossibleLocation(
            idOf(row, 0), textOf(row, 4), textOf(row, 1), textOf(row, 2), textOf(row, 3));
    });
}

PossibleDocumentPropertyPtrs PossibleTagQueries::people(
    quint64 documentId, const QString& text, const ConnectionSource& connect)
{
    static const QString head = QStringLiteral(
        "select [p].[id] as [id], [p].[firstName] as [firstName], [p].[lastName] as [lastName], "
        "[p].[middleName] as [middleName], [p].[nickName] as [nickName], [tag].[name] as [name] "
        "from [People] [p] inner join [Tags] [tag] on ([p].[tagId] = [tag].[id]) "
        "where [p].[id] NOT IN (select [person].[id] from [People] [person] "
        "inner join [DocumentsTags] [dt] on ([dt].[tagId] = [person].[tagId]) where [dt].[documentId] = ?) "
        "and (");
    // One text is a prefix of any of the five name fields.
    static const QString condition
        = QStringLiteral("(%1 or %2 or %3 or %4 or %5)")
              .arg(matches(QStringLiteral("[tag].[name]")), matches(QStringLiteral("[p].[nickName]")),
                  matches(QStringLiteral("[p].[firstName]")), matches(QStringLiteral("[p].[lastName]")),
                  matches(QStringLiteral("[p].[middleName]")));
    // The order is that of the shown name: the tag name, else the given names and the last name.
    static const QString order = QStringLiteral(
        " order by (case when coalesce([tag].[name], '') <> '' then [tag].[name] "
        "else substr(coalesce(' ' || [p].[firstName], '') || coalesce(' ' || [p].[middleName], '') "
        "|| coalesce(' ' || [p].[lastName], ''), 2) end) collate WINLOCALE limit %1")
                                     .arg(rowsPerKind);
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
    sql += QLatin1Char(')') + order;

    QVariantList values { documentId };
    for (const QString& part : QStringList(upper) + words)
        addMatch(values, prefixPattern(part), 5);
    return run(connect, sql, values, [](const QSqlQuery& row) {
        return new PossiblePerson(
            idOf(row, 0), textOf(row, 5), textOf(row, 1), textOf(row, 3), textOf(row, 2));
    });
}

} // namespace vaj::search
