/*
 * Tests the searcher and its provider against a seeded SearchFixture database: the signal sequence
 * of a search, and how searches are replaced, fail, refresh or are canceled by shutdown. It also
 * covers how the temporary rows in DocumentSearchResult are cleaned up. Many cases hold the
 * fixture's connection so a search waits at a known point, then release it and wait for finished.
 * SignalOrder records signals as short names so whole sequences can be compared. Merging, sorting,
 * suggestion lookup and statement interruption are also checked without a searcher.
 */
#include "model/dbconnectionprovider.h"
#include "plugins/vaj.core.domainModel/searcherimpl.h"
#include "plugins/vaj.core.domainModel/searcherproviderimpl.h"
#include "search/documentsearcher.h"
#include "search/interruptguard.h"
#include "search/listmodels.h"
#include "search/suggestions.h"
#include "searchfixture.h"
#include "util/db/util/helper.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrlQuery>
#include <QtTest>

using namespace vaj::search;
using vaj::model::SearcherImpl;
using vaj::model::SearcherProviderImpl;

namespace {

// Records the searcher's signals by name, in the order sent.
class SignalOrder : public QObject
{
public:
    // Each connection uses this object as context, so it ends when the recorder is destroyed. Only
    // the relay's closing progress 0 is recorded: a zero right after reset, failed or canceled.
    explicit SignalOrder(SearcherImpl* s)
    {
        connect(s, &SearcherImpl::canceled, this, [this] { lines << "canceled"; });
        connect(s, &SearcherImpl::finished, this, [this] { lines << "finished"; });
        connect(s, &SearcherImpl::failed, this, [this] { lines << "failed"; });
        connect(s, &SearcherImpl::aboutToApplyQuery, this, [this] { lines << "about"; });
        connect(s, &SearcherImpl::queryContextDataReady, this, [this] { lines << "ready"; });
        connect(s, &SearcherImpl::progressValueChanged, this, [this](int v) {
            // The relay's closing 0 (the task's own opening 0 is not of interest here).
            if (v == 0 && !lines.isEmpty()
                && QStringList({ "reset", "failed", "canceled" }).contains(lines.last()))
                lines << "progress0";
        });
        // A reset of the found-items model is recorded as "reset", marking where the shown list
        // was replaced.
        connect(s->foundItemsModel(), &QAbstractItemModel::modelReset, this, [this] { lines << "reset"; });
    }
    QStringList lines;
};

// A connection provider whose every call returns a null connection, used to make searches fail.
struct NoConnection : vaj::model::DbConnectionProvider
{
    QSharedPointer<QSqlDatabase> connection(const char*) override { return {}; }
};

// Collects the display text of column 0 in row order.
QStringList names(QAbstractItemModel* model)
{
    QStringList list;
    for (int row = 0; row < model->rowCount(); ++row)
        list << model->index(row, 0).data().toString();
    return list;
}

// Builds a found item whose record holds only an id and a name field, enough for merging and for
// sorting by name. The score, 0 by default, orders best-match sorts.
FoundItemInfo item(qulonglong id, const QString& name, qint64 score = 0)
{
    QSqlRecord record;
    QSqlField idField(QStringLiteral("id"), QVariant::ULongLong);
    idField.setValue(id);
    QSqlField nameField(QStringLiteral("name"), QVariant::String);
    nameField.setValue(name);
    record.append(idField);
    record.append(nameField);
    FoundItemInfo info;
    info.score = score;
    info.record = vaj::model::DocumentOnRecord(record);
    return info;
}

} // namespace

class tst_Searcher : public QObject
{
    Q_OBJECT

private:
    // Wires a provider to the fixture's connections and domain model. The fixture is declared
    // first, so the provider is destroyed before the fixture it uses.
    struct Setup
    {
        testing::SearchFixture fixture;
        SearcherProviderImpl provider { {} };
        Setup()
        {
            provider.setDbConnectionProvider(fixture.provider());
            provider.setDomainModel(fixture.model.get());
        }
        QSharedPointer<SearcherImpl> searcher()
        {
            // createSearcher returns the interface type, and dynamicCast gives the implementation
            // for its signals. After a shutdown the result is null.
            return provider.createSearcher(QStringLiteral("test")).dynamicCast<SearcherImpl>();
        }
    };

    // The spy counts only finished signals sent after this call, and the wait lasts up to ten
    // seconds for count of them. A signal sent before the call is never seen.
    static bool waitFinished(SearcherImpl* s, int count = 1)
    {
        QSignalSpy spy(s, &SearcherImpl::finished);
        return spy.count() >= count || QTest::qWaitFor([&] { return spy.count() >= count; }, 10000);
    }

    // Waits up to ten seconds for a firstPageReady sent after this call.
    static bool waitFirstPage(SearcherImpl* s)
    {
        QSignalSpy spy(s, &SearcherImpl::firstPageReady);
        return QTest::qWaitFor([&] { return spy.count() >= 1; }, 10000);
    }

private slots:
    // Registers the search types once, before any test, so they can travel in queued signals and
    // be recorded by QSignalSpy.
    void initTestCase() { registerSearchMetaTypes(); }
    void successSignalOrderAndOneSearchForTwoQuickQueries();
    void failureWithoutConnection();
    void signalOrder_data();
    void signalOrder();
    void refreshCoalescesUpdatesAndIgnoresThemDuringNewQuery();
    void shutdownEmitsOnlyCanceled();
    void providerIdsAndPruning();
    void ghostMerge();
    void refreshSort();
    void filterListsOnlyOnceAskedFor_data();
    void filterListsOnlyOnceAskedFor();
    void suggestions_data();
    void suggestions();
    void suggestionStatementsAgreeWithContextQueries_data();
    void suggestionStatementsAgreeWithContextQueries();
    void suggestionsCappedPerKind();
    void resultTableStaysBounded();
    void longListIsShownFromItsFirstPageThenWhole();
    void interruptGuardStopsTheRunningStatement();
};

// The first query is replaced before it runs, so one ready and one about precede a single result.
// The five rows are those of the empty second query.
void tst_Searcher::successSignalOrderAndOneSearchForTwoQuickQueries()
{
    Setup setup;
    QVERIFY(setup.fixture.seeded());
    auto searcher = setup.searcher();
    SignalOrder order(searcher.data());
    QUrlQuery first;
    first.addQueryItem(QStringLiteral("q"), QStringLiteral("report"));
    searcher->applyQuery(first);
    searcher->applyQuery(QUrlQuery());
    QVERIFY(QTest::qWaitFor([&] { return order.lines.contains("finished"); }, 10000));
    // The short wait lets late signals arrive, so the comparison also proves that none follows
    // finished.
    QTest::qWait(50);
    QCOMPARE(order.lines, QStringList({ "ready", "about", "reset", "progress0", "finished" }));
    QCOMPARE(searcher->foundItemsModel()->rowCount(), 5); // all untrashed documents: the second query
    QCOMPARE(searcher->mode(), Idle);
}

// A null connection makes the search fail: failed takes the place of reset, and progress 0 and
// finished still close the sequence.
void tst_Searcher::failureWithoutConnection()
{
    Setup setup;
    NoConnection none;
    setup.provider.setDbConnectionProvider(&none);
    auto searcher = setup.searcher();
    SignalOrder order(searcher.data());
    searcher->setQueryText(QStringLiteral("x"));
    QVERIFY(waitFinished(searcher.data()));
    QCOMPARE(order.lines, QStringList({ "ready", "about", "failed", "progress0", "finished" }));
    // Back to Idle: a later change of the data refreshes the list.
    QCOMPARE(searcher->mode(), Idle);
    // With a working connection back, a domain model update starts a refresh, which sends only
    // reset and finished, without ready or about.
    setup.provider.setDbConnectionProvider(setup.fixture.provider());
    order.lines.clear();
    emit setup.fixture.model->domainModelUpdated();
    QVERIFY(waitFinished(searcher.data()));
    QCOMPARE(order.lines, QStringList({ "reset", "finished" }));
}

void tst_Searcher::signalOrder_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("rows");
    // A search replaced while it waits is dropped without a signal of its own: one result only.
    QTest::newRow("success after a replaced search")
        << "replaced" << QStringList({ "ready", "about", "ready", "about", "reset", "progress0", "finished" })
        << 2;
    // Another connection holds the write lock for the whole search: the search fails in the
    // connection's busy time, keeps the previous list and leaves no rows of its own.
    QTest::newRow("failure on a busy database")
        << "busy" << QStringList({ "ready", "about", "failed", "progress0", "finished" }) << 5;
    // A shutdown during the search sends only canceled and keeps the five rows shown before.
    QTest::newRow("cancel by shutdown") << "shutdown" << QStringList({ "canceled" }) << 5;
    // The search has committed its rows, but its end reaches the searcher only after the stop.
    QTest::newRow("stop after the search committed") << "committed" << QStringList({ "canceled" }) << 5;
}

void tst_Searcher::signalOrder()
{
    QFETCH(QString, situation);
    QFETCH(QStringList, expected);
    QFETCH(int, rows);
    Setup setup;
    QVERIFY(setup.fixture.seeded());
    auto searcher = setup.searcher();
    // An empty query first shows all five untrashed documents as the baseline.
    searcher->setQueryText(QString());
    QVERIFY(waitFinished(searcher.data()));
    QCOMPARE(searcher->foundItemsModel()->rowCount(), 5);
    // Each call to nextQueryId hands out a new id and steps by 2, as providerIdsAndPruning checks.
    // Minus 2 is therefore the shown search's id; its rows use that id and the one after it.
    const qint64 shownQueryId = setup.provider.nextQueryId() - 2;

    SignalOrder order(searcher.data());
    // A second connection to the same database holds the write lock and counts rows the searcher's
    // side has committed.
    QSqlDatabase other = setup.fixture.database.other();
    if (situation == "replaced") {
        // Holding the fixture connection keeps both searches waiting, so the second replaces the
        // first before it runs.
        auto held = setup.fixture.connection();
        searcher->setQueryText(QStringLiteral("notes"));
        searcher->setQueryText(QStringLiteral("invoice acme"));
        held.reset();
        QVERIFY(waitFinished(searcher.data()));
    } else if (situation == "busy") {
        // begin immediate takes the SQLite write lock on the other connection until the rollback.
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("begin immediate")));
        searcher->setQueryText(QStringLiteral("report"));
        QVERIFY(waitFinished(searcher.data()));
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("rollback")));
    } else if (situation == "committed") {
        auto held = setup.fixture.connection();
        searcher->setQueryText(QStringLiteral("report"));
        // Seeing about means the search has started; releasing the connection then lets it run.
        QVERIFY(QTest::qWaitFor([&] { return order.lines.contains("about"); }, 10000));
        held.reset();
        // No events are handled while waiting, so the searcher cannot take the result yet.
        QDeadlineTimer deadline(10000);
        const QString rowsOfOthers
            = QStringLiteral("select count(*) from [DocumentSearchResult] where [queryId] not in (%1, %2)")
                  .arg(shownQueryId)
                  .arg(shownQueryId + 1);
        QSqlQuery count(other);
        // Polls through the other connection until rows with any other query id appear, which
        // means the search has committed. Yielding instead of qWait keeps the result undelivered.
        while (!(count.exec(rowsOfOthers) && count.next() && count.value(0).toInt() > 0)) {
            QVERIFY2(!deadline.hasExpired(), "the search never committed");
            QThread::yieldCurrentThread();
        }
        // Frees the counting statement before the shutdown.
        count.finish();
        order.lines.clear();
        // The shutdown comes before the searcher takes the committed result, and only canceled is
        // expected.
        setup.provider.shutdown();
    } else {
        // No connection held here: shutdown waits for the search, which may be waiting for it.
        searcher->setQueryText(QStringLiteral("report"));
        // Clearing here drops the ready and about of the search that shutdown then cancels.
        order.lines.clear();
        setup.provider.shutdown();
    }
    // Blocks until the background work ends, so the checks below see its final state.
    searcher->waitForFinished();
    QTest::qWait(50);
    QCOMPARE(order.lines, expected);
    QCOMPARE(searcher->foundItemsModel()->rowCount(), rows);
    // After a cancel the mode is left unchecked.
    if (situation != "shutdown" && situation != "committed")
        QCOMPARE(searcher->mode(), Idle);
    // Only the shown search keeps rows; a replaced, failed or canceled one leaves none, once the
    // clean-up on the pool has run.
    setup.provider.waitForCleanups();
    // After a replacement the shown search is the latest, and its id is found the same way as the
    // baseline's.
    const qint64 kept = situation == "replaced" ? setup.provider.nextQueryId() - 2 : shownQueryId;
    QCOMPARE(setup.fixture
                 .scalar("select count(*) from [DocumentSearchResult] where [queryId] not in (?, ?)",
                     { kept, kept + 1 })
                 .toInt(),
        0);
    // The rollback has released the lock, so the same text now finds its two documents.
    if (situation == "busy") {
        // The lock gone, the next search succeeds.
        searcher->setQueryText(QStringLiteral("report"));
        QVERIFY(waitFinished(searcher.data()));
        QCOMPARE(searcher->foundItemsModel()->rowCount(), 2);
    }
}

// An update that arrives while a new query waits is ignored, and several updates during a refresh
// collapse into one follow-up refresh.
void tst_Searcher::refreshCoalescesUpdatesAndIgnoresThemDuringNewQuery()
{
    Setup setup;
    QVERIFY(setup.fixture.seeded());
    auto searcher = setup.searcher();
    SignalOrder order(searcher.data());
    // Hold the connection so that the searches wait while the updates arrive.
    auto held = setup.fixture.connection();
    // The held connection makes this search wait, so the update below arrives during the new
    // query.
    searcher->setQueryText(QString());
    emit setup.fixture.model->domainModelUpdated(); // ignored: NewQuery runs
    held.reset();
    QVERIFY(waitFinished(searcher.data()));
    QTest::qWait(50);
    QCOMPARE(order.lines.count("finished"), 1);

    order.lines.clear();
    held = setup.fixture.connection();
    // With the connection held, the first update starts a refresh that waits, and the next two
    // arrive during it.
    emit setup.fixture.model->domainModelUpdated();
    QCOMPARE(searcher->mode(), Refresh);
    emit setup.fixture.model->domainModelUpdated();
    emit setup.fixture.model->domainModelUpdated();
    held.reset();
    QVERIFY(waitFinished(searcher.data(), 2));
    QTest::qWait(100);
    // Three updates give two refreshes: the running one and a single follow-up for the two that
    // came during it.
    QCOMPARE(order.lines, QStringList({ "reset", "finished", "reset", "finished" }));
}

// A shutdown during a search sends canceled and nothing else. Afterwards the provider creates no
// more searchers.
void tst_Searcher::shutdownEmitsOnlyCanceled()
{
    Setup setup;
    auto searcher = setup.searcher();
    SignalOrder order(searcher.data());
    // No connection held here: shutdown waits for the search, which may be waiting for it.
    searcher->setQueryText(QStringLiteral("a"));
    order.lines.clear();
    setup.provider.shutdown();
    searcher->waitForFinished();
    QTest::qWait(50);
    QCOMPARE(order.lines, QStringList({ "canceled" }));
    QVERIFY(setup.provider.createSearcher(QStringLiteral("late")).isNull());
}

// A provider without connections still hands out ids and searchers, and its ids step by 2 from 0.
void tst_Searcher::providerIdsAndPruning()
{
    SearcherProviderImpl provider({});
    QCOMPARE(provider.nextQueryId(), 0);
    QCOMPARE(provider.nextQueryId(), 2);
    auto a = provider.createSearcher(QStringLiteral("a"));
    // The same name twice gives two distinct searchers.
    auto b = provider.createSearcher(QStringLiteral("a"));
    QVERIFY(a && b && a != b);
    QCOMPARE(provider.searcherCount(), 2);
    // searcherCount counts only the searchers still alive.
    a.reset();
    QCOMPARE(provider.searcherCount(), 1);
    provider.shutdown(); // skips the dead entry
    QVERIFY(provider.createSearcher(QStringLiteral("c")).isNull());
}

// Items of the previous list missing from the new result are kept as ghosts, shown with ~ here. An
// item in both lists appears once and not as a ghost.
void tst_Searcher::ghostMerge()
{
    const QList<FoundItemInfo> previous { item(1, "A"), item(2, "B"), item(3, "C") };
    QList<FoundItemInfo> found { item(2, "B"), item(4, "D") };
    QList<FoundItemInfo> merged = mergeGhostItems(previous, found);
    // An ascending sort by name places the ghosts among the found items.
    sortFoundItems(merged, Name, 1);
    QStringList shown;
    for (const FoundItemInfo& i : merged)
        shown << i.record.name() + (i.ghost ? "~" : "");
    QCOMPARE(shown, QStringList({ "A~", "B", "C~", "D" }));
}

// Name order is locale order: case is ignored with ties kept in arrival order, and digit runs
// compare as numbers, so Report 9 precedes Report 10.
void tst_Searcher::refreshSort()
{
    QList<FoundItemInfo> items { item(1, "Report 10"), item(2, "apple"), item(3, "Report 9"),
        item(4, "Apple") };
    sortFoundItems(items, Name, 1);
    QStringList order;
    for (const FoundItemInfo& i : items)
        order << i.record.name();
    QCOMPARE(order, QStringList({ "apple", "Apple", "Report 9", "Report 10" }));
    // Best match: best score first, equal scores in the locale order of the new query's list
    // (digit runs as numbers, case ignored and arrival order kept), whether the list arrives
    // unordered or, as while files are being added, in order with new documents after it.
    const auto names = [](const QList<FoundItemInfo>& list) {
        QStringList shown;
        for (const FoundItemInfo& i : list)
            shown << i.record.name();
        return shown;
    };
    // Scores 9, 7 and 7 come first, b before B by arrival. The zero-score rest follow in numeric
    // order of their leading digits.
    items = { item(1, "b", 7), item(2, "10-Introduction"), item(3, "B", 7), item(4, "z", 9),
        item(5, "1-TESTING"), item(6, "100-downloads"), item(7, "2-docs") };
    // Direction 0 still puts best scores first and orders ties ascending.
    sortFoundItems(items, BestMatchQuery, 0);
    QCOMPARE(names(items),
        QStringList({ "z", "b", "B", "1-TESTING", "2-docs", "10-Introduction", "100-downloads" }));
    // An already ordered list with 3-added appended: it moves to right after 2-docs.
    items = { item(1, "1-TESTING"), item(2, "2-docs"), item(3, "10-Introduction"), item(4, "100-downloads"),
        item(5, "3-added"), item(6, "101-APIfiles") };
    sortFoundItems(items, BestMatchQuery, 1);
    QCOMPARE(names(items),
        QStringList(
            { "1-TESTING", "2-docs", "3-added", "10-Introduction", "100-downloads", "101-APIfiles" }));

    // A list longer than a chunk of keys, with many equal names: in order, and stable.
    QRandomGenerator random(5);
    // The fixed seed gives the same 10000 names on every run, and only 300 distinct names give
    // many ties.
    items.clear();
    for (int i = 0; i < 10000; ++i)
        items << item(qulonglong(i), QString("Name %1").arg(random.bounded(300)));
    // True when each neighbouring pair is in locale order and equal names keep rising ids, which
    // means arrival order was kept.
    auto inOrderAndStable = [](const QList<FoundItemInfo>& items) {
        for (int i = 1; i < items.size(); ++i) {
            const int order
                = vaj::helper::localeCompare(items.at(i - 1).record.name(), items.at(i).record.name());
            if (order > 0 || (order == 0 && items.at(i - 1).record.id() > items.at(i).record.id()))
                return false;
        }
        return true;
    };
    sortFoundItems(items, Name, 1);
    QCOMPARE(items.size(), 10000);
    QVERIFY(inOrderAndStable(items));

    // As a refresh has it: the list in order, then a few more (ghosts) with names equal to some in
    // the list, placed after those.
    for (int i = 0; i < 100; ++i)
        items << item(qulonglong(10000 + i), QString("Name %1").arg(random.bounded(300)));
    // The 100 appended items with names already present must land after their equals, since their
    // ids are higher.
    sortFoundItems(items, Name, 1);
    QCOMPARE(items.size(), 10100);
    QVERIFY(inOrderAndStable(items));
    // Descending: an ordered list stays as it is.
    std::reverse(items.begin(), items.end());
    // Reversing a stable ascending list gives descending order with equal names in falling id
    // order. A descending sort must leave it exactly as it is.
    const QList<FoundItemInfo> descending = items;
    sortFoundItems(items, Name, 0);
    for (int i = 0; i < items.size(); ++i)
        QCOMPARE(items.at(i).record.id(), descending.at(i).record.id());
}

void tst_Searcher::filterListsOnlyOnceAskedFor_data()
{
    QTest::addColumn<QString>("asked");
    QTest::newRow("before the search") << "before";
    QTest::newRow("while it runs") << "during";
    QTest::newRow("after it ended") << "after";
}

// Filter lists are built only for a search started after a list model was asked for. Asking later
// starts a refresh that brings them and keeps the found list unchanged.
void tst_Searcher::filterListsOnlyOnceAskedFor()
{
    QFETCH(QString, asked);
    Setup setup;
    QVERIFY(setup.fixture.seeded());
    auto searcher = setup.searcher();
    QSignalSpy finished(searcher.data(), &SearcherImpl::finished);
    // Calling the getters is what asks for the lists, and the returned models are used for the
    // checks.
    const auto lists = [&] {
        return QList<QAbstractItemModel*> { searcher->documentTypesModel(), searcher->documentFlagsModel(),
            searcher->personsModel(), searcher->companiesModel(), searcher->labelsModel(),
            searcher->locationsModel(), searcher->storageLocationsModel() };
    };
    if (asked == "before")
        lists();
    searcher->setQueryText(QStringLiteral("invoice"));
    if (asked == "during")
        lists();
    QVERIFY(QTest::qWaitFor([&] { return finished.count() >= 1; }, 10000));
    const QStringList documents = names(searcher->foundItemsModel());
    QCOMPARE(documents, QStringList({ "Invoice Acme", "Report 50%_off" }));
    if (asked == "after") {
        // The search went without them; asking starts the refresh that brings them.
        for (QAbstractItemModel* list : lists())
            QCOMPARE(list->rowCount(), 0);
        QCOMPARE(searcher->mode(), Refresh);
    }
    // Asked before, one search brings the lists. Asked during or after the search, that search ran
    // without them, so a second one follows.
    const int searches = asked == "before" ? 1 : 2;
    QVERIFY(QTest::qWaitFor([&] { return finished.count() >= searches; }, 10000));
    // No further search follows.
    QCOMPARE(searcher->mode(), Idle);
    QCOMPARE(finished.count(), searches);
    QCOMPARE(names(searcher->foundItemsModel()), documents);
    // One expected entry list per model, in the order lists() returns them.
    const QList<QStringList> expected { { "document.type/invoice" },
        { "document.flag/blue", "document.flag/red" }, { "Anna Berg" }, { "Acme" }, { "Urgent" }, { "Bern" },
        { "Archive" } };
    const QList<QAbstractItemModel*> shown = lists();
    for (int i = 0; i < shown.size(); ++i)
        QCOMPARE(names(shown.at(i)), expected.at(i));
}

// Every word must match, each in any field and order. Results come in locale order, a repeated
// word finds no more, and blank text suggests nothing.
void tst_Searcher::suggestions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one word, locale order") << "be" << QStringList({ "Anna Berg", "Bern", "Beta GmbH" });
    QTest::newRow("every word must match") << "be gmbh" << QStringList({ "Beta GmbH" });
    QTest::newRow("repeated word") << "berg berg" << QStringList({ "Anna Berg" });
    QTest::newRow("blank") << "   " << QStringList();
}

void tst_Searcher::suggestions()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    Setup setup;
    QVERIFY(setup.fixture.seeded());
    auto searcher = setup.searcher();
    QSignalSpy reset(searcher->suggestionsModel(), &QAbstractItemModel::modelReset);
    searcher->requestSuggestions(QStringLiteral("be")); // before any search: nothing
    QVERIFY(reset.wait(5000));
    QCOMPARE(searcher->suggestionsModel()->rowCount(), 0);

    searcher->setQueryText(QString());
    QVERIFY(waitFinished(searcher.data()));
    {
        auto held = setup.fixture.connection(); // blank text needs no connection
        searcher->requestSuggestions(text);
        // Blank text is answered while the connection is still held, showing it needs none. Other
        // texts are answered once the connection is released.
        if (text.trimmed().isEmpty())
            QVERIFY(reset.wait(5000));
    }
    if (!text.trimmed().isEmpty())
        QVERIFY(reset.wait(5000));
    QCOMPARE(names(searcher->suggestionsModel()), expected);
}

void tst_Searcher::suggestionStatementsAgreeWithContextQueries_data()
{
    using P = QueryContextParameter;
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<P>>("applied");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    const QList<P> none;
    // Gamma is bound to the trashed document only, Delta to none: neither is ever suggested.
    QTest::newRow("all documents") << QString() << none << "a"
                                   << QStringList({ "Acme", "Alpha", "Anna Berg", "Archive", "Bern",
                                          "Beta GmbH", "Tax" });
    QTest::newRow("free text keeps all documents")
        << "notes" << none << "a e" << QStringList({ "Acme", "Anna Berg", "Archive", "Bern", "Beta GmbH" });
    // The applied company is left out of its own suggestions, and only documents of the found set
    // count.
    QTest::newRow("found set, applied left out")
        << QString() << QList<P>({ testing::parameter(P::typeCompany(), 1, "Acme") }) << "a"
        << QStringList({ "Alpha", "Anna Berg", "Archive", "Bern" });
    QTest::newRow("found set of a label")
        << QString() << QList<P>({ testing::parameter(P::typeLabel(), 4, "Tax") }) << "e"
        << QStringList({ "Archive", "Beta GmbH", "letter" });
    QTest::newRow("city, country and state match")
        << QString() << none << "switz be" << QStringList({ "Bern" });
    // A NUL would end the bound pattern: it is dropped as the search drops it.
    QTest::newRow("NUL in a word") << QString() << none << QStringLiteral("swi%1tz be").arg(QChar(0))
                                   << QStringList({ "Bern" });
}

// The suggestions' own statements give what the context queries give word by word.
void tst_Searcher::suggestionStatementsAgreeWithContextQueries()
{
    QFETCH(QString, query);
    QFETCH(QList<QueryContextParameter>, applied);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    testing::SearchFixture fixture;
    QVERIFY(fixture.seeded());
    QVERIFY(
        fixture.exec("insert into Tags(id, name, type) values (8, 'Gamma', 'vaj.data.tags.OrganizationTag'), "
                     "(9, 'Delta', 'vaj.data.tags.OrganizationTag')"));
    QVERIFY(fixture.exec(
        "insert into Companies(id, tagId, displayName) values (3, 8, 'Gamma'), (4, 9, 'Delta')"));
    QVERIFY(fixture.exec("insert into DocumentsTags(documentId, tagId) values (5, 8)"));
    QueryContextData data;
    // An empty query is stored as a null string.
    data.query = query.isEmpty() ? QString() : query;
    data.parameters = applied;
    const auto found = fixture.search(data);
    QVERIFY(found.ok);
    SuggestionsState state;
    state.parameterGetters = found.result.parameterGetters;
    // The found result knows its document set. The copy with documentSetKnown cleared makes the
    // lookup take the word-by-word path, and both must give the same list.
    QVERIFY(state.parameterGetters.documentSetKnown);
    SuggestionsState wordByWord = state;
    wordByWord.parameterGetters.documentSetKnown = false;
    const auto handle = fixture.connection();
    const auto shown = [&](const SuggestionsState& s) {
        QStringList list;
        for (const QueryContextParameter& p : lookUpSuggestions(*handle, s, text))
            list << p.name();
        return list;
    };
    QCOMPARE(shown(state), expected);
    QCOMPARE(shown(wordByWord), expected);
}

void tst_Searcher::suggestionsCappedPerKind()
{
    testing::SearchFixture fixture;
    QVERIFY(fixture.seeded());
    // 60 companies "Cap 1" to "Cap 60" on document 1, added in reverse order.
    for (int i = 60; i >= 1; --i) {
        // Each company gets its own tag with the same number, bound to document 1 so it is in the
        // found set.
        QVERIFY(
            fixture.exec("insert into Tags(id, name, type) values (?, ?, 'vaj.data.tags.OrganizationTag')",
                { 100 + i, QString("Cap %1").arg(i) }));
        QVERIFY(fixture.exec("insert into Companies(id, tagId, displayName) values (?, ?, ?)",
            { 100 + i, 100 + i, QString("Cap %1").arg(i) }));
        QVERIFY(fixture.exec("insert into DocumentsTags(documentId, tagId) values (1, ?)", { 100 + i }));
    }
    const auto found = fixture.search(QueryContextData());
    QVERIFY(found.ok);
    SuggestionsState state;
    state.parameterGetters = found.result.parameterGetters;
    const auto handle = fixture.connection();
    // Both lookups stop at suggestionsPerKind. The last name, Cap 50, means names sort
    // numerically: text order would put Cap 10 second.
    for (bool statements : { true, false }) {
        state.parameterGetters.documentSetKnown = statements;
        const QList<QueryContextParameter> list = lookUpSuggestions(*handle, state, "cap");
        QCOMPARE(list.size(), suggestionsPerKind);
        QCOMPARE(list.first().name(), QString("Cap 1"));
        QCOMPARE(list.last().name(), QString("Cap 50"));
    }
}

void tst_Searcher::longListIsShownFromItsFirstPageThenWhole()
{
    Setup setup;
    QVERIFY(setup.fixture.seeded());
    // One transaction wraps the many inserts.
    setup.fixture.exec("begin");
    QStringList plans;
    // firstPageSize + 150 documents, their names repeating every 700.
    for (int i = 0; i < firstPageSize + 150; ++i)
        plans << QStringLiteral("Plan %1").arg(i % 700);
    setup.fixture.addNamedDocuments(plans);
    setup.fixture.exec("commit");
    QueryContextData data;
    data.query = QStringLiteral("plan");
    data.sortBy = Name;
    data.sortDirection = 0;
    // The fixture's direct search gives the reference ids in the order the searcher must show.
    const auto whole = setup.fixture.search(data);
    QVERIFY(whole.ok);
    QCOMPARE(whole.ids.size(), plans.size());

    auto searcher = setup.searcher();
    QAbstractItemModel* model = searcher->foundItemsModel();
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    // What a caller sees at each signal: the first page, then at finished() the whole list.
    QList<int> rowsAtFirstPage, rowsAtFinished;
    connect(
        searcher.data(), &SearcherImpl::firstPageReady, this, [&] { rowsAtFirstPage << model->rowCount(); });
    connect(searcher.data(), &SearcherImpl::finished, this, [&] { rowsAtFinished << model->rowCount(); });
    searcher->startSearch(data);
    QVERIFY(waitFirstPage(searcher.data()));
    QCOMPARE(rowsAtFirstPage, QList<int>({ firstPageSize }));
    // The rest is added after the first page; suggestions asked for meanwhile stop its reading,
    // which starts again after them.
    QSignalSpy suggested(searcher->suggestionsModel(), &QAbstractItemModel::modelReset);
    searcher->requestSuggestions(QStringLiteral("pla"));
    QVERIFY(suggested.count() == 1 || suggested.wait(10000));
    QVERIFY(inserted.count() == 1 || inserted.wait(10000));
    QCOMPARE(inserted.count(), 1);
    // The single insertion starts at row firstPageSize, right after the first page.
    QCOMPARE(inserted.first().at(1).toInt(), firstPageSize);
    QTRY_COMPARE_WITH_TIMEOUT(rowsAtFinished, QList<int>({ int(plans.size()) }), 10000);
    auto ids = [&] {
        QList<qulonglong> list;
        for (int row = 0; row < model->rowCount(); ++row)
            list << model->index(row, 0).data(Qt::UserRole).toULongLong();
        return list;
    };
    QCOMPARE(ids(), whole.ids);

    // The rest gives way to a search of another searcher and is read after it.
    inserted.clear();
    rowsAtFinished.clear();
    searcher->startSearch(data);
    QVERIFY(waitFirstPage(searcher.data()));
    // The other searcher's search interrupts reading the rest, which still arrives as one
    // insertion with the same ids.
    auto other = setup.searcher();
    other->setQueryText(QStringLiteral("notes"));
    QTRY_COMPARE_WITH_TIMEOUT(rowsAtFinished, QList<int>({ int(plans.size()) }), 10000);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(ids(), whole.ids);
    other->waitForFinished();

    // A search started before the rest arrives drops it: the list is the new search's alone, and
    // the one finished() is the new search's.
    searcher->startSearch(data);
    QVERIFY(waitFirstPage(searcher.data()));
    inserted.clear();
    rowsAtFinished.clear();
    searcher->setQueryText(QStringLiteral("notes"));
    // Only one document matches notes, and no rowsInserted is sent because the rest of the earlier
    // search is dropped.
    QTRY_COMPARE_WITH_TIMEOUT(rowsAtFinished, QList<int>({ 1 }), 10000);
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(inserted.count(), 0);
    // Nor is a refresh, which reads the list whole, shown in pages.
    rowsAtFinished.clear();
    // This search's rest gives the one rowsInserted. The refresh from the update reads the whole
    // list and adds none, yet ends with the same ids.
    searcher->startSearch(data);
    QTRY_COMPARE_WITH_TIMEOUT(rowsAtFinished.size(), 1, 10000);
    QCOMPARE(inserted.count(), 1);
    emit setup.fixture.model->domainModelUpdated();
    QTRY_COMPARE_WITH_TIMEOUT(rowsAtFinished.size(), 2, 10000);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(ids(), whole.ids);
}

void tst_Searcher::resultTableStaysBounded()
{
    Setup setup;
    QVERIFY(setup.fixture.seeded());
    auto searcher = setup.searcher();
    // Four searches run one after another, then two overlap, so several superseded searches leave
    // rows to remove.
    for (const char* text : { "r", "re", "rep", "repo" }) {
        searcher->setQueryText(QString::fromLatin1(text));
        QVERIFY(waitFinished(searcher.data()));
    }
    searcher->setQueryText(QStringLiteral("report"));
    searcher->setQueryText(QStringLiteral("invoice"));
    QVERIFY(waitFinished(searcher.data()));
    searcher->waitForFinished();
    // The rows of the superseded searches go on the pool once the last one ended.
    setup.provider.waitForCleanups();
    const qint64 current = setup.provider.nextQueryId() - 2;
    QCOMPARE(setup.fixture
                 .scalar("select count(*) from [DocumentSearchResult] where [queryId] not in (?, ?)",
                     { current, current + 1 })
                 .toInt(),
        0);
    // The current search's rows stay.
    QVERIFY(setup.fixture.scalar("select count(*) from [DocumentSearchResult]").toInt() > 0);
    // A searcher that goes takes its rows along.
    searcher.reset();
    // Once the cleanup of the released searcher has run, the table is empty.
    setup.provider.waitForCleanups();
    QCOMPARE(setup.fixture.scalar("select count(*) from [DocumentSearchResult]").toInt(), 0);
}

// An InterruptGuard stops the statement running on its connection, and once the guard is gone the
// same connection runs statements normally.
void tst_Searcher::interruptGuardStopsTheRunningStatement()
{
    testing::SearchFixture fixture;
    const auto handle = fixture.connection();
    // A recursive CTE counting to %1 gives a statement of chosen length.
    const QString count = "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                          "select count(*) from n";
    {
        // With a callback that always returns true, the guard interrupts the statement.
        InterruptGuard guard(*handle, [] { return true; });
        QSqlQuery query(*handle);
        // Would run for many seconds without the guard.
        QVERIFY(!query.exec(count.arg(1000000000)));
        QCOMPARE(query.lastError().nativeErrorCode(), QString("9")); // SQLITE_INTERRUPT
    }
    QSqlQuery query(*handle);
    // After the guard's scope the count to 100000 completes, so the interrupt does not carry over.
    QVERIFY(query.exec(count.arg(100000)) && query.next());
    QCOMPARE(query.value(0).toInt(), 100000);
}

// QTEST_MAIN creates a full application object before running the tests.
QTEST_MAIN(tst_Searcher)
#include "tst_searcher.moc"
