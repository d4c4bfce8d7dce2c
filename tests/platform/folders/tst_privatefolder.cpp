/*
 * Tests the private-folder helpers under a loose umask of 022. makePrivatePath must make each
 * missing folder with mode 0700 and leave existing ones alone. makeApplicationFoldersPrivate must
 * do the same for the application's standard folders, which the XDG variables move into a
 * temporary home. keepPrivate must narrow an existing file to 0600 and must refuse symbolic links.
 * Each check reads the permission bits back through stat.
 */
#include "platform/folders/privatefolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

class tst_PrivateFolder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void madeFoldersAreTheUsersAlone();
    void applicationFoldersAreTheUsersAlone();
    void widerFilesAreTightened();

private:
    // Keeps only the permission bits (st_mode & 0777), so results compare straight against 0700 or
    // 0600; -1 when stat fails, which matches no expected mode.
    static int mode(const QString& path)
    {
        struct stat info = {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
    }
};

void tst_PrivateFolder::madeFoldersAreTheUsersAlone()
{
    const mode_t saved = ::umask(022); // the usual umask would give 0755
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir().mkdir(dir.filePath("shared")));
    ::chmod(QFile::encodeName(dir.filePath("shared")).constData(), 0755);
    // Both a and b are missing beneath the existing shared folder, so each of them must come out
    // 0700 whatever the umask.
    QVERIFY(vaj::platform::makePrivatePath(dir.filePath("shared/a/b")));
    QVERIFY(vaj::platform::makePrivatePath(dir.filePath("shared/a/b"))); // exists: fine
    ::umask(saved);
    QCOMPARE(mode(dir.filePath("shared/a")), 0700);
    QCOMPARE(mode(dir.filePath("shared/a/b")), 0700);
    QCOMPARE(mode(dir.filePath("shared")), 0755); // not made here: left alone

    QFile file(dir.filePath("plain"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // plain is a regular file, so nothing can be made beneath it and the call must report false.
    QVERIFY(!vaj::platform::makePrivatePath(dir.filePath("plain/below")));
}

void tst_PrivateFolder::applicationFoldersAreTheUsersAlone()
{
    const mode_t saved = ::umask(022);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // The XDG variables point the standard locations into the temporary folder, so the real home
    // is never touched; the organization and application names give the vaj and vaj/vaj levels
    // checked below.
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    qputenv("XDG_CACHE_HOME", home.filePath("cache").toUtf8());
    QCoreApplication::setOrganizationName("vaj");
    QCoreApplication::setApplicationName("vaj");
    vaj::platform::makeApplicationFoldersPrivate();
    ::umask(saved);
    // The roaming settings' folder too: settings files would otherwise make it with the umask.
    for (const char* folder : { "data/vaj/vaj", "config/vaj", "config/vaj/vaj", "cache/vaj/vaj" })
        QCOMPARE(mode(home.filePath(folder)), 0700);

    // Made before with a wider mode (by hand, an older start): tightened, what is in them kept.
    for (const char* folder : { "data/vaj/vaj", "config/vaj/vaj" }) {
        ::chmod(QFile::encodeName(home.filePath(folder)).constData(), 0755);
        QFile kept(home.filePath(folder) + "/kept.ini");
        QVERIFY(kept.open(QIODevice::WriteOnly));
    }
    // The second run meets folders that already exist. It must narrow them back to 0700 in place
    // and keep kept.ini, not recreate them.
    vaj::platform::makeApplicationFoldersPrivate();
    for (const char* folder : { "data/vaj/vaj", "config/vaj/vaj" }) {
        QCOMPARE(mode(home.filePath(folder)), 0700);
        QVERIFY(QFile::exists(home.filePath(folder) + "/kept.ini"));
    }
}

void tst_PrivateFolder::widerFilesAreTightened()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile database(dir.filePath("vaj.sqlite"));
    QVERIFY(database.open(QIODevice::WriteOnly));
    database.close();
    ::chmod(QFile::encodeName(database.fileName()).constData(), 0644);
    QVERIFY(vaj::platform::keepPrivate(database.fileName()));
    QCOMPARE(mode(database.fileName()), 0600);
    QVERIFY(vaj::platform::keepPrivate(database.fileName())); // already private
    // A path that does not exist gives false.
    QVERIFY(!vaj::platform::keepPrivate(dir.filePath("missing")));

    // A link is not followed: what it points at is not ours to change.
    ::chmod(QFile::encodeName(database.fileName()).constData(), 0644);
    QVERIFY(QFile::link(database.fileName(), dir.filePath("link")));
    // link points at the database, now 0644 again; the call reports false and the target's mode is
    // untouched.
    QVERIFY(!vaj::platform::keepPrivate(dir.filePath("link")));
    QCOMPARE(mode(database.fileName()), 0644);
}

QTEST_GUILESS_MAIN(tst_PrivateFolder)
#include "tst_privatefolder.moc"
