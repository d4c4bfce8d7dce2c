#pragma once

#include "keloresultprocessor.h"

#include <QFileInfo>
#include <QThread>

namespace vaj::kelo {

// The driver's own thread. Starts once all four services are set; the setters run on the
// plug-in's thread, the driver gets its copies once, inside run(). Deleting the thread object
// ends the loop, destroys the driver (which stops the engine) and joins the thread.
class KeloResultProcessorThread : public QThread
{
    Q_OBJECT
public:
    KeloResultProcessorThread();
    ~KeloResultProcessorThread() override;

    void setDomainModel(model::DomainModel* service);
    void setConnectionProvider(model::DbConnectionProvider* service);
    void setBlobStorage(data::BlobStorage* service);
    void setNotifications(core::Notifications* service);
    void setLogger(const core::logging::LoggerPtr& logger) { m_logger = logger; }
    void setEngineFile(const QFileInfo& file) { m_engineFile = file; }
    void setTiming(const KeloResultProcessor::Timing& timing) { m_timing = timing; }
    void setSocketFolder(const QString& folder) { m_socketFolder = folder; }

Q_SIGNALS:
    void processStateChanged(QProcess::ProcessState processState);

protected:
    void run() override;

private:
    void startWhenComplete();

    model::DomainModel* m_domainModel = nullptr;
    model::DbConnectionProvider* m_connectionProvider = nullptr;
    data::BlobStorage* m_blobStorage = nullptr;
    core::Notifications* m_notifications = nullptr;
    core::logging::LoggerPtr m_logger;
    QFileInfo m_engineFile;
    KeloResultProcessor::Timing m_timing;
    QString m_socketFolder;
};

} // namespace vaj::kelo
