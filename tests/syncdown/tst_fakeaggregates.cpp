// The fake API server's aggregate store and read routes, through a real signed client: what the
// down-sync tests rely on of it.
#include "apifixture.h"
#include "plugins/vaj.network.oauth/authenticatedreply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using vaj::network::AuthenticatedReply;
using vaj::test::FakeAggregates;

// Each test runs against the ApiFixture m_f. cleanup() fails a test whenever expectNoRefusals
// reports a refused request. bulkRefusesTooManyIds provokes a refusal on purpose, so it calls
// takeRefusals for that refusal before it ends.
class tst_FakeAggregates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A failure in initTestCase stops Qt Test before any test function runs, so no test runs
    // without the fixture's certificates.
    void initTestCase() { QVERIFY2(m_f.valid(), "the openssl tool makes the test certificates"); }
    void init() { m_f.init(); }
    void cleanup();
    void storeKeepsFactsPositionsAndDeletion();
    void listAndBulkReadWhatTheUserMaySee();
    void bulkRefusesTooManyIds();
    void graphServesEdgesAndEvents();
    void failsTheChosenRequestAndDatesItsAnswers();

private:
    // The reply's JSON, or an invalid document on error (its code in *code).
    QJsonDocument fetch(QObject* replyObject, int* code = nullptr, QByteArray* date = nullptr);

    ApiFixture m_f;
};

void tst_FakeAggregates::cleanup()
{
    QByteArray message;
    // The refusal check is taken before m_f.cleanup() but asserted after it. QVERIFY2 returns from
    // the function on failure, and asserting first would skip the teardown.
    const bool clean = m_f.fake->expectNoRefusals(&message);
    m_f.cleanup();
    QVERIFY2(clean, message.constData());
}

// Waits up to 20 seconds for either signal. A timeout and an error both give a null document, and
// only an error sets *code. A caller that passes code therefore sees it unchanged after a timeout,
// which is 0 in these tests.
QJsonDocument tst_FakeAggregates::fetch(QObject* replyObject, int* code, QByteArray* date)
{
    // A reply deletes itself after a failed transfer.
    QPointer<AuthenticatedReply> reply(qobject_cast<AuthenticatedReply*>(replyObject));
    // The spies must connect while the reply is alive. Their recorded arguments stay readable
    // after a failed reply has deleted itself.
    QSignalSpy finished(reply.data(), &AuthenticatedReply::finished);
    QSignalSpy failed(reply.data(), &AuthenticatedReply::error);
    // qWaitFor keeps the event loop turning, which the transfer needs in order to progress. It
    // yields false once 20000 ms pass without either signal.
    const bool answered = QTest::qWaitFor([&] { return !finished.isEmpty() || !failed.isEmpty(); }, 20000);
    // Date is read through the QPointer and before deleteLater, so a reply that has already
    // deleted itself is never touched. After a timeout the header is still read from the live
    // reply.
    if (date && reply)
        *date = reply->rawHeader("Date");
    if (reply)
        reply->deleteLater();
    if (!answered)
        return QJsonDocument();
    if (!failed.isEmpty()) {
        if (code)
            *code = failed.first().at(1).toInt();
        return QJsonDocument();
    }
    // The finished signal's first argument is the parsed body, read out as a QJsonDocument.
    return finished.first().first().value<QJsonDocument>();
}

void tst_FakeAggregates::storeKeepsFactsPositionsAndDeletion()
{
    FakeAggregates& store = *m_f.aggregates;
    const QString id = store.create(m_f.user, QStringLiteral("label"), { { "label/name", "Tax" } });
    // The overload that takes an explicit id refuses an id already in use, here the one just
    // returned, and a string that does not parse as an id.
    QVERIFY(!store.create(id, m_f.user, QStringLiteral("label"), {}));
    QVERIFY(!store.create(QStringLiteral("{not-an-id}"), m_f.user, QStringLiteral("label"), {}));
    const qint64 created = store.aggregate(id)->modifiedMs;
    QVERIFY(store.setFacts(id, { { "label/name", "Taxes" }, { "trash/trashed", true } }));
    // A Null value removes the key instead of storing null. The facts therefore end as the single
    // label/name, and the earlier call had already replaced Tax with Taxes.
    QVERIFY(store.setFacts(id, { { "trash/trashed", QJsonValue::Null } }));
    QVERIFY(store.advancePosition(id, 3));
    QVERIFY(store.markDeleted(id));
    const auto stored = store.aggregate(id);
    QCOMPARE(stored->facts, QJsonObject({ { "label/name", "Taxes" } }));
    // 6 fits one step each for the two setFacts calls and for markDeleted, plus the 3 from
    // advancePosition, counted from 0. The next test's _pos of 1 after one setFacts fits the same
    // count.
    QCOMPARE(stored->position, 6);
    QVERIFY(stored->deleted);
    // The check is >= and not >, because several calls can fall within the same millisecond.
    QVERIFY(stored->modifiedMs >= created);
    // setFacts fails for an id that no create call returned.
    QVERIFY(!store.setFacts(QStringLiteral("00000000-0000-0000-0000-000000000001"), {}));
}

void tst_FakeAggregates::listAndBulkReadWhatTheUserMaySee()
{
    FakeAggregates& store = *m_f.aggregates;
    const QString own = store.create(m_f.user, QStringLiteral("document"), { { "document/name", "a" } });
    const QString otherUsers = store.create(QStringLiteral("bob@example.com"), QStringLiteral("label"), {});
    const QString publicCompany = store.create(QString(), QStringLiteral("company"), {});
    const QString referenced = store.create(QStringLiteral("bob@example.com"), QStringLiteral("person"), {});
    // This edge is the only link to bob's person, and it makes that person show up in the user's
    // list.
    QVERIFY(store.appendEdgeEvent(m_f.user, QStringLiteral("edge/add"), own, referenced));

    // The list holds the user's own aggregates, aggregates their graph's edges point at even when
    // another user owns them, and their user aggregate. It leaves out another user's unreferenced
    // aggregate, an ownerless one and the graph itself.
    const QJsonArray listed = fetch(m_f.api->get(QStringLiteral("/me/aggregates"))).array();
    QStringList ids;
    for (const QJsonValue& id : listed)
        ids << id.toString();
    QVERIFY(ids.contains(own));
    QVERIFY(ids.contains(referenced));
    QVERIFY(ids.contains(store.userAggregateId(m_f.user)));
    QVERIFY(!ids.contains(otherUsers));
    QVERIFY(!ids.contains(publicCompany));
    QVERIFY(!ids.contains(store.graphId(m_f.user)));

    // Changed since: only what changed at or after the time asked for.
    const qint64 later = store.aggregate(referenced)->modifiedMs + 1;
    store.setFacts(own, { { "document/name", "b" } });
    const QJsonArray changed
        = fetch(m_f.api->get(QStringLiteral("/me/aggregates?modified-since=%1").arg(later))).array();
    QCOMPARE(changed, QJsonArray { own });
    // listSince records the modified-since value of each List request in order. The first request
    // sent none and is recorded as -1.
    QCOMPARE(store.listSince(), (QList<qint64> { -1, later }));

    // The bulk body is a JSON array of ids. otherUsers is silently left out rather than refused,
    // so three ids give two objects: own first, then the ownerless company, which bulk read
    // returns although the list hides it.
    const QJsonArray read = fetch(m_f.api->post(QStringLiteral("/aggregates/bulk"),
                                      QJsonDocument(QJsonArray { own, otherUsers, publicCompany }).toJson()))
                                .array();
    QCOMPARE(read.size(), 2);
    QCOMPARE(read.at(0).toObject().value("_id").toString(), own);
    QCOMPARE(read.at(0).toObject().value("_domain").toString(), QStringLiteral("document"));
    QCOMPARE(read.at(0).toObject().value("_pos").toInt(), 1);
    QCOMPARE(read.at(0).toObject().value("document/name").toString(), QStringLiteral("b"));
    QCOMPARE(read.at(1).toObject().value("_id").toString(), publicCompany);

    // The graph is reached in two steps: /identity names the user aggregate, and that aggregate's
    // graph/document-tags fact names the graph id.
    const QJsonObject identity = fetch(m_f.api->get(QStringLiteral("/identity"))).object();
    QCOMPARE(identity.value("identity").toString(), store.userAggregateId(m_f.user));
    const QJsonObject user
        = fetch(m_f.api->get(QLatin1Char('/') + identity.value("identity").toString())).object();
    QCOMPARE(user.value("graph/document-tags").toString(), store.graphId(m_f.user));

    int code = 0;
    // Reading another user's aggregate directly by its id answers 404.
    QVERIFY(fetch(m_f.api->get(QLatin1Char('/') + otherUsers), &code).isNull());
    QCOMPARE(code, 404);
    // List counts the two /me/aggregates requests. Aggregate counts both direct reads, the user
    // aggregate and the refused one, so refused reads are counted and /identity is not counted
    // under Aggregate.
    QCOMPARE(store.requestCount(FakeAggregates::Route::List), 2);
    QCOMPARE(store.requestCount(FakeAggregates::Route::Bulk), 1);
    QCOMPARE(store.requestCount(FakeAggregates::Route::Aggregate), 2);
}

void tst_FakeAggregates::bulkRefusesTooManyIds()
{
    QJsonArray ids;
    // i <= MaxBulkIds yields one id more than the limit, for example 101 for a limit of 100.
    for (int i = 0; i <= FakeAggregates::MaxBulkIds; ++i)
        ids.append(QUuid::createUuid().toString(QUuid::WithoutBraces));
    int code = 0;
    QVERIFY(fetch(m_f.api->post(QStringLiteral("/aggregates/bulk"), QJsonDocument(ids).toJson()), &code)
                .isNull());
    QCOMPARE(code, 400);
    // The over-limit request is the one refusal recorded. Taking it keeps cleanup() from failing
    // the test.
    QCOMPARE(m_f.fake->takeRefusals().size(), 1);
    // With exactly MaxBulkIds ids the request passes. The random ids match no aggregate, so the
    // answer is an empty array.
    ids.removeLast();
    QCOMPARE(fetch(m_f.api->post(QStringLiteral("/aggregates/bulk"), QJsonDocument(ids).toJson())).array(),
        QJsonArray());
}

void tst_FakeAggregates::graphServesEdgesAndEvents()
{
    FakeAggregates& store = *m_f.aggregates;
    const QString graph = store.graphId(m_f.user);
    QVERIFY(store.appendEdgeEvent(m_f.user, QStringLiteral("edge/add"), "d1", "a"));
    // The two extra arguments become the event's _issuer and _issuer/version, as the first event
    // read back below shows.
    QVERIFY(store.appendEdgeEvent(m_f.user, QStringLiteral("edge/add"), "d2", "a", "ui.user", "1.4"));
    QVERIFY(store.appendEdgeEvent(m_f.user, QStringLiteral("edge/add"), "d2", "b"));
    QVERIFY(store.appendEdgeEvent(m_f.user, QStringLiteral("edge/rewire"), "a", "b"));
    QVERIFY(store.appendEdgeEvent(m_f.user, QStringLiteral("edge/remove"), "d1", "b"));
    QVERIFY(!store.appendEdgeEvent(m_f.user, QStringLiteral("edge/bend"), "d1", "b"));
    // Five events were accepted. The refused edge/bend does not advance the position, which is why
    // it reads 5.
    QCOMPARE(store.graphPosition(m_f.user), 5);

    const QJsonObject whole = fetch(m_f.api->get(QLatin1Char('/') + graph)).object();
    QCOMPARE(whole.value("_domain").toString(), QStringLiteral("graph"));
    QCOMPARE(whole.value("_pos").toInt(), 5);
    // [d2, b] is the one edge left if edge/rewire moves every edge ending at a onto b, merging
    // d2's two edges into one. edge/remove then drops d1 to b.
    QCOMPARE(whole.value("edges").toArray(), QJsonArray { QJsonArray({ "d2", "b" }) });

    // from=1 skips the first event, so four of the five come back. Index 0 is the d2 to a event
    // with its issuer fields, and index 2 is the rewire, the fourth event appended.
    const QJsonArray events = fetch(m_f.api->get(QStringLiteral("/%1/events?from=1").arg(graph))).array();
    QCOMPARE(events.size(), 4);
    QCOMPARE(events.at(0).toObject(),
        QJsonObject({ { "_event", "edge/add" }, { "source", "d2" }, { "target", "a" },
            { "_issuer", "ui.user" }, { "_issuer/version", "1.4" } }));
    QCOMPARE(events.at(2).toObject().value("_event").toString(), QStringLiteral("edge/rewire"));
    // Reading the graph by id counts under Graph, not Aggregate. The events read counts under
    // GraphEvents.
    QCOMPARE(store.requestCount(FakeAggregates::Route::Graph), 1);
    QCOMPARE(store.requestCount(FakeAggregates::Route::GraphEvents), 1);
}

void tst_FakeAggregates::failsTheChosenRequestAndDatesItsAnswers()
{
    // With 1 as the second argument, the first List request passes, the second fails with 503 and
    // the third passes. The failed request is still counted, which gives 3.
    m_f.aggregates->failRequest(FakeAggregates::Route::List, 1, 503);
    // The offset is in milliseconds, so the fake server's clock runs one hour behind.
    m_f.fake->setClockOffset(-3600 * 1000);
    QByteArray date;
    QVERIFY(fetch(m_f.api->get(QStringLiteral("/me/aggregates")), nullptr, &date).isArray());
    // The C locale parses English day and month names whatever the system locale is. toDateTime
    // yields local time, so the spec is set to UTC afterwards.
    QDateTime served = QLocale::c().toDateTime(
        QString::fromLatin1(date), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
    QVERIFY2(served.isValid(), date.constData());
    served.setTimeSpec(Qt::UTC);
    // The served time must lie within 120 seconds of now minus 3600 s. This allows for the
    // header's whole-second precision and the time spent on the request.
    QVERIFY(qAbs(served.secsTo(QDateTime::currentDateTimeUtc().addSecs(-3600))) < 120);
    int code = 0;
    QVERIFY(fetch(m_f.api->get(QStringLiteral("/me/aggregates")), &code).isNull());
    QCOMPARE(code, 503);
    QVERIFY(fetch(m_f.api->get(QStringLiteral("/me/aggregates"))).isArray());
    QCOMPARE(m_f.aggregates->requestCount(FakeAggregates::Route::List), 3);
}

QTEST_GUILESS_MAIN(tst_FakeAggregates)
#include "tst_fakeaggregates.moc"
