// Who holds a file: other processes by descriptor or mapping (also of a replaced version), lock
// files of office suites, never this process; and the shared polling of watchers.
#include "fileholder.h"
#include "platform/fileusage/fileusagescan.h"
#include "platform/fileusage/fileusagewatcher.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using vaj::util::FileUsageScan;
using vaj::util::FileUsageWatcher;

class tst_FileUsage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void holders_data();
    void holders();
    void ownProcessAndLockFiles();
    void watchersShareOnePoll();

private:
    bool write(const QString& path, const QByteArray& data);
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_FileUsage::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

bool tst_FileUsage::write(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.flush();
}

void tst_FileUsage::holders_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("replaceAfterwards");
    QTest::newRow("open descriptor") << int(test::FileHolder::Open) << false;
    QTest::newRow("mapping only") << int(test::FileHolder::Map) << false;
    QTest::newRow("descriptor of a version renamed over") << int(test::FileHolder::Open) << true;
    QTest::newRow("mapping of a version renamed over") << int(test::FileHolder::Map) << true;
}

void tst_FileUsage::holders()
{
    QFETCH(int, mode);
    QFETCH(bool, replaceAfterwards);
    const QString path = m_dir->filePath("Report.odt");
    const QString other = m_dir->filePath("Other.odt");
    QVERIFY(write(path, "content"));
    QVERIFY(write(other, "other"));
    QCOMPARE(FileUsageScan::count({ path, other }), QVector<int>({ 0, 0 }));

    test::FileHolder holder(path, test::FileHolder::Mode(mode));
    QVERIFY(holder.isHolding());
    if (replaceAfterwards) {
        // An editor's save: a new file renamed over the one the program still holds.
        QVERIFY(write(m_dir->filePath("new.tmp"), "saved"));
        QVERIFY(::rename(QFile::encodeName(m_dir->filePath("new.tmp")), QFile::encodeName(path)) == 0);
    }
    QCOMPARE(FileUsageScan::count({ path, other }), QVector<int>({ 1, 0 }));
    // The same file through a symbolic link to its folder.
    QVERIFY(QFile::link(m_dir->path(), m_dir->filePath("link")));
    QCOMPARE(FileUsageScan::count({ m_dir->filePath("link/Report.odt") }), QVector<int>({ 1 }));

    holder.release();
    QCOMPARE(FileUsageScan::count({ path, other }), QVector<int>({ 0, 0 }));
}

void tst_FileUsage::ownProcessAndLockFiles()
{
    const QString path = m_dir->filePath("Sheet.ods");
    QVERIFY(write(path, "cells"));
    // This process reads and stores the copies itself; that is no program using them.
    QFile mine(path);
    QVERIFY(mine.open(QIODevice::ReadOnly));
    QCOMPARE(FileUsageScan::count({ path }), QVector<int>({ 0 }));

    QVERIFY(write(m_dir->filePath(".~lock.Sheet.ods#"), "user,host"));
    test::FileHolder holder(path, test::FileHolder::Open);
    QVERIFY(holder.isHolding());
    QCOMPARE(FileUsageScan::count({ path }), QVector<int>({ 2 }));
    QVERIFY(QFile::remove(m_dir->filePath(".~lock.Sheet.ods#")));
    QCOMPARE(FileUsageScan::count({ path }), QVector<int>({ 1 }));
    // A file that does not exist is held by nobody.
    QCOMPARE(FileUsageScan::count({ m_dir->filePath("missing") }), QVector<int>({ 0 }));
}

void tst_FileUsage::watchersShareOnePoll()
{
    const QString first = m_dir->filePath("a.txt");
    const QString second = m_dir->filePath("b.txt");
    QVERIFY(write(first, "a"));
    QVERIFY(write(second, "b"));
    auto* a = new FileUsageWatcher(first);
    auto* b = new FileUsageWatcher(second);
    QCOMPARE(a->interval(), 1000);
    a->setInterval(20);
    QSignalSpy spyA(a, &FileUsageWatcher::fileUsageChanged);
    QSignalSpy spyB(b, &FileUsageWatcher::fileUsageChanged);
    // A receiver deleting another watcher in the middle of a poll must not upset the rest.
    connect(a, &FileUsageWatcher::fileUsageChanged, this, [&b](int) {
        delete b;
        b = nullptr;
    });

    {
        test::FileHolder holder(first, test::FileHolder::Open);
        QVERIFY(holder.isHolding());
        QTRY_COMPARE(spyA.count(), 1);
        QCOMPARE(spyA.at(0).at(0).toInt(), 1);
        QCOMPARE(a->usageCount(), 1);
    }
    QTRY_COMPARE(spyA.count(), 2);
    QCOMPARE(spyA.at(1).at(0).toInt(), 0);
    QVERIFY(!b);
    QCOMPARE(spyB.count(), 0);
    delete a;
    // A new watcher after the last one went gets a poller of its own.
    FileUsageWatcher c(first);
    c.setInterval(20);
    QSignalSpy spyC(&c, &FileUsageWatcher::fileUsageChanged);
    test::FileHolder holder(first, test::FileHolder::Map);
    QTRY_COMPARE(spyC.count(), 1);
}

QTEST_GUILESS_MAIN(tst_FileUsage)

#include "tst_fileusage.moc"
