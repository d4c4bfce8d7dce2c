#pragma once

// The sync service with scripted runners: doubles with the real runners' signals, whose passes
// a test ends one phase at a time.
#include "plugins/vaj.network.sync/syncserviceimpl.h"
#include "tests/syncservice/syncfakes.h"

#include <QObject>
#include <QStringList>

namespace synctest {

// Runner doubles with the signals of the real ones: each step they are asked for is noted as a
// call and entered as the phase in progress; the test ends their passes.
class DownDouble : public vaj::network::sync::DownSyncRunnerBase
{
    Q_OBJECT
public:
    DownDouble(QStringList& calls, QString& phase, QObject* parent)
        : DownSyncRunnerBase(parent)
        , m_calls(calls)
        , m_phase(phase)
    {
    }
    bool running = false;
    bool cancelRequested = false;

    void setupProcessors() override { }
    void updateUserAggregate() override { enter(QStringLiteral("user")); }
    void run() override
    {
        running = true;
        cancelRequested = false;
        enter(QStringLiteral("down"));
    }
    void cancel() override
    {
        m_calls << QStringLiteral("cancel");
        if (running)
            cancelRequested = true;
    }
    bool isRunning() const override { return running; }

private:
    void enter(const QString& name)
    {
        m_calls << name;
        m_phase = name;
    }
    QStringList& m_calls;
    QString& m_phase;
};

class UpDouble : public vaj::network::sync::UpSyncRunnerBase
{
    Q_OBJECT
public:
    UpDouble(QStringList& calls, QString& phase, QObject* parent)
        : UpSyncRunnerBase(parent)
        , m_calls(calls)
        , m_phase(phase)
    {
    }
    void run() override
    {
        m_calls << QStringLiteral("up");
        m_phase = QStringLiteral("up");
    }

private:
    QStringList& m_calls;
    QString& m_phase;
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
        return down = new DownDouble(calls, phase, this);
    }
    vaj::network::sync::UpSyncRunnerBase* createUpSyncRunner() override
    {
        return up = new UpDouble(calls, phase, this);
    }
};

} // namespace synctest
