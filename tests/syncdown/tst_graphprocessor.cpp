// The tag graph against the real domain model: the graph aggregate's edges and batches of edge
// events become tag bindings, never change-log rows, and one stale edge never stops the rest.
#include "model/label.h"
#include "model/person.h"
#include "plugins/vaj.network.sync/graphaggregateprocessor.h"
#include "tests/support/domainmodelfixture.h"

#include <QJsonArray>
#include <QtTest>

using namespace vaj::model;
using namespace vaj::network::sync;

// Each test builds model rows and links them to aggregate ids through SyncInfo. It then feeds
// GraphAggregateProcessor JSON and reads the bindings back from DocumentsTags with SQL.
class tst_GraphProcessor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void graphAggregateBindsDocumentsToTags();
    void malformedGraphFails_data();
    void malformedGraphFails();
    void eventsApplyInOrder();
    void unknownEventTypeStopsAfterTheEarlierEvents();
    void issuerOfAddedEdges_data();
    void issuerOfAddedEdges();
    void staleEdgeEventsAreSkipped();

private:
    // A row linked to a new aggregate id, which it returns.
    QString link(ModelType type, qulonglong id);
    QString newDocument(const QString& name) { return link(ModelType::Document, m_f->addDocument(name)); }
    QString newLabel(const QString& name);
    QString newPerson(const QString& name);
    // "document name:tag name" of every binding, sorted.
    QStringList bindings();
    int historyRows() { return m_f->scalar("SELECT count(*) FROM HistoryEvents").toInt(); }
    static QJsonObject edgeEvent(const QString& type, const QString& source, const QString& target)
    {
        return { { "_event", type }, { "source", source }, { "target", target } };
    }

    std::unique_ptr<testing::ModelFixture> m_f;
    std::unique_ptr<GraphAggregateProcessor> m_graph;
};

void tst_GraphProcessor::init()
{
    // A new fixture is built for every test, and the processor is built on its connection
    // provider, model and logger.
    m_f = std::make_unique<testing::ModelFixture>();
    QVERIFY(m_f->isOpen());
    SyncDependencies dependencies;
    dependencies.dbConnectionProvider = m_f->provider();
    dependencies.domainModel = m_f->model.get();
    dependencies.logger = m_f->logger;
    m_graph = std::make_unique<GraphAggregateProcessor>(dependencies);
}

void tst_GraphProcessor::cleanup()
{
    // The processor is reset first because the dependencies it was given point into the fixture.
    m_graph.reset();
    m_f.reset();
}

QString tst_GraphProcessor::link(ModelType type, qulonglong id)
{
    // A random id keeps each link distinct from every earlier one.
    const QString aggregateId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const bool linked = m_f->exec("INSERT INTO SyncInfo (modelType, modelId, aggregateId) VALUES (?, ?, ?)",
        { int(type), id, aggregateId });
    // An empty string stands for a failed insert or an id of 0.
    return linked && id ? aggregateId : QString();
}

QString tst_GraphProcessor::newLabel(const QString& name)
{
    Label label;
    label.setName(name);
    m_f->model->addLabel(label, Parameters(), true);
    // addLabel assigns the id that link() then records, and addPerson does the same below.
    return link(ModelType::Label, label.id());
}

QString tst_GraphProcessor::newPerson(const QString& name)
{
    Person person;
    person.setName(name);
    m_f->model->addPerson(person, Parameters(), true);
    return link(ModelType::Person, person.id());
}

QStringList tst_GraphProcessor::bindings()
{
    QStringList found;
    auto db = m_f->provider()->connection("test");
    // The inner joins hide any binding whose document or tag row is gone. Persons show up as tags
    // too, as invoice:Ann in the first test shows.
    QSqlQuery query(
        "SELECT d.name || ':' || t.name FROM DocumentsTags b JOIN Documents d ON d.id = b.documentId "
        "JOIN Tags t ON t.id = b.tagId",
        *db);
    while (query.next())
        found << query.value(0).toString();
    // The list is sorted so tests can compare it against a fixed list.
    found.sort();
    return found;
}

void tst_GraphProcessor::graphAggregateBindsDocumentsToTags()
{
    const QString invoice = newDocument("invoice");
    const QString letter = newDocument("letter");
    const QString tax = newLabel("Tax");
    const QString home = newLabel("Home");
    const QString ann = newPerson("Ann");
    // A document linked to the server whose row is gone since.
    const QString gone = newDocument("gone");
    QVERIFY(m_f->exec("DELETE FROM Documents WHERE name = 'gone'"));
    const QString unknown = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Four of the nine edges bind: invoice to Tax, invoice to Ann, letter to Home (the third
    // element is ignored) and letter to Tax. The rest are passed over: the one-element edge, label
    // to label, document to document, the unlinked id and the document whose row was deleted.
    const QJsonObject graph { { "_domain", "graph" }, { "_pos", 9 },
        { "edges",
            QJsonArray { QJsonArray { invoice, tax }, QJsonArray { invoice, ann },
                QJsonArray { letter, home, invoice }, QJsonArray { letter }, QJsonArray { tax, home },
                QJsonArray { invoice, letter }, QJsonArray { invoice, unknown }, QJsonArray { gone, tax },
                QJsonArray { letter, tax } } } };
    // Draining the signal log first leaves only the signals from process() to count.
    m_f->signalLog->take();
    const int history = historyRows();

    // process() returns true although five edges were passed over.
    QVERIFY(m_graph->process(graph));
    const QStringList expected { "invoice:Ann", "invoice:Tax", "letter:Home", "letter:Tax" };
    QCOMPARE(bindings(), expected);
    QCOMPARE(historyRows(), history);
    QCOMPARE(m_f->signalLog->take().filter("tagBoundToDocument").size(), 4);

    // Applied again: nothing new, and still true.
    QVERIFY(m_graph->process(graph));
    QCOMPARE(bindings(), expected);
    // Bindings that already exist emit no second tagBoundToDocument signal.
    QCOMPARE(m_f->signalLog->take().filter("tagBoundToDocument").size(), 0);
}

void tst_GraphProcessor::malformedGraphFails_data()
{
    QTest::addColumn<QJsonValue>("edges");
    QTest::addColumn<int>("bound");
    // bound is how many bindings survive a failed process(). It is none when edges is missing or
    // an object, and one when the array has a valid edge before a non-array entry.
    QTest::newRow("no edges") << QJsonValue(QJsonValue::Undefined) << 0;
    QTest::newRow("edges an object") << QJsonValue(QJsonObject()) << 0;
    QTest::newRow("an edge no array") << QJsonValue(QJsonArray { "placeholder" }) << 1;
}

void tst_GraphProcessor::malformedGraphFails()
{
    QFETCH(QJsonValue, edges);
    QFETCH(int, bound);
    QJsonObject graph { { "_domain", "graph" } };
    if (!edges.isUndefined()) {
        // Edges before the malformed one stay bound.
        QJsonArray list { QJsonArray { newDocument("invoice"), newLabel("Tax") }, "not an edge" };
        // Only the fact that the row's value is an array matters; its contents are replaced by
        // list. An object is inserted unchanged, so the rows that use one bind nothing.
        graph.insert("edges", edges.isArray() ? QJsonValue(list) : edges);
    }
    // process() returns false for all three rows, and the binding count then shows whether edges
    // before the failure were applied.
    QVERIFY(!m_graph->process(graph));
    QCOMPARE(bindings().size(), bound);
}

void tst_GraphProcessor::eventsApplyInOrder()
{
    const QString invoice = newDocument("invoice");
    const QString letter = newDocument("letter");
    const QString tax = newLabel("Tax");
    const QString home = newLabel("Home");
    m_f->signalLog->take();
    const int history = historyRows();
    const QJsonArray events { edgeEvent("edge/add", invoice, tax), edgeEvent("edge/add", letter, tax),
        edgeEvent("edge/remove", invoice, tax), edgeEvent("edge/rewire", tax, home) };
    QVERIFY(m_graph->processEvents(events));
    QCOMPARE(bindings(), QStringList { "letter:Home" });
    QCOMPARE(historyRows(), history);
    const QStringList signalLines = m_f->signalLog->take();
    // Two bound signals come from the adds and one unbound signal from the remove, so the rewire
    // emitted neither kind.
    QCOMPARE(signalLines.filter("tagBoundToDocument").size(), 2);
    QCOMPARE(signalLines.filter("tagUnboundFromDocument").size(), 1);
}

void tst_GraphProcessor::unknownEventTypeStopsAfterTheEarlierEvents()
{
    const QString tax = newLabel("Tax");
    QStringList documents;
    for (const char* name : { "a", "b", "c" })
        documents << newDocument(name);
    const QJsonArray events { edgeEvent("edge/add", documents.at(0), tax),
        edgeEvent("edge/add", documents.at(1), tax), edgeEvent("edge/bend", documents.at(2), tax),
        edgeEvent("edge/add", documents.at(2), tax) };
    // Processing stops at edge/bend. a and b keep their Tax binding, c's later valid add is never
    // reached, and the call returns false.
    QVERIFY(!m_graph->processEvents(events));
    QCOMPARE(bindings(), (QStringList { "a:Tax", "b:Tax" }));
    QCOMPARE(m_f->logger->matching("Cannot process graph events of type edge/bend").size(), 1);

    // A non-object entry also fails the batch, and its value appears in the logged message.
    QVERIFY(!m_graph->processEvents({ "not an object" }));
    QCOMPARE(m_f->logger->matching("Graph event is not an object: not an object").size(), 1);
}

void tst_GraphProcessor::issuerOfAddedEdges_data()
{
    QTest::addColumn<QJsonValue>("issuer");
    QTest::addColumn<QJsonValue>("version");
    QTest::addColumn<QString>("tagger");
    // The tagger column joins issuer and version with an underscore. A null issuer gives no
    // tagger, and a missing version leaves the underscore with nothing after it.
    QTest::newRow("both") << QJsonValue("ui.user") << QJsonValue("1.4") << "ui.user_1.4";
    QTest::newRow("issuer null") << QJsonValue(QJsonValue::Null) << QJsonValue("1.4") << "";
    QTest::newRow("version missing") << QJsonValue("ui.user") << QJsonValue(QJsonValue::Undefined)
                                     << "ui.user_";
}

void tst_GraphProcessor::issuerOfAddedEdges()
{
    QFETCH(QJsonValue, issuer);
    QFETCH(QJsonValue, version);
    QFETCH(QString, tagger);
    QJsonObject event = edgeEvent("edge/add", newDocument("invoice"), newLabel("Tax"));
    event.insert("_issuer", issuer);
    if (!version.isUndefined())
        event.insert("_issuer/version", version);
    QVERIFY(m_graph->processEvents({ event }));
    // COALESCE makes a NULL tagger and an empty one both compare as an empty string.
    QCOMPARE(m_f->scalar("SELECT COALESCE(tagger, '') FROM DocumentsTags").toString(), tagger);
}

void tst_GraphProcessor::staleEdgeEventsAreSkipped()
{
    const QString invoice = newDocument("invoice");
    const QString gone = newDocument("gone");
    QVERIFY(m_f->exec("DELETE FROM Documents WHERE name = 'gone'"));
    const QString tax = newLabel("Tax");
    const QString home = newLabel("Home");
    const QString unknown = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Ends of the wrong kind or without a row are passed over; the event after them applies.
    const QJsonArray events { edgeEvent("edge/add", tax, home), edgeEvent("edge/add", invoice, invoice),
        edgeEvent("edge/add", gone, tax), edgeEvent("edge/add", unknown, tax),
        edgeEvent("edge/remove", invoice, unknown), edgeEvent("edge/rewire", invoice, tax),
        edgeEvent("edge/add", invoice, home) };
    // The six stale events are passed over: a label as source, a document as target, the deleted
    // row, unlinked ids on either end, and a rewire from a document. Only the last add binds, and
    // the batch still succeeds.
    QVERIFY(m_graph->processEvents(events));
    QCOMPARE(bindings(), QStringList { "invoice:Home" });
}

QTEST_GUILESS_MAIN(tst_GraphProcessor)
#include "tst_graphprocessor.moc"
