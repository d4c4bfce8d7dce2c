// Two real vaj processes of one user whose changes cross: bindings made on both devices before
// either synced, and a device killed at the moments where a change is half recorded. Every change
// must arrive once, on both devices and on the server.
#include "tests/twoprocess/twoprocesscollections.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using twoprocess::Collection;

class tst_TwoProcessOrder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tagsOfAStoppedDeviceFollowTheOtherDevicesTags();
    void killedDeviceSendsEveryChangeOnce_data();
    void killedDeviceSendsEveryChangeOnce();
    void createAppliedWithoutAnswerBecomesOneDocument();

private:
    // The fake and both devices, synced with two seeded documents and their labels.
    bool startSynced(vaj::test::TwoProcessHarness& harness, QString* error);
    // Both devices and the fake hold the same bindings and tags, and the documents named (the
    // seeded ones unless named), each once; nothing set aside.
    void verifyAllEqual(
        vaj::test::TwoProcessHarness& harness, const QSet<QString>& bindings, QStringList names = {});
    // Every refusal the fake logged is of the expected kind, and ("none" aside) one was.
    void verifyOnlyRefusals(vaj::test::TwoProcessHarness& harness, const QString& expected);

    QTemporaryDir m_files;
    QMap<QString, QByteArray> m_seeded;
};

namespace {

const QSet<QString> SeededBindings { QStringLiteral("alpha|Taxes"), QStringLiteral("beta|Travel") };

} // namespace

bool tst_TwoProcessOrder::startSynced(vaj::test::TwoProcessHarness& harness, QString* error)
{
    harness.setSyncOn(true);
    // Without the analysis engine no tags of its own join the collection.
    harness.setArguments({ QStringLiteral("/DisablePlugin"), QStringLiteral("vaj.kelo.processing") });
    m_seeded.clear();
    m_seeded.insert(QStringLiteral("alpha"), QByteArray("%PDF-1.4\n alpha bytes\n"));
    m_seeded.insert(QStringLiteral("beta"), QByteArray("%PDF-1.4\n beta bytes\n"));
    harness.setBeforeInstances([&](QString* why) {
        const QStringList labels { QStringLiteral("Taxes"), QStringLiteral("Travel") };
        int i = 0;
        for (auto it = m_seeded.cbegin(); it != m_seeded.cend(); ++it, ++i) {
            QFile file(m_files.filePath(it.key() + QStringLiteral(".pdf")));
            if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
                return false;
            file.close();
            const QString answer = harness.fakeCommand(
                QStringLiteral("seed-document %1 %2 %3").arg(harness.email(), labels.at(i), file.fileName()));
            if (!answer.startsWith(QLatin1String("ok"))) {
                *why = answer;
                return false;
            }
        }
        return true;
    });
    if (!harness.start(error))
        return false;
    for (int i = 0; i < 2; ++i) {
        if (!QTest::qWaitFor(
                [&] {
                    const Collection local = twoprocess::readCollection(harness.dataFolder(i));
                    return local.files == m_seeded && local.bindings == SeededBindings;
                },
                120000)) {
            *error = QStringLiteral("instance %1 did not sync the seeded documents").arg(i);
            return false;
        }
    }
    return true;
}

void tst_TwoProcessOrder::verifyAllEqual(
    vaj::test::TwoProcessHarness& harness, const QSet<QString>& bindings, QStringList names)
{
    if (names.isEmpty())
        names = m_seeded.keys();
    names.sort();
    QJsonObject state;
    const Collection fake = twoprocess::fakeCollection(harness, &state);
    QCOMPARE(fake.bindings, bindings);
    QCOMPARE(fake.files.keys(), names);
    QCOMPARE(fake.documents, names.size());
    for (int i = 0; i < 2; ++i) {
        const Collection local = twoprocess::readCollection(harness.dataFolder(i));
        QVERIFY(local.read);
        QCOMPARE(local.setAside, 0);
        QCOMPARE(local.bindings, fake.bindings);
        QCOMPARE(local.tags, fake.tags);
        QCOMPARE(local.files.keys(), fake.files.keys());
        QCOMPARE(local.documents, names.size());
    }
}

void tst_TwoProcessOrder::verifyOnlyRefusals(vaj::test::TwoProcessHarness& harness, const QString& expected)
{
    const QRegularExpression allowed(QStringLiteral("^refused: (%1)$").arg(expected));
    int refusals = 0;
    for (const QString& line : harness.fakeErrors().split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("refused:")))
            continue;
        QVERIFY2(allowed.match(line.trimmed()).hasMatch(), qPrintable(line));
        ++refusals;
    }
    QCOMPARE(refusals > 0, expected != QLatin1String("none"));
}

void tst_TwoProcessOrder::tagsOfAStoppedDeviceFollowTheOtherDevicesTags()
{
    vaj::test::TwoProcessHarness harness(QStringLiteral(VAJ_PROGRAM), QStringLiteral(FAKESERVER_PROGRAM));
    QString error;
    QVERIFY2(startSynced(harness, &error), qPrintable(error));

    // B stops; A tags (its graph commands go first); B tags while stopped, then starts.
    QVERIFY(harness.stopInstance(1));
    QVERIFY(harness.stopInstance(0));
    QVERIFY2(twoprocess::tagWhileStopped(harness.dataFolder(0), QStringLiteral("alpha"),
                 QStringLiteral("Receipts"), QString(), &error),
        qPrintable(error));
    QVERIFY2(harness.startInstance(0, &error), qPrintable(error));
    QJsonObject state;
    QTRY_VERIFY_WITH_TIMEOUT(
        twoprocess::fakeCollection(harness, &state).bindings.contains(QStringLiteral("alpha|Receipts")),
        60000);
    QVERIFY2(twoprocess::tagWhileStopped(
                 harness.dataFolder(1), QStringLiteral("beta"), QStringLiteral("Urgent"), QString(), &error),
        qPrintable(error));
    QVERIFY2(harness.startInstance(1, &error), qPrintable(error));

    const QSet<QString> expected
        = SeededBindings + QSet<QString> { QStringLiteral("alpha|Receipts"), QStringLiteral("beta|Urgent") };
    QTRY_VERIFY_WITH_TIMEOUT(twoprocess::readCollection(harness.dataFolder(0)).bindings == expected, 120000);
    QTRY_VERIFY_WITH_TIMEOUT(twoprocess::readCollection(harness.dataFolder(1)).bindings == expected, 60000);
    verifyAllEqual(harness, expected);
    harness.stop();
    // B's binding was behind A's: refused once, then sent again after B read the graph.
    verifyOnlyRefusals(harness, QStringLiteral("409 POST /command: graph order \\d+, expected \\d+"));
}

void tst_TwoProcessOrder::killedDeviceSendsEveryChangeOnce_data()
{
    QTest::addColumn<QString>("hold");
    QTest::addColumn<QString>("refusals");
    // What the fake holds back while device A is killed: A never learns the outcome.
    QTest::newRow("create accepted, not recorded")
        << QStringLiteral("lose-answer label/create")
        << QStringLiteral("409 POST /command: the aggregate [0-9a-f-]{36} exists");
    QTest::newRow("binding accepted, not recorded") << QStringLiteral(
        "lose-answer edge/add") << QStringLiteral("409 POST /command: graph order \\d+, expected \\d+");
    QTest::newRow("during a graph read") << QStringLiteral("hold-graph-read") << QStringLiteral("none");
}

void tst_TwoProcessOrder::killedDeviceSendsEveryChangeOnce()
{
    QFETCH(QString, hold);
    QFETCH(QString, refusals);
    vaj::test::TwoProcessHarness harness(QStringLiteral(VAJ_PROGRAM), QStringLiteral(FAKESERVER_PROGRAM));
    QString error;
    QVERIFY2(startSynced(harness, &error), qPrintable(error));

    // B stays away, so the held reply is surely A's.
    QVERIFY(harness.stopInstance(1));
    QVERIFY(harness.stopInstance(0));
    QVERIFY2(twoprocess::tagWhileStopped(harness.dataFolder(0), QStringLiteral("alpha"),
                 QStringLiteral("Receipts"), QStringLiteral("Berlin"), &error),
        qPrintable(error));
    QCOMPARE(harness.fakeCommand(hold), QStringLiteral("ok"));
    QVERIFY2(harness.startInstance(0, &error), qPrintable(error));
    QJsonObject state;
    QTRY_VERIFY_WITH_TIMEOUT(
        (twoprocess::fakeCollection(harness, &state), state.value(QStringLiteral("held")).toInt() == 1),
        60000);
    QVERIFY(harness.killInstance(0));

    QVERIFY2(harness.startInstance(0, &error), qPrintable(error));
    QVERIFY2(harness.startInstance(1, &error), qPrintable(error));
    const QSet<QString> expected = SeededBindings + QSet<QString> { QStringLiteral("alpha|Receipts") };
    for (int i = 0; i < 2; ++i) {
        QTRY_VERIFY_WITH_TIMEOUT(
            twoprocess::readCollection(harness.dataFolder(i)).bindings == expected, 120000);
        QTRY_VERIFY_WITH_TIMEOUT(
            twoprocess::readCollection(harness.dataFolder(i)).tags.contains(QStringLiteral("Berlin")), 60000);
    }
    twoprocess::fakeCollection(harness, &state);
    QCOMPARE(twoprocess::aggregatesNamed(state, QStringLiteral("label"), QStringLiteral("Receipts")), 1);
    QCOMPARE(twoprocess::aggregatesNamed(state, QStringLiteral("location"), QStringLiteral("Berlin")), 1);
    for (const QString& name : m_seeded.keys())
        QCOMPARE(twoprocess::aggregatesNamed(state, QStringLiteral("document"), name), 1);
    verifyAllEqual(harness, expected);
    harness.stop();
    verifyOnlyRefusals(harness, refusals);
}

// The server applies A's create of a new document and cuts the connection before its answer; the
// create sent again under its signed id gets a bare 409, the answer any server may give to an id
// it holds. A reads, finds the document under that id, and sends the document's bindings.
void tst_TwoProcessOrder::createAppliedWithoutAnswerBecomesOneDocument()
{
    vaj::test::TwoProcessHarness harness(QStringLiteral(VAJ_PROGRAM), QStringLiteral(FAKESERVER_PROGRAM));
    QString error;
    QVERIFY2(startSynced(harness, &error), qPrintable(error));

    QVERIFY(harness.stopInstance(0));
    const QByteArray bytes("%PDF-1.4\n an invoice kept on A\n");
    const QString path = m_files.filePath(QStringLiteral("invoice.pdf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    QVERIFY2(twoprocess::addTaggedDocumentWhileStopped(harness.dataFolder(0), path,
                 QStringLiteral("Receipts"), QStringLiteral("ACME"), QStringLiteral("Berlin"), &error),
        qPrintable(error));
    QCOMPARE(harness.fakeCommand(QStringLiteral("cut-after document/create")), QStringLiteral("ok"));
    QCOMPARE(harness.fakeCommand(QStringLiteral("repeated-id conflict")), QStringLiteral("ok"));
    QVERIFY2(harness.startInstance(0, &error), qPrintable(error));

    const QSet<QString> expected = SeededBindings
        + QSet<QString> { QStringLiteral("invoice|Receipts"), QStringLiteral("invoice|ACME"),
              QStringLiteral("invoice|Berlin") };
    for (int i = 0; i < 2; ++i) {
        QTRY_VERIFY_WITH_TIMEOUT(
            twoprocess::readCollection(harness.dataFolder(i)).bindings == expected, 120000);
        QTRY_COMPARE_WITH_TIMEOUT(
            twoprocess::readCollection(harness.dataFolder(i)).files.value(QStringLiteral("invoice")), bytes,
            60000);
    }
    QJsonObject state;
    twoprocess::fakeCollection(harness, &state);
    QCOMPARE(twoprocess::aggregatesNamed(state, QStringLiteral("document"), QStringLiteral("invoice")), 1);
    for (const auto& tag : { qMakePair(QStringLiteral("label"), QStringLiteral("Receipts")),
             qMakePair(QStringLiteral("company"), QStringLiteral("ACME")),
             qMakePair(QStringLiteral("location"), QStringLiteral("Berlin")) })
        QCOMPARE(twoprocess::aggregatesNamed(state, tag.first, tag.second), 1);
    QStringList names = m_seeded.keys();
    names << QStringLiteral("invoice");
    verifyAllEqual(harness, expected, names);
    harness.stop();
    // The create went again under its id after the cut, and the server said no more than "conflict".
    verifyOnlyRefusals(harness, QStringLiteral("409 POST /command: the id [0-9a-f-]{36} is taken"));
}

QTEST_MAIN(tst_TwoProcessOrder)
#include "tst_twoprocessorder.moc"
