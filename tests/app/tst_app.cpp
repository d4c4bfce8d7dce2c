// Runs the real `vaj` executable from a sandbox folder: a copy of the executable with a fixture
// plug-in beside it and its own HOME and XDG folders.

#include "tests/support/tlstestserver.h"
#include "vaj/app/application.h"
#include "vaj/core/stopdeadline.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/stat.h>

namespace {

// Tests wait for this text before signalling or starting a second instance, and count it to tell
// how many starts loaded the fixture plug-in.
const QString fixtureActivated = QStringLiteral("fixture: activated");

// Each sandbox owns a fresh temporary folder holding bin/vaj and
// bin/plugins/appfixture/appfixture.so. Processes started through it get HOME and XDG folders
// pointing inside it, so their settings, data and logs stay apart from the machine's and from
// other tests.
class Sandbox
{
public:
    // A failing QVERIFY returns from the constructor at once and records the failure for the
    // running test, so the later steps are left undone.
    Sandbox()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir().mkpath(bin() + "/plugins/appfixture"));
        // VAJ_OUTPUT_DIR and APP_FIXTURE_FILE are string literals joined at compile time. The
        // copies go into a folder that is still empty, where QFile::copy cannot meet an existing
        // file.
        QVERIFY(QFile::copy(VAJ_OUTPUT_DIR "/vaj", bin() + "/vaj"));
        QVERIFY(QFile::copy(APP_FIXTURE_FILE, bin() + "/plugins/appfixture/appfixture.so"));
        // The update check at start asks a closed port on loopback, never a real server.
        QSettings host(configDir() + "/vaj/vaj/vaj.ini", QSettings::IniFormat);
        // The path is XDG_CONFIG_HOME from environment() plus vaj/vaj/vaj.ini. The QSettings
        // object is destroyed at the end of the constructor, so the value is on disk before any
        // start.
        host.setValue("updateCheck/server", "https://127.0.0.1:9");
    }

    QString path() const { return m_dir.path(); }
    QString bin() const { return m_dir.path() + "/bin"; }
    QString configDir() const { return m_dir.path() + "/config"; }
    // Logs, crash reports and the database files are looked for under this folder, which lies
    // inside XDG_DATA_HOME.
    QString dataDir() const { return m_dir.path() + "/data/vaj/vaj"; }
    QString logsDir() const { return dataDir() + "/logs"; }

    // Starts from the test's own environment, so PATH and the like carry over. Each extra entry is
    // split at its first '=' and applied last, so it overrides the defaults. For example,
    // "VAJ_FIXTURE_OPEN_URLS=app:a?x=1" sets VAJ_FIXTURE_OPEN_URLS to "app:a?x=1", and an entry
    // with no '=' gets an empty value.
    QProcessEnvironment environment(const QStringList& extra = {}) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", path() + "/home");
        env.insert("XDG_DATA_HOME", path() + "/data");
        env.insert("XDG_CONFIG_HOME", configDir());
        env.insert("XDG_CACHE_HOME", path() + "/cache");
        env.insert("XDG_RUNTIME_DIR", path() + "/run");
        // Offscreen needs no display. Fixing LANG and dropping LANGUAGE and LC_ALL keeps the
        // machine's own locale from changing which catalogue the locale and reset tests see.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("LANG", "C.UTF-8");
        env.remove("LANGUAGE");
        env.remove("LC_ALL");
        for (const QString& pair : extra)
            env.insert(pair.section('=', 0, 0), pair.section('=', 1));
        return env;
    }

    // Starts vaj and leaves it running.
    void start(QProcess& process, const QStringList& args, const QStringList& env = {}) const
    {
        process.setProcessEnvironment(environment(env));
        // Standard error reaches the test's output directly, while standard output stays with the
        // QProcess and is never read.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(bin() + "/vaj", args);
        // On failure this returns only from start(); the calling test goes on with a process that
        // never ran.
        QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
    }

    // Runs vaj until it ends by itself; the fixture quits it once the event loop runs.
    int runToEnd(const QStringList& args, QStringList env = {}, bool quit = true) const
    {
        // The list is a copy, so the appended entry never reaches the caller. fatal() passes false
        // so that only its own path ends the run.
        if (quit)
            env << "VAJ_FIXTURE_QUIT=1";
        QProcess process;
        process.setProcessEnvironment(environment(env));
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(bin() + "/vaj", args);
        // After 20 s the process is killed and -1000 returned, and a crash gives -2000. Real exit
        // codes lie in 0..255, so a failed QCOMPARE shows which case happened.
        if (!process.waitForFinished(20000)) {
            process.kill();
            process.waitForFinished();
            return -1000;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2000;
    }

    // Joins every *.log file in name order and reads them afresh on each call. A missing logs
    // folder gives an empty string, and a file that cannot be opened is skipped.
    QString log() const
    {
        QString text;
        const QDir logs(logsDir());
        for (const QString& name : logs.entryList({ "*.log" }, QDir::Files, QDir::Name)) {
            QFile file(logs.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(file.readAll());
        }
        return text;
    }

    // Polls every 50 ms; qWait keeps the test's event loop running while it waits.
    bool waitForLog(const QString& text, int timeoutMsecs = 20000) const
    {
        QElapsedTimer timer;
        timer.start();
        while (!log().contains(text)) {
            if (timer.hasExpired(timeoutMsecs))
                return false;
            QTest::qWait(50);
        }
        return true;
    }

private:
    // The Xs become a unique suffix, and QTemporaryDir removes the folder with the sandbox.
    QTemporaryDir m_dir { QDir::tempPath() + "/vajapp-XXXXXX" };
};

// The signal goes straight to the pid through POSIX kill, so SIGINT or SIGHUP can be sent as well
// as SIGTERM. A failed wait returns only from this helper.
void terminate(QProcess& process, int signalNumber = SIGTERM)
{
    ::kill(static_cast<pid_t>(process.processId()), signalNumber);
    QVERIFY(process.waitForFinished(20000));
}

} // namespace

// Each *_data slot supplies the rows for the slot of the same name.
class tst_App : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void secondStartActivatesFirst();
    void quitSignalsQuitNormally_data();
    void quitSignalsQuitNormally();
    void stopPastDeadlineShows_data();
    void stopPastDeadlineShows();
    void settingOverrides_data();
    void settingOverrides();
    void locale_data();
    void locale();
    void fatal_data();
    void fatal();
    void appUrls();
    void fonts();
    void resetOption_data();
    void resetOption();
    void farewellKeepsLongUptimes();
    void applicationFoldersArePrivate();
    void caCertificatesTrustedBeforePlugins_data();
    void caCertificatesTrustedBeforePlugins();
};

// Both processes write to the same logs folder, so each count covers both runs. The farewell
// appears twice: once from the second start ending by itself, once from the first after SIGTERM.
void tst_App::secondStartActivatesFirst()
{
    Sandbox box;
    QProcess first;
    box.start(first, {});
    QVERIFY(box.waitForLog(fixtureActivated));

    QProcess second;
    box.start(second, {});
    // A bound against hanging, not a speed measurement: a loaded machine may be slow to start it.
    QVERIFY(second.waitForFinished(5000));
    // The second start must end by itself with exit code 0 after handing its activation to the
    // first.
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);

    QVERIFY(box.waitForLog("fixture: activation requested"));
    QTest::qWait(200); // a duplicate would arrive right behind the first
    terminate(first);
    const QString log = box.log();
    QCOMPARE(log.count("Another version is already running"), 1);
    QCOMPARE(log.count("Activation requested by another start"), 1);
    QCOMPARE(log.count("fixture: activation requested"), 1);
    QCOMPARE(log.count(fixtureActivated), 1); // the second start loaded no plug-in
    QCOMPARE(log.count("Thank you for using vaj"), 2);
}

void tst_App::quitSignalsQuitNormally_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

// Each of the three signals must give a normal exit with code 0, and deactivation must be logged
// before the farewell.
void tst_App::quitSignalsQuitNormally()
{
    QFETCH(int, signalNumber);
    Sandbox box;
    QProcess vaj;
    box.start(vaj, {});
    QVERIFY(box.waitForLog(fixtureActivated));
    terminate(vaj, signalNumber);
    QCOMPARE(vaj.exitStatus(), QProcess::NormalExit);
    QCOMPARE(vaj.exitCode(), 0);

    const QString log = box.log();
    QVERIFY(log.contains(QRegularExpression("Starting vaj/1\\.0\\.0\\.0 \\(Linux [^;]+; \\w+\\) Qt/5\\.")));
    const int deactivated = log.indexOf("fixture: deactivated");
    const QRegularExpression farewell("Thank you for using vaj \\d+ msecs!");
    // indexOf gives -1 when the text is missing, so > 0 also asserts that deactivation was logged
    // at all.
    QVERIFY(deactivated > 0);
    QVERIFY(log.indexOf(farewell) > deactivated);
    // The host's notifications service outlives every plug-in.
    QVERIFY(log.contains("fixture: notifications at activate: yes"));
    QVERIFY(log.contains("fixture: notifications at deactivate: yes"));
}

void tst_App::stopPastDeadlineShows_data()
{
    // stopMs is how long the fixture's stop takes; -1 stands for a stop that never returns.
    QTest::addColumn<int>("stopMs");
    // Returns, but after the plug-ins' share of the deadline: its work counts as abandoned.
    QTest::newRow("overruns") << vaj::core::pluginStopMs + 500;
    // Never returns: the last guard ends the process.
    QTest::newRow("hangs") << -1;
}

// runToEnd adds VAJ_FIXTURE_QUIT=1, so the fixture ends the run and its slow stop then runs into
// the deadline. Both rows must end with vaj::core::abandonedStopExitCode and without the farewell.
void tst_App::stopPastDeadlineShows()
{
    QFETCH(int, stopMs);
    Sandbox box;
    QCOMPARE(box.runToEnd({}, { QStringLiteral("VAJ_FIXTURE_STOP_MS=%1").arg(stopMs) }),
        vaj::core::abandonedStopExitCode);
    const QString log = box.log();
    // Matches "abandon" followed, on the same line, by ": appfixture", the plug-in's folder name.
    QVERIFY2(log.contains(QRegularExpression("abandon[^\\n]*: appfixture")), qPrintable(log));
    QVERIFY(!log.contains("Thank you for using vaj"));
}

using Keys = QMap<QString, QString>; // "<plug-in>:<key>" -> value

// The rows show the format: items split by commas, each "<plug-in>/<key>=<value>" split at the
// first '/'. So "vaj.ui.main/window/width=800" gives plug-in vaj.ui.main and key window/width.
// "1.5" is cut to "1" with a warning, and "garbage" sets nothing but warns.
void tst_App::settingOverrides_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<Keys>("expected");
    QTest::addColumn<bool>("warned");
    QTest::newRow("one item") << "vaj.ui.main/window/width=800"
                              << Keys { { "vaj.ui.main:window/width", "800" } } << false;
    QTest::newRow("two items") << "a/b=c,d/e=f" << Keys { { "a:b", "c" }, { "d:e", "f" } } << false;
    QTest::newRow("value cut") << "a/b=1.5" << Keys { { "a:b", "1" } } << true;
    QTest::newRow("no item") << "garbage" << Keys {} << true;
}

// Each expected key is read back from <plug-in>.ini. That file must also hold exactly as many keys
// as the row expects for that plug-in, so stray keys fail. In "two items", a.ini holds only b=c
// and d.ini only e=f. The "no item" row checks only the warning.
void tst_App::settingOverrides()
{
    QFETCH(QString, value);
    QFETCH(Keys, expected);
    QFETCH(bool, warned);
    Sandbox box;
    QCOMPARE(box.runToEnd({ "/setting", value }), 0);

    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QString plugin = it.key().section(':', 0, 0);
        const QSettings ini(box.configDir() + "/vaj/vaj/" + plugin + ".ini", QSettings::IniFormat);
        QCOMPARE(ini.value(it.key().section(':', 1)).toString(), it.value());
        QCOMPARE(ini.allKeys().size(), expected.keys().filter(plugin + ":").size());
    }
    QCOMPARE(box.log().contains("Ignored part of /setting"), warned);
}

// appText comes from the application's catalogue and qtText from Qt's. German translates both,
// sq_AL only the application, fr_FR only Qt, and the other rows neither.
void tst_App::locale_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("appText");
    QTest::addColumn<QString>("qtText");
    QTest::newRow("German") << QStringList { "/locale", "de" } << "Zurücksetzen bestätigen"
                            << "Abbrechen";
    QTest::newRow("Albanian") << QStringList { "/locale", "sq_AL" } << "Konfirmoni Resetimin e Aplikacionit"
                              << "Cancel";
    QTest::newRow("no catalogue") << QStringList { "/locale", "fr_FR" } << "Confirm Application Reset"
                                  << "Annuler";
    QTest::newRow("unknown") << QStringList { "/locale", "xx" } << "Confirm Application Reset"
                             << "Cancel";
    QTest::newRow("none") << QStringList {} << "Confirm Application Reset"
                          << "Cancel";
    QTest::newRow("missing value") << QStringList { "/locale" } << "Confirm Application Reset"
                                   << "Cancel";
}

void tst_App::locale()
{
    QFETCH(QStringList, args);
    QFETCH(QString, appText);
    QFETCH(QString, qtText);
    // Only the German Qt catalogue file is checked as the sign that Qt's catalogues are installed,
    // for the French row too.
    if (qtText != "Cancel"
        && !QFile::exists(QLibraryInfo::location(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm"))
        QSKIP("Qt's catalogues are not installed (qttranslations5-l10n)");
    Sandbox box;
    QCOMPARE(box.runToEnd(args), 0);
    const QString log = box.log();
    QVERIFY2(log.contains("fixture: app text " + appText), qPrintable(log));
    // Qt's catalogue comes from Qt's translations folder, whatever the working folder.
    QVERIFY2(log.contains("fixture: qt text " + qtText), qPrintable(log));
    // No row may log a failed load, not even the unknown locale or a missing value.
    QVERIFY(!log.contains("Could not load app translations"));
}

void tst_App::fatal_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("report");
    // POSIX keeps only the low 8 bits of an exit code, so -1 reaches the test as 255.
    QTest::newRow("message, -1") << "The database schema is too new" << -1 << 255 << true;
    QTest::newRow("no message, 0") << "" << 0 << 0 << false;
}

// quit is false, so only the fatal path may end the process.
void tst_App::fatal()
{
    QFETCH(QString, message);
    QFETCH(int, code);
    QFETCH(int, status);
    QFETCH(bool, report);
    Sandbox box;
    // In the second row the message variable is set to an empty value rather than left out.
    const QStringList env { "VAJ_FIXTURE_FATAL_MESSAGE=" + message,
        "VAJ_FIXTURE_FATAL_CODE=" + QString::number(code) };
    QCOMPARE(box.runToEnd({}, env, false), status);
    const QString log = box.log();
    if (!message.isEmpty())
        QVERIFY2(log.contains(message), qPrintable(log));
    // The log carries the code as requested, -1, not the 255 the system reports.
    QVERIFY(log.contains(QString("Ending at once with exit code %1").arg(code)));
    // Ended at once: no deactivation, no exit line.
    QVERIFY(!log.contains("fixture: deactivated"));
    QVERIFY(!log.contains("Thank you for using vaj"));

    // A non-zero exit code leaves a crash report carrying the log file.
    const QDir reports(box.dataDir() + "/CrashReports");
    const QStringList folders = reports.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(folders.size(), report ? 1 : 0);
    if (report) {
        const QDir folder(reports.filePath(folders.first()));
        QFile text(folder.filePath("report.txt"));
        QVERIFY(text.open(QIODevice::ReadOnly));
        // Only the row with report set uses code -1, which this line expects in the report text.
        QVERIFY(text.readAll().contains("Reason: fatal (-1)"));
        QVERIFY(!folder.entryList({ "*.log" }, QDir::Files).isEmpty());
    }
}

// A single environment variable carries four space-separated links for the fixture to open. The
// run must still end with code 0 and a deactivation.
void tst_App::appUrls()
{
    Sandbox box;
    const QStringList env { "VAJ_FIXTURE_OPEN_URLS=app:updateCheck?alwaysFeedback=true app:fatal?message=x "
                            "app:quit app:crash" };
    QCOMPARE(box.runToEnd({}, env), 0);
    const QString log = box.log();
    // The handler names each slot it calls with arguments.
    QVERIFY2(log.contains("[vaj.app - DEBUG] - updateCheck\n"), qPrintable(log));
    // Links may not end the process or the application: both are refused and the run ends normally.
    QVERIFY(log.contains("Link app:fatal?message=x names no command that links may call"));
    QVERIFY(log.contains("Link app:quit names no command that links may call"));
    QVERIFY(!log.contains("Ending at once"));
    QVERIFY(log.contains("fixture: deactivated"));
}

// Puts a fonts folder beside the copied executable holding a broken file, a good font and a
// licence text. A trace-level logging.properties goes beside it. The broken font must be reported,
// the good one loaded with a numeric id, the licence never mentioned, and the fixture still
// activated.
void tst_App::fonts()
{
    const QString good = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!QFile::exists(good))
        QSKIP("no DejaVu font installed");
    Sandbox box;
    QVERIFY(QDir().mkpath(box.bin() + "/fonts"));
    QVERIFY(QFile::copy(good, box.bin() + "/fonts/good.ttf"));
    QFile broken(box.bin() + "/fonts/Broken.ttf"); // sorts first, ignoring case
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("this is not a font");
    broken.close();
    // The fonts' licence text lies beside them and is no font.
    QFile license(box.bin() + "/fonts/Open Sans.LICENSE");
    QVERIFY(license.open(QIODevice::WriteOnly));
    license.write("Open Sans, as packaged by Debian\n");
    license.close();
    // Trace level, so the successful load is logged too.
    QFile properties(box.bin() + "/logging.properties");
    QVERIFY(properties.open(QIODevice::WriteOnly));
    // The appender writes to logsDir()/vaj.log, so log() still finds this output.
    properties.write("log4j.rootLogger=TRACE, file\n"
                     "log4j.appender.file=org.apache.log4j.FileAppender\n"
                     "log4j.appender.file.File="
        + box.logsDir().toUtf8() + "/vaj.log\n");
    properties.close();

    QCOMPARE(box.runToEnd({}), 0);
    const QString log = box.log();
    QVERIFY2(log.contains("Could not load font Broken.ttf"), qPrintable(log));
    QVERIFY(log.contains(QRegularExpression("Loaded font good.ttf with id \\d+")));
    QVERIFY(!log.contains("LICENSE"));
    QVERIFY(log.contains(fixtureActivated));
}

// kept lists what must survive. "db" removes only vaj.sqlite and its -wal and -shm files. "all",
// and a trailing "/reset" with no value, leave only logs/old.log. With no reset everything stays.
// Every row also passes /locale de, to show that options around /reset still apply.
void tst_App::resetOption_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("kept"); // in the data folder; "config" for the roaming settings
    const QStringList all { "vaj.sqlite", "vaj.sqlite-wal", "vaj.sqlite-shm", "provisioned.sqlite",
        "blobs/ab", "logs/old.log", "config" };
    QTest::newRow("database") << QStringList { "/reset", "db", "/locale", "de" }
                              << QStringList { "provisioned.sqlite", "blobs/ab", "logs/old.log", "config" };
    QTest::newRow("full") << QStringList { "/reset", "all", "/locale", "de" }
                          << QStringList { "logs/old.log" };
    QTest::newRow("last argument") << QStringList { "/locale", "de", "/reset" }
                                   << QStringList { "logs/old.log" };
    QTest::newRow("none") << QStringList { "/locale", "de" } << all;
}

// Creates empty files, with the blobs and logs subfolders, plus one roaming settings file. After
// the run, each file must exist exactly when kept names it; the name is printed on failure.
void tst_App::resetOption()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, kept);
    Sandbox box;
    const QStringList files { "vaj.sqlite", "vaj.sqlite-wal", "vaj.sqlite-shm", "provisioned.sqlite",
        "blobs/ab", "logs/old.log" };
    for (const QString& name : files) {
        const QString path = box.dataDir() + "/" + name;
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QSettings(box.configDir() + "/vaj/vaj/vaj.ui.main.ini", QSettings::IniFormat)
        .setValue("window/width", 800);

    QCOMPARE(box.runToEnd(args), 0);
    for (const QString& name : files)
        QVERIFY2(QFile::exists(box.dataDir() + "/" + name) == kept.contains(name), qPrintable(name));
    QCOMPARE(QFile::exists(box.configDir() + "/vaj/vaj/vaj.ui.main.ini"), kept.contains("config"));
    // The options around it still apply.
    QVERIFY(box.log().contains("fixture: app text Zurücksetzen bestätigen"));
}

// Thirty days is 2,592,000,000 ms, above the 2,147,483,647 that a signed 32-bit int holds.
// farewellText is called directly, without starting a process.
void tst_App::farewellKeepsLongUptimes()
{
    const qint64 thirtyDays = 30LL * 24 * 3600 * 1000; // beyond 32 bits
    QCOMPARE(vaj::internal::farewellText(thirtyDays), QString("Thank you for using vaj 2592000000 msecs!"));
}

// Each folder must exist, since stat fails otherwise, and its permission bits must be exactly
// 0700. The mask 0777 drops the file-type bits before the comparison.
void tst_App::applicationFoldersArePrivate()
{
    Sandbox sandbox;
    // The sandbox made the settings folder for its update server; let the application make it.
    QVERIFY(QDir(sandbox.configDir() + "/vaj").removeRecursively());
    // Runs with a /setting item; afterwards the settings folder under configDir() must be there
    // with the same mode.
    QCOMPARE(sandbox.runToEnd({ "/setting", "appfixture:k=v" }), 0);
    for (const QString& folder : { sandbox.path() + "/data/vaj/vaj", sandbox.logsDir(),
             sandbox.configDir() + "/vaj", sandbox.path() + "/cache/vaj/vaj" }) {
        struct stat info = {};
        QVERIFY2(::stat(QFile::encodeName(folder).constData(), &info) == 0, qPrintable(folder));
        QVERIFY2(int(info.st_mode & 0777) == 0700, qPrintable(folder));
    }
}

// Builds main() on a QCoreApplication and runs every private slot. The .moc include is needed
// because Q_OBJECT classes are declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_App)
#include "tst_app.moc"

void tst_App::caCertificatesTrustedBeforePlugins_data()
{
    // "<ca>" is replaced at run time by the file path of the test CA; the other rows give literal
    // paths.
    QTest::addColumn<QString>("file"); // "<ca>": the test CA's file
    QTest::addColumn<QString>("logged");
    QTest::newRow("test CA") << "<ca>"
                             << "fixture: trusts vaj test CA";
    QTest::newRow("missing file") << "/nonexistent/ca.pem"
                                  << "Cannot read the certificates file /nonexistent/ca.pem";
    // A readable file holding no certificate.
    QTest::newRow("not PEM") << "/etc/hostname"
                             << "No certificate in /etc/hostname";
}

// The block scope destroys the QSettings object, so the path is written before vaj starts. Every
// row, including the two bad files, must log its line and still activate the plug-in.
void tst_App::caCertificatesTrustedBeforePlugins()
{
    QFETCH(QString, file);
    QFETCH(QString, logged);
    const vaj::test::TestCertificates certificates;
    QVERIFY(certificates.isValid());
    Sandbox box;
    {
        QSettings host(box.configDir() + "/vaj/vaj/vaj.ini", QSettings::IniFormat);
        host.setValue("network/caCertificates", file == "<ca>" ? certificates.caFile() : file);
    }
    QCOMPARE(box.runToEnd({}, { "VAJ_FIXTURE_LIST_CAS=1" }), 0);
    QVERIFY2(box.log().contains(logged), qPrintable(box.log()));
    QVERIFY(box.log().contains(fixtureActivated));
}
