/*
 * Keeps the services in a hash from id to guarded pointers, plus a list of ids in
 * first-registration order, and announces each registration through serviceRegistered. A tracking
 * request first hands over the services already present. It then creates a ServiceTracker as a
 * child of the receiver; the tracker listens to serviceRegistered, filters by its id and forwards
 * matches through its own connection to the receiver. That connection is what the caller gets
 * back. Every public registry method asserts that it runs on the registry's own thread.
 */
#include "vaj/host/serviceregistry.h"

#include "platform/logging/log.h"

#include <QMetaMethod>
#include <QThread>

namespace vaj::detail {

ServiceRegistry::ServiceRegistry()
    : m_log(log::logger(QStringLiteral("ServiceRegistry")))
{
    // Trackers whose receivers live on other threads get later registrations through queued
    // connections; ids are string literals that live as long as the process.
    qRegisterMetaType<const char*>("const char*");
}

void ServiceRegistry::assertOwnThread() const
{
    Q_ASSERT_X(QThread::currentThread() == thread(), "serviceregistry.cpp",
        "the service registry is used on the user-interface thread only");
}

QString ServiceRegistry::describe(const QObject* object)
{
    // Falls back to the class name when the object has no objectName.
    const QString name = object->objectName();
    return name.isEmpty() ? QString::fromLatin1(object->metaObject()->className()) : name;
}

bool ServiceRegistry::registerService(const char* id, QObject* service)
{
    assertOwnThread();
    const QString key = QString::fromLatin1(id);
    if (!service) {
        m_log->error(QStringLiteral("Refusing to register a null service for %1").arg(key));
        return false;
    }
    // operator[] creates the empty list for a new id; this happens only after the null check.
    QList<QPointer<QObject>>& list = m_services[key];
    // An id enters m_ids once, at its first registration, so services(nullptr) lists ids in that
    // order.
    if (list.isEmpty() && !m_ids.contains(key))
        m_ids.append(key);
    // The same object under another id is accepted; only a repeat under this id is refused.
    if (list.contains(service)) {
        m_log->error(
            QStringLiteral("Service %1 already registered with interface %2").arg(describe(service), key));
        return false;
    }
    list.append(service);
    m_log->trace(QStringLiteral("registering service %1 for %2").arg(key, describe(service)));
    // Emitted after the append, so a receiver that calls service(id) from the signal already finds
    // the new service.
    Q_EMIT serviceRegistered(id, service);
    return true;
}

QObject* ServiceRegistry::service(const char* id) const
{
    assertOwnThread();
    // Destroyed services stay in the list as null guards and are skipped; the first live one in
    // registration order wins.
    for (const QPointer<QObject>& s : m_services.value(QString::fromLatin1(id))) {
        if (s)
            return s;
    }
    return nullptr;
}

QList<QObject*> ServiceRegistry::services(const char* id) const
{
    assertOwnThread();
    // e.g. with m_ids ["a", "b"], a null id returns every live service under "a", then every live
    // one under "b".
    const QStringList ids = id ? QStringList { QString::fromLatin1(id) } : m_ids;
    QList<QObject*> result;
    for (const QString& key : ids) {
        for (const QPointer<QObject>& s : m_services.value(key)) {
            if (s)
                result.append(s);
        }
    }
    return result;
}

QMetaObject::Connection ServiceRegistry::trackService(const char* id, QObject* receiver, const char* member)
{
    assertOwnThread();
    // Only strings made by SLOT() or SIGNAL() are accepted; their first character is the code '1'
    // or '2'.
    if (!receiver || !member || (member[0] != '1' && member[0] != '2')) {
        m_log->error(QStringLiteral("%1 must be a slot/signal of %2")
                         .arg(QString::fromLatin1(member ? member : ""),
                             QString::fromLatin1(receiver ? receiver->metaObject()->className() : "(null)")));
        return {};
    }
    // Taken before the calls: a service registered from inside one is not delivered twice.
    const QList<QObject*> existing = services(id ? id : "");
    if (!existing.isEmpty())
        callForExisting(id, existing, receiver, member);

    auto* tracker = new ServiceTracker(id, receiver, member);
    connect(this, &ServiceRegistry::serviceRegistered, tracker, &ServiceTracker::onServiceRegistered,
        Qt::UniqueConnection);
    // The failure paths return a default connection, which tests false.
    return tracker->connection();
}

QMetaObject::Connection ServiceRegistry::trackService(
    const char* id, QObject* receiver, const std::function<void(const char*, QObject*)>& callback)
{
    assertOwnThread();
    if (!receiver || !callback) {
        m_log->error(QStringLiteral("A service tracker needs a receiver and a callback"));
        return {};
    }
    // Taken before the calls: a service registered from inside one is not delivered twice.
    const QList<QObject*> existing = services(id ? id : "");
    // Called directly on this thread, even when the receiver lives on another one.
    for (QObject* service : existing)
        callback(id, service);

    auto* tracker = new ServiceTracker(id, receiver, callback);
    connect(this, &ServiceRegistry::serviceRegistered, tracker, &ServiceTracker::onServiceRegistered,
        Qt::UniqueConnection);
    return tracker->connection();
}

void ServiceRegistry::callForExisting(
    const char* id, const QList<QObject*>& existing, QObject* receiver, const char* member)
{
    // member + 1 drops the code character before normalising, e.g. "1found(QObject*)" becomes
    // "found(QObject*)".
    const QByteArray signature = QMetaObject::normalizedSignature(member + 1);
    const QString className = QString::fromLatin1(receiver->metaObject()->className());
    const int index = receiver->metaObject()->indexOfMethod(signature.constData());
    if (index < 0) {
        m_log->error(QStringLiteral("Method %1 on %2 is not a valid slot")
                         .arg(QString::fromLatin1(member + 1), className));
        return;
    }
    const QMetaMethod method = receiver->metaObject()->method(index);
    // As a connection would: the member may take fewer arguments, never other ones.
    const bool compatible
        = QMetaObject::checkConnectArgs(QByteArrayLiteral("f(const char*,QObject*)"), signature);
    // Stops at the first failure, logging one error line and leaving later services uncalled.
    for (QObject* service : existing) {
        if (!compatible
            || !method.invoke(
                receiver, Qt::DirectConnection, Q_ARG(const char*, id), Q_ARG(QObject*, service))) {
            m_log->error(
                QStringLiteral("Could not call %1 on %2").arg(QString::fromLatin1(member + 1), className));
            return;
        }
    }
}

ServiceTracker::ServiceTracker(const char* id, QObject* receiver, const char* member)
    : QObject(receiver)
    , m_id(id)
{
    // member still carries its '1' or '2' code, as the string form of connect() expects.
    m_connection = connect(this, SIGNAL(trackedServiceRegistered(const char*, QObject*)), receiver, member);
}

ServiceTracker::ServiceTracker(
    const char* id, QObject* receiver, const std::function<void(const char*, QObject*)>& callback)
    : QObject(receiver)
    , m_id(id)
{
    // The receiver acts as context, so the callback runs on the receiver's thread and the
    // connection ends when the receiver is destroyed.
    m_connection = connect(this, &ServiceTracker::trackedServiceRegistered, receiver, callback);
}

void ServiceTracker::onServiceRegistered(const char* clazz, QObject* service)
{
    // The ids are compared byte for byte; a tracker made with a null id matches registrations
    // under "".
    if (QByteArray(clazz) != m_id)
        return;
    // Once the caller has disconnected the returned connection, it tests false. The tracker then
    // deletes itself at the next registration of its id. deleteLater defers this because the
    // tracker is inside a signal call.
    if (m_connection)
        Q_EMIT trackedServiceRegistered(clazz, service);
    else
        deleteLater();
}

} // namespace vaj::detail
