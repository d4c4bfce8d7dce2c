// The fake's command route refuses what a real server would refuse.
#include "tests/support/fakeserver/fakecommands.h"
#include "tests/syncdown/apifixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

class tst_FakeCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void refusesWhatARealServerWould_data();
    void refusesWhatARealServerWould();
    void lenientOrderLetsAnyOrderPass();

private:
    // Posts the command; the refusal the fake recorded, or empty when it was accepted.
    QString post(const QJsonObject& command);
    QJsonObject signedId();

    ApiFixture f;
    vaj::test::FakeCommands* commands = nullptr;
    QString label;
    QString document;
};

void tst_FakeCommands::init()
{
    // Validity is checked before init, so a fixture that cannot run fails here and nothing below
    // is set up.
    QVERIFY(f.valid());
    f.init();
    commands = new vaj::test::FakeCommands(f.fake.get(), f.aggregates);
    // The label starts as "Taxes" and its position is advanced by 2, so a fact/assert on it must
    // carry "_order" 3: the "order behind" row is refused with "expected 3", and the accepted row
    // leaves the position at 3.
    label = f.aggregates->create(f.user, "label", { { "label/name", "Taxes" } });
    f.aggregates->advancePosition(label, 2);
    // A document aggregate with no facts, used only as the source of an edge.
    document = f.aggregates->create(f.user, "document", {});
}

void tst_FakeCommands::cleanup()
{
    // The refusals are taken before f.cleanup() tears the fake down; the verdict comes after it,
    // so cleanup runs even when refusals were left over.
    QByteArray refusals;
    const bool clean = f.fake->expectNoRefusals(&refusals);
    f.cleanup();
    QVERIFY2(clean, refusals.constData());
}

QString tst_FakeCommands::post(const QJsonObject& command)
{
    // The reply is a plain QObject, so the spies below connect through string signatures rather
    // than member pointers.
    QObject* reply = f.api->post("/command", QJsonDocument(command).toJson(QJsonDocument::Compact));
    QSignalSpy finished(reply, SIGNAL(finished(QJsonDocument)));
    QSignalSpy failed(reply, SIGNAL(error(QString, int)));
    // The QPointer guards the deleteLater against a reply that is already gone by the time the
    // wait ends.
    const QPointer<QObject> owned(reply);
    const bool answered = QTest::qWaitFor([&] { return !finished.isEmpty() || !failed.isEmpty(); }, 30000);
    if (owned)
        owned->deleteLater();
    if (!answered)
        return QStringLiteral("no answer");
    // takeRefusals empties the fake's list, so a refusal returned here is not seen again by
    // cleanup; only the first one is returned.
    const QStringList refusals = f.fake->takeRefusals();
    return refusals.isEmpty() ? QString() : refusals.first();
}

QJsonObject tst_FakeCommands::signedId()
{
    // Asks the fake for one signed id and returns the first object of its array answer, which the
    // create rows put as their "_aggregate"; an empty object when no answer comes in 30 s.
    QObject* reply = f.api->post("/ids?count=1", QByteArray());
    QSignalSpy finished(reply, SIGNAL(finished(QJsonDocument)));
    const QPointer<QObject> owned(reply);
    const bool answered = finished.wait(30000);
    if (owned)
        owned->deleteLater();
    if (!answered)
        return {};
    return finished.first().first().toJsonDocument().array().first().toObject();
}

void tst_FakeCommands::refusesWhatARealServerWould_data()
{
    // "change" names what is done to the base command and "refusal" is the start of the expected
    // refusal; an empty refusal means the command must be accepted.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("accepted") << ""
                              << "";
    QTest::newRow("unknown command") << R"({"_command": "label/update"})"
                                     << "400 POST /command: unknown command";
    QTest::newRow("order behind") << R"({"_order": 2})"
                                  << "409 POST /command: order 2, expected 3";
    QTest::newRow("fact of another domain") << R"({"person/name": "Ann"})"
                                            << "400 POST /command: fact person/name is unknown";
    // The expected text stops after the fact name, so the row passes whatever detail the fake
    // appends after it.
    QTest::newRow("fact of the wrong type") << R"({"label/name": 7})"
                                            << "400 POST /command: fact label/name";
    QTest::newRow("no timestamp") << R"({"_timestamp": null})"
                                  << "400 POST /command: \"_timestamp\"";
    QTest::newRow("unknown envelope member") << R"({"_issuer": "me"})"
                                             << "400 POST /command: unknown envelope";
    // The rows from here on are keywords that the test turns into commands, not JSON to merge into
    // the base command.
    QTest::newRow("deleted aggregate") << "deleted"
                                       << "409 POST /command: the aggregate";
    QTest::newRow("create with an id never issued") << "create forged"
                                                    << "400 POST /command: a create needs";
    QTest::newRow("create with a used id") << "create twice"
                                           << "409 POST /command: the signed id";
    // A client that lost the answer sends its create again: made once, the answer names it.
    QTest::newRow("create repeated") << "create repeated"
                                     << "409 POST /command: the aggregate";
    QTest::newRow("half an edge") << "half edge"
                                  << "400 POST /command: an edge has exactly";
    // An edge/add sent with order 3 while the graph expects 0 is refused as behind, although it
    // names both ends.
    QTest::newRow("edge behind the graph") << "edge order"
                                           << "409 POST /command: graph order 3, expected 0";
}

void tst_FakeCommands::refusesWhatARealServerWould()
{
    QFETCH(QString, change);
    QFETCH(QString, refusal);
    // Base command: rename the label from "Taxes" to "Bills" at order 3, the order the fake
    // expects after init.
    QJsonObject command { { "_command", "fact/assert" }, { "_aggregate", label }, { "_order", 3 },
        { "_timestamp", 1700000000000.0 }, { "label/name", "Bills" } };
    if (change == "deleted") {
        f.aggregates->markDeleted(label);
    } else if (change.startsWith("create")) {
        // Every create row replaces the base with a label/create at order 0 named "New", so
        // created labels can be counted by that name afterwards.
        command = { { "_command", "label/create" }, { "_order", 0 }, { "_timestamp", 1.0 },
            { "label/name", "New" } };
        QJsonObject id = signedId();
        // A forged create keeps the signature but swaps in a fresh id that the fake never issued.
        if (change == "create forged")
            id.insert("id", QUuid::createUuid().toString(QUuid::WithoutBraces));
        command.insert("_aggregate", id);
        // "create twice" and "create repeated" first send the create once and need it accepted;
        // "create twice" then changes the name, so the second post is a different create under the
        // same id, while "create repeated" sends the same create again.
        if (change == "create twice" || change == "create repeated")
            QCOMPARE(post(command), QString());
        if (change == "create twice")
            command.insert("label/name", "Other");
    } else if (change.contains("edge")) {
        // Edge rows address the user's graph aggregate; "half edge" sends only a source at order
        // 0, "edge order" adds the target but sends order 3.
        command = { { "_command", "edge/add" }, { "_aggregate", f.aggregates->graphId(f.user) },
            { "_order", change == "edge order" ? 3 : 0 }, { "_timestamp", 1.0 }, { "source", document } };
        if (change == "edge order")
            command.insert("target", label);
    } else if (!change.isEmpty()) {
        // The row's members overwrite those of the base command; a JSON null is inserted too,
        // which is how "no timestamp" sends "_timestamp": null.
        const QJsonObject changes = QJsonDocument::fromJson(change.toUtf8()).object();
        for (auto it = changes.begin(); it != changes.end(); ++it)
            command.insert(it.key(), it.value());
    }
    const QString answer = post(command);
    if (!refusal.isEmpty()) {
        QVERIFY2(answer.startsWith(refusal), qPrintable(answer));
        int created = 0;
        // Counts labels named "New": "create t" matches only "create twice" and, together with
        // "create repeated", expects exactly 1 (the first post); a forged create expects 0.
        for (const auto& aggregate : f.aggregates->aggregatesOf(f.user))
            created += aggregate.facts.value("label/name") == QStringLiteral("New");
        QCOMPARE(created, change.startsWith("create t") || change == "create repeated" ? 1 : 0);
        return;
    }
    QCOMPARE(answer, QString());
    // The accepted command moves the label to its own order 3 and renames it.
    QCOMPARE(f.aggregates->aggregate(label)->position, 3);
    QCOMPARE(f.aggregates->aggregate(label)->facts.value("label/name").toString(), QStringLiteral("Bills"));
}

void tst_FakeCommands::lenientOrderLetsAnyOrderPass()
{
    // With lenient order, orders 9 and 5, neither of them the expected one, are both accepted and
    // the edge is stored.
    commands->setLenientOrder(true);
    QCOMPARE(post({ { "_command", "fact/assert" }, { "_aggregate", label }, { "_order", 9 },
                 { "_timestamp", 1.0 }, { "label/name", "Bills" } }),
        QString());
    QCOMPARE(post({ { "_command", "edge/add" }, { "_aggregate", f.aggregates->graphId(f.user) },
                 { "_order", 5 }, { "_timestamp", 1.0 }, { "source", document }, { "target", label } }),
        QString());
    QCOMPARE(f.aggregates->edges(f.user).size(), 1);
}

QTEST_GUILESS_MAIN(tst_FakeCommands)
#include "tst_fakecommands.moc"
