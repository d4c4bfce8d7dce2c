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

QTEST_GUILESS_MAIN(tst_PrivateFolder)
#include "tst_privatefolder.moc"
