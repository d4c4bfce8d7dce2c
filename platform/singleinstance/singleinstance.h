#pragma once

#include <QObject>
#include <QString>
#include <thread>

namespace vaj::platform {

// Creates folder when missing and makes sure it is a real folder of this user with mode 0700;
// otherwise false with the reason in *error.
bool preparePrivateFolder(const QString& folder, QString* error);

// Keeps one running instance per user and application id. The first start holds a lock file and
// listens on a local socket beside it; a later start sends that socket an activation request
// instead of running. Both live in a folder of mode 0700 owned by the user.
//
// Only an instance that answers counts: the lock can outlive its instance in a process that
// inherited it (a child forked at the moment the instance was killed) or be held by any stray
// process. A start that finds the lock held but gets no answer on the socket within a few seconds
// takes the lock and the socket over. The requests are answered on a thread of this object's own,
// so a running instance answers at once even while its user-interface thread is busy.
// The lock file, the socket and every connection are closed on exec.
// Lives on the thread that created it (the user-interface thread).
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Role {
        Primary, // this process holds the lock and listens for requests
        Secondary, // another instance runs and answered the activation request
        Failed // the private folder, the lock or the socket could not be set up
    };

    SingleInstance(const QString& appId, QObject* parent = nullptr);
    ~SingleInstance() override;

    // "$XDG_RUNTIME_DIR/<application name>", else "<local data folder>/instance".
    static QString defaultFolder();

    // Becomes the primary instance or asks the running one to show itself. A holder of the lock
    // that has not answered within retryMsecs (a start that races a primary not yet listening
    // gets that long) is taken over.
    Role claim(const QString& folder, int retryMsecs = 3000);

    // Connections served at once; a client beyond them is dropped at once. Each has one second
    // to send its request.
    static constexpr int MaxConnections = 16;
    static constexpr int RequestTimeoutMsecs = 1000;

    // The request a later start sends and the answer it waits for.
    static const char* request() { return "activate\n"; }
    static const char* answer() { return "ok\n"; }

    // Why claim() returned Failed.
    QString errorString() const;
    QString socketPath() const;
    QString lockPath() const;

Q_SIGNALS:
    // A later start asked this instance to show itself. A request that arrives while nobody is
    // connected is kept and delivered (once) as soon as someone connects.
    void activationRequested();
    // Every request as it arrives, whether or not anyone has subscribed; for diagnostics.
    void requestReceived();

protected:
    void connectNotify(const QMetaMethod& signal) override;

private Q_SLOTS:
    // Queued by name from the serving thread: the event Qt makes for it carries nothing of ours.
    void onRequest();

private:
    enum class Lock { Taken, Held, Error };
    enum class Reply { Answered, Silent, Nobody };
    bool preparePrivateFolder(const QString& folder);
    Lock tryLock();
    Reply ask(int waitMsecs);
    bool becomePrimary();
    Role takeOver();
    void serve();
    void deliverPending();

    QString m_id;
    QString m_folder;
    QString m_error;
    int m_lockFd = -1;
    int m_listenFd = -1;
    unsigned long long m_socketInode = 0; // of the socket file we bound, to remove only our own
    int m_wakeFds[2] = { -1, -1 }; // ends the serving thread
    std::thread m_server;
    bool m_pending = false;
};

} // namespace vaj::platform
