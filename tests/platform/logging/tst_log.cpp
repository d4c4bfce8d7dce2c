/*
 * Tests the logging layer. Before every test, init calls LogCapture::configureDefault and then
 * marks m_log, and checks read what was logged through m_log's lines and has. The tests cover the
 * dated file in the logs folder and the line layout matched by logLineExpression. They check that
 * lines stay whole under concurrent writers and that levels are inherited from a log4j-style
 * properties file. They also cover routing of Qt messages, the move to a new dated file on a date
 * change, escaping of control characters, the copy of errors on standard error, and log files kept
 * out of child processes.
 */
#include "platform/logging/fileappender.h"
#include "tests/support/logcapture.h"

#include <QDate>
#include <QDir>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

using vaj::log::Level;

Q_LOGGING_CATEGORY(testCategory, "test.category")

class tst_Log : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void defaultConfigurationWritesDatedFileInLogsFolder();
    void lineLayoutIsTheOneTheLogViewParses();
    void concurrentWritersNeverInterleave();
    void effectiveLevels_data();
    void effectiveLevels();
    void offSwitchesALoggerOff();
    void unreadablePropertiesKeepTheConfiguration();
    void qtMessagesRouteIntoNamedLoggers();
    void datedFileMovesToTheNextDay();
    void controlCharactersCannotForgeLines();
    void errorsAlsoGoToStandardError();
    void childProcessesDoNotInheritTheLogFile();

private:
    // Marked afresh in init, so each test reads back only what it wrote itself.
    LogCapture m_log;
};

void tst_Log::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("vajtest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_log"));
}

void tst_Log::init()
{
    // Runs before every slot, so levels and files set by one test, through setLevel or configure,
    // are replaced before the next.
    LogCapture::configureDefault();
    m_log.mark();
}

void tst_Log::defaultConfigurationWritesDatedFileInLogsFolder()
{
    // The expected name puts today's date in ISO yyyy-MM-dd form in place of %1 in vaj_%1.log,
    // inside the logs folder.
    const QString expected
        = QDir(LogCapture::logsDir())
              .filePath(QStringLiteral("vaj_%1.log").arg(QDate::currentDate().toString(Qt::ISODate)));
    QCOMPARE(vaj::log::fileAppenders().size(), 1);
    QCOMPARE(LogCapture::file(), expected);
    vaj::log::logger(QStringLiteral("app"))->info(QStringLiteral("started"));
    QVERIFY(QFileInfo::exists(expected));
    QVERIFY(m_log.has(QStringLiteral("app"), QStringLiteral("INFO"), QStringLiteral("started")));
}

void tst_Log::lineLayoutIsTheOneTheLogViewParses()
{
    // The message contains a dash, brackets and %1, all of which appear in the layout or in Qt's
    // arg, to check they pass through unchanged without breaking the match.
    vaj::log::logger(QStringLiteral("ServiceRegistry"))
        ->warn(QStringLiteral("text with - [brackets] and %1"));
    const QStringList lines = m_log.lines();
    QCOMPARE(lines.size(), 1);
    // Capture 1 is the timestamp, 2 the thread id, 3 the logger name, 4 the level and 5 the
    // message; the timestamp must be within one minute of now.
    const auto match = logLineExpression().match(lines.first());
    QVERIFY2(match.hasMatch(), qPrintable(lines.first()));
    QVERIFY(qAbs(QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                     .msecsTo(QDateTime::currentDateTime()))
        < 60000);
    QCOMPARE(match.captured(3), QStringLiteral("ServiceRegistry"));
    QCOMPARE(match.captured(4), QStringLiteral("WARN"));
    QCOMPARE(match.captured(5), QStringLiteral("text with - [brackets] and %1"));
}

void tst_Log::concurrentWritersNeverInterleave()
{
    // 8 threads of 400 lines give 3200 lines, each carrying a 300-character filler between its
    // index and end.
    constexpr int threads = 8;
    constexpr int perThread = 400;
    const QString filler(300, QLatin1Char('x'));
    std::vector<std::unique_ptr<QThread>> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back(QThread::create([t, filler] {
            vaj::log::Logger* logger = vaj::log::logger(QStringLiteral("worker%1").arg(t));
            for (int i = 0; i < perThread; ++i)
                logger->info(QStringLiteral("%1 %2 %3 end").arg(t).arg(i).arg(filler));
        }));
    }
    for (auto& w : workers)
        w->start();
    for (auto& w : workers)
        QVERIFY(w->wait(60000));

    const QStringList lines = m_log.lines();
    QCOMPARE(lines.size(), threads * perThread);
    // next[t] is the next index expected from thread t. Lines of different threads may mix, but
    // each thread's lines must come whole and in its own order, with exactly four space-separated
    // parts.
    QVector<int> next(threads, 0);
    QSet<QString> threadIds;
    for (const QString& line : lines) {
        const auto match = logLineExpression().match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        const QStringList parts = match.captured(5).split(QLatin1Char(' '));
        QCOMPARE(parts.size(), 4);
        const int t = parts[0].toInt();
        QCOMPARE(match.captured(3), QStringLiteral("worker%1").arg(t));
        QCOMPARE(parts[1].toInt(), next[t]++); // each thread's lines in its own order
        QCOMPARE(parts[2], filler);
        QCOMPARE(parts[3], QStringLiteral("end"));
        threadIds.insert(match.captured(2));
    }
    // Eight distinct thread ids in capture 2 show that each worker's line carries its own thread.
    QCOMPARE(threadIds.size(), threads);
}

void tst_Log::effectiveLevels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("level");
    // Levels resolve by dotted name. a.b takes DEBUG from a, and a.b.c.d.e takes ERROR from a.b.c
    // past the unset a.b.c.d. ab is no child of a, so it falls back to the root's WARN.
    QTest::newRow("root level for an unknown name") << "other" << int(Level::Warn);
    QTest::newRow("own level") << "a" << int(Level::Debug);
    QTest::newRow("inherited from the parent") << "a.b" << int(Level::Debug);
    QTest::newRow("own level below the parent") << "a.b.c" << int(Level::Error);
    QTest::newRow("inherited past a gap") << "a.b.c.d.e" << int(Level::Error);
    QTest::newRow("prefix without a dot is no parent") << "ab" << int(Level::Warn);
    QTest::newRow("TRACE, case ignored") << "t" << int(Level::Trace);
    QTest::newRow("FATAL counts as ERROR") << "f" << int(Level::Error);
    QTest::newRow("OFF") << "quiet" << int(Level::Off);
}

void tst_Log::effectiveLevels()
{
    QFETCH(QString, name);
    QFETCH(int, level);
    QTemporaryDir dir;
    QFile props(dir.filePath(QStringLiteral("log.properties")));
    QVERIFY(props.open(QIODevice::WriteOnly));
    // rootLogger gives the level and then the appender name, the appender's File pattern is
    // relative with %d for the date, and the a.b.c line has spaces around = that must be
    // tolerated.
    props.write("# comment\n"
                "log4j.rootLogger=WARN, file\n"
                "log4j.appender.file=org.apache.log4j.FileAppender\n"
                "log4j.appender.file.File=logs/test_%d.log\n"
                "log4j.logger.a=DEBUG\n"
                "log4j.logger.a.b.c = ERROR\n"
                "log4j.logger.t=trace\n"
                "log4j.logger.f=FATAL\n"
                "log4j.logger.quiet=OFF\n");
    props.close();
    // A logger made before the configuration follows it too.
    vaj::log::Logger* logger = vaj::log::logger(name);
    // configure returns true on success; the relative logs/test_%d.log resolves against the
    // properties file's folder, as the check below shows.
    QVERIFY(vaj::log::configure(props.fileName()));
    QCOMPARE(int(logger->effectiveLevel()), level);
    QCOMPARE(LogCapture::file(),
        dir.filePath(QStringLiteral("logs/test_%1.log").arg(QDate::currentDate().toString(Qt::ISODate))));
    // ERROR passes every level in the table except OFF, so the probe reaches the file exactly when
    // level is not Off.
    logger->error(QStringLiteral("probe"));
    QFile written(LogCapture::file());
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll().contains("probe"), level != int(Level::Off));
}

void tst_Log::offSwitchesALoggerOff()
{
    // silent is set before silent.child is made, and the child must still inherit Off from its
    // parent.
    vaj::log::setLevel(QStringLiteral("silent"), Level::Off);
    vaj::log::Logger* logger = vaj::log::logger(QStringLiteral("silent.child"));
    QVERIFY(!logger->isEnabledFor(Level::Error));
    logger->error(QStringLiteral("dropped"));
    QVERIFY(m_log.lines().isEmpty());
}

void tst_Log::unreadablePropertiesKeepTheConfiguration()
{
    const QString before = LogCapture::file();
    // A file that cannot be read makes configure return false and leaves the earlier configuration
    // in place: the same file, and DEBUG still passes for app.
    QVERIFY(!vaj::log::configure(QStringLiteral("/nonexistent/log.properties")));
    QCOMPARE(LogCapture::file(), before);
    vaj::log::logger(QStringLiteral("app"))->debug(QStringLiteral("still here"));
    QVERIFY(m_log.has(QStringLiteral("app"), QStringLiteral("DEBUG"), QStringLiteral("still here")));
}

void tst_Log::qtMessagesRouteIntoNamedLoggers()
{
    vaj::log::installQtMessageHandler();
    qWarning("warned %d", 5);
    qCritical() << "critical";
    qCDebug(testCategory) << "from a category";
    // Restores Qt's default handler so later tests' Qt messages are not routed.
    qInstallMessageHandler(nullptr);
    // Messages without a category go to the logger qt, with qWarning as WARN and qCritical as
    // ERROR; a category's name becomes the logger's name.
    QVERIFY(m_log.has(QStringLiteral("qt"), QStringLiteral("WARN"), QStringLiteral("warned 5")));
    QVERIFY(m_log.has(QStringLiteral("qt"), QStringLiteral("ERROR"), QStringLiteral("critical")));
    QVERIFY(m_log.has(
        QStringLiteral("test.category"), QStringLiteral("DEBUG"), QStringLiteral("from a category")));
}

void tst_Log::datedFileMovesToTheNextDay()
{
    QTemporaryDir dir;
    const QDateTime today = QDateTime::currentDateTime();
    const QDateTime tomorrow = today.addDays(1);
    // true puts the date in place of %d; write returns true only when the line went into a newly
    // opened file.
    vaj::log::detail::SpdFileAppender dated(dir.filePath(QStringLiteral("vaj_%d.log")), true);
    const QString first = dated.file();
    QVERIFY(!dated.write(today, "one"));
    // A line stamped tomorrow switches files, and the name now carries tomorrow's date; the next
    // line on that same day stays in that file.
    QVERIFY(dated.write(tomorrow, "two"));
    QCOMPARE(
        dated.file(), dir.filePath(QStringLiteral("vaj_%1.log").arg(tomorrow.date().toString(Qt::ISODate))));
    QVERIFY(!dated.write(tomorrow, "three"));
    QFile old(first);
    QVERIFY(old.open(QIODevice::ReadOnly));
    // Each write adds one line ending in \n, and the first file keeps only its own line.
    QCOMPARE(old.readAll(), QByteArray("one\n"));
    QFile next(dated.file());
    QVERIFY(next.open(QIODevice::ReadOnly));
    QCOMPARE(next.readAll(), QByteArray("two\nthree\n"));

    // A fixed name keeps its file (and its lines) across midnight.
    vaj::log::detail::SpdFileAppender fixed(dir.filePath(QStringLiteral("fixed.log")), false);
    // With false the name carries no date, so neither write reports a switch and both lines share
    // one file.
    QVERIFY(!fixed.write(today, "before"));
    QVERIFY(!fixed.write(tomorrow, "after"));
    QFile fixedFile(fixed.file());
    QVERIFY(fixedFile.open(QIODevice::ReadOnly));
    QCOMPARE(fixedFile.readAll(), QByteArray("before\nafter\n"));
}

void tst_Log::controlCharactersCannotForgeLines()
{
    const QString forged = QStringLiteral("2026-01-01 00:00:00.000 - [1][app - ERROR] - forged");
    vaj::log::logger(QStringLiteral("app"))
        ->info(QStringLiteral("value\n") + forged + QStringLiteral("\r\x1b[31m\tend") + QChar(0x2028));
    const QStringList lines = m_log.lines();
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().endsWith(
        QStringLiteral("[app - INFO] - value\\n") + forged + QStringLiteral("\\r\\u001b[31m\\tend\\u2028")));
}

void tst_Log::errorsAlsoGoToStandardError()
{
    QTemporaryDir dir;
    const QString captured = dir.filePath(QStringLiteral("stderr.txt"));
    // stderr is flushed, fd 2 is saved with dup and pointed at the file with dup2, then flushed
    // and restored, so only output from the two log calls lands in captured.
    std::fflush(stderr);
    const int saved = ::dup(2);
    FILE* file = std::fopen(QFile::encodeName(captured).constData(), "w");
    QVERIFY(file);
    ::dup2(::fileno(file), 2);
    vaj::log::logger(QStringLiteral("app"))->error(QStringLiteral("cannot start: reason"));
    vaj::log::logger(QStringLiteral("app"))->info(QStringLiteral("only in the file"));
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::fclose(file);
    QFile read(captured);
    QVERIFY(read.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(read.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Only the error reaches standard error, as a single line in the same layout as the file.
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().endsWith(QStringLiteral("[app - ERROR] - cannot start: reason")));
    QVERIFY(logLineExpression().match(lines.first()).hasMatch());
}

// A started program (the analysis engine, a file opener) must not hold the log file open.
void tst_Log::childProcessesDoNotInheritTheLogFile()
{
    QTemporaryDir dir;
    // The dated appender holds a file opened after a date change, and the fixed one holds its own
    // file, when the child starts.
    vaj::log::detail::SpdFileAppender dated(dir.filePath(QStringLiteral("child_%d.log")), true);
    QVERIFY(!dated.write(QDateTime::currentDateTime(), "today"));
    // The file opened on a date change too.
    QVERIFY(dated.write(QDateTime::currentDateTime().addDays(1), "tomorrow"));
    vaj::log::detail::SpdFileAppender fixed(dir.filePath(QStringLiteral("fixed.log")), false);
    QVERIFY(!fixed.write(QDateTime::currentDateTime(), "line"));
    QProcess child;
    // In sh, $$ is the shell's own process id, so this lists the child's open descriptors with
    // their targets.
    child.start(QStringLiteral("/bin/sh"), { QStringLiteral("-c"), QStringLiteral("ls -l /proc/$$/fd") });
    QVERIFY(child.waitForFinished(60000));
    const QString open = QString::fromLocal8Bit(child.readAllStandardOutput());
    // Makes sure the listing really has content, so the check below cannot pass on empty output.
    QVERIFY2(open.contains(QLatin1String("/proc/")) || open.contains(QLatin1String("->")), qPrintable(open));
    // No descriptor of the child may point into the temporary folder that holds the log files.
    QVERIFY2(!open.contains(dir.path()), qPrintable(open));
}

QTEST_GUILESS_MAIN(tst_Log)
#include "tst_log.moc"
