/*
 * Runs a fake server program and several vaj instances as separate processes, each instance with
 * its own home, runtime folder and settings files, for tests that need processes talking to each
 * other. start() launches the fake first and reads its origin, makes this process trust the fake's
 * CA, then for each instance prepares folders and settings, signs in through an in-process account
 * client, runs the optional beforeStart hook and launches the child. An instance's index is its
 * position in m_instances, and settings paths and environments are derived from it. Children are
 * ChildProcess objects, so they die with the test, and stop() ends them and then the fake.
 */
#include "tests/support/twoprocess/twoprocessharness.h"

#include "plugins/vaj.network.oauth/oauth2clientimpl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTest>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace vaj::test {

namespace {

// Sets an environment variable for the lifetime of the object.
class ScopedEnv
{
public:
    // The old value and whether the variable existed are both kept, because a variable set to an
    // empty value and an unset one differ; the destructor restores exactly the earlier state.
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name)
        , m_old(qgetenv(name))
        , m_had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is stored, so the name must outlive the object, as the string literals
    // passed here do.
    const char* m_name;
    QByteArray m_old;
    bool m_had;
};

} // namespace

// The pid is taken here, in the test process, so that setupChildProcess can compare it with the
// forked child's parent.
ChildProcess::ChildProcess()
    : m_parent(::getpid())
{
}

void ChildProcess::setupChildProcess()
{
    // Between fork and exec: async-signal-safe calls only. The signal is tied to the thread that
    // starts the child, the test's main thread, which lives as long as the test does.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The test may have died before the line above took effect.
    if (::getppid() != pid_t(m_parent))
        ::_exit(127);
}

TwoProcessHarness::TwoProcessHarness(QString vajProgram, QString fakeProgram, int instanceCount)
    : m_vajProgram(std::move(vajProgram))
    , m_fakeProgram(std::move(fakeProgram))
{
    // Each slot stays empty (no home, no process) until start() prepares it.
    m_instances.resize(size_t(instanceCount));
}

TwoProcessHarness::~TwoProcessHarness()
{
    // Stopping here means a test that fails early still leaves no vaj or fake process behind.
    stop();
}

QString TwoProcessHarness::oauthSettingsFile(int index) const
{
    // The index must be within the instance count, since at() throws otherwise; before prepare()
    // the home is empty and the path is relative.
    return m_instances.at(size_t(index)).home + QStringLiteral("/.local/share/vaj/vaj/vaj.network.oauth.ini");
}

// Points HOME and the XDG folders at the instance's own folders so each child reads only its own
// settings and data. E.g. home ".../home2" gives XDG_DATA_HOME ".../home2/.local/share". Entries
// in instance.environment are inserted later and override these.
QProcessEnvironment TwoProcessHarness::environment(int index) const
{
    const Instance& instance = m_instances.at(size_t(index));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), instance.home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), instance.runtimeDir);
    env.insert(QStringLiteral("XDG_DATA_HOME"), instance.home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), instance.home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), instance.home + QStringLiteral("/.cache"));
    for (auto it = instance.environment.cbegin(); it != instance.environment.cend(); ++it)
        env.insert(it.key(), it.value());
    // Offscreen is only a default; a test may choose another platform through
    // instance.environment.
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

bool TwoProcessHarness::startFake(QString* error)
{
    // The fake is told this path with --ca-file; the file is read below only after the origin line
    // has arrived.
    m_caFile = m_root.filePath(QStringLiteral("fake-ca.pem"));
    m_fake.setProcessChannelMode(QProcess::SeparateChannels);
    m_fake.start(m_fakeProgram,
        { QStringLiteral("--ca-file"), m_caFile, QStringLiteral("--account"),
            m_email + QLatin1Char(':') + m_password });
    if (!m_fake.waitForStarted(30000)) {
        *error = QStringLiteral("the fake program did not start: ") + m_fake.errorString();
        return false;
    }
    // The fake prints its origin, the CA and its default client, one line each.
    while (m_origin.isEmpty()) {
        // A full line already buffered is read without waiting; otherwise each wait lasts up to 30
        // s. Lines other than the origin are read and dropped.
        if (!m_fake.canReadLine() && !m_fake.waitForReadyRead(30000)) {
            *error = QStringLiteral("the fake program said nothing: ")
                + QString::fromLocal8Bit(m_fake.readAllStandardError());
            return false;
        }
        while (m_fake.canReadLine()) {
            const QString line = QString::fromUtf8(m_fake.readLine()).trimmed();
            if (line.startsWith(QLatin1String("origin ")))
                m_origin = line.mid(7);
        }
    }
    // This process signs in too, and trusts the fake's CA as the vaj processes do.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // The fake's CA is added to the default trust rather than replacing it, and the change holds
    // for the rest of this process, including later sign-ins.
    QList<QSslCertificate> cas = configuration.caCertificates();
    cas << QSslCertificate::fromPath(m_caFile);
    configuration.setCaCertificates(cas);
    QSslConfiguration::setDefaultConfiguration(configuration);
    return true;
}

bool TwoProcessHarness::prepare(Instance& instance, QString* error)
{
    // The counter is shared by all harnesses in the process, so folder numbers keep rising and a
    // second harness never reuses a name.
    static int count = 0;
    instance.home = m_root.filePath(QStringLiteral("home%1").arg(++count));
    instance.runtimeDir = m_root.filePath(QStringLiteral("run%1").arg(count));
    for (const QString& path : { instance.home + QStringLiteral("/.config/vaj/vaj"),
             instance.home + QStringLiteral("/.local/share/vaj/vaj"), instance.runtimeDir }) {
        if (!QDir().mkpath(path)) {
            *error = QStringLiteral("could not make ") + path;
            return false;
        }
    }
    // Owner-only access, as the XDG runtime folder rules require.
    QFile::setPermissions(
        instance.runtimeDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Written before the start: the "/setting" option takes word characters only.
    QSettings host(instance.home + QStringLiteral("/.config/vaj/vaj/vaj.ini"), QSettings::IniFormat);
    host.setValue(QStringLiteral("network/caCertificates"), m_caFile);
    host.sync();
    // The first-run welcome would hold the main window back until someone closes it.
    QSettings welcome(
        instance.home + QStringLiteral("/.config/vaj/vaj/vaj.ui.welcome.ini"), QSettings::IniFormat);
    welcome.setValue(QStringLiteral("done"), true);
    welcome.sync();
    const QString data = instance.home + QStringLiteral("/.local/share/vaj/vaj/");
    // Always the fake: a test that switches sync on by itself must not reach the real push host.
    QSettings push(data + QStringLiteral("vaj.network.pubnub.ini"), QSettings::IniFormat);
    push.setValue(QStringLiteral("origin"), m_origin);
    push.sync();
    if (m_syncOn) {
        QSettings sync(data + QStringLiteral("vaj.network.sync.ini"), QSettings::IniFormat);
        sync.setValue(QStringLiteral("enabled"), true);
        sync.sync();
    }
    // The index comes from the instance's offset in m_instances, so the instance must be an
    // element of that vector and not a copy.
    QSettings oauth(oauthSettingsFile(int(&instance - m_instances.data())), QSettings::IniFormat);
    oauth.setValue(QStringLiteral("oauthServer"), m_origin);
    oauth.setValue(QStringLiteral("apiServer"), m_origin);
    oauth.sync();
    return true;
}

// XDG_DATA_HOME and the application and organisation names are switched only for this call, so the
// client finds the instance's settings and key; the inner block destroys the client before the
// names are restored.
bool TwoProcessHarness::signIn(Instance& instance, QString* error)
{
    // The account client of the instance, over its own settings and its own protection key, as
    // the plug-in inside that vaj would be.
    const ScopedEnv dataHome(
        "XDG_DATA_HOME", QFile::encodeName(instance.home + QStringLiteral("/.local/share")));
    const QString appName = QCoreApplication::applicationName();
    const QString orgName = QCoreApplication::organizationName();
    QCoreApplication::setOrganizationName(QStringLiteral("vaj"));
    QCoreApplication::setApplicationName(QStringLiteral("vaj"));
    {
        QSharedPointer<QSettings> settings(
            new QSettings(oauthSettingsFile(int(&instance - m_instances.data())), QSettings::IniFormat));
        OAuth2ClientImpl client(settings, {});
        QSignalSpy loggedIn(&client, &OAuth2ClientImpl::loginStateChanged);
        QSignalSpy failed(&client, &OAuth2ClientImpl::loginError);
        QSignalSpy tokenError(&client, &OAuth2ClientImpl::accessTokenError);
        client.login(m_email, m_password);
        // The state read below tells the outcome, a time-out included.
        static_cast<void>(QTest::qWaitFor(
            [&] { return !loggedIn.isEmpty() || !failed.isEmpty() || !tokenError.isEmpty(); }, 60000));
        // Both the reported state and isLoggedIn() must agree; a time-out leaves the state unset
        // and counts as a failure.
        instance.signedIn = client.loginState() == network::LoggedIn && client.isLoggedIn();
        instance.clientId = client.clientId();
        if (!instance.signedIn)
            *error = QStringLiteral("sign-in failed: ")
                + (failed.isEmpty() ? QString() : failed.at(0).at(0).toString())
                + (tokenError.isEmpty() ? QString() : tokenError.at(0).at(0).toString());
    }
    QCoreApplication::setOrganizationName(orgName);
    QCoreApplication::setApplicationName(appName);
    return instance.signedIn;
}

// The fake must run first, because prepare() writes m_origin and m_caFile into each instance's
// settings. The first failure stops the loop, and instances already launched keep running until
// stop().
bool TwoProcessHarness::start(QString* error)
{
    if (!m_root.isValid() || !startFake(error))
        return false;
    if (m_beforeInstances && !m_beforeInstances(error))
        return false;
    for (Instance& instance : m_instances) {
        if (!prepare(instance, error) || !signIn(instance, error)
            || (beforeStart && !beforeStart(instance, error)) || !launch(instance, error))
            return false;
    }
    return true;
}

bool TwoProcessHarness::launch(Instance& instance, QString* error)
{
    // Any earlier process object of the instance is replaced; the child's stderr goes to the
    // test's own stderr.
    instance.process = std::make_unique<ChildProcess>();
    instance.process->setProcessEnvironment(environment(int(&instance - m_instances.data())));
    instance.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    instance.process->start(m_vajProgram, m_arguments);
    if (!instance.process->waitForStarted(30000)) {
        *error = QStringLiteral("vaj did not start: ") + instance.process->errorString();
        return false;
    }
    return true;
}

// True when the instance was not running or ended within 30 s of terminate(); false when it had to
// be killed.
bool TwoProcessHarness::stopInstance(int index)
{
    Instance& instance = m_instances.at(size_t(index));
    if (!instance.process || instance.process->state() == QProcess::NotRunning)
        return true;
    instance.process->terminate();
    if (!instance.process->waitForFinished(30000)) {
        instance.process->kill();
        instance.process->waitForFinished(5000);
        return false;
    }
    return true;
}

// Kills at once without a chance to shut down; true once the process has ended within 30 s.
bool TwoProcessHarness::killInstance(int index)
{
    Instance& instance = m_instances.at(size_t(index));
    if (!instance.process || instance.process->state() == QProcess::NotRunning)
        return true;
    instance.process->kill();
    return instance.process->waitForFinished(30000);
}

bool TwoProcessHarness::startInstance(int index, QString* error)
{
    // Relaunches with the same environment and arguments; folders, settings and sign-in from
    // start() are kept.
    return launch(m_instances.at(size_t(index)), error);
}

QString TwoProcessHarness::dataFolder(int index) const
{
    return m_instances.at(size_t(index)).home + QStringLiteral("/.local/share/vaj/vaj");
}

// Stderr is collected first so it is not lost; then one command line is sent and the first answer
// starting with "ok" or "error" is returned. Lines left over from the start are skipped, and 30 s
// of silence gives "error no answer".
QString TwoProcessHarness::fakeCommand(const QString& line)
{
    fakeErrors();
    m_fake.write(line.toUtf8() + '\n');
    m_fake.waitForBytesWritten(10000);
    for (;;) {
        while (!m_fake.canReadLine()) {
            if (!m_fake.waitForReadyRead(30000))
                return QStringLiteral("error no answer");
        }
        // Lines of the start (origin, CA, client) may still be waiting.
        const QString answer = QString::fromUtf8(m_fake.readLine()).trimmed();
        if (answer.startsWith(QLatin1String("ok")) || answer.startsWith(QLatin1String("error")))
            return answer;
    }
}

QString TwoProcessHarness::fakeErrors()
{
    // Errors accumulate, so each call returns all stderr seen since the fake started.
    m_fakeErrors += QString::fromLocal8Bit(m_fake.readAllStandardError());
    return m_fakeErrors;
}

void TwoProcessHarness::stop()
{
    for (Instance& instance : m_instances) {
        // Each instance gets up to 30 s after terminate() before it is killed, then a further 5 s
        // to finish.
        if (instance.process && instance.process->state() != QProcess::NotRunning) {
            instance.process->terminate();
            if (!instance.process->waitForFinished(30000))
                instance.process->kill();
            instance.process->waitForFinished(5000);
        }
    }
    if (m_fake.state() != QProcess::NotRunning) {
        // The fake's input is closed before waiting, and it is killed if still running after 10 s.
        m_fake.closeWriteChannel();
        if (!m_fake.waitForFinished(10000))
            m_fake.kill();
    }
}

QString logsText(const QString& logsFolder)
{
    QString text;
    const QDir logs(logsFolder);
    // Every .log file in the folder is concatenated in listing order; unreadable files are
    // skipped, and a missing folder gives an empty string.
    for (const QString& name : logs.entryList({ QStringLiteral("*.log") }, QDir::Files)) {
        QFile file(logs.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

QString logsFolderOfHome(const QString& home)
{
    // The same logs folder inside a home folder as under dataFolder().
    return home + QStringLiteral("/.local/share/vaj/vaj/logs");
}

} // namespace vaj::test
