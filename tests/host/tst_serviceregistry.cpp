/*
 * Exercises ServiceRegistry through its public calls. registerService keeps objects under string
 * ids in registration order, and service and services read them back. trackService attaches a
 * ServiceTracker to a receiver: the tracker calls the receiver once for each live service already
 * under its id, then once for each later registration under that id. Receiver records every
 * delivery as an id/object pair so tests can compare order, and its onCall hook lets a test
 * re-enter the registry from inside a delivery. Each test builds its own registry on the stack, so
 * no state carries over between tests.
 */
#include "tests/support/logcapture.h"
#include "vaj/host/serviceregistry.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <utility>

using vaj::detail::ServiceRegistry;
using vaj::detail::ServiceTracker;

class Receiver : public QObject
{
    Q_OBJECT
public:
    // Every delivery in arrival order; the id is copied into a QByteArray, so later comparisons do
    // not depend on the caller's pointer.
    QList<QPair<QByteArray, QObject*>> calls;
    // Runs after each recorded call when set; used to register a service from within an immediate
    // delivery.
    std::function<void()> onCall;
    // Returns the service objects from calls in delivery order, dropping the ids.
    QList<QObject*> serviceNames() const
    {
        QList<QObject*> s;
        for (const auto& c : calls)
            s.append(c.second);
        return s;
    }
public Q_SLOTS:
    void bind(const char* id, QObject* service)
    {
        calls.append({ QByteArray(id), service });
        if (onCall)
            onCall();
    }
    // Its signature cannot accept (const char*, QObject*), so a connection to it fails; if it were
    // ever called it would record "wrong".
    void wrongTypes(int, int) { calls.append({ "wrong", nullptr }); }
Q_SIGNALS:
    // Has the tracker's signature, so a tracker can emit it as its member instead of calling a
    // slot.
    void relay(const char* id, QObject* service);
};

class tst_ServiceRegistry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void lookups();
    void nullServiceIsRejected();
    void sameObjectTwiceUnderOneIdIsIgnored();
    void destroyedServiceIsNeverHandedOut();
    void trackerCallsAtOnceInOrderThenForNewOnes();
    void trackerSeesOnlyItsId();
    void twoTrackersCallTwice();
    void memberWithoutCodeTracksNothing();
    void unknownMemberLogsAndTrackerGoesAtNextRegistration();
    void wrongParameterTypesStopImmediateCalls();
    void registrationInsideImmediateCallIsNotDeliveredToThatTracker();
    void trackerDiesWithItsReceiver();
    void callbackTrackerCallsAtOnceThenForNewOnesUntilDisconnected();

private:
    LogCapture m_log;
};

void tst_ServiceRegistry::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("vajtest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_serviceregistry"));
    LogCapture::configureDefault();
}

void tst_ServiceRegistry::init()
{
    m_log.mark();
}

void tst_ServiceRegistry::lookups()
{
    ServiceRegistry registry;
    QObject a, b, c;
    QVERIFY(!registry.service("x.A"));
    QVERIFY(registry.services("x.A").isEmpty());
    QVERIFY(registry.registerService("x.A", &a));
    QVERIFY(registry.registerService("x.A", &b));
    QVERIFY(registry.registerService("x.B", &c));
    QVERIFY(registry.registerService("x.B", &a)); // one object under two ids
    QCOMPARE(registry.service("x.A"), &a);
    // services keeps registration order, and service returns the first entry, here &a.
    QCOMPARE(registry.services("x.A"), (QList<QObject*> { &a, &b }));
    // A null id lists every id's services in registration order with duplicates kept: a appears
    // twice because it was registered under x.A and under x.B.
    QCOMPARE(registry.services(nullptr), (QList<QObject*> { &a, &b, &c, &a }));
    QVERIFY(m_log.has(QStringLiteral("ServiceRegistry"), QStringLiteral("TRACE"),
        QStringLiteral("registering service x.A for QObject")));
}

void tst_ServiceRegistry::nullServiceIsRejected()
{
    ServiceRegistry registry;
    QSignalSpy spy(&registry, &ServiceRegistry::serviceRegistered);
    // A null service makes registerService return false; the spy shows no signal, nothing is
    // stored, and an ERROR is logged.
    QVERIFY(!registry.registerService("x.A", nullptr));
    QCOMPARE(spy.count(), 0);
    QVERIFY(!registry.service("x.A"));
    QVERIFY(registry.services(nullptr).isEmpty());
    QVERIFY(m_log.has(QStringLiteral("ServiceRegistry"), QStringLiteral("ERROR"),
        QStringLiteral("Refusing to register a null service for x.A")));
}

void tst_ServiceRegistry::sameObjectTwiceUnderOneIdIsIgnored()
{
    ServiceRegistry registry;
    QObject service;
    service.setObjectName(QStringLiteral("provider"));
    QSignalSpy spy(&registry, &ServiceRegistry::serviceRegistered);
    QVERIFY(registry.registerService("x.A", &service));
    // The same object under the same id is refused (false, no second signal); lookups shows the
    // same object under another id is accepted.
    QVERIFY(!registry.registerService("x.A", &service));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(registry.services("x.A").size(), 1);
    QVERIFY(m_log.has(QStringLiteral("ServiceRegistry"), QStringLiteral("ERROR"),
        QStringLiteral("Service provider already registered with interface x.A")));
}

void tst_ServiceRegistry::destroyedServiceIsNeverHandedOut()
{
    ServiceRegistry registry;
    auto* first = new QObject;
    QObject second;
    registry.registerService("x.A", first);
    registry.registerService("x.A", &second);
    // Deleting a registered object drops it, so service falls through to the next live entry,
    // second.
    delete first;
    QCOMPARE(registry.service("x.A"), &second);
    QCOMPARE(registry.services("x.A"), QList<QObject*> { &second });
    QCOMPARE(registry.services(nullptr), QList<QObject*> { &second });

    // A tracker installed now gets only the live one.
    Receiver receiver;
    // The immediate delivery on install covers only objects still alive.
    registry.trackService("x.A", &receiver, SLOT(bind(const char*, QObject*)));
    QCOMPARE(receiver.serviceNames(), QList<QObject*> { &second });
}

void tst_ServiceRegistry::trackerCallsAtOnceInOrderThenForNewOnes()
{
    ServiceRegistry registry;
    QObject a, b, c;
    registry.registerService("x.A", &a);
    registry.registerService("x.A", &b);
    Receiver receiver;
    // The returned QMetaObject::Connection converts to true when tracking was set up.
    const auto connection = registry.trackService("x.A", &receiver, SLOT(bind(const char*, QObject*)));
    QVERIFY(connection);
    QCOMPARE(receiver.serviceNames(), (QList<QObject*> { &a, &b }));
    QCOMPARE(receiver.calls.first().first, QByteArray("x.A"));
    // A later registration delivers only the new object, appended after the immediate ones.
    registry.registerService("x.A", &c);
    QCOMPARE(receiver.serviceNames(), (QList<QObject*> { &a, &b, &c }));

    // A signal works as member too, immediately and later.
    Receiver relaying;
    QList<QObject*> relayed;
    connect(&relaying, &Receiver::relay, this, [&](const char*, QObject* s) { relayed.append(s); });
    // Installed after a, b and c, so relay is emitted for those three at once and then for d,
    // which the lambda collects as {a, b, c, d}.
    registry.trackService("x.A", &relaying, SIGNAL(relay(const char*, QObject*)));
    QObject d;
    registry.registerService("x.A", &d);
    QCOMPARE(relayed, (QList<QObject*> { &a, &b, &c, &d }));
}

void tst_ServiceRegistry::trackerSeesOnlyItsId()
{
    ServiceRegistry registry;
    Receiver forA, forB;
    registry.trackService("x.A", &forA, SLOT(bind(const char*, QObject*)));
    registry.trackService("x.B", &forB, SLOT(bind(const char*, QObject*)));
    QObject onlyB, both;
    registry.registerService("x.B", &onlyB);
    // both is registered under x.A and under x.B, so each tracker gets it once, with its own id.
    registry.registerService("x.A", &both);
    registry.registerService("x.B", &both);
    QCOMPARE(forA.serviceNames(), QList<QObject*> { &both });
    QCOMPARE(forB.serviceNames(), (QList<QObject*> { &onlyB, &both }));
    QCOMPARE(forB.calls.last().first, QByteArray("x.B"));
}

void tst_ServiceRegistry::twoTrackersCallTwice()
{
    ServiceRegistry registry;
    Receiver receiver;
    registry.trackService("x.A", &receiver, SLOT(bind(const char*, QObject*)));
    // A second identical trackService is not merged with the first: two trackers exist, so one
    // registration gives two calls.
    registry.trackService("x.A", &receiver, SLOT(bind(const char*, QObject*)));
    QObject a;
    registry.registerService("x.A", &a);
    QCOMPARE(receiver.calls.size(), 2);
}

void tst_ServiceRegistry::memberWithoutCodeTracksNothing()
{
    ServiceRegistry registry;
    QObject a;
    registry.registerService("x.A", &a);
    Receiver receiver;
    // A bare signature without the SLOT/SIGNAL prefix is rejected before any tracker exists:
    // invalid connection, no ServiceTracker child, no calls now or later, and an ERROR logged.
    const auto connection = registry.trackService("x.A", &receiver, "bind(const char*,QObject*)");
    QVERIFY(!connection);
    QVERIFY(receiver.calls.isEmpty());
    QVERIFY(receiver.findChildren<ServiceTracker*>().isEmpty());
    QObject b;
    registry.registerService("x.A", &b);
    QVERIFY(receiver.calls.isEmpty());
    QVERIFY(m_log.has(QStringLiteral("ServiceRegistry"), QStringLiteral("ERROR"),
        QStringLiteral("bind(const char*,QObject*) must be a slot/signal of Receiver")));
}

void tst_ServiceRegistry::unknownMemberLogsAndTrackerGoesAtNextRegistration()
{
    ServiceRegistry registry;
    QObject a;
    registry.registerService("x.A", &a);
    Receiver receiver;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("QObject::connect: No such slot")));
    // A SLOT naming a missing method draws Qt's own connect warning, an invalid connection and an
    // ERROR, but a ServiceTracker child is still created and is only removed at the next
    // registration.
    const auto connection = registry.trackService("x.A", &receiver, SLOT(missing(const char*, QObject*)));
    QVERIFY(!connection);
    QVERIFY(m_log.has(QStringLiteral("ServiceRegistry"), QStringLiteral("ERROR"),
        QStringLiteral("Method missing(const char*, QObject*) on Receiver is not a valid slot")));
    QCOMPARE(receiver.findChildren<ServiceTracker*>().size(), 1);
    QObject b;
    registry.registerService("x.A", &b);
    // No event loop runs here, so pending deferred deletes are delivered by hand before the child
    // count is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(receiver.findChildren<ServiceTracker*>().isEmpty());
}

void tst_ServiceRegistry::wrongParameterTypesStopImmediateCalls()
{
    ServiceRegistry registry;
    QObject a, b;
    registry.registerService("x.A", &a);
    registry.registerService("x.A", &b);
    Receiver receiver;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("QObject::connect: Incompatible")));
    // The incompatible slot fails on the first immediate call, and the remaining one is not
    // attempted: two services, yet one ERROR line and no calls.
    registry.trackService("x.A", &receiver, SLOT(wrongTypes(int, int)));
    QVERIFY(receiver.calls.isEmpty());
    QCOMPARE(m_log
                 .find(QStringLiteral("ServiceRegistry"), QStringLiteral("ERROR"),
                     QStringLiteral("Could not call wrongTypes(int, int) on Receiver"))
                 .size(),
        1);
}

void tst_ServiceRegistry::registrationInsideImmediateCallIsNotDeliveredToThatTracker()
{
    ServiceRegistry registry;
    QObject a, late;
    registry.registerService("x.A", &a);
    Receiver receiver;
    bool registered = false;
    // std::exchange returns the old flag, so only the first delivery registers late; the tracker
    // then sees just a while the registry holds {a, late}.
    receiver.onCall = [&] {
        if (!std::exchange(registered, true))
            registry.registerService("x.A", &late);
    };
    registry.trackService("x.A", &receiver, SLOT(bind(const char*, QObject*)));
    QCOMPARE(receiver.serviceNames(), QList<QObject*> { &a });
    QCOMPARE(registry.services("x.A"), (QList<QObject*> { &a, &late }));
}

void tst_ServiceRegistry::trackerDiesWithItsReceiver()
{
    ServiceRegistry registry;
    auto* receiver = new Receiver;
    // The tracker is tied to the receiver, so deleting the receiver removes it before the next
    // registration.
    registry.trackService("x.A", receiver, SLOT(bind(const char*, QObject*)));
    delete receiver;
    QObject a;
    QVERIFY(registry.registerService("x.A", &a)); // no call into the destroyed receiver
}

void tst_ServiceRegistry::callbackTrackerCallsAtOnceThenForNewOnesUntilDisconnected()
{
    ServiceRegistry registry;
    QObject a, b, other, afterDisconnect;
    registry.registerService("x.A", &a);
    auto* receiver = new Receiver;
    // The callback form uses receiver as context; the lambda captures a raw pointer, so it must
    // not outlive the receiver.
    const auto connection = registry.trackService(
        "x.A", receiver, [receiver](const char* id, QObject* service) { receiver->bind(id, service); });
    QVERIFY(connection);
    QCOMPARE(receiver->serviceNames(), QList<QObject*> { &a });
    registry.registerService("x.B", &other);
    registry.registerService("x.A", &b);
    QCOMPARE(receiver->serviceNames(), (QList<QObject*> { &a, &b }));
    QCOMPARE(receiver->calls.last().first, QByteArray("x.A"));

    // After disconnecting, afterDisconnect is registered but not delivered; calls stay {a, b}.
    QObject::disconnect(connection);
    registry.registerService("x.A", &afterDisconnect);
    QCOMPARE(receiver->serviceNames(), (QList<QObject*> { &a, &b }));

    // The tracker goes with its receiver: a later registration calls into nothing.
    registry.trackService("x.A", receiver, [receiver](const char* id, QObject* s) { receiver->bind(id, s); });
    // Deleting the receiver ends this second tracker, so the lambda with its dangling pointer is
    // never run for late.
    delete receiver;
    QObject late;
    QVERIFY(registry.registerService("x.A", &late));
}

// A QCoreApplication-based main, because no GUI is needed.
QTEST_GUILESS_MAIN(tst_ServiceRegistry)
#include "tst_serviceregistry.moc"
