#pragma once

// The analysis driver as the benchmarks run it: a domain model over a fresh database holding a
// document for each file, the services the driver's thread needs, and the thread with its engine.
#include "keloresultprocessorthread.h"
#include "model/document.h"
#include "platform/notifications/notificationsimpl.h"
#include "plugins/vaj.core.domainModel/domainmodelimpl.h"
#include "tests/analysis/analysisfixtures.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace bench {

class DriverRun
{
public:
    // Nanoseconds from the thread's start to when the caller said the work was done, and to when
    // the thread had ended (it waits for its engine).
    struct Times
    {
        qint64 doneNs = 0;
        qint64 endedNs = 0;
    };

    // The documents are added without history, as the first scan adds them.
    DriverRun(vaj::model::DbConnectionProvider* provider, const QStringList& paths)
        : m_provider(provider)
        , m_domainModel({})
    {
        m_domainModel.setDbConnectionProvider(provider);
        for (const QString& path : paths) {
            vaj::model::Document document { QFileInfo(path) };
            vaj::model::Parameters quiet;
            quiet.noHistory = 1;
            m_domainModel.addDocument(document, quiet);
        }
    }
    ~DriverRun() { m_domainModel.shutdown(); }
    DriverRun(const DriverRun&) = delete;
    DriverRun& operator=(const DriverRun&) = delete;

    // Runs the driver's thread, its engine's socket in the folder, until `done` returns true;
    // asked every `pollMs` milliseconds.
    Times analyse(
        const QString& engineFile, const QString& socketFolder, int pollMs, const std::function<bool()>& done)
    {
        Times times;
        QElapsedTimer timer;
        timer.start();
        {
            vaj::kelo::KeloResultProcessorThread thread;
            thread.setEngineFile(QFileInfo(engineFile));
            thread.setSocketFolder(socketFolder);
            thread.setNotifications(&m_notifications);
            thread.setDomainModel(&m_domainModel);
            thread.setConnectionProvider(m_provider);
            thread.setBlobStorage(&m_blobs);
            QEventLoop loop;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (done())
                    loop.quit();
            });
            poll.start(pollMs);
            loop.exec();
            times.doneNs = timer.nsecsElapsed();
        }
        times.endedNs = timer.nsecsElapsed();
        return times;
    }

private:
    vaj::model::DbConnectionProvider* m_provider;
    vaj::model::DomainModelImpl m_domainModel;
    testing::FakeBlobStorage m_blobs;
    vaj::status::NotificationsImpl m_notifications;
};

} // namespace bench
