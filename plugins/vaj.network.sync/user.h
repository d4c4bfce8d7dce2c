#pragma once

#include <QLocale>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QtPlugin>

namespace vaj::network::sync {

// The signed-in user as the sync engine knows it: the facts of the user's aggregate and how far
// each direction has come through the user's tag graph. Getters read the stored values at the
// time of the call.
class User
{
public:
    enum SyncDirection { Up = 0, Down = 1 };

    // The user's plan: its name, what it includes and what it limits.
    struct Plan
    {
        QString name;
        QStringList features;
        QStringList limits;
    };

    virtual ~User() = default;
    virtual QString login() const = 0;
    // The user's aggregate id.
    virtual QUuid uuid() const = 0;
    virtual QString email() const = 0;
    virtual QString firstName() const = 0;
    virtual QString lastName() const = 0;
    virtual QString title() const = 0;
    virtual QLocale locale() const = 0;
    virtual bool newsletter() const = 0;
    // The aggregate id of the user's tag graph.
    virtual QUuid graphUuid() const = 0;
    // The graph position reached in that direction; 0 before any.
    virtual qint64 graphPosition(SyncDirection direction) const = 0;
    // Facts the server does not send yet; empty until it does.
    virtual Plan plan() const = 0;
    virtual QStringList devices() const = 0;
    virtual QStringList groups() const = 0;
    virtual QStringList permissions() const = 0;
};

} // namespace vaj::network::sync

Q_DECLARE_INTERFACE(vaj::network::sync::User, "vaj.network.sync.User")
// Collaborators receive the user through a property of this type.
Q_DECLARE_METATYPE(vaj::network::sync::User*)
