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

Q_SIGNALS:
    void pluginsLoaded();

public Q_SLOTS:
    // Deactivates every plug-in (newest first), then drops contexts and root objects.
    void aboutToQuit();

private:
    void activate(QObject* instance, core::PluginActivator* activator, const QString& path);
    core::PluginRecord& addRecord(const QString& path);
    void fail(core::PluginRecord& record, const QString& error);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vaj
