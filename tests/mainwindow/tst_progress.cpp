/*
 * Tests that a main window's header progress bar and its taskbar progress follow the notifications
 * given to a notifications service. Each test gets a fresh registry, plugin context, service and
 * shown window from init, and cleanup tears them down window first. The add helper registers a
 * notification and returns the only strong reference; end emits done and drops that reference, as
 * an owner would. The data-driven test replays steps and checks that the bar shows one
 * notification while the taskbar adds up all of them. The other tests cover which notification the
 * bar follows, tooltips, and notifications made on another thread.
 */
#include "platform/notifications/notification.h"
#include "platform/notifications/notificationsimpl.h"
#include "plugins/vaj.ui.main/mainwindow.h"
#include "plugins/vaj.ui.main/taskbarprogressadapter.h"
#include "vaj/host/plugincontextimpl.h"
#include "vaj/host/serviceregistry.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QThread>

using vaj::platform::TaskbarProgress;
using vaj::status::ProgressNotification;

// The header bar and the taskbar button of a main window, driven by the notifications service.
class tst_Progress : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void progress_data();
    void progress();
    void barFollowsOnlyTheCurrentNotification();
    void messageChangesReachBothToolTips();
    void notificationsOfAWorkerThread();

private:
    // Sets the message only when one is given, then registers the notification; the returned
    // pointer is what keeps it alive until end resets it.
    QSharedPointer<ProgressNotification> add(int value, int maxValue, const QString& message = QString());
    void end(QSharedPointer<ProgressNotification>& notification);
    QProgressBar* bar() const { return m_window->findChild<QProgressBar*>("processingProgressBar"); }
    QLabel* logo() const { return m_window->findChild<QLabel*>("logo"); }
    const TaskbarProgress& taskbar() const { return m_window->taskbarProgress()->taskbar(); }

    // Parent object for each plugin context; as a member it lives for the whole run.
    QObject m_root;
    QSharedPointer<vaj::detail::ServiceRegistry> m_registry;
    QSharedPointer<vaj::detail::PluginContextImpl> m_context;
    // Owned by the test and deleted in cleanup after the window.
    vaj::status::NotificationsImpl* m_service = nullptr;
    // A QPointer becomes null if the window is destroyed elsewhere, and deleting null does
    // nothing.
    QPointer<vaj::ui::MainWindow> m_window;
};

void tst_Progress::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("vajtest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_progress"));
}

void tst_Progress::init()
{
    m_registry.reset(new vaj::detail::ServiceRegistry);
    m_context.reset(new vaj::detail::PluginContextImpl(
        m_registry, &m_root, QStringLiteral("/opt/vaj/plugins/vaj.ui.main")));
    // Registered with the context before the window is built from that context.
    m_service = new vaj::status::NotificationsImpl;
    m_context->registerService("vaj.core.Notifications", m_service);
    m_window = new vaj::ui::MainWindow(m_context);
    m_window->show();
    // Waits until the window is on screen, so the later visibility checks on the bar are
    // meaningful.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void tst_Progress::cleanup()
{
    // Window first, then the service, then the context and the registry it holds.
    delete m_window;
    delete m_service;
    m_context.reset();
    m_registry.reset();
}

QSharedPointer<ProgressNotification> tst_Progress::add(int value, int maxValue, const QString& message)
{
    QSharedPointer<ProgressNotification> notification(new ProgressNotification);
    notification->value = value;
    notification->maxValue = maxValue;
    if (!message.isEmpty())
        notification->withMessage(message);
    m_service->addNotification(notification);
    return notification;
}

// As an owner ends its notification: done, then the last reference goes.
void tst_Progress::end(QSharedPointer<ProgressNotification>& notification)
{
    emit notification->done();
    // Resets the caller's own pointer; another copy still held elsewhere keeps the object alive,
    // as in barFollowsOnlyTheCurrentNotification.
    notification.reset();
}

// Steps: "add:<value>/<total>", "end:<n>" (the n-th added, from 0), "progress:<n>".
void tst_Progress::progress_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("barShown");
    QTest::addColumn<int>("barValue");
    QTest::addColumn<int>("barMaximum");
    QTest::addColumn<int>("state"); // TaskbarProgress::State
    QTest::addColumn<qint64>("value");
    QTest::addColumn<qint64>("total");

    // Stored as int because the state column is int.
    const int none = int(TaskbarProgress::State::NoProgress);
    const int busy = int(TaskbarProgress::State::Indeterminate);
    const int normal = int(TaskbarProgress::State::Normal);
    QTest::newRow("none") << QStringList {} << false << 0 << 0 << none << qint64(0) << qint64(0);
    QTest::newRow("total 0 is busy") << QStringList { "add:0/0" } << true << 0 << 0 << busy << qint64(0)
                                     << qint64(0);
    // The bar shows only the first notification, 3 of 10, while the taskbar adds both: 3+5=8 of
    // 10+30=40.
    QTest::newRow("3 of 10 and 5 of 30 is 8 of 40")
        << QStringList { "add:3/10", "add:5/30" } << true << 3 << 10 << normal << qint64(8) << qint64(40);
    // Progress on the second moves 5 to 6, so the taskbar reads 9 of 40 while the bar stays at 3
    // of 10.
    QTest::newRow("progress counts at once") << QStringList { "add:3/10", "add:5/30", "progress:1" } << true
                                             << 3 << 10 << normal << qint64(9) << qint64(40);
    QTest::newRow("first destroyed leaves 5 of 30") << QStringList { "add:3/10", "add:5/30", "end:0" } << true
                                                    << 5 << 30 << normal << qint64(5) << qint64(30);
    // With no notification left, the bar is hidden and the taskbar has no progress; value and
    // total here are not compared, because progress checks them only in the Normal state.
    QTest::newRow("both destroyed") << QStringList { "add:3/10", "add:5/30", "end:0", "end:1" } << false << 5
                                    << 30 << none << qint64(5) << qint64(30);
    // Each notification fits 32 bits, their sum does not.
    QTest::newRow("sums beyond 32 bits")
        << QStringList { "add:2000000000/2000000000", "add:2000000000/2100000000" } << true << 2000000000
        << 2000000000 << normal << qint64(4000000000) << qint64(4100000000);
}

void tst_Progress::progress()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, barShown);
    QFETCH(int, barValue);
    QFETCH(int, barMaximum);
    QFETCH(int, state);
    QFETCH(qint64, value);
    QFETCH(qint64, total);
    // Checked before any step has run.
    QVERIFY(bar()->isHidden()); // hidden from the start
    QList<QSharedPointer<ProgressNotification>> added;
    for (const QString& step : steps) {
        // Everything after the first colon: "add:3/10" gives "3/10", which splits into 3 and 10
        // below; any step that is neither add nor end is treated as progress.
        const QString argument = step.section(':', 1);
        if (step.startsWith("add:"))
            added << add(argument.section('/', 0, 0).toInt(), argument.section('/', 1).toInt());
        else if (step.startsWith("end:"))
            end(added[argument.toInt()]);
        else
            added[argument.toInt()]->progress();
        // The library's events arrive through the event loop.
        QCoreApplication::processEvents();
    }
    QCOMPARE(!bar()->isHidden(), barShown);
    QCOMPARE(bar()->value(), barValue);
    QCOMPARE(bar()->maximum(), barMaximum);
    QCOMPARE(int(taskbar().state()), state);
    if (state == int(TaskbarProgress::State::Normal)) {
        QCOMPARE(taskbar().value(), value);
        QCOMPARE(taskbar().total(), total);
    }
}

void tst_Progress::barFollowsOnlyTheCurrentNotification()
{
    auto first = add(1, 10, "first");
    auto second = add(2, 20, "second");
    QCoreApplication::processEvents();
    // Only this first check follows processEvents; the later checks expect end, progress and
    // withMessage to reach the bar without it.
    QCOMPARE(bar()->maximum(), 10);
    end(first);
    QCOMPARE(bar()->maximum(), 20);
    QCOMPARE(bar()->toolTip(), QStringLiteral("second"));
    // A notification that is no longer current moves nothing, even while it lives.
    auto third = add(3, 30, "third");
    // Keeps the second notification alive after end resets the other pointer, so the bar must
    // ignore it because it is no longer current, not because it is gone.
    QSharedPointer<ProgressNotification> kept = second;
    end(second);
    QCOMPARE(bar()->maximum(), 30);
    kept->progress();
    kept->withMessage("stale");
    QCOMPARE(bar()->value(), 3);
    QCOMPARE(bar()->toolTip(), QStringLiteral("third"));
    third->progress();
    QCOMPARE(bar()->value(), 4);
}

void tst_Progress::messageChangesReachBothToolTips()
{
    auto notification = add(0, 5, "Analysing documents");
    QCOMPARE(bar()->toolTip(), QStringLiteral("Analysing documents"));
    QCOMPARE(logo()->toolTip(), QStringLiteral("Analysing documents"));
    notification->withMessage("Analysing 3 documents");
    QCOMPARE(bar()->toolTip(), QStringLiteral("Analysing 3 documents"));
    QCOMPARE(logo()->toolTip(), QStringLiteral("Analysing 3 documents"));
    end(notification);
    QVERIFY(bar()->isHidden());
    QCOMPARE(bar()->toolTip(), QString());
    QCOMPARE(logo()->toolTip(), QString());
}

// As the analysis does it: made, advanced, ended and released on its own thread.
void tst_Progress::notificationsOfAWorkerThread()
{
    // Each of the 20 runs adds a notification, advances it 50 times and emits done; the shared
    // pointer goes out of scope at the end of each pass, so the last reference is dropped on the
    // worker thread.
    QThread* worker = QThread::create([this] {
        for (int run = 0; run < 20; ++run) {
            QSharedPointer<ProgressNotification> notification(new ProgressNotification);
            notification->maxValue = 50;
            notification->withMessage(QStringLiteral("Analysing"));
            m_service->addNotification(notification);
            for (int i = 0; i < 50; ++i)
                notification->progress();
            emit notification->done();
        }
    });
    worker->start();
    // Polls every millisecond and keeps the main thread's event loop running, so queued deliveries
    // from the worker are handled while it runs.
    while (!worker->wait(1))
        QCoreApplication::processEvents();
    delete worker;
    // QTRY_ keeps processing events and retrying until the final state shows up or the timeout
    // expires.
    QTRY_COMPARE(int(taskbar().state()), int(TaskbarProgress::State::NoProgress));
    QTRY_VERIFY(bar()->isHidden());
}

QTEST_MAIN(tst_Progress)
#include "tst_progress.moc"
