#pragma once

#include "vaj/core/plugincontext.h"

#include <QObject>
#include <QSharedPointer>
#include <QStringList>
#include <memory>

namespace vaj {

namespace core {
class PluginActivator;
}
namespace detail {
class ServiceRegistry;
}

// Finds, loads, activates and at quit deactivates the plug-ins. Lives on the UI thread.
class PluginSystem : public QObject
{
    Q_OBJECT
public:
    // Activates the static plug-ins at once; reads "/DisablePlugin" from the program arguments.
    explicit PluginSystem(QObject* parent = nullptr);
    // Quits the plug-ins first when aboutToQuit() has not run.
    ~PluginSystem() override;

    // Loads every sub-folder in case-insensitive name order, then emits pluginsLoaded().
    void loadPlugins(const QString& folder);
    void loadPlugin(const QString& pluginFolder);

    QSharedPointer<detail::ServiceRegistry> registry() const;
    // Every plug-in tried so far, in load order, with its state and error text.
    core::PluginRecords records() const;

    // The lower-cased names after the first "/DisablePlugin" (split at ","), or none.
    static QStringList disabledPluginNames(const QStringList& arguments);

    // False once a stop reached its deadline: work of some plug-in was abandoned, nothing of the
    // plug-ins was destroyed, and the process should end at once.
    bool stoppedInTime() const;
    // The plug-ins that the running stop has not finished, newest first, as "a, b"; empty before
    // a stop. Safe to read from any thread, also while the stop hangs.
    static const char* unstoppedPlugins();

Q_SIGNALS:
    void pluginsLoaded();

public Q_SLOTS:
    // Asks every plug-in to stop, deactivates them (newest first) within the stop deadline, then
    // drops contexts and root objects.
    void aboutToQuit();

private:
    void activate(QObject* instance, core::PluginActivator* activator, const QString& path);
    core::PluginRecord& addRecord(const QString& path);
    void fail(core::PluginRecord& record, const QString& error);
    // Logs the plug-ins not stopped and keeps every object.
    void abandon(const QStringList& notStopped);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vaj
