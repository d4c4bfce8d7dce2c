#include <QProcess>
#include <QTest>

// Thread contracts are asserted, and the tests are built with assertions live: a registry call
// from a wrong thread ends the process instead of corrupting the registry.
class tst_ThreadContract : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void registryCallFromAnotherThreadAborts();
};

void tst_ThreadContract::registryCallFromAnotherThreadAborts()
{
    QProcess child;
    child.start(QStringLiteral(THREAD_CONTRACT_CHILD), QStringList {});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    const QByteArray error = child.readAllStandardError();
    QVERIFY2(error.contains("ASSERT failure") && error.contains("serviceregistry.cpp"), error.constData());
}

QTEST_GUILESS_MAIN(tst_ThreadContract)
#include "tst_threadcontract.moc"
