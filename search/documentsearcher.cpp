#include "search/documentsearcher.h"

#include "model/dbconnectionprovider.h"
#include "platform/locale/collation.h"
#include "search/documentsearch.h"
#include "search/interruptguard.h"
#include "search/urlcodec.h"
#include "util/db/util/transaction.h"
#include "vaj/core/logging/logstream.h"

#include <QElapsedTimer>
#include <QHash>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <numeric>
#include <optional>

namespace vaj::search {

namespace {

constexpr int lastChangedLimit = 100;
constexpr int progressEnd = 11;

// Stable sort by a key computed once per item. Keys are made on the pool's threads in chunks
// (collation keys cost a few microseconds each); the list is then put in order by swapping its
// item pointers, without copying an item.
template <typename Key, typename MakeKey, typename Less>
void sortByKey(QList<FoundItemInfo>& items, MakeKey makeKey, Less less)
{
    const int count = items.size();
    std::vector<Key> keys(static_cast<size_t>(count));
    constexpr int chunk = 4096;
    std::vector<int> starts;
    for (int start = 0; start < count; start += chunk)
        starts.push_back(start);
    const QList<FoundItemInfo>& source = items;
    QtConcurrent::blockingMap(starts, [&](int start) {
        const int end = qMin(count, start + chunk);
        for (int i = start; i < end; ++i)
            keys[size_t(i)] = makeKey(source.at(i));
    });
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(keys[size_t(a)], keys[size_t(b)]); });
    // Position i takes the item now at order[i]: follow each cycle of the permutation once.
    std::vector<bool> placed(static_cast<size_t>(count), false);
    for (int i = 0; i < count; ++i) {
        if (placed[size_t(i)])
            continue;
        int at = i;
        while (order[size_t(at)] != i) {
            items.swapItemsAt(at, order[size_t(at)]);
            placed[size_t(at)] = true;
            at = order[size_t(at)];
        }
        placed[size_t(at)] = true;
    }
}

} // namespace

DocumentSearcher::DocumentSearcher(const SearchRequest& request, vaj::model::DbConnectionProvider* provider,
    const QList<FoundItemInfo>& previousItems, const vaj::core::logging::LoggerPtr& logger)
    : m_previousItems(previousItems)
    , m_logger(logger)
    , m_provider(provider)
{
    result.request = request;
}

DocumentSearcher::~DocumentSearcher()
{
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
    if (!search.find(db)) {
        result.failed = true;
        return;
    }
    if (isCanceled())
        return;
    VAJ_LOG(m_logger, Trace) << "search for documents (documentFilter.find) took " << timer.elapsed() << " ms";
    step();
    timer.restart();
    step();

    using Run = std::function<QSqlError()>;
    const auto context = [&](const ContextGetter& getter, QList<QueryContextParameter>& out) -> Run {
        if (!getter)
            return {};
        return [&db, &out, getter] { return getter(db, out, QString()); };
    };
    QList<QPair<QString, Run>> queries;
    if (result.documentQuery) {
        const DocumentQuery query = result.documentQuery;
        queries.append({ QStringLiteral("select Documents"), [&db, query, this] { return query(db, result.foundItems); } });
    }
    const ContextGetters& getters = result.contextGetters;
    queries.append({ QStringLiteral("getDocumentTypes"), context(getters.documentTypes, result.documentTypes) });
    queries.append({ QStringLiteral("getFlags"), context(getters.flags, result.documentFlags) });
    queries.append({ QStringLiteral("getPersons"), context(getters.persons, result.persons) });
    queries.append({ QStringLiteral("getCompanies"), context(getters.companies, result.companies) });
    queries.append({ QStringLiteral("getLabels"), context(getters.labels, result.labels) });
    queries.append({ QStringLiteral("getLocations"), context(getters.locations, result.locations) });
    queries.append({ QStringLiteral("getStorageLocations"), context(getters.storageLocations, result.storageLocations) });

    for (const auto& query : qAsConst(queries)) {
        if (!query.second)
            continue;
        if (isCanceled())
            return;
        QElapsedTimer queryTimer;
        queryTimer.start();
        VAJ_LOG(m_logger, Trace) << "start query: " << query.first;
        const QSqlError error = query.second();
        // A busy or locked database included: a list cut short must never pass as complete.
        if (error.type() != QSqlError::NoError) {
            VAJ_LOG(m_logger, Error) << "Cannot " << query.first << ", msg: " << error.text();
            result.failed = true;
        }
        VAJ_LOG(m_logger, Trace) << "end of query (" << queryTimer.elapsed() << " msec): " << query.first;
    }
    qDebug() << "selecting of documents and parameters took" << timer.elapsed() << "ms";

    if (result.parameterGetters.storageLocations && !result.failed && !isCanceled()) {
        QList<QueryContextParameter> locations;
        const QSqlError error = result.parameterGetters.storageLocations(db, locations, QString());
        result.parameterGetters.storageLocations = storedListGetter(error, locations);
    }
    interrupt.reset();
    if (result.failed || isCanceled())
        return;
    if (!transaction.commit()) {
        VAJ_LOG(m_logger, Error) << "Cannot commit the search: " << transaction.lastError().text();
        result.failed = true;
    }
}

QFuture<SearchResult> startDocumentSearcher(const SearchRequest& request,
    vaj::model::DbConnectionProvider* provider, const QList<FoundItemInfo>& previousItems,
    const vaj::core::logging::LoggerPtr& logger)
{
    return (new DocumentSearcher(request, provider, previousItems, logger))->start(QThreadPool::globalInstance());
}

QList<FoundItemInfo> mergeGhostItems(const QList<FoundItemInfo>& previous, const QList<FoundItemInfo>& found)
{
    // One look at each record's id (a field lookup by name) and one hash probe per item.
    std::vector<qulonglong> foundIds;
    foundIds.reserve(size_t(found.size()));
    QHash<qulonglong, int> foundIndex;
    foundIndex.reserve(found.size());
    for (int i = 0; i < found.size(); ++i) {
        foundIds.push_back(found.at(i).record.id());
        if (!foundIndex.contains(foundIds.back()))
            foundIndex.insert(foundIds.back(), i);
    }
    std::vector<bool> used(size_t(found.size()), false);
    QSet<qulonglong> ghosts;
    QList<FoundItemInfo> merged;
    merged.reserve(found.size() + previous.size());
    for (const FoundItemInfo& item : previous) {
        const qulonglong id = item.record.id();
        const auto at = foundIndex.constFind(id);
        if (at != foundIndex.constEnd()) {
            if (!used[size_t(*at)]) {
                used[size_t(*at)] = true;
                merged.append(found.at(*at));
            }
        } else if (!ghosts.contains(id)) {
            ghosts.insert(id);
            merged.append(item);
            merged.last().ghost = true;
        }
    }
    for (int i = 0; i < found.size(); ++i) {
        // One entry per id: a repeated id in found keeps its first entry.
        if (!used[size_t(i)] && foundIndex.value(foundIds[size_t(i)]) == i)
            merged.append(found.at(i));
    }
    return merged;
}

void sortFoundItems(QList<FoundItemInfo>& items, SortBy sortBy, int sortDirection)
{
    const bool ascending = sortDirection == 1;
    const auto ordered = [ascending](auto less) {
        return [ascending, less](const auto& a, const auto& b) { return ascending ? less(a, b) : less(b, a); };
    };
    switch (sortBy) {
    case Name:
        sortByKey<QByteArray>(
            items, [](const FoundItemInfo& item) { return vaj::locale::sortKey(item.record.name()); },
            ordered([](const QByteArray& a, const QByteArray& b) { return a < b; }));
        break;
    case DateCreated:
        sortByKey<QDateTime>(items, [](const FoundItemInfo& item) { return item.record.fileCreated(); },
            ordered([](const QDateTime& a, const QDateTime& b) { return a < b; }));
        break;
    case DateModified:
        sortByKey<QDateTime>(items, [](const FoundItemInfo& item) { return item.record.fileModified(); },
            ordered([](const QDateTime& a, const QDateTime& b) { return a < b; }));
        break;
    case Size:
        sortByKey<qulonglong>(items, [](const FoundItemInfo& item) { return item.record.fileSize(); },
            ordered([](qulonglong a, qulonglong b) { return a < b; }));
        break;
    case LastChanged:
        // Most recently used first, whatever the direction.
        sortByKey<qulonglong>(items, [](const FoundItemInfo& item) { return item.record.lastAccess(); },
            [](qulonglong a, qulonglong b) { return b < a; });
        break;
    case BestMatchQuery:
        // Best score first, whatever the direction; equal scores by plain name order.
        sortByKey<QPair<quint64, QString>>(items,
            [](const FoundItemInfo& item) { return qMakePair(quint64(item.score), item.record.name()); },
            [](const QPair<quint64, QString>& a, const QPair<quint64, QString>& b) {
                return a.first != b.first ? a.first > b.first : a.second < b.second;
            });
        break;
    }
}

ContextGetter storedListGetter(const QSqlError& error, const QList<QueryContextParameter>& parameters)
{
    return [error, parameters](QSqlDatabase&, QList<QueryContextParameter>& out, const QString& filter) {
        if (error.type() == QSqlError::NoError) {
            for (const QueryContextParameter& parameter : parameters) {
                if (filter.isEmpty() || parameter.name().contains(filter, Qt::CaseInsensitive))
                    out.append(parameter);
            }
        }
        return error;
    };
}

} // namespace vaj::search
