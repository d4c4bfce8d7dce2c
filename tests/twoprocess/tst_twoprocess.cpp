// Two real vaj processes of one user side by side: each starts with its own home and runtime
// folder, trusts the fake's CA, loads the account client signed in, and holds a client of its own.
#include "tests/support/twoprocess/twoprocessharness.h"

#include <QDir>
#include <QSettings>
#include <QtTest>

class tst_TwoProcess : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bothSignedInWithTwoClients();
};

namespace {

QString log(const QString& home)
{
    QString text;
    const QDir logs(home + QStringLiteral("/.local/share/vaj/vaj/logs"));
    for (const QString& name : logs.entryList({ QStringLiteral("*.log") }, QDir::Files)) {
        QFile file(logs.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

} // namespace

void tst_TwoProcess::bothSignedInWithTwoClients()
{
    vaj::test::TwoProcessHarness harness(QStringLiteral(VAJ_PROGRAM), QStringLiteral(FAKESERVER_PROGRAM));
    QString error;
    QVERIFY2(harness.start(&error), qPrintable(error));
    const QString signedIn = QStringLiteral("Account client of %1, signed in").arg(harness.origin());
    for (int i = 0; i < 2; ++i) {
        const QString home = harness.instance(i).home;
        QTRY_VERIFY_WITH_TIMEOUT(log(home).contains(signedIn), 60000);
        QVERIFY(log(home).contains(QStringLiteral("Trusting 1 further certificates")));
        QCOMPARE(harness.instance(i).process->state(), QProcess::Running);
    }
    harness.stop();
    QStringList clients;
    for (int i = 0; i < 2; ++i) {
        QVERIFY(harness.instance(i).signedIn);
        QSettings settings(harness.oauthSettingsFile(i), QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("client_id")).toString(), harness.instance(i).clientId);
        QVERIFY(!settings.value(QStringLiteral("refresh_token")).toString().isEmpty());
        clients << harness.instance(i).clientId;
    }
    QVERIFY(!clients.at(0).isEmpty());
    QVERIFY(clients.at(0) != clients.at(1));
}

QTEST_MAIN(tst_TwoProcess)
#include "tst_twoprocess.moc"
