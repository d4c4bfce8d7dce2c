#pragma once

#include <QObject>
#include <QString>

namespace vaj::network::sync {

// How the sync service drives the down-sync runner and what it hears from it (also from the
// tests' doubles of it).
class DownSyncRunnerBase : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Creates the processors of the domains; called once, before the first pass.
    virtual void setupProcessors() = 0;
    // Re-reads the signed-in user's aggregate; userAggregateUpdated() follows once it is stored.
    virtual void updateUserAggregate() = 0;
    // Starts a pass; the caller does not start one while isRunning().
    virtual void run() = 0;
    // Ends the pass at its next reply.
    virtual void cancel() = 0;
    virtual bool isRunning() const = 0;

Q_SIGNALS:
    void done();
    void error(QString message, int code);
    void canceled();
    void userAggregateUpdated();
    void newDocumentBlob(qulonglong documentId, QString hash);
    void newContentBlob(qulonglong documentId, QString hash);
};

// How the sync service drives the up-sync runner and what it hears from it (also from the
// tests' doubles of it).
class UpSyncRunnerBase : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts a run.
    virtual void run() = 0;

Q_SIGNALS:
    // No unsent event is left that may go now.
    void done();
    // Some events cannot go yet (a file still being written) and stay unsent: emitted just before
    // done(), so the run ends well and another one is due later.
    void sendLater();
    // The run ended; code -1 for the runner's own failures, else the network reply's code.
    void error(QString message, int code);
    // The run ended because the server may hold changes it must read first: read down, then run
    // again.
    void readDownNeeded();
};

} // namespace vaj::network::sync
