// A child process that sets crash reporting up and crashes leaves a report folder and dies by the
// original signal.

#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How the child ended; signalled stays false when it exits normally, or when fork or waitpid fail.
struct Death
{
    bool signalled = false;
    int signalNumber = 0;
};

// Runs the child with its own data folder and no core file; waits for it.
Death runChild(const QString& dataHome, const QStringList& args)
{
    // argv and envp hold pointers into these byte arrays, so the lists must stay alive until
    // execve.
    QList<QByteArray> argStore { QByteArray(CRASH_CHILD) };
    for (const QString& arg : args)
        argStore << arg.toLocal8Bit();
    QList<QByteArray> envStore;
    // Every inherited XDG_DATA_HOME is dropped, so the one appended below is the only one and the
    // child's data, reports included, go under dataHome.
    for (const QString& pair : QProcess::systemEnvironment()) {
        if (!pair.startsWith("XDG_DATA_HOME="))
            envStore << pair.toLocal8Bit();
    }
    envStore << "XDG_DATA_HOME=" + dataHome.toLocal8Bit();
    // The pointer arrays are built before fork, so the child itself only calls setrlimit, execve
    // and _exit.
    std::vector<char*> argv, envp;
    for (QByteArray& a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (QByteArray& e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        // A core size limit of 0 keeps the crash from writing a core file.
        const rlimit noCore { 0, 0 };
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    Death death;
    // Only a death by signal is recorded; a normal exit leaves death.signalled false.
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status)) {
        death.signalled = true;
        death.signalNumber = WTERMSIG(status);
    }
    return death;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file yields an empty array, so the comparisons fail instead of the
    // test stopping.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_CrashReporter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void crashLeavesReport_data();
    void crashLeavesReport();
};

void tst_CrashReporter::crashLeavesReport_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("inBacktrace");
    // Each row gives the child's mode, the signal it must die by, a line the report must contain
    // and a text its backtrace must contain.
    QTest::newRow("segmentation fault") << "segv" << int(SIGSEGV) << "Reason: SIGSEGV (11)"
                                        << "vajCrashChildFault";
    // Needs the alternate signal stack: the thread's own stack is used up.
    QTest::newRow("stack overflow") << "overflow" << int(SIGSEGV) << "Reason: SIGSEGV (11)"
                                    << "vajCrashChildRecurse";
    // An uncaught exception dies by SIGABRT, yet the report names std::terminate and carries the
    // exception's message as a Detail line.
    QTest::newRow("std::terminate") << "terminate" << int(SIGABRT)
                                    << "Reason: std::terminate (6)\nDetail: uncaught exception: out of luck"
                                    << "vajCrashChildThrow";
    // raise is called straight from main, so main's frame, shown as "(main+", is what the
    // backtrace must hold.
    QTest::newRow("abort") << "abort" << int(SIGABRT) << "Reason: SIGABRT (6)"
                           << "(main+";
}

void tst_CrashReporter::crashLeavesReport()
{
    QFETCH(QString, mode);
    QFETCH(int, signalNumber);
    QFETCH(QString, reason);
    QFETCH(QString, inBacktrace);

    // A fresh temporary folder per row serves as data home, so every row starts with no report
    // folders.
    QTemporaryDir home;
    const QString extra = home.filePath("extra.txt");
    QFile extraFile(extra);
    QVERIFY(extraFile.open(QIODevice::WriteOnly));
    extraFile.write("attached later");
    extraFile.close();

    // extra becomes the child's argv[2], the file attached after the set-up.
    const Death death = runChild(home.path(), { mode, extra });
    QVERIFY(death.signalled);
    QCOMPARE(death.signalNumber, signalNumber);

    const QDir reports(home.filePath("vaj/vaj/CrashReports"));
    const QStringList folders = reports.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // One crash must leave exactly one report folder.
    QCOMPARE(folders.size(), 1);
    const QDir folder(reports.filePath(folders.first()));
    const QString report = QString::fromLocal8Bit(readFile(folder.filePath("report.txt")));
    QVERIFY2(report.startsWith("Application: vaj\nVersion: 1.0.0.0 test\n"), qPrintable(report));
    QVERIFY2(report.contains(reason), qPrintable(report));
    // The backtrace is the text after "Backtrace:\n" up to the first blank line, so a match
    // further down the report does not count.
    const QString backtrace = report.section("Backtrace:\n", 1).section("\n\n", 0, 0);
    QVERIFY2(backtrace.contains(inBacktrace), qPrintable(report));

    // The current log file, with the last line written before the crash, and the file added later.
    const QStringList logs = folder.entryList({ "*.log" }, QDir::Files);
    QCOMPARE(logs.size(), 1);
    QVERIFY(readFile(folder.filePath(logs.first())).contains("about to crash"));
    QCOMPARE(readFile(folder.filePath("extra.txt")), QByteArray("attached later"));
    // The report folder must give neither group nor others read permission.
    QCOMPARE(
        QFileInfo(folder.path()).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
}

QTEST_GUILESS_MAIN(tst_CrashReporter)
#include "tst_crashreporter.moc"
