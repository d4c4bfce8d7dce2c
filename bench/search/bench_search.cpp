// Generates a database (documents with a few kB of text, tag bindings, folders) and times
// searches through vaj::search::DocumentSearch plus their result list: p50 and p95 per case, the
// ratio to the same search matched by LIKE alone (no trigram index) for free text, and the query
// plan of every statement a search ran.
#include "benchdatabase.h"
#include "plugins/vaj.core.datasource/databasesetup.h"
#include "search/documentsearch.h"
#include "search/documentsearcher.h"
#include "search/searchqueries.h"
#include "util/db/util/helper.h"
#include "util/db/util/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <sqlite3.h>

using namespace vaj::search;
using P = QueryContextParameter;
using benchdb::Sizes;
using benchdb::vocabulary;

namespace {

QTextStream out(stdout);

// The statements a search runs, with their bound values, for their query plans, and the time
// each took (a statement run several times: the sum).
QStringList traced;
QHash<QString, qint64> tracedNanoseconds;
// Pages each statement read from the file rather than the connection's cache, and pages it used.
QHash<QString, int> tracedMisses;
QHash<QString, int> tracedPages;
int missesAtStart = 0;
int hitsAtStart = 0;

int cacheStatus(sqlite3* db, int op)
{
    int current = 0;
    int highest = 0;
    sqlite3_db_status(db, op, &current, &highest, 0);
    return current;
}

int traceStatement(unsigned type, void*, void* statement, void* detail)
{
    if (type != SQLITE_TRACE_STMT && type != SQLITE_TRACE_PROFILE)
        return 0;
    // A trigger's program starts with a comment line: it belongs to the statement running (and
    // runs once per row, so it is left before the costly expansion of the statement's text).
    if (type == SQLITE_TRACE_STMT && qstrncmp(static_cast<const char*>(detail), "--", 2) == 0)
        return 0;
    sqlite3_stmt* stmt = static_cast<sqlite3_stmt*>(statement);
    char* sql = sqlite3_expanded_sql(stmt);
    if (!sql)
        return 0;
    const QString text = QString::fromUtf8(sql);
    sqlite3_free(sql);
    sqlite3* db = sqlite3_db_handle(stmt);
    if (type == SQLITE_TRACE_STMT) {
        traced << text;
        missesAtStart = cacheStatus(db, SQLITE_DBSTATUS_CACHE_MISS);
        hitsAtStart = cacheStatus(db, SQLITE_DBSTATUS_CACHE_HIT);
    } else {
        tracedNanoseconds[text] += *static_cast<qint64*>(detail);
        const int misses = cacheStatus(db, SQLITE_DBSTATUS_CACHE_MISS) - missesAtStart;
        tracedMisses[text] += misses;
        tracedPages[text] += misses + cacheStatus(db, SQLITE_DBSTATUS_CACHE_HIT) - hitsAtStart;
    }
    return 0;
}

struct Timing
{
    double p50;
    double p95;
    int found;
    double first; // the first run of the case, on pages the connection has not read yet
    QString spread; // min / median / max
};

// Runs the search (in its transaction, as the search task does) and reads its result list.
// firstPage: the list read as the search task reads a new query's, up to its first page (a large
// set is read in pages); else whole.
Timing measure(QSqlDatabase& db, const QueryContextData& data, bool textIndex, int runs, bool trace = false,
    bool firstPage = true)
{
    QList<double> times;
    int found = 0;
    // The plans and page counts come from one more run after the timed ones, which the tracing
    // does not slow; --trace-first: from the first timed run instead (its time includes the tracing).
    const bool traceFirst = QCoreApplication::arguments().contains("--trace-first");
    const int traceRun = traceFirst ? 0 : runs;
    const int total = trace && !traceFirst ? runs + 1 : runs;
    for (int run = 0; run < total; ++run) {
        if (trace && run == traceRun) {
            traced.clear();
            tracedNanoseconds.clear();
            tracedMisses.clear();
            tracedPages.clear();
            sqlite3_trace_v2(vaj::helper::sqliteHandle(db), SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE,
                traceStatement, nullptr);
        }
        QElapsedTimer timer;
        timer.start();
        SearchResult result(SearchRequest(0, data, NewQuery));
        {
            vaj::helper::Transaction transaction(db);
            DocumentSearch search(result);
            search.setTextIndexEnabled(textIndex);
            if (!transaction.commit(bool(search.find(db))))
                out << "search failed\n";
        }
        QList<FoundItemInfo> items;
        bool more = false;
        if (firstPage && result.documentPages)
            result.documentPages(db, 0, firstPageSize, items, more);
        else if (result.documentQuery)
            result.documentQuery(db, items);
        if (run < runs)
            times << timer.nsecsElapsed() / 1e6;
        found = items.size();
        if (trace && run == traceRun)
            sqlite3_trace_v2(vaj::helper::sqliteHandle(db), 0, nullptr, nullptr);
    }
    // --times: every run's time in the order they ran.
    if (QCoreApplication::arguments().contains("--times")) {
        QStringList each;
        for (double time : qAsConst(times))
            each << QString::number(time, 'f', 1);
        out << "    runs: " << each.join(' ') << "\n";
    }
    const double first = times.first();
    std::sort(times.begin(), times.end());
    return { times.at(times.size() / 2), times.at(qMin(times.size() - 1, int(times.size() * 0.95))), found,
        first, benchdb::spread(times) };
}

void printPlans(QSqlDatabase& db)
{
    traced.removeDuplicates();
    for (const QString& sql : qAsConst(traced)) {
        if (!sql.startsWith("insert", Qt::CaseInsensitive) && !sql.startsWith("select", Qt::CaseInsensitive))
            continue;
        out << "    plan of: " << sql.left(110).simplified() << (sql.size() > 110 ? "..." : "")
            << QString(" [%1 ms, %2 pages, %3 not cached]")
                   .arg(tracedNanoseconds.value(sql) / 1e6, 0, 'f', 1)
                   .arg(tracedPages.value(sql))
                   .arg(tracedMisses.value(sql))
            << "\n";
        // --sql: the whole statement with its values, to run it on its own.
        if (QCoreApplication::arguments().contains("--sql"))
            out << "      " << sql << "\n";
        QSqlQuery plan(db);
        if (!plan.exec("EXPLAIN QUERY PLAN " + sql)) {
            out << "      (" << plan.lastError().text() << ")\n";
            continue;
        }
        while (plan.next())
            out << "      " << plan.value(3).toString() << "\n";
    }
}

P parameter(const QString& type, quint64 id, const QString& name = QString())
{
    P p(type);
    p.setId(id);
    p.setName(name);
    return p;
}

QueryContextData context(
    const QString& text, QList<P> parameters = {}, SortBy sortBy = BestMatchQuery, int direction = 1)
{
    QueryContextData data;
    data.query = text;
    data.parameters = parameters;
    data.sortBy = sortBy;
    data.sortDirection = direction;
    return data;
}

// --only TEXT: only the cases whose label starts with TEXT (for looking at one case quickly);
// --skip TEXT: all but those. Each may be given more than once.
bool selected(const QString& label)
{
    const QStringList arguments = QCoreApplication::arguments();
    bool anyOnly = false;
    bool inOnly = false;
    for (int i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) == "--skip" && label.startsWith(arguments.at(i + 1)))
            return false;
        if (arguments.at(i) == "--only") {
            anyOnly = true;
            inOnly = inOnly || label.startsWith(arguments.at(i + 1));
        }
    }
    return !anyOnly || inOnly;
}

// A pasted text of 20,000 one-letter words of 26 letters, as bench_searcher pastes it.
QString pastedLetters()
{
    QRandomGenerator random(11);
    QStringList letters;
    for (int i = 0; i < 20000; ++i)
        letters << QString(QChar('a' + random.bounded(26)));
    return letters.join(' ');
}

void runCases(QSqlDatabase& db, int documents)
{
    // --runs N: another number of runs per case than 10.
    const int runsArgument = QCoreApplication::arguments().indexOf("--runs");
    const int runs = runsArgument >= 0 && runsArgument + 1 < QCoreApplication::arguments().size()
        ? qMax(1, QCoreApplication::arguments().at(runsArgument + 1).toInt())
        : 10;
    const QString goal = documents <= 100000 ? "100" : "300";
    out << "\n== " << documents << " documents, " << runs
        << " runs per case; times in ms (search + result list as the search task reads it, a large "
           "set to its first page of "
        << firstPageSize << "); " << benchdb::loadAverage() << "\n";

    struct TextCase
    {
        const char* label;
        QString text;
    };
    const QList<TextCase> texts = {
        { "1 word", vocabulary().at(11) },
        { "1 short word (LIKE only)", "ka" },
        { "2 words", vocabulary().at(11) + ' ' + vocabulary().at(12) },
        { "5 words",
            QStringList { vocabulary().at(11), vocabulary().at(12), vocabulary().at(13), vocabulary().at(14),
                vocabulary().at(15) }
                .join(' ') },
        { "2 words, one rare", vocabulary().at(21) + " Document 4711" },
        { "20,000 one-letter words", pastedLetters() },
    };
    for (const TextCase& c : texts) {
        if (!selected(c.label))
            continue;
        // Words under three characters are matched by LIKE over every document either way.
        const bool scan = c.text.size() < 3 || c.text.size() > 1000;
        const Timing indexed = measure(db, context(c.text), true, scan ? 3 : runs, true);
        // --no-like: leave out the reference without the trigram index (when profiling the indexed
        // search); every word is then matched in one pass over the documents' texts.
        const bool compare = !QCoreApplication::arguments().contains("--no-like");
        const Timing like = compare ? measure(db, context(c.text), false, 3) : indexed;
        out << QString("%1: p50 %2 p95 %3 first %7 (%4 found), %8; without the index p50 %5 (%9), ratio %6")
                   .arg(c.label, -26)
                   .arg(indexed.p50, 0, 'f', 1)
                   .arg(indexed.p95, 0, 'f', 1)
                   .arg(indexed.found)
                   .arg(like.p50, 0, 'f', 1)
                   .arg(like.p50 / qMax(indexed.p50, 0.001), 0, 'f', 1)
                   .arg(indexed.first, 0, 'f', 1)
                   .arg(indexed.spread)
                   .arg(like.spread)
            << (QString(c.label) == "2 words" ? QString("  [goal p95 < %1 ms]").arg(goal) : QString())
            << "\n";
        if (indexed.found != like.found)
            out << "  MISMATCH: " << indexed.found << " vs " << like.found << "\n";
        printPlans(db);
    }

    // Reference for filters and sorts: one plain scan of the untrashed documents' ids.
    QList<double> scans;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer scan;
        scan.start();
        benchdb::exec(db, "select count(*) from UntrashedDocuments", out);
        scans << scan.nsecsElapsed() / 1e6;
    }
    std::sort(scans.begin(), scans.end());
    const double reference = scans.at(1);
    out << QString("reference: count of untrashed documents %1 (%2)\n")
               .arg(benchdb::spread(scans), benchdb::loadAverage());

    struct FilterCase
    {
        const char* label;
        QList<P> parameters;
    };
    const QList<FilterCase> filters = {
        { "company", { parameter(P::typeCompany(), 17) } },
        { "person", { parameter(P::typePerson(), 17) } },
        { "location", { parameter(P::typeLocation(), 17) } },
        { "label", { parameter(P::typeLabel(), 4317) } },
        { "project", { parameter(P::typeProject(), 7) } },
        { "document type", { parameter(P::typeDocumentType(), 0, "invoice") } },
        { "flag", { parameter(P::typeDocumentFlag(), 6, "red") } },
        { "storage location", { parameter(P::typeStorageLocation(), 3) } },
        { "without tags", { P::documentsWithoutTags() } },
        { "company not set", { parameter(P::typeCompany(), 0) } },
        { "type + flag + storage",
            { parameter(P::typeDocumentType(), 0, "invoice"), parameter(P::typeDocumentFlag(), 6, "red"),
                parameter(P::typeStorageLocation(), 3) } },
        { "company + 2 words", { parameter(P::typeCompany(), 17) } },
    };
    for (const FilterCase& c : filters) {
        if (!selected(c.label))
            continue;
        const QString text = QString(c.label) == "company + 2 words"
            ? vocabulary().at(11) + ' ' + vocabulary().at(12)
            : QString();
        // The list as the search task reads it: a large set in name order up to its first page.
        const Timing t = measure(db, context(text, c.parameters), true, runs, true);
        const bool slowCase = QString(c.label) == "without tags" || QString(c.label) == "company not set";
        out << QString("%1: p50 %2 p95 %3 (%4 found), %6, ratio to reference %5%7\n")
                   .arg(c.label, -26)
                   .arg(t.p50, 0, 'f', 1)
                   .arg(t.p95, 0, 'f', 1)
                   .arg(t.found)
                   .arg(t.p50 / qMax(reference, 0.001), 0, 'f', 1)
                   .arg(t.spread)
                   .arg(slowCase ? QString("  [goal < 300 ms at 100k]") : QString());
        printPlans(db);
    }

    const QList<QPair<SortBy, int>> sorts = { { Name, 1 }, { Name, 0 }, { DateCreated, 0 },
        { DateModified, 0 }, { Size, 0 }, { LastChanged, 0 }, { BestMatchQuery, 1 } };
    for (const auto& sort : sorts) {
        if (!selected("list by " + sortByKey(sort.first)))
            continue;
        const Timing all = measure(db, context(QString(), {}, sort.first, sort.second), true, runs, true);
        const Timing text
            = measure(db, context(vocabulary().at(11), {}, sort.first, sort.second), true, runs);
        out << QString(
            "list by %1: all p50 %2 p95 %3 (%4 rows, ratio %5); 1-word result p50 %6 p95 %7 (%8 rows)%9\n")
                   .arg(sortByKey(sort.first) + ' ' + sortDirectionKey(sort.second), -20)
                   .arg(all.p50, 0, 'f', 1)
                   .arg(all.p95, 0, 'f', 1)
                   .arg(all.found)
                   .arg(all.p50 / qMax(reference, 0.001), 0, 'f', 1)
                   .arg(text.p50, 0, 'f', 1)
                   .arg(text.p95, 0, 'f', 1)
                   .arg(text.found)
                   .arg(sort.first == Name ? QString("  [goal < 300 ms]") : QString());
        printPlans(db);
    }
    // A result of nearly every document, listed by name: the name index instead of a sort.
    if (selected("list by name, large result")) {
        const QString goal = documents <= 100000 ? "300" : "1000";
        for (int direction : { 1, 0 }) {
            // The search and its first page, as a new query's list is shown; the rest follows.
            const Timing t = measure(db, context("DOCUMENT", {}, Name, direction), true, 5, true);
            const Timing whole = measure(db, context("DOCUMENT", {}, Name, direction), true, 5, false, false);
            // Reference: the list of every document by name, read without a search.
            const Timing all = measure(db, context(QString(), {}, Name, direction), true, 5);
            out << QString(
                "list by name %1, large result: search and first page p50 %2 (%3 rows), %4; search and "
                "whole list %10 (%11 rows); reference, every document by name: %5 (%6 rows), ratio %7; "
                "%8  [goal < %9 ms]\n")
                       .arg(sortDirectionKey(direction))
                       .arg(t.p50, 0, 'f', 1)
                       .arg(t.found)
                       .arg(t.spread)
                       .arg(all.spread)
                       .arg(all.found)
                       .arg(t.p50 / qMax(all.p50, 0.001), 0, 'f', 2)
                       .arg(benchdb::loadAverage())
                       .arg(goal)
                       .arg(whole.spread)
                       .arg(whole.found);
            printPlans(db);
        }
    }
    out.flush();
}

bool runSize(const Sizes& sizes, double* generationSeconds)
{
    // --keep DIR keeps the generated database in DIR and uses it again on the next run.
    QTemporaryDir temporary(QDir::currentPath() + "/bench-search-XXXXXX");
    const QStringList arguments = QCoreApplication::arguments();
    const int keep = arguments.indexOf("--keep");
    const QString folder = keep >= 0 && keep + 1 < arguments.size()
        ? arguments.at(keep + 1) + QStringLiteral("/%1").arg(sizes.documents)
        : temporary.path();
    const bool reuse = QFile::exists(folder + "/vaj.sqlite");
    const QString connectionName = QStringLiteral("bench-%1").arg(sizes.documents);
    if (!reuse) {
        QRandomGenerator random(42);
        QElapsedTimer timer;
        timer.start();
        if (!benchdb::generateInFolder(folder, connectionName, sizes, random, out)) {
            out << "generating failed\n";
            return false;
        }
        *generationSeconds = timer.elapsed() / 1000.0;
        out << QString("generated %1 documents, %2 bindings, %3 folders in %4 s\n")
                   .arg(sizes.documents)
                   .arg(sizes.bindings)
                   .arg(sizes.folders)
                   .arg(*generationSeconds, 0, 'f', 1);
        out.flush();
    } else {
        out << "using the database kept in " << folder << " (its generation time is not known)\n";
    }
    auto setup = vaj::datasource::openDatabase(folder, connectionName);
    if (!setup) {
        out << "cannot open the database: " << setup.errorString() << "\n";
        return false;
    }
    auto handle = setup.value()->connection("bench");
    // --pragma TEXT: runs "PRAGMA TEXT" on the connection first (for trying connection settings).
    for (int i = arguments.indexOf("--pragma"); i >= 0 && i + 1 < arguments.size();
         i = arguments.indexOf("--pragma", i + 1))
        benchdb::exec(*handle, "PRAGMA " + arguments.at(i + 1), out);
    runCases(*handle, sizes.documents);
    return true;
}

} // namespace

// Generates a small database both ways and compares their contents: the bulk load must give
// exactly what inserting every row through the schema's indexes and triggers gives.
bool checkGenerator(int documents)
{
    const Sizes sizes { documents, documents * 3, qMax(100, documents / 20) };
    QStringList digests[2];
    const benchdb::Mode modes[2] = { benchdb::Mode::RowByRow, benchdb::Mode::Bulk };
    for (int i = 0; i < 2; ++i) {
        QTemporaryDir folder(QDir::currentPath() + "/bench-search-XXXXXX");
        const QString connectionName = QStringLiteral("check-%1").arg(i);
        QRandomGenerator random(42);
        out << (i ? "bulk:\n" : "row by row:\n");
        if (!benchdb::generateInFolder(folder.path(), connectionName, sizes, random, out, modes[i]))
            return false;
        auto setup = vaj::datasource::openDatabase(folder.path(), connectionName);
        if (!setup) {
            out << "cannot open the database: " << setup.errorString() << "\n";
            return false;
        }
        auto handle = setup.value()->connection("bench");
        digests[i] = benchdb::contentDigests(*handle, out);
        QSqlQuery layout(*handle);
        if (layout.exec("select count(distinct [segid]), (select count(*) from [DocumentText_data]) from "
                        "[DocumentText_idx]")
            && layout.next())
            out << "  text index: " << layout.value(0).toInt() << " segments, " << layout.value(1).toInt()
                << " pages\n";
    }
    for (int i = 0; i < digests[1].size(); ++i)
        out << (i < digests[0].size() && digests[0].at(i) == digests[1].at(i) ? "  same       "
                                                                              : "  DIFFERENT  ")
            << digests[1].at(i) << "\n";
    const bool same = !digests[0].isEmpty() && digests[0] == digests[1];
    out << (same ? "the same content both ways\n" : "DIFFERENT content\n");
    return same;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // --check-generator N: compare the bulk load with the row-by-row one on N documents.
    const int check = app.arguments().indexOf("--check-generator");
    if (check >= 0)
        return checkGenerator(
                   check + 1 < app.arguments().size() ? app.arguments().at(check + 1).toInt() : 1000)
            ? 0
            : 1;
    const bool million = app.arguments().contains("--million");
    double seconds = 0;
    // --documents N: a smaller database, for looking at plans quickly.
    const int small = app.arguments().indexOf("--documents");
    if (small >= 0 && small + 1 < app.arguments().size()) {
        const int count = app.arguments().at(small + 1).toInt();
        return runSize({ count, count * 3, qMax(100, count / 20) }, &seconds) ? 0 : 1;
    }
    if (!runSize({ 100000, 300000, 5000 }, &seconds))
        return 1;
    if (million) {
        double large = 0;
        if (!runSize({ 1000000, 3000000, 50000 }, &large))
            return 1;
    } else if (seconds > 0) {
        out << QString(
            "\n1,000,000 documents skipped: generating them would take about %1 s (ten times the %2 s "
            "above) and about 20 GB of disk; run with --million to include them\n")
                   .arg(seconds * 10, 0, 'f', 0)
                   .arg(seconds, 0, 'f', 1);
    }
    return 0;
}
