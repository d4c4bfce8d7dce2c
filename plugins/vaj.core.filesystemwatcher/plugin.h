#pragma once

#include "vaj/core/pluginactivator.h"
#include "vaj/core/plugincontext.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QThread>
#include <memory>

namespace vaj::fswatch {
class StorageLocationFactory;
}

// Once every plug-in is loaded and a domain model is there, makes the watched-folder factory,
// registers it and runs it, with all its folder watchers, on the plug-in's worker thread.
// activate, deactivate and the bindings run on the thread that loaded the plug-in.
class Plugin : public QObject, public vaj::core::PluginActivator
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "vaj.core.FileSystemWatcher" FILE "filesystemwatcher.json")
    Q_INTERFACES(vaj::core::PluginActivator)
public:
    ~Plugin() override;

    void activate(const vaj::core::PluginContextPtr& context) override;
    // Asks the worker thread to stop every watcher and then to end.
    void requestStop(const QDeadlineTimer& deadline) override;
    // Waits for the worker thread until the stop's deadline and deletes the factory: nothing of
    // this plug-in writes to the domain model afterwards. A thread still busy then is abandoned
    // with the factory, neither of them freed.
    void deactivate() override;

    vaj::fswatch::StorageLocationFactory* factory() const { return m_factory; }
    const QThread& workerThread() const { return *m_thread; }

private Q_SLOTS:
    void onPluginsLoaded();
    void bindDomainModel(const char* clazz, QObject* service);

private:
    vaj::fswatch::StorageLocationFactory* m_factory = nullptr;
    vaj::core::PluginContextPtr m_context;
    std::unique_ptr<QThread> m_thread = std::make_unique<QThread>();
    bool m_deactivated = false;
    bool m_stopRequested = false;
    QDeadlineTimer m_stopDeadline;
};
