/*
 * Checks, through a real PluginSystem loading the fixture folder, that the program's own command
 * line decides which plug-in folders are skipped. main appends two "/DisablePlugin" options to the
 * arguments before QCoreApplication is built, so the system reads them when it loads. The first
 * test expects only Alpha.Good to activate, with the disabled folders logged at INFO and never
 * loaded. The second expects the empty-result warning, and still one pluginsLoaded signal, when
 * the only folder is disabled.
 */
#include "recorder.h"
#include "tests/support/logcapture.h"
#include "vaj/host/pluginsystem.h"
#include "vaj/host/serviceregistry.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

using vaj::PluginSystem;

static const QString fixtures = QStringLiteral(HOST_FIXTURE_DIR);

// Runs with the program arguments "/DisablePlugin beta.GOOD,,gamma.lower /DisablePlugin alpha.good".
class tst_DisablePlugin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("vajtest"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_disableplugin"));
        LogCapture::configureDefault();
    }
    void init() { m_log.mark(); }

    void namedFoldersAreSkippedOthersLoad()
    {
        Recorder recorder;
        PluginSystem system;
        system.registry()->registerService("test.Recorder", &recorder);
        system.loadPlugins(fixtures);
        // Only the first "/DisablePlugin" counts, names match ignoring case, the empty item nothing.
        QCOMPARE(recorder.matching(QStringLiteral("activate")), QStringList { "activate:Alpha.Good" });
        QVERIFY(m_log.has(QStringLiteral("plugin"), QStringLiteral("INFO"),
            QStringLiteral("Plugin %1/beta.good is disabled").arg(fixtures)));
        QVERIFY(m_log.has(QStringLiteral("plugin"), QStringLiteral("INFO"),
            QStringLiteral("Plugin %1/Gamma.Lower is disabled").arg(fixtures)));
        QVERIFY(!m_log.has(QStringLiteral("plugin"), QStringLiteral("DEBUG"),
            QStringLiteral("Loading plugin from %1/beta.good").arg(fixtures)));
    }

    // Beta.Good matches the disabled "beta.GOOD" when case is ignored, so the only folder is
    // skipped and nothing loads, yet the signal still fires once.
    void nothingActiveWarnsAndStillAnnounces()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Beta.Good")));
        PluginSystem system;
        QSignalSpy spy(&system, &PluginSystem::pluginsLoaded);
        system.loadPlugins(dir.path());
        QCOMPARE(spy.count(), 1);
        QVERIFY(m_log.has(QStringLiteral("plugin"), QStringLiteral("WARN"),
            QStringLiteral("No plugins loaded. Don't be surprised nothing seems to work")));
    }

private:
    LogCapture m_log;
};

int main(int argc, char** argv)
{
    // The extra arrays live until main returns, so the pointers stay valid for as long as app uses
    // them.
    std::vector<char*> appArgs(argv, argv + argc);
    char option[] = "/DisablePlugin";
    char list[] = "beta.GOOD,,gamma.lower";
    char option2[] = "/DisablePlugin";
    char list2[] = "alpha.good";
    for (char* a : { option, list, option2, list2 })
        appArgs.push_back(a);
    // The count leaves out the trailing null pointer that is pushed next, as argv arrays end in
    // one by convention.
    int appArgc = int(appArgs.size());
    appArgs.push_back(nullptr);
    QCoreApplication app(appArgc, appArgs.data());
    tst_DisablePlugin test;
    // QTest gets the original arguments, so its own option parsing never sees the plug-in options.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_disableplugin.moc"
