#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace vaj::log {
class Logger;
}

namespace vaj::detail {

// The process's services by id, in registration order. Every call is made on the thread the
// registry lives on, the user-interface thread (asserted), so it takes no lock. A tracker's
// receiver may live on another thread: later registrations reach it through an automatic
// (then queued) connection. Services are held by guarded pointers: a destroyed service is never
// handed out again.
class ServiceRegistry : public QObject
{
    Q_OBJECT
public:
    ServiceRegistry();

    // Rejects a null service and the same object twice under one id (each with an error line).
    bool registerService(const char* id, QObject* service);
    // The first live service under id, or null.
    QObject* service(const char* id) const;
    // The live services under id in registration order; with a null id every service.
    QList<QObject*> services(const char* id) const;
    // Calls member at once for every service already under id, then for each later one.
    // Immediate calls are direct; later ones travel through automatic connections.
    QMetaObject::Connection trackService(const char* id, QObject* receiver, const char* member);
    QMetaObject::Connection trackService(
        const char* id, QObject* receiver, const std::function<void(const char*, QObject*)>& callback);

Q_SIGNALS:
    void serviceRegistered(const char* clazz, QObject* service);

private:
    void callForExisting(
        const char* id, const QList<QObject*>& existing, QObject* receiver, const char* member);
    static QString describe(const QObject* object);
    void assertOwnThread() const;

    QHash<QString, QList<QPointer<QObject>>> m_services;
    QStringList m_ids; // first-registration order, so a listing of everything is stable
    log::Logger* m_log;
};

// Forwards the registrations of one id to its receiver; a child of the receiver, so it dies
// with it. It does not call its receiver while holding any locks.
class ServiceTracker : public QObject
{
    Q_OBJECT
public:
    ServiceTracker(const char* id, QObject* receiver, const char* member);
    ServiceTracker(
        const char* id, QObject* receiver, const std::function<void(const char*, QObject*)>& callback);
    QMetaObject::Connection connection() const { return m_connection; }

Q_SIGNALS:
    void trackedServiceRegistered(const char* clazz, QObject* service);

public Q_SLOTS:
    void onServiceRegistered(const char* clazz, QObject* service);

private:
    const QByteArray m_id;
    QMetaObject::Connection m_connection;
};

} // namespace vaj::detail
