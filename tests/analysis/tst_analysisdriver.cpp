// The analysis driver with our engine on a real database: results, failures, crashes, hangs,
// strangers on the socket and the progress notification.

#include "analysisfixtures.h"
#include "keloresultprocessorthread.h"
#include "model/company.h"
#include "model/location.h"
#include "model/syncinfo.h"
#include "platform/notifications/notificationsimpl.h"
#include "resultwriter.h"
#include "tests/support/domainmodelfixture.h"
#include "zipfixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QtTest>
#include <atomic>
#include <cerrno>
#include <functional>
#include <sched.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

using namespace vaj;
using testing::ModelFixture;

namespace {

const QString engineFile = QStringLiteral(VAJ_OUTPUT_DIR "/plugins/vaj.kelo.processing/dizez");

// Instrumented by a sanitizer, the engine runs many times slower: its start (word lists, gazetteer)
// and its work on a big file need that much longer on a loaded machine.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int slowdown = 6;
#else
constexpr int slowdown = 1;
#endif
constexpr int engineWaitMsecs = 20000 * slowdown;

// The engine this process started (its launcher, or the engine itself), 0 when none runs.
qint64 childEngine()
{
    const QByteArray own = QByteArray::number(qint64(::getpid()));
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pid.toLongLong() == 0)
            continue;
        QFile stat("/proc/" + pid + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1) == own && line.contains("(dizez"))
            return pid.toLongLong();
    }
    return 0;
}

// Waits until done() holds or the engine has had budgetMsecs of its own time, counted as the
// driver's limits count it: a machine too busy to give the engine a processor makes the wait
// longer, an engine that does nothing does not.
void waitForEngine(const std::function<bool()>& done, int budgetMsecs)
{
    kelo::engineProcess::EngineClock clock;
    clock.start(childEngine());
    QElapsedTimer lookup;
    lookup.start();
    while (!done() && clock.elapsedMsecs() < budgetMsecs) {
        QTest::qWait(50);
        if (lookup.elapsed() >= 500) { // a restarted engine is another process
            clock.follow(childEngine());
            lookup.restart();
        }
    }
}

// QTRY_COMPARE_WITH_TIMEOUT and QTRY_VERIFY_WITH_TIMEOUT at the engine's pace.
#define ENGINE_TRY_COMPARE(expr, expected, budget)                                                           \
    do {                                                                                                     \
        waitForEngine([&] { return (expr) == (expected); }, budget);                                         \
        QCOMPARE(expr, expected);                                                                            \
    } while (false)
#define ENGINE_TRY_VERIFY(expr, budget)                                                                      \
    do {                                                                                                     \
        waitForEngine([&] { return bool(expr); }, budget);                                                   \
        QVERIFY(expr);                                                                                       \
    } while (false)

// Keeps the environment variable set for one test only.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name)
    {
        qputenv(name, value);
    }
    ~ScopedEnv() { qunsetenv(m_name); }

private:
    const char* m_name;
};

} // namespace

class tst_AnalysisDriver : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void analysesTextAndPdfAndFailsImages();
    void crashingDocumentIsRetriedUpToTheLimit();
    void hungEngineTimesOut();
    void starvedEngineIsNotTakenForAHungOne();
    void documentsOfAFolderThatIsAwayWaitForIt();
    void noSuchFileAnswerLeavesTheDocumentWaiting();
    void failuresWithoutReasonAreSentAgainAtStart();
    void timeOutFollowsTheFileOfAQueuedDocument();
    void strangerOnTheSocketIsRefused();
    void engineRunsBelowTheApplicationsPriority();
    void resultsWaitUntilNoDocumentIsAddedForAWhile();
    void resultsWaitForDocumentsAddedUnannounced();
    void aBurstOfNewDocumentsReachesTheDriverInFewCalls();
    void engineResultsAreCheckedBeforeUse();
    void quittingLeavesTheDocumentInWorkToBeAnalysed();
    void manyDocumentsAreAnalysedOnceEachAndAResetOneAgain();
    void hugeTextEndsAsSuccessWithTheTextCut();
    void officeDocumentsAreAnalysedAndHostileOnesFail();

private:
    qulonglong addFile(const QString& name, const QByteArray& bytes);
    void start();
    int status(qulonglong id)
    {
        return m_db->scalar("select [keloKitStatus] from [Documents] where [id]=?", { id }).toInt();
    }
    QString data(qulonglong id, const QString& key) { return m_db->model->getDocumentData(id, key); }
    QStringList companies(qulonglong id);
    QStringList locations(qulonglong id);

    std::unique_ptr<ModelFixture> m_db;
    std::unique_ptr<testing::FakeBlobStorage> m_blobs;
    std::unique_ptr<status::NotificationsImpl> m_notifications;
    std::unique_ptr<QTemporaryDir> m_files;
    std::unique_ptr<kelo::KeloResultProcessorThread> m_thread;
    kelo::KeloResultProcessor::Timing m_timing;
};

void tst_AnalysisDriver::init()
{
    model::registerMetaTypes();
    m_db = std::make_unique<ModelFixture>();
    QVERIFY(m_db->isOpen());
    m_blobs = std::make_unique<testing::FakeBlobStorage>();
    m_notifications = std::make_unique<status::NotificationsImpl>();
    m_files = std::make_unique<QTemporaryDir>();
    m_timing = {};
    m_timing.readyMsecs *= slowdown;
    m_timing.documentMsecs *= slowdown;
    m_timing.msecsPerMegabyte *= slowdown;
    m_timing.firstRestartDelayMsecs = 10;
    m_timing.maxRestartDelayMsecs = 40;
    QVERIFY(QFileInfo(engineFile).isExecutable());
}

void tst_AnalysisDriver::cleanup()
{
    m_thread.reset();
    m_notifications.reset();
    m_db.reset();
    m_blobs.reset();
    m_files.reset();
}

qulonglong tst_AnalysisDriver::addFile(const QString& name, const QByteArray& bytes)
{
    const QString path = m_files->filePath(name);
    if (!testing::writeFile(path, bytes))
        return 0;
    model::Document document { QFileInfo(path) };
    return m_db->model->addDocument(document, model::Parameters()) ? document.id() : 0;
}

void tst_AnalysisDriver::start()
{
    m_thread = std::make_unique<kelo::KeloResultProcessorThread>();
    m_thread->setEngineFile(QFileInfo(engineFile));
    m_thread->setLogger(m_db->logger);
    m_thread->setTiming(m_timing);
    m_thread->setSocketFolder(m_files->filePath("socket"));
    m_thread->setNotifications(m_notifications.get());
    m_thread->setDomainModel(m_db->model.get());
    m_thread->setConnectionProvider(m_db->provider());
    QVERIFY(!m_thread->isRunning()); // not before the last of the four
    m_thread->setBlobStorage(m_blobs.get());
    QVERIFY(m_thread->isRunning());
}

QStringList tst_AnalysisDriver::companies(qulonglong id)
{
    QStringList names;
    const auto document = m_db->model->getDocumentById(id);
    for (const auto& company : m_db->model->getCompaniesForDocument(*document))
        names << company->name();
    names.sort();
    return names;
}

QStringList tst_AnalysisDriver::locations(qulonglong id)
{
    QStringList names;
    const auto document = m_db->model->getDocumentById(id);
    for (const auto& location : m_db->model->getLocationsForDocument(*document))
        names << location->name();
    names.sort();
    return names;
}

void tst_AnalysisDriver::analysesTextAndPdfAndFailsImages()
{
    const qulonglong pdf = addFile("invoice.pdf",
        testing::simplePdf({ "Invoice", "Invoice number 2024-17", "Nordlicht Versicherung AG",
            "Hauptstrasse 5, Berlin", "Dear customer, please pay the amount due within fourteen days.",
            "Thank you for your business and for the trust you place in our services." }));
    const qulonglong image = addFile("photo.png", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, '\0'));
    QSignalSpy changed(m_notifications.get(), &status::NotificationsImpl::changed);
    testing::NotificationWatcher watcher;
    start();

    ENGINE_TRY_COMPARE(status(pdf), int(model::Document::Success), engineWaitMsecs);
    QTRY_COMPARE(status(image), int(model::Document::Failure));
    auto document = m_db->model->getDocumentById(pdf);
    QCOMPARE(document->type(), QString("invoice"));
    QCOMPARE(document->language(), QString("eng"));
    QCOMPARE(document->pageCount().toInt(), 1);
    QCOMPARE(companies(pdf), QStringList { "Nordlicht Versicherung AG" });
    QCOMPARE(locations(pdf), QStringList { "Berlin" });
    // The provisioned company was adopted through its aggregate id.
    const auto company = m_db->model->getCompanyByName("Nordlicht Versicherung AG");
    const auto link = m_db->model->getSyncInfoById(model::ModelType::Company, company->id());
    QVERIFY(link);
    QCOMPARE(link->aggregateId(), QUuid("00000000-0000-4000-8000-000000000001"));
    // A PDF's text is kept as a blob, in UTF-8.
    const QString hash = data(pdf, "content-hash");
    QVERIFY(!hash.isEmpty());
    QVERIFY(QString::fromUtf8(m_blobs->read(hash)).contains("Thank you for your business"));
    QVERIFY(data(image, "keloKitFailVersion").startsWith("dizez/"));
    QCOMPARE(data(image, "keloKitFailReason"), QString("files of type png are not analysed"));

    // A document created while the driver runs is analysed too; a text file keeps no text blob.
    QTRY_VERIFY(!m_notifications->currentNotification());
    const qulonglong text = addFile("kuendigung.txt",
        QString("Sehr geehrte Damen und Herren,\nhiermit kündige ich meinen Vertrag mit der Müller Bau GmbH "
                "zum nächstmöglichen Zeitpunkt. Bitte bestätigen Sie mir den Eingang dieses Schreibens.\n"
                "Mit freundlichen Grüßen\nMax Mustermann, München\n")
            .toUtf8());
    ENGINE_TRY_COMPARE(status(text), int(model::Document::Success), engineWaitMsecs);
    document = m_db->model->getDocumentById(text);
    QCOMPARE(document->type(), QString("termination"));
    QCOMPARE(document->language(), QString("deu"));
    QCOMPARE(companies(text), QStringList { "Müller Bau GmbH" });
    QCOMPARE(locations(text), QStringList { "München" });
    QVERIFY(data(text, "content-hash").isNull());

    // The progress notification counted the documents and is finished.
    QTRY_VERIFY(!m_notifications->currentNotification());
    // A notification that ended quickly may still have its event queued for this thread.
    QTRY_COMPARE(watcher.counts(), (QStringList { "2/2", "1/1" }));
    QVERIFY(changed.count() >= 2);
}

// Text that would swell beyond the driver's message limit once escaped: the engine sends it cut,
// and the documents end as Success instead of crashing the engine three times.
void tst_AnalysisDriver::hugeTextEndsAsSuccessWithTheTextCut()
{
    const qulonglong zeros = addFile("zeros.tex", QByteArray(20 * 1024 * 1024, '\0'));
    QStringList lines;
    for (int i = 0; i < 80; ++i)
        lines << QStringLiteral("%1 ").arg(i).repeated(20);
    const qulonglong pdf = addFile("pages.pdf", testing::manyPagesPdf(1500, lines, true));
    start();
    ENGINE_TRY_COMPARE(status(zeros), int(model::Document::Success), 60000 * slowdown);
    ENGINE_TRY_COMPARE(status(pdf), int(model::Document::Success), 120000 * slowdown);
    const QByteArray text = m_blobs->read(data(pdf, "content-hash"));
    QVERIFY(text.size() > 6 * 1024 * 1024); // line ends take two bytes once escaped
    QVERIFY(text.size() <= 8 * 1024 * 1024);
    QCOMPARE(data(pdf, "keloCrashCount"), QString());
}

// Office documents reach the same rules as any other text, through the real engine; a damaged one
// fails and one nested beyond reason ends cut, neither bringing the engine down.
void tst_AnalysisDriver::officeDocumentsAreAnalysedAndHostileOnesFail()
{
    const auto zip = [this](const QByteArray& document) {
        const QString path = m_files->filePath("package.tmp");
        const QByteArray ns = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
        if (!testing::writeZip(path,
                { { "word/document.xml",
                    "<w:document " + ns + "><w:body>" + document + "</w:body></w:document>" } }))
            return QByteArray();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QByteArray body;
    for (const char* line :
        { "Sehr geehrte Damen und Herren,",
            "hiermit kündige ich meinen Vertrag mit der Müller Bau GmbH zum nächstmöglichen Zeitpunkt. Bitte "
            "bestätigen Sie mir den Eingang dieses Schreibens.",
            "Mit freundlichen Grüßen", "Max Mustermann, München" })
        body += "<w:p><w:r><w:t>" + QByteArray(line) + "</w:t></w:r></w:p>";
    const qulonglong letter = addFile("kuendigung.docx", zip(body));
    const qulonglong deep = addFile(
        "deep.docx", zip("<w:p><w:r><w:t>Anfang</w:t></w:r></w:p>" + QByteArray("<w:p>").repeated(1 << 20)));
    const QByteArray whole = zip(body);
    const qulonglong damaged = addFile("damaged.docx", whole.left(whole.size() / 2));
    QFile fixture(QStringLiteral(VAJ_SOURCE_DIR "/tests/analysis/fixtures/workbook.xls"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    const qulonglong workbook = addFile("preise.xls", fixture.readAll());
    start();

    ENGINE_TRY_COMPARE(status(letter), int(model::Document::Success), engineWaitMsecs);
    const auto document = m_db->model->getDocumentById(letter);
    QCOMPARE(document->type(), QString("termination"));
    QCOMPARE(document->language(), QString("deu"));
    QCOMPARE(companies(letter), QStringList { "Müller Bau GmbH" });
    // The text of a package is kept, as a PDF's is.
    QVERIFY(QString::fromUtf8(m_blobs->read(data(letter, "content-hash")))
                .startsWith("Sehr geehrte Damen und Herren,\nhiermit"));
    ENGINE_TRY_COMPARE(status(deep), int(model::Document::Success), engineWaitMsecs);
    QCOMPARE(QString::fromUtf8(m_blobs->read(data(deep, "content-hash"))), QString("Anfang"));
    ENGINE_TRY_COMPARE(status(damaged), int(model::Document::Failure), engineWaitMsecs);
    ENGINE_TRY_COMPARE(status(workbook), int(model::Document::Success), engineWaitMsecs);
    QVERIFY(QString::fromUtf8(m_blobs->read(data(workbook, "content-hash")))
                .contains(QString::fromUtf8("Grüße aus Köln\t12")));
    for (const qulonglong id : { letter, deep, damaged, workbook })
        QCOMPARE(data(id, "keloCrashCount"), QString());
}

void tst_AnalysisDriver::crashingDocumentIsRetriedUpToTheLimit()
{
    ScopedEnv crash("VAJ_DIZEZ_CRASH_ON", "crash-me");
    const qulonglong bad = addFile("crash-me.txt", "This text makes the test engine crash on purpose.");
    const qulonglong good = addFile("fine.txt", "An ordinary note that the engine reads without trouble.");
    start();
    ENGINE_TRY_COMPARE(status(good), int(model::Document::Success), engineWaitMsecs);
    ENGINE_TRY_COMPARE(data(bad, "keloCrashCount"), QString("3"), engineWaitMsecs);
    QCOMPARE(status(bad), int(model::Document::Crash));
    // Three crashes are the limit: it is not sent again.
    QTest::qWait(300);
    QCOMPARE(data(bad, "keloCrashCount"), QString("3"));
    QCOMPARE(m_db->logger->matching("crashed with").size(), 3);
}

// A hung engine times out, and the time-out is blamed on the document in work, not on one
// queued meanwhile: that one waits for its turn instead of being sent alongside.
void tst_AnalysisDriver::hungEngineTimesOut()
{
    ScopedEnv hang("VAJ_DIZEZ_HANG_ON", "hang-me");
    m_timing.documentMsecs = 1500;
    const qulonglong stuck = addFile("hang-me.txt", "The test engine never answers for this file.");
    start();
    // The message is set once the document is in work (no catalogue here: the message id).
    ENGINE_TRY_VERIFY(m_notifications->currentNotification()
            && m_notifications->currentNotification()->message().startsWith("AnalyzingDocProgress"),
        engineWaitMsecs);
    const qulonglong next = addFile("next.txt", "Another document, queued while the engine hangs.");
    ENGINE_TRY_VERIFY(data(stuck, "keloCrashCount").toInt() >= 1, engineWaitMsecs);
    QCOMPARE(status(stuck), int(model::Document::Crash));
    QVERIFY(!m_db->logger->matching("did not answer for document " + QString::number(stuck)).isEmpty());
    // The engine is restarted and goes on with the other document.
    ENGINE_TRY_COMPARE(status(next), int(model::Document::Success), engineWaitMsecs);
    QVERIFY(data(next, "keloCrashCount").isNull());
}

namespace {

// The processor time the engine has used so far, in milliseconds.
qint64 engineProcessorMsecs(qint64 engine)
{
    qint64 msecs = -1;
    return kelo::engineProcess::sample(engine, &msecs, nullptr) ? msecs : -1;
}

// An invoice text whose lines are numbered from first: fewer of them when instrumented, where each
// costs the engine many times more, so that its starved analysis takes seconds, not many minutes.
QByteArray invoiceLines(int first)
{
    QStringList lines;
    for (int i = first; i < first + 2000 / slowdown; ++i)
        lines << QString("Rechnung %1 der Muster Handel GmbH in Hamburg über %2 Euro, fällig am %3.03.2024.")
                     .arg(i)
                     .arg(i * 17)
                     .arg(i % 28 + 1);
    return lines.join('\n').toUtf8();
}

} // namespace

// On a machine too busy to give the engine a processor, its limits count only the time it gets:
// an engine that is merely starved is not killed (a hung one still is, above).
void tst_AnalysisDriver::starvedEngineIsNotTakenForAHungOne()
{
    // The limit follows what the document costs the engine here: a few times the processor time a
    // like document took without being starved. Instrumented on a loaded machine a processor second
    // does far less, and a fixed limit was passed by the processor time alone.
    m_timing.msecsPerMegabyte = 0;
    const qulonglong measured = addFile("measured.txt", invoiceLines(0));
    start();
    ENGINE_TRY_COMPARE(status(measured), int(model::Document::Success), engineWaitMsecs);
    // Measured on a second like document, sent to an engine that is ready and idle.
    qint64 engine = childEngine();
    const qint64 before = engineProcessorMsecs(engine);
    const qulonglong twin = addFile("twin.txt", invoiceLines(100000));
    ENGINE_TRY_COMPARE(status(twin), int(model::Document::Success), engineWaitMsecs);
    const qint64 cost = engineProcessorMsecs(engine) - before;
    QVERIFY2(before >= 0 && cost >= 0, "the engine was restarted");
    m_thread.reset();
    m_timing.documentMsecs = int(qMax<qint64>(4 * cost, 1000));
    const qulonglong first = addFile("first.txt", "A note analysed before the machine gets busy.");
    start();
    ENGINE_TRY_COMPARE(status(first), int(model::Document::Success), engineWaitMsecs);

    // From now on the engine shares one processor with two busy loops of ours, at its lower
    // priority: it gets a few per cent of it.
    engine = childEngine();
    QVERIFY(engine > 0);
    cpu_set_t allowed;
    QCOMPARE(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
    int processor = 0;
    while (!CPU_ISSET(processor, &allowed))
        ++processor;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processor, &one);
    std::atomic<bool> busy { true };
    std::vector<std::thread> loops;
    for (int i = 0; i < 2; ++i) {
        loops.emplace_back([&] {
            ::sched_setaffinity(0, sizeof one, &one);
            while (busy.load(std::memory_order_relaxed)) { }
        });
    }
    const auto stopLoops = qScopeGuard([&] {
        busy = false;
        for (std::thread& loop : loops)
            loop.join();
    });
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(engine));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QCOMPARE(::sched_setaffinity(pid_t(task.toLongLong()), sizeof one, &one), 0);

    QElapsedTimer wall;
    wall.start();
    const qulonglong starved = addFile("starved.txt", invoiceLines(200000));
    ENGINE_TRY_COMPARE(status(starved), int(model::Document::Success), engineWaitMsecs);
    qInfo("a document of %lld ms of processor time analysed in %lld ms of wall time, limit %d ms", cost,
        wall.elapsed(), m_timing.documentMsecs);
    QVERIFY(data(starved, "keloCrashCount").isNull());
    QCOMPARE(m_db->logger->matching("did not answer"), QStringList());
    QCOMPARE(childEngine(), engine);
    // Only an analysis that took longer than the limit shows that the limit did not count it.
    QVERIFY2(wall.elapsed() > m_timing.documentMsecs, "the engine was not starved");
}

// A folder that is away (renamed, unmounted): its documents are neither sent nor failed, and are
// analysed once it is back.
void tst_AnalysisDriver::documentsOfAFolderThatIsAwayWaitForIt()
{
    QVERIFY(QDir(m_files->path()).mkdir("folder"));
    QList<qulonglong> waiting;
    for (int i = 0; i < 3; ++i) {
        waiting << addFile(
            QString("folder/note-%1.txt").arg(i), "A note in a folder that goes away for a while.");
        QVERIFY(waiting.last() != 0);
    }
    const qulonglong present = addFile("present.txt", "A note whose folder stays where it is.");
    QVERIFY(QFile::rename(m_files->filePath("folder"), m_files->filePath("elsewhere")));
    start();
    // Found and queued before the other one, so their turn has come and gone.
    ENGINE_TRY_COMPARE(status(present), int(model::Document::Success), engineWaitMsecs);
    for (const qulonglong id : waiting) {
        QCOMPARE(status(id), int(model::Document::NotRun));
        QVERIFY(data(id, "keloKitFailVersion").isNull());
    }

    QVERIFY(QFile::rename(m_files->filePath("elsewhere"), m_files->filePath("folder")));
    for (const qulonglong id : waiting)
        ENGINE_TRY_COMPARE(status(id), int(model::Document::Success), engineWaitMsecs);
}

// The engine found no file: the folder went away while the document was in work. It is not failed.
void tst_AnalysisDriver::noSuchFileAnswerLeavesTheDocumentWaiting()
{
    const QString path = m_files->filePath("gone.txt");
    const QJsonArray script {
        QJsonObject { { "type", "log" },
            { "log",
                QJsonObject { { "level", 3 }, { "logger", "dizez" },
                    { "message", QString("cannot analyse %1: no such file").arg(path) } } } },
        QJsonObject { { "type", "processed" }, { "processed", QJsonObject { { "status", 2 } } } },
    };
    const QString scriptFile = m_files->filePath("script.json");
    QVERIFY(testing::writeFile(scriptFile, QJsonDocument(script).toJson()));
    ScopedEnv scripted("VAJ_DIZEZ_SCRIPT", scriptFile.toUtf8());

    const qulonglong id = addFile("gone.txt", "A note whose folder was away when the engine looked.");
    start();
    ENGINE_TRY_VERIFY(!m_db->logger->matching("waits for its file " + path).isEmpty(), engineWaitMsecs);
    QCOMPARE(status(id), int(model::Document::NotRun));
    QVERIFY(data(id, "keloKitFailVersion").isNull());
}

// Documents failed before the reason was kept (such as those whose folder was away) are sent again
// at start when their file is there; a failure with its reason is not.
void tst_AnalysisDriver::failuresWithoutReasonAreSentAgainAtStart()
{
    // Queued in this order: the other one's turn would come first.
    const qulonglong explained = addFile("broken.txt", "A note that failed for a reason of its own.");
    const qulonglong unexplained = addFile("away.txt", "A note that failed while its folder was away.");
    for (const qulonglong id : { unexplained, explained }) {
        QVERIFY(m_db->model->updateDocument(
            id, { { "keloKitStatus", int(model::Document::Failure) } }, model::Parameters()));
        m_db->model->setDocumentData(id, "keloKitFailVersion", "dizez/0");
    }
    m_db->model->setDocumentData(explained, "keloKitFailReason", "the file is broken");
    start();
    ENGINE_TRY_COMPARE(status(unexplained), int(model::Document::Success), engineWaitMsecs);
    QTRY_VERIFY(!m_notifications->currentNotification());
    QCOMPARE(status(explained), int(model::Document::Failure));
}

// A document made while its file was still being copied: by the time it is sent, its file is
// whole and may have its final name.
void tst_AnalysisDriver::timeOutFollowsTheFileOfAQueuedDocument()
{
    m_timing.documentMsecs = 1000;
    m_timing.msecsPerMegabyte = 1000;
    kelo::KeloResultProcessor driver;
    driver.setTiming(m_timing);
    driver.setLogger(m_db->logger);
    // An engine that never starts: the document stays queued.
    driver.setEngineFile(QFileInfo(m_files->filePath("no-engine")));
    driver.setSocketFolder(m_files->filePath("socket"));
    driver.setConnectionProvider(m_db->provider());
    driver.setDomainModel(m_db->model.get());
    driver.processNextUnprocessedDocument();

    const qulonglong id = addFile("photo.pdf.part", QByteArray(1024 * 1024, 'x'));
    QTRY_VERIFY(driver.queue().contains(id));
    QCOMPARE(driver.queuedTimeoutMsecs(id), 2000);
    // The copy goes on: the file on disk counts, not the size first seen.
    QVERIFY(testing::writeFile(m_files->filePath("photo.pdf.part"), QByteArray(3 * 1024 * 1024, 'x')));
    QCOMPARE(driver.queuedTimeoutMsecs(id), 4000);

    // Done under its own name: the update refreshes the queued entry.
    const QString done = m_files->filePath("photo.pdf");
    QVERIFY(QFile::rename(m_files->filePath("photo.pdf.part"), done));
    QVERIFY(testing::writeFile(done, QByteArray(5 * 1024 * 1024, 'x')));
    QVERIFY(m_db->model->updateDocument(id,
        { { "blobUrl", QUrl::fromLocalFile(done) }, { "fileSize", qint64(5 * 1024 * 1024) } },
        model::Parameters()));
    QTRY_COMPARE(driver.queuedTimeoutMsecs(id), 6000);
    QVERIFY(driver.queue().contains(id));
}

void tst_AnalysisDriver::strangerOnTheSocketIsRefused()
{
    const qulonglong id = addFile("note.txt", "A note that is analysed while a stranger knocks.");
    start();
    ENGINE_TRY_COMPARE(status(id), int(model::Document::Success), engineWaitMsecs);
    const QString path = m_files->filePath("socket") + "/vaj-kelo";
    QCOMPARE(QFileInfo(m_files->filePath("socket")).permissions() & 0x0077, QFileDevice::Permissions());
    QLocalSocket stranger;
    stranger.connectToServer(path);
    QVERIFY(stranger.waitForConnected(5000));
    QTRY_COMPARE(stranger.state(), QLocalSocket::UnconnectedState);
    QTRY_VERIFY(!m_db->logger->matching("Refused a connection").isEmpty());
    // Our engine still works.
    const qulonglong after = addFile("after.txt", "Written after the stranger was sent away.");
    ENGINE_TRY_COMPARE(status(after), int(model::Document::Success), engineWaitMsecs);
}

void tst_AnalysisDriver::engineRunsBelowTheApplicationsPriority()
{
    kelo::KeloResultProcessor driver;
    driver.setTiming(m_timing);
    driver.setLogger(m_db->logger);
    driver.setEngineFile(QFileInfo(engineFile));
    driver.setSocketFolder(m_files->filePath("socket"));
    driver.setConnectionProvider(m_db->provider());
    driver.setDomainModel(m_db->model.get());
    QSignalSpy states(&driver, &kelo::KeloResultProcessor::processStateChanged);
    QVERIFY(addFile("note.txt", "A note that starts the engine.") != 0);
    driver.processNextUnprocessedDocument();
    // Running once its launcher runs; the engine replaces the launcher in the same process.
    QTRY_VERIFY(states.contains({ QVariant::fromValue(QProcess::Running) }));
    const auto engineName = [&] {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(driver.engineProcessId()));
        return comm.open(QIODevice::ReadOnly) ? comm.readAll().trimmed() : QByteArray();
    };
    QTRY_COMPARE(engineName(), QByteArray("dizez"));

    // The nice value is the 17th field after the command's name in parentheses.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(driver.engineProcessId()));
    QVERIFY(stat.open(QIODevice::ReadOnly));
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    QVERIFY(fields.size() > 16);
    errno = 0;
    const int own = ::getpriority(PRIO_PROCESS, 0);
    QCOMPARE(errno, 0);
    QCOMPARE(fields.at(16).toInt(), qMin(19, own + kelo::engineProcess::niceIncrement));
}

// A scan adding documents goes first: results are stored only once no document has been added for
// a while.
void tst_AnalysisDriver::resultsWaitUntilNoDocumentIsAddedForAWhile()
{
    const qulonglong first = addFile("first.txt", "A note analysed while the engine starts.");
    start();
    ENGINE_TRY_COMPARE(status(first), int(model::Document::Success), engineWaitMsecs);

    QElapsedTimer sinceAdded;
    sinceAdded.start();
    const qulonglong added = addFile("added.txt", "A note added while the engine is ready.");
    ENGINE_TRY_COMPARE(status(added), int(model::Document::Success), engineWaitMsecs);
    QVERIFY(sinceAdded.elapsed() >= kelo::ResultWriter::quietAfterNewDocumentsMsecs);
}

// The signals of new documents come through the user-interface thread, late when it is busy; the
// results still wait while documents are being added, as the database shows them.
void tst_AnalysisDriver::resultsWaitForDocumentsAddedUnannounced()
{
    const qulonglong analysed = addFile("analysed.txt", "A note whose result waits for the scan.");
    QVERIFY(analysed != 0);
    QThread thread;
    kelo::ResultWriter writer(m_db->model.get(), m_db->provider(), m_blobs.get(), m_db->logger);
    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> storedAt { -1 };
    connect(
        &writer, &kelo::ResultWriter::stored, &writer, [&] { storedAt = clock.elapsed(); },
        Qt::DirectConnection);
    writer.moveToThread(&thread);
    connect(&thread, &QThread::finished, &writer, &kelo::ResultWriter::stopTimer, Qt::DirectConnection);
    thread.start();
    const auto stop = qScopeGuard([&] {
        thread.quit();
        thread.wait();
        writer.finish();
    });
    // The driver's first read, as at its start.
    QSignalSpy found(&writer, &kelo::ResultWriter::pendingFound);
    writer.findPending(0, 10);
    QTRY_COMPARE_WITH_TIMEOUT(found.count(), 1, engineWaitMsecs);

    // A scan on another thread; the writer is told of none of its documents.
    std::atomic<int> added { 0 };
    std::atomic<qint64> lastAddedAt { -1 };
    std::thread scan([&] {
        for (int i = 0; i < 300; ++i) {
            if (addFile(QStringLiteral("scanned-%1.txt").arg(i), "A scanned note.") == 0)
                return;
            lastAddedAt = clock.elapsed();
            ++added;
        }
    });
    const auto joinScan = qScopeGuard([&] {
        if (scan.joinable())
            scan.join();
    });
    QTRY_VERIFY_WITH_TIMEOUT(added > 0, engineWaitMsecs);
    kelo::AnalysisResult result;
    result.id = analysed;
    result.status = model::Document::Success;
    result.issuer = QStringLiteral("dizez/test");
    writer.store(result, true);
    QTRY_VERIFY_WITH_TIMEOUT(storedAt >= 0, engineWaitMsecs);
    scan.join();
    QCOMPARE(added.load(), 300);
    QCOMPARE(status(analysed), int(model::Document::Success));
    QVERIFY2(storedAt >= lastAddedAt,
        qPrintable(QStringLiteral("stored after %1 ms, the last document added after %2 ms")
                       .arg(storedAt.load())
                       .arg(lastAddedAt.load())));
}

namespace {

// Counts the queued calls an object on another thread receives; lives on that thread.
class QueuedCallCounter : public QObject
{
public:
    std::atomic<int> calls { 0 };

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++calls;
        return false;
    }
};

} // namespace

// A scan announces thousands of new documents a second on the window's thread: they reach the
// driver's thread in a few calls, not one queued event (and wake-up of each thread) per document,
// and are all queued, the newest first.
void tst_AnalysisDriver::aBurstOfNewDocumentsReachesTheDriverInFewCalls()
{
    QThread thread;
    auto* driver = new kelo::KeloResultProcessor;
    driver->setLogger(m_db->logger);
    driver->setSocketFolder(m_files->filePath("socket"));
    driver->setConnectionProvider(m_db->provider());
    driver->setDomainModel(m_db->model.get()); // no engine file: the engine cannot start
    QueuedCallCounter counter;
    driver->moveToThread(&thread);
    counter.moveToThread(&thread);
    driver->installEventFilter(&counter);
    thread.start();
    const auto stop = qScopeGuard([&] {
        QMetaObject::invokeMethod(
            driver, [driver] { delete driver; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    });

    constexpr int count = 500;
    QList<model::DocumentPtr> documents;
    for (int i = 0; i < count; ++i) {
        model::DocumentPtr document(new model::Document);
        document->setName(QStringLiteral("note-%1").arg(i));
        document->setFileName(document->name());
        document->setFileExtension(QStringLiteral("txt"));
        document->setBlobUrl(QUrl::fromLocalFile(m_files->filePath(document->name() + ".txt")));
        documents << document;
    }
    QVERIFY(m_db->model->addDocuments(documents, model::Parameters()));
    int reads = 0; // each a queued call
    const auto queued = [driver, &reads] {
        ++reads;
        QList<qulonglong> ids;
        QMetaObject::invokeMethod(
            driver, [&] { ids = driver->queue(); }, Qt::BlockingQueuedConnection);
        return ids;
    };
    QTRY_COMPARE(queued().size(), count);
    QCOMPARE(queued().first(), documents.last()->id());
    QCOMPARE(queued().last(), documents.first()->id());
    const int calls = counter.calls - reads;
    QVERIFY2(calls <= 5, qPrintable(QString::number(calls) + " queued calls for " + QString::number(count)));
}

// Whatever the engine says, only analysis fields change, tags never store a null or foreign link,
// and a status other than Success or Failure ends as Failure.
void tst_AnalysisDriver::engineResultsAreCheckedBeforeUse()
{
    // A company that already has its own link.
    model::Company linked;
    linked.setName("Linked AG");
    linked.setDisplayName("Linked AG");
    QVERIFY(m_db->model->addCompany(linked, model::Parameters(), true));
    model::SyncInfo ownLink;
    ownLink.setModelType(int(model::ModelType::Company));
    ownLink.setModelId(linked.id());
    ownLink.setAggregateId(QUuid("11111111-1111-4111-8111-111111111111"));
    QVERIFY(m_db->model->saveSyncInfo(ownLink));

    const QUuid fresh("22222222-2222-4222-8222-222222222222");
    const QJsonArray script {
        QJsonObject { { "type", "update" },
            { "update",
                QJsonObject { { "properties",
                                  QJsonObject { { "type", "invoice" }, { "language", "deu" },
                                      { "blobUrl", "file:///etc/passwd" }, { "hash", "forged" },
                                      { "keloKitStatus", 1 }, { "pageCount", 3 } } },
                    { "tags",
                        QJsonArray { QJsonObject { { "name", "Acme GmbH" }, { "type", "company" },
                                         { "aggregateId", "not-a-uuid" } },
                            QJsonObject { { "name", "Fresh AG" }, { "type", "company" },
                                { "aggregateId", fresh.toString(QUuid::WithoutBraces) } },
                            QJsonObject { { "name", "Linked AG" }, { "type", "company" },
                                { "aggregateId", "33333333-3333-4333-8333-333333333333" } },
                            QJsonObject { { "name", "Ghost AG" }, { "type", "company" } },
                            QJsonObject { { "name", "Somebody" }, { "type", "person" },
                                { "aggregateId", "" } } } } } } },
        // Out of step: another document's result is ignored.
        QJsonObject { { "type", "update" },
            { "update",
                QJsonObject { { "id", 999999 }, { "properties", QJsonObject { { "author", "x" } } } } } },
        QJsonObject { { "type", "processed" }, { "processed", QJsonObject { { "status", 0 } } } },
    };
    const QString scriptFile = m_files->filePath("script.json");
    QVERIFY(testing::writeFile(scriptFile, QJsonDocument(script).toJson()));
    ScopedEnv scripted("VAJ_DIZEZ_SCRIPT", scriptFile.toUtf8());

    const qulonglong id = addFile("scripted.txt", "anything");
    const auto before = m_db->model->getDocumentById(id);
    start();
    ENGINE_TRY_COMPARE(status(id), int(model::Document::Failure), engineWaitMsecs);
    const auto after = m_db->model->getDocumentById(id);
    QCOMPARE(after->type(), QString("invoice"));
    QCOMPARE(after->pageCount().toInt(), 3);
    QCOMPARE(after->blobUrl(), before->blobUrl());
    QCOMPARE(after->hash(), before->hash());
    QVERIFY(data(id, "keloKitFailVersion").startsWith("dizez/"));

    QCOMPARE(companies(id), (QStringList { "Acme GmbH", "Fresh AG", "Linked AG" }));
    const auto acme = m_db->model->getCompanyByName("Acme GmbH");
    QVERIFY(!m_db->model->getSyncInfoById(model::ModelType::Company, acme->id()));
    QCOMPARE(m_db->scalar("select count(*) from [SyncInfo] where [aggregateId] like '00000000-0000-0000%' "
                          "or [aggregateId] like '{00000000-0000-0000%'")
                 .toInt(),
        0);
    const auto freshCompany = m_db->model->getCompanyByName("Fresh AG");
    QCOMPARE(
        m_db->model->getSyncInfoById(model::ModelType::Company, freshCompany->id())->aggregateId(), fresh);
    QCOMPARE(m_db->model->getSyncInfoById(model::ModelType::Company, linked.id())->aggregateId(),
        QUuid("11111111-1111-4111-8111-111111111111"));
    QVERIFY(m_db->model->getDocumentById(999999).isNull());
}

void tst_AnalysisDriver::quittingLeavesTheDocumentInWorkToBeAnalysed()
{
    ScopedEnv hang("VAJ_DIZEZ_HANG_ON", "hang-me");
    const qulonglong id = addFile("hang-me.txt", "The engine is busy with this one when we quit.");
    start();
    // The message is set once the document is in work (no catalogue here: the message id).
    ENGINE_TRY_VERIFY(m_notifications->currentNotification()
            && m_notifications->currentNotification()->message().startsWith("AnalyzingDocProgress"),
        engineWaitMsecs);
    m_thread.reset();
    QCOMPARE(status(id), int(model::Document::NotRun));
    QVERIFY(data(id, "keloCrashCount").isNull());
    // Ending the engine ourselves is no error of the engine.
    QCOMPARE(m_db->logger->matching("ERROR "), QStringList());
}

// More documents than one read brings, read ahead while the engine works and stored on the
// writer's thread: each is analysed once, the progress runs to its end, and a document set back
// to "not analysed" afterwards is found and analysed again.
void tst_AnalysisDriver::manyDocumentsAreAnalysedOnceEachAndAResetOneAgain()
{
    constexpr int count = 250; // more than one read of 200
    QList<qulonglong> ids;
    for (int i = 0; i < count; ++i) {
        ids << addFile(QString("note-%1.txt").arg(i, 3, 10, QChar('0')),
            QString("Rechnung %1 der Muster Handel GmbH in Hamburg.").arg(i).toUtf8());
        QVERIFY(ids.last() != 0);
    }
    // Notifications of the tests before may still be on their way to the application object.
    QCoreApplication::sendPostedEvents();
    testing::NotificationWatcher watcher;
    start();
    const QString analysed = "select count(*) from [Documents] where [keloKitStatus] = 1";
    ENGINE_TRY_COMPARE(m_db->scalar(analysed).toInt(), count, 60000 * slowdown);
    QTRY_VERIFY(!m_notifications->currentNotification());
    // Once each: one change to Success per document in the change log.
    const QString successes = "select count(*) from [HistoryEvents] where [documentId] = ? and "
                              "[changeData] like '%\"keloKitStatus\":1%'";
    QCOMPARE(m_db->scalar("select count(distinct [documentId]) from [HistoryEvents] where "
                          "[changeData] like '%\"keloKitStatus\":1%'")
                 .toInt(),
        count);
    QCOMPARE(m_db->scalar("select count(*) from [HistoryEvents] where [changeData] like "
                          "'%\"keloKitStatus\":1%'")
                 .toInt(),
        count);
    // The tags found by name were made once.
    QCOMPARE(m_db->scalar("select count(*) from [Tags] where [name] = 'Muster Handel GmbH'").toInt(), 1);
    QCOMPARE(companies(ids.last()), QStringList { "Muster Handel GmbH" });

    const qulonglong again = ids.at(count / 2);
    QVERIFY(m_db->model->updateDocument(
        again, { { "keloKitStatus", int(model::Document::NotRun) } }, model::Parameters()));
    ENGINE_TRY_COMPARE(m_db->scalar(successes, { again }).toInt(), 2, engineWaitMsecs);
    QCOMPARE(status(again), int(model::Document::Success));
    QTRY_VERIFY(!m_notifications->currentNotification());

    QTRY_COMPARE(watcher.counts(), (QStringList { QString("%1/%1").arg(count), "1/1" }));
}

QTEST_GUILESS_MAIN(tst_AnalysisDriver)
#include "tst_analysisdriver.moc"
