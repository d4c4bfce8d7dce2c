// Two real vaj processes of one user, B with a watched folder, and a server that goes away for a
// while (nothing listens on its port, or its proxy answers every request 503) as B takes in new
// files. Once the server is back, every file reaches the server and A within a minute, by the
// devices' own back-off and the server's push: nobody restarts a device or changes anything on
// it. Each device says once that it waits for the server and once that it reaches it again.
//
// VAJ_OUTAGE=refused|server-errors runs one kind of outage only; VAJ_OUTAGE_SECONDS sets how long
// it lasts (default 90).
#include "tests/twoprocess/twoprocesscollections.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSqlError>
#include <QTemporaryDir>
#include <QtTest>

using twoprocess::noise;
using twoprocess::sha512;

class tst_TwoProcessOutage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyFileArrivesAfterTheServerReturns_data();
    void everyFileArrivesAfterTheServerReturns();
};

namespace {

constexpr int ReturnLimitMs = 60 * 1000;

QStringList logLines(const QString& home)
{
    return vaj::test::logsText(vaj::test::logsFolderOfHome(home)).split(QLatin1Char('\n'));
}

int linesWith(const QStringList& lines, const QString& text)
{
    int count = 0;
    for (const QString& line : lines)
        count += line.contains(text);
    return count;
}

// Warnings of the account, push and sync clients, and errors of any part.
QStringList complaints(const QStringList& lines)
{
    QStringList found;
    for (const QString& line : lines) {
        if (line.contains(QLatin1String("[sync - WARN] - "))
            || line.contains(QLatin1String("[oauth - WARN] - "))
            || line.contains(QLatin1String("[pubnub - WARN] - "))
            || line.contains(QLatin1String("ERROR] - ")))
            found << line;
    }
    return found;
}

// Document name → content hash, as the device's database holds them.
QHash<QString, QString> documentHashes(const QString& dataFolder)
{
    QHash<QString, QString> hashes;
    twoprocess::readDatabase(dataFolder, [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        bool ok = query.exec(QStringLiteral("SELECT name, hash FROM Documents"));
        while (ok && query.next())
            hashes.insert(query.value(0).toString(), query.value(1).toString());
    });
    return hashes;
}

// Document name → its content hash on the server.
QHash<QString, QString> serverContents(vaj::test::TwoProcessHarness& harness)
{
    QJsonObject state;
    twoprocess::fakeCollection(harness, &state);
    QHash<QString, QString> contents;
    for (const QJsonValue& value : state.value(QStringLiteral("aggregates")).toArray()) {
        const QJsonObject aggregate = value.toObject();
        const QJsonObject facts = aggregate.value(QStringLiteral("facts")).toObject();
        if (aggregate.value(QStringLiteral("domain")).toString() == QLatin1String("document"))
            contents.insert(facts.value(QStringLiteral("document/name")).toString(),
                facts.value(QStringLiteral("document/content")).toString());
    }
    return contents;
}

// What is still missing for the named files to be on the server and on both devices, empty when
// nothing is. A has every file as a download; B has the seeded one as a download and its own as
// documents of its folder with their hashes.
QStringList missing(
    vaj::test::TwoProcessHarness& harness, const QMap<QString, QByteArray>& files, const QString& seededName)
{
    QStringList gaps;
    const QHash<QString, QString> server = serverContents(harness);
    const twoprocess::Collection a = twoprocess::readCollection(harness.dataFolder(0));
    const twoprocess::Collection b = twoprocess::readCollection(harness.dataFolder(1));
    const QHash<QString, QString> hashesOfB = documentHashes(harness.dataFolder(1));
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        const QString& name = file.key();
        if (server.value(name) != sha512(file.value()))
            gaps << QStringLiteral("the server's %1").arg(name);
        if (a.files.value(name) != file.value())
            gaps << QStringLiteral("A's %1").arg(name);
        const bool onB = name == seededName ? b.files.value(name) == file.value()
                                            : hashesOfB.value(name) == sha512(file.value());
        if (!onB)
            gaps << QStringLiteral("B's %1").arg(name);
    }
    if (a.documents != files.size() || b.documents != files.size() || server.size() != files.size())
        gaps << QStringLiteral("documents: A %1, B %2, server %3 of %4")
                    .arg(a.documents)
                    .arg(b.documents)
                    .arg(server.size())
                    .arg(files.size());
    return gaps;
}

} // namespace

void tst_TwoProcessOutage::everyFileArrivesAfterTheServerReturns_data()
{
    QTest::addColumn<QString>("outage");
    const QString only = qEnvironmentVariable("VAJ_OUTAGE");
    for (const char* outage : { "refused", "server-errors" }) {
        if (only.isEmpty() || only == QLatin1String(outage))
            QTest::newRow(outage) << QString::fromLatin1(outage);
    }
}

void tst_TwoProcessOutage::everyFileArrivesAfterTheServerReturns()
{
    QFETCH(QString, outage);
    bool ok = false;
    const int outageSeconds = qEnvironmentVariableIntValue("VAJ_OUTAGE_SECONDS", &ok);
    const qint64 outageMs = (ok && outageSeconds > 0 ? outageSeconds : 90) * qint64(1000);

    vaj::test::TwoProcessHarness harness(QStringLiteral(VAJ_PROGRAM), QStringLiteral(FAKESERVER_PROGRAM));
    QTemporaryDir watched;
    QTemporaryDir elsewhere;
    QVERIFY(watched.isValid() && elsewhere.isValid());
    harness.setSyncOn(true);
    // Without the analysis engine nothing but sync reads the files.
    harness.setArguments({ QStringLiteral("/DisablePlugin"), QStringLiteral("vaj.kelo.processing") });
    harness.beforeStart
        = [&harness, &watched](vaj::test::TwoProcessHarness::Instance& instance, QString* error) {
              return &instance != &harness.instance(1)
                  || vaj::test::addRootFolder(
                      instance.home + QStringLiteral("/.local/share/vaj/vaj"), watched.path(), error);
          };
    // Both devices hold a document of the server's before the outage: they are in sync.
    const QString seededName = QStringLiteral("shared");
    QMap<QString, QByteArray> files { { seededName, noise(512 * 1024, 1) } };
    harness.setBeforeInstances([&](QString* why) {
        const QString path = elsewhere.filePath(seededName + QStringLiteral(".pdf"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(files.value(seededName)) != files.value(seededName).size())
            return false;
        file.close();
        *why = harness.fakeCommand(QStringLiteral("seed-document %1 Taxes %2").arg(harness.email(), path));
        return why->startsWith(QLatin1String("ok"));
    });
    QString error;
    QVERIFY2(harness.start(&error), qPrintable(error));
    const qint64 pidA = harness.instance(0).process->processId();
    const qint64 pidB = harness.instance(1).process->processId();
    QTRY_VERIFY_WITH_TIMEOUT(
        twoprocess::readCollection(harness.dataFolder(0)).files.value(seededName) == files.value(seededName)
            && twoprocess::readCollection(harness.dataFolder(1)).files.value(seededName)
                == files.value(seededName),
        120000);
    const QString homeA = harness.instance(0).home;
    const QString homeB = harness.instance(1).home;
    for (const QString& home : { homeA, homeB })
        QCOMPARE(linesWith(logLines(home), QStringLiteral("Sync is waiting for the server")), 0);

    const auto addFile = [&](const QString& name, const QByteArray& content) {
        files.insert(name, content);
        QFile out(watched.filePath(name + QStringLiteral(".pdf")));
        return out.open(QIODevice::WriteOnly) && out.write(content) == content.size();
    };
    // The server goes down while B's first new file is on its way up: it took the bytes in, and
    // the answer never comes.
    QCOMPARE(harness.fakeCommand(QStringLiteral("stall-transfers on")), QStringLiteral("ok"));
    QVERIFY(addFile(QStringLiteral("letter"), noise(256 * 1024, 4)));
    QJsonObject state;
    QTRY_VERIFY_WITH_TIMEOUT((twoprocess::fakeCollection(harness, &state),
                                 state.value(QStringLiteral("stalledUploads")).toInt() >= 1),
        120000);
    QCOMPARE(harness.fakeCommand(QStringLiteral("outage ") + outage), QStringLiteral("ok"));
    QElapsedTimer outageClock;
    outageClock.start();
    QCOMPARE(harness.fakeCommand(QStringLiteral("stall-transfers off")), QStringLiteral("ok"));
    QVERIFY(addFile(QStringLiteral("scan"), noise(3 * 1024 * 1024, 2)));
    // B meets the outage with its new files, and says so.
    QVERIFY2(
        QTest::qWaitFor(
            [&] { return linesWith(logLines(homeB), QStringLiteral("Sync is waiting for the server")) > 0; },
            int(outageMs)),
        "B never met the outage");
    // Half-way through, one more file: a trigger of its own during the outage.
    QVERIFY(QTest::qWaitFor([&] { return outageClock.elapsed() >= outageMs / 2; }, int(outageMs)));
    QVERIFY(addFile(QStringLiteral("invoice"), noise(1024 * 1024, 3)));
    // B has every file as a document before the server returns: nothing changes after that. (Its
    // hash comes with the up-sync that sends it.)
    const auto bHasEveryFile = [&] {
        const QHash<QString, QString> hashes = documentHashes(harness.dataFolder(1));
        for (auto file = files.cbegin(); file != files.cend(); ++file) {
            if (!hashes.contains(file.key()))
                return false;
        }
        return true;
    };
    QVERIFY(QTest::qWaitFor(bHasEveryFile, int(qMax<qint64>(1, outageMs - outageClock.elapsed()))));
    QVERIFY2(outageClock.elapsed() < outageMs, "B took in its files only after the outage");
    // The outage lasts its time: what the test simulates, not a wait for something to happen.
    QVERIFY(QTest::qWaitFor([&] { return outageClock.elapsed() >= outageMs; }, int(outageMs)));
    twoprocess::fakeCollection(harness, &state);
    const int answeredInOutage = state.value(QStringLiteral("outageAnswers")).toInt();
    QCOMPARE(serverContents(harness).size(), 1);

    QCOMPARE(harness.fakeCommand(QStringLiteral("outage off")), QStringLiteral("ok"));
    QElapsedTimer returnClock;
    returnClock.start();
    QStringList gaps;
    const bool arrived = QTest::qWaitFor(
        [&] {
            gaps = missing(harness, files, seededName);
            return gaps.isEmpty();
        },
        ReturnLimitMs);
    const double seconds = double(returnClock.elapsed()) / 1000.0;
    qInfo("%s outage of %lld s: every file on both devices %.1f s after the server's return",
        qPrintable(outage), outageMs / 1000, seconds);
    if (!arrived) {
        for (const QString& home : { homeA, homeB })
            qInfo("%s", qPrintable(complaints(logLines(home)).join(QLatin1Char('\n'))));
    }
    QVERIFY2(arrived,
        qPrintable(
            QStringLiteral("missing after %1 s: %2").arg(seconds).arg(gaps.join(QStringLiteral(", ")))));

    // Nobody restarted a device.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(harness.instance(i).process->state(), QProcess::Running);
    QCOMPARE(harness.instance(0).process->processId(), pidA);
    QCOMPARE(harness.instance(1).process->processId(), pidB);
    if (outage == QLatin1String("server-errors"))
        QVERIFY2(answeredInOutage > 0, "nothing reached the server's proxy during the outage");

    // B: one warning when the outage began, one line when it ended, and no other complaint. A, if
    // its sync met the outage at all, likewise.
    // The line of the end comes with the end of B's run, which may still read when A is done.
    QTRY_VERIFY_WITH_TIMEOUT(
        linesWith(logLines(homeB), QStringLiteral("Sync reaches the server again")) > 0, ReturnLimitMs);
    const QStringList linesB = logLines(homeB);
    QCOMPARE(linesWith(linesB, QStringLiteral("WARN] - Sync is waiting for the server")), 1);
    QCOMPARE(linesWith(linesB, QStringLiteral("Sync reaches the server again")), 1);
    QVERIFY2(complaints(linesB).size() == 1, qPrintable(complaints(linesB).join(QLatin1Char('\n'))));
    const QStringList linesA = logLines(homeA);
    const int waitsA = linesWith(linesA, QStringLiteral("WARN] - Sync is waiting for the server"));
    QVERIFY(waitsA <= 1);
    QCOMPARE(linesWith(linesA, QStringLiteral("Sync reaches the server again")), waitsA);
    QVERIFY2(complaints(linesA).size() == waitsA, qPrintable(complaints(linesA).join(QLatin1Char('\n'))));
    for (int i = 0; i < 2; ++i)
        QCOMPARE(twoprocess::readCollection(harness.dataFolder(i)).setAside, 0);
    harness.stop();
    QVERIFY2(!harness.fakeErrors().contains(QLatin1String("refused")), qPrintable(harness.fakeErrors()));
}

QTEST_MAIN(tst_TwoProcessOutage)
#include "tst_twoprocessoutage.moc"
