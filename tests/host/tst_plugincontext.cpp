/*
 * Exercises PluginContextImpl, the per-plug-in context built from a shared ServiceRegistry, a
 * parent object and the plug-in's folder path, whose last part becomes its name. The tests cover
 * the list of live contexts, where local and roaming settings files are placed, lookup of files
 * shipped in the folder, translation catalogues that follow the default locale, and how a
 * registration made through one context is seen by another that shares the registry. init gives
 * each test a fresh registry and log mark; cleanup restores the C locale that the translation rows
 * change.
 */
#include "tests/support/logcapture.h"
#include "vaj/host/plugincontextimpl.h"
#include "vaj/host/serviceregistry.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using vaj::detail::PluginContextImpl;
using vaj::detail::ServiceRegistry;

class tst_PluginContext : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void nameAndPluginList();
    void localSettingsLiveInTheDataFolder_data();
    void localSettingsLiveInTheDataFolder();
    void roamingSettingsLiveUnderOrganisationAndApplication();
    void pluginFile();
    void translations_data();
    void translations();
    void staticContextHasNoTranslations();
    void reemitsEveryRegistration();

private:
    QSharedPointer<ServiceRegistry> m_registry;
    LogCapture m_log;
};

void tst_PluginContext::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("vajtest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_plugincontext"));
    LogCapture::configureDefault();
}

void tst_PluginContext::init()
{
    // A fresh registry per test keeps services registered by one test from showing up in the next.
    m_registry.reset(new ServiceRegistry);
    m_log.mark();
}

void tst_PluginContext::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void tst_PluginContext::nameAndPluginList()
{
    QObject root;
    auto* first = new PluginContextImpl(m_registry, &root, QStringLiteral("/opt/vaj/plugins/Vaj.UI.Main"));
    QCOMPARE(first->name(), QStringLiteral("Vaj.UI.Main"));
    // qobject_cast to PluginContext only works if the class declares it as a Qt interface, which
    // is how peers reach the context.
    QCOMPARE(qobject_cast<vaj::core::PluginContext*>(first), static_cast<vaj::core::PluginContext*>(first));
    // The names peers cast by.
    for (const char* name :
        { "vaj::detail::PluginContextImpl", "vaj::core::PluginContext", "vaj::core::Plugin" })
        QVERIFY2(first->qt_metacast(name), name);
    // The list holds every live context in creation order, so second sees first and then itself.
    QCOMPARE(first->plugins(), QList<vaj::core::Plugin*> { first });
    {
        PluginContextImpl second(m_registry, &root, QStringLiteral("/opt/vaj/plugins/vaj.core.datasource"));
        QCOMPARE(second.plugins(), (QList<vaj::core::Plugin*> { first, &second }));
    }
    // A destroyed context leaves the list, so it is never handed out.
    QCOMPARE(first->plugins(), QList<vaj::core::Plugin*> { first });
    delete first;
    QVERIFY(m_log.has(QStringLiteral("plugin"), QStringLiteral("TRACE"),
        QStringLiteral("Destroying context for Vaj.UI.Main")));
}

void tst_PluginContext::localSettingsLiveInTheDataFolder_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("fileName");
    // A null name makes the file take the plug-in's name, here "vaj.core.datasource", the last
    // part of the folder path.
    QTest::newRow("plug-in name") << QByteArray() << "vaj.core.datasource.ini";
    QTest::newRow("given name") << QByteArray("db") << "db.ini";
}

void tst_PluginContext::localSettingsLiveInTheDataFolder()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, fileName);
    QObject root;
    PluginContextImpl context(m_registry, &root, QStringLiteral("/somewhere/vaj.core.datasource"));
    const QString expected = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
        + QLatin1Char('/') + fileName;
    // The old file is removed so the reread below can only find the value written in this run.
    QFile::remove(expected);
    {
        // settings is destroyed at the closing brace, and QSettings writes pending values out when
        // destroyed, so the value is on disk before the reread.
        auto settings = context.localSettings(name.isNull() ? nullptr : name.constData());
        QCOMPARE(settings->fileName(), expected);
        QCOMPARE(settings->format(), QSettings::IniFormat);
        settings->setValue(QStringLiteral("k"), 42);
    }
    QSettings reread(expected, QSettings::IniFormat);
    QCOMPARE(reread.value(QStringLiteral("k")).toInt(), 42);
    QVERIFY(m_log.has(QStringLiteral("plugin"), QStringLiteral("TRACE"),
        QStringLiteral("Requested local settings for %1 at %2")
            .arg(name.isNull() ? QStringLiteral("vaj.core.datasource") : QString::fromLatin1(name),
                expected)));
}

void tst_PluginContext::roamingSettingsLiveUnderOrganisationAndApplication()
{
    QObject root;
    PluginContextImpl context(m_registry, &root, QStringLiteral("/somewhere/Vaj.UI.Main"));
    // The expected path depends on XDG_CONFIG_HOME being set in the test environment; the two
    // middle folders are the organisation and application names from initTestCase.
    const QString expected = qEnvironmentVariable("XDG_CONFIG_HOME")
        + QStringLiteral("/vajtest/tst_plugincontext/Vaj.UI.Main.ini");
    QFile::remove(expected);
    auto one = context.roamingSettings();
    auto two = context.roamingSettings();
    // Each call returns a new settings object; both use the same file, so after syncing, two reads
    // what one wrote.
    QVERIFY(one != two);
    QCOMPARE(one->fileName(), expected);
    QCOMPARE(two->fileName(), expected);
    one->setValue(QStringLiteral("window/width"), 800);
    one->sync();
    two->sync();
    QCOMPARE(two->value(QStringLiteral("window/width")).toInt(), 800);
    QVERIFY(QFileInfo::exists(expected));
    QCOMPARE(context.roamingSettings("other")->fileName(),
        qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/vajtest/tst_plugincontext/other.ini"));
}

void tst_PluginContext::pluginFile()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("vaj.core.datasource"));
    QVERIFY(QDir().mkpath(folder));
    QFile shipped(folder + QStringLiteral("/provisioned.sqlite"));
    QVERIFY(shipped.open(QIODevice::WriteOnly));
    shipped.close();
    QObject root;
    PluginContextImpl context(m_registry, &root, folder);
    QCOMPARE(context.pluginFile(QStringLiteral("provisioned.sqlite")).absoluteFilePath(), shipped.fileName());
    QVERIFY(context.pluginFile(QStringLiteral("missing.exe")).filePath().isEmpty());
    QVERIFY(m_log.has(QStringLiteral("plugin"), QStringLiteral("WARN"),
        QStringLiteral("File missing.exe does not exist in %1").arg(folder)));
}

void tst_PluginContext::translations_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    // German has its own catalogue; French has none, so the English catalogue answers for it.
    QTest::newRow("catalogue of the locale") << "de_DE"
                                             << "Hallo";
    QTest::newRow("falls back to English") << "fr_FR"
                                           << "Hello from English";
    QTest::newRow("English itself") << "en_GB"
                                    << "Hello from English";
}

void tst_PluginContext::translations()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    // The default locale is set before the context is built, since the catalogue is loaded while
    // the context is being built, as the TRACE line checked below shows.
    QLocale::setDefault(QLocale(locale));
    QObject root;
    {
        // The test program embeds ":/test.translated/plugin_en.qm" and "plugin_de.qm".
        PluginContextImpl context(m_registry, &root, QStringLiteral("/somewhere/test.translated"));
        QCOMPARE(qtTrId("test_greeting"), text);
        QVERIFY(m_log.has(QStringLiteral("plugin"), QStringLiteral("TRACE"),
            QStringLiteral("Loaded plugin translations for /somewhere/test.translated")));
        QVERIFY(!m_log.lines()
                     .join(QLatin1Char('\n'))
                     .contains(QStringLiteral("Could not load plugin translations")));
    }
    QCOMPARE(qtTrId("test_greeting"), QStringLiteral("test_greeting")); // removed with the context
}

void tst_PluginContext::staticContextHasNoTranslations()
{
    QObject root;
    // A path with no folder part gives the whole string as the name.
    PluginContextImpl context(m_registry, &root, QStringLiteral("<static>"));
    QCOMPARE(context.name(), QStringLiteral("<static>"));
    // Nothing to translate is no fault worth a warning at every start.
    QVERIFY(!m_log.lines().join(QLatin1Char('\n')).contains(QStringLiteral("WARN")));
}

void tst_PluginContext::reemitsEveryRegistration()
{
    QObject root;
    PluginContextImpl one(m_registry, &root, QStringLiteral("/p/one"));
    PluginContextImpl two(m_registry, &root, QStringLiteral("/p/two"));
    // The spy watches two, not one, so the signal must reach every context that shares the
    // registry, not only the one that registered.
    QSignalSpy spy(two.asQObject(), SIGNAL(serviceRegistered(const char*, QObject*)));
    QObject service;
    one.registerService("x.A", &service);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(1).value<QObject*>(), &service);
    QCOMPARE(two.service("x.A"), &service);
    // A null type asks for every service, and the fresh registry holds only this one.
    QCOMPARE(two.services(nullptr), QList<QObject*> { &service });
}

QTEST_GUILESS_MAIN(tst_PluginContext)
#include "tst_plugincontext.moc"
