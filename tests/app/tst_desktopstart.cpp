// The real `vaj` with all its plug-ins on a private Xvfb server: the main window appears, and a
// second start exits at once while the first brings its window forward. Skips without Xvfb or
// xdotool. With VAJ_SCREENSHOT=<file.png> it also saves a picture of the screen (needs import).

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

class tst_DesktopStart : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void mainWindowAndSecondStart();

private:
    QProcessEnvironment environment() const;
    QString log() const;
    bool waitFor(const std::function<bool()>& condition, int timeoutMsecs = 30000) const;
    QStringList visibleWindows() const;

    QProcess m_xvfb;
    QByteArray m_display;
    QTemporaryDir m_dir { QDir::tempPath() + "/vajdesktop-XXXXXX" };
};

void tst_DesktopStart::initTestCase()
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty()
        || QStandardPaths::findExecutable("xdotool").isEmpty())
        QSKIP("needs Xvfb and xdotool");
    // The server picks a free display number and tells it on the descriptor given. Without
    // -noreset it resets when its last client leaves, and drops a client still connecting: the
    // window polls below come and go while the program connects.
    m_xvfb.start(
        "Xvfb", { "-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "1280x800x24" });
    QVERIFY(m_xvfb.waitForStarted(10000));
    while (!m_display.contains('\n') && m_xvfb.waitForReadyRead(10000))
        m_display += m_xvfb.readAllStandardOutput();
    m_display = ":" + m_display.trimmed();
    QVERIFY(m_display.size() > 1);

    QVERIFY(m_dir.isValid());
    QVERIFY(QDir().mkpath(m_dir.filePath("run")));
    QFile::setPermissions(m_dir.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The update check at start asks a closed port on loopback, never a real server.
    QSettings host(m_dir.filePath("config/vaj/vaj/vaj.ini"), QSettings::IniFormat);
    host.setValue("updateCheck/server", "https://127.0.0.1:9");
    // Past the first-run welcome, which would open before the main window.
    QSettings welcome(m_dir.filePath("config/vaj/vaj/vaj.ui.welcome.ini"), QSettings::IniFormat);
    welcome.setValue("done", true);
}

void tst_DesktopStart::cleanupTestCase()
{
    if (m_xvfb.state() != QProcess::NotRunning) {
        m_xvfb.terminate();
        m_xvfb.waitForFinished(5000);
    }
}

QProcessEnvironment tst_DesktopStart::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", m_dir.filePath("home"));
    env.insert("XDG_DATA_HOME", m_dir.filePath("data"));
    env.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
    env.insert("XDG_CACHE_HOME", m_dir.filePath("cache"));
    env.insert("XDG_RUNTIME_DIR", m_dir.filePath("run"));
    env.insert("DISPLAY", QString::fromLatin1(m_display));
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("LANG", "C.UTF-8");
    env.remove("LANGUAGE");
    env.remove("LC_ALL");
    return env;
}

QString tst_DesktopStart::log() const
{
    QString text;
    const QDir logs(m_dir.filePath("data/vaj/vaj/logs"));
    for (const QString& name : logs.entryList({ "*.log" }, QDir::Files, QDir::Name)) {
        QFile file(logs.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

bool tst_DesktopStart::waitFor(const std::function<bool()>& condition, int timeoutMsecs) const
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.hasExpired(timeoutMsecs))
            return false;
        QTest::qWait(100);
    }
    return true;
}

QStringList tst_DesktopStart::visibleWindows() const
{
    QProcess xdotool;
    xdotool.setProcessEnvironment(environment());
    xdotool.start("xdotool", { "search", "--onlyvisible", "--name", "^vaj$" });
    if (!xdotool.waitForFinished(10000))
        return {};
    return QString::fromLatin1(xdotool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

void tst_DesktopStart::mainWindowAndSecondStart()
{
    QProcess first;
    first.setProcessEnvironment(environment());
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    first.start(VAJ_OUTPUT_DIR "/vaj", QStringList());
    QVERIFY2(first.waitForStarted(), qPrintable(first.errorString()));

    // Bounds against hanging, not speed measurements: a loaded machine may be slow to start.
    QVERIFY2(waitFor([&] { return first.state() == QProcess::NotRunning || !visibleWindows().isEmpty(); }),
        qPrintable(log()));
    QVERIFY2(first.state() == QProcess::Running, qPrintable(log()));

    QProcess second;
    second.setProcessEnvironment(environment());
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(VAJ_OUTPUT_DIR "/vaj", QStringList());
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(
        waitFor([this] { return log().contains("Another start asked for the window"); }), qPrintable(log()));
    QCOMPARE(visibleWindows().size(), 1);

    const QString shot = qEnvironmentVariable("VAJ_SCREENSHOT");
    if (!shot.isEmpty()) {
        QTest::qWait(1000); // the first paint of a large window
        QProcess import;
        import.setProcessEnvironment(environment());
        import.start("import", { "-window", "root", shot });
        QVERIFY(import.waitForFinished(20000));
    }

    ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
    QVERIFY(first.waitForFinished(20000));
    QCOMPARE(first.exitCode(), 0);
    QVERIFY(log().contains("[ui - INFO] - Another start asked for the window"));
}

QTEST_GUILESS_MAIN(tst_DesktopStart)
#include "tst_desktopstart.moc"
