/*
 * Tests the identity marks that AlternateDataStreamIdentificationStrategy keeps as user extended
 * attributes named "user.vaj_" plus a tag derived from the client id. Each test function works in
 * a fresh temporary folder under the test home, and a message handler installed once collects
 * warnings of the watcher's category, so tests can require silence in normal use. The cases cover
 * reading back written ids on files and folders, rejecting content the strategy did not write,
 * separate marks per client, reads through an open directory descriptor, missing paths, unchanged
 * modification times, move versus copy, recursive removal without following links, and a single
 * report for a file system without user attributes.
 */
#include "internal/alternatedatastreamidentificationstrategy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using vaj::fswatch::internal::AlternateDataStreamIdentificationStrategy;

namespace {

// Two fixed client ids whose tags are pinned in tagFollowsClientId_data, so any change in how the
// tag is derived shows there.
const QUuid kClient(QStringLiteral("{6e9f2a63-1b2c-4d5e-8f70-0123456789ab}"));
const QUuid kOtherClient(QStringLiteral("{00000000-0000-0000-0000-000000004f28}"));

// Warnings of the identity marks, seen during the whole run.
QStringList g_messages;
// Kept so collected messages still reach the previous output; it is set in initTestCase, the same
// call that installs collect.
QtMessageHandler g_previousHandler = nullptr;

// Only warnings of the watcher's category are kept; every message, kept or not, is passed on.
void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && qstrcmp(context.category, "vaj.core.filesystemwatcher") == 0)
        g_messages.append(message);
    g_previousHandler(type, context, message);
}

void touch(const QString& path, const QByteArray& data = "content")
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(data);
}

// st starts zeroed, so a failed stat yields a zero time, which fails the comparisons in
// markKeepsModificationTime.
timespec mtimeOf(const QString& path)
{
    struct stat st = {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mtim;
}

} // namespace

class tst_IdentificationStrategy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tagFollowsClientId_data();
    void tagFollowsClientId();
    void readsBackWhatItWrote_data();
    void readsBackWhatItWrote();
    void foreignContentReadsZero_data();
    void foreignContentReadsZero();
    void clientsKeepTheirOwnMarks();
    void readsEntriesOfAnOpenFolder();
    void missingPathIsLeftAlone();
    void markKeepsModificationTime();
    void markSurvivesMoveButNotCopy();
    void removeIdsClearsTheTree();
    void unsupportedFileSystemIsReportedOnce();

private:
    // rel may hold subfolders or a trailing slash; it is joined to the current test folder as
    // given.
    QString path(const QString& rel) const { return m_dir->path() + '/' + rel; }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_IdentificationStrategy::initTestCase()
{
    // The test's home lies in the build tree, on disk; skip only where user attributes are
    // unknown to the file system.
    QTemporaryDir probe(QDir::homePath() + "/marks-XXXXXX");
    // The probe folder is removed with its attribute at the end of this function.
    QVERIFY(probe.isValid());
    const QByteArray file = QFile::encodeName(probe.path());
    // Only ENOTSUP skips; any other failure leaves the tests to run and show it.
    if (::setxattr(file.constData(), "user.vaj_probe", "1", 1, 0) != 0 && errno == ENOTSUP)
        QSKIP("The file system of the test folder keeps no extended attributes");
    // The handler is installed after the probe, so a skipped run never installs it.
    g_previousHandler = qInstallMessageHandler(collect);
}

void tst_IdentificationStrategy::init()
{
    // init runs before every data row too, so each row gets an empty folder and an empty message
    // list.
    m_dir = std::make_unique<QTemporaryDir>(QDir::homePath() + "/marks-XXXXXX");
    QVERIFY(m_dir->isValid());
    g_messages.clear();
}

void tst_IdentificationStrategy::cleanup()
{
    m_dir.reset();
}

void tst_IdentificationStrategy::tagFollowsClientId_data()
{
    QTest::addColumn<QUuid>("client");
    QTest::addColumn<QString>("tag");
    // MD5 of the braced text form, first 6 bytes in Base64; the first one's standard form is
    // "+/lpNroB", whose "/" could not be part of a stream name.
    QTest::newRow("with slash") << kClient << "+_lpNroB";
    QTest::newRow("other") << kOtherClient << "02Qu_p6u";
}

void tst_IdentificationStrategy::tagFollowsClientId()
{
    QFETCH(QUuid, client);
    QFETCH(QString, tag);
    AlternateDataStreamIdentificationStrategy strategy(client);
    QCOMPARE(strategy.tag(), tag);
    // The "user." namespace is the one the probe in initTestCase writes to.
    QCOMPARE(strategy.attributeName(), "user.vaj_" + tag.toLatin1());
}

void tst_IdentificationStrategy::readsBackWhatItWrote_data()
{
    // The suffixes add a slash to a folder path on write or on read, to show both forms name the
    // same mark.
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("writeSuffix");
    QTest::addColumn<QString>("readSuffix");
    QTest::addColumn<quint64>("id");
    QTest::newRow("file") << false << ""
                          << "" << quint64(42);
    // The largest 64-bit value reads back whole, so the stored form is not narrowed.
    QTest::newRow("largest id") << false << ""
                                << "" << std::numeric_limits<quint64>::max();
    QTest::newRow("folder") << true << ""
                            << "" << quint64(7);
    QTest::newRow("folder written with slash") << true << "/"
                                               << "" << quint64(8);
    QTest::newRow("folder read with slash") << true << ""
                                            << "/" << quint64(9);
}

void tst_IdentificationStrategy::readsBackWhatItWrote()
{
    QFETCH(bool, folder);
    QFETCH(QString, writeSuffix);
    QFETCH(QString, readSuffix);
    QFETCH(quint64, id);

    AlternateDataStreamIdentificationStrategy strategy(kClient);
    const QString target = path("target");
    if (folder)
        QVERIFY(QDir().mkdir(target));
    else
        touch(target);

    // An unmarked target reads 0, so 0 means no mark and is never a usable id.
    QCOMPARE(strategy.readId(target + readSuffix), quint64(0));
    strategy.writeId(target + writeSuffix, id);
    QCOMPARE(strategy.readId(target + readSuffix), id);
    strategy.writeId(target, 5); // rewriting replaces the whole value
    QCOMPARE(strategy.readId(target + readSuffix), quint64(5));
    QVERIFY(g_messages.isEmpty());
}

void tst_IdentificationStrategy::foreignContentReadsZero_data()
{
    // Each row is attribute content the strategy did not write: letters, a digit prefix, a sign,
    // nothing, or 100 digits that overflow 64 bits; all read as 0.
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("letters") << QByteArray("abc");
    QTest::newRow("digits then letters") << QByteArray("12abc");
    QTest::newRow("negative") << QByteArray("-5");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("too long") << QByteArray(100, '1');
}

void tst_IdentificationStrategy::foreignContentReadsZero()
{
    QFETCH(QByteArray, content);
    AlternateDataStreamIdentificationStrategy strategy(kClient);
    const QString target = path("f.pdf");
    touch(target);
    // setxattr is called directly so the strategy meets content that writeId would never produce.
    QCOMPARE(::setxattr(QFile::encodeName(target).constData(), strategy.attributeName().constData(),
                 content.constData(), size_t(content.size()), 0),
        0);
    QCOMPARE(strategy.readId(target), quint64(0));
}

void tst_IdentificationStrategy::clientsKeepTheirOwnMarks()
{
    // The two strategies use different attribute names, so neither writeId nor removeIds of one
    // touches the other's value.
    AlternateDataStreamIdentificationStrategy mine(kClient);
    AlternateDataStreamIdentificationStrategy theirs(kOtherClient);
    const QString target = path("shared.pdf");
    touch(target);
    mine.writeId(target, 1);
    QCOMPARE(theirs.readId(target), quint64(0));
    theirs.writeId(target, 2);
    QCOMPARE(mine.readId(target), quint64(1));
    QCOMPARE(theirs.readId(target), quint64(2));
    mine.removeIds(target);
    QCOMPARE(mine.readId(target), quint64(0));
    QCOMPARE(theirs.readId(target), quint64(2));
}

void tst_IdentificationStrategy::readsEntriesOfAnOpenFolder()
{
    AlternateDataStreamIdentificationStrategy strategy(kClient);
    AlternateDataStreamIdentificationStrategy other(kOtherClient);
    touch(path("marked.pdf"));
    touch(path("plain.pdf"));
    touch(path("théâtre.pdf"));
    strategy.writeId(path("marked.pdf"), 41);
    strategy.writeId(path("théâtre.pdf"), 42);
    other.writeId(path("plain.pdf"), 43);
    // readIdAt reads an entry relative to this open folder; the scope guard closes the descriptor
    // even when a QCOMPARE returns early.
    const int fd = ::open(QFile::encodeName(m_dir->path()).constData(), O_RDONLY | O_DIRECTORY);
    QVERIFY(fd >= 0);
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    // The entries cover an own mark, only another client's mark, a non-ASCII name and an entry
    // that does not exist.
    for (const char* entryName : { "marked.pdf", "plain.pdf", "théâtre.pdf", "missing.pdf" }) {
        const QString name = QString::fromUtf8(entryName);
        const QByteArray entry = QFile::encodeName(name);
        // The descriptor form must agree with readId; with -1 it falls back to the full path given
        // as the third argument.
        QCOMPARE(strategy.readIdAt(fd, entry.constData(), path(name)), strategy.readId(path(name)));
        // Without a folder the whole path is read.
        QCOMPARE(strategy.readIdAt(-1, entry.constData(), path(name)), strategy.readId(path(name)));
    }
    // The name passed as raw source bytes finds the same mark as its encoded form.
    QCOMPARE(strategy.readIdAt(fd, "théâtre.pdf", path("théâtre.pdf")), quint64(42));
    QVERIFY(g_messages.isEmpty());
}

void tst_IdentificationStrategy::missingPathIsLeftAlone()
{
    AlternateDataStreamIdentificationStrategy strategy(kClient);
    const QString missing = path("missing.pdf");
    // Writing to a missing path creates nothing and warns nothing; reading and removing it are
    // just as quiet.
    strategy.writeId(missing, 3);
    QVERIFY(!QFileInfo::exists(missing));
    QCOMPARE(strategy.readId(missing), quint64(0));
    strategy.removeIds(missing);
    QVERIFY(g_messages.isEmpty());
}

void tst_IdentificationStrategy::markKeepsModificationTime()
{
    AlternateDataStreamIdentificationStrategy strategy(kClient);
    const QString file = path("old.pdf");
    touch(file);
    const QString folder = path("folder");
    QVERIFY(QDir().mkdir(folder));
    for (const QString& target : { file, folder }) {
        // An old time with a fraction, so a rewrite by any clock would show.
        const timespec old[2] = { { 1000000000, 123456789 }, { 1000000000, 123456789 } };
        // Both access and modification time are set to the old value before each target is marked.
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(target).constData(), old, 0), 0);
        // Write, remove and write again: the check after all three shows none of them moved the
        // modification time, on a file and on a folder.
        strategy.writeId(target, 77);
        strategy.removeIds(target);
        strategy.writeId(target, 78);
        const timespec after = mtimeOf(target);
        QCOMPARE(qint64(after.tv_sec), qint64(1000000000));
        QCOMPARE(qint64(after.tv_nsec), qint64(123456789));
    }
}

void tst_IdentificationStrategy::markSurvivesMoveButNotCopy()
{
    AlternateDataStreamIdentificationStrategy strategy(kClient);
    touch(path("a.pdf"));
    QVERIFY(QDir().mkpath(path("sub")));
    strategy.writeId(path("a.pdf"), 11);
    // A rename keeps the file with its attributes, so the mark follows it; the copy is expected to
    // carry no mark.
    QVERIFY(QFile::rename(path("a.pdf"), path("sub/b.pdf")));
    QCOMPARE(strategy.readId(path("sub/b.pdf")), quint64(11));
    QVERIFY(QFile::copy(path("sub/b.pdf"), path("copy.pdf")));
    QCOMPARE(strategy.readId(path("copy.pdf")), quint64(0));
}

void tst_IdentificationStrategy::removeIdsClearsTheTree()
{
    AlternateDataStreamIdentificationStrategy strategy(kClient);
    // The folder outside the tree holds the link target, so removal inside the tree cannot reach
    // it by walking folders.
    QTemporaryDir outside(QDir::homePath() + "/marks-out-XXXXXX");
    touch(outside.path() + "/target.pdf");
    strategy.writeId(outside.path() + "/target.pdf", 99);

    QVERIFY(QDir().mkpath(path("top/a/b")));
    const QStringList marked = { "top", "top/a", "top/a/b", "top/f.pdf", "top/a/.hidden", "top/a/b/g.pdf" };
    quint64 id = 1;
    for (const QString& rel : marked) {
        // Entries with a dot are files, including the hidden one; the others are folders from
        // mkpath; they are marked with ids 1 to 6 in order.
        if (rel.contains('.'))
            touch(path(rel));
        strategy.writeId(path(rel), id++);
    }
    // A link in the tree leads to a file elsewhere, whose mark is not this tree's to remove.
    QVERIFY(QFile::link(outside.path() + "/target.pdf", path("top/a/link.pdf")));

    // The trailing slash names the tree root, which loses its own mark along with every folder and
    // file below it, hidden ones included.
    strategy.removeIds(path("top/"));
    for (const QString& rel : marked)
        QVERIFY2(strategy.readId(path(rel)) == 0, qPrintable(rel));
    // The link's target keeps its mark, so removal does not follow links.
    QCOMPARE(strategy.readId(outside.path() + "/target.pdf"), quint64(99));
    QVERIFY(g_messages.isEmpty());
}

void tst_IdentificationStrategy::unsupportedFileSystemIsReportedOnce()
{
    // procfs keeps no user attributes: two files there, several calls, one line.
    AlternateDataStreamIdentificationStrategy strategy(kClient);
    QCOMPARE(strategy.readId(QStringLiteral("/proc/version")), quint64(0));
    QCOMPARE(strategy.readId(QStringLiteral("/proc/cpuinfo")), quint64(0));
    strategy.writeId(QStringLiteral("/proc/version"), 1);
    // Three calls on two paths yield one warning, and it names the first path that failed.
    QCOMPARE(g_messages.size(), 1);
    QVERIFY(g_messages.first().contains("/proc/version"));
}

QTEST_GUILESS_MAIN(tst_IdentificationStrategy)
#include "tst_identificationstrategy.moc"
