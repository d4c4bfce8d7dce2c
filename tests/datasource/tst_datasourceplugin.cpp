/*
 * Runs the datasource plug-in under the real PluginSystem, together with a probe plug-in that
 * tracks the connection provider. The cases cover a first start that creates the database and the
 * provisioned file, a later start that leaves a user's provisioned file byte for byte as it was,
 * and a newer or unusable database ending through the application's fatal slot. init empties the
 * data folder before every test, so each one starts with no database. main installs
 * FatalRecordingApp, so fatal calls are recorded instead of ending the run.
 */
#include "model/dbconnectionprovider.h"
#include "platform/locale/collation.h"
#include "plugins/vaj.core.datasource/databasesetup.h"
#include "testsupport.h"
#include "util/db/util/helper.h"
#include "vaj/host/pluginsystem.h"
#include "vaj/host/serviceregistry.h"

#include <QCryptographicHash>
#include <QStandardPaths>
#include <QtTest>

// The number of migration steps of the current schema.
constexpr int currentVersion = 33;

using test::single;

class tst_DatasourcePlugin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void firstStart();
    void laterStart();
    void newerDatabaseEndsThroughFatal();
    void unusableDatabaseEndsThroughFatal();

private:
    // Loads the probe first (a consumer tracking before the datasource exists), then the datasource.
    std::unique_ptr<vaj::PluginSystem> start();
    QString dataFile(const char* name) const { return QDir(m_dataFolder).filePath(QLatin1String(name)); }

    QString m_dataFolder;
};

void tst_DatasourcePlugin::init()
{
    m_dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // The folder is about to be deleted, so it must lie inside the test home: for a binary dir
    // "/a/b/c/d", section('/', 0, -3) gives "/a/b".
    QVERIFY(m_dataFolder.startsWith(
        QStringLiteral(VAJ_TEST_BINARY_DIR).section('/', 0, -3))); // inside the test home
    QDir(m_dataFolder).removeRecursively();
    // Fatal calls recorded by a previous test are cleared, so every count here starts at zero.
    test::FatalRecordingApp::instance()->clear();
}

std::unique_ptr<vaj::PluginSystem> tst_DatasourcePlugin::start()
{
    auto system = std::make_unique<vaj::PluginSystem>();
    // The probe is loaded first, so its tracking is in place before the provider exists and it is
    // called when the datasource registers it.
    system->loadPlugin(QStringLiteral(VAJ_TEST_BINARY_DIR "/plugins/vaj.test.dbprobe"));
    system->loadPlugin(QStringLiteral(VAJ_OUTPUT_DIR "/plugins/vaj.core.datasource"));
    return system;
}

void tst_DatasourcePlugin::firstStart()
{
    auto system = start();
    QVERIFY(test::FatalRecordingApp::instance()->messages.isEmpty());
    QVERIFY(system->registry()->service("vaj.core.SqliteDriver"));
    QObject* service = system->registry()->service("vaj.model.DbConnectionProvider");
    QVERIFY(service);
    QCOMPARE(service->metaObject()->className(), "vaj::DbConnectionProviderImpl");
    auto* provider = qobject_cast<vaj::model::DbConnectionProvider*>(service);
    QVERIFY(provider);

    QObject* probe = system->registry()->service("vaj.test.DbProbe");
    QVERIFY(probe);
    // One call: the provider was announced to the probe exactly once.
    QCOMPARE(probe->property("calls").toInt(), 1);
    QCOMPARE(
        probe->property("version").toInt(), currentVersion); // the schema was current before anyone saw it
    // The probe's worker thread could not get a connection while the probe's callback ran;
    // waitForWorker then allows it up to 5000 ms to finish.
    QVERIFY(probe->property("workerBlocked").toBool());
    bool done = false;
    // The probe is only reachable as a QObject, so its Q_INVOKABLE methods are called by name.
    QVERIFY(QMetaObject::invokeMethod(probe, "waitForWorker", Q_RETURN_ARG(bool, done), Q_ARG(int, 5000)));
    QVERIFY(done);
    int workerVersion = 0;
    QVERIFY(QMetaObject::invokeMethod(probe, "workerVersion", Q_RETURN_ARG(int, workerVersion)));
    QCOMPARE(workerVersion, currentVersion);

    QVERIFY(QFile::exists(dataFile("vaj.sqlite")));
    QVERIFY(vaj::datasource::hasCompaniesTable(dataFile("provisioned.sqlite")));
    auto db = provider->connection("tst_DatasourcePlugin::firstStart");
    QVERIFY(db);
    // The connection runs in WAL journal mode.
    QCOMPARE(single(*db, "PRAGMA journal_mode").toString(), QStringLiteral("wal"));
    // The provisioned file is reachable as schema "provisioned" and already holds companies.
    QVERIFY(single(*db, "select count(*) from [provisioned].[Companies]").toInt() > 0);
}

void tst_DatasourcePlugin::laterStart()
{
    // The first start creates both files and is ended at once, so what follows is a later start.
    start().reset();
    QVERIFY(!QSqlDatabase::contains("vaj")); // the provider went with the plug-in
    // A provisioned file of the user's own stays as it is.
    const QString provisioned = dataFile("provisioned.sqlite");
    {
        QSqlDatabase own = QSqlDatabase::addDatabase("QSQLITE", "own");
        own.setDatabaseName(provisioned);
        QVERIFY(own.open());
        // The application's index of the companies orders them by its own collation.
        QVERIFY(vaj::locale::registerSqliteFunctions(vaj::helper::sqliteHandle(own)));
        QVERIFY(test::exec(own,
            "insert into [Companies]([aggregateId],[name]) values "
            "('00000000-0000-4000-8000-ffffffffffff','Own')"));
    }
    // The database is removed only after the QSqlDatabase handle "own" has gone out of scope.
    QSqlDatabase::removeDatabase("own");
    QFile file(provisioned);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The hash is taken before the second start, to prove below that the start did not change the
    // file.
    const QByteArray before = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    file.close();

    auto system = start();
    QVERIFY(test::FatalRecordingApp::instance()->messages.isEmpty());
    auto* provider = qobject_cast<vaj::model::DbConnectionProvider*>(
        system->registry()->service("vaj.model.DbConnectionProvider"));
    QVERIFY(provider);
    // On a later start the probe is still called exactly once.
    QCOMPARE(system->registry()->service("vaj.test.DbProbe")->property("calls").toInt(), 1);
    auto db = provider->connection("tst_DatasourcePlugin::laterStart");
    QCOMPARE(single(*db, "select count(*) from [Version]").toInt(), currentVersion);
    QCOMPARE(single(*db, "select [name] from [provisioned].[Companies] where [name]='Own'").toString(),
        QStringLiteral("Own"));
    // The connection and the plug-in system are released before the file is read again.
    db.reset();
    system.reset();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256), before);
    // No backup is written when the schema is already current.
    QVERIFY(!QFile::exists(dataFile("vaj.sqlite.bak")));
}

void tst_DatasourcePlugin::newerDatabaseEndsThroughFatal()
{
    {
        auto system = start();
        auto* provider = qobject_cast<vaj::model::DbConnectionProvider*>(
            system->registry()->service("vaj.model.DbConnectionProvider"));
        QVERIFY(provider);
        // An extra Version row makes the count currentVersion + 1, which is 34, one step more than
        // this build knows.
        QVERIFY(test::exec(*provider->connection("newer"),
            "insert into [Version]([comment],[createdAt]) values ('newer', 1)"));
    }
    auto system = start();
    const QStringList messages = test::FatalRecordingApp::instance()->messages;
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains("newer"), qPrintable(messages.first()));
    QCOMPARE(test::FatalRecordingApp::instance()->exitCodes, QList<int>({ -1 }));
    // No provider is registered, so the probe's callback never ran and calls stays 0.
    QVERIFY(!system->registry()->service("vaj.model.DbConnectionProvider"));
    QCOMPARE(system->registry()->service("vaj.test.DbProbe")->property("calls").toInt(), 0);
}

void tst_DatasourcePlugin::unusableDatabaseEndsThroughFatal()
{
    // A folder at the database file's path makes opening fail.
    QVERIFY(QDir().mkpath(dataFile("vaj.sqlite"))); // a folder where the file belongs
    auto system = start();
    const QStringList messages = test::FatalRecordingApp::instance()->messages;
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains("cannot be opened"), qPrintable(messages.first()));
    QVERIFY(!system->registry()->service("vaj.model.DbConnectionProvider"));
}

int main(int argc, char** argv)
{
    // FatalRecordingApp::instance casts the application object, so the application must be of this
    // type.
    test::FatalRecordingApp app(argc, argv);
    // These names put the data folder under a path ending in "vaj/vaj".
    QCoreApplication::setOrganizationName(QStringLiteral("vaj"));
    QCoreApplication::setApplicationName(QStringLiteral("vaj"));
    tst_DatasourcePlugin tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_datasourceplugin.moc"
