#pragma once

#include "vaj/core/plugincontext.h"

#include <QList>
#include <QObject>

// Typed service access: the id is always the interface's own Q_DECLARE_INTERFACE id, so it is
// written once, next to the interface, and no caller repeats it or casts by hand.
namespace vaj::core {

template <class S> const char* serviceId()
{
    return qobject_interface_iid<S*>();
}

template <class S> void registerService(PluginContext& context, QObject* service)
{
    Q_ASSERT_X(qobject_cast<S*>(service), "registerService", "object does not implement the interface");
    context.registerService(serviceId<S>(), service);
}

// The first service registered as S, or null.
template <class S> S* service(PluginContext& context)
{
    return qobject_cast<S*>(context.service(serviceId<S>()));
}

template <class S> QList<S*> services(PluginContext& context)
{
    QList<S*> typed;
    for (QObject* object : context.services(serviceId<S>()))
        if (S* service = qobject_cast<S*>(object))
            typed.append(service);
    return typed;
}

// member is made with SLOT() and takes (const char*, QObject*), as PluginContext::trackService.
template <class S>
QMetaObject::Connection trackService(PluginContext& context, QObject* receiver, const char* member)
{
    return context.trackService(serviceId<S>(), receiver, member);
}

// Calls receiver's member at once for every service already registered as S, then for each later
// one, as PluginContext::trackService.
template <class S, class Receiver>
QMetaObject::Connection trackService(
    PluginContext& context, Receiver* receiver, void (Receiver::*member)(const char*, QObject*))
{
    return context.trackServiceCallback(serviceId<S>(), receiver,
        [receiver, member](const char* id, QObject* service) { (receiver->*member)(id, service); });
}

// The same for a service id of its own (contributions such as views and menu entries, which no
// interface declares).
template <class Receiver>
QMetaObject::Connection trackService(PluginContext& context, const char* id, Receiver* receiver,
    void (Receiver::*member)(const char*, QObject*))
{
    return context.trackServiceCallback(
        id, receiver, [receiver, member](const char* trackedId, QObject* service) {
            (receiver->*member)(trackedId, service);
        });
}

} // namespace vaj::core
