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

private:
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
    QVERIFY(vaj::platform::makePrivatePath(dir.filePath("shared/a/b")));
    QVERIFY(vaj::platform::makePrivatePath(dir.filePath("shared/a/b"))); // exists: fine
    ::umask(saved);
    QCOMPARE(mode(dir.filePath("shared/a")), 0700);
    QCOMPARE(mode(dir.filePath("shared/a/b")), 0700);
    QCOMPARE(mode(dir.filePath("shared")), 0755); // not made here: left alone

    QFile file(dir.filePath("plain"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(!vaj::platform::makePrivatePath(dir.filePath("plain/below")));
}

void tst_PrivateFolder::applicationFoldersAreTheUsersAlone()
{
    const mode_t saved = ::umask(022);
    QTemporaryDir home;
    QVERIFY(home.isValid());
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
}

QTEST_GUILESS_MAIN(tst_PrivateFolder)
#include "tst_privatefolder.moc"
