#include "platform/taskbar/taskbarprogress.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QVariantMap>

using vaj::platform::TaskbarProgress;

// What a dock would hear of the launcher-entry signal.
class Dock : public QObject
{
    Q_OBJECT
public:
    struct Update
    {
        QString appUri;
        QVariantMap properties;
    };
    QList<Update> updates;

public Q_SLOTS:
    void onUpdate(const QString& appUri, const QVariantMap& properties)
    {
        updates.append({ appUri, properties });
    }
};

class tst_TaskbarProgress : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase();
    void keepsStateAndValueWithoutABus();
    void announcesChangesAFewTimesASecond();

private:
    QProcess m_daemon;
};

void tst_TaskbarProgress::cleanupTestCase()
{
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }
}

void tst_TaskbarProgress::keepsStateAndValueWithoutABus()
{
    TaskbarProgress progress(QStringLiteral("vaj.desktop"), QDBusConnection(QStringLiteral("no such bus")));
    QCOMPARE(progress.state(), TaskbarProgress::State::NoProgress);
    progress.setState(TaskbarProgress::State::Normal);
    // Beyond 32 bits: the sums of many notifications may get there.
    progress.setValue(8, qint64(1) << 40);
    QCOMPARE(progress.state(), TaskbarProgress::State::Normal);
    QCOMPARE(progress.value(), qint64(8));
    QCOMPARE(progress.total(), qint64(1) << 40);
    progress.setState(TaskbarProgress::State::Indeterminate);
    QCOMPARE(progress.state(), TaskbarProgress::State::Indeterminate);
}

void tst_TaskbarProgress::announcesChangesAFewTimesASecond()
{
    // A private session bus, so the test neither needs nor disturbs a desktop's own.
    m_daemon.start(QStringLiteral("dbus-daemon"),
        { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1") });
    QVERIFY2(m_daemon.waitForStarted(5000), "dbus-daemon (package dbus-daemon) is needed");
    QVERIFY(m_daemon.waitForReadyRead(5000));
    const QString address = QString::fromUtf8(m_daemon.readLine()).trimmed();

    QDBusConnection dockBus = QDBusConnection::connectToBus(address, QStringLiteral("dock"));
    QDBusConnection appBus = QDBusConnection::connectToBus(address, QStringLiteral("app"));
    QVERIFY(dockBus.isConnected());
    QVERIFY(appBus.isConnected());
    Dock dock;
    QVERIFY(dockBus.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
        QStringLiteral("Update"), &dock, SLOT(onUpdate(QString, QVariantMap))));
    // The match rule must reach the daemon before anything is sent.
    QVERIFY(dockBus.interface()->isServiceRegistered(appBus.baseService()));

    TaskbarProgress progress(QStringLiteral("vaj.desktop"), appBus);
    QCOMPARE(progress.appUri(), QStringLiteral("application://vaj.desktop"));
    // A change of state is announced at once.
    progress.setState(TaskbarProgress::State::Indeterminate);
    QTRY_COMPARE(dock.updates.size(), 1);
    QCOMPARE(dock.updates.at(0).appUri, QStringLiteral("application://vaj.desktop"));
    QCOMPARE(dock.updates.at(0).properties.value("progress-visible").toBool(), true);
    QCOMPARE(dock.updates.at(0).properties.value("progress").toDouble(), 0.0);

    // Files being added report many values a second: the dock hears a few a second, and the last.
    progress.setState(TaskbarProgress::State::Normal);
    QElapsedTimer burst;
    burst.start();
    for (int done = 1; done <= 400; ++done) {
        progress.setValue(done, 400);
        QCoreApplication::processEvents(); // as the notifications come, with the event loop running
    }
    const qint64 elapsed = burst.elapsed();
    QTRY_COMPARE(dock.updates.last().properties.value("progress").toDouble(), 1.0);
    const int announced = dock.updates.size() - 1;
    QVERIFY2(announced <= 2 + elapsed / TaskbarProgress::announceIntervalMs,
        qPrintable(QString("%1 announcements in %2 ms").arg(announced).arg(elapsed)));
    QCOMPARE(progress.value(), qint64(400));

    // The end of the work hides the bar at once.
    const int before = dock.updates.size();
    progress.setState(TaskbarProgress::State::NoProgress);
    QTRY_COMPARE(dock.updates.size(), before + 1);
    QCOMPARE(dock.updates.last().properties.value("progress-visible").toBool(), false);
    for (const Dock::Update& update : qAsConst(dock.updates))
        QCOMPARE(update.appUri, QStringLiteral("application://vaj.desktop"));

    QDBusConnection::disconnectFromBus(QStringLiteral("dock"));
    QDBusConnection::disconnectFromBus(QStringLiteral("app"));
}

QTEST_GUILESS_MAIN(tst_TaskbarProgress)
#include "tst_taskbarprogress.moc"
