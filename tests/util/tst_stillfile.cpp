/*
 * Checks hashStillFile, which reads a file in pieces and asks a callback between them whether to
 * cancel. Each row writes a file of a little over 3 MiB, may remove it or hold it open, and on the
 * callback's second question may change it in the way the row names. Only a file left alone yields
 * Hashed with its SHA-512, size and modification time. Every other row expects its own status and
 * an empty hash.
 */
#include "util/hash/sha512.h"
#include "util/hash/stillfile.h"

#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>

using vaj::helper::StillFileHash;

// A hash names a file's content only when the file stood still while it was read. The reader's
// cancellation question, asked between pieces, is where the tests change the file mid-read.
class tst_StillFile : public QObject
{
    Q_OBJECT
private slots:
    void hashOnlyOfAFileThatStoodStill_data();
    void hashOnlyOfAFileThatStoodStill();
};

void tst_StillFile::hashOnlyOfAFileThatStoodStill_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("status");
    QTest::newRow("still") << "" << int(StillFileHash::Hashed);
    QTest::newRow("appended to") << "append" << int(StillFileHash::Changed);
    QTest::newRow("rewritten at the same size") << "rewrite" << int(StillFileHash::Changed);
    QTest::newRow("replaced under its name") << "replace" << int(StillFileHash::Changed);
    // A copy paused between two writes: quiet, but not done.
    QTest::newRow("held open for writing") << "held" << int(StillFileHash::Changed);
    QTest::newRow("opened for writing while read") << "opened" << int(StillFileHash::Changed);
    QTest::newRow("missing") << "missing" << int(StillFileHash::Missing);
    QTest::newRow("canceled") << "cancel" << int(StillFileHash::Canceled);
}

void tst_StillFile::hashOnlyOfAFileThatStoodStill()
{
    QFETCH(QString, change);
    QFETCH(int, status);
    QTemporaryDir dir;
    const QString path = dir.filePath("file.pdf");
    const QByteArray bytes(3 * 1024 * 1024 + 17, 'x'); // several pieces
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }
    if (change == "missing")
        QVERIFY(QFile::remove(path));
    // The writer lives outside the lambda, so the file stays open for writing until the test ends,
    // in both the "held" and "opened" rows.
    QFile writer(path);
    if (change == "held")
        QVERIFY(writer.open(QIODevice::Append));
    // It is zero-initialized so its fields stay defined when stat fails on the missing file.
    struct stat before
    {
    };
    ::stat(QFile::encodeName(path).constData(), &before);
    int asked = 0;
    const StillFileHash hashed = vaj::helper::hashStillFile(path, [&] {
        // Acting only on the second question makes each change happen once, while the read is
        // under way.
        if (++asked != 2)
            return false;
        if (change == "opened") {
            writer.open(QIODevice::Append);
        } else if (change == "append") {
            QFile file(path);
            file.open(QIODevice::Append);
            file.write("more");
        } else if (change == "rewrite") {
            // Writing "y" over byte 0 keeps the size; the time set below differs even at the wrap,
            // where a nanosecond field of 999999999 becomes 0.
            QFile file(path);
            file.open(QIODevice::ReadWrite);
            file.write("y");
            file.close();
            // The same size and another time, a nanosecond apart.
            const timespec times[2]
                = { before.st_atim, { before.st_mtim.tv_sec, (before.st_mtim.tv_nsec + 1) % 1000000000 } };
            ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
        } else if (change == "replace") {
            // The copy holds the same bytes, so content and size match and only the file behind
            // the name differs.
            QFile other(path + ".new");
            other.open(QIODevice::WriteOnly);
            other.write(bytes);
            other.close();
            QFile::remove(path);
            QFile::rename(path + ".new", path);
        }
        // Only the "cancel" row answers yes; every other row lets the read run to its end.
        return change == "cancel";
    });
    QCOMPARE(int(hashed.status), status);
    if (status == StillFileHash::Hashed) {
        QCOMPARE(hashed.hash, vaj::helper::sha512Hex(bytes));
        QCOMPARE(hashed.size, qint64(bytes.size()));
        // The expected time is seconds times 10^9 plus nanoseconds, so 2 s and 5 ns give
        // 2000000005.
        QCOMPARE(hashed.modifiedNs, qint64(before.st_mtim.tv_sec) * 1000000000 + before.st_mtim.tv_nsec);
    } else {
        QVERIFY(hashed.hash.isEmpty());
    }
}

QTEST_GUILESS_MAIN(tst_StillFile)
#include "tst_stillfile.moc"
