// Which file systems count as network file systems for watched folders.
#include "platform/filesystem/filesystemtype.h"

#include <QDir>
#include <QtTest>

using vaj::platform::FileSystemType;

// Builds FileSystemType values by hand to check isNetworkFileSystem, then asks fileSystemType
// about real paths on the machine running the test.
class tst_FileSystemType : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void classification_data();
    void classification();
    void localFoldersAreNoNetwork();
};

void tst_FileSystemType::classification_data()
{
    // Each row sets known, magic and name as a lookup would fill them, plus the expected verdict.
    QTest::addColumn<bool>("known");
    QTest::addColumn<quint64>("magic");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("network");
    QTest::newRow("ext4") << true << quint64(0xEF53) << "ext4" << false;
    // The name is empty here, so the magic alone must give the network verdict.
    QTest::newRow("nfs by magic") << true << quint64(0x6969) << "" << true;
    QTest::newRow("cifs") << true << quint64(0xFF534D42) << "cifs" << true;
    QTest::newRow("smb3") << true << quint64(0xFE534D42) << "smb3" << true;
    QTest::newRow("9p") << true << quint64(0x01021997) << "9p" << true;
    QTest::newRow("ceph") << true << quint64(0x00C36400) << "ceph" << true;
    QTest::newRow("sshfs: FUSE told apart by its name")
        << true << quint64(0x65735546) << "fuse.sshfs" << true;
    // This row and the sshfs row share one magic, so only the name, fuse.sshfs against
    // fuse.ntfs-3g, changes the answer.
    QTest::newRow("a local FUSE file system") << true << quint64(0x65735546) << "fuse.ntfs-3g" << false;
    QTest::newRow("tmpfs") << true << quint64(0x01021994) << "tmpfs" << false;
    // With known false, a network magic and name still give false.
    QTest::newRow("statfs failed") << false << quint64(0x6969) << "nfs" << false;
}

void tst_FileSystemType::classification()
{
    QFETCH(bool, known);
    QFETCH(quint64, magic);
    QFETCH(QString, name);
    QFETCH(bool, network);
    FileSystemType type;
    type.known = known;
    type.magic = magic;
    type.name = name;
    QCOMPARE(vaj::platform::isNetworkFileSystem(type), network);
}

void tst_FileSystemType::localFoldersAreNoNetwork()
{
    // The test expects the home folder to lie on a local file system with a readable type name; on
    // a host whose home is a network mount it fails.
    const FileSystemType home = vaj::platform::fileSystemType(QDir::homePath());
    QVERIFY(home.known);
    QVERIFY(!home.name.isEmpty());
    QVERIFY(!vaj::platform::isNetworkFileSystem(home));
    // A folder yet to be made lies on its nearest existing parent's file system.
    const FileSystemType missing = vaj::platform::fileSystemType(QDir::homePath() + "/not/there/yet");
    QCOMPARE(missing.magic, home.magic);
    QCOMPARE(missing.name, home.name);
    // A pseudo file system must still come back with its type name filled in.
    const FileSystemType proc = vaj::platform::fileSystemType("/proc/self");
    QCOMPARE(proc.name, QString("proc"));
}

QTEST_GUILESS_MAIN(tst_FileSystemType)
#include "tst_filesystemtype.moc"
