// Two real vaj processes of one user side by side: each starts with its own home and runtime
// folder, trusts the fake's CA, loads the account client signed in, and holds a client of its own.
#include "model/document.h"
#include "model/label.h"
#include "model/location.h"
#include "plugins/vaj.core.datasource/databasesetup.h"
#include "plugins/vaj.core.domainModel/domainmodelimpl.h"
#include "tests/support/twoprocess/twoprocessharness.h"
#include "twoprocesscollections.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QtTest>

// Each slot starts its own harness with two vaj processes and a fake server, and stops it again at
// its end.
class tst_TwoProcess : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bothSignedInWithTwoClients();
    void syncedCollectionsAgree();
    void changesWaitingThroughACutOffArriveAfterIt();
};

namespace {

using twoprocess::Collection;
using twoprocess::fakeCollection;
using twoprocess::readCollection;

// Reads the text of all logs in the log folder under the given home.
QString log(const QString& home)
{
    return vaj::test::logsText(vaj::test::logsFolderOfHome(home));
}

// Counts the entries of the fake's "commands" array equal to the command: for ["label/create",
// "label/create"] it gives 2, and a missing array gives 0.
int count(const QJsonObject& state, const QString& command)
{
    return int(state.value(QStringLiteral("commands")).toArray().toVariantList().count(command));
}

} // namespace

void tst_TwoProcess::syncedCollectionsAgree()
{
    // The two program paths come from build macros.
    vaj::test::TwoProcessHarness harness(QStringLiteral(VAJ_PROGRAM), QStringLiteral(FAKESERVER_PROGRAM));
    harness.setSyncOn(true);
    // Without the analysis engine no tags of its own join the collection.
    harness.setArguments({ QStringLiteral("/DisablePlugin"), QStringLiteral("vaj.kelo.processing") });
    QTemporaryDir files;
    QMap<QString, QByteArray> seeded;
    // Sized by the array, as it holds a zero byte.
    static const char alpha[] = "%PDF-1.4\n\x00\x01\xff alpha bytes\n";
    // sizeof counts the terminating zero too, so one is subtracted; the zero byte inside the data
    // is kept.
    seeded.insert(QStringLiteral("alpha"), QByteArray(alpha, int(sizeof(alpha)) - 1));
    // Beta is 200000 bytes of 0x7f plus "beta", 200004 bytes in all, so a larger file must also
    // arrive unchanged.
    seeded.insert(QStringLiteral("beta"), QByteArray(200000, '\x7f') + "beta");
    harness.setBeforeInstances([&](QString* error) {
        const QStringList labels { QStringLiteral("Taxes"), QStringLiteral("Travel") };
        int i = 0;
        // QMap walks its keys in sorted order, so alpha gets Taxes and beta gets Travel, which is
        // what seededBindings expects.
        for (auto it = seeded.cbegin(); it != seeded.cend(); ++it, ++i) {
            QFile file(files.filePath(it.key() + QStringLiteral(".pdf")));
            // A failed or short write returns false without setting the error text.
            if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
                return false;
            file.close();
            const QString answer = harness.fakeCommand(
                QStringLiteral("seed-document %1 %2 %3").arg(harness.email(), labels.at(i), file.fileName()));
            // Any answer from the fake that does not start with "ok" becomes the error, and
            // seeding stops.
            if (!answer.startsWith(QLatin1String("ok"))) {
                *error = answer;
                return false;
            }
        }
        return true;
    });
    QString error;
    QVERIFY2(harness.start(&error), qPrintable(error));

    // A binding is written as document name, a bar, then label name.
    const QSet<QString> seededBindings { QStringLiteral("alpha|Taxes"), QStringLiteral("beta|Travel") };
    for (int i = 0; i < 2; ++i) {
        // Each instance is given up to 120 seconds until its files equal the seeded bytes exactly.
        QTRY_VERIFY_WITH_TIMEOUT(readCollection(harness.dataFolder(i)).files == seeded, 120000);
        QCOMPARE(readCollection(harness.dataFolder(i)).bindings, seededBindings);
    }

    // A label, a location and a binding made in A; its first run after the change meets a 503.
    QVERIFY(harness.stopInstance(0));
    // While A is stopped its local data gets the label Receipts and the location Berlin on alpha.
    QVERIFY2(twoprocess::tagWhileStopped(harness.dataFolder(0), QStringLiteral("alpha"),
                 QStringLiteral("Receipts"), QStringLiteral("Berlin"), &error),
        qPrintable(error));
    // The fake must answer the next command from a client with 503.
    QCOMPARE(harness.fakeCommand(QStringLiteral("fail-next-command 503")), QStringLiteral("ok"));
    QVERIFY2(harness.startInstance(0, &error), qPrintable(error));
    QJsonObject state;
    QTRY_VERIFY_WITH_TIMEOUT(
        (fakeCollection(harness, &state), state.value(QStringLiteral("received")).toInt() >= 1), 60000);
    // The run that met the 503 created no label on the server.
    QCOMPARE(count(state, QStringLiteral("label/create")), 0);
    // The next run sends the same events, each once.
    QVERIFY(harness.stopInstance(0));
    QVERIFY2(harness.startInstance(0, &error), qPrintable(error));
    const QSet<QString> expectedBindings
        = seededBindings + QSet<QString> { QStringLiteral("alpha|Receipts") };
    QTRY_VERIFY_WITH_TIMEOUT(readCollection(harness.dataFolder(1)).bindings == expectedBindings, 120000);
    QTRY_VERIFY_WITH_TIMEOUT(
        readCollection(harness.dataFolder(1)).tags.contains(QStringLiteral("Berlin")), 60000);

    const Collection fake = fakeCollection(harness, &state);
    // After the retry the label and the location were each created exactly once, so nothing was
    // sent twice.
    QCOMPARE(count(state, QStringLiteral("label/create")), 1);
    QCOMPARE(count(state, QStringLiteral("location/create")), 1);
    QVERIFY(state.value(QStringLiteral("pushes")).toInt() >= 1);
    QCOMPARE(fake.bindings, expectedBindings);
    // Both local collections must match the server's bindings and tags.
    for (int i = 0; i < 2; ++i) {
        const Collection local = readCollection(harness.dataFolder(i));
        QCOMPARE(local.bindings, fake.bindings);
        QCOMPARE(local.tags, fake.tags);
    }
    // For a look at B's window (under a display): only B stays, until the named file appears.
    const QString lookedAt = qEnvironmentVariable("VAJ_TWOPROCESS_HOLD_UNTIL");
    if (!lookedAt.isEmpty()) {
        QVERIFY(harness.stopInstance(0));
        // A look that ends without the file is no failure of the test.
        static_cast<void>(QTest::qWaitFor([&] { return QFile::exists(lookedAt); }, 600000));
    }
    harness.stop();
    // The fake's error output must not contain "refused".
    QVERIFY2(!harness.fakeErrors().contains(QLatin1String("refused")), qPrintable(harness.fakeErrors()));
}

void tst_TwoProcess::changesWaitingThroughACutOffArriveAfterIt()
{
    vaj::test::TwoProcessHarness harness(QStringLiteral(VAJ_PROGRAM), QStringLiteral(FAKESERVER_PROGRAM));
    harness.setSyncOn(true);
    harness.setArguments({ QStringLiteral("/DisablePlugin"), QStringLiteral("vaj.kelo.processing") });
    // Writes a 2000 ms first retry delay into each instance's sync settings before it starts, so
    // retries during the cut-off come quickly; the hook fails when the settings cannot be written.
    const int firstRetryMs = 2000;
    harness.beforeStart = [&](vaj::test::TwoProcessHarness::Instance& instance, QString*) {
        QSettings sync(instance.home + QStringLiteral("/.local/share/vaj/vaj/vaj.network.sync.ini"),
            QSettings::IniFormat);
        sync.setValue(QStringLiteral("outageRetryDelayMs"), firstRetryMs);
        sync.sync();
        return sync.status() == QSettings::NoError;
    };
    QTemporaryDir files;
    const QByteArray alphaBytes("%PDF-1.4\n alpha\n");
    // The fake's answer is always stored as the error, and seeding counts as done only when it
    // starts with "ok".
    harness.setBeforeInstances([&](QString* error) {
        QFile file(files.filePath(QStringLiteral("alpha.pdf")));
        if (!file.open(QIODevice::WriteOnly) || file.write(alphaBytes) != alphaBytes.size())
            return false;
        file.close();
        *error = harness.fakeCommand(
            QStringLiteral("seed-document %1 Taxes %2").arg(harness.email(), file.fileName()));
        return error->startsWith(QLatin1String("ok"));
    });
    QString error;
    QVERIFY2(harness.start(&error), qPrintable(error));
    for (int i = 0; i < 2; ++i)
        QTRY_VERIFY_WITH_TIMEOUT(
            readCollection(harness.dataFolder(i)).bindings.contains("alpha|Taxes"), 120000);

    // A changes its collection while the server cannot be reached from it.
    QVERIFY(harness.stopInstance(0));
    QVERIFY2(twoprocess::tagWhileStopped(harness.dataFolder(0), QStringLiteral("alpha"),
                 QStringLiteral("Receipts"), QStringLiteral("Berlin"), &error),
        qPrintable(error));
    const QString clientA = harness.instance(0).clientId;
    // The cut-off applies to A's client id alone, so B still reaches the server.
    QCOMPARE(harness.fakeCommand(QStringLiteral("cut-off %1 on").arg(clientA)), QStringLiteral("ok"));
    QVERIFY2(harness.startInstance(0, &error), qPrintable(error));
    // Its start-up run and at least one retry meet the cut-off.
    QJsonObject state;
    // At least two runs of A, its start-up run and one retry, must have met the cut-off, and none
    // created the label.
    QTRY_VERIFY_WITH_TIMEOUT(
        (fakeCollection(harness, &state), state.value(QStringLiteral("cutOff")).toInt() >= 2), 120000);
    QCOMPARE(count(state, QStringLiteral("label/create")), 0);

    // Lifted: with no further change in A and no push to it, the next retry sends everything.
    QCOMPARE(harness.fakeCommand(QStringLiteral("cut-off %1 off").arg(clientA)), QStringLiteral("ok"));
    const QSet<QString> expected { QStringLiteral("alpha|Taxes"), QStringLiteral("alpha|Receipts") };
    // The server gets both bindings first, and B then receives them along with the tag Berlin.
    QTRY_VERIFY_WITH_TIMEOUT(fakeCollection(harness, &state).bindings == expected, 120000);
    QTRY_VERIFY_WITH_TIMEOUT(readCollection(harness.dataFolder(1)).bindings == expected, 120000);
    QTRY_VERIFY_WITH_TIMEOUT(
        readCollection(harness.dataFolder(1)).tags.contains(QStringLiteral("Berlin")), 60000);
    QCOMPARE(count(state, QStringLiteral("label/create")), 1);

    // A's run ends after the server has what it sent: its log says so a moment later.
    const QString home = harness.instance(0).home;
    // The recovery line is awaited before the log is read once for the 503 message and the missing
    // stop warning.
    QTRY_VERIFY_WITH_TIMEOUT(log(home).contains(QLatin1String("Sync reaches the server again")), 60000);
    const QString logA = log(home);
    QVERIFY2(
        logA.contains(QLatin1String("Sync is waiting for the server (HTTP status 503")), qPrintable(logA));
    QVERIFY(!logA.contains(QLatin1String("Tried to stop progress notification")));
    harness.stop();
    QVERIFY2(!harness.fakeErrors().contains(QLatin1String("refused")), qPrintable(harness.fakeErrors()));
}

void tst_TwoProcess::bothSignedInWithTwoClients()
{
    vaj::test::TwoProcessHarness harness(QStringLiteral(VAJ_PROGRAM), QStringLiteral(FAKESERVER_PROGRAM));
    QString error;
    QVERIFY2(harness.start(&error), qPrintable(error));
    // The line to wait for names the fake's origin.
    const QString signedIn = QStringLiteral("Account client of %1, signed in").arg(harness.origin());
    for (int i = 0; i < 2; ++i) {
        const QString home = harness.instance(i).home;
        QTRY_VERIFY_WITH_TIMEOUT(log(home).contains(signedIn), 60000);
        // Each instance must log that it trusts exactly one further certificate.
        QVERIFY(log(home).contains(QStringLiteral("Trusting 1 further certificates")));
        QCOMPARE(harness.instance(i).process->state(), QProcess::Running);
    }
    // The processes are stopped before their OAuth settings files are read.
    harness.stop();
    QStringList clients;
    for (int i = 0; i < 2; ++i) {
        QVERIFY(harness.instance(i).signedIn);
        QSettings settings(harness.oauthSettingsFile(i), QSettings::IniFormat);
        // The stored client id must be the instance's own, with a refresh token present.
        QCOMPARE(settings.value(QStringLiteral("client_id")).toString(), harness.instance(i).clientId);
        QVERIFY(!settings.value(QStringLiteral("refresh_token")).toString().isEmpty());
        clients << harness.instance(i).clientId;
    }
    QVERIFY(!clients.at(0).isEmpty());
    // The first id is not empty and differs from the second, so each process holds a client of its
    // own.
    QVERIFY(clients.at(0) != clients.at(1));
}

QTEST_MAIN(tst_TwoProcess)
#include "tst_twoprocess.moc"
