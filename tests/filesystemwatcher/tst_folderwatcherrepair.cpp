/*
 * Tests repair of a folder watcher whose root was renamed while nothing watched it. A first
 * watcher records the root and its document, the folder is renamed and possibly altered, and a
 * second watcher built on the model's stale folder record starts Erroneous. Its repair() asks the
 * prompts that Answers fakes for the user-interface, and the test checks the return value, the
 * questions in order, the name signal, the stored folder path and what a later activation finds.
 * dropboxRootFrom is checked against the info.json and host.db files of a given folder. The model,
 * identity strategy, logger and temporary tree all come from WatcherTestBed, set up and torn down
 * around each test function.
 */
#include "model/domainmodel.h"
#include "plugins/vaj.core.filesystemwatcher/vajfolderwatcher.h"
#include "watchertestbed.h"

#include <QtTest>
#include <sys/xattr.h>

using vaj::core::StorageLocation;
using vaj::fswatch::VajFolderWatcher;
using vaj::model::Folder;
using vaj::model::FolderPtr;

namespace {

// Answers what repair asks, as the user-interface would, and notes the questions in order.
struct Answers
{
    // The chosen path is what chooseNewPlace hands back; the "cancel" row passes an empty one.
    explicit Answers(QString chosen)
        : chosen(std::move(chosen))
    {
    }

    // The returned callables capture this, so the Answers object must outlive every call repair
    // makes through them; each test keeps it on the stack until repair has returned.
    vaj::core::RepairPrompts prompts()
    {
        vaj::core::RepairPrompts prompts;
        // Each question is recorded as "where is " plus the folder name, so the expected lists in
        // repair_data pin both the wording and the order.
        prompts.chooseNewPlace = [this](const QString& folderName) {
            asked << "where is " + folderName;
            return chosen;
        };
        // A refusal carries no argument, so only its place among the questions is recorded.
        prompts.showRefusal = [this] { asked << "refused"; };
        return prompts;
    }

    QString chosen;
    QStringList asked;
};

void writeFile(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("content");
}

} // namespace

// WatcherTestBed is inherited privately only for its fixture members and set-up calls.
class tst_FolderWatcherRepair : public QObject, private WatcherTestBed
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void repair_data();
    void repair();
    void repairOfAnActiveLocation();
    void dropboxRoot_data();
    void dropboxRoot();

private:
    // All paths lie under the bed's tree, which init builds anew, so rows do not see each other's
    // folders.
    QString at(const QString& relative) const { return m_tree->path() + "/" + relative; }
};

void tst_FolderWatcherRepair::init()
{
    setUpBed();
}

void tst_FolderWatcherRepair::cleanup()
{
    tearDownBed();
}

void tst_FolderWatcherRepair::repair_data()
{
    // case_ picks how the moved folder is altered or replaced before repair; repaired is the
    // expected return value of repair(); asked is the expected question list.
    QTest::addColumn<QString>("case_");
    QTest::addColumn<bool>("repaired");
    QTest::addColumn<QStringList>("asked");
    const QStringList where { "where is root" };
    const QStringList refused { "where is root", "refused" };
    QTest::newRow("folder with the root's mark") << "ownMark" << true << where;
    QTest::newRow("folder without a mark") << "noMark" << true << where;
    // A folder marked with another folder's id, or one lying inside a known folder, is asked for
    // and then refused.
    QTest::newRow("folder with another folder's mark") << "otherMark" << false << refused;
    QTest::newRow("folder inside a known folder") << "insideKnown" << false << refused;
    // Cancelling gives one question and no refusal, and repair() returns false.
    QTest::newRow("dialog cancelled") << "cancel" << false << where;
}

void tst_FolderWatcherRepair::repair()
{
    QFETCH(QString, case_);
    QFETCH(bool, repaired);
    QFETCH(QStringList, asked);

    // A watched root with a document, then moved away while not watched.
    QVERIFY(QDir().mkpath(at("root")));
    writeFile(at("root/a.pdf"));
    {
        // The first watcher lives in its own scope and is destroyed before the rename, so the root
        // is moved while unwatched.
        FolderPtr folder(new Folder(QFileInfo(at("root"))));
        VajFolderWatcher watcher(folder, m_fx->model.get(), m_identity, m_fx->logger, {}, false);
        watcher.activate();
        // Waiting for Active and then idle lets a.pdf reach the model and the root get its mark
        // before the watcher goes.
        QTRY_COMPARE_WITH_TIMEOUT(watcher.status(), int(StorageLocation::Active), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(watcher.isIdle(), 10000);
    }
    const FolderPtr root = m_fx->model->getFolderByFullPath(at("root"));
    QVERIFY(root);
    QVERIFY(m_fx->model->getFolderByFullPath(at("known")) == nullptr);
    // Registering "known" gives a second folder whose id serves as the foreign mark in the
    // otherMark row.
    const qulonglong otherId = m_fx->addFolder(at("known"));
    QVERIFY(QDir().mkpath(at("known/inner")));

    // chosen starts as the real new place; the branches below may swap it for a path that must be
    // refused, or empty it.
    QString chosen = at("moved");
    QVERIFY(QDir().rename(at("root"), chosen));
    // A watched root carries its own mark, which a rename keeps.
    QCOMPARE(m_identity->readId(chosen), root->id());
    if (case_ == "noMark")
        QCOMPARE(
            ::removexattr(QFile::encodeName(chosen).constData(), m_identity->attributeName().constData()), 0);
    else if (case_ == "otherMark")
        m_identity->writeId(chosen, otherId);
    else if (case_ == "insideKnown")
        chosen = at("known/inner");
    else if (case_ == "cancel")
        chosen.clear();

    // The model's record still points at the old path, so the watcher is Erroneous without being
    // activated.
    VajFolderWatcher watcher(root, m_fx->model.get(), m_identity, m_fx->logger, {}, false);
    QCOMPARE(watcher.status(), int(StorageLocation::Erroneous));
    QCOMPARE(watcher.property("description").toString(), at("root"));
    QSignalSpy renamed(&watcher, &VajFolderWatcher::nameChanged);
    Answers answers(chosen);
    QCOMPARE(watcher.repair(answers.prompts()), repaired);
    QCOMPARE(answers.asked, asked);
    // What the Storage Locations page shows follows the folder.
    QCOMPARE(renamed.count(), repaired ? 1 : 0);
    QCOMPARE(watcher.property("name").toString(), repaired ? QString("moved") : QString("root"));
    QCOMPARE(watcher.property("description").toString(), repaired ? at("moved") : at("root"));

    // The folder is read back by its old id, so a successful repair must have moved that record
    // rather than made a new one.
    const FolderPtr after = m_fx->model->getFolderById(root->id());
    QVERIFY(after);
    QCOMPARE(after->fullPath(), repaired ? at("moved") : at("root"));
    QCOMPARE(watcher.path(), after->fullPath());
    // With no mark, repair still accepts the folder but logs that it found no id.
    if (case_ == "noMark")
        QVERIFY(!m_fx->logger->matching("Folder was moved but no id annotated").isEmpty());
    // A refused folder changes nothing: the location is still broken.
    if (!repaired)
        QCOMPARE(watcher.status(), int(StorageLocation::Erroneous));

    // Once repaired, the next activation watches the new place with the old document.
    if (repaired) {
        // A Documents count of 1 and no deletion time show that the moved a.pdf was matched to its
        // old record rather than added again.
        watcher.activate();
        QTRY_COMPARE_WITH_TIMEOUT(watcher.status(), int(StorageLocation::Active), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(watcher.isIdle(), 10000);
        const auto document = m_fx->model->getDocumentByFullPath(at("moved/a.pdf"));
        QVERIFY(document);
        QVERIFY(!document->deletedAt().isValid());
        QCOMPARE(m_fx->scalar("SELECT count(*) FROM [Documents]").toInt(), 1);
    }
}

// An Active location is repaired at once without asking anything.
void tst_FolderWatcherRepair::repairOfAnActiveLocation()
{
    QVERIFY(QDir().mkpath(at("root")));
    FolderPtr folder(new Folder(QFileInfo(at("root"))));
    VajFolderWatcher watcher(folder, m_fx->model.get(), m_identity, m_fx->logger, {}, false);
    watcher.activate();
    QTRY_COMPARE_WITH_TIMEOUT(watcher.status(), int(StorageLocation::Active), 20000);
    Answers answers(at("elsewhere"));
    QVERIFY(watcher.repair(answers.prompts()));
    QVERIFY(answers.asked.isEmpty());
    // Nothing to answer with counts as cancelled.
    VajFolderWatcher missing(
        FolderPtr(new Folder(QFileInfo(at("gone")))), m_fx->model.get(), m_identity, m_fx->logger, {}, false);
    QVERIFY(!missing.repair({}));
}

void tst_FolderWatcherRepair::dropboxRoot_data()
{
    // info.json is written only when its content is non-empty, and host.db only when it is
    // non-null, so the "host.db with one line" row writes a file while "nothing" writes none.
    QTest::addColumn<QByteArray>("infoJson");
    QTest::addColumn<QByteArray>("hostDb");
    QTest::addColumn<QString>("expected");
    // host.db holds the path Base64-encoded on its second line; the first line is ignored, and a
    // one-line file gives a null result.
    const QByteArray encoded = QByteArray("/home/u/Dropbox (Privat)").toBase64();
    QTest::newRow("personal") << QByteArray(R"({"personal": {"path": "/home/u/Dropbox"}})") << QByteArray()
                              << "/home/u/Dropbox";
    QTest::newRow("business only") << QByteArray(R"({"business": {"path": "/home/u/Work"}})") << QByteArray()
                                   << "/home/u/Work";
    QTest::newRow("host.db") << QByteArray() << QByteArray("1234\n" + encoded + "\n")
                             << "/home/u/Dropbox (Privat)";
    // Unparsable info.json does not stop the lookup: host.db is read next.
    QTest::newRow("malformed info.json falls back")
        << QByteArray("{not json") << QByteArray("x\n" + encoded) << "/home/u/Dropbox (Privat)";
    QTest::newRow("host.db with one line") << QByteArray() << QByteArray("1234") << QString();
    QTest::newRow("nothing") << QByteArray() << QByteArray() << QString();
}

void tst_FolderWatcherRepair::dropboxRoot()
{
    QFETCH(QByteArray, infoJson);
    QFETCH(QByteArray, hostDb);
    QFETCH(QString, expected);
    const QString folder = at(".dropbox");
    QVERIFY(QDir().mkpath(folder));
    const auto write = [&](const QString& name, const QByteArray& content) {
        QFile file(folder + "/" + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    if (!infoJson.isEmpty())
        write("info.json", infoJson);
    if (!hostDb.isNull())
        write("host.db", hostDb);
    const QString found = vaj::fswatch::dropboxRootFrom(folder);
    QCOMPARE(found, expected);
    // QString comparison treats null and empty as equal, so nullness is checked on its own.
    QCOMPARE(found.isNull(), expected.isNull());
}

QTEST_GUILESS_MAIN(tst_FolderWatcherRepair)
#include "tst_folderwatcherrepair.moc"
