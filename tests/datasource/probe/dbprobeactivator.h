#pragma once

#include "vaj/core/pluginactivator.h"

#include <QObject>
#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <memory>

// A plug-in that tracks the connection provider the way every database user does, and reports
// what it saw through its own service "vaj.test.DbProbe".
class DbProbeActivator : public QObject, public vaj::core::PluginActivator
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "vaj.test.dbprobe" FILE "dbprobe.json")
    Q_INTERFACES(vaj::core::PluginActivator)
    Q_PROPERTY(int calls MEMBER m_calls)
    Q_PROPERTY(int version MEMBER m_version)
    Q_PROPERTY(bool workerBlocked MEMBER m_workerBlocked)
public:
    ~DbProbeActivator() override;
    void activate(const vaj::core::PluginContextPtr& context) override;
    void deactivate() override;
    Q_INVOKABLE bool waitForWorker(int timeoutMs);
    Q_INVOKABLE int workerVersion() const { return m_workerVersion; }

private Q_SLOTS:
    void onProvider(const char* serviceId, QObject* service);

private:
    vaj::core::PluginContextPtr m_context;
    int m_calls = 0;
    int m_version = -1;
    bool m_workerBlocked = false;
    std::atomic<int> m_workerVersion { -1 };
    QSemaphore m_workerDone;
    std::unique_ptr<QThread> m_worker;
};
