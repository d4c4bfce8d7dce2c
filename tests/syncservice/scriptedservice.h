#pragma once

// The sync service with scripted runners: doubles with the real runners' signals, whose passes
// a test ends one phase at a time.
#include "plugins/vaj.network.sync/syncserviceimpl.h"
#include "tests/syncservice/syncfakes.h"

#include <QObject>
#include <QStringList>

namespace synctest {

// Runner doubles with the signals of the real ones; the test ends their passes.
class DownDouble : public vaj::network::sync::DownSyncRunnerBase
{
    Q_OBJECT
public:
    using DownSyncRunnerBase::DownSyncRunnerBase;
    bool running = false;
    bool cancelRequested = false;
};

class UpDouble : public vaj::network::sync::UpSyncRunnerBase
{
    Q_OBJECT
public:
    using UpSyncRunnerBase::UpSyncRunnerBase;
};

class ScriptedService : public SyncServiceImpl
{
    Q_OBJECT
public:
    using SyncServiceImpl::SyncServiceImpl;

    QStringList calls;
    QString phase;
    DownDouble* down = nullptr;
    UpDouble* up = nullptr;

    // Ends the phase in progress as the runners would; a down pass ends cancelled when asked
    // to, unless it is in its graph step, which ignores the cancel.
    void finishPhase(bool graphStep = false)
    {
        const QString current = phase;
        phase.clear();
        if (current == QLatin1String("user")) {
            Q_EMIT down->userAggregateUpdated();
        } else if (current == QLatin1String("up")) {
            Q_EMIT up->done();
        } else if (current == QLatin1String("down")) {
            down->running = false;
            if (down->cancelRequested && !graphStep)
                Q_EMIT down->canceled();
            else
                Q_EMIT down->done();
        }
    }
    // Ends phases until the run is over.
    void finishRun()
    {
        for (int i = 0; i < 20 && isRunning(); ++i)
            finishPhase();
    }

protected:
    vaj::network::sync::DownSyncRunnerBase* createDownSyncRunner() override
    {
        return down = new DownDouble(this);
    }
    vaj::network::sync::UpSyncRunnerBase* createUpSyncRunner() override { return up = new UpDouble(this); }
    void setupDownSyncProcessors() override { }
    void requestUserAggregate() override { enter(QStringLiteral("user")); }
    void runUpSync() override { enter(QStringLiteral("up")); }
    void runDownSync() override
    {
        down->running = true;
        down->cancelRequested = false;
        enter(QStringLiteral("down"));
    }
    void cancelDownSync() override
    {
        calls << QStringLiteral("cancel");
        if (down->running)
            down->cancelRequested = true;
    }
    bool isDownSyncRunning() override { return down->running; }

private:
    void enter(const QString& name)
    {
        calls << name;
        phase = name;
    }
};

} // namespace synctest
