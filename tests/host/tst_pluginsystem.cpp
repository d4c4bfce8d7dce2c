/*
 * Drives PluginSystem over the shared fixture folder, with a Recorder registered as
 * "test.Recorder" so fixture plug-ins can report activation, stop requests, deactivation and
 * destruction, and with two plug-ins linked in statically. The tests cover parsing of
 * "/DisablePlugin", load order and failure logging, the state record kept for each plug-in, the
 * pluginsLoaded signal, the order of shutdown and what the registry holds afterwards, and shutdown
 * past the stop deadline. The deadline test runs last because the plug-ins it leaves behind are
 * never destroyed.
 */
#include "fixtures/staticactivator.h"
#include "recorder.h"
#include "tests/support/logcapture.h"
#include "vaj/core/stopdeadline.h"
#include "vaj/host/pluginsystem.h"
#include "vaj/host/serviceregistry.h"

#include <QDir>
#include <QPluginLoader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Of the two static plug-ins, only StaticActivator shows up below, as the "<static>" context and
// record.
Q_IMPORT_PLUGIN(StaticActivator)
Q_IMPORT_PLUGIN(StaticNotActivator)

using vaj::PluginSystem;

class tst_PluginSystem : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void disabledPluginNames_data();
    void disabledPluginNames();
    void loadsFoldersInCaseInsensitiveOrder();
    void failuresAreLoggedAndTheNextFolderLoads();
    void recordsKeepStateAndErrorOfEachPlugin();
    void pluginsLoadedOncePerContext();
    void quitDeactivatesEverythingNewestFirstBeforeAnythingIsDestroyed();
    void destroyingTheSystemQuitsThePlugins();
    void emptyFolderLeavesOnlyTheStaticPlugin();
    // Last: the plug-ins it abandons stay alive for the rest of the process.
    void quitPastTheDeadlineStopsNoMorePluginsAndDestroysNothing();

private:
    void loadFixtures(PluginSystem& system, Recorder& recorder);
    LogCapture m_log;
};

static const QString fixtures = QStringLiteral(HOST_FIXTURE_DIR);

void tst_PluginSystem::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("vajtest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_pluginsystem"));
    LogCapture::configureDefault();
}

void tst_PluginSystem::init()
{
    m_log.mark();
    // The static activator writes to a list that lasts across tests, so it is emptied before each
    // one.
    staticActivatorEvents().clear();
}

void tst_PluginSystem::loadFixtures(PluginSystem& system, Recorder& recorder)
{
    // The recorder is registered before loading, because fixture plug-ins report to it from the
    // moment they activate.
    system.registry()->registerService("test.Recorder", &recorder);
    system.loadPlugins(fixtures);
}

void tst_PluginSystem::disabledPluginNames_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("disabled");
    QTest::newRow("none") << QStringList { "vaj" } << QStringList {};
    // The list is split on commas and lower-cased, and only the argument right after the option is
    // read.
    QTest::newRow("two, lower-cased") << QStringList { "vaj", "/DisablePlugin", "vaj.ui.main,VAJ.DB.CONSOLE" }
                                      << QStringList { "vaj.ui.main", "vaj.db.console" };
    QTest::newRow("empty item kept, matches no folder")
        << QStringList { "vaj", "/DisablePlugin", "a,,b" } << QStringList { "a", "", "b" };
    QTest::newRow("second option ignored")
        << QStringList { "vaj", "/DisablePlugin", "a", "/DisablePlugin", "b" } << QStringList { "a" };
    // The option itself must match exactly, so a lower-case spelling disables nothing.
    QTest::newRow("case-sensitive option") << QStringList { "vaj", "/disableplugin", "a" } << QStringList {};
    // An option with nothing after it gives an empty list rather than an error.
    QTest::newRow("last argument without a list")
        << QStringList { "vaj", "/DisablePlugin" } << QStringList {};
}

void tst_PluginSystem::disabledPluginNames()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, disabled);
    QCOMPARE(PluginSystem::disabledPluginNames(arguments), disabled);
}

void tst_PluginSystem::loadsFoldersInCaseInsensitiveOrder()
{
    Recorder recorder;
    PluginSystem system;
    // The static plug-in is activated as soon as the system is built, before any folder is loaded.
    QCOMPARE(staticActivatorEvents(), QStringList { "activate:<static>" });
    loadFixtures(system, recorder);
    // Gamma.Lower's library is gamma.lower.so; its context keeps the folder's case.
    QCOMPARE(recorder.matching(QStringLiteral("activate")),
        (QStringList { "activate:Alpha.Good", "activate:beta.good", "activate:Gamma.Lower" }));
    // Each plug-in sees the contexts made so far, its own included.
    QCOMPARE(recorder.matching(QStringLiteral("plugins=")).last(),
        QStringLiteral("plugins=<static>,Alpha.Good,beta.good,Gamma.Lower:Gamma.Lower"));
    // Each of the three loaded fixtures registers one "test.Service".
    QCOMPARE(system.registry()->services("test.Service").size(), 3);
    QVERIFY(system.registry()->service("test.StaticService"));
}

void tst_PluginSystem::failuresAreLoggedAndTheNextFolderLoads()
{
    Recorder recorder;
    PluginSystem system;
    loadFixtures(system, recorder);
    // Every folder is tried, the failing ones too, in case-insensitive order; in plain code-point
    // order the capitalised Alpha.Good and Gamma.Lower would come before the rest.
    const QStringList expectedOrder = { "Alpha.Good", "beta.good", "delta.notactivator", "epsilon.missing",
        "Gamma.Lower", "zeta.garbage" };
    QStringList loaded;
    for (const QString& line : m_log.lines()) {
        // From each DEBUG "Loading plugin from <path>" line, the text after "from " is taken as a
        // path and only its last part, the folder name, is kept.
        const int at = line.indexOf(QStringLiteral("[plugin - DEBUG] - Loading plugin from "));
        if (at >= 0)
            loaded.append(QDir(line.mid(line.indexOf(QStringLiteral("from "), at) + 5)).dirName());
    }
    QCOMPARE(loaded, expectedOrder);
    QVERIFY(m_log.has(QStringLiteral("plugin"), QStringLiteral("ERROR"),
        QStringLiteral("%1/delta.notactivator/delta.notactivator.so does not implement IPluginActivator")
            .arg(fixtures)));
    // Exactly one load failure reports that the library was not found.
    QCOMPARE(m_log
                 .find(QStringLiteral("plugin"), QStringLiteral("ERROR"),
                     QStringLiteral("could not load: The shared library was not found."))
                 .size(),
        1);
    const QStringList lines = m_log.lines();
    // Only the prefix and the library's file name are checked, not the loader's full message.
    const bool garbageReported = std::any_of(lines.begin(), lines.end(), [](const QString& l) {
        return l.contains(QStringLiteral("[plugin - ERROR] - could not load: "))
            && l.contains(QStringLiteral("zeta.garbage.so"));
    });
    QVERIFY(garbageReported);
    // Failed plug-ins leave no context.
    QCOMPARE(recorder.matching(QStringLiteral("plugins=")).last().section(QLatin1Char(':'), 0, 0),
        QStringLiteral("plugins=<static>,Alpha.Good,beta.good,Gamma.Lower"));
    QVERIFY(m_log.has(QStringLiteral("ServiceRegistry"), QStringLiteral("TRACE"),
        QStringLiteral("registering service test.Service for Alpha.Good")));
    QVERIFY(LogCapture::file().startsWith(LogCapture::logsDir() + QLatin1Char('/')));
    // Every line captured since the mark must match the common log line layout.
    for (const QString& line : lines)
        QVERIFY2(logLineExpression().match(line).hasMatch(), qPrintable(line));
}

void tst_PluginSystem::recordsKeepStateAndErrorOfEachPlugin()
{
    using State = vaj::core::PluginRecord::State;
    Recorder recorder;
    auto system = std::make_unique<PluginSystem>();
    loadFixtures(*system, recorder);
    QStringList seen;
    for (const vaj::core::PluginRecord& record : system->records()) {
        seen.append(record.name + QLatin1Char('=') + vaj::core::PluginRecord::stateName(record.state));
        // A record carries an error text exactly when its state is failed.
        QCOMPARE(record.errorString.isEmpty(), record.state != State::Failed);
    }
    QCOMPARE(seen,
        (QStringList { "<static>=active", "Alpha.Good=active", "beta.good=active",
            "delta.notactivator=failed", "epsilon.missing=failed", "Gamma.Lower=active",
            "zeta.garbage=failed" }));
    // zeta.garbage sorts last, so the last record belongs to the folder whose library could not be
    // loaded.
    const vaj::core::PluginRecord broken = system->records().last();
    QCOMPARE(broken.path, fixtures + QStringLiteral("/zeta.garbage"));
    QVERIFY2(
        broken.errorString.startsWith(QStringLiteral("could not load: ")), qPrintable(broken.errorString));
    QVERIFY(broken.errorString.contains(QStringLiteral("zeta.garbage.so")));
    // Counting "<static>" as index 0, index 3 is delta.notactivator.
    QVERIFY(
        system->records().at(3).errorString.endsWith(QStringLiteral("does not implement IPluginActivator")));

    // After quitting, every plug-in that was active is stopped and the failed ones stay failed.
    system->aboutToQuit();
    for (const vaj::core::PluginRecord& record : system->records())
        QVERIFY(record.state == State::Stopped || record.state == State::Failed);
}

void tst_PluginSystem::pluginsLoadedOncePerContext()
{
    Recorder recorder;
    PluginSystem system;
    QSignalSpy spy(&system, &PluginSystem::pluginsLoaded);
    loadFixtures(system, recorder);
    // The system signals once, but each loaded plug-in is told, in load order.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(recorder.matching(QStringLiteral("pluginsLoaded")),
        (QStringList { "pluginsLoaded:Alpha.Good", "pluginsLoaded:beta.good", "pluginsLoaded:Gamma.Lower" }));
    // Every plug-in was active before the first one heard of it.
    QVERIFY(recorder.events.indexOf(QStringLiteral("activate:Gamma.Lower"))
        < recorder.events.indexOf(QStringLiteral("pluginsLoaded:Alpha.Good")));
}

void tst_PluginSystem::quitDeactivatesEverythingNewestFirstBeforeAnythingIsDestroyed()
{
    Recorder recorder;
    PluginSystem system;
    loadFixtures(system, recorder);
    recorder.events.clear();
    m_log.mark();
    system.aboutToQuit();
    // Three passes, each newest first: every plug-in is asked to stop, then all are deactivated
    // while all three are still live, then all are destroyed.
    QCOMPARE(recorder.events,
        (QStringList { "requestStop:Gamma.Lower", "requestStop:beta.good", "requestStop:Alpha.Good",
            "deactivate(live=3):Gamma.Lower", "deactivate(live=3):beta.good", "deactivate(live=3):Alpha.Good",
            "destroy:Gamma.Lower", "destroy:beta.good", "destroy:Alpha.Good" }));
    // The static plug-in is deactivated and destroyed as well.
    QCOMPARE(staticActivatorEvents(), (QStringList { "activate:<static>", "deactivate", "destroy" }));
    // The registry outlives the plug-ins but never hands out their destroyed services.
    QVERIFY(system.registry()->services("test.Service").isEmpty());
    QVERIFY(!system.registry()->service("test.StaticService"));
    // A null type lists all services; only the recorder, which the test registered itself, is
    // left.
    QCOMPARE(system.registry()->services(nullptr), QList<QObject*> { &recorder });
    // Contexts go after every deactivation.
    QVERIFY(
        m_log.has(QStringLiteral("plugin"), QStringLiteral("TRACE"), QStringLiteral("Unloading 4 plugins")));
    // Exactly one destroy message for a context shows it was not destroyed twice.
    QCOMPARE(m_log
                 .find(QStringLiteral("plugin"), QStringLiteral("TRACE"),
                     QStringLiteral("Destroying context for Alpha.Good"))
                 .size(),
        1);
    QVERIFY(system.stoppedInTime());
    system.aboutToQuit(); // a second quit does nothing
    QCOMPARE(recorder.events.size(), 9);
}

void tst_PluginSystem::destroyingTheSystemQuitsThePlugins()
{
    Recorder recorder;
    {
        PluginSystem system;
        loadFixtures(system, recorder);
        recorder.events.clear();
    }
    // Destroying the system without calling aboutToQuit gives the same three-pass order.
    QCOMPARE(recorder.events,
        (QStringList { "requestStop:Gamma.Lower", "requestStop:beta.good", "requestStop:Alpha.Good",
            "deactivate(live=3):Gamma.Lower", "deactivate(live=3):beta.good", "deactivate(live=3):Alpha.Good",
            "destroy:Gamma.Lower", "destroy:beta.good", "destroy:Alpha.Good" }));
}

void tst_PluginSystem::emptyFolderLeavesOnlyTheStaticPlugin()
{
    QTemporaryDir empty;
    PluginSystem system;
    QSignalSpy spy(&system, &PluginSystem::pluginsLoaded);
    system.loadPlugins(empty.path());
    // A folder that does not exist is treated like an empty one and still emits pluginsLoaded.
    system.loadPlugins(empty.filePath(QStringLiteral("missing")));
    QCOMPARE(spy.count(), 2);
    // With the static plug-in active, the warning that nothing was loaded is not written.
    QVERIFY(!m_log.has(QStringLiteral("plugin"), QStringLiteral("WARN"),
        QStringLiteral("No plugins loaded. Don't be surprised nothing seems to work")));
    QVERIFY(system.registry()->service("test.StaticService"));
}

void tst_PluginSystem::quitPastTheDeadlineStopsNoMorePluginsAndDestroysNothing()
{
    Recorder recorder;
    QObject overrun;
    // Named after a fixture folder and registered as "test.Overrun", this object is what makes
    // beta.good the plug-in that overruns in this test.
    overrun.setObjectName(QStringLiteral("beta.good"));
    PluginSystem system;
    system.registry()->registerService("test.Overrun", &overrun);
    loadFixtures(system, recorder);
    recorder.events.clear();
    staticActivatorEvents().clear();
    m_log.mark();
    system.aboutToQuit();
    // Every plug-in was asked to stop; those older than the one that overran are left as they are,
    // as its work may still use them.
    QCOMPARE(recorder.events,
        (QStringList { "requestStop:Gamma.Lower", "requestStop:beta.good", "requestStop:Alpha.Good",
            "deactivate(live=3):Gamma.Lower", "deactivate(live=3):beta.good" }));
    // Neither Alpha.Good nor the static plug-in is deactivated, and nothing at all is destroyed.
    QVERIFY(staticActivatorEvents().isEmpty());
    QVERIFY(!system.stoppedInTime());
    // The one that overran is named first: its work is what still runs.
    QVERIFY(m_log.has(QStringLiteral("plugin"), QStringLiteral("ERROR"),
        QStringLiteral("Stopping the plug-ins took longer than %1 ms; abandoned what was still running, not "
                       "stopped: beta.good, Alpha.Good, <static>")
            .arg(vaj::core::pluginStopMs)));
    // The services of all three loaded plug-ins stay registered, as none of them was destroyed.
    QCOMPARE(system.registry()->services("test.Service").size(), 3);
}

QTEST_GUILESS_MAIN(tst_PluginSystem)
#include "tst_pluginsystem.moc"
