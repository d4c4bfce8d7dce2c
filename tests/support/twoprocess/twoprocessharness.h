#pragma once

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

namespace vaj::test {

// A child process that the kernel kills when the test process ends without stopping it (an
// aborted or crashed test), so no vaj or fake is left running with its home and port.
class ChildProcess : public QProcess
{
public:
    ChildProcess();

protected:
    void setupChildProcess() override;

private:
    const qint64 m_parent;
};

// Runs the fake server program and two real vaj processes side by side, for tests of what two
// devices of one user do. Each process gets its own HOME and XDG_RUNTIME_DIR (else the second
// exits as a second start and the engines share a socket); the server addresses (account, API and
// push) and the fake's CA are written into its settings files before it starts, and each is
// signed in to the one account through the login form, so each holds a device client of its own.
class TwoProcessHarness
{
public:
    struct Instance
    {
        QString home;
        QString runtimeDir;
        std::unique_ptr<QProcess> process;
        QString clientId;
        bool signedIn = false;
        // Further environment of the process (a display, say).
        QMap<QString, QString> environment;
    };

    // Called for each instance once it is signed in, before its vaj starts: for settings and data
    // a test puts in place.
    std::function<bool(Instance&, QString*)> beforeStart;

    // instanceCount: how many vaj processes (two unless a test needs one only).
    TwoProcessHarness(QString vajProgram, QString fakeProgram, int instanceCount = 2);
    ~TwoProcessHarness();

    // Starts everything; false with *error when a step fails.
    bool start(QString* error);
    void stop();

    // Sync switched on in both homes (before start()). The push server is the fake's either way.
    void setSyncOn(bool on) { m_syncOn = on; }
    // Command-line arguments of both vaj processes.
    void setArguments(const QStringList& arguments) { m_arguments = arguments; }
    // Called once the fake runs, before the vaj processes start (to seed the fake).
    void setBeforeInstances(std::function<bool(QString* error)> step) { m_beforeInstances = std::move(step); }
    // One command to the fake program and its one-line answer (see fakecontrol.h).
    QString fakeCommand(const QString& line);
    // What the fake wrote to its standard error so far.
    QString fakeErrors();
    bool stopInstance(int index);
    // kill -9: the instance gets no chance to finish what it was doing.
    bool killInstance(int index);
    bool startInstance(int index, QString* error);
    // The instance's data folder (database, blobs, local settings).
    QString dataFolder(int index) const;

    QString origin() const { return m_origin; }
    // The CA that signed the fake's certificate, for a client of a test's own.
    QString caFile() const { return m_caFile; }
    QString email() const { return m_email; }
    Instance& instance(int index) { return m_instances.at(size_t(index)); }
    // The settings of the account client of an instance, read from its file.
    QString oauthSettingsFile(int index) const;
    QProcessEnvironment environment(int index) const;

private:
    bool startFake(QString* error);
    bool prepare(Instance& instance, QString* error);
    bool signIn(Instance& instance, QString* error);
    bool launch(Instance& instance, QString* error);

    QString m_vajProgram;
    QString m_fakeProgram;
    QTemporaryDir m_root;
    ChildProcess m_fake;
    QString m_origin;
    QString m_caFile;
    QString m_email = QStringLiteral("both+devices@example.org");
    QString m_password = QStringLiteral("pass&word+1");
    std::vector<Instance> m_instances;
    bool m_syncOn = false;
    QStringList m_arguments;
    std::function<bool(QString* error)> m_beforeInstances;
    QString m_fakeErrors;
};

// Every log file of one instance's log folder, read as it stands now.
QString logsText(const QString& logsFolder);

// The log folder of an instance started with this home.
QString logsFolderOfHome(const QString& home);

} // namespace vaj::test
