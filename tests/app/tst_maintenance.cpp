// Log clean-up and the two resets, on folders made by the test.

#include "vaj/app/maintenance.h"

#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

using vaj::internal::ResetTarget;

namespace {

// Creates the file and any missing parent folders, each holding one byte, and optionally backdates
// its modification time. A `QVERIFY` failure here returns only from this helper, so the calling
// test keeps running.
void touch(const QString& path, const QDateTime& modified = {})
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.flush(); // a later flush would touch the time again
    if (modified.isValid())
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

// Lists every entry below the root, including folders, hidden entries and system entries, as
// sorted relative paths. Sorting makes the comparisons independent of the order in which the
// directory is walked.
QStringList tree(const QString& root)
{
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(root).relativeFilePath(it.next());
    found.sort();
    return found;
}

} // namespace

class tst_Maintenance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void oldLogsAreRemoved();
    void databaseResetTakesCompanions();
    void fullReset();
    void fullResetRefusesForeignFolders_data();
    void fullResetRefusesForeignFolders();
    void fullResetStopsAtFirstFailure();
    void applicationTarget();
};

// The 8-day log is removed and the 6-day log stays, so the age limit lies between those two ages.
// The hidden log and the log in a sub-folder survive even though both are 30 days old.
void tst_Maintenance::oldLogsAreRemoved()
{
    QTemporaryDir dir;
    const QDateTime now = QDateTime::currentDateTime();
    const QString logs = dir.filePath("logs");
    touch(logs + "/eight-days.log", now.addDays(-8));
    touch(logs + "/six-days.log", now.addDays(-6));
    touch(logs + "/.hidden-old.log", now.addDays(-30));
    touch(logs + "/archive/old.log", now.addDays(-30)); // sub-folders are not examined
    vaj::internal::removeOldLogs(logs, now);
    QCOMPARE(tree(logs), QStringList({ ".hidden-old.log", "archive", "archive/old.log", "six-days.log" }));

    // A folder that does not exist must neither fail nor be created.
    vaj::internal::removeOldLogs(dir.filePath("missing"), now); // nothing to do, no failure
}

// Only `vaj.sqlite` and its `-wal` and `-shm` files are removed. A database of another name keeps
// its companion files, and the settings file stays.
void tst_Maintenance::databaseResetTakesCompanions()
{
    QTemporaryDir dir;
    for (const char* name : { "vaj.sqlite", "vaj.sqlite-wal", "vaj.sqlite-shm", "provisioned.sqlite",
             "provisioned.sqlite-wal", "vaj.ini" })
        touch(dir.filePath(name));
    vaj::internal::resetDatabase(dir.path());
    QCOMPARE(tree(dir.path()), QStringList({ "provisioned.sqlite", "provisioned.sqlite-wal", "vaj.ini" }));
}

void tst_Maintenance::fullReset()
{
    QTemporaryDir home;
    // The fields are the organisation name, the application name, the data folder, the settings
    // folder and the entry names to keep. Here the last two parts of each folder path match the
    // two names.
    const ResetTarget target { "vaj", "vaj", home.filePath("data/vaj/vaj"), home.filePath("config/vaj/vaj"),
        { "logs", "instance" } };
    for (const char* name :
        { "vaj.sqlite", ".key", "blobs/ab/cd", "CrashReports/1/report.txt", "logs/a.log", "instance/lock" })
        touch(target.dataDir + "/" + name);
    touch(target.settingsDir + "/vaj.ui.main.ini");
    touch(home.filePath("data/vaj/other/keep.txt")); // a sibling with the same organisation
    touch(home.filePath("outside/keep.txt"));
    // A link inside the data folder is removed as a link; what it points to stays.
    QVERIFY(QFile::link(home.filePath("outside"), target.dataDir + "/link"));

    const auto reset = vaj::internal::resetAll(target);
    QVERIFY2(bool(reset), qPrintable(reset.errorString()));
    // Everything outside the kept entries goes, including the hidden `.key`, nested blobs, crash
    // reports and the link. The settings folder itself is removed, not only emptied.
    QCOMPARE(tree(target.dataDir), QStringList({ "instance", "instance/lock", "logs", "logs/a.log" }));
    QVERIFY(!QFileInfo::exists(target.settingsDir));
    QVERIFY(QFile::exists(home.filePath("outside/keep.txt")));
    QVERIFY(QFile::exists(home.filePath("data/vaj/other/keep.txt")));

    // Nothing there any more: still a success.
    QVERIFY(bool(vaj::internal::resetAll(target)));
}

// Each row must be refused. This covers an empty name, a data or settings folder that does not end
// in `<organisation>/<application>`, and an application name that would climb out of its folder
// through "/..".
void tst_Maintenance::fullResetRefusesForeignFolders_data()
{
    QTest::addColumn<QString>("organisation");
    QTest::addColumn<QString>("application");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("settings");
    QTest::newRow("no organisation") << ""
                                     << "vaj"
                                     << "data/vaj"
                                     << "config/vaj";
    QTest::newRow("no application") << "vaj"
                                    << ""
                                    << "data/vaj"
                                    << "config/vaj";
    QTest::newRow("data folder of someone else") << "vaj"
                                                 << "vaj"
                                                 << "data"
                                                 << "config/vaj/vaj";
    QTest::newRow("settings folder of someone else") << "vaj"
                                                     << "vaj"
                                                     << "data/vaj/vaj"
                                                     << "config";
    QTest::newRow("name with a slash") << "vaj"
                                       << "x/.."
                                       << "data/vaj/x/.."
                                       << "config/vaj/x/..";
}

void tst_Maintenance::fullResetRefusesForeignFolders()
{
    QFETCH(QString, organisation);
    QFETCH(QString, application);
    QFETCH(QString, data);
    QFETCH(QString, settings);
    QTemporaryDir home;
    touch(home.filePath("data/vaj/vaj/vaj.sqlite"));
    touch(home.filePath("config/vaj/vaj/vaj.ini"));
    const QStringList before = tree(home.path());

    // No keep list is given, so this relies on the aggregate's default for that field.
    const ResetTarget target { organisation, application, home.filePath(data), home.filePath(settings) };
    const auto reset = vaj::internal::resetAll(target);
    QVERIFY(!reset);
    QVERIFY(!reset.errorString().isEmpty());
    // An unchanged tree shows that the refusal comes before anything is deleted.
    QCOMPARE(tree(home.path()), before);
}

void tst_Maintenance::fullResetStopsAtFirstFailure()
{
    QTemporaryDir home;
    const ResetTarget target { "vaj", "vaj", home.filePath("data/vaj/vaj"), home.filePath("config/vaj/vaj") };
    const QString locked = target.dataDir + "/locked/file";
    touch(locked);
    touch(target.settingsDir + "/vaj.ini");
    // Root may delete anything a mode forbids, but not an immutable file.
    const bool root = ::geteuid() == 0;
    // As a normal user, taking write permission off the `locked` folder stops its file from being
    // unlinked. As root that is ignored, so the file is made immutable with `chattr` instead.
    const auto lock = [&](bool on) {
        if (root)
            return QProcess::execute("chattr", { on ? "+i" : "-i", locked }) == 0;
        return QFile::setPermissions(target.dataDir + "/locked",
            QFileDevice::ReadOwner | QFileDevice::ExeOwner
                | (on ? QFileDevice::Permissions() : QFileDevice::WriteOwner));
    };
    if (!lock(true))
        QSKIP("cannot make an entry that may not be removed here");

    const auto reset = vaj::internal::resetAll(target);
    // Unlocks before the checks, so the temporary folder can still be deleted when a check fails.
    lock(false);
    QVERIFY(!reset);
    QVERIFY2(reset.errorString().contains("locked"), qPrintable(reset.errorString()));
    // The failure in the data folder ends the reset before the settings folder is touched.
    QVERIFY(QFile::exists(target.settingsDir + "/vaj.ini")); // the settings stay
}

void tst_Maintenance::applicationTarget()
{
    QTemporaryDir home;
    // Points the standard locations into the temporary folder, so the target is built from them
    // and not from the user's home.
    qputenv("XDG_DATA_HOME", home.filePath("data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR"); // the instance lock then lives in the data folder and must stay
    QCoreApplication::setOrganizationName("vaj");
    QCoreApplication::setApplicationName("vaj");
    const ResetTarget target = vaj::internal::applicationResetTarget();
    // Restores the runtime folder right after building the target, so later tests see it again.
    qputenv("XDG_RUNTIME_DIR", runtime);

    QCOMPARE(target.dataDir, home.filePath("data/vaj/vaj"));
    QCOMPARE(target.settingsDir, home.filePath("config/vaj/vaj"));
    QCOMPARE(target.keep, QStringList({ "logs", "instance" }));

    // With no organisation name, the application's own target must be refused as well.
    QCoreApplication::setOrganizationName("");
    QVERIFY(!vaj::internal::resetAll(vaj::internal::applicationResetTarget()));
}

QTEST_GUILESS_MAIN(tst_Maintenance)
#include "tst_maintenance.moc"
