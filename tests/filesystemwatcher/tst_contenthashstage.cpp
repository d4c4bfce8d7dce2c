// The content-hash stage on its own: what it reads, what it hands back to the writer, and when it
// gives up on a file that keeps changing.
#include "plugins/vaj.core.filesystemwatcher/contenthashstage.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <mutex>

using vaj::fswatch::Change;
using vaj::fswatch::ContentHashStage;
using vaj::helper::StillFileHash;

class tst_ContentHashStage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hashFile_data();
    void hashFile();
    void handsBackWhatItRead();
    void cancelledHandsBackNothing();
    void retryDelays();

private:
    QString write(const QString& name, const QByteArray& bytes);

    QTemporaryDir m_dir;
};

QString tst_ContentHashStage::write(const QString& name, const QByteArray& bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

void tst_ContentHashStage::hashFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("small") << QByteArray("hello");
    // Over one read buffer, so the pieces are joined in order.
    QByteArray large(700 * 1024, 'x');
    large[300 * 1024] = 'y';
    QTest::newRow("several reads") << large;
}

void tst_ContentHashStage::hashFile()
{
    QFETCH(QByteArray, bytes);
    const QString path = write(QTest::currentDataTag(), bytes);
    QVERIFY(!path.isEmpty());
    QCOMPARE(ContentHashStage::hashFile(path),
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha512).toHex());
    QVERIFY(ContentHashStage::hashFile(m_dir.filePath("missing")).isEmpty());
    vaj::tasks::CancellationTokenSource cancelled;
    cancelled.cancel();
    QVERIFY(ContentHashStage::hashFile(path, cancelled.token()).isEmpty());
}

void tst_ContentHashStage::handsBackWhatItRead()
{
    const QByteArray bytes("the content of a document");
    const QString path = write("doc.txt", bytes);
    std::mutex lock;
    QVector<Change> delivered;
    vaj::tasks::Task task = ContentHashStage::start(7, 3, path, {}, [&](Change change) {
        std::lock_guard<std::mutex> guard(lock);
        delivered << change;
    });
    task.wait();
    // The task has ended: its delivery is seen without the lock from here on.
    QCOMPARE(delivered.size(), 1);
    const Change hashed = delivered.first();
    QCOMPARE(hashed.kind, Change::Hashed);
    QCOMPARE(hashed.path, path);
    QCOMPARE(hashed.documentId, quint64(7));
    QCOMPARE(hashed.serial, quint64(3));
    QCOMPARE(hashed.hashed.status, StillFileHash::Hashed);
    QCOMPARE(hashed.hashed.hash,
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha512).toHex()));
    QCOMPARE(hashed.hashed.size, qint64(bytes.size()));

    // A file gone is handed back as such: the writer decides what that means.
    delivered.clear();
    task = ContentHashStage::start(8, 1, m_dir.filePath("gone.txt"), {}, [&](Change change) {
        std::lock_guard<std::mutex> guard(lock);
        delivered << change;
    });
    task.wait();
    QCOMPARE(delivered.size(), 1);
    QCOMPARE(delivered.first().hashed.status, StillFileHash::Missing);
}

void tst_ContentHashStage::cancelledHandsBackNothing()
{
    const QString path = write("big.bin", QByteArray(4 * 1024 * 1024, 'z'));
    vaj::tasks::CancellationTokenSource source;
    source.cancel();
    std::atomic<int> delivered { 0 };
    const vaj::tasks::Task task
        = ContentHashStage::start(1, 1, path, source.token(), [&](Change) { ++delivered; });
    task.wait();
    QCOMPARE(delivered.load(), 0);
}

void tst_ContentHashStage::retryDelays()
{
    // Doubling from the first wait, never beyond the longest, and given up after the last try.
    QCOMPARE(ContentHashStage::retryDelayMs(1), qint64(ContentHashStage::firstRetryMs));
    QCOMPARE(ContentHashStage::retryDelayMs(2), qint64(2 * ContentHashStage::firstRetryMs));
    for (int retry = 2; retry <= ContentHashStage::maxRetries; ++retry) {
        QVERIFY(ContentHashStage::retryDelayMs(retry) >= ContentHashStage::retryDelayMs(retry - 1));
        QVERIFY(ContentHashStage::retryDelayMs(retry) <= ContentHashStage::maxRetryMs);
    }
    QCOMPARE(ContentHashStage::retryDelayMs(ContentHashStage::maxRetries + 1), qint64(-1));
    QCOMPARE(ContentHashStage::retryDelayMs(0), qint64(-1));
}

QTEST_GUILESS_MAIN(tst_ContentHashStage)
#include "tst_contenthashstage.moc"
