#include "search/documentsearcher.h"

#include "model/dbconnectionprovider.h"
#include "platform/locale/collation.h"
#include "search/documentsearch.h"
#include "search/interruptguard.h"
#include "search/searchlog.h"
#include "search/urlcodec.h"
#include "util/db/util/transaction.h"
#include "vaj/core/logging/logstream.h"

#include <QElapsedTimer>
#include <QHash>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <numeric>
#include <optional>

namespace vaj::search {

namespace {

constexpr int lastChangedLimit = 100;
constexpr int progressEnd = 11;

// Chunks of items handed to the pool's threads.
constexpr int chunk = 4096;

std::vector<int> chunkStarts(int count)
{
    std::vector<int> starts;
    for (int start = 0; start < count; start += chunk)
        starts.push_back(start);
    return starts;
}

// Puts items [from, from + order.size()) in the given order: position from + i takes the item now
// at from + order[i]. Follows each cycle of the permutation once, swapping item pointers, so no
// item is copied.
void permute(QList<FoundItemInfo>& items, int from, const std::vector<int>& order)
{
    const int count = int(order.size());
    std::vector<bool> placed(static_cast<size_t>(count), false);
    for (int i = 0; i < count; ++i) {
        if (placed[size_t(i)])
            continue;
        int at = i;
        while (order[size_t(at)] != i) {
            items.swapItemsAt(from + at, from + order[size_t(at)]);
            placed[size_t(at)] = true;
            at = order[size_t(at)];
        }
        placed[size_t(at)] = true;
    }
}

// Stable sort of items [from, end) by a key computed once per item. Keys are made on the pool's
// threads in chunks (collation keys cost a few microseconds each).
template <typename Key, typename MakeKey, typename Less>
void sortRangeByKey(QList<FoundItemInfo>& items, int from, MakeKey makeKey, Less less)
{
    const int count = items.size() - from;
    std::vector<Key> keys(static_cast<size_t>(count));
    const QList<FoundItemInfo>& source = items;
    std::vector<int> starts = chunkStarts(count);
    QtConcurrent::blockingMap(starts, [&](int start) {
        const int end = qMin(count, start + chunk);
        for (int i = start; i < end; ++i)
            keys[size_t(i)] = makeKey(source.at(from + i));
    });
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(
        order.begin(), order.end(), [&](int a, int b) { return less(keys[size_t(a)], keys[size_t(b)]); });
    permute(items, from, order);
}

// The length of the leading run of items that is already in order (before(b, a) false for each
// neighbour pair a, b), checked on the pool's threads in chunks.
template <typename Before> int orderedPrefix(const QList<FoundItemInfo>& items, Before before)
{
    const int count = items.size();
    std::vector<int> starts = chunkStarts(count);
    std::vector<int> breaks(starts.size(), count);
    QtConcurrent::blockingMap(starts, [&](int start) {
        const int end = qMin(count, start + chunk);
        for (int i = qMax(1, start); i < end; ++i) {
            if (before(items.at(i), items.at(i - 1))) {
                breaks[size_t(start / chunk)] = i;
                return;
            }
        }
    });
    return breaks.empty() ? count : *std::min_element(breaks.begin(), breaks.end());
}

// Stable sort of the items by a key computed once per item; before(a, b) is the same order
// compared directly. A refresh gets its list mostly in order already: the documents in the order
// of the document query, then the few ghosts. Then only the rest after the ordered run is sorted
// and each of its items put in place by a binary search, instead of keying the whole list.
template <typename Key, typename MakeKey, typename Less, typename Before>
void sortByKey(QList<FoundItemInfo>& items, MakeKey makeKey, Less less, Before before)
{
    const int count = items.size();
    const int ordered = orderedPrefix(items, before);
    if (ordered == count)
        return;
    // Each placed item costs some twenty comparisons of texts, a keyed sort about one key per item.
    if (ordered < count - count / 64) {
        sortRangeByKey<Key>(items, 0, makeKey, less);
        return;
    }
    sortRangeByKey<Key>(items, ordered, makeKey, less);
    // Merge: equal items keep the ordered run first, as a stable sort of the whole list would.
    std::vector<int> order;
    order.reserve(size_t(count));
    int next = 0;
    for (int i = ordered; i < count; ++i) {
        const auto at
            = std::upper_bound(items.cbegin() + next, items.cbegin() + ordered, items.at(i), before);
        for (const int position = int(at - items.cbegin()); next < position; ++next)
            order.push_back(next);
        order.push_back(i);
    }
    for (; next < ordered; ++next)
        order.push_back(next);
    permute(items, 0, order);
}

} // namespace

namespace {

// Searches started and not yet ended, of all searchers: the rest of a long list gives way to them.
std::atomic<int> searchesPending { 0 };

} // namespace

DocumentSearcher::DocumentSearcher(const SearchRequest& request, vaj::model::DbConnectionProvider* provider,
    const QList<FoundItemInfo>& previousItems, const vaj::core::logging::LoggerPtr& logger)
    : m_previousItems(previousItems)
    , m_logger(logger)
    , m_provider(provider)
{
    result.request = request;
    ++searchesPending;
}

DocumentSearcher::~DocumentSearcher()
{
    --searchesPending;
    VAJ_LOG(m_logger, Trace) << "check properly removed";
}

void DocumentSearcher::step()
{
    if (result.request.mode() != Refresh)
        setProgressValue(++m_step);
}

void DocumentSearcher::runFunctor()
{
    const bool refresh = result.request.mode() == Refresh;
    if (!refresh) {
        setProgressRange(0, progressEnd);
        m_step = 0;
        setProgressValue(0);
    }
    const QString queryText = toUrlQuery(result.request.queryContextData()).toString(QUrl::PrettyDecoded);
    VAJ_LOG(m_logger, Trace) << "Start applying the query " << queryText;

    applyQuery();

    if (!result.failed && !isCanceled() && refresh) {
        result.foundItems = mergeGhostItems(m_previousItems, result.foundItems);
        const QueryContextData& data = result.request.queryContextData();
        sortFoundItems(result.foundItems, data.sortBy, data.sortDirection);
        if (data.sortBy == LastChanged && result.foundItems.size() > lastChangedLimit)
            result.foundItems.erase(result.foundItems.begin() + lastChangedLimit, result.foundItems.end());
    }
    if (!result.failed && !isCanceled() && !refresh)
        setProgressValue(0);
    result.canceled = isCanceled();
    const QString status = result.canceled ? QStringLiteral("canceled")
        : result.failed                    ? QStringLiteral("failed")
                                           : QString();
    if (!status.isEmpty()) {
        VAJ_LOG(m_logger, Trace) << "search has been " << status << ", " << queryText;
    }
}

namespace {

// Where the reading of the result lists' indexes stands, for all searches of the process.
std::mutex listIndexLock;
SearchQueries::ListIndexReading listIndexReading;
// At most this long per search: the search of the last key typed waits no longer for it.
constexpr int listIndexBudgetMs = 60;

} // namespace

bool DocumentSearcher::readListIndexes(QSqlDatabase& db)
{
    // Only a search that lists a found set reads those indexes; the list of all documents does not.
    const QueryContextData& data = result.request.queryContextData();
    if (result.request.mode() == Refresh || (data.query.trimmed().isEmpty() && data.parameters.isEmpty()))
        return true;
    std::lock_guard<std::mutex> lock(listIndexLock);
    const Result<> read = SearchQueries::readListIndexes(
        db, listIndexReading, listIndexBudgetMs, result.request.contextLists());
    // Cut short by a newer search: the next one reads on. Any other failure only costs speed; it
    // is not tried again.
    if (!read && isCanceled())
        return false;
    if (!read) {
        VAJ_LOG(m_logger, Warn) << "Cannot read the indexes of the result lists: " << read.errorString();
        listIndexReading.done = true;
    }
    return true;
}

void DocumentSearcher::applyQuery()
{
    // Without a connection nothing was searched: an empty list would look like "nothing found".
    const QSharedPointer<QSqlDatabase> handle = m_provider ? m_provider->connection(Q_FUNC_INFO) : nullptr;
    if (!handle) {
        VAJ_LOG(m_logger, Error) << "Cannot obtain db connection in DocumentSearcher::applyQuery";
        result.failed = true;
        return;
    }
    if (isCanceled())
        return;
    step();

    QSqlDatabase& db = *handle;
    // After the handle: its prepared statements are finalized while the connection is still held.
    DocumentSearch search(result, m_logger);
    QElapsedTimer timer;
    timer.start();
    // Everything up to the last list is read in this one transaction; it is committed only for a
    // result the searcher will show, so canceled and failed searches leave no rows.
    vaj::helper::Transaction transaction(db);
    if (!transaction.isActive()) {
        VAJ_LOG(m_logger, Error) << "Cannot begin the search: " << transaction.lastError().text();
        result.failed = true;
        return;
    }
    // A replaced search stops inside its running statement, so the next one gets the connection
    // at once. Removed before COMMIT and ROLLBACK, which must never be cut short.
    std::optional<InterruptGuard> interrupt;
    interrupt.emplace(db, [this] { return isCanceled(); });
    if (!readListIndexes(db))
        return;
    if (const Result<> found = search.find(db); !found) {
        // A newer search interrupts this one's statement: that is no failure to report.
        if (!isCanceled()) {
            VAJ_LOG(m_logger, Error) << "Cannot find the documents: " << found.errorString();
        }
        result.failed = true;
        return;
    }
    if (isCanceled())
        return;
    VAJ_LOG(m_logger, Trace) << "search for documents (documentFilter.find) took " << timer.elapsed()
                             << " ms";
    step();
    timer.restart();
    step();

    using Run = std::function<Result<>()>;
    const auto context = [&](const ContextGetter& getter, QList<QueryContextParameter>& out) -> Run {
        if (!getter)
            return {};
        return [&db, &out, getter] { return getter(db, out, QString()); };
    };
    QList<QPair<QString, Run>> queries;
    if (result.documentPages && result.request.mode() == NewQuery) {
        // A long list in name order is shown from its first page; the searcher reads the rest.
        const DocumentPagesQuery pages = result.documentPages;
        queries.append({ QStringLiteral("select Documents"), [&db, pages, this] {
                            return pages(db, 0, firstPageSize, result.foundItems, result.morePages);
                        } });
    } else if (result.documentQuery) {
        const DocumentQuery query = result.documentQuery;
        queries.append({ QStringLiteral("select Documents"),
            [&db, query, this] { return query(db, result.foundItems); } });
    }
    // The filter lists cost about as much as the documents themselves: only for a searcher that shows them.
    if (result.request.contextLists()) {
        const ContextGetters& getters = result.contextGetters;
        queries.append(
            { QStringLiteral("getDocumentTypes"), context(getters.documentTypes, result.documentTypes) });
        queries.append({ QStringLiteral("getFlags"), context(getters.flags, result.documentFlags) });
        queries.append({ QStringLiteral("getPersons"), context(getters.persons, result.persons) });
        queries.append({ QStringLiteral("getCompanies"), context(getters.companies, result.companies) });
        queries.append({ QStringLiteral("getLabels"), context(getters.labels, result.labels) });
        queries.append({ QStringLiteral("getLocations"), context(getters.locations, result.locations) });
        queries.append({ QStringLiteral("getStorageLocations"),
            context(getters.storageLocations, result.storageLocations) });
    }

    for (const auto& query : qAsConst(queries)) {
        if (!query.second)
            continue;
        if (isCanceled())
            return;
        QElapsedTimer queryTimer;
        queryTimer.start();
        VAJ_LOG(m_logger, Trace) << "start query: " << query.first;
        const Result<> read = query.second();
        // A busy or locked database included: a list cut short must never pass as complete.
        if (!read) {
            VAJ_LOG(m_logger, Error) << "Cannot " << query.first << ", msg: " << read.errorString();
            result.failed = true;
        }
        VAJ_LOG(m_logger, Trace) << "end of query (" << queryTimer.elapsed() << " msec): " << query.first;
    }
    qCDebug(lcSearch) << "selecting of documents and parameters took" << timer.elapsed() << "ms";

    if (result.parameterGetters.storageLocations && !result.failed && !isCanceled()) {
        QList<QueryContextParameter> locations;
        const Result<> read = result.parameterGetters.storageLocations(db, locations, QString());
        result.parameterGetters.storageLocations = storedListGetter(read, locations);
    }
    interrupt.reset();
    if (result.failed || isCanceled())
        return;
    if (!transaction.commit()) {
        VAJ_LOG(m_logger, Error) << "Cannot commit the search: " << transaction.lastError().text();
        result.failed = true;
    }
}

namespace {

// Searches run on one thread of their own that never expires. A long list is built there and
// freed later on the user-interface thread; its memory goes back to that thread's heap, where the
// next list is built again. On whichever pool thread happened to be free, a refresh of a hundred
// thousand items spent much of its time waiting for fresh memory pages. One thread is enough: the
// searches share one connection, and a second would only wait for it.
class SearchThreads : public QThreadPool
{
public:
    SearchThreads()
    {
        setMaxThreadCount(1);
        setExpiryTimeout(-1);
    }
};

Q_GLOBAL_STATIC(SearchThreads, searchThreads)

} // namespace

QFuture<ListRest> startListRestReader(const SearchResult& shown, vaj::model::DbConnectionProvider* provider,
    const vaj::core::logging::LoggerPtr& logger)
{
    return (new ListRestReader(shown, provider, logger))->start(searchThreads());
}

QFuture<SearchResult> startDocumentSearcher(const SearchRequest& request,
    vaj::model::DbConnectionProvider* provider, const QList<FoundItemInfo>& previousItems,
    const vaj::core::logging::LoggerPtr& logger)
{
    return (new DocumentSearcher(request, provider, previousItems, logger))->start(searchThreads());
}

ListRestReader::ListRestReader(const SearchResult& shown, vaj::model::DbConnectionProvider* provider,
    const vaj::core::logging::LoggerPtr& logger)
    : m_pages(shown.documentPages)
    , m_first(shown.foundItems.size())
    , m_logger(logger)
    , m_provider(provider)
{
}

void ListRestReader::runFunctor()
{
    const auto stop = [this] {
        if (searchesPending.load() > 0)
            result.yielded = true;
        return isCanceled() || result.yielded;
    };
    if (stop() || !m_pages)
        return;
    const QSharedPointer<QSqlDatabase> handle = m_provider ? m_provider->connection(Q_FUNC_INFO) : nullptr;
    if (!handle) {
        VAJ_LOG(m_logger, Error) << "Cannot obtain db connection for the rest of the found documents";
        return;
    }
    if (stop())
        return;
    QSqlDatabase& db = *handle;
    // One read transaction: the ids and the documents agree with each other.
    vaj::helper::Transaction transaction(db, vaj::helper::Transaction::Mode::Deferred);
    if (!transaction.isActive()) {
        VAJ_LOG(m_logger, Error) << "Cannot begin reading the found documents: "
                                 << transaction.lastError().text();
        return;
    }
    Result<> read;
    {
        // A newer search stops the reading inside its statement and gets the connection at once.
        InterruptGuard interrupt(db, stop);
        bool more = false;
        read = m_pages(db, m_first, -1, result.items, more);
    }
    if (!read || stop()) {
        if (!isCanceled() && !result.yielded) {
            VAJ_LOG(m_logger, Error) << "Cannot read the found documents: " << read.errorString();
        }
        result.items.clear();
        return;
    }
    transaction.commit();
    result.complete = true;
}

QList<FoundItemInfo> mergeGhostItems(const QList<FoundItemInfo>& previous, const QList<FoundItemInfo>& found)
{
    // The found items in their order (the list itself when no id repeats: nothing is copied),
    // then the ghosts in their previous order. Ids are looked up in a sorted copy.
    std::vector<qulonglong> foundIds;
    foundIds.reserve(size_t(found.size()));
    for (const FoundItemInfo& item : found)
        foundIds.push_back(item.record.id());
    std::sort(foundIds.begin(), foundIds.end());
    QList<FoundItemInfo> merged = found;
    if (std::adjacent_find(foundIds.begin(), foundIds.end()) != foundIds.end()) {
        // One entry per id: a repeated id keeps its first entry.
        merged.clear();
        QSet<qulonglong> seen;
        for (const FoundItemInfo& item : found) {
            const qulonglong id = item.record.id();
            if (!seen.contains(id)) {
                seen.insert(id);
                merged.append(item);
            }
        }
    }
    QSet<qulonglong> ghosts;
    for (const FoundItemInfo& item : previous) {
        const qulonglong id = item.record.id();
        if (std::binary_search(foundIds.begin(), foundIds.end(), id) || ghosts.contains(id))
            continue;
        ghosts.insert(id);
        merged.append(item);
        merged.last().ghost = true;
    }
    return merged;
}

void sortFoundItems(QList<FoundItemInfo>& items, SortBy sortBy, int sortDirection)
{
    const bool ascending = sortDirection == 1;
    const auto ordered = [ascending](auto less) {
        return
            [ascending, less](const auto& a, const auto& b) { return ascending ? less(a, b) : less(b, a); };
    };
    // The same order on the items themselves, for checking and placing a few of them.
    const auto by = [](auto value, auto less) {
        return [value, less](
                   const FoundItemInfo& a, const FoundItemInfo& b) { return less(value(a), value(b)); };
    };
    switch (sortBy) {
    case Name:
        sortByKey<QByteArray>(
            items, [](const FoundItemInfo& item) { return vaj::locale::sortKey(item.record.name()); },
            ordered([](const QByteArray& a, const QByteArray& b) { return a < b; }),
            ordered(by([](const FoundItemInfo& item) { return item.record.name(); },
                [](const QString& a, const QString& b) { return vaj::locale::compare(a, b) < 0; })));
        break;
    case DateCreated: {
        const auto key = [](const FoundItemInfo& item) { return item.record.fileCreated(); };
        const auto less = [](const QDateTime& a, const QDateTime& b) { return a < b; };
        sortByKey<QDateTime>(items, key, ordered(less), ordered(by(key, less)));
        break;
    }
    case DateModified: {
        const auto key = [](const FoundItemInfo& item) { return item.record.fileModified(); };
        const auto less = [](const QDateTime& a, const QDateTime& b) { return a < b; };
        sortByKey<QDateTime>(items, key, ordered(less), ordered(by(key, less)));
        break;
    }
    case Size: {
        const auto key = [](const FoundItemInfo& item) { return item.record.fileSize(); };
        const auto less = [](qulonglong a, qulonglong b) { return a < b; };
        sortByKey<qulonglong>(items, key, ordered(less), ordered(by(key, less)));
        break;
    }
    case LastChanged: {
        // Most recently used first, whatever the direction.
        const auto key = [](const FoundItemInfo& item) { return item.record.lastAccess(); };
        const auto less = [](qulonglong a, qulonglong b) { return b < a; };
        sortByKey<qulonglong>(items, key, less, by(key, less));
        break;
    }
    case BestMatchQuery: {
        // Best score first, whatever the direction; equal scores by name in the locale order, as the
        // new query's list has them (every score 0 with no words typed: the list is in name order,
        // "2-..." before "10-..."), so the list does not reorder itself when a refresh comes.
        const auto key = [](const FoundItemInfo& item) {
            return qMakePair(quint64(item.score), vaj::locale::sortKey(item.record.name()));
        };
        const auto less = [](const QPair<quint64, QByteArray>& a, const QPair<quint64, QByteArray>& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        };
        const auto before = [](const FoundItemInfo& a, const FoundItemInfo& b) {
            const quint64 scoreA = quint64(a.score);
            const quint64 scoreB = quint64(b.score);
            return scoreA != scoreB ? scoreA > scoreB
                                    : vaj::locale::compare(a.record.name(), b.record.name()) < 0;
        };
        sortByKey<QPair<quint64, QByteArray>>(items, key, less, before);
        break;
    }
    }
}

ContextGetter storedListGetter(const Result<>& read, const QList<QueryContextParameter>& parameters)
{
    return [read, parameters](QSqlDatabase&, QList<QueryContextParameter>& out, const QString& filter) {
        if (read) {
            for (const QueryContextParameter& parameter : parameters) {
                if (filter.isEmpty() || parameter.name().contains(filter, Qt::CaseInsensitive))
                    out.append(parameter);
            }
        }
        return read;
    };
}

} // namespace vaj::search
