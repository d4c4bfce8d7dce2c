#pragma once

#include <QObject>
#include <QString>

namespace vaj::network::sync {

// What the sync service hears from the down-sync runner (and from the tests' doubles of it).
class DownSyncRunnerBase : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void done();
    void error(QString message, int code);
    void canceled();
    void userAggregateUpdated();
    void newDocumentBlob(qulonglong documentId, QString hash);
    void newContentBlob(qulonglong documentId, QString hash);
};

// What the sync service hears from the up-sync runner (and from the tests' doubles of it).
class UpSyncRunnerBase : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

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
