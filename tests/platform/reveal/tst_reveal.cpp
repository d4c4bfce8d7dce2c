/*
 * Tests revealFile against a private dbus-daemon session bus and a scripted xdg-open on PATH.
 * initTestCase installs the stub and starts the daemon, reading the bus address it prints.
 * connect() opens named connections to that address, and cleanupTestCase closes them and stops the
 * daemon. When a service is registered as org.freedesktop.FileManager1, the file's URL goes to its
 * ShowItems; when none is, the parent folder goes to xdg-open. A nonzero exit from xdg-open hands
 * the folder path to the caller's callback. Without dbus-daemon the whole test case is skipped.
 */
#include "platform/reveal/reveal.h"

#include <QDBusConnection>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Stands in for the file manager on the test's private bus.
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public slots:
    void ShowItems(const QStringList& uris, const QString& startupId)
    {
        // Every URI of every call is kept, so a test can compare exactly what arrived.
        shown.append(uris);
        Q_UNUSED(startupId);
    }

public:
    QStringList shown;
};

// Stands in for xdg-open, early on PATH: records the URL it is given and ends with the status it
// is told.
class FakeOpener
{
public:
    bool install()
    {
        if (!bin.isValid())
            return false;
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        if (!script.open(QIODevice::WriteOnly))
            return false;
        script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$VAJ_TEST_OPENED\"\n"
                     "exit \"${VAJ_TEST_OPEN_STATUS:-0}\"\n");
        script.close();
        // Puts the stub folder first on PATH; nothing shown sets PATH back, so the change lasts
        // for the rest of the process.
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + qgetenv("PATH"));
        qputenv("VAJ_TEST_OPENED", QFile::encodeName(log()));
        // Permissions are set last, so install reports success only when the script is executable.
        return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString log() const { return bin.filePath(QStringLiteral("opened.log")); }
    QList<QUrl> opened() const
    {
        QFile file(log());
        QList<QUrl> urls;
        if (file.open(QIODevice::ReadOnly)) {
            // Each nonempty line is one URL the stub was given.
            for (const QByteArray& line : file.readAll().split('\n'))
                if (!line.isEmpty())
                    urls << QUrl(QString::fromUtf8(line));
        }
        return urls;
    }
    void clear() const { QFile::remove(log()); }

private:
    QTemporaryDir bin;
};

} // namespace

class TestReveal : public QObject
{
    Q_OBJECT

private:
    QProcess bus;
    QString address;
    FakeOpener folders;

    // Qt hands back the existing connection when one with the same name is already open, so
    // repeated "client" calls share one connection.
    QDBusConnection connect(const QString& name) { return QDBusConnection::connectToBus(address, name); }

private slots:
    void initTestCase()
    {
        QVERIFY(folders.install());
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            QSKIP("dbus-daemon is not installed: the D-Bus reveal is not tried");
        bus.start(daemon,
            { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1") });
        QVERIFY(bus.waitForStarted());
        // Gives the daemon up to ten seconds to print its address.
        QTRY_VERIFY_WITH_TIMEOUT(bus.canReadLine(), 10000);
        address = QString::fromUtf8(bus.readLine()).trimmed();
        QVERIFY(!address.isEmpty());
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fm"));
        if (bus.state() != QProcess::NotRunning) {
            bus.terminate();
            bus.waitForFinished(5000);
        }
    }

    void init() { folders.clear(); }

    void withoutFileManagerTheFolderOpens()
    {
        QDBusConnection client = connect(QStringLiteral("client"));
        QVERIFY(client.isConnected());
        bool failed = false;
        vaj::platform::revealFile(QUrl::fromLocalFile(QStringLiteral("/srv/docs/a.pdf")), client,
            [&](const QString&) { failed = true; });
        // With no FileManager1 service on the bus, the file's parent folder is opened instead, and
        // this does not count as a failure.
        QTRY_COMPARE(folders.opened(), QList<QUrl> { QUrl::fromLocalFile(QStringLiteral("/srv/docs")) });
        QVERIFY(!failed);
    }

    void nameReachesFileManagerUnchanged()
    {
        FakeFileManager fileManager;
        QDBusConnection server = connect(QStringLiteral("fm"));
        QVERIFY(server.registerObject(
            QStringLiteral("/org/freedesktop/FileManager1"), &fileManager, QDBusConnection::ExportAllSlots));
        QVERIFY(server.registerService(QStringLiteral("org.freedesktop.FileManager1")));

        // Quotes, ";" and command substitutions must reach ShowItems as part of the URL, neither
        // split nor run.
        const QString path = QStringLiteral("/srv/docs/it's \"x\"; rm -rf $(echo ~) `id`.pdf");
        vaj::platform::revealFile(QUrl::fromLocalFile(path), connect(QStringLiteral("client")));
        QTRY_COMPARE(fileManager.shown.size(), 1);
        QCOMPARE(QUrl(fileManager.shown.first()).toLocalFile(), path);
        QVERIFY(fileManager.shown.first().startsWith(QLatin1String("file:///srv/docs/")));
        // A short wait gives a wrongly started fallback time to show up in the log.
        QTest::qWait(50);
        QVERIFY(folders.opened().isEmpty());
        // The service is removed so later tests see no file manager on the bus.
        server.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
    }

    void folderThatCannotOpenIsReported()
    {
        // No file manager and nothing that opens folders (xdg-open: "no method available"): the
        // caller hears of it, to tell the user.
        qputenv("VAJ_TEST_OPEN_STATUS", "3");
        QStringList failed;
        vaj::platform::revealFile(QUrl::fromLocalFile(QStringLiteral("/srv/docs/a.pdf")),
            connect(QStringLiteral("client")), [&](const QString& folder) { failed << folder; });
        QTRY_COMPARE(failed, QStringList { QStringLiteral("/srv/docs") });
        qunsetenv("VAJ_TEST_OPEN_STATUS");
    }

    void notALocalFileDoesNothing()
    {
        vaj::platform::revealFile(
            QUrl(QStringLiteral("https://example.org/a.pdf")), connect(QStringLiteral("client")));
        QTest::qWait(50);
        QVERIFY(folders.opened().isEmpty());
    }
};

QTEST_MAIN(TestReveal)
#include "tst_reveal.moc"
