// The up-sync processors, their replies and the signed-id stock, each on its own.
#include "model/historyevent.h"
#include "model/label.h"
#include "plugins/vaj.network.sync/createeventprocessors.h"
#include "plugins/vaj.network.sync/eventprocessingreplies.h"
#include "plugins/vaj.network.sync/graphcommandprocessors.h"
#include "plugins/vaj.network.sync/locationcommandprocessors.h"
#include "plugins/vaj.network.sync/upsyncrunner.h"
#include "upsyncfixture.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using namespace vaj::network::sync;
using vaj::model::HistoryEvent;
using vaj::model::ModelKind;
using vaj::model::ModelType;

// Declared so signal arguments holding a QJsonObject can be read back from the spies with
// toJsonObject().
Q_DECLARE_METATYPE(QJsonObject)

namespace {

// Parses text as a JSON object; text that is not valid JSON, or not an object, gives an empty
// object.
QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// What a reply answered: the command, or the error with whether the event can never be sent.
struct Answer
{
    // Filled only when the reply emitted finished; empty otherwise.
    QJsonObject command;
    // The error text; empty when the reply finished.
    QString error;
    bool unsendable = false;
};

// Waits up to 20 s for either signal; on timeout it returns a default Answer without reading the
// reply.
Answer answerOf(HistoryEventProcessor& processor, HistoryEvent& event)
{
    // Connected only after process() returned: an answer given inside it would be lost.
    Answer answer;
    HistoryEventProcessingReply* reply = processor.process(&event);
    QSignalSpy finished(reply, &HistoryEventProcessingReply::finished);
    QSignalSpy failed(reply, &HistoryEventProcessingReply::error);
    if (!QTest::qWaitFor([&] { return !finished.isEmpty() || !failed.isEmpty(); }, 20000))
        return answer;
    // When both signals fired, the finished command is taken and the error is ignored.
    if (!finished.isEmpty())
        answer.command = finished.first().first().toJsonObject();
    else
        answer.error = failed.first().first().toString();
    // Read before the reply is deleted.
    answer.unsendable = reply->unsendable();
    delete reply;
    return answer;
}

} // namespace

// Each test exercises one up-sync part on its own against the fixture's model database, fake
// server and signed-id manager, which init sets up fresh for every test.
class tst_UpSyncParts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void dummyReplyAnswersOnTheNextPass();
    void uuidReplyPutsTheSignedIdIntoTheCommand();
    void createCommands_data();
    void createCommands();
    void locationFacts_data();
    void locationFacts();
    void locationUpdateNamesItsAggregate();
    void edgeEnds_data();
    void edgeEnds();
    void runnerFindsTheProcessorOfEachType_data();
    void runnerFindsTheProcessorOfEachType();

    void stockServesWithoutAsking();
    void emptyStockAsksOnceAndServesInOrder();
    void shortAnswerAsksAgainForTheRest();
    void answerWithoutUsableIdsFailsTheWaiting_data();
    void answerWithoutUsableIdsFailsTheWaiting();
    void failedPrefetchFailsTheWaiting_data();
    void failedPrefetchFailsTheWaiting();
    void loggedOutWithEmptyStockFailsWithoutAsking();
    void stockGoneReleasesItsRequestAtOnce();
    void runnerGoneReleasesItsCommandUnderWay();

private:
    void stockIds(int count);
    // The number of prefetched signed ids left in the database.
    int stock() { return f.model->scalar(QStringLiteral("SELECT count(*) FROM PrefetchedUuids")).toInt(); }

    UpSyncFixture f;
};

void tst_UpSyncParts::init()
{
    // The API is checked before init and the whole fixture after it, so a fixture that cannot run
    // fails before any test body.
    QVERIFY(f.api.valid());
    f.init();
    QVERIFY(f.valid());
}

void tst_UpSyncParts::cleanup()
{
    // Refusals are read before f.cleanup() and judged after it, so cleanup always runs.
    QByteArray refusals;
    const bool clean = f.api.fake->expectNoRefusals(&refusals);
    f.cleanup();
    QVERIFY2(clean, refusals.constData());
}

// Puts count ids into the stock with signatures "sig0", "sig1" and so on; tests that find "sig0"
// in an answer know it came from the stock and not from the server.
void tst_UpSyncParts::stockIds(int count)
{
    for (int i = 0; i < count; ++i) {
        f.model->exec(QStringLiteral("INSERT INTO PrefetchedUuids (uuid, signature) VALUES (?, ?)"),
            { QUuid::createUuid().toString(QUuid::WithoutBraces), QStringLiteral("sig%1").arg(i) });
    }
}

// The dummy reply does not answer inside its constructor: the spy is still empty right after, and
// the answer comes on the event-loop pass that wait() runs.
void tst_UpSyncParts::dummyReplyAnswersOnTheNextPass()
{
    const QJsonObject command = json(R"({"_command": "edge/add", "source": "a"})");
    DummyEventProcessingReply reply(command, nullptr);
    QSignalSpy finished(&reply, &DummyEventProcessingReply::finished);
    QVERIFY(finished.isEmpty());
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().first().toJsonObject(), command);
    QVERIFY(!reply.unsendable());

    // Built from an error text, the reply fails and is marked unsendable; built from a command, it
    // is not.
    DummyEventProcessingReply failing(QStringLiteral("bad event"), nullptr);
    QSignalSpy failed(&failing, &DummyEventProcessingReply::error);
    QVERIFY(failed.wait(20000));
    QCOMPARE(failed.first().first().toString(), QStringLiteral("bad event"));
    QVERIFY(failing.unsendable());
}

void tst_UpSyncParts::uuidReplyPutsTheSignedIdIntoTheCommand()
{
    const QString id = QStringLiteral("0b2f52d4-9a1e-4b44-8d0c-6a3f0a1b2c3d");
    // The signature holds "+", "/" and "=", which must come back in the command unchanged.
    f.model->exec(QStringLiteral("INSERT INTO PrefetchedUuids (uuid, signature) VALUES (?, ?)"),
        { id, QStringLiteral("s+/=ig") });
    // The command arrives with "_order" 5 and "x"; the expected answer keeps "x", sets "_order" to
    // 0 and adds "_aggregate" as an object of the stocked id and signature, so the id leaves the
    // stock.
    UuidFetchingCommandReply reply(
        f.uuids.get(), json(R"({"_command": "label/create", "_order": 5, "x": 1})"), nullptr);
    QSignalSpy finished(&reply, &UuidFetchingCommandReply::finished);
    QVERIFY(finished.isEmpty());
    QVERIFY(finished.wait(20000));
    const QJsonObject expected { { "_command", "label/create" }, { "x", 1 }, { "_order", 0 },
        { "_aggregate", QJsonObject { { "id", id }, { "signature", "s+/=ig" } } } };
    QCOMPARE(finished.first().first().toJsonObject(), expected);
    QCOMPARE(stock(), 0);
}

void tst_UpSyncParts::createCommands_data()
{
    // type is the event type, changes its change data, facts the facts expected in the command,
    // and error the expected error, empty for success.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("facts");
    QTest::addColumn<QString>("error");
    QTest::newRow("label") << "label/create"
                           << R"({"name": "Taxes", "id": 3})"
                           << R"({"label/name": "Taxes"})"
                           << "";
    // The error names the tag id 42 that the test sets on every event.
    QTest::newRow("label without name") << "label/create"
                                        << R"({"id": 3})"
                                        << ""
                                        << "Label name is a mandatory attribute for #42";
    // An empty last name and a null nickname are left out of the command; firstName goes up as
    // "person/first-name".
    QTest::newRow("person, empty last name")
        << "person/create"
        << R"({"name": "Ann Lee", "firstName": "Ann", "lastName": "", "nickName": null})"
        << R"({"person/name": "Ann Lee", "person/first-name": "Ann"})"
        << "";
    // A name given as null still goes up as a null fact; only a missing name is refused.
    QTest::newRow("person with null name") << "person/create"
                                           << R"({"name": null})"
                                           << R"({"person/name": null})"
                                           << "";
    QTest::newRow("person without name") << "person/create"
                                         << R"({"firstName": "Ann"})"
                                         << ""
                                         << "Person name is a mandatory attribute for #42";
    QTest::newRow("project with icon") << "project/create"
                                       << R"({"name": "Vault", "icon": "box"})"
                                       << R"({"project/name": "Vault", "project/icon-name": "box"})"
                                       << "";
    QTest::newRow("project without name") << "project/create"
                                          << R"({"icon": "box"})"
                                          << ""
                                          << "Project without name cannot be up-synced";
}

void tst_UpSyncParts::createCommands()
{
    QFETCH(QString, type);
    QFETCH(QString, changes);
    QFETCH(QString, facts);
    QFETCH(QString, error);
    // One stocked id lets the create be answered from the stock, with signature "sig0" and no
    // request to the server.
    stockIds(1);
    // The kind comes from the domain before the "/", e.g. "person/create" gives "person".
    const ModelKind* kind = vaj::model::modelKindOfDomain(type.section('/', 0, 0));
    QVERIFY(kind);
    const auto processor
        = std::make_unique<CreateEventProcessor>(*tagKindFacts(kind->modelType), f.dependencies());
    QCOMPARE(processor->eventType(), type);
    HistoryEvent event;
    event.setType(type);
    event.setTagId(42);
    event.setChangeData(changes);

    const Answer answer = answerOf(*processor, event);
    QCOMPARE(answer.error, error);
    // Every error in this table also makes the event unsendable.
    QCOMPARE(answer.unsendable, !error.isEmpty());
    if (!error.isEmpty())
        return;
    QJsonObject expected = json(facts.toUtf8().constData());
    expected.insert("_command", type);
    expected.insert("_order", 0);
    // The id is random, so only its form and the signature are checked, and the whole "_aggregate"
    // is then copied into the expected command before the full comparison.
    const QJsonObject aggregate = answer.command.value("_aggregate").toObject();
    QCOMPARE(aggregate.value("signature").toString(), QStringLiteral("sig0"));
    QVERIFY(!QUuid::fromString(aggregate.value("id").toString()).isNull());
    expected.insert("_aggregate", aggregate);
    QCOMPARE(answer.command, expected);
}

void tst_UpSyncParts::locationFacts_data()
{
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("facts");
    // A longitude of 0 still counts as a number, so both coordinates go up as one
    // "location/coordinates" object.
    QTest::newRow("a coordinate of 0 goes up")
        << R"({"name": "Greenwich Park", "city": "London", "latitude": 47.1, "longitude": 0})"
        << R"({"location/name": "Greenwich Park", "location/city": "London",
               "location/coordinates": {"lat": 47.1, "lon": 0}})";
    // With only one number, no coordinates go up at all.
    QTest::newRow("coordinates need two numbers") << R"({"name": "A", "latitude": 47.1, "longitude": null})"
                                                  << R"({"location/name": "A"})";
    QTest::newRow("population as a number") << R"({"name": "A", "population": 5000})"
                                            << R"({"location/name": "A", "location/population": 5000})";
    // Population goes up in the JSON type it was given, number or text.
    QTest::newRow("population as text") << R"({"name": "A", "population": "5000"})"
                                        << R"({"location/name": "A", "location/population": "5000"})";
    // Empty texts and nulls are left out of the command.
    QTest::newRow("empty texts stay home")
        << R"({"name": "A", "population": "", "state": "", "areaCode": null})"
        << R"({"location/name": "A"})";
    // A null name takes the city's value; an empty name is kept as it is.
    QTest::newRow("null name is the city's") << R"({"name": null, "city": "Bern"})"
                                             << R"({"location/name": "Bern", "location/city": "Bern"})";
    QTest::newRow("empty name stays empty") << R"({"name": "", "city": "Bern"})"
                                            << R"({"location/name": "", "location/city": "Bern"})";
    QTest::newRow("every text fact")
        << R"({"name": "N", "areaCode": "044", "country": "CH", "state": "ZH", "zipCode": "8001"})"
        << R"({"location/name": "N", "location/area-code": "044", "location/country": "CH",
               "location/state": "ZH", "location/zip-code": "8001"})";
}

void tst_UpSyncParts::locationFacts()
{
    QFETCH(QString, changes);
    QFETCH(QString, facts);
    QJsonObject command;
    // addFacts writes the facts straight into the command it is given, so the result holds facts
    // only, with no envelope members.
    LocationCommandConverter::addFacts(json(changes.toUtf8().constData()), command);
    QCOMPARE(command, json(facts.toUtf8().constData()));
}

void tst_UpSyncParts::locationUpdateNamesItsAggregate()
{
    // Location tag 7 is given a synced aggregate, whose id is returned.
    const QString aggregate = f.addSynced(ModelType::Location, 7, "location", 3);
    LocationUpdateEventProcessor processor(f.dependencies());
    HistoryEvent event;
    event.setType("location/update");
    event.setTagId(7);
    event.setChangeData(R"({"name": "Old Town"})");
    // The update names its aggregate by that id and carries only the changed fact.
    QCOMPARE(answerOf(processor, event).command,
        (QJsonObject {
            { "_command", "fact/assert" }, { "_aggregate", aggregate }, { "location/name", "Old Town" } }));

    // Tag 8 has no sync info, so the same update goes out without "_aggregate" instead of failing.
    event.setTagId(8);
    QCOMPARE(answerOf(processor, event).command,
        (QJsonObject { { "_command", "fact/assert" }, { "location/name", "Old Town" } }));
}

void tst_UpSyncParts::edgeEnds_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("documentSynced");
    QTest::addColumn<bool>("tagSynced");
    QTest::addColumn<QString>("missingLog");
    QTest::newRow("bind label") << "document/bindLabel" << true << true << "";
    QTest::newRow("unbind person") << "document/unbindPerson" << true << true << "";
    // The document's missing sync info is logged with document id 11 and the edge goes out without
    // a source.
    QTest::newRow("document not synced")
        << "document/bindLocation" << false << true << "ERROR No sync info for document found: 11";
    QTest::newRow("company not synced")
        << "document/bindCompany" << true << false << "ERROR No sync info for tag Company id 12";
}

void tst_UpSyncParts::edgeEnds()
{
    QFETCH(QString, type);
    QFETCH(bool, documentSynced);
    QFETCH(bool, tagSynced);
    QFETCH(QString, missingLog);
    // The tag type is taken from the event type, e.g. "document/bindCompany" gives Company, which
    // the "company not synced" log names.
    const ModelType tagType = GraphEventProcessor::modelTypeForEventType(type);
    const QString document = documentSynced ? f.addSynced(ModelType::Document, 11, "document", 0) : QString();
    const QString tag = tagSynced ? f.addSynced(tagType, 12, "label", 0) : QString();
    // "/bind" selects the edge/add processor; "document/unbindPerson" does not contain it, since
    // it reads "/unbind", and gets edge/remove.
    const bool bind = type.contains("/bind");
    const ModelKind& kind = *vaj::model::modelKind(tagType);
    std::unique_ptr<GraphEventProcessor> processor;
    if (bind)
        processor = std::make_unique<EdgeAddEventProcessor>(kind, f.dependencies());
    else
        processor = std::make_unique<EdgeRemoveEventProcessor>(kind, f.dependencies());
    QCOMPARE(processor->eventType(), type);
    HistoryEvent event;
    event.setType(type);
    event.setDocumentId(11);
    event.setTagId(12);

    const Answer answer = answerOf(*processor, event);
    // An end without sync info is simply left out of the command; no error is answered.
    QJsonObject expected { { "_command", bind ? "edge/add" : "edge/remove" } };
    if (documentSynced)
        expected.insert("source", document);
    if (tagSynced)
        expected.insert("target", tag);
    QCOMPARE(answer.command, expected);
    // Exactly one log line is expected for the missing end.
    if (!missingLog.isEmpty())
        QCOMPARE(f.api.log->matching(missingLog).size(), 1);
}

void tst_UpSyncParts::runnerFindsTheProcessorOfEachType_data()
{
    QTest::addColumn<QString>("type");
    // The "_command" of an event without sync infos; empty: no processor.
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("graphCommand");
    QTest::newRow("label/create") << "label/create"
                                  << "" << false;
    QTest::newRow("person/create") << "person/create"
                                   << "" << false;
    QTest::newRow("project/create") << "project/create"
                                    << "" << false;
    QTest::newRow("company/create") << "company/create"
                                    << "" << false;
    // Company, Person, Label and Location each get a bind row answering edge/add and an unbind row
    // answering edge/remove, all graph commands.
    for (const char* kind : { "Company", "Person", "Label", "Location" }) {
        const QString bind = QStringLiteral("document/bind") + kind;
        const QString unbind = QStringLiteral("document/unbind") + kind;
        QTest::newRow(qPrintable(bind)) << bind << "edge/add" << true;
        QTest::newRow(qPrintable(unbind)) << unbind << "edge/remove" << true;
    }
    // Project bindings and unbindings have no processor in the registry at all.
    QTest::newRow("project bindings stay local") << "document/bindProject"
                                                 << "none" << false;
    QTest::newRow("project unbindings stay local") << "document/unbindProject"
                                                   << "none" << false;
}

void tst_UpSyncParts::runnerFindsTheProcessorOfEachType()
{
    QFETCH(QString, type);
    QFETCH(QString, command);
    QFETCH(bool, graphCommand);
    // The registry is filled by the first run; an empty log ends it at once.
    QSignalSpy done(f.runner.get(), &UpSyncRunner::done);
    f.runner->run();
    QVERIFY(QTest::qWaitFor([&] { return !done.isEmpty(); }, 20000));
    // Looked up only after the first run has filled the registry.
    HistoryEventProcessor* processor = f.runner->processorFor(type);
    if (command == "none") {
        QVERIFY(!processor);
        return;
    }
    QVERIFY(processor);
    QCOMPARE(processor->eventType(), type);
    const QMetaObject* meta = processor->asQObject()->metaObject();
    // Every processor must declare "graphCommand"; it reads "true" only for the edge processors.
    const int info = meta->indexOfClassInfo("graphCommand");
    QVERIFY(info >= 0);
    QCOMPARE(QByteArray(meta->classInfo(info).value()), QByteArray(graphCommand ? "true" : "false"));
    if (graphCommand) {
        // Edge processors work on the fixture's own domain model.
        auto* edges = qobject_cast<GraphEventProcessor*>(processor->asQObject());
        QVERIFY(edges);
        QCOMPARE(edges->domainModel(), f.model->model.get());
    }
    // Creates without sync infos are not processed further here.
    if (command.isEmpty())
        return;
    HistoryEvent event;
    event.setType(type);
    event.setDocumentId(1);
    event.setTagId(2);
    // Document 1 and tag 2 have no sync infos, yet the edge processor still answers with its
    // command name.
    QCOMPARE(answerOf(*processor, event).command.value("_command").toString(), command);
}

void tst_UpSyncParts::stockServesWithoutAsking()
{
    // With one stocked id, the request is answered from the stock on a later pass: signature
    // "sig0", stock 0, no id request to the server.
    stockIds(1);
    SignedUuidRequest* request = f.uuids->requestUuid();
    QSignalSpy finished(request, &SignedUuidRequest::finished);
    QVERIFY(finished.isEmpty());
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().at(1).toString(), QStringLiteral("sig0"));
    QCOMPARE(stock(), 0);
    QCOMPARE(f.commands->idRequests(), 0);
}

void tst_UpSyncParts::emptyStockAsksOnceAndServesInOrder()
{
    QList<QSignalSpy*> spies;
    // Three requests at once with an empty stock.
    for (int i = 0; i < 3; ++i)
        spies << new QSignalSpy(f.uuids->requestUuid(), &SignedUuidRequest::finished);
    // All three are served by one request to the server, asking for 100 ids.
    QTRY_COMPARE_WITH_TIMEOUT(spies.last()->size(), 1, 20000);
    QCOMPARE(f.commands->idCounts(), QList<int> { 100 });
    const QStringList answered = f.commands->issuedIds();
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(spies.at(i)->size(), 1);
        // Each request gets the issued ids in the order it was made.
        QCOMPARE(spies.at(i)->first().first().toUuid().toString(QUuid::WithoutBraces), answered.at(i));
    }
    // 100 issued minus the 3 served leaves 97 in stock.
    QCOMPARE(stock(), 97);
    // The stock is used before the server is asked again.
    QSignalSpy next(f.uuids->requestUuid(), &SignedUuidRequest::finished);
    QVERIFY(next.wait(20000));
    QCOMPARE(f.commands->idRequests(), 1);
    // The fourth request takes one from the stock without asking again: 97 − 1 = 96, and still one
    // request.
    QCOMPARE(stock(), 96);
    qDeleteAll(spies);
}

void tst_UpSyncParts::shortAnswerAsksAgainForTheRest()
{
    // The planned answer has four items, of which only the ids with signatures "a" and "b" can be
    // used; "no id" and 7 are passed over.
    f.commands->planIdsAnswer(200,
        R"([{"id": "11111111-1111-4111-8111-111111111111", "signature": "a"}, {"id": "no id", "signature": "x"},
            {"id": "22222222-2222-4222-8222-222222222222", "signature": "b"}, 7])");
    QSignalSpy first(f.uuids->requestUuid(), &SignedUuidRequest::finished);
    QSignalSpy second(f.uuids->requestUuid(), &SignedUuidRequest::finished);
    QSignalSpy third(f.uuids->requestUuid(), &SignedUuidRequest::finished);
    // The first two requests take "a" and "b"; the third needs a second request, whose answer
    // leaves 99 in stock after it has served one.
    QTRY_COMPARE_WITH_TIMEOUT(third.size(), 1, 20000);
    QCOMPARE(first.first().at(1).toString(), QStringLiteral("a"));
    QCOMPARE(second.first().at(1).toString(), QStringLiteral("b"));
    QCOMPARE(f.commands->idRequests(), 2);
    QCOMPARE(stock(), 99);
}

void tst_UpSyncParts::answerWithoutUsableIdsFailsTheWaiting_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("empty array") << QByteArray("[]");
    QTest::newRow("object") << QByteArray(R"({"id": "11111111-1111-4111-8111-111111111111"})");
    QTest::newRow("items without signature")
        << QByteArray(R"([{"id": "11111111-1111-4111-8111-111111111111"}])");
}

void tst_UpSyncParts::answerWithoutUsableIdsFailsTheWaiting()
{
    QFETCH(QByteArray, body);
    // None of these bodies holds a usable id.
    f.commands->planIdsAnswer(200, body);
    QSignalSpy first(f.uuids->requestUuid(), &SignedUuidRequest::error);
    QSignalSpy second(f.uuids->requestUuid(), &SignedUuidRequest::error);
    // Both waiting requests fail on the same single request to the server.
    QTRY_COMPARE_WITH_TIMEOUT(second.size(), 1, 20000);
    QCOMPARE(first.size(), 1);
    QCOMPARE(f.commands->idRequests(), 1);
    // The next request with an empty stock asks again.
    QSignalSpy again(f.uuids->requestUuid(), &SignedUuidRequest::finished);
    QVERIFY(again.wait(20000));
    QCOMPARE(f.commands->idRequests(), 2);
}

void tst_UpSyncParts::failedPrefetchFailsTheWaiting_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("outage");
    // A server in trouble is an outage to wait out; a refusal is an error.
    QTest::newRow("503") << 503 << true;
    QTest::newRow("429") << 429 << true;
    QTest::newRow("400") << 400 << false;
}

void tst_UpSyncParts::failedPrefetchFailsTheWaiting()
{
    QFETCH(int, status);
    QFETCH(bool, outage);
    // The planned status comes with an error body.
    f.commands->planIdsAnswer(status, R"({"error": "unavailable"})");
    SignedUuidRequest* request = f.uuids->requestUuid();
    QSignalSpy failed(request, &SignedUuidRequest::error);
    QVERIFY(failed.wait(20000));
    // 503 and 429 count as an outage and 400 does not, as the data rows give.
    QCOMPARE(request->failedForAnOutage(), outage);
    QVERIFY2(request->failure().contains(QString::number(status)), qPrintable(request->failure()));
    const QStringList errors = f.api.log->matching("ERROR Could not fetch signed UUIDs from server: ");
    // An outage logs no error; a refusal logs one, ending with the status in parentheses.
    QCOMPARE(errors.size(), outage ? 0 : 1);
    if (!outage)
        QVERIFY(errors.first().endsWith(QStringLiteral("(%1)").arg(status)));
    // The next request with an empty stock refills it.
    QSignalSpy again(f.uuids->requestUuid(), &SignedUuidRequest::finished);
    QVERIFY(again.wait(20000));
    QCOMPARE(f.commands->idRequests(), 2);
}

void tst_UpSyncParts::loggedOutWithEmptyStockFailsWithoutAsking()
{
    // Logged out with an empty stock, the request fails on a later pass without anything being
    // sent to the fake, and one error is logged.
    f.api.api->setLoggedIn(false);
    SignedUuidRequest* request = f.uuids->requestUuid();
    QSignalSpy failed(request, &SignedUuidRequest::error);
    QVERIFY(failed.isEmpty());
    QVERIFY(failed.wait(20000));
    QCOMPARE(
        f.api.log->matching("ERROR Need to fetch new signed UUIDs, but user is not logged in.").size(), 1);
    QCOMPARE(f.api.fake->requests().size(), 0);
}

// The stop ends the sync thread without running the deletes its objects post: the request for ids
// under way must go with the stock at once.
void tst_UpSyncParts::stockGoneReleasesItsRequestAtOnce()
{
    // The recorder passes the requests on to the fake and counts the replies it has handed out and
    // those still alive.
    vaj::test::RecordingOAuth2Client recorder(f.api.client.get(), f.api.fake->origin());
    SyncDependencies throughRecorder = f.dependencies();
    throughRecorder.oauthClient = &recorder;
    auto uuids = std::make_unique<SignedUuidManager>(throughRecorder);
    uuids->setPrefetchCount(100);
    uuids->requestUuid();
    // Waits until the id request is under way, with its reply handed out.
    QTRY_COMPARE_WITH_TIMEOUT(recorder.handedOut(), 1, 20000);
    // The manager is destroyed while that reply is still open, and no live reply may remain right
    // after, with no event loop in between.
    uuids.reset();
    QCOMPARE(recorder.liveReplies(), 0);
}

// The stop ends the sync thread with a command under way: it goes with the runner.
void tst_UpSyncParts::runnerGoneReleasesItsCommandUnderWay()
{
    vaj::test::RecordingOAuth2Client recorder(f.api.client.get(), f.api.fake->origin());
    SyncDependencies throughRecorder = f.dependencies();
    throughRecorder.oauthClient = &recorder;
    // The runner is replaced so that its commands go through the recorder.
    f.runner = std::make_unique<UpSyncRunner>(throughRecorder);
    vaj::model::Label taxes;
    taxes.setName(QStringLiteral("Taxes"));
    vaj::model::Parameters byUser;
    byUser.issuer = QStringLiteral("ui.user");
    // The user's new label gives the runner a create to send.
    QVERIFY(f.model->model->addLabel(taxes, byUser, true));
    // Gone while the server holds the command; counted at once, as the stop runs no later events.
    QObject context;
    int liveAtCommand = 0;
    int liveWhenGone = -1;
    // Runs while the fake holds the command; the context disconnects the lambda when the test
    // ends.
    connect(f.commands, &vaj::test::FakeCommands::commandReceived, &context, [&] {
        // Only the first command resets the runner; later signals find it already gone.
        if (f.runner) {
            liveAtCommand = recorder.liveReplies();
            f.runner.reset();
            liveWhenGone = recorder.liveReplies();
        }
    });
    f.runner->run();
    QTRY_VERIFY_WITH_TIMEOUT(!f.runner, 20000);
    // One reply, the command's, was alive when the command arrived, and none was left once the
    // runner was gone.
    QCOMPARE(liveAtCommand, 1);
    QCOMPARE(liveWhenGone, 0);
}

QTEST_GUILESS_MAIN(tst_UpSyncParts)
#include "tst_upsyncparts.moc"
