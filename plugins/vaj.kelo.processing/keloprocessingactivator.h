#pragma once

#include "vaj/core/pluginactivator.h"

#include <QDeadlineTimer>
#include <QObject>
#include <memory>

namespace vaj::kelo {

class KeloResultProcessorThread;

// Resolves the engine in the plug-in's folder and hands the four services the driver needs to
// its thread, which starts once all are there. Runs on the user-interface thread.
class KELOProcessingActivator : public QObject, public core::PluginActivator
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "vaj.kelo.processing" FILE "keloprocessing.json")
    Q_INTERFACES(vaj::core::PluginActivator)
public:
    // The engine's file name in the plug-in's folder.
    static constexpr char engineFileName[] = "dizez";

    KELOProcessingActivator();
    ~KELOProcessingActivator() override;

    void activate(const core::PluginContextPtr& context) override;
    // Ends the driver's loop at once; the driver then stops the engine, and the document under
    // analysis is analysed again at the next start.
    void requestStop(const QDeadlineTimer& deadline) override;
    // Waits for the driver's thread until the stop's deadline; a thread still busy then is
    // abandoned, not freed.
    void deactivate() override;

private Q_SLOTS:
    void bindDomainModel(const char* id, QObject* service);
    void bindBlobStorageService(const char* id, QObject* service);
    void bindDbConnectionProvider(const char* id, QObject* service);
    void bindNotifications(const char* id, QObject* service);

private:
    core::PluginContextPtr m_context;
    std::unique_ptr<KeloResultProcessorThread> m_thread;
    QDeadlineTimer m_stopDeadline;
    bool m_stopRequested = false;
};

} // namespace vaj::kelo
