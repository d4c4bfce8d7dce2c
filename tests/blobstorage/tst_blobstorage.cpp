// The content-addressed blob storage: which hashes find which blobs, what a store writes, and
// that a failing or concurrent store never leaves a partial or foreign blob under a hash.
#include "plugins/vaj.core.blobstorage/blobstorageimpl.h"
#include "tests/support/recordinglogger.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <utime.h>

using vaj::data::BlobStorageImpl;

namespace {

QString sha512(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha512).toHex());
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file below the folder, relative to it, sorted.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

// Limits the size of files this process may write, as a full disk would.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

class tst_BlobStorage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void lookup_data();
    void lookup();
    void stores();
    void hashingStartsAtTheBeginning();
    void givenHashIsChecked();
    void writeFailureLeavesNothing();
    void blobCutShortIsStoredAgain();
    void concurrentStores();
    void otherInstanceChangesAreSeen();
    void moveFileInRenames();
    void moveFileInRefusesOtherFileSystems();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QSharedPointer<test::RecordingLogger> m_logger;
    std::unique_ptr<BlobStorageImpl> m_storage;
    QString m_root;
};

void tst_BlobStorage::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_root = m_dir->filePath("data/blobs");
    m_logger.reset(new test::RecordingLogger);
    m_storage.reset(new BlobStorageImpl(m_logger, m_root));
    QVERIFY(QFileInfo(m_root).isDir());
}

void tst_BlobStorage::lookup_data()
{
    QTest::addColumn<QString>("hash");
    QTest::addColumn<QString>("expectedName");

    const QString data = sha512("from memory");
    const QString file = sha512("from a file");
    const QString neighbour = sha512("neighbour");
    QTest::newRow("stored from memory") << data << data;
    QTest::newRow("stored from a file with an upper-case suffix") << file << file + ".PDF";
    QTest::newRow("valid but never stored") << sha512("unknown") << QString();
    QTest::newRow("upper-case digits") << data.toUpper() << QString();
    QTest::newRow("short prefix of a stored hash") << file.left(20) << QString();
    QTest::newRow("two characters") << file.left(2) << QString();
    QTest::newRow("stored hash with its suffix") << file + ".PDF" << QString();
    QTest::newRow("one digit too many") << data + "0" << QString();
    QTest::newRow("parent folder") << "../x" << QString();
    QTest::newRow("parent folder, full length") << "../" + neighbour.left(125) << QString();
    QTest::newRow("empty") << QString("") << QString();
    QTest::newRow("null") << QString() << QString();
}

// Lookup, removal and store of one hash against a storage holding two blobs and a file beside
// the root: only an exact valid hash finds, deletes or writes anything.
void tst_BlobStorage::lookup()
{
    QFETCH(QString, hash);
    QFETCH(QString, expectedName);

    QString dataHash;
    QVERIFY(m_storage->storeData("from memory", dataHash));
    QVERIFY(writeFile(m_dir->filePath("Scan.PDF"), "from a file"));
    QFile source(m_dir->filePath("Scan.PDF"));
    QString fileHash;
    QVERIFY(m_storage->storeFile(source, fileHash));
    QVERIFY(writeFile(m_dir->filePath("data/x"), "outside"));
    const QStringList before = filesBelow(m_dir->path());

    const QFileInfo info = m_storage->fileInfo(hash);
    if (expectedName.isEmpty()) {
        QVERIFY(!info.exists());
        QVERIFY(info.filePath().isEmpty());
    } else {
        QVERIFY(info.exists());
        QCOMPARE(info.fileName(), expectedName);
        QCOMPARE(info.absolutePath(), QDir(m_root).absoluteFilePath(hash.left(2)));
    }

    QString given = hash;
    if (expectedName.isEmpty() && !hash.isNull()) {
        QVERIFY(!m_storage->storeData("content", given));
        QCOMPARE(given, hash);
    }
    QCOMPARE(filesBelow(m_dir->path()), before);

    m_storage->remove(hash);
    QStringList after = before;
    if (!expectedName.isEmpty())
        after.removeAll(QDir(m_dir->path()).relativeFilePath(info.absoluteFilePath()));
    QCOMPARE(filesBelow(m_dir->path()), after);
}

void tst_BlobStorage::stores()
{
    // Twice the same bytes: one blob, the second store only notes the skip.
    QString first;
    QVERIFY(m_storage->storeData("same bytes", first));
    QCOMPARE(first, sha512("same bytes"));
    const QString blob = m_storage->fileInfo(first).absoluteFilePath();
    QCOMPARE(blob, m_root + '/' + first.left(2) + '/' + first);
    // Made with the usual umask, the folders still are the user's alone.
    const QFileDevice::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(int(QFile::permissions(m_root) & others), 0);
    QCOMPARE(int(QFile::permissions(m_root + '/' + first.left(2)) & others), 0);
    QString second;
    QVERIFY(m_storage->storeData("same bytes", second));
    QCOMPARE(second, first);
    QCOMPARE(m_logger->matching("Blob already in storage, skipping: " + first).size(), 1);

    // A file of a closed QFile: opened, hashed and copied with its suffix kept.
    QVERIFY(writeFile(m_dir->filePath("Letter.Docx"), "letter"));
    QFile letter(m_dir->filePath("Letter.Docx"));
    QString letterHash;
    QVERIFY(m_storage->storeFile(letter, letterHash));
    QCOMPARE(letterHash, sha512("letter"));
    const QFileInfo letterBlob = m_storage->fileInfo(letterHash);
    QCOMPARE(letterBlob.fileName(), letterHash + ".Docx");
    QCOMPARE(readFile(letterBlob.filePath()), QByteArray("letter"));

    // The same content again, as bytes and as a file of another name: the first blob stays.
    m_logger->clear();
    QString again;
    QVERIFY(m_storage->storeData("letter", again));
    QVERIFY(writeFile(m_dir->filePath("copy"), "letter"));
    QFile copy(m_dir->filePath("copy"));
    QString copyHash;
    QVERIFY(m_storage->storeFile(copy, copyHash));
    QCOMPARE(copyHash, letterHash);
    QCOMPARE(m_logger->matching("skipping").size(), 2);
    QCOMPARE(m_storage->fileInfo(letterHash).fileName(), letterHash + ".Docx");
    QCOMPARE(filesBelow(m_root).size(), 2);

    // A file without a suffix, and an empty one.
    QVERIFY(writeFile(m_dir->filePath("README"), ""));
    QFile readme(m_dir->filePath("README"));
    QString emptyHash;
    QVERIFY(m_storage->storeFile(readme, emptyHash));
    QCOMPARE(m_storage->fileInfo(emptyHash).fileName(), sha512(""));

    // A file that cannot be read leaves the hash as it was.
    QFile missing(m_dir->filePath("missing.pdf"));
    QString none;
    QVERIFY(!m_storage->storeFile(missing, none));
    QVERIFY(none.isNull());
    QCOMPARE(m_logger->matching("ERROR Could not read blob storage file " + missing.fileName()).size(), 1);
}

void tst_BlobStorage::hashingStartsAtTheBeginning()
{
    QVERIFY(writeFile(m_dir->filePath("doc.txt"), "head and tail"));
    QFile file(m_dir->filePath("doc.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(5), QByteArray("head "));
    QString hash;
    QVERIFY(m_storage->storeFile(file, hash));
    QCOMPARE(hash, sha512("head and tail"));
    QCOMPARE(readFile(m_storage->fileInfo(hash).filePath()), QByteArray("head and tail"));
}

void tst_BlobStorage::givenHashIsChecked()
{
    // Bytes that do not match the hash given with them are refused, stored or not.
    QString wrong = sha512("other bytes");
    QVERIFY(!m_storage->storeData("bytes", wrong));
    QCOMPARE(wrong, sha512("other bytes"));
    QVERIFY(!m_storage->fileInfo(wrong).exists());

    QString stored;
    QVERIFY(m_storage->storeData("other bytes", stored));
    QVERIFY(writeFile(m_dir->filePath("a.bin"), "bytes"));
    QFile file(m_dir->filePath("a.bin"));
    QString claim = stored;
    QVERIFY(!m_storage->storeFile(file, claim));
    QVERIFY(!m_storage->storeData("bytes", claim));
    QCOMPARE(readFile(m_storage->fileInfo(stored).filePath()), QByteArray("other bytes"));

    QString right = sha512("bytes");
    QVERIFY(m_storage->storeFile(file, right));
    QCOMPARE(readFile(m_storage->fileInfo(right).filePath()), QByteArray("bytes"));
    QCOMPARE(m_logger->matching("does not match").size(), 3);
}

void tst_BlobStorage::writeFailureLeavesNothing()
{
    const QByteArray big(512 * 1024, 'x');
    QVERIFY(writeFile(m_dir->filePath("big.pdf"), big));
    QFile file(m_dir->filePath("big.pdf"));
    QString fileHash;
    QString dataHash;
    {
        FileSizeLimit limit(64 * 1024);
        QVERIFY(!m_storage->storeData(big, dataHash));
        QVERIFY(!m_storage->storeFile(file, fileHash));
    }
    // The hash was computed, but no blob and no temporary file is left.
    QCOMPARE(dataHash, sha512(big));
    QCOMPARE(fileHash, dataHash);
    QVERIFY(!m_storage->fileInfo(dataHash).exists());
    QCOMPARE(filesBelow(m_root), QStringList());
    QVERIFY(!m_logger->matching("ERROR Could not write blob storage file").isEmpty());

    // The hash is not taken: a later store writes the blob.
    QVERIFY(m_storage->storeFile(file, fileHash));
    QCOMPARE(readFile(m_storage->fileInfo(fileHash).filePath()), big);
}

void tst_BlobStorage::blobCutShortIsStoredAgain()
{
    // What a system crash may leave of a blob that was being written: its name, no bytes.
    const QByteArray content("the whole content");
    const QString hash = sha512(content);
    QVERIFY(QDir(m_root).mkpath(hash.left(2)));
    QVERIFY(writeFile(m_root + '/' + hash.left(2) + '/' + hash + ".pdf", ""));
    QString given = hash;
    QVERIFY(m_storage->storeData(content, given));
    QCOMPARE(readFile(m_storage->fileInfo(hash).filePath()), content);
    QCOMPARE(filesBelow(m_root), QStringList { hash.left(2) + '/' + hash });
    QCOMPARE(m_logger->matching("WARN Blob storage file").size(), 1);

    QVERIFY(writeFile(m_storage->fileInfo(hash).filePath(), "the whole"));
    QVERIFY(writeFile(m_dir->filePath("again.txt"), content));
    QFile file(m_dir->filePath("again.txt"));
    QString computed;
    QVERIFY(m_storage->storeFile(file, computed));
    QCOMPARE(readFile(m_storage->fileInfo(hash).filePath()), content);
    QCOMPARE(m_storage->fileInfo(hash).fileName(), hash + ".txt");
}

void tst_BlobStorage::concurrentStores()
{
    // Eight threads store the same four contents, half as bytes and half as files.
    QStringList sources;
    for (int i = 0; i < 4; ++i) {
        sources.append(m_dir->filePath(QString("source%1.txt").arg(i)));
        QVERIFY(writeFile(sources.last(), QByteArray(100000, char('a' + i))));
    }
    QVector<QString> hashes(64);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int job = t; job < hashes.size(); job += 8) {
                QString hash;
                bool ok = false;
                if (job % 2) {
                    ok = m_storage->storeData(QByteArray(100000, char('a' + job % 4)), hash);
                } else {
                    QFile file(sources.at(job % 4));
                    ok = m_storage->storeFile(file, hash);
                }
                hashes[job] = ok ? hash : QString();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int i = 0; i < hashes.size(); ++i)
        QCOMPARE(hashes.at(i), sha512(QByteArray(100000, char('a' + i % 4))));
    const QStringList files = filesBelow(m_root);
    QCOMPARE(files.size(), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(readFile(m_storage->fileInfo(hashes.at(i)).filePath()), QByteArray(100000, char('a' + i)));
}

void tst_BlobStorage::otherInstanceChangesAreSeen()
{
    // A lookup lists a prefix folder once; a blob written or removed by another instance on the
    // same root afterwards must still be found or missed.
    BlobStorageImpl other(m_logger, m_root);
    // Two contents whose hashes share a prefix folder.
    const QByteArray firstContent("0");
    QByteArray secondContent;
    for (int i = 1; secondContent.isEmpty(); ++i) {
        if (sha512(QByteArray::number(i)).left(2) == sha512(firstContent).left(2))
            secondContent = QByteArray::number(i);
    }
    QVERIFY(writeFile(m_dir->filePath("first.txt"), firstContent));
    QFile first(m_dir->filePath("first.txt"));
    QString firstHash;
    QVERIFY(m_storage->storeFile(first, firstHash));
    QVERIFY(m_storage->fileInfo(firstHash).exists());
    const QString secondHash = sha512(secondContent);
    QVERIFY(!m_storage->fileInfo(secondHash).exists());

    QVERIFY(writeFile(m_dir->filePath("second.odt"), secondContent));
    QFile second(m_dir->filePath("second.odt"));
    QString stored;
    QVERIFY(other.storeFile(second, stored));
    QCOMPARE(m_storage->fileInfo(secondHash).fileName(), secondHash + ".odt");
    other.remove(secondHash);
    QVERIFY(!m_storage->fileInfo(secondHash).exists());
    QTest::qWait(150);
    QVERIFY(!m_storage->fileInfo(secondHash).exists());
    QVERIFY(m_storage->fileInfo(firstHash).exists());

    // Temporary files a crash left behind go at the next start, once they are old.
    QVERIFY(writeFile(m_root + "/.incoming-old", "partial"));
    QVERIFY(writeFile(m_root + "/.incoming-new", "in progress"));
    utimbuf old { 1000000000, 1000000000 };
    QVERIFY(::utime(QFile::encodeName(m_root + "/.incoming-old").constData(), &old) == 0);
    BlobStorageImpl restarted(m_logger, m_root);
    QVERIFY(!QFile::exists(m_root + "/.incoming-old"));
    QVERIFY(QFile::exists(m_root + "/.incoming-new"));
}

void tst_BlobStorage::moveFileInRenames()
{
    const QString incoming = m_storage->incomingFolder();
    QVERIFY(QFileInfo(incoming).isDir());
    QCOMPARE(QFileInfo(incoming).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    const QByteArray content("downloaded content");
    const QString hash = sha512(content);
    const QString path = incoming + "/download.pdf";
    QVERIFY(writeFile(path, content));
    struct stat before;
    QVERIFY(::stat(QFile::encodeName(path).constData(), &before) == 0);

    // The verified file becomes the blob itself: same inode, nothing left behind.
    QVERIFY(m_storage->moveFileIn(path, hash));
    const QFileInfo blob = m_storage->fileInfo(hash);
    QCOMPARE(blob.fileName(), hash + ".pdf");
    struct stat after;
    QVERIFY(::stat(QFile::encodeName(blob.filePath()).constData(), &after) == 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QVERIFY(!QFile::exists(path));

    // A second file for a stored hash leaves the blob as it was and goes.
    QVERIFY(writeFile(incoming + "/again.txt", content));
    QVERIFY(m_storage->moveFileIn(incoming + "/again.txt", hash));
    QVERIFY(!QFile::exists(incoming + "/again.txt"));
    QCOMPARE(m_storage->fileInfo(hash).fileName(), hash + ".pdf");
    QVERIFY(::stat(QFile::encodeName(blob.filePath()).constData(), &after) == 0);
    QCOMPARE(after.st_ino, before.st_ino);

    // A malformed hash never becomes a path.
    QVERIFY(writeFile(incoming + "/bad", content));
    QVERIFY(!m_storage->moveFileIn(incoming + "/bad", "../x"));
    QVERIFY(QFile::exists(incoming + "/bad"));
    QCOMPARE(filesBelow(m_root), QStringList({ ".incoming/bad", hash.left(2) + '/' + hash + ".pdf" }));
}

void tst_BlobStorage::moveFileInRefusesOtherFileSystems()
{
    QTemporaryDir other(QStringLiteral("/dev/shm/tst_blobstorage-XXXXXX"));
    if (!other.isValid())
        QSKIP("no /dev/shm here");
    struct stat shm;
    struct stat root;
    QVERIFY(::stat("/dev/shm", &shm) == 0 && ::stat(QFile::encodeName(m_root).constData(), &root) == 0);
    if (shm.st_dev == root.st_dev)
        QSKIP("/dev/shm is on the storage's file system");
    const QByteArray content("elsewhere");
    QVERIFY(writeFile(other.filePath("file.pdf"), content));
    QVERIFY(!m_storage->moveFileIn(other.filePath("file.pdf"), sha512(content)));
    QVERIFY(QFile::exists(other.filePath("file.pdf")));
    QVERIFY(!m_storage->fileInfo(sha512(content)).exists());
    QVERIFY(!m_logger->matching("ERROR Cannot move").isEmpty());
}

QTEST_GUILESS_MAIN(tst_BlobStorage)

#include "tst_blobstorage.moc"
