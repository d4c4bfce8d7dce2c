#include "folderwatcherfixture.h"

#include <QtTest>
#include <linux/capability.h>
#include <sys/syscall.h>

using vaj::fswatch::VajFolderWatcher;

namespace {

// Takes away from the calling thread, and the threads it makes from now on, what lets it read any
// file whatever its permissions (the tests may run as root); for good, since the permitted set goes
// too (access() asks that set).
bool dropReadAnything()
{
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct data[2] {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    for (const int cap : { CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH }) {
        data[cap / 32].effective &= ~(1u << (cap % 32));
        data[cap / 32].permitted &= ~(1u << (cap % 32));
    }
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

// Names no path can hold and items this process may not read.
class tst_VajFolderWatcherHostile : public QObject, private FolderWatcherFixture
{
    Q_OBJECT
private slots:
    void init() { setUpWatcherTest(); }
    void cleanup() { tearDownWatcherTest(); }

    void namesThatCannotBeStoredAndUnreadableItems();
    // After the test above: this process may no longer read every file.
    void itemsThatTurnReadable();
};

// Left out, each with one warning: a name no path of this program can hold, and items it may not
// read; found by the first scan or met while watched. Other names with non-ASCII characters are
// documents as any.
void tst_VajFolderWatcherHostile::namesThatCannotBeStoredAndUnreadableItems()
{
    // Capabilities belong to threads: the pool's threads are made anew after the drop.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
    QVERIFY2(dropReadAnything(), "cannot drop the capabilities that read any file");
    const QByteArray rootName = QFile::encodeName(root());
    const auto makeBadName = [&](const QByteArray& name) {
        const int fd = ::open((rootName + "/" + name).constData(), O_CREAT | O_WRONLY, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "data", 4), ssize_t(4));
        ::close(fd);
    };
    const auto makeUnreadable = [&](const QString& relative) {
        writeFile(at(relative));
        QVERIFY(QFile::setPermissions(at(relative), QFileDevice::WriteOwner));
    };
    const auto removeBadNames = qScopeGuard([&] {
        for (const char* name : { "/invalid \xff\xfe.pdf", "/later \xfe.pdf", "/renamed \xff.pdf",
                 "/twin \xff.pdf", "/twin \xfe.pdf" })
            ::unlink((rootName + name).constData());
        QFile::setPermissions(
            at("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    makeBadName("invalid \xff\xfe.pdf");
    // Two names that read alike once their bad bytes are replaced.
    makeBadName("twin \xff.pdf");
    makeBadName("twin \xfe.pdf");
    makeUnreadable("unreadable.pdf");
    QVERIFY(QDir().mkpath(at("locked")));
    writeFile(at("locked/inside.pdf"));
    QVERIFY(QFile::setPermissions(at("locked"), QFileDevice::WriteOwner));
    writeFile(at(QString::fromUtf8("Grüße ✓.pdf")));
    startWatcher();

    makeBadName("later \xfe.pdf");
    // A document whose file is renamed to such a name goes.
    writeFile(at("renamed.pdf"));
    QTRY_VERIFY(documentId(at("renamed.pdf")) != 0);
    const qulonglong renamed = documentId(at("renamed.pdf"));
    QCOMPARE(::rename(QFile::encodeName(at("renamed.pdf")).constData(),
                 (rootName + "/renamed \xff.pdf").constData()),
        0);
    QTRY_VERIFY(m_fx->model->getDocumentById(renamed)->deletedAt().isValid());
    // Renamed back: the same document, and nothing to report as an error.
    QCOMPARE(::rename((rootName + "/renamed \xff.pdf").constData(),
                 QFile::encodeName(at("renamed.pdf")).constData()),
        0);
    QTRY_COMPARE(documentId(at("renamed.pdf")), renamed);
    makeUnreadable("later-unreadable.pdf");
    writeFile(at(QString::fromUtf8("später ✓.pdf")));
    QTRY_VERIFY(documentId(at(QString::fromUtf8("später ✓.pdf"))) != 0);
    waitIdle();
    // Rescanned: no second warning.
    m_watcher->systemBufferOverflow(root());
    waitIdle();

    QVERIFY(documentId(at(QString::fromUtf8("Grüße ✓.pdf"))) != 0);
    QCOMPARE(liveDocuments(), 3);
    QCOMPARE(m_fx->scalar("SELECT count(*) FROM [Documents]").toInt(), 3);
    // One line for each item, named by its bytes.
    const QString skipped = "WARN Skipped an item whose name is not valid UTF-8: " + root() + "/";
    QCOMPARE(m_fx->logger->matching(skipped).size(), 5);
    for (const char* shown : { "invalid \\xff\\xfe.pdf", "twin \\xff.pdf", "twin \\xfe.pdf",
             "later \\xfe.pdf", "renamed \\xff.pdf" })
        QCOMPARE(m_fx->logger->matching(skipped + shown).size(), 1);
    QVERIFY(m_fx->logger->matching("ERROR").isEmpty());
    for (const QString& item : { QString("unreadable.pdf"), QString("later-unreadable.pdf") })
        QCOMPARE(m_fx->logger->matching("WARN Cannot read the file, left out: " + at(item)).size(), 1);
    QCOMPARE(m_fx->logger->matching("WARN Cannot read the folder, left out: " + at("locked")).size(), 1);
}

// A file or folder made readable is taken in at once; a file created unreadable, made readable
// and then written to ends as a document with the hash of all it holds.
void tst_VajFolderWatcherHostile::itemsThatTurnReadable()
{
    QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
    QVERIFY2(dropReadAnything(), "cannot drop the capabilities that read any file");
    const auto readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    writeFile(at("before.pdf"));
    QVERIFY(QFile::setPermissions(at("before.pdf"), QFileDevice::WriteOwner));
    QVERIFY(QDir().mkpath(at("closed/deeper")));
    writeFile(at("closed/deeper/inside.pdf"));
    QVERIFY(QFile::setPermissions(at("closed"), QFileDevice::WriteOwner));
    const auto reopen
        = qScopeGuard([&] { QFile::setPermissions(at("closed"), readable | QFileDevice::ExeOwner); });
    startWatcher();
    QCOMPARE(liveDocuments(), 0);

    QVERIFY(QFile::setPermissions(at("before.pdf"), readable));
    QTRY_VERIFY(documentId(at("before.pdf")) != 0);
    QVERIFY(QFile::setPermissions(at("closed"), readable | QFileDevice::ExeOwner));
    QTRY_VERIFY(documentId(at("closed/deeper/inside.pdf")) != 0);
    QVERIFY(m_fx->model->getFolderByFullPath(at("closed/deeper")));

    const int fd = ::open(QFile::encodeName(at("late.pdf")).constData(), O_CREAT | O_WRONLY, 0);
    QVERIFY(fd >= 0);
    auto closeFd = qScopeGuard([fd] { ::close(fd); });
    QCOMPARE(::write(fd, "first", 5), ssize_t(5));
    QTRY_COMPARE(m_fx->logger->matching("WARN Cannot read the file, left out: " + at("late.pdf")).size(), 1);
    QCOMPARE(::fchmod(fd, 0600), 0);
    QTRY_VERIFY(documentId(at("late.pdf")) != 0);
    QCOMPARE(::write(fd, " and more", 9), ssize_t(9));
    closeFd.dismiss();
    QCOMPARE(::close(fd), 0);
    const qulonglong late = documentId(at("late.pdf"));
    QTRY_COMPARE(m_fx->model->getDocumentById(late)->fileSize().toLongLong(), 14ll);
    waitIdle();
    QCOMPARE(m_fx->model->getDocumentById(late)->hash(),
        QString::fromLatin1(VajFolderWatcher::hashFile(at("late.pdf"))));
    QCOMPARE(liveDocuments(), 3);
    QCOMPARE(m_identity->readId(at("late.pdf")), late);
}

QTEST_GUILESS_MAIN(tst_VajFolderWatcherHostile)
#include "tst_vajfolderwatcher_hostile.moc"
