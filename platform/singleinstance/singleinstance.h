#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

namespace vaj::platform {

// Creates folder when missing and makes sure it is a real folder of this user with mode 0700;
// otherwise false with the reason in *error.
bool preparePrivateFolder(const QString& folder, QString* error);

// Keeps one running instance per user and application id. The first start holds a lock file and
// listens on a local socket beside it; a later start sends that socket an activation request
// instead of running. Both live in a folder of mode 0700 owned by the user.
// Lives on the thread that created it (the user-interface thread).
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Role {
        Primary, // this process holds the lock and listens for requests
        Secondary, // another instance runs and was sent the activation request
        Unreachable, // another instance holds the lock but never answered
        Failed // the private folder or the socket could not be set up
    };

    SingleInstance(const QString& appId, QObject* parent = nullptr);
    ~SingleInstance() override;

    // "$XDG_RUNTIME_DIR/<application name>", else "<local data folder>/instance".
    static QString defaultFolder();

    // Becomes the primary instance or asks the running one to show itself. A start that races a
    // primary instance not yet listening retries for up to retryMsecs.
    Role claim(const QString& folder, int retryMsecs = 3000);

    // Why claim() returned Failed or Unreachable.
    QString errorString() const;
    QString socketPath() const;

Q_SIGNALS:
    // A later start asked this instance to show itself. A request that arrives while nobody is
    // connected is kept and delivered (once) as soon as someone connects.
    void activationRequested();
    // Every request as it arrives, whether or not anyone has subscribed; for diagnostics.
    void requestReceived();

protected:
    void connectNotify(const QMetaMethod& signal) override;

private:
    bool preparePrivateFolder(const QString& folder);
    bool listen();
    bool sendActivationRequest();
    void onNewConnection();
    void onRequest();
    void deliverPending();

    QString m_id;
    QString m_folder;
    QString m_error;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    bool m_pending = false;
};

} // namespace vaj::platform
