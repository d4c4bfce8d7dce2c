// The up-sync runner on the real domain model against the strict fake API server.
#include "model/document.h"
#include "model/label.h"
#include "model/location.h"
#include "model/person.h"
#include "model/project.h"
#include "upsyncfixture.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using namespace vaj::model;
using namespace vaj::network::sync;

namespace {

// Builds Parameters whose issuer is "ui.user". Tests pass it to model calls that stand for edits
// by the user; some setups pass a default Parameters() instead.
Parameters byUser()
{
    Parameters parameters;
    parameters.issuer = QStringLiteral("ui.user");
    return parameters;
}

// Reads the "_aggregate" member of a command envelope as an object. For creates this is the signed
// id, whose "id" the tests compare. For edge and fact commands "_aggregate" is a plain string, so
// QJsonValue::toObject yields an empty object.
QJsonObject signedIdOf(const QJsonObject& command)
{
    return command.value("_aggregate").toObject();
}

} // namespace

// Each test drives UpSyncRunner against the fixture's fake server and checks four things: the
// envelopes the fake accepted, the refusals it logged, the sync states of history events, and the
// positions kept for aggregates and the graph.
class tst_UpSyncRunner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void sendsEveryKindInLogOrderWithExactEnvelopes();
    void createAndBindInOneMillisecondGoInLogOrder();
    void eventsThatCanNeverBeSentAreSetAside();
    void serverInTroubleEndsTheRunAndTheEventGoesNextTime();
    void bindingWaitsForItsTagAndNeverGoesAsHalfAnEdge();
    void cancelDuringAPostCountsTheAnswerThenStops();
    void failedMarkUndoesTheCounterAndStops();
    void missingDependenciesAreReported();
    void conflictReadsDownThenSendsAgainWithTheNewPosition();
    void secondConflictAfterAReadSetsTheEventAside();
    void graphMovingAgainDuringTheResendReadsAgain_data();
    void graphMovingAgainDuringTheResendReadsAgain();
    void createWhoseAnswerWasLostGoesAgainUnderItsKeptIdThenReads();
    void graphPositionsLiveInTheDatabase();

private:
    // Runs once; true when the run ended with done(), else *error holds its error.
    bool runOnce(QString* error = nullptr, int* code = nullptr);
    // Runs once: "done", "read down" or "error: " and the message.
    QString runOutcome();
    // A label on the document on both sides, bound locally by the user (not yet sent); the fake's
    // graph already moved on through another device.
    qulonglong bindWhileAnotherDeviceBound(QString* documentAggregate);
    // Adds a local "invoice" document already registered on the fake at aggregate position 0,
    // writes that aggregate's id through the pointer (which must not be null) and returns the
    // local id.
    qulonglong addDocumentOnServer(QString* aggregate);

    // Qt Test calls init() before and cleanup() after every test function, so each test starts
    // from a fresh fixture.
    UpSyncFixture f;
};

void tst_UpSyncRunner::init()
{
    // The fake API is checked before the fixture is set up, since the fixture's setup builds on
    // it.
    QVERIFY(f.api.valid());
    f.init();
    QVERIFY(f.valid());
}

void tst_UpSyncRunner::cleanup()
{
    QByteArray refusals;
    // Refusals are collected before f.cleanup() tears the fixture down. The check comes after it
    // because a failing QVERIFY2 returns at once and would otherwise skip the cleanup.
    const bool clean = f.api.fake->expectNoRefusals(&refusals);
    f.cleanup();
    QVERIFY2(clean, refusals.constData());
}

bool tst_UpSyncRunner::runOnce(QString* error, int* code)
{
    // The spies exist before run() so a signal emitted synchronously inside run() is still caught.
    QSignalSpy done(f.runner.get(), &UpSyncRunner::done);
    QSignalSpy failed(f.runner.get(), &UpSyncRunner::error);
    f.runner->run();
    // Waits up to 30 s. A run that ends only with readDownNeeded is not spied here, so it times
    // out and counts as false with *error left unchanged.
    if (!QTest::qWaitFor([&] { return !done.isEmpty() || !failed.isEmpty(); }, 30000))
        return false;
    // An error wins over done. The signal's first argument is the message and its second the code,
    // e.g. 503 when the fake answers "unavailable".
    if (!failed.isEmpty()) {
        if (error)
            *error = failed.first().at(0).toString();
        if (code)
            *code = failed.first().at(1).toInt();
        return false;
    }
    return true;
}

// Like runOnce, but it also listens for readDownNeeded. An error is reported first, then a
// read-down request, then done; a run that emits nothing within 30 s gives "no end".
QString tst_UpSyncRunner::runOutcome()
{
    QSignalSpy done(f.runner.get(), &UpSyncRunner::done);
    QSignalSpy failed(f.runner.get(), &UpSyncRunner::error);
    QSignalSpy behind(f.runner.get(), &UpSyncRunner::readDownNeeded);
    f.runner->run();
    if (!QTest::qWaitFor([&] { return !done.isEmpty() || !failed.isEmpty() || !behind.isEmpty(); }, 30000))
        return QStringLiteral("no end");
    if (!failed.isEmpty())
        return QStringLiteral("error: ") + failed.first().at(0).toString();
    return behind.isEmpty() ? QStringLiteral("done") : QStringLiteral("read down");
}

qulonglong tst_UpSyncRunner::bindWhileAnotherDeviceBound(QString* documentAggregate)
{
    // The document exists on both sides at position 0 before anything else, so the binding's
    // source already has an aggregate.
    const qulonglong documentId = addDocumentOnServer(documentAggregate);
    Label taxes;
    taxes.setName("Taxes");
    if (!f.model->model->addLabel(taxes, byUser(), true))
        return 0;
    // The label gets its own aggregate at position 0, so the binding later needs no create.
    f.addSynced(ModelType::Label, taxes.id(), "label", 0);
    // A second label aggregate and an edge/add on the user's graph stand for the other device.
    // This moves the fake's graph to 1 while this device's positions stay where they were.
    const QString other = f.api.aggregates->create(f.api.user, "label", {});
    f.api.aggregates->appendEdgeEvent(f.api.user, "edge/add", *documentAggregate, other);
    // Everything logged so far counts as sent, so the bind made next is the only unsent event.
    // Returns 0 if either model call fails.
    f.markAllSent();
    return f.model->model->bindTagToDocument(documentId, TagType::Label, taxes.id(), byUser()) ? documentId
                                                                                               : 0;
}

void tst_UpSyncRunner::conflictReadsDownThenSendsAgainWithTheNewPosition()
{
    Location town;
    town.setName("Town");
    QVERIFY(f.model->model->addLocation(town, Parameters(), true));
    // The location is registered at aggregate position 3, and the fake then moves it on by 2 to 5.
    // The later refusal shows the arithmetic: this device sends 3+1=4, the fake expects 5+1=6.
    const QString townAggregate = f.addSynced(ModelType::Location, town.id(), "location", 3);
    f.api.aggregates->advancePosition(townAggregate, 2);
    QString documentAggregate;
    QVERIFY(bindWhileAnotherDeviceBound(&documentAggregate));
    QVERIFY(f.model->model->updateLocation(town.id(), { { "name", "Old Town" } }, byUser()));

    // The binding is behind the graph: nothing is set aside, the runner asks for a read.
    QCOMPARE(runOutcome(), QStringLiteral("read down"));
    // The bind went with graph order 0 against a graph the other device left at 1. The two newest
    // events, the bind and the location update, both keep state 0.
    QCOMPARE(f.api.fake->takeRefusals(), QStringList { "409 POST /command: graph order 0, expected 1" });
    QCOMPARE(f.syncStates().mid(f.syncStates().size() - 2), (QList<int> { 0, 0 }));
    // What the down-sync stores of the graph it read; the same event goes again at that order.
    QVERIFY(f.user->setGraphPosition(User::Down, f.api.aggregates->graphPosition(f.api.user)));
    QCOMPARE(runOutcome(), QStringLiteral("read down"));
    QCOMPARE(f.commands->acceptedCommands().last().value("_order").toInt(), 1);
    QCOMPARE(f.user->graphPosition(User::Up), 2);
    QCOMPARE(f.model->scalar("SELECT position FROM SyncGraphPositions WHERE direction=0").toInt(), 2);
    // The update of the location is behind its aggregate in the same way.
    QCOMPARE(f.api.fake->takeRefusals(), QStringList { "409 POST /command: order 4, expected 6" });
    SyncInfoPtr info = f.model->model->getSyncInfoById(ModelType::Location, town.id());
    // Setting the local aggregate position to 5, as a read would, lets the update go at order 6.
    // The third run ends done, with no event left unsent (0) or set aside (2).
    info->setAggregatePos(5);
    QVERIFY(f.model->model->saveSyncInfo(*info));
    QCOMPARE(runOutcome(), QStringLiteral("done"));
    QCOMPARE(f.commands->acceptedCommands().last().value("_order").toInt(), 6);
    QVERIFY(!f.syncStates().contains(0));
    QVERIFY(!f.syncStates().contains(2));
}

void tst_UpSyncRunner::secondConflictAfterAReadSetsTheEventAside()
{
    QString documentAggregate;
    // The read-down asked for by the first run is never followed by storing a new graph position,
    // so the resend meets the same conflict.
    const qulonglong documentId = bindWhileAnotherDeviceBound(&documentAggregate);
    QVERIFY(documentId);
    const qulonglong eventId = f.model->lastHistoryId();
    QCOMPARE(runOutcome(), QStringLiteral("read down"));
    // A read that brings nothing new (the position stays): the second refusal is for good.
    QCOMPARE(runOutcome(), QStringLiteral("done"));
    // One refusal per run. The second sets the bind aside (state 2) with one warning that names
    // the event id, its type and the server's reason, and nothing is ever accepted.
    QCOMPARE(f.api.fake->takeRefusals().size(), 2);
    QCOMPARE(f.syncStates().last(), 2);
    const QStringList warnings = f.api.log->matching("can never be sent and is set aside");
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(
        warnings.first().contains(QStringLiteral("History event %1 of type document/bindLabel").arg(eventId))
            && warnings.first().contains("graph order 0, expected 1"),
        qPrintable(warnings.first()));
    QCOMPARE(f.commands->acceptedCommands().size(), 0);
}

void tst_UpSyncRunner::graphMovingAgainDuringTheResendReadsAgain_data()
{
    // "moves" is how many edge/add commands make the fake's graph move on; "reads" is how many
    // read-down rounds the test expects.
    QTest::addColumn<int>("moves");
    QTest::addColumn<int>("reads");
    // A third writer binds while the binding goes again after each read.
    QTest::newRow("writer stops") << 3 << 3;
    // It never stops: the reads are bounded, then the binding is set aside.
    QTest::newRow("writer never stops") << 1000 << int(UpSyncRunner::MaxBehindReads);
}

void tst_UpSyncRunner::graphMovingAgainDuringTheResendReadsAgain()
{
    QFETCH(int, moves);
    QFETCH(int, reads);
    // The runner's behind-retry delay is cut to 1 ms so the bounded row, with its many rounds,
    // stays quick.
    f.runner->setBehindRetryDelayMs(1);
    QString documentAggregate;
    QVERIFY(bindWhileAnotherDeviceBound(&documentAggregate));
    int moved = 0;
    // Each edge/add the fake receives, up to "moves" of them, appends one more graph event. The
    // 3-move row traces as sends at orders 0, 2, 3 and 4: the first three are refused and each is
    // followed by a read, and the fourth meets no move and is accepted.
    connect(f.commands, &vaj::test::FakeCommands::commandReceived, this, [&](const QJsonObject& command) {
        if (command.value("_command").toString() == "edge/add" && moved < moves) {
            ++moved;
            QVERIFY(f.api.aggregates->appendRawGraphEvent(
                f.api.user, QJsonObject { { "_event", "edge/other" } }));
        }
    });
    QString outcome = runOutcome();
    int readsDone = 0;
    // The cap of 20 keeps a runner that never sets the binding aside from looping the test
    // forever.
    while (outcome == QLatin1String("read down") && readsDone < 20) {
        // What a down-sync stores of the graph it read.
        QVERIFY(f.user->setGraphPosition(User::Down, f.api.aggregates->graphPosition(f.api.user)));
        ++readsDone;
        outcome = runOutcome();
    }
    QCOMPARE(outcome, QStringLiteral("done"));
    QCOMPARE(readsDone, reads);
    // When the writer stops within the bound there is one refusal per read. Otherwise one more
    // refusal, the one after the last allowed read, sets the binding aside.
    QCOMPARE(f.api.fake->takeRefusals().size(), moves < reads + 1 ? reads : reads + 1);
    if (moves < reads + 1) {
        QCOMPARE(f.syncStates().last(), 1);
        QCOMPARE(f.commands->acceptedCommands().size(), 1);
        // After the accepted bind, the stored up position matches the fake's graph exactly.
        QCOMPARE(f.user->graphPosition(User::Up), f.api.aggregates->graphPosition(f.api.user));
    } else {
        QCOMPARE(f.syncStates().last(), 2);
        QCOMPARE(f.api.log->matching("can never be sent and is set aside").size(), 1);
    }
}

void tst_UpSyncRunner::createWhoseAnswerWasLostGoesAgainUnderItsKeptIdThenReads()
{
    Label taxes;
    taxes.setName("Taxes");
    QVERIFY(f.model->model->addLabel(taxes, byUser(), true));
    // The server takes the create, but its answer never arrives (a crash or a cut line).
    f.commands->loseNextAnswer("label/create", 503);
    QVERIFY(runOutcome().startsWith("error: "));
    // The signed id fetched for the create stays kept against its history event, and the event
    // stays unsent, so the next run can reuse the id.
    QCOMPARE(f.model->scalar("SELECT count(*) FROM HistoryEventSignedIds").toInt(), 1);
    QCOMPARE(f.syncStates().last(), 0);

    // Refused, whatever the answer's form: the aggregate may be there, which only a read shows
    // (the down-sync takes it as this create's); nothing is set aside or made twice.
    QCOMPARE(runOutcome(), QStringLiteral("read down"));
    const QList<QJsonObject> received = f.commands->receivedCommands();
    QCOMPARE(received.size(), 2);
    // The resend carries the very same signed id. The fake refuses it as already existing, and the
    // runner asks for a read instead of setting the event aside.
    QCOMPARE(signedIdOf(received.at(1)), signedIdOf(received.at(0)));
    const QString id = signedIdOf(received.at(0)).value("id").toString();
    QCOMPARE(f.api.fake->takeRefusals(),
        QStringList { QStringLiteral("409 POST /command: the aggregate %1 exists").arg(id) });
    int labels = 0;
    // Only one label aggregate exists for the user, and no local sync info was written for the
    // label. The event and its kept id remain for the down-sync to settle.
    for (const auto& aggregate : f.api.aggregates->aggregatesOf(f.api.user))
        labels += aggregate.domain == QLatin1String("label");
    QCOMPARE(labels, 1);
    QVERIFY(!f.model->model->getSyncInfoById(ModelType::Label, taxes.id()));
    QCOMPARE(f.syncStates().last(), 0);
    QCOMPARE(f.model->scalar("SELECT count(*) FROM HistoryEventSignedIds").toInt(), 1);
}

void tst_UpSyncRunner::graphPositionsLiveInTheDatabase()
{
    // Positions of an older version, in the settings: they move into the database once.
    f.settings->setValue("user/graphPosUp", 7);
    f.settings->setValue("user/graphPosDown", 5);
    SyncUserImpl upgraded(f.settings);
    upgraded.setDbConnectionProvider(f.model->provider());
    // Once it has a database provider, the object reads 7 and 5 taken from the settings and
    // removes the settings keys. The fixture's own user object sees the same 7 through the shared
    // database.
    QCOMPARE(upgraded.graphPosition(User::Up), 7);
    QCOMPARE(upgraded.graphPosition(User::Down), 5);
    QVERIFY(!f.settings->contains("user/graphPosUp"));
    QCOMPARE(f.user->graphPosition(User::Up), 7);
    // A down position past the up one carries it along; the positions belong to one graph.
    QVERIFY(upgraded.setGraphPosition(User::Down, 9));
    QCOMPARE(f.user->graphPosition(User::Up), 9);
    // A new graph id under "user/graphUuid" makes the stored positions read as 0, because they
    // belong to the previous graph.
    f.settings->setValue("user/graphUuid", QUuid::createUuid().toString());
    QCOMPARE(f.user->graphPosition(User::Up), 0);
}

qulonglong tst_UpSyncRunner::addDocumentOnServer(QString* aggregate)
{
    const qulonglong id = f.model->addDocument(QStringLiteral("invoice"));
    *aggregate = f.addSynced(ModelType::Document, id, QStringLiteral("document"), 0);
    return id;
}

void tst_UpSyncRunner::sendsEveryKindInLogOrderWithExactEnvelopes()
{
    // On the server already: a document, a location at position 3 and a person bound to the
    // document, with the user's graph at position 7.
    QString documentAggregate;
    // Server state before the run: document at position 0, location at 3, Bob at 0. Bob's binding
    // is mirrored by an edge/add on the graph, and six more raw events bring the graph to 7.
    const qulonglong documentId = addDocumentOnServer(&documentAggregate);
    const DocumentPtr document = f.model->model->getDocumentById(documentId);
    Location oldTown;
    oldTown.setName("Zurich");
    QVERIFY(f.model->model->addLocation(oldTown, byUser(), true));
    const QString locationAggregate = f.addSynced(ModelType::Location, oldTown.id(), "location", 3);
    Person bob;
    bob.setName("Bob");
    QVERIFY(f.model->model->addPerson(bob, byUser(), true));
    const QString bobAggregate = f.addSynced(ModelType::Person, bob.id(), "person", 0);
    QVERIFY(f.model->model->bindTagToDocument(documentId, TagType::Person, bob.id(), byUser()));
    QVERIFY(f.api.aggregates->appendEdgeEvent(f.api.user, "edge/add", documentAggregate, bobAggregate));
    for (int i = 1; i < 7; ++i)
        QVERIFY(
            f.api.aggregates->appendRawGraphEvent(f.api.user, QJsonObject { { "_event", "edge/other" } }));
    f.user->setGraphPosition(User::Up, 7);
    f.markAllSent();
    // History ids are taken as consecutive from here, so stamp(i) is the timestamp of the i-th
    // event logged below.
    const qulonglong firstEvent = f.model->lastHistoryId() + 1;

    Label taxes;
    taxes.setName("Taxes");
    QVERIFY(f.model->model->addLabel(taxes, byUser(), true));
    Person ann;
    ann.setName("Ann Lee");
    ann.setFirstName("Ann");
    QVERIFY(f.model->model->addPerson(ann, byUser(), true));
    Project vault;
    vault.setName("Vault");
    QVERIFY(f.model->model->addProject(vault, byUser(), true));
    Location greenwich;
    greenwich.setName("Greenwich");
    greenwich.setCity("London");
    // A longitude of 0.0 is expected back as "lon": 0 inside location/coordinates, next to "lat":
    // 47.1.
    greenwich.setLatitude(47.1);
    greenwich.setLongitude(0.0);
    greenwich.setPopulation(5000);
    greenwich.setZipCode("SE10");
    QVERIFY(f.model->model->addLocation(greenwich, byUser(), true));
    QVERIFY(f.model->model->bindLabelToDocument(*document, taxes, byUser()));
    QVERIFY(f.model->model->updateLocation(oldTown.id(), { { "name", "Old Town" } }, byUser()));
    QVERIFY(f.model->model->unbindTagFromDocument(documentId, TagType::Person, bob.id(), byUser()));

    QVERIFY(runOnce());
    const QList<QJsonObject> sent = f.commands->acceptedCommands();
    QCOMPARE(sent.size(), 7);
    const auto stamp = [&](int index) { return double(f.timestampOf(firstEvent + index)); };
    const QString taxesAggregate = signedIdOf(sent.at(0)).value("id").toString();
    const QString graph = f.api.aggregates->graphId(f.api.user);
    // Expected orders: the four creates each start at 0. Graph commands continue from 7, so
    // edge/add goes at 7 and edge/remove at 8. The location fact goes at 3+1=4. Envelopes follow
    // the log order, not the kind of command.
    const QList<QJsonObject> expected {
        { { "_command", "label/create" }, { "_aggregate", signedIdOf(sent.at(0)) }, { "_order", 0 },
            { "_timestamp", stamp(0) }, { "label/name", "Taxes" } },
        { { "_command", "person/create" }, { "_aggregate", signedIdOf(sent.at(1)) }, { "_order", 0 },
            { "_timestamp", stamp(1) }, { "person/name", "Ann Lee" }, { "person/first-name", "Ann" } },
        { { "_command", "project/create" }, { "_aggregate", signedIdOf(sent.at(2)) }, { "_order", 0 },
            { "_timestamp", stamp(2) }, { "project/name", "Vault" } },
        { { "_command", "location/create" }, { "_aggregate", signedIdOf(sent.at(3)) }, { "_order", 0 },
            { "_timestamp", stamp(3) }, { "location/name", "Greenwich" }, { "location/city", "London" },
            { "location/coordinates", QJsonObject { { "lat", 47.1 }, { "lon", 0 } } },
            { "location/population", 5000 }, { "location/zip-code", "SE10" } },
        { { "_command", "edge/add" }, { "_aggregate", graph }, { "_order", 7 }, { "_timestamp", stamp(4) },
            { "source", documentAggregate }, { "target", taxesAggregate } },
        { { "_command", "fact/assert" }, { "_aggregate", locationAggregate }, { "_order", 4 },
            { "_timestamp", stamp(5) }, { "location/name", "Old Town" } },
        { { "_command", "edge/remove" }, { "_aggregate", graph }, { "_order", 8 }, { "_timestamp", stamp(6) },
            { "source", documentAggregate }, { "target", bobAggregate } },
    };
    // Compared one by one so a failure points at the first envelope that differs.
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(sent.at(i), expected.at(i));
    // Each create's signed id must be marked as used on the fake.
    for (int i = 0; i < 4; ++i)
        QVERIFY(f.commands->isUsed(signedIdOf(sent.at(i)).value("id").toString()));

    // After two graph commands from 7 the up position is 9. The location's position advanced to 4
    // on both sides.
    QCOMPARE(f.user->graphPosition(User::Up), 9);
    QCOMPARE(f.aggregatePos(ModelType::Location, oldTown.id()), 4);
    QCOMPARE(f.api.aggregates->aggregate(locationAggregate)->position, 4);
    // New aggregates are recorded at position 0 under the server's id.
    const SyncInfoPtr taxesInfo = f.model->model->getSyncInfoById(ModelType::Label, taxes.id());
    QVERIFY(taxesInfo);
    QCOMPARE(vaj::helper::uuidText(taxesInfo->aggregateId()), taxesAggregate);
    QCOMPARE(taxesInfo->aggregatePos(), 0);
    QCOMPARE(f.aggregatePos(ModelType::Person, ann.id()), 0);
    QCOMPARE(f.aggregatePos(ModelType::Project, vault.id()), 0);
    QCOMPARE(f.aggregatePos(ModelType::Location, greenwich.id()), 0);
    QVERIFY(!f.syncStates().contains(0));

    // The next command on a new aggregate carries 1.
    QVERIFY(f.model->model->updateLocation(greenwich.id(), { { "state", "Kent" } }, byUser()));
    QVERIFY(runOnce());
    const QJsonObject next = f.commands->acceptedCommands().last();
    QCOMPARE(next.value("_command").toString(), QStringLiteral("fact/assert"));
    QCOMPARE(next.value("_order").toInt(), 1);
    QCOMPARE(f.aggregatePos(ModelType::Location, greenwich.id()), 1);
    // Nothing left: the next run is done at once.
    QVERIFY(runOnce());
    // Seven commands from the first run plus one from the second: the empty third run posted
    // nothing.
    QCOMPARE(f.commands->receivedCommands().size(), 8);
}

void tst_UpSyncRunner::createAndBindInOneMillisecondGoInLogOrder()
{
    QString documentAggregate;
    const qulonglong documentId = addDocumentOnServer(&documentAggregate);
    f.markAllSent();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    Label label;
    label.setName("Taxes");
    QVERIFY(f.model->model->addLabel(label, Parameters(), true));
    // The model's own unsent events are deleted, so only the two added next, sharing one
    // timestamp, are left to order.
    f.model->exec("DELETE FROM HistoryEvents WHERE synced=0");
    f.addEvent("label/create", 0, label.id(), { { "name", "Taxes" } }, now);
    f.addEvent("document/bindLabel", documentId, label.id(), {}, now);

    QVERIFY(runOnce());
    const QList<QJsonObject> sent = f.commands->acceptedCommands();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).value("_command").toString(), QStringLiteral("label/create"));
    // The create goes first by log order, and the edge's target is the id the create was sent
    // under.
    QCOMPARE(sent.at(1).value("target").toString(), signedIdOf(sent.at(0)).value("id").toString());
}

void tst_UpSyncRunner::eventsThatCanNeverBeSentAreSetAside()
{
    Location gone;
    gone.setName("Atlantis");
    QVERIFY(f.model->model->addLocation(gone, Parameters(), true));
    // The location is registered at position 0 and then deleted on the fake, so any later command
    // on it conflicts.
    const QString goneAggregate = f.addSynced(ModelType::Location, gone.id(), "location", 0);
    QVERIFY(f.api.aggregates->markDeleted(goneAggregate));
    f.markAllSent();

    // Four unsent events: an update of label 5, which has no sync info here; a create without a
    // name; an update of the deleted location; and a person create that can go.
    const qulonglong update = f.addEvent("label/update", 0, 5, { { "name", "x" } });
    const qulonglong nameless = f.addEvent("label/create", 0, 6, {});
    const qulonglong refused = f.addEvent("location/update", 0, gone.id(), { { "name", "Atlantis 2" } });
    f.addEvent("person/create", 0, 9, { { "name", "Ann" } });

    // The conflict on the deleted aggregate may only mean this device is behind: it reads down
    // first, and sets the event aside when the server refuses it again.
    QCOMPARE(runOutcome(), QStringLiteral("read down"));
    // Only the deleted-location update is posted before being set aside, once before the read and
    // once after; the other two are set aside without a post.
    QCOMPARE(runOutcome(), QStringLiteral("done"));
    QCOMPARE(f.api.fake->takeRefusals().size(), 2);
    const QList<QJsonObject> sent = f.commands->acceptedCommands();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().value("_command").toString(), QStringLiteral("person/create"));
    // The four newest events end as three set aside (2) and one sent (1). Each set-aside one gets
    // exactly one warning, three in all.
    QCOMPARE(f.syncStates().mid(f.syncStates().size() - 4), (QList<int> { 2, 2, 2, 1 }));
    for (const qulonglong id : { update, nameless, refused })
        QCOMPARE(f.api.log->matching(QStringLiteral("WARN History event %1 of type ").arg(id)).size(), 1);
    QCOMPARE(f.api.log->matching("WARN History event").size(), 3);
    // Set aside stays set aside: a further run sends nothing.
    QVERIFY(runOnce());
    // Two refused posts plus the accepted person create; the further run adds nothing.
    QCOMPARE(f.commands->receivedCommands().size(), 3);
}

void tst_UpSyncRunner::serverInTroubleEndsTheRunAndTheEventGoesNextTime()
{
    f.addEvent("label/create", 0, 3, { { "name", "Taxes" } });
    f.addEvent("label/create", 0, 4, { { "name", "Bills" } });
    // Only the next command post is answered with 503. The run ends with that code and both
    // creates stay unsent (0).
    f.commands->planCommandAnswer(503, R"({"error": "unavailable"})");
    QString error;
    int code = 0;
    QVERIFY(!runOnce(&error, &code));
    QCOMPARE(code, 503);
    QCOMPARE(f.syncStates(), (QList<int> { 0, 0 }));

    // The retry sends both in log order, and both are marked sent (1).
    QVERIFY(runOnce());
    const QList<QJsonObject> sent = f.commands->acceptedCommands();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).value("label/name").toString(), QStringLiteral("Taxes"));
    QCOMPARE(sent.at(1).value("label/name").toString(), QStringLiteral("Bills"));
    QCOMPARE(f.syncStates(), (QList<int> { 1, 1 }));
}

void tst_UpSyncRunner::bindingWaitsForItsTagAndNeverGoesAsHalfAnEdge()
{
    QString documentAggregate;
    const qulonglong documentId = addDocumentOnServer(&documentAggregate);
    f.markAllSent();
    f.addEvent("label/create", 0, 3, { { "name", "Taxes" } });
    f.addEvent("document/bindLabel", documentId, 3, {});
    // The label's signed id cannot be had for now: the run ends before the binding.
    f.commands->planIdsAnswer(503, R"({"error": "unavailable"})");
    QString error;
    QVERIFY(!runOnce(&error));
    QVERIFY2(error.startsWith(QLatin1String("Could not fetch signed UUID from server: HTTP status 503")),
        qPrintable(error));
    QVERIFY(f.commands->receivedCommands().isEmpty());

    // Once ids are available, both go in one run and the edge targets the create's id.
    QVERIFY(runOnce());
    QList<QJsonObject> sent = f.commands->acceptedCommands();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(1).value("_command").toString(), QStringLiteral("edge/add"));
    QCOMPARE(sent.at(1).value("target").toString(), signedIdOf(sent.at(0)).value("id").toString());

    // A label that can never have an aggregate: its binding is set aside, no half edge goes up.
    f.addEvent("label/create", 0, 4, {});
    const qulonglong orphan = f.addEvent("document/bindLabel", documentId, 4, {});
    const qulonglong unsyncedDocument = f.addEvent("document/bindLabel", 999, 3, {});
    QVERIFY(runOnce());
    // Nothing new was posted, and the three new events are all set aside (2), each with one
    // warning.
    QCOMPARE(f.commands->receivedCommands().size(), 2);
    QCOMPARE(f.syncStates().mid(2), (QList<int> { 2, 2, 2 }));
    QCOMPARE(
        f.api.log->matching(QStringLiteral("WARN History event %1 of type document/bindLabel").arg(orphan))
            .size(),
        1);
    QCOMPARE(
        f.api.log->matching(QStringLiteral("WARN History event %1 of type").arg(unsyncedDocument)).size(), 1);
}

void tst_UpSyncRunner::cancelDuringAPostCountsTheAnswerThenStops()
{
    f.addEvent("label/create", 0, 3, { { "name", "Taxes" } });
    f.addEvent("label/create", 0, 4, { { "name", "Bills" } });
    // Cancel is called as soon as the fake receives a command, which happens while the first
    // create's post is in flight.
    connect(f.commands, &vaj::test::FakeCommands::commandReceived, f.runner.get(), &UpSyncRunner::cancel);
    QSignalSpy done(f.runner.get(), &UpSyncRunner::done);
    QSignalSpy failed(f.runner.get(), &UpSyncRunner::error);
    f.runner->run();
    // The answer to the cancelled post is still taken: the first event is marked sent and the
    // label is recorded at position 0, while the second create stays unsent.
    QTRY_COMPARE_WITH_TIMEOUT(f.syncStates(), (QList<int> { 1, 0 }), 30000);
    QCOMPARE(f.aggregatePos(ModelType::Label, 3), 0);
    // Let every queued step run out.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(f.commands->receivedCommands().size(), 1);
    QVERIFY(done.isEmpty());
    QVERIFY(failed.isEmpty());

    // Without the cancel link, the next run sends the remaining create.
    disconnect(f.commands, nullptr, f.runner.get(), nullptr);
    QVERIFY(runOnce());
    QCOMPARE(f.syncStates(), (QList<int> { 1, 1 }));
}

void tst_UpSyncRunner::failedMarkUndoesTheCounterAndStops()
{
    Location town;
    town.setName("Town");
    QVERIFY(f.model->model->addLocation(town, Parameters(), true));
    // The location sits at aggregate position 3, ahead of a location update and a label create.
    f.addSynced(ModelType::Location, town.id(), "location", 3);
    f.markAllSent();
    f.addEvent("location/update", 0, town.id(), { { "name", "Old Town" } });
    f.addEvent("label/create", 0, 3, { { "name", "Taxes" } });
    // The trigger aborts every attempt to mark an event as sent, so each accepted command is
    // followed by a failed write.
    QVERIFY(
        f.model->exec("CREATE TRIGGER failMark BEFORE UPDATE OF synced ON HistoryEvents WHEN NEW.synced=1 "
                      "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));

    QString error;
    // The run stops after its first post with "SQL Error". The location's position falls back from
    // 4 to 3, and both events stay unsent.
    QVERIFY(!runOnce(&error));
    QCOMPARE(error, QStringLiteral("SQL Error"));
    QCOMPARE(f.aggregatePos(ModelType::Location, town.id()), 3);
    QCOMPARE(f.syncStates().mid(f.syncStates().size() - 2), (QList<int> { 0, 0 }));
    QCOMPARE(f.commands->receivedCommands().size(), 1);

    // A new aggregate's record, written by the domain model, goes back with the mark too.
    f.model->exec("UPDATE HistoryEvents SET synced=2 WHERE type='location/update'");
    QVERIFY(!runOnce(&error));
    QCOMPARE(error, QStringLiteral("SQL Error"));
    QVERIFY(!f.model->model->getSyncInfoById(ModelType::Label, 3));
    QCOMPARE(f.commands->receivedCommands().size(), 2);
}

void tst_UpSyncRunner::missingDependenciesAreReported()
{
    SyncDependencies withoutUuids = f.dependencies();
    // A runner built without a signed UUID manager fails the run with "Dependencies not set".
    withoutUuids.signedUuidManager = nullptr;
    f.runner = std::make_unique<UpSyncRunner>(withoutUuids);
    QString error;
    QVERIFY(!runOnce(&error));
    QCOMPARE(error, QStringLiteral("Dependencies not set"));
}

// A GUI-less test main is enough, since the tests need only the core event loop used by qWaitFor
// and processEvents.
QTEST_GUILESS_MAIN(tst_UpSyncRunner)
#include "tst_upsyncrunner.moc"
