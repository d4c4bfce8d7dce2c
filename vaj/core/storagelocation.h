#pragma once

#include <QMetaType>
#include <QString>
#include <QtPlugin>
#include <functional>

class QAction;
class QObject;

namespace vaj::core {

// What StorageLocation::repair() asks of the user. The caller answers it, showing its own dialogs
// on its thread; the location shows none. Asked in this order: where the folder is now, then, when
// the folder chosen cannot be used, that it cannot. An empty member counts as cancelled.
struct RepairPrompts
{
    // The folder's new place, asked with the name of the folder that is missing; empty when the
    // user cancels.
    std::function<QString(const QString& folderName)> chooseNewPlace;
    // Tells the user that the folder chosen belongs to another watched folder or already is one.
    std::function<void()> showRefusal;
};

// One place where document files live, such as a watched root folder; registered as
// "vaj.core.StorageLocation" by the factory that made it and never unregistered.
// The QObject behind asQObject() carries the properties "name" (QString), "description" (QString)
// and "icon" (QPixmap), the signals statusChanged() (whenever status() changes) and
// disconnected(), optionally nameChanged() (whenever "name" or "description" change, as when a
// repair follows a folder to its new place), and a public slot activate() doing the same as the
// virtual activate(), so a button can be connected to it. status() may be called from any thread; activate()
// and disconnect() queue their work to the location's own thread and return at once.
class StorageLocation
{
public:
    enum Status {
        // Offered but not connected (a recommended folder).
        Available = 0,
        // Connected and watched.
        Active = 1,
        // The root folder is missing: activation is refused and repair() is offered.
        Erroneous = 2,
        // Removed by the user: left out of lists; reused when the same folder is chosen again.
        Disconnected = 3,
    };

    virtual ~StorageLocation() = default;
    virtual QObject* asQObject() = 0;
    // A Status value.
    virtual int status() = 0;
    virtual void activate() = 0;
    // Lets the user point the location at its folder's new place, asking through prompts; true
    // when the location is usable afterwards, at once (nothing asked) when already Active.
    virtual bool repair(const RepairPrompts& prompts) = 0;
    // Stops watching and forgets the location's data.
    virtual void disconnect() = 0;
    // An action opening the location's settings, or null when it has none.
    virtual QAction* configureAction() = 0;
};

} // namespace vaj::core

Q_DECLARE_INTERFACE(vaj::core::StorageLocation, "vaj.core.StorageLocation")
Q_DECLARE_METATYPE(vaj::core::StorageLocation*)
