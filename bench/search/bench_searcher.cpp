// The searcher over the generated database of bench_search: typing ten characters at 100 ms
// intervals (last key to final result, rows left in the result table), a refresh of a list of
// every document by name, suggestions for one-letter words over 10,000 people and companies, and
// a pasted text of 20,000 words.
// Each prints its figures, its goal and the ratio to a reference measured in the same run.
#include "benchdatabase.h"
#include "model/dbconnectionprovider.h"
#include "plugins/vaj.core.datasource/databasesetup.h"
#include "plugins/vaj.core.domainModel/searcherimpl.h"
#include "plugins/vaj.core.domainModel/searcherproviderimpl.h"
#include "search/documentsearch.h"
#include "search/documentsearcher.h"
#include "util/db/util/transaction.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <functional>

using namespace vaj::search;
using vaj::model::SearcherImpl;
using vaj::model::SearcherProviderImpl;

namespace {

QTextStream out(stdout);

// A searcher as the documents view holds it: with its filter lists, which its buttons show.
QSharedPointer<SearcherImpl> documentsViewSearcher(SearcherProviderImpl& provider, const QString& name)
{
    // dynamicCast yields null when the created searcher is not a SearcherImpl, and then no filter
    // list is requested.
    auto searcher = provider.createSearcher(name).dynamicCast<SearcherImpl>();
    // Asking for one list is enough: the searcher then reads them all.
    if (searcher)
        searcher->personsModel();
    return searcher;
}

// Runs a nested event loop for ms milliseconds, so timers and queued signals to the searcher are
// delivered while the benchmark waits. A plain sleep would block them.
void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Checks done before each timeout test, so a condition that is already true returns true at once.
// Otherwise it polls about every millisecond while events run, and returns false once more than ms
// (120 s by default) has passed.
bool waitFor(const std::function<bool()>& done, int ms = 120000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        pause(1);
    }
    return true;
}

// Takes the list by value, so sorting leaves the caller's list unchanged. The index is floor(size
// * p), capped at the last element: with 3 values and p 0.5 it picks index 1, the middle one; with
// 52 values and p 0.95 it picks index 49. It needs at least one value.
double percentile(QList<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.at(qMin(values.size() - 1, int(values.size() * p)));
}

// Returns the first column of the first row as an integer, or -1 when the query fails or yields no
// row. A NULL result, such as max() over an empty table, converts to 0.
qint64 scalar(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    return query.exec(sql) && query.next() ? query.value(0).toLongLong() : -1;
}

// The same on a connection taken for the call: the searcher needs the connection in between.
qint64 scalar(vaj::model::DbConnectionProvider* connections, const QString& sql)
{
    // The handle lives only until this function returns, so between polls the connection is free
    // for the searcher.
    const auto handle = connections->connection("bench");
    QSqlQuery query(*handle);
    return query.exec(sql) && query.next() ? query.value(0).toLongLong() : -1;
}

// Brings the companies and people up to 10,000 together, each bound to a document, so that all
// of them are among a search's parameters.
bool addPeopleAndCompanies(QSqlDatabase& db, int documents)
{
    // Only the missing count is added, so a reused database that already holds 10,000 or more adds
    // nothing.
    const qint64 have = scalar(db, "select (select count(*) from Companies) + (select count(*) from People)");
    if (have >= 10000)
        return true;
    const QStringList& words = benchdb::vocabulary();
    // A fixed seed gives the same names and document bindings on every run.
    QRandomGenerator random(99);
    // All inserts share one transaction, which is committed only after the loop.
    vaj::helper::Transaction transaction(db);
    // New ids continue from the current maxima. On an empty table the NULL maximum becomes 0, so
    // the first id is 1.
    qint64 tagId = scalar(db, "select max(id) from Tags");
    qint64 companyId = scalar(db, "select max(id) from Companies");
    qint64 personId = scalar(db, "select max(id) from People");
    QSqlQuery tag(db), company(db), person(db), binding(db);
    tag.prepare("insert into Tags(id, name, type) values (?, ?, ?)");
    company.prepare("insert into Companies(id, tagId, displayName) values (?, ?, ?)");
    person.prepare("insert into People(id, tagId, firstName, lastName) values (?, ?, ?, ?)");
    binding.prepare("insert or ignore into DocumentsTags(documentId, tagId) values (?, ?)");
    for (qint64 i = have; i < 10000; ++i) {
        // Companies and people alternate by the parity of i, so starting from 0 rows you get 5,000
        // of each.
        const bool isCompany = i % 2 == 0;
        const QString first = words.at(random.bounded(words.size()));
        const QString last = words.at(random.bounded(words.size()));
        // Each new entity first gets a Tags row. Its id then links the Companies or People row and
        // the document binding. Only companies get a tag name.
        tag.addBindValue(++tagId);
        tag.addBindValue(isCompany ? first + QStringLiteral(" GmbH") : QString());
        tag.addBindValue(isCompany ? QStringLiteral("vaj.data.tags.OrganizationTag")
                                   : QStringLiteral("vaj.data.tags.PersonTag"));
        // ok is chained, so a failed tag insert skips the company or person insert and aborts the
        // loop below.
        bool ok = tag.exec();
        if (isCompany) {
            company.addBindValue(++companyId);
            company.addBindValue(tagId);
            company.addBindValue(first + QStringLiteral(" GmbH"));
            ok = ok && company.exec();
        } else {
            person.addBindValue(++personId);
            person.addBindValue(tagId);
            person.addBindValue(first);
            person.addBindValue(last);
            ok = ok && person.exec();
        }
        // bounded(documents) yields 0 to documents - 1, so the document id is 1 to documents.
        // "insert or ignore" skips a pair that is already bound.
        binding.addBindValue(1 + random.bounded(documents));
        binding.addBindValue(tagId);
        if (!ok || !binding.exec()) {
            out << "adding people and companies failed\n";
            return false;
        }
    }
    // ANALYZE runs only after a successful commit, so the planner's statistics include the new
    // rows. The result is true only if both steps succeed.
    return transaction.commit(true) && benchdb::exec(db, "ANALYZE", out);
}

// Runs one NewQuery through the searcher; the time to its first page shown in ms, or -1.
double search(SearcherImpl& searcher, const QueryContextData& data)
{
    int finished = 0;
    // The lambda captures the local counter by reference. The disconnect below keeps later pages
    // from this reused searcher from writing to it after return.
    const auto connection = QObject::connect(&searcher, &SearcherImpl::firstPageReady, [&] { ++finished; });
    QElapsedTimer timer;
    // The timer starts before startSearch, so the time includes scheduling the search as well as
    // running it.
    timer.start();
    searcher.startSearch(data);
    const bool done = waitFor([&] { return finished > 0; });
    QObject::disconnect(connection);
    // nsecsElapsed / 1e6 gives milliseconds with a fraction. The result is -1 only when waitFor
    // gave up after 120 s.
    return done ? timer.nsecsElapsed() / 1e6 : -1;
}

// The rows of searches other than the current one, polled until none are left or boundMs have
// passed; the time it took, or -1 when some were still there at the bound.
double staleRowsGone(vaj::model::DbConnectionProvider* db, qint64 current, int boundMs, qint64* left)
{
    // Rows whose queryId is current or current + 1 are kept. Rows under any other id count as
    // stale.
    const QString sql
        = QStringLiteral("select count(*) from [DocumentSearchResult] where [queryId] not in (%1, %2)")
              .arg(current)
              .arg(current + 1);
    QElapsedTimer timer;
    timer.start();
    // left is reassigned on each poll, so on return it holds the last count seen. Polling happens
    // every 5 ms until the count is 0 or boundMs has passed.
    while ((*left = scalar(db, sql)) != 0 && timer.elapsed() < boundMs)
        pause(5);
    return *left == 0 ? timer.nsecsElapsed() / 1e6 : -1;
}

void typing(SearcherProviderImpl& provider, vaj::model::DbConnectionProvider* db)
{
    // For each of up to three ten-letter words, a new searcher gets the prefixes of lengths 1 to
    // 10 as query text, with 100 ms between keys. Only the first page after the tenth key is
    // timed.
    const int staleBoundMs = 1000;
    out << "\n-- typing 10 characters at 100 ms intervals [goal: last key to final result < 250 ms; the "
           "rows of every superseded search gone within "
        << staleBoundMs << " ms of the final result] (" << benchdb::loadAverage() << ")\n";
    // Takes the first three ten-letter words in vocabulary order. If there are fewer, fewer words
    // are measured.
    QStringList words;
    for (const QString& word : benchdb::vocabulary()) {
        if (word.size() == 10)
            words << word;
        if (words.size() == 3)
            break;
    }
    QList<double> typed, references;
    bool allGone = true;
    for (const QString& word : qAsConst(words)) {
        auto searcher = documentsViewSearcher(provider, QStringLiteral("typing"));
        int finishedAfterLastKey = 0;
        bool lastKeyTyped = false;
        QElapsedTimer sinceLastKey;
        double lastKeyToResult = -1;
        // Pages that arrive before the last key are ignored. Only the first page after it sets
        // lastKeyToResult; later ones only increment the counter.
        QObject::connect(searcher.data(), &SearcherImpl::firstPageReady, [&] {
            if (lastKeyTyped && finishedAfterLastKey++ == 0)
                lastKeyToResult = sinceLastKey.nsecsElapsed() / 1e6;
        });
        for (int length = 1; length <= word.size(); ++length) {
            if (length == word.size()) {
                // Both lastKeyTyped and the timer are set before the final setQueryText, so the
                // measured time includes that call.
                lastKeyTyped = true;
                sinceLastKey.start();
            }
            searcher->setQueryText(word.left(length));
            // There is no pause after the last key, so nine pauses make about 900 ms of typing.
            if (length < word.size())
                pause(100);
        }
        // A word whose result never arrives is skipped, and nothing is appended for it. The
        // spreads then cover only words that produced a result.
        if (!waitFor([&] { return finishedAfterLastKey > 0; })) {
            out << "  no result for \"" << word << "\"\n";
            continue;
        }
        // The searcher's remaining work ends here, before any rows are counted.
        searcher->waitForFinished();
        // staleRowsGone keeps the rows of this id and of the id after it.
        const qint64 current = provider.nextQueryId() - 2;
        // Counted before the stale rows are polled away, so the figure includes superseded rows
        // still present at the result.
        const qint64 rows = scalar(db, "select count(*) from [DocumentSearchResult]");
        qint64 left = 0;
        const double gone = staleRowsGone(db, current, staleBoundMs, &left);
        // Becomes false once any word's stale rows outlast the bound, and stays false.
        allGone = allGone && gone >= 0;
        // Reference: the same final word searched once, with nothing before it.
        auto fresh = documentsViewSearcher(provider, QStringLiteral("reference"));
        QueryContextData data;
        data.query = word;
        const double reference = search(*fresh, data);
        typed << lastKeyToResult;
        references << reference;
        out << QString("  \"%1\": last key to final result %2 ms (%3 found), a single search for it %4 ms, "
                       "ratio %5; rows in [DocumentSearchResult] at the result %6; those of superseded "
                       "searches %7\n")
                   .arg(word)
                   .arg(lastKeyToResult, 0, 'f', 1)
                   .arg(searcher->foundItemsModel()->rowCount())
                   .arg(reference, 0, 'f', 1)
                   .arg(lastKeyToResult / qMax(reference, 0.001), 0, 'f', 2)
                   .arg(rows)
                   .arg(gone >= 0
                           ? QString("gone after %1 ms").arg(gone, 0, 'f', 1)
                           : QString("NOT gone: %1 rows left after %2 ms").arg(left).arg(staleBoundMs));
        out.flush();
        // Waiting for the reference searcher keeps its work from overlapping the next word's
        // typing.
        fresh->waitForFinished();
    }
    out << QString("  last key to final result: %1; reference (a single search): %2; superseded rows %3 "
                   "(%4)\n")
               .arg(benchdb::spread(typed), benchdb::spread(references),
                   allGone ? QString("always gone within %1 ms").arg(staleBoundMs)
                           : QString("NOT always gone within %1 ms").arg(staleBoundMs),
                   benchdb::loadAverage());
}

void refresh(SearcherProviderImpl& provider)
{
    out << "\n-- refresh of the list of every document by name [goal < 300 ms] (" << benchdb::loadAverage()
        << ")\n";
    // One searcher serves the three new-query loads and then the nine refreshes. Each refresh
    // therefore starts from a list already loaded by name.
    auto searcher = documentsViewSearcher(provider, QStringLiteral("refresh"));
    QueryContextData data;
    data.sortBy = Name;
    data.sortDirection = 1;
    // Reference: the same list loaded by a new query.
    QList<double> loads;
    for (int run = 0; run < 3; ++run)
        loads << search(*searcher, data);
    QList<double> times;
    for (int run = 0; run < 9; ++run) {
        int finished = 0;
        // Each run counts the searcher's finished signal with its own connection, removed once
        // that run is timed.
        const auto connection
            = QObject::connect(searcher.data(), &SearcherImpl::finished, [&] { ++finished; });
        QElapsedTimer timer;
        timer.start();
        // As a committed change of the domain model does.
        QMetaObject::invokeMethod(searcher.data(), "onDomainModelUpdated");
        if (!waitFor([&] { return finished > 0; })) {
            out << "  the refresh did not end\n";
            return;
        }
        times << timer.nsecsElapsed() / 1e6;
        QObject::disconnect(connection);
    }
    // With 9 refresh times the median is index 4, and with 3 loads it is index 1. Example: 240 ms
    // against 200 ms prints 1.20.
    out << QString("  %1 items: refresh %2; reference, the load by a new query: %3; ratio of the medians %4 "
                   "(%5)\n")
               .arg(searcher->foundItemsModel()->rowCount())
               .arg(benchdb::spread(times))
               .arg(benchdb::spread(loads))
               .arg(percentile(times, 0.5) / qMax(percentile(loads, 0.5), 0.001), 0, 'f', 2)
               .arg(benchdb::loadAverage());
    // The part of a refresh that is the searcher's own: ghost merge and in-memory sort of the
    // shown list (one item in ten gone), against reading the list from the database.
    const QList<FoundItemInfo> shown
        = static_cast<vaj::model::FoundItemInfosModel*>(searcher->foundItemsModel())->items();
    QList<FoundItemInfo> found;
    // Drops indices 0, 10, 20 and so on. From 1,000 shown items, 900 remain found and 100 are left
    // to the merge as gone.
    for (int i = 0; i < shown.size(); ++i) {
        if (i % 10 != 0)
            found.append(shown.at(i));
    }
    QList<double> merges, sorts;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        // The merge and the sort of its result are timed separately in each of five runs. Their
        // medians are index 2.
        QList<FoundItemInfo> merged = mergeGhostItems(shown, found);
        merges << timer.nsecsElapsed() / 1e6;
        timer.restart();
        sortFoundItems(merged, Name, 1);
        sorts << timer.nsecsElapsed() / 1e6;
    }
    out << QString(
        "  ghost merge of %1 items p50 %2 ms, sort by name p50 %3 ms; ratio of both to the refresh %4\n")
               .arg(shown.size())
               .arg(percentile(merges, 0.5), 0, 'f', 1)
               .arg(percentile(sorts, 0.5), 0, 'f', 1)
               .arg((percentile(merges, 0.5) + percentile(sorts, 0.5)) / qMax(percentile(times, 0.5), 0.001),
                   0, 'f', 3);
    out.flush();
    // Lets the searcher's pending work end before the next benchmark uses the database.
    searcher->waitForFinished();
}

// Each query of a refresh alone, over all documents (the refresh above) and over a found set of
// every document (a search that matched nearly everything), so that a slow one shows by name.
void refreshQueries(vaj::model::DbConnectionProvider* connections)
{
    out << "\n-- the queries of a refresh, each alone (p50 of 3 runs, ms)\n";
    const auto handle = connections->connection("bench");
    QSqlDatabase& db = *handle;
    // Fixed queryIds under which the two found sets are written here and deleted at the end.
    constexpr qint64 foundSet = 999999;
    // One document in twelve: the size of a typed word's found set (8,000 to 9,000).
    constexpr qint64 typedSet = 999997;
    QSqlQuery fill(db);
    // The first insert puts every untrashed document under foundSet. The second puts only ids
    // divisible by 12 (12, 24, 36, ...) under typedSet.
    if (!fill.exec(
            QStringLiteral("insert into [DocumentSearchResult]([documentId], [queryId], [step]) select [id], "
                           "%1, 0 from [UntrashedDocuments]")
                .arg(foundSet))
        || !fill.exec(
            QStringLiteral("insert into [DocumentSearchResult]([documentId], [queryId], [step]) select [id], "
                           "%1, 0 from [UntrashedDocuments] where [id] % 12 = 0")
                .arg(typedSet))) {
        out << "  cannot fill the found sets: " << fill.lastError().text() << "\n";
        return;
    }
    using Getter = std::function<vaj::util::Result<>(
        QSqlDatabase&, qint64, QList<QueryContextParameter>&, const QString&)>;
    using vaj::model::TagType;
    // Binds the tag type into getTags so it matches the Getter signature. All seven lists then run
    // through one loop.
    const auto tags = [](TagType type) -> Getter {
        return [type](QSqlDatabase& db, qint64 set, QList<QueryContextParameter>& list,
                   const QString& filter) { return getTags(db, type, set, list, filter); };
    };
    const QList<QPair<QString, Getter>> getters { { "getDocumentTypes", &getDocumentTypes },
        { "getFlags", &getFlags }, { "getPersons", tags(TagType::Person) },
        { "getCompanies", tags(TagType::Company) }, { "getLabels", tags(TagType::Label) },
        { "getLocations", tags(TagType::Location) }, { "getProjects", tags(TagType::Project) } };
    // Runs the query three times and returns the median, index 1. A failed run counts as -1 and
    // sorts first. rows keeps the list size from the last run.
    auto time = [&](const std::function<vaj::util::Result<>(QList<QueryContextParameter>&)>& run, int* rows) {
        QList<double> times;
        for (int i = 0; i < 3; ++i) {
            QList<QueryContextParameter> list;
            QElapsedTimer timer;
            timer.start();
            const vaj::util::Result<> listed = run(list);
            times << (listed ? timer.nsecsElapsed() / 1e6 : -1);
            *rows = list.size();
        }
        return percentile(times, 0.5);
    };
    // -1 stands for all documents. The other two values are the found sets filled above.
    for (const qint64 set : { qint64(-1), foundSet, typedSet }) {
        double total = 0;
        QStringList parts;
        for (const auto& getter : getters) {
            int rows = 0;
            const double ms = time(
                [&](QList<QueryContextParameter>& list) { return getter.second(db, set, list, QString()); },
                &rows);
            total += ms;
            parts << QString("%1 %2 (%3)").arg(getter.first).arg(ms, 0, 'f', 1).arg(rows);
        }
        int rows = 0;
        const double ms = time(
            [&](QList<QueryContextParameter>& list) {
                // For all documents, 1 is passed as the set together with AllDocuments. The found
                // sets pass their own id with FoundDocuments.
                return getStorageLocations(db, set == -1 ? 1 : set, list,
                    set == -1 ? SearchQueries::DocumentsSet::AllDocuments
                              : SearchQueries::DocumentsSet::FoundDocuments,
                    QString());
            },
            &rows);
        total += ms;
        parts << QString("getStorageLocations %1 (%2)").arg(ms, 0, 'f', 1).arg(rows);
        QList<FoundItemInfo> items;
        QElapsedTimer timer;
        timer.start();
        // The document list is timed once, not as a median, and its result is not checked.
        selectDocuments(db, set, Name, 1, items);
        const double documents = timer.nsecsElapsed() / 1e6;
        const QString name = set == -1 ? QStringLiteral("all documents")
            : set == foundSet          ? QStringLiteral("found set of every document")
                                       : QStringLiteral("found set of one document in twelve");
        out << QString("  %1: %2; all context lists %3 ms; the document list by name %4 ms (%5), ratio %6\n")
                   .arg(name)
                   .arg(parts.join(QStringLiteral(", ")))
                   .arg(total, 0, 'f', 1)
                   .arg(documents, 0, 'f', 1)
                   .arg(items.size())
                   .arg(total / qMax(documents, 0.001), 0, 'f', 2);
        out.flush();
    }
    // A search's tag lists share one pass over the set's bindings; its document list in best-match
    // order is sorted by collation keys made once per name.
    {
        const QList<TagType> tagLists { TagType::Person, TagType::Company, TagType::Label, TagType::Location,
            TagType::Project };
        int rows = 0;
        // Both timings fill one list, so rows ends up as the total of the five tag lists from the
        // last run.
        const double alone = time(
            [&](QList<QueryContextParameter>& list) {
                for (const TagType type : tagLists) {
                    if (const vaj::util::Result<> listed = getTags(db, type, typedSet, list, QString());
                        !listed)
                        return listed;
                }
                return vaj::util::Result<>();
            },
            &rows);
        const double shared = time(
            [&](QList<QueryContextParameter>& list) {
                // The BoundTags object is built inside the timed lambda, so its cost counts in the
                // shared figure.
                SearchQueries::BoundTags bound(typedSet);
                for (const TagType type : tagLists) {
                    if (const vaj::util::Result<> listed
                        = SearchQueries::getTags(db, type, bound, list, QString());
                        !listed)
                        return listed;
                }
                return vaj::util::Result<>();
            },
            &rows);
        QList<double> byName, byScore;
        // By-name and best-match loads alternate within each run, so both meet a similar cache
        // state.
        for (int run = 0; run < 3; ++run) {
            QList<FoundItemInfo> items;
            QElapsedTimer timer;
            timer.start();
            selectDocuments(db, typedSet, Name, 1, items);
            byName << timer.nsecsElapsed() / 1e6;
            items.clear();
            timer.restart();
            selectDocuments(db, typedSet, BestMatchQuery, 1, items);
            byScore << timer.nsecsElapsed() / 1e6;
        }
        out << QString(
            "  one document in twelve: the five tag lists sharing one pass %1 ms (%2 items), each alone "
            "%3 ms, ratio %4; the document list by best match %5 ms, by name %6 ms, ratio %7\n")
                   .arg(shared, 0, 'f', 1)
                   .arg(rows)
                   .arg(alone, 0, 'f', 1)
                   .arg(shared / qMax(alone, 0.001), 0, 'f', 2)
                   .arg(percentile(byScore, 0.5), 0, 'f', 1)
                   .arg(percentile(byName, 0.5), 0, 'f', 1)
                   .arg(percentile(byScore, 0.5) / qMax(percentile(byName, 0.5), 0.001), 0, 'f', 2);
        out.flush();
    }
    // Removes both sets, so later benchmarks see only the searcher's own rows. The result is not
    // checked.
    fill.exec(QStringLiteral("delete from [DocumentSearchResult] where [queryId] in (%1, %2)")
                  .arg(foundSet)
                  .arg(typedSet));
}

void suggestions(SearcherProviderImpl& provider, vaj::model::DbConnectionProvider* db)
{
    out << "\n-- suggestions for one-letter words over "
        << scalar(db, "select (select count(*) from Companies) + (select count(*) from People)")
        << " people and companies [goal p95 < 50 ms] (" << benchdb::loadAverage() << ")\n";
    auto searcher = documentsViewSearcher(provider, QStringLiteral("suggestions"));
    // Reference: the search listing them.
    QList<double> listings;
    // The reference is three searches with an empty query, each listing the people and companies.
    // Its median is the base of the ratio below.
    for (int run = 0; run < 3; ++run)
        listings << search(*searcher, QueryContextData());
    const double listed = percentile(listings, 0.5);
    int resets = 0;
    QObject::connect(searcher->suggestionsModel(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    QList<double> times;
    int shown = 0;
    // Two rounds over 'a' to 'z' make 52 timed lookups. With 52 values, p50 is index 26 and p95 is
    // index 49.
    for (int round = 0; round < 2; ++round) {
        for (char letter = 'a'; letter <= 'z'; ++letter) {
            // The snapshot makes only a reset that comes after this request end the wait.
            const int before = resets;
            QElapsedTimer timer;
            timer.start();
            searcher->requestSuggestions(QString(QChar(letter)));
            if (!waitFor([&] { return resets > before; })) {
                out << "  no suggestions came\n";
                return;
            }
            times << timer.nsecsElapsed() / 1e6;
            // shown keeps the largest suggestion count seen over all lookups.
            shown = qMax(shown, searcher->suggestionsModel()->rowCount());
        }
    }
    out << QString("  %1 lookups: p50 %2 ms, p95 %3 ms, %4 (up to %5 suggestions); reference, the search "
                   "listing them: %6; ratio of p95 to its median %7 (%8)\n")
               .arg(times.size())
               .arg(percentile(times, 0.5), 0, 'f', 1)
               .arg(percentile(times, 0.95), 0, 'f', 1)
               .arg(benchdb::spread(times))
               .arg(shown)
               .arg(benchdb::spread(listings))
               .arg(percentile(times, 0.95) / qMax(listed, 0.001), 0, 'f', 2)
               .arg(benchdb::loadAverage());
    out.flush();
    searcher->waitForFinished();
}

// A pasted text of 20,000 words drawn from a few words (so words repeat, as in prose), searched
// and looked up for suggestions as the search box does with it, three times each.
void paste(SearcherProviderImpl& provider, const QString& kind, const QStringList& pool)
{
    out << "\n-- a pasted text of 20,000 " << kind << " [goal: search < 1000 ms, and with suggestions "
        << "< 1000 ms] (" << benchdb::loadAverage() << ")\n";
    // A fixed seed gives the same 20,000-word text on every run. Drawing from a small pool makes
    // words repeat.
    QRandomGenerator random(11);
    QStringList words;
    for (int i = 0; i < 20000; ++i)
        words << pool.at(random.bounded(pool.size()));
    QueryContextData data;
    data.query = words.join(QLatin1Char(' '));
    // Reference: a search for its first word alone.
    QueryContextData first;
    first.query = words.first();
    QList<double> searches, suggestions, references;
    int found = 0;
    for (int run = 0; run < 3; ++run) {
        // A new searcher for each run, so every run's search starts without earlier query text.
        auto searcher = documentsViewSearcher(provider, QStringLiteral("paste"));
        searches << search(*searcher, data);
        found = searcher->foundItemsModel()->rowCount();
        int resets = 0;
        QObject::connect(searcher->suggestionsModel(), &QAbstractItemModel::modelReset, [&] { ++resets; });
        QElapsedTimer timer;
        timer.start();
        // Suggestions are requested after the search's first page, and timed to the suggestions
        // model's reset. On timeout the time is -1.
        searcher->requestSuggestions(data.query);
        const bool suggested = waitFor([&] { return resets > 0; });
        suggestions << (suggested ? timer.nsecsElapsed() / 1e6 : -1);
        searcher->waitForFinished();
        auto fresh = documentsViewSearcher(provider, QStringLiteral("reference"));
        references << search(*fresh, first);
        fresh->waitForFinished();
    }
    // Each list holds exactly three values, so after sorting at(1) is the median used in the
    // ratio.
    std::sort(searches.begin(), searches.end());
    std::sort(suggestions.begin(), suggestions.end());
    std::sort(references.begin(), references.end());
    out << QString("  search %1 (%2 found); suggestions %3; reference, a search for its first word alone: "
                   "%4; ratio of the medians (search + suggestions to reference) %5 (%6)\n")
               .arg(benchdb::spread(searches))
               .arg(found)
               .arg(benchdb::spread(suggestions))
               .arg(benchdb::spread(references))
               .arg((searches.at(1) + suggestions.at(1)) / qMax(references.at(1), 0.001), 0, 'f', 2)
               .arg(benchdb::loadAverage());
    out.flush();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Registers the search types before any searcher is created.
    registerSearchMetaTypes();
    const QStringList arguments = app.arguments();
    QTemporaryDir temporary(QDir::currentPath() + "/bench-searcher-XXXXXX");
    QElapsedTimer timer;
    timer.start();
    // --documents N: a smaller database; --keep DIR: kept for the next run.
    benchdb::RunDatabase database;
    // If the database cannot be prepared, the program exits with status 1 before any benchmark
    // runs.
    if (!benchdb::prepareRunDatabase(arguments, temporary.path(), database, out))
        return 1;
    const int documents = database.documents;
    const QString folder = database.folder;
    const bool reuse = database.reused;
    auto& setup = database.setup;
    {
        auto handle = setup.value()->connection("bench");
        if (!addPeopleAndCompanies(*handle, documents))
            return 1;
        out << QString("%1 documents %2 in %3 s\n")
                   .arg(documents)
                   .arg(reuse ? QStringLiteral("reused from ") + folder : QStringLiteral("generated"))
                   .arg(timer.elapsed() / 1000.0, 0, 'f', 1);
        out.flush();
    }

    SearcherProviderImpl provider({});
    provider.setDbConnectionProvider(setup.value().data());
    // Clears earlier search results, so rows left from a previous run on a reused database are not
    // counted as superseded while typing.
    provider.clearSearchResults();
    // --only typing|refresh|queries|suggestions|paste: one part alone (for profiling).
    const int only = arguments.indexOf("--only");
    // When --only has no following argument, part is empty and every benchmark runs.
    const QString part = only >= 0 && only + 1 < arguments.size() ? arguments.at(only + 1) : QString();
    if (part.isEmpty() || part == "typing")
        typing(provider, setup.value().data());
    if (part.isEmpty() || part == "refresh")
        refresh(provider);
    if (part.isEmpty() || part == "queries")
        refreshQueries(setup.value().data());
    if (part.isEmpty() || part == "suggestions")
        suggestions(provider, setup.value().data());
    if (part.isEmpty() || part == "paste") {
        // Words of the documents: the set empties after a few words.
        paste(provider, QStringLiteral("words of 400 words of the documents"),
            benchdb::vocabulary().mid(0, 400));
        // Single letters, found in nearly every document: every word is a step over them all.
        QStringList letters;
        for (char letter = 'a'; letter <= 'z'; ++letter)
            letters << QString(QChar(letter));
        paste(provider, QStringLiteral("one-letter words"), letters);
    }
    // The provider is shut down while the application object still exists.
    provider.shutdown();
    return 0;
}
