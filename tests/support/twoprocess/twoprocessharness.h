#pragma once

#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

namespace vaj::test {

// Runs the fake server program and two real vaj processes side by side, for tests of what two
// devices of one user do. Each process gets its own HOME and XDG_RUNTIME_DIR (else the second
// exits as a second start and the engines share a socket); the server addresses and the fake's CA
// are written into its settings files before it starts, and each is signed in to the one account
// through the login form, so each holds a device client of its own.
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

    TwoProcessHarness(QString vajProgram, QString fakeProgram);
    ~TwoProcessHarness();

    // Starts everything; false with *error when a step fails.
    bool start(QString* error);
    void stop();

    QString origin() const { return m_origin; }
    QString email() const { return m_email; }
    Instance& instance(int index) { return m_instances.at(size_t(index)); }
    // The settings of the account client of an instance, read from its file.
    QString oauthSettingsFile(int index) const;
    QProcessEnvironment environment(int index) const;

private:
    bool startFake(QString* error);
    bool prepare(Instance& instance, QString* error);
    bool signIn(Instance& instance, QString* error);

    QString m_vajProgram;
    QString m_fakeProgram;
    QTemporaryDir m_root;
    QProcess m_fake;
    QString m_origin;
    QString m_caFile;
    QString m_email = QStringLiteral("both+devices@example.org");
    QString m_password = QStringLiteral("pass&word+1");
    std::vector<Instance> m_instances;
};

} // namespace vaj::test
