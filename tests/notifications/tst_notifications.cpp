/*
 * Tests the notifications service and its progress notification. The cases cover lookup through
 * the service's interface, counting and signals of a progress notification, which notification
 * counts as current, the one posted event per added notification, and a notification made on a
 * worker thread while the main thread watches it. EventRecorder filters the application object to
 * capture each posted NotificationEvent. The init slot delivers events that earlier cases left
 * posted, because those events still hold shared pointers to their notifications. Most cases call
 * sendPostedEvents or spin the event loop, so that delivery happens at a known point.
 */
#include "platform/notifications/notificationsimpl.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

using vaj::status::AbstractNotification;
using vaj::status::NotificationEvent;
using vaj::status::NotificationsImpl;
using vaj::status::ProgressNotification;

namespace {

// Records the notification events that reach the application object.
class EventRecorder : public QObject
{
public:
    // The filter is installed on qApp, so every event in the application passes through it. The
    // destructor removes it, so later cases are not recorded.
    EventRecorder() { qApp->installEventFilter(this); }
    ~EventRecorder() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == NotificationEvent::getType())
            seen.append(static_cast<NotificationEvent*>(event)->notification());
        // Returning false lets each event go on to its receiver, so recording never changes what
        // the service sees.
        return false;
    }
    // Holds the notification from each captured event, in delivery order.
    QList<QSharedPointer<AbstractNotification>> seen;
};

} // namespace

class tst_Notifications : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Delivers the events that earlier cases posted, which hold their notifications.
    void init() { QCoreApplication::sendPostedEvents(); }
    void serviceIsFoundById();
    void progressCountsAndSignals();
    void currentIsOldestRunning();
    void eachAddedNotificationPassesOneEvent();
    void workerThreadOwnerWithReaderOnUiThread();
};

void tst_Notifications::serviceIsFoundById()
{
    NotificationsImpl service;
    QObject* object = &service;
    auto* notifications = qobject_cast<vaj::core::Notifications*>(object);
    QVERIFY(notifications);
    // Looking the interface up by its id string must give the same pointer as qobject_cast.
    QCOMPARE(object->qt_metacast("vaj.core.Notifications"), static_cast<void*>(notifications));
    QCOMPARE(notifications->asQObject(), object);
    // A new service has no current notification.
    QVERIFY(!notifications->currentNotification());
}

void tst_Notifications::progressCountsAndSignals()
{
    ProgressNotification progress;
    QSignalSpy progressed(&progress, &ProgressNotification::progressed);
    QSignalSpy messages(&progress, &AbstractNotification::messageChanged);
    // With a maximum of 2, two progress() calls bring value to 2. The second progressed emission
    // carries the value and then the maximum, which are 2 and 2.
    progress.maxValue = 2;
    progress.progress();
    progress.progress();
    QCOMPARE(int(progress.value), 2);
    QCOMPARE(progressed.count(), 2);
    QCOMPARE(progressed.at(1), (QList<QVariant> { 2, 2 }));

    // withMessage returns the notification itself. Setting the same text again emits
    // messageChanged no further time.
    QCOMPARE(progress.withMessage("Analysing"), &progress);
    progress.withMessage("Analysing"); // unchanged: no second signal
    QCOMPARE(progress.message(), QString("Analysing"));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.at(0).at(0).toString(), QString("Analysing"));
}

void tst_Notifications::currentIsOldestRunning()
{
    NotificationsImpl service;
    QSignalSpy changed(&service, &NotificationsImpl::changed);
    QSharedPointer<ProgressNotification> first(new ProgressNotification);
    QSharedPointer<ProgressNotification> second(new ProgressNotification);

    service.addNotification(first);
    // Only the first add emits changed, because it sets the current notification. A later one
    // waits behind it, and adding the same pointer twice is ignored.
    QCOMPARE(changed.count(), 1);
    service.addNotification(second);
    service.addNotification(second); // the same one again changes nothing
    QCOMPARE(changed.count(), 1);
    QCOMPARE(service.currentNotification(), first.staticCast<AbstractNotification>());

    // Ending one that is not shown leaves the current one.
    Q_EMIT second->done();
    // Ending a notification that is not current emits no changed signal.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(service.currentNotification(), first.staticCast<AbstractNotification>());

    // The service lets go of a finished notification (once its event has been delivered).
    QCoreApplication::sendPostedEvents();
    QWeakPointer<ProgressNotification> weakSecond = second;
    second.reset();
    QVERIFY(weakSecond.isNull());

    Q_EMIT first->done();
    // Ending the current notification, with nothing left running, clears it and emits changed a
    // second time.
    QCOMPARE(changed.count(), 2);
    QVERIFY(!service.currentNotification());
}

void tst_Notifications::eachAddedNotificationPassesOneEvent()
{
    EventRecorder recorder;
    NotificationsImpl service;
    QSharedPointer<ProgressNotification> progress(new ProgressNotification);
    service.addNotification(progress);
    service.addNotification(progress);
    // The duplicate and the null pointer each post no event, so exactly one arrives.
    service.addNotification(nullptr);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(recorder.seen.size(), 1);
    QCOMPARE(recorder.seen.at(0), progress.staticCast<AbstractNotification>());
    // A distinct event type, shared by everybody who asks.
    QVERIFY(NotificationEvent::getType() > QEvent::User);
    QCOMPARE(NotificationEvent::getType(), NotificationEvent::getType());
}

// Made, advanced and ended on a worker, as the analysis does; watched here as the main window does.
void tst_Notifications::workerThreadOwnerWithReaderOnUiThread()
{
    NotificationsImpl service;
    QList<int> values;
    QStringList messages;
    QSignalSpy changed(&service, &NotificationsImpl::changed);
    QSharedPointer<ProgressNotification> watched;
    // The receiver is this, on the main thread, so when changed comes from the worker the lambda
    // runs on the main thread. The watched guard keeps it from connecting a second time when
    // changed fires again.
    connect(&service, &NotificationsImpl::changed, this, [&] {
        auto current = service.currentNotification().objectCast<ProgressNotification>();
        if (!current || watched)
            return;
        watched = current;
        connect(current.data(), &ProgressNotification::progressed, this,
            [&](int value, int) { values.append(value); });
        connect(current.data(), &AbstractNotification::messageChanged, this,
            [&](const QString& message) { messages.append(message); });
    });

    // The worker waits after adding its notification until the reader has connected to it. Without
    // this, early progressed or messageChanged emissions could happen before the connection and be
    // lost.
    QSemaphore readerConnected;
    QThread* worker = QThread::create([&service, &readerConnected] {
        QSharedPointer<ProgressNotification> progress(new ProgressNotification);
        progress->maxValue = 50;
        service.addNotification(progress);
        readerConnected.acquire();
        progress->withMessage("working");
        for (int i = 0; i < 50; ++i)
            progress->progress();
        Q_EMIT progress->done();
    });
    worker->start();
    // QTRY_VERIFY spins the event loop, so the queued changed signal reaches the lambda.
    QTRY_VERIFY(watched);
    readerConnected.release();
    QVERIFY(worker->wait(10000));
    delete worker;
    // changed fires twice: once when the worker adds the notification and once when it emits done.
    QTRY_COMPARE(changed.count(), 2);
    // All 50 queued progressed emissions reach the main thread, the last carrying 50.
    QTRY_COMPARE(values.size(), 50);
    QCOMPARE(values.last(), 50);
    QCOMPARE(messages, QStringList { "working" });
    QVERIFY(!service.currentNotification());
    // watched keeps the notification alive after the worker's own pointer is gone.
    QCOMPARE(int(watched->value), 50);
}

// Uses a QCoreApplication, without widgets.
QTEST_GUILESS_MAIN(tst_Notifications)
#include "tst_notifications.moc"
