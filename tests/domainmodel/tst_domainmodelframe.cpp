// The service frame: transactions and retries, nested writes, signal throttling, bound lists.
#include "model/document.h"
#include "model/folder.h"
#include "plugins/vaj.core.domainModel/dataaccess/dataaccess.h"
#include "plugins/vaj.kelo.extractor.null/nullcontentextractor.h"
#include "tests/support/domainmodelfixture.h"
#include "util/db/util/helper.h"
#include "vaj/core/storagelocationfactory.h"
#include "writelockholder.h"

#include <QSettings>
#include <QSqlError>
#include <QTimer>
#include <QtConcurrent>
#include <QtTest>
#include <atomic>
#include <thread>

using namespace vaj::model;
using testing::ModelFixture;

namespace {

// Storage location factory that answers every openDocument call with the fixed result given at
// construction and counts the calls, so a test can see which registered factories were asked and
// how often.
class FakeFactory : public QObject, public vaj::core::StorageLocationFactory
{
    Q_OBJECT
    Q_INTERFACES(vaj::core::StorageLocationFactory)
public:
    explicit FakeFactory(bool opens)
        : m_opens(opens)
    {
    }
    // Hands out no location; the tests only exercise openDocument.
    vaj::core::StorageLocation* create(QWidget*) override { return nullptr; }
    bool openDocument(const Document&) override
    {
        // Counted before answering, so a refusing factory still shows that it was asked.
        ++asked;
        return m_opens;
    }
    bool canCreate(QString&) override { return true; }
    // Number of openDocument calls so far; openDocumentAsksFactoriesInOrder expects exactly one
    // per factory.
    int asked = 0;

private:
    // Fixed answer that openDocument returns on every call.
    bool m_opens;
};

// Runs the call on a thread that is not the user-interface thread (a pool future's result()
// may run the task on the waiting thread instead).
template <class Call> bool onWorkerThread(Call call)
{
    // Written by the worker thread and read only after join, which orders the write before the
    // read.
    bool result = false;
    std::thread worker([&] { result = call(); });
    worker.join();
    return result;
}

// Writes the throttle interval into a fresh INI file and has the model read it. An invalid
// QVariant leaves the key out, so the model keeps its default (the "default" row expects 5000).
void setInterval(DomainModelImpl& model, const QVariant& value)
{
    // The directory and its file are removed when this function returns, after readSettings has
    // already taken the value.
    QTemporaryDir dir;
    QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
    if (value.isValid())
        settings.setValue("General/signals/domainModelUpdated/throttleTimeoutMsec", value);
    model.readSettings(&settings);
}

} // namespace

// Each test builds its own fixture or bare model, so no database, timer or signal state carries
// over between tests.
class tst_DomainModelFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failingBodyRollsBackAndSendsNoEmitter();
    void withoutProviderNothingRuns();
    void nestedWriteJoinsOuterTransaction();
    void failedOuterWriteUndoesNestedOne();
    void failedNestedWriteKeepsOuterWork();
    void oneWriteIsUndoneWholeWhenItsWorkFails();
    void committedAttemptIsNeverRunAgain();
    void writeInCallersOpenTransactionIsRefused();
    void busyAttemptIsRunAgainWithoutItsSignals();
    void contendedWriteRetriesAndCommitsOnce();
    void userInterfaceThreadFailsFast();
    void throttledUpdateFollowsOnce();
    void userWriteCancelsPendingUpdate();
    void earlyTimerStillSendsPendingUpdate();
    void intervalSetting_data();
    void intervalSetting();
    void fileTypeSupport_data();
    void fileTypeSupport();
    void extractorListIsSafeAcrossThreads();
    void openDocumentAsksFactoriesInOrder();
    void shutdownWaitsForRunningTasks();
    void shutdownKeepsTheStopDeadline();
    void writesFollowAConnectionSetUpAgain();
};

// A body that returns false rolls back the folder row and drops the FolderAddedSignal it queued,
// yet domainModelUpdated is still sent.
void tst_DomainModelFrame::failingBodyRollsBackAndSendsNoEmitter()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    // Clears the signals raised while the fixture opened, so only this write's signals are
    // compared.
    f.signalLog->take();
    const bool ok = f.model->executeWrite(
        [&](DomainModelImpl::OperationContext& ctx) {
            Folder folder;
            folder.setFullPath("/nowhere/a");
            ctx.dataAccess->addFolder(folder);
            ctx.modelSignals.append(EmitDomainModelSignalPtr(new FolderAddedSignal(folder.id())));
            return false;
        },
        "test", Parameters());
    QVERIFY(!ok);
    QCOMPARE(f.scalar("SELECT count(*) FROM Folders").toInt(), 0);
    QCOMPARE(f.signalLog->take(), QStringList { "domainModelUpdated" });
}

// A model built without a provider refuses the write, finds no documents and raises no signals.
void tst_DomainModelFrame::withoutProviderNothingRuns()
{
    DomainModelImpl model({});
    testing::SignalLog log(&model);
    Document document;
    testing::fillDocument(document);
    QVERIFY(!model.addDocument(document, Parameters()));
    QVERIFY(model.getDocuments().isEmpty());
    QVERIFY(log.lines().isEmpty());
}

// addDocument inside executeWrite joins the outer transaction. Its signals are held until the
// outer commit, so nothing is logged inside the body; afterwards they come in the order
// historyEventLogged, documentCreated, domainModelUpdated.
void tst_DomainModelFrame::nestedWriteJoinsOuterTransaction()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    f.signalLog->take();
    Document document;
    testing::fillDocument(document);
    QStringList signalsInside;
    const bool ok = f.model->executeWrite(
        [&](DomainModelImpl::OperationContext&) {
            const bool added = f.model->addDocument(document, Parameters());
            signalsInside = f.signalLog->lines();
            return added;
        },
        "outer", Parameters());
    QVERIFY(ok);
    QVERIFY2(signalsInside.isEmpty(), qPrintable(signalsInside.join(", ")));
    QCOMPARE(f.signalLog->take(),
        (QStringList { "historyEventLogged", "documentCreated " + QString::number(document.id()),
            "domainModelUpdated" }));
    QCOMPARE(f.scalar("SELECT count(*) FROM Documents").toInt(), 1);
}

// The outer rollback also removes the nested addDocument's document and its history event; only
// domainModelUpdated is sent.
void tst_DomainModelFrame::failedOuterWriteUndoesNestedOne()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    f.signalLog->take();
    const bool ok = f.model->executeWrite(
        [&](DomainModelImpl::OperationContext&) {
            Document document;
            testing::fillDocument(document);
            f.model->addDocument(document, Parameters());
            return false;
        },
        "outer", Parameters());
    QVERIFY(!ok);
    QCOMPARE(f.scalar("SELECT count(*) FROM Documents").toInt(), 0);
    QCOMPARE(f.scalar("SELECT count(*) FROM HistoryEvents").toInt(), 0);
    QCOMPARE(f.signalLog->take(), QStringList { "domainModelUpdated" });
}

// The inner write reports failure to its caller. Only its document is undone, while the outer
// document commits, leaving one row.
void tst_DomainModelFrame::failedNestedWriteKeepsOuterWork()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    bool nested = true;
    const bool ok = f.model->executeWrite(
        [&](DomainModelImpl::OperationContext& ctx) {
            Document document;
            testing::fillDocument(document);
            ctx.dataAccess->addDocument(document);
            nested = f.model->executeWrite(
                [&](DomainModelImpl::OperationContext& inner) {
                    Document other;
                    testing::fillDocument(other);
                    inner.dataAccess->addDocument(other);
                    return false;
                },
                "inner", Parameters());
            return true;
        },
        "outer", Parameters());
    QVERIFY(ok);
    QVERIFY(!nested);
    QCOMPARE(f.scalar("SELECT count(*) FROM Documents").toInt(), 1);
}

// runInOneWrite groups several model writes into one transaction, and the work's return value
// decides commit or rollback.
void tst_DomainModelFrame::oneWriteIsUndoneWholeWhenItsWorkFails()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    f.signalLog->take();
    // Two writes that each committed alone inside the work, then the work fails.
    Document document;
    testing::fillDocument(document, "first");
    bool added = false;
    // Both calls succeed inside the work (added is true), but returning false undoes the document,
    // its data and its history event together.
    QVERIFY(!f.model->runInOneWrite(
        [&] {
            added = f.model->addDocument(document, Parameters())
                && f.model->setDocumentData(document.id(), "key", "value");
            return false;
        },
        Parameters()));
    QVERIFY(added);
    QCOMPARE(f.scalar("SELECT count(*) FROM Documents").toInt(), 0);
    QCOMPARE(f.scalar("SELECT count(*) FROM DocumentData").toInt(), 0);
    QCOMPARE(f.scalar("SELECT count(*) FROM HistoryEvents").toInt(), 0);
    QCOMPARE(f.signalLog->take(), QStringList { "domainModelUpdated" });

    // Work that cannot fail commits what it wrote, its signals after the commit.
    Document second;
    testing::fillDocument(second, "second");
    // Work that returns nothing counts as success and commits.
    QVERIFY(f.model->runInOneWrite([&] { f.model->addDocument(second, Parameters()); }, Parameters()));
    QCOMPARE(f.scalar("SELECT count(*) FROM Documents").toInt(), 1);
    QCOMPARE(f.signalLog->take(),
        (QStringList {
            "historyEventLogged", "documentCreated " + QString::number(second.id()), "domainModelUpdated" }));
}

// Setting ctx.busy marks the attempt as having met a busy database, but the body still returns
// true and the commit succeeds. runs staying 1 shows that a committed attempt is not repeated.
void tst_DomainModelFrame::committedAttemptIsNeverRunAgain()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    // One statement of the attempt met a busy database, yet the attempt went on and committed:
    // running it again would write everything twice.
    int runs = 0;
    // Runs off the user-interface thread, where busyAttemptIsRunAgainWithoutItsSignals shows that
    // busy attempts are retried.
    const bool ok = onWorkerThread([&] {
        return f.model->executeWrite(
            [&](DomainModelImpl::OperationContext& ctx) {
                ++runs;
                Document document;
                testing::fillDocument(document);
                ctx.busy = true;
                return ctx.dataAccess->addDocument(document);
            },
            "test", Parameters());
    });
    QVERIFY(ok);
    QCOMPARE(runs, 1);
    QCOMPARE(f.scalar("SELECT count(*) FROM Documents").toInt(), 1);
}

// The test opens a transaction on the shared "test" connection itself. addDocument must then
// refuse, leave the document id at 0 and leave that transaction open for the caller to end.
void tst_DomainModelFrame::writeInCallersOpenTransactionIsRefused()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    f.signalLog->take();
    // A write joining the caller's transaction would announce rows that the caller's rollback
    // then removes; it is refused and leaves the caller's transaction as it was.
    const auto handle = f.provider()->connection("test");
    QVERIFY(QSqlQuery(*handle).exec("BEGIN"));
    Document document;
    testing::fillDocument(document);
    QVERIFY(!f.model->addDocument(document, Parameters()));
    QCOMPARE(document.id(), 0ULL);
    QVERIFY(vaj::helper::hasOpenTransaction(*handle));
    QVERIFY(QSqlQuery(*handle).exec("ROLLBACK"));
    // Delivers any queued signals, so a documentCreated left over from the refused write would
    // show up in the check.
    QCoreApplication::processEvents();
    QVERIFY(!f.signalLog->take().join(' ').contains("documentCreated"));
    QCOMPARE(f.scalar("SELECT count(*) FROM Documents").toInt(), 0);

    // The same work in one write of the model commits, and its signals follow the commit.
    QStringList signalsInside;
    // The document's id is still 0 from the refused write, so it is added afresh here.
    QVERIFY(f.model->runInOneWrite(
        [&] {
            const bool added = f.model->addDocument(document, Parameters());
            signalsInside = f.signalLog->lines();
            return added;
        },
        Parameters()));
    QVERIFY2(!signalsInside.join(' ').contains("documentCreated"), qPrintable(signalsInside.join(", ")));
    QCOMPARE(f.scalar("SELECT count(*) FROM Documents").toInt(), 1);
    QVERIFY(f.signalLog->lines().contains("documentCreated " + QString::number(document.id())));
}

// Each run queues a folderAdded carrying its run number. Runs 1 and 2 report busy and return
// false, and run 3 succeeds. Only "folderAdded 3" arrives, so signals of discarded attempts are
// dropped.
void tst_DomainModelFrame::busyAttemptIsRunAgainWithoutItsSignals()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    f.signalLog->take();
    int runs = 0;
    const bool ok = onWorkerThread([&] {
        return f.model->executeWrite(
            [&](DomainModelImpl::OperationContext& ctx) {
                ++runs;
                ctx.modelSignals.append(EmitDomainModelSignalPtr(new FolderAddedSignal(runs)));
                ctx.busy = runs < 3;
                return runs == 3;
            },
            "test", Parameters());
    });
    QVERIFY(ok);
    QCOMPARE(runs, 3);
    // QTRY_COMPARE spins the event loop, since signals raised from the worker thread may arrive
    // queued.
    QTRY_COMPARE(f.signalLog->lines(), (QStringList { "folderAdded 3", "domainModelUpdated" }));
}

void tst_DomainModelFrame::contendedWriteRetriesAndCommitsOnce()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    f.signalLog->take();
    Document document;
    testing::fillDocument(document);
    document.setName("contended");
    bool ok = false;
    bool busyAfter = true;
    {
        // The holder keeps the database write lock for a limited time. The write starts while the
        // lock is held, meets a busy database and commits once the lock lapses, because the call
        // returns while the holder is still in scope.
        testing::WriteLockHolder lock(f.databasePath(), 450);
        QVERIFY(lock.isLocked());
        ok = onWorkerThread([&] {
            const bool added = f.model->addDocument(document, Parameters());
            busyAfter = f.model->wasLastWriteBusy();
            return added;
        });
    }
    QVERIFY2(ok, qPrintable(f.logger->lines().join('\n')));
    QVERIFY2(f.logger->matching("busy").size() >= 1, qPrintable(f.logger->lines().join('\n')));
    // A write that succeeds after busy attempts does not report itself as busy.
    QVERIFY(!busyAfter);
    QCOMPARE(f.scalar("SELECT count(*) FROM Documents").toInt(), 1);
    QCOMPARE(f.scalar("SELECT count(*) FROM HistoryEvents").toInt(), 1);
    const QStringList expected { "historyEventLogged", "documentCreated " + QString::number(document.id()),
        "domainModelUpdated" };
    QTRY_COMPARE(f.signalLog->lines(), expected);
    // Waits a little longer so that duplicate signals from retried attempts would have time to
    // arrive; the log must still hold one set.
    QTest::qWait(50);
    QCOMPARE(f.signalLog->take(), expected);
}

// On the test's main thread the write against a held lock gives up after three busy attempts and
// leaves the document without an id.
void tst_DomainModelFrame::userInterfaceThreadFailsFast()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    testing::WriteLockHolder lock(f.databasePath(), 1500);
    QVERIFY(lock.isLocked());
    Document document;
    testing::fillDocument(document);
    QVERIFY(!f.model->addDocument(document, Parameters()));
    QCOMPARE(document.id(), 0ull);
    QCOMPARE(f.logger->matching("busy").size(), 3);
    // The caller may try it again once the database is free.
    QVERIFY(f.model->wasLastWriteBusy());
    QCOMPARE(f.logger->matching("given up after 3 attempts").size(), 1);
    // Once the program stops, its writes end without reaching the database: no caller is asked
    // to try again, or it would try for ever.
    f.model->requestStop();
    QList<DocumentPtr> batch { DocumentPtr::create(document) };
    QVERIFY(!f.model->addDocuments(batch, Parameters()));
    QVERIFY(!f.model->wasLastWriteBusy());
}

// With a 1000 interval, the first update goes out at once. The five that follow within the
// interval merge into one pending update, driven by the model's single QTimer child.
void tst_DomainModelFrame::throttledUpdateFollowsOnce()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    setInterval(*f.model, 1000);
    f.model->emitSignals({}, TriggeredBy::System);
    QCOMPARE(f.signalLog->take(), QStringList { "domainModelUpdated" });
    for (int i = 0; i < 5; ++i)
        f.model->emitSignals({}, TriggeredBy::System);
    QVERIFY(f.signalLog->lines().isEmpty());
    QCOMPARE(f.model->findChildren<QTimer*>().size(), 1);
    QTRY_COMPARE(f.signalLog->lines(), QStringList { "domainModelUpdated" });
    // Waiting past the interval with nothing new emitted shows that no further update follows the
    // merged one.
    QTest::qWait(1100);
    QCOMPARE(f.signalLog->take(), QStringList { "domainModelUpdated" });
}

// The first System update is sent, the second becomes pending, and the User update is sent at once
// and cancels the pending one. That makes two updates, and nothing arrives after the interval.
void tst_DomainModelFrame::userWriteCancelsPendingUpdate()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    setInterval(*f.model, 1000);
    f.model->emitSignals({}, TriggeredBy::System);
    f.model->emitSignals({}, TriggeredBy::System);
    f.model->emitSignals({}, TriggeredBy::User);
    QCOMPARE(f.signalLog->take(), (QStringList { "domainModelUpdated", "domainModelUpdated" }));
    QTest::qWait(1200);
    QVERIFY(f.signalLog->lines().isEmpty());
}

void tst_DomainModelFrame::earlyTimerStillSendsPendingUpdate()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    setInterval(*f.model, 5000);
    f.model->emitSignals({}, TriggeredBy::System);
    f.model->emitSignals({}, TriggeredBy::System);
    f.signalLog->take();
    const auto timers = f.model->findChildren<QTimer*>();
    QCOMPARE(timers.size(), 1);
    // Restarting the model's only timer with 1 ms makes it fire early; the pending update must
    // still go out rather than be held for the rest of the interval.
    timers.first()->start(1); // fires long before the interval has passed
    QTRY_COMPARE(f.signalLog->lines(), QStringList { "domainModelUpdated" });
}

// Worked cases: a missing key gives 5000, 0 and -5 both give 0, 999999999 is capped at
// MaxUpdateInterval, and a non-numeric string reads as 0.
void tst_DomainModelFrame::intervalSetting_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("interval");
    QTest::newRow("default") << QVariant() << 5000;
    QTest::newRow("zero") << QVariant(0) << 0;
    QTest::newRow("negative") << QVariant(-5) << 0;
    QTest::newRow("huge") << QVariant(999999999) << DomainModelImpl::MaxUpdateInterval;
    QTest::newRow("no number") << QVariant("soon") << 0;
}

void tst_DomainModelFrame::intervalSetting()
{
    QFETCH(QVariant, value);
    QFETCH(int, interval);
    // A model without a provider is enough, as reading settings needs no database.
    DomainModelImpl model({});
    setInterval(model, value);
    QCOMPARE(model.updateInterval(), interval);
}

// An upper-case "PDF" suffix is accepted. An unknown suffix, a two-part suffix ending in an
// unknown one, and a name without a suffix are refused.
void tst_DomainModelFrame::fileTypeSupport_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("supported");
    QTest::newRow("upper-case suffix") << "Report.PDF" << true;
    QTest::newRow("unknown suffix") << "notes.txt" << false;
    QTest::newRow("last suffix only") << "backup.tar.gz" << false;
    QTest::newRow("no suffix") << "README" << false;
}

void tst_DomainModelFrame::fileTypeSupport()
{
    QFETCH(QString, file);
    QFETCH(bool, supported);
    DomainModelImpl model({});
    // Before any extractor is registered, no file type is supported.
    QVERIFY(!model.isFileTypeSupported(QFileInfo("Report.pdf")));
    vaj::kelo::NullContentExtractor extractor;
    // The same extractor is registered twice through the meta-object system; the answers must come
    // out the same as after a single registration.
    QMetaObject::invokeMethod(&model, "onDocumentTextExtractorRegistered",
        Q_ARG(const char*, "vaj.kelo.DocumentTextExtractor"), Q_ARG(QObject*, &extractor));
    QMetaObject::invokeMethod(&model, "onDocumentTextExtractorRegistered",
        Q_ARG(const char*, "vaj.kelo.DocumentTextExtractor"), Q_ARG(QObject*, &extractor));
    QCOMPARE(model.isFileTypeSupported(QFileInfo(file)), supported);
}

// One thread keeps querying supported types while this thread registers the extractor 2000 times;
// afterwards pdf must be supported.
void tst_DomainModelFrame::extractorListIsSafeAcrossThreads()
{
    DomainModelImpl model({});
    vaj::kelo::NullContentExtractor extractor;
    std::atomic<bool> stop { false };
    // A standard thread: ThreadSanitizer sees its join, not a Qt future's wait.
    std::thread reader([&] {
        int supported = 0;
        while (!stop)
            supported += model.isFileTypeSupported(QFileInfo("a.pdf")) ? 1 : 0;
        return supported;
    });
    for (int i = 0; i < 2000; ++i) {
        QMetaObject::invokeMethod(&model, "onDocumentTextExtractorRegistered",
            Q_ARG(const char*, "vaj.kelo.DocumentTextExtractor"), Q_ARG(QObject*, &extractor));
    }
    stop = true;
    reader.join();
    QVERIFY(model.isFileTypeSupported(QFileInfo("a.pdf")));
}

void tst_DomainModelFrame::openDocumentAsksFactoriesInOrder()
{
    DomainModelImpl model({});
    Document document;
    testing::fillDocument(document);
    // With no factories registered, opening fails.
    QVERIFY(!model.openDocument(document));
    FakeFactory refuses(false), opens(true);
    // The refusing factory is registered first. Each factory being asked once shows that factories
    // are tried in registration order until one opens the document.
    for (FakeFactory* factory : { &refuses, &opens }) {
        QMetaObject::invokeMethod(&model, "onStorageLocationFactoryRegistered",
            Q_ARG(const char*, "vaj.core.StorageLocationFactory"), Q_ARG(QObject*, factory));
    }
    QVERIFY(model.openDocument(document));
    QCOMPARE(refuses.asked, 1);
    QCOMPARE(opens.asked, 1);
}

void tst_DomainModelFrame::shutdownWaitsForRunningTasks()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    const qulonglong folder = f.addFolder(f.dir.filePath("root"));
    f.addDocument("a", folder);
    // The lock makes the deletion meet a busy database first. shutdown() without a deadline
    // returns only after the task has finished, here successfully.
    testing::WriteLockHolder lock(f.databasePath(), 150);
    QFuture<bool> deletion = f.model->deleteFolderAsync(folder);
    f.model->shutdown();
    QVERIFY(deletion.isFinished());
    QVERIFY(deletion.result());
}

void tst_DomainModelFrame::shutdownKeepsTheStopDeadline()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    QFuture<QList<vaj::model::FolderPtr>> roots;
    {
        // The task waits for the connection this thread holds: it cannot end before the deadline.
        const auto held = f.provider()->connection("test");
        roots = f.model->getRootFoldersAsync();
        f.model->shutdown(QDeadlineTimer(100));
        QVERIFY(!roots.isFinished());
    }
    // What the stop left running still ends, and is waited for by the next wait.
    QVERIFY(f.model->waitForAsyncTasks());
    QVERIFY(roots.isFinished());
}

void tst_DomainModelFrame::writesFollowAConnectionSetUpAgain()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    auto first = testing::newDocument("first");
    QVERIFY(f.model->addDocument(*first, Parameters()));
    QVERIFY(f.model->deleteDocument(first->id(), Parameters())); // leaves statements kept
    // Somebody closes the shared connection; the provider sets up a new one under the same name,
    // after the model let go of the statements it kept on the old one.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
              if (type == QtWarningMsg)
                  warnings << text;
          });
    // Closing the shared connection makes the next write run on a connection set up anew under the
    // same name. The test expects no "still in use" warning about statements kept on the old one.
    f.provider()->connection("test")->close();
    auto second = testing::newDocument("second");
    const bool added = f.model->addDocument(*second, Parameters());
    // The previous handler is restored before any check, since a failing QVERIFY returns early and
    // would leave this handler installed.
    qInstallMessageHandler(previous);
    QVERIFY(added);
    QCOMPARE(warnings.filter("still in use"), QStringList());
    QVERIFY(f.model->deleteDocument(second->id(), Parameters()));
    // Restoring the first document after deleting the second leaves exactly one undeleted row.
    QVERIFY(f.model->restoreDocument(first->id(), Parameters()));
    QCOMPARE(f.scalar("SELECT count(*) FROM Documents WHERE deletedAt IS NULL").toInt(), 1);
}

// Uses a core application without widgets; its event loop drives the timers, queued signals and
// QTRY checks.
QTEST_GUILESS_MAIN(tst_DomainModelFrame)
#include "tst_domainmodelframe.moc"
