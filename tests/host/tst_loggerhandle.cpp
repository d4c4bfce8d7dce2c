/*
 * Tests HostLogger, the handle code logs through, against the levels set by name with
 * vaj::log::setLevel and the lines LogCapture collects. Rows of a data table check how each
 * configured level maps to level() and to the five enabled queries. VAJ_LOG is checked for
 * skipping the streamed expressions when the handle is null or the level is disabled; the
 * formatted helper shows this by counting its calls. init restores the default log setup, sets a
 * fresh mark and zeroes the counter before each test.
 */
#include "tests/support/logcapture.h"
#include "vaj/core/logging/logstream.h"
#include "vaj/host/hostlogger.h"

#include <QTest>

using vaj::core::logging::LoggerPtr;
using vaj::detail::HostLogger;
using vaj::log::Level;

class tst_LoggerHandle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void levelMapping_data();
    void levelMapping();
    void nullHandleFormatsNothing();
    void disabledLevelsCostNoFormatting();
    void streamPiecesJoinIntoOneMessage();
    void handlesOfOneNameShareOneLogger();
    void loggerSwitchedOffStillMakesStreamsButWritesNothing();

private:
    // Stands in for costly formatting: each call that VAJ_LOG actually evaluates raises
    // m_formatted by one.
    int formatted(int value)
    {
        ++m_formatted;
        return value;
    }
    int m_formatted = 0;
    LogCapture m_log;
};

void tst_LoggerHandle::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("vajtest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_loggerhandle"));
}

void tst_LoggerHandle::init()
{
    LogCapture::configureDefault();
    m_log.mark();
    m_formatted = 0;
}

void tst_LoggerHandle::levelMapping_data()
{
    QTest::addColumn<int>("configured");
    QTest::addColumn<int>("mapped");
    // Each letter names a level whose is…Enabled query must answer true, so "iwe" means info, warn
    // and error are on and trace and debug are off.
    QTest::addColumn<QString>("enabled"); // t d i w e
    QTest::newRow("TRACE") << int(Level::Trace) << 0 << "tdiwe";
    QTest::newRow("DEBUG") << int(Level::Debug) << 1 << "diwe";
    QTest::newRow("INFO") << int(Level::Info) << 2 << "iwe";
    QTest::newRow("WARN") << int(Level::Warn) << 3 << "we";
    QTest::newRow("ERROR") << int(Level::Error) << 4 << "e";
    // OFF reports 0, the same as TRACE, yet enables nothing, so level() alone cannot tell the two
    // apart.
    QTest::newRow("OFF") << int(Level::Off) << 0 << "";
}

void tst_LoggerHandle::levelMapping()
{
    QFETCH(int, configured);
    QFETCH(int, mapped);
    QFETCH(QString, enabled);
    vaj::log::setLevel(QStringLiteral("mapping"), Level(configured));
    HostLogger handle(QStringLiteral("mapping"));
    QCOMPARE(handle.level(), mapped);
    QCOMPARE(handle.isTraceEnabled(), enabled.contains(QLatin1Char('t')));
    QCOMPARE(handle.isDebugEnabled(), enabled.contains(QLatin1Char('d')));
    QCOMPARE(handle.isInfoEnabled(), enabled.contains(QLatin1Char('i')));
    QCOMPARE(handle.isWarnEnabled(), enabled.contains(QLatin1Char('w')));
    QCOMPARE(handle.isErrorEnabled(), enabled.contains(QLatin1Char('e')));
}

void tst_LoggerHandle::nullHandleFormatsNothing()
{
    LoggerPtr none;
    // formatted(1) must not run here, so the macro has to test the handle before it evaluates
    // anything streamed into it.
    VAJ_LOG(none, Error) << formatted(1);
    QCOMPARE(m_formatted, 0);
    QVERIFY(m_log.lines().isEmpty());
}

void tst_LoggerHandle::disabledLevelsCostNoFormatting()
{
    vaj::log::setLevel(QStringLiteral("warnonly"), Level::Warn);
    LoggerPtr handle(new HostLogger(QStringLiteral("warnonly")));
    VAJ_LOG(handle, Debug) << formatted(1);
    VAJ_LOG(handle, Info) << formatted(2);
    QCOMPARE(m_formatted, 0);
    // Only this warn line is formatted, and its two pieces join into the single message "value 3".
    VAJ_LOG(handle, Warn) << "value " << formatted(3);
    QCOMPARE(m_formatted, 1);
    QCOMPARE(m_log.lines().size(), 1);
    QVERIFY(m_log.has(QStringLiteral("warnonly"), QStringLiteral("WARN"), QStringLiteral("value 3")));
}

void tst_LoggerHandle::streamPiecesJoinIntoOneMessage()
{
    LoggerPtr handle(new HostLogger(QStringLiteral("Hotkey")));
    VAJ_LOG(handle, Error) << "Hotkey " << QStringLiteral("Ctrl+Alt+K") << " already registered";
    QCOMPARE(m_log.lines().size(), 1);
    QVERIFY(m_log.has(QStringLiteral("Hotkey"), QStringLiteral("ERROR"),
        QStringLiteral("Hotkey Ctrl+Alt+K already registered")));
}

void tst_LoggerHandle::handlesOfOneNameShareOneLogger()
{
    HostLogger first(QStringLiteral("shared"));
    HostLogger second(QStringLiteral("shared"));
    // The level is set after both handles exist and both report 4, so a handle's level is not
    // fixed when the handle is built.
    vaj::log::setLevel(QStringLiteral("shared"), Level::Error);
    QCOMPARE(first.level(), 4);
    QCOMPARE(second.level(), 4);
    first.error(QStringLiteral("one"));
    second.error(QStringLiteral("two"));
    QVERIFY(m_log.has(QStringLiteral("shared"), QStringLiteral("ERROR"), QStringLiteral("one")));
    QVERIFY(m_log.has(QStringLiteral("shared"), QStringLiteral("ERROR"), QStringLiteral("two")));
}

void tst_LoggerHandle::loggerSwitchedOffStillMakesStreamsButWritesNothing()
{
    vaj::log::setLevel(QStringLiteral("off"), Level::Off);
    LoggerPtr handle(new HostLogger(QStringLiteral("off")));
    // Unlike the disabled levels above, the stream is built and formatted(1) runs, yet the
    // switched-off logger writes no line.
    VAJ_LOG(handle, Error) << formatted(1);
    QCOMPARE(m_formatted, 1); // level() is 0 for OFF, as for TRACE
    QVERIFY(m_log.lines().isEmpty());
}

QTEST_GUILESS_MAIN(tst_LoggerHandle)
#include "tst_loggerhandle.moc"
